/*
 * Stages the titles a receivables report or receipt prints, copying rows of CONTAS A RECEBER from
 * mestre1 into the table of that name in mestre2. periodoreceber gives the name of a period
 * procedure, and registraprocedimentosreceber registers those names, so the two lists must agree.
 * The registered procedures share copiaperiodo, which reads its parameters by position. A receipt
 * goes through copiarecibo instead, without the registry. filtracontasreceber deletes from the
 * copy, so it has to run after the staging; both copies add to whatever the work table already
 * holds.
 */
#include "finance/receivables_report_record.h"

#include <QDateTime>
#include <QStringList>

#include "common/issuing_company.h"
#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/schema.h"
#include "platform/db/sql_condition.h"

namespace finance {
namespace {

const QString kMestre1 = QStringLiteral("mestre1");

// The forty staging columns: the live table declares them first, in the
// order the work table is filled.
QString quarentacolunas() {
  // The list depends on the declared order: a column put among the first forty of the schema
  // changes what is staged. The index is not checked, so the table must declare at least forty.
  const db::TableDef& t = db::declaredTable(kMestre1, QStringLiteral("CONTAS A RECEBER"));
  QStringList l;
  for (int i = 0; i < 40; ++i) l << QStringLiteral("[%1]").arg(t.columns[static_cast<size_t>(i)].name);
  return l.join(QStringLiteral(", "));
}

const QString& colunasrecibo() {
  // Built on the first call and kept, so the schema is not read while the program's statics are
  // still being set up.
  static const QString l = quarentacolunas();
  return l;
}

// The reports also carry the purpose they filter on.
const QString& colunasrelatorio() {
  // Without this column in the copy, filtracontasreceber would find no purpose to compare.
  static const QString l = quarentacolunas() + QStringLiteral(", [finalidade]");
  return l;
}

enum class Situacao { Todas, NaoPagas, Pagas };

// Copies the period's titles of that situation, by due or payment date,
// of one company when `cnpj` is given. The period's texts may carry a time
// of day: it runs from its first midnight to the midnight after its last day.
void copiaperiodo(db::ProcedureCall& call, Situacao situacao, bool pelopagamento, bool daempresa) {
  const QString data = pelopagamento ? QStringLiteral("[DATA DO PAGAMENTO]") : QStringLiteral("[DATA VENCIMENTO]");
  // The range is half-open: for days 1 to 31 of a month it runs from day 1 at 00:00 to before day
  // 1 of the next, so a title at 18:30 on the 31st is in. A title whose date is null is never
  // copied.
  QString onde = data + QStringLiteral(" >= ? AND ") + data + QStringLiteral(" < ?");
  db::Params p{QDateTime(call[0].toDate(), QTime(0, 0)), QDateTime(call[1].toDate().addDays(1), QTime(0, 0))};
  // A null PAGO counts as unpaid here and fails the test for paid below, so a title belongs to
  // exactly one of the two situations.
  if (situacao == Situacao::NaoPagas) onde += QStringLiteral(" AND COALESCE(PAGO, FALSE) = FALSE");
  if (situacao == Situacao::Pagas) onde += QStringLiteral(" AND PAGO = TRUE");
  if (daempresa) {
    // The third parameter exists only in the company forms, so daempresa must be false for the
    // others. The condition is joined as it comes and has to bring its own AND; its values follow
    // the two dates, in the order of the marks.
    const db::SqlCondition f = common::daempresa(call[2].text(), common::empresa().cnpjprimeira);
    onde += f.sql;
    p += f.params;
  }
  // One list fills both sides, so the columns pair by name whatever order the two tables keep them
  // in.
  call.connection().execute(QStringLiteral("INSERT INTO mestre2.[CONTAS A RECEBER] (%1) SELECT %1 FROM mestre1.[CONTAS A RECEBER] "
                                           "WHERE %2")
                                .arg(colunasrelatorio(), onde),
                            p);
}

}  // namespace

// Each pair holds the one-company name, then the several-company one. porvencimento matters only
// for Pagas: without it and with several companies the result is CONTAS_PAGAS_VENCIDAS3, template
// ct0005 and the payment heading.
PeriodoReceber periodoreceber(RelatorioReceber relatorio, bool porvencimento, bool variasempresas, const QString& datainicial,
                              const QString& datafinal) {
  PeriodoReceber r;
  const char* nomes[2] = {"TODAS_DO_PERIODO", "TODAS_DO_PERIODO1"};
  if (relatorio == RelatorioReceber::NaoPagas) {
    nomes[0] = "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS";
    nomes[1] = "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS1";
  } else if (relatorio == RelatorioReceber::Pagas && porvencimento) {
    nomes[0] = "CONTAS_PAGAS_VENCIDAS";
    nomes[1] = "CONTAS_PAGAS_VENCIDAS2";
  } else if (relatorio == RelatorioReceber::Pagas) {
    nomes[0] = "CONTAS_PAGAS_VENCIDAS1";
    nomes[1] = "CONTAS_PAGAS_VENCIDAS3";
    r.pelopagamento = true;
  }
  r.procedimento = QString::fromLatin1(nomes[variasempresas ? 1 : 0]);
  r.modelo = r.pelopagamento ? QStringLiteral("ct0005") : QStringLiteral("ct0003");
  r.formula1 = (r.pelopagamento ? QStringLiteral("peri='Por Data de Pagamento Período..: ")
                                : QStringLiteral("peri='Por Data de Vencimento Período..: ")) +
               datainicial + QStringLiteral(" a ") + datafinal + QStringLiteral("'");
  return r;
}

// The filter's text follows the code's mark directly, so it is either empty or starts with its own
// AND, and its values come after the code.
void copiarecibo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  bnc.execute(QStringLiteral("INSERT INTO mestre2.[CONTAS A RECEBER] (%1) SELECT %1 FROM mestre1.[CONTAS A RECEBER] "
                             "WHERE CODIGO = ?%2")
                  .arg(colunasrecibo(), filtro.sql),
              db::Params{codigo} + filtro.params);
}

