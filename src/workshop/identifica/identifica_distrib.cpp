// The identification sheet's opening of the seal distribution: the order in
// hand and its first seal handed to DISTRIBUIR, shown modally.

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "workshop/distribuir.h"
#include "workshop/identifica/identifica.h"
#include "workshop/seal_record.h"

namespace workshop {

void identifica::montadistribuicao(ui::FormBuilder& b) {
  // In "Dados Finais", over "Recuperar Sêlo".
  QWidget* finais = control(QStringLiteral("fr(2)"));
  CommandXPFree11 = b.add<QPushButton>(QStringLiteral("CommandXPFree11"), finais);
  CommandXPFree11->setText(QStringLiteral("Distribuir Sêlos"));
  static_cast<QGridLayout*>(finais->layout())->addWidget(CommandXPFree11, 6, 3);
  b.onClick(CommandXPFree11, &identifica::distrselo_Click);
  b.onClick(distrselo, &identifica::distrselo_Click);
}

void identifica::distrselo_Click() {
  common::Shared& sh = common::shared();
  sh.codigoselecionado = t[0]->text();
  // Loaded afresh: its loading reads the order just set.
  ui::forms().unload(QStringLiteral("DISTRIBUIR"));
  auto* d = static_cast<DISTRIBUIR*>(ui::forms().get(QStringLiteral("DISTRIBUIR")));
  if (!d) return;
  if (ordem.isOpen() && !ordem.eof() && !ordem.bof()) d->t[2]->setText(ordem[QStringLiteral("SELO INICIAL")].text());
  d->t[0]->setText(sh.codigoselecionado);
  ui::forms().show(QStringLiteral("DISTRIBUIR"), ui::ShowMode::Modal);
  // The seals it used are out of stock: the count follows.
  ui::resumeNext([&] { Label25->setText(QString::number(selosemestoque(common::bnc6()))); });
}

}  // namespace workshop
