#include "company/print_address_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

namespace company {

QString cnpjdeimpressao(const QString& cnpj) {
  QString s;
  for (const QChar c : cnpj)
    if (c.isLetterOrNumber()) s += c.toUpper();
  return s;
}

QString listaimpressaonfse() { return QStringLiteral("SELECT * FROM impressaonfse ORDER BY id DESC"); }

bool gravaimpressaonfse(const db::Connection& c, const QString& cnpj, const QString& endereco, const QString& complemento) {
  const QString chave = cnpjdeimpressao(cnpj);
  db::Transaction tx(c.database());
  db::lockUntilCommit(c.database(), QStringLiteral("senhas.impressaonfse:") + chave);
  if (db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM impressaonfse WHERE cnpj = ?"), {chave})) > 0) return false;
  c.execute(QStringLiteral("INSERT INTO impressaonfse (cnpj, endereconfe, subendereco) VALUES (?, ?, ?)"),
            {chave, endereco, complemento});
  tx.commit();
  return true;
}

}  // namespace company
