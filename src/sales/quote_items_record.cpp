/*
 * Reads and writes the lines of a quote and whatever depends on them: the header, the client's
 * consigned stock, the totals and the expense lines. A writer that may create the header opens a
 * transaction, settles the quote's number, takes the quote's turn and only then looks at what is
 * stored, so its checks hold until the commit; leaving before the commit discards the work. The
 * column NOVO carries the kind letter, and 'X' marks the expense lines that the ordinary line
 * queries leave out. A consignment line remembers the stock row and quantity it moved, which its
 * deletion uses to give the stock back.
 */
#include "sales/quote_items_record.h"

#include <stdexcept>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "sales/item_price_record.h"
#include "sales/quote_record.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace sales {
namespace {

// This and the two readers below keep a stored null apart from an empty text or a zero, since
// callers treat "no price" and "price 0" differently.
std::optional<QString> texto(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.text();
}
std::optional<double> numero(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toDouble();
}
std::optional<db::Money> dinheiro(const db::Value& v) {
  if (v.isNull()) return std::nullopt;
  return v.toMoney();
}
QVariant moeda(db::Money m) { return QVariant::fromValue(m); }

}  // namespace

void travaorcamento(const db::Connection& bnc7, const QString& orcamento) {
  db::takeKeyTurn(bnc7, QStringLiteral("DADOS ORC AVULSOS"), {orcamento});
}

// --- The item an entry code names -------------------------------------------------

std::optional<ItemDaLista> itemdalista(const db::Connection& bnc, const QString& cliente, const QString& item) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT DESCRICAO, PRECO, inspecao, recarga, teste, pintura, decapagem FROM LISTA "
                                              "WHERE [CODIGO CLIENTE] = ? AND ITEM = ?"),
                               {cliente, item});
  if (rs.count() == 0) return std::nullopt;
  ItemDaLista l;
  l.descricao = texto(rs[0]);
  l.preco = dinheiro(rs[1]);
  // Columns 2 to 6 of the SELECT become servicos[0] to servicos[4]. The columns are read by
  // position, so the SELECT must keep the order the struct documents.
  for (int i = 0; i < 5; ++i) l.servicos[i] = dinheiro(rs[2 + i]);
  return l;
}

void esquecerelacionado(const db::Connection& bnc, const QString& codigo) {
  bnc.execute(QStringLiteral("UPDATE SERVICOS SET RELACIONADO = NULL WHERE CODIGO = ?"), {codigo});
}

TiposServico tiposdeservico(const db::Connection& bnc) {
  TiposServico t;
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
  if (rs.count() == 0) return t;
  // The seven names sit in every second column of the first row: 0, 2, 4 and so on to 12. They are
  // read by position from a SELECT *, so the table's column order matters here.
  for (int i = 0; i < 7; ++i) t.nome[i] = rs[2 * i].text();
  return t;
}

// --- Kind letter --------------------------------------------------------------------

Tipificacao tipifica(const QString& codigo, const QString& descricao, const std::optional<QString>& grupo) {
  // The first character of the code picks the branch, and words in the description, or in the
  // group's for other codes, refine the letter. The contem helper looks at t.descricao, so tests
  // after the hose rule see the changed text.
  Tipificacao t{QString(), descricao};
  const auto contem = [&t](const char* s) { return t.descricao.contains(QString::fromUtf8(s), Qt::CaseSensitive); };
  if (codigo.startsWith(u'1')) {
    t.letra = contem("NOVO") ? QStringLiteral("B") : QStringLiteral("C");
    if (contem("MANGUEIRA")) {
      // Both spellings of the inspection word are replaced, accented or not. "RECARGA DE
      // MANGUEIRA" under a code starting with 1 becomes "TESTE DE MANGUEIRA" with letter I, even
      // if it also held "NOVO".
      for (const char* s : {"RECARGA", "INSPEÇÃO", "INSPECAO"})
        t.descricao.replace(QString::fromUtf8(s), QStringLiteral("TESTE"));
      t.letra = QStringLiteral("I");
    }
  } else if (codigo.startsWith(u'6')) {
    t.letra = QStringLiteral("D");
  } else if (codigo.startsWith(u'L')) {
    // A code shorter than five characters, such as "L12", gets G whatever its description says;
    // "L1234" gets B with "NOVO" in the description and A without it.
    t.letra = codigo.size() < 5 ? QStringLiteral("G") : contem("NOVO") ? QStringLiteral("B") : QStringLiteral("A");
  } else {
    // Here the group's description is searched, not the line's; a missing group gives F.
    t.letra = grupo && grupo->contains(QStringLiteral("NOVO")) ? QStringLiteral("B") : QStringLiteral("F");
  }
  // Tested last so that a consignment overrides whatever letter the branches above chose. The
  // schema step consignacoesanteriores relies on J marking these lines.
  if (contem("CONSIGNAÇÃO")) t.letra = QStringLiteral("J");
  return t;
}

