/*
 * Reads and writes the component checklist of one order, asset and month: one heading row in
 * INSPECOES and a row in ITENS INSPECIONADOS for a marked component. The list of the equipment
 * type supplies the ITEM and LOCAL values, which the save finds again by caption. Marks read
 * earlier travel back to the save inside their loaded rows, and it compares them with the table to
 * notice what another station changed. Heading and marks share one transaction, so a return before
 * its commit keeps neither. A separate step copies an order's marks to mestre2 for printing.
 */
#include "workshop/component_checklist_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace workshop {

QString listadochecklist(const QString& tipo) {
  // "CO2" gives "E", while "co2" is not in the set and comes back unchanged, so it would read the
  // rows whose TIPO is "co2".
  static const QStringList comuns{QStringLiteral("ESAM"), QStringLiteral("ESA"), QStringLiteral("AP"),  QStringLiteral("AG"),
                                  QStringLiteral("CO2"),  QStringLiteral("N2"),  QStringLiteral("PQS"), QStringLiteral("PQSI")};
  return comuns.contains(tipo, Qt::CaseSensitive) ? QStringLiteral("E") : tipo;
}

std::vector<ComponenteChecklist> componentesdochecklist(const db::Connection& bnc4, const QString& tipo) {
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT ITEM, DESCRICAO, LOCAL FROM [CHECKLIST EXTINTOR] WHERE TIPO = ? "
                                               "ORDER BY DESCRICAO"),
                                {listadochecklist(tipo)});
  std::vector<ComponenteChecklist> lista;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) lista.push_back({rs.value(0), rs[1].text(), rs[1].isNull(), rs.value(2)});
  return lista;
}

std::vector<MarcaGravada> marcasgravadas(const db::Connection& bnc4, const QString& ordem, const QString& patrimonio,
                                         const QString& mes) {
  // The whole row is selected because each mark carries it as `lida`, which the save later
  // compares column by column.
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT * FROM [ITENS INSPECIONADOS] "
                                               "WHERE [ORDEM DE SERVICO] = ? AND PATRIMONIO = ? AND [DATA DA INSPECAO] = ? "
                                               "ORDER BY [__chave]"),
                                {ordem, patrimonio, mes});
  std::vector<MarcaGravada> marcas;
  // LAUDO is tested for null before it is read as a flag, so an unanswered row is not taken for a
  // non-conforming one.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    marcas.push_back(
        {rs["DESCRICAO"].text(), !rs["LAUDO"].isNull() && !rs["LAUDO"].toBool(), rs["INSPECIONADOR"].text(), db::loadedRow(rs)});
  return marcas;
}

// "MANOMETRO" becomes "Manometro". The save turns the caption back with toUpper() and looks it up
// without regard to case, so the lowering loses nothing there.
QString legendacomponente(const QString& descricao) { return descricao.left(1) + descricao.mid(1).toLower(); }

QString inspecionador(const QString& funcionario, const QString& empresa) { return funcionario + u'-' + empresa.left(20); }

QString proximainspecao(const db::Connection& bnc, const QString& servico, const QDate& hoje) {
  const std::optional<double> periodo = registers::periododeinspecao(bnc, servico);
  // A fraction of a day is dropped: 45.9 counts as 45. With 30 days, 15 January gives 14 February,
  // so the month shown is 02.
  const qint64 dias = periodo ? qint64(*periodo) : 30;
  return hoje.addDays(dias).toString(QStringLiteral("MM/yyyy"));
}

namespace {

const QString kMarcas = QStringLiteral("ITENS INSPECIONADOS");

// A mark read as the form ticks it: LAUDO false.
bool lidacomomarca(const db::LoadedRow& lida) {
  // A loaded row that has no LAUDO value falls back to a null variant and so is not a mark.
  const QVariant laudo = lida.value(QStringLiteral("LAUDO")).value_or(QVariant());
  return !db::isNull(laudo) && !db::toFlag(laudo);
}

void inseremarca(const db::Connection& bnc4, const db::ColumnValues& valores) {
  // Names and placeholders grow in the same loop as the parameters, so the nth "?" belongs to the
  // nth column. Only names enter the SQL text; the values are bound.
  QStringList nomes, marcas;
  db::Params p;
  for (const db::ColumnValue& v : valores) {
    nomes << QStringLiteral("[%1]").arg(v.name);
    marcas << QStringLiteral("?");
    p << v.value;
  }
  bnc4.execute(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] (%1) VALUES (%2)")
                   .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
               p);
}

}  // namespace

