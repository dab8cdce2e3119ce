// A station that takes one hand-held order into a quote, for the tests
// that kill it half-way:
//   web_order_child <client> <quote> <salesman> <user> <client's name> <company>
// The office's database comes from TARVENDO_CHILD_*, the central server's
// from TARVENDO_CENTRAL_*. An embedded database is opened with a busy
// timeout long enough that a write another station holds makes it wait
// until it is killed.

#include <QCoreApplication>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "sales/web_order_record.h"

namespace {

db::ServerSettings servidor(const char* prefixo) {
  const auto v = [prefixo](const char* nome) { return qEnvironmentVariable((QByteArray(prefixo) + nome).constData()); };
  db::ServerSettings s;
  s.backend = v("BACKEND") == QLatin1String("postgres") ? db::Backend::Postgres : db::Backend::Sqlite;
  s.dataFolder = v("FOLDER");
  s.host = v("HOST");
  s.port = v("PORT").toInt();
  s.database = v("DATABASE");
  s.user = v("USER");
  s.password = v("PASSWORD");
  s.sslMode = QStringLiteral("disable");
  s.busyTimeoutMs = 600000;
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() < 7) {
    std::fprintf(stderr, "child: six arguments\n");
    return 2;
  }
  try {
    db::ConnectionSet local;
    std::unique_ptr<db::Database> d = db::Database::open(servidor("TARVENDO_CHILD_"));
    d->openCatalog(QStringLiteral("ORCAMENTOS"));
    local.define(QStringLiteral("BNC7"), QStringLiteral("ORCAMENTOS"));
    local.adopt(std::move(d));
    local.open(QStringLiteral("BNC7"));

    db::ConnectionSet remoto;
    std::unique_ptr<db::Database> c = db::Database::open(servidor("TARVENDO_CENTRAL_"));
    c->openCatalog(QStringLiteral("quilmar_quilmar1"));
    c->openCatalog(QStringLiteral("quilmar1"));
    remoto.define(QStringLiteral("central"), QStringLiteral("quilmar_quilmar1"));
    remoto.adopt(std::move(c));
    remoto.open(QStringLiteral("central"));

    sales::PedidoWeb p;
    p.cliente = a[1];
    p.orcamento = a[2];
    p.vendedor = a[3];
    p.usuario = a[4];
    p.nomecliente = a[5];
    p.empresa = a[6];
    sales::baixapedidoweb(remoto.get(QStringLiteral("central")), local.get(QStringLiteral("BNC7")), p);
    std::printf("done\n");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "child: %s\n", e.what());
    return 1;
  }
}
