/*
 * Lists the users with check boxes and makes the ticked one administrator. Form_Load fills the
 * lines, keeping each user's name as the line's key; the button hands the address and that key to
 * tornaadministrador and closes the form. With nothing ticked it shows a message and stays open.
 */
#include "security/selecadmin.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "security/logged_user.h"
#include "security/user_record.h"

namespace security {

selecadmin::selecadmin() : ui::FormBase(QStringLiteral("selecadmin")) {
  setWindowTitle(QStringLiteral("Selecione um Administrador"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"));
  ListView1->setColumns({{QStringLiteral("Email"), 260}, {QStringLiteral("Usuário")}});
  ListView1->setCheckboxes(true);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Administrador Selecionado"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1);
  layout->addWidget(CommandXPFree1);
  b.onClick(CommandXPFree1, &selecadmin::CommandXPFree1_Click);
  resize(420, 300);
}

void selecadmin::Form_Load() {
  // Keeps a repeated load from listing the users twice.
  ListView1->clear();
  // An unreadable table leaves the list empty.
  ui::resumeNext([&] {
    for (const Usuario& u : listausuarios(false)) {
      // A user without an address is chosen by name, kept as the line's key.
      ListView1->addItem(u.email, {u.nome.toLower()}, u.nome);
    }
  });
}

void selecadmin::CommandXPFree1_Click() {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* linha = ListView1->topLevelItem(i);
    // Several boxes can be ticked at once; the first from the top wins, because the method returns
    // after handling it.
    if (linha->checkState(0) != Qt::Checked) continue;
    const QString email = linha->text(0);
    // The next login finds no administrator and asks again.
    ui::resumeNext([&] {
      tornaadministrador(email, ui::ListView::keyOf(linha));
      // Reached only when tornaadministrador did not throw, so a failed change leaves the logged
      // user's record alone.
      usuario().emailadministrador = email;
    });
    closeForm();
    return;
  }
  common::exibemensagem(QStringLiteral("Por favor Selecione um Administrador para o sistema!!"), 48, common::shared().titulomsg);
}

}  // namespace security
