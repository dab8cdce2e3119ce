// A saved note back on the form: the header tables' column order, a number
// without a saved header, a header of nulls, the boxes of a saved header,
// the salesman of the note's client logic, the combos of an NF-e, the ISS
// and buttons of the service notes, the freight, the remarks, the
// instalments and withheld taxes, failures, and a save after the reload
// storing the same header.

#include <algorithm>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <functional>

#include "fiscal/note_header_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "pedidos_fixture.h"
#include "platform/db/data_control.h"
#include "platform/db/shared_record_sets.h"
#include "support/final_rows.h"

namespace {

using db::Money;

// The one note number the helpers share: cabecalho puts it in the header, and altera, linha and
// remonta select by it. Cases that repeat within a test therefore delete the saved row before the
// next one, or two headers would answer to the same number.
const QString Numero = QStringLiteral("000041");

// Positions 0 to 68 of every header table, in the saver's order.
const char* const Posicoes[69] = {"CODIGO PEDIDO",
                                  "DATA EMISSAO",
                                  "VENDEDOR",
                                  "NUMERO DA NOTA",
                                  "CODIGO DO CLIENTE",
                                  "CPOF",
                                  "NATUREZA",
                                  "BASE CALCULO ICMS",
                                  "VALOR ICMS",
                                  "BASE CALCULO ICMS SUBST",
                                  "VALOR DO ICMS SUBST",
                                  "VALOR TOTAL DOS PRODUTOS",
                                  "VALOR DO ISS",
                                  "VALOR DO FRETE",
                                  "VALOR DO SEGURO",
                                  "OUTRAS DESP ACESSORIAS",
                                  "VALOR TOTAL IPI",
                                  "VALOR TOTAL DA NOTA",
                                  "VALOR TOTAL DOS SERVICOS",
                                  "TRANSPORTADORA",
                                  "NOME TRANSPORTADORA",
                                  "PLACA DO VEICULO",
                                  "UF DA PLACA",
                                  "FRETE POR CONTA",
                                  "CONDICOES DE PAGAMENTO 1",
                                  "VALOR DA PRIMEIRA",
                                  "CONDICOES DE PAGAMENTO 2",
                                  "VALOR DA SEGUNDA",
                                  "CONDICOES DE PAGAMENTO 3",
                                  "VALOR DA TERCEIRA",
                                  "DATA SAIDA",
                                  "BANCO",
                                  "CARTEIRA",
                                  "QUANTIDADE",
                                  "ESPECIE",
                                  "MARCA",
                                  "NUMERO",
                                  "PESO BRUTO",
                                  "PESO LIQUIDO",
                                  "NUMERO NOTACLIENTE",
                                  "SERIE",
                                  "VALOR",
                                  "DATA DA SAIDA",
                                  "OBSERVAÇÕES",
                                  "DEVOLUÇAO",
                                  "SEU PEDIDO",
                                  "NOSSO PEDIDO",
                                  "CANCELADA",
                                  "DESCONTO NEGOCIADO",
                                  "OBSERVAÇÕES 1",
                                  "OBSERVAÇÕES 2",
                                  "OBSERVAÇÕES 3",
                                  "OBSERVAÇÕES 4",
                                  "NOVOS",
                                  "NUMERO NOTACLIENTE 2",
                                  "SERIE 2",
                                  "VALOR 2",
                                  "DATA DA SAIDA 2",
                                  "NUMERO NOTACLIENTE 3",
                                  "SERIE 3",
                                  "VALOR 3",
                                  "DATA DA SAIDA 3",
                                  "RETER",
                                  "SAIDA",
                                  "CONDICOES DE PAGAMENTO 4",
                                  "VALOR DA QUARTA",
                                  "ICMS 25% RECARGA",
                                  "VALOR DESCONTO PECAS",
                                  "VALOR DESCONTO SERVICOS"};

// Five kinds of note live in three tables: kind 5 in NFCE, kinds 2 and 4 together in NOTAS1, kinds
// 1 and 3 together in NOTAS. A row left behind by kind 4 is thus still in the way when kind 2 is
// tested under the same number.
const char* tabela(int tipo) { return tipo == 5 ? "NFCE" : tipo == 2 || tipo == 4 ? "NOTAS1" : "NOTAS"; }

class Remonta : public testpedidos::Nota {
 protected:
  // The base set-up runs first because the calls after it use the connection and the widgets. The
  // clients, the state's rate and the nature have to exist before a note is reloaded, since the
  // header names them by code.
  void SetUp() override {
    Nota::SetUp();
    testsupport::installProgramTables({{"mestre3", "ORDEM"}, {"mestre3", "ANDAMENTO"}, {"mestre5", "selos"}});
    // Client 00001 is the one cabecalho saves in the header. Client 00050 exists so that a test
    // can have a different client on the form when that header is reloaded.
    clientecompleto(QStringLiteral("00001"));
    clientecompleto(QStringLiteral("00050"));
    aliquota(QStringLiteral("SP"), 18.0);
    // Same code and text as the cfop and natureza that cabecalho stores, so the saved header
    // refers to a nature that is registered.
    registers::gravanatureza(bnc(), {QStringLiteral("5102"), QStringLiteral("VENDA"), true, true, false, {}, {}});
    entradas();
  }

  // The series and tax-situation entries a company's set-up gives the form.
  void entradas() {
    while (f->Combo5->count() < 2) f->Combo5->addItem(QString::number(f->Combo5->count() + 1));
    // The order matters to the tests on the combos. The entry for 01 stands at index 0, 99 at
    // index 1 and 49 at index 2, and the combo test selects by index before a reload and compares
    // by text after it.
    f->cstpis->addItems({QStringLiteral("01 - Operação Tributável"), QStringLiteral("99 - Outras Operações"),
                         QStringLiteral("49 - Outras Operações de Saída")});
    // The saved header carries the second entry, 53. A freshly filled combo stands on its first
    // entry, so finding 53 after a reload shows that the stored text was looked up.
    f->cstipi->addItems({QStringLiteral("50 - Saída tributada"), QStringLiteral("53 - Saída não tributada")});
  }
  // Reopens the form for another kind of note and fills its combos again. entradas appends to
  // cstpis and cstipi without looking at what they hold, so it is meant to run once for each
  // opened form. Marker texts and selections a case depends on are set after this call.
  void modo(int tipo) {
    f->close();
    abre(tipo);
    entradas();
  }
  // A box's text set without the field rules of typing.
  void poe(int i, const QString& valor) {
    // Indices 16 and 49 have members of their own instead of a slot in the array, and the casts
    // give the conditional one pointer type. The blocker has to sit on the same widget that
    // escreve changes; it lasts until the function returns, so slots connected to that widget's
    // signals do not run.
    QWidget* w = i == 16 ? static_cast<QWidget*>(f->t16) : i == 49 ? static_cast<QWidget*>(f->t49) : f->t[i];
    const QSignalBlocker b(w);
    f->escreve(i, valor);
  }

