#include "fiscal/transmissao_record.h"

#include "fiscal/note_opening_record.h"

namespace fiscal {
namespace {

// Sets the columns on the note's row; false when there is none.
bool atualiza(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& colunas,
              db::Params valores) {
  valores += identidade.params;
  return bnc.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3").arg(tabeladanota(tiponota).tabela, colunas, identidade.sql),
                     valores) > 0;
}

}  // namespace

bool registraenvio(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, bool producao,
                   const QString& recibo) {
  if (producao)
    return atualiza(bnc, tiponota, identidade, QStringLiteral("assinada = ?, TRANSMITIDA = ?, PROTOCOLO = ?"),
                    {true, true, recibo});
  return atualiza(bnc, tiponota, identidade, QStringLiteral("TRANSMITIDA = ?, PROTOCOLO = ?"), {true, recibo});
}

bool registraautorizacao(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& autorizacao,
                         const QString& xmlproc, const QString& arqpdf) {
  return atualiza(bnc, tiponota, identidade, QStringLiteral("autorizacao = ?, XMLPROC = ?, ARQPDF = ?"),
                  {autorizacao, xmlproc, arqpdf});
}

bool registradenegacao(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& autorizacao) {
  return atualiza(bnc, tiponota, identidade, QStringLiteral("TRANSMITIDA = ?, RETER = ?, autorizacao = ?"),
                  {true, true, autorizacao});
}

void marcanotaprodutos(const db::Connection& bnc7, const QString& orcamento, const QString& numero) {
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [nota produtos] = ? WHERE CODIGO = ?"), {numero, orcamento});
}

qint64 gravaprotocolorps(const db::Connection& bnc, const QString& numero, const QString& protocolo,
                         const db::SqlCondition& filtro) {
  db::Params p{protocolo, true, numero};
  p += filtro.params;
  return bnc.execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = ? WHERE status = ? AND [NUMERO DA NOTA] = ?") + filtro.sql, p);
}

qint64 apagaprotocolorps(const db::Connection& bnc, const QString& protocolo, const db::SqlCondition& filtro) {
  db::Params p{QString(QLatin1String("")), true, protocolo};
  p += filtro.params;
  return bnc.execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = ? WHERE status = ? AND protocolo = ?") + filtro.sql, p);
}

}  // namespace fiscal
