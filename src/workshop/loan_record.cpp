/*
 * Reads, lists and stores loans of material, moves the stock a loan or its return calls for, and
 * builds the selection formulas of the loan prints. The weight lies in gravaemprestimo, which
 * holds the stored row, merges in the form's changes, compares the loan's state before and after,
 * and only then has moveestoque change the stock. The loan row is written last and read back, and
 * one commit closes it all. The stored return day, not the DEVOLVIDO column, decides whether a
 * loan is out. The listing functions only set a data control's query and refresh it.
 */
#include "workshop/loan_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"

namespace workshop {
namespace {

// Midnight of the day, the form in which days are written and compared here; an invalid day gives
// an invalid date-time.
QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QString dataformula(const QDate& d) { return QStringLiteral("date(") + report::dateArguments(d) + u')'; }

// The loan's quantity taken out of the material and its batch (a loan) or
// put back (a return), and the movement that records it, under the
// material's lock. A loan lowers only a stock above zero and raises the
// accumulated output; a return raises the stock and leaves the output.
void moveestoque(const db::Connection& bnc, const Emprestimo& e, const QString& nome, const QDate& hoje, MovimentoEmprestimo m) {
  const double q = e.quantidade;
  const bool saida = m == MovimentoEmprestimo::Saida;
  // Taken before the batch and the stock are read, because the new totals are worked out here from
  // the figures read and then written back.
  registers::travaestoque(bnc, e.material);
  if (const auto lote = registers::lelote(bnc, e.material, e.lote)) registers::mudalote(bnc, lote->chave, saida ? -q : q);

  // The figures after the move, an empty one written as empty.
  const std::optional<registers::ProdutoEmEstoque> antes = registers::leprodutoemestoque(bnc, e.material);
  // Empty stands for a null figure, which is kept apart from 0 all the way to the row and the
  // movement.
  std::optional<double> estoque, acumulo;
  if (antes) {
    estoque = antes->quantidade;
    acumulo = antes->acumulo;
    if (!saida) {
      // A null stock counts as 0 on a return: null with 4 coming back becomes 4.
      estoque = estoque.value_or(0) + q;
    } else {
      // A null stock, or one at or below 0, is left as it is. The test looks at the stock before
      // the loan, so 2 with 5 lent becomes -3, and a further loan of 5 leaves it at -3 while
      // acumulo still grows by 5.
      if (estoque && *estoque > 0) *estoque -= q;
      acumulo = acumulo.value_or(0) + q;
    }
  }
  const auto talvez = [](const auto& v) { return v ? QVariant::fromValue(*v) : QVariant(); };

  registers::Movimento mov;
  mov.produto = e.material;
  mov.nota = e.ordem;
  mov.recebimento = dia(hoje);
  // The movement keeps two days: the loan's own here, and the day of the save in recebimento, so a
  // return still points at its loan.
  mov.lancamento = QDateTime(e.emprestimo, QTime(0, 0));
  mov.destino = e.cliente;
  mov.nome = nome;
  mov.tipo = saida ? QStringLiteral("S") : QStringLiteral("E");
  // Positive in both directions; tipo alone tells a loan from a return.
  mov.quantidade = q;
  if (antes) mov.custo = antes->produto.custo;
  mov.lote = e.lote;
  mov.ccusto = e.centro;
  mov.estoque = talvez(estoque);
  mov.acumulo = talvez(acumulo);
  // A material without a row leaves only its movement.
  registers::Estoque novo{.produto = e.material, .quantidade = talvez(estoque)};
  // On a return the stock row goes out with acumulo unset, while the movement above still carries
  // the figure as read.
  if (saida) novo.acumulo = talvez(acumulo);
  registers::lancaestoque(bnc, novo, mov);
}

}  // namespace

// Looks the level up by the code's first two characters, so "0712" is searched as "07". The result
// falls through in order: no row, a null description, then the search for "EMPR".
NivelMaterial niveldomaterial(const db::Connection& bnc1, const QString& codigo) {
  const db::RecordSet rs =
      bnc1.query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ? LIMIT 1"), {codigo.left(2)});
  if (rs.count() == 0) return {};
  // Only a null description counts as missing here; a text without "EMPR" ends as OutroUso.
  if (rs[1].isNull()) return {NivelMaterial::SemDescricao, QString()};
  const QString descricao = rs[1].text();
  return {descricao.contains(QStringLiteral("EMPR"), Qt::CaseSensitive) ? NivelMaterial::Emprestimo : NivelMaterial::OutroUso,
          descricao};
}

// Batches with a null, zero or negative quantity drop out in the query, and the row key settles
// batches of the same day. With 0, 5 and 8 in order of entry, the batch of 5 is proposed.
std::optional<LoteProposto> loteproposto(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT LOTE, QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? "
                               "AND QUANTIDADE > 0 ORDER BY [DATA LANCAMENTO], [__chave] LIMIT 1"),
                {codigo});
  if (rs.count() == 0) return std::nullopt;
  return LoteProposto{rs[0].text(), rs[1].toDouble()};
}

