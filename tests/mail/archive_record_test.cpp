// The archive's received mails and their attachments after the structure
// update: the rows an earlier version's mailbox import filed under a
// mail's entry id move to the mail's own key where the stored rows tell
// the mail, and the mail lists them.

#include "mail/archive_record.h"

#include <gtest/gtest.h>

#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class AnexosAnteriores : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(
        {{"EMAILS", "EMAIL RECEBIDO"}, {"EMAILS", "EMAIL ENVIADO"}, {"EMAILS", "ANEXOS"}});
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  // A received mail as the earlier import stored it; its ID.
  qint64 recebido(const QDateTime& quando, int tipo, bool anexos = true) {
    return mail()
        .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, [DATA recebimento], tipo, origem, "
                               "[tem anexos], lida, autorizado) VALUES ('vendas@empresa.com', 'ana@cliente.com', 'Pedido', ?, ?, "
                               "'00007', ?, FALSE, TRUE) RETURNING ID"),
                {quando, tipo, anexos})
        .toLongLong();
  }
  // An attachment row under that key, with the mail's date and kind.
  void anexo(const QString& idmail, const QString& arquivo, const QVariant& quando, int tipo) {
    mail().execute(QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo, dataemail, tipo) VALUES (?, ?, ?, ?, ?)"),
                   {idmail, arquivo.section(u'/', -1), arquivo, quando, tipo});
  }
  void atualiza() { core::atualizaestrutura(database(), db::schema()); }
  // Each attachment: its key and file, in the order filed.
  QStringList chaves() {
    QStringList l;
    const db::RecordSet rs = mail().query(QStringLiteral("SELECT idmail, anexo FROM ANEXOS ORDER BY anexo"));
    for (int i = 0; i < rs.count(); ++i) l << rs.valueAt(i, 1).toString() + QStringLiteral(" ") + rs.valueAt(i, 0).toString();
    return l;
  }
};

// A mail's rows move to its key where one mail with attachments, of their
// kind and not holding any under its key, was received at their date; a
// date two mails or two entries share, a kind that differs, a sent mail's
// rows and a mail that holds its own already are left as they are. Later
// starts change nothing.
TEST_F(AnexosAnteriores, EachReceivedMailTakesTheAttachmentsTheStoredRowsGiveIt) {
  const QString pasta = QStringLiteral("/dados/documentos/");
  const QDateTime d1(QDate(2024, 3, 10), QTime(14, 5, 7)), d2(QDate(2024, 3, 11), QTime(9, 0)), d3(QDate(2024, 3, 12), QTime(9, 0)),
      d4(QDate(2024, 3, 13), QTime(9, 0));
  const qint64 um = recebido(d1, 1);
  anexo(QStringLiteral("CAF1@cliente.com"), pasta + QStringLiteral("recebidos/CAF1@cliente.com/pedido.pdf"), d1, 1);
  anexo(QStringLiteral("CAF1@cliente.com"), pasta + QStringLiteral("recebidos/CAF1@cliente.com/foto.jpg"), d1, 1);
  recebido(d1, 1, false);  // another mail of that moment, without attachments
  // Two mails of one moment.
  recebido(d2, 1);
  recebido(d2, 1);
  anexo(QStringLiteral("DUO@cliente.com"), pasta + QStringLiteral("recebidos/DUO@cliente.com/a.pdf"), d2, 1);
  // A supplier's mail; the entry of that moment a client's.
  recebido(d3, 2);
  anexo(QStringLiteral("OUTRO@x.com"), pasta + QStringLiteral("recebidos/OUTRO@x.com/b.pdf"), d3, 1);
  // A mail that lists its own already.
  const qint64 quatro = recebido(d4, 1);
  anexo(mail::chaverecebido(quatro), pasta + QStringLiteral("recebidos/") + QString::number(quatro) + QStringLiteral("/c.pdf"), d4, 1);
  anexo(QStringLiteral("VELHO@x.com"), pasta + QStringLiteral("recebidos/VELHO@x.com/d.pdf"), d4, 1);
  // A mail without a date, filed at the date an empty text stands for.
  const qint64 semdata = recebido(QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 1);
  anexo(QStringLiteral("INBOX-17"), pasta + QStringLiteral("recebidos/INBOX-17/e.pdf"), QVariant(), 1);
  // Sent mail: one imported under its entry id, one sent by the program.
  anexo(QStringLiteral("ENV1@empresa.com"), pasta + QStringLiteral("enviados/ENV1@empresa.com/proposta.pdf"), d1, 1);
  anexo(QStringLiteral("9"), QStringLiteral("/home/ana/orcamento.pdf"), d1, 1);

  const QString r = QStringLiteral("/dados/documentos/recebidos/");
  const QStringList esperadas{
      QStringLiteral("/dados/documentos/enviados/ENV1@empresa.com/proposta.pdf ENV1@empresa.com"),
      r + QString::number(quatro) + QStringLiteral("/c.pdf ") + mail::chaverecebido(quatro),
      r + QStringLiteral("CAF1@cliente.com/foto.jpg ") + mail::chaverecebido(um),
      r + QStringLiteral("CAF1@cliente.com/pedido.pdf ") + mail::chaverecebido(um),
      r + QStringLiteral("DUO@cliente.com/a.pdf DUO@cliente.com"),
      r + QStringLiteral("INBOX-17/e.pdf ") + mail::chaverecebido(semdata),
      r + QStringLiteral("OUTRO@x.com/b.pdf OUTRO@x.com"),
      r + QStringLiteral("VELHO@x.com/d.pdf VELHO@x.com"),
      QStringLiteral("/home/ana/orcamento.pdf 9"),
  };
  atualiza();
  EXPECT_EQ(chaves(), esperadas);

  // The mail lists its own attachments, as the registers' viewers find them.
  const db::RecordSet linha = mail().query(QStringLiteral("SELECT * FROM [EMAIL RECEBIDO] WHERE ID = ?"), {um});
  const db::RecordSet lista = mail::anexosdoemail(mail(), mail::chaveanexos(linha, false));
  QStringList nomes;
  for (int i = 0; i < lista.count(); ++i) nomes << lista.valueAt(i, 1).toString();
  nomes.sort();
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("foto.jpg"), QStringLiteral("pedido.pdf")}));

  // A second and a third start, the structure changed in between: an
  // entry that would move now stays.
  atualiza();
  anexo(QStringLiteral("NOVO@x.com"), pasta + QStringLiteral("recebidos/NOVO@x.com/f.pdf"), d3, 2);
  db::schema().table(QStringLiteral("EMAILS"), QStringLiteral("OUTRA")).col(QStringLiteral("x"), db::ColumnType::Int32);
  atualiza();
  QStringList depois = esperadas;
  depois.insert(depois.size() - 3, r + QStringLiteral("NOVO@x.com/f.pdf NOVO@x.com"));
  EXPECT_EQ(chaves(), depois);
}

}  // namespace
