#include "marine/osnavio_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

const QString kLinha = QStringLiteral(" FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ? AND [numero de serie] = ?");

bool existe(const db::Connection& bnc5, int numero) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios] WHERE id = ?"), {numero})) > 0;
}

QVariant dia(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QVariant();
  QDate d;
  try {
    d = db::dateFromText(texto);
  } catch (const db::DbError&) {
    return QVariant();
  }
  if (!d.isValid()) return QVariant();
  return d;
}

}  // namespace

std::optional<CabecalhoOS> leosnavio(const db::Connection& bnc5, int numero) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [ordem servico navios] WHERE id = ?"), {numero});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  CabecalhoOS c;
  c.numero = rs["id"].text();
  c.cliente = rs["cliente"].text();
  c.navio = rs["numero navio"].text();
  c.tipogas = rs["tipo gas"].text();
  c.capacidade = rs["capacidade nominal"].text();
  c.data = rs["data"].isNull() ? QString() : rs["data"].toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return c;
}

int gravaosnavio(const db::Connection& bnc5, const CabecalhoOS& c) {
  db::Transaction tx(bnc5.database());
  bool ok = false;
  int numero = c.numero.trimmed().toInt(&ok);
  const db::Params valores{c.cliente, c.navio.trimmed().toInt(), c.tipogas, c.capacidade, dia(c.data)};
  if (ok && existe(bnc5, numero)) {
    bnc5.execute(QStringLiteral("UPDATE [ordem servico navios] SET cliente = ?, [numero navio] = ?, [tipo gas] = ?, "
                                "[capacidade nominal] = ?, data = ? WHERE id = ?"),
                 valores + db::Params{numero});
  } else {
    numero =
        int(db::toInteger(bnc5.scalar(QStringLiteral("INSERT INTO [ordem servico navios] (cliente, [numero navio], [tipo gas], "
                                                     "[capacidade nominal], data) VALUES (?, ?, ?, ?, ?) RETURNING id"),
                                      valores)));
  }
  tx.commit();
  return numero;
}

bool excluiosnavio(const db::Connection& bnc5, int numero) {
  db::Transaction tx(bnc5.database());
  if (!existe(bnc5, numero)) return false;
  bnc5.execute(QStringLiteral("DELETE FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?"), {numero});
  bnc5.execute(QStringLiteral("DELETE FROM [ordem servico navios] WHERE id = ?"), {numero});
  tx.commit();
  return true;
}

void gravalinhaos(const db::Connection& bnc5, int numero, const LinhaOS& l) {
  db::Transaction tx(bnc5.database());
  // The next line number is taken first: its lock, held to the commit, also
  // keeps another station from adding the same serial number meanwhile.
  const qint64 item = db::next_number(bnc5, QStringLiteral("ORDEM SERVICO NAVIOS DADOS"), QStringLiteral("item"),
                                      {QStringLiteral(" AND ordemid = ?"), {numero}});
  const qint64 tem = db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*)") + kLinha, {numero, l.serie}));
  if (tem == 0) {
    bnc5.execute(QStringLiteral("INSERT INTO [ORDEM SERVICO NAVIOS DADOS] (ordemid, item, [numero de serie]) VALUES (?, ?, ?)"),
                 {numero, item, l.serie});
  }
  bnc5.execute(QStringLiteral("UPDATE [ORDEM SERVICO NAVIOS DADOS] SET [ultimo teste] = ?, tara = ?, [peso atual] = ?, "
                              "temperatura = ?, pressao = ?, observacao = ? WHERE ordemid = ? AND [numero de serie] = ?"),
               {l.ultimoteste, l.tara, l.pesoatual, l.temperatura, l.pressao, l.observacao, numero, l.serie});
  tx.commit();
}

void excluilinhaos(const db::Connection& bnc5, int numero, const QString& serie, const QString& formulario) {
  bnc5.execute(QStringLiteral("DELETE") + kLinha, {numero, serie});
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + serie + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
}

}  // namespace marine
