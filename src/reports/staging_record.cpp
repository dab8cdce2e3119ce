// The catalogue's print action: the staging of the chosen report's data,
// the report request, the print dialog and the audit row.
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/executaprocedure.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/shell.h"
#include "reports/print_state.h"
#include "reports/relatorios.h"
#include "reports/report_files.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace reports {

struct relatorios::Escolha {
  QString tabela;     // the data set shown in C(4)
  QString descricao;  // the report chosen in C(0)
  int posicao = -1;   // its place in C(0), -1 for none
  QString condicoes;  // the conditions' formula
};

namespace {

// A staging step ends the print action without printing.
struct Parar {};

const db::Connection& chave(const char* k) { return db::connections().get(QString::fromLatin1(k)); }

void procedimento(const char* k, const char* nome, const common::ProcedureValues& valores = {}) {
  common::executaprocedure(QString::fromLatin1(k), QString::fromUtf8(nome), valores);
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

QString aspas(const QString& t) { return QString(t).replace(u'\'', QLatin1String("''")); }

// "PERI = '...'" (P1) or "PERI ='...'" (P2).
QString formulaperiodo(bool espaco) {
  return QStringLiteral("PERI =") + (espaco ? QStringLiteral(" ") : QString()) + QStringLiteral("'Período Inicial.: ") +
         aspas(sh().datainicial) + QStringLiteral(" até ..: ") + aspas(sh().datafinal) + u'\'';
}

QString data(const QString& texto) { return dia(texto).toString(QStringLiteral("yyyy,MM,dd")); }

// A date field bounded by the period.
QString intervalo(const QString& campo) {
  return campo + QStringLiteral(" >= DATE(") + data(sh().datainicial) + QStringLiteral(") and ") + campo +
         QStringLiteral(" <= DATE(") + data(sh().datafinal) + u')';
}

// The user's conditions next to a period range, kept apart by parentheses.
QString junta(const QString& juncao, const QString& condicoes) { return juncao + u'(' + condicoes + u')'; }

// The number a text starts with, "." as the decimal point ("5,5" is 5).
double numeroinicial(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))"));
  const auto m = re.match(texto);
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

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

}  // namespace

void relatorios::cmd4_Click() {
  Escolha e;
  e.tabela = C[4]->currentText();
  e.descricao = C[0]->currentText();
  e.posicao = C[0]->currentIndex();
  e.condicoes = formulacondicoes();
  l[0]->setText(e.condicoes);
  const int antes = impressao().saidas;
  QString impresso;
  try {
    // From the first staging step to the end of rendering no other station
    // may touch the shared work tables.
    std::optional<db::StagingLock> trava;
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
    imprime(e);
    impresso = nomebase(pedido().nomerelatorio);
    core::imprimerelatorio();
  } catch (const Parar&) {
    security::ponteiropadrao();
    return;
  } catch (const ui::ProgramEnded&) {
    throw;
  } catch (const platform::NumberedError& x) {
    common::exibemensagem(QStringLiteral("Erro %1 Na linha:0").arg(x.number()), 48, QString());
    return;
  } catch (const std::exception&) {
    common::exibemensagem(QStringLiteral("Erro 5 Na linha:0"), 48, QString());
    return;
  }
  // Only a report that was printed or exported is audited.
  if (impressao().saidas > antes)
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Imprimiu, "),
                          impresso + u'-' + QString::number(e.posicao), QStringLiteral("false"));
}

void relatorios::imprime(const Escolha& e) {
  common::ReportRequest& r = pedido();
  common::limparelatorio();
  r.nomerelatorio = relatorioescolhido.toUpper();

  orcamentospedidosordens(e);
  contas(e);
  notas(e);
  clientes(e);
  gerencial(e);
  orcamentoscomissoes(e);
  regrascomuns(e);
  materiais(e);

  r.titulorelatorio = e.descricao;
  if (r.formulaselecao.isEmpty()) r.formulaselecao = e.condicoes;
  // These two reports ignore the conditions.
  if (e.tabela == QLatin1String("ORDEM") && e.posicao == 1) r.formulaselecao.clear();
  if (r.nomerelatorio.toUpper() == QLatin1String("CT0003")) r.formulaselecao.clear();
}

