// Screens a new user meets, opened through the program at the smallest
// station's screen: the note form's instalments, every box whole in each
// way they are entered; and forms whose boxes each have a caption, with no
// frame or label captioned by a lone "-".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "harbora/frmftp.h"
#include "layout/layout_faults.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/ui/form_registry.h"
#include "security/logged_user.h"
#include "security/rights_list.h"
#include "security/user_record.h"
#include "shell/inicio/inicio.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace {

// The offscreen platform gets the smallest station's screen before the
// application starts, as the other layout tests of this program have it.
const bool screenChosen = [] {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVENDO_SOURCE_DIR "/tests/layout/screen-1366x768.json");
  return true;
}();

class Programa : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir programa, dados;

  void SetUp() override {
    DbTest::SetUp();
    h.dialogs().setStrict(false);
    core::startup().pastaprograma = programa.path();
    core::startup().pastadados = dados.path() + u'/';
    wiring::wireProgram();
    db::installTables(database(), db::schema().tables());
    security::ListaDireitos direitos;
    direitos.listaitens();
    for (security::ItemDireitos& l : direitos.linhas()) l.gravar = l.consultar = l.alterar = l.excluir = l.imprimir = true;
    ASSERT_EQ(security::gravausuario(common::bancsenha(),
                                     {QStringLiteral("ANA"), QStringLiteral("senha"), QStringLiteral("ana@exemplo.com.br"), true, true},
                                     direitos, security::usuario()),
              security::RecusaUsuario::Nenhuma);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().administrador = true;
    ui::FormBase& janela = h.open(QStringLiteral("inicio"));
    const int titulo = janela.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    janela.setGeometry(QRect(QPoint(0, titulo), QSize(1366, 768 - titulo)));
    h.settle();
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
  }
};

// Registers and a wallet under names of the length a user gives them; the
// instalments typed in days, a register chosen with its wallet, a term
// typed, then the scale panel of "Pré def" over the frame: each time the
// window stays inside the form area and every box shows whole.
TEST_F(Programa, EveryBoxOfTheInstalmentsShowsWholeInEachEntryMode) {
  const QString cnpj = common::empresa().cnpjempresa;
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO CAIXAS (Descricao, Banco, cnpj) VALUES (?, '001', ?), (?, '104', ?)"),
                                     {QStringLiteral("BANCO DO BRASIL AG 1234"), cnpj, QStringLiteral("CAIXA GERAL"), cnpj});
  key(QStringLiteral("BNC1")).execute(
      QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], cnpj) VALUES ('001', '17', ?, ?)"),
      {QStringLiteral("COBRANCA SIMPLES"), cnpj});
  shell::inicio& janela = *shell::janelaprincipal();
  for (const int tipo : {1, 3, 4, 5}) {
    SCOPED_TRACE(tipo);
    common::shared().tiponota = qint16(tipo);
    ui::forms().show(QStringLiteral("pedidos"), ui::ShowMode::Free);
    QPointer<ui::FormBase> f = ui::forms().loaded(QStringLiteral("pedidos"));
    ASSERT_TRUE(f);
    f->window()->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(f->window()));
    h.settle();
    auto* moldura = qobject_cast<QMdiSubWindow*>(f->parentWidget());
    ASSERT_TRUE(moldura);
    QStringList faults;
    const auto confere = [&](const QString& quando) {
      h.settle();
      QStringList agora = layoutcheck::windowFaults(QStringLiteral("pedidos"), moldura->size(),
                                                    {janela.mdi->viewport()->size(), QStringLiteral("the main window's form area")}) +
                          layoutcheck::widgetFaults(*f);
      // A wallet list shows its wallet on its one row, not scrolled.
      for (int i = 0; i < 10; ++i) {
        auto* lista = f->control<QListWidget>(QStringLiteral("List1(%1)").arg(i));
        if (lista->count() > 0 && (lista->horizontalScrollBar()->isVisible() ||
                                   lista->viewport()->width() < lista->sizeHintForColumn(0) ||
                                   lista->viewport()->height() < lista->sizeHintForRow(0)))
          agora << QStringLiteral("List1(%1) shows %2x%3 px of \"%4\", which needs %5x%6")
                       .arg(i)
                       .arg(lista->viewport()->width())
                       .arg(lista->viewport()->height())
                       .arg(lista->item(0)->text())
                       .arg(lista->sizeHintForColumn(0))
                       .arg(lista->sizeHintForRow(0));
      }
      for (const QString& falta : agora) faults << quando + QStringLiteral(": ") + falta;
    };
    f->control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
    f->control<QCheckBox>(QStringLiteral("CheckboxXPFree1"))->setChecked(true);
    confere(QStringLiteral("in days"));
    auto* caixa = f->control<QComboBox>(QStringLiteral("c(2)"));
    caixa->setCurrentIndex(caixa->findText(QStringLiteral("1-BANCO DO BRASIL AG 1234")));
    h.settle();
    EXPECT_EQ(f->control<QListWidget>(QStringLiteral("List1(0)"))->count(), 1);
    auto* prazo = f->control<QLineEdit>(QStringLiteral("t(12)"));
    prazo->setFocus();
    QTest::keyClicks(prazo, QStringLiteral("30"));
    QTest::keyClick(prazo, Qt::Key_Tab);
    h.settle();
    EXPECT_FALSE(f->control<QLineEdit>(QStringLiteral("t(70)"))->text().isEmpty());
    confere(QStringLiteral("a register chosen, a term typed"));
    f->control<QPushButton>(QStringLiteral("CommandXPFree16"))->click();
    confere(QStringLiteral("with the scale panel"));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
    moldura->close();
    h.settle();
  }
}

