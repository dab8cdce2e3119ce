#include "shell/inicio/inicio.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/connection_set.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "shell/abertura.h"
#include "shell/ajustes.h"

namespace shell {
namespace {

const QString kTitulo = QStringLiteral("Tarvendo - Sistema para Empresas de Manutenção em Extintores de Incêndio");

struct Botao {
  const char* legenda;
  const char* chave;
  const char* dica;
  QStyle::StandardPixmap figura;
  bool temfigura;
};

// The toolbar's buttons at positions 1, 3, ..., 15; the even positions are
// placeholders with neither caption nor action.
const Botao kBotoes[] = {
    {"Configurações", "a", "Configurações do Sistema", QStyle::SP_FileDialogDetailedView, true},
    {"Arquivos", "b", "Menu Principal", QStyle::SP_DirOpenIcon, true},
    {"Emails", "c", "Enviar Emails", QStyle::SP_FileDialogContentsView, true},
    {"Relação Anual", "relac", "", QStyle::SP_FileDialogDetailedView, true},
    {"Atualizações", "e", "Procurar Atualizações", QStyle::SP_BrowserReload, false},
    {"Efetuar Login", "g", "Novo Login", QStyle::SP_DialogApplyButton, true},
    {"Desat Ajuda", "h", "Ativar Botões de Ajuda", QStyle::SP_MessageBoxQuestion, true},
    {"Pedidos Web", "i", "Web", QStyle::SP_DriveNetIcon, true},
};

// A standard figure of the style, made by the style the first time it is
// drawn or measured: the style decodes every size the figure comes in as
// it makes one, and the toolbar stays hidden until the first login.
class FiguraDoEstilo : public QIconEngine {
 public:
  FiguraDoEstilo(const QWidget* dono, QStyle::StandardPixmap figura) : dono_(dono), figura_(figura) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icone().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icone().pixmap(size, 1.0, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icone().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icone().availableSizes(mode, state); }
  bool isNull() override { return false; }
  QIconEngine* clone() const override { return new FiguraDoEstilo(*this); }

 private:
  const QIcon& icone() {
    if (icone_.isNull()) icone_ = (dono_ ? dono_->style() : QApplication::style())->standardIcon(figura_);
    return icone_;
  }

  QPointer<const QWidget> dono_;
  QStyle::StandardPixmap figura_;
  QIcon icone_;
};

}  // namespace

inicio* janelaprincipal() { return qobject_cast<inicio*>(ui::forms().loaded(QStringLiteral("inicio"))); }

inicio::inicio() : ui::FormBase(QStringLiteral("inicio")) {
  setWindowTitle(kTitulo);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // The menu tree, from the menu table in its order.
  menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("menu"));
  QHash<QString, QMenu*> menus;
  for (const ItemMenu& i : itensmenu()) {
    QAction* acao = nullptr;
    if (i.tipo == TipoItem::Submenu) {
      QMenu* m = i.pai.isEmpty() ? menu->addMenu(i.legenda) : menus.value(i.pai)->addMenu(i.legenda);
      m->setObjectName(i.nome);
      menus.insert(i.nome, m);
      acao = m->menuAction();
    } else if (i.tipo == TipoItem::Separador) {
      acao = menus.value(i.pai)->addSeparator();
    } else {
      acao = menus.value(i.pai)->addAction(i.legenda);
      const QString nome = i.nome;
      connect(acao, &QAction::triggered, this, [this, nome] { despacha(nome); });
    }
    acao->setObjectName(i.nome);
    acao->setProperty("Tag", QString());
    if (i.oculto) acao->setVisible(false);
    itens_.insert(i.nome, acao);
  }
  cad = menus.value(QStringLiteral("cad"));
  confg = menus.value(QStringLiteral("confg"));
  // Both menus open as pop-ups of the toolbar: the bar itself shows nothing.
  menu->hide();

