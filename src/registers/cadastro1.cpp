#include "registers/cadastro1.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/lista1.h"
#include "registers/post_price_list_record.h"

namespace registers {

cadastro1::cadastro1() : ui::FormBase(QStringLiteral("cadastro1")) {
  setWindowTitle(QStringLiteral("Cadastro de Postos"));
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  lanlist = opcoes->addAction(QStringLiteral("Lançar Lista de Preços"));
  lanlist->setObjectName(QStringLiteral("lanlist"));
  lanlist->setShortcut(QKeySequence(Qt::Key_F11));
  ui::FormBuilder b(*this);
  b.onClick(lanlist, &cadastro1::lanlist_Click);
  QLineEdit* posto = b.add(t, 0);
  QLineEdit* cidade = b.add(t, 6);
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"));
  CommandXPFree7->setText(QStringLiteral("..."));
  QLineEdit* codigo = b.add(t, 15);
  b.onClick(CommandXPFree7, &cadastro1::CommandXPFree7_Click);

  auto* linha = new QHBoxLayout;
  linha->addWidget(cidade, 1);
  linha->addWidget(CommandXPFree7);
  auto* layout = new QFormLayout(this);
  layout->setMenuBar(barra);
  layout->addRow(QStringLiteral("CÓDIGO"), posto);
  layout->addRow(QStringLiteral("Cidade"), linha);
  layout->addRow(QStringLiteral("Codigo"), codigo);
  resize(420, 150);
}

void cadastro1::CommandXPFree7_Click() { ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal); }

}  // namespace registers

namespace registers {

void cadastro1::lanlist_Click() {
  const QString codigo = t[0]->text();
  bool cadastrado = false;
  try {
    cadastrado = postocadastrado(codigo);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return;
  }
  if (!cadastrado) {
    common::exibemensagem(QStringLiteral("Cliente não Cadastrado!"), 48, common::shared().titulomsg);
    return;
  }
  common::shared().codigoselecionado = codigo;
  // An open list follows the post asked for.
  if (auto* lista = static_cast<lista1*>(ui::forms().loaded(QStringLiteral("lista1")))) lista->carregaposto(codigo);
  ui::forms().show(QStringLiteral("lista1"));
}

}  // namespace registers
