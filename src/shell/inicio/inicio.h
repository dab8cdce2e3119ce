#pragma once
// The main window: the two menus (opened as pop-ups from the toolbar), the
// toolbar, the area where the forms open, the status bar whose first panel
// echoes the last message, and the update check timer.

#include <QHash>

#include "platform/ui/form_base.h"
#include "shell/menu_table.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QToolBar;

namespace ui {
class ClockTimer;
class FormRegistry;
class StatusBarPanels;
}  // namespace ui

namespace shell {

class inicio : public ui::FormBase {
  Q_OBJECT
 public:
  inicio();
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  QMenuBar* menu = nullptr;
  QMenu* cad = nullptr;    // "Principal"
  QMenu* confg = nullptr;  // "Configur"
  QToolBar* Toolbar1 = nullptr;
  QMdiArea* mdi = nullptr;
  ui::StatusBarPanels* StatusBar1 = nullptr;
  ui::ClockTimer* Timer4 = nullptr;  // the update check

  // What the menu items of the same names do.
  void orcav_Click();
  void cli_Click();
  void bancos_Click();
  void cdpro_Click();

  // The menu item (or submenu) of that object name; nullptr when none.
  QAction* item(const QString& nome) const;
  // The item and every menu above it are enabled, reading a hidden one by
  // the state it keeps for when it is shown again.
  bool habilitado(const QString& nome) const;
  // The logged user holds the right the item needs: an item that rights
  // govern (listed in ITENS DE SENHA) needs the user's grant; others none.
  bool concedido(const QString& nome) const;
  // Both: the item may be used now.
  bool podeusar(const QString& nome) const { return habilitado(nome) && concedido(nome); }
  // Runs the item's row of the menu table, when it may be used.
  void despacha(const QString& nome);

  void Toolbar1_ButtonClick(QAction* botao);
  void Toolbar1_MouseMove();
  void Timer4_Timer();

  // Writes the message panel of the status bar.
  void mensagem(const QString& texto);
  // The child window of the form in use: the topmost one shown, other than
  // the start page and `exceto`; nullptr when none.
  QMdiSubWindow* janelaemuso(const QWidget* exceto = nullptr) const;
  // Until a login succeeds the toolbar, and with it the menus, cannot be used.
  bool travado() const { return travado_; }

  // The room the area leaves the forms below the toolbar as it shows,
  // in the area's coordinates: while a form keeps the toolbar hidden, the
  // band the toolbar comes back to is left out, so no window opens or
  // stays where the toolbar stands whenever a window over that form closes.
  QRect espacoutil() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void executa(const ItemMenu& item);
  void abreformulario(const ItemMenu& item);
  // The company question of the money and fiscal items: false stops the item.
  bool perguntaempresa(Empresa modo);
  // The NFC-e token and security code of the company are filled in.
  bool checanfce();
  void cupomfiscal();
  void folhatimbrada();
  void ativarajuda();
  void procuraratualizacoes();
  void compactarbanco();
  void sairdoprograma();
  // Starts one of the system's programs from the program folder; says so
  // when it is not installed or does not start.
  bool iniciaprograma(const QString& nome);
  void popup(QMenu* menu, int x);
  void trocaajuda(bool ativa);
  void pedidosweb();
  void atualizarelogio();
  // Opens a form the program shows without blocking: inside the MDI area,
  // or as a window of its own placed inside the main window's area.
  void hospeda(ui::FormBase& form);
  // A child window closing hands the activation back to the form that
  // opened it, when that form is still open in the area.
  void devolveativacao(QMdiSubWindow* fechando, ui::FormBase* chamador);
  void atualizatrava();
  // The least size of a child window: what its form's layout needs, or for
  // a form laid out by hand the size it has.
  static QSize menortamanho(const QMdiSubWindow& sub);
  // The area changed (the toolbar came back or went): each child window
  // reaching past the room below the toolbar moves back inside, and one
  // larger than that room shrinks to it.
  void recolhejanelas();

  QHash<QString, QAction*> itens_;
  ui::ClockTimer* relogio_ = nullptr;  // the date and time panels
  bool semverificacao_ = false;        // the toolbar's "Atualizações" stopped the update check
  bool travado_ = true;
};

// The main window when it is loaded.
inicio* janelaprincipal();

void registerForms(ui::FormRegistry& registry);

}  // namespace shell
