/*
 * Creates, backs up, restores, checks, repairs and recovers database catalogs. Backup, restore and
 * repair each have one path for an embedded SQLite file and one for a PostgreSQL server, chosen by
 * the backend of the Database passed in; recovery exists for the embedded one alone. A backup goes
 * to a temporary file that is checked and then renamed over the target, so a failed one leaves the
 * earlier backup alone, and a restore first checks its source and saves the catalog's present
 * contents. Helpers return false with the reason in erro, which the public functions hand on in
 * their result; backuprestaura and reparabanco also turn a DbError into that text.
 */
#include "harbora/catalogos.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSqlDriver>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>

#include "platform/file_error.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/sqlite_support.h"
#include "platform/ui/clock.h"
#include "platform/ui/shell.h"

namespace harbora {
namespace {

// Renames over an existing file, as one step.
bool substitui(const QString& de, const QString& para, QString& erro) {
  // The error_code overload reports failure without throwing. A rename replaces its target in one
  // step only within a file system, which is why the callers put their temporary file beside the
  // target.
  std::error_code e;
  std::filesystem::rename(std::filesystem::path(QFile::encodeName(de).toStdString()),
                          std::filesystem::path(QFile::encodeName(para).toStdString()), e);
  if (e) erro = QString::fromLocal8Bit(e.message().c_str());
  return !e;
}

// --- embedded -------------------------------------------------------------

struct Sqlite {
  sqlite3* db = nullptr;
  // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
  // closing a null one does nothing. Statements must be finalized before this runs, because
  // sqlite3_close refuses a connection that still has some.
  ~Sqlite() { sqlite3_close(db); }
  bool abre(const QString& arquivo, int modo, QString& erro) {
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db, modo, nullptr) != SQLITE_OK ||
        db::sqlite::registerFunctions(db) != SQLITE_OK) {
      // Read before the destructor closes the handle that owns the message.
      erro = QString::fromUtf8(sqlite3_errmsg(db));
      return false;
    }
    // Waits up to five seconds for another connection's lock before an operation fails as busy.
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
  // -1 copies all the pages in one call, so the copy shows the source at a single moment and no
  // loop is needed.
  const int passo = sqlite3_backup_step(b, -1);
  // Called even after a failed step, since it frees the backup object. It can return SQLITE_OK
  // after a step that was merely busy or locked, so both codes are tested and the step's is
  // reported first.
  const int fim = sqlite3_backup_finish(b);
  if (passo != SQLITE_DONE || fim != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errstr(passo != SQLITE_DONE ? passo : fim));
    return false;
  }
  return true;
}

// How far a file is checked: whole, its indexes against their tables
// included; or its pages alone (their structure, their cells and the
// order of their keys), enough for a copy the backup API has just made
// page by page, whose indexes agree with their tables as far as the
// catalog's own do, in a tenth of the time.
enum class Exame { Completo, Paginas };

