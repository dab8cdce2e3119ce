#include "reports/staging_record.h"

#include <QRegularExpression>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "reports/print_state.h"
#include "reports/report_files.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace reports {

namespace {

namespace chave = common::chave;

// A staging step ends the print action without printing.
struct Parar {};

void procedimento(const QString& conexao, const char* nome, const common::ProcedureValues& valores = {}) {
  common::executaprocedure(conexao, QString::fromUtf8(nome), valores);
}

common::Shared& sh() { return common::shared(); }
common::ReportRequest& pedido() { return common::relatorio(); }

common::ProcedureValues periodo() { return {sh().datainicial, sh().datafinal}; }

// The period question: a refusal ends the action.
void pedeperiodo() {
  if (!common::pegaperiodo()) throw Parar{};
}

QDate dia(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid())
    throw db::DbError(db::err::ConversionFailed, QStringLiteral("data inválida: \"%1\"").arg(texto));
  return d->date();
}

// Bounds of the period for a statement: from the start day's midnight to
// the midnight after the last day, so the whole last day counts.
db::Params limites() {
  return {QDateTime(dia(sh().datainicial), QTime(0, 0)), QDateTime(dia(sh().datafinal).addDays(1), QTime(0, 0))};
}

// "PERI = '...'" (P1) or "PERI ='...'" (P2).
QString formulaperiodo(bool espaco) {
  return QStringLiteral("PERI =") + (espaco ? QStringLiteral(" ") : QString()) +
         report::textLiteral(QStringLiteral("Período Inicial.: ") + sh().datainicial + QStringLiteral(" até ..: ") +
                             sh().datafinal);
}

QString data(const QString& texto) { return report::dateArguments(dia(texto)); }

// A date field bounded by the period.
QString intervalo(const QString& campo) {
  return campo + QStringLiteral(" >= DATE(") + data(sh().datainicial) + QStringLiteral(") and ") + campo +
         QStringLiteral(" <= DATE(") + data(sh().datafinal) + u')';
}

// The user's conditions next to a period range, kept apart by parentheses.
QString junta(const QString& juncao, const QString& condicoes) { return juncao + u'(' + condicoes + u')'; }

// A client code laid out with five digits ("7" gives 00007); a text that is
// no number stays as typed.
QString codigocliente(const QString& texto) {
  static const QRegularExpression digitos(QStringLiteral("^\\d+$"));
  if (!digitos.match(texto).hasMatch()) return texto;
  QString n = texto;
  while (n.size() > 1 && n.startsWith(u'0')) n.remove(0, 1);
  return n.rightJustified(5, u'0');
}

QString listacolunas(const char* const* nomes, size_t n) {
  QStringList l;
  for (size_t i = 0; i < n; ++i) l << u'[' + QString::fromUtf8(nomes[i]) + u']';
  return l.join(QStringLiteral(", "));
}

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

// --- Quotes sent, purchase orders, work orders, clients ------------------------------