  // The toolbar: fifteen buttons, recognised by their caption when clicked.
  Toolbar1 = new QToolBar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  Toolbar1->setMovable(false);
  // Each figure is made once: the style builds a standard icon anew, at
  // every size it has, each time it is asked.
  QHash<int, QIcon> figuras;
  for (int posicao = 1; posicao <= 15; ++posicao) {
    QAction* a = nullptr;
    if (posicao % 2 == 0) {
      a = Toolbar1->addAction(QString());
      a->setVisible(false);
    } else {
      const Botao& b = kBotoes[posicao / 2];
      a = Toolbar1->addAction(QString::fromUtf8(b.legenda));
      a->setProperty("Key", QString::fromLatin1(b.chave));
      a->setToolTip(QString::fromUtf8(b.dica));
      if (b.temfigura) {
        QIcon& figura = figuras[b.figura];
        if (figura.isNull()) figura = QIcon(new FiguraDoEstilo(this, b.figura));
        a->setIcon(figura);
      }
      if (QWidget* w = Toolbar1->widgetForAction(a)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
      }
    }
  }
  Toolbar1->setMouseTracking(true);
  Toolbar1->installEventFilter(this);
  connect(Toolbar1, &QToolBar::actionTriggered, this, &inicio::Toolbar1_ButtonClick);

  mdi = new QMdiArea(this);
  mdi->setObjectName(QStringLiteral("mdi"));
  mdi->setBackground(QColor(128, 128, 128));
  mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  mdi->viewport()->installEventFilter(this);
  StatusBar1 = new ui::StatusBarPanels(this, 3);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setPanelText(1, QStringLiteral("Mensagens"));
  for (const char* painel : {"Panel2", "Panel3"})
    if (auto* l = StatusBar1->findChild<QLabel*>(QString::fromLatin1(painel))) l->setFixedWidth(ui::twips(1440));
  layout->setMenuBar(menu);
  layout->addWidget(Toolbar1);
  layout->addWidget(mdi, 1);
  layout->addWidget(StatusBar1);
  resize(1024, 720);

  relogio_ = ui::clock().createTimer(this);
  relogio_->setInterval(1000);
  connect(relogio_, &ui::ClockTimer::timeout, this, &inicio::atualizarelogio);
  atualizarelogio();
  relogio_->start();

  Timer4 = ui::clock().createTimer(this);
  Timer4->setInterval(30000);
  connect(Timer4, &ui::ClockTimer::timeout, this, &inicio::Timer4_Timer);
}

void inicio::Form_Load() {
  carregaajustes(core::startup().pastaprograma);
  ui::forms().setFreeFormHost([janela = QPointer<inicio>(this)](ui::FormBase& form) {
    if (janela)
      janela->hospeda(form);
    else
      form.show();
  });
  // Windows open inside the client area, below the toolbar, while the main
  // window is up.
  ui::forms().setWindowArea([janela = QPointer<inicio>(this)] {
    if (!janela || !janela->isVisible() || janela->isMinimized()) return QRect();
    const QRect sala = janela->espacoutil();
    return QRect(janela->mdi->viewport()->mapToGlobal(sala.topLeft()), sala.size());
  });
  // The start page stays below every other child window, even while active.
  connect(mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* sub) {
    if (sub && sub->widget() && sub->widget()->objectName() == QLatin1String("Abertura")) sub->lower();
  });
  if (ui::forms().has(QStringLiteral("Abertura"))) {
    ui::forms().show(QStringLiteral("Abertura"));
    // The start page fills the area behind the other forms, without a frame
    // that could close it.
    if (ui::FormBase* pagina = ui::forms().loaded(QStringLiteral("Abertura")))
      if (auto* moldura = qobject_cast<QMdiSubWindow*>(pagina->parentWidget())) {
        moldura->setWindowFlags(Qt::FramelessWindowHint);
        moldura->showMaximized();
      }
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou o Programa "), windowTitle(),
                        QStringLiteral("false"));
  // Both menus open from the toolbar only.
  cad->menuAction()->setVisible(false);
  confg->menuAction()->setVisible(false);
  Timer4->start();
  atualizatrava();
  // Loading the main window brings it up, behind whichever window loaded it
  // (the wait window, the login), which stays the active one. It fills the
  // screen, so that the forms have the most room inside it.
  QWidget* ativa = QApplication::activeWindow();
  setAttribute(Qt::WA_ShowWithoutActivating);
  showMaximized();
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (ativa && ativa != this) ativa->activateWindow();
}

