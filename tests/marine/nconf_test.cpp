// The non-conformities report: the header created on the first opening
// with the ship's client and names, the opening date, the items stored
// once per serial number and type, loaded and deleted from the grid, the
// report's deletion, and its three prints with the rights they need.

#include "marine/nconf.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/nonconformity_record.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/two_stations.h"

namespace {

const QDate kHoje(2026, 3, 10);
const QString kCaption = QStringLiteral("Relatório de Não Conformidades");

class NaoConformes : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::Nconf* f = nullptr;
  int aurora = 0, boreal = 0;

  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
    marine::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    boreal = navio(QString(), QString());
    h.clock().setNow(QDateTime(kHoje, QTime(9, 0)));
    marine::EstradaBalsa& e = marine::estrada();
    e.numeronavio = aurora;
    e.ordemlista = 5;
    security::direitos() = {true, true, true, true, true};
  }

  void abre() { f = static_cast<marine::Nconf*>(&h.open(QStringLiteral("Nconf"))); }
  marine::RelatorioNaoConforme cabecalho(int navio, int ordem = 5) {
    return marine::abrerelatorionc(bnc5(), {ordem, QStringLiteral("?"), navio, QStringLiteral("?"), QStringLiteral("?"), {}});
  }
  int cabecalhos() { return conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES]")); }
  int itens(int ordem = 5) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS Não CONFORMES] WHERE [Ordem de Servico] = ?"), {ordem});
  }
  void item(const QString& tipo, const QString& serie, const QString& defeito) {
    f->t[0]->setText(tipo);
    f->t[2]->setText(serie);
    f->t[3]->setText(defeito);
    f->Command1_Click();
  }
  QStringList caixas(int de, int ate) {
    QStringList l;
    for (int i = de; i <= ate; ++i) l << f->t[i]->text();
    return l;
  }
};

TEST_F(NaoConformes, TheFirstOpeningCreatesTheHeaderWithTheShipsClientAndNamesAndReopeningKeepsIt) {
  abre();
  EXPECT_EQ(cabecalho(aurora), (marine::RelatorioNaoConforme{5, QStringLiteral("00123"), aurora, QStringLiteral("ARMADORA"),
                                                             QStringLiteral("AURORA"), kHoje}));
  EXPECT_EQ(caixas(7, 12), (QStringList{"5", "00123", "ARMADORA", QString::number(aurora), "AURORA", "10/03/2026"}));
  for (int i : {8, 9, 10, 11}) EXPECT_FALSE(f->t[i]->isEnabled()) << i;
  EXPECT_TRUE(testsupport::acoesauditadas(kCaption).contains(QStringLiteral("Acessou : ")));
  f->closeForm();

  h.clock().setNow(QDateTime(kHoje.addDays(3), QTime(9, 0)));
  abre();
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("10/03/2026"));
  EXPECT_EQ(cabecalhos(), 1);
  f->closeForm();

  // A ship without a name or a client.
  marine::estrada().numeronavio = boreal;
  abre();
  EXPECT_EQ(caixas(8, 11), (QStringList{"", "", QString::number(boreal), "Sem nome"}));
  EXPECT_TRUE(f->t[8]->isEnabled());
  EXPECT_TRUE(f->t[9]->isEnabled());
  EXPECT_EQ(cabecalho(boreal),
            (marine::RelatorioNaoConforme{5, QString(), boreal, QString(), QStringLiteral("Sem nome"), kHoje.addDays(3)}));
}

TEST_F(NaoConformes, LeavingTheOpeningDateStoresItOrRefusesWhatIsNoDate) {
  abre();
  f->t[12]->setText(QStringLiteral("010224"));
  f->t_LostFocus(12);
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("01/02/2024"));
  EXPECT_EQ(cabecalho(aurora).abertura, QDate(2024, 2, 1));
  f->t[12]->setText(QStringLiteral("31/02"));
  h.dialogs().expectMessage(QStringLiteral("Entre a data de abertura"));
  f->t_LostFocus(12);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("10/03/2026"));  // emptied, and today's again as it takes the focus back
  EXPECT_EQ(cabecalho(aurora).abertura, QDate(2024, 2, 1));
}

