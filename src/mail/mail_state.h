#pragma once
// Mail settings the composer and the senders share.

namespace mail {

struct EstadoEmail {
  bool emailhtml = false;        // mail bodies are HTML (the composer sets it on loading)
  int codificacaoemail = 0;      // attachment encoding: 0 MIME base64
  bool autenticacaopop = false;  // log in to POP3 before sending; stays off
  int campodestinatario = 0;     // the recipient list a picked contact goes to: 1 To, 2 Cc, 3 Bcc
};

EstadoEmail& estadoemail();
void resetEstadoemail();

}  // namespace mail
