/*
 * Registers the named procedures that stage, total and clear the tables the reports read.
 * Registration only stores a catalog, a name, parameters and a body; the SQL runs when a procedure
 * is called, on the connection its ProcedureCall carries. Data goes from the working tables to
 * staging tables, often in another catalog, and some procedures then total or correct what earlier
 * ones staged. Many bodies append without emptying their target, so the matching clearing
 * procedure has to run first, or rows of two runs mix. Conditions for the company in hand come
 * from filtrodaempresa and are added behind the body's own.
 */
#include "reports/procedures.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "common/every_company.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/ui/clock.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"
#include "reports/company_documents.h"
#include "sales/commission_record.h"

namespace reports {
namespace {

using db::ColumnType;
using db::Money;
using db::ProcedureCall;
using db::ProcedureParam;

const QString kMestre = QStringLiteral("mestre");
const QString kMestre1 = QStringLiteral("mestre1");
const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre3 = QStringLiteral("mestre3");
const QString kOrcamentos = QStringLiteral("ORCAMENTOS");

// The start date sits at index 0 and the end date at index 1, and the bodies read them by
// position. A procedure that puts another parameter in front has to shift the indexes, as the
// client's orders do with 1 and 2.
const std::vector<ProcedureParam> kPeriodo{{QStringLiteral("@datainicial"), ColumnType::DateTime},
                                           {QStringLiteral("@datafinal"), ColumnType::DateTime}};

// Wraps the amount in a QVariant as Money, so it is bound to a statement as an amount and not as a
// floating-point number.
QVariant dinheiro(Money m) { return QVariant::fromValue(m); }

// A period runs from the start day's midnight to the midnight after its
// last day, whatever time of day the texts carry.
QDateTime inicio(const ProcedureCall& call, int i) { return QDateTime(call[i].toDate(), QTime(0, 0)); }
// The result is an exclusive bound, to be compared with <. For a last day of 31 January it is 1
// February at 00:00, so a row stamped 31 January 23:59 still counts.
QDateTime depois(const ProcedureCall& call, int i) { return QDateTime(call[i].toDate().addDays(1), QTime(0, 0)); }

// The number a typed text starts with ("5,5" and "5.5" are 5.5; "" and
// "abc" are 0).
double numeroinicial(const QString& texto) {
  // Blanks, a sign, digits and one decimal part are read, and what follows is ignored: "12 %"
  // gives 12. A digit has to come before the separator, so ",5" gives 0. The expression is static
  // so that it is compiled once.
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+(?:[.,]\\d+)?)"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1).replace(u',', u'.').toDouble() : 0;
}

// Copies the rows of origem.[tabela] that meet `onde` into destino.[alvo],
// every column the two share (the target's own identities aside).
void copia(const db::Connection& c, const QString& origem, const QString& tabela, const QString& destino,
           const QString& onde = {}, const db::Params& valores = {}, const QString& alvo = {}) {
  // The column list comes from the declared schemas, not from the database, so a column missing
  // from either declaration is left out of the copy without an error.
  const db::TableDef& de = db::declaredTable(origem, tabela);
  const db::TableDef& para = db::declaredTable(destino, alvo.isEmpty() ? tabela : alvo);
  const QString lista = db::sharedColumnList(de, para);
  // The same list names the columns on both sides, which pairs them by name whatever their order
  // in the two tables. Rows are appended and nothing is emptied here. An empty `onde` copies the
  // whole table; otherwise `valores` must follow the order of the question marks in it. The names
  // are placed by one arg call, so a percent sign inside a column name is not taken for a
  // placeholder.
  c.execute(QStringLiteral("INSERT INTO %1.[%2] (%3) SELECT %3 FROM %4.[%5]%6")
                .arg(destino, para.name, lista, origem, tabela, onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde),
            valores);
}

// The table is named without its catalog, so the connection's own one is emptied. A clearing
// procedure therefore has to be registered in the catalog that owns the table.
void esvazia(const db::Connection& c, const QString& tabela) { c.execute(QStringLiteral("DELETE FROM [%1]").arg(tabela)); }

// --- Cost centres ---------------------------------------------------------

enum class Custos { Todos, Fixos, Producao };

// A default Centro, with blank texts and both flags off, stands for a code that is not on file
// when gravagastos writes its row.
struct Centro {
  QString primeiro, nivel, historico;
  bool fixo = false, producao = false;
};

// The cost centres with their levels, from the copies kept in `catalogo`.
std::map<QString, Centro> centros(const db::Connection& c, const QString& catalogo) {
  std::map<QString, Centro> r;
  // The LEFT JOIN keeps a centre whose level has no row in the level table, so its section
  // description is still found. `catalogo` matters because several catalogs hold copies of these
  // two tables, refreshed by the export procedures below.
  db::RecordSet rs =
      c.query(QStringLiteral("SELECT s.CODIGO, s.[PRIMEIRO NIVEL], s.NIVEL, s.[HISTÓRICO], n.[CUSTO FIXO], n.[CUSTO PRODUCAO] "
                             "FROM %1.[SECCAO DE CUSTO] s LEFT JOIN %1.[NIVEL DE CENTRO DE CUSTO] n ON n.NIVEL = s.NIVEL")
                  .arg(catalogo));
  // Codes are trimmed and upper-cased as keys, and the lookups do the same, so " a10" finds "A10".
  // Two codes that differ only in that way share one entry, and the last one read stays.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    r[rs[0].text().trimmed().toUpper()] = Centro{rs[1].text(), rs[2].text(), rs[3].text(), rs[4].toBool(), rs[5].toBool()};
  return r;
}

// Without a filter the code is not looked up, so amounts with a blank or unknown centre still
// reach the report. The two other filters need the centre's flags and therefore turn an unknown
// code away.
bool aceita(const std::map<QString, Centro>& cc, const QString& codigo, Custos filtro) {
  if (filtro == Custos::Todos) return true;
  const auto it = cc.find(codigo.trimmed().toUpper());
  if (it == cc.end()) return false;
  return filtro == Custos::Fixos ? it->second.fixo : it->second.producao;
}

// Appends the amounts per cost centre to mestre2.[GASTOS POR CUSTO].
void gravagastos(const db::Connection& c, const std::map<QString, Centro>& cc, const std::map<QString, Money>& valores,
                 const QString& origem) {
  // One row is written per code, spelled as it was summed. An amount whose centre is unknown is
  // kept with blank level and description, so the total of the rows still equals the total of
  // `valores`. `origem` tells apart the sources that share this table.
  for (const auto& [codigo, valor] : valores) {
    const auto it = cc.find(codigo.trimmed().toUpper());
    const Centro centro = it == cc.end() ? Centro{} : it->second;
    c.execute(QStringLiteral(
                  "INSERT INTO mestre2.[GASTOS POR CUSTO] ([PRIMEIRO NIVEL], NIVEL, HISTORICO, [CENTRO DE CUSTO], VALOR, ORIGEM) "
                  "VALUES (?, ?, ?, ?, ?, ?)"),
              {centro.primeiro, centro.nivel, centro.historico, codigo, dinheiro(valor), origem});
  }
}

// Sums `valor` per cost centre over the rows of a statement whose first
// column is the cost centre and second the amount.
std::map<QString, Money> somaporcentro(const db::Connection& c, const QString& sql, const db::Params& p,
                                       const std::map<QString, Centro>& cc, Custos filtro) {
  std::map<QString, Money> r;
  db::RecordSet rs = c.query(sql, p);
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    // The trimmed code is the key, so rows of 5.00 for "10" and 7.00 for "10 " become one entry of
    // 12.00. Case is kept here, unlike in the lookup of the centre.
    const QString codigo = rs[0].text().trimmed();
    // The test comes before the map is touched, since indexing it would create an entry and a
    // rejected centre would then get a zero row.
    if (!aceita(cc, codigo, filtro)) continue;
    r[codigo] += rs[1].toMoney();
  }
  return r;
}

// The company in hand's payables paid in the period, per cost centre.
void gastosdecontas(const ProcedureCall& call, Custos filtro) {
  const db::Connection& c = call.connection();
  const auto cc = centros(c, kMestre1);
  // The condition's text begins with AND and is joined behind the fixed WHERE; its values go
  // behind the two dates. Parameters are matched by position, so text and values have to keep the
  // same order.
  const db::SqlCondition f = filtrodaempresa();
  // The total to pay is taken when the row has one, otherwise the value of the instalment. The
  // period is tested on the payment date, so a bill due in January and paid in February belongs to
  // February.
  gravagastos(
      c, cc,
      somaporcentro(
          c,
          QStringLiteral("SELECT [CENTRO DE CUSTO], COALESCE([VALOR TOTAL A PAGAR], [VALOR DESTA PARCELA]) FROM [CONTAS PAGAR] "
                         "WHERE PAGO = TRUE AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?") +
              f.sql,
          db::Params{inicio(call, 0), depois(call, 1)} + f.params, cc, filtro),
      QStringLiteral("CONTAS PAGAS"));
}

