#pragma once
// The cylinders of a second-line order as its identification forms list
// them: NOVA HIDRO rows of the order, of either production line.

#include <QString>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace secondline {

db::RecordSet cilindrosdaordem(const db::Connection& bnc4, const QString& ordem);

}  // namespace secondline
