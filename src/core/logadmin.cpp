/*
 * Builds a small login dialog and reports how it was left through the modal result: 1 for Ok, 0
 * for Cancelar. It neither checks nor stores what was typed; the text stays in the public boxes
 * usuario and senha for whoever opened the form.
 */
#include "core/logadmin.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/form_builder.h"

namespace core {

logadmin::logadmin() : ui::FormBase(QStringLiteral("logadmin")) {
  setWindowTitle(QStringLiteral("Administrador do Servidor"));
  setWindowFlags(Qt::Dialog);
  ui::FormBuilder b(*this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Para criar o banco de dados, entre com o usuário administrador do servidor PostgreSQL."
                                " Estes dados não são guardados."),
                 this),
      0, 0, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Usuário:"), this), 1, 0);
  usuario = b.add<QLineEdit>(QStringLiteral("usuario"));
  layout->addWidget(usuario, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Senha:"), this), 2, 0);
  senha = b.add<QLineEdit>(QStringLiteral("senha"));
  senha->setEchoMode(QLineEdit::Password);
  layout->addWidget(senha, 2, 1);
  ok = b.add<QPushButton>(QStringLiteral("ok"));
  ok->setText(QStringLiteral("&Ok"));
  cancelar = b.add<QPushButton>(QStringLiteral("cancelar"));
  cancelar->setText(QStringLiteral("&Cancelar"));
  layout->addWidget(ok, 3, 0);
  layout->addWidget(cancelar, 3, 1);
  // The result is set before closeForm, so it is already in place when the modal wait ends. Ok
  // gives 1 even with empty boxes, so an empty login has to be handled by the code that uses it.
  b.onClick(ok, [this] {
    setModalResult(1);
    closeForm();
  });
  b.onClick(cancelar, [this] {
    setModalResult(0);
    closeForm();
  });
}

}  // namespace core
