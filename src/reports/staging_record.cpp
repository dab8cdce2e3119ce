/*
 * Stages the data of one catalogue choice and fills the shared print request for it.
 * preparacatalogo empties the request, then leads the choice through the steps of Preparo in a
 * fixed order; a step acts when the data set's name, the position in the report list, the
 * description or the template matches. A step usually empties its work tables, has rows copied and
 * totalled, and writes formulas into the request. The period lives in Preparo and changes as
 * questions are answered. Throwing Parar ends the run with a reason, while database errors pass on
 * to the caller.
 */
#include "reports/staging_record.h"

#include <QRegularExpression>

#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/report/formula_literal.h"
#include "registers/register_values.h"
#include "reports/company_documents.h"

namespace reports {

namespace {

// A staging step ends the print action without printing.
struct Parar {
  Parada motivo;
};

// Hands on the connection's key, not the connection. The values go by position, so their order in
// a call must be the one the procedure expects.
void procedimento(const db::Connection& conexao, const char* nome, const common::ProcedureValues& valores = {}) {
  common::executaprocedure(conexao.key(), QString::fromUtf8(nome), valores);
}

// Drops any time of day, so the result is the same before and after a step has added hours to the
// period. A text that is no date raises a conversion error, which is not a Parar and so leaves
// preparacatalogo as an exception.
QDate dia(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid())
    throw db::DbError(db::err::ConversionFailed, QStringLiteral("data inválida: \"%1\"").arg(texto));
  return d->date();
}

QString data(const QString& texto) { return report::dateArguments(dia(texto)); }

// The user's conditions next to a period range, kept apart by parentheses.
QString junta(const QString& juncao, const QString& condicoes) { return juncao + u'(' + condicoes + u')'; }

// A client code laid out with five digits ("7" gives 00007); a text that is
// no number stays as typed.
QString codigocliente(const QString& texto) {
  // An empty text does not match and comes back empty, which the work order step takes as a
  // refusal.
  static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
  if (!digitos.match(texto).hasMatch()) return texto;
  QString n = texto;
  while (n.size() > 1 && n.startsWith(u'0')) n.remove(0, 1);
  // Zeros are stripped down to the last digit and then filled up again: 000 gives 00000, 0000123
  // gives 00123, and a code longer than five digits keeps its full length.
  return n.rightJustified(5, u'0');
}

QString listacolunas(const char* const* nomes, size_t n) {
  QStringList l;
  for (size_t i = 0; i < n; ++i) l << u'[' + QString::fromUtf8(nomes[i]) + u']';
  return l.join(QStringLiteral(", "));
}

// These column lists go into both halves of an INSERT with SELECT, so a name must exist in the
// source table and in the copy. Columns are named one by one, and those not listed are not copied.
const char* const kFornecedor[] = {"CODIGO", "FORNECEDOR", "NOME FANTASIA", "ENDERECO", "RESPONSAVEL",
                                   "BAIRRO", "ESTADO",     "CIDADE",        "CEP",      "TELEFONE",
                                   "FAX",    "CGC",        "INSC ESTAT",    "OBS",      "email"};
const char* const kCliente[] = {"CODIGO DO CLIENTE",
                                "CLIENTE",
                                "ATIVO",
                                "CODIGO ANTIGO",
                                "RESPONSAVEL",
                                "ENDEREÇO",
                                "BAIRRO",
                                "ESTADO",
                                "CIDADE",
                                "CEP",
                                "DDD 1",
                                "TELEFONE 1",
                                "RAMAL",
                                "DDD 2",
                                "TELEFONE 2",
                                "DDD FAX",
                                "FAX",
                                "FONTE",
                                "ANIVERSARIO RESPONSAVEL",
                                "CGC",
                                "INCESTAT"};
// The names have to match the table's exactly, double spaces included, as in "VALOR PAGO  EM
// CHEQUE".
const char* const kReceber[] = {"CODIGO",
                                "DATA LANCAMENTO",
                                "DATA EMISSAO",
                                "DATA VENCIMENTO",
                                "CODIGO CLIENTE",
                                "TITULO",
                                "CENTRO DE CUSTO",
                                "TOTAL DA NOTA",
                                "VALOR DESTA PARCELA",
                                "VALOR DESCONTO",
                                "VALOR DA MORA",
                                "TOTAL DA MORA",
                                "VALOR DA MULTA",
                                "VALOR TOTAL A PAGAR",
                                "PAGO",
                                "VENCIDO",
                                "DATA DO PAGAMENTO",
                                "ATRASOS EM DIAS",
                                "NUMERO DO BANCO",
                                "CARTEIRA",
                                "VALOR EM DINHEIRO",
                                "COMISSAO",
                                "CODIGO DO VENDEDOR",
                                "VENDEDOR",
                                "VALOR PAGO  EM CHEQUE",
                                "NUMERO DO CHEQUE",
                                "BOM PARA",
                                "BANCO",
                                "CONTA CORRENTE",
                                "IMPRESSO",
                                "NOME CLIENTE",
                                "NUMERO DA NOTA",
                                "SEPARADO",
                                "CAIXA",
                                "CONTA",
                                "PARCIAL",
                                "gerou nova",
                                "numero nova",
                                "saldo empresa",
                                "cnpj"};
const char* const kPagar[] = {"CODIGO",
                              "DATA LANCAMENTO",
                              "DATA EMISSAO",
                              "DATA VENCIMENTO",
                              "CODIGO DO CEDENTE",
                              "NOME DO CEDENTE",
                              "TITULO",
                              "CENTRO DE CUSTO",
                              "VALOR DESTA PARCELA",
                              "VALOR DESCONTO",
                              "VALOR DA MORA",
                              "VALOR DA MULTA",
                              "VALOR TOTAL A PAGAR",
                              "PAGO",
                              "VENCIDO",
                              "DATA DO PAGAMENTO",
                              "ATRASOS EM DIAS",
                              "VALOR PAGO EM DINHEIRO",
                              "VALOR PAGO  EM CHEQUE",
                              "NUMERO DO CHEQUE",
                              "CONTA CORRENTE",
                              "OBS",
                              "CAIXA",
                              "CONTA",
                              "PARCIAL",
                              "GEROU NOVA",
                              "NUMERO NOVA",
                              "SALDO EMPRESA",
                              "MORA",
                              "MULTA"};

template <size_t N>
QString listacolunas(const char* const (&nomes)[N]) {
  return listacolunas(nomes, N);
}

// One run of the staging: the keys, the questions and the period as the
// steps change it.
struct Preparo {
  const ConexoesCatalogo& c;
  PerguntasCatalogo& perguntas;
  // A copy of the caller's period; questions replace it, some steps add hours, and it goes back in
  // the result.
  Periodo periodo;

