// The composer's HTML editor: its commands, Abrir and Salvar, printing,
// and the source and preview tabs, each refreshed from the editor.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

#include "mail/frmmain.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/shell.h"

namespace mail {

namespace {

// A page shown without fetching anything: no file, no address, no picture.
template <class Base>
class SemRecursos : public Base {
 public:
  using Base::Base;
  // Virtual hook the text widget calls for a picture or style sheet its page names. Overriding it
  // in a template gives the editor and the preview browser the same answer, although QTextBrowser
  // has its own version.
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Labels and patterns alternate between pipes, the form both page dialogs pass to ui::dialogs().
// The picture picker in comando uses Qt's bracketed form instead.
const QString FiltroPaginas = QStringLiteral(
    " All Web Files (*.asp, *.asa, *.pl, *.htm, *.html, *.css) | *.asp; *.asa; *.pl; *.htm; *.html; *.css; | Asp files "
    "(*.asp) | *.asp; | Asa files (*.asa) | *.asa; | Htm files (*.htm) | *.htm | Html files (*.html) | *.html; | Perl files "
    "(*.pl) | *.pl; | Style Sheets (*.css) | *.css; | All files (*.*)|*.*|");

// 33,554,432 bytes. A page is held at once as bytes, as UTF-16 text and as a document, so the
// limit bounds all three; a file of exactly this size is still taken.
constexpr qint64 MaiorPagina = 32 * 1024 * 1024;

}  // namespace

// barra must already have a layout, since the button is added to it. A numero other than 0 wires
// the click to comando; 0 leaves it unwired, so the caller connects the returned button itself, as
// montaeditor does for Abrir and Salvar.
QToolButton* FrmMain::botao(QWidget* barra, const QString& nome, const QString& dica, int numero) {
  ui::FormBuilder b(*this);
  // "Show/Hide Borders" is cut at the blank to "Show/Hide" and then at the slash to "Show"; "Undo"
  // stays whole.
  auto* t = b.add<QToolButton>(nome, barra);
  // The tooltip says it; the button shows the tooltip's first word.
  t->setText(dica.section(u' ', 0, 0).section(u'/', 0, 0));
  t->setToolTip(dica);
  barra->layout()->addWidget(t);
  if (numero) connect(t, &QToolButton::clicked, this, [this, numero] { comando(numero); });
  return t;
}

// The order of the addTab calls on SSTab2 is a contract: SSTab2_Click and cmdCancel_Click know the
// tabs by index, 0 the editor, 1 the source, 2 the preview. A tab inserted between them shifts
// those tests.
void FrmMain::montaeditor() {
  ui::FormBuilder b(*this);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"));
  const auto aba = [this](const QString& titulo) {
    auto* w = new QWidget;
    // A layout built with a widget as parent becomes that widget's layout, so w->layout() is not
    // null here or in botao.
    new QHBoxLayout(w);
    w->layout()->setContentsMargins(2, 2, 2, 2);
    SSTab1->addTab(w, titulo);
    return w;
  };
  QWidget* geral = aba(QStringLiteral("Geral"));
  QWidget* barra = geral;  // the toolbar's buttons ride on the first tab's strip
  // Each row holds object name, tooltip and command number. A number without a case in comando
  // falls to its default, and the button then does nothing.
  for (const auto& [nome, dica, numero] : std::initializer_list<std::tuple<const char*, const char*, int>>{
           {"btnUndo", "Undo", 5049}, {"btnRedo", "Redo", 5033}, {"btnCut", "Cut Text", 5003},
           {"btnCopy", "Copy Text", 5002}, {"btnPaste", "Paste Text", 5032}, {"btnIndent", "Increase Indent", 5018},
           {"btnOutdent", "Decrease Indent", 5031}, {"tblLinkDialog", "Link Dialog", 5016},
           {"tblImageDialog", "Image Dialog", 5017}})
    botao(barra, QString::fromLatin1(nome), QString::fromLatin1(dica), numero);
  connect(botao(barra, QStringLiteral("btnOpen"), QStringLiteral("Open Existing"), 0), &QToolButton::clicked, this,
          &FrmMain::mnuFileOpen_Click);
  connect(botao(barra, QStringLiteral("btnSave"), QStringLiteral("Save File"), 0), &QToolButton::clicked, this,
          &FrmMain::mnuFileSave_Click);
  connect(botao(barra, QStringLiteral("tblPrintFile"), QStringLiteral("Print File"), 0), &QToolButton::clicked, this,
          &FrmMain::tblPrintFile_Click);
  connect(botao(barra, QStringLiteral("tblBodyDialog"), QStringLiteral("Body Dialog"), 0), &QToolButton::clicked, this,
          &FrmMain::tblBodyDialog_Click);
  connect(botao(barra, QStringLiteral("btnBorders"), QStringLiteral("Show/Hide Borders"), 0), &QToolButton::clicked, this,
          [this] { bordas_ = !bordas_; });
  connect(botao(barra, QStringLiteral("btnDetails"), QStringLiteral("Show/Hide Details"), 0), &QToolButton::clicked, this,
          [this] { detalhes_ = !detalhes_; });
  botao(aba(QStringLiteral("Fontes")), QStringLiteral("tblFontDialog"), QStringLiteral("Font Dialog"), 5009);
  QWidget* listas = aba(QStringLiteral("Listas"));
  botao(listas, QStringLiteral("tblULTag"), QStringLiteral("Unorganized List"), 5051);
  botao(listas, QStringLiteral("tblOLTag"), QStringLiteral("Organized List"), 5030);
  aba(QStringLiteral("Tabelas"));
  aba(QStringLiteral("Formularios"));
  SSTab1->setMaximumHeight(60);

  SSTab2 = b.add<QTabWidget>(QStringLiteral("SSTab2"));
  Editor = b.add<SemRecursos<QTextEdit>>(QStringLiteral("Editor"));
  // Key events go to the QTextEdit itself and so pass through FrmMain::eventFilter first; mouse
  // events go to its viewport and do not.
  Editor->installEventFilter(this);
  SSTab2->addTab(Editor, QStringLiteral("Mensagem"));
  auto* fonte = new QWidget;
  auto* v = new QVBoxLayout(fonte);
  txtSource = b.add<QPlainTextEdit>(QStringLiteral("txtSource"), fonte);
  v->addWidget(txtSource, 1);
  auto* botoes = new QHBoxLayout;
  cmdApply = b.add<QPushButton>(QStringLiteral("cmdApply"), fonte);
  cmdApply->setText(QStringLiteral("Aplicar "));
  cmdCancel = b.add<QPushButton>(QStringLiteral("cmdCancel"), fonte);
  cmdCancel->setText(QStringLiteral("Cancelar"));
  botoes->addStretch(1);
  botoes->addWidget(cmdApply);
  botoes->addWidget(cmdCancel);
  v->addLayout(botoes);
  SSTab2->addTab(fonte, QStringLiteral("Codigo Fonte"));
  WbrPreview = b.add<SemRecursos<QTextBrowser>>(QStringLiteral("WbrPreview"));
  // Otherwise a click on a link would make QTextBrowser take the address as its new source and
  // lose the previewed page.
  WbrPreview->setOpenLinks(false);
  SSTab2->addTab(WbrPreview, QStringLiteral("Previsão"));
  b.onClick(cmdApply, &FrmMain::cmdApply_Click);
  b.onClick(cmdCancel, &FrmMain::cmdCancel_Click);
  // Connected after the tabs are added, because the first addTab makes its tab current and would
  // already emit the signal. The signal brings only the new index, so abaanterior_ remembers the
  // tab being left.
  connect(SSTab2, &QTabWidget::currentChanged, this, [this](int nova) {
    const int anterior = abaanterior_;
    abaanterior_ = nova;
    SSTab2_Click(anterior);
  });
}

// textCursor() returns a copy: edits made through it change the document, but moving it would not
// move the visible cursor without setTextCursor.
void FrmMain::comando(int numero) {
  QTextCursor cursor = Editor->textCursor();
  switch (numero) {
    case 5049: Editor->undo(); break;
    case 5033: Editor->redo(); break;
    case 5002:
    case 5003:
      // Without a selection the clipboard keeps what it had. With one, only plain text is copied,
      // so formats and pictures are lost on the way.
      if (!cursor.hasSelection()) break;
      ui::shell().setClipboardText(cursor.selection().toPlainText());
      if (numero == 5003) cursor.removeSelectedText();
      break;
    case 5032: {
      const QString texto = ui::shell().clipboardText();
      // insertText replaces the selection, so an empty clipboard has to be kept from deleting it.
      if (!texto.isEmpty()) cursor.insertText(texto);
      break;
    }
    case 5035: Editor->selectAll(); break;
    case 5018:
    case 5031: {
      // The format is read from the cursor's own block and set on every block of the selection, so
      // paragraphs with different indents end at one level. At indent 0 a decrease gives max(0,
      // -1), which stays 0.
      QTextBlockFormat f = cursor.blockFormat();
      f.setIndent(std::max(0, f.indent() + (numero == 5018 ? 1 : -1)));
      cursor.setBlockFormat(f);
      break;
    }
    case 5030:
    case 5051: cursor.createList(numero == 5030 ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc); break;
    case 5009:
      if (const std::optional<QFont> f = ui::dialogs().font(Editor->currentFont())) Editor->setCurrentFont(*f);
      break;
    case 5016: {
      const QString url = ui::dialogs().inputBox(QStringLiteral("URL:"), QStringLiteral("Link"), QStringLiteral("http://"));
      if (url.isEmpty()) break;
      QTextCharFormat f;
      f.setAnchor(true);
      f.setAnchorHref(url);
      f.setFontUnderline(true);
      // With a selection the link is merged into the text's own format, keeping its font; without
      // one there is no text to carry it, so the URL becomes the visible text.
      if (!cursor.hasSelection()) cursor.insertText(url, f);
      else cursor.mergeCharFormat(f);
      break;
    }
    case 5017: {
      const QString imagem = ui::dialogs().openFileName(QStringLiteral("Imagem"), {},
                                                        QStringLiteral("Imagens (*.gif *.jpg *.jpeg *.png *.bmp)"));
      if (imagem.isEmpty()) break;
      QTextImageFormat f;
      // The page refers to the picture by a file URL, without a copy of its data. EmbeddImage
      // recognises local pictures by this form.
      f.setName(QUrl::fromLocalFile(imagem).toString());
      cursor.insertImage(f);
      break;
    }
    default: break;
  }
}

// toHtml writes a whole document anew from what Qt's rich text holds, so markup Qt did not
// understand when the page was loaded is not in it.
QString FrmMain::paginahtml() const { return Editor->toHtml(); }

// The size is tested before anything is read. Bytes are taken as UTF-8, the encoding Salvar
// writes. setHtml replaces the page and resets the undo history.
bool FrmMain::carregapagina(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly) || f.size() > MaiorPagina) return false;
  Editor->setHtml(QString::fromUtf8(f.readAll()));
  return true;
}

