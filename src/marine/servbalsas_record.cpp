#include "marine/servbalsas_record.h"

#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace marine {
namespace {

const QString kChave = QStringLiteral(" WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");

db::Params chave(const FolhaVerso& f) { return {f.ordem, f.navio, f.balsa}; }

}  // namespace

std::optional<LinhaVerso> leverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& servico) {
  const db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM VERSO") + kChave + QStringLiteral(" AND SERVICO = ?"),
                                      chave(folha) + db::Params{servico});
  if (rs.count() == 0) return std::nullopt;
  LinhaVerso l;
  const auto texto = [&](const char* c) {
    const QVariant v = rs.value(QString::fromUtf8(c));
    return db::isNull(v) ? QString() : v.toString();
  };
  l.servico = texto("SERVICO");
  l.descricao = texto("DESCRICAO");
  l.ingles = texto("DESCRICAO INGLES");
  l.quantidade = db::toDouble(rs.value(QStringLiteral("QUANTIDADE")));
  l.unitario = db::toMoney(rs.value(QStringLiteral("UNIT")));
  l.total = db::toMoney(rs.value(QStringLiteral("TOTAL")));
  const QVariant data = rs.value(QStringLiteral("DATA LANCAMENTO"));
  if (!db::isNull(data)) l.lancamento = db::toDate(data);
  return l;
}

bool gravaverso(const db::Connection& bnc5, const FolhaVerso& folha, const LinhaVerso& l) {
  if (folha.ordem < 1) return false;
  db::Transaction tx(bnc5.database());
  const db::Params linha = chave(folha) + db::Params{l.servico};
  const QString onde = kChave + QStringLiteral(" AND SERVICO = ?");
  const QVariant lancamento = l.lancamento.isValid() ? QVariant(l.lancamento.startOfDay()) : QVariant();
  const db::Params valores{l.descricao, l.quantidade, QVariant::fromValue(l.unitario), QVariant::fromValue(l.total),
                           l.ingles,    lancamento};
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSO") + onde, linha)) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO VERSO (ORDEM, NAVIO, BALSA, SERVICO, DESCRICAO, QUANTIDADE, UNIT, TOTAL, "
                                "[DESCRICAO INGLES], [DATA LANCAMENTO]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 linha + valores);
  else
    bnc5.execute(QStringLiteral("UPDATE VERSO SET DESCRICAO = ?, QUANTIDADE = ?, UNIT = ?, TOTAL = ?, [DESCRICAO INGLES] = ?, "
                                "[DATA LANCAMENTO] = ?") +
                     onde,
                 valores + linha);
  tx.commit();
  return true;
}

void excluilinhaverso(const db::Connection& bnc5, int id) {
  bnc5.execute(QStringLiteral("DELETE FROM VERSO WHERE ID = ?"), {id});
}

void excluifolhaverso(const db::Connection& bnc5, const FolhaVerso& folha) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM VERSO") + kChave, chave(folha));
  bnc5.execute(QStringLiteral("DELETE FROM VERSORODAPE") + kChave, chave(folha));
  tx.commit();
}

QString leobsverso(const db::Connection& bnc5, const FolhaVerso& folha) {
  const QVariant v = bnc5.scalar(QStringLiteral("SELECT OBS FROM VERSORODAPE") + kChave, chave(folha));
  return db::isNull(v) ? QString() : v.toString();
}

void gravaobsverso(const db::Connection& bnc5, const FolhaVerso& folha, const QString& obs) {
  db::Transaction tx(bnc5.database());
  if (db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE") + kChave, chave(folha))) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO VERSORODAPE (ORDEM, NAVIO, BALSA, OBS) VALUES (?, ?, ?, ?)"),
                 chave(folha) + db::Params{obs});
  else
    bnc5.execute(QStringLiteral("UPDATE VERSORODAPE SET OBS = ?") + kChave, db::Params{obs} + chave(folha));
  tx.commit();
}

std::optional<double> numeroverso(const QString& texto) {
  if (texto.trimmed().isEmpty()) return 0.0;
  return company::numerolocal(texto);
}

db::Money totalverso(double quantidade, db::Money unitario) { return unitario * quantidade; }

}  // namespace marine
