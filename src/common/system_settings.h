#pragma once
// The system settings row (table MULTAS) as the start-up loads it: every
// column by position into configuracao, and the settings read by name.

#include <QVariant>
#include <array>

namespace common {

struct SystemSettings {
  // Column i of the settings row, or 0 where it is null.
  std::array<QVariant, 71> configuracao{};

  QString senhaliberacao1;  // never logged or shown
  QString senhaliberacao2;  // never logged or shown
  QString emailauditoria;
  int auditaremail = 0;  // -1 when printed reports are copied by mail
  QString pastauninfe;
  double lucroreal = 0;  // -1 when the company is taxed on actual profit
  double percentualmora = 0;
  double percentualmulta = 0;
  double limiteretencao = 0;
  double valorlucroreal = 0;

  // Place i read as a number (a switch that is on reads -1).
  double valor(int i) const;
  // Place i read as a switch.
  bool ligado(int i) const;
};

SystemSettings& configuracoes();
void resetConfiguracoes();

}  // namespace common

namespace db {
class RecordSet;
}

namespace common {

// The settings row at the record set's current row into configuracao:
// column i into slot i (0 for a null) up to slot 70; without a current row
// every slot is 0 and lucroreal too. Then lucroreal from LUCROREAL when it
// is not null, and limiteretencao from its column (0 when null).
void copiaconfiguracao(const db::RecordSet& rsmultas);

}  // namespace common