void FrmMain::mnuFileOpen_Click() {
  const QString arquivo = ui::dialogs().openFileName({}, pastaabrir_, FiltroPaginas);
  if (arquivo.isEmpty()) return;
  carregapagina(arquivo);
  setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" : ") + arquivo);
}

void FrmMain::mnuFileSave_Click() {
  // Set before the dialog, so Abrir starts in the mail folder even after a cancelled Salvar.
  // Without a usable folder pastaabrir_ keeps its old value.
  const std::optional<QString> pasta = pastaemailusuario();
  if (pasta) pastaabrir_ = *pasta;
  const QString arquivo = ui::dialogs().saveFileName({}, pasta.value_or(QString()), FiltroPaginas);
  if (!arquivo.isEmpty()) {
    // QSaveFile writes beside the target and replaces it only at commit, so a failed or short
    // write leaves an existing page as it was.
    QSaveFile f(arquivo);
    const QByteArray pagina = paginahtml().toUtf8();
    if (f.open(QIODevice::WriteOnly) && f.write(pagina) == pagina.size()) f.commit();
  }
  documentoalterado() = false;
  atualizamodelos();
}

void FrmMain::tblPrintFile_Click() { ui::shell().printLines(Editor->toPlainText().split(u'\n')); }

void FrmMain::tblBodyDialog_Click() {
  // The page's colours from the five texts; empty ones take them away.
  QTextFrameFormat f = Editor->document()->rootFrame()->frameFormat();
  if (corfundo.isEmpty()) f.clearBackground();
  else f.setBackground(QColor(corfundo));
  Editor->document()->rootFrame()->setFrameFormat(f);
  // These colours go on the widget's palette, not into the document: unlike the background they
  // are seen in the editor but are not part of paginahtml(). An empty text falls back to the
  // form's colour, undoing an earlier one.
  QPalette p = Editor->palette();
  p.setColor(QPalette::Text, cortexto.isEmpty() ? palette().color(QPalette::Text) : QColor(cortexto));
  p.setColor(QPalette::Link, corlink.isEmpty() ? palette().color(QPalette::Link) : QColor(corlink));
  p.setColor(QPalette::LinkVisited, corvisitado.isEmpty() ? palette().color(QPalette::LinkVisited) : QColor(corvisitado));
  Editor->setPalette(p);
}

