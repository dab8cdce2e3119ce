/*
 * Renders archived mail as HTML pages and makes file names out of text found in mail. For a
 * received mail, paginadorecebido chooses between the stored message file and the body held in the
 * row. Both ways end in paginadamensagem, which saves the attachments in the page's folder while
 * it builds the markup, and gravaarquivo then writes the page. Sent mail has its own, simpler page
 * writer. The folders are built from the startup state, which has to be filled in before a path is
 * asked for.
 */
#include "mail/archive_pages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "common/folders.h"
#include "core/startup_state.h"
#include "mail/mail_encoding.h"
#include "mail/tnef.h"
#include "platform/db/data_control.h"
#include "platform/mailbox/message_reader.h"
#include "platform/ui/shell.h"

namespace mail {
namespace {

// Plain ASCII letters and digits only: accented letters fail the test, and so do both slashes, the
// colon and the blank.
bool seguro(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
         c == u'-' || c == u'@' || c == u'+';
}

}  // namespace

bool gravaarquivo(const QString& caminho, const QByteArray& conteudo) {
  // QSaveFile writes to a temporary file and puts it in place at commit. A failed open or a short
  // write ends the chain before commit, so the target is not touched.
  QSaveFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size() && f.commit();
}

// Characters that do not pass are dropped, not replaced, so different texts can give one name:
// "Ação.pdf" becomes "Ao.pdf". Callers that need distinct names add a number or an ID.
QString nomeseguro(const QString& texto) {
  QString nome;
  for (QChar c : texto)
    if (seguro(c) && nome.size() < 120) nome += c;
  // True when the name is nothing but dots: ".." becomes "__" and cannot mean the parent folder.
  // An empty name also gets here and stays empty.
  if (nome.count(u'.') == nome.size()) nome.replace(u'.', u'_');
  return nome;
}

// Slashes are dropped first and the ends trimmed afterwards: "../nota.pdf" becomes "..nota.pdf"
// and then "nota.pdf". Trimming after the cut at 120 also removes a blank or dot that the cut left
// at the end.
QString nomedeanexo(const QString& nome) {
  static const QString sinais = QStringLiteral("._-@+() ");
  QString r;
  for (const QChar c : nome)
    if ((c.isLetterOrNumber() || c.isMark() || sinais.contains(c)) && r.size() < 120) r += c;
  while (!r.isEmpty() && (r.front() == u' ' || r.front() == u'.')) r.remove(0, 1);
  while (!r.isEmpty() && (r.back() == u' ' || r.back() == u'.')) r.chop(1);
  return r.isEmpty() ? QStringLiteral("anexo") : r;
}

QString arquivolivre(const QString& pasta, const QString& nome, const QByteArray& conteudo) {
  // A dot in first place does not start an extension. "nota.pdf" is numbered as "nota-2.pdf", but
  // ".txt" as ".txt-2".
  const qsizetype ponto = nome.lastIndexOf(u'.');
  const QString base = ponto > 0 ? nome.left(ponto) : nome;
  const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
  const QString dir = pasta.endsWith(u'/') ? pasta : pasta + u'/';
  for (int n = 1;; ++n) {
    const QString caminho = dir + (n == 1 ? nome : base + u'-' + QString::number(n) + extensao);
    QFile f(caminho);
    if (!f.exists()) return caminho;
    // A file with the same bytes is reused, so saving one attachment twice gives one path. A file
    // that exists but cannot be read counts as taken, and the next number is tried. Nothing is
    // created here; the caller writes the file.
    if (f.open(QIODevice::ReadOnly) && f.readAll() == conteudo) return caminho;
  }
}

QString pastaarquivo() {
  const core::StartupState& st = core::startup();
  return st.pastadados + st.pastadocumentos + QStringLiteral("inbox/");
}

bool dentrodoarquivo(const QString& caminho) { return !caminho.isEmpty() && common::dentrodapasta(caminho, pastaarquivo()); }

bool abreanexo(const QString& caminho) {
  if (!QFileInfo(caminho).isFile() || !dentrodoarquivo(caminho)) return false;
  ui::shell().openDocument(caminho);
  return true;
}

QString pastapaginas() {
  const core::StartupState& st = core::startup();
  return st.pastadados + st.pastadocumentos;
}

std::optional<QString> caminhoemdocumentos(const QStringList& nomes) {
  QString caminho = pastapaginas();
  for (const QString& n : nomes) {
    // Each name is checked before it is joined, and the finished path is checked again below. No
    // folder is created here.
    if (!common::nomedearquivo(n)) return std::nullopt;
    if (!caminho.endsWith(u'/')) caminho += u'/';
    caminho += n;
  }
  if (!common::dentrodapasta(caminho, pastapaginas())) return std::nullopt;
  return caminho;
}

QString nomepagina(const QString& texto) {
  QString semseparadores;
  for (QChar c : texto)
    if (c != u'/' && c != u':' && c != u' ') semseparadores += c;
  return nomeseguro(semseparadores);
}

QString linhaenviado(const EmailEnviado& e, bool recebido) {
  // A body stored as markup is shown as the text it marks up.
  const QString corpo = Qt::mightBeRichText(e.conteudo) ? QTextDocumentFragment::fromHtml(e.conteudo).toPlainText() : e.conteudo;
  return QStringLiteral("De: ") + e.enviadopor + u'\n' + QStringLiteral("Para: ") + e.para + u'\n' + QStringLiteral("Assunto: ") +
         e.assunto + u'\n' + (recebido ? QStringLiteral("Recebido em: ") : QStringLiteral("Enviado em: ")) +
         db::RecordSetModel::displayText(e.dataenvio) + QStringLiteral("\n\n") + corpo;
}

QString caminhopagina(const QString& texto) { return pastapaginas() + nomepagina(texto) + QStringLiteral(".HTM"); }

std::optional<QString> escrevepaginaenviado(const EmailEnviado& e, const QString& texto) {
  // Without a name the path would be just the folder and ".HTM", one page shared by every such
  // text.
  if (nomepagina(texto).isEmpty()) return std::nullopt;
  QDir().mkpath(pastapaginas());
  const QString caminho = caminhopagina(texto);
  const QString linha = QStringLiteral("De: ") + e.enviadopor.toHtmlEscaped() + QChar(13) + QStringLiteral("<br>Para: ") +
                        e.para.toHtmlEscaped() + QStringLiteral("<br>Assunto: ") + e.assunto.toHtmlEscaped() +
                        QStringLiteral("<br>Enviado em: ") + db::RecordSetModel::displayText(e.dataenvio).toHtmlEscaped() +
                        QStringLiteral("<br><br>") + e.conteudo;
  const QString pagina = QStringLiteral("<html><body>\r\n") + linha + QStringLiteral("\r\n</body></html>\r\n");
  if (!gravaarquivo(caminho, pagina.toUtf8())) return std::nullopt;
  return caminho;
}

QString paginaresposta(const QString& id) { return pastapaginas() + nomepagina(id) + QStringLiteral(".htm"); }

QString escapahtml(const QString& texto) { return texto.toHtmlEscaped(); }

QString declarautf8(const QString& corpo) { return declaracharset(corpo, QStringLiteral("utf-8")); }

namespace {

// The page of a message: sender, recipients, copies, subject and date
// escaped, the attachments saved in `pasta` under names made from `base`
// and linked, then the body.
QString paginadamensagem(const mailbox::Message& m, const QString& pasta, const QString& base) {
  QString anexos;
  // A text body is escaped and keeps its line breaks through the pre element. An HTML body goes in
  // as markup, with its declared character set changed because the callers save the page as UTF-8.
  QString corpo = m.html.isEmpty() ? QStringLiteral("<pre>") + escapahtml(m.text) + QStringLiteral("</pre>") : declarautf8(m.html);
  QString imagens;
  // A winmail.dat is replaced by the attachments it packs; one that cannot
  // be read stays an attachment of its own.
  std::vector<mailbox::Attachment> partes;
  for (const mailbox::Attachment& a : m.attachments) {
    const std::optional<std::vector<mailbox::Attachment>> tnef =
        a.fileName.toLower() == QLatin1String(NomeTnef) ? letnef(a.content) : std::nullopt;
    if (tnef) partes.insert(partes.end(), tnef->begin(), tnef->end());
    else partes.push_back(a);
  }
  int n = 0;
  for (const mailbox::Attachment& a : partes) {
    // The running number keeps names apart when two parts share one or nomeseguro leaves nothing
    // of it. With base "123", two parts called "foto.jpg" become "123_1_foto.jpg" and
    // "123_2_foto.jpg".
    const QString nome = base + u'_' + QString::number(++n) + u'_' + nomeseguro(a.fileName);
    // A part that could not be saved gets no link or image, so the page does not point at a file
    // that was not written. Its number is still used up.
    if (!gravaarquivo(pasta + nome, a.content)) continue;
    if (!anexos.isEmpty()) anexos += QStringLiteral(", ");
    // The link is a bare file name, which works because page and attachments share a folder. Both
    // values go into one arg call, so a "%2" inside a file name is not taken for a placeholder.
    anexos += QStringLiteral("<a href=\"%1\">%2</a>").arg(escapahtml(nome), escapahtml(a.fileName));
    // The body's references to the part point at the saved file; an image
    // it does not refer to is shown after the body.
    const QString referencia = QStringLiteral("cid:") + a.contentId;
    const bool citada = !a.contentId.isEmpty() && corpo.contains(referencia, Qt::CaseInsensitive);
    if (citada) corpo.replace(referencia, escapahtml(nome), Qt::CaseInsensitive);
    else if (a.contentType.startsWith(QStringLiteral("image/")))
      imagens += QStringLiteral("<br><img src=\"%1\">").arg(escapahtml(nome));
  }
  QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><p>");
  // The value goes in as it stands, because the attachments line is already markup. Callers must
  // therefore escape plain text themselves. An empty value adds no line.
  auto linha = [&](const char* rotulo, const QString& valor) {
    if (!valor.isEmpty()) html += QStringLiteral("<b>%1</b> %2<br>").arg(QString::fromUtf8(rotulo), valor);
  };
  linha("De:", escapahtml(m.from));
  linha("Para:", escapahtml(m.to));
  linha("Cc:", escapahtml(m.cc));
  linha("Assunto:", escapahtml(m.subject));
  if (m.date.isValid()) linha("Recebido em:", m.date.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  linha("Anexos:", anexos);
  html += QStringLiteral("</p><hr>");
  html += corpo + imagens;
  html += QStringLiteral("</body></html>");
  return html;
}

}  // namespace

std::optional<QString> mostraemailcliente(const QString& arquivo) {
  if (!dentrodoarquivo(arquivo) || !QFileInfo(arquivo).isFile()) return std::nullopt;
  const QFileInfo info(arquivo);
  const QString pasta = info.absolutePath() + u'/';
  // Only the last suffix is removed: "a.b.eml" gives the base "a.b" and the page "a.b.htm".
  const QString base = info.completeBaseName();
  const QString pagina = pasta + base + QStringLiteral(".htm");
  // Removed before the message is read, so a failed read does not leave an earlier page that looks
  // current.
  QFile::remove(pagina);
  const std::optional<mailbox::Message> m = mailbox::readMessage(arquivo);
  if (!m || !gravaarquivo(pagina, paginadamensagem(*m, pasta, base).toUtf8())) return std::nullopt;
  return pagina;
}

// A stored path is a single line, so a body of several lines that happens to end in ".eml" is
// still taken as a body.
bool conteudoearquivo(const QString& conteudo) {
  return !conteudo.contains(u'\n') && conteudo.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive);
}

// Puts the row into a Message without attachments, so that both kinds of received mail share one
// renderer. The row's html flag decides whether the body is later inserted as markup or escaped as
// text.
std::optional<QString> escrevepaginarecebido(const QString& id, const EmailEnviado& e) {
  mailbox::Message m;
  m.from = e.enviadopor;
  m.to = e.para;
  m.subject = e.assunto;
  m.date = e.dataenvio;
  (e.html ? m.html : m.text) = e.conteudo;
  return escrevepaginaresposta(id, m);
}

std::optional<CorpoMensagem> corpodamensagem(const QString& arquivo) {
  if (!dentrodoarquivo(arquivo)) return std::nullopt;
  const std::optional<mailbox::Message> m = mailbox::readMessage(arquivo);
  if (!m) return std::nullopt;
  // HTML is preferred whenever there is any, the same choice paginadamensagem makes.
  return m->html.isEmpty() ? CorpoMensagem{m->text, false} : CorpoMensagem{m->html, true};
}

std::optional<QString> paginadorecebido(const QString& id, const EmailEnviado& e) {
  return conteudoearquivo(e.conteudo) ? mostraemailcliente(e.conteudo) : escrevepaginarecebido(id, e);
}

std::optional<QString> escrevepaginaresposta(const QString& id, const mailbox::Message& m) {
  // The name serves twice: it is tested here, and it is the base of the attachments' file names.
  // That keeps the files of different replies apart in the shared pages folder.
  const QString nome = nomepagina(id);
  if (nome.isEmpty()) return std::nullopt;
  QDir().mkpath(pastapaginas());
  const QString pagina = paginaresposta(id);
  QFile::remove(pagina);
  if (!gravaarquivo(pagina, paginadamensagem(m, pastapaginas(), nome).toUtf8())) return std::nullopt;
  return pagina;
}

}  // namespace mail