  // A note as the form hands it to the saver.
  fiscal::CabecalhoNota cabecalho(int tipo) {
    // Builds the header that most tests save, with values chosen so that the expected texts can be
    // worked out by hand. Tests that need something else change the struct through the ajuste
    // argument of gravaeremonta, or the stored row through altera. Changing a value here means
    // changing the expected texts in the tests below.
    fiscal::CabecalhoNota n;
    n.tiponota = tipo;
    n.pedido = QStringLiteral("0000112024");
    n.emissao = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    n.vendedor = QStringLiteral("00003");
    n.numero = Numero;
    n.cliente = QStringLiteral("00001");
    n.cfop = QStringLiteral("5102");
    n.natureza = QStringLiteral("VENDA");
    // No wallet, as the form saves an instalment without one.
    n.carteiras.fill(QStringLiteral("0"));
    // The amounts, in cents.
    using N = fiscal::CabecalhoNota;
    // Pairs a member pointer with an amount in cents, so one loop can fill all the fields. The
    // figures agree with each other: products of 110000 and services of 13450 make the note's
    // total of 123450, shown as "1.234,50".
    const std::pair<Money N::*, qint64> valores[] = {{&N::baseicms, 100000},
                                                     {&N::valoricms, 18000},
                                                     {&N::basesubst, 2550},
                                                     {&N::valorsubst, 101},
                                                     {&N::totalprodutos, 110000},
                                                     {&N::valoriss, 5000},
                                                     {&N::frete, 1050},
                                                     {&N::seguro, 200},
                                                     {&N::outras, 300},
                                                     {&N::ipi, 7725},
                                                     {&N::totalnota, 123450},
                                                     {&N::totalservicos, 13450},
                                                     {&N::descontopecas, 150},
                                                     {&N::descontoservicos, 200},
                                                     {&N::pis, 65},
                                                     {&N::cofins, 300},
                                                     {&N::csll, 100},
                                                     {&N::irrf, 150}};
    for (const auto& [campo, centavos] : valores) n.*campo = Money::fromCents(centavos);
    n.transportadora = QStringLiteral("00002");
    n.nometransportadora = QStringLiteral("TRANSPORTES LTDA");
    n.placa = QStringLiteral("ABC-1234");
    n.ufplaca = QStringLiteral("SP");
    n.fretepeloemitente = true;
    // Ten slots, with 0 for an instalment that is not used. After a reload an unused term reads
    // "0" in its box, while an unused due date leaves its box empty, so the two must be checked
    // differently.
    n.prazos = {30, 60, 90, 0, 0, 0, 0, 0, 0, 0};
    // Three times 411,50 is the note's total of 1.234,50. The due dates below are the issue date
    // plus the terms: 15 March plus 30, 60 and 90 days gives 14 April, 14 May and 13 June 2024.
    n.parcelas = {Money::fromCents(41150), Money::fromCents(41150), Money::fromCents(41150)};
    n.vencimentos = {QDate(2024, 4, 14), QDate(2024, 5, 14), QDate(2024, 6, 13)};
    n.datasaida = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
    n.quantidade = QStringLiteral("2");
    n.especie = QStringLiteral("CAIXA");
    n.marca = QStringLiteral("TARV");
    n.numeracao = QStringLiteral("1/2");
    n.pesobruto = QStringLiteral("10,5");
    n.pesoliquido = QStringLiteral("9");
    // Three degrees of filling: a returned note with all its data, one with an empty series and no
    // date, and a blank one. The second shows that an absent date gives an empty box while its
    // amount still comes back as "5,00".
    n.devolvidas = {fiscal::NotaDevolvida{QStringLiteral("123"), QStringLiteral("1"), Money::fromCents(1025),
                                          QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                    fiscal::NotaDevolvida{QStringLiteral("124"), QString(""), Money::fromCents(500), std::nullopt},
                    fiscal::NotaDevolvida{}};
    n.observacoes = QStringLiteral("ENTREGAR PELA MANHA");
    n.seupedido = QStringLiteral("SP-7");
    n.nossopedido = QStringLiteral("0000112024");
    // A plain number and not a Money, which is why it comes back as "5,5" where an amount of that
    // size would read "5,50".
    n.descontonegociado = 5.5;
    n.cstpis = QStringLiteral("99 - Outras Operações");
    n.cstipi = QStringLiteral("53 - Saída não tributada");
    n.eletronico.indFinal = 1;
    n.eletronico.indPres = 1;
    n.eletronico.indIEDest = QStringLiteral("9");
    n.eletronico.serienfe = QStringLiteral("1");
    // Texts as the form's boxes give them: empty, never null.
    n.eletronico.nfref = QStringLiteral("");
    n.servico.codigoobra = QStringLiteral("");
    n.servico.art = QStringLiteral("");
    n.servico.motivosubst = QStringLiteral("1 - Erro na emissão");
    return n;
  }
  // Saves through the real saver, so the reload is tested against rows as the program writes them.
  // A failed ASSERT_TRUE leaves this helper but not the calling test, which goes on to reload a
  // row that may not be there; the first failure reported is then the one to look at.
  void grava(const fiscal::CabecalhoNota& n) {
    ASSERT_TRUE(
        fiscal::gravacabecalho(bnc(), key(QStringLiteral("BNC4")), key(QStringLiteral("BNC6")), n, common::empresa(), true, 6)
            .gravado);
  }
  // Columns of the saved row changed afterwards, as other writers do.
  void altera(int tipo, const QString& sets, const QVariantList& valores) {
    // The values are bound in order, so valores must hold one entry for each "?" in sets, and the
    // note number is appended last for the WHERE clause. With sets such as "parcela7 = NULL" the
    // list is empty and the number is the sole parameter.
    bnc().execute(QStringLiteral("UPDATE [%1] SET %2 WHERE [NUMERO DA NOTA] = ?").arg(QLatin1String(tabela(tipo)), sets),
                  QVariantList(valores) << Numero);
  }
  db::RecordSet linha(int tipo) {
    return bnc().query(QStringLiteral("SELECT * FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(QLatin1String(tabela(tipo))),
                       {Numero});
  }
  // rsnotas on the note's header row, as the note form opens it, and the reload.
  void remonta() {
    // Remonta takes no arguments: it works from whatever row the shared set named rsnotas stands
    // on, so that set has to be opened first. The lookup goes by s.tiponota while grava goes by
    // the header's own kind, so modo and cabecalho must be given the same kind or the row is
    // sought in the wrong place.
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
    fiscal::abrenotapornumero(rs, bnc(), s.tiponota, Numero, false);
    f->Remonta();
  }
  // Saves and reloads in one step, with ajuste changing the header before it is written. The
  // default is an empty std::function, and calling one throws, hence the test before the call. Use
  // grava, altera and remonta separately when the stored row must differ from what the saver
  // writes.
  void gravaeremonta(int tipo, const std::function<void(fiscal::CabecalhoNota&)>& ajuste = {}) {
    fiscal::CabecalhoNota n = cabecalho(tipo);
    if (ajuste) ajuste(n);
    grava(n);
    remonta();
  }
  QString m(int i) { return f->m[i]->text(); }
  static bool parcela(int i) {
    return std::find(fiscal::pedidos::valorparcela.begin(), fiscal::pedidos::valorparcela.end(), i) !=
           fiscal::pedidos::valorparcela.end();
  }
};

// Guards the order that code reading the header by position depends on. A column inserted among
// the first 69 shifts the later ones and fails here, while columns added after position 68 do no
// harm.
TEST_F(Remonta, EveryHeaderTableKeepsTheSaversOrderInItsFirstPositions) {
  for (const char* t : {"NOTAS", "NOTAS1", "NFCE"}) {
    // LIMIT 0 brings the column names without rows, so the test works on empty tables.
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM [%1] LIMIT 0").arg(QLatin1String(t)));
    // Fatal on purpose: with fewer than 69 columns the loop below would ask for names that do not
    // exist. The names are compared without regard to case.
    ASSERT_GT(rs.fieldCount(), 68) << t;
    for (int i = 0; i < 69; ++i)
      EXPECT_EQ(rs.fieldName(i).compare(QString::fromUtf8(Posicoes[i]), Qt::CaseInsensitive), 0)
          << t << " " << i << " " << rs.fieldName(i).toStdString();
  }
}

TEST_F(Remonta, ANumberWithoutHeaderShowsOnlyItsWorkingItems) {
  // Two working items that differ in kind, 3 and 1. The count of 1 checked at the end shows that
  // the other kind's item is left out of the list.
  itemdanota(QString(""), 3, QStringLiteral("0001"), QStringLiteral("EXTINTOR"), false);
  itemdanota(QString(""), 1, QStringLiteral("0002"), QStringLiteral("OUTRO TIPO"), false);
  // A value without decimals, so that "7,00" afterwards tells two things: the amount was kept when
  // the note was cleared, and it was put into the format of amounts.
  f->m[5]->setText(QStringLiteral("7"));
  poe(49, QStringLiteral("DESCRICAO"));
  f->CM->setEnabled(false);
  // No header was saved under 000077, so leaving the number box takes the path of an unknown note.
  // The box is emptied again and the form goes back to "Nova Nota".
  sai(11, QStringLiteral("000077"));
  // A null QString equals an empty one in Qt, so this comparison accepts both.
  EXPECT_EQ(f->texto(11), QString());
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Nova Nota"));
  EXPECT_FALSE(f->estado.notacarregada);
  EXPECT_EQ(f->texto(49), QString());
  EXPECT_TRUE(f->CM->isEnabled());
  EXPECT_EQ(m(5), QStringLiteral("7,00"));
  EXPECT_EQ(f->Movimentos->recordset().count(), 1);
  EXPECT_EQ(s.etapa, 0);
}

TEST_F(Remonta, AHeaderOfNullsEmptiesTheTextBoxesAndZeroesTheAmounts) {
  modo(1);
  // Names one column and leaves the others without a value. The row has no note number, so it
  // cannot be opened by number as remonta does; the next statement opens the whole table instead,
  // which works because this is its one row.
  bnc().execute(QStringLiteral("INSERT INTO NOTAS (status) VALUES (FALSE)"));
  db::sharedRecordSet(QStringLiteral("rsnotas")).open(bnc(), QStringLiteral("SELECT * FROM NOTAS"));
  // The boxes expected to end up empty. The first three payment terms, 12, 7 and 9, are kept apart
  // because a null shows as "0" there, whereas the later terms 40 and 64 to 69 are emptied.
  const int textos[] = {0,  1,  4,  11, 13, 29, 6,  8,  5,  3,  28, 22, 23, 24, 25, 26, 27, 14, 15, 17, 18, 34,
                        36, 35, 37, 39, 38, 40, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};
  // The boxes are filled beforehand so that an empty box afterwards is the work of the reload and
  // not the state of a newly opened form. The amounts below get "9" and the freight button is
  // checked for the same reason.
  for (int i : textos) poe(i, QStringLiteral("x"));
  for (int i : {12, 7, 9}) poe(i, QStringLiteral("x"));
  f->l[10]->setText(QStringLiteral("x"));
  poe(16, QStringLiteral("OBS ANTERIOR"));
  for (int i : {0,  1,  3,  4,  5,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 2,
                22, 23, 24, 25, 26, 27, 28, 30, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61})
    f->m[i]->setText(QStringLiteral("9"));
  f->op[2]->setChecked(true);
  f->Remonta();

  for (int i : textos) EXPECT_EQ(f->texto(i), QString()) << "t(" << i << ")";
  for (int i : {12, 7, 9}) EXPECT_EQ(f->texto(i), QStringLiteral("0")) << "t(" << i << ")";
  EXPECT_EQ(f->texto(2), QString());
  for (int i : {0,  1,  3,  4,  5,  9,  10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 2,
                22, 23, 24, 25, 26, 27, 28, 30, 51, 52, 53, 54, 55, 56, 58, 59, 60, 61})
    // An amount's zero as amounts show it; the negotiated discount is a rate.
    EXPECT_EQ(m(i), i == 17 ? QStringLiteral("0") : QStringLiteral("0,00")) << "m(" << i << ")";
  EXPECT_EQ(f->l[10]->text(), QString());
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 0,00"));
  EXPECT_EQ(f->Label9->text(), QStringLiteral("R$ 0,00"));
  EXPECT_FALSE(f->op[2]->isChecked());
  // The remarks box is the exception to the emptying: null remarks columns leave the earlier text
  // in place.
  EXPECT_EQ(f->texto(16), QStringLiteral("OBS ANTERIOR"));
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Nota Fechada"));
  EXPECT_TRUE(f->estado.notacarregada);
}

TEST_F(Remonta, TheSavedHeaderComesBackIntoItsBoxes) {
  modo(1);
  // The form already shows the client of the saved header, which keeps the client's own rule from
  // running and touching other boxes during the reload.
  poe(2, QStringLiteral("00001"));
  gravaeremonta(1);
  // Box number and expected text, each traceable to cabecalho. The terms 30, 60 and 90 are in
  // boxes 12, 7 and 9, and their due dates in 70 to 72. Both order numbers, boxes 0 and 17, hold
  // 0000112024.
  const std::pair<int, const char*> textos[] = {{0, "0000112024"},  {1, "15/03/2024 10:00:00"},
                                                {4, "00003"},       {11, "000041"},
                                                {2, "00001"},       {13, "5102"},
                                                {29, "VENDA"},      {6, "00002"},
                                                {8, "ABC-1234"},    {5, "SP"},
                                                {12, "30"},         {7, "60"},
                                                {9, "90"},          {3, "15/03/2024 10:00:00"},
                                                {28, "2"},          {22, "CAIXA"},
                                                {23, "TARV"},       {24, "1/2"},
                                                {25, "10,5"},       {26, "9"},
                                                {27, "123"},        {14, "1"},
                                                {15, "01/03/2024"}, {16, "ENTREGAR PELA MANHA"},
                                                {17, "0000112024"}, {18, "SP-7"},
                                                {34, "124"},        {36, ""},
                                                {35, ""},           {37, ""},
                                                {40, "0"},          {64, "0"},
                                                {69, "0"},          {70, "14/04/2024"},
                                                {71, "14/05/2024"}, {72, "13/06/2024"},
                                                {73, ""},           {79, ""}};
  for (const auto& [i, esperado] : textos) EXPECT_EQ(f->texto(i), QString::fromUtf8(esperado)) << "t(" << i << ")";
  // Cents from cabecalho in the format of the boxes: 2550 gives "25,50" and 123450 gives
  // "1.234,50". The withheld taxes are expected twice, in 26, 27, 28 and 30 and again in 58 to 61,
  // because the reload fills both sets from the same four columns.
  const std::pair<int, const char*> caixas[] = {
      {1, "1.000,00"}, {0, "180,00"},  {4, "25,50"},     {3, "1,01"},    {5, "1.100,00"}, {9, "50,00"},  {11, "10,50"},
      {12, "2,00"},    {13, "3,00"},   {14, "77,25"},    {15, "1.234,50"}, {10, "134,50"}, {18, "411,50"}, {19, "411,50"},
      {21, "411,50"},  {17, "5,5"},    {20, "10,25"},    {2, "5,00"},    {22, "0,00"},    {23, "0,00"},  {51, "0,00"},
      {56, "0,00"},    {24, "1,50"},   {25, "2,00"},     {26, "0,65"},   {27, "3,00"},    {28, "1,00"},  {30, "1,50"},
      {58, "0,65"},    {59, "3,00"},   {60, "1,00"},     {61, "1,50"}};
  for (const auto& [i, esperado] : caixas) EXPECT_EQ(m(i), QString::fromUtf8(esperado)) << "m(" << i << ")";
  EXPECT_EQ(f->l[10]->text(), QStringLiteral("TRANSPORTES LTDA"));
  EXPECT_EQ(f->l1->text(), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(f->Label9->text(), QStringLiteral("R$ 1.234,50"));
  EXPECT_TRUE(f->op[2]->isChecked());
  EXPECT_TRUE(f->estado.notacarregada);
}

// Every amount box of a reloaded note, and the total's captions, show the
// amount with two decimals and the decimal comma (all four decimals when
// it has more), and the box reads back as the amount stored.
TEST_F(Remonta, TheAmountsComeBackWithTwoDecimalsAndReadBackAsStored) {
  // Box and caption differ on the last value alone: 0.1235 keeps its four decimals in the box,
  // "0,1235", but the caption rounds it to "R$ 0,12". The others cover a negative amount, zero, a
  // missing second decimal and the thousands separator.
  const struct {
    const char* valor;
    const char* caixa;
    const char* legenda;
  } valores[] = {{"-3", "-3,00", "R$ -3,00"},           {"0", "0,00", "R$ 0,00"},
                 {"1234.5", "1.234,50", "R$ 1.234,50"},  {"125.5", "125,50", "R$ 125,50"},
                 {"1000000", "1.000.000,00", "R$ 1.000.000,00"}, {"0.1235", "0,1235", "R$ 0,12"}};
  using N = fiscal::CabecalhoNota;
  // A field may appear twice with different boxes, as the four withheld taxes do. The ISS is
  // missing here because its box is added separately below.
  const std::pair<Money N::*, int> caixas[] = {
      {&N::baseicms, 1},      {&N::valoricms, 0},    {&N::basesubst, 4},         {&N::valorsubst, 3},
      {&N::totalprodutos, 5}, {&N::frete, 11},       {&N::seguro, 12},           {&N::outras, 13},
      {&N::ipi, 14},          {&N::totalnota, 15},   {&N::totalservicos, 10},    {&N::descontopecas, 24},
      {&N::descontoservicos, 25}, {&N::pis, 26},     {&N::cofins, 27},           {&N::csll, 28},
      {&N::irrf, 30},         {&N::pis, 58},         {&N::cofins, 59},           {&N::csll, 60},
      {&N::irrf, 61}};
  for (int tipo : {1, 3, 4}) {
    for (const auto& v : valores) {
      SCOPED_TRACE(std::string(v.valor) + " in a note of kind " + std::to_string(tipo));
      // The optional is dereferenced without a check, so a literal added to the table above must
      // be one that Money::parse accepts.
      const Money valor = *Money::parse(QString::fromLatin1(v.valor));
      modo(tipo);
      // A marker that no amount can produce. Kind 4 must overwrite it with the services total, and
      // kinds 1 and 3 must leave it standing.
      f->m[57]->setText(QStringLiteral("x"));
      gravaeremonta(tipo, [&](N& n) {
        for (const auto& [campo, caixa] : caixas) n.*campo = valor;
        n.valoriss = valor;
      });
      std::vector<int> indices;
      for (const auto& c : caixas) indices.push_back(c.second);
      indices.push_back(9);  // the ISS, by the note's or the service's columns
      // Only a service invoice shows the services total in its own frame too.
      if (tipo == 4) indices.push_back(57);
      for (int i : indices) {
        EXPECT_EQ(m(i), QString::fromLatin1(v.caixa)) << "m(" << i << ")";
        // The way back matters as much as the display: "1.234,50" has to be read as 1234.5 again,
        // or saving a reloaded note would change its amounts.
        EXPECT_EQ(Money::fromDouble(fiscal::numerodacaixa(m(i))), valor) << "m(" << i << ")";
      }
      if (tipo != 4) {
        EXPECT_EQ(m(57), QStringLiteral("x"));
      }
      EXPECT_EQ(f->l1->text(), QString::fromLatin1(v.legenda));
      EXPECT_EQ(f->Label9->text(), QString::fromLatin1(v.legenda));
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela(tipo))));
    }
  }
}

TEST_F(Remonta, AnotherClientsNoteKeepsTheSalesmanItWasSavedWith) {
  // Gives the same order code a second salesman, 00099. The header says 00003, so the checks on
  // box 4 show which of the two sources the reload ends with.
  key(QStringLiteral("BNC7"))
      .execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, vendedor) VALUES (?, ?)"),
               {QStringLiteral("0000112024"), QStringLiteral("00099")});
  // The same client on the form: its rule does not run again.
  modo(1);
  poe(2, QStringLiteral("00001"));
  // A marker in the label that the client's rule fills. It survives when the form's client equals
  // the header's, and in the second half it is replaced by "CLIENTE 00001", which shows that the
  // rule ran.
  f->l[5]->setText(QStringLiteral("sem regra"));
  gravaeremonta(1);
  EXPECT_EQ(f->l[5]->text(), QStringLiteral("sem regra"));
  EXPECT_EQ(f->texto(4), QStringLiteral("00003"));
  bnc().execute(QStringLiteral("DELETE FROM NOTAS"));

  // Another client: its rule runs, and the note keeps its salesman.
  modo(1);
  // Client 00050 on the form against 00001 in the header makes the reload change the client, and
  // that sets off the client's rule. The salesman must still be the header's after the rule has
  // run.
  poe(2, QStringLiteral("00050"));
  grava(cabecalho(1));
  remonta();
  EXPECT_EQ(f->l[5]->text(), QStringLiteral("CLIENTE 00001"));
  EXPECT_EQ(f->texto(2), QStringLiteral("00001"));
  EXPECT_EQ(f->texto(4), QStringLiteral("00003"));
}

