#pragma once
// The cylinders of a second-line batch as the batch entry form saves and
// deletes them: the batch's ORDEM row made by its first cylinder, each
// cylinder a NOVA HIDRO row found by its entry number (NUMERO), the next
// entry number, and the two deletions.

#include <QDate>
#include <QString>
#include <optional>

#include "secondline/cylinder_record.h"

namespace db {
class Connection;
}  // namespace db

namespace secondline {

// The batch in hand: its number and its entry date as typed (day/month/year).
// `novo`: the form made the number for a batch that had no order row yet.
struct LoteP1 {
  QString numero;
  QString dataentrada;
  bool novo = false;
  // The batch's order row as the form shows it (none: not loaded): the save
  // writes DATA ENTRADA only when its user changed it since, and writes
  // nothing while another writer changed it too (`conflito`, returned 0);
  // saved, it holds the row as the form does from then on.
  std::optional<db::LoadedRow> lida = std::nullopt;
  std::optional<db::RowClaim> conflito = std::nullopt;
};

// The entry number a save is asked to write: 0 asks for the next one. A
// number shown as free (`livre`, as the form shows every number it
// computed) that a row holds by the time of the save was taken meanwhile
// by another station: the cylinder takes the next number instead of
// replacing that row. A number not shown as free replaces its row.
struct Entrada {
  int numero = 0;
  bool livre = true;
};

// Saves the cylinder in one transaction, under the lock of the second-line
// orders. A new batch whose number another station's order took meanwhile
// takes the next batch number, written back into `lote`. Then the batch's
// ORDEM row (made with DATA EMISSAO `hoje` when the batch has none),
// producao p1 and DATA ENTRADA written; then the cylinder's row of that
// entry number, new or replaced (a replaced row keeps the columns this save
// does not write). The next number is the highest NUMERO of the batch's
// rows of either line plus one. The batch entry form writes its own
// columns of `c` only: order, service, number, manufacture, last test,
// manufacturer, type, capacity, the two pressures, next inspection and
// test, seal, the three levels (servicos 8 to 10) and the last inspecting
// company, which with level 3 done is the first ten characters of
// `empresa`. Returns the entry number written. Throws DbError (a date or
// capacity its column cannot take is a conversion failure); nothing is
// then written.
int gravacilindrolote(const db::Connection& bnc4, LoteP1& lote, const CilindroP1& c, Entrada entrada, QDate hoje,
                      const QString& empresa);

// The batch's second-line cylinders, the highest entry number first.
Consulta consultaentradasp1(const QString& lote);

// The cylinder the menu deletes: the key (INDICE) of the first row of the
// batch, of either line, with that service, cylinder number, manufacturer
// and month/year of manufacture (an empty box matches an empty or null
// column); nullopt when none.
std::optional<qint64> cilindroexcluido(const db::Connection& bnc4, const CilindroP1& c);
// Deletes that one row.
void excluicilindro(const db::Connection& bnc4, qint64 indice);
// Deletes every row of the batch, of either line, with that cylinder
// number; returns how many went.
qint64 excluinumerocilindro(const db::Connection& bnc4, const QString& lote, const QString& numero);

}  // namespace secondline
