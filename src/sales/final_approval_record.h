#pragma once
// The final approval of a quote: for the purposes settled without a fiscal
// note, the quote's receivables, up to four instalments each with its
// bank-slip our-number from the bank's collection portfolio; for the
// purposes invoiced through a note, the billing worklist entry; for every
// purpose, the approval marks on the quote, its sent-quote log row and its
// work order. Everything is checked before anything is written, and written
// in one transaction.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class ConnectionSet;
}

namespace sales {

// The positions of the purpose list: 0 to 3 are invoiced through a fiscal
// note, 4 to 9 settled in instalments, 10 ("Outros") neither.
inline bool finalidadenota(int posicao) { return posicao >= 0 && posicao <= 3; }
inline bool finalidadeparcelas(int posicao) { return posicao >= 4 && posicao <= 9; }

// One instalment row of the panel: the due date and value boxes' texts.
struct ParcelaDigitada {
  QString vencimento;
  QString valor;
  bool habilitada = true;
};

struct AprovacaoFinal {
  QString orcamento;  // the quote code: client, the quote's year, number
  QString ordem;      // the order code: client, the year selected, number
  int posicao = 0;    // of the purpose list
  QString finalidade;
  QDate datafinalizacao;
  QString cliente;        // t(0)
  QString nomecliente;    // t(5)
  QString vendedor;       // t(18)
  QString pedidocliente;  // t(1), the client's order number
  QString total;          // TOTAL
  QString mediadesc;      // m(3)
  QString caixa;          // the cash register entry, "code-description"; empty for none
  bool saldoempresa = true;
  QString comissao;          // m(8)
  QString comissaoservicos;  // m(9)
  QString comissaoprodutos;  // m(10)
  double percentualprodutos = 0;  // the commission rates, percent
  double percentualservicos = 0;
  db::Money liquidoprodutos;  // the product and service lines' value
  db::Money liquidoservicos;
  std::array<ParcelaDigitada, 4> parcelas;
  QString cnpj;                 // the company in hand
  db::SqlCondition filtrocnpj;  // empty with a single company
  QString usuario;
  QDateTime agora;
};

struct ResultadoAprovacao {
  enum Falha {
    Nenhuma,
    SomaMenor,       // the instalments add up to less than the quote's value
    SemVencimento,   // the first instalment has no due date
    ValorNulo,       // an instalment with a date has no value
    ValorZero,       // an instalment with a date has the value 0
    SemCarteira,     // the register's bank has no portfolio that makes numbers
    SemNossoNumero,  // the cash register is not registered
    JaRecebido,      // an instalment purpose for a quote received in the cash book by its own posting
  } falha = Nenhuma;
  int linha = -1;       // the instalment row (0 to 3) of ValorNulo and ValorZero
  QStringList titulos;  // the our-numbers written, instalment by instalment
  QStringList pagas;    // the codes of instalments paid already, kept as they were
};

// The instalment code: the quote code, "/" and the instalment's number in
// three digits.
QString codigoparcela(const QString& orcamento, int numero);
// The our-number after a portfolio's counter: "0000001" for a counter never
// used, otherwise the next number in eight digits.
QString proximonossonumero(const QVariant& contador);

// Checks the instalments, then in one transaction replaces the quote's
// unpaid receivables of the same instalment numbers (higher instalments of
// an earlier save stay; a paid one is kept as it is and named in `pagas`),
// takes each our-number under the portfolio's lock so
// that two stations never share one, records the approval and, for a note
// purpose, the worklist entry. Stations approving one quote at once take
// turns (the quote's log entry's, approval_followup.h), so the later one
// replaces the earlier one's instalments. A quote whose total was posted to
// the cash book by its own posting (cash_posting_record.h) takes no
// instalments: they would bill the money received again. A failed check
// writes nothing.
ResultadoAprovacao gravaaprovacaofinal(db::ConnectionSet& conexoes, const AprovacaoFinal& a);

// --- The worklists of [FATURAR ESTES] ------------------------------------------

// Marks the quote's entries of the quotes' list (tipo 1) as the topic
// quotes' (tipo 2), so that the quotes' list no longer shows them.
void passaparatopicos(const db::Connection& bnc7, const QString& orcamento);
// Takes the entry with that key off the worklist; throws db::err::RowChanged
// when another station took it off first.
void baixaentrada(const db::Connection& bnc7, const QVariant& chave);

}  // namespace sales
