// The fixed monthly quotes: the conditions row, the bands, the field rules,
// the recalculation, the separation and its prints, and the approval into
// the month's service order.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <tuple>

#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/schema.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/fixed_quote_record.h"
#include "sales/forms.h"
#include "sales/orcamento/orcamento.h"
#include "sales/procedures.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

using sales::orcamento;

// Fixture that drives the quote form as a user would, on test databases with the real schemas and
// procedures. SetUp prepares rights, clock, settings and recorded procedures. A test then seeds
// rows with cliente(), linha(), servico() or condicoes(), opens the form with abre(), calls its
// event handlers directly and checks the tables, the scripted dialogs and chamadas.
class FixedQuote : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Stays null until abre() runs; the tests that call only the sales functions never set it.
  orcamento* f = nullptr;
  QStringList chamadas;  // procedures run: catalog.name(values)
  // Serves as the program's data folder and receives the printed PDF; Qt deletes it with the
  // fixture.
  QTemporaryDir pasta;
  // Text of the printed report, filled inside the modal handler and kept here so the test can
  // check it after the click returns.
  QString pdf;

  // The order matters: the schemas are declared before the tables are used, and the procedures are
  // registered before grava() looks them up to wrap them.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // The expected values hang on this date: order numbers carry 2612 for December 2026, and 26 is
    // the current year that the separation refuses.
    h.clock().setNow(QDateTime(QDate(2026, 12, 21), QTime(9, 30)));
    install([](db::Schema& s) {
      company::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
      sales::declareSchema(s);
    });
    testsupport::installProgramTables({{"mestre3", "ORDEM"}, {"ORCAMENTOS", "CADASTRO DE CLIENTES"}});
    sales::registerProcedures(db::procedures());
    // Each name must exist in one of the catalogs grava() searches, or the test fails here. A
    // procedure left out of this list still runs but leaves no trace in chamadas.
    for (const char* nome : {"ATUALIZACONDICOES", "ATUALIZA_O_VALOR2_COM_ACRESCIMOS", "ATUALIZA_SUB_TOTAIS", "EXCLUI_SOMAS",
                             "SOMA_DOS_TOTAIS", "ATUALIZA_TOTAIS_DE_ORCAMENTOS", "LIMPA_CADASTRO_DE_CLIENTES", "EXCLUI_MULTAS",
                             "EXPORTA_MULTAS_P_MESTRE2", "EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A",
                             "EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2", "ENVIACLIENTEFX"})
      grava(QString::fromLatin1(nome));
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    core::startup().pastadados = pasta.path();
    // An empty form is enough for the report viewer, because the tests read the pending request
    // from common::relatorio() while it is open.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // Many tests let message boxes appear without scripting them and read them afterwards from
    // messages().
    h.dialogs().setStrict(false);
    // Grants the form to the user set above; tests of a refusal switch off a single right, such as
    // podegravar, later.
    testsupport::concede(QStringLiteral("orcamento"));
    // Upper limits of the first and second band. With 50 and 100, a base of 40 falls in the first
    // band, 80 in the second and 150 in the third.
    common::configuracoes().configuracao[3] = 50.0;
    common::configuracoes().configuracao[4] = 100.0;
    common::shared().anoorcamento = QStringLiteral("26");
  }

  // Every call of the procedure is recorded, then its body runs.
  void grava(const QString& nome) {
    // The first catalog that has the name wins and the search ends, so a name present in two
    // catalogs would be recorded only in the earlier one.
    for (const char* catalogo : {"ORCAMENTOS", "mestre1", "mestre2", "SENHAS"}) {
      const db::Procedure* p = db::procedures().find(QString::fromLatin1(catalogo), nome);
      if (!p) continue;
      // Copied by value: the wrapper added under the same catalog and name must keep the original
      // body to call, and the lambda outlives this loop.
      const db::Procedure c = *p;
      db::procedures().add(c.catalog, c.name, c.params, [this, c](db::ProcedureCall& call) {
        // The entry is written before the body runs, so a failing body is still recorded. A call
        // looks like mestre1.EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A(07,23), its values joined
        // by commas without spaces.
        QStringList valores;
        for (int i = 0; i < call.count(); ++i) valores << call.value(i).toString();
        chamadas << c.catalog + u'.' + c.name + u'(' + valores.join(u',') + u')';
        c.body(call);
      });
      return;
    }
    // FAIL returns from this function only, so SetUp goes on with the remaining names while the
    // test is already marked as failed.
    FAIL() << nome.toStdString();
  }

  // Keys used here: BNC has the registers, BNC1 the client list of the fixed quotes, BNC3 the
  // quote lines and their sums, BNC4 the orders and items, BNC7 the conditions, client products
  // and sent quotes, BANCSENHA the live settings.
  const db::Connection& k(const char* chave) { return key(QString::fromLatin1(chave)); }
  qint64 conta(const char* chave, const char* sql, const db::Params& p = {}) {
    return db::toInteger(k(chave).scalar(QString::fromUtf8(sql), p));
  }
  // A client of the register, on the list the due analysis builds from it.
  void cliente(const char* codigo, const char* nome) {
    // The register gets the client first, then the list gets a row under the same code, so both
    // sides agree on it.
    testsupport::clientenomeado(QString::fromLatin1(codigo));
    k("BNC1").execute(QStringLiteral("INSERT INTO [CLIENTES DE ORCAMENTO FX] ([CODIGO DO CLIENTE], CLIENTE, VENDEDOR, "
                                     "[TELEFONE 1]) VALUES (?, ?, '00003', '5555-1234')"),
                      {QString::fromLatin1(codigo), QString::fromUtf8(nome)});
  }
  // Writes only the typed part of a quote line. Subtotal, discount and grand total are left for
  // recalcula() to fill, and no client row is needed for that. A quote's base is the sum of valor
  // times quantidade over the lines of its code.
  void linha(const char* codigo, const char* servico, const char* descricao, double valor, double quantidade) {
    k("BNC3").execute(QStringLiteral("INSERT INTO ORCAMENTOS ([CODIGO DO CLIENTE], SERVICO, DISCRIMINACAO, [VALOR 2], "
                                     "QUANTIDADE, ATIVO) VALUES (?, ?, ?, ?, ?, 'CLIENTE/20')"),
                      {QString::fromLatin1(codigo), QString::fromLatin1(servico), QString::fromUtf8(descricao), valor,
                       quantidade});
  }
  // The type given here is what an approved order's item shows in TIPO, which the approval tests
  // compare.
  void servico(const char* codigo, const char* descricao, const char* tipo) {
    testsupport::umservico(QString::fromLatin1(codigo), QString::fromUtf8(descricao), [tipo](registers::FichaServico& s) {
      s.capacidade = QStringLiteral("4");
      s.tipo = QString::fromLatin1(tipo);
    });
  }
  // Opens the form and then fires its activation by hand. Conditions must be seeded before this,
  // since the panel shows what was stored when it loaded.
  void abre() {
    f = static_cast<orcamento*>(&h.open(QStringLiteral("orcamento")));
    f->Form_Activate();
  }
  // The conditions of the recalculation tests, by band.
  void condicoes() {
    // Reads through mantemcondicoes() so that exactly one row exists to be written back. Index 0
    // is the lowest band; additions and discounts are percentages, so the second band adds 20 % to
    // each unit value and takes 5 % off the total.
    sales::CondicoesFixas c = sales::mantemcondicoes(k("BNC7"));
    c.validade = QStringLiteral("10 DIAS");
    c.acrescimos = {10, 20, 30};
    c.descontos = {0, 5, 10};
    c.condicoes = {QStringLiteral("A VISTA"), QStringLiteral("28 DIAS"), QStringLiteral("30/60")};
    sales::gravacondicoes(k("BNC7"), c);
  }
  // One string per quote line in insertion order: code, unit value, subtotal, discount, grand
  // total, condition. The last three belong to the whole quote and repeat on each of its lines.
  // Despite its name, the last column holds the text of whichever band the quote fell in, such as
  // 30/60 for a base of 150.
  QStringList totais() {
    QStringList r;
    db::RecordSet rs = k("BNC3").query(QStringLiteral(
        "SELECT [CODIGO DO CLIENTE], [VALOR 2], subtotal1, desconto, [TOTAL GERAL], [CONDICOES PARA ATE 50] FROM ORCAMENTOS "
        "ORDER BY id"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(rs[0].text())
               .arg(rs[1].toDouble())
               .arg(rs[2].toDouble())
               .arg(rs[3].toDouble())
               .arg(rs[4].toDouble())
               .arg(rs[5].text());
    return r;
  }
};

TEST_F(FixedQuote, TheConditionsTableIsBroughtToOneRow) {
  // Empty: one row with an empty validity and zeros.
  sales::CondicoesFixas c = sales::mantemcondicoes(k("BNC7"));
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [DADOS DO ORCAMENTO]"), 1);
  EXPECT_EQ(c.validade, QString());
  EXPECT_EQ(c.descontos[2], 0);
  // Three rows: the first survives.
  k("BNC7").execute(QStringLiteral("DELETE FROM [DADOS DO ORCAMENTO]"));
  // Only the validity differs between the rows, so it tells which one was kept.
  for (const char* v : {"30 DIAS", "15 DIAS", "10 DIAS"})
    k("BNC7").execute(QStringLiteral("INSERT INTO [DADOS DO ORCAMENTO] (VALIDADE, [ACRESCIMO ACIMA 100]) VALUES (?, 7)"),
                      {QString::fromLatin1(v)});
  c = sales::mantemcondicoes(k("BNC7"));
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [DADOS DO ORCAMENTO]"), 1);
  EXPECT_EQ(c.validade, QStringLiteral("30 DIAS"));
  // The 7 written to the column for values above 100 comes back at index 2, which ties that column
  // to the third band.
  EXPECT_EQ(c.acrescimos[2], 7);
}

TEST_F(FixedQuote, BandCaptionsSearchCodesAndMonths) {
  // The lower bound shown for a band is the previous limit plus 0.1, with a decimal comma: 50
  // becomes 50,1. A null limit leaves its place blank, hence the two spaces in the last caption
  // checked.
  const auto l = sales::legendasfaixas(50.0, 100.0);
  EXPECT_EQ(l[0], QStringLiteral("Até R$ 50"));
  EXPECT_EQ(l[1], QStringLiteral("De R$ 50,1 Até R$ 100"));
  EXPECT_EQ(l[2], QStringLiteral("Acima de R$ 100,1"));
  EXPECT_EQ(sales::legendasfaixas(QVariant(), 100.0)[1], QStringLiteral("De R$  Até R$ 100"));

  const struct {
    const char* resposta;
    const char* codigo;
  } pesquisas[] = {{"7", "00007"}, {"0", ""}, {"", ""}, {"12A", "12A"}};
  // A number is padded to the five digits of a client code, zero and an empty answer give no code,
  // and text that is not a number passes through unchanged.
  for (const auto& p : pesquisas)
    EXPECT_EQ(sales::codigopesquisa(QString::fromLatin1(p.resposta)), QString::fromLatin1(p.codigo)) << p.resposta;

  EXPECT_EQ(sales::mesvalido(QStringLiteral("3")), QStringLiteral("03"));
  for (const char* m : {"13", "00", "ab", ""}) EXPECT_FALSE(sales::mesvalido(QString::fromLatin1(m))) << m;
  // The number is the client code, the two-digit year, the month and FX01. The day is absent, so
  // two approvals in one month meet the same order.
  EXPECT_EQ(sales::numeroordemfixa(QStringLiteral("00012"), QDate(2026, 12, 21)), QStringLiteral("000122612FX01"));
}

TEST_F(FixedQuote, TheMonthBoxAndTheLoadLeaveTheSharedQuoteYear) {
  abre();
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("26"));
  EXPECT_EQ(common::shared().etapa, 1);
  EXPECT_EQ(f->l1[1]->text(), QStringLiteral("De R$ 50,1 Até R$ 100"));
  f->t[8]->setText(QStringLiteral("3"));
  f->t_LostFocus(8);
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("03"));
  // One month out of range on each side and one that is not a number. The box must not keep the
  // refused text, and each refusal shows one message, hence the count of 3.
  for (const char* m : {"13", "00", "ab"}) {
    f->t[8]->setText(QString::fromLatin1(m));
    f->t_LostFocus(8);
    EXPECT_NE(f->t[8]->text(), QString::fromLatin1(m)) << m;
  }
  EXPECT_EQ(h.dialogs().messages().count(QStringLiteral("Mês Inválido")), 3);
}

