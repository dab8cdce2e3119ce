/*
 * Builds the purchase note's form and handles its opening, closing, keys, menu commands and the
 * arrows over the purchase orders. The constructor creates the boxes, grids, panels and timers and
 * ties their events to handlers; Form_Load then fills the lists, opens the set of orders and
 * starts the totals timer. The batch number in t(0) is the hub: an arrow writes an order's code
 * there and runs that box's exit handler. Totals are not computed here: etapa set to 1 asks for
 * them and Timer1 takes the request. Form_Unload stops both timers.
 */
#include "purchasing/notascmp/notascmp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "common/issuing_company.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace purchasing {

using ui::Captioned;

// Order matters here: the boxes of t, M and L come into being as the layouts are built, so the
// tooltip, the loops over t and M, the number formats and the handlers must stay below the code
// that creates them. A box added after those loops would miss its focus frame and its number
// format.
notascmp::notascmp() : ui::FormBase(QStringLiteral("notascmp")) {
  setWindowTitle(QStringLiteral("Selecione o fornecedor"));
  dat = new db::DataControl(this);
  data1 = new db::DataControl(this);
  // Both timers are only prepared here. Timer1 ticks ten times a second once Form_Load starts it,
  // so a totals request made through etapa waits about a tenth of a second at most while the event
  // loop is free. Timer2 ticks once a second, which lets contador count seconds.
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &ui::ClockTimer::timeout, this, &notascmp::Timer1_Timer);
  Timer2 = ui::clock().createTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &ui::ClockTimer::timeout, this, &notascmp::Timer2_Timer);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  sav = b.action(opcoes, QStringLiteral("sav"), QStringLiteral("&Salvar Nota"), Qt::Key_F2, &notascmp::sav_Click);
  nova = b.action(opcoes, QStringLiteral("nova"), QStringLiteral("&Nova Nota"), Qt::Key_F4, &notascmp::nova_Click);
  impr = b.action(opcoes, QStringLiteral("impr"), QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
                  &notascmp::impr_Click);
  criaredf = b.action(opcoes, QStringLiteral("criaredf"), QStringLiteral("Criar Arquivos REDF"), QKeySequence(),
                      &notascmp::criaredf_Click);
  opcoes->addSeparator();
  sai = b.action(opcoes, QStringLiteral("sai"), QStringLiteral("Sai&r"), Qt::Key_F12, &notascmp::sai_Click);
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  // F1 does nothing on this form.
  conteudo = b.action(ajuda, QStringLiteral("conteudo"), QStringLiteral("&Conteúdo"), Qt::Key_F1, [] {});
  ajuda->addSeparator();
  // Where the about form is not registered, the entry does nothing instead of asking the registry
  // for an unknown name.
  tarvo = b.action(ajuda, QStringLiteral("tarvo"), QStringLiteral("Sobre o Tarvendo 10.0"),
                   QKeySequence(Qt::CTRL | Qt::Key_N), [] {
                     if (ui::forms().has(QStringLiteral("Tarvendo")))
                       ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
                   });

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QVBoxLayout(gr);
  g->setSpacing(2);
  auto grade = [&](QWidget* pai) {
    auto* l = new QGridLayout(pai);
    l->setVerticalSpacing(1);
    l->setContentsMargins(4, 2, 4, 2);
    return l;
  };
  // Makes a white label that shows a looked-up text beside the boxes. The three made with it,
  // L(44), L(23) and L(31), are the ones nova_Click clears by index; one added here has to be
  // added to that list too, or it keeps the previous note's text.
  auto branco = [&](int i, QWidget* pai) {
    QLabel* l = b.add(L, i, pai);
    l->setAutoFillBackground(true);
    l->setStyleSheet(QStringLiteral("background: white"));
    l->setMinimumWidth(120);
    return l;
  };

  // The header.
  auto* cabecalho = new QWidget(gr);
  QGridLayout* gc = grade(cabecalho);
  // Eight fields in eight columns take rows 0 (captions) and 1 (boxes), so row 2 is free for what
  // is placed by hand. L(44) goes to column 4, right under "Centro de Custo", and L(23) spans
  // columns 5 to 7, ending under "Fornecedor".
  b.captioned(gc, cabecalho, {.columns = 8},
              {{QStringLiteral("Pedido/Lote"), {t, 0}, 10},
               {QStringLiteral("Nota"), {t, 1}, 9},
               {QStringLiteral("Série"), {t, 2}, 5},
               {QStringLiteral("Emissão"), {t, 3}, 10},
               {QStringLiteral("Centro de Custo"), {t, 4}, 12},
               {QStringLiteral("Natureza da Operação"), {t, 6}, 15},
               {QStringLiteral("CFOP"), {t, 7}, 10},
               {QStringLiteral("Fornecedor"), {t, 8}, 5}});
  t[4]->setToolTip(
      QStringLiteral("Em branco abre a lista de centros de custo; \".\" (ou Esc na lista) deixa a nota sem "
                     "centro de custo"));
  gc->addWidget(branco(44, cabecalho), 2, 4);
  gc->addWidget(branco(23, cabecalho), 2, 5, 1, 3);
  auto* modelo = new QGroupBox(QStringLiteral("Modelo da Nota Fiscal"), cabecalho);
  auto* gm = new QHBoxLayout(modelo);
  gm->setContentsMargins(4, 0, 4, 0);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), modelo);
  gm->addWidget(Combo2);
  gc->addWidget(modelo, 2, 0, 1, 4);
  g->addWidget(cabecalho);

  // The item line.
  auto* linha = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), gr);
  QGridLayout* gl = grade(linha);
  // Nine columns for eleven fields: the first nine fill rows 0 and 1, and "Icms" and "IcmsSub"
  // wrap to columns 0 and 1 of rows 2 and 3. The fields placed by hand below go on from column 2
  // of that second pair of rows, so one more field in this list would land on "Aval.".
  b.captioned(gl, linha, {.columns = 9},
              {{QStringLiteral("Produto"), {t, 12}, 5},
               {QStringLiteral("Descrição"), {branco(31, linha)}},
               {QStringLiteral("Certif"), {t, 5}, 20},
               {QStringLiteral("CST"), {t, 13}, 10},
               {QStringLiteral("CEST"), {t, 26}, 10},
               {QStringLiteral("C.F"), {t, 14}, 1},
               {QStringLiteral("Quant."), {M, 3}},
               {QStringLiteral("Unitário"), {M, 4}},
               {QStringLiteral("Total"), {M, 5}},
               {QStringLiteral("Icms"), {M, 6}},
               {QStringLiteral("IcmsSub"), {M, 28}}});
  C = b.add<QComboBox>(QStringLiteral("C"), linha);
  // Editable, so a grade outside the five listed can be typed as well.
  C->setEditable(true);
  C->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("R+"), QStringLiteral("R-"), QStringLiteral("M")});
  b.captioned(gl, linha, {},
              {{QStringLiteral("Aval."), {C}, 0, {2, 2}}, {QStringLiteral("IPI"), {M, 7}, 0, {2, 3}},
               {QStringLiteral("Valor IPI"), {M, 8}, 0, {2, 4}}});
  // The index is the direction direc_Click reads: 0 steps back, 1 steps forward. The column is 7 +
  // (1 - i), so button 1 sits in column 7 and button 0 in column 8, both on the row of the second
  // line's boxes.
  for (auto [i, legenda, dica] : {std::tuple{1, "=>", "Ver Proximo Lancamento "}, {0, "<=", "Ver Lancamento Anterior"}}) {
    QPushButton* p = b.add(direc, i, linha);
    p->setText(QString::fromUtf8(legenda));
    p->setToolTip(QString::fromUtf8(dica));
    gl->addWidget(p, 3, 7 + (1 - i));
  }
  g->addWidget(linha);

  // The batch's items.
  auto* itens = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* gi = new QVBoxLayout(itens);
  gi->setContentsMargins(2, 2, 2, 2);
  grd = b.add<ui::DataGrid>(QStringLiteral("grd"), itens);
  grd->setDataSource(dat);
  // The first text of each column is the field name looked up in the rows dat supplies, the second
  // is the heading. Renaming a heading is free; a field name has to match the query that fills
  // dat.
  grd->setColumns({{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("Cod Prod.")},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220},
                   {QStringLiteral("UN"), QStringLiteral("UN")},
                   {QStringLiteral("SITUACAO TRIBUTARIA"), QStringLiteral("ST")},
                   {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant")},
                   {QStringLiteral("UNITARIO"), QStringLiteral("Unitario"), 0, ui::DataGrid::Amount},
                   {QStringLiteral("TOTAL"), QStringLiteral("Total"), 0, ui::DataGrid::Amount},
                   {QStringLiteral("ICMS %"), QStringLiteral("ICMS %")},
                   {QStringLiteral("IPI %"), QStringLiteral("IPI %")},
                   {QStringLiteral("BAIXADO"), QStringLiteral("BAIXADO"), 0, {}, &ui::DataGrid::yesNo},
                   {QStringLiteral("AVALIACAO"), QStringLiteral("Avaliação")},
                   {QStringLiteral("CERTIFICADO"), QStringLiteral("Certificado")}});
  // Only the IPI rate changes in the grid, in that column alone.
  grd->setEditable({QStringLiteral("IPI %")});
  grd->setMinimumHeight(110);
  gi->addWidget(grd);
  g->addWidget(itens, 1);

  // Totals, freight, volumes, receipt and cancellation.
  auto* rodape = new QWidget(gr);
  QGridLayout* gt = grade(rodape);
  // Twenty-one fields in eight columns make three pairs of rows; the last pair, rows 4 and 5, is
  // filled only up to column 4. The freight group, the cancellation box and its reason use columns
  // 5 to 7 there, so a further field here would collide with the freight group.
  b.captioned(gt, rodape, {.columns = 8},
              {{QStringLiteral("Base C. ICMS"), {t, 15}},
               {QStringLiteral("Valor ICMS"), {M, 9}},
               {QStringLiteral("Base C. ISS"), {M, 10}},
               {QStringLiteral("Base Calc Icms Subst"), {M, 27}},
               {QStringLiteral("Valor icms Subst"), {M, 11}},
               {QStringLiteral("Valor Total P."), {M, 12}},
               {QStringLiteral("Valor Total S."), {M, 13}},
               {QStringLiteral("Valor Total IPI"), {M, 14}},
               {QStringLiteral("Valor Total Nota"), {M, 15}},
               {QStringLiteral("Frete"), {M, 16}},
               {QStringLiteral("Seguro"), {M, 17}},
               {QStringLiteral("Outras Desp."), {M, 26}},
               {QStringLiteral("Transportadora"), {t, 16}, 30},
               {QStringLiteral("Quantidade"), {t, 17}},
               {QStringLiteral("Especie"), {t, 18}, 15},
               {QStringLiteral("Marca"), {t, 19}, 15},
               {QStringLiteral("Numero"), {t, 20}, 15},
               {QStringLiteral("P. Bruto"), {M, 18}},
               {QStringLiteral("P. Liquido"), {M, 19}},
               {QStringLiteral("Recebido Por"), {t, 21}, 30},
               {QStringLiteral("Data Recebimento"), {t, 22}, 10}});
  // The substitution base stays hidden with its caption.
  for (QWidget* e : {static_cast<QWidget*>(M[27])}) {
    // The caption is found by position, not by name: it is the layout item one row above the box
    // in the same column. For M(27), the fourth field, the box is at row 1, column 3 and its
    // caption at row 0, column 3. Hiding the box alone would leave the caption standing over a
    // gap.
    const int i = gt->indexOf(e);
    int r = 0, c = 0, rs = 0, cs = 0;
    gt->getItemPosition(i, &r, &c, &rs, &cs);
    if (QLayoutItem* legenda = gt->itemAtPosition(r - 1, c)) legenda->widget()->hide();
    e->hide();
  }
  auto* frete = new QGroupBox(QStringLiteral("Frete p/ Conta"), rodape);
  auto* gf = new QHBoxLayout(frete);
  gf->setContentsMargins(4, 0, 4, 0);
  for (auto [i, legenda] : {std::pair{0, "Rem"}, {1, "Dest"}}) {
    QRadioButton* r = b.add(OP, i, frete);
    r->setText(QString::fromUtf8(legenda));
    gf->addWidget(r);
  }
  gt->addWidget(frete, 4, 5, 2, 1);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), rodape);
  Check1->setText(QStringLiteral("Cancelada"));
  gt->addWidget(Check1, 4, 6);
  gt->addWidget(new QLabel(QStringLiteral("Observações Cancelamento"), rodape), 4, 7);
  Text1 = b.add<QPlainTextEdit>(QStringLiteral("Text1"), rodape);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setFixedHeight(58);
  gt->addWidget(Text1, 5, 6, 2, 2);
  g->addWidget(rodape);

  // The note's three terms, never shown.
  parcelamento = new QGroupBox(QStringLiteral("Parcelamento"), gr);
  QGridLayout* gp = grade(parcelamento);
  b.captioned(gp, parcelamento, {.columns = 6},
              {{QStringLiteral("Venc 1ª"), {t, 9}, 10},
               {QStringLiteral("Valor 1ª"), {M, 0}},
               {QStringLiteral("Venc 2ª"), {t, 10}, 10},
               {QStringLiteral("Valor 2ª"), {M, 1}},
               {QStringLiteral("Venc 3ª"), {t, 11}, 10},
               {QStringLiteral("Valor 3ª"), {M, 2}}});
  parcelamento->hide();

  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, gr,
            {{Command1, QStringLiteral("Command1"), QStringLiteral("Corrigir"), &notascmp::Command1_Click},
             {CommandXPFree6, QStringLiteral("CommandXPFree6"), QStringLiteral("Carregar XML Nfe"),
              &notascmp::CommandXPFree6_Click},
             {CommandXPFree2, QStringLiteral("CommandXPFree2"), QStringLiteral("Lançar Contas a Pagar"),
              &notascmp::CommandXPFree2_Click},
             {CommandXPFree5, QStringLiteral("CommandXPFree5"), QStringLiteral("Salvar Nota"),
              &notascmp::CommandXPFree5_Click}});
  g->addLayout(botoes);

  // The six payable instalments.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Lançar Contas a Pagar"));
  QGridLayout* g1 = grade(vbActiveContainer1);
  // The box numbers do not follow the order of the instalments, so they are taken from vencimentos
  // and valores and never counted up. The first instalment (i = 0) uses t(24) and M(21), the
  // second t(23) and M(20), the fifth t(28) and M(22). Each instalment has its own column: due
  // date in rows 0 and 1, value in rows 2 and 3, which leaves row 4 for the buttons.
  const char* const legendas[6][2] = {{"1ª", "Valor 1ª"}, {"2ª", "Valor 2ª"}, {"3ª", "Valor 3ª"},
                                      {"4ª", "Valor 4ª"}, {"5ª", "Valor 5ª"}, {"6ª", "Valor6ª"}};
  for (int i = 0; i < 6; ++i)
    b.captioned(g1, vbActiveContainer1, {},
                {{QString::fromUtf8(legendas[i][0]), {t, vencimentos[i]}, 10, {0, i}},
                 {QString::fromUtf8(legendas[i][1]), {M, valores[i]}, 0, {2, i}}});
  auto* b1 = new QHBoxLayout;
  b.buttons(b1, vbActiveContainer1,
            {{CommandXPFree3, QStringLiteral("CommandXPFree3"), QStringLiteral("Ok"), &notascmp::CommandXPFree3_Click},
             {CommandXPFree4, QStringLiteral("CommandXPFree4"), QStringLiteral("Cancelar"), &notascmp::CommandXPFree4_Click}});
  g1->addLayout(b1, 4, 0, 1, 6);
  vbActiveContainer1->resize(640, 170);
  vbActiveContainer1->hide();

  // The notice after the NF-e import.
  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"));
  vbActiveContainer2->setCaption(QStringLiteral("Atenção"));
  auto* g2 = new QVBoxLayout(vbActiveContainer2);
  Label5 = b.add<QLabel>(QStringLiteral("Label5"), vbActiveContainer2);
  Label5->setWordWrap(true);
  Label5->setText(QStringLiteral("Verifique se as Quantidades X Unidades de Medida recebidas são compatíveis com sua forma "
                                 "de comercialização caso deseje altere na grade abaixo"));
  g2->addWidget(Label5);
  vbActiveContainer2->resize(420, 120);
  vbActiveContainer2->hide();

  // The supplier list.
  ui::FloatingPanel* painel = b.add(w, 0, this);
  painel->setCaption(QStringLiteral("Selecione o fornecedor"));
  auto* gw = new QGridLayout(painel);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), painel);
  Option1->setText(QStringLiteral("Nome"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), painel);
  Option2->setText(QStringLiteral("Código"));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), painel);
  TABLE1 = b.add<ui::DataGrid>(QStringLiteral("TABLE1"), painel);
  TABLE1->setDataSource(data1);
  TABLE1->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 60},
                      {QStringLiteral("FORNECEDOR"), QStringLiteral("Nome"), 220},
                      {QStringLiteral("NOME FANTASIA"), QStringLiteral("Fantasia"), 160}});
  gw->addWidget(Option1, 0, 0);
  gw->addWidget(Option2, 0, 1);
  gw->addWidget(Text2, 1, 0, 1, 2);
  gw->addWidget(TABLE1, 2, 0, 1, 2);
  painel->resize(520, 320);
  painel->hide();

  // Handlers.
  b.onGotFocus(t, &notascmp::t_GotFocus);
  b.onKeyPress(t, &notascmp::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t, &notascmp::t_LostFocus);
  b.onGotFocus(M, &notascmp::M_GotFocus);
  b.onKeyPress(M, &notascmp::M_KeyPress);
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(M, &notascmp::M_LostFocus);
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  for (ui::MaskedEdit* e : M) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  // The item's quantity and its ICMS and IPI rates and the note's weights
  // are numbers their columns hold, the other masked boxes and the ICMS
  // base amounts; the volumes' count is a number too.
  static const std::map<int, std::pair<const char*, const char*>> numeros{{3, {"MOVIMENTO COMPRAS", "QUANTIDADE"}},
                                                                          {6, {"MOVIMENTO COMPRAS", "ICMS %"}},
                                                                          {7, {"MOVIMENTO COMPRAS", "IPI %"}},
                                                                          {18, {"COMPRAS", "PESO BRUTO"}},
                                                                          {19, {"COMPRAS", "PESO LIQUIDO"}}};
  // Going through the indices that exist, not a fixed range, also covers the hidden boxes and the
  // panel's. M(3) is found in the map and takes its limits from the QUANTIDADE column of the
  // items; M(4) is not in it and becomes a plain amount. A new M box that holds a quantity or a
  // rate needs an entry in the map, or it is treated as money.
  for (int i : M.indices()) {
    if (const auto n = numeros.find(i); n != numeros.end())
      ui::setNumberBox(*M[i], QStringLiteral("mestre1"), QString::fromLatin1(n->second.first),
                       QString::fromLatin1(n->second.second));
    else
      ui::setNumberBox(*M[i], ui::NumberBox::Amount);
  }
  // These two numbers sit in plain boxes of t, which the loop over M does not reach, so they get
  // their format one by one.
  ui::setNumberBox(*t[15], ui::NumberBox::Amount);
  ui::setNumberBox(*t[17], QStringLiteral("mestre1"), QStringLiteral("COMPRAS"), QStringLiteral("QUANTIDADE"));
  b.onGotFocus(Text1, [this] { Text1->selectAll(); });
  b.onKeyPress(Text1, &notascmp::Text1_KeyPress);
  b.onClick(direc, &notascmp::direc_Click);
  b.onKeyPress(direc, &notascmp::direc_KeyPress);
  b.onDblClick(grd, &notascmp::grd_DblClick);
  b.onClick(Option1, [this] { Option_Click(true); });
  b.onClick(Option2, [this] { Option_Click(false); });
  b.onChange(Text2, &notascmp::Text2_Change);
  b.onDblClick(TABLE1, &notascmp::TABLE1_DblClick);
  // Enter on a row of the supplier list picks it just as a double click does.
  b.onKeyPress(TABLE1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) TABLE1_DblClick();
  });
  connect(vbActiveContainer2, &ui::FloatingPanel::closed, this, &notascmp::vbActiveContainer2_XBoxClick);

  // Each limited box shows its whole length.
  for (QLineEdit* e : t)
    if (e->maxLength() <= 30) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength(), u'0')) + 16);

  // The batch of the design: the grid opens on the items of batch "0".
  t[0]->setText(QStringLiteral("0"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // The menu bar is handed to the layout, which keeps it above the content and outside the
  // margins.
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1300, 660);
}

