// The staging procedures of the topic quote prints. Each empties its own
// staged copy in mestre2 and refills it with the quote given, so a print
// shows that quote alone; they run under the station-wide staging lock the
// print holds until its dialog has closed. Only the staged copies are ever
// emptied, never the live tables.

#include <QTextDocument>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "sales/avulsos2/avulsos2_rtf.h"
#include "sales/topic_quote_print.h"
#include "sales/topic_quote_record.h"

namespace sales {

namespace {

const QString kOrcamentos = QStringLiteral("ORCAMENTOS");
const QString kMestre2 = QStringLiteral("mestre2");

// Empties the staged copy of `tabela` in mestre2 and copies into it the
// rows of the live table (catalog `origem`) that `onde` selects, in the
// order `ordem` (the staged copy numbers them afresh in that order).
void restaga(const db::ProcedureCall& call, const QString& origem, const QString& tabela, const QString& onde,
             const db::Params& valores, const QString& ordem = {}) {
  const QString colunas = db::sharedColumnList(db::declaredTable(origem, tabela), db::declaredTable(kMestre2, tabela));
  const db::Connection& c = call.connection();
  c.execute(QStringLiteral("DELETE FROM mestre2.[%1]").arg(tabela));
  c.execute(QStringLiteral("INSERT INTO mestre2.[%1] (%2) SELECT %2 FROM %3.[%1] WHERE %4%5")
                .arg(tabela, colunas, origem, onde, ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem),
            valores);
}

// A header or footer text as HTML for the rich-text items: the RTF the
// editor keeps, or a text kept before as HTML or as plain text.
QString comohtml(const QString& texto) {
  if (texto.trimmed().isEmpty()) return {};
  QTextDocument documento;
  if (lertf(documento, texto)) return documento.toHtml();
  if (Qt::mightBeRichText(texto)) return texto;
  return Qt::convertFromPlainText(texto);
}

}  // namespace

void registraprocedimentostopico(db::ProcedureRegistry& r) {
  const std::vector<db::ProcedureParam> orcamento{{QStringLiteral("@orcamento"), db::ColumnType::Text, 10}};
  const QString topicos = QStringLiteral("EQUIPAMENTOS POR ORCAMENTO");
  const QString linhas = QStringLiteral("produtos topicos");

  // The quote's header, its texts turned to HTML.
  r.add(kOrcamentos, QStringLiteral("mandorcamento"), orcamento, [](db::ProcedureCall& call) {
    const QString cabecalho = QStringLiteral("orcamentos topicos");
    restaga(call, kOrcamentos, cabecalho, QStringLiteral("ORCAMENTO = ?"), {call[0].text()});
    const db::Connection& c = call.connection();
    db::RecordSet rs = c.query(QStringLiteral("SELECT cabecalho, rodape FROM mestre2.[orcamentos topicos]"));
    if (rs.count() == 0) return;
    rs.moveFirst();
    c.execute(QStringLiteral("UPDATE mestre2.[orcamentos topicos] SET cabecalho = ?, rodape = ?"),
              {comohtml(rs[0].text()), comohtml(rs[1].text())});
  });
  // The quote's lines: priced (ENVORCTOPICOS), with the expense lines for
  // the cost print (ENVORCTOPICOS1), or summed by item for the report
  // format, one line per code, description and unit price (ENVORCTOPICOS2).
  r.add(kOrcamentos, QStringLiteral("ENVORCTOPICOS"), orcamento, [linhas](db::ProcedureCall& call) {
    restaga(call, kOrcamentos, linhas, QStringLiteral("ORCAMENTO = ? AND [NUMERO ITEM] <> ?"), {call[0].text(), kTopicoDespesas},
            QStringLiteral("[NUMERO ITEM], id"));
  });
  r.add(kOrcamentos, QStringLiteral("ENVORCTOPICOS1"), orcamento, [linhas](db::ProcedureCall& call) {
    restaga(call, kOrcamentos, linhas, QStringLiteral("ORCAMENTO = ?"), {call[0].text()}, QStringLiteral("[NUMERO ITEM], id"));
  });
  r.add(kOrcamentos, QStringLiteral("ENVORCTOPICOS2"), orcamento, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    c.execute(QStringLiteral("DELETE FROM mestre2.[produtos topicos]"));
    c.execute(QStringLiteral("INSERT INTO mestre2.[produtos topicos] (ORCAMENTO, SERVICO, DESCRICAO, UNITARIO, QUANTIDADE, "
                             "[NUMERO ITEM]) SELECT ORCAMENTO, SERVICO, DESCRICAO, UNITARIO, SUM(QUANTIDADE), 0 "
                             "FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] <> ? "
                             "GROUP BY ORCAMENTO, SERVICO, DESCRICAO, UNITARIO"),
              {call[0].text(), kTopicoDespesas});
  });
  // The quote's topics, without (MANDAEQUIP) or with (MANDAEQUIP1) the
  // topic of the expenses.
  r.add(kOrcamentos, QStringLiteral("MANDAEQUIP"), orcamento, [topicos](db::ProcedureCall& call) {
    restaga(call, kOrcamentos, topicos, QStringLiteral("[NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] <> ?"),
            {call[0].text(), kTopicoDespesas});
  });
  r.add(kOrcamentos, QStringLiteral("MANDAEQUIP1"), orcamento, [topicos](db::ProcedureCall& call) {
    restaga(call, kOrcamentos, topicos, QStringLiteral("[NUMERO ORCAMENTO] = ?"), {call[0].text()});
  });
  // The quote's salesman: an earlier copy of the same salesman is replaced.
  r.add(QStringLiteral("mestre1"), QStringLiteral("MOVE_VENDEDORES_DE_ORC"),
        {{QStringLiteral("@vendedor"), db::ColumnType::Text, 5}}, [](db::ProcedureCall& call) {
          const QString colunas = db::columnList(db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")));
          const db::Connection& c = call.connection();
          c.execute(QStringLiteral("DELETE FROM mestre2.VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?"), {call[0].text()});
          c.execute(QStringLiteral("INSERT INTO mestre2.VENDEDOR (%1) SELECT %1 FROM mestre1.VENDEDOR "
                                   "WHERE [CODIGO DO VENDEDOR] = ?")
                        .arg(colunas),
                    {call[0].text()});
        });
  // The envelope's client: the client staged in mestre3 into the staged
  // clients the envelope template reads (mestre).
  r.add(QStringLiteral("mestre3"), QStringLiteral("EXPORTA_CLIENTE_ENVELOPE"), {}, [](db::ProcedureCall& call) {
    const QString tabela = QStringLiteral("CADASTRO DE CLIENTES");
    const QString colunas = db::sharedColumnList(db::declaredTable(QStringLiteral("mestre3"), tabela),
                                                 db::declaredTable(QStringLiteral("mestre"), tabela));
    call.connection().execute(QStringLiteral("INSERT INTO mestre.[%1] (%2) SELECT %2 FROM mestre3.[%1]").arg(tabela, colunas));
  });
}

}  // namespace sales