// Stock written off by the write-off form, at the products' cost; returns
// give back what they return.
void gastosdebaixas(const ProcedureCall& call, Custos filtro) {
  const db::Connection& c = call.connection();
  const auto cc = centros(c, kMestre1);
  std::map<QString, Money> valores;
  // The LEFT JOIN keeps a write-off whose product is not in MATERIAIS. The cost is the one the
  // register holds when the procedure runs, not the one of the day of the write-off. No company
  // condition is set here.
  db::RecordSet rs = c.query(QStringLiteral("SELECT b.[CENTRO DE CUSTO], b.QUANTIDADE, m.VALORCUSTO, b.OBS FROM BAIXAS b "
                                            "LEFT JOIN MATERIAIS m ON m.[CODIGO DO PRODUTO] = b.PRODUTO "
                                            "WHERE b.[DATA LANCAMENTO] >= ? AND b.[DATA LANCAMENTO] < ?"),
                             {inicio(call, 0), depois(call, 1)});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString codigo = rs[0].text().trimmed();
    if (!aceita(cc, codigo, filtro)) continue;
    const Money valor = rs[2].toMoney() * rs[1].toDouble();
    // A return is recognised by the word in its remark, in upper or lower case. Three pieces at
    // 4.00 add 12.00 to their centre, while the same row marked "Devolução" takes 12.00 off, so a
    // centre can end below zero.
    valores[codigo] += rs[3].text().contains(QStringLiteral("Devolução"), Qt::CaseInsensitive) ? -valor : valor;
  }
  gravagastos(c, cc, valores, QStringLiteral("BAIXAS"));
}

// Parts put into the orders' equipment, as sent to mestre1, at their cost.
void gastosdeproducao(const ProcedureCall& call, Custos filtro) {
  const db::Connection& c = call.connection();
  const auto cc = centros(c, kMestre1);
  std::map<QString, Money> valores;
  // This reads the staged copy in mestre1, which ENVIA_PECAS_A_MESTRE1 and ATUALIZA_PECAS replace
  // as a whole. One of them must have run first for a period that covers this one, or parts will
  // be missing from the sum.
  db::RecordSet rs = c.query(QStringLiteral("SELECT [C CUSTO], QUANTIDADE, [VALOR DE CUSTO] FROM PECAS "
                                            "WHERE [DATA DA TROCA] >= ? AND [DATA DA TROCA] < ?"),
                             {inicio(call, 0), depois(call, 1)});
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString codigo = rs[0].text().trimmed();
    // Quantity and cost are plain numbers in this table, so each row's product is turned into
    // Money before it is added: 2 pieces at 3.25 add 6.50.
    if (aceita(cc, codigo, filtro)) valores[codigo] += Money::fromDouble(rs[1].toDouble() * rs[2].toDouble());
  }
  gravagastos(c, cc, valores, QStringLiteral("PRODUCAO"));
}

// The cash book's outflows, each with its destination's cost centre.
const QString kSaidasDoCaixa = QStringLiteral(
    "SELECT [CODIGO DO DESTINO], VALOR FROM CAIXA WHERE ([TIPO DE MOVIMENTO] = 'S' OR [TIPO DE MOVIMENTO] = 'T')");

// The company in hand's cash-book outflows of the period, booked to their
// destination's cost centre.
void caixaaogasto(const ProcedureCall& call, Custos filtro) {
  const db::Connection& c = call.connection();
  // The centres come from the copies in mestre, which EXPORTA_SESSAO_DE_CUSTO and
  // EXPORTA_nivel_DE_CUSTO fill. While those copies are empty, the fixed and production filters
  // find no centre and nothing is written.
  const auto cc = centros(c, kMestre);
  const db::SqlCondition f = filtrodaempresa();
  // The parentheses around the two movement types in kSaidasDoCaixa are needed here: without them
  // the period and company conditions would bind to the second type alone, and 'S' movements of
  // any date would be summed.
  gravagastos(c, cc,
              somaporcentro(c, kSaidasDoCaixa + QStringLiteral(" AND [DATA MOVIMENTO] >= ? AND [DATA MOVIMENTO] < ?") + f.sql,
                            db::Params{inicio(call, 0), depois(call, 1)} + f.params, cc, filtro),
              QStringLiteral("CAIXA"));
}

// --- Notes ----------------------------------------------------------------

enum class Tributo { Tributaveis, NaoTributaveis };

// The notes of a period: not cancelled, and taxed or not.
QString notasdoperiodo(Tributo t) {
  // COALESCE makes a null flag count as false, so a note with neither flag set is a taxed, valid
  // one. The text holds two question marks, start then end, which the caller binds first. Its
  // columns carry no alias, so it suits a query on one table.
  return QStringLiteral(
             "[DATA EMISSAO] >= ? AND [DATA EMISSAO] < ? AND COALESCE(CANCELADA, FALSE) = FALSE AND COALESCE(RETER, FALSE) = %1")
      .arg(t == Tributo::Tributaveis ? QStringLiteral("FALSE") : QStringLiteral("TRUE"));
}

// The kind (1 to 5) of a note of the header table `tabela` with that status.
int tipodanota(const QString& tabela, bool status) {
  // The results are 1 for NOTAS and 2 for NOTAS1 with the status off, 3 and 4 with it on, and 5
  // for NFCE whatever its status. Any other table name is treated like NOTAS.
  if (tabela.compare(QLatin1String("NFCE"), Qt::CaseInsensitive) == 0) return 5;
  if (tabela.compare(QLatin1String("NOTAS1"), Qt::CaseInsensitive) == 0) return status ? 4 : 2;
  return status ? 3 : 1;
}

// Copies the period's notes of `tabela` (NOTAS or NOTAS1) of the company in
// hand into the same table of mestre, with their instalments when asked:
// the receivables of each note copied, by the codes its instalments carry
// (number, instalment and the mark of its kind) within the company, so a
// note of another kind or company of the number brings none of its own.
void envianotas(const ProcedureCall& call, const QString& tabela, Tributo t, bool parcelas) {
  const db::Connection& c = call.connection();
  const db::SqlCondition f = filtrodaempresa();
  const db::Params periodo = db::Params{inicio(call, 0), depois(call, 1)} + f.params;
  copia(c, kMestre1, tabela, kMestre, notasdoperiodo(t) + f.sql, periodo);
  if (!parcelas) return;
  // The notes are read again from mestre1 with the same condition, not from the copy in mestre,
  // where rows of an earlier call may stand beside the ones just added.
  db::RecordSet notas = c.query(
      QStringLiteral("SELECT [NUMERO DA NOTA], status FROM mestre1.[%1] WHERE %2").arg(tabela, notasdoperiodo(t) + f.sql), periodo);
  QStringList codigos;
  const auto copiacodigos = [&] {
    // With no code left the list would read IN (), which is not valid SQL. This happens when the
    // period has no notes, or when the last full batch took every code.
    if (codigos.isEmpty()) return;
    db::Params p;
    for (const QString& k : codigos) p << k;
    // One question mark is made per code: three codes give "?, ?, ?, ", and the last two
    // characters are cut off. The codes are bound before the company's values because the company
    // condition follows the IN list.
    copia(c, kMestre1, QStringLiteral("CONTAS A RECEBER"), kMestre,
          QStringLiteral("CODIGO IN (%1)").arg(QStringLiteral("?, ").repeated(int(codigos.size())).chopped(2)) + f.sql,
          p + f.params);
    // The batch is emptied once copied; otherwise the next one would append the same instalments
    // again.
    codigos.clear();
  };
  for (notas.moveFirst(); !notas.eof(); notas.moveNext()) {
    const int tipo = tipodanota(tabela, notas[1].toBool());
    // The code is built from the note's number, the instalment and the kind, so the instalments
    // need not be looked up first. Ten are tried for each note, and codes that no receivable
    // carries simply match nothing. An eleventh instalment would not be copied.
    for (int parcela = 1; parcela <= 10; ++parcela) codigos << sales::codigoconta(notas[0].text(), parcela, tipo);
    // The batches keep the number of bound values in one statement bounded. At ten codes a note,
    // fifty notes make a full batch.
    if (codigos.size() >= 500) copiacodigos();
  }
  // Copies the last batch, which holds fewer than 500 codes and is skipped when empty.
  copiacodigos();
}

// One row of totals in mestre.[TOTAIS DAS NOTAS] for the period's notes.
void totalizanotas(const ProcedureCall& call, const QString& tabela, const QString& serie, Tributo t) {
  const db::Connection& c = call.connection();
  const db::SqlCondition f = filtrodaempresa();
  db::RecordSet rs = c.query(
      QStringLiteral("SELECT [VALOR TOTAL DOS PRODUTOS], [VALOR TOTAL DOS SERVICOS], NOVOS, [VALOR ICMS], [VALOR DO ISS], "
                     "[VALOR TOTAL DA NOTA] FROM %1 WHERE %2")
          .arg(tabela, notasdoperiodo(t) + f.sql),
      db::Params{inicio(call, 0), depois(call, 1)} + f.params);
  // The six sums follow the order of the selected columns, and the INSERT binds them in that same
  // order. A column added to one list has to be added at the same place in the other, and the
  // array enlarged.
  Money soma[6];
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    for (int i = 0; i < 6; ++i) soma[i] += rs[i].toMoney();
  // The row is written even when no note was found, with QUANTIDADE 0. The table is not emptied
  // here, so calling the same procedure twice would make totaliza count its notes twice.
  c.execute(QStringLiteral("INSERT INTO mestre.[TOTAIS DAS NOTAS] (SERIE, TRIBUTAVEIS, QUANTIDADE, [VALOR TOTAL DOS PRODUTOS], "
                           "[VALOR TOTAL DOS SERVICOS], NOVOS, [VALOR ICMS], [VALOR DO ISS], [VALOR TOTAL DA NOTA]) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {serie, t == Tributo::Tributaveis, rs.count(), dinheiro(soma[0]), dinheiro(soma[1]), dinheiro(soma[2]),
             dinheiro(soma[3]), dinheiro(soma[4]), dinheiro(soma[5])});
}

