#pragma once
// What the RPS conversion reads beside the note form: the service-invoice
// provider of a municipality in the web-services register, and the
// municipality whose batch layout a city's generic conversion takes.

#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace fiscal {

// The provider column ("DSF", "PAULISTANA", another name, or empty for a
// column without value) of the municipality's row, by its IBGE code read
// as a number; nothing when the municipality has no row or the code is no
// number.
std::optional<QString> provedordomunicipio(const db::Connection& bnc, const QString& municipio);

// The municipality whose layout the generic conversion uses: 4314902
// converts as 3106200, 3303500 as 3301900, any other as itself.
QString municipiodoleiaute(const QString& cidade);

}  // namespace fiscal
