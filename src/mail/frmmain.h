#pragma once
// FrmMain: the mail composer, as far as the print road and the registers'
// mail boxes need it: the recipients, sender, subject and copy boxes, the
// body (on activation the page handed over in caminhoarquivo, when it is a
// file of the data folder), the attachment list, and the list of mail
// domains List1 that listadominios fills. Other areas open it with a
// Rascunho (mail/rascunho.h).

#include "platform/ui/form_base.h"

class QLineEdit;
class QListWidget;
class QTextEdit;

namespace mail {

struct Rascunho;

class FrmMain : public ui::FormBase {
  Q_OBJECT
 public:
  FrmMain();

  void Form_Load() override;
  void Form_Activate() override;

  // The draft into the boxes it gives a value for, and its attachments
  // whose file exists into the list.
  void recebe(const Rascunho& rascunho);

  QLineEdit* txtTo = nullptr;
  QLineEdit* txtfrom = nullptr;
  QLineEdit* txtsubject = nullptr;
  QLineEdit* txtCC = nullptr;
  QTextEdit* Editor = nullptr;
  // The attachments: shown name, with the file in Qt::UserRole.
  QListWidget* anexos = nullptr;
  // A plain list of texts with no handlers of its own.
  QListWidget* List1 = nullptr;
};

}  // namespace mail
