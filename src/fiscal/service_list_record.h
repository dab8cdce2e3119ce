#pragma once
// The service-list register (item_lista_servico, catalog mestre1): the items
// of the national list of services the firm names on its service invoices,
// one row a code, each with its description and the user's mark "Não
// Mostrar" (naover: null until the user first flips it). The register keeps
// them; the note form offers them in its service-list combo.
//
// Writes need the note form's rights, which the caller reads from the users
// area (security::direitosDe("pedidos")): saving and marking the right to
// save, deleting the right to delete. A refusal writes nothing. A statement
// the database refuses throws db::DbError and leaves the table as it was.

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class Schema;
}  // namespace db

namespace security {
struct Direitos;
}

namespace fiscal {

// The table, its code unique, so that two stations adding one code make
// one row.
void declareServiceListSchema(db::Schema& schema);

enum class RecusaItemLista {
  Nenhuma,
  SemCodigoOuDescricao,  // the code or the description is empty
  SemDireitoGravar,
  SemDireitoExcluir,
  Conflito,  // the item loaded changed where its user changed it, or was deleted: nothing written
};

// --- The register's list ------------------------------------------------

// Points the register's data control at every item (codigo, descricao,
// naover), ordered by code, on the key BNC, and reads it.
void listaitenslista(db::DataControl& item1);

// --- Changes --------------------------------------------------------------

// The item of this code as stored, for the register to edit (no stored row
// when there is none).
db::LoadedRow leitemlista(const db::Connection& bnc, const QString& codigo);

// Saves the item by its code: a new code adds a row with no mark, a stored
// one gets this description (and the code as typed); the mark stays as it
// was. An item the register loaded (`lido`) takes only what its user
// changed since; while another writer changed that too, or deleted the
// item, nothing is written and `conflito` (when given) tells.
RecusaItemLista gravaitemlista(const db::Connection& bnc, const QString& codigo, const QString& descricao,
                               const security::Direitos& direitos, const std::optional<db::LoadedRow>& lido = std::nullopt,
                               db::RowClaim* conflito = nullptr);

// Sets (marca true) or clears the mark of every item, in one statement.
RecusaItemLista marcaitenslista(const db::Connection& bnc, bool marca, const security::Direitos& direitos);

// Flips the mark of the item of this code: true becomes false, false true,
// and no mark becomes false.
RecusaItemLista viraitemlista(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos);

// Deletes the item of this code with the audit row "Excluiu : <code>, " of
// `formulario`, both or neither.
RecusaItemLista excluiitemlista(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos,
                                const QString& formulario);

// --- The note form's combo ------------------------------------------------

// One entry per item, marked or not, ordered by code: the code, two blanks
// and the description (a null one as empty). The note form takes the code
// back as the text before the first blank.
QStringList entradasitemlista(const db::Connection& bnc);

}  // namespace fiscal
