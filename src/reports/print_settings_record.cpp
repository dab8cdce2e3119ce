/*
 * Keeps one row of print choices per user and template, reached through a record set the caller
 * lends. Loading and saving find the row with the same query, so a save edits the row a load would
 * return. A save takes the key's turn before it looks for the row, and the turn, the look and the
 * write share one transaction.
 */
#include "reports/print_settings_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace reports {

namespace {

void abre(db::RecordSet& rs, const db::Connection& bnc1, const QString& usuario, const QString& relatorio) {
  // The caller may lend the record set still open on another query.
  if (rs.isOpen()) rs.close();
  rs.open(bnc1, QStringLiteral("SELECT * FROM relatorios WHERE usuario = ? AND relatorio = ? LIMIT 1"), {usuario, relatorio});
}

}  // namespace

std::optional<EscolhasImpressao> leescolhas(db::RecordSet& rs, const db::Connection& bnc1, const QString& usuario,
                                            const QString& relatorio) {
  abre(rs, bnc1, usuario, relatorio);
  std::optional<EscolhasImpressao> e;
  if (rs.count() > 0)
    e = EscolhasImpressao{rs[QStringLiteral("copias")].text(), rs[QStringLiteral("folha")].text(),
                          int(rs[QStringLiteral("orientacao")].toInt()), int(rs[QStringLiteral("destino")].toInt())};
  rs.close();
  return e;
}

void gravaescolhas(db::RecordSet& rs, const db::Connection& bnc1, const QString& usuario, const QString& relatorio,
                   const EscolhasImpressao& escolhas) {
  db::Transaction tx(bnc1.database());
  // The user's turn for the template: a station adding the same row waits,
  // then finds it.
  db::takeKeyTurn(bnc1, QStringLiteral("relatorios"), {usuario, relatorio});
  abre(rs, bnc1, usuario, relatorio);
  if (rs.count() == 0) rs.addNew();
  rs.set(QStringLiteral("copias"), escolhas.copias);
  rs.set(QStringLiteral("folha"), escolhas.folha);
  // On a row just added, a zero leaves the column unset, which differs from storing 0.
  if (escolhas.orientacao != 0) rs.set(QStringLiteral("orientacao"), escolhas.orientacao);
  if (escolhas.destino != 0) rs.set(QStringLiteral("destino"), escolhas.destino);
  rs.set(QStringLiteral("relatorio"), relatorio);
  rs.set(QStringLiteral("usuario"), usuario);
  rs.update();
  rs.close();
  tx.commit();
}

}  // namespace reports