QString nomedoclienteemprestimo(const db::Connection& bnc, const QString& codigo) {
  return registers::nomedocliente(bnc, codigo).value_or(QStringLiteral("Não Cadastrado!"));
}

// Relies on the column order of EMPRESTIMO, as its queries select every column. Position 7 is
// passed over: colunas in gravaemprestimo has DEVOLVIDO there, and a loan's state is taken from
// devolucao alone.
Emprestimo emprestimodalinha(const db::RecordSet& rs) {
  Emprestimo e;
  e.material = rs[0].text();
  e.ordem = rs[1].text();
  e.descricao = rs[2].text();
  e.cliente = rs[3].text();
  e.emprestimo = rs[4].toDate();
  // A null day must leave devolucao empty, since gravaemprestimo takes any day present as a
  // return.
  if (!rs[5].isNull()) e.devolucao = rs[5].toDate();
  e.observacoes = rs[6].text();
  e.cilindro = rs[8].text();
  e.centro = rs[9].text();
  e.quantidade = rs[10].toDouble();
  e.lote = rs[11].text();
  e.lido = db::loadedRow(rs);
  return e;
}

// Ordered by row key as in gravaemprestimo, but without the loan day, so loans of several days can
// be listed together.
void listaemprestimosdomaterial(db::DataControl& lista, const QString& material, const QString& cliente, const QString& ordem) {
  lista.setConnectionKey(common::chave::BNC7);
  lista.setRecordSource(QStringLiteral("SELECT * FROM EMPRESTIMO WHERE [CILINDRO EMPRESTADO] = ? AND CLIENTE = ? "
                                       "AND [CODIGO RETIRADA] = ? ORDER BY [__chave]"),
                        {material, cliente, ordem});
  lista.refresh();
}

void listaemprestimos(db::DataControl& lista, const QString& ordem, FiltroDevolucao quais) {
  QStringList onde;
  db::Params params;
  if (quais != FiltroDevolucao::Todos) {
    onde << QStringLiteral("DEVOLVIDO = ?");
    params << (quais == FiltroDevolucao::Devolvidos);
  }
  if (!ordem.isEmpty()) {
    onde << QStringLiteral("[CODIGO RETIRADA] = ?");
    params << ordem;
  }
  lista.setConnectionKey(common::chave::BNC7);
  lista.setRecordSource(QStringLiteral("SELECT * FROM EMPRESTIMO") +
                            (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde.join(QStringLiteral(" AND "))) +
                            QStringLiteral(" ORDER BY [DATA DO EMPRESTIMO], [__chave]"),
                        params);
  lista.refresh();
}

