/*
 * Sends one mail message over SMTP, blocking on the socket, with settings that can be kept in the
 * registry. Setters validate and collect messages in a shared error list; Send refuses to start
 * while that list holds any, then fixes the layout, connects, gives the envelope and streams the
 * text as DATA. Session steps return false only after the failure has been reported through
 * falhaenvio, so their callers just return. The reply code and text are shared state, overwritten
 * by each reply read. Connect before Send keeps the session open for further messages until
 * Disconnect.
 */
#include "mail/clssendmail.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSslConfiguration>
#include <QSslSocket>
#include <cmath>

#include "common/installation.h"
#include "mail/autoridades.h"
#include "mail/connection_error.h"
#include "mail/mx_lookup.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/win/registry_settings.h"

namespace mail {

namespace {

const char* const MsgRecipient = "Missing or Invalid Recipient E-mail Address";
const char* const MsgCc = "Invalid Cc: Recipient E-mail Address";
const char* const MsgBcc = "Invalid Bcc: Recipient E-mail Address";
const char* const MsgSender = "Missing or Invalid Sender E-mail Address";
const char* const MsgHost = "Invalid or Missing SMTP Host Name";
const char* const MsgPop3Host = "Invalid or Missing POP3 Host Name";
const char* const MsgPort = "Invalid Remote Port";
const char* const MsgAttachment = "The file you tried to attach does not exist";
const char* const MsgTimeout = "Timeout occurred: The SMTP Host did not respond to the request";
const char* const MsgLoginFailed = "Host Login Failed!";
const char* const MsgSocket = "Socket not Open";

QString msg(const char* m) { return QString::fromLatin1(m); }

QByteArray latin1(const QString& s) { return s.toLatin1(); }

// The form booleano reads back: "-1" is a number other than 0, so true.
QString flag(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }

// A stored number, or the default when the text is none.
int numero(const QString& text, int padrao) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  return ok ? v : padrao;
}

// A stored switch: -1 and 0 as written, the words True and False too.
bool booleano(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  return numero(t, 0) != 0;
}

// The part of a path after its last "\" or "/".
QString nomedoarquivo(const QString& caminho) {
  // lastIndexOf gives -1 for a separator that is absent, so a bare name starts at 0 and comes back
  // whole. For "C:\dir\a.txt" the last "\" is at 6 and the name starts at 7: "a.txt".
  return caminho.mid(std::max(caminho.lastIndexOf(u'\\'), caminho.lastIndexOf(u'/')) + 1);
}

const QString Aplicacao = QStringLiteral("Plovinar");
const QString Secao = QStringLiteral("Settings");

}  // namespace

// The switch is read first, and the other settings only when it is on. They go straight into the
// fields, without the setters: nothing is validated, looked up on the network or written back
// here, which is why Send checks the addresses again.
clsSendMail::clsSendMail(QObject* parent) : QObject(parent) {
  PersistentSettings_ = booleano(lerconfiguracao(QStringLiteral("PersistentSettings"), QStringLiteral("0")));
  if (PersistentSettings_) {
    const auto ler = [this](const char* nome, const QString& padrao = QString()) {
      return lerconfiguracao(QString::fromLatin1(nome), padrao);
    };
    from_ = ler("From");
    FromDisplayName_ = ler("FromDisplayName");
    POP3Host_ = ler("Pop3Host");
    SMTPHost_ = ler("RemoteHost");
    SMTPPort_ = numero(ler("RemotePort"), 25);
    SMTPHostValidation_ = numero(ler("SMTPHostValidation"), 3);
    EmailAddressValidation_ = numero(ler("EmailValidation"), 1);
    ConnectTimeout_ = numero(ler("ConnectTimeout"), 40);
    MessageTimeout_ = numero(ler("MessageTimeout"), 60);
    ConnectRetry_ = numero(ler("ConnectRetry"), 4);
    EncodeType_ = numero(ler("EncodeType"), 0);
    Usuario_ = ler("usuario");
    UseAuthentication_ = booleano(ler("UseAuthentication"));
    UsePopAuthentication_ = booleano(ler("UsePopAuthentication"));
    MaxRecipients_ = numero(ler("MaxRecipients"), 100);
  }
  // A stored 0 or negative limit would refuse each message as having too many recipients.
  if (MaxRecipients_ <= 0) MaxRecipients_ = 100;
  zona_ = zonadata(ui::clock().now());
}

// A session still open is ended with QUIT, so destruction can wait up to two seconds for the
// server's answer and can still emit Status.
clsSendMail::~clsSendMail() {
  if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) encerrasessao();
}

// --- Settings and the error list ---------------------------------------

QString clsSendMail::lerconfiguracao(const QString& nome, const QString& padrao) const {
  QString valor = padrao;
  // valor already holds the default, which remains the answer when the read fails before
  // assigning.
  ui::resumeNext([&] { valor = win::getSetting(Aplicacao, Secao, nome, padrao); });
  return valor;
}

void clsSendMail::gravarconfiguracao(const QString& nome, const QString& valor) const {
  if (PersistentSettings_) ui::resumeNext([&] { win::saveSetting(Aplicacao, Secao, nome, valor); });
}

// The list keeps one copy of each text, whatever its case, so a setter called repeatedly with a
// bad value adds one line to what the user reads. Entries wait here until a good value removes
// them or falhaenvio reports and clears them.
void clsSendMail::adicionaerro(const QString& text) {
  for (const QString& e : errors_)
    if (e.compare(text, Qt::CaseInsensitive) == 0) return;
  errors_ << text;
}

