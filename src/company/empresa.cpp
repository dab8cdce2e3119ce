/*
 * Stores a company in EMPRESA under its CGC and settles which row is the default. colunas builds
 * two parallel lists, column names and bound values, and gravaempresa turns them into either an
 * UPDATE or an INSERT within one transaction. The two lists must grow in step, because values are
 * bound by position. The default flag is settled last, once the row exists.
 */
#include "company/empresa.h"

#include <QStringList>

#include "common/installation.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace company {
namespace {

using common::bnc;

// The columns a save writes, with their values, the password only when a
// new one was typed.
void colunas(const DadosEmpresa& d, QStringList& nomes, db::Params& valores) {
  for (int i = 0; i < 22; ++i) {
    if (i == PosicaoSenha) continue;
    // Brackets are needed because some names contain spaces, such as INSC ESTADUAL.
    nomes << QStringLiteral("[%1]").arg(QLatin1String(ColunasEmpresa[i]));
    valores << d.campos[size_t(i)];
  }
  if (d.senhasmtp) {
    nomes << QStringLiteral("senha");
    // An empty but present password overwrites the stored one with a null string, unsealed;
    // nullopt leaves the column out of the statement.
    valores << (d.senhasmtp->isEmpty() ? QString() : common::cifrasenhasmtp(*d.senhasmtp));
  }
  nomes << QStringLiteral("epp") << QStringLiteral("crt") << QStringLiteral("[regime Prefeitura]")
        << QStringLiteral("IncentivadorCultural") << QStringLiteral("iss") << QStringLiteral("ITOKEN") << QStringLiteral("CSC");
  valores << d.epp << d.crt << d.regime << d.incentivo << d.iss << d.itoken << d.csc;
}

}  // namespace

EmpresaGravada gravaempresa(const DadosEmpresa& d) {
  const db::Connection& c = bnc();
  const QString cgc = d.campos[PosicaoCnpj];
  QStringList nomes;
  db::Params valores;
  colunas(d, nomes, valores);  // seals the password before anything is written

  db::Transaction tx(c.database());
  EmpresaGravada g;
  db::RecordSet atuais = c.query(QStringLiteral("SELECT id, padrao FROM EMPRESA WHERE CGC = ? ORDER BY id"), {cgc});
  if (atuais.count() > 0) {
    g.id = atuais["id"].toInt();
    // The flags are gathered before the DELETE removes their rows. With rows 4 and 9 and the flag
    // on 9, row 4 is kept, 9 goes, and the UPDATE marks 4 as default.
    for (atuais.moveFirst(); !atuais.eof(); atuais.moveNext()) g.padrao = g.padrao || atuais["padrao"].toBool();
    if (atuais.count() > 1) c.execute(QStringLiteral("DELETE FROM EMPRESA WHERE CGC = ? AND id <> ?"), {cgc, g.id});
    QStringList sets;
    for (const QString& n : nomes) sets << n + QStringLiteral(" = ?");
    c.execute(QStringLiteral("UPDATE EMPRESA SET %1, padrao = ? WHERE id = ?").arg(sets.join(QStringLiteral(", "))),
              valores + db::Params{g.padrao, g.id});
  } else {
    QStringList marcas;
    for (qsizetype i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
    g.id = db::toInteger(c.scalar(QStringLiteral("INSERT INTO EMPRESA (%1, padrao) VALUES (%2, FALSE) RETURNING id")
                                      .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                  valores));
  }
  // The count runs inside the transaction, so it sees the rows just removed and written.
  if (!g.padrao && db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE padrao = TRUE"))) == 0) {
    c.execute(QStringLiteral("UPDATE EMPRESA SET padrao = TRUE WHERE id = ?"), {g.id});
    g.padrao = true;
  }
  tx.commit();
  return g;
}

int contaempresas() { return int(db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM EMPRESA")))); }

}  // namespace company
