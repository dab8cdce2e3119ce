#pragma once
// The withdrawal-order board as a model over the board's record set: a
// first row with the fields' captions, a row per order in the record
// set's order, coloured by the order's stage, and an empty last row. A cell
// is read when the grid shows it, so a board of a whole year's orders costs
// what its visible rows cost.

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class RecordSet;
}

namespace workshop {

// An order's value as the board and the order's boxes show it: dates as
// day/month/year, nothing for null.
QString textodacelula(const QVariant& v);

class QuadroOrdens : public QAbstractTableModel {
 public:
  // `cor` gives the colour of a stage (an index of estagios()).
  QuadroOrdens(QObject* parent, std::function<QColor(int)> cor);

  // Shows the record set's rows from its first; the record set stays the
  // board's until the next call. An empty record set empties the board.
  void mostra(const db::RecordSet& rs);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  // The text of a cell ("" outside the orders' rows and captions).
  QString texto(int linha, int coluna) const;

 private:
  QColor fundo(int linha) const;
  // Whether board row `linha` is an order the record set still holds.
  bool lida(int linha) const;

  const db::RecordSet* rs_ = nullptr;
  int linhas_ = 0, colunas_ = 0;
  std::function<QColor(int)> cor_;
  // The stage of each order row, worked out when first shown (-2 not yet).
  mutable std::vector<signed char> estagios_;
};

}  // namespace workshop
