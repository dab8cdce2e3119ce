// The Sintegra file of a period: its records of the company, the sales
// notes and the purchase notes, the count of record 90, the period's
// bounds, the company in hand, the code page, the refusals and the list of
// parties whose CNPJ needs checking.

#include "fiscal/sintegra/sintegra_record.h"

#include <gtest/gtest.h>

#include "support/final_rows.h"
#include "sintegra_fixture.h"

namespace {

using fiscal::FimSintegra;
using sintegratest::Cnpj;
using sintegratest::OutraEmpresa;
using sintegratest::SintegraFixture;

// Runs the Sintegra generator over notes, clients and purchases stored by each test and checks the
// fixed-width text it leaves, field by field. A test stores its rows through the fixture, takes
// the March 2024 options from marco(), changes what its case needs and calls gera(); linhas(),
// tipos() and campo() then read the file back, with campo() counting positions from 1. The rows
// and the company in hand are shared state and must agree on the CNPJ, since a note of another
// company is left out. Loops that run the generator once per newly stored note empty NOTAS first,
// so that earlier cases add no records. The closing tests call the name and amount helpers
// directly.
class SintegraFile : public SintegraFixture {};

TEST_F(SintegraFile, AWholeRunWritesItsRecordsInOrderEachOf126CharactersAndCountsThemIn90) {
  nota({});
  // A cancelled note is still written as a record 50; only the last character tells it apart, S
  // against N for the plain note before it.
  Nota cancelada;
  cancelada.numero = QStringLiteral("124");
  cancelada.cancelada = true;
  nota(cancelada);
  Nota servico;
  servico.numero = QStringLiteral("77");
  nota(servico, QStringLiteral("NOTAS1"));
  fornecedor(QStringLiteral("00010"), QStringLiteral("FORNECEDOR UM"), QStringLiteral("11.444.777/0001-61"),
             QStringLiteral("110.042.490.114"), QStringLiteral("SP"));
  Compra c;
  // The IPI amount gives the purchase a record 51 and the retained tax a record 53, both beside
  // its own 50. That is how one purchase accounts for three of the nine lines.
  c.ipi = QStringLiteral("50");
  c.retido = QStringLiteral("20");
  compra(c);

  fiscal::OpcoesSintegra o = marco();
  o.incluirnfse = true;
  o.incluircompras = true;
  const fiscal::ResultadoSintegra r = gera(o);
  ASSERT_EQ(r.fim, FimSintegra::Pronto) << r.mensagem.toStdString();
  EXPECT_EQ(r.mensagem, QStringLiteral("Pronto!\rAntes de Enviar o Arquivo utilize o programa de Validação"));

  const QStringList l = linhas();
  EXPECT_EQ(tipos(l), (QStringList{"10", "11", "50", "50", "50", "50", "51", "53", "90"}));
  for (const QString& linha : l) EXPECT_EQ(linha.size(), 126) << linha.toStdString();
  EXPECT_EQ(campo(l[3], 126, 1), QStringLiteral("S"));
  // Position 126 is the last of the line, so this pair of checks would also catch a field before
  // it that grew or shrank while the line kept its length.
  EXPECT_EQ(campo(l[2], 126, 1), QStringLiteral("N"));
  // 50: four (two goods, one service, one purchase), 51 and 53 one each, 99 = 6 + 3.
  EXPECT_EQ(campo(l[8], 31, 90), QStringLiteral("5000000004510000000153000000015400000000550000000060000000007000000000"
                                                "7100000000"
                                                "9900000009"));
  // The totals fill positions 31 to 120, nine groups of a two-digit type and an eight-digit count.
  // These six characters, padded with blanks on the left, close the line at 126.
  EXPECT_EQ(campo(l[8], 121, 6), QStringLiteral("     1"));
  // CNPJ and state registration take 14 positions each: the CNPJ fills its own exactly, the 12
  // digits of the registration leave two blanks.
  EXPECT_EQ(campo(l[8], 3, 28), QStringLiteral("11222333000181110042490114  "));
}

TEST_F(SintegraFile, TheCompanyRecordsStripPunctuationAndCarryTheScreensChoices) {
  nota({});
  // Three places hold the company's CNPJ: this row, the company in hand and the notes. All three
  // change together, for otherwise the note would belong to another company and the run would find
  // nothing to write.
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET CGC = ?, TELEFONE = '(11) 3232-1000' WHERE CGC = ?"),
                {QStringLiteral("12.ABC.345/01DE-35"), Cnpj});
  common::empresa().cnpjempresa = QStringLiteral("12.ABC.345/01DE-35");
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = ?"), {QStringLiteral("12.ABC.345/01DE-35")});

