// The deletion of a saved note: the refusals of a note that must stay,
// the header with every item table of its type, the note's receivables,
// one transaction, the company filter, the test environment's purge, and
// "Excluir" on the form with its right, its question and its messages.

#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <stdexcept>

#include "fiscal/note_deletion_record.h"
#include "fiscal/transmissao_record.h"
#include "pedidos_fixture.h"
#include "platform/db/error.h"
#include "support/business_rows.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"

namespace {

using fiscal::Exclusao;

// The two numbers differ in their first two digits because Linhas::de keeps just those: a row of
// company A ends in "|11" and one of company B in "|22" in every expected list.
const QString EmpresaA = QStringLiteral("11.111.111/0001-11");
const QString EmpresaB = QStringLiteral("22.222.222/0001-22");
// The number is text padded to six digits. Several expectations spell it out as "000050", so
// changing this value alone would break them.
const QString Numero = QStringLiteral("000050");
const QString Cliente = QStringLiteral("00042");

// The list serves twice: SetUp installs these tables, and two tests walk through it to empty them
// between cases. A table that a test fills but that is absent here would carry its rows from one
// case into the next.
const std::vector<testsupport::ProgramTable> Tabelas{{"mestre1", "NOTAS"},
                                                     {"mestre1", "NOTAS1"},
                                                     {"mestre1", "NFCE"},
                                                     {"mestre1", "MOVIMENTOS VENDAS"},
                                                     {"mestre1", "MOVIMENTOS VENDAS1"},
                                                     {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                                     {"mestre1", "MOVIMENTO VENDAS SERVICOS1"},
                                                     {"mestre1", "CONTAS A RECEBER"},
                                                     {"mestre1", "COMISSOES DE VENDA"},
                                                     {"mestre1", "MOVIMENTO ESTOQUE"}};

// The rows of a note of every type, and what the tests count of them.
class Linhas {
 public:
  // A header with the columns given after number, status and company.
  void cabecalho(const QString& tabela, const QString& numero, bool status, const QString& cnpj = EmpresaA,
                 const QString& mais = {}, const QVariantList& valores = {}) {
    // The header below names this client in CODIGO DO CLIENTE, so the client is written first. A
    // test with many headers repeats this call with the same code.
    testsupport::clientenomeado(Cliente);
    QVariantList v{numero, status, cnpj, Cliente};
    v += valores;
    // The column list in mais and the values in valores must have the same length. With
    // "autorizacao, protocolo" and two values, %2 becomes ", autorizacao, protocolo" and %3
    // becomes ", ?, ?", giving six columns for six bound values. With both left out the statement
    // keeps its four fixed columns.
    bnc_().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO DA NOTA], status, cnpj, [CODIGO DO CLIENTE]%2) VALUES (?, ?, ?, ?%3)")
                     .arg(tabela, mais.isEmpty() ? QString() : QStringLiteral(", ") + mais,
                          QStringLiteral(", ?").repeated(int(valores.size()))),
                 v);
  }
  // A line, as the note's save wrote it before the authority answered.
  void item(const QString& tabela, const QString& numero, bool status, const QString& cnpj = EmpresaA) {
    // The insert runs inside escrevefinais because a test may add a line after its header already
    // carries an authorisation, as the first test does for note 000003.
    testsupport::escrevefinais(bnc_().database(), [&] {
      bnc_().execute(QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], status, cnpj) VALUES (?, ?, ?)").arg(tabela),
                     {numero, status, cnpj});
    });
  }
  // The note number is taken from the code itself, as the text before the slash: "000050/1MNFSE"
  // is stored with number "000050". Receivables of different note types therefore share one number
  // and differ only in the suffix of CODIGO.
  void receber(const QString& codigo, const QString& cliente = Cliente, bool pago = false, const QString& cnpj = EmpresaA) {
    bnc_().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO CLIENTE], PAGO, cnpj) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {codigo, codigo.section(u'/', 0, 0), cliente, pago, cnpj});
  }
  // "number|status|cnpj" of each row of a note table, sorted.
  QStringList de(const QString& tabela, const QString& coluna = QStringLiteral("NUMERO DA NOTA")) {
    // No company or status condition is applied, so a row that should have survived in another
    // company or status shows up in the result. The column is a parameter because headers call it
    // NUMERO DA NOTA and item tables NUMERO NOTA.
    db::RecordSet rs = bnc_().query(QStringLiteral("SELECT [%1], status, cnpj FROM [%2]").arg(coluna, tabela));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << rs[0].text() + u'|' + (rs[1].toBool() ? u'T' : u'F') + u'|' + rs[2].text().left(2);
    // The query has no ORDER BY, so the list is sorted to be comparable. Equal rows are kept, so
    // two lines of the same note give two entries.
    l.sort();
    return l;
  }
  QStringList itens(const QString& tabela) { return de(tabela, QStringLiteral("NUMERO NOTA")); }
  QStringList codigos() {
    db::RecordSet rs = bnc_().query(QStringLiteral("SELECT CODIGO, [CODIGO CLIENTE] FROM [CONTAS A RECEBER]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'|' + rs[1].text();
    // Sorting goes by character code, which puts "000050/1MNFSE|00042" before "000050/1|00042",
    // since "M" comes before the bar. Expected lists must be written in that order.
    l.sort();
    return l;
  }

 private:
  // The connection is looked up at each call and not kept in a member, because a Linhas is built
  // together with its fixture, before SetUp has run.
  static const db::Connection& bnc_() { return db::connections().get(QStringLiteral("BNC")); }
};

// This fixture calls the deletion functions directly, without a form. The form's side is tested by
// the fixture Excluir further down.
class ExclusaoNota : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(Tabelas);
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  // Two companies in the installation: the filter of company A.
  db::SqlCondition filtro() { return db::companyFilter(EmpresaA); }
  Linhas n;
};

