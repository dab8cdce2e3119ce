/*
 * Prints a quote with a cover model, a client's envelope, and the blank quote form. Each print
 * clears the shared report request, fills in its title and template name, and ends in
 * core::imprimerelatorio, which takes no arguments, so the request must be complete by then. The
 * two prints that stage data also hold the staging lock from before the first table is emptied
 * until the report call returns.
 */
#include "sales/quote_covers.h"

#include <QRandomGenerator>
#include <optional>

#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/report.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "sales/quote_print.h"

namespace sales {

namespace chave = common::chave;

// A number outside 1 to 3 gives an empty name; modelodaescolha is what keeps the number in range
// for imprimecobertura.
QString modelocobertura(int modelo) { return modelo >= 1 && modelo <= 3 ? QStringLiteral("NOVAVUL%1").arg(modelo) : QString(); }

namespace {

Sorteio& sorteioatual() {
  static Sorteio s;
  return s;
}

// Draws from 0 to n - 1. A function set through definesorteio takes precedence and must keep to
// that range, since the result is used as a model number after adding 1. Otherwise one generator,
// seeded from the clock at the first draw, serves all later ones.
int sorteia(int n) {
  if (sorteioatual()) return sorteioatual()(n);
  static QRandomGenerator gerador(quint32(ui::clock().now().toMSecsSinceEpoch()));
  return int(gerador.bounded(n));
}

// The station's turn on the shared staging, up to the end of rendering.
void travaimpressao(std::optional<db::StagingLock>& trava) {
  // The lock is placed in the caller's optional, so it outlives this call and the step that made
  // it. Without a database the optional stays empty and printing goes on unlocked.
  if (db::Database* d = db::connections().database()) trava.emplace(*d);
}

}  // namespace

void definesorteio(Sorteio sorteio) { sorteioatual() = std::move(sorteio); }

// A choice of 1 to 3 stands as it is. Any other, such as 0, draws a model: sorteia(3) gives 0, 1
// or 2, hence 1, 2 or 3.
int modelodaescolha(int escolha) { return escolha >= 1 && escolha <= 3 ? escolha : 1 + sorteia(3); }

QString modeloenvelope(const QString& nomeempresa) {
  QString nome;
  // The name is cut to eight characters before unsuitable ones are dropped, so "ACME & CIA"
  // becomes "ACME & C" and then "ACMEC", and the template looked for is "ACMEC_ENVELOPE".
  for (QChar c : nomeempresa.left(8))
    if (c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'_' || c == u'-') nome += c;
  const QString pasta = core::startup().pastadados;
  if (!nome.isEmpty() && !pasta.isEmpty()) {
    // Only a valid template name is looked for, and only in the data folder.
    const QString copia = nome + QStringLiteral("_ENVELOPE");
    if (!report::findTemplate(copia, {pasta}).isEmpty()) return copia;
  }
  return QStringLiteral("ENVELOPE");
}

void imprimecobertura(int escolha, const QString& cliente, const QString& orcamento) {
  common::ReportRequest& r = common::relatorio();
  // Declared outside the steps so that the lock taken in step 30 still holds while step 90 prints.
  std::optional<db::StagingLock> trava;
  ui::StepRunner passos;
  passos.step(10, [] { common::limparelatorio(); })
      .step(20, [&] { r.nomerelatorio = modelocobertura(modelodaescolha(escolha)); })
      .step(30, [&] { travaimpressao(trava); })
      .step(40, [] { common::executaprocedure(chave::BNC1, QStringLiteral("EXCLUI_AVULSOS")); })
      .step(50, [] { common::executaprocedure(chave::BNC7, QStringLiteral("EXCLUI_CADASTRO_DE_CLIENTES")); })
      .step(60, [&] { common::executaprocedure(chave::BNC, QStringLiteral("EXPORTA_CLIENTES_ORCAMENTOS"), {cliente}); })
      .step(70, [&] { preparaimpressaoorc(2, orcamento); })
      .step(80,
            [&] {
              r.titulorelatorio = QStringLiteral("Emissão de Orçamento");
              common::shared().opcaoform = QStringLiteral("1");
            })
      .step(90, [] { core::imprimerelatorio(); });
  // An error that escapes a step is shown with that step's number and ends the run, so the later
  // steps, printing included, are not carried out.
  passos.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro %1 na linha: %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)), ui::vbExclamation,
                         QStringLiteral("CMDCLICK"));
    return ui::StepRunner::stop();
  });
}

// Works without a step runner, so an error that escapes one of these calls goes on to the caller,
// and the lock is released on the way out.
void imprimeenvelope(const QString& cliente) {
  common::limparelatorio();
  std::optional<db::StagingLock> trava;
  travaimpressao(trava);
  common::executaprocedure(chave::BNC1, QStringLiteral("EXCLUI_CLIENTES_DE_ORCAMENTO_FX"));
  common::executaprocedure(chave::BNC, QStringLiteral("EXPORTA_CLIENTE"), {cliente});
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Impressão do Envelope");
  r.nomerelatorio = modeloenvelope(common::empresa().nomeempresa);
  common::shared().opcaoform = QStringLiteral("1");
  core::imprimerelatorio();
}

// Nothing is staged for the blank form, so no lock is needed.
void imprimeorcamentobranco() {
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Emissão de Orçamento");
  r.nomerelatorio = QStringLiteral("orcbranc");
  common::shared().opcaoform = QStringLiteral("1");
  core::imprimerelatorio();
}

}  // namespace sales
