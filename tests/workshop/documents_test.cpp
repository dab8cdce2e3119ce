// The linked documents of a party and the consensus records: names kept to
// one file name inside the party's folder, the registration row and its
// audit, passwords never in the clear, numbered revisions, the edit watch
// over a real editor program, and the deletion of a document with its
// revisions and file.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

#include "common/installation.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/office/program_hooks.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/consenso.h"
#include "workshop/document_record.h"
#include "workshop/editardocs.h"
#include "workshop/schema.h"

namespace {

// A distinctive text, so that looking for it as a part of the stored row, the audit lines and the
// editor's arguments cannot match by chance. It holds neither % nor _, so the LIKE pattern built
// around it takes it literally.
const QString kSenha = QStringLiteral("segredo-123");

// Every test starts with the client 00042, one staff row for ANA and the clock stopped at 09:30 on
// 15/03/2024. The form's settings travel through process-wide objects (the startup state, the
// installation, the shared fields, the rights), so SetUp fills them before a form is opened.
class Documentos : public testsupport::DbTest {
 protected:
  FormHarness h;
  QString pasta;  // the client's folder

  // The order matters: the schemas are declared before the client and the staff row are inserted,
  // and the folders, the key and the hooks are in place before abre() opens a form that uses them.
  void SetUp() override {
    DbTest::SetUp();
    // Must match USUARIO in the staff row inserted below: a new document takes its author's name
    // and post, ANA LIMA and QUALIDADE, from that row.
    security::usuario().usuariologado = QStringLiteral("ANA");
    // Fixed to the second because the audit text holds the time: the first test looks for
    // "15/03/2024 09:30:00".
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    // Both parts end in a slash and are joined as they are; with the party's own folder after them
    // they must give the path kept in pasta.
    core::startup().pastadados = h.dataFolder() + u'/';
    core::startup().pastadocumentos = QStringLiteral("documentos/");
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      staff::declareSchema(s);
      workshop::declareSchema(s);
    });
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME"));
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral(
            "INSERT INTO [CADASTRO FUNCIONAL] (USUARIO, [NOME FUNCIONARIO], CARGO) VALUES ('ANA', 'ANA LIMA', 'QUALIDADE')"));
    // The installation's key, 32 bytes in Base64, under which a document's password is sealed. The
    // import test swaps it for another of the same length and expects the stored password to be
    // unreadable.
    common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'k').toBase64());
    // The message hook sends the office code's messages to the dialogs the tests script, the third
    // entry points at the shared error flag and the last one gives the editor. They stay set for
    // the whole process, so TearDown empties them.
    office::setProgramHooks({{},
                             [](const QString& t, const QString& ti) { ui::dialogs().exibemensagem(t, 48, ti); },
                             &common::shared().erroword,
                             common::editordedocumentos});
    // Set anew for every test, so a test may leave it false, as ChecksBeforeANewDocument does.
    security::direitos().podegravar = true;
    pasta = h.dataFolder() + QStringLiteral("/documentos/clientes/00042");
  }
  // Takes back the hooks and the installation's settings, the key and the editor program a test
  // may have chosen, before the base fixture closes. Otherwise a later test that expects no editor
  // would start the fake one.
  void TearDown() override {
    office::setProgramHooks({});
    common::resetInstalacao();
    DbTest::TearDown();
  }

  // The form has no parameters of its own: it reads these shared fields, so they are filled before
  // it is made and opened. Option "1" starts on an empty new document, and "1X" with a name starts
  // on that document's revision panel. Type 1 works on .doc files and type 2 on spreadsheets. The
  // form of an earlier call stays usable after a second one.
  workshop::editardocs& abre(const char* opcao = "1", int tipodocumento = 1, const QString& nome = {}) {
    common::Shared& sh = common::shared();
    sh.opcaoform = QString::fromLatin1(opcao);
    sh.codigorelacionado = QStringLiteral("00042");
    sh.tipodocumento = qint16(tipodocumento);
    sh.nomedocumento = nome;
    auto* f = new workshop::editardocs;
    h.open(f);
    return *f;
  }

  // The first value of the result as a whole number, which serves the counts and also a single
  // revision number.
  int linhas(const QString& sql, const db::Params& p = {}) { return key(QStringLiteral("BNC6")).scalar(sql, p).toInt(); }

  // The fake editor shows documents: it records its arguments and ends after the given time.
  QString editor(double segundos) {
    // The log lies in the test's own data folder, so the starts counted in it are those of this
    // test alone.
    const QString registro = QDir(h.dataFolder()).filePath(QStringLiteral("editor.log"));
    common::instalacao().programaeditor = QStringLiteral("/usr/bin/python3");
    // The script gets the log's path and its running time first; %f stands where the document's
    // path goes. The log is then expected to hold that path and nothing else.
    common::instalacao().argumentoseditor = {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/support/fake_editor.py"), registro,
                                             QString::number(segundos), QStringLiteral("%f")};
    return registro;
  }
  // One entry for each start of the editor, in the order they were logged; each line of the log is
  // a JSON array of arguments. A log that does not exist yet gives an empty list, which lets
  // esperaeditor() poll before the first start. A line that is not valid JSON still counts as a
  // start, with no arguments.
  static QList<QStringList> chamadas(const QString& registro) {
    QFile f(registro);
    QList<QStringList> l;
    if (!f.open(QIODevice::ReadOnly)) return l;
    // Splitting on the line break leaves an empty piece after the last line, which is skipped so
    // that it does not count as a start.
    for (const QByteArray& linha : f.readAll().split('\n'))
      if (!linha.isEmpty()) {
        QStringList a;
        for (const auto& v : QJsonDocument::fromJson(linha).array()) a << v.toString();
        l << a;
      }
    return l;
  }
  // Waits, in real time, until no editor started by the test is running.
  static void esperaeditor(const QString& registro, int vezes) {
    // Measured in real time because the editor is a real process, which the harness's clock does
    // not drive. The number of starts counts from the beginning of the test: the second edit waits
    // for 2, not for 1. After ten seconds the wait gives up without failing, and the caller's own
    // checks then show what is missing.
    QElapsedTimer t;
    t.start();
    while (chamadas(registro).size() < vezes && t.elapsed() < 10000) QThread::msleep(20);
    // The log shows that the editor started, not that it ended. The pause covers the 0.2 or 0.3
    // seconds the tests give it; a running time near 0.6 would need a longer pause here.
    QThread::msleep(600);
  }
};

