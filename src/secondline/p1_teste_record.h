#pragma once
// The hydrostatic test result of a second-line cylinder: the deformation
// percentage and its limit.

#include <optional>

namespace secondline {

// The permanent expansion as a percentage of the total; nullopt when the
// total is not above zero or the permanent expansion is not below it.
std::optional<double> percentualdeformacao(double total, double permanente);
// Above 10 per cent the cylinder fails; 10 itself passes.
inline constexpr double kLimiteDeformacao = 10;

}  // namespace secondline