TEST_F(FixedQuote, RecalculationAppliesTheBandsAndGivesTheSameTotalsTwice) {
  condicoes();
  linha("00012", "10001", "RECARGA", 20, 2);  // base 40: first band
  linha("00013", "10001", "RECARGA", 40, 2);  // base 80: second band
  linha("00014", "10001", "RECARGA", 100, 1);
  linha("00014", "10002", "TESTE", 50, 1);  // base 150: third band
  abre();
  f->recalcula();
  const QStringList primeira = totais();
  // First quote: 20 plus 10 % is 22, times 2 is 44, no discount. Second: 40 plus 20 % is 48, times
  // 2 is 96, less 5 % (4.8) is 91.2. Third: 130 and 65 make 195, less 10 % (19.5) is 175.5,
  // repeated on both lines.
  EXPECT_EQ(primeira, (QStringList{"00012 22 44 0 44 A VISTA", "00013 48 96 4.8 91.2 28 DIAS",
                                   "00014 130 130 19.5 175.5 30/60", "00014 65 65 19.5 175.5 30/60"}));
  // The addition must start from the original value on every run. Applied to the stored one, the
  // first line would go from 22 to 24.2.
  f->recalcula();
  EXPECT_EQ(totais(), primeira);
  EXPECT_EQ(k("BNC3").scalar(QStringLiteral("SELECT MIN(VALIDADE) FROM ORCAMENTOS")).toString(), QStringLiteral("10 DIAS"));
  // The six procedures, in order, on their catalogs.
  QStringList esperado{"ORCAMENTOS.ATUALIZACONDICOES()",     "mestre2.ATUALIZA_O_VALOR2_COM_ACRESCIMOS()",
                       "mestre2.ATUALIZA_SUB_TOTAIS()",      "mestre2.EXCLUI_SOMAS()",
                       "mestre2.SOMA_DOS_TOTAIS()",          "mestre2.ATUALIZA_TOTAIS_DE_ORCAMENTOS()"};
  // Only the first six entries are compared, because the second run above appended its own. Each
  // step builds on the one before: raised values, then subtotals, sums and grand totals.
  EXPECT_EQ(chamadas.mid(0, 6), esperado);
  // An emptied number box is stored as 0.
  f->M[5]->setText(QString());
  f->ok_Click(0);
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("0"));
  EXPECT_EQ(sales::mantemcondicoes(k("BNC7")).acrescimos[0], 0);
  // Without the save right "&Ok" recalculates nothing.
  security::direitos().podegravar = false;
  // Emptied so that the check below sees only what the refused click might run.
  chamadas.clear();
  f->ok_Click(0);
  EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Desculpe você Não esta Autorizado a Salvar."));
  EXPECT_TRUE(chamadas.isEmpty());
}

