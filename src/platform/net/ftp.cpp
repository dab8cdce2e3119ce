/*
 * Drives FTP sessions through one libcurl handle: login, folder commands, listings and transfers
 * with progress. OpenConnection stores address, login and modes; operations that talk to the
 * server then start with begin, which resets the handle and sets its options anew, add their own
 * options and call perform. The current folder is kept on this side in pasta_ and names are made
 * absolute from it. aoDepurar gathers the server's replies, and RecordLastError prefers a refusal
 * found there to the text for libcurl's code; both end in sLastErrorMessage. Listings are asked
 * for as MLSD, then as LIST, and parsed line by line into Entry values.
 */
#include "platform/net/ftp.h"

#include <curl/curl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <cctype>
#include <mutex>
#include <stdexcept>

#include "platform/file_error.h"
#include "platform/day_zero.h"
#include "platform/ui/clock.h"

namespace net {

namespace ftpdetail {

// The libcurl handle of an instance and the server's replies it saw.
struct Handle {
  // Null when libcurl could not give a handle; begin checks it before each use.
  CURL* curl = nullptr;
  char errbuf[CURL_ERROR_SIZE] = {};
  QByteArray pending;  // lines of a multi-line reply so far
  QString lastReply;   // the last whole reply of the server
  // 0 until a whole reply has come since the last begin; RecordLastError takes 400 and above as a
  // refusal.
  int lastCode = 0;
};

}  // namespace ftpdetail

namespace {

using ftpdetail::Entry;
using ftpdetail::Handle;

// Codes of failures this class finds itself, beside libcurl's.
constexpr qint32 SemConexao = 6;  // the connection is not open
// Numbers borrowed from libcurl, so that a code in the message means the same whether libcurl or
// this class found the failure.
constexpr qint32 NomeInvalido = CURLE_URL_MALFORMAT;
constexpr qint32 ErroLocal = CURLE_WRITE_ERROR;
constexpr qint32 TransferenciaIncompleta = CURLE_PARTIAL_FILE;

// The largest listing kept in memory.
constexpr qsizetype ListagemMaxima = 32 * 1024 * 1024;

// libcurl's global set-up has to run once in the process, before the first handle; call_once also
// holds when two threads create instances together.
void iniciacurl() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Keeps the server's replies: each line that ends a reply ("NNN text")
// completes it.
int aoDepurar(CURL*, curl_infotype type, char* data, size_t size, void* user) {
  // Commands sent arrive as CURLINFO_HEADER_OUT, the PASS line among them; dropping all but the
  // incoming lines keeps them out of the stored text.
  if (type != CURLINFO_HEADER_IN) return 0;
  auto* h = static_cast<Handle*>(user);
  // data has no terminating zero, so its size bounds it, and one call may bring several lines.
  const QList<QByteArray> lines = QByteArray(data, qsizetype(size)).split('\n');
  for (QByteArray line : lines) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    h->pending += line + '\n';
    // "230-Welcome" goes on, because a dash follows the code; "230 Logged in" or a bare "230" ends
    // the reply.
    const bool last = line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
                      std::isdigit(uchar(line[2])) && (line.size() == 3 || line[3] == ' ');
    if (last) {
      // A later reply replaces an earlier one: after "150 Opening" and "226 Done" the code left is
      // 226.
      h->lastCode = line.left(3).toInt();
      h->lastReply = QString::fromUtf8(h->pending.trimmed());
      h->pending.clear();
    }
  }
  return 0;
}

// What a libcurl failure means, in the words the users read: the library's
// own text is English, and its error buffer may hold a note of an earlier
// step (an address it could not print) in place of the failure.
QString textodafalha(int code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      return QStringLiteral("O nome do servidor FTP não foi encontrado; confira o endereço do servidor");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("O servidor FTP não aceitou a conexão; confira o endereço e a porta, ou tente mais tarde");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("O servidor FTP deixou de responder; tente de novo mais tarde");
    case CURLE_LOGIN_DENIED:
      return QStringLiteral("O servidor FTP recusou o usuário ou a senha");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("O servidor FTP negou o acesso ao arquivo ou à pasta");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
      return QStringLiteral("O arquivo não foi encontrado no servidor FTP");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return QStringLiteral("O servidor FTP interrompeu a transferência; tente de novo");
    case CURLE_SEND_ERROR:
    case CURLE_UPLOAD_FAILED:
      return QStringLiteral("O servidor FTP interrompeu o envio; tente de novo");
    case CURLE_WRITE_ERROR:
      return QStringLiteral("O arquivo recebido não pôde ser gravado neste computador");
    case CURLE_READ_ERROR:
      return QStringLiteral("O arquivo a enviar não pôde ser lido neste computador");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("A conexão segura (TLS) com o servidor FTP não pôde ser feita");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return QStringLiteral("O certificado do servidor FTP não foi aceito; confira o certificado (CA) configurado");
    case CURLE_FAILED_INIT:
      return QStringLiteral("A comunicação por FTP não pôde ser iniciada neste computador");
    // The number is kept here because the sentence alone would not tell one remaining code from
    // another.
    default:
      return QStringLiteral("A comunicação com o servidor FTP falhou (código %1)").arg(code);
  }
}

// Matches a name against a whole-name wildcard, ignoring case: "*.TXT" takes "nota.txt" but not
// "nota.txt.bak". "*.*" is let through first, since as a wildcard it would demand a dot and drop a
// name such as "LEIAME".
bool casa(const QString& padrao, const QString& nome) {
  if (padrao.isEmpty() || padrao == QLatin1String("*") || padrao == QLatin1String("*.*")) return true;
  const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(padrao), QRegularExpression::CaseInsensitiveOption);
  return re.match(nome).hasMatch();
}

// An invalid part gives a null QDateTime, which callers test with isValid.
QDateTime utcParaLocal(const QDate& d, const QTime& t) {
  if (!d.isValid() || !t.isValid()) return {};
  return QDateTime(d, t, Qt::UTC).toLocalTime();
}

