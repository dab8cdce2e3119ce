#pragma once
// The synchronisation form. Its portal view (frame gr) sends the order in
// codigoselecionado to the inspection portal with the sections ticked, then
// tells the client's ticked contacts by mail; its send view (frame gr1,
// "Enviar") is the hand-held exchange's. The opener shows one frame and
// hides the other; the load prepares the portal view when there is an order.

#include <QString>
#include <QVariant>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class ListView;
}

namespace remote {

class transfer : public ui::FormBase {
  Q_OBJECT
 public:
  transfer();

  void Form_Load() override;
  void CommandXPFree3_Click();  // "OK" of the portal view

  // The send view.
  void Check4_Click(int Index);         // the service kinds
  void CommandXPFree2_Click(int Index);  // "Selecionar" beside each kind
  void Command1_Click();                 // "Ok" of the levels frame
  void CommandXPFree1_Click();           // "OK": the send

  QGroupBox* gr = nullptr;
  QGroupBox* gr1 = nullptr;
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};  // the sections, 0 to 5
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};            // t(34) the region, t(33) the city
  QLineEdit* Text1 = nullptr;                                    // "Localização:"
  QLineEdit* Text2 = nullptr;                                    // "Prédio:"
  QLabel* Label1 = nullptr;
  QLabel* rotulopredio = nullptr;
  ui::ControlArray<QCheckBox> Check3{QStringLiteral("Check3")};  // "Norma", "Cap Extintora"
  ui::ListView* ListView1 = nullptr;                             // the client's contacts
  QPushButton* CommandXPFree3 = nullptr;

  // Send view: the kinds (0 clients, 1 conditions, 2 extra services,
  // 3 services, 7 products), the service kinds, the mode, the step in
  // progress and its bar.
  ui::ControlArray<QCheckBox> Check2{QStringLiteral("Check2")};
  ui::ControlArray<QCheckBox> Check4{QStringLiteral("Check4")};
  QRadioButton* Option1 = nullptr;  // clearing mode
  QRadioButton* Option2 = nullptr;  // adding mode
  QLabel* Label2 = nullptr;
  QProgressBar* p = nullptr;
  QPushButton* CommandXPFree1 = nullptr;
  ui::ControlArray<QPushButton> CommandXPFree2{QStringLiteral("CommandXPFree2")};
  // The levels frame "Niveis": the salesman chooser or the product levels.
  QGroupBox* Frame4 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* Combo1 = nullptr;
  ui::ControlArray<QCheckBox> Check5{QStringLiteral("Check5")};
  QPushButton* Command1 = nullptr;

  QString ordem;  // the single service order worked on, or ""
  // The client's portal login, for the notice; empty when the client is not stored.
  QString usuariovelmora;
  QString senhavelmora;
  QString empresavelmora;

 private:
  // The region or city box as a number from 1 to 32767; 0 with its message shown.
  int numerode(int indice, const QString& mensagem);
  void montaenvio();
  // Opens the picker on opcaoform with the salesman or levels chosen.
  void abreselecionar(const QString& vendedor, const QStringList& niveis);
};

}  // namespace remote
