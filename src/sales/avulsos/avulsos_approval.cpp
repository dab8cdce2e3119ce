// The quote form's initial approval into a work order: the opening checks
// that show the approval panel panapr, and its "Ok" that records it.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "core/step_error.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/form_menus.h"
#include "sales/avulsos/avulsos.h"
#include "sales/initial_approval_record.h"
#include "sales/quote_record.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// Adds the approval controls to a form whose frame and panel layouts already exist, then carries
// the approval through two stages. apr_Click, reached from the menu or from Command10, runs its
// checks in order and shows panapr unless one of them refuses. Command3_Click then gathers the
// form's boxes, the quote's lines and the chosen carrier into one AprovacaoInicial, and
// gravaaprovacaoinicial records it over three connections. The form shows the quote as approved
// only once that call has returned true.
QBoxLayout* avulsos::caixade(QLayout* raiz, QWidget* w) {
  if (!raiz) return nullptr;
  if (auto* caixa = qobject_cast<QBoxLayout*>(raiz); caixa && caixa->indexOf(w) >= 0) return caixa;
  // An item that is a plain widget has no layout, so the recursion gets null and ends at the first
  // test. Only nested layouts are searched, not the layouts inside child widgets.
  for (int i = 0; i < raiz->count(); ++i)
    if (QBoxLayout* achada = caixade(raiz->itemAt(i)->layout(), w)) return achada;
  return nullptr;
}

// Frame10 with chk and chk1, and panapr with its grid, must be built before this runs.
void avulsos::montaaprovacao() {
  ui::FormBuilder b(*this);
  QMenu* opc = findChild<QMenu*>(QStringLiteral("opc"));
  apr = registers::itemmenu(opc, "apr", "&Aprovar Orçamento", QKeySequence(Qt::Key_F8));

  Command10 = b.add<QPushButton>(QStringLiteral("Command10"), Frame10);
  Command10->setText(QStringLiteral("Aprovar Inicial"));
  // The button goes right after chk1 in the row that holds chk: with chk1 at position 3 it is
  // inserted at 4.
  if (QBoxLayout* marcas = caixade(Frame10->layout(), chk)) marcas->insertWidget(marcas->indexOf(chk1) + 1, Command10);

  auto* la = static_cast<QGridLayout*>(panapr->layout());
  auto* botoes = new QHBoxLayout;
  Command3 = b.add<QPushButton>(QStringLiteral("Command3"), panapr);
  Command3->setText(QStringLiteral("Ok"));
  Command7 = b.add<QPushButton>(QStringLiteral("Command7"), panapr);
  Command7->setText(QStringLiteral("Cancelar"));
  botoes->addStretch();
  botoes->addWidget(Command3);
  botoes->addWidget(Command7);
  // rowCount() is one past the last row index, so a grid with rows 0 to 2 gets the buttons in row
  // 3.
  la->addLayout(botoes, la->rowCount(), 0);
  // The height is taken after the button row is in, so that the panel grows to fit it; the width
  // stays.
  panapr->resize(panapr->width(), panapr->sizeHint().height());

  b.onClick(apr, &avulsos::apr_Click);
  b.onClick(Command10, &avulsos::apr_Click);
  b.onClick(Command3, &avulsos::Command3_Click);
  b.onClick(Command7, &avulsos::Command7_Click);
  montadocumentos();
}

void avulsos::apr_Click() {
  const common::Shared& sh = common::shared();
  bool segue = true;
  // Every step is guarded: a failure is told and the next step runs.
  auto passo = [&](const std::function<void()>& corpo) {
    // Once a step has refused, the later ones are skipped, the one that opens the panel included.
    if (!segue) return;
    ui::ResumeNext erro;
    if (!erro(corpo))
      ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(erro.number()).arg(erro.description()), ui::vbExclamation,
                           QStringLiteral("APRCCLICK"));
  };
  // The client's overdue instalments, when the settings ask for it.
  passo([&] {
    if (!db::toFlag(common::configuracoes().configuracao[67])) return;
    const QVariant soma = valoresematraso(common::bnc(), t[0]->text());
    if (db::isNull(soma) || db::toDouble(soma) <= 0) return;
    common::exibemensagem(QStringLiteral("Impossivel Aprovar Orçamento para este Cliente..\rO cliente Possui Valores em "
                                         "Atraso\rR$ ") +
                              company::textolocal(db::toDouble(soma)) +
                              QStringLiteral(" Contate a Administração ou Entre a Senha Administrativa!!"),
                          48, sh.titulomsg);
    // The overdue notice alone does not stop the approval; a refused release does.
    if (!security::liberaalteracao(3)) segue = false;
  });
  passo([&] {
    // This is only a warning: segue stays true and an empty quote can go on. A total that cannot
    // be read counts as 0.
    const db::RecordSet& linhas = orcam1->recordset();
    if (!linhas.isOpen() || linhas.count() == 0 || company::numerolocal(TOTAL->text()).value_or(0) == 0)
      common::exibemensagem(QStringLiteral("Você esta aprovando um orçamento sem valores ou sem dados"), 48, sh.titulomsg);
  });
  passo([&] {
    if (security::direitos().podegravar) return;
    unsetCursor();
    common::exibemensagem(QStringLiteral("Desculpe você não esta autorizado a salvar."), 48, sh.titulomsg);
    segue = false;
  });
  passo([&] {
    if (!teveaprovacaofinal(common::bnc7(), codigo())) return;
    common::exibemensagem(QStringLiteral("Este orçamento já teve aprovação final!\rImpossivel Continuar!"), 48, sh.titulomsg);
    segue = false;
  });
  passo([&] {
    panapr->raise();
    panapr->show();
    t[22]->setFocus();
  });
}

