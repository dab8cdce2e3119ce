#include "secondline/ident_save_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "secondline/ident_batch_record.h"

namespace secondline {

namespace {

// The highest NUMERO of the batch's rows of either line plus one.
int seguinte(const db::Connection& bnc4, const QString& lote) {
  return int(db::next_number(bnc4, QStringLiteral("NOVA HIDRO"), QStringLiteral("NUMERO"),
                             {QStringLiteral(" AND [ORDEM RETIRADA] = ?"), {lote}}));
}

}  // namespace

int gravacilindrolote(const db::Connection& bnc4, LoteP1& lote, const CilindroP1& c, Entrada entrada, QDate hoje,
                      const QString& empresa) {
  db::Transaction tr(bnc4.database());
  lote.conflito.reset();
  db::lockUntilCommit(bnc4.database(), QString::fromLatin1(kTravaLoteP1));
  if (lote.novo && leordemp1(bnc4, lote.numero)) lote.numero = proximolotep1(bnc4);
  const db::ColumnValues tela{{QStringLiteral("DATA ENTRADA"), datacoluna(lote.dataentrada, "DATA ENTRADA")}};
  const db::SqlCondition daordem{QStringLiteral("[producao p1] = TRUE AND [NUMERO RETIRADA] = ?"), {lote.numero}};
  std::optional<db::RowClaim> claim;
  if (!lote.novo && lote.lida && lote.lida->stored && leordemp1(bnc4, lote.numero)) {
    claim = db::claimRow(bnc4, QStringLiteral("ORDEM"), daordem, *lote.lida, tela);
    if (!claim->free()) {
      lote.conflito = claim;
      return 0;
    }
  }
  db::RecordSet o = editaordemp1(bnc4, lote.numero, hoje);
  for (const db::ColumnValue& v : claim ? claim->writes : tela) o.set(v.name, v.value);
  o.update();
  const db::LoadedRow ordem = db::loadedRow(bnc4, QStringLiteral("ORDEM"), daordem);

  // The lock of the second-line orders is held from here to the commit, so
  // the number checked free below stays free until the row is written.
  int numero = entrada.numero > 0 ? entrada.numero : seguinte(bnc4, lote.numero);
  const QString porNumero =
      QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND NUMERO = ? ORDER BY INDICE");
  db::RecordSet r = bnc4.query(porNumero, {lote.numero, numero});
  if (r.count() > 0 && entrada.livre) {
    numero = seguinte(bnc4, lote.numero);
    r = bnc4.query(porNumero, {lote.numero, numero});
  }
  if (r.count() == 0)
    r.addNew();
  else
    r.moveFirst();

  // Level 3 done: the inspecting company is the company in hand.
  CilindroP1 linha = c;
  linha.ordem = lote.numero;
  if (linha.servicos[10]) linha.ultimavistoriadora = empresa.left(10);
  gravacolunascilindro(r, linha);
  r.set(QStringLiteral("NUMERO"), numero);
  r.set(QStringLiteral("INSPEÇAO"), linha.servicos[8]);
  r.set(QStringLiteral("RECARGA"), linha.servicos[9]);
  r.set(QStringLiteral("TESTE"), linha.servicos[10]);
  r.set(QStringLiteral("APROVADO"), true);
  r.update();
  tr.commit();
  lote.lida = claim ? claim->saved(ordem) : ordem;
  return numero;
}

Consulta consultaentradasp1(const QString& lote) {
  return {QStringLiteral(
              "SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND PRODUCAO = TRUE ORDER BY NUMERO DESC, INDICE DESC"),
          {lote}};
}

std::optional<qint64> cilindroexcluido(const db::Connection& bnc4, const CilindroP1& c) {
  // An empty box compares as text, never as Null.
  const auto caixa = [](const QString& t) { return t.isNull() ? QStringLiteral("") : t; };
  const QVariant indice =
      bnc4.scalar(QStringLiteral("SELECT INDICE FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [CODIGO EXTINTOR] = ? AND "
                                 "[NUMERO NO CLIENTE] = ? AND COALESCE([MARCA/FABRICANTE], '') = ? AND "
                                 "COALESCE([MES/ANO FABRICACAO], '') = ? ORDER BY INDICE LIMIT 1"),
                  {c.ordem, c.servico, c.numero, caixa(c.fabricante), caixa(c.fabricacao)});
  if (db::isNull(indice)) return std::nullopt;
  return db::toInteger(indice);
}

void excluicilindro(const db::Connection& bnc4, qint64 indice) {
  bnc4.execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE INDICE = ?"), {indice});
}

qint64 excluinumerocilindro(const db::Connection& bnc4, const QString& lote, const QString& numero) {
  return bnc4.execute(QStringLiteral("DELETE FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? AND [NUMERO NO CLIENTE] = ?"),
                      {lote, numero});
}

}  // namespace secondline
