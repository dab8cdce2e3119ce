#pragma once
// A register's row written whole by its code: a new row, or over the row
// that has the code, in one transaction.

#include <QString>
#include <QVariant>
#include <utility>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace registers {

// Each column with its value; an invalid QVariant is a box that held no
// number: the column keeps what it has on an existing row and gets no
// value on a new one. `chave` names the code column, which is among them.
// With the row as the screen loaded it (platform/db/row_version.h), an
// existing row gets only the columns whose value differs from the one
// loaded, and only while nobody changed those meanwhile; nothing
// otherwise: the claim tells what became of it. Saved, its `current` is
// the row as the screen holds it now (RowClaim::saved).
using Colunas = std::vector<std::pair<QString, QVariant>>;
db::RowClaim gravapelocodigo(const db::Connection& bnc, const QString& tabela, const QString& chave, const QVariant& codigo,
                             const Colunas& colunas, const std::optional<db::LoadedRow>& lido = std::nullopt);

// Inside the caller's transaction, before it looks its lines up: the
// layer's turn of each line one owner holds in `tabela` that the writer may
// add (a client's phones or price lines, a party's mail addresses, a
// service's components, a supplier's products), by the table's key, the
// owner's values first and then the line's, so that a line looked up and
// not found is inserted once and a second station, by this road or any
// other writing that key, finds the first one's (the embedded database's
// write transaction already serialises them). Several lines' turns are
// taken in one order, the database's, so two writers of the same lines
// never wait for each other crosswise.
void vezdaslinhas(const db::Connection& c, const QString& tabela, const db::Params& dono, const QStringList& linhas);
// The entries that hold more than blanks, as they stand.
QStringList naovazias(const QStringList& entradas);

// Inside a deletion's transaction, before anything is deleted: the row of
// `codigo` in `tabela` as the screen loaded it (platform/db/row_version.h)
// is claimed whole and stays locked until the transaction ends. Free while
// nobody changed or deleted it since the load; otherwise nothing may be
// deleted, and the claim tells who changed or deleted it and when. Nothing
// loaded (a deletion from a list of rows, which shows none loaded), or a
// code the screen never looked up (typed and deleted at once): Free,
// nothing checked, the deletion going by the code alone.
db::RowClaim reclamaexclusao(const db::Connection& c, const QString& tabela, const QString& chave, const QVariant& codigo,
                             const std::optional<db::LoadedRow>& lido);

// The screen shows a stored row of `codigo` (`tela`) that no row has any
// longer: the Deleted claim, telling who deleted it and when; nothing while
// a row has the code or the screen holds no stored row of it.
std::optional<db::RowClaim> excluidodesde(const db::Connection& c, const QString& tabela, const QString& chave,
                                          const QVariant& codigo, const db::ScreenRow& tela);

// "[a], [b], [c]", or joined by another separator.
QString listacolunas(const QStringList& nomes, const QString& separador = QStringLiteral(", "));

}  // namespace registers