// The conditions the panel loaded take only what their user changed:
// another station's change to another field stays without a question; the
// same field changed both ways is asked about, and No shows it as stored.
TEST_F(FixedQuote, TheConditionsSaveWritesOnlyWhatItsUserChanged) {
  // Writes as a second station would, behind the open form, so the panel goes on holding the
  // values it loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { k("BNC7").execute(QString::fromUtf8(sql)); });
  };
  // Brackets are needed for column names with spaces; there is no WHERE because the table holds a
  // single row.
  const auto coluna = [&](const char* nome) {
    return k("BNC7").scalar(QStringLiteral("SELECT [%1] FROM [DADOS DO ORCAMENTO]").arg(QString::fromUtf8(nome))).toString();
  };
  condicoes();
  abre();
  // Everything below compares against this loaded value, so the test stops if the panel did not
  // show it.
  ASSERT_EQ(f->t[15]->text(), QStringLiteral("10 DIAS"));
  // The panel still shows the old delivery term. Saving the whole row would write that back over 5
  // DIAS, and the checks after the save would catch it.
  outraestacao("UPDATE [DADOS DO ORCAMENTO] SET [PRAZO DE ENTREGA] = '5 DIAS'");
  f->t[15]->setText(QStringLiteral("20 DIAS"));
  f->ok_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("VALIDADE"), QStringLiteral("20 DIAS"));
  EXPECT_EQ(coluna("PRAZO DE ENTREGA"), QStringLiteral("5 DIAS"));

  // A true conflict: the panel last saved 20 DIAS, the table now has 30 DIAS and the user types 40
  // DIAS. Both sides moved away from the common value, so the save has to ask.
  outraestacao("UPDATE [DADOS DO ORCAMENTO] SET VALIDADE = '30 DIAS'");
  f->t[15]->setText(QStringLiteral("40 DIAS"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Validade."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->ok_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("VALIDADE"), QStringLiteral("30 DIAS"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("30 DIAS"));
  // The delivery term the other station wrote earlier is on screen by now as well, so a later save
  // does not take it for a change by this user.
  EXPECT_EQ(f->t[16]->text(), QStringLiteral("5 DIAS"));
}

TEST_F(FixedQuote, RecalculationWithOtherConditionsMovesEveryValueItChanges) {
  condicoes();
  linha("00012", "10001", "RECARGA", 20, 2);  // base 40: first band
  linha("00014", "10001", "RECARGA", 100, 1);
  linha("00014", "10002", "TESTE", 50, 1);  // base 150: third band
  linha("00015", "10001", "RECARGA", 20, 3);
  linha("00015", "10002", "TESTE", 10, 1);  // base 70: second band
  abre();
  // This first run stores values raised by the old conditions, which the second run must replace,
  // not build upon.
  f->recalcula();
  // Other additions and discounts typed by band, the validity and a
  // condition differing in case only.
  f->t[15]->setText(QStringLiteral("10 dias"));
  f->t[13]->setText(QStringLiteral("28 dias"));
  // The boxes run against the bands for the additions: M[5] is the first band, M[4] the second,
  // M[3] the third, while the discounts M[0] to M[2] run with them.
  const struct {
    int acrescimo, desconto;
    const char *novoacrescimo, *novodesconto;
  } faixas[] = {{5, 0, "0", "10"}, {4, 1, "50", "0"}, {3, 2, "10", "20"}};
  for (const auto& b : faixas) {
    f->M[b.acrescimo]->setText(QString::fromLatin1(b.novoacrescimo));
    f->M[b.desconto]->setText(QString::fromLatin1(b.novodesconto));
  }
  f->recalcula();
  // 00012 gets no addition and 10 % off: 40 less 4 is 36. 00014 gets 10 % more, 165, less 20 %
  // (33), so 132. 00015 gets 50 % more: 90 plus 15 is 105. That is above 100, yet it stays in the
  // second band because the band is chosen from the base of 70 before the addition.
  EXPECT_EQ(totais(), (QStringList{"00012 20 40 4 36 A VISTA", "00014 110 110 33 132 30/60", "00014 55 55 33 132 30/60",
                                   "00015 30 90 0 105 28 dias", "00015 15 15 0 105 28 dias"}));
  db::RecordSet v = k("BNC3").query(QStringLiteral("SELECT DISTINCT VALIDADE FROM ORCAMENTOS"));
  ASSERT_EQ(v.count(), 1);
  v.moveFirst();
  EXPECT_EQ(v[0].text(), QStringLiteral("10 dias"));
}

TEST_F(FixedQuote, RecalculationTakesCodesDifferingInCaseAsOneQuoteAndGivesLinesOfNoClientTheTexts) {
  condicoes();
  // Taken apart, each line would have a base of 30 and the first band's 10 %, giving 33. Only
  // joined do they reach 60 and the second band.
  linha("00A12", "10001", "RECARGA", 30, 1);
  linha("00a12", "10002", "TESTE", 30, 1);  // one quote of base 60: second band
  k("BNC3").execute(QStringLiteral("INSERT INTO ORCAMENTOS (SERVICO, DISCRIMINACAO, [VALOR 2], QUANTIDADE) "
                                   "VALUES ('10001', 'SEM CLIENTE', 10, 2)"));
  abre();
  f->recalcula();
  // Both lines become 36, together 72, less 5 % (3.6) is 68.4. The line without a client keeps its
  // value of 10 and gets its subtotal of 20, but no total, discount or band condition.
  EXPECT_EQ(totais(), (QStringList{"00A12 36 36 3.6 68.4 28 DIAS", "00a12 36 36 3.6 68.4 28 DIAS", " 10 20 0 0 "}));
  EXPECT_EQ(k("BNC3").scalar(QStringLiteral("SELECT VALIDADE FROM ORCAMENTOS WHERE [CODIGO DO CLIENTE] IS NULL")).toString(),
            QStringLiteral("10 DIAS"));
  // The quote's one row of sums, with its band's discount and conditions.
  db::RecordSet s = k("BNC3").query(QStringLiteral(
      "SELECT [VALOR BASE], TOTAL, FAIXA, DESCONTO, [TOTAL GERAL], CONDICOES FROM [SOMAS DOS ORCAMENTOS]"));
  // A second row would mean the two spellings had been summed apart. The row expected below has
  // base 60 before the addition, total 72 after it, and FAIXA 1, which counts from zero and so is
  // the second band.
  ASSERT_EQ(s.count(), 1);
  s.moveFirst();
  EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6")
                .arg(s[0].toDouble())
                .arg(s[1].toDouble())
                .arg(s[2].toDouble())
                .arg(s[3].toDouble())
                .arg(s[4].toDouble())
                .arg(s[5].text()),
            QStringLiteral("60 72 1 3.6 68.4 28 DIAS"));
}

