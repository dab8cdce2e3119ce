/*
 * Lists the descriptions of Fontes and MOTIVOS and adds new ones, with the enum value choosing the
 * table through nome.
 */
#include "registers/source_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace registers {
namespace {

// Whatever is not Fontes gives MOTIVOS, so a new enum value needs its own case here.
QString nome(Descricoes tabela) { return tabela == Descricoes::Fontes ? QStringLiteral("Fontes") : QStringLiteral("MOTIVOS"); }

}  // namespace

void listadescricoes(db::DataControl& lista, Descricoes tabela) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [%1] ORDER BY descricao").arg(nome(tabela)));
  lista.refresh();
}

void abrefontes(db::RecordSet& rs, const db::Connection& bnc) {
  // Lets a caller pass a record set that is still open on an earlier query.
  rs.close();
  rs.open(bnc, QStringLiteral("SELECT * FROM Fontes ORDER BY descricao"));
}

void adicionadescricao(const db::Connection& bnc, Descricoes tabela, const QString& descricao) {
  db::Transaction tx(bnc.database());
  db::insertIfAbsent(bnc, nome(tabela), {QStringLiteral("descricao = ?"), {descricao}},
                     {{QStringLiteral("descricao"), descricao}});
  // Without the commit the added row would not be kept.
  tx.commit();
}

}  // namespace registers