// The grand totals of mestre.[TOTAIS DAS NOTAS] in the one row of
// [SOMA TOTAIS DE NOTAS] (added when the table has none).
void totaliza(const ProcedureCall& call) {
  const db::Connection& c = call.connection();
  db::RecordSet t =
      c.query(QStringLiteral("SELECT [VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, [VALOR TOTAL DA NOTA] "
                             "FROM [TOTAIS DAS NOTAS]"));
  // The values start as nulls and are replaced only when there are rows to sum. With [TOTAIS DAS
  // NOTAS] empty the grand totals are therefore stored as null, not as zero.
  QVariant soma[4];
  if (t.count() > 0) {
    Money s[4];
    // Taxed and untaxed rows of both series are added together: a row of 100.00 and one of 50.00
    // give a grand total of 150.00. The procedures that add those rows have to run before this
    // one.
    for (t.moveFirst(); !t.eof(); t.moveNext())
      for (int i = 0; i < 4; ++i) s[i] += t[i].toMoney();
    for (int i = 0; i < 4; ++i) soma[i] = dinheiro(s[i]);
  }
  db::RecordSet rs;
  rs.open(c, QStringLiteral("SELECT * FROM [SOMA TOTAIS DE NOTAS]"));
  // An existing row is overwritten, so running this again replaces the grand totals and does not
  // add a second row.
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("VALOR TOTAL DOS SERVICOS"), soma[0]);
  rs.set(QStringLiteral("VALOR TOTAL DOS PRODUTOS"), soma[1]);
  rs.set(QStringLiteral("NOVOS"), soma[2]);
  rs.set(QStringLiteral("TOTAL GERAL DE NOTAS"), soma[3]);
  rs.update();
}

// Goods or service lines of the period's notes of both families, with
// their sale value and cost, totalled per item into mestre2.[LUCRO LIQUIDO]:
// each note's own lines (its number, status and company), of the company
// in hand.
void lucro(const ProcedureCall& call, bool produtos) {
  const db::Connection& c = call.connection();
  struct Item {
    QString descricao;
    double quantidade = 0;
    Money venda, custo;
  };
  // The map lives across both passes of the loop, so an item sold on notes of both families gets
  // one row with the sum of the two.
  std::map<QString, Item> itens;
  // The line tables and the header tables are paired by index: the first goes with NOTAS and the
  // second with NOTAS1. Reordering one list would join lines to the wrong headers.
  const QStringList linhas =
      produtos ? QStringList{QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("MOVIMENTOS VENDAS1")}
               : QStringList{QStringLiteral("MOVIMENTO VENDAS SERVICOS"), QStringLiteral("MOVIMENTO VENDAS SERVICOS1")};
  const QStringList notas{QStringLiteral("NOTAS"), QStringLiteral("NOTAS1")};
  const QString custo = produtos ? QStringLiteral("LEFT JOIN MATERIAIS m ON m.[CODIGO DO PRODUTO] = i.[CODIGO DO PRODUTO]")
                                 : QStringLiteral("LEFT JOIN SERVICOS m ON m.CODIGO = i.[CODIGO DO PRODUTO]");
  const QString valorcusto = produtos ? QStringLiteral("m.VALORCUSTO") : QStringLiteral("m.[VALOR DE CUSTO]");
  // Line and header are both held to the company because the join compares only number and status.
  // With one of the conditions missing, a line could meet another company's note that has the same
  // number. The values are bound in the order of the two texts, lines first.
  const db::SqlCondition daslinhas = filtrodaempresa(QStringLiteral("i")), dasnotas = filtrodaempresa(QStringLiteral("n"));
  for (int k = 0; k < 2; ++k) {
    // The cost join is a LEFT JOIN, so an item removed from the register still shows its sales.
    // RETER is not tested, so taxed and untaxed notes both count.
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT i.[CODIGO DO PRODUTO], i.[DESCRIÇÃO], i.QUANTIDADE, i.[VALOR UNITÁRIO], i.total, %1 "
                               "FROM [%2] i JOIN %3 n ON n.[NUMERO DA NOTA] = i.[NUMERO NOTA] AND n.status = i.status %4 "
                               "WHERE n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ? AND COALESCE(n.CANCELADA, FALSE) = FALSE%5")
                    .arg(valorcusto, linhas[k], notas[k], custo, daslinhas.sql + dasnotas.sql),
                db::Params{inicio(call, 0), depois(call, 1)} + daslinhas.params + dasnotas.params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      Item& it = itens[rs[0].text()];
      // The first description that is not empty is kept, so later lines with another wording for
      // the same code do not change it.
      if (it.descricao.isEmpty()) it.descricao = rs[1].text();
      const double q = rs[2].toDouble();
      it.quantidade += q;
      // The line's stored total is taken when there is one. A null total is worked out from price
      // and quantity: 3 units at 10.00 give 30.00.
      it.venda += rs[4].isNull() ? rs[3].toMoney() * q : rs[4].toMoney();
      // The cost comes from the register as it stands at the run, so the profit of an old period
      // changes when a product's cost is edited.
      it.custo += rs[5].toMoney() * q;
    }
  }
  // Profit is sale less cost: 30.00 sold at a cost of 3 times 6.00 gives 12.00, and a loss comes
  // out negative. TIPO keeps goods and services apart in the shared table, since the same code may
  // exist in both registers.
  for (const auto& [codigo, it] : itens)
    c.execute(
        QStringLiteral(
            "INSERT INTO mestre2.[LUCRO LIQUIDO] (TIPO, CODIGO, DESCRICAO, QUANTIDADE, [VALOR VENDA], [VALOR CUSTO], LUCRO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {produtos ? QStringLiteral("P") : QStringLiteral("S"), codigo, it.descricao, it.quantidade, dinheiro(it.venda),
         dinheiro(it.custo), dinheiro(it.venda - it.custo)});
}

// --- Quotes sent ------------------------------------------------------------

// Appends the quotes sent in the period (with `obs` in their status text,
// when given) to mestre2.[ORÇAMENTOS ENVIADOS], with the approved and not
// approved totals apart.
void emitidos(const ProcedureCall& call, const QString* obs) {
  const db::TableDef& log = db::declaredTable(kOrcamentos, QStringLiteral("ORCAMENTOS ENVIADOS"));
  QStringList colunas;
  // The names are bracketed because some contain spaces. Every declared column of the source goes
  // into both halves of the INSERT, so the target has to have them all besides its two totals.
  for (const db::ColumnDef& col : log.columns) colunas << u'[' + col.name + u']';
  const QString lista = colunas.join(QStringLiteral(", "));
  db::Params p{inicio(call, 0), depois(call, 1)};
  QString onde = QStringLiteral("DATA >= ? AND DATA < ?");
  // A null pointer means no filter on the status text, which differs from an empty text: that
  // gives the pattern %%, which still leaves out quotes whose OBS is null.
  if (obs) {
    onde += QStringLiteral(" AND OBS LIKE '%' || ? || '%'");
    // The text is escaped so that a percent sign or underscore typed by the user is searched for
    // as such and does not act as a wildcard.
    p << db::escapeLike(*obs);
  }
  // Each quote puts its value in one of the two columns and 0 in the other: 200.00 approved gives
  // TTAPROVADO 200.00 and NAPROVADO 0. A null approval fails the comparison and falls to the ELSE,
  // so it counts as not approved.
  call.connection().execute(QStringLiteral("INSERT INTO mestre2.[ORÇAMENTOS ENVIADOS] (%1, TTAPROVADO, NAPROVADO) SELECT %1, "
                                           "CASE WHEN UPPER(aprovado) = 'S' THEN [VALOR TOTAL] ELSE 0 END, CASE WHEN "
                                           "UPPER(aprovado) = 'S' THEN 0 ELSE [VALOR TOTAL] END "
                                           "FROM [ORCAMENTOS ENVIADOS] WHERE %2")
                                .arg(lista, onde),
                            p);
}

// --- Registration -------------------------------------------------------------

using Body = db::ProcedureBody;

// The name is turned into a QString held by the lambda, because the body runs long after
// registration. It is read as UTF-8 since some table names have accented letters.
Body limpa(const char* tabela) {
  const QString t = QString::fromUtf8(tabela);
  return [t](ProcedureCall& call) { esvazia(call.connection(), t); };
}

// A whole table copied from the calling catalog into another one.
Body envia(const char* tabela, const QString& destino) {
  // The source catalog is asked of the connection at call time, so it is the one the procedure is
  // registered in. The copy appends: the target's clearing procedure, such as LIMPA_NIVEL for
  // mestre2 or EXCLUI_NIVEL for mestre3, has to run first or the rows double.
  const QString t = QString::fromUtf8(tabela);
  return [t, destino](ProcedureCall& call) { copia(call.connection(), call.connection().catalog(), t, destino); };
}

