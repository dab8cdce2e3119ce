// The exit rule of the note form's text boxes: the steps of each field
// left, in their fixed order, under one failure guard.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/dates.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"

namespace fiscal {

// The time of day that readDayMonthYear returns is dropped, so callers compare whole days.
// Unreadable text gives an empty result instead of an error.
std::optional<QDate> datadotexto(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// The strict form of datadotexto, for steps that cannot go on without a date: error 13 leaves the
// running step and reaches falhasaida.
QDate datarequerida(const QString& texto) {
  const std::optional<QDate> d = datadotexto(texto);
  if (!d) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  return *d;
}

// The steps are only registered here and by the passos methods; they execute in r.run at the end.
// That is why they can capture locals by reference, and why a step sees what earlier steps wrote
// into the boxes. The step numbers serve as jump targets for the passos methods, so renumbering
// one means checking the jumps too.
void pedidos::t_LostFocus(int Index) {
  common::Shared& s = common::shared();
  const int modo = s.tiponota;
  ui::StepRunner r;
  const auto encerra = [&r] { r.jump(FimDaSaida); };
  const auto em = [Index](std::initializer_list<int> indices) {
    for (int i : indices)
      if (i == Index) return true;
    return false;
  };
  bool recusa = false;

  r.step(5, [&] { s.textoaux.clear(); });
  r.step(10, [&] {
    if (Index == 52 && !texto(52).isEmpty()) Check4->setChecked(true);
  });
  r.step(20, [&] {
    if (Index >= 70 && Index <= 79) {
      QString d = texto(Index);
      escreve(Index, common::formatadata(d));
    }
  });
  passosparcelas(r, Index);
  passosreferencia(r, Index, encerra);
  passosnatureza(r, Index, encerra);

  // The emission date may not be earlier than the last note's; a date
  // that cannot be compared is refused as well.
  r.step(70, [&] {
    recusa = false;
    if (Index != 1 || estado.notacarregada || texto(1).isEmpty()) return;
    // Set before the comparison on purpose: if datarequerida throws, the assignment below never
    // happens, recusa stays true, and step 71 still refuses the date.
    recusa = true;
    recusa = datarequerida(texto(1)) < estado.dataultimanota;
  });
  r.step(71, [&] {
    if (!recusa) return;
    common::exibemensagem(QStringLiteral("Data de Emissao Invalida (Menor que a data da ultima nota)"), 48, s.titulomsg);
    escreve(1, QString());
    t[1]->setFocus();
    encerra();
  });

  passosclassificacao(r, Index, encerra);

  r.step(110, [&] {
    QString texto1 = texto(Index);
    escreve(Index, common::padronizatexto(texto1));
  });
  r.step(120, [&] {
    if (Index != 8) return;
    // Text that already has a hyphen is left alone, so leaving the box a second time does not mask
    // it again.
    if (!texto(8).contains(u'-')) escreve(8, common::aplicamascara(texto(8), QStringLiteral("@@@-@@@@")));
    encerra();
  });
  r.step(130, [&] {
    if (Index == 10 && codigoitem()) encerra();
  });
  passosestadoveiculo(r, Index);
  passosorcamento(r, Index, encerra);
  passostransporte(r, Index, encerra);
  passoscliente(r, Index, encerra);
  r.step(190, [&] {
    if (Index == 29 && perf->isVisible()) perf->setFocus();
  });
  passosnumero(r, Index, encerra);
  r.step(210, [&] {
    // Mostly reached for a loaded note, which step 70 lets through; on other notes an unreadable
    // date has already been cleared and ended by step 71.
    if (Index == 1 && !texto(1).isEmpty() && !datadotexto(texto(1))) {
      common::exibemensagem(QStringLiteral("Data Invalida!!"), 48, s.titulomsg);
      t[1]->setFocus();
    }
  });
  r.step(220, [&] {
    if (em({15, 35, 38})) {
      QString d = texto(Index);
      escreve(Index, common::formatadata(d));
    }
  });
  passoslote(r, Index, encerra);
  r.step(240, [&] {
    if (modo != 4) return;
    zera({32, 7, 33, 35, 34, 36});
  });

  r.run(falhasaida);
}

// A failed step is reported and the run goes on with the next one, so later steps must cope with
// work a failed step left undone.
ui::StepRunner::Decision falhasaida(int, const platform::NumberedError& e) {
  ui::dialogs().msgBox(
      (QStringLiteral("Erro em Lost na linha 0 %1").arg(e.number()) + QStringLiteral(" - ") + platform::errorText(e)),
      ui::vbExclamation | ui::vbOKOnly, QStringLiteral("t_lostfocus"));
  return ui::StepRunner::next();
}

}  // namespace fiscal
