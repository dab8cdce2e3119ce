/*
 * Loads a small quote form from state that other forms leave behind: the client or quote code, the
 * year, the opener's option and the quote number. Form_Load copies these into the widgets, and the
 * other form events go on to the security frame.
 */
#include "sales/avulsos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace sales {

// The zero padding matters: 2005 gives "05", not "5", so the list texts and anoorcamento can be
// matched exactly.
QString anocurto(int ano) { return QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0')); }

avulsos::avulsos() : ui::FormBase(QStringLiteral("avulsos")) {
  setWindowTitle(QStringLiteral("Orçamentos avulsos"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Cliente/Orçamento"), b.add(t, 0));
  List2 = b.add<QComboBox>(QStringLiteral("List2"));
  layout->addRow(QStringLiteral("Ano"), List2);
  lis = b.add<QListWidget>(QStringLiteral("lis"));
  layout->addRow(QStringLiteral("Número"), lis);
  resize(420, 320);
}

void avulsos::Form_Load() {
  security::frameLoad(*this);
  common::Shared& sh = common::shared();
  const int ano = ui::clock().today().year();
  if (sh.anoorcamento.isEmpty()) sh.anoorcamento = anocurto(ano);
  t[0]->setText(sh.codigorelacionado);
  List2->clear();
  for (int a = 1990; a <= ano; ++a) List2->addItem(anocurto(a));
  if (sh.anoorcamento != QLatin1String("0")) List2->setCurrentIndex(List2->findText(sh.anoorcamento));
  lis->clear();
  // Only a five-character client code takes the option and the quote number; a code of another
  // length leaves opcao as it was and lis empty.
  if (t[0]->text().size() == 5) {
    opcao = sh.opcaoform;
    const QString numero = core::startup().numeroorcamento;
    if (numero != QLatin1String("0") && !numero.isEmpty()) {
      lis->addItem(numero);
      lis->setCurrentRow(0);
    }
  }
}

void avulsos::Form_Activate() { security::frameActivate(*this); }

void avulsos::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void avulsos::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace sales