// "YYYYMMDDHHMMSS[.sss]" in UTC, as MLSD gives it.
QDateTime dataMlsd(const QString& s) {
  // Characters 0 to 7 are the date and 8 to 13 the time. A fraction of a second is dropped; a
  // value shorter than 14 characters yields no valid time and so a null result.
  return utcParaLocal(QDate::fromString(s.left(8), QStringLiteral("yyyyMMdd")),
                      QTime::fromString(s.mid(8, 6), QStringLiteral("HHmmss")));
}

// "facts; name": the facts are "key=value;" pairs, the name follows the first space.
bool linhaMlsd(const QString& linha, Entry& e) {
  // Further spaces belong to the name: "type=file;size=5; a b.txt" gives the name "a b.txt" and
  // the size 5. A line with no space is refused.
  const qsizetype space = linha.indexOf(u' ');
  if (space <= 0) return false;
  e = Entry{};
  e.name = linha.mid(space + 1);
  QString type, perm;
  bool temPerm = false;
  for (const QString& fact : linha.left(space).split(u';', Qt::SkipEmptyParts)) {
    const qsizetype eq = fact.indexOf(u'=');
    if (eq <= 0) continue;
    const QString key = fact.left(eq).toLower();
    const QString value = fact.mid(eq + 1);
    if (key == QLatin1String("type"))
      type = value.toLower();
    else if (key == QLatin1String("size"))
      e.size = value.toLongLong();
    else if (key == QLatin1String("modify"))
      e.written = dataMlsd(value);
    else if (key == QLatin1String("create"))
      e.created = dataMlsd(value);
    else if (key == QLatin1String("perm")) {
      perm = value;
      temPerm = true;
    }
  }
  // cdir and pdir stand for the listed folder itself and its parent, which are not entries of it.
  if (type == QLatin1String("cdir") || type == QLatin1String("pdir") || e.name.isEmpty()) return false;
  const bool pasta = type == QLatin1String("dir");
  // The bits are those cDirList::Add takes apart: 0x10 folder, 0x80 plain file, 0x1 read-only.
  e.attributes = pasta ? 0x10 : 0x80;
  // Read-only needs a perm fact that grants neither write nor append: "perm=r" gives 0x81,
  // "perm=rw" 0x80. Without the fact nothing is known, and the file counts as writable.
  if (!pasta && temPerm && !perm.contains(u'w', Qt::CaseInsensitive) && !perm.contains(u'a', Qt::CaseInsensitive))
    e.attributes |= 0x1;
  return true;
}

// "Mar" is at index 2 and gives 3. An unknown name gives index -1 and so 0, which the caller takes
// as an unreadable line.
int mes(const QString& nome) {
  static const QStringList meses{QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
                                 QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
                                 QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
  return int(meses.indexOf(nome.toLower())) + 1;
}

}  // namespace

// ---- cDirList ----

void cDirList::Add(qint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                   const QDateTime& dtLastWriteTime, qint32 lFileSize, const QString& sFilename) {
  // The masks are the Windows file attribute bits, so 0x11 sets both ReadOnly and Directory.
  cDirItem i;
  i.ReadOnly = lAttrib & 0x1;
  i.Hidden = lAttrib & 0x2;
  i.System = lAttrib & 0x4;
  i.Directory = lAttrib & 0x10;
  i.Archive = lAttrib & 0x20;
  i.Normal = lAttrib & 0x80;
  i.Temporary = lAttrib & 0x100;
  i.Compressed = lAttrib & 0x800;
  i.Offline = lAttrib & 0x1000;
  i.CreationTime = dtCreationTime;
  i.LastAccessTime = dtLastAccessTime;
  i.LastWriteTime = dtLastWriteTime;
  i.FileSize = lFileSize;
  i.Filename = sFilename;
  items_.append(i);
}

// Positions count from 1: Item(1) is the first entry, while 0 and anything past the count throw.
// The reference points into the list and must not be kept over a change of it.
const cDirItem& cDirList::Item(int index) const {
  if (index < 1 || index > items_.size()) throw std::out_of_range("cDirList: no entry at that position");
  return items_[index - 1];
}

// Case is ignored, so of two names that differ in case alone the one added first is found. Throws
// when there is none; Contains asks the same question without throwing.
const cDirItem& cDirList::Item(const QString& name) const {
  for (const cDirItem& i : items_)
    if (i.Filename.compare(name, Qt::CaseInsensitive) == 0) return i;
  throw std::out_of_range("cDirList: no entry of that name");
}

