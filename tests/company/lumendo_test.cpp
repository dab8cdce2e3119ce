#include "company/lumendo.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <atomic>

#include "company/ajuste_cnpj.h"
#include "company/company_record.h"
#include "core/schema_update.h"
#include "company_fixture.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "support/key_turns.h"
#include "support/program_state.h"
#include "support/program_tables.h"
#include "support/two_stations.h"

namespace {

const QString Chave = QString::fromLatin1(QByteArray(32, '\x07').toBase64());

class CompanyRegister : public CompanyTest {
 protected:
  company::Lumendo* f = nullptr;

  void SetUp() override {
    CompanyTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS")}});
    common::instalacao().chavesmtp = Chave;
  }
  void abre() {
    concede(QStringLiteral("Lumendo"), true, true, true);
    f = static_cast<company::Lumendo*>(&h.open(QStringLiteral("Lumendo")));
  }
  static company::DadosEmpresa dados(const char* cgc, const char* nome) {
    company::DadosEmpresa d;
    d.campos[company::PosicaoCnpj] = QString::fromUtf8(cgc);
    d.campos[0] = QString::fromUtf8(nome);
    return d;
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  db::RecordSet linhas(const char* cgc) {
    return bnc().query(QStringLiteral("SELECT * FROM EMPRESA WHERE CGC = ? ORDER BY id"), {QString::fromUtf8(cgc)});
  }
  void preenche(const char* cgc, const char* nome) {
    f->CommandXPFree2_Click();
    f->t[9]->setText(QString::fromUtf8(cgc));
    f->t[0]->setText(QString::fromUtf8(nome));
    f->m[0]->setText(QStringLiteral("2,5"));
  }
};

}  // namespace

TEST_F(CompanyRegister, AResaveKeepsTheIdAndTheDefaultAndMarksADefaultOnlyWhenNoneExists) {
  const company::EmpresaGravada a = company::gravaempresa(bnc(), dados("11.111.111/1111-80", "ALFA"));
  const company::EmpresaGravada b = company::gravaempresa(bnc(), dados("22.222.222/2222-22", "BETA"));
  EXPECT_TRUE(a.padrao);
  EXPECT_FALSE(b.padrao);

  const company::EmpresaGravada a2 = company::gravaempresa(bnc(), dados("11.111.111/1111-80", "ALFA LTDA"));
  EXPECT_EQ(a2.id, a.id);
  EXPECT_TRUE(a2.padrao);
  db::RecordSet rs = linhas("11.111.111/1111-80");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("ALFA LTDA"));
  EXPECT_TRUE(rs["padrao"].toBool());
  EXPECT_EQ(company::gravaempresa(bnc(), dados("22.222.222/2222-22", "BETA")).id, b.id);
  EXPECT_FALSE(linhas("22.222.222/2222-22")["padrao"].toBool());

  // Without any default the company saved becomes it.
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE EMPRESA SET padrao = FALSE"));
  EXPECT_TRUE(company::gravaempresa(bnc(), dados("22.222.222/2222-22", "BETA")).padrao);
  EXPECT_EQ(company::contaempresas(bnc()), 2);
}