TEST_F(FixedQuote, TheDecimalMarkRule) {
  abre();
  // Puts the text in the box, then sends one key. The handler takes the key by reference and sets
  // it to 0 to swallow it, so the returned value tells whether it was accepted.
  const auto tecla = [&](const QString& texto, char c) {
    f->M[0]->setText(texto);
    int k = c;
    f->M_KeyPress(0, k);
    return k;
  };
  // A comma already in the text blocks a further comma or point, but a point alone does not block
  // a comma. Letters are swallowed.
  EXPECT_EQ(tecla(QStringLiteral("1"), ','), ',');
  EXPECT_EQ(tecla(QStringLiteral("1,5"), ','), 0);
  EXPECT_EQ(tecla(QStringLiteral("1,5"), '.'), 0);
  EXPECT_EQ(tecla(QString(), '.'), '.');
  EXPECT_EQ(tecla(QStringLiteral("."), ','), ',');
  EXPECT_EQ(tecla(QStringLiteral("1"), 'a'), 0);
}

TEST_F(FixedQuote, SeparationChecksTheYearAndLowersItOnEachRun) {
  // The first client was last active in year 20; the second has no name, so the separation should
  // only re-mark it.
  for (const auto& [codigo, nome, ativo] : {std::tuple{"00012", "ACME", "CLIENTE/20"}, std::tuple{"00013", "", "CLIENTE/25"}})
    testsupport::umcliente(QString::fromLatin1(codigo), QString::fromLatin1(nome),
                           [a = QString::fromLatin1(ativo)](registers::FichaCliente& c) {
                             c.ativo = a;
                             c.mesorcamento = QStringLiteral("07");
                           });
  // The product falls due in month 07, the month typed below, so the separation has something to
  // stage for this client.
  k("BNC7").execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, QUANTIDADE, "
                                   "[VENCIMENTO RECARGA]) VALUES ('00012', '10001', 3, '07')"));
  servico("10001", "RECARGA PQS 4KG", "PQS");
  // Gives the service a price; without one the staged line could not reach the subtotal above zero
  // checked later.
  k("BNC").execute(QStringLiteral("UPDATE SERVICOS SET [VALOR 2] = 20"));
  cliente("00012", "ACME");
  abre();
  f->BotaoImprimir_Click();
  // isVisible() is false for a widget whose window is not on screen, so not being explicitly
  // hidden is accepted too.
  EXPECT_TRUE(f->pn1->isVisible() || !f->pn1->isHidden());
  f->t[8]->setText(QStringLiteral("7"));
  // One digit, no number, and the current year by the test clock. Each is refused, empties the box
  // and must start no procedure.
  for (const char* ano : {"1", "ab", "26"}) {
    f->t[21]->setText(QString::fromLatin1(ano));
    f->op_Click(0);
    EXPECT_EQ(f->t[21]->text(), QString()) << ano;
  }
  EXPECT_EQ(h.dialogs().messages(),
            (QStringList{"Valor Invalido para Este campo", "Valor Invalido para Este campo", "Este campo Não pode ser o ano atual:"}));
  EXPECT_TRUE(chamadas.isEmpty());
  // The live settings stay whatever the clean-ups do.
  const qint64 multas = conta("BANCSENHA", "SELECT COUNT(*) FROM MULTAS");

  // This criterion selects the export whose name ends in MESTRE2A.
  f->op1[2]->setChecked(true);
  f->t[21]->setText(QStringLiteral("24"));
  f->op_Click(0);
  // The year is lowered before the export uses it: 24 typed exports with 23, and the next run,
  // starting from 23, exports with 22.
  EXPECT_EQ(f->t[21]->text(), QStringLiteral("23"));
  f->op_Click(0);
  const QStringList exportacoes = chamadas.filter(QStringLiteral("EXPORTA_ORCAMENTOS"));
  EXPECT_EQ(exportacoes, (QStringList{"mestre1.EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A(07,23)",
                                      "mestre1.EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A(07,22)"}));
  // The staging tables are emptied before they are filled, and the settings are copied over before
  // the export runs.
  EXPECT_EQ(chamadas.mid(0, 4), (QStringList{"ORCAMENTOS.LIMPA_CADASTRO_DE_CLIENTES()", "mestre2.EXCLUI_MULTAS()",
                                             "SENHAS.EXPORTA_MULTAS_P_MESTRE2()",
                                             "mestre1.EXPORTA_ORCAMENTOS_TODOS_CLIENTES_MESTRE2A(07,23)"}));
  // Index 10 leaves six calls between the export and this one, as many as a recalculation makes.
  EXPECT_EQ(chamadas.at(10), QStringLiteral("mestre2.ENVIACLIENTEFX()"));
  // The clean-up may empty only the working copy: the live table keeps its count, and the copy
  // ends up with the same number of rows.
  EXPECT_EQ(conta("BANCSENHA", "SELECT COUNT(*) FROM MULTAS"), multas);
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM MULTAS"), multas);
  // The nameless client got its mark; the client of year 20 was staged.
  EXPECT_EQ(k("BNC").scalar(QStringLiteral("SELECT ATIVO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00013'"))
                .toString(),
            QStringLiteral("CLIENTE/00"));
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM ORCAMENTOS WHERE [CODIGO DO CLIENTE] = '00012' AND subtotal1 > 0"), 1);
  // The client was already on the list and two runs have passed, so a count of 1 shows that it was
  // not added again.
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [CLIENTES DE ORCAMENTO FX]"), 1);

  // Neither criterion: everything but the export runs.
  chamadas.clear();
  // Qt does not let the checked button of an exclusive group be unchecked from code, so
  // exclusivity goes first; otherwise the next line would do nothing.
  f->op1[2]->setAutoExclusive(false);
  f->op1[2]->setChecked(false);
  f->t[21]->setText(QStringLiteral("24"));
  f->op_Click(0);
  EXPECT_TRUE(chamadas.filter(QStringLiteral("EXPORTA_ORCAMENTOS")).isEmpty());
  EXPECT_TRUE(chamadas.contains(QStringLiteral("mestre2.ENVIACLIENTEFX()")));
}

