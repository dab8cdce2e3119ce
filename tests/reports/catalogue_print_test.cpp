/*
 * Tests the printing of catalogue reports, from the stored procedures that stage the data to the
 * request, the print dialog and the audit row. A test picks a table and report position on the
 * form, queues the dialog answers, clicks the print button and compares what was left behind.
 * Where the order of the staging matters, a recorder takes the place of the procedures, so the
 * calls are logged and no data is changed by them. Later tests drive the same staging without the
 * form's button, once with the usual dialogs and once with canned answers. Answers must be queued
 * before the click, because the click runs staging and dialogs to the end before it returns.
 */
#include "reports/catalogue_print.h"

#include <QMap>
#include <functional>

#include "catalogue_fixture.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "reports/report_files.h"
#include "support/business_rows.h"

namespace {

using catalogo::Catalogo;

// Every procedure the print action may run, by catalog.
const char* const kProcedimentos[][2] = {
    {"mestre2", "EXCLUI_ORC"},
    {"mestre2", "LIMPA_CONTAS"},
    {"mestre2", "LIMPA_CONTAS_A_PAGAR"},
    {"mestre2", "EXCLUI_DEBITO"},
    {"mestre2", "EXCLUI_TOTAIS_ICMS"},
    {"mestre2", "EXCLUI_DEBITO_CREDITO"},
    {"mestre2", "EXCLUI_GASTOS"},
    {"mestre2", "LIMPA_ORCAMENTO"},
    {"mestre2", "LIMPA_NIVEL"},
    {"mestre2", "LIMPA_LUCRO_LIQUIDO"},
    {"mestre2", "LIMPA_PAGAMENTO_LIQUIDO"},
    {"mestre2", "LIMPA_TOTAIS_ICMSISS"},
    {"mestre2", "EXCLUI_COMISSOES"},
    {"mestre2", "ATUALIZA_DEBITO_CREDITO"},
    {"mestre2", "ANEXA_DEBITO_CREDITO"},
    {"mestre2", "ATUALIZA_PAGAMENTO_LIQUIDO"},
    {"mestre2", "PREVISAO_DE_COMPRA"},
    {"mestre2", "LIMPA_NOVA_HIDRO"},
    {"mestre1", "EXCLUIR_PREVISAO"},
    {"mestre1", "ATUALIZA_A_RECEBER"},
    {"mestre1", "ATUALIZA_A_PAGAR"},
    {"mestre1", "APAGAR_PAGAS"},
    {"mestre1", "nfgeral"},
    {"mestre1", "nfgeralcctr"},
    {"mestre1", "nfgeral1"},
    {"mestre1", "nfgeralcctr1"},
    {"mestre1", "ENVIA_NOTAS_TRIBUTAVEIS"},
    {"mestre1", "ENVIA_NOTAS_TRIBUTAVEIS_SERVICOS"},
    {"mestre1", "ENVIA_NOTAS_N_TRIBUTAVEIS"},
    {"mestre1", "ENVIA_NOTAS_N_TRIBUTAVEIS_SERVICOS"},
    {"mestre1", "TOTALIZA_NOTAS_TRIBUTAVEIS"},
    {"mestre1", "TOTALIZA_NOTAS_TRIBUTAVEIS_SERVICOS"},
    {"mestre1", "TOTALIZA_NOTAS_N_TRIBUTAVEIS"},
    {"mestre1", "TOTALIZA_NOTAS_N_TRIBUTAVEIS_SERVICOS"},
    {"mestre1", "TOTALIZA_ICMISS"},
    {"mestre1", "TOTALIZA_COMPRA"},
    {"mestre1", "ANEXA_CLIENTE_DO_ANO"},
    {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO"},
    {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO_FIXO"},
    {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO1"},
    {"mestre1", "GASTOS_DE_CONTAS_POR_CUSTO_REC"},
    {"mestre1", "GASTOS_DE_BAIXAS_POR_CUSTO"},
    {"mestre1", "GASTOS_DE_BAIXAS_POR_FIXOS"},
    {"mestre1", "GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA"},
    {"mestre1", "GASTOS_DE_PRODUCAO_POR_CUSTO"},
    {"mestre1", "GASTOS_DE_PRODUCAO_POR_FIXOS"},
    {"mestre1", "GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA"},
    {"mestre1", "ENVIA_NIVEL"},
    {"mestre1", "EXPORTA_SESSAO_DE_CUSTO"},
    {"mestre1", "EXPORTA_nivel_DE_CUSTO"},
    {"mestre1", "EXPORTA_NIVEL"},
    {"mestre1", "EXPORTA_SESSAO"},
    {"mestre1", "ENVIA_ORCAMENTO"},
    {"mestre1", "ATUALIZA_PECAS"},
    {"mestre1", "LUCRO_LIQUIDO_PRODUTOS"},
    {"mestre1", "LUCRO_LIQUIDO_SERVICOS"},
    {"mestre1", "PAGAMENTO_LIQUIDO"},
    {"mestre1", "EXPORTA_COMISSOES_GERENTE"},
    {"mestre1", "somarquanti"},
    {"mestre1", "LIMPA_FLUXO"},
    {"mestre1", "LIMPA_PREFLUXO"},
    {"mestre1", "fluxocaixa"},
    {"mestre", "LIMPA_NOTAS"},
    {"mestre", "LIMPA_TOTAIS_DAS_NOTAS"},
    {"mestre", "LIMPA_TOTALIZA_NOTAS"},
    {"mestre", "TOTALIZA_NOTAS"},
    {"mestre", "LIMPA_SESSAO_DE_CUSTO"},
    {"mestre", "LIMPA_NIVEL_CENTRO_DE_CUSTO"},
    {"mestre", "ANEXA_CAIXA_AO_GASTO"},
    {"mestre", "ANEXA_CAIXA_AO_GASTO1"},
    {"mestre", "EXPORTANIVEIS"},
    {"mestre3", "EXCLUI_NIVEL"},
    {"mestre3", "EXCLUI_SESSAO"},
    {"mestre3", "EXCLUI_ORDEM1"},
    {"mestre3", "LIMPA_PECAS1"},
    {"mestre3", "ENVIA_PECAS_A_MESTRE1"},
    {"mestre3", "ATUALIZA_DATA_PECAS"},
    {"mestre3", "ANEXA_A_ORDEM2"},
    {"mestre3", "SINTETIZA_EQUIPAMENTOS1"},
    {"mestre3", "EXPORTA_PARAPECAS1"},
    {"mestre3", "ENVIAOS"},
    {"mestre3", "ENVIAOSNOVA"},
    {"ORCAMENTOS", "ANEXAR_EMITIDOS1"},
    {"ORCAMENTOS", "ANEXAREMITIDOS"},
};

// Each procedure, declared as registered, replaced by one that records the
// key it ran on and the values it received.
class Gravador {
 public:
  // Builds the real registrations in a local registry, then adds a recording body under the same
  // catalog and name to the shared registry that the print action uses. A name in the table that
  // no module registers fails the test here, instead of showing up later as a missing call.
  Gravador() {
    db::ProcedureRegistry reais;
    workshop::registerProcedures(reais);
    finance::registerProcedures(reais);
    reports::registerProcedures(reais);
    for (const auto& p : kProcedimentos) {
      const QString catalogo = QString::fromLatin1(p[0]), nome = QString::fromLatin1(p[1]);
      const db::Procedure* real = reais.find(catalogo, nome);
      EXPECT_NE(real, nullptr) << p[0] << "." << p[1] << " is not registered";
      // The expectation above doesn't stop the constructor, so a missing entry has to be skipped
      // before its parameters are read.
      if (!real) continue;
      // The real parameter list is kept, so the recorder is called with the declaration the real
      // procedure has. The lambda holds a pointer to this object: a Gravador must stay alive and
      // in place for as long as the test triggers staging.
      db::procedures().add(catalogo, nome, real->params, [this, nome](db::ProcedureCall& c) {
        QStringList valores;
        for (int i = 0; i < c.count(); ++i) {
          const QVariant& v = c.value(i);
          // Dates are written to the minute, which is enough to tell an end of period at 00:00
          // from one at 23:59; seconds are not visible in the log. An empty value leaves an empty
          // place between two separators, as in "(…, , 5,5, false)".
          valores << (v.metaType() == QMetaType::fromType<QDateTime>()
                          ? v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                      : v.metaType() == QMetaType::fromType<bool>() ? QString::fromLatin1(v.toBool() ? "true" : "false")
                                                                    : v.toString());
        }
        // The connection key comes first, in upper case, so a procedure run on the wrong database
        // fails the comparison even if its name and values are right. A finished entry reads like
        // "BNC3 EXCLUI_ORC()".
        chamadas << QStringLiteral("%1 %2(%3)").arg(c.connection().key().toUpper(), nome, valores.join(QStringLiteral(", ")));
      });
    }
  }
  // Calls in the order they ran, across all connections. It grows until a test clears it.
  QStringList chamadas;
};

// Fixture shared by the tests below. It adds one known client to the base setup, plus short forms
// for the March 2024 period and for filling in a condition row.
class ImpressaoDoCatalogo : public Catalogo {
 protected:
  void SetUp() override {
    Catalogo::SetUp();
    // The order reports look this client up: typing 7 finds it as 00007, while 12 has to stay
    // unregistered for the cases that expect a refusal. The name ACME is also what the printed
    // client list is searched for.
    testsupport::umcliente(QStringLiteral("00007"), QStringLiteral("ACME"));
  }
  // Queues the answer to one period dialog. Call it once for each time the report will ask, since
  // an answer left over fails the check that all were consumed.
  void marco() { periodo(QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")); }
  // A condition on the chosen table's column, typed and left.
  void condicao(int k, const QString& coluna, const QString& valor) {
    // Row k is filled in the order a user would go through it: field, operator, value. The value
    // is passed as text, so it ends up quoted: SIGLA with X gives {ORDEM.SIGLA} =  'X', with two
    // blanks after the equals sign as in the operator's own label.
    form->condicoesimpressao.escolhecampo(k, form->tabelaescolhida, coluna);
    form->condicoesimpressao.saioperador(k, QStringLiteral("=  Igual á"));
    form->condicoesimpressao.saiuvalor(k, reports::TipoColuna::Texto, valor);
  }
};

// The March period as the recorder writes it when the last day is passed as midnight.
const QString kMarco = QStringLiteral("01/03/2024 00:00, 31/03/2024 00:00");
// The same period with the end moved to 23:59, for the procedures that receive the last day up to
// its final minute. Both come from the same dialog answer, so the choice between the two constants
// in a case pins down how that report passes its end date.
const QString kMarcoHoras = QStringLiteral("01/03/2024 00:00, 31/03/2024 23:59");

// Runs the whole table against one recorder and one form. The lists are compared as a whole, so a
// call that is missing, extra, out of order, on another key or with other values fails its case.
TEST_F(ImpressaoDoCatalogo, EachReportRunsItsProceduresInOrderWithTheirKeysAndValues) {
  Gravador g;
  struct Caso {
    // UTF-8 text, because "ORÇAMENTOS ENVIADOS" and "ORCAMENTOS ENVIADOS" are two different tables
    // with different reports.
    const char* tabela;
    // Index of the report in the list for that table; -1 stands for no report selected. With
    // GERENCIAL at -1 the password is still asked for and the print dialog still opens, but no
    // procedure runs.
    int posicao;
    std::function<void()> usuario;  // the dialogs of the staging, in order
    QStringList chamadas;
    // False for the cases that stop before the print dialog. The loop then queues no answer for
    // it, and since the dialogs are strict, its opening would fail the test.
    bool imprime = true;
  } casos[] = {
      {"ORCAMENTOS ENVIADOS", 0, [&] { marco(); }, {"BNC3 EXCLUI_ORC()", "BNC7 ANEXAR_EMITIDOS1(" + kMarco + ")"}},
      {"ORCAMENTOS ENVIADOS", 1, [] {}, {}},
      {"ORDEM",
       0,
       [&] {
         // The code is completed with zeros before it is used: 7 typed here reaches both
         // procedures as 00007.
         entrada(QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("7"));
         marco();
       },
       {"BNC3 LIMPA_NOVA_HIDRO()", "BNC4 ENVIAOS(00007, " + kMarco + ")", "BNC4 ENVIAOSNOVA(00007, " + kMarco + ")"}},
      {"ORDEM",
       1,
       [&] {
         // LIMPA_NOVA_HIDRO stays in the expected list because that table is cleared before the
         // client is asked for. The unknown code then ends the run, so neither the period nor the
         // print dialog comes up.
         entrada(QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("12"));
         h.dialogs().expectMessage(QStringLiteral("cliente não cadastrado!"));
       },
       {"BNC3 LIMPA_NOVA_HIDRO()"},
       false},
      {"CONTAS A RECEBER",
       0,
       [&] {
         marco();
         // The till number is asked for after the period and arrives as the third value of
         // fluxocaixa.
         entrada(QStringLiteral("informe o Número do caixa!!"), QStringLiteral("3"));
       },
       {"BNC LIMPA_FLUXO()", "BNC LIMPA_PREFLUXO()", "BNC fluxocaixa(" + kMarco + ", 3)"}},
      {"CONTAS A RECEBER", 1, [&] { marco(); }, {"BNC ATUALIZA_A_RECEBER()", "BNC3 LIMPA_CONTAS()"}},
      {"CONTAS A RECEBER", 2, [&] { marco(); }, {"BNC ATUALIZA_A_RECEBER()", "BNC3 LIMPA_CONTAS()"}},
      {"CONTAS A PAGAR", 0, [] {}, {}},
      {"CONTAS A PAGAR", 2, [&] { marco(); }, {"BNC3 LIMPA_CONTAS_A_PAGAR()", "BNC APAGAR_PAGAS(" + kMarcoHoras + ")"}},
      {"CONTAS A PAGAR", 3, [&] { marco(); }, {"BNC ATUALIZA_A_PAGAR()", "BNC3 LIMPA_CONTAS_A_PAGAR()"}},
      {"NOTAS",
       0,
       [&] {
         marco();
         // Yes to series U and no to series A picks the taxable pair, ENVIA and TOTALIZA, without
         // their _SERVICOS counterparts.
         pergunta(QStringLiteral("Incluir Notas serie U?"), ui::vbYes);
         pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbNo);
       },
       {"BNC1 LIMPA_NOTAS()", "BNC1 LIMPA_TOTAIS_DAS_NOTAS()", "BNC1 LIMPA_TOTALIZA_NOTAS()",
        "BNC ENVIA_NOTAS_TRIBUTAVEIS(" + kMarcoHoras + ")", "BNC TOTALIZA_NOTAS_TRIBUTAVEIS(" + kMarcoHoras + ")",
        "BNC1 TOTALIZA_NOTAS()"}},
      {"NOTAS",
       1,
       [&] {
         // Close to the case before it, but with two differences that the list fixes: the end date
         // is passed as midnight, and LIMPA_TOTALIZA_NOTAS runs after the notes are sent, not
         // before.
         marco();
         pergunta(QStringLiteral("Incluir Notas Serie U?"), ui::vbYes);
         pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbNo);
       },
       {"BNC1 LIMPA_NOTAS()", "BNC1 LIMPA_TOTAIS_DAS_NOTAS()", "BNC ENVIA_NOTAS_N_TRIBUTAVEIS(" + kMarco + ")",
        "BNC1 LIMPA_TOTALIZA_NOTAS()", "BNC TOTALIZA_NOTAS_N_TRIBUTAVEIS(" + kMarco + ")", "BNC1 TOTALIZA_NOTAS()"}},
      {"NOTAS", 2, [] {}, {}},
      {"NOTAS",
       3,
       [&] {
         marco();
         // The question about instalments follows a yes for either series, so it is queued twice.
         // Series U without instalments runs nfgeral, and series A with them runs nfgeralcctr1.
         pergunta(QStringLiteral("Incluir Notas serie U?"), ui::vbYes);
         pergunta(QStringLiteral("Incluir Parcelamento?"), ui::vbNo);
         pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbYes);
         pergunta(QStringLiteral("Incluir Parcelamento?"), ui::vbYes);
       },
       {"BNC1 LIMPA_NOTAS()", "BNC1 LIMPA_TOTAIS_DAS_NOTAS()", "BNC1 LIMPA_TOTALIZA_NOTAS()", "BNC nfgeral(" + kMarcoHoras + ")",
        "BNC nfgeralcctr1(" + kMarcoHoras + ")"}},
      {"NOTAS",
       4,
       [&] { marco(); },
       {"BNC3 EXCLUI_DEBITO()", "BNC3 EXCLUI_TOTAIS_ICMS()", "BNC TOTALIZA_COMPRA(" + kMarco + ")",
        "BNC TOTALIZA_ICMISS(" + kMarco + ")", "BNC3 ATUALIZA_DEBITO_CREDITO()", "BNC3 EXCLUI_DEBITO_CREDITO()",
        "BNC3 ANEXA_DEBITO_CREDITO()"}},
      {"CADASTRO DE CLIENTES",
       1,
       [&] {
         // Walks through the ways the years can be turned down. 2020 to 2019 gives the message and
         // starts over; 0 as the first year asks for it again with no message and without going on
         // to the final year; 2022 to 2023 is accepted and reaches the procedure.
         entrada(QStringLiteral("Entre o Ano Inicial?"), QStringLiteral("2020"));
         entrada(QStringLiteral("Entre o Ano Final?"), QStringLiteral("2019"));
         h.dialogs().expectMessage(QStringLiteral("Ano Inicial maior que ano Final Corrija por favor!!"));
         entrada(QStringLiteral("Entre o Ano Inicial?"), QStringLiteral("0"));
         entrada(QStringLiteral("Entre o Ano Inicial?"), QStringLiteral("2022"));
         entrada(QStringLiteral("Entre o Ano Final?"), QStringLiteral("2023"));
       },
       {"BNC ANEXA_CLIENTE_DO_ANO(2022, 2023)"}},
      {"GERENCIAL",
       0,
       [&] {
         // Upper case here and lower case in the other cases: the release password is accepted in
         // both.
         libera(QStringLiteral("GERENTE"));
         // The period crosses a year end to show where the two values of ENVIA_ORCAMENTO come
         // from: month 12 is that of the first day, year 2024 that of the last day. A period
         // within one month, as in the other cases, could not tell them apart.
         periodo(QStringLiteral("15/12/2023"), QStringLiteral("15/01/2024"));
       },
       {"BNC3 EXCLUI_GASTOS()", "BNC GASTOS_DE_CONTAS_POR_CUSTO(15/12/2023 00:00, 15/01/2024 00:00)", "BNC3 LIMPA_ORCAMENTO()",
        "BNC3 LIMPA_NIVEL()", "BNC ENVIA_NIVEL()", "BNC ENVIA_ORCAMENTO(12, 2024)"}},
      {"GERENCIAL",
       1,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       {"BNC ATUALIZA_PECAS(" + kMarco + ")"}},
      {"GERENCIAL",
       2,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       {"BNC3 EXCLUI_GASTOS()", "BNC GASTOS_DE_CONTAS_POR_CUSTO_REC(" + kMarco + ")"}},
      {"GERENCIAL",
       3,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       {"BNC3 EXCLUI_GASTOS()", "BNC4 ATUALIZA_DATA_PECAS()", "BNC4 ENVIA_PECAS_A_MESTRE1(" + kMarco + ")",
        "BNC GASTOS_DE_BAIXAS_POR_CUSTO(" + kMarco + ")", "BNC GASTOS_DE_PRODUCAO_POR_CUSTO(" + kMarco + ")"}},
      {"GERENCIAL",
       4,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       {"BNC3 LIMPA_LUCRO_LIQUIDO()", "BNC LUCRO_LIQUIDO_PRODUTOS(" + kMarco + ")", "BNC LUCRO_LIQUIDO_SERVICOS(" + kMarco + ")",
        "BNC3 LIMPA_PAGAMENTO_LIQUIDO()", "BNC3 LIMPA_TOTAIS_ICMSISS()", "BNC TOTALIZA_ICMISS(" + kMarco + ")",
        "BNC PAGAMENTO_LIQUIDO(" + kMarco + ")", "BNC3 ATUALIZA_PAGAMENTO_LIQUIDO()", "BNC4 LIMPA_PECAS1()",
        "BNC4 EXPORTA_PARAPECAS1(" + kMarco + ")"}},
      {"GERENCIAL",
       5,
       [&] {
         // The longest sequence. EXCLUI_GASTOS appears twice on purpose: the costs are cleared at
         // the start and again after the session and level exports, before the next group of costs
         // is attached. The month goes out with two digits, as 03.
         libera(QStringLiteral("gerente"));
         marco();
         // Nothing recorded was produced: the print stops after the last procedure.
         h.dialogs().expectMessage(QStringLiteral("Nao foi Encontrado o Total Produzido!"));
       },
       {"BNC3 EXCLUI_GASTOS()",
        "BNC GASTOS_DE_CONTAS_POR_CUSTO_FIXO(" + kMarco + ")",
        "BNC3 LIMPA_ORCAMENTO()",
        "BNC3 LIMPA_NIVEL()",
        "BNC ENVIA_NIVEL()",
        "BNC ENVIA_ORCAMENTO(03, 2024)",
        "BNC4 ENVIA_PECAS_A_MESTRE1(" + kMarco + ")",
        "BNC1 LIMPA_SESSAO_DE_CUSTO()",
        "BNC1 LIMPA_NIVEL_CENTRO_DE_CUSTO()",
        "BNC EXPORTA_SESSAO_DE_CUSTO()",
        "BNC EXPORTA_nivel_DE_CUSTO()",
        "BNC3 EXCLUI_GASTOS()",
        "BNC1 ANEXA_CAIXA_AO_GASTO(" + kMarco + ")",
        "BNC4 ATUALIZA_DATA_PECAS()",
        "BNC GASTOS_DE_BAIXAS_POR_FIXOS(" + kMarco + ")",
        "BNC4 EXCLUI_NIVEL()",
        "BNC4 EXCLUI_SESSAO()",
        "BNC EXPORTA_NIVEL()",
        "BNC EXPORTA_SESSAO()",
        "BNC GASTOS_DE_PRODUCAO_POR_FIXOS(" + kMarco + ")",
        "BNC4 EXCLUI_ORDEM1()",
        "BNC4 ANEXA_A_ORDEM2(" + kMarco + ")",
        "BNC4 SINTETIZA_EQUIPAMENTOS1()"},
       false},
      {"GERENCIAL",
       6,
       [&] {
         // Same steps as position 5 except for four procedures: GASTOS_DE_CONTAS_POR_CUSTO1,
         // ANEXA_CAIXA_AO_GASTO1 and the two that end in _CUSTO_EQUIPA. A change to the shared
         // steps has to be made in both lists.
         libera(QStringLiteral("gerente"));
         marco();
         h.dialogs().expectMessage(QStringLiteral("Nao foi Encontrado o Total Produzido!"));
       },
       {"BNC3 EXCLUI_GASTOS()",
        "BNC GASTOS_DE_CONTAS_POR_CUSTO1(" + kMarco + ")",
        "BNC3 LIMPA_ORCAMENTO()",
        "BNC3 LIMPA_NIVEL()",
        "BNC ENVIA_NIVEL()",
        "BNC ENVIA_ORCAMENTO(03, 2024)",
        "BNC4 ENVIA_PECAS_A_MESTRE1(" + kMarco + ")",
        "BNC1 LIMPA_SESSAO_DE_CUSTO()",
        "BNC1 LIMPA_NIVEL_CENTRO_DE_CUSTO()",
        "BNC EXPORTA_SESSAO_DE_CUSTO()",
        "BNC EXPORTA_nivel_DE_CUSTO()",
        "BNC3 EXCLUI_GASTOS()",
        "BNC1 ANEXA_CAIXA_AO_GASTO1(" + kMarco + ")",
        "BNC4 ATUALIZA_DATA_PECAS()",
        "BNC GASTOS_DE_BAIXAS_POR_CUSTO_EQUIPA(" + kMarco + ")",
        "BNC4 EXCLUI_NIVEL()",
        "BNC4 EXCLUI_SESSAO()",
        "BNC EXPORTA_NIVEL()",
        "BNC EXPORTA_SESSAO()",
        "BNC GASTOS_DE_PRODUCAO_POR_CUSTO_EQUIPA(" + kMarco + ")",
        "BNC4 EXCLUI_ORDEM1()",
        "BNC4 ANEXA_A_ORDEM2(" + kMarco + ")",
        "BNC4 SINTETIZA_EQUIPAMENTOS1()"},
       false},
      {"GERENCIAL", -1, [&] { libera(QStringLiteral("gerente")); }, {}},
      {"ORÇAMENTOS ENVIADOS",
       0,
       [&] {
         marco();
         // Yes leads to a second question and to ANEXAREMITIDOS, with the text as third value. No,
         // in the next case, leads to ANEXAR_EMITIDOS1 with the period alone.
         pergunta(QStringLiteral("Deseja Especificar uma observação??"), ui::vbYes);
         entrada(QStringLiteral("Entre a Observação que deseja separar!"), QStringLiteral("PERDIDOS"));
       },
       {"BNC3 EXCLUI_ORC()", "BNC7 ANEXAREMITIDOS(" + kMarco + ", PERDIDOS)"}},
      {"ORÇAMENTOS ENVIADOS",
       0,
       [&] {
         marco();
         pergunta(QStringLiteral("Deseja Especificar uma observação??"), ui::vbNo);
       },
       {"BNC3 EXCLUI_ORC()", "BNC7 ANEXAR_EMITIDOS1(" + kMarco + ")"}},
      {"ORÇAMENTOS ENVIADOS", 1, [&] { marco(); }, {"BNC EXCLUIR_PREVISAO()", "BNC3 PREVISAO_DE_COMPRA(01/03/2024 00:00)"}},
      {"COMISSOES DE VENDA",
       1,
       [&] {
         marco();
         // One percentage is enough. The blank one is passed on as an empty value, and "5,5" is a
         // single value that keeps its decimal comma, so the call has five values: two dates, an
         // empty one, 5,5 and false.
         entrada(QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), QString());
         entrada(QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), QStringLiteral("5,5"));
       },
       {"BNC3 EXCLUI_COMISSOES()", "BNC EXPORTA_COMISSOES_GERENTE(" + kMarco + ", , 5,5, false)"}},
      {"COMISSOES DE VENDA",
       1,
       [&] {
         marco();
         // Text that is no number counts like a blank, so no percentage is left and the run stops.
         // The expected list is empty because the percentages are checked before EXCLUI_COMISSOES
         // clears the old rows.
         entrada(QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), QStringLiteral("abc"));
         entrada(QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), QString());
         h.dialogs().expectMessage(QStringLiteral("Sem Pelo Menos 1 Valor Percentual não é Possivel Calcular"));
       },
       {},
       false},
      {"MATERIAIS", 0, [] {}, {"BNC somarquanti()", "BNC1 EXPORTANIVEIS()"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 na posição %2").arg(QString::fromUtf8(c.tabela)).arg(c.posicao).toStdString());
    escolhe(QString::fromUtf8(c.tabela), c.posicao);
    // Cleared after the report is chosen, so the log holds just what the staging of this case
    // runs.
    g.chamadas.clear();
    c.usuario();
    // Queued after the answers of the case, since the print dialog is the last one to open.
    if (c.imprime) naoimprime();
    form->cmd4_Click();
    EXPECT_EQ(g.chamadas, c.chamadas);
    // Catches the opposite of an unexpected dialog: a question that was queued but never asked.
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

// Checks the request that the staging hands to the print dialog: report name, title and formulas.
// The cases run on one form and one shared request, and their order matters, since the commissions
// case uses the period text left by the cases before it.
TEST_F(ImpressaoDoCatalogo, TheRequestTakesTheFormulasEachReportAsksFor) {
  // A reference to the shared request, not a copy, so after each click it shows what that print
  // has just filled in.
  common::ReportRequest& r = common::relatorio();
  // Set once, before the loop, and checked again at the end of the test: the staging must leave
  // this slot alone while it rewrites the others.
  r.formulanome = QStringLiteral("nome = 'ACME'");
  const QString c1 = QStringLiteral("{CONTAS A RECEBER.NOME CLIENTE} =  'ACME'");
  // The end of a formula, closing quote included. The cases put the head in front of it, and the
  // heads differ by a blank ("PERI = '" or "PERI ='"), which the exact comparison would notice.
  const QString periodo = QStringLiteral("Período Inicial.: 01/03/2024 até ..: 31/03/2024'");
  struct Caso {
    const char* tabela;
    int posicao;
    std::function<void()> usuario;
    std::function<void()> condicoes;
    // formulaselecao is the selection the report gets and formulaselecao2 mostly keeps the user's
    // conditions by themselves, even where the report ignores them, as CT0003 does. MATERIAIS at
    // position 6 has them the other way round, with the period in the second.
    QString nomerelatorio, formulaselecao, formulaselecao2, formula1;
  } casos[] = {
      // The receivables report CT0003 ignores the conditions; CT0006 keeps them.
      {"CONTAS A RECEBER", 1, [&] { marco(); }, [&] { condicao(0, QStringLiteral("NOME CLIENTE"), QStringLiteral("ACME")); },
       "CT0003", "", c1, ""},
      {"CONTAS A RECEBER", 2, [&] { marco(); }, [&] { condicao(0, QStringLiteral("NOME CLIENTE"), QStringLiteral("ACME")); },
       "CT0006", c1, c1, ""},
      // The order report at position 1 ignores them.
      {"ORDEM", 1,
       [&] {
         entrada(QStringLiteral("Entre o Código do Cliente!"), QStringLiteral("00007"));
         marco();
       },
       [&] { condicao(0, QStringLiteral("SIGLA"), QStringLiteral("X")); }, "OS0002", "", "{ORDEM.SIGLA} =  'X'", ""},
      // Paid payables print CC0004 whatever the register names.
      {"CONTAS A PAGAR", 2, [&] { marco(); }, [] {}, "CC0004", "", "", ""},
      {"MATERIAIS", 4, [&] { marco(); }, [] {}, "MS0015",
       "{NOTAS.DATA EMISSAO} >= DATE(2024,03,01) and {NOTAS.DATA EMISSAO} <= DATE(2024,03,31) AND NOT {NOTAS.CANCELADA} "
       "AND {NOTAS.CPOF} <> '5101' AND NOT {NOTAS.reter}",
       "", ""},
      // The user's conditions stay apart from the period, joiners and all.
      {"MATERIAIS", 4, [&] { marco(); },
       [&] {
         condicao(0, QStringLiteral("NIVEL"), QStringLiteral("01"));
         // Joins row 0 to the next one with OR. The expected selection puts the pair in brackets:
         // without them, AND would bind tighter than OR, and a row of level 02 would pass whatever
         // its date.
         form->condicoesimpressao.liga(0, false);
         condicao(1, QStringLiteral("NIVEL"), QStringLiteral("02"));
       },
       "MS0015",
       "{NOTAS.DATA EMISSAO} >= DATE(2024,03,01) and {NOTAS.DATA EMISSAO} <= DATE(2024,03,31) AND ({MATERIAIS.NIVEL} =  '01' OR "
       "{MATERIAIS.NIVEL} =  '02') AND NOT {NOTAS.CANCELADA} AND NOT {NOTAS.reter} AND {NOTAS.CPOF} <> '5101'",
       "{MATERIAIS.NIVEL} =  '01' OR {MATERIAIS.NIVEL} =  '02'", ""},
      {"MATERIAIS", 6, [&] { marco(); }, [&] { condicao(0, QStringLiteral("NIVEL"), QStringLiteral("01")); }, "MS0020",
       "{MATERIAIS.NIVEL} =  '01'",
       "{MOVIMENTO_ESTOQUE.DATA DO LANCAMENTO} >= DATE(2024,03,01) and {MOVIMENTO_ESTOQUE.DATA DO LANCAMENTO} <= "
       "DATE(2024,03,31)",
       "PERI = '" + periodo},
      {"MOVIMENTO VENDAS SERVICOS1", 0, [&] { marco(); }, [&] { condicao(0, QStringLiteral("LOTE"), QStringLiteral("L1")); },
       "MV0002",
       "{NOTAS1.DATA EMISSAO} >= DATE(2024,03,01) and {NOTAS1.DATA EMISSAO} <= DATE(2024,03,31) and ({MOVIMENTO VENDAS "
       "SERVICOS1.LOTE} =  'L1')",
       "{MOVIMENTO VENDAS SERVICOS1.LOTE} =  'L1'", "PERI ='" + periodo},
      {"GERENCIAL", 0,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       [] {}, "GE0001", "", "", "periodo = 'Contas Pagas - Período Inicial 01/03/2024 Período Final 31/03/2024'"},
      {"GERENCIAL", 4,
       [&] {
         libera(QStringLiteral("gerente"));
         marco();
       },
       [] {}, "GE0005", "", "", "PERI ='" + periodo},
      // Asks no period: the texts as the last period dialog left them.
      {"COMISSOES DE VENDA", 0, [] {}, [] {}, "CV0001", "", "", "PERI = '" + periodo},
      {"CADASTRO DE CLIENTES", 0, [] {}, [] {}, "CL0001", "", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 na posição %2").arg(QString::fromUtf8(c.tabela)).arg(c.posicao).toStdString());
    escolhe(QString::fromUtf8(c.tabela), c.posicao);
    // Choosing a report starts with empty conditions. MATERIAIS at position 6 expects just its own
    // level 01, although the case before it left two joined rows.
    c.condicoes();
    c.usuario();
    naoimprime();
    form->cmd4_Click();
    EXPECT_EQ(reports::nomebase(r.nomerelatorio), c.nomerelatorio);
    EXPECT_EQ(r.formulaselecao, c.formulaselecao);
    EXPECT_EQ(r.formulaselecao2, c.formulaselecao2);
    // An empty expectation also shows that nothing is carried over: the client list follows the
    // commissions report, which set a period text, and must end with this slot blank.
    EXPECT_EQ(r.formula1, c.formula1);
    EXPECT_EQ(r.titulorelatorio, form->C[0]->currentText());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }

  // The totals of the notes go into slots of their own; the letterhead stays.
  escolhe(QStringLiteral("NOTAS"), 0);
  // The notes report fills four formula slots with its totals, in the order services, products,
  // new and grand total. With no notes in the period each reads 0,00.
  marco();
  pergunta(QStringLiteral("Incluir Notas serie U?"), ui::vbYes);
  pergunta(QStringLiteral("Incluir Notas Serie A?"), ui::vbNo);
  naoimprime();
  form->cmd4_Click();
  EXPECT_EQ(QStringList({r.formula1, r.formula2, r.formula3, r.formula4}),
            QStringList({"servicos = '0,00'", "produtos = '0,00'", "novos = '0,00'", "totalgeral = '0,00'"}));
  EXPECT_EQ(r.formulanome, QStringLiteral("nome = 'ACME'"));
  // The start of the period is also left in the shared state, with its time, where code outside
  // the request can read it.
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/03/2024 00:00"));
}

// Three refusals in a row: a period, a wrong release password and another period. No print answer
// is queued for any of them.
TEST_F(ImpressaoDoCatalogo, ARefusedPeriodOrReleasePasswordPrintsAndAuditsNothing) {
  // Strict dialogs: the print dialog opening would fail the test.
  escolhe(QStringLiteral("ORCAMENTOS ENVIADOS"), 0);
  recusaperiodo();
  form->cmd4_Click();
  escolhe(QStringLiteral("GERENCIAL"), 0);
  libera(QStringLiteral("errada"));
  form->cmd4_Click();
  escolhe(QStringLiteral("CONTAS A RECEBER"), 0);
  recusaperiodo();
  form->cmd4_Click();
  EXPECT_EQ(auditorias(QStringLiteral("Imprimiu, ")), 0);
  // A wrong password has to stop the run before the cost procedures fill their table, so it is
  // still empty.
  EXPECT_EQ(linhas("BNC3", QStringLiteral("SELECT COUNT(*) FROM [GASTOS POR CUSTO]")), 0);
}

// Holds the print dialog open while a second connection asks for the staging lock. The staged
// tables are shared between stations, so the lock must last until the report has been printed, not
// just until the procedures are done.
TEST_F(ImpressaoDoCatalogo, OnlyAPrintedReportIsAuditedAndOtherStationsWaitMeanwhile) {
  auto outra = testDatabase().connect();
  escolhe(QStringLiteral("CADASTRO DE CLIENTES"), 0);
  bool esperou = false;
  // The handler runs inside the click, when the dialog opens. That is the one moment at which the
  // lock can be seen as held; after the click it has been released.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase& f) {
    try {
      db::StagingLock dela(*outra, 0);
    } catch (const db::DbError& e) {
      // Just a timeout counts as proof that the lock was held. If the lock is granted, or another
      // database error comes up, the flag stays false and the test fails.
      esperou = e.number() == db::err::Timeout;
    }
    auto& d = static_cast<reports::Nrelatorios&>(f);
    // Works the dialog's own controls to print to the first printer in the list, so that the job
    // lands in the fixture's printer double.
    d.opt[1]->setChecked(true);
    d.copm->setCurrentRow(0);
    d.CommandXPFree1_Click();
  });
  form->cmd4_Click();
  EXPECT_TRUE(esperou);
  // An assertion, since the next line reads the first job and must not run on an empty list.
  ASSERT_EQ(impressoras.jobs.size(), 1);
  EXPECT_TRUE(impressoras.jobs[0].firstPageText.contains(QStringLiteral("ACME")));
  // The comma and the blank belong to the stored action text, here and in the other audit checks.
  db::RecordSet audit = key(QStringLiteral("logevento")).query(QStringLiteral("SELECT * FROM eventos WHERE acao = 'Imprimiu, '"));
  ASSERT_EQ(audit.count(), 1);
  audit.moveFirst();
  EXPECT_EQ(audit[QStringLiteral("formulario")].text(), QStringLiteral("CL0001-0"));
  EXPECT_EQ(audit[QStringLiteral("usuario")].text(), QStringLiteral("ANA"));

  // Left without printing: no row; the lock is free again.
  naoimprime();
  form->cmd4_Click();
  EXPECT_EQ(auditorias(QStringLiteral("Imprimiu, ")), 1);
  // Taken again from the second connection after a print that was turned down: leaving the dialog
  // must release the lock just as printing does.
  EXPECT_NO_THROW(db::StagingLock dela(*outra, 0));
}

// Later subsystems print a catalogue report through its record code, with
// no catalogue form: what its boxes would give is all it takes.
TEST_F(ImpressaoDoCatalogo, TheStagingRunsFromAChoiceAloneAndAuditsOnlyWhatPrinted) {
  Gravador g;
  const common::ReportRequest& r = common::relatorio();
  // Filled by position, so the order of the keys has to follow the order of the struct's members.
  // A swap would show in the log, because the recorder writes the key each call ran on.
  const reports::ConexoesCatalogo conexoes{key(QStringLiteral("BNC")), key(QStringLiteral("BNC1")), key(QStringLiteral("BNC3")),
                                           key(QStringLiteral("BNC4")), key(QStringLiteral("BNC7"))};
  reports::PerguntasDoCatalogo perguntas;
  // Runs the staging alone, starting from an empty period, and is true when no step stopped it.
  // The questions still open the usual dialogs, so their answers must be queued before each call.
  const auto prepara = [&](const reports::EscolhaCatalogo& e) {
    return reports::preparacatalogo(conexoes, e, {}, perguntas).parada == reports::Parada::Nenhuma;
  };
  // The choice names cc0001 on purpose: position 2 replaces it, and the request must come out with
  // CC0004. The title and the conditions are taken over as given.
  reports::EscolhaCatalogo pagas{QStringLiteral("CONTAS A PAGAR"), QStringLiteral("Contas Pagas em Cheque"), 2,
                                 QStringLiteral("cc0001"), QStringLiteral("{CONTAS PAGAR.OBS} =  'X'")};
  marco();
  ASSERT_TRUE(prepara(pagas));
  EXPECT_EQ(g.chamadas, QStringList({"BNC3 LIMPA_CONTAS_A_PAGAR()", "BNC APAGAR_PAGAS(" + kMarcoHoras + ")"}));
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("CC0004"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Contas Pagas em Cheque"));
  EXPECT_EQ(r.formulaselecao, pagas.condicoes);
  EXPECT_EQ(r.formulaselecao2, pagas.condicoes);

  // The manager's commissions take the "only what was paid" choice as their flag.
  reports::EscolhaCatalogo comissoes{QStringLiteral("COMISSOES DE VENDA"), QStringLiteral("Comissões do Gerente"), 1,
                                     QStringLiteral("CV0002"), QString()};
  // Runs the same report with the flag off and on. The last call is the one compared, and with the
  // flag on it ends in "2, , true": 2 for parts, nothing for services, then the flag.
  for (bool quitadas : {false, true}) {
    comissoes.somentequitadas = quitadas;
    g.chamadas.clear();
    marco();
    entrada(QStringLiteral("Entre o % P/ Peças a ser utilizado..\rDeixe em Branco Para Cancelar"), QStringLiteral("2"));
    entrada(QStringLiteral("Entre o % P/ Serviços a ser utilizado..\rDeixe em Branco Para Cancelar"), QString());
    ASSERT_TRUE(prepara(comissoes));
    EXPECT_EQ(g.chamadas.last(),
              QStringLiteral("BNC EXPORTA_COMISSOES_GERENTE(%1, 2, , %2)").arg(kMarco, quitadas ? "true" : "false"));
  }

  const reports::EscolhaCatalogo clientes{QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("Relação de Clientes"), 0,
                                          QStringLiteral("CL0001"), QString()};
  imprime();
  // The three outcomes follow in turn: printed, dialog left without printing, and stopped by a
  // refused period. The single audit row at the end belongs to the first.
  EXPECT_EQ(reports::imprimecatalogo(clientes), reports::ResultadoCatalogo::Impresso);
  naoimprime();
  EXPECT_EQ(reports::imprimecatalogo(clientes), reports::ResultadoCatalogo::NaoImpresso);
  const reports::EscolhaCatalogo recusada{QStringLiteral("ORCAMENTOS ENVIADOS"), QStringLiteral("Orçamentos Enviados no Período"),
                                          0, QStringLiteral("OE0001"), QString()};
  recusaperiodo();
  EXPECT_EQ(reports::imprimecatalogo(recusada), reports::ResultadoCatalogo::Parado);
  EXPECT_EQ(auditorias(QStringLiteral("Imprimiu, ")), 1);
}

// The staging's questions answered by a subsystem of its own: no dialog
// opens (they are strict), and a stop comes back with its reason and the
// period as the steps left it.
class Respostas : public reports::PerguntasCatalogo {
 public:
  // The accepted March period, with no times. The steps add those themselves, as the last case of
  // the test below shows.
  reports::PeriodoPedido periodo() override { return {{QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")}, true}; }
  reports::PeriodoPedido anos(const reports::Periodo& atual) override { return {atual, false}; }
  bool confirma(reports::Confirmacao) override { return false; }
  // A question with no entry in the map gets an empty string, which the staging treats as a
  // refusal when it asks for the client code.
  QString texto(reports::Entrada e) override { return textos.value(int(e)); }
  // No till number: the receivables report at position 0 has to stop here.
  std::optional<qint16> caixa() override { return std::nullopt; }
  bool liberagerencial() override { return liberado; }
  QMap<int, QString> textos;
  bool liberado = true;
};

// Checks the reason for each stop together with the period returned, which depends on how far the
// steps got. A stop before the period question gives back the earlier period, and a later one
// gives back March 2024.
TEST_F(ImpressaoDoCatalogo, AStagingAnsweredElsewhereReturnsWhyItStoppedAndThePeriodItLeft) {
  Gravador g;
  const reports::ConexoesCatalogo conexoes{key(QStringLiteral("BNC")), key(QStringLiteral("BNC1")), key(QStringLiteral("BNC3")),
                                           key(QStringLiteral("BNC4")), key(QStringLiteral("BNC7"))};
  // Differs from the canned answer, so the returned period tells whether the question had been
  // reached.
  const reports::Periodo antes{QStringLiteral("01/01/2020"), QStringLiteral("31/01/2020")};
  using reports::Entrada;
  using reports::Parada;
  struct Caso {
    const char* tabela;
    int posicao;
    // Answers keyed by the question's number; what is left out is answered with an empty string.
    // For ORDEM, 12 ends as an unregistered client, while no entry at all ends as a refusal.
    QMap<int, QString> textos;
    bool liberado;
    Parada parada;
    QStringList chamadas;
    // The period expected back, in the staging's own text form. The paid payables case returns it
    // with times, from 00:00:00 to 23:59:00, because that step widens the last day and leaves the
    // result in the period.
    const char* inicial;
    const char* final;
  } casos[] = {
      {"ORDEM",
       0,
       {{int(Entrada::CodigoDoCliente), "12"}},
       true,
       Parada::ClienteNaoCadastrado,
       {"BNC3 LIMPA_NOVA_HIDRO()"},
       "01/01/2020",
       "31/01/2020"},
      {"ORDEM", 0, {}, true, Parada::Recusada, {"BNC3 LIMPA_NOVA_HIDRO()"}, "01/01/2020", "31/01/2020"},
      {"COMISSOES DE VENDA",
       1,
       {{int(Entrada::PercentualPecas), "abc"}},
       true,
       Parada::SemPercentual,
       {},
       "01/03/2024",
       "31/03/2024"},
      {"GERENCIAL", 0, {}, false, Parada::Recusada, {}, "01/01/2020", "31/01/2020"},
      {"CONTAS A RECEBER", 0, {}, true, Parada::Recusada, {}, "01/03/2024", "31/03/2024"},
      {"CONTAS A PAGAR",
       2,
       {},
       true,
       Parada::Nenhuma,
       {"BNC3 LIMPA_CONTAS_A_PAGAR()", "BNC APAGAR_PAGAS(" + kMarcoHoras + ")"},
       "01/03/2024 00:00:00",
       "31/03/2024 23:59:00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 na posição %2").arg(QString::fromUtf8(c.tabela)).arg(c.posicao).toStdString());
    // The form serves just to look up the table, title and report name for the position. Its print
    // button is not clicked, so the staging runs from the choice built below.
    escolhe(QString::fromUtf8(c.tabela), c.posicao);
    const reports::EscolhaCatalogo e{form->C[4]->currentText(), form->C[0]->currentText(), c.posicao, form->relatorioescolhido,
                                     QString()};
    // Made anew for each case, so no answer is carried over from the one before.
    Respostas r;
    r.textos = c.textos;
    r.liberado = c.liberado;
    g.chamadas.clear();
    const reports::Preparacao p = reports::preparacatalogo(conexoes, e, antes, r);
    EXPECT_EQ(p.parada, c.parada);
    EXPECT_EQ(g.chamadas, c.chamadas);
    EXPECT_EQ(p.periodo.inicial, QString::fromLatin1(c.inicial));
    EXPECT_EQ(p.periodo.final, QString::fromLatin1(c.final));
  }
}

TEST_F(ImpressaoDoCatalogo, TheClientListHeadsItsPageWithItsTitleAboveTheColumnHeadings) {
  escolhe(QStringLiteral("CADASTRO DE CLIENTES"), 0);
  imprime();
  form->cmd4_Click();
  const QString titulo = QStringLiteral("Relação de Clientes"), colunas = QStringLiteral("Código");
  // All three texts must be there before positions are compared: indexOf gives -1 for a missing
  // title, which would pass as smaller than the headings' position. The page text is printed on
  // failure.
  ASSERT_TRUE(pdf.contains(titulo) && pdf.contains(colunas) && pdf.contains(QStringLiteral("ACME"))) << pdf.toStdString();
  EXPECT_LT(pdf.indexOf(titulo), pdf.indexOf(colunas)) << pdf.toStdString();
}

}  // namespace
