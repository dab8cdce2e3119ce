// The server stopped and started under a station (pg_ctl stop -m fast,
// then start): the station connects again by itself, repeats the
// transaction it was in once, and tells while the server does not answer.
// The cluster is the test's own, so the other tests' server runs on.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "support/test_database.h"

namespace {

// A throw-away cluster of scripts/test-postgres, which the test stops and starts.
class Servidor {
 public:
  Servidor() {
    const QString saida = corre(QStringLiteral(TARVENDO_SOURCE_DIR "/scripts/test-postgres"), {QStringLiteral("start")});
    const QRegularExpression var(QStringLiteral("(TARVENDO_PG_\\w+)='?([^' ]*)'?"));
    for (auto m = var.globalMatch(saida); m.hasNext();) {
      const auto v = m.next();
      valores_.insert(v.captured(1), v.captured(2));
    }
    pasta_ = valores_.value(QStringLiteral("TARVENDO_PG_DIR"));
    if (pasta_.isEmpty()) return;
    // Started again without pg_ctl's options: the port and the socket folder in its settings.
    QFile conf(pasta_ + QStringLiteral("/data/postgresql.conf"));
    if (conf.open(QIODevice::Append)) {
      conf.write(QStringLiteral("\nport = %1\nlisten_addresses = '127.0.0.1'\nunix_socket_directories = '%2'\n")
                     .arg(valores_.value(QStringLiteral("TARVENDO_PG_PORT")), pasta_)
                     .toUtf8());
    }
  }
  ~Servidor() {
    if (!pasta_.isEmpty()) corre(QStringLiteral(TARVENDO_SOURCE_DIR "/scripts/test-postgres"), {QStringLiteral("stop"), pasta_});
  }
  bool pronto() const { return !pasta_.isEmpty(); }

  db::ServerSettings configuracao(const QString& banco) const {
    db::ServerSettings s;
    s.backend = db::Backend::Postgres;
    s.host = valores_.value(QStringLiteral("TARVENDO_PG_HOST"));
    s.port = valores_.value(QStringLiteral("TARVENDO_PG_PORT")).toInt();
    s.user = valores_.value(QStringLiteral("TARVENDO_PG_USER"));
    s.password = valores_.value(QStringLiteral("TARVENDO_PG_PASSWORD"));
    s.database = banco;
    s.sslMode = QStringLiteral("disable");
    s.connectTimeoutSeconds = 5;
    return s;
  }
  void para() { pgctl({QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("stop")}); }
  void inicia() {
    pgctl({QStringLiteral("-l"), pasta_ + QStringLiteral("/server.log"), QStringLiteral("-t"), QStringLiteral("60"),
           QStringLiteral("start")});
  }
  void reinicia() {
    para();
    inicia();
  }

 private:
  static QString corre(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }
  void pgctl(QStringList argumentos) {
    QStringList versoes = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString pgctl = QStringLiteral("/usr/lib/postgresql/%1/bin/pg_ctl").arg(versoes.value(versoes.size() - 1));
    argumentos = QStringList{QStringLiteral("-D"), pasta_ + QStringLiteral("/data"), QStringLiteral("-w")} + argumentos;
    QProcess p;
    if (::getuid() == 0)
      p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), pgctl} +
                                             argumentos);
    else
      p.start(pgctl, argumentos);
    p.waitForFinished(120000);
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }

  QHash<QString, QString> valores_;
  QString pasta_;
};

class Reconexao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testsupport::testBackend() != db::Backend::Postgres) return;
    servidor_ = new Servidor;
    if (!servidor_->pronto()) return;
    auto admin = db::Database::open(servidor_->configuracao(QStringLiteral("postgres")));
    admin->executeNative(QStringLiteral("CREATE DATABASE reconexao"));
  }
  static void TearDownTestSuite() {
    delete servidor_;
    servidor_ = nullptr;
  }
  void SetUp() override {
    if (!servidor_ || !servidor_->pronto()) GTEST_SKIP() << "the server's own cluster needs PostgreSQL";
    estacao_ = db::Database::open(servidor_->configuracao(QStringLiteral("reconexao")));
    estacao_->createCatalog(QStringLiteral("mestre1"));
    estacao_->executeNative(QStringLiteral("DROP TABLE IF EXISTS mestre1.linhas"));
    estacao_->executeNative(QStringLiteral("CREATE TABLE mestre1.linhas (texto text)"));
    tentativas_.clear();
  }
  void TearDown() override {
    db::setUnreachableHandler({});
    estacao_.reset();
  }
  // While the server does not answer: the tries asked about, and what to do at each.
  void responde(std::function<bool(int)> resposta) {
    db::setUnreachableHandler([this, resposta](int tentativa) {
      tentativas_ << tentativa;
      return resposta(tentativa);
    });
  }
  qint64 executa(const char* sql) { return estacao_->execute(QStringLiteral("mestre1"), QString::fromUtf8(sql)); }
  QStringList linhas() {
    auto outra = db::Database::open(servidor_->configuracao(QStringLiteral("reconexao")));
    const db::Rows r = outra->selectNative(QStringLiteral("SELECT texto FROM mestre1.linhas ORDER BY texto"));
    QStringList l;
    for (const QVariant& v : r.values) l << v.toString();
    return l;
  }

  static Servidor* servidor_;
  std::unique_ptr<db::Database> estacao_;
  QList<int> tentativas_;
};
Servidor* Reconexao::servidor_ = nullptr;

}  // namespace

