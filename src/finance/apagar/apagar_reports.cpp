// "Im&primir": the payables reports. Each asks a period first; the seven
// on payables copy those they cover into the report catalogue's work
// table and print it, holding the staging lock from the first staging
// step until the last print of the item has closed; the cash flow prints
// the figures its shared preparation stages.

#include <QMenu>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "finance/apagar/apagar.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/supplier_record.h"

namespace finance {
namespace {

const QString kTitulo = QStringLiteral("Relatório de Contas a Pagar");
const QString kFluxo = QStringLiteral("Relatório de Fluxo de Caixa");

// The period heading of "cc0003"; the long one names the payment date.
QString periodo(bool longo) {
  const common::Shared& s = common::shared();
  return QStringLiteral("PERI=") + report::textLiteral(QStringLiteral("Pagas no Período Inicial...: ") + s.datainicial +
                                                       QStringLiteral(" até ..: ") + s.datafinal +
                                                       (longo ? QStringLiteral(" por data de Pagamento") : QString()));
}

void imprime(const QString& modelo, const QString& titulo, const QString& formula1 = {}, const QString& selecao = {}) {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = titulo;
  r.nomerelatorio = modelo;
  r.formula1 = formula1;
  r.formulaselecao = selecao;
  core::imprimerelatorio();
}

}  // namespace

void apagar::montaimpressao(ui::FormBuilder& b, QMenu* opcoes) {
  ipr = opcoes->addMenu(QStringLiteral("Im&primir"));
  ipr->setObjectName(QStringLiteral("ipr"));
  const struct {
    QAction* apagar::*acao;
    const char* nome;
    const char* legenda;
    Qt::Key tecla;
    void (apagar::*clique)();
  } itens[] = {
      {&apagar::ctopads, "ctopads", "Contas a pagar", Qt::Key_P, &apagar::ctopads_Click},
      {&apagar::ctnpv, "ctnpv", "Contas Não Pagas Vencidas", Qt::Key_Q, &apagar::ctnpv_Click},
      {&apagar::ctnpnv, "ctnpnv", "Contas Não Pagas Vencidas e Não Vencidas", Qt::Key_R, &apagar::ctnpnv_Click},
      {&apagar::ctpv, "ctpv", "Contas Pagas Vencidas", Qt::Key_S, &apagar::ctpv_Click},
      {&apagar::cppp, "cppp", "Contas Pagas por Período", Qt::Key_T, &apagar::cppp_Click},
      {&apagar::flx, "flx", "Relatorio do Fluxo de Caixa", Qt::Key_U, &apagar::flx_Click},
      {&apagar::fronper, "fronper", "Por Fornecedor e Período", Qt::Key_V, &apagar::fronper_Click},
      {&apagar::pche, "pche", "Contas pagar por Cheque", Qt::Key_X, &apagar::pche_Click},
  };
  for (const auto& i : itens) {
    const auto clique = i.clique;
    this->*i.acao = b.action(ipr, QString::fromLatin1(i.nome), QString::fromUtf8(i.legenda), QKeySequence(Qt::CTRL | i.tecla),
                             [this, clique] { (this->*clique)(); });
  }
}

QString apagar::limpaconta(std::optional<db::StagingLock>& trava) {
  common::Shared& s = common::shared();
  s.textoaux.clear();
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Especificar o Centro de Custo!"), ui::vbYesNo | ui::vbDefaultButton2,
                           s.titulomsg) == ui::vbYes)
    s.textoaux = common::escolhecusto();
  db::holdStaging(trava);
  limpatabelas();
  // The picker closed without a choice answers ".": no cost centre then.
  return s.textoaux == QLatin1String(".") ? QString() : s.textoaux;
}

void apagar::limpatabelas() {
  common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("ATUALIZA_A_PAGAR"));
  common::executaprocedure(common::chave::BNC3, QStringLiteral("LIMPA_CONTAS_A_PAGAR"));
  common::executaprocedure(common::chave::BNC3, QStringLiteral("LIMPA_TOTAIS_DE_CONTAS"));
}

