/*
 * Keeps a salesman's commission rates per item in [produto vendedor], apart from any form. A save
 * turns the typed rates into numbers first and only then opens a transaction, in which it adds or
 * overwrites the one row of salesman and item. Refusals come back as a RecusaTaxas value, while
 * the functions catch no database exceptions and leave them to the caller.
 */
#include "sales/produto_vendedor_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/register_values.h"

namespace sales {

std::optional<QString> descricaoitem(const db::Connection& bnc, const QString& codigo) {
  const std::optional<registers::Servico> s = registers::leservico(bnc, codigo);
  if (!s) return std::nullopt;
  return s->discriminacao;
}

void listaprodutosvendedor(db::DataControl& lista, const QString& vendedor) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(QStringLiteral("SELECT * FROM [produto vendedor] WHERE vendedor = ? ORDER BY produto"), {vendedor});
  lista.refresh();
}

std::optional<double> taxadigitada(const QString& texto) {
  if (texto.trimmed().isEmpty()) return 0.0;
  return registers::numerocaixa(texto);
}

RecusaTaxas gravaprodutovendedor(const db::Connection& bnc5, const QString& vendedor, const TaxasProduto& t) {
  if (t.produto.isEmpty()) return RecusaTaxas::SemProduto;
  double taxas[4];
  // In the order of the table's rate columns; the loop that writes them relies on it.
  const QString* textos[] = {&t.comissao, &t.subcomissao, &t.comistroca, &t.subcomistroca};
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> v = taxadigitada(*textos[i]);
    // Leaves before the transaction starts, so one bad rate among four changes nothing.
    if (!v) return RecusaTaxas::TaxaInvalida;
    taxas[i] = *v;
  }
  db::Transaction tx(bnc5.database());
  // The pair's turn: a station adding the same product waits, then writes
  // the row it finds.
  db::takeKeyTurn(bnc5, QStringLiteral("produto vendedor"), {vendedor, t.produto});
  db::RecordSet rs;
  rs.open(bnc5, QStringLiteral("SELECT * FROM [produto vendedor] WHERE vendedor = ? AND produto = ?"), {vendedor, t.produto});
  // No row yet means a new one; otherwise the row found is overwritten, which keeps one row per
  // pair.
  if (rs.count() == 0) rs.addNew();
  rs.set(0, vendedor);
  rs.set(1, t.produto);
  rs.set(2, t.descricao);
  // Fields are set by position: comissao goes to field 3 and subcomistroca to field 6, so the
  // table's column order matters here.
  for (int i = 0; i < 4; ++i) rs.set(3 + i, taxas[i]);
  rs.update();
  tx.commit();
  return RecusaTaxas::Nenhuma;
}

void excluiprodutovendedor(const db::Connection& bnc5, const QString& vendedor, const QString& produto) {
  bnc5.execute(QStringLiteral("DELETE FROM [produto vendedor] WHERE vendedor = ? AND produto = ?"), {vendedor, produto});
}

}  // namespace sales
