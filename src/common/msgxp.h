#pragma once
// The program's own message box: the title on a coloured strip, the text
// below it, one "&Ok" button; it closes by itself 12 seconds after it
// appears. Every notice of the program goes through exibemensagem.

#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/form_base.h"

class QLabel;
class QPushButton;

namespace ui {
class ClockTimer;
class FormRegistry;
}  // namespace ui

namespace common {

// Shows the message modally and echoes it into the main window's status
// bar ("Atenção: " and the text). The icon is accepted and changes nothing;
// the title defaults to titulomsg. Returns when the box closes (OK or the
// 12 seconds); never fails.
void exibemensagem(const QString& texto, int icone = 48, std::optional<QString> titulo = std::nullopt);

// A write of a form's: its failure (a refusal of the database's, or any
// other) is told after `falha`, in the layer's words, and the form goes on
// as it stands; false then.
bool escreveavisando(const QString& falha, const std::function<void()>& escrita);

// A success told in the main window's status bar, where it takes the
// place of the notice it follows (an earlier refusal's echo); no box.
void informa(const QString& texto);

// The program's yes/no question: the platform's box with the icon (the
// question mark unless given), No as the default button and the title
// titulomsg. True for Yes.
bool confirma(const QString& pergunta, int icone = 32);

class msgxp : public ui::FormBase {
  Q_OBJECT
 public:
  msgxp();

  // Shows a box, or, while one is on screen, puts the new title and text in it
  // and returns at once.
  static void mostra(const QString& texto, const QString& titulo);
  // The box on screen, if any.
  static msgxp* atual();

  void Form_Activate() override;
  // The box takes its fixed width, or what its title needs where that is
  // more (within the screen), centred on the screen.
  void ajustatitulo();

  QLabel* msg = nullptr;   // the title
  QLabel* msg1 = nullptr;  // the text
  QPushButton* cmdok = nullptr;
  ui::ClockTimer* Timer2 = nullptr;

 private:
  void cmdok_Click();
  void Timer2_Timer();
};

// The forms of the shared routines, and the program's message box behind
// the dialogs seam.
void registerForms(ui::FormRegistry& registry);

}  // namespace common
