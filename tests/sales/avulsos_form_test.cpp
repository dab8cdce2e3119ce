// The quote form on screen: opening and closing, the header step, loading
// with the client's terms, saving, conditions, observations and the
// catalogue, cancellation.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "quote_form_fixture.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/observacoes.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/order_record.h"

namespace {

using sales::avulsos;

class Avulsos : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  avulsos* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    instalaorcamento();
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    direitos("avulsos", true, true);
    direitos("observacoes", true, true);
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
  }

  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  qint64 conta(const db::Connection& c, const char* sql, const db::Params& p = {}) {
    return c.scalar(QString::fromUtf8(sql), p).toLongLong();
  }
  void direitos(const char* formulario, bool gravar, bool excluir) {
    testsupport::concede(QString::fromLatin1(formulario), testsupport::Concessao().gravar(gravar).excluir(excluir));
  }
  void cliente(const char* codigo, const QVariant& ultimoano = {}, const QVariant& ultimo = {}, const QString& prazo = {}) {
    testsupport::umcliente(QString::fromLatin1(codigo), QStringLiteral("ACME"), [&](registers::FichaCliente& c) {
      c.endereco = QStringLiteral("RUA A");
      c.telefone = QStringLiteral("5555");
      c.prazo1 = prazo;
    });
    testsupport::ultimoorcamentodocliente(QString::fromLatin1(codigo), ultimoano, ultimo);
  }
  void abre() {
    f = static_cast<avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
  }
  // Types a code into t(0) and leaves the box.
  void codigo(const char* texto) {
    f->t[0]->setText(QString::fromLatin1(texto));
    f->t_LostFocus(0);
  }
  void senha(const char* digitada) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
  // Loads the client's quote `numero` of this year as the screen shows it.
  void carrega(int numero) {
    codigo("00012");
    f->selecionanumero(numero);
    f->procli();
  }
  QString validade(const QString& orcamento) {
    return bnc7().scalar(QStringLiteral("SELECT VALIDADE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento}).toString();
  }
  QStringList anos() {
    QStringList l;
    for (int i = 0; i < f->List2->count(); ++i) l << f->List2->itemText(i);
    return l;
  }
};

// --- Opening and closing ------------------------------------------------------

TEST_F(Avulsos, OpeningListsTheYearsTheNumbersAndTheConditions) {
  struct Caso {
    const char* ano;
    const char* ultimo;
    const char* escolhido;
  } casos[] = {{"", "24", "24"}, {"19", "19", "19"}, {"0", "24", ""}, {"45", "24", "24"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano);
    common::shared().anoorcamento = QString::fromLatin1(c.ano);
    abre();
    EXPECT_EQ(anos().first(), QStringLiteral("90"));
    EXPECT_EQ(anos().last(), QString::fromLatin1(c.ultimo));
    EXPECT_EQ(f->List2->currentText(), QString::fromLatin1(c.escolhido));
    EXPECT_EQ(f->lis->count(), 999);
    EXPECT_EQ(f->lis->item(0)->text(), QStringLiteral("999"));
    EXPECT_EQ(f->numeroselecionado(), QStringLiteral("001"));
    ui::forms().unload(QStringLiteral("avulsos"));
  }
  EXPECT_EQ(sales::estado().situacaoform, 0);
}

TEST_F(Avulsos, OpeningSeedsTheConditionsOnceAndAuditsOpeningAndClosing) {
  bnc().execute(
      QStringLiteral("INSERT INTO TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00002', 'RAPIDO'), "
                     "('00001', 'LENTO')"));
  abre();
  EXPECT_EQ(f->Combo4->count(), 7);
  EXPECT_EQ(f->Combo4->itemText(0), QString());
  EXPECT_EQ(f->Combo4->itemText(1), QStringLiteral("Á VISTA"));
  EXPECT_EQ(f->cb1->itemText(0), QStringLiteral("00001-LENTO"));
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Orçamentos avulsos"));
  f->t[0]->setText(QStringLiteral("00012"));
  ui::forms().unload(QStringLiteral("avulsos"));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00012"));
  EXPECT_TRUE(common::shared().anoorcamento.isEmpty());
  EXPECT_EQ(core::startup().numeroorcamento, QStringLiteral("0"));
  abre();
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes"), 6);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Emissão de Orçamento")),
            (QStringList{QStringLiteral("Acessou "), QStringLiteral("Acessou ")}));
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")), QStringList{QStringLiteral("Saiu ")});
}

