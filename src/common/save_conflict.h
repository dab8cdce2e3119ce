#pragma once
// What the user decides when a save finds the columns its user changed
// changed meanwhile by another writer, or its row deleted, since it was
// loaded (platform/db/row_version.h).

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/row_version.h"

class QWidget;

namespace common {

// The captions a form shows over the boxes of its columns, by column name
// in lower case: the boxes below name a field as its user reads it on the
// screen; a column the form gives none is named as its table names it.
using Rotulos = QHash<QString, QString>;

// The caption a form shows for a box, without a closing colon (ui::captionOf).
QString legendadacaixa(const QWidget& caixa);
// The name the boxes give a column: its caption, else a caption of the
// current form that reads as the column's name without accents, case and
// punctuation ("observacoes" is "Observações"), else the column itself.
QString nomedocampo(const Rotulos& rotulos, const QString& coluna);

enum class DecisaoConflito {
  Sobrescrever,  // save again over the other station's change, or create the deleted row again
  Recarregar,    // show the row as it is stored now
  Cancelar,      // back to the screen as it stands, nothing saved
};

// Who changed or deleted the row a claim found: "esta estação" when it
// was the saving station, through another road; else "outra estação",
// with its writer and when where known ("outra estação (BETO em
// ESTACAO2, em 31/12/2026 às 09:05)").
QString quemalterou(const db::RowClaim& claim);

// Tells who changed the row ("esta estação" when it was the saving
// station, through another road; else the other station's writer and
// when) and which fields, where known, and asks: Yes writes the user's
// fields over the change, No reloads, Cancel (the default) goes back to
// the screen. A deleted row, told who deleted it the same way: Yes creates
// it again, No (the default) goes back. A key the screen never loaded
// whose row exists: Yes writes the screen over that row, No (the default)
// goes back. Fields are named by `rotulos`.
DecisaoConflito decideconflito(const db::RowClaim& claim, const Rotulos& rotulos = {});

// Asks as decideconflito and does what the user chose: `gravadenovo` saves
// again with the claim's current row as the row loaded (the user's fields
// over the change, the rest as it stands; or a deleted row created again),
// `recarrega` shows the row as stored.
void resolveconflito(const db::RowClaim& claim, const std::function<void(const db::LoadedRow& atual)>& gravadenovo,
                     const std::function<void()>& recarrega, const Rotulos& rotulos = {});

// A form's save of a row it loaded: `grava` saves with the row as loaded
// and hands back the claim when the save found a conflict (nothing
// written). Each conflict is asked about as resolveconflito does; saved
// again from the claim's current row when the user says so. True once a
// save went through (it wrote, or refused for a reason of its own); false
// when the user reloaded (`recarrega`) or went back to the screen.
bool gravaperguntando(std::optional<db::LoadedRow> lido,
                      const std::function<std::optional<db::RowClaim>(const std::optional<db::LoadedRow>& lido)>& grava,
                      const std::function<void()>& recarrega, const Rotulos& rotulos = {});

// The same for a save of two rows the form loaded (a record and its header,
// a header and its log entry): `grava` saves with both as loaded and hands
// back the claim of the row that found the conflict, `nasegunda` telling
// which; that row is saved again from the claim's current row when the
// user says so, or shown as stored by `recarrega(nasegunda)`. Questions the
// save asks before it are asked once, by the caller, before this loop.
struct ConflitoEmDuas {
  db::RowClaim claim;
  bool nasegunda = false;
};
bool gravaperguntando(std::optional<db::LoadedRow> primeira, std::optional<db::LoadedRow> segunda,
                      const std::function<std::optional<ConflitoEmDuas>(const std::optional<db::LoadedRow>& primeira,
                                                                        const std::optional<db::LoadedRow>& segunda)>& grava,
                      const std::function<void(bool nasegunda)>& recarrega, const Rotulos& rotulos = {});

// Read before a save of the row the screen loaded as `lido` (the row of
// `table` that `where` picks): another station wrote it since, its last
// writer as it stands being another set's than this station's. A change of
// this station's own, through another road, is kept without a word.
bool alteradaporoutraestacao(const db::Connection& conn, const QString& table, const db::SqlCondition& where,
                             const db::LoadedRow& lido);

// A save of a row the screen loaded went through, writing the columns of
// `gravada` (the save's claim): the fields another writer changed between
// the load (`lido`) and now (`agora`, the row as stored after the save),
// of those `rotulos` names (the fields the screen shows) and the save did
// not write, each by its caption, in the order of the captions. Those
// changes were kept; the screen still shows the values it loaded.
QStringList alteradosdepois(const db::LoadedRow& lido, const db::LoadedRow& agora, const db::RowClaim& gravada,
                            const Rotulos& rotulos);
// Tells the saving user that the save went through and that these fields
// were changed meanwhile, kept as the other writer left them and shown
// now as stored.
void avisaalteradosdepois(const QStringList& campos);

// A form's deletion of the row it loaded: `exclui` deletes with the row as
// loaded and hands back the claim when it found the row changed or deleted
// since (nothing deleted). A change by another station is told, naming who
// and when, and asked about: Yes deletes the row as it stands now, No shows
// it as stored (`recarrega`), Cancel (the default) goes back to the screen. A change of this station's through another road is no
// change of the user's to keep: the row goes as it stands, unasked. A row
// deleted meanwhile is told, naming who deleted it.
enum class FimExclusao {
  Excluido,    // deleted now (or refused for a reason of the deletion's own)
  JaExcluido,  // another writer had deleted it: told so
  Mantido,     // the user reloaded it or went back to the screen
};
FimExclusao excluiperguntando(std::optional<db::LoadedRow> lido,
                              const std::function<std::optional<db::RowClaim>(const std::optional<db::LoadedRow>& lido)>& exclui,
                              const std::function<void()>& recarrega);

// Tells that the row the screen loaded was deleted since, naming who
// deleted it and when, as quemalterou names a writer.
void avisaexcluido(const db::RowClaim& claim);

}  // namespace common
