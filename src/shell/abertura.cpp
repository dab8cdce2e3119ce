/*
 * Runs the start page: it loads the logo, keeps it and the panels centred, and opens films and the
 * shortcuts window. Form_Activate lays the page out and offers the shortcuts; Form_Deactivate
 * closes them unless the activation went to a window the page counts as its own. Film buttons
 * carry their file name in the Tag property, which the click handlers read back. mostrapainel may
 * move a panel out of the page into the main window's area, so nafrente_ tracks those panels for
 * hiding and deletion.
 */
#include "shell/abertura.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <span>

#include "common/host_services.h"
#include "common/installation.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "platform/ui/widgets/twips.h"
#include "shell/ajustes.h"
#include "shell/inicio/inicio.h"

namespace shell {
namespace {

// A file of the data folder by name, matched without regard to case; "" when none.
QString arquivodados(const QString& nome) {
  const QDir pasta(core::startup().pastadados);
  // An empty path would make QDir stand for the current directory, so an unset data folder is
  // answered with no file.
  if (core::startup().pastadados.isEmpty()) return {};
  // QDir's name filters ignore case by default, so "tarv.jpg" also finds TARV.JPG. With several
  // matches the first of the listing is taken.
  const QStringList achados = pasta.entryList({nome}, QDir::Files);
  return achados.isEmpty() ? QString() : pasta.filePath(achados.first());
}

// A file that cannot be read or decoded gives a null image, which carregalogo and Label4_Click
// both test for.
QImage lefigura(const QString& caminho) {
  // The content decides the format: a BMP kept as tarv.jpg loads as a BMP.
  QImageReader leitor(caminho);
  leitor.setDecideFormatFromContent(true);
  return leitor.read();
}

// A floating panel, hidden until shown, its controls one below the other.
ui::FloatingPanel* painel(QWidget* pai, const QString& nome, const QString& titulo) {
  auto* p = new ui::FloatingPanel(pai);
  p->setObjectName(nome);
  p->setCaption(titulo);
  // The parent argument installs the layout on the panel; perguntas() reaches it again through
  // layout().
  new QVBoxLayout(p);
  p->hide();
  return p;
}

// legenda is read as UTF-8 and filme as Latin-1. An empty filme is a question without a film.
struct Pergunta {
  const char* legenda;
  const char* filme;
};

}  // namespace

Abertura::Abertura() : ui::FormBase(QStringLiteral("Abertura")) {
  // The page takes the focus itself, so it stays the active child window
  // while nothing on it can have the focus.
  setFocusPolicy(Qt::StrongFocus);
  resize(900, 560);
  ui::FormBuilder b(*this);
  l = b.add<QLabel>(QStringLiteral("l"));
  l->setAlignment(Qt::AlignCenter);
  Label4 = b.add<QLabel>(QStringLiteral("Label4"));
  Label4->setText(QStringLiteral("Escolha um imagem para Sua LogoMarca Clicando Aqui!!"));
  Label4->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #1f4e79;"));
  Label4->setCursor(Qt::PointingHandCursor);
  Label4->adjustSize();
  b.onClick(Label4, &Abertura::Label4_Click);
  b.onDblClick(l, &Abertura::l_DblClick);
}

Abertura::Perguntas& Abertura::perguntas() {
  if (perguntas_) return *perguntas_;
  perguntas_ = std::make_unique<Perguntas>();
  Perguntas& q = *perguntas_;
  ui::FormBuilder b(*this);
  // A panel's lesson buttons, one below the other, each keeping its film.
  auto botoes = [&b](ui::ControlArray<QPushButton>& arranjo, ui::FloatingPanel* painel, std::span<const Pergunta> itens) {
    for (int i = 0; i < int(itens.size()); ++i) {
      // The button's index is its place in the list, and the click handlers receive that index.
      QPushButton* botao = b.add(arranjo, i, painel);
      botao->setText(QString::fromUtf8(itens[size_t(i)].legenda));
      botao->setProperty("Tag", QString::fromLatin1(itens[size_t(i)].filme));
      painel->layout()->addWidget(botao);
    }
  };
  q.vbc = painel(this, QStringLiteral("vbc"), QStringLiteral("Perguntas Frequentes"));
  // The order matters: CommandXPFree1_Click acts on the positions 5 to 8, counted from 0. "Como
  // Controlar o Estoque?" is 5 and opens the stock panel, so a question inserted above it means
  // changing those numbers too.
  const Pergunta questoes[] = {
      {"Como Emitir um orçamento?", "avulsos.wmv"},
      {"Como Cadastrar um Cliente?", "cadclientes.wmv"},
      {"Como criar a mala direta dos clientes?", ""},
      {"Como Tirar um Relatorio de Selos?", "selos.wmv"},
      {"O que é rastreabilidade?", "manutenc.wmv"},
      {"Como Controlar o Estoque?", ""},
      {"Porque não consigo emitir um boleto bancario?", ""},
      {"O que é redf?", ""},
      {"O que é Sintegra?", ""},
      {"Porque este programa é tão Complexo?", ""},
      {"Como Fazer Inspeção Local no Tarvendo", "inspecaolocal.wmv"},
  };
  botoes(q.CommandXPFree1, q.vbc, questoes);
  b.onClick(q.CommandXPFree1, &Abertura::CommandXPFree1_Click);

  q.vbgs = painel(this, QStringLiteral("vbgs"), QStringLiteral("Boletos Bancários"));
  auto* textogs = new QLabel(q.vbgs);
  textogs->setWordWrap(true);
  textogs->setText(QStringLiteral(
      "Existem alguns procedimentos a serem realizados antes de se emitir um boleto bancario como por exemplo: Cadastrar um "
      "banco, criar o caixa correspondente a este banco, emitir a nota fiscal (desde que o cliente ja este cadastrado). "
      "Não é obrigatório ter um orçamento para emitir a Nf mas se existir ajuda muito."));
  q.vbgs->layout()->addWidget(textogs);
  const Pergunta boletos[] = {{"Cadastrando Bancos", "bancos.wmv"},
                              {"Criando um Caixa", "criarcaixa.wmv"},
                              {"Emitir nota fiscal", "nota.wmv"},
                              {"Imprimir Boletos", "boletos.wmv"}};
  botoes(q.CommandXPFree2, q.vbgs, boletos);
  b.onClick(q.CommandXPFree2, &Abertura::CommandXPFree2_Click);

  q.vbcf = painel(this, QStringLiteral("vbcf"), QStringLiteral("Controle de Estoque"));
  const Pergunta estoque[] = {{"Niveis de estoque", "niveis.wmv"},        {"Cadastrar Produtos", "MATERIAIS.wmv"},
                              {"Pedidos de compra", "pedidoscompra.wmv"}, {"baixas diretas", "baixas.wmv"},
                              {"Troca peças em OS", "trocapec.wmv"},      {"Notas de Compra", "notascmp.wmv"}};
  botoes(q.CommandXPFree4, q.vbcf, estoque);
  b.onClick(q.CommandXPFree4, &Abertura::CommandXPFree4_Click);

  return q;
}

// tarv.jpg is looked for before tarv.bmp. Having neither counts as success, with the invitation
// shown instead. The old picture is cleared first, so a file that cannot be decoded does not leave
// it on screen.
bool Abertura::carregalogo() {
  l->clear();
  QString arquivo = arquivodados(QStringLiteral("tarv.jpg"));
  if (arquivo.isEmpty()) arquivo = arquivodados(QStringLiteral("tarv.bmp"));
  if (arquivo.isEmpty()) {
    Label4->show();
    return true;
  }
  Label4->hide();
  const QImage figura = lefigura(arquivo);
  if (figura.isNull()) return false;
  l->setPixmap(QPixmap::fromImage(figura));
  l->adjustSize();
  return true;
}

// The result is dropped: an unreadable logo is reported after a visit to Label4_Click, not while
// the page loads.
void Abertura::Form_Load() { carregalogo(); }

// Clamped at 0 so that a widget larger than the page keeps its top left corner in view: a page 900
// wide and a panel 1000 wide give qMax(0, -50), which is 0.
void Abertura::centra(QWidget* w) { w->move(qMax(0, (width() - w->width()) / 2), qMax(0, (height() - w->height()) / 2)); }

void Abertura::centraliza() {
  Label4->adjustSize();
  // The logo stands ui::twips(500) above the middle and is not clamped, so one wider than the page
  // runs over equally on both sides.
  l->move((width() - l->width()) / 2, (height() - l->height()) / 2 - ui::twips(500));
  Label4->move((width() - Label4->width()) / 2, (height() - Label4->height()) / 2);
  // A hidden panel is centred when it shows.
  std::vector<ui::FloatingPanel*> paineis;
  // Tests the pointers instead of calling the accessors, which would build the panels on the first
  // resize.
  if (perguntas_) paineis = {perguntas_->vbc, perguntas_->vbgs, perguntas_->vbcf};
  if (pedidosweb_) paineis.push_back(pedidosweb_->vbActiveContainer2);
  for (ui::FloatingPanel* p : paineis)
    if (!p->isHidden()) centra(p);
}

// Panels moved into the area are no longer children of the page, so Qt does not delete them with
// it. If the area went first the QPointer is null, and deleting null does nothing.
Abertura::~Abertura() {
  for (const QPointer<ui::FloatingPanel>& p : nafrente_) delete p.data();
}

void Abertura::mostrapainel(ui::FloatingPanel* painel) {
  // The page fills the area without a frame, so the area's coordinates are
  // the page's.
  if (auto* moldura = qobject_cast<QMdiSubWindow*>(parentWidget()); moldura && moldura->mdiArea()) {
    QWidget* area = moldura->mdiArea()->viewport();
    // A panel changes parent once, so it enters nafrente_ once. setParent also hides the widget,
    // which is why show() has to follow below.
    if (painel->parentWidget() != area) {
      painel->setParent(area);
      nafrente_ << painel;
    }
  }
  // Qt sets WA_Resized when a widget is given a size, so a panel sized before keeps that size
  // here.
  if (!painel->testAttribute(Qt::WA_Resized)) painel->adjustSize();
  centra(painel);
  painel->raise();
  painel->show();
}

void Abertura::Form_Resize() { centraliza(); }

void Abertura::Form_Activate() {
  setWindowTitle(QString());
  common::barraprincipal(true);
  // Positions are settled before the logo is shown, so it does not appear in an old place and then
  // jump.
  centraliza();
  l->show();
  mostraatalhos();
}

void Abertura::mostraatalhos() {
  // Shortcuts closing now: their frame gives the page the activation as
  // they close, before their unloading reaches the page.
  if (atalhos_ && !atalhos_->isLoaded()) fecharamatalhos(*atalhos_);
  // The mere presence of atalho.txt in the program folder keeps the shortcuts from opening; its
  // contents are not read here.
  const QString marca = QDir(core::startup().pastaprograma).filePath(QStringLiteral("atalho.txt"));
  ui::FormBase* atalhos = ui::forms().loaded(QStringLiteral("atalhos"));
  if (atalhosfechados_ || common::shared().recarregarinicio != 1 || QFileInfo::exists(marca) ||
      (atalhos && atalhos->isVisible()) || !ui::forms().has(QStringLiteral("atalhos")))
    return;
  ui::forms().show(QStringLiteral("atalhos"));
  // Looked up again because show() may have just created the form. A form already held in atalhos_
  // has its handler connected, and a second connection would run it twice.
  atalhos = ui::forms().loaded(QStringLiteral("atalhos"));
  if (!atalhos || atalhos == atalhos_) return;
  atalhos_ = atalhos;
  connect(atalhos, &ui::FormBase::unloaded, this, [this, atalhos] { fecharamatalhos(*atalhos); });
}

// A form without the "escolhida" property reads as false, so its closing counts as the user's
// unless fechandoatalhos_ is set.
void Abertura::fecharamatalhos(const ui::FormBase& atalhos) {
  // Closed by its user (its close box), not by a choice of an entry nor by
  // the page losing the activation: it does not come back on the page's
  // next activations.
  if (!fechandoatalhos_ && !atalhos.property("escolhida").toBool()) atalhosfechados_ = true;
}

void Abertura::showEvent(QShowEvent* event) {
  ui::FormBase::showEvent(event);
  atalhosfechados_ = false;
}

void Abertura::hideEvent(QHideEvent* event) {
  ui::FormBase::hideEvent(event);
  // These panels have the area as parent, so hiding the page would leave them standing there.
  for (const QPointer<ui::FloatingPanel>& p : nafrente_)
    if (p) p->hide();
}

// Windows are recognised by object name alone. Null gives false: QApplication::activeWindow() is
// null when no window of this program has the focus, and Form_Deactivate then goes on to look at
// the child windows.
bool Abertura::dapagina(const QWidget* janela) {
  return janela && (janela->objectName() == QLatin1String("atalhos") || janela->objectName() == QLatin1String("dicas"));
}

void Abertura::Form_Deactivate() {
  // The shortcuts and the tips keep the page as it is, whether a window of
  // their own or a child window of the main window's area takes the
  // activation.
  if (dapagina(QApplication::activeWindow())) return;
  // A child window's frame is active before the area names it its active child.
  if (const inicio* janela = janelaprincipal())
    for (const QMdiSubWindow* sub : janela->mdi->subWindowList())
      if (sub->windowState().testFlag(Qt::WindowActive) && dapagina(sub->widget())) return;
  common::barraprincipal(false);
  if (ui::forms().loaded(QStringLiteral("atalhos"))) {
    // The flag spans the unload() call, so an unloaded signal sent during it is not taken by
    // fecharamatalhos for a close by the user, which would keep the shortcuts away on the next
    // activation.
    fechandoatalhos_ = true;
    ui::forms().unload(QStringLiteral("atalhos"));
    fechandoatalhos_ = false;
  }
}

void Abertura::mostraperguntas() { mostrapainel(perguntas().vbc); }

void Abertura::CommandXPFree1_Click(int Index) {
  Perguntas& q = perguntas();
  // Questions 5 and 6 open a further panel and leave the other one as it is; the remaining
  // questions put both away first.
  if (Index == 5) {
    mostrapainel(q.vbcf);
    return;
  }
  if (Index == 6) {
    mostrapainel(q.vbgs);
    return;
  }
  q.vbcf->hide();
  q.vbgs->hide();
  // These two open a page named in the settings rather than a film. An empty setting opens
  // nothing.
  if (Index == 7 || Index == 8) {
    const QString pagina = Index == 7 ? ajustes().paginaredf : ajustes().paginasintegra;
    if (!pagina.isEmpty()) ui::shell().openDocument(pagina);
    return;
  }
  common::abrefilme(q.CommandXPFree1[Index]->property("Tag").toString());
}

void Abertura::CommandXPFree2_Click(int Index) {
  common::abrefilme(perguntas().CommandXPFree2[Index]->property("Tag").toString());
}

void Abertura::CommandXPFree4_Click(int Index) {
  common::abrefilme(perguntas().CommandXPFree4[Index]->property("Tag").toString());
}

void Abertura::Label4_Click() {
  const QString pasta = core::startup().pastadados;
  const QString escolhido =
      ui::dialogs().openFileName(QStringLiteral("Escolha a Logo Marca"), pasta,
                                 QStringLiteral("Arquivos BMP (*.BMP *.bmp);;Arquivos JPG (*.JPG *.jpg *.jpeg)"));
  bool falhou = false;
  if (!escolhido.isEmpty()) {
    // The picture is checked before it replaces the logo: a file that is no
    // picture leaves the logo as it was.
    QFile origem(escolhido);
    // A cancelled dialog gives an empty name and skips this check; the current logo is then just
    // loaded again below.
    if (lefigura(escolhido).isNull() || !origem.open(QIODevice::ReadOnly)) {
      falhou = true;
    } else {
      // An existing logo is overwritten under the name it has, so TARV.JPG does not get a second
      // tarv.jpg beside it. A chosen BMP goes under this name too, and lefigura still reads it by
      // its content.
      QString destino = arquivodados(QStringLiteral("tarv.jpg"));
      if (destino.isEmpty()) destino = QDir(pasta).filePath(QStringLiteral("tarv.jpg"));
      // QSaveFile writes to a temporary file and replaces the target at commit(), so a failed
      // write leaves the old logo whole. The chain stops at its first failure, and an unset data
      // folder fails before anything is opened.
      QSaveFile copia(destino);
      falhou = pasta.isEmpty() || !copia.open(QIODevice::WriteOnly) || copia.write(origem.readAll()) < 0 || !copia.commit();
    }
  }
  if (!carregalogo()) falhou = true;
  if (falhou) {
    common::exibemensagem(QStringLiteral("Imagem Invalida!!"));
    return;
  }
  centraliza();
  l->show();
}

void Abertura::l_DblClick() {
  const QString titulo = common::shared().titulomsg;
  // vbDefaultButton2 makes No the default, so a stray Enter deletes nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Confirme a exclusao do arquivo de logo marca??"),
                           ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, titulo) != ui::vbYes)
    return;
  const QString bmp = arquivodados(QStringLiteral("tarv.bmp"));
  const QString jpg = arquivodados(QStringLiteral("tarv.jpg"));
  if (!bmp.isEmpty())
    QFile::remove(bmp);
  else if (!jpg.isEmpty())
    QFile::remove(jpg);
  ui::dialogs().msgBox(QStringLiteral("Arquivo Excluido!!"), ui::vbExclamation, titulo);
  l->clear();
  Label4->show();
}

}  // namespace shell