// The index is that of an M box, although t shares some of the numbers: 28 here is M(28),
// "IcmsSub", not t(28), the fifth due date. So 3 to 8, 18, 19 and 28 give true, while 9 ("Valor
// ICMS") gives false and is shown as money.
bool notascmp::caixadetexto(int Index) { return (Index >= 3 && Index <= 8) || Index == 28 || Index == 18 || Index == 19; }

// The database steps stand in separate resumeNext blocks, so that a failure in one, such as the
// item list, does not keep the supplier source or the purchase orders from being opened.
void notascmp::Form_Load() {
  etapa = 0;
  security::frameLoad(*this);
  // The same values the members start with, set again so that a further load of the same form
  // object does not begin with the last product's rates.
  tributavelitem = 100;
  aliquotaitem = QStringLiteral("0");
  // Runs while t(0) still has the "0" put there by the constructor; limpatela comes only at the
  // end of the load.
  ui::resumeNext([&] { listaitens(); });
  ui::resumeNext([&] {
    data1->setConnectionKey(common::chave::BNC);
    data1->setRecordSource(QStringLiteral("SELECT * FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), {QString()});
    data1->refresh();
  });
  C->setCurrentIndex(0);
  // Emptied first, since a second load would otherwise list the ten models twice. The list is not
  // in numeric order, so the position is not the model: entry 0 is model 01, but entry 1 is model
  // 06. The code has to be read from the text's first two characters.
  Combo2->clear();
  Combo2->addItems({QStringLiteral("01-Nota Fiscal, modelo 1"), QStringLiteral("06-Nota Fiscal/Conta de Energia Elétrica, modelo 6"),
                    QStringLiteral("03-Nota Fiscal de Entrada, modelo 3"),
                    QStringLiteral("21-Nota Fiscal de Serviço de Comunicação, modelo 21"),
                    QStringLiteral("04-Nota Fiscal de Produtor, modelo 4"),
                    QStringLiteral("22-Nota Fiscal de Serviço de Telecomunicações, modelo 22"),
                    QStringLiteral("07-Nota Fiscal de Serviço de Transporte, modelo 7"),
                    QStringLiteral("02-Nota Fiscal de Venda a Consumidor, modelo 2"),
                    QStringLiteral("20-Ordem de Coleta de Carga, modelo 20"),
                    QStringLiteral("18-Resumo Movimento Diário, modelo 18")});
  Combo2->setCurrentIndex(0);
  ui::resumeNext([&] {
    // The company in hand's purchase orders.
    const db::SqlCondition f = common::empresa().filtrovarias();
    // WHERE TRUE lets the company's condition be appended as it is: the fragment has to be empty
    // or bring its own leading AND, and its values go in as parameters. The sort gives the arrows
    // their direction, so "=>" leads to the next higher code.
    rspedidocompra.open(common::bnc1(),
                         QStringLiteral("SELECT * FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE TRUE%1 ORDER BY [CODIGO DO PEDIDO]").arg(f.sql),
                         f.params);
    rspedidocompra.moveFirst();
  });
  common::limpatela(*this);
  // Started last, once the boxes are cleared. As etapa was set to 0 above, the first ticks find no
  // request.
  Timer1->start();
}

void notascmp::Form_Activate() {
  // Checked at each activation against the application's clock: the button shows up to and
  // including the fixed day and is hidden afterwards.
  Command1->setVisible(ui::clock().today() <= QDate(2010, 9, 10));
  security::frameActivate(*this, gr);
  // Written at each activation, and so after the clearing done in Form_Load; the logged user's
  // name replaces whatever "Recebido Por" held.
  t[21]->setText(security::usuario().usuariologado);
}

// Cancel is left as it came, so this handler never refuses the closing.
void notascmp::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void notascmp::Form_Unload(int&) {
  // Both are stopped before the frame's own unloading, so no tick reaches a form that is being
  // taken down.
  Timer1->stop();
  Timer2->stop();
  security::frameUnload(*this);
}

// --- Keys -----------------------------------------------------------------------------

void notascmp::t_GotFocus(int Index) {
  // Entering "Base C. ICMS" asks for one recomputation of the totals. The timer is started again
  // here so that the request is taken even if it had been stopped.
  if (Index == 15) {
    etapa = 1;
    Timer1->start();
  }
  // Moving on to the note's number reads the items again, so the grid follows the batch just left
  // in t(0).
  if (Index == 1) ui::resumeNext([&] { listaitens(); });
}

// Both keys are set to 0 once handled, so the box does not act on them as well. Enter moves on
// like Tab, except in the supplier box, where conferefornecedor decides what follows. Esc in an
// empty product box ends the entry of items: the focus goes to t(15), whose focus handler asks for
// the totals. In any other case Esc closes the form.
void notascmp::t_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    if (Index == 8)
      conferefornecedor();
    else
      common::enviatecla(ui::vbKeyTab, true);
    return;
  }
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    if (Index == 12 && t[12]->text().isEmpty())
      t[15]->setFocus();
    else
      closeForm();
  }
}