// --- Quotes sent, purchase orders, work orders, clients ------------------------------

void relatorios::orcamentospedidosordens(const Escolha& e) {
  if (e.tabela == QLatin1String("ORCAMENTOS ENVIADOS") && e.posicao == 0) {
    pedeperiodo();
    procedimento("BNC3", "EXCLUI_ORC");
    procedimento("BNC7", "ANEXAR_EMITIDOS1", periodo());
  }

  if (e.tabela == QLatin1String("COMPRAS DE MATERIAIS PEDIDO")) {
    // A fresh copy of the suppliers beside the purchase orders; a copy that
    // fails leaves the previous one.
    db::Transaction tx(chave("BNC1").database());
    chave("BNC1").execute(QStringLiteral("DELETE FROM [cadastro de fornecedor]"));
    chave("BNC").execute(
        QStringLiteral("INSERT INTO mestre.[CADASTRO DE FORNECEDOR] (%1) SELECT %1 FROM [CADASTRO DE FORNECEDOR]")
            .arg(listacolunas(kFornecedor)));
    tx.commit();
  }

  if (e.tabela == QLatin1String("ORDEM") && (e.posicao == 0 || e.posicao == 1)) {
    procedimento("BNC3", "LIMPA_NOVA_HIDRO");
    const QString codigo = codigocliente(ui::dialogs().inputBox(QStringLiteral("Entre o Código do Cliente!"), sh().titulomsg));
    if (codigo.isEmpty()) throw Parar{};
    if (chave("BNC")
            .query(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM [CADASTRO DE CLIENTES] WHERE [codigo do cliente] = ?"),
                   {codigo})
            .count() == 0) {
      common::exibemensagem(QStringLiteral("cliente não cadastrado!"));
      throw Parar{};
    }
    common::pegaperiodo();  // not tested: a cancelled period stages with empty texts
    procedimento("BNC4", "ENVIAOS", {codigo, sh().datainicial, sh().datafinal});
    chave("BNC3").execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    chave("BNC").execute(QStringLiteral("INSERT INTO mestre2.[CADASTRO DE CLIENTES] (%1) SELECT %1 FROM [CADASTRO DE CLIENTES] "
                                        "WHERE [CODIGO DO CLIENTE] = ?")
                             .arg(listacolunas(kCliente)),
                         {codigo});
    procedimento("BNC4", "ENVIAOSNOVA", {codigo, sh().datainicial, sh().datafinal});
  }
}

void relatorios::clientes(const Escolha& e) {
  if (e.tabela != QLatin1String("CADASTRO DE CLIENTES") || e.descricao != QStringLiteral("Conciliação de Notas por Cliente"))
    return;
  const int ano = ui::clock().today().year();
  for (;;) {
    sh().datainicial = ui::dialogs().inputBox(QStringLiteral("Entre o Ano Inicial?"), sh().titulomsg, QString::number(ano - 3));
    if (sh().datainicial.isEmpty()) throw Parar{};
    if (numeroinicial(sh().datainicial) <= 0) continue;
    sh().datafinal = ui::dialogs().inputBox(QStringLiteral("Entre o Ano Final?"), sh().titulomsg, QString::number(ano));
    if (sh().datafinal.isEmpty()) throw Parar{};
    if (numeroinicial(sh().datafinal) <= 0) continue;
    if (numeroinicial(sh().datainicial) > numeroinicial(sh().datafinal)) {
      common::exibemensagem(QStringLiteral("Ano Inicial maior que ano Final Corrija por favor!!"));
      continue;
    }
    break;
  }
  procedimento("BNC", "ANEXA_CLIENTE_DO_ANO", periodo());
}

// --- Receivables, payables, cash flow ------------------------------------------------------

