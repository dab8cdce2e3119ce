// frmEmail's block-list panels: the sender list (Frame3), registering a
// sender for the checked accounts (Frame4), a sender's rule and earlier
// mails (Frame5), and the server list (GroupXPFree1).

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/shared.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "mail/frmemail.h"
#include "mail/mail_state.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/select_on_focus.h"

namespace mail {
namespace {

constexpr int Caminho = Qt::UserRole;  // an earlier mail's stored file

QLabel* rotulo(QWidget* pai, const QString& texto, int x, int y, int largura) {
  auto* l = new QLabel(texto, pai);
  l->setGeometry(x, y, largura, 18);
  return l;
}

}  // namespace

void frmEmail::montapaineis(ui::FormBuilder& b) {
  data1 = new db::DataControl(this);
  data3 = new db::DataControl(this);

  Frame3 = b.add<QGroupBox>(QStringLiteral("Frame3"));
  Frame3->setTitle(QStringLiteral("Duplo Clique para Excluir"));
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), Frame3);
  DataGrid1->setDataSource(data1);
  b.onDblClick(DataGrid1, &frmEmail::DataGrid1_DblClick);
  rotulo(Frame3, QStringLiteral("Email do Usuário"), 8, 262, 200);
  Combo5 = b.add<QComboBox>(QStringLiteral("Combo5"), Frame3);
  Combo5->setEditable(true);
  rotulo(Frame3, QStringLiteral("Digite o email ou parte dele"), 8, 306, 200);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), Frame3);
  connect(Text1, &QLineEdit::returnPressed, this, [this] { Command7_Click(); });
  rotulo(Frame3, QStringLiteral("Ordenar Por"), 300, 262, 200);
  Combo4 = b.add<QComboBox>(QStringLiteral("Combo4"), Frame3);
  Combo4->addItems(ordensremetentes());
  Command7 = b.add<QPushButton>(QStringLiteral("Command7"), Frame3);
  Command7->setText(QStringLiteral("Pesquisar"));
  b.onClick(Command7, &frmEmail::Command7_Click);
  Command9 = b.add<QPushButton>(QStringLiteral("Command9"), Frame3);
  Command9->setText(QStringLiteral("Filtrar"));
  b.onClick(Command9, &frmEmail::Command9_Click);
  Command8 = b.add<QPushButton>(QStringLiteral("Command8"), Frame3);
  Command8->setText(QStringLiteral("Ok"));
  b.onClick(Command8, &frmEmail::Command8_Click);
  Command10 = b.add<QPushButton>(QStringLiteral("Command10"), Frame3);
  Command10->setText(QStringLiteral("Cadastrar Email"));
  b.onClick(Command10, &frmEmail::Command10_Click);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), Frame3);
  CommandXPFree3->setText(QStringLiteral("Servidores Bloqueados"));
  b.onClick(CommandXPFree3, &frmEmail::CommandXPFree2_Click);
  Command6 = b.add<QPushButton>(QStringLiteral("Command6"), Frame3);
  Command6->setText(QStringLiteral("X"));
  b.onClick(Command6, [this] { Frame3->hide(); });

  Frame4 = b.add<QGroupBox>(QStringLiteral("Frame4"));
  Frame4->setTitle(QStringLiteral("Cadastrar Email"));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), Frame4);
  connect(Text2, &QLineEdit::returnPressed, this, [] { common::enviatecla(ui::vbKeyTab, true); });
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), Frame4);
  Option1->setText(QStringLiteral("Sempre apagar"));
  Option1->setChecked(true);
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), Frame4);
  Option2->setText(QStringLiteral("Não Apagar"));
  auto* aviso = rotulo(Frame4, QStringLiteral("Marque na lista ao lado para quais emails deverá ser cadastrado este email"), 8,
                       78, 300);
  aviso->setWordWrap(true);
  aviso->resize(300, 36);
  Command11 = b.add<QPushButton>(QStringLiteral("Command11"), Frame4);
  Command11->setText(QStringLiteral("Cadastrar"));
  b.onClick(Command11, &frmEmail::Command11_Click);
  Command12 = b.add<QPushButton>(QStringLiteral("Command12"), Frame4);
  Command12->setText(QStringLiteral("X"));
  b.onClick(Command12, [this] { Frame4->hide(); });

  Frame5 = b.add<QGroupBox>(QStringLiteral("Frame5"));
  Frame5->setTitle(QStringLiteral("Mudar Status e Ver Anteriores"));
  b.add(Option3, 0, Frame5)->setText(QStringLiteral("Apagar Sempre que Chegar"));
  b.add(Option3, 1, Frame5)->setText(QStringLiteral("Não Apagar"));
  Command13 = b.add<QPushButton>(QStringLiteral("Command13"), Frame5);
  Command13->setText(QStringLiteral("Mudar Agora"));
  b.onClick(Command13, &frmEmail::Command13_Click);
  rotulo(Frame5, QStringLiteral("Emails Anteriores"), 8, 78, 200);
  ListView2 = b.add<QTreeWidget>(QStringLiteral("ListView2"), Frame5);
  ListView2->setHeaderLabels({QStringLiteral("Email"), QStringLiteral("Data Recebimento")});
  ListView2->setRootIsDecorated(false);
  connect(ListView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView2_Click(item); });
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), Frame5);
  CommandXPFree1->setText(QStringLiteral("Acrescentar a lista de servidores bloqueados"));
  b.onClick(CommandXPFree1, &frmEmail::CommandXPFree1_Click);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), Frame5);
  CommandXPFree2->setText(QStringLiteral("Ver a lista de Servidores Bloqueados"));
  b.onClick(CommandXPFree2, &frmEmail::CommandXPFree2_Click);
  Command14 = b.add<QPushButton>(QStringLiteral("Command14"), Frame5);
  Command14->setText(QStringLiteral("X"));
  b.onClick(Command14, [this] { Frame5->hide(); });

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("Servidores Bloqueados (Duplo Click para Mudar Status)"));
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), GroupXPFree1);
  DBGrid2->setDataSource(data3);
  b.onDblClick(DBGrid2, &frmEmail::DBGrid2_DblClick);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), GroupXPFree1);
  b.onGotFocus(Text3, [this] { ui::selectOnFocus(Text3, ui::FocusSelection::WholeText); });
  b.onKeyPress(Text3, &frmEmail::Text3_KeyPress);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), GroupXPFree1);
  CommandXPFree4->setText(QStringLiteral("Pesquisar"));
  b.onClick(CommandXPFree4, &frmEmail::CommandXPFree4_Click);
  TopbuttonsXPFree1 = b.add<QPushButton>(QStringLiteral("TopbuttonsXPFree1"), GroupXPFree1);
  TopbuttonsXPFree1->setText(QStringLiteral("X"));
  b.onClick(TopbuttonsXPFree1, [this] { GroupXPFree1->hide(); });

  Frame3->setGeometry(8, 8, 560, 420);
  DataGrid1->setGeometry(8, 22, 544, 234);
  Combo5->setGeometry(8, 280, 280, 24);
  Text1->setGeometry(8, 324, 280, 24);
  Combo4->setGeometry(300, 280, 252, 24);
  Command7->setGeometry(300, 324, 120, 26);
  Command9->setGeometry(432, 324, 120, 26);
  Command8->setGeometry(8, 360, 120, 26);
  Command10->setGeometry(140, 360, 150, 26);
  CommandXPFree3->setGeometry(302, 360, 250, 26);
  Command6->setGeometry(530, 0, 22, 20);
  Frame4->setGeometry(576, 8, 320, 170);
  Text2->setGeometry(8, 22, 304, 24);
  Option1->setGeometry(8, 52, 150, 22);
  Option2->setGeometry(160, 52, 150, 22);
  Command11->setGeometry(8, 122, 120, 28);
  Command12->setGeometry(290, 0, 22, 20);
  Frame5->setGeometry(576, 186, 410, 340);
  Option3[0]->setGeometry(8, 22, 200, 22);
  Option3[1]->setGeometry(210, 22, 190, 22);
  Command13->setGeometry(8, 48, 120, 26);
  ListView2->setGeometry(8, 98, 394, 160);
  CommandXPFree1->setGeometry(8, 266, 394, 28);
  CommandXPFree2->setGeometry(8, 300, 394, 28);
  Command14->setGeometry(380, 0, 22, 20);
  GroupXPFree1->setGeometry(200, 40, 420, 360);
  DBGrid2->setGeometry(8, 22, 404, 262);
  Text3->setGeometry(8, 294, 270, 24);
  CommandXPFree4->setGeometry(286, 292, 126, 28);
  TopbuttonsXPFree1->setGeometry(390, 0, 22, 20);
  for (QWidget* painel : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame5),
                          static_cast<QWidget*>(GroupXPFree1)})
    painel->hide();
}

