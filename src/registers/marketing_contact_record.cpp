/*
 * Looks up and writes a client's contacts by code and day. gravacontatomarketing opens the
 * transaction, abrecontatododia takes the turn and places the recordset, and the remaining columns
 * are then filled and committed together. Columns are written by position, so their order in the
 * table matters.
 */
#include "registers/marketing_contact_record.h"

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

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
  // A null or blank setting gives 7, while "15" gives 15 and "0" gives 0.
  return db::isNull(intervalo) || intervalo.toString().trimmed().isEmpty() ? 7 : int(db::toInteger(intervalo));
}

bool abrecontatododia(db::RecordSet& rs, const db::Connection& bnc, const QString& codigo, const QString& cliente,
                      const QDate& dia, ContatoDoDia modo) {
  // The turn comes before the query, so the count below includes a contact another station has
  // just saved.
  db::takeKeyTurn(bnc, QStringLiteral("CONTATOS MARKETING"), {codigo, dia});
  rs.open(bnc, kDoDia, {codigo, dia});
  if (modo == ContatoDoDia::Primeiro && rs.count() > 0) {
    rs.close();
    return false;
  }
  if (modo == ContatoDoDia::Outro || rs.count() == 0) {
    rs.addNew();
    rs.set(0, codigo);
    rs.set(1, cliente.left(50));
    rs.set(2, dia);
  } else {
    rs.moveFirst();
  }
  return true;
}

bool gravacontatomarketing(const db::Connection& bnc, const ContatoMarketing& c, const QDate& dia, int dias, ContatoDoDia modo) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs;
  if (!abrecontatododia(rs, bnc, c.codigo, c.cliente, dia, modo)) return false;
  rs.set(3, c.por);
  // For example, 28 January with 7 days gives 4 February.
  rs.set(4, dia.addDays(dias));
  rs.set(5, c.pessoa);
  rs.set(6, QString());
  rs.update();
  tx.commit();
  return true;
}

}  // namespace registers
