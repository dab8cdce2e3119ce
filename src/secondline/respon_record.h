#pragma once
// The persons responsible for the workshop stages of a second-line order:
// one row of RESPONSA SERVICOS (mestre4) per order and working day, and
// one row of RESPONSA VALV per order for its three valve stages. Names are
// stored as typed; the order column holds an order or a valve batch number.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace secondline {

// A stage row: the order (column 0), the twelve stages (1 to 12) and the
// day (13), a text compared as it is ("" is a day like any other).
struct ResponsaveisDia {
  QString os;
  std::array<QString, 12> etapas;
  QString dia;
};

// The valve row: lot forming, valve maintenance, valve test.
struct ResponsaveisValvula {
  QString os;
  std::array<QString, 3> nomes;
};

// What a save of a stage or valve row did.
struct GravacaoResponsaveis {
  // The row the screen loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the screen holds it from then on
};

// The order's row of that day rewritten (its first row, when there are
// more), or added, in one transaction; two stations saving the same order
// and day at once write one row. A row the screen loaded (`lido`) takes
// only the columns its user changed since.
GravacaoResponsaveis gravaresponsaveis(const db::Connection& bnc5, const ResponsaveisDia& r,
                                       const std::optional<db::LoadedRow>& lido = std::nullopt);

// The order's first valve row rewritten, or added, the same way.
GravacaoResponsaveis gravavalvulas(const db::Connection& bnc5, const ResponsaveisValvula& v,
                                   const std::optional<db::LoadedRow>& lido = std::nullopt);

}  // namespace secondline