void relatorios::contas(const Escolha& e) {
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
      procedimento("BNC", "ATUALIZA_A_RECEBER");
      procedimento("BNC3", "LIMPA_CONTAS");
      chave("BNC").execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS A RECEBER] (%1) SELECT %1 FROM [CONTAS A RECEBER] "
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
      procedimento("BNC3", "LIMPA_CONTAS_A_PAGAR");
      procedimento("BNC", "APAGAR_PAGAS", periodo());
    } else if (e.posicao == 3) {
      pedeperiodo();
      horas();
      procedimento("BNC", "ATUALIZA_A_PAGAR");
      procedimento("BNC3", "LIMPA_CONTAS_A_PAGAR");
      chave("BNC").execute(QStringLiteral("INSERT INTO MESTRE2.DBO.[CONTAS PAGAR] (%1) SELECT %1 FROM [CONTAS PAGAR] "
                                          "WHERE [DATA DO PAGAMENTO] >= ? AND [DATA DO PAGAMENTO] < ?")
                               .arg(listacolunas(kPagar)),
                           limites());
    }
  }
}

// --- Fiscal notes ---------------------------------------------------------------------

void relatorios::notas(const Escolha& e) {
  if (e.tabela != QLatin1String("NOTAS")) return;
  common::ReportRequest& r = pedido();
  const auto horas = [] {
    sh().datainicial += QStringLiteral(" 00:00");
    sh().datafinal += QStringLiteral(" 23:59");
  };
  const auto limpa = [] {
    procedimento("BNC1", "LIMPA_NOTAS");
    procedimento("BNC1", "LIMPA_TOTAIS_DAS_NOTAS");
  };

  if (e.descricao == QLatin1String("Notas Tributaveis Geral")) {
    pedeperiodo();
    horas();
    limpa();
    procedimento("BNC1", "LIMPA_TOTALIZA_NOTAS");
    if (common::confirma(QStringLiteral("Incluir Notas serie U?")))
      procedimento("BNC", common::confirma(QStringLiteral("Incluir Parcelamento?")) ? "nfgeralcctr" : "nfgeral", periodo());
    if (common::confirma(QStringLiteral("Incluir Notas Serie A?")))
      procedimento("BNC", common::confirma(QStringLiteral("Incluir Parcelamento?")) ? "nfgeralcctr1" : "nfgeral1", periodo());
  }

  if (e.posicao == 0) {
    pedeperiodo();
    horas();
    limpa();
    procedimento("BNC1", "LIMPA_TOTALIZA_NOTAS");
    const bool u = common::confirma(QStringLiteral("Incluir Notas serie U?"));
    if (u) procedimento("BNC", "ENVIA_NOTAS_TRIBUTAVEIS", periodo());
    const bool a = common::confirma(QStringLiteral("Incluir Notas Serie A?"));
    if (a) procedimento("BNC", "ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS", periodo());
    if (u) procedimento("BNC", "TOTALIZA_NOTAS_TRIBUTAVEIS", periodo());
    if (a) procedimento("BNC", "TOTALIZA_NOTAS_TRIBUTAVEIS_SERVICOS", periodo());
    const db::Connection& mestre = chave("BNC1");
    if (u || a) {
      if (db::toInteger(mestre.scalar(QStringLiteral("SELECT COUNT(*) FROM [SOMA TOTAIS DE NOTAS]"))) == 0)
        mestre.execute(
            QStringLiteral("INSERT INTO [SOMA TOTAIS DE NOTAS] ([VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                           "[TOTAL GERAL DE NOTAS]) VALUES (0, 0, 0, 0)"));
      procedimento("BNC1", "TOTALIZA_NOTAS");
    }
    db::RecordSet totais =
        mestre.query(QStringLiteral("SELECT [VALOR TOTAL DOS SERVICOS], [VALOR TOTAL DOS PRODUTOS], NOVOS, "
                                    "[TOTAL GERAL DE NOTAS] FROM [SOMA TOTAIS DE NOTAS]"));
    if (totais.count() == 0) throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("Não há totais das notas"));
    totais.moveFirst();
    // The totals go into formula slots of their own; the company's letterhead stays.
    const auto texto = [&](const char* nome, int i) {
      return totais[i].isNull() ? QString::fromLatin1(nome) + QStringLiteral(" = 0")
                                : QString::fromLatin1(nome) + QStringLiteral(" = '") + totais[i].toMoney().format() + u'\'';
    };
    r.formula1 = texto("servicos", 0);
    r.formula2 = texto("produtos", 1);
    r.formula3 = texto("novos", 2);
    r.formula4 = texto("totalgeral", 3);
  } else if (e.posicao == 1) {
    pedeperiodo();
    limpa();
    const bool u = common::confirma(QStringLiteral("Incluir Notas Serie U?"));
    if (u) procedimento("BNC", "ENVIA_NOTAS_N_TRIBUTAVEIS", periodo());
    const bool a = common::confirma(QStringLiteral("Incluir Notas Serie A?"));
    if (a) procedimento("BNC", "ENVIA_NOTAS_N_TRIBUTAVEIS_SERVICOS", periodo());
    procedimento("BNC1", "LIMPA_TOTALIZA_NOTAS");
    // Each series is totalled when its notes were gathered.
    if (u) procedimento("BNC", "TOTALIZA_NOTAS_N_TRIBUTAVEIS", periodo());
    if (a) procedimento("BNC", "TOTALIZA_NOTAS_N_TRIBUTAVEIS_SERVICOS", periodo());
    procedimento("BNC1", "TOTALIZA_NOTAS");
  } else if (e.posicao == 4) {
    pedeperiodo();
    procedimento("BNC3", "EXCLUI_DEBITO");
    procedimento("BNC3", "EXCLUI_TOTAIS_ICMS");
    procedimento("BNC", "TOTALIZA_COMPRA", periodo());
    procedimento("BNC", "TOTALIZA_ICMISS", periodo());
    procedimento("BNC3", "ATUALIZA_DEBITO_CREDITO");
    procedimento("BNC3", "EXCLUI_DEBITO_CREDITO");
    procedimento("BNC3", "ANEXA_DEBITO_CREDITO");
  }
}

