/*
 * Stores mail in the archive tables as numbered steps, where a step that throws leaves its number
 * in the result and control goes on. A sent mail becomes one row per recipient found in Emails,
 * each with its own attachment rows, and the returned ids let marcaenviado set ENVIADO later. A
 * received mail is looked up under a key turn, inserted only when unknown, and its reply page is
 * written after the commit because the page is named by the row's id.
 */
#include "mail/archive_writers.h"

#include <QFile>
#include <QFileInfo>

#include "common/keys.h"
#include "mail/archive_pages.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/mailbox/message_reader.h"
#include "platform/ui/clock.h"
#include "security/logged_user.h"

namespace mail {
namespace {

// The entries of a list "a;b": the whole text when it holds no ";", else
// every stretch between separators, empty ones included, none trimmed.
QStringList entradas(const QString& texto) { return texto.split(u';'); }

// Runs one numbered step; a failure leaves its number (and text) behind.
template <typename F>
bool passo(int numero, std::vector<int>& falhos, F&& f, std::vector<QString>* erros = nullptr) {
  // Only exceptions derived from std::exception turn into a step number; anything else goes on to
  // the caller, and the transaction in hand is left without its commit.
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    falhos.push_back(numero);
    if (erros) erros->push_back(QString::fromUtf8(e.what()));
    return false;
  }
}

// The time of day alone, such as 14:05:09, stored beside the full date.
QString hora(const QDateTime& t) { return t.time().toString(QStringLiteral("HH:mm:ss")); }

}  // namespace

// Works recipient by recipient: look up the owner, insert the row, then file the attachments under
// the new id. An address that Emails holds more than once takes the party of the first row
// returned.
GravacaoEnviado salvaemailenviado(const QString& destinatarios, const QString& assunto, const QString& corpo,
                                  const QString& anexos, bool enviado) {
  const db::Connection& c = common::bancmail();
  GravacaoEnviado r;
  db::Transaction tx(c.database());
  for (const QString& email : entradas(destinatarios)) {
    db::RecordSet dono;
    // A look-up that failed and one that found nothing part ways here: the first still records the
    // mail, with origem and tipo null, the second skips the recipient.
    if (!passo(1, r.passosfalhos, [&] { dono = c.query(QStringLiteral("SELECT codigo, tipo FROM Emails WHERE email = ?"), {email}); }))
      dono = db::RecordSet();
    else if (dono.count() == 0)
      continue;
    const QVariant origem = dono.count() ? dono.valueAt(0, 0) : QVariant();
    const QVariant tipo = dono.count() ? dono.valueAt(0, 1) : QVariant();
    const QDateTime agora = ui::clock().now();
    // Null, not false, when the mail has no attachments. Any non-empty text counts as having them,
    // whether or not the files turn out to exist.
    const QVariant temanexos = anexos.isEmpty() ? QVariant() : QVariant(true);
    qint64 id = 0;
    // Without the row there is no id to file attachments under, so a failure here moves on to the
    // next recipient.
    if (!passo(2, r.passosfalhos, [&] {
          id = db::toInteger(c.scalar(
              QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, conteudo, [data envio], HORA, "
                             "prioridade, [tem anexos], html, ENVIADO, AUTORIZADO, origem, tipo, IDENTRY) "
                             "VALUES (?, ?, ?, ?, ?, ?, 1, ?, TRUE, ?, TRUE, ?, ?, '') RETURNING ID"),
              {email, security::usuario().emailusuario, assunto, corpo, agora, hora(agora), temanexos, enviado, origem, tipo}));
        }))
      continue;
    // The address is kept as it stood in the list because marcaenviado compares it as text, case
    // included.
    r.linhas.push_back({email, id});
    if (anexos.isEmpty()) continue;
    for (const QString& anexo : entradas(anexos)) {
      const QFileInfo arquivo(anexo);
      // A list ending in ";" yields an empty last entry: "a.pdf;" gives "a.pdf" and "". Such
      // entries and paths that name no existing file are passed over without counting as a failed
      // step.
      if (anexo.isEmpty() || !arquivo.isFile()) continue;
      // A file named twice is one attachment.
      passo(3, r.passosfalhos, [&] {
        // The test for an existing row uses the whole path, not the name cut to 50 characters, so
        // files of the same name from two folders both get a row.
        db::insertIfAbsent(c, QStringLiteral("ANEXOS"),
                           {QStringLiteral("idmail = ? AND anexo = ?"), {QString::number(id), anexo}},
                           {{QStringLiteral("idmail"), QString::number(id)},
                            {QStringLiteral("nome"), arquivo.fileName().left(50)},
                            {QStringLiteral("anexo"), anexo},
                            {QStringLiteral("dataemail"), agora},
                            {QStringLiteral("tipo"), tipo}});
      });
    }
  }
  tx.commit();
  return r;
}

