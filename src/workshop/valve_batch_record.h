#pragma once
// Valve test batches (NOVA HIDRO VALV): one row per numbered batch of the
// second production line's valves.

#include <QString>

namespace db {
class Connection;
}

namespace workshop {

// Whether a batch of that number is stored.
bool lotevalvulasalvo(const db::Connection& bnc5, const QString& lote);

}  // namespace workshop
