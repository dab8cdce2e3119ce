/*
 * Works out a seller's commission on a quotation. The subtotals are summed by kind, and the
 * seller's two rates, one for products and one for services, are first lowered by taxacomissao
 * according to the average discount. Each sum then goes to the product or the service side with
 * its own rate, and the total joins both.
 */
#include "sales/billing_record.h"

#include "common/rounding.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/vendedor_record.h"

namespace sales {
namespace {

bool vazio(const QVariant& v) { return db::isNull(v) || db::toText(v).trimmed().isEmpty(); }

QVariant taxa(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

// With a rate of 10, a ceiling of 20 and no step, an average discount of 5 gives 10 - 5 * 10 / 20
// = 7.5, and one of 20 gives 0. Without a discount or a ceiling the rate stays whole.
double taxacomissao(const QVariant& taxa, double mediadesconto, const QVariant& teto, const QVariant& passo) {
  const double r = vazio(taxa) ? 0 : db::toDouble(taxa);
  if (mediadesconto <= 0 || vazio(teto)) return r;
  const double c = db::toDouble(teto);
  // This also keeps a ceiling of 0 away from the division below, since the discount is above 0
  // here.
  if (mediadesconto > c) return 0;
  const double s = vazio(passo) ? 0 : db::toDouble(passo);
  if (s == 0) return r - mediadesconto * r / c;
  return common::arredondamultiplo(c, s, mediadesconto, r);
}

std::optional<ComissaoOrcamento> calculacomissao(const db::Connection& bnc7, const db::Connection& bnc, const QString& orcamento,
                                                 const QString& vendedor, double mediadesconto) {
  db::RecordSet somas = bnc7.query(
      QStringLiteral("SELECT NOVO, SUM(SUBTOTAL) AS soma FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? GROUP BY NOVO"),
      {orcamento});
  const std::optional<Vendedor> v = levendedor(bnc, vendedor);
  // An unknown seller gives no result at all, which callers can tell from a commission of zero.
  if (!v) return std::nullopt;

  const auto& cfg = common::configuracoes().configuracao;
  ComissaoOrcamento c;
  c.percomissaoprodutos = taxacomissao(taxa(v->comissaovendas), mediadesconto, cfg[6], cfg[7]);
  c.percomissaoservicos = taxacomissao(taxa(v->comissaoservicos), mediadesconto, cfg[8], cfg[9]);
  for (somas.moveFirst(); !somas.eof(); somas.moveNext()) {
    const QVariant soma = somas.value(1);
    // A null sum adds nothing to either side.
    if (db::isNull(soma)) continue;
    const db::Money base = db::toMoney(soma);
    // Kinds compare exactly: only "B" and "F" are products.
    const QString tipo = db::toText(somas.value(0));
    if (tipo == QLatin1String("B") || tipo == QLatin1String("F")) {
      c.comissaoprodutos += base.percent(c.percomissaoprodutos, 4);
      c.baseprodutos += base;
    } else {
      c.comissaoservicos += base.percent(c.percomissaoservicos, 4);
      c.baseservicos += base;
    }
  }
  c.comissaototal = c.comissaoprodutos + c.comissaoservicos;
  return c;
}

}  // namespace sales
