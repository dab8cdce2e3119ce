#include "company/multas/multas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QHash>
#include <algorithm>
#include <array>
#include <functional>

#include "common/issuing_company.h"
#include "company/nfse_editions_record.h"
#include "company/settings_record.h"
#include "company/tax_reform_record.h"
#include "company_fixture.h"
#include "core/schema_update.h"
#include "platform/db/installer.h"
#include "security/release_password.h"
#include "support/two_stations.h"

namespace {

class SettingsForm : public CompanyTest {
 protected:
  company::multas* f = nullptr;

  void abre(bool gravar = true, bool alterar = true) {
    concede(QStringLiteral("multas"), gravar, alterar, false);
    f = static_cast<company::multas*>(&h.open(QStringLiteral("multas")));
  }
  // The settings row in place of the one the table comes with.
  void linha(const QString& colunas = {}, const db::Params& valores = {}) {
    key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
    if (colunas.isEmpty()) {
      key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("INSERT INTO MULTAS ([MORA DIARIA]) VALUES (1)"));
      return;
    }
    QStringList marcas(valores.size(), QStringLiteral("?"));
    key(QStringLiteral("BANCSENHA"))
        .execute(QStringLiteral("INSERT INTO MULTAS (%1) VALUES (%2)").arg(colunas, marcas.join(u',')), valores);
  }
  db::RecordSet multasRow() { return key(QStringLiteral("BANCSENHA")).query(QStringLiteral("SELECT * FROM MULTAS")); }
};

}  // namespace

TEST_F(SettingsForm, AplicaChecksEveryBoxBeforeItWritesOnce) {
  linha();
  abre();
  struct Case {
    const char* nome;
    std::function<void(company::multas&)> digita;
    const char* recusa;  // the message of a refusal, "" when saved
    const char* coluna;  // the column checked after a save
    QVariant guardado;   // its value
    const char* caixa;   // a box and what it shows after the save
    const char* mostra;
  } cases[] = {
      {"m(19) 11",
       [](company::multas& m) { m.M[19]->setText(QStringLiteral("11")); },
       "Maximo São 10 Digitos!",
       "",
       {},
       "M(19)",
       "11"},
      {"m(20) 19",
       [](company::multas& m) { m.M[20]->setText(QStringLiteral("19")); },
       "Maximo São 18 Digitos!",
       "",
       {},
       "M(20)",
       "19"},
      // One reading of the text: neither thousands nor an exponent pass the limit.
      {"m(19) 1.000",
       [](company::multas& m) { m.M[19]->setText(QStringLiteral("1.000")); },
       "Maximo São 10 Digitos!",
       "",
       {},
       "M(19)",
       "1.000"},
      {"m(19) 1e3",
       [](company::multas& m) { m.M[19]->setText(QStringLiteral("1e3")); },
       "Maximo São 10 Digitos!",
       "",
       {},
       "M(19)",
       "1e3"},
      {"m(20) 2e9",
       [](company::multas& m) { m.M[20]->setText(QStringLiteral("2e9")); },
       "Maximo São 18 Digitos!",
       "",
       {},
       "M(20)",
       "2e9"},
      {"m(19) letters",
       [](company::multas& m) { m.M[19]->setText(QStringLiteral("abc")); },
       "Erro na linha 830 Erro: 13 - Tipos incompatíveis: \"abc\" não é um número",
       "",
       {},
       "",
       ""},
      {"m(19) 10", [](company::multas& m) { m.M[19]->setText(QStringLiteral("10")); }, "", "numero nota", 10, "M(19)", "10"},
      {"m(19) -3", [](company::multas& m) { m.M[19]->setText(QStringLiteral("-3")); }, "", "numero nota", 0, "M(19)", "0"},
      {"m(14) empty", [](company::multas& m) { m.M[14]->clear(); }, "", "LIMITE SERVICOS LUCRO REAL", 15.0, "M(14)", "15,00"},
      {"m(14) 0", [](company::multas& m) { m.M[14]->setText(QStringLiteral("0")); }, "", "LIMITE SERVICOS LUCRO REAL", 15.0,
       "M(14)", "15,00"},
      {"m(14) 5000,75", [](company::multas& m) { m.M[14]->setText(QStringLiteral("5000,75")); }, "", "LIMITE SERVICOS LUCRO REAL",
       5000.0, "M(14)", "5.000,00"},
      {"t(0) 5", [](company::multas& m) { m.t[0]->setText(QStringLiteral("5")); }, "", "ACESSAR TABELA SERV",
       QStringLiteral("05"), "t(0)", "5"},
      {"m(5) empty", [](company::multas& m) { m.M[5]->clear(); }, "", "FAIXA ACIMA", 0.0, "M(5)", "0"},
      {"m(0) 1,5", [](company::multas& m) { m.M[0]->setText(QStringLiteral("1,5")); }, "", "MORA DIARIA", 1.5, "M(0)", "1,5"},
  };
  int gravados = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    // A box of each case's own shows whether anything was written.
    const QString marca = QString::fromUtf8(c.nome);
    f->Text1->setText(marca);
    c.digita(*f);
    const bool recusa = *c.recusa != 0;
    if (recusa && QString::fromUtf8(c.recusa).startsWith(QLatin1String("Erro")))
      h.dialogs().expectQuestion(QString::fromUtf8(c.recusa));
    else if (recusa)
      h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    EXPECT_EQ(f->aplica(), !recusa);
    db::RecordSet rs = multasRow();
    EXPECT_EQ(rs["emailadmin"].text() == marca, !recusa);
    if (!recusa) {
      ++gravados;
      const QVariant v = rs[QString::fromUtf8(c.coluna)].variant();
      if (c.guardado.typeId() == QMetaType::QString) {
        EXPECT_EQ(db::toText(v), c.guardado.toString());
      } else {
        EXPECT_DOUBLE_EQ(db::toDouble(v), c.guardado.toDouble());
      }
    }
    if (*c.caixa) {
      EXPECT_EQ(f->control<QLineEdit>(QString::fromUtf8(c.caixa))->text(), QString::fromUtf8(c.mostra));
      if (recusa) {
        EXPECT_EQ(h.focusedName(), QString::fromUtf8(c.caixa));
      }
    }
    f->M[19]->setText(QStringLiteral("0"));
    f->M[20]->setText(QStringLiteral("0"));
  }
  // The audit row only for the saves that went through.
  EXPECT_EQ(eventos().count(QStringLiteral("Alterou Configurações do Sistema!!, ")), gravados);
  // The in-memory copy is the row as saved.
  const common::SystemSettings& c = common::configuracoes();
  EXPECT_DOUBLE_EQ(c.valor(0), 1.5);
  EXPECT_DOUBLE_EQ(c.percentualmora, 1.5);
  EXPECT_DOUBLE_EQ(c.valor(31), 5000);
  EXPECT_DOUBLE_EQ(c.valor(60), 0);  // a null column reads 0
  EXPECT_EQ(db::toText(c.configuracao[27]), QStringLiteral("05"));
}