std::optional<QString> descricaodogrupo(const db::Connection& bnc1, const QString& nivel) {
  db::RecordSet rs = bnc1.query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ?"), {nivel});
  // The description is the table's second column, taken by position, hence the check on the number
  // of fields.
  if (rs.count() == 0 || rs.fieldCount() < 2) return std::nullopt;
  return texto(rs[1]);
}

db::Money subtotallinha(const QString& textooriginal, const QString& textounitario, double quantidade, db::Money unitario,
                        double desconto) {
  // The boxes are compared as text: "10,00" and "10" differ, and the discount is then dropped
  // although the amounts are equal. alteralinha compares the stored amounts instead.
  return precodoitem(unitario, textooriginal == textounitario ? desconto : 0, quantidade).subtotal;
}

// --- Saving a line ------------------------------------------------------------------

LinhaGravada gravalinha(const db::Connection& bnc7, const GravacaoLinha& natela, const QDateTime& agora) {
  // Works on a copy because tomanumero may change the quote's code and number; everything below
  // must use the copy, not natela.
  GravacaoLinha g = natela;
  LinhaOrcamento& l = g.linha;
  db::Transaction tx(bnc7.database());
  LinhaGravada r;
  // The line's header made here: the quote takes its number for good, the
  // next free one when a document took the screen's since it was proposed.
  if (g.criacabecalho &&
      !tomanumero(bnc7, bnc7.owner().get(common::chave::BNC), l.orcamento, l.numero, g.ordemvista, r.tomadopor)) {
    r.resultado = ResultadoLinha::SemNumero;
    return r;
  }
  r.orcamento = l.orcamento;
  // The turn is taken once the quote's number is final, and before the checks below. Taken later,
  // another station could add a line or a header between a check and the write that relies on it.
  travaorcamento(bnc7, l.orcamento);

  const bool existe = registers::existeorcamento(bnc7, l.orcamento);
  // A header whose topicos is 1 refuses ordinary lines; a null counts as 0.
  if (existe && topicosdoorcamento(bnc7, l.orcamento).value_or(0) == 1) {
    r.resultado = ResultadoLinha::Topicos;
    return r;
  }
  // A line of the same code and description another station wrote since
  // the form looked is not written beside unasked.
  if (!g.substitui && linhaexiste(bnc7, l.orcamento, l.servico, g.anterior.isNull() ? l.descricao : g.anterior)) {
    r.resultado = ResultadoLinha::Existente;
    return r;
  }
  // The header's columns the form's boxes give: of a header the form holds,
  // those its user changed, while nobody changed them meanwhile.
  const QString cabecalho = QStringLiteral("DADOS ORC AVULSOS");
  const db::SqlCondition docabecalho{QStringLiteral("ORCAMENTO = ?"), {l.orcamento}};
  const db::ColumnValues tela{{QStringLiteral("PEDIDO NUMERO"), g.pedido},
                              {QStringLiteral("TRANSPORTADORA"), g.transportadora.left(5)},
                              {QStringLiteral("formato"), g.formato},
                              {QStringLiteral("padrao"), true}};
  db::RowClaim claim;
  claim.writes = tela;
  // Only a header that is stored and that the form has loaded as stored can be compared with the
  // form's copy. In the other cases there is nothing to compare, and the claim keeps all the
  // columns of tela.
  const bool seguido = existe && g.cabecalholido && g.cabecalholido->stored;
  if (seguido) claim = db::claimRow(bnc7, cabecalho, docabecalho, *g.cabecalholido, tela);
  // Only the identifying columns are inserted; the total and the columns of tela come with the
  // UPDATE further down, which serves new and existing headers alike.
  if (!existe)
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [DATADE EMISSAO], [NUMERO DO CLIENTE], NUMERO, ANO, "
                                "Atualizado, topicos) VALUES (?, ?, ?, ?, ?, ?, 0)"),
                 {l.orcamento, agora, g.clientecabecalho, l.numero, l.ano, false});

  // Deletes by the earlier description, since the new one may already have been changed by the
  // hose rule. The consigned stock is not given back here: the user's consignment answer already
  // counts what the replaced lines had put with the client.
  if (g.substitui)
    bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND DESCRICAO = ? AND SERVICO = ? "
                                "AND NOVO <> 'X'"),
                 {l.orcamento, g.anterior, l.servico});

  // The row of the pair the consignment moves, which the line names and
  // its removal gives back to: a row of its own, or the held one (the
  // pair's first) that a raise or a change computes from.
  const QString parcliente = QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?");
  // Stays empty when no stock row was moved, and the line then stores nulls, which tells
  // devolveconsignacoes to give nothing back.
  std::optional<qint64> movida;
  switch (g.consignacao) {
    case Consignacao::Nenhuma:
      break;
    case Consignacao::Nova:
      // The key of the new row comes back from the INSERT itself, so it cannot be confused with
      // another row of the same client and product.
      movida = db::toInteger(bnc7.scalar(
          QStringLiteral("INSERT INTO [PRODUTOS CONSIGNADOS] ([CODIGO DO CLIENTE], [CODIGO DO PRODUTO], QUANTIDADE, "
                         "[ESTOQUE ANTERIOR], dataconsig, valor) VALUES (?, ?, ?, 0, NOW(), ?) RETURNING [__chave]"),
          {l.cliente, l.servico, l.quantidade, moeda(l.unitario)}));
      break;
    case Consignacao::Soma:
    case Consignacao::Altera: {
      // The row with the lowest key is locked before the update and becomes the one the line
      // names, although the UPDATE below changes every row of the pair.
      const db::Rows primeira = bnc7.database().select(
          bnc7.catalog(),
          QStringLiteral("SELECT [__chave] FROM [PRODUTOS CONSIGNADOS]") + parcliente +
              QStringLiteral(" ORDER BY [__chave] LIMIT 1 FOR UPDATE"),
          {l.cliente, l.servico});
      if (primeira.rowCount > 0) movida = db::toInteger(primeira.values[0]);
      // Both forms hold exactly one "?", so the same parameter list fits either. With 5 at the
      // client and a line of 3, Soma leaves 8 and Altera leaves 3; ESTOQUE ANTERIOR gets 5 in both
      // cases.
      const QString quantidade = g.consignacao == Consignacao::Soma ? QStringLiteral("COALESCE(QUANTIDADE, 0) + ?")
                                                                     : QStringLiteral("?");
      bnc7.execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET [ESTOQUE ANTERIOR] = QUANTIDADE, QUANTIDADE = %1, "
                                  "dataconsig = NOW(), valor = ?")
                           .arg(quantidade) +
                       parcliente,
                   {l.quantidade, moeda(l.unitario), l.cliente, l.servico});
      break;
    }
  }

  // The line keeps what its consignment put with the client, its
  // quantity, and the row it moved.
  const QVariant consignado = movida ? QVariant(l.quantidade) : QVariant(QMetaType(QMetaType::Double));
  const QVariant consignacao = movida ? QVariant(*movida) : QVariant(QMetaType(QMetaType::LongLong));
  // TIPO is written as a literal NULL, so the 22 columns take 21 values, and their order must
  // follow the column list.
  bnc7.execute(
      QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, "
                     "TIPO, DESCONTO, ANO, NUMERO, NOVO, AGREGADO, SUBTOTAL, TRANSFERIDO, ORIGINAL, [PAGA COMISSAO], "
                     "IPI, ORCAMENTO, REQUISICAO, unidade, ncm, consignado, consignacao) "
                     "VALUES (?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.servico, l.cliente,   l.descricao,  moeda(l.unitario), l.quantidade, l.desconto,        l.ano,
       l.numero,  l.novo,      false,        moeda(l.subtotal), false,        moeda(l.original), l.pagacomissao,
       l.ipi,     l.orcamento, l.requisicao, l.unidade,         l.ncm,        consignado,        consignacao});

  // The header with the total; its other columns as the claim lets. One
  // changed meanwhile where its user changed it too is left whole for the
  // header's own save to ask about.
  if (claim.free()) {
    const QString total = QStringLiteral("Total do Orçamento");
    // The claim may leave no column to write, for instance when the user changed none; the comma
    // is therefore added only with a clause behind it. The values follow the same order: total,
    // claimed columns, quote code.
    const db::SetClause sets = db::setClause(claim.writes);
    bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET topicos = COALESCE(topicos, 0), [%1] = ?%2 WHERE ORCAMENTO = ?")
                     .arg(total, sets.empty() ? QString() : QStringLiteral(", ") + sets.sql),
                 db::Params{moeda(g.total)} + sets.params + docabecalho.params);
    if (g.cabecalholido) {
      // The header is read back after the update and inside the transaction, so the form's copy
      // includes this write and the next save does not take it for another station's change. This
      // agora is the header row and hides the date parameter of the same name.
      const db::LoadedRow agora = db::loadedRow(bnc7, cabecalho, docabecalho);
      r.cabecalho = seguido ? claim.saved(agora) : agora;
      if (seguido) r.cabecalho->take(total, moeda(g.total));
    }
  } else {
    // The form keeps the copy it came with, so the header's own save still finds the conflict and
    // can ask. The line itself is committed all the same.
    r.cabecalho = g.cabecalholido;
    r.cabecalhodeixado = true;
  }
  tx.commit();
  return r;
}

