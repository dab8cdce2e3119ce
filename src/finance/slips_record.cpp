#include "finance/slips_record.h"

#include "common/amount_in_words.h"
#include "common/every_company.h"
#include "common/issuing_company.h"
#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace finance {
namespace {

// The rates of the settings row, null where it has none.
std::pair<QVariant, QVariant> taxas(const db::Connection& c) {
  db::RecordSet rs = c.query(QStringLiteral("SELECT [MORA DIARIA], MULTA FROM SENHAS.MULTAS LIMIT 1"));
  if (rs.eof()) return {};
  rs.moveFirst();
  return {rs[0].variant(), rs[1].variant()};
}

// The company condition of the staging: the receivables of the company
// named (a row without one the first company's), or, with none named,
// those of every company.
db::SqlCondition filtrodosboletos(const QString& cnpj, const QString& coluna) {
  if (cnpj.isEmpty()) return common::semfiltro(common::TodasEmpresas::BoletosPorFaixa);
  return common::filtrodocnpj(cnpj, coluna);
}

// Empties BOLETOS and stages the receivables that meet `onde` (over the
// receivable r), each with its client c and its bank b of the catalog
// `bancos` (the register in mestre, or the copy in mestre1): the account of
// the receivable's bank code of its own company, a row without a company
// the first company's.
int encena(const db::Connection& c, const QString& bancos, const QString& onde, db::Params p, const QString& cnpj) {
  const auto [mora, multa] = taxas(c);
  c.execute(QStringLiteral("DELETE FROM mestre2.BOLETOS"));
  const db::SqlCondition f = filtrodosboletos(cnpj, QStringLiteral("r.[cnpj]"));
  const QString condicao = onde + f.sql;
  p += f.params;
  // The bank of the receivable's company; with no first company known, a
  // bank or a receivable without one goes with any.
  const QString primeira = common::empresa().cnpjprimeira;
  const QString dobanco =
      primeira.isEmpty()
          ? QStringLiteral("(b.cnpj = r.cnpj OR COALESCE(b.cnpj, '') = '' OR COALESCE(r.cnpj, '') = '')")
          : QStringLiteral("(CASE WHEN COALESCE(b.cnpj, '') = '' THEN ? ELSE b.cnpj END) = "
                           "(CASE WHEN COALESCE(r.cnpj, '') = '' THEN ? ELSE r.cnpj END)");
  db::Params valores{mora, multa};
  if (!primeira.isEmpty()) valores << primeira << primeira;
  valores += p;
  const qint64 n = c.execute(
      QStringLiteral(
          "INSERT INTO mestre2.BOLETOS (VENCIMENTO, DATADOC, [NR DOC], QUANTIDADE, VALOR, SACADO, ENDERECO, CIDADE, CGC, "
          "[MORA DIARIA], MULTA, [INSTRUCOES 1], [INSTRUCOES 2], [INSTRUCOES 3], [VALOR DOC], ESTADO, CEP, INSCESTAT, [PRAÇAPG]) "
          "SELECT r.[DATA VENCIMENTO], r.[DATA EMISSAO], r.CODIGO, '1', r.[VALOR DESTA PARCELA], "
          "CASE WHEN c.[CODIGO DO CLIENTE] IS NULL THEN TRIM(c.CLIENTE) ELSE TRIM(c.CLIENTE) || ' - ' || c.[CODIGO DO CLIENTE] END, "
          // The client's whole address: the street, then its number and complement where stored.
          "c.[ENDEREÇO] || CASE WHEN TRIM(COALESCE(c.numero, '')) = '' THEN '' ELSE ', ' || TRIM(c.numero) END "
          "|| CASE WHEN TRIM(COALESCE(c.complemento, '')) = '' THEN '' ELSE ', ' || TRIM(c.complemento) END, "
          "c.CIDADE, c.CGC, ?, ?, b.[INTRUCOES 1], b.[INTRUCOES 2], b.[INTRUCOES 3], r.[VALOR DESTA PARCELA], "
          "c.ESTADO, c.CEP, c.INCESTAT, COALESCE(c.[ENDERECO DE COBRANÇA], '') || ' ' || COALESCE(c.[CEP DE COBRANÇA], '') "
          "FROM mestre1.[CONTAS A RECEBER] r "
          "JOIN mestre1.[CADASTRO DE CLIENTES] c ON c.[CODIGO DO CLIENTE] = r.[CODIGO CLIENTE] "
          "JOIN %1.BANCOS b ON b.[CODIGO BANCO] = r.[NUMERO DO BANCO] AND %2 "
          "WHERE ")
              .arg(bancos, dobanco) +
          condicao + QStringLiteral(" ORDER BY r.CODIGO"),
      valores);
  return int(n);
}

// The bank register copied into mestre1, where the staging joins it.
void enviabancos(const db::Connection& c) {
  const QString lista = db::sharedColumnList(db::declaredTable(QStringLiteral("mestre"), QStringLiteral("BANCOS")),
                                             db::declaredTable(QStringLiteral("mestre1"), QStringLiteral("BANCOS")));
  c.execute(QStringLiteral("INSERT INTO mestre1.BANCOS (%1) SELECT %1 FROM mestre.BANCOS").arg(lista));
}

QString semagrupamento(db::Money m) {
  QString t = m.roundedAway(2).toString();
  t.chop(2);  // four decimals to two
  return t.replace(u'.', u',');
}

}  // namespace

