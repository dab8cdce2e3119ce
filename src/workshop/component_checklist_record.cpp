#include "workshop/component_checklist_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace workshop {

QString listadochecklist(const QString& tipo) {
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
  db::RecordSet rs = bnc4.query(QStringLiteral("SELECT DESCRICAO, LAUDO, INSPECIONADOR FROM [ITENS INSPECIONADOS] "
                                               "WHERE [ORDEM DE SERVICO] = ? AND PATRIMONIO = ? AND [DATA DA INSPECAO] = ? "
                                               "ORDER BY [__chave]"),
                                {ordem, patrimonio, mes});
  std::vector<MarcaGravada> marcas;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    marcas.push_back({rs[0].text(), !rs[1].isNull() && !rs[1].toBool(), rs[2].text()});
  return marcas;
}

QString legendacomponente(const QString& descricao) { return descricao.left(1) + descricao.mid(1).toLower(); }

QString inspecionador(const QString& funcionario, const QString& empresa) { return funcionario + u'-' + empresa.left(20); }

QString proximainspecao(const db::Connection& bnc, const QString& servico, const QDate& hoje) {
  const std::optional<double> periodo = registers::periododeinspecao(bnc, servico);
  const qint64 dias = periodo ? qint64(*periodo) : 30;
  return hoje.addDays(dias).toString(QStringLiteral("MM/yyyy"));
}

void gravachecklistcomponentes(const db::Connection& bnc4, const ChecklistComponentes& c) {
  const std::vector<ComponenteChecklist> lista = componentesdochecklist(bnc4, c.tipo);
  db::Transaction tx(bnc4.database());
  // One heading row per order, asset and month, however many stations save it.
  db::lockUntilCommit(bnc4.database(), QStringLiteral("mestre3.inspecoes.%1.%2.%3").arg(c.ordem, c.patrimonio, c.mes));
  db::RecordSet cabeca = bnc4.query(QStringLiteral("SELECT * FROM INSPECOES WHERE [ORDEM DE SERVICO] = ? AND PATRIMONIO = ? "
                                                   "AND [DATA INSPECAO] = ? ORDER BY [__chave] LIMIT 1"),
                                    {c.ordem, c.patrimonio, c.mes});
  if (cabeca.count() == 0) {
    cabeca.addNew();
    cabeca.set(6, c.empresa);
  } else {
    cabeca.moveFirst();
  }
  cabeca.set(0, c.ordem);
  cabeca.set(1, c.patrimonio);
  cabeca.set(2, c.mes);
  cabeca.set(4, true);
  cabeca.set(5, true);
  cabeca.update();

  for (const auto& [legenda, marcado] : c.componentes) {
    const QString descricao = legenda.toUpper();
    bnc4.execute(QStringLiteral("DELETE FROM [ITENS INSPECIONADOS] WHERE [ORDEM DE SERVICO] = ? AND PATRIMONIO = ? "
                                "AND [DATA DA INSPECAO] = ? AND DESCRICAO = ?"),
                 {c.ordem, c.patrimonio, c.mes, descricao});
    if (!marcado) continue;
    QVariant item, local;
    for (const ComponenteChecklist& k : lista)
      if (k.descricao.compare(legenda, Qt::CaseInsensitive) == 0) {
        item = k.item;
        local = k.local;
        break;
      }
    bnc4.execute(QStringLiteral("INSERT INTO [ITENS INSPECIONADOS] ([ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, "
                                "LOCAL, [PROXIMA INSPECAO], DESCRICAO, [ITEN INSPECIONADO], TIPO, INDICE, INSPECIONADOR) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {c.ordem, c.patrimonio, c.mes, false, local, c.proxima, descricao, item, c.tipo, c.indice,
                  inspecionador(c.funcionario, c.empresa)});
  }
  tx.commit();
}

void estagiaitensinspecionados(const db::Connection& bnc3, const db::Connection& bnc4, const QString& ordem) {
  static const QString colunas = QStringLiteral(
      "[ORDEM DE SERVICO], PATRIMONIO, [DATA DA INSPECAO], LAUDO, LOCAL, [PROXIMA INSPECAO], DESCRICAO, [ITEN INSPECIONADO], "
      "TIPO, INDICE, INSPECIONADOR");
  db::Transaction tx(bnc4.database());
  bnc3.execute(QStringLiteral("DELETE FROM [ITENS INSPECIONADOS]"));
  bnc4.execute(QStringLiteral("INSERT INTO mestre2.[ITENS INSPECIONADOS] (%1) SELECT %1 FROM [ITENS INSPECIONADOS] "
                              "WHERE [ORDEM DE SERVICO] = ?")
                   .arg(colunas),
               {ordem});
  tx.commit();
}

}  // namespace workshop
