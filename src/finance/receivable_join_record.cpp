#include "finance/receivable_join_record.h"

#include "finance/cash_book_record.h"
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
  bool pago = false;
};

std::optional<Lido> le(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT CODIGO, cnpj, [VALOR DESTA PARCELA], [VALOR DESCONTO], [VALOR TOTAL A PAGAR], "
                                              "observacoes, PAGO FROM [CONTAS A RECEBER] WHERE CODIGO = ?") +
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
  l.pago = rs[6].toBool();
  return l;
}

QString cnpjremoto(const Lido& l, const QString& cnpjempresa) { return l.cnpj.trimmed().isEmpty() ? cnpjempresa : l.cnpj; }

// Deletes the unpaid title of that code: whether a row went.
bool apagalocal(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro) {
  return bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND COALESCE(PAGO, FALSE) = FALSE") + filtro.sql,
                     db::Params{codigo} + filtro.params) > 0;
}

}  // namespace

Juncao juntatitulos(const db::Connection& bnc, const QStringList& codigos, const db::SqlCondition& filtro,
                    const QString& cnpjempresa) {
  Juncao j;
  int passo = 10;
  try {
    db::Transaction tr(bnc.database());
    const std::optional<Lido> a = le(bnc, codigos.value(0), filtro);
    if (!a) {
      j.fim = FimJuncao::SemSobrevivente;
      return j;
    }
    if (a->pago) {
      j.fim = FimJuncao::SobrevivintePago;
      return j;
    }
    std::optional<QString> observacoes = a->observacoes;
    db::Money parcelas, descontos;
    QString cauda;
    passo = 20;
    for (qsizetype i = 1; i < codigos.size(); ++i) {
      const std::optional<Lido> b = le(bnc, codigos[i], filtro);
      if (!b || b->pago) continue;
      if (!observacoes)
        observacoes = QStringLiteral("Faturas : ") + a->codigo + QStringLiteral(" R$ ") + textovalor(a->total);
      if (observacoes->contains(QStringLiteral("Faturas : ") + a->codigo))
        cauda += QStringLiteral(" / ") + b->codigo + QStringLiteral(" R$ ") + textovalor(b->total.rounded(2));
      else
        cauda += b->codigo + QStringLiteral("R$ ") + textovalor(b->parcela.rounded(2));
      if (b->desconto) descontos += b->desconto->rounded(2);
      parcelas += b->parcela.rounded(2);
      if (apagalocal(bnc, b->codigo, filtro)) j.removidos.push_back({cnpjremoto(*b, cnpjempresa), b->codigo});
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
  }
  return j;
}

std::vector<TituloRemoto> excluititulo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro,
                                       const QString& cnpjempresa) {
  db::Transaction tr(bnc.database());
  const std::optional<Lido> t = le(bnc, codigo, filtro);
  if (!t || !apagalocal(bnc, codigo, filtro)) return {};
  tr.commit();
  return {{cnpjremoto(*t, cnpjempresa), t->codigo}};
}

}  // namespace finance
