#include "secondline/p1_lote_record.h"

#include <QDateTime>
#include <QStringList>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace secondline {

namespace {

const QVariant kSemData{QMetaType(QMetaType::QDateTime)};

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

bool gravacabecalhoordem(const db::Connection& bnc4, const QString& ordem, const CabecalhoOrdem& c, bool criar, Finaliza finaliza,
                         const QDate& hoje) {
  db::Transaction tx(bnc4.database());
  const QString onde = QStringLiteral(" WHERE [NUMERO RETIRADA] = ? AND [producao p1] = TRUE");
  const bool existe = bnc4.query(QStringLiteral("SELECT [NUMERO RETIRADA] FROM ORDEM") + onde, {ordem}).count() > 0;
  if (!existe) {
    if (!criar) return false;
    bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA EMISSAO], [producao p1]) VALUES (?, ?, TRUE)"),
                 {ordem, QDateTime(hoje, QTime(0, 0))});
  }
  const QVariant saida = dataouNull(c.saida);
  QString sets = QStringLiteral(
      "[DATA ENTRADA] = ?, [DATA SAIDA] = ?, [SELO INICIAL] = ?, [SELO FINAL] = ?, LOTE = ?, "
      "[RI DO PO] = ?, LOTE1 = ?");
  db::Params valores{dataoupvazio(c.entrada), saida, c.seloinicial, c.selofinal, c.lote, c.ridopo, c.lote1};
  if (finaliza == Finaliza::Sim) {
    sets += QStringLiteral(", [DATA FINALIZACAO] = ?");
    valores << saida;
  }
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET ") + sets + onde, valores << ordem);
  tx.commit();
  return true;
}

void gravainspecao(const db::Connection& bnc5, const db::Connection& bnc4, const InspecaoLote& insp, const CabecalhoOrdem& c,
                   const QDate& hoje) {
  const QStringList col = colunasinspecao();
  db::Params valores;
  for (bool item : insp.itens) valores << QVariant(item);
  valores << insp.total << insp.aprovados << insp.reprovados << insp.liberador;
  db::Transaction tx(bnc5.database());
  const bool existe =
      bnc5.query(QStringLiteral("SELECT [OS/LOTE] FROM [LOTES INSPECIONADOS] WHERE [OS/LOTE] = ?"), {insp.os}).count() > 0;
  if (existe) {
    QStringList sets;
    for (int i = 1; i < 16; ++i) sets << QStringLiteral("[%1] = ?").arg(col[i]);
    bnc5.execute(QStringLiteral("UPDATE [LOTES INSPECIONADOS] SET %1 WHERE [OS/LOTE] = ?").arg(sets.join(QStringLiteral(", "))),
                 valores << insp.os);
  } else {
    QStringList nomes, marcas;
    for (const QString& nome : col) nomes << QStringLiteral("[%1]").arg(nome), marcas << QStringLiteral("?");
    bnc5.execute(QStringLiteral("INSERT INTO [LOTES INSPECIONADOS] (%1) VALUES (%2)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 db::Params{insp.os} + valores);
  }
  gravacabecalhoordem(bnc4, insp.os, c, true, Finaliza::Sim, hoje);
  tx.commit();
}

}  // namespace secondline