GravacaoEmprestimo gravaemprestimo(const db::Connection& bnc, const db::Connection& bnc7, const Emprestimo& e,
                                   const QString& nome, const QDate& hoje, const std::optional<db::LoadedRow>& lido) {
  GravacaoEmprestimo g;
  // The refusals below return before anything is written, and the only commit stands at the end.
  db::Transaction tx(bnc7.database());
  // A loan of a material the register does not hold would move no stock.
  if (!registers::leproduto(bnc, e.material)) {
    g.movimento = MovimentoEmprestimo::SemMaterial;
    return g;
  }
  // The loan's turn: two stations saving the same loan take turns, so its
  // stock moves once.
  db::takeKeyTurn(bnc7, QStringLiteral("EMPRESTIMO"), {e.material, e.cliente, e.ordem, dia(e.emprestimo)});
  // The key column is hidden from record sets: read it raw, the row held.
  const auto primeira = [&] {
    // The day is matched as a half-open range, so a row stored with a time of day is found too: a
    // loan of 5 March matches from 5 March 00:00 up to, but not including, 6 March 00:00.
    return bnc7.database().select(
        bnc7.catalog(),
        QStringLiteral("SELECT [__chave], [DATA DA DEVOLUCAO] FROM EMPRESTIMO WHERE [CILINDRO EMPRESTADO] = ? "
                       "AND CLIENTE = ? AND [CODIGO RETIRADA] = ? AND [DATA DO EMPRESTIMO] >= ? "
                       "AND [DATA DO EMPRESTIMO] < ? ORDER BY [__chave] LIMIT 1 FOR UPDATE"),
        {e.material, e.cliente, e.ordem, dia(e.emprestimo), dia(e.emprestimo.addDays(1))});
  };
  const db::Rows antes = primeira();
  const bool existe = antes.rowCount > 0;
  const bool estavafora = existe && db::isNull(antes.values[1]);
  const bool devolvido = e.devolucao.has_value();

  // Paired with valores by index, and the INSERT below takes valores in this same order; a column
  // added or moved must change in all three places.
  const QStringList colunas{QStringLiteral("CILINDRO EMPRESTADO"),    QStringLiteral("CODIGO RETIRADA"),
                            QStringLiteral("DESCRICAO DO MATERIAL"),  QStringLiteral("CLIENTE"),
                            QStringLiteral("DATA DO EMPRESTIMO"),     QStringLiteral("DATA DA DEVOLUCAO"),
                            QStringLiteral("OBSERVACOES EMPRESTIMO"), QStringLiteral("DEVOLVIDO"),
                            QStringLiteral("NUMERO DO CILINDRO"),     QStringLiteral("CENTRO CUSTO"),
                            QStringLiteral("QUANTIDADE EMPRESTADA"),  QStringLiteral("LOTE EMPRESTADO")};
  const db::Params valores{
      e.material,    e.ordem,   e.descricao, e.cliente, dia(e.emprestimo), devolvido ? dia(*e.devolucao) : QVariant(),
      e.observacoes, devolvido, e.cilindro,  e.centro,  e.quantidade,      e.lote};
  db::ColumnValues escritas;
  for (qsizetype i = 0; i < colunas.size(); ++i) escritas.push_back({colunas[i], valores[i]});
  std::optional<db::RowClaim> claim;
  if (lido) {
    if (!existe && lido->stored) {
      // Deleted since the form loaded it: added again only when asked.
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      g.conflito = apagado;
      return g;
    }
    // Without a stored row the key passed is null, which matches no row.
    claim = db::claimRow(bnc7, QStringLiteral("EMPRESTIMO"),
                         {QStringLiteral("[__chave] = ?"), {existe ? antes.values[0] : QVariant()}}, *lido, escritas);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    // From here on only the columns the claim leaves to be written, which may be none.
    escritas = claim->writes;
  }

  // The stock follows the loan's state as the save leaves it: out, or back
  // on the return day written now or as stored.
  const bool devolvidoaofim =
      !existe || !claim || claim->writesColumn(QStringLiteral("DATA DA DEVOLUCAO")) ? devolvido : !estavafora;
  // A new row has estavafora false, so a new outstanding loan goes out and one entered as already
  // returned moves nothing.
  if (!devolvidoaofim && !estavafora)
    g.movimento = MovimentoEmprestimo::Saida;
  else if (devolvidoaofim && estavafora)
    g.movimento = MovimentoEmprestimo::Entrada;
  if (g.movimento != MovimentoEmprestimo::Nenhum) moveestoque(bnc, e, nome, hoje, g.movimento);

  if (existe) {
    const db::SetClause sets = db::setClause(escritas);
    // The return of the loan read above as out: the material is back.
    std::optional<db::NamedUndo> devolucao;
    // Set before the UPDATE and declared outside this test, so that it is still alive when the
    // UPDATE runs.
    if (g.movimento == MovimentoEmprestimo::Entrada)
      devolucao.emplace(bnc7.database(), QStringLiteral("devolução do empréstimo"));
    // An empty SET would not be valid SQL, so a save without changes skips the statement. The row
    // key goes last among the parameters, matching the last placeholder.
    if (!sets.empty())
      bnc7.execute(QStringLiteral("UPDATE EMPRESTIMO SET %1 WHERE [__chave] = ?").arg(sets.sql),
                   sets.params + db::Params{antes.values[0]});
  } else {
    bnc7.execute(QStringLiteral("INSERT INTO EMPRESTIMO ([CILINDRO EMPRESTADO], [CODIGO RETIRADA], [DESCRICAO DO MATERIAL], "
                                "CLIENTE, [DATA DO EMPRESTIMO], [DATA DA DEVOLUCAO], [OBSERVACOES EMPRESTIMO], DEVOLVIDO, "
                                "[NUMERO DO CILINDRO], [CENTRO CUSTO], [QUANTIDADE EMPRESTADA], [LOTE EMPRESTADO]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
  }
  // Read again because an inserted row has a key not known until now.
  const db::Rows gravada = primeira();
  const db::LoadedRow agora =
      db::loadedRow(bnc7, QStringLiteral("EMPRESTIMO"), {QStringLiteral("[__chave] = ?"), {gravada.values[0]}});
  // With a claim, the row handed back goes through it, joining what the form held with what is now
  // stored.
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

QString formulaemprestimosdaordem(const QString& ordem) {
  return QStringLiteral("{EMPRESTIMO.CODIGO RETIRADA} = ") + report::textLiteral(ordem);
}

QString formulaemprestimosdoperiodo(const QDate& inicio, const QDate& fim, FiltroDevolucao quais) {
  QString f = QStringLiteral("{EMPRESTIMO.DATA DO EMPRESTIMO} >= ") + dataformula(inicio) +
              QStringLiteral(" and {EMPRESTIMO.DATA DO EMPRESTIMO} <= ") + dataformula(fim);
  if (quais == FiltroDevolucao::Devolvidos) f += QStringLiteral(" and {EMPRESTIMO.DEVOLVIDO} = true");
  if (quais == FiltroDevolucao::NaoDevolvidos) f += QStringLiteral(" and {EMPRESTIMO.DEVOLVIDO} = false");
  return f;
}

}  // namespace workshop