// --- Which stored notes may go ---------------------------------------------------------

TEST_F(ExclusaoNota, ANoteIsRefusedUnlessSavedForItsTypeAndCompanyAndNotAuthorisedNorTransmitted) {
  // The status column separates two note types that share a table: in NOTAS false is mode 1 and
  // true is mode 3, in NOTAS1 false is mode 2 and true is mode 4. NFCE holds mode 5. The same
  // number in different tables belongs to unrelated notes, so 000001 appears three times below
  // with three different outcomes.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000001"), false);  // series U only
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000002"), true);   // NF-e only
  // An authorisation whose text differs from the protocol beside it counts as authorised.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000003"), true, EmpresaA, QStringLiteral("autorizacao, protocolo"),
              {QStringLiteral("135240000001 15/03/2024 10:00:00"), QStringLiteral("351000000001")});
  // The same value in both columns is a batch receipt alone and no authorisation, so this note may
  // still go.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000004"), true, EmpresaA, QStringLiteral("autorizacao, protocolo"),
              {QStringLiteral("351000000001"), QStringLiteral("351000000001")});
  // Both columns hold empty text here, not null; they are equal too, and the note may go.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000005"), true, EmpresaA, QStringLiteral("autorizacao, protocolo"),
              {QStringLiteral(""), QStringLiteral("")});
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000006"), true, EmpresaA, QStringLiteral("autorizacao"),
              {QStringLiteral("135240000001 15/03/2024 10:00:00")});
  // Transmitida decides without any authorisation text: the batch left, so the answer is
  // Transmitida even though autorizacao and protocolo were never filled.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000007"), true, EmpresaA, QStringLiteral("Transmitida, assinada"),
              {true, true});
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000008"), true, EmpresaB);
  n.cabecalho(QStringLiteral("NOTAS1"), QStringLiteral("000001"), true, EmpresaA, QStringLiteral("numeronfse"),
              {QStringLiteral("77")});
  n.cabecalho(QStringLiteral("NOTAS1"), QStringLiteral("000002"), true);
  // The empty text is deliberate: for a service header the check asks whether numeronfse is null,
  // not whether it is blank, so this note counts as authorised. The database's own guard, tested
  // next, differs here and lets a header with an empty numeronfse go.
  n.cabecalho(QStringLiteral("NOTAS1"), QStringLiteral("000003"), false, EmpresaA, QStringLiteral("numeronfse"),
              {QStringLiteral("")});
  n.cabecalho(QStringLiteral("NFCE"), QStringLiteral("000001"), true, EmpresaA, QStringLiteral("autorizacao, protocolo"),
              {QStringLiteral("135240000009 15/03/2024 10:00:00"), QStringLiteral("351000000009")});
  n.cabecalho(QStringLiteral("NFCE"), QStringLiteral("000002"), true, EmpresaA, QStringLiteral("Transmitida"), {true});
  n.cabecalho(QStringLiteral("NFCE"), QStringLiteral("000003"), true);

  // Each row asks one mode for one number. NaoSalva covers three situations: a header stored under
  // the other status (mode 2 with 000001), one that belongs to another company (mode 3 with
  // 000008) and no row at all (mode 5 with 000009).
  const struct {
    int modo;
    const char* numero;
    Exclusao esperada;
  } casos[] = {
      {1, "000001", Exclusao::Excluida},     {3, "000001", Exclusao::NaoSalva},  // a series U number is no NF-e
      {1, "000002", Exclusao::NaoSalva},     {3, "000002", Exclusao::Excluida},
      {3, "000003", Exclusao::Autorizada},   {3, "000004", Exclusao::Excluida},  // the equal pair
      {3, "000005", Exclusao::Excluida},     {3, "000006", Exclusao::Excluida},  // no protocol beside it
      {3, "000007", Exclusao::Transmitida},  {3, "000008", Exclusao::NaoSalva},  // another company's
      {4, "000001", Exclusao::Autorizada},   {4, "000002", Exclusao::Excluida},
      {2, "000001", Exclusao::NaoSalva},     {2, "000003", Exclusao::Autorizada},  // numeronfse not null
      {5, "000001", Exclusao::Autorizada},   {5, "000002", Exclusao::Transmitida},
      {5, "000003", Exclusao::Excluida},     {5, "000009", Exclusao::NaoSalva},
  };
  // podeexcluirnota only answers: Excluida here means that the note may be deleted. Nothing is
  // removed, which is why the count at the end of the test still finds all eight NOTAS headers.
  for (const auto& c : casos)
    EXPECT_EQ(fiscal::podeexcluirnota(bnc(), c.modo, QString::fromLatin1(c.numero), filtro()), c.esperada)
        << "mode " << c.modo << " note " << c.numero;

  // A refused note keeps its rows and its receivables are not touched.
  n.item(QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("000003"), true);
  // The flag turns true only if excluinota reaches the step that handles the receivables, so it
  // shows that the refusal came before that step.
  bool contas = false;
  EXPECT_EQ(fiscal::excluinota(bnc(), 3, QStringLiteral("000003"), Cliente, filtro(), [&] { contas = true; }),
            Exclusao::Autorizada);
  EXPECT_FALSE(contas);
  EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTOS VENDAS")), (QStringList{"000003|T|11"}));
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")).size(), 8);
}

