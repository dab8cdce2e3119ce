#pragma once
// "Vincular Documentos", the documents of a party, as far as the registers
// that open it need it: when its window is made it reads the party kind
// in opcaoform (a trailing "X": present the document named nomedocumento),
// the party in codigorelacionado and the kind of document in tipodocumento
// (1 Word, else Excel), makes sure the party's folder exists and lists the
// party's documents of that kind whose file lies in it.

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/list_view.h"

class QLineEdit;

namespace workshop {

class editardocs : public ui::FormBase {
  Q_OBJECT
 public:
  editardocs();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ListView* ListView1 = nullptr;  // "Documento", "Descrição", "Data"
  // The document presented: t(0) its name, t(1) its description, t(2) its date.
  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};

  // The party and kinds it was opened for.
  int tipocadastro = 0;
  QString codigo;
  QString tipodocumento;  // "Ms Word Documento" or "Ms Excel Documento"
  QString pasta;          // the party's folder

  void ListView1_ItemClick();
};

}  // namespace workshop
