#include "mail/emailform.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_builder.h"

namespace mail {
namespace {

// The party kind: the number opcaoform begins with ("1X" is 1), else 0.
int tipoCadastro(const QString& opcao) {
  static const QRegularExpression inicio(QStringLiteral(R"(^\s*(\d+))"));
  const auto m = inicio.match(opcao);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

}  // namespace

EmailForm::EmailForm() : ui::FormBase(QStringLiteral("EmailForm")) {
  setWindowTitle(QStringLiteral("in"));
  resize(520, 320);
  ui::FormBuilder b(*this);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  Text1->hide();
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"));
  ListView1->setColumns({{QStringLiteral("Email"), 233}, {QStringLiteral("Nome"), 96}, {QStringLiteral("Cargo"), 96}});
  ListView1->setCheckboxes(true);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Ok"));
  b.onClick(CommandXPFree1, &EmailForm::CommandXPFree1_Click);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListView1);
  layout->addWidget(CommandXPFree1, 0, Qt::AlignRight);
}

void EmailForm::Form_Activate() {
  db::RecordSet& rsgeral = db::sharedRecordSet(QStringLiteral("rsgeral"));
  rsgeral.close();
  rsgeral.open(common::bancmail(), QStringLiteral("SELECT * FROM [Emails] WHERE CODIGO = ? AND tipo = ?"),
               {Text1->text(), tipoCadastro(common::shared().opcaoform)});
  if (rsgeral.count() == 0) return;
  ListView1->clear();
  for (rsgeral.moveFirst(); !rsgeral.eof(); rsgeral.moveNext()) {
    const db::Value email = rsgeral["email"];
    if (email.isNull()) continue;  // no address to offer
    ListView1->addItem(email.text(), {rsgeral["nome"].text().toLower(), rsgeral["cargo"].text().toLower()});
  }
}

void EmailForm::CommandXPFree1_Click() {
  QStringList marcados;
  for (const QTreeWidgetItem* item : ListView1->checkedItems()) marcados << item->text(0);
  common::shared().enderecosemail = marcados.join(u';');
  closeForm();
}

}  // namespace mail
