#pragma once
// The database follows the program: a newer program finds the tables and
// columns it declares, created at start-up where they are missing.

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Schema;
}  // namespace db

namespace core {

// The table that keeps the digest of the structure the database was last
// brought up to.
void declaraestrutura(db::Schema& schema);

// The program's catalogs (the non-empty names of nomesbancos).
QStringList catalogosdoprograma();

// A digest of every table the schema declares (columns, keys, indexes,
// seed rows, the version of its reference data) and of its data steps.
QString assinaturaestrutura(const db::Schema& schema);

// While one lives, the digest of the program's schema (db::schema()) is
// computed on a thread of its own beside the caller's work, and the
// structure update of that schema takes it from there instead of computing
// it anew. The schema must not change meanwhile (the start-up holds one
// from its first step to its end).
class AssinaturaAdiantada {
 public:
  AssinaturaAdiantada();
  ~AssinaturaAdiantada();
  AssinaturaAdiantada(const AssinaturaAdiantada&) = delete;
  AssinaturaAdiantada& operator=(const AssinaturaAdiantada&) = delete;

 private:
  bool propria_ = false;
};

// When the digest stored in the database differs from the schema's, adds
// the missing catalogs, tables, columns and indexes, gives the reference
// tables that hold no row their reference data (rows that exist are never
// touched), runs in one transaction the data steps the database has not
// had (db::Schema::dataStep) and stores the new digest; otherwise does
// nothing. Throws DbError, leaving no step half run.
void atualizaestrutura(db::Database& database, const db::Schema& schema);

// Whether the table is the record of the data steps a database has had.
bool registrodepassos(const QString& tabela);
// Forgets, in `catalogo` (the structure's catalog, mestre5, under the name
// the database gives it), the data steps recorded and the structure's
// digest: the next start runs the structure update and every data step
// over the rows as they stand (rows copied whole from a database that had
// none of the steps). Throws DbError.
void esqueceatualizacao(db::Database& database, const QString& catalogo);

}  // namespace core
