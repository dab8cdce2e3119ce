/*
 * Turns a record set into table cells on demand. mostra fixes the dimensions and clears the stage
 * cache, then data answers the view by passing text requests to texto and background requests to
 * fundo, and both check the row with lida before reading an order. Board row n is record n - 1,
 * because row 0 holds the captions. The record set is held by pointer, so it must stay alive while
 * it is on show.
 */
#include "workshop/ordemretira/ordemretira_board.h"

#include <exception>

#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "workshop/order_record.h"

namespace workshop {
namespace {

constexpr signed char NaoLido = -2;

}  // namespace

QString textodacelula(const QVariant& v) {
  if (db::isNull(v)) return {};
  const int tipo = v.metaType().id();
  if (tipo == QMetaType::QDateTime || tipo == QMetaType::QDate) return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
  return db::toText(v);
}

QuadroOrdens::QuadroOrdens(QObject* parent, std::function<QColor(int)> cor) : QAbstractTableModel(parent), cor_(std::move(cor)) {}

void QuadroOrdens::mostra(const db::RecordSet& rs) {
  beginResetModel();
  rs_ = &rs;
  colunas_ = rs.fieldCount();
  // The caption row and the empty last row add two: 5 orders give rows 0 to 6, with the orders in
  // 1 to 5.
  linhas_ = rs.count() > 0 ? rs.count() + 2 : 0;
  estagios_.assign(size_t(rs.count()), NaoLido);
  endResetModel();
}

int QuadroOrdens::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : linhas_; }

int QuadroOrdens::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colunas_; }

QString QuadroOrdens::texto(int linha, int coluna) const {
  if (!rs_ || coluna < 0 || coluna >= colunas_) return {};
  if (linha == 0)
    return coluna < int(camposquadro().size()) ? QString::fromUtf8(camposquadro()[size_t(coluna)]) : rs_->fieldName(coluna);
  if (!lida(linha)) return {};
  // A page of rows that can no longer be read shows empty cells: the board
  // is painted, and a failure there has nobody to tell.
  try {
    return textodacelula(rs_->valueAt(linha - 1, coluna));
  } catch (const std::exception&) {
    return {};
  }
}

bool QuadroOrdens::lida(int linha) const {
  // The cache size is fixed by mostra while count() is read now, so a set that has shrunk or grown
  // since then is not indexed past either end.
  return rs_ && linha >= 1 && linha <= int(estagios_.size()) && linha <= rs_->count();
}

QColor QuadroOrdens::fundo(int linha) const {
  if (!lida(linha)) return {};
  signed char& e = estagios_[size_t(linha - 1)];
  if (e == NaoLido) {
    try {
      e = static_cast<signed char>(estagiodalinha(*rs_, linha - 1));
    } catch (const std::exception&) {
      // The cache entry is still NaoLido here, so the next paint of the row tries again.
      return {};
    }
  }
  return e < 0 ? QColor(Qt::white) : cor_(e);
}

QVariant QuadroOrdens::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole) return texto(index.row(), index.column());
  if (role == Qt::BackgroundRole) {
    const QColor c = fundo(index.row());
    return c.isValid() ? QVariant(c) : QVariant();
  }
  return {};
}

}  // namespace workshop
