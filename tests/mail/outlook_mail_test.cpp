/*
 * Drives two mail functions, one for an HTML text with an optional attachment and one for fiscal
 * documents, against a local SMTP peer and checks the received text. The company's server setting
 * picks the path: with a server the mail is sent and the result is true; without one a draft file
 * is written in the data folder and handed to the shell, and the result is false. Settings, body
 * text and last file path live in shared program state, which is reset around each test.
 */
#include "mail/outlook_mail.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_shell.h"
#include "support/program_state.h"
#include "support/qt_print.h"
#include "support/smtp_peer.h"

namespace {

using Peer = testsupport::SmtpPeer;

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

class HandOff : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    ui::setDialogs(&dialogs);
    ui::setShell(&shell);
    // The folder is given with its closing slash; the draft test expects paths that go on directly
    // with documentos/temp.
    core::startup().pastadados = data.path() + u'/';
    common::IssuingCompany& e = common::empresa();
    e.nomeempresa = QStringLiteral("Extintores Modelo");
    e.emailempresa = QStringLiteral("vendas@extintores.com.br");
    e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  }
  // Runs before the fixture's members are destroyed, so the state is reset while the dialogs and
  // the shell handed out by address still exist.
  void TearDown() override { testsupport::resetProgramState(); }
  QString file(const QString& name, const QByteArray& bytes) {
    const QString path = data.filePath(name);
    write(path, bytes);
    return path;
  }

  ui::ScriptedDialogs dialogs;  // strict: nothing may be shown
  ui::ScriptedShell shell;
  QTemporaryDir data;
  Peer peer;
};

}  // namespace

TEST_F(HandOff, AnHtmlMailGoesOutWithItsAttachmentAndTellsItsCaller) {
  const QString pdf = file(QStringLiteral("AUDITORIA.PDF"), "%PDF-1.4 relatorio");
  // The address list is changed by the call: a closing semicolon is added when there is none, and
  // one already there is not doubled. The third case also sends without an attachment.
  struct Case {
    const char* given;
    const char* left;
    bool attach;
  } cases[] = {{"gerente@cliente.com.br", "gerente@cliente.com.br;", true},
               {"gerente@cliente.com.br;compras@cliente.com.br", "gerente@cliente.com.br;compras@cliente.com.br;", true},
               {"gerente@cliente.com.br;", "gerente@cliente.com.br;", false}};
  for (const Case& c : cases) {
    QString to = QString::fromLatin1(c.given);
    EXPECT_TRUE(mail::enviaemailoutlook(QStringLiteral("Funcionário: ANA<br>Conforme Anexo..."), to,
                                        QStringLiteral("Auditoria de Relatórios"), c.attach ? pdf : QString()));
    EXPECT_EQ(to, QString::fromLatin1(c.left));
  }
  // The body is wrapped in html and body tags once, although three sends in a row went through the
  // shared text.
  EXPECT_EQ(mail::corpoemail(), QStringLiteral("<html><body>Funcionário: ANA<br>Conforme Anexo...</body></html>"));
  const QStringList got = peer.messages();
  ASSERT_EQ(got.size(), 3);
  // Two recipients make a folded header: a comma, a line break and a tab. Both line endings are
  // accepted in the stored text.
  EXPECT_TRUE(got[1].contains(QStringLiteral("<gerente@cliente.com.br>,\r\n\t\"compras@cliente.com.br\"")) ||
              got[1].contains(QStringLiteral("<gerente@cliente.com.br>,\n\t\"compras@cliente.com.br\"")));
  EXPECT_TRUE(got[0].contains(QStringLiteral("Content-Type: text/html;")));
  EXPECT_TRUE(got[0].contains(QString::fromLatin1(QStringLiteral("<html><body>Funcionário").toLatin1())));
  EXPECT_TRUE(got[0].contains(QStringLiteral("filename=\"AUDITORIA.PDF\"")));
  // The 18 bytes become 24 Base64 characters, short enough to stand on one line, so they can be
  // searched as one piece.
  EXPECT_TRUE(got[0].contains(QString::fromLatin1(QByteArray("%PDF-1.4 relatorio").toBase64())));
  EXPECT_FALSE(got[2].contains(QStringLiteral("filename=")));  // no attachment given
  EXPECT_TRUE(dialogs.shown().isEmpty());
  EXPECT_TRUE(shell.documents().isEmpty());
}

