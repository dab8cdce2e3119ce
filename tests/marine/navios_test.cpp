// The ship register: its boxes, the save and the two-question deletion
// under its rights, the port edited in place, the raft search, and the
// hand-overs to the liferaft register and the checklist.

#include "marine/navios/navios.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/shared.h"
#include "marine/balsasemnavios.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/listaequip/listaequip.h"
#include "marine/ordemnavio_record.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace {

class Cadastro : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::Navios* f = nullptr;

  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
    });
    // A ship order's number passes over the client's quotes of either kind.
    testsupport::installProgramTables({{QStringLiteral("ORCAMENTOS"), QStringLiteral("DADOS ORC AVULSOS")},
                                       {QStringLiteral("ORCAMENTOS"), QStringLiteral("orcamentos topicos")},
                                       {QStringLiteral("ORCAMENTOS"), QStringLiteral("EQUIPAMENTOS POR ORCAMENTO")},
                                       {QStringLiteral("ORCAMENTOS"), QStringLiteral("produtos topicos")},
                                       {QStringLiteral("ORCAMENTOS"), QStringLiteral("ORCAMENTOS ENVIADOS TOPICOS")}});
    marine::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
    f = static_cast<marine::Navios*>(&h.open(QStringLiteral("Navios")));
    security::direitos() = {true, true, true, true, true};
  }
  void sai(int i, const QString& texto) {
    f->Text1[i]->setText(texto);
    f->Text1_LostFocus(i);
  }
  // The ships listed from the first name on, the first of them current.
  void lista() {
    sai(0, QStringLiteral("A"));
    f->Table1->setCurrentIndex(f->Table1->model()->index(0, 2));
  }
  int navios() { return conta(QStringLiteral("SELECT COUNT(*) FROM [NAVIOS DE CLIENTES]")); }
};

