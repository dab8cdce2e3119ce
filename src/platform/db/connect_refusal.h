#pragma once
// Why a station could not connect to its server, in the user's words.

#include <QString>

namespace db {

// Why libpq could not connect to `host`:`port` as `user`, to `database`,
// in the user's words and naming the server by its address: the TLS
// refusals of tlsRefusal (error.h), a server that does not answer, a name
// the network does not know, a login refused, a database the server does
// not hold, a station the server does not let in; any other failure as the
// driver tells it, after words of ours that say which server refused.
QString connectRefusal(const QString& driverText, const QString& host, int port, const QString& user, const QString& database,
                       const QString& caFile);

}  // namespace db
