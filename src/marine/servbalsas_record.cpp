/*
 * Reads, saves and deletes the service lines and the remarks of one liferaft sheet, picking rows
 * by the sheet's three numbers, by service code or by row ID. A read can hand back the row it
 * found through `lido`; given to a later save, that row is claimed before writing, and a claim
 * that is not free comes back as a conflict. Both saves keep one order inside a transaction: take
 * the turn, claim, count, insert or update, read back, commit. The two number helpers at the end
 * touch no database.
 */
#include "marine/servbalsas_record.h"

#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace marine {
namespace {

// Appended straight after a table name, hence the leading space. Its three placeholders are filled
// by chave(), so the two must keep the same order.
const QString kChave = QStringLiteral(" WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");

db::Params chave(const FolhaVerso& f) { return {f.ordem, f.navio, f.balsa}; }

// The same test as kChave but without the WHERE, in the form that claimRow and loadedRow take.
db::SqlCondition dafolha(const FolhaVerso& f) { return {QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ?"), chave(f)}; }

// Its parameters run ORDEM, NAVIO, BALSA, SERVICO; the INSERT in gravaverso reuses them as its
// first four values, so a change of order here must be made there too.
db::SqlCondition docodigo(const FolhaVerso& f, const QString& servico) {
  return {QStringLiteral("ORDEM = ? AND NAVIO = ? AND BALSA = ? AND SERVICO = ?"), chave(f) + db::Params{servico}};
}

}  // namespace

std::optional<LinhaVerso> leverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& servico,
                                  db::LoadedRow* lido) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM VERSO") + kChave + QStringLiteral(" AND SERVICO = ?"),
                                chave(folha) + db::Params{servico});
  // Cleared before the count is looked at, so that a caller's variable never keeps the row of an
  // earlier read when this code has no line.
  if (lido) *lido = {};
  if (rs.count() == 0) return std::nullopt;
  // Should the code have several rows, only the first one is read.
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  LinhaVerso l;
  const auto texto = [&](const char* c) {
    const QVariant v = rs.value(QString::fromUtf8(c));
    return db::isNull(v) ? QString() : v.toString();
  };
  l.servico = texto("SERVICO");
  l.descricao = texto("DESCRICAO");
  l.ingles = texto("DESCRICAO INGLES");
  l.quantidade = db::toDouble(rs.value(QStringLiteral("QUANTIDADE")));
  l.unitario = db::toMoney(rs.value(QStringLiteral("UNIT")));
  l.total = db::toMoney(rs.value(QStringLiteral("TOTAL")));
  const QVariant data = rs.value(QStringLiteral("DATA LANCAMENTO"));
  if (!db::isNull(data)) l.lancamento = db::toDate(data);
  return l;
}

