// The web page window opens its page in the user's browser and keeps the
// buttons its opener chooses.

#include "remote/brow.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/shared.h"
#include "platform/ui/form_registry.h"
#include "remote/forms.h"
#include "support/form_harness.h"
#include "support/program_state.h"

namespace {

class Brow : public ::testing::Test {
 protected:
  FormHarness h;
  // The reset comes before the registration, so that it cannot undo the forms registered here.
  void SetUp() override {
    testsupport::resetProgramState();
    remote::registerForms(ui::forms());
  }
  // Shows the window modally as its openers do, the user acting on it.
  void mostra(const QString& endereco, const std::function<void(remote::brow&)>& usuario, const QString& mensagem = {}) {
    // The address travels through the shared state and must be there before the window is shown.
    // The expected message is queued before the showing too, because the refusal comes up while
    // the window opens; an empty mensagem means none is expected.
    common::shared().caminhoarquivo = endereco;
    h.dialogs().expectModal(QStringLiteral("brow")).then([&](ui::FormBase& f) {
      h.open(&f);
      usuario(static_cast<remote::brow&>(f));
    });
    if (!mensagem.isEmpty()) h.dialogs().expectMessage(mensagem);
    ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
  }
};

TEST_F(Brow, OpensTheWebAddressEncodedInTheBrowserAndRefusesOtherAddresses) {
  // The blanks at both ends are trimmed, the one inside the path becomes %20, and ã becomes its
  // two UTF-8 bytes, %C3%A3. Slashes, colons and the query's signs stay.
  mostra(QStringLiteral(" https://consulta.example.gov.br/cnpj reva/solicitacao.asp?cnpj=12.345/0001-00&nome=São "),
         [this](remote::brow& f) {
           EXPECT_FALSE(f.CommandXPFree1->isVisible());
           EXPECT_TRUE(f.Frame1->isVisible());
           h.click(QStringLiteral("CommandXPFree6"));  // "Fechar"
         });
  ASSERT_EQ(h.shell().documents().size(), 1);
  EXPECT_EQ(h.shell().documents()[0],
            QStringLiteral("https://consulta.example.gov.br/cnpj%20reva/solicitacao.asp?cnpj=12.345/0001-00&nome=S%C3%A3o"));
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("brow")), nullptr);

  // The last case has a web scheme but no host, which is refused as well. The window still opens
  // after a refusal, so the handler has to close it.
  for (const char* endereco : {"file:///etc/passwd", "C:\\boleto.htm", "javascript:alert(1)", "https://"}) {
    mostra(
        QString::fromLatin1(endereco), [](remote::brow& f) { f.closeForm(); },
        QStringLiteral("Endereço inválido: ") + QString::fromLatin1(endereco));
  }
  mostra(QString(), [](remote::brow& f) { f.closeForm(); });  // nothing to open
  // The count is still the one from the first address, which covers the four refused addresses as
  // well as the empty one.
  EXPECT_EQ(h.shell().documents().size(), 1);
}

TEST_F(Brow, ExtractionRefusesAPageWithoutData) {
  mostra(QStringLiteral("http://consulta.example/"), [this](remote::brow& f) {
    // Sets the buttons as an opener wanting extraction does, for the window starts with this one
    // hidden and the frame shown.
    f.CommandXPFree1->setVisible(true);
    f.Frame1->setVisible(false);
    // The order matters: the empty page leaves the window open for the second click, while the
    // second page closes it. Both give the same message, and the handler never closes the window
    // itself.
    for (const char* pagina : {"", "Erro: CNPJ não é válido."}) {
      f.emailview->setPlainText(QString::fromUtf8(pagina));
      h.dialogs().expectMessage(QStringLiteral("Não Há Dados para Extrair"));
      h.click(QStringLiteral("CommandXPFree1"));
    }
  });
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // A page that says the CNPJ is not valid closes the window.
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("brow")), nullptr);
}

}  // namespace
