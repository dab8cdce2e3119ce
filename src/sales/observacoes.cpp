/*
 * Shows one catalogue of observation texts in a grid and lets the user add, mark and delete them.
 * The mode in the quote's state picks the catalogue and is read afresh at each action, so it must
 * not change while the window is open. Marks are written to the table at once, while marcados_
 * remembers which of them were set in this window. Clicks that change the catalogue end in
 * lista(), which reloads the grid. Closing passes marcados_ and the quote's number to
 * devolvemarcados.
 */
#include "sales/observacoes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "sales/observation_catalogue_record.h"
#include "sales/quote_state.h"
#include "security/rights.h"

namespace sales {

observacoes::observacoes() : ui::FormBase(QStringLiteral("observacoes")) {
  setWindowTitle(QStringLiteral("Lançar observações no orçamento"));
  ui::FormBuilder b(*this);
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  data1->setConnectionKey(QStringLiteral("BNC7"));

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"));
  GroupXPFree2->setTitle(
      QStringLiteral("Novas Observações (para criar um nova observação digite no quadro abaixo de clique em Ok)"));
  auto* novas = new QHBoxLayout(GroupXPFree2);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree2);
  Text1->setMaxLength(250);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree2);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  novas->addWidget(Text1, 1);
  novas->addWidget(CommandXPFree1);
  novas->addWidget(b.add(chelp, 0, GroupXPFree2));

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(
      QStringLiteral("Selecione a Observação ( Para excluir uma observação de duplo clique na coluna observação)"));
  auto* selecao = new QVBoxLayout(GroupXPFree1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), GroupXPFree1);
  DBGrid1->setDataSource(data1);
  // DBGrid1_DblClick goes by these positions: 0 turns the mark, 1 deletes, and the id column does
  // nothing. Moving a column means changing that method too.
  DBGrid1->setColumns({{QStringLiteral("incluir"), QStringLiteral("incluir"), 60, QString(),
                        [](const QVariant& v) { return ui::DataGrid::yesNo(v); }},
                       {QStringLiteral("Observacao"), QStringLiteral("Observacao"), 560},
                       {QStringLiteral("id"), QStringLiteral("id"), 60}});
  selecao->addWidget(DBGrid1);
  selecao->addWidget(b.add(chelp, 1, GroupXPFree1), 0, Qt::AlignRight);

  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("Clique aqui para Sair e voltar ao seu orçamento"));
  // The first two help buttons were made above inside their group boxes; the third belongs to the
  // form itself and has to exist before its text is set and before the bottom row takes it.
  for (int i = 0; i < 3; ++i) {
    if (i == 2) b.add(chelp, 2);
    chelp[i]->setText(QStringLiteral("?"));
    chelp[i]->setFixedWidth(24);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupXPFree2);
  layout->addWidget(GroupXPFree1, 1);
  auto* saida = new QHBoxLayout;
  saida->addWidget(CommandXPFree2, 1);
  saida->addWidget(chelp[2]);
  layout->addLayout(saida);

  b.onClick(CommandXPFree1, &observacoes::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &observacoes::CommandXPFree2_Click);
  // Just the column is passed on; the row acted upon is the current record of data1.
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { DBGrid1_DblClick(i.column()); });
  resize(760, 460);
}

// A table name cannot be a bound parameter, so it is put into the SQL text; it comes from the two
// fixed names of tabelacatalogo. Ordering by id keeps a text at its place when its mark changes.
void observacoes::lista() {
  data1->setRecordSource(QStringLiteral("SELECT incluir, Observacao, id FROM [%1] ORDER BY id")
                             .arg(tabelacatalogo(catalogodomodo(estado().modoobservacao))));
  data1->refresh();
}

void observacoes::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  // Texts already marked in the table when the form opens are not taken as this window's own.
  marcados_.clear();
  lista();
}

void observacoes::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  security::carregapermissoes(objectName());
}

void observacoes::CommandXPFree1_Click() {
  if (Text1->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Impossivel Cadastrar sem a Descrição!"), 48);
    Text1->setFocus();
    return;
  }
  adicionatexto(common::bnc7(), catalogodomodo(estado().modoobservacao), Text1->text());
  lista();
  // The box is emptied after the insert, so a text whose insert throws is still there to try
  // again.
  Text1->clear();
}

void observacoes::DBGrid1_DblClick(int coluna) {
  db::RecordSet& rs = data1->recordset();
  // Without a current record there is no id to read.
  if (rs.count() == 0 || rs.eof() || rs.bof()) return;
  const Catalogo c = catalogodomodo(estado().modoobservacao);
  // Read before lista() reloads the record set that rs refers to.
  const qint64 id = rs["id"].toInt();
  if (coluna == 0) {
    const int linha = DBGrid1->row();
    // The list follows the new mark that comes back, not the one on screen. If another station had
    // marked the text, the first double click here clears that mark and finds nothing to remove
    // from the list; a second one sets it and adds the id.
    if (alternamarca(common::bnc7(), c, id))
      marcados_.append(id);
    else
      marcados_.removeAll(id);
    lista();
    // The reload loses the selected row, so it is put back by its number.
    DBGrid1->setRow(linha);
  } else if (coluna == 1 && security::direitos().podeexcluir) {
    // The second button, No, is the default, so a stray Enter deletes nothing.
    if (ui::dialogs().msgBox(QStringLiteral("Deseja excluir?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                             common::shared().titulomsg) != ui::vbYes)
      return;
    apagatexto(common::bnc7(), c, id);
    marcados_.removeAll(id);
    lista();
  }
}

void observacoes::CommandXPFree2_Click() { closeForm(); }

// Cancel is left untouched, so a failed hand-back is reported to the user but does not hold the
// window open.
void observacoes::Form_QueryUnload(int&, int) {
  try {
    devolvemarcados(common::bnc7(), catalogodomodo(estado().modoobservacao), marcados_, common::shared().linha);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("As observações escolhidas não foram lançadas: ") + platform::errorText(e), 48);
  }
  // Emptied after success and failure alike, so a further unload hands nothing over twice.
  marcados_.clear();
}

}  // namespace sales
