/*
 * Builds the receivables form, ties its events to their handlers and looks after its opening,
 * activation and closing. The constructor creates the history data control, lets monta create the
 * widgets and only then ties the handlers, which need those widgets to exist. Form_Load empties
 * the state the form shares between its methods: the title in hand, the code last taken over and
 * the clicked list row. Form_Activate then picks up a title code left in common::shared() by
 * another form, reads the title within the company filter and shows it.
 */
#include "finance/contasr/contasr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cash_registers_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"

namespace finance {
namespace {

// The group box is registered in fr under index i but not placed; the caller puts it in a layout.
// Titles are decoded as UTF-8 because they come as plain char strings with accents.
QGroupBox* quadro(ui::FormBuilder& b, ui::ControlArray<QGroupBox>& fr, int i, const char* titulo, QWidget* pai) {
  QGroupBox* q = b.add(fr, i, pai);
  q->setTitle(QString::fromUtf8(titulo));
  return q;
}

// For captions no handler needs to find again: they are in neither l nor LA. The label is returned
// for a caller that wants to style it, as "Somar ao" is.
QLabel* legenda(QGridLayout* g, const char* texto, int linha, int coluna, QWidget* pai) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  g->addWidget(l, linha, coluna);
  return l;
}

// The rate of a label as the locale writes a plain number ("2", "0,33").
QString taxa(double valor) { return QString::number(valor, 'g', 15).replace(u'.', u','); }

}  // namespace

contasR::contasR() : ui::FormBase(QStringLiteral("contasR")) {
  setWindowTitle(QStringLiteral("Escolha a Forma"));
  // Created before monta runs, because monta gives it to DataGrid1 as its data source. The form is
  // its parent and deletes it.
  rsgeral = new db::DataControl(this);
  rsgeral->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opc1 = barra->addMenu(QStringLiteral("&Opções"));
  opc1->setObjectName(QStringLiteral("opc1"));
  novo = b.action(opc1, QStringLiteral("novo"), QStringLiteral("&Novo"), Qt::Key_F3, [this] { novo_Click(); });
  salva = b.action(opc1, QStringLiteral("salva"), QStringLiteral("&Salvar"), Qt::Key_F2, [this] { salva_Click(); });
  excl = b.action(opc1, QStringLiteral("excl"), QStringLiteral("&Excluir"), Qt::Key_F5, [this] { excl_Click(); });
  pes = b.action(opc1, QStringLiteral("pes"), QStringLiteral("&Pesquisar"), Qt::Key_F9, [this] { pes_Click(); });
  opc1->addSeparator();
  cnb4 = b.action(opc1, QStringLiteral("cnb4"), QStringLiteral("Criar Arquivos CNAB400"));
  arqb = b.action(opc1, QStringLiteral("arqb"), QStringLiteral("Importar Arquivos Baixas"));
  dese = b.action(opc1, QStringLiteral("dese"), QStringLiteral("&Imprimir"), Qt::CTRL | Qt::Key_P);
  opc1->addSeparator();
  Sai = b.action(opc1, QStringLiteral("Sai"), QStringLiteral("Sair"), Qt::Key_F12, [this] { Sai_Click(); });
  // "Conteúdo" and "Localizar" do nothing on this form.
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("Ajuda"));
  b.action(ajuda, QStringLiteral("conteudo"), QStringLiteral("Conteúdo"), Qt::Key_F1);
  b.action(ajuda, QStringLiteral("loca"), QStringLiteral("&Localizar"), Qt::CTRL | Qt::Key_L);
  b.action(ajuda, QStringLiteral("tarvo"), QStringLiteral("Sobre o Tarvendo 10.0"), Qt::CTRL | Qt::Key_N, [] {
    // Without a registered "Tarvendo" form the menu entry does nothing.
    if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
  });

  // Everything below relies on this call: the handlers are tied to widgets it creates, and
  // layout() returns the QVBoxLayout it sets, without which there is nothing to hold the menu bar.
  monta(b);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(barra);

  b.onKeyPress(t, &contasR::t_KeyPress);
  // The remarks box is a QPlainTextEdit and cannot sit in t, an array of line edits. It takes the
  // place of index 1 there, so its keys are passed on with that index.
  b.onKeyPress(t1, [this](int& KeyAscii) { t_KeyPress(1, KeyAscii); });
  b.onKeyPress(M, &contasR::M_KeyPress);
  // Tied to t and M only; the multi-line remarks box, t1, does not get this handler.
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onClick(CommandXPFree1, &contasR::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &contasR::CommandXPFree2_Click);
  b.onClick(CommandXPFree4, &contasR::CommandXPFree4_Click);
  // A direct Qt connection, because the handler needs the clicked item itself.
  connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
  b.onDblClick(ListView1, &contasR::ListView1_DblClick);
  b.onClick(opt, &contasR::opt_Click);
  // The three report boxes share their focus and key handlers. The lambda captures e by value, so
  // each box keeps its own pointer after the loop variable has moved on; captured by reference it
  // would dangle.
  for (QLineEdit* e : {Text1, Text2, Text3}) {
    b.onGotFocus(e, [this, e] { Text_GotFocus(e); });
    b.onKeyPress(e, [this](int& KeyAscii) { Text_KeyPress(KeyAscii); });
  }
  b.onLostFocus(Text1, &contasR::Text1_LostFocus);
  b.onLostFocus(Text2, &contasR::Text2_LostFocus);
  b.onLostFocus(Text3, &contasR::Text3_LostFocus);
  b.onGotFocus(tnota, &contasR::tnota_GotFocus);
  b.onKeyPress(tnota, &contasR::tnota_KeyPress);
  b.onGotFocus(Combo1, &contasR::Combo1_GotFocus);
  // These two also come after monta, when the widgets they may refer to exist.
  ligacampos(b);
  ligarelatorios(b);
}

