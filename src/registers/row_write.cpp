#include "registers/row_write.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace registers {

void travalinhas(const db::Connection& c, const QString& tabela, const QString& dono) {
  db::lockUntilCommit(c.database(), QStringLiteral("%1.%2.%3").arg(c.catalog(), tabela, dono).toLower());
}

void travaemails(const db::Connection& bancmail, int tipo, const QString& codigo) {
  travalinhas(bancmail, QStringLiteral("Emails"), QString::number(tipo) + u'.' + codigo);
}

QString listacolunas(const QStringList& nomes, const QString& separador) {
  QStringList l;
  for (const QString& n : nomes) l << u'[' + n + u']';
  return l.join(separador);
}

db::RowClaim gravapelocodigo(const db::Connection& bnc, const QString& tabela, const QString& chave, const QVariant& codigo,
                             const Colunas& colunas, const std::optional<db::LoadedRow>& lido) {
  db::Transaction tx(bnc.database());
  const db::SqlCondition linha{QStringLiteral("[%1] = ?").arg(chave), {codigo}};
  db::RowClaim r;
  if (lido) {
    db::ColumnValues tela;
    for (const auto& [nome, valor] : colunas)
      if (valor.isValid()) tela.push_back({nome, valor});
    r = db::claimRow(bnc, tabela, linha, *lido, tela);
    if (!r.free()) return r;
  } else {
    // The code's turn, as a claim takes it: a station adding the same code
    // meanwhile is waited for, and its row found.
    db::takeKeyTurn(bnc, tabela, linha.params);
  }
  const QString onde = QStringLiteral(" WHERE [%1] = ?").arg(chave);
  const bool existe = db::toInteger(bnc.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela) + onde, {codigo})) > 0;
  QStringList nomes;
  db::Params valores;
  for (const auto& [nome, valor] : colunas) {
    if (existe && (!valor.isValid() || (lido && !r.writesColumn(nome)))) continue;
    nomes << nome;
    valores << valor;
  }
  if (existe && !nomes.isEmpty()) {
    valores << codigo;
    bnc.execute(QStringLiteral("UPDATE [%1] SET %2 = ?").arg(tabela, listacolunas(nomes, QStringLiteral(" = ?, "))) + onde,
                valores);
  } else if (!existe) {
    bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
                    .arg(tabela, listacolunas(nomes), QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                valores);
  }
  if (lido) r.current = r.saved(db::loadedRow(bnc, tabela, linha));
  tx.commit();
  return r;
}

}  // namespace registers
