#pragma once
// The search window the registers share: one column and a condition, a
// letter button, or a phrase over eight columns of clients and posts; the
// chosen row's key goes back in codigoselecionado. Its panel of fields
// chooses and keeps the columns the grid shows per register.

#include <QVector>

#include "platform/db/sql_condition.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/floating_panel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
struct TableDef;
}  // namespace db

namespace ui {
class DataGrid;
}

namespace security {

class pesquisa : public ui::FormBase {
  Q_OBJECT
 public:
  pesquisa();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* GR = nullptr;
  QComboBox* indice = nullptr;
  QComboBox* Combo1 = nullptr;
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  ui::ControlArray<QPushButton> A{QStringLiteral("A")};
  // The grid over the rows of the current statement, read a page at a time.
  db::DataControl* consulta = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QCheckBox* Check1 = nullptr;
  QPushButton* avancada = nullptr;
  ui::FloatingPanel* pn = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* inicie = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  // The field chooser.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  ui::ControlArray<QCheckBox> Check2{QStringLiteral("Check2")};
  QPushButton* CommandXPFree2 = nullptr;  // "Salvar Esta Sequencia"
  QPushButton* CommandXPFree3 = nullptr;  // "Refazer Sequencia"
  QPushButton* CommandXPFree4 = nullptr;  // "Fechar"
  QPushButton* CommandXPFree5 = nullptr;  // "Voltar ao Completo"

  // The condition search of the value box.
  void T_LostFocus(int Index);
  void A_Click(int Index);
  void DataGrid1_DblClick();
  void excl_Click();
  void Check1_Click();
  void avancada_Click();
  void inicie_Click();
  void CommandXPFree1_Click();
  void Check2_Click(int Index);
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();

  // The columns the grid shows, in order.
  QStringList colunas() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The statement over the table with the columns chosen, a condition
  // and the company filter where it applies.
  void executa(const db::SqlCondition& condicao, const QString& ordem = {}, bool comempresa = true);
  void abre();
  void refazcampos();
  // A cell typed into while editing is allowed: written through the
  // register's own change of a column.
  bool DataGrid1_Write(int row, const QString& campo, const QString& texto);
  void reiniciaescolha();

  const db::TableDef* tabela_ = nullptr;
  QString chamador_;
  QStringList lista_;  // the chosen columns; empty for every column
  db::SqlCondition empresa_;
  std::optional<std::pair<db::SqlCondition, QString>> ultima_;  // the last condition search and its field
  QString comando_;                                             // the statement the grid shows
  QVector<int> numeros_;                                        // the chooser's numbers, 0 for none
  int contador_ = 0;
};

}  // namespace security
