#pragma once
// The import of the logged user's own mailbox into the mail archive: the
// folder of sent mail first, then the inbox, both opened read only (no
// flag, folder or message changes), headers first and then only the
// messages that concern a registered party fetched whole. A sent mail is
// filed once ([EMAIL ENVIADO] by its entry id, made from its whole
// Message-ID, looked for again under the mail's turn) under the first of
// its To addresses that is registered, with its attachments in one
// transaction; a received one goes through the archive's received-mail
// writer. A mail
// without a Date takes the time it reached the mailbox. Their attachments
// are saved under documentos/enviados/<entry>/ and, for a received mail the
// writer filed, documentos/recebidos/<ID>/, each under its own readable name
// (one that another file of the folder holds gets "-2" and on), and recorded
// once each (anexaemail) under the mail's key (chaveanexos). Receipts,
// calendar items and S/MIME messages are passed over. A message larger
// than the import fetches stays on the server, named in a status line and
// in the import's result, at every import.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "mail/caixa_postal.h"
#include "mail/leitura_record.h"

namespace db {
class Connection;
}

namespace mail {

struct AvisosImportacao {
  std::function<void(const QString&)> status;
  std::function<void()> ocioso;
  // The pass's progress: its maximum the folder's count + 1 when the pass
  // begins (value 0), then count - i for its message i (n down to 1).
  std::function<void(int valor, int maximo)> progresso;
  // Asked when a stop comes during the sent pass ("Para somente este
  // Processo??"): true goes on with the inbox, false ends the import.
  std::function<bool()> paraenviados;
};

// A pass ended by a failure of the archive: the pass's step it failed at
// (1 the folder opened, 2 the headers read, 3 the party looked up, 4 the
// sent mail looked for, 5 the message fetched, 6 its attachments saved,
// 7 the mail filed), the error's number (0 when it has none) and its text.
struct FalhaPasso {
  int linha = 0;
  int numero = 0;
  QString texto;
};

struct Importacao {
  std::optional<QString> erro;  // the connection's failure
  int codigoerro = 0;           // and its code
  // The pass of sent mail ended by a failure (the inbox is still read),
  // the pass of the inbox ended by one.
  std::optional<FalhaPasso> falhaenviados, falharecebidos;
  int enviados = 0;   // sent mails filed
  int recebidos = 0;  // received mails handed to the writer
  // The messages of a registered party left on the server for being
  // larger than MaxMensagem, of both passes, each named at every import.
  std::vector<MensagemGrande> grandes;
  bool parou = false;
};

// The account of the cleaner's list (emails.txt) whose login is `email`,
// read over IMAP4 with the cleaner's "Conexão SSL" switch.
std::optional<ContaCaixa> contadousuario(const QString& email);

// Imports the mailbox into the mail archive of `bancmail`; pararleitura stops it as AvisosImportacao says.
// A failure of the archive ends its pass with what was filed before it.
Importacao importaemails(const db::Connection& bancmail, const ContaCaixa& conta, const AvisosImportacao& avisos = {});

}  // namespace mail
