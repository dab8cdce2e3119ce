/*
 * Fills a small form with two text boxes, t(0) and t(1), and one menu action, and passes its
 * window events on to the shared security frame. Its one rule of its own is lampec_Click: the
 * order and the hose identification go out through the shared texts and the boxes of the form
 * trocapecas, which is shown last.
 */
#include "workshop/testemangueiras.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMenuBar>

#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "security/form_frame.h"
#include "workshop/trocapecas.h"

namespace workshop {

testemangueiras::testemangueiras() : ui::FormBase(QStringLiteral("testemangueiras")) {
  setWindowTitle(QStringLiteral("Ordens"));
  auto* barra = new QMenuBar(this);
  QMenu* optc = barra->addMenu(QStringLiteral("Opções"));
  optc->setObjectName(QStringLiteral("optc"));
  lampec = optc->addAction(QStringLiteral("Lanças Peças"));
  lampec->setObjectName(QStringLiteral("lampec"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->setMenuBar(barra);
  layout->addRow(QStringLiteral("Ordem Nº:"), b.add(t, 0));
  layout->addRow(QStringLiteral("Identificação:"), b.add(t, 1));
  b.onClick(lampec, &testemangueiras::lampec_Click);
  resize(420, 160);
}

void testemangueiras::Form_Load() { security::frameLoad(*this); }

void testemangueiras::Form_Activate() { security::frameActivate(*this); }

void testemangueiras::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void testemangueiras::Form_Unload(int&) { security::frameUnload(*this); }

// The shared texts first: the parts form reads them as it loads.
void testemangueiras::lampec_Click() {
  const QString ordem = t[0]->text();
  common::shared().opcaoform = QStringLiteral("M");
  common::shared().codigoselecionado = ordem;
  auto* troca = static_cast<trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  troca->T[1]->setText(ordem);
  // The first five characters of the order go to T(3): an order "1234500017" gives "12345", and a
  // shorter text is passed whole.
  troca->T[3]->setText(ordem.left(5));
  troca->T[5]->setText(t[1]->text());
  ui::forms().show(QStringLiteral("trocapecas"));
}

}  // namespace workshop
