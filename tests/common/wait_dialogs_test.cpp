#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "common/dialog_forms.h"
#include "common/encerra.h"
#include "common/host_services.h"
#include "common/leiame.h"
#include "common/rpause.h"
#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/qt_print.h"

namespace {

class Espera : public ::testing::Test {
 protected:
  FormHarness h;
  void SetUp() override { testsupport::resetProgramState(); }
  void TearDown() override { testsupport::resetProgramState(); }

  // Runs aguarda with the clock moving `passo` ms at each turn of the event
  // loop; returns the turns it took and what `olhar` saw at each.
  int aguarda(int ms, int passo, std::function<void(common::rpause&)> olhar = {}) {
    int voltas = 0;
    QTimer relogio;
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      ++voltas;
      if (olhar)
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* janela = qobject_cast<common::rpause*>(w)) olhar(*janela);
      h.clock().advance(passo);
    });
    relogio.start();
    common::aguarda(ms);
    return voltas;
  }
};

TEST_F(Espera, AguardaTurnsTheEventLoopUntilTheTimeHasPassed) {
  EXPECT_LE(aguarda(0, 1000), 1);
  const qint64 inicio = h.clock().msecs();
  EXPECT_GE(aguarda(3000, 500), 6);
  EXPECT_GE(h.clock().msecs() - inicio, 3000);
  EXPECT_LT(h.clock().msecs() - inicio, 4000);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<common::rpause*>(w) && w->isVisible());
}

TEST_F(Espera, TheClockRaisesTheCancellationFlagAtItsThirdTickOnly) {
  common::Shared& s = common::shared();
  s.tiponota = 4;
  s.aguardacancelamento = true;
  int batidasAoLevantar = -1;
  int batidas = 0;
  aguarda(12000, 250, [&](common::rpause& r) {
    if (s.esperaconcluida && batidasAoLevantar < 0) batidasAoLevantar = r.batidas();
    batidas = r.batidas();
  });
  EXPECT_TRUE(s.esperaconcluida);
  EXPECT_EQ(batidasAoLevantar, 3);
  EXPECT_GE(batidas, 11);  // the clock kept turning to the end

  // Another kind of note, or no cancellation, leaves the flag alone.
  for (auto [tipo, cancelando] : {std::pair{2, true}, {4, false}}) {
    s.esperaconcluida = false;
    s.tiponota = qint16(tipo);
    s.aguardacancelamento = cancelando;
    aguarda(5000, 500);
    EXPECT_FALSE(s.esperaconcluida) << tipo;
  }
}

TEST_F(Espera, TheHandGoesRoundTheFace) {
  common::rpause r;
  r.load();
  for (common::Ponteiro* p : r.Line1) EXPECT_TRUE(p->isHidden());
  h.open(&r);
  EXPECT_TRUE(r.Line1[0]->isVisible());
  h.clock().advance(1000);
  EXPECT_TRUE(r.Line1[1]->isVisible());
  EXPECT_FALSE(r.Line1[0]->isVisible());
  h.clock().advance(10000);  // the eleventh tick reaches the last hour and clears it
  EXPECT_EQ(r.posicao(), 0);
  for (common::Ponteiro* p : r.Line1) EXPECT_FALSE(p->isVisible());
  h.clock().advance(1000);
  EXPECT_TRUE(r.Line1[0]->isVisible());
  EXPECT_EQ(r.posicao(), 1);
  r.closeForm();
}

// The main window's toolbar, which the notices hide.
class Inicio : public ui::FormBase {
 public:
  Inicio() : ui::FormBase(QStringLiteral("inicio")) {
    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
  }
  QToolBar* barra;
};