// --- Management reports ------------------------------------------------------------------

void relatorios::gerencial(const Escolha& e) {
  if (e.tabela != QLatin1String("GERENCIAL")) return;
  common::ReportRequest& r = pedido();
  if (!security::liberaalteracao(3)) throw Parar{};
  const int p = e.posicao;
  const auto linha = [](const QString& titulo) {
    return QStringLiteral("periodo = '") + titulo + QStringLiteral("Período Inicial ") + aspas(sh().datainicial) +
           QStringLiteral(" Período Final ") + aspas(sh().datafinal) + u'\'';
  };

  if (p == 1) {
    pedeperiodo();
    procedimento("BNC", "ATUALIZA_PECAS", periodo());
  }
  if (p == 0 || p == 5 || p == 6) {
    pedeperiodo();
    procedimento("BNC3", "EXCLUI_GASTOS");
    procedimento("BNC",
                 p == 5   ? "GASTOS_DE_CONTAS_POR_CUSTO_FIXO"
                 : p == 6 ? "GASTOS_DE_CONTAS_POR_CUSTO1"
                          : "GASTOS_DE_CONTAS_POR_CUSTO",
                 periodo());
    procedimento("BNC3", "LIMPA_ORCAMENTO");
    procedimento("BNC3", "LIMPA_NIVEL");
    procedimento("BNC", "ENVIA_NIVEL");
    procedimento("BNC", "ENVIA_ORCAMENTO",
                 {dia(sh().datainicial).toString(QStringLiteral("MM")), dia(sh().datafinal).toString(QStringLiteral("yyyy"))});
    if (p == 0) r.formula1 = linha(QStringLiteral("Contas Pagas - "));
  }
  if (p == 2) {
    pedeperiodo();
    procedimento("BNC3", "EXCLUI_GASTOS");
    procedimento("BNC", "GASTOS_DE_CONTAS_POR_CUSTO_REC", periodo());
    r.formula1 = linha(QStringLiteral("Contas Recebidas - "));
  }
  if (p == 3) {
    pedeperiodo();
    procedimento("BNC3", "EXCLUI_GASTOS");
    procedimento("BNC4", "ATUALIZA_DATA_PECAS");
    procedimento("BNC4", "ENVIA_PECAS_A_MESTRE1", periodo());
    procedimento("BNC", "GASTOS_DE_BAIXAS_POR_CUSTO", periodo());
    procedimento("BNC", "GASTOS_DE_PRODUCAO_POR_CUSTO", periodo());
    r.formula1 = linha(QStringLiteral("Baixas de Estoque - "));
  }
  if (p == 5 || p == 6) {
    gerencialproducao(e);
    r.formula1 = linha(QString());
  }
  if (p == 4) {
    // The profit report.
    pedeperiodo();
    procedimento("BNC3", "LIMPA_LUCRO_LIQUIDO");
    procedimento("BNC", "LUCRO_LIQUIDO_PRODUTOS", periodo());
    procedimento("BNC", "LUCRO_LIQUIDO_SERVICOS", periodo());
    procedimento("BNC3", "LIMPA_PAGAMENTO_LIQUIDO");
    procedimento("BNC3", "LIMPA_TOTAIS_ICMSISS");
    procedimento("BNC", "TOTALIZA_ICMISS", periodo());
    procedimento("BNC", "PAGAMENTO_LIQUIDO", periodo());
    db::RecordSet pagamento;
    pagamento.open(chave("BNC3"), QStringLiteral("SELECT * FROM [PAGAMENTO LIQUIDO]"));
    if (pagamento.count() == 0) {
      pagamento.addNew();
      for (int i = 1; i <= 4; ++i) pagamento.set(i, 0);
      pagamento.update();
    }
    procedimento("BNC3", "ATUALIZA_PAGAMENTO_LIQUIDO");
  }
}

