#include "secondline/p1_reports_record.h"

#include <QDateTime>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace secondline {

const char* const kColunasOrdemRelatorio[31] = {
    "NUMERO RETIRADA", "VEICULO",      "CHAPA",          "DATA EMISSAO",     "CODIGO CLIENTE", "APROVADO POR", "RETIRADO POR",
    "DATA RETIRADA",   "OBSERVACAO",   "SELO INICIAL",   "SELO FINAL",       "DATA ENTRADA",   "RETIRADO",     "NOME DO CLIENTE",
    "DATA SAIDA",      "OBS PRODUCAO", "DATA APROVACAO", "DATA FINALIZACAO", "NUMERO ORDEM",   "NF REMESSA",   "DATA NOTA",
    "TRIAGEM",         "PROCEDIMENTO", "SIGLA",          "ATIVO FIXO",       "producao p1",    "LOTE",         "RI DO PO",
    "LOTE1",           "DATA ENTREGA", "MEIO TRANSPORTE"};

namespace {

QString listaordem() {
  QStringList l;
  for (const char* c : kColunasOrdemRelatorio) l << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
  return l.join(QStringLiteral(", "));
}

}  // namespace

void estagiaordemp1(const db::Connection& bnc4, const QString& ordem) {
  const QString lista = listaordem();
  db::Transaction tx(bnc4.database());
  bnc4.execute(QStringLiteral("DELETE FROM mestre2.ORDEM WHERE [NUMERO RETIRADA] = ?"), {ordem});
  bnc4.execute(
      QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM mestre3.ORDEM WHERE [NUMERO RETIRADA] = ?").arg(lista),
      {ordem});
  tx.commit();
}

void totalizaselos(const db::Connection& conn, const QDate& inicio, const QDate& fim) {
  const QString lista = listaordem();
  conn.execute(QStringLiteral("INSERT INTO mestre2.ORDEM (%1) SELECT %1 FROM mestre3.ORDEM WHERE [producao p1] = TRUE "
                              "AND [DATA ENTRADA] >= ? AND [DATA ENTRADA] < ? ORDER BY [NUMERO RETIRADA]")
                   .arg(lista),
               {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))});
}

void totalselos(const db::Connection& conn) {
  const QString lista = db::sharedColumnList(db::declaredTable(QStringLiteral("mestre3"), QStringLiteral("NOVA HIDRO")),
                                             db::declaredTable(QStringLiteral("mestre2"), QStringLiteral("NOVA HIDRO")));
  conn.execute(QStringLiteral("DELETE FROM mestre2.[NOVA HIDRO]"));
  conn.execute(QStringLiteral("INSERT INTO mestre2.[NOVA HIDRO] (%1) SELECT %1 FROM mestre3.[NOVA HIDRO] WHERE PRODUCAO = TRUE "
                              "AND COALESCE([NUMERO DO SELO], '') <> '' AND [ORDEM RETIRADA] IN "
                              "(SELECT [NUMERO RETIRADA] FROM mestre2.ORDEM) ORDER BY INDICE")
                   .arg(lista));
}

void limpaordemestagio(const db::Connection& conn) { conn.execute(QStringLiteral("DELETE FROM mestre2.ORDEM")); }

}  // namespace secondline
