#include "registers/municipio_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace registers {

std::optional<QString> codigomunicipio(const db::Connection& bnc, const QString& cidade, const QString& uf) {
  const QVariant codigo = bnc.scalar(
      QStringLiteral(
          "SELECT [Município] FROM MUNICIPIOS WHERE ([Nome_Município] = ? AND est = ?) OR (cidade = ? AND est = ?) ORDER BY ind"),
      {cidade, uf, cidade, uf});
  if (db::isNull(codigo)) return std::nullopt;
  return db::toText(codigo);
}

void listamunicipios(db::DataControl& lista, const QString& nome) {
  lista.setConnectionKey(common::chave::BNC);
  lista.setRecordSource(
      QStringLiteral("SELECT UF, [NOME UF], [Nome_Município], [Município], nome_distrito, NMunicipio FROM MUNICIPIOS "
                     "WHERE [Nome_Município] LIKE '%' || ? || '%' ORDER BY [Nome_Município]"),
      {db::escapeLike(nome)});
  lista.refresh();
}

}  // namespace registers
