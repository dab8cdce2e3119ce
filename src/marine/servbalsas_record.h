#pragma once
// The services sheet of a liferaft's checklist apart from its screen: the
// lines of VERSO, one per service code of a ship, liferaft and checklist,
// and the sheet's remarks in VERSORODAPE.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/row_version.h"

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
// `lido`, when given, takes the row as read (no stored row when there is
// none; platform/db/row_version.h).
std::optional<LinhaVerso> leverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& servico,
                                  db::LoadedRow* lido = nullptr);

// What a save of a line or of the remarks did.
struct GravacaoVerso {
  bool gravada = false;  // false: nothing stored
  // The line (or remarks) the sheet loaded changed where its user changed
  // it, or was deleted, since, or was added meanwhile in place of a new
  // one: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the sheet holds it from then on
};

// Stores the line in one transaction: a new row when the sheet has no line
// of its code, otherwise every row of the code gets its values (the
// invoice marks stay). Nothing stored for a checklist number below 1. A
// line the sheet loaded (`lido`: its row of that code, or none when it
// showed the code as new) takes only the columns its user changed since;
// its entry date, the service date the sheet was given, counts as changed
// only when that differs from the date loaded, so a date the checklist
// stamped meanwhile stays.
GravacaoVerso gravaverso(const db::Connection& bnc5, const FolhaVerso& folha, const LinhaVerso& linha,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes one line by its row number.
void excluilinhaverso(const db::Connection& bnc5, int id);

// Deletes every line and the remarks of the sheet, in one transaction.
void excluifolhaverso(const db::Connection& bnc5, const FolhaVerso& folha);

// The sheet's remarks; empty without a row or for a null. `lido`, when
// given, takes the row as read (no stored row when there is none).
QString leobsverso(const db::Connection& bnc5, const FolhaVerso& folha, db::LoadedRow* lido = nullptr);
// Writes the remarks, adding the sheet's row when it has none, under the
// sheet's turn (two stations at once leave one row); remarks the sheet
// loaded (`lido`) are written only when its user changed them and nobody
// else did meanwhile (a row made meanwhile in place of none included).
GravacaoVerso gravaobsverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& obs,
                            const std::optional<db::LoadedRow>& lido = std::nullopt);

// A quantity or price box read as a number: an empty box is 0, a text that
// reads as no number gives nothing.
std::optional<double> numeroverso(const QString& texto);

// A line's total: the quantity at the unit price.
db::Money totalverso(double quantidade, db::Money unitario);

}  // namespace marine
