#pragma once
// The hand-held order product (Trelvix) on the maker's central server: the
// pending orders of the company in hand, its central client rows, and a
// client taken into the register: the client row made from the central
// server's row, with its phone, numbered and written as the register's own
// save does.

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class RecordSet;
class Schema;
struct ServerSettings;
}  // namespace db

namespace security {
struct Direitos;
}

namespace registers {

// The hand-held tables as the central server holds them, in its schema
// quilmar1: the client list ClientesTrelvix (one row per client and
// company, found by cnpj and empresa; enviado "False" until the office has
// taken the row into its register), the orders pedidostrelvix (numbered by
// _id, feito once taken into a quote) and their lines
// intesdospedidostrelvix; the conditions condicoestrelvix and the price
// list produtostrelvix the send view writes. Nothing installs them with the program's
// catalogs: the central server is the maker's.
void declaratrelvix(db::Schema& s);

// The central row's values the register takes, as the central server
// keeps them (null where it holds none).
struct ClienteTrelvix {
  QVariant nome, contato, endereco, numero, complemento, bairro, cidade, estado, cep, cnpj, ie, fone, email, situacao,
      classificacao, limite, vendor, consultor;
};

// The current row of a record set read from the central client table.
ClienteTrelvix clientetrelvix(const db::RecordSet& central);

// The shared remote connection (bancoremoto) pointed at the central
// catalog, with the schema of the hand-held tables beside it.
const db::Connection& abrecentral(const db::ServerSettings& central);

// The company key of every hand-held table on the central server: a
// company's CNPJ in digits, whichever way it was typed.
QString chavetrelvix(const QString& cnpj);
// Opens rs on the company's orders (date, client code and name, gross
// total, discount, net total, the client's CNPJ, the salesperson, the
// remark and the order's _id), newest first, then by name: the pending
// ones only, or every one.
void abrepedidostrelvix(db::RecordSet& rs, const db::Connection& central, const QString& cnpjempresa,
                        bool somenteabertos = true);
// The central row of the company's client with this CNPJ; nothing when none.
std::optional<ClienteTrelvix> clientecentral(const db::Connection& central, const QString& cnpjempresa, const QString& cnpj);
// The same by name, for an order without a CNPJ.
std::optional<ClienteTrelvix> clientecentralpornome(const db::Connection& central, const QString& cnpjempresa,
                                                    const QString& nome);
// The central client rows of this CNPJ under the company become taken,
// once: rows already marked are left alone.
void marcaenviado(const db::Connection& central, const QString& cnpjpadrao, const QString& cnpj);
// The same by name, for an order without a CNPJ.
void marcaenviadopornome(const db::Connection& central, const QString& cnpjempresa, const QString& nome);

// The central credit limit as a number: its text with the decimal comma
// read as the decimal point ("1500,5" is 1500.5); none, or no number, is 0.
double limitetrelvix(const QVariant& limite);

enum class RecusaTrelvix { Nenhuma, SemDireitoGravar };

struct ResultadoTrelvix {
  RecusaTrelvix recusa = RecusaTrelvix::Nenhuma;
  QString codigo;  // the new client's code
};

// The client's name as the register keeps it from a central row: its first
// 50 characters. A client without a CNPJ is found again by this form.
QString nomecadastrado(const QString& nome);

// Registers the client in one transaction on bnc: the next code after the
// highest of the register, its letter kept (B0099 gives B0100, 99999
// gives 100000; under the numbering lock), the row and, when the central row has a phone the client does not have yet, its
// phone row. A refusal writes nothing; a failure throws and leaves nothing
// written. Leaves rs on the new row.
ResultadoTrelvix cadastraclientetrelvix(const db::Connection& bnc, db::RecordSet& rs, const ClienteTrelvix& c,
                                        const security::Direitos& direitos);

}  // namespace registers