// The database keeps a note the authority holds whatever road asks: an
// NF-e or NFC-e whose batch was received, authorised, denied or cancelled
// there, a service note the city issued. A note it does not hold (a
// receipt alone in both columns, a series U or series A note, a service
// note the city never issued) goes by a plain DELETE.
TEST_F(ExclusaoNota, TheDatabaseKeepsEveryNoteTheAuthorityHoldsAndLetsTheOthersGo) {
  // The statements below go straight to the connection, without the fiscal functions, so a refusal
  // can only come from the database. guardada is the expected answer for the UPDATE and the DELETE
  // alike. Transmitida and numeronfse "77" each appear with both statuses, because only the true
  // status makes them binding.
  const struct {
    const char* tabela;
    bool status;
    const char* colunas;
    QVariantList valores;
    bool guardada;
  } casos[] = {
      {"NOTAS", true, "Transmitida", {true}, true},
      {"NOTAS", true, "autorizacao, protocolo", {QStringLiteral("135240000001 15/03/2024 10:00:00"), QStringLiteral("351")}, true},
      {"NOTAS", true, "autorizacao, protocolo", {QStringLiteral(" Denegada:Irregularidade 135240000001"), QStringLiteral("351")},
       true},
      {"NOTAS", true, "cancelamento", {QStringLiteral("135240000002 16/03/2024 10:00:00")}, true},
      {"NFCE", true, "autorizacao, protocolo", {QStringLiteral("135240000009 15/03/2024 10:00:00"), QStringLiteral("351")}, true},
      {"NOTAS1", true, "numeronfse", {QStringLiteral("77")}, true},
      {"NOTAS", true, "autorizacao, protocolo", {QStringLiteral("351000000001"), QStringLiteral("351000000001")}, false},
      {"NOTAS", false, "Transmitida", {true}, false},
      {"NOTAS1", false, "numeronfse", {QStringLiteral("77")}, false},
      {"NOTAS1", true, "numeronfse", {QStringLiteral("")}, false},
  };
  // Each case gets its own number, 1 becoming "000001", because the guarded rows cannot be cleared
  // away between cases. The WHERE by number then touches only the row of the current case.
  int i = 0;
  for (const auto& c : casos) {
    const QString tabela = QLatin1String(c.tabela), numero = QStringLiteral("%1").arg(++i, 6, 10, QLatin1Char('0'));
    SCOPED_TRACE(testing::Message() << c.tabela << " " << c.colunas << " " << numero.toStdString());
    // The total starts at 100 so that the UPDATE to 1 is a real change. Its column stands first in
    // the list, so its value must come first too.
    n.cabecalho(tabela, numero, c.status, EmpresaA, QStringLiteral("[VALOR TOTAL DA NOTA], ") + QLatin1String(c.colunas),
                QVariantList{QVariant::fromValue(db::Money::fromDouble(100))} + c.valores);
    // The answer is true when the database raises an error. An error that is not about a final row
    // also fails the expectation inside the handler, so a mistyped column cannot pass for a
    // refusal.
    const auto refusal = [&](const QString& sql) {
      try {
        bnc().execute(sql, {numero});
        return false;
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
        return true;
      }
    };
    // The UPDATE has to come before the DELETE: once an unguarded row is gone, an UPDATE would
    // match nothing and prove nothing.
    EXPECT_EQ(refusal(QStringLiteral("UPDATE [%1] SET [VALOR TOTAL DA NOTA] = 1 WHERE [NUMERO DA NOTA] = ?").arg(tabela)),
              c.guardada);
    EXPECT_EQ(refusal(QStringLiteral("DELETE FROM [%1] WHERE [NUMERO DA NOTA] = ?").arg(tabela)), c.guardada);
  }
}

