// The billing worklist of the note form and the client checks that start a
// note from it.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/billing_record.h"
#include <QLayout>

#include "fiscal/pedidos/pedidos.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/floating_panel.h"
#include "fiscal/pedidos/worklist_view.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace fiscal {
namespace {

db::RecordSet& rsclientes() { return db::sharedRecordSet(QStringLiteral("rsclientes")); }
db::RecordSet& rspostos() { return db::sharedRecordSet(QStringLiteral("rspostos")); }

// The billing company's boxes show under the client's only when it is checked too.
void alturadasfaltas(pedidos& f, bool empresa) {
  // Check8 holds two runs of six boxes: 0 to 5 for the client, 6 to 11 for the billing company.
  // The panel's height has to follow, or the second run would be cut off or leave an empty strip.
  for (int i = 6; i < 12; ++i) f.Check8[i]->setVisible(empresa);
  f.vbActiveC7->resize(f.vbActiveC7->width(), ui::twips(empresa ? 5175 : 2535));
}

// The register data of the client on the record set's row: the boxes from
// `primeira` ticked where a field is missing, an e-mail with blanks
// repaired and saved. True when a box was ticked.
bool confereclientes(pedidos& f, const db::RecordSet& rs, int primeira) {
  // The caller must already have opened `rs` on the right row. Missing field i ticks box primeira
  // + i, so field 2 of the billing company (primeira 6) ticks Check8[8]. Boxes are only ticked
  // here, so whoever calls clears them first.
  const registers::Cliente c = registers::lecliente(rs);
  const FaltasCadastro faltas = faltasdocadastro(c);
  if (const std::optional<QString> email = emailsemespacos(c)) gravaemailsemespacos(common::bnc(), c.codigo, *email);
  bool falta = false;
  for (int i = 0; i < 6; ++i)
    if (faltas[size_t(i)]) {
      f.Check8[primeira + i]->setChecked(true);
      falta = true;
    }
  return falta;
}

}  // namespace

void pedidos::CommandXPFree28_Click() { ListView1->mostra(notasafazer(common::bnc7())); }

// The reload at the end takes the settled quotes off the view and also drops every tick.
void pedidos::CommandXPFree27_Click() {
  for (const QString& orcamento : ListView1->marcadas()) baixanotaafazer(common::bnc7(), orcamento);
  CommandXPFree28_Click();
}

// Box 0 is filled by code, so its exit rule is run by hand, and only when the search succeeded and
// left something in the box.
void pedidos::CommandXPFree26_Click() {
  if (buscaclientefat() && !texto(0).isEmpty()) t_LostFocus(0);
}

// Folded, the frame shows its list alone; its buttons and sentence come with the unfolding.
void pedidos::recolhegrfd() {
  for (QWidget* w : std::initializer_list<QWidget*>{CommandXPFree26, CommandXPFree27, CommandXPFree28, Label28}) w->hide();
  // The flag has to change before posicionagrfd, which picks the frame's size from it.
  grfdaberto_ = false;
  posicionagrfd();
}

void pedidos::abregrfd() {
  if (common::shared().tiponota == 5) return;
  grfdaberto_ = true;
  posicionagrfd();
  for (QWidget* w : std::initializer_list<QWidget*>{CommandXPFree26, CommandXPFree27, CommandXPFree28, Label28}) w->show();
  grfd->raise();
}

void pedidos::posicionagrfd() {
  if (!grfd || !GroupXPFree4) return;
  // The header's right edge and top in the form.
  const QPoint canto = GroupXPFree4->mapTo(this, QPoint(GroupXPFree4->width(), 0));
  if (grfdaberto_) {
    // The left edge is the header's right edge minus the width, so the frame stays anchored at the
    // right and unfolds leftwards.
    grfd->setGeometry(canto.x() - ui::twips(7815), canto.y(), ui::twips(7815), ui::twips(3615));
    return;
  }
  // Folded, as high as the rows that leave it their right.
  const int altura = topocabecalho_ && topocabecalho_->geometry().isValid()
                         ? topocabecalho_->geometry().bottom() + 1
                         : topocabecalho_ ? topocabecalho_->sizeHint().height() : ui::twips(1695);
  // QRect's bottom() is the last row inside, hence the + 1 in the height: top 0 and height 80 give
  // bottom 79. Until the top part has been laid out its size hint stands in, and without one a
  // fixed height does.
  grfd->setGeometry(canto.x() - ui::twips(2535), canto.y(), ui::twips(2535), altura);
}

void pedidos::Timer5_Timer() { vbActiveC7->hide(); }

