#pragma once
// The parts reports of one service order: the parts replaced on its units
// (summed per part, or unit by unit for a chosen set of services) and the
// parts linked to the services of its units, staged in mestre2's PECASCIL
// and printed by the sheet identifica and by "Lançar Peças".

#include <QString>
#include <functional>
#include <optional>

namespace workshop {

class identifica;

// The services a run limits the order's units to, in the order the staging
// procedures take them; all four on takes every unit with any of them.
struct Servicos {
  bool recarga = false, teste = false, pintura = false, inspecao = false;
  bool todos() const { return recarga && teste && pintura && inspecao; }
};

// The items of the sheet's "&Peças Substituidas" and "Relação de Peças
// Vinculadas ao Serviços", each running its report with its services.
void montarelatoriospecas(identifica& f);

// The replaced parts of the order in t(0): asks "Sintética por Peça?" and
// prints the parts summed per part (pecacil2) or unit by unit for the units
// with exactly these services (pecascil). An empty t(0) does nothing.
void preparapecascil(identifica& f, const Servicos& s);
// The parts linked to the services of the order in the services panel's
// t1(1), for the units of these services (pecaser2).
void preparapecasvinculadas(identifica& f, const Servicos& s);

// The staging procedures of the linked parts: the key that stages the
// order's attributed parts, and the names of the plain and the complete
// staging of its units.
struct EstagioVinculadas {
  QString chavepecas;
  QString simples;
  QString completo;
};
// Stages the parts attributed to the order's units of these services into
// PECASCIL and answers how many rows it holds; nullopt when a step failed
// (its procedure already said so).
std::optional<qint64> estagiapecasvinculadas(const QString& ordem, const Servicos& s, const EstagioVinculadas& nomes);

// Runs `trabalho` (staging and printing) holding the station-wide staging
// lock; when another station keeps it, says so and does nothing.
void comestagio(const std::function<void()>& trabalho);

}  // namespace workshop
