/*
 * Looks up the help text of a screen's button in the database and shows it in the modal help
 * window, or offers to let the user write the missing text there. mostraajuda runs the query and
 * hands a found text to exibeajuda; both reach the window through janelaajuda, so what the first
 * sets on it is there for the second. Each path fills the window before the modal show and unloads
 * it afterwards, so the next call starts with a fresh one.
 */
#include "shell/ajuda.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "security/logged_user.h"
#include "shell/suspend.h"

namespace shell {
namespace {

const QString kErro = QStringLiteral("Ocorreu um erro: provavelmente o help para este botao ainda não esta pronto!");

// The help window, made afresh when the last one was closed.
suspend* janelaajuda() { return qobject_cast<suspend*>(ui::forms().get(QStringLiteral("suspend"))); }

}  // namespace

void ocultabotoesajuda(ui::FormBase& formulario) {
  if (security::usuario().ajudaativa) return;
  // Tested against the whole object name: chelp(3) and CHELP(12) match, chelp and chelp(3)x do
  // not.
  static const QRegularExpression chelp(QStringLiteral("^chelp\\(\\d+\\)$"), QRegularExpression::CaseInsensitiveOption);
  for (QWidget* botao : formulario.findChildren<QWidget*>(chelp)) botao->hide();
}

void mostraajuda(int botao, const QString& tela) {
  if (!security::usuario().ajudaativa) return;
  try {
    db::RecordSet rs = db::connections()
                           .get(QStringLiteral("BNC2"))
                           .query(QStringLiteral("SELECT * FROM ajuda WHERE tela = ? AND botao = ?"), {tela, botao});
    if (rs.count() > 0) {
      rs.moveFirst();
      // A row whose text is NULL counts as help not ready: the user gets the message, not the
      // offer to write one.
      if (rs["DESCRIÇAO"].isNull()) {
        common::exibemensagem(kErro);
        return;
      }
      suspend* janela = janelaajuda();
      if (!janela) return;
      janela->data1 = rs;
      exibeajuda(rs["DESCRIÇAO"].text(), rs["tela"].text(), int(rs["botao"].toInt()));
      return;
    }
    // A missing general help ends silently, before the question.
    if (botao == 999) return;
    const int resposta = ui::dialogs().msgBox(
        QStringLiteral(
            "Ainda não Existe um help para este campo! Você pode Digitar uma descrição e enviar para a Quilmar e ajudar "
            "a construir este help, deseja fazer isso?"),
        ui::vbYesNo + ui::vbQuestion, common::shared().titulomsg);
    if (resposta != ui::vbYes) return;
    suspend* janela = janelaajuda();
    if (!janela) return;
    // Number and mode are set before show(), because the modal call returns only when the window
    // closes.
    janela->botaoajuda = botao;
    janela->modoescrita(tela);
    ui::forms().show(QStringLiteral("suspend"), ui::ShowMode::Modal);
    ui::forms().unload(QStringLiteral("suspend"));
  } catch (const std::exception&) {
    common::exibemensagem(kErro);
  }
}

void exibeajuda(const QString& texto, const QString& tela, int botao) {
  ui::resumeNext([&] {
    suspend* janela = janelaajuda();
    if (!janela) return;
    janela->botaoajuda = botao;
    janela->setWindowTitle(tela.toUpper());
    janela->Text1->setPlainText(texto);
    ui::forms().show(QStringLiteral("suspend"), ui::ShowMode::Modal);
    ui::forms().unload(QStringLiteral("suspend"));
  });
}

}  // namespace shell
