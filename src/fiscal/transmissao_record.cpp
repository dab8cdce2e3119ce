/*
 * Writes and reads what sending an electronic note leaves behind in the database. Receipt,
 * authorisation, denial and cancellation each build a list of column and value pairs and pass it
 * to one UPDATE builder, which picks the table by note type and the row by an identity condition.
 * Denial and cancellation also return stock, in the same transaction as the marks. The signed XML
 * awaiting an answer lives in a table of its own, keyed by access key, while the quote link and
 * the service batch protocol are plain updates outside the builder.
 */
#include "fiscal/transmissao_record.h"

#include "common/issuing_company.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"

namespace fiscal {

db::RecordSet lecabecalho(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade) {
  db::RecordSet rs;
  // A table name cannot be bound, so it goes into the text between brackets, while the identity's
  // values stay bound. The two-argument arg fills both places in one pass, so a percent sign
  // inside the condition is not expanded again.
  rs.open(bnc, QStringLiteral("SELECT * FROM [%1] WHERE %2").arg(tabeladanota(tiponota).tabela, identidade.sql),
          identidade.params);
  return rs;
}

bool gravanocabecalho(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade,
                      const std::vector<std::pair<QString, QVariant>>& colunas) {
  // The list must hold at least one column, since an empty one would leave SET with nothing after
  // it. Names enter the SQL as given and so must be fixed names, as the callers here pass.
  QStringList sets;
  db::Params valores;
  for (const auto& [coluna, valor] : colunas) {
    sets << QStringLiteral("[%1] = ?").arg(coluna);
    valores << valor;
  }
  // Placeholders are filled from left to right, so the identity's values must follow the column
  // values. For a production receipt the order is true, true, the receipt, then the identity.
  valores += identidade.params;
  return bnc.execute(QStringLiteral("UPDATE [%1] SET %2 WHERE %3")
                         .arg(tabeladanota(tiponota).tabela, sets.join(QStringLiteral(", ")), identidade.sql),
                     valores) > 0;
}

bool registraenvio(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, bool producao,
                   const QString& recibo) {
  std::vector<std::pair<QString, QVariant>> colunas = {{QStringLiteral("TRANSMITIDA"), true},
                                                       {QStringLiteral("PROTOCOLO"), recibo}};
  // Name and value travel as one pair, so the insertion at the front cannot shift the other
  // values.
  if (producao) colunas.insert(colunas.begin(), {QStringLiteral("assinada"), true});
  return gravanocabecalho(bnc, tiponota, identidade, colunas);
}

bool registraautorizacao(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& autorizacao,
                         const QString& xmlproc, const QString& arqpdf) {
  return gravanocabecalho(bnc, tiponota, identidade,
                          {{QStringLiteral("autorizacao"), autorizacao},
                           {QStringLiteral("XMLPROC"), xmlproc},
                           {QStringLiteral("ARQPDF"), arqpdf}});
}

std::optional<QString> autorizacaodanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade) {
  const db::RecordSet rs = lecabecalho(bnc, tiponota, identidade);
  if (rs.count() == 0) return std::nullopt;
  const QString autorizacao = rs[QStringLiteral("autorizacao")].text();
  // A denial is stored in the same column as an authorisation, so non-blank text alone does not
  // prove the note authorised.
  if (autorizacao.trimmed().isEmpty() || usodenegado(autorizacao)) return std::nullopt;
  return autorizacao;
}

void guardaautorizacaopendente(const db::Connection& bnc, const QString& chave, const QString& assinado) {
  db::Transaction tr(bnc.database());
  // Removing the old row first keeps one signed note per key, so the single-value read below has
  // no older one to pick. Both steps are committed together.
  apagaautorizacaopendente(bnc, chave);
  bnc.execute(QStringLiteral("INSERT INTO [AUTORIZACOES PENDENTES] (CHAVEACESSO, ASSINADO, ENVIADO) VALUES (?, ?, ?)"),
              {chave.trimmed(), assinado, ui::clock().now()});
  tr.commit();
}

std::optional<QString> autorizacaopendente(const db::Connection& bnc, const QString& chave) {
  const QVariant v =
      bnc.scalar(QStringLiteral("SELECT ASSINADO FROM [AUTORIZACOES PENDENTES] WHERE CHAVEACESSO = ?"), {chave.trimmed()});
  if (db::isNull(v)) return std::nullopt;
  return db::toText(v);
}

void apagaautorizacaopendente(const db::Connection& bnc, const QString& chave) {
  // The key is trimmed here as in the insert and the read, so surrounding spaces still reach the
  // same row. A key that is not kept deletes nothing.
  bnc.execute(QStringLiteral("DELETE FROM [AUTORIZACOES PENDENTES] WHERE CHAVEACESSO = ?"), {chave.trimmed()});
}

// The trim matters because the mark may be stored with a leading space. The match is
// case-sensitive and only at the start: " Denegada:..." counts, "denegada" does not.
bool usodenegado(const QString& autorizacao) { return autorizacao.trimmed().startsWith(QLatin1String("Denegada")); }

namespace {

// The columns set on the note of that type and number of the company in
// hand and, when it was there, what it wrote off returned to stock: a note
// the authority denied or holds cancelled sold nothing. Only what is still
// out comes back, so a second answer moves nothing. One transaction.
bool marcaedevolve(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e,
                   const std::vector<std::pair<QString, QVariant>>& colunas) {
  db::Transaction tr(bnc.database());
  const bool marcada = gravanocabecalho(bnc, tiponota, identidadedanota(tiponota, numero, e), colunas);
  // Stock moves only after the mark found its row, so a wrong number or company returns nothing.
  if (marcada) devolveestoquenota(bnc, tiponota, e.cnpjempresa, numero, ui::clock().now());
  tr.commit();
  return marcada;
}

}  // namespace

bool registradenegacao(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e,
                       const QString& autorizacao) {
  return marcaedevolve(
      bnc, tiponota, numero, e,
      {{QStringLiteral("TRANSMITIDA"), true}, {QStringLiteral("RETER"), true}, {QStringLiteral("autorizacao"), autorizacao}});
}

bool registracancelamentoautoridade(const db::Connection& bnc, int tiponota, const QString& numero,
                                    const common::IssuingCompany& e, const QString& cancelamento) {
  return marcaedevolve(bnc, tiponota, numero, e,
                       {{QStringLiteral("CANCELADA"), true}, {QStringLiteral("cancelamento"), cancelamento}});
}

void marcanotaprodutos(const db::Connection& bnc7, const QString& orcamento, const QString& numero) {
  bnc7.execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [nota produtos] = ? WHERE CODIGO = ?"), {numero, orcamento});
}

qint64 gravaprotocolorps(const db::Connection& bnc, const QString& numero, const QString& protocolo,
                         const db::SqlCondition& filtro) {
  // The values follow the placeholders: new protocol, status, number, then the filter's own. The
  // filter's text is appended right after the last condition, so it must be empty or open with its
  // own AND.
  db::Params p{protocolo, true, numero};
  p += filtro.params;
  return bnc.execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = ? WHERE status = ? AND [NUMERO DA NOTA] = ?") + filtro.sql, p);
}

qint64 apagaprotocolorps(const db::Connection& bnc, const QString& protocolo, const db::SqlCondition& filtro) {
  // The protocol column appears twice: the first value replaces it, the third selects the batch. A
  // batch of three notes within the filter gives 3.
  db::Params p{QString(QLatin1String("")), true, protocolo};
  p += filtro.params;
  return bnc.execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = ? WHERE status = ? AND protocolo = ?") + filtro.sql, p);
}

}  // namespace fiscal
