/*
 * Reads and writes settings in two stores: QSettings for each application, and a Windows-1252 INI
 * file handled as plain lines. SmartRegistry remembers the application, section and key between
 * calls and passes them to getSetting and saveSetting. clsINI works the same way in both
 * directions: readLines splits the file, find locates the section and key, then WriteIni changes
 * one line and rewrites the file, or ReadIni trims the one value. Lines it does not recognise,
 * such as remarks, survive a write because they are kept as they stand.
 */
#include "platform/win/registry_settings.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <optional>

#include "platform/numbered_error.h"
#include "platform/win/windows1252.h"

namespace win {
namespace {

constexpr qint64 maxIniBytes = 1 << 20;

// The slash makes the section a QSettings group: "Mail" and "Host" give "Mail/Host".
QString storeKey(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

bool hasLineBreak(const QString& s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); }

// The lines of an INI file, and the line break it uses. False when the file
// exists but cannot be read, or is too large to be a settings file.
bool readLines(const QString& filename, QStringList& lines, QString& lineBreak) {
  // Both results are set before the file is looked at, so a missing file counts as one with no
  // lines: WriteIni then creates it with CRLF breaks, and ReadIni finds no key.
  lines.clear();
  lineBreak = QStringLiteral("\r\n");
  QFile f(filename);
  if (!f.exists()) return true;
  if (f.size() > maxIniBytes || !f.open(QIODevice::ReadOnly)) return false;
  // Asking for one byte beyond the limit shows a file that grew after its size was checked.
  const QByteArray bytes = f.read(maxIniBytes + 1);
  if (bytes.size() > maxIniBytes) return false;
  const QString text = fromWindows1252(bytes);
  // A file with even one CRLF counts as CRLF, so WriteIni gives a mixed file the same break
  // throughout.
  if (text.contains(QLatin1Char('\n')) && !text.contains(QStringLiteral("\r\n"))) lineBreak = QStringLiteral("\n");
  lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // The break after the last line leaves an empty piece: "a=1\n" splits into "a=1" and "". Kept,
  // it would add a blank line at each write.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return true;
}

// The name of a section header line, or nothing.
std::optional<QString> sectionOf(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith(QLatin1Char('['))) return std::nullopt;
  // Text after the bracket is ignored: "[Mail] x" has close at 5 and gives "Mail". Without a
  // closing bracket the rest of the line is the name.
  const qsizetype close = t.indexOf(QLatin1Char(']'));
  return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Where the key's line stands, and where its section's lines end; -1 for
// what is missing.
struct Place {
  // The index of the line after the header, not of the header itself.
  qsizetype section = -1;
  qsizetype key = -1;
  qsizetype sectionEnd = -1;  // one past the section's last non-empty line
};

Place find(const QStringList& lines, const QString& section, const QString& key) {
  Place p;
  bool inside = false;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (const auto name = sectionOf(lines[i])) {
      // The next header ends the search, so only the first section of that name is looked at.
      if (inside) break;
      inside = p.section < 0 && sameName(*name, section.trimmed());
      if (inside) p.section = p.sectionEnd = i + 1;
      continue;
    }
    if (!inside) continue;
    // Blank lines do not move the end: for "[A]", "x=1", "", "[B]" it stays 2, and a new key goes
    // in before the blank line.
    if (!lines[i].trimmed().isEmpty()) p.sectionEnd = i + 1;
    const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
    // The first line with the key wins; a later duplicate is neither read nor replaced.
    if (eq >= 0 && p.key < 0 && sameName(lines[i].left(eq).trimmed(), key.trimmed())) p.key = i;
  }
  return p;
}

}  // namespace

QString getSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
  QSettings store(QStringLiteral("Tarvendo"), appName);
  return store.value(storeKey(section, key), defaultValue).toString();
}

void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
  QSettings store(QStringLiteral("Tarvendo"), appName);
  store.setValue(storeKey(section, key), value);
  // setValue alone may leave the change in memory; sync writes it now, so that status can report a
  // failure to this caller.
  store.sync();
  if (store.status() != QSettings::NoError)
    throw platform::NumberedError(75, QStringLiteral("Não foi possível gravar a configuração %1").arg(storeKey(section, key)));
}

QString SmartRegistry::Setting() {
  // Returning here leaves lastSetting() as it was.
  if (appName_.isEmpty() || section_.isEmpty() || key_.isEmpty()) return QString();
  last_ = getSetting(appName_, section_, key_, default_);
  return last_;
}

void SmartRegistry::setSetting(const QString& value) {
  if (appName_.isEmpty() || section_.isEmpty() || key_.isEmpty()) return;
  last_ = value;
  saveSetting(appName_, section_, key_, value);
}

QString SmartRegistry::NamedSetting(const QString& name) {
  if (appName_.isEmpty() || section_.isEmpty()) return QString();
  last_ = getSetting(appName_, section_, name, default_);
  return last_;
}

void SmartRegistry::setNamedSetting(const QString& name, const QString& value) {
  if (appName_.isEmpty() || section_.isEmpty()) return;
  // Saved first: when saveSetting throws, last_ keeps its earlier value.
  saveSetting(appName_, section_, name, value);
  last_ = value;
}

bool clsINI::WriteIni(const QString& Section, const QString& Key, const QString& Value, const QString& Filename) {
  // A "]" would end the section name early in sectionOf, and a "=" would end the key early in
  // find, so neither could be found again. The value may hold "=", since lines are split at the
  // first one.
  if (hasLineBreak(Section) || hasLineBreak(Key) || hasLineBreak(Value) || Section.contains(QLatin1Char(']')) ||
      Key.contains(QLatin1Char('=')) || Filename.isEmpty())
    return false;
  QString value = Value;
  const qsizetype nul = value.indexOf(QChar(0));
  if (nul >= 0) value.truncate(nul);
  value.truncate(128);

  QStringList lines;
  QString lineBreak;
  if (!readLines(Filename, lines, lineBreak)) return false;
  const Place p = find(lines, Section, Key);
  const QString line = Key + QLatin1Char('=') + value;
  if (p.key >= 0) {
    // The whole line is replaced, so the key takes the caller's spelling and spaces around the "="
    // go.
    lines[p.key] = line;
  } else if (p.section >= 0) {
    lines.insert(p.sectionEnd, line);
  } else {
    lines.append(QLatin1Char('[') + Section + QLatin1Char(']'));
    lines.append(line);
  }

  // QSaveFile writes to a temporary file and replaces the real one only in commit, which also
  // fails if the write did; until then the old settings stay intact.
  QSaveFile f(Filename);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(toWindows1252(lines.join(lineBreak) + lineBreak));
  return f.commit();
}

QString clsINI::ReadIni(const QString& Section, const QString& Key, const QString& Filename) {
  QStringList lines;
  QString lineBreak;
  if (Filename.isEmpty() || !readLines(Filename, lines, lineBreak)) return QString();
  const Place p = find(lines, Section, Key);
  if (p.key < 0) return QString();
  const QString& line = lines[p.key];
  QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
      value.back() == value.front())
    value = value.mid(1, value.size() - 2);
  // Trimmed again because removing the quotes or cutting the text can leave spaces at its ends.
  return value.left(127).trimmed();
}

void MsgLayout::MsgLyt(const QString&, db::RecordSet*) {}

}  // namespace win
