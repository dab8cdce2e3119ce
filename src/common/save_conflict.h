#pragma once
// What the user decides when a save finds the columns its user changed
// changed meanwhile by another writer, or its row deleted, since it was
// loaded (platform/db/row_version.h).

#include <functional>
#include <optional>

#include "platform/db/row_version.h"

namespace common {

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
// goes back.
DecisaoConflito decideconflito(const db::RowClaim& claim);

// Asks as decideconflito and does what the user chose: `gravadenovo` saves
// again with the claim's current row as the row loaded (the user's fields
// over the change, the rest as it stands; or a deleted row created again),
// `recarrega` shows the row as stored.
void resolveconflito(const db::RowClaim& claim, const std::function<void(const db::LoadedRow& atual)>& gravadenovo,
                     const std::function<void()>& recarrega);

// A form's save of a row it loaded: `grava` saves with the row as loaded
// and hands back the claim when the save found a conflict (nothing
// written). Each conflict is asked about as resolveconflito does; saved
// again from the claim's current row when the user says so. True once a
// save went through (it wrote, or refused for a reason of its own); false
// when the user reloaded (`recarrega`) or went back to the screen.
bool gravaperguntando(std::optional<db::LoadedRow> lido,
                      const std::function<std::optional<db::RowClaim>(const std::optional<db::LoadedRow>& lido)>& grava,
                      const std::function<void()>& recarrega);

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
                      const std::function<void(bool nasegunda)>& recarrega);

}  // namespace common
