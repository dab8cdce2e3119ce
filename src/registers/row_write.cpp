/*
 * Writes, claims and checks single register rows found by one code column, with table and column
 * names placed in the SQL text and values bound as parameters. A save opens its own transaction,
 * claims the loaded row or takes the code's turn, and only then chooses between update and insert.
 * The deletion claim and the line turns open no transaction and rely on the caller's, while the
 * check for a deleted row runs that same claim in a transaction it never commits.
 */
#include "registers/row_write.h"

#include <QStringList>
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

namespace registers {

void vezdaslinhas(const db::Connection& c, const QString& tabela, const db::Params& dono, const QStringList& linhas) {
  QStringList ordem;
  for (const QString& l : linhas)
    if (!ordem.contains(l, Qt::CaseInsensitive)) ordem << l;
  // Compared without case, as the duplicates were: "b", "A", "a" leaves "b", "A" and takes the
  // turns as "A", "b".
  std::sort(ordem.begin(), ordem.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  for (const QString& l : ordem) db::takeKeyTurn(c, tabela, dono + db::Params{l});
}

QStringList naovazias(const QStringList& entradas) {
  QStringList r;
  for (const QString& e : entradas)
    if (!e.trimmed().isEmpty()) r << e;
  return r;
}

QString listacolunas(const QStringList& nomes, const QString& separador) {
  QStringList l;
  for (const QString& n : nomes) l << u'[' + n + u']';
  return l.join(separador);
}

db::RowClaim reclamaexclusao(const db::Connection& c, const QString& tabela, const QString& chave, const QVariant& codigo,
                             const std::optional<db::LoadedRow>& lido) {
  if (!lido || lido->unread) return {};
  return db::claimRow(c, tabela, db::SqlCondition{QStringLiteral("[%1] = ?").arg(chave), {codigo}}, *lido);
}

std::optional<db::RowClaim> excluidodesde(const db::Connection& c, const QString& tabela, const QString& chave,
                                          const QVariant& codigo, const db::ScreenRow& tela) {
  if (tela.key != db::toText(codigo) || !tela.row.stored) return std::nullopt;
  // Only read: the claim of a row found moves its version, which the
  // transaction left uncommitted takes back.
  db::Transaction tx(c.database());
  db::RowClaim claim = reclamaexclusao(c, tabela, chave, codigo, tela.row);
  if (claim.state != db::RowClaim::State::Deleted) return std::nullopt;
  return claim;
}

db::RowClaim gravapelocodigo(const db::Connection& bnc, const QString& tabela, const QString& chave, const QVariant& codigo,
                             const Colunas& colunas, const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc.database());
  const db::SqlCondition linha{QStringLiteral("[%1] = ?").arg(chave), {codigo}};
  db::RowClaim r;
  if (lido) {
    db::ColumnValues tela;
    // Empty boxes stay out of the claim, since the update below skips them too.
    for (const auto& [nome, valor] : colunas)
      if (valor.isValid()) tela.push_back({nome, valor});
    r = db::claimRow(bnc, tabela, linha, *lido, tela);
    if (!r.free()) return r;
  } else {
    // Written blind: a station saving the same new code meanwhile waits,
    // then finds its row and writes over it rather than beside it.
    db::takeKeyTurn(bnc, tabela, {codigo});
  }
  const QString onde = QStringLiteral(" WHERE [%1] = ?").arg(chave);
  // Counted after the claim or turn, as an earlier count could miss a row another station was just
  // inserting.
  const bool existe = db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela) + onde, {codigo})) > 0;
  QStringList nomes;
  db::Params valores;
  for (const auto& [nome, valor] : colunas) {
    // With a name filled and a discount invalid, an existing row updates the name alone, while a
    // new row lists both columns. If nothing is left for an existing row, neither statement runs.
    if (existe && (!valor.isValid() || (lido && !r.writesColumn(nome)))) continue;
    nomes << nome;
    valores << valor;
  }
  if (existe && !nomes.isEmpty()) {
    // The code goes last because the WHERE placeholder follows those of SET.
    valores << codigo;
    // The separator carries " = ?" between names and the format adds the final one: "[a] = ?, [b]
    // = ?".
    bnc.execute(QStringLiteral("UPDATE [%1] SET %2 = ?").arg(tabela, listacolunas(nomes, QStringLiteral(" = ?, "))) + onde,
                valores);
  } else if (!existe) {
    bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                    .arg(tabela, listacolunas(nomes), QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                valores);
  }
  // Read back before the commit, inside the same transaction as the write.
  if (lido) r.current = r.saved(db::loadedRow(bnc, tabela, linha));
  tx.commit();
  return r;
}

}  // namespace registers
