#include "registers/marketing_contact_record.h"

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace registers {
namespace {

const QString kDoDia = QStringLiteral("SELECT * FROM [CONTATOS MARKETING] WHERE CODIGO = ? AND [CONTATADO EM] = ?");

}  // namespace

bool temcontatonodia(const db::Connection& bnc, const QString& codigo, const QDate& dia) {
  return bnc.query(kDoDia, {codigo, dia}).count() > 0;
}

int diasderetorno() {
  // "Dias para retorno Telemarketing": column retorno of the settings row.
  const QVariant& intervalo = common::configuracoes().configuracao[36];
  return db::isNull(intervalo) || intervalo.toString().trimmed().isEmpty() ? 7 : int(db::toInteger(intervalo));
}

void gravacontatomarketing(const db::Connection& bnc, const ContatoMarketing& c, const QDate& dia, int dias, bool novo) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  rs.open(bnc, kDoDia, {c.codigo, dia});
  if (novo || rs.count() == 0) {
    rs.addNew();
    rs.set(0, c.codigo);
    rs.set(1, c.cliente.left(50));
    rs.set(2, dia);
  } else {
    rs.moveFirst();
  }
  rs.set(3, c.por);
  rs.set(4, dia.addDays(dias));
  rs.set(5, c.pessoa);
  rs.set(6, QString());
  rs.update();
  tx.commit();
}

}  // namespace registers
