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
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ListView;
}

namespace remote {

class transfer : public ui::FormBase {
  Q_OBJECT
 public:
  transfer();

  void Form_Load() override;
  void CommandXPFree3_Click();  // "OK"

  QGroupBox* gr = nullptr;
  QGroupBox* gr1 = nullptr;
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};  // the sections, 0 to 5
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};            // t(34) the region, t(33) the city
  QLineEdit* Text1 = nullptr;                                    // "Localização:"
  QLineEdit* Text2 = nullptr;                                    // "Prédio:"
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  ui::ControlArray<QCheckBox> Check3{QStringLiteral("Check3")};  // "Norma", "Cap Extintora"
  ui::ListView* ListView1 = nullptr;                             // the client's contacts
  QPushButton* CommandXPFree3 = nullptr;

  QString ordem;  // the single service order worked on, or ""
  // The client's portal login, for the notice; empty when the client is not stored.
  QString usuariovelmora;
  QString senhavelmora;
  QString empresavelmora;

 private:
  // The region or city box as a number from 1 to 32767; 0 with its message shown.
  int numerode(int indice, const QString& mensagem);
};

}  // namespace remote
