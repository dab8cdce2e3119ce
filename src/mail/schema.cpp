#include "mail/schema.h"

#include <QFile>
#include <optional>

#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/archive_writers.h"
#include "mail/caixa_postal.h"
#include "mail/leitura_record.h"
#include "platform/db/database.h"
#include "platform/db/progress.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

namespace mail {

using db::ColumnType;

namespace {

// The identity of a stored message file, read from its header where its
// Message-ID gives one; nothing for a file that cannot be read.
std::optional<QString> identidadedoarquivo(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return std::nullopt;
  constexpr qint64 Cabecalho = 1024 * 1024;  // the most read for a header block
  QByteArray bloco;
  while (!arquivo.atEnd() && bloco.size() < Cabecalho && !bloco.contains("\n\r\n") && !bloco.contains("\n\n"))
    bloco += arquivo.read(64 * 1024);
  if (!idmensagem(cabecalho(bloco, "Message-ID")).isEmpty()) return identidademensagem(bloco);
  // Nothing but comments: known by the whole message.
  if (arquivo.size() > MaxMensagem || !arquivo.seek(0)) return std::nullopt;
  return identidademensagem(arquivo.readAll());
}

}  // namespace

void declareSchema(db::Schema& s) {
  const QString emails = QStringLiteral("EMAILS");

  // One mail sent, filed under the party (origem, tipo the party kind) the
  // address belongs to: the program's own sending files one row per
  // registered recipient, the mailbox import one per mail, known by its
  // entry id (IDENTRY, which keys its attachments; empty for the program's
  // own, whose attachments go by ID). The registers' viewers read places 0
  // to 3 and 6 by position: recipient, sender, subject, the time of sending
  // (whose text names the mail's page) and the body.
  s.table(emails, QStringLiteral("EMAIL ENVIADO"))
      .col(QStringLiteral("Email"), ColumnType::Memo)
      .col(QStringLiteral("enviado por"), ColumnType::Text, 250)
      .col(QStringLiteral("Assunto"), ColumnType::Text, 250)
      .col(QStringLiteral("data envio"), ColumnType::DateTime)
      .col(QStringLiteral("hora"), ColumnType::Text, 8)
      .col(QStringLiteral("html"), ColumnType::Bool)
      .col(QStringLiteral("conteudo"), ColumnType::Memo)
      .col(QStringLiteral("origem"), ColumnType::Text, 20)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .col(QStringLiteral("prioridade"), ColumnType::Int16)
      .col(QStringLiteral("tem anexos"), ColumnType::Bool)
      .col(QStringLiteral("ENVIADO"), ColumnType::Bool)
      .col(QStringLiteral("AUTORIZADO"), ColumnType::Bool)
      .col(QStringLiteral("IDENTRY"), ColumnType::Text, 50)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .key({QStringLiteral("ID")})
      .index({QStringLiteral("origem"), QStringLiteral("tipo")})
      .repeats(QStringLiteral("the program's own sending files a mail once per recipient with no entry id, and an earlier "
                              "version filed distinct mails under one cut entry id; the import adds one per entry id under "
                              "that id's turn"))
      .neverFinal(QStringLiteral(
          "the archive's copy of a mail: the message sent is the recipient's, and the archive's clean-ups delete the copy"))
      .shared(QStringLiteral("the mail of parties every company deals with"))
      .namedByNothing(QStringLiteral("an archived mail: its attachments go with it, and nothing else holds its key"));

  // One mail received from a party, its message kept as a file (conteudo,
  // its path). Place 2 is the subject and place 7 the time of receipt,
  // which the history trees show; ID keys the mail, and its attachments
  // through chaverecebido. idmensagem tells the mail from every other
  // (identidademensagem; SemIdentidade: known by sender and time alone).
  s.table(emails, QStringLiteral("EMAIL RECEBIDO"))
      .col(QStringLiteral("Email"), ColumnType::Text, 250)
      .col(QStringLiteral("enviado por"), ColumnType::Text, 250)
      .col(QStringLiteral("Assunto"), ColumnType::Text, 250)
      .col(QStringLiteral("hora"), ColumnType::Text, 8)
      .col(QStringLiteral("html"), ColumnType::Bool)
      .col(QStringLiteral("lida"), ColumnType::Bool)
      .col(QStringLiteral("conteudo"), ColumnType::Memo)
      .col(QStringLiteral("DATA recebimento"), ColumnType::DateTime)
      .col(QStringLiteral("origem"), ColumnType::Text, 20)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .col(QStringLiteral("prioridade"), ColumnType::Int16)
      .col(QStringLiteral("tem anexos"), ColumnType::Bool)
      .col(QStringLiteral("email enviado"), ColumnType::Text, 250)
      .col(QStringLiteral("autorizado"), ColumnType::Bool)
      .col(QStringLiteral("ID"), ColumnType::Identity)
      .col(QStringLiteral("idmensagem"), ColumnType::Text, 80)
      .key({QStringLiteral("ID")})
      .index({QStringLiteral("origem"), QStringLiteral("tipo")})
      .index({QStringLiteral("idmensagem"), QStringLiteral("DATA recebimento")})
      .repeats(QStringLiteral("mails stored before they had an identity are known by sender and time alone, which two mails "
                              "may share; the readers add one per identity under that identity's turn"))
      .neverFinal(QStringLiteral("the archive's copy of a mail, which the archive's clean-ups delete"))
      .shared(QStringLiteral("the mail of parties every company deals with"))
      .namedByNothing(QStringLiteral("an archived mail: its attachments go with it, and nothing else holds its key"));

  // The mails stored before they had an identity were known by their
  // sender and time: each whose message file the archive still holds takes
  // that message's identity, every other stays known by sender and time.
  s.dataStep(QStringLiteral("mail: identidade dos emails recebidos"), [emails](db::Database& d) {
    const db::Rows r =
        d.select(emails, QStringLiteral("SELECT ID, conteudo FROM [EMAIL RECEBIDO] WHERE idmensagem IS NULL ORDER BY ID"));
    const qsizetype largura = r.columns ? qsizetype(r.columns->list.size()) : 2;
    const QString andamento = QStringLiteral("emails recebidos");
    for (int i = 0; i < r.rowCount; ++i) {
      db::progress(andamento, i, r.rowCount);
      const QVariant id = r.values[size_t(i * largura)];
      const QString conteudo = db::toText(r.values[size_t(i * largura + 1)]);
      QString identidade = QString::fromLatin1(SemIdentidade);
      QFile arquivo(conteudo);
      if (!conteudo.contains(u'\n') && conteudo.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive) &&
          dentrodoarquivo(conteudo) && arquivo.size() <= MaxMensagem && arquivo.open(QIODevice::ReadOnly))
        identidade = identidademensagem(arquivo.readAll());
      d.execute(emails, QStringLiteral("UPDATE [EMAIL RECEBIDO] SET idmensagem = ? WHERE ID = ?"), {identidade, id});
    }
    db::progress(andamento, r.rowCount, r.rowCount);
  });