// A CNPJ an earlier version stored twice: the structure update keeps its
// first row, which takes the default mark a twin had, and a later save
// rewrites that one row.
TEST_F(CompanyRegister, RowsStoredTwiceUnderACnpjBecomeTheFirstWithTheDefaultMark) {
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("EMPRESA"));
  ASSERT_NE(t, nullptr);
  testsupport::semchaveunica(database(), *t);
  bnc().execute(
      QStringLiteral("INSERT INTO EMPRESA (CGC, NOME, padrao) VALUES ('11.111.111/1111-80', 'ALFA', FALSE), "
                     "('11.111.111/1111-80', 'COPIA', TRUE), ('22.222.222/2222-22', 'BETA', FALSE), "
                     "('22.222.222/2222-22', 'BETA COPIA', FALSE)"));
  const qint64 primeira = db::toInteger(linhas("11.111.111/1111-80")["id"].variant());
  for (int vez = 0; vez < 2; ++vez) db::installTables(database(), {t});
  db::RecordSet alfa = linhas("11.111.111/1111-80");
  ASSERT_EQ(alfa.count(), 1);
  EXPECT_EQ(alfa["NOME"].text(), QStringLiteral("ALFA"));
  EXPECT_TRUE(alfa["padrao"].toBool());
  db::RecordSet beta = linhas("22.222.222/2222-22");
  ASSERT_EQ(beta.count(), 1);
  EXPECT_EQ(beta["NOME"].text(), QStringLiteral("BETA"));
  EXPECT_FALSE(beta["padrao"].toBool());
  const company::EmpresaGravada a = company::gravaempresa(bnc(), dados("11.111.111/1111-80", "ALFA LTDA"));
  EXPECT_EQ(a.id, primeira);
  EXPECT_TRUE(a.padrao);
  EXPECT_EQ(company::contaempresas(bnc()), 2);
}

TEST_F(CompanyRegister, TheDefaultIsTheFirstMarkedRowAndIsNeverDeleted) {
  company::gravaempresa(bnc(), dados("11.111.111/1111-80", "ALFA"));
  company::gravaempresa(bnc(), dados("22.222.222/2222-22", "BETA"));
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("UPDATE EMPRESA SET padrao = TRUE"));  // both marked, as a start-up can leave them
  db::RecordSet rs;
  company::abreempresapadrao(rs, bnc());
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["CGC"].text(), QStringLiteral("11.111.111/1111-80"));

  EXPECT_TRUE(company::excluiempresa(bnc(), QStringLiteral("22.222.222/2222-22")).principal);
  EXPECT_EQ(company::contaempresas(bnc()), 2);
  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE EMPRESA SET padrao = FALSE WHERE CGC = '22.222.222/2222-22'"));
  EXPECT_FALSE(company::excluiempresa(bnc(), QStringLiteral("22.222.222/2222-22")).mantida());
  EXPECT_EQ(company::contaempresas(bnc()), 1);

  key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE EMPRESA SET padrao = FALSE"));
  company::abreempresapadrao(rs, bnc());
  EXPECT_EQ(rs.count(), 0);
}

