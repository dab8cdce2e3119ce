/*
 * Keeps one SystemSettings object for the process; copiaconfiguracao fills its slots by column
 * position, and valor and ligado read them back as numbers or switches.
 */
#include "common/system_settings.h"

#include <algorithm>

#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace common {

SystemSettings& configuracoes() {
  static SystemSettings s;
  return s;
}

void resetConfiguracoes() { configuracoes() = SystemSettings{}; }

double SystemSettings::valor(int i) const {
  if (i < 0 || i >= int(configuracao.size())) return 0;
  const QVariant& v = configuracao[size_t(i)];
  // A stored true reads as -1 and not 1, so a caller testing for 1 would miss it.
  if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool() ? -1 : 0;
  return db::toDouble(v);
}

bool SystemSettings::ligado(int i) const { return valor(i) != 0; }

}  // namespace common

namespace common {

void copiaconfiguracao(const db::RecordSet& rs) {
  SystemSettings& c = configuracoes();
  if (!rs.isOpen() || rs.bof() || rs.eof()) {
    c.configuracao.fill(QVariant(0));
    c.lucroreal = 0;
    return;
  }
  // A row of 80 columns fills slots 0 to 70; a row of 50 leaves slots 50 to 70 as they were.
  const int colunas = std::min(rs.fieldCount(), int(c.configuracao.size()));
  for (int i = 0; i < colunas; ++i) {
    const QVariant v = rs.value(i);
    c.configuracao[size_t(i)] = db::isNull(v) ? QVariant(0) : v;
  }
  const int lucro = rs.fieldIndex(QStringLiteral("LUCROREAL"));
  // A missing or null LUCROREAL keeps the previous lucroreal.
  if (lucro >= 0 && !db::isNull(rs.value(lucro))) c.lucroreal = db::toFlag(rs.value(lucro)) ? -1 : 0;
  const int limite = rs.fieldIndex(QStringLiteral("limiteretencao"));
  c.limiteretencao = limite >= 0 ? db::toDouble(rs.value(limite)) : 0;
}

}  // namespace common
