#pragma once
// The client register "Cadastro de Clientes": one client at a time, its
// record on the tab "Dados do Cliente" (boxes t, masked boxes M, the
// region, source, salesman and country lists, the phones and e-mails tab)
// beside the tabs and tree of the client's history. Other forms hand it a
// client through codigoselecionado, read at every activation, and find it
// through formatual by its caption or its name.

#include <QHash>
#include <QString>
#include <exception>

#include "platform/db/data_control.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"
#include "platform/ui/clock.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/masked_edit.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextBrowser;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace mail {
class VisorEmail;
}
namespace ui {
class FormBuilder;
}

namespace registers {

struct FichaCliente;
enum class RecusaGravacao;

class cadastro : public ui::FormBase {
  Q_OBJECT
 public:
  static constexpr const char* Legenda = "Cadastro de Clientes";

  cadastro();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Menus of the form.
  void sair_Click();
  void salva_Click();
  void novo_Click();
  void consult_Click();
  void Spe_Click();

  // The current row of rsclientes into the form, with its audit row.
  void preenchercli();
  // The form into the client's row (numbering a new client), as one
  // transaction with its audit row.
  void salvar();

  // Field entry.
  void t_GotFocus(int Index);
  void t_KeyDown(int Index, int& KeyCode, int Shift);
  void t_KeyPress(int Index, int& KeyAscii);
  void t_LostFocus(int Index);
  void M_GotFocus(int Index);
  void M_KeyPress(int Index, int& KeyAscii);
  void c1_LostFocus();
  void Combo2_LostFocus();
  // Steps the duplicate panel to the next client with the same CNPJ/CPF.
  void dadoscnpj_Click();

  // Phones and e-mail addresses.
  void SSTab2_Click(int aba);
  void CommandXPFree1_Click();
  void DBGrid1_DblClick();
  void CommandXPFree9_Click();
  void Label11_DblClick();
  void DataGrid1_DblClick();
  void carregatelefones();
  void carregaemails();
  // Splits t(51) at ";" into the client's addresses; false when it stopped
  // at its first step (no client code).
  bool separaemails();

  // Navigation.
  void coms_Click(int Index);

  // The release panel panx and the label shortcuts.
  enum class PropositoSenha { Vendedor, Documento };
  // Shows panx empty for the purpose; a document deletion names its file.
  void abrepanx(PropositoSenha proposito, const QString& documento = {});
  void l_MouseUp(int Index, Qt::MouseButton Button, int Shift);
  void l_Click(int Index);
  void CommandXPFree8_Click();

  // Deleting the client in t(0) with its dependent rows.
  void exclui_Click();
  // Today's follow-up contact with the client, and its call-back day.
  void telek_Click();

  // Prints and the forms opened from the register.
  void ipr1_Click();
  void visita_Click();
  void seloper_Click();
  void lipre_Click();
  void servi_Click();
  void CommandXPFree10_Click();
  void Command1_Click();
  void CommandXPFree7_Click();
  // The code prompt and the mail reader.
  void CommandXPFree15_Click();
  void CommandXPFree16_Click();

  // The history: the tree, its figures, tabs and lists rebuilt for the
  // client in t(0) (cadastro_history.cpp).
  void CommandXPFree2_Click();
  // A node clicked: its tab forward, its record handed over, its pop-up.
  void TreeView1_NodeClick(QTreeWidgetItem* Node);
  // The tab chosen loads its lists.
  void SSTab1_Click(int PreviousTab);
  // The note viewer: cleared on every click, filled for a note node, and
  // the reprint of an authorised NF-e (cadastro_notes.cpp).
  void limpanota();
  void mostranota(const QString& chave, const QString& texto);
  void vernot_Click();

  // A form of another area that this version may not have yet: false,
  // telling the user, when none of that name is registered.
  static bool disponivel(const QString& nome, const QString& legenda);

  // Quotes, orders, counter sales and complaints (cadastro_orders.cpp).
  // "&Emitir Orçamento" is greyed while the code box holds a code being
  // typed, never for the code of the client on screen (where a save and a
  // lookup leave the cursor).
  void atualizaavul();
  void AVUL_CLICK();
  void AVUL1_CLICK();
  void orders_Click();
  void osss_Click();
  void DbGrid5_DblClick();
  void DataGrid5_DblClick();
  void editorc_Click();
  void editorc1_Click();
  void CommandXPFree5_Click();
  void CommandXPFree17_Click();
  void verorc_Click();
  void verorc1_Click();
  void DBGrid4_DblClick();
  void vordem_Click();
  void norderret_Click();
  void reltase_Click();
  void DataGrid4_DblClick();
  void Verped_Click();
  void norecla_Click();
  void altrecla_Click();