// Opens the file read-only and reads just the first row of the check: an intact file answers "ok",
// and otherwise that row is the first damage found and becomes the message. With no row at all the
// connection's own error is used.
bool integro(const QString& arquivo, QString& erro, Exame exame = Exame::Completo) {
  Sqlite s;
  if (!s.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return false;
  sqlite3_stmt* st = nullptr;
  QString resultado;
  const char* pragma = exame == Exame::Completo ? "PRAGMA integrity_check" : "PRAGMA quick_check";
  if (sqlite3_prepare_v2(s.db, pragma, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (resultado == QLatin1String("ok")) return true;
  erro = resultado.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(s.db)) : resultado;
  return false;
}

// The catalog's file copied to `arquivo` through a checked temporary file.
// A new empty file of the owner's alone, for a copy of a catalog to fill:
// the copy keeps its permissions from its first byte on.
bool arquivododono(const QString& caminho, QString& erro) {
  // A leftover of an interrupted copy would make NewOnly fail, so it goes first.
  QFile::remove(caminho);
  QFile f(caminho);
  if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return true;
  erro = platform::fileErrorText(f);
  return false;
}

bool copiaembutida(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  const QString temporario = arquivo + QStringLiteral(".tmp");
  if (!arquivododono(temporario, erro)) return false;
  bool copiado = false;
  {
    // This block closes both connections before the temporary file is checked and renamed; the
    // check must see a finished file that nothing else holds open.
    Sqlite de, para;
    copiado = de.abre(destino.catalogFile(catalogo), SQLITE_OPEN_READONLY, erro) &&
              para.abre(temporario, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, erro) && copia(para.db, "main", de.db, erro);
  }
  if (!copiado || !integro(temporario, erro, Exame::Paginas) || !substitui(temporario, arquivo, erro)) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

// Writes the pages of the file through the program's own connection instead of replacing the
// catalog's file beneath it, so the open connection goes on with the restored contents. The caller
// checks the file and saves the old contents first.
bool restauraembutida(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  Sqlite de;
  if (!de.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return false;
  const QVariant h = destino.qt().driver()->handle();
  // The variant holds the pointer itself, so its data is the address of a sqlite3*, hence the
  // extra level of indirection.
  sqlite3* alvo = *static_cast<sqlite3* const*>(h.constData());
  // The copy below names the catalog as a schema of this connection, so it has to be open there
  // first; sqlite3_backup_init fails on a schema name it does not know.
  destino.openCatalog(catalogo);
  const QByteArray esquema = catalogo.toLower().toUtf8();
  return copia(alvo, esquema.constData(), de.db, erro);
}

// --- server ---------------------------------------------------------------

QString aspas(QString v) {
  // Quotes a value for a libpq connection string. Backslashes are doubled first, or those added
  // for the quotes would be doubled as well: O'Neil becomes 'O\'Neil'.
  v.replace(u'\\', QLatin1String("\\\\")).replace(u'\'', QLatin1String("\\'"));
  return u'\'' + v + u'\'';
}

// The connection for the PostgreSQL tools, the password in a file of the
// owner's alone that lives as long as `senhas`.
QString conexao(const db::ServerSettings& s, QTemporaryFile& senhas) {
  QString campo = s.password;
  // In a password file ":" separates the fields and "\" escapes, so a password a:b is written
  // a\:b. The backslashes go first here too.
  campo.replace(u'\\', QLatin1String("\\\\")).replace(u':', QLatin1String("\\:"));
  if (senhas.open()) {
    senhas.write(QStringLiteral("*:*:*:*:%1\n").arg(campo).toUtf8());
    // The tool is another process and sees only what has left this one's buffer.
    senhas.flush();
  }
  // The password itself is not in the string, which goes on a command line that other users of the
  // machine may list; only the path of its file is.
  QStringList c{QStringLiteral("host=") + aspas(s.host), QStringLiteral("port=%1").arg(s.port),
                QStringLiteral("dbname=") + aspas(s.database), QStringLiteral("user=") + aspas(s.user),
                QStringLiteral("passfile=") + aspas(senhas.fileName())};
  if (!s.sslMode.isEmpty()) c << QStringLiteral("sslmode=") + aspas(s.sslMode);
  if (!s.sslRootCert.isEmpty()) c << QStringLiteral("sslrootcert=") + aspas(s.sslRootCert);
  return c.join(u' ');
}

bool ferramenta(const QString& nome, const QStringList& argumentos, QString& erro) {
  // Searched in the PATH, so a missing tool gets a message of its own instead of an exit code.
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
  if (!arquivododono(temporario, erro)) return false;
  // The three steps stop at the first failure: the dump is made, pg_restore lists its contents to
  // prove the archive readable, and only then does it take the target's name.
  const bool ok = ferramenta(QStringLiteral("pg_dump"),
                             // Uncompressed: compression would take most of the time of a large catalog's backup.
                             {QStringLiteral("-Fc"), QStringLiteral("-Z0"), QStringLiteral("-n"), catalogo.toLower(), QStringLiteral("-f"), temporario,
                              QStringLiteral("--dbname=") + conexao(destino.settings(), senhas)},
                             erro) &&
                  ferramenta(QStringLiteral("pg_restore"), {QStringLiteral("--list"), temporario}, erro) &&
                  substitui(temporario, arquivo, erro);
  // After a successful rename there is no temporary file left; after a failure a partial dump may
  // be there.
  if (!ok) QFile::remove(temporario);
  return ok;
}

bool restauraservidor(db::Database& destino, const QString& catalogo, const QString& arquivo, QString& erro) {
  QTemporaryFile senhas;
  // In a single transaction a restore that fails halfway leaves the catalog as it was. --clean
  // drops the present objects first, and --if-exists keeps the drop of an absent one from being an
  // error that would undo the whole restore.
  const bool ok = ferramenta(QStringLiteral("pg_restore"),
                             {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
                              QStringLiteral("--no-owner"), QStringLiteral("-n"), catalogo.toLower(),
                              QStringLiteral("--dbname=") + conexao(destino.settings(), senhas), arquivo},
                             erro);
  // Run after a failure as well: statements prepared earlier may refer to tables that the tool has
  // dropped and made again.
  destino.clearStatementCache();
  return ok;
}

// The tables of an embedded catalog's file.
bool tabelasdoarquivo(const QString& arquivo, QStringList& tabelas, QString& erro) {
  Sqlite s;
  if (!s.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return false;
  sqlite3_stmt* st = nullptr;
  // The escape makes "_" a plain character in LIKE, where it otherwise stands for any one: only
  // SQLite's own sqlite_ tables are left out, not one called sqlitex.
  if (sqlite3_prepare_v2(s.db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1,
                         &st, nullptr) != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errmsg(s.db));
    return false;
  }
  int passo;
  while ((passo = sqlite3_step(st)) == SQLITE_ROW) tabelas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  // The loop ends on SQLITE_DONE or on an error, and a list cut short by an error must not pass
  // for a whole one.
  if (passo != SQLITE_DONE) erro = QString::fromUtf8(sqlite3_errstr(passo));
  return passo == SQLITE_DONE;
}

// The tables of a server dump's list, refused when any entry belongs to
// another schema than the catalog's.
bool tabelasdodump(const QString& arquivo, const QString& catalogo, QStringList& tabelas, QString& erro) {
  QTemporaryFile lista;
  if (!lista.open()) {
    erro = platform::fileErrorText(lista);
    return false;
  }
  if (!ferramenta(QStringLiteral("pg_restore"), {QStringLiteral("--list"), QStringLiteral("-f"), lista.fileName(), arquivo}, erro))
    return false;
  const QString esquema = catalogo.toLower();
  for (const QByteArray& bruta : lista.readAll().split('\n')) {
    const QString linha = QString::fromUtf8(bruta).trimmed();
    // pg_restore begins the heading lines of its list with ";".
    if (linha.isEmpty() || linha.startsWith(u';')) continue;
    // "id; oid oid KIND schema name owner", where a few kinds are two words.
    QString resto = linha.section(u';', 1).trimmed().section(u' ', 2);
    // "215; 1259 16386 TABLE vendas itens ana" leaves "TABLE vendas itens ana" here, so the kind
    // is TABLE, the schema vendas and the table itens. A kind of two words has to be recognised
    // whole, or its second word would be taken for the schema.
    QString tipo = resto.section(u' ', 0, 0);
    for (const char* composto : {"TABLE DATA", "SEQUENCE SET", "SEQUENCE OWNED BY", "FK CONSTRAINT", "MATERIALIZED VIEW", "DEFAULT ACL"})
      if (resto.startsWith(QLatin1String(composto) + u' ')) tipo = QLatin1String(composto);
    resto = resto.mid(tipo.size()).trimmed();
    // These entries are passed over before the schema is compared, as the field in its place need
    // not name the catalog's schema.
    if (tipo == QLatin1String("SCHEMA") || tipo == QLatin1String("ACL") || tipo == QLatin1String("COMMENT")) continue;
    const QString dono = resto.section(u' ', 0, 0);
    // "-" stands for an entry that belongs to no schema.
    if (dono != esquema && dono != QLatin1String("-")) {
      erro = QStringLiteral("o arquivo traz o esquema %1, não o catálogo %2").arg(dono, catalogo);
      return false;
    }
    // Only TABLE adds a name; TABLE DATA describes the same table again. The range 1 to -2 drops
    // the schema and the owner and keeps a table name that has blanks in it.
    if (tipo == QLatin1String("TABLE")) tabelas << resto.section(u' ', 1, -2);
  }
  return true;
}

// The tables the destination's catalog holds now.
QStringList tabelasatuais(db::Database& destino, const QString& catalogo) {
  QStringList r;
  if (destino.backend() == db::Backend::Sqlite) {
    QString erro;
    // The error is not passed on: with an empty list verificaarquivo falls back on the program's
    // schema alone, which makes it stricter.
    tabelasdoarquivo(destino.catalogFile(catalogo), r, erro);
    return r;
  }
  const db::Rows linhas =
      destino.selectNative(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ?"), {catalogo.toLower()});
  for (const QVariant& v : linhas.values) r << v.toString();
  return r;
}

// --- repair ---------------------------------------------------------------

// Every row of a pragma, or the failure to run it, into `saida`.
void pragma(sqlite3* db, const char* sql, QStringList& saida, bool ignoraok) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    saida << QString::fromUtf8(sqlite3_errmsg(db));
    return;
  }
  int passo;
  while ((passo = sqlite3_step(st)) == SQLITE_ROW) {
    QStringList campos;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
      campos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
    const QString linha = campos.join(u' ');
    // integrity_check answers a lone "ok" for an intact file, which is no damage;
    // foreign_key_check answers no rows, so it needs no such exception.
    if (!(ignoraok && linha == QLatin1String("ok"))) saida << linha;
  }
  if (passo != SQLITE_DONE) saida << QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(st);
}

// Kept in two lists because only the first decides whether a repair may run: a broken foreign key
// is a matter of data, which REINDEX neither mends nor makes worse.
struct Verificacao {
  QStringList integridade;
  QStringList chaves;  // rows whose foreign key names no row
  QStringList todos() const { return integridade + chaves; }
};

Verificacao verificaembutido(const QString& arquivo) {
  Verificacao v;
  Sqlite s;
  QString erro;
  // A file that does not open is reported as damage to its structure. Its message is not one
  // dendice accepts, so reparaembutido stops there.
  if (!s.abre(arquivo, SQLITE_OPEN_READONLY, erro)) return {{erro}, {}};
  pragma(s.db, "PRAGMA integrity_check", v.integridade, true);
  pragma(s.db, "PRAGMA foreign_key_check", v.chaves, false);
  for (QString& c : v.chaves) c.prepend(QStringLiteral("chave estrangeira: "));
  return v;
}

// What REINDEX mends: entries of an index that disagree with its table.
bool dendice(const QString& dano) {
  return dano.contains(QLatin1String(" from index ")) || dano.contains(QLatin1String("entries in index ")) ||
         dano.contains(QLatin1String("entry in index "));
}

// Copies the file, examines it, and rebuilds the indexes only if nothing but indexes is damaged.
// When erro is set restantes may be unfilled, so an empty restantes means a whole catalog only
// together with an empty erro.
void reparaembutido(db::Database& destino, ResultadoReparo& r, const QString& pastacopia) {
  const QString arquivo = destino.catalogFile(r.catalogo);
  r.copiaseguranca = QDir(pastacopia).filePath(QFileInfo(arquivo).fileName() + QStringLiteral(".reparo"));
  // QFile::copy does not overwrite, so the copy of an earlier repair has to go first. The name is
  // the catalog's file name with .reparo added, in pastacopia.
  QFile::remove(r.copiaseguranca);
  if (!QFile::copy(arquivo, r.copiaseguranca)) {
    r.erro = QStringLiteral("não foi possível copiar %1").arg(arquivo);
    r.copiaseguranca.clear();
    return;
  }
  QFile::setPermissions(r.copiaseguranca, QFile::ReadOwner | QFile::WriteOwner);
  // Examined after the copy is made, so the copy exists even when the damage turns out to be
  // beyond this repair.
  const Verificacao antes = verificaembutido(arquivo);
  r.danos = antes.todos();
  // all_of is true for an empty list, so a file with no structural damage is still reindexed and
  // compacted. Indexes are rebuilt from their tables, so with damaged tables the result could not
  // be relied on.
  if (!std::all_of(antes.integridade.begin(), antes.integridade.end(), dendice)) {
    // A table's pages, the header or the file's length: nothing is run.
    r.restantes = r.danos;
    return;
  }
  Sqlite s;
  if (!s.abre(arquivo, SQLITE_OPEN_READWRITE, r.erro)) return;
  // The two run outside a transaction, since VACUUM cannot run inside one.
  for (const char* sql : {"REINDEX", "VACUUM"})
    if (sqlite3_exec(s.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      r.erro = QStringLiteral("%1: %2").arg(QLatin1String(sql), QString::fromUtf8(sqlite3_errmsg(s.db)));
      return;
    }
  // Examined anew through another connection. Broken foreign keys found before will normally show
  // up again here.
  r.restantes = verificaembutido(arquivo).todos();
}

// Quotes an SQL name, doubling the quotes in it: a"b becomes "a""b". Names of schemas and tables
// cannot be bound as parameters, so this is how they enter a statement.
QString identificador(QString nome) { return u'"' + nome.replace(u'"', QLatin1String("\"\"")) + u'"'; }

// Follows the order of the embedded repair, but makes no copy and leaves copiaseguranca alone. The
// checks come from the amcheck extension; without it nothing is run.
void reparaservidor(db::Database& destino, ResultadoReparo& r) {
  // Where amcheck's two checks are: the extension's schema, one that holds no tables.
  const db::Rows ext = destino.selectNative(QStringLiteral(
      "SELECT n.nspname FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
      "WHERE p.proname = 'verify_heapam' AND EXISTS (SELECT 1 FROM pg_proc q WHERE q.pronamespace = n.oid AND q.proname = 'bt_index_check') "
      "ORDER BY n.nspname LIMIT 1"));
  if (ext.values.empty()) {
    r.erro = QStringLiteral("a extensão amcheck não está instalada");
    return;
  }
  const QString amcheck = identificador(ext.values[0].toString());
  const QString esquema = r.catalogo.toLower();
  const auto relacoes = [&](const char* sql) {
    QStringList nomes;
    for (const QVariant& v : destino.selectNative(QString::fromLatin1(sql), {esquema}).values) nomes << v.toString();
    return nomes;
  };
  // Only B-tree indexes are listed, because bt_index_check raises an error for other kinds.
  const QStringList indices = relacoes(
      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN pg_am a ON a.oid = c.relam "
      "WHERE n.nspname = ? AND c.relkind = 'i' AND a.amname = 'btree' ORDER BY c.relname");
  const QStringList tabelas = relacoes(
      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = ? AND c.relkind = 'r' ORDER BY c.relname");
  const auto qualificado = [&](const QString& nome) { return identificador(esquema) + u'.' + identificador(nome); };
  // bt_index_check reports damage by raising an error, so the exception is the finding itself. It
  // is caught for each index, and the remaining ones are still checked. The lambda runs before the
  // repair and again after it.
  const auto indicesdanificados = [&] {
    QStringList danos;
    for (const QString& i : indices) try {
        destino.selectNative(QStringLiteral("SELECT %1.bt_index_check(?::regclass)").arg(amcheck), {qualificado(i)});
      } catch (const db::DbError& e) {
        danos << i + QStringLiteral(": ") + e.nativeText();
      }
    return danos;
  };
  QStringList heap;
  // verify_heapam returns one row for each damage and none for a sound table. An error while it
  // runs counts as damage of that table too, so it also keeps the repair from starting.
  for (const QString& t : tabelas) try {
      const db::Rows linhas = destino.selectNative(
          QStringLiteral("SELECT blkno, offnum, msg FROM %1.verify_heapam(?::regclass)").arg(amcheck), {qualificado(t)});
      for (int l = 0; l < linhas.rowCount; ++l)
        heap << QStringLiteral("%1 bloco %2: %3").arg(t, linhas.values[size_t(l * 3)].toString(), linhas.values[size_t(l * 3 + 2)].toString());
    } catch (const db::DbError& e) {
      heap << t + QStringLiteral(": ") + e.nativeText();
    }
  r.danos = heap + indicesdanificados();
  // With damage in a table nothing is rebuilt, and the findings are handed back as what remains.
  if (!heap.isEmpty()) {
    r.restantes = r.danos;
    return;
  }
  try {
    // PostgreSQL refuses both REINDEX SCHEMA and VACUUM inside a transaction block, so the
    // connection must not have one open here.
    destino.executeNative(QStringLiteral("REINDEX SCHEMA ") + identificador(esquema));
    QStringList todas;
    for (const QString& t : tabelas) todas << qualificado(t);
    // VACUUM without a table list would take the whole database, other catalogs included, hence
    // the test for an empty list.
    if (!todas.isEmpty()) destino.executeNative(QStringLiteral("VACUUM (ANALYZE) ") + todas.join(QStringLiteral(", ")));
  } catch (const db::DbError& e) {
    r.erro = e.nativeText();
    return;
  }
  // Only the indexes are checked again: this point is reached with no damage found in the tables.
  r.restantes = indicesdanificados();
}

// --- recovery -------------------------------------------------------------

// A file name as one argument of a dot-command of the sqlite3 shell.
QString argumentodoshell(QString caminho) {
  // Between double quotes the shell reads "\" as an escape, so it is doubled before the quotes get
  // theirs.
  caminho.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
  return u'"' + caminho + u'"';
}

// Whether a statement of the shell's output is its transaction's BEGIN,
// COMMIT or ROLLBACK, after the blanks and comments before it.
bool controledetransacao(const char* sql) {
  QByteArray t(sql);
  // Each turn drops one comment, as several may stand before the statement. A comment that never
  // ends leaves nothing, and the answer is false.
  for (;;) {
    t = t.trimmed();
    if (t.startsWith("--")) {
      const qsizetype fim = t.indexOf('\n');
      t = fim < 0 ? QByteArray() : t.mid(fim + 1);
    } else if (t.startsWith("/*")) {
      const qsizetype fim = t.indexOf("*/");
      t = fim < 0 ? QByteArray() : t.mid(fim + 2);
    } else {
      break;
    }
  }
  t = t.toUpper();
  // The word must end there: "END;" counts, a statement beginning with "ENDERECO" does not. The
  // BEGIN and END within a trigger do not count either, as its text starts with CREATE.
  for (const char* palavra : {"BEGIN", "COMMIT", "END", "ROLLBACK"})
    if (t.startsWith(palavra) && (t.size() == qsizetype(qstrlen(palavra)) || !std::isalnum(uchar(t[qstrlen(palavra)]))))
      return true;
  return false;
}

// The shell's statements run into a new file in one transaction of their
// own: the shell's BEGIN and COMMIT, and the ROLLBACK that ends a .dump
// that met a damaged page, are left out.
bool carregasql(const QString& sql, const QString& arquivo, QString& erro) {
  QFile f(sql);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = platform::fileErrorText(f);
    return false;
  }
  const QByteArray texto = f.readAll();
  Sqlite s;
  if (!s.abre(arquivo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, erro)) return false;
  if (sqlite3_exec(s.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errmsg(s.db));
    return false;
  }
  // sqlite3_prepare_v2 compiles one statement and sets proximo just past it; the loop ends at the
  // zero byte that closes a QByteArray.
  for (const char* resto = texto.constData(); *resto;) {
    sqlite3_stmt* st = nullptr;
    const char* proximo = nullptr;
    int passo = sqlite3_prepare_v2(s.db, resto, -1, &st, &proximo);
    resto = proximo;
    // st is null when only blanks or comments were left, which is no error. A transaction
    // statement is compiled but not run, and passo stays SQLITE_OK.
    if (passo == SQLITE_OK && st && !controledetransacao(sqlite3_sql(st))) {
      while ((passo = sqlite3_step(st)) == SQLITE_ROW) {
      }
      // Turning DONE into OK lets the one test below cover both a failed compilation and a failed
      // run.
      if (passo == SQLITE_DONE) passo = SQLITE_OK;
    }
    // Finalized before any return, or the open statement would keep the connection from closing.
    sqlite3_finalize(st);
    if (passo != SQLITE_OK) {
      erro = QString::fromUtf8(sqlite3_errmsg(s.db));
      return false;  // closing the connection rolls the transaction back
    }
  }
  if (sqlite3_exec(s.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    erro = QString::fromUtf8(sqlite3_errmsg(s.db));
    return false;
  }
  return true;
}

}  // namespace

// The order matters: the tables need their catalog and the reference data needs the tables. A
// DbError goes on to the caller.
void criabanco(db::Database& destino, const QString& catalogo, const std::vector<const db::TableDef*>& tabelas) {
  destino.createCatalog(catalogo);
  db::installTables(destino, tabelas);
  db::fillReferenceData(destino, tabelas);
}

// False means either that something already has this name, be it a file or a folder, or that mkdir
// failed. Only the last level is made, so the parent folder has to exist.
bool criadiretorio(const QString& caminho) {
  if (QFileInfo::exists(caminho)) return false;
  return QDir().mkdir(caminho);
}

// Waits while the event loop keeps running, so other handlers can run before this returns and the
// caller must allow for state they change. Pending events are handled once even for a wait of
// zero, and a negative one counts as zero.
void espera(qint64 milissegundos) {
  const qint64 fim = ui::clock().msecs() + std::max<qint64>(milissegundos, 0);
  QCoreApplication::processEvents();
  QEventLoop laco;
  ui::ClockTimer* t = ui::clock().createTimer(&laco);
  t->setSingleShot(true);
  // The interval is an int: a longer wait is made of several.
  const auto arma = [&] {
    // Worked out from the fixed end each time, so the parts do not add up their delays. A wait of
    // 3000000000 ms is armed first for 2147483647 and then for about 852516353.
    const qint64 resto = fim - ui::clock().msecs();
    if (resto <= 0) return false;
    t->setInterval(int(std::min<qint64>(resto, std::numeric_limits<int>::max())));
    t->start();
    return true;
  };
  QObject::connect(t, &ui::ClockTimer::timeout, &laco, [&] {
    // Also covers a timer that fires a little early: it is armed again for the rest, and the loop
    // ends only once the time is up.
    if (!arma()) laco.quit();
  });
  if (arma()) laco.exec();
}

// Returns the reason for refusing the file, or an empty string when it may be restored. It looks
// for tables foreign to the catalog; a table that the file lacks is not reported.
QString verificaarquivo(db::Database& destino, const QString& catalogo, const QString& arquivo) {
  if (!QFileInfo(arquivo).isFile()) return QStringLiteral("O arquivo %1 não existe").arg(arquivo);
  QString erro;
  QStringList tabelas;
  if (destino.backend() == db::Backend::Sqlite) {
    // The full check is used here, because the file may have been anywhere since it was made. An
    // empty answer would mean approval, so a failure without a message gets one.
    if (!integro(arquivo, erro) || !tabelasdoarquivo(arquivo, tabelas, erro)) return erro.isEmpty() ? QStringLiteral("arquivo inválido") : erro;
  } else if (!tabelasdodump(arquivo, catalogo, tabelas, erro)) {
    return erro;
  }
  const QStringList atuais = tabelasatuais(destino, catalogo);
  for (const QString& t : tabelas)
    if (!atuais.contains(t, Qt::CaseInsensitive) && !db::schema().find(catalogo, t))
      return QStringLiteral("a tabela %1 não é do catálogo %2").arg(t, catalogo);
  return {};
}

ResultadoCopia backuprestaura(db::Database& destino, const QString& tipo, const QString& catalogo, const QString& arquivo) {
  ResultadoCopia r;
  const bool embutido = destino.backend() == db::Backend::Sqlite;
  try {
    if (!destino.catalogExists(catalogo)) {
      r.erro = QStringLiteral("O catálogo %1 não existe").arg(catalogo);
      return r;
    }
    // "1" makes a backup into arquivo; any other value restores from it.
    if (tipo == QLatin1String("1")) {
      r.ok = embutido ? copiaembutida(destino, catalogo, arquivo, r.erro) : copiaservidor(destino, catalogo, arquivo, r.erro);
      return r;
    }
    r.erro = verificaarquivo(destino, catalogo, arquivo);
    if (!r.erro.isEmpty()) return r;
    // The present contents are saved beside the source, vendas.bak giving vendas.bak.antes, before
    // anything is overwritten. If that fails the restore does not start; if the restore itself
    // fails, the name stays in the result so the caller can go back to it.
    r.copiaseguranca = arquivo + QStringLiteral(".antes");
    const bool guardado = embutido ? copiaembutida(destino, catalogo, r.copiaseguranca, r.erro)
                                   : copiaservidor(destino, catalogo, r.copiaseguranca, r.erro);
    if (!guardado) {
      r.copiaseguranca.clear();
      return r;
    }
    r.ok = embutido ? restauraembutida(destino, catalogo, arquivo, r.erro) : restauraservidor(destino, catalogo, arquivo, r.erro);
  } catch (const db::DbError& e) {
    // Also reached by errors from verificaarquivo, which queries the destination and does not
    // catch them itself.
    r.ok = false;
    r.erro = e.nativeText();
  }
  return r;
}

ResultadoReparo reparabanco(db::Database& destino, const QString& catalogo, const QString& pastacopia) {
  ResultadoReparo r;
  // Set first, as both repairs take the catalog's name from the result they fill.
  r.catalogo = catalogo;
  try {
    if (!destino.catalogExists(catalogo)) {
      r.erro = QStringLiteral("O catálogo %1 não existe").arg(catalogo);
      return r;
    }
    if (destino.backend() == db::Backend::Sqlite)
      reparaembutido(destino, r, pastacopia);
    else
      reparaservidor(destino, r);
  } catch (const db::DbError& e) {
    r.erro = e.nativeText();
  }
  // Done after a failure too, since the repair may have rebuilt part of the catalog's indexes by
  // then.
  destino.clearStatementCache();
  return r;
}

QString modulosqlite() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarvendo_sqlite.so")); }

// Rescues what can be read of a damaged embedded catalog: the sqlite3 shell turns a copy into SQL,
// carregasql builds a new file from it, and that file is poured into the catalog only after
// passing the full check. Until that last step the catalog is only read.
ResultadoRecuperacao recuperabanco(db::Database& destino, const QString& catalogo, const QString& modulo) {
  ResultadoRecuperacao r;
  if (destino.backend() != db::Backend::Sqlite) {
    r.erro = QStringLiteral("só um catálogo embutido é recuperado num arquivo novo");
    return r;
  }
  if (!QFileInfo(modulo).isFile()) {
    r.erro = QStringLiteral("o módulo %1 não foi encontrado").arg(modulo);
    return r;
  }
  const QString arquivo = destino.catalogFile(catalogo);
  const QString danificado = arquivo + QStringLiteral(".danificado-") + ui::clock().now().toString(QStringLiteral("yyyyMMddhhmmss"));
  const QString sql = arquivo + QStringLiteral(".recuperado.sql");
  const QString novo = arquivo + QStringLiteral(".recuperado");
  // Leftovers of an interrupted recovery would mix old tables with the new ones.
  for (const QString& f : {sql, novo}) QFile::remove(f);
  // The shell reads the dated copy, so the catalog's own file is never
  // opened by another program.
  bool ok = QFile::copy(arquivo, danificado);
  if (!ok) r.erro = QStringLiteral("não foi possível copiar %1 para %2").arg(arquivo, danificado);
  if (ok) {
    QFile::setPermissions(danificado, QFile::ReadOwner | QFile::WriteOwner);
    // The shell runs its arguments in this order: it opens the copy, loads the module and directs
    // its output to the file, and then carries out the command added at the end.
    const QStringList comum{danificado, QStringLiteral(".load ") + argumentodoshell(modulo),
                            QStringLiteral(".output ") + argumentodoshell(sql)};
    // .dump is the second choice, for when .recover fails or the shell does not offer it. If it
    // succeeds, erro still holds the first failure, which is why it is cleared at the end.
    ok = ferramenta(QStringLiteral("sqlite3"), comum + QStringList{QStringLiteral(".recover")}, r.erro) ||
         ferramenta(QStringLiteral("sqlite3"), comum + QStringList{QStringLiteral(".dump")}, r.erro);
  }
  ok = ok && carregasql(sql, novo, r.erro);
  if (ok && !integro(novo, r.erro)) {
    r.erro = QStringLiteral("o arquivo recuperado não está íntegro: ") + r.erro;
    ok = false;
  }
  if (ok) {
    try {
      // An unfinished cached statement could hold a read open on the catalog, and SQLite refuses
      // to start a backup into a database in that state. The cache is emptied again afterwards, as
      // the contents have changed.
      destino.clearStatementCache();
      ok = restauraembutida(destino, catalogo, novo, r.erro);
    } catch (const db::DbError& e) {
      r.erro = e.nativeText();
      ok = false;
    }
    destino.clearStatementCache();
  }
  for (const QString& f : {sql, novo}) QFile::remove(f);
  r.ok = ok;
  if (ok) {
    r.erro.clear();
    // Named only on success, when the dated copy is kept as the sole record of the damaged
    // contents.
    r.danificado = danificado;
  } else {
    // The catalog's file is as it was: the copy beside it is not needed.
    QFile::remove(danificado);
  }
  return r;
}

}  // namespace harbora
