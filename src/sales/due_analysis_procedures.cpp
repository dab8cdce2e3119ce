// The staging procedures of the due list's labels and fixed-quotes report.
// The clients are chosen by the form's client box (a code, or part of the
// register's name) and month (the due month of equipment not yet followed
// up): the labels stage them into mestre's CLIENTES DE ORCAMENTO FX, the
// report stages their equipment as fixed-quote lines into mestre2's
// ORCAMENTOS at the services' prices.

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "sales/due_analysis_record.h"

namespace sales {
namespace {

using db::ColumnType;

enum Escolha { PorClienteEMes, PorCliente, PorMes };

// The equipment rows (p, of PRODUTOS DOS CLIENTES on ORCAMENTOS) of the
// chosen clients (k, their register rows) due in the chosen month.
QString condicao(Escolha e, const db::ProcedureCall& call, db::Params& p) {
  QString r = QStringLiteral("k.posto = ? AND (p.feito IS NULL OR p.feito = FALSE)");
  p << false;
  if (e != PorMes) {
    r += QStringLiteral(" AND (k.[CODIGO DO CLIENTE] = ? OR k.CLIENTE LIKE '%' || ? || '%')");
    p << call[0].text() << db::escapeLike(call[0].text());
  }
  if (e != PorCliente) {
    r += QStringLiteral(" AND p.[VENCIMENTO RECARGA] = ?");
    p << call[e == PorMes ? 0 : 1].text();
  }
  return r;
}

const QString kDosClientes = QStringLiteral(
    "FROM mestre1.[CADASTRO DE CLIENTES] k JOIN orcamentos.[PRODUTOS DOS CLIENTES] p "
    "ON p.[CODIGO DO CLIENTE] = k.[CODIGO DO CLIENTE]");

void etiquetas(db::ProcedureCall& call, Escolha e) {
  db::Params p;
  const QString onde = condicao(e, call, p);
  call.connection().execute(
      QStringLiteral("INSERT INTO mestre.[CLIENTES DE ORCAMENTO FX] ([CODIGO DO CLIENTE], CLIENTE, [ENDEREÇO], "
                     "[TELEFONE 1], FAX, RESPONSAVEL, VENDEDOR, ATIVO, [MES ORCAMENTO], CGC, INCESTAT, [ENDEREÇO E MAIL]) "
                     "SELECT k.[CODIGO DO CLIENTE], k.CLIENTE, k.[ENDEREÇO], k.[TELEFONE 1], k.FAX, k.RESPONSAVEL, "
                     "k.VENDEDOR, k.ATIVO, k.[MES ORCAMENTO], k.CGC, k.INCESTAT, k.[ENDEREÇO E MAIL] "
                     "FROM mestre1.[CADASTRO DE CLIENTES] k WHERE k.[CODIGO DO CLIENTE] IN (SELECT k.[CODIGO DO CLIENTE] "
                     "%1 WHERE %2) ORDER BY k.[CODIGO DO CLIENTE]")
          .arg(kDosClientes, onde),
      p);
}

void linhas(db::ProcedureCall& call, Escolha e) {
  db::Params p;
  const QString onde = condicao(e, call, p);
  call.connection().execute(
      QStringLiteral("INSERT INTO mestre2.ORCAMENTOS ([CODIGO DO CLIENTE], SERVICO, DISCRIMINACAO, [VALOR 2], [VALOR BASE], "
                     "QUANTIDADE, ATIVO) SELECT p.[CODIGO DO CLIENTE], p.SERVICO, COALESCE(s.DISCRIMINACAO, p.Descricao), "
                     "COALESCE(s.[VALOR 2], 0), COALESCE(s.[VALOR 2], 0), p.QUANTIDADE, k.ATIVO %1 "
                     "LEFT JOIN mestre1.SERVICOS s ON s.CODIGO = p.SERVICO WHERE %2 "
                     "ORDER BY p.[CODIGO DO CLIENTE], p.SERVICO")
          .arg(kDosClientes, onde),
      p);
}

}  // namespace

void registraprocedimentosvencimentos(db::ProcedureRegistry& r) {
  const QString orcamentos = QStringLiteral("ORCAMENTOS");
  const db::ProcedureParam cliente{QStringLiteral("@cliente"), ColumnType::Text, 100};
  const db::ProcedureParam mes{QStringLiteral("@mes"), ColumnType::Text, 2};
  const struct {
    const char* sufixo;
    Escolha escolha;
    std::vector<db::ProcedureParam> params;
  } formas[] = {{"", PorClienteEMes, {cliente, mes}}, {"1", PorCliente, {cliente}}, {"2", PorMes, {mes}}};
  for (const auto& f : formas) {
    const QString nome = QStringLiteral("enviaclientes") + QString::fromLatin1(f.sufixo);
    const Escolha e = f.escolha;
    r.add(orcamentos, nome, f.params, [e](db::ProcedureCall& call) { etiquetas(call, e); });
    r.add(orcamentos, nome + u'A', f.params, [e](db::ProcedureCall& call) { linhas(call, e); });
  }

  // The staged clients without an address of their own take their first
  // mail address of the register's contacts.
  r.add(QStringLiteral("mestre"), QStringLiteral("ATUALIZACLIENTESFX"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral(
        "UPDATE [CLIENTES DE ORCAMENTO FX] SET [ENDEREÇO E MAIL] = (SELECT MIN(e.email) FROM emails.[Emails] e "
        "WHERE e.codigo = [CLIENTES DE ORCAMENTO FX].[CODIGO DO CLIENTE] AND e.tipo = 1) "
        "WHERE COALESCE(TRIM([ENDEREÇO E MAIL]), '') = ''"));
  });
  // Each staged line's subtotal, and each client's total on its lines.
  r.add(QStringLiteral("mestre2"), QStringLiteral("ATUALIZACLIENTESFXA"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    c.execute(QStringLiteral("UPDATE ORCAMENTOS SET subtotal1 = COALESCE([VALOR 2], 0) * COALESCE(QUANTIDADE, 0)"));
    const db::RecordSet somas = c.query(QStringLiteral(
        "SELECT [CODIGO DO CLIENTE], SUM(subtotal1) FROM ORCAMENTOS WHERE [CODIGO DO CLIENTE] IS NOT NULL "
        "GROUP BY [CODIGO DO CLIENTE]"));
    for (int i = 0; i < somas.count(); ++i)
      c.execute(QStringLiteral("UPDATE ORCAMENTOS SET [TOTAL GERAL] = ?, desconto = 0 WHERE [CODIGO DO CLIENTE] = ?"),
                {somas.valueAt(i, 1).toDouble(), somas.valueAt(i, 0)});
  });
}

}  // namespace sales
