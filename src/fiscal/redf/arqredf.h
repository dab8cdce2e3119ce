#pragma once
// "Criar Arquivos REDF Notas fiscais Mod 1": the REDF file of a period.
// The user gives the period and the direction (sales notes of series U or
// A, or purchase notes), "Selecionar" lists the period's notes with the
// check of each party, the user marks lines or ticks "Selecionar Todas",
// and "Criar o Arquivo Agora" writes the file named when the form opened
// (redf/ of the data folder). A client or supplier with incomplete data
// is offered in its register. Opened modally by the note form and the
// purchase-note form; loads no rights and writes no audit rows.

#include <QString>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace fiscal {

struct PeriodoRedf;

class arqredf : public ui::FormBase {
  Q_OBJECT
 public:
  arqredf();

  void Form_Load() override;
  void Form_Activate() override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};                 // (0) "Data Inicial:", (1) "Data Final:"
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // (0) "Entradas", (1) "Saidas"
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};  // (0) "Serie U", (1) "Serie A"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};       // "?" of each field, 0 to 8
  QGroupBox* Frame1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;  // "Selecionar"
  QCheckBox* Check1 = nullptr;            // "Selecionar Todas"
  QListWidget* List3 = nullptr;           // the period's notes, any number marked
  QListWidget* List1 = nullptr;           // "Versão do Layout"
  QComboBox* Combo1 = nullptr;            // "Motivo do Envio:"
  QListWidget* List2 = nullptr;           // "Não Incluir as Seguintes naturezas"
  QLabel* Label4 = nullptr;               // the file's name
  QLabel* Label6 = nullptr;               // its folder
  QPushButton* CommandXPFree1 = nullptr;  // "Criar o Arquivo Agora"
  QToolButton* TopbuttonsXPFree1 = nullptr;

  // Put between the fields of every record.
  QString separador;

  void CommandXPFree2_Click();
  void CommandXPFree1_Click();
  void Check1_Click();
  void chelp_Click(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void TopbuttonsXPFree1_Click();

  // The file the runs of this opening write, fixed on loading.
  const QString& arquivo() const { return arquivo_; }

 private:
  // The period of the boxes, or the one the period dialog gives (put into
  // the boxes when `preenche`); false when the user gave none.
  bool periodo(PeriodoRedf& p, bool preenche);

  QString arquivo_;
  QString pasta_;
  double aliquotaiss_ = 0;
};

}  // namespace fiscal
