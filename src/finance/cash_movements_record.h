#pragma once
// The cash book's movements as the cash-book form browses and posts them:
// the typed movement checked before it is posted, the periods of the list,
// the lists themselves (a period of the company's, every movement, one
// destination's), and the receipts issued for
// movements (recibos). The posting itself is lancacaixa
// (finance/cash_book_record.h).

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "finance/cash_book_record.h"
#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace finance {

// --- A typed movement ---------------------------------------------------------

// What the entry area holds, as typed; the box each comes from beside it.
struct FichaMovimento {
  QString documento;  // T(0)
  QString destino;    // T(1), a cost-centre code
  QString descricao;  // T(3)
  QString data;       // T(2): day/month/year, empty for today
  QString valor;      // M(0), typed the Brazilian way
  QString tipo;       // T(5): "E", "S" or "T"
  QString obs;        // T(4)
  QString caixa;      // Combo1: "codigo-descricao", empty for none
  bool saldoempresa = true;  // "Saldo da Empresa" selected
};

enum class RecusaMovimento {
  Nenhuma,
  SemDireito,     // "Você não esta autorizado a salvar!"
  SemDocumento,   // "Falta o Número do Documento!"
  SemValor,       // "Falta o Valor do Lançamento" (zero, or no number)
  SemCentro,      // "Falta o Centro de Custo do Lançamento"
  SemCaixa,       // "Selecione um Caixa por Favor!"
  DataInvalida,   // "Data Inválida!"
};

// The movement checked in the entry area's order, then posted through
// lancacaixa on the register of the entry (an empty date is today's), as a
// movement of no event: it takes no title's, cheque's or sale's place. A
// refusal posts nothing; `lancamento` is then meaningless.
struct ResultadoMovimento {
  RecusaMovimento recusa = RecusaMovimento::Nenhuma;
  RetornoCaixa lancamento;
};
ResultadoMovimento lancamovimento(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                  const FichaMovimento& f, bool podegravar);

// The value a cell of the movements' list stores for the text typed into
// it: a date of the movement's date, an amount of its value, the text of
// the others; nothing for a date or an amount that is none.
std::optional<QVariant> valordacelula(const QString& campo, const QString& texto);

// --- The lists ----------------------------------------------------------------

// The first day the period list's entry at `posicao` shows from (entries
// 3 and 4 give seven and five days, as the list has always read);
// nothing for a position outside the list.
std::optional<QDate> iniciodoperiodo(int posicao, const QDate& hoje);

// The movements from that day on, within the company filter, oldest first.
void mostraperiodo(db::DataControl& lista, const QDate& desde, const db::SqlCondition& filtro);
// Every movement of every company, newest first.
void mostratodos(db::DataControl& lista);
// The movements of one destination of every company, newest first.
void mostradestino(db::DataControl& lista, const QString& destino);

// The register's two current balances, when it is open within the filter.
struct SaldosCaixa {
  db::Money banco;    // saldo Atual
  db::Money empresa;  // Saldo Atual titular
};
std::optional<SaldosCaixa> saldosdocaixa(const db::Connection& bnc, qint64 codigo, const db::SqlCondition& filtro);

// --- The receipt ----------------------------------------------------------------

// The receipt panel, as typed; one receipt per document.
struct FichaRecibo {
  QString recebemos;  // Text5, the payer
  QString valor;      // M(3), typed the Brazilian way
  QString documento;  // Text4
  QString referente;  // what the payment refers to
  QString obs;
  QString data;  // Text6, day/month/year
};

// The receipt stored for a document, as the panel shows it: empty columns
// give empty texts, an empty amount "0,00", the date as day/month/year.
std::optional<FichaRecibo> lerecibo(const db::Connection& bnc6, const QString& documento);

enum class RecusaRecibo {
  Nenhuma,
  DataInvalida,   // "Por Favor.. Digite um data Valida"
  SemDocumento,   // "Entre o Número do Documento!"
  SemReferente,   // "Entre o motivo da emissão do Recibo!"
  SemValor,       // "Entre o Valor!" (zero, or no amount)
};

// The receipt checked in the panel's order, then kept: inserted the first
// time, its row rewritten for a document that has one. The amount is read
// once, as the amount box holds it ("0,50" is fifty cents), and its words
// are cut to 250 characters. A refusal writes nothing; the stations and
// roads keeping one document's receipt (the quote's print among them) take
// the document's turn.
RecusaRecibo guardarecibo(const db::Connection& bnc6, const FichaRecibo& f);

}  // namespace finance