void registraLimpezas(db::ProcedureRegistry& r) {
  // The catalog tells where the table is emptied, and the same table name occurs under several
  // catalogs, as with NIVEL DE CENTRO DE CUSTO. EXCLUI_TOTAIS_ICMS and LIMPA_TOTAIS_ICMSISS empty
  // the same table under two names, and both names must stay for their callers.
  const struct {
    const QString& catalogo;
    const char* nome;
    const char* tabela;
  } limpezas[] = {
      {kMestre2, "EXCLUI_ORC", "ORÇAMENTOS ENVIADOS"},
      {kMestre2, "LIMPA_CONTAS", "CONTAS A RECEBER"},
      {kMestre2, "LIMPA_CONTAS_A_PAGAR", "CONTAS PAGAR"},
      {kMestre2, "EXCLUI_DEBITO", "DEBITO"},
      {kMestre2, "EXCLUI_TOTAIS_ICMS", "TOTAIS ICMSISS"},
      {kMestre2, "EXCLUI_DEBITO_CREDITO", "DEBITO CREDITO"},
      {kMestre2, "EXCLUI_GASTOS", "GASTOS POR CUSTO"},
      {kMestre2, "LIMPA_ORCAMENTO", "ORCAMENTO CONTABIL"},
      {kMestre2, "LIMPA_NIVEL", "NIVEL DE CENTRO DE CUSTO"},
      {kMestre2, "LIMPA_LUCRO_LIQUIDO", "LUCRO LIQUIDO"},
      {kMestre2, "LIMPA_PAGAMENTO_LIQUIDO", "PAGAMENTO LIQUIDO"},
      {kMestre2, "LIMPA_TOTAIS_ICMSISS", "TOTAIS ICMSISS"},
      {kMestre2, "EXCLUI_COMISSOES", "COMISSOES DE VENDA"},
      {kMestre1, "EXCLUIR_PREVISAO", "PREVISAO DE COMPRA"},
      {kMestre, "LIMPA_TOTAIS_DAS_NOTAS", "TOTAIS DAS NOTAS"},
      {kMestre, "LIMPA_TOTALIZA_NOTAS", "SOMA TOTAIS DE NOTAS"},
      {kMestre, "LIMPA_SESSAO_DE_CUSTO", "SECCAO DE CUSTO"},
      {kMestre, "LIMPA_NIVEL_CENTRO_DE_CUSTO", "NIVEL DE CENTRO DE CUSTO"},
      {kMestre3, "EXCLUI_NIVEL", "NIVEL DE CENTRO DE CUSTO"},
      {kMestre3, "EXCLUI_SESSAO", "SECCAO DE CUSTO"},
      {kMestre3, "EXCLUI_ORDEM1", "ORDEM1"},
      {kMestre3, "LIMPA_PECAS1", "PECAS1"},
      {kMestre1, "LIMPAR_CAIXA", "CAIXA"},
  };
  for (const auto& l : limpezas) r.add(l.catalogo, QString::fromLatin1(l.nome), {}, limpa(l.tabela));
  // The staged notes and the instalments that came with them.
  r.add(kMestre, QStringLiteral("LIMPA_NOTAS"), {}, [](ProcedureCall& call) {
    for (const char* t : {"NOTAS", "NOTAS1", "CONTAS A RECEBER"}) esvazia(call.connection(), QString::fromLatin1(t));
  });
}

void registraContas(db::ProcedureRegistry& r) {
  // Open titles fall due when their date has passed, every company's
  // alike. Only a title whose flag changes is written: one a form holds
  // stays the row it loaded.
  const auto vencidos = [](const char* tabela) {
    const QString t = QString::fromLatin1(tabela);
    return [t](ProcedureCall& call) {
      // Today's midnight is the limit, so a title due today is not overdue yet: one due 10 May
      // gets the flag on 11 May.
      const QDateTime hoje(ui::clock().today(), QTime(0, 0));
      const db::Connection& c = call.connection();
      // This states why no company is singled out here. Only the date is bound below, so the text
      // it returns must bring no question mark of its own.
      const db::SqlCondition f = common::semfiltro(common::TodasEmpresas::VencidosDoDia);
      // A null flag is read as false here, so an overdue title without a flag gets one. Paid
      // titles are left as they are, and a title without a due date meets neither of the two
      // statements.
      c.execute(QStringLiteral("UPDATE [%1] SET VENCIDO = TRUE WHERE COALESCE(PAGO, FALSE) = FALSE AND [DATA VENCIMENTO] < ? "
                               "AND COALESCE(VENCIDO, FALSE) = FALSE%2")
                    .arg(t, f.sql),
                {hoje});
      // Takes the flag back when the due date was moved to today or later. A null flag is read as
      // true this time, so that it too is written and ends as false.
      c.execute(QStringLiteral("UPDATE [%1] SET VENCIDO = FALSE WHERE COALESCE(PAGO, FALSE) = FALSE AND [DATA VENCIMENTO] >= ? "
                               "AND COALESCE(VENCIDO, TRUE) = TRUE%2")
                    .arg(t, f.sql),
                {hoje});
    };
  };
  r.add(kMestre1, QStringLiteral("ATUALIZA_A_RECEBER"), {}, vencidos("CONTAS A RECEBER"));
  r.add(kMestre1, QStringLiteral("ATUALIZA_A_PAGAR"), {}, vencidos("CONTAS PAGAR"));
  // Payables paid by cheque in the period, of every company: the
  // catalogue's list of them.
  r.add(kMestre1, QStringLiteral("APAGAR_PAGAS"), kPeriodo, [](ProcedureCall& call) {
    const db::SqlCondition f = common::semfiltro(common::TodasEmpresas::PagarDoCatalogo);
    // The payables stay in mestre1 and their copies are added to those in mestre2, which
    // LIMPA_CONTAS_A_PAGAR empties. The two blanks in [VALOR PAGO  EM CHEQUE] belong to the
    // column's name and must not be tidied. A null cheque amount fails the comparison, so such a
    // payable is left out.
    copia(call.connection(), kMestre1, QStringLiteral("CONTAS PAGAR"), kMestre2,
          QStringLiteral("PAGO = TRUE AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ? AND [VALOR PAGO  EM CHEQUE] > 0") +
              f.sql,
          {inicio(call, 0), depois(call, 1)});
  });
}

