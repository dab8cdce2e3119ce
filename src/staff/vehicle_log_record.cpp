/*
 * Stores a vehicle's working days in ABASTECIMENTO and reads them back for the screen and the
 * printed fuel sheet. A save runs in one transaction: it takes the turn for the day's key, looks
 * for an entry it may close, then updates that entry or inserts a new one. The column aberta marks
 * the open entry of a day, so saving, closing and marcaabertas must agree on when it is 1 and when
 * it is null. Reading, listing and the report formulas write nothing.
 */
#include "staff/vehicle_log_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "staff/fleet_record.h"
#include "staff/keyed_rows.h"

namespace staff {
namespace {

// The key of the day's entry a save finds to write its closing into.
const QString DaEntradaAberta = QStringLiteral(
    "VEICULOS = ? AND ROTA = ? AND MOTORISTA = ? AND AJUDANTE = ? AND [DATA DO ABASTECIMENTO] = ? AND abre = ? AND aberta = ?");

// The columns the log shows, its own (not the mark of the day's entry).
const QString ColunasDoDiario = QStringLiteral(
    "NABASTECIMENTO, VEICULOS, ROTA, MOTORISTA, AJUDANTE, [DATA DO ABASTECIMENTO], abre, fecha, [KM RODADOS], LITROS, VALOR, "
    "POSTO, TELEFONE, [ANOTADO POR], finalizado");

}  // namespace

LancamentoGravado gravaabastecimento(const db::Connection& bnc5, const Abastecimento& a, const QDate& hoje) {
  db::Transaction tx(bnc5.database());
  LancamentoGravado g;
  // An entry dated other than hoje skips the look-up and the key's turn and goes straight to the
  // INSERT.
  const bool dodia = a.data == hoje;
  if (dodia) {
    // The day's entry of the vehicle, crew and opening is one (its key):
    // a station saving it meanwhile is waited for, and its entry found.
    const db::SqlCondition chave{DaEntradaAberta,
                                 {texto(a.VEICULOS), texto(a.ROTA), texto(a.MOTORISTA), texto(a.AJUDANTE), hoje, a.abre, 1}};
    db::holdsLookedUpKey(bnc5, QStringLiteral("ABASTECIMENTO"), chave);
    db::takeKeyTurn(bnc5, QStringLiteral("ABASTECIMENTO"), chave.params);
    // The open entry, or the one this very closing closed already: saved
    // again, the closing is written over itself and never added twice.
    const db::Rows achado = bnc5.database().select(
        bnc5.catalog(),
        QStringLiteral("SELECT NABASTECIMENTO, [KM RODADOS] FROM ABASTECIMENTO WHERE [DATA DO ABASTECIMENTO] >= ? AND "
                       "[DATA DO ABASTECIMENTO] < ? AND COALESCE(VEICULOS, '') = ? AND COALESCE(ROTA, '') = ? AND "
                       "COALESCE(MOTORISTA, '') = ? AND COALESCE(AJUDANTE, '') = ? AND "
                       "abre = ? AND (fecha = 0 OR fecha = ?) ORDER BY [DATA DO ABASTECIMENTO], NABASTECIMENTO LIMIT 1 "
                       "FOR UPDATE"),
        {hoje, hoje.addDays(1), texto(a.VEICULOS), texto(a.ROTA), texto(a.MOTORISTA), texto(a.AJUDANTE), a.abre, a.fecha});
    // The look-up runs from hoje up to the start of the next day, so a stored time of day does not
    // hide an entry, and a stored null in a name column compares as empty text. With opening 1000
    // and closing 1120, the first save finds the row by fecha = 0 and a repeated one by fecha =
    // 1120. If several rows match, the earliest date and then the lowest number wins.
    if (achado.rowCount > 0) {
      g = {qint32(db::toInteger(achado.values[0])), true};
      // A closed day stays closed: a save without kilometres writes nothing.
      const QVariant km = achado.values[1];
      // A save of 0 over stored kilometres of 120, or over a null, is refused here. A save of 0
      // over a stored 0 goes on to the UPDATE, and 95 over 120 is written as a correction.
      if (a.km == 0 && (db::isNull(km) || db::toDouble(km) != 0)) {
        g.alterado = false;
        g.encerrado = true;
        // Leaving without commit loses nothing, as neither the UPDATE nor the INSERT has run; the
        // number still tells the caller which entry is closed.
        return g;
      }
      // A closing takes the entry out of the day's look-up.
      bnc5.execute(QStringLiteral("UPDATE ABASTECIMENTO SET fecha = ?, [KM RODADOS] = ?, LITROS = ?, VALOR = ?, POSTO = ?, "
                                  "TELEFONE = ?, [ANOTADO POR] = ?, finalizado = ?%1 WHERE NABASTECIMENTO = ?")
                       .arg(a.fecha == 0 ? QString() : QStringLiteral(", aberta = NULL")),
                   {a.fecha, a.km, a.litros, QVariant::fromValue(a.valor), texto(a.POSTO), texto(a.TELEFONE), texto(a.anotadopor), a.finalizado,
                    g.numero});
    }
  }
  // Still false when the date is not hoje or no entry matched. RETURNING gives the new number in
  // the same statement. The last value, aberta, is 1 for an entry of hoje without a closing and a
  // typed null otherwise, the state a closing also leaves.
  if (!g.alterado)
    g.numero = qint32(db::toInteger(bnc5.scalar(
        QStringLiteral("INSERT INTO ABASTECIMENTO (VEICULOS, ROTA, MOTORISTA, AJUDANTE, [DATA DO ABASTECIMENTO], abre, fecha, "
                       "[KM RODADOS], LITROS, VALOR, POSTO, TELEFONE, [ANOTADO POR], aberta) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING NABASTECIMENTO"),
        {texto(a.VEICULOS), texto(a.ROTA), texto(a.MOTORISTA), texto(a.AJUDANTE), a.data, a.abre, a.fecha, a.km, a.litros,
         QVariant::fromValue(a.valor), texto(a.POSTO), texto(a.TELEFONE), texto(a.anotadopor),
         dodia && a.fecha == 0 ? QVariant(1) : QVariant(QMetaType(QMetaType::Short))})));
  tx.commit();
  return g;
}

std::optional<Abastecimento> leabastecimento(const db::Connection& bnc5, qint32 numero) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM ABASTECIMENTO WHERE NABASTECIMENTO = ?"), {numero});
  if (rs.count() == 0) return std::nullopt;
  Abastecimento a;
  // Columns 0 to 13 are taken by position from SELECT *, so this block depends on the table's
  // column order; finalizado is found by name.
  a.NABASTECIMENTO = qint32(rs[0].toInt());
  a.VEICULOS = rs[1].text();
  a.ROTA = rs[2].text();
  a.MOTORISTA = rs[3].text();
  a.AJUDANTE = rs[4].text();
  a.data = rs[5].toDate();
  a.abre = rs[6].toDouble();
  a.fecha = rs[7].toDouble();
  a.km = rs[8].toDouble();
  a.litros = rs[9].toDouble();
  a.valor = rs[10].toMoney();
  a.POSTO = rs[11].text();
  a.TELEFONE = rs[12].text();
  a.anotadopor = rs[13].text();
  a.finalizado = rs[QStringLiteral("finalizado")].toBool();
  a.encerrado = rs[8].isNull() || a.km != 0;
  return a;
}

