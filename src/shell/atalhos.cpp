#include "shell/atalhos.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QVBoxLayout>

#include "core/startup_state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

struct Entrada {
  const char* texto;
  const char* icone;
  const char* chave;
  const char* item;    // the main menu's item that opens it
  const char* mostra;  // the main menu's item (or submenu) it is listed by
};

// In this order; an entry is listed only while the menu item it is listed by may be used.
const Entrada kEntradas[] = {
    {"Cadastro Clientes", "a", "A1", "cli", "cli"},
    {"Fornecedores", "a", "A2", "Forne", "Forne"},
    {"Bancos", "e", "A3", "bancos", "bancos"},
    {"Ordem Retirada", "c", "A4", "teste", "teste"},
    {"Orçamentos", "d", "A5", "orcav", "orcav"},
    {"Contas a Receber", "f", "A6", "norm", "recc"},
    {"Contas a Pagar", "f", "A7", "nap", "pagar"},
    {"Caixas", "e", "Aa7", "caixas", "caixas"},
    {"Serviços", "a", "A8", "cdpro", "cdpro"},
    {"Serviços Extras", "a", "A9", "extr", "extr"},
    {"Cadastro Produtos", "a", "A10", "hifen1", "hifen1"},
    {"Niveis de Produtos", "a", "A11", "nivest", "nivest"},
    {"Gráficos Centro de Custo", "b", "A12", "gcc", "gcc"},
    {"Relatórios", "c", "A13", "relsis", "relsis"},
    {"Cadastro de Postos", "a", "A14", "posto", "dados"},
};

QIcon icone(const QStyle* estilo, const QString& chave) {
  if (chave == QLatin1String("b")) return estilo->standardIcon(QStyle::SP_FileDialogDetailedView);
  if (chave == QLatin1String("c")) return estilo->standardIcon(QStyle::SP_FileIcon);
  if (chave == QLatin1String("d")) return estilo->standardIcon(QStyle::SP_FileDialogContentsView);
  if (chave == QLatin1String("e")) return estilo->standardIcon(QStyle::SP_DriveHDIcon);
  if (chave == QLatin1String("f")) return estilo->standardIcon(QStyle::SP_DialogApplyButton);
  return estilo->standardIcon(QStyle::SP_DirIcon);
}

}  // namespace

atalhos::atalhos() : ui::FormBase(QStringLiteral("atalhos")) {
  setWindowTitle(QStringLiteral("Atalhos"));
  resize(300, 420);
  ui::FormBuilder b(*this);
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"));
  QHash<QString, QIcon> icones;
  for (const char* chave : {"a", "b", "c", "d", "e", "f"})
    icones.insert(QString::fromLatin1(chave), icone(style(), QString::fromLatin1(chave)));
  listdocs->setImages(icones);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"));
  Check1->setText(QStringLiteral("Nao Mostrar Mais"));
  listax = new QAction(QStringLiteral("Lista"), this);
  listax->setObjectName(QStringLiteral("listax"));
  listax->setCheckable(true);
  grade = new QAction(QStringLiteral("Icone"), this);
  grade->setObjectName(QStringLiteral("grade"));
  grade->setCheckable(true);
  // The choice holds from the moment it is made, also when the program
  // ends with the window open; clearing the box leaves an existing marker.
  connect(Check1, &QCheckBox::toggled, this, [](bool marcado) {
    QFile marca(QDir(core::startup().pastaprograma).filePath(QStringLiteral("atalho.txt")));
    if (marcado && !marca.exists() && marca.open(QIODevice::WriteOnly)) marca.write(" \n");
  });
  connect(listdocs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* entrada) { listdocs_ItemClick(entrada); });
  connect(listdocs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint& onde) {
    if (botao == Qt::RightButton) listdocs_MouseDown(onde);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(listdocs, 1);
  layout->addWidget(Check1);
}

void atalhos::vista(bool lista) {
  listdocs->setView(lista ? ui::ListView::View::List : ui::ListView::View::Icon);
  listax->setChecked(lista);
  grade->setChecked(!lista);
}

void atalhos::Form_Load() {
  vista(true);
  listdocs->clear();
  inicio* janela = janelaprincipal();
  if (!janela) return;
  for (const Entrada& e : kEntradas) {
    if (!janela->podeusar(QString::fromLatin1(e.mostra))) continue;
    QTreeWidgetItem* entrada =
        listdocs->addItem(QString::fromUtf8(e.texto), {}, QString::fromLatin1(e.chave), QString::fromLatin1(e.icone));
    entrada->setData(0, ui::ListView::TagRole, QString::fromLatin1(e.item));
  }
}

void atalhos::showEvent(QShowEvent* event) {
  ui::FormBase::showEvent(event);
  // Placed once, as the main window's area takes it in.
  inicio* janela = janelaprincipal();
  if (posicionada_ || !janela || !qobject_cast<QMdiSubWindow*>(parentWidget())) return;
  posicionada_ = true;
  posiciona(*janela);
}

void atalhos::posiciona(inicio& janela) {
  constexpr int folga = 24;  // kept from the area's edges where there is room
  auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (!moldura) return;
  const QRect livre = janela.espacoutil();
  // The child window's frame around its contents, title bar included.
  const QMargins quadro = moldura->contentsMargins();
  const int lados = quadro.left() + quadro.right();
  // The least width: the widest entry with its icon, the frame and a scroll bar.
  int texto = 0;
  for (int i = 0; i < listdocs->count(); ++i)
    texto = qMax(texto, listdocs->fontMetrics().horizontalAdvance(listdocs->item(i)->text(0)));
  const QMargins m = layout()->contentsMargins();
  const int menor = qMax(minimumSizeHint().width(), texto + 3 * fontMetrics().height() + m.left() + m.right());
  int largura = width();
  int x = livre.right() + 1 - largura - lados - folga;
  if (QMdiSubWindow* form = janela.janelaemuso(this)) {
    QRect ocupado = form->geometry();
    // The room at each side, for the window with its frame.
    const auto direita = [&] { return livre.right() - ocupado.right() - lados; };
    const auto esquerda = [&] { return ocupado.left() - livre.left() - lados; };
    if (direita() < menor && esquerda() < menor && livre.width() - ocupado.width() - lados >= menor) {
      form->move(livre.left(), form->y());
      ocupado = form->geometry();
    }
    const bool adireita = direita() >= largura || direita() >= esquerda();
    if (const int lado = adireita ? direita() : esquerda(); lado >= menor) {
      largura = qMin(largura, lado);
      const int margem = qMin(folga, lado - largura);
      x = adireita ? livre.right() + 1 - largura - lados - margem : livre.left() + margem;
    }
  }
  const QSize tamanho(largura + lados, moldura->height());
  const int y = livre.top() + qMax(0, qMin(folga, livre.height() - tamanho.height()));
  moldura->setGeometry(QRect(QPoint(qMax(livre.left(), x), y), tamanho));
}

void atalhos::listdocs_MouseDown(const QPoint& onde) {
  const int escolha = ui::dialogs().popupMenu({QStringLiteral("Lista"), QStringLiteral("-"), QStringLiteral("Icone")}, onde);
  if (escolha == 0) vista(true);
  if (escolha == 2) vista(false);
}

void atalhos::listdocs_ItemClick(QTreeWidgetItem* entrada) {
  if (!entrada) return;
  const QString item = entrada->data(0, ui::ListView::TagRole).toString();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (inicio* janela = janelaprincipal()) janela->despacha(item);
  security::ponteiropadrao();
  // Closed by a choice: the start page opens it again on its next activation.
  setProperty("escolhida", true);
  closeForm();
}

}  // namespace shell
