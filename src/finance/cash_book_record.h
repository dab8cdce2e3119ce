#pragma once
// The cash-book posting: one amount of one cash register written as a
// movement of the cash book (mestre.caixa), with the register's running
// total (saldos) and one of its two balances (caixas) moved by it, and the
// audit row. Every part of the system that takes or pays money posts
// through lancacaixa; the posting says nothing itself, the form that made
// it shows its notice through avisacaixa (finance/cash_book_notice.h).

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/money.h"

namespace db {
class Connection;
}

namespace finance {

enum class Lancamento {
  Lancado,    // the movement was written
  ValorZero,  // a zero amount: "Atenção o valor esta Zero lancamento Não realizado!!", nothing written
  ValorNegativo,  // a negative amount: "Atenção o valor esta Negativo lancamento Não realizado!!", nothing written
  CaixaNaoCadastrado,  // no open register of that code for the company: "Caixa não Cadastrado!" CR "Impossivel Lançar!",
                       // nothing written
  JaLancado,  // the book holds the movement of that event already: nothing written, the notice names the
              // document and the destination it is in the book under (avisojalancado)
  Falhou,     // a step failed: its error is the notice and nothing of the posting remains
};

// What a posting did and the notice to show the user about it: empty when
// nothing is said (written).
struct RetornoCaixa {
  Lancamento lancamento = Lancamento::Lancado;
  QString aviso;
};

// Whether the posting leaves the book owing nothing: the movement was
// written, was there already, or had no amount to post. A document closed
// by a posting (a settled account, a closed sale, paid commissions) is
// closed only then.
bool lancamentocumprido(const RetornoCaixa& r);

// The movement's kinds that take the amount off ("S" outflow, "T"
// reversal); every other kind adds it.
bool subtrai(const QString& tipo);

// The amount as the audit row shows it: decimal comma, no thousands
// separator, no trailing zeros (150.50 gives 150,5).
QString textovalor(db::Money valor);

// The notice of a posting left out because the book holds its movement
// already: the document and the destination it is in the book under.
QString avisojalancado(const QString& codigo, const QString& destino);

// The text a bank return gives the payment remark of its movements.
extern const QString ObsRetorno;

// The sources of the events the book records, each movement naming its
// own once (its `evento`, unique per company).
enum class FonteEvento {
  Recebimento,  // a receivable's receipt: the title's id
  Pagamento,    // a payable's payment: the payable's row key
  Cheque,       // a cheque's deposit: the cheque's row key
  Tarifa,       // the tariff of a bank return's occurrence on a title: the title's id and the occurrence
  Venda,        // a counter sale's cash: the sale's code
  Orcamento,    // a quote paid on the spot: the quote's code
  Pedido,       // a route order's value: the order's code
  Comissao,     // a commission payment: the payment's key
};
// What a movement of the book records: the identity of one event, built
// from its source's own keys (identidadedoevento), or none, for a movement
// typed in the book (Evento::digitado), the one road that records none.
// Every posting takes one of the two, never a bare text; an identity built
// from no key records nothing and posts nothing (Falhou).
class Evento {
 public:
  static Evento digitado();
  // The identity as the book stores it (evento): empty for a typed
  // movement. A text is never made an event again.
  const QString& texto() const { return texto_; }
  operator const QString&() const { return texto_; }
  // An identity that names no source row.
  bool semchave() const { return !digitado_ && semchave_; }

 private:
  Evento(QString texto, bool digitado, bool semchave) : texto_(std::move(texto)), digitado_(digitado), semchave_(semchave) {}
  QString texto_;
  bool digitado_ = false;
  bool semchave_ = false;
  friend Evento identidadedoevento(FonteEvento fonte, const QString& chave, const QString& parte);
};
// The identity of one event, built from the source's own keys (never a
// typed text or a time): "receber:17", "tarifa:17:Liquidação".
Evento identidadedoevento(FonteEvento fonte, const QString& chave, const QString& parte = {});

// The code of a cheque's movement in the book: its number and its party.
QString codigodocheque(const QString& numero, const QString& parte);

// Posts one movement: the book (caixa) through bnc1 (mestre), the
// registers' balances (caixas, saldos) through bnc (mestre1); the audit row
// names `formulario`, the form the posting was made from. `evento`: the
// identity of the event it records (identidadedoevento), stored with it;
// Evento::digitado() for a movement typed in the book, which records none.
// One built from no key is refused (Falhou), nothing written. idcaixa: the
// register; saldoempresa 1 moves the register's company balance, 0 its bank
// balance; data: day/month/year,
// optionally with a time of day, or the clock's now when omitted (or not a
// date). A movement is in the book already when one of the same event is,
// whatever its code, destination or remark (JaLancado); a movement of no
// event, when one of no event has its code, destination, kind and origin.
// The posting's writes are one transaction (a savepoint inside the
// caller's), so a failure leaves none of them; the result is Falhou with
// the notice "Erro : N - text na linha: step ...". Postings to one
// register, and postings of one event into any register, take turns
// between stations from the duplicate check to the commit. A zero or
// negative amount, a register that is closed, missing or of another
// company, and a company another station deleted (its row is taken first,
// db::missingNames), are refused with nothing written. The running total is
// the register's and the company's (saldos holds one row for the pair).
// The company filter is the company in hand's when there are several
// companies.
RetornoCaixa lancacaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario, const Evento& evento,
                        qint16 idcaixa,
                        qint16 saldoempresa, const QVariant& obspagamento, const QVariant& pagamentoparcial,
                        const QVariant& numeronova, const QString& codigo, const QString& destino, const QString& historico,
                        db::Money valor, const QString& tipo, const QString& origem,
                        const std::optional<QString>& data = std::nullopt);

// One movement of a batch: the values lancacaixa takes for it.
struct PostagemCaixa {
  qint16 idcaixa = 0;
  QVariant obspagamento, pagamentoparcial, numeronova;
  QString codigo, destino, historico;
  db::Money valor;
  QString tipo, origem;
  std::optional<QString> data;
  // A zero amount is written like any other, moving no balance, where
  // lancacaixa refuses it.
  bool aceitazero = false;
  Evento evento;  // the event's identity (see lancacaixa)
};

// Posts the movements in order, as as many lancacaixa would, in one
// transaction and as few statements as it can: a movement already in the
// book, or of the same event as an earlier one of the batch, is JaLancado. A failed
// step leaves none of them, each Falhou with its notice; the others' own
// refusals leave the rest to be written.
std::vector<RetornoCaixa> lancacaixas(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                      qint16 saldoempresa, const std::vector<PostagemCaixa>& postagens);

}  // namespace finance