TEST_F(FixedQuote, TheFixedQuotesPrintToPdf) {
  cliente("00012", "ACME LTDA");
  cliente("00013", "BETA SA");
  linha("00012", "10001", "RECARGA PQS 4KG", 20, 2);
  linha("00013", "10001", "RECARGA CO2 6KG", 30, 1);
  // Marked inactive so that the default selection has a quote to leave out.
  k("BNC3").execute(QStringLiteral("UPDATE ORCAMENTOS SET ATIVO = 'INATIVO' WHERE [CODIGO DO CLIENTE] = '00013'"));
  abre();
  f->recalcula();
  // The handler runs while the viewer is open inside op_Click(2). It takes the template and the
  // selection from the request, renders them for real and keeps the text of the PDF.
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{orcamentos.ATIVO} <> 'INATIVO'"));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    const QString arquivo = pasta.filePath(QStringLiteral("o.pdf"));
    report::writePdf(rel->render(), arquivo);
    pdf = pdftools::text(arquivo);
  });
  f->op_Click(2);
  EXPECT_TRUE(pdf.contains(QStringLiteral("ACME LTDA"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("RECARGA PQS 4KG")));
  // No conditions were seeded, so additions are zero and 20 times 2 prints as 40,00.
  EXPECT_TRUE(pdf.contains(QStringLiteral("40,00")));
  EXPECT_FALSE(pdf.contains(QStringLiteral("BETA SA")));

  // "Impr. Este" with the inactive included: the code quoted as a literal.
  f->Option1[1]->setChecked(true);
  f->t[0]->setText(QStringLiteral("00013"));
  // Filled by reference from the handler, which runs during op_Click(3) below. Only the selection
  // is checked this time; nothing is rendered.
  QString formula;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    formula = common::relatorio().formulaselecao;
  });
  f->op_Click(3);
  // The quotes keep the code a text with its leading zeros, and the condition on ATIVO is gone
  // because the inactive are included.
  EXPECT_EQ(formula, QStringLiteral("{orcamentos.codigo do cliente} = '00013'"));
}

