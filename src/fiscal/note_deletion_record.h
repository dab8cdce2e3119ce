#pragma once
// The deletion of a saved note below the note form: whether the stored
// note may go, its header with every item row of its document type and
// its receivables in one transaction, and the purge of the unsigned NF-e
// of the test environment. A note is found by number, the status of its
// type and the company filter the caller gives (filtroempresa). Every
// value is bound; nothing here shows or asks anything.

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

// What became of a deletion asked for, or why the stored note stays.
enum class Exclusao {
  Excluida,     // the note and its rows are gone
  NaoSalva,     // no header of that number, type and company
  Autorizada,   // authorised: an NF-e, NFC-e or series U note whose
                // autorizacao and protocolo are both set and differ, a
                // series A note or service invoice with its numeronfse
  Transmitida,  // an NF-e or NFC-e sent to the authority (Transmitida
                // true) whose authorisation is not recorded: the authority
                // may still grant it, so its rows must stay
  Recebida,     // a receivable of the note has a payment (paid, or paid in
                // part), or a commission of it was paid: they stay, and so
                // does the note they name
};

// What the stored header of the note of this type (1 to 5) and number
// says about its deletion, within the filter; deletes nothing. Throws
// db::DbError.
Exclusao podeexcluirnota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro);

// Deletes the note as one transaction when its stored header lets it go,
// as podeexcluirnota tells, decided with the header's rows locked: a
// transmission that records its answer meanwhile is seen, or waits. The
// database keeps a note the authority holds in any case (fiscal/schema).
// Deleted are its header (NOTAS for 1 and 3, NOTAS1 for 2 and 4) and its item rows of
// the same status (MOVIMENTOS VENDAS; MOVIMENTO VENDAS SERVICOS1 and
// MOVIMENTOS VENDAS1), then runs
// apagacontas inside the same transaction (the removal of the
// instalments' receivables, their commissions and titles), and for 2 and
// 4 removes the note's other unpaid receivables of the client: those of
// this number whose code belongs to its type (number, "/", the
// instalment, "M" or "MNFSE"). A note whose receivables (of its codes)
// have a payment, or whose commissions were paid, is not deleted
// (Recebida): those rows stay with the note they name, and `pagas` names
// them, read locked. A refusal deletes nothing and is returned; when a
// statement or apagacontas throws, nothing of the deletion stays and the
// error reaches the caller. The note of company `cnpj` returns to stock
// what it wrote off (fiscal/stock_writeoff_record.h). An NFC-e (5) that
// may go keeps its header, items and stock: only apagacontas runs, its
// rows with a payment staying with it, named in `pagas`.
Exclusao excluinota(const db::Connection& bnc, int tiponota, const QString& numero, const QString& cliente,
                    const db::SqlCondition& filtro, const std::function<void()>& apagacontas, const QString& cnpj = {},
                    QStringList* pagas = nullptr);
// What the user is told of the paid rows a deletion kept (`pagas`): the
// refusal of a note of type 1 to 4, what an NFC-e's deletion left.
QString mensagemexclusaopaga(int tiponota, const QStringList& pagas);
// What the user is told of a deletion asked for: its refusal, or that it
// was made (naming the paid rows an NFC-e kept).
QString mensagemexclusao(Exclusao e, int tiponota, const QStringList& pagas);

// The test environment's purge, as one transaction: every unsigned NF-e
// header (NOTAS, status true, assinada false) within the filter and the
// NF-e item rows of those numbers within it, each note's stock write-off of
// company `cnpj` returned, under the named undo "exclusão das notas de
// homologação" (they go sent or authorised there too). Series U notes,
// signed NF-e and those of other companies stay. Returns the headers removed. Throws db::DbError, nothing
// removed then.
int excluinotashomologacao(const db::Connection& bnc, const db::SqlCondition& filtro, const QString& cnpj = {});

}  // namespace fiscal
