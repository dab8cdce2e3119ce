#include "registers/municipio_record.h"

#include "common/fixed_fields.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace registers {

std::optional<QString> codigomunicipio(const db::Connection& bnc, const QString& cidade, const QString& uf) {
  const QVariant codigo = bnc.scalar(
      QStringLiteral(
          "SELECT [Município] FROM MUNICIPIOS WHERE ([Nome_Município] = ? AND est = ?) OR (cidade = ? AND est = ?) ORDER BY ind"),
      {cidade, uf, cidade, uf});
  if (db::isNull(codigo)) return std::nullopt;
  return db::toText(codigo);
}

QStringList estados(const db::Connection& bnc) {
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT numero, uf FROM [estados] ORDER BY uf"));
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u'-' + rs[1].text();
  return l;
}

int estadocodigo(const db::Connection& bnc, const QString& uf) {
  const QVariant codigo = bnc.scalar(QStringLiteral("SELECT numero FROM [estados] WHERE uf = ?"), {uf});
  return db::isNull(codigo) ? 0 : int(db::toInteger(codigo));
}

void listaestado(db::DataControl& lista, const QString& estado) {
  bool numero = false;
  const int uf = estado.left(2).toInt(&numero);
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT DISTINCT UF, [NOME UF], [Nome_Município], [Município], nome_distrito, NMunicipio FROM MUNICIPIOS "
                     "WHERE UF = ? ORDER BY [Nome_Município]"),
      {numero ? uf : 0});
  lista.refresh();
}

void retiraacentos(const db::Connection& bnc, const QString& legenda) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT [Nome_Município], ind, cidade FROM MUNICIPIOS ORDER BY [Nome_Município]"));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (rs[0].isNull()) continue;
    const QString nome = rs[0].text();
    const QString semacento = common::formatacampoalfa(nome, 0);
    const QVariant ind = rs[1].variant();
    if (nome.contains(u'\''))
      bnc.execute(QStringLiteral("UPDATE MUNICIPIOS SET [Nome_Município] = ? WHERE ind = ?"), {semacento, ind});
    const QString referencia = semacento.toUpper();
    // Compared to the letter: the reference differs from its old value in case alone too.
    if (rs[2].isNull() || rs[2].text().compare(referencia, Qt::CaseSensitive) != 0)
      bnc.execute(QStringLiteral("UPDATE MUNICIPIOS SET cidade = ? WHERE ind = ?"), {referencia, ind});
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Salvou cidades sem acentos"), legenda,
                        QStringLiteral("false"));
  tx.commit();
}

}  // namespace registers