void registraNotas(db::ProcedureRegistry& r) {
  const QString notas = QStringLiteral("NOTAS");
  const QString notas1 = QStringLiteral("NOTAS1");
  // Only the two names with "cctr" bring the instalments along. nfgeral does the same as
  // ENVIA_NOTAS_TRIBUTAVEIS, and nfgeral1 the same as ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS; they
  // differ in name alone.
  const struct {
    const char* nome;
    const QString& tabela;
    Tributo tributo;
    bool parcelas;
  } envios[] = {
      {"nfgeral", notas, Tributo::Tributaveis, false},
      {"nfgeralcctr", notas, Tributo::Tributaveis, true},
      {"nfgeral1", notas1, Tributo::Tributaveis, false},
      {"nfgeralcctr1", notas1, Tributo::Tributaveis, true},
      {"ENVIA_NOTAS_TRIBUTAVEIS", notas, Tributo::Tributaveis, false},
      {"ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS", notas1, Tributo::Tributaveis, false},
      {"ENVIA_NOTAS_N_TRIBUTAVEIS", notas, Tributo::NaoTributaveis, false},
      {"ENVIA_NOTAS_N_TRIBUTAVEIS_SERVICOS", notas1, Tributo::NaoTributaveis, false},
  };
  for (const auto& e : envios) {
    // The entry refers to strings that are local to this function, so the lambda is given copies.
    // A captured reference would dangle once registration has returned.
    const QString tabela = e.tabela;
    const Tributo t = e.tributo;
    const bool parcelas = e.parcelas;
    r.add(kMestre1, QString::fromLatin1(e.nome), kPeriodo,
          [tabela, t, parcelas](ProcedureCall& call) { envianotas(call, tabela, t, parcelas); });
  }
  // Each call adds one row to [TOTAIS DAS NOTAS], so a full set is four rows: series U for NOTAS
  // and A for NOTAS1, each taxed and untaxed. TOTALIZA_NOTAS adds them up and comes last.
  const struct {
    const char* nome;
    const QString& tabela;
    const char* serie;
    Tributo tributo;
  } totais[] = {
      {"TOTALIZA_NOTAS_TRIBUTAVEIS", notas, "U", Tributo::Tributaveis},
      {"TOTALIZA_NOTAS_TRIBUTAVEIS_SERVICOS", notas1, "A", Tributo::Tributaveis},
      {"TOTALIZA_NOTAS_N_TRIBUTAVEIS", notas, "U", Tributo::NaoTributaveis},
      {"TOTALIZA_NOTAS_N_TRIBUTAVEIS_SERVICOS", notas1, "A", Tributo::NaoTributaveis},
  };
  for (const auto& e : totais) {
    const QString tabela = e.tabela;
    const QString serie = QString::fromLatin1(e.serie);
    const Tributo t = e.tributo;
    r.add(kMestre1, QString::fromLatin1(e.nome), kPeriodo,
          [tabela, serie, t](ProcedureCall& call) { totalizanotas(call, tabela, serie, t); });
  }
  r.add(kMestre, QStringLiteral("TOTALIZA_NOTAS"), {}, totaliza);

  // ICMS and ISS of the company in hand's sales of the period, and the ICMS
  // the period's purchases credit.
  r.add(kMestre1, QStringLiteral("TOTALIZA_ICMISS"), kPeriodo, [](ProcedureCall& call) {
    // The two sums run over both note tables, so one row covers all the sales of the period. RETER
    // is not tested here, so notes of both tax kinds are included.
    Money icms, iss;
    const db::SqlCondition f = filtrodaempresa();
    for (const char* t : {"NOTAS", "NOTAS1"}) {
      db::RecordSet rs = call.connection().query(
          QStringLiteral("SELECT [VALOR ICMS], [VALOR DO ISS] FROM %1 WHERE [DATA EMISSAO] >= ? AND [DATA EMISSAO] < ? "
                         "AND COALESCE(CANCELADA, FALSE) = FALSE%2")
              .arg(QLatin1String(t), f.sql),
          db::Params{inicio(call, 0), depois(call, 1)} + f.params);
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        icms += rs[0].toMoney();
        iss += rs[1].toMoney();
      }
    }
    // The dates are stored as the caller gave them, not as the midnights used in the query, so the
    // report shows the last day itself and not the day after.
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.[TOTAIS ICMSISS] ([DATA INICIAL], [DATA FINAL], ICMS, ISS) VALUES (?, ?, ?, ?)"),
        {call.value(0), call.value(1), dinheiro(icms), dinheiro(iss)});
  });
  r.add(kMestre1, QStringLiteral("TOTALIZA_COMPRA"), kPeriodo, [](ProcedureCall& call) {
    // A purchase counts on the day it was received, or on its issue date when no receipt is
    // recorded: issued 30 January and received 2 February, it belongs to February. No company
    // condition is set here.
    db::RecordSet rs = call.connection().query(
        QStringLiteral("SELECT [VALOR TOTAL DA NOTA], [VALOR ICMS], [VALOR TOTAL IPI] FROM COMPRAS "
                       "WHERE COALESCE([DATA DO RECEBIMENTO], EMISSAO) >= ? AND COALESCE([DATA DO RECEBIMENTO], EMISSAO) < ? "
                       "AND COALESCE(cancelada, FALSE) = FALSE"),
        {inicio(call, 0), depois(call, 1)});
    double total = 0, icms = 0, ipi = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      total += rs[0].toDouble();
      icms += rs[1].toDouble();
      ipi += rs[2].toDouble();
    }
    // The sales columns of the row are left unset. ATUALIZA_DEBITO_CREDITO fills them from what
    // TOTALIZA_ICMISS stored, so both totals have to be run before it.
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre2.DEBITO ([DATA INICIAL], [DATA FINAL], [VALOR COMPRAS], [ICMS COMPRAS], "
                       "[IPI COMPRAS]) VALUES (?, ?, ?, ?, ?)"),
        {call.value(0), call.value(1), dinheiro(Money::fromDouble(total)), dinheiro(Money::fromDouble(icms)),
         dinheiro(Money::fromDouble(ipi))});
  });
  // The sales' taxes beside the purchases' credit, then the balance.
  r.add(kMestre2, QStringLiteral("ATUALIZA_DEBITO_CREDITO"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // The UPDATE has no WHERE, so every row of DEBITO receives the same sums over the whole of
    // [TOTAIS ICMSISS]. The figures are right only while both tables hold a single period, which
    // is why they are cleared between runs.
    c.execute(QStringLiteral("UPDATE DEBITO SET [ICMS VENDAS] = ?, [ISS VENDAS] = ?"),
              {dinheiro(db::toMoney(c.scalar(QStringLiteral("SELECT SUM(ICMS) FROM [TOTAIS ICMSISS]")))),
               dinheiro(db::toMoney(c.scalar(QStringLiteral("SELECT SUM(ISS) FROM [TOTAIS ICMSISS]"))))});
  });
  r.add(kMestre2, QStringLiteral("ANEXA_DEBITO_CREDITO"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT [DATA INICIAL], [DATA FINAL], [ICMS VENDAS], [ICMS COMPRAS], [ISS VENDAS] FROM DEBITO"));
    // The balance is the ICMS of the sales less that of the purchases: 180.00 against 120.00
    // leaves 60.00, and a negative balance means the credit was larger. ISS is carried over as it
    // is. ATUALIZA_DEBITO_CREDITO must have filled the sales columns by now.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      c.execute(
          QStringLiteral(
              "INSERT INTO [DEBITO CREDITO] ([DATA INICIAL], [DATA FINAL], [DEBITO ICMS], [CREDITO ICMS], [SALDO ICMS], ISS) "
              "VALUES (?, ?, ?, ?, ?, ?)"),
          {rs[0].variant(), rs[1].variant(), dinheiro(rs[2].toMoney()), dinheiro(rs[3].toMoney()),
           dinheiro(rs[2].toMoney() - rs[3].toMoney()), dinheiro(rs[4].toMoney())});
  });

  // Each client's notes of the company in hand per year of a range,
  // replacing the last reconciliation.
  r.add(kMestre1, QStringLiteral("ANEXA_CLIENTE_DO_ANO"),
        {{QStringLiteral("@anoinicial"), ColumnType::Text, 10}, {QStringLiteral("@anofinal"), ColumnType::Text, 10}},
        [](ProcedureCall& call) {
          const db::Connection& c = call.connection();
          // The years arrive as text. A text that does not start with a number becomes 0 and is
          // turned away below.
          const int de = int(numeroinicial(call.value(0).toString()));
          const int ate = int(numeroinicial(call.value(1).toString()));
          c.execute(QStringLiteral("DELETE FROM mestre2.[CONCILIACAO DE NOTAS]"));  // the rows of one reconciliation only
          // The old rows are already gone at this point, so an unusable range such as 2024 to 2023
          // leaves an empty reconciliation and not the previous one.
          if (de <= 0 || ate < de) return;
          struct Ano {
            int notas = 0;
            Money produtos, servicos, total;
          };
          // The key is client and year, so a client with notes in two years gets two rows, and the
          // map's order writes them by client and then by year.
          std::map<std::pair<QString, int>, Ano> anos;
          const db::SqlCondition f = filtrodaempresa();
          for (const char* t : {"NOTAS", "NOTAS1"}) {
            // The upper bound is the first day after the last year: 2022 to 2023 reads from 1
            // January 2022 up to, but not including, 1 January 2024.
            db::RecordSet rs =
                c.query(QStringLiteral("SELECT [CODIGO DO CLIENTE], [DATA EMISSAO], [VALOR TOTAL DOS PRODUTOS], "
                                       "[VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DA NOTA] FROM %1 "
                                       "WHERE [DATA EMISSAO] >= ? AND [DATA EMISSAO] < ? AND COALESCE(CANCELADA, FALSE) = FALSE%2")
                            .arg(QLatin1String(t), f.sql),
                        db::Params{QDateTime(QDate(de, 1, 1), QTime(0, 0)), QDateTime(QDate(ate + 1, 1, 1), QTime(0, 0))} +
                            f.params);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
              Ano& a = anos[{rs[0].text(), rs[1].toDate().year()}];
              ++a.notas;
              a.produtos += rs[2].toMoney();
              a.servicos += rs[3].toMoney();
              a.total += rs[4].toMoney();
            }
          }
          for (const auto& [chave, a] : anos) {
            // The name is looked up once for each client and year, not for each note. A client no
            // longer on file gets an empty name, and the amounts are kept.
            const QString nome = registers::nomedocliente(c, chave.first).value_or(QString());
            c.execute(QStringLiteral("INSERT INTO mestre2.[CONCILIACAO DE NOTAS] ([CODIGO DO CLIENTE], CLIENTE, ANO, QUANTIDADE, "
                                     "[VALOR DOS PRODUTOS], [VALOR DOS SERVICOS], [VALOR TOTAL]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {chave.first, nome, chave.second, a.notas, dinheiro(a.produtos), dinheiro(a.servicos), dinheiro(a.total)});
          }
        });
}

