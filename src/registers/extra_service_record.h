#pragma once
// The extra services (SERVICO EXTRA): services priced and sold outside the
// services register, their code beginning with "6", with three prices, a
// profit percentage and a cost. Their components are kept as the
// services' are (service_components_record.h).

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

// An extra service as the register's boxes hold it: numbers as typed
// (decimal comma), flags as ticked.
struct FichaExtra {
  QString codigo;                // t(0)
  QString servico;               // t(1)
  QString valor[3];              // M(0) to M(2)
  bool pagarcomissao = false;    // ch1
  bool podedardesconto = false;  // ch2
  QString lucro;                 // M(3)
  QString custo;                 // M(4)
  QString descricaoingles;       // t(2)
  QString ncm;                   // t(3)
  bool web = false;              // Check1
  // The row as read (fichaextra) or as the screen loaded it for a save
  // (none: no check); see gravaextra.
  std::optional<db::LoadedRow> lido{};
};

// The extra service of that code; numbers as their text ("0" for none).
std::optional<FichaExtra> leextra(const db::Connection& bnc, const QString& codigo);
// The same of the current row of a record set of SERVICO EXTRA.
FichaExtra fichaextra(const db::RecordSet& rs);

// A code the register saves begins with "6".
bool codigoextravalido(const QString& codigo);

// Writes the twelve columns, a new row or over the row of its code; a
// number that is no number keeps its column (none on a new row). With the
// row as the screen loaded it, only the columns its user changed, while
// nobody changed those meanwhile (as gravapelocodigo says): the cost the
// recalculation writes, or another station's change to other columns,
// stays.
db::RowClaim gravaextra(const db::Connection& bnc, const FichaExtra& ficha);
// Deletes the extra service; its components stay. With the row as the
// screen loaded it, only while nobody changed or deleted it since
// (reclamaexclusao): otherwise nothing is deleted and the claim returned
// tells what became of it.
db::RowClaim excluiextra(const db::Connection& bnc, const QString& codigo,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// Points the list at every extra service by code.
void listaextras(db::DataControl& lista);

}  // namespace registers
