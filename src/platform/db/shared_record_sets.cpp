/*
 * Record sets live in one static table under their lower-cased names; held by pointer, they keep
 * their address while the table grows.
 */
#include "platform/db/shared_record_sets.h"

#include <QHash>
#include <memory>

namespace db {
namespace {
QHash<QString, std::shared_ptr<RecordSet>>& all() {
  static QHash<QString, std::shared_ptr<RecordSet>> sets;
  return sets;
}
}  // namespace

RecordSet& sharedRecordSet(const QString& name) {
  auto& slot = all()[name.toLower()];
  if (!slot) slot = std::make_shared<RecordSet>();
  return *slot;
}

void resetSharedRecordSets() { all().clear(); }

}  // namespace db
