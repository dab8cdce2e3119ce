/*
 * Keeps the list of fetched messages as one text in estadoemail().listauidl, a line per message.
 * LoadUIDL replaces that text from the file; adicionauidl and atualizauidl change it in memory, so
 * a change outlasts the program once gravauidl has run.
 */
#include "mail/uidl.h"

#include <QFile>
#include <QSaveFile>

#include "platform/file_error.h"
#include "mail/mail_state.h"
#include "platform/win/windows1252.h"

namespace mail {
namespace {

QString chave(const ContaUidl& conta) { return conta.servidor.toLower() + u'#' + conta.usuario.toLower() + u' '; }

}  // namespace

void adicionauidl(const ContaUidl& conta, const QString& uidl) {
  estadoemail().listauidl += chave(conta) + uidl + QStringLiteral("\r\n");
}

void atualizauidl(const ContaUidl& conta, const QStringList& uidls) {
  const QString k = chave(conta);
  QString fica;
  // The text ends in CR LF, so the split gives an empty last piece, skipped below.
  for (const QString& parte : estadoemail().listauidl.split(QStringLiteral("\r\n"))) {
    if (parte.trimmed().isEmpty()) continue;
    if (parte.size() > k.size() && parte.startsWith(k) && !uidls.contains(parte.mid(k.size()))) continue;
    fica += parte + QStringLiteral("\r\n");
  }
  estadoemail().listauidl = fica;
}

std::optional<QString> gravauidl() {
  const EstadoEmail& e = estadoemail();
  QSaveFile f(e.arquivouidl);
  const QByteArray texto = win::toWindows1252(e.listauidl);
  // QSaveFile replaces the old file at commit, so a failure before that leaves it as it was.
  if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit()) return platform::fileErrorText(f);
  return std::nullopt;
}

void LoadUIDL() {
  EstadoEmail& e = estadoemail();
  e.listauidl.clear();
  QFile f(e.arquivouidl);
  if (f.open(QIODevice::ReadOnly)) e.listauidl = win::fromWindows1252(f.readAll());
}

}  // namespace mail
