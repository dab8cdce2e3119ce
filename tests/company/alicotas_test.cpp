#include "company/alicotas.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableView>

#include "company_fixture.h"
#include "company/tax_rate_record.h"
#include "platform/ui/dialogs.h"
#include "security/rights.h"
#include "support/held_lock.h"
#include "support/two_stations.h"

namespace {

class TaxRates : public CompanyTest {
 protected:
  company::alicotas* f = nullptr;

  void abre(bool gravar, bool excluir) {
    concede(QStringLiteral("alicotas"), gravar, false, excluir);
    f = static_cast<company::alicotas*>(&h.open(QStringLiteral("alicotas")));
  }
  void digita(const char* estado, const char* nome, std::initializer_list<const char*> taxas) {
    f->t[0]->setText(QString::fromUtf8(estado));
    f->t_LostFocus(0);
    f->t[1]->setText(QString::fromUtf8(nome));
    int i = 0;
    for (const char* t : taxas) f->m[i++]->setText(QString::fromUtf8(t));
  }
  db::RecordSet estado(const char* uf) {
    return key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM ALICOTAS WHERE ESTADO = ?"), {QString::fromUtf8(uf)});
  }
  void escolhe(int linha) { f->Table1->setRow(linha); }
};

}  // namespace

TEST_F(TaxRates, SavingAStateAddsItOnceAndThenUpdatesItInPlace) {
  abre(true, true);
  digita("sp", "São Paulo", {"18", "12,5", "1.234,5", "0", ""});
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("SP"));
  f->Command1_Click();
  db::RecordSet rs = estado("SP");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME DO ESTADO"].text(), QStringLiteral("São Paulo"));
  EXPECT_DOUBLE_EQ(rs["ALICOTA ICMS"].toDouble(), 18);
  EXPECT_DOUBLE_EQ(rs["Alic IcmsST"].toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(rs["FATOR"].toDouble(), 1234.5);
  EXPECT_DOUBLE_EQ(rs["interestadual"].toDouble(), 0);  // an empty box saves 0
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));

  // Leaving the state box shows the stored row; a box that holds no number
  // leaves its column as it was.
  digita("SP", "SAO PAULO", {});
  EXPECT_EQ(f->m[1]->text(), QStringLiteral("12,5"));
  f->m[0]->setText(QStringLiteral("17"));
  f->m[1]->setText(QStringLiteral(","));
  f->Command1_Click();
  rs = estado("SP");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME DO ESTADO"].text(), QStringLiteral("SAO PAULO"));
  EXPECT_DOUBLE_EQ(rs["ALICOTA ICMS"].toDouble(), 17);
  EXPECT_DOUBLE_EQ(rs["Alic IcmsST"].toDouble(), 12.5);
  EXPECT_EQ(f->data1->recordset().count(), 1);

  digita("RJ", "", {});
  EXPECT_TRUE(f->t[1]->text().isEmpty());  // an unknown state
  f->t[0]->clear();
  f->Command1_Click();  // an empty state: nothing, not a word
  EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM ALICOTAS")), 1);
  EXPECT_TRUE(eventos().filter(QStringLiteral("Excluiu")).isEmpty());
}

// A state the register looked up writes only what its user changed:
// another station's change to another rate is kept without a question;
// the same rate changed both ways is asked about, and No shows it as
// stored.
TEST_F(TaxRates, ASaveWritesOnlyWhatItsUserChangedOfTheStateItLoaded) {
  auto& bnc = key(QStringLiteral("BNC"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc.execute(QString::fromUtf8(sql)); });
  };
  bnc.execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, [NOME DO ESTADO], [ALICOTA ICMS], FATOR) VALUES ('SP', 'SAO PAULO', 18, 1)"));
  abre(true, true);
  digita("SP", "SAO PAULO", {});
  outraestacao("UPDATE ALICOTAS SET FATOR = 2");
  f->m[0]->setText(QStringLiteral("17"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  db::RecordSet rs = estado("SP");
  EXPECT_DOUBLE_EQ(rs["ALICOTA ICMS"].toDouble(), 17);
  EXPECT_DOUBLE_EQ(rs["FATOR"].toDouble(), 2);

  digita("SP", "SAO PAULO", {});
  outraestacao("UPDATE ALICOTAS SET [ALICOTA ICMS] = 19");
  f->m[0]->setText(QStringLiteral("12"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Alicota ICMS."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(estado("SP")["ALICOTA ICMS"].toDouble(), 19);
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("19"));
}

// Two stations adding one new state at once, the first holding its save
// open: the second waits for it and is told the state was added meanwhile
// by another station, instead of the database's words; one row stands.
TEST_F(TaxRates, TwoStationsAddingOneStateAtOnceAddItOnceAndTellTheLoser) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "one station only on the embedded database";
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const auto observador = testDatabase().connect();  // outside the held transaction, which sees no waits
  const security::Direitos todos{true, true, true, true, true};
  const auto sp = [](const char* nome, double icms) {
    company::Aliquotas a{QStringLiteral("SP"), QString::fromUtf8(nome), {}};
    a.taxas[0] = icms;
    return a;
  };
  std::optional<company::GravacaoAliquotas> segunda;
  db::RowClaim conflito;
  QString erro;
  {
    db::Transaction aberta(key(QStringLiteral("BNC")).database());
    ASSERT_EQ(company::gravaaliquotas(key(QStringLiteral("BNC")), sp("São Paulo", 18), todos, db::LoadedRow{}),
              company::GravacaoAliquotas::Gravada);
    testsupport::SegundaEstacao b([&] {
      try {
        segunda = company::gravaaliquotas(outra->get(QStringLiteral("BNC")), sp("SAO PAULO", 17), todos, db::LoadedRow{}, &conflito);
      } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
      }
    });
    EXPECT_TRUE(b.esperabloqueio(*observador));
    aberta.commit();
    b.termina();
  }
  EXPECT_EQ(erro, QString());
  EXPECT_EQ(segunda, std::optional(company::GravacaoAliquotas::Conflito));
  EXPECT_EQ(conflito.state, db::RowClaim::State::Changed);
  EXPECT_FALSE(conflito.byThisStation);
  db::RecordSet rs = estado("SP");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME DO ESTADO"].text(), QStringLiteral("São Paulo"));
}

