/*
 * Loads, saves and deletes the tests row of one checklist, found by order, ship and liferaft. A
 * load can hand back the row as read, and a save given that row first claims it, so that only the
 * claimed columns are written or a conflict is returned. The save then derives the checklist's
 * marks from the stored row, not from the values passed in. Saving and deleting touch both tables
 * inside one transaction, which keeps the marks in step with the row.
 */
#include "marine/egpan_record.h"

#include <algorithm>

#include "marine/checklist_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/value.h"

namespace marine {
namespace {

// Appended directly to a statement, hence the leading space. Its three parameters come after any
// others of the statement and are bound in the order ordem, navio, balsa.
const QString kChave = QStringLiteral(" WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");

// The row's columns after its key, in the order the struct holds them.
const char* const kColunas[] = {"executado",
                                "executado satisfatoriamente",
                                "executado por",
                                "conferido por",
                                "executado1",
                                "superior inicio",
                                "inferior inicio",
                                "diferenca inicio",
                                "superior final",
                                "inferior final",
                                "diferenca final",
                                "rachaduras",
                                "vazamento costura",
                                "executado por1",
                                "conferido por1",
                                "executado2",
                                "executado satisfatoriamente2",
                                "executado por2",
                                "conferido por2",
                                "obs",
                                "Teste turco",
                                "teste turco executado satisfatoriamente",
                                "executado por3",
                                "conferido por3"};

// The row's numbers: the floats' pressures and their differences.
const char* const kNumeros[] = {"superior inicio", "inferior inicio", "diferenca inicio", "superior final",
                                "inferior final",  "diferenca final"};

// An absent number is bound as 0, so a save that writes its column never stores NULL there.
QVariant numero(const std::optional<double>& v) { return v.value_or(0); }

// The values pair with kColunas by position alone: the first goes to "executado", the last to
// "conferido por3". A field added, removed or moved here needs the same change there, or values
// land in the wrong columns.
db::Params valores(const TestesBalsa& t) {
  return {t.enchimento,
          t.enchimentook,
          t.porenchimento,
          t.conferidoenchimento,
          t.sobrepressao,
          t.superiorinicio,
          t.inferiorinicio,
          numero(t.diferencainicio),
          numero(t.superiorfinal),
          numero(t.inferiorfinal),
          numero(t.diferencafinal),
          t.rachaduras,
          t.vazamento,
          t.porsobrepressao,
          t.conferidosobrepressao,
          t.costura,
          t.costuraok,
          t.porcostura,
          t.conferidocostura,
          t.obs,
          t.turco,
          t.turcook,
          t.porturco,
          t.conferidoturco};
}

}  // namespace

// Reading has a side effect: abretestes runs first, so a checklist without tests gets its row
// here. Should the query still find none, the result is a default TestesBalsa and `lido` is left
// untouched.
TestesBalsa letestes(const db::Connection& bnc5, int ordem, int navio, int balsa, db::LoadedRow* lido) {
  abretestes(bnc5, ordem, navio, balsa);
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [TESTES EGPANCP]") + kChave, {ordem, navio, balsa});
  if (rs.count() == 0) return {};
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  const auto v = [&](const char* c) { return rs.value(QString::fromUtf8(c)); };
  // NULL reads as false here and as an empty text below, while talvez keeps it apart from a stored
  // 0.
  const auto sim = [&](const char* c) { return !db::isNull(v(c)) && v(c).toBool(); };
  const auto texto = [&](const char* c) { return db::isNull(v(c)) ? QString() : v(c).toString(); };
  const auto talvez = [&](const char* c) -> std::optional<double> {
    if (db::isNull(v(c))) return std::nullopt;
    return db::toDouble(v(c));
  };
  TestesBalsa t;
  t.enchimento = sim("executado");
  t.enchimentook = sim("executado satisfatoriamente");
  t.porenchimento = texto("executado por");
  t.conferidoenchimento = texto("conferido por");
  t.sobrepressao = sim("executado1");
  // The two starting pressures have no absent state in the struct, so NULL becomes 0; the other
  // four numbers stay empty when NULL.
  t.superiorinicio = talvez("superior inicio").value_or(0);
  t.inferiorinicio = talvez("inferior inicio").value_or(0);
  t.diferencainicio = talvez("diferenca inicio");
  t.superiorfinal = talvez("superior final");
  t.inferiorfinal = talvez("inferior final");
  t.diferencafinal = talvez("diferenca final");
  t.rachaduras = sim("rachaduras");
  t.vazamento = sim("vazamento costura");
  t.porsobrepressao = texto("executado por1");
  t.conferidosobrepressao = texto("conferido por1");
  t.costura = sim("executado2");
  t.costuraok = sim("executado satisfatoriamente2");
  t.porcostura = texto("executado por2");
  t.conferidocostura = texto("conferido por2");
  t.obs = texto("obs");
  t.turco = sim("Teste turco");
  t.turcook = sim("teste turco executado satisfatoriamente");
  t.porturco = texto("executado por3");
  t.conferidoturco = texto("conferido por3");
  return t;
}

// Only counts, so unlike letestes it can be asked without creating the row.
bool existetestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP]") + kChave, {ordem, navio, balsa})) > 0;
}