TEST_F(Avulsos, NewlyOpenedFormShowsTheGeneralConditions) {
  bnc7().execute(
      QStringLiteral("INSERT INTO [CONDICOES GERAIS] ([condicoes de pagamento], [validade da proposta], [prazo de entrega], "
                     "observacao) VALUES ('A COMBINAR', '10 DIAS', '5 DIAS', 'OBS GERAL')"));
  abre();
  EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("A COMBINAR"));
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("10 DIAS"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("OBS GERAL"));
  EXPECT_EQ(f->ch->text(), QStringLiteral("Ultimas do cliente"));
}

TEST_F(Avulsos, ContentsOpenOnlyAWebAddressFromTheSettings) {
  abre();
  struct Caso {
    const char* endereco;
    bool abre;
  } casos[] = {{"https://aulas.example/tarvendo10/aulas.asp", true},
               {"http://aulas.example/a", true},
               {"file:///bin/sh", false},
               {"/usr/bin/xterm", false},
               {"", false}};
  for (const Caso& c : casos) {
    common::instalacao().enderecovideoaulas = QString::fromLatin1(c.endereco);
    const qsizetype antes = h.shell().documents().size();
    f->findChild<QAction*>(QStringLiteral("Conteudo"))->trigger();
    EXPECT_EQ(h.shell().documents().size() - antes, c.abre ? 1 : 0) << c.endereco;
  }
  EXPECT_EQ(h.shell().documents().first(), QStringLiteral("https://aulas.example/tarvendo10/aulas.asp"));
}

// --- The header step and loading ----------------------------------------------

TEST_F(Avulsos, WrongLengthsAreRefusedAndAShortCodeIsPadded) {
  abre();
  for (const char* c : {"123456", "1234567", "12345678", "123456789", "12345678901"}) {
    h.dialogs().expectMessage(QStringLiteral("Numero de Orçamento Inválido!"));
    codigo(c);
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  codigo("12");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  // An unregistered client clears the form around the code, the year in hand kept.
  EXPECT_EQ(f->List2->currentText(), QStringLiteral("24"));
}

TEST_F(Avulsos, AClientCodeProposesTheNumberAfterTheLastOneOfTheYear) {
  struct Caso {
    QVariant ultimoano, ultimo;
    const char* numero;
  } casos[] = {{QStringLiteral("24"), QStringLiteral("014"), "015"},
               {QStringLiteral("23"), QStringLiteral("014"), "001"},
               {QStringLiteral("24"), QStringLiteral("999"), ""}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    bnc().execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    cliente("00012", c.ultimoano, c.ultimo, QStringLiteral("28"));
    common::shared().opcaoform = QStringLiteral("0");
    core::startup().numeroorcamento = QStringLiteral("0");
    abre();
    codigo("12");
    EXPECT_EQ(f->numeroselecionado(), QString::fromLatin1(c.numero));
    EXPECT_EQ(f->t[5]->text(), QStringLiteral("ACME"));
    EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("28 DDL"));
    EXPECT_TRUE(f->Label4->isHidden());
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

TEST_F(Avulsos, AWholeNumberLoadsTheSavedQuoteAndItsApprovalRecord) {
  cliente("00012", QStringLiteral("24"), QStringLiteral("007"));
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET desconto = 5"));
  testsupport::umorcamento(QStringLiteral("0001222007"), [](sales::CabecalhoOrcamento& q) {
    q.condicoes = QStringLiteral("A COMBINAR");
    q.validade = QStringLiteral("15 DIAS");
    q.fechado = true;
    q.formato = 2;
    q.pedido = QStringLiteral("P-9");
    q.usuario = QStringLiteral("ANA");
  });
  // With the quote's own follow-up row, still open, three others of the client.
  for (int i = 0; i < 3; ++i)
    bnc7().execute(
        QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE], [APROVAÇÃO FINAL]) VALUES (?, '00012', ?)"),
        {QStringLiteral("000122300%1").arg(i), i == 0});
  common::empresa().numeroempresas = 2;
  common::empresa().cnpjempresa = QStringLiteral("111");
  bnc().execute(
      QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], [NOSSO PEDIDO], status, cnpj) VALUES "
                     "('10', '0001222007', TRUE, '111'), ('11', '0001222007', TRUE, '222'), ('12', '0001222007', FALSE, '111')"));
  abre();
  codigo("0001222007");
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00012"));
  EXPECT_EQ(common::shared().anoorcamento, QStringLiteral("22"));
  EXPECT_EQ(f->List2->currentText(), QStringLiteral("22"));
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("007"));
  EXPECT_EQ(common::shared().opcaoform, QStringLiteral("5"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("P-9"));
  EXPECT_EQ(f->Label4->text(),
            QStringLiteral("Cliente possui desconto e esta sendo considerado desconto de: 5 % Exceto produtos que "
                           "ele possua em Lista."));
  EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("A COMBINAR"));
  EXPECT_TRUE(f->Check1->isChecked());
  EXPECT_TRUE(sales::estado().orcamentofechado);
  EXPECT_TRUE(f->opx[2]->isChecked());
  EXPECT_EQ(f->Label13->text(), QStringLiteral("Não aprovados: 3"));
  EXPECT_EQ(f->Label14->text(), QStringLiteral("Aprovados: 1"));
  EXPECT_EQ(f->Label12->text(), QStringLiteral("Probablidade de Aprovação.: 25,00%"));
  ASSERT_EQ(f->notas->recordset().count(), 1);
  EXPECT_EQ(f->notas->recordset()["NUMERO DA NOTA"].text(), QStringLiteral("10"));
}

