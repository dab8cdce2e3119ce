/*
 * Runs the whole start routine against a prepared station and checks where it ends: at the login,
 * in a dialog, or with the program closed. Each test shapes the database or the settings file,
 * calls start(), then reads the shared company record, the recorded dialogs and the rows left in
 * the database. The routine leaves its connections open, so tests that start more than once close
 * them in between to make the next start open its own. Some tests run on one backend only and skip
 * themselves on the other.
 */
#include "core/startup.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "plain_server.h"
#include "startup_fixture.h"
#include "support/held_lock.h"

using ui::vbNo;
using ui::vbYes;

namespace {

class Startup : public StartupFixture {
 protected:
  // Runs the start routine; true when it ended the program.
  bool start() {
    // The end of the program arrives as an exception, which lets a test go on after it. Other
    // exceptions are not caught here and fail the test.
    try {
      core::main();
    } catch (const ui::ProgramEnded&) {
      return true;
    }
    return false;
  }
  // Reads through the BNC connection that the start opened, so it is of use only after start().
  // Ordered by id, the first row is the company with the lowest one.
  db::RecordSet companies() {
    return db::connections().get(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM EMPRESA ORDER BY id"));
  }
};

}  // namespace

TEST_F(Startup, TheLowestIdIsTheDefaultCompanyAndTheStartReachesTheLogin) {
  h.dialogs().setStrict(false);
  // The three flags cover Null, true and false. The Null one has the lowest id and must win over
  // the company already marked true.
  const qint64 a = addCompany(QStringLiteral("11.111.111/1111-80"), QVariant());  // Null flag
  addCompany(QStringLiteral("22.222.222/2222-22"), true);
  addCompany(QStringLiteral("33.333.333/3333-33"), false);
  ASSERT_FALSE(start());
  const common::IssuingCompany& e = common::empresa();
  EXPECT_EQ(e.cnpjpadrao, QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(e.cnpjempresa, e.cnpjpadrao);
  EXPECT_EQ(e.numeroempresas, 3);
  EXPECT_EQ(e.cidadeemitente, QStringLiteral("NITEROI"));
  EXPECT_EQ(e.nomeempresa, QStringLiteral("Empresa 11.111.111/1111-80"));
  EXPECT_EQ(common::relatorio().formulauf, QStringLiteral("uf = 'RJ'"));
  db::RecordSet rs = companies();
  // The start has written the mark that was Null before.
  EXPECT_TRUE(rs["padrao"].toBool());
  EXPECT_EQ(rs["id"].toInt(), a);
  rs.moveNext();
  EXPECT_TRUE(rs["padrao"].toBool());  // other marks stay
  EXPECT_EQ(QDir::cleanPath(core::startup().pastadados), QDir::cleanPath(data));
  EXPECT_TRUE(QDir(data).exists(QStringLiteral("documentos/NORMAS")));
  EXPECT_TRUE(core::startup().fontedados.alcancavel);

  // The wait window opens the login after its third tick, exactly once.
  ui::FormBase* wait = ui::forms().loaded(QStringLiteral("modelo"));
  // The start returns with this window still loaded; the login comes later, from its timer.
  ASSERT_NE(wait, nullptr);
  h.settle();
  // Two seconds on the scripted clock are two ticks and open nothing. The next 1000 ms bring the
  // third tick, which opens the login and closes this window; five more seconds must not open it
  // again.
  h.clock().advance(2000);
  EXPECT_EQ(loginShown, 0);
  h.clock().advance(1000);
  h.settle();
  EXPECT_EQ(loginShown, 1);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("modelo")), nullptr);
  h.clock().advance(5000);
  EXPECT_EQ(loginShown, 1);
}

