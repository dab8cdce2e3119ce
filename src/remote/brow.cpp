/*
 * Opens the web address held in the shared caminhoarquivo in the user's browser and brings data
 * back from that page by way of pasted or copied text. Form_Load remembers the form that was
 * current, and the extraction later writes the values it reads into that form's numbered boxes. In
 * the access-key mode the result goes to the clipboard instead. The same form also mails a bank
 * slip: it works out the client, builds and stores the slip page, then closes and opens the mail
 * composer. The address, the selected client and the slip's source travel through
 * common::shared(), so the caller must set them first.
 */
#include "remote/brow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "mail/rascunho.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"
#include "remote/cnpj_card_record.h"
#include "remote/slip_mail_record.h"
#include "security/logged_user.h"

namespace remote {
namespace {

// A text box t(i) of a form; nullptr when it has none.
QLineEdit* caixa(QWidget* form, int indice) {
  // Boxes are found by object name, so index 3 means the child named "t(3)"; a form without it
  // gives nullptr, which callers must check.
  return form ? form->findChild<QLineEdit*>(QStringLiteral("t(%1)").arg(indice)) : nullptr;
}

// A missing form, a missing box and an empty box all give the same empty text.
QString textode(QWidget* form, const QString& nome) {
  auto* c = form ? form->findChild<QLineEdit*>(nome) : nullptr;
  return c ? c->text() : QString();
}

}  // namespace

// Returns the address fully encoded, or an empty text unless it is http or https with a host. A
// bare host name is refused too: without a scheme it parses as a path and has no host.
QString enderecoweb(const QString& endereco) {
  const QUrl url(endereco.trimmed(), QUrl::TolerantMode);
  const QString esquema = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
    return {};
  return url.toString(QUrl::FullyEncoded);
}

brow::brow() : ui::FormBase(QStringLiteral("brow")) {
  setWindowTitle(QStringLiteral("Consultar Cnpj Receita"));
  resize(640, 420);
  ui::FormBuilder b(*this);
  emailview = b.add<QPlainTextEdit>(QStringLiteral("emailview"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  Text1->setReadOnly(true);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"));
  CommandXPFree1->setText(QStringLiteral("Extrair os Dados"));
  CommandXPFree1->setVisible(false);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"));
  CommandXPFree3->setText(QStringLiteral("Email"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"));
  CommandXPFree2->setText(QStringLiteral("Fechar"));
  Label1 = b.add<QLabel>(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setText(
      QStringLiteral("Esta é uma Rotina Gratuita, Caso não esteja extraindo os dados verifique as configurações de script de seu "
                     "internet explorer e seu anti-virus."));
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  // Created as children of Frame1, these buttons show, hide and move with the frame.
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), Frame1);
  CommandXPFree4->setText(QStringLiteral("Imprimir"));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), Frame1);
  CommandXPFree5->setText(QStringLiteral("Email"));
  CommandXPFree6 = b.add<QPushButton>(QStringLiteral("CommandXPFree6"), Frame1);
  CommandXPFree6->setText(QStringLiteral("Fechar"));
  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), Frame1);

  b.onClick(CommandXPFree1, &brow::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &brow::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &brow::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &brow::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &brow::CommandXPFree5_Click);
  b.onClick(CommandXPFree6, &brow::CommandXPFree6_Click);

  auto* botoes = new QHBoxLayout(Frame1);
  for (QPushButton* botao : {CommandXPFree4, CommandXPFree5, CommandXPFree6, CommandXPFree7}) botoes->addWidget(botao);
  auto* linha = new QHBoxLayout;
  linha->addWidget(Label1, 1);
  for (QPushButton* botao : {CommandXPFree1, CommandXPFree3, CommandXPFree2}) linha->addWidget(botao);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(emailview);
  layout->addWidget(Text1);
  layout->addLayout(linha);
  layout->addWidget(Frame1);
}

void brow::Form_Load() {
  ui::FormBase* atual = ui::forms().formatual();
  // The form never records itself as its opener, or the extraction would look for the boxes on
  // this form.
  abridor_ = atual == this ? nullptr : atual;
}

void brow::Form_Activate() {
  // Reports the opener as the activated form again, so that this window does not take its place in
  // the registry.
  if (abridor_) ui::forms().noteActivated(*abridor_);
  const QString endereco = common::shared().caminhoarquivo;
  // Without an address the form opens quietly; one that is present but unusable is reported. This
  // runs at every activation, so the page is opened again each time.
  if (endereco.trimmed().isEmpty()) return;
  const QString web = enderecoweb(endereco);
  if (web.isEmpty()) {
    common::exibemensagem(QStringLiteral("Endereço inválido: ") + endereco);
    return;
  }
  ui::shell().openDocument(web);
}

// The access-key mode lasts one opening.
void brow::Form_Unload(int& /*Cancel*/) { setProperty("consultachave", false); }

// Pasted text wins over the clipboard. A pane holding only blanks still counts as pasted, and the
// extraction then finds nothing in it.
QString brow::textodapagina() const {
  const QString colado = emailview->toPlainText();
  return colado.isEmpty() ? ui::shell().clipboardText() : colado;
}

