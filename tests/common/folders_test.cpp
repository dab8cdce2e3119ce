#include "common/folders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "common/caption_record.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/schema.h"
#include "platform/db/record_set.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_builder.h"
#include "support/key_turns.h"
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

TEST(Folders, DentrodapastaResolvesLinksAndDotDotBeforeComparing) {
  QTemporaryDir dir;
  const QString t = dir.path() + u'/';
  for (const char* d : {"docs/sub", "docs2", "fora/fundo"}) ASSERT_TRUE(QDir().mkpath(t + QString::fromLatin1(d)));
  for (const char* f : {"docs/a.txt", "docs/sub/b.txt", "docs2/c.txt", "fora/segredo.txt"}) {
    QFile file(t + QString::fromLatin1(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const std::pair<const char*, const char*> links[] = {{"fora", "docs/saida"},
                                                       {"fora/segredo.txt", "docs/atalho.txt"},
                                                       {"docs/a.txt", "docs/interno.txt"},
                                                       {"nada/x", "docs/quebrado"},
                                                       {"fora/fundo", "docs/fundo"},
                                                       {"docs", "ligada"},
                                                       {"docs/laco", "docs/laco"}};
  for (const auto& [target, link] : links)
    ASSERT_TRUE(QFile::link(t + QString::fromLatin1(target), t + QString::fromLatin1(link))) << link;

  struct Case {
    const char* caminho;
    const char* pasta;
    bool dentro;
  };
  const Case cases[] = {
      {"docs/a.txt", "docs", true},
      {"docs/./sub/b.txt", "docs", true},
      {"docs/sub/../a.txt", "docs", true},
      {"docs/novo/relatorio.pdf", "docs", true},  // a file still to be written
      {"docs/interno.txt", "docs", true},         // a link that stays inside
      {"docs/a.txt", "ligada", true},             // the folder named through a link
      {"ligada/sub/b.txt", "docs", true},
      {"docs/../fora/segredo.txt", "docs", false},
      {"docs/sub/../../fora/segredo.txt", "docs", false},
      {"docs/novo/../../fora/segredo.txt", "docs", false},
      {"docs/saida/segredo.txt", "docs", false},     // a folder link pointing outside
      {"docs/saida/novo.pdf", "docs", false},        // a new file through it
      {"docs/atalho.txt", "docs", false},            // a file link pointing outside
      {"docs/fundo/../segredo.txt", "docs", false},  // ".." leaves the link's target
      {"ligada/saida/segredo.txt", "ligada", false},
      {"docs/quebrado", "docs", false},  // a link to nowhere
      {"docs/laco/x", "docs", false},
      {"docs2/c.txt", "docs", false},  // a sibling sharing the prefix
      {"docs", "docs", false},         // the folder itself
      {"docs/", "docs", false},
      {"", "docs", false},
      {"docs/a.txt", "", false},
  };
  for (const Case& c : cases) {
    const QString caminho = *c.caminho ? t + QString::fromLatin1(c.caminho) : QString();
    const QString pasta = *c.pasta ? t + QString::fromLatin1(c.pasta) : QString();
    EXPECT_EQ(common::dentrodapasta(caminho, pasta), c.dentro) << c.caminho << " in " << c.pasta;
  }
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

// A caption seen by two stations at once is stored once.
TEST_F(Captions, ACaptionTwoStationsSeeAtOnceIsStoredOnce) {
  const testsupport::EscritaDaChave casos[] = {
      {"a caption",
       [](db::ConnectionSet& s) {
         common::gravalegenda(s.get(QStringLiteral("BNC1")),
                              {QStringLiteral("cmd"), QStringLiteral("cadastro"), QStringLiteral("Gravar"), QStringLiteral("1")});
       },
       "BNC1", "SELECT COUNT(*) FROM LINGUAGENS WHERE CONTROLE = 'cmd'"},
  };
  testsupport::umalinhaporchave(testDatabase(), casos, {QStringLiteral("BNC1")});
}
