// The slip form: staging a range or the pending receivables into BOLETOS
// under the staging lock (a second station refused while one reviews),
// the slips one by one with their corrections kept and the fine and
// interest line, the trade bills' amounts in words from the slip in hand,
// and the five templates printed to PDF.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "finance/contfaixa/contfaixa.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

using db::Money;

const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");
const QString Aviso = QStringLiteral("Não Existe Nenhum Boleto a Ser Impresso Com este Numero.\rVerifique o Seu Contas a Receber!");

class Faixa : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::contfaixa* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("SENHAS"), QStringLiteral("MULTAS")}});
    finance::registerProcedures(db::procedures());
    finance::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
    bnc().execute(QStringLiteral("DELETE FROM SENHAS.MULTAS"));
    bnc().execute(QStringLiteral("INSERT INTO SENHAS.MULTAS ([MORA DIARIA], MULTA) VALUES (0.033, 2)"));
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME LTDA"), [](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA DAS ACACIAS");
      c.cidade = QStringLiteral("SANTOS");
    });
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], [INTRUCOES 1]) VALUES ('237', 'Protestar apos 5 dias')"));
    // Seven of the company, 0100/1 to 0100/7, worth 1000 to 7000; one of another.
    for (int i = 1; i <= 7; ++i) conta(QStringLiteral("0100/%1").arg(i), i * 1000, Empresa);
    conta(QStringLiteral("0200/1"), 500, Outra);
    testsupport::concede(QStringLiteral("contfaixa"));
  }
  void TearDown() override {
    f = nullptr;
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  void conta(const QString& codigo, int valor, const QString& cnpj) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [NUMERO DO BANCO], IMPRESSO, cnpj, "
                                 "[VALOR DESTA PARCELA], [DATA VENCIMENTO], [DATA EMISSAO]) VALUES (?, '00042', '237', FALSE, ?, ?, ?, ?)"),
                  {codigo, cnpj, valor, QDateTime(QDate(2024, 4, 15), QTime()), QDateTime(QDate(2024, 3, 1), QTime())});
  }
  void abre() {
    f = static_cast<finance::contfaixa*>(&h.open(QStringLiteral("contfaixa")));
    f->Form_Activate();
  }
  QStringList encenados(const char* coluna = "NR DOC") {
    QStringList l;
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT [%1] FROM BOLETOS ORDER BY [NR DOC]").arg(QString::fromLatin1(coluna)));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  void faixa(const char* inicial, const char* final) {
    f->t[0]->setText(QString::fromLatin1(inicial));
    f->t[1]->setText(QString::fromLatin1(final));
  }
  // Through the registry's procedures, gerar_Boletos or gerar_Boletos1.
  void gera(const char* inicial, const char* final, const QString& mensagem) {
    faixa(inicial, final);
    if (mensagem == Aviso)
      h.dialogs().expectQuestion(Aviso);
    else
      h.dialogs().expectMessage(mensagem);
    f->cmd_Click(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  QString linha() {
    common::shared().etapa = 1;
    f->Timer1_Timer();
    return f->Label5->text();
  }
};

// The range's slips counted in three digits; of the company chosen at
// the menu; a range without receivables leaves BOLETOS as it was; the
// boxes that must be typed first.
TEST_F(Faixa, TheRangeStagesItsSlipsAndCountsThem) {
  abre();
  gera("0100/1", "0200/1", QStringLiteral("Pronto. 008 Boletos Foram Gerados."));
  common::empresa().filtrocnpjativo = true;
  gera("0100/1", "0200/1", QStringLiteral("Pronto. 007 Boletos Foram Gerados."));
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("0100/1"));
  EXPECT_EQ(f->Text2[3]->text(), QStringLiteral("ACME LTDA - 00042"));
  gera("9000", "9999", Aviso);
  EXPECT_EQ(encenados().size(), 7);

  const struct {
    const char *inicial, *final, *mensagem, *foco;
  } vazios[] = {{"", "X", "Entre o Número da Boleto Inicial ", "t(0)"}, {"X", "", "Entre o Número da Boleto Final ", "t(1)"}};
  for (const auto& v : vazios) {
    faixa(v.inicial, v.final);
    h.dialogs().expectMessage(QString::fromUtf8(v.mensagem));
    f->cmd_Click(0);
    h.settle();
    EXPECT_EQ(h.focusedName(), QString::fromLatin1(v.foco));
  }
  // Leaving the first box copies it into the second.
  faixa("0100/3", "0100/9");
  f->t_LostFocus(0);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("0100/3"));
}

