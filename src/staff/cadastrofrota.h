#pragma once
// The one design of the small fleet registers (vehicles, drivers, delivery
// assistants, regions): an entry frame whose "Ok" adds the row named by the
// key field or updates the row found by it, and a list of the rows kept
// whose double click offers the row's deletion, behind the delete right and
// a Yes/No question. Each member fills in its table of differences.

#include <QString>
#include <QStringList>

#include "platform/ui/control_array.h"
#include "platform/ui/form_base.h"
#include "platform/ui/widgets/data_grid.h"
#include "staff/fleet_record.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataControl;
class RecordSet;
}  // namespace db

namespace ui {
class FormBuilder;
}

namespace staff {

class cadastrofrota : public ui::FormBase {
  Q_OBJECT
 public:
  // What sets one member apart.
  struct Diferencas {
    QString legenda;         // the window's caption
    QString quadrocadastro;  // the entry frame's caption
    QString quadrolista;     // the list frame's caption
    QStringList rotulos;     // the fields' labels, t(0) first
    QList<int> limites;      // the fields' lengths
    QString botaook = QStringLiteral("Ok");
    QString pergunta;                 // the delete question
    QList<ui::GridColumn> colunas{};  // the list's columns; empty: all of them
    bool auditoria = false;           // "Acessou " and "Saiu "
    bool centra = true;               // centred on every activation
    bool releaoativar = false;        // the list read again on activation
    bool mostrabarraaofechar = true;  // the main toolbar back on closing
    bool setas = true;                // the arrows move to the next field
    bool ajuda = false;               // a "?" help button on the list
  };

  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;
  void Form_Unload(int& Cancel) override;

  ui::ControlArray<QLineEdit> t{QStringLiteral("t")};
  QPushButton* Command1 = nullptr;  // "Ok"
  ui::DataGrid* DataGrid1 = nullptr;
  db::DataControl* Data1 = nullptr;
  QGroupBox* Frame1 = nullptr;  // the entry frame
  QGroupBox* Frame2 = nullptr;  // the list frame
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};

  void Command1_Click();
  void DataGrid1_DblClick();
  virtual void t_LostFocus(int Index);

 protected:
  cadastrofrota(const QString& nome, Diferencas d);
  // Builds the shared controls; a member adds its own to the builder and
  // to campos (the entry frame's grid, the fields in its first two columns).
  void monta(ui::FormBuilder& b);
  QGridLayout* campos = nullptr;

  // The list's statement over the table.
  virtual QString consulta() const = 0;
  // Ok's save from the fields; the key field is t(0).
  virtual Gravacao grava() = 0;
  // After a save that was not refused.
  virtual void salvou() {}
  // The double-clicked row: whether it may be acted on, and its values
  // copied into the fields where the member does so.
  virtual bool escolhe(db::RecordSet& linha);
  virtual void exclui(db::RecordSet& linha) = 0;
  // The form cleared after Ok.
  virtual void limpa();
  void recarrega();

  const Diferencas d_;
};

}  // namespace staff