void clsSendMail::removeerro(const QString& text) {
  errors_.removeIf([&](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
}

// --- Properties ----------------------------------------------------------

QStringList clsSendMail::divide(const QString& v) const {
  if (v.isEmpty()) return {};
  // Splitting on an empty delimiter would cut the text at each character, so without a delimiter
  // the whole text is one entry.
  return Delimiter_.isEmpty() ? QStringList{v} : v.split(Delimiter_);
}

QStringList clsSendMail::lista(const QString& v) const {
  QStringList entradas = divide(v);
  for (QString& e : entradas) e = e.trimmed().remove(QStringLiteral("\r\n")).remove(u'\t');
  return entradas;
}

// Whatever the check mode, an address that could change a command or a
// header line is refused.
void clsSendMail::validaenderecos(const QString& v, const QString& mensagem) {
  // The old message goes first, so a corrected value clears the earlier refusal. One bad entry is
  // enough to record it again, and the rest are not looked at.
  removeerro(mensagem);
  for (const QString& e : divide(v))
    if (!enderecoseguro(e) || (EmailAddressValidation_ == 1 && !IsValidEmailAddress(e))) {
      adicionaerro(mensagem);
      return;
    }
}

// The list is stored even when an entry is refused; it is the recorded message that stops the next
// Send. The Cc and Bcc setters work the same way.
void clsSendMail::setRecipient(const QString& v) {
  Recipient_ = lista(v);
  validaenderecos(v, msg(MsgRecipient));
}

void clsSendMail::setCcRecipient(const QString& v) {
  CcRecipient_ = lista(v);
  validaenderecos(v, msg(MsgCc));
}

void clsSendMail::setBccRecipient(const QString& v) {
  BccRecipient_ = lista(v);
  validaenderecos(v, msg(MsgBcc));
}

void clsSendMail::setFrom(const QString& v) {
  from_ = v.trimmed();
  validaenderecos(v, msg(MsgSender));
  gravarconfiguracao(QStringLiteral("From"), v);
}

void clsSendMail::setFromDisplayName(const QString& v) {
  FromDisplayName_ = v.trimmed();
  gravarconfiguracao(QStringLiteral("FromDisplayName"), v);
}

// Spaces and the characters enderecoseguro refuses are turned down in each mode. After that, mode
// 1 looks at the form of the name, mode 2 relies on ping, mode 3 needs an IPv4 address and so may
// wait for a name lookup, and another value asks nothing more.
bool clsSendMail::hostaceito(const QString& host) const {
  if (!enderecoseguro(host) || host.contains(u' ')) return false;
  switch (SMTPHostValidation_) {
    case 1: return dominiovalido(host);
    case 2: return ping(host);
    case 3: return !GetIPAddress(host).isEmpty();
    default: return true;
  }
}

// An empty host is accepted; a rejected one records the message and
// leaves the host as it was.
void clsSendMail::definehost(const QString& v, QString& host, const char* mensagem, const QString& valor) {
  QString h = v;
  // h is a copy, which matters because v can be the very field that host refers to:
  // setSMTPHostValidation passes SMTPHost_ back to its own setter.
  h.remove(QChar(0));
  if (!h.isEmpty() && !hostaceito(h)) {
    adicionaerro(msg(mensagem));
    return;
  }
  gravarconfiguracao(valor, h);
  removeerro(msg(mensagem));
  host = h;
}

void clsSendMail::setSMTPHost(const QString& v) { definehost(v, SMTPHost_, MsgHost, QStringLiteral("RemoteHost")); }

void clsSendMail::setPOP3Host(const QString& v) { definehost(v, POP3Host_, MsgPop3Host, QStringLiteral("Pop3Host")); }

void clsSendMail::setSMTPHostValidation(int v) {
  SMTPHostValidation_ = v;
  gravarconfiguracao(QStringLiteral("SMTPHostValidation"), QString::number(v));
  // The host already set is judged again under the new mode. If it fails, it stays in place, but
  // the recorded message stops the next Send.
  if (!SMTPHost_.isEmpty()) setSMTPHost(SMTPHost_);
}

void clsSendMail::setSMTPPort(int v) {
  // A port outside 1 to 65535 leaves the current one in use and records the message. The bound
  // also keeps the quint16 conversion in abre from wrapping.
  if (v < 1 || v > 65535) {
    adicionaerro(msg(MsgPort));
    return;
  }
  SMTPPort_ = v;
  gravarconfiguracao(QStringLiteral("RemotePort"), QString::number(v));
  removeerro(msg(MsgPort));
}

void clsSendMail::setConnectRetry(int v) {
  if (v >= 1 && v <= 20) ConnectRetry_ = v;
  gravarconfiguracao(QStringLiteral("ConnectRetry"), QString::number(v));
}

void clsSendMail::setConnectTimeout(int seconds) {
  if (seconds >= 1 && seconds <= 120) ConnectTimeout_ = seconds;
  gravarconfiguracao(QStringLiteral("ConnectTimeout"), QString::number(seconds));
}

void clsSendMail::setMessageTimeout(int seconds) {
  MessageTimeout_ = std::abs(seconds);
  gravarconfiguracao(QStringLiteral("MessageTimeout"), QString::number(seconds));
}

void clsSendMail::setMaxRecipients(int v) {
  MaxRecipients_ = std::abs(v);
  gravarconfiguracao(QStringLiteral("MaxRecipients"), QString::number(MaxRecipients_));
}

void clsSendMail::setEmailAddressValidation(int v) {
  EmailAddressValidation_ = v;
  gravarconfiguracao(QStringLiteral("EmailValidation"), QString::number(v));
}

void clsSendMail::setEncodeType(int v) {
  EncodeType_ = v;
  gravarconfiguracao(QStringLiteral("EncodeType"), QString::number(v));
}

void clsSendMail::setPersistentSettings(bool v) {
  // The field is assigned first because gravarconfiguracao tests it: in the other order, turning
  // the switch on would not be stored.
  PersistentSettings_ = v;
  gravarconfiguracao(QStringLiteral("PersistentSettings"), flag(v));
}

void clsSendMail::setUseAuthentication(bool v) {
  UseAuthentication_ = v;
  gravarconfiguracao(QStringLiteral("UseAuthentication"), flag(v));
}

void clsSendMail::setUsePopAuthentication(bool v) {
  UsePopAuthentication_ = v;
  gravarconfiguracao(QStringLiteral("UsePopAuthentication"), flag(v));
}

void clsSendMail::setUsuario(const QString& v) {
  Usuario_ = v;
  gravarconfiguracao(QStringLiteral("usuario"), v);
}

QString clsSendMail::Attachment() const {
  QStringList caminhos;
  for (const AnexoEnvio& a : anexos_) caminhos << a.caminho;
  return caminhos.join(Delimiter_);
}

void clsSendMail::setAttachment(const QString& paths) { defineanexos(divide(paths)); }

void clsSendMail::setAttachments(const QStringList& paths) { defineanexos(paths); }

// A path that is no normal file records the message; it and the paths after
// it get no file name and add nothing to the totals.
void clsSendMail::defineanexos(const QStringList& caminhos) {
  anexos_.clear();
  totalanexos_ = 0;
  totalnomes_ = 0;
  removeerro(msg(MsgAttachment));
  bool falta = false;
  for (const QString& c : caminhos) {
    // An entry is kept for each path, even a missing one, so Attachment gives back the same list.
    // The missing file is caught by the recorded message, which stops Send before the layout is
    // made.
    AnexoEnvio a{c, {}, false};
    const QFileInfo f(c);
    if (!falta && (!f.isFile() || f.isHidden())) {
      adicionaerro(msg(MsgAttachment));
      falta = true;
    }
    if (!falta) {
      a.nome = nomedoarquivo(c);
      // The two totals feed tamanhoestimado, which doesn't touch the files again.
      totalanexos_ += f.size();
      totalnomes_ += a.nome.size();
    }
    anexos_ << a;
  }
}

void clsSendMail::setContentBase(const QString& v) {
  if (v.isEmpty()) {
    ContentBase_ = v;
    return;
  }
  QString c = v;
  // Backslashes are turned before the ending is tested, so "site\img\" already ends in "/" and
  // gets no second one.
  c.replace(u'\\', u'/');
  if (!c.contains(QLatin1String("http://"), Qt::CaseInsensitive)) c.prepend(QStringLiteral("http://"));
  if (!c.endsWith(u'/')) c += u'/';
  ContentBase_ = c;
}

void clsSendMail::setPriority(int v) {
  Priority_ = v;
  if (v == 1) priorityWord_ = QStringLiteral("High");
  if (v == 3) priorityWord_ = QStringLiteral("Normal");
  if (v == 5) priorityWord_ = QStringLiteral("Low");
}

// --- Lookups ---------------------------------------------------------------

QString clsSendMail::GetIPAddress(const QString& sHostName) {
  // A blank name means this computer. A literal address is answered without a lookup, and an IPv6
  // literal gives an empty result, as does a name with no IPv4 address; the lookup blocks the
  // caller until it ends.
  const QString nome = sHostName.trimmed().isEmpty() ? QHostInfo::localHostName() : sHostName.trimmed();
  const QHostAddress literal(nome);
  if (!literal.isNull()) return literal.protocol() == QAbstractSocket::IPv4Protocol ? literal.toString() : QString();
  for (const QHostAddress& a : QHostInfo::fromName(nome).addresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol) return a.toString();
  return QString();
}

// Nothing is sent over the network: validation mode 2 therefore accepts any host that passed the
// character checks in hostaceito.
bool clsSendMail::ping(const QString& /*host*/) { return true; }

QString clsSendMail::MXQuery(const QString& IPDomain) {
  const QString dominio = IPDomain.trimmed();
  emit Status(dominio.isEmpty() ? QStringLiteral("Performing MX Query")
                                : QStringLiteral("Performing MX Query, Domain: ") + dominio);
  QString host;
  // A failed lookup does not leave this method as an exception: its description goes out as a
  // Status and the result is empty, which conectaservidor then reports as a missing host.
  ui::ResumeNext falha;
  if (!falha([&] { host = consultamx(dominio); })) {
    emit Status(falha.description());
    return QString();
  }
  return host;
}

// --- The message -------------------------------------------------------

int clsSendMail::tamanhoestimado() const {
  // An approximate byte count whose one use is to scale Progress, so being off by some bytes
  // distorts only the percentage. The sum is kept in 64 bits because attachments can push it past
  // an int.
  qint64 t = from_.size() + 93;
  if (UseAuthentication_) {
    t += 25 + from_.size();
    if (!Usuario_.isEmpty()) t += 4 * Usuario_.size() / 3;
    if (!Password_.isEmpty()) t += 4 * Password_.size() / 3;
  }
  const auto enderecos = [&t](const QStringList& l, int vezes) {
    for (qsizetype i = 0; i < l.size(); ++i) t += vezes * l[i].size() + 15 + (i > 0 ? 6 : 0);
  };
  const auto nomes = [&t](const QStringList& l) {
    for (const QString& n : l) t += n.size() + 11;
  };
  // To and Cc addresses count twice, once in the envelope and once in the header; Bcc addresses go
  // in the envelope alone and count once.
  enderecos(Recipient_, 2);
  nomes(RecipientDisplayName_);
  enderecos(CcRecipient_, 2);
  nomes(CcDisplayName_);
  enderecos(BccRecipient_, 1);
  if (!FromDisplayName_.isEmpty()) t += FromDisplayName_.size() + 3;
  t += from_.size();
  if (!ReplyToAddress_.isEmpty()) t += ReplyToAddress_.size() + 14;
  t += Subject_.size() + Message_.size();
  if (EncodeType_ == 0) {
    t += 64;
    if (!ContentBase_.isEmpty() && AsHTML_) t += ContentBase_.size() + 18;
    if (Receipt_) t += 36 + FromDisplayName_.size() + from_.size();
  }
  const qint64 n = anexos_.size();
  const qint64 T = totalanexos_;
  const qint64 N = totalnomes_;
  if (n > 0) {
    // Base64 turns 57 bytes into a line of 76 characters and a line end, so 5700 bytes of files
    // count as 7600 + 200 = 7800. The other encoding puts 45 bytes on a line with 3 extra
    // characters: 4500 bytes count as 6000 + 300 = 6300. The rest allows for names and part
    // headers.
    if (EncodeType_ == 0)
      t += 4 * T / 3 + 2 * (T / 57) + 2 * N + 182 * n + 332;
    else
      t += 4 * T / 3 + 3 * (T / 45) + N + 20 * n;
  }
  return int(std::min<qint64>(t, std::numeric_limits<int>::max()));
}

LayoutMensagem clsSendMail::montalayout() {
  LayoutMensagem m;
  bool relacionado = false;
  // This runs before the copies below because it works with Message_ and anexos_, and the layout
  // must take both as it leaves them.
  if (!anexos_.isEmpty() && AsHTML_) relacionado = trocaimagenscid(Message_, anexos_);
  // One reading of the clock serves the message id, the date and the boundary, so they agree with
  // each other.
  const QDateTime agora = ui::clock().now();
  m.from = from_;
  m.FromDisplayName = FromDisplayName_;
  m.para = Recipient_;
  m.nomespara = RecipientDisplayName_;
  // The Bcc list is not given to the layout at all: those addresses appear only in the RCPT
  // commands, and the other recipients cannot read them in the header.
  m.cc = CcRecipient_;
  m.nomescc = CcDisplayName_;
  m.Subject = Subject_;
  m.ReplyToAddress = ReplyToAddress_;
  m.Message = Message_;
  m.AsHTML = AsHTML_;
  m.ContentBase = ContentBase_;
  m.EncodeType = EncodeType_;
  m.Receipt = Receipt_;
  m.prioridade = Priority_;
  m.palavraprioridade = priorityWord_;
  m.anexos = anexos_;
  m.relacionado = relacionado;
  // The host may come from the stored settings without its setter's checks, and here it enters a
  // header line, so it is tested again. It is also still empty when conectaservidor has yet to
  // find it by MX lookup; "localhost" stands in both cases.
  const bool hostseguro = !SMTPHost_.isEmpty() && enderecoseguro(SMTPHost_) && !SMTPHost_.contains(u' ');
  m.idmensagem = geraidmensagem(agora, hostseguro ? SMTPHost_ : QStringLiteral("localhost"));
  m.data = datamensagem(agora, zona_);
  m.fronteira = fronteira(agora);
  return m;
}

QByteArray clsSendMail::messageText() {
  QByteArray out;
  QString falha;
  // The same writer that Send uses, with a sink that just collects the bytes. The result lacks
  // what escrevedados does for the wire: no doubled dots and no line ends rewritten.
  escrevemensagem(montalayout(), {[&out](const QByteArray& b) {
                                    out += b;
                                    return true;
                                  },
                                  {},
                                  {}},
                  falha);
  return out;
}

// --- The dialogue ----------------------------------------------------------

void clsSendMail::falhaenvio() {
  // The common end of a failed send: all collected messages go out in one SendFailed, the session
  // is closed, and the list is emptied so that the next Send is not stopped by old errors. A
  // caller must add replyText_ to the list before calling, since the answer to QUIT replaces it.
  QString explanation;
  for (const QString& e : errors_) explanation += e + QStringLiteral("\r\n");
  emit SendFailed(explanation);
  if (socket_ && socket_->state() != QAbstractSocket::UnconnectedState) encerrasessao();
  failed_ = true;
  errors_.clear();
}

void clsSendMail::tempoesgotado() {
  adicionaerro(msg(MsgTimeout));
  falhaenvio();
}

// The connection could not be made: the time-out text and what the socket said.
void clsSendMail::semconexao() {
  adicionaerro(msg(MsgTimeout));
  if (!motivoconexao_.isEmpty()) adicionaerro(motivoconexao_);
  motivoconexao_.clear();
  falhaenvio();
}

QString clsSendMail::motivotls(const QSslSocket& s) {
  const QString motivo = motivoconexao(s);
  return motivo.startsWith(QStringLiteral("TLS: ")) ? motivo : QStringLiteral("TLS: ") + motivo;
}

std::unique_ptr<QSslSocket> clsSendMail::novosocket() const {
  auto s = std::make_unique<QSslSocket>();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  QList<QSslCertificate> extras = trusted_;
  // The extra authorities are added to the default ones and do not replace them. The file is
  // looked up for each new socket, so a changed setting applies from the next connection.
  if (const QString arquivo = arquivoautoridades(); !arquivo.isEmpty()) extras << QSslCertificate::fromPath(arquivo);
  if (!extras.isEmpty()) tls.setCaCertificates(tls.caCertificates() + extras);
  // With VerifyPeer, a certificate that does not verify makes the handshake fail, which abre and
  // cifra see as waitForEncrypted returning false.
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  s->setSslConfiguration(tls);
  return s;
}

// Up to ConnectRetry attempts of ConnectTimeout seconds each; the ports of
// SMTP and POP3 over TLS speak it from the start.
bool clsSendMail::abre(QSslSocket& s, const QString& host, int port) {
  // The caller is blocked for the whole of it: with 4 attempts of 40 seconds, a host that never
  // answers takes up to 160 seconds.
  for (int tentativa = 0; tentativa < ConnectRetry_; ++tentativa) {
    bool pronto;
    if (port == 465 || port == 995) {
      s.connectToHostEncrypted(host, quint16(port));
      pronto = s.waitForEncrypted(ConnectTimeout_ * 1000);
    } else {
      s.connectToHost(host, quint16(port));
      pronto = s.waitForConnected(ConnectTimeout_ * 1000);
    }
    if (pronto) return true;
    // Each failed attempt overwrites the reason, so semconexao shows that of the last one.
    motivoconexao_ = motivoconexao(s);
    s.abort();
  }
  return false;
}

// The TLS handshake after STARTTLS or STLS; a refused certificate ends the
// send.
bool clsSendMail::cifra(QSslSocket& s) {
  s.startClientEncryption();
  if (s.waitForEncrypted(std::max(1, ConnectTimeout_) * 1000)) return true;
  adicionaerro(motivotls(s));
  // The abort comes before falhaenvio, which then finds the socket unconnected and does not send
  // QUIT over a link whose handshake failed.
  s.abort();
  falhaenvio();
  return false;
}

bool clsSendMail::escreve(const QByteArray& bytes) {
  if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) {
    adicionaerro(msg(MsgSocket));
    falhaenvio();
    return false;
  }
  socket_->write(bytes);
  socket_->flush();  // into the connection; the waits send the rest
  // Counts what was handed to the socket, not what has left it; progresso subtracts the bytes
  // still pending.
  escritos_ += bytes.size();
  return true;
}

// Bare CR and bare LF become CR LF, and a line that begins with "." gets a
// second one, so the text can never end DATA early nor speak as commands.
bool clsSendMail::escrevedados(const QByteArray& bytes) {
  // Room for the worst case, in which each byte becomes two: a lone line break turns into CR LF,
  // and a dot at the start of a line is doubled. "a\n.b" leaves as "a\r\n..b".
  QByteArray out(bytes.size() * 2 + 2, Qt::Uninitialized);
  char* o = out.data();
  for (const char c : bytes) {
    // This LF belongs to a CR already written as CR LF. The flag is a member because the pair can
    // be split between calls: "x\r" followed by "\ny" must give one line break, not two.
    if (c == '\n' && ultimocr_) {
      ultimocr_ = false;
      continue;
    }
    if (c == '\r' || c == '\n') {
      *o++ = '\r';
      *o++ = '\n';
      ultimocr_ = c == '\r';
      iniciolinha_ = true;
      continue;
    }
    if (iniciolinha_ && c == '.') *o++ = '.';
    *o++ = c;
    iniciolinha_ = false;
    ultimocr_ = false;
  }
  out.truncate(o - out.data());
  // Draining after each block keeps a large attachment from piling up in the socket's buffer: at
  // most 64 KB is left pending before the next block is taken.
  return escreve(out) && drena(64 * 1024);
}

// Waits while more than `limite` bytes are pending in the socket; a
// connection that takes nothing for MessageTimeout seconds fails.
bool clsSendMail::drena(qint64 limite) {
  QDeadlineTimer prazo(qint64(MessageTimeout_) * 1000);
  qint64 pendentes = socket_->bytesToWrite();
  while (pendentes > limite) {
    if (socket_->state() != QAbstractSocket::ConnectedState) {
      adicionaerro(msg(MsgSocket));
      falhaenvio();
      return false;
    }
    if (prazo.hasExpired()) {
      tempoesgotado();
      return false;
    }
    // Waiting in slices of at most 100 ms brings the loop back to check the connection state and
    // the deadline.
    socket_->waitForBytesWritten(int(std::min<qint64>(prazo.remainingTime(), 100)));
    const qint64 agora = socket_->bytesToWrite();
    // Any change in the pending count restarts the deadline, so a slow connection that keeps
    // moving does not time out, however long the whole message takes.
    if (agora != pendentes) prazo = QDeadlineTimer(qint64(MessageTimeout_) * 1000);
    pendentes = agora;
  }
  progresso();
  return true;
}

void clsSendMail::progresso() {
  if (estimado_ <= 0) return;
  // With 50000 bytes written, 10000 of them pending and an estimate of 80000, this gives 40000 /
  // 80000 = 50. The cap at 100 is needed because the real message can be longer than the estimate.
  const qint64 enviados = escritos_ - socket_->bytesToWrite();
  const int pct = std::min(100, int(std::nearbyint(float(enviados) / float(estimado_) * 100.0f)));
  if (pct == ultimapct_) return;
  ultimapct_ = pct;
  emit Progress(pct);
}

// A whole reply: its lines up to the one whose code is followed by a blank
// ("NNN-" continues). The socket is waited on directly, with no event loop.
bool clsSendMail::leresposta(int timeoutSeconds) {
  if (timeoutSeconds < 1 || !socket_) return false;
  const QDeadlineTimer prazo(qint64(timeoutSeconds) * 1000);
  QStringList lines;
  // Takes the lines that have arrived whole and answers true at the last one of a reply.
  // "250-SIZE" and then "250 HELP" give code 250 and a text of both lines, codes included. A POP3
  // "+OK" has no number, so the code is 0 and loginpop3 looks at the text instead.
  const auto completa = [&] {
    while (socket_->canReadLine()) {
      const QString l = QString::fromLatin1(socket_->readLine()).trimmed();
      lines << l;
      if (l.size() < 4 || l[3] != u'-') {
        replyCode_ = l.left(3).toInt();
        replyText_ = lines.join(QStringLiteral("\r\n"));
        return true;
      }
    }
    return false;
  };
  for (;;) {
    // Lines already received are taken before the state is tested, so a reply sent just before the
    // server closed the connection is still read.
    if (completa()) return true;
    if (socket_->state() != QAbstractSocket::ConnectedState || prazo.hasExpired()) return false;
    if (!socket_->waitForReadyRead(int(prazo.remainingTime()))) return completa();
  }
}

// Sends one line and requires one of the expected codes; an empty line sends nothing and only
// waits, as for the server's greeting. Any other code ends the send with the server's own text as
// the error.
bool clsSendMail::comando(const QByteArray& l, const QList<int>& expected, int timeoutSeconds) {
  if (!l.isEmpty() && !escreve(l + "\r\n")) return false;
  for (;;) {
    if (!leresposta(timeoutSeconds)) {
      tempoesgotado();
      return false;
    }
    if (replyCode_ != 211 && replyCode_ != 214) break;  // help and status texts: the wait goes on
  }
  if (!expected.contains(replyCode_)) {
    adicionaerro(replyText_);
    falhaenvio();
    return false;
  }
  return true;
}

// EHLO, or HELO when the server does not know EHLO; then STARTTLS when it is
// offered, and EHLO again over TLS.
bool clsSendMail::saudacao(const QByteArray& dominio) {
  // EHLO does not go through comando because a 500 or 502 is no failure here but the sign to try
  // HELO.
  if (!escreve("EHLO " + dominio + "\r\n")) return false;
  if (!leresposta(ConnectTimeout_)) {
    tempoesgotado();
    return false;
  }
  // This path never reaches STARTTLS, so the connection stays as it was opened; conectaservidor
  // refuses it afterwards when RequireTLS_ asks for encryption.
  if (replyCode_ == 500 || replyCode_ == 502) return comando("HELO " + dominio, {250}, ConnectTimeout_);
  if (replyCode_ != 250) {
    adicionaerro(replyText_);
    falhaenvio();
    return false;
  }
  if (socket_->isEncrypted()) return true;
  bool starttls = false;
  // Each line still carries its code, so "250-STARTTLS" is compared from its fifth character on.
  for (const QString& l : replyText_.split(QStringLiteral("\r\n")))
    if (l.mid(4).trimmed().compare(QLatin1String("STARTTLS"), Qt::CaseInsensitive) == 0) starttls = true;
  if (!starttls) return true;
  // What the server announced before the handshake no longer counts, so EHLO is repeated; login
  // then reads its offer from this second reply.
  return comando("STARTTLS", {220}, ConnectTimeout_) && cifra(*socket_) && comando("EHLO " + dominio, {250}, ConnectTimeout_);
}

// AUTH LOGIN: the first challenge is answered with the user name, the
// second with the password, whatever their wording; only over TLS.
bool clsSendMail::login() {
  // replyText_ must still be the answer to EHLO, so no other command may come between saudacao and
  // this call.
  const bool oferecido = replyText_.contains(QLatin1String("auth"), Qt::CaseInsensitive) &&
                         replyText_.contains(QLatin1String("login"), Qt::CaseInsensitive);
  if (!oferecido) {
    // A server that offers no such login does not end the send; the message goes on without one.
    emit Status(QStringLiteral("Login Not Supported by Host, Continuing..."));
    return true;
  }
  if (!socket_->isEncrypted()) {
    adicionaerro(QStringLiteral("O servidor não oferece conexão segura: a senha não é enviada sem criptografia"));
    falhaenvio();
    return false;
  }
  emit Status(QStringLiteral("Sending Login Authentication..."));
  if (!escreve("AUTH LOGIN\r\n")) return false;
  int respondidos = 0;
  for (;;) {
    if (!leresposta(5)) {
      emit Status(msg(MsgLoginFailed));
      adicionaerro(msg(MsgLoginFailed));
      falhaenvio();
      return false;
    }
    if (replyCode_ == 211 || replyCode_ == 214) continue;
    if (replyCode_ == 235) {
      emit Status(QStringLiteral("Host Login OK!"));
      return true;
    }
    // Only two challenges are answered. A third one falls through to the failure below, so a
    // server that keeps asking cannot hold the loop.
    if (replyCode_ == 334 && respondidos < 2) {
      // The password goes as UTF-8, as servers take it; the name as Latin-1.
      const QByteArray resposta = respondidos++ == 0 ? latin1(Usuario_) : Password_.toUtf8();
      if (!escreve(resposta.toBase64() + "\r\n")) return false;
      continue;
    }
    emit Status(msg(MsgLoginFailed));
    adicionaerro(replyText_);
    falhaenvio();
    return false;
  }
}

// POP3 before SMTP: USER and PASS, only after STLS.
bool clsSendMail::loginpop3() {
  emit Status(QStringLiteral("Connecting to POP3 Server (") + POP3Host_ + QStringLiteral(")..."));
  if (POP3Host_.isEmpty()) {
    adicionaerro(msg(MsgPop3Host));
    falhaenvio();
    return false;
  }
  // USER and PASS are command lines: a line break in them would add commands.
  const auto comquebra = [](const QString& t) {
    return t.contains(u'\r') || t.contains(u'\n') || t.contains(QChar(0));
  };
  if (comquebra(Usuario_) || comquebra(Password_)) {
    adicionaerro(QStringLiteral("O usuário ou a senha do POP3 tem uma quebra de linha: o login não é enviado"));
    falhaenvio();
    return false;
  }
  // The POP3 session borrows socket_, so that escreve, leresposta and falhaenvio work on it;
  // conectaservidor puts a new socket there for SMTP.
  socket_ = novosocket();
  if (!abre(*socket_, POP3Host_, POP3Port_)) {
    semconexao();
    return false;
  }
  // One-line replies: "+OK" goes on, anything else ends the send.
  const auto passo = [this](const QByteArray& linha) {
    if (!linha.isEmpty() && !escreve(linha + "\r\n")) return false;
    if (!leresposta(ConnectTimeout_)) {
      tempoesgotado();
      return false;
    }
    if (replyText_.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive)) return true;
    adicionaerro(replyText_);
    falhaenvio();
    return false;
  };
  if (!passo({})) return false;
  if (!socket_->isEncrypted()) {
    // Sent outside passo so that a refusal is reported as the lack of a secure connection, and not
    // with the server's own text.
    if (!escreve("STLS\r\n")) return false;
    if (!leresposta(ConnectTimeout_)) {
      tempoesgotado();
      return false;
    }
    if (!replyText_.startsWith(QLatin1String("+OK"), Qt::CaseInsensitive)) {
      adicionaerro(QStringLiteral("O servidor POP3 não oferece conexão segura: a senha não é enviada sem criptografia"));
      falhaenvio();
      return false;
    }
    if (!cifra(*socket_)) return false;
  }
  if (!passo("USER " + latin1(Usuario_)) || !passo("PASS " + Password_.toUtf8())) return false;
  passo("QUIT");
  // The result of QUIT is read through failed_, which conectaservidor cleared before this login:
  // an error there has already been reported and must stop the send.
  if (failed_) return false;
  socket_->abort();
  emit Status(QStringLiteral("POP3 Authentication Successful..."));
  return true;
}

