/*
 * Keeps the service list table: its declaration, the register's grid and edits, and the text
 * entries built from it. An edit starts from the row leitemlista loads, which the caller hands
 * back to gravaitemlista so that the save can detect a conflicting change. The operations that
 * write check the user's rights first and answer with a RecusaItemLista, where Nenhuma means the
 * call went through. Rows are found by codigo, except when marcaitenslista sets the mark on the
 * whole table.
 */
#include "fiscal/service_list_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace fiscal {

// The unique codigo is also what gravaitemlista's ON CONFLICT insert relies on: without it, a
// repeated code would go in as a second row.
void declareServiceListSchema(db::Schema& s) {
  // Read by position: code, description, mark. The code is as wide as the
  // item-list column of the notes that take it.
  s.table(QStringLiteral("mestre1"), QStringLiteral("item_lista_servico"))
      .col(QStringLiteral("codigo"), db::ColumnType::Text, 10)
      .col(QStringLiteral("descricao"), db::ColumnType::Text, 250)
      .col(QStringLiteral("naover"), db::ColumnType::Bool)
      .unique({QStringLiteral("codigo")})
      // The notes name an item by its code: twins are one item, and the
      // first is kept.
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      // The register writes back only what its user changed of the item it
      // loaded (platform/db/row_version.h).
      .versioned()
      .neverFinal("the service list, which its register edits and deletes")
      .shared("the city's service list, the same for every company")
      .namedByNothing(QStringLiteral("the rows that use its code copy the code and its texts, and keep them when the code goes: its register deletes a code whatever copies it"));
}

// The connection key and the query must be set before the refresh that uses them. The select keeps
// the column order of the table's declaration, since the columns are read by position.
void listaitenslista(db::DataControl& item1) {
  item1.setConnectionKey(common::chave::BNC);
  item1.setRecordSource(QStringLiteral("SELECT codigo, descricao, naover FROM item_lista_servico ORDER BY codigo"));
  item1.refresh();
}

db::LoadedRow leitemlista(const db::Connection& bnc, const QString& codigo) {
  return db::loadedRow(bnc, QStringLiteral("item_lista_servico"), {QStringLiteral("codigo = ?"), {codigo}});
}

// Blank fields are refused before rights are looked at, so a user without rights who leaves the
// description empty gets SemCodigoOuDescricao. conflito may be null; it is filled only when the
// answer is Conflito.
RecusaItemLista gravaitemlista(const db::Connection& bnc, const QString& codigo, const QString& descricao,
                               const security::Direitos& direitos, const std::optional<db::LoadedRow>& lido,
                               db::RowClaim* conflito) {
  if (codigo.isEmpty() || descricao.isEmpty()) return RecusaItemLista::SemCodigoOuDescricao;
  if (!direitos.podegravar) return RecusaItemLista::SemDireitoGravar;
  db::Transaction tx(bnc.database());
  // Runs before either write path, inside the transaction, so a conflict returns with nothing
  // written.
  if (const std::optional<db::RowClaim> outro =
          db::claimUnread(bnc, QStringLiteral("item_lista_servico"), {QStringLiteral("codigo = ?"), {codigo}}, lido)) {
    if (conflito) *conflito = *outro;
    return RecusaItemLista::Conflito;
  }
  if (lido && lido->stored) {
    const db::RowClaim claim =
        db::claimRow(bnc, QStringLiteral("item_lista_servico"), {QStringLiteral("codigo = ?"), {codigo}}, *lido,
                     {{QStringLiteral("codigo"), codigo}, {QStringLiteral("descricao"), descricao}});
    if (!claim.free()) {
      if (conflito) *conflito = claim;
      return RecusaItemLista::Conflito;
    }
    // One UPDATE per column in claim.writes, so an empty list writes nothing. A column name can't
    // be a bound parameter and goes into the text; the values stay bound. Writing codigo doesn't
    // lose the row for the next pass, because it is set to the same code the WHERE looks for.
    for (const db::ColumnValue& v : claim.writes)
      bnc.execute(QStringLiteral("UPDATE item_lista_servico SET %1 = ? WHERE codigo = ?").arg(v.name), {v.value, codigo});
    tx.commit();
    return RecusaItemLista::Nenhuma;
  }
  // A code another station adds meanwhile is found by the unique index and
  // changed in place of a second row.
  if (bnc.execute(QStringLiteral("INSERT INTO item_lista_servico (codigo, descricao) VALUES (?, ?) ON CONFLICT DO NOTHING"),
                  {codigo, descricao}) == 0)
    bnc.execute(QStringLiteral("UPDATE item_lista_servico SET codigo = ?, descricao = ? WHERE codigo = ?"),
                {codigo, descricao, codigo});
  tx.commit();
  return RecusaItemLista::Nenhuma;
}

// Has no WHERE: marked and unmarked items alike end up with the value of marca.
RecusaItemLista marcaitenslista(const db::Connection& bnc, bool marca, const security::Direitos& direitos) {
  if (!direitos.podegravar) return RecusaItemLista::SemDireitoGravar;
  bnc.execute(QStringLiteral("UPDATE item_lista_servico SET naover = ?"), {marca});
  return RecusaItemLista::Nenhuma;
}

// TRUE becomes FALSE and FALSE becomes TRUE. A NULL mark fails the comparison and takes the ELSE,
// so it becomes FALSE.
RecusaItemLista viraitemlista(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos) {
  if (!direitos.podegravar) return RecusaItemLista::SemDireitoGravar;
  bnc.execute(
      QStringLiteral("UPDATE item_lista_servico SET naover = CASE WHEN naover = FALSE THEN TRUE ELSE FALSE END WHERE codigo = ?"),
      {codigo});
  return RecusaItemLista::Nenhuma;
}

// Needs podeexcluir, not the podegravar of the other writes. The audit event is recorded before
// the DELETE and names the code, as in "Excluiu : 101, ".
RecusaItemLista excluiitemlista(const db::Connection& bnc, const QString& codigo, const security::Direitos& direitos,
                                const QString& formulario) {
  if (!direitos.podeexcluir) return RecusaItemLista::SemDireitoExcluir;
  db::Transaction tx(bnc.database());
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  bnc.execute(QStringLiteral("DELETE FROM item_lista_servico WHERE codigo = ?"), {codigo});
  tx.commit();
  return RecusaItemLista::Nenhuma;
}

// Marked items are included, as naover is not filtered. Codes sort as text, so "10" comes before
// "2". Two spaces part code from description, and an empty table gives an empty list.
QStringList entradasitemlista(const db::Connection& bnc) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT codigo, descricao FROM item_lista_servico ORDER BY codigo"));
  QStringList entradas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) entradas << rs[0].text() + QStringLiteral("  ") + rs[1].text();
  return entradas;
}

}  // namespace fiscal
