#include "mail/newmsg.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "core/startup_state.h"
#include "mail/clssendmail.h"
#include "mail/mail_state.h"
#include "mail/outlook_mail.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/shell.h"
#include "platform/ui/wait_cursor.h"

namespace mail {

namespace {

const QString Atencao = QStringLiteral("Atenção");

// Sends what `s` holds; the failure text, empty when it went.
QString envia(clsSendMail& s) {
  QString falha;
  bool foi = false;
  QObject::connect(&s, &clsSendMail::SendFailed, [&falha](const QString& e) { falha = e.trimmed(); });
  QObject::connect(&s, &clsSendMail::SendSuccesful, [&foi] { foi = true; });
  s.setShowSuccess(false);
  s.Send();
  return foi ? QString() : (falha.isEmpty() ? QStringLiteral("?") : falha);
}

void servidor(clsSendMail& s, const QString& host) {
  const auto [nome, porta] = hostsmtp(host);
  s.setSMTPHost(nome);
  s.setSMTPPort(porta);
}

}  // namespace

NewMsg::NewMsg(OpcoesNewMsg opcoes) : ui::FormBase(QStringLiteral("NewMsg")), opcoes_(std::move(opcoes)) {
  ui::FormBuilder b(*this);
  setWindowTitle(QStringLiteral("Enviar Para..."));
  auto* g = new QGridLayout(this);
  int linha = 0;
  const auto caixa = [&](const QString& rotulo, const QString& nome) {
    auto* l = b.add<QLabel>(nome + QStringLiteral("_rotulo"));
    l->setText(rotulo);
    auto* e = b.add<QLineEdit>(nome);
    g->addWidget(l, linha, 0);
    g->addWidget(e, linha++, 1);
    return e;
  };
  txtTo = caixa(QStringLiteral("&Para:"), QStringLiteral("txtTo"));
  Text1 = caixa(QStringLiteral("Contato"), QStringLiteral("Text1"));
  txtcc = caixa(QStringLiteral("&Cc:"), QStringLiteral("txtcc"));
  txtsubject = caixa(QStringLiteral("Assunto:"), QStringLiteral("txtsubject"));
  auto* anexo = b.add<QLabel>(QStringLiteral("List1_rotulo"));
  anexo->setText(QStringLiteral("Anexo"));
  List1 = b.add<QListWidget>(QStringLiteral("List1"));
  List1->setMaximumHeight(70);
  g->addWidget(anexo, linha, 0);
  g->addWidget(List1, linha++, 1);
  txtNoteText = b.add<QTextEdit>(QStringLiteral("txtNoteText"));
  txtNoteText->setAcceptRichText(false);
  g->addWidget(txtNoteText, linha++, 0, 1, 2);
  auto* botoes = new QHBoxLayout;
  Send = b.add<QPushButton>(QStringLiteral("Send"));
  Send->setText(opcoes_.harbora ? QStringLiteral("Send") : QStringLiteral("&Send"));
  Attach = b.add<QPushButton>(QStringLiteral("Attach"));
  Attach->setText(opcoes_.harbora ? QStringLiteral("Anexos") : QStringLiteral("&Anexos"));
  botoes->addStretch(1);
  botoes->addWidget(Attach);
  botoes->addWidget(Send);
  g->addLayout(botoes, linha, 0, 1, 2);
  b.onClick(Send, &NewMsg::Send_Click);
  b.onClick(Attach, &NewMsg::Attach_Click);
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { closeForm(); });
  resize(640, 480);
}

void NewMsg::Form_Load() { setWindowState(windowState() | Qt::WindowMaximized); }

void NewMsg::aviso(const QString& texto, bool verificacao) {
  if (!opcoes_.harbora) return common::exibemensagem(texto, verificacao ? 48 : 0, verificacao ? Atencao : QString());
  if (verificacao) ui::dialogs().msgBox(texto, ui::vbExclamation, Atencao);
  else ui::dialogs().msgBox(texto, ui::vbOKOnly, QCoreApplication::applicationName());
}

