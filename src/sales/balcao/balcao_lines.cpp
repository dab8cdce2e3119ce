// The item row's amount boxes, the line writer, the line grid and the
// sale's total.

#include <QLabel>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "security/rights.h"

namespace sales {
namespace {

// Text that numerocaixa cannot turn into a number counts as 0, so the tests for zero further down
// treat it like a typed zero.
double numero(const ui::MaskedEdit* m) { return registers::numerocaixa(m->text()).value_or(0); }
db::Money dinheiro(const ui::MaskedEdit* m) { return db::Money::fromDouble(numero(m)); }

QString valorlocal(db::Money v) { return v.formatKept(); }

void erro(const platform::NumberedError& e, int linha) {
  ui::dialogs().msgBox(QStringLiteral("Erro %1 - %2 na linha: %3").arg(e.number()).arg(e.description()).arg(linha),
                       ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
}

}  // namespace

void balcao::M_GotFocus(int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); }

void balcao::M_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

void balcao::M_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *M[Index], KeyAscii, true); }

// The row runs on leaving its boxes: M[0] is the unit price, M[2] the discount and M[1] the
// subtotal. Leaving M[0] or M[2] only recomputes M[1], while leaving M[1] stores the line.
void balcao::M_LostFocus(int Index) {
  const double quantidade = registers::numerodotexto(t1[1]->text());
  if (Index == 0) {
    if (t1[0]->text().isEmpty()) return;
    // A zero price is only warned about: focus goes to the discount and M[1] keeps its former
    // text.
    if (numero(M[0]) == 0) {
      common::exibemensagem(QStringLiteral("Cuidado Unitário está Zero!"));
      M[2]->setFocus();
      unsetCursor();
      return;
    }
    // The discount is passed as 0 here, whatever M[2] holds. It enters the subtotal when M[2] is
    // left.
    M[1]->setText(valorlocal(subtotal(dinheiro(M[0]), quantidade, 0)));
    return;
  }
  if (Index == 2) {
    if (M[2]->text().isEmpty()) M[2]->setText(QStringLiteral("0"));
    M[1]->setText(valorlocal(subtotal(dinheiro(M[0]), quantidade, numero(M[2]))));
    return;
  }
  if (Index != 1) return;

  // The line writer.
  if (t1[0]->text().isEmpty()) return;
  if (t1[1]->text().isEmpty() || !quantidadevalida(t1[1]->text())) {
    common::exibemensagem(QStringLiteral("por favor Entre a quantidade!"));
    return;
  }
  if (t1[2]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a Descrição"));
    t1[2]->setFocus();
    return;
  }
  // Zero is an accepted price and is only rewritten in the money format. A negative one ends the
  // writer without a message.
  if (numero(M[0]) == 0) M[0]->setText(valorlocal(db::Money()));
  if (numero(M[0]) < 0) return;
  // The header goes first because a new sale gets its number there: gravacabecalho puts it into
  // t[0], and the line needs it as its key.
  if (!gravacabecalho() || t[0]->text().isEmpty()) return;
  const qint64 venda = numerovenda(t[0]->text());
  const db::Connection& bnc = common::bnc();
  const auto substitui = [] {
    return ui::dialogs().msgBox(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?"),
                                ui::vbYesNo | ui::vbQuestion, common::shared().titulomsg) == ui::vbYes;
  };
  try {
    // Past this test, existe is true only if the user agreed to replace the line, so it can be
    // handed to gravalinha as the permission to overwrite.
    const bool existe = linhaexiste(bnc, venda, t1[0]->text(), t1[2]->text());
    if (existe && !substitui()) {
      mostralinhas(venda);
      return;
    }
    // The stored values come from the boxes as typed. The subtotal in M[1] is for display and is
    // not part of the line.
    LinhaVenda l;
    l.servico = t1[0]->text();
    l.descricao = t1[2]->text();
    l.quantidade = t1[1]->text();
    l.unitario = dinheiro(M[0]);
    l.desconto = numero(M[2]);
    l.selo = t[13]->text();
    l.lote = t[24]->text();
    l.codigocliente = t[12]->text();
    // A line another station wrote since the look-up is asked about too.
    GravacaoLinhaVenda r = gravalinha(bnc, venda, l, security::direitos().podegravar, existe);
    if (r == GravacaoLinhaVenda::Existente) {
      if (!substitui()) {
        mostralinhas(venda);
        return;
      }
      r = gravalinha(bnc, venda, l, security::direitos().podegravar, true);
    }
    if (r == GravacaoLinhaVenda::SemDireito) {
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
    mostralinhas(venda);
    // A counter sale writes no stock off: the user is told, not left to
    // look for it.
    if (const std::optional<registers::Produto> p = registers::leproduto(bnc, l.servico))
      common::exibemensagem(mensagemestoque(*p));
  } catch (const platform::NumberedError& e) {
    // The line was not stored: the row keeps what was typed.
    erro(e, 8);
    return;
  }
  // Reached only once the line is stored. Every earlier return leaves the boxes filled, so the
  // user can correct them and leave M[1] again.
  for (QLineEdit* e : {t1[0], t1[1], t1[2], t[13], t[24]}) e->clear();
  M[0]->setText(valorlocal(db::Money()));
  M[2]->setText(QStringLiteral("0"));
  M[1]->setText(valorlocal(db::Money()));
  Timer1->start();
  // Run directly so that the total is right at once. As t[0] holds a number by now, the handler
  // also stops the timer started just before.
  Timer1_Timer();
  t1[0]->setFocus();
}

// Copies the clicked line into the entry boxes and then offers to delete it. If the first question
// is declined, the boxes stay filled and the line can be changed and stored again through
// M_LostFocus.
void balcao::DBGrid1_DblClick() {
  db::RecordSet& rs = dados0->recordset();
  // The record set must stand on the clicked row first, because both the boxes and excluilinha
  // work from its current row.
  if (DBGrid1->moveToCurrentRow() && !rs.eof() && !rs.bof()) {
    const auto texto = [&](const char* c) { return rs[c].isNull() ? QString() : rs[c].text(); };
    t1[0]->setText(texto("SERVICO"));
    t1[2]->setText(texto("Descricao"));
    // The quantity goes back with a dot as its decimal sign, so "1,5" is shown as "1.5". A null
    // leaves the box empty.
    t1[1]->setText(rs["Quantidade"].isNull()
                       ? QString()
                       : registers::textonumero(rs.value(QStringLiteral("Quantidade"))).replace(u',', u'.'));
    M[0]->setText(textovenda(rs.value(QStringLiteral("Unitario"))));
    M[2]->setText(registers::textonumero(rs.value(QStringLiteral("Desconto"))));
    t[13]->setText(texto("Selo"));
    t[24]->setText(texto("LOTE"));
    // Without the right to delete, no question is asked and the double click only loads the line.
    if (security::direitos().podeexcluir && common::confirma(QStringLiteral("Deseja Excluir Este Item ?"))) {
      if (!common::confirma(QStringLiteral("Confirme?"))) return;
      try {
        excluilinha(common::bnc(), rs, QStringLiteral("Excluiu : ") + t1[0]->text() + QStringLiteral(", "), windowTitle());
      } catch (const platform::NumberedError& e) {
        erro(e, 2);
        return;
      }
      Timer1_Timer();
      t1[0]->setFocus();
      return;
    }
  }
  if (t1[0]->isEnabled()) t1[0]->setFocus();
}

// Refills the grid and adds the sale up from its rows. The label is set to zero first, so a form
// without a sale number, or a sale without lines, shows zero.
void balcao::Timer1_Timer() {
  TOTAL->setText(QStringLiteral("R$ ") + db::Money().format());
  if (t[0]->text().isEmpty()) return;
  const qint64 venda = numerovenda(t[0]->text());
  ui::resumeNext([&] {
    mostralinhas(venda);
    db::RecordSet& rs = dados0->recordset();
    db::Money total;
    // This walk moves the same record set that DBGrid1_DblClick reads and leaves it at the end,
    // which is why that method goes back to the grid's row.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      total = somalinha(total, rs["Quantidade"], rs["Unitario"], rs["Desconto"]);
      TOTAL->setText(QStringLiteral("R$ ") + total.format());
    }
  });
  // With t[0] empty the early return skips this, so a running timer keeps running until there is a
  // sale number.
  Timer1->stop();
}

}  // namespace sales
