#include "setup/lumendo/lumendo_record.h"

#include "common/installation.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"

namespace setup {

void gravaempresadigitada(const db::Connection& bnc, const EmpresaDigitada& dados) {
  db::Transaction tx(bnc.database());
  // The table's turn, as every first start takes it, then the turn of the
  // company's CNPJ, as the company register takes it: a company another
  // station adds meanwhile is found and written into.
  db::takeKeyTurn(bnc, QStringLiteral("EMPRESA"), {});
  for (const auto& [coluna, valor] : dados.colunas)
    if (coluna.compare(QLatin1String("CGC"), Qt::CaseInsensitive) == 0) db::takeKeyTurn(bnc, QStringLiteral("EMPRESA"), {valor});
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
