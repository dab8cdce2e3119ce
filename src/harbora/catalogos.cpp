#include "harbora/catalogos.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <filesystem>
#include <limits>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/sqlite_support.h"
#include "platform/ui/clock.h"
#include "platform/ui/shell.h"

namespace harbora {
namespace {

// Renames over an existing file, as one step.
bool substitui(const QString& de, const QString& para, QString& erro) {
  std::error_code e;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                          std::filesystem::path(QFile::encodeName(para).toStdString()), e);
  if (e) erro = QString::fromLocal8Bit(e.message().c_str());
  return !e;
}

// --- embedded -------------------------------------------------------------

struct Sqlite {
  sqlite3* db = nullptr;
  ~Sqlite() { sqlite3_close(db); }
  bool abre(const QString& arquivo, int modo, QString& erro) {
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, modo, nullptr) != SQLITE_OK ||
        db::sqlite::registerFunctions(db) != SQLITE_OK) {
      erro = QString::fromUtf8(sqlite3_errmsg(db));
      return false;
    }
    sqlite3_busy_timeout(db, 5000);
    return true;
  }
};

bool copia(sqlite3* para, const char* esquema, sqlite3* de, QString& erro) {
  sqlite3_backup* b = sqlite3_backup_init(para, esquema, de, "main");
  if (!b) {
    erro = QString::fromUtf8(sqlite3_errmsg(para));
    return false;
  }
  const int passo = sqlite3_backup_step(b, -1);
  const int fim = sqlite3_backup_finish(b);
  if (passo != SQLITE_DONE || fim != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errstr(passo != SQLITE_DONE ? passo : fim));
    return false;
  }
  return true;
}

