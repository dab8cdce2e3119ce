/*
 * Shows the waiting quotes as a flat, tickable list on top of a tree view. The view's methods pass
 * straight to an inner table model, which holds the rows and, in a second vector of the same
 * length, their ticks. A click on a tick box and a call to marca end in the same model method,
 * which tells the view to repaint. A new set of rows replaces both vectors at once, so ticks do
 * not outlive a refresh and must be read before it.
 */
#include "fiscal/pedidos/worklist_view.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include "platform/db/data_control.h"
#include "platform/ui/widgets/whole_cells.h"

namespace fiscal {

class ListaAFazer::Modelo : public QAbstractTableModel {
 public:
  explicit Modelo(QObject* pai) : QAbstractTableModel(pai) {}

  // A valid parent is a row of the list, and rows have no children; answering 0 there keeps the
  // tree flat.
  int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(notas_.size()); }
  int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 5; }

  QString texto(int linha, int coluna) const {
    // The row is not checked against the size, so callers must pass one from 0 to count() - 1.
    const NotaAFazer& n = notas_[size_t(linha)];
    switch (coluna) {
      case 0: return n.orcamento;
      case 1: return n.cliente.toLower();
      case 2: return db::RecordSetModel::displayText(n.dataaviso);  // a date without its time at midnight
      case 3: return n.avisadopor.toLower();
      case 4: return n.vendedor.toLower();
      default: return {};
    }
  }

  QVariant data(const QModelIndex& i, int papel) const override {
    if (!i.isValid()) return {};
    if (papel == Qt::DisplayRole) return texto(i.row(), i.column());
    if (papel == Qt::CheckStateRole && i.column() == 0) return marcas_[size_t(i.row())] ? Qt::Checked : Qt::Unchecked;
    return {};
  }

  bool setData(const QModelIndex& i, const QVariant& valor, int papel) override {
    // Only the tick of column 0 can be changed; any other edit is refused and the cells stay
    // read-only.
    if (!i.isValid() || papel != Qt::CheckStateRole || i.column() != 0) return false;
    marca(i.row(), valor.toInt() == Qt::Checked);
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& i) const override {
    Qt::ItemFlags f = QAbstractTableModel::flags(i) | Qt::ItemNeverHasChildren;
    if (i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
  }

  QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
    static const char* const Titulos[] = {"Orçamento", "Cliente", "Data", "Avisador por", "Vendedor"};
    if (papel != Qt::DisplayRole || o != Qt::Horizontal || secao < 0 || secao > 4)
      return QAbstractTableModel::headerData(secao, o, papel);
    return QString::fromUtf8(Titulos[secao]);
  }

  void mostra(std::vector<NotaAFazer> notas) {
    // Both vectors change between the begin and end of the reset, so the view never asks for a row
    // that has no tick entry.
    beginResetModel();
    notas_ = std::move(notas);
    marcas_.assign(notas_.size(), 0);
    endResetModel();
  }

  void marca(int linha, bool marcada) {
    // An unchanged tick sends no signal, which spares a repaint.
    if (marcas_[size_t(linha)] == char(marcada)) return;
    marcas_[size_t(linha)] = char(marcada);
    emit dataChanged(index(linha, 0), index(linha, 0), {Qt::CheckStateRole});
  }

  bool marcada(int linha) const { return marcas_[size_t(linha)] != 0; }
  const NotaAFazer& nota(int linha) const { return notas_[size_t(linha)]; }

 private:
  std::vector<NotaAFazer> notas_;
  // One entry per row of notas_, at the same index: 0 unticked, 1 ticked.
  std::vector<char> marcas_;
};

// The model is a child of the view, so Qt deletes it along with the view.
ListaAFazer::ListaAFazer(QWidget* parent) : QTreeView(parent), modelo_(new Modelo(this)) {
  setModel(modelo_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // This stops text editing only; Qt still passes clicks on the tick box to setData.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  ui::keepCellsWhole(*this);
}

void ListaAFazer::mostra(std::vector<NotaAFazer> notas) { modelo_->mostra(std::move(notas)); }
int ListaAFazer::count() const { return modelo_->rowCount(); }
QString ListaAFazer::texto(int linha, int coluna) const { return modelo_->texto(linha, coluna); }
bool ListaAFazer::marcada(int linha) const { return modelo_->marcada(linha); }
void ListaAFazer::marca(int linha, bool marcada) { modelo_->marca(linha, marcada); }

QStringList ListaAFazer::marcadas() const {
  QStringList r;
  for (int i = 0; i < count(); ++i)
    if (marcada(i)) r << modelo_->nota(i).orcamento;
  return r;
}

}  // namespace fiscal
