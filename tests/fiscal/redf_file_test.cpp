// The REDF file of sales and purchase notes: the notes list with the
// check of each party, the records 10 to 90 of both series and of purchase
// notes (two whole files compared line by line), the stops of the run, the
// clean-up of NULL amounts, and the bytes: UTF-8 without a byte-order mark,
// CR LF, the comma whatever the locale.

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QStringDecoder>
#include <clocale>

#include "core/schema_update.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/note_company_record.h"
#include "redf_fixture.h"

namespace {

using fiscal::DirecaoRedf;
using fiscal::ParadaRedf;
using fiscal::SerieRedf;
using testredf::em;
using testredf::m;

// The fields each record type holds (30: series U and purchases / series A).
int campos(const QString& linha, SerieRedf serie) {
  // The field count includes the record type and any empty fields at the end, since split keeps
  // empty parts. An unknown type gives -1, which no split can match, so a stray line fails the
  // comparison.
  static const QHash<QString, int> Por{{"10", 5}, {"20", 24}, {"40", 15}, {"50", 16}, {"60", 4}, {"90", 6}};
  const QString tipo = linha.left(2);
  if (tipo == QLatin1String("30")) return serie == SerieRedf::A ? 13 : 12;
  return Por.value(tipo, -1);
}

// The end of record 20, from the separator after the CFOP on, as the client of the fixture fills
// it. It is appended to the part that changes from note to note.
const QString Cliente20 = QStringLiteral("|||11444777000161|JOSÉ DA SILVA|RUA A|0||CENTRO|SANTOS|SP|11010000||1332221111|123456");
// The two forms differ in the freight field. In the sales below it is 0 when FRETE POR CONTA holds
// 1, and 1 in the note that does not set it. In the purchases it is 1 for the note with a freight
// amount and 0 for the one without.
const QString Transporte0 = QStringLiteral("50|0|||||||||||||0,000|0,000");
const QString Transporte1 = QStringLiteral("50|1|||||||||||||0,000|0,000");

class RedfArquivo : public testredf::RedfBase {
 protected:
  // Client 00045 is the one a note carries unless a test names another, so it is registered before
  // any note is written.
  void SetUp() override {
    RedfBase::SetUp();
    cliente(QStringLiteral("00045"));
  }

  // A goods-led note of two goods lines and one service, a cancelled note
  // at 23:59:30 of the last day, and a note of the next month.
  void periodoseriesu() {
    // The amounts are chosen to be told apart in record 40: 300 of goods and 50 of services come
    // out as 350,00, the discount as 5,00, the ISS as 2,50. The NULL insurance must be written as
    // 0,00. The two CFOPs, 5102/5933, are there to be split between the note and its service.
    notavenda(QStringLiteral("NOTAS"), QStringLiteral("000123"), em(10, 3),
              {{"DATA DA SAIDA", em(11, 3)},
               {"CPOF", "5102/5933"},
               {"VALOR TOTAL DOS PRODUTOS", m(300)},
               {"VALOR TOTAL DOS SERVICOS", m(50)},
               {"BASE CALCULO ICMS", m(300)},
               {"VALOR ICMS", m(54)},
               {"VALOR DO FRETE", m(10)},
               {"VALOR DO SEGURO", QVariant()},
               {"VALOR DESCONTO PECAS", m(5)},
               {"VALOR TOTAL DA NOTA", m(355)},
               {"VALOR DO ISS", m(2.5)},
               {"FRETE POR CONTA", "1"}});
    // The unit U is a single letter and is written as UN, and the ST 00 is widened to 000.
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000123"},
                                                 {"CODIGO DO PRODUTO", "01001"},
                                                 {"DESCRIÇÃO", "EXTINTOR PÓ 4KG"},
                                                 {"ST", "00"},
                                                 {"UN", "U"},
                                                 {"QUANTIDADE", 2.0},
                                                 {"VALOR UNITÁRIO", m(100)},
                                                 {"ALICOTA ICMS", 18.0}});
    // 1.5 times 66.67 is 100.005, which rounds up to 100,01. The unit CAIXA has five letters and
    // stays whole.
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000123"},
                                                 {"CODIGO DO PRODUTO", "01002"},
                                                 {"DESCRIÇÃO", "CARGA"},
                                                 {"ST", "60"},
                                                 {"UN", "CAIXA"},
                                                 {"QUANTIDADE", 1.5},
                                                 {"VALOR UNITÁRIO", m(66.67)},
                                                 {"ALICOTA ICMS", 18.0}});
    // A service line gives no unit and no ST, yet its record has UN and 000. Its rate is the ISS,
    // 5,00, in the field where goods carry the ICMS.
    insere(QStringLiteral("MOVIMENTO VENDAS SERVICOS"), {{"NUMERO NOTA", "000123"},
                                                         {"CODIGO DO PRODUTO", "S01"},
                                                         {"DESCRIÇÃO", "RECARGA"},
                                                         {"QUANTIDADE", 1.0},
                                                         {"VALOR UNITÁRIO", m(50)},
                                                         {"ALICOTA ISS", 5.0}});
    notavenda(QStringLiteral("NOTAS"), QStringLiteral("000124"), em(31, 3, 23, 59, 30),
              {{"CANCELADA", true}, {"OBSERVAÇÕES", "NOTA EMITIDA ERRADA"}});
    // The cancelled note has an item too, so that the file can show it was left out.
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000124"}, {"CODIGO DO PRODUTO", "01001"}});
    // The first instant after the period, which must not appear. Together with the note at
    // 23:59:30 it fixes the end of the period on both sides.
    notavenda(QStringLiteral("NOTAS"), QStringLiteral("000125"), em(1, 4, 0, 0, 0));
  }
};

