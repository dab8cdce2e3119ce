#pragma once
// NewMsg "Enviar Para...": a small window that sends one plain message with
// attachments through the SMTP class from the quick-send account
// (contarapida), or the same message to every billing contact flagged for
// mail ("Todos..." or "Alguns..."); and sendmess, a notice from the
// company's account. Esc closes it; nothing of the program opens it.
// Harbora's window is the same class made with its options.

#include <QString>
#include <QStringList>

#include "platform/ui/form_base.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace mail {

struct OpcoesNewMsg {
  bool harbora = false;
  // Harbora's own mail server and password, which its sendmess uses.
  QString servidorharbora;
  QString senhaharbora;  // never logged or shown
};

class NewMsg : public ui::FormBase {
  Q_OBJECT
 public:
  explicit NewMsg(OpcoesNewMsg opcoes = {});

  void Form_Load() override;

  void Send_Click();
  void Attach_Click();
  void List1_DblClick();

  // One message; the class's failure text, empty when it went.
  QString enviaemail(const QString& corpo, const QString& destinatarios, const QString& copias, const QString& assunto,
                     const QString& anexos, const QString& nome);
  // The company's notice to the list; corpoemail is emptied in every case.
  QString sendmess(const QString& destinatarios, const QString& naousado = {});

  QLineEdit* txtTo = nullptr;
  QLineEdit* Text1 = nullptr;  // the recipient's name
  QLineEdit* txtcc = nullptr;
  QLineEdit* txtsubject = nullptr;
  QListWidget* List1 = nullptr;  // attachments, one path a line
  QTextEdit* txtNoteText = nullptr;
  QPushButton* Send = nullptr;
  QPushButton* Attach = nullptr;

 private:
  void aviso(const QString& texto, bool verificacao);
  const OpcoesNewMsg opcoes_;
};

}  // namespace mail
