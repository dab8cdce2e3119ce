// The web page window over a database: the registration card written into
// the register in hand, the access key put on the clipboard, and the
// bank-slip page mailed through the composer.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "central_fixture.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "mail/schema.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "remote/brow.h"
#include "remote/forms.h"
#include "remote/slip_mail_record.h"
#include "security/logged_user.h"

namespace testcentral {
namespace {

// A register form in hand: its caption and the text boxes t(0) to t(60).
class Registro : public ui::FormBase {
 public:
  // The boxes are children of the form, so it owns them, and they are found by object name alone.
  // The loop runs from 0 to 60 inclusive, which makes 61 boxes.
  explicit Registro(const QString& nome, const QString& legenda) : ui::FormBase(nome) {
    setWindowTitle(legenda);
    for (int i = 0; i <= 60; ++i) (new QLineEdit(this))->setObjectName(QStringLiteral("t(%1)").arg(i));
  }
  // Dereferences what findChild returns, so the index must lie in 0 to 60 and the box must still
  // carry its name. Once a test renames t(0), neither t(0) nor poe(0, ...) may be used on that
  // form.
  QString t(int i) const { return findChild<QLineEdit*>(QStringLiteral("t(%1)").arg(i))->text(); }
  void poe(int i, const QString& v) { findChild<QLineEdit*>(QStringLiteral("t(%1)").arg(i))->setText(v); }
};

// The address dialog: records the party it was shown for, answers the
// addresses the test gives.
class Enderecos : public ui::FormBase {
 public:
  Enderecos() : ui::FormBase(QStringLiteral("EmailForm")) {
    ui::FormBuilder b(*this);
    b.add<QLineEdit>(QStringLiteral("Text1"));
  }
};

// Labels and values alternate on lines of their own, each but the last ending in a blank, CR and
// LF, as a browser copies the card. The values are picked to be told apart: ACME LTDA is the
// company's name and ACME its trade name.
const QString kCartao = QStringLiteral(
    "REPÚBLICA FEDERATIVA DO BRASIL \r\nCADASTRO NACIONAL DA PESSOA JURÍDICA \r\nNÚMERO DE INSCRIÇÃO \r\n12.345.678/0001-95 \r\n"
    "MATRIZ \r\nDATA DE ABERTURA \r\n01/02/2000 \r\nNOME EMPRESARIAL \r\nACME LTDA \r\n"
    "TÍTULO DO ESTABELECIMENTO (NOME DE FANTASIA) \r\nACME \r\nCÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL \r\nX \r\n"
    "CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS \r\nY \r\nCÓDIGO E DESCRIÇÃO DA NATUREZA JURÍDICA \r\nZ \r\n"
    "LOGRADOURO \r\nR UM \r\nNÚMERO \r\n7 \r\nCOMPLEMENTO \r\nA \r\nCEP \r\n11.010-000 \r\nBAIRRO/DISTRITO \r\nCENTRO \r\n"
    "MUNICÍPIO \r\nSANTOS \r\nUF \r\nSP \r\nSITUAÇÃO CADASTRAL \r\nATIVA \r\nDATA DA SITUAÇÃO CADASTRAL \r\n03/11/2005");

class BrowPages : public Central {
 protected:
  // What the address dialog answers. The handler reads it when the dialog is shown, so a test may
  // change it between two showings; empty means that no address was ticked.
  QString enderecos = QStringLiteral("fin@acme.com.br;ana@acme.com.br");
  QStringList mostradopara;

