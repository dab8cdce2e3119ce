#pragma once
// The cash-register chooser of the money forms: the open registers the
// logged user may post to (montasqlcaixas), one entry "codigo-descricao"
// each, the first chosen; the list is disabled when it offers none.

class QComboBox;

namespace db {
class Connection;
}

namespace finance {

void montacombocaixas(QComboBox& lista, const db::Connection& bnc);

}  // namespace finance