TEST_F(NaoConformes, OkStoresOneLinePerSerialAndTypeAndRefusesBadDates) {
  abre();
  f->t_GotFocus(5);
  f->t_GotFocus(6);
  EXPECT_EQ(caixas(5, 6), (QStringList{"10/03/2026", "ANA"}));
  item(QStringLiteral("CO2"), QStringLiteral("S-1"), QStringLiteral("VALVULA"));
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(f->Data2->recordset().count(), 1);
  EXPECT_EQ(caixas(0, 6), (QStringList{"", "", "", "", "", "10/03/2026", "ANA"}));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);  // the same serial and type, not loaded
  item(QStringLiteral("CO2"), QStringLiteral("S-1"), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT [defeito encontrado] FROM [PRODUTOS Não CONFORMES]")).toString(),
            QStringLiteral("MANOMETRO"));
  item(QStringLiteral("PQS"), QStringLiteral("S-1"), QStringLiteral("X"));  // another type
  item(QStringLiteral("CO2"), QStringLiteral("S-2"), QStringLiteral("X"));  // another serial
  EXPECT_EQ(itens(), 3);

  struct Caso {
    const char *nome, *abertura, *acao;
    bool gravar;
    const char* mensagem;
  } casos[] = {{"opening date", "", "10/03/2026", true, "Entre a data de abertura!!"},
               {"action date", "10/03/2026", "40/13/2026", true, "Entre a Data da Ação!!"},
               {"no right", "10/03/2026", "10/03/2026", false, "Você Não Esta Autorizado a Gravar!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f->t[12]->setText(QString::fromUtf8(c.abertura));
    f->t[5]->setText(QString::fromUtf8(c.acao));
    security::direitos().podegravar = c.gravar;
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    item(QStringLiteral("NOVO"), QStringLiteral("S-9"), QStringLiteral("X"));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(itens(), 3);
  }
  security::direitos().podegravar = true;
  f->t[12]->setText(QStringLiteral("10/03/2026"));
  f->t[5]->setText(QStringLiteral("10/03/2026"));
  f->t[7]->setText(QStringLiteral("0"));
  item(QStringLiteral("NOVO"), QStringLiteral("S-9"), QStringLiteral("X"));  // no report number: nothing, silently
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 3);
}

