/*
 * Builds the sheet on which an order's units are identified, and handles its opening, its closing,
 * its saved tick boxes and the deletion of a unit. The constructor lays out the controls first,
 * because the builders that follow fill menus and boxes made there. Form_Load then brings the
 * sheet to its starting state and takes over an order number left in the shared state, which
 * Form_Unload empties again. Tick boxes travel to and from the preferences file as numbers, in one
 * fixed order used by both directions. The deletion relies on the grid table1 and the record set
 * unidades holding the same rows, so the two are replaced together.
 */
#include "workshop/identifica/identifica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/identifica/order_report_variants.h"
#include "workshop/monthly_reports.h"
#include "workshop/order_parts_reports.h"
#include "workshop/seal_record.h"
#include "workshop/seal_reports.h"

namespace workshop {
namespace {

// Serves both as the window title and as the form's name in the audit entry of a deletion, so a
// new wording also changes what is logged from then on.
const QString kCaption = QStringLiteral("Identificação do Extintor");

using registers::itemmenu;

// The captions of the inspection and service boxes ch(0) to ch(26).
const char* const kCaixas[27] = {"Visual Externa",
                                 "Visual Interna",
                                 "Visual Roscas",
                                 "Fosfatização",
                                 "Pintura Interna",
                                 "Secagen Interna",
                                 "Estanqueidade",
                                 "Inspeção Final",
                                 "Pr Nivel",
                                 "Recarga",
                                 "Teste",
                                 "Pintura Externa",
                                 "Decapagem",
                                 "Troca de Agente",
                                 "Calibr. Roscas",
                                 "Externa",
                                 "Interna",
                                 "Insp Loc",
                                 "Pressurização",
                                 "Padrão",
                                 "Revisão V.Alívio",
                                 "Verif Conj segurança",
                                 "Ens P Manometro",
                                 "Ens Pneumático Valvula",
                                 "Subst Conj segurança",
                                 "Ens Hid Valvula",
                                 "Ens Hid Mangueira"};

// The captions of the hydrostatic boxes m(0) to m(12).
const char* const kTeste[13] = {"P. Trab (KGF/CM²)", "Peso Cil. Cheio(PC)",  "Peso Cil. Vazio(PV)",
                                "Volume(L) V=PC-PV", "Cap. Max. 0.68xV(KG)", "P.Teste (KGF/CM²)",
                                "P.Teste (KGF/CM²)", "Exp. Total",           "Exp. Perm",
                                "% Deform.",         "Exp. Elást",           "Tara",
                                "Perda Massa"};

}  // namespace

// buildLayout has to run first: it creates the empty submenus relselos and relinspecoes, which are
// handed over here to be filled, and the boxes m. The boxes m1 and mx are not made by buildLayout
// itself, so their number settings stay at the end, behind the other builders.
identifica::identifica() : ui::FormBase(QStringLiteral("identifica")) {
  setWindowTitle(kCaption);
  buildLayout();
  montarelatoriosselos(*relselos, OrigemSelos::Identifica);
  ui::FormBuilder b(*this);
  montatestenormas(b);
  montaocorrencias(b);
  montaservicos(b);
  montaselos(b);
  montasaida(b);
  montadistribuicao(b);
  montamateria(b);
  montacomponentes(b);
  new VariantesOrdem(*this, b);
  montarelatoriospecas(*this);
  montainspecoesmensais(*this, b, relinspecoes, FormaInspecao::Identifica);
  // The cylinder's weights, volume and deformation, as its test row keeps them; the
  // service's and the batches' quantities, as the stock's (doubles).
  ui::setNumberBox(*m[1], QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), QStringLiteral("PESO CILINDRO CHEIO"));
  ui::setNumberBox(*m[2], QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), QStringLiteral("PESO CILINDRO VAZIO"));
  ui::setNumberBox(*m[3], QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), QStringLiteral("VOLUME"));
  ui::setNumberBox(*m[9], QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO"), QStringLiteral("PERC DE DEFORMACAO"));
  // These quantities are given their column type directly, whereas the weights, the volume and the
  // deformation above name the table and column they are stored in.
  ui::setNumberBox(*m1[0], db::ColumnType::Double);
  for (ui::MaskedEdit* e : mx) ui::setNumberBox(*e, db::ColumnType::Double);
}