TEST_F(RedfArquivo, SeriesUWholePeriodWritesTheGoldenFile) {
  periodoseriesu();
  const fiscal::ResultadoRedf r = roda(pedido());
  ASSERT_EQ(r.parada, ParadaRedf::Nenhuma);
  EXPECT_EQ(QDir(r.pasta).absolutePath(), QDir(pasta.filePath(QStringLiteral("redf"))).absolutePath());
  // The trailer counts the records by type: two of 20, three of 30, and one each of 40, 50 and 60.
  // The item of the cancelled note would make the second count 4.
  const QStringList esperado{
      "10|1.0|11111111000111|01/03/2010|31/03/2010", "20|N||VENDA|0|000123|10/03/2010|11/03/2010|1|5102" + Cliente20,
      // Goods of a goods-led note carry no CFOP; its service the second one.
      "30|01001|EXTINTOR PÓ 4KG||UN|2,0000|100,0000|200,00|000|18,00|0,00|",
      "30|01002|CARGA||CAIXA|1,5000|66,6700|100,01|060|18,00|0,00|",
      "30|S01|5933RECARGA||UN|1,0000|50,0000|50,00|000|5,00|0,00|0,00",
      "40|300,00|54,00|0,00|0,00|350,00|10,00|0,00|5,00|0,00|0,00|355,00||3,00|2,50", Transporte0, "60|||",
      // The cancelled note: its record 20 alone, with its justification.
      "20|C|NOTA EMITIDA ERRADA|VENDA|0|000124|31/03/2010||1|5102" + Cliente20, "90|00002|00003|00001|00001|00001"};
  EXPECT_EQ(linhas(), esperado);

  const QByteArray b = bytes();
  EXPECT_FALSE(b.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(b.endsWith("\r\n"));
  // As many CR LF pairs as lines, and just as many LF bytes in all, means that no line ends in a
  // bare LF.
  EXPECT_EQ(b.count("\r\n"), esperado.size());
  EXPECT_EQ(b.count('\n'), esperado.size());
  EXPECT_TRUE(b.contains("JOS\xC3\x89 DA SILVA"));
  // The decoder remembers invalid sequences, so hasError covers the whole file and not just the
  // name looked for above.
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString lido = utf8(b);
  EXPECT_FALSE(utf8.hasError());
  // The file ends in CR LF, which leaves an empty piece after the last line. SkipEmptyParts drops
  // it, as it would otherwise count as a record of one field.
  for (const QString& l : lido.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    EXPECT_EQ(l.split(u'|').size(), campos(l, SerieRedf::U)) << l.toStdString();
}

// A series U note and an NF-e of one number, both of the period: each
// note's record 30 are its own items, never the other's.
TEST_F(RedfArquivo, ANoteOfOneNumberAndAnotherKindWritesOnlyItsOwnItems) {
  // The two notes share their number and differ in status. Items matched by number alone would
  // give each note both lines.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000130"), em(10, 3), {{"status", false}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000130"), em(12, 3), {{"status", true}});
  for (const auto& [codigo, status] : {std::pair{"U0001", false}, std::pair{"E0001", true}})
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000130"},
                                                 {"CODIGO DO PRODUTO", codigo},
                                                 {"DESCRIÇÃO", "EXTINTOR"},
                                                 {"UN", "UN"},
                                                 {"QUANTIDADE", 1.0},
                                                 {"VALOR UNITÁRIO", m(10)},
                                                 {"status", status}});
  ASSERT_EQ(roda(pedido()).parada, ParadaRedf::Nenhuma);
  QStringList itens;
  // The first two fields are enough: the type, and then either the note's state or the product
  // code. The codes begin with U or E to show which note an item was stored for.
  for (const QString& l : linhas())
    if (l.startsWith(QStringLiteral("20|")) || l.startsWith(QStringLiteral("30|"))) itens << l.section(u'|', 0, 1);
  EXPECT_EQ(itens, (QStringList{QStringLiteral("20|N"), QStringLiteral("30|U0001"), QStringLiteral("20|N"),
                                QStringLiteral("30|E0001")}));
}

// Two companies' series U notes of one number: each note's records 30 are
// its company's items. An item, or a note, stored without a company (the
// days the installation had one) is the first company's: A's note takes
// the item without one, and an old note without one beside B's note of its
// number writes its own item only, so that each note's records 30 sum to
// its own total.
TEST_F(RedfArquivo, EachCompanysNoteOfOneNumberWritesItsOwnItems) {
  const QString a = QStringLiteral("11.111.111/0001-11"), b = QStringLiteral("22.222.222/0001-22");
  // The table of companies has to be there before the run, since whose note is an old one depends
  // on which company comes first.
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}});
  // A is stored first and B second, and A is the one that must receive what has no company.
  for (const QString& cgc : {a, b}) insere(QStringLiteral("EMPRESA"), {{"CGC", cgc}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000140"), em(10, 3), {{"cnpj", a}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000140"), em(11, 3), {{"cnpj", b}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000150"), em(12, 3));
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000150"), em(13, 3), {{"cnpj", b}});
  // The codes tell the owner: A0001 and B0001 are stored with their companies, N0001 is stored
  // without one beside A's note, and O0001 without one beside an old note that has none either.
  const struct {
    const char* numero;
    const char* codigo;
    QVariant cnpj;
  } itens[] = {{"000140", "A0001", a}, {"000140", "B0001", b}, {"000140", "N0001", {}},
               {"000150", "O0001", {}}, {"000150", "B0002", b}};
  for (const auto& i : itens)
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", i.numero},
                                                 {"CODIGO DO PRODUTO", i.codigo},
                                                 {"DESCRIÇÃO", "EXTINTOR"},
                                                 {"UN", "UN"},
                                                 {"QUANTIDADE", 1.0},
                                                 {"VALOR UNITÁRIO", m(10)},
                                                 {"cnpj", i.cnpj}});
  ASSERT_EQ(roda(pedido()).parada, ParadaRedf::Nenhuma);
  QStringList escritos;
  for (const QString& l : linhas())
    if (l.startsWith(QStringLiteral("20|")) || l.startsWith(QStringLiteral("30|"))) escritos << l.section(u'|', 0, 1);
  // A's note 000140 takes A0001 and N0001, and B's takes B0001. The old note 000150 takes O0001
  // alone and B's note of that number B0002, so no item is written twice or lost.
  EXPECT_EQ(escritos, (QStringList{"20|N", "30|A0001", "30|N0001", "20|N", "30|B0001", "20|N", "30|O0001", "20|N", "30|B0002"}));
}

