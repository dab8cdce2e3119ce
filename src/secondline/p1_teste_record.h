#pragma once
// The hydrostatic test results of a second-line cylinder as its boxes hold
// them: numbers written the Brazilian way (decimal comma), the deformation
// percentage and its limit, and the deformation remark of the cylinder.

#include <QString>
#include <optional>

namespace secondline {

// A number typed with a decimal comma ("30", "3,1", "1.234,5"); nullopt for
// a text that is no number (two commas, letters, empty).
std::optional<double> numerobr(const QString& texto);
// The number as the boxes show it: up to 15 significant digits, decimal
// comma ("10", "13,3333333333333").
QString textobr(double valor);

// The permanent expansion as a percentage of the total; nullopt when the
// total is not above zero or the permanent expansion is not below it.
std::optional<double> percentualdeformacao(double total, double permanente);
// Above 10 per cent the cylinder fails; 10 itself passes.
inline constexpr double kLimiteDeformacao = 10;

// The remark of a cylinder that failed on deformation.
inline const QString kReprovadoDeformacao = QStringLiteral(" REPROVADO POR DEFORMAÇÕES ");
// The remark added once at the end of the text (failed), or its first
// occurrence cut out (passed).
QString marcadeformacao(const QString& observacao, bool reprovado);

}  // namespace secondline
