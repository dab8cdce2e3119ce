// The fiscal text files: UTF-8 bytes, a document written whole or not at
// all, the error log of a refused document, and the states' codes.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "core/startup_state.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/numbered_error.h"
#include "registers/municipio_record.h"
#include "support/fake_clock.h"
#include "support/program_tables.h"
#include "support/scripted_dialogs.h"
#include "support/test_database.h"

namespace {

// Reads the raw bytes, without text mode, so line ends and encodings can be compared exactly. A
// file that cannot be opened gives a marker, which keeps it distinct from an empty one.
QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
}

// Replaces the program's dialogs, clock and data folder, which are shared by the whole process,
// and puts them back after each test.
class ArquivosFiscais : public ::testing::Test {
 protected:
  QTemporaryDir pasta;
  ui::ScriptedDialogs dialogs;
  ui::Dialogs* dialogsanteriores = nullptr;
  ui::FakeClock relogio;
  ui::Clock* relogioanterior = nullptr;
  QString pastaanterior;

  void SetUp() override {
    dialogs.setStrict(true);
    // The current object must be remembered before it is replaced; otherwise TearDown would
    // restore the fixture's own member, which is destroyed with the fixture.
    dialogsanteriores = &ui::dialogs();
    ui::setDialogs(&dialogs);
    relogioanterior = &ui::clock();
    ui::setClock(&relogio);
    // A fixed time, because the error log prints it: 15/03/2024 09:30:05.
    relogio.setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
    pastaanterior = core::startup().pastadados;
    core::startup().pastadados = pasta.path();
  }
  // Runs even when a test stops at a failed ASSERT, so the shared pointers do not outlive the
  // members they point to.
  void TearDown() override {
    EXPECT_TRUE(dialogs.verifyAllConsumed());
    ui::setDialogs(dialogsanteriores);
    ui::setClock(relogioanterior);
    core::startup().pastadados = pastaanterior;
  }
  QString arquivo(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
};

TEST_F(ArquivosFiscais, TextsBecomeUtf8BytesWithoutAMark) {
  // The cases cover each length of sequence: A is one byte (41), Ç two (C387), the euro sign three
  // and the emoji four. An empty text gives no bytes at all, and after the lone surrogate,
  // replaced by EFBFBD, the x still comes through as 78.
  const struct {
    QString texto;
    QByteArray bytes;
  } casos[] = {
      {QStringLiteral("AÇÃO"), QByteArray::fromHex("41C387C3834F")},
      {QString(QChar(0x20AC)), QByteArray::fromHex("E282AC")},
      {QString(QChar(0x8000)), QByteArray::fromHex("E88080")},
      {QString(), QByteArray()},
      // A character beyond the basic plane: one sequence of four bytes.
      {QString::fromUcs4(U"\U0001F600"), QByteArray::fromHex("F09F9880")},
      // A lone surrogate names no character.
      {QString(QChar(0xD800)) + u'x', QByteArray::fromHex("EFBFBD78")},
  };
  // Compared as hexadecimal so that a failure prints readable bytes.
  for (const auto& c : casos) EXPECT_EQ(fiscal::codificautf8(c.texto).toHex(), c.bytes.toHex()) << c.texto.toStdString();
}

TEST_F(ArquivosFiscais, ADocumentIsWrittenWholeOrTheOldFileStays) {
  // An empty text still makes a file, holding just the line end that is added to every document.
  // The second call shows that an existing file is replaced, not appended to.
  EXPECT_TRUE(fiscal::SALVA_NF(QString(), arquivo("vazio.xml")));
  EXPECT_EQ(conteudo(arquivo("vazio.xml")), QByteArray("\r\n"));
  EXPECT_TRUE(fiscal::SALVA_NF(QStringLiteral("<xNome>AÇÃO</xNome>"), arquivo("vazio.xml")));
  EXPECT_EQ(conteudo(arquivo("vazio.xml")), QByteArray("<xNome>A\xC3\x87\xC3\x83O</xNome>\r\n"));

  // The state's answer in place of a folder: nothing is written.
  const QString recusa = pasta.filePath(QStringLiteral("Para essa Inscrição.xml"));
  // The file exists beforehand, so the test can tell a refusal from a write that emptied or
  // changed it.
  QFile antigo(recusa);
  ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
  antigo.write("antigo");
  antigo.close();
  EXPECT_FALSE(fiscal::SALVA_NF(QStringLiteral("novo"), recusa));
  EXPECT_EQ(conteudo(recusa), QByteArray("antigo"));

  // A failed write is a notice for the caller; the form's writer shows it.
  std::vector<common::Aviso> avisos;
  // This overload hands the notice to the caller's list and shows nothing; the one without the
  // list, called below, shows the same text in a dialog.
  EXPECT_FALSE(fiscal::SALVA_NF(QStringLiteral("x"), pasta.filePath(QStringLiteral("nao/existe/nota.xml")), avisos));
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].texto, QStringLiteral("Erro ao gravar o arquivo: Caminho não encontrado 76"));
  EXPECT_EQ(avisos[0].titulo, QStringLiteral("SALVA_NF"));
  EXPECT_EQ(avisos[0].estilo, ui::vbExclamation);
  EXPECT_FALSE(avisos[0].caixa);
  EXPECT_TRUE(dialogs.shown().isEmpty());
  dialogs.expectMessage(QStringLiteral("Erro ao gravar o arquivo: Caminho não encontrado 76"));
  EXPECT_FALSE(fiscal::SALVA_NF(QStringLiteral("x"), pasta.filePath(QStringLiteral("nao/existe/nota.xml"))));
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("SALVA_NF"));
}

