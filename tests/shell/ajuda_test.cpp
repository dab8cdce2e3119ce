// The help of the screens: the "?" buttons, the help window and its suggestions.
#include "shell/ajuda.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mail/outlook_mail.h"
#include "platform/ui/control_array.h"
#include "platform/ui/form_builder.h"
#include "shell/suspend.h"
#include "shell_fixture.h"

namespace {

// A small form with a "?" button array whose indices have gaps, so code that walks the array
// cannot count on 0, 1, 2.
class ComAjuda : public ui::FormBase {
 public:
  ComAjuda() : ui::FormBase(QStringLiteral("comajuda")) {
    ui::FormBuilder b(*this);
    for (int i : {0, 3, 115}) b.add(chelp, i)->setText(QStringLiteral("?"));
  }
  ui::ControlArray<QPushButton> chelp{QStringLiteral("chelp")};
};

// Signs in a user and sets the two addresses the help window needs, one for video lessons and one
// for suggestions.
class Ajuda : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    usuario(QStringLiteral("ANA"));
    common::instalacao().enderecovideoaulas = QStringLiteral("https://aulas.example/aulas.php");
    shell::ajustes().emailsugestoes = QStringLiteral("sugestoes@example.com");
  }
  // Stores one help text under its screen and button number. Leaving out the video stores null,
  // which is a text without a lesson.
  void texto(const QString& tela, int botao, const QVariant& descricao, const QVariant& video = QVariant()) {
    key(QStringLiteral("BNC2"))
        .execute(QStringLiteral("INSERT INTO ajuda (tela, botao, [DESCRIÇAO], [video aula]) VALUES (?, ?, ?, ?)"),
                 {tela, botao, descricao, video});
  }
  // The help window as the user finds it, with the user's part.
  void janelaajuda(std::function<void(shell::suspend&)> usuario) {
    // The callback runs while the window is open, inside the call that opens it, so it has to be
    // scripted first and must close the window itself.
    h.dialogs().expectModal(QStringLiteral("suspend")).then([usuario](ui::FormBase& f) {
      usuario(static_cast<shell::suspend&>(f));
    });
  }
};

}  // namespace

TEST_F(Ajuda, HelpOffHidesEveryButtonOfTheArrayAndShowsNothing) {
  ComAjuda f;
  security::usuario().ajudaativa = false;
  common::servicos().ocultabotoesajuda(f);
  for (int i : {0, 3, 115}) EXPECT_TRUE(f.chelp[i]->isHidden());
  // A text does exist for this screen, so it is the switched-off help, not a lack of text, that
  // keeps the window away.
  texto(QStringLiteral("Clientes"), 999, QStringLiteral("geral"));
  common::servicos().mostraajuda(3, QStringLiteral("Clientes"));  // no window expected
  security::usuario().ajudaativa = true;
  // A fresh form is needed, since the buttons of the first one are already hidden.
  ComAjuda g;
  common::servicos().ocultabotoesajuda(g);
  EXPECT_FALSE(g.chelp[3]->isHidden());
}

TEST_F(Ajuda, ATextIsShownWithItsLessonAndTheGeneralHelpOncePerLoading) {
  // Button number 999 holds the help of the screen as a whole, the one ajudageral looks up.
  texto(QStringLiteral("Cadastro de Clientes"), 999, QStringLiteral("Tela dos clientes"), QStringLiteral("cad clientes.wmv"));
  janelaajuda([this](shell::suspend& s) {
    EXPECT_EQ(s.windowTitle(), QStringLiteral("CADASTRO DE CLIENTES"));
    EXPECT_EQ(s.Text1->toPlainText(), QStringLiteral("Tela dos clientes"));
    EXPECT_FALSE(s.CommandXPFree1->isHidden());
    s.Form_Activate();
    EXPECT_FALSE(s.Comx4->isHidden());
    s.Comx4_Click();
    ASSERT_EQ(h.shell().documents().size(), 1);
    // The lesson's address is the configured one plus folder and film, with the file name encoded:
    // the blank in "cad clientes.wmv" becomes %20.
    EXPECT_EQ(h.shell().documents()[0], QStringLiteral("https://aulas.example/aulas.php?pasta=Filmes&filme=cad%20clientes.wmv"));
    h.dialogs().expectMessage(QStringLiteral("Conteúdo foi copiado para a area de transferencia"));
    s.CommandXPFree2_Click();
    EXPECT_TRUE(h.shell().clipboardText().endsWith(QStringLiteral("Tela dos clientes")));
    s.CommandXPFree1_Click();
  });
  // Clearing this flag stands for a newly loaded form. The first ajudageral call sets it, and the
  // second one then shows nothing; one window is scripted for the two calls.
  common::shared().ajudaexibida = false;
  common::ajudageral(QStringLiteral("Cadastro de Clientes"));
  common::ajudageral(QStringLiteral("Cadastro de Clientes"));  // once per loading of the form
  // A screen without a general help opens silently.
  common::shared().ajudaexibida = false;
  common::ajudageral(QStringLiteral("Outra Tela"));
}

