#pragma once
// Tables of the main window and its help: the help switch per user, the
// menu items free for everybody, the help texts and the tips marks.

namespace db {
class Schema;
}

namespace shell {

void declareSchema(db::Schema& schema);

}  // namespace shell