TEST_F(Remonta, TheCombosOfAnElectronicNoteFindTheirStoredEntries) {
  struct Caso {
    QVariant indPres;
    const char* pres;  // the entry Combo11 shows
    QVariant cstpis;
    const char* pis;
  };
  // The last two columns show what happens when a stored value has no match. A presence of 7 ends
  // on entry 4, and a null one on entry 9. The tax situation is matched by its whole text: a bare
  // "99" does not find "99 - Outras Operações" but ends on the entry for 49, and a null ends on
  // the first entry.
  const Caso casos[] = {
      {9, "9 - Não presencial, outros.", QStringLiteral("99 - Outras Operações"), "99 - Outras Operações"},
      {7, "4 - NFC-e em operação com entrega a domicílio;", QStringLiteral("99"), "49 - Outras Operações de Saída"},
      {QVariant(), "9 - Não presencial, outros.", QStringLiteral("01 - Operação Tributável"), "01 - Operação Tributável"},
      {3, "3 - Teleatendimento;", QVariant(), "01 - Operação Tributável"},
  };
  for (const Caso& c : casos) {
    modo(3);
    // Moves the selections away from their starting entries, so that a combo the reload did not
    // touch could not pass for one it set to index 0.
    f->Combo5->setCurrentIndex(1);
    f->Combo11->setCurrentIndex(2);
    f->cstpis->setCurrentIndex(1);
    grava(cabecalho(3));
    // Stores values the saver would not write from this header, among them the series as "001"
    // where cabecalho has "1". The series combo is still expected on its first entry.
    altera(3, QStringLiteral("indPres = ?, cstpis = ?, serienfe = ?"), {c.indPres, c.cstpis, QStringLiteral("001")});
    remonta();
    const std::string nome = c.indPres.toString().toStdString() + " " + c.cstpis.toString().toStdString();
    EXPECT_EQ(f->Combo11->currentText(), QString::fromUtf8(c.pres)) << nome;
    EXPECT_EQ(f->cstpis->currentText(), QString::fromUtf8(c.pis)) << nome;
    EXPECT_EQ(f->Combo5->currentIndex(), 0) << nome;
    EXPECT_EQ(f->cstipi->currentText(), QStringLiteral("53 - Saída não tributada")) << nome;
    EXPECT_EQ(f->Combo10->currentText(), QStringLiteral("1 - Consumidor final")) << nome;
    // The header's indicator is 9; the client's registration decides last.
    EXPECT_EQ(f->Combo12->currentIndex(), 0) << nome;
    EXPECT_EQ(f->Label27->text(), QStringLiteral("123")) << nome;
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  }
  // A combo without entries is left as it was.
  modo(3);
  // Without entries there is nothing to match 53 against. The combo is made editable so that it
  // can show a text at all, and that text must survive the reload.
  f->cstipi->clear();
  f->cstipi->setEditable(true);
  f->cstipi->setEditText(QStringLiteral("livre"));
  gravaeremonta(3);
  EXPECT_EQ(f->cstipi->currentText(), QStringLiteral("livre"));
}

