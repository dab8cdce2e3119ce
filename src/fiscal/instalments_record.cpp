#include "fiscal/instalments_record.h"

#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

#include <cstdlib>

namespace fiscal {
db::Money parteinteira(db::Money valor) {
  const qint64 r = valor.raw();
  qint64 q = r / db::Money::Scale;
  if (r % db::Money::Scale < 0) --q;
  return db::Money::fromUnits(q);
}

db::Money parcelabase(db::Money total, int parcelas) {
  if (parcelas == 0) db::MoneyError::divisionByZero();
  // The whole part in cents over the count, a half to the even cent.
  const qint64 centavos = parteinteira(total).raw() / (db::Money::Scale / 100);
  qint64 q = centavos / parcelas;
  const qint64 r = centavos % parcelas;
  const qint64 dobro = 2 * std::abs(r), divisor = std::abs(qint64(parcelas));
  if (dobro > divisor || (dobro == divisor && q % 2 != 0)) q += (centavos < 0) != (parcelas < 0) ? -1 : 1;
  return db::Money::fromCents(q);
}

db::Money primeiraparcela(db::Money total, int parcelas) {
  // The decimals as the total's text shows them, after its point: those of
  // its size, whatever its sign.
  const db::Money absoluto = total < db::Money() ? -total : total;
  return parcelabase(total, parcelas) + (absoluto - parteinteira(absoluto));
}

db::Money corrigeprimeira(db::Money primeira, db::Money soma, db::Money total) { return primeira + (total.rounded(2) - soma); }

std::optional<QStringList> carteirasdocaixa(const db::Connection& bnc, const db::Connection& bnc1, const QString& entrada,
                                            const db::SqlCondition& filtro) {
  const std::optional<qint64> codigo = finance::codigocaixa(entrada);
  if (!codigo) return std::nullopt;
  const std::optional<finance::Caixa> caixa = finance::lecaixa(bnc, *codigo, filtro);
  if (!caixa) return std::nullopt;
  db::RecordSet rs =
      bnc1.query(QStringLiteral("SELECT CARTEIRAS, [NOME CARTEIRA] FROM CARTEIRAS WHERE BANCO = ?") + filtro.sql +
                     QStringLiteral(" ORDER BY CARTEIRAS"),
                 db::Params{caixa->banco} + filtro.params);
  QStringList carteiras;
  for (; !rs.eof(); rs.moveNext()) {
    const db::Value codigocarteira = rs[0], nome = rs[1];
    if (!codigocarteira.isNull() && !nome.isNull()) carteiras << codigocarteira.text() + u'-' + nome.text();
  }
  return carteiras;
}

void refazcontas(const db::Connection& bnc, const std::function<void()>& apaga, const std::function<void()>& gera) {
  db::Transaction tx(bnc.database());
  apaga();
  gera();
  tx.commit();
}

}  // namespace fiscal