// Starts each test with one recalculated quote on screen, not yet approved, ready for the approval
// buttons.
class FixedQuoteApproval : public FixedQuote {
 protected:
  void SetUp() override {
    FixedQuote::SetUp();
    cliente("00012", "ACME LTDA");
    servico("10001", "RECARGA PQS 4KG", "PQS");
    servico("10002", "TESTE HIDROSTATICO", "TH");
    linha("00012", "10001", "RECARGA PQS 4KG", 20, 3);
    // This code has no service record, so its line counts in the quote but must not become an item
    // of the order.
    linha("00012", "99999", "SEM SERVICO", 10, 1);
    linha("00012", "10002", "TESTE HIDROSTATICO", 15, 2);
    abre();
    // Has to come before the approval, which refuses a quote without a value.
    f->recalcula();
    f->CommandXPFree1_Click(0);  // the first client, its approval state
  }
  // Walks the approval as a user does: the second option opens the panel, then name and date are
  // typed and confirmed. It checks nothing itself, so tests of refusals use it too.
  void aprova(const char* nome, const char* data) {
    f->ops_MouseUp(1, 1);
    f->t[24]->setText(QString::fromUtf8(nome));
    f->t[23]->setText(QString::fromLatin1(data));
    f->Command3_Click();
  }
  // The order number is fixed by the client code and the test clock. Sorting by item code keeps
  // the result independent of the order of insertion.
  QStringList itens() {
    QStringList r;
    db::RecordSet rs = k("BNC4").query(QStringLiteral(
        "SELECT [CODIGO EXTINTOR], DESCRICAO, RETIRADO, TIPO FROM ITENS WHERE [NUMERO RETIRADA] = '000122612FX01' "
        "ORDER BY [CODIGO EXTINTOR]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      r << QStringLiteral("%1 %2 %3 %4").arg(rs[0].text(), rs[1].text()).arg(rs[2].toDouble()).arg(rs[3].text());
    return r;
  }
};

TEST_F(FixedQuoteApproval, ApprovalWritesTheMonthsOrderWithItsItemsOnce) {
  EXPECT_TRUE(f->ops[0]->isChecked());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  aprova("JOAO", "20/12/2026");
  EXPECT_TRUE(f->panapr->isHidden());
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '000122612FX01' AND [producao p1] = ?",
                  {false}),
            1);
  // RETIRADO takes the quantity of the quote line and TIPO comes from the service record; 99999 is
  // missing because it has none.
  EXPECT_EQ(itens(), (QStringList{"10001 RECARGA PQS 4KG 3 PQS", "10002 TESTE HIDROSTATICO 2 TH"}));
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = '000122612FX01' AND aprovado = 'S'"), 1);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Painel")).count(
                QStringLiteral("Lançou Aprovação Inicial do Orçamento Fixo : 000122612FX01")),
            1);

  // Again in the month, after a line changed: one order, items rebuilt.
  k("BNC3").execute(QStringLiteral("DELETE FROM ORCAMENTOS WHERE SERVICO = '10002'"));
  aprova("MARIA", "21/12/2026");
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '000122612FX01'"), 1);
  EXPECT_EQ(k("BNC4").scalar(QStringLiteral("SELECT [APROVADO POR] FROM ORDEM")).toString(), QStringLiteral("MARIA"));
  // The removed line's item is gone and the other is not doubled, so the old items are cleared
  // before the new ones are written.
  EXPECT_EQ(itens(), (QStringList{"10001 RECARGA PQS 4KG 3 PQS"}));
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("26"));

  // The next visit shows the quote approved.
  f->CommandXPFree1_Click(0);
  EXPECT_TRUE(f->ops[1]->isChecked());
}

