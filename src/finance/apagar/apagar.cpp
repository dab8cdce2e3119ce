/*
 * Builds the payables form and brings one stored payable at a time onto it. The constructor makes
 * the menu and the controls, and wires the events last because the wiring needs the finished
 * controls. A code arrives from the code box, from the shared selected code on activation, or from
 * a double click in the supplier's list, and each way ends in carregacodigo. That method reads the
 * row, notes in tela what was read, has preenconta fill the boxes and then lists the supplier's
 * unpaid payables. rscontaspagar holds the row and tela the state a later save is measured
 * against, so the two are set together.
 */
#include "finance/apagar/apagar.h"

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
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/cash_registers_record.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/supplier_record.h"
#include "security/form_frame.h"

namespace finance {
namespace {

// The label belongs to pai, not to the grid, so pai must be the widget that g lays out. It is
// returned so that a caller can add to it, as the code caption does with its tooltip. The text
// goes through fromUtf8 because the captions carry accents.
QLabel* legenda(QGridLayout* g, const char* texto, int linha, int coluna, QWidget* pai) {
  auto* l = new QLabel(QString::fromUtf8(texto), pai);
  g->addWidget(l, linha, coluna);
  return l;
}

void falhou(const db::DbError& e) { common::exibemensagem(e.description(), 48, common::shared().titulomsg); }

}  // namespace

apagar::apagar() : ui::FormBase(QStringLiteral("apagar")) {
  setWindowTitle(QStringLiteral("Cadastro de Fornecedores"));
  data7 = new db::DataControl(this);
  data1 = new db::DataControl(this);
  // Both data controls get their connection here, before Form_Load gives them a record source and
  // refreshes them.
  for (db::DataControl* d : {data7, data1}) d->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* op1 = barra->addMenu(QStringLiteral("&Opções"));
  op1->setObjectName(QStringLiteral("op1"));
  salva = b.action(op1, QStringLiteral("salva"), QStringLiteral("&Salvar"), Qt::Key_F2, [this] { salva_Click(); });
  exclui = b.action(op1, QStringLiteral("exclui"), QStringLiteral("&Excluir"), Qt::Key_F5, [this] { exclui_Click(); });
  novo = b.action(op1, QStringLiteral("novo"), QStringLiteral("&Novo"), Qt::Key_F3, [this] { novo_Click(); });
  consult = b.action(op1, QStringLiteral("consult"), QStringLiteral("&Consultar"), Qt::Key_F9, [this] { consult_Click(); });
  montaimpressao(b, op1);
  op1->addSeparator();
  sai = b.action(op1, QStringLiteral("sai"), QStringLiteral("Fechar"), Qt::Key_F12, [this] { sai_Click(); });
  security::frameHelpMenu(*this, barra);

  // The order of these three calls matters. monta installs the form's QVBoxLayout, which the next
  // line casts and hangs the menu bar on; before monta, layout() would be null. ligacampos comes
  // last because it connects the controls monta creates, and so the default options monta checks
  // do not run the click handlers.
  monta(b);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(barra);
  ligacampos(b);
}

// Creates the controls group by group. The indexes given to t, m and op are the contract with the
// rest of the form: preenconta, ficha and the field handlers address the boxes by these numbers,
// so a box may move on screen but must keep its index. There is no t[8] and no m[6].
void apagar::monta(ui::FormBuilder& b) {
  auto* l0 = new QVBoxLayout(this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  l0->addWidget(gr, 0, Qt::AlignCenter);
  auto* g = new QGridLayout(gr);
  // limite is the number of characters the box accepts, largura the number its minimum width is
  // measured for. The digit line, texto(1, topo, 150, 40), takes 150 characters but asks for the
  // width of 40.
  const auto texto = [&](int i, QWidget* pai, int limite, int largura) {
    QLineEdit* e = b.add(t, i, pai);
    e->setMaxLength(limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, largura));
    return e;
  };
  // Boxes 0 and 2 are set up from a named column of the payables table, the others as plain
  // amounts; all are right-aligned and at least 12 characters wide.
  const auto valor = [&](int i, QWidget* pai) {
    ui::MaskedEdit* e = b.add(m, i, pai);
    // The rates of the arrears and of the fine are numbers their columns
    // hold, the rest amounts.
    if (i == 0 || i == 2)
      ui::setNumberBox(*e, QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"),
                       i == 0 ? QStringLiteral("MORA") : QStringLiteral("MULTA"));
    else
      ui::setNumberBox(*e, ui::NumberBox::Amount);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 12));
    return e;
  };

  // The payable, its creditor and its cost centre.
  auto* topo = new QGroupBox(gr);
  auto* gt = new QGridLayout(topo);
  legenda(gt, "Código", 0, 0, topo)->setToolTip(QStringLiteral("Este Campo não é calculado Digite o numero da nota do fornecedor"));
  gt->addWidget(texto(0, topo, 25, 12), 1, 0);
  legenda(gt, "Data de Lançamento", 0, 1, topo);
  gt->addWidget(texto(2, topo, 10, 10), 1, 1);
  legenda(gt, "Emissão", 0, 2, topo);
  gt->addWidget(texto(3, topo, 10, 10), 1, 2);
  legenda(gt, "Vencimento", 0, 3, topo);
  gt->addWidget(texto(4, topo, 10, 10), 1, 3);
  legenda(gt, "Ipte (com pontos e traços se houver)", 2, 0, topo);
  gt->addWidget(texto(1, topo, 150, 40), 3, 0, 1, 3);
  Testar = b.add<QPushButton>(QStringLiteral("Testar"), topo);
  Testar->setText(QStringLiteral("Copiar"));
  gt->addWidget(Testar, 3, 3);
  auto* cedente = new QGroupBox(QStringLiteral("Cedente"), topo);
  auto* gc = new QGridLayout(cedente);
  legenda(gc, "Código", 0, 0, cedente);
  gc->addWidget(texto(5, cedente, 5, 6), 1, 0);
  legenda(gc, "Cedente", 0, 1, cedente);
  gc->addWidget(texto(6, cedente, 30, 30), 1, 1);
  gt->addWidget(cedente, 4, 0, 1, 3);
  legenda(gt, "Titulo", 5, 0, topo);
  gt->addWidget(texto(7, topo, 60, 30), 6, 0, 1, 2);
  legenda(gt, "Centro de Custo", 5, 2, topo);
  gt->addWidget(texto(14, topo, 12, 10), 6, 2);
  lab = b.add<QLabel>(QStringLiteral("lab"), topo);
  gt->addWidget(lab, 6, 3);
  g->addWidget(topo, 0, 0, 1, 2);

  // The amounts and the rates.
  auto* valores = new QGroupBox(gr);
  auto* gv = new QGridLayout(valores);
  // Each entry places a caption at its row and column and the box one column to the right. {4,
  // "Mora", 2, 0} puts m[4] at row 2, column 1, and {0, "%", 2, 2} puts its rate m[0] at row 2,
  // column 3, so an amount and its rate share a row.
  const struct {
    int caixa;
    const char* texto;
    int linha, coluna;
  } montantes[] = {{1, "Esta Parcela", 0, 0}, {3, "Desconto", 1, 0}, {4, "Mora", 2, 0}, {0, "%", 2, 2},
                   {5, "Multa", 3, 0},        {2, "%", 3, 2},       {8, "Total a Pagar", 4, 0}};
  for (const auto& x : montantes) {
    legenda(gv, x.texto, x.linha, x.coluna, valores);
    gv->addWidget(valor(x.caixa, valores), x.linha, x.coluna + 1);
  }
  auto* pago = new QGroupBox(QStringLiteral("Pago?"), valores);
  auto* lp = new QHBoxLayout(pago);
  auto* vencido = new QGroupBox(QStringLiteral("Vencido?"), valores);
  auto* lv = new QHBoxLayout(vencido);
  // Buttons 0 and 1 go to "Pago?", 2 and 3 to "Vencido?", the even one of each pair being "Sim": i
  // = 3 gives the "Não" of "Vencido?". Qt makes radio buttons exclusive among those with the same
  // parent, so the separate group boxes are what keep the two questions independent.
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = b.add(op, i, i < 2 ? pago : vencido);
    r->setText(i % 2 == 0 ? QStringLiteral("Sim") : QStringLiteral("Não"));
    (i < 2 ? lp : lv)->addWidget(r);
  }
  gv->addWidget(pago, 5, 0, 1, 2);
  gv->addWidget(vencido, 5, 2, 1, 2);
  g->addWidget(valores, 1, 0);

  // The payment.
  auto* baixa = new QGroupBox(QStringLiteral("Dados da Baixa"), gr);
  auto* gb = new QGridLayout(baixa);
  legenda(gb, "Data do Pagamento", 0, 0, baixa);
  gb->addWidget(texto(9, baixa, 10, 10), 0, 1);
  legenda(gb, "Dias de Atraso", 0, 2, baixa);
  // The call to texto creates t[10] and hands it straight to setNumberBox, so it must stay ahead
  // of the line that adds t[10] to the grid.
  ui::setNumberBox(*texto(10, baixa, 15, 5), QStringLiteral("mestre1"), QStringLiteral("CONTAS PAGAR"),
                   QStringLiteral("ATRASOS EM DIAS"));
  gb->addWidget(t[10], 0, 3);
  legenda(gb, "Valor Em Dinheiro", 1, 0, baixa);
  gb->addWidget(valor(7, baixa), 1, 1);
  legenda(gb, "Valor Em Cheque", 1, 2, baixa);
  gb->addWidget(valor(9, baixa), 1, 3);
  legenda(gb, "Numero CHK", 2, 0, baixa);
  gb->addWidget(texto(11, baixa, 10, 10), 2, 1);
  legenda(gb, "Conta Corrente", 2, 2, baixa);
  gb->addWidget(texto(12, baixa, 18, 18), 2, 3);
  legenda(gb, "Selecione o Caixa", 3, 0, baixa);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), baixa);
  // The width is measured on t[0], a text box built earlier with the top group, so this line
  // depends on that group coming first.
  Combo1->setMinimumWidth(ui::boxWidthForChars(*t[0], 20));
  gb->addWidget(Combo1, 3, 1, 1, 3);
  legenda(gb, "Baixar do", 4, 0, baixa);
  // Check1 and Check2 share the parent baixa, which makes them one exclusive pair: checking either
  // balance unchecks the other.
  Check1 = b.add<QRadioButton>(QStringLiteral("Check1"), baixa);
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QRadioButton>(QStringLiteral("Check2"), baixa);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  gb->addWidget(Check1, 4, 1);
  gb->addWidget(Check2, 4, 2);
  Label5 = b.add<QLabel>(QStringLiteral("Label5"), baixa);
  gb->addWidget(Label5, 5, 0, 1, 2);
  Label6 = b.add<QLabel>(QStringLiteral("Label6"), baixa);
  gb->addWidget(Label6, 5, 2, 1, 2);
  g->addWidget(baixa, 1, 1);

  // The remarks and the supplier's other payables.
  auto* obs = new QGroupBox(QStringLiteral("Observações"), gr);
  auto* lo = new QVBoxLayout(obs);
  lo->addWidget(texto(13, obs, 250, 20));
  g->addWidget(obs, 0, 2);
  auto* outras = new QGroupBox(QStringLiteral("Outras Contas deste Cedente"), gr);
  auto* lu = new QVBoxLayout(outras);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), outras);
  DBGrid1->setDataSource(data7);
  DBGrid1->setMinimumHeight(90);
  lu->addWidget(DBGrid1);
  g->addWidget(outras, 1, 2);

  // The supplier list.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), gr);
  pan->setCaption(QStringLiteral("Cadastro de Fornecedores"));
  auto* gp = new QGridLayout(pan);
  legenda(gp, "Digite:", 0, 0, pan);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), pan);
  gp->addWidget(Text2, 0, 1);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* r = b.add(Option1, i, pan);
    r->setText(i == 0 ? QStringLiteral("Ordem Numerica") : QStringLiteral("Ordem Alfabética"));
    gp->addWidget(r, 1, i);
  }
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), pan);
  DBGrid2->setDataSource(data1);
  DBGrid2->setMinimumHeight(150);
  gp->addWidget(DBGrid2, 2, 0, 1, 2);
  // An empty register says what to do in the list's place.
  semfornecedores = b.add<QLabel>(QStringLiteral("semfornecedores"), pan);
  // The notice takes the same grid cell and the same minimum height as DBGrid2. listafornecedores
  // shows one and hides the other, so the panel keeps its shape.
  semfornecedores->setWordWrap(true);
  semfornecedores->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  semfornecedores->setMinimumHeight(DBGrid2->minimumHeight());
  semfornecedores->setText(QStringLiteral("Nenhum fornecedor cadastrado: cadastre-o em Cadastro de Fornecedores e volte aqui, "
                                          "ou digite o código no campo Cedente."));
  semfornecedores->hide();
  gp->addWidget(semfornecedores, 2, 0, 1, 2);
  pan->hide();

  // The release password.
  panx = b.add<ui::FloatingPanel>(QStringLiteral("panx"), gr);
  panx->setCaption(QStringLiteral("Entre a Senha!!"));
  auto* gx = new QVBoxLayout(panx);
  Label10 = b.add<QLabel>(QStringLiteral("Label10"), panx);
  Label10->setWordWrap(true);
  gx->addWidget(Label10);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), panx);
  Text1->setEchoMode(QLineEdit::Password);
  gx->addWidget(Text1);
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), panx);
  CommandXPFree6->setText(QStringLiteral("Ok"));
  gx->addWidget(CommandXPFree6);
  panx->hide();

  // The user does not type in these two: the days late come from datadopagamento, the account from
  // the register chosen in Combo1_LostFocus.
  t[10]->setEnabled(false);
  t[12]->setEnabled(false);
  // A new screen starts as not paid, not overdue, taken from the company's balance, with the
  // suppliers in code order.
  op[1]->setChecked(true);
  op[3]->setChecked(true);
  Check1->setChecked(true);
  Option1[0]->setChecked(true);
}