// The note form shows the form, then writes its range: it lasts until the
// form is activated again.
TEST_F(Faixa, ARangeWrittenAfterShowingLastsUntilTheNextActivation) {
  ui::forms().show(QStringLiteral("contfaixa"));
  f = static_cast<finance::contfaixa*>(ui::forms().loaded(QStringLiteral("contfaixa")));
  ASSERT_NE(f, nullptr);
  faixa("0100/1", "0100/4");
  h.settle();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Boleto"));  // activated
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0100/1"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("0100/4"));
  f->Form_Activate();
  EXPECT_TRUE(f->t[0]->text().isEmpty());
}

// "Separar Pendentes": of the company chosen, then marked printed, so a
// second run finds none; staging needs the right to save.
TEST_F(Faixa, PendingSlipsOfTheCompanyAreStagedOnceAndStagingNeedsTheRightToSave) {
  common::empresa().filtrocnpjativo = true;
  abre();
  h.dialogs().expectMessage(QStringLiteral("Pronto. 007 Boletos Foram Gerados."));
  f->cmd_Click(2);
  EXPECT_EQ(encenados().size(), 7);
  db::RecordSet impressos =
      bnc().query(QStringLiteral("SELECT CODIGO FROM [CONTAS A RECEBER] WHERE IMPRESSO = TRUE ORDER BY CODIGO"));
  EXPECT_EQ(impressos.count(), 7);
  h.dialogs().expectQuestion(Aviso);
  f->cmd_Click(2);
  EXPECT_EQ(encenados().size(), 7);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  ui::forms().unload(QStringLiteral("contfaixa"));
  testsupport::concede(QStringLiteral("contfaixa"), testsupport::Concessao().gravar(false));
  abre();
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET IMPRESSO = FALSE"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->cmd_Click(2);
  faixa("0200/1", "0200/1");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->cmd_Click(0);
  // Nor is a correction kept: the slip shows what it holds.
  f->Text2[3]->setText(QStringLiteral("OUTRO SACADO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->BT_Click(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(encenados().size(), 7);
  EXPECT_FALSE(encenados("SACADO").contains(QStringLiteral("OUTRO SACADO")));
}

// Both ends of the slips, a correction kept on leaving its slip, the
// fine and interest line of each, the standard look sparing the slip.
TEST_F(Faixa, TheSlipsOneByOneKeepTheirCorrectionsAndShowTheirFineAndInterest) {
  common::empresa().filtrocnpjativo = true;
  abre();
  gera("0100/1", "0100/3", QStringLiteral("Pronto. 003 Boletos Foram Gerados."));
  EXPECT_EQ(linha(), QStringLiteral("Após Vencimento Cobrar Multa de 20,00 + Juros de 0,33 ao Dia"));
  f->Text2[3]->setText(QStringLiteral("ACME COMERCIO"));
  f->BT_Click(2);  // Próximo
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("0100/2"));
  EXPECT_EQ(linha(), QStringLiteral("Após Vencimento Cobrar Multa de 40,00 + Juros de 0,66 ao Dia"));
  EXPECT_EQ(encenados("SACADO"), (QStringList{"ACME COMERCIO", "ACME LTDA - 00042", "ACME LTDA - 00042"}));

  f->BT_Click(2);
  f->BT_Click(0);  // Salvar on the last: after it, no slip
  EXPECT_EQ(f->Text1[1]->text(), QString());
  f->BT_Click(2);  // back to the last
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("0100/3"));
  for (int i = 0; i < 3; ++i) f->BT_Click(1);  // Anterior past the first
  EXPECT_EQ(f->Text1[1]->text(), QString());
  f->BT_Click(1);
  EXPECT_EQ(f->Text1[1]->text(), QStringLiteral("0100/1"));

  f->Form_Activate();
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->Text2[3]->text(), QStringLiteral("ACME COMERCIO"));
  f->BT_Click(2);
  EXPECT_EQ(encenados("SACADO").first(), QStringLiteral("ACME COMERCIO"));
  EXPECT_EQ(encenados("INSTRUCOES 1").first(), QStringLiteral("Protestar apos 5 dias"));
}

