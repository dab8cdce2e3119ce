#pragma once
// The program-wide record sets shared by name (rsgeral, rsempresa,
// rsauxiliar...): created on first use; whoever opens one next replaces
// what it holds.

#include <QString>

#include "platform/db/record_set.h"

namespace db {

RecordSet& sharedRecordSet(const QString& name);
// Closes and forgets them all (end of the program, tests).
void resetSharedRecordSets();

}  // namespace db