// The order matters: claim, make sure the row exists, update it, read it back for the marks, then
// commit. A conflict leaves before the first write.
GravacaoTestes gravatestes(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestesBalsa& t,
                           const std::optional<db::LoadedRow>& lido) {
  const db::Params chave{ordem, navio, balsa};
  const db::SqlCondition dostestes{QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"), chave};
  const db::Params v = valores(t);
  db::ColumnValues tela;
  for (qsizetype i = 0; i < v.size(); ++i) tela.push_back({QString::fromUtf8(kColunas[i]), v[i]});
  GravacaoTestes g;
  db::Transaction tx(bnc5.database());
  // Without a loaded row every column is written; with one, the claim below replaces this list by
  // its own writes.
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido) {
    // A row deleted since the form loaded it is added again only when asked.
    claim = db::claimRow(bnc5, QStringLiteral("TESTES EGPANCP"), dostestes, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // The statement below is an UPDATE and would change nothing for a checklist whose row does not
  // exist yet.
  abretestes(bnc5, ordem, navio, balsa);
  QStringList sets;
  db::Params escritos;
  // Each column adds one placeholder and one value in the same turn, which keeps the two lists
  // aligned.
  for (const db::ColumnValue& c : escritas) {
    sets << QStringLiteral("[%1] = ?").arg(c.name);
    escritos << c.value;
  }
  // An absent number not written is stored as 0; a number stored meanwhile stays.
  for (const char* c : kNumeros) {
    // COALESCE takes no parameter, so these entries do not shift the bound values. They also keep
    // the SET list from being empty: with no column to write, all six numbers are still listed.
    const QString coluna = QString::fromUtf8(c);
    if (std::none_of(escritas.begin(), escritas.end(), [&](const db::ColumnValue& e) { return e.name == coluna; }))
      sets << QStringLiteral("[%1] = COALESCE([%1], 0)").arg(coluna);
  }
  bnc5.execute(QStringLiteral("UPDATE [TESTES EGPANCP] SET ") + sets.join(QStringLiteral(", ")) + kChave, escritos + chave);
  // Every save rewrites the checklist's four marks from the four tests as the row now holds them.
  db::RecordSet feitos = bnc5.query(
      QStringLiteral("SELECT [Teste turco], executado, executado1, executado2 FROM [TESTES EGPANCP]") + kChave, chave);
  feitos.moveFirst();
  db::Params marcados;
  // The columns selected above stand in the order of the SET list below: Teste turco, then
  // executado for EGPANCP, executado1 for pan and executado2 for cp. A NULL counts as not
  // executed.
  for (int i = 0; i < 4; ++i) marcados << (!db::isNull(feitos.value(i)) && feitos.value(i).toBool());
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET [Teste turco] = ?, EGPANCP = ?, pan = ?, cp = ?") + kChave,
               marcados + chave);
  // Read back after the update, so the row handed to the form includes what COALESCE stored and
  // can serve as `lido` for its next save.
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("TESTES EGPANCP"), dostestes);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

// Marks and row go in the same transaction, so a checklist is not left marked for tests that no
// longer exist.
void excluitestes(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  const db::Params chave{ordem, navio, balsa};
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET EGPANCP = FALSE, pan = FALSE, cp = FALSE") + kChave, chave);
  bnc5.execute(QStringLiteral("DELETE FROM [TESTES EGPANCP]") + kChave, chave);
  tx.commit();
}

std::optional<QString> diferencaflutuador(double superior, double inferior) {
  if (superior == 0 || inferior == 0) return std::nullopt;
  // Two decimals, and no integer digit below one.
  QString texto = report::formatNumber(inferior * 100 / superior - 100, QStringLiteral("0.00"));
  // Only a lone zero before the comma goes, and a minus sign stays: "0,50" becomes ",50" and
  // "-0,50" becomes "-,50", while "10,00" matches neither prefix and is kept.
  if (texto.startsWith(QLatin1String("0,")) || texto.startsWith(QLatin1String("-0,"))) texto.remove(texto.indexOf(u'0'), 1);
  return texto;
}

}  // namespace marine
