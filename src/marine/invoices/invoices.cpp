/*
 * Builds the invoice editing screen, with the line grid, the header boxes, the currency options
 * and an item panel over the grid, and loads it. Form_Load has abreinvoice settle the invoice and
 * stores its id in the road shared through estrada(); numero() reads it back from there for each
 * later query. preenche then fills the boxes and keeps in tela_ the row as shown, the base for
 * telling later what the user changed, and listalinhas fills the grid. The boxes are known by
 * their index in m and T, so those numbers tie the layout to the loading code.
 */
#include "marine/invoices/invoices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/relnavioper_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/number_box.h"
#include "security/form_frame.h"

namespace marine {
namespace {

// The grid's captions over the columns of INVOICES.
const std::pair<const char*, const char*> kColunas[] = {{"ID", "ID"},
                                                        {"INVOICE", "INVOICE"},
                                                        {"CODIGO PRODUTO", "Servico"},
                                                        {"EQUIPAMENTO DA BALSA", "Descricao"},
                                                        {"UNIDADE", "Un"},
                                                        {"ENCONTRADO", "Encon."},
                                                        {"SUBSTITUIDO", "Efet"},
                                                        {"COMPLETADO", "Compl"},
                                                        {"UNITARIO", "Unit"},
                                                        {"TOTAL", "Total"},
                                                        {"VALIDADE", "VALIDADE"},
                                                        {"baixado", "baixado"},
                                                        {"fechado", "fechado"},
                                                        {"DESCRICAO INGLES", "DESCRICAO INGLES"},
                                                        {"RETIRADO", "RETIRADO"},
                                                        {"SERVICO", "SERVICO"},
                                                        {"ORDEM", "ORDEM"},
                                                        {"devolver", "devolver"}};

// An amount of the header as its box shows it; an empty one is "0".
QString valor(const QVariant& v) { return db::isNull(v) ? QStringLiteral("0") : company::textomoeda(v.toDouble()); }

}  // namespace

int invoices::numero() {
  const EstradaBalsa& e = estrada();
  // The same choice Form_Load makes through its reference, so both speak of one invoice: the
  // liferaft's own or the ship's collective one.
  return e.invoiceporid ? e.numeroinvoice : e.invoicecoletivo;
}

invoices::invoices() : ui::FormBase(QStringLiteral("invoices")) {
  setWindowTitle(QStringLiteral("Editar Invoices"));
  // Data1 holds the header row and CON the lines behind the grid; both read the same catalog.
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC5);
  CON = new db::DataControl(this);
  CON->setConnectionKey(common::chave::BNC5);
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Serviços e Produtos Utilizados"));

  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), gr);
  QList<ui::GridColumn> colunas;
  // Columns are built in table order. The fields must be among those listalinhas selects, so a
  // column added to one list belongs in the other too.
  for (const auto& [campo, titulo] : kColunas)
    colunas.append(ui::GridColumn{QString::fromLatin1(campo), QString::fromLatin1(titulo)});
  Table1->setColumns(colunas);
  Table1->setDataSource(CON);

  // The header block: each box under its label.
  auto* cabecalho = new QGridLayout;
  // Each logical row takes two grid rows, label above box: linha 3 puts the label in grid row 6
  // and the box in row 7.
  auto rotulo = [&](const char* texto, int linha, int coluna) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1%2").arg(linha).arg(coluna), gr);
    l->setText(QString::fromUtf8(texto));
    cabecalho->addWidget(l, linha * 2, coluna);
  };
  auto caixa = [&](int indice, const char* texto, int linha, int coluna) {
    rotulo(texto, linha, coluna);
    ui::MaskedEdit* e = b.add(m, indice, gr);
    e->setMask(QString());
    cabecalho->addWidget(e, linha * 2 + 1, coluna);
  };
  // The text boxes span two columns, so they are placed at columns 0 and 2, two to a row.
  auto textos = [&](QLineEdit*& e, const char* nome, const char* texto, int limite, int linha, int coluna) {
    rotulo(texto, linha, coluna);
    e = b.add<QLineEdit>(QString::fromLatin1(nome), gr);
    e->setMaxLength(limite);
    cabecalho->addWidget(e, linha * 2 + 1, coluna, 1, 2);
  };
  // The index, not the position, says what a box holds: 0 freight, 1 customs, 2 overtime, 3
  // services total, 4 products total, 5 grand total, 9 taxes, 10 discount. preenche and
  // mostratotais write by these numbers, so a box can be moved on the grid but not renumbered
  // alone.
  caixa(0, "Transporte:", 0, 0);
  rotulo("Orçamento:", 0, 1);
  // The quote number is a label, not one of the boxes, so it is put by hand into the row under its
  // caption.
  Label4 = b.add<QLabel>(QStringLiteral("Label4"), gr);
  cabecalho->addWidget(Label4, 1, 1);
  caixa(2, "Overtime:", 0, 2);
  caixa(1, "Despesas Alfand.", 1, 0);
  caixa(9, "Impostos:", 1, 1);
  caixa(3, "Total dos Serviços:", 2, 0);
  caixa(4, "Total Produtos:", 2, 1);
  caixa(5, "Total Geral:", 2, 2);
  caixa(10, "Desconto", 2, 3);
  // Box 11, the conversion factor, is left out as it is not an amount. Boxes 6 to 8 belong to the
  // item panel and are added further down.
  ui::setNumberBoxes({m[0], m[1], m[2], m[3], m[4], m[5], m[9], m[10]}, ui::NumberBox::Amount);
  textos(Text1, "Text1", "Prazo Entrega:", 50, 3, 0);
  textos(Text2, "Text2", "Condições de Pagamento:", 80, 3, 2);
  textos(Text3, "Text3", "Validade da Proposta:", 80, 4, 0);
  textos(Text4, "Text4", "Frete Por Conta:", 80, 4, 2);
  for (int c = 0; c < 4; ++c) cabecalho->setColumnStretch(c, 1);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Expressar Moeda:"));
  auto* moedas = new QVBoxLayout(GroupXPFree1);
  int i = 0;
  for (const char* nome : {"Reais", "Dolares", "Euros", "Libra"}) {
    // The options are numbered from 0 and the stored currency from 1, so Reais is option 0 and
    // code 1, Libra option 3 and code 4. Changing the order of the names would change what stored
    // codes mean.
    QRadioButton* o = b.add(Option1, i++, GroupXPFree1);
    o->setText(QString::fromLatin1(nome));
    moedas->addWidget(o);
  }
  auto* rotulofator = b.add<QLabel>(QStringLiteral("Label11"), GroupXPFree1);
  rotulofator->setText(QStringLiteral("Fator Conversão"));
  moedas->addWidget(rotulofator);
  ui::MaskedEdit* fator = b.add(m, 11, GroupXPFree1);
  fator->setMask(QString());
  moedas->addWidget(fator);
  auto* blococabecalho = new QHBoxLayout;
  blococabecalho->addLayout(cabecalho, 1);
  blococabecalho->addWidget(GroupXPFree1);

  // Fills the member passed by reference and returns it too, so that a button can be created and
  // placed in one expression.
  auto botao = [&](QPushButton*& p, const char* nome, const char* texto, QWidget* pai) {
    p = b.add<QPushButton>(QString::fromLatin1(nome), pai);
    p->setText(QString::fromUtf8(texto));
    return p;
  };
  auto* botoes = new QHBoxLayout;
  for (QPushButton* p : {botao(Command2, "Command2", "Salvar", gr), botao(Command3, "Command3", "Excluir", gr),
                         botao(Command5, "Command5", "Imprimir", gr), botao(Command4, "Command4", "Faturamento", gr),
                         botao(convorc, "convorc", "Converter em Orç", gr), botao(Command9, "Command9", "Service Rep.", gr),
                         botao(Command8, "Command8", "Add Item", gr), botao(Command1, "Command1", "Fechar", gr)})
    botoes->addWidget(p);
  botoes->addStretch();

  auto* v = new QVBoxLayout(gr);
  v->addWidget(Table1, 1);
  v->addLayout(blococabecalho);
  v->addLayout(botoes);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(gr);

  // The item panel, over the grid until its "Fechar".
  pan = b.add<QGroupBox>(QStringLiteral("pan"), gr);
  auto* itens = new QGridLayout(pan);
  struct Campo {
    bool numero;
    int indice;
    const char* rotulo;
    int limite;
  };
  // numero chooses between the arrays m and T, and indice is the place in that array: the code is
  // shown first but is T(2), after description T(0) and English text T(1). A limite of 0 sets no
  // maximum length.
  constexpr Campo kCampos[] = {{false, 2, "Código:", 5}, {false, 0, "Descrição", 250}, {false, 1, "Inglês", 250},
                               {true, 6, "Quant", 0},    {true, 7, "Unitario", 0},     {true, 8, "Total", 0}};
  int col = 0;
  for (const Campo& c : kCampos) {
    auto* l = b.add<QLabel>(QStringLiteral("LabelPan%1").arg(col), pan);
    l->setText(QString::fromUtf8(c.rotulo));
    // The cast gives both branches the type QLineEdit, which the conditional needs; the mask is
    // then cleared on the numeric ones alone.
    QLineEdit* e = c.numero ? static_cast<QLineEdit*>(b.add(m, c.indice, pan)) : b.add(T, c.indice, pan);
    if (c.numero) static_cast<ui::MaskedEdit*>(e)->setMask(QString());
    if (c.limite > 0) e->setMaxLength(c.limite);
    itens->addWidget(l, 0, col);
    itens->addWidget(e, 1, col);
    // The numbers and the code get a stretch of 1 and the two descriptions 3, so the six columns
    // share the width as 1, 3, 3, 1, 1, 1.
    itens->setColumnStretch(col, c.numero || c.indice == 2 ? 1 : 3);
    ++col;
  }
  CHSER = b.add<QCheckBox>(QStringLiteral("CHSER"), pan);
  CHSER->setText(QStringLiteral("Serviço?"));
  itens->addWidget(CHSER, 2, 0, 1, 2);
  itens->addWidget(botao(Command6, "Command6", "Lançar", pan), 2, 4);
  itens->addWidget(botao(Command7, "Command7", "Fechar", pan), 2, 5);
  // The panel is in no layout, so it needs a size of its own. Being created after the grid, it
  // lies above it when shown, and it stays hidden at first.
  pan->resize(900, 120);
  pan->hide();

  // The key handling is attached after the panel is built, so that its boxes are in the arrays and
  // get it as well.
  for (QLineEdit* e : T) {
    security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
    b.onKeyPress(e, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
  }
  for (ui::MaskedEdit* e : m) {
    security::frameKeys(b, *this, e);
    b.onKeyPress(e, [](int& KeyAscii) {
      // Esc (27) passes round the number filter, which could otherwise change or swallow it before
      // the form's own key handling.
      if (KeyAscii != 27) KeyAscii = common::filtranumero(KeyAscii);
    });
  }
  b.onLostFocus(T, &invoices::T_LostFocus);
  b.onLostFocus(m, &invoices::m_LostFocus);
  b.onClick(Command1, [this] { closeForm(); });
  b.onClick(Command2, &invoices::Command2_Click);
  b.onClick(Command3, &invoices::Command3_Click);
  b.onClick(Command4, &invoices::Command4_Click);
  b.onClick(Command5, &invoices::Command5_Click);
  b.onClick(Command6, &invoices::Command6_Click);
  b.onClick(Command7, [this] { pan->hide(); });
  b.onClick(Command8, &invoices::Command8_Click);
  b.onClick(Command9, &invoices::Command9_Click);
  b.onClick(convorc, &invoices::convorc_Click);
  b.onClick(Table1, &invoices::Table1_Click);
  b.onDblClick(Table1, &invoices::Table1_DblClick);
  // The signal is clicked, which Qt sends for a user's click and not for setChecked; choosing a
  // currency moves the focus to the factor, while preenche can set the option without moving it.
  for (QRadioButton* o : Option1) connect(o, &QRadioButton::clicked, this, [this] { m[11]->setFocus(); });
  resize(1100, 660);
}

