#include "remote/selecionar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/twips.h"

namespace remote {

Selecionar::Selecionar() : ui::FormBase(QStringLiteral("Selecionar")) {
  setWindowTitle(QStringLiteral("Separar Dados para Trelvix"));
  ui::FormBuilder b(*this);
  auto* opcoes = new QHBoxLayout;
  const char* const rotulos[] = {"Por Vendedor", "Por Região", "Por Cidade"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* o = b.add(Option2, i, this);
    o->setText(QString::fromUtf8(rotulos[i]));
    o->setVisible(false);
    opcoes->addWidget(o);
  }
  Option2[0]->setChecked(true);
  Label15 = b.add<QLabel>(QStringLiteral("Label15"), this);
  Label15->setText(QStringLiteral("Vendedor:"));
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), this);
  Combo1->setEditable(true);
  Combo1->setMinimumContentsLength(30);
  opcoes->addWidget(Label15);
  opcoes->addWidget(Combo1, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), this);
  CommandXPFree1->setText(QStringLiteral("Listar"));
  opcoes->addWidget(CommandXPFree1);

  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), this);
  ListView1->setCheckboxes(true);

  auto* rodape = new QHBoxLayout;
  seletranf = b.add<QCheckBox>(QStringLiteral("seletranf"), this);
  seletranf->setText(QStringLiteral("Marcar Tudo"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), this);
  CommandXPFree2->setText(QStringLiteral("Ok"));
  rodape->addWidget(seletranf);
  rodape->addStretch(1);
  rodape->addWidget(CommandXPFree2);

  auto* l = new QVBoxLayout(this);
  l->addLayout(opcoes);
  l->addWidget(ListView1, 1);
  l->addLayout(rodape);

  b.onClick(Option2, &Selecionar::Option2_Click);
  b.onGotFocus(Combo1, &Selecionar::Combo1_GotFocus);
  b.onLostFocus(Combo1, &Selecionar::Combo1_LostFocus);
  b.onClick(CommandXPFree1, &Selecionar::CommandXPFree1_Click);
  b.onClick(seletranf, &Selecionar::seletranf_Click);
  b.onClick(CommandXPFree2, &Selecionar::CommandXPFree2_Click);
  resize(900, 560);
}

void Selecionar::Form_Load() {
  registro = registroweb(common::shared().opcaoform);
  Combo1->setVisible(false);
  Label15->setVisible(false);
  if (registro != RegistroWeb::Clientes) return;
  for (QRadioButton* o : Option2) o->setVisible(true);
  Combo1->setVisible(true);
  Label15->setVisible(true);
  Combo1->clear();
  try {
    Combo1->addItems(vendedoresweb(common::bnc()));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível ler os vendedores: ") + platform::errorText(e));
  }
  Combo1->setEnabled(Combo1->count() > 0);
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
}

void Selecionar::Form_Activate() {
  ui::WaitCursor espera;
  CommandXPFree1_Click();
}

void Selecionar::Option2_Click(int /*Index*/) {
  const bool porvendedor = Option2[0]->isChecked();
  Combo1->setVisible(porvendedor);
  Label15->setVisible(porvendedor);
}

void Selecionar::Combo1_GotFocus() {
  if (QLineEdit* e = Combo1->lineEdit()) e->selectAll();
}

void Selecionar::Combo1_LostFocus() {
  const QString texto = Combo1->currentText();
  if (!texto.isEmpty()) filtro.vendedor = vendedordalinha(texto);
}

void Selecionar::CommandXPFree1_Click() {
  ui::WaitCursor espera;
  ListView1->clear();
  QStringList cabecalhos{QStringLiteral("-"), QStringLiteral("-")};
  ListaWeb lista;
  try {
    lista = listaweb(common::bnc(), common::bnc7(), registro, filtro);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Não foi possível listar os dados: ") + platform::errorText(e));
  }
  for (int i = 0; i < 2 && i < lista.cabecalhos.size(); ++i) cabecalhos[i] = lista.cabecalhos[i];
  const bool clientes = registro == RegistroWeb::Clientes;
  QList<ui::ListView::Column> colunas{{QStringLiteral("Codigo "), ui::twips(1200)},
                                      {cabecalhos[0], ui::twips(8000)},
                                      {cabecalhos[1], ui::twips(2000)},
                                      {clientes ? QStringLiteral("regiao") : QStringLiteral("-"), ui::twips(2000)},
                                      {clientes ? QStringLiteral("Vendedor") : QStringLiteral("-"), ui::twips(2000)}};
  for (int i = 0; i < 4; ++i) colunas.push_back({QString(), ui::twips(600)});
  ListView1->setColumns(colunas);
  const int mostradas = clientes ? 4 : 2;
  for (const LinhaWeb& linha : lista.linhas) {
    QStringList sub;
    for (int c = 0; c < mostradas && c < linha.colunas.size(); ++c) sub << linha.colunas[c].toLower();
    QTreeWidgetItem* item = ListView1->addItem(linha.codigo, sub);
    item->setCheckState(0, linha.web ? Qt::Checked : Qt::Unchecked);
  }
}

void Selecionar::seletranf_Click() {
  const bool marcar = seletranf->isChecked();
  seletranf->setText(marcar ? QStringLiteral("Desmarcar Tudo") : QStringLiteral("Marcar Tudo"));
  for (int i = 0; i < ListView1->count(); ++i) ListView1->item(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

void Selecionar::CommandXPFree2_Click() {
  QStringList marcados, desmarcados;
  for (int i = 0; i < ListView1->count(); ++i) {
    const QTreeWidgetItem* item = ListView1->item(i);
    (item->checkState(0) == Qt::Checked ? marcados : desmarcados) << item->text(0);
  }
  {
    ui::WaitCursor espera;
    try {
      gravaweb(common::bnc(), common::bnc7(), registro, marcados, desmarcados);
    } catch (const std::exception& e) {
      common::exibemensagem(QStringLiteral("As marcações não foram gravadas: ") + platform::errorText(e));
      return;
    }
  }
  closeForm();
}

}  // namespace remote