// The catalogs the start reads before its first window may be opened
// ahead of the steps that open them: a damaged one is still told by the
// step that opened it, and the program ends there.
TEST_F(Startup, ADamagedCatalogReadBeforeTheFirstWindowIsToldWhereItWas) {
  if (tdb->settings().backend != db::Backend::Sqlite) GTEST_SKIP() << "an embedded catalog's file";
  h.dialogs().setStrict(false);
  addCompany(QStringLiteral("11.111.111/1111-80"), true);
  // The company's catalog is read by the start's own steps; the structure's
  // record and the settings row by the opening of the connections.
  const struct {
    // Damaging one catalog at a time shows which step tells of it: mestre1 is reported with its
    // line, 1170, the other two by the general text about damaged files.
    const char* catalog;
    const char* told;
  } cases[] = {
      {"mestre1", "Ocorreu o erro : 3049 - Arquivo de banco de dados corrompido. A operação não foi feita. Na linha: 1170"},
      {"mestre5", "Existem Arquivos Corrompidos!"},
      {"senhas", "Existem Arquivos Corrompidos!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.catalog);
    const QString path = QDir(data).filePath(QString::fromLatin1(c.catalog) + QStringLiteral(".db"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Kept to be put back at the end of the round, so that the next case meets one damaged catalog
    // and not two.
    const QByteArray whole = f.readAll();
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A block of one repeated letter has no SQLite header, so the file is there but cannot be read
    // as a database.
    f.write(QByteArray(4096, 'x'));
    f.close();
    // Dialogs pile up over the cases; the count taken here limits the search to those of this
    // start.
    const qsizetype before = h.dialogs().questions().size();
    EXPECT_TRUE(start());
    const QStringList q = h.dialogs().questions().mid(before);
    EXPECT_TRUE(std::any_of(q.begin(), q.end(), [&c](const QString& t) { return t.startsWith(QString::fromUtf8(c.told)); }))
        << q.join(u'|').toStdString();
    // Closed before the file is restored, so that no connection made on the damaged file is used
    // by the next start.
    db::connections().closeAll();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(whole);
    f.close();
  }
}

// Two new stations starting at once on companies without a default: the
// first sets it (its transaction held open here), the second waits at the
// company's row and then finds it set, and goes on to the login without a
// word of a record changed by another user.
TEST_F(Startup, TwoStationsStartingAtOnceSetTheDefaultOnceAndTheSecondGoesOn) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the PostgreSQL server";
  h.dialogs().setStrict(false);
  // One flag false and one Null: neither company is the default, so the start has to set it.
  const qint64 a = addCompany(QStringLiteral("11.111.111/1111-80"), false);
  addCompany(QStringLiteral("22.222.222/2222-22"), QVariant());
  std::unique_ptr<db::Database> primeira = direct();
  // A connection of its own for watching, used by the helper thread to see whether another session
  // waits on a lock.
  std::unique_ptr<db::Database> observador = direct();
  primeira->begin();
  // The uncommitted update keeps the row locked, so the start's own write to this company has to
  // wait for the commit.
  primeira->execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE EMPRESA SET padrao = TRUE WHERE id = ?"), {a});
  // start() blocks on this thread, so the commit has to come from another. It comes once a waiting
  // session is seen, or at the deadline if none is; without the deadline a start that never waits
  // would leave the loop running for good.
  std::thread solta([&] {
    const auto limite = std::chrono::steady_clock::now() + testsupport::Prazo;
    while (testsupport::SegundaEstacao::esperando(*observador) == 0 && std::chrono::steady_clock::now() < limite)
      std::this_thread::yield();
    primeira->commit();
  });
  const bool terminou = start();
  // Joined before the checks: a std::thread destroyed while still joinable ends the whole test
  // program.
  solta.join();
  EXPECT_FALSE(terminou);
  for (const QString& m : h.dialogs().messages() + h.dialogs().questions())
    EXPECT_FALSE(m.contains(QStringLiteral("1250"))) << m.toStdString();
  EXPECT_EQ(common::empresa().cnpjpadrao, QStringLiteral("11.111.111/1111-80"));
  db::RecordSet rs = companies();
  // The mark is on the first company alone; the second one's Null reads as false.
  EXPECT_TRUE(rs["padrao"].toBool());
  rs.moveNext();
  EXPECT_FALSE(rs["padrao"].toBool());
}

TEST_F(Startup, TheDefaultFlagIsWrittenOnlyWhenItNeedsSetting) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "row versions are PostgreSQL's";
  h.dialogs().setStrict(false);
  addCompany(QStringLiteral("11.111.111/1111-80"), true);
  // In PostgreSQL xmin is the transaction that wrote the row's present version. An UPDATE makes a
  // new version even when it changes no value, so the same xmin before and after proves that the
  // start wrote nothing to the row.
  auto version = [&] {
    return db::toText(direct()->selectNative(QStringLiteral(R"(SELECT xmin::text FROM "mestre1"."empresa")")).values.at(0));
  };
  const QString before = version();
  ASSERT_FALSE(start());
  EXPECT_EQ(version(), before);
}

TEST_F(Startup, TheMunicipalitysInvoiceLayoutAndSiafiCode) {
  struct Case {
    // The provider found for the municipality picks the layout, and its case counts: "DSF" gives
    // 1, "dsf" gives 0. A row with a Null provider gives 4, while no row gives 0 and also leaves
    // the SIAFI code unread, although the city is in that table.
    QVariant municipio;
    QVariant webservice;  // null: a row with a Null provider; "-": no row
    int layout;
    bool siafi;
  } cases[] = {
      {QStringLiteral("3550308"), QStringLiteral("DSF"), 1, true},
      {QStringLiteral("3550308"), QStringLiteral("dsf"), 0, true},
      {QStringLiteral("3550308"), QStringLiteral("PAULISTANA"), 2, true},
      {QStringLiteral("3550308"), QVariant(), 4, true},
      {QStringLiteral("3550308"), QStringLiteral("-"), 0, false},
      {QVariant(), QStringLiteral("DSF"), 0, false},
  };
  h.dialogs().setStrict(false);
  for (const auto& c : cases) {
    auto d = direct();
    // The three tables are emptied so that each case sees just its own company and provider, with
    // one SIAFI row.
    d->execute(QStringLiteral("mestre1"), QStringLiteral("DELETE FROM EMPRESA"));
    d->execute(QStringLiteral("mestre1"), QStringLiteral("DELETE FROM webservices"));
    d->execute(QStringLiteral("mestre1"), QStringLiteral("DELETE FROM siafi"));
    // Both values test the shaping of the fields: the name has 43 characters and is cut to 30,
    // ending in "LON"; the code loses its blanks and is filled up to ten characters, "7107" and
    // six spaces.
    d->execute(QStringLiteral("mestre1"), QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES (?, ?)"),
               {QStringLiteral("MUNICIPIO COM UM NOME MAIS LONGO QUE TRINTA"), QStringLiteral(" 7107 ")});
    addCompany(QStringLiteral("11.111.111/1111-80"), true, QStringLiteral("MUNICIPIO COM UM NOME MAIS LONGO QUE TRINTA"),
               c.municipio);
    // A null QVariant gives an empty text, not "-", so that case does insert its row, with a Null
    // provider.
    if (c.webservice.toString() != QLatin1String("-"))
      d->execute(QStringLiteral("mestre1"),
                 QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3550308, ?)"), {c.webservice});
    // The company record outlives a start. Without the reset, a layout or code from the case
    // before could pass for this one's.
    common::resetEmpresa();
    // Without a municipality the company is incomplete: the start ends after these settings.
    EXPECT_EQ(start(), c.municipio.isNull());
    EXPECT_EQ(common::empresa().provedornfse, c.layout) << c.webservice.toString().toStdString();
    EXPECT_EQ(common::empresa().codsiafi, c.siafi ? QStringLiteral("7107      ") : QString());
    if (c.siafi) {
      EXPECT_EQ(common::empresa().nomepreenchido, QStringLiteral("MUNICIPIO COM UM NOME MAIS LON"));
    }
    db::connections().closeAll();
  }
}

TEST_F(Startup, TheCityLosesItsAccentsBeforeTheSiafiLookup) {
  h.dialogs().setStrict(false);
  auto d = direct();
  d->execute(QStringLiteral("mestre1"),
             QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO JOAO DE MERITI', '5869')"));
  d->execute(QStringLiteral("mestre1"),
             QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3305109, 'DSF')"));
  // The table holds the name without accents, so the code 5869 is found only if the city is
  // stripped before the lookup. The 18 letters are then filled with blanks to 30.
  addCompany(QStringLiteral("11.111.111/1111-80"), true, QStringLiteral("SÃO JOÃO DE MERITI"), QStringLiteral("3305109"));
  ASSERT_FALSE(start());
  EXPECT_EQ(common::empresa().cidadeemitente, QStringLiteral("SAO JOAO DE MERITI"));
  EXPECT_EQ(common::empresa().codsiafi, QStringLiteral("5869      "));
  EXPECT_EQ(common::empresa().nomepreenchido, QStringLiteral("SAO JOAO DE MERITI").leftJustified(30, u' '));
}

TEST_F(Startup, ANullCityIsEmptyNotAFailure) {
  h.dialogs().setStrict(false);
  // addCompany turns the null QString into SQL NULL. A failing step would be told in a box with
  // "Na linha", so none may contain it.
  addCompany(QStringLiteral("11.111.111/1111-80"), true, QString());
  ASSERT_FALSE(start());
  EXPECT_EQ(common::empresa().cidadeemitente, QString());
  for (const auto& d : h.dialogs().shown()) EXPECT_FALSE(d.text.contains(QLatin1String("Na linha"))) << d.text.toStdString();
}

TEST_F(Startup, WithoutACompleteCompanyLumendoIsStartedOrTheUserIsTold) {
  // No company and no Lumendo: said, then the end.
  h.dialogs().expectMessage(QStringLiteral("Lumendo"), ui::ScriptedDialogs::Contains);
  // The database has no company yet, and the program folder no lumendo file, so nothing can be
  // launched.
  EXPECT_TRUE(start());
  EXPECT_TRUE(h.shell().programs().isEmpty());

  // A company without a municipality code, with Lumendo present.
  addCompany(QStringLiteral("11.111.111/1111-80"), true, QStringLiteral("NITEROI"), QStringLiteral("  "));
  QFile lumendo(QDir(program).filePath(QStringLiteral("lumendo")));
  ASSERT_TRUE(lumendo.open(QIODevice::WriteOnly));
  lumendo.close();
  // The owner's execute bit makes the empty file pass for a program. The harness's shell records
  // the path that was asked for.
  lumendo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  db::connections().closeAll();
  EXPECT_TRUE(start());
  ASSERT_EQ(h.shell().programs().size(), 1);
  EXPECT_EQ(h.shell().programs()[0].path, lumendo.fileName());
}

TEST_F(Startup, AnUnreachableDataFolderIsAdvisedThenEndsTheProgramOnTheSecondPass) {
  // Replaces the settings written by SetUp; the database itself is in order, and only the folder
  // is missing.
  writeSettings(QStringLiteral("/nao/existe/dados/"));
  h.dialogs().expectQuestion(QStringLiteral("Não foi possivel acessar o Servidor ou a pasta /nao/existe/dados/"),
                             ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Erro 76"), ui::ScriptedDialogs::Contains);
  EXPECT_TRUE(start());
}

TEST_F(Startup, AnEmptyServerFieldLeadsToTheLocatingDialog) {
  QFile f(QDir(program).filePath(QStringLiteral("server.dap")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The first field is empty, which the reader refuses with error 5 at step 780, the first box
  // checked below.
  f.write(";1;;;/tmp/\r\n");
  f.close();
  const QString locate = QStringLiteral("Deseja Localizar o Servidor Agora?");
  const QString know = QStringLiteral("Voce Sabe em que local da rede estão os bancos de dados?");
  const QString remove = QStringLiteral("Este procedimento irá excluir");
  struct Case {
    // The questions of this case with the button pressed for each; every case goes one question
    // further than the one before.
    std::vector<std::pair<QString, int>> answers;
    const char* last;  // the last box shown
  } cases[] = {
      {{{locate, vbNo}}, "Somente tente Reiniciar o programa quando a rede estiver Estabelecida!"},
      {{{locate, vbYes}, {know, vbNo}}, "procure assistir a Video aula"},
      {{{locate, vbYes}, {know, vbYes}, {remove, vbNo}}, nullptr},  // goes on, and meets no server
  };
  for (const auto& c : cases) {
    h.dialogs().setStrict(false);
    const int before = int(h.dialogs().shown().size());
    for (const auto& [text, answer] : c.answers) h.dialogs().expectQuestion(text, ui::ScriptedDialogs::Contains).answer(answer);
    EXPECT_TRUE(start());
    const auto shown = h.dialogs().shown().mid(before);
    ASSERT_FALSE(shown.isEmpty());
    // Whatever the answers, the reading error comes first, under the title of the routine that met
    // it.
    EXPECT_EQ(shown[0].text, QStringLiteral("Ocorreu o erro : 5 - Chamada de procedimento ou argumento inválido Na linha: 780"));
    EXPECT_EQ(shown[0].title, QStringLiteral("main"));
    if (c.last) {
      EXPECT_TRUE(shown.last().text.startsWith(QString::fromUtf8(c.last))) << shown.last().text.toStdString();
    }
    // No case says yes to the removal, so the settings file must still be there.
    EXPECT_TRUE(QFile::exists(f.fileName()));
    db::connections().closeAll();
  }
}

TEST_F(Startup, LocatingTheDatabasesAgainKeepsTheOldSettingsAsABackup) {
  QFile f(QDir(program).filePath(QStringLiteral("server.dap")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(";1;;;/tmp/\r\n");
  f.close();
  h.dialogs().setStrict(false);
  for (const char* q : {"Deseja Localizar o Servidor Agora?", "Voce Sabe em que local", "Este procedimento irá excluir"})
    h.dialogs().expectQuestion(QString::fromUtf8(q), ui::ScriptedDialogs::Contains).answer(vbYes);
  // The user agrees to all three questions but picks no server in this window. The old file has
  // been renamed to .bak by then and no new one takes its place, so the program ends without
  // settings.
  h.dialogs().expectModal(QStringLiteral("frmSck"));  // closed without a choice
  EXPECT_TRUE(start());
  EXPECT_FALSE(QFile::exists(f.fileName()));
  EXPECT_TRUE(QFile::exists(f.fileName() + QStringLiteral(".bak")));
  EXPECT_EQ(h.dialogs().questions().last(),
            QStringLiteral("Não Foi Possivel Iniciar Verifique se Você tem internet ou Preencha os Dados Corretamente!!"));
}

TEST_F(Startup, AServerThatDoesNotAnswerOrSpeaksNoTlsIsLeftToTheDatabaseStartUp) {
  addCompany(QStringLiteral("11.111.111/1111-80"), true);
  // Listens for as long as the test runs; its port is known only at run time and goes into the
  // second case's address.
  const ServidorSemTls semtls;
  // A password found nowhere else in the test, so that finding it in a dialog can only mean it
  // came from the settings.
  const QString senha = QStringLiteral("senha-da-estacao");
  struct Case {
    QString servidor;  // the file's sslmode is never taken
    const char* causa;
  } cases[] = {
      {QStringLiteral("127.0.0.1:1/tarvendo?sslmode=disable"), "O servidor de banco de dados 127.0.0.1:1 não responde"},
      {QStringLiteral("127.0.0.1:%1/tarvendo?sslmode=disable").arg(semtls.porta), "não aceita conexões criptografadas (TLS)"},
  };
  h.dialogs().setStrict(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.servidor.toStdString());
    core::writeSettingsFile(program, {c.servidor, 1, QStringLiteral("x"), senha, data + u'/'});
    const qsizetype antes = h.dialogs().questions().size();
    EXPECT_TRUE(start());
    const QStringList q = h.dialogs().questions().mid(antes);
    ASSERT_FALSE(q.isEmpty());
    // The failure is told by the step that opens the database, 270, and in the last box; the cause
    // in Portuguese is part of the same text.
    EXPECT_TRUE(q.last().startsWith(QStringLiteral("Ocorreu o Erro..: -2147467259-"))) << q.last().toStdString();
    EXPECT_TRUE(q.last().contains(QStringLiteral("na linha 270")));
    if (c.causa) {
      EXPECT_TRUE(q.last().contains(QString::fromUtf8(c.causa))) << q.last().toStdString();
    }
    // No support telephone is set: the sentence that would give it is left out.
    EXPECT_FALSE(q.last().contains(QLatin1String("Contate a Quilmar"))) << q.last().toStdString();
    // Goes through all the boxes of this start, not just the last: none may show the driver's
    // English text, a piece of the connection string or the password.
    for (const QString& t : q) {
      EXPECT_FALSE(t.contains(QLatin1String("Na linha"))) << t.toStdString();
      EXPECT_FALSE(t.contains(QLatin1String("Is the server running"))) << t.toStdString();
      for (const QString& segredo : {senha, QStringLiteral("Provider="), QStringLiteral("PWD=")})
        EXPECT_FALSE(t.contains(segredo)) << t.toStdString();
    }
  }
}

TEST_F(Startup, AWrongPasswordNamesItsStepsAndAsksToLocateTheServer) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "the embedded database has no login";
  // The right server and folder with a wrong password, so that the login alone fails.
  writeSettings(data + u'/', QStringLiteral("errada"));
  h.dialogs().setStrict(false);
  // Two steps report the refused login, 1170 and 1200, before the user is asked to locate the
  // server; answering no ends the program.
  h.dialogs().expectQuestion(QStringLiteral("Na linha: 1170"), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Na linha: 1200"), ui::ScriptedDialogs::Contains);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Localizar o Servidor Agora?")).answer(vbNo);
  EXPECT_TRUE(start());
}
