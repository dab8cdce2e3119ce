/*
 * Stages the hose tests of a period, draws them as a chart and prints them as a report. ver_Click
 * settles the period, stages the rows, remembers the generation in ultima_, then queries and
 * draws. resumo_Click depends on that earlier run: it wants both ultima_ and rows in the chart's
 * record set, and stages the same generation again before printing. Both keep the staging lock
 * from before the staging until the drawing or the report call is over.
 */
#include "charts/GRAFMANG.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include "common/datainc.h"
#include "common/encerra.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"

namespace charts {
namespace {

const FeitioJanela kFeitio{
    .nome = "GRAFMANG", .legenda = "Grafico de Mangueiras", .membro = Membro::GRAFMANG, .optvisnabarra = true};

const db::Connection& chave(const QString& k) { return db::connections().get(k); }

}  // namespace

GRAFMANG::GRAFMANG() : JanelaProducao(kFeitio) {
  cap->setText(QStringLiteral("Separar Por Comprimento"));
  Check1->hide();
  Check2->hide();
  for (QCheckBox* c : ck) c->hide();
  resumo = builder().action(opcoes, QStringLiteral("resumo"), QStringLiteral("Emitir Resumo "), {}, &GRAFMANG::resumo_Click);
  poenasopcoes(resumo);
}

void GRAFMANG::ver_Click() {
  std::optional<Periodo> p = leperiodo(t[0]->text(), t[1]->text());
  if (!p) {
    // Without a readable period in the boxes the user is asked for one; giving up leaves the
    // window as it was. The dates obtained are written to the boxes and parsed again, and only a
    // second failure ends in falhou.
    if (!common::pegaperiodo()) return;
    t[0]->setText(common::shared().datainicial);
    t[1]->setText(common::shared().datafinal);
    p = leperiodo(t[0]->text(), t[1]->text());
  }
  const ui::WaitCursor espera;
  if (!p) return falhou();
  const common::AvisoEspera aviso(QStringLiteral("Aguarde... Gerando..."));
  // The drawing takes the dates as written in the boxes, not the parsed period. The entradas field
  // keeps its default, as this window's title does not use it.
  CriteriosDesenho d;
  d.de = t[0]->text();
  d.ate = t[1]->text();
  d.aprovados = opt[0]->isChecked();
  d.cap = cap->isChecked();
  try {
    // The staged orders are shared by the stations: held until drawn.
    std::optional<db::StagingLock> trava;
    // The lock lives inside the try block, so an exception releases it before falhou runs.
    db::holdStaging(trava);
    estagiamangueiras(chave(common::chave::BNC5), chave(common::chave::BNC4), *p, opc[0]->isChecked());
    // Set only once the staging has succeeded: if that throws, the previous generation stays on
    // record for the report.
    ultima_ = Geracao{*p, opc[0]->isChecked()};
    buscamangueiras(*grafico, d.aprovados, d.cap);
    desenha(Membro::GRAFMANG, d);
  } catch (const std::exception&) {
    falhou();
  }
}

void GRAFMANG::resumo_Click() {
  common::limparelatorio();
  db::RecordSet& rs = grafico->recordset();
  // The tests are in a needed order: the record set is counted only when it is open.
  if (!ultima_ || !rs.isOpen() || rs.count() == 0)
    return common::exibemensagem(QStringLiteral("Por favor Gere o gráfico Primeiro para que os dados sejam selecionados!"));
  try {
    // Another station may have staged its own orders since: this window's
    // generation is staged again and kept until the report is rendered.
    std::optional<db::StagingLock> trava;
    db::holdStaging(trava);
    // Uses the remembered period and date choice, so editing the boxes after drawing does not
    // change what is staged.
    estagiamangueiras(chave(common::chave::BNC5), chave(common::chave::BNC4), ultima_->periodo, ultima_->entradas);
    common::ReportRequest& r = common::relatorio();
    // The approval choice, unlike the period, is read from the button at the moment of printing.
    r.formulaselecao = opt[0]->isChecked() ? QStringLiteral("{TESTE DE MANGUEIRA.RESULTADO FINAL APROV} = true")
                                           : QStringLiteral("{TESTE DE MANGUEIRA.RESULTADO FINAL APROV} = false");
    r.titulorelatorio = QStringLiteral("Relatório de Mangueiras");
    r.nomerelatorio = QStringLiteral("relatgmang");
    core::imprimerelatorio();
  } catch (const std::exception&) {
    falhou();
  }
}

}  // namespace charts