// The deletion decides with the note's header locked: a transmission that
// recorded the batch's receipt on another station, not yet committed,
// makes it wait, and once the receipt stands the note is refused as
// transmitted, its header and items kept.
TEST_F(ExclusaoNota, ANoteAnotherStationIsTransmittingIsKeptWithItsItems) {
  // The test needs a second connection whose uncommitted write blocks the first one, so it runs on
  // PostgreSQL only.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  n.cabecalho(QStringLiteral("NOTAS"), Numero, true);
  n.item(QStringLiteral("MOVIMENTOS VENDAS"), Numero, true);
  // bnc2 refers to a connection held by outra, so outra has to live until the end of the test.
  auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const db::Connection& bnc2 = outra->get(QStringLiteral("BNC"));
  // The transaction is opened before registraenvio so that the receipt stays uncommitted and the
  // header's row stays locked until envio.commit().
  db::Transaction envio(bnc2.database());
  ASSERT_TRUE(fiscal::registraenvio(bnc2, 3,
                                    db::SqlCondition{QStringLiteral("[NUMERO DA NOTA] = ? AND status = TRUE AND cnpj = ?"),
                                                     {Numero, EmpresaA}},
                                    true, QStringLiteral("351000000000001")));
  // NaoSalva is only a starting value, different from the expected Transmitida, so the final check
  // cannot pass unless the deletion really returned.
  Exclusao e = Exclusao::NaoSalva;
  bool contas = false;
  // The deletion runs alongside the test, on this station's connection. It writes e and contas, so
  // both may be read only after termina().
  testsupport::SegundaEstacao exclusao([&] {
    e = fiscal::excluinota(bnc(), 3, Numero, Cliente, filtro(), [&] { contas = true; });
  });
  // The wait must be seen before the commit. Otherwise the commit might come first and the test
  // would show just an ordinary refusal, not a decision taken under the lock. The question goes
  // through bnc2 because the other connection is busy with the blocked deletion.
  EXPECT_TRUE(exclusao.esperabloqueio(bnc2.database()));
  envio.commit();
  exclusao.termina();
  EXPECT_EQ(e, Exclusao::Transmitida);
  EXPECT_FALSE(contas);
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")), QStringList{Numero + QStringLiteral("|T|11")});
  EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTOS VENDAS")), QStringList{Numero + QStringLiteral("|T|11")});
}

// --- What a deletion removes ---------------------------------------------------------