  common::ProcedureValues doperiodo() const { return {periodo.inicial, periodo.final}; }

  // The period question: a refusal ends the action.
  void pedeperiodo() {
    const PeriodoPedido r = perguntas.periodo();
    // Stored before the answer is tested, so even a refused period goes back to the caller.
    periodo = r.periodo;
    if (!r.aceito) throw Parar{Parada::Recusada};
  }

  // Bounds of the period for a statement: from the start day's midnight to
  // the midnight after the last day, so the whole last day counts.
  db::Params limites() const {
    // For use with >= on the first value and < on the second: a period from 01/01 to 31/01 gives
    // the midnights that open 01/01 and 01/02. Hours already added to the texts make no
    // difference, as dia drops them.
    return {QDateTime(dia(periodo.inicial), QTime(0, 0)), QDateTime(dia(periodo.final).addDays(1), QTime(0, 0))};
  }

  // "PERI = '...'" (P1) or "PERI ='...'" (P2).
  QString formulaperiodo(bool espaco) const {
    return QStringLiteral("PERI =") + (espaco ? QStringLiteral(" ") : QString()) +
           report::textLiteral(QStringLiteral("Período Inicial.: ") + periodo.inicial + QStringLiteral(" até ..: ") +
                               periodo.final);
  }

  // A date field bounded by the period.
  QString intervalo(const QString& campo) const {
    // Text for the report's selection formula, not for SQL. Both ends are whole days and both are
    // included.
    return campo + QStringLiteral(" >= DATE(") + data(periodo.inicial) + QStringLiteral(") and ") + campo +
           QStringLiteral(" <= DATE(") + data(periodo.final) + u')';
  }

  // The cash flow of the register asked, over the period.
  void fluxodecaixa() {
    // Uses the period already held, so the caller must have asked for it. Register 0 is accepted,
    // since the optional is tested and not the number; a false from preparafluxocaixa counts as a
    // refusal.
    const std::optional<qint16> caixa = perguntas.caixa();
    if (!caixa || !common::preparafluxocaixa(c.bnc, periodo.inicial, periodo.final, *caixa)) throw Parar{Parada::Recusada};
  }

  // --- Quotes sent, purchase orders, work orders, clients ------------------------------

