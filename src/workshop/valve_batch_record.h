#pragma once
// Valve test batches (NOVA HIDRO VALV): one row per numbered batch of the
// second production line's valves. A batch number is nine digits and "V"
// ("000000042V"); a number typed with letters is kept as typed.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

// Whether a batch of that number is stored.
bool lotevalvulasalvo(const db::Connection& bnc5, const QString& lote);

// One batch, in the table's column order. The counts the form copies as
// typed stay texts; the batch quantity and the two totals are numbers.
struct LoteValvula {
  QString lote;
  QDate data;  // null: none
  double quant = 0;
  QString marca;        // MARCA/FABRI
  QString testada;      // QUANTIA TESTADA
  QString ensaiado;     // the test pressure
  QString comretrab;    // COM RETRABALHO
  QString semretrab;    // SEM RETRABALHO
  QString motivosem;    // MOTIVO SEM: the reason typed under "Com Retrab."
  QString motivocom;    // MOTIVO COM: the reason typed under "Sem Retrab."
  QString quantretrab;  // QUANT RETRABALHO
  QString aposretrab;   // APOS RETRABALHO
  double totalreprov = 0;
  bool cliente = true;  // CLI/FERRO: true "Cliente", false "Ferro Velho"
  QString obs1, obs2;
  bool fechado = false;
  double totalaprov = 0;
  db::LoadedRow lido{};  // the row as read (platform/db/row_version.h)
};

// The number a typed batch text stands for: one to nine digits become nine
// digits and "V" ("42" is 000000042V); any other text comes back as it is.
QString formatalote(const QString& texto);

// The number after the highest stored batch number (of nine digits and
// "V"); 000000001V for an empty table. Numbers typed by hand with letters
// are passed over.
QString proximolote(const db::Connection& bnc5);

// The stored batch of that number.
std::optional<LoteValvula> achalotevalvula(const db::Connection& bnc5, const QString& lote);

// The derived counts: quantity reworked is the with-rework rejections;
// total rejected = reworked - approved after rework + without rework;
// total approved = batch quantity - total rejected. Each text read for its
// leading number (0 for none); nothing is refused, totals may go negative.
struct TotaisLote {
  QString quantretrab;
  double totalreprov = 0;
  double totalaprov = 0;
};
TotaisLote totaislote(const QString& quant, const QString& comretrab, const QString& semretrab, const QString& aposretrab);

enum class GravacaoLote {
  Incluido,  // a new row
  Alterado,  // the stored row rewritten
  Ocupado,   // a new batch whose number another save took meanwhile: nothing written
  Conflito,  // the batch loaded changed where its user changed it, or was deleted: nothing written
};
// What a save of a batch the form loaded found, and the row it left.
struct ConferenciaLote {
  // Conflito: what became of the batch loaded (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  // Written: the row as the form holds it from then on.
  db::LoadedRow linha{};
};
// Saves the batch, in one transaction. A batch the form loaded (`lido`)
// takes only the columns its user changed since, while nobody changed
// those meanwhile: what another station or another road (the closing of
// the batch) wrote of other columns is kept; a loaded row no longer stored
// is the conflict too, and `lido` as no stored row adds it again.
// Otherwise a new batch (novo) is only ever inserted: when its number is
// stored already, the stored row is kept and the save refused; and the
// stored row of the number is rewritten but for its closed mark, or a row
// added.
GravacaoLote gravalotevalvula(const db::Connection& bnc5, const LoteValvula& l, bool novo,
                              const std::optional<db::LoadedRow>& lido = std::nullopt,
                              ConferenciaLote* conferencia = nullptr);

// Marks the batch closed; a number not stored gets a row holding only the
// number and the mark.
void fechalotevalvula(const db::Connection& bnc5, const QString& lote);

// Deletes the batch of that number; false when none was stored.
bool excluilotevalvula(const db::Connection& bnc5, const QString& lote);

// The grid of batches: none, or the open or the closed ones, by date
// (latest first) and number.
void listasemlotes(db::DataControl& lista);
void listalotesvalvula(db::DataControl& lista, bool fechados);

}  // namespace workshop