TEST_F(ExclusaoNota, EachTypeLosesItsHeaderAndEveryItemTableOfItsStatusOnly) {
  // Modes 2 and 4 each have two item tables, and both must be emptied. Mode 5 is left out because
  // its rows stay; the next test covers it.
  const struct {
    int modo;
    const char* cabecalho;
    bool status;
    QStringList tabelas;
  } casos[] = {
      {1, "NOTAS", false, {"MOVIMENTOS VENDAS"}},
      {3, "NOTAS", true, {"MOVIMENTOS VENDAS"}},
      {2, "NOTAS1", false, {"MOVIMENTO VENDAS SERVICOS1", "MOVIMENTOS VENDAS1"}},
      {4, "NOTAS1", true, {"MOVIMENTO VENDAS SERVICOS1", "MOVIMENTOS VENDAS1"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    // All cases reuse the same number, so the tables are emptied first. A plain DELETE is enough,
    // since no header in this test carries a transmission or an authorisation.
    for (const auto& t : Tabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(t.name));
    const QString cabecalho = QString::fromLatin1(c.cabecalho);
    // The note, the other status's note of that number, another company's.
    n.cabecalho(cabecalho, Numero, c.status);
    n.cabecalho(cabecalho, Numero, !c.status);
    n.cabecalho(cabecalho, Numero, c.status, EmpresaB);
    for (const QString& tabela : c.tabelas) {
      // Two identical lines are written so that a deletion that removes just one line of the note
      // would be noticed.
      n.item(tabela, Numero, c.status);
      n.item(tabela, Numero, c.status);
      n.item(tabela, Numero, !c.status);
      n.item(tabela, Numero, c.status, EmpresaB);
    }
    int chamadas = 0;
    ASSERT_EQ(fiscal::excluinota(bnc(), c.modo, Numero, Cliente, filtro(), [&] { ++chamadas; }), Exclusao::Excluida);
    EXPECT_EQ(chamadas, 1);
    // These are the two survivors. For mode 3, with status true, they are "000050|F|11" (the other
    // type in the same company) and "000050|T|22" (the same type in company B).
    const QString fica = Numero + (c.status ? QStringLiteral("|F|11") : QStringLiteral("|T|11"));
    const QString outra = Numero + (c.status ? QStringLiteral("|T|22") : QStringLiteral("|F|22"));
    // The order depends on the status, so the list is sorted: for mode 1 the survivors are built
    // as "000050|T|11" and "000050|F|22", and the second sorts first.
    QStringList ficam{fica, outra};
    ficam.sort();
    EXPECT_EQ(n.de(cabecalho), ficam);
    for (const QString& tabela : c.tabelas) EXPECT_EQ(n.itens(tabela), ficam) << tabela.toStdString();
  }
}

// Excluida is the answer although the header and the line remain. For mode 5 it means that the
// receivables step ran, so callers must not take it as proof that the rows are gone.
TEST_F(ExclusaoNota, AnNfceLosesItsReceivablesOnlyAndKeepsItsRows) {
  n.cabecalho(QStringLiteral("NFCE"), Numero, true);
  n.item(QStringLiteral("MOVIMENTOS VENDAS NFCE"), Numero, true);
  int chamadas = 0;
  EXPECT_EQ(fiscal::excluinota(bnc(), 5, Numero, Cliente, filtro(), [&] { ++chamadas; }), Exclusao::Excluida);
  EXPECT_EQ(chamadas, 1);
  EXPECT_EQ(n.de(QStringLiteral("NFCE")).size(), 1);
  EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTOS VENDAS NFCE")).size(), 1);
}

TEST_F(ExclusaoNota, ASeriesANoteLosesOnlyItsOwnUnpaidReceivablesOfTheClient) {
  n.cabecalho(QStringLiteral("NOTAS1"), Numero, false);
  // Mode 2 owns the codes that end in "M" right after the instalment number. All receivables of
  // this test share the number 000050, so the suffix, the client and the company have to tell them
  // apart.
  n.receber(Numero + QStringLiteral("/1M"));
  n.receber(Numero + QStringLiteral("/7M"));                  // beyond the instalments in use
  n.receber(Numero + QStringLiteral("/1"));                   // the series U note of that number
  n.receber(Numero + QStringLiteral("/1MNFSE"));              // the service invoice of that number
  n.receber(Numero + QStringLiteral("/3M"), QStringLiteral("00099"));
  n.receber(Numero + QStringLiteral("/4M"), Cliente, false, EmpresaB);
  // No callback is given, and the codes /1M and /7M still disappear: excluinota removes them by
  // itself, whatever the instalment number, and accepts an empty function.
  ASSERT_EQ(fiscal::excluinota(bnc(), 2, Numero, Cliente, filtro(), {}), Exclusao::Excluida);
  EXPECT_EQ(n.codigos(), (QStringList{"000050/1MNFSE|00042", "000050/1|00042", "000050/3M|00099", "000050/4M|00042"}));
}

// A note whose receivables have a payment (paid, or paid in part) or whose
// commission was paid is not deleted: those rows would outlive the note
// they name. Nothing goes, and the paid rows are named; another company's
// paid receivable of the number is not this note's. An NFC-e, whose
// header stays, loses its unpaid receivables and names what stayed.
TEST_F(ExclusaoNota, ANoteWithPaidReceivablesOrCommissionStaysAndNamesThem) {
  // The suffix that follows the instalment number marks the type: the first receivable is
  // "000050/1" for mode 1, "000050/1M" for mode 2, "000050/1NFE" for mode 3 and "000050/1MNFSE"
  // for mode 4.
  const struct {
    int modo;
    const char* cabecalho;
    bool status;
    const char* sufixo;
  } casos[] = {{1, "NOTAS", false, ""}, {2, "NOTAS1", false, "M"}, {3, "NOTAS", true, "NFE"}, {4, "NOTAS1", true, "MNFSE"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    // Here the clearing runs inside escrevefinais, unlike the plain DELETE of the earlier test,
    // because the previous case leaves paid receivables and a paid commission behind.
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const auto& t : Tabelas) bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(t.name));
    });
    const QString sufixo = QString::fromLatin1(c.sufixo);
    n.cabecalho(QString::fromLatin1(c.cabecalho), Numero, c.status);
    // The four receivables have different parts: /1 is unpaid, /2 is paid, /3 is paid but belongs
    // to company B, and /4 is not marked as paid yet has a payment date, which counts as paid in
    // part.
    n.receber(Numero + QStringLiteral("/1") + sufixo);
    n.receber(Numero + QStringLiteral("/2") + sufixo, Cliente, true);
    n.receber(Numero + QStringLiteral("/3") + sufixo, Cliente, true, EmpresaB);
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DA NOTA], [CODIGO CLIENTE], PAGO, "
                                 "[DATA DO PAGAMENTO], cnpj) VALUES (?, ?, ?, FALSE, ?, ?)"),
                  {Numero + QStringLiteral("/4") + sufixo, Numero, Cliente, QDate(2024, 3, 1).startOfDay(), EmpresaA});
    // The unpaid receivable /1 gets one paid and one unpaid commission. The paid one alone is
    // enough to hold the note, and it is named a single time.
    bnc().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (LANCAMENTO, PAGO, cnpj) VALUES (?, TRUE, ?), (?, FALSE, ?)"),
                  {Numero + QStringLiteral("/1") + sufixo, EmpresaA, Numero + QStringLiteral("/1") + sufixo, EmpresaA});
    QStringList pagas;
    int chamadas = 0;
    // The last two arguments are optional: the company whose payments count, and the list that
    // receives the names of what is paid.
    EXPECT_EQ(fiscal::excluinota(bnc(), c.modo, Numero, Cliente, filtro(), [&] { ++chamadas; }, EmpresaA, &pagas),
              Exclusao::Recebida);
    EXPECT_EQ(chamadas, 0);
    // The receivables are expected first and the commission after them. For mode 3 the list is
    // "000050/2NFE", "000050/4NFE" and "comissão de 000050/1NFE"; the receivable /3 of company B
    // is not in it.
    const QString a = Numero + QStringLiteral("/2") + sufixo, b = Numero + QStringLiteral("/4") + sufixo,
                  comissao = QStringLiteral("comissão de ") + Numero + QStringLiteral("/1") + sufixo;
    EXPECT_EQ(pagas, (QStringList{a, b, comissao}));
    EXPECT_EQ(fiscal::mensagemexclusaopaga(c.modo, pagas),
              QStringLiteral("Esta nota tem contas a receber ou comissões com pagamento, que ficam com ela: %1, %2, %3. "
                             "Impossivel Excluir!!")
                  .arg(a, b, comissao));
    EXPECT_EQ(n.de(QString::fromLatin1(c.cabecalho)).size(), 1);
    EXPECT_EQ(n.codigos().size(), 4);
  }
  // The tables are not emptied after the loop, so the paid rows of mode 4 are still there under
  // the same number. The message below names only "000050/2NFCE", which shows that codes of
  // another type are left out.
  n.cabecalho(QStringLiteral("NFCE"), Numero, true);
  n.receber(Numero + QStringLiteral("/2NFCE"), Cliente, true);
  QStringList pagas;
  // A paid receivable does not refuse mode 5, whose header remains anyway. The result is Excluida,
  // and pagas tells the caller what stayed.
  EXPECT_EQ(fiscal::excluinota(bnc(), 5, Numero, Cliente, filtro(), {}, EmpresaA, &pagas), Exclusao::Excluida);
  EXPECT_EQ(fiscal::mensagemexclusaopaga(5, pagas),
            QStringLiteral("As contas a receber não pagas desta nota foram excluídas; ficaram as que já têm pagamento: 000050/2NFCE."));
}