TEST_F(ArquivosFiscais, TheErrorLogKeepsItsLayoutAndTheUsersChoice) {
  const QString log = arquivo("LogErro.txt");
  // Without a path as its first argument the function asks the user for the file.
  dialogs.expectFile(QStringLiteral("Informe o arquivo para gravar o log de erro")).answer(log);
  ASSERT_TRUE(fiscal::gravalogerro(225, QStringLiteral("Rejeição: Falha no Schema"), QStringLiteral("cabeçalho"),
                                   QStringLiteral("dados"), QString(), QStringLiteral("<NFe>AÇÃO</NFe>")));
  const QByteArray traco = QByteArray(46, '-');
  // Splitting at LF leaves the CR on each piece and an empty piece after the last line end, hence
  // one more piece than there are lines.
  const QList<QByteArray> linhas = conteudo(log).split('\n');
  ASSERT_EQ(linhas.size(), 24);  // 23 lines, each ending in CR LF
  EXPECT_EQ(linhas[0], "LOG DE ERRO:\r");
  EXPECT_EQ(linhas[1], traco + '\r');
  EXPECT_EQ(linhas[2], "1.Data do incidente:  15/03/2024 09:30:05\r");
  // The fixed lines in Windows-1252, the sections in UTF-8.
  EXPECT_EQ(linhas[4], "2.Status de retorno da fun\xE7\xE3o:\r");
  // The status line is in Windows-1252 too, although its message comes from the caller.
  EXPECT_EQ(linhas[6], " 225-Rejei\xE7\xE3o: Falha no Schema\r");
  // The sections do not follow the order of the arguments: the last argument is printed first,
  // then the header and the data, and the empty fifth one ends the log as ***SEM RETORNO***.
  EXPECT_EQ(linhas[10], "<NFe>A\xC3\x87\xC3\x83O</NFe>\r");
  // The literal is split because the a of "alho" would otherwise be read as another digit of the
  // hexadecimal escape.
  EXPECT_EQ(linhas[14], "cabe\xC3\xA7" "alho\r");
  EXPECT_EQ(linhas[18], "dados\r");
  EXPECT_EQ(linhas[22], "***SEM RETORNO***\r");
  EXPECT_EQ(linhas[23], "");

  // The writer itself takes the file and asks nobody.
  const qsizetype mostrados = dialogs.shown().size();
  ASSERT_TRUE(fiscal::gravalogerro(log, -1, QStringLiteral("Falha"), {}, {}, QStringLiteral("<retorno/>"), {}));
  const QList<QByteArray> outra = conteudo(log).split('\n');
  EXPECT_EQ(outra[6], "-1-Falha\r");
  EXPECT_EQ(outra[22], "<retorno/>\r");
  EXPECT_FALSE(fiscal::gravalogerro(QString(), 1, QStringLiteral("x"), {}, {}, {}, {}));
  EXPECT_EQ(dialogs.shown().size(), mostrados);

  // Cancelled: the log keeps what it held and nothing is shown.
  dialogs.expectFile().answer(QString());
  EXPECT_FALSE(fiscal::gravalogerro(1, QStringLiteral("x"), {}, {}, {}, {}));
  EXPECT_EQ(conteudo(log).split('\n')[6], "-1-Falha\r");

  dialogs.expectFile().answer(pasta.filePath(QStringLiteral("nao/existe/LogErro.txt")));
  // An unwritable path raises an error here, while SALVA_NF returns false for the same missing
  // folder.
  EXPECT_THROW(fiscal::gravalogerro(1, QStringLiteral("x"), {}, {}, {}, {}), platform::NumberedError);
}

class CodigoDoEstado : public testsupport::DbTest {};

TEST_F(CodigoDoEstado, AStateGivesItsNumberAndAnUnknownOneZero) {
  // The table has to exist before the reference data fills it. The test inserts no state itself,
  // so 35 and 33 come from that data.
  testsupport::installProgramTables({{"mestre1", "estados"}});
  db::fillReferenceData(database(), {db::schema().find(QStringLiteral("mestre1"), QStringLiteral("estados"))});
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  EXPECT_EQ(registers::estadocodigo(bnc, QStringLiteral("SP")), 35);
  EXPECT_EQ(registers::estadocodigo(bnc, QStringLiteral("RJ")), 33);
  // An unknown state is no error: callers get 0 and have to check for it.
  EXPECT_EQ(registers::estadocodigo(bnc, QStringLiteral("XX")), 0);
}

}  // namespace
