/*
 * Reads what belongs to one supplier: the nodes of its tree, gathered over four connections, and
 * the pane and item list behind an order or a note. The two field tables drive both the SELECT of
 * a pane and the reading of its row, so a field's position in the table is also its position in
 * Painel::valores. The keys made by learvoredofornecedor are the ones tipodonofornecedor reads
 * back. From a pane, the stored values go to textodacaixa for display, while Painel::itens is the
 * key by which the item lists select.
 */
#include "registers/supplier_tree_record.h"

#include <array>
#include <cmath>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/supplier_record.h"

namespace registers {
namespace {

using enum CaixaDoPainel;
using enum Parte;

// The code of the order has to stay first, since lepedidodofornecedor takes column 0 as the key of
// the items. An index may occur twice, as 6 does, because the box kind decides between Label13 and
// m. The array size must follow the rows: with one row too few the last entry would be left with a
// null column name and put "[]" into the SELECT.
constexpr std::array<CampoDoPainel, 24> kPedido{{
    {Rotulo, 6, Cabecalho, "Lote:", "CODIGO DO PEDIDO"},
    {Rotulo, 15, Cabecalho, "Nota:", "NOTA"},
    {Rotulo, 7, Cabecalho, "Serie:", "SERIE"},
    {Rotulo, 14, Cabecalho, "Emissao", "EMISSAO"},
    {Rotulo, 16, Cabecalho, "Condições", "CONDICOES 1"},
    {Rotulo, 17, Cabecalho, "", "CONDICOES 2"},
    {Rotulo, 18, Cabecalho, "", "CONDICOES 3"},
    {Valor, 12, Fechamento1, "Base Calculo ICMS", "BASE C ICMS"},
    {Valor, 11, Fechamento1, "Valor ICMS", "VALOR ICMS"},
    {Valor, 6, Fechamento1, "Base C Iss", "BASE ISS"},
    {Valor, 5, Fechamento1, "Valor Iss", "VALOR ISS"},
    {Valor, 14, Fechamento1, "Valor Ipi", "VALOR TOTAL DO IPI"},
    {Valor, 9, Fechamento1, "Valor Total dos Produtos", "VALOR TOTAL PRODUTOS"},
    {Valor, 7, Fechamento2, "Valor Frete", "FRETE"},
    {Valor, 4, Fechamento2, "Seguro", "SEGURO"},
    {Texto, 3, Fechamento2, "Emitido Por", "EMITIDO POR"},
    {Texto, 10, Fechamento2, "Data Recebimento", "DATA DO RECEBIMENTO"},
    {Valor, 13, Fechamento2, "Total Do Pedido", "VALOR TOTAL DO PEDIDO"},
    {Rotulo, 24, Parcelas, "", "VENCIMENTO 1"},
    {Rotulo, 23, Parcelas, "", "VALOR  PRIMEIRA"},
    {Rotulo, 22, Parcelas, "", "VENCIMENTO 2"},
    {Rotulo, 21, Parcelas, "", "VALOR SEGUNDA"},
    {Rotulo, 20, Parcelas, "", "VENCIMENTO 3"},
    {Rotulo, 19, Parcelas, "", "VALOR TERCEIRA"},
}};

// The batch stays first for the same reason, as the key of the note's items. Column names are not
// interchangeable with those of the order: the tax total is "VALOR TOTAL IPI" here and "VALOR
// TOTAL DO IPI" there.
constexpr std::array<CampoDoPainel, 23> kNota{{
    {Rotulo, 0, Cabecalho, "Lote:", "NUMERO DO LOTE"},
    {Rotulo, 1, Cabecalho, "Serie:", "SERIE"},
    {Rotulo, 2, Cabecalho, "Emissao", "EMISSAO"},
    {Rotulo, 3, Cabecalho, "C. Custo:", "CENTRO DE CUSTO"},
    {Rotulo, 4, Cabecalho, "N oper:", "NATUREZA OPERACAO"},
    {Rotulo, 5, Cabecalho, "CPOF", "CFOP"},
    {Valor, 24, Fechamento1, "Base Calculo ICMS", "BASE C ICMS"},
    {Valor, 23, Fechamento1, "Valor ICMS", "VALOR ICMS"},
    {Valor, 16, Fechamento1, "Base C Iss", "BASE C ISS"},
    {Valor, 15, Fechamento1, "Valor Iss", "VALOR ISS"},
    {Valor, 1, Fechamento1, "Valor Ipi", "VALOR TOTAL IPI"},
    {Valor, 20, Fechamento1, "Valor Total dos Produtos", "VALOR TOTAL PRODUTOS"},
    {Valor, 17, Fechamento2, "Valor Frete", "FRETE"},
    {Valor, 8, Fechamento2, "Seguro", "SEGURO"},
    {Texto, 2, Fechamento2, "Recebido Por", "RECEBIDO POR"},
    {Texto, 22, Fechamento2, "Data Recebimento", "DATA DO RECEBIMENTO"},
    {Valor, 0, Fechamento2, "Total da Nota", "VALOR TOTAL Da nota"},
    {Rotulo, 8, Parcelas, "", "VENCIMENTO 1"},
    {Rotulo, 9, Parcelas, "", "VALOR  PRIMEIRA"},
    {Rotulo, 10, Parcelas, "", "VENCIMENTO 2"},
    {Rotulo, 11, Parcelas, "", "VALOR SEGUNDA"},
    {Rotulo, 12, Parcelas, "", "VENCIMENTO 3"},
    {Rotulo, 13, Parcelas, "", "VALOR TERCEIRA"},
}};

// The columns of a pane, bracketed and comma-separated, for its SELECT.
QString colunas(std::span<const CampoDoPainel> campos) {
  QStringList l;
  // The brackets are needed because the names contain blanks; the first two order fields give
  // "[CODIGO DO PEDIDO], [NOTA]".
  for (const CampoDoPainel& c : campos) l << u'[' + QString::fromUtf8(c.coluna) + u']';
  return l.join(QStringLiteral(", "));
}

// The first row of rs as the pane's values, its items keyed by column `itens`.
std::optional<Painel> painel(const db::RecordSet& rs, std::span<const CampoDoPainel> campos, int itens) {
  // No row gives no pane at all, which a caller can tell from a pane whose values are null.
  if (rs.count() == 0) return std::nullopt;
  Painel p;
  // Column i belongs to campos[i] only because the SELECT was built from the same span; another
  // span here would put values into the wrong boxes without an error.
  for (int i = 0; i < int(campos.size()); ++i) p.valores.push_back(rs.valueAt(0, i));
  p.itens = db::toText(rs.valueAt(0, itens));
  return p;
}

}  // namespace

NoFornecedor tipodonofornecedor(const QString& chave) {
  // The roots are compared whole because the child keys contain their letters: "PED1" has a "D"
  // and "NOTA1" an "A", so a search for the letter would take them for roots.
  if (chave == QLatin1String("A")) return NoFornecedor::Pedidos;
  if (chave == QLatin1String("B")) return NoFornecedor::Notas;
  if (chave == QLatin1String("C")) return NoFornecedor::Documentos;
  if (chave == QLatin1String("D") || chave.contains(QLatin1String("Emails"))) return NoFornecedor::Emails;
  if (chave.contains(QLatin1String("NOTA"))) return NoFornecedor::Nota;
  if (chave.contains(QLatin1String("docs"))) return NoFornecedor::Documento;
  if (chave.contains(QLatin1String("PED"))) return NoFornecedor::Pedido;
  return NoFornecedor::Nenhum;
}

ArvoreFornecedor learvoredofornecedor(const ConexoesFornecedor& c, const QString& fornecedor,
                                      const db::SqlCondition& filtropedidos) {
  ArvoreFornecedor a;
  // An empty code is bound as the empty text it is stored as, never null.
  const QString codigo = textogravado(fornecedor).toString();
  // One query's rows as children of `pai`, keyed `prefixo` and a running number.
  auto filhos = [&](const db::RecordSet& rs, const char* pai, const char* prefixo) {
    // Numbering starts again at 1 for each query, so three notes become NOTA1 to NOTA3. The key
    // tells only the position; the node's text is what identifies the row.
    for (int i = 0; i < rs.count(); ++i)
      a.nos.push_back(NoHistorico{QString::fromLatin1(pai), QString::fromLatin1(prefixo) + QString::number(i + 1),
                                  textodovalor(rs.valueAt(i, 0)), {}});
  };
  ui::resumeNext([&] {
    db::Params p{codigo};
    // Placeholders are filled from left to right, so the supplier's code comes before the filter's
    // values. The filter's SQL follows the "?" directly and must bring its own leading blank and
    // AND, or be empty.
    p += filtropedidos.params;
    filhos(c.bnc1.query(QStringLiteral("SELECT [CODIGO DO PEDIDO] FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE FORNECEDOR = ?%1 "
                                       "ORDER BY [CODIGO DO PEDIDO] DESC")
                            .arg(filtropedidos.sql),
                        p),
           "A", "PED");
  });
  ui::resumeNext([&] {
    filhos(c.bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA] FROM COMPRAS WHERE FORNECEDOR = ? ORDER BY EMISSAO DESC"),
                       {codigo}),
           "B", "NOTA");
  });
  ui::resumeNext([&] {
    // The documents are kept in the result besides becoming nodes, and each key carries the
    // document's own numero instead of a counter made here.
    a.documentos = documentosdaparte(c.bnc6, codigo, TipoFornecedor);
    for (const DocumentoHistorico& d : a.documentos)
      a.nos.push_back(NoHistorico{QStringLiteral("C"), QStringLiteral("docs") + QString::number(d.numero), d.nome, d.imagem});
  });
  ui::resumeNext([&] {
    // The kind is bound along with the code, so mail of a carrier that has the same code stays
    // out.
    const db::RecordSet rs = c.bancmail.query(
        QStringLiteral("SELECT ID, [DATA recebimento] FROM [EMAIL RECEBIDO] WHERE origem = ? AND tipo = ? "
                       "ORDER BY [DATA recebimento] DESC"),
        {codigo, TipoFornecedor});
    // The key is built from the mail's ID, not from a running number: ID 57 gives "Emails57",
    // shown under its date of receipt.
    for (int i = 0; i < rs.count(); ++i)
      a.nos.push_back(NoHistorico{QStringLiteral("D"), QStringLiteral("Emails") + db::toText(rs.valueAt(i, 0)),
                                  textodovalor(rs.valueAt(i, 1)), QStringLiteral("g")});
  });
  return a;
}

