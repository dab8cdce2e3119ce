#pragma once
// The equipment identification sheet: one withdrawal order at a time, one
// unit of it at a time. The order field brings up the order and its units,
// each unit is typed field by field and saved into NOVA HIDRO.
//
// Concern files: identifica.cpp (layout, opening, preferences, menus),
// identifica_fields.cpp (the text boxes and the service code),
// identifica_save.cpp (save, load and prefill of a unit),
// identifica_hydro.cpp (the hydrostatic test boxes), identifica_norms.cpp
// (the norm lookups and the help panel), identifica_occurrences.cpp (the
// occurrences panel Panexc), identifica_list.cpp (the unit list),
// identifica_dates.cpp (the due dates' timer), identifica_checks.cpp
// (inspection boxes and approval), identifica_services.cpp (the services
// panel pan3), identifica_seals.cpp (the seal recovery panel),
// identifica_exit.cpp (the exit checklist, the quote notice and the buttons
// that hand the order to other forms),
// identifica_distrib.cpp (the opening of the seal distribution),
// identifica_batches.cpp (the order's agent and material batches),
// identifica_components.cpp (parts taken from the service's components).

#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "workshop/batch_record.h"
#include "workshop/hydro_record.h"
#include "workshop/unit_dates_record.h"

class QAction;
class QMenu;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

namespace ui {
class ClockTimer;
class DataGrid;
class FormBuilder;
class FloatingPanel;
class FormBuilder;
class MaskedEdit;
}  // namespace ui

namespace registers {
struct Servico;
}
namespace db {
class StagingLock;
}

namespace workshop {

class identifica : public ui::FormBase {
  Q_OBJECT
 public:
  identifica();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  // The text boxes' shared handlers.
  void t_GotFocus(int Index);
  void t_Change(int Index);
  void t_LostFocus(int Index);
  void c3_LostFocus();
  void t11_LostFocus();
  void ch_Change(int Index);
  void table2_DblClick();
  void table2_KeyDown(int& KeyCode, int Shift);
  void table4_KeyDown(int& KeyCode, int Shift);
  void table4_DblClick();
  void OK_Click();
  void cmf_Click();
  void salvarasc_Click();
  void exclu_Click();
  void sai_Click();

  // The saved unit at rsgeral's current row onto the sheet.
  void pegaiten();
  // The client's last service of the unit in hand prefills the sheet.
  void procuraultimo(const QString& tipo = QString());

  // A box's state as the unit and the preferences keep it: 0 unticked,
  // 1 ticked, 2 grayed; setting it leaves a box that already holds it alone.
  static int estado(const QCheckBox* c);
  static void marca(QCheckBox* c, int estado);

  // What the sheet shows of the unit in hand, and back.
  Equipamento unidade() const;
  void mostra(const Equipamento& e);

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  ui::ControlArray<QCheckBox> ch{QStringLiteral("ch")};
  ui::ControlArray<ui::MaskedEdit> m{QStringLiteral("m")};
  ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
  QLineEdit* t11 = nullptr;
  QLineEdit* c3 = nullptr;
  QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *CheckboxXPFree1 = nullptr;
  // The grid of the sheet's options, under the observations: the check
  // boxes in its first two rows, the side panels' buttons in the rows below.
  QGridLayout* gradeopcoes = nullptr;
  QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
  QLabel *Label10 = nullptr, *Label1x = nullptr, *Label8 = nullptr, *Label25 = nullptr, *Label22 = nullptr, *Label23 = nullptr;
  QPushButton *OK = nullptr, *CommandXPFree13 = nullptr;
  QPushButton* cmf = nullptr;  // "...": the unit's component checklist
  QGroupBox* fr1 = nullptr;    // fr(1), the observations
  ui::DataGrid* table1 = nullptr;
  ui::FloatingPanel* panX1 = nullptr;
  ui::FloatingPanel* PanServ = nullptr;
  ui::DataGrid* table2 = nullptr;
  ui::DataGrid* table4 = nullptr;
  QRadioButton *Option3 = nullptr, *Option4 = nullptr;
  QAction *sal = nullptr, *exclu = nullptr, *salvarasc = nullptr, *sai = nullptr;
  QAction *distrselo = nullptr, *peca = nullptr, *servc = nullptr, *compo = nullptr, *Chkslt = nullptr;

  // The sheet's report menus, filled by the report families:
  // "&Opções" > "Relatórios" > "Inspeções" and "Selos";
  // "&Opções" > "&Imprimir" > "&Peças Substituidas" and "&O.S";
  // the pop-up "Imprimir Peças" of the services panel's "&imprimir",
  // with "Relação de Peças Vinculadas ao Serviços".
  QMenu *relinspecoes = nullptr, *relselos = nullptr;
  QMenu *pecassubst = nullptr, *OS = nullptr;
  QMenu *pprint = nullptr, *pvinculadas = nullptr;
  QPushButton* Command3 = nullptr;

