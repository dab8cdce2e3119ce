#pragma once
// The hydrostatic test boxes m(0) to m(12) of the identification sheet:
// what leaving one of them works out (volume and maximum charge, mass loss
// against the tare, permanent deformation) over their texts.

#include <QString>
#include <array>

namespace workshop {

using CaixasTeste = std::array<QString, 13>;

// A box read as a number: decimal comma (a point is the decimal point in a
// text without a comma); a blank or a text that is no number reads 0.
double valorteste(const QString& texto);

// Leaving the working pressure m(0); teste is the box "Teste".
void saipressaotrabalho(CaixasTeste& m, bool teste, const QString& tipo);
// Leaving the full weight m(1): the volume m(3) and the maximum charge m(4).
void saipesocheio(CaixasTeste& m, const QString& tipo);
// Leaving the empty weight m(2): the mass loss m(12). True when the tare
// and the empty weight were typed alike, which the user is told.
bool saipesovazio(CaixasTeste& m);

// Leaving the permanent expansion m(8): the percentage m(9) and what it
// makes of the unit.
enum class Deformacao { Nenhuma, Aprova, Reprova };
Deformacao saiexpansao(CaixasTeste& m);

// The observations with the deformation mark added once, or its first
// occurrence taken away.
inline const QString kMarcaDeformacao = QStringLiteral(" REPROVADO POR DEFORMAÇÕES ");
QString marcadeformacao(const QString& observacao, bool reprovado);

}  // namespace workshop
