#pragma once
// clsSendMail: the program's SMTP client. A holder makes one object per
// message, sets its properties and calls Send; problems found while setting
// are collected and reported together by SendFailed, progress arrives as
// Status texts and Progress percentages. No setter fails: each records its
// fixed message in the error list, which Send reports before connecting.
//
// With PersistentSettings on, the connection settings are kept in the
// per-user store (application "Plovinar", section "Settings") and read back
// by the next object made; the password is never kept there.
//
// Send waits for each reply on the object's own socket, with time limits
// and no event loop: nothing else of the program (timers, queued calls, a
// form's handlers) runs until it returns, and a second Send meanwhile is
// refused as "Busy". The server is always greeted with EHLO (HELO only
// when it does not know EHLO); STARTTLS is used whenever the server offers
// it (port 465 speaks TLS from the start), the server's certificate is
// checked against the system's authorities and the installation's, and
// neither the SMTP login nor the POP3 one travels over a connection that
// is not encrypted. A failure tells what the server, the socket or the TLS
// layer said. Every line after DATA is dot-stuffed and ends in CR LF,
// whatever the body holds.

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <memory>

#include "mail/mail_encoding.h"
#include "mail/mail_layout.h"

class QSslSocket;

namespace mail {

class clsSendMail : public QObject {
  Q_OBJECT
 public:
  // Made with the stored settings when the store is switched on, else
  // with the built-in defaults.
  explicit clsSendMail(QObject* parent = nullptr);
  ~clsSendMail() override;

  // Properties; a value that fails its check leaves its message in errors().
  bool AsHTML() const { return AsHTML_; }
  void setAsHTML(bool v) { AsHTML_ = v; }
  QString Attachment() const;
  void setAttachment(const QString& paths);
  // The attachments as a list, for paths that may hold the delimiter.
  void setAttachments(const QStringList& paths);
  QString BccRecipient() const { return BccRecipient_.join(Delimiter_); }
  void setBccRecipient(const QString& v);
  QString CcDisplayName() const { return CcDisplayName_.join(Delimiter_); }
  void setCcDisplayName(const QString& v) { CcDisplayName_ = lista(v); }
  QString CcRecipient() const { return CcRecipient_.join(Delimiter_); }
  void setCcRecipient(const QString& v);
  int ConnectRetry() const { return ConnectRetry_; }
  void setConnectRetry(int v);
  int ConnectTimeout() const { return ConnectTimeout_; }
  void setConnectTimeout(int seconds);
  QString ContentBase() const { return ContentBase_; }
  void setContentBase(const QString& v);
  QString Delimiter() const { return Delimiter_; }
  void setDelimiter(const QString& v) { Delimiter_ = v.left(1); }
  int EmailAddressValidation() const { return EmailAddressValidation_; }
  void setEmailAddressValidation(int v);
  int EncodeType() const { return EncodeType_; }
  void setEncodeType(int v);
  QString from() const { return from_; }
  void setFrom(const QString& v);
  QString UserName() const { return QString(); }
  QString FromDisplayName() const { return FromDisplayName_; }
  void setFromDisplayName(const QString& v);
  int MaxRecipients() const { return MaxRecipients_; }
  void setMaxRecipients(int v);
  QString Message() const { return Message_; }
  void setMessage(const QString& v) { Message_ = preparatexto(v); }
  int MessageTimeout() const { return MessageTimeout_; }
  void setMessageTimeout(int seconds);
  void setPassword(const QString& v) { Password_ = v; }
  bool PersistentSettings() const { return PersistentSettings_; }
  void setPersistentSettings(bool v);
  int Priority() const { return Priority_; }
  void setPriority(int v);
  bool Receipt() const { return Receipt_; }
  void setReceipt(bool v) { Receipt_ = v; }
  QString Recipient() const { return Recipient_.join(Delimiter_); }
  void setRecipient(const QString& v);
  QString RecipientDisplayName() const { return RecipientDisplayName_.join(Delimiter_); }
  void setRecipientDisplayName(const QString& v) { RecipientDisplayName_ = lista(v); }
  QString ReplyToAddress() const { return ReplyToAddress_; }
  void setReplyToAddress(const QString& v) { ReplyToAddress_ = v.trimmed(); }
  QString POP3Host() const { return POP3Host_; }
  void setPOP3Host(const QString& v);
  // The POP3 server's port, 110 unless told otherwise; not kept.
  void setPOP3Port(int v) { POP3Port_ = v; }
  QString SMTPHost() const { return SMTPHost_; }
  void setSMTPHost(const QString& v);
  int SMTPHostValidation() const { return SMTPHostValidation_; }
  void setSMTPHostValidation(int v);
  int SMTPPort() const { return SMTPPort_; }
  void setSMTPPort(int v);
  QString Subject() const { return Subject_; }
  void setSubject(const QString& v) { Subject_ = v; }
  bool UseAuthentication() const { return UseAuthentication_; }
  void setUseAuthentication(bool v);
  bool UsePopAuthentication() const { return UsePopAuthentication_; }
  void setUsePopAuthentication(bool v);
  void setUsuario(const QString& v);
  // A message that must not travel in the clear: without TLS it is not sent.
  void setRequireTLS(bool v) { RequireTLS_ = v; }
  // Whether a successful send is confirmed in a message box (it is, unless
  // the holder reports the outcome itself).
  void setShowSuccess(bool v) { ShowSuccess_ = v; }
  // Certificates trusted besides the system's and the installation's
  // [tls] ca (mail/autoridades.h).
  void setTrustedCertificates(const QList<QSslCertificate>& certificates) { trusted_ = certificates; }

