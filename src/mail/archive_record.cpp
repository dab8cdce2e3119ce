#include "mail/archive_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"

namespace mail {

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
  lista.setRecordSource(QStringLiteral("SELECT * FROM [EMAIL RECEBIDO] WHERE origem = ? AND tipo = ? AND ID = ?"),
                        {codigo, tipo, id.toLongLong()});
  lista.refresh();
}

db::RecordSet anexosdoemail(const db::Connection& bancmail, const QString& idmail) {
  return bancmail.query(QStringLiteral("SELECT * FROM ANEXOS WHERE idmail = ?"), {idmail});
}

QString chaveanexos(const db::RecordSet& linha, bool enviado) {
  if (!enviado) return chaverecebido(db::toInteger(linha.value(QStringLiteral("ID"))));
  const QString entrada = linha[QStringLiteral("IDENTRY")].text();
  return entrada.isEmpty() ? linha[QStringLiteral("ID")].text() : entrada;
}

namespace {
const QString PrefixoRecebido = QStringLiteral("recebido:");
}  // namespace

QString chaverecebido(qint64 id) { return PrefixoRecebido + QString::number(id); }

std::vector<AnoEmails> anosdeemails(const db::Connection& bancmail) {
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

void apagaano(const db::Connection& c, int ano, const QString& usuario, const QString& formulario) {
  db::Transaction tx(c.database());
  security::gravaevento(usuario, QStringLiteral("Excluiu Todos os emails do ano:") + QString::number(ano), formulario,
                        QStringLiteral("False"));
  // The attachments of the mails deleted, and theirs alone: a sent mail's,
  // or another year's, stay with their mail.
  c.execute(QStringLiteral("DELETE FROM ANEXOS WHERE idmail IN (SELECT ? || ID FROM [EMAIL RECEBIDO] "
                           "WHERE YEAR([DATA recebimento]) = ? AND tipo = ?)"),
            {PrefixoRecebido, ano, TipoCliente});
  c.execute(QStringLiteral("DELETE FROM [EMAIL RECEBIDO] WHERE YEAR([DATA recebimento]) = ? AND tipo = ?"), {ano, TipoCliente});
  tx.commit();
}

}  // namespace mail
