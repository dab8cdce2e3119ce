/*
 * Asks for a release password in a modal dialog, checks it against the two stored in the settings
 * and records the outcome in the audit log. liberaalteracao drives the dialog and writes the row,
 * umadasliberacoes fetches the two stored values, and confereliberacao decides on one of them. The
 * dialog is obtained by name from the form registry, so its label and text box are set and emptied
 * around each use. The caller gets only a yes or no and has to carry out or drop its action
 * itself.
 */
#include "security/release_password.h"

#include <QLabel>
#include <QLineEdit>

#include "common/system_settings.h"
#include "platform/ui/form_registry.h"
#include "security/audit.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"

namespace security {
namespace {

// Picks the explanation shown in the dialog. Kinds without a case of their own, such as 2 or a
// negative number, get the general text. The kind changes nothing but this text: the password
// check and the audit row are the same for all of them.
QString motivo(int tipo) {
  switch (tipo) {
    case 0:
      return QStringLiteral(
          "Se Você esta tentando alterar um orçamento e não consegue verifique com o gerente da empresa, pois sua senha não "
          "permite este tipo de alteração vá ao cadastro de senhas e coloque esta prioridade.");
    case 1:
      return QStringLiteral(
          "Se Você esta tentando alterar um Vendedor e não consegue verifique com o gerente da empresa, pois sua senha não "
          "permite este tipo de alteração vá ao cadastro de senhas e coloque esta prioridade.");
    case 3:
      return QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa.");
    default:
      return QStringLiteral(
          "Se Você esta tentando Fazer alteração e não consegue verifique com o gerente da empresa, pois sua senha não "
          "permite este tipo de alteração vá ao cadastro de senhas e coloque esta prioridade.");
  }
}

}  // namespace

bool confereliberacao(const QString& digitada, const QString& guardada) {
  // This test has to come first: an empty typed text would otherwise equal an empty stored one in
  // the last comparison and count as a match. It matters to callers of umadasliberacoes, which
  // does not test for blank input itself.
  if (guardada.isEmpty()) return false;
  // The prefix tells the two storage forms apart. A hash can't be compared as text, so it goes to
  // conferesenha; anything without the prefix is compared directly.
  if (guardada.startsWith(QLatin1String("$argon2"))) return conferesenha(digitada, guardada);
  return digitada.compare(guardada, Qt::CaseInsensitive) == 0;
}

bool umadasliberacoes(const QString& digitada) {
  const common::SystemSettings& c = common::configuracoes();
  // Either password is enough, and the second is checked only when the first does not match. A
  // setting left empty simply never matches, so an installation may use one password or none.
  return confereliberacao(digitada, c.senhaliberacao1) || confereliberacao(digitada, c.senhaliberacao2);
}

bool liberaalteracao(int tipo) {
  // The dialog becomes the active window: the row names the form that asked.
  ui::FormBase* atual = ui::forms().formatual();
  // With no active form the caption is empty, and the audit row is still written.
  const QString legenda = atual ? atual->windowTitle() : QString();
  // The cast is unchecked: it relies on the registry holding a liberaalt under this very name.
  auto* dialogo = static_cast<liberaalt*>(ui::forms().get(QStringLiteral("liberaalt")));
  // Set on each call, before the dialog is shown, so the text of an earlier caller with another
  // kind can't remain on the label.
  dialogo->Label1->setText(motivo(tipo));
  // The text box is read right after this call, so the code depends on the modal display returning
  // only once the user has closed the dialog.
  ui::forms().show(QStringLiteral("liberaalt"), ui::ShowMode::Modal);
  const QString digitada = dialogo->Text1->text();
  // Emptied before any of the returns below, so the typed password does not stand in the box when
  // the dialog is opened again, whatever the outcome.
  dialogo->Text1->clear();
  // Trimming serves this test alone. The check gets the text as typed, so " abc" does not match a
  // stored clear value "abc".
  if (digitada.trimmed().isEmpty()) return false;
  const bool liberou = umadasliberacoes(digitada);
  if (liberou)
    gravaevento(usuario().usuariologado, QStringLiteral("Alterou Mediante Senha na Tela"), legenda, QStringLiteral("True"));
  else
    gravaevento(usuario().usuariologado, QStringLiteral("Tentou Alterar Mediante Senha Sem Sucesso "), legenda,
                QStringLiteral("False"));
  // The answer is worked out once, before the audit row is written, so the row and the caller
  // agree on it.
  return liberou;
}

}  // namespace security
