#include "finance/receivable_join_record.h"

#include "common/note_company.h"
#include "common/issuing_company.h"
#include "finance/cash_book_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace finance {
namespace {

struct Lido {
  QString codigo, cnpj;
  std::optional<db::Money> desconto;
  db::Money parcela, total;
  std::optional<QString> observacoes;
  EstadoTitulo estado = EstadoTitulo::Aberto;
  QVariant nota, comissao;  // NUMERO DA NOTA and COMISSAO as stored
};

std::optional<Lido> le(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, cnpj, [VALOR DESTA PARCELA], [VALOR DESCONTO], [VALOR TOTAL A PAGAR], "
                                              "observacoes, %1, [NUMERO DA NOTA], COMISSAO "
                                              "FROM [CONTAS A RECEBER] WHERE CODIGO = ?")
                                   .arg(estadodotitulo()) +
                                   filtro.sql,
                               db::Params{codigo} + filtro.params);
  if (rs.eof()) return std::nullopt;
  rs.moveFirst();
  Lido l;
  l.codigo = rs[0].text();
  l.cnpj = rs[1].text();
  l.parcela = rs[2].toMoney();
  if (!rs[3].isNull()) l.desconto = rs[3].toMoney();
  l.total = rs[4].toMoney();
  if (!rs[5].isNull()) l.observacoes = rs[5].text();
  // Paid, or paid in part: the client's money, which the database keeps.
  l.estado = estadodotitulo(rs[6].variant());
  l.nota = rs[7].variant();
  l.comissao = rs[8].variant();
  return l;
}

// The title's unpaid commission rows (COMISSOES DE VENDA, on bnc): those
// under its code, each salesman's entry of the title (the title's own, per
// instalment, or made from it), of the title's company (every commission
// row names its company). A note's one row (per note) is the note's, not a
// title's, and stays.
db::SqlCondition comissoesdotitulo(const QString& codigo, const QString& cnpj) {
  const db::SqlCondition daempresa = common::mesmaempresa(cnpj, common::empresa().cnpjprimeira);
  return {QStringLiteral("LANCAMENTO = ? AND COALESCE(PAGO, FALSE) = FALSE") + daempresa.sql, db::Params{codigo} + daempresa.params};
}

// The commission amounts a joined title's entry adds to the survivor's.
const QStringList Somadas{QStringLiteral("TOTAL"),
                          QStringLiteral("COMISSAO PRODUTOS"),
                          QStringLiteral("COMISSAO MAO DE OBRA"),
                          QStringLiteral("NOVOS COMISSAO"),
                          QStringLiteral("VALOR DOS PRODUTOS NEGOCIADO"),
                          QStringLiteral("VALOR DOS SERVICOS NEGOCIADO"),
                          QStringLiteral("VALOR DOS PRODUTOS LISTA"),
                          QStringLiteral("VALOR DOS SERVICOS LISTA"),
                          QStringLiteral("NOVOS NEGOCIADO"),
                          QStringLiteral("valor da parcela")};