TEST_F(RedfArquivo, SeriesAMarkedNoteWritesTheGoldenFileWithItsOwnTails) {
  // One CFOP: every goods line carries it, the services none; a NULL ICMS
  // base is "00000.00" and a freight not paid by the issuer gives "1".
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000200"), em(2, 2),
            {{"VALOR TOTAL DOS PRODUTOS", m(100)}, {"VALOR TOTAL DOS SERVICOS", m(200)}, {"VALOR TOTAL DA NOTA", m(300)}});
  // This note lies inside the period but is not marked. It must not appear, which shows that the
  // marks decide and not the dates.
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000201"), em(3, 3));
  insere(QStringLiteral("MOVIMENTOS VENDAS1"), {{"NUMERO NOTA", "000200"},
                                                {"CODIGO DO PRODUTO", "02001"},
                                                {"DESCRIÇÃO", "MANGUEIRA"},
                                                {"ST", "00"},
                                                {"UN", "METROS"},
                                                {"QUANTIDADE", 2.5},
                                                {"VALOR UNITÁRIO", m(40)},
                                                {"total", m(100)},
                                                {"ALICOTA ICMS", 12.0}});
  // The rate 2.5 comes out as 2,5 and the 12.0 of the goods as 12: in series A a rate keeps just
  // the decimals it has, where series U writes two.
  insere(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), {{"NUMERO NOTA", "000200"},
                                                        {"CODIGO DO PRODUTO", "S02"},
                                                        {"DESCRIÇÃO", "INSPECAO"},
                                                        {"QUANTIDADE", 1.0},
                                                        {"VALOR UNITÁRIO", m(200)},
                                                        {"total", m(200)},
                                                        {"ALICOTA ISS", 2.5}});
  fiscal::PedidoRedf p = pedido(DirecaoRedf::Saidas, SerieRedf::A);
  // The marked note is taken by its row, though its date lies outside the period.
  p.todas = false;
  // The first key belongs to note 000200, the first one stored.
  p.chaves = {chaves(QStringLiteral("NOTAS1")).front()};
  ASSERT_EQ(roda(p).parada, ParadaRedf::Nenhuma);
  // Series A writes quantities with three decimals and unit prices with two, where series U has
  // four of each, and its ST stays at two digits. Record 10 still names March although the note is
  // of 2 February. In record 40 the 300,00 is 100 of goods plus 200 of services.
  const QStringList esperado{"10|1.0|11111111000111|01/03/2010|31/03/2010",
                             "20|N||VENDA|1|000200|02/02/2010||1|5102" + Cliente20,
                             "30|02001|5102MANGUEIRA||METROS|2,500|40,00|100,00|00|12|||",
                             "30|S02|INSPECAO||UN|1,000|200,00|200,00||2,5|||",
                             "40|00000.00|0,00|0,00|0,00|300,00|0,00|0,00|0,00|0,00|0,00|300,00||3,00|0,00",
                             Transporte1,
                             "60|||",
                             "90|00001|00002|00001|00001|00001"};
  EXPECT_EQ(linhas(), esperado);
  for (const QString& l : linhas()) EXPECT_EQ(l.split(u'|').size(), campos(l, SerieRedf::A)) << l.toStdString();
}

TEST_F(RedfArquivo, OneCfopPrefixesTheGoodsAndTheCommaStaysUnderTheCLocale) {
  // A single CFOP this time, and it goes to the goods: the item reads 5102PINO while the service
  // stays TESTE.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000300"), em(5, 3), {{"CPOF", "5102"}, {"VALOR TOTAL DOS PRODUTOS", m(10)}});
  insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000300"},
                                               {"CODIGO DO PRODUTO", "01"},
                                               {"DESCRIÇÃO", "PINO"},
                                               {"UN", "PC"},
                                               {"QUANTIDADE", 0.5},
                                               {"VALOR UNITÁRIO", m(1.25)}});
  insere(QStringLiteral("MOVIMENTO VENDAS SERVICOS"), {{"NUMERO NOTA", "000300"},
                                                       {"CODIGO DO PRODUTO", "S"},
                                                       {"DESCRIÇÃO", "TESTE"},
                                                       {"QUANTIDADE", 1.0},
                                                       {"VALOR UNITÁRIO", m(7)}});
  // Both the Qt default and the C library's locale are changed, because a number could be
  // formatted through either of them.
  const QLocale antes;
  QLocale::setDefault(QLocale::c());
  // setlocale returns a pointer into storage that a later call may overwrite, so the name is
  // copied into a string before the locale is changed.
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  const fiscal::ResultadoRedf r = roda(pedido());
  // Both locales are put back before the first ASSERT. A failed one leaves the test at once, and
  // the tests after it would run under the C locale.
  std::setlocale(LC_ALL, anterior.c_str());
  QLocale::setDefault(antes);
  ASSERT_EQ(r.parada, ParadaRedf::Nenhuma);
  const QStringList l = linhas();
  // Records 10 and 20, two of 30, then 40, 50, 60 and 90. The goods and the service therefore
  // stand at indexes 2 and 3.
  ASSERT_EQ(l.size(), 8);
  // 0.5 times 1.25 is 0.625, written as 0,63. No ST was stored, which leaves the field empty for
  // goods while the service has its fixed 000.
  EXPECT_EQ(l[2], QStringLiteral("30|01|5102PINO||PC|0,5000|1,2500|0,63|||0,00|"));
  EXPECT_EQ(l[3], QStringLiteral("30|S|TESTE||UN|1,0000|7,0000|7,00|000||0,00|0,00"));
}

TEST_F(RedfArquivo, NumbersAndUnitsFollowTheFileRules) {
  // Halves round away from zero on both sides: 0.125 gives 0,13 and -0.125 gives -0,13. 99999.995
  // carries over into 100000,00 without a thousands separator, 3 is filled up to 3,0000, and with
  // no decimals asked for the comma goes too.
  const struct {
    double valor;
    int casas;
    const char* texto;
  } numeros[] = {{1234.5, 2, "1234,50"}, {0.125, 2, "0,13"}, {-0.125, 2, "-0,13"},        {3, 4, "3,0000"},
                 {0.0005, 3, "0,001"},   {0, 2, "0,00"},     {99999.995, 2, "100000,00"}, {7, 0, "7"}};
  for (const auto& n : numeros)
    EXPECT_EQ(fiscal::numeroredf(db::Money::fromDouble(n.valor), n.casas), QString::fromUtf8(n.texto)) << n.valor;
  // A unit of one letter, or an empty one, becomes UN, and the blanks around K do not count as
  // letters. Longer units are cut at six: CAIXAS just fits and ABCDEFG loses its last letter. NULL
  // is not the same as empty and gives an empty field.
  const struct {
    QVariant un;
    const char* texto;
  } unidades[] = {{QStringLiteral("U"), "UN"},          {QStringLiteral(" K "), "UN"},         {QString(""), "UN"},
                  {QStringLiteral("CAIXAS"), "CAIXAS"}, {QStringLiteral("ABCDEFG"), "ABCDEF"}, {QVariant(), ""}};
  for (const auto& u : unidades) EXPECT_EQ(fiscal::unidaderedf(u.un), QString::fromUtf8(u.texto)) << u.texto;
}