TEST_F(FixedQuoteApproval, AFailingStepWritesNothing) {
  aprova("JOAO", "20/12/2026");
  // Set only after the first approval, which needs to write its items. From here each insert into
  // ITENS fails, in the middle of the second approval.
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("ITENS"), {QStringLiteral("INSERT")});
  aprova("MARIA", "21/12/2026");
  // The name must still be the first one and both items must still be there: the order's new data
  // and the clearing of its old items are undone together with the failed insert.
  EXPECT_EQ(k("BNC4").scalar(QStringLiteral("SELECT [APROVADO POR] FROM ORDEM")).toString(), QStringLiteral("JOAO"));
  EXPECT_EQ(itens().size(), 2);
  // The panel stays open with what was typed, and a single error message is shown.
  EXPECT_FALSE(f->panapr->isHidden());
  EXPECT_EQ(h.dialogs().messages().filter(QStringLiteral("Erro: ")).size(), 1);
}

TEST_F(FixedQuoteApproval, RefusalsComeBeforeAnyChange) {
  // The first date does not exist in the calendar; the second case has a good date, so only the
  // empty name can be refused.
  const struct {
    const char* nome;
    const char* data;
    const char* mensagem;
  } casos[] = {{"JOAO", "31/02/2026", "É nescessário digitar a Data de aprovação deste orçamento!"},
               {"", "20/12/2026", "É nescessário o nome da pessoa que aprovou este orçamento!"}};
  for (const auto& c : casos) {
    aprova(c.nome, c.data);
    EXPECT_EQ(h.dialogs().messages().last(), QString::fromUtf8(c.mensagem));
  }
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM"), 0);
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);

  // A quote without value cannot be approved; without the save right nothing opens.
  f->TOTAL->setText(QString());
  // The refused approvals left the panel open. It is hidden first, so that the check below shows
  // the click did not open it.
  f->panapr->hide();
  f->ops_MouseUp(1, 1);
  EXPECT_EQ(f->TOTAL->text(), QStringLiteral("0,00"));
  EXPECT_TRUE(f->ops[0]->isChecked());
  EXPECT_TRUE(f->panapr->isHidden());
  security::direitos().podegravar = false;
  // With a value back in place, only the missing save right can stop the approval.
  f->TOTAL->setText(QStringLiteral("10"));
  f->ops_MouseUp(1, 1);
  EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Desculpe você Não esta Autorizado a Salvar."));
  EXPECT_TRUE(f->panapr->isHidden());
}

