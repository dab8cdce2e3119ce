#include "marine/nonconformity_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"

namespace marine {
namespace {

QString texto(const db::RecordSet& rs, const QString& coluna) {
  const QVariant v = rs.value(coluna);
  return db::isNull(v) ? QString() : v.toString();
}

}  // namespace

RelatorioNaoConforme abrerelatorionc(const db::Connection& bnc5, const RelatorioNaoConforme& novo) {
  const QString sql = QStringLiteral(
      "SELECT * FROM [RELATORIO Não CONFORMES] WHERE navio = ? AND [Ordem de Servico] = ? ORDER BY [Ordem de Servico]");
  const db::Params chave{novo.navio, novo.ordem};
  db::Transaction tx(bnc5.database());
  db::RecordSet rs = bnc5.query(sql, chave);
  if (rs.count() == 0) {
    bnc5.execute(QStringLiteral("INSERT INTO [RELATORIO Não CONFORMES] ([Ordem de Servico], cliente, navio, [nome cliente], "
                                "[nome navio], [data abertura]) VALUES (?, ?, ?, ?, ?, ?)"),
                 {novo.ordem, novo.cliente, novo.navio, novo.nomecliente, novo.nomenavio, novo.abertura});
    rs = bnc5.query(sql, chave);
  }
  tx.commit();
  RelatorioNaoConforme r;
  r.ordem = int(db::toInteger(rs.value(QStringLiteral("Ordem de Servico"))));
  r.cliente = texto(rs, QStringLiteral("cliente"));
  r.navio = int(db::toInteger(rs.value(QStringLiteral("navio"))));
  r.nomecliente = texto(rs, QStringLiteral("nome cliente"));
  r.nomenavio = texto(rs, QStringLiteral("nome navio"));
  const QVariant abertura = rs.value(QStringLiteral("data abertura"));
  if (!db::isNull(abertura)) r.abertura = db::toDate(abertura);
  return r;
}

void gravaaberturanc(const db::Connection& bnc5, int navio, int ordem, const QDate& abertura) {
  bnc5.execute(
      QStringLiteral("UPDATE [RELATORIO Não CONFORMES] SET [data abertura] = ? WHERE navio = ? AND [Ordem de Servico] = ?"),
      {abertura, navio, ordem});
}

GravacaoItemNC gravaitemnc(const db::Connection& bnc5, int ordem, int nova, const ItemNaoConforme& item,
                           const std::optional<db::LoadedRow>& lido) {
  const QString tabela = QStringLiteral("PRODUTOS Não CONFORMES");
  const db::ColumnValues tela{{QStringLiteral("capacidade"), item.capacidade},
                              {QStringLiteral("defeito encontrado"), item.defeito},
                              {QStringLiteral("acoes corretivas"), item.acoes},
                              {QStringLiteral("data acao"), item.dataacao},
                              {QStringLiteral("responsavel"), item.responsavel}};
  GravacaoItemNC g;
  db::Transaction tx(bnc5.database());
  QVariant id;
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  if (lido && lido->stored) {
    id = lido->value(QStringLiteral("id")).value_or(QVariant());
    claim = db::claimRow(bnc5, tabela, {QStringLiteral("id = ?"), {id}}, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  } else {
    id = bnc5.scalar(QStringLiteral("SELECT MIN(id) FROM [PRODUTOS Não CONFORMES] WHERE [Ordem de Servico] = ? "
                                    "AND [numero serie] = ? AND [tipo equipamento] = ?"),
                     {ordem, item.serie, item.tipo});
    // An item typed over the one shown is written only over no item.
    if (!db::isNull(id))
      if (std::optional<db::RowClaim> outro = db::claimUnread(bnc5, tabela, {QStringLiteral("id = ?"), {id}}, lido)) {
        g.conflito = std::move(outro);
        return g;
      }
  }
  if (db::isNull(id)) {
    id = bnc5.scalar(QStringLiteral("INSERT INTO [PRODUTOS Não CONFORMES] ([tipo equipamento], capacidade, [numero serie], "
                                    "[defeito encontrado], [acoes corretivas], [data acao], responsavel, [Ordem de Servico]) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                     {item.tipo, item.capacidade, item.serie, item.defeito, item.acoes, item.dataacao, item.responsavel, nova});
  } else {
    const db::SetClause sets = db::setClause(escritas);
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [PRODUTOS Não CONFORMES] SET ") + sets.sql + QStringLiteral(" WHERE id = ?"),
                   sets.params + db::Params{id});
  }
  const db::LoadedRow agora = db::loadedRow(bnc5, tabela, {QStringLiteral("id = ?"), {id}});
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

void excluiitemnc(const db::Connection& bnc5, int id) {
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS Não CONFORMES] WHERE id = ?"), {id});
}

void excluirelatorionc(const db::Connection& bnc5, int navio, int ordem) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [RELATORIO Não CONFORMES] WHERE navio = ? AND [Ordem de Servico] = ?"),
               {navio, ordem});
  // The items carry the order's number alone: while another ship's report
  // of that number stands, they are its items too and stay.
  bnc5.execute(QStringLiteral("DELETE FROM [PRODUTOS Não CONFORMES] WHERE [Ordem de Servico] = ? AND NOT EXISTS "
                              "(SELECT 1 FROM [RELATORIO Não CONFORMES] r WHERE r.[Ordem de Servico] = ?)"),
               {ordem, ordem});
  tx.commit();
}

QString formulaperiodonc(const QDate& inicio, const QDate& fim) {
  return QStringLiteral(
             "{RELATORIO Não CONFORMES.data abertura} >= DATE(%1) AND {RELATORIO Não CONFORMES.data abertura} <= date(%2)")
      .arg(report::dateArguments(inicio), report::dateArguments(fim));
}

}  // namespace marine