TEST_F(Reconexao, AfterARestartTheNextStatementsRunAsIfNothingHappened) {
  executa("INSERT INTO linhas (texto) VALUES ('antes')");
  servidor_->reinicia();
  // A change outside a transaction: the server ended the session before running it.
  executa("INSERT INTO linhas (texto) VALUES ('depois')");
  servidor_->reinicia();
  EXPECT_EQ(estacao_->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM linhas")).values.at(0).toInt(), 2);
  servidor_->reinicia();
  {
    db::Transaction tx(*estacao_);
    executa("INSERT INTO linhas (texto) VALUES ('numa transacao')");
    tx.commit();
  }
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("antes"), QStringLiteral("depois"), QStringLiteral("numa transacao")}));
  EXPECT_TRUE(tentativas_.isEmpty());
}

TEST_F(Reconexao, ATransactionCutOffBeforeItsCommitIsRepeatedOnce) {
  db::Transaction tx(*estacao_);
  executa("INSERT INTO linhas (texto) VALUES ('um')");
  {
    // A level that failed a statement and went on, as the saves do.
    db::Transaction nivel(*estacao_);
    EXPECT_THROW(executa("INSERT INTO linhas (coluna_que_nao_existe) VALUES ('x')"), db::DbError);
    executa("INSERT INTO linhas (texto) VALUES ('dois')");
    nivel.commit();
  }
  EXPECT_EQ(estacao_->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM linhas")).values.at(0).toInt(), 2);
  servidor_->reinicia();
  executa("INSERT INTO linhas (texto) VALUES ('tres')");
  tx.commit();
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("dois"), QStringLiteral("tres"), QStringLiteral("um")}));
}

// What the transaction read came out otherwise on the new connection (another
// station wrote meanwhile): nothing of it is written, and it says so.
TEST_F(Reconexao, ATransactionThatReadsOtherwiseTheSecondTimeWritesNothing) {
  {
    db::Transaction tx(*estacao_);
    EXPECT_EQ(estacao_->select(QStringLiteral("mestre1"), QStringLiteral("SELECT COUNT(*) FROM linhas")).values.at(0).toInt(), 0);
    executa("INSERT INTO linhas (texto) VALUES ('da estacao')");
    servidor_->reinicia();
    db::Database::open(servidor_->configuracao(QStringLiteral("reconexao")))
        ->executeNative(QStringLiteral("INSERT INTO mestre1.linhas (texto) VALUES ('de outra')"));
    try {
      executa("INSERT INTO linhas (texto) VALUES ('mais')");
      ADD_FAILURE() << "the transaction went on";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.number(), db::err::GeneralFailure);
      EXPECT_TRUE(e.description().contains(QStringLiteral("não pôde ser repetida: nada foi gravado")));
      // A save's notice tells it as it stands, never sending the user to support.
      EXPECT_EQ(db::supportNotice(e.number(), e.description(), 200), e.description());
    }
    EXPECT_THROW(tx.commit(), db::DbError);
  }
  EXPECT_FALSE(estacao_->inTransaction());
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("de outra")});
  executa("INSERT INTO linhas (texto) VALUES ('depois')");
  EXPECT_EQ(linhas().size(), 2);
}

// Given up, the server not answering is told with what it left of the
// write in hand: nothing sent outside a transaction wrote nothing, and an
// open transaction, its COMMIT never sent, wrote nothing of itself.
TEST_F(Reconexao, WhileTheServerDoesNotAnswerTheUserIsAskedAndMayGiveUp) {
  servidor_->para();
  responde([](int) { return false; });
  try {
    executa("INSERT INTO linhas (texto) VALUES ('desistiu')");
    ADD_FAILURE() << "the statement ran without a server";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.description(), QStringLiteral("O servidor de banco de dados não responde: nada foi gravado. Confira se o servidor "
                                              "está ligado e a rede funcionando, e tente de novo."));
    EXPECT_EQ(db::supportNotice(e.number(), e.description(), 10), e.description());
  }
  EXPECT_EQ(tentativas_, QList<int>{1});
  servidor_->inicia();
  {
    db::Transaction tx(*estacao_);
    executa("INSERT INTO linhas (texto) VALUES ('na transacao')");
    servidor_->para();
    try {
      executa("INSERT INTO linhas (texto) VALUES ('depois')");
      ADD_FAILURE() << "the statement ran without a server";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.description(), QStringLiteral("O servidor de banco de dados não responde: a gravação em curso não foi concluída "
                                                "e nada dela foi gravado. Confira se o servidor está ligado e a rede "
                                                "funcionando, e grave de novo quando ele responder: o que está na tela não se "
                                                "perdeu."));
    }
  }
  servidor_->inicia();
  EXPECT_TRUE(linhas().isEmpty());
  servidor_->para();
  // Asked again, the server started before the answer: the statement runs.
  tentativas_.clear();
  responde([&](int tentativa) {
    if (tentativa == 2) servidor_->inicia();
    return true;
  });
  executa("INSERT INTO linhas (texto) VALUES ('esperou')");
  EXPECT_EQ(tentativas_, (QList<int>{1, 2}));
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("esperou")});
}
