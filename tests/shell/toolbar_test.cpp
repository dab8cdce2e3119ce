// The main window's toolbar and its update check timer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include "common/update_settings.h"
#include "core/settings_file.h"
#include "platform/net/update_publisher.h"
#include "platform/ui/clock.h"
#include "shell/abertura.h"
#include "shell_fixture.h"
#include "support/program_tables.h"

namespace {

// Finds a button by the legend it has now, or gives nullptr. The help button changes its legend
// when clicked, so it has to be looked up again under the new one.
QAction* botao(shell::inicio& j, const QString& legenda) {
  for (QAction* a : j.Toolbar1->actions())
    if (a->text() == legenda) return a;
  return nullptr;
}

}  // namespace

TEST_F(ShellTest, TheToolbarHasFifteenPositionsAndTheHelpButtonThirteenth) {
  shell::inicio& j = janela();
  const QList<QAction*> a = j.Toolbar1->actions();
  // Stops the test on a wrong size, because the loop below indexes up to 14.
  ASSERT_EQ(a.size(), 15);
  const char* legendas[] = {"Configurações", "Arquivos",      "Emails",      "Relação Anual",
                            "Atualizações",  "Efetuar Login", "Desat Ajuda", "Pedidos Web"};
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i + 1);
    // Odd indexes are the hidden, empty positions between buttons. Even ones map to the legends by
    // halves: index 12 is legendas[6], "Desat Ajuda".
    if (i % 2 == 1) {
      EXPECT_FALSE(a[i]->isVisible());
      EXPECT_TRUE(a[i]->text().isEmpty());
    } else {
      EXPECT_EQ(a[i]->text(), QString::fromUtf8(legendas[i / 2]));
    }
  }
  EXPECT_EQ(a[12]->property("Key").toString(), QStringLiteral("h"));
}

TEST_F(ShellTest, TheToolbarFiguresAreTheStylesStandardOnesAtEverySizeAndState) {
  shell::inicio& j = janela();
  // "Atualizações" is missing from this table because it has no icon, which the last line of the
  // test checks.
  const struct {
    const char* legenda;
    QStyle::StandardPixmap figura;
  } botoes[] = {{"Configurações", QStyle::SP_FileDialogDetailedView},
                {"Arquivos", QStyle::SP_DirOpenIcon},
                {"Emails", QStyle::SP_FileDialogContentsView},
                {"Relação Anual", QStyle::SP_FileDialogDetailedView},
                {"Efetuar Login", QStyle::SP_DialogApplyButton},
                {"Desat Ajuda", QStyle::SP_MessageBoxQuestion},
                {"Pedidos Web", QStyle::SP_DriveNetIcon}};
  for (const auto& b : botoes) {
    SCOPED_TRACE(b.legenda);
    const QIcon figura = botao(j, QString::fromUtf8(b.legenda))->icon();
    const QIcon padrao = j.style()->standardIcon(b.figura);
    // Without this, a missing icon could pass the comparisons below if the style had none either.
    ASSERT_FALSE(figura.isNull());
    EXPECT_EQ(figura.availableSizes(), padrao.availableSizes());
    // The toolbar's own size, a small one and a large one, each in two modes, make six comparisons
    // per button.
    for (const QSize tamanho : {j.Toolbar1->iconSize(), QSize(16, 16), QSize(48, 48)})
      for (const QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled}) {
        SCOPED_TRACE(testing::Message() << tamanho.width() << (modo == QIcon::Normal ? " normal" : " disabled"));
        EXPECT_EQ(figura.actualSize(tamanho, modo), padrao.actualSize(tamanho, modo));
        // Compared as images, because QPixmap has no comparison of its contents.
        EXPECT_EQ(figura.pixmap(tamanho, modo).toImage(), padrao.pixmap(tamanho, modo).toImage());
      }
  }
  EXPECT_TRUE(botao(j, QStringLiteral("Atualizações"))->icon().isNull());
}

TEST_F(ShellTest, TheHelpButtonSwitchesTheUsersRowAndTheMarkerFile) {
  usuario(QStringLiteral("ANA"));
  shell::inicio& j = abrejanela();
  // The marker file stands for help switched off: it appears with the first click and goes with
  // the second.
  const QString marca = emprograma(QStringLiteral("atalho.txt"));
  const db::Connection& bnc2 = key(QStringLiteral("BNC2"));
  // One click has to change five things together: the marker file, the user's flag, the shared
  // flag, the button's legend and the user's row in EXIBIR.
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Desat Ajuda")));
  EXPECT_TRUE(QFile::exists(marca));
  EXPECT_FALSE(security::usuario().ajudaativa);
  EXPECT_FALSE(common::shared().mostraratalhos);
  EXPECT_EQ(j.Toolbar1->actions()[12]->text(), QStringLiteral("Ativar Ajuda"));  // one case per click
  EXPECT_FALSE(bnc2.scalar(QStringLiteral("SELECT exibir FROM EXIBIR WHERE usuario = 'ANA'")).toBool());

  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Ativar Ajuda")));
  EXPECT_FALSE(QFile::exists(marca));
  EXPECT_TRUE(security::usuario().ajudaativa);
  EXPECT_EQ(bnc2.scalar(QStringLiteral("SELECT COUNT(*) FROM EXIBIR")).toInt(), 1);  // the same row
  EXPECT_TRUE(bnc2.scalar(QStringLiteral("SELECT exibir FROM EXIBIR WHERE usuario = 'ANA'")).toBool());

  // An existing marker is left as it is.
  escreve(marca, "antes");
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Desat Ajuda")));
  QFile f(marca);
  f.open(QIODevice::ReadOnly);
  // The file keeps its earlier content, so switching help off neither truncates nor rewrites a
  // marker that is already there.
  EXPECT_EQ(f.readAll(), QByteArray("antes"));
}

