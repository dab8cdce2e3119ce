// The quote's totals column, recounted from the stored lines: the value,
// the discount as a percentage and as an amount, the average discount.

#include <QLineEdit>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/resume_next.h"
#include "registers/amount_boxes.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"

namespace sales {

void avulsos::Timer1_Timer() {
  common::Shared& s = common::shared();
  const QString orcamento = codigo();
  std::optional<OrcamentoLido> o;
  if (temcabecalho) ui::resumeNext([&] { o = leorcamento(common::bnc7(), orcamento); });
  if (o && somentequemfez(o->usuario)) return;
  if (s.etapa != 2 && s.etapa != 4) {
    s.etapa = 0;
    return;
  }
  // The worklist of quotes to make is kept current by every recount.
  ui::resumeNext([&] { data5->refresh(); });
  TOTAL->setText(QStringLiteral("0"));
  SomaOrcamento soma;
  try {
    soma = somaorcamento(common::bnc7(), orcamento);
  } catch (const std::exception&) {
    // A failed recount leaves the value at 0 and the other boxes as they were.
    s.etapa = 0;
    return;
  }
  if (!soma.temlinhas) {
    s.etapa = 0;
    return;
  }
  db::Money total = soma.soma;
  M[3]->setText(soma.media ? formata(*soma.media, 2) : QStringLiteral("0"));
  if (desconto->text().isEmpty()) desconto->setText(QStringLiteral("0"));
  if (s.etapa == 2) {
    const std::optional<double> d = registers::numerocaixa(desconto->text());
    if (const std::optional<DescontoOrcamento> r = d ? descontopercentual(total, *d) : std::nullopt) {
      M[6]->setText(formata(r->valor.toDouble(), 4));
      total = r->total;
    }
  } else {
    if (M[6]->text().isEmpty()) M[6]->setText(QStringLiteral("0"));
    const std::optional<double> v = registers::numerocaixa(M[6]->text());
    if (const std::optional<DescontoOrcamento> r = v ? descontoemvalor(total, db::Money::fromDouble(*v)) : std::nullopt) {
      desconto->setText(formata(r->percentual, 4));
      total = r->total;
    }
  }
  s.etapa = 0;
  TOTAL->setText(total.format());
}

void avulsos::desconto_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  KeyAscii = registers::filtravalor(desconto->text(), KeyAscii);
  if (KeyAscii == 13) M[6]->setFocus();
}

void avulsos::desconto_LostFocus() {
  common::shared().etapa = 2;
  Timer1_Timer();
}

}  // namespace sales