  // The identities an earlier version made of the whole Message-ID value
  // give way to the msg-id's, its comments and folding left out, for each
  // mail whose message file the archive holds (only a Message-ID with a
  // comment or folding changes). A mail stored without its message (the
  // mailbox import's) keeps its identity, which its writer still knows it by
  // (identidadeanterior).
  s.dataStep(QStringLiteral("mail: identidade dos emails recebidos pelo msg-id"), [emails](db::Database& d) {
    const db::Rows r = d.select(
        emails, QStringLiteral("SELECT ID, conteudo, idmensagem FROM [EMAIL RECEBIDO] WHERE idmensagem LIKE ? ORDER BY ID"),
        {QStringLiteral("mid:%")});
    const qsizetype largura = r.columns ? qsizetype(r.columns->list.size()) : 3;
    for (int i = 0; i < r.rowCount; ++i) {
      if (i % 500 == 0) db::progress(QStringLiteral("Identidades dos emails recebidos"), i, r.rowCount);
      const QVariant id = r.values[size_t(i * largura)];
      const QString conteudo = db::toText(r.values[size_t(i * largura + 1)]);
      if (conteudo.contains(u'\n') || !conteudo.endsWith(QLatin1String(".eml"), Qt::CaseInsensitive) || !dentrodoarquivo(conteudo))
        continue;
      const std::optional<QString> identidade = identidadedoarquivo(conteudo);
      if (identidade && *identidade != db::toText(r.values[size_t(i * largura + 2)]))
        d.execute(emails, QStringLiteral("UPDATE [EMAIL RECEBIDO] SET idmensagem = ? WHERE ID = ?"), {*identidade, id});
    }
  });

