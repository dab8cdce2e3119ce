#pragma once
// The order item list of the identification sheet apart from the sheet: a
// unit read back from a row of the list, the normal form of the number
// boxes, and a cell of the list changed in place.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "workshop/hydro_record.h"

namespace workshop {

// A stored number as a number box shows it: blanks, tabs and line feeds
// skipped, a leading number read with "." or "," as its decimal point
// (so "5,2" and " 5.2" both read 5.2), then written with a decimal comma;
// "" and a text without a leading number give "0".
QString numerocaixa(const QString& texto);

// Row `linha` of the unit list (the columns of unidadesdaordem) fills the
// sheet's boxes: the boxes the load empties are emptied first (t(2), t(3)
// and c3 among them); a field that cannot be read leaves its box as the
// clearing left it, and a box outside the clearing keeps what it held.
void pegaiten1(const db::RecordSet& lista, int linha, Equipamento& e);

// Whether a field of the unit list changes in place: the order, the row's
// number, the seal, the approval and the transfer flag never do.
bool campoalteravel(const QString& campo);
// The fields of the unit list that change in place.
QStringList camposalteraveis();

// The text typed into a grid's cell as a value of the column: "Sim" or
// "Não" ("Verdadeiro", "Falso") for a flag, a decimal comma or point for a
// number, day/month/year with or without the time of day for a date, the
// text trimmed for a text that fits the column; an empty text is null but
// for a text column. Nothing when the text is no value of the column.
std::optional<QVariant> valordigitado(const db::ColumnDef& c, const QString& texto);

// Row `linha` of the unit list as the grid shows it, for the save of one
// of its cells (platform/db/row_version.h): each field under the column it
// shows. The list reads no version, so a cell is checked by its field's
// value as read.
db::LoadedRow linhadalista(const db::RecordSet& lista, int linha);

// The notice of a unit gone since the list read it, the claim telling
// who deleted it: "Cilindro não encontrado: excluído por esta estação."
// for this station's own deletion, else by another station, named with
// when where its deletion was recorded.
QString cilindroexcluido(const db::RowClaim& claim);

// What became of a cell of the unit list typed into.
struct AlteracaoUnidade {
  // The refusal's text; nothing when written (or nothing to write).
  std::optional<QString> recusa{};
  // The field was changed meanwhile by another writer: nothing was
  // written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
};

// A cell of the unit list written to the unit's row (by INDICE): the list
// field's column, with the typed text as its column reads it ("Sim"/"Não"
// for a flag, a decimal comma for a number, day/month/year for a date),
// only when it differs from `lido`, the row as the list read it, and only
// while nobody changed that field since: another station's or another
// road's change to the row's other fields (its seal among them) is kept.
// The refusal's text when the field does not change in place, the text
// does not fit the column or the unit is no longer stored. A new asset
// number takes the unit's seal in the register (selos, bnc6) with it, and
// a new service code or serial number the unit's parts (PECAS), in the
// same transaction.
AlteracaoUnidade alteraunidade(const db::Connection& bnc4, const db::Connection& bnc6, qint64 indice, const QString& campo,
                               const QString& texto, const db::LoadedRow& lido);

}  // namespace workshop