// Both spans view constants of this file, so they stay valid for as long as the program runs.
std::span<const CampoDoPainel> camposdopedido() { return kPedido; }
std::span<const CampoDoPainel> camposdanota() { return kNota; }

std::optional<Painel> lepedidodofornecedor(const db::Connection& bnc1, const QString& fornecedor, const QString& pedido,
                                           const db::SqlCondition& filtro) {
  // The values follow the statement: supplier, order, then the filter's own. Both texts go in
  // through a single arg call, so a percent sign in the first is not taken for a place marker of
  // the second.
  db::Params p{textogravado(fornecedor), pedido};
  p += filtro.params;
  // The order's code is the pane's first box and the key of its items.
  return painel(bnc1.query(QStringLiteral("SELECT %1 FROM [COMPRAS DE MATERIAIS PEDIDO] WHERE FORNECEDOR = ? AND "
                                          "[CODIGO DO PEDIDO] = ?%2 ORDER BY EMISSAO DESC")
                               .arg(colunas(camposdopedido()), filtro.sql),
                           p),
                camposdopedido(), 0);
}

std::optional<Painel> lenotadofornecedor(const db::Connection& bnc, const QString& fornecedor, const QString& nota) {
  // The note's batch is the pane's first box and the key of its items.
  return painel(bnc.query(QStringLiteral("SELECT %1 FROM COMPRAS WHERE FORNECEDOR = ? AND [NUMERO DA NOTA] = ?")
                              .arg(colunas(camposdanota())),
                          {textogravado(fornecedor), nota}),
                camposdanota(), 0);
}