TEST_F(Avulsos, TheClientsDataShowForAFewTicksAndItsSentQuotesLoadByDoubleClick) {
  cliente("00012");
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [DDD 1] = '11', CGC = '12.345'"));
  bnc7().execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, [CODIGO CLIENTE]) VALUES ('0001223004', '00012')"));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Digite o codigo de um cliente!!"));
  f->Command14_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  codigo("00012");
  EXPECT_FALSE(f->vbf->isHidden());
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("11 5555"));
  EXPECT_EQ(f->Text4[2]->text(), QStringLiteral("12.345"));
  f->Command14_Click();
  ASSERT_FALSE(f->vbActiveContainer5->isHidden());
  f->DataGrid5->setRow(0);
  f->DataGrid5_DblClick();
  EXPECT_TRUE(f->vbActiveContainer5->isHidden());
  EXPECT_EQ(f->List2->currentText(), QStringLiteral("23"));
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("004"));
}

// --- Saving --------------------------------------------------------------------

TEST_F(Avulsos, NoNumberLeftRefusesTheSaveInsteadOfMakingALongKey) {
  cliente("00012", QStringLiteral("24"), QStringLiteral("999"));
  abre();
  codigo("00012");
  ASSERT_EQ(f->numeroselecionado(), QString());
  h.dialogs().expectMessage(QStringLiteral("Numero de Orçamento Inválido!"));
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
}

