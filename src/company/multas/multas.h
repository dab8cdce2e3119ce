#pragma once
// The system settings "Configurações do Sistema": the one row of table
// MULTAS on three tabs, saved by aplica, with the tools of the form: the
// CNPJ adjustment of the money tables, the service-invoice print
// addresses, the server switch and the publication of the server settings.

#include <QDate>
#include <QTableWidget>
#include <optional>
#include <vector>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QBoxLayout;
class QVBoxLayout;

namespace ui {
class FormBuilder;
}

namespace company {

class multas : public ui::FormBase {
  Q_OBJECT
 public:
  multas();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Writes into the settings row, once, after checking every box, the
  // settings its user changed since the form loaded the row; a setting
  // changed meanwhile elsewhere too is asked about. Then refreshes
  // configuracao and writes the audit row. True when the row was saved.
  bool aplica();

  QTabWidget* SSTab1 = nullptr;
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  ui::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};  // Check1(0): "Lucro Real"
  QCheckBox* Check2 = nullptr;                                   // "Servidor Web"
  QCheckBox* Check3 = nullptr;                                   // "Ativar" (audit copies of reports)
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QLineEdit* Text1 = nullptr;         // address of the audit copies
  QPlainTextEdit* Text2 = nullptr;    // "Endereço Site NfSe:"
  QLineEdit* Text3 = nullptr;         // "Complemento:"
  QLabel* Text4 = nullptr;            // the transmitter folder
  QLineEdit* Text5 = nullptr;         // "Para o Cnpj:"
  QLineEdit* Text6 = nullptr;         // new release password
  QLineEdit* Text7 = nullptr;         // address of the bank-slip page
  QLineEdit* Text8 = nullptr;         // new manager's release password
  ui::FloatingPanel* vbA1 = nullptr;  // the service-invoice address panel
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* rsgeral3 = nullptr;  // the rows of impressaonfse, newest first
  QGroupBox* GroupXPFree1 = nullptr;
  QPushButton* Command1 = nullptr;        // "Sair"
  QPushButton* CommandXPFree1 = nullptr;  // "Salvar/Aplicar"
  QPushButton* CommandXPFree2 = nullptr;  // "Administrar Eventos"
  QPushButton* CommandXPFree3 = nullptr;  // "Ajustar Cnpjs"
  QPushButton* CommandXPFree4 = nullptr;  // "..." (transmitter folder)
  QPushButton* CommandXPFree5 = nullptr;  // "Cadastrar Web services"
  QPushButton* CommandXPFree6 = nullptr;  // "Ok" of the panel
  QPushButton* CommandXPFree7 = nullptr;  // "Salvar Meu Arquivo Server.dap"
  QPushButton* ok = nullptr;              // "Ok" of the server switch
  QAction* salva = nullptr;
  QAction* sai = nullptr;
  // "Alíquotas IBS/CBS": one period a row (start, end or open, IBS of the
  // state, IBS of the municipality, CBS, percent), a blank row for a new one.
  QTableWidget* GradeIbsCbs = nullptr;
  // "Alíquotas efetivas do Simples": the company's own periods (start, end
  // or open, IBS and CBS, percent), a blank row for a new one.
  QTableWidget* GradeSimples = nullptr;
  // "IBS/CBS na base do ICMS": one state a row (the state, the day from
  // which the IBS and CBS compose its ICMS base or none, its answer and the
  // answer's reference).
  QTableWidget* GradeBaseIcms = nullptr;
  QTableWidget* GradeEdicoesNfse = nullptr;

  void Command1_Click();
  void CommandXPFree1_Click();
  void CommandXPFree2_Click();
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void CommandXPFree5_Click();
  void CommandXPFree6_Click();
  void CommandXPFree7_Click();
  void ok_Click();
  void salva_Click();
  void sai_Click();
  void SSTab1_Click(int tab);
  void ch_Click(int Index);
  void Check1_Click(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void M_LostFocus(int Index);
  void t_KeyPress(int Index, int& KeyAscii);
  void Text4_DblClick();
  void painel_KeyPress(int& KeyAscii);

 private:
  // The form's tabs and its panel, made in the order it shows them.
  void montamultas(ui::FormBuilder& b);
  void montanotas(ui::FormBuilder& b);
  void montaservidor(ui::FormBuilder& b);
  void montaenderecos(ui::FormBuilder& b);

  // A control and the setting it shows, in the order the loader fills them.
  struct Vinculo {
    QWidget* controle;
    const char* coluna;
  };
  std::vector<Vinculo> vinculos() const;
  // Fills the boxes from the stored row and keeps it as loaded.
  void carrega();
  void preencheservidor();
  void zeracaixas();
  void mostra(QWidget* caixa);

  // The periods from the grid into the settings; false after telling
  // the user which row is wrong.
  bool gravaibscbs();
  // A grid's filled rows read as periods (the start, the end, then
  // `taxas` rates in percent, as typed), each with its row; none after
  // telling the user, under `titulo`, which row is no period.
  struct LinhaDePeriodo {
    int linha;
    QDate inicio;
    std::optional<QDate> fim;
    std::vector<std::optional<double>> taxas;
  };
  static std::optional<std::vector<LinhaDePeriodo>> periodosdagrade(QTableWidget& g, int taxas, const QString& titulo);
  // Tells a refusal of the periods (recusaperiodos, the period `errada`
  // among them) naming its row, made current; false when there is none.
  static bool recusadaagrade(QTableWidget& g, const std::vector<LinhaDePeriodo>& linhas, const QString& titulo,
                             const QString& recusa, int errada);
  void carregaibscbs();
  // The same of the company's Simples rates (multas_simples.cpp), and a
  // grid of periods: the start, the end, then the rates (`taxa` the widest
  // a rate column shows).
  static QTableWidget* gradedeperiodos(ui::FormBuilder& b, const QString& nome, QWidget* pai, const QStringList& cabecalhos,
                                       const QString& taxa, int altura);
  QGroupBox* montasimples(ui::FormBuilder& b, QWidget* aba);
  bool gravasimplesdagrade();
  void carregasimples();
  // The same of the states' answers (multas_baseicms.cpp).
  void montabaseicms(ui::FormBuilder& b, QWidget* aba, QVBoxLayout* coluna);
  bool gravabaseicmsdagrade();
  void carregabaseicms();
  // The same of the national NFS-e's editions by day (multas_edicoesnfse.cpp).
  void montaedicoesnfse(ui::FormBuilder& b, QWidget* aba, QBoxLayout* linha);
  bool gravaedicoesnfsedagrade();
  void carregaedicoesnfse();

  bool carregado_ = false;
  // The settings row the boxes were loaded from (a row not stored when the
  // table held none); none before the first load.
  std::optional<db::LoadedRow> lido_;
};

}  // namespace company
