#pragma once
// Mail settings the composer and the senders share.

#include <QSet>
#include <QString>

namespace mail {

struct EstadoEmail {
  bool emailhtml = false;        // mail bodies are HTML (the composer sets it on loading)
  int codificacaoemail = 0;      // attachment encoding: 0 MIME base64
  bool autenticacaopop = false;  // log in to POP3 before sending; stays off
  int campodestinatario = 0;     // the recipient list a picked contact goes to: 1 To, 2 Cc, 3 Bcc
  QString listauidl;             // the mail reader's UIDL lines (mail/uidl.h)
  QString arquivouidl;           // the file that list is kept in
  bool pararleitura = false;     // a mail reading or the mailbox import is asked to stop
  // The messages left on their server for their size that the user was
  // told of, each "server#login UIDL" once.
  QSet<QString> grandesavisadas;
};

EstadoEmail& estadoemail();
// Resets these settings and the quick-send account.
void resetEstadoemail();

}  // namespace mail

namespace mail {

// The quick-send window's own account, a section [enviorapido] of the
// installation's settings file: servidor (host[:port]), usuario (the SMTP
// login), remetente, nome and senha (kept as the companies' SMTP passwords
// are, encrypted with the installation's key).
struct ContaRapida {
  QString servidorrapido;
  QString usuariorapido;
  QString remetenterapido;
  QString nomerapido;
  QString senharapida;  // never logged or shown
};
ContaRapida& contarapida();
void resetContarapida();
// Reads the account from the settings file `arquivo`; what is missing stays empty.
void carregacontarapida(const QString& arquivo);

}  // namespace mail