void avulsos::Command3_Click() {
  const common::Shared& sh = common::shared();
  setCursor(Qt::WaitCursor);
  // Both the approver's name and a readable date are required before anything is gathered.
  if (t[22]->text().isEmpty() || !common::readDayMonthYear(t[21]->text())) {
    common::exibemensagem(QStringLiteral("É Nescessário Pelo Menos o Nome da Pessoa que Aprovou Este Orçamento!"), 48,
                          sh.titulomsg);
    t[22]->setFocus();
    unsetCursor();
    return;
  }
  AprovacaoInicial a;
  a.aprovacao.codigocliente = t[0]->text();
  a.aprovacao.orcamento = codigo();
  a.aprovacao.dataaprovacao = t[21]->text();
  a.aprovacao.contato = t[22]->text();
  a.aprovacao.cliente = t[5]->text();
  a.aprovacao.vendedor = t[18]->text();
  a.aprovacao.total = db::Money::fromDouble(company::numerolocal(TOTAL->text()).value_or(0));
  // The telephone comes from the row the shared client set stands on; with no current row it stays
  // empty.
  const db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (rsclientes.isOpen() && !rsclientes.eof() && !rsclientes.bof())
    a.aprovacao.telefone = rsclientes[QStringLiteral("TELEFONE 1")].text();
  a.pedido = t[1]->text();
  a.transportadora = cb1->currentText().left(5);
  a.legenda = windowTitle();
  // This is a reference to the set behind the item grid, so the loop moves that set's own position
  // and leaves it at the end. Expense lines are not in it and so do not reach the approval.
  db::RecordSet& linhas = orcam1->recordset();
  if (linhas.isOpen())
    for (linhas.moveFirst(); !linhas.eof(); linhas.moveNext())
      a.linhas.push_back({linhas[QStringLiteral("SERVICO")].text(), linhas[QStringLiteral("CODIGO DO CLIENTE")].text(),
                          linhas[QStringLiteral("DESCRICAO")].text(), linhas[QStringLiteral("QUANTIDADE")].toDouble()});
  try {
    // False is a refusal rather than a failure: the user gets the notice about the number, and the
    // panel stays open with chk untouched.
    if (!gravaaprovacaoinicial(common::bnc(), common::bnc4(), common::bnc7(), a)) {
      unsetCursor();
      common::exibemensagem(avisonumerocompartilhado(a.aprovacao.orcamento, true), 48, sh.titulomsg);
      return;
    }
  } catch (const std::exception& e) {
    // Nothing was recorded: the panel stays open and the quote unapproved.
    unsetCursor();
    // An exception may carry a step, a number, both or neither. A plain one is shown as step 0,
    // number 5, with its what() text.
    const auto* passo = dynamic_cast<const core::StepError*>(&e);
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 %2 - %3")
                             .arg(passo ? passo->step() : 0)
                             .arg(n ? n->number() : 5)
                             .arg(n ? n->description() : QString::fromUtf8(e.what())),
                         ui::vbExclamation, QStringLiteral("COMMAND3CLICK"));
    return;
  }
  // Runs only after a successful record, so that the header columns the approval changed do not
  // later pass for the user's own changes.
  seguecabecalho();
  chk->setChecked(true);
  unsetCursor();
  panapr->hide();
}

// Nothing is recorded, and the boxes keep what was typed.
void avulsos::Command7_Click() { panapr->hide(); }

}  // namespace sales
