/*
 * Checks and splits recipient lists separated by semicolons, strips quoting characters from text
 * and reads the machine's host name. listadominios leaves the recipients in shared().destinatarios
 * for other code and does not call validaemails, so a caller that wants checked entries runs that
 * first.
 */
#include "common/mail_address.h"

#include <unistd.h>

#include <QListWidget>
#include <cerrno>
#include <cstring>

#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_registry.h"

namespace common {

bool validaemails(const QString& list) {
  if (list.isEmpty()) return true;
  const QStringList entries = list.split(QLatin1Char(';'));
  for (const QString& e : entries) {
    const qsizetype at = e.indexOf(QLatin1Char('@'));
    if (at < 0 || e.indexOf(QLatin1Char('@'), at + 1) >= 0 || !e.contains(QLatin1Char('.'))) return false;
  }
  return true;
}

void listadominios(const QString& list) {
  QListWidget* List1 = nullptr;
  if (ui::FormBase* composer = ui::forms().loaded(QStringLiteral("FrmMain")))
    List1 = composer->findChild<QListWidget*>(QStringLiteral("List1"));
  listadominios(list, List1);
}

void listadominios(const QString& list, QListWidget* List1) {
  if (List1) List1->clear();
  QString t = list;
  if (!t.contains(QLatin1Char(';'))) t += QLatin1Char(';');
  qsizetype end = t.size();
  while (end > 0 && t.at(end - 1) == QLatin1Char(' ')) --end;
  if (end == 0 || t.at(end - 1) != QLatin1Char(';')) t += QLatin1Char(';');

  QStringList& destinatarios = shared().destinatarios;
  destinatarios = t.split(QLatin1Char(';'));
  // The recipients are stored even when the composer is not loaded; only the domain rows need the
  // widget.
  if (!List1) return;
  QStringList domains;
  for (const QString& e : destinatarios) {
    // Without an "@" indexOf gives -1, so mid(0) takes the entire entry as its domain.
    const QString domain = e.mid(e.indexOf(QLatin1Char('@')) + 1);
    if (!domains.contains(domain, Qt::CaseSensitive)) {
      domains.append(domain);
      List1->addItem(domain);
    }
  }
}

QString retiraaspas(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (c != QLatin1Char('\'') && c != QLatin1Char('"') && c != QLatin1Char('|')) out += c;
  return out;
}

QString pegacomputador() {
  char buffer[256] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) {
    // Copied at once, as later calls may overwrite errno.
    const int code = errno;
    throw platform::NumberedError(code, QStringLiteral("A system call returned an error code of %1").arg(code));
  }
  return QString::fromLocal8Bit(buffer, qsizetype(std::strlen(buffer)));
}

bool iniciawinsock() { return true; }

void encerrawinsock() {}

QString peganomehost() {
  if (!iniciawinsock()) return QString();
  char buffer[257] = {};
  QString name;
  // A failure gives an empty name here, where pegacomputador throws.
  if (::gethostname(buffer, 256) == 0 && buffer[0] != '\0') name = QString::fromLocal8Bit(buffer, qsizetype(std::strlen(buffer)));
  encerrawinsock();
  return name;
}

}  // namespace common
