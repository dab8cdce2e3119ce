#pragma once
// The conditions a topic quote can take over from the client's earlier
// topic quotes.

#include <QString>
#include <array>
#include <optional>

namespace db {
class Connection;
}

namespace sales {

// Payment conditions, validity, delivery time and warranty of the client's
// last topic quote (the latest issue date, then the highest code), a null
// as empty text; nothing while the client has none. Any of the client's
// quotes counts, the one in hand too. Read on ORCAMENTOS (bnc7).
std::optional<std::array<QString, 4>> ultimascondicoestopico(const db::Connection& bnc7, const QString& cliente);

}  // namespace sales
