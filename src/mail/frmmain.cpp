#include "mail/frmmain.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/folders.h"
#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/clssendmail.h"
#include "mail/mail_state.h"
#include "mail/outlook_mail.h"
#include "mail/rascunho.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace mail {

namespace {

constexpr int PapelCaminho = Qt::UserRole;
constexpr int PapelChave = Qt::UserRole + 1;
constexpr int PapelIcone = Qt::UserRole + 2;

QStyle::StandardPixmap pixmapdoicone(const QString& chave) {
  if (chave == QLatin1String("a")) return QStyle::SP_FileDialogDetailedView;
  if (chave == QLatin1String("b")) return QStyle::SP_FileDialogListView;
  if (chave == QLatin1String("c")) return QStyle::SP_FileIcon;
  return QStyle::SP_FileLinkIcon;
}

}  // namespace

bool& documentoalterado() {
  static bool alterado = false;
  return alterado;
}

QString iconedoanexo(const QString& nome) {
  const QString n = nome.toLower();
  if (n.contains(QLatin1String(".pdf"))) return QStringLiteral("a");
  if (n.contains(QLatin1String(".xls"))) return QStringLiteral("b");
  if (n.contains(QLatin1String(".doc"))) return QStringLiteral("c");
  return QStringLiteral("d");
}

std::optional<QString> pastaemailusuario() {
  return caminhoemdocumentos({security::usuario().usuariologado, QStringLiteral("email")});
}

