// The service kinds and their abbreviations: the row an empty table gets,
// the save and the three copies it refreshes.

#include "registers/abreviaturas.h"

#include <QLineEdit>

#include "platform/db/error.h"
#include "registers/service_kinds_record.h"
#include "services_fixture.h"
#include "support/holding_station.h"
#include "support/two_stations.h"

namespace {

class Abreviaturas : public testservicos::Servicos {
 protected:
  registers::abreviaturas& abre() { return static_cast<registers::abreviaturas&>(h.open(QStringLiteral("abreviaturas"))); }
  // The fourteen named columns of every row of the table in that catalog.
  QList<QStringList> linhas(const char* chave) {
    db::RecordSet rs = key(QString::fromLatin1(chave)).query(QStringLiteral("SELECT * FROM [TIPOS DE SERVICOS] ORDER BY id"));
    QList<QStringList> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList v;
      for (int i = 0; i < 14; ++i) v << (rs[i].isNull() ? QStringLiteral("<nulo>") : rs[i].text());
      l << v;
    }
    return l;
  }
};

TEST_F(Abreviaturas, AnEmptyTableGetsTheDefaultsAndOkWritesTheRowAndThreeEqualCopies) {
  direitos("abreviaturas", true, false);
  auto& f = abre();
  const QStringList padrao{"Inspeção", "Insp",      "RECARGA", "Rec",   "Teste", "Teste",  "Pintura",
                           "Pint",     "Decapagem", "Decap",   "Troca", "Troca", "<nulo>", "<nulo>"};
  EXPECT_EQ(linhas("BNC"), (QList<QStringList>{padrao}));
  for (const char* copia : {"BNC7", "BNC1", "BNC4"}) EXPECT_TRUE(linhas(copia).isEmpty()) << copia;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.t[i]->text(), padrao[i]) << i;
  EXPECT_EQ(f.t[0]->maxLength(), 12);

  // Typed texts are kept in capitals without quotes; an emptied box stores "".
  h.click(QStringLiteral("t(0)"));
  f.t[0]->setText(QStringLiteral("d'água "));
  h.leave();
  EXPECT_EQ(f.t[0]->text(), QStringLiteral("DÁGUA"));
  f.t[3]->clear();
  // The table holds its one row: a second is refused.
  EXPECT_THROW(
      key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO [TIPOS DE SERVICOS] ([SERVICO 1]) VALUES ('SEGUNDA')")),
      db::DbError);
  f.CommandXPFree1_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("abreviaturas")), nullptr);

  QStringList gravada = padrao;
  gravada[0] = QStringLiteral("DÁGUA");
  gravada[3] = QString();
  gravada[13] = QStringLiteral("NOVO");  // the seventh kind's name stays empty
  const QList<QStringList> casa = linhas("BNC");
  ASSERT_EQ(casa.size(), 1);
  EXPECT_EQ(casa[0], gravada);
  for (const char* copia : {"BNC7", "BNC1", "BNC4"}) EXPECT_EQ(linhas(copia), casa) << copia;
  EXPECT_EQ(acoes(QStringLiteral("Abreviaturas")), (QStringList{"Acessou "}));
}

// The row the form loaded writes only what its user changed: another
// station's change to another place is kept without a question; the same
// place changed both ways is asked about, and No shows it as stored.
TEST_F(Abreviaturas, ASaveWritesOnlyWhatItsUserChangedOfTheRowItLoaded) {
  auto& bnc = key(QStringLiteral("BNC"));
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc.execute(QString::fromUtf8(sql)); });
  };
  direitos("abreviaturas", true, false);
  auto& f = abre();
  outraestacao("UPDATE [TIPOS DE SERVICOS] SET [ABREVIATURA 2] = 'RC'");
  f.t[0]->setText(QStringLiteral("VISTORIA"));
  f.CommandXPFree1_Click();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("abreviaturas")), nullptr);
  QList<QStringList> casa = linhas("BNC");
  EXPECT_EQ(casa[0][0], QStringLiteral("VISTORIA"));
  EXPECT_EQ(casa[0][3], QStringLiteral("RC"));
  EXPECT_EQ(linhas("BNC1"), casa);

  auto& g = abre();
  outraestacao("UPDATE [TIPOS DE SERVICOS] SET [SERVICO 2] = 'CARGA'");
  g.t[2]->setText(QStringLiteral("RECARGAS"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: SERVICO 2."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  g.CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_NE(ui::forms().loaded(QStringLiteral("abreviaturas")), nullptr);
  EXPECT_EQ(linhas("BNC")[0][2], QStringLiteral("CARGA"));
  EXPECT_EQ(g.t[2]->text(), QStringLiteral("CARGA"));
}

TEST_F(Abreviaturas, ACopyThatFailsLeavesTheRowAndEveryCopyAsTheyWere) {
  direitos("abreviaturas", true, false);
  abre().CommandXPFree1_Click();  // the copies hold the defaults
  const QList<QStringList> antes = linhas("BNC");
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("TIPOS DE SERVICOS"));

  auto& f = abre();
  f.t[2]->setText(QStringLiteral("RECARGAS"));
  h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  f.CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_NE(ui::forms().loaded(QStringLiteral("abreviaturas")), nullptr);
  EXPECT_EQ(f.t[2]->text(), QStringLiteral("RECARGAS"));
  for (const char* chave : {"BNC", "BNC7", "BNC1", "BNC4"}) EXPECT_EQ(linhas(chave), antes) << chave;
}

TEST_F(Abreviaturas, WithoutTheSaveRightOkWritesNothingAndTheStoredValuesComeBack) {
  direitos("abreviaturas", false, false);
  auto& f = abre();
  f.t[1]->setText(QStringLiteral("XX"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a gravar!"));
  f.CommandXPFree1_Click();
  EXPECT_EQ(f.t[1]->text(), QStringLiteral("Insp"));
  EXPECT_EQ(conta("BNC", QStringLiteral("SELECT COUNT(*) FROM [TIPOS DE SERVICOS] WHERE [ABREVIATURA 7] = 'NOVO'")), 0);
  EXPECT_TRUE(linhas("BNC7").isEmpty());
}

// Two stations opening the register on an empty table at once: the
// second waits for the first one's row and finds it, so the table keeps
// one row, the one every reader takes.
TEST_F(Abreviaturas, TwoStationsOpeningOnAnEmptyTableGiveItOneRow) {
  EXPECT_TRUE(testsupport::segurando(
      testDatabase(), {QStringLiteral("BNC")},
      [](db::ConnectionSet& c) { registers::garantetipos(c.get(QStringLiteral("BNC"))); },
      [&] { registers::garantetipos(key(QStringLiteral("BNC"))); }));
  EXPECT_EQ(linhas("BNC").size(), 1);
}

}  // namespace