void inicio::hospeda(ui::FormBase& form) {
  const Qt::WindowType tipo = form.windowType();
  if (&form == this || (tipo != Qt::Window && tipo != Qt::Widget)) {
    // Forms made as windows of another kind (dialogs such as the login and
    // the settings form, tool windows such as the tips) keep their own.
    if (&form != this && !form.isVisible()) ui::forms().place(form);
    form.show();
    form.raise();
    form.activateWindow();
    return;
  }
  QMdiSubWindow* sub = nullptr;
  for (QMdiSubWindow* w : mdi->subWindowList())
    if (w->widget() == &form) sub = w;
  if (!sub) {
    // Sized and placed before it shows: a form that activates as it shows
    // lays out its content on the size it has then. A form laid out by hand
    // keeps the size it gave itself, which its layout's hint knows nothing of.
    // Either way it takes no more than the room the area keeps with the
    // toolbar shown, as far as its contents let it.
    const bool dimensionado = form.testAttribute(Qt::WA_Resized);
    const QSize tamanho = form.size();
    sub = mdi->addSubWindow(&form);
    sub->resize(dimensionado ? tamanho.grownBy(sub->contentsMargins()) : sub->sizeHint());
    const QRect sala = espacoutil();
    sub->resize(sub->size().boundedTo(sala.size()).expandedTo(menortamanho(*sub)));
    // A new window opens in the middle of the room, its title bar in sight.
    const QSize livre = sala.size() - sub->size();
    sub->move(sala.left() + qMax(0, livre.width() / 2), sala.top() + qMax(0, livre.height() / 2));
    QPointer<ui::FormBase> chamador = ui::forms().formatual();
    QPointer<QMdiSubWindow> propria = sub;
    connect(&form, &ui::FormBase::unloaded, this, [this, propria, chamador] { devolveativacao(propria, chamador); });
  }
  sub->show();
  mdi->setActiveSubWindow(sub);
}

void inicio::devolveativacao(QMdiSubWindow* fechando, ui::FormBase* chamador) {
  // Only the active child's closing decides what is active next.
  if (!fechando || mdi->activeSubWindow() != fechando) return;
  if (!chamador || !chamador->isLoaded() || !chamador->isVisible()) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(chamador->parentWidget());
  // A form opened over the shortcuts hands the activation to the start page
  // they stand on, which brings back its toolbar; the shortcuts stay in sight
  // above it.
  if (Abertura::dapagina(chamador))
    if (ui::FormBase* pagina = ui::forms().loaded(QStringLiteral("Abertura")); pagina && pagina->isVisible())
      sub = qobject_cast<QMdiSubWindow*>(pagina->parentWidget());
  if (sub && sub != fechando && sub->mdiArea() == mdi) mdi->setActiveSubWindow(sub);
}

QMdiSubWindow* inicio::janelaemuso(const QWidget* exceto) const {
  const QList<QMdiSubWindow*> pilha = mdi->subWindowList(QMdiArea::StackingOrder);
  for (auto s = pilha.crbegin(); s != pilha.crend(); ++s) {
    QMdiSubWindow* sub = *s;
    if (!sub->isVisible() || sub->isMinimized() || !sub->widget() || sub->widget() == exceto) continue;
    if (sub->widget()->objectName() == QLatin1String("Abertura")) continue;
    return sub;
  }
  return nullptr;
}

