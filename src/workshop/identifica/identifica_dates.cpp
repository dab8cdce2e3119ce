// The identification sheet's timer tm: the unit's next maintenance, charge
// validity and next test, worked out whenever the sheet asks for them.

#include <QCheckBox>
#include <QLineEdit>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/ui/clock.h"
#include "registers/register_values.h"
#include "workshop/identifica/identifica.h"

namespace workshop {

// Gathers the state of the sheet, lets tickprazos decide what is due and writes back the dates it
// returns. The stage in prazos carries over from one tick to the next, and other handlers set it
// when a type, a date or the parts change. The two lookups are handed over as functions, so they
// run only if tickprazos calls them.
void identifica::tm_Timer() {
  EntradaPrazos e;
  e.c3 = c3->text();
  e.t0 = t[0]->text();
  e.t4 = t[4]->text();
  e.aprovado = estado(Check2) != 0;
  e.teste = estado(ch[10]) == 1;
  e.hoje = ui::clock().today();
  ConsultasPrazos consultas;
  consultas.servico = [](const QString& codigo) -> std::optional<PeriodosServico> {
    const std::optional<registers::Servico> s = registers::leservico(db::connections().get(common::chave::BNC), codigo);
    if (!s) return std::nullopt;
    return PeriodosServico{int(s->periodoinspecao), int(s->validadecarga), int(s->periodoteste)};
  };
  // An empty outer value means no such order, an empty inner one an order without a valid exit
  // date. The member ordem is loaded again on the way.
  consultas.ordem = [this](const QString& numero) -> std::optional<std::optional<QDate>> {
    ordem = abreordemident(db::connections().get(common::chave::BNC4), numero);
    if (ordem.count() == 0) return std::nullopt;
    const db::Value saida = ordem[QStringLiteral("DATA SAIDA")];
    if (saida.isNull() || !saida.toDate().isValid()) return std::optional<QDate>();
    return std::optional<QDate>(saida.toDate());
  };
  const PassoPrazos r = tickprazos(prazos, e, consultas);
  if (r.acao == PassoPrazos::Nada) return;
  const auto poe = [](QLineEdit* w, const QString& v) {
    // An equal text is not written, which would move the cursor of a box in use.
    if (w->text() != v) w->setText(v);
  };
  poe(t[9], r.t9);
  poe(t[25], r.t25);
  poe(t[12], r.t12);
  if (r.marcateste) marca(ch[10], 1);
  if (r.aplica) presetsteste();
}

}  // namespace workshop
