#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "common/installation.h"
#include "mail/clssendmail.h"
#include "mail/mx_lookup.h"
#include "platform/numbered_error.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

using mail::estadomx;
using mail::MXQuery;

// The DNS peer of this folder on a free loopback port, answering from the
// zone or in the crafted mode given.
class DnsPeer {
 public:
  explicit DnsPeer(QStringList args = {}) {
    args.prepend(QStringLiteral(TARVENDO_SOURCE_DIR "/tests/mail/dns_test_peer.py"));
    args << QStringLiteral("--dir") << dir.path();
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    if (process.waitForReadyRead(30000)) port = process.readLine().trimmed().toUShort();
  }
  ~DnsPeer() {
    process.terminate();
    process.waitForFinished(5000);
  }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port); }
  QStringList asked() const {
    QFile f(dir.filePath(QStringLiteral("queries.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir dir;
  QProcess process;
  quint16 port = 0;
};

class MxLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetProgramState();
    mail::resetConsultamx();
    resolver(QStringLiteral("domain filial.tarvendo.test\n"));
    mail::setEsperamx(1000);
  }
  void TearDown() override { mail::resetConsultamx(); }

  // The machine's resolver configuration as the lookup reads it; never the
  // machine's own, so no test reaches its resolver.
  void resolver(const QString& text) {
    const QString path = dir.filePath(QStringLiteral("resolv.conf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toLatin1());
    f.close();
    mail::setArquivoresolver(path);
  }
  // What the lookup throws, "" when it ends without.
  static QString failure(const QString& dominio) {
    try {
      MXQuery(dominio);
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 20000);
      return e.description();
    }
    return QString();
  }

  QTemporaryDir dir;
};

const QString Receiving = QStringLiteral("Problem receiving MX query");

TEST(MxNames, NamesAreReadWithinTheReplyAndPointersOnlyLeadBack) {
  EXPECT_EQ(mail::codificanomedns(QStringLiteral("mx.empresa.com")), QByteArray("\2mx\7empresa\3com"));
  EXPECT_TRUE(mail::codificanomedns(QStringLiteral("a..com")).isEmpty());
  EXPECT_TRUE(mail::codificanomedns(QString(64, u'a') + QStringLiteral(".com")).isEmpty());

  // A name in full at 12, then names using it and each other from 300 on.
  QByteArray r(12, '\0');
  r += QByteArray("\7empresa\3com\0", 13);
  r += QByteArray(300 - r.size(), '\0');
  r += QByteArray("\2mx\xc0\x0c", 5);  // 300: "mx" and the name at 12
  r += QByteArray("\4smtp\xc1\x2c", 7);  // 305: "smtp" and the name at 300
  r += QByteArray("\1a\xc1\x38", 4);     // 312: a pointer to its own name
  r += QByteArray("\xc1\x40\0", 3);       // 316: a pointer forward
  r += QByteArray("\5ab", 3);             // 319: a label running out of the reply
  struct Case {
    int pos;
    bool ok;
    QString nome;
    int depois;
  } cases[] = {
      {12, true, QStringLiteral("empresa.com"), 25},  {300, true, QStringLiteral("mx.empresa.com"), 305},
      {305, true, QStringLiteral("smtp.mx.empresa.com"), 312}, {312, false, {}, 312},
      {316, false, {}, 316}, {319, false, {}, 319}, {400, false, {}, 400},
  };
  for (const Case& c : cases) {
    int pos = c.pos;
    QString nome;
    EXPECT_EQ(mail::lenomedns(r, pos, nome), c.ok) << c.pos;
    if (!c.ok) continue;
    EXPECT_EQ(nome, c.nome) << c.pos;
    EXPECT_EQ(pos, c.depois) << c.pos;
  }
  // More than 16 pointers, each leading back, end the name too.
  QByteArray cadeia(12, '\0');
  cadeia += QByteArray("\1x\0", 3);
  for (int i = 0; i < 17; ++i) {
    const int antes = i == 0 ? 12 : cadeia.size() - 2;
    cadeia += char(0xC0 | (antes >> 8));
    cadeia += char(antes & 0xFF);
  }
  int pos = cadeia.size() - 2;
  QString nome;
  EXPECT_FALSE(mail::lenomedns(cadeia, pos, nome));
}

TEST_F(MxLookup, TheLowestPreferenceWinsAndOnlyTheFirstServerIsAsked) {
  DnsPeer peer({QStringLiteral("--mx"), QStringLiteral("empresa.test=20:mx20.empresa.test"), QStringLiteral("--mx"),
                QStringLiteral("empresa.test=10:primeiro.empresa.test"), QStringLiteral("--mx"),
                QStringLiteral("empresa.test=10:segundo.empresa.test")});
  DnsPeer second;
  mail::setServidoresdnsinstalacao(peer.address() + QStringLiteral(" ") + second.address());
  EXPECT_EQ(MXQuery(QStringLiteral("empresa.test")), QStringLiteral("primeiro.empresa.test"));
  const auto& l = estadomx().listamx;
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].host, QStringLiteral("primeiro.empresa.test"));
  EXPECT_EQ(l[1].host, QStringLiteral("segundo.empresa.test"));
  EXPECT_EQ(l[2].preferencia, 20);
  EXPECT_EQ(estadomx().servidoresdns.size(), 2);
  EXPECT_EQ(estadomx().dominiobase, QStringLiteral("tarvendo.test"));
  EXPECT_TRUE(second.asked().isEmpty());
  // The mail class asks the same lookup and tells its holder.
  mail::clsSendMail m;
  QStringList status;
  QObject::connect(&m, &mail::clsSendMail::Status, [&](const QString& s) { status << s; });
  EXPECT_EQ(m.MXQuery(QStringLiteral("empresa.test")), QStringLiteral("primeiro.empresa.test"));
  EXPECT_EQ(status, QStringList{QStringLiteral("Performing MX Query, Domain: empresa.test")});
}

