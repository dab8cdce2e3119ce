/*
 * Raises stored prices by percentages, reading the rows of a table, computing the new amounts in
 * code and writing them back row by row. A single generic pass builds its SQL from a table
 * description, and the public entry runs that pass over four tables inside one transaction. The
 * percentages are shared by all the passes: a position in the array picks the price column at the
 * same position in the table's list.
 */
#include "registers/price_increase_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace registers {
namespace {

// One table's pass: its code column, its price columns by percentage row,
// and whether its prices are stored as money or as plain numbers.
struct Tabela {
  // Goes into the SQL as written, so names with spaces must already carry their brackets.
  QString nome;  // catalog-qualified where it is not the key's own
  // Read first in the SELECT and used to find the row again in the UPDATE, so it has to identify
  // one row.
  QString codigo;
  // Position k pairs with percentage k, so the order matters and there can be at most six.
  QStringList precos;
  // False writes the new price as a double instead of Money.
  bool dinheiro = true;
  bool arredonda = true;
  QString condicao{};  // rows taken part at all
  QString ordem{};     // order of a ranged selection
};

// With rows 0 and 2 ticked on the services it selects CODIGO, [VALOR 1], [VALOR 3] and updates the
// two prices by code.
void aumenta(const db::Connection& bnc, const Tabela& t, const FaixaCodigos& faixa,
             const std::array<std::optional<double>, 6>& percentuais) {
  // Only the ticked rows' columns change.
  QList<int> linhas;
  // The loop stops at the table's own price count, so further ticked rows are ignored for tables
  // with fewer prices. A ticked row of 0 still counts and has its price rewritten.
  for (int k = 0; k < t.precos.size(); ++k)
    if (percentuais[size_t(k)]) linhas << k;
  // Without a column the UPDATE would have an empty SET list.
  if (linhas.isEmpty()) return;

  QStringList colunas{t.codigo}, atribuicoes, condicoes;
  for (int k : linhas) {
    colunas << t.precos[k];
    atribuicoes << t.precos[k] + QStringLiteral(" = ?");
  }
  if (!t.condicao.isEmpty()) condicoes << t.condicao;
  db::Params valores;
  if (faixa.completa()) {
    // Text order applies: a range from "1" to "2" also takes "10" and "150".
    condicoes << t.codigo + QStringLiteral(" >= ? AND ") + t.codigo + QStringLiteral(" <= ?");
    valores << faixa.inicial << faixa.final;
  }
  QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t.nome;
  if (!condicoes.isEmpty()) sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
  if (faixa.completa() && !t.ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + t.ordem;
  const db::RecordSet rs = bnc.query(sql, valores);

  const QString update = QStringLiteral("UPDATE ") + t.nome + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", ")) +
                         QStringLiteral(" WHERE ") + t.codigo + QStringLiteral(" = ?");
  for (int r = 0; r < rs.count(); ++r) {
    db::Params novos;
    bool muda = false;
    for (int i = 0; i < linhas.size(); ++i) {
      // Column 0 is the code, hence the offset of one.
      const QVariant v = rs.valueAt(r, i + 1);
      if (db::isNull(v)) {
        // The null is put back in its position so the values stay aligned with the SET
        // placeholders; a row with nothing but nulls is not written.
        novos << v;
        continue;
      }
      const db::Money p = precoaumentado(db::toMoney(v), *percentuais[size_t(linhas[i])], t.arredonda);
      novos << (t.dinheiro ? QVariant::fromValue(p) : QVariant(p.toDouble()));
      muda = true;
    }
    if (!muda) continue;
    // The code comes last because its placeholder is in the WHERE, after the SET ones.
    novos << rs.valueAt(r, 0);
    bnc.execute(update, novos);
  }
}

}  // namespace

double percentualdigitado(const QString& texto) {
  QString t = texto.trimmed();
  // Periods must go before the comma becomes one, or the decimal mark would be lost too: "1.250,5"
  // becomes "1250,5", then 1250.5. A typed "2.5" therefore reads as 25. A minus sign is accepted.
  t.remove(u'.');
  t.replace(u',', u'.');
  bool ok = false;
  const double p = t.toDouble(&ok);
  return ok ? p : 0.0;
}

// 10.00 raised by 3.75 gives 10.375, returned as 10.38 when rounding and as 10.375 otherwise.
db::Money precoaumentado(const db::Money& v, double p, bool arredonda) {
  const double preco = v.toDouble();
  const db::Money aumentado = db::Money::fromDouble(preco + preco * p / 100.0);
  return arredonda ? aumentado.roundedAway(2) : aumentado;
}

void aumentaprecos(const db::Connection& bnc, const Aumento& a) {
  const QStringList valores{QStringLiteral("[VALOR 1]"), QStringLiteral("[VALOR 2]"), QStringLiteral("[VALOR 3]"),
                            QStringLiteral("[VALOR 4]"), QStringLiteral("[VALOR 5]"), QStringLiteral("[VALOR 6]")};
  db::Transaction tx(bnc.database());
  // Each copy is raised from its own stored prices, so the two end up equal only where they were
  // equal before.
  for (const char* servicos : {"mestre1.SERVICOS", "mestre3.SERVICOS"})
    aumenta(bnc, {.nome = QString::fromLatin1(servicos), .codigo = QStringLiteral("CODIGO"), .precos = valores}, a.servicos,
            a.percentuais);
  aumenta(bnc,
          {.nome = QStringLiteral("[SERVICO EXTRA]"),
           .codigo = QStringLiteral("CODIGO"),
           .precos = valores.mid(0, 3),
           .dinheiro = false},
          a.extras, a.percentuais);
  // One price column means percentage row 0 alone applies, and without rounding the unit price
  // keeps its four decimals.
  aumenta(bnc,
          {.nome = QStringLiteral("MATERIAIS"),
           .codigo = QStringLiteral("[CODIGO DO PRODUTO]"),
           .precos = {QStringLiteral("[VALOR UNITARIO]")},
           .arredonda = false,
           .condicao = QStringLiteral("[LUCRO %] IS NOT NULL"),
           .ordem = QStringLiteral("[PRODUTO E PECAS]")},
          a.produtos, a.percentuais);
  tx.commit();
}

}  // namespace registers