  // The texts collected so far, in order.
  QStringList errors() const { return errors_; }
  // The priority word the headers carry with the priority value.
  QString priorityWord() const { return priorityWord_; }

  // One "@" and a valid domain (dominiovalido); nothing that could change
  // a command or a header line.
  static bool IsValidEmailAddress(const QString& AddressString);
  // Base64 decoded as 8-bit characters; "" at the first character outside
  // the alphabet (a line break included).
  static QString DecodeBase64String(const QString& str2Decode);
  // The file's content type by its extension; strDefault when it has none
  // or the type is unknown.
  static QString GetContentType(const QString& strFile, const QString& strDefault);
  // The dotted IPv4 address of a host ("" for this computer), "" when it
  // does not resolve.
  static QString GetIPAddress(const QString& sHostName);
  // Accepts every host; nothing is sent.
  static bool ping(const QString& host);
  // The preferred mail server of the domain ("" for the machine's own),
  // told as a Status; a failing lookup is a Status and "".
  QString MXQuery(const QString& IPDomain);

  // Sends the message, returning when it is over; the outcome comes through
  // the events, SendSuccesful or SendFailed.
  void Send();
  // Opens the connection (and logs in) so that the next Sends go over it
  // and leave it open; true when it is ready.
  bool Connect();
  void Disconnect();
  // Does nothing.
  void Shutdown() {}

  // The text sent after DATA (headers, body, attachments), before the
  // transport's dot-stuffing: for the send, a message file and tests.
  QByteArray messageText();
  // The bytes the whole transmission is expected to take, on which the
  // Progress percentage rests.
  int tamanhoestimado() const;

 signals:
  void SendSuccesful();
  void SendFailed(const QString& Explanation);
  void Status(const QString& Status);
  void Progress(int PercentComplete);

 private:
  QStringList lista(const QString& v) const;
  QStringList divide(const QString& v) const;
  void validaenderecos(const QString& v, const QString& mensagem);
  void defineanexos(const QStringList& caminhos);
  bool hostaceito(const QString& host) const;
  void definehost(const QString& v, QString& host, const char* mensagem, const QString& valor);
  void adicionaerro(const QString& text);
  void removeerro(const QString& text);
  QString lerconfiguracao(const QString& nome, const QString& padrao) const;
  void gravarconfiguracao(const QString& nome, const QString& valor) const;
  LayoutMensagem montalayout();

  void falhaenvio();
  void tempoesgotado();
  void semconexao();
  // A refused handshake: "TLS: " and the reasons, or the socket's error.
  static QString motivotls(const QSslSocket& s);
  bool conectaservidor();
  bool loginpop3();
  bool login();
  bool saudacao(const QByteArray& dominio);
  void encerrasessao();
  std::unique_ptr<QSslSocket> novosocket() const;
  bool abre(QSslSocket& s, const QString& host, int port);
  bool cifra(QSslSocket& s);
  // Sends a command (none when `line` is empty) and reads the reply; false,
  // with the failure reported, when it is not one of `expected`.
  bool comando(const QByteArray& line, const QList<int>& expected, int timeoutSeconds);
  bool leresposta(int timeoutSeconds);
  bool escreve(const QByteArray& bytes);
  // The message text, every line ended in CR LF and dot-stuffed.
  bool escrevedados(const QByteArray& bytes);
  bool drena(qint64 limite);
  void progresso();

  bool AsHTML_ = false;
  QList<AnexoEnvio> anexos_;
  qint64 totalanexos_ = 0;
  qsizetype totalnomes_ = 0;
  QStringList BccRecipient_;
  QStringList CcDisplayName_;
  QStringList CcRecipient_;
  int ConnectRetry_ = 4;
  int ConnectTimeout_ = 40;
  QString ContentBase_;
  QString Delimiter_ = QStringLiteral(";");
  int EmailAddressValidation_ = 1;
  int EncodeType_ = 0;
  QString from_;
  QString FromDisplayName_;
  int MaxRecipients_ = 100;
  QString Message_;
  int MessageTimeout_ = 60;
  QString Password_;
  bool PersistentSettings_ = false;
  int Priority_ = 1;
  QString priorityWord_;
  bool Receipt_ = false;
  QStringList Recipient_;
  QStringList RecipientDisplayName_;
  QString ReplyToAddress_;
  QString POP3Host_;
  int POP3Port_ = 110;
  QString SMTPHost_;
  int SMTPHostValidation_ = 3;
  int SMTPPort_ = 25;
  QString Subject_;
  bool UseAuthentication_ = false;
  bool UsePopAuthentication_ = false;
  QString Usuario_;
  bool RequireTLS_ = false;
  bool ShowSuccess_ = true;
  QList<QSslCertificate> trusted_;
  QString zona_;  // the Date header's zone, fixed when the object is made

  QStringList errors_;
  std::unique_ptr<QSslSocket> socket_;
  int replyCode_ = 0;
  QString replyText_;
  QString motivoconexao_;  // why the last connection attempt failed
  bool failed_ = false;
  bool ocupado_ = false;
  bool pbManualDisconnect_ = false;
  bool iniciolinha_ = true;  // the wire writer stands at a line's start
  bool ultimocr_ = false;    // and its last byte was a CR
  qint64 escritos_ = 0;      // bytes handed to the socket since the envelope began
  int estimado_ = 0;
  int ultimapct_ = 0;
};

}  // namespace mail