  struct Caso {
    int finalidade;
    int natureza;
    QString convenio;
    QString fim;  // convention, nature and purpose, the last three characters of record 10
  };
  // The convention gives only the first digit of its text, followed by the nature and then the
  // purpose: convention 3, nature 3 and purpose 1 make 331. The last case shows that a purpose of
  // 0 is written as 0, not left blank.
  for (const Caso& caso : {Caso{1, 3, QStringLiteral("3 - Convênio ICMS 76/03"), QStringLiteral("331")},
                           Caso{5, 1, QStringLiteral("1 - Convênio ICMS 31/99"), QStringLiteral("115")},
                           Caso{0, 2, QStringLiteral("2 - Convênio ICMS 142/02"), QStringLiteral("220")}}) {
    fiscal::OpcoesSintegra o = marco();
    o.finalidade = caso.finalidade;
    o.natureza = caso.natureza;
    o.convenio = caso.convenio;
    ASSERT_EQ(gera(o).fim, FimSintegra::Pronto);
    const QStringList l = linhas();
    // value() gives an empty string when the line does not exist, so the size check below fails
    // cleanly instead of reading past the list.
    const QString r10 = l.value(0);
    ASSERT_EQ(r10.size(), 126);
    // An alphanumeric CNPJ keeps its letters.
    EXPECT_EQ(campo(r10, 1, 30), QStringLiteral("1012ABC34501DE35110042490114  "));
    EXPECT_EQ(campo(r10, 31, 35), QStringLiteral("EXTINTORES MODELO LTDA").leftJustified(35));
    EXPECT_EQ(campo(r10, 66, 30), QStringLiteral("SAO PAULO").leftJustified(30));
    EXPECT_EQ(campo(r10, 96, 2), QStringLiteral("SP"));
    EXPECT_EQ(campo(r10, 98, 10), QStringLiteral("1133334444"));
    EXPECT_EQ(campo(r10, 108, 16), QStringLiteral("2024030120240331"));
    EXPECT_EQ(campo(r10, 124, 3), caso.fim);

    const QString r11 = l.value(1);
    EXPECT_EQ(campo(r11, 3, 34), QStringLiteral("RUA DAS FLORES").leftJustified(34));
    EXPECT_EQ(campo(r11, 37, 5), QStringLiteral("00123"));
    // An address without a complement keeps its 22 blanks, otherwise every field after it would
    // move to the left.
    EXPECT_EQ(campo(r11, 42, 22), QString(22, u' '));
    EXPECT_EQ(campo(r11, 64, 15), QStringLiteral("CENTRO").leftJustified(15));
    EXPECT_EQ(campo(r11, 79, 8), QStringLiteral("01310100"));
    EXPECT_EQ(campo(r11, 87, 28), QStringLiteral("JOAO").leftJustified(28));
    // A telephone of ten digits gets two zeros in front.
    EXPECT_EQ(campo(r11, 115, 12), QStringLiteral("001132321000"));
  }
}