TEST_F(Avulsos, NewThenSavedTwiceAsksTheReleasePasswordBeforeTheRightAndNovoMovesOn) {
  cliente("00012", QStringLiteral("99"), QStringLiteral("050"));
  abre();
  codigo("00012");
  f->Command4_Click();  // "&Novo"
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("051"));
  f->selecionanumero(1);
  f->TOTAL->setText(QStringLiteral("150,50"));
  f->salv_Click();
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"), 1);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT ULTIMOano FROM [CADASTRO DE CLIENTES]")).toString(), QStringLiteral("24"));
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).last(),
            QStringLiteral("Salvou Orçamento, 0001224001"));
  // "&Novo" now proposes the next number of this year, not the old one again.
  f->Command4_Click();
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("002"));

  // An existing quote: the release password first, even for a user without the right.
  common::shared().opcaoform = QStringLiteral("0");  // the pointer passed over lis
  f->selecionanumero(1);
  f->procli();
  direitos("avulsos", false, true);
  f->Form_Activate();
  senha("segredo");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salv_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Avulsos, OnlyTheCreatorSavesWhenTheSettingSaysSo) {
  cliente("00012");
  testsupport::umorcamento(QStringLiteral("0001224001"), [](sales::CabecalhoOrcamento& q) {
    q.usuario = QStringLiteral("BIA");
    q.total = db::Money::fromUnits(7);
  });
  common::configuracoes().configuracao[14] = true;
  security::usuario().bloqueioaplicativos = true;
  abre();
  codigo("00012");
  f->selecionanumero(1);
  h.dialogs().expectMessage(
      QStringLiteral("O Sistema Esta Configurado Para que as Alterações Sejam Feitas somente pela pessoa que "
                     "Criou o orçamento!! contate o(a)\rSr(a): BIA\r Para Realizar estas Alterações OBRIGADO"));
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT USUARIO FROM [DADOS ORC AVULSOS]")).toString(), QStringLiteral("BIA"));
}

TEST_F(Avulsos, AFailedSaveSaysSoAndWritesNothing) {
  cliente("00012");
  abre();
  codigo("00012");
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"));
  h.dialogs().expectQuestion(QStringLiteral("Nada foi gravado."), ui::ScriptedDialogs::Contains);
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
}

TEST_F(Avulsos, ANewQuoteWhoseNumberAnotherQuoteTookIsSavedUnderTheNext) {
  cliente("00012");
  abre();
  codigo("00012");
  testsupport::umorcamento(QStringLiteral("0001224001"), [](sales::CabecalhoOrcamento& q) { q.usuario = QStringLiteral("BIA"); });
  h.dialogs().expectMessage(
      QStringLiteral("O Orçamento 0001224001 acaba de ser gravado por outra estação.\rEste Orçamento foi gravado com o número "
                     "0001224002."));
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("002"));
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT USUARIO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'")).toString(),
            QStringLiteral("BIA"));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224002'"), 1);
}

// A new quote's proposed number that an order holds, saved since the
// proposal or before orders moved the client's counter: the quote's save
// takes the next number, says which document took the first, and moves
// the counter the two share on. The quote made for an order, its number
// typed whole, shares the order's number.
TEST_F(Avulsos, ANewQuoteTakesTheNumberOfNoOrderItIsNotMadeFor) {
  cliente("00012");
  cliente("00013");
  testsupport::umaordem(QStringLiteral("0001324001"), QStringLiteral("00013"));
  abre();
  for (const char* c : {"00012", "00013"}) {
    SCOPED_TRACE(c);
    const QString dono = QString::fromLatin1(c);
    codigo(c);
    ASSERT_EQ(f->numeroselecionado(), QStringLiteral("001"));
    if (dono == QLatin1String("00012"))
      testsupport::umaordem(QStringLiteral("0001224001"), dono, [](workshop::CabecalhoOrdem& c) { c.novo = true; });
    h.dialogs().expectMessage(QStringLiteral("O número ") + dono +
                              QStringLiteral("24001 já foi dado a uma Ordem de Retirada deste cliente.\rEste Orçamento foi "
                                             "gravado com o número ") +
                              dono + QStringLiteral("24002."));
    f->salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->numeroselecionado(), QStringLiteral("002"));
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {dono + QStringLiteral("24001")}), 0);
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {dono + QStringLiteral("24002")}), 1);
    EXPECT_EQ(conta(bnc(),
                    "SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ? AND ULTIMOano = '24' AND "
                    "[ULTIMO ORÇAMENTO] = '002'",
                    {dono}),
              1);
  }

  codigo("0001224001");
  f->salvartudo();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'"), 1);
}

