#pragma once
// The rows a quote print leaves behind: the staged print lines of NOVA
// AVULSOS (cleared before each print, completed with the client's fax and
// the issuing company), the quote's header kept single, and the quote's
// receipt in recibos. Run under the station-wide staging lock.

#include <QDateTime>
#include <QString>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

// Clears the print lines staged before `agora` and every line of the quote.
void limpaimpressao(const db::Connection& bnc1, const QString& documento, const QDateTime& agora);

// Leaves one header row of the quote in DADOS ORC AVULSOS: the one last
// changed (latest "data ultima alteracao"). A single row is left as it is.
void reparacabecalho(const db::Connection& bnc7, const QString& documento);

// The client's first fax phone into the client's staged lines; nothing
// when the client has none.
void gravafaxcliente(const db::Connection& bnc, const db::Connection& bnc1, const QString& cliente);

// The quote's totals as its form shows them: the discount as a value (M(6))
// and the total after it (TOTAL).
struct TotaisOrcamento {
  db::Money valordesconto;
  db::Money total;
};

// The form's totals into the staged lines of `orcamento`, in place of those
// its header kept from its last save.
void gravatotaisimpressao(const db::Connection& bnc1, const QString& orcamento, const TotaisOrcamento& totais);

// The receipt boxes of the quote form.
struct DadosRecibo {
  QString referente;  // referentea
  QString obs;        // obsa
  QString data;       // xdata, day/month/year
  QString total;      // TOTAL, as the box shows it ("1.234,56")
};

// The quote's receipt: inserted the first time, rewritten afterwards (one
// row per quote), under the document's turn that the cash book's receipt
// takes too (finance::guardarecibo). The amount in words is cut at 250
// characters; a date that is no day/month/year throws, writing nothing.
void gravarecibo(const db::Connection& bnc6, const QString& documento, const DadosRecibo& recibo);

// The issuing company into the staged lines of `orcamento`: with empresa 2
// the cover company (cobertura, with its terms and increases), else the
// company in hand (EMPRESA by its CNPJ). False when that company is not
// filled in (nothing written).
bool gravaempresaimpressao(const db::Connection& bnc, const db::Connection& bnc1, int empresa, const QString& orcamento);

// The cover company is filled in: cobertura has a row whose first column
// is not null.
bool coberturapreenchida(const db::Connection& bnc);

}  // namespace sales
