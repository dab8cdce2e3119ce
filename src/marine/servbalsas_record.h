#pragma once
// The services sheet of a liferaft's checklist apart from its screen: the
// lines of VERSO, one per service code of a ship, liferaft and checklist,
// and the sheet's remarks in VERSORODAPE.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace marine {

// The checklist a sheet belongs to.
struct FolhaVerso {
  int ordem = 0;
  int navio = 0;
  int balsa = 0;
};

struct LinhaVerso {
  QString servico;
  QString descricao;
  double quantidade = 0;
  db::Money unitario;
  db::Money total;
  QString ingles;
  QDate lancamento;

  bool operator==(const LinhaVerso&) const = default;
};

// The sheet's line of that service code; nulls read as empty texts and 0.
std::optional<LinhaVerso> leverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& servico);

// Stores the line in one transaction: a new row when the sheet has no line
// of its code, otherwise every row of the code gets its values (the
// invoice marks stay). False, storing nothing, for a checklist number
// below 1.
bool gravaverso(const db::Connection& bnc5, const FolhaVerso& folha, const LinhaVerso& linha);

// Deletes one line by its row number.
void excluilinhaverso(const db::Connection& bnc5, int id);

// Deletes every line and the remarks of the sheet, in one transaction.
void excluifolhaverso(const db::Connection& bnc5, const FolhaVerso& folha);

// The sheet's remarks; empty without a row or for a null.
QString leobsverso(const db::Connection& bnc5, const FolhaVerso& folha);
// Writes the remarks, adding the sheet's row when it has none.
void gravaobsverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& obs);

// A quantity or price box read as a number: an empty box is 0, a text that
// reads as no number gives nothing.
std::optional<double> numeroverso(const QString& texto);

// A line's total: the quantity at the unit price.
db::Money totalverso(double quantidade, db::Money unitario);

}  // namespace marine
