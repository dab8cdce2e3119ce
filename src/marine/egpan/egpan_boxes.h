#pragma once
// The number boxes of the liferaft test forms read before a save.

#include <QList>
#include <optional>
#include <vector>

class QLineEdit;

namespace marine {

// Each box as a number, an empty one as 0. At the first box that reads as
// no number: the message "Número inválido: " with its text, the focus on
// it, and nothing.
std::optional<std::vector<double>> lecaixas(const QList<QLineEdit*>& caixas);

}  // namespace marine
