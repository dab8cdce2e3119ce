#pragma once
// Deleting a client with the rows that hang on its code in every catalog:
// receivables, complaints, quotes, withdrawal orders and their items,
// identified equipment and the client's linked documents. A client with a
// fiscal note is never deleted. Phones, e-mail contacts, follow-up
// contacts, the equipment and price lists stay under the code.

#include <QString>
#include <QStringList>
#include <functional>

namespace registers {

struct ResultadoExclusao {
  bool temnota = false;        // refused: the client has a fiscal note; nothing changed
  QStringList arquivosfora;    // linked files outside the client's folder: their rows went, the files stay
  QStringList arquivosfalhos;  // linked files the system refused to delete
};

// Checks the notes, then runs `auditoria` and every delete in one
// transaction (an error throws and leaves the database as it was); the
// linked files are deleted only after the commit, and only inside the
// client's documents folder.
ResultadoExclusao excluicliente(const QString& codigo, const std::function<void()>& auditoria);

}  // namespace registers
