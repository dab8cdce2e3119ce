/*
 * Creates, reads, saves and deletes the one pressure-test row of a checklist, keyed by order, ship
 * and liferaft. Reading and saving both go through abre, so the row is there before either uses
 * it. Both also take their column names from colunaleitura, so a reading goes back to the column
 * it came from. A save given the row as loaded first claims it, and leaves without writing when
 * the claim is not free.
 */
#include "marine/pressure_test_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace marine {
namespace {

const QString kChave = QStringLiteral(" WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");
// colunaleitura picks from this array by position, so a new order here would send readings to
// another compartment's column.
const char* const kCompartimentos[] = {"FLUTUADOR SUPERIOR", "FLUTUADOR INFERIOR", "PISO1", "PISO2", "PISO3", "PISO4", "RAMPA"};

// The checklist's row, added with its key alone when it has none, under
// the checklist's turn: of two stations opening it at once, the later one
// finds the row the first one added. Inside the caller's transaction.
void abre(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  const db::Params chave{ordem, navio, balsa};
  db::takeKeyTurn(bnc5, QStringLiteral("TESTE DE PRESSAO"), chave);
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE PRESSAO]") + kChave, chave)) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO [TESTE DE PRESSAO] (ORDEM, NAVIO, BALSA) VALUES (?, ?, ?)"), chave);
}

}  // namespace

QString colunaleitura(int i) {
  const auto momento = [](int j) { return QLatin1String(j < 9 ? "INICIO" : "FINAL"); };
  if (i < 0 || i > 31) return {};
  // Each block of nine is temperature, humidity, then the seven compartments: i = 12 gives j = 3,
  // so kCompartimentos[1] and "FLUTUADOR INFERIOR FINAL".
  if (i < 18) {
    const int j = i < 9 ? i : i - 9;
    if (j == 0) return QStringLiteral("TEMPERATURA ") + momento(i);
    if (j == 1) return QStringLiteral("UMIDADE ") + momento(i);
    return QLatin1String(kCompartimentos[j - 2]) + u' ' + momento(i);
  }
  // Both remaining blocks run over the same seven names: i = 27 gives (27 - 18) % 7 = 2, so "PERDA
  // PISO1".
  return (i < 25 ? QStringLiteral("CORRECAO ") : QStringLiteral("PERDA ")) + QLatin1String(kCompartimentos[(i - 18) % 7]);
}

TestePressao letestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa, db::LoadedRow* lido) {
  const db::Params chave{ordem, navio, balsa};
  {
    db::Transaction tx(bnc5.database());
    abre(bnc5, ordem, navio, balsa);
    tx.commit();
  }
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [TESTE DE PRESSAO]") + kChave, chave);
  TestePressao t;
  // Another station may delete the row between the commit and this read; t then keeps its defaults
  // and lido stays as the caller passed it.
  if (rs.count() == 0) return t;
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  const auto texto = [&](const QString& c) {
    const QVariant v = rs.value(c);
    return db::isNull(v) ? QString() : v.toString();
  };
  t.horainicio = texto(QStringLiteral("HORA INICIO"));
  t.horafinal = texto(QStringLiteral("HORA FINAL"));
  t.executado = texto(QStringLiteral("EXECUTADO POR"));
  t.conferido = texto(QStringLiteral("CONFERIDO POR"));
  for (int i = 0; i < 32; ++i) {
    const QVariant v = rs.value(colunaleitura(i));
    t.leitura[size_t(i)] = db::isNull(v) ? 0 : db::toDouble(v);
  }
  return t;
}

GravacaoPressao gravatestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa, const TestePressao& t,
                                  const std::optional<db::LoadedRow>& lido) {
  const db::Params chave{ordem, navio, balsa};
  const db::SqlCondition doteste{QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"), chave};
  db::ColumnValues tela{{QStringLiteral("HORA INICIO"), t.horainicio},
                        {QStringLiteral("HORA FINAL"), t.horafinal},
                        {QStringLiteral("EXECUTADO POR"), t.executado},
                        {QStringLiteral("CONFERIDO POR"), t.conferido}};
  for (int i = 0; i < 32; ++i) tela.push_back({colunaleitura(i), t.leitura[size_t(i)]});
  GravacaoPressao g;
  db::Transaction tx(bnc5.database());
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido) {
    // A row deleted since the form loaded it is added again only when asked.
    claim = db::claimRow(bnc5, QStringLiteral("TESTE DE PRESSAO"), doteste, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // Opened only after the claim: the other way round, a row deleted meanwhile would already be
  // back and the claim could not notice the deletion.
  abre(bnc5, ordem, navio, balsa);
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET PT = TRUE") + kChave, chave);
  const db::SetClause sets = db::setClause(escritas);
  // When the user changed nothing there is no SET list to build an UPDATE from; PT is marked all
  // the same.
  if (!sets.empty())
    bnc5.execute(QStringLiteral("UPDATE [TESTE DE PRESSAO] SET ") + sets.sql + kChave, sets.params + chave);
  // Read back inside the transaction, so the form's next save is compared with what this one left.
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("TESTE DE PRESSAO"), doteste);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

void excluitestepressao(const db::Connection& bnc5, int ordem, int navio, int balsa) {
  bnc5.execute(QStringLiteral("DELETE FROM [TESTE DE PRESSAO]") + kChave, {ordem, navio, balsa});
}

QString horapressao(const QString& texto) {
  if (texto.isEmpty() || texto.contains(u':')) return texto;
  // toLongLong alone would also accept a sign or surrounding spaces, so such texts leave here
  // unchanged.
  for (QChar c : texto)
    if (c < u'0' || c > u'9') return texto;
  bool ok = false;
  const qlonglong n = texto.toLongLong(&ok);
  if (!ok) return texto;
  // Padding ensures at least two digits before the colon: "5" becomes "0005", then "00:05".
  QString h = QString::number(n).rightJustified(4, u'0');
  return h.insert(h.size() - 2, u':');
}

}  // namespace marine
