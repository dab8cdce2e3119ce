#include "sales/commission_procedures.h"

#include <QDateTime>
#include <QStringList>

#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "sales/commission_payment_record.h"
#include "sales/commission_separation_record.h"
#include "sales/commission_steps.h"

namespace sales {
namespace {

using db::ColumnType;
using db::ProcedureCall;
using db::ProcedureParam;

const QString kMestre = QStringLiteral("mestre");
const QString kMestre1 = QStringLiteral("mestre1");
const QString kMestre2 = QStringLiteral("mestre2");
const QString kMestre3 = QStringLiteral("mestre3");
const QString kOrcamentos = QStringLiteral("ORCAMENTOS");

const ProcedureParam kVendedor{QStringLiteral("@vendedor"), ColumnType::Text, 5};
const ProcedureParam kInicio{QStringLiteral("@datainicial"), ColumnType::DateTime};
const ProcedureParam kFim{QStringLiteral("@datafinal"), ColumnType::DateTime};
const std::vector<ProcedureParam> kVendedorPeriodo{kVendedor, kInicio, kFim};

// The period of a call's two date parameters: from the first day's start
// to the start of the day after the last one.
struct Periodo {
  QDateTime de, antes;
};
Periodo periodo(const ProcedureCall& call, int inicio, int fim) {
  return {QDateTime(call[inicio].toDate(), QTime(0, 0)), QDateTime(call[fim].toDate().addDays(1), QTime(0, 0))};
}

void copialinhas(const db::Connection& c, const QString& origem, const QString& destino, const QString& tabela,
                 const QString& onde, const db::Params& p) {
  const QString l = db::sharedColumnList(db::declaredTable(origem, tabela), db::declaredTable(destino, tabela));
  c.execute(QStringLiteral("INSERT INTO %1.[%2] (%3) SELECT %3 FROM %4.[%2] WHERE %5").arg(destino, tabela, l, origem, onde), p);
}

db::ProcedureBody esvazia(const QString& catalogo, const QString& tabela) {
  return [catalogo, tabela](ProcedureCall& call) {
    call.connection().execute(QStringLiteral("DELETE FROM %1.[%2]").arg(catalogo, tabela));
  };
}

// --- By suggested minimum ----------------------------------------------------

// The margin-mode percentages of the settings: tax and commission of
// products or of services.
struct Percentuais {
  double imposto = 0, comissao = 0;
};
Percentuais percentuais(bool servicos) {
  const common::SystemSettings& cfg = common::configuracoes();
  return servicos ? Percentuais{cfg.valor(20), cfg.valor(18)} : Percentuais{cfg.valor(19), cfg.valor(17)};
}

const QString kColunasMinimo = QStringLiteral(
    "VENDEDOR, [NUMERO NOTA], [DATA EMISSAO], [CODIGO DO PRODUTO], DESCRICAO, QUANTIDADE, VENDA, MINIMO, V1, V2, V3, V4, V5");

// The notes of the salesman issued in the period that earn commission
// (not cancelled, not withheld), n of the header table `notas`.
QString notasdovendedor(const QString& notas) {
  return QStringLiteral("n.VENDEDOR = ? AND n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ? AND ") +
         ganhacomissao(notas, QStringLiteral("n"));
}

// The kind (1 to 5) of a note n of the header table `notas`.
QString tipodanota(const QString& notas) {
  if (notas.compare(QLatin1String("NFCE"), Qt::CaseInsensitive) == 0) return QStringLiteral("5");
  return notas.compare(QLatin1String("NOTAS1"), Qt::CaseInsensitive) == 0 ? QStringLiteral("CASE WHEN n.status = TRUE THEN 4 ELSE 2 END")
                                                                          : QStringLiteral("CASE WHEN n.status = TRUE THEN 3 ELSE 1 END");
}

// The lines i of the note n of the header table `notas`: its number and,
// where the table holds two kinds, its status.
QString linhasdanota(const QString& notas) {
  return QStringLiteral("n.[NUMERO DA NOTA] = i.[NUMERO NOTA]") +
         (notas.compare(QLatin1String("NFCE"), Qt::CaseInsensitive) == 0 ? QString() : QStringLiteral(" AND n.status = i.status"));
}

// The salesman's notes of the period of the header table `notas`
// (notasdovendedor over n) and their lines i, of the company in hand.
struct DoVendedor {
  QString sql;
  db::Params params;
};
DoVendedor notasdovendedor(const ProcedureCall& call, const Periodo& d, const QString& notas, bool comlinhas) {
  DoVendedor v{notasdovendedor(notas), {call.value(0), d.de, d.antes}};
  for (const char* alias : {"n", "i"}) {
    if (!comlinhas && alias[0] == 'i') break;
    const db::SqlCondition f = comissao::filtrodasnotas(QString::fromLatin1(alias));
    v.sql += f.sql;
    v.params += f.params;
  }
  return v;
}

// Goods lines: the minimum is the quantity at the suggested minimum price,
// and stands for every service kind.
db::ProcedureBody criaprodutos(const QString& itens, const QString& notas) {
  return [itens, notas](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const Percentuais p = percentuais(false);
    const Periodo d = periodo(call, 1, 2);
    const DoVendedor v = notasdovendedor(call, d, notas, true);
    const QString minimo = QStringLiteral("COALESCE(i.QUANTIDADE, 0) * COALESCE(m.[MINIMO SUGERIDO], 0)");
    c.execute(QStringLiteral("INSERT INTO mestre2.[COMISSAO POR MINIMO] (%1, [TIPO NOTA]) SELECT n.VENDEDOR, n.[NUMERO DA NOTA], "
                             "n.[DATA EMISSAO], i.[CODIGO DO PRODUTO], i.[DESCRIÇÃO], i.QUANTIDADE, "
                             "COALESCE(i.QUANTIDADE, 0) * COALESCE(i.[VALOR UNITÁRIO], 0), %2, ?, ?, %2, %2, %2, %3 "
                             "FROM mestre1.[%4] i INNER JOIN mestre1.[%5] n ON %6 "
                             "LEFT JOIN mestre1.MATERIAIS m ON m.[CODIGO DO PRODUTO] = i.[CODIGO DO PRODUTO] WHERE %7")
                  .arg(kColunasMinimo, minimo, tipodanota(notas), itens, notas, linhasdanota(notas), v.sql),
              db::Params{p.imposto, p.comissao} + v.params);
    calculaminimos(c, QStringLiteral("RESULTADO IS NULL"));
  };
}

// Service lines: the minimum is the service's value from its components;
// the kinds' minimums are its costs of inspection (kind 1), recharge
// (kind 2) and test (kind 3), each for the quantity sold.
db::ProcedureBody criaservicos(const QString& itens, const QString& notas) {
  return [itens, notas](ProcedureCall& call) {
    const db::Connection& c = call.connection();
    const Percentuais p = percentuais(true);
    const Periodo d = periodo(call, 1, 2);
    const DoVendedor v = notasdovendedor(call, d, notas, true);
    const auto vezes = [](const char* coluna) {
      return QStringLiteral("COALESCE(i.QUANTIDADE, 0) * COALESCE(%1, 0)").arg(QString::fromUtf8(coluna));
    };
    c.execute(QStringLiteral("INSERT INTO mestre2.[COMISSAO POR MINIMO] (%1, [TIPO NOTA]) SELECT n.VENDEDOR, n.[NUMERO DA NOTA], "
                             "n.[DATA EMISSAO], i.[CODIGO DO PRODUTO], i.[DESCRIÇÃO], i.QUANTIDADE, %2, %3, ?, ?, %4, %5, %6, ")
                      .arg(kColunasMinimo, vezes("i.[VALOR UNITÁRIO]"), vezes("a.VALOR"), vezes("s.[VALOR DE CUSTO]"),
                           vezes("s.[CUSTO TESTE]"), vezes("s.[CUSTO INSPECAO]")) +
                  QStringLiteral("%1 FROM mestre1.[%2] i INNER JOIN mestre1.[%3] n ON %4 "
                                 "LEFT JOIN mestre1.SERVICOS s ON s.CODIGO = i.[CODIGO DO PRODUTO] "
                                 "LEFT JOIN mestre1.[AGRUPA COMPONENTES] a ON a.SERVICO = i.[CODIGO DO PRODUTO] WHERE %5")
                      .arg(tipodanota(notas), itens, notas, linhasdanota(notas), v.sql),
              db::Params{p.imposto, p.comissao} + v.params);
    calculaminimos(c, QStringLiteral("RESULTADO IS NULL"));
  };
}

void exportacontas(ProcedureCall& call) {
  const Periodo d = periodo(call, 1, 2);
  const db::SqlCondition f = comissao::filtrodasnotas();
  copialinhas(call.connection(), kMestre1, kMestre2, QStringLiteral("CONTAS A RECEBER"),
              QStringLiteral("[CODIGO DO VENDEDOR] = ? AND PAGO = TRUE AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?") + f.sql,
              db::Params{call.value(0), d.de, d.antes} + f.params);
}

// Each staged line takes the share of its note (its number and kind) that
// the pass's paid instalments make.
void atualizacontas(ProcedureCall& call) {
  const QString danota = QStringLiteral(
      "a.[NUMERO NOTA] = [COMISSAO POR MINIMO].[NUMERO NOTA] AND a.[TIPO NOTA] = [COMISSAO POR MINIMO].[TIPO NOTA]");
  call.connection().execute(QStringLiteral("UPDATE [COMISSAO POR MINIMO] SET [PERCENTUAL PAGO] = COALESCE([PERCENTUAL PAGO], 0) + "
                                           "(SELECT SUM(a.PERCENTUAL) FROM [ACUMULA CONTAS] a WHERE %1) "
                                           "WHERE EXISTS (SELECT 1 FROM [ACUMULA CONTAS] a WHERE %1)")
                                .arg(danota));
}

void exportavendedor(ProcedureCall& call) {
  copialinhas(call.connection(), kMestre1, kMestre2, QStringLiteral("VENDEDOR"), QStringLiteral("[CODIGO DO VENDEDOR] = ?"),
              {call.value(0)});
}

// --- By quote ------------------------------------------------------------------

// The salesman's notes of the period made from a quote.
db::ProcedureBody envianotas(const QString& notas) {
  return [notas](ProcedureCall& call) {
    const Periodo d = periodo(call, 1, 2);
    const DoVendedor v = notasdovendedor(call, d, notas, false);
    call.connection().execute(
        QStringLiteral("INSERT INTO mestre3.[NOTAS POR ORCAMENTO] ([NUMERO DA NOTA], [CODIGO PEDIDO], [DATA EMISSAO], VENDEDOR, "
                       "[VALOR TOTAL DA NOTA], [TIPO NOTA]) SELECT n.[NUMERO DA NOTA], n.[CODIGO PEDIDO], n.[DATA EMISSAO], "
                       "n.VENDEDOR, n.[VALOR TOTAL DA NOTA], %1 FROM mestre1.[%2] n WHERE %3 AND COALESCE(n.[CODIGO PEDIDO], '') <> ''")
            .arg(tipodanota(notas), notas, v.sql),
        v.params);
  };
}

// The lines of the sent notes: those of the staged notes of their table's
// kinds (`notas` the header table of the lines table `itens`), of the
// company in hand.
db::ProcedureBody envialinhas(const QString& itens, const QString& notas) {
  return [itens, notas](ProcedureCall& call) {
    const Periodo d = periodo(call, 1, 2);
    const db::SqlCondition f = comissao::filtrodasnotas(QStringLiteral("i"));
    QString tipo = tipodanota(notas);
    tipo.replace(QStringLiteral("n.status"), QStringLiteral("i.status"));
    call.connection().execute(
        QStringLiteral("INSERT INTO ORCAMENTOS.[MOVIMENTOS POR ORCAMENTO] ([NUMERO NOTA], [CODIGO PEDIDO], [CODIGO DO PRODUTO], "
                       "QUANTIDADE, [TIPO NOTA]) SELECT i.[NUMERO NOTA], n.[CODIGO PEDIDO], i.[CODIGO DO PRODUTO], i.QUANTIDADE, "
                       "n.[TIPO NOTA] FROM mestre1.[%1] i INNER JOIN mestre3.[NOTAS POR ORCAMENTO] n ON "
                       "n.[NUMERO DA NOTA] = i.[NUMERO NOTA] AND n.[TIPO NOTA] = %2 "
                       "WHERE n.VENDEDOR = ? AND n.[DATA EMISSAO] >= ? AND n.[DATA EMISSAO] < ?%3")
            .arg(itens, tipo, f.sql),
        db::Params{call.value(0), d.de, d.antes} + f.params);
  };
}

// The note a staged quote line is tied to: its number, day and total, as
// expressions over the line l, its header h and the joined note n.
struct NotaDaLinha {
  QString numero, dia, valor, uniao;
};
const NotaDaLinha kNotaEnviada{QStringLiteral("n.[NUMERO DA NOTA]"), QStringLiteral("n.[DATA EMISSAO]"),
                               QStringLiteral("n.[VALOR TOTAL DA NOTA]"),
                               QStringLiteral("INNER JOIN mestre3.[NOTAS POR ORCAMENTO] n ON n.[CODIGO PEDIDO] = l.ORCAMENTO")};
const NotaDaLinha kSemNota{QStringLiteral("NULL"), QStringLiteral("h.[DATADE EMISSAO]"), QStringLiteral("NULL"), QString()};

// Stages the quote lines that meet `linhas` (a condition over l, h and n).
void exportalinhas(const db::Connection& c, const NotaDaLinha& nota, const QString& linhas, const db::Params& p) {
  c.execute(QStringLiteral("INSERT INTO mestre2.COMISSOES ([NUMERO DO ORCAMENTO], [NUMERO DA NOTA], [DATADE EMISSAO], "
                           "[CODIGO DO CLIENTE], DESCRICAO, SERVICO, UNITARIO, QUANTIDADE, DESCONTO, SUBTOTAL, ORIGINAL, "
                           "[valor da nota], VENDEDOR, [PAGA COMISSAO]) SELECT l.ORCAMENTO, %1, %2, l.[CODIGO DO CLIENTE], "
                           "l.DESCRICAO, l.SERVICO, l.UNITARIO, l.QUANTIDADE, l.DESCONTO, l.SUBTOTAL, l.ORIGINAL, %3, "
                           "h.VENDEDOR, l.[PAGA COMISSAO] FROM ORCAMENTOS.[XPRODUTOS ORC AVULSO] l INNER JOIN "
                           "ORCAMENTOS.[DADOS ORC AVULSOS] h ON h.ORCAMENTO = l.ORCAMENTO %4 WHERE %5")
                .arg(nota.numero, nota.dia, nota.valor, nota.uniao, linhas),
            p);
}

// The lines of the sent notes' quotes: a line sold on a note (same item
// and quantity) carries the note's number, day and total; the others
// carry the quote's day and no note.
void exportacomissao1(ProcedureCall& call) {
  const db::Connection& c = call.connection();
  const QString vendida = QStringLiteral(
      "EXISTS (SELECT 1 FROM ORCAMENTOS.[MOVIMENTOS POR ORCAMENTO] m WHERE m.[NUMERO NOTA] = n.[NUMERO DA NOTA] AND "
      "m.[TIPO NOTA] = n.[TIPO NOTA] AND m.[CODIGO PEDIDO] = l.ORCAMENTO AND m.[CODIGO DO PRODUTO] = l.SERVICO AND "
      "m.QUANTIDADE = l.QUANTIDADE)");
  exportalinhas(c, kNotaEnviada, vendida, {});
  exportalinhas(c, kSemNota,
                QStringLiteral("l.ORCAMENTO IN (SELECT [CODIGO PEDIDO] FROM mestre3.[NOTAS POR ORCAMENTO]) AND NOT EXISTS "
                               "(SELECT 1 FROM mestre2.COMISSOES s WHERE s.[NUMERO DO ORCAMENTO] = l.ORCAMENTO AND "
                               "s.SERVICO = l.SERVICO AND s.QUANTIDADE = l.QUANTIDADE)"),
                {});
}

void exportacomissao2(ProcedureCall& call) {
  const Periodo d = periodo(call, 0, 1);
  exportalinhas(call.connection(), kSemNota,
                QStringLiteral("h.VENDEDOR = ? AND h.[DATADE EMISSAO] >= ? AND h.[DATADE EMISSAO] < ?"),
                {call.value(2), d.de, d.antes});
}

void sumariodenota(ProcedureCall& call) {
  call.connection().execute(QStringLiteral(
      "INSERT INTO [SUMARIO DE NOTAS] ([NUMERO DA NOTA], LINHAS, [valor da nota]) SELECT [NUMERO DA NOTA], "
      "COUNT(*), MAX([valor da nota]) FROM COMISSOES WHERE [NUMERO DA NOTA] IS NOT NULL GROUP BY [NUMERO DA NOTA]"));
}

// --- Write-offs and the report ---------------------------------------------------

// The write-off of the separation by notes, without a cash movement: a
// payment of its own all the same.
void zeracomissoesvenda(ProcedureCall& call) {
  BaixaComissao b;
  b.vendedor = call[0].text();
  b.inicio = call[1].toDate();
  b.fim = call[2].toDate();
  b.porparcela = common::configuracoes().ligado(16);
  b.agora = ui::clock().now();
  const PagamentoComissao p = marcapagas(call.connection(), b);
  if (!p.vazio()) registrapagamento(call.connection(), p, b.vendedor, b.agora, OrigemComissoesDeVenda, QString());
}

// The receivables the minimum passes count: the salesman's paid in the
// period, of the company in hand.
void zeracomissao(ProcedureCall& call) {
  const Periodo d = periodo(call, 1, 2);
  const db::SqlCondition f = comissao::filtrodasnotas();
  call.connection().execute(
      QStringLiteral("UPDATE mestre1.[CONTAS A RECEBER] SET comissaopaga = TRUE WHERE [CODIGO DO VENDEDOR] = ? AND PAGO = TRUE "
                     "AND [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?") +
          f.sql,
      db::Params{call.value(0), d.de, d.antes} + f.params);
}

// The lines of the salesman's quotes issued in the period.
void pagacomissoes(ProcedureCall& call) {
  const Periodo d = periodo(call, 1, 2);
  call.connection().execute(
      QStringLiteral("UPDATE ORCAMENTOS.[XPRODUTOS ORC AVULSO] SET [COMISSAO PAGA] = TRUE WHERE ORCAMENTO IN "
                     "(SELECT ORCAMENTO FROM ORCAMENTOS.[DADOS ORC AVULSOS] WHERE VENDEDOR = ? AND [DATADE EMISSAO] >= ? "
                     "AND [DATADE EMISSAO] < ?)"),
      {call.value(0), d.de, d.antes});
}

void atualizavendedor(ProcedureCall& call) {
  const db::Connection& c = call.connection();
  c.execute(QStringLiteral("DELETE FROM mestre2.VENDEDOR"));
  copialinhas(c, kMestre1, kMestre2, QStringLiteral("VENDEDOR"), QStringLiteral("1 = 1"), {});
}

// The salesman's entries of the last separation by notes, of the company
// in hand.
void transvendor(ProcedureCall& call) {
  const db::Connection& c = call.connection();
  const db::SqlCondition f = comissao::filtrodasentradas();
  c.execute(QStringLiteral("DELETE FROM mestre2.[COMISSOES DE VENDA]"));
  copialinhas(c, kMestre, kMestre2, QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("COMISSIONADO = ?") + f.sql,
              db::Params{call.value(0)} + f.params);
}

}  // namespace

void registraprocedimentoscomissao(db::ProcedureRegistry& r) {
  const auto limpa = [&](const QString& catalogo, const char* nome, const QString& tabela) {
    r.add(catalogo, QString::fromUtf8(nome), {}, esvazia(catalogo, tabela));
  };
  limpa(kMestre2, "LIMPA_COMISSAO_MINIMO", QStringLiteral("COMISSAO POR MINIMO"));
  limpa(kMestre2, "LIMPA_CONTAS_COMISSAO_MINIMO", QStringLiteral("CONTAS A RECEBER"));
  limpa(kMestre2, "LIMPA_ACUMULADAS", QStringLiteral("ACUMULA CONTAS"));
  limpa(kMestre2, "LIMPA_VENDEDOR", QStringLiteral("VENDEDOR"));
  limpa(kMestre2, "LIMPA_COMISSOES", QStringLiteral("COMISSOES"));
  limpa(kMestre3, "LIMPA_NOTAS_POR_ORCAMENTO", QStringLiteral("NOTAS POR ORCAMENTO"));
  limpa(kMestre2, "LIMPA_NOTAS_INTEGRACAO", QStringLiteral("SUMARIO DE NOTAS"));
  limpa(kMestre2, "LIMPA_NOTA", QStringLiteral("SUMARIO DE NOTAS"));
  limpa(kOrcamentos, "LIMPA_MOVIMENTOS", QStringLiteral("MOVIMENTOS POR ORCAMENTO"));
  limpa(kMestre2, "EXCLUI_RELATORIO_COMISSAO", QStringLiteral("RELATORIO COMISSOES"));

  r.add(kMestre1, QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_PRODUTOS"), kVendedorPeriodo,
        criaprodutos(QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("NOTAS")));
  r.add(kMestre1, QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_PRODUTOS1"), kVendedorPeriodo,
        criaprodutos(QStringLiteral("MOVIMENTOS VENDAS1"), QStringLiteral("NOTAS1")));
  r.add(kMestre1, QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_PRODUTOS2"), kVendedorPeriodo,
        criaprodutos(QStringLiteral("MOVIMENTOS VENDAS NFCE"), QStringLiteral("NFCE")));
  r.add(kMestre1, QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_SERVICOS"), kVendedorPeriodo,
        criaservicos(QStringLiteral("MOVIMENTO VENDAS SERVICOS"), QStringLiteral("NOTAS")));
  r.add(kMestre1, QStringLiteral("CRIAR_COMISSAO_POR_MINIMO_SERVICOS_EX"), kVendedorPeriodo,
        criaservicos(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), QStringLiteral("NOTAS1")));
  r.add(kMestre1, QStringLiteral("EXPORTA_CONTAS_PARA_COMISSÃO"), kVendedorPeriodo, exportacontas);
  for (int n = 1; n <= 4; ++n) r.add(kMestre2, QStringLiteral("ATUALIZA_CONTAS_COMISSOES%1").arg(n), {}, atualizacontas);
  r.add(kMestre1, QStringLiteral("EXPORTA_VENDEDOR_P_MESTRE2"), {kVendedor}, exportavendedor);