FrmMain::FrmMain() : ui::FormBase(QStringLiteral("FrmMain")) {
  ui::FormBuilder b(*this);
  setWindowTitle(QStringLiteral("Enviar Email"));
  resize(980, 700);
  auto* gr = b.add<QWidget>(QStringLiteral("gr"));
  auto* grade = new QVBoxLayout(gr);
  const auto linha = [&](const QString& rotulo, const QString& nome, QPushButton** botao, const QString& legenda) {
    auto* l = new QHBoxLayout;
    auto* r = b.add<QLabel>(nome + QStringLiteral("_rotulo"), gr);
    r->setText(rotulo);
    r->setMinimumWidth(60);
    l->addWidget(r);
    auto* e = b.add<QLineEdit>(nome, gr);
    l->addWidget(e, 1);
    if (botao) {
      *botao = b.add<QPushButton>(nome == QLatin1String("txtTo") ? QStringLiteral("cmdTo") : QStringLiteral("cmdBCC"), gr);
      (*botao)->setText(legenda);
      l->addWidget(*botao);
    }
    grade->addLayout(l);
    return e;
  };
  txtfrom = linha(QStringLiteral("De:"), QStringLiteral("txtfrom"), nullptr, {});
  txtTo = linha(QStringLiteral("Para:"), QStringLiteral("txtTo"), &cmdTo, QStringLiteral("Para..."));
  txtCC = linha(QStringLiteral("CC:"), QStringLiteral("txtCC"), &cmdBCC, QStringLiteral("CC..."));
  txtsubject = linha(QStringLiteral("Assunto:"), QStringLiteral("txtSubject"), nullptr, {});

  auto* meio = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  listdocs = b.add<QListWidget>(QStringLiteral("listdocs"), gr);
  listdocs->setViewMode(QListView::IconMode);
  listdocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listdocs->setMaximumHeight(80);
  listdocs->viewport()->installEventFilter(this);
  esquerda->addWidget(listdocs);
  montaeditor();
  esquerda->addWidget(SSTab1);
  esquerda->addWidget(SSTab2, 1);
  meio->addLayout(esquerda, 1);

  auto* direita = new QVBoxLayout;
  auto* modelos = b.add<QLabel>(QStringLiteral("GroupXPFree1"), gr);
  modelos->setText(QStringLiteral("Modelos"));
  direita->addWidget(modelos);
  File1 = b.add<QListWidget>(QStringLiteral("File1"), gr);
  File1->setMaximumWidth(200);
  direita->addWidget(File1, 1);
  cmdAttach = b.add<QPushButton>(QStringLiteral("cmdAttach"), gr);
  cmdAttach->setText(QStringLiteral("Anexar"));
  ActiveButton3 = b.add<QPushButton>(QStringLiteral("ActiveButton3"), gr);
  ActiveButton3->setText(QStringLiteral("Anexos"));
  btnNew = b.add<QPushButton>(QStringLiteral("btnNew"), gr);
  btnNew->setText(QStringLiteral("Novo"));
  for (QWidget* w : {static_cast<QWidget*>(cmdAttach), static_cast<QWidget*>(ActiveButton3), static_cast<QWidget*>(btnNew)})
    direita->addWidget(w);
  meio->addLayout(direita);
  grade->addLayout(meio, 1);

  auto* baixo = new QHBoxLayout;
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Registrar na caixa de Saida do Outlock"));
  baixo->addWidget(Check1);
  lblCheck1 = b.add<QLabel>(QStringLiteral("lblCheck1"), gr);
  lblCheck1->setText(QStringLiteral("(nenhum programa de e-mail neste computador: o email vai pelo servidor SMTP da empresa)"));
  lblCheck1->hide();
  baixo->addWidget(lblCheck1);
  Picture2 = b.add<QWidget>(QStringLiteral("Picture2"), gr);
  auto* progresso = new QHBoxLayout(Picture2);
  progresso->setContentsMargins(0, 0, 0, 0);
  lblMailProgress = b.add<QLabel>(QStringLiteral("lblMailProgress"), Picture2);
  lblMailProgress->setText(QStringLiteral("Enviando...."));
  Progress = b.add<QProgressBar>(QStringLiteral("Progress"), Picture2);
  Progress->setRange(0, 100);
  progresso->addWidget(lblMailProgress);
  progresso->addWidget(Progress);
  Picture2->hide();
  baixo->addWidget(Picture2, 1);
  cmdSend = b.add<QPushButton>(QStringLiteral("cmdSend"), gr);
  cmdSend->setText(QStringLiteral("Enviar"));
  cmdReset = b.add<QPushButton>(QStringLiteral("cmdReset"), gr);
  cmdReset->setText(QStringLiteral("Reset"));
  cmdExit = b.add<QPushButton>(QStringLiteral("cmdExit"), gr);
  cmdExit->setText(QStringLiteral("Sair"));
  for (QWidget* w : {static_cast<QWidget*>(cmdSend), static_cast<QWidget*>(cmdReset), static_cast<QWidget*>(cmdExit)})
    baixo->addWidget(w);
  grade->addLayout(baixo);
  sbStatusBar = b.add<QLabel>(QStringLiteral("sbStatusBar"), gr);
  grade->addWidget(sbStatusBar);

  // Lists nothing reads back.
  List1 = b.add<QListWidget>(QStringLiteral("List1"));
  List2 = b.add<QListWidget>(QStringLiteral("List2"));
  List3 = b.add<QListWidget>(QStringLiteral("List3"));
  for (QWidget* w : {List1, List2, List3}) w->hide();

  auto* janela = new QVBoxLayout(this);
  janela->addWidget(gr);

  b.onClick(cmdTo, &FrmMain::cmdTo_Click);
  b.onClick(cmdBCC, &FrmMain::cmdBCC_Click);
  b.onClick(cmdAttach, &FrmMain::cmdAttach_Click);
  b.onClick(ActiveButton3, &FrmMain::cmdAttach_Click);
  b.onClick(cmdSend, &FrmMain::cmdSend_Click);
  b.onClick(cmdReset, &FrmMain::cmdReset_Click);
  b.onClick(btnNew, &FrmMain::cmdReset_Click);
  b.onClick(cmdExit, &FrmMain::cmdExit_Click);
  connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
}

FrmMain::~FrmMain() = default;