bool cDirList::Contains(const QString& name) const {
  for (const cDirItem& i : items_)
    if (i.Filename.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Turns a Windows file time, counted in 100-ns units from 1601 in UTC, into local time.
// 116444736010000000 less the offset is 10000000, which over 10000 gives 1000 ms, one second after
// the start of 1970. A negative or unrepresentable value gives day zero.
QDateTime datalocalarquivo(qint64 filetime) {
  const QDateTime zero(platform::DayZero, QTime(0, 0));
  // 100-ns units from 1601 to 1970.
  constexpr qint64 ate1970 = 116444736000000000LL;
  if (filetime < 0) return zero;
  const QDateTime t = QDateTime::fromMSecsSinceEpoch((filetime - ate1970) / 10000, Qt::UTC).toLocalTime();
  return t.isValid() ? t : zero;
}

// Reads one LIST line in the Unix or the DOS form, taking its times as UTC. Lines of neither form,
// such as "total 12", give false. The output arguments may already be partly filled when it
// returns false, so they count only after true.
bool interpretalinhalist(const QString& linha, const QDateTime& agora, qint32& atributos, QDateTime& gravacao, qint64& tamanho,
                         QString& nome) {
  // Captures: type, permissions, size, month, day, time or year, name. The group column is
  // optional, as some servers leave it out. A single blank is taken before the name, so a name
  // that begins with blanks keeps the others.
  static const QRegularExpression unix(QStringLiteral(
      R"(^([\-dlcbps])([rwxsStT\-]{9})\S*\s+\d+\s+\S+\s+(?:\S+\s+)?(\d+)\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}:\d{2}|\d{4})\s(.+)$)"));
  // Captures: month, day, year, hour, minute, AM or PM, the folder mark or the size, name.
  static const QRegularExpression dos(
      QStringLiteral(R"(^(\d{2})-(\d{2})-(\d{2}|\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])\s+(<DIR>|\d+)\s+(.+)$)"));
  const QString l = QString(linha).remove(u'\r');
  if (const QRegularExpressionMatch m = unix.match(l); m.hasMatch()) {
    const int mm = mes(m.captured(4));
    if (mm == 0) return false;
    const QString quando = m.captured(6);
    QDate d;
    QTime t(0, 0);
    // A Unix listing shows either the time or the year. With a time the year is missing and taken
    // from agora.
    if (quando.contains(u':')) {
      // "HH" wants two digits, so "9:05" is padded to "09:05".
      t = QTime::fromString(quando.rightJustified(5, u'0'), QStringLiteral("HH:mm"));
      d = QDate(agora.date().year(), mm, m.captured(5).toInt());
      // Read on 5 January, an entry of 30 December would lie in the future and goes back one year.
      // The day of tolerance keeps an entry that the server's clock already dates tomorrow in the
      // current year.
      if (d > agora.date().addDays(1)) d = d.addYears(-1);  // a recent entry of last year
    } else {
      d = QDate(quando.toInt(), mm, m.captured(5).toInt());
    }
    nome = m.captured(7);
    // A link is listed as "name -> target"; the target is cut off. The link itself counts as a
    // plain file below, whatever it points to.
    if (m.captured(1) == QLatin1String("l")) nome = nome.section(QStringLiteral(" -> "), 0, 0);
    atributos = m.captured(1) == QLatin1String("d") ? 0x10 : 0x80;
    // Position 1 is the owner's write permission: "rw-r--r--" stays 0x80 and "r--r--r--" becomes
    // 0x81. Unlike in linhaMlsd, a folder can get the bit too.
    if (m.captured(2).at(1) != u'w') atributos |= 0x1;
    tamanho = m.captured(3).toLongLong();
    gravacao = utcParaLocal(d, t);
    return gravacao.isValid() && !nome.isEmpty();
  }
  if (const QRegularExpressionMatch m = dos.match(l); m.hasMatch()) {
    int ano = m.captured(3).toInt();
    // Two-digit years turn at 70: 69 is 2069 and 70 is 1970.
    if (m.captured(3).size() == 2) ano += ano < 70 ? 2000 : 1900;
    // The remainder makes 12 AM hour 0; with the 12 added below, 12 PM is 12 and 1 PM is 13.
    int hora = m.captured(4).toInt() % 12;
    if (m.captured(6).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0) hora += 12;
    const bool pasta = m.captured(7) == QLatin1String("<DIR>");
    atributos = pasta ? 0x10 : 0x80;
    tamanho = pasta ? 0 : m.captured(7).toLongLong();
    nome = m.captured(8);
    gravacao = utcParaLocal(QDate(ano, m.captured(1).toInt(), m.captured(2).toInt()), QTime(hora, m.captured(5).toInt()));
    return gravacao.isValid() && !nome.isEmpty();
  }
  return false;
}

// ---- cFTP ----

cFTP::cFTP(QObject* parent, Build build) : QObject(parent), build_(build), h_(new Handle) {
  // A handle that cannot be made leaves the object usable but without service: the message is set
  // here, and begin refuses each later operation.
  iniciacurl();
  h_->curl = curl_easy_init();
  if (!h_->curl)
    record(CURLE_FAILED_INIT, QStringLiteral("InternetOpen"), textodafalha(CURLE_FAILED_INIT));
}

cFTP::~cFTP() {
  // Must come before the delete: closing an open session can still bring a reply, and aoDepurar
  // writes it into h_.
  if (h_->curl) curl_easy_cleanup(h_->curl);
  delete h_;
}

// Lets the window repaint while a blocking operation runs. Handlers of the waiting events run
// inside this call, also in the middle of a transfer. Without an application object it does
// nothing.
void cFTP::pump(int times) {
  if (!QCoreApplication::instance()) return;
  for (int i = 0; i < times; ++i) QCoreApplication::processEvents();
}

// A value above the bar's maximum is ignored, not clamped. The same test keeps the cast to int in
// range, as the maximum is an int.
void cFTP::moveBar(qint64 value) {
  if (barra_ && value <= barra_->maximum()) barra_->setValue(int(value));
}

void cFTP::record(qint32 code, const QString& operation, const QString& text) {
  sLastErrorMessage = operation + QStringLiteral(" error code: ") + QString::number(code) + QStringLiteral(" Message: ") + text;
}

// Has to be called before the next begin, which clears the reply. After "550 No such file" the
// message is that reply alone, without operation or code.
void cFTP::RecordLastError(qint32 code, const QString& operation) {
  // A refusal in the server's own words is told in them.
  if (h_->lastCode >= 400) {
    sLastErrorMessage = h_->lastReply;
    return;
  }
  record(code, operation, textodafalha(code));
}

// Prepares the handle for one operation. Options of the operation itself must be set after it,
// because the reset here wipes them. On false the message is already recorded.
bool cFTP::begin(const QString& operation) {
  if (!h_->curl) {
    record(CURLE_FAILED_INIT, operation, textodafalha(CURLE_FAILED_INIT));
    return false;
  }
  if (!conectado_) {
    record(SemConexao, operation, QStringLiteral("Não há conexão aberta com o servidor FTP"));
    return false;
  }
  CURL* c = h_->curl;
  curl_easy_reset(c);  // the open connection stays
  // Old replies are cleared, or RecordLastError could tell the refusal of an earlier operation as
  // that of this one.
  h_->errbuf[0] = 0;
  h_->pending.clear();
  h_->lastReply.clear();
  h_->lastCode = 0;
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, h_->errbuf);
  // Keeps libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
  // libcurl copies string options, so these local buffers may end with this method.
  const QByteArray user = usuario_.toUtf8();
  const QByteArray password = senha_.toUtf8();
  curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
  curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
  // The whole path goes into the file command with no change of folder first; this is why url
  // builds paths from the server's root.
  curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
  // A null port string means passive mode; "-" means active mode on the address libcurl picks
  // itself.
  curl_easy_setopt(c, CURLOPT_FTPPORT, passivoConexao_ ? nullptr : "-");
  // CURLUSESSL_ALL demands TLS for the control and the data connection and fails where the server
  // offers none, with no fall back to plain text.
  curl_easy_setopt(c, CURLOPT_USE_SSL, long(seguroConexao_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
  const QByteArray ca = QFile::encodeName(ca_);
  if (seguroConexao_ && !ca_.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
  // There is no limit on the whole transfer, so a long one may go on. What ends it is 30 seconds
  // without a connection, 60 without a reply, or 60 at less than one byte per second.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
  curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
  curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
  // libcurl calls this function only while VERBOSE is on. Without the pair lastCode would stay 0
  // and refusals would lose the server's words.
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, aoDepurar);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, h_);
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);  // through aoDepurar only: the replies, never the password
  // Read at each begin, so a change of transfer type holds from the next operation on.
  curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, long(lTransferType == 1));
  return true;
}

