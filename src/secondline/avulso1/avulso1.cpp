/*
 * Builds and drives the screen on which a post's orders are entered and reopened. The work
 * converges on procli: it reads the post, has CARREGARCLIENTEAVULSO settle the order's mode and
 * number, then loads the header, lines and stock. Mode, year and proposed number live in
 * common::shared() and core::startup(), so handlers set them before calling procli. The order code
 * is recomputed from the post box, the shared year and the number list, so those must be right
 * before any header or line is read. Lines of a new order and of a saved one come from different
 * tables.
 */
#include "secondline/avulso1/avulso1.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "finance/cash_book_notice.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "security/form_frame.h"

namespace secondline {

namespace {

QLabel* rotulo(const QString& texto, QWidget* pai) { return new QLabel(texto, pai); }

}  // namespace

avulso1::avulso1() : ui::FormBase(QStringLiteral("avulso1")) {
  setWindowTitle(QStringLiteral("Pedidos"));
  ui::FormBuilder b(*this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setSpacing(4);

  // Top strip: post, name, salesman.
  auto* topo = new QGridLayout;
  // The boxes are addressed by their control number, so only these slots of t exist so far; t[11]
  // is added with the payment row. A box has to be added before a layout or handler uses it.
  for (int i : {0, 5, 18, 6}) b.add(t, i);
  t[0]->setMaxLength(12);
  t[5]->setMaxLength(60);
  t[18]->setMaxLength(5);
  t[5]->setReadOnly(true);
  t[6]->setReadOnly(true);
  lb = b.add<QLabel>(QStringLiteral("lb"));
  topo->addWidget(rotulo(QStringLiteral("Cliente"), this), 0, 0);
  topo->addWidget(t[0], 0, 1);
  topo->addWidget(rotulo(QStringLiteral("Nome"), this), 0, 2);
  topo->addWidget(t[5], 0, 3);
  topo->addWidget(rotulo(QStringLiteral("Vendedor"), this), 0, 4);
  topo->addWidget(t[18], 0, 5);
  topo->addWidget(rotulo(QStringLiteral("Nome:"), this), 0, 6);
  topo->addWidget(lb, 0, 7);
  topo->addWidget(t[6], 1, 3, 1, 5);
  topo->setColumnStretch(3, 3);
  topo->setColumnStretch(7, 2);
  raiz->addLayout(topo);

  // Order bar: launch date, number list, new order and the browse buttons.
  auto* barra = new QHBoxLayout;
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  Text1->setMaxLength(10);
  lis = b.add<QListWidget>(QStringLiteral("lis"));
  lis->setFixedHeight(60);
  novi = b.add<QPushButton>(QStringLiteral("novi"));
  novi->setText(QStringLiteral("Novo"));
  b.add(MV, 0)->setText(QStringLiteral("<="));
  b.add(MV, 1)->setText(QStringLiteral("=>"));
  List2 = b.add<QListWidget>(QStringLiteral("List2"));
  List2->setFixedHeight(60);
  barra->addWidget(rotulo(QStringLiteral("Data Lançamento"), this));
  barra->addWidget(Text1);
  barra->addWidget(rotulo(QStringLiteral("Nº do Pedido"), this));
  barra->addWidget(lis);
  barra->addWidget(novi);
  barra->addWidget(MV[0]);
  barra->addWidget(MV[1]);
  barra->addWidget(rotulo(QStringLiteral("Ano"), this));
  barra->addWidget(List2);
  raiz->addLayout(barra);

  // Entry row.
  auto* entrada = new QGridLayout;
  // The array order is the left to right order on screen, and building it also creates the boxes.
  // t1 and M must be filled here before the lines and number formats below refer to them.
  const struct {
    QLineEdit* caixa;
    const char* titulo;
  } linha[] = {{b.add(t1, 0), "Código"},  {b.add(t1, 1), "Quant."}, {b.add(t1, 2), "Descrição"}, {b.add(M, 14), "Original"},
               {b.add(M, 0), "Unitário"}, {b.add(M, 12), "Desc"},   {b.add(M, 1), "Sub Total"}};
  int coluna = 0;
  for (const auto& c : linha) {
    entrada->addWidget(rotulo(QString::fromUtf8(c.titulo), this), 0, coluna);
    // The column advances only after the box is placed, so each title in row 0 stands above its
    // own box in row 1.
    entrada->addWidget(c.caixa, 1, coluna++);
  }
  entrada->setColumnStretch(2, 4);
  t1[0]->setMaxLength(5);
  t1[2]->setMaxLength(250);
  raiz->addLayout(entrada);

  // Movement types, and the extra service's prices beside them; each
  // panel shows when the item code asks for it and keeps its place hidden.
  auto* paineis = new QHBoxLayout;
  panserv = b.add<QGroupBox>(QStringLiteral("panserv"));
  auto* tipos = new QGridLayout(panserv);
  const char* legendas[] = {"&1-Venda",    "&2-Troca",    "&3-Garantia",       "&4-Consignação", "&5-Retorno P/ Vistoria",
                            "&6-2º Nivel", "&7-3º Nivel", "&8-Cortesia/Doação"};
  for (int i = 0; i < 8; ++i) {
    QRadioButton* o = b.add(opt, i, panserv);
    o->setText(QString::fromUtf8(legendas[i]));
    // Four buttons to a row: index 3 lands at row 0, column 3, and index 4 at row 1, column 0. The
    // ok button then takes column 4 across both rows.
    tipos->addWidget(o, i / 4, i % 4);
  }
  OK = b.add<QPushButton>(QStringLiteral("OK"), panserv);
  OK->setText(QStringLiteral("ok"));
  tipos->addWidget(OK, 0, 4, 2, 1);
  panserv1 = b.add<QGroupBox>(QStringLiteral("panserv1"));
  auto* extras = new QGridLayout(panserv1);
  c1 = b.add<QCheckBox>(QStringLiteral("c1"), panserv1);
  C2 = b.add<QCheckBox>(QStringLiteral("C2"), panserv1);
  c3 = b.add<QCheckBox>(QStringLiteral("c3"), panserv1);
  Check3D1 = b.add<QCheckBox>(QStringLiteral("Check3D1"), panserv1);
  c1->setText(QStringLiteral("4,5"));
  C2->setText(QStringLiteral("3,5"));
  c3->setText(QStringLiteral("2,5"));
  Check3D1->setText(QStringLiteral("&Zerar"));
  extras->addWidget(c1, 0, 0);
  extras->addWidget(C2, 0, 1);
  extras->addWidget(c3, 0, 2);
  extras->addWidget(Check3D1, 1, 0, 1, 2);
  b.add(command1, 1, panserv1)->setText(QStringLiteral("ok"));
  extras->addWidget(command1[1], 1, 2);
  for (QGroupBox* p : {panserv, panserv1}) {
    QSizePolicy politica = p->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    p->setSizePolicy(politica);
    p->hide();
  }
  paineis->addWidget(panserv, 3);
  paineis->addWidget(panserv1, 1);
  raiz->addLayout(paineis);

  // The order's lines and the post's stock.
  auto* grades = new QHBoxLayout;
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"));
  DbGrid2 = b.add<ui::DataGrid>(QStringLiteral("DbGrid2"));
  auto* itens = Panel3D1 = b.add<QGroupBox>(QStringLiteral("Panel3D1"));
  itens->setTitle(QStringLiteral("Itens Lançados"));
  (new QVBoxLayout(itens))->addWidget(table1);
  Panel3D1->setAcceptDrops(true);
  // The panel is a plain QGroupBox with no drop handling of its own, so its drag and drop events
  // are passed to the form through the event filter.
  Panel3D1->installEventFilter(this);
  auto* estoque = new QGroupBox(QStringLiteral("Estoque Atual"), this);
  (new QVBoxLayout(estoque))->addWidget(DbGrid2);
  grades->addWidget(itens, 3);
  grades->addWidget(estoque, 1);
  raiz->addLayout(grades, 1);

  // Payment and totals.
  auto* pagamento = new QGridLayout;
  // Created ahead of the array because its first entry already reads t[11].
  b.add(t, 11)->setMaxLength(50);
  const struct {
    QLineEdit* caixa;
    const char* titulo;
  } valores[] = {{t[11], "Observações"},
                 {b.add(M, 6), "Valor Pago do Dia"},
                 {b.add(M, 2), "Valor de Atraz. Recebidos"},
                 {b.add(M, 9), "Desconto"},
                 {b.add(M, 7), "Comissão"},
                 {b.add(M, 8), "Empréstimo de P 1"},
                 {b.add(M, 10), "Empréstimo de P 2"}};
  coluna = 0;
  for (const auto& c : valores) {
    pagamento->addWidget(rotulo(QString::fromUtf8(c.titulo), this), 0, coluna);
    pagamento->addWidget(c.caixa, 1, coluna++);
  }
  pagamento->setColumnStretch(0, 3);
  raiz->addLayout(pagamento);
  auto* fim = new QHBoxLayout;
  FEC = b.add<QCheckBox>(QStringLiteral("FEC"));
  FEC->setText(QStringLiteral("Fechar"));
  b.add(ck, 0)->setText(QStringLiteral("Caixa"));
  b.add(ck, 1)->setText(QStringLiteral("Faturado"));
  desconto = b.add<QLineEdit>(QStringLiteral("desconto"));
  TOTAL = b.add<QLineEdit>(QStringLiteral("TOTAL"));
  TOTAL->setReadOnly(true);
  fim->addWidget(FEC);
  fim->addWidget(ck[0]);
  fim->addWidget(ck[1]);
  fim->addStretch(1);
  // The post's debit balance, as read when the post loads.
  fim->addWidget(rotulo(QStringLiteral("Saldo Devedor"), this));
  // These three read-only boxes are filled by CARREGARCLIENTEAVULSO. Only M[4] is made an amount
  // box here.
  for (const auto& [indice, titulo] : {std::pair{5, "P 1"}, std::pair{11, "P 2"}, std::pair{4, "R$"}}) {
    fim->addWidget(rotulo(QString::fromLatin1(titulo), this));
    QLineEdit* saldo = b.add(M, indice);
    if (indice == 4) ui::setNumberBox(*saldo, ui::NumberBox::Amount);
    saldo->setReadOnly(true);
    // Wide enough for a figure of seven digits and two decimals in the current font, plus 12
    // pixels of margin.
    saldo->setMaximumWidth(saldo->fontMetrics().horizontalAdvance(QStringLiteral("0000000,00")) + 12);
    fim->addWidget(saldo);
  }
  fim->addSpacing(8);
  fim->addWidget(rotulo(QStringLiteral("Média"), this));
  fim->addWidget(b.add(M, 3));
  fim->addWidget(rotulo(QStringLiteral("Desconto %"), this));
  fim->addWidget(desconto);
  fim->addWidget(rotulo(QStringLiteral("Valor do Pedido"), this));
  fim->addWidget(TOTAL);
  raiz->addLayout(fim);
  // Has to come before the number formats are set: the list below includes M[13], which none of
  // the rows above adds.
  montapagamento(b, raiz);
  // The line's prices and subtotal, what the day pays and the order's total.
  ui::setNumberBoxes({M[14], M[0], M[1], M[6], M[2], M[9], M[7], M[13], TOTAL}, ui::NumberBox::Amount);

  for (int i : {0, 5, 6, 11, 18}) security::frameKeys(b, *this, t[i]);
  b.onGotFocus(t, &avulso1::t_GotFocus);
  b.onLostFocus(t, &avulso1::t_LostFocus);
  b.onLostFocus(t1, &avulso1::t1_LostFocus);
  b.onKeyPress(t1, &avulso1::t1_KeyPress);
  b.onKeyDown(t1, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onGotFocus(t1, [this](int Index) { ui::selectOnFocus(t1[Index], ui::FocusSelection::WholeText); });
  b.onClick(OK, &avulso1::Ok_Click);
  b.onClick(opt, &avulso1::opt_Click);
  b.onKeyPress(opt, &avulso1::opt_KeyPress);
  // These boxes are separate members and not an indexed array, so each handler captures its own
  // box and passes it to c_Click.
  for (QCheckBox* c : {c1, C2, c3}) b.onClick(c, [this, c] { c_Click(c); });
  b.onClick(Check3D1, &avulso1::Check3D1_Click);
  b.onClick(command1, &avulso1::command1_Click);
  b.onClick(FEC, &avulso1::FEC_Click);
  b.onClick(ck, &avulso1::ck_Click);
  b.onLostFocus(M, &avulso1::M_LostFocus);
  b.onClick(novi, &avulso1::novi_Click);
  b.onClick(MV, &avulso1::MV_Click);
  // Only a double click loads an order, but numerodopedido() reads the list's current row, so a
  // single click on another number already changes what codigo() returns.
  b.onDblClick(lis, &avulso1::lis_DblClick);
  b.onClick(List2, &avulso1::List2_Click);
  b.onDblClick(table1, &avulso1::Table1_DblClick);

  // Both controls get only a connection here. They have no query until mostralinhas and
  // mostraestoque give them one.
  orcam1 = std::make_unique<db::DataControl>();
  data2 = std::make_unique<db::DataControl>();
  orcam1->setConnectionKey(common::chave::BNC5);
  data2->setConnectionKey(common::chave::BNC5);
  table1->setColumns({{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("Produto")},
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant")},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                      {QStringLiteral("VALOR UNITARIO"), QStringLiteral("Unit")},
                      {QStringLiteral("DESCONTO"), QStringLiteral("Desconto")},
                      {QStringLiteral("SUBTOTAL"), QStringLiteral("SubTotal")}});
  DbGrid2->setColumns({{QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("Prod")},
                       {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant")},
                       {QStringLiteral("ESTOQUE ANTERIOR"), QStringLiteral("Est. Ant")}});
  // The quantity and the discount, saved to the quote's lines and data, doubles.
  for (QLineEdit* e : {t1[1], desconto}) ui::setNumberBox(*e, db::ColumnType::Double);
  resize(1180, 680);
}

// Defaulted in this file, where db::DataControl is a complete type, as the unique_ptr members need
// in order to delete it.
avulso1::~avulso1() = default;

// Empty when the list has no current row, and codigo() then builds its code from an empty number.
QString avulso1::numerodopedido() const { return lis->currentItem() ? lis->currentItem()->text() : QString(); }

// Computed anew on each call from the post box, the shared year and the number list. A change to
// any of them silently points later reads and writes at another order.
QString avulso1::codigo() const { return codigopedido(t[0]->text(), common::shared().anoorcamento, numerodopedido()); }

// Prepares the lists and grids but loads no order; that waits for procli, reached from
// Form_Activate or when the post box loses focus.
void avulso1::Form_Load() {
  security::frameLoad(*this);
  common::Shared& s = common::shared();
  // Form_QueryUnload leaves the mode at Fechado, so a plain reopening starts a new order, while a
  // mode set by the caller is kept.
  if (s.modoavulso1 == Fechado) s.modoavulso1 = Novo;
  t[0]->setText(s.codigoselecionado.size() == 5 ? s.codigoselecionado : QString());
  carregacaixas();
  const QDate hoje = ui::clock().today();
  if (s.anoorcamento.isEmpty()) s.anoorcamento = hoje.toString(QStringLiteral("yy"));
  Text1->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
  // Filled downwards with three digits: number n sits at row 999 - n, so "999" is row 0 and "001"
  // is row 998. indicenumero has to agree with this order.
  for (int n = 999; n >= 1; --n) lis->addItem(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
  // Two-digit years from "90" at row 0 to "70" at row 80; 2005, for example, is "05" at row 15.
  // The 81 years share no two-digit ending, so a text names one row only.
  for (int y = 1990; y <= 2070; ++y) List2->addItem(QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0')));
  lis->setCurrentRow(indicenumero(1));
  List2->setCurrentRow(indiceano(s.anoorcamento));
  // The posts of the saved headers, in the order they come.
  rsauxiliar_ = postosdospedidos(common::bnc5());
  // No post browsed yet: from -1 the next button goes to the first post and the previous button to
  // the last.
  auxiliar_ = -1;
  table1->setDataSource(orcam1.get());
  DbGrid2->setDataSource(data2.get());
}

// In the Salvo mode the saved order is loaded again on each activation. Otherwise a five-character
// code is only placed in the box, and the post is read when t_LostFocus runs for it.
void avulso1::Form_Activate() {
  security::frameActivate(*this);
  common::Shared& s = common::shared();
  if (s.modoavulso1 == Salvo) {
    t[0]->setText(s.codigorelacionado);
    procli();
  } else if (s.codigorelacionado.size() == 5) {
    t[0]->setText(s.codigorelacionado);
  }
}

void avulso1::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  // Form_Load turns this value into Novo at the next opening.
  common::shared().modoavulso1 = Fechado;
}

// Resets the header boxes to "0" rather than to empty text. M[7] and t[18] are not touched, so the
// salesman and commission that CARREGARCLIENTEAVULSO took from the post survive.
void avulso1::limpacabecalho() {
  t[11]->clear();
  for (QLineEdit* m : {M[6], desconto, M[3], M[2], M[8], M[9], M[10]}) m->setText(QStringLiteral("0"));
  FEC->setChecked(false);
}

// Loads the post and order the screen points at. With recomeca false, a new order already in hand
// is kept as it stands; otherwise the Novo mode discards its posted lines and starts over. Every
// step after the post lookup depends on codigo(), so the order of the steps matters.
void avulso1::procli(bool recomeca) {
  common::Shared& s = common::shared();
  const int modo = s.modoavulso1;
  if (modo == Novo || modo == Salvo || modo == Escolhido) {
    // The normalised code is written back to the box because codigo() and mostraestoque read it
    // from there.
    t[0]->setText(formatacodigo(t[0]->text()));
    posto_ = carregaposto(common::bnc5(), t[0]->text());
    // An unknown post stops here, before any order is read or restarted, and the cursor goes back
    // to the code box.
    if (!posto_) {
      t[0]->clear();
      t[0]->setFocus();
      return;
    }
    s.etapa = 2;
    // This call may change s.modoavulso1 and move the number list. That is why the code below
    // reads the mode again instead of using modo, and why codigo() is first used after it.
    CARREGARCLIENTEAVULSO();
  }
  // Left with the order in hand (saved open, or with lines posted), the
  // post's new order is that order: its lines and header stay as the
  // screen holds them.
  if (!recomeca && s.modoavulso1 == Novo && !tela_.key.isEmpty() && tela_.key == codigo()) {
    // Leaving here skips recomecapedido, so the lines already posted are not dropped; only the
    // stock and line grids are refreshed.
    mostraestoque();
    mostralinhas(false);
    s.etapa = 2;
    return;
  }
  const bool salvo = s.modoavulso1 == Salvo;
  const auto cab = lecabecalho(common::bnc5(), codigo(), salvo);
  // A new order starts its header anew: the one it finds is no row the
  // boxes show, and the first line posted writes the header they show.
  if (salvo)
    tela_ = {};
  else if (cab && s.modoavulso1 != Novo)
    tela_.loaded(codigo(), cab->lido);
  else
    tela_.opened(codigo());
  if (cab) {
    mostracabecalho(*cab);
    // The return also keeps a closed order away from recomecapedido below, whichever mode is set.
    if (cab->fechado) {
      // A closed order shows its saved lines, read only.
      mostralinhas(true);
      return;
    }
  } else {
    // Without a stored header the boxes would go on showing the previous order's values.
    limpacabecalho();
  }
  if (s.modoavulso1 == Salvo) {
    mostralinhas(true);
  } else if (s.modoavulso1 == Novo) {
    // The dropped lines take with them what a save of the order posted.
    QString avisocaixa;
    // postador receives the text variable, and whatever message it holds is shown only once the
    // restart has finished.
    recomecapedido(common::bnc5(), codigo(), t[0]->text(), postador(avisocaixa));
    finance::avisacaixa(avisocaixa);
    // Read after the restart, so the grid shows what it left. The header is cleared here too,
    // because mostracabecalho may have just shown one found under the same code.
    mostralinhas(false);
    limpacabecalho();
    ck[0]->setChecked(true);
    ck[1]->setChecked(false);
  }
  // The stock once the dropped lines gave theirs back.
  mostraestoque();
  s.etapa = 2;
}

// In procli this runs after CARREGARCLIENTEAVULSO, so the salesman and commission stored with the
// order replace the post's defaults in t[18] and M[7].
void avulso1::mostracabecalho(const CabecalhoPedido& cab) {
  M[6]->setText(numerotexto(cab.emdinheiro));
  M[7]->setText(numerotexto(cab.comissao));
  M[2]->setText(numerotexto(cab.atrasados));
  t[11]->setText(cab.observacoes);
  M[8]->setText(numerotexto(cab.p1));
  M[9]->setText(numerotexto(cab.desconto));
  desconto->setText(numerotexto(cab.descontoprincipal));
  t[18]->setText(cab.vendedor);
  M[10]->setText(numerotexto(cab.p2));
  ck[0]->setChecked(cab.caixa);
  ck[1]->setChecked(cab.faturado);
  Text1->setText(cab.emissao.isValid() ? cab.emissao.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  TOTAL->setText(numerotexto(cab.valor));
  FEC->setChecked(cab.fechado);
}

// Shows the post held in posto_ and its balance, then settles the order number and the salesman's
// rates. The salesman lookup uses t[18], so that box must be filled from the post first.
void avulso1::CARREGARCLIENTEAVULSO() {
  if (!posto_) return;
  common::Shared& s = common::shared();
  core::StartupState& st = core::startup();
  t[5]->setText(posto_->nome);
  t[6]->setText(posto_->endereco);
  t[18]->setText(posto_->vendedor);
  const SaldoDevedor saldo = carregasaldo(common::bnc5(), posto_->codigo);
  M[4]->setText(saldo.saldo);
  M[5]->setText(saldo.pecas);
  M[11]->setText(saldo.p2);
  // Weighs the current mode, the post's last number and the number held in the startup state. The
  // result is written back to both shared places, so the rest of procli and later calls go by the
  // decided mode and number.
  const Numeracao n = decidenumeracao(s.modoavulso1, posto_->ultimo, int(lenumero(st.numeroorcamento)));
  s.modoavulso1 = n.modo;
  st.numeroorcamento = QString::number(n.numero);
  // In other modes the list keeps its row; after lis_DblClick that is the order the user picked.
  if (n.modo == Novo || n.modo == Salvo) lis->setCurrentRow(indicenumero(n.numero));
  if (n.modo == Novo) {
    const int ano = indiceano(s.anoorcamento);
    // A year outside the list gives a negative index, and the current row is then left alone.
    if (ano >= 0) List2->setCurrentRow(ano);
  }
  const auto v = carregavendedor(common::bnc(), t[18]->text());
  // Without a salesman record the commission becomes "0", and carregataxas below resets the rates
  // as well.
  M[7]->setText(v ? numerotexto(v->comissaovendas) : QStringLiteral("0"));
  if (v) lb->setText(v->nome);
  carregataxas(v);
}

// The rates are filled by position and must follow the struct's field order. With no salesman they
// return to their defaults, so those of the previous one do not linger.
void avulso1::carregataxas(const std::optional<Vendedor>& v) {
  taxas_ = v ? TaxasVendedor{v->comissaovendas, v->subpecas, v->comissaoservicos, v->subservicos} : TaxasVendedor{};
}

void avulso1::novi_Click() {
  // The mode is set first because procli acts on it. Unlike t_LostFocus, this does not ask for the
  // order in hand to be kept.
  common::shared().modoavulso1 = Novo;
  procli();
}

void avulso1::MV_Click(int Index) {
  if (!rsauxiliar_.isEmpty()) {
    const int n = int(rsauxiliar_.size());
    // Wraps at both ends. With three posts, next from position 2 gives (2 + 1) % 3 = 0, and
    // previous from 0 or from the initial -1 gives 2.
    auxiliar_ = Index == 1 ? (auxiliar_ + 1) % n : (auxiliar_ <= 0 ? n - 1 : auxiliar_ - 1);
    t[0]->setText(rsauxiliar_[auxiliar_]);
  }
  // Focus is put on the post box and moved on at once so that the box loses it: t_LostFocus then
  // loads the post. Setting the text alone would load nothing.
  t[0]->setFocus();
  focusNextChild();
}

void avulso1::lis_DblClick() {
  common::shared().modoavulso1 = Escolhido;
  // The picked number goes through the startup state because CARREGARCLIENTEAVULSO hands that
  // value to decidenumeracao.
  core::startup().numeroorcamento = numerodopedido();
  procli();
}

void avulso1::List2_Click() {
  // Only the shared year changes. codigo() follows it at once, but the header and lines on screen
  // are not read again.
  if (List2->currentItem()) common::shared().anoorcamento = List2->currentItem()->text();
}

// Puts the text in capitals and strips both kinds of quote, so "d'avila" becomes "DAVILA". Then
// the post code (index 0) loads the post and the salesman code (index 18) loads the salesman; an
// empty box triggers neither.
void avulso1::t_LostFocus(int Index) {
  QLineEdit* caixa = t[Index];
  QString texto = caixa->text().toUpper();
  texto.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
  if (texto != caixa->text()) caixa->setText(texto);
  if (Index == 0 && !texto.isEmpty()) {
    const QString ano = common::shared().anoorcamento.isEmpty() ? ui::clock().today().toString(QStringLiteral("yy"))
                                                                : common::shared().anoorcamento;
    const int i = indiceano(ano);
    if (i >= 0) List2->setCurrentRow(i);
    // Passing false means that merely tabbing through the post box does not restart a new order
    // that is already in hand.
    procli(false);
  } else if (Index == 18 && !texto.isEmpty()) {
    caixa->setText(formatacodigo(texto));
    const auto v = carregavendedor(common::bnc(), caixa->text());
    // An unknown salesman code is cleared from the box, and the return leaves the commission, name
    // and rates as they were.
    if (!v) {
      caixa->clear();
      return;
    }
    M[7]->setText(numerotexto(v->comissaoservicos));
    lb->setText(v->nome);
    carregataxas(v);
  }
}

// Points the line grid at the saved table or at the one for orders still being entered. The code
// is bound when this is called, so it must be called again after the post, year or number changes.
void avulso1::mostralinhas(bool salvo) {
  orcam1->setRecordSource(QStringLiteral("SELECT * FROM ") +
                              (salvo ? QStringLiteral("[PRODUTOS DOS PEDIDOS]") : QStringLiteral("[PRODUTOS DOS PEDIDOS1]")) +
                              QStringLiteral(" WHERE [CODIGO DO PEDIDO] = ? ORDER BY [NUMERO ITEM]"),
                          {codigo()});
  orcam1->refresh();
}

// Filters by the post box's text as it stands, so the code must have been normalised by procli.
// Called after a restart, it shows the stock with the dropped lines' quantities returned.
void avulso1::mostraestoque() {
  data2->setRecordSource(QStringLiteral("SELECT * FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {t[0]->text()});
  data2->refresh();
}

}  // namespace secondline
