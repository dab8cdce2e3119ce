#pragma once
// clsSendMail: the program's SMTP client. A holder makes one object per
// message, sets its properties and calls Send; problems found while setting
// are collected and reported together by SendFailed, progress arrives as
// Status texts and Progress percentages.
//
// Security: STARTTLS is used whenever the server offers it
// (port 465 speaks TLS from the start), the server's certificate is
// checked, and the password is never sent over a connection that is not
// encrypted.

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <memory>

class QSslSocket;

namespace mail {

class clsSendMail : public QObject {
  Q_OBJECT
 public:
  explicit clsSendMail(QObject* parent = nullptr);
  ~clsSendMail() override;

  // Properties, each checked as it is set: a refused value leaves its
  // message in the list of errors until a good one is set.
  void setAsHTML(bool v) { AsHTML_ = v; }
  void setAttachment(const QString& paths);
  void setContentBase(const QString& v);
  void setDelimiter(const QString& v) { Delimiter_ = v.left(1); }
  void setEmailAddressValidation(int v) { EmailAddressValidation_ = v; }
  void setEncodeType(int v) { EncodeType_ = v; }
  void setFrom(const QString& v);
  void setFromDisplayName(const QString& v) { FromDisplayName_ = v.trimmed(); }
  void setMessage(const QString& v);
  void setPassword(const QString& v) { Password_ = v; }
  void setPriority(int v);
  void setReceipt(bool v) { Receipt_ = v; }
  void setRecipient(const QString& v);
  void setSMTPHost(const QString& v);
  void setSMTPHostValidation(int v);
  void setSMTPPort(int v);
  void setSubject(const QString& v) { Subject_ = v; }
  void setUseAuthentication(bool v) { UseAuthentication_ = v; }
  // A message that must not travel in the clear: without TLS it is not sent.
  void setRequireTLS(bool v) { RequireTLS_ = v; }
  void setUsePopAuthentication(bool v) { UsePopAuthentication_ = v; }
  void setUsuario(const QString& v) { Usuario_ = v; }
  void setConnectTimeout(int seconds);
  void setMessageTimeout(int seconds) { MessageTimeout_ = std::abs(seconds); }
  // The attachments as a list, for paths that may hold the delimiter.
  void setAttachments(const QStringList& paths);
  // Whether a successful send is confirmed in a message box (it is, unless
  // the holder reports the outcome itself).
  void setShowSuccess(bool v) { ShowSuccess_ = v; }
  // Certificates trusted besides the system's (a private mail server).
  void setTrustedCertificates(const QList<QSslCertificate>& certificates) { trusted_ = certificates; }

  QString from() const { return from_; }
  QString SMTPHost() const { return SMTPHost_; }
  int SMTPPort() const { return SMTPPort_; }
  QString Recipient() const { return Recipient_.join(Delimiter_); }
  QString Message() const { return Message_; }
  int Priority() const { return Priority_; }
  // The texts collected so far, in order.
  QStringList errors() const { return errors_; }

  // True when the address has one "@" and a domain of two labels or more.
  static bool IsValidEmailAddress(const QString& address);

  // Sends the message; the outcome comes through the events.
  void Send();

  // The text sent after DATA (headers, body, attachments), for the send
  // and for tests.
  QByteArray messageText();

 signals:
  void SendSuccesful();
  void SendFailed(const QString& Explanation);
  void Status(const QString& Status);
  void Progress(int PercentComplete);

 private:
  void adicionaerro(const QString& text);
  void removeerro(const QString& text);
  void falhaenvio();
  bool conectaservidor();
  void encerrasessao();
  // Sends a command (no echo of secrets anywhere) and reads the reply;
  // false, with the failure reported, when it is not one of `expected`.
  bool comando(const QByteArray& line, const QList<int>& expected, int timeoutSeconds);
  bool leresposta(int timeoutSeconds);
  bool escreve(const QByteArray& bytes);

  bool AsHTML_ = false;
  QStringList attachments_;
  QString ContentBase_;
  QString Delimiter_ = QStringLiteral(";");
  int EmailAddressValidation_ = 1;
  int EncodeType_ = 0;
  QString from_;
  QString FromDisplayName_;
  QString Message_;
  QString Password_;
  int Priority_ = 1;
  QString priorityWord_;
  bool Receipt_ = false;
  QStringList Recipient_;
  QString SMTPHost_;
  int SMTPHostValidation_ = 3;
  int SMTPPort_ = 25;
  QString Subject_;
  bool UseAuthentication_ = false;
  bool RequireTLS_ = false;
  bool UsePopAuthentication_ = false;
  QString Usuario_;
  int ConnectTimeout_ = 40;
  int MessageTimeout_ = 60;
  int ConnectRetry_ = 4;
  bool ShowSuccess_ = true;
  QList<QSslCertificate> trusted_;

  QStringList errors_;
  std::unique_ptr<QSslSocket> socket_;
  int replyCode_ = 0;
  QString replyText_;
  bool failed_ = false;
};

}  // namespace mail
