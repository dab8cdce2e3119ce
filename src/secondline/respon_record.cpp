#include "secondline/respon_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"

namespace secondline {

namespace {

// The text as stored: never a null text, so an empty box compares equal
// to the empty text saved before.
QString texto(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// The first row that `sql` selects, or a new one, given `valores` by
// position and written; the writers of the table take turns.
void gravaprimeira(const db::Connection& bnc5, const QString& tabela, const QString& sql, const db::Params& chave,
                   const db::Params& valores) {
  db::Transaction tx(bnc5.database());
  db::lockUntilCommit(bnc5.database(), tabela);
  db::RecordSet rs;
  rs.open(bnc5, sql, chave);
  if (rs.count() == 0) {
    rs.addNew();
  } else {
    rs.moveFirst();
  }
  for (int i = 0; i < valores.size(); ++i) rs.set(i, valores[i]);
  rs.update();
  tx.commit();
}

}  // namespace

void gravaresponsaveis(const db::Connection& bnc5, const ResponsaveisDia& r) {
  db::Params valores{texto(r.os)};
  for (const QString& nome : r.etapas) valores << texto(nome);
  valores << texto(r.dia);
  gravaprimeira(bnc5, QStringLiteral("RESPONSA SERVICOS"),
                QStringLiteral("SELECT * FROM [RESPONSA SERVICOS] WHERE OS = ? AND COALESCE(dIA, '') = ?"),
                {texto(r.os), texto(r.dia)}, valores);
}

void gravavalvulas(const db::Connection& bnc5, const ResponsaveisValvula& v) {
  db::Params valores{texto(v.os)};
  for (const QString& nome : v.nomes) valores << texto(nome);
  gravaprimeira(bnc5, QStringLiteral("RESPONSA VALV"), QStringLiteral("SELECT * FROM [RESPONSA VALV] WHERE OS = ?"),
                {texto(v.os)}, valores);
}

}  // namespace secondline
