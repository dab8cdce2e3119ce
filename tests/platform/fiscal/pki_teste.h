#pragma once
// A throw-away public-key infrastructure made with openssl at test time,
// once per test program: a CA, a server certificate for 127.0.0.1 and
// localhost signed by it, an A1 client certificate (PKCS#12) whose subject
// carries accents (valid 30 days from now: open it at a later time to
// see it expired), and a second CA that signed nothing the
// tests trust. Nothing leaves the temporary folder.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testnfe {

struct Pki {
  QString pasta;
  QString ca;            // ca.pem: the CA the tests trust
  QString outraca;       // outraca.pem: a CA that signed nothing here
  QString servidorcert;  // servidor.pem, for 127.0.0.1 and localhost
  QString servidorchave; // servidor.key
  QString cliente;       // cliente.pfx, password senha
  QString clientepem;    // cliente.pem: the client certificate alone
  QString senha = QStringLiteral("senha-de-teste");
  QString assunto = QStringLiteral("EMPRESA EXTINTORES AÇÃO LTDA:12345678000195");
  bool pronta = false;
  QString erro;
};

inline bool rodaopenssl(const QString& pasta, const QStringList& argumentos, QString* erro) {
  QProcess p;
  p.setWorkingDirectory(pasta);
  p.start(QStringLiteral("openssl"), argumentos);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *erro = QStringLiteral("openssl %1: %2").arg(argumentos.join(u' '), QString::fromLocal8Bit(p.readAllStandardError()));
    return false;
  }
  return true;
}

// The infrastructure of this test program, made on first use.
inline const Pki& pki() {
  static QTemporaryDir dir;
  static Pki p = [] {
    Pki k;
    k.pasta = dir.path();
    const QDir d(k.pasta);
    k.ca = d.filePath(QStringLiteral("ca.pem"));
    k.outraca = d.filePath(QStringLiteral("outraca.pem"));
    k.servidorcert = d.filePath(QStringLiteral("servidor.pem"));
    k.servidorchave = d.filePath(QStringLiteral("servidor.key"));
    k.cliente = d.filePath(QStringLiteral("cliente.pfx"));
    k.clientepem = d.filePath(QStringLiteral("cliente.pem"));
    {
      QFile ext(d.filePath(QStringLiteral("servidor.ext")));
      ext.open(QIODevice::WriteOnly);
      ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nextendedKeyUsage=serverAuth\n");
      QFile cext(d.filePath(QStringLiteral("cliente.ext")));
      cext.open(QIODevice::WriteOnly);
      cext.write("extendedKeyUsage=clientAuth\nkeyUsage=digitalSignature,nonRepudiation,keyEncipherment\n");
    }
    const QString pass = QStringLiteral("pass:") + k.senha;
    const QString sujeito = QStringLiteral("/C=BR/O=ICP-Teste/CN=") + k.assunto;
    const QList<QStringList> passos = {
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "30", "-subj",
         "/C=BR/O=Teste/CN=AC Teste"},
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "outraca.key", "-out", "outraca.pem", "-days", "30",
         "-subj", "/C=BR/O=Outra/CN=AC Outra"},
        {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "servidor.key", "-out", "servidor.csr", "-subj",
         "/C=BR/O=Teste/CN=127.0.0.1"},
        {"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
         "servidor.pem", "-days", "30", "-extfile", "servidor.ext"},
        {"req", "-utf8", "-newkey", "rsa:2048", "-nodes", "-keyout", "cliente.key", "-out", "cliente.csr", "-subj", sujeito},
        {"x509", "-req", "-in", "cliente.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out",
         "cliente.pem", "-days", "30", "-extfile", "cliente.ext"},
        {"pkcs12", "-export", "-inkey", "cliente.key", "-in", "cliente.pem", "-certfile", "ca.pem", "-out", "cliente.pfx",
         "-passout", pass},
    };
    for (const QStringList& a : passos)
      if (!rodaopenssl(k.pasta, a, &k.erro)) return k;
    k.pronta = true;
    return k;
  }();
  return p;
}

// For a test's start: fails it when the infrastructure could not be made.
#define TESTNFE_PKI_PRONTA()                                               \
  do {                                                                     \
    ASSERT_TRUE(::testnfe::pki().pronta) << qPrintable(::testnfe::pki().erro); \
  } while (0)

}  // namespace testnfe
