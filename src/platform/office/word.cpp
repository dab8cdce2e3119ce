/*
 * Tracks one current document by path and leaves its display and printing to other programs.
 * CreateWorkbook or OpenWorkbook sets the path, startword shows it and keeps the handle it gets,
 * and documentoativo uses that handle to tell whether the document is still open. Failures to
 * create, open or show it raise the shared erroword flag, and startword then does nothing until
 * code outside this class clears it.
 */
#include "platform/office/word.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/file_error.h"
#include "platform/office/excel.h"
#include "platform/office/program_hooks.h"

namespace office {

namespace {

// An empty page in Rich Text Format.
const char* const DocumentoEmBranco =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}\\viewkind4\\uc1\\pard\\f0\\fs24\\par}\r\n";

}  // namespace

cword::cword() = default;
cword::~cword() = default;

void cword::falha(int numero, const QString& texto) {
  // The text is substituted last, so a "%1" inside a file name is not taken for a placeholder.
  notice(QStringLiteral("Error: %1. %2").arg(numero).arg(texto), messageTitle());
}

WordApp& cword::appword() {
  if (!m_objword) m_objword.emplace();
  return *m_objword;
}

// The document's path is kept, so a later startword(true) can show the same document again.
void cword::Closeword() {
  appword();
  m_objword.reset();
  mostrada_ = false;
  programa_ = 0;
}

void cword::CloseWorkbook(bool /*fSave*/) { mostrada_ = false; }

void cword::CreateWorkbook(const QString& strName, bool /*fSave*/) {
  appword();
  m_objWorkdoc = QFileInfo(strName).absoluteFilePath();
  mostrada_ = false;
  if (senhadocumento && !senhadocumento().trimmed().isEmpty()) {
    falha(5, QStringLiteral("O documento %1 não foi criado: um documento novo não pode ser protegido com senha neste sistema. "
                            "Crie-o sem senha e proteja-o no editor de textos.")
                 .arg(QFileInfo(strName).fileName()));
    erroword() = true;
    return;
  }
  QByteArray conteudo(DocumentoEmBranco);
  if (!modelo.isEmpty()) {
    QFile m(modelo);
    if (!m.open(QIODevice::ReadOnly)) {
      falha(53, QStringLiteral("Modelo de documento não encontrado: %1").arg(modelo));
      erroword() = true;
      return;
    }
    conteudo = m.readAll();
  }
  // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed write
  // leaves a file already at that path as it was.
  QSaveFile f(m_objWorkdoc);
  if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit()) {
    falha(75, QStringLiteral("%1 não pôde ser gravado: %2").arg(m_objWorkdoc, platform::fileErrorText(f)));
    erroword() = true;
  }
}

void cword::OpenWorkbook(const QString& strFileName, bool /*fReadOnly*/, const std::optional<QString>& /*varPassword*/) {
  appword();
  const QFileInfo f(strFileName);
  // Returning before the path is assigned keeps the former document current.
  if (!f.isFile() || !f.isReadable()) {
    erroword() = true;
    return;
  }
  m_objWorkdoc = f.absoluteFilePath();
  mostrada_ = false;
}

void cword::startword(bool fVisible) {
  if (erroword()) return;
  appword().Visible = fVisible;
  // mostrada_ stops a second startword(true) from opening the same document again.
  if (!fVisible || m_objWorkdoc.isEmpty() || mostrada_) return;
  programa_ = showDocument(m_objWorkdoc);
  if (programa_ == 0) {
    falha(429, QStringLiteral("Não há editor de textos para abrir %1").arg(m_objWorkdoc));
    erroword() = true;
    return;
  }
  mostrada_ = true;
  appword().ActiveDocument = QFileInfo(m_objWorkdoc).fileName();
}

QString cword::documentoativo() {
  // A handle of -1 fails this test too, so the name is cleared at the first call.
  if (!m_objword || !documentShown(programa_)) {
    if (m_objword) m_objword->ActiveDocument.clear();
    programa_ = 0;
    return {};
  }
  return m_objword->ActiveDocument;
}

void cword::PrintSheet(qint16 /*intFrom*/, qint16 /*intTo*/, qint16 intCopies, bool fPreview, bool fPrintToFile,
                       bool /*fCollate*/) {
  if (m_objWorkdoc.isEmpty()) {
    falha(91, QStringLiteral("Nenhum documento está aberto"));
    return;
  }
  if (fPreview) {
    // Clearing the mark lets a preview open the document again even if it was already shown;
    // startword still refuses while erroword is set.
    mostrada_ = false;
    startword(true);
    return;
  }
  QString motivo;
  // The number tells the causes apart: 429 when soffice is not installed, 1004 when it is but the
  // job failed.
  if (!imprimedocumento(m_objWorkdoc, intCopies, fPrintToFile, motivo)) falha(caminhosoffice().isEmpty() ? 429 : 1004, motivo);
}

void cword::InsertValue(const QString&, const QVariant&) {
  falha(438, QStringLiteral("InsertValue não se aplica a documentos de texto"));
}

void cword::OpenWorkbookFromLib(const QString&, bool, const std::optional<QString>&) {
  falha(438, QStringLiteral("OpenWorkbookFromLib não se aplica a documentos de texto"));
}

void cword::SortRange(const QString&, const QString&, bool) {
  falha(438, QStringLiteral("SortRange não se aplica a documentos de texto"));
}

}  // namespace office
