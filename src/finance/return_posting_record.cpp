/*
 * Turns a settled title's money or a bank tariff into a cash book movement, posts it, and reduces
 * the outcome to a flag and a message for the user. A batch caller can use the building and
 * translating steps separately around its own posting; baixaconta chains them for one movement.
 */
#include "finance/return_posting_record.h"

#include "platform/ui/clock.h"

namespace finance {

const QString FormularioRetorno = QStringLiteral("Importar Cobrança");

// The values fill PostagemCaixa by position, and many neighbours are QString, so two swapped ones
// would still compile. The day is read here, not at posting: a movement built before midnight and
// posted after it keeps the earlier date.
PostagemCaixa movimentoderetorno(qint16 caxa, const QString& obsx, bool parcialx, const QString& novax, const QString& CODIGOmov,
                                 const QString& destinomov, const QString& nomedestinomov, db::Money ValorCAIX,
                                 const QString& tipomov, const QString& obsmov, const Evento& evento) {
  // Dated with today's date, without the time; a zero amount is written too.
  return {caxa,      obsx,      parcialx, novax, CODIGOmov, destinomov, nomedestinomov, ValorCAIX, tipomov, obsmov,
          ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")), true, evento};
}

PostagemRetorno resultadoderetorno(const RetornoCaixa& r) {
  switch (r.lancamento) {
    case Lancamento::Lancado:
      return {true, {}};
    // The notice passes through without the error prefix, since a repeated event is no failure.
    case Lancamento::JaLancado:
      return {false, r.aviso};
    // Catches every other outcome, including one added to Lancamento later.
    default:
      return {false, QStringLiteral("Erro ao lançar ") + r.aviso};
  }
}

// Posts a batch of one; front() relies on lancacaixas returning a result for it.
PostagemRetorno baixaconta(const db::Connection& bnc, const db::Connection& bnc1, qint16 saldocax, const PostagemCaixa& m) {
  return resultadoderetorno(lancacaixas(bnc, bnc1, FormularioRetorno, saldocax, {m}).front());
}

PostagemRetorno baixaconta(const db::Connection& bnc, const db::Connection& bnc1, qint16 caxa, qint16 saldocax,
                           const QString& obsx, bool parcialx, const QString& novax, const QString& CODIGOmov,
                           const QString& destinomov, const QString& nomedestinomov, db::Money ValorCAIX,
                           const QString& tipomov, const QString& obsmov, const Evento& evento) {
  return baixaconta(bnc, bnc1, saldocax,
                    movimentoderetorno(caxa, obsx, parcialx, novax, CODIGOmov, destinomov, nomedestinomov, ValorCAIX, tipomov, obsmov,
                                       evento));
}

}  // namespace finance