TEST_F(FixedQuoteApproval, TakingTheApprovalBackDeletesTheOrderUntilCollected) {
  aprova("JOAO", "20/12/2026");
  const QString pergunta = QStringLiteral(
      "Atenção Não é possivel desaprovar um Orçamento Sem Apagar A Ordem de Servico Gerada por Ele\rDeseja Apagar A Ordem "
      "?\rE Todos os Dados Gerados por Ela?");
  // Collected: refused.
  k("BNC4").execute(QStringLiteral("UPDATE ORDEM SET [DATA RETIRADA] = ?"), {QDate(2026, 12, 21)});
  // Only the first question is scripted, because a collected order is refused before the
  // confirmation is asked.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->ops_MouseUp(0, 1);
  EXPECT_EQ(h.dialogs().messages().last(),
            QStringLiteral("Sinto Muito!! Mas este Orçamento Já teve Retirada Confirmada E Não Pode Ser Excluida"));
  // Collected by another road while the confirmation is asked: refused in
  // the same words, nothing deleted.
  k("BNC4").execute(QStringLiteral("UPDATE ORDEM SET [DATA RETIRADA] = NULL"));
  // The collection date is written while the second question is on screen, after the first check
  // has passed. The date must therefore be tested again at the time of deletion.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs()
      .expectQuestion(QStringLiteral("Confirme?"))
      .whenShown([this] { k("BNC4").execute(QStringLiteral("UPDATE ORDEM SET [DATA RETIRADA] = ?"), {QDate(2026, 12, 21)}); })
      .answer(ui::vbYes);
  f->ops_MouseUp(0, 1);
  EXPECT_EQ(h.dialogs().messages().last(),
            QStringLiteral("Sinto Muito!! Mas este Orçamento Já teve Retirada Confirmada E Não Pode Ser Excluida"));
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM"), 1);
  EXPECT_GT(conta("BNC4", "SELECT COUNT(*) FROM ITENS"), 0);
  // Not collected: deleted with its items after the confirmation.
  k("BNC4").execute(QStringLiteral("UPDATE ORDEM SET [DATA RETIRADA] = NULL"));
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->ops_MouseUp(0, 1);
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ORDEM"), 0);
  EXPECT_EQ(conta("BNC4", "SELECT COUNT(*) FROM ITENS"), 0);
  // The order and its items go, but the record of the sent quote stays.
  EXPECT_EQ(conta("BNC7", "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 1);
}

TEST_F(FixedQuote, SearchDeleteAndTypeRemoval) {
  cliente("00007", "SETE");
  cliente("00012", "ACME LTDA");
  // 10 and 010 are equal as numbers but different as text, which the type removal below depends
  // on.
  linha("00007", "10", "TIPO 10", 10, 1);
  linha("00012", "010", "TIPO 010", 10, 1);
  // The search opens this form beside the quote; an empty one is enough to see that it was loaded.
  ui::forms().registerForm(QStringLiteral("serv"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("serv")); });
  abre();
  h.dialogs().expectInput(QStringLiteral("Digite o Número do Cliente")).answer(QStringLiteral("7"));
  f->PESQUISAR_Click();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00007"));
  EXPECT_EQ(f->orcam[1]->recordset().count(), 1);
  EXPECT_EQ(common::shared().codigorelacionado, QStringLiteral("00007"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
  EXPECT_NE(ui::forms().loaded(QStringLiteral("serv")), nullptr);
  // 99 becomes 00099, which is not on the list: the user is told, and the client shown before is
  // cleared from the form.
  h.dialogs().expectInput(QStringLiteral("Digite o Número do Cliente")).answer(QStringLiteral("99"));
  f->PESQUISAR_Click();
  EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Cliente não esta nesta Lista!"));
  EXPECT_EQ(f->t[0]->text(), QString());

  // Type removal needs the delete right; the code is compared as typed.
  security::direitos().podeexcluir = false;
  f->excluitipo_Click();
  EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Você Não esta Autorizado a Excluir"));
  security::direitos().podeexcluir = true;
  h.dialogs().expectInput(QStringLiteral("Entre o Código dos equipamentos a Remover dos orçamentos!!"))
      .answer(QStringLiteral("10"));
  f->excluitipo_Click();
  // Only the line with code 10 goes. A comparison by number would have removed 010 as well and
  // left none.
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM ORCAMENTOS"), 1);
  EXPECT_EQ(h.dialogs().messages().last(), QStringLiteral("Pronto Excluidos e Recalculado...!"));

  // Deleting the client in hand, after both questions.
  h.dialogs().expectInput(QStringLiteral("Digite o Número do Cliente")).answer(QStringLiteral("12"));
  f->PESQUISAR_Click();
  h.dialogs().expectQuestion(QStringLiteral("Registro Será Excluído! ")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->BotaoExcluir_Click();
  EXPECT_EQ(conta("BNC1", "SELECT COUNT(*) FROM [CLIENTES DE ORCAMENTO FX]"), 1);
  // Deleting takes the client off the list only; its quote line remains in ORCAMENTOS.
  EXPECT_EQ(conta("BNC3", "SELECT COUNT(*) FROM ORCAMENTOS WHERE [CODIGO DO CLIENTE] = '00012'"), 1);
}

}  // namespace