GravacaoChecklist gravachecklistcomponentes(const db::Connection& bnc4, const ChecklistComponentes& c) {
  const std::vector<ComponenteChecklist> lista = componentesdochecklist(bnc4, c.tipo);
  db::Transaction tx(bnc4.database());
  // One heading row per order, asset and month, however many stations save it.
  db::takeKeyTurn(bnc4, QStringLiteral("INSPECOES"), {c.ordem, c.patrimonio, c.mes});
  db::RecordSet cabeca = bnc4.query(QStringLiteral("SELECT * FROM INSPECOES WHERE [ORDEM DE SERVICO] = ? AND PATRIMONIO = ? "
                                                   "AND [DATA INSPECAO] = ? ORDER BY [__chave] LIMIT 1"),
                                    {c.ordem, c.patrimonio, c.mes});
  // The company is set only on a new heading; saving an existing one leaves its company alone.
  if (cabeca.count() == 0) {
    cabeca.addNew();
    cabeca.set(6, c.empresa);
  } else {
    cabeca.moveFirst();
  }
  // These are positions in the SELECT * result, so they depend on the column order of INSPECOES.
  cabeca.set(0, c.ordem);
  cabeca.set(1, c.patrimonio);
  cabeca.set(2, c.mes);
  cabeca.set(4, true);
  cabeca.set(5, true);
  cabeca.update();

  for (size_t n = 0; n < c.componentes.size(); ++n) {
    const ComponenteMarcado& k = c.componentes[n];
    const QString descricao = k.legenda.toUpper();
    // The mark is found by its content, not by its key, so the delete and the update below reach
    // every row that repeats these four values.
    const db::SqlCondition damarca{
        QStringLiteral("[ORDEM DE SERVICO] = ? AND PATRIMONIO = ? AND [DATA DA INSPECAO] = ? AND DESCRICAO = ?"),
        {c.ordem, c.patrimonio, c.mes, descricao}};
    const auto apaga = [&] {
      bnc4.execute(QStringLiteral("DELETE FROM [ITENS INSPECIONADOS] WHERE ") + damarca.sql, damarca.params);
    };
    if (!k.marcado) {
      if (c.lidas) {
        // Only a mark its user cleared goes, and only as it was read.
        if (!k.lida || !lidacomomarca(*k.lida)) continue;
        const db::RowClaim claim = db::claimRow(bnc4, kMarcas, damarca, *k.lida);
        // Another station already deleted the mark, which is the result wanted here, so this is no
        // conflict.
        if (claim.state == db::RowClaim::State::Deleted) continue;
        // Returning here leaves `tx` uncommitted, which also undoes the heading and the components
        // before `n`.
        if (!claim.free()) return {claim, n};
      }
      apaga();
      continue;
    }
    // Both stay null when no list entry matches the caption; the mark is saved all the same.
    QVariant item, local;
    for (const ComponenteChecklist& l : lista)
      if (l.descricao.compare(k.legenda, Qt::CaseInsensitive) == 0) {
        item = l.item;
        local = l.local;
        break;
      }
    const db::ColumnValues tela{{QStringLiteral("ORDEM DE SERVICO"), c.ordem},
                                {QStringLiteral("PATRIMONIO"), c.patrimonio},
                                {QStringLiteral("DATA DA INSPECAO"), c.mes},
                                {QStringLiteral("LAUDO"), false},
                                {QStringLiteral("LOCAL"), local},
                                {QStringLiteral("PROXIMA INSPECAO"), c.proxima},
                                {QStringLiteral("DESCRICAO"), descricao},
                                {QStringLiteral("ITEN INSPECIONADO"), item},
                                {QStringLiteral("TIPO"), c.tipo},
                                {QStringLiteral("INDICE"), c.indice},
                                {QStringLiteral("INSPECIONADOR"), inspecionador(c.funcionario, c.empresa)}};
    // With no earlier reading to compare against, the mark is simply replaced.
    if (!c.lidas) {
      apaga();
      inseremarca(bnc4, tela);
      continue;
    }
    // An empty loaded row stands for "no mark was read", so a mark made by another station
    // meanwhile shows up as a conflict.
    const db::RowClaim claim = db::claimRow(bnc4, kMarcas, damarca, k.lida.value_or(db::LoadedRow{}), tela);
    if (!claim.free()) return {claim, n};
    if (claim.writes.empty()) continue;
    if (!k.lida || !k.lida->stored) {
      inseremarca(bnc4, claim.writes);
      continue;
    }
    // The SET placeholders come before those of the WHERE, and the parameters are joined in that
    // order.
    const db::SetClause sets = db::setClause(claim.writes);
    bnc4.execute(QStringLiteral("UPDATE [ITENS INSPECIONADOS] SET %1 WHERE %2").arg(sets.sql, damarca.sql),
                 sets.params + damarca.params);
  }
  tx.commit();
  return {};
}

void estagiaitensinspecionados(const db::Connection& bnc3, const db::Connection& bnc4, const QString& ordem) {
  // One column list serves both the INSERT and the SELECT, which keeps them aligned. The key is
  // left out of it.
  static const QString colunas = QStringLiteral(
      "[ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, LOCAL, [PROXIMA INSPECAO], DESCRICAO, [ITEN INSPECIONADO], "
      "TIPO, INDICE, INSPECIONADOR");
  db::Transaction tx(bnc4.database());
  // The copy is emptied of all orders first, or marks staged for an earlier print would be mixed
  // with this one.
  bnc3.execute(QStringLiteral("DELETE FROM [ITENS INSPECIONADOS]"));
  bnc4.execute(QStringLiteral("INSERT INTO mestre2.[ITENS INSPECIONADOS] (%1) SELECT %1 FROM [ITENS INSPECIONADOS] "
                              "WHERE [ORDEM DE SERVICO] = ?")
                   .arg(colunas),
               {ordem});
  tx.commit();
}

}  // namespace workshop