TEST_F(ShellTest, TheMenuButtonsPopUpTheirMenusWhenTheyMayBeUsed) {
  shell::inicio& j = abrejanela();
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Arquivos")));
  EXPECT_TRUE(j.cad->isVisible());
  // The menu is closed before the next click, so that only one popup is open at a time.
  j.cad->hide();
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Configurações")));
  EXPECT_TRUE(j.confg->isVisible());
  j.confg->hide();
  // Only the menu's own action is disabled. The toolbar click is still delivered, so the handler
  // has to look at the menu's state before it pops it up.
  j.confg->menuAction()->setEnabled(false);  // "Configur" not granted
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Configurações")));
  EXPECT_FALSE(j.confg->isVisible());
}

TEST_F(ShellTest, MovingOverTheToolbarClosesTheTips) {
  shell::inicio& j = abrejanela();
  ui::forms().show(QStringLiteral("dicas"));
  ASSERT_NE(ui::forms().loaded(QStringLiteral("dicas")), nullptr);
  // The event goes straight to the toolbar, which tests the reaction to the pointer entering and
  // not just the handler called by hand below.
  QEvent entra(QEvent::Enter);
  QCoreApplication::sendEvent(j.Toolbar1, &entra);
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("dicas")), nullptr);
  j.Toolbar1_MouseMove();  // nothing open: nothing happens
}

TEST_F(ShellTest, WebOrdersListTheNamedSalesmenOnTheStartPage) {
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")}});
  // Three-digit codes and a salesman without a name, as older registers
  // left them: the salesmen register keeps five digits and never a null name.
  key(QStringLiteral("BNC"))
      .execute(QStringLiteral(
          "INSERT INTO VENDEDOR ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('002', 'joão'), ('001', NULL), ('003', 'Ana')"));
  shell::inicio& j = abrejanela();
  auto* pagina = qobject_cast<shell::Abertura*>(ui::forms().loaded(QStringLiteral("Abertura")));
  ASSERT_NE(pagina, nullptr);
  shell::Abertura::PedidosWeb& painel = pagina->pedidosweb();
  // A leftover date, so that the empty field checked below proves the button clears it.
  painel.Text1->setText(QStringLiteral("01/01/2024"));
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Pedidos Web")));
  EXPECT_TRUE(painel.vbActiveContainer2->isVisible());
  EXPECT_TRUE(painel.Text1->text().isEmpty());
  // Three salesmen are stored but two are listed: the one with a null name is left out.
  ASSERT_EQ(painel.Combo1->count(), 2);
  // The entry is the code, a dash and the name in capitals, accents included. JOÃO stands before
  // ANA, so the list is not in name order.
  EXPECT_EQ(painel.Combo1->itemText(0), QStringLiteral("002-JOÃO"));
  EXPECT_EQ(painel.Combo1->itemText(1), QStringLiteral("003-ANA"));
}

TEST_F(ShellTest, UpdatesStopTheCheckAndLoginHidesTheWindow) {
  shell::inicio& j = abrejanela();
  // Queued before the click because the download window is modal; the script closes it at once.
  h.dialogs().expectModal(QStringLiteral("download")).then([](ui::FormBase& f) { f.closeForm(); });
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Atualizações")));
  EXPECT_FALSE(j.Timer4->isEnabled());
  // An empty form takes the place of the login, which is opened by its registered name.
  registra(QStringLiteral("senhas"));
  j.Toolbar1_ButtonClick(botao(j, QStringLiteral("Efetuar Login")));
  EXPECT_FALSE(j.isVisible());
  EXPECT_NE(ui::forms().loaded(QStringLiteral("senhas")), nullptr);
}

// The update check, in temporary folders with the test clock.
class UpdateTimer : public ShellTest {
 protected:
  // Holds the signing key of the test. Its public half goes into the program's settings, so
  // downloads signed by it are the ones that verify.
  Publisher publicador;
  QString baixado;
  QString instalado;