TEST_F(Documentos, ANewWordDocumentIsMadeRegisteredAndAudited) {
  auto& f = abre();
  // Opening the form is enough to make the client's folder; no document has been asked for yet.
  EXPECT_TRUE(QDir(pasta).exists());
  f.Text2->setText(QStringLiteral("Plano"));
  f.Text5->setPlainText(QStringLiteral("Plano de manutenção"));
  f.cmdNew_Click();
  const QString arquivo = pasta + QStringLiteral("/Plano.doc");
  EXPECT_TRUE(QFile::exists(arquivo));
  const db::RecordSet rs = key(QStringLiteral("BNC6")).query(QStringLiteral("SELECT * FROM CONSENSO"));
  ASSERT_EQ(rs.count(), 1);
  // Read by position, so a column put before these in the declaration of CONSENSO would shift
  // them. Positions 5 and 6 come from ANA's staff row, 7 is her login and 8 the client's code. The
  // name typed was "Plano"; the extension was added.
  const std::pair<int, QVariant> esperado[] = {
      {0, "Plano.doc"}, {1, "Plano.doc"}, {2, "Plano de manutenção"}, {3, "Ms Word Documento"}, {5, "ANA LIMA"}, {6, "QUALIDADE"},
      {7, "ANA"},       {8, "00042"}};
  for (const auto& [coluna, valor] : esperado) EXPECT_EQ(rs.valueAt(0, coluna).toString(), valor.toString()) << coluna;
  EXPECT_EQ(rs.valueAt(0, 9).toInt(), 1);
  EXPECT_TRUE(db::isNull(rs.valueAt(0, 10)));
  // The whole path is stored, not only the name: this is the column that the deletion of a
  // document reads to find its file.
  EXPECT_EQ(rs.valueAt(0, rs.fieldIndex(QStringLiteral("localizacao"))).toString(), arquivo);
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Vincular Documentos"))
                  .contains(QStringLiteral("Criou Documento Plano.doc 15/03/2024 09:30:00")));
  EXPECT_EQ(f.List1->count(), 1);
  // No editor set: the desktop's application shows it.
  EXPECT_EQ(h.shell().documents(), QStringList{arquivo});
  // Handing the file to the desktop also leaves the form in its editing state.
  EXPECT_TRUE(f.editando);
}

