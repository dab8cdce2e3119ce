/*
 * Reads and maintains the mail tables: lists for the registers, the key that ties attachments to
 * their mail, and the count and deletion of received mail by year. A received mail's attachments
 * are filed under a prefix and its ID, and chaverecebido builds that key for both lookup and
 * migration. moveanexosrecebidos moves rows filed under an entry id to that key when the match is
 * certain. apagaano relies on the same key to find the attachments it deletes.
 */
#include "mail/archive_record.h"

#include <QRegularExpression>
#include <QSet>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"

namespace mail {

// Sets the connection and the query first, then refreshes, which runs them. The newest mails come
// first, by date and then by hour.
void listaenviados(db::DataControl& lista, const QString& codigo, int tipo) {
  lista.setConnectionKey(common::chave::BANCMAIL);
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [EMAIL ENVIADO] WHERE origem = ? AND tipo = ? ORDER BY [data envio] DESC, hora DESC"),
      {codigo, tipo});
  lista.refresh();
}

void listarecebidos(db::DataControl& lista, const QString& codigo, int tipo) {
  lista.setConnectionKey(common::chave::BANCMAIL);
  lista.setRecordSource(
      QStringLiteral("SELECT * FROM [EMAIL RECEBIDO] WHERE origem = ? AND tipo = ? ORDER BY [DATA recebimento] DESC, hora DESC"),
      {codigo, tipo});
  lista.refresh();
}

void listarecebido(db::DataControl& lista, const QString& codigo, int tipo, const QString& id) {
  lista.setConnectionKey(common::chave::BANCMAIL);
  // The ID arrives as text and is compared as a number. Text that is not a number converts to 0,
  // so the query then looks for ID 0.
  lista.setRecordSource(QStringLiteral("SELECT * FROM [EMAIL RECEBIDO] WHERE origem = ? AND tipo = ? AND ID = ?"),
                        {codigo, tipo, id.toLongLong()});
  lista.refresh();
}

db::RecordSet anexosdoemail(const db::Connection& bancmail, const QString& idmail) {
  // In the order they were filed.
  return bancmail.query(QStringLiteral("SELECT * FROM ANEXOS WHERE idmail = ? ORDER BY [__chave]"), {idmail});
}

// The received mail with ID 42 gives "recebido:42". A sent mail gives its entry id, or its plain
// ID when the entry id is empty. The row must carry the columns read here.
QString chaveanexos(const db::RecordSet& linha, bool enviado) {
  if (!enviado) return chaverecebido(db::toInteger(linha.value(QStringLiteral("ID"))));
  const QString entrada = linha[QStringLiteral("IDENTRY")].text();
  return entrada.isEmpty() ? linha[QStringLiteral("ID")].text() : entrada;
}

namespace {
// This text is stored inside ANEXOS rows, and the key, the migration and the deletion all use it.
// Changing it would cut existing rows off from their mails.
const QString PrefixoRecebido = QStringLiteral("recebido:");
}  // namespace

QString chaverecebido(qint64 id) { return PrefixoRecebido + QString::number(id); }

