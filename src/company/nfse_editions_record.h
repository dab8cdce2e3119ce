#pragma once
// Which edition of the national NFS-e layout each environment of the
// national issuer takes from which day, as the installation's settings
// hold it: a row per environment and edition, its first day and the
// issuer's notice that set it. The days the notices published come with
// the program, each beside its notice; when the issuer's notice moves a
// day, the user moves it in "Configurações do Sistema", tab "Notas
// Fiscais", and the DPS built from then on follow it.

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
class Schema;
}  // namespace db

namespace company {

// The editions as the settings name them.
inline constexpr const char* EdicaoNfseRtc2025 = "RTC2025";
inline constexpr const char* EdicaoNfseReforma2026 = "REFORMA2026";
inline constexpr const char* EdicaoNfseRevisao2026 = "REVISAO2026";

struct EdicaoNfse {
  int ambiente = 0;  // 1 production, 2 the restricted environment (tpAmb)
  QString edicao;    // one of the names above
  QDate desde;
  QString fonte;  // the notice that set the day
};

void declareNfseEditionsSchema(db::Schema& s);

// Every row, by environment and day.
std::vector<EdicaoNfse> leedicoesnfse(const db::Connection& bancsenha);

// Writes the day and the source of each row, found by its environment
// and edition.
void gravaedicoesnfse(const db::Connection& bancsenha, const std::vector<EdicaoNfse>& edicoes);

// The edition and the environment as the user reads them.
QString nomedaedicaonfse(const QString& edicao);
QString nomedoambientenfse(int ambiente);

// Where the user moves a day, for a message to name.
inline constexpr const char* QuadroEdicoesNfse = "Edições da NFS-e nacional";

}  // namespace company