QRect inicio::espacoutil() const {
  QRect area = mdi->viewport()->rect();
  if (Toolbar1->isHidden()) area.setTop(Toolbar1->sizeHint().height());
  return area;
}

QSize inicio::menortamanho(const QMdiSubWindow& sub) {
  const QWidget* form = sub.widget();
  return form && form->layout() ? sub.minimumSizeHint() : sub.size();
}

void inicio::recolhejanelas() {
  const QRect area = espacoutil();
  if (area.isEmpty()) return;
  for (QMdiSubWindow* sub : mdi->subWindowList()) {
    if (!sub->isVisible() || sub->isMaximized() || sub->isMinimized()) continue;
    QRect r = sub->geometry();
    if (area.contains(r)) continue;
    r.setSize(r.size().boundedTo(area.size()).expandedTo(menortamanho(*sub)));
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    sub->setGeometry(r);
  }
}

void inicio::atualizatrava() {
  // The menus open from the toolbar only: a locked toolbar locks them too.
  // The menu widgets themselves stay enabled, as they pass their state on to
  // the items, which hold the user's rights.
  travado_ = security::usuario().usuariologado.trimmed().isEmpty();
  Toolbar1->setEnabled(!travado_);
}

void inicio::Form_Activate() {
  QString titulo = kTitulo;
  const QFileInfo programa(QDir(core::startup().pastaprograma).filePath(QStringLiteral("tarvendo")));
  if (programa.isFile())
    titulo += QStringLiteral(" Compilação de: ") + programa.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  setWindowTitle(titulo);
  for (const char* nome : {"posto", "lancpedp1", "chequ", "idequip", "lancext", "responval", "grvend", "produz", "xz", "nav"})
    if (QAction* a = item(QString::fromLatin1(nome))) a->setVisible(true);
  confg->menuAction()->setVisible(false);
  atualizatrava();
  // The start page, opened while the window was still hidden, becomes the
  // active child window once the window is up.
  if (!mdi->activeSubWindow() && !mdi->subWindowList().isEmpty()) mdi->setActiveSubWindow(mdi->subWindowList().first());
}

void inicio::Form_Resize() {
  const int largura = width() - ui::twips(3000);
  if (largura <= 0) return;
  if (auto* l = StatusBar1->findChild<QLabel*>(QStringLiteral("Panel1"))) l->setMaximumWidth(largura);
}

void inicio::Form_QueryUnload(int&, int) {
  // Closing cannot be cancelled: whatever closes the window ends the program.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu  "), windowTitle(), QStringLiteral("false"));
  core::fechaconexoes();
  security::ponteiropadrao();
  ui::shell().endProgram(0);
}

QAction* inicio::item(const QString& nome) const { return itens_.value(nome, nullptr); }

void inicio::mensagem(const QString& texto) { StatusBar1->setPanelText(1, texto); }

void inicio::atualizarelogio() {
  const QDateTime agora = ui::clock().now();
  StatusBar1->setPanelText(2, agora.date().toString(QStringLiteral("dd/MM/yyyy")));
  StatusBar1->setPanelText(3, agora.time().toString(QStringLiteral("HH:mm")));
}

bool inicio::eventFilter(QObject* watched, QEvent* event) {
  // The toolbar comes back after a login, and with it the lock is read again.
  if (watched == Toolbar1 && event->type() == QEvent::Show) atualizatrava();
  if (mdi && watched == mdi->viewport() && event->type() == QEvent::Resize) recolhejanelas();
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
      Toolbar1_MouseMove();
      break;
    default:
      break;
  }
  return ui::FormBase::eventFilter(watched, event);
}

void inicio::orcav_Click() { despacha(QStringLiteral("orcav")); }
void inicio::cli_Click() { despacha(QStringLiteral("cli")); }
void inicio::bancos_Click() { despacha(QStringLiteral("bancos")); }
void inicio::cdpro_Click() { despacha(QStringLiteral("cdpro")); }

}  // namespace shell
