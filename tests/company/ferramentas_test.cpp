/*
 * Drives the "multas" form and the functions behind it against a test database: stamping a CNPJ on
 * rows that have none, keeping print addresses, switching the database server and publishing its
 * settings. A test sets the shared state the code reads (the company in hand, the start-up
 * settings, the installation, the logged user), opens the form through the fixture, scripts the
 * dialogs it expects and then calls the button's handler. The outcome is read back with SQL, from
 * the audit rows or from the settings file. Some steps call the company and core functions
 * directly, where a return value or a second connection matters.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "company/ajuste_cnpj.h"
#include "company/print_address_record.h"
#include "company/multas/multas.h"
#include "company_fixture.h"
#include "core/server_switch.h"
#include "core/settings_file.h"
#include "platform/ui/dialogs.h"
#include "platform/win/windows1252.h"
#include "support/final_rows.h"
#include "support/held_lock.h"
#include "support/program_tables.h"

namespace {

// Adds to CompanyTest the tables the adjustment writes, plus helpers that insert and read rows by
// table name, so one test can cover several tables with the same few calls.
class SettingsTools : public CompanyTest {
 protected:
  // Null until abre() runs, so a test must call abre() before touching it. The form is opened
  // through the harness and the fixture never deletes it.
  company::multas* f = nullptr;

  void SetUp() override {
    // The base set-up comes first: it creates the database and declares the schemas that key() and
    // the table installation below depend on.
    CompanyTest::SetUp();
    // The money tables the adjustment stamps.
    std::vector<testsupport::ProgramTable> tabelas;
    // The list is built from the same TabelasAjuste the adjustment is given, so a table added
    // there is installed here too. Each entry's key is turned into its catalog: "BNC", for one,
    // leads to "mestre1".
    for (const company::TabelaAjuste& t : company::TabelasAjuste)
      tabelas.push_back({key(QString::fromLatin1(t.chave)).catalog(), QString::fromLatin1(t.tabela)});
    testsupport::installProgramTables(tabelas);
  }
  // The column that tells the test's rows apart in a table it writes.
  static QLatin1String nomeada(const char* tabela) {
    // Wrapped in QLatin1String so that == compares the text; on the bare char pointers it would
    // compare addresses. The match is case-sensitive, and a name not listed falls through to
    // "NUMERO NOTA", as "MOVIMENTOS VENDAS1" does, so a table without that column needs a line of
    // its own.
    const QLatin1String t(tabela);
    if (t == QLatin1String("BANCOS")) return QLatin1String("NOME DO BANCO");
    if (t == QLatin1String("NOTAS")) return QLatin1String("NUMERO DA NOTA");
    return QLatin1String("NUMERO NOTA");  // the note items
  }
  // Stores the rights, then opens the form and keeps it in f. The cast is unchecked: it relies on
  // the name "multas" being registered for a company::multas. Rights changed later in
  // security::direitos() still count for the open form, which the first test uses.
  void abre(bool alterar = true) {
    concede(QStringLiteral("multas"), true, alterar, false);
    f = static_cast<company::multas*>(&h.open(QStringLiteral("multas")));
  }
  // Inserts a row with a name and a CNPJ. Table and column are identifiers, which SQL cannot bind,
  // so they are put into the text, while the two values go as parameters. An empty QVariant() as
  // cnpj gives a null.
  void linha(const char* chave, const char* tabela, const char* nome, const QVariant& cnpj) {
    key(QString::fromLatin1(chave))
        .execute(QStringLiteral("INSERT INTO [%1] ([%2], cnpj) VALUES (?, ?)").arg(QLatin1String(tabela), nomeada(tabela)),
                 {QString::fromUtf8(nome), cnpj});
  }
  // Reads back the CNPJ of the row linha() named. COALESCE turns a null into "<nulo>", so a row
  // never stamped can be told from one holding an empty text.
  QString cnpjDe(const char* chave, const char* tabela, const char* nome) {
    return db::toText(key(QString::fromLatin1(chave))
                          .scalar(QStringLiteral("SELECT COALESCE(cnpj, '<nulo>') FROM [%1] WHERE [%2] = ?")
                                      .arg(QLatin1String(tabela), nomeada(tabela)),
                                  {QString::fromUtf8(nome)}));
  }
  // Points the start-up settings at this test's database.
  core::PedidoTroca esteBanco() {
    const db::ServerSettings& s = testDatabase().settings();
    core::PedidoTroca p;
    // The embedded database has no host or port, so a fixed marker stands in the server field.
    // Otherwise host, port and database are joined into one string: host "h", port 5432 and
    // database "d" begin it as "h:5432/d".
    if (s.backend == db::Backend::Sqlite) {
      p.servidorsql = QStringLiteral("(embutido)");
      p.usuariosql = QStringLiteral("sa");
      p.senhasql = QStringLiteral("s");
    } else {
      p.servidorsql = QStringLiteral("%1:%2/%3?sslmode=disable").arg(s.host).arg(s.port).arg(s.database);
      p.usuariosql = s.user;
      p.senhasql = s.password;
    }
    return p;
  }
  // The raw bytes of the settings file, for comparing before and after. A file that cannot be
  // opened gives an empty array, the same as an empty file.
  QByteArray arquivo() {
    QFile f(QDir(h.dataFolder()).filePath(QStringLiteral("server.dap")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

}  // namespace

TEST_F(SettingsTools, TheCnpjAdjustmentStampsEmptyCnpjsOnceInOneTransaction) {
  common::IssuingCompany& e = common::empresa();
  // Set before abre(), because the button's visibility is checked as soon as the form is open.
  e.numeroempresas = 2;
  e.cnpjempresa = QStringLiteral("22.222.222/2222-22");
  // Four cases in one table: a null, an empty text, three spaces and another company's CNPJ. The
  // first two are stamped; the spaces count as content and stay, like the other CNPJ.
  linha("BNC1", "BANCOS", "nulo", QVariant());
  linha("BNC1", "BANCOS", "vazio", QString());
  linha("BNC1", "BANCOS", "brancos", QStringLiteral("   "));
  linha("BNC1", "BANCOS", "outra", QStringLiteral("11.111.111/1111-80"));
  // saldos has no column that nomeada() knows, so its single row is inserted and read back
  // directly.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO saldos ([id caixa]) VALUES (1)"));
  linha("BNC", "MOVIMENTOS VENDAS1", "x", QVariant());
  abre();
  EXPECT_FALSE(f->CommandXPFree3->isHidden());  // two companies
  // Dialogs are scripted before the click, since the handler shows them before it returns.
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS", "nulo"), e.cnpjempresa);
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS", "vazio"), e.cnpjempresa);
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS", "brancos"), QStringLiteral("   "));
  EXPECT_EQ(cnpjDe("BNC1", "BANCOS", "outra"), QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(db::toText(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT cnpj FROM saldos"))), e.cnpjempresa);
  EXPECT_EQ(cnpjDe("BNC", "MOVIMENTOS VENDAS1", "x"), e.cnpjempresa);
  // count() matches the whole text of an event, so the trailing comma and space belong to the
  // expected value.
  EXPECT_EQ(eventos().count(QStringLiteral("Ajustou Cnpjs para 22.222.222/2222-22, ")), 1);
  // Called without the form, so no dialog is scripted. It touches no row, yet still records an
  // event, which is why the count below goes from 1 to 2.
  EXPECT_EQ(company::ajustacnpjs(e.cnpjempresa, QString()).linhas, 0);  // a second run changes nothing
  EXPECT_EQ(eventos().count(QStringLiteral("Ajustou Cnpjs para 22.222.222/2222-22, ")), 2);

  // Without the alter right, or with one company, nothing is stamped.
  linha("BNC", "NOTAS", "nova", QVariant());
  // The right is switched off on the form already open, then given back before the one-company
  // case, so that each refusal is tested alone. The new NOTAS row gives both clicks something they
  // could have stamped.
  security::direitos().podealterar = false;
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  f->CommandXPFree3_Click();
  security::direitos().podealterar = true;
  e.numeroempresas = 1;
  f->CommandXPFree3_Click();
  EXPECT_EQ(cnpjDe("BNC", "NOTAS", "nova"), QStringLiteral("<nulo>"));

  // A table that fails leaves all thirteen as they were.
  e.numeroempresas = 2;
  // Native SQL names the table as the database stores it, catalog and lower-case name in quotes.
  // With this table gone the run fails, the NOTAS row stays null and the event count stays at 2.
  database().executeNative(QStringLiteral(R"(DROP TABLE "mestre1"."movimentos vendas1")"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree3_Click();
  EXPECT_EQ(cnpjDe("BNC", "NOTAS", "nova"), QStringLiteral("<nulo>"));
  EXPECT_EQ(eventos().count(QStringLiteral("Ajustou Cnpjs para 22.222.222/2222-22, ")), 2);
}

// The rows of the single company's days are the first company's: the
// adjustment stamps its CNPJ on every one of them, whatever company is in
// hand, the paid title too under its named undo (recorded), and the
// authorised NF-e, changing nothing else of them; a title whose code the
// first company holds already is named to the user and left as it was,
// and the rest are stamped. The bank register's step-by-step variant does
// the same.
TEST_F(SettingsTools, TheAdjustmentStampsTheFirstCompanyOnEveryRowWithoutOnePaidOnesToo) {
  const QString a = QStringLiteral("11.111.111/1111-80"), b = QStringLiteral("22.222.222/2222-22");
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  // The order of insertion matters: a goes in first and is the first company, while b is made the
  // company in hand below. Finding a on the rows therefore shows that the company in hand was not
  // used.
  for (const QString& cgc : {a, b}) bnc.execute(QStringLiteral("INSERT INTO EMPRESA (CGC, NOME) VALUES (?, 'EMPRESA')"), {cgc});
  common::IssuingCompany& e = common::empresa();
  e.numeroempresas = 2;
  e.cnpjempresa = b;
  // Inserts a title, paid or open. A payment date is given only with the paid mark; an open title
  // gets a null there.
  const auto titulo = [&](const char* codigo, bool pago, const QVariant& cnpj) {
    testsupport::escrevefinais(database(), [&] {
      bnc.execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [VALOR DESTA PARCELA], PAGO, [DATA DO PAGAMENTO], cnpj) "
                                 "VALUES (?, 150.75, ?, ?, ?)"),
                  {QLatin1String(codigo), pago, pago ? QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))) : QVariant(), cnpj});
    });
  };
  titulo("000001", true, QVariant());
  titulo("000002", false, QString());
  // Stamping this row with a would give two titles with code 000003 and CNPJ a, because the next
  // line stores just that pair. It is the one row the adjustment must refuse.
  titulo("000003", false, QVariant());
  titulo("000003", false, a);  // saved by the first company once there were two
  testsupport::escrevefinais(database(), [&] {
    bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, Transmitida, [VALOR TOTAL DA NOTA]) "
                               "VALUES ('000000001', TRUE, TRUE, 150.75)"));
  });
  bnc.execute(QStringLiteral("INSERT INTO CAIXAS (Descricao) VALUES ('LOJA')"));
  // Flattens the rows into one string, so a single comparison covers all that must change and all
  // that must not. The first title reads "000001 11.111.111/1111-80 1 150.75" once stamped, the 1
  // being the paid flag. Ordering by id keeps the two 000003 titles in a fixed order.
  const auto retrato = [&] {
    QStringList l;
    const db::RecordSet rs = bnc.query(
        QStringLiteral("SELECT CODIGO, COALESCE(cnpj, '-'), PAGO, [VALOR DESTA PARCELA] FROM [CONTAS A RECEBER] ORDER BY id"));
    for (int i = 0; i < rs.count(); ++i)
      l << QStringLiteral("%1 %2 %3 %4")
               .arg(db::toText(rs.valueAt(i, 0)), db::toText(rs.valueAt(i, 1)))
               .arg(db::toFlag(rs.valueAt(i, 2)))
               .arg(db::toMoney(rs.valueAt(i, 3)).toDouble(), 0, 'f', 2);
    l << db::toText(bnc.scalar(QStringLiteral("SELECT COALESCE(cnpj, '-') FROM NOTAS")))
      << db::toText(bnc.scalar(QStringLiteral("SELECT COALESCE(cnpj, '-') FROM CAIXAS")));
    return l.join(u'|');
  };
  abre();
  // The refused title is announced first and the success message follows: one refusal does not
  // stop the run.
  h.dialogs().expectQuestion(QStringLiteral("000003"), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(retrato(), QStringList({"000001 " + a + " 1 150.75", "000002 " + a + " 0 150.75", "000003 - 0 150.75",
                                    "000003 " + a + " 0 150.75", a, a})
                           .join(u'|'));
  // Only 000001 is paid, so exactly one undo is counted, though 000002 was stamped as well.
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre1"), QStringLiteral("CONTAS A RECEBER"), company::UndoAjuste), 1);
  // The note's company is no column its final rule guards: it stays authorised, and nothing of it was let go.
  EXPECT_TRUE(db::toFlag(bnc.scalar(QStringLiteral("SELECT Transmitida FROM NOTAS"))));
  EXPECT_EQ(eventos().count(QStringLiteral("Ajustou Cnpjs para ") + a + QStringLiteral(", ")), 1);

  // The step-by-step variant over the same rows as they were.
  testsupport::escrevefinais(database(), [&] {
    // The 000003 pair is left out of the reset: one still has no CNPJ and the other still holds a,
    // so the second variant meets the same clash.
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET cnpj = NULL WHERE CODIGO <> '000003'"));
    bnc.execute(QStringLiteral("UPDATE NOTAS SET cnpj = NULL"));
    bnc.execute(QStringLiteral("UPDATE CAIXAS SET cnpj = NULL"));
  });
  // The CNPJ passed is b, yet the rows must again end with a. A clash is reported in recusadas,
  // with its table and code, and not in falhas.
  const company::ResultadoAjuste r = company::ajustacnpjsporetapa(e.cnpjempresa, company::TabelasAjuste);
  EXPECT_TRUE(r.falhas.isEmpty());
  // ASSERT, not EXPECT, because the next lines index the first element.
  ASSERT_EQ(r.recusadas.size(), 1);
  EXPECT_EQ(r.recusadas[0].tabela, QStringLiteral("CONTAS A RECEBER"));
  EXPECT_EQ(r.recusadas[0].linha, QStringLiteral("CODIGO 000003"));
  EXPECT_EQ(retrato(), QStringList({"000001 " + a + " 1 150.75", "000002 " + a + " 0 150.75", "000003 - 0 150.75",
                                    "000003 " + a + " 0 150.75", a, a})
                           .join(u'|'));
}

TEST_F(SettingsTools, ServiceInvoiceAddressesAreKeptByTheCnpjDigits) {
  abre();
  f->CommandXPFree5_Click();
  EXPECT_TRUE(f->vbA1->isVisible());
  f->Text5->setText(QStringLiteral("11.111.111/1111-80"));
  // With a CNPJ but no main address the save is turned down; the click after the address is filled
  // in stores the row.
  h.dialogs().expectMessage(QStringLiteral("Entre o endereço principal para impressao da NFSe"));
  f->CommandXPFree6_Click();
  f->Text2->setPlainText(QStringLiteral("https://nfse.cidade/imprime"));
  f->CommandXPFree6_Click();
  h.dialogs().expectQuestion(QStringLiteral("Já Existe um registro para este cnpj só é possivel cadastrar um para cada cnpj!!"));
  // The same CNPJ without punctuation counts as the same company, so the second save is refused.
  // The stored row holds the 14 digits alone, though it was typed with dots, slash and dash.
  f->Text5->setText(QStringLiteral("11111111111180"));
  f->CommandXPFree6_Click();
  db::RecordSet rs = key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT * FROM impressaonfse"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["cnpj"].text(), QStringLiteral("11111111111180"));
  EXPECT_EQ(rs["subendereco"].text(), QString());
  EXPECT_EQ(f->rsgeral3->recordset().count(), 1);
  f->Text5->clear();
  h.dialogs().expectMessage(QStringLiteral("Digite o Cnpj da Empresa!!"));
  f->CommandXPFree6_Click();
}

// Two stations adding one company's print addresses at once, the first
// holding its save open: the second waits and then finds the row.
TEST_F(SettingsTools, TwoStationsAddingOneCompanysAddressesAtOnceAddOneRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "one station only on the embedded database";
  // A second connection set acts as the other station, with its own keys and connection; the keys
  // are defined before one of them is opened.
  db::ConnectionSet outra;
  outra.setServer(testDatabase().settings());
  testsupport::defineStandardKeys(outra);
  outra.open(QStringLiteral("BANCSENHA"));
  const db::Connection& minha = key(QStringLiteral("BANCSENHA"));
  // Empty until the second station has its answer, so the check at the end can tell "refused"
  // (false) from "never ran".
  std::optional<bool> segunda;
  {
    // Keeps the first save uncommitted while the second station tries the same CNPJ.
    db::Transaction aberta(minha.database());
    ASSERT_TRUE(company::gravaimpressaonfse(minha, QStringLiteral("11.111.111/1111-80"), QStringLiteral("https://a"), {}));
    testsupport::SegundaEstacao b([&] {
      segunda = company::gravaimpressaonfse(outra.get(QStringLiteral("BANCSENHA")), QStringLiteral("11111111111180"),
                                            QStringLiteral("https://b"), {});
    });
    // The commit must come after the second station is seen waiting. Committed earlier, the row
    // would simply be found and the wait would go untested. termina() then ends the second station
    // before its answer is read.
    EXPECT_TRUE(b.esperabloqueio(minha.database()));
    aberta.commit();
    b.termina();
  }
  EXPECT_EQ(segunda, std::optional<bool>(false));
  EXPECT_EQ(key(QStringLiteral("BANCSENHA")).scalar(QStringLiteral("SELECT COUNT(*) FROM impressaonfse")).toInt(), 1);
}

TEST_F(SettingsTools, TheServerSwitchChangesNothingUntilTheNewServerAnswers) {
  core::StartupState& st = core::startup();
  // The program folder is the folder arquivo() reads from, so the file written below is the one
  // compared later.
  st.pastaprograma = h.dataFolder();
  st.tipoinstalacao = 1;
  const core::PedidoTroca atual = esteBanco();
  st.servidorsql = atual.servidorsql;
  st.usuariosql = atual.usuariosql;
  // Dereferencing is valid here because esteBanco() fills the password in both of its branches.
  st.senhasql = *atual.senhasql;
  st.pastadados = testDatabase().folder() + u'/';
  // Written before the first attempt, so there is a real file whose bytes a failed switch must
  // leave alone.
  core::writeSettingsFile(st.pastaprograma, {st.servidorsql, 1, st.usuariosql, st.senhasql, st.pastadados});
  const QByteArray antes = arquivo();
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral(
          "INSERT INTO EMPRESA (CGC, NOME, padrao, [codigo municipio]) VALUES ('11.111.111/1111-80', 'ALFA', TRUE, '1')"));
  abre();
  // Shows the server page, whose boxes used here are t[3] for the server, t[6] for the user and
  // t[7] for the password.
  f->SSTab1_Click(2);
  EXPECT_EQ(f->t[3]->text(), st.servidorsql);
  EXPECT_TRUE(f->t[7]->text().isEmpty());  // the password is never shown

  // An unreachable server: the message, and the file, the settings and the
  // open connections stay.
  f->t[3]->setText(QStringLiteral("127.0.0.1:1/nada?sslmode=disable"));
  f->t[7]->setText(QStringLiteral("outra"));
  h.dialogs().expectMessage(QStringLiteral("NÃO FOI POSSIVEL REALIZAR A TAREFA VERIFIQUE OS DADOS!!"));
  f->ok_Click();
  EXPECT_EQ(arquivo(), antes);
  EXPECT_EQ(st.servidorsql, atual.servidorsql);
  EXPECT_EQ(st.senhasql, *atual.senhasql);
  // The EMPRESA row inserted above is still readable, so the connections in use were not dropped
  // by the failed attempt.
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), 1);
  // "Servidor Web" with a program folder that holds no catalogs fails alike.
  f->t[3]->setText(QStringLiteral("(embutido)"));
  f->Check2->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("NÃO FOI POSSIVEL REALIZAR A TAREFA VERIFIQUE OS DADOS!!"));
  f->ok_Click();
  EXPECT_EQ(arquivo(), antes);
  EXPECT_EQ(st.pastadados, testDatabase().folder() + u'/');

  // A server that answers: the file is written for it, owner-only, and the
  // program runs on it; a blank password box keeps the password in use.
  f->Check2->setChecked(false);
  f->t[3]->setText(atual.servidorsql);
  f->t[7]->clear();
  // The embedded database takes any login; a server only its own.
  const QString usuario = backend() == db::Backend::Sqlite ? QStringLiteral("novo") : atual.usuariosql;
  f->t[6]->setText(usuario);
  h.dialogs().expectMessage(QStringLiteral("Pronto Servidor Trocado"));
  f->ok_Click();
  // The file is a single line: server, installation type, user, password and data folder, joined
  // by semicolons, in Windows-1252 and ended by CR LF. On the embedded database it starts
  // "(embutido);1;novo;".
  EXPECT_EQ(arquivo(),
            win::toWindows1252(
                QStringList{atual.servidorsql, QStringLiteral("1"), usuario, *atual.senhasql, st.pastadados}.join(u';')) +
                "\r\n");
  // Masks the permissions down to the group and other read bits and expects neither to be set.
  EXPECT_EQ(QFile(QDir(h.dataFolder()).filePath(QStringLiteral("server.dap"))).permissions() &
                (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  EXPECT_EQ(st.usuariosql, usuario);
  EXPECT_TRUE(db::connections().get(QStringLiteral("BNC")).isOpen());
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), 1);
  // After a successful switch the form closes itself, so f must not be used for further clicks.
  EXPECT_FALSE(f->isLoaded());
}

TEST_F(SettingsTools, ThePublicationGoesOverTlsOnlyWhenAnAdministratorConfirms) {
  common::Installation& i = common::instalacao();
  // With no central server configured the result is an empty optional; the lines below dereference
  // it only once servidorremoto is set.
  EXPECT_FALSE(core::servidorcentral());
  i.servidorremoto = QStringLiteral("central.exemplo:5433/logins?sslmode=disable");
  // The string asks for "disable", but the result is "verify-full": the setting cannot lower the
  // TLS mode.
  EXPECT_EQ(core::servidorcentral()->sslMode, QStringLiteral("verify-full"));
  EXPECT_EQ(core::servidorcentral()->port, 5433);
  i.servidorremoto = QStringLiteral("central.exemplo/logins?sslmode=verify-full");
  EXPECT_EQ(core::servidorcentral()->sslMode, QStringLiteral("verify-full"));

  // The row: one per CNPJ, the password only when asked for.
  database().createCatalog(QStringLiteral("quilmar_quilmar1"));
  database().executeNative(QStringLiteral(
      R"(CREATE TABLE "quilmar_quilmar1"."logins" (cnpj text, "servidor" text, usuario text, senhasql text, compartilhamento text))"));
  core::StartupState& st = core::startup();
  st.servidorsql = QStringLiteral("banco.exemplo");
  st.usuariosql = QStringLiteral("tarvendo");
  st.senhasql = QStringLiteral("segredo");
  st.pastadados = QStringLiteral("/srv/dados/");
  EXPECT_FALSE(core::gravalogin(database(), QStringLiteral("quilmar_quilmar1"), false));  // no company in hand
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
  ASSERT_TRUE(core::gravalogin(database(), QStringLiteral("quilmar_quilmar1"), false));
  // Matches the row only if its password is null, so a count of 1 shows both that it was stored
  // and that the password was left out.
  const QString linhas = QStringLiteral("SELECT COUNT(*) FROM logins WHERE cnpj = '11.111.111/1111-80' AND senhasql IS NULL");
  EXPECT_EQ(db::toInteger(database().select(QStringLiteral("quilmar_quilmar1"), linhas).values.at(0)), 1);
  st.servidorsql = QStringLiteral("outro.exemplo");
  // The same CNPJ again, now with the password asked for: the existing row takes the new server
  // and the password, and no second row appears.
  ASSERT_TRUE(core::gravalogin(database(), QStringLiteral("quilmar_quilmar1"), true));
  // With one row the flat values list holds its three columns in the order selected, hence the
  // indexes 0 to 2 below.
  const db::Rows r = database().select(QStringLiteral("quilmar_quilmar1"),
                                       QStringLiteral("SELECT SERVIDOR, senhasql, compartilhamento FROM logins"));
  ASSERT_EQ(r.rowCount, 1);
  EXPECT_EQ(db::toText(r.values[0]), QStringLiteral("outro.exemplo"));
  EXPECT_EQ(db::toText(r.values[1]), QStringLiteral("segredo"));
  EXPECT_EQ(db::toText(r.values[2]), QStringLiteral("/srv/dados/"));

  // The button: an administrator only, after two questions; a server that
  // does not answer over TLS gets nothing.
  i.servidorremoto = QStringLiteral("127.0.0.1:1/central");
  abre();
  h.dialogs().expectMessage(QStringLiteral("Somente o administrador pode publicar as configurações do servidor!"));
  f->CommandXPFree7_Click();
  // The mark is set while the form is open and counts from the next click.
  security::usuario().administrador = true;
  // Answering No here ends the click, so the question about the password is not scripted for this
  // round.
  h.dialogs().expectQuestion(QStringLiteral("Publicar as configurações"), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree7_Click();
  // The full path: both questions, then the failure message because the central server does not
  // answer. The No to the second question declines only the password; the attempt still goes
  // ahead.
  h.dialogs().expectQuestion(QStringLiteral("Publicar as configurações"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Publicar também a senha do banco de dados?")).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Não foi possível publicar no servidor central."));
  f->CommandXPFree7_Click();
  common::empresa().cnpjempresa.clear();
  f->CommandXPFree7_Click();  // no company in hand: nothing, not even a question
}