TEST_F(Remonta, TheIssOfASeriesANoteFollowsItsWithholdingFlag) {
  struct Caso {
    QVariant issretido;
    const char* m9;
    const char* m45;
  };
  // The ISS itself reads 50,00 in all three cases. The withheld amount of 40 is shown in m(45)
  // when the flag is false and gives "0,00" when it is true; a null flag leaves the box untouched,
  // which the marker "antes" proves.
  const Caso casos[] = {{QVariant(), "50,00", "antes"}, {false, "50,00", "40,00"}, {true, "50,00", "0,00"}};
  for (const Caso& c : casos) {
    modo(2);
    f->m[45]->setText(QStringLiteral("antes"));
    grava(cabecalho(2));
    altera(2, QStringLiteral("issretido = ?, valorissretido = ?"), {c.issretido, QVariant::fromValue(Money::fromUnits(40))});
    remonta();
    EXPECT_EQ(m(9), QString::fromLatin1(c.m9)) << c.issretido.toString().toStdString();
    EXPECT_EQ(m(45), QString::fromLatin1(c.m45)) << c.issretido.toString().toStdString();
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS1")); });
  }
}

TEST_F(Remonta, TheCityDataAndButtonsOfTheServiceNotes) {
  struct Caso {
    int tipo;
    bool cancelada;
    const char* protocolo;
    bool cancelar;    // "Cancelar NFSe"
    bool enviar;      // "Enviar Rps", the end state of a series A note
    const char* t63;  // the service invoice's cancellation date
    const char* t84;  // the series A note's
  };
  // For a series A note a cancellation date turns "Cancelar NFSe" off and leaves "Enviar Rps" on,
  // a protocol does the reverse, and with neither both stay on. The cancellation date goes to box
  // 63 for kind 4 and to box 84 for kind 2; the other box of the pair is emptied.
  const Caso casos[] = {
      {4, true, "", false, true, "20/03/2024", ""}, {4, false, "PROT1", true, false, "", ""},
      {2, true, "", false, true, "", "20/03/2024"}, {2, false, "PROT1", true, false, "", ""},
      {2, false, "", true, true, "", ""},
  };
  for (const Caso& c : casos) {
    modo(c.tipo);
    poe(63, QStringLiteral("x"));
    poe(84, QStringLiteral("x"));
    // Start states opposite to the ones the reload has to bring about: box 63 must be disabled by
    // a cancellation, CommandXPFree18 by a cancelled service invoice, and idanfe must be enabled
    // in all cases.
    f->t[63]->setEnabled(true);
    f->CommandXPFree18->setEnabled(true);
    f->idanfe->setEnabled(false);
    // Freight by the issuer would run that option's click, which enables "Enviar Rps" and would
    // hide the effect of the protocol on the same button. This first reload sees the row without
    // city data; the checks apply to the second one, after altera.
    gravaeremonta(c.tipo, [](fiscal::CabecalhoNota& n) { n.fretepeloemitente = false; });
    altera(c.tipo,
           QStringLiteral("numeronfse = ?, codigoverificacao = ?, [data autorizacao] = ?, [DATA CANCELAMENTO] = ?, "
                          "PROTOCOLO = ?"),
           {QStringLiteral("900"), QStringLiteral("AB12"), QDateTime(QDate(2024, 3, 16), QTime(8, 30)),
            c.cancelada ? QVariant(QDateTime(QDate(2024, 3, 20), QTime(0, 0))) : QVariant(), QString::fromLatin1(c.protocolo)});
    remonta();
    const std::string nome = std::to_string(c.tipo) + " " + std::to_string(c.cancelada) + " " + c.protocolo;
    EXPECT_EQ(f->Label14[35]->text(), QStringLiteral("900")) << nome;
    EXPECT_EQ(f->Label14[37]->text(), QStringLiteral("AB12")) << nome;
    EXPECT_EQ(f->texto(83), QStringLiteral("16/03/2024 08:30:00")) << nome;
    EXPECT_EQ(f->texto(63), QString::fromLatin1(c.t63)) << nome;
    EXPECT_EQ(f->texto(84), QString::fromLatin1(c.t84)) << nome;
    EXPECT_EQ(f->t[63]->isEnabled(), !c.cancelada) << nome;
    EXPECT_TRUE(f->idanfe->isEnabled()) << nome;
    // Kind 4 with a cancellation is the one combination that disables it; a cancelled series A
    // note leaves it enabled.
    EXPECT_EQ(f->CommandXPFree18->isEnabled(), !(c.tipo == 4 && c.cancelada)) << nome;
    // A service invoice's cancelled flag decides these two later.
    if (c.tipo == 2) {
      EXPECT_EQ(f->CAncelarnf->isEnabled(), c.cancelar) << nome;
      EXPECT_EQ(f->CommandXPFree10->isEnabled(), c.enviar) << nome;
    }
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS1")); });
  }
}