void registraGerencial(db::ProcedureRegistry& r) {
  // The three entries differ in the filter: the plain name takes every centre, _FIXO those flagged
  // as fixed cost, and the one ending in 1 those flagged as production. The write-offs and the
  // parts below follow the same three-way split.
  r.add(kMestre1, QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO"), kPeriodo,
        [](ProcedureCall& c) { gastosdecontas(c, Custos::Todos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO_FIXO"), kPeriodo,
        [](ProcedureCall& c) { gastosdecontas(c, Custos::Fixos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO1"), kPeriodo,
        [](ProcedureCall& c) { gastosdecontas(c, Custos::Producao); });
  // The company in hand's receivables received in the period, per cost centre.
  r.add(kMestre1, QStringLiteral("GASTOS_DE_CONTAS_POR_CUSTO_REC"), kPeriodo, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const auto cc = centros(c, kMestre1);
    const db::SqlCondition f = filtrodaempresa();
    // Receipts go into the same table as the expenses and with the same sign. ORIGEM, here CONTAS
    // RECEBIDAS, is what tells them apart, so a sum over the table has to look at it.
    gravagastos(
        c, cc,
        somaporcentro(
            c,
            QStringLiteral(
                "SELECT [CENTRO DE CUSTO], COALESCE([VALOR TOTAL A PAGAR], [VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] "
                "WHERE PAGO = TRUE AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?") +
                f.sql,
            db::Params{inicio(call, 0), depois(call, 1)} + f.params, cc, Custos::Todos),
        QStringLiteral("CONTAS RECEBIDAS"));
  });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_BAIXAS_POR_CUSTO"), kPeriodo,
        [](ProcedureCall& c) { gastosdebaixas(c, Custos::Todos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_BAIXAS_POR_FIXOS"), kPeriodo,
        [](ProcedureCall& c) { gastosdebaixas(c, Custos::Fixos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA"), kPeriodo,
        [](ProcedureCall& c) { gastosdebaixas(c, Custos::Producao); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_PRODUCAO_POR_CUSTO"), kPeriodo,
        [](ProcedureCall& c) { gastosdeproducao(c, Custos::Todos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_PRODUCAO_POR_FIXOS"), kPeriodo,
        [](ProcedureCall& c) { gastosdeproducao(c, Custos::Fixos); });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA"), kPeriodo,
        [](ProcedureCall& c) { gastosdeproducao(c, Custos::Producao); });
  // A centre flagged both as fixed and as production passes both filters, so running this and the
  // next procedure into the same table books its outflows twice.
  r.add(kMestre, QStringLiteral("ANEXA_CAIXA_AO_GASTO"), kPeriodo, [](ProcedureCall& c) { caixaaogasto(c, Custos::Fixos); });
  r.add(kMestre, QStringLiteral("ANEXA_CAIXA_AO_GASTO1"), kPeriodo, [](ProcedureCall& c) { caixaaogasto(c, Custos::Producao); });

  // The company in hand's cash-book movements where its reports read them
  // (mestre1): all of them, those of the company named, or those of a
  // period; and the staged outflows per cost centre.
  r.add(kMestre1, QStringLiteral("transpcaixas"), {}, [](ProcedureCall& call) {
    // The staged cash book is replaced, not added to, so the movements of an earlier company or
    // period do not stay behind.
    esvazia(call.connection(), QStringLiteral("CAIXA"));
    const db::SqlCondition f = filtrodaempresa();
    // The company condition begins with AND, so TRUE gives it something to follow when there is no
    // other condition.
    copia(call.connection(), kMestre, QStringLiteral("CAIXA"), kMestre1, QStringLiteral("TRUE") + f.sql, f.params);
  });
  r.add(kMestre1, QStringLiteral("transpcaixas1"), {{QStringLiteral("@cnpj"), ColumnType::Text, 20}}, [](ProcedureCall& call) {
    esvazia(call.connection(), QStringLiteral("CAIXA"));
    // The company is the one whose CNPJ the caller passes, which may differ from the company in
    // hand.
    const db::SqlCondition f = common::daempresa(call.value(0).toString(), common::empresa().cnpjprimeira);
    copia(call.connection(), kMestre, QStringLiteral("CAIXA"), kMestre1, QStringLiteral("TRUE") + f.sql, f.params);
  });
  r.add(kMestre, QStringLiteral("EXPORTA_CAIXA_PARA_MESTRE1"), kPeriodo, [](ProcedureCall& call) {
    // Unlike the two procedures above, this one does not empty the target. LIMPAR_CAIXA,
    // registered in mestre1, has to run first, or a second export doubles the movements.
    const db::SqlCondition f = filtrodaempresa();
    copia(call.connection(), kMestre, QStringLiteral("CAIXA"), kMestre1,
          QStringLiteral("[DATA MOVIMENTO] >= ? AND [DATA MOVIMENTO] < ?") + f.sql, db::Params{inicio(call, 0), depois(call, 1)} + f.params);
  });
  r.add(kMestre1, QStringLiteral("GASTOS_DE_CAIXA_POR_CUSTO"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const auto cc = centros(c, kMestre1);
    const db::SqlCondition f = filtrodaempresa();
    // There is no date condition: whatever movements of the company are staged in mestre1 are
    // summed, so the period is the one chosen when the cash book was exported.
    gravagastos(c, cc, somaporcentro(c, kSaidasDoCaixa + f.sql, f.params, cc, Custos::Todos), QStringLiteral("CAIXA"));
  });

  // The cost-centre levels and sections, and the month's budget, where the reports read them.
  r.add(kMestre1, QStringLiteral("ENVIA_NIVEL"), {}, envia("NIVEL DE CENTRO DE CUSTO", kMestre2));
  r.add(kMestre1, QStringLiteral("EXPORTA_SESSAO_DE_CUSTO"), {}, envia("SECCAO DE CUSTO", kMestre));
  r.add(kMestre1, QStringLiteral("EXPORTA_nivel_DE_CUSTO"), {}, envia("NIVEL DE CENTRO DE CUSTO", kMestre));
  r.add(kMestre1, QStringLiteral("EXPORTA_NIVEL"), {}, envia("NIVEL DE CENTRO DE CUSTO", kMestre3));
  r.add(kMestre1, QStringLiteral("EXPORTA_SESSAO"), {}, envia("SECCAO DE CUSTO", kMestre3));
  r.add(kMestre1, QStringLiteral("ENVIA_ORCAMENTO"),
        {{QStringLiteral("@mes"), ColumnType::Text, 2}, {QStringLiteral("@ano"), ColumnType::Text, 4}}, [](ProcedureCall& call) {
          // Month and year are bound as the texts received, with no conversion. Rows are added to
          // those already in mestre2, which LIMPA_ORCAMENTO empties.
          copia(call.connection(), kMestre1, QStringLiteral("ORCAMENTO CONTABIL"), kMestre2,
                QStringLiteral("MES = ? AND ANO = ?"), {call.value(0), call.value(1)});
        });

  // The parts of the period, sent from the workshop to mestre1, with their
  // cost from the register where the part has none.
  const auto pecasdoperiodo = [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // The table is named with its catalog because this body runs from mestre3 as well as from
    // mestre1. Emptying it first lets both procedures be called one after the other without
    // doubling the parts.
    c.execute(QStringLiteral("DELETE FROM mestre1.PECAS"));
    copia(c, kMestre3, QStringLiteral("PECAS"), kMestre1, QStringLiteral("[DATA DA TROCA] >= ? AND [DATA DA TROCA] < ?"),
          {inicio(call, 0), depois(call, 1)});
  };
  r.add(kMestre3, QStringLiteral("ENVIA_PECAS_A_MESTRE1"), kPeriodo, pecasdoperiodo);
  r.add(kMestre1, QStringLiteral("ATUALIZA_PECAS"), kPeriodo, [pecasdoperiodo](ProcedureCall& call) {
    // The parts are staged anew before the costs are filled in, so costs completed by an earlier
    // run are worked out again from the register as it is now.
    pecasdoperiodo(call);
    const db::Connection& c = call.connection();
    // A cost that is null or zero counts as missing. DISTINCT gives one row per part code, so each
    // code is updated once however many times it was used.
    db::RecordSet rs = c.query(
        QStringLiteral("SELECT DISTINCT p.[CODIGO PECA], m.VALORCUSTO FROM PECAS p "
                       "JOIN MATERIAIS m ON m.[CODIGO DO PRODUTO] = p.[CODIGO PECA] WHERE COALESCE(p.[VALOR DE CUSTO], 0) = 0"));
    // The condition on the cost is repeated in the UPDATE because one code may have rows with and
    // without a cost. Of three rows with 0, null and 12.50, the first two take the register's cost
    // and the third keeps its own.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      c.execute(
          QStringLiteral("UPDATE PECAS SET [VALOR DE CUSTO] = ? WHERE [CODIGO PECA] = ? AND COALESCE([VALOR DE CUSTO], 0) = 0"),
          {rs[1].toDouble(), rs[0].variant()});
  });
  // Parts without a date take their order's entry date.
  r.add(kMestre3, QStringLiteral("ATUALIZA_DATA_PECAS"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // The order's issue date stands in when it has no entry date. A part whose order is not on
    // file is dropped by the join and stays without a date.
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT DISTINCT p.[CODIGO RETIRADA], COALESCE(o.[DATA ENTRADA], o.[DATA EMISSAO]) FROM PECAS p "
                               "JOIN ORDEM o ON o.[NUMERO RETIRADA] = p.[CODIGO RETIRADA] WHERE p.[DATA DA TROCA] IS NULL"));
    // An order with neither date leaves its parts undated. An undated part meets no period
    // condition, so this procedure has to run before the parts of a period are copied.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs[1].isNull())
        c.execute(QStringLiteral("UPDATE PECAS SET [DATA DA TROCA] = ? WHERE [CODIGO RETIRADA] = ? AND [DATA DA TROCA] IS NULL"),
                  {rs[1].toDateTime(), rs[0].variant()});
  });

  // The units of the orders that came in during the period, summarised.
  r.add(kMestre3, QStringLiteral("ANEXA_A_ORDEM2"), kPeriodo, [](ProcedureCall& call) {
    // The rows go to ORDEM1, one for each unit: an order with three units gives three rows that
    // repeat its header, and an order without units gives none. EXCLUI_ORDEM1 has to run first,
    // since the rows are appended.
    call.connection().execute(
        QStringLiteral(
            "INSERT INTO ORDEM1 ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [DATA ENTRADA], [CODIGO EXTINTOR], "
            "TIPO, "
            "[CAPACIDADE NORMAL]) SELECT o.[NUMERO RETIRADA], o.[CODIGO CLIENTE], o.[NOME DO CLIENTE], "
            "COALESCE(o.[DATA ENTRADA], o.[DATA EMISSAO]), n.[CODIGO EXTINTOR], n.TIPO, n.[CAPACIDADE NORMAL] "
            "FROM ORDEM o JOIN [NOVA HIDRO] n ON n.[ORDEM RETIRADA] = o.[NUMERO RETIRADA] "
            "WHERE COALESCE(o.[DATA ENTRADA], o.[DATA EMISSAO]) >= ? AND COALESCE(o.[DATA ENTRADA], o.[DATA EMISSAO]) < ?"),
        {inicio(call, 0), depois(call, 1)});
  });
  r.add(kMestre3, QStringLiteral("SINTETIZA_EQUIPAMENTOS1"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // Both target tables are emptied here, so this can be repeated. It counts whatever ORDEM1
    // holds, so the period is the one ANEXA_A_ORDEM2 was given.
    esvazia(c, QStringLiteral("EQUIPAMENTOS PRODUZIDOS"));
    c.execute(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS PRODUZIDOS] (TIPO, [CAPACIDADE NORMAL], QUANTIDADE) "
                       "SELECT TIPO, [CAPACIDADE NORMAL], COUNT(*) FROM ORDEM1 GROUP BY TIPO, [CAPACIDADE NORMAL]"));
    esvazia(c, QStringLiteral("total produzido"));
    // The total is the number of units: groups of 2 and 1 give 3. COUNT without a GROUP BY returns
    // a row even for an empty table, so the total is then 0 and not missing.
    c.execute(QStringLiteral("INSERT INTO [total produzido] (TOTAL) SELECT COUNT(*) FROM ORDEM1"));
  });
  r.add(kMestre3, QStringLiteral("EXPORTA_PARAPECAS1"), kPeriodo, [](ProcedureCall& call) {
    // Source and target lie in the same catalog, which is why the target's name is passed
    // separately. LIMPA_PECAS1 empties it beforehand.
    copia(call.connection(), kMestre3, QStringLiteral("PECAS"), kMestre3,
          QStringLiteral("[DATA DA TROCA] >= ? AND [DATA DA TROCA] < ?"), {inicio(call, 0), depois(call, 1)},
          QStringLiteral("PECAS1"));
  });

  // Profit: what the period's items sold for against what they cost.
  r.add(kMestre1, QStringLiteral("LUCRO_LIQUIDO_PRODUTOS"), kPeriodo, [](ProcedureCall& c) { lucro(c, true); });
  r.add(kMestre1, QStringLiteral("LUCRO_LIQUIDO_SERVICOS"), kPeriodo, [](ProcedureCall& c) { lucro(c, false); });
  // What came in and went out of the company in hand in the period; no row
  // when nothing moved.
  r.add(kMestre1, QStringLiteral("PAGAMENTO_LIQUIDO"), kPeriodo, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const db::SqlCondition f = filtrodaempresa();
    const db::Params periodo = db::Params{inicio(call, 0), depois(call, 1)} + f.params;
    // The lambda adds the amounts to `total` and returns how many rows it read, so the caller can
    // tell a period without movements from one whose amounts come to zero.
    const auto soma = [&](const char* tabela, Money& total) {
      db::RecordSet rs = c.query(QStringLiteral("SELECT COALESCE([VALOR TOTAL A PAGAR], [VALOR DESTA PARCELA]) FROM [%1] "
                                                "WHERE PAGO = TRUE AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?%2")
                                     .arg(QLatin1String(tabela), f.sql),
                                 periodo);
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) total += rs[0].toMoney();
      return rs.count();
    };
    Money recebido, pago;
    // The two counts are added, not joined with a logical operator, because both calls must run:
    // each one also fills its total, and a short circuit would leave the second at zero.
    if (soma("CONTAS A RECEBER", recebido) + soma("CONTAS PAGAR", pago) == 0) return;
    // Taxes are stored as 0 for now and the net is receipts less payments.
    // ATUALIZA_PAGAMENTO_LIQUIDO puts in the taxes afterwards.
    c.execute(
        QStringLiteral(
            "INSERT INTO mestre2.[PAGAMENTO LIQUIDO] (RECEBIMENTOS, PAGAMENTOS, IMPOSTOS, LIQUIDO, [DATA INICIAL], [DATA FINAL]) "
            "VALUES (?, ?, 0, ?, ?, ?)"),
        {dinheiro(recebido), dinheiro(pago), dinheiro(recebido - pago), call.value(0), call.value(1)});
  });
  r.add(kMestre2, QStringLiteral("ATUALIZA_PAGAMENTO_LIQUIDO"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // The taxes are summed over the whole of [TOTAIS ICMSISS], which TOTALIZA_ICMISS has to have
    // filled for the same period.
    const Money icms = db::toMoney(c.scalar(QStringLiteral("SELECT SUM(ICMS) FROM [TOTAIS ICMSISS]")));
    const Money iss = db::toMoney(c.scalar(QStringLiteral("SELECT SUM(ISS) FROM [TOTAIS ICMSISS]")));
    db::RecordSet rs;
    rs.open(c, QStringLiteral("SELECT * FROM [PAGAMENTO LIQUIDO]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const Money impostos = icms + iss;
      rs.set(QStringLiteral("IMPOSTOS"), dinheiro(impostos));
      // The net is worked out from receipts and payments and not from the stored net, so a second
      // run does not take the taxes off twice. With 1000.00 received, 600.00 paid and 100.00 of
      // taxes it is 300.00.
      rs.set(QStringLiteral("LIQUIDO"),
             dinheiro(rs[QStringLiteral("RECEBIMENTOS")].toMoney() - rs[QStringLiteral("PAGAMENTOS")].toMoney() - impostos));
      rs.update();
    }
  });
}

void registraVendas(db::ProcedureRegistry& r) {
  r.add(kOrcamentos, QStringLiteral("ANEXAR_EMITIDOS1"), kPeriodo, [](ProcedureCall& call) { emitidos(call, nullptr); });
  r.add(kOrcamentos, QStringLiteral("ANEXAREMITIDOS"),
        {kPeriodo[0], kPeriodo[1], {QStringLiteral("@observacao"), ColumnType::Text, 150}}, [](ProcedureCall& call) {
          const QString obs = call.value(2).toString();
          // The address is passed even when the text is empty, so this procedure applies the
          // status filter in any case. The string outlives the call, which runs to its end before
          // returning.
          emitidos(call, &obs);
        });

  // What each material needs to be bought: its consumption since the start
  // date, less the stock above its minimum.
  r.add(kMestre2, QStringLiteral("PREVISAO_DE_COMPRA"), {{QStringLiteral("@datainicial"), ColumnType::DateTime}},
        [](ProcedureCall& call) {
          const db::Connection& c = call.connection();
          // Only outgoing moves ('S') from the start date on are summed, with no end date. The
          // inner join leaves out a material with no such move, even when its stock is below the
          // minimum. The tables are named with mestre1 because the procedure runs from mestre2.
          db::RecordSet rs = c.query(
              QStringLiteral(
                  "SELECT m.[CODIGO DO PRODUTO], m.[PRODUTO E PECAS], m.QUANTIDADE, m.[QUANTIDADE MINIMA], SUM(e.QUANTIDADE) "
                  "FROM mestre1.MATERIAIS m JOIN mestre1.[MOVIMENTO ESTOQUE] e ON e.[CODIGO DO PRODUTO] = m.[CODIGO DO PRODUTO] "
                  "WHERE e.[TIPO MOVIMENTO] = 'S' AND e.[DATA DO LANCAMENTO] >= ?%1 "
                  "GROUP BY m.[CODIGO DO PRODUTO], m.[PRODUTO E PECAS], m.QUANTIDADE, m.[QUANTIDADE MINIMA]")
                  .arg(common::semfiltro(common::TodasEmpresas::EstoqueDoProduto).sql),
              {inicio(call, 0)});
          for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const double estoque = rs[2].toDouble(), minimo = rs[3].toDouble(), consumo = rs[4].toDouble();
            // With a consumption of 30, a minimum of 10 and a stock of 25, 15 are to be bought;
            // with a stock of 50 the result would be -10 and qMax makes it 0. The rows are
            // appended, so EXCLUIR_PREVISAO comes first.
            c.execute(
                QStringLiteral(
                    "INSERT INTO mestre1.[PREVISAO DE COMPRA] ([CODIGO DO PRODUTO], [PRODUTO E PECAS], ESTOQUE, MINIMO, CONSUMO, "
                    "COMPRAR, [DATA INICIAL]) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {rs[0].variant(), rs[1].variant(), estoque, minimo, consumo, qMax(0.0, consumo + minimo - estoque),
                 inicio(call, 0)});
          }
        });

  // The manager's commission on the period's sales of the company in hand,
  // at the two rates given: one entry per unit of sale (another company's
  // entry of the same code is its own unit), only the ones the client paid
  // when asked.
  r.add(kMestre1, QStringLiteral("EXPORTA_COMISSOES_GERENTE"),
        {kPeriodo[0],
         kPeriodo[1],
         {QStringLiteral("@percpecas"), ColumnType::Text, 20},
         {QStringLiteral("@percservicos"), ColumnType::Text, 20},
         {QStringLiteral("@quitados"), ColumnType::Bool}},
        [](ProcedureCall& call) {
          const db::Connection& c = call.connection();
          // The rates are typed texts in percent, so "2,5" and "2.5" both give 2.5, and a text
          // without a leading number gives a commission of zero.
          const double pecas = numeroinicial(call.value(2).toString());
          const double servicos = numeroinicial(call.value(3).toString());
          const db::SqlCondition f = filtrodaempresa();
          QString onde = QStringLiteral("[DATA DA NOTA] >= ? AND [DATA DA NOTA] < ?");
          if (call[4].toBool()) onde += QStringLiteral(" AND QUITADO = TRUE");
          // The order is part of the method: it brings the entries of one sale next to each other,
          // so that comparing with the previous row is enough to find repeats, and the lowest id
          // is the one kept.
          db::RecordSet rs =
              c.query(QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] WHERE %1 ORDER BY LANCAMENTO, id").arg(onde + f.sql),
                      db::Params{inicio(call, 0), depois(call, 1)} + f.params);
          const db::TableDef& alvo = db::declaredTable(kMestre2, QStringLiteral("COMISSOES DE VENDA"));
          QStringList colunas, marcas;
          // The columns are taken from the target's declaration. Its identity is left out so that
          // the database numbers the new rows itself.
          for (const db::ColumnDef& col : alvo.columns)
            if (col.type != ColumnType::Identity) {
              colunas << u'[' + col.name + u']';
              marcas << QStringLiteral("?");
            }
          const QString insere = QStringLiteral("INSERT INTO mestre2.[COMISSOES DE VENDA] (%1) VALUES (%2)")
                                     .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
          QString anterior;
          for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString lancamento = rs[QStringLiteral("LANCAMENTO")].text();
            // The position is tested as well because `anterior` starts empty: without that, a
            // first row with an empty LANCAMENTO would look like a repeat and be lost.
            if (rs.position() > 0 && lancamento == anterior) continue;
            anterior = lancamento;
            // The commission is taken on the negotiated values: 1000.00 of products at 2.5 gives
            // 25.00 and 400.00 of services at 5 gives 20.00, so TOTAL is 45.00.
            const Money cp = rs[QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO")].toMoney() * (pecas / 100);
            const Money cs = rs[QStringLiteral("VALOR DOS SERVICOS NEGOCIADO")].toMoney() * (servicos / 100);
            db::Params p;
            // The loop has to visit the same columns in the same order as the one that built the
            // INSERT, with the identity skipped in both, or the values would land in the wrong
            // columns. Five columns get the manager's figures; the others are read by name from
            // the sale's entry, which must have them.
            for (const db::ColumnDef& col : alvo.columns) {
              if (col.type == ColumnType::Identity) continue;
              const QString& n = col.name;
              // The names with accented letters need QStringLiteral. QLatin1String would read the
              // bytes of the literal one by one and would not match.
              if (n == QStringLiteral("PRODUTOS % COMISSÃO"))
                p << pecas;
              else if (n == QStringLiteral("MAO DE OBRA % COMISSÃO"))
                p << servicos;
              else if (n == QLatin1String("COMISSAO PRODUTOS"))
                p << dinheiro(cp);
              else if (n == QLatin1String("COMISSAO MAO DE OBRA"))
                p << dinheiro(cs);
              else if (n == QLatin1String("TOTAL"))
                p << dinheiro(cp + cs);
              else
                p << rs.value(n);
            }
            c.execute(insere, p);
          }
        });
}

