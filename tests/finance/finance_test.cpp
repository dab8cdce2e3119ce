#include <gtest/gtest.h>

#include <QTableView>

#include "common/pickers.h"
#include "common/report_staging.h"
#include "common/shared.h"
#include "finance/forms.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "finance/selcusto.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class Finance : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    install(finance::declareSchema);
    finance::registerProcedures(db::procedures());
    finance::registerForms(ui::forms());
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  int linhas(const char* tabela) {
    return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(tabela))).toInt();
  }
};

class CostCentres : public Finance {
 protected:
  void SetUp() override {
    Finance::SetUp();
    bnc().execute(
        QStringLiteral("INSERT INTO [CENTRO DE CUSTO] ([PRIMEIRO NIVEL], DESCRICAO) VALUES ('1', 'ADMINISTRATIVO'), ('3', 'PRODUCAO'), ('4', 'VAZIO')"));
    bnc().execute(
        QStringLiteral("INSERT INTO [NIVEL DE CENTRO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, HISTORICO, [CUSTO FIXO], [CUSTO PRODUCAO]) "
                       "VALUES ('1', '1.1', 'ESCRITORIO', TRUE, FALSE), "
                       "('3', '3.1', 'OFICINA', FALSE, TRUE), ('3', '3.2', 'RECARGA', FALSE, TRUE)"));
    bnc().execute(
        QStringLiteral("INSERT INTO [SECCAO DE CUSTO] ([PRIMEIRO NIVEL], NIVEL, CODIGO, [HISTÓRICO]) VALUES ('3', '3.1', '3.1.05', 'PECAS'), "
                       "('3', '3.2', '3.2.01', 'PO QUIMICO'), ('1', '1.1', '1.1.01', 'ALUGUEL')"));
  }
  static void linha(QTableView& g, int r) { g.setCurrentIndex(g.model()->index(r, 0)); }
  static void tecla(void (finance::selcusto::*handler)(int&, int), finance::selcusto& f, int codigo) { (f.*handler)(codigo, 0); }
};

TEST_F(CostCentres, WalkingDownTheLevelsGivesTheCostCentresCode) {
  h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) {
    auto& f = static_cast<finance::selcusto&>(base);
    EXPECT_EQ(f.height(), finance::selcusto::Altura1);
    EXPECT_EQ(f.Table4->model()->rowCount(), 3);
    linha(*f.Table4, 2);  // a first level without sub-levels
    tecla(&finance::selcusto::Table4_KeyDown, f, ui::vbKeyReturn);
    EXPECT_EQ(f.table3->model()->rowCount(), 0);
    f.table3_Escolha();  // nothing to choose
    tecla(&finance::selcusto::table3_KeyDown, f, ui::vbKeyEscape);
    EXPECT_EQ(f.height(), finance::selcusto::Altura1);
    linha(*f.Table4, 1);
    f.Table4_Escolha();
    ASSERT_EQ(f.table3->model()->rowCount(), 2);
    linha(*f.table3, 1);
    tecla(&finance::selcusto::table3_KeyDown, f, ui::vbKeyReturn);
    EXPECT_EQ(f.height(), finance::selcusto::Altura3);
    ASSERT_EQ(f.tab3->model()->rowCount(), 1);
    tecla(&finance::selcusto::tab3_KeyDown, f, ui::vbKeyEscape);
    EXPECT_EQ(f.height(), finance::selcusto::Altura2);
    tecla(&finance::selcusto::table3_KeyDown, f, ui::vbKeyReturn);
    linha(*f.tab3, 0);
    f.tab3_Escolha();
  });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("3.2.01"));

  h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) {
    auto& f = static_cast<finance::selcusto&>(base);
    EXPECT_TRUE(f.table3->isHidden());  // a fresh picker
    tecla(&finance::selcusto::Table4_KeyDown, f, ui::vbKeyEscape);
  });
  EXPECT_EQ(common::escolhecusto(), QStringLiteral("."));
}

TEST_F(CostCentres, OverTheCashRegisterFormTheSubLevelIsTheChoice) {
  for (const char* legenda : {"Criar Caixa", "Criar Caixas"}) {
    auto* caixa = new ui::FormBase(QStringLiteral("replan"));
    caixa->setWindowTitle(QString::fromLatin1(legenda));
    h.open(caixa);
    h.dialogs().expectModal(QStringLiteral("selcusto")).then([](ui::FormBase& base) {
      auto& f = static_cast<finance::selcusto&>(base);
      linha(*f.Table4, 0);
      f.Table4_Escolha();
      linha(*f.table3, 0);
      f.table3_Escolha();
      if (f.isLoaded()) {  // the third level opened instead
        linha(*f.tab3, 0);
        f.tab3_Escolha();
      }
    });
    EXPECT_EQ(common::escolhecusto(), QString::fromLatin1(QByteArray(legenda) == "Criar Caixa" ? "1.1" : "1.1.01")) << legenda;
    caixa->closeForm();
  }
}

