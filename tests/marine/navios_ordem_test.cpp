// The ship register's withdrawal order panel: opened only for a ship with a
// registered client, a new order, the header save, reopening by number,
// and the lines with the services picker.

#include <QLabel>
#include <QLineEdit>

#include "common/shared.h"
#include "common/system_settings.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/navios/navios.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "sales/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/two_stations.h"
#include "workshop/order_record.h"
#include "workshop/schema.h"

namespace {

class Painel : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::Navios* f = nullptr;
  int aurora = 0;

  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      workshop::declareSchema(s);
      sales::declareSchema(s);
    });
    marine::registerForms(ui::forms());
    testsupport::umcliente(QStringLiteral("00123"), QStringLiteral("ARMADORA"));
    testsupport::ultimoorcamentodocliente(QStringLiteral("00123"), QStringLiteral("23"), QStringLiteral("041"));
    testsupport::umservico(QStringLiteral("10100"), QStringLiteral("BALSA 20P"), [](registers::FichaServico& s) {
      s.tipo = QStringLiteral("BAL");
      s.capacidade = QStringLiteral("20");
    });
    h.clock().setNow(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
    aurora = navio(QStringLiteral("AURORA"), QStringLiteral("00123"));
    navio(QStringLiteral("BOREAL"), QString());
    navio(QStringLiteral("CRUZEIRO"), QStringLiteral("00999"));
    f = static_cast<marine::Navios*>(&h.open(QStringLiteral("Navios")));
    security::direitos() = {true, true, true, true, true};
  }
  // Loads the ship of that name from the list.
  void carrega(const QString& nome) {
    f->Text1[0]->setText(nome);
    f->Text1_LostFocus(0);
    f->Table1->setCurrentIndex(f->Table1->model()->index(0, 2));
    f->Table1_DblClick();
  }
  int ordens() { return int(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM")).toLongLong()); }
  QVariant coluna(const char* nome) {
    return key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT [%1] FROM ORDEM").arg(QString::fromUtf8(nome)));
  }
  // A new order of AURORA saved with who withdrew it and its delivery
  // date, then reopened by its number.
  void ordemcarregada() {
    carrega(QStringLiteral("AURORA"));
    f->ordess_Click();
    h.dialogs().expectQuestion(QStringLiteral("Confirma Abertura de Nova Or??")).answer(ui::vbYes);
    f->CommandXPFree5_Click();
    f->Text4[2]->setText(QStringLiteral("JOAO"));
    f->Text4[7]->setText(QStringLiteral("15/05/2024"));
    f->CommandXPFree7_Click();
    ASSERT_TRUE(h.dialogs().verifyAllConsumed());
    reabre();
  }
  void reabre() {
    f->Text4[1]->setText(QStringLiteral("0012324042"));
    f->Text4_LostFocus(1);
    ASSERT_EQ(f->Text4[2]->text(), QStringLiteral("JOAO"));
  }
};

TEST_F(Painel, OpensOnlyForAShipWithARegisteredClient) {
  struct Caso {
    const char* navio;
    const char* mensagem;  // nullptr: the panel opens
  };
  for (const Caso& c : {Caso{"BOREAL", "Selecione um Navio que tenha Cliente vinculado!!"},
                        Caso{"CRUZEIRO", "Selecione um Navio que tenha Cliente VÁLIDO vinculado!!"}, Caso{"AURORA", nullptr}}) {
    SCOPED_TRACE(c.navio);
    carrega(QString::fromLatin1(c.navio));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->ordess_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->vbActiveContainer1->isVisible(), c.mensagem == nullptr);
  }
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("0012324042"));
  EXPECT_EQ(f->Label10->text(), QStringLiteral("AURORA"));
  EXPECT_EQ(f->Label8->text(), QStringLiteral("ARMADORA"));
  EXPECT_EQ(marine::estrada().numeronavio, aurora);
  EXPECT_EQ(ordens(), 0);
}

TEST_F(Painel, ANewOrderAndTheHeaderSaveWriteTheShipsOrder) {
  carrega(QStringLiteral("AURORA"));
  f->ordess_Click();
  h.dialogs().expectQuestion(QStringLiteral("Confirma Abertura de Nova Or??")).answer(ui::vbYes);
  f->CommandXPFree5_Click();
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("0012324042"));
  EXPECT_EQ(ordens(), 1);
  f->Text4[2]->setText(QStringLiteral("JOAO"));
  f->Text4[4]->setText(QStringLiteral("01/03/2024"));  // "Emissão:"
  f->CommandXPFree7_Click();
  EXPECT_TRUE(f->Text4[10]->isEnabled());
  db::RecordSet rs = key(QStringLiteral("BNC4")).query(QStringLiteral("SELECT * FROM ORDEM"));
  EXPECT_EQ(rs["RETIRADO POR"].text(), QStringLiteral("JOAO"));
  EXPECT_EQ(rs["DATA RETIRADA"].toDate(), QDate(2024, 3, 1));
  EXPECT_EQ(rs["NAVIO"].toInt(), aurora);

  // Reopening by number fills the boxes back.
  f->Text4[2]->clear();
  f->Text4[4]->clear();
  f->Text4[1]->setText(QStringLiteral("0012324042"));
  f->Text4_LostFocus(1);
  EXPECT_EQ(f->Text4[2]->text(), QStringLiteral("JOAO"));
  EXPECT_EQ(f->Text4[4]->text(), QStringLiteral("01/03/2024"));
}

