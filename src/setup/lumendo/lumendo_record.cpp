#include "setup/lumendo/lumendo_record.h"

#include "common/installation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace setup {

void gravaempresadigitada(const db::Connection& bnc, const EmpresaDigitada& dados) {
  db::Transaction tx(bnc.database());
  db::RecordSet empresa;
  empresa.open(bnc, QStringLiteral("SELECT * FROM [empresa] ORDER BY id"));
  if (empresa.count() == 0)
    empresa.addNew();
  else
    empresa.moveFirst();
  for (const auto& [coluna, valor] : dados.colunas) empresa.set(coluna, valor);
  if (dados.senhasmtp)
    empresa.set(QStringLiteral("senha"), dados.senhasmtp->isEmpty() ? QString() : common::cifrasenhasmtp(*dados.senhasmtp));
  empresa.set(QStringLiteral("epp"), dados.epp);
  empresa.update();
  tx.commit();
}

}  // namespace setup