  // The mail box (cadastro_mail.cpp).
  void CommandXPFree3_Click();
  void CommandXPFree4_Click();
  void DBGrid2_DblClick();
  void DBGrid3_DblClick();
  void Picture2_Click();
  void ListView1_DblClick();
  void CommandXPFree13_Click();
  void CommandXPFree14_Click();
  void Nemail_Click();
  void respema_Click();
  void envmailme_Click();
  void CommandXPFree12_Click();

  // The related documents (cadastro_documents.cpp).
  void icgrd_Click();
  void icpq_Click();
  void listar_Click();
  void listdocs_ItemClick();
  void listdocs_MouseDown(Qt::MouseButton Button);
  void listdocs_DblClick();
  void edithisis_Click();
  void edithis_Click();
  void nforthis_Click();
  void ndocex_Click();
  void excdocs_Click();

  // Orders of the hand-held order product (the tab "Pedidos Trelvix").
  void Command3_Click();
  void Timer1_Timer();
  void DataGrid2_DblClick();

  // The client's account on the inspection portal.
  void CommandXPFree6_Click();
  void checarinsp();

  // The text of box t(i), t(18) (several lines) included, and its writing.
  QString texto(int i) const;
  void escreve(int i, const QString& valor);
  // The client as the boxes hold it.
  FichaCliente ficha() const;
  // The captions over the boxes of the client's columns (common::Rotulos).
  QHash<QString, QString> rotulos() const;
  // The message of a refused save of the client.
  static QString mensagemrecusa(RecusaGravacao r);

  // The frame that holds the whole content, centred at each activation.
  QFrame* gr = nullptr;

  // History column and statistics.
  QPushButton* CommandXPFree2 = nullptr;  // "Atualizar lista Abaixo"
  QTreeWidget* TreeView1 = nullptr;
  QGroupBox* Frame3 = nullptr;
  ui::ControlArray<QLabel> Label22{QStringLiteral("Label22")};
  ui::ControlArray<QLabel> Label23{QStringLiteral("Label23")};
  // The portal account.
  QGroupBox* Frame2 = nullptr;
  QPushButton* CommandXPFree6 = nullptr;
  QLineEdit* Text1 = nullptr;   // user
  QLineEdit* Text2 = nullptr;   // password, masked
  QLineEdit* Text3 = nullptr;   // company
  QCheckBox* Check3 = nullptr;  // "Cliente Só Consulta"
  QFrame* Picture1 = nullptr;
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};

  QTabWidget* SSTab1 = nullptr;
  QTabWidget* SSTab2 = nullptr;
  QTabWidget* SSTab4 = nullptr;

  // The record.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPlainTextEdit* obs = nullptr;  // t(18), the remarks
  ui::ControlArray<ui::MaskedEdit> M{QStringLiteral("M")};
  QComboBox* C = nullptr;       // source
  QComboBox* c1 = nullptr;      // salesman
  QComboBox* Combo1 = nullptr;  // region
  QComboBox* Combo2 = nullptr;  // country, editable
  ui::ControlArray<QRadioButton> op{QStringLiteral("op")};
  QCheckBox* ch = nullptr;      // "Perdido"
  QCheckBox* Check2 = nullptr;  // "Reter ISS"
  QPushButton* CommandXPFree15 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* CommandXPFree10 = nullptr;
  QPushButton* CommandXPFree7 = nullptr;
  QPushButton* Command2 = nullptr;
  ui::ControlArray<QPushButton> coms{QStringLiteral("coms")};
  ui::ControlArray<QLabel> l{QStringLiteral("l")};  // l(0) "Código", l(10) "Vendedor"

  // Phones and e-mails tab.
  QCheckBox* Check1 = nullptr;  // "Fax"
  QPushButton* CommandXPFree1 = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;
  QLabel* Label11 = nullptr;
  QPushButton* CommandXPFree9 = nullptr;
  ui::DataGrid* DataGrid1 = nullptr;

