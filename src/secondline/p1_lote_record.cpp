#include "secondline/p1_lote_record.h"

#include <QDateTime>
#include <QStringList>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "secondline/cylinder_record.h"

namespace secondline {

namespace {

const QVariant kSemData{QMetaType(QMetaType::QDateTime)};
const QString kOrdem = QStringLiteral("ORDEM");
const QString kLotes = QStringLiteral("LOTES INSPECIONADOS");

QStringList colunasinspecao() {
  QStringList l;
  const db::TableDef& t = db::declaredTable(QStringLiteral("mestre4"), QStringLiteral("LOTES INSPECIONADOS"));
  for (int i = 0; i < 16; ++i) l << t.columns.at(size_t(i)).name;
  return l;
}

// A typed date, or Null for an empty text; a text that is no date throws.
QVariant dataoupvazio(const QString& texto) {
  if (texto.trimmed().isEmpty()) return kSemData;
  return QDateTime(db::dateFromText(texto.trimmed()), QTime(0, 0));
}

// The finishing date: a date when the text reads as one, else Null.
QVariant dataouNull(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(QDateTime(d->date(), QTime(0, 0))) : kSemData;
}

}  // namespace

std::optional<InspecaoLote> achainspecao(const db::Connection& bnc5, const QString& os) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [LOTES INSPECIONADOS] WHERE [OS/LOTE] = ?"), {os});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  InspecaoLote i;
  i.os = rs[0].text();
  for (int n = 0; n < 11; ++n) i.itens[size_t(n)] = rs[1 + n].toBool();
  i.total = rs[12].text();
  i.aprovados = rs[13].text();
  i.reprovados = rs[14].text();
  i.liberador = rs[15].text();
  return i;
}

GravacaoCabecalho gravacabecalhoordem(const db::Connection& bnc4, const QString& ordem, const CabecalhoOrdem& c, bool criar,
                                      Finaliza finaliza, const QDate& hoje, const std::optional<db::LoadedRow>& lido) {
  GravacaoCabecalho g;
  db::Transaction tx(bnc4.database());
  // The order's numbering lock first, as every writer of the order rows takes it.
  db::lockUntilCommit(bnc4.database(), QString::fromLatin1(kTravaLoteP1));
  const db::SqlCondition linha{QStringLiteral("[NUMERO RETIRADA] = ? AND [producao p1] = TRUE"), {ordem}};
  const bool existe =
      bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM WHERE ") + linha.sql, linha.params).count() > 0;
  if (!existe) {
    if (!criar) return g;
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [producao p1]) VALUES (?, ?, TRUE)"),
                 {ordem, QDateTime(hoje, QTime(0, 0))});
  }
  const QVariant saida = dataouNull(c.saida);
  db::ColumnValues tela{
      {QStringLiteral("DATA ENTRADA"), dataoupvazio(c.entrada)},
      {QStringLiteral("DATA SAIDA"), saida},
      {QStringLiteral("SELO INICIAL"), c.seloinicial},
      {QStringLiteral("SELO FINAL"), c.selofinal},
      {QStringLiteral("LOTE"), c.lote},
      {QStringLiteral("RI DO PO"), c.ridopo},
      {QStringLiteral("LOTE1"), c.lote1},
  };
  if (finaliza == Finaliza::Sim) tela.push_back({QStringLiteral("DATA FINALIZACAO"), saida});
  // A row made here, for an order without one, takes the whole header.
  const db::RowClaim claim = reclamalinha(bnc4, kOrdem, linha, existe ? lido : std::nullopt, tela);
  if (!claim.free()) {
    g.conflito = claim;
    return g;
  }
  if (!claim.writes.empty()) {
    const db::SetClause sets = db::setClause(claim.writes);
    bnc4.execute(QStringLiteral("UPDATE ORDEM SET %1 WHERE %2").arg(sets.sql, linha.sql), sets.params + linha.params);
  }
  g.ordem = claim.saved(db::loadedRow(bnc4, kOrdem, linha));
  g.gravado = true;
  tx.commit();
  return g;
}

GravacaoInspecaoLote gravainspecao(const db::Connection& bnc5, const db::Connection& bnc4, const InspecaoLote& insp,
                                   const CabecalhoOrdem& c, const QDate& hoje, const InspecaoLida& lido) {
  GravacaoInspecaoLote g;
  const QStringList col = colunasinspecao();
  db::ColumnValues tela;
  for (size_t i = 0; i < insp.itens.size(); ++i) tela.push_back({col[int(1 + i)], QVariant(insp.itens[i])});
  const QString textos[] = {insp.total, insp.aprovados, insp.reprovados, insp.liberador};
  for (int i = 0; i < 4; ++i) tela.push_back({col[12 + i], textos[i]});
  db::Transaction tx(bnc5.database());
  const db::SqlCondition linha{QStringLiteral("[OS/LOTE] = ?"), {insp.os}};
  const db::RowClaim dolote = reclamalinha(bnc5, kLotes, linha, lido.lote, tela);
  if (!dolote.free()) {
    g.conflito = dolote;
    g.dolote = true;
    return g;
  }
  const bool existe =
      bnc5.query(QStringLiteral("SELECT [OS/LOTE] FROM [LOTES INSPECIONADOS] WHERE [OS/LOTE] = ?"), {insp.os}).count() > 0;
  if (existe) {
    if (!dolote.writes.empty()) {
      const db::SetClause sets = db::setClause(dolote.writes);
      bnc5.execute(QStringLiteral("UPDATE [LOTES INSPECIONADOS] SET %1 WHERE %2").arg(sets.sql, linha.sql),
                   sets.params + linha.params);
    }
  } else {
    // A new row: every column is the user's.
    QStringList nomes{QStringLiteral("[%1]").arg(col[0])}, marcas{QStringLiteral("?")};
    db::Params valores{insp.os};
    for (const db::ColumnValue& v : dolote.writes) {
      nomes << QStringLiteral("[%1]").arg(v.name);
      marcas << QStringLiteral("?");
      valores << v.value;
    }
    bnc5.execute(QStringLiteral("INSERT INTO [LOTES INSPECIONADOS] (%1) VALUES (%2)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores);
  }
  const GravacaoCabecalho daordem = gravacabecalhoordem(bnc4, insp.os, c, true, Finaliza::Sim, hoje, lido.ordem);
  if (daordem.conflito) {
    g.conflito = daordem.conflito;
    return g;
  }
  g.lote = dolote.saved(db::loadedRow(bnc5, kLotes, linha));
  g.ordem = daordem.ordem;
  tx.commit();
  return g;
}

}  // namespace secondline