// Works from the menu down through the rows of the frame GR, then creates the two floating panels,
// and connects most handlers only at the end, when the controls they refer to exist. A control
// added here belongs before that last part if its array is connected there as a whole.
void identifica::buildLayout() {
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  sal = itemmenu(opcoes, "sal", "&Salvar Cilindro Atual", QKeySequence(Qt::Key_F2));
  exclu = itemmenu(opcoes, "exclu", "&Excluir Cilindro Atual", QKeySequence(Qt::Key_F3));
  salvarasc = itemmenu(opcoes, "salvarasc", "Salvar as configurações");
  opcoes->addSeparator();
  distrselo = itemmenu(opcoes, "distrselo", "Distribuir Sêlos");
  peca = itemmenu(opcoes, "peca", "Atribuir &Peças ao Cilindro Atual", QKeySequence(Qt::Key_F4));
  servc = itemmenu(opcoes, "servc", "Atribuir &Serviços Cilindro Atual");
  compo = itemmenu(opcoes, "compo", "&Alterar Status de Cilindro");
  Chkslt = itemmenu(opcoes, "Chkslt", "Preenc&her CheckList de saida da OS");
  QMenu* relatorios = opcoes->addMenu(QStringLiteral("Relatórios"));
  relatorios->setObjectName(QStringLiteral("relatorios"));
  // This submenu and the one for the seals stay empty here. Their pointers are members because the
  // constructor passes them on to the functions that add the reports.
  relinspecoes = relatorios->addMenu(QStringLiteral("Inspeções"));
  relinspecoes->setObjectName(QStringLiteral("relinspecoes"));
  relselos = relatorios->addMenu(QStringLiteral("Selos"));
  relselos->setObjectName(QStringLiteral("relselos"));
  opcoes->addSeparator();
  sai = itemmenu(opcoes, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  auto* raiz = new QVBoxLayout(this);
  // The menu bar is given to the layout, which reserves its height above the content; added as a
  // plain child it would lie over the first row.
  raiz->setMenuBar(barra);
  raiz->setContentsMargins(4, 4, 4, 4);
  auto* GR = b.add<QFrame>(QStringLiteral("GR"));
  raiz->addWidget(GR);
  auto* principal = new QVBoxLayout(GR);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(3);

  // Makes the text box t(i). A limit of 0 sets no maximum length. The minimum width is that of 4
  // to 10 zeros plus 12 pixels: a limit of 3 is widened to 4 zeros, 7 stays 7, and 50 is cut to
  // 10. No call in this function makes t(1), t(18) or t(22).
  const auto caixa = [&](int i, int limite, QWidget* pai) {
    QLineEdit* e = b.add(t, i, pai);
    if (limite > 0) e->setMaxLength(limite);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(std::clamp(limite, 4, 10), u'0')) + 12);
    if (i != 5 && i != 11)
      security::frameKeys(b, *this, e);
    else  // the observations take Enter; Esc still closes
      b.onKeyPress(e, [this](int& KeyAscii) {
        if (KeyAscii == 27) security::frameKeyPress(*this, KeyAscii);
      });
    return e;
  };
  // A box under its caption in a grid.
  const auto poe = [&](QGridLayout* g, QWidget* pai, const QString& legenda, QWidget* w, int linha, int coluna, int largura = 1) {
    auto* l = new QLabel(legenda, pai);
    g->addWidget(l, linha * 2, coluna, 1, largura);
    g->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    return l;
  };

  auto* cima = new QHBoxLayout;
  principal->addLayout(cima);

  // "Dados Iniciais"
  auto* iniciais = b.add<QGroupBox>(QStringLiteral("fr(0)"), GR);
  iniciais->setTitle(QStringLiteral("Dados Iniciais"));
  auto* gi = new QGridLayout(iniciais);
  gi->setContentsMargins(6, 2, 6, 2);
  gi->setVerticalSpacing(1);
  poe(gi, iniciais, QStringLiteral("Ordem nº"), caixa(0, 12, iniciais), 0, 0);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), iniciais);
  Check1->setText(QStringLiteral("Nº Patrimonio"));
  // The tick box takes the place of the caption over t(2), so both are placed by hand in rows 0
  // and 1, the pair that poe uses for linha 0.
  gi->addWidget(Check1, 0, 1);
  gi->addWidget(caixa(2, 25, iniciais), 1, 1);
  // The serial number box stands outside the array t, so the handlers connected for t do not reach
  // it and it gets its own further down. It is a different box from t(11), which holds
  // observations.
  t11 = b.add<QLineEdit>(QStringLiteral("t11"), iniciais);
  t11->setMaxLength(15);
  security::frameKeys(b, *this, t11);
  poe(gi, iniciais, QStringLiteral("Nº Série"), t11, 0, 2);
  c3 = b.add<QLineEdit>(QStringLiteral("c3"), iniciais);
  c3->setMaxLength(5);
  c3->setMinimumWidth(c3->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  security::frameKeys(b, *this, c3);
  // Enter in an empty service code raises the services picker.
  b.onKeyPress(c3, [this](int& KeyAscii) {
    // Setting KeyAscii to 0 marks the Enter as used, and the return keeps it from the frame's own
    // key handling. Enter in a filled box and every other key go on to the frame as usual.
    if (KeyAscii == 13 && c3->text().isEmpty()) {
      KeyAscii = 0;
      PanServ->raise();
      PanServ->show();
      table2->setFocus();
      return;
    }
    security::frameKeyPress(*this, KeyAscii);
  });
  poe(gi, iniciais, QStringLiteral("Serviço"), c3, 0, 3);
  poe(gi, iniciais, QStringLiteral("Mes/Ano Fabric"), caixa(3, 7, iniciais), 1, 0);
  poe(gi, iniciais, QStringLiteral("Ultimo Teste"), caixa(4, 7, iniciais), 1, 1);
  poe(gi, iniciais, QStringLiteral("Tipo"), caixa(6, 15, iniciais), 1, 2);
  // t(7) and t(19) share this one grid cell. While t(19) is hidden the layout gives it no room and
  // t(7) has the full width; showing it later splits the cell without any change to the grid.
  auto* capacidade = new QWidget(iniciais);
  auto* pilha = new QHBoxLayout(capacidade);
  pilha->setContentsMargins(0, 0, 0, 0);
  pilha->addWidget(caixa(7, 10, capacidade));
  pilha->addWidget(caixa(19, 50, capacidade));
  t[19]->hide();
  // This caption needs its index in Label1 so that it can be reached later, which the unnamed
  // label made by poe does not offer. Rows 2 and 3 are the pair of linha 1. Label1(13) and
  // Label1(23) below are placed by hand in the same way.
  auto* l7 = b.add(Label1, 7, iniciais);
  l7->setText(QStringLiteral("Capacidade"));
  gi->addWidget(l7, 2, 3);
  gi->addWidget(capacidade, 3, 3);
  poe(gi, iniciais, QStringLiteral("Unidade Medida"), caixa(15, 3, iniciais), 2, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), iniciais);
  Combo1->setEditable(true);
  poe(gi, iniciais, QStringLiteral("Fabricante"), Combo1, 2, 1, 2);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), iniciais);
  Combo3->setEditable(true);
  poe(gi, iniciais, QStringLiteral("Norma"), Combo3, 3, 0, 2);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), iniciais);
  Combo2->setEditable(true);
  poe(gi, iniciais, QStringLiteral("Cod. Projeto"), Combo2, 3, 2, 2);
  cima->addWidget(iniciais, 3);

  // "Dados Finais"
  auto* finais = b.add<QGroupBox>(QStringLiteral("fr(2)"), GR);
  finais->setTitle(QStringLiteral("Dados Finais"));
  auto* gf = new QGridLayout(finais);
  gf->setContentsMargins(6, 2, 6, 2);
  gf->setVerticalSpacing(1);
  auto* l13 = b.add(Label1, 13, finais);
  l13->setText(QStringLiteral("Prox Mant"));
  gf->addWidget(l13, 0, 0);
  gf->addWidget(caixa(9, 7, finais), 1, 0);
  poe(gf, finais, QStringLiteral("Selo "), caixa(10, 18, finais), 0, 1);
  poe(gf, finais, QStringLiteral("Prox Teste"), caixa(12, 7, finais), 0, 2);
  auto* l23 = b.add(Label1, 23, finais);
  l23->setText(QStringLiteral("Últ Recareg"));
  gf->addWidget(l23, 0, 3);
  gf->addWidget(caixa(13, 10, finais), 1, 3);
  poe(gf, finais, QStringLiteral("Últ Vistoriadora"), caixa(8, 10, finais), 1, 0);
  poe(gf, finais, QStringLiteral("Localização"), caixa(14, 50, finais), 1, 1, 2);
  poe(gf, finais, QStringLiteral("Data de Uso"), caixa(17, 10, finais), 1, 3);
  poe(gf, finais, QStringLiteral("N Lacre"), caixa(20, 25, finais), 2, 0);
  poe(gf, finais, QStringLiteral("Capc.Extint"), caixa(21, 15, finais), 2, 1);
  poe(gf, finais, QStringLiteral("Componentes"), caixa(24, 15, finais), 2, 2);
  poe(gf, finais, QStringLiteral("Val. Carga"), caixa(25, 7, finais), 2, 3);
  poe(gf, finais, QStringLiteral("Lote:"), caixa(26, 15, finais), 3, 0);
  poe(gf, finais, QStringLiteral("Seg. Lote"), caixa(27, 15, finais), 3, 1);
  poe(gf, finais, QStringLiteral("Peças"), caixa(28, 15, finais), 3, 2);
  cima->addWidget(finais, 3);

  auto* meio = new QHBoxLayout;
  principal->addLayout(meio);

  // "Teste": the hydrostatic boxes.
  auto* teste = b.add<QGroupBox>(QStringLiteral("fr(3)"), GR);
  teste->setTitle(QStringLiteral("Teste"));
  auto* gt = new QGridLayout(teste);
  gt->setContentsMargins(6, 2, 6, 2);
  gt->setVerticalSpacing(1);
  // Five boxes to a line, each under its caption: box 7 gives 7 / 5 = 1 and 7 % 5 = 2, so its
  // caption is in row 2 and the box in row 3, column 2. Box 12 ends in column 2 of the third line,
  // which leaves columns 3 and 4 there for t(16) and t(23).
  for (int i = 0; i < 13; ++i) {
    ui::MaskedEdit* e = b.add(m, i, teste);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    // The maximum charge's caption is Label1(14): it follows the kind.
    QLabel* l = i == 4 ? b.add(Label1, 14, teste) : new QLabel(teste);
    l->setText(QString::fromUtf8(kTeste[i]));
    gt->addWidget(l, (i / 5) * 2, i % 5);
    gt->addWidget(e, (i / 5) * 2 + 1, i % 5);
  }
  poe(gt, teste, QStringLiteral("Faixa Temp"), caixa(16, 10, teste), 2, 3);
  poe(gt, teste, QStringLiteral("Cod Reprov"), caixa(23, 15, teste), 2, 4);
  meio->addWidget(teste, 3);

  // "Manutenção": the inspection and service boxes.
  pan2x = b.add<QGroupBox>(QStringLiteral("pan2x"), GR);
  pan2x->setTitle(QStringLiteral("Manutenção"));
  auto* gm = new QGridLayout(pan2x);
  gm->setContentsMargins(6, 2, 6, 2);
  gm->setVerticalSpacing(0);
  // Filled column by column, nine boxes deep: ch(10) lands in row 1 of column 1, and ch(26) in row
  // 8 of column 2. The button cmf then stands in the free column 3.
  for (int i = 0; i < 27; ++i) {
    QCheckBox* c = b.add(ch, i, pan2x);
    c->setText(QString::fromUtf8(kCaixas[i]));
    gm->addWidget(c, i % 9, i / 9);
  }
  // The user cannot tick this box, but its state is still set from the preferences file and
  // written back with the others, so it keeps its place in the file.
  ch[17]->setEnabled(false);
  cmf = b.add<QPushButton>(QStringLiteral("cmf"), pan2x);
  cmf->setText(QStringLiteral("..."));
  cmf->setFixedWidth(ui::twips(400));
  gm->addWidget(cmf, 8, 3);
  meio->addWidget(pan2x, 3);

  auto* baixo = new QHBoxLayout;
  principal->addLayout(baixo);
  fr1 = b.add<QGroupBox>(QStringLiteral("fr(1)"), GR);
  fr1->setTitle(QStringLiteral("Observações 1ª p/ Relatório ---- 2ª p/ Ordem de Produção"));
  auto* go = new QHBoxLayout(fr1);
  go->setContentsMargins(6, 2, 6, 2);
  // The order of these two calls follows the frame's title: t(11), on the left, is the text for
  // the report, and t(5) the one for the production order. Both are made with limit 0 and so take
  // text of any length the control allows.
  go->addWidget(caixa(11, 0, fr1));
  go->addWidget(caixa(5, 0, fr1));
  baixo->addWidget(fr1, 4);
  // Kept in a member so that other code can add to it. This function fills only three of its
  // cells: Check2 is created here but not laid out with the others, and cell 0, 0 stays free.
  gradeopcoes = new QGridLayout;
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GR);
  Check2->setText(QStringLiteral("Aprovado"));
  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), GR);
  Check3->setText(QStringLiteral("Formatar"));
  Check4 = b.add<QCheckBox>(QStringLiteral("Check4"), GR);
  Check4->setText(QStringLiteral("Copiar Pat/Nº Serie"));
  CheckboxXPFree1 = b.add<QCheckBox>(QStringLiteral("CheckboxXPFree1"), GR);
  CheckboxXPFree1->setText(QStringLiteral("Movimentar Ponteiro"));
  gradeopcoes->addWidget(Check3, 0, 1);
  gradeopcoes->addWidget(Check4, 1, 0);
  gradeopcoes->addWidget(CheckboxXPFree1, 1, 1);
  baixo->addLayout(gradeopcoes, 2);
  auto* rotulos = new QGridLayout;
  rotulos->addWidget(new QLabel(QStringLiteral("Selos em Estoque:"), GR), 0, 0);
  Label25 = b.add<QLabel>(QStringLiteral("Label25"), GR);
  Label25->setText(QStringLiteral("---"));
  rotulos->addWidget(Label25, 0, 1);
  Label8 = b.add<QLabel>(QStringLiteral("Label8"), GR);
  Label8->setText(QStringLiteral("Itens na Os:"));
  rotulos->addWidget(Label8, 1, 0, 1, 2);
  Label1x = b.add<QLabel>(QStringLiteral("Label1x"), GR);
  rotulos->addWidget(Label1x, 2, 0, 1, 2);
  Label10 = b.add<QLabel>(QStringLiteral("Label10"), GR);
  Label10->setText(QStringLiteral("Tempo de Localização:"));
  rotulos->addWidget(Label10, 3, 0, 1, 2);
  baixo->addLayout(rotulos, 2);
  auto* botoes = new QVBoxLayout;
  OK = b.add<QPushButton>(QStringLiteral("OK"), GR);
  OK->setText(QStringLiteral("Salvar"));
  CommandXPFree13 = b.add<QPushButton>(QStringLiteral("CommandXPFree13"), GR);
  CommandXPFree13->setText(QStringLiteral("Salvar Config."));
  // "Subst. Peças" stands under the save buttons: the frame "Finalizar"
  // holds no third button.
  pec1 = b.add<QPushButton>(QStringLiteral("pec1"), GR);
  pec1->setText(QStringLiteral("Subst. Peças"));
  botoes->addWidget(OK);
  botoes->addWidget(CommandXPFree13);
  botoes->addWidget(pec1);
  baixo->addLayout(botoes, 1);
  baixo->addWidget(configuraverificacoes(b, GR));

  auto* periodos = new QHBoxLayout;
  Label22 = b.add<QLabel>(QStringLiteral("Label22"), GR);
  Label23 = b.add<QLabel>(QStringLiteral("Label23"), GR);
  periodos->addWidget(Label22);
  periodos->addWidget(Label23);
  principal->addLayout(periodos);

  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), GR);
  table1->setMinimumHeight(76);  // its heading and three lines
  principal->addWidget(table1, 1);

  // The client's orders.
  panX1 = b.add<ui::FloatingPanel>(QStringLiteral("panX1"), this);
  panX1->setCaption(QStringLiteral("Ordens do Cliente"));
  auto* gp = new QVBoxLayout(panX1);
  auto* ordenacao = new QHBoxLayout;
  // The two sort buttons exclude each other simply because they share the parent panX1; a further
  // radio button placed directly in this panel would join the same group.
  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), panX1);
  Option3->setText(QStringLiteral("Ordem Crescente"));
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), panX1);
  Option4->setText(QStringLiteral("Ordem Decrescente"));
  ordenacao->addWidget(Option3);
  ordenacao->addWidget(Option4);
  gp->addLayout(ordenacao);
  table4 = b.add<ui::DataGrid>(QStringLiteral("table4"), panX1);
  gp->addWidget(table4);
  panX1->resize(520, 300);
  panX1->hide();

  // The services picker.
  PanServ = b.add<ui::FloatingPanel>(QStringLiteral("PanServ"), this);
  PanServ->setCaption(QStringLiteral("Serviços"));
  auto* gs = new QVBoxLayout(PanServ);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), PanServ);
  table2->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                      {QStringLiteral("DISCRIMINACAO"), QStringLiteral("Descrição")},
                      {QStringLiteral("CAPACIDADE"), QStringLiteral("Capacidade")},
                      {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                      {QStringLiteral("PERIODO DA INSP"), QStringLiteral("P. Insp")}});
  gs->addWidget(table2);
  PanServ->resize(520, 260);
  PanServ->move(PanServ->x(), ui::twips(1560));
  PanServ->hide();

  b.onGotFocus(t, &identifica::t_GotFocus);
  b.onChange(t, &identifica::t_Change);
  b.onLostFocus(t, &identifica::t_LostFocus);
  b.onLostFocus(c3, &identifica::c3_LostFocus);
  b.onClick(OK, &identifica::OK_Click);
  b.onClick(cmf, &identifica::cmf_Click);
  // Three actions can be started from a button as well as from the menu, and both ways share one
  // handler: saving the unit, saving the settings and assigning parts. A change to such a handler
  // therefore applies to both.
  b.onClick(sal, &identifica::OK_Click);
  b.onClick(salvarasc, &identifica::salvarasc_Click);
  b.onClick(CommandXPFree13, &identifica::salvarasc_Click);
  b.onClick(exclu, &identifica::exclu_Click);
  b.onClick(peca, &identifica::peca_Click);
  b.onClick(pec1, &identifica::peca_Click);
  b.onClick(sai, &identifica::sai_Click);
  b.onDblClick(table4, &identifica::table4_DblClick);
  b.onKeyDown(table4, &identifica::table4_KeyDown);
  b.onDblClick(table2, &identifica::table2_DblClick);
  b.onKeyDown(table2, &identifica::table2_KeyDown);
  // Notes the serial number as it was on entry. The key -1 is free for it because no index of t is
  // negative.
  b.onGotFocus(t11, [this] {
    ui::selectOnFocus(t11, ui::FocusSelection::UpToMaxLength);
    aoentrar[-1] = t11->text();
  });
  b.onLostFocus(t11, &identifica::t11_LostFocus);
  b.onChange(ch, &identifica::ch_Change);

  configuralista(b);
  // With an interval of 100 ms tm_Timer is due ten times a second, counted from the construction
  // of the form and not from Form_Load. The form is passed as parent of the timer.
  tm = ui::clock().createTimer(this);
  tm->setInterval(100);
  connect(tm, &ui::ClockTimer::timeout, this, &identifica::tm_Timer);
  tm->start();

  resize(1280, 695);
}