  // Pop-up panels.
  ui::FloatingPanel* p = nullptr;  // "Cnpj Já Cadastrado.!"
  ui::ControlArray<QLineEdit> lb{QStringLiteral("lb")};
  QPushButton* dadoscnpj_passo = nullptr;
  ui::FloatingPanel* panx = nullptr;  // "Entre a Senha!!"
  QLineEdit* Text4 = nullptr;
  ui::ControlArray<QLabel> Label10{QStringLiteral("Label10")};
  QPushButton* CommandXPFree8 = nullptr;
  ui::FloatingPanel* vbActiveContainer4 = nullptr;  // "Dados adcionais"
  QLineEdit* Text5 = nullptr;
  ui::MaskedEdit* MaskEdBox1 = nullptr;
  QLineEdit* Text6 = nullptr;
  QCheckBox* Check4 = nullptr;
  ui::FloatingPanel* vbActiveContainer1 = nullptr;  // "Anexos..."
  ui::ListView* ListView1 = nullptr;

  // History tabs.
  ui::DataGrid* DbGrid5 = nullptr;    // quotes sent
  ui::DataGrid* DataGrid5 = nullptr;  // topic quotes sent
  ui::DataGrid* DBGrid4 = nullptr;    // withdrawal orders
  ui::DataGrid* DBGrid6 = nullptr;    // the chosen order's equipment
  ui::DataGrid* DBGrid7 = nullptr;    // the material lent on it
  ui::DataGrid* DataGrid3 = nullptr;  // consignments
  ui::DataGrid* DataGrid4 = nullptr;  // counter sales
  ui::DataGrid* DbGrid8 = nullptr;    // the note viewer's items: products and
  ui::DataGrid* DbGrid9 = nullptr;    // services of a goods note, and of a
  ui::DataGrid* DbGrid10 = nullptr;   // service note
  ui::DataGrid* DbGrid11 = nullptr;
  ui::ControlArray<QLabel> Label12{QStringLiteral("Label12")};  // the note header's captions
  ui::ControlArray<QLabel> Label13{QStringLiteral("Label13")};  // and values
  ui::ControlArray<QLabel> Label6{QStringLiteral("Label6")};    // the quote panels' values
  ui::FloatingPanel* vbax = nullptr;                            // the quote in hand
  ui::FloatingPanel* vbActiveContainer2 = nullptr;              // the topic quote in hand
  QPushButton* CommandXPFree5 = nullptr;                        // "Editar"
  QPushButton* CommandXPFree17 = nullptr;                       // "Editar"
  ui::ListView* listdocs = nullptr;
  QPushButton* CommandXPFree3 = nullptr;   // "Enviados"
  QPushButton* CommandXPFree4 = nullptr;   // "Recebidos"
  QPushButton* CommandXPFree12 = nullptr;  // "Excluir Emails Período"
  QPushButton* CommandXPFree13 = nullptr;  // "Responder"
  QPushButton* CommandXPFree14 = nullptr;  // "Encaminhar"
  ui::DataGrid* DBGrid2 = nullptr;         // sent mail
  ui::DataGrid* DBGrid3 = nullptr;         // received mail
  QPushButton* Picture2 = nullptr;         // the attachment marker
  QPushButton* CommandXPFree16 = nullptr;  // "Baixar Emails do WebServices"
  mail::VisorEmail* emailview = nullptr;
  QTextEdit* RichTextBox2 = nullptr;
  // The tab "Pedidos Trelvix".
  QPushButton* Command3 = nullptr;  // "Procurar Pedidos"
  ui::DataGrid* DataGrid2 = nullptr;
  ui::ClockTimer* Timer1 = nullptr;
  QLabel* Label28 = nullptr;

  // Data controls.
  db::DataControl* data1 = nullptr;      // the browse set of the navigation buttons
  db::DataControl* Adodc1 = nullptr;     // the client's e-mail addresses
  db::DataControl* dt = nullptr;         // complaints; the history's working source
  db::DataControl* dados = nullptr;      // the client's extra phones
  db::DataControl* dadoscnpj = nullptr;  // clients sharing the CNPJ/CPF (panel p)
  db::DataControl* data3 = nullptr;
  db::DataControl* data5 = nullptr;
  db::DataControl* nota = nullptr;

