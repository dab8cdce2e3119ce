/*
 * Turns a report choice and its settled criterion into the texts a print request carries, and runs
 * the few queries on salesmen, posts and balances that go with those reports. The builder touches
 * no database: it fills a fresh request from the criterion alone. The three query functions take
 * the connection from the caller and keep no state.
 */
#include "registers/post_reports_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"

namespace registers {

namespace {

// Builds one formula assignment. The value goes through textLiteral, so quotes in a name or region
// stay inside the literal.
QString peri(const QString& nome, const QString& valor) { return nome + QStringLiteral(" = ") + report::textLiteral(valor); }

// A post listed when any of its three balances is above zero.
QString formuladevedor(const QString& criterio) {
  // The criterion is repeated in each branch because AND binds tighter than OR; stated once in
  // front, it would restrict the first balance alone and let other salesmen's or regions' posts in
  // through the other two.
  QString f;
  for (const char* saldo : {"SALDO DEVEDOR PECAS", "SALDO DEVEDOR P2", "SALDO DEVEDOR"}) {
    if (!f.isEmpty()) f += QStringLiteral("  OR ");
    f += criterio + QStringLiteral(" AND {SALDO DEVEDOR.") + QString::fromLatin1(saldo) + QStringLiteral("} > 0");
  }
  return f;
}

}  // namespace

// Slots a case leaves alone stay empty.
PedidoRelatorioPostos montarelatoriopostos(RelatorioPostos r, const CriterioPostos& c) {
  PedidoRelatorioPostos p;
  const QString lit = report::textLiteral(c.criterio);
  const QString vendedor = QStringLiteral("{cadastro de postos.vendedor} = ") + lit;
  const QString regiao = QStringLiteral("{cadastro de postos.REGIAO} = ") + lit;
  switch (r) {
    case RelatorioPostos::relperdidos:
      p.nomerelatorio = QStringLiteral("RELperd");
      // The region and the lost mark travel in two separate selection slots here, while ipr joins
      // its two conditions into one text.
      p.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.REGIAO} = ") + lit;
      p.formulaselecao2 = QStringLiteral("{CADASTRO DE POSTOS.PERDIDO} = true");
      break;
    case RelatorioPostos::devedor:
      p.nomerelatorio = QStringLiteral("RELCDPO3");
      p.formulaselecao = formuladevedor(vendedor);
      // With the name ANA the heading reads "VENDEDOR  ANA"; without a name it is just "VENDEDOR
      // ".
      p.formula1 = peri(QStringLiteral("PERI"), QStringLiteral("VENDEDOR ") + (c.nome.isEmpty() ? QString() : QStringLiteral(" ") + c.nome));
      break;
    case RelatorioPostos::deve1:
      p.nomerelatorio = QStringLiteral("RELCDPO3");
      p.formulaselecao = formuladevedor(regiao);
      p.formula1 = peri(QStringLiteral("PERI"), QStringLiteral("REGIÃO ") + c.criterio);
      break;
    case RelatorioPostos::regi:
      p.nomerelatorio = QStringLiteral("RELCDPO2");
      p.formulaselecao = regiao;
      p.formula1 = peri(QStringLiteral("PERI"), QStringLiteral("REGIÃO ") + c.criterio);
      break;
    case RelatorioPostos::relpro:
      p.nomerelatorio = QStringLiteral("RELCDPO2");
      p.formulaselecao = vendedor;
      p.formula1 = peri(QStringLiteral("PERI"), QStringLiteral("VENDEDOR ") + c.criterio + c.nome);
      break;
    case RelatorioPostos::clientep:
      p.nomerelatorio = QStringLiteral("RELCDPO2");
      if (c.criterio != QLatin1String("TODOS")) p.formulaselecao = QStringLiteral("{CADASTRO DE POSTOS.CODIGO DO CLIENTE} = ") + lit;
      break;
    case RelatorioPostos::preg:
      p.nomerelatorio = QStringLiteral("RELCDPO5");
      if (c.criterio != QLatin1String("TODAS")) p.formulaselecao = QStringLiteral("{cadastro de postos.regiao} = ") + lit;
      p.formula1 = peri(QStringLiteral("PERI"), QStringLiteral("REGIÃO ") + c.criterio);
      break;
    case RelatorioPostos::ipr:
      p.nomerelatorio = QStringLiteral("RELCDPO1");
      p.formulaselecao = vendedor + QStringLiteral(" and {CADASTRO DE POSTOS.PERDIDO} = false");
      // The count is turned into text and quoted, so the template's total receives a string, not a
      // number.
      p.formula1 = peri(QStringLiteral("total"), QString::number(c.total));
      break;
    case RelatorioPostos::clivend:
      p.nomerelatorio = QStringLiteral("relistv");
      p.titulorelatorio = QStringLiteral("Resumo do Período");
      // The period appears in the heading text alone; no selection formula is set from it.
      p.formula1 = peri(QStringLiteral("peri"), QStringLiteral("Período Inicial ") + c.inicio + QStringLiteral(" Final ") + c.fim);
      break;
  }
  return p;
}

// Three outcomes to tell apart: no value for an unknown code, an empty string for a null name,
// otherwise the name. The name is read by position after SELECT *, so it depends on the column
// order of VENDEDOR.
std::optional<QString> nomedovendedor(const db::Connection& bnc, const QString& codigo) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return rs[1].isNull() ? QString() : rs[1].text();
}

void zerasaldosnulos(const db::Connection& bnc5) {
  db::Transaction tx(bnc5.database());
  // Column names cannot be bound as parameters, so they are put into the SQL from this fixed list;
  // arg fills both places of %1.
  for (const char* saldo : {"SALDO DEVEDOR", "SALDO DEVEDOR PECAS", "SALDO DEVEDOR P2"})
    bnc5.execute(QStringLiteral("UPDATE [SALDO DEVEDOR] SET [%1] = 0 WHERE [%1] IS NULL").arg(QLatin1String(saldo)));
  tx.commit();
}

// Uses the same two conditions as the selection of the ipr report, so a change to one calls for
// the same change to the other.
qint64 postosativosdovendedor(const db::Connection& bnc5, const QString& vendedor) {
  return db::toInteger(
      bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE POSTOS] WHERE VENDEDOR = ? AND PERDIDO = FALSE"), {vendedor}));
}

}  // namespace registers
