#pragma once
// The withdrawal orders of a ship apart from the ship register's panel:
// rows of ORDEM tied to the ship by NAVIO, numbered from the client's
// counter (ULTIMO ORÇAMENTO, shared with the client's quotes and orders),
// their header and their equipment lines in ITENS.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace marine {

// Points the list at every order of the client (catalog mestre3), the
// newest number first, and refreshes it.
void listaordensdocliente(db::DataControl& nav2, const QString& cliente);

// Points the list at the equipment lines of the order (of one code only
// when given) and refreshes it.
void listalinhasdaordem(db::DataControl& nav1, const QString& numero, const std::optional<QString>& codigo = std::nullopt);

// A sequence as order numbers write it: at least three digits.
QString sequencianavio(qint64 n);

// Opening the panel: the client's counter gets 0 when it holds nothing and
// the current year; returns the number the next order will get (client,
// two-digit year, counter + 1). Nothing when the client is not registered.
std::optional<QString> preparaordemnavio(const db::Connection& bnc, const QString& cliente, const QDate& hoje);

struct NovaOrdemNavio {
  QString numero;
  bool criada = false;  // false: an order of that number existed already
  db::LoadedRow linha;  // criada: the new order's row as read, its header empty
};

// A new order: the client's next number that no order and no quote of
// the client holds (registers::numerolivre), the counter moved on to it
// and the order row added for the ship, in one transaction under the
// client's lock. Nothing when the client is not registered.
std::optional<NovaOrdemNavio> novaordemnavio(const db::Connection& bnc, const db::Connection& bnc4, const QString& cliente,
                                             int numeronavio, const QDate& hoje);

// The header boxes, as typed, named after their captions. The box under
// "Emissão:" holds DATA RETIRADA and the box under "Data Retirada:" holds
// DATA EMISSAO: the ship orders stored so far follow that.
struct CabecalhoNavio {
  QString numero;        // Text4(1)
  QString retiradopor;   // Text4(2)
  QString dataretirada;  // Text4(3): DATA EMISSAO
  QString emissao;       // Text4(4): DATA RETIRADA
  QString entrada;       // Text4(5): DATA ENTRADA
  QString saida;         // Text4(6): DATA SAIDA
  QString entrega;       // Text4(7): DATA ENTREGA
  QString veiculo;       // Text4(8)
  QString chapa;         // Text4(9)
  // leordemnavio: the order's row as read. To the save: the order as the
  // panel loaded it, of which only the columns its user changed are
  // written, and only while nobody changed those meanwhile
  // (platform/db/row_version.h): what other roads write of the order (the
  // workshop's dates, an approval's issue date) is not written back unless
  // the user changed it here. Nothing: no check.
  std::optional<db::LoadedRow> lido;
};

// What a header save did.
struct GravacaoCabecalhoNavio {
  QString numero;  // the number saved; empty: nothing written
  // The order the panel loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito;
  db::LoadedRow linha;  // written: the order's row as the panel holds it from then on
};

// Saves the header in one transaction. An order of that number is updated
// (its client and ship stay); else the row is added for the client and
// ship, unless the panel loaded it and it was deleted since (the conflict;
// saved again from the claim's current row, it is added). For a number
// only shown on opening (`provisorio`) the save draws the client's next
// free number from its counter instead, so two stations that showed the
// same number save two orders. A date box that holds no valid date leaves
// its column as it was, and one that still shows the day loaded leaves the
// column's value (its time too). The number saved is empty when the number
// is empty.
GravacaoCabecalhoNavio gravacabecalhonavio(const db::Connection& bnc, const db::Connection& bnc4, const CabecalhoNavio& cabecalho,
                                           const QString& cliente, int numeronavio, bool provisorio, const QDate& hoje);

// The header of the order of that number, in the boxes' form; nothing when
// there is none.
std::optional<CabecalhoNavio> leordemnavio(const db::Connection& bnc4, const QString& numero);

// An equipment line of the order, as typed.
struct LinhaNavio {
  QString numero;      // Text4(1)
  QString cliente;     // Text1(7)
  QString codigo;      // Text4(10)
  QString descricao;   // Text4(0)
  QString capacidade;  // Text4(11)
  QString tipo;        // Text4(12)
  QString quantidade;  // M
};

enum class RecusaLinha {
  Nenhuma,
  SemQuantidade,       // a new line without a quantity: nothing added, nothing said
  QuantidadeIlegivel,  // a quantity that is no number: nothing written
};

// Adds the order's line of the code, or overwrites it when the order has
// one, in one transaction.
RecusaLinha gravalinhanavio(const db::Connection& bnc4, const LinhaNavio& linha);
// Deletes the order's line with that key (ITENS); throws
// db::err::RowChanged when another station deleted it first.
void excluilinhanavio(const db::Connection& bnc4, const QVariant& chave);

}  // namespace marine