TEST_F(RedfArquivo, ASeparatorOrLineBreakInsideAValueBecomesABlankAndEveryRecordKeepsItsFields) {
  // Blanks already in the name stay, so the replaced separator between them makes three in a row.
  cliente(QStringLiteral("00060"), QStringLiteral("JOSÉ | SILVA"));
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000600"), em(5, 3),
            {{"CODIGO DO CLIENTE", "00060"}, {"NATUREZA", "VENDA|CONSIGNADA"}, {"VALOR TOTAL DOS PRODUTOS", m(10)}});
  // One blank for each character replaced: the CR LF in the description leaves two, the separator
  // one.
  insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", "000600"},
                                               {"CODIGO DO PRODUTO", "01|A"},
                                               {"DESCRIÇÃO", "PÓ|4KG\r\nABC"},
                                               {"UN", "PC"},
                                               {"QUANTIDADE", 1.0},
                                               {"VALOR UNITÁRIO", m(10)}});
  // The justification of a cancelled note is free text as well, and goes through the same
  // replacement in record 20.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000601"), em(6, 3),
            {{"CANCELADA", true}, {"OBSERVAÇÕES", "EMITIDA|ERRADA\nPELO CAIXA"}});
  ASSERT_EQ(roda(pedido()).parada, ParadaRedf::Nenhuma);
  const QStringList l = linhas();
  // The first note gives records 20 to 60 at indexes 1 to 5, the cancelled one its record 20 at
  // index 6, and the trailer comes last. A line break left inside a value would change the count.
  ASSERT_EQ(l.size(), 8);
  EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|N||VENDA CONSIGNADA|0|000600|"))) << l[1].toStdString();
  EXPECT_TRUE(l[1].contains(QStringLiteral("|JOSÉ   SILVA|"))) << l[1].toStdString();
  EXPECT_TRUE(l[2].startsWith(QStringLiteral("30|01 A|5102PÓ 4KG  ABC||PC|"))) << l[2].toStdString();
  EXPECT_TRUE(l[6].startsWith(QStringLiteral("20|C|EMITIDA ERRADA PELO CAIXA|"))) << l[6].toStdString();
  for (const QString& linha : l) EXPECT_EQ(linha.split(u'|').size(), campos(linha, SerieRedf::U)) << linha.toStdString();
  EXPECT_EQ(bytes().count('\n'), l.size());
}

TEST_F(RedfArquivo, ACancelledNoteNeedsFifteenCharactersOfJustification) {
  // The limit from both sides: 14 characters stop the run and 15 go through. Missing remarks are a
  // stop of their own, not a text that is too short.
  const struct {
    QVariant obs;
    ParadaRedf parada;
  } casos[] = {{QStringLiteral("12345678901234"), ParadaRedf::JustificativaCurta},
               {QStringLiteral("123456789012345"), ParadaRedf::Nenhuma},
               {QVariant(), ParadaRedf::SemJustificativa}};
  for (const auto& c : casos) {
    // The table is emptied for each case, or the note that stopped the run before would stop this
    // one too.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    notavenda(QStringLiteral("NOTAS"), QStringLiteral("000400"), em(5, 3), {{"CANCELADA", true}, {"OBSERVAÇÕES", c.obs}});
    const fiscal::ResultadoRedf r = roda(pedido());
    EXPECT_EQ(r.parada, c.parada) << c.obs.toString().toStdString();
    const QStringList l = linhas();
    if (c.parada == ParadaRedf::Nenhuma) {
      ASSERT_EQ(l.size(), 3);
      EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|C|123456789012345|"))) << l[1].toStdString();
      // One record 20 and nothing else, since a cancelled note has no items, totals, transport or
      // closing record.
      EXPECT_EQ(l[2], QStringLiteral("90|00001|00000|00000|00000|00000"));
    } else {
      EXPECT_EQ(r.nota, QStringLiteral("000400"));
      EXPECT_EQ(l.size(), 1);  // record 10 alone, no trailer
    }
  }
}

// A service note cancelled with the city leaves its reason where the file
// reads a cancelled note's justification: the series A run goes through.
TEST_F(RedfArquivo, AServiceNoteCancelledWithTheCityWritesItsReason) {
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000401"), em(5, 3));
  const QString motivo = QStringLiteral("2 - NOTA EMITIDA EM DUPLICIDADE");
  // The note is chosen by a condition passed as its text and the value bound to it. The call has
  // to succeed before the run, as a note left uncancelled would never write the reason.
  ASSERT_TRUE(fiscal::registracancelamentonfse(bnc(), {QStringLiteral("[NUMERO DA NOTA] = ?"), {QStringLiteral("000401")}},
                                               em(6, 3), motivo, std::nullopt));
  const fiscal::ResultadoRedf r = roda(pedido(DirecaoRedf::Saidas, SerieRedf::A));
  EXPECT_EQ(r.parada, ParadaRedf::Nenhuma);
  // The reason must stand in one line and no more. It has 31 characters, well over the 15 a
  // justification needs, so its length cannot stop the run.
  EXPECT_EQ(linhas().filter(motivo).size(), 1) << linhas().join(u'\n').toStdString();
}

