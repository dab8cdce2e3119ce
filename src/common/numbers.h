#pragma once
// Numbers as users type and read them: pt_BR, a decimal comma.

#include <QString>
#include <optional>

namespace common {

// A typed number: decimal comma, thousands points allowed ("1.234,5");
// a text without a comma that the pt_BR reading refuses is read with a
// decimal point ("30.5"). Spaces around it are allowed. Empty or
// unreadable texts, and infinities, give nullopt.
std::optional<double> numeroptbr(const QString& texto);

// A number as the boxes show it: up to 15 significant digits, decimal
// comma, no thousands separator ("13,3333333333333", "10", "0").
QString textoptbr(double valor);

}  // namespace common
