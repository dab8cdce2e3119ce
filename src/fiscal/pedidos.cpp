/*
 * Builds a small note form holding two remarks boxes and the ways into the registers of natures
 * and of standard remarks. The four remarks buttons end in observacoes, which leaves a target code
 * in the shared state, "1" or "2", before it fetches and opens the CADOB form modally. The right
 * to open the natures is asked again at each click. The service frame Frame1 follows the shared
 * note type when the form is activated, so the type must be set before then.
 */
#include "fiscal/pedidos.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/twips.h"

namespace fiscal {
namespace {

// The register of natures, while the main window grants it.
bool naturezaspermitidas() { return common::itemprincipalativo(QStringLiteral("nat")); }

}  // namespace

pedidos::pedidos() : ui::FormBase(QStringLiteral("pedidos")) {
  setWindowTitle(QStringLiteral("Nota Fiscal"));
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  nat = opcoes->addAction(QStringLiteral("Cadastrar Natureza de Operação"));
  nat->setObjectName(QStringLiteral("nat"));
  nat->setShortcut(QKeySequence(Qt::Key_F3));

  ui::FormBuilder b(*this);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"));
  Command1->setText(QStringLiteral("..."));
  auto* obs = b.add<QGroupBox>(QStringLiteral("Frame2"));
  obs->setTitle(QStringLiteral("Obs"));
  t16 = b.add<QPlainTextEdit>(QStringLiteral("t(16)"), obs);
  // Without this, Tab would be typed into the text instead of moving to the next control.
  t16->setTabChangesFocus(true);
  CommandXPFree20 = b.add<QPushButton>(QStringLiteral("CommandXPFree20"), obs);
  CommandXPFree21 = b.add<QPushButton>(QStringLiteral("CommandXPFree21"), obs);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"));
  Frame1->setTitle(QStringLiteral("Descrição dos serviços e Observações."));
  t49 = b.add<QPlainTextEdit>(QStringLiteral("t(49)"), Frame1);
  t49->setTabChangesFocus(true);
  CommandXPFree23 = b.add<QPushButton>(QStringLiteral("CommandXPFree23"), Frame1);
  CommandXPFree24 = b.add<QPushButton>(QStringLiteral("CommandXPFree24"), Frame1);
  // The button numbers cross over: 20 and 24 keep remarks, 21 and 23 pick them, one of each kind
  // per frame.
  for (QPushButton* c : {CommandXPFree20, CommandXPFree24}) c->setText(QStringLiteral("Cadastrar Observações"));
  for (QPushButton* c : {CommandXPFree21, CommandXPFree23}) c->setText(QStringLiteral("Selecionar Observações"));

  b.onClick(nat, &pedidos::nat_Click);
  b.onClick(Command1, &pedidos::Command1_Click);
  b.onClick(CommandXPFree20, [this] { observacoes(QStringLiteral("2"), false); });
  b.onClick(CommandXPFree24, [this] { observacoes(QStringLiteral("1"), false); });
  b.onClick(CommandXPFree21, [this] { observacoes(QStringLiteral("2"), true); });
  // The note type and the provider are read at the click, not when the form is built, so the
  // target follows the note then in hand.
  b.onClick(CommandXPFree23, [this] {
    // A service invoice of the first provider layout keeps its remarks in t(16).
    const bool nfse = common::shared().tiponota == 4 && common::empresa().provedornfse == 1;
    observacoes(nfse ? QStringLiteral("2") : QStringLiteral("1"), true);
  });

  // A frame's text stands over its two buttons; the stretch takes the rest of the row, so the
  // buttons stay packed at the left.
  const auto caixa = [](QGroupBox* frame, QPlainTextEdit* texto, QPushButton* a, QPushButton* b2) {
    auto* l = new QVBoxLayout(frame);
    l->addWidget(texto);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(a);
    botoes->addWidget(b2);
    botoes->addStretch();
    l->addLayout(botoes);
  };
  caixa(obs, t16, CommandXPFree20, CommandXPFree21);
  caixa(Frame1, t49, CommandXPFree24, CommandXPFree23);
  auto* natureza = new QHBoxLayout;
  natureza->addWidget(new QLabel(QStringLiteral("Natureza de Operação"), this));
  natureza->addWidget(Command1);
  natureza->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(natureza);
  layout->addWidget(Frame1);
  layout->addWidget(obs);
  resize(640, 480);
}

void pedidos::Form_Activate() {
  // The service invoice shows its service description.
  Frame1->setVisible(common::shared().tiponota == 4);
}

void pedidos::nat_Click() {
  if (!naturezaspermitidas()) {
    common::exibemensagem(QStringLiteral("Você Não tem Permissão para Cadastrar Naturezas de Operação"));
    return;
  }
  ui::forms().show(QStringLiteral("naturezas"));
}

// The short way to the natures: without the right it does nothing, while the menu entry explains
// the refusal.
void pedidos::Command1_Click() {
  if (naturezaspermitidas()) ui::forms().show(QStringLiteral("naturezas"));
}

void pedidos::observacoes(const QString& alvo, bool escolha) {
  // Set before the fetch, so the target is in place by the time CADOB is opened; it stays changed
  // even when no such form is found.
  common::shared().opcaoform = alvo;
  ui::FormBase* cadob = ui::forms().get(QStringLiteral("CADOB"));
  if (!cadob) return;
  // The register's controls are altered in picking mode only; they are looked up by name, and one
  // that is absent is skipped.
  if (escolha) {
    // The register picks: its box and Ok are put away under its grid.
    for (const char* nome : {"t(0)", "CommandXPFree20"})
      if (QWidget* c = cadob->control(QString::fromLatin1(nome))) c->setEnabled(false);
    cadob->setWindowTitle(QStringLiteral("Selecione"));
    if (auto* legenda = cadob->control<QLabel>(QStringLiteral("Label1")))
      legenda->setText(QStringLiteral("De duplo click para selecionar!!"));
    if (QWidget* grade = cadob->control(QStringLiteral("DataGrid1"))) {
      grade->raise();
      grade->setGeometry(grade->x(), ui::twips(240), grade->width(), grade->height() * 2);
    }
  }
  ui::forms().show(QStringLiteral("CADOB"), ui::ShowMode::Modal);
}

}  // namespace fiscal
