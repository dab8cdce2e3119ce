/*
 * Runs a quote's print as numbered steps that share one report request and the staged rows of NOVA
 * AVULSOS. Old lines are cleared first and the quote is staged anew; later steps update those
 * rows, so they depend on the staging having run. A topic quote takes a shorter path with its own
 * template and selection, and both paths end by writing the issuing company and opening the print
 * dialog. An error in a step is shown and the run goes on, so a later step can work on what a
 * failed one left.
 */
#include "sales/quote_print.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <optional>

#include "common/executaprocedure.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/step_runner.h"
#include "registers/client_record.h"
#include "sales/topic_quote_print.h"
#include "security/rights.h"

namespace sales {

namespace chave = common::chave;

// The dialog is loaded here and opened by the print entry afterwards.
void exportarword(bool escolhida) {
  // The option is looked up in the form registry each time; without the form or the option the
  // function returns, and the print goes on without this choice.
  ui::FormBase* dialogo = ui::forms().get(QStringLiteral("Nrelatorios"));
  QRadioButton* word = dialogo ? dialogo->findChild<QRadioButton*>(QStringLiteral("opt(2)")) : nullptr;
  if (!word) return;
  if (escolhida) word->setChecked(true);
  word->setVisible(escolhida);
  // The dialog's "word" button goes with the destination.
  if (escolhida)
    if (auto* botao = dialogo->findChild<QAbstractButton*>(QStringLiteral("CommandXPFree5"))) botao->setVisible(true);
}

QString modelodoorcamento(int formato) {
  // The position in the array is the layout number, so a new template goes at the end and the
  // bound of 8 below grows with it. Layout 3 gives "LIBERA"; -1 or 8 gives an empty name.
  static const char* const modelos[] = {"NOVAVULS", "ORCAVFAX",  "ORCAVFRA", "LIBERA",
                                        "pedidos",  "NOVAVULSR", "recibo",   "novacusto"};
  return formato >= 0 && formato < 8 ? QString::fromLatin1(modelos[formato]) : QString();
}

void preparaimpressaoorc(int empresa, const QString& orcamento) {
  if (empresa == 2) {
    // Checked before anything is staged, so a cover company not filled in leaves the print lines
    // untouched.
    if (!coberturapreenchida(common::bnc())) {
      common::exibemensagem(
          QStringLiteral("O Cadastro da empresa de cobertura Não esta preenchido Por favor Volte ao "
                         "menu de confugurações!!"));
      return;
    }
    common::executaprocedure(chave::BNC7, QStringLiteral("EXPORTAORCAMENTO"), {orcamento});
  }
  // The write is tried for both companies, but the message is for the company in hand alone: a
  // missing cover company was already reported above.
  if (!gravaempresaimpressao(common::bnc(), common::bnc1(), empresa, orcamento) && empresa != 2)
    common::exibemensagem(QStringLiteral("impossivel imprimir sem o cadastro da empresa devidamente preenchido!!"));
}

void imprimeorcamento(const QString& documento, int formato, const QString& tipo, const DadosRecibo& recibo,
                      const std::optional<TotaisOrcamento>& totais) {
  common::limparelatorio();
  // The right is tested before the lock and the steps, so a refused user changes no staged line.
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  common::ReportRequest& r = common::relatorio();
  const bool topico = tipo == QLatin1String("T");
  // The letter goes before the client is cut out, so its position does not matter: "00012T24015"
  // becomes "0001224015", and the client is "00012".
  const QString codigo = topico ? QString(documento).remove(u'T') : documento;
  const QString cliente = codigo.left(5);

  // From the clean-up to the end of rendering no other station touches the
  // print lines.
  std::optional<db::StagingLock> trava;
  // Declared at function level so that it outlasts passos.run below, where the steps do their
  // work. Without a database the optional stays empty and the print runs without the lock.
  if (db::Database* d = db::connections().database()) trava.emplace(*d);

  // The step calls only queue the work; the lambdas hold references to this function's locals,
  // which is sound because the run ends before the function returns.
  ui::StepRunner passos;
  if (topico) {
    passos.step(730, [&] { estagiatopicoregistro(cliente, codigo); })
        .step(770,
              [&] {
                r.nomerelatorio = QStringLiteral("NOVOORC1");
                r.formulaselecao = QStringLiteral("{orcamentos topicos.ORCAMENTO} = ") + report::textLiteral(codigo);
              })
        .step(780, [] { exportarword(true); });
  } else {
    passos.step(170, [&] { r.nomerelatorio = modelodoorcamento(formato); })
        .step(270, [&] { limpaimpressao(common::bnc1(), codigo, ui::clock().now()); })
        .step(280, [&] { reparacabecalho(common::bnc7(), codigo); })
        .step(350,
              [&] {
                // Layout 7 is staged by its own procedure; the others share EXPORTAORCAMENTO.
                // Steps 410, 420 and 800 update the rows this leaves.
                common::executaprocedure(chave::BNC7,
                                         formato == 7 ? QStringLiteral("EXPORTAORCAMENTO1") : QStringLiteral("EXPORTAORCAMENTO"),
                                         {codigo});
              })
        .step(410, [&] { gravafaxcliente(common::bnc(), common::bnc1(), cliente); })
        .step(420,
              [&] {
                // Comes after the staging because it is an UPDATE and needs the rows to exist.
                // Without totals the staged ones stand.
                if (totais) gravatotaisimpressao(common::bnc1(), codigo, *totais);
              })
        .step(450,
              [&] {
                // Set before the client is read, so the title still carries the quote's code when
                // the client is not found or the reading fails.
                r.titulorelatorio = QStringLiteral("Emissão de Orçamento: ") + codigo;
                db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
                registers::abrecliente(rs, common::bnc(), cliente);
                if (rs.count() > 0) r.titulorelatorio = QStringLiteral("Emissão de Orçamento: ") + rs[1].text();
              })
        .step(520,
              [&] {
                if (formato != 4) return;
                // Clears first, then sends the carrier chosen for this print; other layouts leave
                // the carrier rows alone.
                common::executaprocedure(chave::BNC1, QStringLiteral("LIMPATRANSP"));
                common::executaprocedure(chave::BNC, QStringLiteral("ENVIATRANSP"), {tipo.left(5)});
              })
        .step(560,
              [&] {
                const QString quote = QStringLiteral("{NOVA AVULSOS.ORCAMENTO} = ") + report::textLiteral(codigo);
                // Layout 0 leaves out the lines whose NOVO is 'E'; the other layouts select by the
                // quote's code alone.
                r.formulaselecao = formato == 0 ? QStringLiteral("{NOVA AVULSOS.NOVO} <> 'E' and ") + quote : quote;
              })
        .step(610,
              [&] {
                if (formato == 6) gravarecibo(common::bnc6(), codigo, recibo);
              })
        .step(700, [] { exportarword(false); });
  }
  // Added after either branch, so both kinds of quote pass here. The company is written before
  // step 810 opens the dialog.
  passos.step(800, [&] { preparaimpressaoorc(1, codigo); }).step(810, [] { core::imprimerelatorio(); });
  passos.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 na Linha: %2 - %3").arg(e.number()).arg(passo).arg(platform::errorText(e)),
                         ui::vbOKOnly, common::shared().titulomsg);
    common::exibemensagem(QStringLiteral("impossivel Continuar.."));
    return ui::StepRunner::next();
  });
}

void registerServices() {
  // The service carries three arguments, so prints that come through it have an empty receipt and
  // no form totals.
  common::servicos().imprimeorcamento = [](const QString& d, int f, const QString& t) { imprimeorcamento(d, f, t); };
}

}  // namespace sales