// The folder may not exist yet; SSTab2_Click creates it before writing.
QString FrmMain::arquivoprevisao() {
  return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/temp.html");
}

// Leaving the editor rewrites the source box and the preview. Leaving the source tab refreshes
// only the preview, from the editor, so source text shows there only after cmdApply. Leaving the
// preview changes nothing.
void FrmMain::SSTab2_Click(int anterior) {
  if (anterior == 0) {
    static const QRegularExpression gerador(
        QRegularExpression::escape(QStringLiteral("<META NAME=\"GENERATOR\" Content=\"Microsoft DHTML Editing Control\">")),
        QRegularExpression::CaseInsensitiveOption);
    txtSource->setPlainText(paginahtml().remove(gerador));
  }
  if (anterior == 0 || anterior == 1) {
    const QString arquivo = arquivoprevisao();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    const QByteArray pagina = paginahtml().toUtf8();
    // The preview changes only once the file is committed, so after a failure it still shows the
    // earlier page. It is filled from the same bytes, not read back from disk.
    if (f.open(QIODevice::WriteOnly) && f.write(pagina) == pagina.size() && f.commit())
      WbrPreview->setHtml(QString::fromUtf8(pagina));
  }
}

// setHtml resets the undo history, so the Undo button cannot bring back the page as it was before.
void FrmMain::cmdApply_Click() { Editor->setHtml(txtSource->toPlainText()); }

// Changes only the tab: the editor's page is untouched, and the edited source stays in its box
// until the editor tab is next left, when SSTab2_Click rewrites it.
void FrmMain::cmdCancel_Click() { SSTab2->setCurrentIndex(0); }

}  // namespace mail