  r.add(kMestre1, QStringLiteral("ENVIA_NOTAS_ORCAMENTOS1"), kVendedorPeriodo, envianotas(QStringLiteral("NOTAS")));
  r.add(kMestre1, QStringLiteral("ENVIA_NOTAS_ORCAMENTOS2"), kVendedorPeriodo, envianotas(QStringLiteral("NOTAS1")));
  r.add(kMestre1, QStringLiteral("ENVIA_SERVICOS_ORCAMENTOS"), kVendedorPeriodo,
        envialinhas(QStringLiteral("MOVIMENTO VENDAS SERVICOS"), QStringLiteral("NOTAS")));
  r.add(kMestre1, QStringLiteral("ENVIA_SERVICOS_ORCAMENTOS_SERVICOS"), kVendedorPeriodo,
        envialinhas(QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), QStringLiteral("NOTAS1")));
  r.add(kMestre1, QStringLiteral("ENVIA_PRODUTOS_ORCAMENTOS"), kVendedorPeriodo,
        envialinhas(QStringLiteral("MOVIMENTOS VENDAS"), QStringLiteral("NOTAS")));
  r.add(kMestre1, QStringLiteral("ENVIA_PRODUTOS_ORCAMENTOS_SERVICOS"), kVendedorPeriodo,
        envialinhas(QStringLiteral("MOVIMENTOS VENDAS1"), QStringLiteral("NOTAS1")));
  r.add(kOrcamentos, QStringLiteral("EXPORTA_COMISSAO1"), {}, exportacomissao1);
  r.add(kOrcamentos, QStringLiteral("EXPORTA_COMISSAO2"), {kInicio, kFim, kVendedor}, exportacomissao2);
  r.add(kMestre2, QStringLiteral("SUMARIO_DE_NOTA"), {}, sumariodenota);

  r.add(kMestre, QStringLiteral("ZERAR_COMISSAO"), kVendedorPeriodo, zeracomissao);
  r.add(kMestre1, QStringLiteral("ZERAR_COMISSOES_VENDA"), kVendedorPeriodo, zeracomissoesvenda);
  r.add(kMestre3, QStringLiteral("PAGA_COMISSOES"), kVendedorPeriodo, pagacomissoes);
  r.add(kMestre1, QStringLiteral("ATUALIZAVENDEDOR"), {}, atualizavendedor);
  r.add(kMestre1, QStringLiteral("TRANSVENDOR"), {kVendedor}, transvendor);
}

}  // namespace sales
