#pragma once
// The service-order prints of the identification sheet: the order whole or
// limited to one kind of service or one family of equipment types
// ("&Opções" > "&Imprimir" > "&O.S" and the panel Panel3D2 "Escolha"), the
// working layout, the 6 x 2 labels, the material requisition, the services
// attributed to the order and every asset of the order's client. Each one
// stages the order in hand (t(0)) into mestre2 under the station's staging
// lock, fills the report request and opens the print dialog.

#include <QObject>
#include <QString>

#include "platform/ui/control_array.h"

class QAction;
class QPushButton;
class QRadioButton;

namespace ui {
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace workshop {

class identifica;

class VariantesOrdem : public QObject {
  Q_OBJECT
 public:
  // Adds the items, the button and the panel to the sheet.
  VariantesOrdem(identifica& folha, ui::FormBuilder& b);

  // One staged variant of the order in hand, by its control's name.
  void imprime(const QString& controle);
  void ptip_Click();
  void Command8_Click(int Index);
  void iinsp_Click();
  void todosdest_Click();
  void mater_Click();
  void relaservatt_Click();

  QAction *mater = nullptr, *todosdest = nullptr, *relaservatt = nullptr;
  QAction *ptip = nullptr, *mprnv = nullptr, *iinsp = nullptr, *ireca = nullptr, *pntura = nullptr, *iteste = nullptr,
          *irtp = nullptr, *i = nullptr, *umavez = nullptr;
  QPushButton* CommandXPFree7 = nullptr;  // "Etiqueta 6x2"
  ui::FloatingPanel* Panel3D2 = nullptr;  // "Escolha"
  ui::ControlArray<QRadioButton> opt{QStringLiteral("opt")};
  ui::ControlArray<QPushButton> Command8{QStringLiteral("Command8")};

 private:
  identifica& folha_;
};

}  // namespace workshop