bool linhaexiste(const db::Connection& bnc7, const QString& orcamento, const QString& servico, const QString& descricao) {
  return db::toInteger(bnc7.scalar(
             QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND DESCRICAO = ? AND SERVICO = ? "
                            "AND NOVO <> 'X'"),
             {orcamento, descricao, servico})) > 0;
}

qint64 contalinhas(const db::Connection& bnc7, const QString& orcamento) {
  return db::toInteger(bnc7.scalar(
      QStringLiteral("SELECT COUNT(*) FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO <> 'X'"), {orcamento}));
}

std::optional<int> topicosdoorcamento(const db::Connection& bnc7, const QString& orcamento) {
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT topicos FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].isNull() ? 0 : int(rs[0].toInt());
}

// --- The grid -------------------------------------------------------------------------

void alteralinha(const db::Connection& bnc7, qint64 numeroitem, const QString& campo, const QVariant& valor) {
  // These three are the columns SUBTOTAL is computed from. SUBTOTAL can be changed too but is not
  // among them, so a subtotal typed by hand stays as typed until one of these changes.
  static const QStringList precos{QStringLiteral("ORIGINAL"), QStringLiteral("UNITARIO"), QStringLiteral("DESCONTO")};
  static const QStringList livres{QStringLiteral("DESCRICAO"),  QStringLiteral("unidade"),  QStringLiteral("ncm"),
                                  QStringLiteral("REQUISICAO"), QStringLiteral("IPI"),      QStringLiteral("SUBTOTAL"),
                                  QStringLiteral("ORIGINAL"),   QStringLiteral("UNITARIO"), QStringLiteral("DESCONTO")};
  // The column's name comes from this list, never from the caller's text.
  QString coluna;
  // The caller's name matches in any case, but the list's own spelling is kept. That spelling goes
  // into the SQL and makes the case-sensitive lookup in precos work.
  for (const QString& c : livres)
    if (c.compare(campo, Qt::CaseInsensitive) == 0) coluna = c;
  if (coluna.isEmpty()) throw std::invalid_argument("coluna que não se altera");
  db::Transaction tx(bnc7.database());
  bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET [%1] = ? WHERE [NUMERO ITEM] = ?").arg(coluna),
               {valor, numeroitem});
  if (precos.contains(coluna)) {
    // Read after the UPDATE in the same transaction, so the new value takes part in the sum
    // whichever of the three columns it was.
    const db::RecordSet r =
        bnc7.query(QStringLiteral("SELECT ORIGINAL, UNITARIO, QUANTIDADE, DESCONTO FROM [XPRODUTOS ORC AVULSO] "
                                  "WHERE [NUMERO ITEM] = ?"),
                   {numeroitem});
    if (r.count() > 0) {
      QVariant subtotal;  // null without a unit price or a quantity
      if (!r[1].isNull() && !r[2].isNull()) {
        const db::Money unitario = r[1].toMoney();
        // The discount counts only while the unit price still equals the table price. With both at
        // 100, a discount of 10 and quantity 2, the subtotal is 180; with the unit price at 90 it
        // is also 180, the discount being ignored.
        const bool comdesconto = !r[0].isNull() && r[0].toMoney() == unitario;
        subtotal = moeda(precodoitem(unitario, comdesconto ? r[3].toDouble() : 0, r[2].toDouble()).subtotal);
      }
      bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET SUBTOTAL = ? WHERE [NUMERO ITEM] = ?"),
                   {subtotal, numeroitem});
    }
  }
  tx.commit();
}