  // The base goes first, since it prepares the database that the mail tables are added to.
  // EmailForm is registered after both registerForms calls, so neither of them can put another
  // form under that name afterwards.
  void SetUp() override {
    Central::SetUp();
    install([](db::Schema& s) { mail::declareSchema(s); });
    remote::registerForms(ui::forms());
    mail::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("EmailForm"), [] { return std::make_unique<Enderecos>(); });
    core::startup().pastadados = h.dataFolder() + u'/';
    // A slash and dots in the user's name show how it is cleaned for a file name: in ANA/../x the
    // four characters between ANA and x each become an underscore, giving boleto-ANA____x.htm.
    security::usuario().usuariologado = QStringLiteral("ANA/../x");
    security::usuario().emailusuario = QStringLiteral("ana@empresa.com.br");
    // The angle brackets must be escaped in the page but stay as they are in the mail's subject,
    // and the apostrophe is kept in both.
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES <D'AVILA>");
  }
  // Queues the answer, so it must be called before the click that brings the dialog up. The
  // handler notes the code found in Text1, then hands the addresses back through the shared state,
  // not through a return value.
  void respondeenderecos() {
    h.dialogs().expectModal(QStringLiteral("EmailForm")).then([this](ui::FormBase& f) {
      mostradopara << f.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      common::shared().enderecosemail = enderecos;
      f.hide();
    });
  }
  // A register form of the program, loaded through the registry.
  Registro& registro(const QString& nome, const QString& legenda) {
    // The factory captures both strings by value because the registry keeps it after this call
    // returns. The cast holds because the form under this name comes from that factory.
    ui::forms().registerForm(nome, [nome, legenda] { return std::make_unique<Registro>(nome, legenda); });
    return *static_cast<Registro*>(ui::forms().get(nome));
  }
  // Opens the window as its openers do, over the form in hand.
  void mostra(ui::FormBase* emmaos, const std::function<void(remote::brow&)>& usuario) {
    // The register must be noted as active before the window is shown, for that is how the window
    // learns which form to write to.
    if (emmaos) ui::forms().noteActivated(*emmaos);
    auto* b = static_cast<remote::brow*>(ui::forms().get(QStringLiteral("brow")));
    // The handler borrows usuario by reference, which works because the modal showing runs it
    // before mostra returns. The form is opened in the harness first, since h.click names a button
    // without naming its form.
    h.dialogs().expectModal(QStringLiteral("brow")).then([&, b](ui::FormBase& f) {
      h.open(&f);
      usuario(*b);
    });
    ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
  }
};

TEST_F(BrowPages, TheCardGoesIntoTheClientRegisterOrTheSuppliersAndTheAccessKeyToTheClipboard) {
  // The town's code comes from this row and not from the card: SANTOS with SP leads to 3548500,
  // expected in box 10.
  key(QStringLiteral("BNC")).execute(QStringLiteral(
      "INSERT INTO MUNICIPIOS (ind, UF, [Nome_Município], [Município], cidade, est) VALUES (1, 35, 'Santos', 3548500, 'SANTOS', 'SP')"));
  common::shared().caminhoarquivo = QStringLiteral("https://receita.example/cnpj");
  Registro& cliente = registro(QStringLiteral("cadastro"), QStringLiteral("Cadastro de Clientes"));
  // An old value in a box the client map fills: the card's complement, A, must replace it.
  cliente.poe(20, QStringLiteral("ANTIGO"));
  // The card reaches the window through the clipboard; the test puts no text into emailview for
  // the two registers.
  h.shell().setClipboardText(kCartao);
  mostra(&cliente, [this](remote::brow&) {
    // The register stays the form in hand while the window is up.
    EXPECT_EQ(ui::forms().formatual()->objectName(), QStringLiteral("cadastro"));
    h.click(QStringLiteral("CommandXPFree1"));
  });
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("brow")), nullptr);  // closed after writing
  EXPECT_EQ(cliente.t(12), QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(cliente.t(1), QStringLiteral("ACME LTDA"));
  EXPECT_EQ(cliente.t(20), QStringLiteral("A"));
  // The postcode loses its punctuation on the way: 11.010-000 becomes 11010000.
  EXPECT_EQ(cliente.t(8), QStringLiteral("11010000"));
  EXPECT_EQ(cliente.t(10), QStringLiteral("3548500"));
  EXPECT_EQ(cliente.t(55), QStringLiteral("ATIVA"));
  // The date of the fixture's clock, not the card's status date of 03/11/2005.
  EXPECT_EQ(cliente.t(54), QStringLiteral("15/03/2024"));

  Registro& fornecedor = registro(QStringLiteral("fornec"), QStringLiteral("Cadastro de Fornecedores"));
  // Box 16 is outside the supplier map, so its text must survive. The same card is used again, but
  // the suppliers number their boxes differently: the CNPJ goes to 11 instead of 12.
  fornecedor.poe(16, QStringLiteral("FICA"));
  mostra(&fornecedor, [this](remote::brow&) { h.click(QStringLiteral("CommandXPFree1")); });
  EXPECT_EQ(fornecedor.t(11), QStringLiteral("12.345.678/0001-95"));
  EXPECT_EQ(fornecedor.t(2), QStringLiteral("ACME"));
  EXPECT_EQ(fornecedor.t(6), QStringLiteral("SP"));
  EXPECT_EQ(fornecedor.t(16), QStringLiteral("FICA"));

  // The access key: the cleaned text on the clipboard, the window open, no box written.
  Registro& nota = registro(QStringLiteral("pedidos"), QStringLiteral("Notas"));
  mostra(&nota, [this](remote::brow& b) {
    // The property turns the same button from filling a register to copying the key, so it must be
    // set before the click. In the text, the two blanks become one and the line break is dropped,
    // while the blank before it still parts the words.
    b.setProperty("consultachave", true);
    b.emailview->setPlainText(QStringLiteral("Chave  de \r\nacesso"));
    h.click(QStringLiteral("CommandXPFree1"));
    EXPECT_EQ(h.shell().clipboardText(), QStringLiteral("Chave de acesso"));
    EXPECT_NE(ui::forms().loaded(QStringLiteral("brow")), nullptr);
    b.closeForm();
  });
  EXPECT_TRUE(nota.t(12).isEmpty());
}