TEST_F(Remonta, TheFreightByTheIssuerSelectsEmitenteAndRunsItsClick) {
  struct Caso {
    QVariant frete;
    bool destinatario;  // "Destinatário" selected before
    bool emitente;
  };
  // Freight "1" selects op[2] whatever was chosen before. With "2" or null the reload clears op[2]
  // but does not select op[3], so the fourth case ends with neither checked and the third keeps
  // op[3] because it was already checked.
  const Caso casos[] = {{QStringLiteral("1"), false, true},
                        {QStringLiteral("1"), true, true},
                        {QStringLiteral("2"), true, false},
                        {QStringLiteral("2"), false, false},
                        {QVariant(), false, false}};
  for (const Caso& c : casos) {
    modo(4);
    f->op[c.destinatario ? 3 : 2]->setChecked(true);
    grava(cabecalho(4));
    // The protocol is there to disable "Enviar Rps". Finding the button enabled afterwards can
    // then be put down to the click of the freight option, and not to its state before the reload.
    altera(4, QStringLiteral("[FRETE POR CONTA] = ?, PROTOCOLO = ?"), {c.frete, QStringLiteral("PROT1")});
    remonta();
    const std::string nome = c.frete.toString().toStdString() + " " + std::to_string(c.destinatario);
    EXPECT_EQ(f->op[2]->isChecked(), c.emitente) << nome;
    EXPECT_EQ(f->op[3]->isChecked(), c.destinatario && !c.emitente) << nome;
    // Its click enables "Enviar Rps", which the city's protocol disabled.
    if (c.emitente) {
      EXPECT_TRUE(f->CommandXPFree10->isEnabled()) << nome;
    }
    testsupport::escrevefinais(bnc().database(), [&] { bnc().execute(QStringLiteral("DELETE FROM NOTAS1")); });
  }
}