int cFTP::perform() { return curl_easy_perform(h_->curl); }

// Joins a relative name to pasta_ and resolves its dots: in "/dados/", "sub/../a.txt" becomes
// "/dados/a.txt". A path that still climbs above the root becomes the root. A trailing slash is
// lost here; url puts it back for folders.
QString cFTP::absolute(const QString& name) const {
  QString p = QDir::cleanPath(name.startsWith(u'/') ? name : pasta_ + name);
  if (!p.startsWith(u'/') || p.startsWith(QLatin1String("/.."))) p = QStringLiteral("/");
  return p;
}

// The encoded slash after the port makes the path start at the server's root and not at the login
// folder. "/dados/a b.txt" ends as "/%2Fdados/a%20b.txt". A closing slash tells libcurl that the
// path is a folder. An IPv6 address needs the brackets to keep its colons apart from the port.
QByteArray cFTP::url(const QString& absolutePath, bool folder) const {
  const QString host = servidor_.contains(u':') ? u'[' + servidor_ + u']' : servidor_;
  QByteArray u = "ftp://" + host.toUtf8() + ':' + QByteArray::number(porta_) + "/%2F";
  QByteArrayList segments;
  // Encoded piece by piece, so that the separators stay while "#", "?" or "%" inside a name are
  // taken as part of it.
  for (const QString& s : absolutePath.split(u'/', Qt::SkipEmptyParts)) segments << QUrl::toPercentEncoding(s);
  u += segments.join('/');
  if (folder) u += '/';
  return u;
}

// command puts names into raw command lines, where a line break would end the command and begin
// another, and a zero character would cut it short. The message shows breaks as spaces to stay on
// one line.
bool cFTP::safeName(const QString& name, const QString& operation) {
  if (!name.isEmpty() && !name.contains(u'\r') && !name.contains(u'\n') && !name.contains(QChar(0))) return true;
  record(NomeInvalido, operation,
         QStringLiteral("Nome inválido: %1").arg(QString(name).replace(u'\r', u' ').replace(u'\n', u' ')));
  return false;
}

// Runs raw FTP commands in their order on the open session. They travel as libcurl's QUOTE list,
// with NOBODY set so that no listing follows; a refused command ends the operation, and those
// after it are not sent.
bool cFTP::command(const QString& operation, const QStringList& commands) {
  if (!begin(operation)) return false;
  curl_slist* list = nullptr;
  // The append copies the text, so the temporary may go at once.
  for (const QString& c : commands) list = curl_slist_append(list, c.toUtf8().constData());
  const QByteArray u = url(pasta_, true);
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_NOBODY, 1L);
  curl_easy_setopt(h_->curl, CURLOPT_QUOTE, list);
  const int code = perform();
  // libcurl keeps the pointer and not a copy of the list, so the handle has to let go of it before
  // it is freed.
  curl_easy_setopt(h_->curl, CURLOPT_QUOTE, nullptr);
  curl_slist_free_all(list);
  if (code == CURLE_OK) return true;
  RecordLastError(code, operation);
  return false;
}

void cFTP::CloseConnection() {
  if (!conectado_) return;
  // Closing the handle ends the session (QUIT); a fresh one waits for the next connection.
  curl_easy_cleanup(h_->curl);
  // May be null as well; begin catches that when the next connection is opened.
  h_->curl = curl_easy_init();
  conectado_ = false;
  senha_.clear();
}

