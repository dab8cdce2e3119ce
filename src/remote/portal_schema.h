#pragma once
// The inspection portal's catalog, quilmar_inspetor: the tables the portal
// transfer writes and those of the portal accounts. The portal is a
// database of its own, outside the program's schema: nothing installs it
// with the program's catalogs; declaraportal is what the portal holds.
//
// The transfer's tables are declared from their column maps below: each
// portal column with the local column it takes and the form in which its
// value goes, so the table and what the transfer writes into it have one
// source.

#include <QString>
#include <span>

namespace db {
class Schema;
}

namespace remote {

// How a local value goes to a portal column.
enum class Forma {
  Texto,        // text; null as ""
  SimNao,       // "True" or "False"; null as ""
  Data,         // date and time; null as 1 January 1900
  PontoTexto,   // a number as text with a decimal point; null as ""
  PontoNumero,  // a number; a missing or unreadable one as NULL
  Chave,        // empresa, regiao or cidade: the transfer's own numbers
};

struct ColunaPortal {
  const char* portal;  // the portal's column
  const char* local;   // the local column it takes, or the key's name
  Forma forma;
};

// The column maps of the tables the transfer copies, in the order of their
// inserts, the keys empresa, regiao and cidade included.
std::span<const ColunaPortal> colunasordem();           // ORDEM, 34
std::span<const ColunaPortal> colunasandamento();       // ANDAMENTO, 58
std::span<const ColunaPortal> colunaspecas();           // PECAS, 15
std::span<const ColunaPortal> colunaspecasmangueira();  // PECAS TESTE DE MANGUEIRA, 28
std::span<const ColunaPortal> colunastestemangueira();  // TESTE DE MANGUEIRA, 35
std::span<const ColunaPortal> colunasnovahidro();       // NOVA HIDRO, 84

// Declares the portal's tables in catalog quilmar_inspetor of `s`: the six
// above, the equipment register MATERIAIS, TRANSFERENCIA DE LOCAL, and the
// accounts' [cadastro empresas clientes], [administradores clientes] and
// regioes.
void declaraportal(db::Schema& s);

}  // namespace remote
