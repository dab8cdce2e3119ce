// What the note form reads and sets as it opens and starts a new note,
// below the form: the working items table, the setting files and fiscal
// folders, the authoriser and municipality, the month, the cash-register
// lists, the working items left behind and the next note number.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/note_company.h"
#include "common/system_settings.h"
#include "company/company_record.h"
#include "finance/cash_registers_record.h"
#include "fiscal/fiscal_state.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/logged_user.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

// The two companies differ in their first two digits, 12 and 98, which is all that itens() shows
// of a CNPJ. Choose other values with that in mind.
const QString EmpresaA = QStringLiteral("12.345.678/0001-90");
const QString EmpresaB = QStringLiteral("98.765.432/0001-10");
// A fixed day handed to the code under test as today, so the expected dates do not depend on the
// clock.
const QDate Hoje(2024, 4, 15);

// Each test gets a data folder of its own in dados and freshly installed tables, but the fiscal
// state and the issuing company are objects shared by the whole process. They are therefore put
// into a known state before a test, and the fiscal state is cleared again after it.
class Abertura : public testsupport::DbTest {
 protected:
  QTemporaryDir dados;
  // A reference to the shared state and not a copy: what the functions under test write is seen
  // through e at once, and resetEstadofiscal also clears what e shows.
  fiscal::EstadoFiscal& e = fiscal::estadofiscal();

  void SetUp() override {
    DbTest::SetUp();
    fiscal::resetEstadofiscal();
    testsupport::installProgramTables({{"mestre1", "NOTAS"},
                                       {"mestre1", "NOTAS1"},
                                       {"mestre1", "NFCE"},
                                       {"mestre1", "EMPRESA"},
                                       {"mestre1", "webservices"},
                                       {"mestre1", "CAIXAS"},
                                       {"mestre1", "autorizados"},
                                       {"mestre", "MOVIMENTO VENDAS NOTAS"}});
    // Set for every test because some of them change the count or the current company. One company
    // is the starting point, and with it filtroempresa gives no condition.
    common::empresa().cnpjempresa = EmpresaA;
    common::empresa().numeroempresas = 1;
  }
  void TearDown() override {
    fiscal::resetEstadofiscal();
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Builds a path inside the temporary folder without creating anything, so it also serves for
  // files and folders that are meant to be missing.
  QString caminho(const QString& relativo) const { return QDir(dados.path()).filePath(relativo); }
  // Creates the folder if needed and replaces a file of the same name, since opening with
  // WriteOnly truncates it. The file closes when f goes out of scope, so the contents are on disk
  // before the caller reads them.
  void arquivo(const QString& pasta, const char* nome, const char* conteudo) {
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }

  // A saved note's header row as the note saver leaves it (no record code
  // writes one yet): only what the numbering reads.
  void nota(const char* tabela, const QVariant& numero, const QDate& data, bool status, const QString& cnpj = EmpresaA) {
    // A null number is allowed and makes the unnumbered note that some numbering cases need. The
    // date is stored as midnight of its day, so notes of one day share the same value.
    bnc().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], [DATA EMISSAO], status, cnpj) VALUES (?, ?, ?, ?)")
                      .arg(QString::fromLatin1(tabela)),
                  {numero, QDateTime(data, QTime(0, 0)), status, cnpj});
  }
  void esvazianotas() {
    for (const char* t : {"NOTAS", "NOTAS1", "NFCE"})
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromLatin1(t)));
  }
  // A working item as the item writer appends it (not built yet).
  void item(const QVariant& numero, int tipo, const QString& cnpj = EmpresaA) {
    bnc1().execute(QStringLiteral("INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, cnpj) VALUES (?, ?, ?)"),
                   {numero, tipo, cnpj});
  }
  // One text per working item, as number/type/first two digits of the CNPJ, in the order of
  // insertion because the ids grow. A null number is written as "null", so it can be told from an
  // empty one: "/4/98" against "null/5/12".
  QStringList itens() {
    const db::RecordSet rs =
        bnc1().query(QStringLiteral("SELECT [NUMERO NOTA], TIPO, cnpj FROM [MOVIMENTO VENDAS NOTAS] ORDER BY id"));
    QStringList out;
    for (int i = 0; i < rs.count(); ++i)
      out << QStringLiteral("%1/%2/%3")
                 .arg(db::isNull(rs.valueAt(i, 0)) ? QStringLiteral("null") : db::toText(rs.valueAt(i, 0)),
                      db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 2)).left(2));
    return out;
  }
};

