#pragma once
// The dates the authorities give their NF-e and NFC-e services, as the
// settings hold them (installation-wide, in SENHAS), delivered with the
// dates the acts published: from which day a note's authorisation is asked
// synchronously, in each environment and model (the day the asynchronous
// batch ends there), and the states where the invalidation of numbers no
// longer exists, from which day.

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Schema;
}  // namespace db

namespace fiscal {

void declareServicosSefazSchema(db::Schema& s);

// Whether a note of the model (55, 65) asks, on `dia` and in the
// environment (1 production, 2 homologation), its authorisation alone and
// synchronously. A day stored that is no date ("31/02/2027") is never one
// already come.
bool autorizacaosincrona(const db::Connection& bancsenha, int ambiente, int modelo, const QDate& dia);

// The invalidation of numbers of the state, ended on `dia`: the day it
// ended and the act that ended it; nothing where it still exists.
struct InutilizacaoExtinta {
  QDate desde;
  QString fonte;
};
std::optional<InutilizacaoExtinta> inutilizacaoextinta(const db::Connection& bancsenha, const QString& uf, const QDate& dia);

}  // namespace fiscal
