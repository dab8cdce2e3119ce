#include "core/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "platform/file_error.h"
#include "common/installation.h"
#include "core/step_error.h"
#include "platform/win/windows1252.h"

namespace core {
namespace {

// The whole number a field begins with, blanks skipped, rounded to the
// nearest (half to even); 0 when it begins with no number.
qint16 leadingNumber(const QString& field, int step) {
  QString digits;
  bool seenSign = false, seenPoint = false;
  for (QChar c : field) {
    if (c == u' ' || c == u'\t' || c == u'\n') continue;
    if ((c == u'-' || c == u'+') && digits.isEmpty() && !seenSign) {
      seenSign = true;
      digits += c;
    } else if (c.isDigit() && c.unicode() < 128) {
      digits += c;
    } else if (c == u'.' && !seenPoint) {
      seenPoint = true;
      digits += c;
    } else {
      break;
    }
  }
  bool ok = false;
  const double v = digits.toDouble(&ok);
  if (!ok) return 0;
  const double r = std::nearbyint(v);  // the default rounding mode is half to even
  if (r < -32768 || r > 32767) throw StepError(6, QStringLiteral("Estouro de capacidade"), step);
  return qint16(r);
}

}  // namespace

std::optional<SettingsFile> readSettingsFile(const QString& folder) {
  QFile f(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
  if (!f.exists()) return std::nullopt;
  if (!f.open(QIODevice::ReadOnly))
    throw StepError(75, QStringLiteral("Erro de acesso ao caminho/arquivo: %1").arg(platform::fileErrorText(f)), 630);
  // The file is one short line; anything large is not a settings file.
  const QByteArray bytes = f.read(64 * 1024);
  f.close();

  QString fields[6];
  int field = 0;
  for (QChar c : win::fromWindows1252(bytes)) {
    if (c == u';') {
      ++field;
    } else if (c == u'\n' || c == u',' || c == u'\r') {
      continue;
    } else {
      if (field > 5) throw StepError(9, QStringLiteral("Subscrito fora do intervalo"), 700);
      fields[field] += c;
    }
  }

  SettingsFile s;
  s.servidorsql = fields[0];
  while (!s.servidorsql.isEmpty() && s.servidorsql.back() == QChar(0)) s.servidorsql.chop(1);
  if (s.servidorsql.isEmpty()) throw StepError(5, QStringLiteral("Chamada de procedimento ou argumento inválido"), 780);
  s.tipoinstalacao = leadingNumber(fields[1], 810);
  s.usuariosql = fields[2];
  s.senhasql = fields[3];
  QString folderField = fields[4];
  while (folderField.startsWith(u' ')) folderField.remove(0, 1);
  while (folderField.endsWith(u' ')) folderField.chop(1);
  s.pastadados = folderField;
  return s;
}

void writeSettingsFile(const QString& folder, const SettingsFile& settings) {
  const QString fields[] = {settings.servidorsql, QString::number(settings.tipoinstalacao), settings.usuariosql,
                            settings.senhasql, settings.pastadados};
  for (const QString& v : fields)
    if (v.contains(u';') || v.contains(u',') || v.contains(u'\r') || v.contains(u'\n'))
      throw platform::NumberedError(5, QStringLiteral("O arquivo de configurações não aceita \";\", \",\" nem quebras de linha"));
  QStringList parts(std::begin(fields), std::end(fields));
  const QByteArray bytes = win::toWindows1252(parts.join(u';')) + "\r\n";

  QSaveFile f(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
  if (!f.open(QIODevice::WriteOnly))
    throw platform::NumberedError(75, QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), platform::fileErrorText(f)));
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  f.write(bytes);
  if (!f.commit())
    throw platform::NumberedError(75, QStringLiteral("Não foi possível gravar %1: %2").arg(f.fileName(), platform::fileErrorText(f)));
}

bool isEmbeddedServer(const QString& servidorsql) {
  return servidorsql.trimmed().compare(QLatin1String(EmbeddedServer), Qt::CaseInsensitive) == 0;
}

db::ServerSettings serverSettings(const SettingsFile& s) {
  db::ServerSettings out;
  out.dataFolder = s.pastadados;
  if (isEmbeddedServer(s.servidorsql)) {
    out.backend = db::Backend::Sqlite;
    return out;
  }
  out.backend = db::Backend::Postgres;
  out.user = s.usuariosql;
  out.password = s.senhasql;
  // The login and every row travel on this connection: encrypted, and only
  // to the server the certificate authority vouches for, whatever the
  // field's options ask.
  out.sslMode = QStringLiteral("verify-full");
  const QString ca = arquivocadoservidor(s.pastadados);
  out.sslRootCert = !s.pastadados.trimmed().isEmpty() && QFileInfo(ca).isFile() ? ca : common::instalacao().arquivoca;
  QString rest = s.servidorsql.trimmed();
  if (const int q = int(rest.indexOf(u'?')); q >= 0) rest.truncate(q);
  const int slash = int(rest.indexOf(u'/'));
  if (slash >= 0) {
    if (slash + 1 < rest.size()) out.database = rest.mid(slash + 1);
    rest.truncate(slash);
  }
  QString host = rest;
  if (rest.startsWith(u'[')) {  // [IPv6]:port
    const int close = int(rest.indexOf(u']'));
    host = rest.mid(1, close - 1);
    rest = rest.mid(close + 1);
    if (rest.startsWith(u':')) out.port = rest.mid(1).toInt();
  } else if (const int colon = int(rest.lastIndexOf(u':')); colon >= 0) {
    host = rest.left(colon);
    out.port = rest.mid(colon + 1).toInt();
  }
  out.host = host;
  if (out.port <= 0) out.port = 5432;
  return out;
}

QString campodoservidor(const QString& host, int port, const QString& database) {
  const QString h = host.contains(u':') ? u'[' + host + u']' : host;
  return QStringLiteral("%1:%2/%3?sslmode=verify-full").arg(h).arg(port).arg(database);
}

QString arquivocadoservidor(const QString& pastadados) {
  return QDir(pastadados.trimmed()).filePath(QString::fromLatin1(ServerCaFileName));
}

}  // namespace core

#include "core/startup_state.h"

namespace core {

bool carregaarquivoconfiguracao() {
  StartupState& st = startup();
  const auto f = readSettingsFile(st.pastaprograma);
  if (!f) return false;
  st.servidorsql = f->servidorsql;
  st.tipoinstalacao = f->tipoinstalacao;
  st.usuariosql = f->usuariosql;
  st.senhasql = f->senhasql;
  st.pastadados = f->pastadados;
  st.pastadocumentos = QStringLiteral("documentos/");
  if (!st.pastadados.trimmed().endsWith(u'/')) st.pastadados += u'/';
  return true;
}

}  // namespace core
