#include "setup/lumendo/lumendo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/installation.h"
#include "common/text_routines.h"
#include "company/schema.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "setup/lumendo/lumendo_fields.h"
#include "support/form_harness.h"
#include "support/test_database.h"

TEST(LumendoFields, MasksFillFromTheRight) {
  struct Case {
    const char* text;
    const char* mask;
    const char* out;
  } cases[] = {
      {"12345678", "@@@@-@@@@", "1234-5678"},
      {"1234567890", "@@@@-@@@@", "123456-7890"},
      {"1234567", "@@@@-@@@@", " 123-4567"},
      {"", "@@@@-@@@@", "    -    "},
      {"12345678", "@@@@@-@@@", "12345-678"},
      {"123456789", "@@@.@@@.@@@.@@@", "   .123.456.789"},
      {"11111111111180", "@@.@@@.@@@/@@@@-@@", "11.111.111/1111-80"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(common::aplicamascara(QString::fromUtf8(c.text), QString::fromUtf8(c.mask)), QString::fromUtf8(c.out)) << c.text;
}

TEST(LumendoFields, TheCnpjCheckAcceptsValidNumbersAndRefusesTheRest) {
  FormHarness h;
  h.dialogs().setStrict(false);
  struct Case {
    const char* typed;
    const char* result;  // "" refused
  } cases[] = {
      {"", ""},
      {"11.111.111/1111-80", "11.111.111/1111-80"},
      {"11111111111180", "11.111.111/1111-80"},
      {"11111111111181", ""},
      {"1111111111180", ""},       // thirteen digits
      {"00.000.000/0000-00", ""},  // leading number zero
      {"ISENTO", ""},
      {"11 111 111 1111 80", ""},                // blanks stay and fail the digits
      {"12ABC34501DE35", "12.ABC.345/01DE-35"},  // an alphanumeric CNPJ
  };
  for (const auto& c : cases) {
    QLineEdit field;
    field.setText(QString::fromUtf8(c.typed));
    const int before = int(h.dialogs().shown().size());
    EXPECT_EQ(setup::conferecnpj(field), QString::fromUtf8(c.result)) << c.typed;
    const bool refused = *c.result == 0 && *c.typed != 0;
    EXPECT_EQ(h.dialogs().shown().size() - before, refused ? 1 : 0) << c.typed;
    if (refused) {
      EXPECT_EQ(h.dialogs().shown().last().text, QStringLiteral("C.G.C Inválido??"));
    }
  }
}

namespace {

class LumendoForm : public testsupport::DbTest {
 protected:
  FormHarness h;
  db::RecordSet empresa;
  void SetUp() override {
    DbTest::SetUp();
    install(company::declareSchema);
  }
  setup::Lumendo& open() {
    empresa.open(key(QStringLiteral("BNC")), QStringLiteral("SELECT * FROM [empresa] ORDER BY id"));
    return static_cast<setup::Lumendo&>(h.open(new setup::Lumendo(empresa)));
  }
  db::RecordSet rows() { return key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM EMPRESA ORDER BY id")); }
};

}  // namespace

TEST_F(LumendoForm, SavingRequiresNameCnaeAndCnpjThenStoresTheFirstRow) {
  setup::Lumendo& f = open();
  h.dialogs().expectQuestion(QStringLiteral("Entre o Nome da Empresa Por Favor"));
  f.command1_Click();
  h.type(QStringLiteral("t(0)"), QStringLiteral("  extintores ltda "));
  h.leave();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("EXTINTORES LTDA"));
  h.dialogs().expectQuestion(QStringLiteral("Preencha o Campo.: CNAE"));
  f.command1_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(18)"));
  f.t[18]->setText(QStringLiteral("3314"));
  h.dialogs().expectQuestion(QStringLiteral("Preencha o Campo.: CNPJ"));
  f.command1_Click();
  EXPECT_EQ(rows().count(), 0);

  h.type(QStringLiteral("t(9)"), QStringLiteral("11111111111180"));
  h.leave();
  EXPECT_EQ(f.t[9]->text(), QStringLiteral("11.111.111/1111-80"));
  h.type(QStringLiteral("t(21)"), QStringLiteral("SeGrEdo"));
  h.leave();
  f.Check1->setChecked(true);
  // Without the installation's key a mail password cannot be kept.
  common::resetInstalacao();
  h.dialogs().expectQuestion(
      QStringLiteral("A senha do e-mail não pode ser gravada: a instalação não tem a chave smtp ([chaves] em instalacao.ini)."));
  f.command1_Click();
  EXPECT_EQ(rows().count(), 0);
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x5a').toBase64());
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  db::RecordSet rs = rows();
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("EXTINTORES LTDA"));
  EXPECT_EQ(rs["CGC"].text(), QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(rs["CIDADE"].text(), QStringLiteral("0"));  // empty fields are stored as 0
  // The mail password keeps its case and is kept sealed.
  EXPECT_TRUE(rs["senha"].text().startsWith(QLatin1String("$smtp1$")));
  EXPECT_EQ(common::decifrasenhasmtp(rs["senha"].text()), QStringLiteral("SeGrEdo"));
  common::resetInstalacao();
  EXPECT_TRUE(rs["epp"].toBool());
}

TEST_F(LumendoForm, AnExistingCompanyIsShownAndOverwrittenButItsMailPasswordIsNotShown) {
  auto& bnc = key(QStringLiteral("BNC"));
  bnc.execute(QStringLiteral(
      "INSERT INTO EMPRESA (NOME, CGC, CNAE, senha, epp) VALUES ('A', '11.111.111/1111-80', '1', 'oculta', TRUE)"));
  bnc.execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('B', '2')"));
  setup::Lumendo& f = open();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("A"));
  EXPECT_TRUE(f.t[21]->text().isEmpty());
  EXPECT_TRUE(f.Check1->isChecked());
  f.t[0]->setText(QStringLiteral("A2"));
  h.dialogs().expectQuestion(QStringLiteral("Queira por Gentileza Reiniciar o Programa!! Por Favor"));
  EXPECT_THROW(f.command1_Click(), ui::ProgramEnded);
  db::RecordSet rs = rows();
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("A2"));
  EXPECT_EQ(rs["senha"].text(), QStringLiteral("oculta"));  // left empty: the stored one stays
  rs.moveNext();
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("B"));
}