TEST_F(Remonta, TheRemarksAddOnlyTheColumnsThatHoldText) {
  struct Caso {
    QVariantList obs;  // OBSERVAÇÕES, then 1 to 4
    const char* t16;
  };
  // The first column replaces the box unless it is null, and each later one adds a line break and
  // its text if it holds any. So null, null, "C" gives "ANTES", break, "C", while an empty first
  // column wipes "ANTES" and the result begins with the break: "", then "C", then "D".
  const Caso casos[] = {
      {{QStringLiteral("A"), QStringLiteral("B"), QVariant(), QVariant(), QVariant()}, "A\nB"},
      {{QVariant(), QVariant(), QStringLiteral("C"), QVariant(), QVariant()}, "ANTES\nC"},
      {{QStringLiteral("A"), QString(""), QString(""), QString(""), QString("")}, "A"},
      {{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}, "ANTES"},
      {{QString(""), QString(""), QStringLiteral("C"), QString(""), QStringLiteral("D")}, "\nC\nD"},
  };
  for (const Caso& c : casos) {
    modo(1);
    poe(16, QStringLiteral("ANTES"));
    grava(cabecalho(1));
    altera(1,
           QStringLiteral("[OBSERVAÇÕES] = ?, [OBSERVAÇÕES 1] = ?, [OBSERVAÇÕES 2] = ?, [OBSERVAÇÕES 3] = ?, "
                          "[OBSERVAÇÕES 4] = ?"),
           c.obs);
    remonta();
    // The box keeps each line break as one "\n".
    EXPECT_EQ(f->texto(16), QString::fromUtf8(c.t16)) << c.t16;
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
  }
}