// The null tests are needed because a null compared with <> is not true, and the DELETE would keep
// those rows. With both filters given, only titles matching both remain.
void filtracontasreceber(const db::Connection& bnc3, const QString& finalidade, const QString& cliente) {
  if (!finalidade.isEmpty())
    bnc3.execute(QStringLiteral("DELETE FROM mestre2.[CONTAS A RECEBER] WHERE finalidade IS NULL OR finalidade <> ?"), {finalidade});
  if (!cliente.isEmpty())
    bnc3.execute(QStringLiteral("DELETE FROM mestre2.[CONTAS A RECEBER] WHERE [CODIGO CLIENTE] IS NULL OR [CODIGO CLIENTE] <> ?"),
                 {cliente});
}

void registraprocedimentosreceber(db::ProcedureRegistry& r) {
  using db::ColumnType;
  // This order is what copiaperiodo reads as call[0] and call[1]; the CNPJ added below becomes
  // call[2].
  const std::vector<db::ProcedureParam> periodo{{QStringLiteral("@datainicial"), ColumnType::DateTime},
                                                {QStringLiteral("@datafinal"), ColumnType::DateTime}};
  std::vector<db::ProcedureParam> daempresa = periodo;
  daempresa.push_back({QStringLiteral("@cnpj"), ColumnType::Text});
  const struct {
    const char *uma, *varias;
    Situacao situacao;
    bool pelopagamento;
  } periodos[] = {
      {"TODAS_DO_PERIODO", "TODAS_DO_PERIODO1", Situacao::Todas, false},
      {"CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS", "CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS1", Situacao::NaoPagas, false},
      {"CONTAS_PAGAS_VENCIDAS", "CONTAS_PAGAS_VENCIDAS2", Situacao::Pagas, false},
      {"CONTAS_PAGAS_VENCIDAS1", "CONTAS_PAGAS_VENCIDAS3", Situacao::Pagas, true},
  };
  for (const auto& p : periodos) {
    const Situacao s = p.situacao;
    const bool pag = p.pelopagamento;
    // The situation and date choice are captured by value, because the procedure runs long after
    // this loop and its table are gone.
    r.add(kMestre1, QString::fromLatin1(p.uma), periodo, [s, pag](db::ProcedureCall& call) { copiaperiodo(call, s, pag, false); });
    r.add(kMestre1, QString::fromLatin1(p.varias), daempresa,
          [s, pag](db::ProcedureCall& call) { copiaperiodo(call, s, pag, true); });
  }
}

}  // namespace finance
