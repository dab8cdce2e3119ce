#include "common/folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/schema.h"
#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_builder.h"
#include "support/test_database.h"

TEST(Folders, CriapastaMakesEveryMissingLevel) {
  QTemporaryDir dir;
  const QString nested = dir.filePath(QStringLiteral("a/b/c"));
  EXPECT_TRUE(common::criapasta(nested));
  EXPECT_TRUE(QDir(nested).exists());
  EXPECT_TRUE(common::criapasta(dir.filePath(QStringLiteral("x/y/"))));
  EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("x/y"))).exists());
  EXPECT_TRUE(common::criapasta(nested));  // existing: nothing changes
}

namespace {

class Captions : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(common::declareSchema);
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
  }
  int rows() { return key(QStringLiteral("BNC1")).scalar(QStringLiteral("SELECT COUNT(*) FROM LINGUAGENS")).toInt(); }
};

}  // namespace

TEST_F(Captions, AreCapturedOnlyForTheCaptureCompanyAndOnlyOnce) {
  ui::FormBase form(QStringLiteral("cadastro"));
  ui::FormBuilder b(form);
  ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
  QPushButton* third = b.add(cmd, 2);
  third->setText(QStringLiteral("D'água"));
  QLabel* label = b.add<QLabel>(QStringLiteral("Label1"));
  label->setText(QStringLiteral("Nome"));

  common::gravalegendas(form, *label);
  EXPECT_EQ(rows(), 0);  // capture is off by default

  common::instalacao().cnpjlegendas = QStringLiteral("11.111.111/1111-80");
  common::gravalegendas(form, *label);
  common::gravalegendas(form, *label);
  common::gravalegendas(form, *third);
  label->setText(QStringLiteral("Nome do Cliente"));
  common::gravalegendas(form, *label);
  EXPECT_EQ(rows(), 3);
  db::RecordSet rs = key(QStringLiteral("BNC1")).query(QStringLiteral("SELECT * FROM LINGUAGENS WHERE CONTROLE = 'cmd'"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs["INDICE"].text(), QStringLiteral("2"));
  EXPECT_EQ(rs["CAPTION"].text(), QStringLiteral("D'água"));
  EXPECT_EQ(rs["FORMULARIO"].text(), QStringLiteral("cadastro"));
}
