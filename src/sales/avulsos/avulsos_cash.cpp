// The quote form's cash posting: the cash panel "Selecione o Caixa", opened
// from "Lançar este Valor no Caixa" (F9) or "Lançar no Caixa", posts the
// quote's value into an open register and marks the quote paid.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/system_settings.h"
#include "finance/cash_book_notice.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "sales/avulsos/avulsos.h"
#include "sales/cash_posting_record.h"
#include "sales/counter_sale_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

namespace {

// The layout under `raiz` that holds `w` itself.
QLayout* layoutde(QLayout* raiz, QWidget* w) {
  // Items that are widgets or spacers give a null layout in the recursion below, so null has to be
  // accepted here.
  if (!raiz) return nullptr;
  // indexOf sees only the direct items of a layout, which is why nested ones are searched one by
  // one, depth first.
  if (raiz->indexOf(w) >= 0) return raiz;
  for (int i = 0; i < raiz->count(); ++i)
    if (QLayout* achado = layoutde(raiz->itemAt(i)->layout(), w)) return achado;
  return nullptr;
}

// A quote finalised with a purpose is not posted.
void recusafinalizado(const QString& finalidade) {
  common::exibemensagem(QStringLiteral("Este Orçamento Já foi Finalizado com a Finalidade de :") + finalidade +
                        QStringLiteral(" E Não Pode Ser Lançado no Caixa!!"));
}

}  // namespace

// Builds the cash panel and its two openers, and wires them: the menu item and the button both run
// lacc_Click, which shows the panel, and "Ok" runs CommandXPFree5_Click, which posts. The menu
// "opc", the action sa, the box gr, the buttons beside the new one and xdata must already exist.
void avulsos::montacaixa() {
  ui::FormBuilder b(*this);
  // In "&Opções", above the separator before "Fechar".
  auto* opc = findChild<QMenu*>(QStringLiteral("opc"));
  lacc = registers::itemmenu(opc, "lacc", "Lançar este Valor no Caixa", QKeySequence(Qt::Key_F9));
  const QList<QAction*> itens = opc->actions();
  // The list is a copy taken before lacc is moved, so its indexes stay good after removeAction.
  // With sa at 6, lacc goes in front of item 5, the separator. If sa is not found the index is -1
  // and lacc stays where itemmenu put it.
  const qsizetype fechar = itens.indexOf(sa);
  if (fechar > 0) {
    opc->removeAction(lacc);
    opc->insertAction(itens.at(fechar - 1), lacc);
  }
  // Beside the cover and envelope buttons.
  CommandXPFree12 = b.add<QPushButton>(QStringLiteral("CommandXPFree12"), gr);
  CommandXPFree12->setText(QStringLiteral("Lançar no Caixa"));
  // Takes the place of CommandXPFree10, which moves one to the right. Should that button not be in
  // this layout, indexOf gives -1 and insertWidget appends at the end.
  if (auto* l = qobject_cast<QBoxLayout*>(layoutde(gr->layout(), CommandXPFree9)))
    l->insertWidget(l->indexOf(CommandXPFree10), CommandXPFree12);

  vbActiveContainer1 = painel(b, "vbActiveContainer1", "Selecione o Caixa", 380, 200);
  auto* g = new QGridLayout(vbActiveContainer1);
  g->setContentsMargins(8, 24, 8, 8);
  g->addWidget(new QLabel(QStringLiteral("Data do Lancamento:"), vbActiveContainer1), 0, 0);
  Text7 = b.add<QLineEdit>(QStringLiteral("Text7"), vbActiveContainer1);
  Text7->setMaxLength(10);
  ui::fitBoxToLength(*Text7);
  g->addWidget(Text7, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Caixa:"), vbActiveContainer1), 1, 0);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), vbActiveContainer1);
  g->addWidget(Combo1, 1, 1, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("C. custo"), vbActiveContainer1), 2, 0);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), vbActiveContainer1);
  Text2->setMaxLength(20);
  ui::fitBoxToLength(*Text2);
  g->addWidget(Text2, 2, 1);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbActiveContainer1);
  Text3->setMaxLength(35);
  g->addWidget(Text3, 2, 2);
  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), vbActiveContainer1);
  Check3->setText(QStringLiteral("Saldo da Empresa"));
  g->addWidget(Check3, 3, 1);
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), vbActiveContainer1);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  g->addWidget(Check2, 3, 2);
  auto* botoes = new QHBoxLayout;
  // The pointer comes by reference so that the form's member is set, as the onClick calls below
  // and the later enabling and disabling use it.
  const auto botao = [&](QPushButton*& p, const char* nome, const char* texto) {
    p = b.add<QPushButton>(QString::fromLatin1(nome), vbActiveContainer1);
    p->setText(QString::fromUtf8(texto));
    botoes->addWidget(p);
  };
  botao(CommandXPFree5, "CommandXPFree5", "Ok");
  botao(CommandXPFree13, "CommandXPFree13", "Recibo / Pedido de Venda");
  botao(CommandXPFree14, "CommandXPFree14", "Fechar");
  g->addLayout(botoes, 4, 0, 1, 3);
  // Grows the panel where its contents need more and never shrinks it: a hint of 410 x 180 against
  // a size of 380 x 200 gives 410 x 200.
  vbActiveContainer1->resize(vbActiveContainer1->sizeHint().expandedTo(vbActiveContainer1->size()));

  b.onClick(lacc, &avulsos::lacc_Click);
  b.onClick(CommandXPFree12, &avulsos::lacc_Click);
  b.onClick(CommandXPFree5, &avulsos::CommandXPFree5_Click);
  b.onClick(CommandXPFree13, &avulsos::CommandXPFree13_Click);
  b.onClick(CommandXPFree14, &avulsos::CommandXPFree14_Click);
  b.onLostFocus(Text7, &avulsos::Text7_LostFocus);
  b.onKeyPress(Text2, &avulsos::Text2_KeyPress);
  // Closing the panel only hides it, so its boxes keep their contents and the next lacc_Click can
  // show it again.
  connect(vbActiveContainer1, &ui::FloatingPanel::closed, vbActiveContainer1, &QWidget::hide);

  // The receipt's date box: today's date on entering, Enter moves on, Esc
  // closes the form, and the typed date is completed on leaving.
  security::frameKeys(b, *this, xdata);
  b.onGotFocus(xdata, [this] {
    xdata->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    ui::selectOnFocus(xdata, ui::FocusSelection::UpToMaxLength);
  });
  b.onLostFocus(xdata, [this] {
    QString texto = xdata->text();
    xdata->setText(common::formatadata(texto));
  });
}

