#pragma once
// The NR 23 label rows of a service order: its approved units staged in
// mestre2, and one row per unit in mestre2's label table PECAS with the
// unit's identification, up to twelve replaced parts, the client and the
// target text of its QR code.

#include <QString>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
}

namespace workshop {

// At most this many replaced parts go on a label.
inline constexpr int PecasPorEtiqueta = 12;

struct PedidoEtiquetas {
  QString ordem;
  bool ordempatrimonio = false;   // by manufacturer's number, else in order of entry
  bool excluianteriores = false;  // empty the label table first
  QString portal;                 // the inspection portal's host; empty: no QR text
};

struct ResultadoEtiquetas {
  enum Situacao { Gerada, SemItens, SemCliente, Falhou };
  Situacao situacao = Gerada;
  int gravadas = 0;       // label rows written by this run
  bool comportal = false;  // the client has a portal company code
  int etapa = 0;           // the step that failed
  QString erro;            // its description
};

// Whether the workshop holds units of the order.
bool ordemtemunidades(const db::Connection& bnc4, const QString& ordem);

// Steps 4 to 11 of a generation, in one transaction under the staging
// lock: a failure leaves the label table and the staging copy as they
// were. The stored procedures run through executaprocedure, which reports
// their own failures. A missing client keeps what the emptying did.
ResultadoEtiquetas geraetiquetas(const db::Connection& bnc, const db::Connection& bnc3, const db::Connection& bnc4,
                                 const PedidoEtiquetas& pedido);

// Every row of the label table.
int contaetiquetas(const db::Connection& bnc3);

// The closing message of a generation for the table's row count.
QString mensagemetiquetas(int total);

// The QR target text: host, "/c.asp?c=", manufacturer's number, ";", the
// client's portal company code.
QString textoqr(const QString& portal, const QString& fabricante, const QString& empresa);

// The portal's host from its address setting: no scheme, no final "/".
QString hostportal(const QString& endereco);

// The street cut to 60 characters, with "," and the house number when
// there is one; empty without a street.
QString enderecoetiqueta(const QString& rua, const QString& numero);

// The ten warranty lines (empty for Null columns), and the row as read
// into `lido` when given; false when the table has no row.
bool legarantia(const db::Connection& bnc6, QString (&linhas)[10], db::LoadedRow* lido = nullptr);
// Adds the row with all lines empty when the table has none.
void criagarantia(const db::Connection& bnc6);
// Stores the ten lines as typed in the first row; false when there is none.
// The row the form loaded (`lido`) takes only the lines its user changed
// since, and only while nobody changed those or deleted the row meanwhile:
// else nothing is written and `conflito` tells what became of it; a `lido`
// that is no stored row (a deleted one created again) adds the row. Once
// written, `agora` is the row as the form holds it from then on.
bool gravagarantia(const db::Connection& bnc6, const QString (&linhas)[10],
                   const std::optional<db::LoadedRow>& lido = std::nullopt, std::optional<db::RowClaim>* conflito = nullptr,
                   db::LoadedRow* agora = nullptr);

// Corrects the twelve part slots (code, name, quantity) of the label row
// at the table's key.
struct PecaEtiqueta {
  QString codigo, nome, quantidade;
};
void gravapecasetiqueta(const db::Connection& bnc3, qint64 chave, const PecaEtiqueta (&pecas)[PecasPorEtiqueta]);

}  // namespace workshop