bool integro(const QString& arquivo, QString& erro) {
  Sqlite s;
  if (!s.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return false;
  sqlite3_stmt* st = nullptr;
  QString resultado;
  if (sqlite3_prepare_v2(s.db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (resultado == QLatin1String("ok")) return true;
  erro = resultado.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(s.db)) : resultado;
  return false;
}

// The catalog's file copied to `arquivo` through a checked temporary file.
bool copiaembutida(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  const QString temporario = arquivo + QStringLiteral(".tmp");
  QFile::remove(temporario);
  bool copiado = false;
  {
    Sqlite de, para;
    copiado = de.abre(destino.catalogFile(catalogo), SQLITE_OPEN_READONLY, erro) &&
              para.abre(temporario, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, erro) && copia(para.db, "main", de.db, erro);
  }
  if (!copiado || !integro(temporario, erro) || !substitui(temporario, arquivo, erro)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

bool restauraembutida(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  Sqlite de;
  if (!de.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return false;
  const QVariant h = destino.qt().driver()->handle();
  sqlite3* alvo = *static_cast<sqlite3* const*>(h.constData());
  destino.openCatalog(catalogo);
  const QByteArray esquema = catalogo.toLower().toUtf8();
  return copia(alvo, esquema.constData(), de.db, erro);
}

// --- server ---------------------------------------------------------------

QString aspas(QString v) {
  v.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
  return u'\'' + v + u'\'';
}

// The connection for the PostgreSQL tools, the password in a file of the
// owner's alone that lives as long as `senhas`.
QString conexao(const db::ServerSettings& s, QTemporaryFile& senhas) {
  QString campo = s.password;
  campo.replace(u'\\', QLatin1String("\\\\")).replace(u':', QLatin1String("\\:"));
  if (senhas.open()) {
    senhas.write(QStringLiteral("*:*:*:*:%1\n").arg(campo).toUtf8());
    senhas.flush();
  }
  QStringList c{QStringLiteral("host=") + aspas(s.host), QStringLiteral("port=%1").arg(s.port),
                QStringLiteral("dbname=") + aspas(s.database), QStringLiteral("user=") + aspas(s.user),
                QStringLiteral("passfile=") + aspas(senhas.fileName())};
  if (!s.sslMode.isEmpty()) c << QStringLiteral("sslmode=") + aspas(s.sslMode);
  if (!s.sslRootCert.isEmpty()) c << QStringLiteral("sslrootcert=") + aspas(s.sslRootCert);
  return c.join(u' ');
}

bool ferramenta(const QString& nome, const QStringList& argumentos, QString& erro) {
  const QString programa = QStandardPaths::findExecutable(nome);
  if (programa.isEmpty()) {
    erro = QStringLiteral("%1 não foi encontrado").arg(nome);
    return false;
  }
  const int codigo = ui::shell().runProgram(programa, argumentos);
  if (codigo == 0) return true;
  erro = QStringLiteral("%1 terminou com o código %2").arg(nome).arg(codigo);
  return false;
}

bool copiaservidor(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  QTemporaryFile senhas;
  const QString temporario = arquivo + QStringLiteral(".tmp");
  QFile::remove(temporario);
  const bool ok = ferramenta(QStringLiteral("pg_dump"),
                             {QStringLiteral("-Fc"), QStringLiteral("-n"), catalogo.toLower(), QStringLiteral("-f"), temporario,
                              QStringLiteral("--dbname=") + conexao(destino.settings(), senhas)},
                             erro) &&
                  ferramenta(QStringLiteral("pg_restore"), {QStringLiteral("--list"), temporario}, erro) &&
                  substitui(temporario, arquivo, erro);
  if (!ok) QFile::remove(temporario);
  return ok;
}

bool restauraservidor(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  QTemporaryFile senhas;
  const bool ok = ferramenta(QStringLiteral("pg_restore"),
                             {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                              QStringLiteral("--no-owner"), QStringLiteral("-n"), catalogo.toLower(),
                              QStringLiteral("--dbname=") + conexao(destino.settings(), senhas), arquivo},
                             erro);
  destino.clearStatementCache();
  return ok;
}

}  // namespace

void criabanco(db::Database& destino, const QString& catalogo, const std::vector<const db::TableDef*>& tabelas) {
  destino.createCatalog(catalogo);
  db::installTables(destino, tabelas);
  db::fillReferenceData(destino, tabelas);
}

bool criadiretorio(const QString& caminho) {
  if (QFileInfo::exists(caminho)) return false;
  return QDir().mkdir(caminho);
}

void espera(qint64 milissegundos) {
  const qint64 fim = ui::clock().msecs() + std::max<qint64>(milissegundos, 0);
  QCoreApplication::processEvents();
  QEventLoop laco;
  ui::ClockTimer* t = ui::clock().createTimer(&laco);
  t->setSingleShot(true);
  // The interval is an int: a longer wait is made of several.
  const auto arma = [&] {
    const qint64 resto = fim - ui::clock().msecs();
    if (resto <= 0) return false;
    t->setInterval(int(std::min<qint64>(resto, std::numeric_limits<int>::max())));
    t->start();
    return true;
  };
  QObject::connect(t, &ui::ClockTimer::timeout, &laco, [&] {
    if (!arma()) laco.quit();
  });
  if (arma()) laco.exec();
}

ResultadoCopia backuprestaura(db::Database& destino, const QString& tipo, const QString& catalogo, const QString& arquivo) {
  ResultadoCopia r;
  const bool embutido = destino.backend() == db::Backend::Sqlite;
  try {
    if (!destino.catalogExists(catalogo)) {
      r.erro = QStringLiteral("O catálogo %1 não existe").arg(catalogo);
      return r;
    }
    if (tipo == QLatin1String("1")) {
      r.ok = embutido ? copiaembutida(destino, catalogo, arquivo, r.erro) : copiaservidor(destino, catalogo, arquivo, r.erro);
      return r;
    }
    if (!QFileInfo::exists(arquivo)) {
      r.erro = QStringLiteral("O arquivo %1 não existe").arg(arquivo);
      return r;
    }
    const bool valido = embutido ? integro(arquivo, r.erro)
                                 : ferramenta(QStringLiteral("pg_restore"), {QStringLiteral("--list"), arquivo}, r.erro);
    if (!valido) return r;
    r.copiaseguranca = arquivo + QStringLiteral(".antes");
    const bool guardado = embutido ? copiaembutida(destino, catalogo, r.copiaseguranca, r.erro)
                                   : copiaservidor(destino, catalogo, r.copiaseguranca, r.erro);
    if (!guardado) {
      r.copiaseguranca.clear();
      return r;
    }
    r.ok = embutido ? restauraembutida(destino, catalogo, arquivo, r.erro) : restauraservidor(destino, catalogo, arquivo, r.erro);
  } catch (const db::DbError& e) {
    r.ok = false;
    r.erro = e.nativeText();
  }
  return r;
}

}  // namespace harbora