void avulsos::carregacaixas() {
  // Read before clear(), which would lose it. The list is fetched again on each opening, and the
  // register chosen earlier is selected again if it is still there.
  const QString escolhido = Combo1->currentText();
  Combo1->clear();
  Combo1->addItems(finance::listacaixas(common::bnc()));
  const int i = Combo1->findText(escolhido);
  // A register no longer listed falls back to the first one; an empty list leaves nothing
  // selected, index -1.
  Combo1->setCurrentIndex(i >= 0 ? i : (Combo1->count() > 0 ? 0 : -1));
}

void avulsos::lacc_Click() {
  // The receipt button waits for a posting: it goes off at each opening and comes on only at the
  // end of CommandXPFree5_Click.
  CommandXPFree13->setEnabled(false);
  // An empty optional means the quote was not finalised with a purpose. Otherwise the panel is not
  // opened at all, and the purpose is shown in the refusal.
  const std::optional<QString> finalidade = finalidadeenviado(common::bnc7(), codigo());
  if (finalidade) {
    recusafinalizado(*finalidade);
    return;
  }
  carregacaixas();
  // Turned on again here because a successful posting switches it off.
  CommandXPFree5->setEnabled(true);
  Text7->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  vbActiveContainer1->move(ui::twips(168), ui::twips(184));
  vbActiveContainer1->raise();
  vbActiveContainer1->show();
}

