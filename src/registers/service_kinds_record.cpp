#include "registers/service_kinds_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "registers/service_record.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("TIPOS DE SERVICOS");

// The rows in the order they were added: the first is the one edited.
db::RecordSet tipos(const db::Connection& bnc) {
  return bnc.query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
}

// The places the register edits: all but the seventh kind and the column after it.
int editadas(const db::RecordSet& rs) { return rs.fieldCount() - 3; }

}  // namespace

void garantetipos(const db::Connection& bnc) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs = tipos(bnc);
  if (rs.count() > 0) return;
  const char* const padrao[] = {"Inspeção", "Insp", "RECARGA",   "Rec",   "Teste", "Teste",
                                "Pintura",  "Pint", "Decapagem", "Decap", "Troca", "Troca"};
  rs.addNew();
  for (int i = 0; i < int(std::size(padrao)); ++i) rs.set(i, QString::fromUtf8(padrao[i]));
  rs.update();
  tx.commit();
}

QStringList letipos(const db::Connection& bnc) {
  db::RecordSet rs = tipos(bnc);
  QStringList valores;
  if (rs.count() == 0) return valores;
  rs.moveFirst();
  for (int i = 0; i < editadas(rs); ++i) valores << rs[i].text();
  return valores;
}

void gravatipos(const db::Connection& bnc, const QStringList& valores) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs = tipos(bnc);
  rs.moveFirst();
  for (int i = 0; i < editadas(rs) && i < valores.size(); ++i) rs.set(i, valores[i]);
  rs.set(rs.fieldCount() - 2, QStringLiteral("NOVO"));
  rs.update();
  // Every row but the column after the seventh abbreviation.
  QStringList colunas;
  for (int i = 0; i < rs.fieldCount() - 1; ++i) colunas << rs.fieldName(i);
  renovacopias(bnc, kTabela, colunas, QStringLiteral("id"),
               {QStringLiteral("ORCAMENTOS"), QStringLiteral("mestre"), QStringLiteral("mestre3")});
  tx.commit();
}

}  // namespace registers
