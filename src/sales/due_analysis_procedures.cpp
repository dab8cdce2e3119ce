// The procedures of the monthly due analysis run, and the staging
// procedures of the due list's labels and fixed-quotes report.
//
// The run rebuilds PRODUTOS DOS CLIENTES: each client's quoted services
// first, due for recharge in the month of the client's latest quote of
// the service (a recharge is yearly); then the services the test reports
// know replace the quoted ones of the client: each unit of equipment
// (client, service and manufacturer's number; a unit without a number
// stands alone) counts once, by its latest entry, with the month of its
// next recharge and the year of its next test as its test report gives
// them ("MM/YYYY"). A unit whose next recharge is no such month is kept
// apart in CILINDROS COM ERRO and not listed.
//
// The labels and the report choose their clients by the form's client box
// (a code, or part of the register's name) and month (the due month of
// equipment not yet followed up): the labels stage them into mestre's
// CLIENTES DE ORCAMENTO FX, the report stages their equipment as
// fixed-quote lines into mestre2's ORCAMENTOS at the services' prices.

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_translator.h"
#include "sales/due_analysis_record.h"
#include "sales/fixed_quote_record.h"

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
  listaclientesfixos(call.connection(), QStringLiteral("[CODIGO DO CLIENTE] IN (SELECT k.[CODIGO DO CLIENTE] %1 WHERE %2)").arg(kDosClientes, onde),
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

// A recharge "MM/YYYY" of a real month, over the preview's column.
const QString kRecargaValida = QStringLiteral(
    "SUBSTR(COALESCE([PROXIMA INSP/REC], ''), 3, 1) = '/' AND SUBSTR(COALESCE([PROXIMA INSP/REC], ''), 1, 2) IN "
    "('01', '02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12')");

// The preview of the service orders' units: the latest entry of each unit,
// of every order or (ultimas) of each client's last order only; the units
// without a recharge month set apart as errors; the units entered once
// noted.
void previa(db::ProcedureCall& call, bool ultimas) {
  const db::Connection& c = call.connection();
  c.execute(
      QStringLiteral(
          "INSERT INTO [PREVIA NOVA HIDRO] ([NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE], [ORDEM RETIRADA], "
          "[PROXIMA INSP/REC], [VENCIMENTO RECARGA], [DATA VENCIMENTO], INDICE) SELECT n.[NUMERO DO CLIENTE], "
          "n.[CODIGO EXTINTOR], n.[NUMERO FABRICANTE], n.[ORDEM RETIRADA], n.[PROXIMA INSP/REC], "
          "SUBSTR(n.[PROXIMA INSP/REC], 1, 2), CASE WHEN SUBSTR(n.[PROXIMO TESTE], 3, 1) = '/' THEN "
          "SUBSTR(n.[PROXIMO TESTE], 4, 4) ELSE NULL END, n.INDICE FROM [NOVA HIDRO] n "
          "WHERE n.[NUMERO DO CLIENTE] IS NOT NULL AND n.[CODIGO EXTINTOR] IS NOT NULL%1 AND "
          "(COALESCE(TRIM(n.[NUMERO FABRICANTE]), '') = '' OR n.INDICE IN (SELECT MAX(INDICE) FROM [NOVA HIDRO] "
          "WHERE COALESCE(TRIM([NUMERO FABRICANTE]), '') <> ''%1 GROUP BY [NUMERO DO CLIENTE], [CODIGO EXTINTOR], "
          "[NUMERO FABRICANTE])) ORDER BY n.INDICE")
          .arg(ultimas ? QStringLiteral(" AND [ORDEM RETIRADA] IN (SELECT [ORDEM RETIRADA] FROM [ULTIMAS OS])")
                       : QString()));
  const QString lista = QStringLiteral(
      "[NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE], [ORDEM RETIRADA], [PROXIMA INSP/REC], INDICE");
  c.execute(QStringLiteral("INSERT INTO [CILINDROS COM ERRO] (%1) SELECT %1 FROM [PREVIA NOVA HIDRO] WHERE NOT (%2) "
                           "ORDER BY INDICE")
                .arg(lista, kRecargaValida));
  c.execute(QStringLiteral("DELETE FROM [PREVIA NOVA HIDRO] WHERE NOT (%1)").arg(kRecargaValida));
  c.execute(QStringLiteral(
      "INSERT INTO orcamentos.[CILINDROS UNICOS] ([NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE]) "
      "SELECT [NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE] FROM [NOVA HIDRO] "
      "WHERE [NUMERO DO CLIENTE] IS NOT NULL AND COALESCE(TRIM([NUMERO FABRICANTE]), '') <> '' "
      "GROUP BY [NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE] HAVING COUNT(*) = 1"));
}

// A procedure that empties one table of its catalog.
db::ProcedureBody esvazia(const char* tabela) {
  return [t = QString::fromUtf8(tabela)](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM [%1]").arg(t));
  };
}

void registraprocedimentosdaanalise(db::ProcedureRegistry& r) {
  const QString orcamentos = QStringLiteral("ORCAMENTOS");
  const QString mestre3 = QStringLiteral("mestre3");
  r.add(orcamentos, QStringLiteral("LIMPAR_PRODUTOS_DOS_CLIENTES1"), {}, esvazia("PRODUTOS DOS CLIENTES"));
  r.add(mestre3, QStringLiteral("LIMPA_TABELA_ERROS"), {}, esvazia("CILINDROS COM ERRO"));
  r.add(orcamentos, QStringLiteral("LIMPA_TABELA_UNICOS"), {}, esvazia("CILINDROS UNICOS"));
  r.add(mestre3, QStringLiteral("LIMPA_PREVIA"), {}, esvazia("PREVIA NOVA HIDRO"));
  r.add(mestre3, QStringLiteral("LIMPAULTIMAS"), {}, esvazia("ULTIMAS OS"));
  r.add(mestre3, QStringLiteral("ULTIMAS_OSS"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral(
        "INSERT INTO [ULTIMAS OS] ([NUMERO DO CLIENTE], [ORDEM RETIRADA]) SELECT [NUMERO DO CLIENTE], MAX([ORDEM RETIRADA]) "
        "FROM [NOVA HIDRO] WHERE [NUMERO DO CLIENTE] IS NOT NULL GROUP BY [NUMERO DO CLIENTE]"));
  });
  r.add(mestre3, QStringLiteral("PREVIA_NOVA_HIDRO"), {}, [](db::ProcedureCall& call) { previa(call, false); });
  r.add(mestre3, QStringLiteral("PREVIA_NOVA_HIDRO1"), {}, [](db::ProcedureCall& call) { previa(call, true); });

  // Each client's quoted services, at the month of the latest quote of the
  // service and its quantity there.
  r.add(orcamentos, QStringLiteral("ANEXA_AVULSOS_EM_PRODUTOS_DOS_CLIENTES"), {}, [](db::ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const db::RecordSet linhas = c.query(QStringLiteral(
        "SELECT h.[NUMERO DO CLIENTE], i.SERVICO, h.[DATADE EMISSAO], i.QUANTIDADE, k.CLIENTE, k.vendedor "
        "FROM [XPRODUTOS ORC AVULSO] i JOIN [DADOS ORC AVULSOS] h ON h.ORCAMENTO = i.ORCAMENTO "
        "LEFT JOIN mestre1.[CADASTRO DE CLIENTES] k ON k.[CODIGO DO CLIENTE] = h.[NUMERO DO CLIENTE] "
        "WHERE h.[NUMERO DO CLIENTE] IS NOT NULL AND i.SERVICO IS NOT NULL AND h.[DATADE EMISSAO] IS NOT NULL "
        "ORDER BY h.[NUMERO DO CLIENTE], i.SERVICO, h.[DATADE EMISSAO] DESC, h.ORCAMENTO DESC"));
    QString anterior;
    for (int i = 0; i < linhas.count(); ++i) {
      const QString unidade = linhas.valueAt(i, 0).toString() + u'|' + linhas.valueAt(i, 1).toString();
      if (unidade == anterior) continue;  // an earlier quote of the same service
      anterior = unidade;
      c.execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], "
                               "QUANTIDADE, [Nome cliente], vendedor) VALUES (?, ?, ?, ?, ?, ?)"),
                {linhas.valueAt(i, 0), linhas.valueAt(i, 1), QString::number(linhas.valueAt(i, 2).toDateTime().date().month()),
                 linhas.valueAt(i, 3), linhas.valueAt(i, 4), linhas.valueAt(i, 5)});
    }
  });
  // The quoted services of a client that its test reports know give way
  // to the units the reports list.
  r.add(orcamentos, QStringLiteral("eliminaprodutos"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral(
        "DELETE FROM [PRODUTOS DOS CLIENTES] WHERE [CODIGO DO CLIENTE] || '|' || SERVICO IN (SELECT "
        "[NUMERO DO CLIENTE] || '|' || [CODIGO EXTINTOR] FROM mestre3.[PREVIA NOVA HIDRO])"));
  });
  r.add(orcamentos, QStringLiteral("ANEXA_PRODUTOS_DOS_CLIENTES"), {}, [](db::ProcedureCall& call) {
    call.connection().execute(QStringLiteral(
        "INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [DATA VENCIMENTO], [VENCIMENTO RECARGA], "
        "QUANTIDADE, [Nome cliente], vendedor) SELECT v.[NUMERO DO CLIENTE], v.[CODIGO EXTINTOR], v.[DATA VENCIMENTO], "
        "v.[VENCIMENTO RECARGA], COUNT(*), MIN(k.CLIENTE), MIN(k.vendedor) FROM mestre3.[PREVIA NOVA HIDRO] v "
        "LEFT JOIN mestre1.[CADASTRO DE CLIENTES] k ON k.[CODIGO DO CLIENTE] = v.[NUMERO DO CLIENTE] "
        "GROUP BY v.[NUMERO DO CLIENTE], v.[CODIGO EXTINTOR], v.[DATA VENCIMENTO], v.[VENCIMENTO RECARGA] "
        "ORDER BY v.[NUMERO DO CLIENTE], v.[CODIGO EXTINTOR]"));
  });
}

}  // namespace

void registraprocedimentosvencimentos(db::ProcedureRegistry& r) {
  registraprocedimentosdaanalise(r);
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

void limpaestagiodorelatorio(const db::Connection& bnc3) { bnc3.execute(QStringLiteral("DELETE FROM [ORCAMENTOS]")); }

void limpaestagiodasetiquetas(const db::Connection& bnc1) {
  bnc1.execute(QStringLiteral("DELETE FROM [CLIENTES DE ORCAMENTO FX]"));
}

}  // namespace sales