// "&Duplicata" from the third of five slips writes the words of all five,
// each of its own amount (the first two too, which print as well), then
// prints every row on duplic; any print of no slip is refused.
TEST_F(Faixa, TradeBillsFromTheThirdSlipCarryTheWordsOfEveryRow) {
  common::empresa().filtrocnpjativo = true;
  abre();
  for (const char* modelo : {"boleto", "bbrasil", "suda", "bcn"}) {
    h.dialogs().expectMessage(QStringLiteral("Não Existem Boletos Para Imprimir!"));
    f->imprime(QString::fromLatin1(modelo));
  }
  h.dialogs().expectMessage(QStringLiteral("Não Existem Boletos Para Imprimir!"));
  f->Command3D1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  gera("0100/1", "0100/5", QStringLiteral("Pronto. 005 Boletos Foram Gerados."));
  f->BT_Click(2);
  f->BT_Click(2);
  QString impresso;
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("duplic"));
    EXPECT_EQ(r.titulorelatorio, QStringLiteral("Impressão de Duplicatas"));
    impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao).simplified();
  });
  f->Command3D1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QStringList extensos = encenados("VALOR EXTENSO");
  ASSERT_EQ(extensos.size(), 5);
  const char* palavras[] = {"Um Mil Reais", "Dois Mil Reais", "Trez Mil Reais", "Quatro Mil Reais", "Cinco Mil Reais"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(extensos[i].startsWith(QString::fromLatin1(palavras[i]) + QStringLiteral(" X.X."))) << extensos[i].toStdString();
    EXPECT_LE(extensos[i].size(), 250);
  }
  EXPECT_EQ(impresso.count(QStringLiteral("DUPLICATA")), 5) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("0100/4"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("5.000,00"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(extensos[4].left(15).simplified(), Qt::CaseInsensitive)) << impresso.toStdString();
}

// The four slip templates print every staged row with its payer, amounts
// and the fine and interest on its value.
TEST_F(Faixa, TheSlipTemplatesPrintEveryStagedRow) {
  common::empresa().filtrocnpjativo = true;
  abre();
  gera("0100/1", "0100/2", QStringLiteral("Pronto. 002 Boletos Foram Gerados."));
  for (const char* modelo : {"boleto", "bbrasil", "suda", "bcn"}) {
    SCOPED_TRACE(modelo);
    QString impresso;
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Impressão de Boletos"));
      impresso = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao).simplified();
    });
    f->imprime(QString::fromLatin1(modelo));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    for (const char* texto : {"0100/1", "0100/2", "ACME LTDA - 00042", "2.000,00", "15/04/2024", "Protestar apos 5 dias",
                              "Após Vencimento Cobrar Multa de 40,00", "Juros de 0,66 ao Dia"})
      EXPECT_TRUE(impresso.contains(QString::fromUtf8(texto))) << texto << "\n" << impresso.toStdString();
  }
}

// From the first staging to the closing the form keeps the staging lock:
// a second station cannot stage meanwhile, and a form whose station
// waits on another one is told and stages nothing.
TEST_F(Faixa, ASecondStationIsRefusedWhileOneReviews) {
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  abre();
  gera("0100/1", "0100/2", QStringLiteral("Pronto. 002 Boletos Foram Gerados."));
  {
    auto outra = testDatabase().connect();
    EXPECT_THROW(db::StagingLock(*outra, 0), db::DbError);
  }
  ui::forms().unload(QStringLiteral("contfaixa"));
  {
    auto outra = testDatabase().connect();
    db::StagingLock trava(*outra, 0);
    abre();
    faixa("0100/1", "0100/7");
    h.dialogs().expectMessage(QStringLiteral("Outra estação está gerando ou imprimindo boletos. Aguarde e tente novamente."));
    f->cmd_Click(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(encenados().size(), 2);
    ui::forms().unload(QStringLiteral("contfaixa"));
  }
  db::StagingLock::setDefaultTimeout(antes);
}

}  // namespace