void marcaenviado(const std::vector<EnvioGravado>& linhas, const QString& email) {
  // An address listed twice has two rows, and both are marked.
  for (const EnvioGravado& l : linhas)
    if (l.email == email)
      common::bancmail().execute(QStringLiteral("UPDATE [EMAIL ENVIADO] SET ENVIADO = TRUE WHERE ID = ?"), {l.id});
}

GravacaoRecebido SALVAEMAILRECEBIDO1(const EmailRecebido& e) { return SALVAEMAILRECEBIDO1(common::bancmail(), e); }

// Step 1 reads the date, step 2 takes the turn and looks the mail up, step 3 inserts. With an
// unreadable date step 2 throws before its look-up, so existe stays false and step 3 still stores
// the mail, with date and hour null.
GravacaoRecebido SALVAEMAILRECEBIDO1(const db::Connection& c, const EmailRecebido& e) {
  GravacaoRecebido r;
  QVariant quando;
  passo(1, r.passosfalhos, [&] { quando = db::dateTimeFromText(e.datahora); }, &r.erros);
  // Mails without an identity share this marker, so their key turn is in effect one per sender.
  const QString identidade = e.identidade.isEmpty() ? QString::fromLatin1(SemIdentidade) : e.identidade;
  db::Transaction tx(c.database());
  bool existe = false;
  passo(2, r.passosfalhos, [&] {
    if (!quando.isValid()) throw std::runtime_error("data de recebimento invalida");
    // The mail's turn, by its identity and sender: a second reader of the
    // same mail waits here and then finds it stored.
    db::takeKeyTurn(c, QStringLiteral("EMAIL RECEBIDO"), {identidade, e.remetente.toLower().left(250)});
    // Known by its identity, by the one an earlier version gave it, or, for
    // the rows stored before mails had one, by sender and time.
    const QString anterior = e.identidadeanterior.isEmpty() ? e.identidade : e.identidadeanterior;
    // When no earlier identity was given, anterior equals the identity and the second comparison
    // only repeats the first.
    existe = db::toInteger(c.scalar(
                 e.identidade.isEmpty()
                     ? QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO] WHERE [DATA recebimento] = ? AND [enviado por] = ?")
                     : QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO] WHERE idmensagem = ? OR idmensagem = ? OR "
                                      "(idmensagem = ? AND [DATA recebimento] = ? AND [enviado por] = ?)"),
                 e.identidade.isEmpty()
                     ? db::Params{quando, e.remetente}
                     : db::Params{e.identidade, anterior, QString::fromLatin1(SemIdentidade), quando, e.remetente})) > 0;
  }, &r.erros);
  // Leaves without a commit, as there is no new mail row to keep.
  if (existe) {
    r.duplicado = true;
    return r;
  }
  bool tipook = false;
  // Text that is no whole number is stored as null, not as 0: " 2 " gives 2, an empty text gives
  // null.
  const int tipo = e.tipo.trimmed().toInt(&tipook);
  passo(3, r.passosfalhos, [&] {
    r.id = db::toInteger(c.scalar(
        QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, conteudo, html, [DATA recebimento], lida, "
                       "prioridade, [tem anexos], [email enviado], origem, tipo, autorizado, hora, idmensagem) "
                       "VALUES (?, ?, ?, ?, ?, ?, FALSE, ?, ?, ?, ?, ?, TRUE, ?, ?) RETURNING ID"),
        {e.para.left(250), e.remetente.toLower().left(250), e.assunto.left(250), e.conteudo, e.html != 0, quando,
         e.prioridade, !e.anexos.isEmpty(), e.nomeremetente.toLower().left(250), e.origem,
         tipook ? QVariant(tipo) : QVariant(), quando.isValid() ? QVariant(hora(quando.toDateTime())) : QVariant(), identidade}));
  }, &r.erros);
  // The row is committed before any page is written, so trouble with the page file does not take
  // the mail back.
  tx.commit();
  if (!r.id) return r;

  // The reply page: the stored message file when the content names one,
  // otherwise the body handed over.
  const QString id = QString::number(*r.id);
  if (!conteudoearquivo(e.conteudo)) {
    r.pagina = escrevepaginarecebido(id, {e.remetente, e.para, e.assunto, e.conteudo, quando.toDateTime(), e.html != 0});
    return r;
  }
  // m stays empty both for a path outside the archive and for a message that cannot be read. A
  // page already lying under this id is then removed, so that it is not taken for this mail's.
  std::optional<mailbox::Message> m;
  if (dentrodoarquivo(e.conteudo)) m = mailbox::readMessage(e.conteudo);
  if (m) r.pagina = escrevepaginaresposta(id, *m);
  else QFile::remove(paginaresposta(id));
  return r;
}

}  // namespace mail
