#pragma once
// A mailbox on a POP3 or IMAP server, as the mail reader and the mailbox
// import reach it. The login goes over TLS only: implicit TLS on "Conexão
// SSL", else STARTTLS (STLS for POP3) as the server must offer, never in
// the clear, the server's certificate verified (mail/autoridades.h).
// Deletions take effect only when the session ends by encerra(): a session
// given up (desiste, a stop, a failure, the object's end) deletes nothing. A POP3 message is deleted
// only after the server confirms, in this session, that its number still
// has the UIDL it was listed with. No message larger than MaxMensagem is
// fetched. While it waits, the mailbox calls `ocioso` (window events) and
// gives up at once when `cancelado` answers true; `evento` hears of the
// session's steps.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mail {

// The largest message fetched, in bytes.
inline constexpr qint64 MaxMensagem = 50LL * 1024 * 1024;

// The steps of a session that its holder is told of: the TLS handshake
// begins, the server greets, the login is accepted, the session is ended.
enum class EventoCaixa { Protegendo, Conectado, Autorizado, Saindo };

struct ContaCaixa {
  QString servidor, usuario, senha;  // the server as a host, or "host:port"
  bool ssl = false;       // implicit TLS from the first byte
  int autenticacao = 0;   // 0 USER/LOGIN, 1 APOP (POP3) or CRAM-MD5 (IMAP), 2 NTLM
  int protocolo = 0;      // 0 POP3, 1 IMAP4
  int porta = 0;          // 0: the protocol's port (portapadrao)
  QString arquivoca;      // the authorities besides the system's; empty: [tls] ca
};
// IMAP4 993 with SSL, 143 without; POP3 995 and 110.
int portapadrao(int protocolo, bool ssl);

// One message of the mailbox: POP3 its number in this session, IMAP its UID.
struct InfoMensagem {
  qint64 numero = 0;
  QString UIDL;
};

class CaixaPostal {
 public:
  explicit CaixaPostal(ContaCaixa conta);
  ~CaixaPostal();
  CaixaPostal(const CaixaPostal&) = delete;
  CaixaPostal& operator=(const CaixaPostal&) = delete;

  std::function<void()> ocioso;
  std::function<bool()> cancelado;
  std::function<void(qint64 recebido, qint64 total)> recebendo;
  // Each step of the session as it happens; a stop asked for (cancelado)
  // after the greeting or the login ends the session there.
  std::function<void(EventoCaixa)> evento;

  // Connects and logs in; the failure's description when it could not.
  std::optional<QString> conecta();
  // IMAP: opens the folder, read only (EXAMINE) or not; POP3 has only its
  // one mailbox and answers true.
  bool abrepasta(const QString& pasta, bool somenteleitura);
  // IMAP: the name of the folder of sent mail (the server's \Sent, else a
  // folder named "Sent" or "Sent Items"); empty when there is none.
  QString pastaenviados();
  // The messages of the mailbox (the open folder), in the server's order.
  std::vector<InfoMensagem> lista();
  // The whole message; nothing when it cannot be fetched or is too large.
  std::optional<QByteArray> busca(const InfoMensagem& m);
  // The size of the message the last busca left for being larger than
  // MaxMensagem; 0 when it left none for that.
  qint64 tamanhorecusado() const { return recusado_; }
  // The header of each message, fetched together (IMAP; POP3 one by one
  // with TOP): the index of `ms` it belongs to and its text.
  std::vector<std::pair<size_t, QByteArray>> cabecalhos(const std::vector<InfoMensagem>& ms);
  // Marks the message for deletion at the end of the session; false when
  // the server does not take it (POP3: its number no longer has that UIDL).
  bool apaga(const InfoMensagem& m);
  // Ends the session, the deletions taking effect (POP3 QUIT, IMAP
  // \Deleted and EXPUNGE, then LOGOUT).
  void encerra();
  // Ends the session deleting nothing.
  void desiste();
  // The last failure's description, and the code of a connection that
  // failed (libcurl's; 0 for a failure of ours).
  const QString& erro() const { return erro_; }
  int codigoerro() const { return codigo_; }

  struct Sessao;

 private:
  ContaCaixa conta_;
  std::unique_ptr<Sessao> s_;
  QString erro_;
  int codigo_ = 0;
  std::vector<qint64> apagar_;  // IMAP UIDs marked at the end
  qint64 recusado_ = 0;
};

}  // namespace mail