bool excluilinha(const db::Connection& bnc7, qint64 numeroitem, const QString& acao, const QString& legenda) {
  db::Transaction tx(bnc7.database());
  // The line as stored, held to the end: what it takes back is what it is.
  const db::RecordSet l =
      bnc7.query(QStringLiteral("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] WHERE [NUMERO ITEM] = ? FOR UPDATE"), {numeroitem});
  // A line already gone ends here, before the audit row is written.
  if (l.count() == 0) return false;
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
  // This call also deletes the line: the DELETE and the return of the stock are one operation
  // there.
  devolveconsignacoes(bnc7, QStringLiteral("[NUMERO ITEM] = ?"), {numeroitem});
  tx.commit();
  return true;
}

// Opens no transaction of its own, so the caller's must cover it; otherwise a failure midway would
// leave lines deleted and their stock not returned. The text of onde goes into the statement as it
// is, with its values passed apart.
void devolveconsignacoes(const db::Connection& bnc7, const QString& onde, const db::Params& valores) {
  // Deleted once: what each line's consignment put with the client comes
  // back with it, to the row it moved.
  const db::RecordSet apagadas = bnc7.query(
      QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE %1 RETURNING consignacao, consignado").arg(onde), valores);
  for (int i = 0; i < apagadas.count(); ++i) {
    const QVariant linha = apagadas.valueAt(i, 0);
    const double quantidade = db::toDouble(apagadas.valueAt(i, 1));
    // Null means the line moved no stock row, and ConsignacaoIndecisa that the row could not be
    // told; neither gives anything back.
    if (db::isNull(linha) || db::toInteger(linha) == ConsignacaoIndecisa || quantidade <= 0) continue;
    // With 5 in the row, giving back 3 leaves 2; with only 2 left it stops at 0. A null quantity
    // fails the comparison and also becomes 0.
    bnc7.execute(QStringLiteral("UPDATE [PRODUTOS CONSIGNADOS] SET QUANTIDADE = CASE WHEN QUANTIDADE > ? THEN QUANTIDADE - ? "
                                "ELSE 0 END WHERE [__chave] = ?"),
                 {quantidade, quantidade, db::toInteger(linha)});
  }
}

void consignacoesanteriores(db::Database& d) {
  const QString orcamentos = QStringLiteral("ORCAMENTOS");
  if (!db::tableExists(d, orcamentos, QStringLiteral("XPRODUTOS ORC AVULSO"))) return;
  // Only lines without a recorded quantity are filled, so running the step again leaves the
  // recorded ones as they are.
  d.execute(orcamentos, QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET consignado = QUANTIDADE WHERE NOVO = 'J' AND "
                                       "consignado IS NULL"));
}