// The joined title's unpaid commission goes with its amounts to the
// survivor: each salesman's entry is added into the survivor's unpaid
// entry of that salesman, or, when it has none, becomes the survivor's
// (its code and note). Its COMISSAO is added to the survivor's.
void levacomissoes(const db::Connection& bnc, const Lido& de, const Lido& para, const db::SqlCondition& filtro,
                   const QString& cnpj) {
  const db::SqlCondition origem = comissoesdotitulo(de.codigo, cnpj);
  const db::SqlCondition destino = comissoesdotitulo(para.codigo, cnpj);
  QStringList colunas{QStringLiteral("id"), QStringLiteral("COMISSIONADO")};
  for (const QString& c : Somadas) colunas << QStringLiteral("[%1]").arg(c);
  // Both titles' unpaid rows are the join's until it ends, taken in the
  // order of their keys as a write-off takes them: one paid meanwhile is
  // found paid and stays as it was paid.
  bnc.query(QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE (%1) OR (%2) ORDER BY id FOR UPDATE").arg(origem.sql, destino.sql),
            origem.params + destino.params);
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT %1 FROM [COMISSOES DE VENDA] WHERE %2 ORDER BY id").arg(colunas.join(QStringLiteral(", ")), origem.sql),
      origem.params);
  for (int i = 0; i < rs.count(); ++i) {
    const QVariant id = rs.valueAt(i, 0), vendedor = rs.valueAt(i, 1);
    const QVariant alvo = bnc.scalar(
        QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE %1 AND COMISSIONADO = ? ORDER BY id LIMIT 1").arg(destino.sql),
        destino.params + db::Params{vendedor});
    if (db::isNull(alvo)) {
      bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET LANCAMENTO = ?, [NUMERO NOTA] = ? WHERE id = ? AND PAGO = FALSE"),
                  {para.codigo, para.nota, id});
      continue;
    }
    QStringList somas;
    db::Params valores;
    for (qsizetype k = 0; k < Somadas.size(); ++k) {
      const QVariant v = rs.valueAt(i, int(k) + 2);
      if (db::isNull(v)) continue;
      somas << QStringLiteral("[%1] = COALESCE([%1], 0) + ?").arg(Somadas[k]);
      valores << QVariant::fromValue(db::toMoney(v));
    }
    if (!somas.isEmpty())
      bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET %1 WHERE id = ? AND PAGO = FALSE").arg(somas.join(QStringLiteral(", "))),
                  valores + db::Params{alvo});
    bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE id = ? AND PAGO = FALSE"), {id});
  }
  if (!db::isNull(de.comissao))
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET COMISSAO = COALESCE(COMISSAO, 0) + ? WHERE CODIGO = ?") + filtro.sql,
                db::Params{QVariant::fromValue(db::toMoney(de.comissao)), para.codigo} + filtro.params);
}

// A deleted title's unpaid commission goes with it; what the salesman was
// paid stays.
void apagacomissoes(const db::Connection& bnc, const QString& codigo, const QString& cnpj) {
  const db::SqlCondition c = comissoesdotitulo(codigo, cnpj);
  bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE ") + c.sql, c.params);
}

QString cnpjremoto(const Lido& l, const QString& cnpjempresa) { return l.cnpj.trimmed().isEmpty() ? cnpjempresa : l.cnpj; }

// Deletes the unpaid title of that code: whether a row went.
bool apagalocal(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  return bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND ") + TituloAberto + filtro.sql,
                     db::Params{codigo} + filtro.params) > 0;
}

// The titles of the codes locked until the transaction ends, in the
// order of their codes: a settlement of one of them on another station
// is over first, or waits for the join, and each is read as it stands.
void travatitulos(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro) {
  if (codigos.isEmpty()) return;
  db::Params p;
  for (const QString& c : codigos) p << c;
  bnc.query(QStringLiteral("SELECT id FROM [CONTAS A RECEBER] WHERE CODIGO IN (%1)").arg(db::placeholders(codigos.size())) +
                filtro.sql + QStringLiteral(" ORDER BY CODIGO FOR UPDATE"),
            p + filtro.params);
}

}  // namespace

