#include "common/system_settings.h"

#include "platform/db/values.h"

namespace common {

SystemSettings& configuracoes() {
  static SystemSettings s;
  return s;
}

void resetSystemSettings() { configuracoes() = SystemSettings{}; }

double SystemSettings::valor(int i) const {
  if (i < 0 || i >= int(configuracao.size())) return 0;
  const QVariant& v = configuracao[size_t(i)];
  if (v.metaType() == QMetaType::fromType<bool>()) return v.toBool() ? -1 : 0;
  return db::toDouble(v);
}

bool SystemSettings::ligado(int i) const { return valor(i) != 0; }

}  // namespace common