void ligaconsignacoesanteriores(db::Database& d) {
  const QString orcamentos = QStringLiteral("ORCAMENTOS");
  if (!db::tableExists(d, orcamentos, QStringLiteral("XPRODUTOS ORC AVULSO")) ||
      !db::tableExists(d, orcamentos, QStringLiteral("PRODUTOS CONSIGNADOS")))
    return;
  // The pair's one row, where it holds one; otherwise no row can be told.
  const QString dopar = QStringLiteral(
      "FROM [PRODUTOS CONSIGNADOS] c WHERE c.[CODIGO DO CLIENTE] = [XPRODUTOS ORC AVULSO].[CODIGO DO CLIENTE] AND "
      "c.[CODIGO DO PRODUTO] = [XPRODUTOS ORC AVULSO].SERVICO");
  d.execute(orcamentos,
            QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET consignacao = CASE WHEN (SELECT COUNT(*) %1) = 1 THEN "
                           "(SELECT MIN(c.[__chave]) %1) ELSE ? END WHERE consignado > 0 AND consignacao IS NULL")
                .arg(dopar),
            {ConsignacaoIndecisa});
}

std::optional<double> consignado(const db::Connection& bnc7, const QString& cliente, const QString& produto) {
  db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT QUANTIDADE FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = ? AND [CODIGO DO PRODUTO] = ?"),
      {cliente, produto});
  // No row and a row holding 0 stay distinct for the caller.
  if (rs.count() == 0) return std::nullopt;
  return rs[0].toDouble();
}