  // rsvetor(0), rsvetor(1) and rsgeral of the sheet.
  db::RecordSet ordem;
  db::RecordSet unidades;
  db::RecordSet rsgeral;
  db::RecordSet rsservicos;  // the services the picker PanServ lists

  // ---- Hydrostatic test, norms, occurrences panel ----
  void m_GotFocus(int Index);
  void m_KeyDown(int Index, int& KeyCode, int Shift);
  void m_KeyPress(int Index, int& KeyAscii);
  void m_LostFocus(int Index);
  void Combo1_LostFocus();
  void Combo2_LostFocus();
  void Combo3_LostFocus();
  void CommandXPFree5_Click();  // "Norma": the norm's PDF
  void CommandXPFree4_Click();  // the next-test help panel
  void componentes_Click();     // opens Panexc
  void peca_Click();            // the parts replacement of the unit in hand
  void Text1_GotFocus(int Index);
  void Text1_KeyPress(int Index, int& KeyAscii);
  void Text1_LostFocus(int Index);
  void Command1_Click();  // "&Executar"
  void Command2_Click();  // "&Sair"
  void DBGrid1_DblClick();
  QPushButton *CommandXPFree5 = nullptr, *CommandXPFree4 = nullptr, *Command4 = nullptr, *componentes = nullptr;
  ui::FloatingPanel* ajudateste = nullptr;  // "O Calculo do proximo Teste nao esta condizente"
  ui::FloatingPanel* Panexc = nullptr;      // "Alterar Status do Cilindro"
  ui::ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
  ui::ControlArray<QRadioButton> opcv{QStringLiteral("opcv")};
  QPushButton *Command1 = nullptr, *Command2 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QLabel* lb2 = nullptr;
  db::RecordSet rsocorrencias;  // the occurrences listed; closed until the first search

  // ---- Unit list, due dates, inspection boxes and approval
  // (identifica_list.cpp, identifica_dates.cpp, identifica_checks.cpp).
  void table1_DblClick();
  // The unit at table1's current row onto the sheet.
  void pegaiten1();
  void tm_Timer();
  void ch_MouseDown(int Index);
  void ch_KeyPress(int Index, int& KeyAscii);
  void Check2_Click();
  void aprov_Click();
  void reprov_Click();
  void Command3D1_Click(int Index);
  ui::ClockTimer* tm = nullptr;
  QPushButton *aprov = nullptr, *reprov = nullptr;
  QPushButton* pec1 = nullptr;  // "Subst. Peças", as the menu item peca (F4)
  ui::ControlArray<QPushButton> Command3D1{QStringLiteral("Command3D1")};
  QGroupBox* panx = nullptr;   // "Finalizar"
  QGroupBox* pan2x = nullptr;  // "Inspeções"
  // The sheet's own step code and last test month and year for tm.
  EstadoPrazos prazos;
  void configuralista(ui::FormBuilder& b);
  QWidget* configuraverificacoes(ui::FormBuilder& b, QWidget* pai);
  void aplicaservico(const registers::Servico& s);

  // ---- Services attributed to the order's units (identifica_services.cpp) ----
  void servc_Click();  // the menu item: the order must be saved
  void pecd_Click();   // "Agr. Serviços": the order must have units
  void t1_KeyPress(int Index, int& KeyAscii);
  void t1_LostFocus(int Index);
  void m1_KeyPress(int Index, int& KeyAscii);
  void table5_DblClick();
  void table6_DblClick();
  ui::FloatingPanel* pan3 = nullptr;   // "Lançar Serviços"
  ui::FloatingPanel* Pn1_1 = nullptr;  // Pn1(1) "Selecione o Equip."
  ui::ControlArray<QLineEdit> t1{QStringLiteral("t1")};
  ui::ControlArray<ui::MaskedEdit> m1{QStringLiteral("m1")};
  QLabel* CLIENTE = nullptr;
  ui::DataGrid *table5 = nullptr, *table6 = nullptr;
  QPushButton* pecd = nullptr;
  db::RecordSet rsatribuidos;  // the order's attributed services table6 lists
  db::Money valortemp;         // unit value of the service in hand
  bool encontrado = false;     // its commission flag

  // ---- Seal recovery (identifica_seals.cpp) ----
  void CommandXPFree8_Click();   // "Recuperar Sêlo": the panel
  void CommandXPFree9_Click();   // "Ok": the seal in the box back into stock
  void CommandXPFree10_Click();  // "Fechar"
  QPushButton* CommandXPFree8 = nullptr;
  ui::FloatingPanel* vbActiveContainer2 = nullptr;  // "Recuperar Sêlo"
  ui::ControlArray<QLineEdit> Text2{QStringLiteral("Text2")};