QStringList frmEmail::contasmarcadas() const {
  QStringList r;
  for (int i = 0; i < ListView1->count(); ++i)
    if (ListView1->item(i)->checkState(0) == Qt::Checked) r << ListView1->item(i)->text(0);
  return r;
}

void frmEmail::Command5_Click() {
  const QStringList contas = contasmarcadas();
  if (!contas.isEmpty()) listaremetentes(*data1, {.contas = contas}, QStringLiteral("Usuario,Email,Data Desc"));
  Frame3->show();
  Frame3->raise();
}

void frmEmail::Command7_Click() {
  if (Text1->text().trimmed().isEmpty()) return;
  listaremetentes(*data1, {.contem = Text1->text()}, Combo4->currentText());
}

void frmEmail::Command8_Click() { listaremetentes(*data1, {}, Combo4->currentText()); }

void frmEmail::Command9_Click() { listaremetentes(*data1, {.usuario = Combo5->currentText()}, Combo4->currentText()); }

void frmEmail::Command10_Click() {
  Command5_Click();
  Frame4->show();
  Frame4->raise();
  Text2->clear();
  Text2->setFocus();
}

void frmEmail::Command11_Click() {
  if (!cadastraremetente(common::bancmail(), Text2->text(), contasmarcadas(), Option1->isChecked(), ui::clock().now())) {
    ui::dialogs().msgBox(QStringLiteral("Entre um Email válido..."), ui::vbExclamation, QStringLiteral("Atenção"));
    return;
  }
  listaremetentes(*data1, {}, QStringLiteral("Usuario,Email,Data Desc"));
}

