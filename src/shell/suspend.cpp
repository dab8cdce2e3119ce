/*
 * Shows a help text that can be copied, followed by a film, or edited and mailed as a suggestion.
 * The row in data1 and the number in botaoajuda are set from outside before the window is used,
 * while modoescrita prepares it for a text that does not exist yet. The handlers tell the two uses
 * apart by whether data1 stands on a row.
 */
#include "shell/suspend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/installation.h"
#include "common/msgxp.h"
#include "mail/outlook_mail.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "shell/ajustes.h"

namespace shell {
namespace {

// The test for an open set comes first, so a closed one, as in write mode, is never asked for its
// count or position.
bool temlinha(const db::RecordSet& rs) { return rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs.bof(); }

}  // namespace

suspend::suspend() : ui::FormBase(QStringLiteral("suspend")) {
  setWindowFlags(Qt::Dialog);
  resize(560, 380);
  ui::FormBuilder b(*this);
  Text1 = b.add<QPlainTextEdit>(QStringLiteral("Text1"));
  Label2 = b.add<QLabel>(QStringLiteral("Label2"));
  Label2->setWordWrap(true);
  Label2->setText(QStringLiteral(
      "Vc poderá editar este conteúdo para enviar para a quilmar como sujestão. mas o mesmo nao será salvo. é necessario "
      "te o OUTLOOK instalado e devidamente configurado."));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok fechar"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("Copiar p/ área transfer."));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"));
  CommandXPFree3->setText(QStringLiteral("Enviar a minha descrição para a Quilmar"));
  Comx4 = b.add<QPushButton>(QStringLiteral("Comx4"));
  Comx4->setText(QStringLiteral("Continuo não entendendo nada Ver Video aula"));
  // Stays hidden unless Form_Activate finds a row that names a film.
  Comx4->hide();
  b.onClick(CommandXPFree1, &suspend::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &suspend::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &suspend::CommandXPFree3_Click);
  b.onClick(Comx4, &suspend::Comx4_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1, 1);
  layout->addWidget(Label2);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* p : {CommandXPFree1, CommandXPFree2, CommandXPFree3, Comx4}) botoes->addWidget(p);
  layout->addLayout(botoes);
}

// Closing data1 is what switches the handlers over: the send button then checks for blank text
// instead of comparing with a stored one, and the film button has nothing to open. The title set
// here also goes into the mail as the screen name.
void suspend::modoescrita(const QString& tela) {
  data1.close();
  setWindowTitle(tela.toUpper());
  Text1->setPlainText(QStringLiteral("Digite sua Descrição Aqui"));
  CommandXPFree1->hide();
  CommandXPFree2->hide();
}

void suspend::Form_Activate() {
  // A read that fails here leaves the film button hidden and the help text still usable.
  ui::resumeNext([this] {
    if (temlinha(data1) && !data1["video aula"].isNull()) Comx4->show();
  });
}

void suspend::CommandXPFree1_Click() { closeForm(); }

void suspend::CommandXPFree2_Click() {
  ui::shell().clearClipboard();
  ui::shell().setClipboardText(QStringLiteral("\n") + Text1->toPlainText());
  common::exibemensagem(QStringLiteral("Conteúdo foi copiado para a area de transferencia"));
}

void suspend::Comx4_Click() {
  ui::resumeNext([this] {
    if (temlinha(data1)) common::abrefilme(data1["video aula"].text());
  });
}

void suspend::CommandXPFree3_Click() {
  const QString texto = Text1->toPlainText();
  // The comparison ignores case and outer spaces, so a stored "Salva a ficha" and a typed " salva
  // a ficha " count as unchanged and the window closes without a mail.
  if (temlinha(data1)) {
    // The text shown, sent back unchanged, is no suggestion.
    if (data1["descriçao"].text().trimmed().toLower() == texto.trimmed().toLower()) {
      closeForm();
      return;
    }
  } else if (texto.trimmed().isEmpty()) {
    closeForm();
    return;
  }
  // The body is HTML, so the title and the typed text are escaped; otherwise a "<" in them would
  // be read as the start of a tag.
  const QString corpo = QStringLiteral("Tela: ") + windowTitle().toHtmlEscaped() + QStringLiteral("<br>Botão: ") +
                        QString::number(botaoajuda) + QStringLiteral("<br>Descrição: ") + texto.toHtmlEscaped() +
                        QStringLiteral("<br><br><br>");
  QString destinatario = ajustes().emailsugestoes;
  if (!destinatario.isEmpty())
    mail::enviaemailoutlook(corpo, destinatario, QStringLiteral("Inclusão de Tópico em botão"), QString());
  common::exibemensagem(QStringLiteral(
      "Sua Sujestão será analizada e se for condizente estaremos anexando ao nosso help e na proxima atualização estará "
      "disponivel."));
  closeForm();
}

}  // namespace shell