  // Sets up an update that would be offered: signed, under the installed program's name and two
  // days newer. Each test then changes what it needs to.
  void SetUp() override {
    ShellTest::SetUp();
    core::writeSettingsFile(
        programa.path(), {QStringLiteral("(embutido)"), 1, QStringLiteral("tarvendo"), QStringLiteral("s3gredo"), dados.path()});
    installSettings(programa.path(), "[atualizacao]\nchave=" + publicador.publicKey().toLatin1() + '\n');
    baixado = emdados(QStringLiteral("downloads/tarvendo"));
    instalado = emprograma(QStringLiteral("tarvendo"));
    escreve(instalado, "velho");
    escreve(baixado, "novo");
    // Signed after the download is written, so the manifest matches the content "novo". Other
    // content fails the check, and writing "novo" back passes again.
    publicador.sign(emdados(QStringLiteral("downloads")));
    // The dates are set last because writing the files renews them.
    data(instalado, QDateTime(QDate(2024, 1, 10), QTime(8, 0)));
    data(baixado, QDateTime(QDate(2024, 1, 12), QTime(8, 0)));
    escreve(emprograma(QStringLiteral("pemvira")), "#!/bin/sh\n");
  }
  static void data(const QString& arquivo, const QDateTime& quando) {
    QFile f(arquivo);
    // ReadWrite keeps the content, where WriteOnly would truncate it; setFileTime needs the file
    // open.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(quando, QFileDevice::FileModificationTime);
  }
  const QString pergunta =
      QStringLiteral("Existem Itens a serem atualizados o programa necessita ser fechado Deseja Fazer isso Agora??");
};

TEST_F(UpdateTimer, TheSettingsCopyInTheDataFolderHasNoPassword) {
  data(baixado, QDateTime(QDate(2024, 1, 10), QTime(8, 0)));  // equal times: no question
  janela();
  // The first check comes 30 seconds after the window loads, and the test clock runs it inside
  // this call.
  h.clock().advance(30000);
  const auto copia = core::readSettingsFile(dados.path());
  ASSERT_TRUE(copia.has_value());
  EXPECT_TRUE(copia->senhasql.isEmpty());
  EXPECT_EQ(copia->usuariosql, QStringLiteral("tarvendo"));
  // The raw bytes are searched too, since an empty parsed field does not prove that the password
  // is absent from the rest of the file.
  QFile f(emdados(QStringLiteral("server.dap")));
  f.open(QIODevice::ReadOnly);
  EXPECT_FALSE(f.readAll().contains("s3gredo"));
  // An existing copy is never overwritten.
  core::writeSettingsFile(programa.path(), {QStringLiteral("outro"), 1, QStringLiteral("x"), QStringLiteral("y"), dados.path()});
  h.clock().advance(30000);
  // The program folder now names the user "x", yet the copy still has the first one after a second
  // check.
  EXPECT_EQ(core::readSettingsFile(dados.path())->usuariosql, QStringLiteral("tarvendo"));
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
}

TEST_F(UpdateTimer, NoAsksAgainAMinuteLaterAndYesStartsPemvira) {
  shell::inicio& j = janela();
  // The question and the notice are queued in the order they appear, before the clock reaches the
  // check.
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Voce será avisado novamente em 1 minuto!!"));
  h.clock().advance(30000);
  EXPECT_EQ(j.Timer4->interval(), 60000);
  EXPECT_TRUE(j.Timer4->isEnabled());
  // One second short of the new interval, so there is still one question in total.
  h.clock().advance(59000);
  EXPECT_EQ(h.dialogs().questions().size(), 1);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  // The sixtieth second brings the question back. Yes ends the program, which the harness reports
  // as an exception passing out of the clock.
  EXPECT_THROW(h.clock().advance(1000), ui::ProgramEnded);
  ASSERT_EQ(h.shell().programs().size(), 1);
  EXPECT_EQ(h.shell().programs()[0].path, emprograma(QStringLiteral("pemvira")));
}

TEST_F(UpdateTimer, OnlyAVerifiedNewerProgramIsOffered) {
  // A download the manifest does not vouch for.
  escreve(baixado, "adulterado");
  // The date is put back to the newer one, so that only the altered content can be the reason for
  // not asking.
  data(baixado, QDateTime(QDate(2024, 1, 12), QTime(8, 0)));
  shell::inicio& j = janela();
  h.clock().advance(30000);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  // The maker's own installation is never offered one.
  escreve(baixado, "novo");
  // Content and date are valid again, which leaves the matching CNPJ as the only reason for
  // silence.
  data(baixado, QDateTime(QDate(2024, 1, 12), QTime(8, 0)));
  shell::ajustes().cnpjsematualizacao = QStringLiteral("11.111.111/0001-11");
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
  h.clock().advance(30000);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  // Without an installed program under that name, neither.
  common::empresa().cnpjempresa.clear();
  // The company's CNPJ was cleared just before, so the missing installed program is the only
  // obstacle left.
  QFile::remove(instalado);
  h.clock().advance(30000);
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  // A refused update does not stop the timer; later ticks check again.
  EXPECT_TRUE(j.Timer4->isEnabled());
}
