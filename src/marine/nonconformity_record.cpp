/*
 * Opens, dates, saves and deletes the header and items of one non-conformity report, and fills in
 * the ship and liferaft on stored rows that lack them. Two conditions decide which rows belong to
 * a report: cabecalhodabalsanc serves the opening and the date change, itensdabalsanc the search
 * for an item being saved. Both accept rows marked kNaoDecidido, the mark ligarelatoriosncantigos
 * writes and excluirelatorionc looks for, so all of them must agree on it. Opening, saving an item
 * and deleting a report each run in one transaction.
 */
#include "marine/nonconformity_record.h"

#include <QHash>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/progress.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"

namespace marine {
namespace {

// Serves both tables, since headers and items share these three columns. The values must be bound
// in the order ship, liferaft, number.
const QString kDoRelatorio = QStringLiteral("navio = ? AND balsa = ? AND [Ordem de Servico] = ?");
// What the structure update marks a liferaft, or a ship and liferaft,
// it could not tell.
constexpr int kNaoDecidido = -1;

// Whether the liferaft has a header of its own of that number.
bool temcabecalhoproprio(const db::Connection& bnc5, int navio, int balsa, int ordem) {
  // The selected constant is not null, so a null result can only mean that no row matched.
  return !db::isNull(
      bnc5.scalar(QStringLiteral("SELECT 1 FROM [RELATORIO Não CONFORMES] WHERE ") + kDoRelatorio + QStringLiteral(" LIMIT 1"),
                  {navio, balsa, ordem}));
}

QString texto(const db::RecordSet& rs, const QString& coluna) {
  const QVariant v = rs.value(coluna);
  return db::isNull(v) ? QString() : v.toString();
}

}  // namespace

db::SqlCondition cabecalhodabalsanc(int navio, int balsa, int ordem) {
  // For ship 5, liferaft 12, number 3, a header (5, 12, 3) hides a header (5, -1, 3); without the
  // first, the second matches. The outer parentheses keep the OR inside the ship and number test.
  // The number is bound before the liferaft here, unlike in kDoRelatorio.
  return {QStringLiteral("navio = ? AND [Ordem de Servico] = ? AND (balsa = ? OR (balsa = ? AND NOT EXISTS (SELECT 1 FROM "
                         "[RELATORIO Não CONFORMES] p WHERE p.navio = ? AND p.balsa = ? AND p.[Ordem de Servico] = ?)))"),
          {navio, ordem, balsa, kNaoDecidido, navio, balsa, ordem}};
}

db::SqlCondition itensdabalsanc(int navio, int balsa, int ordem) {
  // Unlike the header condition, this has no NOT EXISTS: a liferaft's own items and the undecided
  // ones of the same number are matched together. The last alternative tests the ship alone, so an
  // item marked -1 there matches whatever the liferaft.
  return {QStringLiteral("[Ordem de Servico] = ? AND ((navio = ? AND (balsa = ? OR balsa = ?)) OR navio = ?)"),
          {ordem, navio, balsa, kNaoDecidido, kNaoDecidido}};
}

// The values in novo besides the key count only when a header is added. For one already stored,
// the result carries the stored client, names and date, which may differ from novo.
RelatorioNaoConforme abrerelatorionc(const db::Connection& bnc5, const RelatorioNaoConforme& novo) {
  const db::SqlCondition cabecalho = cabecalhodabalsanc(novo.navio, novo.balsa, novo.ordem);
  const QString sql = QStringLiteral("SELECT * FROM [RELATORIO Não CONFORMES] WHERE ") + cabecalho.sql +
                      QStringLiteral(" ORDER BY [Ordem de Servico]");
  db::Transaction tx(bnc5.database());
  // Under the report's turn: of two stations opening it at once, the later
  // one finds the header the first one added.
  db::takeKeyTurn(bnc5, QStringLiteral("RELATORIO Não CONFORMES"), {novo.navio, novo.balsa, novo.ordem});
  db::RecordSet rs = bnc5.query(sql, cabecalho.params);
  if (rs.count() == 0) {
    bnc5.execute(QStringLiteral("INSERT INTO [RELATORIO Não CONFORMES] ([Ordem de Servico], cliente, navio, [nome cliente], "
                                "[nome navio], [data abertura], balsa) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {novo.ordem, novo.cliente, novo.navio, novo.nomecliente, novo.nomenavio, novo.abertura, novo.balsa});
    // The inserted row carries the key just searched for, so the same query now finds it and the
    // result is built from stored values in both cases.
    rs = bnc5.query(sql, cabecalho.params);
  }
  tx.commit();
  RelatorioNaoConforme r;
  r.ordem = int(db::toInteger(rs.value(QStringLiteral("Ordem de Servico"))));
  r.cliente = texto(rs, QStringLiteral("cliente"));
  r.navio = int(db::toInteger(rs.value(QStringLiteral("navio"))));
  r.nomecliente = texto(rs, QStringLiteral("nome cliente"));
  r.nomenavio = texto(rs, QStringLiteral("nome navio"));
  const QVariant abertura = rs.value(QStringLiteral("data abertura"));
  // A header without an opening date leaves abertura an invalid QDate.
  if (!db::isNull(abertura)) r.abertura = db::toDate(abertura);
  // This is -1 when the header found is the ship's undecided one, not the liferaft number that was
  // asked for.
  r.balsa = int(db::toInteger(rs.value(QStringLiteral("balsa"))));
  return r;
}

void gravaaberturanc(const db::Connection& bnc5, int navio, int balsa, int ordem, const QDate& abertura) {
  const db::SqlCondition cabecalho = cabecalhodabalsanc(navio, balsa, ordem);
  // When the liferaft has no header of its own this changes the ship's undecided one, so the new
  // date also shows on the other liferafts that open it. With no matching header nothing is
  // written.
  bnc5.execute(QStringLiteral("UPDATE [RELATORIO Não CONFORMES] SET [data abertura] = ? WHERE ") + cabecalho.sql,
               db::Params{abertura} + cabecalho.params);
}

// A stored row in lido is claimed and updated by its id; otherwise the item is searched for by
// serial number and type, then updated or added. The search uses ordem, while an added item gets
// nova as its number.
GravacaoItemNC gravaitemnc(const db::Connection& bnc5, int navio, int balsa, int ordem, int nova, const ItemNaoConforme& item,
                           const std::optional<db::LoadedRow>& lido) {
  const QString tabela = QStringLiteral("PRODUTOS Não CONFORMES");
  // Type and serial number identify the item, so they are left out here: an update does not touch
  // them and only the insert writes them.
  const db::ColumnValues tela{{QStringLiteral("capacidade"), item.capacidade},
                              {QStringLiteral("defeito encontrado"), item.defeito},
                              {QStringLiteral("acoes corretivas"), item.acoes},
                              {QStringLiteral("data acao"), item.dataacao},
                              {QStringLiteral("responsavel"), item.responsavel}};
  GravacaoItemNC g;
  db::Transaction tx(bnc5.database());
  QVariant id;
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido && lido->stored) {
    id = lido->value(QStringLiteral("id")).value_or(QVariant());
    claim = db::claimRow(bnc5, tabela, {QStringLiteral("id = ?"), {id}}, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    // From here on only the columns the claim grants are written, which keeps another station's
    // changes to the remaining ones.
    escritas = claim->writes;
  } else {
    // Under the item's turn: of two stations storing it at once, the later
    // one finds the item the first one added.
    db::takeKeyTurn(bnc5, tabela, {navio, balsa, ordem, item.serie, item.tipo});
    // Among the items the report lists, the liferaft's own first.
    const db::SqlCondition listados = itensdabalsanc(navio, balsa, ordem);
    // If the report lists row 4 marked -1 and row 9 of this liferaft with the same serial number
    // and type, the CASE gives 1 and 0, so row 9 is taken. Equal ranks go to the lowest id. The
    // ship and liferaft are bound a second time for the CASE, after serial number and type.
    id = bnc5.scalar(QStringLiteral("SELECT id FROM [PRODUTOS Não CONFORMES] WHERE ") + listados.sql +
                         QStringLiteral(" AND [numero serie] = ? AND [tipo equipamento] = ? "
                                        "ORDER BY CASE WHEN navio = ? AND balsa = ? THEN 0 ELSE 1 END, id LIMIT 1"),
                     listados.params + db::Params{item.serie, item.tipo, navio, balsa});
    // An item typed over the one shown is written only over no item.
    if (!db::isNull(id))
      if (std::optional<db::RowClaim> outro = db::claimUnread(bnc5, tabela, {QStringLiteral("id = ?"), {id}}, lido)) {
        g.conflito = std::move(outro);
        return g;
      }
  }
  if (db::isNull(id)) {
    // RETURNING hands back the new row's id, which the reading below needs.
    id = bnc5.scalar(
        QStringLiteral("INSERT INTO [PRODUTOS Não CONFORMES] ([tipo equipamento], capacidade, [numero serie], "
                       "[defeito encontrado], [acoes corretivas], [data acao], responsavel, [Ordem de Servico], "
                       "navio, balsa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
        {item.tipo, item.capacidade, item.serie, item.defeito, item.acoes, item.dataacao, item.responsavel, nova, navio, balsa});
  } else {
    const db::SetClause sets = db::setClause(escritas);
    // The claim may leave no column to write, and an UPDATE with an empty SET list is not valid
    // SQL.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [PRODUTOS Não CONFORMES] SET ") + sets.sql + QStringLiteral(" WHERE id = ?"),
                   sets.params + db::Params{id});
  }
  // Read before the commit, so the row handed back is the one this save left and not a later
  // change by another station.
  const db::LoadedRow agora = db::loadedRow(bnc5, tabela, {QStringLiteral("id = ?"), {id}});
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

void excluiitemnc(const db::Connection& bnc5, int id) {
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS Não CONFORMES] WHERE id = ?"), {id});
}

void excluirelatorionc(const db::Connection& bnc5, int navio, int balsa, int ordem) {
  const db::Params chave{navio, balsa, ordem};
  db::Transaction tx(bnc5.database());
  // The report the liferaft opens: an earlier one of the ship goes with the
  // items the update gave it, never with those it gave no ship.
  if (!temcabecalhoproprio(bnc5, navio, balsa, ordem)) {
    // For ship 5 and number 3 this matches rows (5, -1, 3). Items whose ship is also -1 do not
    // match, because the ship is compared with 5.
    const db::Params antigo{navio, kNaoDecidido, ordem};
    bnc5.execute(QStringLiteral("DELETE FROM [RELATORIO Não CONFORMES] WHERE ") + kDoRelatorio, antigo);
    bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS Não CONFORMES] WHERE ") + kDoRelatorio, antigo);
  }
  // The test for an own header must come before this delete. Afterwards the liferaft would seem to
  // have none, and the ship's undecided report would be deleted as well.
  bnc5.execute(QStringLiteral("DELETE FROM [RELATORIO Não CONFORMES] WHERE ") + kDoRelatorio, chave);
  // Needed even when the liferaft has no own header: an item added while the ship's undecided
  // header was open is stored under the liferaft's own number.
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS Não CONFORMES] WHERE ") + kDoRelatorio, chave);
  tx.commit();
}

QString formulaperiodonc(const QDate& inicio, const QDate& fim) {
  // Both ends are included, so the same day given twice selects the headers opened on that day.
  return QStringLiteral(
             "{RELATORIO Não CONFORMES.data abertura} >= DATE(%1) AND {RELATORIO Não CONFORMES.data abertura} <= date(%2)")
      .arg(report::dateArguments(inicio), report::dateArguments(fim));
}

// Headers are settled before items, because an item copies its header's liferaft. Each update
// touches only rows still null, so running this again leaves settled rows as they are.
void ligarelatoriosncantigos(db::Database& d) {
  const QString mestre4 = QStringLiteral("mestre4"), cabecalhos = QStringLiteral("RELATORIO Não CONFORMES"),
                itens = QStringLiteral("PRODUTOS Não CONFORMES"), listas = QStringLiteral("LISTA DE VERIFICAÇÃO");
  if (!db::tableExists(d, mestre4, cabecalhos)) return;
  const auto chave = [](const QVariant& navio, const QVariant& ordem) {
    // The separator keeps keys apart: ship 1 with number 23 and ship 12 with number 3 would
    // otherwise both give 123.
    return QStringLiteral("%1|%2").arg(db::toInteger(navio)).arg(db::toInteger(ordem));
  };
  // The liferafts whose checklists hold each ship's number, read once.
  QHash<QString, QVariantList> balsas;
  if (db::tableExists(d, mestre4, listas)) {
    // DISTINCT makes a liferaft count once however many checklist rows it has. The result is one
    // flat list of three values per row, so row i starts at i * 3.
    const db::Rows b = d.select(mestre4, QStringLiteral("SELECT DISTINCT NAVIO, ORDEM, BALSA FROM [%1]").arg(listas));
    for (int i = 0; i < b.rowCount; ++i)
      balsas[chave(b.values[size_t(i * 3)], b.values[size_t(i * 3 + 1)])] << b.values[size_t(i * 3 + 2)];
  }
  // A header's liferaft: the one liferaft of the ship whose checklist
  // holds the header's number.
  const db::Rows h = d.select(
      mestre4, QStringLiteral("SELECT DISTINCT navio, [Ordem de Servico] FROM [%1] WHERE balsa IS NULL").arg(cabecalhos));
  const QString andamento = QStringLiteral("relatórios de não conformidade");
  for (int i = 0; i < h.rowCount; ++i) {
    db::progress(andamento, i, h.rowCount);
    const QVariant navio = h.values[size_t(i * 2)], ordem = h.values[size_t(i * 2 + 1)];
    const QVariantList b = balsas.value(chave(navio, ordem));
    // A list holding just liferaft 12 gives 12; an empty list, 12 and 15 together, or a single
    // null gives -1.
    const QVariant balsa = b.size() == 1 && !db::isNull(b.front()) ? b.front() : QVariant(kNaoDecidido);
    d.execute(
        mestre4,
        QStringLiteral("UPDATE [%1] SET balsa = ? WHERE navio = ? AND [Ordem de Servico] = ? AND balsa IS NULL").arg(cabecalhos),
        {balsa, navio, ordem});
  }
  // Catches headers with a null ship or number, which the equality tests in the loop cannot match.
  d.execute(mestre4, QStringLiteral("UPDATE [%1] SET balsa = ? WHERE balsa IS NULL").arg(cabecalhos), {kNaoDecidido});
  db::progress(andamento, h.rowCount, h.rowCount);
  if (!db::tableExists(d, mestre4, itens)) return;
  // An item's report: the one header of its number, every header read once.
  QHash<qint64, std::vector<std::pair<QVariant, QVariant>>> donumero;
  // Read after the headers were updated, so the pairs hold their final liferaft, which may be -1.
  const db::Rows todos =
      d.select(mestre4, QStringLiteral("SELECT DISTINCT [Ordem de Servico], navio, balsa FROM [%1]").arg(cabecalhos));
  for (int i = 0; i < todos.rowCount; ++i)
    donumero[db::toInteger(todos.values[size_t(i * 3)])].emplace_back(todos.values[size_t(i * 3 + 1)],
                                                                      todos.values[size_t(i * 3 + 2)]);
  const db::Rows n =
      d.select(mestre4, QStringLiteral("SELECT DISTINCT [Ordem de Servico] FROM [%1] WHERE navio IS NULL").arg(itens));
  for (const QVariant& ordem : n.values) {
    const auto r = donumero.constFind(db::toInteger(ordem));
    // If number 3 has the single header (5, 12), its items get ship 5 and liferaft 12; with (5,
    // 12) and (7, 20) they get -1 for both. A single header (5, -1) gives its items the ship and
    // leaves the liferaft undecided.
    const bool um = r != donumero.cend() && r->size() == 1;
    d.execute(mestre4,
              QStringLiteral("UPDATE [%1] SET navio = ?, balsa = ? WHERE [Ordem de Servico] = ? AND navio IS NULL").arg(itens),
              {um ? r->front().first : QVariant(kNaoDecidido), um ? r->front().second : QVariant(kNaoDecidido), ordem});
  }
  // Covers items without a number, and those whose single header has a null ship and so left them
  // null.
  d.execute(mestre4, QStringLiteral("UPDATE [%1] SET navio = ?, balsa = ? WHERE navio IS NULL").arg(itens),
            {kNaoDecidido, kNaoDecidido});
}

}  // namespace marine
