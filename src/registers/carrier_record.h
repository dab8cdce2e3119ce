#pragma once
// The carrier row of TRANSPORTADOR apart from the form: the layouts of its
// boxes as they are left, the code proposed for a new carrier, the save
// (FRETE never written, ANTT as held) and the deletion. The carrier is
// read through letransportador (register_values.h).

#include <QDateTime>
#include <QString>

#include "registers/supplier_record.h"

namespace db {
class Connection;
}

namespace registers {

struct Transportador;

// The text of the carrier's box t(indice) once left: symbols replaced,
// upper case without quotes or trailing blanks, then the box's layout (the
// code zero-filled, phone, fax and postal code masked unless typed with a
// "-", the CNPJ checked unless it contains "ISENTO", the state
// registration masked). The date boxes t(11) and t(14) get no layout here:
// the form reads them with formatadata.
QString campodetransportador(int indice, const QString& texto);

// A date box's text as its column keeps it: the date it reads as, or
// null (an invalid QDateTime) for an empty text or one that is no date.
QDateTime datadigitada(const QString& texto);

// The code an empty code box proposes: the next by proximocodigo, read in
// a transaction of its own that reserves nothing (the save numbers again
// when the box still holds the proposal). Empty when none is left.
QString codigoproposto(const db::Connection& bnc);

// The carrier's row as a screen loads it, read before its values.
db::LoadedRow versaodotransportador(const db::Connection& bnc, const QString& codigo);

// Saves the carrier in one transaction, writing no audit row: an empty
// code is numbered first (proximocodigo); a carrier not on file needs the
// right to save, one on file the right to alter and is rewritten in
// place. Positions 0 to 13, 15 and ANTT are written from the value (an
// empty text for an empty one, null for an invalid date); FRETE is never
// written. With the row as the screen loaded it, only the columns the
// user changed, and only while nobody changed those meanwhile. A refusal
// writes nothing but still tells the numbered code.
GravacaoParte gravatransportador(const db::Connection& bnc, Transportador t, const security::Direitos& direitos,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes the carrier row of the code (nothing when there is none); its
// addresses, mail and documents stay. With the row as the screen loaded
// it, only while nobody changed or deleted it since (reclamaexclusao):
// otherwise nothing is deleted and the claim returned tells what became of
// it.
db::RowClaim excluitransportador(const db::Connection& bnc, const QString& codigo,
                                 const std::optional<db::LoadedRow>& lido = std::nullopt);

}  // namespace registers