// ---- Opening and closing ------------------------------------------------------

void identifica::Form_Load() {
  common::Shared& sh = common::shared();
  sh.ajudaexibida = false;
  // Starts the measurement that Form_Activate shows in Label10, so it comes ahead of the work of
  // loading and includes it.
  inicio.start();
  Combo1->clear();
  Combo2->clear();
  Combo3->clear();
  panX1->hide();
  PanServ->hide();
  // The defaults, then the preferences file over them.
  aplicapreferencias(lepreferencias(arquivopreferencias(core::startup().pastadados)));
  // Check2 is not among the 31 stored states, so the preferences just applied leave it alone and
  // its starting value is set here.
  Check2->setChecked(true);
  security::frameLoad(*this);
  prazos = EstadoPrazos{};
  common::limpatela(*this);
  // Forgets the unit of an earlier load. gravaequipamento treats a unit the sheet loaded
  // differently from one it did not, so a leftover here could tie a new entry to an old row.
  unidadelida.reset();
  // An order number left by the opener is entered only now, after limpatela has gone over the
  // controls. Without one, t(0) is enabled so that a number can be typed; with one, this function
  // does not touch its enabled state.
  if (!sh.ordemidentificacao.isEmpty()) {
    t[0]->setText(sh.ordemidentificacao);
  } else {
    t[0]->setEnabled(true);
    c3->clear();
  }
  t[28]->setMaxLength(15);
  c3->clear();
  // without the seal register the label keeps "---"
  ui::resumeNext([&] { Label25->setText(QString::number(selosemestoque(db::connections().get(common::chave::BNC6)))); });
}