void apagar::totaliza() {
  common::executaprocedure(common::chave::BNC3, QStringLiteral("TOTAIS_CONTAS_A_PAGAR"));
  common::executaprocedure(common::chave::BNC3, QStringLiteral("TRANSPORTA_TOTAIS_PARA_CONTAS_A_PAGAR"));
}

void apagar::finalrel() {
  totaliza();
  imprime(QStringLiteral("cc0003"), kTitulo, periodo(false));
}

// One staged report: its preparation, the copy, and what it prints. A
// copy the server refuses is told and nothing is printed.
void apagar::imprimecontas(RelatorioPagar relatorio) {
  if (!common::pegaperiodo()) return;
  common::Shared& s = common::shared();
  const auto de = common::readDayMonthYear(s.datainicial), ate = common::readDayMonthYear(s.datafinal);
  if (!de || !ate) return;
  std::optional<db::StagingLock> trava;
  QString centro;
  try {
    if (relatorio == RelatorioPagar::Todas) {
      db::holdStaging(trava);
      limpatabelas();
    } else if (relatorio == RelatorioPagar::PorCheque) {
      db::holdStaging(trava);
      common::executaprocedure(common::chave::BNC3, QStringLiteral("LIMPA_CONTAS_A_PAGAR"));
    } else {
      centro = limpaconta(trava);
    }
    copiacontaspagar(common::bnc(), relatorio, de->date(), ate->date(), centro, filtro());
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), 48, s.titulomsg);
    return;
  }
  if (relatorio == RelatorioPagar::PorCheque) {
    imprime(QStringLiteral("cc0004"), kFluxo);
    return;
  }
  if (relatorio != RelatorioPagar::PorFornecedor) {
    finalrel();
    if (relatorio != RelatorioPagar::PagasNoPeriodo) return;
    // Printed again on the same rows, headed by the payment date.
    common::ReportRequest& r = common::relatorio();
    r.titulorelatorio = kTitulo;
    r.nomerelatorio = QStringLiteral("cc0003");
    r.formula1 = periodo(true);
    core::imprimerelatorio();
    return;
  }
  // By supplier: the totals of every staged supplier, then the one asked.
  totaliza();
  s.linha = ui::dialogs().inputBox(QStringLiteral("Entre o Código do fornecedor!"), s.titulomsg);
  if (s.linha.isEmpty()) return;
  try {
    if (!registers::lefornecedor(common::bnc(), s.linha)) {
      common::exibemensagem(QStringLiteral("Fornecedor Não Cadastrado!! Relatorio Cancelado!!"), 48, s.titulomsg);
      return;
    }
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), 48, s.titulomsg);
    return;
  }
  imprime(QStringLiteral("cc0003"), kTitulo, periodo(true),
          QStringLiteral("{CONTAS PAGAR.CODIGO DO CEDENTE} = ") + report::textLiteral(s.linha));
}

void apagar::ctopads_Click() { imprimecontas(RelatorioPagar::Todas); }
void apagar::ctnpv_Click() { imprimecontas(RelatorioPagar::NaoPagasVencidas); }
void apagar::ctnpnv_Click() { imprimecontas(RelatorioPagar::NaoPagas); }
void apagar::ctpv_Click() { imprimecontas(RelatorioPagar::PagasVencidas); }
void apagar::cppp_Click() { imprimecontas(RelatorioPagar::PagasNoPeriodo); }
void apagar::fronper_Click() { imprimecontas(RelatorioPagar::PorFornecedor); }
void apagar::pche_Click() { imprimecontas(RelatorioPagar::PorCheque); }

// The cash flow of one register: its figures are staged by the shared
// preparation, which asks the register's number.
void apagar::flx_Click() {
  if (!common::pegaperiodo()) return;
  const common::Shared& s = common::shared();
  const std::optional<qint16> caixa = common::pedecaixa();
  if (!caixa) return;
  std::optional<db::StagingLock> trava;
  try {
    db::holdStaging(trava);
  } catch (const db::DbError& e) {
    common::exibemensagem(e.description(), 48, s.titulomsg);
    return;
  }
  if (!common::preparafluxocaixa(common::bnc(), s.datainicial, s.datafinal, *caixa)) return;
  imprime(QStringLiteral("cc0002"), kFluxo);
}

}  // namespace finance