// Service notes an earlier version cancelled with the city, which kept
// the reason in motivo alone, upgraded: one with empty remarks takes its
// reason there and the series A run goes through; remarks a note holds
// stay as they are.
TEST_F(RedfArquivo, AnEarlierServiceNoteCancelledWithTheCityGivesItsReasonAfterTheUpdate) {
  const QString motivo = QStringLiteral("2 - NOTA EMITIDA EM DUPLICIDADE");
  // Here the reason is in motivo alone and the remarks are empty, the state in which the file
  // would find no justification.
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000402"), em(5, 3),
            {{"CANCELADA", true}, {"motivo", motivo}, {"status", true}});
  // The same reason, but with remarks of the note's own, which the update must not overwrite.
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000403"), em(6, 3),
            {{"CANCELADA", true}, {"motivo", motivo}, {"status", true}, {"OBSERVAÇÕES", QStringLiteral("SERVIÇO DE RECARGA DE EXTINTORES")}});
  // The structure update is what moves the reason, so it must come after the notes are stored and
  // before the file is written.
  core::atualizaestrutura(database(), db::schema());
  const fiscal::ResultadoRedf r = roda(pedido(DirecaoRedf::Saidas, SerieRedf::A));
  EXPECT_EQ(r.parada, ParadaRedf::Nenhuma) << r.nota.toStdString();
  // The reason appears once, from note 000402. A second hit would mean that the remarks of 000403
  // had been replaced, which the next line checks from the other side.
  EXPECT_EQ(linhas().filter(motivo).size(), 1) << linhas().join(u'\n').toStdString();
  EXPECT_EQ(linhas().filter(QStringLiteral("SERVIÇO DE RECARGA DE EXTINTORES")).size(), 1) << linhas().join(u'\n').toStdString();
}

// Notes and lines an earlier version stored while the installation had
// one company: the update gives them the first company's CNPJ once it has
// two, except a note whose number and kind that company stored too (and
// its lines), which nothing tells apart; with one company nothing changes,
// and a second update changes nothing.
TEST_F(RedfArquivo, TheUpdateGivesTheNotesStoredWithoutACompanyTheFirstCompanys) {
  const QString a = QStringLiteral("11.111.111/0001-11"), b = QStringLiteral("22.222.222/0001-22");
  testsupport::installProgramTables({{"mestre1", "EMPRESA"}, {"mestre1", "NFCE"}, {"mestre1", "MOVIMENTOS VENDAS NFCE"}});
  // Turns a table into one short text, row by row: the number, T or F for the status, and the
  // first two digits of the CNPJ. So 000160F11 is a note of status false belonging to A, and
  // 000160F one without a company. The row key breaks ties between equal numbers, which keeps the
  // text the same from one reading to the next.
  const auto empresas = [&](const QString& tabela, const QString& numero = {}) {
    // The tables of items name the number's column differently from the tables of notes. Those
    // used here can be told by their names beginning with MOV.
    const QString coluna = tabela.startsWith(QLatin1String("MOV")) ? QStringLiteral("NUMERO NOTA") : QStringLiteral("NUMERO DA NOTA");
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT [%1], status, cnpj FROM [%2] ORDER BY [%1], [__chave]").arg(coluna, tabela));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (numero.isEmpty() || rs[0].text() == numero)
        l << rs[0].text() + (rs[1].toBool() ? u'T' : u'F') + rs[2].text().left(2);
    return l.join(u',');
  };
  // As the earlier version stored them: without a company, then A's and B's.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000160"), em(1, 3), {{"status", false}});
  // With the next row this is the pair that cannot be told apart: same number and same status,
  // once without a company and once as A's. The one without must stay without.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000170"), em(2, 3), {{"status", false}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000170"), em(3, 3), {{"status", false}, {"cnpj", a}});
  // B's note has the number of the old 000160 but the other status, so it does not stand in the
  // way of giving the old one to A.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000160"), em(4, 3), {{"status", true}, {"cnpj", b}});
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000160"), em(5, 3), {{"status", true}});
  notavenda(QStringLiteral("NFCE"), QStringLiteral("000160"), em(6, 3), {{"status", true}});
  // The same four combinations as the notes above, so that the items can be compared with the same
  // text as their notes.
  for (const auto& [numero, status, cnpj] : {std::tuple{"000160", false, QVariant()}, std::tuple{"000170", false, QVariant()},
                                              std::tuple{"000170", false, QVariant(a)}, std::tuple{"000160", true, QVariant(b)}})
    insere(QStringLiteral("MOVIMENTOS VENDAS"), {{"NUMERO NOTA", numero}, {"status", status}, {"cnpj", cnpj}});
  insere(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), {{"NUMERO NOTA", "000160"}, {"status", true}});
  insere(QStringLiteral("MOVIMENTOS VENDAS NFCE"), {{"NUMERO NOTA", "000160"}, {"status", true}});
  const QString antes = empresas(QStringLiteral("NOTAS")) + u'|' + empresas(QStringLiteral("MOVIMENTOS VENDAS"));

  // One company: its notes stay as they are.
  insere(QStringLiteral("EMPRESA"), {{"CGC", a}});
  // Called directly with one company registered. The text taken before must come back unchanged,
  // down to the rows without a company.
  fiscal::empresadasnotasantigas(database());
  EXPECT_EQ(empresas(QStringLiteral("NOTAS")) + u'|' + empresas(QStringLiteral("MOVIMENTOS VENDAS")), antes);

  insere(QStringLiteral("EMPRESA"), {{"CGC", b}});
  // The first pass lets the structure update do the work. The second runs it again and then makes
  // the direct call too, and both must find nothing left to change.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    core::atualizaestrutura(database(), db::schema());
    if (vez == 1) fiscal::empresadasnotasantigas(database());
    // 000160 of status false has gained A's 11, and B's 000160 keeps its 22. Of the two 000170,
    // the one without a company still has none.
    EXPECT_EQ(empresas(QStringLiteral("NOTAS")), QStringLiteral("000160F11,000160T22,000170F,000170F11"));
    EXPECT_EQ(empresas(QStringLiteral("MOVIMENTOS VENDAS")), QStringLiteral("000160F11,000160T22,000170F,000170F11"));
    // In the other tables no company had stored the same number, so the rows without one all
    // become A's, and their items with them.
    EXPECT_EQ(empresas(QStringLiteral("NOTAS1")) + u'|' + empresas(QStringLiteral("MOVIMENTO VENDAS SERVICOS1")),
              QStringLiteral("000160T11|000160T11"));
    EXPECT_EQ(empresas(QStringLiteral("NFCE")) + u'|' + empresas(QStringLiteral("MOVIMENTOS VENDAS NFCE")),
              QStringLiteral("000160T11|000160T11"));
  }
}

