#include "finance/title_twins.h"

#include "finance/cash_book_record.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/values.h"

namespace finance {
namespace {

const QString Mestre = QStringLiteral("mestre");

const QString Leva = QStringLiteral(
    "UPDATE CAIXA SET evento = ? WHERE evento = ? AND NOT EXISTS (SELECT 1 FROM CAIXA c WHERE c.evento = ? AND c.cnpj = CAIXA.cnpj)");

// The cash book's movement of the event `de` made that of `para`, where the
// company holds none of `para` already: the kept title's own entry stands.
void levaevento(db::Database& d, FonteEvento fonte, const QVariant& de, const QVariant& para) {
  if (!db::tableExists(d, Mestre, QStringLiteral("CAIXA"))) return;
  const QString antes = identidadedoevento(fonte, db::toText(de)), depois = identidadedoevento(fonte, db::toText(para));
  d.execute(Mestre, Leva, {depois, antes, depois});
}

// The same of the tariffs a bank return posted on the title `de` (each an
// event of the title and an occurrence, "tarifa:de:occurrence"), which the
// book holds under the title's code and "Tarifa".
void levatarifas(db::Database& d, const QVariant& de, const QVariant& para) {
  if (!db::tableExists(d, Mestre, QStringLiteral("CAIXA"))) return;
  const db::Rows titulo =
      d.select(QStringLiteral("mestre1"), QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE id = ?"), {de});
  if (titulo.values.empty()) return;
  const QString codigo = db::toText(titulo.values.front());
  const QString antes = identidadedoevento(FonteEvento::Tarifa, db::toText(de)) + u':',
                depois = identidadedoevento(FonteEvento::Tarifa, db::toText(para)) + u':';
  const db::Rows r = d.select(Mestre, QStringLiteral("SELECT evento FROM CAIXA WHERE CODIGO = ? AND evento IS NOT NULL"),
                              {codigo + QStringLiteral("Tarifa")});
  for (const QVariant& v : r.values) {
    const QString evento = db::toText(v);
    if (!evento.startsWith(antes, Qt::CaseInsensitive)) continue;
    const QString novo = depois + evento.mid(antes.size());
    d.execute(Mestre, Leva, {novo, evento, novo});
  }
}

}  // namespace

db::Twins gemeasareceber() {
  db::Twins t;
  t.keep = db::Twins::Keep::Oldest;
  t.apart = {QStringLiteral("CODIGO CLIENTE"), QStringLiteral("NUMERO DA NOTA"), QStringLiteral("TITULO")};
  t.carry = [](db::Database& d, const QVariant& de, const QVariant& para) {
    levaevento(d, FonteEvento::Recebimento, de, para);
    levatarifas(d, de, para);
  };
  return t;
}

db::Twins gemeasapagar() {
  db::Twins t;
  t.keep = db::Twins::Keep::Oldest;
  t.apart = {QStringLiteral("CODIGO DO CEDENTE"), QStringLiteral("TITULO")};
  t.carry = [](db::Database& d, const QVariant& de, const QVariant& para) { levaevento(d, FonteEvento::Pagamento, de, para); };
  return t;
}

}  // namespace finance
