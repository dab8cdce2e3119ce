#include "mail/frmemail.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "mail/contas_file.h"
#include "mail/email_view.h"
#include "mail/leitura_record.h"
#include "mail/mail_state.h"
#include "mail/smime.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/list_view.h"

namespace mail {
namespace {

constexpr int Senha = Qt::UserRole;      // an account item's password
constexpr int Arquivo = Qt::UserRole;    // a message item's stored file
constexpr int Cor = Qt::UserRole + 1;    // a message item's colour

// A colour as the legend writes it (&HBBGGRR).
QColor cor(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void pinta(QTreeWidgetItem* item, int bgr) {
  item->setData(0, Cor, bgr);
  for (int c = 0; c < item->columnCount(); ++c) item->setForeground(c, cor(bgr));
}

void eventos() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

frmEmail::frmEmail() : ui::FormBase(QStringLiteral("frmEmail")) {
  setWindowTitle(QStringLiteral("Eliminar Emails indesejados"));
  ui::FormBuilder b(*this);

  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"));
  Frame2->setTitle(QStringLiteral("Emails Cadastrados"));
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), Frame2);
  ListView1->setColumns({{QStringLiteral("From"), 170}, {QStringLiteral("Subject"), 150}, {QStringLiteral("Date")},
                         {QStringLiteral("SortValue")}});
  ListView1->setCheckboxes(true);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), Frame2);
  Command2->setText(QStringLiteral("Cadastrar Email"));
  b.onClick(Command2, &frmEmail::Command2_Click);
  btnStart = b.add<QPushButton>(QStringLiteral("btnStart"), Frame2);
  btnStart->setText(QStringLiteral("Iniciar..."));
  b.onClick(btnStart, &frmEmail::btnStart_Click);
  btnCancel = b.add<QPushButton>(QStringLiteral("btnCancel"), Frame2);
  btnCancel->setText(QStringLiteral("Parar"));
  btnCancel->setEnabled(false);
  b.onClick(btnCancel, &frmEmail::btnCancel_Click);
  pgBar = b.add<QProgressBar>(QStringLiteral("pgBar"), Frame2);
  pb = b.add<QProgressBar>(QStringLiteral("pb"), Frame2);
  lblStatus = b.add<QLabel>(QStringLiteral("lblStatus"), Frame2);
  lblStatus->setText(QStringLiteral("Pronto"));

  lstMail = b.add<QTreeWidget>(QStringLiteral("lstMail"));
  lstMail->setHeaderLabels({QStringLiteral("De"), QStringLiteral("Assunto"), QStringLiteral("Data"), QStringLiteral("Classific"),
                            QStringLiteral("Email"), QStringLiteral("Para")});
  lstMail->setRootIsDecorated(false);
  lstMail->setColumnHidden(3, true);
  connect(lstMail, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { lstMail_Click(item); });
  webMail = b.add<VisorEmail>(QStringLiteral("webMail"));
  btnDel = b.add<QPushButton>(QStringLiteral("btnDel"));
  btnDel->setText(QStringLiteral("Adicionar ao Banco de Dados p Exclusão"));
  b.onClick(btnDel, &frmEmail::btnDel_Click);
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"));
  Command4->setText(QStringLiteral("Desmarcar Tudo"));
  b.onClick(Command4, &frmEmail::Command4_Click);
  Command5 = b.add<QPushButton>(QStringLiteral("Command5"));
  Command5->setText(QStringLiteral("Gerenciar"));
  b.onClick(Command5, &frmEmail::Command5_Click);
  Label7 = b.add<QLabel>(QStringLiteral("Label7"));
  Label7->setText(QStringLiteral("Os Emails que Estiverem Checados Serão marcados para exclusão."));
  Label8 = b.add<QLabel>(QStringLiteral("Label8"));
  Label9 = b.add<QLabel>(QStringLiteral("Label9"));
  lblTotal = b.add<QLabel>(QStringLiteral("lblTotal"));

  Picture1 = b.add<QFrame>(QStringLiteral("Picture1"));
  Picture1->setFrameShape(QFrame::Box);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), Picture1);
  Frame1->setTitle(QStringLiteral("Contas"));
  const auto rotulo = [&](const char* texto, int x, int y) {
    auto* l = new QLabel(QString::fromUtf8(texto), Frame1);
    l->setGeometry(x, y, 150, 20);
  };
  rotulo("Email:", 10, 22);
  textUser = b.add<QLineEdit>(QStringLiteral("textUser"), Frame1);
  rotulo("Senha:", 10, 68);
  textPassword = b.add<QLineEdit>(QStringLiteral("textPassword"), Frame1);
  textPassword->setEchoMode(QLineEdit::Password);
  rotulo("Servidor", 10, 114);
  textServer = b.add<QLineEdit>(QStringLiteral("textServer"), Frame1);
  connect(textServer, &QLineEdit::returnPressed, this, [] { common::enviatecla(ui::vbKeyTab, true); });
  rotulo("Protocolo", 10, 160);
  lstProtocol = b.add<QComboBox>(QStringLiteral("lstProtocol"), Frame1);
  rotulo("Tipo de Autenticação:", 200, 160);
  lstAuthType = b.add<QComboBox>(QStringLiteral("lstAuthType"), Frame1);
  chkSSL = b.add<QCheckBox>(QStringLiteral("chkSSL"), Frame1);
  chkSSL->setText(QStringLiteral("Conexão SSL"));
  chkLeaveCopy = b.add<QCheckBox>(QStringLiteral("chkLeaveCopy"), Frame1);
  chkLeaveCopy->setText(QStringLiteral("Deixar Copia no Servidor"));
  chkLeaveCopy->setChecked(true);
  chkLeaveCopy->hide();
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), Frame1);
  Check1->setText(QStringLiteral("Limpar ao Iniciar"));
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), Frame1);
  Command1->setText(QStringLiteral("Gravar"));
  b.onClick(Command1, &frmEmail::Command1_Click);
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), Picture1);
  Command3->setText(QStringLiteral("X"));
  b.onClick(Command3, &frmEmail::Command3_Click);

  montapaineis(b);

  barra = new QMenuBar(this);
  QMenu* configuracoes = barra->addMenu(QStringLiteral("Configurações"));
  configuracoes->setObjectName(QStringLiteral("mnuViewSettings"));
  b.action(configuracoes, QStringLiteral("cadem"), QStringLiteral("Cadastrar Novas Contas de Emails"), QKeySequence(),
           &frmEmail::Command2_Click);
  configuracoes->addSeparator();
  b.action(configuracoes, QStringLiteral("sar"), QStringLiteral("Sair do Programa"), QKeySequence(), &frmEmail::sar_Click);

  resize(1000, 600);
  Frame2->setGeometry(8, 8, 420, 330);
  ListView1->setGeometry(8, 22, 404, 200);
  Command2->setGeometry(8, 228, 130, 26);
  btnStart->setGeometry(146, 228, 130, 26);
  btnCancel->setGeometry(284, 228, 128, 26);
  pgBar->setGeometry(8, 262, 404, 18);
  pb->setGeometry(8, 284, 404, 18);
  lblStatus->setGeometry(8, 306, 404, 20);
  lstMail->setGeometry(436, 8, 556, 330);
  webMail->setGeometry(8, 346, 984, 180);
  btnDel->setGeometry(8, 532, 300, 28);
  Command4->setGeometry(316, 532, 130, 28);
  Command5->setGeometry(454, 532, 130, 28);
  lblTotal->setGeometry(592, 532, 200, 28);
  Label7->setGeometry(8, 562, 500, 18);
  Label8->setGeometry(8, 580, 500, 18);
  Label9->setGeometry(516, 580, 200, 18);
  Picture1->setGeometry(200, 60, 420, 300);
  Frame1->setGeometry(6, 6, 380, 286);
  Command3->setGeometry(392, 6, 22, 22);
  textUser->setGeometry(10, 42, 360, 22);
  textPassword->setGeometry(10, 88, 360, 22);
  textServer->setGeometry(10, 134, 360, 22);
  lstProtocol->setGeometry(10, 180, 170, 24);
  lstAuthType->setGeometry(200, 180, 170, 24);
  chkSSL->setGeometry(10, 212, 170, 22);
  Check1->setGeometry(200, 212, 170, 22);
  Command1->setGeometry(10, 246, 120, 28);
  Picture1->hide();
  // Everything stands below the menu bar.
  const int m = barra->sizeHint().height();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w != barra) w->move(w->x(), w->y() + m);
  resize(width(), height() + m);
}

