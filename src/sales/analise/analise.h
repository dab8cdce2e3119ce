#pragma once
// "Analise de Dados": the monthly due follow-up. The due list shows the
// clients whose equipment falls due for recharge in the chosen month and is
// not yet followed up, narrowed by city, district, salesman and client;
// each line's tick is the client's web flag, stored at once
// (analise_list). "Fazer Agora" rebuilds the clients' equipment register
// (analise_run). Opened by the toolbar's "Relação Anual"; it loads no
// rights of its own and writes no audit rows.

#include <QString>

#include "platform/db/data_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidgetItem;

namespace ui {
class FloatingPanel;
}

namespace sales {

class Analise : public ui::FormBase {
  Q_OBJECT
 public:
  Analise();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QGroupBox* gr = nullptr;
  QComboBox* Combo1 = nullptr;  // the month
  QComboBox* Combo2 = nullptr;  // the salesman
  QComboBox* Combo3 = nullptr;  // the city
  QComboBox* Combo6 = nullptr;  // the district
  QLineEdit* Text1 = nullptr;   // a client's code or part of its name
  QLabel* Label3 = nullptr;
  QPushButton* CommandXPFree16 = nullptr;  // "Ok Processar"
  QPushButton* CommandXPFree12 = nullptr;  // "Reiniciar o mês"
  QPushButton* CommandXPFree1 = nullptr;   // "Fazer Agora"
  QPushButton* CommandXPFree4 = nullptr;   // "Colocar as Descrições"
  QPushButton* CommandXPFree5 = nullptr;   // "Localizar Cliente"
  QPushButton* CommandXPFree6 = nullptr;   // "Limpar pesquisa"
  ui::ListView* ListView1 = nullptr;
  QCheckBox* seletranf = nullptr;  // "Marcar Tudo"
  ui::DataGrid* DataGrid1 = nullptr;  // "Ultima Analise"
  db::DataControl* Adodc2 = nullptr;  // the due list
  db::DataControl* log = nullptr;     // the runs of the analysis

  // The city-name correction (analise_cities).
  QPushButton* Command3 = nullptr;  // "Corrigir Cidades"
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  QComboBox* Combo8 = nullptr;      // "Cidade"
  QLineEdit* Text4 = nullptr;       // "Nome Correto:"
  QPushButton* Command2 = nullptr;  // "Corrigir"
  void Command3_Click();
  void Command2_Click();
  void vbActiveContainer1_Closed();

  // The client card (analise_card).
  ui::FloatingPanel* p = nullptr;
  // 0 "Nome", 1 "Endereço", 2 "CNPJ:", 3 "Tel:", 4 "Código", 5 "Bairro:",
  // 6 "Cidade:", 7 "Contato:"
  ui::ControlArray<QLineEdit> lb{QStringLiteral("lb")};
  QPlainTextEdit* Text2 = nullptr;  // "Observações"
  QLineEdit* Text3 = nullptr;       // the client's addresses
  ui::DataGrid* DataGrid2 = nullptr;
  ui::DataGrid* table3 = nullptr;
  db::DataControl* Adodc1 = nullptr;  // the client's equipment due in the month
  db::DataControl* notas = nullptr;   // the client's contact notes
  ui::ControlArray<QPushButton> OK{QStringLiteral("OK")};  // 0 "Fechar", 1 "Limpar Contato"
  QPushButton* CommandXPFree7 = nullptr;  // "Ir p Cadastro"
  QPushButton* CommandXPFree8 = nullptr;  // "Feito e Fechar"
  void ListView1_DblClick();
  void OK_Click(int Index);
  void CommandXPFree7_Click();
  void CommandXPFree8_Click();

  // The due notice's mail panel (analise_mail).
  QPushButton* CommandXPFree9 = nullptr;  // "Enviar Email", on the card
  ui::FloatingPanel* mail = nullptr;
  QLineEdit* txtfrom = nullptr;     // "De:"
  QLineEdit* txtTo = nullptr;       // "Para:"
  QLineEdit* txtSubject = nullptr;  // "Assunto:"
  QTextEdit* Editor = nullptr;      // "Conteúdo"
  QPushButton* CommandXPFree10 = nullptr;  // "Enviar Agora"
  QPushButton* CommandXPFree11 = nullptr;  // "Cancelar/Fechar"
  void CommandXPFree9_Click();
  void CommandXPFree10_Click();
  void CommandXPFree11_Click();

  // The transfer of the listed clients to the central list (analise_transfer).
  QPushButton* Command1 = nullptr;  // "Transferir Agora"
  void Command1_Click();

  // The labels and reports (analise_prints).
  QPushButton* CommandXPFree2 = nullptr;   // "Etiqueta"
  QPushButton* CommandXPFree3 = nullptr;   // "Relatorio"
  QPushButton* CommandXPFree13 = nullptr;  // "Imprimir por Cidade"
  QPushButton* CommandXPFree15 = nullptr;  // "Imprimir por Vendedor"
  ui::FloatingPanel* vbx = nullptr;
  QLabel* Label29 = nullptr;  // the panel's prompt, which is its mode
  QComboBox* Combo5 = nullptr;  // the cities or the salesmen
  QLabel* Label9 = nullptr;     // "Bairro"
  QComboBox* Combo7 = nullptr;  // the districts of the city
  QComboBox* Combo4 = nullptr;  // "Entre o Mês"
  QCheckBox* Check5 = nullptr;  // "Todos os Equip do Cliente"
  ui::ControlArray<QRadioButton> RadiobuttonXPFree2{QStringLiteral("RadiobuttonXPFree2")};  // "Normal", "Em Branco", "Etiqueta"
  QPushButton* CommandXPFree14 = nullptr;  // "OK"
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree13_Click();
  void CommandXPFree15_Click();
  void Combo5_Click();
  void CommandXPFree14_Click();

  // The month chosen when the client card went to the client register.
  int mesescolhido = 0;

  void Combo3_LostFocus();
  void CommandXPFree16_Click();
  void CommandXPFree12_Click();
  void CommandXPFree1_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  void CommandXPFree6_Click();
  // Fills the due list from the rows of Adodc2.
  void Enche_Grid();
  void ListView1_ItemCheck(QTreeWidgetItem* Item);
  void seletranf_Click();

 protected:
  // Esc closes the form, as in the program's other screens.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void montacidades();
  void montacartao();
  void montamail();
  void montaimpressoes(QGridLayout* g);
  void imprimeclientes(bool relatorio);
  bool podealterarclientes();
  // The card's remarks written to its client; false when they were not.
  bool gravaobs();
  bool enchendo_ = false;  // Enche_Grid ticks the lines, not the user
};

}  // namespace sales
