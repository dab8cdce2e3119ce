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
  ListView1 = b.add<QTreeWidget>(QStringLiteral("ListView1"));
  ListView1->setColumnCount(3);
  ListView1->setHeaderLabels({QStringLiteral("Email"), QStringLiteral("Nome"), QStringLiteral("Cargo")});
  ListView1->setRootIsDecorated(false);
  ListView1->setColumnWidth(0, 233);
  ListView1->setColumnWidth(1, 96);
  ListView1->setColumnWidth(2, 96);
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
    auto* item =
        new QTreeWidgetItem(ListView1, {email.text(), rsgeral["nome"].text().toLower(), rsgeral["cargo"].text().toLower()});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
  }
}

void EmailForm::CommandXPFree1_Click() {
  QStringList marcados;
  for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
    if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked) marcados << ListView1->topLevelItem(i)->text(0);
  common::shared().enderecosemail = marcados.join(u';');
  closeForm();
}

}  // namespace mail
