#pragma once
// The NF-e and NFC-e builder: one saved note into the unsigned XML file of
// its electronic invoice, in the client's folder under the access key,
// the note then marked as generated with its key and barcode. It reads
// the note from the tables the save wrote, so a regeneration, a reprint
// or a test document needs no form open; the note form hands over only
// what the save does not keep.

#include <QString>
#include <optional>

#include "fiscal/nfe/montagem.h"

namespace common {
struct IssuingCompany;
}

namespace fiscal {

// The saved note of that number: the header row of NOTAS (3) or NFCE (5)
// with status true (the company in hand's with several companies), the
// company row, an NF-e's client and the item rows. Nothing when the header
// row is not there. Throws db::DbError.
std::optional<NotaNfe> lenotanfe(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e);

// The note's document and key as the build makes them, without writing a
// file or marking the note (what the stages store on the note row, an
// NFC-e's recipient indicator and the interstate sharing, is stored). No
// document after a refusal or failure, its notice left as geraxmlnfe
// leaves it.
GeracaoNfe documentodanota(const db::Connection& bnc, int tiponota, const QString& numero, const EscolhasNfe& escolhas);

// Builds the note's document and writes its file under the NF-e folder
// `pastanfe`. Nothing is shown: every refusal and failure leaves its
// notice in the result's `avisos` (titled titulomsg unless its own) and
// writes nothing; a failure inside a stage leaves, for the platform's box,
// "Erro na linha: " with the step, " Geranfe: ", the error's number and
// its description.
GeracaoNfe geraxmlnfe(const db::Connection& bnc, int tiponota, const QString& numero, const EscolhasNfe& escolhas,
                      const QString& pastanfe);

// The client folder of a note's files: pastanfe joined with "cliente-" and
// the first five characters of the code (letters and digits only). For an
// NFC-e, whose note has no client code, the consumer's CPF (eleven digits)
// names it. Empty when the code or CPF is not of that form.
QString pastadocliente(const QString& pastanfe, int tiponota, const QString& codigo, const QString& cpf);

}  // namespace fiscal
