#pragma once
// Operations on the destination's catalogs and the program folder: a
// catalog created and installed, a catalog backed up to a file or restored
// from one, a folder made, a wait that keeps the window alive.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace harbora {

// Creates the catalog (embedded: <catalog>.db attached; server: its
// schema) when missing and installs the declared tables of it that are
// missing, with their reference data. Throws db::DbError.
void criabanco(db::Database& destino, const QString& catalogo, const std::vector<const db::TableDef*>& tabelas);

// Makes the one folder; false when it exists already, its parent is
// missing or it cannot be made.
bool criadiretorio(const QString& caminho);

// Returns once `milissegundos` have passed on the program's clock, the
// event loop running meanwhile (at least one turn).
void espera(qint64 milissegundos);

struct ResultadoCopia {
  bool ok = false;
  QString erro;         // what failed; never holds a password
  QString copiaseguranca;  // a restore: where the catalog as it was is kept
};

// Whether `arquivo` may restore the catalog: empty when it can, else why
// not (missing, not a backup of this backend, damaged, or holding tables
// that are not the catalog's).
QString verificaarquivo(db::Database& destino, const QString& catalogo, const QString& arquivo);

// `tipo` "1": the catalog is copied into `arquivo` (embedded: the backup
// API; server: pg_dump -Fc -Z0 of its schema), through a temporary file that
// is checked (integrity_check; pg_restore --list) before it takes the
// name. Any other `tipo`: the file is checked (verificaarquivo), the catalog as it stands is
// copied beside it first (`arquivo` + ".antes"), then restored from it.
ResultadoCopia backuprestaura(db::Database& destino, const QString& tipo, const QString& catalogo, const QString& arquivo);

struct ResultadoReparo {
  QString catalogo;
  QStringList danos;        // what the checks found, before any repair
  QStringList restantes;    // what is still damaged after the repair
  QString copiaseguranca;   // the catalog as it was, before anything ran
  QString erro;             // a failure of the repair itself
  bool reparado() const { return erro.isEmpty() && restantes.isEmpty(); }
};

// Checks and repairs one catalog of the destination, never losing data:
// embedded, the file copied aside, integrity_check and foreign_key_check,
// then REINDEX and VACUUM when only indexes are damaged (or nothing is);
// damage to a table is reported and the file left as it is. Server: every
// index through bt_index_check and every table through verify_heapam
// (amcheck), then REINDEX SCHEMA and VACUUM (ANALYZE) when the heap is
// sound; heap damage is reported.
ResultadoReparo reparabanco(db::Database& destino, const QString& catalogo, const QString& pastacopia);

// The SQLite extension module with the collation and functions of the
// catalogs, as the sqlite3 shell loads it: tarvendo_sqlite.so in the
// program's own folder.
QString modulosqlite();

struct ResultadoRecuperacao {
  bool ok = false;
  QString erro;        // what failed; the catalog's file was left as it was
  QString danificado;  // once recovered: the damaged file, kept under a dated name
};

// An embedded catalog whose tables are damaged, recovered into a new file
// by the sqlite3 shell (.recover, or .dump where the shell cannot read the
// file's pages), with `modulo` loaded. The new file takes the catalog's
// place only once integrity_check finds it sound; the damaged file is kept
// beside it as <file>.danificado-yyyyMMddhhmmss. On any failure the
// catalog's file is left as it was.
ResultadoRecuperacao recuperabanco(db::Database& destino, const QString& catalogo, const QString& modulo = modulosqlite());

}  // namespace harbora
