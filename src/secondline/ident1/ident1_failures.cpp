/*
 * Turns a failed database step or a refused cylinder save into a message box titled with the
 * shared titulomsg, and centres a floating panel over its frame.
 */
#include "secondline/ident1/ident1_failures.h"

#include <QWidget>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "secondline/cylinder_record.h"

namespace secondline {

void avisafalha(const platform::NumberedError& e) {
  ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation,
                       common::shared().titulomsg);
}

void avisagravacao(const platform::NumberedError& e) {
  ui::dialogs().msgBox(QStringLiteral("Não foi possivel salvar, erro:  %1 -%2").arg(e.number()).arg(e.description()),
                       ui::vbExclamation, common::shared().titulomsg);
}

void avisarecusa(const RecusaCilindro& r, QWidget* servico, QWidget* nivel1, QWidget* cilindro) {
  common::exibemensagem(r.mensagem, 48, common::shared().titulomsg);
  // r.foco indexes this table, so it must stay within 0 to 3; 0 is the null entry and leaves the
  // focus alone.
  QWidget* const foco[] = {nullptr, servico, nivel1, cilindro};
  if (QWidget* w = foco[r.foco]) w->setFocus();
}

void mostrapainel(QWidget* painel) {
  painel->adjustSize();
  // Centring needs the size adjustSize has just set; a panel 400 wide in a frame 300 wide gives
  // -50, which qMax raises to 0.
  if (QWidget* frame = painel->parentWidget())
    painel->move(qMax(0, (frame->width() - painel->width()) / 2), qMax(0, (frame->height() - painel->height()) / 2));
  painel->raise();
  painel->show();
}

}  // namespace secondline
