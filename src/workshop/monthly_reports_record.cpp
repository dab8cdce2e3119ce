#include "workshop/monthly_reports_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace workshop {

void atualizadescricoes(const db::Connection& bnc) {
  const QString servico = QStringLiteral("FROM SERVICOS s WHERE s.CODIGO = ORCAMENTOS.[PRODUTOS DOS CLIENTES].SERVICO");
  bnc.execute(QStringLiteral("UPDATE ORCAMENTOS.[PRODUTOS DOS CLIENTES] SET Descricao = (SELECT s.DISCRIMINACAO %1), "
                             "tipo = (SELECT s.TIPO %1), capacidade = (SELECT s.CAPACIDADE %1) "
                             "WHERE SERVICO IN (SELECT CODIGO FROM SERVICOS WHERE CODIGO IS NOT NULL)")
                  .arg(servico));
}

void completamesesrecarga(const db::Connection& bnc7) {
  bnc7.execute(
      QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET [VENCIMENTO RECARGA] = '0' || [VENCIMENTO RECARGA] "
                     "WHERE LENGTH([VENCIMENTO RECARGA]) = 1"));
}

QStringList listavendedores(const db::Connection& bnc) {
  const db::RecordSet rs = bnc.query(QStringLiteral(
      "SELECT [CODIGO DO VENDEDOR], VENDEDOR FROM VENDEDOR WHERE VENDEDOR IS NOT NULL ORDER BY [CODIGO DO VENDEDOR]"));
  QStringList vendedores;
  for (int i = 0; i < rs.count(); ++i) {
    const QString codigo = db::toText(rs.valueAt(i, 0));
    if (!codigo.trimmed().isEmpty()) vendedores << codigo + u'-' + db::toText(rs.valueAt(i, 1));
  }
  return vendedores;
}

bool marcaclientedafolha(const db::Connection& bnc3, const QString& cliente) {
  db::RecordSet rs;
  rs.open(bnc3, QStringLiteral("SELECT * FROM ORDEM WHERE COALESCE([producao p1], FALSE) = FALSE"));
  if (rs.eof()) return false;
  rs.set(0, cliente);
  rs.update();
  return true;
}

bool haunidadesestagiadas(const db::Connection& bnc3, const QString& cliente) {
  return !bnc3.query(QStringLiteral("SELECT 1 FROM [NOVA HIDRO] WHERE [NUMERO DO CLIENTE] = ?"), {cliente}).eof();
}

}  // namespace workshop