TEST_F(HandOff, AFiscalDocumentGoesWithItsPdfAndXmlEachOnce) {
  const QString xml = file(QStringLiteral("35240612345678000190550010000001231000001234-procNFe.xml"), "<nfeProc/>");
  const QString pdf = file(QStringLiteral("35240612345678000190550010000001231000001234.PDF"), "%PDF danfe");
  EXPECT_TRUE(mail::enviaemailnfe(QStringLiteral("Segue a nota"), QStringLiteral("fiscal@cliente.com.br"),
                                  QStringLiteral("Nota Fiscal Eletrônica"), QStringLiteral("123"), xml, pdf));
  EXPECT_EQ(common::shared().linha, pdf);
  // A correction letter: the XML alone.
  const QString cce = file(QStringLiteral("cce-123.xml"), "<procEventoNFe/>");
  EXPECT_TRUE(mail::enviaemailnfe(QStringLiteral("Carta"), QStringLiteral("fiscal@cliente.com.br"),
                                  QStringLiteral("Carta de Correção Nota Fiscal Eletrônica"), QStringLiteral("123"), cce,
                                  QString()));
  const QStringList got = peer.messages();
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].count(QStringLiteral("Content-Disposition: attachment;")), 2);
  EXPECT_TRUE(got[0].contains(QStringLiteral("filename=\"35240612345678000190550010000001231000001234.PDF\"")));
  EXPECT_TRUE(got[0].contains(QStringLiteral("-procNFe.xml\"")));
  EXPECT_EQ(got[1].count(QStringLiteral("Content-Disposition: attachment;")), 1);
  EXPECT_TRUE(got[1].contains(QStringLiteral("filename=\"cce-123.xml\"")));
  // A file that is not there: nothing goes, and the caller is told.
  EXPECT_FALSE(mail::enviaemailnfe(QStringLiteral("x"), QStringLiteral("fiscal@cliente.com.br"), QStringLiteral("x"),
                                   QStringLiteral("1"), data.filePath(QStringLiteral("falta.xml")), QString()));
  EXPECT_EQ(peer.messages().size(), 2);
  EXPECT_TRUE(shell.documents().isEmpty());
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(HandOff, WithoutAServerTheMailIsOpenedInTheUsersMailProgram) {
  // An empty server name is what turns sending into a hand-off to the user's mail program.
  common::empresa().servidorsmtp.clear();
  const QString pdf = file(QStringLiteral("OS.PDF"), "%PDF os");
  QString to = QStringLiteral("cliente@cliente.com.br");
  EXPECT_FALSE(mail::enviaemailoutlook(QStringLiteral("Sua ordem"), to, QStringLiteral("Ordem de Serviço"), pdf));
  ASSERT_EQ(shell.documents().size(), 1);
  const QString eml = shell.documents()[0];
  // The part of the file name between prefix and ending is left open; only folder, prefix and
  // ending are compared.
  EXPECT_TRUE(eml.startsWith(data.path() + QStringLiteral("/documentos/temp/email-")) && eml.endsWith(QLatin1String(".eml")))
      << eml.toStdString();
  QFile f(eml);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(f.readAll());
  // The draft has to start with this header, which makes mail programs that know it open the
  // message as an unsent one to edit.
  EXPECT_TRUE(text.startsWith(QLatin1String("X-Unsent: 1\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("<cliente@cliente.com.br>")));
  EXPECT_TRUE(text.contains(QStringLiteral("filename=\"OS.PDF\"")));
  EXPECT_TRUE(peer.messages().isEmpty());
  EXPECT_TRUE(dialogs.shown().isEmpty());
}
