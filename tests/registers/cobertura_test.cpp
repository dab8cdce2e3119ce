// The coverage company: its boxes by position, the masks of its
// registrations, and the row every closing writes.

#include "registers/cobertura.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/db/error.h"
#include "registers/coverage_record.h"
#include "services_fixture.h"
#include "support/two_stations.h"

namespace {

class Cobertura : public testservicos::Servicos {
 protected:
  registers::cobertura& abre() { return static_cast<registers::cobertura&>(h.open(QStringLiteral("cobertura"))); }
  int linhas() { return conta("BNC", QStringLiteral("SELECT COUNT(*) FROM COBERTURA")); }
  QVariant coluna(const char* nome) {
    return valor("BNC", QStringLiteral("SELECT [%1] FROM COBERTURA").arg(QString::fromUtf8(nome)));
  }
};

TEST(CoberturaMascaras, RegistrationsAreLaidIntoTheirMasksUnlessTypedWithTheirOwnSeparators) {
  struct Caso {
    int posicao;
    const char* digitado;
    const char* fica;
  };
  for (const Caso& c : {Caso{5, "12345678", "12345-678"}, Caso{5, "1234567", " 1234-567"}, Caso{5, "", "     -   "},
                        Caso{5, "isento", "  ISE-NTO"} /* no exemption for the postcode */, Caso{5, "12345-678", "12345-678"},
                        Caso{8, "12345678000199", "12.345.678/0001-99"}, Caso{8, " isento ", "ISENTO"},
                        Caso{8, "12.345.678/0001-99", "12.345.678/0001-99"}, Caso{9, "123456789012", "123.456.789.012"},
                        Caso{9, "isento", "ISENTO"}, Caso{9, "110.042.490.114", "110.042.490.114"}, Caso{0, " ab c ", "AB C"}})
    EXPECT_EQ(registers::textocobertura(c.posicao, QString::fromLatin1(c.digitado)), QString::fromLatin1(c.fica))
        << c.posicao << " " << c.digitado;
}

TEST_F(Cobertura, AnEmptyTableEndsWithOneRowAndEveryCloseWritesTheBoxesByPosition) {
  direitos("cobertura", true, false);
  abre().closeForm();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(coluna("NOME").toString(), QString());
  EXPECT_EQ(coluna("LEMA").toString(), QString());
  EXPECT_DOUBLE_EQ(db::toDouble(coluna("AUMENTAR EM EXTRAS")), 0);
  EXPECT_FALSE(db::isNull(coluna("AUMENTAR NA PINTURA")));

  // The table holds one row: the database refuses a second one.
  EXPECT_THROW(key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO COBERTURA (NOME) VALUES ('OUTRA')")), db::DbError);
  auto& f = abre();
  EXPECT_EQ(f.texto(0), QString());
  f.t[0]->setText(QStringLiteral("COBRE LTDA"));
  f.t10->setPlainText(QStringLiteral("LEGENDA ©"));
  f.m[0]->setText(QStringLiteral("12,5"));
  f.m[7]->clear();
  f.t[8]->setText(QStringLiteral("12.345.678/0001-99"));
  f.closeForm();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("COBRE LTDA"));
  EXPECT_EQ(coluna("LEGENDA").toString(), QStringLiteral("LEGENDA c"));
  EXPECT_DOUBLE_EQ(db::toDouble(coluna("AUMENTAR NA PINTURA")), 12.5);
  EXPECT_DOUBLE_EQ(db::toDouble(coluna("AUMENTAR EM EXTRAS")), 0);
  EXPECT_EQ(coluna("CGC").toString(), QStringLiteral("12.345.678/0001-99"));
  EXPECT_EQ(acoes(QStringLiteral("Cadastrar Empresa de Cobertura")), (QStringList{"Acessou ", "Saiu ", "Acessou ", "Saiu "}));

  // Shown again as stored, each box from its position.
  auto& g = abre();
  EXPECT_EQ(g.t[0]->text(), QStringLiteral("COBRE LTDA"));
  EXPECT_EQ(g.m[0]->text(), QStringLiteral("12,5"));
  EXPECT_EQ(g.m[3]->text(), QStringLiteral("0"));
  // Leaving a box upper-cases it and lays a postcode into its mask.
  g.t[5]->setText(QStringLiteral("24220031"));
  g.t_LostFocus(5);
  EXPECT_EQ(g.t[5]->text(), QStringLiteral("24220-031"));
}

TEST_F(Cobertura, WithoutTheSaveRightOrWhenTheDatabaseRefusesTheStoredRowStays) {
  direitos("cobertura", true, false);
  auto& f = abre();
  f.t[0]->setText(QStringLiteral("ANTIGA"));
  f.closeForm();

  direitos("cobertura", false, false);
  auto& g = abre();
  g.t[0]->setText(QStringLiteral("SEM DIREITO"));
  g.closeForm();
  EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("ANTIGA"));

  // The update of the row read fails: the row stays as it was.
  direitos("cobertura", true, false);
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), QStringLiteral("COBERTURA"), {QStringLiteral("UPDATE")});
  auto& k = abre();
  k.t[0]->setText(QStringLiteral("NOVA"));
  h.dialogs().expectQuestion(QStringLiteral("Erro "), ui::ScriptedDialogs::Contains);
  k.closeForm();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("ANTIGA"));
}

// The row read at loading takes only what its user changed when the form
// closes: another station's change to another field stays without a
// question; the same field changed both ways is asked about, and No keeps
// the form open showing it as stored.
TEST_F(Cobertura, TheCloseWritesOnlyWhatItsUserChangedOfTheRowItRead) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC")).execute(QString::fromUtf8(sql)); });
  };
  direitos("cobertura", true, false);
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO COBERTURA (NOME, CIDADE) VALUES ('ANTIGA', 'NITEROI')"));
  auto& f = abre();
  outraestacao("UPDATE COBERTURA SET CIDADE = 'RIO'");
  f.t[0]->setText(QStringLiteral("NOVA"));
  f.closeForm();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("NOVA"));
  EXPECT_EQ(coluna("CIDADE").toString(), QStringLiteral("RIO"));

  auto& g = abre();
  outraestacao("UPDATE COBERTURA SET NOME = 'OUTRA'");
  g.t[0]->setText(QStringLiteral("MINHA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: NOME."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  EXPECT_FALSE(g.closeForm());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NOME").toString(), QStringLiteral("OUTRA"));
  EXPECT_EQ(g.t[0]->text(), QStringLiteral("OUTRA"));
  EXPECT_TRUE(g.closeForm());  // nothing changed since: nothing asked
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
