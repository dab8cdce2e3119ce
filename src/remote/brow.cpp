#include "remote/brow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/shell.h"

namespace remote {

QString enderecoweb(const QString& endereco) {
  const QUrl url(endereco.trimmed(), QUrl::TolerantMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
    return {};
  return url.toString(QUrl::FullyEncoded);
}

brow::brow() : ui::FormBase(QStringLiteral("brow")) {
  setWindowTitle(QStringLiteral("Consultar Cnpj Receita"));
  resize(640, 420);
  ui::FormBuilder b(*this);
  emailview = b.add<QPlainTextEdit>(QStringLiteral("emailview"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Extrair os Dados"));
  CommandXPFree1->setVisible(false);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), Frame1);
  CommandXPFree4->setText(QStringLiteral("Imprimir"));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), Frame1);
  CommandXPFree5->setText(QStringLiteral("Email"));
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), Frame1);
  CommandXPFree6->setText(QStringLiteral("Fechar"));

  b.onClick(CommandXPFree1, &brow::CommandXPFree1_Click);
  b.onClick(CommandXPFree6, &brow::CommandXPFree6_Click);

  auto* botoes = new QHBoxLayout(Frame1);
  for (QPushButton* botao : {CommandXPFree4, CommandXPFree5, CommandXPFree6}) botoes->addWidget(botao);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(emailview);
  layout->addWidget(CommandXPFree1, 0, Qt::AlignRight);
  layout->addWidget(Frame1);
}

void brow::Form_Activate() {
  const QString endereco = common::shared().caminhoarquivo;
  if (endereco.trimmed().isEmpty()) return;
  const QString web = enderecoweb(endereco);
  if (web.isEmpty()) {
    common::exibemensagem(QStringLiteral("Endereço inválido: ") + endereco);
    return;
  }
  ui::shell().openDocument(web);
}

void brow::CommandXPFree1_Click() {
  const QString pagina = emailview->toPlainText();
  if (pagina.trimmed().isEmpty() || pagina.contains(QStringLiteral("CNPJ não é válido")))
    common::exibemensagem(QStringLiteral("Não Há Dados para Extrair"));
}

void brow::CommandXPFree6_Click() { closeForm(); }

}  // namespace remote