// Expects rsclientes on the client's row. True means no box was ticked for the client or its
// billing company; otherwise the panel of boxes shows until Timer5 hides it.
bool pedidos::verificacliente() {
  bool faltando = false, resultado = false;
  ui::StepRunner r;
  r.step(10, [&] {
    for (int i = 0; i < 12; ++i) Check8[i]->setChecked(false);
    alturadasfaltas(*this, false);
  });
  r.step(20, [&] { faltando = confereclientes(*this, rsclientes(), 0); });
  // The billing company a client is linked to, when the link is another CNPJ than its own.
  r.step(30, [&] {
    const db::Value fat = rsclientes()[QStringLiteral("cnpj fat")];
    // A null, blank or identical link means the client is billed under its own CNPJ, so there is
    // no second register to check.
    if (fat.isNull() || fat.text().trimmed().isEmpty() || fat.text() == rsclientes()[QStringLiteral("CGC")].text()) return;
    // The company is opened in rspostos so that rsclientes stays on the client, whose link
    // buscaclientefat reads after this check.
    registers::abreclientesporcnpj(rspostos(), common::bnc(), fat.text());
    if (rspostos().count() == 0) return;
    alturadasfaltas(*this, true);
    if (confereclientes(*this, rspostos(), 6)) faltando = true;
  });
  r.step(40, [&] {
    resultado = !faltando;
    if (!faltando) return;
    vbActiveC7->show();
    vbActiveC7->raise();
    Timer5->start();
  });
  r.run([&](int passo, const platform::NumberedError&) {
    ui::dialogs().msgBox(QStringLiteral("erro na linha %1").arg(passo), ui::vbOKOnly, QString());
    // A failure counts as a refused check, so no note starts on a register that could not be read.
    resultado = false;
    return ui::StepRunner::stop();
  });
  return resultado;
}

// Turns the ticked quotes into the content of box 0, checking each one's client on the way. The
// ticks are also kept in estado.orcamentosselecionados. With nothing ticked the focus goes to box
// 0 and the result is false.
bool pedidos::buscaclientefat() {
  common::Shared& s = common::shared();
  QStringList& lista = estado.orcamentosselecionados;
  lista.clear();
  lista = ListView1->marcadas();
  s.textoaux.clear();
  if (lista.isEmpty()) {
    t[0]->setFocus();
    return false;
  }
  escreve(0, lista.first());
  bool resultado = false;
  for (const QString& orcamento : lista) {
    // The first five characters of a quote are its client's code: "0012345" belongs to client
    // "00123".
    const QString codigo = orcamento.left(5);
    // A jump only moves within this runner's steps, so leaving the loop over the quotes takes this
    // flag, tested after the run.
    bool termina = false;
    ui::StepRunner r;
    r.step(10, [&] {
      registers::abrecliente(rsclientes(), common::bnc(), codigo);
      if (rsclientes().count() == 0) r.jump(1000);
    });
    r.step(20, [&] {
      if (verificacliente()) return;
      resultado = false;
      escreve(0, QString());
      unsetCursor();
      termina = true;
      r.jump(1000);
    });
    r.step(30, [&] {
      const db::Value fat = rsclientes()[QStringLiteral("cnpj fat")];
      const QString cnpj = fat.text();
      // A client without a link, or linked to its own CNPJ, is billed by the quote itself. A blank
      // link does the same, with a warning when several quotes are ticked.
      if (fat.isNull() || cnpj == rsclientes()[QStringLiteral("CGC")].text()) {
        escreve(0, orcamento);
      } else if (cnpj.trimmed().isEmpty()) {
        escreve(0, orcamento);
        if (lista.size() > 1)
          common::exibemensagem(QStringLiteral("O Cliente ") + codigo + QStringLiteral(" Não esta Vinculado!"), 48, s.titulomsg);
      } else {
        // This replaces the client's row in rsclientes with the billing company's, whose code then
        // goes into box 0 instead of the quote. It must come after verificacliente, which needs
        // the client's own row.
        registers::abreclientesporcnpj(rsclientes(), common::bnc(), cnpj);
        if (rsclientes().count() == 0) {
          common::exibemensagem(QStringLiteral("O Cliente Vinculado: ") + codigo + QStringLiteral(" Não esta Cadastrado!"), 48,
                                s.titulomsg);
          termina = true;
          r.jump(1000);
          return;
        }
        escreve(0, rsclientes()[QStringLiteral("CODIGO DO CLIENTE")].text());
      }
      resultado = true;
    });
    // An empty landing place for the jumps above.
    r.step(1000, [] {});
    r.run([&](int passo, const platform::NumberedError&) {
      common::exibemensagem(QStringLiteral("Erro na linha %1").arg(passo), 48, s.titulomsg);
      resultado = false;
      return ui::StepRunner::next();
    });
    if (termina) return resultado;
  }
  t[0]->setFocus();
  return resultado;
}

}  // namespace fiscal
