/*
 * Shows a window for writing a plain-text message, with a viewer for the document named by the
 * shared caminhoarquivo and a list of files to attach. The constructor builds and places the
 * controls, Form_Load resets them and starts the timer, and Form_Activate loads the viewer anew at
 * each activation. Sending collects the boxes and the listed paths, hands them to enviaemailtexto
 * and closes the window only on success. Form_Activate switches the main bar off and Form_Unload
 * switches it on again, so the two belong together.
 */
#include "mail/frmnew.h"

#include <algorithm>

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QUrl>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/outlook_mail.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/list_view.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace mail {

namespace {

constexpr int kAlturaMinima = 2000;  // twips: an attachment list lower than this
constexpr int kAlturaLista = 1595;   // is set to this height

// Form_Resize subtracts fixed margins, so a very narrow form would give a negative width; it is
// held at 0. The height is kept.
void largura(QWidget* w, int twips) { w->resize(std::max(0, ui::twips(twips)), w->height()); }
int larguraTwips(const QWidget* w) { return ui::twipsOfPixels(w->width()); }

}  // namespace

// Controls are created first and placed at the end. Form_Resize changes mostly widths and reads
// the x positions set here, so moving a box here also changes its later width.
FrmNew::FrmNew() : ui::FormBase(QStringLiteral("FrmNew")) {
  setWindowTitle(QStringLiteral("Nova Mensagem"));
  ui::FormBuilder b(*this);

  barra = new QMenuBar(this);
  QMenu* mnufile = barra->addMenu(QStringLiteral("Arquivo"));
  mnufile->setObjectName(QStringLiteral("mnufile"));
  QMenu* mnuNew = mnufile->addMenu(QStringLiteral("&Novo"));
  mnuNew->setObjectName(QStringLiteral("mnuNew"));
  b.action(mnuNew, QStringLiteral("MnuSNew"), QStringLiteral("Email"));
  b.action(mnufile, QStringLiteral("mnuSendF"), QStringLiteral("Enviar"), QKeySequence(Qt::CTRL | Qt::Key_S),
           &FrmNew::SendMessagem2);
  b.action(mnufile, QStringLiteral("mnuSave"), QStringLiteral("Salvar Como"));
  mnufile->addSeparator()->setObjectName(QStringLiteral("Sep1"));
  b.action(mnufile, QStringLiteral("mnuMove"), QStringLiteral("Mover para Pasta"), QKeySequence(Qt::CTRL | Qt::Key_M));
  b.action(mnufile, QStringLiteral("mnuPrint"), QStringLiteral("&Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
           &FrmNew::PrintMsg);
  mnufile->addSeparator()->setObjectName(QStringLiteral("sep2"));
  b.action(mnufile, QStringLiteral("MnuClose"), QStringLiteral("Fechar"), QKeySequence(Qt::CTRL | Qt::Key_F4),
           [this] { closeForm(); });

  CoolBar1 = b.add<QWidget>(QStringLiteral("CoolBar1"));
  // A child of a plain widget without a layout, so nothing sizes the toolbar but Form_Resize.
  Toolbar1 = new QToolBar(CoolBar1);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // indice is what Toolbar1_ButtonClick switches on. It is given by hand and counts the separator
  // as 2, so the buttons are 1, 3 and 4. An empty chave makes the object name from the index, as
  // in "Button4".
  const auto botao = [this](int indice, const QString& legenda, const QString& chave, const QString& dica) {
    QAction* a = Toolbar1->addAction(legenda);
    a->setObjectName(chave.isEmpty() ? QStringLiteral("Button%1").arg(indice) : chave);
    a->setToolTip(dica);
    connect(a, &QAction::triggered, this, [this, indice] { Toolbar1_ButtonClick(indice); });
    return a;
  };
  QAction* enviar = botao(1, QStringLiteral("&Enviar"), QStringLiteral("MnuNew"), QStringLiteral("Enviar"));
  auto* menuenviar = new QMenu(this);
  connect(menuenviar->addAction(QStringLiteral("Send as an Email")), &QAction::triggered, this,
          [this] { Toolbar1_ButtonMenuClick(); });
  enviar->setMenu(menuenviar);
  // Keeps a click on the button itself as sending; the menu opens only from the arrow beside it.
  if (auto* t = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(enviar))) t->setPopupMode(QToolButton::MenuButtonPopup);
  Toolbar1->addSeparator();
  botao(3, QStringLiteral("&Imprimir"), QStringLiteral("MnuDel"), QStringLiteral("Imprimir"));
  botao(4, QStringLiteral("&Responder"), {}, QStringLiteral("Responder"));

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("-"));
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), GroupXPFree1);
  Label2->setText(QStringLiteral("De:"));
  // Element 0 of Text1 is the sender's box and element 1 the subject's; Form_Load and
  // SendMessagem2 rely on these indexes.
  b.add(Text1, 0, GroupXPFree1);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), GroupXPFree1);
  CommandXPFree2->setText(QStringLiteral("Para"));
  b.onClick(CommandXPFree2, &FrmNew::CommandXPFree2_Click);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), GroupXPFree1);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), GroupXPFree1);
  Label3->setText(QStringLiteral("Assunto:"));
  b.add(Text1, 1, GroupXPFree1);

  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"));
  GroupXPFree2->setTitle(QStringLiteral("-"));
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), GroupXPFree2);
  // SendMessagem2 passes on only plain text, so pasted formats are not taken in to be lost later.
  RichTextBox2->setAcceptRichText(false);
  richtextbox1 = b.add<QTextBrowser>(QStringLiteral("richtextbox1"), GroupXPFree2);
  richtextbox1->setOpenLinks(false);
  LVFiles = b.add<ui::ListView>(QStringLiteral("LVFiles"), GroupXPFree2);
  LVFiles->setMouseTracking(true);
  // The list's inner areas receive the mouse moves, so tracking and the filter are set on each of
  // them. Without tracking, moves would arrive only while a button is held.
  for (QWidget* area : LVFiles->itemAreas()) {
    area->setMouseTracking(true);
    area->installEventFilter(this);
  }
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), GroupXPFree2);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree2);
  CommandXPFree1->setText(QStringLiteral("procurar.."));
  b.onClick(CommandXPFree1, &FrmNew::CommandXPFree1_Click);

  Timer1 = ui::clock().createTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &ui::ClockTimer::timeout, this, &FrmNew::Timer1_Timer);

  // Where the controls stand; their widths follow the form (Form_Resize).
  const int m = barra->sizeHint().height();
  // The menu bar is an ordinary child at the top of the form, so every position below is shifted
  // by its height m. The numbers are pixels, except the list's height, which is converted from
  // twips.
  CoolBar1->setGeometry(4, m, 640, 30);
  GroupXPFree1->setGeometry(6, m + 34, 640, 110);
  Label2->setGeometry(8, 20, 60, 22);
  Text1[0]->setGeometry(70, 20, 560, 22);
  CommandXPFree2->setGeometry(8, 48, 60, 24);
  Text3->setGeometry(70, 48, 560, 22);
  Label3->setGeometry(8, 78, 60, 22);
  Text1[1]->setGeometry(70, 78, 560, 22);
  GroupXPFree2->setGeometry(6, m + 150, 640, 440);
  RichTextBox2->setGeometry(8, 20, 620, 140);
  richtextbox1->setGeometry(8, 166, 620, 120);
  Text2->setGeometry(8, 292, 520, 24);
  CommandXPFree1->setGeometry(540, 292, 88, 24);
  LVFiles->setGeometry(8, 322, 620, ui::twips(kAlturaLista));
  resize(660, m + 600);
}

