#pragma once
// The discharge-test sheet every agent shares: three extinguishers side by
// side (Prova, Contra Prova, Testemunha), each filled from a withdrawal
// order's equipment or from a stored test, the results A to J with their
// arithmetic, the verdict, the search and pick panels, the save, the delete
// and the print. A sheet is this base over its agent's traits row; it keeps
// its own agent and its own test in hand, whatever other sheets are open.

#include <QLineEdit>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "workshop/ensaio_tracos.h"

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace workshop {

struct EnsaioDescarga;

// A result box: it holds the number as typed or as the arithmetic wrote
// it, and while it has no focus shows it grouped with fixed decimals and a
// negative value in parentheses.
class CaixaResultado : public QLineEdit {
 public:
  explicit CaixaResultado(QWidget* parent = nullptr);
  void setCasas(int casas);
  // The number's text, whatever the box shows.
  const QString& valor() const { return valor_; }
  void setValor(const QString& valor);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void exibe();
  QString valor_;
  int casas_ = 4;
  bool editando_ = false;
  bool exibindo_ = false;
};

class ensaiobase : public ui::FormBase {
  Q_OBJECT
 public:
  explicit ensaiobase(const TracosEnsaio& tracos);

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  const TracosEnsaio& tracos() const { return tracos_; }
  // The test in hand: 0 for a new, unsaved test.
  qint64 idensaio = 0;

  QGroupBox* gr = nullptr;
  ui::ControlArray<QGroupBox> GroupXPFree2{QStringLiteral("GroupXPFree2")};
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};               // "Indireta"
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};               // "Direta"
  ui::ControlArray<QPushButton> CommandXPFree3{QStringLiteral("CommandXPFree3")};  // "..."
  QGroupBox* GroupXPFree1 = nullptr;                                               // "Resultados do Ensaio"
  ui::ControlArray<CaixaResultado> m{QStringLiteral("m")};
  ui::ControlArray<QLabel> Label2{QStringLiteral("Label2")};  // 28: the minimum yield
  QGroupBox* Frame3D1 = nullptr;                              // "Satisfastório"
  ui::ControlArray<QRadioButton> chk{QStringLiteral("chk")};
  QPushButton* CommandXPFree1 = nullptr;  // "Salvar"
  QLineEdit* Text1 = nullptr;             // "Data:"
  QWidget* barraenco2 = nullptr;          // the stored tests' navigation bar
  db::DataControl* enco2 = nullptr;       // stored tests
  db::DataControl* nova = nullptr;        // the order's equipment
  db::DataControl* pesquisa = nullptr;    // the search list
  ui::ControlArray<ui::FloatingPanel> vbc{QStringLiteral("vbc")};
  ui::ControlArray<QPushButton> CommandXPFree2{QStringLiteral("CommandXPFree2")};
  ui::ControlArray<ui::FloatingPanel> panequi{QStringLiteral("panequi")};
  ui::ControlArray<ui::DataGrid> DBGrid1{QStringLiteral("DBGrid1")};
  ui::FloatingPanel* vbAc = nullptr;
  QLineEdit* Text2 = nullptr;
  QPushButton* Command1 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  QMenu* opcoes = nullptr;  // "&Opções"
  QAction* nov = nullptr;
  QAction* exclui = nullptr;
  QAction* pesqr = nullptr;
  QAction* salva = nullptr;
  QAction* imprimi = nullptr;
  QAction* fecha = nullptr;

  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);
  void Option1_Click(int Index);
  void CommandXPFree1_Click();
  void exclui_Click();
  void nov_Click();
  void pesqr_Click();
  void imprimi_Click();
  // Prints the test in hand on the sheet's template, with the template's
  // formula text formula1 ("" leaves the template's own).
  void imprime(const QString& formula1);
  void Command1_Click();
  void DataGrid1_DblClick();
  void DBGrid1_DblClick(int Index);
  void DBGrid1_KeyPress(int Index, int& KeyAscii);
  void CommandXPFree3_Click(int Index);
  void CommandXPFree2_Click(int Index);
  void enco2_MouseDown();

  // Fills the sheet from the stored test on which enco2 stands.
  void PREENCHORDEM();
  // Fills the sheet from the test picked in the search list.
  void preencheensaio();
  void zeraprova() { zera(0); }
  void zeracontraprova() { zera(1); }
  void zeratestemunha() { zera(2); }

  // The fields of a slot.
  struct Campos {
    int ordem, numero, patrimonio, marca, capacidade, fabricacao, selo;
    int numeroa, fabricacaoa, marcaa, capacidadea;
  };
  static const Campos& campos(int slot);

 private:
  void zera(int slot);
  void aplicachave();
  void propoe();
  void mostra(const EnsaioDescarga& e, bool abrepaineis);
  void escolhe(int slot, const QString& pressurizacao);
  EnsaioDescarga lefolha() const;
  void abrepainel(QWidget* painel);
  // Shows the test in hand as it is stored.
  void recarrega();

  const TracosEnsaio& tracos_;
  // While a stored test is shown: "Indireta" opens no panel (a search
  // pick), or opens it and the last one opened takes the focus at the end.
  enum class Preenchimento { Nenhum, SemPaineis, ComPaineis } preenchendo_ = Preenchimento::Nenhum;
  QWidget* focodopreenchimento_ = nullptr;
  db::ScreenRow tela_;  // the test the sheet shows, by its ID
};

}  // namespace workshop
