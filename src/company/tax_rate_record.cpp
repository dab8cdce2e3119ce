/*
 * Reads, saves and deletes the ICMS rates a state has in ALICOTAS. A read returns the figures
 * together with the row as loaded; handing that row back on a save lets the claim find what
 * changed in between and narrow the columns to write. Saving and deleting check the user's right
 * before they open a transaction, and commit as their last database step.
 */
#include "company/tax_rate_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace company {

QString listaaliquotas() {
  return QStringLiteral(
      "SELECT ESTADO, [NOME DO ESTADO], [ALICOTA ICMS], [Alic IcmsST], FATOR, CREDITO, interestadual FROM ALICOTAS "
      "ORDER BY ESTADO");
}

std::optional<Aliquotas> lealiquotas(const db::Connection& bnc, const QString& estado) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM ALICOTAS WHERE ESTADO = ?"), {estado});
  if (rs.count() == 0) return std::nullopt;
  Aliquotas a{rs["ESTADO"].text(), rs["NOME DO ESTADO"].text(), {}};
  for (int i = 0; i < 5; ++i) {
    // A null column leaves its rate as nullopt, so a rate never given stays apart from a stored 0.
    const db::Value v = rs[Taxas[i]];
    if (!v.isNull()) a.taxas[size_t(i)] = v.toDouble();
  }
  rs.moveFirst();
  a.lido = db::loadedRow(rs);
  return a;
}

GravacaoAliquotas gravaaliquotas(const db::Connection& c, const Aliquotas& a, const security::Direitos& direitos,
                                 const std::optional<db::LoadedRow>& lido, db::RowClaim* conflito) {
  if (!direitos.podegravar) return GravacaoAliquotas::SemDireito;
  db::ColumnValues tela{{QStringLiteral("NOME DO ESTADO"), a.nome}};
  // A rate without a value is left out of the columns altogether. The stored figure therefore
  // survives an update, and a save cannot blank a rate.
  for (int i = 0; i < 5; ++i)
    if (a.taxas[size_t(i)]) tela.push_back({QLatin1String(Taxas[i]), *a.taxas[size_t(i)]});
  db::Transaction tx(c.database());
  // The state's turn: a second station adding the same state waits here and
  // then finds it, told as a change meanwhile.
  db::takeKeyTurn(c, QStringLiteral("ALICOTAS"), {a.estado});
  const db::SqlCondition doestado{QStringLiteral("ESTADO = ?"), {a.estado}};
  db::ColumnValues escritas = tela;
  bool existe = false;
  if (lido) {
    const db::RowClaim claim = db::claimRow(c, QStringLiteral("ALICOTAS"), doestado, *lido, tela);
    // Returns before the commit and before any statement on the state's row.
    if (!claim.free()) {
      if (conflito) *conflito = claim;
      return GravacaoAliquotas::Conflito;
    }
    escritas = claim.writes;
    existe = claim.current.stored;
  } else {
    // With no loaded row there is nothing to compare: the count alone chooses between UPDATE and
    // INSERT.
    existe = db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM ALICOTAS WHERE ESTADO = ?"), {a.estado})) > 0;
  }
  QStringList colunas;
  db::Params valores;
  for (const db::ColumnValue& v : escritas) {
    colunas << QStringLiteral("[%1]").arg(v.name);
    valores << v.value;
  }
  if (existe) {
    QStringList sets;
    for (const QString& n : colunas) sets << n + QStringLiteral(" = ?");
    // The claim may leave no column to write. An UPDATE with an empty SET would not parse, so it
    // is skipped and the save still ends as Gravada.
    if (!sets.isEmpty())
      c.execute(QStringLiteral("UPDATE ALICOTAS SET %1 WHERE ESTADO = ?").arg(sets.join(QStringLiteral(", "))),
                valores + db::Params{a.estado});
  } else {
    // One marker more than the columns, for ESTADO: the name and two rates make three columns and
    // four markers.
    QStringList marcas(colunas.size() + 1, QStringLiteral("?"));
    c.execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, %1) VALUES (%2)")
                  .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
              db::Params{a.estado} + valores);
  }
  tx.commit();
  return GravacaoAliquotas::Gravada;
}

bool excluialiquotas(const db::Connection& c, const QString& estado, const security::Direitos& direitos,
                     const QString& formulario) {
  if (!direitos.podeexcluir) return false;
  db::Transaction tx(c.database());
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + estado + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
  // The number of rows deleted is not looked at, so a state without a row also ends in true.
  c.execute(QStringLiteral("DELETE FROM ALICOTAS WHERE ESTADO = ?"), {estado});
  tx.commit();
  return true;
}

}  // namespace company