void FrmNew::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), windowTitle(), QStringLiteral("false"));
  common::limpatela(*this);
  LVFiles->clear();
  LVFiles->setColumns({{QStringLiteral("Arquivos Anexados"), ui::twips(15000)}});
  Text1[0]->setText(security::usuario().emailusuario);
  // The user cannot type a sender: when the logged user has no address the box stays empty and
  // SendMessagem2 refuses to send.
  Text1[0]->setEnabled(false);
  // Goes back to 0 together with the emptied list, so the first file chosen gets the key "A1"
  // again.
  contadoritens = 0;
  RichTextBox2->clear();
  Timer1->start();
}

void FrmNew::Form_Activate() {
  common::ajudageral(windowTitle());
  common::barraprincipal(false);
  // The document handed over, when it is a file here; a web address is not
  // fetched.
  const QString caminho = common::shared().caminhoarquivo;
  // The path is made absolute so that the URL does not hang on the working folder. Without a file
  // the viewer is emptied, or it would go on showing the previous document.
  if (!caminho.isEmpty() && QFileInfo(caminho).isFile())
    richtextbox1->setSource(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()));
  else
    richtextbox1->clear();
}

// Works in twips from the outside in: the groups are sized first, because the controls in them
// read the new group width back. At 15 twips to the pixel a form 660 pixels wide gives w = 9900,
// groups of 9700 and lists of 9500.
void FrmNew::Form_Resize() {
  const int w = ui::twipsOfPixels(width());
  largura(GroupXPFree1, w - 200);
  largura(GroupXPFree2, w - 200);
  for (QWidget* c : {static_cast<QWidget*>(LVFiles), static_cast<QWidget*>(richtextbox1), static_cast<QWidget*>(RichTextBox2)})
    largura(c, larguraTwips(GroupXPFree2) - 200);
  LVFiles->setVisible(true);
  // The boxes stand right of their captions: their width leaves room for that.
  for (QWidget* c : {Text1[0], Text1[1], Text3}) largura(c, larguraTwips(GroupXPFree1) - 200 - ui::twipsOfPixels(c->x()));
  largura(CoolBar1, w - 100);
  Toolbar1->resize(CoolBar1->size());
  // The 2000 twips left over make room for the button, which moves along with the box's right
  // edge. A group of 9700 gives a box of 7700 and a button at 7900, about 527 pixels at 15 twips
  // to the pixel.
  largura(Text2, larguraTwips(GroupXPFree1) - 2000);
  CommandXPFree1->move(ui::twips(larguraTwips(Text2) + 200), CommandXPFree1->y());
  // Called directly so that the list's height is right at once, not at the next tick.
  Timer1_Timer();
}

