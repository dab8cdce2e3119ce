/*
 * Runs a catalogue report from its questions to its audit row. imprimecatalogo hands a
 * PerguntasDoCatalogo to preparacatalogo, which calls back into it for each answer it needs, and
 * then prints what was staged. The period travels through the program's shared dates: it is read
 * from them before the staging and written back after it. Staging and printing share one lock,
 * while the audit row is written once that lock is gone.
 */
#include "reports/catalogue_print.h"

#include <optional>

#include "common/datainc.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "reports/print_state.h"
#include "reports/report_files.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace reports {

namespace {

common::Shared& sh() { return common::shared(); }

QString pergunta(const QString& texto, const QString& padrao = {}) {
  return ui::dialogs().inputBox(texto, sh().titulomsg, padrao);
}

// What a stop with a reason of its own tells the user.
void avisa(Parada parada) {
  switch (parada) {
    case Parada::ClienteNaoCadastrado:
      common::exibemensagem(QStringLiteral("cliente não cadastrado!"));
      break;
    case Parada::SemTotalProduzido:
      common::exibemensagem(QStringLiteral("Nao foi Encontrado o Total Produzido!"));
      break;
    case Parada::SemPercentual:
      common::exibemensagem(QStringLiteral("Sem Pelo Menos 1 Valor Percentual não é Possivel Calcular"));
      break;
    // These two show no message: nothing stopped, or the stop is a refusal that has no text here.
    case Parada::Nenhuma:
    case Parada::Recusada:
      break;
  }
}

}  // namespace

PeriodoPedido PerguntasDoCatalogo::periodo() {
  // The dialog's dates are read from the shared state, so this call must come before the return
  // that copies them. The dates go back even when the answer is no.
  const bool aceito = common::pegaperiodo();
  return {{sh().datainicial, sh().datafinal}, aceito};
}

// In 2024 the boxes offer 2021 and 2024. An empty answer to either ends the loop as not accepted;
// a year that does not read as a positive number, or a first year after the last, starts again
// from the first question with the default restored. Equal years pass, and both come back as the
// text typed.
PeriodoPedido PerguntasDoCatalogo::anos(const Periodo& atual) {
  Periodo p = atual;
  const int ano = ui::clock().today().year();
  for (;;) {
    p.inicial = pergunta(QStringLiteral("Entre o Ano Inicial?"), QString::number(ano - 3));
    if (p.inicial.isEmpty()) return {p, false};
    if (company::numeroinicial(p.inicial) <= 0) continue;
    p.final = pergunta(QStringLiteral("Entre o Ano Final?"), QString::number(ano));
    if (p.final.isEmpty()) return {p, false};
    if (company::numeroinicial(p.final) <= 0) continue;
    if (company::numeroinicial(p.inicial) > company::numeroinicial(p.final)) {
      common::exibemensagem(QStringLiteral("Ano Inicial maior que ano Final Corrija por favor!!"));
      continue;
    }
    return {p, true};
  }
}

bool PerguntasDoCatalogo::confirma(Confirmacao q) {
  switch (q) {
    case Confirmacao::NotasSerieU:
      return common::confirma(QStringLiteral("Incluir Notas serie U?"));
    case Confirmacao::NotasSerieUNaoTributaveis:
      return common::confirma(QStringLiteral("Incluir Notas Serie U?"));
    case Confirmacao::NotasSerieA:
      return common::confirma(QStringLiteral("Incluir Notas Serie A?"));
    case Confirmacao::Parcelamento:
      return common::confirma(QStringLiteral("Incluir Parcelamento?"));
    case Confirmacao::EspecificarObservacao:
      return ui::dialogs().msgBox(QStringLiteral("Deseja Especificar uma observação??"), ui::vbYesNo, sh().titulomsg) ==
             ui::vbYes;
  }
  // Reached only by a value outside the cases above, which then counts as a no.
  return false;
}

// An empty text is returned as it is; what it means for the staging is for the caller to decide,
// as with the percentages, whose prompts offer a blank as the way to cancel.
QString PerguntasDoCatalogo::texto(Entrada q) {
  switch (q) {
    case Entrada::CodigoDoCliente:
      return pergunta(QStringLiteral("Entre o Código do Cliente!"));
    case Entrada::Observacao:
      return pergunta(QStringLiteral("Entre a Observação que deseja separar!"), QStringLiteral("PERDIDOS"));
    case Entrada::PercentualPecas:
      return pergunta(QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"));
    case Entrada::PercentualServicos:
      return pergunta(QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"));
  }
  return {};
}

std::optional<qint16> PerguntasDoCatalogo::caixa() { return common::pedecaixa(); }

bool PerguntasDoCatalogo::liberagerencial() { return security::liberaalteracao(3); }

ResultadoCatalogo imprimecatalogo(const EscolhaCatalogo& e) {
  // The count of outputs before the run; comparing it afterwards is how a printed or exported
  // report is told from a dialog closed without output.
  const int antes = impressao().saidas;
  QString impresso;
  {
    // From the first staging step to the end of rendering no other station
    // may touch the shared work tables.
    std::optional<db::StagingLock> trava;
    // The lock lives as long as this block, so the early return for a stop releases it as well.
    // Without a database there is nothing to lock on and the run goes on without it.
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    const ConexoesCatalogo conexoes{common::bnc(), common::bnc1(), common::bnc3(), common::bnc4(), common::bnc7()};
    PerguntasDoCatalogo perguntas;
    const Preparacao p = preparacatalogo(conexoes, e, {sh().datainicial, sh().datafinal}, perguntas);
    // Written back before the stop is checked, so a stopped run also leaves its period in the
    // program.
    sh().datainicial = p.periodo.inicial;
    sh().datafinal = p.periodo.final;
    if (p.parada != Parada::Nenhuma) {
      avisa(p.parada);
      return ResultadoCatalogo::Parado;
    }
    // Declared outside the block because the audit row needs the name after the lock's scope has
    // ended.
    impresso = nomebase(common::relatorio().nomerelatorio);
    core::imprimerelatorio();
  }
  // Only a report that was printed or exported is audited.
  if (impressao().saidas == antes) return ResultadoCatalogo::NaoImpresso;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Imprimiu, "),
                        impresso + u'-' + QString::number(e.posicao), QStringLiteral("false"));
  return ResultadoCatalogo::Impresso;
}

}  // namespace reports
