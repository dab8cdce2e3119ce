#pragma once
// "Ordem de Retirada", the withdrawal order form: the order's header and
// dates, its items, the board of orders coloured by workshop stage with its
// period filter, sorts, search, month view and dates panel, the order
// picker, deletion and duplicate clean-up, and the commands that open the
// forms an order goes on to.

#include <QDate>
#include <QHash>
#include <optional>

#include "platform/db/row_version.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTableView;

namespace db {
class DataControl;
}
namespace ui {
class DataGrid;
class FloatingPanel;
class FormBuilder;
}  // namespace ui

namespace workshop {

class QuadroOrdens;

struct Papel;
struct PainelDatas;

class ordemretira : public ui::FormBase {
  Q_OBJECT
 public:
  ordemretira();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // Fills the board from ordemr1, which the caller has just refreshed.
  void Enche_Grid();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QLineEdit> M{QStringLiteral("M")};  // M(0), units withdrawn
  ui::ControlArray<QRadioButton> OP{QStringLiteral("OP")};
  ui::ControlArray<QRadioButton> Option2{QStringLiteral("Option2")};
  ui::ControlArray<QLabel> Label14{QStringLiteral("Label14")};

  // The seal annex panel and the seal menus (ordemretira_seals.cpp).
  ui::FloatingPanel* vbActiveContainer1 = nullptr;
  QPushButton* CommandXPFree7 = nullptr;  // "Anexo O"
  QAction *anexoo = nullptr, *selo = nullptr, *selosy = nullptr, *selocli = nullptr;
  void anexoo_Click();
  void selo_Click();
  void selosy_Click();
  void selocli_Click();
  // Builds vbActiveContainer1 over gr, hidden, with its own handlers.
  void montaanexo(ui::FormBuilder& b);
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};  // the period, day/month/year
  ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};  // seal numbers and the unusable count
  ui::ControlArray<QRadioButton> Option1{QStringLiteral("Option1")};
  QPushButton* CommandXPFree3 = nullptr;  // "OK"
  void Text1_GotFocus(int Index);
  void Text1_LostFocus(int Index);
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text2_KeyPress(int Index, int& KeyAscii);
  void CommandXPFree3_Click();
  // Captions the panel with its mode, shows it (in front when asked) and
  // puts the focus in Text1(0).
  void mostraanexo(const QString& legenda, bool frente);
  // The Anexo O file of the rows just staged, opened for the user.
  void escreveanexoo(const QDate& inicio, const QDate& fim);

  QFrame* gr = nullptr;
  QCheckBox* CH = nullptr;
  QCheckBox* Check1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QRadioButton* Option3 = nullptr;
  QRadioButton* Option4 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;
  ui::DataGrid* tab1 = nullptr;
  ui::DataGrid* DBGrid3 = nullptr;
  QTableView* MSFlexGrid1 = nullptr;  // the board, over quadro_
  QuadroOrdens* quadro_ = nullptr;
  ui::FloatingPanel* pan1 = nullptr;
  ui::FloatingPanel* vbActiveContainer2 = nullptr;
  ui::FloatingPanel* vbActiveContainer3 = nullptr;
  QPushButton *CommandXPFree1 = nullptr, *CommandXPFree2 = nullptr, *CommandXPFree5 = nullptr, *CommandXPFree6 = nullptr,
              *CommandXPFree8 = nullptr, *CommandXPFree9 = nullptr, *CommandXPFree12 = nullptr, *CommandXPFree15 = nullptr,
              *CommandXPFree18 = nullptr, *CommandXPFree19 = nullptr, *CommandXPFree20 = nullptr;
  QAction *aneco = nullptr, *aquir = nullptr, *agentes = nullptr, *elimdupl = nullptr, *exclui = nullptr, *relteste = nullptr,
          *lancempres = nullptr, *lantesteman = nullptr, *salvarc = nullptr, *verad = nullptr, *confipress = nullptr,
          *FECH = nullptr;
  db::DataControl* dt0 = nullptr;  // dt(0), the order or a client's orders
  db::DataControl* dt2 = nullptr;  // dt(2), the order's items
  db::DataControl* andamet = nullptr;
  db::DataControl* ordemr1 = nullptr;

  int estadoform = 0;
  QDate inicioperiodo;

  // Handlers.
  void t_GotFocus(int Index);
  void t_LostFocus(int Index);
  // Leaving "Data Entrada" of an order without production number, exit or
  // finish dates: asks whether to give it a production order number.
  void perguntaproducao();
  void M_KeyPress(int Index, int& KeyAscii);
  void salvarc_Click();
  void CommandXPFree9_Click();
  // The captions over the header's boxes, by the columns they show (common::Rotulos).
  QHash<QString, QString> rotulos() const;
  void CommandXPFree1_Click();
  void tab1_DblClick();
  void CommandXPFree19_Click();
  void Combo1_Click();
  void Option2_Click(int Index);
  void CommandXPFree20_Click();
  void verad_Click();
  void MSFlexGrid1_DblClick();
  void exclui_Click();
  void DataGrid1_DblClick();
  void elimdupl_Click();
  void relteste_Click();
  void DBGrid3_DblClick();
  void Option3_Click();
  void Option4_Click();
  void agentes_Click();
  void CommandXPFree12_Click();
  void CommandXPFree6_Click();
  void CommandXPFree18_Click();
  void lancempres_Click();
  void lantesteman_Click();
  void aneco_Click();
  void aquir_Click();
  void confipress_Click();

  // The certificate panel, the printed order forms and the period reports
  // (ordemretira_papers.cpp).
  ui::FloatingPanel* vbcd = nullptr;
  QPushButton* CommandXPFree10 = nullptr;  // "Gerar Certificado"
  QPushButton* CommandXPFree4 = nullptr;   // the board's "Imprimir"
  QAction *reland = nullptr, *certific = nullptr, *thbr = nullptr, *testehd = nullptr, *BR = nullptr, *osbr = nullptr,
          *si = nullptr, *osp = nullptr, *mater = nullptr, *reprov = nullptr, *mrepro = nullptr, *qsats = nullptr,
          *receb = nullptr;
  void CommandXPFree10_Click();
  void CommandXPFree4_Click();
  void reland_Click();
  void certific_Click();
  void thbr_Click();
  void testehd_Click();
  void BR_Click();
  void osbr_Click();
  void si_Click();
  void osp_Click();
  void mater_Click();
  void reprov_Click();
  void mrepro_Click();
  void qsats_Click();
  void receb_Click();
  // Builds vbcd over gr, hidden, with its own handlers.
  void montacertificado(ui::FormBuilder& b);
  // The certificate panel's fields, lines grid and buttons
  // (ordemretira_certificate.cpp).
  ui::ControlArray<QLineEdit> Text3{QStringLiteral("Text3")};
  ui::ControlArray<QLineEdit> Text4{QStringLiteral("Text4")};
  ui::DataGrid* DataGrid2 = nullptr;
  db::DataControl* dtcertificado = nullptr;  // the order's certificate lines
  QPushButton *CommandXPFree11 = nullptr, *CommandXPFree16 = nullptr, *CommandXPFree17 = nullptr, *CommandXPFree13 = nullptr,
              *CommandXPFree14 = nullptr;
  void CommandXPFree11_Click();
  void CommandXPFree16_Click();
  void CommandXPFree17_Click();
  void DataGrid2_DblClick();
  void CommandXPFree13_Click();
  void CommandXPFree14_Click();
  void Text3_GotFocus(int Index);
  void Text3_KeyPress(int Index, int& KeyAscii);
  void Text3_LostFocus(int Index);
  void Text4_GotFocus(int Index);
  void Text4_KeyPress(int Index, int& KeyAscii);
  // Loads the order's certificate lines into DataGrid2.
  void carregalinhascertificado();
  // Fills the certificate panel with the order's certificate, or a new
  // one's defaults, as read now.
  void carregacertificado(const QString& ordem);
  // The rows the certificate panel shows: the order's (by its number) and
  // its certificate's (by the certificate's number; none for a new one).
  db::ScreenRow certordem_;
  db::ScreenRow certificado_;
  // Prints the paper with the user's right to print, telling the user why
  // nothing was printed.
  void imprime(const Papel& p);

 private:
  void novaordem(const QString& numero);
  // The form's menus and frames, made in the order it shows them; the
  // certificate and seal annex panels follow.
  QMenuBar* montamenus(ui::FormBuilder& b);
  QGroupBox* montacabecalho(ui::FormBuilder& b);
  QGroupBox* montaitens(ui::FormBuilder& b);
  void montaseletor(ui::FormBuilder& b);
  void montaquadro(ui::FormBuilder& b);

  void cores();
  void limpa();
  void periodo();
  void encheitens();
  int opcaoescolhida() const;
  // dt(0) stands on an order row: the one chosen in DataGrid1, or its current one.
  bool naordem();
  // The dates panel shows the order's row as read, and reads it again.
  void mostrapainel(const PainelDatas& p);
  void recarregapainel();
  bool numeronovo_ = false;             // t(25) holds the number "Abrir Nova" proposed
  // The order the dates panel shows; none for a number proposed or typed.
  db::ScreenRow painel_;
  // The order the header shows, and whether it is a new one (no order was loaded).
  db::ScreenRow tela_;
  bool ordemnova_ = false;
  std::optional<QString> nomecliente_;  // the name of the client t(4) last looked up; none: no such client
  int colunadata_ = 8;                  // the board's date column, as a sort option
};

}  // namespace workshop
