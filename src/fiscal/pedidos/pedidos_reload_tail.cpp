// The reload's later stretches: coupon, references and electronic status;
// cash registers, wallets and the cancelled flag; a service invoice's
// withholdings; the items; the recipient's registration indicator.
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/record_set.h"

namespace fiscal {

void pedidos::remontafiscal(const db::RecordSet&) {}
void pedidos::remontacaixas(const db::RecordSet&) {}
void pedidos::remontaretencoes(const db::RecordSet&) {}
void pedidos::remontaitens(const db::RecordSet&) {}
void pedidos::verificaisento() {}

}  // namespace fiscal
