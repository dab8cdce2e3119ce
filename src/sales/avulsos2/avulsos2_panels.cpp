// The topic quote form's stacked panels and their navigation, the floating
// editor of the header and footer texts, the help buttons, "Atualizar" and
// the menu bar in its order.

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>

#include "common/host_services.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/avulsos2/avulsos2_mouse.h"

namespace sales {

namespace {

// The menu owns the separator through its parent, but does not show it yet: the caller still has
// to add it.
QAction* separador(QMenu* menu, const char* nome) {
  auto* s = new QAction(menu);
  s->setSeparator(true);
  s->setObjectName(QString::fromLatin1(nome));
  return s;
}

}  // namespace

// Has to run after montaimpressao, which creates w, branc, excl, Impri and Enve: w is dereferenced
// here, and all five go into the ordered array.
void avulsos2::montafinalizacao(ui::FormBuilder& b, QMenu* opc) {
  finalapr = b.action(opc, "finalapr", "Aprovação &Final", Qt::Key_F4, &avulsos2::finalapr_Click);
  condic = b.action(opc, "condic", "C&ondições de Pagamento", Qt::Key_F5, &avulsos2::condic_Click);
  apr = b.action(opc, "apr", "&Aprovar Orçamento", Qt::Key_F8, &avulsos2::apr_Click);
  nfi = b.action(opc, "nfi", "Nota Fisca&l Serie U", Qt::CTRL | Qt::Key_F, &avulsos2::nfi_Click);
  natser = b.action(opc, "natser", "Nota Fiscal Serie A", {}, &avulsos2::natser_Click);
  orderdere = b.action(opc, "orderdere", "Ordem de Retirada", Qt::CTRL | Qt::Key_O, &avulsos2::orderdere_Click);
  // The cover stays out of the menu; its panel opens from the prints.
  w->setVisible(false);

  // The entries in their order; any other entry keeps its place before them.
  QAction* const ordem[] = {salv,      excl,   finalapr,  condic,
                            w,         branc,  apr,       separador(opc, "as"),
                            nfi,       natser, orderdere, separador(opc, "b"),
                            Impri,     Enve,   separador(opc, "a"), Sa};
  // Removing an action from a menu does not delete it, and adding one appends it, so each entry
  // moves to the end in the order of the array. The new separators are not in the menu yet, and
  // for them the removal does nothing.
  for (QAction* a : ordem) {
    opc->removeAction(a);
    opc->addAction(a);
  }
  // When no menu is called Ajuda, neither the separator nor the tarvo action is made.
  if (auto* ajuda = findChild<QMenu*>(QStringLiteral("Ajuda"))) {
    ajuda->addAction(separador(ajuda, "g"));
    tarvo = b.action(ajuda, "tarvo", "Sobre o Tarvendo(r)", Qt::CTRL | Qt::Key_N, &avulsos2::tarvo_Click);
  }

  // The panels.
  b.onClick(opcoes, &avulsos2::OPCOES_CLICK);
  b.onClick(Command1, &avulsos2::Command1_Click);
  b.onClick(Command5, &avulsos2::Command5_Click);
  b.onClick(Command7, &avulsos2::Command7_Click);
  b.onClick(Command6, &avulsos2::Command6_Click);
  b.onClick(CommandXPFree3, &avulsos2::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &avulsos2::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &avulsos2::CommandXPFree5_Click);
  b.onClick(Command2, &avulsos2::Command2_Click);
  b.onClick(chelp, &avulsos2::chelp_Click);
  const struct {
    QWidget* alvo;
    void (avulsos2::*passagem)();
  } passagens[] = {{CommandXPFree4, &avulsos2::CommandXPFree4_MouseMove},
                   {CommandXPFree5, &avulsos2::CommandXPFree5_MouseMove},
                   {Frame3D2, &avulsos2::Frame3D2_MouseMove}};
  for (const auto& p : passagens) {
    // Without tracking, Qt sends MouseMove only while a button is held down, and just the Enter
    // event would reach the handler.
    p.alvo->setMouseTracking(true);
    // The filter is a child of the form and goes with it, so it does not outlive the captured
    // this. The member pointer is copied into f because p ends with the loop. Passagem does not
    // eat the event, so the widget still receives it.
    p.alvo->installEventFilter(new Passagem(this, [this, f = p.passagem] { (this->*f)(); }));
  }
  vbActiveContainer1->setCaption(QStringLiteral("Cabeçalho e Rodapé"));

  // The conditions and the observation lines.
  b.onChange(ch, &avulsos2::ch_Click);
  b.onChange(Check3D2, &avulsos2::Check3D2_Click);
  b.onClick(CommandXPFree1, &avulsos2::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &avulsos2::CommandXPFree2_Click);
}

// The panel buttons and condic all come here with a fixed index. An index outside 0..2 changes
// nothing. Page 0 puts the focus on t[12] and page 2 on t[3]; page 1 sets no focus.
void avulsos2::OPCOES_CLICK(int Index) {
  if (Index < 0 || Index > 2) return;
  QWidget* painel = pansda->widget(Index);
  pansda->setCurrentWidget(painel);
  painel->raise();
  if (Index == 0)
    t[12]->setFocus();
  else if (Index == 2)
    t[3]->setFocus();
}

void avulsos2::Command1_Click() { OPCOES_CLICK(0); }

void avulsos2::Command5_Click() { OPCOES_CLICK(1); }

void avulsos2::Command7_Click() { OPCOES_CLICK(0); }

void avulsos2::Command6_Click() { OPCOES_CLICK(2); }

void avulsos2::condic_Click() { OPCOES_CLICK(0); }

void avulsos2::CommandXPFree3_Click() { salvartudo(); }

// Shows one of the two boxes and hides the other, found as 1 - Index, so Index must be 0 or 1. The
// focus is set last, on the box just shown.
void avulsos2::mostratexto(int Index) {
  RichTextBox1[Index]->setVisible(true);
  RichTextBox1[1 - Index]->setVisible(false);
  RichTextBox1[Index]->setFocus();
}

// Opens the floating panel at the first text. Only its height on the form is set, 960 twips or two
// thirds of an inch; x stays as it was. The panel is shown before mostratexto, so that the box is
// on screen when it takes the focus.
void avulsos2::CommandXPFree4_Click() {
  vbActiveContainer1->raise();
  vbActiveContainer1->move(vbActiveContainer1->x(), ui::twips(960));
  vbActiveContainer1->show();
  mostratexto(0);
}

// Uses the same panel as CommandXPFree4_Click, so with the panel already open this swaps the text
// in place.
void avulsos2::CommandXPFree5_Click() {
  vbActiveContainer1->raise();
  vbActiveContainer1->move(vbActiveContainer1->x(), ui::twips(960));
  vbActiveContainer1->show();
  mostratexto(1);
}

// Passing over the button swaps the text only while the panel is open; opening it takes a click.
// Without the test, the mouse crossing the button would pull the focus away from the field in use.
void avulsos2::CommandXPFree4_MouseMove() {
  if (vbActiveContainer1->isVisible()) mostratexto(0);
}

void avulsos2::CommandXPFree5_MouseMove() {
  if (vbActiveContainer1->isVisible()) mostratexto(1);
}

// Does on a mouse move over the frame what Form_Activate does when the form comes to the front.
void avulsos2::Frame3D2_MouseMove() { recolhegrfd(); }

void avulsos2::Command2_Click() {
  ui::dialogs().msgBox(QStringLiteral("Não Implementado"), ui::vbOKOnly, QCoreApplication::applicationName());
}

void avulsos2::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

// The form is opened by name, and the registry is asked first, so the entry does nothing while no
// form of that name is registered.
void avulsos2::tarvo_Click() {
  if (ui::forms().has(QStringLiteral("Tarvendo"))) ui::forms().show(QStringLiteral("Tarvendo"), ui::ShowMode::Modal);
}

}  // namespace sales
