// The due notice mailed from the client card: the user's template in the
// editor, then one mail per address through the program's mail hand-off,
// recorded in the mail archive first.

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>

#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/analise/analise.h"
#include "sales/due_notice_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace sales {

// The notice is written in a panel of its own and sent to the addresses of the card's client.
// ListView1_DblClick fills the sender and the addresses, CommandXPFree9_Click loads the user's
// template and shows the panel, and CommandXPFree10_Click checks, converts the pictures and hands
// the mail to enviaaviso. The panel is only hidden between uses, so its boxes keep their text.
void Analise::montamail() {
  ui::FormBuilder b(*this);
  mail = b.add<ui::FloatingPanel>(QStringLiteral("mail"), gr);
  mail->setCaption(QStringLiteral("Email"));
  mail->resize(720, 460);
  mail->hide();
  auto* g = new QGridLayout(mail);
  g->setContentsMargins(6, 26, 6, 6);
  const char* const rotulos[] = {"De:", "Para:", "Assunto:"};
  // The addresses of the three fields let one loop create the boxes and store them; rotulos,
  // caixas and nomes must stay in the same order.
  QLineEdit** caixas[] = {&txtfrom, &txtTo, &txtSubject};
  const char* const nomes[] = {"txtfrom", "txtTo", "txtSubject"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), mail), i, 0);
    *caixas[i] = b.add<QLineEdit>(QString::fromLatin1(nomes[i]), mail);
    g->addWidget(*caixas[i], i, 1, 1, 2);
  }
  // The subject is set once, when the panel is built; opening the panel does not reset it.
  txtSubject->setText(QStringLiteral("Vencimento de Seus Extintores"));
  g->addWidget(new QLabel(QStringLiteral("Conteúdo"), mail), 3, 0);
  Editor = b.add<QTextEdit>(QStringLiteral("Editor"), mail);
  g->addWidget(Editor, 3, 1, 1, 2);
  CommandXPFree10 = b.add<QPushButton>(QStringLiteral("CommandXPFree10"), mail);
  CommandXPFree10->setText(QStringLiteral("Enviar Agora"));
  CommandXPFree11 = b.add<QPushButton>(QStringLiteral("CommandXPFree11"), mail);
  CommandXPFree11->setText(QStringLiteral("Cancelar/Fechar"));
  g->addWidget(CommandXPFree10, 4, 1);
  g->addWidget(CommandXPFree11, 4, 2);
}

void Analise::CommandXPFree9_Click() {
  const core::StartupState& st = core::startup();
  // The template is looked up in a folder named after the logged user, so each user can have
  // another text.
  QFile modelo(st.pastadados + st.pastadocumentos + security::usuario().usuariologado +
               QStringLiteral("/email/prospecto.asp"));
  // When the template cannot be opened, the editor keeps what it held.
  if (modelo.open(QIODevice::ReadOnly)) Editor->setHtml(QString::fromUtf8(modelo.readAll()));
  mail->show();
  mail->raise();
}

void Analise::CommandXPFree11_Click() { mail->hide(); }

void Analise::CommandXPFree10_Click() {
  // Hiding the panel does not empty it: the boxes and the editor are still read below.
  mail->hide();
  // Every address is checked before anything is recorded or sent.
  switch (recusaaviso(txtTo->text(), txtSubject->text())) {
    case RecusaAviso::EmailInvalido:
      common::exibemensagem(QStringLiteral("Email Invalido!"), 48, QStringLiteral("Atenção"));
      return;
    case RecusaAviso::SemAssunto:
      common::exibemensagem(QStringLiteral("Entre o Assunto por Favor"));
      return;
    case RecusaAviso::Nenhuma:
      break;
  }
  // The wait cursor starts after the checks, so the refusals above have no cursor to restore.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The editor's local pictures go by their file names.
  const QString html = Editor->toHtml();
  QStringList imagens;
  // The group takes what stands between the quotes of src: an img tag with src="C:/fotos/a.png"
  // yields C:/fotos/a.png.
  const QRegularExpression src(QStringLiteral("<img[^>]*src=\"([^\"]*)\""));
  for (auto m = src.globalMatch(html); m.hasNext();) imagens << m.next().captured(1);
  QStringList falhas;
  try {
    // Failure comes in two ways: an exception is caught below, while addresses that could not be
    // served come back in the list.
    falhas = enviaaviso(txtTo->text(), txtSubject->text(), EmbeddImage1(html, imagens));
  } catch (const std::exception& e) {
    // The cursor is restored before the message box, which would otherwise wait for the user under
    // the hourglass.
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("O email não foi enviado: ") + platform::errorText(e), 48);
    return;
  }
  security::ponteiropadrao();
  if (falhas.isEmpty())
    common::exibemensagem(QStringLiteral("Pronto Email(s) Enviado(s) Para Caixa de Saida do Outlook!"), 48,
                          QStringLiteral("Atenção"));
  else
    common::exibemensagem(QStringLiteral("O email não foi enviado para: ") + falhas.join(QStringLiteral("; ")), 48);
}

}  // namespace sales