void notascmp::Text1_KeyPress(int& KeyAscii) {
  // A key already set to 0 has been swallowed and is left alone; other positive codes become
  // capitals, so "a" (97) is stored as "A" (65).
  if (KeyAscii > 0) KeyAscii = QChar(KeyAscii).toUpper().unicode();
}

bool notascmp::perguntaabandono() {
  // The second button, "Não", is the default, so Enter pressed by habit keeps the note. Only an
  // explicit yes gives true.
  return ui::dialogs().msgBox(QStringLiteral("Deseja realmente abandonar esta nota"),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) == ui::vbYes;
}

// --- Menu commands --------------------------------------------------------------------

void notascmp::nova_Click() {
  common::limpatela(*this);
  // Nothing of the previous note stays: its supplier, cost centre and item
  // labels, its items in the grid and what its supplier file gave.
  for (int i : {23, 44, 31}) L[i]->clear();
  arquivoimportado.reset();
  emissaoimportada.reset();
  cnpjfornecedor.clear();
  ui::resumeNext([&] { listaitens(); });
  CommandXPFree3->setEnabled(true);
  t[0]->setFocus();
}

void notascmp::sai_Click() { closeForm(); }

void notascmp::criaredf_Click() { ui::forms().show(QStringLiteral("arqredf"), ui::ShowMode::Modal); }

// --- The arrows over the purchase orders ----------------------------------------------

void notascmp::direc_Click(int Index) {
  db::RecordSet& rs = rspedidocompra;
  if (rs.isOpen() && rs.count() > 0) {
    if (Index == 0) {
      rs.movePrevious();
      if (rs.bof()) rs.moveLast();
    } else {
      rs.moveNext();
      if (rs.eof()) rs.moveFirst();
    }
    // The code is taken from the first column by position, so the query must keep returning it
    // there.
    t[0]->setText(rs[0].text());
  }
  // Setting the text does not make the box lose the focus, so its exit handler is called by hand
  // to bring up the batch. It also runs when there are no orders, and then works on the number
  // already in t(0).
  t_LostFocus(0);
}

void notascmp::direc_KeyPress(int, int& KeyAscii) {
  // Other keys pass untouched, so the button still reacts to them; Esc is consumed before the
  // question is asked, whatever the answer.
  if (KeyAscii != ui::vbKeyEscape) return;
  KeyAscii = 0;
  if (perguntaabandono()) closeForm();
}

}  // namespace purchasing