// The height set is itself below the limit, 1595 against 2000, so the test holds again on later
// ticks; resizing to the same size then changes nothing.
void FrmNew::Timer1_Timer() {
  if (LVFiles->height() < ui::twips(kAlturaMinima)) LVFiles->resize(LVFiles->width(), ui::twips(kAlturaLista));
}

void FrmNew::Form_Unload(int&) {
  Timer1->stop();
  common::barraprincipal(true);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
}

void FrmNew::CommandXPFree1_Click() {
  const QString arquivo = ui::dialogs().openFileName(QStringLiteral("Selecionar Arquivo Anexo"), {}, {});
  if (arquivo.isEmpty()) return;
  // Raised only after a file was chosen, so a cancelled dialog uses up no key. The key comes from
  // this counter and not from the list's length, so it does not repeat within one load; the same
  // file chosen twice makes two entries.
  ++contadoritens;
  LVFiles->addItem(arquivo, {}, QStringLiteral("A%1").arg(contadoritens));
}

void FrmNew::CommandXPFree2_Click() {
  // When no form is registered under this name, the click does nothing.
  if (ui::forms().has(QStringLiteral("frmContacts"))) ui::forms().show(QStringLiteral("frmContacts"), ui::ShowMode::Modal);
}

// The tooltip names the selected entry, not the one under the pointer; an item can be current
// without being selected, hence both tests. Without a backslash lastIndexOf gives -1, so mid
// starts at 0 and the whole text is shown.
void FrmNew::LVFiles_MouseMove() {
  const QTreeWidgetItem* item = LVFiles->currentItem();
  if (!item || !item->isSelected()) return;
  const QString caminho = item->text(0);
  LVFiles->setToolTip(caminho.mid(caminho.lastIndexOf(u'\\') + 1));
}

// Only watches: the event goes on to the base class, so the list still handles its own mouse
// moves.
bool FrmNew::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) LVFiles_MouseMove();
  return ui::FormBase::eventFilter(watched, event);
}

// A recipient and a sender are required, but an empty subject passes. When enviaemailtexto reports
// failure the window stays open with all its contents, so the user can try again.
void FrmNew::SendMessagem2() {
  if (Text3->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione ou Digite o Destinatario "));
    return;
  }
  if (Text1[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("There must be a name in the From: field"), 48, QStringLiteral("Send Message"));
    return;
  }
  QStringList anexos;
  // The text of the first column is the attachment's path itself, so showing a shortened name
  // there would break the sending.
  for (int i = 0; i < LVFiles->count(); ++i) anexos << LVFiles->item(i)->text(0);
  if (!enviaemailtexto(Text3->text(), Text1[1]->text(), RichTextBox2->toPlainText(), anexos)) {
    common::exibemensagem(QStringLiteral("A mensagem não foi enviada."));
    return;
  }
  closeForm();
}

// Reads the shared path at the moment of the click, so it follows a change made after
// Form_Activate filled the viewer.
void FrmNew::PrintMsg() { ui::shell().openDocument(common::shared().caminhoarquivo); }

void FrmNew::Toolbar1_ButtonClick(int Index) {
  switch (Index) {
    case 1: SendMessagem2(); break;
    case 3: PrintMsg(); break;
    case 4: closeForm(); break;
    default: break;
  }
}

void FrmNew::Toolbar1_ButtonMenuClick() { closeForm(); }

}  // namespace mail