// Setting 55 holds the length of the asset number and is read at each activation, so a changed
// value applies on return to the sheet. A setting without a value leaves t(2) at the 25 characters
// from buildLayout, a value of 0 ends in a message and the closing of the form, and any other
// value becomes the limit: 8 lets t(2) take eight characters.
void identifica::Form_Activate() {
  security::frameActivate(*this);
  colocapaineis();
  InspecaoMensal::of(*this)->ativou();
  const QVariant& tamanho = common::configuracoes().configuracao[55];
  if (tamanho.isValid() && common::configuracoes().valor(55) == 0) {
    common::exibemensagem(common::comcaminho(
        QStringLiteral("Por favor Volte ao Menu de configurações e Configure a tamanho do Número do Patrimonio"),
        common::caminhos::tamanhopatrimonio()));
    closeForm();
    // Leaves before the limit is applied, since a maximum length of 0 would leave t(2) unable to
    // take any text.
    return;
  }
  if (tamanho.isValid()) t[2]->setMaxLength(int(common::configuracoes().valor(55)));
  // The division of the milliseconds is a whole-number one, so anything under a second shows as 0
  // and 1999 ms shows as 1.
  Label10->setText(QStringLiteral("Tempo Gasto na Abertura: ") + QString::number(inicio.elapsed() / 1000) +
                   QStringLiteral(" Seg"));
}

