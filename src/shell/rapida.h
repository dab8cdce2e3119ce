#pragma once
// The quick search "Pesquisa Rápida": finds a client, a post or a supplier
// (by the form that opened it) by a fragment of its name, responsible
// person, address, city or trade name, and leaves the code chosen in
// codigorapida and codigoselecionado.

#include <QPointer>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "shell/quick_search_record.h"
#include "platform/ui/widgets/data_grid.h"

class QCheckBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace db {
class DataControl;
}

namespace shell {

class rapida : public ui::FormBase {
  Q_OBJECT
 public:
  rapida();
  void Form_Load() override;
  void Form_Activate() override;

  QLineEdit* t = nullptr;
  ui::ControlArray<QCheckBox> op{QStringLiteral("op")};
  ui::DataGrid* table1 = nullptr;
  db::DataControl* data1 = nullptr;
  QPushButton* cm = nullptr;  // "Clique Aqui p/ Fechar"
  QMenuBar* menu = nullptr;

  // The register the calling form searches.
  Cadastro cadastro() const { return cadastro_; }

  // Enter in t: lists the records the ticked boxes find.
  void pesquisa();
  void table1_DblClick();
  void cm_Click();

 private:
  void t_KeyPress(int& KeyAscii);
  void op_KeyPress(int Index, int& KeyAscii);
  void mostra(const QString& sql, const QVariantList& params);

  QPointer<ui::FormBase> chamador_;  // the form that was current when the search opened
  Cadastro cadastro_ = Cadastro::Clientes;
  QString consulta_;  // the last search, for the client register
  QVariantList parametros_;
};

}  // namespace shell