TEST_F(Documentos, NamesBecomeOneFileNameOrAreRefused) {
  // The second text is the file expected in the folder, nullptr a refusal. A lower-case ".doc"
  // inside the name leaves it as typed, so "Plano.doc.bak" gains nothing, while "Plano.DOC" has
  // none and becomes "Plano.DOC.doc". Either slash is refused, the backslash too, although it
  // separates no folders on every platform.
  const std::pair<const char*, const char*> casos[] = {{"Plano.DOC", "Plano.DOC.doc"},
                                                       {"Plano.doc.bak", "Plano.doc.bak"},
                                                       {"../x", nullptr},
                                                       {"a/b1", nullptr},
                                                       {"..\\..\\x", nullptr}};
  auto& f = abre();
  for (const auto& [nome, arquivo] : casos) {
    f.Text2->setText(QString::fromLatin1(nome));
    f.Text5->setPlainText(QStringLiteral("Descrição longa"));
    // Only the refused names script a message, and it has to be in place before the click that
    // shows it.
    if (!arquivo) h.dialogs().expectMessage(QStringLiteral("Nome de Documento Inválido!"), ui::ScriptedDialogs::Contains);
    f.cmdNew_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << nome;
    if (arquivo) {
      EXPECT_TRUE(QFile::exists(pasta + u'/' + QString::fromLatin1(arquivo))) << nome;
    }
  }
  // One row for each of the two accepted names; the three refused ones leave none.
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 2);
  // Nothing was written outside the client's folder.
  EXPECT_FALSE(QFile::exists(h.dataFolder() + QStringLiteral("/documentos/clientes/x.doc")));
  // The party's code is checked as the name is, and a relation type of 7 gives no path at all.
  EXPECT_EQ(workshop::caminhododocumento(1, QStringLiteral("../00042"), QStringLiteral("a.doc")), std::nullopt);
  EXPECT_EQ(workshop::caminhododocumento(7, QStringLiteral("00042"), QStringLiteral("a.doc")), std::nullopt);
}

TEST_F(Documentos, ChecksBeforeANewDocument) {
  auto& f = abre();
  f.Text2->setText(QStringLiteral("Plan"));
  // Six characters as typed but four once trimmed, so the five the message asks for are counted
  // without the outer spaces. The "abcde" used next is just long enough.
  f.Text5->setPlainText(QStringLiteral(" abcd "));
  h.dialogs().expectMessage(QStringLiteral("Entre uma Descrição com pelo menos 5 digitos"));
  f.cmdNew_Click();
  // A password cannot protect a new document here: it is refused honestly.
  f.Text5->setPlainText(QStringLiteral("abcde"));
  f.Text1->setText(kSenha);
  h.dialogs().expectMessage(QStringLiteral("não pode ser protegido com senha"), ui::ScriptedDialogs::Contains);
  f.cmdNew_Click();
  // A refusal leaves neither the file nor the row.
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Plan.doc")));
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 0);
  // The same for a new spreadsheet.
  auto& x = abre("1", 2);
  x.Text2->setText(QStringLiteral("Plan"));
  x.Text5->setPlainText(QStringLiteral("abcde"));
  x.Text1->setText(kSenha);
  // The spreadsheet's refusal comes as a question, and answering OK to it still makes nothing.
  h.dialogs().expectQuestion(QStringLiteral("não pode ser protegida com senha"), ui::ScriptedDialogs::Contains).answer(ui::vbOK);
  x.cmdNew_Click();
  // Both extensions are looked for, so the check holds whichever of the two a new spreadsheet
  // would have.
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Plan.xls")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/Plan.xlsx")));
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 0);
  // Without the register's right to save nothing is made.
  security::direitos().podegravar = false;
  f.Text1->clear();
  auto& g = abre();
  g.Text2->setText(QStringLiteral("Plano"));
  g.Text5->setPlainText(QStringLiteral("abcde"));
  h.dialogs().expectMessage(QStringLiteral("Voce Não tem permissao para Gravar..."));
  g.cmdNew_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 0);
}

