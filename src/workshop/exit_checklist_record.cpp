/*
 * Reads and stores the inspection marks of an order leaving the workshop, and posts the notice
 * that it can be quoted. Both writers open a transaction, take the turn on the order, find its row
 * and rewrite it or add one, then commit. The checklist write has two routes: with the row loaded
 * earlier it goes through a claim that can end in a conflict, and without it the marks are written
 * straight over what is stored.
 */
#include "workshop/exit_checklist_record.h"

#include <QDateTime>
#include <iterator>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace workshop {

namespace {

const QString kChecklistDaOrdem = QStringLiteral("SELECT * FROM CHECKLIST WHERE [ORDEM RETIRADA] = ? ORDER BY [__chave] LIMIT 1");

// The marks' columns, in the table's order after the order number.
const char* const kItens[] = {"MANOMETROS", "QUEBRA JATOS", "MANGUEIRAS",      "ETIQUETAS NR 23", "SELOS",
                              "AMPOLAS",    "PINTURAS",     "LIMPEZA",         "LACRES",          "TRAVAS",
                              "ROTULOS",    "NUMERACOES",   "DATA DE VISTORIA"};
// The assertion checks only the number of names. Their order must also match the table, because
// the same index reaches a mark by name when saving a loaded row and by column position elsewhere.
static_assert(std::size(kItens) == std::tuple_size_v<ItensConferidos>);

}  // namespace

std::optional<ItensConferidos> lechecklistsaida(const db::Connection& bnc4, const QString& ordem, db::LoadedRow* lido) {
  const db::RecordSet rs = bnc4.query(kChecklistDaOrdem, {ordem});
  if (lido) *lido = db::loadedRow(rs);
  if (rs.count() == 0) return std::nullopt;
  ItensConferidos itens{};
  // Column 0 is the order number, so mark i sits in column i + 1: MANOMETROS (0) in column 1, DATA
  // DE VISTORIA (12) in column 13.
  for (size_t i = 0; i < itens.size(); ++i) itens[i] = rs[int(i) + 1].toBool();
  return itens;
}

GravacaoChecklistSaida gravachecklistsaida(const db::Connection& bnc4, const QString& ordem, const ItensConferidos& itens,
                                      const std::optional<db::LoadedRow>& lido) {
  GravacaoChecklistSaida g;
  db::Transaction tx(bnc4.database());
  db::takeKeyTurn(bnc4, QStringLiteral("CHECKLIST"), {ordem});
  db::RecordSet rs;
  if (lido) {
    db::ColumnValues tela{{QStringLiteral("ORDEM RETIRADA"), ordem}};
    for (size_t i = 0; i < itens.size(); ++i) tela.push_back({QString::fromLatin1(kItens[i]), itens[i]});
    const db::RowClaim claim = db::openForSave(rs, bnc4, kChecklistDaOrdem, {ordem}, *lido, tela);
    // Leaving without a commit is what keeps the conflict case from storing anything; the claim
    // goes back to the caller.
    if (!claim.free()) {
      g.conflito = claim;
      return g;
    }
    db::setWrites(rs, claim);
    if (!claim.writes.empty()) rs.update();
    rs = bnc4.query(kChecklistDaOrdem, {ordem});
    g.linha = claim.saved(db::loadedRow(rs));
  } else {
    rs = bnc4.query(kChecklistDaOrdem, {ordem});
    if (rs.count() == 0)
      rs.addNew();
    else
      rs.moveFirst();
    rs.set(0, ordem);
    for (size_t i = 0; i < itens.size(); ++i) rs.set(int(i) + 1, itens[i]);
    rs.update();
    g.linha = db::loadedRow(bnc4.query(kChecklistDaOrdem, {ordem}));
  }
  tx.commit();
  return g;
}

bool temavisoorcamento(const db::Connection& bnc7, const QString& ordem) {
  return bnc7.query(QStringLiteral("SELECT orcamento FROM [FATURAR ESTES] WHERE tipo = 1 AND orcamento = ? LIMIT 1"), {ordem})
             .count() > 0;
}

void gravaavisoorcamento(const db::Connection& bnc7, const QString& ordem, const QString& usuario, const QDate& hoje) {
  db::Transaction tx(bnc7.database());
  db::takeKeyTurn(bnc7, QStringLiteral("FATURAR ESTES"), {ordem, 1});
  db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT * FROM [FATURAR ESTES] WHERE tipo = 1 AND orcamento = ? ORDER BY [__chave] LIMIT 1"), {ordem});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("orcamento"), ordem);
  rs.set(QStringLiteral("faturado"), false);
  rs.set(QStringLiteral("dataaviso"), QDateTime(hoje, QTime(0, 0)));
  rs.set(QStringLiteral("tipo"), 1);
  rs.set(QStringLiteral("avisado por"), usuario);
  // The client is the first five characters of the order number: 0012300045 gives 00123.
  rs.set(QStringLiteral("cliente"), ordem.left(5));
  rs.update();
  tx.commit();
}

}  // namespace workshop
