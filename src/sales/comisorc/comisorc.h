#pragma once
// "Comissões Sobre Vendas": the office's desk for salesmen's commissions.
// A salesman code and a period are typed, one of three separation types
// chosen, and "&Separar" separates the salesman's commissions into the
// grid and the value box; a double click on the grid removes one entry;
// "&Baixar" and "&Baixar agora" write the separated commissions off, and
// the report prints them.

#include <QString>
#include <optional>

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace sales {

class comisorc : public ui::FormBase {
  Q_OBJECT
 public:
  comisorc();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  QGroupBox* gr = nullptr;
  QGroupBox* GroupXPFree1 = nullptr;  // the payment area
  QGroupBox* GroupXPFree3 = nullptr;  // "Tipo"
  QGroupBox* GroupXPFree5 = nullptr;  // the grid area
  ui::ControlArray<QLabel> L{QStringLiteral("L")};
  ui::ControlArray<QLineEdit> T{QStringLiteral("T")};  // T(0) salesman, T(1)-T(2) period, T(3) name
  ui::ControlArray<QRadioButton> opr{QStringLiteral("opr")};
  QGroupBox* grps = nullptr;  // "Adicionais"
  QCheckBox* Check2 = nullptr;
  QCheckBox* Check1 = nullptr;
  QGroupBox* grsd = nullptr;  // "Separar"
  QCheckBox* Check9 = nullptr;
  QCheckBox* Check5 = nullptr;
  QCheckBox* Check4 = nullptr;
  QCheckBox* Check3 = nullptr;
  QRadioButton* Check7 = nullptr;  // "Saldo da Empresa"
  QRadioButton* Check6 = nullptr;  // "Saldo do Banco"
  QCheckBox* Check8 = nullptr;
  ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};
  QComboBox* Combo1 = nullptr;
  QLabel* Label1 = nullptr;
  ui::MaskedEdit* m = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // "&Separar"
  QPushButton* Command2 = nullptr;  // "&Baixar"
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
  ui::DataGrid* DataGrid1 = nullptr;
  // The entries the schema update could give no company (every company's
  // to see, shown only while there are some), and the button that gives
  // the chosen one the company in hand.
  QGroupBox* semempresa = nullptr;
  QTreeWidget* listasemempresa = nullptr;
  QPushButton* daempresa = nullptr;
  QAction* salva = nullptr;
  QAction* baixa = nullptr;
  QAction* relato = nullptr;
  QAction* sai = nullptr;

  // The separated rows the grid shows, loaded whole, and the salesman's
  // unpaid entries of the period left by the run.
  db::RecordSet dados;
  db::RecordSet data3;
  int saldoempresa = 0;

  void opr_Click(int Index);
  void Check4_Click();
  void Check8_Click();
  void Combo1_LostFocus();
  void Text1_LostFocus();
  void T_LostFocus(int Index);
  void DataGrid1_DblClick();
  void chelp_Click(int Index);
  void Command1_Click();
  void Command2_Click();
  void baixa_Click();
  void relato_Click();
  // The chosen entry of no company becomes the company in hand's, after a
  // question; false when none was chosen, the answer was No or another
  // station gave it one meanwhile (then told).
  bool daempresa_Click();
  // Lists the entries of no company.
  void mostrasemempresa();

 private:
  void mostragrade();
  // How the separation by notes ended: its rows shown, nothing to show,
  // or a failed step reported.
  enum class FimSeparacao { Pronto, Vazio, Falhou };
  FimSeparacao separapornotas(const Separacao& s);
  RelatoSeparacao relatoseparacao(bool& falhou);
  // The staged ways' end: their rows shown, or the message that there are
  // none.
  FimSeparacao fimestagiado(bool ok, const QString& vazio);
  FimSeparacao separaporminimo(const Separacao& s);
  FimSeparacao separaporcotacao(const Separacao& s);
  // The typed salesman and period, or nothing after the refusal's message
  // (semvendedor for an empty salesman, "Data Inválida!" for the period).
  std::optional<Separacao> separacaodigitada(const QString& semvendedor = QStringLiteral("Falta o Número do Vendedor!"));
  void exibeerro(int linha, int numero, const QString& descricao);
  // The box of a failed step of the recomputation of the notes.
  void exibeerronota(int linha, const platform::NumberedError& e);
  TrabalhoComissao trabalho_;
};

}  // namespace sales