TEST_F(Remonta, LaterInstalmentsAndBothSetsOfWithheldTaxes) {
  // One kind from each of the two shared tables, NOTAS1 and NOTAS, as both must bring back the
  // later instalments and the withheld taxes.
  for (int tipo : {4, 3}) {
    modo(tipo);
    gravaeremonta(tipo, [](fiscal::CabecalhoNota& n) {
      // Uses the fourth, fifth and tenth slots and leaves the sixth to ninth at zero, so a box fed
      // from a neighbouring column shows up as a wrong number. The tenth is the last slot and
      // proves that the reload reaches the end.
      n.prazos = {30, 60, 90, 120, 150, 0, 0, 0, 0, 210};
      n.parcelas = {Money::fromUnits(1),
                    Money::fromUnits(2),
                    Money::fromUnits(3),
                    Money::fromUnits(4),
                    Money::fromUnits(5),
                    Money(),
                    Money(),
                    Money(),
                    Money(),
                    Money::fromCents(1050)};
      // The fourth and tenth due dates are set, at 120 and 210 days from 15 March, but not the
      // fifth. Its box 74 must stay empty although its term is 150: the reload shows the stored
      // date and does not work one out from the term.
      n.vencimentos[3] = QDate(2024, 7, 13);
      n.vencimentos[9] = QDate(2024, 10, 11);
    });
    EXPECT_EQ(f->texto(40), QStringLiteral("120")) << tipo;
    EXPECT_EQ(m(23), QStringLiteral("4,00")) << tipo;
    EXPECT_EQ(f->texto(64), QStringLiteral("150")) << tipo;
    EXPECT_EQ(m(51), QStringLiteral("5,00")) << tipo;
    for (int i : {65, 66, 67, 68}) EXPECT_EQ(f->texto(i), QStringLiteral("0")) << tipo << " t(" << i << ")";
    for (int i : {52, 53, 54, 55}) EXPECT_EQ(m(i), QStringLiteral("0,00")) << tipo << " m(" << i << ")";
    EXPECT_EQ(f->texto(69), QStringLiteral("210")) << tipo;
    EXPECT_EQ(m(56), QStringLiteral("10,50")) << tipo;
    EXPECT_EQ(f->texto(73), QStringLiteral("13/07/2024")) << tipo;
    for (int i : {74, 75, 76, 77, 78}) EXPECT_EQ(f->texto(i), QString()) << tipo << " t(" << i << ")";
    EXPECT_EQ(f->texto(79), QStringLiteral("11/10/2024")) << tipo;
    for (int i : {26, 58}) EXPECT_EQ(m(i), QStringLiteral("0,65")) << tipo;
    for (int i : {27, 59}) EXPECT_EQ(m(i), QStringLiteral("3,00")) << tipo;
    for (int i : {28, 60}) EXPECT_EQ(m(i), QStringLiteral("1,00")) << tipo;
    for (int i : {30, 61}) EXPECT_EQ(m(i), QStringLiteral("1,50")) << tipo;
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela(tipo))));
  }
  // A null term empties its box while a null value shows "0,00".
  modo(1);
  grava(cabecalho(1));
  // The term and the value of instalment 7 go to t(66) and m(53), and the fourth term to t(40).
  // The saver writes zeros for unused instalments, so the nulls have to be put in by hand.
  altera(1, QStringLiteral("[CONDICOES DE PAGAMENTO 4] = NULL, parcela7 = NULL, valparc7 = NULL"), {});
  remonta();
  EXPECT_EQ(f->texto(40), QString());
  EXPECT_EQ(f->texto(66), QString());
  EXPECT_EQ(m(53), QStringLiteral("0,00"));
}

