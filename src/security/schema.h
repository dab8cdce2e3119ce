#pragma once
// Tables of users, rights and the audit log.

namespace db {
class Schema;
}

namespace security {

void declareSchema(db::Schema& schema);

}  // namespace security
