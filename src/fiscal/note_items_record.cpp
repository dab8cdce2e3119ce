/*
 * Edits the working items of a note in two ways: whole-note statements bound by number, TIPO, the
 * caller's filter and the station from daestacao, and single-row updates that go by id alone.
 * conferelote merely reads and reports; gravalote stores the lot it is given without checking it,
 * so the check has to come first.
 */
#include "fiscal/note_items_record.h"

#include "common/keys.h"
#include "fiscal/item_row_record.h"
#include "fiscal/note_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

// Holds the WHERE, so conditions added after it must start with AND, and its two values are bound
// in the order number, mode.
const QString DaNota = QStringLiteral(" WHERE [NUMERO NOTA] = ? AND TIPO = ?");

}  // namespace

void naturezadositens(const db::Connection& bnc1, const QString& numero, int tiponota, const QString& cfop,
                      const db::SqlCondition& filtro) {
  const db::SqlCondition estacao = daestacao(bnc1);
  bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET cfop = ?") + DaNota + filtro.sql + estacao.sql,
               db::Params{cfop, numero, tiponota} + filtro.params + estacao.params);
}

void apagalinha(const db::Connection& bnc1, const QString& numero, int tiponota, const LinhaNota& linha,
                const db::SqlCondition& filtro, const EntradaRateio& despesas) {
  QString sql = QStringLiteral("DELETE FROM [MOVIMENTO VENDAS NOTAS]") + DaNota;
  db::Params params{numero, tiponota};
  const std::pair<const char*, const QVariant*> iguais[] = {
      {"[CODIGO DO PRODUTO]", &linha.codigo}, {"[DESCRIÇÃO]", &linha.descricao}, {"QUANTIDADE", &linha.quantidade}};
  for (const auto& [coluna, valor] : iguais) {
    // In SQL "= ?" never matches a null, so a null value needs IS NULL. That text has no
    // placeholder, hence no parameter is added.
    if (db::isNull(*valor)) {
      sql += QStringLiteral(" AND %1 IS NULL").arg(QString::fromUtf8(coluna));
    } else {
      sql += QStringLiteral(" AND %1 = ?").arg(QString::fromUtf8(coluna));
      params += *valor;
    }
  }
  const db::SqlCondition estacao = daestacao(bnc1);
  db::Transaction tx(bnc1.database());
  bnc1.execute(sql + filtro.sql + estacao.sql, params + filtro.params + estacao.params);
  repartedespesas(bnc1, numero, tiponota, filtro, despesas);
  tx.commit();
}

// Without `imposto` the row keeps its IMPOSTO; a given but null QVariant is still written.
void gravastdoitem(const db::Connection& bnc1, const QVariant& id, const QVariant& st, const std::optional<QVariant>& imposto) {
  if (imposto)
    bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET ST = ?, IMPOSTO = ? WHERE id = ?"), {st, *imposto, id});
  else
    bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET ST = ? WHERE id = ?"), {st, id});
}

ConferenciaLote conferelote(const db::Connection& bnc, const QString& produto, const QString& lote, double quantidade) {
  const std::optional<QVariant> disponivel = quantidadelote(bnc, produto, lote);
  if (!disponivel) return {};
  // An exact fit is accepted: a lot of 10 covers 10, but not 10.5.
  const bool falta = quantidade > db::toDouble(*disponivel);
  return {falta ? ConferenciaLote::Insuficiente : ConferenciaLote::Aceito, *disponivel};
}

void gravalote(const db::Connection& bnc1, const QVariant& id, const QString& lote) {
  bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET LOTE = ? WHERE id = ?"), {lote, id});
}

}  // namespace fiscal
