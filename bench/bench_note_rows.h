#pragma once
// Rows the note-saving benchmarks share, written in the backend's own SQL
// so that large tables fill fast: products with their lots, and the cash
// register, bank and wallet that receivables are made with.

#include <QString>

#include "platform/db/database.h"

namespace benchsupport {

// `lotes` lots of 1 unit each, entered on consecutive days, spread over
// `produtos` products ("00000" on) that are written off on a note; lot g
// is "L" and g in six digits, and each product holds its lots' units.
inline void fillLots(db::Database& d, int lotes, int produtos) {
  const bool pg = d.backend() == db::Backend::Postgres;
  const QString serie =
      pg ? QStringLiteral("generate_series(0, %1) g").arg(lotes - 1)
         : QStringLiteral("(WITH RECURSIVE s(g) AS (SELECT 0 UNION ALL SELECT g + 1 FROM s WHERE g < %1) SELECT g FROM s)")
               .arg(lotes - 1);
  const QString codigo = pg ? QStringLiteral("lpad((g % %1)::text, 5, '0')").arg(produtos)
                            : QStringLiteral("printf('%05d', g % %1)").arg(produtos);
  const QString lote = pg ? QStringLiteral("'L' || lpad(g::text, 6, '0')") : QStringLiteral("printf('L%06d', g)");
  const QString data = pg ? QStringLiteral("timestamp '2000-01-01' + g * interval '1 day'")
                          : QStringLiteral("datetime('2000-01-01', '+' || g || ' days')");
  // The products first: a lot names its product.
  d.executeNative(QStringLiteral("INSERT INTO mestre1.materiais (\"codigo do produto\", baixar, quantidade, "
                                 "\"quantidade de acumulo\") SELECT DISTINCT %1, %2, %3, 0 FROM %4")
                      .arg(codigo, pg ? QStringLiteral("true") : QStringLiteral("1"))
                      .arg(lotes / produtos)
                      .arg(serie));
  d.executeNative(QStringLiteral("INSERT INTO mestre1.\"lotes de materiais\" (lote, \"codigo do produto\", quantidade, "
                                 "\"data lancamento\") SELECT %1, %2, 1, %3 FROM %4")
                      .arg(lote, codigo, data, serie));
}

// Cash register 1 "BRADESCO" of bank 237 with its wallet 09, which makes
// our-numbers from `nossonumero` on, all of the company `cnpj`.
inline void fillCashRegister(db::Database& d, const QString& cnpj, qint64 nossonumero) {
  d.executeNative(QStringLiteral("INSERT INTO mestre1.\"caixas\" (\"codigo\", \"descricao\", \"banco\", \"centro de custo\", "
                                 "\"cnpj\") VALUES (1, 'BRADESCO', '237', '3.1', '%1')")
                      .arg(cnpj));
  d.executeNative(QStringLiteral("INSERT INTO mestre.\"bancos\" (\"codigo banco\", \"intrucoes 1\", \"cnpj\") "
                                 "VALUES ('237', 'NAO RECEBER APOS O VENCIMENTO', '%1')")
                      .arg(cnpj));
  d.executeNative(QStringLiteral("INSERT INTO mestre.\"carteiras\" (\"banco\", \"carteiras\", \"gerar\", \"nosso numero\", "
                                 "\"cnpj\") VALUES ('237', '09', TRUE, %1, '%2')")
                      .arg(nossonumero)
                      .arg(cnpj));
}

}  // namespace benchsupport