TEST_F(BrowPages, TheSlipMailGoesToTheComposerFromTheReceivablesOrTheNoteForm) {
  const QString link = QStringLiteral("https://boletos.example/boleto/boleto.asp?empresacnpj=11.111&nota=123&bol=1");
  Registro& contas = registro(QStringLiteral("contasR"), QStringLiteral("Contas a Receber"));
  // The receivables form keeps its note number in a box called tnota, so the first box is renamed
  // to serve as it.
  contas.findChild<QLineEdit*>(QStringLiteral("t(0)"))->setObjectName(QStringLiteral("tnota"));
  contas.findChild<QLineEdit*>(QStringLiteral("tnota"))->setText(QStringLiteral("000123"));
  common::shared().codigoselecionado = QStringLiteral("00042");
  common::shared().caminhoarquivo = link;
  // This field carries data both ways: the slip's link goes in, and the path of the written page
  // comes out. It must therefore be set to the link again before each showing.
  common::shared().textoaux = link;
  mostra(&contas, [this](remote::brow&) {
    respondeenderecos();
    h.click(QStringLiteral("CommandXPFree5"));
  });
  // Proves that the address dialog really came up; without it a click that did nothing would leave
  // the expectation unnoticed here.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(mostradopara, QStringList{QStringLiteral("00042")});
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("brow")), nullptr);
  auto* compositor = static_cast<mail::FrmMain*>(ui::forms().loaded(QStringLiteral("FrmMain")));
  ASSERT_NE(compositor, nullptr);
  EXPECT_EQ(compositor->txtTo->text(), enderecos);
  EXPECT_EQ(compositor->txtsubject->text(), QStringLiteral("Boleto Bancario: EXTINTORES <D'AVILA>"));
  const common::Shared& s = common::shared();
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00042"));
  EXPECT_TRUE(s.textoaux.endsWith(QStringLiteral("/boleto-ANA____x.htm"))) << s.textoaux.toStdString();
  QFile arquivo(s.textoaux);
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const QString pagina = QString::fromUtf8(arquivo.readAll());
  EXPECT_TRUE(pagina.contains(QStringLiteral("a Nota Fiscal: 000123</b>")));
  // The receivables give no order number, so the phrase about the order must be left out of the
  // page altogether.
  EXPECT_FALSE(pagina.contains(QStringLiteral("Referente ao Pedido")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("<a href=\"") + link.toHtmlEscaped() + QStringLiteral("\">")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("EXTINTORES &lt;D'AVILA&gt;</body></html>")));
  EXPECT_TRUE(compositor->Editor->toHtml().contains(QStringLiteral("Clique Aqui para Imprimir")));

  // The note form: the client is its quote number's first five characters.
  Registro& nota = registro(QStringLiteral("pedidos"), QStringLiteral("Notas Fiscais"));
  // Box 0 holds the order's number and box 11 the note's. From 0007724001 the client is 00077,
  // which must also replace the 00042 left in the shared state by the first half.
  nota.poe(0, QStringLiteral("0007724001"));
  nota.poe(11, QStringLiteral("555"));
  common::shared().textoaux = link;
  // The list grows with each showing of the dialog, so it is emptied for the next comparison to
  // see one entry only.
  mostradopara.clear();
  mostra(&nota, [this](remote::brow&) {
    respondeenderecos();
    h.click(QStringLiteral("CommandXPFree5"));
  });
  EXPECT_EQ(mostradopara, QStringList{QStringLiteral("00077")});
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00077"));
  QFile segundo(common::shared().textoaux);
  ASSERT_TRUE(segundo.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(segundo.readAll())
                  .contains(QStringLiteral("a Nota Fiscal: 555 e Referente ao Pedido: <b>0007724001</b>")));

  // No address ticked: the window stays on the page.
  enderecos.clear();
  common::shared().textoaux = link;
  mostra(&nota, [this](remote::brow& b) {
    respondeenderecos();
    h.click(QStringLiteral("CommandXPFree5"));
    EXPECT_NE(ui::forms().loaded(QStringLiteral("brow")), nullptr);
    b.closeForm();
  });
}

TEST(SlipMail, TheLinkIsAWebAddressQuotedAndEscaped) {
  EXPECT_EQ(remote::linkdoboleto(QStringLiteral("boletos.example/boleto/boleto.asp?nota=1&bol=0")),
            QStringLiteral("http://boletos.example/boleto/boleto.asp?nota=1&bol=0"));
  EXPECT_FALSE(remote::linkdoboleto(QStringLiteral("javascript:alert(1)")));
  // A link that is refused yields no page at all, rather than a page without its link.
  EXPECT_FALSE(remote::htmlboleto({QStringLiteral("1"), {}, QStringLiteral("file:///etc/passwd"), QStringLiteral("X")}));
  // A quotation mark in the link would end the href early, so it becomes %22, and the ampersand
  // becomes &amp;. The note number is escaped as text: 1<b> turns into 1&lt;b&gt;.
  const std::optional<QString> h = remote::htmlboleto(
      {QStringLiteral("1<b>"), {}, QStringLiteral("https://b.example/boleto.asp?nota=1\"onclick=x&bol=1"), QStringLiteral("X")});
  ASSERT_TRUE(h);
  EXPECT_TRUE(h->contains(QStringLiteral("a Nota Fiscal: 1&lt;b&gt;</b>")));
  EXPECT_TRUE(h->contains(QStringLiteral("<a href=\"https://b.example/boleto.asp?nota=1%22onclick=x&amp;bol=1\">")))
      << h->toStdString();
}

}  // namespace
}  // namespace testcentral
