#include "registers/client_items_record.h"

#include "common/keys.h"
#include "platform/db/data_control.h"

namespace registers {

void listaequipamentos(db::DataControl& lista, bool cliente, const QString& codigo) {
  if (cliente) {
    lista.setConnectionKey(common::chave::BNC7);
    lista.setRecordSource(QStringLiteral("SELECT * FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  } else {
    lista.setConnectionKey(common::chave::BNC5);
    lista.setRecordSource(QStringLiteral("SELECT * FROM [PRODUTOS DOS POSTOS] WHERE [CODIGO DO CLIENTE] = ?"), {codigo});
  }
  lista.refresh();
}

}  // namespace registers
