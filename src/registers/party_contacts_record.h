#pragma once
// What the supplier, carrier and bank registers keep alike for a party of
// their kind (TipoFornecedor, TipoTransportador, TipoBanco) apart from the forms: one mail
// address with its contact, the kind of document the editor opens for a
// linked document's name, and the file a linked document's name stands for.

#include <QString>

namespace db {
class Connection;
}
namespace security {
struct Direitos;
}

namespace registers {

// One address of a party with its contact, each text as typed.
struct EmailParte {
  QString codigo;
  QString email;
  QString nome;
  QString cargo;
};

enum class EmailGravado { Gravado, SemParte, SemDireitoGravar };

// Whether the supplier or carrier of that code is on file (its register's
// row read on bnc).
bool partecadastrada(const db::Connection& bnc, int tipo, const QString& codigo);

// Stores the address of a party on file (`cadastrada`) in one transaction
// on bancmail: an address the party has already takes the new name and
// position, so it never gets a second row. Needs the right to save; a
// party not on file stores nothing.
EmailGravado gravaemaildaparte(bool cadastrada, const db::Connection& bancmail, int tipo, const EmailParte& e,
                               const security::Direitos& direitos);
// The same for a supplier or carrier, on file as partecadastrada says.
EmailGravado gravaemaildaparte(const db::Connection& bnc, const db::Connection& bancmail, int tipo, const EmailParte& e,
                               const security::Direitos& direitos);

// The kind of document the editor opens a party's document as (1 Word,
// 2 Excel): a supplier's is Word when its name holds ".doc", a carrier's
// or a bank's Excel when its name holds ".xls", whatever the case.
int tipodocumentodaparte(int tipoparte, const QString& nome);

// The file of the party's linked document of that name: the party's
// documents folder and the name, each one plain component; empty when the
// code or the name is no file name.
QString arquivodaparte(int tipoparte, const QString& codigo, const QString& nome);

}  // namespace registers