TEST_F(ExclusaoNota, AFailureAnywhereLeavesTheWholeNote) {
  n.cabecalho(QStringLiteral("NOTAS1"), Numero, false);
  n.item(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), Numero, false);
  n.item(QStringLiteral("MOVIMENTOS VENDAS1"), Numero, false);
  n.receber(Numero + QStringLiteral("/1M"));
  // The same check runs after each of the two failures, so the second attempt also starts from a
  // complete note.
  const auto intacta = [&] {
    EXPECT_EQ(n.de(QStringLiteral("NOTAS1")), (QStringList{"000050|F|11"}));
    EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTO VENDAS SERVICOS1")), (QStringList{"000050|F|11"}));
    EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTOS VENDAS1")), (QStringList{"000050|F|11"}));
    EXPECT_EQ(n.codigos(), (QStringList{"000050/1M|00042"}));
  };
  // The receivables' removal fails after the rows went.
  EXPECT_THROW(fiscal::excluinota(bnc(), 2, Numero, Cliente, filtro(), [] { throw std::runtime_error("apagaconta"); }),
               std::runtime_error);
  // The callback's exception must reach the caller with its own type, and the rows already deleted
  // must be back.
  intacta();
  // The second item table refuses its delete.
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre1"), QStringLiteral("MOVIMENTOS VENDAS1"),
                             {QStringLiteral("DELETE")});
  // The refusal of DELETE on MOVIMENTOS VENDAS1 was set up only now because it would also have
  // stopped the first attempt before its callback. What was deleted ahead of that table has to
  // return with the rollback.
  EXPECT_THROW(fiscal::excluinota(bnc(), 2, Numero, Cliente, filtro(), {}), db::DbError);
  intacta();
}