std::optional<RotaDoLancamento> lerotadolancamento(const db::Connection& bnc5, const QString& rota) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT nrota, descricao FROM ROTAS WHERE ROTA = ? ORDER BY ROTA"), {rota});
  if (rs.count() == 0) return std::nullopt;
  return RotaDoLancamento{rs[1].text(), regioesdarota(bnc5, rs[0].toInt())};
}

void listaabastecimentos(db::DataControl& lista, const QDate& dia) {
  lista.setConnectionKey(common::chave::BNC5);
  // The default argument is an invalid date and takes the unfiltered branch. For a valid day the
  // upper bound is the next day, excluded, so entries with a time of day are listed too.
  if (dia.isValid())
    lista.setRecordSource(QStringLiteral("SELECT %1 FROM ABASTECIMENTO WHERE [DATA DO ABASTECIMENTO] >= ? AND "
                                         "[DATA DO ABASTECIMENTO] < ? ORDER BY [DATA DO ABASTECIMENTO], NABASTECIMENTO")
                              .arg(ColunasDoDiario),
                          {dia, dia.addDays(1)});
  else
    lista.setRecordSource(
        QStringLiteral("SELECT %1 FROM ABASTECIMENTO ORDER BY [DATA DO ABASTECIMENTO], NABASTECIMENTO").arg(ColunasDoDiario));
  lista.refresh();
}

QString formulaabastecimentos(const QDate& inicio, const QDate& fim) {
  // Both ends are included, so equal dates select that one day and an inverted period selects
  // nothing.
  return QStringLiteral("{ABASTECIMENTO.DATA DO ABASTECIMENTO} >= DATE(") + report::dateArguments(inicio) +
         QStringLiteral(") AND {ABASTECIMENTO.DATA DO ABASTECIMENTO} <= date(") + report::dateArguments(fim) + u')';
}

QString formulaperiodo(const QString& inicio, const QString& fim) {
  // The typed dates pass through textLiteral together with the wording, so they enter the formula
  // as text and not as formula code.
  return QStringLiteral("PERI =") + report::textLiteral(QStringLiteral("Período Inicial.: ") + inicio +
                                                        QStringLiteral(" até ..: ") + fim);
}

void marcaabertas(db::Database& d) {
  const QString m4 = QStringLiteral("mestre4");
  // A database without the table is left as it is.
  if (!db::tableExists(d, m4, QStringLiteral("ABASTECIMENTO"))) return;
  // The first of each day, vehicle, crew and opening, the one the look-up
  // finds; the others stay as stored, out of it.
  const db::Rows r =
      d.select(m4, QStringLiteral("SELECT MIN(NABASTECIMENTO) FROM ABASTECIMENTO WHERE fecha = 0 GROUP BY VEICULOS, ROTA, "
                                  "MOTORISTA, AJUDANTE, [DATA DO ABASTECIMENTO], abre"));
  // The query has one column, so r.values holds one number per group. Open entries 14 and 20 with
  // the same key give 14, which becomes the pair {14, 1}: the key for NABASTECIMENTO first, then
  // the value for aberta.
  std::vector<QVariantList> linhas;
  linhas.reserve(size_t(r.rowCount));
  for (const QVariant& v : r.values) linhas.push_back({v, 1});
  db::updateRows(d, m4, QStringLiteral("ABASTECIMENTO"), QStringLiteral("NABASTECIMENTO"), {QStringLiteral("aberta")}, linhas);
}

}  // namespace staff
