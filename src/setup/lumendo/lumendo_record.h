#pragma once
// The company row the registration program writes: the first row of
// EMPRESA in order of id, or a new one when the table has none.

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace setup {

struct EmpresaDigitada {
  // Column and text as the boxes hold them.
  std::vector<std::pair<QString, QString>> colunas;
  // The SMTP password as typed, kept sealed with the installation's key
  // (empty, a box left empty, stored as none); nullopt keeps the stored one.
  std::optional<QString> senhasmtp;
  bool epp = false;
};

// Writes the company over the first row of EMPRESA on bnc (mestre1), or adds
// it when there is none, in one transaction. Throws db::DbError, or
// std::runtime_error for a password that cannot be sealed, with nothing
// written.
void gravaempresadigitada(const db::Connection& bnc, const EmpresaDigitada& dados);

}  // namespace setup