TEST_F(ExclusaoNota, ThePurgeTakesTheCompanysUnsignedNfeWithTheirItemsOnly) {
  // The helper writes a header and one line with the same number, status and company, so a purge
  // that removes headers but forgets their lines leaves a visible row.
  const auto nfe = [&](const char* numero, const QVariant& assinada, bool status = true, const QString& cnpj = EmpresaA) {
    n.cabecalho(QStringLiteral("NOTAS"), QString::fromLatin1(numero), status, cnpj, QStringLiteral("assinada"), {assinada});
    n.item(QStringLiteral("MOVIMENTOS VENDAS"), QString::fromLatin1(numero), status, cnpj);
  };
  nfe("000001", false);
  nfe("000002", false);
  nfe("000003", true);                      // signed
  nfe("000004", false, false);              // series U
  nfe("000005", false, true, EmpresaB);     // another company's
  // Sent and authorised in homologation: it goes too, under the purge's named undo.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000006"), true, EmpresaA,
              QStringLiteral("assinada, Transmitida, autorizacao, protocolo"),
              {false, true, QStringLiteral("135240000001 15/03/2024 10:00:00"), QStringLiteral("351")});
  n.item(QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("000001"), false);  // a series U line of that number
  // The receivable belongs to a note that is purged and is still expected at the end: the purge
  // removes headers and lines but leaves receivables alone.
  n.receber(QStringLiteral("000001/1NFE"));

  // The three are 000001, 000002 and 000006. The result counts notes, not lines: 000006 has no
  // line, so only two lines go with them.
  EXPECT_EQ(fiscal::excluinotashomologacao(bnc(), filtro()), 3);
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre1"), QStringLiteral("NOTAS"),
                                   QStringLiteral("exclusão das notas de homologação")),
            1);
  // The lines have one survivor more than the headers: "000001|F|11" is the series U line, which
  // shares its number with a purged note but not its status.
  const QStringList ficam{"000001|F|11", "000003|T|11", "000004|F|11", "000005|T|22"};
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")), (QStringList{"000003|T|11", "000004|F|11", "000005|T|22"}));
  EXPECT_EQ(n.itens(QStringLiteral("MOVIMENTOS VENDAS")), ficam);
  EXPECT_EQ(n.codigos(), (QStringList{"000001/1NFE|00042"}));
}

// --- "Excluir" on the form -------------------------------------------------------------

class Excluir : public testpedidos::Nota {
 protected:
  void SetUp() override {
    // The base SetUp must run as well: the tests below write to NOTAS, NOTAS1, NFCE and CONTAS A
    // RECEBER, which the list that follows does not install.
    Nota::SetUp();
    testsupport::installProgramTables({{"SENHAS", "controlsenha"},
                                       {"mestre1", "MOVIMENTOS VENDAS"},
                                       {"mestre1", "MOVIMENTOS VENDAS1"},
                                       {"mestre1", "MOVIMENTOS VENDAS NFCE"},
                                       {"mestre1", "MOVIMENTO VENDAS SERVICOS1"}});
    // Every test starts with the right to delete; the one about the missing right withdraws it.
    direito(true);
  }
  void direito(bool excluir) { testsupport::concede(QStringLiteral("pedidos"), testsupport::Concessao().excluir(excluir)); }
  // The form of the type in production with the note's number, client and
  // instalment days.
  void pronta(int modo, const QStringList& dias = {QStringLiteral("0")}) {
    // The form has to be open before its fields can be written. The environment is set after that,
    // so whatever opening left there is replaced by 1; a test that wants homologation must set 2
    // after calling pronta.
    abre(modo);
    fiscal::estadofiscal().ambiente = 1;
    f->escreve(11, Numero);
    {
      // The client code as a loaded note leaves it, without the client's rules.
      const QSignalBlocker b(f->t[2]);
      f->t[2]->setText(Cliente);
    }
    // Every instalment field is written, and those beyond the given days are blanked. With {"0",
    // "30"} the third and later fields become empty, so no text left by the opening counts as an
    // instalment.
    for (size_t k = 0; k < f->diasparcela.size(); ++k)
      f->escreve(f->diasparcela[k], int(k) < dias.size() ? dias[int(k)] : QString());
    // Opening and filling the form may have recorded calls of their own. Clearing the list here
    // leaves only what the click starts for contas() to find.
    iniciadas.clear();
  }
  Linhas n;
  // An entry is the name followed by its argument, such as "apagaconta 3", and the filter keeps
  // those that contain the name.
  QStringList contas() { return iniciadas.filter(QStringLiteral("apagaconta")); }
};