// Closes any open session first, then checks port and host, so a call with a bad argument also
// leaves no connection. The login is tried at once, and true means that the server accepted it.
bool cFTP::OpenConnection(const QString& sServer, const QString& sPort, const QString& sUser, const QString& sPassword) {
  if (conectado_) CloseConnection();
  const QString operation = QStringLiteral("InternetConnect");
  bool ok = false;
  const int port = sPort.trimmed().toInt(&ok);
  if (!ok || port < 1 || port > 65535) {
    record(NomeInvalido, operation, QStringLiteral("Porta inválida: %1").arg(sPort));
    return false;
  }
  // Without "/", "@" and blanks the host cannot change the meaning of the address built from it.
  // The colon is allowed for IPv6.
  static const QRegularExpression hostValido(QStringLiteral("^[A-Za-z0-9._:-]+$"));
  const QString host = sServer.trimmed();
  if (!hostValido.match(host).hasMatch()) {
    record(NomeInvalido, operation, QStringLiteral("Servidor inválido: %1").arg(host));
    return false;
  }
  servidor_ = host;
  porta_ = port;
  usuario_ = sUser;
  senha_ = sPassword;
  // Both modes are copied for the life of the connection; later calls of the setters wait for the
  // next one.
  passivoConexao_ = lConnectFlags != 0;
  seguroConexao_ = seguro_;
  // Logging in is the first call of the connection.
  conectado_ = true;
  if (!begin(operation)) {
    conectado_ = false;
    return false;
  }
  const QByteArray host8 = (servidor_.contains(u':') ? u'[' + servidor_ + u']' : servidor_).toUtf8();
  // Built without url's encoded slash: pasta_ is not known yet, and this form stays in the login
  // folder, whose path is read below.
  const QByteArray u = "ftp://" + host8 + ':' + QByteArray::number(porta_) + '/';
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_NOBODY, 1L);
  const int code = perform();
  if (code != CURLE_OK) {
    conectado_ = false;
    // Recorded before the handle is closed, since closing can bring another reply that would
    // replace the refusal.
    RecordLastError(code, operation);
    senha_.clear();
    // The refused session is not kept.
    curl_easy_cleanup(h_->curl);
    h_->curl = curl_easy_init();
    return false;
  }
  char* entry = nullptr;
  // pasta_ ends in a slash from here on, and absolute relies on it when it joins names. The root
  // stands in when the server gives no path that begins with a slash.
  pasta_ = QStringLiteral("/");
  if (curl_easy_getinfo(h_->curl, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/') {
    pasta_ = QDir::cleanPath(QString::fromUtf8(entry));
    if (!pasta_.endsWith(u'/')) pasta_ += u'/';
  }
  return true;
}

QString cFTP::GetFTPDirectory() {
  if (!conectado_) {
    record(SemConexao, QStringLiteral("FtpGetCurrentDirectory"), QStringLiteral("Não há conexão aberta com o servidor FTP"));
    return {};
  }
  // Drops the closing slash, "/dados/" giving "/dados"; the root stays "/".
  return pasta_.size() > 1 ? pasta_.chopped(1) : pasta_;
}

bool cFTP::SetFTPDirectory(const QString& sDir) {
  const QString operation = QStringLiteral("FtpSetCurrentDirectory");
  if (!safeName(sDir, operation)) return false;
  // The CWD asks the server whether the folder can be entered. pasta_ changes after its consent,
  // so a refused call leaves the old folder in force.
  const QString target = absolute(sDir);
  if (!command(operation, {QStringLiteral("CWD ") + target})) return false;
  pasta_ = target.endsWith(u'/') ? target : target + u'/';
  return true;
}

bool cFTP::RenameFTPFile(const QString& sExisting, const QString& sNewName) {
  const QString operation = QStringLiteral("RenameFTPFile");
  if (!safeName(sExisting, operation) || !safeName(sNewName, operation)) return false;
  // RNTO has to follow RNFR directly in the same session, hence one list. A relative new name is
  // joined to pasta_, not to the folder of the old one: with "/b/" current, renaming "/a/x" to "y"
  // asks for "/b/y".
  return command(operation, {QStringLiteral("RNFR ") + absolute(sExisting), QStringLiteral("RNTO ") + absolute(sNewName)});
}

bool cFTP::CreateFTPDirectory(const QString& sDirectory) {
  const QString operation = QStringLiteral("CreateFTPDirectory");
  return safeName(sDirectory, operation) && command(operation, {QStringLiteral("MKD ") + absolute(sDirectory)});
}

bool cFTP::RemoveFTPDirectory(const QString& sDirectory) {
  const QString operation = QStringLiteral("RemoveFTPDirectory");
  return safeName(sDirectory, operation) && command(operation, {QStringLiteral("RMD ") + absolute(sDirectory)});
}

bool cFTP::DeleteFTPFile(const QString& sRemote) {
  const QString operation = QStringLiteral("DeleteFTPFile");
  return safeName(sRemote, operation) && command(operation, {QStringLiteral("DELE ") + absolute(sRemote)});
}

void cFTP::SetTransferASCII() {
  lTransferType = 1;
  pump(2);
}

void cFTP::SetTransferBinary() {
  // begin compares with 1 alone, so any other value is binary.
  lTransferType = 2;
  pump(2);
}

void cFTP::SetModeActive() {
  lConnectFlags = 0;
  pump(2);
}

void cFTP::SetModePassive() {
  lConnectFlags = 1;  // passive, from the next connection
  pump(2);
}

void cFTP::SetProgressBar(QProgressBar* bar) { barra_ = bar; }

// The choice of TLS waits for the next connection, while the CA file is read again at each begin
// of a secure one.
void cFTP::SetSecure(bool secure, const QString& caFile) {
  seguro_ = secure;
  ca_ = caFile;
}