TEST_F(Documentos, RevisionsAreNumberedAsWholeNumbers) {
  // The revisions a document has and the number expected next. Compared as text "9" comes after
  // "10", and {9, 10} would give 10 again; as whole numbers it gives 11. The order of insertion
  // does not matter either, as {2, 10, 9} shows.
  const std::pair<std::vector<int>, int> casos[] = {{{}, 1}, {{1, 2, 3}, 4}, {{9, 10}, 11}, {{2, 10, 9}, 11}};
  int n = 0;
  for (const auto& [existentes, proxima] : casos) {
    // A name of its own for each case, d1.doc to d4.doc, so that one case's revisions are not
    // counted in the next.
    const QString doc = QStringLiteral("d%1.doc").arg(++n);
    for (int r : existentes)
      key(QStringLiteral("BNC6"))
          .execute(
              QStringLiteral("INSERT INTO REVISAO (DOCUMENTO, REVISAO, RELACIONADO, [TIPO RELACAO]) VALUES (?, ?, '00042', 1)"),
              {doc, r});
    // Asking for the next number reserves nothing: the save below takes the same one. Asked after
    // that save, it would be one higher.
    EXPECT_EQ(workshop::proximarevisao(key(QStringLiteral("BNC6")), doc, QStringLiteral("00042"), 1), proxima) << n;
    // Another party's revisions do not count.
    EXPECT_EQ(workshop::proximarevisao(key(QStringLiteral("BNC6")), doc, QStringLiteral("00042"), 2), 1);
    EXPECT_EQ(workshop::gravarevisao(key(QStringLiteral("BNC6")), doc, QStringLiteral("00042"), 1, QDate(2024, 3, 15),
                                     QStringLiteral("x"), QStringLiteral("ANA")),
              proxima);
  }
}

// Both stations write to the same document at once, each on its own connection. Were the number
// read and written in two separate steps, both could read the same highest one and take the same
// next.
TEST_F(Documentos, TwoStationsNeverTakeTheSameRevision) {
  constexpr int porEstacao = 10;
  EXPECT_TRUE(
      testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [](const db::Connection& bnc6, int n) {
        // Ten saves by each station, with the station and the turn in the text so that the rows
        // can be told apart.
        for (int i = 0; i < porEstacao; ++i)
          workshop::gravarevisao(bnc6, QStringLiteral("plano.doc"), QStringLiteral("00042"), 1, QDate(2024, 3, 15),
                                 QStringLiteral("estacao %1 n %2").arg(n).arg(i), QStringLiteral("ANA"));
      }));
  // Twenty different numbers with 20 as the highest mean that the document has 1 to 20 without a
  // gap or a repeat.
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(DISTINCT REVISAO) FROM REVISAO WHERE DOCUMENTO = 'plano.doc'")), 2 * porEstacao);
  EXPECT_EQ(linhas(QStringLiteral("SELECT MAX(REVISAO) FROM REVISAO WHERE DOCUMENTO = 'plano.doc'")), 2 * porEstacao);
}

