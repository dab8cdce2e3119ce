#pragma once
// "Gerar Arquivo Sintegra": the options of the Sintegra file of a period
// and "Gerar Arquivo", which writes it into sintegra/ of the data folder
// (sintegra_record.h). Beside it: a copy of the file to a folder the user
// picks, the start of the tax authorities' validator and transmission
// programs where the installation names them, and the panel with the
// parties whose CNPJ needs checking, with its print. The note form opens
// it modally; it loads no rights and logs nothing.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class FloatingPanel;
}

namespace fiscal {

class Gerador : public ui::FormBase {
  Q_OBJECT
 public:
  Gerador();

  void Form_Load() override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};         // t(0) "Data Inicial:", t(1) "Data Final:"
  QComboBox* Combo2 = nullptr;                                // "Modelo da Nota Fiscal", also typed
  QComboBox* serie = nullptr;                                 // "Serie:", "000" to "008"
  QComboBox* Combo1 = nullptr;                                // the purpose, also typed
  QComboBox* Combo3 = nullptr;                                // the agreement code
  ui::ControlArray<QRadioButton> op1{QStringLiteral("op1")};  // the nature of the operations
  QCheckBox* NOTASSE = nullptr;                               // "Incluir NFSe"
  QCheckBox* Check1 = nullptr;                                // "Incluir Compras"
  QLineEdit* arquivo = nullptr;                               // "Nome do Arquivo:"
  QPushButton* Command1 = nullptr;                            // "Gerar Arquivo"
  QPushButton* Command2 = nullptr;                            // "Copiar Arquivo"
  QPushButton* Command3 = nullptr;                            // "Abrir o Validador"
  QPushButton* Command4 = nullptr;                            // "Abrir o TED"
  ui::FloatingPanel* Panel3D1 = nullptr;                      // "Favor Verificar o Cnpj destes clientes/Fornecedores"
  QListWidget* lista1 = nullptr;
  QPushButton* Command5 = nullptr;  // "Imprimir"
  QPushButton* Command6 = nullptr;  // "Fechar"

  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();

 private:
  // Starts an outside program when its file is there.
  static void abreprograma(const QString& caminho);
  // The Sintegra file of the name in arquivo.
  QString caminhodoarquivo() const;
};

}  // namespace fiscal