// The cash register's bank and holder boxes have their captions; the slip
// form's frame and Harbora's panels carry no "-" for a caption.
TEST_F(Programa, EveryBoxHasItsCaptionAndNoFrameIsCaptionedByALoneDash) {
  struct Caso {
    const char* form;
    std::vector<const char*> caixas;  // each captioned by a label naming it
  };
  const Caso casos[] = {{"replan", {"Combo1(0)", "t(6)"}}, {"contfaixa", {}}, {"frmftp", {}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.form);
    QPointer<ui::FormBase> f;
    std::unique_ptr<ui::FormBase> proprio;
    if (QLatin1String(c.form) == QLatin1String("frmftp")) {
      proprio = std::make_unique<harbora::frmftp>(QDir::tempPath());
      proprio->load();
      proprio->show();
      f = proprio.get();
    } else {
      ui::forms().show(QString::fromLatin1(c.form), ui::ShowMode::Free);
      f = ui::forms().loaded(QString::fromLatin1(c.form));
    }
    ASSERT_TRUE(f);
    h.settle();
    for (const QGroupBox* quadro : f->findChildren<QGroupBox*>())
      EXPECT_NE(quadro->title().trimmed(), QStringLiteral("-")) << layoutcheck::pathOf(*quadro, *f).toStdString();
    for (const QLabel* rotulo : f->findChildren<QLabel*>())
      EXPECT_NE(rotulo->text().trimmed(), QStringLiteral("-")) << layoutcheck::pathOf(*rotulo, *f).toStdString();
    for (const char* nome : c.caixas) {
      QWidget* caixa = f->control(QString::fromLatin1(nome));
      ASSERT_TRUE(caixa) << nome;
      const QList<QLabel*> rotulos = f->findChildren<QLabel*>();
      EXPECT_TRUE(std::any_of(rotulos.begin(), rotulos.end(),
                              [&](const QLabel* r) { return r->buddy() == caixa && !r->text().trimmed().isEmpty(); }))
          << nome << " has no caption";
    }
    if (!proprio) {
      f->closeForm();
      h.settle();
    }
  }
}

}  // namespace
