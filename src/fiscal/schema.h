#pragma once
// Tables of the fiscal notes: the note headers of the three document
// families, the final item tables of saved notes, and the print tables
// the fiscal documents' templates read.

#include <QString>

namespace db {
class Schema;
}

namespace fiscal {

void declareSchema(db::Schema& schema);

// When the city holds a service invoice (NOTAS1), in the dialect over its
// header's own columns: a service note given the city's NFS-e number. Such
// a header is final (TableBuilder::finalWhen), and a save reads it so.
extern const QString NfseEmitida;

}  // namespace fiscal