TEST_F(SettingsForm, TheRightsThatGuardTheRowAndTheButtonsAuditRow) {
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
  abre(false, true);
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 0);
  EXPECT_EQ(eventos().count(QStringLiteral("Salvou Configurações")), 1);
  EXPECT_EQ(eventos().count(QStringLiteral("Alterou Configurações do Sistema!!, ")), 0);

  security::direitos().podegravar = true;
  EXPECT_TRUE(f->aplica());  // the first save makes the row
  EXPECT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
  security::direitos().podealterar = false;
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  EXPECT_FALSE(f->aplica());
}

TEST_F(SettingsForm, LoadsOnceAndNeverShowsTheReleasePasswords) {
  linha(QStringLiteral("[LIMITE SERVICOS LUCRO REAL], LUCROREAL, liberacao, siteboleto, [COMISSAO SOBRE MARGEM]"),
        {0.0, true, QStringLiteral("antiga"), QStringLiteral("   "), true});
  common::instalacao().siteboletopadrao = QStringLiteral("https://boletos.exemplo");
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Configurações do Sistema"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("19"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("69"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("99"));
  EXPECT_EQ(f->M[15]->text(), QStringLiteral("7"));
  EXPECT_EQ(f->M[14]->text(), QStringLiteral("5.000,00"));  // Lucro Real on a 0 limit
  EXPECT_TRUE(f->M[13]->isEnabled());                   // margin commission on
  EXPECT_EQ(f->Text7->text(), QStringLiteral("https://boletos.exemplo"));
  EXPECT_TRUE(f->Text6->text().isEmpty());
  EXPECT_TRUE(f->Text8->text().isEmpty());
  EXPECT_EQ(eventos().count(QStringLiteral("Acessou ")), 1);

  // Coming back to the form keeps what was typed.
  f->M[0]->setText(QStringLiteral("3,25"));
  f->Form_Activate();
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("3,25"));

  // A new release password is stored as its hash; a blank box keeps it.
  f->Text6->setText(QStringLiteral("Libera1"));
  ASSERT_TRUE(f->aplica());
  const QString hash = multasRow()["liberacao"].text();
  EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$")));
  EXPECT_TRUE(security::confereliberacao(QStringLiteral("LIBERA1"), hash));
  EXPECT_TRUE(f->Text6->text().isEmpty());
  ASSERT_TRUE(f->aplica());
  EXPECT_EQ(multasRow()["liberacao"].text(), hash);
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 3.25);

  // A setting changed elsewhere since it was read and changed here too is
  // asked about; No shows it as stored and writes nothing.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE MULTAS SET [MORA DIARIA] = 9"));
  f->M[0]->setText(QStringLiteral("4"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Mora Diária."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  EXPECT_FALSE(f->aplica());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 9);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("9"));
}

// The save writes only the settings its user changed since the form loaded
// the row: a change meanwhile to other settings, another station's or this
// station's, stays without a question; the same setting changed both ways
// is asked about (No shows it as stored, Yes writes the user's over it),
// and a row deleted meanwhile is made again only when asked.
TEST_F(SettingsForm, ASaveWritesOnlyTheSettingsItsUserChangedOfTheRowItLoaded) {
  const db::Connection& bancsenha = key(QStringLiteral("BANCSENHA"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bancsenha.execute(QString::fromUtf8(sql)); });
  };
  abre();
  ASSERT_EQ(f->M[0]->text(), QStringLiteral("0"));

  outraestacao("UPDATE MULTAS SET PIS = 1.65, [linhas servico] = '8', localuninfe = '/srv/nfe/'");
  bancsenha.execute(QStringLiteral("UPDATE MULTAS SET retorno = 12"));
  f->M[0]->setText(QStringLiteral("2,5"));
  ASSERT_TRUE(f->aplica());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  db::RecordSet rs = multasRow();
  EXPECT_DOUBLE_EQ(rs["MORA DIARIA"].toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(rs["PIS"].toDouble(), 1.65);
  EXPECT_EQ(rs["linhas servico"].text(), QStringLiteral("8"));
  EXPECT_EQ(rs["retorno"].toInt(), 12);
  // The in-memory copy is the row as stored, the changes kept included.
  EXPECT_DOUBLE_EQ(common::configuracoes().valor(39), 1.65);
  EXPECT_EQ(common::configuracoes().pastauninfe, QStringLiteral("/srv/nfe/"));
  EXPECT_DOUBLE_EQ(common::configuracoes().percentualmora, 2.5);

  outraestacao("UPDATE MULTAS SET [MORA DIARIA] = 3");
  f->M[0]->setText(QStringLiteral("4"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Mora Diária."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  EXPECT_FALSE(f->aplica());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 3);
  EXPECT_EQ(f->M[0]->text(), QStringLiteral("3"));
  EXPECT_EQ(f->M[16]->text(), QStringLiteral("1,65"));

  outraestacao("UPDATE MULTAS SET [MORA DIARIA] = 5");
  f->M[0]->setText(QStringLiteral("6"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Mora Diária."), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  EXPECT_TRUE(f->aplica());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 6);
  EXPECT_EQ(multasRow()["retorno"].toInt(), 12);

  outraestacao("DELETE FROM MULTAS");
  f->M[1]->setText(QStringLiteral("2"));
  h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  EXPECT_TRUE(f->aplica());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
  EXPECT_DOUBLE_EQ(multasRow()["MULTA"].toDouble(), 2);
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 6);
}

TEST_F(SettingsForm, TheBoxRules) {
  abre();
  // Bands.
  f->M[3]->setText(QStringLiteral("100"));
  f->M_LostFocus(3);
  EXPECT_EQ(f->M[23]->text(), QStringLiteral("100,1"));
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("200"));
  EXPECT_EQ(f->M[5]->text(), QStringLiteral("200,1"));
  f->M[3]->setText(QStringLiteral("0"));
  f->M[4]->setText(QStringLiteral("7"));
  f->M_LostFocus(3);
  EXPECT_EQ(f->M[4]->text(), QStringLiteral("7"));
  // Lucro Real.
  f->M[14]->clear();
  f->Check1[0]->setChecked(true);
  EXPECT_EQ(f->M[14]->text(), QStringLiteral("5.000,00"));
  f->Check1[0]->setChecked(false);
  EXPECT_EQ(f->M[14]->text(), QStringLiteral("0,00"));
  f->M[14]->setText(QStringLiteral("80"));
  f->Check1[0]->setChecked(true);
  EXPECT_EQ(f->M[14]->text(), QStringLiteral("80,00"));
  // Keys of the number boxes.
  f->M[2]->setText(QStringLiteral("1,5"));
  struct Tecla {
    int tecla;
    int fica;
  } teclas[] = {{'.', 0}, {',', 0}, {'a', 'a'}, {'7', '7'}};
  for (const Tecla& k : teclas) {
    int KeyAscii = k.tecla;
    f->M_KeyPress(2, KeyAscii);
    EXPECT_EQ(KeyAscii, k.fica) << char(k.tecla);
  }
  // The transmitter folder.
  h.dialogs().expectFolder(QStringLiteral("Selecione uma Pasta")).answer(QStringLiteral("/srv/uni"));
  f->CommandXPFree4_Click();
  EXPECT_EQ(f->Text4->text(), QStringLiteral("/srv/uni/"));
  h.dialogs().expectFolder(QStringLiteral("Selecione uma Pasta")).answer(QString());
  f->CommandXPFree4_Click();
  EXPECT_EQ(f->Text4->text(), QStringLiteral("/srv/uni/"));
  common::configuracoes().pastauninfe = QStringLiteral("/srv/uni/");
  f->Text4_DblClick();
  EXPECT_TRUE(f->Text4->text().isEmpty());
  EXPECT_TRUE(common::configuracoes().pastauninfe.isEmpty());
}

TEST_F(SettingsForm, ANewInstallationHasTheSettingsRowWithTheDefaultsTheFormShows) {
  ASSERT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
  db::RecordSet rs = multasRow();
  EXPECT_EQ(rs["ACESSAR TABELA SERV"].text(), QStringLiteral("19"));
  EXPECT_EQ(rs["ACESSAR TABELA EXTRA"].text(), QStringLiteral("69"));
  EXPECT_EQ(rs["ACESSAR TABELA PRODUTOS"].text(), QStringLiteral("99"));
  EXPECT_EQ(rs["retorno"].toInt(), 7);
  EXPECT_DOUBLE_EQ(rs["LIMITE SERVICOS LUCRO REAL"].toDouble(), 15);
  EXPECT_TRUE(rs["liberacao"].isNull());  // no release password until one is set

  abre();
  const std::pair<const char*, const char*> caixas[] = {{"t(0)", "19"}, {"t(1)", "69"}, {"t(2)", "99"},     {"t(4)", "0"},
                                                        {"t(5)", "0"},  {"M(15)", "7"}, {"M(14)", "15,00"}, {"M(0)", "0"}};
  for (const auto& [caixa, mostra] : caixas)
    EXPECT_EQ(f->control<QLineEdit>(QString::fromLatin1(caixa))->text(), QString::fromLatin1(mostra)) << caixa;
  EXPECT_FALSE(f->Check1[0]->isChecked());
  // Saved untouched, the row keeps its defaults.
  ASSERT_TRUE(f->aplica());
  EXPECT_EQ(multasRow()["retorno"].toInt(), 7);
  EXPECT_EQ(multasRow()["ACESSAR TABELA EXTRA"].text(), QStringLiteral("69"));
  EXPECT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
}

TEST_F(SettingsForm, TheSchemaUpdateGivesAnEmptySettingsTableItsRowAndLeavesAStoredRowAlone) {
  // An installation whose table was created without its row.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("DELETE FROM MULTAS"));
  core::atualizaestrutura(database(), db::schema());
  ASSERT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
  EXPECT_EQ(multasRow()["retorno"].toInt(), 7);

  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE MULTAS SET retorno = 3"));
  db::install(database(), db::schema(), core::catalogosdoprograma());
  ASSERT_EQ(conta(QStringLiteral("BANCSENHA"), QStringLiteral("SELECT COUNT(*) FROM MULTAS")), 1);
  EXPECT_EQ(multasRow()["retorno"].toInt(), 3);
}

TEST_F(SettingsForm, TheRowIsReadAndSavedWithoutTheFormWithNumbersGivenAsNumbers) {
  using company::RecusaConfiguracao;
  std::optional<company::Configuracao> c = company::leconfiguracao();
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->valor(QStringLiteral("retorno")).toDouble(), 7);
  EXPECT_FALSE(c->tem(QStringLiteral("liberacao")));  // a release password is never read back
  c->define(QStringLiteral("MORA DIARIA"), 2.5);
  c->define(QStringLiteral("LIMITE SERVICOS LUCRO REAL"), 0.0);
  c->define(QStringLiteral("numero nota"), 12.0);
  security::Direitos d;
  d.podealterar = true;
  EXPECT_EQ(company::aplicaconfiguracao(*c, d, QStringLiteral("x")).recusa, RecusaConfiguracao::DigitosNota);
  c->define(QStringLiteral("numero nota"), 8.0);
  EXPECT_EQ(company::aplicaconfiguracao(*c, {}, QStringLiteral("x")).recusa, RecusaConfiguracao::SemDireitoAlterar);
  EXPECT_DOUBLE_EQ(multasRow()["MORA DIARIA"].toDouble(), 0);
  ASSERT_EQ(company::aplicaconfiguracao(*c, d, QStringLiteral("x")).recusa, RecusaConfiguracao::Nenhuma);
  db::RecordSet rs = multasRow();
  EXPECT_DOUBLE_EQ(rs["MORA DIARIA"].toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(rs["LIMITE SERVICOS LUCRO REAL"].toDouble(), 15);
  EXPECT_EQ(rs["numero nota"].toInt(), 8);
  EXPECT_EQ(rs["ACESSAR TABELA SERV"].text(), QStringLiteral("19"));
  EXPECT_DOUBLE_EQ(common::configuracoes().percentualmora, 2.5);
  EXPECT_DOUBLE_EQ(common::configuracoes().valorlucroreal, 15);
}

// The IBS/CBS rates come with the periods the law fixes; the user types the
// CBS the year's act sets, and a row that is no period is refused, naming
// the row, with nothing of the grid saved.
TEST_F(SettingsForm, TheTaxReformRatesComeWithTheLawsPeriodsAndTheUserTypesTheRest) {
  linha();
  abre();
  QTableWidget& g = *f->GradeIbsCbs;
  ASSERT_EQ(g.rowCount(), 3);  // the two delivered periods and a blank row
  const auto linhadagrade = [&g](int i) {
    QStringList c;
    for (int j = 0; j < 5; ++j) c << g.item(i, j)->text();
    return c;
  };
  EXPECT_EQ(linhadagrade(0), QStringList({"01/01/2026", "31/12/2026", "0,10", "0,00", "0,90"}));
  EXPECT_EQ(linhadagrade(1), QStringList({"01/01/2027", "31/12/2028", "0,05", "0,05", ""}));
  const company::ReformaTributaria antes = company::lereforma(key(QStringLiteral("BANCSENHA")));
  EXPECT_EQ(antes.gruposregimenormal, QDate(2026, 8, 3));
  EXPECT_EQ(antes.grupossimples, QDate(2027, 3, 1));
  EXPECT_EQ(antes.fimpiscofins, QDate(2027, 1, 1));
  EXPECT_EQ(antes.cstpiscofins, QStringLiteral("08"));
  EXPECT_FALSE(antes.periodo(QDate(2027, 1, 3))->completo());

  // A wrong row: nothing saved, the row named.
  g.item(1, 4)->setText(QStringLiteral("11,20"));
  g.item(2, 0)->setText(QStringLiteral("01/01/2029"));
  g.item(2, 1)->setText(QStringLiteral("31/12/2028"));
  h.dialogs().expectMessage(QStringLiteral("linha 3 não é um período válido"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->aplica());
  EXPECT_FALSE(company::lereforma(key(QStringLiteral("BANCSENHA"))).periodo(QDate(2027, 1, 3))->pcbs);

  g.item(2, 1)->setText(QString());
  g.item(2, 4)->setText(QStringLiteral("12,5"));
  EXPECT_TRUE(f->aplica());
  const company::ReformaTributaria r = company::lereforma(key(QStringLiteral("BANCSENHA")));
  ASSERT_EQ(r.periodos.size(), 3u);
  EXPECT_DOUBLE_EQ(*r.periodo(QDate(2027, 1, 3))->pcbs, 11.2);
  EXPECT_DOUBLE_EQ(*r.periodo(QDate(2031, 5, 1))->pcbs, 12.5);  // open to the end
  EXPECT_FALSE(r.periodo(QDate(2031, 5, 1))->pibsuf);
  EXPECT_FALSE(r.periodo(QDate(2025, 12, 31)));
  EXPECT_EQ(g.rowCount(), 4);
}

// Periods the law cannot mean are refused in words naming their row, the
// row made current and nothing of the grid saved: two periods sharing days
// (a note of those days would take the later one's rates), a rate of more
// decimals than the NF-e carries, and a closed year left open (every later
// note would take its rates). A rate of four decimals is kept and shown back.
TEST_F(SettingsForm, TheTaxReformGridRefusesPeriodsTheLawCannotMean) {
  linha();
  abre();
  QTableWidget& g = *f->GradeIbsCbs;
  const company::ReformaTributaria antes = company::lereforma(key(QStringLiteral("BANCSENHA")));
  // The grid as the delivered periods fill it.
  const auto entregue = [&g] {
    const QStringList linhas[] = {{"01/01/2026", "31/12/2026", "0,10", "0,00", "0,90"},
                                  {"01/01/2027", "31/12/2028", "0,05", "0,05", ""},
                                  {"", "", "", "", ""}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 5; ++j) g.item(i, j)->setText(linhas[i][j]);
  };
  const struct {
    const char* nome;
    std::vector<std::tuple<int, int, const char*>> digitado;
    int linha;
    const char* recusa;
  } casos[] = {
      {"overlapping periods",
       {{2, 0, "01/06/2027"}, {2, 1, "31/12/2027"}, {2, 4, "8,8"}},
       2,
       "Alíquotas IBS/CBS, linha 3: o período de 01/06/2027 a 31/12/2027 tem dias em comum com o período de 01/01/2027 a "
       "31/12/2028: cada dia fica em um período só. Acerte o início ou o fim de um deles."},
      {"five decimals",
       {{1, 4, "0,12345"}},
       1,
       "Alíquotas IBS/CBS, linha 2: a alíquota CBS 0,12345 (de 01/01/2027 a 31/12/2028) tem mais de 4 casas decimais, e a "
       "nota fiscal eletrônica leva até 4: arredonde-a."},
      {"a closed year left open",
       {{0, 1, ""}},
       0,
       "Alíquotas IBS/CBS, linha 1: o período de 01/01/2026 em diante não tem fim, mas outro começa depois dele (de "
       "01/01/2027 a 31/12/2028): só o último período fica sem fim, e as notas de 01/01/2027 em diante levariam as alíquotas "
       "deste. Digite o último dia deste período."},
      {"a negative rate",
       {{0, 2, "-0,1"}},
       0,
       "Alíquotas IBS/CBS, linha 1: a alíquota IBS UF -0,1 (de 01/01/2026 a 31/12/2026) não é uma porcentagem de 0 a 100."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    entregue();
    for (const auto& [i, j, texto] : c.digitado) g.item(i, j)->setText(QString::fromUtf8(texto));
    h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    EXPECT_FALSE(f->aplica());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(g.currentRow(), c.linha);
    EXPECT_EQ(company::lereforma(key(QStringLiteral("BANCSENHA"))).periodos.size(), antes.periodos.size());
    EXPECT_FALSE(company::lereforma(key(QStringLiteral("BANCSENHA"))).periodo(QDate(2027, 6, 1))->pcbs);
  }
  entregue();
  g.item(1, 4)->setText(QStringLiteral("11,2345"));
  EXPECT_TRUE(f->aplica());
  EXPECT_DOUBLE_EQ(*company::lereforma(key(QStringLiteral("BANCSENHA"))).periodo(QDate(2027, 6, 1))->pcbs, 11.2345);
  EXPECT_EQ(g.item(1, 4)->text(), QStringLiteral("11,2345"));
  EXPECT_EQ(g.item(0, 2)->text(), QStringLiteral("0,10"));
}

// The company types its own effective Simples rates by period; a row that
// is no period is refused naming the row, and the rates stay the company's.
TEST_F(SettingsForm, TheSimplesRatesAreTheCompanysOwnByPeriod) {
  common::empresa().cnpjempresa = QStringLiteral("11.222.333/0001-81");
  linha();
  abre();
  QTableWidget& g = *f->GradeSimples;
  ASSERT_EQ(g.rowCount(), 1);  // none delivered: the company's own
  g.item(0, 0)->setText(QStringLiteral("01/03/2027"));
  g.item(0, 2)->setText(QStringLiteral("0,5"));
  g.item(0, 3)->setText(QStringLiteral("31/12/2027"));  // no rate
  h.dialogs().expectMessage(QStringLiteral("Simples: a linha 1 não é um período válido"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->aplica());
  const QString cnpj = common::empresa().cnpjempresa;
  EXPECT_TRUE(company::lesimples(key(QStringLiteral("BANCSENHA")), cnpj).empty());

  g.item(0, 3)->setText(QStringLiteral("1,1"));
  EXPECT_TRUE(f->aplica());
  const std::vector<company::PeriodoSimples> p = company::lesimples(key(QStringLiteral("BANCSENHA")), cnpj);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].inicio, QDate(2027, 3, 1));
  EXPECT_FALSE(p[0].fim);
  EXPECT_DOUBLE_EQ(*p[0].pibs, 0.5);
  EXPECT_DOUBLE_EQ(*p[0].pcbs, 1.1);
  EXPECT_EQ(g.rowCount(), 2);
  EXPECT_EQ(g.item(0, 3)->text(), QStringLiteral("1,1000"));
  EXPECT_TRUE(company::lesimples(key(QStringLiteral("BANCSENHA")), QStringLiteral("99.999.999/0001-99")).empty());
}

// The Simples grid refuses, naming the row, what the IBS/CBS grid refuses
// (the same check of the periods), the row made current and nothing of the
// company's rates written: two periods sharing days, a rate of more
// decimals than the NF-e carries, a period left open before another, a
// rate outside 0 to 100. The record refuses them too.
TEST_F(SettingsForm, TheSimplesGridRefusesWhatTheIbsCbsGridRefusesNamingTheRow) {
  common::empresa().cnpjempresa = QStringLiteral("11.222.333/0001-81");
  const QString cnpj = common::empresa().cnpjempresa;
  linha();
  abre();
  QTableWidget& g = *f->GradeSimples;
  g.setRowCount(3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) g.setItem(i, j, new QTableWidgetItem);
  const auto grade = [&g](const std::vector<std::array<const char*, 4>>& linhas) {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) g.item(i, j)->setText(i < int(linhas.size()) ? QString::fromUtf8(linhas[i][j]) : QString());
  };
  const struct {
    const char* nome;
    std::vector<std::array<const char*, 4>> linhas;
    int linha;
    const char* recusa;
  } casos[] = {
      {"overlapping periods",
       {{"01/03/2027", "31/12/2027", "0,5", "1,1"}, {"01/06/2027", "", "0,6", "1,2"}},
       1,
       "Alíquotas efetivas do Simples, linha 2: o período de 01/06/2027 em diante tem dias em comum com o período de "
       "01/03/2027 a 31/12/2027: cada dia fica em um período só. Acerte o início ou o fim de um deles."},
      {"five decimals",
       {{"01/03/2027", "", "0,12345", "1,1"}},
       0,
       "Alíquotas efetivas do Simples, linha 1: a alíquota IBS 0,12345 (de 01/03/2027 em diante) tem mais de 4 casas decimais, "
       "e a nota fiscal eletrônica leva até 4: arredonde-a."},
      {"an open period before another",
       {{"01/03/2027", "", "0,5", "1,1"}, {"01/01/2028", "", "0,6", "1,2"}},
       0,
       "Alíquotas efetivas do Simples, linha 1: o período de 01/03/2027 em diante não tem fim, mas outro começa depois dele (de "
       "01/01/2028 em diante): só o último período fica sem fim, e as notas de 01/01/2028 em diante levariam as alíquotas deste. "
       "Digite o último dia deste período."},
      {"a rate of 100",
       {{"01/03/2027", "", "0,5", "100"}},
       0,
       "Alíquotas efetivas do Simples, linha 1: a alíquota CBS 100 (de 01/03/2027 em diante) não é uma porcentagem de 0 a 100."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    grade(c.linhas);
    g.setCurrentCell(2, 3);
    h.dialogs().expectMessage(QString::fromUtf8(c.recusa));
    EXPECT_FALSE(f->aplica());
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(g.currentRow(), c.linha);
    EXPECT_TRUE(company::lesimples(key(QStringLiteral("BANCSENHA")), cnpj).empty());
  }
  int errada = -1;
  EXPECT_FALSE(company::gravasimples(key(QStringLiteral("BANCSENHA")), cnpj,
                                     {{QDate(2027, 3, 1), std::nullopt, 0.5, 1.1}, {QDate(2028, 1, 1), std::nullopt, 0.6, 1.2}},
                                     &errada));
  EXPECT_EQ(errada, 0);
  EXPECT_TRUE(company::lesimples(key(QStringLiteral("BANCSENHA")), cnpj).empty());
}

// Each state's ICMS base holds the IBS and CBS as its answer gives it: the
// answers known come with the program, each beside its state, and the user
// types a state's later answer and its day; a day that is no date is
// refused naming the row, nothing written.
TEST_F(SettingsForm, EachStatesIcmsBaseTakesTheIbsAndCbsAsItsAnswerSays) {
  linha();
  abre();
  QTableWidget& g = *f->GradeBaseIcms;
  ASSERT_EQ(g.rowCount(), 27);
  QHash<QString, int> linhas;
  for (int i = 0; i < g.rowCount(); ++i) linhas.insert(g.item(i, 0)->text(), i);
  const auto celula = [&](const char* uf, int j) { return g.item(linhas.value(QString::fromLatin1(uf)), j); };
  EXPECT_EQ(celula("SP", 1)->text(), QStringLiteral("01/01/2027"));
  EXPECT_TRUE(celula("SP", 3)->text().contains(QStringLiteral("33.083/2026")));
  EXPECT_EQ(celula("PR", 1)->text(), QStringLiteral("01/01/2027"));
  EXPECT_EQ(celula("DF", 1)->text(), QString());
  EXPECT_TRUE(celula("DF", 3)->text().contains(QStringLiteral("COTRI nº 23")));
  EXPECT_EQ(celula("RJ", 1)->text(), QString());
  EXPECT_FALSE(celula("SP", 0)->flags() & Qt::ItemIsEditable);
  const company::ReformaTributaria entregue = company::lereforma(key(QStringLiteral("BANCSENHA")));
  EXPECT_TRUE(entregue.ibscbsnabaseicms(QStringLiteral("SP"), QDate(2027, 1, 4)));
  EXPECT_FALSE(entregue.ibscbsnabaseicms(QStringLiteral("SP"), QDate(2026, 12, 31)));
  EXPECT_FALSE(entregue.ibscbsnabaseicms(QStringLiteral("DF"), QDate(2027, 1, 4)));
  EXPECT_FALSE(entregue.ibscbsnabaseicms(QStringLiteral("MG"), QDate(2030, 1, 1)));

  celula("RJ", 1)->setText(QStringLiteral("31/02/2028"));
  h.dialogs().expectMessage(QStringLiteral("IBS/CBS na base do ICMS, linha %1 (RJ): \"31/02/2028\" não é uma data")
                                .arg(linhas.value(QStringLiteral("RJ")) + 1),
                            ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->aplica());
  EXPECT_EQ(g.currentRow(), linhas.value(QStringLiteral("RJ")));
  EXPECT_TRUE(company::lereforma(key(QStringLiteral("BANCSENHA"))).ibscbsnabaseicms(QStringLiteral("SP"), QDate(2027, 1, 4)));

  // A day without the state's answer, or without where it answered, is refused.
  celula("RJ", 1)->setText(QStringLiteral("01/07/2028"));
  celula("RJ", 2)->setText(QString());
  celula("RJ", 3)->setText(QString());
  for (const auto& [j, falta] : {std::pair{2, "a resposta do estado"}, std::pair{3, "a fonte da resposta"}}) {
    h.dialogs().expectMessage(QStringLiteral("IBS/CBS na base do ICMS, linha %1 (RJ): com o dia 01/07/2028, digite %2.")
                                  .arg(linhas.value(QStringLiteral("RJ")) + 1)
                                  .arg(QString::fromUtf8(falta)));
    EXPECT_FALSE(f->aplica());
    EXPECT_EQ(g.currentColumn(), j);
    EXPECT_TRUE(company::lereforma(key(QStringLiteral("BANCSENHA"))).ibscbsnabaseicms(QStringLiteral("SP"), QDate(2027, 1, 4)));
    celula("RJ", 2)->setText(QStringLiteral("Compõem a base de julho de 2028 em diante."));
  }

  celula("RJ", 3)->setText(QStringLiteral("SEFAZ-RJ, Consulta 1/2028"));
  celula("SP", 1)->setText(QString());
  EXPECT_TRUE(f->aplica());
  const company::ReformaTributaria r = company::lereforma(key(QStringLiteral("BANCSENHA")));
  EXPECT_FALSE(r.ibscbsnabaseicms(QStringLiteral("SP"), QDate(2027, 1, 4)));
  EXPECT_FALSE(r.ibscbsnabaseicms(QStringLiteral("RJ"), QDate(2028, 6, 30)));
  EXPECT_TRUE(r.ibscbsnabaseicms(QStringLiteral("rj"), QDate(2028, 7, 1)));
  ASSERT_EQ(r.baseicms.size(), 27u);
  const auto rj = std::find_if(r.baseicms.begin(), r.baseicms.end(), [](const auto& e) { return e.uf == QLatin1String("RJ"); });
  EXPECT_EQ(rj->fonte, QStringLiteral("SEFAZ-RJ, Consulta 1/2028"));
  EXPECT_EQ(celula("RJ", 1)->text(), QStringLiteral("01/07/2028"));
}

// The national NFS-e's editions by day come with the days the issuer's
// notices published, each row beside its notice; the user moves a day (and
// its source) when a notice moves it, a day that is no date refused naming
// the row, nothing written.
TEST_F(SettingsForm, TheNationalNfseEditionsShowEachDayWithItsSourceAndTheUserMovesADay) {
  linha();
  abre();
  QTableWidget& g = *f->GradeEdicoesNfse;
  ASSERT_EQ(g.rowCount(), 5);
  int nt009 = -1;
  for (int i = 0; i < g.rowCount(); ++i) {
    EXPECT_FALSE(g.item(i, 3)->text().isEmpty()) << i;
    EXPECT_FALSE(g.item(i, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(g.item(i, 1)->flags() & Qt::ItemIsEditable);
    if (g.item(i, 0)->text() == QStringLiteral("Produção") && g.item(i, 1)->text().startsWith(QStringLiteral("NT 009"))) nt009 = i;
  }
  ASSERT_GE(nt009, 0);
  EXPECT_EQ(g.item(nt009, 2)->text(), QStringLiteral("07/12/2026"));
  EXPECT_TRUE(g.item(nt009, 3)->text().contains(QStringLiteral("25/11/2026"))) << qPrintable(g.item(nt009, 3)->text());

  g.item(nt009, 2)->setText(QStringLiteral("32/12/2026"));
  h.dialogs().expectMessage(QStringLiteral("Edições da NFS-e nacional, linha %1 (Produção, NT 009 (revisão do IBS/CBS)): "
                                           "\"32/12/2026\" não é uma data")
                                .arg(nt009 + 1),
                            ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(f->aplica());
  EXPECT_EQ(g.currentRow(), nt009);
  const auto producao = [&] {
    for (const company::EdicaoNfse& e : company::leedicoesnfse(key(QStringLiteral("BANCSENHA"))))
      if (e.ambiente == 1 && e.edicao == QLatin1String(company::EdicaoNfseRevisao2026)) return e;
    return company::EdicaoNfse{};
  };
  EXPECT_EQ(producao().desde, QDate(2026, 12, 7));

  g.item(nt009, 2)->setText(QStringLiteral("14/12/2026"));
  g.item(nt009, 3)->setText(QStringLiteral("Notícia do CGNFS-e que adiou a produção para 14/12/2026"));
  EXPECT_TRUE(f->aplica());
  EXPECT_EQ(producao().desde, QDate(2026, 12, 14));
  EXPECT_EQ(producao().fonte, QStringLiteral("Notícia do CGNFS-e que adiou a produção para 14/12/2026"));
  EXPECT_EQ(g.item(nt009, 2)->text(), QStringLiteral("14/12/2026"));
}