void frmEmail::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  Frame5->show();
  Frame5->raise();
  const QVariant apagar = data1->recordset().value(QStringLiteral("apagar"));
  Option3[!apagar.isNull() && apagar.toBool() ? 0 : 1]->setChecked(true);
  const std::vector<EmailAnterior> anteriores =
      emailsanteriores(pastaarquivo(), data1->recordset().value(QStringLiteral("email")).toString());
  if (anteriores.empty()) {
    ui::dialogs().msgBox(QStringLiteral("Não Ha Emails Anteriores!!"), ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  ListView2->clear();
  for (const EmailAnterior& e : anteriores) {
    auto* item = new QTreeWidgetItem(ListView2, {e.remetente, e.data});
    item->setData(0, Caminho, e.caminho);
  }
}

void frmEmail::ListView2_Click(QTreeWidgetItem* item) {
  if (!item) return;
  Frame5->hide();
  Frame3->hide();
  mostraemail(item->data(0, Caminho).toString());
  QFont f = item->font(0);
  f.setBold(false);
  item->setFont(0, f);
}

void frmEmail::Command13_Click() {
  if (!DataGrid1->moveToCurrentRow()) return;
  const db::RecordSet& r = data1->recordset();
  mudaregra(common::bancmail(), r.value(QStringLiteral("email")).toString(), r.value(QStringLiteral("usuario")).toString(),
            Option3[0]->isChecked());
  data1->refresh();
}

void frmEmail::CommandXPFree1_Click() {
  if (!DataGrid1->moveToCurrentRow()) return;
  acrescentaservidor(common::bancmail(), chaveservidor(data1->recordset().value(QStringLiteral("email")).toString()));
}

void frmEmail::CommandXPFree2_Click() {
  listaservidores(*data3);
  GroupXPFree1->show();
  GroupXPFree1->raise();
}

void frmEmail::DBGrid2_DblClick() {
  if (!DBGrid2->moveToCurrentRow()) return;
  trocaservidor(common::bancmail(), data3->recordset().value(QStringLiteral("servidor")).toString());
  data3->refresh();
}

void frmEmail::CommandXPFree4_Click() { listaservidores(*data3, Text3->text().toUpper()); }

void frmEmail::Text3_KeyPress(int& KeyAscii) {
  const QChar tecla(KeyAscii);
  KeyAscii = tecla.toUpper().unicode();
  if (KeyAscii == ui::vbKeyReturn) {
    common::enviatecla(ui::vbKeyTab, true);
    listaservidores(*data3, Text3->text().toUpper());
    return;
  }
  listaservidores(*data3, (Text3->text() + QChar(KeyAscii)).toUpper());
}

}  // namespace mail
