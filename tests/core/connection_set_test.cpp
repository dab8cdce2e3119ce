/*
 * Runs the start-up that opens the program's database keys against real test databases, and checks
 * what it leaves in shared state. A fixture fills the start-up settings and registers a company;
 * core::abreconexoes then updates the structure, opens the keys and loads the report list, the
 * company and the system settings into process-wide records the tests read back. Some tests call
 * it twice, to see what a second start replaces or keeps. The failure tests either break the
 * database first or hand a numbered error straight to core::falhaAbreconexoes, then read the boxes
 * shown. Ending the program appears here as a ui::ProgramEnded exception.
 */
#include "core/connection_set.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include "common/installation.h"
#include "core/schema_update.h"
#include "core/spash.h"
#include "platform/db/error.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/report/report.h"
#include "startup_fixture.h"

namespace {

// The order matters: the first test pairs this list by index with its list of expected catalogs,
// so a key added or moved here must be added or moved there too.
const char* const AllKeys[] = {"BNC",  "BNC1", "BNC2",      "BNC3",      "BNC4",    "BNC5",
                               "BNC6", "BNC7", "logevento", "BANCSENHA", "BANCMAIL"};

class StartupConnections : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // The base SetUp must have run by now, since tdb is read here; a test that replaces tdb has to
    // call pointAt again.
    pointAt(*tdb);
    addCompany(QStringLiteral("11.111.111/1111-80"), true);
  }
  // Fills the start-up settings as the settings file would for this database.
  static void pointAt(testsupport::TestDatabase& t) {
    const db::ServerSettings& s = t.settings();
    core::StartupState& st = core::startup();
    if (s.backend == db::Backend::Sqlite) {
      st.servidorsql = QStringLiteral("(embutido)");
      st.usuariosql = QStringLiteral("sa");
      // The embedded database is opened from its folder, so this text serves as a marker: tests
      // search connection strings and messages for it and must not find it.
      st.senhasql = QStringLiteral("segredo-que-nao-aparece");
    } else {
      // Host, port and database travel together in this one settings field.
      st.servidorsql = core::campodoservidor(s.host, s.port, s.database);
      st.usuariosql = s.user;
      st.senhasql = s.password;
    }
    st.pastadados = s.dataFolder + u'/';
  }
};

}  // namespace

