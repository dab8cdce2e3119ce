#include "finance/return_posting_record.h"

#include "finance/cash_book_record.h"

namespace finance {

PostagemRetorno baixaconta(const db::Connection& bnc, const db::Connection& bnc1, qint16 caxa, qint16 saldocax,
                           const QString& obsx, bool parcialx, const QString& novax, const QString& CODIGOmov,
                           const QString& destinomov, const QString& nomedestinomov, db::Money ValorCAIX,
                           const QString& tipomov, const QString& obsmov) {
  const RetornoCaixa r = lancacaixa(bnc, bnc1, QStringLiteral("Importar Cobrança"), caxa, saldocax, obsx, parcialx, novax,
                                    CODIGOmov, destinomov, nomedestinomov, ValorCAIX, tipomov, obsmov);
  switch (r.lancamento) {
    case Lancamento::Lancado:
      return {true, {}};
    case Lancamento::JaLancado:
    case Lancamento::ValorZero:
      return {false, {}};
    default:
      return {false, QStringLiteral("Erro ao lançar ") + r.aviso};
  }
}

}  // namespace finance
