#include "mail/clssendmail.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimeZone>

#include "platform/day_zero.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"

namespace mail {

namespace {

const char* const MsgRecipient = "Missing or Invalid Recipient E-mail Address";
const char* const MsgSender = "Missing or Invalid Sender E-mail Address";
const char* const MsgHost = "Invalid or Missing SMTP Host Name";
const char* const MsgPort = "Invalid Remote Port";
const char* const MsgAttachment = "The file you tried to attach does not exist";
const char* const MsgTimeout = "Timeout occurred: The SMTP Host did not respond to the request";

QString msg(const char* m) { return QString::fromLatin1(m); }

// Header and body text go out one byte per character, as Latin-1.
QByteArray latin1(const QString& s) { return s.toLatin1(); }

bool eightBit(const QString& s) {
  for (QChar c : s)
    if (c.unicode() > 126) return true;
  return false;
}

// No line break may reach a header from outside.
QString headerSafe(const QString& s) {
  QString r = s;
  r.replace(u'\r', u' ').replace(u'\n', u' ');
  return r;
}

// RFC 2047 words in ISO-8859-1, 42 characters a word; plain text as it is
// (in quotes when asked).
QByteArray headerWord(const QString& text, bool quoted) {
  const QString t = headerSafe(text);
  if (!eightBit(t)) return quoted ? '"' + latin1(t) + '"' : latin1(t);
  QList<QByteArray> words;
  for (qsizetype i = 0; i < t.size(); i += 42) words << "=?ISO-8859-1?B?" + latin1(t.mid(i, 42)).toBase64() + "?=";
  return words.join("\r\n\t");
}

QByteArray base64Lines(const QByteArray& data) {
  const QByteArray b = data.toBase64();
  QByteArray out;
  for (qsizetype i = 0; i < b.size(); i += 76) out += b.mid(i, 76) + "\r\n";
  return out;
}

// Dot-stuffing and the 998-character limit of a line.
QString preparatexto(const QString& text) {
  if (text.isEmpty()) return text;
  const QString style = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n")
                        : text.contains(u'\r')               ? QStringLiteral("\r")
                                                             : QString();
  const QStringList lines = style.isEmpty() ? QStringList{text} : text.split(style);
  const QString breakStyle = style.isEmpty() ? QStringLiteral("\r\n") : style;
  QStringList out;
  for (QString line : lines) {
    if (line.startsWith(u'.')) line.prepend(u'.');
    QString rest = line;
    QString built;
    while (rest.size() > 998) {
      const qsizetype space = rest.lastIndexOf(u' ', 997);
      const qsizetype cut = space >= 0 ? space + 1 : 998;
      built += rest.left(cut) + breakStyle;
      rest = rest.mid(cut);
    }
    out << built + rest;
  }
  return out.join(breakStyle);
}

QString contentType(const QString& file) {
  static const QHash<QString, QString> types{
      {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
      {QStringLiteral("doc"), QStringLiteral("application/msword")},
      {QStringLiteral("rtf"), QStringLiteral("application/rtf")},
      {QStringLiteral("xls"), QStringLiteral("application/vnd.ms-excel")},
      {QStringLiteral("xlsx"), QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")},
      {QStringLiteral("txt"), QStringLiteral("text/plain")},
      {QStringLiteral("htm"), QStringLiteral("text/html")},
      {QStringLiteral("html"), QStringLiteral("text/html")},
      {QStringLiteral("xml"), QStringLiteral("text/xml")},
      {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
      {QStringLiteral("png"), QStringLiteral("image/png")},
      {QStringLiteral("gif"), QStringLiteral("image/gif")},
      {QStringLiteral("zip"), QStringLiteral("application/zip")}};
  return types.value(QFileInfo(file).suffix().toLower(), QStringLiteral("application/octet-stream"));
}

QString dateHeader(const QDateTime& now) {
  static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int offset = now.offsetFromUtc() / 60;
  const QString zone = QStringLiteral("%1%2%3")
                           .arg(offset < 0 ? u'-' : u'+')
                           .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                           .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1, %2 %3 %4 %5 %6")
      .arg(QLatin1String(days[now.date().dayOfWeek() - 1]))
      .arg(now.date().day())
      .arg(QLatin1String(months[now.date().month() - 1]))
      .arg(now.date().year())
      .arg(now.time().toString(QStringLiteral("HH:mm:ss")), zone);
}

}  // namespace

clsSendMail::clsSendMail(QObject* parent) : QObject(parent) {}

clsSendMail::~clsSendMail() {
  if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) encerrasessao();
}

bool clsSendMail::IsValidEmailAddress(const QString& address) {
  const QStringList parts = address.split(u'@');
  if (parts.size() != 2) return false;
  const QString domain = parts[1].trimmed();
  if (domain.contains(u'\r') || domain.contains(u'\n') || domain.contains(u' ') || domain.contains(u'<') || domain.contains(u'>'))
    return false;
  if (!QHostAddress(domain).isNull()) return true;
  const QStringList labels = domain.split(u'.');
  return labels.size() >= 2 && !labels.first().isEmpty() && !labels.last().isEmpty();
}

void clsSendMail::adicionaerro(const QString& text) {
  for (const QString& e : errors_)
    if (e.compare(text, Qt::CaseInsensitive) == 0) return;
  errors_ << text;
}

void clsSendMail::removeerro(const QString& text) {
  errors_.removeIf([&](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
}

void clsSendMail::setRecipient(const QString& v) {
  Recipient_.clear();
  for (QString e : v.split(Delimiter_.isEmpty() ? QString(QChar(0)) : Delimiter_)) {
    e = e.trimmed();
    e.remove(QStringLiteral("\r\n")).remove(u'\t');
    Recipient_ << e;
  }
  if (v.isEmpty()) Recipient_.clear();
  removeerro(msg(MsgRecipient));
  if (EmailAddressValidation_ == 1 && !v.isEmpty())
    for (const QString& e : Recipient_)
      if (!IsValidEmailAddress(e) || e.contains(u'\r') || e.contains(u'\n')) {
        adicionaerro(msg(MsgRecipient));
        break;
      }
}

void clsSendMail::setFrom(const QString& v) {
  from_ = v.trimmed();
  removeerro(msg(MsgSender));
  if (EmailAddressValidation_ == 1 && !v.isEmpty() &&
      (!IsValidEmailAddress(from_) || from_.contains(u'\n') || from_.contains(u'\r')))
    adicionaerro(msg(MsgSender));
}

void clsSendMail::setSMTPHost(const QString& v) {
  QString host = v;
  host.remove(QChar(0));
  bool ok = true;
  if (!host.isEmpty()) {
    if (SMTPHostValidation_ == 1) {
      ok = host.split(u'.').size() >= 2 || !QHostAddress(host).isNull();
    } else if (SMTPHostValidation_ == 3) {
      ok = !QHostAddress(host).isNull() || !QHostInfo::fromName(host).addresses().isEmpty();
    }
  }
  if (!ok) {
    adicionaerro(msg(MsgHost));
    return;
  }
  removeerro(msg(MsgHost));
  SMTPHost_ = host;
}

void clsSendMail::setSMTPHostValidation(int v) {
  SMTPHostValidation_ = v;
  if (!SMTPHost_.isEmpty()) setSMTPHost(SMTPHost_);
}

void clsSendMail::setSMTPPort(int v) {
  if (v < 1 || v > 65535) {
    adicionaerro(msg(MsgPort));
    return;
  }
  SMTPPort_ = v;
  removeerro(msg(MsgPort));
}

void clsSendMail::setConnectTimeout(int seconds) {
  if (seconds >= 1 && seconds <= 120) ConnectTimeout_ = seconds;
}

void clsSendMail::setAttachment(const QString& paths) {
  attachments_.clear();
  removeerro(msg(MsgAttachment));
  if (paths.isEmpty()) return;
  attachments_ = paths.split(Delimiter_.isEmpty() ? QString(QChar(0)) : Delimiter_);
  for (const QString& p : attachments_)
    if (!QFileInfo(p).isFile()) {
      adicionaerro(msg(MsgAttachment));
      break;
    }
}

void clsSendMail::setAttachments(const QStringList& paths) {
  attachments_ = paths;
  removeerro(msg(MsgAttachment));
  for (const QString& p : attachments_)
    if (!QFileInfo(p).isFile()) {
      adicionaerro(msg(MsgAttachment));
      break;
    }
}

void clsSendMail::setContentBase(const QString& v) {
  if (v.isEmpty()) {
    ContentBase_ = v;
    return;
  }
  QString c = v;
  c.replace(u'\\', u'/');
  if (!c.contains(QLatin1String("http://"), Qt::CaseInsensitive)) c.prepend(QStringLiteral("http://"));
  if (!c.endsWith(u'/')) c += u'/';
  ContentBase_ = c;
}

void clsSendMail::setMessage(const QString& v) { Message_ = preparatexto(v); }

void clsSendMail::setPriority(int v) {
  Priority_ = v;
  if (v == 1) priorityWord_ = QStringLiteral("High");
  if (v == 3) priorityWord_ = QStringLiteral("Normal");
  if (v == 5) priorityWord_ = QStringLiteral("Low");
}

QByteArray clsSendMail::messageText() {
  const QDateTime now = ui::clock().now();
  const QString sender = headerSafe(from_);
  const QByteArray fromPhrase =
      (FromDisplayName_.trimmed().isEmpty() ? '"' + latin1(sender) + '"' : headerWord(FromDisplayName_, true)) + " <" +
      latin1(sender) + ">";
  QList<QByteArray> to;
  for (const QString& r : Recipient_) to << '"' + latin1(headerSafe(r)) + "\" <" + latin1(headerSafe(r)) + '>';
  const bool multipart = EncodeType_ == 0 && !attachments_.isEmpty();
  const qint64 fraction = std::llround(now.time().msecsSinceStartOfDay() / 86400000.0 * 100000000);
  const QString boundary = QStringLiteral("----_=_NextPart_000_") +
                           QStringLiteral("%1").arg(platform::DayZero.daysTo(now.date()), 8, 16, QLatin1Char('0')).toUpper() +
                           u'.' + QStringLiteral("%1").arg(fraction, 8, 16, QLatin1Char('0')).toUpper();
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz012345678";
  QString id = now.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'.';
  for (int i = 0; i < 20; ++i) id += QChar(alphabet[QRandomGenerator::global()->bounded(61)]);
  id += u'@' + (SMTPHost_.isEmpty() ? QStringLiteral("localhost") : SMTPHost_);

  QByteArray out;
  const auto line = [&](const QByteArray& l) { out += l + "\r\n"; };
  line("Message-ID: <" + latin1(id) + '>');
  line("From: " + fromPhrase);
  line("To: " + to.join(",\r\n\t"));
  line("Subject: " + headerWord(Subject_, false));
  line("Date: " + latin1(dateHeader(now)));
  if (EncodeType_ == 0) {
    line("MIME-Version: 1.0");
    if (Priority_ != 3) {
      line("X-Priority: " + QByteArray::number(Priority_));
      line("X-MSMail-Priority: " + latin1(priorityWord_));
    }
    if (Receipt_) line("Disposition-Notification-To: " + fromPhrase);
    if (multipart) {
      line("Content-Type: multipart/mixed;");
      line("\tboundary=\"" + latin1(boundary) + "\"");
      line("");
      line("This is a multi-part message in MIME format.");
      line("");
      line("--" + latin1(boundary));
    }
    line(AsHTML_ ? "Content-Type: text/html;" : "Content-Type: text/plain;");
    line("\tcharset=\"iso-8859-1\"");
    line(eightBit(Message_) ? "Content-Transfer-Encoding: 8bit" : "Content-Transfer-Encoding: 7bit");
    if (AsHTML_ && !ContentBase_.isEmpty()) line("Content-Base: \"" + latin1(headerSafe(ContentBase_)) + '"');
  }
  line("");
  line(latin1(Message_));
  if (!attachments_.isEmpty()) line("");
  for (const QString& path : attachments_) {
    const QString name = headerSafe(QFileInfo(path).fileName());
    QFile f(path);
    const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    line("--" + latin1(boundary));
    line("Content-Type: " + latin1(contentType(path)) + ';');
    line("\tname=\"" + latin1(name) + '"');
    line("Content-Transfer-Encoding: base64");
    line("Content-Disposition: attachment;");
    line("\tfilename=\"" + latin1(name) + '"');
    line("");
    out += base64Lines(data);
    line("");
  }
  if (multipart) line("--" + latin1(boundary) + "--");
  return out;
}

void clsSendMail::falhaenvio() {
  QString explanation;
  for (const QString& e : errors_) explanation += e + QStringLiteral("\r\n");
  emit SendFailed(explanation);
  if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) encerrasessao();
  failed_ = true;
  errors_.clear();
}

bool clsSendMail::escreve(const QByteArray& bytes) {
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
    adicionaerro(QStringLiteral("Socket not Open"));
    falhaenvio();
    return false;
  }
  socket_->write(bytes);
  socket_->flush();  // into the connection; the wait for the reply sends the rest
  return true;
}

bool clsSendMail::leresposta(int timeoutSeconds) {
  // A reply is complete at its last line, "NNN text". The socket is waited
  // on directly, with no event loop, so nothing else of the program runs
  // in the middle of a send.
  const QDeadlineTimer prazo(std::max(1, timeoutSeconds) * 1000);
  QStringList lines;
  const auto completa = [&] {
    while (socket_->canReadLine()) {
      const QString l = QString::fromLatin1(socket_->readLine()).trimmed();
      lines << l;
      if (l.size() >= 3 && (l.size() == 3 || l[3] == u' ')) {
        replyCode_ = l.left(3).toInt();
        replyText_ = lines.join(QStringLiteral("\r\n"));
        return true;
      }
    }
    return false;
  };
  for (;;) {
    if (completa()) return true;
    if (socket_->state() != QAbstractSocket::ConnectedState || prazo.hasExpired()) return false;
    if (!socket_->waitForReadyRead(int(prazo.remainingTime()))) return completa();
  }
}

bool clsSendMail::comando(const QByteArray& l, const QList<int>& expected, int timeoutSeconds) {
  if (!l.isEmpty() && !escreve(l + "\r\n")) return false;
  if (!leresposta(timeoutSeconds)) {
    adicionaerro(msg(MsgTimeout));
    falhaenvio();
    return false;
  }
  if (!expected.contains(replyCode_)) {
    adicionaerro(replyText_);
    falhaenvio();
    return false;
  }
  return true;
}

bool clsSendMail::conectaservidor() {
  if (SMTPHost_.isEmpty()) {
    adicionaerro(msg(MsgHost));
    return false;
  }
  socket_ = std::make_unique<QSslSocket>();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  if (!trusted_.isEmpty()) {
    QList<QSslCertificate> cas = tls.caCertificates();
    cas << trusted_;
    tls.setCaCertificates(cas);
  }
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  socket_->setSslConfiguration(tls);
  emit Status(QStringLiteral("Connecting to SMTP Server (%1)...").arg(SMTPHost_));
  bool connected = false;
  for (int attempt = 0; attempt < ConnectRetry_ && !connected; ++attempt) {
    if (SMTPPort_ == 465) {
      socket_->connectToHostEncrypted(SMTPHost_, quint16(SMTPPort_));
      connected = socket_->waitForEncrypted(ConnectTimeout_ * 1000);
    } else {
      socket_->connectToHost(SMTPHost_, quint16(SMTPPort_));
      connected = socket_->waitForConnected(ConnectTimeout_ * 1000);
    }
    if (!connected) socket_->abort();
  }
  if (!connected) {
    adicionaerro(msg(MsgTimeout));
    falhaenvio();
    return false;
  }
  if (!comando({}, {220}, ConnectTimeout_)) return false;
  emit Status(QStringLiteral("Initializing Communications..."));
  const qsizetype at = from_.indexOf(u'@');
  const QByteArray domain = latin1(at >= 0 ? from_.mid(at + 1) : from_);
  // EHLO always, so the server can offer encryption.
  if (!comando("EHLO " + domain, {250}, ConnectTimeout_)) return false;
  if (!socket_->isEncrypted() && replyText_.contains(QLatin1String("STARTTLS"), Qt::CaseInsensitive)) {
    if (!comando("STARTTLS", {220}, ConnectTimeout_)) return false;
    socket_->startClientEncryption();
    if (!socket_->waitForEncrypted(ConnectTimeout_ * 1000)) {
      QStringList why;
      for (const QSslError& e : socket_->sslHandshakeErrors()) why << e.errorString();
      adicionaerro(QStringLiteral("TLS: %1").arg(why.isEmpty() ? socket_->errorString() : why.join(QStringLiteral("; "))));
      socket_->abort();
      falhaenvio();
      return false;
    }
    if (!comando("EHLO " + domain, {250}, ConnectTimeout_)) return false;
  }
  if (RequireTLS_ && !socket_->isEncrypted()) {
    adicionaerro(QStringLiteral("O servidor não oferece conexão segura: a mensagem não é enviada sem criptografia"));
    socket_->abort();
    falhaenvio();
    return false;
  }
  if (UseAuthentication_) {
    const bool offered = replyText_.contains(QLatin1String("AUTH"), Qt::CaseInsensitive) &&
                         replyText_.contains(QLatin1String("LOGIN"), Qt::CaseInsensitive);
    if (!offered) {
      emit Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
    } else if (!socket_->isEncrypted()) {
      adicionaerro(QStringLiteral("O servidor não oferece conexão segura: a senha não é enviada sem criptografia"));
      falhaenvio();
      return false;
    } else {
      emit Status(QStringLiteral("Sending Login Authentication..."));
      if (!comando("AUTH LOGIN", {334}, 5)) return false;
      if (!comando(latin1(Usuario_).toBase64(), {334}, 5)) return false;
      if (!comando(Password_.toUtf8().toBase64(), {235}, 5)) {
        emit Status(QStringLiteral("Host Login Failed!"));
        return false;
      }
      emit Status(QStringLiteral("Host Login OK!"));
    }
  }
  return true;
}

void clsSendMail::encerrasessao() {
  if (!socket_) return;
  if (socket_->state() != QAbstractSocket::UnconnectedState) emit Status(QStringLiteral("Closing Connection..."));
  if (socket_->state() == QAbstractSocket::ConnectedState) {
    socket_->write("QUIT\r\n");
    socket_->flush();
    leresposta(2);
  }
  socket_->abort();
}

void clsSendMail::Send() {
  if (from_.isEmpty()) adicionaerro(msg(MsgSender));
  if (AsHTML_ && EncodeType_ == 1) adicionaerro(QStringLiteral("Sending HTML requires MIME encoding"));
  if (Recipient_.isEmpty()) adicionaerro(QStringLiteral("No Recipient E-mail Address Specified"));
  if (!errors_.isEmpty()) {
    falhaenvio();
    return;
  }
  failed_ = false;
  if (!conectaservidor()) return;
  emit Status(QStringLiteral("Sending Sender Information..."));
  if (!comando("MAIL FROM: <" + latin1(from_) + '>', {250}, MessageTimeout_)) return;
  emit Status(QStringLiteral("Sending Recipient Information..."));
  for (const QString& r : Recipient_)
    if (!comando("RCPT TO: <" + latin1(r) + '>', {250, 251}, MessageTimeout_)) return;
  emit Status(QStringLiteral("Enviando Mensagem..."));
  if (!comando("DATA", {354}, MessageTimeout_)) return;
  for (const QString& a : attachments_) emit Status(QStringLiteral("Sending Attachment, %1...").arg(QFileInfo(a).fileName()));
  if (!escreve(messageText())) return;
  if (!comando(".", {250}, MessageTimeout_)) return;
  emit Progress(100);
  emit Status(QStringLiteral("Transmission Complete..."));
  encerrasessao();
  if (ShowSuccess_) ui::dialogs().msgBox(QStringLiteral("SendSuccesful"), ui::vbOKOnly, QCoreApplication::applicationName());
  emit SendSuccesful();
}

}  // namespace mail
