#pragma once
// The monthly inspection reports of the traceability form and of the
// identification sheet: the menu items "Inspeção Mensal Todos", "&Inspeção
// Mensal por Cliente" and "Inspeção Mensal Vendedor", the panel "Separar"
// (vbx) they open in one of three modes, and its "Ok", which stages the
// month's clients and equipment and prints the list, the blank inspection
// form or the label sheet. The staging lock is held from the first step to
// the end of the print; a failing step ends the run with its message and
// prints nothing.

#include <QObject>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace ui {
class FloatingPanel;
class FormBase;
class FormBuilder;
}  // namespace ui

namespace workshop {

// The form the panel lives in: the two differ in the entry box, the month
// box and the staging of the city and label runs.
enum class FormaInspecao { Manutencao, Identifica };

class InspecaoMensal : public QObject {
  Q_OBJECT
 public:
  // Builds the panel on the form and its three items into `menu`.
  InspecaoMensal(ui::FormBase& form, ui::FormBuilder& b, QMenu* menu, FormaInspecao forma);

  // The panel of the form, or nullptr.
  static InspecaoMensal* of(const ui::FormBase& form);

  // The identification sheet's activation: the month box shows the month
  // after today's.
  void ativou();

  QAction *allt = nullptr, *mensal = nullptr, *mensavend = nullptr;
  ui::FloatingPanel* vbx = nullptr;
  QLabel* Label29 = nullptr;  // the prompt, which is the panel's mode
  QLabel* Label27 = nullptr;
  QComboBox* Combo4 = nullptr;
  QLineEdit* Text3 = nullptr;   // the entry box of the traceability form
  QComboBox* Combo5 = nullptr;  // the entry box of the identification sheet
  QCheckBox* check5 = nullptr;  // "Todos os Equip do Cliente"
  QRadioButton* porpatrimonio = nullptr;
  QRadioButton* porlocalizacao = nullptr;
  QGroupBox* formato = nullptr;
  QRadioButton* normal = nullptr;
  QRadioButton* embranco = nullptr;
  QRadioButton* etiqueta = nullptr;
  QPushButton* CommandXPFree14 = nullptr;

  void allt_Click();
  void mensal_Click();
  void mensavend_Click();
  void CommandXPFree14_Click();

 private:
  QString entrada() const;
  void limpaentrada();
  void mostra();
  void normalizaentrada();
  bool preparainspmensal(const QString& mes);

  ui::FormBase& form_;
  FormaInspecao forma_;
  bool aberto_ = false;  // the panel has been shown
};

// The call each form's constructor makes.
void montainspecoesmensais(ui::FormBase& form, ui::FormBuilder& b, QMenu* menu, FormaInspecao forma);

}  // namespace workshop
