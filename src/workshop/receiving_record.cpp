/*
 * Writes and reads the receiving-inspection sheet by column position. gravarecebimento turns an
 * entry into name and value pairs, claims the stored row inside a transaction and either reports a
 * conflict or returns the row as saved. recebimentode is its reverse, so both must keep the same
 * order of the nine columns. The remaining functions point lists at their queries and build the
 * print selection.
 */
#include "workshop/receiving_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/report/formula_literal.h"

namespace workshop {
namespace {

QVariant numeroounulo(const std::optional<double>& n) { return n ? QVariant(*n) : QVariant(); }

// Null stays apart from 0: an entry without a quantity gives no value, a stored 0 gives 0.
std::optional<double> numeroopcional(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}

// A date of the formula language from the day: year of four digits, month
// and day of two.
QString diadaformula(const QString& funcao, const QDate& d) { return funcao + u'(' + report::dateArguments(d) + u')'; }

}  // namespace

GravacaoRecebimento gravarecebimento(const db::Connection& bnc6, const Recebimento& r, const QString& usuario,
                                     const std::optional<db::LoadedRow>& lido) {
  const QString tabela = QStringLiteral("PLANILHA DE ENSAIO DE RECEBIMENTO");
  const db::TableDef* def = db::schema().find(bnc6.catalog(), tabela);
  // The order is that of the table's first nine columns, as the loop below takes each name from
  // def by the same index. A value put in the middle would shift the later ones into wrong
  // columns.
  const QVariant valores[] = {r.produto,
                              r.nome,
                              r.notafiscal,
                              numeroounulo(r.quantidade),
                              r.lote,
                              numeroounulo(r.amostra),
                              numeroounulo(r.aprovada),
                              r.data.isValid() ? QVariant(r.data) : QVariant(),
                              r.aprovado};
  db::ColumnValues tela;
  for (size_t c = 0; c < std::size(valores); ++c) tela.push_back({def->columns[c].name, valores[c]});
  GravacaoRecebimento g;
  db::Transaction tx(bnc6.database());
  // Two stations saving the same batch take its turn, so it stays one row.
  db::takeKeyTurn(bnc6, QStringLiteral("PLANILHA DE ENSAIO DE RECEBIMENTO"), {r.produto, r.notafiscal, r.lote});
  // Should the key be stored more than once, the order by __chave makes the first row the one that
  // is written.
  const QString sql = QStringLiteral(
      "SELECT * FROM [PLANILHA DE ENSAIO DE RECEBIMENTO] WHERE PRODUTO = ? AND [NOTA FISCAL] = ? AND LOTE = ? "
      "ORDER BY [__chave]");
  const db::Params chave{r.produto, r.notafiscal, r.lote};
  db::RecordSet rs;
  db::RowClaim claim;
  if (lido) {
    claim = db::openForSave(rs, bnc6, sql, chave, *lido, tela);
    // Returning here skips the commit, so the conflict leaves the table as it was.
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
  } else {
    // Without a loaded row there is nothing to compare, so the claim writes all nine values of the
    // screen.
    rs.open(bnc6, sql, chave);
    claim.writes = tela;
  }
  db::setWrites(rs, claim);
  // The user who saved signs the entry at every save.
  rs.set(9, usuario);
  rs.update();
  // Read after update(), so the form's next save starts from the row as it now stands.
  g.linha = claim.saved(db::loadedRow(rs));
  tx.commit();
  return g;
}

Recebimento recebimentode(const db::RecordSet& rs) {
  return {rs[0].text(),          rs[1].text(),          rs[2].text(),   numeroopcional(rs[3]), rs[4].text(),
          numeroopcional(rs[5]), numeroopcional(rs[6]), rs[7].toDate(), rs[8].toBool()};
}

// Entries of the same day are ordered by __chave downwards, which keeps their order fixed from one
// refresh to the next.
void listarecebimentos(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC6);
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [PLANILHA DE ENSAIO DE RECEBIMENTO] ORDER BY [DATA DO LANCAMENTO] DESC, [__chave] DESC"));
  lista.refresh();
}

// The picker reads the result by position, code first and name second.
void listamateriais(db::DataControl& lista) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS] FROM MATERIAIS ORDER BY [CODIGO DO PRODUTO]"));
  lista.refresh();
}

QString selecaoperiodorecebimento(const QDate& inicio, const QDate& fim) {
  return QStringLiteral("{PLANILHA DE ENSAIO DE RECEBIMENTO.DATA LANCAMENTO} >= ") +
         diadaformula(QStringLiteral("DATE"), inicio) +
         QStringLiteral(" AND {PLANILHA DE ENSAIO DE RECEBIMENTO.DATA LANCAMENTO} <= ") +
         diadaformula(QStringLiteral("date"), fim);
}

}  // namespace workshop