TEST_F(CompanyRegister, TheFormSavesTheCompanyAndTheConditionsAndKeepsTheSmtpPasswordSealed) {
  abre();
  EXPECT_EQ(conta(QStringLiteral("BNC7"),
                  QStringLiteral("SELECT COUNT(*) FROM [CONDICOES GERAIS] WHERE [condicoes de pagamento] = 'À VISTA'")),
            1);
  preenche("11.111.111/1111-80", "ALFA");
  f->t[19]->setText(QStringLiteral(" Segr3do-Misto"));
  f->t_LostFocus(19);
  EXPECT_EQ(f->t[19]->text(), QStringLiteral(" Segr3do-Misto"));  // kept as typed
  f->Rad[2]->setChecked(true);
  f->rd[0]->setChecked(true);
  f->Combo1->setCurrentIndex(3);
  f->tx[1]->setText(QStringLiteral("30 dias"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();

  db::RecordSet rs = linhas("11.111.111/1111-80");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_NE(rs["senha"].text(), QStringLiteral(" Segr3do-Misto"));
  EXPECT_EQ(common::decifrasenhasmtp(rs["senha"].text()), QStringLiteral(" Segr3do-Misto"));
  EXPECT_EQ(rs["crt"].toInt(), 3);
  EXPECT_EQ(rs["regime Prefeitura"].toInt(), 3);
  EXPECT_TRUE(rs["IncentivadorCultural"].toBool());
  EXPECT_DOUBLE_EQ(rs["iss"].toDouble(), 2.5);
  EXPECT_EQ(common::empresa().crtempresa, QStringLiteral("3"));
  EXPECT_EQ(common::empresa().incentivocultural, QStringLiteral("1"));
  EXPECT_EQ(common::empresa().numeroempresas, 1);
  EXPECT_EQ(conta(QStringLiteral("BNC7"),
                  QStringLiteral("SELECT COUNT(*) FROM [CONDICOES GERAIS] WHERE [validade da proposta] = '30 DIAS'")),
            1);

  // Shown again, the password box stays blank; saved blank, the stored one stays.
  const QString selada = rs["senha"].text();
  f->PREENCHE();
  EXPECT_TRUE(f->t[19]->text().isEmpty());
  f->t[0]->setText(QStringLiteral("ALFA LTDA"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas("11.111.111/1111-80")["senha"].text(), selada);
  EXPECT_EQ(linhas("11.111.111/1111-80")["NOME"].text(), QStringLiteral("ALFA LTDA"));
}

TEST_F(CompanyRegister, ARefusedSaveWritesNothingAndKeepsTheOldRow) {
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  const qint64 id = linhas("11.111.111/1111-80")["id"].toInt();

  // Checks before writing: no CNPJ, an ISS that is no number, a password
  // that cannot be sealed.
  f->t[9]->clear();
  h.dialogs().expectQuestion(QStringLiteral("É obrigatorio a colocação de Um Cnpj"));
  f->CommandXPFree3_Click();
  preenche("22.222.222/2222-22", "BETA");
  f->m[0]->clear();
  h.dialogs().expectQuestion(
      QStringLiteral("erro gravando dados da empresa na linha 340 13 - Tipos incompatíveis: a alíquota do ISS não é um número"));
  f->CommandXPFree3_Click();
  common::instalacao().chavesmtp.clear();
  preenche("22.222.222/2222-22", "BETA");
  f->t[19]->setText(QStringLiteral("x"));
  h.dialogs().expectQuestion(QStringLiteral("A senha do e-mail"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree3_Click();
  EXPECT_EQ(company::contaempresas(bnc()), 1);

  // A write the database refuses half-way leaves the old row whole, with
  // no word of success.
  database().executeNative(QStringLiteral(R"(DROP TABLE "orcamentos"."condicoes gerais")"));
  preenche("11.111.111/1111-80", "MUDOU");
  // Typed over a new screen, not loaded: written over only when asked.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("erro gravando dados da empresa na linha 340"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree3_Click();
  db::RecordSet rs = linhas("11.111.111/1111-80");
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["NOME"].text(), QStringLiteral("ALFA"));
  EXPECT_EQ(rs["id"].toInt(), id);
  EXPECT_EQ(h.dialogs().questions().count(QStringLiteral("Pronto Gravado!!")), 1);
}

TEST_F(CompanyRegister, LeavingAFieldFormatsIt) {
  abre();
  struct Case {
    int campo;
    const char* digitado;
    const char* fica;
  } cases[] = {
      {9, "11111111111180", "11.111.111/1111-80"},
      {9, "1111111111180", " 1.111.111/1111-80"},
      {9, "isento", "ISENTO"},
      {9, "11/2", "11/2"},
      {7, "01234567", "01234-567"},
      {6, "912345678", "91234-5678"},
      {10, "123456789012", "123.456.789.012"},
      {0, "  alfa ", "ALFA"},
      {18, " Ana.Silva@Fogo.com.br ", "Ana.Silva@Fogo.com.br"},  // the SMTP login, as the server compares it
  };
  for (const Case& c : cases) {
    f->t[c.campo]->setText(QString::fromUtf8(c.digitado));
    f->t_LostFocus(c.campo);
    EXPECT_EQ(f->t[c.campo]->text(), QString::fromUtf8(c.fica)) << c.digitado;
  }
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral("INSERT INTO municipios (ind, [município], [nome_município], est, cidade) VALUES (1, 3550308, "
                              "'SÃO PAULO', 'SP', 'SAO PAULO')"));
  f->t[5]->setText(QStringLiteral("SP"));
  f->t[4]->setText(QStringLiteral("são paulo"));
  f->t_LostFocus(4);
  EXPECT_EQ(f->t[20]->text(), QStringLiteral("3550308"));
  f->t[4]->setText(QStringLiteral("Atlantida"));
  h.dialogs().expectMessage(QStringLiteral("Cidade não Cadastrada no Sefaz Confira por favor"));
  f->t_LostFocus(4);
}

// The SMTP logins stored in capitals by the register's old box take the
// small letters the composer sent them in, once; the others stay as stored.
TEST_F(CompanyRegister, TheLoginsStoredInCapitalsTakeTheFormTheComposerSent) {
  const struct {
    const char* cgc;
    QVariant antes, depois;
  } casos[] = {
      {"11.111.111/1111-80", QStringLiteral("ANA@FOGO.COM.BR"), QStringLiteral("ana@fogo.com.br")},
      {"22.222.222/2222-22", QStringLiteral("ana@fogo.com.br"), QStringLiteral("ana@fogo.com.br")},
      {"33.333.333/3333-33", QStringLiteral("Ana.Silva"), QStringLiteral("Ana.Silva")},
      {"44.444.444/4444-44", QStringLiteral("0"), QStringLiteral("0")},
      {"55.555.555/5555-55", QVariant(), QVariant()},
  };
  for (const auto& c : casos) {
    company::DadosEmpresa d = dados(c.cgc, "ALFA");
    d.campos[company::PosicaoLogin] = c.antes.toString();
    company::gravaempresa(bnc(), d, std::nullopt);
    if (c.antes.isNull()) bnc().execute(QStringLiteral("UPDATE EMPRESA SET login = NULL WHERE CGC = ?"), {QString::fromLatin1(c.cgc)});
  }
  db::Schema s;
  company::declareSchema(s);
  for (int vez = 0; vez < 2; ++vez) {
    core::atualizaestrutura(database(), s);
    for (const auto& c : casos) {
      const db::Value login = linhas(c.cgc)["login"];
      EXPECT_EQ(login.isNull() ? QVariant() : QVariant(login.text()), c.depois) << c.cgc << " " << vez;
    }
  }
}

TEST_F(CompanyRegister, FillingSteppingAndDeleting) {
  key(QStringLiteral("BNC"))
      .execute(
          QStringLiteral("INSERT INTO EMPRESA (CGC, NOME, padrao, senha) VALUES ('11.111.111/1111-80', 'ALFA', TRUE, 'velha')"));
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral(
          "INSERT INTO EMPRESA (CGC, NOME, crt, [regime Prefeitura]) VALUES ('22.222.222/2222-22', 'BETA', 2, 1)"));
  abre();
  // The default first; nulls give "5 - MEI", "1 - Simples" and "Não"; the
  // password is never shown.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ALFA"));
  EXPECT_EQ(f->Combo1->currentIndex(), 5);
  EXPECT_TRUE(f->Rad[0]->isChecked());
  EXPECT_TRUE(f->rd[1]->isChecked());
  EXPECT_TRUE(f->Check2->isChecked());
  EXPECT_TRUE(f->t[19]->text().isEmpty());
  EXPECT_TRUE(f->DataGrid1->isColumnHidden(company::PosicaoSenha));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));

  f->CommandXPFree1_Click(1);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("BETA"));
  EXPECT_TRUE(f->Rad[1]->isChecked());
  f->CommandXPFree1_Click(1);  // past the last: unchanged
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("BETA"));
  f->CommandXPFree1_Click(1);  // then the first
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("ALFA"));

  h.dialogs().expectMessage(QStringLiteral("Esta é a empresa principal e não pode ser excluida!!"));
  f->CommandXPFree4_Click();
  f->CommandXPFree1_Click(1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente Excluir Esta empresa??BETA")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("confirme!!")).answer(ui::vbNo);
  f->CommandXPFree4_Click();
  EXPECT_EQ(company::contaempresas(bnc()), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja realmente Excluir Esta empresa??BETA")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("confirme!!")).answer(ui::vbYes);
  f->CommandXPFree4_Click();
  EXPECT_EQ(company::contaempresas(bnc()), 1);
  EXPECT_EQ(common::empresa().numeroempresas, 1);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
}

TEST(SmtpPassword, SealedWithTheInstallationKey) {
  testsupport::resetProgramState();
  EXPECT_FALSE(common::temchavesmtp());
  EXPECT_THROW(common::cifrasenhasmtp(QStringLiteral("x")), std::runtime_error);
  EXPECT_EQ(common::decifrasenhasmtp(QStringLiteral("antiga em claro")), QStringLiteral("antiga em claro"));

  common::instalacao().chavesmtp = Chave;
  const QString a = common::cifrasenhasmtp(QStringLiteral("Senha Ç"));
  EXPECT_TRUE(a.startsWith(QLatin1String("$smtp1$")));
  EXPECT_NE(a, common::cifrasenhasmtp(QStringLiteral("Senha Ç")));  // a fresh nonce each time
  EXPECT_EQ(common::decifrasenhasmtp(a), QStringLiteral("Senha Ç"));
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, '\x08').toBase64());
  EXPECT_EQ(common::decifrasenhasmtp(a), a);  // another key opens nothing: it stays sealed
  EXPECT_TRUE(common::seladoilegivel(a));
  common::resetInstalacao();
}