TEST_F(RedfArquivo, AClientThatFailsStopsTheRunAfterTheNotesBefore) {
  cliente(QStringLiteral("00050"), QStringLiteral("MARIA"));
  cliente(QStringLiteral("00051"), QStringLiteral("PEDRO"));
  // One empty field is enough to make the client incomplete, and this is the case in which the
  // client's name is reported too.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET bairro = NULL WHERE [CODIGO DO CLIENTE] = ?"), {"00050"});
  // The CNPJ accepted for the other client ends in 61. With 62 the check digits no longer fit, so
  // it is refused as invalid and not as missing.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = ? WHERE [CODIGO DO CLIENTE] = ?"),
                {"11.444.777/0001-62", "00051"});
  // All three stops report the client's code and the note, while the name is filled for the
  // incomplete client alone.
  const struct {
    const char* cliente;
    ParadaRedf parada;
    const char* nome;
  } casos[] = {{"00050", ParadaRedf::ClienteIncompleto, "MARIA"},
               {"00051", ParadaRedf::ClienteCnpjInvalido, ""},
               {"00099", ParadaRedf::ClienteNaoCadastrado, ""}};
  for (const auto& c : casos) {
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    notavenda(QStringLiteral("NOTAS"), QStringLiteral("000500"), em(5, 3));
    // No client 00099 is registered, so the note goes in through the helper for notes without a
    // registered client.
    if (c.parada == ParadaRedf::ClienteNaoCadastrado)
      notaorfa(QStringLiteral("NOTAS"), QStringLiteral("000501"), em(6, 3));
    else
      notavenda(QStringLiteral("NOTAS"), QStringLiteral("000501"), em(6, 3), {{"CODIGO DO CLIENTE", c.cliente}});
    const fiscal::ResultadoRedf r = roda(pedido());
    EXPECT_EQ(r.parada, c.parada) << c.cliente;
    EXPECT_EQ(r.codigo, QString::fromUtf8(c.cliente));
    EXPECT_EQ(r.nome, QString::fromUtf8(c.nome));
    EXPECT_EQ(r.nota, QStringLiteral("000501"));
    // The first note whole, nothing of the second, no trailer.
    const QStringList l = linhas();
    // Record 10 and then 20, 40, 50 and 60 of the first note, which has no items. The failing
    // client is found before anything of its own note is written.
    ASSERT_EQ(l.size(), 5) << c.cliente;
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|N||VENDA|0|000500|")));
    EXPECT_EQ(l.last(), QStringLiteral("60|||"));
  }
}

TEST_F(RedfArquivo, NoMarkedLineLeavesRecordTenAloneAndNoNoteTheTrailerAtZero) {
  fiscal::PedidoRedf p = pedido();
  // Without todas the run goes by the keys in chaves, and none are given. It stops with an outcome
  // of its own, yet record 10 is already in the file.
  p.todas = false;
  EXPECT_EQ(roda(p).parada, ParadaRedf::NenhumaMarcada);
  EXPECT_EQ(linhas(), QStringList{"10|1.0|11111111000111|01/03/2010|31/03/2010"});

  // A second run of one opening replaces the file.
  EXPECT_EQ(roda(pedido()).parada, ParadaRedf::Nenhuma);
  EXPECT_EQ(linhas(), (QStringList{"10|1.0|11111111000111|01/03/2010|31/03/2010", "90|00000|00000|00000|00000|00000"}));
}

TEST_F(RedfArquivo, TheCleanUpSetsEachNullAmountToZeroInBothTablesAndNothingElse) {
  // The notes are of May while the run is for March, so the clean-up cannot be limited to the
  // notes being written.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000600"), em(5, 5),
            {{"VALOR ICMS", QVariant()}, {"VALOR TOTAL DA NOTA", QVariant()}, {"BASE CALCULO ICMS", QVariant()}});
  notavenda(QStringLiteral("NOTAS1"), QStringLiteral("000601"), em(5, 5), {{"VALOR DO FRETE", QVariant()}, {"VALOR ICMS", m(7)}});
  // The run is for series U, yet the NULL freight in NOTAS1, the table of series A, must become
  // zero as well.
  ASSERT_EQ(roda(pedido()).parada, ParadaRedf::Nenhuma);
  db::RecordSet u = bnc().query(QStringLiteral("SELECT [VALOR ICMS], [VALOR TOTAL DA NOTA], [BASE CALCULO ICMS] FROM NOTAS"));
  EXPECT_EQ(u[0].toMoney(), db::Money());
  EXPECT_FALSE(u[0].isNull());
  EXPECT_FALSE(u[1].isNull());
  EXPECT_TRUE(u[2].isNull());  // not among the columns cleaned
  db::RecordSet a = bnc().query(QStringLiteral("SELECT [VALOR DO FRETE], [VALOR ICMS] FROM NOTAS1"));
  EXPECT_FALSE(a[0].isNull());
  // An amount that was there before keeps its value, 7.
  EXPECT_EQ(a[1].toMoney(), db::Money::fromUnits(7));
}

TEST_F(RedfArquivo, AFolderThatCannotBeMadeStopsBeforeAnythingIsWritten) {
  // A plain file takes the name of the data folder, so no folder can be created beneath it.
  QFile ocupa(pasta.filePath(QStringLiteral("dados")));
  ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
  ocupa.close();
  fiscal::PedidoRedf p = pedido();
  p.pastadados = ocupa.fileName();  // a file where the data folder should be
  const fiscal::ResultadoRedf r = roda(p);
  EXPECT_EQ(r.parada, ParadaRedf::PastaNaoCriada);
  // The result still carries the path that was tried, for the caller to show.
  EXPECT_TRUE(r.pasta.endsWith(QStringLiteral("dados/redf")));
}