class CashFlow : public Finance {
 protected:
  void SetUp() override {
    Finance::SetUp();
    const auto& bnc1 = key(QStringLiteral("BNC1"));
    const struct {
      const char* codigo;
      const char* data;
      double valor;
      const char* tipo;
      int caixa;
    } movimentos[] = {
        {"A1", "2024-02-28 10:00:00", 100, "E", 3}, {"A2", "2024-03-01 09:00:00", 50, "E", 3},
        {"A3", "2024-03-01 18:30:00", 20, "S", 3},  {"A4", "2024-03-31 23:59:00", 5, "T", 3},
        {"A5", "2024-03-02 12:00:00", 999, "E", 4}, {"A6", "2024-04-01 00:00:00", 7, "E", 3},
    };
    for (const auto& m : movimentos)
      bnc1.execute(
          QStringLiteral("INSERT INTO CAIXA (CODIGO, [NOME DO DESTINO], [DATA MOVIMENTO], VALOR, [TIPO DE MOVIMENTO], caixa) "
                         "VALUES (?, 'X', ?, ?, ?, ?)"),
          {QString::fromLatin1(m.codigo), QDateTime::fromString(QString::fromLatin1(m.data), Qt::ISODate),
           QVariant::fromValue(db::Money::fromDouble(m.valor)), QString::fromLatin1(m.tipo), m.caixa});
    s.datainicial = QStringLiteral("01/03/2024");
    s.datafinal = QStringLiteral("31/03/2024");
  }
  void caixa(const QString& resposta) { h.dialogs().expectInput(QStringLiteral("informe o Número do caixa!!")).answer(resposta); }
  // The register asked, and its cash flow over the period of the program.
  bool fluxo() {
    const std::optional<qint16> numero = common::pedecaixa();
    return numero && common::preparafluxocaixa(bnc(), s.datainicial, s.datafinal, *numero);
  }
};

TEST_F(CashFlow, StagesTheRegistersDaysWithTheBalanceCarriedOver) {
  bnc().execute(QStringLiteral("INSERT INTO FLUXO (CAIXA) VALUES (9)"));
  caixa(QStringLiteral("3"));
  ASSERT_TRUE(fluxo());
  EXPECT_EQ(s.resposta, 3);
  EXPECT_EQ(linhas("PREFLUXO"), 3);
  const db::RecordSet dias =
      bnc().query(QStringLiteral("SELECT DATA, [SALDO ANTERIOR], ENTRADAS, SAIDAS, SALDO FROM FLUXO ORDER BY DATA"));
  ASSERT_EQ(dias.count(), 2);  // the earlier rows are gone
  EXPECT_EQ(dias.valueAt(0, 0).toDate(), QDate(2024, 3, 1));
  EXPECT_EQ(db::toMoney(dias.valueAt(0, 1)), db::Money::fromUnits(100));
  EXPECT_EQ(db::toMoney(dias.valueAt(0, 2)), db::Money::fromUnits(50));
  EXPECT_EQ(db::toMoney(dias.valueAt(0, 3)), db::Money::fromUnits(20));
  EXPECT_EQ(db::toMoney(dias.valueAt(0, 4)), db::Money::fromUnits(130));
  EXPECT_EQ(db::toMoney(dias.valueAt(1, 4)), db::Money::fromUnits(125));  // a reversal takes off
}

TEST_F(CashFlow, RegisterZeroAnUnreadableAnswerOrAFailureStageNothing) {
  bnc().execute(QStringLiteral("INSERT INTO FLUXO (CAIXA) VALUES (9)"));
  caixa(QStringLiteral("0"));
  h.dialogs().expectQuestion(QStringLiteral("Caixa zero não Existe!!"));
  EXPECT_FALSE(fluxo());
  for (const char* resposta : {"", "três", "40000"}) {
    caixa(QString::fromUtf8(resposta));
    EXPECT_FALSE(fluxo()) << resposta;
  }
  EXPECT_EQ(linhas("FLUXO"), 1);

  // A period that is no date fails in the last procedure: the clearing goes too.
  s.datainicial = QStringLiteral("32/13/2024");
  caixa(QStringLiteral("3"));
  h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure"), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(fluxo());
  EXPECT_EQ(linhas("FLUXO"), 1);
}

}  // namespace
