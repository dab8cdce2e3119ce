// The identification sheet's inspection boxes ch, the final status
// "Aprovado" with its approval and reproval buttons, and the buttons that
// bring the frames "Finalizar" and "Inspeções" to the front.

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/register_values.h"
#include "workshop/identifica/identifica.h"
#include "workshop/trocapecas/trocapecas.h"

namespace workshop {
namespace {

// Runs a reaction when the mouse button goes down on a control, before
// the control itself takes the press.
class AoPressionar : public QObject {
 public:
  // The parent deletes the filter along with itself. Here the parent is the watched box, so the
  // reaction lasts as long as the box.
  AoPressionar(QObject* pai, std::function<void()> reacao) : QObject(pai), reacao_(std::move(reacao)) {}

 protected:
  // Qt reports the second press of a double click as MouseButtonDblClick, so two quick clicks run
  // the reaction twice. The base class returns false, which lets the event go on to the control.
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick) reacao_();
    return QObject::eventFilter(alvo, evento);
  }

 private:
  std::function<void()> reacao_;
};

}  // namespace

// Check2, the boxes ch and cmf must exist before this runs: they are only placed or wired here.
// The container is returned for the caller to place.
QWidget* identifica::configuraverificacoes(ui::FormBuilder& b, QWidget* pai) {
  auto* caixa = new QWidget(pai);
  auto* linha = new QHBoxLayout(caixa);
  linha->setContentsMargins(0, 0, 0, 0);

  auto* status = b.add<QGroupBox>(QStringLiteral("frstatus"), caixa);
  status->setTitle(QStringLiteral("Status Final"));
  auto* gs = new QGridLayout(status);
  gs->setVerticalSpacing(1);
  gs->addWidget(Check2, 0, 0, 1, 2);
  // Only the indexes 0 and 2 are created, and i / 2 turns them into the columns 0 and 1.
  for (auto [i, legenda] : {std::pair{0, "&Finalizar"}, {2, "Ins&p"}}) {
    QPushButton* botao = b.add(Command3D1, i, status);
    botao->setText(QString::fromUtf8(legenda));
    gs->addWidget(botao, 1, i / 2);
  }
  linha->addWidget(status);

  panx = b.add<QGroupBox>(QStringLiteral("panx"), caixa);
  panx->setTitle(QStringLiteral("Finalizar"));
  auto* gf = new QVBoxLayout(panx);
  gf->setSpacing(0);
  gf->setContentsMargins(4, 0, 4, 0);
  aprov = b.add<QPushButton>(QStringLiteral("aprov"), panx);
  aprov->setText(QStringLiteral("&Aprovado"));
  reprov = b.add<QPushButton>(QStringLiteral("reprov"), panx);
  reprov->setText(QStringLiteral("&Reprovado"));
  gf->addWidget(aprov);
  gf->addWidget(reprov);
  linha->addWidget(panx);

  // The level boxes set their checklist from the state before the click.
  for (int i : {8, 9, 10}) ch[i]->installEventFilter(new AoPressionar(ch[i], [this, i] { ch_MouseDown(i); }));
  // Set once by hand, since ch_Change keeps cmf in step with ch[17] only when the box changes.
  cmf->setVisible(ch[17]->isChecked());
  b.onKeyPress(ch, &identifica::ch_KeyPress);
  b.onChange(Check2, &identifica::Check2_Click);
  b.onClick(aprov, &identifica::aprov_Click);
  b.onClick(reprov, &identifica::reprov_Click);
  b.onClick(Command3D1, &identifica::Command3D1_Click);
  return caixa;
}

// A check box toggles on release, after this has run, so the click flips whatever presetsteste
// left in the pressed box.
void identifica::ch_MouseDown(int Index) {
  if (Index >= 8 && Index <= 10) presetsteste();
}

void identifica::ch_Change(int Index) {
  if (Index == 10 && !ch[10]->isChecked()) {
    // Runs the leaving of t[4] again, so that the next test is worked out with this box clear.
    t_LostFocus(4);
  } else if (Index == 17) {
    cmf->setVisible(ch[17]->isChecked());
  } else if (Index == 13) {
    // The charge m[4] follows the capacity t[7] while ch[13] is ticked and is "0" otherwise: with
    // a capacity of 6, ticking gives 6 and unticking gives 0. A text that is no number leaves the
    // charge alone.
    if (t[7]->text().isEmpty()) t[7]->setText(QStringLiteral("0"));
    if (!ch[13]->isChecked()) {
      m[4]->setText(QStringLiteral("0"));
    } else if (const std::optional<double> v = company::numerolocal(t[7]->text())) {
      m[4]->setText(company::textolocal(*v));
    }
  }
}

// Esc closes the sheet. Enter settles the service code before moving on: an empty code opens the
// picker, a completed code of five characters is looked up and applied, and one of another length
// is passed over without a lookup.
void identifica::ch_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  if (c3->text().isEmpty()) {
    PanServ->raise();
    PanServ->show();
    table2->setFocus();
    return;
  }
  c3->setText(completacodigo(c3->text()));
  if (c3->text().size() == 5) {
    std::optional<registers::Servico> s;
    try {
      s = registers::leservico(db::connections().get(common::chave::BNC), c3->text());
    } catch (const platform::NumberedError&) {
      common::enviatecla(9, true);  // the register cannot be read: only move on
      return;
    }
    if (!s) {
      common::exibemensagem(QStringLiteral("Não Cadastrado!"), 48, common::shared().titulomsg);
      c3->clear();
      c3->setFocus();
      return;
    }
    aplicaservico(*s);
  }
  common::enviatecla(9, true);
}

void identifica::Check2_Click() {
  if (estado(Check2) != 0) return;
  t[9]->clear();
  t[12]->clear();
}

void identifica::aprov_Click() {
  Check2->setChecked(true);
  // A hidden widget asked for the focus would take it later, on being shown, so OK is asked only
  // while visible.
  if (OK->isVisible()) OK->setFocus();
}

void identifica::reprov_Click() {
  // Cleared here too, because Check2 reports no change when it is already unticked and
  // Check2_Click would then not run.
  t[9]->clear();
  t[12]->clear();
  Check2->setChecked(false);
  if (OK->isVisible()) OK->setFocus();
}

// The parts replacement of the unit in hand, its order and unit locked there.
void identifica::peca_Click() {
  if (t[0]->text().isEmpty() || t11->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Equipamento por Favor!"));
    return;
  }
  prazos.etapa = EstadoPrazos::Pecas;
  const QString ordem = t[0]->text();
  common::shared().codigoselecionado = ordem;
  auto* troca = static_cast<trocapecas*>(ui::forms().get(QStringLiteral("trocapecas")));
  troca->T[1]->setText(ordem);
  // With the order "1234567", T[1] gets the whole text and T[3] gets "12345".
  troca->T[3]->setText(ordem.left(5));
  troca->T[5]->setText(t11->text());
  ui::forms().show(QStringLiteral("trocapecas"));
}

void identifica::Command3D1_Click(int Index) {
  // An index without a frame gives null, and the click then does nothing.
  QWidget* quadro = Index == 0 ? static_cast<QWidget*>(panx) : Index == 2 ? static_cast<QWidget*>(pan2x) : nullptr;
  if (!quadro) return;
  quadro->raise();
  quadro->show();
}

}  // namespace workshop