TEST_F(NaoConformes, ADoubleClickLoadsTheLineAndWithTheRightAndYesDeletesIt) {
  marine::gravaitemnc(bnc5(), 5, 5,
                      {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-1"), QStringLiteral("VALVULA"),
                       QStringLiteral("TROCA"), QStringLiteral("01/03/2026"), QString()});
  abre();
  f->t[6]->setText(QStringLiteral("ALGUEM"));
  f->Table1->setRow(0);
  security::direitos().podeexcluir = false;
  f->Table1_DblClick();  // no question without the right
  EXPECT_EQ(caixas(0, 6), (QStringList{"CO2", "6", "S-1", "VALVULA", "TROCA", "01/03/2026", ""}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbNo);
  f->Table1_DblClick();
  EXPECT_EQ(itens(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 0);
  EXPECT_EQ(f->Data2->recordset().count(), 0);
}

// An item loaded by a double click writes only what its user changed:
// another station's change to other fields is kept without a question; the
// same field changed both ways is asked about, and No shows it as stored.
TEST_F(NaoConformes, OkWritesOnlyWhatItsUserChangedOfTheItemItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [PRODUTOS Não CONFORMES]").arg(QString::fromUtf8(nome))).toString();
  };
  marine::gravaitemnc(bnc5(), 5, 5,
                      {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-1"), QStringLiteral("VALVULA"),
                       QStringLiteral("TROCA"), QStringLiteral("01/03/2026"), QStringLiteral("ANA")});
  abre();
  f->t[12]->setText(QStringLiteral("10/03/2026"));
  const auto carrega = [&] {
    f->Table1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este Equipamento??")).answer(ui::vbNo);
    f->Table1_DblClick();
  };
  carrega();
  outraestacao("UPDATE [PRODUTOS Não CONFORMES] SET [acoes corretivas] = 'REPARO'");
  f->t[3]->setText(QStringLiteral("MANOMETRO"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(itens(), 1);
  EXPECT_EQ(coluna("defeito encontrado"), QStringLiteral("MANOMETRO"));
  EXPECT_EQ(coluna("acoes corretivas"), QStringLiteral("REPARO"));

  carrega();
  outraestacao("UPDATE [PRODUTOS Não CONFORMES] SET [defeito encontrado] = 'GATILHO'");
  f->t[3]->setText(QStringLiteral("MANGUEIRA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: defeito encontrado."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("defeito encontrado"), QStringLiteral("GATILHO"));
  EXPECT_EQ(caixas(0, 6), (QStringList{"CO2", "6", "S-1", "GATILHO", "REPARO", "01/03/2026", "ANA"}));
}

// The items name the order's number alone: while another ship's report of
// that number stands they are its items too, and stay until the last
// report of the number goes.
TEST_F(NaoConformes, ExcluiRelatorioRemovesTheShipsHeaderAndTheOrdersItemsOnceNoOtherReportShowsThem) {
  cabecalho(boreal);
  cabecalho(aurora, 6);
  for (int ordem : {5, 5, 6})
    marine::gravaitemnc(bnc5(), ordem, ordem, {QStringLiteral("T"), {}, QString::number(itens(ordem)), {}, {}, {}, {}});
  abre();
  security::direitos().podeexcluir = false;
  f->exclui->trigger();  // nothing, silently
  EXPECT_EQ(cabecalhos(), 3);
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(cabecalhos(), 3);
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Será necessario Sair desta Tela!!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->isLoaded());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [RELATORIO Não CONFORMES] WHERE navio = ? AND [Ordem de Servico] = 5"),
                  {aurora}),
            0);
  EXPECT_EQ(cabecalhos(), 2);  // BOREAL's of order 5 and AURORA's of order 6
  EXPECT_EQ(itens(5), 2);      // BOREAL's report of order 5 shows them
  EXPECT_EQ(itens(6), 1);
  marine::excluirelatorionc(bnc5(), boreal, 5);
  EXPECT_EQ(cabecalhos(), 1);
  EXPECT_EQ(itens(5), 0);
  EXPECT_EQ(itens(6), 1);
}

TEST(FormulaPeriodoNc, SelectsTheHeadersOpenedFromTheFirstDayToTheLast) {
  EXPECT_EQ(marine::formulaperiodonc(QDate(2024, 3, 1), QDate(2024, 3, 31)),
            QStringLiteral("{RELATORIO Não CONFORMES.data abertura} >= DATE(2024,03,01) AND "
                           "{RELATORIO Não CONFORMES.data abertura} <= date(2024,03,31)"));
}

class NaoConformesImpressos : public NaoConformes {
 protected:
  QTemporaryDir pasta;
  testmarine::Impressao saida;

  void SetUp() override {
    NaoConformes::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    marine::abrerelatorionc(
        bnc5(), {5, QStringLiteral("00123"), aurora, QStringLiteral("ARMADORA"), QStringLiteral("AURORA"), QDate(2024, 3, 1)});
    marine::abrerelatorionc(bnc5(), {6, QString(), boreal, QString(), QStringLiteral("BOREAL"), QDate(2024, 4, 1)});
    marine::gravaitemnc(bnc5(), 5, 5,
                        {QStringLiteral("CO2"), QStringLiteral("6"), QStringLiteral("S-77"), QStringLiteral("VALVULA"),
                         QStringLiteral("TROCA"), QStringLiteral("01/03/2024"), QStringLiteral("ANA")});
    marine::gravaitemnc(bnc5(), 6, 6, {QStringLiteral("PQS"), {}, QStringLiteral("S-88"), {}, {}, {}, {}});
  }
  void imprime() { testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida); }
  void contem(const QStringList& textos, bool sim = true) {
    for (const QString& t : textos) EXPECT_EQ(saida.pdf.contains(t), sim) << t.toStdString() << "\n" << saida.pdf.toStdString();
  }
};