QString empresadosboletos(const common::IssuingCompany& e) { return e.filtrocnpjativo ? e.cnpjempresa : QString(); }

int geraboletos(const db::Connection& bnc, const QString& inicial, const QString& final, const QString& cnpj) {
  return encena(bnc, QStringLiteral("mestre"), QStringLiteral("r.CODIGO >= ? AND r.CODIGO <= ?"), {inicial, final}, cnpj);
}

int separapendentes(const db::Connection& bnc, const QString& cnpj) {
  return encena(bnc, QStringLiteral("mestre1"), QStringLiteral("COALESCE(r.IMPRESSO, FALSE) = FALSE"), {}, cnpj);
}

bool hacontasnafaixa(const db::Connection& bnc, const QString& inicial, const QString& final, const QString& cnpj) {
  const db::SqlCondition f = filtrodosboletos(cnpj, QStringLiteral("[cnpj]"));
  return bnc.query(QStringLiteral("SELECT 1 FROM mestre1.[CONTAS A RECEBER] WHERE CODIGO >= ? AND CODIGO <= ?%1 LIMIT 1").arg(f.sql),
                   db::Params{inicial, final} + f.params)
             .count() > 0;
}

bool hapendentes(const db::Connection& bnc, const QString& cnpj) {
  const db::SqlCondition f = filtrodosboletos(cnpj, QStringLiteral("[cnpj]"));
  return bnc.query(QStringLiteral("SELECT 1 FROM mestre1.[CONTAS A RECEBER] WHERE COALESCE(IMPRESSO, FALSE) = FALSE%1 LIMIT 1").arg(f.sql),
                   f.params)
             .count() > 0;
}

QString textomultajuros(db::Money valordoc, const std::optional<double>& multa, const std::optional<double>& mora) {
  const auto parte = [&](double taxa) { return semagrupamento(valordoc.percent(taxa, 2, true)); };
  if (multa && mora)
    return QStringLiteral("Após Vencimento Cobrar Multa de ") + parte(*multa) + QStringLiteral(" + Juros de ") + parte(*mora) +
           QStringLiteral(" ao Dia");
  if (multa) return QStringLiteral("Após Vencimento Cobrar Multa de ") + parte(*multa);
  if (mora) return QStringLiteral("Após Vencimento Cobrar Juros de ") + parte(*mora) + QStringLiteral(" ao Dia");
  return {};
}

void registraprocedimentosboletos(db::ProcedureRegistry& r) {
  using db::ColumnType;
  const QString mestre1 = QStringLiteral("mestre1");
  const std::vector<db::ProcedureParam> faixa{{QStringLiteral("@inicial"), ColumnType::Text},
                                              {QStringLiteral("@final"), ColumnType::Text}};
  std::vector<db::ProcedureParam> daempresa = faixa;
  daempresa.push_back({QStringLiteral("@cnpj"), ColumnType::Text});
  r.add(mestre1, QStringLiteral("gerar_Boletos"), faixa,
        [](db::ProcedureCall& call) { geraboletos(call.connection(), call[0].text(), call[1].text(), {}); });
  r.add(mestre1, QStringLiteral("gerar_Boletos1"), daempresa,
        [](db::ProcedureCall& call) { geraboletos(call.connection(), call[0].text(), call[1].text(), call[2].text()); });
  r.add(mestre1, QStringLiteral("EXCLUI_BANCOS"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre1.BANCOS")); });
  r.add(QStringLiteral("mestre"), QStringLiteral("ENVIAR_BANCOS_P_MESTRE1"), {},
        [](db::ProcedureCall& call) { enviabancos(call.connection()); });
  r.add(QStringLiteral("mestre2"), QStringLiteral("Excluir_Boletos"), {},
        [](db::ProcedureCall& call) { call.connection().execute(QStringLiteral("DELETE FROM mestre2.BOLETOS")); });
  // The receivables staged count as printed: the next "Separar Pendentes"
  // leaves them out. The slips name their receivable by its code: those of
  // the company the slips were staged for.
  r.add(mestre1, QStringLiteral("BLOQUEAR_BOLETOS1"), {}, [](db::ProcedureCall& call) {
    const db::SqlCondition f = filtrodosboletos(empresadosboletos(common::empresa()), QStringLiteral("[cnpj]"));
    call.connection().execute(QStringLiteral("UPDATE mestre1.[CONTAS A RECEBER] SET IMPRESSO = TRUE WHERE "
                                             "COALESCE(IMPRESSO, FALSE) = FALSE AND CODIGO IN (SELECT [NR DOC] FROM mestre2.BOLETOS)") +
                                  f.sql,
                              f.params);
  });
}

void corrigeboleto(db::RecordSet& boletos, const std::vector<std::pair<QString, QVariant>>& correcoes) {
  if (correcoes.empty()) return;
  try {
    for (const auto& [coluna, valor] : correcoes) boletos.set(coluna, valor);
    boletos.update();
  } catch (...) {
    if (boletos.editing()) boletos.cancelUpdate();
    throw;
  }
}

void gravaextenso(db::RecordSet& boletos) {
  corrigeboleto(boletos, {{QStringLiteral("VALOR EXTENSO"),
                           common::escreveextenso(db::toMoney(boletos.value(QStringLiteral("VALOR DOC")))).left(250)}});
}

}  // namespace finance