QString textodacaixa(CaixaDoPainel caixa, const QVariant& valor) {
  switch (caixa) {
    case CaixaDoPainel::Rotulo:
    case CaixaDoPainel::Texto:
      return textodovalor(valor);
    case CaixaDoPainel::Valor:
      // Null is caught before the conversion and shows a bare "0", while a stored zero goes
      // through the currency format.
      if (db::isNull(valor)) return QStringLiteral("0");
      {
        // "R$ #,##0.00", a negative amount in brackets.
        const double v = db::toDouble(valor);
        // The sign is taken off before formatting: -1234.5 is laid out as 1234.5 and then
        // bracketed, so no minus sign appears.
        const QString texto = ui::DataGrid::formatted(QVariant(std::abs(v)), QStringLiteral("R$ #,##0.00"));
        return v < 0 ? u'(' + texto + u')' : texto;
      }
  }
  return {};
}

void listaitensdopedido(db::DataControl& lista, const QString& pedido, const db::SqlCondition& filtro) {
  db::Params p{pedido};
  p += filtro.params;
  // Orders and notes lie on different connections, so the key is set on every call; a list control
  // used for both would otherwise query the wrong catalog.
  lista.setConnectionKey(common::chave::BNC1);
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [COMPRAS MATERIAIS ITENS] WHERE [CODIGO PEDIDO] = ?%1 ORDER BY [CODIGO PEDIDO]").arg(filtro.sql),
      p);
  lista.refresh();
}

void listaitensdanota(db::DataControl& lista, const QString& lote) {
  lista.setConnectionKey(common::chave::BNC);
  // Items hang on the batch, the value lenotadofornecedor leaves in Painel::itens, not on the
  // number of the note.
  lista.setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO COMPRAS] WHERE LOTE = ?"), {lote});
  lista.refresh();
}

}  // namespace registers