// The client's order 001 moved the counter on, so the form proposes 002;
// the user takes 001 instead, by whichever way the screen offers: the
// quote is the order's and keeps its number, unasked.
TEST_F(Avulsos, AQuoteWhoseNumberTheUserChoseKeepsTheNumberOfItsOrder) {
  const auto item = [this](const char* numero) { return f->lis->findItems(QString::fromLatin1(numero), Qt::MatchExactly).value(0); };
  const auto clica = [&](bool duplo) {
    QListWidgetItem* i = item("001");
    f->lis->scrollToItem(i);
    const QPoint onde = f->lis->visualItemRect(i).center();
    // The pointer comes onto the item, as a hand on the mouse moves it.
    QTest::mouseMove(f->lis->viewport(), onde - QPoint(0, 3));
    QTest::mouseMove(f->lis->viewport(), onde);
    QTest::mouseClick(f->lis->viewport(), Qt::LeftButton, {}, onde);
    if (duplo) QTest::mouseDClick(f->lis->viewport(), Qt::LeftButton, {}, onde);
    h.settle();
  };
  const struct {
    const char* cliente;
    const char* via;
    std::function<void()> escolhe;
  } vias[] = {
      {"00021", "a click in the list", [&] { clica(false); }},
      {"00022", "the arrow key in the list",
       [&] {
         f->lis->setFocus();
         h.pressKey(Qt::Key_Down);
       }},
      {"00023", "a double click after Novo, which loads it",
       [&] {
         f->Command4_Click();
         f->Label15->clear();
         clica(true);
         EXPECT_EQ(f->Label15->text(), QStringLiteral("Itens: 0"));
       }},
      {"00024", "the whole number typed", [&] { codigo("0002424001"); }},
  };
  abre();
  for (const auto& v : vias) {
    SCOPED_TRACE(v.via);
    const QString dono = QString::fromLatin1(v.cliente), numero = dono + QStringLiteral("24001");
    cliente(v.cliente);
    testsupport::umaordem(numero, dono, [](workshop::CabecalhoOrdem& c) { c.novo = true; });
    codigo(v.cliente);
    ASSERT_EQ(f->numeroselecionado(), QStringLiteral("002"));
    v.escolhe();
    ASSERT_EQ(f->codigo(), numero);
    f->salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->numeroselecionado(), QStringLiteral("001"));
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE [NUMERO DO CLIENTE] = ?", {dono}), 1);
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {numero}), 1);
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?", {numero}), 1);
  }
}

// Another station saved 001 since this screen proposed it: "&Novo"
// proposes the next free number, never the other station's quote.
TEST_F(Avulsos, NovoAfterAnotherStationsQuoteProposesTheNextFreeNumber) {
  cliente("00012");
  abre();
  codigo("00012");
  ASSERT_EQ(f->numeroselecionado(), QStringLiteral("001"));
  testsupport::umorcamento(QStringLiteral("0001224001"), [](sales::CabecalhoOrcamento& q) { q.usuario = QStringLiteral("BIA"); });
  f->Command4_Click();
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("002"));
  // A quote the client's last number does not count (saved by other
  // means) is passed over too.
  bnc7().execute(
      QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO) VALUES ('0001224007', "
                     "'00012', '24', '007')"));
  f->Command4_Click();
  EXPECT_EQ(f->numeroselecionado(), QStringLiteral("008"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT USUARIO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0001224001'")).toString(),
            QStringLiteral("BIA"));
}

// Both stations show quote 001; station 1 saves first: station 2's save
// asks, and each answer does what it says.
TEST_F(Avulsos, AQuoteChangedOnAnotherStationIsAskedAboutBeforeItIsWritten) {
  cliente("00012");
  struct Caso {
    int resposta;
    const char *gravada, *tela;
  } casos[] = {{ui::vbYes, "10 DIAS", "10 DIAS"},      // written over the other station's change
               {ui::vbNo, "30 DIAS", "30 DIAS"},       // reloaded as the other station left it
               {ui::vbCancel, "30 DIAS", "10 DIAS"}};  // back to the screen, nothing written
  abre();
  int numero = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.resposta);
    const QString orc = QStringLiteral("0001224%1").arg(++numero, 3, 10, QLatin1Char('0'));
    testsupport::umorcamento(orc, [](sales::CabecalhoOrcamento& q) { q.validade = QStringLiteral("15 DIAS"); });
    carrega(numero);
    ASSERT_EQ(f->t[11]->text(), QStringLiteral("15 DIAS"));
    f->t[11]->setText(QStringLiteral("10 DIAS"));
    outraestacao(QStringLiteral("UPDATE [DADOS ORC AVULSOS] SET VALIDADE = '30 DIAS' WHERE ORCAMENTO = ?"), {orc});
    h.dialogs()
        .expectQuestion(QStringLiteral("Este registro foi alterado por outra estação"), ui::ScriptedDialogs::Contains)
        .answer(c.resposta);
    f->salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(validade(orc), QString::fromLatin1(c.gravada));
    EXPECT_EQ(f->t[11]->text(), QString::fromLatin1(c.tela));
  }
}

