#pragma once
// "Linhas Gêmeas": the rows an earlier version stored twice under a key
// that the structure update could not decide and left side by side, the
// later ones marked (platform/db/twins.h), of every table of the program,
// for a user to decide. Each group is a key of a table, its kept row
// first, each row with whether it is final (paid, settled, used...) and
// the values its table's rule compared. "Excluir Linha" deletes the
// chosen row after a question, the twin that stays taking what named it;
// "Fechar" closes. Below the twins, the rows that name a row no longer
// there (named_rows.h), by naming table and value, for the user to see;
// they are not deleted here. Opened from the repair frame of the transfer
// form.

#include <QString>
#include <memory>
#include <vector>

#include "platform/db/twins.h"
#include "platform/ui/form_base.h"

class QPushButton;
class QTreeWidget;

namespace db {
class Database;
}

namespace harbora {

// The groups of twins left in the destination, table by table in the
// order the program declares them.
std::vector<db::TwinGroup> gemeasdobanco(db::Database& destino, const std::vector<const db::TableDef*>& tabelas);

class gemeas : public ui::FormBase {
  Q_OBJECT
 public:
  // `destino`: the installation's database; null to open it from Harbora's login.
  explicit gemeas(db::Database* destino = nullptr);
  ~gemeas() override;

  QTreeWidget* lista = nullptr;
  QPushButton* excluir = nullptr;  // "Excluir Linha"
  QPushButton* fechar = nullptr;   // "Fechar"

  void Form_Load() override;
  // The chosen row deleted after the question; false when none was chosen,
  // the answer was No, or the group had changed meanwhile (then told).
  bool excluir_Click();
  // The groups as the list shows them.
  const std::vector<db::TwinGroup>& grupos() const { return grupos_; }

 private:
  void preenche();
  db::Database* destino_ = nullptr;
  std::unique_ptr<db::Database> proprio_;
  std::vector<db::TwinGroup> grupos_;
};

}  // namespace harbora