// Creates the widgets group by group and stores them in the members and control arrays. The
// indexes are what the handlers go by and do not follow the screen order, so a box may be moved in
// the layout but not renumbered. The order of creation matters where a later widget is measured by
// an earlier one, as Combo1 and DataGrid1 are by t[0].
void contasR::monta(ui::FormBuilder& b) {
  auto* l0 = new QVBoxLayout(this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  l0->addWidget(gr, 0, Qt::AlignCenter);
  auto* g = new QGridLayout(gr);
  // Adds a line edit to t under index i and returns it for the caller to place. limite is the most
  // characters it accepts, largura the characters it is made wide enough for: t[0] accepts 25 but
  // is sized for 12.
  const auto texto = [&](int i, QWidget* pai, int limite, int largura) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, largura));
    return e;
  };
  // The same for an amount box in M: right-aligned and at least 12 characters wide, whatever the
  // index.
  const auto valor = [&](int i, QWidget* pai) {
    ui::MaskedEdit* e = b.add(M, i, pai);
    ui::setNumberBox(*e, ui::NumberBox::Amount);
    e->setPromptChar(u'_');
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 12));
    return e;
  };

  // The title's identity.
  auto* topo = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  auto* gt = new QGridLayout(topo);
  gt->addWidget(b.add(l, 0, topo), 0, 0);
  l[0]->setText(QStringLiteral("Código"));
  gt->addWidget(texto(0, topo, 25, 12), 1, 0);
  gt->addWidget(b.add(Gerar, 0, topo), 1, 1);
  Gerar[0]->setText(QStringLiteral("Gerar"));
  gt->addWidget(b.add(l, 3, topo), 0, 2);
  l[3]->setText(QStringLiteral("Data de Lanç"));
  gt->addWidget(texto(2, topo, 10, 10), 1, 2);
  gt->addWidget(b.add(l, 7, topo), 0, 3);
  l[7]->setText(QStringLiteral("Emissão"));
  gt->addWidget(texto(3, topo, 10, 10), 1, 3);
  gt->addWidget(b.add(l, 6, topo), 0, 4);
  l[6]->setText(QStringLiteral("Vencimento"));
  gt->addWidget(texto(4, topo, 10, 10), 1, 4);
  legenda(gt, "Numero da nota", 0, 5, topo);
  tnota = b.add<QLineEdit>(QStringLiteral("tnota"), topo);
  tnota->setMaxLength(10);
  tnota->setMinimumWidth(ui::boxWidthForChars(*tnota, 10));
  gt->addWidget(tnota, 1, 5);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), topo);
  CommandXPFree2->setText(QStringLiteral("Consultar pelo nº Nota"));
  gt->addWidget(CommandXPFree2, 1, 6, 1, 2);
  auto* pago = quadro(b, fr, 1, "Pago", topo);
  auto* lp = new QHBoxLayout(pago);
  auto* vencido = quadro(b, fr, 5, "Vencido", topo);
  auto* lv = new QHBoxLayout(vencido);
  // One run over four buttons makes two independent pairs: op[0] and op[1] go to "Pago", op[2] and
  // op[3] to "Vencido". The even index is "Sim" and the odd one "Não". The pairs do not disturb
  // each other because their parents differ.
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = b.add(op, i, i < 2 ? pago : vencido);
    r->setText(i % 2 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    (i < 2 ? lp : lv)->addWidget(r);
  }
  gt->addWidget(pago, 0, 8, 2, 1);
  gt->addWidget(vencido, 0, 9, 2, 1);

  gt->addWidget(b.add(l, 1, topo), 2, 0);
  l[1]->setText(QStringLiteral("Código"));
  gt->addWidget(texto(5, topo, 5, 6), 3, 0);
  gt->addWidget(b.add(l, 5, topo), 2, 1);
  l[5]->setText(QStringLiteral("Cliente"));
  // l[4] is a framed label under the caption l[5], so it can show text but not be typed into.
  QLabel* cliente = b.add(l, 4, topo);
  cliente->setFrameShape(QFrame::Box);
  gt->addWidget(cliente, 3, 1, 1, 4);
  legenda(gt, "Banco", 2, 5, topo);
  gt->addWidget(texto(6, topo, 3, 4), 3, 5);
  legenda(gt, "Carteira", 2, 6, topo);
  gt->addWidget(texto(8, topo, 3, 4), 3, 6);
  gt->addWidget(b.add(l, 13, topo), 2, 7);
  l[13]->setText(QStringLiteral("Numero do Boleto"));
  gt->addWidget(texto(15, topo, 15, 15), 3, 7);
  gt->addWidget(b.add(Gerar, 1, topo), 3, 8);
  Gerar[1]->setText(QStringLiteral("Gerar N Nº"));
  auto* baixa = new QHBoxLayout;
  baixa->addWidget(new QLabel(QStringLiteral("Baixado"), topo));
  check3 = b.add<QCheckBox>(QStringLiteral("check3"), topo);
  baixa->addWidget(check3);
  gt->addLayout(baixa, 2, 9);
  gt->addWidget(b.add(l, 11, topo), 2, 10);
  l[11]->setText(QStringLiteral("C. Custo"));
  gt->addWidget(texto(19, topo, 12, 10), 3, 10);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), topo);
  CommandXPFree1->setText(QStringLiteral("Boleto"));
  gt->addWidget(CommandXPFree1, 3, 9);
  g->addWidget(topo, 0, 0, 1, 3);

  // The amounts, top to bottom in the order of the table.
  QGroupBox* valores = quadro(b, fr, 0, "Valores", gr);
  auto* gv = new QGridLayout(valores);
  // A row joins the amount box M[caixa] to a label in l or LA, since the captions are spread over
  // both arrays. The table's order is the screen's: M[6] with LA[5] comes before M[5] with LA[3].
  // The captions of LA[3] and LA[6] last only until Form_Activate writes the configured rates over
  // them.
  const struct {
    int caixa;
    ui::ControlArray<QLabel>* array;
    int rotulo;
    const char* texto;
  } montantes[] = {{0, &l, 8, "Total da Nota"}, {1, &l, 14, "Esta Parcela"}, {3, &LA, 1, "Desconto"},
                   {4, &LA, 6, "Mora"},         {6, &LA, 5, "Total da Mora"}, {5, &LA, 3, "Multa 20%"},
                   {8, &LA, 4, "Total a Pagar"}};
  int linha = 0;
  for (const auto& m : montantes) {
    QLabel* r = b.add(*m.array, m.rotulo, valores);
    r->setText(QString::fromUtf8(m.texto));
    gv->addWidget(r, linha, 0);
    gv->addWidget(valor(m.caixa, valores), linha++, 1);
  }
  g->addWidget(valores, 1, 0);

  // The settlement: payment, register and the balance it adds to.
  QGroupBox* parabaixa = quadro(b, fr, 2, "Dados Para Baixa", gr);
  auto* gb = new QGridLayout(parabaixa);
  legenda(gb, "Data do Pagamento", 0, 0, parabaixa);
  gb->addWidget(texto(9, parabaixa, 10, 10), 0, 1);
  gb->addWidget(b.add(LA, 2, parabaixa), 0, 2);
  LA[2]->setText(QStringLiteral("Dias de Atraso"));
  // This box is set up from a table column rather than as an amount. texto has already stored it
  // in t, so the next statement can place it as t[10].
  ui::setNumberBox(*texto(10, parabaixa, 10, 5), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"),
                   QStringLiteral("ATRASOS EM DIAS"));
  gb->addWidget(t[10], 0, 3);
  legenda(gb, "Caixa:", 1, 0, parabaixa);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), parabaixa);
  // Measured with t[0], which the identity group above has already created; a combo box is not a
  // line edit to measure by.
  Combo1->setMinimumWidth(ui::boxWidthForChars(*t[0], 20));
  gb->addWidget(Combo1, 1, 1, 1, 3);
  gb->addWidget(b.add(l, 9, parabaixa), 2, 0);
  l[9]->setText(QStringLiteral("Numero do Banco"));
  gb->addWidget(texto(7, parabaixa, 3, 4), 2, 1);
  legenda(gb, "Conta", 2, 2, parabaixa);
  gb->addWidget(texto(17, parabaixa, 15, 15), 2, 3);
  auto* somar = legenda(gb, "Somar ao", 3, 0, parabaixa);
  somar->setStyleSheet(QStringLiteral("color: blue"));
  // Radio buttons in spite of their names. With parabaixa as their common parent they exclude each
  // other, so the balance is either the company's or the bank's.
  Check1 = b.add<QRadioButton>(QStringLiteral("Check1"), parabaixa);
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QRadioButton>(QStringLiteral("Check2"), parabaixa);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  gb->addWidget(Check1, 3, 1, 1, 2);
  gb->addWidget(Check2, 3, 3);
  g->addWidget(parabaixa, 1, 1);

  // What was paid, the commission and the cheque.
  QGroupBox* finais = quadro(b, fr, 3, "Dados Finais", gr);
  auto* gf = new QGridLayout(finais);
  gf->addWidget(b.add(LA, 7, finais), 0, 0);
  LA[7]->setText(QStringLiteral("Em Dinheiro"));
  gf->addWidget(valor(7, finais), 0, 1);
  gf->addWidget(b.add(l, 10, finais), 0, 2);
  l[10]->setText(QStringLiteral("Comissão"));
  gf->addWidget(valor(10, finais), 0, 3);
  gf->addWidget(b.add(l, 12, finais), 1, 0);
  l[12]->setText(QStringLiteral("Vendedor"));
  gf->addWidget(texto(16, finais, 5, 6), 1, 1);
  Label5 = b.add<QLabel>(QStringLiteral("Label5"), finais);
  gf->addWidget(Label5, 1, 2, 1, 2);
  Label6 = b.add<QLabel>(QStringLiteral("Label6"), finais);
  // Starts hidden, though it has its place in the grid below Label5.
  Label6->hide();
  gf->addWidget(Label6, 2, 2, 1, 2);
  QGroupBox* cheque = quadro(b, fr, 4, "Cheque", finais);
  auto* gc = new QGridLayout(cheque);
  gc->addWidget(b.add(LA, 8, cheque), 0, 0);
  LA[8]->setText(QStringLiteral("Em Cheque"));
  gc->addWidget(valor(9, cheque), 0, 1);
  legenda(gc, "Numero CHK", 0, 2, cheque);
  gc->addWidget(texto(11, cheque, 10, 10), 0, 3);
  gc->addWidget(b.add(LA, 9, cheque), 1, 0);
  LA[9]->setText(QStringLiteral("Bom Para"));
  gc->addWidget(texto(13, cheque, 10, 10), 1, 1);
  gc->addWidget(b.add(LA, 10, cheque), 1, 2);
  LA[10]->setText(QStringLiteral("Banco"));
  gc->addWidget(texto(14, cheque, 3, 4), 1, 3);
  legenda(gc, "Conta Corrente", 2, 0, cheque);
  gc->addWidget(texto(12, cheque, 18, 18), 2, 1);
  legenda(gc, "Finalidade:", 2, 2, cheque);
  finalidade = b.add<QComboBox>(QStringLiteral("finalidade"), cheque);
  finalidade->addItems(finalidades());
  gc->addWidget(finalidade, 2, 3);
  gf->addWidget(cheque, 3, 0, 1, 4);
  g->addWidget(finais, 1, 2);
  Label14 = b.add<QLabel>(QStringLiteral("Label14"), gr);
  Label14->setStyleSheet(QStringLiteral("color: red"));
  g->addWidget(Label14, 2, 2);

  // The title's history.
  auto* historico = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  historico->setTitle(QStringLiteral("Historico"));
  auto* lh = new QVBoxLayout(historico);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), historico);
  // The grid shows whatever rsgeral holds; Form_Load gives it its first content through
  // mostrahistorico.
  DataGrid1->setDataSource(rsgeral);
  DataGrid1->setMinimumWidth(ui::boxWidthForChars(*t[0], 30));
  DataGrid1->setMinimumHeight(90);
  lh->addWidget(DataGrid1);
  g->addWidget(historico, 3, 2);

  // The client's other titles and the remarks.
  auto* outros = b.add<QGroupBox>(QStringLiteral("Panel3d6"), gr);
  outros->setTitle(QStringLiteral("Outros Lançamentos"));
  auto* go = new QGridLayout(outros);
  legenda(go, "Observações:", 0, 0, outros);
  // Carries the object name "t(1)", the index left free in t, to match the index its key handler
  // passes.
  t1 = b.add<QPlainTextEdit>(QStringLiteral("t(1)"), outros);
  t1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab leaves the box instead of being typed into the remarks.
  t1->setTabChangesFocus(true);
  t1->setFixedHeight(60);
  // QPlainTextEdit has no maximum length of its own, so the text is cut after the change. Setting
  // the text fires textChanged again, but the second pass finds 250 characters and stops: 253
  // pasted characters are cut to 250 and then left alone. With a test of 250 or more it would call
  // itself without end.
  connect(t1, &QPlainTextEdit::textChanged, this, [this] {
    if (t1->toPlainText().size() > 250) t1->setPlainText(t1->toPlainText().left(250));
  });
  go->addWidget(t1, 1, 0, 1, 2);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), outros);
  ListView1->setView(ui::ListView::View::Report);
  ListView1->setCheckboxes(true);
  ListView1->setColumns({{QStringLiteral("Codigo"), 90},
                         {QStringLiteral("Emissao"), 90},
                         {QStringLiteral("Vencimento"), 90},
                         {QStringLiteral("Valor"), 90},
                         {QStringLiteral("Vendedor"), 140}});
  ListView1->setMinimumHeight(90);
  go->addWidget(ListView1, 0, 2, 3, 1);
  Recibo = b.add<QPushButton>(QStringLiteral("Recibo"), outros);
  Recibo->setText(QStringLiteral("Recibo"));
  go->addWidget(Recibo, 2, 0);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), outros);
  CommandXPFree4->setText(QStringLiteral("Juntar Estas em  um único boleto"));
  go->addWidget(CommandXPFree4, 2, 1);
  go->setColumnStretch(2, 1);
  g->addWidget(outros, 3, 0, 1, 2);

  // The report criteria, shown by "&Imprimir".
  pn = b.add<ui::FloatingPanel>(QStringLiteral("pn"), gr);
  auto* gp = new QGridLayout(pn);
  const char* opcoes[] = {"Todas as Contas", "Contas Ñ Pagas", "Contas Pagas", "Fluxo de Caixa"};
  // "Fluxo de Caixa", index 3, is put on row 0 and the others on row i + 1, so "Todas as Contas",
  // index 0, stands on row 1. The captions are still taken by index.
  for (int i : {3, 0, 1, 2}) {
    QRadioButton* r = b.add(opt, i, pn);
    r->setText(QString::fromUtf8(opcoes[i]));
    gp->addWidget(r, i == 3 ? 0 : i + 1, 0);
  }
  for (int i = 0; i < 2; ++i) {
    QCheckBox* c = b.add(ch, i, pn);
    c->setText(i == 0 ? QStringLiteral("Vencimento") : QStringLiteral("Pagamento"));
    gp->addWidget(c, i, 1);
  }
  // "Pagamento" starts hidden, while "Vencimento" stays visible on the panel.
  ch[1]->hide();
  legenda(gp, "Data Inicial", 2, 1, pn);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), pn);
  gp->addWidget(Text1, 2, 2);
  legenda(gp, "Data Final", 3, 1, pn);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), pn);
  gp->addWidget(Text2, 3, 2);
  legenda(gp, "Cliente:", 4, 1, pn);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), pn);
  gp->addWidget(Text3, 4, 2);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), pn);
  gp->addWidget(Combo2, 5, 1, 1, 2);
  Command3D1 = b.add<QPushButton>(QStringLiteral("Command3D1"), pn);
  Command3D1->setText(QStringLiteral("ok"));
  Command3D2 = b.add<QPushButton>(QStringLiteral("Command3D2"), pn);
  Command3D2->setText(QStringLiteral("Cancelar"));
  gp->addWidget(Command3D1, 6, 1);
  gp->addWidget(Command3D2, 6, 2);
  pn->hide();

  // Disabled until a handler of the form enables them.
  for (QWidget* w : {static_cast<QWidget*>(t[19]), static_cast<QWidget*>(tnota), static_cast<QWidget*>(t[7]),
                     static_cast<QWidget*>(t[17]), static_cast<QWidget*>(t[16])})
    w->setEnabled(false);
  // The starting answers are "Não" for both paid and overdue, and the company's balance for the
  // settlement.
  op[1]->setChecked(true);
  op[3]->setChecked(true);
  Check1->setChecked(true);
}