// A quote cancelled on the other station is saved again only when asked.
TEST_F(Avulsos, AQuoteDeletedOnAnotherStationIsCreatedAgainOnlyWhenAsked) {
  cliente("00012");
  abre();
  int numero = 0;
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    const QString orc = QStringLiteral("0001224%1").arg(++numero, 3, 10, QLatin1Char('0'));
    testsupport::umorcamento(orc, [](sales::CabecalhoOrcamento& q) { q.validade = QStringLiteral("15 DIAS"); });
    carrega(numero);
    f->t[11]->setText(QStringLiteral("10 DIAS"));
    outraestacao(QStringLiteral("DELETE FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orc});
    h.dialogs()
        .expectQuestion(QStringLiteral("Este registro foi excluído por outra estação"), ui::ScriptedDialogs::Contains)
        .answer(resposta);
    f->salvartudo();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?", {orc}), resposta == ui::vbYes);
    if (resposta == ui::vbYes) {
      EXPECT_EQ(validade(orc), QStringLiteral("10 DIAS"));
    }
  }
}

// --- Conditions and observations -------------------------------------------------

TEST_F(Avulsos, AConditionRateThatIsNoNumberIsTold) {
  abre();
  f->Command6_Click();
  f->Text6->setText(QStringLiteral("45 DDL"));
  f->MaskEdBox1->setText(QStringLiteral("abc"));
  h.dialogs().expectMessage(QStringLiteral("Taxa Inválida!! Digite um número."));
  f->Command9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM condicoes WHERE condicao = '45 DDL'"), 0);
  f->MaskEdBox1->setText(QStringLiteral("2,5"));
  f->Command9_Click();
  EXPECT_EQ(f->condicoes->recordset().count(), 7);
}

TEST_F(Avulsos, ReplacingObservationsNeedsTheSaveRight) {
  cliente("00012");
  abre();
  codigo("00012");
  bnc7().execute(QStringLiteral("INSERT INTO [observacoes no corpo] (Observacao, orcamento) VALUES ('X', '0001224001')"));
  direitos("avulsos", false, true);
  f->Form_Activate();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes no corpo]"), 1);
}

TEST_F(Avulsos, TheCatalogueHandsBackOnlyThisStationsMarksIntoTheQuote) {
  cliente("00012");
  for (const char* o : {"A", "B", "C"})
    bnc7().execute(QStringLiteral("INSERT INTO [observacoes corpo cadastro] (Observacao, incluir) VALUES (?, FALSE)"),
                   {QString::fromLatin1(o)});
  // Another station has marked the last one.
  bnc7().execute(QStringLiteral("UPDATE [observacoes corpo cadastro] SET incluir = TRUE WHERE Observacao = 'C'"));
  abre();
  codigo("00012");
  h.dialogs().expectModal(QStringLiteral("observacoes")).then([](ui::FormBase& d) {
    auto& o = static_cast<sales::observacoes&>(d);
    o.Form_Activate();
    for (int linha : {0, 1}) {
      o.DBGrid1->setRow(linha);
      o.DBGrid1_DblClick(0);
    }
    o.Text1->setText(QStringLiteral("nova"));
    o.CommandXPFree1_Click();
    o.CommandXPFree2_Click();
  });
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->data2->recordset().count(), 1);
  EXPECT_EQ(f->data2->recordset()["Observacao"].text(), QStringLiteral("A"));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes corpo cadastro] WHERE incluir = TRUE AND Observacao = 'C'"), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes corpo cadastro] WHERE incluir = TRUE"), 1);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes corpo cadastro] WHERE Observacao = 'NOVA'"), 1);
}

