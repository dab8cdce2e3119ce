#pragma once
// The non-conformities found on a cylinder of a second-line order: one row
// of NCONFORMIDADES (mestre4) per order and serial number, with sixteen
// marks (positions 2 to 17) and the two texts of "Outros" (18 and 19).

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace secondline {

// The check box of each mark, in the order of the table's columns: top to
// bottom in each frame of the panel.
inline constexpr std::array<int, 16> kMarcasNconf{0, 1, 2, 3, 4, 9, 8, 7, 14, 13, 12, 11, 10, 19, 18, 17};

struct NConformidade {
  QString os;
  QString nserie;
  std::array<bool, 16> marcas{};  // in column order (kMarcasNconf)
  // Read: nullopt for a stored Null.
  std::optional<QString> outros1;
  std::optional<QString> outros2;

  bool algumamarca() const;
};

// The row at the record set's current position (a NULL flag is not found).
NConformidade lenconformidade(const db::RecordSet& rs);

// The first row of the pair.
std::optional<NConformidade> achanconformidade(const db::Connection& bnc5, const QString& os, const QString& nserie);

// The key of the pair's row as the form holds it (db::ScreenRow).
QString chavenconformidade(const QString& os, const QString& nserie);

struct GravacaoNConformidade {
  // The row the form loaded was changed where its user changed it, or
  // deleted (or, opened as new, made meanwhile), since: nothing was written.
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // saved: the row as the form holds it from then on
};
// Rewrites the pair's row, or adds it, in one transaction. A row the form
// loaded (`lido`; not stored: opened as new) takes only what its user
// changed since; without it every column is written.
GravacaoNConformidade gravanconformidade(const db::Connection& bnc5, const NConformidade& n,
                                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// Removes the pair's row.
void excluinconformidade(const db::Connection& bnc5, const QString& os, const QString& nserie);

}  // namespace secondline