// The installation's [dns] servidores stands in for the resolver file's
// servers; a list set here stands in for both.
TEST_F(MxLookup, TheInstallationsServersComeBeforeTheResolverFile) {
  DnsPeer installed({QStringLiteral("--mx"), QStringLiteral("empresa.test=10:mx.empresa.test")});
  DnsPeer unused;
  resolver(QStringLiteral("nameserver %1\n").arg(unused.address()));
  QTemporaryDir pasta;
  QFile ini(pasta.filePath(QString::fromLatin1(common::InstallationFileName)));
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  QTextStream(&ini) << "[dns]\nservidores=" << installed.address() << ", " << unused.address() << "\n";
  ini.close();
  common::carregainstalacao(pasta.path());
  EXPECT_EQ(MXQuery(QStringLiteral("empresa.test")), QStringLiteral("mx.empresa.test"));
  EXPECT_EQ(estadomx().servidoresdns.size(), 2);
  EXPECT_EQ(installed.asked(), QStringList{QStringLiteral("empresa.test")});
  EXPECT_TRUE(unused.asked().isEmpty());
  common::resetInstalacao();
}

TEST_F(MxLookup, AnEmptyReplyIsRetriedWithParentNamesInsideTheBaseDomainOnly) {
  DnsPeer peer({QStringLiteral("--mx"), QStringLiteral("tarvendo.test=5:mx.tarvendo.test")});
  resolver(QStringLiteral("# the test's own\nsearch filial.tarvendo.test outra.test\nnameserver %1\n").arg(peer.address()));
  EXPECT_EQ(MXQuery(QStringLiteral("a.b.tarvendo.test")), QStringLiteral("mx.tarvendo.test"));
  EXPECT_EQ(peer.asked(), (QStringList{QStringLiteral("a.b.tarvendo.test"), QStringLiteral("b.tarvendo.test"),
                                       QStringLiteral("tarvendo.test")}));
  // The machine's own domain in place of an empty one.
  EXPECT_EQ(MXQuery(QString()), QStringLiteral("mx.tarvendo.test"));
  EXPECT_EQ(peer.asked().mid(3), (QStringList{QStringLiteral("filial.tarvendo.test"), QStringLiteral("tarvendo.test")}));
  // A name outside the base domain is asked once.
  EXPECT_EQ(MXQuery(QStringLiteral("a.outra.test")), QString());
  EXPECT_EQ(peer.asked().mid(5), QStringList{QStringLiteral("a.outra.test")});
  EXPECT_TRUE(estadomx().listamx.isEmpty());
}

TEST_F(MxLookup, RefusalsBeforeAnythingIsSent) {
  EXPECT_EQ(failure(QStringLiteral("x.com")), QStringLiteral("No DNS entries found, MX Query cannot contine."));
  DnsPeer peer;
  mail::setServidoresdnsinstalacao(peer.address());
  EXPECT_EQ(failure(QStringLiteral("a.br")), QStringLiteral("No Valid Domain Specified"));
  EXPECT_EQ(failure(QStringLiteral("a..br")), QStringLiteral("No Valid Domain Specified"));
  EXPECT_EQ(failure(QStringLiteral("ab.br")), QString());
  EXPECT_EQ(peer.asked(), QStringList{QStringLiteral("ab.br")});
}

// Crafted replies end the lookup within its time limit and without a
// crash: refused when unreadable, waited past when not the reply asked for.
TEST_F(MxLookup, HostileRepliesEndTheLookup) {
  struct Case {
    const char* mode;
    QString failure;
  } cases[] = {
      {"loop", Receiving}, {"forward", Receiving}, {"truncated", Receiving}, {"wrongid", Receiving},
      {"silent", Receiving},
  };
  for (const Case& c : cases) {
    DnsPeer peer({QStringLiteral("--mode"), QString::fromLatin1(c.mode), QStringLiteral("--mx"),
                  QStringLiteral("empresa.test=10:mx.empresa.test")});
    mail::setServidoresdnsinstalacao(peer.address());
    EXPECT_EQ(failure(QStringLiteral("empresa.test")), c.failure) << c.mode;
    EXPECT_EQ(peer.asked(), QStringList{QStringLiteral("empresa.test")}) << c.mode;
  }
  // Records other than MX are passed over by their length.
  DnsPeer cname({QStringLiteral("--mode"), QStringLiteral("cname"), QStringLiteral("--mx"),
                 QStringLiteral("empresa.test=10:mx.empresa.test")});
  mail::setServidoresdnsinstalacao(cname.address());
  EXPECT_EQ(MXQuery(QStringLiteral("empresa.test")), QStringLiteral("mx.empresa.test"));
}

}  // namespace