// A company the register loaded writes only what its user changed: another
// station's change to another field is kept without a question; the same
// field changed both ways is asked about, and No shows it as stored.
TEST_F(CompanyRegister, ASaveWritesOnlyWhatItsUserChangedAndAsksAboutTheSameField) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc().execute(QString::fromUtf8(sql)); });
  };
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  f->PREENCHE();

  outraestacao("UPDATE EMPRESA SET TELEFONE = '1234-5678'");
  f->t[0]->setText(QStringLiteral("ALFA LTDA"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("11.111.111/1111-80")["NOME"].text(), QStringLiteral("ALFA LTDA"));
  EXPECT_EQ(linhas("11.111.111/1111-80")["TELEFONE"].text(), QStringLiteral("1234-5678"));
  EXPECT_TRUE(f->t[6]->text().isEmpty());  // the screen still shows what it loaded

  // Saved again: its own save asks nothing, the phone still kept.
  f->t[2]->setText(QStringLiteral("RUA UM"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas("11.111.111/1111-80")["TELEFONE"].text(), QStringLiteral("1234-5678"));

  outraestacao("UPDATE EMPRESA SET NOME = 'OUTRA'");
  f->t[0]->setText(QStringLiteral("ALFA SA"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Este registro foi alterado por outra estação (ESTACAO2"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas("11.111.111/1111-80")["NOME"].text(), QStringLiteral("OUTRA"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("OUTRA"));
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("1234-5678"));
}

// The general conditions the register loaded take only what its user
// changed, in the same save as the company: another station's change to
// another condition is kept; the same condition changed both ways is asked
// about, Yes writing the user's over it and No showing it as stored.
TEST_F(CompanyRegister, TheConditionsTakeOnlyWhatTheUserChangedAndAskAboutTheSameOne) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC7")).execute(QString::fromUtf8(sql)); });
  };
  const auto condicao = [&](const char* coluna) {
    return key(QStringLiteral("BNC7"))
        .query(QStringLiteral("SELECT [%1] FROM [CONDICOES GERAIS]").arg(QString::fromUtf8(coluna)))[0]
        .text();
  };
  // Shown as stored before any company is, and kept by the first
  // company's save.
  abre();
  EXPECT_EQ(f->tx[0]->text(), QStringLiteral("À VISTA"));
  f->t[9]->setText(QStringLiteral("11.111.111/1111-80"));
  f->t[0]->setText(QStringLiteral("ALFA"));
  f->m[0]->setText(QStringLiteral("0"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(condicao("condicoes de pagamento"), QStringLiteral("À VISTA"));
  f->PREENCHE();

  outraestacao("UPDATE [CONDICOES GERAIS] SET [prazo de entrega] = '10 DIAS'");
  f->tx[1]->setText(QStringLiteral("30 dias"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(condicao("validade da proposta"), QStringLiteral("30 DIAS"));
  EXPECT_EQ(condicao("prazo de entrega"), QStringLiteral("10 DIAS"));
  EXPECT_EQ(condicao("condicoes de pagamento"), QStringLiteral("À VISTA"));
  EXPECT_TRUE(f->tx[2]->text().isEmpty());  // the screen still shows what it loaded

  outraestacao("UPDATE [CONDICOES GERAIS] SET [validade da proposta] = '45 DIAS'");
  f->tx[1]->setText(QStringLiteral("60 dias"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: Validade da Proposta."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(condicao("validade da proposta"), QStringLiteral("60 DIAS"));
  EXPECT_EQ(condicao("prazo de entrega"), QStringLiteral("10 DIAS"));

  outraestacao("UPDATE [CONDICOES GERAIS] SET [validade da proposta] = '90 DIAS'");
  f->tx[1]->setText(QStringLiteral("15 dias"));
  f->t[0]->setText(QStringLiteral("ALFA LTDA"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: Validade da Proposta."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(condicao("validade da proposta"), QStringLiteral("90 DIAS"));
  EXPECT_EQ(linhas("11.111.111/1111-80")["NOME"].text(), QStringLiteral("ALFA"));  // nothing of the save written
  EXPECT_EQ(f->tx[1]->text(), QStringLiteral("90 DIAS"));
  EXPECT_EQ(f->tx[2]->text(), QStringLiteral("10 DIAS"));

  // A new company's save keeps the conditions as loaded too; No shows them
  // as stored and leaves the company typed on screen.
  preenche("22.222.222/2222-22", "BETA");
  f->tx[2]->setText(QStringLiteral("5 dias"));
  outraestacao("UPDATE [CONDICOES GERAIS] SET [prazo de entrega] = '20 DIAS'");
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Prazo de Entrega."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(company::contaempresas(bnc()), 1);
  EXPECT_EQ(f->tx[2]->text(), QStringLiteral("20 DIAS"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("BETA"));
}

// "+1" starts a new company: the general conditions, which serve every
// company, stay on screen and on file through its save.
TEST_F(CompanyRegister, ANewCompanyKeepsTheGeneralConditions) {
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  preenche("22.222.222/2222-22", "BETA");
  EXPECT_EQ(f->tx[0]->text(), QStringLiteral("À VISTA"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  h.dialogs().expectQuestion(QStringLiteral("\"Ajustar Cnpjs\""), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(company::contaempresas(bnc()), 2);
  EXPECT_EQ(key(QStringLiteral("BNC7")).query(QStringLiteral("SELECT [condicoes de pagamento] FROM [CONDICOES GERAIS]"))[0].text(),
            QStringLiteral("À VISTA"));
}

// Stations creating the same new company at once, each on a physical
// connection of its own, half of them opening the register first (which
// creates the general conditions when there are none): one company row,
// the default, and one conditions row; every later save updated them.
TEST_F(CompanyRegister, StationsCreatingOneCompanyAtOnceStoreItOnce) {
  for (const int estacoes : {2, 8}) {
    SCOPED_TRACE(estacoes);
    bnc().execute(QStringLiteral("DELETE FROM EMPRESA"));
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [CONDICOES GERAIS]"));
    std::atomic<int> conflitos{0};
    EXPECT_TRUE(testregistros::estacoes(
        testDatabase().settings(), {QStringLiteral("BNC"), QStringLiteral("BNC7")}, estacoes,
        [&](db::ConnectionSet& set, int n) {
          company::DadosEmpresa d = dados("11.111.111/1111-80", "");
          d.campos[0] = QStringLiteral("ESTACAO %1").arg(n);
          company::CondicoesGerais c;
          c.textos[0] = QStringLiteral("%1 DIAS").arg(n);
          if (n % 2) company::criacondicoes(set.get(QStringLiteral("BNC7")));
          if (company::gravacadastro(set.get(QStringLiteral("BNC")), set.get(QStringLiteral("BNC7")), d, c).conflito())
            ++conflitos;
        }));
    EXPECT_EQ(conflitos.load(), 0);
    EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM EMPRESA")), 1);
    EXPECT_EQ(conta(QStringLiteral("BNC"), QStringLiteral("SELECT COUNT(*) FROM EMPRESA WHERE padrao = TRUE")), 1);
    EXPECT_EQ(conta(QStringLiteral("BNC7"), QStringLiteral("SELECT COUNT(*) FROM [CONDICOES GERAIS]")), 1);
  }
}

// The second company registered: the register says what "Ajustar Cnpjs"
// does to the rows stored while there was one and offers it; taken, the
// first company's CNPJ is on them. The first company's save offers nothing,
// and neither does a third one's.
TEST_F(CompanyRegister, RegisteringASecondCompanyOffersTheAdjustmentOfTheSingleCompanysRows) {
  std::vector<testsupport::ProgramTable> tabelas;
  for (const company::TabelaAjuste& t : company::TabelasAjuste)
    tabelas.push_back({key(QString::fromLatin1(t.chave)).catalog(), QString::fromLatin1(t.tabela)});
  testsupport::installProgramTables(tabelas);
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, PAGO) VALUES ('000001', FALSE)"));
  preenche("22.222.222/2222-22", "BETA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  h.dialogs().expectQuestion(QStringLiteral("\"Ajustar Cnpjs\""), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Ajustados!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(common::empresa().numeroempresas, 2);
  EXPECT_EQ(common::empresa().cnpjprimeira, QStringLiteral("11.111.111/1111-80"));
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT cnpj FROM [CONTAS A RECEBER]"))), QStringLiteral("11.111.111/1111-80"));
  preenche("33.333.333/3333-33", "GAMA");
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Where a company's service notes go: its own choice, or else its tax
// regime's default, the Simples Nacional (and the MEI) going to the
// national issuer's test environment until production is chosen.
TEST(ServiceNoteRoad, TheStoredChoiceStandsElseTheSimplesGoesToTheNationalIssuer) {
  using common::NfseDestino;
  struct Caso {
    std::optional<qint64> gravado;
    int crt;
    NfseDestino esperado;
  };
  for (const Caso& c : {Caso{std::nullopt, 1, NfseDestino::NacionalRestrita}, Caso{std::nullopt, 2, NfseDestino::NacionalRestrita},
                        Caso{std::nullopt, 4, NfseDestino::NacionalRestrita}, Caso{std::nullopt, 3, NfseDestino::Prefeitura},
                        Caso{0, 1, NfseDestino::Prefeitura}, Caso{2, 3, NfseDestino::NacionalRestrita},
                        Caso{1, 3, NfseDestino::NacionalProducao}, Caso{7, 3, NfseDestino::Prefeitura},
                        Caso{-1, 1, NfseDestino::NacionalRestrita}})
    EXPECT_EQ(common::destinonfse(c.gravado, c.crt), c.esperado) << (c.gravado ? *c.gravado : -99) << " crt " << c.crt;
}

TEST_F(CompanyRegister, TheFormShowsTheRegimesRoadForACompanyWithoutOneAndSavesTheChoice) {
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  f->Rad[0]->setChecked(true);  // Simples Nacional
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  // Saved without a choice: the column stays unset and the regime decides.
  EXPECT_TRUE(linhas("11.111.111/1111-80")["nfse nacional"].isNull());
  f->PREENCHE();
  EXPECT_EQ(f->cbnfse->currentIndex(), int(common::NfseDestino::NacionalRestrita));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(linhas("11.111.111/1111-80")["nfse nacional"].isNull());

  f->cbnfse->setCurrentIndex(int(common::NfseDestino::NacionalProducao));
  f->txnbs->setText(QStringLiteral("120011000"));
  f->txindop->setText(QStringLiteral("100301"));
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  db::RecordSet rs = linhas("11.111.111/1111-80");
  EXPECT_EQ(rs["nfse nacional"].toInt(), 1);
  EXPECT_EQ(rs["nfse nbs"].text(), QStringLiteral("120011000"));
  EXPECT_EQ(rs["nfse indop"].text(), QStringLiteral("100301"));
  f->PREENCHE();
  EXPECT_EQ(f->cbnfse->currentIndex(), 1);
  EXPECT_EQ(f->txnbs->text(), QStringLiteral("120011000"));
}

// The regime clicked moves a road never chosen; a road the user chose, or
// one the row stored, stays.
TEST_F(CompanyRegister, TheServiceNotesRoadFollowsTheRegimeClickedUntilOneIsChosen) {
  abre();
  f->CommandXPFree2_Click();
  f->Rad[2]->click();  // Regime Normal
  EXPECT_EQ(f->cbnfse->currentIndex(), int(common::NfseDestino::Prefeitura));
  f->Rad[0]->click();  // Simples Nacional
  EXPECT_EQ(f->cbnfse->currentIndex(), int(common::NfseDestino::NacionalRestrita));
  f->cbnfse->setCurrentIndex(int(common::NfseDestino::NacionalProducao));
  f->Rad[2]->click();
  EXPECT_EQ(f->cbnfse->currentIndex(), int(common::NfseDestino::NacionalProducao));
}

// The company's option on its IBS and CBS is chosen beside its regime,
// saved and shown again with the company; an option of the other regime
// is refused in words, nothing written, and none is stored as no option.
TEST_F(CompanyRegister, TheIbsCbsOptionGoesWithItsRegimeAndComesBackWithTheCompany) {
  abre();
  preenche("11.111.111/1111-80", "ALFA");
  f->Rad[0]->setChecked(true);  // Simples Nacional
  f->cbregimeibscbs->setCurrentIndex(1);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas("11.111.111/1111-80")["regime ibscbs"].toInt(), 1);
  f->cbregimeibscbs->setCurrentIndex(0);
  f->PREENCHE();
  EXPECT_EQ(f->cbregimeibscbs->currentIndex(), 1);

  const struct {
    int crt;
    int opcao;
    const char* recusa;
  } recusadas[] = {{3, 1, "é de uma empresa do Simples Nacional"},
                   {1, 2, "é de uma empresa do Regime Normal"},
                   {2, 4, "é de uma empresa do Regime Normal"}};
  for (const auto& c : recusadas) {
    SCOPED_TRACE(c.opcao);
    f->Rad[c.crt - 1]->setChecked(true);
    f->cbregimeibscbs->setCurrentIndex(c.opcao);
    h.dialogs().expectQuestion(QString::fromUtf8(c.recusa), ui::ScriptedDialogs::Contains);
    f->CommandXPFree3_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    db::RecordSet rs = linhas("11.111.111/1111-80");
    EXPECT_EQ(rs["crt"].toInt(), 1);
    EXPECT_EQ(rs["regime ibscbs"].toInt(), 1);
  }

  f->Rad[2]->setChecked(true);  // Regime Normal, its option for the Simples pending
  f->cbregimeibscbs->setCurrentIndex(3);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_EQ(linhas("11.111.111/1111-80")["regime ibscbs"].toInt(), 3);
  f->cbregimeibscbs->setCurrentIndex(0);
  h.dialogs().expectQuestion(QStringLiteral("Pronto Gravado!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(linhas("11.111.111/1111-80")["regime ibscbs"].isNull());
  // A new company starts with none.
  f->cbregimeibscbs->setCurrentIndex(2);
  f->CommandXPFree2_Click();
  EXPECT_EQ(f->cbregimeibscbs->currentIndex(), 0);
}