TEST_F(Documentos, AFailedOpenWritesNoRevision) {
  auto& f0 = abre();
  f0.Text2->setText(QStringLiteral("Contrato"));
  f0.Text5->setPlainText(QStringLiteral("Contrato anual"));
  f0.cmdNew_Click();
  // The row stays registered but its file is gone, so the open that follows has to fail.
  QFile::remove(pasta + QStringLiteral("/Contrato.doc"));
  // With "1X" the form comes up with the revision panel shown, the next number in its label and
  // the description read from the row. A new document cannot be made meanwhile.
  auto& f = abre("1X", 1, QStringLiteral("Contrato.doc"));
  ASSERT_FALSE(f.pan->isHidden());
  EXPECT_EQ(f.Label5[0]->text(), QStringLiteral("1"));
  EXPECT_EQ(f.Text5->toPlainText(), QStringLiteral("Contrato anual"));
  EXPECT_FALSE(f.cmdNew->isEnabled());
  f.Text4->setPlainText(QStringLiteral("Correção"));
  h.dialogs().expectMessage(QStringLiteral("Não foi Possivel Editar o Arquivo Verifique a Senha!"));
  f.CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The description typed for the revision is dropped with the failed open, the panel closes and
  // no edit watch is left running.
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM REVISAO")), 0);
  EXPECT_TRUE(f.pan->isHidden());
  EXPECT_FALSE(f.editando);
}

TEST_F(Documentos, AnImportKeepsItsPasswordSealedAndTheEditorEndsTheWatch) {
  const QString registro = editor(0.3);
  // Accented and in mixed case on purpose: the import renames its copy to CONTRATO ACAO.doc and
  // proposes the same text, without the extension, as the description.
  const QString pronto = QDir(h.dataFolder()).filePath(QStringLiteral("Contrato Ação.doc"));
  QFile p(pronto);
  ASSERT_TRUE(p.open(QIODevice::WriteOnly));
  p.write("{\\rtf1 contrato}");
  // Closed before the import so that the bytes are on disk when the file is copied.
  p.close();
  auto& f = abre();
  h.dialogs().expectFile(QStringLiteral("Selecione um arquivo do Word")).answer(pronto);
  f.CommandXPFree2_Click();
  EXPECT_EQ(f.Text5->toPlainText(), QStringLiteral("CONTRATO ACAO"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("/CONTRATO ACAO.doc")));
  EXPECT_TRUE(f.importado);
  // A password is accepted for an imported file, while ChecksBeforeANewDocument sees it refused
  // for a new one.
  f.Text1->setText(kSenha);
  // The same button as for a new document, but with importado set it registers the copy already in
  // the folder.
  f.cmdNew_Click();
  ASSERT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE DOCUMENTO = 'CONTRATO ACAO.doc'")), 1);
  EXPECT_TRUE(f.editando);
  // First the real process has to end, then the harness's clock moves so that the form's watch
  // looks again. The other way round, the watch would find the editor still running and stay on.
  esperaeditor(registro, 1);
  h.clock().advance(500);
  EXPECT_FALSE(f.editando);

  // A second import of the listed name stops at the warning.
  h.dialogs().expectFile(QStringLiteral("Selecione um arquivo do Word")).answer(pronto);
  h.dialogs().expectQuestion(QStringLiteral("Arquivo Já esta na lista do Cliente!!"));
  const QString copia = pasta + QStringLiteral("/CONTRATO ACAO.doc");
  // The copy grows by eight bytes and no longer has the size of the chosen file. If the second
  // import copied over it, the size compared below would fall back.
  QFile c(copia);
  ASSERT_TRUE(c.open(QIODevice::WriteOnly | QIODevice::Append));
  c.write(" editado");
  c.close();
  const qint64 tamanho = QFileInfo(copia).size();
  f.List1->clear();  // the name is found registered even when not listed
  f.CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(QFileInfo(copia).size(), tamanho);

  // An edit through the revision panel: the revision first, then the editor.
  f.List1->addItem(QStringLiteral("CONTRATO ACAO.doc"));
  f.List1->setCurrentRow(0);
  f.List1_DblClick();
  f.Text4->setPlainText(QStringLiteral("Cláusula 3"));
  f.CommandXPFree1_Click();
  EXPECT_EQ(linhas(QStringLiteral("SELECT REVISAO FROM REVISAO WHERE DESCRICAO = 'Cláusula 3'")), 1);
  EXPECT_TRUE(f.editando);
  esperaeditor(registro, 2);
  h.clock().advance(500);
  EXPECT_FALSE(f.editando);

  // The password is nowhere in the clear: not in the row, the audit, nor the editor's arguments.
  const QString guardada = key(QStringLiteral("BNC6")).scalar(QStringLiteral("SELECT Senha FROM CONSENSO")).toString();
  // An empty column would also contain no password, so this check keeps the next one from passing
  // for nothing.
  EXPECT_FALSE(guardada.isEmpty());
  EXPECT_FALSE(guardada.contains(kSenha));
  EXPECT_EQ(workshop::senhadodocumento(guardada), kSenha);
  // Another installation's key opens nothing: the document is not taken for one without a password.
  const QString chave = common::instalacao().chavesmtp;
  // The key is changed only around this one call and then put back, as the rest of the test runs
  // under the first one.
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'z').toBase64());
  EXPECT_THROW(workshop::senhadodocumento(guardada), common::SegredoIlegivel);
  common::instalacao().chavesmtp = chave;
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"), {u'%' + kSenha + u'%'}), 0);
  const auto args = chamadas(registro);
  ASSERT_EQ(args.size(), 2);
  for (const QStringList& a : args) {
    // The path is the only argument logged, for the import and for the revision alike, so the
    // password is not handed over in any form.
    EXPECT_EQ(a, QStringList{copia});
    EXPECT_FALSE(a.join(u' ').contains(kSenha));
  }
  EXPECT_TRUE(f.Text1->text().isEmpty() || f.Text1->text() == kSenha);  // typed by the user, never filled in
}