Juncao juntatitulos(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro,
                    const QString& cnpjempresa) {
  Juncao j;
  int passo = 10;
  try {
    db::Transaction tr(bnc.database());
    travatitulos(bnc, codigos, filtro);
    const std::optional<Lido> a = le(bnc, codigos.value(0), filtro);
    if (!a) {
      j.fim = FimJuncao::SemSobrevivente;
      return j;
    }
    if (a->estado == EstadoTitulo::Pago) {
      j.fim = FimJuncao::SobrevivintePago;
      return j;
    }
    j.sobrevivente = a->codigo;
    std::optional<QString> observacoes = a->observacoes;
    db::Money parcelas, descontos;
    QString cauda;
    passo = 20;
    for (qsizetype i = 1; i < codigos.size(); ++i) {
      const std::optional<Lido> b = le(bnc, codigos[i], filtro);
      if (!b) continue;
      // A title with a payment stays as it is, and the user is told: its
      // whole instalment absorbed would charge the client again for what
      // was paid.
      if (b->estado != EstadoTitulo::Aberto) {
        j.mantidos << b->codigo;
        continue;
      }
      if (!observacoes)
        observacoes = QStringLiteral("Faturas : ") + a->codigo + QStringLiteral(" R$ ") + textovalor(a->total);
      if (observacoes->contains(QStringLiteral("Faturas : ") + a->codigo))
        cauda += QStringLiteral(" / ") + b->codigo + QStringLiteral(" R$ ") + textovalor(b->total.rounded(2));
      else
        cauda += b->codigo + QStringLiteral("R$ ") + textovalor(b->parcela.rounded(2));
      if (b->desconto) descontos += b->desconto->rounded(2);
      parcelas += b->parcela.rounded(2);
      if (apagalocal(bnc, b->codigo, filtro)) {
        levacomissoes(bnc, *b, *a, filtro, cnpjempresa);
        j.removidos.push_back({cnpjremoto(*b, cnpjempresa), b->codigo});
        j.juntados << b->codigo;
      }
    }
    passo = 30;
    j.desconto = a->desconto.value_or(db::Money()) + descontos;
    j.total = a->parcela + parcelas - j.desconto;
    j.observacoes = QStringLiteral("Faturas : ") + a->codigo + QStringLiteral(" R$ ") + textovalor(a->parcela) +
                    QStringLiteral(" / ") + (observacoes ? *observacoes + cauda : QString());
    j.parcela = a->parcela + parcelas;
    bnc.execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = ?, [VALOR DESCONTO] = ?, observacoes = ?, "
                               "[VALOR DESTA PARCELA] = ? WHERE CODIGO = ?") +
                    filtro.sql,
                db::Params{QVariant::fromValue(j.total), QVariant::fromValue(j.desconto), j.observacoes,
                           QVariant::fromValue(j.parcela), a->codigo} +
                    filtro.params);
    tr.commit();
  } catch (const db::DbError& e) {
    j = Juncao{};
    j.fim = FimJuncao::Falhou;
    j.passo = passo;
    j.erro = e.number();
    j.texto = e.description();
  }
  return j;
}

QString mensagemjuncao(const Juncao& j) {
  if (j.fim == FimJuncao::SobrevivintePago) return QStringLiteral("A Primeira conta selecionada já esta paga!");
  if (j.mantidos.isEmpty()) return QStringLiteral("Pronto!!");
  const QString fora = QStringLiteral("As contas a seguir já têm pagamento e ficaram fora da junção, como estavam: %1. ")
                           .arg(j.mantidos.join(QStringLiteral(", ")));
  if (j.juntados.isEmpty()) return fora + QStringLiteral("Nenhuma outra conta foi juntada à conta %1.").arg(j.sobrevivente);
  return fora + QStringLiteral("Foram juntadas à conta %1: %2.").arg(j.sobrevivente, j.juntados.join(QStringLiteral(", ")));
}

std::vector<TituloRemoto> excluititulo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro,
                                       const QString& cnpjempresa) {
  db::Transaction tr(bnc.database());
  travatitulos(bnc, {codigo}, filtro);
  const std::optional<Lido> t = le(bnc, codigo, filtro);
  if (!t || t->estado != EstadoTitulo::Aberto || !apagalocal(bnc, codigo, filtro)) return {};
  apagacomissoes(bnc, t->codigo, cnpjempresa);
  tr.commit();
  return {{cnpjremoto(*t, cnpjempresa), t->codigo}};
}

}  // namespace finance