bool clsSendMail::conectaservidor() {
  // A session opened by Connect, or left open by an earlier Send, is used as it is, with no new
  // greeting or login.
  if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) return true;
  failed_ = false;
  // The host found is kept in SMTPHost_, so later sends do not look it up again.
  if (SMTPHost_.isEmpty()) SMTPHost_ = MXQuery(QString());
  if (SMTPHost_.isEmpty()) {
    adicionaerro(msg(MsgHost));
    falhaenvio();
    return false;
  }
  if (UsePopAuthentication_ && !loginpop3()) return false;
  socket_ = novosocket();
  emit Status(QStringLiteral("Connecting to SMTP Server (%1)...").arg(SMTPHost_));
  if (!abre(*socket_, SMTPHost_, SMTPPort_)) {
    semconexao();
    return false;
  }
  if (!comando({}, {220}, ConnectTimeout_)) return false;
  emit Status(QStringLiteral("Initializing Communications..."));
  // The greeting names the part of the sender's address after "@", or the whole of it when there
  // is no "@".
  const qsizetype at = from_.indexOf(u'@');
  if (!saudacao(latin1(at >= 0 ? from_.mid(at + 1) : from_))) return false;
  // Tested after saudacao, which has by then tried STARTTLS, and before login and the envelope, so
  // neither credentials nor addresses have gone out. The abort again keeps falhaenvio from sending
  // QUIT.
  if (RequireTLS_ && !socket_->isEncrypted()) {
    adicionaerro(QStringLiteral("O servidor não oferece conexão segura: a mensagem não é enviada sem criptografia"));
    socket_->abort();
    falhaenvio();
    return false;
  }
  return !UseAuthentication_ || login();
}