void orcamentospedidosordens(const EscolhaCatalogo& e) {
  if (e.tabela == QLatin1String("ORCAMENTOS ENVIADOS") && e.posicao == 0) {
    pedeperiodo();
    procedimento(chave::BNC3, "EXCLUI_ORC");
    procedimento(chave::BNC7, "ANEXAR_EMITIDOS1", periodo());
  }

  if (e.tabela == QLatin1String("COMPRAS DE MATERIAIS PEDIDO")) {
    // A fresh copy of the suppliers beside the purchase orders; a copy that
    // fails leaves the previous one.
    db::Transaction tx(common::bnc1().database());
    common::bnc1().execute(QStringLiteral("DELETE FROM [cadastro de fornecedor]"));
    common::bnc().execute(
        QStringLiteral("INSERT INTO mestre.[CADASTRO DE FORNECEDOR] (%1) SELECT %1 FROM [CADASTRO DE FORNECEDOR]")
            .arg(listacolunas(kFornecedor)));
    tx.commit();
  }

  if (e.tabela == QLatin1String("ORDEM") && (e.posicao == 0 || e.posicao == 1)) {
    procedimento(chave::BNC3, "LIMPA_NOVA_HIDRO");
    const QString codigo = codigocliente(ui::dialogs().inputBox(QStringLiteral("Entre o Código do Cliente!"), sh().titulomsg));
    if (codigo.isEmpty()) throw Parar{};
    if (common::bnc()
            .query(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE [codigo do cliente] = ?"),
                   {codigo})
            .count() == 0) {
      common::exibemensagem(QStringLiteral("cliente não cadastrado!"));
      throw Parar{};
    }
    common::pegaperiodo();  // not tested: a cancelled period stages with empty texts
    procedimento(chave::BNC4, "ENVIAOS", {codigo, sh().datainicial, sh().datafinal});
    common::bnc3().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    common::bnc().execute(QStringLiteral("INSERT INTO mestre2.[CADASTRO DE CLIENTES] (%1) SELECT %1 FROM [CADASTRO DE CLIENTES] "
                                         "WHERE [CODIGO DO CLIENTE] = ?")
                              .arg(listacolunas(kCliente)),
                          {codigo});
    procedimento(chave::BNC4, "ENVIAOSNOVA", {codigo, sh().datainicial, sh().datafinal});
  }
}

void clientes(const EscolhaCatalogo& e) {
  if (e.tabela != QLatin1String("CADASTRO DE CLIENTES") || e.descricao != QStringLiteral("Conciliação de Notas por Cliente"))
    return;
  const int ano = ui::clock().today().year();
  for (;;) {
    sh().datainicial = ui::dialogs().inputBox(QStringLiteral("Entre o Ano Inicial?"), sh().titulomsg, QString::number(ano - 3));
    if (sh().datainicial.isEmpty()) throw Parar{};
    if (company::numeroinicial(sh().datainicial) <= 0) continue;
    sh().datafinal = ui::dialogs().inputBox(QStringLiteral("Entre o Ano Final?"), sh().titulomsg, QString::number(ano));
    if (sh().datafinal.isEmpty()) throw Parar{};
    if (company::numeroinicial(sh().datafinal) <= 0) continue;
    if (company::numeroinicial(sh().datainicial) > company::numeroinicial(sh().datafinal)) {
      common::exibemensagem(QStringLiteral("Ano Inicial maior que ano Final Corrija por favor!!"));
      continue;
    }
    break;
  }
  procedimento(chave::BNC, "ANEXA_CLIENTE_DO_ANO", periodo());
}

// --- Receivables, payables, cash flow ------------------------------------------------------

void contas(const EscolhaCatalogo& e) {
  common::ReportRequest& r = pedido();
  const auto horas = [] {
    sh().datainicial += QStringLiteral(" 00:00:00");
    sh().datafinal += QStringLiteral(" 23:59:00");
  };
  if (e.tabela == QLatin1String("CONTAS A RECEBER")) {
    const QString modelo = r.nomerelatorio.toUpper();
    if (e.descricao == QLatin1String("Fluxo do Caixa")) {
      pedeperiodo();
      if (!common::preparafluxocaixa()) throw Parar{};
    } else if (modelo == QLatin1String("CT0003") || modelo == QLatin1String("CT0006")) {
      pedeperiodo();
      horas();
      procedimento(chave::BNC, "ATUALIZA_A_RECEBER");
      procedimento(chave::BNC3, "LIMPA_CONTAS");
      common::bnc().execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS A RECEBER] (%1) SELECT %1 FROM [CONTAS A RECEBER] "
                                           "WHERE [DATA VENCIMENTO] >= ? AND [DATA VENCIMENTO] < ?")
                                .arg(listacolunas(kReceber)),
                            limites());
    }
  }
  if (e.tabela == QLatin1String("CONTAS A PAGAR")) {
    if (e.posicao == 1) {
      pedeperiodo();
      if (!common::preparafluxocaixa()) throw Parar{};
    } else if (e.posicao == 2) {
      pedeperiodo();
      horas();
      procedimento(chave::BNC3, "LIMPA_CONTAS_A_PAGAR");
      procedimento(chave::BNC, "APAGAR_PAGAS", periodo());
    } else if (e.posicao == 3) {
      pedeperiodo();
      horas();
      procedimento(chave::BNC, "ATUALIZA_A_PAGAR");
      procedimento(chave::BNC3, "LIMPA_CONTAS_A_PAGAR");
      common::bnc().execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS PAGAR] (%1) SELECT %1 FROM [CONTAS PAGAR] "
                                           "WHERE [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?")
                                .arg(listacolunas(kPagar)),
                            limites());
    }
  }
}