void NewMsg::Attach_Click() {
  const QString arquivo =
      ui::dialogs().openFileName(QStringLiteral("Anexar"), {}, QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt"));
  if (!arquivo.isEmpty()) List1->addItem(arquivo);
}

void NewMsg::List1_DblClick() {
  if (QListWidgetItem* item = List1->currentItem()) delete item;
}

void NewMsg::Send_Click() {
  QStringList linhas;
  for (int i = 0; i < List1->count(); ++i) linhas << List1->item(i)->text();
  const QString anexos = linhas.join(u';');
  if (txtTo->text().isEmpty()) {
    aviso(QStringLiteral("Entre o Endereço para onde Enviar!!"), true);
    txtTo->setFocus();
    return;
  }
  if (txtsubject->text().isEmpty()) {
    aviso(QStringLiteral("Entre o Assunto do Email!!"), true);
    txtsubject->setFocus();
    return;
  }
  const QString corpo = txtNoteText->toPlainText();
  QStringList falhas;
  QString fechamento;
  if (txtTo->text() != QLatin1String("Todos...") && txtTo->text() != QLatin1String("Alguns...")) {
    const QString falha = enviaemail(corpo, txtTo->text(), txtcc->text(), txtsubject->text(), anexos, Text1->text());
    if (!falha.isEmpty()) falhas << falha;
    fechamento = QStringLiteral("Pronto Enviado!!");
  } else {
    const db::RecordSet rs = common::bnc().query(
        QStringLiteral("SELECT abreviatura, nome, email, emailsend FROM cobranca WHERE NOT avulso AND emailsend"));
    for (int i = 0; i < rs.count(); ++i) {
      if (db::isNull(rs.valueAt(i, 2))) continue;
      txtTo->setText(rs.valueAt(i, 2).toString());
      Text1->setText(rs.valueAt(i, 1).toString());
      if (opcoes_.harbora) ui::shell().setClipboardText(corpo);
      const QString falha = enviaemail(corpo, txtTo->text(), txtcc->text(), txtsubject->text(), anexos, Text1->text());
      if (!falha.isEmpty()) falhas << txtTo->text() + QStringLiteral(": ") + falha;
    }
    fechamento = QStringLiteral("Pronto Todos Enviados!!");
  }
  // The closing text only when every message went; else what the class said.
  aviso(falhas.isEmpty() ? fechamento : falhas.join(QStringLiteral("\r\n")), false);
}

QString NewMsg::enviaemail(const QString& corpo, const QString& destinatarios, const QString& copias, const QString& assunto,
                           const QString& anexos, const QString& nome) {
  const ui::WaitCursor ampulheta;
  const ContaRapida& conta = contarapida();
  const EstadoEmail& estado = estadoemail();
  clsSendMail s;
  s.setDelimiter(QStringLiteral(";"));
  servidor(s, conta.servidorrapido);
  s.setFrom(conta.remetenterapido);
  s.setFromDisplayName(conta.nomerapido);
  s.setRecipient(destinatarios);
  s.setRecipientDisplayName(nome);
  s.setCcRecipient(copias);
  s.setCcDisplayName({});
  s.setSubject(assunto);
  s.setMessage(corpo);
  s.setAttachment(anexos);
  s.setEncodeType(opcoes_.harbora ? 0 : estado.codificacaoemail);
  s.setAsHTML(opcoes_.harbora ? false : estado.emailhtml);
  s.setContentBase({});
  s.setPriority(0);
  s.setReceipt(false);
  s.setUseAuthentication(true);
  s.setUsePopAuthentication(opcoes_.harbora ? false : estado.autenticacaopop);
  // The login beside the account, and the password as stored.
  s.setUsuario(conta.usuariorapido);
  s.setPassword(conta.senharapida);
  s.setMaxRecipients(100);
  return envia(s);
}

QString NewMsg::sendmess(const QString& destinatarios, const QString& /*naousado*/) {
  const common::IssuingCompany& e = common::empresa();
  const EstadoEmail& estado = estadoemail();
  QString falha;
  clsSendMail s;
  s.setSMTPHostValidation(3);
  s.setEmailAddressValidation(1);
  s.setDelimiter(QStringLiteral(";"));
  if (!destinatarios.isEmpty()) {
    const QString remetente = opcoes_.harbora ? QString() : core::startup().nomeremetente;
    servidor(s, opcoes_.harbora ? opcoes_.servidorharbora : e.servidorsmtp);
    s.setFrom(opcoes_.harbora ? QString() : e.emailempresa);
    s.setFromDisplayName(remetente);
    s.setRecipient(destinatarios);
    s.setSubject(QStringLiteral("Envio de Arquivos de :") + remetente);
    s.setMessage(opcoes_.harbora ? QString() : corpoemail());
    s.setUseAuthentication(true);
    s.setUsePopAuthentication(estado.autenticacaopop);
    s.setUsuario(opcoes_.harbora ? QString() : e.usuariosmtp);
    s.setPassword(opcoes_.harbora ? opcoes_.senhaharbora : e.senhasmtp);
    s.setAsHTML(true);
    s.setEncodeType(estado.codificacaoemail);
    s.setContentBase({});
    s.setPriority(0);
    s.setReceipt(false);
    falha = envia(s);
  }
  corpoemail().clear();
  return falha;
}

}  // namespace mail
