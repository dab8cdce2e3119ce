#include "common/executaprocedure.h"

#include <gtest/gtest.h>

#include "common/shared.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

using db::ColumnType;

namespace {

class RunProcedure : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    common::setProcedureTimeout(30000);
    install([](db::Schema& s) {
      s.table(QStringLiteral("mestre2"), QStringLiteral("HIDRO"))
          .col(QStringLiteral("os"), ColumnType::Text, 10)
          .col(QStringLiteral("data"), ColumnType::Date);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    db::procedures().add(
        QStringLiteral("mestre2"), QStringLiteral("LIMPA_NOVA_HIDRO"),
        {{QStringLiteral("@os"), ColumnType::Text, 10}, {QStringLiteral("@data"), ColumnType::Date, 0, QVariant()}},
        [](db::ProcedureCall& call) {
          const auto& c = call.connection();
          c.execute(QStringLiteral("INSERT INTO HIDRO (os, data) VALUES (?, ?)"), {call.value(0), call.value(1)});
          if (call[0].text() == QLatin1String("recusa")) throw db::DbError(db::err::IntegrityViolation, QStringLiteral("x"));
          if (call[0].text() == QLatin1String("tipo")) throw db::DbError(db::err::TypeMismatch, QStringLiteral("x"));
        });
    db::procedures().add(QStringLiteral("mestre5"), QStringLiteral("registra"), {}, [](db::ProcedureCall& call) {
      call.connection().execute(QStringLiteral("INSERT INTO EVENTOS (acao) VALUES ('ok')"));
    });
  }
  int rows(const char* k, const char* table) {
    return key(QString::fromLatin1(k)).scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }
  // The failure's box up to what failed, which the error's own words follow.
  QString failure(const QString& key, const QString& name, int step, int number) {
    return QStringLiteral("Detectado erro em Procedure: %1 : %2 Linha: %3 Erro: %4 - ").arg(key, name).arg(step).arg(number);
  }
};

}  // namespace

TEST_F(RunProcedure, RunsOnTheKeysCatalogWithTheKeyInAnyCase) {
  QString chave = QStringLiteral("bnc3");
  EXPECT_TRUE(
      common::executaprocedure(chave, QStringLiteral("LIMPA_NOVA_HIDRO"), {QStringLiteral("123"), QStringLiteral("05/03/2024")}));
  EXPECT_EQ(chave, QStringLiteral("BNC3"));  // upper-cased in the caller's variable
  EXPECT_EQ(db::toDate(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT data FROM HIDRO"))), QDate(2024, 3, 5));
  for (const char* k : {"logevento", "LogEvento", "BNC2", "bnc6"})
    EXPECT_TRUE(common::executaprocedure(QString::fromLatin1(k), QStringLiteral("REGISTRA"))) << k;
  EXPECT_EQ(rows("BNC2", "EVENTOS"), 4);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(RunProcedure, FailuresAreReportedWithTheirStepAndTheCallerIsTold) {
  struct Case {
    const char* key;
    const char* name;
    common::ProcedureValues values;
    int step;
    int number;
  } cases[] = {
      {"BNC9", "LIMPA_NOVA_HIDRO", {}, 420, db::err::ConnectionClosed},
      {"BNC9", "LIMPA_NOVA_HIDRO", {QStringLiteral("1")}, 220, db::err::ConnectionClosed},
      {"BNC3", "NAO_EXISTE", {}, 420, db::err::CommandError},
      {"BNC3", "NAO_EXISTE", {std::nullopt, QStringLiteral("1")}, 250, db::err::CommandError},
      {"BNC", "LIMPA_NOVA_HIDRO", {QStringLiteral("1")}, 220, db::err::CommandError},  // lives in mestre2 only
      {"BNC3",
       "LIMPA_NOVA_HIDRO",
       {QStringLiteral("1"), QStringLiteral("01/01/2024"), QStringLiteral("x")},
       280,
       db::err::ItemNotFound},
      {"BNC3", "LIMPA_NOVA_HIDRO", {QStringLiteral("1"), QStringLiteral("32/01/2024")}, 420, db::err::ConversionFailed},
      {"BNC3", "LIMPA_NOVA_HIDRO", {QStringLiteral("recusa")}, 420, db::err::IntegrityViolation},
      {"BNC3", "LIMPA_NOVA_HIDRO", {}, 420, db::err::CommandError},  // @os is required
  };
  for (const auto& c : cases) {
    const QString k = QString::fromLatin1(c.key), n = QString::fromLatin1(c.name);
    h.dialogs().expectQuestion(failure(k, n, c.step, c.number), ui::ScriptedDialogs::Contains);
    EXPECT_FALSE(common::executaprocedure(k, n, c.values)) << c.key << " " << c.name;
  }
  // Each box says what failed after the number.
  for (const ui::ShownDialog& d : h.dialogs().shown()) EXPECT_FALSE(d.text.trimmed().endsWith(u'-')) << d.text.toStdString();
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Atenção"));
  EXPECT_EQ(h.dialogs().shown().last().style, ui::vbExclamation | ui::vbOKOnly);
  EXPECT_EQ(rows("BNC3", "HIDRO"), 0);  // nothing of a failed procedure remains
}

TEST_F(RunProcedure, ATypeMismatchIsPassedOverAndAnEmptyTextIsAValue) {
  EXPECT_TRUE(common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LIMPA_NOVA_HIDRO"), {QStringLiteral("tipo")}));
  EXPECT_TRUE(common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LIMPA_NOVA_HIDRO"), {QStringLiteral("")}));
  EXPECT_EQ(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM HIDRO WHERE os = ''")).toInt(), 1);
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
}

TEST_F(RunProcedure, AProcedurePastItsTimeFailsAtTheExecution) {
  db::procedures().add(QStringLiteral("mestre2"), QStringLiteral("LENTA"), {}, [](db::ProcedureCall& call) {
    for (;;) call.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM HIDRO"));
  });
  common::setProcedureTimeout(30);
  h.dialogs().expectQuestion(failure(QStringLiteral("BNC3"), QStringLiteral("LENTA"), 420, db::err::Timeout),
                             ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(common::executaprocedure(QStringLiteral("BNC3"), QStringLiteral("LENTA")));
}
