#pragma once
// The client's extra phones (TELEFONES CLIENTES, told apart by client code
// and number) and e-mail addresses (EMAILS of kind 1, told apart by code
// and address) apart from the form: their lists, storing, splitting and
// deleting them.

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// Points the list at the client's phones and refreshes it.
void listafones(db::DataControl& lista, const QString& codigo);
// Points the list at the addresses of the party of that code and kind
// (TipoCadastro: 1 for a client) and refreshes it.
void listaemails(db::DataControl& lista, const QString& codigo, int tipo);
// Deletes the phone rows that belong to no client.
void limpafonessemcliente(const db::Connection& bnc);

// A new phone or address needs the right to save, a stored one the right to
// alter; a client that is not stored takes none.
enum class RecusaContato { Nenhuma, SemCliente, SemDireitoGravar, SemDireitoAlterar };

struct FoneCliente {
  QString codigo;
  QString ddd;
  QString telefone;
  QString ramal;
  bool fax = false;
};

// Stores the phone of a stored client in one transaction: a number the
// client has already takes the new area code, extension and fax mark, any
// other is added; a client without a main phone takes this one as its main
// phone (area code and number, with the right to alter). A code that is not
// stored writes nothing. Leaves rsclientes on the client's row.
RecusaContato gravafone(const db::Connection& bnc, db::RecordSet& rsclientes, const FoneCliente& fone,
                        const security::Direitos& direitos);
// Adds the number for the client unless it has it already; the row's other
// columns keep the table's defaults.
void acrescentafone(const db::Connection& bnc, const QString& codigo, const QString& telefone);
// Deletes every row of the client with this number, with the audit row,
// in one transaction.
void excluifone(const db::Connection& bnc, const QString& codigo, const QVariant& telefone,
                const std::function<void()>& auditoria);

struct EmailCliente {
  QString codigo;
  QString email;
  QString nome;
  QString cargo;
};

// Stores the address of a stored client in one transaction, as one address
// whatever it holds: an address the client has already takes the new name
// and position; a client without a main address takes this one (with the
// right to alter). A code that is not stored writes nothing. Leaves
// rsclientes on the client's row.
RecusaContato gravaemail(const db::Connection& bnc, const db::Connection& bancmail, db::RecordSet& rsclientes,
                         const EmailCliente& email, const security::Direitos& direitos);

// The text split at every ";" into addresses of the client (untrimmed,
// blank ones skipped), each stored once, in one transaction, after the
// rights every one needs were checked; the client's row is not written.
// Returns the refusal (nothing stored then).
RecusaContato gravaemailsseparados(const db::Connection& bancmail, const QString& codigo, const QString& texto,
                                   const security::Direitos& direitos);

// Deletes the address row the list stands on, that row alone, with the
// audit row, in one transaction.
void excluiemail(const db::Connection& bancmail, db::RecordSet& lista, const std::function<void()>& auditoria);

}  // namespace registers