TEST_F(NaoConformesImpressos, ImprimirPrintsTheReportInTheBoxOrTheOneAskedFor) {
  abre();
  common::relatorio().formula1 = QStringLiteral("PERI ='velho'");
  imprime();
  f->imprime->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCONF"));
  EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{RELATORIO Não CONFORMES.Ordem de Servico} = 5"));
  EXPECT_TRUE(common::relatorio().formula1.isEmpty());
  contem({QStringLiteral("ARMADORA"), QStringLiteral("AURORA"), QStringLiteral("S-77"), QStringLiteral("VALVULA"),
          QStringLiteral("01/03/2024")});
  contem({QStringLiteral("S-88"), QStringLiteral("BOREAL")}, false);

  f->t[7]->clear();
  h.dialogs().expectInput(QStringLiteral("Entre o Número do Relatório a Imprimir!!")).answer(QStringLiteral("6"));
  imprime();
  f->imprime_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  contem({QStringLiteral("S-88"), QStringLiteral("BOREAL")});
  for (const char* resposta : {"0", "", "abc"}) {
    SCOPED_TRACE(resposta);
    h.dialogs().expectInput(QStringLiteral("Entre o Número do Relatório a Imprimir!!")).answer(QString::fromLatin1(resposta));
    h.dialogs().expectMessage(QStringLiteral("Ação Cancelada!!"));
    f->imprime_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.dialogs().shown().last().title, QString());
  }
  EXPECT_EQ(saida.vezes, 2);
}

TEST_F(NaoConformesImpressos, ThePeriodPrintSelectsTheReportsOpenedInItAndNamesItAsTyped) {
  abre();
  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
    auto& dialogo = static_cast<common::DATAINC&>(d);
    dialogo.Text1->setText(QStringLiteral("01/03/2024"));
    dialogo.Text2->setText(QStringLiteral("31/03/2024"));
    h.open(&d);
    h.click(QStringLiteral("CommandXPFree1"));
  });
  imprime();
  f->periodo->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCGER"));
  EXPECT_EQ(common::relatorio().formulaselecao, marine::formulaperiodonc(QDate(2024, 3, 1), QDate(2024, 3, 31)));
  EXPECT_EQ(common::relatorio().formula1, QStringLiteral("PERI ='Período Inicial.: 01/03/2024 até ..: 31/03/2024'"));
  contem({QStringLiteral("S-77"), QStringLiteral("Período Inicial.: 01/03/2024 até ..: 31/03/2024")});
  contem({QStringLiteral("S-88")}, false);

  h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
    h.open(&d);
    h.click(QStringLiteral("CommandXPFree2"));
  });
  h.dialogs().expectMessage(QStringLiteral("Cancelado!!"));
  f->periodo_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(saida.vezes, 1);
}

TEST_F(NaoConformesImpressos, TheBlankFormIsAuditedAndEveryPrintNeedsTheRight) {
  abre();
  imprime();
  f->branco->trigger();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("RELNCOF1"));
  EXPECT_TRUE(common::relatorio().formulaselecao.isEmpty());
  contem({QStringLiteral("Defeito Encontrado")});
  contem({QStringLiteral("S-77")}, false);
  EXPECT_TRUE(testsupport::acoesauditadas(kCaption).contains(QStringLiteral("Imprimiu invoice: 5")));

  security::direitos().podeimprimir = false;
  for (QAction* a : {f->imprime, f->branco, f->periodo}) {
    SCOPED_TRACE(a->objectName().toStdString());
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    a->trigger();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
  EXPECT_EQ(saida.vezes, 1);
}

}  // namespace