// Positions 5 (fixed costs) and 6 (production by equipment), on the period
// the cost step asked.
void relatorios::gerencialproducao(const Escolha& e) {
  common::ReportRequest& r = pedido();
  const bool equipamento = e.posicao == 6;
  procedimento("BNC4", "ENVIA_PECAS_A_MESTRE1", periodo());
  procedimento("BNC1", "LIMPA_SESSAO_DE_CUSTO");
  procedimento("BNC1", "LIMPA_NIVEL_CENTRO_DE_CUSTO");
  procedimento("BNC", "EXPORTA_SESSAO_DE_CUSTO");
  procedimento("BNC", "EXPORTA_nivel_DE_CUSTO");
  procedimento("BNC3", "EXCLUI_GASTOS");
  procedimento("BNC1", equipamento ? "ANEXA_CAIXA_AO_GASTO1" : "ANEXA_CAIXA_AO_GASTO", periodo());
  procedimento("BNC4", "ATUALIZA_DATA_PECAS");
  procedimento("BNC", equipamento ? "GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA" : "GASTOS_DE_BAIXAS_POR_FIXOS", periodo());
  procedimento("BNC4", "EXCLUI_NIVEL");
  procedimento("BNC4", "EXCLUI_SESSAO");
  procedimento("BNC", "EXPORTA_NIVEL");
  procedimento("BNC", "EXPORTA_SESSAO");
  procedimento("BNC", equipamento ? "GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA" : "GASTOS_DE_PRODUCAO_POR_FIXOS", periodo());
  procedimento("BNC4", "EXCLUI_ORDEM1");
  procedimento("BNC4", "ANEXA_A_ORDEM2", periodo());
  procedimento("BNC4", "SINTETIZA_EQUIPAMENTOS1");
  db::RecordSet total = chave("BNC4").query(QStringLiteral("select * from [total produzido]"));
  const auto semtotal = [] {
    common::exibemensagem(QStringLiteral("Nao foi Encontrado o Total Produzido!"));
    throw Parar{};
  };
  if (total.count() == 0) semtotal();
  total.moveFirst();
  r.formula2 = QStringLiteral("totalpro = ") + QString::number(total[0].toDouble(), 'g', 15);
  if (total[0].toDouble() == 0) semtotal();
}

