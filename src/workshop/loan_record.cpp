#include "workshop/loan_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "registers/register_values.h"

namespace workshop {
namespace {

QVariant dia(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QString dataformula(const QDate& d) { return QStringLiteral("date(") + report::dateArguments(d) + u')'; }

// The loan's quantity taken out of the material and its batch (a loan) or
// put back (a return), and the movement that records it.
void moveestoque(const db::Connection& bnc, const Emprestimo& e, const QString& nome, const QDate& hoje, MovimentoEmprestimo m) {
  const double q = e.quantidade;
  const bool saida = m == MovimentoEmprestimo::Saida;
  if (saida)
    bnc.execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = CASE WHEN QUANTIDADE > 0 THEN QUANTIDADE - ? "
                               "ELSE QUANTIDADE END, [QUANTIDADE DE ACUMULO] = COALESCE([QUANTIDADE DE ACUMULO], 0) + ? "
                               "WHERE [CODIGO DO PRODUTO] = ?"),
                {q, q, e.material});
  else
    bnc.execute(QStringLiteral("UPDATE MATERIAIS SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? WHERE [CODIGO DO PRODUTO] = ?"),
                {q, e.material});

  const QVariant lote =
      bnc.scalar(QStringLiteral("SELECT [__chave] FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ? "
                                "ORDER BY [DATA LANCAMENTO], [__chave] LIMIT 1"),
                 {e.material, e.lote});
  if (!db::isNull(lote))
    bnc.execute(QStringLiteral("UPDATE [LOTES DE MATERIAIS] SET QUANTIDADE = COALESCE(QUANTIDADE, 0) + ? WHERE [__chave] = ?"),
                {saida ? -q : q, lote});

  // The figures after the move, an empty one written as empty.
  const std::optional<registers::ProdutoEmEstoque> depois = registers::leprodutoemestoque(bnc, e.material);
  const auto talvez = [](const auto& v) { return v ? QVariant::fromValue(*v) : QVariant(); };
  const QVariant custo = depois ? talvez(depois->produto.custo) : QVariant();
  const QVariant estoque = depois ? talvez(depois->quantidade) : QVariant();
  const QVariant acumulo = depois ? talvez(depois->acumulo) : QVariant();
  bnc.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [NUMERO DA NOTA], [DATA DO RECEBIMENTO], "
                             "[DATA DO LANCAMENTO], [DESTINO/ORIGEM], [NOME DESTINO], [TIPO MOVIMENTO], QUANTIDADE, "
                             "[PREÇO DE COMPRA], [CUSTO MEDIO], LOTE, [CENTRO DE CUSTO], ESTOQUE, ACUMULO, TRANSFERIDO) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, ?, TRUE)"),
              {e.material, e.ordem, dia(hoje), dia(e.emprestimo), e.cliente, nome,
               saida ? QStringLiteral("S") : QStringLiteral("E"), q, custo, e.lote, e.centro, estoque, acumulo});
}

}  // namespace

NivelMaterial niveldomaterial(const db::Connection& bnc1, const QString& codigo) {
  const db::RecordSet rs =
      bnc1.query(QStringLiteral("SELECT * FROM [NIVEIS DE MATERIAIS] WHERE NIVEL = ? LIMIT 1"), {codigo.left(2)});
  if (rs.count() == 0) return {};
  if (rs[1].isNull()) return {NivelMaterial::SemDescricao, QString()};
  const QString descricao = rs[1].text();
  return {descricao.contains(QStringLiteral("EMPR"), Qt::CaseSensitive) ? NivelMaterial::Emprestimo : NivelMaterial::OutroUso,
          descricao};
}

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

