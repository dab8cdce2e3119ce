#pragma once
// What the note form reads and settles before it bills quotes: the billing
// worklist (FATURAR ESTES, catalog ORCAMENTOS) of the quotes waiting for a
// note, and the register data every note needs of the client and of the
// billing company a client is linked to (CADASTRO DE CLIENTES). Every value
// is bound; each function throws db::DbError.

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Connection;
}  // namespace db

namespace registers {
struct Cliente;
}  // namespace registers

namespace fiscal {

// --- The billing worklist ---------------------------------------------------------------

// A quote waiting for its note: a worklist row of tipo 0 not billed,
// whose client is registered.
struct NotaAFazer {
  QString orcamento;
  QString cliente;  // the client's name
  // On the local clock, as an offset from UTC where the day keeps one
  // throughout (the same instant and the same date and time as the local
  // date-time); invalid when none is stored.
  QDateTime dataaviso;
  QString avisadopor;
  QString vendedor;
};

// The quotes waiting for a note, the most recently flagged first.
std::vector<NotaAFazer> notasafazer(const db::Connection& bnc7);
// The quote's note requests (tipo 0) leave the worklist; its other rows stay.
void baixanotaafazer(const db::Connection& bnc7, const QString& orcamento);

// --- The client's register data ---------------------------------------------------------

// The fields a note needs, in the order of the check panel's boxes: CNPJ,
// postcode, city, state, e-mail and phone; true where the field is
// missing or blank. A client's group is boxes 0 to 5, its billing
// company's 6 to 11.
using FaltasCadastro = std::array<bool, 6>;
FaltasCadastro faltasdocadastro(const registers::Cliente& c);
// The e-mail without its blanks, when it holds any: the repair the check
// saves before the note goes on.
std::optional<QString> emailsemespacos(const registers::Cliente& c);
// Saves that repaired e-mail through the client register's save (its
// transaction), as the note's own repair; false when the register refused it.
bool gravaemailsemespacos(const db::Connection& bnc, const QString& codigo, const QString& email);

}  // namespace fiscal