  // Menus.
  QMenuBar* barra = nullptr;
  QAction* salva = nullptr;
  QAction* Novo = nullptr;
  QAction* Exclui = nullptr;
  QAction* consult = nullptr;
  QAction* lipre = nullptr;
  QAction* telek = nullptr;
  QAction* envmailme = nullptr;
  QAction* b1 = nullptr;
  QMenu* relt = nullptr;
  QAction* servi = nullptr;
  QAction* seloper = nullptr;
  QAction* ipr1 = nullptr;
  QAction* visita = nullptr;
  QAction* avul = nullptr;
  QAction* avul1 = nullptr;
  QAction* orders = nullptr;
  QAction* osss = nullptr;
  QAction* spe = nullptr;
  QAction* sair = nullptr;
  // The context menus of the history, never in the menu bar.
  QMenu *reclamax = nullptr, *orcn = nullptr, *docsrel = nullptr, *emaielx = nullptr, *confere = nullptr, *ordx = nullptr,
        *VNOT = nullptr, *vped = nullptr, *emaresp = nullptr;
  // Their items; a tag is the item's data.
  QAction *norecla = nullptr, *altrecla = nullptr;
  QAction *emitnorc = nullptr, *editorc1 = nullptr, *editorc = nullptr, *verorc1 = nullptr, *verorc = nullptr;
  QAction *edithis = nullptr, *nforthis = nullptr, *ndocex = nullptr;
  QAction *Nemail = nullptr, *respema = nullptr;
  QAction *icgrd = nullptr, *icpq = nullptr, *listar = nullptr, *edithisis = nullptr, *excdocs = nullptr;
  QAction *norderret = nullptr, *vordem = nullptr, *reltase = nullptr;
  QAction* vernot = nullptr;
  QAction* Verped = nullptr;

  // The company filter of the history's money lists: the company in hand
  // while the database holds more than one.
  db::SqlCondition filtrocnpj;

 private:
  void montaregistro(QWidget* pagina);
  void montafones(QWidget* pagina);
  void montapaineis(QWidget* pagina);
  void montahistorico();
  void montamenus();
  // A grid of the register without row headings, and a frame with its
  // caption whose controls stand one under the other.
  static ui::DataGrid* grade(ui::FormBuilder& b, const QString& nome, QWidget* pai);
  static QGroupBox* quadro(const QString& titulo, QWidget* pai);
  // The history tabs' controls and the handlers of the history half.
  void montaabas(QWidget* const paginas[9]);
  void montanotas();
  void ligahistorico();
  // Shows a pop-up menu at the pointer; its item's command runs first.
  void mostrapopup(QMenu* menu);
  // The complaint of a complaint node into the complaint boxes.
  void mostrareclamacao(const QString& data);
  // A failure of a node click's step: "Erro:" with the error, and the click goes on.
  void errodoclique(const std::exception& e, int linha);
  // The tree node added at this place (1 the first root), nullptr when none.
  QTreeWidgetItem* nodoindice(int indice) const;
  // The client is loaded: rsclientes stands on its row.
  bool clientecarregado() const;
  // A quote issued for the client, or a topic quote.
  void emiteorcamento(bool topico);
  // The quote of the quote or topic-quote grid's current row into its
  // panel and the pop-up.
  void mostraorcamento(bool topico);
  // A quote edited from the pop-up: the tree's item or the grids'.
  void editaorcamento(bool danode);
  // The history tab is enabled and visible.
  bool abamostrada(int aba) const;
  // The controls of the tab "Pedidos Trelvix" on its page, with their handlers.
  void montatrelvix(QWidget* pagina);
  // The handlers of the portal frame's button and boxes.
  void ligaportal();
  void ligacampos();
  // The phone and e-mail grids on their lists, with their headings.
  void ligagrades();
  void carregalistas();
  void raizes();
  // limpatela, the masked boxes at 0, and out of the lists the stand-in
  // entries of stored values no entry held.
  void limpa();
  void abasporDireito();
  void procuracodigo();
  void mostraduplicado();
  void regraendereco(int Index);
  void regraestado();
  // The municipality code from city and state; false ends the leave handling.
  bool regramunicipio();
  void regracnpj();
  void regraemails();
  // Selects the entry of a list that holds the stored value, or shows the
  // value itself when no entry holds it.
  void selecionalista(QComboBox& lista, const QVariant& valor, bool porcodigo);
  // The audit row of a save of the client.
  void auditasalva(const QString& codigo);
  // The box of a member of the ficha.
  QWidget* caixadoficha(QString FichaCliente::*campo) const;

  bool obrigatorio_ = false;  // the save stopped at an empty required field
  db::ScreenRow tela_;  // the client the form shows
  // What "OK" of panx acts for, and the document it would delete.
  PropositoSenha propositopanx_ = PropositoSenha::Vendedor;
  QString nomedocumento_;
  // Deletes the client (no questions asked), telling the user what stayed;
  // false when nothing was deleted. With the client as the screen loaded
  // it, a change or deletion made since is told and asked about
  // (common::excluiperguntando).
  bool excluiumcliente(const QString& codigo, const std::optional<db::LoadedRow>& lido = std::nullopt);
  // The client sheets: the code box padded, refused without a client.
  void fichacliente(const char* modelo, const char* titulo);
};

}  // namespace registers
