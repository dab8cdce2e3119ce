/*
 * Stores each company's print addresses under a normalised CNPJ, so differently punctuated forms
 * of one number meet in the same row.
 */
#include "company/print_address_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace company {

// Letters are kept, in capitals: "12.abc.345/01de-35" becomes "12ABC34501DE35".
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
  // The condition and the stored column use the same normalised key; when a row exists, the return
  // skips the commit.
  if (!db::insertIfAbsent(c, QStringLiteral("impressaonfse"), {QStringLiteral("cnpj = ?"), {chave}},
                          {{QStringLiteral("cnpj"), chave},
                           {QStringLiteral("endereconfe"), endereco},
                           {QStringLiteral("subendereco"), complemento}}))
    return false;
  tx.commit();
  return true;
}

}  // namespace company
