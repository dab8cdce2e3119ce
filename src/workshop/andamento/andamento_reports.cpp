/*
 * Prints the workshop's progress reports for a period the user picks. Each of the two print
 * functions asks for the period, then inside comestagio clears the staging tables, fills them for
 * that period and calls imprime, which describes the report in the shared request and starts the
 * printing. The period travels as text in common::shared; only the insert for the finalised orders
 * takes it as dates.
 */
#include "workshop/andamento/andamento_reports.h"

#include <QDateTime>
#include <QStringList>

#include "common/datainc.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/wait_cursor.h"
#include "registers/step_error.h"
#include "workshop/order_parts_reports.h"

namespace workshop {

namespace chave = common::chave;

namespace {

// The clearing of both reports' staging tables.
void limpaestagio() {
  // Runs before either report stages anything; rows left by an earlier run would otherwise stay
  // among the new ones.
  common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_ANDAMENTOS"));
  common::executaprocedure(chave::BNC3, QStringLiteral("LIMPA_ANDAMENTOS2"));
  common::executaprocedure(chave::BNC4, QStringLiteral("LIMPA_ORDEM1"));
}

void imprime(const QString& modelo) {
  const common::Shared& s = common::shared();
  // The request is shared between reports, so it is emptied before the fields are set; emptying it
  // later would wipe them.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Andamento de O.S");
  r.formula1 = formulaperiodoandamento(s.datainicial, s.datafinal);
  r.nomerelatorio = modelo;
  core::imprimerelatorio();
}

}  // namespace

QString formulaperiodoandamento(const QString& inicial, const QString& final) {
  // arg takes both texts in one call, so a percent sign and digit inside the first is not mistaken
  // for a place marker.
  return QStringLiteral("peri = ") +
         report::textLiteral(QStringLiteral("Período da Inicial de .:  %1 até .: %2").arg(inicial, final));
}

void imprimeentradasandamento() {
  ui::WaitCursor espera;
  if (!common::pegaperiodo()) return;
  comestagio([] {
    const common::Shared& s = common::shared();
    const common::ProcedureValues periodo{s.datainicial, s.datafinal};
    limpaestagio();
    common::executaprocedure(chave::BNC4, QStringLiteral("ANEXAR_ANDAMENTO_POR_PERIODO"), periodo);
    common::executaprocedure(chave::BNC4, QStringLiteral("ENVIAR_ANDAMENTO_POR_PERIODO"), periodo);
    common::executaprocedure(chave::BNC4, QStringLiteral("ANDAMENTO_R"));
    imprime(QStringLiteral("andamen2"));
  });
}

void imprimesaidasandamento() {
  ui::WaitCursor espera;
  // A false answer ends the report here, before the lock is taken or a table cleared.
  if (!common::pegaperiodo()) return;
  comestagio([] {
    const common::Shared& s = common::shared();
    const common::ProcedureValues periodo{s.datainicial, s.datafinal};
    limpaestagio();
    try {
      estagiasaidasandamento(common::bnc4(), db::dateFromText(s.datainicial), db::dateFromText(s.datafinal));
    } catch (const platform::NumberedError& e) {
      // Nothing of the period was staged: no report is offered.
      registers::avisaerro(4, e);
      return;
    }
    common::executaprocedure(chave::BNC4, QStringLiteral("ENVIAR_ANDAMENTO_PARA_MESTRE3"), periodo);
    common::executaprocedure(chave::BNC4, QStringLiteral("ANDAMENTO_R"));
    imprime(QStringLiteral("andamen1"));
  });
}

void estagiasaidasandamento(const db::Connection& bnc4, const QDate& inicio, const QDate& fim) {
  // The smallest of each stage column over the group's joined rows.
  const char* const menores[][2] = {
      {"INSPECAO", "INSPECAO"},       {"LIBERADO INSP", "LIBERADO INSP"},
      {"RECARGA co2", "RECARGA CO2"}, {"LIBERADO REC", "data co2"},
      {"TESTE", "Teste alta"},        {"LIBERADO TST", "data teste alta"},
      {"PINTURA", "PINTURA"},         {"LIBERADO PNT", "LIBERADO PNT"},
  };
  const char* const liberacoes[] = {"LIBERADO FOS", "LIBERADO PNTINT", "LIBERADO DESC",  "LIBERADO INT",  "LIBERADO EST",
                                    "LIBERADO FIN", "LIBERADO VINT",   "LIBERADO EXTER", "LIBERADO ROSC", "LIBERADO DEC"};
  QStringList destino{QStringLiteral("[NUMERO RETIRADA]"), QStringLiteral("[NOME DO CLIENTE]"), QStringLiteral("DESCRICAO")};
  QStringList origem{QStringLiteral("o.[NUMERO RETIRADA]"), QStringLiteral("o.[NOME DO CLIENTE]"),
                     QStringLiteral("MIN(i.DESCRICAO)")};
  // The two lists grow in step, since the nth target column receives the nth source expression.
  // The pair LIBERADO REC and data co2 adds [LIBERADO REC] to one and MIN(a.[data co2]) to the
  // other.
  for (const auto& [coluna, doandamento] : menores) {
    destino << QStringLiteral("[%1]").arg(QString::fromUtf8(coluna));
    origem << QStringLiteral("MIN(a.[%1])").arg(QString::fromUtf8(doandamento));
  }
  // The finalisation date is grouped on and can stand bare; the exit date is not, so it needs MIN.
  destino << QStringLiteral("[DATA SAIDA]") << QStringLiteral("[DATA FINALIZACÃO]");
  origem << QStringLiteral("MIN(o.[DATA SAIDA])") << QStringLiteral("a.[DATA FINALIZACÃO]");
  for (const char* coluna : liberacoes) {
    destino << QStringLiteral("[%1]").arg(QString::fromUtf8(coluna));
    origem << QStringLiteral("MIN(a.[%1])").arg(QString::fromUtf8(coluna));
  }
  destino << QStringLiteral("[DATA ENTRADA]");
  origem << QStringLiteral("o.[DATA ENTRADA]");
  // The joins repeat an order's progress row for each of its equipment lines and the grouping
  // folds them back: three lines and one progress row give one row. The upper bound is the
  // midnight after fim, so with fim on the 10th a finalisation at 23:59 that day counts and one at
  // 00:00 on the 11th does not. A null finalisation date fails the comparison, which keeps open
  // orders out.
  bnc4.execute(QStringLiteral("INSERT INTO mestre2.[ANDAMENTO RELATORIO] (%1) SELECT %2 FROM ORDEM o "
                              "JOIN ITENS i ON i.[NUMERO RETIRADA] = o.[NUMERO RETIRADA] "
                              "JOIN ANDAMENTO a ON a.[NUMERO RETIRADA] = o.[NUMERO RETIRADA] "
                              "WHERE a.[DATA FINALIZACÃO] >= ? AND a.[DATA FINALIZACÃO] < ? "
                              "GROUP BY o.[NUMERO RETIRADA], o.[NOME DO CLIENTE], a.[DATA FINALIZACÃO], o.[DATA ENTRADA]")
                   .arg(destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", "))),
               {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))});
}

}  // namespace workshop