  // One saved attachment of an archived mail (idmail: the mail's key,
  // chaveanexos); the viewers skip a row without its name, the second place.
  s.table(emails, QStringLiteral("ANEXOS"))
      .col(QStringLiteral("idmail"), ColumnType::Text, 50)
      .col(QStringLiteral("nome"), ColumnType::Text, 50)
      .col(QStringLiteral("anexo"), ColumnType::Text, 255)
      .col(QStringLiteral("dataemail"), ColumnType::DateTime)
      .col(QStringLiteral("tipo"), ColumnType::Int16)
      .index({QStringLiteral("idmail")})
      // One row per mail and saved file, which every writer looks up before
      // it adds one. Rows stored twice keep the first; no other row names one.
      .unique({QStringLiteral("idmail"), QStringLiteral("anexo")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("files of the archive's mails, deleted with them"))
      .shared(QStringLiteral("the mail of parties every company deals with"))
      .namedByNothing(QStringLiteral("rows of the row they belong to, whose key they hold: nothing holds theirs"));

  // The junk-mail cleaner's sender list: per sender and mail account
  // (usuario, the account's login) whether its mail is always deleted
  // (apagar) or never; the pair names one row.
  s.table(emails, QStringLiteral("apagar emails"))
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      .col(QStringLiteral("usuario"), ColumnType::Text, 250)
      .col(QStringLiteral("apagar"), ColumnType::Bool)
      .col(QStringLiteral("data"), ColumnType::DateTime)
      .index({QStringLiteral("email"), QStringLiteral("usuario")})
      // Rows stored twice keep the first, the one the reading found.
      .unique({QStringLiteral("email"), QStringLiteral("usuario")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a block list its users change and empty"))
      .shared(QStringLiteral("the mail accounts' lists, which are no company's"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // Its server list: every sender of a server (the first label of the
  // mail domain) blocked or freed at once.
  s.table(emails, QStringLiteral("servidores"))
      .col(QStringLiteral("servidor"), ColumnType::Text, 250)
      .col(QStringLiteral("apagar"), ColumnType::Bool)
      .index({QStringLiteral("servidor")})
      // One row per server. Rows stored twice keep the first, the one the
      // reading found.
      .unique({QStringLiteral("servidor")})
      .twins(db::Twins{db::Twins::Keep::Oldest, {}, {}})
      .neverFinal(QStringLiteral("a block list its users change and empty"))
      .shared(QStringLiteral("the mail accounts' lists, which are no company's"))
      .namedByNothing(QStringLiteral("a row of settings or a user's choice: nothing holds its key"));

  // The billing contacts the quick-send window mails (emailsend) unless
  // sent apart (avulso); nothing of the program writes them.
  s.table(QStringLiteral("mestre1"), QStringLiteral("cobranca"))
      .col(QStringLiteral("abreviatura"), ColumnType::Text, 20)
      .col(QStringLiteral("nome"), ColumnType::Text, 100)
      .col(QStringLiteral("email"), ColumnType::Text, 250)
      .col(QStringLiteral("emailsend"), ColumnType::Bool)
      .col(QStringLiteral("avulso"), ColumnType::Bool)
      .repeats(QStringLiteral("contacts kept outside the program, which only reads them"))
      .neverFinal(QStringLiteral("contacts kept outside the program, which only reads them"))
      .shared(QStringLiteral("billing contacts every company mails alike"))
      .namedByNothing(QStringLiteral("contacts kept outside the program: nothing holds their key"));

  // The received mails' attachments an earlier version filed under the
  // mail's entry id move to the mail's key.
  s.dataStep(QStringLiteral("mail: anexos dos emails recebidos sob a chave do email"), moveanexosrecebidos);
}

}  // namespace mail