TEST_F(RedfArquivo, TheListShowsEachNoteWithItsCheckAndItsRow) {
  cliente(QStringLiteral("00046"), QStringLiteral("SEM CNPJ"));
  cliente(QStringLiteral("00047"), QStringLiteral("CNPJ ERRADO"));
  // Two different faults in the CNPJ: NULL here, wrong check digits in the next statement. The
  // list shows the same text for both, but they differ in the warning.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = NULL WHERE [CODIGO DO CLIENTE] = ?"), {"00046"});
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = ? WHERE [CODIGO DO CLIENTE] = ?"),
                {"11.444.777/0001-62", "00047"});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000123"), em(1, 3, 0, 0, 0));
  // A NULL in CANCELADA is listed as a cancelled note, the same as true.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000124"), em(2, 3), {{"CANCELADA", QVariant()}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000125"), em(3, 3), {{"CODIGO DO CLIENTE", "00046"}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000126"), em(4, 3), {{"CODIGO DO CLIENTE", "00047"}});
  notaorfa(QStringLiteral("NOTAS"), QStringLiteral("000127"), em(5, 3));
  // A note without a total is left out of the list altogether.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000128"), em(6, 3), {{"VALOR TOTAL DA NOTA", QVariant()}});
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000129"), em(31, 3, 23, 59, 30), {{"CANCELADA", true}});
  // Midnight of 1 April is already outside, while 23:59:30 of 31 March is still inside.
  notavenda(QStringLiteral("NOTAS"), QStringLiteral("000130"), em(1, 4, 0, 0, 0));
  const fiscal::ListaRedf l =
      fiscal::listanotasredf(bnc(), DirecaoRedf::Saidas, SerieRedf::U, {QDate(2010, 3, 1), QDate(2010, 3, 31)});
  QStringList textos;
  for (const auto& linha : l.linhas) textos << linha.texto;
  // The last part is the client's name when nothing is wrong, otherwise the finding in its place.
  // For a cancelled note the client is not reported on, and 000128 and 000130 do not appear.
  EXPECT_EQ(textos, (QStringList{"000123-5102-VENDA-00045-JOSÉ DA SILVA", "000124-5102-VENDA-00045- Nota Cancelada",
                                 "000125-5102-VENDA-00046- Cnpj Invalido!", "000126-5102-VENDA-00047- Cnpj Invalido!",
                                 "000127-5102-VENDA-00099- Cliente não cadastrado!", "000129-5102-VENDA-00045- Nota Cancelada"}));
  EXPECT_TRUE(l.cnpjinvalido);
  EXPECT_TRUE(l.semcadastro);
  const QVariantList rows = chaves(QStringLiteral("NOTAS"));
  EXPECT_EQ(l.linhas[0].chave, rows[0]);
  // The sixth line is the seventh row of the table, because 000128 was skipped between them. A key
  // taken by position in the list would mark the wrong note.
  EXPECT_EQ(l.linhas[5].chave, rows[6]);

  // An empty CNPJ alone raises no warning.
  const fiscal::ListaRedf so =
      fiscal::listanotasredf(bnc(), DirecaoRedf::Saidas, SerieRedf::U, {QDate(2010, 3, 3), QDate(2010, 3, 3)});
  ASSERT_EQ(so.linhas.size(), 1u);
  // On 3 March there is just note 000125, whose client has a NULL CNPJ. In the full list the
  // warning came from 000126, with its wrong check digits.
  EXPECT_FALSE(so.cnpjinvalido);
  EXPECT_FALSE(so.semcadastro);
}

class RedfCompras : public testredf::RedfBase {
 protected:
  void SetUp() override {
    RedfBase::SetUp();
    // The two suppliers are registered before the notes that name them. The second has a phone of
    // 13 digits, which the file cuts to its first ten, 1912345678.
    fornecedor(QStringLiteral("00001"), QStringLiteral("ALFA LTDA"), testredf::Cnpj);
    fornecedor(QStringLiteral("00002"), QStringLiteral("BETA SA"), QStringLiteral("11.222.333/0001-81"),
               {{"TELEFONE", "1912345678901"}});
    // Two suppliers' notes of one number, each with its own batch.
    compra(QStringLiteral("L1"), QStringLiteral("5000"), QStringLiteral("00001"), em(5, 3),
           {{"BASE C ICMS", m(100)},
            {"VALOR ICMS", m(18)},
            {"VALOR TOTAL PRODUTOS", m(100)},
            {"VALOR TOTAL SERVICOS", QVariant()},
            {"FRETE", m(5)},
            {"SEGURO", m(0)},
            {"VALOR TOTAL IPI", m(10)},
            {"VALOR TOTAL DA NOTA", m(115)}});
    // This note leaves BASE C ICMS and FRETE out. Both come out as empty fields in record 40,
    // where the insurance and the IPI stored as zero are written 0,00.
    compra(QStringLiteral("L2"), QStringLiteral("5000"), QStringLiteral("00002"), em(6, 3),
           {{"VALOR ICMS", m(0)},
            {"VALOR TOTAL PRODUTOS", m(40)},
            {"SEGURO", m(0)},
            {"VALOR TOTAL IPI", m(0)},
            {"VALOR TOTAL DA NOTA", m(40)}});
    // 3 times 33.3333 is 99.9999, written as 100,00. The ST 10 is filled up to 010, and the last
    // field of the record is the IPI amount, not its rate.
    insere(QStringLiteral("MOVIMENTO COMPRAS"), {{"LOTE", "L1"},
                                                 {"NUMERO NOTA", "5000"},
                                                 {"CODIGO DO PRODUTO", "P1"},
                                                 {"DESCRICAO", "VÁLVULA"},
                                                 {"UN", "PC"},
                                                 {"QUANTIDADE", 3.0},
                                                 {"UNITARIO", 33.3333},
                                                 {"SITUACAO TRIBUTARIA", "10"},
                                                 {"ICMS %", 18.0},
                                                 {"IPI %", 10.0},
                                                 {"VALOR DO IPI", 10.0}});
    // The item belongs to its note through the batch L2, since both notes are number 5000. It has
    // no unit, which leaves that field empty, and its ST 0 is filled up to 000.
    insere(QStringLiteral("MOVIMENTO COMPRAS"), {{"LOTE", "L2"},
                                                 {"NUMERO NOTA", "5000"},
                                                 {"CODIGO DO PRODUTO", "P2"},
                                                 {"DESCRICAO", "LACRE"},
                                                 {"QUANTIDADE", 10.0},
                                                 {"UNITARIO", 4.0},
                                                 {"SITUACAO TRIBUTARIA", "0"},
                                                 {"ICMS %", 0.0},
                                                 {"IPI %", 0.0},
                                                 {"VALOR DO IPI", 0.0}});
  }
  fiscal::PedidoRedf entradas(SerieRedf serie = SerieRedf::U) {
    fiscal::PedidoRedf p = pedido(DirecaoRedf::Entradas, serie);
    // The keys are read from COMPRAS at the moment of the call, so the notes must be stored by
    // then.
    p.chaves = chaves(QStringLiteral("COMPRAS"));
    return p;
  }
};