// --- The consensus records ---------------------------------------------------------------

class Consenso : public Documentos {
 protected:
  // A registered document of the client with its file.
  QString documento(const QString& nome, const QDate& data, bool arquivo = true) {
    // The row is inserted in both cases; with arquivo false it points at a file that is not there.
    // The folder is made here because these tests do not open the form that would make it.
    const QString caminho = pasta + u'/' + nome;
    QDir().mkpath(pasta);
    if (arquivo) {
      QFile f(caminho);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, TITULO, [tipo documento], DATA, RELACIONADO, "
                                "[TIPO RELACAO], localizacao) VALUES (?, ?, 'Ms Word Documento', ?, '00042', 1, ?)"),
                 {nome, nome, data, caminho});
    return caminho;
  }
  // The list is filled while the form opens, so a test registers its documents before calling
  // this.
  workshop::consenso& ficha() {
    auto* f = new workshop::consenso;
    h.open(f);
    return *f;
  }
};

TEST_F(Consenso, TheListFillsOnOpeningNewestFirstAndAClickLoads) {
  documento(QStringLiteral("antigo.doc"), QDate(2023, 1, 1));
  documento(QStringLiteral("novo.doc"), QDate(2024, 3, 1));
  documento(QStringLiteral("sumido.doc"), QDate(2024, 2, 1), false);
  auto& f = ficha();
  // Three rows but two entries: sumido.doc has no file and is left out.
  ASSERT_EQ(f.listdocs->count(), 2);
  EXPECT_EQ(f.listdocs->item(0)->text(0), QStringLiteral("novo.doc"));
  // The key follows the place in the list. By date sumido.doc would be second and antigo.doc
  // third, so C2 also shows that a row left out uses up no number.
  EXPECT_EQ(ui::ListView::keyOf(f.listdocs->item(1)), QStringLiteral("C2"));
  // Without a document loaded "Criar Documento" says so.
  h.dialogs().expectMessage(QStringLiteral("Selecione um Documento Por Favor!"));
  f.CommandXPFree2_Click();
  f.listdocs->setCurrentItem(f.listdocs->item(1));
  // Selecting the entry does not load it; the click's handler does, so the test calls it by hand.
  f.listdocs_ItemClick();
  EXPECT_EQ(f.T[0]->text(), QStringLiteral("antigo.doc"));
  EXPECT_EQ(f.T[4]->text(), QStringLiteral("01/01/2023"));
  EXPECT_EQ(f.relacionadoatual, QStringLiteral("00042"));
  EXPECT_EQ(f.tiporelacaoatual, 1);
  // A revision typed here has no number and is recorded once.
  f.T[13]->setText(QStringLiteral("10/03/2024"));
  f.T[14]->setText(QStringLiteral("REVISTO"));
  h.dialogs().expectMessage(QStringLiteral("Para Editar o Arquivo Clique no Botão ao Lado!"));
  f.T_LostFocus(14);
  h.dialogs().expectMessage(QStringLiteral("impossivel Alterar a Descrição de Uma Revisão Já Lançada!"));
  f.T_LostFocus(14);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM REVISAO WHERE REVISAO IS NULL")), 1);
  // "Criar Documento" writes the description and the date of the titled
  // document; a date that is none empties it.
  f.T[1]->setText(QStringLiteral("ANTIGO"));
  f.T[3]->setText(QStringLiteral("NOVA DESCRICAO"));
  // February has no 31st, so DATA is emptied instead of keeping the 01/01/2023 it held. The title
  // typed without an extension also gains one.
  f.T[4]->setText(QStringLiteral("31/02/2024"));
  f.CommandXPFree2_Click();
  EXPECT_EQ(f.T[1]->text(), QStringLiteral("ANTIGO.doc"));
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE DESCRICAO = 'NOVA DESCRICAO' AND DATA IS NULL")), 1);
}