// --- Fiscal notes ---------------------------------------------------------------------

void notas(const EscolhaCatalogo& e) {
  if (e.tabela != QLatin1String("NOTAS")) return;
  common::ReportRequest& r = pedido();
  const auto horas = [] {
    sh().datainicial += QStringLiteral(" 00:00");
    sh().datafinal += QStringLiteral(" 23:59");
  };
  const auto limpa = [] {
    procedimento(chave::BNC1, "LIMPA_NOTAS");
    procedimento(chave::BNC1, "LIMPA_TOTAIS_DAS_NOTAS");
  };

  if (e.descricao == QLatin1String("Notas Tributaveis Geral")) {
    pedeperiodo();
    horas();
    limpa();
    procedimento(chave::BNC1, "LIMPA_TOTALIZA_NOTAS");
    if (common::confirma(QStringLiteral("Incluir Notas serie U?")))
      procedimento(chave::BNC, common::confirma(QStringLiteral("Incluir Parcelamento?")) ? "nfgeralcctr" : "nfgeral", periodo());
    if (common::confirma(QStringLiteral("Incluir Notas Serie A?")))
      procedimento(chave::BNC, common::confirma(QStringLiteral("Incluir Parcelamento?")) ? "nfgeralcctr1" : "nfgeral1",
                   periodo());
  }

  if (e.posicao == 0) {
    pedeperiodo();
    horas();
    limpa();
    procedimento(chave::BNC1, "LIMPA_TOTALIZA_NOTAS");
    const bool u = common::confirma(QStringLiteral("Incluir Notas serie U?"));
    if (u) procedimento(chave::BNC, "ENVIA_NOTAS_TRIBUTAVEIS", periodo());
    const bool a = common::confirma(QStringLiteral("Incluir Notas Serie A?"));
    if (a) procedimento(chave::BNC, "ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS", periodo());
    if (u) procedimento(chave::BNC, "TOTALIZA_NOTAS_TRIBUTAVEIS", periodo());
    if (a) procedimento(chave::BNC, "TOTALIZA_NOTAS_TRIBUTAVEIS_SERVICOS", periodo());
    const db::Connection& mestre = common::bnc1();
    if (u || a) {
      if (db::toInteger(mestre.scalar(QStringLiteral("SELECT COUNT(*) FROM [SOMA TOTAIS DE NOTAS]"))) == 0)
        mestre.execute(
            QStringLiteral("INSERT INTO [SOMA TOTAIS DE NOTAS] ([VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                           "[TOTAL GERAL DE NOTAS]) VALUES (0, 0, 0, 0)"));
      procedimento(chave::BNC1, "TOTALIZA_NOTAS");
    }
    db::RecordSet totais =
        mestre.query(QStringLiteral("SELECT [VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                                    "[TOTAL GERAL DE NOTAS] FROM [SOMA TOTAIS DE NOTAS]"));
    if (totais.count() == 0) throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Não há totais das notas"));
    totais.moveFirst();
    // The totals go into formula slots of their own; the company's letterhead stays.
    const auto texto = [&](const char* nome, int i) {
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
    const bool u = common::confirma(QStringLiteral("Incluir Notas Serie U?"));
    if (u) procedimento(chave::BNC, "ENVIA_NOTAS_N_TRIBUTAVEIS", periodo());
    const bool a = common::confirma(QStringLiteral("Incluir Notas Serie A?"));
    if (a) procedimento(chave::BNC, "ENVIA_NOTAS_N_TRIBUTAVEIS_SERVICOS", periodo());
    procedimento(chave::BNC1, "LIMPA_TOTALIZA_NOTAS");
    // Each series is totalled when its notes were gathered.
    if (u) procedimento(chave::BNC, "TOTALIZA_NOTAS_N_TRIBUTAVEIS", periodo());
    if (a) procedimento(chave::BNC, "TOTALIZA_NOTAS_N_TRIBUTAVEIS_SERVICOS", periodo());
    procedimento(chave::BNC1, "TOTALIZA_NOTAS");
  } else if (e.posicao == 4) {
    pedeperiodo();
    procedimento(chave::BNC3, "EXCLUI_DEBITO");
    procedimento(chave::BNC3, "EXCLUI_TOTAIS_ICMS");
    procedimento(chave::BNC, "TOTALIZA_COMPRA", periodo());
    procedimento(chave::BNC, "TOTALIZA_ICMISS", periodo());
    procedimento(chave::BNC3, "ATUALIZA_DEBITO_CREDITO");
    procedimento(chave::BNC3, "EXCLUI_DEBITO_CREDITO");
    procedimento(chave::BNC3, "ANEXA_DEBITO_CREDITO");
  }
}

// --- Management reports ------------------------------------------------------------------

// Positions 5 (fixed costs) and 6 (production by equipment), on the period
// the cost step asked.
void gerencialproducao(const EscolhaCatalogo& e) {
  common::ReportRequest& r = pedido();
  const bool equipamento = e.posicao == 6;
  procedimento(chave::BNC4, "ENVIA_PECAS_A_MESTRE1", periodo());
  procedimento(chave::BNC1, "LIMPA_SESSAO_DE_CUSTO");
  procedimento(chave::BNC1, "LIMPA_NIVEL_CENTRO_DE_CUSTO");
  procedimento(chave::BNC, "EXPORTA_SESSAO_DE_CUSTO");
  procedimento(chave::BNC, "EXPORTA_nivel_DE_CUSTO");
  procedimento(chave::BNC3, "EXCLUI_GASTOS");
  procedimento(chave::BNC1, equipamento ? "ANEXA_CAIXA_AO_GASTO1" : "ANEXA_CAIXA_AO_GASTO", periodo());
  procedimento(chave::BNC4, "ATUALIZA_DATA_PECAS");
  procedimento(chave::BNC, equipamento ? "GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA" : "GASTOS_DE_BAIXAS_POR_FIXOS", periodo());
  procedimento(chave::BNC4, "EXCLUI_NIVEL");
  procedimento(chave::BNC4, "EXCLUI_SESSAO");
  procedimento(chave::BNC, "EXPORTA_NIVEL");
  procedimento(chave::BNC, "EXPORTA_SESSAO");
  procedimento(chave::BNC, equipamento ? "GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA" : "GASTOS_DE_PRODUCAO_POR_FIXOS", periodo());
  procedimento(chave::BNC4, "EXCLUI_ORDEM1");
  procedimento(chave::BNC4, "ANEXA_A_ORDEM2", periodo());
  procedimento(chave::BNC4, "SINTETIZA_EQUIPAMENTOS1");
  db::RecordSet total = common::bnc4().query(QStringLiteral("select * from [total produzido]"));
  const auto semtotal = [] {
    common::exibemensagem(QStringLiteral("Nao foi Encontrado o Total Produzido!"));
    throw Parar{};
  };
  if (total.count() == 0) semtotal();
  total.moveFirst();
  r.formula2 = QStringLiteral("totalpro = ") + QString::number(total[0].toDouble(), 'g', 15);
  if (total[0].toDouble() == 0) semtotal();
}

void gerencial(const EscolhaCatalogo& e) {
  if (e.tabela != QLatin1String("GERENCIAL")) return;
  common::ReportRequest& r = pedido();
  if (!security::liberaalteracao(3)) throw Parar{};
  const int p = e.posicao;
  const auto linha = [](const QString& titulo) {
    return QStringLiteral("periodo = ") + report::textLiteral(titulo + QStringLiteral("Período Inicial ") + sh().datainicial +
                                                              QStringLiteral(" Período Final ") + sh().datafinal);
  };

  if (p == 1) {
    pedeperiodo();
    procedimento(chave::BNC, "ATUALIZA_PECAS", periodo());
  }
  if (p == 0 || p == 5 || p == 6) {
    pedeperiodo();
    procedimento(chave::BNC3, "EXCLUI_GASTOS");
    procedimento(chave::BNC,
                 p == 5   ? "GASTOS_DE_CONTAS_POR_CUSTO_FIXO"
                 : p == 6 ? "GASTOS_DE_CONTAS_POR_CUSTO1"
                          : "GASTOS_DE_CONTAS_POR_CUSTO",
                 periodo());
    procedimento(chave::BNC3, "LIMPA_ORCAMENTO");
    procedimento(chave::BNC3, "LIMPA_NIVEL");
    procedimento(chave::BNC, "ENVIA_NIVEL");
    procedimento(chave::BNC, "ENVIA_ORCAMENTO",
                 {dia(sh().datainicial).toString(QStringLiteral("MM")), dia(sh().datafinal).toString(QStringLiteral("yyyy"))});
    if (p == 0) r.formula1 = linha(QStringLiteral("Contas Pagas - "));
  }
  if (p == 2) {
    pedeperiodo();
    procedimento(chave::BNC3, "EXCLUI_GASTOS");
    procedimento(chave::BNC, "GASTOS_DE_CONTAS_POR_CUSTO_REC", periodo());
    r.formula1 = linha(QStringLiteral("Contas Recebidas - "));
  }
  if (p == 3) {
    pedeperiodo();
    procedimento(chave::BNC3, "EXCLUI_GASTOS");
    procedimento(chave::BNC4, "ATUALIZA_DATA_PECAS");
    procedimento(chave::BNC4, "ENVIA_PECAS_A_MESTRE1", periodo());
    procedimento(chave::BNC, "GASTOS_DE_BAIXAS_POR_CUSTO", periodo());
    procedimento(chave::BNC, "GASTOS_DE_PRODUCAO_POR_CUSTO", periodo());
    r.formula1 = linha(QStringLiteral("Baixas de Estoque - "));
  }
  if (p == 5 || p == 6) {
    gerencialproducao(e);
    r.formula1 = linha(QString());
  }
  if (p == 4) {
    // The profit report.
    pedeperiodo();
    procedimento(chave::BNC3, "LIMPA_LUCRO_LIQUIDO");
    procedimento(chave::BNC, "LUCRO_LIQUIDO_PRODUTOS", periodo());
    procedimento(chave::BNC, "LUCRO_LIQUIDO_SERVICOS", periodo());
    procedimento(chave::BNC3, "LIMPA_PAGAMENTO_LIQUIDO");
    procedimento(chave::BNC3, "LIMPA_TOTAIS_ICMSISS");
    procedimento(chave::BNC, "TOTALIZA_ICMISS", periodo());
    procedimento(chave::BNC, "PAGAMENTO_LIQUIDO", periodo());
    db::RecordSet pagamento;
    pagamento.open(common::bnc3(), QStringLiteral("SELECT * FROM [PAGAMENTO LIQUIDO]"));
    if (pagamento.count() == 0) {
      pagamento.addNew();
      for (int i = 1; i <= 4; ++i) pagamento.set(i, 0);
      pagamento.update();
    }
    procedimento(chave::BNC3, "ATUALIZA_PAGAMENTO_LIQUIDO");
  }
}

// --- Quotes sent with a remark, purchase forecast, commissions ---------------------------

void orcamentoscomissoes(const EscolhaCatalogo& e) {
  if (e.tabela == QStringLiteral("ORÇAMENTOS ENVIADOS")) {
    if (e.posicao == 0) {
      pedeperiodo();
      procedimento(chave::BNC3, "EXCLUI_ORC");
      if (ui::dialogs().msgBox(QStringLiteral("Deseja Especificar uma observação??"), ui::vbYesNo, sh().titulomsg) == ui::vbYes) {
        const QString obs = ui::dialogs().inputBox(QStringLiteral("Entre a Observação que deseja separar!"), sh().titulomsg,
                                                   QStringLiteral("PERDIDOS"));
        if (obs.isEmpty()) throw Parar{};
        procedimento(chave::BNC7, "ANEXAREMITIDOS", {sh().datainicial, sh().datafinal, obs.left(150)});
      } else {
        procedimento(chave::BNC7, "ANEXAR_EMITIDOS1", periodo());
      }
    } else if (e.posicao == 1) {
      pedeperiodo();
      procedimento(chave::BNC, "EXCLUIR_PREVISAO");
      procedimento(chave::BNC3, "PREVISAO_DE_COMPRA", {sh().datainicial});
    }
  }
  if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 1) {
    pedeperiodo();
    const QString pecas = ui::dialogs().inputBox(
        QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), sh().titulomsg);
    const QString servicos = ui::dialogs().inputBox(
        QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), sh().titulomsg);
    if (company::numeroinicial(pecas) == 0 && company::numeroinicial(servicos) == 0) {
      common::exibemensagem(QStringLiteral("Sem Pelo Menos 1 Valor Percentual não é Possivel Calcular"));
      throw Parar{};
    }
    procedimento(chave::BNC3, "EXCLUI_COMISSOES");
    procedimento(chave::BNC, "EXPORTA_COMISSOES_GERENTE", {sh().datainicial, sh().datafinal, pecas, servicos, e.somentequitadas});
  }
}

// --- Rules of every table, and the ones of the later reports --------------------------------

void regrascomuns(const EscolhaCatalogo& e) {
  common::ReportRequest& r = pedido();
  if (e.condicoes.trimmed().size() > 1) r.formulaselecao2 = e.condicoes;
  if (e.tabela == QLatin1String("CONTAS A PAGAR") && e.posicao == 2) r.nomerelatorio = QStringLiteral("CC0004");
  if (e.tabela == QLatin1String("GERENCIAL") && e.posicao == 4) {
    procedimento(chave::BNC4, "LIMPA_PECAS1");
    procedimento(chave::BNC4, "EXPORTA_PARAPECAS1", periodo());
    r.formula1 = formulaperiodo(false);
  }
  if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 0) r.formula1 = formulaperiodo(true);
  if (e.tabela == QLatin1String("CADASTRO DE CLIENTES") && e.descricao == QStringLiteral("Conciliação de Notas por Cliente"))
    r.formula1 = formulaperiodo(true);
}

