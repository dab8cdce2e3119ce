#pragma once
// "Reclamações de Cliente", the complaints of the clients: entry and change
// of a complaint with its immediate action, cause and corrective actions,
// the complaint types, the filter of earlier complaints with deletion by
// double-click, the two counters of the main window's status bar, and the
// print panel of the complaint lists and charts of a period. The client
// register hands a client in codigoselecionado and a complaint date in
// textoaux.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "workshop/complaint_record.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class FloatingPanel;
}  // namespace ui

namespace workshop {

class reclama : public ui::FormBase {
  Q_OBJECT
 public:
  reclama();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Entry boxes: t(0) client, t(1) name, t(7) complaint date, t(2)
  // attended, t(3) solved, t(4) solved by. The boxes of several lines:
  // t(5) the content, t(6) the corrective actions, t(8) the immediate
  // action, t(9) the cause.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit *t5 = nullptr, *t6 = nullptr, *t8 = nullptr, *t9 = nullptr;
  QGroupBox* gr = nullptr;
  QComboBox* Combo1 = nullptr;      // the complaint type
  QPushButton* Command1 = nullptr;  // "Salvar"
  QPushButton* Command2 = nullptr;  // "Cadastrar", the type panel

  // Filter of earlier complaints.
  ui::ControlArray<QRadioButton> rd{QStringLiteral("rd")};
  QComboBox* Combo3 = nullptr;
  ui::ControlArray<QLineEdit> Text4{QStringLiteral("Text4")};  // (2) from, (0) to, (1) client
  QPushButton* Command3 = nullptr;                             // "Ok"
  ui::DataGrid* DbGrid1 = nullptr;

  // The type panel.
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command4 = nullptr;  // "Ok"
  ui::DataGrid* DataGrid1 = nullptr;

  // The print panel.
  ui::FloatingPanel* vbActiveContainer2 = nullptr;
  ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};  // (0) from, (1) to, (2) client
  QComboBox* Combo2 = nullptr;
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QCheckBox* Check1 = nullptr;      // "Gerar Grafico"
  QPushButton* Command5 = nullptr;  // "Imprimir"

  // The two status-bar texts the form shows last (panels 1 and 2).
  QString painel1, painel2;

  // The form's handlers.
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  void salvar();
  void Command2_Click();
  void Command4_Click();
  void DataGrid1_Click();
  void Command3_Click();
  void DbGrid1_DblClick();
  void Text4_LostFocus(int Index);
  void imprimir_Click();
  void Command5_Click();
  void Text2_LostFocus(int Index);
  void carregacombo1();

  // The boxes as one complaint, and back.
  Reclamacao reclamacao() const;
  FiltroReclamacoes filtro() const;

 private:
  void contadoresgerais();
  void mostracontadores(const QString& primeiro, const Contadores& c);
  void listacliente(const QString& codigo);
  void focoinicio();
  void falhabanco(int linha, const std::exception& e, bool gravando = false);
  void mostratipos();
  QString texto(int Index) const;
  void poetexto(int Index, const QString& valor);
  // Row `linha` of a record set of the complaints' columns by position
  // into the boxes.
  void mostrareclamacao(const db::RecordSet& rs, int linha);
  // The complaint the boxes show stands for: its client, date and content.
  QString chave() const;
  // The complaint of that id read again into the boxes, as stored.
  void recarrega(const QVariant& id);
  db::ScreenRow tela_;  // the complaint the boxes show, by chave()
};

}  // namespace workshop
