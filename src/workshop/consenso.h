#pragma once
// "Ficha de Consenso", the register of the controlled documents: the list
// of the documents whose files exist, newest first or by title; a click
// loads a document with its revisions; a revision is recorded on leaving
// its description; "Ok Editar Agora" opens the document for editing and
// the form watches it until the program showing it ends; the document is
// deleted with its revisions and file; the consensus report of a period.

#include <memory>
#include <vector>

#include "platform/db/record_set.h"
#include "platform/office/excel.h"
#include "platform/office/word.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "workshop/document_record.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ClockTimer;
class DataGrid;
class ListView;
}  // namespace ui

namespace workshop {

class consenso : public ui::FormBase {
  Q_OBJECT
 public:
  consenso();
  ~consenso() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  // T(0) document, T(1) title, T(2) kind, T(3) description, T(4) date,
  // T(5) employee, T(6) post; T(12) to T(15) the revision shown.
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};
  QRadioButton *Option1 = nullptr, *Option2 = nullptr;  // "MSWord", "MSExcel"
  QPushButton* CommandXPFree2 = nullptr;                // "Criar Documento"
  ui::ListView* listdocs = nullptr;
  ui::ControlArray<QRadioButton> Option3D1{QStringLiteral("Option3D1")};
  ui::DataGrid* table1 = nullptr;
  QPushButton* CommandXPFree1 = nullptr;  // "Ok Editar Agora"
  ui::ClockTimer* Timer1 = nullptr;

  // The document loaded.
  QString relacionadoatual;
  int tiporelacaoatual = 0;
  QString arquivoatual;
  bool editando = false;
  std::unique_ptr<office::cword> appword;
  std::unique_ptr<office::cexcel> AppExcel;

  // The record set of the list and the items listed (files that exist).
  db::RecordSet data4;
  std::vector<ItemConsenso> itens;

  void preenchelista();
  void Option3D1_Click(int Index);
  void listdocs_ItemClick();
  void carregadocumento(int linha);
  void CommandXPFree2_Click();
  void T_LostFocus(int Index);
  void table1_DblClick();
  void CommandXPFree1_Click();
  void Timer1_Timer();
  void Excluir_Click();
  void Imprimir_Click();

 private:
  QString senhaatual;
  void liberawrappers();
  // The document loaded read again into the boxes, as stored.
  void recarrega();
  db::ScreenRow tela_;  // the document the boxes show, by its title in lower case
};

}  // namespace workshop