// --- Totals -----------------------------------------------------------------------------

SomaOrcamento somaorcamento(const db::Connection& bnc7, const QString& orcamento) {
  // A CASE without ELSE yields null for lines without a positive unit price, and SUM and AVG skip
  // nulls, so such lines count for temlinhas alone. A line sold at 150 from a table price of 200
  // has a discount of 25; one without a table price has 0; together they average 12.5.
  db::RecordSet rs = bnc7.query(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN UNITARIO > 0 THEN QUANTIDADE * UNITARIO END), "
                                               "AVG(CASE WHEN UNITARIO > 0 THEN CASE WHEN ORIGINAL + UNITARIO = 0 THEN 0 "
                                               "WHEN ORIGINAL > 0 THEN 100 - (UNITARIO * 100.0) / ORIGINAL "
                                               "ELSE 100 - (UNITARIO * 100.0) / UNITARIO END END) "
                                               "FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO <> 'X'"),
                                {orcamento});
  SomaOrcamento s;
  if (rs.count() == 0) return s;
  s.temlinhas = rs[0].toInt() > 0;
  // With no priced line the sum is null and becomes 0, while the average stays empty.
  s.soma = dinheiro(rs[1]).value_or(db::Money());
  s.media = numero(rs[2]);
  return s;
}

std::optional<DescontoOrcamento> descontopercentual(db::Money soma, double percentual) {
  // Written as a negated comparison so that a NaN is refused as well as 0 and negatives.
  if (!(percentual > 0)) return std::nullopt;
  DescontoOrcamento d;
  d.percentual = percentual;
  // A sum of 200 at 7.5 percent gives an amount of 15 and a total of 185.
  d.valor = soma.percent(percentual, 4);
  d.total = soma - d.valor;
  return d;
}

std::optional<DescontoOrcamento> descontoemvalor(db::Money soma, db::Money valor) {
  // The zero sum has to be refused here because the next step divides by it.
  if (!(valor > db::Money()) || soma == db::Money()) return std::nullopt;
  DescontoOrcamento d;
  // Both raw values carry the same scale, which cancels in the division: 15 over 200 gives 7.5.
  d.percentual = double(valor.raw()) * 100.0 / double(soma.raw());
  d.valor = valor;
  d.total = soma - valor;
  return d;
}

// --- Expense lines ------------------------------------------------------------------

std::optional<qint64> despesaexistente(const db::Connection& bnc7, const QString& orcamento, const QString& descricao) {
  db::RecordSet rs = bnc7.query(
      QStringLiteral("SELECT [NUMERO ITEM] FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO = 'X' AND DESCRICAO = ? "
                     "ORDER BY [NUMERO ITEM]"),
      {orcamento, descricao});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].toInt();
}

