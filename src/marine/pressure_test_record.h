#pragma once
// The pressure test of one liferaft checklist apart from its screen: one
// row of TESTE DE PRESSAO per checklist (the start and end times, air
// temperature and humidity, and each compartment's pressures, correction
// and loss) and the mark PT it leaves on the checklist.

#include <QString>
#include <array>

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
// empty reading is 0.
TestePressao letestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa);

// Writes every column of the row and marks the checklist's PT (when the
// checklist is there), in one transaction.
void gravatestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestePressao& t);

// Deletes the row; the checklist keeps its PT.
void excluitestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa);

// A time typed as bare digits with its colon: "930" is "09:30", "1415"
// "14:15"; any other text (one with a colon, an empty one) as it stands.
QString horapressao(const QString& texto);

}  // namespace marine