  // ---- Exit checklist, quote notice and side buttons (identifica_exit.cpp) ----
  void Chkslt_Click();           // the exit checklist panel Pn, for the order in hand
  void Ok1_Click();              // stores the panel's checklist
  void chekl_Click();            // the blank checklist to fill in by hand
  void CommandXPFree1_Click();   // "Pronto p/ Orç": the ready-for-quote notice
  void CommandXPFree12_Click();  // "Etiquetas Velmora": the order's NR 23 labels
  void CommandXPFree6_Click();   // "Transferir para Site Orbelia"
  // Every activation puts the side panels 1680 twips below the top of GR.
  void colocapaineis();
  // CommandXPFree6 shown for a client of the inspection portal.
  void mostraportal(const QString& cliente);
  ui::FloatingPanel* Pn = nullptr;  // "Iténs Conferidos"
  ui::ControlArray<QCheckBox> CK{QStringLiteral("CK")};
  QPushButton *Ok1 = nullptr, *CommandXPFree1 = nullptr, *CommandXPFree12 = nullptr, *CommandXPFree6 = nullptr;
  QAction* chekl = nullptr;
  QString ordemchecklist;  // the order the panel Pn was shown for
  db::ScreenRow checklistlido;  // its checklist as the panel loaded or last stored it
  // The order's stored checklist onto the panel; false when unread.
  bool mostrachecklist(const QString& ordem);
  void montasaida(ui::FormBuilder& b);

 private:
  void buildLayout();
  void montaservicos(ui::FormBuilder& b);
  void montaselos(ui::FormBuilder& b);
  void mostraservicos();
  void listaservicos(const QString& ordem);
  void salvaservico();
  void aplicapreferencias(const Preferencias& p);
  Preferencias preferencias() const;
  void mostratempo();
  void menusunidade(bool ativos);
  void refazlista();
  void focaem(const QString& nome);
  void mostramedidas(bool focar);
  // One step of a field handler under its error exit: a failure shows the
  // "errlog" box and the handler goes on.
  bool passo(int linha, const std::function<void()>& corpo);
  void saiordem();
  void saipatrimonio();
  void saiselo();
  void saiultimoteste();
  void presetsteste();

  // ---- Hydrostatic test, norms, occurrences panel ----
  void montatestenormas(ui::FormBuilder& b);
  void montaocorrencias(ui::FormBuilder& b);
  void reprovadeformacao();
  void aprovadeformacao();

  QElapsedTimer inicio;
  // INDICE of the row the last "Salvar" wrote; 0 when it wrote none.
  qint64 indicegravado = 0;
  // The stored unit the boxes show, as loaded or last saved; none for a
  // unit typed new. Forgotten with the unit of that INDICE when deleted.
  std::optional<UnidadeLida> unidadelida;
  void esqueceunidade(qint64 indice);
  // The unit of the row a save's conflict found (`outra`: the loaded one,
  // or one the sheet did not load that its boxes name) as stored, onto the
  // boxes; without it, the loaded unit's.
  void recarregaunidade(const std::optional<db::LoadedRow>& outra = std::nullopt);
  // The text each box held when it took the focus.
  QHash<int, QString> aoentrar;

 public:
  // ---- Seal distribution (identifica_distrib.cpp) ----
  void distrselo_Click();  // also "Distribuir Sêlos" CommandXPFree11: the order in hand to DISTRIBUIR
  QPushButton* CommandXPFree11 = nullptr;

  // ---- Agent and material batches of the order (identifica_batches.cpp) ----
  void CommandXPFree3_Click();  // "Materia Utilizada": the panel, for the order in hand
  void CommandXPFree2_Click();  // "Salvar": under the order the panel was opened for
  QPushButton* CommandXPFree3 = nullptr;
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Matéria Utilizada"
  ui::ControlArray<QLineEdit> lx{QStringLiteral("lx")};
  ui::ControlArray<ui::MaskedEdit> mx{QStringLiteral("mx")};
  QString ordemmateria;  // the order the panel shows
  std::optional<MateriaLida> materialida;  // its batches as loaded or last saved
  // The order's stored batches onto the panel; false when unread.
  bool mostramateria(const QString& numero);
  MateriaUtilizada materianatela() const;

  // ---- Parts taken from the service's components (identifica_components.cpp) ----
  void pe_Click();  // "Peças Vinc": the work list prepared, the panel shown
  void table7_DblClick();
  void Command6_Click();  // "Confirmar"
  void Command7_Click();  // "Cancelar"
  QPushButton* pe = nullptr;
  ui::FloatingPanel* Panel3D1 = nullptr;  // "Atribuir Peças"
  ui::DataGrid* table7 = nullptr;
  QComboBox* motivo = nullptr;
  // The staging lock, held from the preparation to the confirmation.
  std::shared_ptr<db::StagingLock> travacomponentes;

 private:
  void montadistribuicao(ui::FormBuilder& b);
  void montamateria(ui::FormBuilder& b);
  void montacomponentes(ui::FormBuilder& b);
};

}  // namespace workshop