DespesaGravada gravadespesa(const db::Connection& bnc7, const Despesa& natela, std::optional<qint64> natelasobre,
                            const QDateTime& agora) {
  Despesa d = natela;
  db::Transaction tx(bnc7.database());
  DespesaGravada n;
  QString numero;
  // When no number is left, n goes back with its orcamento still empty, which is how the caller
  // recognises the failure.
  if (d.novo && !tomanumero(bnc7, bnc7.owner().get(common::chave::BNC), d.orcamento, numero, d.ordemvista, n.tomadopor)) return n;
  // Under another number the line is a new one of that quote.
  const qint64 sobre = d.orcamento == natela.orcamento ? natelasobre.value_or(0) : 0;  // 0: none (items count from 1)
  n.orcamento = d.orcamento;
  travaorcamento(bnc7, d.orcamento);
  // Finding the very line the form is editing is no conflict; any other line with that description
  // stops the write and is reported.
  if (const std::optional<qint64> atual = despesaexistente(bnc7, d.orcamento, d.descricao); atual && *atual != sobre) {
    n.existente = atual;
    return n;
  }
  if (!registers::existeorcamento(bnc7, d.orcamento))
    bnc7.execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] ([NUMERO DO CLIENTE], DESCONTO, [DATADE EMISSAO], RECARGAS, "
                                "MANGUEIRAS, DIVERSOS, ORCAMENTO) VALUES (?, 0, ?, 0, 0, 0, ?)"),
                 {d.cliente, agora, d.orcamento});
  // One list serves both statements below, so their placeholders must keep the same order; the
  // UPDATE adds the item number at the end. UNITARIO is written as 0 and the value goes to
  // ORIGINAL and custo: 12.50 with quantity 3 gives a SUBTOTAL of 37.50.
  const db::Params valores{d.servico,      d.cliente,      d.descricao, d.quantidade, moeda(d.valor * d.quantidade),
                           moeda(d.valor), moeda(d.valor), d.orcamento};
  // With no line to overwrite, the test goes straight to the INSERT. Otherwise the UPDATE runs,
  // and if it touches no row because the line was deleted meanwhile, the INSERT writes it anew.
  if (sobre == 0 ||
      bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS ORC AVULSO] SET SERVICO = ?, [CODIGO DO CLIENTE] = ?, DESCRICAO = ?, "
                                  "UNITARIO = 0, QUANTIDADE = ?, SUBTOTAL = ?, DESCONTO = 0, ORIGINAL = ?, custo = ?, "
                                  "ORCAMENTO = ?, REQUISICAO = '', NOVO = 'X' WHERE [NUMERO ITEM] = ?"),
                   valores + db::Params{sobre}) == 0)
    bnc7.execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                                "QUANTIDADE, SUBTOTAL, DESCONTO, ORIGINAL, custo, ORCAMENTO, REQUISICAO, NOVO) "
                                "VALUES (?, ?, ?, 0, ?, ?, 0, ?, ?, ?, '', 'X')"),
                 valores);
  tx.commit();
  return n;
}

// The quantity must match exactly; lines of the same description with another quantity stay.
void excluidespesas(const db::Connection& bnc7, const QString& orcamento, const QString& descricao, double quantidade) {
  bnc7.execute(QStringLiteral("DELETE FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND NOVO = 'X' "
                              "AND DESCRICAO = ? AND QUANTIDADE = ?"),
               {orcamento, descricao, quantidade});
}

// --- The lines a note bills -------------------------------------------------------

Consulta linhasparanota(const QStringList& orcamentos, const QStringList& fora) {
  Consulta c;
  QStringList clausulas;
  for (const QString& orcamento : orcamentos) {
    QString clausula = QStringLiteral("(ORCAMENTO = ?");
    c.params << orcamento;
    // Values are appended in the order their "?" appear. Two quotes with J in fora give two
    // clauses of three placeholders each, bound as first quote, J, X, second quote, J, X. A null
    // NOVO fails the comparison, which is what leaves out lines without a letter.
    for (const QString& letra : fora + QStringList{QStringLiteral("X")}) {
      clausula += QStringLiteral(" AND NOVO <> ?");
      c.params << letra;
    }
    clausulas << clausula + u')';
  }
  // The CASE keeps the weighted price from dividing by a zero sum of quantities. With no quotes
  // the condition is FALSE, so the statement stays valid and returns no row.
  c.sql = QStringLiteral(
              "SELECT SERVICO, MIN([CODIGO DO CLIENTE]) AS Expr1, DESCRICAO, "
              "CASE WHEN SUM(QUANTIDADE) <> 0 THEN SUM(UNITARIO * QUANTIDADE) / SUM(QUANTIDADE) ELSE AVG(UNITARIO) END "
              "AS unitario, SUM(QUANTIDADE) AS QUANTIDADE, AVG(DISTINCT DESCONTO) AS DESCONTO, MAX(ORIGINAL) AS ORIGINAL, "
              "MAX(REQUISICAO) AS REQUISICAO FROM [XPRODUTOS ORC AVULSO] WHERE ") +
          (clausulas.isEmpty() ? QStringLiteral("FALSE") : clausulas.join(QStringLiteral(" OR "))) +
          QStringLiteral(" GROUP BY SERVICO, DESCRICAO");
  return c;
}

}  // namespace sales
