/*
 * Saves a row by its key without a prior lookup: it tries the UPDATE, inserts when no row matched,
 * and updates again when the insert is refused. With a LinhaCarregada, gravaporchave first claims
 * the row and passes on just the columns to write.
 */
#include "staff/keyed_rows.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/sql_condition.h"

namespace staff {

bool incluiunico(const db::Connection& c, const QString& sql, const db::Params& p) {
  try {
    c.execute(sql, p);
  } catch (const db::DbError& e) {
    // Any other database error goes on to the caller; swallowing it here would pass off a real
    // failure as a duplicate key.
    if (e.number() != db::err::IntegrityViolation) throw;
    return false;
  }
  return true;
}

namespace {

bool reescreve(const db::Connection& c, const QString& tabela, const Colunas& chave, const Colunas& valores) {
  QStringList atribuicoes, condicoes, nomes, marcas;
  // Two orders of the same values: for key OS = 7 and numero = 3, the UPDATE binds 3, 7 and the
  // INSERT binds 7, 3. valores must not be empty, or the SET list would be blank.
  db::Params novos, porChave;
  for (const auto& [coluna, v] : valores) {
    atribuicoes << QStringLiteral("[%1] = ?").arg(coluna);
    porChave << v;
  }
  for (const auto& [coluna, v] : chave) condicoes << QStringLiteral("[%1] = ?").arg(coluna);
  for (const Colunas* lista : {&chave, &valores})
    for (const auto& [coluna, v] : *lista) {
      nomes << QStringLiteral("[%1]").arg(coluna);
      marcas << QStringLiteral("?");
      novos << v;
    }
  for (const auto& par : chave) porChave << par.second;
  const QString atualiza = QStringLiteral("UPDATE [%1] SET %2 WHERE %3")
                               .arg(tabela, atribuicoes.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" AND ")));
  if (c.execute(atualiza, porChave) > 0) return false;
  if (incluiunico(c,
                  QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                      .arg(tabela, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                  novos))
    return true;
  c.execute(atualiza, porChave);
  return false;
}

}  // namespace

bool gravaporchave(const db::Connection& c, const QString& tabela, const Colunas& chave, const Colunas& valores,
                   LinhaCarregada* carregada) {
  if (!carregada) return reescreve(c, tabela, chave, valores);
  db::SqlCondition onde;
  QStringList condicoes;
  for (const auto& [coluna, v] : chave) {
    condicoes << QStringLiteral("[%1] = ?").arg(coluna);
    onde.params << v;
  }
  onde.sql = condicoes.join(QStringLiteral(" AND "));
  db::ColumnValues tela;
  for (const auto& [coluna, v] : valores) tela.push_back({coluna, v});
  db::Transaction tx(c.database());
  const db::RowClaim claim = db::claimRow(c, tabela, onde, carregada->lido, tela);
  if (!claim.free()) {
    carregada->conflito = claim;
    return false;
  }
  Colunas escritas;
  for (const db::ColumnValue& v : claim.writes) escritas << qMakePair(v.name, v.value);
  bool incluida = false;
  // The stamp alone never causes a write: with no changed column, carimbo is left out too.
  if (!escritas.isEmpty()) incluida = reescreve(c, tabela, chave, escritas + carregada->carimbo);
  // Read back before the commit, so that the form's next save is compared with the row as this one
  // left it.
  carregada->agora = claim.saved(db::loadedRow(c, tabela, onde));
  tx.commit();
  return incluida;
}

// A default QString is null, and in SQL a comparison with NULL matches no row, so a key such as a
// blank plate would never be found.
QString texto(const QString& s) { return s.isNull() ? QString::fromLatin1("", 0) : s; }

}  // namespace staff
