// The monthly analysis run of the due follow-up form, and its description
// step alone.

#include <QApplication>
#include <QLabel>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace sales {

// Asks two questions, then hands the run to fazanalise with a callback that shows its progress on
// the form. The returned resultado decides the rest: OutraEstacao leaves at once, Falhou shows the
// error and refreshes log, and Feita also empties ListView1 before the closing message.
void Analise::CommandXPFree1_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QString& titulo = common::shared().titulomsg;
  const QString pergunta = QStringList{QStringLiteral("Este Procedimento Realizará a Transferência Analítica"),
                                       QStringLiteral("De Todos os Orçamentos e Relatórios de Teste."),
                                       QStringLiteral("Para o Cadastro de Serviços dos Clientes."),
                                       QStringLiteral("(Isto Pode levar Algum Tempo) Deseja Continuar?")}
                               .join(QChar(13));
  // The second button, No, is the default, so pressing Enter by reflex does not start the run. On
  // anything but Yes the pointer is put back before leaving, because the wait cursor was set above
  // the question.
  if (ui::dialogs().msgBox(pergunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) != ui::vbYes) {
    security::ponteiropadrao();
    return;
  }
  const bool ultimaos = ui::dialogs().msgBox(QStringLiteral("Utilizar Somente a Última O.S. do Cliente?"),
                                             ui::vbYesNo | ui::vbQuestion, titulo) == ui::vbYes;
  const FimAnalise fim = fazanalise(ultimaos, security::usuario().usuariologado,
                                    [this](const QString& aguarde, const QString& legenda) {
                                      Label3->setText(aguarde);
                                      // setText only schedules a paint that waits for the event
                                      // loop; repaint draws the new text immediately, while the
                                      // run still holds this handler.
                                      Label3->repaint();
                                      // An empty legenda means the step has no caption of its own,
                                      // so the window keeps its present title.
                                      if (!legenda.isEmpty()) setWindowTitle(legenda);
                                    });
  security::ponteiropadrao();
  switch (fim.resultado) {
    case ResultadoAnalise::OutraEstacao:
      common::exibemensagem(QStringLiteral("Outra estação está usando as tabelas da análise; nada foi feito. Tente "
                                           "novamente mais tarde."),
                            48);
      return;
    case ResultadoAnalise::Falhou:
      // Nothing of the run stays: the register is as it was.
      common::exibemensagem(QStringLiteral("Erro: %1 %2 na linha %3").arg(fim.texto).arg(fim.numero).arg(fim.linha), 48);
      // This breaks instead of returning, so that log is still refreshed after a failure; the test
      // below the refresh then ends the method with ListView1 untouched.
      break;
    case ResultadoAnalise::Feita:
      break;
  }
  log->refresh();
  if (fim.resultado != ResultadoAnalise::Feita) return;
  // The list of a month is asked for again after a run.
  enchendo_ = true;
  ListView1->clear();
  enchendo_ = false;
  common::exibemensagem(QStringLiteral("   F I M ! ! !  ") + QChar(13) +
                        QStringLiteral("Registros Analizados / Sintetizados e Transferidos!"));
}

// Runs the ATUALIZADESCRICAO procedure before refreshing Adodc2, so that Enche_Grid works on rows
// read after it. Without a record source there is nothing to reload and the grid is left alone. A
// refresh that throws ends the method before the grid is filled and before the closing message.
void Analise::CommandXPFree4_Click() {
  common::executaprocedure(common::chave::BNC7, QStringLiteral("ATUALIZADESCRICAO"));
  if (!Adodc2->recordSource().isEmpty()) {
    try {
      Adodc2->refresh();
    } catch (const std::exception& e) {
      common::exibemensagem(platform::errorText(e), 48);
      return;
    }
    Enche_Grid();
  }
  common::exibemensagem(QStringLiteral("Pronto.."));
}

}  // namespace sales
