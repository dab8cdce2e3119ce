#pragma once
// The receiving-inspection sheet of purchased batches (PLANILHA DE ENSAIO
// DE RECEBIMENTO, mestre5), read and written by position: an entry is its
// product, invoice and batch together.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace workshop {

struct Recebimento {
  QString produto;                   // t(0)
  QString nome;                      // t(1)
  QString notafiscal;                // t(2)
  std::optional<double> quantidade;  // t(3)
  QString lote;                      // t(4)
  std::optional<double> amostra;     // t(5)
  std::optional<double> aprovada;    // t(6)
  QDate data;                        // t(7); invalid when none
  bool aprovado = false;             // opt(0) "Aprovado"
};

// What a save of an entry did.
struct GravacaoRecebimento {
  // The entry the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};
// Overwrites the entry of the same product, invoice and batch (the first
// stored) or adds it, signed by the user, in one transaction. An entry the
// form loaded (`lido`) takes only the columns its user changed since.
GravacaoRecebimento gravarecebimento(const db::Connection& bnc6, const Recebimento& r, const QString& usuario,
                                     const std::optional<db::LoadedRow>& lido = std::nullopt);
// The entry of the record set's current row.
Recebimento recebimentode(const db::RecordSet& rs);

// Points the list at every entry, newest entry date first.
void listarecebimentos(db::DataControl& lista);
// Points the picker at the materials register, code and name, by code.
void listamateriais(db::DataControl& lista);

// The print's record selection of the entries of a period, both days
// included.
QString selecaoperiodorecebimento(const QDate& inicio, const QDate& fim);

}  // namespace workshop