// --- Quotes sent with a remark, purchase forecast, commissions ---------------------------

void relatorios::orcamentoscomissoes(const Escolha& e) {
  if (e.tabela == QStringLiteral("ORÇAMENTOS ENVIADOS")) {
    if (e.posicao == 0) {
      pedeperiodo();
      procedimento("BNC3", "EXCLUI_ORC");
      if (ui::dialogs().msgBox(QStringLiteral("Deseja Especificar uma observação??"), ui::vbYesNo, sh().titulomsg) == ui::vbYes) {
        const QString obs = ui::dialogs().inputBox(QStringLiteral("Entre a Observação que deseja separar!"), sh().titulomsg,
                                                   QStringLiteral("PERDIDOS"));
        if (obs.isEmpty()) throw Parar{};
        procedimento("BNC7", "ANEXAREMITIDOS", {sh().datainicial, sh().datafinal, obs.left(150)});
      } else {
        procedimento("BNC7", "ANEXAR_EMITIDOS1", periodo());
      }
    } else if (e.posicao == 1) {
      pedeperiodo();
      procedimento("BNC", "EXCLUIR_PREVISAO");
      procedimento("BNC3", "PREVISAO_DE_COMPRA", {sh().datainicial});
    }
  }
  if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 1) {
    pedeperiodo();
    const QString pecas = ui::dialogs().inputBox(
        QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), sh().titulomsg);
    const QString servicos = ui::dialogs().inputBox(
        QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), sh().titulomsg);
    if (numeroinicial(pecas) == 0 && numeroinicial(servicos) == 0) {
      common::exibemensagem(QStringLiteral("Sem Pelo Menos 1 Valor Percentual não é Possivel Calcular"));
      throw Parar{};
    }
    procedimento("BNC3", "EXCLUI_COMISSOES");
    procedimento("BNC", "EXPORTA_COMISSOES_GERENTE", {sh().datainicial, sh().datafinal, pecas, servicos, ops[4]->isChecked()});
  }
}

// --- Rules of every table, and the ones of the later reports --------------------------------

void relatorios::regrascomuns(const Escolha& e) {
  common::ReportRequest& r = pedido();
  if (e.condicoes.trimmed().size() > 1) r.formulaselecao2 = e.condicoes;
  if (e.tabela == QLatin1String("CONTAS A PAGAR") && e.posicao == 2) r.nomerelatorio = QStringLiteral("CC0004");
  if (e.tabela == QLatin1String("GERENCIAL") && e.posicao == 4) {
    procedimento("BNC4", "LIMPA_PECAS1");
    procedimento("BNC4", "EXPORTA_PARAPECAS1", periodo());
    r.formula1 = formulaperiodo(false);
  }
  if (e.tabela == QLatin1String("COMISSOES DE VENDA") && e.posicao == 0) r.formula1 = formulaperiodo(true);
  if (e.tabela == QLatin1String("CADASTRO DE CLIENTES") && e.descricao == QStringLiteral("Conciliação de Notas por Cliente"))
    r.formula1 = formulaperiodo(true);
}

void relatorios::materiais(const Escolha& e) {
  common::ReportRequest& r = pedido();
  const QString c = e.condicoes.trimmed();
  const QString modelo = r.nomerelatorio.toUpper();
  if (e.tabela == QLatin1String("MATERIAIS")) {
    procedimento("BNC", "somarquanti");
    procedimento("BNC1", "EXPORTANIVEIS");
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

}  // namespace reports