// Returns an empty condition when there is one company, so callers can append sql and params
// without asking. The text is joined directly after an existing WHERE condition, and its
// parameters must follow that query's own.
db::SqlCondition apagar::filtro() {
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// The registers the user may use, the lists on their first sets and a
// clean screen.
void apagar::Form_Load() {
  panx->hide();
  security::frameLoad(*this);
  t[12]->setEnabled(false);
  // A code left over from another screen must not be loaded by the first Form_Activate, so the
  // shared selection is emptied here.
  common::shared().codigoselecionado.clear();
  // The row, its screen state and the password release are dropped together, so nothing of an
  // earlier payable carries over to the first one loaded.
  rscontaspagar.reset();
  tela = {};
  liberada.reset();
  common::limpatela(*this);
  // Set again after limpatela, so that one of the two balances is chosen on the cleared screen.
  Check1->setChecked(true);
  // Cleared before the try block: if a read fails, the list stays empty and the lines after the
  // block disable it.
  Combo1->clear();
  try {
    data7->setRecordSource(QStringLiteral("SELECT * FROM [CONTAS PAGAR] WHERE [CODIGO DO CEDENTE] = ''"));
    data7->refresh();
    listafornecedores(QStringLiteral("CODIGO"));
    Combo1->addItems(listacaixas(common::bnc()));
  } catch (const db::DbError& e) {
    falhou(e);
  }
  // With no register to choose, the box is disabled. t_LostFocus and preenconta test both the
  // count and the enabled state before they move its index.
  Combo1->setEnabled(Combo1->count() > 0);
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void apagar::Form_Activate() {
  setWindowTitle(QStringLiteral("Contas a Pagar"));
  security::frameActivate(*this, gr);
  // An empty code leaves the screen as it stands, which is the case straight after Form_Load. A
  // code set meanwhile goes through the code box, because carregacodigo takes its key from there.
  const QString codigo = common::shared().codigoselecionado;
  if (codigo.isEmpty()) return;
  t[0]->setText(codigo);
  carregacodigo();
}

// The form writes no "Saiu " row.
void apagar::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void apagar::sai_Click() { closeForm(); }

void apagar::novo_Click() {
  common::limpatela(*this);
  // With a fresh tela the next save is no longer measured against the payable shown before, and a
  // release given for that payable's code lapses.
  tela = {};
  liberada.reset();
  t[0]->setFocus();
}

void apagar::carregacodigo() {
  const QString codigo = t[0]->text().trimmed();
  if (codigo.isEmpty()) return;
  try {
    // If the read throws, neither rscontaspagar nor tela has been changed yet, and both still
    // describe the payable loaded before.
    rscontaspagar = lecontapagar(common::bnc(), codigo, filtro());
    if (rscontaspagar)
      tela.loaded(codigo, rscontaspagar->lido);
    else
      tela.opened(codigo);
    // The boxes are filled before the list is read, since listaoutras takes the supplier from
    // t[5].
    preenconta();
    listaoutras();
  } catch (const db::DbError& e) {
    falhou(e);
  }
}

// Works from rscontaspagar, so carregacodigo must have set it first. With no row the typed texts
// stay, ready for a new payable, and just the register goes back to its first entry unless it is
// locked.
void apagar::preenconta() {
  Label6->hide();
  if (!rscontaspagar) {
    if (Combo1->isEnabled() && Combo1->count() > 0) Combo1->setCurrentIndex(0);
    return;
  }
  const ContaPagar& c = *rscontaspagar;
  const FichaConta f = fichadaconta(c);
  // Pairs each box index with its formatted text. Boxes 0 and 6 are left out on purpose: the code
  // is already in its box, and the name is looked up from the supplier register below.
  const struct {
    int i;
    const QString* texto;
  } textos[] = {{2, &f.datalancamento}, {1, &f.ipte},       {3, &f.dataemissao},   {4, &f.datavencimento},
                {5, &f.codigocedente},  {7, &f.titulo},     {14, &f.centrocusto},  {9, &f.datapagamento},
                {10, &f.atrasos},       {11, &f.numerocheque}, {12, &f.contacorrente}, {13, &f.obs}};
  for (const auto& x : textos) t[x.i]->setText(*x.texto);
  // An unknown supplier leaves no name.
  const std::optional<registers::Fornecedor> fornecedor = registers::lefornecedor(common::bnc(), c.codigocedente);
  t[6]->setText(fornecedor ? (*fornecedor)[registers::Fornecedor::Nome] : QString());
  const struct {
    int i;
    const QString* texto;
  } valores[] = {{1, &f.parcela}, {3, &f.desconto},  {4, &f.mora},   {5, &f.multa},    {8, &f.totalapagar},
                 {7, &f.dinheiro}, {9, &f.cheque},   {0, &f.taxamora}, {2, &f.taxamulta}};
  for (const auto& x : valores) m[x.i]->setText(*x.texto);
  // Set before the options are touched, because op_Click reads it: a flag still true from the
  // payable before would push "Pago?" back to "Sim".
  contapaga = c.pago;
  op[c.pago ? 0 : 1]->setChecked(true);
  // Comes after the texts, so the stored flag has the last word even where filling the due date
  // has made t_Change choose an option from today's date.
  op[c.vencido ? 2 : 3]->setChecked(true);

  Combo1->setEnabled(true);
  // The search moves the selection itself, entry by entry, so stopping at the match leaves the
  // right register selected. For a paid payable the box is then disabled, which fixes the register
  // of the payment; the line before the search enables it again for the next payable.
  if (c.caixa) {
    for (int i = 0; i < Combo1->count(); ++i) {
      Combo1->setCurrentIndex(i);
      if (codigocaixa(Combo1->itemText(i)) == c.caixa) {
        if (c.pago) Combo1->setEnabled(false);
        break;
      }
    }
  } else if (Combo1->count() > 0) {
    Combo1->setCurrentIndex(0);
  }
  Label5->clear();
  Label6->clear();
  // The payment notes apply to paid payables alone. If the payment created a further payable
  // numbered 123, Label6 reads "Diferença: 123"; otherwise it stays hidden from the start of the
  // method. The balance is the company's for a stored 1 and the bank's for other values.
  if (c.pago) {
    if (c.parcial) {
      Label5->setText(QStringLiteral("Conta Paga Parcialmente"));
      contaparcial = true;
    }
    if (c.gerounova && !c.numeronova.isEmpty()) {
      Label6->setText(QStringLiteral("Diferença: ") + c.numeronova);
      Label6->show();
    }
    (c.saldoempresa == 1 ? Check1 : Check2)->setChecked(true);
  } else {
    Check1->setChecked(true);
  }
  if (const std::optional<CentroDeCusto> s = lecentrodecusto(common::bnc(), t[14]->text()))
    lab->setText(s->historico);
  else
    lab->clear();
}

// The supplier's unpaid payables, by due date.
void apagar::listaoutras() {
  const db::SqlCondition f = filtro();
  // The parameters are positional: the supplier code fills the first mark, then the company
  // filter's values fill the marks in f.sql. The sort has to come after the filter, which still
  // belongs to the WHERE part.
  data7->setRecordSource(QStringLiteral("SELECT * FROM [CONTAS PAGAR] WHERE [CODIGO DO CEDENTE] = ? AND PAGO = FALSE") + f.sql +
                             QStringLiteral(" ORDER BY [DATA VENCIMENTO]"),
                         db::Params{t[5]->text()} + f.params);
  data7->refresh();
}

void apagar::DBGrid1_DblClick() {
  db::RecordSet& rs = data7->recordset();
  const int linha = DBGrid1->row();
  // No selected row gives an index below zero, and the list may hold fewer rows than the grid
  // index suggests, so both ends are checked before reading.
  if (linha < 0 || linha >= rs.count()) return;
  // The code is copied into the box before the load, because carregacodigo refreshes data7, the
  // very list rs refers to.
  t[0]->setText(db::toText(rs.valueAt(linha, rs.fieldIndex(QStringLiteral("CODIGO")))));
  carregacodigo();
  t[0]->setFocus();
}

}  // namespace finance