void materiais(const EscolhaCatalogo& e) {
  common::ReportRequest& r = pedido();
  const QString c = e.condicoes.trimmed();
  const QString modelo = r.nomerelatorio.toUpper();
  if (e.tabela == QLatin1String("MATERIAIS")) {
    procedimento(chave::BNC, "somarquanti");
    procedimento(chave::BNC1, "EXPORTANIVEIS");
    const QString notas = QStringLiteral("{NOTAS.DATA EMISSAO}");
    if (modelo == QLatin1String("MS0015")) {
      pedeperiodo();
      r.formulaselecao =
          c.isEmpty()
              ? intervalo(notas) + QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND {NOTAS.CPOF} <> '5101' AND NOT {NOTAS.reter}")
              : intervalo(notas) + junta(QStringLiteral(" AND "), c) +
                    QStringLiteral(" AND NOT {NOTAS.CANCELADA} AND NOT {NOTAS.reter} AND {NOTAS.CPOF} <> '5101'");
    }
    if (e.posicao == 2) {
      pedeperiodo();
      r.formula1 = formulaperiodo(true);
      r.formulaselecao = intervalo(notas) + (c.isEmpty() ? QString() : junta(QStringLiteral(" AND "), c)) +
                         QStringLiteral(" AND NOT {NOTAS.CANCELADA}");
    }
    if (e.posicao == 1) {
      pedeperiodo();
      r.formula1 = formulaperiodo(true);
      r.formulaselecao = intervalo(QStringLiteral("{compras.DATA do recebimento}")) +
                         (c.isEmpty() ? QString() : junta(QStringLiteral(" AND "), c));
    }
    if (modelo == QLatin1String("MS0012")) {
      pedeperiodo();
      r.formula1 = formulaperiodo(true);
      r.formulaselecao = intervalo(QStringLiteral("{minimo.DATA}"));
    }
    if (e.posicao == 6) {
      pedeperiodo();
      r.formula1 = formulaperiodo(true);
      r.formulaselecao2 = intervalo(QStringLiteral("{MOVIMENTO_ESTOQUE.DATA DO LANCAMENTO}"));
      if (!c.isEmpty()) r.formulaselecao = c;
    }
  }
  for (const char* t : {"MOVIMENTO VENDAS SERVICOS", "MOVIMENTO VENDAS SERVICOS1"}) {
    if (e.tabela != QLatin1String(t)) continue;
    pedeperiodo();
    r.formula1 = formulaperiodo(false);
    const QString campo =
        e.tabela.endsWith(u'1') ? QStringLiteral("{NOTAS1.DATA EMISSAO}") : QStringLiteral("{NOTAS.DATA EMISSAO}");
    r.formulaselecao = intervalo(campo) + (c.isEmpty() ? QString() : junta(QStringLiteral(" and "), c));
  }
}

}  // namespace

