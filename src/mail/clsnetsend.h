#pragma once
// clsnetsend: a short pop-up text to a user, computer or messaging alias of
// the local network, through the network's messenger service, with the
// service's status turned into a Portuguese text for the user.
//
// The service is reached through MensageiroRede. This system's own one has
// no messenger service to speak to: it answers every message with status
// 50, "request not supported", so a holder gets "Sua rede não Suporta Este
// Serviço." in ErrorText and one NetSendError.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace mail {

// The messenger service of the local network.
class MensageiroRede {
 public:
  virtual ~MensageiroRede() = default;
  // Whether the service can be used on this system at all.
  virtual bool disponivel() const = 0;
  // Sends the text (UTF-16LE bytes, no terminator) to the recipient, from
  // the computer `servidor` (empty: this one); the service's status, 0 when
  // it took the message.
  virtual int envia(const QString& servidor, const QString& destino, const QByteArray& texto) = 0;
};

// The service of this system: available, and supporting no message.
MensageiroRede& mensageiroDoSistema();

class clsnetsend : public QObject {
  Q_OBJECT
 public:
  // The status texts of the service: 50 "request not supported", 87 an
  // invalid parameter (also an empty recipient or a text too long).
  static constexpr int statusNaoSuportado = 50;
  static constexpr int statusParametroInvalido = 87;
  // The longest text the service takes: its byte count is a 16-bit number.
  static constexpr int maximoCaracteres = 16383;

  // Outside a system that can use the service, the holder is told once,
  // here, and every send returns false without a word.
  explicit clsnetsend(MensageiroRede* servico = nullptr, QObject* parent = nullptr);

  bool IsWindowsNTOr2000() const;
  void ClearError();
  QString ErrorText() const { return errorText_; }
  int Err() const { return err_; }

  // Sends `texto` (else Message) to `destino` (else SendTo); each argument
  // given replaces its property. A recipient given here always sends from
  // this computer; one left in SendTo sends from SendFromServer when set.
  // True exactly when the service took the message.
  bool NetSendMessage(const QString& destino = {}, const QString& texto = {});

  QString Message() const { return message_; }
  void setMessage(const QString& texto) { message_ = texto; }
  QString SendTo() const { return sendTo_; }
  void setSendTo(const QString& destino) { sendTo_ = destino; }
  QString SendFromServer() const { return sendFromServer_; }
  void setSendFromServer(const QString& servidor) { sendFromServer_ = servidor; }

  // The text of a status, for the properties as they stand.
  QString textoStatus(int status) const;

 signals:
  void NetSendError(const QString& texto, int status);
  void MessageSent();

 private:
  void registra(int status);

  MensageiroRede& servico_;
  QString sendTo_;
  QString message_;
  QString sendFromServer_;
  int err_ = 0;
  QString errorText_;
  bool nt_ = false;
};

}  // namespace mail