// An order the panel loaded writes only what its user changed: another
// station's change to other fields is kept without a question; the same
// field changed both ways is asked about, and No shows the order as stored.
TEST_F(Painel, AHeaderSaveWritesOnlyWhatItsUserChangedOfTheOrderItLoaded) {
  const auto outraestacao = [&](const char* sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC4")).execute(QString::fromUtf8(sql), p); });
  };
  ordemcarregada();

  outraestacao("UPDATE ORDEM SET VEICULO = 'CAMINHAO', [DATA ENTREGA] = ?", {QDateTime(QDate(2024, 5, 20), QTime(0, 0))});
  f->Text4[9]->setText(QStringLiteral("ABC1234"));
  f->CommandXPFree7_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CHAPA").toString(), QStringLiteral("ABC1234"));
  EXPECT_EQ(coluna("VEICULO").toString(), QStringLiteral("CAMINHAO"));
  EXPECT_EQ(coluna("DATA ENTREGA").toDate(), QDate(2024, 5, 20));
  EXPECT_EQ(coluna("RETIRADO POR").toString(), QStringLiteral("JOAO"));

  outraestacao("UPDATE ORDEM SET CHAPA = 'XYZ9999'");
  f->Text4[9]->setText(QStringLiteral("DEF5678"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: CHAPA."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree7_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CHAPA").toString(), QStringLiteral("XYZ9999"));
  EXPECT_EQ(f->Text4[9]->text(), QStringLiteral("XYZ9999"));
  EXPECT_EQ(f->Text4[8]->text(), QStringLiteral("CAMINHAO"));
  EXPECT_EQ(f->Text4[7]->text(), QStringLiteral("20/05/2024"));
  EXPECT_EQ(ordens(), 1);
}

// What other roads of this station write of the order the panel holds is
// kept, and the panel's save of another field asks nothing: the workshop's
// dates panel (who withdrew it, its delivery date) after the load, and the
// issue date an approval stamped with its time before it, the box showing
// only its day.
TEST_F(Painel, AHeaderSaveKeepsWhatOtherRoadsOfThisStationWroteOfTheOrder) {
  ordemcarregada();
  const QDateTime aprovada(QDate(2024, 5, 10), QTime(10, 30));
  key(QStringLiteral("BNC4")).execute(QStringLiteral("UPDATE ORDEM SET [DATA EMISSAO] = ?"), {aprovada});
  reabre();
  EXPECT_EQ(f->Text4[3]->text(), QStringLiteral("10/05/2024"));

  workshop::PainelDatas p;
  p.numero = QStringLiteral("0012324042");
  p.retiradopor = QStringLiteral("PEDRO");
  p.entrega = QStringLiteral("20/05/2024");
  workshop::gravapaineldatas(key(QStringLiteral("BNC4")), key(QStringLiteral("BNC")), p);
  f->Text4[8]->setText(QStringLiteral("CAMINHAO"));
  f->CommandXPFree7_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("VEICULO").toString(), QStringLiteral("CAMINHAO"));
  EXPECT_EQ(coluna("RETIRADO POR").toString(), QStringLiteral("PEDRO"));
  EXPECT_EQ(coluna("DATA ENTREGA").toDate(), QDate(2024, 5, 20));
  EXPECT_EQ(coluna("DATA EMISSAO").toDateTime(), aprovada);
}

TEST_F(Painel, TheShownNumberSavedTwiceMakesOneOrderThenTheNext) {
  carrega(QStringLiteral("AURORA"));
  f->ordess_Click();
  f->CommandXPFree7_Click();
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("0012324042"));
  f->CommandXPFree7_Click();  // the same order again
  EXPECT_EQ(ordens(), 1);
  f->ordess_Click();
  EXPECT_EQ(f->Text4[1]->text(), QStringLiteral("0012324043"));
}

TEST_F(Painel, LinesAreOnePerCodeAndTheAccessCodeOpensThePicker) {
  carrega(QStringLiteral("AURORA"));
  f->ordess_Click();
  f->CommandXPFree7_Click();
  common::configuracoes().configuracao[27] = QStringLiteral("BL");
  h.dialogs().expectModal(QStringLiteral("selcpro")).then([](ui::FormBase&) {
    EXPECT_EQ(common::shared().opcaoform, QStringLiteral("4"));
    common::shared().codigoescolhido = QStringLiteral("10100");
  });
  f->Text4[10]->setText(QStringLiteral("bl"));
  ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcpro")); });
  f->Text4_LostFocus(10);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Text4[10]->text(), QStringLiteral("10100"));
  EXPECT_EQ(f->Text4[0]->text(), QStringLiteral("BALSA 20P"));
  EXPECT_EQ(f->Text4[12]->text(), QStringLiteral("BAL"));

  const QString linhas = QStringLiteral("SELECT COUNT(*) FROM ITENS");
  for (const char* q : {"2", "7,5"}) {
    f->Text4[10]->setText(QStringLiteral("10100"));
    f->M->setText(QString::fromLatin1(q));
    f->CommandXPFree6_Click();
    EXPECT_EQ(f->M->text(), QStringLiteral("0"));
  }
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(linhas).toInt(), 1);
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT RETIRADO FROM ITENS")).toDouble(), 7.5);
  f->Text4[10]->setText(QStringLiteral("10100"));
  f->M->setText(QStringLiteral(","));
  h.dialogs().expectMessage(QStringLiteral("Por Favor Digite uma Quantidade!!"));
  f->CommandXPFree6_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT RETIRADO FROM ITENS")).toDouble(), 7.5);

  // A double click on the line deletes it after the question.
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(linhas).toInt(), 0);
}

}  // namespace