// Quotes of withdrawal orders as an earlier version split them when it
// brought them up to date from the order: the order's lines under its
// number with no header, the header of the save under a later number with
// no line. The schema update joins the one header that went no further
// than its save; it lists the others, and the form tells of them when it
// loads their lines.
TEST_F(Avulsos, TheUpgradeJoinsAQuoteSplitFromItsOrderWhereTheRowsTellItAndListsTheRest) {
  const auto linhasda = [&](const QString& orcamento) {
    bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (SERVICO, [CODIGO DO CLIENTE], DESCRICAO, UNITARIO, QUANTIDADE, "
                                  "TIPO, DESCONTO, ANO, NUMERO, NOVO, SUBTOTAL, [PAGA COMISSAO], ORCAMENTO) VALUES ('10001', ?, "
                                  "'REC PQS 4KG', 50, 3, '', 0, ?, ?, 'C', 150, TRUE, ?)"),
                   {orcamento.left(5), orcamento.mid(5, 2), orcamento.mid(7), orcamento});
  };
  const auto separado = [&](const char* dono) {
    const QString c = QString::fromLatin1(dono);
    cliente(dono);
    testsupport::umaordem(c + QStringLiteral("24001"), c, [](workshop::CabecalhoOrdem& o) { o.novo = true; });
    linhasda(c + QStringLiteral("24001"));
    testsupport::umorcamento(c + QStringLiteral("24002"), [](sales::CabecalhoOrcamento& q) { q.formato = 3; });
  };
  // Went no further than its save, with an observation.
  separado("00031");
  bnc7().execute(QStringLiteral("INSERT INTO [observacoes no corpo] (Observacao, orcamento) VALUES ('TROCAR GATILHO', '0003124002')"));
  // Approved, and so an order of its own.
  separado("00032");
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [DATA DA APROVACAO] = ?, [APROVADOR POR] = 'ANA' WHERE CODIGO = "
                                "'0003224002'"),
                 {QDateTime(QDate(2024, 3, 10), QTime())});
  testsupport::umaordem(QStringLiteral("0003224002"), QStringLiteral("00032"));
  // Two headers that could be its.
  separado("00033");
  testsupport::umorcamento(QStringLiteral("0003324003"));
  // Two splits of one client, the later one's header approved: that
  // header is the later lines' only, and the earlier lines have theirs.
  separado("00034");
  testsupport::umaordem(QStringLiteral("0003424005"), QStringLiteral("00034"));
  linhasda(QStringLiteral("0003424005"));
  testsupport::umorcamento(QStringLiteral("0003424006"), [](sales::CabecalhoOrcamento& q) { q.formato = 3; });
  bnc7().execute(QStringLiteral("UPDATE [ORCAMENTOS ENVIADOS] SET [APROVADOR POR] = 'ANA' WHERE CODIGO = '0003424006'"));
  // A later quote with lines is none of its.
  cliente("00035");
  testsupport::umaordem(QStringLiteral("0003524001"), QStringLiteral("00035"), [](workshop::CabecalhoOrdem& o) { o.novo = true; });
  linhasda(QStringLiteral("0003524001"));
  testsupport::umorcamento(QStringLiteral("0003524002"));
  linhasda(QStringLiteral("0003524002"));
  // Lines of no order are no order's quote.
  cliente("00036");
  linhasda(QStringLiteral("0003624001"));

  {
    db::Transaction tx(database());
    sales::juntaorcamentosseparados(database());
    tx.commit();
  }
  const auto numeros = [&](const char* sql, const char* dono) {
    QStringList l;
    for (db::RecordSet rs = bnc7().query(QString::fromUtf8(sql), {QString::fromLatin1(dono) + u'%'}); !rs.eof(); rs.moveNext())
      l << rs[0].text();
    return l.join(u' ');
  };
  const struct {
    const char* cliente;
    const char *cabecalhos, *seguimentos, *linhas, *lista;
  } casos[] = {
      {"00031", "0003124001", "0003124001", "0003124001", ""},
      {"00032", "0003224002", "0003224002", "0003224001", "0003224001:0003224002"},
      {"00033", "0003324002 0003324003", "0003324002 0003324003", "0003324001", "0003324001:0003324002, 0003324003"},
      {"00034", "0003424001 0003424006", "0003424001 0003424006", "0003424001 0003424005", "0003424005:0003424006"},
      {"00035", "0003524002", "0003524002", "0003524001 0003524002", "0003524001:"},
      {"00036", "", "", "0003624001", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cliente);
    EXPECT_EQ(numeros("SELECT ORCAMENTO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO LIKE ? ORDER BY ORCAMENTO", c.cliente),
              QString::fromLatin1(c.cabecalhos));
    EXPECT_EQ(numeros("SELECT CODIGO FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO LIKE ? ORDER BY CODIGO", c.cliente),
              QString::fromLatin1(c.seguimentos));
    EXPECT_EQ(numeros("SELECT DISTINCT ORCAMENTO FROM [XPRODUTOS ORC AVULSO] WHERE ORCAMENTO LIKE ? ORDER BY ORCAMENTO", c.cliente),
              QString::fromLatin1(c.linhas));
    EXPECT_EQ(numeros("SELECT orcamento || ':' || COALESCE(cabecalhos, '') FROM [orcamentos separados] WHERE orcamento LIKE ?", c.cliente),
              QString::fromLatin1(c.lista));
  }
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT NUMERO FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = '0003124001'")).toString(),
            QStringLiteral("001"));
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [observacoes no corpo] WHERE orcamento = '0003124001'"), 1);

  abre();
  codigo("0003124001");
  h.dialogs().expectMessage(sales::avisoseparado(QStringLiteral("0003324002, 0003324003")));
  codigo("0003324001");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().messages().last(),
            QStringLiteral("As linhas deste Orçamento ficaram sem cabeçalho numa versão anterior do sistema.\rO seu cabeçalho pode "
                           "estar no Orçamento 0003324002, 0003324003: confira-o antes de gravar este."));
}

