#include "security/selecadmin.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "security/logged_user.h"
#include "security/user_record.h"

namespace security {

selecadmin::selecadmin() : ui::FormBase(QStringLiteral("selecadmin")) {
  setWindowTitle(QStringLiteral("Selecione um Administrador"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  ListView1 = b.add<QTreeWidget>(QStringLiteral("ListView1"));
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral("Email"), QStringLiteral("Usuário")});
  ListView1->setRootIsDecorated(false);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Administrador Selecionado"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1);
  layout->addWidget(CommandXPFree1);
  b.onClick(CommandXPFree1, &selecadmin::CommandXPFree1_Click);
  resize(420, 300);
}

void selecadmin::Form_Load() {
  ListView1->clear();
  try {
    for (const Usuario& u : listausuarios(false)) {
      auto* linha = new QTreeWidgetItem(ListView1);
      linha->setText(0, u.email);
      linha->setText(1, u.nome.toLower());
      // A user without an address is chosen by name.
      linha->setData(1, Qt::UserRole, u.nome);
      linha->setCheckState(0, Qt::Unchecked);
    }
  } catch (const std::exception&) {
    // An unreadable table leaves the list empty.
  }
}

void selecadmin::CommandXPFree1_Click() {
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* linha = ListView1->topLevelItem(i);
    if (linha->checkState(0) != Qt::Checked) continue;
    const QString email = linha->text(0);
    try {
      tornaadministrador(email, linha->data(1, Qt::UserRole).toString());
      usuario().emailadministrador = email;
    } catch (const std::exception&) {
      // The next login finds no administrator and asks again.
    }
    closeForm();
    return;
  }
  common::exibemensagem(QStringLiteral("Por favor Selecione um Administrador para o sistema!!"), 48, common::shared().titulomsg);
}

}  // namespace security
