#pragma once
// The ship service orders (ordem servico navios) apart from their screen:
// the header of an order and its inspection lines, one per cylinder
// serial number (ORDEM SERVICO NAVIOS DADOS).

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace marine {

// The header boxes, as typed.
struct CabecalhoOS {
  QString numero;      // t(11): empty, or a number the database gave
  QString cliente;     // t(0)
  QString navio;       // t(1)
  QString tipogas;     // t(5)
  QString capacidade;  // t(6)
  QString data;        // t(16): a day/month/year date, else no date
};

// The order of that number; nothing when there is none. `lido`, when
// given, takes the row as read (platform/db/row_version.h).
std::optional<CabecalhoOS> leosnavio(const db::Connection& bnc5, int numero, db::LoadedRow* lido = nullptr);

// What a save of a header or of a line did.
struct GravacaoOS {
  int numero = 0;  // the order's number (0: nothing written)
  // The header or line the screen loaded changed where its user changed
  // it, or was deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the screen holds it from then on
};

// Saves the header in one transaction: the order of the typed number, or
// a new order (numbered by the database) when there is none. An order the
// screen loaded (`lido`) takes only the columns its user changed since.
GravacaoOS gravaosnavio(const db::Connection& bnc5, const CabecalhoOS& cabecalho,
                        const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes the order with its lines, in one transaction; false when there
// is no order of that number.
bool excluiosnavio(const db::Connection& bnc5, int numero);

// The line boxes, as typed.
struct LinhaOS {
  QString serie;        // t(9)
  QString ultimoteste;  // t(10)
  QString tara;         // t(13)
  QString pesoatual;    // t(7)
  QString temperatura;  // t(14)
  QString pressao;      // t(15)
  QString observacao;   // t(12)
};

// Saves the order's line of the serial number in one transaction: changed
// when the order has one, else added numbered one after the order's
// highest line, under the numbering lock: two stations adding lines at once
// never share a number nor add one serial number twice. A line the screen
// loaded (`lido`) takes only the columns its user changed since.
GravacaoOS gravalinhaos(const db::Connection& bnc5, int numero, const LinhaOS& linha,
                        const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes the order's line of the serial number; the audit row
// "Excluiu : <serial>, " is written with the form caption after the commit.
void excluilinhaos(const db::Connection& bnc5, int numero, const QString& serie, const QString& formulario);

}  // namespace marine
