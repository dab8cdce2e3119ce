#pragma once
// A stored mail of an employee as the register shows it: the header lines
// escaped, the body as stored, and the attachments that may be opened.

#include <QString>

namespace db {
class RecordSet;
}

namespace staff {

struct EmailGuardado {
  bool recebido = false, html = false;
  QString de{}, para{}, assunto{}, data{}, conteudo{};
  QString chave{};  // the key of its attachments
};

// The mail of the record set's current row (EMAIL ENVIADO or EMAIL RECEBIDO);
// a received mail kept as its message file in the archive has that
// message's body.
EmailGuardado emaildalinha(const db::RecordSet& rs, bool recebido);
// An HTML mail as one page: the header values escaped, then the body.
QString paginadoemail(const EmailGuardado& e);
// A plain-text mail with its header lines.
QString textodoemail(const EmailGuardado& e);
// An attachment that would run rather than open: an executable file, a
// desktop entry or a script.
bool anexoexecutavel(const QString& caminho);

}  // namespace staff
