#pragma once
// Tables of the mail archive: the mail sent to and received from the
// parties of the registers, and the attachments of both.

namespace db {
class Schema;
}

namespace mail {

void declareSchema(db::Schema& schema);

}  // namespace mail
