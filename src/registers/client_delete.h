#pragma once
// Deleting a client with the rows that hang on its code in every catalog:
// receivables, complaints, quotes, withdrawal orders and their items,
// identified equipment and the client's linked documents. A client with a
// fiscal note is never deleted, nor one whose rows that would go with him
// hold one the database keeps (a paid or part-paid receivable): the
// record of money received stays. Phones, e-mail contacts, follow-up
// contacts, the equipment and price lists stay under the code.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/row_version.h"

namespace registers {

struct ResultadoExclusao {
  bool temnota = false;        // refused: the client has a fiscal note; nothing changed
  // Refused: the rows the database keeps among those that would go with
  // him (his paid or part-paid receivables, by code; of other tables, as
  // "TABLE: key"); nothing changed.
  QStringList pagas;
  QStringList outrasfinais;
  // Not free: the client the screen loaded was changed or deleted since
  // (registers::reclamaexclusao); nothing changed.
  db::RowClaim conflito;
  QStringList arquivosfora;    // linked files outside the client's folder: their rows went, the files stay
  QStringList arquivosfalhos;  // linked files the system refused to delete
};

// In one transaction: checks the notes and, with the client as the screen
// loaded it, that nobody changed or deleted it since (reclamaexclusao),
// then the rows that go with him that the database keeps (read locked: a
// payment made meanwhile is seen, or waits), then runs `auditoria` and
// every delete (an error throws and leaves the database as it was); the
// linked files are deleted only after the commit, and only inside the
// client's documents folder.
ResultadoExclusao excluicliente(const QString& codigo, const std::function<void()>& auditoria,
                                const std::optional<db::LoadedRow>& lido = std::nullopt);
// What the user is told of a client refused for the rows kept with him
// (empty when there are none).
QString mensagemclientecomfinais(const ResultadoExclusao& r);

}  // namespace registers