// Opens the invoice in hand or makes it: the header, the period's lines,
// the totals and the ties to the period's checklists and services, in one
// transaction. A failure shows its step and leaves nothing made.
void invoices::Form_Load() {
  common::limpatela(*this);
  // The factor starts at 1 after the boxes are cleared, so it reads 1 even when no header can be
  // loaded.
  m[11]->setText(QStringLiteral("1"));
  EstradaBalsa& e = estrada();
  // Writing through this reference updates the field numero() reads, which is why preenche and
  // listalinhas below find the invoice just opened.
  int& numero = e.invoiceporid ? e.numeroinvoice : e.invoicecoletivo;
  // The quote is looked up before the opening, so an invoice made now, or one found through its
  // ties, does not go through this search.
  if (numero > 0 && existeinvoice(common::bnc5(), numero)) {
    const QVariant orcamento = common::bnc7().scalar(
        QStringLiteral("SELECT ORCAMENTO FROM [DADOS ORC AVULSOS] WHERE invoice = ? LIMIT 1"), {QString::number(numero)});
    Label4->setText(db::isNull(orcamento) ? QString() : orcamento.toString());
  }
  if (!e.dataatendimento.isValid()) e.dataatendimento = ui::clock().today();
  balsa_ = e.numerobalsa;
  const common::Shared& s = common::shared();
  try {
    numero = abreinvoice(common::bnc5(), numero, e.numeronavio, e.numerobalsa, e.invoiceporid, e.dataatendimento,
                         periodo(s.datainicial, s.datafinal));
  } catch (const ErroInvoice& x) {
    // When the opening throws, the assignment has not happened and numero keeps its old value.
    // Loading goes on with it: if no such header exists, preenche leaves the boxes as they are.
    ui::dialogs().msgBox(QStringLiteral("Erro na linha: %1 - %2").arg(x.linha).arg(QString::fromUtf8(x.what())), ui::vbOKOnly,
                         QString());
  }
  preenche(true);
  listalinhas();
}

