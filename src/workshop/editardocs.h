#pragma once
// "Vincular Documentos", the Word documents and Excel workbooks of one
// party of the six party registers, in the party's folder under the
// documents folder: the list of its documents whose files exist, a new
// document made and opened, a ready file imported, and the revision panel
// through which every edit of a listed document is preceded by a numbered
// revision. The register sets the party kind in opcaoform ("1" to "6", or
// "1X" to "6X" to revise nomedocumento at once), the party's code in
// codigorelacionado and the kind of document in tipodocumento (1 Word, 2
// Excel); they are read when the form loads.

#include <memory>

#include "platform/office/excel.h"
#include "platform/office/word.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "security/rights.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class ClockTimer;
class DataGrid;
class FloatingPanel;
}  // namespace ui

namespace workshop {

class editardocs : public ui::FormBase {
  Q_OBJECT
 public:
  editardocs();
  ~editardocs() override;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* GroupXPFree1 = nullptr;
  QListWidget* List1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;  // import a ready file
  QLineEdit* Text2 = nullptr;             // the new document's name
  QLineEdit* Text1 = nullptr;             // its password
  QPlainTextEdit* Text5 = nullptr;        // the content description
  QPushButton* cmdNew = nullptr;
  QPushButton* Command1 = nullptr;  // "Fechar esta Tela"
  ui::ClockTimer* Timer1 = nullptr;

  // The revision panel.
  ui::FloatingPanel* pan = nullptr;
  ui::ControlArray<QLabel> Label5{QStringLiteral("Label5")};  // (0) next number, (1) the user
  QLabel* Label7 = nullptr;                                   // today
  QPlainTextEdit* Text4 = nullptr;                            // the revision's description
  QPushButton* CommandXPFree1 = nullptr;                      // "Ok Editar Agora"
  ui::DataGrid* DBGrid1 = nullptr;

  // The party and kinds it was loaded for.
  int tiporelacao = 0;
  QString codigo;
  QString tipodoc;           // "Ms Word Documento" or "Ms Excel Documento"
  QString pastarelacionado;  // the party's folder; empty when there is none
  bool importado = false;
  bool editando = false;
  std::unique_ptr<office::cword> docword;
  std::unique_ptr<office::cexcel> docexcel;

  void cmdNew_Click();
  void CommandXPFree2_Click();
  void List1_DblClick();
  void CommandXPFree1_Click();
  void Timer1_Timer();

 private:
  enum class Entrada { Historico, DuploClique, Criacao };
  void preparapainel(const QString& documento, Entrada entrada);
  bool abre(const QString& caminho, const QString& senha);
  void mostra();
  bool podegravar();
  int tipodocumento() const;

  QString senhadoc;
  // The rights of the register that opened the form.
  security::Direitos abridor;
};

}  // namespace workshop