TEST_F(TaxRates, WithoutTheSaveRightNothingIsSaved) {
  abre(false, false);
  digita("MG", "MINAS", {"18"});
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a salvar!"));
  f->Command1_Click();
  EXPECT_EQ(estado("MG").count(), 0);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a excluir!"));
  f->exclui_Click();
}

TEST_F(TaxRates, ADeletionAsksTwiceAndIsAudited) {
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral(
          "INSERT INTO ALICOTAS (ESTADO, [NOME DO ESTADO], [ALICOTA ICMS]) VALUES ('MG', 'MINAS', 18), ('SP', NULL, NULL)"));
  abre(true, false);
  // Without the right the double click asks, then refuses.
  escolhe(1);
  h.dialogs().expectQuestion(QStringLiteral("Este registro será excluido?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("SP"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));  // a null rate shows 0

  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Este registro será excluido?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->Table1_DblClick();
  EXPECT_EQ(estado("SP").count(), 1);
  EXPECT_TRUE(eventos().filter(QStringLiteral("Excluiu")).isEmpty());

  h.dialogs().expectQuestion(QStringLiteral("Este registro será excluido?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(estado("SP").count(), 0);
  EXPECT_EQ(estado("MG").count(), 1);
  EXPECT_EQ(eventos().filter(QStringLiteral("Excluiu")), QStringList{QStringLiteral("Excluiu : SP, ")});
  EXPECT_EQ(f->data1->recordset().count(), 1);
}

// The double click shows the state it offers to delete; kept after a No,
// that state is the one loaded: its save asks nothing and writes only what
// its user changed, another station's change to another rate kept.
TEST_F(TaxRates, AStateKeptAfterNoToTheDeletionSavesAsTheStateLoaded) {
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(
      QStringLiteral("INSERT INTO ALICOTAS (ESTADO, [NOME DO ESTADO], [ALICOTA ICMS], FATOR) VALUES "
                     "('MG', 'MINAS', 18, 1), ('SP', 'SAO PAULO', 18, 1)"));
  abre(true, true);
  escolhe(1);
  h.dialogs().expectQuestion(QStringLiteral("Este registro será excluido?")).answer(ui::vbNo);
  f->Table1_DblClick();
  ASSERT_EQ(f->t[0]->text(), QStringLiteral("SP"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("18"));
  testregistros::comooutraestacao([&] { bnc.execute(QStringLiteral("UPDATE ALICOTAS SET FATOR = 2 WHERE ESTADO = 'SP'")); });
  f->m[0]->setText(QStringLiteral("17"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  db::RecordSet rs = estado("SP");
  EXPECT_DOUBLE_EQ(rs["ALICOTA ICMS"].toDouble(), 17);
  EXPECT_DOUBLE_EQ(rs["FATOR"].toDouble(), 2);
}

TEST_F(TaxRates, TheRateBoxesFilterTheirKeys) {
  abre(true, true);
  struct Caso {
    const char* caixa;
    int tecla;
    int fica;
  } casos[] = {
      {"12", ',', ','}, {"12,5", ',', 0}, {"1", '.', '.'}, {"1.2", '.', 0}, {"1,2", '.', 0},
      {"", 'a', 0},     {"", '-', 0},     {"", '7', '7'},  {"", 8, 8},
  };
  for (const Caso& c : casos) {
    f->m[0]->setText(QString::fromUtf8(c.caixa));
    int KeyAscii = c.tecla;
    f->m_KeyPress(0, KeyAscii);
    EXPECT_EQ(KeyAscii, c.fica) << c.caixa << " + " << char(c.tecla);
  }
  f->m[2]->clear();
  f->m_LostFocus(2);
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("0"));
}
