#pragma once
// The deletion a list makes of the row it shows, for a keyless table: the
// row is named by the hidden key the layer gives it (HiddenKeyColumn),
// which a record set over the table reads (RecordSet::hiddenValue).

#include <QString>
#include <QVariant>

namespace db {

class Connection;
class RecordSet;

// The hidden key of the row rs stands on; null when rs did not read one.
QVariant listedRowKey(const RecordSet& rs);

// Deletes the one row of `table` (in the key's catalog) with that hidden
// key. Throws err::RowChanged when it is gone (another station deleted it
// since the list was read), as a record set's remove does.
void deleteListedRow(const Connection& conn, const QString& table, const QVariant& key);

}  // namespace db