TEST_F(Excluir, ASavedNoteGoesWithItsInstalmentsReceivablesAndPronto) {
  // The number after apagaconta is the count of valid instalment days: "0" gives 1, and "0", "30",
  // "60" give 3. With "-1", a blank and "30", just one of the three counts.
  const struct {
    QStringList dias;
    const char* chamada;
  } casos[] = {{{"0"}, "apagaconta 1"}, {{"0", "30", "60"}, "apagaconta 3"}, {{"-1", "", "30"}, "apagaconta 1"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chamada);
    // The same number can be inserted again in each case because the case before it deleted its
    // note.
    n.cabecalho(QStringLiteral("NOTAS"), Numero, true);
    n.item(QStringLiteral("MOVIMENTOS VENDAS"), Numero, true);
    pronta(3, c.dias);
    // The expected dialog is registered before the click, since the form shows it while the click
    // is being handled.
    h.dialogs().expectMessage(QStringLiteral("Pronto..."));
    f->CommandXPFree4->click();
    EXPECT_EQ(contas(), (QStringList{QString::fromLatin1(c.chamada)}));
    // The count is cut from the expected call: "apagaconta 3" split at the space gives "3", and
    // the form must have left 3 in numeroitem.
    EXPECT_EQ(f->numeroitem, QString::fromLatin1(c.chamada).section(u' ', 1).toInt());
    EXPECT_TRUE(n.de(QStringLiteral("NOTAS")).isEmpty());
    EXPECT_TRUE(n.itens(QStringLiteral("MOVIMENTOS VENDAS")).isEmpty());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

TEST_F(Excluir, ARefusedNoteIsToldAndKeepsItsReceivables) {
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000050"), true, EmpresaA, QStringLiteral("autorizacao, protocolo"),
              {QStringLiteral("135240000001 15/03/2024 10:00:00"), QStringLiteral("351000000001")});
  n.cabecalho(QStringLiteral("NFCE"), Numero, true, EmpresaA, QStringLiteral("Transmitida"), {true});
  n.cabecalho(QStringLiteral("NOTAS1"), Numero, true, EmpresaA, QStringLiteral("numeronfse"), {QStringLiteral("77")});
  // Modes 1 and 3 look at the same NOTAS row. Its status is true, so mode 1 finds no note of its
  // own and says that it is not saved, while mode 3 finds the authorisation.
  const struct {
    int modo;
    const char* mensagem;
  } casos[] = {{1, "Esta nota Não esta Salva!!"},
               {3, "Esta nota Já Possui Autorização Impossivel Excluir!!"},
               {4, "Esta nota Já Possui Autorização Impossivel Excluir!!"},
               {5, "Nota Fiscal Já foi Transmitida..!!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    pronta(c.modo);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree4_Click();
    EXPECT_TRUE(contas().isEmpty());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  // One header per table was written and none may be gone, hence three in total.
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")).size() + n.de(QStringLiteral("NFCE")).size() + n.de(QStringLiteral("NOTAS1")).size(),
            3);
}

TEST_F(Excluir, WithoutTheDeleteRightNothingIsAskedNorDeleted) {
  // The note is unsigned, so the homologation purge would take it. That it survives with
  // environment 2 shows that the missing right stops the purge as well.
  n.cabecalho(QStringLiteral("NOTAS"), Numero, true, EmpresaA, QStringLiteral("assinada"), {false});
  direito(false);
  // In both environments the refusal is the only dialog expected, so the right has to be checked
  // before the homologation question is asked.
  for (int ambiente : {1, 2}) {
    pronta(3);
    fiscal::estadofiscal().ambiente = ambiente;
    h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    f->CommandXPFree4_Click();
    EXPECT_TRUE(contas().isEmpty());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")), (QStringList{"000050|T|11"}));
}

TEST_F(Excluir, InHomologationYesPurgesSilentlyAndNoDeletesNothing) {
  n.cabecalho(QStringLiteral("NOTAS"), Numero, true, EmpresaA, QStringLiteral("assinada"), {false});
  // This signed note stays through both answers and shows that Yes does not empty the whole table.
  n.cabecalho(QStringLiteral("NOTAS"), QStringLiteral("000051"), true, EmpresaA, QStringLiteral("assinada"), {true});
  n.item(QStringLiteral("MOVIMENTOS VENDAS"), Numero, true);
  n.receber(Numero + QStringLiteral("/1NFE"));
  const QString pergunta = QStringLiteral("Deseja Excluir Todas as notas em modo de Homologação??");

  pronta(3);
  fiscal::estadofiscal().ambiente = 2;
  // The first click is answered No and must leave headers and receivables as they were, so the
  // second click starts from the same data.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->CommandXPFree4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(contas().isEmpty());
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")), (QStringList{"000050|T|11", "000051|T|11"}));
  EXPECT_EQ(n.codigos(), (QStringList{"000050/1NFE|00042"}));

  // The form is not prepared again: it is still open with environment 2, and the second click
  // differs only in the answer.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  // The number of dialogs shown is taken before the click. Growing by exactly one means that no
  // "Pronto..." follows the purge, unlike a deletion in production.
  const qsizetype antes = h.dialogs().shown().size();
  f->CommandXPFree4_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().shown().size(), antes + 1);  // the question alone
  EXPECT_EQ(n.de(QStringLiteral("NOTAS")), (QStringList{"000051|T|11"}));
  EXPECT_TRUE(n.itens(QStringLiteral("MOVIMENTOS VENDAS")).isEmpty());
  // The purge does not start apagaconta, so no receivables are handled on this path even after
  // Yes.
  EXPECT_TRUE(contas().isEmpty());
}

}  // namespace