TEST_F(RedfCompras, SeriesUWritesEachNoteWithItsOwnItemsTheGoldenFile) {
  ASSERT_EQ(roda(entradas()).parada, ParadaRedf::Nenhuma);
  // The stretch of address both suppliers share. It stops before the phone, which is different for
  // each.
  const QString resto = QStringLiteral("|0||IND|CAMPINAS|SP|13000000||");
  // In the first record 40 the field for goods plus services is empty although the goods are 100,
  // because the services were stored as NULL. The second note, which sets no value for them, shows
  // 40,00. The notes follow each other by date, each with its own item in spite of the common
  // number.
  const QStringList esperado{"10|1.0|11111111000111|01/03/2010|31/03/2010",
                             "20|N||COMPRA|0|5000|05/03/2010||0|1102|||11444777000161|ALFA LTDA|AV B" + resto + "1933334400|987",
                             "30|P1|VÁLVULA||PC|3,0000|33,3333|100,00|010|18,00|10,00|10,00",
                             "40|100,00|18,00|0,00|0,00||5,00|0,00|0,00|10,00|0,00|115,00|||",
                             Transporte1,
                             "60|||",
                             "20|N||COMPRA|0|5000|06/03/2010||0|1102|||11222333000181|BETA SA|AV B" + resto + "1912345678|987",
                             "30|P2|LACRE|||10,0000|4,0000|40,00|000|0,00|0,00|0,00",
                             "40||0,00|0,00|0,00|40,00||0,00|0,00|0,00|0,00|40,00|||",
                             Transporte0,
                             "60|||",
                             "90|00002|00002|00002|00002|00002"};
  EXPECT_EQ(linhas(), esperado);
  for (const QString& l : linhas()) EXPECT_EQ(l.split(u'|').size(), campos(l, SerieRedf::U)) << l.toStdString();
}

TEST_F(RedfCompras, SeriesAWritesRecordTwentyAloneAndACancelledNoteToo) {
  ASSERT_EQ(roda(entradas(SerieRedf::A)).parada, ParadaRedf::Nenhuma);
  QStringList l = linhas();
  // Records 10 and 90 with a record 20 for each purchase between them. The trailer therefore
  // counts two notes and zeros for the rest.
  ASSERT_EQ(l.size(), 4);
  EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|N||COMPRA|1|5000|05/03/2010|")));
  EXPECT_EQ(l[3], QStringLiteral("90|00002|00000|00000|00000|00000"));

  // The purchase is picked by its batch, because its number would match both notes. The remark has
  // 23 characters, enough for a justification.
  bnc().execute(QStringLiteral("UPDATE COMPRAS SET cancelada = ?, [observações] = ? WHERE [NUMERO DO LOTE] = ?"),
                {true, "DEVOLVIDA AO FORNECEDOR", "L1"});
  // This second run is of series U. The cancelled note gives its record 20 alone, while the other
  // still writes records 20 to 60, which makes eight lines with the first and the last.
  ASSERT_EQ(roda(entradas()).parada, ParadaRedf::Nenhuma);
  l = linhas();
  ASSERT_EQ(l.size(), 8);
  EXPECT_TRUE(l[1].startsWith(QStringLiteral("20|C|DEVOLVIDA AO FORNECEDOR|COMPRA|0|5000|")));
  EXPECT_TRUE(l[2].startsWith(QStringLiteral("20|N||")));
  EXPECT_EQ(l[7], QStringLiteral("90|00002|00001|00001|00001|00001"));
}

TEST_F(RedfCompras, ASupplierThatFailsStopsTheRunNamingItAndTheNote) {
  // The fault is in the second note's supplier, so the first note is already in the file when the
  // run stops.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE FORNECEDOR] SET CEP = NULL WHERE CODIGO = ?"), {"00002"});
  fiscal::ResultadoRedf r = roda(entradas());
  EXPECT_EQ(r.parada, ParadaRedf::FornecedorIncompleto);
  EXPECT_EQ(r.codigo, QStringLiteral("00002"));
  EXPECT_EQ(r.nome, QStringLiteral("BETA SA"));
  EXPECT_EQ(linhas().size(), 6);  // the first note whole, no trailer

  // Now the first note's supplier has no CNPJ. For a supplier a missing one counts as invalid, and
  // the run stops after record 10, before it comes to the other supplier, whose CEP is still
  // missing.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE FORNECEDOR] SET CGC = NULL WHERE CODIGO = ?"), {"00001"});
  r = roda(entradas());
  EXPECT_EQ(r.parada, ParadaRedf::FornecedorCnpjInvalido);
  EXPECT_EQ(r.nota, QStringLiteral("5000"));
  EXPECT_EQ(linhas().size(), 1);

  // A supplier an earlier version deleted under its notes: the notes name a
  // code no register row holds.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE FORNECEDOR] SET CODIGO = 'X0001' WHERE CODIGO = ?"), {"00001"});
  // With its code changed, the supplier's row is no longer found, and the stop is for a missing
  // register entry instead of the bad CNPJ from before.
  EXPECT_EQ(roda(entradas()).parada, ParadaRedf::FornecedorNaoCadastrado);
}

TEST_F(RedfCompras, TheListShowsThePurchaseNotesWhicheverTheSeries) {
  // Series A is asked for, and the purchases are listed all the same.
  const fiscal::ListaRedf l =
      fiscal::listanotasredf(bnc(), DirecaoRedf::Entradas, SerieRedf::A, {QDate(2010, 3, 1), QDate(2010, 3, 31)});
  ASSERT_EQ(l.linhas.size(), 2u);
  EXPECT_EQ(l.linhas[0].texto, QStringLiteral("5000-COMPRA-1102-00001-ALFA LTDA"));
  EXPECT_EQ(l.linhas[1].texto, QStringLiteral("5000-COMPRA-1102-00002-BETA SA"));
  // Both lines begin with 5000, so the row key is what tells the two notes apart when one of them
  // is marked.
  EXPECT_NE(l.linhas[0].chave, l.linhas[1].chave);
}

}  // namespace