QString frmEmail::arquivocontas() const { return core::startup().pastadados + QStringLiteral("emails.txt"); }
QString frmEmail::arquivoconfig() const { return core::startup().pastadados + QStringLiteral("config.txt"); }

void frmEmail::enchecontas() {
  ListView1->clear();
  Combo5->clear();
  for (const ContaEmail& c : lecontas(arquivocontas())) {
    Combo5->addItem(c.login);
    QTreeWidgetItem* item = ListView1->addItem(c.login, {c.servidor});
    QFont f = item->font(0);
    f.setBold(true);
    item->setFont(0, f);
    item->setData(0, Senha, c.senha);
  }
}

void frmEmail::Form_Load() {
  enchecontas();
  webMail->mostra(QString());
  EstadoEmail& e = estadoemail();
  const core::StartupState& st = core::startup();
  e.arquivouidl = st.pastadados + st.pastadocumentos + QStringLiteral("uidl.txt");
  QFile::remove(e.arquivouidl);
  lstProtocol->clear();
  lstProtocol->addItems({QStringLiteral("POP3"), QStringLiteral("IMAP4")});
  lstProtocol->setCurrentIndex(0);
  lstAuthType->clear();
  lstAuthType->addItems({QStringLiteral("USER/LOGIN"), QStringLiteral("APOP(CRAM-MD5)"), QStringLiteral("NTLM")});
  lstAuthType->setCurrentIndex(0);
  lblStatus->clear();
  pgBar->setRange(0, 100);
  pgBar->setValue(0);
  const ConfigEmail config = leconfig(arquivoconfig());
  Check1->setChecked(config.limparaoiniciar);
  chkSSL->setChecked(config.ssl);
  // The sender grid starts without rows and the server grid is read each
  // time its panel is shown.
  Combo4->setCurrentText(QStringLiteral("Usuario"));
}

