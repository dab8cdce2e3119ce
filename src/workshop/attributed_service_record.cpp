/*
 * Reads and writes the services and parts posted to the cylinders of an order. The lookups turn a
 * typed code into description, price and commission flag, and a cylinder number into its unit's
 * service code; lancaservico then stores the result. A posting is recognised by service, order,
 * code and cylinder together, so repeating it updates the row already there. The remaining
 * functions supply the lists for choosing and delete by the key that lancamentosdaordem returns.
 */
#include "workshop/attributed_service_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace workshop {

// The first character alone selects the register: "61234" is sought among the extra services and
// "12345" among the products. An unknown code gives nullopt, while a known one without a price
// gives 0, so callers can tell the two apart.
std::optional<ItemLancado> lecodigolancado(const db::Connection& bnc, const QString& codigo) {
  ItemLancado i;
  if (codigo.startsWith(u'6')) {
    const std::optional<registers::ServicoExtra> e = registers::leservicoextra(bnc, codigo);
    if (!e) return std::nullopt;
    i.descricao = e->servico.isEmpty() ? QStringLiteral("Produto Sem Descrição") : e->servico;
    // Of the service's several prices only the first is used for a posting.
    i.valor = e->valor[0].value_or(db::Money());
    i.comissao = e->pagacomissao;
  } else {
    const std::optional<registers::Produto> p = registers::leproduto(bnc, codigo);
    if (!p) return std::nullopt;
    i.descricao = p->produto;
    i.valor = p->unitario.value_or(db::Money());
    i.comissao = p->pagacomissao;
  }
  return i;
}

// Unlike lecodigolancado, this takes the price from a product: the service's own prices are
// ignored in favour of its first component's unit price.
std::optional<ItemLancado> leservicoatribuido(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::ServicoExtra> e = registers::leservicoextra(bnc, codigo);
  if (!e) return std::nullopt;
  ItemLancado i;
  i.descricao = e->servico.isEmpty() ? QStringLiteral("Produto Sem Descrição") : e->servico;
  i.comissao = e->pagacomissao;
  // The first component as the service's register lists them.
  const db::RecordSet c = bnc.query(
      QStringLiteral("SELECT PRODUTO FROM [COMPONENTE DE SERVICO] WHERE SERVICO = ? ORDER BY PRODUTO LIMIT 1"), {codigo});
  // A service without components is still a valid result, returned with its name and flag and the
  // value left at 0.
  if (c.count() == 0 || c[0].text().isEmpty()) return i;
  if (const std::optional<registers::Produto> p = registers::leproduto(bnc, c[0].text()))
    i.valor = p->unitario.value_or(db::Money());
  return i;
}

