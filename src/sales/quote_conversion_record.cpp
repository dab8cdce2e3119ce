// The staging of a conversion. The staged lines live in
// ORCAMENTOS.[XPRODUTOS DO ORCAMENTO]; the service lines the append
// procedures make for a staged line go to the working table
// mestre1.[XPRODUTOS ORC AVULSO], tagged in TIPO with the staged line's key,
// so that each line is lowered by what was appended for it alone. Both
// tables are shared by every station: the caller holds the staging lock.

#include "sales/quote_conversion_record.h"

#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/register_values.h"

namespace sales {
namespace {

const QString kOrcamentos = QStringLiteral("ORCAMENTOS");
const QString kMestre1 = QStringLiteral("mestre1");

// One service line appended for the staged line `chave`.
void anexa(const db::Connection& c, const db::ProcedureCall& call, const QVariant& servico, const QString& descricao,
           const QVariant& unitario) {
  const QString cliente = call[0].text();
  const QString ano = call[1].text();
  const QString numero = call[2].text();
  const QString chave = call[3].text();
  const QVariant quantidade = c.scalar(
      QStringLiteral("SELECT QUANTIDADE FROM orcamentos.[XPRODUTOS DO ORCAMENTO] WHERE [NUMERO ITEM] = ?"), {chave.toInt()});
  const double q = db::isNull(quantidade) ? 1.0 : db::toDouble(quantidade);
  QVariant subtotal;
  if (!db::isNull(unitario)) subtotal = QVariant::fromValue(db::toMoney(unitario) * q);
  c.execute(QStringLiteral("INSERT INTO mestre1.[XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, "
                           "QUANTIDADE, TIPO, DESCONTO, ANO, NUMERO, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], ORCAMENTO) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, 'C', ?, ?, TRUE, ?)"),
            {servico, cliente, descricao, unitario, q, chave, ano, numero, subtotal, unitario, cliente + ano + numero});
}

// The recharge (VALOR 2, `valor` 1) or the test (VALOR 3, `valor` 2) of
// the line's service.
void anexaservico(db::ProcedureCall& call, const char* prefixo, int valor) {
  const db::Connection& c = call.connection();
  const std::optional<registers::Servico> s = registers::leservico(c.owner().get(common::chave::BNC), call[4].text());
  if (!s) return;
  const std::optional<db::Money>& preco = s->valor[size_t(valor)];
  anexa(c, call, s->codigo, QString::fromLatin1(prefixo) + s->discriminacao, preco ? QVariant::fromValue(*preco) : QVariant());
}

// The extra service related to the line's service, at the price of table
// `tabela`; once per staged line, whether a recharge or a test asked it.
void anexaextra(db::ProcedureCall& call, int tabela) {
  const db::Connection& c = call.connection();
  const db::RecordSet e = c.query(
      QStringLiteral("SELECT x.CODIGO, x.SERVICO, x.[VALOR %1] FROM mestre1.SERVICOS s JOIN mestre1.[SERVICO EXTRA] x "
                     "ON x.CODIGO = s.RELACIONADO WHERE s.CODIGO = ?")
          .arg(tabela),
      {call[4].text()});
  if (e.count() == 0) return;
  if (db::toInteger(c.scalar(QStringLiteral("SELECT COUNT(*) FROM mestre1.[XPRODUTOS ORC AVULSO] WHERE TIPO = ? AND SERVICO = ?"),
                             {call[3].text(), e.value(0)})) > 0)
    return;
  anexa(c, call, e.value(0), e[1].text(), e[2].isNull() ? QVariant() : QVariant::fromValue(db::Money::fromDouble(e[2].toDouble())));
}

// The columns a staged line carries back into the quote, what it consigned
// and the consignment row it moved among them.
const char* const kColunasLinha =
    "SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, DESCONTO, NOVO, SUBTOTAL, ORIGINAL, [PAGA COMISSAO], "
    "ORCAMENTO, REQUISICAO, unidade, ncm, IPI, custo, consignado, consignacao";

// Staged lines back into the quote: those broken up (`partidas`) or the others.
void devolve(const db::Connection& c, bool partidas) {
  const QString colunas = QString::fromLatin1(kColunasLinha);
  c.execute(QStringLiteral("INSERT INTO orcamentos.[XPRODUTOS ORC AVULSO] (%1, TIPO, ANO, NUMERO) SELECT %1, '', "
                           "SUBSTR(ORCAMENTO, 6, 2), SUBSTR(ORCAMENTO, 8, 3) FROM orcamentos.[XPRODUTOS DO ORCAMENTO] x "
                           "WHERE %2 EXISTS (SELECT 1 FROM mestre1.[XPRODUTOS ORC AVULSO] w WHERE w.TIPO = "
                           "CAST(x.[NUMERO ITEM] AS TEXT)) ORDER BY [NUMERO ITEM]")
                .arg(colunas, partidas ? QString() : QStringLiteral("NOT")));
}

}  // namespace

SituacaoConversao marcaconvertido(const db::Connection& bnc7, const QString& orcamento) {
  const db::RecordSet h = bnc7.query(QStringLiteral("SELECT padrao FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  if (h.count() == 0) return SituacaoConversao::NaoSalvo;
  if (h[0].toBool()) return SituacaoConversao::JaConvertido;
  bnc7.execute(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET padrao = TRUE WHERE ORCAMENTO = ?"), {orcamento});
  return SituacaoConversao::Marcado;
}

QString tabelaextra(const std::function<QString()>& pergunta) {
  for (;;) {
    const QString r = pergunta();
    if (r.isEmpty()) return QStringLiteral("1");
    if (QString::compare(r, QStringLiteral("1"), Qt::CaseSensitive) >= 0 &&
        QString::compare(r, QStringLiteral("3"), Qt::CaseSensitive) <= 0)
      return r;
  }
}

void convertelinhas(const db::Connection& bnc7, const db::Connection& bnc, const Conversao& c,
                    const std::function<bool()>& incluioriginais) {
  const QString orcamento = c.orcamento();
  // Steps up to the rebuilt lines are one transaction, each procedure in a
  // savepoint of its own (a failing one is told and undone alone); it is
  // committed before "Incluir os Serviços Originais?" is asked, so no lock
  // is held while the question waits for an answer.
  std::optional<db::Transaction> tx;
  tx.emplace(bnc7.database());
  common::executaprocedure(bnc7.key(), QStringLiteral("LIMPA_XPRODUTOS"));
  common::executaprocedure(bnc7.key(), QStringLiteral("EXPORTA_ORCAMENTO_AVULSO"), {QVariant(orcamento)});
  common::executaprocedure(bnc7.key(), QStringLiteral("EXCLUI_XPRODUTOS"), {QVariant(orcamento)});
  // The staged lines as they stand now; they are updated in place.
  db::RecordSet staged = bnc7.query(QStringLiteral("SELECT * FROM [XPRODUTOS DO ORCAMENTO] ORDER BY [NUMERO ITEM]"));
  common::executaprocedure(bnc7.key(), QStringLiteral("EXCLUIR_XPRODUTOS"));
  common::executaprocedure(bnc.key(), QStringLiteral("EXCLUI_XPRODUTOS"));
  struct Par {
    const char* recarga;
    const char* teste;
  };
  const Par* par = nullptr;
  static const Par pares[] = {{"ANEXA_NOVO_ORCAMENTO_SERV", "ANEXA_NOVO_ORCAMENTO_SERVT"},
                              {"ANEXA_NOVO_ORCAMENTO_SERV2", "ANEXA_NOVO_ORCAMENTO_SERV2T"},
                              {"ANEXA_NOVO_ORCAMENTO_SERV3", "ANEXA_NOVO_ORCAMENTO_SERV3T"}};
  if (c.tabela == QLatin1String("1")) par = &pares[0];
  if (c.tabela == QLatin1String("2")) par = &pares[1];
  if (c.tabela == QLatin1String("3")) par = &pares[2];
  for (; !staged.eof(); staged.moveNext()) {
    const QString descricao = staged[2].text();
    if (descricao.contains(QStringLiteral("REPROVADO"), Qt::CaseSensitive) || staged[4].isNull()) continue;
    const QString d = descricao.toUpper();
    const bool recarga = d.contains(QStringLiteral("REC"));
    const bool teste = d.contains(QStringLiteral("TST")) || d.contains(QStringLiteral("TEST"));
    const QString chave = staged[0].text();
    const common::ProcedureValues linha{QVariant(c.cliente), QVariant(c.ano), QVariant(c.numero), QVariant(chave),
                                        staged.value(4)};
    if (recarga) common::executaprocedure(bnc.key(), QStringLiteral("ANEXANOVOORCAMENTO"), linha);
    if (teste) common::executaprocedure(bnc.key(), QStringLiteral("ANEXANOVOORCAMENTO1"), linha);
    if (par && recarga) common::executaprocedure(bnc.key(), QString::fromLatin1(par->recarga), linha);
    if (par && teste) common::executaprocedure(bnc.key(), QString::fromLatin1(par->teste), linha);
    const QVariant soma =
        bnc.scalar(QStringLiteral("SELECT SUM(UNITARIO) AS SomaDeUNITARIO FROM [XPRODUTOS ORC AVULSO] WHERE TIPO = ?"), {chave});
    if (db::isNull(soma) || db::toMoney(soma) <= db::Money()) continue;
    const db::Money preco = staged[3].toMoney() - db::toMoney(soma);
    bnc7.execute(QStringLiteral("UPDATE [XPRODUTOS DO ORCAMENTO] SET SUBTOTAL = ?, UNITARIO = ? WHERE [NUMERO ITEM] = ?"),
                 {QVariant::fromValue(preco * staged[QStringLiteral("quantidade")].toDouble()), QVariant::fromValue(preco),
                  staged.value(0)});
  }
  common::executaprocedure(bnc.key(), QStringLiteral("ENVIA_XPRODUTOS_PARA_ORCAMENTOS"));
  common::executaprocedure(bnc7.key(), QStringLiteral("SINTETIZA_PECAS_XPRODUTOS"));
  tx->commit();
  tx.reset();
  if (incluioriginais()) common::executaprocedure(bnc7.key(), QStringLiteral("DEVOLVE_ORCAMENTO_PARA_MESTRE3"));
}

void registraprocedimentosconversao(db::ProcedureRegistry& r) {
  const std::vector<db::ProcedureParam> orcamento{{QStringLiteral("@orcamento"), db::ColumnType::Text, 10}};
  const std::vector<db::ProcedureParam> linha{{QStringLiteral("@cliente"), db::ColumnType::Text, 5},
                                              {QStringLiteral("@ano"), db::ColumnType::Text, 2},
                                              {QStringLiteral("@numero"), db::ColumnType::Text, 3},
                                              {QStringLiteral("@item"), db::ColumnType::Text, 20},
                                              {QStringLiteral("@servico"), db::ColumnType::Text, 5}};
  r.add(kOrcamentos, QStringLiteral("LIMPA_XPRODUTOS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM orcamentos.[XPRODUTOS DO ORCAMENTO]"));
  });
  // The quote's lines staged, expense lines aside, each keyed by its NUMERO ITEM.
  r.add(kOrcamentos, QStringLiteral("EXPORTA_ORCAMENTO_AVULSO"), orcamento, [](db::ProcedureCall& call) {
    const QString colunas = QString::fromLatin1(kColunasLinha);
    call.connection().execute(QStringLiteral("INSERT INTO orcamentos.[XPRODUTOS DO ORCAMENTO] ([NUMERO ITEM], %1) SELECT "
                                             "[NUMERO ITEM], %1 FROM orcamentos.[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND "
                                             "COALESCE(NOVO, '') <> 'X'")
                                  .arg(colunas),
                              {call[0].text()});
  });
  // The staged lines leave the quote; its expense lines stay.
  r.add(kOrcamentos, QStringLiteral("EXCLUI_XPRODUTOS"), orcamento, [](db::ProcedureCall& call) {
    call.connection().execute(
        QStringLiteral("DELETE FROM orcamentos.[XPRODUTOS ORC AVULSO] WHERE ORCAMENTO = ? AND COALESCE(NOVO, '') <> 'X'"),
        {call[0].text()});
  });
  // Staged rows without a line key are left-overs; the staged lines stay.
  r.add(kOrcamentos, QStringLiteral("EXCLUIR_XPRODUTOS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM orcamentos.[XPRODUTOS DO ORCAMENTO] WHERE [NUMERO ITEM] IS NULL"));
  });
  r.add(kMestre1, QStringLiteral("EXCLUI_XPRODUTOS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM mestre1.[XPRODUTOS ORC AVULSO]"));
  });
  r.add(kMestre1, QStringLiteral("ANEXANOVOORCAMENTO"), linha,
        [](db::ProcedureCall& call) { anexaservico(call, "RECARGA ", 1); });
  r.add(kMestre1, QStringLiteral("ANEXANOVOORCAMENTO1"), linha,
        [](db::ProcedureCall& call) { anexaservico(call, "TESTE HIDROSTATICO ", 2); });
  const char* const extras[] = {"ANEXA_NOVO_ORCAMENTO_SERV", "ANEXA_NOVO_ORCAMENTO_SERV2", "ANEXA_NOVO_ORCAMENTO_SERV3"};
  for (int i = 0; i < 3; ++i) {
    const QString nome = QString::fromLatin1(extras[i]);
    r.add(kMestre1, nome, linha, [i](db::ProcedureCall& call) { anexaextra(call, i + 1); });
    r.add(kMestre1, nome + QLatin1Char('T'), linha, [i](db::ProcedureCall& call) { anexaextra(call, i + 1); });
  }
  // The appended service lines become quote lines.
  r.add(kMestre1, QStringLiteral("ENVIA_XPRODUTOS_PARA_ORCAMENTOS"), {}, [](db::ProcedureCall& call) {
    const QString colunas = QString::fromLatin1(kColunasLinha);
    call.connection().execute(QStringLiteral("INSERT INTO orcamentos.[XPRODUTOS ORC AVULSO] (%1, TIPO, ANO, NUMERO) SELECT %1, "
                                             "'', ANO, NUMERO FROM mestre1.[XPRODUTOS ORC AVULSO] ORDER BY [NUMERO ITEM]")
                                  .arg(colunas));
  });
  // The staged lines nothing was appended for (parts, other services) come
  // back as they were.
  r.add(kOrcamentos, QStringLiteral("SINTETIZA_PECAS_XPRODUTOS"), {},
        [](db::ProcedureCall& call) { devolve(call.connection(), false); });
  // The broken-up lines come back too, at their lowered prices.
  r.add(kOrcamentos, QStringLiteral("DEVOLVE_ORCAMENTO_PARA_MESTRE3"), {},
        [](db::ProcedureCall& call) { devolve(call.connection(), true); });
}

}  // namespace sales