// With more than one company, titles are restricted to the current one by its CNPJ; with a single
// company the condition is empty and restricts nothing. Form_Activate passes it to letitulo, so a
// code handed over from another company's title is not shown.
db::SqlCondition contasR::filtro() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// The registers the user may use, the history grid on its empty set, the
// hand-over cleared and the screen clean.
void contasR::Form_Load() {
  // The central slip service is reached when a title is saved or sent,
  // through the installation's central server settings; nothing of it is
  // built here.
  security::frameLoad(*this);
  // Both codes are emptied together. A code put in common::shared() before this point is lost, so
  // a form that hands one over must set it after the load and before the activation. Emptying
  // codigoemmaos_ lets a code shown in an earlier session be taken over again.
  common::shared().codigoselecionado.clear();
  codigoemmaos_.clear();
  // No title is in hand until one is read.
  rsreceber.reset();
  pagamentoparcial = false;
  Combo1->clear();
  try {
    // Both reads share one try: if the list of registers fails, the history is not set up either.
    // The rest of the load still runs, so the form opens with an empty register box and a clean
    // screen.
    Combo1->addItems(listacaixas(common::bnc()));
    finance::mostrahistorico(*rsgeral, QString(), {});
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
  // Guarded because the box is empty when the read failed or returned no registers.
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  common::limpatela(*this);
  ListView1->clear();
  // Clearing the list destroys its rows, so a pointer to the row last clicked must not outlive
  // them.
  itemclicado_ = nullptr;
}

// Runs on each activation and not just on opening, so changed rates show up when the user comes
// back to the form. The window title set in the constructor is replaced here.
void contasR::Form_Activate() {
  setWindowTitle(QStringLiteral("Contas a Receber"));
  const common::SystemSettings& c = common::configuracoes();
  // A rate of 2 reads "multa: 2%" and one of 0.33 reads "multa: 0,33%".
  LA[3]->setText(QStringLiteral("multa: ") + taxa(c.percentualmulta) + QStringLiteral("%"));
  LA[6]->setText(QStringLiteral("Mora: ") + taxa(c.percentualmora) + QStringLiteral("%"));
  security::frameActivate(*this, gr);
  // A code another form handed over since this form last held one.
  const QString codigo = common::shared().codigoselecionado;
  // Coming back from a message or another window activates the form again with the same code.
  // Stopping here keeps the title from being read again over values the user has typed meanwhile.
  if (codigo.isEmpty() || codigo == codigoemmaos_) return;
  // Noted before the read, so a code whose read fails, or that finds no title, is not tried again
  // at the next activation.
  codigoemmaos_ = codigo;
  t[0]->setText(codigo);
  try {
    // rsreceber is empty when no title has the code within the filter. The code then stays in t[0]
    // and the other boxes are left as they were.
    rsreceber = letitulo(common::bnc(), codigo, filtro());
    if (rsreceber) carregatitulo(*rsreceber);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description());
  }
  // Reached after a failed read too, so the focus ends on the code whatever came of it.
  t[0]->setFocus();
}

void contasR::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// The shared code is emptied on the way out, so the code of a title shown here does not stay
// behind for the next form that looks at it.
void contasR::Form_Unload(int&) {
  common::barraprincipal(true);
  common::shared().codigoselecionado.clear();
  security::frameUnload(*this);
}

void contasR::Sai_Click() { closeForm(); }

}  // namespace finance
