#pragma once
// The rows of a data control as a grid model in which chosen columns can be
// changed in place. Each change goes at once to its row through the record
// set; the form checks it first.

#include <QIdentityProxyModel>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class DataControl;
}

namespace registers {

class GradeEditavel : public QIdentityProxyModel {
  Q_OBJECT
 public:
  // Given the column's name and the text typed: the value to store, or
  // nothing to refuse the change (after telling the user why).
  using Verificacao = std::function<std::optional<QVariant>(const QString& coluna, const QString& texto)>;

  GradeEditavel(db::DataControl& dados, const QStringList& colunas, Verificacao verifica, QObject* parent = nullptr);

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The editor starts from the text the grid shows.
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  QString coluna(int secao) const;
  bool editavel(int secao) const;

  db::DataControl& dados_;
  QStringList colunas_;
  Verificacao verifica_;
};

}  // namespace registers
