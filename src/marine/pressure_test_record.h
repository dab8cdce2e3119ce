#pragma once
// The pressure test of one liferaft checklist apart from its screen: one
// row of TESTE DE PRESSAO per checklist (the start and end times, air
// temperature and humidity, and each compartment's pressures, correction
// and loss) and the mark PT it leaves on the checklist.

#include <QString>
#include <array>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace marine {

struct TestePressao {
  QString horainicio, horafinal;
  std::array<double, 32> leitura{};  // the readings in the order of their boxes m(0) to m(31)
  QString executado, conferido;

  bool operator==(const TestePressao&) const = default;
};

// The column of reading i: the temperature and humidity at the start (0,
// 1), the seven compartments at the start (2 to 8), the temperature and
// humidity at the end (9, 10), the compartments at the end (11 to 17),
// their corrections (18 to 24) and their losses (25 to 31).
QString colunaleitura(int i);

// The checklist's row, created with its key alone when it has none; an
// empty reading is 0. `lido`, when given, takes the row as read
// (platform/db/row_version.h).
TestePressao letestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa, db::LoadedRow* lido = nullptr);

struct GravacaoPressao {
  // The test the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};

// Writes every column of the row and marks the checklist's PT (when the
// checklist is there), in one transaction. A test the form loaded (`lido`)
// takes only the columns its user changed since; PT is the only column of
// the checklist it writes.
GravacaoPressao gravatestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestePressao& t,
                                  const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes the row; the checklist keeps its PT.
void excluitestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa);

// A time typed as bare digits with its colon: "930" is "09:30", "1415"
// "14:15"; any other text (one with a colon, an empty one) as it stands.
QString horapressao(const QString& texto);

}  // namespace marine
