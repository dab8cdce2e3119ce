/*
 * Builds a compact posts form with the code, the city, the municipality code and the source, and
 * leads from it to other forms. The code box t(0) drives the price list: the code is checked
 * against the database, put into the shared selection and then taken up by "lista1". The source
 * list starts empty and is filled after a visit to the sources picker.
 */
#include "registers/cadastro1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "registers/lista1.h"
#include "registers/post_price_list_record.h"
#include "registers/source_record.h"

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
  C = b.add<QComboBox>(QStringLiteral("C"));
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("..."));
  Command1->setToolTip(QStringLiteral("Cadastrar Fontes"));
  b.onClick(CommandXPFree7, &cadastro1::CommandXPFree7_Click);
  b.onClick(Command1, &cadastro1::Command1_Click);
  // Esc in a field shows the main toolbar and closes the register.
  b.onKeyPress(t, [this](int, int& KeyAscii) {
    if (KeyAscii != ui::vbKeyEscape) return;
    // Zeroing the key consumes it, so Esc is not handled a second time by the field.
    KeyAscii = 0;
    common::barraprincipal(true);
    closeForm();
  });

  auto* linha = new QHBoxLayout;
  linha->addWidget(cidade, 1);
  linha->addWidget(CommandXPFree7);
  auto* layout = new QFormLayout(this);
  layout->setMenuBar(barra);
  layout->addRow(QStringLiteral("CÓDIGO"), posto);
  layout->addRow(QStringLiteral("Cidade"), linha);
  layout->addRow(QStringLiteral("Codigo"), codigo);
  auto* fonte = new QHBoxLayout;
  fonte->addWidget(C, 1);
  fonte->addWidget(Command1);
  layout->addRow(QStringLiteral("Fonte"), fonte);
  resize(420, 180);
}

void cadastro1::CommandXPFree7_Click() { ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal); }

void cadastro1::Command1_Click() {
  // The picker opens only if the main menu's own item for the sources is active, so this button
  // gives no way round a disabled item.
  if (!common::itemprincipalativo(QStringLiteral("fontx"))) return;
  common::escolhefonte();
  C->clear();
  // The list is already cleared here. If the reading fails, the form stays usable with the entries
  // added so far.
  ui::resumeNext([&] {
    db::RecordSet rs;
    abrefontes(rs, common::bnc());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs[0].text().isEmpty()) C->addItem(rs[0].text());
  });
}

// Requires a post that is stored: a code merely typed, or left empty, has to pass postocadastrado
// before the shared selection is changed.
void cadastro1::lanlist_Click() {
  const QString codigo = t[0]->text();
  bool cadastrado = false;
  try {
    cadastrado = postocadastrado(common::bnc5(), codigo);
  } catch (const db::DbError& erro) {
    common::exibemensagem(erro.description());
    return;
  }
  if (!cadastrado) {
    common::exibemensagem(QStringLiteral("Cliente não Cadastrado!"), 48, common::shared().titulomsg);
    return;
  }
  // Set before "lista1" is shown, so a list that is opened now can find the code there.
  common::shared().codigoselecionado = codigo;
  // An open list follows the post asked for.
  if (auto* lista = static_cast<lista1*>(ui::forms().loaded(QStringLiteral("lista1")))) lista->carregaposto(codigo);
  // Runs for an open list too, after it has been moved to the new post.
  ui::forms().show(QStringLiteral("lista1"));
}

}  // namespace registers