  void orcamentospedidosordens(const EscolhaCatalogo& e) {
    // Spelled without the cedilla; orcamentoscomissoes handles ORÇAMENTOS ENVIADOS, so a name
    // matches one of the two steps at most.
    if (e.tabela == QLatin1String("ORCAMENTOS ENVIADOS") && e.posicao == 0) {
      pedeperiodo();
      procedimento(c.bnc3, "EXCLUI_ORC");
      procedimento(c.bnc7, "ANEXAR_EMITIDOS1", doperiodo());
    }

    if (e.tabela == QLatin1String("COMPRAS DE MATERIAIS PEDIDO")) {
      // A fresh copy of the suppliers beside the purchase orders; a copy that
      // fails leaves the previous one.
      db::Transaction tx(c.bnc1.database());
      c.bnc1.execute(QStringLiteral("DELETE FROM [cadastro de fornecedor]"));
      c.bnc.execute(QStringLiteral("INSERT INTO mestre.[CADASTRO DE FORNECEDOR] (%1) SELECT %1 FROM [CADASTRO DE FORNECEDOR]")
                        .arg(listacolunas(kFornecedor)));
      tx.commit();
    }

    if (e.tabela == QLatin1String("ORDEM") && (e.posicao == 0 || e.posicao == 1)) {
      // Emptied before the questions, so a refusal or an unknown client leaves this work table
      // empty.
      procedimento(c.bnc3, "LIMPA_NOVA_HIDRO");
      const QString codigo = codigocliente(perguntas.texto(Entrada::CodigoDoCliente));
      if (codigo.isEmpty()) throw Parar{Parada::Recusada};
      if (!registers::clienteexiste(c.bnc, codigo)) throw Parar{Parada::ClienteNaoCadastrado};
      periodo = perguntas.periodo().periodo;  // not tested: a refused period stages with empty texts
      procedimento(c.bnc4, "ENVIAOS", {codigo, periodo.inicial, periodo.final});
      // The copy holds just the client asked about; without the DELETE the clients of earlier
      // prints would stay in it.
      c.bnc3.execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
      c.bnc.execute(QStringLiteral("INSERT INTO mestre2.[CADASTRO DE CLIENTES] (%1) SELECT %1 FROM [CADASTRO DE CLIENTES] "
                                   "WHERE [CODIGO DO CLIENTE] = ?")
                        .arg(listacolunas(kCliente)),
                    {codigo});
      procedimento(c.bnc4, "ENVIAOSNOVA", {codigo, periodo.inicial, periodo.final});
    }
  }

  // Tells the report by its description. Accented texts are compared through QStringLiteral, as
  // QLatin1String would read their UTF-8 bytes as separate characters.
  void clientes(const EscolhaCatalogo& e) {
    if (e.tabela != QLatin1String("CADASTRO DE CLIENTES") || e.descricao != QStringLiteral("Conciliação de Notas por Cliente"))
      return;
    const PeriodoPedido anos = perguntas.anos(periodo);
    periodo = anos.periodo;
    if (!anos.aceito) throw Parar{Parada::Recusada};
    procedimento(c.bnc, "ANEXA_CLIENTE_DO_ANO", doperiodo());
  }

  // --- Receivables, payables, cash flow ------------------------------------------------------

