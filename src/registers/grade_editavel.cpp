/*
 * A proxy over a data control's model that lets a chosen set of columns be edited in place.
 * Columns are matched by field name, looked up in the control's record set at each call, so a
 * reopened query with another column order keeps the right ones editable. An edit goes from
 * setData through the form's check to the record set, is written at once, and the changed cell is
 * then announced to the views.
 */
#include "registers/grade_editavel.h"

#include "common/msgxp.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"

namespace registers {

GradeEditavel::GradeEditavel(db::DataControl& dados, const QStringList& colunas, Verificacao verifica, QObject* parent)
    : QIdentityProxyModel(parent), dados_(dados), colunas_(colunas), verifica_(std::move(verifica)) {
  setSourceModel(dados.model());
}

QString GradeEditavel::coluna(int secao) const {
  const db::RecordSet& rs = dados_.recordset();
  return rs.isOpen() && secao >= 0 && secao < rs.fieldCount() ? rs.fieldName(secao) : QString();
}

bool GradeEditavel::editavel(int secao) const {
  const QString nome = coluna(secao);
  // A closed record set or a column out of range gives an empty name, which is refused before the
  // list is searched.
  return !nome.isEmpty() && colunas_.contains(nome, Qt::CaseInsensitive);
}

Qt::ItemFlags GradeEditavel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QIdentityProxyModel::flags(index);
  if (index.isValid() && editavel(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

QVariant GradeEditavel::data(const QModelIndex& index, int role) const {
  if (role == Qt::EditRole && index.isValid() && editavel(index.column()))
    return QIdentityProxyModel::data(index, Qt::DisplayRole);
  return QIdentityProxyModel::data(index, role);
}

bool GradeEditavel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !editavel(index.column())) return false;
  const QString nome = coluna(index.column());
  // An editor closed without a change writes nothing.
  if (value.toString() == data(index, Qt::DisplayRole).toString()) return false;
  // Without a check function the value is stored as the editor gave it.
  const std::optional<QVariant> valor = verifica_ ? verifica_(nome, value.toString()) : std::optional<QVariant>(value);
  if (!valor) return false;
  db::RecordSet& rs = dados_.recordset();
  // The proxy keeps the source's row order, so the grid row serves as the bookmark. This moves the
  // control's current record, and it stays there afterwards.
  rs.setBookmark(index.row());
  try {
    rs.set(nome, *valor);
    rs.update();
  } catch (const db::DbError& erro) {
    // Drops the pending edit, so the failed value does not linger in the record set.
    rs.cancelUpdate();
    common::exibemensagem(QStringLiteral("Não foi possível gravar a alteração: ") + erro.description());
    return false;
  }
  emit dataChanged(index, index);
  return true;
}

}  // namespace registers
