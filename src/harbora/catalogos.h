#pragma once
// Operations on the destination's catalogs and the program folder: a
// catalog created and installed, a catalog backed up to a file or restored
// from one, a folder made, a wait that keeps the window alive.

#include <QString>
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

// `tipo` "1": the catalog is copied into `arquivo` (embedded: the backup
// API; server: pg_dump -Fc of its schema), through a temporary file that
// is checked (integrity_check; pg_restore --list) before it takes the
// name. Any other `tipo`: the file is checked, the catalog as it stands is
// copied beside it first (`arquivo` + ".antes"), then restored from it.
ResultadoCopia backuprestaura(db::Database& destino, const QString& tipo, const QString& catalogo, const QString& arquivo);

}  // namespace harbora