// Reads the card from the page text and hands it on according to the mode: to the clipboard for an
// access key, otherwise to Text1 and the opener's boxes.
void brow::CommandXPFree1_Click() {
  const bool chaveacesso = property("consultachave").toBool();
  const QString titulo = common::shared().titulomsg;
  const QString pagina = textodapagina();
  if (pagina.trimmed().isEmpty()) {
    common::exibemensagem(QStringLiteral("Não Há Dados para Extrair"), 48, titulo);
    return;
  }
  const CartaoCnpj cartao = lecartaocnpj(pagina, chaveacesso);
  switch (cartao.leitura) {
    case LeituraCartao::Recusado:
      common::exibemensagem(QStringLiteral("Não Há Dados para Extrair"), 48, titulo);
      return;
    case LeituraCartao::Invalido:
      common::exibemensagem(QStringLiteral("Não Há Dados para Extrair"), 48, titulo);
      // An invalid card closes the form, while a refused one leaves it open for another try.
      closeForm();
      return;
    case LeituraCartao::SemCampos:
    case LeituraCartao::Campos:
      break;
  }
  // This mode ends here: the form stays open and the opener's boxes are not touched.
  if (chaveacesso) {
    ui::shell().clearClipboard();
    ui::shell().setClipboardText(cartao.texto);
    return;
  }
  Text1->setText(cartao.texto + u';');
  // Text without recognised fields is only shown, and the form stays open so the user can read it.
  if (cartao.leitura == LeituraCartao::SemCampos) return;

  ui::FormBase* emmaos = abridor_.data();
  if (emmaos) {
    // The window title picks the box layout: the client register has its own, and any other opener
    // is filled as a supplier. Changing that title would silently switch the mapping.
    const std::vector<CaixaCartao> caixas =
        emmaos->windowTitle() == QLatin1String("Cadastro de Clientes")
            ? caixasdocliente(cartao, common::bnc(), ui::clock().today())
            : caixasdofornecedor(cartao);
    // Values whose box the opener lacks are skipped.
    for (const CaixaCartao& c : caixas)
      if (QLineEdit* t = caixa(emmaos, c.indice)) t->setText(c.valor);
  }
  closeForm();
}

void brow::CommandXPFree2_Click() { closeForm(); }

void brow::CommandXPFree3_Click() {
  const QString texto = emailview->toPlainText();
  // An empty pane leaves the clipboard as it was.
  if (texto.isEmpty()) return;
  ui::shell().setClipboardText(texto);
}

// The slips print from the page itself, in the user's browser.
void brow::CommandXPFree4_Click() {
  const QString web = enderecoweb(common::shared().caminhoarquivo);
  if (!web.isEmpty()) ui::shell().openDocument(web);
}

void brow::CommandXPFree5_Click() {
  common::Shared& s = common::shared();
  s.opcaoform = QStringLiteral("1");
  ui::FormBase* emmaos = abridor_.data();
  QString cliente, nota, pedido;
  // Properties set on this form take precedence over whatever the opener shows; the selected
  // client is the last resort.
  if (property("cliente").isValid()) {
    cliente = property("cliente").toString();
    nota = property("nota").toString();
    pedido = property("pedido").toString();
  } else if (emmaos && emmaos->windowTitle() == QLatin1String("Contas a Receber")) {
    cliente = s.codigoselecionado;
    nota = textode(emmaos, QStringLiteral("tnota"));
  } else if (emmaos && emmaos->objectName() == QLatin1String("pedidos")) {
    pedido = textode(emmaos, QStringLiteral("t(0)"));
    if (pedido.trimmed().isEmpty()) return;
    // The order number begins with the client's code: "0012300045" gives client "00123".
    cliente = pedido.left(5);
    nota = textode(emmaos, QStringLiteral("t(11)"));
  } else {
    cliente = s.codigoselecionado;
  }
  if (cliente.trimmed().isEmpty()) return;
  const QString enderecos = common::pegaemails(cliente);
  if (enderecos.isEmpty()) return;

  const common::IssuingCompany& empresa = common::empresa();
  // Built from textoaux while it still holds the slip's source; further down it is overwritten
  // with the stored file.
  const std::optional<QString> html = htmlboleto({nota, pedido, s.textoaux, empresa.nomeempresa});
  if (!html) {
    common::exibemensagem(QStringLiteral("Endereço inválido: ") + s.textoaux);
    return;
  }
  const std::optional<QString> arquivo = arquivoboleto(security::usuario().usuariologado);
  // Nothing is written when no file name could be made, and the shared state changes only once the
  // page is stored.
  if (!arquivo || !gravaboleto(*arquivo, *html)) {
    common::exibemensagem(QStringLiteral("Não foi possível gravar a página do boleto na pasta de documentos."));
    return;
  }
  ui::WaitCursor espera;
  s.codigoselecionado = cliente;
  s.caminhoarquivo = *arquivo;
  s.textoaux = *arquivo;
  // From here on only local values and the company record are used, nothing of the form being
  // closed.
  closeForm();
  mail::Rascunho r;
  r.para = enderecos;
  r.assunto = QStringLiteral("Boleto Bancario: ") + empresa.nomeempresa;
  // The page itself becomes the mail's body, not a reference to the stored file.
  r.corpo = *html;
  mail::abrecompositor(r);
}

void brow::CommandXPFree6_Click() { closeForm(); }

}  // namespace remote