// Answers 0 for a whole listing, 1 for a failure without entries, 2 for a listing broken off after
// some entries, and -1 when begin refused and has recorded the reason. For 1 and 2 the caller
// records the failure from code.
int cFTP::readFolder(const QString& folder, const QString& operation, QList<Entry>& entries, int& code) {
  entries.clear();
  for (int attempt = 0; attempt < 2; ++attempt) {
    const bool mlsd = attempt == 0;
    if (!begin(operation)) return -1;
    QByteArray data;
    bool grande = false;
    // The callback is a plain C function pointer and can capture nothing, so what it needs goes
    // through this struct.
    struct Sink {
      QByteArray* data = nullptr;
      bool* grande = nullptr;
    } sink;
    sink.data = &data;
    sink.grande = &grande;
    curl_write_callback write = [](char* p, size_t size, size_t n, void* user) -> size_t {
      auto* s = static_cast<Sink*>(user);
      // Returning less than was offered makes libcurl stop with CURLE_WRITE_ERROR, so a listing
      // over the limit counts as broken off.
      if (s->data->size() + qsizetype(size * n) > ListagemMaxima) {
        *s->grande = true;
        return 0;
      }
      s->data->append(p, qsizetype(size * n));
      return size * n;
    };
    const QByteArray u = url(folder, true);
    curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
    // Replaces the LIST that libcurl sends for a folder; the answer arrives by the same write
    // callback.
    if (mlsd) curl_easy_setopt(h_->curl, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(h_->curl, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(h_->curl, CURLOPT_WRITEDATA, &sink);
    // Replies 500 to 502 mean an unknown or unsupported command, and they alone lead to the second
    // pass. Another refusal, such as 550, is returned as this attempt's result.
    code = perform();
    // A server without MLSD gets the plain LIST.
    if (code != CURLE_OK && mlsd && data.isEmpty() && h_->lastCode >= 500 && h_->lastCode <= 502) continue;
    // Taken once, so that all the lines get their missing year from the same day.
    const QDateTime agora = ui::clock().now();
    QList<QByteArray> lines = data.split('\n');
    if (code != CURLE_OK && !data.endsWith('\n')) lines.removeLast();  // a line cut short
    for (const QByteArray& raw : lines) {
      const QString line = QString::fromUtf8(raw).remove(u'\r');
      if (line.trimmed().isEmpty()) continue;
      Entry e;
      if (mlsd) {
        if (!linhaMlsd(line, e)) continue;
      } else {
        if (!interpretalinhalist(line, agora, e.attributes, e.written, e.size, e.name)) continue;
        // LIST can name the folder itself and its parent; linhaMlsd drops them by their type.
        if (e.name == QLatin1String(".") || e.name == QLatin1String("..")) continue;
      }
      entries.append(e);
    }
    if (code == CURLE_OK) return 0;
    return entries.isEmpty() ? 1 : 2;
  }
  return 1;
}

// Lists the entries that match the filter. The pointer is to lista_, owned by this object and
// refilled by the next call. Null stands for a failure and also for no match; in the second case
// sLastErrorMessage keeps its former text.
const cDirList* cFTP::GetDirectoryListing(const QString& sFilter) {
  lista_.Clear();
  pump();
  const qsizetype slash = sFilter.lastIndexOf(u'/');
  const QString folder = slash >= 0 ? absolute(sFilter.left(slash + 1)) : pasta_;
  const QString pattern = sFilter.mid(slash + 1);
  QList<Entry> entries;
  int code = 0;
  if (!safeName(sFilter.isEmpty() ? QStringLiteral("*") : sFilter, QStringLiteral("FtpFindFirstFile"))) return nullptr;
  const int r = readFolder(folder, QStringLiteral("FtpFindFirstFile"), entries, code);
  pump();
  if (r < 0) return nullptr;
  if (r == 1) {
    RecordLastError(code, QStringLiteral("FtpFindFirstFile"));
    return nullptr;
  }
  for (const Entry& e : entries) {
    if (!casa(pattern, e.name)) continue;
    // LIST gives no creation time, so the time of writing takes its place, as it does for the last
    // access.
    const QDateTime created = e.created.isValid() ? e.created : e.written;
    // Add takes 32 bits, so the low half of the size is passed: 4294967301 arrives as 5.
    lista_.Add(e.attributes, created, e.written, e.written, qint32(quint32(quint64(e.size) & 0xffffffffu)), e.name);
    pump();
  }
  if (r == 2) {
    RecordLastError(code, QStringLiteral("InternetFindNextFile"));
    return nullptr;
  }
  return lista_.Count() > 0 ? &lista_ : nullptr;
}

// Finds the size through the folder's listing: -1 when no entry matches, -2 on a failure, which is
// recorded. The name goes through casa, so a wildcard answers with the first match.
qint32 cFTP::GetFTPFileSize(const QString& sFile) {
  const QString operation = QStringLiteral("FtpFindFirstFile");
  if (!safeName(sFile, operation)) return -2;
  const qsizetype slash = sFile.lastIndexOf(u'/');
  const QString folder = slash >= 0 ? absolute(sFile.left(slash + 1)) : pasta_;
  const QString pattern = sFile.mid(slash + 1);
  QList<Entry> entries;
  int code = 0;
  const int r = readFolder(folder, operation, entries, code);
  if (r < 0) return -2;
  // Searched before the result is judged: a listing that broke off still answers if the entry was
  // among the lines that came.
  for (const Entry& e : entries)
    if (casa(pattern, e.name)) return qint32(quint32(quint64(e.size) & 0xffffffffu));
  if (r != 0) {
    RecordLastError(code, operation);
    return -2;
  }
  return -1;
}

bool cFTP::SimpleFTPGetFile(const QString& sLocal, const QString& sRemote) {
  const QString operation = QStringLiteral("SimpleFtpGetFile");
  if (!safeName(sRemote, operation) || !begin(operation)) return false;
  // Writes to a temporary file that commit puts in place, so a failed download leaves an existing
  // local file as it was.
  QSaveFile local(sLocal);
  if (!local.open(QIODevice::WriteOnly)) {
    record(ErroLocal, operation, platform::fileErrorText(local));
    return false;
  }
  curl_write_callback write = [](char* p, size_t size, size_t n, void* user) -> size_t {
    return static_cast<QSaveFile*>(user)->write(p, qint64(size * n)) == qint64(size * n) ? size * n : 0;
  };
  const QByteArray u = url(absolute(sRemote), false);
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(h_->curl, CURLOPT_WRITEDATA, &local);
  const int code = perform();
  if (code != CURLE_OK) {
    local.cancelWriting();
    RecordLastError(code, operation);
    return false;
  }
  if (!local.commit()) {
    record(ErroLocal, operation, platform::fileErrorText(local));
    return false;
  }
  return true;
}

bool cFTP::SimpleFTPPutFile(const QString& sLocal, const QString& sRemote) {
  const QString operation = QStringLiteral("SimpleFtpPutFile");
  if (!safeName(sRemote, operation) || !begin(operation)) return false;
  QFile local(sLocal);
  if (!local.open(QIODevice::ReadOnly)) {
    record(CURLE_READ_ERROR, operation, platform::fileErrorText(local));
    return false;
  }
  curl_read_callback read = [](char* p, size_t size, size_t n, void* user) -> size_t {
    const qint64 r = static_cast<QFile*>(user)->read(p, qint64(size * n));
    // A return of 0 would mean the end of the file, and a read error would then pass for a
    // complete upload; the abort makes perform fail.
    return r < 0 ? CURL_READFUNC_ABORT : size_t(r);
  };
  const QByteArray u = url(absolute(sRemote), false);
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h_->curl, CURLOPT_READFUNCTION, read);
  curl_easy_setopt(h_->curl, CURLOPT_READDATA, &local);
  curl_easy_setopt(h_->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(local.size()));
  const int code = perform();
  if (code == CURLE_OK) return true;
  RecordLastError(code, operation);
  return false;
}

// Build::Harbora takes a bare file name here: "nota.xml" passes, while "a/nota.xml", "a\nota.xml"
// and ".." are refused. Other builds accept paths.
bool cFTP::oneComponent(const QString& name, const QString& operation) {
  if (build_ != Build::Harbora ||
      (!name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") && name != QLatin1String("..")))
    return true;
  record(NomeInvalido, operation, QStringLiteral("Nome inválido: %1").arg(name));
  return false;
}

// The start is signalled before the arguments are checked, so a listener can see it and then get
// false with no message. tamanhoarquivo must hold the file's size beforehand.
bool cFTP::FTPDownloadFile(const QString& sLocal, const QString& sRemote, const QString& /*arquivo*/) {
  emit StateChanged(FTP_TRANSFER_STARTING);
  pump(2);
  if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
  return download(sLocal, sRemote, tamanhoarquivo);
}

bool cFTP::FTPDownloadFile1(const QString& sLocal, const QString& sRemote) {
  emit StateChanged(FTP_TRANSFER_STARTING);
  pump(2);
  if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
  if (!tamanhodafila) {
    record(NomeInvalido, QStringLiteral("FTPDownloadFile1"), QStringLiteral("Nenhum arquivo escolhido na fila"));
    return false;
  }
  // Asked for at the moment of the download, so the size is that of the entry chosen now.
  return download(sLocal, sRemote, tamanhodafila());
}

// Fetches exactly n bytes, a size the caller knows beforehand: more stops the transfer, fewer
// counts as broken off, and the local file is replaced only after all of them were written. A
// negative n returns false without a message.
bool cFTP::download(const QString& sLocal, const QString& sRemote, qint64 n) {
  if (n < 0) return false;
  if (!safeName(sRemote, QStringLiteral("FtpOpenFile:GetFile")) || !oneComponent(sRemote, QStringLiteral("FtpOpenFile:GetFile")) ||
      !begin(QStringLiteral("FtpOpenFile:GetFile")))
    return false;
  // Harbora's count starts at 1.
  const qint64 base = build_ == Build::Harbora ? 1 : 0;
  // Whether a copy is there to be kept when the transfer breaks off.
  const bool tinhacopia = QFileInfo::exists(sLocal);
  QSaveFile local(sLocal);
  if (!local.open(QIODevice::WriteOnly)) {
    record(ErroLocal, QStringLiteral("CreateFile"), platform::fileErrorText(local));
    return false;
  }
  // The bytes arrive as the server sends them; they go to the file in
  // blocks, with progress after each whole block.
  struct Transfer {
    cFTP* self = nullptr;
    QSaveFile* file = nullptr;
    qint64 n = 0;
    qint64 blocks = 0;
    qint64 done = 0;  // whole blocks written
    qint64 c = 0;     // bytes written
    // Counts what arrived and c what was written; the difference waits in pending.
    qint64 received = 0;
    qint64 base = 0;
    QByteArray pending;
    bool tooMany = false;
    bool localError = false;
  } t;
  t.self = this;
  t.file = &local;
  t.n = n;
  // Rounded down: a file of two and a half blocks has 2 here, and its last half stays in pending
  // until the transfer is over.
  t.blocks = n / BlockSize;
  t.base = base;
  curl_write_callback write = [](char* p, size_t size, size_t count, void* user) -> size_t {
    auto* t = static_cast<Transfer*>(user);
    const qsizetype len = qsizetype(size * count);
    t->received += len;
    // Checked before the bytes are stored, so none past n reaches the file.
    if (t->received > t->n) {
      t->tooMany = true;
      return 0;
    }
    t->pending.append(p, len);
    // A loop, because one delivery from libcurl may complete several blocks or none.
    while (t->done < t->blocks && t->pending.size() >= BlockSize) {
      if (t->file->write(t->pending.constData(), BlockSize) != BlockSize) {
        t->localError = true;
        return 0;
      }
      t->pending.remove(0, BlockSize);
      ++t->done;
      t->c += BlockSize;
      t->self->pump();
      t->self->moveBar(t->c);
      // For Build::Harbora the first number runs one ahead of the bytes written: after 1000 bytes
      // it is 1001.
      emit t->self->FileTransferProgress(t->base + t->c, t->n);
      t->self->pump(2);
    }
    return size * count;
  };
  transferindo_ = true;
  const QByteArray u = url(absolute(sRemote), false);
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_WRITEFUNCTION, write);
  curl_easy_setopt(h_->curl, CURLOPT_WRITEDATA, &t);
  const int code = perform();
  transferindo_ = false;
  // Names the step that failed: the first while whole blocks were still due, the second for the
  // remainder.
  const QString readStep = t.done < t.blocks ? QStringLiteral("InternetReadFile") : QStringLiteral("InternetReadFile2");
  // localError and tooMany come before code, because both stop libcurl with the same
  // CURLE_WRITE_ERROR and would otherwise lose their own message.
  if (t.localError) {
    local.cancelWriting();
    record(ErroLocal, QStringLiteral("WriteFile"), platform::fileErrorText(local));
    return false;
  }
  if (t.tooMany) {
    local.cancelWriting();
    record(TransferenciaIncompleta, readStep, QStringLiteral("O servidor enviou mais que os %1 bytes esperados").arg(n));
    return false;
  }
  // A transfer broken off or cut short: the local file stays as it was.
  const auto interrompida = [&](int codigo) {
    local.cancelWriting();
    record(codigo, readStep,
           QStringLiteral("O servidor FTP interrompeu a transferência depois de %1 de %2 bytes; %3 Baixe o arquivo de novo.")
               .arg(t.received)
               .arg(n)
               .arg(tinhacopia ? QStringLiteral("a cópia local anterior foi mantida.")
                               : QStringLiteral("nada foi gravado neste computador.")));
    return false;
  };
  if (code != CURLE_OK) {
    // 426 and 451: the server's own word that it broke the transfer off.
    const bool cortada = t.received > 0 || code == CURLE_PARTIAL_FILE || code == CURLE_RECV_ERROR ||
                         code == CURLE_OPERATION_TIMEDOUT || h_->lastCode == 426 || h_->lastCode == 451;
    // CURLE_WRITE_ERROR is left out, as the server did not cause it; it gets the general text
    // below.
    if (cortada && code != CURLE_WRITE_ERROR) return interrompida(code);
    local.cancelWriting();
    RecordLastError(code, cortada ? readStep : QStringLiteral("FtpOpenFile:GetFile"));
    return false;
  }
  // libcurl may end well although fewer bytes came than the caller expected. With n of 0 this does
  // not apply, and an empty file is saved.
  if (t.received < n) return interrompida(TransferenciaIncompleta);
  if (!t.pending.isEmpty()) {
    if (local.write(t.pending) != t.pending.size()) {
      local.cancelWriting();
      record(ErroLocal, QStringLiteral("WriteFile"), platform::fileErrorText(local));
      return false;
    }
    t.c += t.pending.size();
  }
  moveBar(t.c);
  // Both numbers are equal, so a listener sees the end reached whatever the base.
  emit FileTransferProgress(base + t.c, base + t.c);
  // Comes before the completion signal, so that a listener finds the file in place.
  if (!local.commit()) {
    record(ErroLocal, QStringLiteral("CloseHandle"), platform::fileErrorText(local));
    return false;
  }
  emit StateChanged(FTP_TRANSFER_COMLETED);
  return true;
}

// Sends a local file, taking its arguments by value to trim them. Empty names give false without a
// message.
bool cFTP::FTPUploadFile(QString sLocal, QString sRemote) {
  sLocal = sLocal.trimmed();
  sRemote = sRemote.trimmed();
  if (sLocal.isEmpty() || sRemote.isEmpty()) return false;
  const QString operation = QStringLiteral("FtpOpenFile:PutFile");
  if (!safeName(sRemote, operation) || !oneComponent(sRemote, operation) || !begin(operation)) return false;
  QFile local(sLocal);
  if (!local.open(QIODevice::ReadOnly)) {
    record(CURLE_READ_ERROR, QStringLiteral("FTPUploadFile"), platform::fileErrorText(local));
    return false;
  }
  struct Transfer {
    cFTP* self = nullptr;
    QFile* file = nullptr;
    qint64 n = 0;
    qint64 blocks = 0;
    qint64 done = 0;
    qint64 c = 0;
    int calls = 0;
    bool localError = false;
  } t;
  t.self = this;
  t.file = &local;
  // Fixed at the start: bytes added to the file later are not sent, and a file that shrinks ends
  // in localError.
  t.n = local.size();
  t.blocks = t.n / BlockSize;
  curl_read_callback read = [](char* p, size_t size, size_t count, void* user) -> size_t {
    auto* t = static_cast<Transfer*>(user);
    ++t->calls;
    // The smallest of a block, the bytes left and libcurl's buffer. With nothing left the 0 tells
    // libcurl that the upload is complete.
    const qint64 want = std::min<qint64>({qint64(BlockSize), t->n - t->c, qint64(size * count)});
    if (want <= 0) return 0;
    const qint64 got = t->file->read(p, want);
    if (got != want) {
      t->localError = true;  // the file shrank or cannot be read
      return CURL_READFUNC_ABORT;
    }
    t->c += got;
    // A tail shorter than a block raises c without a signal; the report after the transfer covers
    // it.
    if (got == BlockSize && t->done < t->blocks) {
      ++t->done;
      t->self->pump();
      t->self->moveBar(t->c);
      emit t->self->FileTransferProgress(t->c, t->n);
    }
    return size_t(got);
  };
  transferindo_ = true;
  const QByteArray u = url(absolute(sRemote), false);
  curl_easy_setopt(h_->curl, CURLOPT_URL, u.constData());
  curl_easy_setopt(h_->curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(h_->curl, CURLOPT_READFUNCTION, read);
  curl_easy_setopt(h_->curl, CURLOPT_READDATA, &t);
  curl_easy_setopt(h_->curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.n));
  const int code = perform();
  transferindo_ = false;
  const QString writeStep = t.done < t.blocks ? QStringLiteral("InternetWriteFile") : QStringLiteral("InternetWriteFile2");
  // Judged before code, which would merely say that the callback aborted.
  if (t.localError) {
    record(CURLE_READ_ERROR, writeStep, QStringLiteral("O arquivo local não pôde ser lido por inteiro: %1").arg(sLocal));
    return false;
  }
  if (code != CURLE_OK) {
    // With no call of the read function the server refused before any data was asked for, so the
    // opening step is named.
    RecordLastError(code, t.calls == 0 ? operation : writeStep);
    return false;
  }
  moveBar(t.c);
  emit FileTransferProgress(t.c, t.c);
  return true;
}

}  // namespace net