void invoices::Form_Activate() {
  common::barraprincipal(false);
  common::ajudageral(windowTitle());
}

// The main toolbar comes back when the form closes.
void invoices::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Answers from the row Data1 held at its last refresh in preenche, not from a new query.
bool invoices::temcabecalho() { return Data1->recordset().count() > 0; }

// The header row in hand into its boxes; with `moeda`, the currency too.
void invoices::preenche(bool moeda) {
  Data1->setRecordSource(QStringLiteral("SELECT * FROM [TOPO INVOICE] WHERE ID = ?"), {numero()});
  Data1->refresh();
  db::LoadedRow lido;
  const std::optional<CabecalhoInvoice> c = lecabecalho(common::bnc5(), numero(), &lido);
  // Must be read before tela_ is emptied on the next line; it is the currency the option stood for
  // when the header was last loaded.
  const std::optional<QVariant> moedamostrada = tela_.row.shownValue(QStringLiteral("moeda"));
  // Emptied before the check for a header, so a missing one does not leave the previous header's
  // row as the base for a save.
  tela_ = {};
  if (!c) return;
  const std::pair<int, const QVariant*> caixas[] = {{0, &c->frete},         {1, &c->custom},        {2, &c->royalty},
                                                    {3, &c->totalservicos}, {4, &c->totalprodutos}, {5, &c->totalgeral},
                                                    {9, &c->impostos},      {10, &c->desconto}};
  for (const auto& [indice, v] : caixas) m[indice]->setText(valor(*v));
  m[11]->setText(db::isNull(c->fatorconv) ? QStringLiteral("1") : company::textolocal(c->fatorconv.toDouble()));
  Text1->setText(c->para);
  Text2->setText(c->ref);
  Text3->setText(c->validade);
  Text4->setText(c->freteporconta);
  // The header as the boxes took it: no factor shows as 1; without the
  // currency, the option stays as it was.
  if (db::isNull(c->fatorconv)) lido.shows(QStringLiteral("fator conv"), 1.0);
  // The base must match the option on screen. If the option shows 1 and another station has stored
  // 2, a base of 2 would make the untouched option look like the user's change back to 1.
  if (!moeda && moedamostrada) lido.shows(QStringLiteral("moeda"), *moedamostrada);
  tela_.loaded(QString::number(numero()), lido);
  if (!moeda) return;
  // A header without a currency shows as code 1, Reais. A code outside 1 to 4 leaves the options
  // unchanged and keeps the index within the four buttons.
  const int codigo = db::isNull(c->moeda) ? 1 : int(c->moeda.toDouble());
  if (codigo >= 1 && codigo <= 4) Option1[codigo - 1]->setChecked(true);
}

// Refreshes the three totals alone after lines change. The other boxes and tela_ stay as they are,
// so header edits not yet saved are neither lost nor taken for stored values.
void invoices::mostratotais() {
  const std::optional<CabecalhoInvoice> c = lecabecalho(common::bnc5(), numero());
  if (!c) return;
  for (const auto& [indice, v] :
       {std::pair{3, &c->totalservicos}, std::pair{4, &c->totalprodutos}, std::pair{5, &c->totalgeral}})
    m[indice]->setText(valor(*v));
}

void invoices::listalinhas() {
  // Ordered by ID, so a line typed in later stands after the earlier ones and the first line shown
  // for a code is the one linhadocodigo returns.
  CON->setRecordSource(QStringLiteral("SELECT ID, INVOICE, [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], UNIDADE, ENCONTRADO, "
                                      "SUBSTITUIDO, COMPLETADO, UNITARIO, TOTAL, VALIDADE, baixado, fechado, "
                                      "[DESCRICAO INGLES], RETIRADO, SERVICO, ORDEM, devolver FROM INVOICES "
                                      "WHERE INVOICE = ? ORDER BY ID"),
                       {numero()});
  CON->refresh();
}

}  // namespace marine
