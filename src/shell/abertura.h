#pragma once
// The start page: the child window the main window opens first. It shows
// the company's logo (chosen or removed by the user), the questions panel
// with its lesson films, the bank-slip and stock panels, the hand-held
// order panel, and opens the shortcuts window after login.

#include <QList>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/floating_panel.h"
#include "remote/web_stats_record.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class ClockTimer;
class DataGrid;
}  // namespace ui

namespace shell {

class Abertura : public ui::FormBase {
  Q_OBJECT
 public:
  Abertura();
  ~Abertura() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Resize() override;
  // The shortcuts and the tips stand over the page: their activation is the
  // page's own.
  static bool dapagina(const QWidget* janela);

  QLabel* l = nullptr;       // the logo
  QLabel* Label4 = nullptr;  // "choose a logo", while there is none

  // The page's panels are built the first time they are reached, through
  // their accessor: the page shows none of them as it opens.
  // The questions panel with its lesson films, and the bank-slip and stock
  // panels two of its questions open.
  struct Perguntas {
    ui::FloatingPanel* vbc = nullptr;   // the questions panel
    ui::FloatingPanel* vbgs = nullptr;  // bank slips
    ui::FloatingPanel* vbcf = nullptr;  // stock
    ui::ControlArray<QPushButton> CommandXPFree1{QStringLiteral("CommandXPFree1")};
    ui::ControlArray<QPushButton> CommandXPFree2{QStringLiteral("CommandXPFree2")};
    ui::ControlArray<QPushButton> CommandXPFree4{QStringLiteral("CommandXPFree4")};
  };
  Perguntas& perguntas();
  // The hand-held order inbox (abertura_pedidos.cpp): the company's orders
  // on the central server, the action panel of the order in hand, the
  // statistics frame with its result panel, and the way to the send view
  // of the synchronisation.
  struct PedidosWeb {
    ui::FloatingPanel* vbActiveContainer2 = nullptr;
    QGroupBox* GroupXPFree1 = nullptr;                                  // "Pedidos Trelvix"
    ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};  // 0 "Mostar Todos", 1 "Somente Abertos"
    QPushButton* Command3 = nullptr;                                    // "Procurar Pedidos Novos"
    ui::ClockTimer* Timer2 = nullptr;                                   // the load, a second after
    ui::DataGrid* DataGrid2 = nullptr;                                  // the orders
    ui::FloatingPanel* vbActiveContainer4 = nullptr;                    // the action panel
    QPushButton* Command5 = nullptr;                                    // "Processar o Pedido"
    QPushButton* Command4 = nullptr;                                    // "Apagar este Pedido"
    QPushButton* CommandXPFree11 = nullptr;                             // "Sincronizar (enviar dados)"
    QGroupBox* Frame2 = nullptr;                                        // "Estatística"
    QComboBox* Combo1 = nullptr;                                        // the salesperson
    QLineEdit* Text1 = nullptr;                                         // first day
    QLineEdit* Text2 = nullptr;                                         // last day
    QPushButton* Command1 = nullptr;                                    // "Ok"
    ui::FloatingPanel* vbActiveContainer3 = nullptr;                    // the result panel
    ui::DataGrid* DataGrid1 = nullptr;
    QPushButton* Command2 = nullptr;  // "Imprimir"
  };
  PedidosWeb& pedidosweb();

  void Command3_Click();
  void Timer2_Timer();
  void DataGrid2_DblClick();
  void Command5_Click();
  void Command4_Click();
  void CommandXPFree11_Click();
  void Text1_LostFocus();
  void Text2_LostFocus();
  void Command1_Click();
  void Command2_Click();
  // The order in hand into the client register, then the quote editor.
  void baixaped();

  void CommandXPFree1_Click(int Index);
  void CommandXPFree2_Click(int Index);
  void CommandXPFree4_Click(int Index);
  // Click on Label4: a picture of the user's becomes the logo.
  void Label4_Click();
  // Double click on the logo: the logo file goes.
  void l_DblClick();
  // The questions panel, in front.
  void mostraperguntas();
  // Shows a panel of the page centred on it, in front. A panel is sized to
  // its contents when it first shows. In the main window's area, where the
  // page stays below every child window, the panel stands in the area
  // itself: in front of the windows open then (the shortcuts among them),
  // behind the ones opened after it.
  void mostrapainel(ui::FloatingPanel* painel);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Loads the logo of the data folder; false when a logo file exists and
  // cannot be read.
  bool carregalogo();
  void centraliza();
  void centra(QWidget* w);

  // The shortcuts window shown on activation, and whether its user closed
  // it: then it stays closed until the page shows again.
  void mostraatalhos();
  void fecharamatalhos(const ui::FormBase& atalhos);
  QPointer<ui::FormBase> atalhos_;
  bool atalhosfechados_ = false;
  bool fechandoatalhos_ = false;  // the page's own closing of them
  // The panels standing in the main window's area, out of the page.
  QList<QPointer<ui::FloatingPanel>> nafrente_;

  std::unique_ptr<Perguntas> perguntas_;
  std::unique_ptr<PedidosWeb> pedidosweb_;
  db::RecordSet pedidos_;                              // the last load, the grid's source
  std::vector<remote::LinhaEstatistica> estatistica_;  // the last "Ok"
};

}  // namespace shell
