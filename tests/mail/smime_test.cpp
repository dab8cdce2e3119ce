// S/MIME of stored messages: a signature verified against the machine's
// certificate authorities (the test's own made trusted through
// SSL_CERT_FILE), one that does not verify or cannot be read, and an
// encrypted message, which cannot be opened here; a plain message says
// nothing. The messages are made by the openssl command.

#include "mail/smime.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "mail_peers.h"

namespace {

class Smime : public ::testing::Test {
 protected:
  void SetUp() override { cert = testmail::certificado(dir); }
  void TearDown() override { qunsetenv("SSL_CERT_FILE"); }

  // The body made by `openssl smime` with these arguments, under a mail header.
  QString mensagem(const QStringList& argumentos, const QByteArray& troca = {}) {
    const QString corpo = dir.filePath(QStringLiteral("corpo"));
    testmail::escreve(corpo, "Content-Type: text/plain\r\n\r\nRelatorio da inspecao\r\n");
    QProcess p;
    p.start(QStringLiteral("openssl"),
            QStringList{QStringLiteral("smime"), QStringLiteral("-in"), corpo, QStringLiteral("-crlfeol")} + argumentos);
    p.waitForFinished(30000);
    QByteArray m = "From: bob@cliente.com.br\r\nTo: ana@empresa.com.br\r\nSubject: Assinada\r\n" + p.readAllStandardOutput();
    if (!troca.isEmpty()) m.replace("Relatorio", troca);
    const QString arquivo = dir.filePath(QStringLiteral("m%1.eml").arg(++n));
    testmail::escreve(arquivo, m);
    return arquivo;
  }
  QStringList assina() const {
    return {QStringLiteral("-sign"), QStringLiteral("-signer"), cert, QStringLiteral("-inkey"), dir.filePath(QStringLiteral("key.pem"))};
  }

  QTemporaryDir dir;
  QString cert;
  int n = 0;
};

TEST_F(Smime, SignaturesAreVerifiedAndAnEncryptedMessageIsTold) {
  const QString simples = dir.filePath(QStringLiteral("simples.eml"));
  testmail::escreve(simples, "From: bob@cliente.com.br\r\nSubject: Oi\r\nContent-Type: text/plain\r\n\r\noi\r\n");
  const QString assinada = mensagem(assina());
  const QString alterada = mensagem(assina(), "Relatorio falso");
  const QString opaca = mensagem(assina() << QStringLiteral("-nodetach"));
  const QString cifrada = mensagem({QStringLiteral("-encrypt"), QStringLiteral("-aes256"), cert});
  const QString ilegivel = dir.filePath(QStringLiteral("ilegivel.eml"));
  testmail::escreve(ilegivel, "From: bob@cliente.com.br\r\nMIME-Version: 1.0\r\nContent-Type: multipart/signed; "
                              "protocol=\"application/pkcs7-signature\"; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\n"
                              "oi\r\n--b\r\nContent-Type: application/pkcs7-signature\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                              "bmFkYQ==\r\n--b--\r\n");
  const struct {
    const QString& arquivo;
    bool confiavel;  // the signer's certificate trusted
    const char* aviso;  // the start of the box's text; null for none
  } casos[] = {{simples, false, nullptr},
               {assinada, true, nullptr},
               {opaca, true, nullptr},
               {assinada, false, "A assinatura da mensagem não confere: "},
               {alterada, true, "A assinatura da mensagem não confere: "},
               {ilegivel, true, "A assinatura da mensagem não pôde ser lida: "},
               {cifrada, true, "A mensagem está criptografada (S/MIME)"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.arquivo.toStdString() << " trusted " << caso.confiavel);
    if (caso.confiavel) qputenv("SSL_CERT_FILE", cert.toLocal8Bit());
    else qunsetenv("SSL_CERT_FILE");
    const std::optional<QString> aviso = mail::verificasmime(caso.arquivo);
    if (!caso.aviso) {
      EXPECT_FALSE(aviso) << aviso->toStdString();
      continue;
    }
    ASSERT_TRUE(aviso);
    EXPECT_TRUE(aviso->startsWith(QString::fromUtf8(caso.aviso))) << aviso->toStdString();
  }
}

}  // namespace