GravacaoVerso gravaverso(const db::Connection& bnc5, const FolhaVerso& folha, const LinhaVerso& l,
                         const std::optional<db::LoadedRow>& lido) {
  GravacaoVerso g;
  // This refusal leaves both gravada false and conflito empty, which is how a caller tells it from
  // a conflict.
  if (folha.ordem < 1) return g;
  // The date is stored as the start of its day; an invalid date becomes a null.
  const QVariant lancamento = l.lancamento.isValid() ? QVariant(l.lancamento.startOfDay()) : QVariant();
  const db::ColumnValues tela{{QStringLiteral("DESCRICAO"), l.descricao},
                              {QStringLiteral("QUANTIDADE"), l.quantidade},
                              {QStringLiteral("UNIT"), QVariant::fromValue(l.unitario)},
                              {QStringLiteral("TOTAL"), QVariant::fromValue(l.total)},
                              {QStringLiteral("DESCRICAO INGLES"), l.ingles},
                              {QStringLiteral("DATA LANCAMENTO"), lancamento}};
  db::Transaction tx(bnc5.database());
  // The sheet's line of the code under its own turn: of two stations
  // writing it at once, the later one finds the row the first one added.
  const db::SqlCondition linha = docodigo(folha, l.servico);
  db::takeKeyTurn(bnc5, QStringLiteral("VERSO"), linha.params);
  // Without a loaded row there is nothing to compare with, so an update writes all six columns of
  // the screen.
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido) {
    // The row loaded, by its number; a line shown as new, by its code.
    const db::SqlCondition onde =
        lido->stored ? db::SqlCondition{QStringLiteral("ID = ?"), {lido->value(QStringLiteral("ID")).value_or(QVariant())}}
                     : linha;
    claim = db::claimRow(bnc5, QStringLiteral("VERSO"), onde, *lido, tela);
    // Leaves ahead of any INSERT or UPDATE and of the commit; the claim goes back to the caller in
    // conflito.
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // Counted by code after the turn is held. Counted earlier, two stations could both find 0 and
  // both insert.
  const bool existe =
      db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE ") + linha.sql, linha.params)) > 0;
  if (!existe) {
    // A new row needs its key as well as the whole screen, so it takes `tela` and not the reduced
    // `escritas`: four key columns and six others, ten names against ten placeholders. The
    // brackets are there for names with a space, such as DATA LANCAMENTO.
    QStringList colunas{QStringLiteral("ORDEM"), QStringLiteral("NAVIO"), QStringLiteral("BALSA"), QStringLiteral("SERVICO")};
    db::Params valores = linha.params;
    for (const db::ColumnValue& c : tela) {
      colunas << QStringLiteral("[%1]").arg(c.name);
      valores << c.value;
    }
    bnc5.execute(QStringLiteral("INSERT INTO VERSO (%1) VALUES (%2)")
                     .arg(colunas.join(QStringLiteral(", ")), QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                 valores);
  } else {
    const db::SetClause sets = db::setClause(escritas);
    // With nothing changed there is no SET list to send; the save still goes on to commit and
    // counts as done.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE VERSO SET ") + sets.sql + QStringLiteral(" WHERE ") + linha.sql,
                   sets.params + linha.params);
  }
  // Read back before the commit, still under the turn, so the caller's next save compares with
  // what this one left.
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("VERSO"), linha);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  g.gravada = true;
  return g;
}

void excluilinhaverso(const db::Connection& bnc5, int id) {
  bnc5.execute(QStringLiteral("DELETE FROM VERSO WHERE ID = ?"), {id});
}

void excluifolhaverso(const db::Connection& bnc5, const FolhaVerso& folha) {
  // The transaction keeps lines and remarks together: a failure in the second DELETE must not
  // leave the first one committed alone.
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM VERSO") + kChave, chave(folha));
  bnc5.execute(QStringLiteral("DELETE FROM VERSORODAPE") + kChave, chave(folha));
  tx.commit();
}

QString leobsverso(const db::Connection& bnc5, const FolhaVerso& folha, db::LoadedRow* lido) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM VERSORODAPE") + kChave, chave(folha));
  if (lido) *lido = {};
  if (rs.count() == 0) return QString();
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  const QVariant v = rs.value(QStringLiteral("OBS"));
  return db::isNull(v) ? QString() : v.toString();
}

GravacaoVerso gravaobsverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& obs,
                            const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{{QStringLiteral("OBS"), obs}};
  GravacaoVerso g;
  db::Transaction tx(bnc5.database());
  // The sheet's remarks under its own turn: of two stations writing them at
  // once, the later one finds the row the first one added.
  db::takeKeyTurn(bnc5, QStringLiteral("VERSORODAPE"), chave(folha));
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  // Same course as in gravaverso, except that the claim always goes by the sheet's key, as there
  // is one remarks text per sheet.
  if (lido) {
    claim = db::claimRow(bnc5, QStringLiteral("VERSORODAPE"), dafolha(folha), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // `escritas` only decides whether to write: OBS is the single column, so the value sent is `obs`
  // itself. In the UPDATE it goes ahead of the key values because its placeholder comes first.
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE") + kChave, chave(folha))) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO VERSORODAPE (ORDEM, NAVIO, BALSA, OBS) VALUES (?, ?, ?, ?)"),
                 chave(folha) + db::Params{obs});
  else if (!escritas.empty())
    bnc5.execute(QStringLiteral("UPDATE VERSORODAPE SET OBS = ?") + kChave, db::Params{obs} + chave(folha));
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("VERSORODAPE"), dafolha(folha));
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  g.gravada = true;
  return g;
}

std::optional<double> numeroverso(const QString& texto) {
  // A box holding only spaces also counts as 0; other text goes to numerolocal untrimmed.
  if (texto.trimmed().isEmpty()) return 0.0;
  return company::numerolocal(texto);
}

db::Money totalverso(double quantidade, db::Money unitario) { return unitario * quantidade; }

}  // namespace marine