// The column order is part of what is checked, because the names are compared position by
// position. A new column has to be added to the list at the place it holds in the table.
TEST_F(Abertura, TheWorkingItemsTableHoldsEveryColumnInItsOrderAndNumbersItsRows) {
  const QStringList colunas{"NUMERO NOTA",
                            "CODIGO DO PRODUTO",
                            "DESCRIÇÃO",
                            "ST",
                            "UN",
                            "QUANTIDADE",
                            "VALOR UNITÁRIO",
                            "LOTE",
                            "BAIXADO",
                            "IMPOSTO",
                            "BAIXAR",
                            "CODIGO PEDIDO",
                            "valoricms",
                            "CEST",
                            "NCM",
                            "cfop",
                            "linha pedido",
                            "DEVOLVIDO",
                            "id",
                            "servico",
                            "total",
                            "tipo",
                            "DESCONTO",
                            "bcipi",
                            "alicipi",
                            "valoripi",
                            "impncm",
                            "valoimpncm",
                            "original",
                            "desconto1",
                            "bcicm",
                            "pericmsst",
                            "bcicmsst",
                            "valoricmsst",
                            "gtin",
                            "PERCENTUAL",
                            "vfrete",
                            "vseguro",
                            "vOutro",
                            "vdesconto",
                            "vBCUFDest",
                            "pICMSUFDest",
                            "cnpj",
                            "ItemListaServico",
                            "desconto perc",
                            "estacao",
                            "bcicm ibscbs"};
  // The table has no rows yet; a query still describes its fields, which is all the comparison
  // needs.
  const db::RecordSet vazio = bnc1().query(QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS NOTAS]"));
  // Stops the test when the counts differ, since the loop below indexes colunas by the table's own
  // field count and would run past the end of the list.
  ASSERT_EQ(vazio.fieldCount(), colunas.size());
  for (int i = 0; i < vazio.fieldCount(); ++i)
    EXPECT_EQ(vazio.fieldName(i).compare(colunas[i], Qt::CaseInsensitive), 0) << i << " " << vazio.fieldName(i).toStdString();

  // The database numbers each row as it is inserted; a row inserted without
  // servico is a goods row; rates keep their decimals, amounts are exact.
  const QString insere = QStringLiteral(
      "INSERT INTO [MOVIMENTO VENDAS NOTAS] ([NUMERO NOTA], TIPO, [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
      "[VALOR UNITÁRIO], IMPOSTO, ItemListaServico, [desconto perc], cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
  // RETURNING id hands back the number the database gave the row, so the insert and the reading of
  // its id are one statement.
  const qint64 primeiro =
      db::toInteger(bnc1().scalar(insere, {"000123", 3, "P1", "EXTINTOR", 1.5, QVariant::fromValue(db::Money::fromRaw(1234567)),
                                           12.345, "14.01", 2.5, EmpresaA}));
  const qint64 segundo = db::toInteger(bnc1().scalar(
      insere, {"000123", 3, "P2", "CARGA", 2.0, QVariant::fromValue(db::Money::fromUnits(1)), 18.0, QVariant(), 0.0, EmpresaA}));
  EXPECT_GT(primeiro, 0);
  EXPECT_GT(segundo, primeiro);
  // The condition servico = FALSE is what proves the default: the insert does not mention servico,
  // and a null there would not compare equal to FALSE, so the row would not be found.
  const db::RecordSet rs = bnc1().query(
      QStringLiteral(
          "SELECT * FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ? AND servico = FALSE AND id = ?"),
      {"000123", 3, primeiro});
  ASSERT_EQ(rs.count(), 1);
  EXPECT_FALSE(rs["servico"].isNull());
  EXPECT_EQ(rs["DESCRIÇÃO"].text(), QStringLiteral("EXTINTOR"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs["QUANTIDADE"].variant()), 1.5);
  // The amount is compared as Money from the same raw value, so a detour through a double that
  // lost a digit would show.
  EXPECT_EQ(db::toMoney(rs["VALOR UNITÁRIO"].variant()), db::Money::fromRaw(1234567));
  EXPECT_DOUBLE_EQ(db::toDouble(rs["IMPOSTO"].variant()), 12.345);
  EXPECT_EQ(rs["ItemListaServico"].text(), QStringLiteral("14.01"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs["desconto perc"].variant()), 2.5);
}

// NFC-e has its own folders for files and invalidations but takes its certificate from the NF-e
// folder, while service invoices keep all three apart. The company folder is the CNPJ without
// punctuation and in capitals: 12.abc.345/01de-35 becomes 12ABC34501DE35.
TEST_F(Abertura, TheFiscalFoldersOfEachTypeLieInTheCompanyFolderNamedByItsCnpj) {
  struct Caso {
    const char* cnpj;
    int tipo;
    const char* empresa;
    const char* arquivos;  // pastanfe, or pastanfse for type 4
    const char* certificado;
    const char* inutiliza;
  } casos[] = {
      {"12.345.678/0001-90", 3, "12345678000190", "nfe", "nfe/certificado", "nfe/inutiliza"},
      {"12.345.678/0001-90", 5, "12345678000190", "nfce", "nfe/certificado", "nfce/inutiliza"},
      {"12.345.678/0001-90", 4, "12345678000190", "nfse", "nfse/certificado", "nfse/inutiliza"},
      {"12.abc.345/01de-35", 3, "12ABC34501DE35", "nfe", "nfe/certificado", "nfe/inutiliza"},
  };
  for (const Caso& c : casos) {
    // Cleared for each row because a type sets just one of pastanfe and pastanfse; the path left
    // by the row before would make the check for an empty other one fail.
    fiscal::resetEstadofiscal();
    const QString base = caminho(QString::fromLatin1(c.empresa)) + u'/';
    EXPECT_EQ(fiscal::criapastasfiscais(e, dados.path(), QString::fromLatin1(c.cnpj), c.tipo), fiscal::SituacaoPastas::Criadas)
        << c.cnpj << " " << c.tipo;
    const QString arquivos = base + QString::fromLatin1(c.arquivos);
    EXPECT_EQ(c.tipo == 4 ? e.pastanfse : e.pastanfe, arquivos) << c.tipo;
    EXPECT_TRUE((c.tipo == 4 ? e.pastanfe : e.pastanfse).isEmpty()) << c.tipo;
    EXPECT_EQ(e.pastacertificado, base + QString::fromLatin1(c.certificado)) << c.tipo;
    EXPECT_EQ(e.pastainutiliza, base + QString::fromLatin1(c.inutiliza)) << c.tipo;
    for (const QString& p : {arquivos, e.pastacertificado, e.pastainutiliza}) EXPECT_TRUE(QDir(p).exists()) << p.toStdString();
  }

  // Printed notes make no folder and keep the values; a CNPJ that names no
  // folder, or one that leads out of the data folder through a link, makes
  // and sets nothing.
  QTemporaryDir fora;
  // A link inside the data folder, named like the folder of the CNPJ 99.999.999/0001-99, points to
  // a directory outside it. The name itself is a proper one, so only looking at where it leads can
  // refuse it.
  ASSERT_TRUE(QFile::link(fora.path(), caminho(QStringLiteral("99999999000199"))));
  fiscal::resetEstadofiscal();
  // A marker value: if it is still there at the end, neither the printed types nor the refusals
  // have written to the state.
  e.pastanfe = QStringLiteral("antes");
  const std::pair<const char*, int> outros[] = {{"11.111.111/0001-11", 1}, {"11.111.111/0001-11", 2}};
  for (const auto& [cnpj, tipo] : outros)
    EXPECT_EQ(fiscal::criapastasfiscais(e, dados.path(), QString::fromLatin1(cnpj), tipo), fiscal::SituacaoPastas::Impressas);
  EXPECT_FALSE(QDir(caminho(QStringLiteral("11111111000111"))).exists());
  // The first two have nothing left once the punctuation is gone, the next two hold a character
  // that does not belong in the name, and the last one is the link made above.
  for (const char* cnpj : {"", "./-", "12\\345", "12|345", "99.999.999/0001-99"})
    EXPECT_EQ(fiscal::criapastasfiscais(e, dados.path(), QString::fromLatin1(cnpj), 3), fiscal::SituacaoPastas::Recusadas)
        << cnpj;
  EXPECT_EQ(e.pastanfe, QStringLiteral("antes"));
  EXPECT_TRUE(e.pastacertificado.isEmpty());
  // The outside directory is still empty, so nothing was created through the link before the
  // refusal.
  EXPECT_TRUE(QDir(fora.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

  // The outside transmitter's folders, only while one is configured.
  EXPECT_FALSE(fiscal::pastastransmissor(e, QString(), EmpresaA));
  EXPECT_TRUE(e.pastaenvionfse.isEmpty());
  // The path is built as configured folder, bare CNPJ, NFSE and then Envio or retorno. The mixed
  // case matters where the file system tells capitals apart.
  ASSERT_TRUE(fiscal::pastastransmissor(e, caminho(QStringLiteral("uninfe")), EmpresaA));
  EXPECT_EQ(e.pastaenvionfse, caminho(QStringLiteral("uninfe/12345678000190/NFSE/Envio")));
  EXPECT_EQ(e.pastaretornonfse, caminho(QStringLiteral("uninfe/12345678000190/NFSE/retorno")));
}

// Only a leading number that comes to 1 selects environment 1: "  1 " and "1.4" do, while 0, 7, a
// text and a missing file all end as 2. The fallback is the same for each failure, so a damaged
// file cannot select environment 1 by accident. The file is found whatever the case of its name.
TEST_F(Abertura, TheSettingFilesReadTheirLeadingNumberAndAnEnvironmentOtherThanOneIsHomologation) {
  struct Caso {
    const char* nome;  // as the file is written; nullptr: none
    const char* conteudo;
    int ambiente;
  } casos[] = {{"ambiente.TXT", "1", 1},    {"ambiente.TXT", "2\r\n", 2}, {"ambiente.TXT", "x", 2},   {"ambiente.TXT", "0", 2},
               {"ambiente.TXT", "  1 ", 1}, {"ambiente.TXT", "1.4", 1},   {"ambiente.TXT", "0.5", 2}, {"ambiente.TXT", "7", 2},
               {"AMBIENTE.TXT", "1", 1},    {nullptr, nullptr, 2}};
  int n = 0;
  for (const Caso& c : casos) {
    // A folder per row keeps a file of an earlier row, perhaps under a differently cased name,
    // from being read by the next. It is created even for the row without a file, so that row
    // tests a missing file and not a missing folder.
    const QString pasta = caminho(QStringLiteral("cert%1").arg(n++));
    ASSERT_TRUE(QDir().mkpath(pasta));
    if (c.nome) arquivo(pasta, c.nome, c.conteudo);
    EXPECT_EQ(fiscal::leambiente(pasta), c.ambiente) << (c.nome ? c.conteudo : "missing");
  }

  // The series of NF-e and service invoices, the half to the even number;
  // NFC-e and printed notes read none; below 1 the invalidations take 1.
  arquivo(dados.path(), "serienfe.TXT", "3");
  arquivo(dados.path(), "SERIENFSE.txt", "2.5");
  EXPECT_EQ(fiscal::leserie(dados.path(), 3), 3);
  // 2.5 gives 2, the even neighbour; rounding halves up would give 3.
  EXPECT_EQ(fiscal::leserie(dados.path(), 4), 2);
  EXPECT_EQ(fiscal::leserie(dados.path(), 5), std::nullopt);
  EXPECT_EQ(fiscal::leserie(dados.path(), 1), std::nullopt);
  EXPECT_EQ(fiscal::leserie(caminho(QStringLiteral("vazia")), 3), std::nullopt);
  // The first argument is the series read from the file, the second the one used when there is
  // none: none and 4 gives 4. A 0 from the file counts as read, so it becomes 1 and does not fall
  // back to the 4.
  EXPECT_EQ(fiscal::serieinutilizacao(3, 1), 3);
  EXPECT_EQ(fiscal::serieinutilizacao(std::nullopt, 4), 4);
  EXPECT_EQ(fiscal::serieinutilizacao(std::nullopt, 0), 1);
  EXPECT_EQ(fiscal::serieinutilizacao(0, 4), 1);

  // Daylight saving: any number but 0 says yes; written back as 1 or 0
  // into the file as it is named.
  const std::pair<const char*, bool> verao[] = {{"1", true}, {"0", false}, {"x", false}, {"-1", true}, {nullptr, false}};
  n = 0;
  for (const auto& [conteudo, sim] : verao) {
    // The folders have a prefix of their own, since the counter starts again from 0 and those of
    // the environment rows still exist.
    const QString pasta = caminho(QStringLiteral("verao%1").arg(n++));
    ASSERT_TRUE(QDir().mkpath(pasta));
    if (conteudo) arquivo(pasta, "verao.dap", conteudo);
    EXPECT_EQ(fiscal::lehorarioverao(pasta), sim) << (conteudo ? conteudo : "missing");
  }
  const QString pasta = caminho(QStringLiteral("escrita"));
  arquivo(pasta, "VERAO.DAP", "0");
  ASSERT_TRUE(fiscal::gravahorarioverao(pasta, true));
  // The file was created in capitals, and it must still be the only one. Writing a second file in
  // lower case, possible where names are case-sensitive, would leave two settings that could
  // disagree.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{"VERAO.DAP"});
  EXPECT_TRUE(fiscal::lehorarioverao(pasta));
  ASSERT_TRUE(fiscal::gravahorarioverao(pasta, false));
  EXPECT_FALSE(fiscal::lehorarioverao(pasta));
  // A missing folder is reported as a failure to the caller.
  EXPECT_FALSE(fiscal::gravahorarioverao(caminho(QStringLiteral("nao/existe")), true));

  // The certificate's name is the file's first line, trimmed; a path or a
  // control character is no name, and the refusal says so.
  const struct {
    const char* conteudo;
    const char* nome;
    bool recusado;
  } certificados[] = {
      {"EMPRESA A LTDA:12345678000190\r\n", "EMPRESA A LTDA:12345678000190", false},
      {" a2.pfx\r\noutro.pfx\r\n", "a2.pfx", false},
      {"", "", false},
      {"../a2.pfx\r\n", "", true},
      {"certificados\\a2.pfx", "", true},
      {"a2\t.pfx", "", true},
      {"..", "", true},
  };
  for (const auto& c : certificados) {
    // Replaces the certificate file of the row before in the same folder, so each row is read from
    // its own contents alone.
    arquivo(pasta, "Certificado.TXT", c.conteudo);
    const std::optional<fiscal::CertificadoGuardado> lido = fiscal::lecertificado(pasta);
    // The optional is empty when the file is missing, as the last check shows, and filled for a
    // refused or empty name. A caller has to look at recusa as well: an empty file gives an empty
    // name and no refusal, while ".." gives an empty name with one.
    ASSERT_TRUE(lido) << c.conteudo;
    EXPECT_EQ(lido->nome, QString::fromLatin1(c.nome)) << c.conteudo;
    EXPECT_EQ(lido->recusa.isEmpty(), !c.recusado) << c.conteudo;
  }
  EXPECT_EQ(fiscal::lecertificado(caminho(QStringLiteral("cert0/nada"))).has_value(), false);
}

// The state's letters are accepted in either case. States without a code of their own share one,
// such as MA and pi with SVAN or PB and SE with SVRS.
TEST_F(Abertura, TheAuthoriserFollowsTheStateAndTheServiceInvoiceTheCity) {
  const std::pair<const char*, const char*> estados[] = {{"MA", "SVAN"}, {"pi", "SVAN"}, {"ba", "BA3"},  {"SP", "SP3"},
                                                         {"PR", "PR3"},  {"CE", "CE"},   {"PB", "SVRS"}, {"SE", "SVRS"},
                                                         {"RS", "RS"},   {"mg", "MG"}};
  for (const auto& [uf, codigo] : estados)
    EXPECT_EQ(fiscal::autorizador(QString::fromLatin1(uf)), QString::fromLatin1(codigo)) << uf;

  // No company is registered yet, so the state is not used and the answer is SVRS. Once company A
  // is saved the same call gives BA3, while company B, still without a record, keeps getting SVRS.
  EXPECT_EQ(fiscal::autorizadordaempresa(bnc(), EmpresaA, QStringLiteral("ba")), QStringLiteral("SVRS"));
  company::DadosEmpresa d;
  d.campos[0] = QStringLiteral("EMPRESA A");
  d.campos[company::PosicaoCnpj] = EmpresaA;
  company::gravaempresa(bnc(), d);
  EXPECT_EQ(fiscal::autorizadordaempresa(bnc(), EmpresaA, QStringLiteral("ba")), QStringLiteral("BA3"));
  EXPECT_EQ(fiscal::autorizadordaempresa(bnc(), EmpresaB, QStringLiteral("ba")), QStringLiteral("SVRS"));

  // webservices is reference data with no writer in the program.
  bnc().execute(
      QStringLiteral("INSERT INTO webservices (municipio, webservices, ESTADO, CIDADE) VALUES "
                     "(3509502, 'DSF', 'SP', 'CAMPINAS'), (3550308, 'PAULISTANA', 'SP', 'SÃO PAULO'), "
                     "(4104808, NULL, 'PR', 'CASCAVEL')"));
  // The city is matched without regard to case, accented letters included, and the answer is the
  // municipality's code with the name as the table spells it, not as it was passed in.
  EXPECT_EQ(fiscal::municipionfse(bnc(), QStringLiteral("SP"), QStringLiteral("Campinas")), QStringLiteral("3509502 - CAMPINAS"));
  EXPECT_EQ(fiscal::municipionfse(bnc(), QStringLiteral("SP"), QStringLiteral("são paulo")),
            QStringLiteral("3550308 - SÃO PAULO"));
  // The city is in the table, but under PR, so a search within SP gives no value, just as for a
  // city the table lacks.
  EXPECT_EQ(fiscal::municipionfse(bnc(), QStringLiteral("SP"), QStringLiteral("CASCAVEL")), std::nullopt);
  EXPECT_EQ(fiscal::municipionfse(bnc(), QStringLiteral("SP"), QStringLiteral("Sorocaba")), std::nullopt);
}

// With one company the filter is empty and the ISS rate is the system setting, 5,0. From the
// second company on the filter carries the CNPJ and the rate is the company's own, 2,5. Both are
// worked out from numeroempresas at the time of the call.
TEST_F(Abertura, TheCompanyFilterAndTheNotesIssRateFollowTheNumberOfCompanies) {
  common::configuracoes().configuracao[2] = 5.0;
  common::IssuingCompany& c = common::empresa();
  c.aliquotaiss = 2.5;
  EXPECT_TRUE(fiscal::filtroempresa(c).isEmpty());
  EXPECT_DOUBLE_EQ(fiscal::aliquotaissdanota(c, common::configuracoes()), 5.0);
  c.numeroempresas = 2;
  EXPECT_EQ(fiscal::filtroempresa(c).params, QVariantList{EmpresaA});
  EXPECT_DOUBLE_EQ(fiscal::aliquotaissdanota(c, common::configuracoes()), 2.5);
}

TEST_F(Abertura, TheMonthRunsFromItsFirstToItsLastDay) {
  // Covers a February of 29 days, one of 28, and two days that are themselves the last of their
  // month.
  const std::pair<QDate, int> dias[] = {
      {QDate(2024, 4, 15), 30}, {QDate(2024, 2, 10), 29}, {QDate(2023, 2, 28), 28}, {QDate(2024, 1, 31), 31}};
  for (const auto& [hoje, ultimo] : dias) {
    // The same state is used for each date without a reset, so both limits have to be written anew
    // by every call.
    fiscal::limitesdomes(e, hoje);
    EXPECT_EQ(e.iniciomes, QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(e.fimmes, QDate(hoje.year(), hoje.month(), ultimo));
  }
}

TEST_F(Abertura, TheCashRegisterListsShowCodeAndDescription) {
  security::usuario().usuariologado = QStringLiteral("ANA");
  finance::FichaCaixa f;
  f.codigo = QStringLiteral("0");
  f.descricao = QStringLiteral("LOJA");
  f.banco = QStringLiteral("001");
  for (QString* s : {&f.saldoinicial, &f.saldoatual, &f.saldoinicialtitular, &f.saldoatualtitular}) *s = QStringLiteral("0");
  // The record goes in with the code "0" and the register returns the one it was given; the
  // expected list is built from that and not from a fixed number.
  const qint64 loja = finance::gravacaixa(bnc(), f, 0, EmpresaA, true, std::nullopt).codigo;
  // An older row without a description (the register's save refuses one).
  const qint64 antigo = db::toInteger(bnc().scalar(QStringLiteral("INSERT INTO caixas (Banco) VALUES ('001') RETURNING codigo")));
  // The dash stays even when the description is null, so the part before it can be read as the
  // code in either case.
  EXPECT_EQ(finance::listacaixas(bnc()),
            (QStringList{QString::number(loja) + QStringLiteral("-LOJA"), QString::number(antigo) + u'-'}));
}

// The rows differ from the first by one thing at a time: the company, the type or the number. Two
// more have no number, one as empty text and one as null, and belong to different companies.
TEST_F(Abertura, TheLeftoversOfANewNoteGoWithinTheCompanyAndTheOpeningRemovesTheUnnumbered) {
  item("000123", 3, EmpresaA);
  item("000123", 3, EmpresaB);
  item("000123", 1, EmpresaA);
  item("000124", 3, EmpresaA);
  item("", 4, EmpresaB);
  item(QVariant(), 5, EmpresaA);
  // Must come before filtroempresa is called, which gives no condition while there is one company.
  common::empresa().numeroempresas = 2;
  fiscal::apagaitensdanota(bnc1(), QStringLiteral("000123"), 3, fiscal::filtroempresa(common::empresa()));
  // Only the first row is gone. Company B's item with the same number and type is still there,
  // which is the work of the filter.
  EXPECT_EQ(itens(), (QStringList{"000123/3/98", "000123/1/12", "000124/3/12", "/4/98", "null/5/12"}));
  // Takes no company: the empty number of company B and the null one of company A are both
  // removed.
  fiscal::apagaitenssemnumero(bnc1());
  EXPECT_EQ(itens(), (QStringList{"000123/3/98", "000123/1/12", "000124/3/12"}));
  // One company: the number and type alone.
  fiscal::apagaitensdanota(bnc1(), QStringLiteral("000123"), 3, {});
  // With an empty condition the same number and type now also removes company B's item, so the
  // caller must pass the filter whenever there are several companies.
  EXPECT_EQ(itens(), (QStringList{"000123/1/12", "000124/3/12"}));
}

// The number is the highest over all dates, compared as a number: among 000009, 000011 and 3 the
// next is 000012, where a comparison of texts would have picked 3. The date returned is that of
// the newest note, which need not be the one with the highest number: 000009 yesterday and 000020
// a month ago give 000021 and yesterday.
TEST_F(Abertura, TheNextNumberIsTheHighestOfTheTypeAndCompanyPlusOne) {
  // The header tables, each row with its status (1 true, 0 false).
  const char *N = "NOTAS", *N1 = "NOTAS1", *NC = "NFCE";
  // Table and status together separate the types: in NOTAS status 1 is type 3 and status 0 is type
  // 1; in NOTAS1 status 1 is type 4 and status 0 is type 2. NFC-e, type 5, is read from NFCE.
  struct Nota {
    const char* tabela;
    int status;
    const char* numero;  // nullptr: none
    int dia;             // the emission date, in days from today
    bool outra = false;  // of company B
  };
  // The digits are a minimum width filled with zeros: with 3, 12 is followed by 013, but 12345 by
  // 12346 in full, and with 0 nothing is filled. A typed number counts only when the newest note
  // has none: 57 is then used as it is, without adding one, and 12A counts as 12. Otherwise it is
  // ignored and the highest number goes on.
  struct Caso {
    const char* caso;
    int tipo;
    int digitos;
    const char* digitado;  // nullptr: the user typed nothing
    const char* numero;
    int dia;  // the newest note's date, in days from today
    int empresas;
    std::vector<Nota> notas;
  } casos[] = {
      {"the first note", 3, 6, nullptr, "000001", 0, 1, {}},
      {"after 000123", 3, 6, nullptr, "000124", -1, 1, {{N, 1, "000123", -1}}},
      {"no digits configured", 3, 0, nullptr, "124", -1, 1, {{N, 1, "000123", -1}}},
      {"three digits", 3, 3, nullptr, "013", -1, 1, {{N, 1, "12", -1}}},
      {"a longer number keeps its digits", 3, 3, nullptr, "12346", -1, 1, {{N, 1, "12345", -1}}},
      {"two on the newest date", 3, 6, nullptr, "000012", -1, 1, {{N, 1, "000009", -1}, {N, 1, "000011", -1}, {N, 1, "3", -30}}},
      {"higher on an older date", 3, 6, nullptr, "000021", -1, 1, {{N, 1, "000009", -1}, {N, 1, "000020", -30}}},
      {"NF-e apart from series U", 3, 6, nullptr, "000011", -30, 1, {{N, 0, "000050", -1}, {N, 1, "000010", -30}}},
      {"series U apart from NF-e", 1, 6, nullptr, "000051", -1, 1, {{N, 0, "000050", -1}, {N, 1, "000010", -30}}},
      {"series A apart", 2, 6, nullptr, "000008", -1, 1, {{N1, 0, "000007", -1}, {N1, 1, "000030", -1}}},
      {"service invoices apart", 4, 6, nullptr, "000031", -1, 1, {{N1, 0, "000007", -1}, {N1, 1, "000030", -1}}},
      {"NFC-e in a table of its own", 5, 6, nullptr, "000005", -1, 1, {{N, 1, "000080", -1}, {NC, 1, "000004", -1}}},
      {"companies apart", 3, 6, nullptr, "000006", -30, 2, {{N, 1, "000005", -30}, {N, 1, "000099", -1, true}}},
      {"a single company counts every row", 3, 6, nullptr, "000100", -1, 1, {{N, 1, "000005", -30}, {N, 1, "000099", -1, true}}},
      {"the newest unnumbered, 57 typed", 3, 6, "57", "000057", -1, 1, {{N, 1, nullptr, -1}, {N, 1, "000040", -30}}},
      {"the newest unnumbered, 12A typed", 3, 6, "12A", "000012", -1, 1, {{N, 1, nullptr, -1}}},
      {"the newest unnumbered, nothing typed", 3, 6, nullptr, "000041", -1, 1, {{N, 1, nullptr, -1}, {N, 1, "000040", -30}}},
      {"the newest unnumbered, no number typed", 3, 6, "abc", "000001", -1, 1, {{N, 1, nullptr, -1}}},
      {"typed while the newest has one", 3, 6, "57", "000041", -1, 1, {{N, 1, "000040", -1}}},
  };
  for (const Caso& c : casos) {
    // The cases share one database, so notes of the case before would raise the highest number of
    // this one.
    esvazianotas();
    for (const Nota& n : c.notas)
      nota(n.tabela, n.numero ? QVariant(QString::fromLatin1(n.numero)) : QVariant(), Hoje.addDays(n.dia), n.status != 0,
           n.outra ? EmpresaB : EmpresaA);
    // Set before the filter is built in the call below. With one company the filter is empty, and
    // even a row under company B's CNPJ counts: its 000099 leads to 000100.
    common::empresa().numeroempresas = qint16(c.empresas);
    const std::optional<QString> digitado = c.digitado ? std::optional(QString::fromLatin1(c.digitado)) : std::nullopt;
    const fiscal::ProximaNota p =
        fiscal::proximanota(bnc(), c.tipo, fiscal::filtroempresa(common::empresa()), c.digitos, Hoje, digitado);
    EXPECT_EQ(p.numero, QString::fromLatin1(c.numero)) << c.caso;
    // The newest note's date comes back with the number; when there is no note at all it is
    // today's date.
    EXPECT_EQ(p.dataultimanota, Hoje.addDays(c.dia)) << c.caso;
  }
}

// A new installation's first NF-e, saved while it had one company, carries
// none; once a second company is registered it is still the first
// company's: the first company's next number follows it and the note loads
// by its number in that company's hands, while the second company numbers
// its own from 1 and finds no note of that number.
TEST_F(Abertura, TheSingleCompanysNotesStayTheFirstCompanysOnceASecondIsRegistered) {
  common::IssuingCompany& empresa = common::empresa();
  bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC, NOME) VALUES (?, 'ALFA')"), {EmpresaA});
  nota("NOTAS", QStringLiteral("000000001"), Hoje, true, QString());
  // Makes the CNPJ a real null, as the case calls for, whatever the helper stored for the empty
  // string it was given.
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = NULL"));
  // The second company registered, counted as its register counts them.
  bnc().execute(QStringLiteral("INSERT INTO EMPRESA (CGC, NOME) VALUES (?, 'BETA')"), {EmpresaB});
  // The count and the first company are read from the register after the second insert, as the
  // filter needs both: the count to apply at all, the first company to decide who owns a note
  // without a CNPJ.
  empresa.numeroempresas = qint16(company::contaempresas(bnc()));
  empresa.cnpjprimeira = common::primeiraempresa(bnc());
  ASSERT_EQ(empresa.numeroempresas, 2);
  const struct {
    const QString& cnpj;
    const char* proxima;
    int achadas;
  } casos[] = {{EmpresaA, "000000002", 1}, {EmpresaB, "000000001", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cnpj.toStdString());
    // Switches the current company before the calls below. abrenotapornumero is not handed a
    // company and takes it from the shared object, so the order matters.
    empresa.cnpjempresa = c.cnpj;
    // Company A finds the note without a CNPJ and goes on to 2. Company B must not see it, or its
    // own numbering would start at 2 as well.
    EXPECT_EQ(fiscal::proximanota(bnc(), 3, fiscal::filtroempresa(empresa), 9, Hoje).numero, QString::fromLatin1(c.proxima));
    db::RecordSet rs;
    fiscal::abrenotapornumero(rs, bnc(), 3, QStringLiteral("000000001"), false);
    EXPECT_EQ(rs.count(), c.achadas);
    // The identity condition is a second way to the same note, here used as the whole WHERE clause
    // with its own parameters. It has to agree with the opening by number on whose note it is.
    const db::SqlCondition identidade = fiscal::identidadedanota(3, QStringLiteral("000000001"), empresa);
    EXPECT_EQ(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM NOTAS WHERE ") + identidade.sql, identidade.params)),
              c.achadas);
  }
}

}  // namespace