// The document the form loaded writes only what its user changed of its
// description and date: another station's change to the other is kept
// without a question; the same field changed both ways is asked about, and
// No shows it as stored.
TEST_F(Consenso, ASaveWritesOnlyWhatItsUserChangedOfTheDocumentItLoaded) {
  // Writes as another station while the form still holds the values it loaded, which is what makes
  // the two changes meet at the save.
  const auto outraestacao = [&](const QString& sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC6")).execute(sql, p); });
  };
  // Reads the first row without a filter, which is enough because this test registers a single
  // document.
  const auto coluna = [&](const char* nome) {
    return key(QStringLiteral("BNC6")).scalar(QStringLiteral("SELECT [%1] FROM CONSENSO").arg(QString::fromLatin1(nome)));
  };
  documento(QStringLiteral("plano.doc"), QDate(2024, 3, 1));
  auto& f = ficha();
  f.listdocs->setCurrentItem(f.listdocs->item(0));
  f.listdocs_ItemClick();
  ASSERT_EQ(f.T[4]->text(), QStringLiteral("01/03/2024"));

  // The other station changes the date and this user the description. The form still shows
  // 01/03/2024, and writing all its boxes back would undo the 02/04/2024 stored here.
  outraestacao(QStringLiteral("UPDATE CONSENSO SET DATA = ?"), {QDate(2024, 4, 2)});
  f.T[3]->setText(QStringLiteral("PLANO DE EMERGENCIA"));
  f.CommandXPFree2_Click();
  EXPECT_EQ(db::toText(coluna("DESCRICAO")), QStringLiteral("PLANO DE EMERGENCIA"));
  EXPECT_EQ(db::toDate(coluna("DATA")), QDate(2024, 4, 2));

  // Now both change the description: it was PLANO DE EMERGENCIA at the last save, is stored as
  // PLANO GERAL and typed as PLANO DE FUGA.
  outraestacao(QStringLiteral("UPDATE CONSENSO SET DESCRICAO = 'PLANO GERAL'"));
  f.T[3]->setText(QStringLiteral("PLANO DE FUGA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Descrição."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f.CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(db::toText(coluna("DESCRICAO")), QStringLiteral("PLANO GERAL"));
  EXPECT_EQ(f.T[3]->text(), QStringLiteral("PLANO GERAL"));
  // The answer No refreshes the date box too, which now shows the day the other station stored
  // earlier.
  EXPECT_EQ(f.T[4]->text(), QStringLiteral("02/04/2024"));
}

TEST_F(Consenso, DeleteRemovesTheRowItsRevisionsThenTheFileInsideTheDocumentsFolder) {
  const QString dentro = documento(QStringLiteral("plano.doc"), QDate(2024, 3, 1));
  // In the data folder but outside documentos/, and a real file, so that finding it at the end
  // means something.
  const QString fora = QDir(h.dataFolder()).filePath(QStringLiteral("fora.doc"));
  QFile(dentro).copy(fora);
  documento(QStringLiteral("externo.doc"), QDate(2024, 3, 2));
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral("UPDATE CONSENSO SET localizacao = ? WHERE DOCUMENTO = 'externo.doc'"), {fora});
  // Two revisions for plano.doc and one for externo.doc, so each deletion has its own to remove
  // and can be seen to leave the other's.
  for (const char* d : {"plano.doc", "plano.doc", "externo.doc"})
    workshop::gravarevisao(key(QStringLiteral("BNC6")), QString::fromLatin1(d), QStringLiteral("00042"), 1, QDate(2024, 3, 1),
                           QStringLiteral("r"), QStringLiteral("ANA"));
  // A second row of the same document: only the oldest goes.
  key(QStringLiteral("BNC6"))
      .execute(QStringLiteral(
                   "INSERT INTO CONSENSO (DOCUMENTO, DATA, RELACIONADO, [TIPO RELACAO]) VALUES ('plano.doc', ?, '00042', 1)"),
               {QDate(2024, 5, 1)});
  // The rows are dated 01/03 and 01/05/2024. The call takes the March one, and the count by date
  // below shows that the May one stayed.
  EXPECT_TRUE(workshop::excluiconsenso(key(QStringLiteral("BNC6")), QStringLiteral("plano.doc"), QStringLiteral("00042"), 1,
                                       QStringLiteral("ANA"), QStringLiteral("Ficha de Consenso")));
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE DOCUMENTO = 'plano.doc'")), 1);
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO WHERE DOCUMENTO = 'plano.doc' AND DATA = ?"), {QDate(2024, 5, 1)}), 1);
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM REVISAO WHERE DOCUMENTO = 'plano.doc'")), 0);
  EXPECT_FALSE(QFile::exists(dentro));
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Ficha de Consenso")).contains(QStringLiteral("Excluiu : plano.doc, ")));
  // A location outside the documents folder keeps its file.
  EXPECT_TRUE(workshop::excluiconsenso(key(QStringLiteral("BNC6")), QStringLiteral("externo.doc"), QStringLiteral("00042"), 1,
                                       QStringLiteral("ANA"), QStringLiteral("Ficha de Consenso")));
  EXPECT_TRUE(QFile::exists(fora));
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM REVISAO")), 0);
  // With no row left for that name the call returns false.
  EXPECT_FALSE(workshop::excluiconsenso(key(QStringLiteral("BNC6")), QStringLiteral("externo.doc"), QStringLiteral("00042"), 1,
                                        QStringLiteral("ANA"), QStringLiteral("Ficha de Consenso")));
}

TEST_F(Consenso, TheFormsDeleteAsksTwiceAndTheEditWatchEndsWithTheEditor) {
  const QString registro = editor(0.2);
  documento(QStringLiteral("plano.doc"), QDate(2024, 3, 1));
  // Saving, changing, consulting and printing are withdrawn and deleting is not among them, so the
  // deletion below rests on its own right.
  testsupport::concede(QStringLiteral("consenso"),
                       testsupport::Concessao().gravar(false).alterar(false).consultar(false).imprimir(false));
  auto& f = ficha();
  f.listdocs->setCurrentItem(f.listdocs->item(0));
  f.listdocs_ItemClick();
  f.T[14]->setText(QStringLiteral("REVISTO"));
  f.CommandXPFree1_Click();
  EXPECT_TRUE(f.editando);
  esperaeditor(registro, 1);
  h.clock().advance(100);
  EXPECT_FALSE(f.editando);
  // value(0) gives an empty list when no start was logged, so a missing editor fails the
  // comparison instead of reading past the end.
  EXPECT_EQ(chamadas(registro).value(0), QStringList{pasta + QStringLiteral("/plano.doc")});

  // Yes to the first question and No to the second must keep the row. Only the second round, with
  // Yes to both, deletes it and empties the list.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?\nIrá Excluir Todos As Revisões Tambem!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f.Excluir_Click();
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?\nIrá Excluir Todos As Revisões Tambem!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f.Excluir_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM CONSENSO")), 0);
  EXPECT_EQ(f.listdocs->count(), 0);
}

}  // namespace
