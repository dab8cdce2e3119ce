#pragma once
// What the fleet and staff forms share: the message and audit row of a
// form, a date box read, the rights a save is measured against, and a
// grid's current row.

#include <QDate>
#include <QString>

#include "platform/ui/control_array.h"
#include "staff/fleet_record.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class DataControl;
class RecordSet;
}  // namespace db

namespace ui {
class DataGrid;
class FormBase;
class FormBuilder;
}  // namespace ui

namespace staff {

// The program's message with the warning icon and the title titulomsg.
void avisa(const QString& texto);
// The audit row of the action on the form, by the logged user.
void audita(const ui::FormBase& form, const QString& acao);
// The box's date; none when it is empty or no date.
QDate diadacaixa(const QLineEdit* caixa);
// A date as the boxes show it, day/month/year; "" for none.
QString textodata(const QDate& dia);
// The logged user's save and change rights on the form activated last.
Permissao permissao();
// The grid's current row made its record set's current row; nullptr when
// the grid has none.
db::RecordSet* linhaatual(ui::DataGrid& grade, db::DataControl& dados);
// The help button "?" of the given index in the form's array chelp.
QPushButton* botaoajuda(ui::FormBuilder& b, ui::ControlArray<QPushButton>& chelp, int indice, QWidget* pai);
// A click on a help button shows the help of its index on the screen of
// the form's caption.
void ligaajuda(ui::FormBuilder& b, ui::FormBase& form, ui::ControlArray<QPushButton>& chelp);
// A captioned frame holding one grid over the rows of dados.
QGroupBox* quadrocomgrade(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* titulo, ui::DataGrid*& grade,
                          const char* nomegrade, db::DataControl* dados);

}  // namespace staff