TEST_F(Espera, EncerraShowsTheUserAndHidesTheToolbarWhenItCloses) {
  common::registerDialogForms(ui::forms());
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Inicio>(); });
  auto* inicio = static_cast<Inicio*>(ui::forms().get(QStringLiteral("inicio")));
  inicio->barra->show();
  common::servicos().usuariologado = [] { return QStringLiteral("ANA"); };
  auto* aviso = static_cast<common::Encerra*>(ui::forms().get(QStringLiteral("Encerra")));
  EXPECT_EQ(aviso->Label1->text(), QStringLiteral("Aguarde... Encerrando..."));
  EXPECT_EQ(aviso->Label2->text(), QStringLiteral("ANA"));
  aviso->Label1->setText(QStringLiteral("Aguarde... Pesquisando..."));
  aviso->show();
  aviso->hide();  // callers may show it again
  EXPECT_FALSE(inicio->barra->isHidden());
  ui::forms().unload(QStringLiteral("Encerra"));
  EXPECT_TRUE(inicio->barra->isHidden());
}

TEST_F(Espera, AdjClosesItselfAndOffersTheScreensHelp) {
  common::registerDialogForms(ui::forms());
  QStringList ajuda;
  common::servicos().ajudageral = [&](const QString& legenda) { ajuda << legenda; };
  ui::forms().get(QStringLiteral("adj"))->setWindowTitle(QStringLiteral("Tela"));
  ui::forms().show(QStringLiteral("adj"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !ajuda.isEmpty(); }));
  EXPECT_EQ(ajuda, QStringList{QStringLiteral("Tela")});
  h.settle();
  EXPECT_EQ(ajuda, QStringList{QStringLiteral("Tela")});
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("adj")), nullptr);
}

class Leiame : public Espera {
 protected:
  void SetUp() override {
    Espera::SetUp();
    common::registerDialogForms(ui::forms());
    QDir(h.dataFolder()).mkpath(QStringLiteral("documentos"));
    pasta = h.dataFolder() + QStringLiteral("/documentos/");
    common::servicos().pastadocumentos = [this] { return pasta; };
  }
  QString pasta;
};

TEST_F(Leiame, ShowsTheFileAndLetsTheUserGoOnAfterFiveSeconds) {
  QFile f(pasta + QStringLiteral("cce.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("Carta de correção\r\nsegunda linha").toUtf8());
  f.close();
  common::shared().arquivoanexo = QStringLiteral("cce.txt");
  auto& l = static_cast<common::leiame&>(h.open(QStringLiteral("leiame")));
  EXPECT_EQ(l.windowTitle(), QStringLiteral("Leia-Me"));
  EXPECT_TRUE(l.Text1->toPlainText().startsWith(QStringLiteral("Carta de correção")));
  EXPECT_TRUE(common::shared().arquivoanexo.isEmpty());
  h.clock().advance(4999);
  EXPECT_FALSE(l.CommandXPFree1->isEnabled());
  h.clock().advance(1);
  EXPECT_TRUE(l.CommandXPFree1->isEnabled());
  h.click(QStringLiteral("CommandXPFree1"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("leiame")), nullptr);
}

TEST_F(Leiame, AMissingFileOrOneOutsideTheFolderClosesTheWindowSilently) {
  QFile fora(h.dataFolder() + QStringLiteral("/segredo.txt"));
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  fora.write("x");
  fora.close();
  ASSERT_TRUE(QFile::link(fora.fileName(), pasta + QStringLiteral("atalho.txt")));
  QDir(pasta).mkdir(QStringLiteral("sub"));
  ASSERT_TRUE(QFile::link(h.dataFolder(), pasta + QStringLiteral("sub/acima")));
  for (const char* nome : {"naoexiste.txt", "../segredo.txt", "atalho.txt", "sub/acima/segredo.txt"}) {
    common::shared().arquivoanexo = QString::fromLatin1(nome);
    ui::forms().show(QStringLiteral("leiame"));
    EXPECT_TRUE(QTest::qWaitFor([] { return common::shared().arquivoanexo.isEmpty(); })) << nome;
    h.settle();
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("leiame")), nullptr) << nome;
    EXPECT_TRUE(common::shared().arquivoanexo.isEmpty());
  }
}

}  // namespace