Emprestimo emprestimodalinha(const db::RecordSet& rs) {
  Emprestimo e;
  e.material = rs[0].text();
  e.ordem = rs[1].text();
  e.descricao = rs[2].text();
  e.cliente = rs[3].text();
  e.emprestimo = rs[4].toDate();
  if (!rs[5].isNull()) e.devolucao = rs[5].toDate();
  e.observacoes = rs[6].text();
  e.cilindro = rs[8].text();
  e.centro = rs[9].text();
  e.quantidade = rs[10].toDouble();
  e.lote = rs[11].text();
  return e;
}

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

MovimentoEmprestimo gravaemprestimo(const db::Connection& bnc, const db::Connection& bnc7, const Emprestimo& e,
                                    const QString& nome, const QDate& hoje) {
  db::Transaction tx(bnc7.database());
  // A loan of a material the register does not hold would move no stock.
  if (!registers::leproduto(bnc, e.material)) return MovimentoEmprestimo::SemMaterial;
  // Two stations saving the same loan take turns, so its stock moves once.
  db::lockUntilCommit(bnc7.database(), QStringLiteral("emprestimo.%1.%2.%3").arg(e.material, e.cliente, e.ordem));
  // The key column is hidden from record sets: read it raw.
  const db::Rows antes = bnc7.database().select(
      bnc7.catalog(),
      QStringLiteral("SELECT [__chave], [DATA DA DEVOLUCAO] FROM EMPRESTIMO WHERE [CILINDRO EMPRESTADO] = ? "
                     "AND CLIENTE = ? AND [CODIGO RETIRADA] = ? AND [DATA DO EMPRESTIMO] >= ? "
                     "AND [DATA DO EMPRESTIMO] < ? ORDER BY [__chave] LIMIT 1"),
      {e.material, e.cliente, e.ordem, dia(e.emprestimo), dia(e.emprestimo.addDays(1))});
  const bool existe = antes.rowCount > 0;
  const bool estavafora = existe && db::isNull(antes.values[1]);
  const bool devolvido = e.devolucao.has_value();

  MovimentoEmprestimo m = MovimentoEmprestimo::Nenhum;
  if (!devolvido && !estavafora)
    m = MovimentoEmprestimo::Saida;
  else if (devolvido && estavafora)
    m = MovimentoEmprestimo::Entrada;
  if (m != MovimentoEmprestimo::Nenhum) moveestoque(bnc, e, nome, hoje, m);

  const db::Params valores{
      e.material,    e.ordem,   e.descricao, e.cliente, dia(e.emprestimo), devolvido ? dia(*e.devolucao) : QVariant(),
      e.observacoes, devolvido, e.cilindro,  e.centro,  e.quantidade,      e.lote};
  if (existe) {
    db::Params p = valores;
    p << antes.values[0];
    bnc7.execute(QStringLiteral("UPDATE EMPRESTIMO SET [CILINDRO EMPRESTADO] = ?, [CODIGO RETIRADA] = ?, "
                                "[DESCRICAO DO MATERIAL] = ?, CLIENTE = ?, [DATA DO EMPRESTIMO] = ?, [DATA DA DEVOLUCAO] = ?, "
                                "[OBSERVACOES EMPRESTIMO] = ?, DEVOLVIDO = ?, [NUMERO DO CILINDRO] = ?, [CENTRO CUSTO] = ?, "
                                "[QUANTIDADE EMPRESTADA] = ?, [LOTE EMPRESTADO] = ? WHERE [__chave] = ?"),
                 p);
  } else {
    bnc7.execute(QStringLiteral("INSERT INTO EMPRESTIMO ([CILINDRO EMPRESTADO], [CODIGO RETIRADA], [DESCRICAO DO MATERIAL], "
                                "CLIENTE, [DATA DO EMPRESTIMO], [DATA DA DEVOLUCAO], [OBSERVACOES EMPRESTIMO], DEVOLVIDO, "
                                "[NUMERO DO CILINDRO], [CENTRO CUSTO], [QUANTIDADE EMPRESTADA], [LOTE EMPRESTADO]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 valores);
  }
  tx.commit();
  return m;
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