// Matches by elimination: mails and entries are grouped by date and party kind, and a pair is
// joined only when each is alone in its group. Moved rows carry the prefix and are left out of the
// next run, so it can be repeated.
void moveanexosrecebidos(db::Database& d) {
  const QString emails = QStringLiteral("EMAILS");
  if (!db::tableExists(d, emails, QStringLiteral("ANEXOS")) || !db::tableExists(d, emails, QStringLiteral("EMAIL RECEBIDO")))
    return;
  // "recebido:0" without its last character, which leaves the bare prefix.
  const QString prefixo = chaverecebido(0).chopped(1);
  // A date as the mail and its attachments store it; none: the date an
  // empty text stands for, which a mail without one was filed at.
  const auto quando = [](const QVariant& v) {
    return db::storedDateTimeText(db::isNull(v) ? QDateTime(db::dateFromText(QString()), QTime(0, 0)) : db::toDateTime(v));
  };
  const auto tipo = [](const QVariant& v) { return db::isNull(v) ? QStringLiteral("-") : QString::number(db::toInteger(v)); };
  // The received mails with attachments and none under their key yet, by
  // date and party kind.
  QSet<QString> comchave;
  const db::Rows k = d.select(emails, QStringLiteral("SELECT DISTINCT idmail FROM ANEXOS WHERE idmail LIKE ? || '%'"), {prefixo});
  for (const QVariant& v : k.values) comchave.insert(db::toText(v).toCaseFolded());
  QHash<QString, QList<qint64>> mails;
  const db::Rows m = d.select(emails, QStringLiteral("SELECT ID, [DATA recebimento], tipo FROM [EMAIL RECEBIDO] WHERE [tem anexos] = TRUE"));
  for (int i = 0; i < m.rowCount; ++i) {
    // The values lie in one flat list, three to a row, so row 2 starts at index 6. The factor must
    // follow the number of columns selected.
    const QVariant* v = m.values.data() + size_t(i) * 3;
    if (comchave.contains(chaverecebido(db::toInteger(v[0])).toCaseFolded())) continue;
    mails[quando(v[1]) + u'|' + tipo(v[2])] << db::toInteger(v[0]);
  }
  // The rows filed under an entry id, each in its folder of received mail.
  const db::Rows a = d.select(emails, QStringLiteral("SELECT idmail, anexo, dataemail, tipo FROM ANEXOS WHERE idmail NOT LIKE ? || '%' "
                                                     "ORDER BY idmail"),
                              {prefixo});
  // One entry id with all its attachment rows. chave comes from its first row, and recebida stays
  // true only while every row passes the tests below.
  struct Entrada {
    QString idmail, chave;
    bool recebida = true;
  };
  std::vector<Entrada> entradas;
  for (int i = 0; i < a.rowCount; ++i) {
    const QVariant* v = a.values.data() + size_t(i) * 4;
    const QString idmail = db::toText(v[0]);
    if (idmail.isEmpty()) continue;
    // The query orders by idmail, so rows of one entry are adjacent and comparing with the last
    // entry is enough.
    if (entradas.empty() || entradas.back().idmail != idmail) entradas.push_back({idmail, quando(v[2]) + u'|' + tipo(v[3])});
    const QStringList partes = db::toText(v[1]).split(QRegularExpression(QStringLiteral("[/\\\\]")));
    Entrada& e = entradas.back();
    // For entry id "ABC", a path ending in "recebidos/ABC/foto.jpg" passes: the folder is the id
    // and its parent is "recebidos". One row with another folder, date or kind rules out the whole
    // entry.
    e.recebida = e.recebida && partes.size() >= 3 && partes.at(partes.size() - 2) == idmail &&
                 partes.at(partes.size() - 3).compare(QLatin1String("recebidos"), Qt::CaseInsensitive) == 0 &&
                 e.chave == quando(v[2]) + u'|' + tipo(v[3]);
  }
  // Each mail takes the one entry of its date and kind; a date two entries
  // or two mails share decides nothing.
  QHash<QString, int> porchave;
  for (const Entrada& e : entradas)
    if (e.recebida) ++porchave[e.chave];
  for (const Entrada& e : entradas) {
    const QList<qint64> donos = mails.value(e.chave);
    // A key that no mail has gives an empty list, so the size test covers both no owner and
    // several.
    if (!e.recebida || porchave.value(e.chave) != 1 || donos.size() != 1) continue;
    d.execute(emails, QStringLiteral("UPDATE ANEXOS SET idmail = ? WHERE idmail = ?"), {chaverecebido(donos.front()), e.idmail});
  }
}

std::vector<AnoEmails> anosdeemails(const db::Connection& bancmail) {
  // Ordered from the oldest year, six at most. Mails without a date fall into a group whose year
  // is null, which the loop leaves out.
  const db::RecordSet rs =
      bancmail.query(QStringLiteral("SELECT YEAR([DATA recebimento]), COUNT(ID) FROM [EMAIL RECEBIDO] WHERE tipo = ? "
                                    "GROUP BY YEAR([DATA recebimento]) ORDER BY YEAR([DATA recebimento]) LIMIT 6"),
                     {TipoCliente});
  std::vector<AnoEmails> anos;
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0)))
      anos.push_back({int(db::toInteger(rs.valueAt(i, 0))), int(db::toInteger(rs.valueAt(i, 1)))});
  return anos;
}

// Both deletions share one transaction, so a year does not lose its attachments while its mails
// remain. An exception leaves before the commit and reaches the caller.
void apagaano(const db::Connection& c, int ano, const QString& usuario, const QString& formulario) {
  db::Transaction tx(c.database());
  security::gravaevento(usuario, QStringLiteral("Excluiu Todos os emails do ano:") + QString::number(ano), formulario,
                        QStringLiteral("False"));
  // The attachments of the mails deleted, and theirs alone: a sent mail's,
  // or another year's, stay with their mail.
  c.execute(QStringLiteral("DELETE FROM ANEXOS WHERE idmail IN (SELECT ? || ID FROM [EMAIL RECEBIDO] "
                           "WHERE YEAR([DATA recebimento]) = ? AND tipo = ?)"),
            {PrefixoRecebido, ano, TipoCliente});
  // Has to come after the attachments, because the statement above finds their keys through these
  // very rows.
  c.execute(QStringLiteral("DELETE FROM [EMAIL RECEBIDO] WHERE YEAR([DATA recebimento]) = ? AND tipo = ?"), {ano, TipoCliente});
  tx.commit();
}

}  // namespace mail
