// The checklist's prints: the checklist itself (LISRPPOR), the service
// certificate (relSEpor), the equipment to return to the ship (devolucao)
// and the back page (versopor). A print that stages its data holds the
// staging lock from the first staging step to the end of rendering.

#include <QGuiApplication>
#include <QScopeGuard>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "marine/checklist_print_record.h"
#include "marine/estrada.h"
#include "marine/listaequip/listaequip.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace marine {
namespace {

// The wait pointer until the scope ends.
auto ampulheta() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  return qScopeGuard([] { security::ponteiropadrao(); });
}

void estagia(const char* procedimento, const common::ProcedureValues& valores) {
  common::executaprocedure(common::chave::BNC5, QString::fromLatin1(procedimento), valores);
}

}  // namespace

// A failing step is reported as "ERRO n na linha s" and the print goes on.
void listaequip::impre_Click() {
  if (!podeimprimir()) return;
  const EstradaBalsa& e = estrada();
  if (e.ordemlista <= 0 || conn->recordset().count() == 0) return;
  const auto normal = ampulheta();
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  const QVariant ordem(e.ordemlista), navio(e.numeronavio), balsa(e.numerobalsa);
  ui::StepRunner r;
  r.step(1,
         [&] {
           estagia("ENVIA_LISTA", {ordem, navio, balsa});
         })
      .step(2, [&] { estagia("EXPORTA_NAVIO", {navio}); })
      .step(3,
            [&] {
              estagia("EXPORTA_BALSA", {navio, balsa});
            })
      .step(4,
            [&] {
              estagia("EXPORTA_EQUIPAMENTOS", {ordem, balsa, navio});
            })
      .step(5, [] { common::limparelatorio(); })
      .step(6,
            [] {
              common::ReportRequest& rel = common::relatorio();
              rel.formulaselecao.clear();
              rel.nomerelatorio = QStringLiteral("LISRPPOR");
            })
      .step(7, [] { core::imprimerelatorio(); });
  r.run([](int passo, const platform::NumberedError& x) {
    ui::dialogs().msgBox(
        (QStringLiteral("ERRO %1 na linha %2").arg(x.number()).arg(passo) + QStringLiteral(" - ") + platform::errorText(x)),
        ui::vbExclamation, QStringLiteral("ERRIM"));
    return ui::StepRunner::next();
  });
}

void listaequip::Command6_Click() {
  if (!podeimprimir()) return;
  const EstradaBalsa& e = estrada();
  if (!security::usuario().podecertificado || e.ordemlista == 0) return;
  const auto normal = ampulheta();
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("relSEpor");
  montarel();
  r.formulaselecao2.clear();
  r.formulaselecao = formulacertificado(e.ordemlista);
  core::imprimerelatorio();
}

// Stages the certificate of the checklist in hand: its ship, liferaft,
// checklist and tests.
void listaequip::montarel() {
  const EstradaBalsa& e = estrada();
  const QVariant ordem(e.ordemlista), navio(e.numeronavio), balsa(e.numerobalsa);
  estagia("EXPORTA_NAVIO", {navio});
  estagia("EXPORTA_BALSA", {navio, balsa});
  estagia("ENVIA_LISTA", {ordem, navio, balsa});
  estagia("ENVIA_TESTES_EGPANCP", {ordem, navio, balsa});
}

// The equipment to return of the ship's liferafts serviced on the date of
// the checklist chosen in the lists grid. A failing step is passed over.
void listaequip::Command7_Click() {
  if (!podeimprimir()) return;
  if (!security::usuario().podecertificado) return;
  const auto normal = ampulheta();
  if (!listaatual()) {
    common::exibemensagem(QStringLiteral("Selecione um Atendimento por favor!"));
    return;
  }
  const EstradaBalsa& e = estrada();
  if (e.ordemlista == 0) return;
  const QVariant atendimento = Data2->recordset().value(QStringLiteral("DATA ATENDIMENTO"));
  if (db::isNull(atendimento)) return;  // no service date: nothing to return on it
  ui::StepRunner r;
  r.step(1, [] { common::limparelatorio(); })
      .step(2,
            [&] {
              common::ReportRequest& rel = common::relatorio();
              rel.nomerelatorio = QStringLiteral("devolucao");
              rel.formulaselecao = formuladevolucao(e.numeronavio, db::toDate(atendimento));
              rel.formulaselecao2.clear();
            })
      .step(3, [] { core::imprimerelatorio(); });
  r.run([](int, const platform::NumberedError&) { return ui::StepRunner::next(); });
}

// The back page: the services of the checklist in hand. A failing step is
// passed over.
void listaequip::verso_Click() {
  if (!podeimprimir()) return;
  const EstradaBalsa& e = estrada();
  if (e.ordemlista == 0) return;
  const auto normal = ampulheta();
  ui::StepRunner r;
  r.step(1, [] { common::limparelatorio(); })
      .step(2,
            [&] {
              common::ReportRequest& rel = common::relatorio();
              rel.nomerelatorio = QStringLiteral("versopor");
              rel.formulaselecao = formulaverso(e.ordemlista, e.numeronavio, e.numerobalsa);
            })
      .step(3, [] { core::imprimerelatorio(); });
  r.run([](int, const platform::NumberedError&) { return ui::StepRunner::next(); });
}

}  // namespace marine