std::optional<QString> servicodaunidade(const db::Connection& bnc4, const QString& ordem, const QString& cilindro,
                                        const QString& cliente) {
  db::Params p{ordem, cilindro};
  // The extra parameter and the extra condition in the SQL depend on the same test. They have to
  // change together, or the placeholders no longer match the values.
  if (!cliente.isEmpty()) p << cliente;
  const db::RecordSet rs = bnc4.query(QStringLiteral("SELECT [CODIGO EXTINTOR] FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? "
                                                     "AND [NUMERO NO CLIENTE] = ? %1 ORDER BY INDICE LIMIT 1")
                                          .arg(cliente.isEmpty() ? QString() : QStringLiteral("AND [NUMERO DO CLIENTE] = ?")),
                                      p);
  // No row means that the order lacks the unit. If several units share the number, the one with
  // the lowest INDICE answers.
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

db::RecordSet unidadesparaescolha(const db::Connection& bnc4, const QString& ordem) {
  return bnc4.query(QStringLiteral("SELECT [NUMERO NO CLIENTE], [NUMERO FABRICANTE], [NUMERO DO SELO] FROM [NOVA HIDRO] "
                                   "WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE"),
                    {ordem});
}

// Search and write form one transaction under a lock named after the order. The lock comes before
// the search; taken later, two stations could both find no row and both insert one. Postings to
// different orders do not wait for each other.
bool lancaservico(const db::Connection& bnc4, const LancamentoAtribuido& l, const QDate& hoje) {
  db::Transaction tr(bnc4.database());
  // Postings of one order take turns: two stations posting the same
  // service leave one row, the later one written over the first.
  db::lockUntilCommit(bnc4.database(), QStringLiteral("SERVICOS ATRIBUIDOS ") + l.ordem);
  // An empty cylinder stands for the order as a whole: it never takes over
  // a posting made for a cylinder.
  const QString cilindro = l.cilindro.isEmpty() ? QStringLiteral("COALESCE(CILINDRO, '') = ''") : QStringLiteral("CILINDRO = ?");
  // Follows the order of the placeholders: service, order, code, then the cylinder if there is
  // one. A "." is compared as an ordinary value, so it matches only postings made with ".".
  db::Params onde{l.servico, l.ordem, l.codigo};
  if (!l.cilindro.isEmpty()) onde << l.cilindro;
  const QVariant chave =
      bnc4.scalar(QStringLiteral("SELECT [__chave] FROM [SERVICOS ATRIBUIDOS] WHERE [CODIGO EXTINTOR] = ? "
                                 "AND [CODIGO RETIRADA] = ? AND [CODIGO PECA] = ? AND %1 ORDER BY [__chave] LIMIT 1")
                      .arg(cilindro),
                  onde);
  // INSERT and UPDATE share these eleven values and list their columns in the same order. A new
  // column has to be added at the same position in both statements and here.
  const db::Params valores{l.ordem,   l.servico, l.cilindro, l.codigo,     l.descricao, QVariant::fromValue(l.valor),
                           QString(), hoje,      l.cliente,  l.quantidade, l.comissao};
  // A null key means that no equal posting exists, since a stored row has one.
  if (db::isNull(chave))
    bnc4.execute(
        QStringLiteral("INSERT INTO [SERVICOS ATRIBUIDOS] ([CODIGO RETIRADA], [CODIGO EXTINTOR], CILINDRO, [CODIGO PECA], "
                       "[NOME DA PEÇA], [VALOR DA PEÇA], LOTE, [DATA DA TROCA], CLIENTE, quantidade, [paga comissao], "
                       "transferido, baixado) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE, FALSE)"),
        valores);
  else
    // A posting already handed on to a quote stays handed on: written
    // over, it is not billed a second time.
    bnc4.execute(QStringLiteral("UPDATE [SERVICOS ATRIBUIDOS] SET [CODIGO RETIRADA] = ?, [CODIGO EXTINTOR] = ?, CILINDRO = ?, "
                                "[CODIGO PECA] = ?, [NOME DA PEÇA] = ?, [VALOR DA PEÇA] = ?, LOTE = ?, [DATA DA TROCA] = ?, "
                                "CLIENTE = ?, quantidade = ?, [paga comissao] = ? WHERE [__chave] = ?"),
                 valores + db::Params{chave});
  tr.commit();
  return !db::isNull(chave);
}

// The key must stay the first column, because the form reads it by position. Sorting by it gives
// the rows a stable order between reloads.
db::RecordSet lancamentosdaordem(const db::Connection& bnc4, const QString& ordem) {
  return bnc4.query(QStringLiteral("SELECT [__chave] AS chave, * FROM [SERVICOS ATRIBUIDOS] WHERE [CODIGO RETIRADA] = ? "
                                   "ORDER BY [__chave]"),
                    {ordem});
}

// A key that is already gone deletes nothing and raises no error.
void excluilancamento(const db::Connection& bnc4, qint64 chave) {
  bnc4.execute(QStringLiteral("DELETE FROM [SERVICOS ATRIBUIDOS] WHERE [__chave] = ?"), {chave});
}

// The material columns are renamed to those of the extra services, so a grid can show either list
// and read the chosen row the same way.
db::RecordSet listadeescolha(const db::Connection& bnc, bool extras) {
  return bnc.query(extras ? QStringLiteral("SELECT codigo, servico FROM [SERVICO EXTRA] ORDER BY codigo")
                          : QStringLiteral("SELECT [codigo do produto] AS codigo, [produto e pecas] AS servico FROM MATERIAIS "
                                           "ORDER BY [codigo do produto]"));
}

db::RecordSet ordensabertas(const db::Connection& bnc4) {
  return bnc4.query(
      QStringLiteral("SELECT [NUMERO RETIRADA], [DATA EMISSAO], [DATA RETIRADA], [DATA ENTRADA] FROM ORDEM "
                     "WHERE [DATA FINALIZACAO] IS NULL AND COALESCE([producao p1], FALSE) = FALSE"));
}

}  // namespace workshop