  void contas(const EscolhaCatalogo& e) {
    common::ReportRequest& r = common::relatorio();
    // Appends the time to texts that hold a bare date, so it must run once and right after
    // pedeperiodo; a second run would append it again.
    const auto horas = [this] {
      periodo.inicial += QStringLiteral(" 00:00:00");
      periodo.final += QStringLiteral(" 23:59:00");
    };
    if (e.tabela == QLatin1String("CONTAS A RECEBER")) {
      const QString modelo = r.nomerelatorio.toUpper();
      // Found by description ahead of the templates, so a cash flow does not go through the
      // receivables copy, whatever its template.
      if (e.descricao == QLatin1String("Fluxo do Caixa")) {
        pedeperiodo();
        fluxodecaixa();
      } else if (modelo == QLatin1String("CT0003") || modelo == QLatin1String("CT0006")) {
        pedeperiodo();
        horas();
        procedimento(c.bnc, "ATUALIZA_A_RECEBER");
        procedimento(c.bnc3, "LIMPA_CONTAS");
        // The company in hand's receivables due in the period.
        const db::SqlCondition f = filtrodaempresa();
        // The company filter follows the second marker directly and its values are appended after
        // the two bounds, so markers and values keep the same order. limites turns the period into
        // days again, whatever horas added.
        c.bnc.execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS A RECEBER] (%1) SELECT %1 FROM [CONTAS A RECEBER] "
                                     "WHERE [DATA VENCIMENTO] >= ? AND [DATA VENCIMENTO] < ?%2")
                          .arg(listacolunas(kReceber), f.sql),
                      limites() + f.params);
      }
    }
    if (e.tabela == QLatin1String("CONTAS A PAGAR")) {
      if (e.posicao == 1) {
        pedeperiodo();
        fluxodecaixa();
      } else if (e.posicao == 2) {
        // regrascomuns later gives this position the template CC0004.
        pedeperiodo();
        horas();
        procedimento(c.bnc3, "LIMPA_CONTAS_A_PAGAR");
        procedimento(c.bnc, "APAGAR_PAGAS", doperiodo());
        r.todasasempresas = common::TodasEmpresas::PagarDoCatalogo;
      } else if (e.posicao == 3) {
        pedeperiodo();
        horas();
        procedimento(c.bnc, "ATUALIZA_A_PAGAR");
        procedimento(c.bnc3, "LIMPA_CONTAS_A_PAGAR");
        // The payables paid in the period, of every company, and so their print.
        const db::SqlCondition f = common::semfiltro(common::TodasEmpresas::PagarDoCatalogo);
        // Just the two bounds are bound, so the text from semfiltro must not bring a marker of its
        // own.
        c.bnc.execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS PAGAR] (%1) SELECT %1 FROM [CONTAS PAGAR] "
                                     "WHERE [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?%2")
                          .arg(listacolunas(kPagar), f.sql),
                      limites());
        r.todasasempresas = common::TodasEmpresas::PagarDoCatalogo;
      }
    }
  }

  // --- Fiscal notes ---------------------------------------------------------------------

  void notas(const EscolhaCatalogo& e) {
    if (e.tabela != QLatin1String("NOTAS")) return;
    common::ReportRequest& r = common::relatorio();
    // To the minute here, where contas adds seconds as well; again to be run once for each period
    // asked.
    const auto horas = [this] {
      periodo.inicial += QStringLiteral(" 00:00");
      periodo.final += QStringLiteral(" 23:59");
    };
    const auto limpa = [this] {
      procedimento(c.bnc1, "LIMPA_NOTAS");
      procedimento(c.bnc1, "LIMPA_TOTAIS_DAS_NOTAS");
    };

    if (e.descricao == QLatin1String("Notas Tributaveis Geral")) {
      pedeperiodo();
      horas();
      limpa();
      procedimento(c.bnc1, "LIMPA_TOTALIZA_NOTAS");
      // The instalment question comes only after a yes for the series, so it can be asked once for
      // each of the two; a yes picks the procedure with cctr in its name.
      if (perguntas.confirma(Confirmacao::NotasSerieU))
        procedimento(c.bnc, perguntas.confirma(Confirmacao::Parcelamento) ? "nfgeralcctr" : "nfgeral", doperiodo());
      if (perguntas.confirma(Confirmacao::NotasSerieA))
        procedimento(c.bnc, perguntas.confirma(Confirmacao::Parcelamento) ? "nfgeralcctr1" : "nfgeral1", doperiodo());
    }

    if (e.posicao == 0) {
      pedeperiodo();
      horas();
      limpa();
      procedimento(c.bnc1, "LIMPA_TOTALIZA_NOTAS");
      // The answers are kept because the totals need them again: both series are gathered first
      // and then totalled, without asking twice.
      const bool u = perguntas.confirma(Confirmacao::NotasSerieU);
      if (u) procedimento(c.bnc, "ENVIA_NOTAS_TRIBUTAVEIS", doperiodo());
      const bool a = perguntas.confirma(Confirmacao::NotasSerieA);
      if (a) procedimento(c.bnc, "ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS", doperiodo());
      if (u) procedimento(c.bnc, "TOTALIZA_NOTAS_TRIBUTAVEIS", doperiodo());
      if (a) procedimento(c.bnc, "TOTALIZA_NOTAS_TRIBUTAVEIS_SERVICOS", doperiodo());
      const db::Connection& mestre = c.bnc1;
      if (u || a) {
        // A row of zeros is added when the totals left none, so that TOTALIZA_NOTAS starts from at
        // least one row.
        if (db::toInteger(mestre.scalar(QStringLiteral("SELECT COUNT(*) FROM [SOMA TOTAIS DE NOTAS]"))) == 0)
          mestre.execute(
              QStringLiteral("INSERT INTO [SOMA TOTAIS DE NOTAS] ([VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                             "[TOTAL GERAL DE NOTAS]) VALUES (0, 0, 0, 0)"));
        procedimento(c.bnc1, "TOTALIZA_NOTAS");
      }
      db::RecordSet totais =
          mestre.query(QStringLiteral("SELECT [VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                                      "[TOTAL GERAL DE NOTAS] FROM [SOMA TOTAIS DE NOTAS]"));
      // With both series refused no row of zeros is added above, so an empty table is possible and
      // ends in this error.
      if (totais.count() == 0) throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Não há totais das notas"));
      totais.moveFirst();
      // The totals go into formula slots of their own; the company's letterhead stays.
      const auto texto = [&](const char* nome, int i) {
        // A null total becomes the bare number 0, a value a quoted money text.
        return totais[i].isNull()
                   ? QString::fromLatin1(nome) + QStringLiteral(" = 0")
                   : QString::fromLatin1(nome) + QStringLiteral(" = ") + report::textLiteral(totais[i].toMoney().format());
      };
      r.formula1 = texto("servicos", 0);
      r.formula2 = texto("produtos", 1);
      r.formula3 = texto("novos", 2);
      r.formula4 = texto("totalgeral", 3);
    } else if (e.posicao == 1) {
      pedeperiodo();
      limpa();
      const bool u = perguntas.confirma(Confirmacao::NotasSerieUNaoTributaveis);
      if (u) procedimento(c.bnc, "ENVIA_NOTAS_N_TRIBUTAVEIS", doperiodo());
      const bool a = perguntas.confirma(Confirmacao::NotasSerieA);
      if (a) procedimento(c.bnc, "ENVIA_NOTAS_N_TRIBUTAVEIS_SERVICOS", doperiodo());
      procedimento(c.bnc1, "LIMPA_TOTALIZA_NOTAS");
      // Each series is totalled when its notes were gathered.
      if (u) procedimento(c.bnc, "TOTALIZA_NOTAS_N_TRIBUTAVEIS", doperiodo());
      if (a) procedimento(c.bnc, "TOTALIZA_NOTAS_N_TRIBUTAVEIS_SERVICOS", doperiodo());
      procedimento(c.bnc1, "TOTALIZA_NOTAS");
    } else if (e.posicao == 4) {
      pedeperiodo();
      procedimento(c.bnc3, "EXCLUI_DEBITO");
      procedimento(c.bnc3, "EXCLUI_TOTAIS_ICMS");
      procedimento(c.bnc, "TOTALIZA_COMPRA", doperiodo());
      procedimento(c.bnc, "TOTALIZA_ICMISS", doperiodo());
      procedimento(c.bnc3, "ATUALIZA_DEBITO_CREDITO");
      // Emptied just before ANEXA_DEBITO_CREDITO appends, so the rows of an earlier print do not
      // mix with the new ones.
      procedimento(c.bnc3, "EXCLUI_DEBITO_CREDITO");
      procedimento(c.bnc3, "ANEXA_DEBITO_CREDITO");
    }
  }

  // --- Management reports ------------------------------------------------------------------

  // Positions 5 (fixed costs) and 6 (production by equipment), on the period
  // the cost step asked.
  void gerencialproducao(const EscolhaCatalogo& e) {
    common::ReportRequest& r = common::relatorio();
    // Switches three of the procedures below; the others run alike for both reports.
    const bool equipamento = e.posicao == 6;
    procedimento(c.bnc4, "ENVIA_PECAS_A_MESTRE1", doperiodo());
    procedimento(c.bnc1, "LIMPA_SESSAO_DE_CUSTO");
    procedimento(c.bnc1, "LIMPA_NIVEL_CENTRO_DE_CUSTO");
    procedimento(c.bnc, "EXPORTA_SESSAO_DE_CUSTO");
    procedimento(c.bnc, "EXPORTA_nivel_DE_CUSTO");
    procedimento(c.bnc3, "EXCLUI_GASTOS");
    procedimento(c.bnc1, equipamento ? "ANEXA_CAIXA_AO_GASTO1" : "ANEXA_CAIXA_AO_GASTO", doperiodo());
    procedimento(c.bnc4, "ATUALIZA_DATA_PECAS");
    procedimento(c.bnc, equipamento ? "GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA" : "GASTOS_DE_BAIXAS_POR_FIXOS", doperiodo());
    procedimento(c.bnc4, "EXCLUI_NIVEL");
    procedimento(c.bnc4, "EXCLUI_SESSAO");
    procedimento(c.bnc, "EXPORTA_NIVEL");
    procedimento(c.bnc, "EXPORTA_SESSAO");
    procedimento(c.bnc, equipamento ? "GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA" : "GASTOS_DE_PRODUCAO_POR_FIXOS", doperiodo());
    procedimento(c.bnc4, "EXCLUI_ORDEM1");
    procedimento(c.bnc4, "ANEXA_A_ORDEM2", doperiodo());
    procedimento(c.bnc4, "SINTETIZA_EQUIPAMENTOS1");
    db::RecordSet total = c.bnc4.query(QStringLiteral("select * from [total produzido]"));
    if (total.count() == 0) throw Parar{Parada::SemTotalProduzido};
    total.moveFirst();
    // QString::number writes a decimal point whatever the locale: 1234.5 gives "totalpro =
    // 1234.5". It goes to formula2 because gerencial puts the period line into formula1.
    r.formula2 = QStringLiteral("totalpro = ") + QString::number(total[0].toDouble(), 'g', 15);
    if (total[0].toDouble() == 0) throw Parar{Parada::SemTotalProduzido};
  }

  void gerencial(const EscolhaCatalogo& e) {
    if (e.tabela != QLatin1String("GERENCIAL")) return;
    common::ReportRequest& r = common::relatorio();
    // Asked before anything is staged, so a refusal leaves the work tables as they were.
    if (!perguntas.liberagerencial()) throw Parar{Parada::Recusada};
    const int p = e.posicao;
    // Reads the period when called, so it must follow pedeperiodo. The title "Contas Pagas - "
    // gives a text that runs on with "Período Inicial", the first day, "Período Final" and the
    // last day.
    const auto linha = [this](const QString& titulo) {
      return QStringLiteral("periodo = ") + report::textLiteral(titulo + QStringLiteral("Período Inicial ") + periodo.inicial +
                                                                QStringLiteral(" Período Final ") + periodo.final);
    };

    if (p == 1) {
      pedeperiodo();
      procedimento(c.bnc, "ATUALIZA_PECAS", doperiodo());
    }
    // Positions 5 and 6 share the cost step with position 0 and then go on to gerencialproducao on
    // the same period, without a second question.
    if (p == 0 || p == 5 || p == 6) {
      pedeperiodo();
      procedimento(c.bnc3, "EXCLUI_GASTOS");
      procedimento(c.bnc,
                   p == 5   ? "GASTOS_DE_CONTAS_POR_CUSTO_FIXO"
                   : p == 6 ? "GASTOS_DE_CONTAS_POR_CUSTO1"
                            : "GASTOS_DE_CONTAS_POR_CUSTO",
                   doperiodo());
      procedimento(c.bnc3, "LIMPA_ORCAMENTO");
      procedimento(c.bnc3, "LIMPA_NIVEL");
      procedimento(c.bnc, "ENVIA_NIVEL");
      // Month of the first day and year of the last: a period within March gives "03" and the
      // four-digit year.
      procedimento(c.bnc, "ENVIA_ORCAMENTO",
                   {dia(periodo.inicial).toString(QStringLiteral("MM")), dia(periodo.final).toString(QStringLiteral("yyyy"))});
      if (p == 0) r.formula1 = linha(QStringLiteral("Contas Pagas - "));
    }
    if (p == 2) {
      pedeperiodo();
      procedimento(c.bnc3, "EXCLUI_GASTOS");
      procedimento(c.bnc, "GASTOS_DE_CONTAS_POR_CUSTO_REC", doperiodo());
      r.formula1 = linha(QStringLiteral("Contas Recebidas - "));
    }
    if (p == 3) {
      pedeperiodo();
      procedimento(c.bnc3, "EXCLUI_GASTOS");
      procedimento(c.bnc4, "ATUALIZA_DATA_PECAS");
      procedimento(c.bnc4, "ENVIA_PECAS_A_MESTRE1", doperiodo());
      procedimento(c.bnc, "GASTOS_DE_BAIXAS_POR_CUSTO", doperiodo());
      procedimento(c.bnc, "GASTOS_DE_PRODUCAO_POR_CUSTO", doperiodo());
      r.formula1 = linha(QStringLiteral("Baixas de Estoque - "));
    }
    if (p == 5 || p == 6) {
      // May throw for lack of a total; the period line is written only after it has passed.
      gerencialproducao(e);
      r.formula1 = linha(QString());
    }
    if (p == 4) {
      // The profit report.
      pedeperiodo();
      // The second half of this report is in regrascomuns, which stages its parts and writes
      // formula1 from the period asked here.
      procedimento(c.bnc3, "LIMPA_LUCRO_LIQUIDO");
      procedimento(c.bnc, "LUCRO_LIQUIDO_PRODUTOS", doperiodo());
      procedimento(c.bnc, "LUCRO_LIQUIDO_SERVICOS", doperiodo());
      procedimento(c.bnc3, "LIMPA_PAGAMENTO_LIQUIDO");
      procedimento(c.bnc3, "LIMPA_TOTAIS_ICMSISS");
      procedimento(c.bnc, "TOTALIZA_ICMISS", doperiodo());
      procedimento(c.bnc, "PAGAMENTO_LIQUIDO", doperiodo());
      db::RecordSet pagamento;
      pagamento.open(c.bnc3, QStringLiteral("SELECT * FROM [PAGAMENTO LIQUIDO]"));
      // ATUALIZA_PAGAMENTO_LIQUIDO brings existing rows up to date, so an empty table first gets
      // one.
      if (pagamento.count() == 0) {
        pagamento.addNew();
        for (int i = 1; i <= 4; ++i) pagamento.set(i, 0);
        pagamento.update();
      }
      procedimento(c.bnc3, "ATUALIZA_PAGAMENTO_LIQUIDO");
    }
  }

  // --- Quotes sent with a remark, purchase forecast, commissions ---------------------------

  void orcamentoscomissoes(const EscolhaCatalogo& e) {
    if (e.tabela == QStringLiteral("ORÇAMENTOS ENVIADOS")) {
      if (e.posicao == 0) {
        pedeperiodo();
        procedimento(c.bnc3, "EXCLUI_ORC");
        // A yes needs a remark: an empty one counts as a refusal, and a long one is cut to 150
        // characters.
        if (perguntas.confirma(Confirmacao::EspecificarObservacao)) {
          const QString obs = perguntas.texto(Entrada::Observacao);
          if (obs.isEmpty()) throw Parar{Parada::Recusada};
          procedimento(c.bnc7, "ANEXAREMITIDOS", {periodo.inicial, periodo.final, obs.left(150)});
        } else {
          procedimento(c.bnc7, "ANEXAR_EMITIDOS1", doperiodo());
        }
      } else if (e.posicao == 1) {
        pedeperiodo();
        procedimento(c.bnc, "EXCLUIR_PREVISAO");
        procedimento(c.bnc3, "PREVISAO_DE_COMPRA", {periodo.inicial});
      }
    }
    if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 1) {
      pedeperiodo();
      const QString pecas = perguntas.texto(Entrada::PercentualPecas);
      const QString servicos = perguntas.texto(Entrada::PercentualServicos);
      // One percentage is enough: 0 and 5 go on, 0 and 0 stop. The numbers serve this test alone;
      // the procedure gets the texts as typed.
      if (company::numeroinicial(pecas) == 0 && company::numeroinicial(servicos) == 0) throw Parar{Parada::SemPercentual};
      procedimento(c.bnc3, "EXCLUI_COMISSOES");
      procedimento(c.bnc, "EXPORTA_COMISSOES_GERENTE", {periodo.inicial, periodo.final, pecas, servicos, e.somentequitadas});
    }
  }

  // --- Rules of every table, and the ones of the later reports --------------------------------

  void regrascomuns(const EscolhaCatalogo& e) {
    common::ReportRequest& r = common::relatorio();
    // A single character cannot be a condition, so it is left out here. preparacatalogo also puts
    // the conditions into formulaselecao when no step has filled it.
    if (e.condicoes.trimmed().size() > 1) r.formulaselecao2 = e.condicoes;
    if (e.tabela == QLatin1String("CONTAS A PAGAR") && e.posicao == 2) r.nomerelatorio = QStringLiteral("CC0004");
    // The materials' reports read the stock, which is one for every company.
    if (e.tabela == QLatin1String("MATERIAIS")) r.todasasempresas = common::TodasEmpresas::EstoqueDoProduto;
    if (e.tabela == QLatin1String("GERENCIAL") && e.posicao == 4) {
      // Uses the period that gerencial asked for, so this must run after it.
      procedimento(c.bnc4, "LIMPA_PECAS1");
      procedimento(c.bnc4, "EXPORTA_PARAPECAS1", doperiodo());
      r.formula1 = formulaperiodo(false);
    }
    // No step asks a period for this position, so the line shows the one the caller passed in.
    if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 0) r.formula1 = formulaperiodo(true);
    if (e.tabela == QLatin1String("CADASTRO DE CLIENTES") && e.descricao == QStringLiteral("Conciliação de Notas por Cliente"))
      r.formula1 = formulaperiodo(true);
  }

  // Runs after regrascomuns because position 6 writes over the formulaselecao2 set there. Template
  // and position are tested one by one, not as alternatives, so a report may meet more than one of
  // the blocks.
  void materiais(const EscolhaCatalogo& e) {
    common::ReportRequest& r = common::relatorio();
    const QString condicoes = e.condicoes.trimmed();
    const QString modelo = r.nomerelatorio.toUpper();
    if (e.tabela == QLatin1String("MATERIAIS")) {
      procedimento(c.bnc, "somarquanti");
      procedimento(c.bnc1, "EXPORTANIVEIS");
      const QString notas = QStringLiteral("{NOTAS.DATA EMISSAO}");
      if (modelo == QLatin1String("MS0015")) {
        pedeperiodo();
        // Both forms keep the same notes out: cancelled ones, those with reter set and those with
        // CPOF 5101. The parentheses from junta matter when the conditions hold an or: period AND
        // (a or b) keeps the period for both, while period AND a or b would let b through from any
        // date.
        r.formulaselecao =
            condicoes.isEmpty()
                ? intervalo(notas) + QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND {NOTAS.CPOF} <> '5101' AND NOT {NOTAS.reter}")
                : intervalo(notas) + junta(QStringLiteral(" AND "), condicoes) +
                      QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND NOT {NOTAS.reter} AND {NOTAS.CPOF} <> '5101'");
      }
      if (e.posicao == 2) {
        pedeperiodo();
        r.formula1 = formulaperiodo(true);
        r.formulaselecao = intervalo(notas) + (condicoes.isEmpty() ? QString() : junta(QStringLiteral(" AND "), condicoes)) +
                           QStringLiteral(" AND NOT {NOTAS.CANCELADA}");
      }
      if (e.posicao == 1) {
        pedeperiodo();
        r.formula1 = formulaperiodo(true);
        r.formulaselecao = intervalo(QStringLiteral("{compras.DATA do recebimento}")) +
                           (condicoes.isEmpty() ? QString() : junta(QStringLiteral(" AND "), condicoes));
      }
      if (modelo == QLatin1String("MS0012")) {
        pedeperiodo();
        r.formula1 = formulaperiodo(true);
        // The conditions are not joined here; regrascomuns has already put them into
        // formulaselecao2.
        r.formulaselecao = intervalo(QStringLiteral("{minimo.DATA}"));
      }
      if (e.posicao == 6) {
        pedeperiodo();
        r.formula1 = formulaperiodo(true);
        // The two formulas change places: the period takes formulaselecao2, and the conditions
        // stored there by regrascomuns move to formulaselecao.
        r.formulaselecao2 = intervalo(QStringLiteral("{MOVIMENTO_ESTOQUE.DATA DO LANCAMENTO}"));
        if (!condicoes.isEmpty()) r.formulaselecao = condicoes;
      }
    }
    // The two data sets differ in the final 1, which also decides between the tables NOTAS and
    // NOTAS1; the rest is the same for both.
    for (const char* t : {"MOVIMENTO VENDAS SERVICOS", "MOVIMENTO VENDAS SERVICOS1"}) {
      if (e.tabela != QLatin1String(t)) continue;
      pedeperiodo();
      r.formula1 = formulaperiodo(false);
      const QString campo =
          e.tabela.endsWith(u'1') ? QStringLiteral("{NOTAS1.DATA EMISSAO}") : QStringLiteral("{NOTAS.DATA EMISSAO}");
      r.formulaselecao = intervalo(campo) + (condicoes.isEmpty() ? QString() : junta(QStringLiteral(" and "), condicoes));
    }
  }
};

}  // namespace

