#pragma once
// Runs one of the program's stored procedures by name on a key of the
// connection set, with up to seven values in the order of its parameters.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace common {

// Up to seven values; std::nullopt marks a position left out (an empty
// text or a null is a value and is sent).
using ProcedureValues = std::vector<std::optional<QVariant>>;

// The key is upper-cased in the caller's variable. The procedure runs in one
// transaction (a savepoint inside the caller's), within 30 seconds. A
// failure shows "Detectado erro em Procedure: ..." with the step and the
// error, leaves nothing of the procedure behind and returns false.
bool executaprocedure(QString& chave, const QString& procedure, const ProcedureValues& valores = {});
bool executaprocedure(const QString& chave, const QString& procedure, const ProcedureValues& valores = {});

// The time a procedure may run, in milliseconds (tests shorten it).
void setProcedureTimeout(int ms);

}  // namespace common
