#pragma once
// The transfer form "Atualizar Sistema": the two logins, the restart point,
// the catalog list, the table options, the progress bars and "Iniciar",
// which saves the logins and runs the update (execucao.h), then ends the
// program with the run's outcome.

#include <QString>
#include <array>

#include "platform/ui/form_base.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace ui {
class FormRegistry;
}

namespace harbora {

class frmftp : public ui::FormBase {
  Q_OBJECT
 public:
  explicit frmftp(const QString& pasta);

  std::array<QLineEdit*, 6> Text2{};
  QLineEdit* Text3 = nullptr;
  std::array<QCheckBox*, 20> ck{};
  QCheckBox* Check10 = nullptr;  // "Selecionar Todas"
  QCheckBox* Check2 = nullptr;   // "Checar Dados"
  QPushButton* Command6 = nullptr;  // "Transferir a Base toda"
  QListWidget* lstDatBas = nullptr;
  QProgressBar* bar = nullptr;
  QProgressBar* bar1 = nullptr;
  QPushButton* CommandXPFree2 = nullptr;  // "Iniciar"
  QPushButton* CommandXPFree8 = nullptr;  // "Parar..."

  bool alterouservidor = false;
  QString tablesx;

  void Form_Load() override;
  void Text2_Changed(int Index);
  void Check10_Click();
  void CommandXPFree8_Click();
  // Every table option, the hidden ones too, after "Confirme?"; false when
  // the user said no.
  bool Command6_Click(QString* fim = nullptr);
  // The run; false when it stopped at the empty-login warning. `fim`
  // receives the closing box's text.
  bool CommandXPFree2_Click(QString* fim = nullptr);
  // The chosen tables' entries, "TABLE;CATALOG" in upper case.
  QStringList escolhidas();

 private:
  QString pasta_;
};

void registerForms(ui::FormRegistry& forms);
// Shows the form and runs the program's event loop.
int rodafrmftp(const QString& pasta);

}  // namespace harbora
