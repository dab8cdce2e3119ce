#include "registers/fontes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/list_row_record.h"
#include "registers/source_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace registers {
namespace {

ui::DataGrid* grade(ui::FormBuilder& b, const QString& nome, QWidget* pai, db::DataControl* dados) {
  auto* g = b.add<ui::DataGrid>(nome, pai);
  g->setDataSource(dados);
  return g;
}

}  // namespace

fontes::fontes() : ui::FormBase(QStringLiteral("fontes")) {
  setWindowTitle(QStringLiteral("Cadastro de Fontes E motivos de Troca"));
  resize(720, 420);
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);
  for (db::DataControl* d : {data1, data2}) d->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* label0 = b.add<QLabel>(QStringLiteral("label1(0)"));
  label0->setText(QStringLiteral("Fonte: (serão usadas no cadastro de clientes)"));
  t = b.add<QLineEdit>(QStringLiteral("t"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("OK"));
  auto* frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  frame1->setTitle(QStringLiteral("Fontes Ja Cadastradas"));
  DataGrid1 = grade(b, QStringLiteral("DataGrid1"), frame1, data1);
  auto* label1 = b.add<QLabel>(QStringLiteral("label1(1)"));
  label1->setText(QStringLiteral("Motivo: (serão Usados na substituição de peças)"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("OK"));
  auto* frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  frame2->setTitle(QStringLiteral("Motivos Já Cadastrados"));
  DataGrid2 = grade(b, QStringLiteral("DataGrid2"), frame2, data2);

  b.onClick(CommandXPFree1, &fontes::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &fontes::CommandXPFree2_Click);
  b.onDblClick(DataGrid1, &fontes::DataGrid1_DblClick);
  b.onDblClick(DataGrid2, &fontes::DataGrid2_DblClick);
  for (QLineEdit* caixa : {t, Text1}) security::frameSelectOnFocus(b, caixa, ui::FocusSelection::WholeText);

  (new QVBoxLayout(frame1))->addWidget(DataGrid1);
  (new QVBoxLayout(frame2))->addWidget(DataGrid2);
  auto* layout = new QGridLayout(this);
  layout->addWidget(label0, 0, 0, 1, 2);
  layout->addWidget(t, 1, 0);
  layout->addWidget(CommandXPFree1, 1, 1);
  layout->addWidget(frame1, 2, 0, 1, 2);
  layout->addWidget(label1, 0, 2, 1, 2);
  layout->addWidget(Text1, 1, 2);
  layout->addWidget(CommandXPFree2, 1, 3);
  layout->addWidget(frame2, 2, 2, 1, 2);
}

void fontes::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  listadescricoes(*data1, Descricoes::Fontes);
  listadescricoes(*data2, Descricoes::Motivos);
}

void fontes::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  security::carregapermissoes(objectName());
}

void fontes::Form_QueryUnload(int&, int) { common::barraprincipal(true); }

void fontes::adiciona(QLineEdit& caixa, db::DataControl& dados, Descricoes tabela) {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Voce não em permissão para Gravar"), 48, common::shared().titulomsg);
  } else {
    const QString texto = caixa.text();
    if (!texto.isEmpty()) adicionadescricao(common::bnc(), tabela, texto);
    dados.refresh();
  }
  caixa.clear();
  caixa.setFocus();
}

void fontes::CommandXPFree1_Click() { adiciona(*t, *data1, Descricoes::Fontes); }
void fontes::CommandXPFree2_Click() { adiciona(*Text1, *data2, Descricoes::Motivos); }

void fontes::escolhe(QLineEdit& caixa, ui::DataGrid& grade, db::DataControl& dados) {
  const QModelIndex atual = grade.currentIndex();
  if (!atual.isValid()) return;
  db::RecordSet& rs = dados.recordset();
  rs.setBookmark(atual.row());
  caixa.setText(rs["descricao"].text());
  if (!security::direitos().podeexcluir) return;
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), pergunta, QStringLiteral("Atenção")) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme!"), pergunta, QStringLiteral("Atenção")) != ui::vbYes) return;
  excluilinhadalista(rs);
  dados.refresh();
}

void fontes::DataGrid1_DblClick() {
  escolhe(*t, *DataGrid1, *data1);
  Text1->setFocus();
}

void fontes::DataGrid2_DblClick() {
  if (!DataGrid2->currentIndex().isValid()) return;
  escolhe(*Text1, *DataGrid2, *data2);
  Text1->setFocus();
}

}  // namespace registers