TEST_F(Ajuda, AnUnchangedTextSendsNothingAndAChangedOneIsMailed) {
  texto(QStringLiteral("Bancos"), 2, QStringLiteral("Código do banco"));
  janelaajuda([](shell::suspend& s) {
    s.Form_Activate();
    EXPECT_TRUE(s.Comx4->isHidden());  // no lesson
    // Differs from the stored "Código do banco" in case, accented letter included, and in outer
    // blanks, which the comparison ignores.
    s.Text1->setPlainText(QStringLiteral("  CÓDIGO DO BANCO "));
    s.CommandXPFree3_Click();  // the same text but for case and blanks: closes, no mail
    EXPECT_FALSE(s.isLoaded());
  });
  common::servicos().mostraajuda(2, QStringLiteral("Bancos"));
  EXPECT_EQ(h.shell().documents().size(), 0);

  janelaajuda([this](shell::suspend& s) {
    // The tags are typed on purpose: the suggestion goes into an HTML mail, where they must arrive
    // as text, so <b> is written as &lt;b&gt;.
    s.Text1->setPlainText(QStringLiteral("Código <b>FEBRABAN</b>"));
    h.dialogs().expectMessage(QStringLiteral("Sua Sujestão será analizada"), ui::ScriptedDialogs::Contains);
    s.CommandXPFree3_Click();
  });
  common::servicos().mostraajuda(2, QStringLiteral("Bancos"));
  // Without a mail server the mail is left for the user's mail program, with the suggestion in it.
  ASSERT_EQ(h.shell().documents().size(), 1);
  // The document handed to the shell is the saved mail file, so its content can be read back from
  // that path.
  QFile eml(h.shell().documents()[0]);
  ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
  const QString mensagem = QString::fromUtf8(eml.readAll());
  EXPECT_TRUE(mensagem.contains(QStringLiteral("sugestoes@example.com")));
  EXPECT_EQ(mail::corpoemail(),
            QStringLiteral("<html><body>Tela: BANCOS<br>Botão: 2<br>Descrição: Código &lt;b&gt;FEBRABAN&lt;/b&gt;"
                           "<br><br><br></body></html>"));
}

// A missing row leads to a question. No ends it there, while Yes opens the same window for
// writing, with a prompt in the box and two of its buttons hidden.
TEST_F(Ajuda, AFieldWithoutTextOffersTheWriteWindow) {
  h.dialogs()
      .expectQuestion(QStringLiteral("Ainda não Existe um help para este campo!"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  common::servicos().mostraajuda(7, QStringLiteral("Bancos"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Ainda não Existe um help para este campo!"), ui::ScriptedDialogs::Contains)
      .answer(ui::vbYes);
  janelaajuda([](shell::suspend& s) {
    EXPECT_EQ(s.Text1->toPlainText(), QStringLiteral("Digite sua Descrição Aqui"));
    EXPECT_EQ(s.windowTitle(), QStringLiteral("BANCOS"));
    EXPECT_TRUE(s.CommandXPFree1->isHidden());
    EXPECT_TRUE(s.CommandXPFree2->isHidden());
    // Blanks alone count as an empty suggestion, so the window closes without a mail.
    s.Text1->setPlainText(QStringLiteral("   "));
    s.CommandXPFree3_Click();  // an emptied box sends nothing
    EXPECT_FALSE(s.isLoaded());
  });
  common::servicos().mostraajuda(7, QStringLiteral("Bancos"));
  // The next help window shows both buttons again.
  texto(QStringLiteral("Bancos"), 8, QStringLiteral("x"));
  // Guards against the hidden buttons of the write window carrying over to a window that shows a
  // text.
  janelaajuda([](shell::suspend& s) {
    EXPECT_FALSE(s.CommandXPFree1->isHidden());
    EXPECT_FALSE(s.CommandXPFree2->isHidden());
    s.CommandXPFree1_Click();
  });
  common::servicos().mostraajuda(8, QStringLiteral("Bancos"));
}

// Two failures share one message: a row whose text is null, which is not the same as no row at
// all, and a help table that cannot be read.
TEST_F(Ajuda, ANullTextOrAMissingTableEndsInTheMessage) {
  const QString erro = QStringLiteral("Ocorreu um erro: provavelmente o help para este botao ainda não esta pronto!");
  texto(QStringLiteral("Bancos"), 1, QVariant());
  h.dialogs().expectMessage(erro);
  common::servicos().mostraajuda(1, QStringLiteral("Bancos"));
  // Closing the connection takes the help table out of reach, so the next lookup fails in the
  // query itself.
  db::connections().close(QStringLiteral("BNC2"));
  h.dialogs().expectMessage(erro);
  common::servicos().mostraajuda(1, QStringLiteral("Bancos"));
}