TEST_F(Cadastro, TheClientCodeIsPaddedAndNamesTheClient) {
  struct Caso {
    const char* digitado;
    const char* codigo;
    const char* nome;
  };
  for (const Caso& c : {Caso{"123", "00123", "ARMADORA"}, Caso{"x9", "X9", "ARMADORA"}, Caso{"00123", "00123", "ARMADORA"}}) {
    SCOPED_TRACE(c.digitado);
    sai(7, QString::fromLatin1(c.digitado));
    EXPECT_EQ(f->Text1[7]->text(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->Label3->text(), QString::fromLatin1(c.nome));  // an unknown code keeps the name shown
  }
}

TEST_F(Cadastro, SavesUnderItsRightAndRenamesTheShipLoaded) {
  sai(0, QStringLiteral("aurora"));
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("AURORA"));
  sai(7, QStringLiteral("123"));
  f->ck->setChecked(true);
  f->Command1_Click();
  ASSERT_EQ(navios(), 1);
  EXPECT_EQ(f->CON->recordset().count(), 1);

  lista();
  f->Table1_DblClick();
  EXPECT_EQ(f->Text1[7]->text(), QStringLiteral("00123"));
  EXPECT_TRUE(f->ck->isChecked());
  EXPECT_EQ(f->Label3->text(), QStringLiteral("ARMADORA"));
  EXPECT_EQ(marine::estrada().numeronavio, f->Text2->text().toInt());
  f->Text1[0]->setText(QStringLiteral("AURORA II"));
  f->Command1_Click();
  EXPECT_EQ(navios(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT navio FROM [NAVIOS DE CLIENTES]")).toString(), QStringLiteral("AURORA II"));

  security::direitos().podegravar = false;
  f->Text2->clear();
  f->Text1[0]->setText(QStringLiteral("BOREAL"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(navios(), 1);
}

// A ship the register loaded writes only what its user changed: another
// station's change to other fields is kept without a question, and its
// rafts take the client as stored; the same field changed both ways is
// asked about, and No shows the ship as stored.
TEST_F(Cadastro, ASaveWritesOnlyWhatItsUserChangedOfTheShipItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    return valor(QStringLiteral("SELECT [%1] FROM [NAVIOS DE CLIENTES]").arg(QString::fromUtf8(nome))).toString();
  };
  const int n = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
  balsa(n, QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("00123"));
  lista();
  f->Table1_DblClick();
  ASSERT_EQ(f->Text1[0]->text(), QStringLiteral("AURORA"));

  outraestacao("UPDATE [NAVIOS DE CLIENTES] SET cliente = '00777', fone = '5555'");
  f->Text1[2]->setText(QStringLiteral("IMO1"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("imo"), QStringLiteral("IMO1"));
  EXPECT_EQ(coluna("cliente"), QStringLiteral("00777"));
  EXPECT_EQ(coluna("fone"), QStringLiteral("5555"));
  EXPECT_EQ(valor(QStringLiteral("SELECT cliente FROM [BALSAS DE CLIENTES]")).toString(), QStringLiteral("00777"));

  outraestacao("UPDATE [NAVIOS DE CLIENTES] SET imo = 'IMO2'");
  f->Text1[2]->setText(QStringLiteral("IMO3"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Imo."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("imo"), QStringLiteral("IMO2"));
  EXPECT_EQ(f->Text1[2]->text(), QStringLiteral("IMO2"));
  EXPECT_EQ(f->Text1[4]->text(), QStringLiteral("5555"));
  EXPECT_EQ(navios(), 1);
}

TEST_F(Cadastro, DeletingAsksTwiceAndTakesTheRafts) {
  const int aurora = navio(QStringLiteral("AURORA"));
  balsa(aurora, QStringLiteral("S1"));
  const QString pergunta = QStringLiteral("Deseja Excluir Este Navio: AURORA e as Balsas vinculadas a Ele??");
  const QString confirme = QStringLiteral("Confirme a Exclusão Por Favor!!");
  f->CommandXPFree1_Click();  // an empty list: nothing
  lista();
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(confirme).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  security::direitos().podeexcluir = false;
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(confirme).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(navios(), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), 1);

  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  h.dialogs().expectQuestion(confirme).answer(ui::vbYes);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(navios(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES]")), 0);
  EXPECT_EQ(f->CON->recordset().count(), 0);
}

TEST_F(Cadastro, OnlyThePortColumnIsEditedInPlace) {
  navio(QStringLiteral("AURORA"));
  lista();
  for (int coluna = 0; coluna < 6; ++coluna) {
    f->Table1->setCurrentIndex(f->Table1->model()->index(0, coluna));
    f->Table1_Click();
    EXPECT_EQ(f->Table1->isReadOnly(), coluna != 3) << coluna;
  }
}

TEST_F(Cadastro, TheRaftSearchTakesTheSerialInUpperCaseAndLeadsToItsShip) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  balsa(boreal, QStringLiteral("AB-1"));
  f->consbals_Click();
  EXPECT_TRUE(f->vbActiveContainer2->isVisible());
  f->CommandXPFree9_Click();  // nothing typed: nothing
  sai(9, QStringLiteral("ab-1"));
  EXPECT_EQ(f->Text1[9]->text(), QStringLiteral("AB-1"));
  f->CommandXPFree9_Click();
  ASSERT_EQ(f->nav3->recordset().count(), 1);
  f->DataGrid3->setCurrentIndex(f->DataGrid3->model()->index(0, 0));
  f->DataGrid3_Click();
  EXPECT_EQ(f->Text2->text(), QString::number(boreal));
  EXPECT_EQ(f->CON->recordset().count(), boreal > aurora ? 1 : 2);
  sai(9, QStringLiteral("ZZ"));
  h.dialogs().expectMessage(QStringLiteral("Não Encontrada!!"));
  f->CommandXPFree9_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Cadastro, TheHandOversCarryTheShipInHand) {
  const int aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
  lista();
  f->Table1_DblClick();
  h.dialogs().expectModal(QStringLiteral("Balsasemnavios")).then([&](ui::FormBase&) {
    EXPECT_EQ(marine::estrada().numeronavio, aurora);
    EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00123"));
  });
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The checklist needs the right and an order of the client.
  f->listaver_Click();
  security::usuario().podelistapecas = true;
  h.dialogs().expectMessage(QStringLiteral("Não Existem Ordens de Retirada/Entrega para este Cliente!!\rPor Favor Crie Uma"));
  f->listaver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Cadastro, TheChecklistOpensForTheShipAndTheOrderInHand) {
  const int aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
  const int boreal = navio(QStringLiteral("BOREAL"), QStringLiteral("00123"));
  balsa(aurora, QStringLiteral("SERIE-A1"));
  balsa(boreal, QStringLiteral("SERIE-B1"));
  const QString ordem = marine::novaordemnavio(key(QStringLiteral("BNC")), key(QStringLiteral("BNC4")), QStringLiteral("00123"),
                                               aurora, QDate(2026, 3, 10))
                            ->numero;
  lista();
  f->Table1_DblClick();
  security::usuario().podelistapecas = true;
  marine::estrada().ordemlista = 4;
  f->listaver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  auto* l = dynamic_cast<marine::listaequip*>(ui::forms().loaded(QStringLiteral("listaequip")));
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->isVisible());
  EXPECT_EQ(l->Text1->text(), ordem);
  EXPECT_EQ(l->gr->title(), QStringLiteral("Referente á Ordem de Retirada/Entrega: ") + ordem);
  EXPECT_EQ(marine::estrada().ordemlista, 0);
  db::RecordSet& balsas = l->conn->recordset();
  ASSERT_EQ(balsas.count(), 1);
  balsas.moveFirst();
  EXPECT_EQ(balsas["numero balsa"].text(), QStringLiteral("SERIE-A1"));
}

TEST_F(Cadastro, TheShipPrintNamesTheShipOnceAChecklistWasLoaded) {
  const int aurora = navio(QStringLiteral("AURORA"));
  const int boreal = navio(QStringLiteral("BOREAL"));
  balsa(aurora, QStringLiteral("SERIE-A1"));
  balsa(boreal, QStringLiteral("SERIE-B1"));
  marine::estrada().numeronavio = aurora;
  f->impre_Click();  // no checklist loaded yet: nothing
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  marine::estrada().idlista = 3;
  ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                           [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
  report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("navio.pdf"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
    const common::ReportRequest& r = common::relatorio();
    EXPECT_EQ(r.nomerelatorio, QStringLiteral("navio"));
    EXPECT_EQ(r.formulaselecao, QStringLiteral("{NAVIOS DE CLIENTES.numero navio} = %1").arg(aurora));
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    rel->setRecordSelection(r.formulaselecao);
    report::writePdf(rel->render(), pdf);
  });
  f->impre_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QLatin1String("AURORA"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QLatin1String("SERIE-A1"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QLatin1String("SERIE-B1")));
}

}  // namespace
