#pragma once
// "ChekList de Componentes": the non-conforming components of the unit the
// identification sheet hands over in textos(41) (its asset number) and
// textos(42) (the INDICE of its record), one box per component of its
// type's fixed list, stored per order, asset and month.

#include <vector>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "workshop/component_checklist_record.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace workshop {

class CHECKLIST : public ui::FormBase {
  Q_OBJECT
 public:
  CHECKLIST();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  void Command1_Click(int Index);  // "Ok" saves and closes, "Fechar" closes
  void CH_Click(int Index);
  void fec_Click();

  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};  // T(0) the asset, T(1) the month
  QLineEdit* Text1 = nullptr;                          // "Funcionario:"
  ui::ControlArray<QCheckBox> CH{QStringLiteral("CH")};
  ui::ControlArray<QLabel> cl{QStringLiteral("cl")};
  ui::ControlArray<QPushButton> Command1{QStringLiteral("Command1")};
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  QGroupBox* itens = nullptr;  // "Itens a Serem inspecionados"
  QAction *sal = nullptr, *Nconfor = nullptr, *fec = nullptr;

  // The type's list and the marks stored for the unit and month.
  std::vector<ComponenteChecklist> componentes;
  std::vector<MarcaGravada> marcas;

 private:
  // Saves the checklist: false when nothing was saved (the user left a
  // question over another station's change on the form).
  bool salva();
  // A text box of the identification sheet, empty when it is not open.
  static QString daidentificacao(const QString& caixa);
  // Reads the marks stored for the unit and T(1)'s month.
  void lemarcas();
  // Ticks the boxes of the stored marks and puts the inspector in Text1.
  void mostramarcas();
  bool marcado_ = false;  // the stored marks were ticked on this opening
  QString lidas_;         // the order, asset and month the marks were read for
};

}  // namespace workshop