void clsSendMail::encerrasessao() {
  if (!socket_) return;
  if (socket_->state() != QAbstractSocket::UnconnectedState) emit Status(QStringLiteral("Closing Connection..."));
  if (socket_->state() == QAbstractSocket::ConnectedState) {
    // Written directly and not through escreve, whose failure path calls falhaenvio and could lead
    // back here. The answer is awaited for two seconds at most, and the socket is dropped whatever
    // it was.
    socket_->write("QUIT\r\n");
    socket_->flush();
    leresposta(2);
  }
  socket_->abort();
}

bool clsSendMail::Connect() {
  // Tells Send to leave the session open after the message; Disconnect takes this back.
  pbManualDisconnect_ = true;
  return conectaservidor();
}

void clsSendMail::Disconnect() {
  pbManualDisconnect_ = false;
  encerrasessao();
}

void clsSendMail::Send() {
  if (ocupado_) {
    // Emitted directly, because falhaenvio would close the session and clear the errors of the
    // send in progress. A slot that calls Send from one of its signals gets here.
    emit SendFailed(QStringLiteral("Busy\r\n"));
    return;
  }
  // The initialiser below sets ocupado_ and binds flag to it, so each return from Send clears the
  // mark.
  struct Ocupado {
    bool& flag;
    ~Ocupado() { flag = false; }
  } const ocupado{ocupado_ = true};

  // What reaches the envelope is checked again: stored settings are
  // assigned without their setters' checks.
  if (from_.isEmpty() || !enderecoseguro(from_)) adicionaerro(msg(MsgSender));
  const auto seguros = [](const QStringList& l) { return std::all_of(l.begin(), l.end(), enderecoseguro); };
  if (!seguros(Recipient_)) adicionaerro(msg(MsgRecipient));
  if (!seguros(CcRecipient_)) adicionaerro(msg(MsgCc));
  if (!seguros(BccRecipient_)) adicionaerro(msg(MsgBcc));
  if (AsHTML_ && EncodeType_ == 1) adicionaerro(QStringLiteral("Sending HTML requires MIME encoding"));
  // A stored password that this installation's key could not open stays sealed: it never goes as a password.
  if (UseAuthentication_ && common::seladoilegivel(Password_)) adicionaerro(QString::fromUtf8(common::SegredoIlegivel().what()));
  // The limit applies to the three lists together: 60 in To and 50 in Bcc exceed a limit of 100.
  const qsizetype destinatarios = Recipient_.size() + CcRecipient_.size() + BccRecipient_.size();
  if (destinatarios == 0) adicionaerro(QStringLiteral("No Recipient E-mail Address Specified"));
  if (destinatarios > MaxRecipients_) adicionaerro(QStringLiteral("Too many recipients"));
  // Names are matched to addresses by position, so the list is brought to the same length: three
  // addresses and one name leave two empty names, and surplus names are dropped.
  if (!Recipient_.isEmpty()) RecipientDisplayName_.resize(Recipient_.size());
  if (!CcRecipient_.isEmpty()) CcDisplayName_.resize(CcRecipient_.size());
  // The list also holds what the setters refused before this call, so a bad port or a missing
  // attachment stops the send here, before any connection.
  if (!errors_.isEmpty()) {
    falhaenvio();
    return;
  }
  // Made before the estimate, since montalayout lets trocaimagenscid work on the text and the
  // attachments that tamanhoestimado counts.
  const LayoutMensagem layout = montalayout();
  estimado_ = tamanhoestimado();
  failed_ = false;
  if (!conectaservidor()) return;

  // Counting starts after the greeting and login, so a reused session and a new one report
  // progress alike.
  escritos_ = 0;
  emit Status(QStringLiteral("Sending Sender Information..."));
  if (!comando("MAIL FROM: <" + latin1(from_) + '>', {250}, MessageTimeout_)) return;
  emit Status(QStringLiteral("Sending Recipient Information..."));
  QStringList envelope = Recipient_ + CcRecipient_;
  for (const QString& b : BccRecipient_) envelope << b.trimmed();
  // One refused recipient ends the whole send before DATA, so nobody receives a message that
  // others were denied. 251 also counts as accepted: the server will forward it.
  for (const QString& r : envelope)
    if (!comando("RCPT TO: <" + latin1(r) + '>', {250, 251}, MessageTimeout_)) return;
  emit Status(QStringLiteral("Enviando Mensagem..."));
  if (!comando("DATA", {354}, MessageTimeout_)) return;

  // DATA starts at the beginning of a line, so a dot as the very first character is doubled too;
  // what the previous message left in these flags must not carry over.
  iniciolinha_ = true;
  ultimocr_ = false;
  QString falha;
  const SaidaMensagem saida{
      [this](const QByteArray& b) { return escrevedados(b); },
      [this](const AnexoEnvio& a) {
        emit Status((a.embutido ? QStringLiteral("Sending Embedded File, ") : QStringLiteral("Sending Attachment, ")) +
                    a.nome + QStringLiteral("..."));
      },
      [this] { return drena(4096); }};
  if (!escrevemensagem(layout, saida, falha)) {
    // When the connection failed, escreve or drena has already reported it and set failed_.
    // Otherwise the writer itself stopped, and its reason is reported here.
    if (!failed_) {
      adicionaerro(falha);
      falhaenvio();
    }
    return;
  }
  // The final dot must stand alone on its line, and comando adds the line end after it. A text
  // ending in a line break needs just "."; one ending in "fim" first gets the missing CR LF.
  if (!comando(iniciolinha_ ? QByteArray(".") : QByteArray("\r\n."), {250}, MessageTimeout_)) return;
  ultimapct_ = 100;
  emit Progress(100);
  emit Status(QStringLiteral("Transmission Complete..."));
  if (!pbManualDisconnect_) encerrasessao();
  if (ShowSuccess_) ui::dialogs().msgBox(QStringLiteral("SendSuccesful"), ui::vbOKOnly, QCoreApplication::applicationName());
  // ocupado_ is still set at this point, so a directly connected slot that starts the next Send is
  // answered with Busy.
  emit SendSuccesful();
}

}  // namespace mail
