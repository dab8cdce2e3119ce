#pragma once
// The posts register "cadastro1": a post loaded by its code, saved,
// cleared for a new post, deleted with its orders and marked lost; the
// municipality picker, the price-list item and the lead-source list with
// its button to the sources register.

#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "registers/post_record.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace registers {

class cadastro1 : public ui::FormBase {
  Q_OBJECT
 public:
  cadastro1();

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};  // t(18), the notes, is `obs`
  QPlainTextEdit* obs = nullptr;                        // t(18)
  QComboBox* C = nullptr;                               // "Fonte"
  QComboBox* c1 = nullptr;                              // "Vendedor"
  QComboBox* C2 = nullptr;                              // "Região"
  QLineEdit* M = nullptr;                               // "Desc."
  QCheckBox* ch = nullptr;                              // "Perdido"
  ui::ControlArray<QLabel> l{QStringLiteral("l")};      // l(7), "Ultimo Pedido"
  QPushButton* CommandXPFree7 = nullptr;                // "..."
  QPushButton* Command1 = nullptr;                      // "Cadastrar Fontes"
  QAction* salva = nullptr;
  QAction* Novo = nullptr;
  QAction* Exclui = nullptr;
  QAction* lanlist = nullptr;  // "Lançar Lista de Preços"
  QAction* sair = nullptr;
  QAction* conteudo = nullptr;
  QAction* tarvo = nullptr;

  // The post on which rspostos stands, into the boxes.
  void preenchecli();
  // Opens rspostos on the code and fills the post when there is one.
  void carregaposto(const QString& codigo);
  // The boxes as the save takes them.
  FichaPosto ficha() const;

  void salva_Click();
  void novo_Click();
  void exclui_Click();
  void sair_Click();
  void conteudo_Click() {}
  void tarvo_Click();
  void ch_MouseUp();
  void CommandXPFree7_Click();
  void lanlist_Click();
  void Command1_Click();
  void M_KeyPress(int& KeyAscii);

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void enchelistas();
  void enchefontes();
  // "Cliente Possui Produtos!! ..." when the post has products: false
  // unless the answer is Yes.
  bool inativacomprodutos();
  void auditaexclusao();
};

// rspostos: the post in hand, shared with the note form's client check.
db::RecordSet& rspostos();

}  // namespace registers
