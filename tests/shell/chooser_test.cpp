// The company chooser makes the chosen company the company in hand as a whole.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "common/pickers.h"
#include "company/forms.h"
#include "company/pegecnpj.h"
#include "shell_fixture.h"
#include "support/program_tables.h"

namespace {

// Registers three companies that differ in what they lack: ALFA is filled in, BETA has a known
// city but mostly null columns, and GAMA's city is not in the siafi table.
class Escolha : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    testsupport::installProgramTables(
        {{QStringLiteral("mestre1"), QStringLiteral("webservices")}, {QStringLiteral("mestre1"), QStringLiteral("siafi")}});
    company::registerForms(ui::forms());
    const db::Connection& bnc = key(QStringLiteral("BNC"));
    bnc.execute(QStringLiteral(
        "INSERT INTO EMPRESA (CGC, NOME, CIDADE, ESTADO, TELEFONE, FAX, EMAIL, [servidor smtp], login, senha, ITOKEN, CSC, "
        "[codigo municipio], iss, crt) VALUES ('11.111.111/0001-11', 'ALFA', 'São Paulo', 'SP', '11 1111', '11 2222', 'a@alfa', "
        "'smtp.alfa', 'alfa', 'segredo', '000001', 'CSCALFA', '3550308', 2.5, 3)"));
    bnc.execute(
        QStringLiteral("INSERT INTO EMPRESA (CGC, NOME, CIDADE) VALUES ('22.222.222/0001-22', 'BETA', 'Campinas'), "
                       "('33.333.333/0001-33', 'GAMA', 'Lugar Nenhum')"));
    bnc.execute(QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3550308, 'DSF')"));
    // The city names here are in upper case without accents, so "São Paulo" in the company row has
    // to be normalised before it finds "SAO PAULO".
    bnc.execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO PAULO', '7107'), ('CAMPINAS', '6291')"));
    common::instalacao().telefonesuporte = QStringLiteral("(11) 4000-0000");
  }
  // Scripts the chooser to tick one row and press OK. Rows count from 0 in the order of insertion:
  // ALFA, BETA, GAMA. It must run before escolheempresa, which opens the window.
  void escolhe(int linha) {
    h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([linha](ui::FormBase& f) {
      auto& p = static_cast<company::pegecnpj&>(f);
      p.ListView1->topLevelItem(linha)->setCheckState(0, Qt::Checked);
      p.CommandXPFree1_Click();
    });
  }
};

}  // namespace

TEST_F(Escolha, OkTakesTheWholeCompanyAndNullColumnsClearWhatTheLastOneLeft) {
  escolhe(0);
  ASSERT_TRUE(common::escolheempresa());
  // A reference to the shared company, so the checks after the second choice see the new values
  // through it.
  common::IssuingCompany& e = common::empresa();
  EXPECT_EQ(e.cnpjempresa, QStringLiteral("11.111.111/0001-11"));
  EXPECT_EQ(e.servidorsmtp, QStringLiteral("smtp.alfa"));
  EXPECT_EQ(e.idtokennfce, QStringLiteral("000001"));
  // Reached through the city code: 3550308 finds the webservices row "DSF", which gives provider
  // 1. BETA has no city code and gets 0.
  EXPECT_EQ(e.provedornfse, 1);
  // The code is padded with blanks to ten characters, so a comparison with plain "7107" would
  // fail.
  EXPECT_EQ(e.codsiafi, QStringLiteral("7107      "));
  EXPECT_EQ(e.crtempresa, QStringLiteral("3"));
  EXPECT_EQ(common::relatorio().formulafax, QStringLiteral("FAx = '11 2222'"));

  escolhe(1);
  ASSERT_TRUE(common::escolheempresa());
  EXPECT_EQ(e.nomeempresa, QStringLiteral("BETA"));
  EXPECT_TRUE(e.telefoneempresa.isEmpty());
  EXPECT_TRUE(e.servidorsmtp.isEmpty());  // ALFA's mail settings do not stay behind
  EXPECT_TRUE(e.senhasmtp.isEmpty());
  EXPECT_TRUE(e.idtokennfce.isEmpty());
  EXPECT_TRUE(e.cscnfce.isEmpty());
  // A null crt becomes "1" instead of staying empty, unlike the text columns above.
  EXPECT_EQ(e.crtempresa, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(e.aliquotaiss, 0);
  EXPECT_EQ(e.provedornfse, 0);
  EXPECT_EQ(e.codsiafi, QStringLiteral("6291      "));
  EXPECT_EQ(common::relatorio().formulafax, QStringLiteral("FAx = ''"));  // not ALFA's fax
  EXPECT_EQ(common::relatorio().formulanome, QStringLiteral("nome = 'BETA'"));
  EXPECT_EQ(core::startup().nomeremetente, QStringLiteral("BETA"));
}

TEST_F(Escolha, ACityMissingFromSiafiIsChosenWithoutItsCodeAndACancelLeavesNoCompany) {
  escolhe(2);
  ASSERT_TRUE(common::escolheempresa());
  EXPECT_EQ(common::empresa().nomeempresa, QStringLiteral("GAMA"));
  EXPECT_TRUE(common::empresa().codsiafi.isEmpty());  // not the code of the company before
  escolhe(0);
  ASSERT_TRUE(common::escolheempresa());
  // A copy, not a reference, because the shared company changes with the cancel below and the old
  // values are needed for comparison.
  const common::IssuingCompany antes = common::empresa();
  const QString fax = common::relatorio().formulafax;

  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) {
    auto& p = static_cast<company::pegecnpj&>(f);
    // GAMA is ticked before the cancel to show that a tick without OK has no effect.
    p.ListView1->topLevelItem(2)->setCheckState(0, Qt::Checked);
    p.CommandXPFree2_Click();
  });
  EXPECT_FALSE(common::escolheempresa());
  const common::IssuingCompany& e = common::empresa();
  // After a cancel the empty CNPJ is the mark of no chosen company. Name, mail server, city code
  // and fax still hold ALFA's values, so code that needs a company has to look at the return value
  // or the CNPJ, not at the name.
  EXPECT_EQ(e.cnpjempresa, QString());
  EXPECT_EQ(e.nomeempresa, antes.nomeempresa);
  EXPECT_EQ(e.servidorsmtp, antes.servidorsmtp);
  EXPECT_EQ(e.codsiafi, antes.codsiafi);
  EXPECT_EQ(e.provedornfse, antes.provedornfse);
  EXPECT_EQ(common::relatorio().formulafax, fax);

  // Closed by its window's close box: no company was chosen.
  h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([](ui::FormBase& f) { f.close(); });
  EXPECT_FALSE(common::escolheempresa());
  EXPECT_EQ(common::empresa().cnpjempresa, QString());
}