void frmEmail::Form_Activate() {
  if (!Check1->isChecked() || lendo_) return;
  estadoemail().pararleitura = false;
  for (int i = 0; i < ListView1->count(); ++i) ListView1->item(i)->setCheckState(0, Qt::Checked);
  habilita(false);
  leitura();
  estadoemail().pararleitura = false;
  habilita(true);
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Fechar o Programa Agora??"), ui::vbYesNo, common::shared().titulomsg) ==
      ui::vbYes)
    closeForm();
}

void frmEmail::Command1_Click() {
  gravaconfig(arquivoconfig(), {Check1->isChecked(), chkSSL->isChecked()});
  const char* falta = textUser->text().trimmed().isEmpty()       ? "Entre o Usuário Por favor!!"
                      : textPassword->text().trimmed().isEmpty() ? "Entre a senha Por favor!!"
                      : textServer->text().trimmed().isEmpty()   ? "Entre O Servidor Por favor!!"
                                                                 : nullptr;
  if (falta) {
    ui::dialogs().msgBox(QString::fromUtf8(falta), ui::vbExclamation, QStringLiteral("Atenção"));
    return;
  }
  std::vector<ContaEmail> contas;
  for (int i = 0; i < ListView1->count(); ++i) {
    const QTreeWidgetItem* item = ListView1->item(i);
    contas.push_back({item->text(0), item->data(0, Senha).toString(), item->text(1)});
  }
  contas.push_back({textUser->text(), textPassword->text(), textServer->text()});
  if (const std::optional<QString> erro = gravacontas(arquivocontas(), contas)) {
    ui::dialogs().msgBox(QStringLiteral("erro na linha: 3 ") + *erro, ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  enchecontas();
}

void frmEmail::Command2_Click() {
  Picture1->show();
  Picture1->raise();
}

void frmEmail::Command3_Click() { Picture1->hide(); }

void frmEmail::habilita(bool parado) {
  btnStart->setEnabled(parado);
  btnDel->setEnabled(parado);
  Command4->setEnabled(parado);
  Command5->setEnabled(parado);
  btnCancel->setEnabled(!parado);
}

void frmEmail::btnStart_Click() {
  if (lendo_) return;
  estadoemail().pararleitura = false;
  habilita(false);
  leitura();
  estadoemail().pararleitura = false;
  habilita(true);
}

void frmEmail::btnCancel_Click() {
  estadoemail().pararleitura = true;
  btnCancel->setEnabled(false);
}

void frmEmail::sar_Click() {
  btnCancel_Click();
  closeForm();
}

void frmEmail::mostratotal() {
  lblTotal->setText(QStringLiteral("Total ") + QString::number(lstMail->topLevelItemCount()) + QStringLiteral(" email(s)"));
}

void frmEmail::leitura() {
  lendo_ = true;
  lstMail->clear();
  if (ListView1->count()) {
    textPassword->clear();
    textServer->clear();
    textUser->clear();
    int apagados = 0;
    AvisosLeitura avisos;
    avisos.status = [this](const QString& t) {
      lblStatus->setText(t);
      eventos();
    };
    avisos.excluindo = [this, &apagados](const QString& t) {
      Label8->setText(t);
      Label9->setText(QStringLiteral("Excluidos : ") + QString::number(apagados));
    };
    avisos.ocioso = eventos;
    avisos.progresso = [this](int k, int n) {
      pb->setRange(1, std::max(n, 1));
      pb->show();
      if (k > 0) pb->setValue(k);
    };
    // A total of 0 shows nothing received.
    avisos.recebendo = [this](qint64 recebido, qint64 total) {
      const int valor = total > 0 ? int(recebido * 100 / total) : 0;
      if (valor == pgBar->value()) return;
      pgBar->setValue(valor);
      eventos();
    };
    for (int i = 0; i < ListView1->count(); ++i) {
      QTreeWidgetItem* item = ListView1->item(i);
      if (item->checkState(0) != Qt::Checked) continue;
      ListView1->setCurrentItem(item);
      const ContaCaixa conta{item->text(1).trimmed(), item->text(0).trimmed(), item->data(0, Senha).toString().trimmed(),
                             chkSSL->isChecked(), lstAuthType->currentIndex(), lstProtocol->currentIndex(), 0, {}};
      if (conta.servidor.isEmpty() || conta.usuario.isEmpty() || conta.senha.isEmpty()) {
        common::exibemensagem(QStringLiteral("Existe Uma Conta Com as Configurações Incorretas"), ui::vbExclamation);
        lendo_ = false;
        return;
      }
      const LeituraConta lida = leconta(common::bancmail(), conta, pastaarquivo(), apagados, avisos);
      for (const MensagemLida& m : lida.mensagens) {
        auto* linha = new QTreeWidgetItem(lstMail, {m.nome + u'<' + m.remetente + u'>', m.assunto,
                                                    m.data.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                                                    QString::number(m.data.toSecsSinceEpoch()), m.remetente, m.conta});
        linha->setData(0, Arquivo, m.arquivo);
        linha->setCheckState(0, Qt::Checked);
        QFont f = linha->font(0);
        f.setBold(true);
        linha->setFont(0, f);
        pinta(linha, m.cor);
      }
      mostratotal();
      // An account the server would not open is told, with the server's or the TLS layer's reason.
      if (lida.erro && !lida.parou && !estadoemail().pararleitura)
        common::exibemensagem(QStringLiteral("A conta ") + conta.usuario + QStringLiteral(" não foi lida: ") + *lida.erro,
                              ui::vbExclamation);
      if (lida.errouidl)
        common::exibemensagem(QStringLiteral("Atualização UIDL Error: ") + *lida.errouidl, ui::vbExclamation);
      if (!lida.grandes.empty()) common::exibemensagem(avisograndes(conta.usuario, lida.grandes), ui::vbExclamation);
      if (lida.parou) {
        lendo_ = false;
        return;
      }
    }
  }
  if (!Check1->isChecked())
    ui::dialogs().msgBox(QStringLiteral("Pronto Terminada a Leitura!"), ui::vbExclamation, QStringLiteral("Atenção"));
  lendo_ = false;
}

void frmEmail::Command4_Click() {
  const bool marcar = Command4->text() != QStringLiteral("Desmarcar Tudo");
  Command4->setText(marcar ? QStringLiteral("Desmarcar Tudo") : QStringLiteral("Marcar Tudo"));
  for (int i = 0; i < lstMail->topLevelItemCount(); ++i)
    lstMail->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

void frmEmail::mostraemail(const QString& arquivo) {
  // A signature that does not verify, or a message that cannot be
  // decrypted, is told in a plain box; the page is shown all the same.
  if (const std::optional<QString> aviso = verificasmime(arquivo)) ui::dialogs().msgBox(*aviso, ui::vbOKOnly, QString());
  webMail->mostra(mostraemailcliente(arquivo).value_or(QString()));
}

void frmEmail::lstMail_Click(QTreeWidgetItem* item) {
  if (!item) return;
  mostraemail(item->data(0, Arquivo).toString());
  QFont f = item->font(0);
  f.setBold(false);
  item->setFont(0, f);
}

void frmEmail::btnDel_Click() {
  if (ui::dialogs().msgBox(QStringLiteral("Vc tem certesa que deseja Acrescentar Estes Emails p/ Excluir?"), ui::vbYesNo,
                           QStringLiteral("Atenção")) != ui::vbYes)
    return;
  const bool servidores =
      ui::dialogs().msgBox(QStringLiteral("Deseja Acrescentar Todos (os emails novos) á lista de Servidores Bloqueados?"),
                           ui::vbYesNo, QStringLiteral("Atenção")) == ui::vbYes;
  const db::Connection& c = common::bancmail();
  const int n = lstMail->topLevelItemCount();
  try {
    for (int i = 0; i < n; ++i) {
      QTreeWidgetItem* item = lstMail->topLevelItem(i);
      const bool marcado = item->checkState(0) == Qt::Checked;
      const QString email = item->text(4);
      if (servidores && marcado && item->data(0, Cor).toInt() == Novo)
        acrescentaservidor(c, email.contains(u'@') ? chaveservidor(email) : email.section(u'.', 0, 0));
      if (cadastraremetente(c, email, {item->text(5)}, marcado, ui::clock().now()).value_or(0) > 0 && marcado)
        pinta(item, Acrescentado);
      Label8->setText(QStringLiteral("Adicionando Email de : < ") + email + QStringLiteral(" >"));
      Label9->setText(QStringLiteral("%1 de %2").arg(i + 1).arg(n));
    }
  } catch (const std::exception& e) {
    ui::dialogs().msgBox(platform::errorText(e), ui::vbOKOnly, common::shared().titulomsg);
    return;
  }
  mostratotal();
  common::exibemensagem(QStringLiteral("Pronto emails Estão Cadastrados para Serem Excluidos na Próxima Leitura"),
                        ui::vbExclamation);
}

}  // namespace mail