TEST_F(SintegraFile, SalesRecordsTakeTheirFieldsFromTheNoteTheClientAndTheRates) {
  // A registration of blanks counts as ISENTO even for a client with a CNPJ. A null one for such a
  // client is refused instead, as ARefusedClientEndsTheFileWithoutRecord90 shows.
  cliente(QStringLiteral("00002"), QStringLiteral("SEM INSCRICAO"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("  "),
          QStringLiteral("RJ"));
  cliente(QStringLiteral("00003"), QStringLiteral("SEM ALIQUOTA"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("123"),
          QStringLiteral("MG"));
  // Here the registration is null, and the note is accepted because the client has a CPF. The
  // CPF's 11 digits get three zeros in front to fill the 14 of the CNPJ field.
  cliente(QStringLiteral("00004"), QStringLiteral("PESSOA FISICA"), QStringLiteral("123.456.789-09"), QVariant(),
          QStringLiteral("SP"));
  struct Caso {
    const char* nome;
    Nota nota;
    // First position of the text compared, counted from 1; its length comes from the expected
    // text, so a case may check one field or several in a row.
    int de;
    QString esperado;
  };
  Nota reter;
  reter.reter = true;
  Nota reternulo;
  reternulo.reter = QVariant();
  Nota isento;
  isento.cliente = QStringLiteral("00002");
  Nota semaliquota;
  semaliquota.cliente = QStringLiteral("00003");
  Nota pessoafisica;
  pessoafisica.cliente = QStringLiteral("00004");
  Nota cfoptexto;
  cfoptexto.cfop = QStringLiteral("5102 - VENDA");
  Nota cfopcurto;
  cfopcurto.cfop = QStringLiteral("102");
  Nota meiocentavo;
  meiocentavo.total = QStringLiteral("10.125");
  meiocentavo.base = QStringLiteral("10.135");
  // Positions used by the cases: CNPJ 3, registration 17, date 31, state 39, number 46, CFOP 52,
  // total 57, base 70, ICMS 83, exempt amount 96, other amounts 109, rate 122 and the cancelled
  // mark 126. A retained note starts at 70 with 26 zeros, base and ICMS, and then repeats its
  // total as exempt.
  const Caso casos[] = {
      {"a plain note", Nota{}, 3,
       QStringLiteral("11444777000161110042490114  20240310SP01000000123") + QStringLiteral("5102P") +
           QStringLiteral("0000000123456") + QStringLiteral("0000000100000") + QStringLiteral("0000000018000") +
           QString(26, u'0') + QStringLiteral("1800N")},
      {"RETER: no base nor ICMS, the total as exempt", reter, 70,
       QString(26, u'0') + QStringLiteral("0000000123456") + QString(13, u'0')},
      {"RETER null counts as retained", reternulo, 70, QString(26, u'0') + QStringLiteral("0000000123456") + QString(13, u'0')},
      {"a blank state registration is ISENTO; rate 7", isento, 17, QStringLiteral("ISENTO        20240310RJ")},
      {"the rate of the RJ row", isento, 122, QStringLiteral("0700")},
      {"a state without a row: 1800", semaliquota, 122, QStringLiteral("1800")},
      {"an individual without registration is ISENTO", pessoafisica, 3, QStringLiteral("00012345678909ISENTO        20240310SP")},
      {"a CFOP with its text keeps the digits", cfoptexto, 52, QStringLiteral("5102")},
      {"a short CFOP gets its zeros", cfopcurto, 52, QStringLiteral("0102")},
      {"half a cent goes to the even neighbour", meiocentavo, 57, QStringLiteral("00000000010120000000001014")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // With only this case's note stored, its record 50 is sure to be the third line, after records
    // 10 and 11.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    nota(c.nota);
    const fiscal::ResultadoSintegra r = gera(marco());
    ASSERT_EQ(r.fim, FimSintegra::Pronto) << r.mensagem.toStdString();
    const QString r50 = linhas().value(2);
    ASSERT_EQ(r50.size(), 126);
    EXPECT_EQ(campo(r50, c.de, c.esperado.size()), c.esperado);
  }
}

TEST_F(SintegraFile, TheLastDayRunsToMidnightAndOnlyTheCompanyInHandsNotesAreWritten) {
  Nota antes;
  antes.numero = QStringLiteral("1");
  antes.emissao = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
  Nota primeira;
  primeira.numero = QStringLiteral("2");
  primeira.emissao = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
  Nota tarde;
  tarde.numero = QStringLiteral("3");
  // The period ends just before midnight of its last day, not at that day's start: a note of 31
  // March at 23:59:30 belongs to it, one of 1 April at 00:00 does not.
  tarde.emissao = QDateTime(QDate(2024, 3, 31), QTime(23, 59, 30));
  Nota depois;
  depois.numero = QStringLiteral("4");
  depois.emissao = QDateTime(QDate(2024, 4, 1), QTime(0, 0));
  Nota outra;
  outra.numero = QStringLiteral("5");
  // This note keeps the fixture's date within March, so its CNPJ alone must keep it out.
  outra.cnpj = OutraEmpresa;
  for (const Nota& n : {antes, primeira, tarde, depois, outra}) nota(n);

  ASSERT_EQ(gera(marco()).fim, FimSintegra::Pronto);
  QStringList numeros;
  for (const QString& l : linhas())
    if (l.startsWith(QStringLiteral("50"))) numeros << campo(l, 46, 6);
  EXPECT_EQ(numeros, (QStringList{"000002", "000003"}));
}

TEST_F(SintegraFile, TheFileIsInWindows1252) {
  nota({});
  // The state registration keeps its letters as typed.
  bnc().execute(QStringLiteral("UPDATE EMPRESA SET [INSC ESTADUAL] = ? WHERE CGC = ?"), {QStringLiteral("Ñ-123"), Cnpj});
  ASSERT_EQ(gera(marco()).fim, FimSintegra::Pronto);
  const QByteArray b = bytes();
  // Offset 16 is position 17, the registration: the hyphen goes and the Ñ stays as the single byte
  // D1. In UTF-8 it would take two bytes and the line would no longer measure 126. The literal is
  // split because a hex escape would swallow the digits that follow it.
  EXPECT_EQ(b.mid(16, 5), QByteArray("\xD1"
                                     "123 "));
  // Every line is 126 bytes and its CR LF.
  EXPECT_EQ(b.size(), 4 * 128);
  EXPECT_EQ(b.mid(126, 2), QByteArray("\r\n"));
}

TEST_F(SintegraFile, ARefusedClientEndsTheFileWithoutRecord90) {
  cliente(QStringLiteral("00002"), QStringLiteral("SEM IE"), QStringLiteral("11.444.777/0001-61"), QVariant(),
          QStringLiteral("SP"));
  cliente(QStringLiteral("00003"), QStringLiteral("SEM UF"), QStringLiteral("11.444.777/0001-61"), QStringLiteral("1"),
          QVariant());
  struct Caso {
    QString cliente;
    QString mensagem;
  };
  for (const Caso& c : {Caso{QStringLiteral("00002"),
                             QStringLiteral("Impossivel Gerar o Arquivo!! O cliente 00002 Esta Sem a Inscrição Preenchida!")},
                        Caso{QStringLiteral("00003"),
                             QStringLiteral("Impossivel Gerar o Arquivo!! O cliente 00003 Esta Sem o Estado Preenchido!")}}) {
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    nota({});
    Nota n;
    n.numero = QStringLiteral("200");
    // Dated a day after the plain note, whose record 50 is therefore already written when this
    // client is refused.
    n.emissao = n.emissao.addDays(1);
    n.cliente = c.cliente;
    nota(n);
    const fiscal::ResultadoSintegra r = gera(marco());
    EXPECT_EQ(r.fim, FimSintegra::Recusada);
    EXPECT_EQ(r.mensagem, c.mensagem);
    // A refusal in the middle of the run keeps the lines written so far; the absence of record 90
    // is what shows the file to be incomplete.
    EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11", "50"}));
  }
}

TEST_F(SintegraFile, NoSalesNoteGivesRecords10And11OnlyAndAClientMissingIsSkipped) {
  Nota servico;
  nota(servico, QStringLiteral("NOTAS1"));
  fiscal::OpcoesSintegra o = marco();
  o.incluirnfse = true;
  fiscal::ResultadoSintegra r = gera(o);
  // A service note alone does not count as a note of the period, even with the service notes asked
  // for: the run ends before any record 50 or 90.
  EXPECT_EQ(r.fim, FimSintegra::SemNotas);
  EXPECT_EQ(r.mensagem, QStringLiteral("Não Existem Notas neste Periodo!"));
  EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11"}));

  Nota orfa;
  orfa.cliente = QStringLiteral("99999");
  // Its client gone, as an earlier version let him go.
  testsupport::escrevefinais(database(), [&] { nota(orfa); });
  r = gera(marco());
  // The period does hold a sales note this time, so the run ends as Pronto and writes record 90,
  // although the note itself gives no record. The count of 50 is therefore zero, and the total of
  // 3 is records 10, 11 and 90.
  ASSERT_EQ(r.fim, FimSintegra::Pronto);
  const QStringList l = linhas();
  EXPECT_EQ(tipos(l), (QStringList{"10", "11", "90"}));
  EXPECT_EQ(campo(l[2], 31, 10), QStringLiteral("5000000000"));
  EXPECT_EQ(campo(l[2], 111, 10), QStringLiteral("9900000003"));
}

// The layout's amounts have no sign: a note with a negative one is refused
// by its number, and nothing of it is written.
TEST_F(SintegraFile, ANegativeAmountRefusesItsNoteByNumberAndWritesNothingOfIt) {
  fornecedor(QStringLiteral("00010"), QStringLiteral("FORNECEDOR UM"), QStringLiteral("11.444.777/0001-61"),
             QStringLiteral("110.042.490.114"), QStringLiteral("SP"));
  Nota devolvida;
  devolvida.total = QStringLiteral("-12.50");
  Compra icmsnegativo;
  icmsnegativo.icms = QStringLiteral("-18");
  const struct {
    const char* caso;
    Nota nota;
    // Empty when the case stores no purchase; the refusal must then come from the sale.
    std::optional<Compra> compra;
    QString mensagem;
    QStringList tipos;
  } casos[] = {
      {"a sales total",
       devolvida,
       std::nullopt,
       QStringLiteral("Impossivel Gerar o Arquivo!! A Nota 123 Tem Valor Negativo!"),
       {"10", "11"}},
      {"a purchase's ICMS: the sale's 50 written, the purchase's not",
       Nota{},
       icmsnegativo,
       QStringLiteral("Impossivel Gerar o Arquivo!! A Nota 4567 Tem Valor Negativo!"),
       {"10", "11", "50"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Both tables are emptied, as a purchase or sale left from another case could be the one
    // refused.
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    bnc().execute(QStringLiteral("DELETE FROM COMPRAS"));
    nota(c.nota);
    if (c.compra) compra(*c.compra);
    fiscal::OpcoesSintegra o = marco();
    o.incluircompras = true;
    const fiscal::ResultadoSintegra r = gera(o);
    EXPECT_EQ(r.fim, FimSintegra::Recusada);
    EXPECT_EQ(r.mensagem, c.mensagem);
    // Sales are written before purchases: the negative purchase still finds the sale's 50 in the
    // file, while a negative sale leaves only 10 and 11.
    EXPECT_EQ(tipos(linhas()), c.tipos);
  }
}

TEST_F(SintegraFile, ANoteNumberThatDoesNotFitSixDigitsIsRefusedByName) {
  // The number field has six positions, so 1234567 is refused rather than cut. A12 is refused with
  // a message of its own, since it is no number at all.
  for (const auto& [numero, mensagem] :
       {std::pair{QStringLiteral("1234567"),
                  QStringLiteral("Impossivel Gerar o Arquivo!! A Nota 1234567 Tem Numero Maior que 999999!")},
        std::pair{QStringLiteral("A12"), QStringLiteral("Impossivel Gerar o Arquivo!! A Nota A12 Tem Numero Invalido!")}}) {
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    Nota n;
    n.numero = numero;
    nota(n);
    const fiscal::ResultadoSintegra r = gera(marco());
    EXPECT_EQ(r.fim, FimSintegra::Recusada);
    EXPECT_EQ(r.mensagem, mensagem);
    EXPECT_EQ(tipos(linhas()), (QStringList{"10", "11"}));
  }
}

TEST_F(SintegraFile, ANameThatCouldLeaveTheFolderIsRefusedAndNothingIsWritten) {
  nota({});
  for (const QString& nome : {QStringLiteral("../RECE.TXT"), QStringLiteral(".."), QStringLiteral("A B.TXT"),
                              QStringLiteral("C:\\X.TXT"), QStringLiteral("")}) {
    fiscal::OpcoesSintegra o = marco();
    o.arquivo = nome;
    const fiscal::ResultadoSintegra r = gera(o);
    EXPECT_EQ(r.fim, FimSintegra::Recusada) << nome.toStdString();
    // The name is checked before a file is opened, so there is no path to give back. This differs
    // from a refused note, which leaves its partial file.
    EXPECT_TRUE(r.caminho.isEmpty());
  }
  // Checked once after all the names, so a file left by any of them would fail here.
  EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
  EXPECT_TRUE(fiscal::nomesintegravalido(QStringLiteral("rece-03_24.txt")));
  // The default name takes month and two-digit year, March 2024 giving 0324; the day plays no
  // part.
  EXPECT_EQ(fiscal::nomepadraosintegra(QDate(2024, 3, 15)), QStringLiteral("RECE0324.TXT"));
}

TEST_F(SintegraFile, TheListNamesGoodsNotesWithoutOrWithABadCnpjAndServiceNotesWithout) {
  cliente(QStringLiteral("00002"), QStringLiteral("SEM CNPJ"), QVariant(), QStringLiteral("1"), QStringLiteral("SP"));
  // The CNPJ ends in 62 where the valid one used by the other clients ends in 61: only the check
  // digits give it away.
  cliente(QStringLiteral("00003"), QStringLiteral("CNPJ ERRADO"), QStringLiteral("11.444.777/0001-62"), QStringLiteral("1"),
          QStringLiteral("SP"));
  // One note per number and type: each its own number.
  int numero = 120;
  for (const char* c : {"00001", "00002", "00003", "00003"}) {
    Nota n;
    n.numero = QString::number(++numero);
    n.cliente = QString::fromLatin1(c);
    // A client without CGC cannot be written: its notes go to NOTAS1.
    if (n.cliente != QStringLiteral("00002")) nota(n);
  }
  Nota m;
  m.numero = QString::number(++numero);
  m.cliente = QStringLiteral("00002");
  nota(m, QStringLiteral("NOTAS1"));
  ASSERT_EQ(gera(marco()).fim, FimSintegra::Pronto);
  // The list has one line per note, not per client, so client 00003 appears twice. The number
  // shown is the client's code, with F for goods notes and M for service notes; client 00001,
  // whose CNPJ is good, is not named.
  EXPECT_EQ(lista(), (QStringList{"Nota F-00003 - CNPJ ERRADO", "Nota F-00003 - CNPJ ERRADO", "Nota M-00002 - SEM CNPJ"}));

  // The same client's note now stands among the goods notes too. Its missing CNPJ ends the run
  // with a numbered error instead of a refusal, and the list must still name the client so that
  // the user can find him.
  nota(m);
  const fiscal::ResultadoSintegra r = gera(marco());
  EXPECT_EQ(r.fim, FimSintegra::Erro);
  EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Encontrado Erro quando Gerava o Arquivo Erro = 94 ")))
      << r.mensagem.toStdString();
  EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral(" linha 7 Command1_Click")));
  EXPECT_TRUE(lista().contains(QStringLiteral("Nota sem Cnpj-00002 - SEM CNPJ")));
}

TEST(SintegraFields, AmountsGoToCentsAndRatesToHundredthsHalfToEven) {
  const auto m = [](const char* t) { return *db::Money::parse(QString::fromLatin1(t)); };
  EXPECT_EQ(fiscal::valorsintegra(m("1234.56")), QStringLiteral("0000000123456"));
  // 0.125 is 12.5 cents and goes to the even 12, while 0.135 is 13.5 cents and goes to 14.
  // Rounding half up would give 13 for the first.
  EXPECT_EQ(fiscal::valorsintegra(m("0.125")), QStringLiteral("0000000000012"));
  EXPECT_EQ(fiscal::valorsintegra(m("0.135")), QStringLiteral("0000000000014"));
  EXPECT_EQ(fiscal::valorsintegra({}), QString(13, u'0'));
  EXPECT_EQ(fiscal::aliquotasintegra(7), QStringLiteral("0700"));
  // 17.125 percent is 1712.5 hundredths and goes to the even 1712.
  EXPECT_EQ(fiscal::aliquotasintegra(17.125), QStringLiteral("1712"));
  EXPECT_EQ(fiscal::aliquotadacompra(m("180"), m("1000")), QStringLiteral("1800"));
  // Without a base there is nothing to divide by, and the rate is zero.
  EXPECT_EQ(fiscal::aliquotadacompra(m("180"), {}), QStringLiteral("0000"));
  EXPECT_EQ(fiscal::aliquotadacompra(m("1"), m("8")), QStringLiteral("1250"));
  // 0.00125 over 1 is 0.125 percent, or 12.5 hundredths, so the computed rate also rounds to the
  // even 12.
  EXPECT_EQ(fiscal::aliquotadacompra(m("0.00125"), m("1")), QStringLiteral("0012"));
  // This amount is 10000000000000 in cents, 14 digits for a field of 13: it raises an error rather
  // than lose its first digit.
  EXPECT_THROW(fiscal::valorsintegra(m("100000000000")), platform::NumberedError);
  // The sign is judged after rounding to cents: -0.01 is a whole cent below zero and raises an
  // error, while -0.004 rounds to zero and passes.
  EXPECT_THROW(fiscal::valorsintegra(m("-0.01")), platform::NumberedError);
  EXPECT_EQ(fiscal::valorsintegra(m("-0.004")), QString(13, u'0'));  // no cent below zero
}

}  // namespace