bool preparacatalogo(const EscolhaCatalogo& e) {
  common::ReportRequest& r = pedido();
  common::limparelatorio();
  r.nomerelatorio = e.modelo.toUpper();
  try {
    orcamentospedidosordens(e);
    contas(e);
    notas(e);
    clientes(e);
    gerencial(e);
    orcamentoscomissoes(e);
    regrascomuns(e);
    materiais(e);
  } catch (const Parar&) {
    return false;
  }
  r.titulorelatorio = e.descricao;
  if (r.formulaselecao.isEmpty()) r.formulaselecao = e.condicoes;
  // These two reports ignore the conditions.
  if (e.tabela == QLatin1String("ORDEM") && e.posicao == 1) r.formulaselecao.clear();
  if (r.nomerelatorio.toUpper() == QLatin1String("CT0003")) r.formulaselecao.clear();
  return true;
}

ResultadoCatalogo imprimecatalogo(const EscolhaCatalogo& e) {
  const int antes = impressao().saidas;
  QString impresso;
  {
    // From the first staging step to the end of rendering no other station
    // may touch the shared work tables.
    std::optional<db::StagingLock> trava;
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    if (!preparacatalogo(e)) return ResultadoCatalogo::Parado;
    impresso = nomebase(pedido().nomerelatorio);
    core::imprimerelatorio();
  }
  // Only a report that was printed or exported is audited.
  if (impressao().saidas == antes) return ResultadoCatalogo::NaoImpresso;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Imprimiu, "),
                        impresso + u'-' + QString::number(e.posicao), QStringLiteral("false"));
  return ResultadoCatalogo::Impresso;
}

}  // namespace reports
