#include "finance/title_twins.h"

#include "finance/cash_book_record.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace finance {
namespace {

const QString Mestre = QStringLiteral("mestre");

// The cash book's movements of the event `de` (and, with `partes`, of
// each of its parts, "de:part") made those of `para`, where the company
// holds none of `para` already: the kept title's own entry stands.
void levaeventos(db::Database& d, FonteEvento fonte, const QVariant& de, const QVariant& para, bool partes) {
  if (!db::tableExists(d, Mestre, QStringLiteral("CAIXA"))) return;
  const QString antes = identidadedoevento(fonte, db::toText(de)), depois = identidadedoevento(fonte, db::toText(para));
  const QString leva = QStringLiteral(
      "UPDATE CAIXA SET evento = ? WHERE evento = ? AND NOT EXISTS (SELECT 1 FROM CAIXA c WHERE c.evento = ? AND c.cnpj = CAIXA.cnpj)");
  d.execute(Mestre, leva, {depois, antes, depois});
  if (!partes) return;
  const db::Rows r = d.select(Mestre, QStringLiteral("SELECT DISTINCT evento FROM CAIXA WHERE evento LIKE ? || '%'"),
                              {db::escapeLike(antes + u':')});
  for (const QVariant& v : r.values) {
    const QString evento = db::toText(v), novo = depois + evento.mid(antes.size());
    d.execute(Mestre, leva, {novo, evento, novo});
  }
}

}  // namespace

db::Twins gemeasareceber() {
  db::Twins t;
  t.keep = db::Twins::Keep::Oldest;
  t.apart = {QStringLiteral("CODIGO CLIENTE"), QStringLiteral("NUMERO DA NOTA"), QStringLiteral("TITULO")};
  t.carry = [](db::Database& d, const QVariant& de, const QVariant& para) {
    levaeventos(d, FonteEvento::Recebimento, de, para, false);
    levaeventos(d, FonteEvento::Tarifa, de, para, true);
  };
  return t;
}

db::Twins gemeasapagar() {
  db::Twins t;
  t.keep = db::Twins::Keep::Oldest;
  t.apart = {QStringLiteral("CODIGO DO CEDENTE"), QStringLiteral("TITULO")};
  t.carry = [](db::Database& d, const QVariant& de, const QVariant& para) { levaeventos(d, FonteEvento::Pagamento, de, para, false); };
  return t;
}

}  // namespace finance