void registraEstoque(db::ProcedureRegistry& r) {
  // Each product's stock is the sum of its batches. A product whose stock
  // differs from its batches is set right under its stock lock, the
  // products taken in the database's order, and read again once locked: a
  // move of another station at the same moment, which moves the product
  // and its batches together, is counted and never written over.
  r.add(kMestre1, QStringLiteral("somarquanti"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    struct Estoque {
      QString produto;
      double lotes = 0;  // what its batches hold
    };
    // The products on file whose stock (a null one too) differs from what
    // their batches hold, in the database's order.
    const auto diferentes = [&c] {
      // The stock is kept as an optional so that a null one stays distinct from 0: an empty
      // optional differs from any number, so a product with null stock is set right even when its
      // batches add up to zero. Codes are case-folded because the two tables may spell them
      // differently.
      QHash<QString, std::optional<double>> guardados;
      db::RecordSet m = c.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], QUANTIDADE FROM MATERIAIS"));
      for (m.moveFirst(); !m.eof(); m.moveNext())
        guardados.insert(m[0].text().toCaseFolded(), m[1].isNull() ? std::nullopt : std::optional<double>(m[1].toDouble()));
      std::vector<Estoque> l;
      db::RecordSet rs =
          c.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], SUM(QUANTIDADE) FROM [LOTES DE MATERIAIS] "
                                 "GROUP BY [CODIGO DO PRODUTO] ORDER BY [CODIGO DO PRODUTO]"));
      for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto g = guardados.constFind(rs[0].text().toCaseFolded());
        // A product needs both a register row and at least one batch to be listed. One without
        // batches keeps the stock it has and is not set to zero.
        if (g != guardados.constEnd() && *g != rs[1].toDouble()) l.push_back({rs[0].text(), rs[1].toDouble()});
      }
      return l;
    };
    // This first reading takes no lock; it only finds which products are worth locking. When
    // nothing differs, the procedure ends without holding up any station.
    const std::vector<Estoque> antes = diferentes();
    if (antes.empty()) return;
    QStringList produtos;
    for (const Estoque& e : antes) produtos << e.produto;
    registers::travaestoque(c, produtos);
    // A product may begin to differ between the two readings. It is not among the locked ones, so
    // it has to be recognised and left for a later run.
    QSet<QString> travados;
    for (const QString& p : produtos) travados.insert(p.toCaseFolded());
    // The batches are summed again and this second figure is written, not the one from `antes`. If
    // the first reading found a stock of 10 against 12 and a move has since made the batches 9,
    // the stock becomes 9; a product that agrees by now is no longer listed.
    for (const Estoque& e : diferentes())
      if (travados.contains(e.produto.toCaseFolded())) registers::gravaestoque(c, e.produto, e.lotes, std::nullopt);
  });
  // The materials' stock against their minimum and maximum.
  r.add(kMestre, QStringLiteral("EXPORTANIVEIS"), {}, [](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    // The table is rebuilt from scratch at each run, so materials removed from the register
    // disappear from it.
    esvazia(c, QStringLiteral("NIVEIS DE ESTOQUE"));
    db::RecordSet rs =
        c.query(QStringLiteral("SELECT [CODIGO DO PRODUTO], [PRODUTO E PECAS], NIVEL, QUANTIDADE, [QUANTIDADE MINIMA], "
                               "[QUANTIDADE MAXIMA] FROM mestre1.MATERIAIS"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      const double q = rs[3].toDouble(), minimo = rs[4].toDouble(), maximo = rs[5].toDouble();
      // The minimum is tested first and wins if the limits contradict each other. A maximum of 0
      // means no upper limit: a stock of 20 is NORMAL with a maximum of 0 and ACIMA DO MAXIMO with
      // 15. A stock equal to either limit is NORMAL.
      const QString situacao = q < minimo                 ? QStringLiteral("ABAIXO DO MINIMO")
                               : maximo > 0 && q > maximo ? QStringLiteral("ACIMA DO MAXIMO")
                                                          : QStringLiteral("NORMAL");
      c.execute(
          QStringLiteral(
              "INSERT INTO [NIVEIS DE ESTOQUE] ([CODIGO DO PRODUTO], [PRODUTO E PECAS], NIVEL, QUANTIDADE, [QUANTIDADE MINIMA], "
              "[QUANTIDADE MAXIMA], SITUACAO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
          {rs[0].variant(), rs[1].variant(), rs[2].variant(), q, minimo, maximo, situacao});
    }
  });
}

void registraOrdens(db::ProcedureRegistry& r) {
  // The client comes first, so the dates are at indexes 1 and 2 for inicio and depois.
  const std::vector<ProcedureParam> kCliente{{QStringLiteral("@cliente"), ColumnType::Text, 10}, kPeriodo[0], kPeriodo[1]};
  // The question marks stand for client, start and end, in that order, and both procedures bind
  // them so. The period is tested on the issue date alone, while ANEXA_A_ORDEM2 prefers the entry
  // date, so the two can pick different orders for the same period.
  const QString kOrdens = QStringLiteral("[CODIGO CLIENTE] = ? AND [DATA EMISSAO] >= ? AND [DATA EMISSAO] < ?");
  // The client's orders issued in the period, and their units.
  r.add(kMestre3, QStringLiteral("ENVIAOS"), kCliente, [kOrdens](ProcedureCall& call) {
    copia(call.connection(), kMestre3, QStringLiteral("ORDEM"), kMestre2, kOrdens,
          {call.value(0), inicio(call, 1), depois(call, 2)});
  });
  r.add(kMestre3, QStringLiteral("ENVIAOSNOVA"), kCliente, [kOrdens](ProcedureCall& call) {
    // The units have no client or date to test, so they are found through their orders. The
    // subquery reads the orders in the calling catalog and not the copies in mestre2, so this does
    // not depend on ENVIAOS having run.
    copia(call.connection(), kMestre3, QStringLiteral("NOVA HIDRO"), kMestre2,
          QStringLiteral("[ORDEM RETIRADA] IN (SELECT [NUMERO RETIRADA] FROM ORDEM WHERE %1)").arg(kOrdens),
          {call.value(0), inicio(call, 1), depois(call, 2)});
  });
}

}  // namespace

// The groups do not use one another's entries and run no SQL while registering, so their order
// here is free. The order that matters is the one in which the procedures are called later.
void registerProcedures(db::ProcedureRegistry& r) {
  registraLimpezas(r);
  registraContas(r);
  registraNotas(r);
  registraGerencial(r);
  registraVendas(r);
  registraEstoque(r);
  registraOrdens(r);
}

}  // namespace reports