Preparacao preparacatalogo(const ConexoesCatalogo& c, const EscolhaCatalogo& e, const Periodo& periodo,
                           PerguntasCatalogo& perguntas) {
  Preparo p{c, perguntas, periodo};
  common::ReportRequest& r = common::relatorio();
  // Clearing comes before the template name is set, or the name would be lost with the rest of the
  // last request.
  common::limparelatorio();
  r.nomerelatorio = e.modelo.toUpper();
  try {
    // The later steps lean on the earlier ones: contas reads the template before regrascomuns may
    // change it, and regrascomuns writes the period that clientes or gerencial asked for.
    p.orcamentospedidosordens(e);
    p.contas(e);
    p.notas(e);
    p.clientes(e);
    p.gerencial(e);
    p.orcamentoscomissoes(e);
    p.regrascomuns(e);
    p.materiais(e);
  } catch (const Parar& x) {
    // The request keeps what the steps had written so far, so the caller must go by the reason and
    // not by the request.
    return {x.motivo, p.periodo};
  }
  r.titulorelatorio = e.descricao;
  // A step that built its own formula has already joined the conditions where it uses them, so
  // they are put only into an empty one.
  if (r.formulaselecao.isEmpty()) r.formulaselecao = e.condicoes;
  // These two reports ignore the conditions.
  if (e.tabela == QLatin1String("ORDEM") && e.posicao == 1) r.formulaselecao.clear();
  if (r.nomerelatorio.toUpper() == QLatin1String("CT0003")) r.formulaselecao.clear();
  // The period goes back as the steps left it, with any hours added.
  return {Parada::Nenhuma, p.periodo};
}

}  // namespace reports
