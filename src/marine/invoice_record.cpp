#include "marine/invoice_record.h"

#include "marine/relnavioper_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

namespace marine {

bool existeinvoice(const db::Connection& bnc5, int id) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE] WHERE ID = ?"), {id})) > 0;
}

int abreinvoice(const db::Connection& bnc5, int id, int navio, int balsa, bool porbalsa, const QDate& data,
                const Periodo& periodo) {
  db::Transaction tx(bnc5.database());
  if (id < 1 || !existeinvoice(bnc5, id))
    id = int(
        db::toInteger(bnc5.scalar(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, BALSA, DATA) VALUES (?, ?, ?) RETURNING ID"),
                                  {navio, porbalsa ? balsa : 0, data})));
  const QVariant inicio = periodo.inicio.isValid() ? QVariant(periodo.inicio) : QVariant();
  const QVariant fim = periodo.fim.isValid() ? QVariant(periodo.fim) : QVariant();
  if (porbalsa) {
    bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET [numero invoice] = ? WHERE NAVIO = ? AND BALSA = ? "
                                "AND [DATA ATENDIMENTO] >= ? AND [DATA ATENDIMENTO] <= ?"),
                 {id, navio, balsa, inicio, fim});
    bnc5.execute(QStringLiteral("UPDATE VERSO SET INVOICE = ? WHERE NAVIO = ? AND BALSA = ? "
                                "AND [DATA LANCAMENTO] >= ? AND [DATA LANCAMENTO] <= ?"),
                 {id, navio, balsa, inicio, fim});
  } else {
    bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET invoice2 = ? WHERE NAVIO = ? "
                                "AND [DATA ATENDIMENTO] >= ? AND [DATA ATENDIMENTO] <= ?"),
                 {id, navio, inicio, fim});
    bnc5.execute(QStringLiteral("UPDATE VERSO SET INVOICE2 = ? WHERE NAVIO = ? "
                                "AND [DATA LANCAMENTO] >= ? AND [DATA LANCAMENTO] <= ?"),
                 {id, navio, inicio, fim});
  }
  tx.commit();
  return id;
}

}  // namespace marine