void avulsos::Text7_LostFocus() {
  QString texto = Text7->text();
  Text7->setText(common::formatadata(texto));
}

// Esc gives up the posting and closes the whole form, not just the panel. Enter completes the cost
// centre, and other keys pass untouched. KeyAscii is a reference, and setting it to 0 takes the
// key away from whoever handles it next.
void avulsos::Text2_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27) {
    KeyAscii = 0;
    common::exibemensagem(QStringLiteral("Lançamento Cancelado!!"));
    vbActiveContainer1->hide();
    closeForm();
    return;
  }
  if (KeyAscii != 13) return;
  KeyAscii = 0;
  // Key 9 is Tab, so Enter moves on to the next box; a code that is not found brings the focus
  // back further down.
  common::enviatecla(9, true);
  // An empty box opens the picker. If that also brings nothing back, the description is left as it
  // was.
  if (Text2->text().isEmpty()) Text2->setText(common::escolhecusto());
  if (Text2->text().isEmpty()) return;
  const std::optional<QString> descricao = descricaocusto(common::bnc(), Text2->text());
  if (!descricao) {
    common::exibemensagem(QStringLiteral("Não Cadastrado!"));
    Text2->clear();
    Text3->clear();
    Text2->setFocus();
    return;
  }
  Text3->setText(*descricao);
}

void avulsos::CommandXPFree5_Click() {
  // A total that is empty or cannot be read counts as zero, and zero ends the method without a
  // message, as does setting 35 when off.
  const db::Money valor = db::Money::parseLocal(TOTAL->text().trimmed()).value_or(db::Money());
  if (valor == db::Money() || !common::configuracoes().ligado(35)) return;
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  if (!common::confirma(QStringLiteral("Deseja Lançar no Caixa?\rEsta Operação não poderá ser refeita!"))) return;
  // The boxes are checked together before the record is filled. The reason decides the message,
  // and only a refused cost centre also moves the focus.
  const RecusaCaixa recusa =
      conferecaixa(Check3->isChecked(), Check2->isChecked(), Text7->text(), Combo1->currentText(), Text2->text());
  if (recusa != RecusaCaixa::Nenhuma) {
    common::exibemensagem(mensagemcaixa(recusa));
    if (recusa == RecusaCaixa::Custo) Text2->setFocus();
    return;
  }
  saldoempresa = Check3->isChecked() ? 1 : 0;
  LancamentoOrcamento l;
  l.orcamento = codigo();
  l.caixa = qint16(codigocaixa(Combo1->currentText()).value_or(0));
  l.saldoempresa = qint16(saldoempresa);
  l.data = Text7->text();
  l.custo = Text2->text();
  // Description and t[5] are joined by one space: "Frete" and "Ana" give "Frete Ana".
  l.historico = Text3->text() + QLatin1Char(' ') + t[5]->text();
  l.valor = valor;
  l.legenda = windowTitle();
  // This starting value is what remains when the step fails, so the test near the end then returns
  // without enabling the receipt.
  ResultadoCaixa r = ResultadoCaixa::NaoLancado;
  QString aviso;
  ui::StepRunner passos;
  // The result comes back in r and the notice in aviso, both captured by reference. An error is
  // shown with its step number, 10, and stops the run.
  passos.step(10, [&] { r = lancaorcamento(common::bnc(), common::bnc1(), common::bnc7(), l, aviso); });
  passos.run([](int etapa, const platform::NumberedError& e) {
    registers::avisaerro(etapa, e);
    return ui::StepRunner::stop();
  });
  finance::avisacaixa(aviso);
  // lacc_Click tested this when the panel opened, but the quote may have been finalised since, so
  // the purpose is read afresh for the message.
  if (r == ResultadoCaixa::Finalizado) recusafinalizado(finalidadeenviado(common::bnc7(), l.orcamento).value_or(QString()));
  if (r != ResultadoCaixa::Lancado) return;
  // Keeps a second click on the same open panel from posting the value twice.
  CommandXPFree5->setEnabled(false);
  CommandXPFree13->setEnabled(true);
}

}  // namespace sales