void FrmMain::Form_Load() {
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("False"));
  // The outbox of the user's mail program, when the station has one.
  const bool programa = temprogramadeemail();
  Check1->setChecked(programa);
  Check1->setEnabled(programa);
  lblCheck1->setVisible(!programa);
  const QString& email = security::usuario().emailusuario;
  txtfrom->setText(email);
  txtfrom->setProperty("Tag", email);
  Progress->setValue(0);
  delete poSendMail;
  poSendMail = new clsSendMail(this);
  connect(poSendMail, &clsSendMail::Progress, this, &FrmMain::poSendMail_Progress);
  connect(poSendMail, &clsSendMail::SendFailed, this, &FrmMain::poSendMail_SendFailed);
  connect(poSendMail, &clsSendMail::SendSuccesful, this, &FrmMain::poSendMail_SendSuccesful);
  WbrPreview->clear();
  if (const std::optional<QString> pasta = pastaemailusuario()) {
    common::criapasta(QFileInfo(*pasta).absolutePath());
    common::criapasta(*pasta);
    atualizamodelos();
    const QString modelo = *pasta + QStringLiteral("/modelo1.htm");
    if (QFileInfo(modelo).isFile()) carregapagina(modelo);
  }
  setWindowTitle(QStringLiteral("Enviar Email: "));
  SSTab2->setCurrentIndex(0);
  estadoemail().codificacaoemail = 0;
  estadoemail().emailhtml = true;
}

void FrmMain::Form_Activate() {
  common::Shared& sh = common::shared();
  SSTab1->setTabVisible(4, false);  // "Formularios"
  SSTab1->setTabVisible(2, false);  // "Tabelas"
  common::barraprincipal(false);
  if (security::usuario().emailusuario.isEmpty()) {
    common::exibemensagem(QStringLiteral("Vc não possui email cadastrado!! Contate o Administrador da Empresa!"), 48,
                          sh.titulomsg);
    // Closed once the activation that shows it is over.
    QMetaObject::invokeMethod(this, [this] { closeForm(); }, Qt::QueuedConnection);
    return;
  }
  // The page handed over (a mail answered or forwarded), once, and only
  // from the documents folder.
  if (!sh.caminhoarquivo.isEmpty()) {
    if (QFileInfo(sh.caminhoarquivo).isFile() && common::dentrodapasta(sh.caminhoarquivo, pastapaginas()))
      carregapagina(sh.caminhoarquivo);
    sh.caminhoarquivo.clear();
  }
}

void FrmMain::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
  if (!documentoalterado()) return;
  const int resposta = ui::dialogs().msgBox(
      QStringLiteral("Este arquivo recebeu alterações!\r\nVc Gostaria de Salva-lo?"), ui::vbYesNoCancel | ui::vbInformation,
      QStringLiteral("Atenção"));
  if (resposta == ui::vbCancel) Cancel = 1;
  else if (resposta == ui::vbYes) mnuFileSave_Click();
}

void FrmMain::recebe(const Rascunho& r) {
  load();
  const std::pair<QLineEdit*, const std::optional<QString>*> caixas[] = {
      {txtTo, &r.para}, {txtfrom, &r.de}, {txtsubject, &r.assunto}};
  for (const auto& [caixa, valor] : caixas)
    if (*valor) caixa->setText(**valor);
  if (r.corpo) Editor->setHtml(*r.corpo);
  // Files handed over take the list's place when one of them is there.
  bool limpo = false;
  for (const Anexo& a : r.anexos) {
    List2->addItem(a.arquivo);
    if (!QFileInfo(a.arquivo).isFile()) continue;
    if (!limpo) listdocs->clear();
    limpo = true;
    adicionaanexo(r.anexos.size() == 1 ? QStringLiteral("A") : QStringLiteral("A%1").arg(novachave()), a.nome, a.arquivo);
  }
  if (limpo && !r.de) txtfrom->setText(security::usuario().emailusuario);
}

void FrmMain::cmdTo_Click() {
  common::Shared& sh = common::shared();
  txtTo->clear();
  if (!sh.codigoselecionado.isEmpty()) txtTo->setText(common::pegaemails(sh.codigoselecionado));
  else estadoemail().campodestinatario = 1;
}

