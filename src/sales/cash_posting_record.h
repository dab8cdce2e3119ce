#pragma once
// A quote paid on the spot: its value posted as an entry into a cash
// register's book, its sent-log row marked finally approved and paid, and
// the texts of its stored receipt.

#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace sales {

// The purpose a quote's own posting of its total to the cash book leaves
// in its sent log.
inline const QString kRecebidoPeloOrcamento = QStringLiteral("Recebimento pelo Orçamento");

// The purpose the quote's sent-log rows already hold (the first by CODIGO),
// or nothing when none holds one. An empty text is a purpose.
std::optional<QString> finalidadeenviado(const db::Connection& bnc7, const QString& orcamento);

// The cash panel's boxes, checked in this order before anything is posted.
enum class RecusaCaixa {
  Nenhuma,
  Saldo,  // "Por Favor Selecione em Qual Saldo Deseja Somar!"
  Data,   // "Entre uma Data Válida!!"
  Caixa,  // "Selecione um Caixa por Favor!"
  Custo,  // "Selecione um Centro de Custo!"
};
RecusaCaixa conferecaixa(bool saldoempresa, bool saldobanco, const QString& data, const QString& caixa, const QString& custo);
QString mensagemcaixa(RecusaCaixa recusa);

// The description of cost centre `codigo` (empty when it has none);
// nothing when no cost centre has that code.
std::optional<QString> descricaocusto(const db::Connection& bnc, const QString& codigo);

struct LancamentoOrcamento {
  QString orcamento;        // the quote key
  qint16 caixa = 0;         // the register
  qint16 saldoempresa = 0;  // 1 the register's company balance, 0 its bank balance
  QString data;             // the posting date as the panel shows it, day/month/year
  QString custo;            // the cost-centre code (the movement's destination)
  QString historico;        // the cost centre's description, a blank and the client's name
  db::Money valor;          // the quote's value
  QString legenda;          // the caption of the form posting it, for the audit row
};

enum class ResultadoCaixa {
  Lancado,     // the movement is in the book and the sent log says so
  Finalizado,  // the quote was finalised meanwhile: nothing written
  NaoLancado,  // the book refused it (already posted, zero, or a failed step): nothing written
};

// Posts the quote's value as an entry ("E", "Pagamento Pedido") whose
// document code is the quote key followed by the date text, dated that
// day, into the book (bnc1) and the register's balances (bnc), and marks
// the quote's sent-log rows (bnc7) finally approved on that date with the
// purpose "Recebimento pelo Orçamento". Both in one transaction: a failing
// log update throws and leaves no movement either. Two stations posting
// one quote take turns, and the second finds it finalised. aviso: the
// posting's notice for the form to show (finance::avisacaixa), empty when
// it has none.
ResultadoCaixa lancaorcamento(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bnc7,
                              const LancamentoOrcamento& l, QString& aviso);

// The reference and remarks of the receipt stored for `documento` (null
// columns as empty texts); nothing when none is stored.
struct TextosRecibo {
  QString referente;
  QString obs;
};
std::optional<TextosRecibo> lerecibo(const db::Connection& bnc6, const QString& documento);

}  // namespace sales