// --- Cancellation -------------------------------------------------------------------

TEST_F(Avulsos, CancellationNeedsALoadedQuoteAndAsksAboutAnOrder) {
  cliente("00012");
  abre();
  codigo("00012");
  f->excl_Click();  // no quote loaded: nothing at all
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  f->salvartudo();
  testsupport::umaordem(QStringLiteral("0001224001"));
  senha("segredo");
  h.dialogs()
      .expectQuestion(QStringLiteral("Existe uma ordem de retirada para este orçamento excluir mesmo assim?"))
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente excluir todos os dados deste orçamento?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excl_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 0);
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [ORCAMENTOS ENVIADOS]"), 0);
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).last(),
            QStringLiteral("Excluiu Todos os Produtos do Orçamento : 0001224001"));
}

// A quote whose instalment the client has paid is not cancelled: the form
// says why and the quote stays, with no audit row of a cancellation.
TEST_F(Avulsos, AQuoteWithAPaidInstalmentIsNotCancelledAndTheFormSaysWhy) {
  cliente("00012");
  security::usuario().bloqueioaplicativos = true;
  abre();
  codigo("00012");
  f->salvartudo();
  bnc().execute(
      QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, pedido, PAGO) VALUES ('0001224001/001', '0001224001', "
                     "TRUE)"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente excluir todos os dados deste orçamento?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este Orçamento Tem Conta a Receber Paga, Impossivel Cancelar!!"));
  f->excl_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
  EXPECT_EQ(f->orcamentocarregado, QStringLiteral("0001224001"));
  EXPECT_FALSE(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).last().startsWith(QLatin1String("Excluiu")));
}

TEST_F(Avulsos, AFailedCancellationDeletesNothing) {
  cliente("00012");
  security::usuario().bloqueioaplicativos = true;
  abre();
  codigo("00012");
  f->salvartudo();
  testsupport::recusaescrita(database(), QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente excluir todos os dados deste orçamento?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Nada foi excluído."), ui::ScriptedDialogs::Contains);
  f->excl_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc7(), "SELECT COUNT(*) FROM [DADOS ORC AVULSOS]"), 1);
  EXPECT_FALSE(testsupport::acoesauditadas(QStringLiteral("Orçamentos avulsos")).last().startsWith(QLatin1String("Excluiu")));
}

}  // namespace
