/*
 * Builds the About window entirely in its constructor: the menu bar, three text lines and a button
 * are created first, then stacked in one vertical layout. The button and the sair menu entry both
 * end in closeForm().
 */
#include "company/tarvendo.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/installation.h"
#include "platform/ui/form_builder.h"

namespace company {

tarvendo::tarvendo() : ui::FormBase(QStringLiteral("Tarvendo")) {
  setWindowTitle(QStringLiteral("Sobre"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  menu = new QMenuBar(this);
  QMenu* opc = menu->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  QAction* sair = opc->addAction(QStringLiteral("Sai&r"));
  sair->setObjectName(QStringLiteral("sair"));
  // F12 triggers sair from the keyboard, so it closes the window through the handler connected
  // below.
  sair->setShortcut(QKeySequence(Qt::Key_F12));
  QMenu* ajuda = menu->addMenu(QStringLiteral("&?"));
  ajuda->setObjectName(QStringLiteral("ajuda"));
  QAction* conteudo = ajuda->addAction(QStringLiteral("Conteúdo"));
  conteudo->setObjectName(QStringLiteral("conteudo"));
  conteudo->setShortcut(QKeySequence(Qt::Key_F1));  // no action of its own

  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral("Sistema Para Empresas de Manutenção em Extintores de Incêndio"));
  Label1->setFont(QFont(QStringLiteral("Times New Roman"), 14, QFont::Bold));
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  Label4 = b.add<QLabel>(QStringLiteral("Label4"));
  QString fabricante = QStringLiteral("Produzido por: Tarvendo");
  const QString telefone = common::instalacao().telefonesuporte.trimmed();
  // A blank phone in the installation settings drops the separator too; "555" would give
  // "Produzido por: Tarvendo - 555".
  if (!telefone.isEmpty()) fabricante += QStringLiteral(" - ") + telefone;
  Label4->setText(fabricante);
  QLabel* credito = b.add(Label3, 0);
  credito->setText(QStringLiteral("Programação e Analize: Equipe Tarvendo"));
  cmd = b.add<QPushButton>(QStringLiteral("cmd"));
  cmd->setText(QStringLiteral("&Ok"));
  cmd->setDefault(true);
  b.onClick(cmd, [this] { closeForm(); });
  b.onClick(sair, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  // The layout keeps the menu bar above its items, so it is not added as a widget.
  layout->setMenuBar(menu);
  layout->addWidget(Label1);
  layout->addWidget(Label4);
  layout->addWidget(credito);
  // The alignment keeps the button at its own size instead of stretching it across the window.
  layout->addWidget(cmd, 0, Qt::AlignCenter);
  resize(440, 220);
}

}  // namespace company