void FrmMain::cmdBCC_Click() {
  common::Shared& sh = common::shared();
  txtCC->clear();
  // A kind that is no number counts as none.
  if (sh.opcaoform.trimmed().toInt() != 0) {
    txtCC->setText(common::pegaemails(sh.codigorelacionado));
    return;
  }
  // Aimed at the picker's Cc list, which its OK copies into txtCC.
  estadoemail().campodestinatario = 2;
  if (ui::forms().has(QStringLiteral("frmContacts"))) ui::forms().show(QStringLiteral("frmContacts"), ui::ShowMode::Modal);
}

int FrmMain::novachave() const {
  // "A" and the count plus one, or the next number no entry holds.
  int n = listdocs->count() + 1;
  const auto usada = [this](int k) {
    for (int i = 0; i < listdocs->count(); ++i)
      if (listdocs->item(i)->data(PapelChave).toString() == QStringLiteral("A%1").arg(k)) return true;
    return false;
  };
  while (usada(n)) ++n;
  return n;
}

void FrmMain::adicionaanexo(const QString& chave, const QString& nome, const QString& caminho) {
  const QString icone = iconedoanexo(nome);
  auto* item = new QListWidgetItem(style()->standardIcon(pixmapdoicone(icone)), nome);
  item->setData(PapelCaminho, caminho);
  item->setData(PapelChave, chave);
  item->setData(PapelIcone, icone);
  listdocs->addItem(item);
}

QStringList FrmMain::caminhosanexos() const {
  QStringList caminhos;
  for (int i = 0; i < listdocs->count(); ++i) caminhos << listdocs->item(i)->data(PapelCaminho).toString();
  return caminhos;
}

void FrmMain::cmdAttach_Click() {
  const QString arquivo =
      ui::dialogs().openFileName(QStringLiteral("Anexar"), {}, QStringLiteral("All Files(*.*)|*.*|Text Files(*.txt)|*.txt"));
  if (arquivo.isEmpty()) return;
  adicionaanexo(QStringLiteral("A%1").arg(novachave()), QFileInfo(arquivo).fileName(), arquivo);
}

void FrmMain::listdocs_MouseDown() {
  const int escolha = ui::dialogs().popupMenu({QStringLiteral("Ver o Arquivo"), QStringLiteral("Excluir da Lista")}, QCursor::pos());
  if (escolha == 0) vera_Click();
  else if (escolha == 1) exclilk_Click();
}

void FrmMain::vera_Click() {
  const QListWidgetItem* item = listdocs->currentItem();
  if (!item || item->data(PapelCaminho).toString().isEmpty()) return;
  ui::shell().openDocument(item->data(PapelCaminho).toString());
}

void FrmMain::exclilk_Click() {
  QListWidgetItem* item = listdocs->currentItem();
  if (!item || item->data(PapelCaminho).toString().isEmpty()) return;
  delete item;
}

void FrmMain::atualizamodelos() {
  File1->clear();
  const std::optional<QString> pasta = pastaemailusuario();
  if (!pasta) return;
  File1->addItems(QDir(*pasta).entryList(QDir::Files, QDir::Name));
}

void FrmMain::File1_DblClick() {
  const QListWidgetItem* item = File1->currentItem();
  if (!item) return;
  const std::optional<QString> modelo =
      caminhoemdocumentos({security::usuario().usuariologado, QStringLiteral("email"), item->text()});
  if (!modelo || !QFileInfo(*modelo).isFile()) return;
  if (!carregapagina(*modelo))
    common::exibemensagem(QStringLiteral("O modelo ") + item->text() + QStringLiteral(" não pôde ser aberto."), 48,
                          common::shared().titulomsg);
}

void FrmMain::cmdReset_Click() {
  txtTo->clear();
  txtCC->clear();
  List1->clear();
  txtsubject->clear();
  Editor->clear();
  corpohtml.clear();
  listaimagens.clear();
  Progress->setValue(0);
}

void FrmMain::cmdExit_Click() { closeForm(); }

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Editor && event->type() == QEvent::KeyPress) documentoalterado() = true;
  if (watched == listdocs->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    listdocs_MouseDown();
    return true;
  }
  return ui::FormBase::eventFilter(watched, event);
}

}  // namespace mail