// A column the header row lacks ends the reload: after the note number the
// form tells it; after the quote code it passes without a word.
TEST_F(Remonta, AFailingReadReachesTheNumbersHandlerAndPassesTheQuotesSilently) {
  modo(3);
  grava(cabecalho(3));
  // Dropped after the save, so the row exists but the reload fails when it asks for this column.
  // The table stays like this for the second half of the test, which runs into the same failure
  // from another box.
  bnc().database().executeNative(QStringLiteral(R"(ALTER TABLE "mestre1"."notas" DROP COLUMN "observações 4")"));
  // A marker in a box that is filled after the remarks. If it is still there, the reload stopped
  // at the missing column and did not carry on past it.
  poe(17, QStringLiteral("x"));
  // The expected dialog is registered before the box is left, because the handler shows it while
  // sai is still running.
  h.dialogs().expectQuestion(QStringLiteral("Erro em Lost na linha 0 3265 - coluna OBSERVAÇÕES 4"));
  sai(11, Numero);
  EXPECT_EQ(h.dialogs().shown().back().title, QStringLiteral("t_lostfocus"));
  EXPECT_EQ(f->texto(16), QStringLiteral("ENTREGAR PELA MANHA"));  // read before the failure
  EXPECT_EQ(f->texto(17), QStringLiteral("x"));                    // not reached
  // The note found stays the note in hand.
  EXPECT_EQ(f->texto(11), Numero);
  EXPECT_EQ(f->Label2->text(), QStringLiteral("Nota Fechada"));
  EXPECT_TRUE(f->estado.notacarregada);

  modo(3);
  poe(17, QStringLiteral("x"));
  // Counts the dialogs so far. Exactly one more is allowed, the question about the existing note,
  // so a message about the missing column would make the check below fail.
  const qsizetype antes = h.dialogs().shown().size();
  h.dialogs()
      .expectQuestion(QStringLiteral("Já Existe uma Nota Emitida com Este Número de Ordem!"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  // The order code of the saved header, which leads to the question about a note already issued.
  // After the answer "no" the number box shows that note, and the untouched marker in box 17 shows
  // that its reload broke off here too.
  sai(0, QStringLiteral("0000112024"));
  EXPECT_EQ(h.dialogs().shown().size(), antes + 1);
  EXPECT_EQ(f->texto(11), Numero);
  EXPECT_EQ(f->texto(17), QStringLiteral("x"));
}

// Saving a reloaded note stores the header it was reloaded from, for every
// column the reload restores (the saver derives the others anew).
TEST_F(Remonta, ASaveAfterTheReloadStoresTheSameHeader) {
  for (int tipo = 1; tipo <= 5; ++tipo) {
    modo(tipo);
    // The header's own client, so that the client's rule does not run during the reload and change
    // what is saved again.
    poe(2, QStringLiteral("00001"));
    gravaeremonta(tipo);
    // Read before the row is deleted, since this is the reference the second save is compared
    // with. The count is asserted because an empty set would have no values to compare.
    const db::RecordSet antes = linha(tipo);
    ASSERT_EQ(antes.count(), 1) << tipo;
    // With the row gone, the one found after the second save was written entirely from what the
    // form holds. Updating the old row could leave columns the form had lost with their former
    // values, and the comparison would not notice.
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela(tipo))));
    f->estado.notanova = false;
    // The note shown was deleted since it was loaded: written again when asked.
    h.dialogs()
        .expectQuestion(QStringLiteral("Este registro foi excluído por outra estação"), ui::ScriptedDialogs::Contains)
        .answer(ui::vbYes);
    ASSERT_EQ(f->Gravanotatemp(), 2) << tipo;
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << tipo;
    const db::RecordSet depois = linha(tipo);
    ASSERT_EQ(depois.count(), 1) << tipo;

    QStringList colunas;
    // Starts from the 69 leading columns, takes out those a save derives anew, and then adds by
    // name the columns beyond them that the given kind is expected to preserve. A new column that
    // the reload restores belongs in this list.
    for (int i = 0; i < 69; ++i) colunas << QString::fromUtf8(Posicoes[i]);
    // Written anew by every save.
    for (const char* c : {"DEVOLUÇAO", "NOVOS", "RETER", "SAIDA", "ICMS 25% RECARGA"}) colunas.removeAll(QString::fromUtf8(c));
    // A service invoice's nature comes from its operation combo.
    if (tipo == 4)
      for (const char* c : {"CPOF", "NATUREZA"}) colunas.removeAll(QString::fromLatin1(c));
    // Starts at 5 because the first four terms and values are already among the 69 leading
    // columns, under the names CONDICOES DE PAGAMENTO and VALOR DA. The due dates have no place
    // there, so VENC starts at 1.
    for (int k = 5; k <= 10; ++k) colunas << QStringLiteral("parcela%1").arg(k) << QStringLiteral("valparc%1").arg(k);
    for (int k = 1; k <= 10; ++k) colunas << QStringLiteral("VENC%1").arg(k);
    colunas << QStringLiteral("PIS") << QStringLiteral("COFINS") << QStringLiteral("CSLL") << QStringLiteral("IRRF");
    // The tax situations and indicators come back on an NF-e and an NFC-e only.
    if (tipo == 3 || tipo == 5)
      for (const char* c : {"cstpis", "cstipi", "indFinal", "indPres", "indIEDest"}) colunas << QString::fromLatin1(c);
    // The cash registers and wallets, the electronic status, and what each
    // kind of note adds.
    for (int k = 1; k <= 10; ++k) colunas << QStringLiteral("caixa%1").arg(k) << QStringLiteral("cart%1").arg(k);
    for (const char* c : {"nfegerada", "transmitida", "protocolo", "autorizacao"}) colunas << QString::fromLatin1(c);
    if (tipo == 3 || tipo == 5)
      for (const char* c : {"mod", "necf", "ncoo", "vBCUFDest", "pICMSUFDest", "nfref", "chareferencia", "importacao",
                            "chaveacesso", "cancelamento", "NDI", "DDI", "nadi", "seqadi", "cfabricante", "vdescadi"})
        colunas << QString::fromLatin1(c);
    if (tipo == 4)
      for (const char* c : {"nfesubstituida", "zerariss", "motivosubst", "data envio", "issretido", "valorinss", "valorissretido",
                            "valordeducoes", "codigoobra", "art", "outrasretencoes", "descontoincondicionado",
                            "descontocondicionado"})
        colunas << QString::fromLatin1(c);
    // Compares by column name and as text, and reports the kind with the column, so one run lists
    // all the columns that changed instead of stopping at the first.
    for (const QString& c : colunas) EXPECT_EQ(depois[c].text(), antes[c].text()) << tipo << " " << c.toStdString();
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela(tipo))));
  }
}

}  // namespace