// Both arguments stay unnamed: this handler never sets the cancel value, so it does not hold up
// the closing by itself.
void identifica::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// The order number is shared between forms. Left in place, it would be entered again at the next
// opening, even when that one hands over no order.
void identifica::Form_Unload(int&) { common::shared().ordemidentificacao.clear(); }

void identifica::sai_Click() { closeForm(); }

// ---- Preferences ------------------------------------------------------------

int identifica::estado(const QCheckBox* c) {
  // Gives the number under which a box is stored, the reverse of marca: reading a state here and
  // passing it to marca brings back the same tick, grayed included.
  switch (c->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

// Any number other than 1 or 2 unticks the box. A box already in the wanted state is left
// untouched, so no state change is signalled for it. Graying a box makes it tristate and nothing
// here takes that back, so the user's clicks on it pass through the grayed state from then on.
void identifica::marca(QCheckBox* c, int estado) {
  const Qt::CheckState qt = estado == 1 ? Qt::Checked : estado == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
  if (c->checkState() == qt) return;
  if (estado == 2) c->setTristate(true);
  c->setCheckState(qt);
}

// The four option boxes use places 0 to 3 and ch(i) uses place 4 + i: ch(9) reads p[13], and
// ch(26) reads p[30], the last of the 31. This order is also that of the file, so moving an entry
// would make files already saved tick the wrong boxes.
void identifica::aplicapreferencias(const Preferencias& p) {
  const auto poe = [](QCheckBox* c, int e) { marca(c, e); };
  poe(Check1, p[0]);
  poe(Check3, p[1]);
  poe(Check4, p[2]);
  poe(CheckboxXPFree1, p[3]);
  for (int i = 0; i < 27; ++i) poe(ch[i], p[4 + i]);
}

// The exact mirror of aplicapreferencias; both must change together. The array starts at zero, so
// a place that no box fills would be saved as unticked.
Preferencias identifica::preferencias() const {
  Preferencias p{};
  p[0] = estado(Check1);
  p[1] = estado(Check3);
  p[2] = estado(Check4);
  p[3] = estado(CheckboxXPFree1);
  for (int i = 0; i < 27; ++i) p[4 + i] = estado(ch[i]);
  return p;
}

void identifica::salvarasc_Click() {
  // Stores the boxes as they stand at this moment, including ticks set for the unit on the screen.
  // Success is silent; only a failure shows a message, with the reason that gravapreferencias put
  // into erro.
  QString erro;
  if (!gravapreferencias(arquivopreferencias(core::startup().pastadados), preferencias(), &erro))
    common::exibemensagem(QStringLiteral("Não foi possível salvar as configurações: ") + erro);
}

// ---- Deleting the current unit ------------------------------------------------

void identifica::exclu_Click() {
  // The unit list's current row, as the grid shows it.
  const int linha = table1->currentIndex().row();
  // The grid's row number is used as the position in unidades, which holds only while the grid
  // shows exactly that record set. Without a selected row linha is -1, and the command ends
  // without a message.
  if (!unidades.isOpen() || linha < 0 || linha >= unidades.count()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir?"))) return;
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  try {
    // Column 0 is the one that colunaslista names Cilindro. It has to be read here, while unidades
    // still holds the row, since the list read again further down no longer has it.
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Excluiu Cilindro  = ") + db::toText(unidades.valueAt(linha, 0)), kCaption,
                          QStringLiteral("false"));
    // The column is found by name, as its position among the 83 of the unit list is not fixed
    // here. INDICE picks out one row, whereas an asset number may stand on several rows of an
    // order.
    const qint64 indice = db::toInteger(unidades.valueAt(linha, unidades.fieldIndex(QStringLiteral("INDICE"))));
    const ExclusaoUnidade r =
        excluiunidade(db::connections().get(common::chave::BNC), db::connections().get(common::chave::BNC4),
                      db::connections().get(common::chave::BNC6), indice, security::usuario().usuariologado);
    // Only a part without a stock movement stops here, with nothing removed and the list left as
    // it is. A row that was no longer found goes on like a successful deletion: the unit is gone
    // in both cases, and reading the list again shows that.
    if (r.peca) {
      common::exibemensagem(textosemmovimento(*r.peca));
      return;
    }
    // Done before the list is read again, so that the sheet does not go on working from a unit
    // that was deleted: gravaequipamento reports a save of such a unit as a conflict.
    esqueceunidade(indice);
    // The record set and the grid's source are replaced one after the other, which keeps row n of
    // the grid on record n of unidades for the next deletion.
    unidades = unidadesdaordem(db::connections().get(common::chave::BNC4), t[0]->text());
    table1->setDataSource(unidades);
  } catch (const platform::NumberedError& e) {
    // Covers the audit entry, the deletion and the second reading of the list alike. If the
    // deletion throws, the lines after it are skipped and the grid keeps showing the old list.
    common::exibemensagem(textoerrogravacao(e.number(), e.description()));
  }
}

}  // namespace workshop
