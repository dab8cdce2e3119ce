#include "registers/service_kinds_record.h"

#include "common/one_row.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "registers/service_record.h"

namespace registers {
namespace {

const QString kTabela = QStringLiteral("TIPOS DE SERVICOS");

// The rows in the order they were added: the first is the one edited.
const QString kTipos = QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id");

db::RecordSet tipos(const db::Connection& bnc) { return bnc.query(kTipos); }

// The places the register edits: the first six kinds and their
// abbreviations. The seventh abbreviation stands after them.
constexpr int kEditadas = 12;
constexpr int kSetimaAbreviatura = 13;

}  // namespace

void garantetipos(const db::Connection& bnc) {
  db::Transaction tx(bnc.database());
  // Stations opening the register on an empty table take turns: the later
  // one finds the row the first one gave it.
  common::vezdalinhaunica(bnc, kTabela);
  db::RecordSet rs = tipos(bnc);
  if (rs.count() > 0) return;
  const char* const padrao[] = {"Inspeção", "Insp", "RECARGA",   "Rec",   "Teste", "Teste",
                                "Pintura",  "Pint", "Decapagem", "Decap", "Troca", "Troca"};
  rs.addNew();
  for (int i = 0; i < int(std::size(padrao)); ++i) rs.set(i, QString::fromUtf8(padrao[i]));
  rs.update();
  tx.commit();
}

QStringList letipos(const db::Connection& bnc, db::LoadedRow* lido) {
  db::RecordSet rs = tipos(bnc);
  QStringList valores;
  if (lido) *lido = {};
  if (rs.count() == 0) return valores;
  rs.moveFirst();
  for (int i = 0; i < kEditadas; ++i) valores << rs[i].text();
  if (lido) *lido = db::loadedRow(rs);
  return valores;
}

bool gravatipos(const db::Connection& bnc, const QStringList& valores, const std::optional<db::LoadedRow>& lido,
                db::RowClaim* conflito) {
  db::Transaction tx(bnc.database());
  common::vezdalinhaunica(bnc, kTabela);
  db::RecordSet rs = tipos(bnc);
  // The places by the names the table declares (those a question shows).
  const auto nome = [&rs](int i) {
    return rs.table() && size_t(i) < rs.table()->columns.size() ? rs.table()->columns[size_t(i)].name : rs.fieldName(i);
  };
  db::ColumnValues tela;
  for (int i = 0; i < kEditadas && i < valores.size(); ++i) tela.push_back({nome(i), valores[i]});
  tela.push_back({nome(kSetimaAbreviatura), QStringLiteral("NOVO")});
  db::RowClaim claim;
  claim.writes = tela;
  if (lido) {
    claim = db::openForSave(rs, bnc, kTipos, {}, *lido, tela);
    if (!claim.free()) {
      if (conflito) *conflito = claim;
      return false;
    }
  }
  rs.moveFirst();
  for (const db::ColumnValue& v : claim.writes) rs.set(v.name, v.value);
  rs.update();
  // Every column of the row but its id.
  QStringList colunas;
  for (int i = 0; i < rs.fieldCount(); ++i)
    if (rs.fieldName(i).compare(QLatin1String("id"), Qt::CaseInsensitive) != 0) colunas << rs.fieldName(i);
  renovacopias(bnc, kTabela, colunas, QStringLiteral("id"),
               {QStringLiteral("ORCAMENTOS"), QStringLiteral("mestre"), QStringLiteral("mestre3")});
  tx.commit();
  return true;
}

}  // namespace registers