TEST_F(StartupConnections, OpensTheElevenKeysOnTheirCatalogsAndLoadsTheSettings) {
  {
    QFile list(QDir(data).filePath(QStringLiteral("relatorios.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Comma, CR and LF each end an entry, and the list starts with an empty one. The CR LF here
    // therefore leaves an empty entry between etiqcli and danfe, five in all; a lone LF would
    // leave none.
    list.write("ct0007,etiqcli\r\ndanfe");
  }
  auto d = direct();
  d->execute(QStringLiteral("SENHAS"), QStringLiteral("DELETE FROM MULTAS"));  // in place of the row the table comes with
  d->execute(QStringLiteral("SENHAS"),
             QStringLiteral("INSERT INTO MULTAS ([MORA DIARIA], MULTA, liberacao, LUCROREAL, [auditar email]) "
                            "VALUES (0.033, 2, ?, TRUE, TRUE)"),
             {QStringLiteral("lib")});
  // Neither release password may pick this default up: the first comes from the row as "lib", and
  // the second reads empty from its null column.
  common::instalacao().senhaliberacaopadrao = QStringLiteral("padrao");
  core::abreconexoes();
  // One catalog for each place of AllKeys. BNC2, BNC6 and logevento share mestre5, so a catalog
  // may stand behind several keys.
  const QString expected[] = {"mestre1", "mestre",     "mestre5", "mestre2", "mestre3", "mestre4",
                              "mestre5", "ORCAMENTOS", "mestre5", "SENHAS",  "EMAILS"};
  for (size_t i = 0; i < std::size(AllKeys); ++i) {
    const db::Connection& c = db::connections().get(QString::fromLatin1(AllKeys[i]));
    EXPECT_TRUE(c.isOpen()) << AllKeys[i];
    EXPECT_EQ(c.catalog(), expected[i]) << AllKeys[i];
  }
  const core::StartupState& s = core::startup();
  // The command timeout is not common to all the strings: BNC goes without it, while BNC2 ends
  // with it set to 0.
  EXPECT_FALSE(s.conexaobnc.contains(QLatin1String("CommandTimeout")));
  EXPECT_TRUE(s.conexaobnc2.endsWith(QLatin1String(";CommandTimeout=0;")));
  // PWD= stays empty in the text kept for this key, even though a password is set in the start-up
  // settings.
  EXPECT_EQ(s.conexaobnc4, s.provedor + QStringLiteral("Initial Catalog=mestre3;Data Source=%1;User ID=%2;PWD=;CommandTimeout=0;")
                                            .arg(s.servidorsql, s.usuariosql));
  for (const QString& text : {s.conexaobnc, s.conexaobnc1, s.conexaobnc2, s.conexaobnc3, s.conexaobnc4, s.conexaobnc5,
                              s.conexaobnc6, s.conexaobnc7, s.conexaobancsenha, s.conexaobancmail})
    EXPECT_FALSE(text.contains(s.senhasql)) << text.toStdString();

  // The report list, the company and the system settings.
  EXPECT_EQ(common::relatorio().listarelatorios,
            (QStringList{QString(), QStringLiteral("ct0007"), QStringLiteral("etiqcli"), QString(), QStringLiteral("danfe")}));
  EXPECT_EQ(common::empresa().cidadeempresa, QStringLiteral("NITEROI"));
  EXPECT_EQ(common::relatorio().formulanome, QStringLiteral("nome = 'Empresa 11.111.111/1111-80'"));
  EXPECT_EQ(common::relatorio().formulacgc, QStringLiteral("cgc = '11.111.111/1111-80'"));
  const common::SystemSettings& c = common::configuracoes();
  EXPECT_DOUBLE_EQ(c.percentualmora, 0.033);
  EXPECT_DOUBLE_EQ(c.percentualmulta, 2);
  EXPECT_EQ(c.senhaliberacao1, QStringLiteral("lib"));
  EXPECT_EQ(c.senhaliberacao2, QString());  // its column is null
  // A TRUE column is held as -1, not 1, so code comparing these settings with 1 would miss it.
  EXPECT_EQ(c.lucroreal, -1);
  EXPECT_EQ(c.auditaremail, -1);
  EXPECT_EQ(c.valor(2), 0);  // a null place reads 0
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  // fechaconexoes closes nine; the audit and mail keys stay open.
  core::fechaconexoes();
  for (const char* k : AllKeys) {
    const bool staysOpen = QLatin1String(k) == QLatin1String("logevento") || QLatin1String(k) == QLatin1String("BANCMAIL");
    EXPECT_EQ(db::connections().get(QString::fromLatin1(k)).isOpen(), staysOpen) << k;
  }
  // A query has to succeed as well, which shows the key left open still works and does not merely
  // report itself open.
  EXPECT_EQ(db::connections().get(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

TEST_F(StartupConnections, AnEmptySettingsTableZeroesItsPlacesAndKeepsTheReleasePasswords) {
  {
    // A database already up to date whose settings row is gone.
    auto d = direct();
    // The structure is brought up to date before the row is deleted, so that the update inside
    // abreconexoes finds its work done and the table is still empty when the settings are read.
    core::atualizaestrutura(*d, db::schema());
    d->execute(QStringLiteral("SENHAS"), QStringLiteral("DELETE FROM MULTAS"));
  }
  common::configuracoes().senhaliberacao1 = QStringLiteral("antes");
  // Place 60 gets a value beforehand, so that a load clearing the whole array would be noticed.
  common::configuracoes().configuracao[60] = 7;
  core::abreconexoes();
  EXPECT_EQ(common::configuracoes().senhaliberacao1, QStringLiteral("antes"));
  EXPECT_EQ(common::configuracoes().valor(0), 0);
  EXPECT_EQ(common::configuracoes().valor(60), 7);  // places past 55 keep theirs
  // With no list file the result is two empty entries: the leading one and the single empty entry
  // that an empty text yields.
  EXPECT_EQ(common::relatorio().listarelatorios, (QStringList{QString(), QString()}));
}

// A data folder without a list of its own takes the one installed with
// the templates; its own list, once there, holds.
TEST_F(StartupConnections, WithoutItsOwnReportListTheDataFolderTakesTheInstalledOne) {
  QTemporaryDir instalados;
  const auto escreve = [](const QString& pasta, const QByteArray& texto) {
    QFile list(QDir(pasta).filePath(QStringLiteral("relatorios.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(texto);
  };
  escreve(instalados.path(), "hidro.rpt\ncertifc.rpt\n");
  report::setInstalledTemplatesFolder(instalados.path());
  core::abreconexoes();
  // Copied now because the second start below replaces the shared list.
  const QStringList instalada = common::relatorio().listarelatorios;
  escreve(data, "propria.rpt,outra.rpt");
  core::abreconexoes();
  // The folder setting outlives this test while the temporary folder does not, so it is cleared
  // before the checks.
  report::setInstalledTemplatesFolder(QString());
  EXPECT_EQ(instalada, (QStringList{QString(), QStringLiteral("hidro.rpt"), QStringLiteral("certifc.rpt"), QString()}));
  EXPECT_EQ(common::relatorio().listarelatorios,
            (QStringList{QString(), QStringLiteral("propria.rpt"), QStringLiteral("outra.rpt")}));
}

TEST_F(StartupConnections, ASecondCallReopensEveryKeyOnTheNewServer) {
  core::abreconexoes();
  auto other = std::make_unique<testsupport::TestDatabase>();
  {
    auto d = other->connect();
    // The second server needs its catalogs, tables and a company with a CGC before the start
    // reaches it; without the CGC the start would end in the company registration.
    db::install(*d, db::schema(), catalogs());
    d->execute(QStringLiteral("mestre1"),
               QStringLiteral("INSERT INTO EMPRESA (NOME, CGC, CIDADE, [codigo municipio]) VALUES ('Outra', '2', 'RIO', '1')"));
  }
  pointAt(*other);
  core::abreconexoes();
  for (const char* k : AllKeys) EXPECT_TRUE(db::connections().get(QString::fromLatin1(k)).isOpen()) << k;
  // The fixture's company is in NITEROI, so RIO can only have been read from the second database.
  EXPECT_EQ(common::empresa().cidadeempresa, QStringLiteral("RIO"));
  EXPECT_TRUE(db::connections().database()->settings() == db::connections().server());
  // The keys are closed while the second database still exists: `other` is destroyed when the test
  // body ends.
  db::connections().closeAll();
}

TEST_F(StartupConnections, OnTheSameServerTheKeysReopenOnTheConnectionAlreadyOpen) {
  core::abreconexoes();
  // A temporary table lives as long as its physical connection.
  db::connections().database()->executeNative(QStringLiteral("CREATE TEMP TABLE marca (x INTEGER)"));
  core::abreconexoes();
  for (const char* k : AllKeys) EXPECT_TRUE(db::connections().get(QString::fromLatin1(k)).isOpen()) << k;
  // On a new physical connection marca would be gone and this query would fail. The 1 is the
  // single row that COUNT(*) returns, not the number of rows in the table, which is empty.
  EXPECT_EQ(db::connections().database()->selectNative(QStringLiteral("SELECT COUNT(*) FROM marca")).rowCount, 1);
  EXPECT_EQ(common::empresa().cidadeempresa, QStringLiteral("NITEROI"));
  db::connections().closeAll();
}

TEST_F(StartupConnections, AKeyThatCannotOpenShowsTheDiagnosticThenEndsTheProgram) {
  // Without mestre5, BNC2 cannot open (step 390).
  tdb = std::make_unique<testsupport::TestDatabase>();
  {
    auto d = tdb->connect();
    db::prepareServer(*d);
    // Every catalog but mestre5 is created, so the start gets past the keys before BNC2 and fails
    // there.
    for (const QString& c : catalogs())
      if (c != QLatin1String("mestre5")) d->createCatalog(c);
  }
  // SetUp pointed the settings at the database just replaced, so they are filled again.
  pointAt(*tdb);
  // Where the catalog was sought, in words: no connection string, no password.
  const QString diagnostic = core::diagnostico(core::startup());
  EXPECT_TRUE(diagnostic.startsWith(QStringLiteral("Catálogo mestre3 ")));
  EXPECT_TRUE(diagnostic.contains(QDir::cleanPath(tdb->settings().dataFolder))) << diagnostic.toStdString();
  for (const QString& ausente : {QStringLiteral("Provider="), QStringLiteral("PWD="), core::startup().senhasql})
    EXPECT_FALSE(diagnostic.contains(ausente)) << diagnostic.toStdString();
  // The boxes are expected in this order: first the diagnostic, word for word, then the error
  // message naming the step. The diagnostic depends only on the start-up state, which is why it
  // can be worked out before the failure.
  h.dialogs().expectQuestion(diagnostic);
  h.dialogs().expectQuestion(QStringLiteral("na linha 390"), ui::ScriptedDialogs::Contains);
  EXPECT_THROW(core::abreconexoes(), ui::ProgramEnded);
  // The user also gets the diagnostic on the clipboard, the same text as in the first box.
  EXPECT_EQ(h.shell().clipboardText(), diagnostic);
  const auto shown = h.dialogs().shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[1].text.startsWith(QStringLiteral("Ocorreu o Erro..: -2147467259-")));
  // Without a support telephone in the settings, no sentence names an empty one.
  EXPECT_TRUE(shown[1].text.endsWith(QStringLiteral("Execute o Programa Novamente "))) << shown[1].text.toStdString();
  EXPECT_FALSE(shown[1].text.contains(QStringLiteral("Quilmar")));
  EXPECT_EQ(shown[1].title, QStringLiteral("Atenção"));
  // The mask 0x70 keeps the icon bits of the style and drops the button bits, so only the
  // exclamation icon is compared.
  EXPECT_EQ(shown[1].style & 0x70, ui::vbExclamation);
  // Keys opened before the failing one are not closed by the failure.
  EXPECT_TRUE(db::connections().get(QStringLiteral("BNC1")).isOpen());
}

TEST_F(StartupConnections, ACompanyWithoutACnpjStartsTheCompanyRegistration) {
  // A CGC made only of spaces counts as missing, just like an empty one.
  direct()->execute(QStringLiteral("mestre1"), QStringLiteral("UPDATE EMPRESA SET CGC = '  '"));
  h.dialogs().setStrict(false);
  EXPECT_THROW(core::abreconexoes(), ui::ProgramEnded);
  EXPECT_TRUE(h.dialogs().messages().last().contains(QLatin1String("Lumendo")));
}

TEST_F(StartupConnections, TheErrorTableDecidesTheBoxesAndWhetherTheStartGoesOn) {
  struct Case {
    int number;
    const char* box;  // start of the second box; nullptr: only the diagnostic
    // True means the handler returns Decision::Next and the start carries on with its next step;
    // false means it throws ui::ProgramEnded.
    bool goesOn;
  } cases[] = {
      {3043, "Erro de Leitura em Disco!", true},
      {52, "O Arquivo Não Esta no Diretorio!", true},
      {3044, "O Arquivo Não Esta no Diretorio!", true},
      {3045, "O Arquivo Já Esta Em Uso!", true},
      {3211, "O Arquivo Já Esta Em Uso!", true},
      {3048, "Impossivel Abrir! A quantidade de Bancos Excedeu o limite!", true},
      {75, nullptr, true},
      {-2147217843, "Ocorreu o Erro..: -2147217843-recusado na linha 270", false},
  };
  for (const auto& c : cases) {
    h.dialogs().setStrict(false);
    // The dialogs pile up over the whole loop, so the count taken here lets mid(before) pick out
    // this case's boxes alone.
    const int before = int(h.dialogs().shown().size());
    bool ended = false;
    try {
      // The handler is called directly with step 270, without a real failure. Error 52 gives the
      // diagnostic and a second box, then Next; error 75 gives the diagnostic alone, then Next;
      // the last case throws, its message ending in "na linha 270".
      const auto d = core::falhaAbreconexoes(270, platform::NumberedError(c.number, QStringLiteral("recusado")));
      EXPECT_EQ(d.kind, ui::StepRunner::Decision::Next) << c.number;
    } catch (const ui::ProgramEnded&) {
      ended = true;
    }
    EXPECT_EQ(ended, !c.goesOn) << c.number;
    const auto shown = h.dialogs().shown().mid(before);
    ASSERT_EQ(shown.size(), c.box ? 2 : 1) << c.number;
    EXPECT_EQ(shown[0].style, ui::vbOKOnly);
    if (c.box) {
      EXPECT_TRUE(shown[1].text.startsWith(QString::fromUtf8(c.box))) << shown[1].text.toStdString();
      // The title follows the outcome as well: "Erro" when the start goes on, "Atenção" when the
      // program ends.
      EXPECT_EQ(shown[1].title, c.goesOn ? QStringLiteral("Erro") : QStringLiteral("Atenção"));
    }
  }
}

TEST_F(StartupConnections, TheGeneralMessageGivesTheSupportTelephoneOfTheSettings) {
  h.dialogs().setStrict(false);
  common::instalacao().telefonesuporte = QStringLiteral("(11) 4000-1234");
  EXPECT_THROW(core::falhaAbreconexoes(270, platform::NumberedError(-2147217843, QStringLiteral("recusado"))), ui::ProgramEnded);
  EXPECT_TRUE(
      h.dialogs().shown().last().text.endsWith(QStringLiteral("Execute o Programa Novamente \r"
                                                              "Se o Problema Persistir Contate a Quilmar: (11) 4000-1234")))
      << h.dialogs().shown().last().text.toStdString();
  // The installation record is shared by the whole process; left set, the telephone would turn up
  // in the messages other tests compare.
  common::resetInstalacao();
}

TEST_F(StartupConnections, CorruptCatalogsStartTheRepairProgramWhenItIsThere) {
  h.dialogs().setStrict(false);
  // First without the repair program: the user is told it was not found, nothing is started, and
  // the program still ends.
  EXPECT_THROW(core::falhaAbreconexoes(380, platform::NumberedError(3049, QStringLiteral("x"))), ui::ProgramEnded);
  EXPECT_TRUE(h.dialogs().questions().last().startsWith(QStringLiteral("Não Encontrei o Programa de Compactação do Sistema!")));
  EXPECT_TRUE(h.shell().programs().isEmpty());

  const QString repair = QDir(core::startup().pastaprograma).filePath(QStringLiteral("compacta"));
  QFile f(repair);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  // The file is closed and made executable before the second failure, which must now find it in
  // the program folder and start it.
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_THROW(core::falhaAbreconexoes(380, platform::NumberedError(3049, QStringLiteral("x"))), ui::ProgramEnded);
  const QStringList q = h.dialogs().questions();
  // Two questions follow each other in this run, the corrupt files and then the notice of closing,
  // so they are read from the end of a list that also holds the first run's.
  EXPECT_TRUE(q[q.size() - 2].startsWith(QStringLiteral("Existem Arquivos Corrompidos!")));
  EXPECT_TRUE(q.last().startsWith(QStringLiteral("O Programa Será Encerrado Agora")));
  ASSERT_EQ(h.shell().programs().size(), 1);
  EXPECT_EQ(h.shell().programs()[0].path, repair);
  EXPECT_TRUE(h.shell().programs()[0].args.isEmpty());
}

// The first start of a newer program over an earlier installation shows on
// the splash what the update carries and how far while it carries it: each
// step as it starts, then its own reports, a new piece of work at once and
// the same one at most every tenth of a second, and its last. Once the
// start is over (the splash gone with it), the layer's reports go nowhere.
TEST_F(StartupConnections, TheSplashShowsWhatTheFirstStartCarriesAndHowFar) {
  ui::forms().show(QStringLiteral("spash"));
  auto* s = qobject_cast<core::spash*>(ui::forms().loaded(QStringLiteral("spash")));
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->andamento->isVisible());
  QStringList vistos;
  const auto ve = [&] {
    // A hidden bar is recorded as -1, which keeps it apart from a visible bar standing at 0.
    vistos << s->andamento->text() + QStringLiteral(" | ") + QString::number(s->barra->isVisible() ? s->barra->value() : -1);
  };
  // Taken before the test's own step is added, hence the 1 more. That step comes last, so it
  // starts with passos - 1 done: with 3 steps in all the splash reads "2 de 3" and the bar 666, by
  // integer division.
  const int passos = int(db::schema().dataSteps().size()) + 1;
  db::schema().dataStep(QStringLiteral("teste: linhas antigas"), [&](db::Database&) {
    ve();
    const QString oque = QStringLiteral("linhas antigas");
    db::progress(oque, 0, 1000);
    ve();
    // The clock has not moved since the report of 0, so this one is held back and the second
    // reading repeats "0 de 1.000".
    db::progress(oque, 400, 1000);
    ve();
    // These 100 ms are what lets the 600 through; the 1000 after it needs no wait, being the last
    // of its piece of work.
    h.clock().advance(100);
    db::progress(oque, 600, 1000);
    ve();
    db::progress(oque, 1000, 1000);
    ve();
  });
  core::abreconexoes();
  const QString linhas = QStringLiteral("Atualizando o banco de dados: linhas antigas\n");
  EXPECT_EQ(vistos,
            (QStringList{QStringLiteral("Atualizando o banco de dados: teste: linhas antigas\n%1 de %2 | %3")
                             .arg(passos - 1)
                             .arg(passos)
                             .arg((passos - 1) * 1000 / passos),
                         linhas + QStringLiteral("0 de 1.000 | 0"), linhas + QStringLiteral("0 de 1.000 | 0"),
                         linhas + QStringLiteral("600 de 1.000 | 600"), linhas + QStringLiteral("1.000 de 1.000 | 1000")}));
  ui::forms().show(QStringLiteral("spash"));
  // The start took the first splash away, so the old pointer must not be used and the new window
  // is looked up.
  s = qobject_cast<core::spash*>(ui::forms().loaded(QStringLiteral("spash")));
  ASSERT_TRUE(s);
  db::progress(QStringLiteral("depois"), 1, 2);
  EXPECT_FALSE(s->andamento->isVisible());
}
