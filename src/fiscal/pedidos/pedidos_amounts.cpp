// The exit rule of the note form's masked boxes: the amounts of the item
// line (rates, unit price, discount, total) and of the note, recomputed
// when a box is left, under one failure report.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/msgxp.h"
#include "common/shared.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/item_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/step_runner.h"

namespace fiscal {
namespace {

// A column of the line's material; error 3021 (no current record) when the
// code has no material row, 3704 when none was read.
QVariant colunamaterial(const char* nome) {
  db::RecordSet& rs = rsmateriais();
  // The open test comes first, so the position of a closed set is not asked for. Both failures are
  // numbered errors, which m_LostFocus reports under the number of the step that read the column.
  if (!rs.isOpen()) throw platform::NumberedError(3704, QStringLiteral("Operation is not allowed when the object is closed"));
  if (rs.eof() || rs.bof()) throw platform::NumberedError(3021, QStringLiteral("No current record"));
  return rs.value(QString::fromLatin1(nome));
}
// No material row for the line: none was read yet, or the code has none.
bool materialnofim() {
  db::RecordSet& rs = rsmateriais();
  // An empty set counts as no material. The steps that read "tributavel em1" on the exits of boxes
  // 34, 16 and 31 have this test ahead of them, so a line without material takes a jump there
  // instead of an error report.
  return !rs.isOpen() || rs.eof();
}


}  // namespace

// The step calls only register work; r.run at the bottom executes it. The four passos methods add
// nothing unless Index is one of theirs, so one exit holds at most one recomputation between the
// common steps 10 to 30 and the closing steps 2000 to 2010. Step numbers rise in the order of
// registration and serve as jump targets and as the "linha" of the failure message, so a new step
// needs a free number at its place.
void pedidos::m_LostFocus(int Index) {
  const int modo = common::shared().tiponota;
  ui::StepRunner r;
  // encerra leaves the whole exit, closing steps included. A step that only wants to skip the rest
  // of its own group jumps to 2000 instead, which still runs them.
  const auto encerra = [&r] { r.jump(FimDaSaida); };
  const auto em = [Index](std::initializer_list<int> indices) {
    for (int i : indices)
      if (i == Index) return true;
    return false;
  };

  r.step(10, [&] { m[Index]->setText(m[Index]->text().toUpper()); });
  r.step(20, [&] {
    // A lone "," (the discount format's zero) is a zero discount.
    if (m[31]->text() == QLatin1String(",")) zera({31});
    // Done whichever box is left, because later steps of other boxes read these as numbers: the
    // exit of box 7 compares box 67 with 0 in step 310. zera gets one index at a time, so a filled
    // box keeps its value.
    for (int i : {31, 67, 38, 7, 34})
      if (m[i]->text().isEmpty()) zera({i});
  });
  r.step(30, [&] {
    if (em({30, 28, 27, 26, 11, 12})) verificaimportacao();
  });
  // The three steps form a chain: box 29 takes the text of box 5, l1 formats box 29, and Label9
  // copies l1. Changing their order would show the previous value.
  if (Index == 5) {
    r.step(40, [&] { m[29]->setText(m[5]->text()); });
    // A text that is no number shows as typed.
    r.step(41, [&] { l1->setText(formatatexto(m[29]->text(), QStringLiteral("R$ ###,##0.00"))); });
    r.step(42, [&] { Label9->setText(l1->text()); });
  }
  passosaliquotas(r, Index);
  passosunitario(r, Index);
  // Of the closing steps only 2000 can act for box 6, so these jumps decide just one thing:
  // whether the boxes of modo 4 are zeroed. An empty quantity becomes 0 in step 730, and step 740
  // then ends the exit.
  if (Index == 6) {
    r.step(700, [&] {
      if (texto(10).isEmpty()) encerra();
    });
    r.step(710, [&] {
      if (estado.naturezaentrada) encerra();
    });
    r.step(720, [&] {
      if (naomaterial(texto(10))) r.jump(2000);
    });
    r.step(730, [&] {
      if (m[6]->text().isEmpty()) zera({6});
    });
    r.step(740, [&] {
      if (numerorequerido(m[6]->text()) == 0) encerra();
    });
  }
  passostotal(r, Index, encerra);
  passosdesconto(r, Index);

  // Runs after the recomputation, so in modo 4 whatever the steps above wrote into these boxes is
  // replaced by zero. A step that left through encerra does not come here.
  r.step(2000, [&] {
    if (modo == 4)
      zera({32, 7, 33, 35, 34, 36});
  });
  // The change of the cash handed over, on what the instalments hold.
  r.step(2005, [&] {
    if (Index == 77) mostratroco();
  });
  r.step(2010, [&] {
    if ((Index >= 11 && Index <= 13) || Index == 24 || (Index >= 40 && Index <= 44) || (Index >= 58 && Index <= 61)) recalcule();
  });

  // A failing step is reported and the run goes on with the next one, so one unreadable box can
  // give several messages. A guard that fails does not take its jump either: the step right after
  // it runs.
  r.run([](int passo, const platform::NumberedError& e) {
    ui::dialogs().msgBox(
        (QStringLiteral("Erro:%1 na linha %2").arg(e.number()).arg(passo) + QStringLiteral(" - ") + platform::errorText(e)),
        ui::vbExclamation | ui::vbOKOnly, QStringLiteral("m_lostfocus"));
    return ui::StepRunner::next();
  });
}

// Adds up the instalment boxes listed in valorparcela and sets the sum against box 77. When
// trocodacaixa gives no value the label is emptied, so the change of an earlier amount does not
// stay on screen.
void pedidos::mostratroco() {
  db::Money parcelas;
  for (int i : valorparcela) parcelas += dinheirodacaixa(i);
  const std::optional<db::Money> troco = trocodacaixa(dinheirodacaixa(77), parcelas);
  LabelTroco->setText(troco ? QStringLiteral("Troco ") + emreais(*troco) : QString());
}

// Returns a copy of the note's rates with the decimal places taken from the current value format,
// so the amounts are computed with the places they are shown with. estado.aliquotas itself is left
// alone.
AliquotasNota pedidos::aliquotasdalinha() const {
  AliquotasNota a = estado.aliquotas;
  a.decimais = casasdoformato(estado.formatovalor);
  return a;
}

void pedidos::passosaliquotas(ui::StepRunner& r, int Index) {
  // The steps run after this method has returned, so they capture these helpers by value; a
  // reference to one of these locals would dangle by then. Only r, which belongs to m_LostFocus,
  // is captured by reference.
  const auto n = [this](int i) { return numerorequerido(m[i]->text()); };
  const auto v = [this](int i) { return moedarequerida(m[i]->text()); };
  const auto fmt = [this](db::Money valor) { return formatanota(valor, estado.formatovalor); };
  const auto zero = [this](std::initializer_list<int> campos) {
    for (int i : campos) zera({i});
  };
  // A snapshot taken before the first step runs. The boxes are different: n and v read them when
  // their step executes, so a step sees what the earlier ones wrote.
  const AliquotasNota a = aliquotasdalinha();
  // Box 39 is zeroed before any test, so leaving early through 170 leaves no old IPI amount
  // behind. With 10 in box 38 and 0 in box 37 the path is 100, 110, 120, 170 and box 39 stays at
  // zero.
  if (Index == 38) {
    r.step(100, [this] {
      if (m[37]->text().isEmpty()) zera({37});
    });
    r.step(110, [zero] { zero({39}); });
    r.step(120, [&r, n] {
      if (!(n(37) > 0)) r.jump(170);
    });
    r.step(130, [&r, n] {
      if (!(n(38) > 0)) r.jump(160);
    });
    r.step(140, [this, n, v, fmt] { m[39]->setText(fmt(ipidabase(n(38), v(37)))); });
    r.step(150, [&r] { r.jump(170); });
    r.step(160, [zero] { zero({39}); });
    // An empty step that serves as landing point for the jumps above; without it they would have
    // no target in this group.
    r.step(170, [] {});
  }
  if (Index == 34) {
    // Zeroed first, so each jump to 290 below leaves no ST amount: no material row, a null flag or
    // a false flag. The null test has its own step ahead of db::toFlag.
    r.step(200, [zero] { zero({36}); });
    r.step(210, [&r] {
      if (materialnofim()) r.jump(290);
    });
    r.step(220, [&r] {
      if (db::isNull(colunamaterial("tributavel em1"))) r.jump(290);
    });
    r.step(230, [&r] {
      if (!db::toFlag(colunamaterial("tributavel em1"))) r.jump(290);
    });
    r.step(240, [&r, n] {
      if (!(n(34) > 0)) r.jump(270);
    });
    r.step(250, [this, n, v, a] { m[36]->setText(icmsstdabase(n(34), v(35), n(6), v(16), a.creditoicms).formatKept()); });
    r.step(260, [&r] { r.jump(290); });
    r.step(270, [zero] { zero({35, 36}); });
    r.step(290, [] {});
  }
  if (Index == 7) {
    // The rate in box 7 and the discount in box 67 choose the path. Rate 18 and discount 0 run 320
    // and 321; rate 18 and discount 5 run 330, 340 and 350; rate 0 goes to 390, which zeroes base
    // and tax.
    r.step(300, [&r, n] {
      if (!(n(7) > 0)) r.jump(390);
    });
    r.step(310, [&r, n] {
      if (!(n(67) == 0)) r.jump(330);
    });
    r.step(320, [this, n, v, fmt, a] { m[32]->setText(fmt(baseicms(n(6), v(16), a.percentualtributavel, a.decimais))); });
    r.step(321, [this, n, v, fmt, a] { m[33]->setText(fmt(icmsdabase(n(7), v(32), a.decimais))); });
    r.step(322, [&r] { r.jump(399); });
    // Box 32 is used as a working cell: this step leaves the discounted value of the line in it,
    // step 340 reads that back and replaces it with the taxable part, and step 350 takes the tax
    // from the result. The order cannot change.
    r.step(330, [this, n, v, fmt, a] { m[32]->setText(fmt(valorcomdesconto(n(6), v(16), n(67), a.decimais))); });
    r.step(340, [this, v, fmt, a] { m[32]->setText(fmt(parcelatributavel(v(32), a.percentualtributavel, a.decimais))); });
    r.step(350, [this, n, v, fmt, a] { m[33]->setText(fmt(icmsdabase(n(7), v(32), a.decimais))); });
    r.step(360, [&r] { r.jump(399); });
    r.step(390, [zero] { zero({32, 33}); });
    r.step(399, [] {});
  }
}

void pedidos::passosunitario(ui::StepRunner& r, int Index) {
  if (Index != 16) return;
  const int modo = common::shared().tiponota;
  const auto n = [this](int i) { return numerorequerido(m[i]->text()); };
  const auto v = [this](int i) { return moedarequerida(m[i]->text()); };
  const auto fmt = [this](db::Money valor) { return formatanota(valor, estado.formatovalor); };
  const auto zero = [this](std::initializer_list<int> campos) {
    for (int i : campos) zera({i});
  };
  const AliquotasNota a = aliquotasdalinha();
  r.step(400, [this] { m[16]->setText(formatatexto(m[16]->text(), estado.formatovalor)); });
  // Only modo 3 takes the IPI rate from the material. A null column leaves box 38 as typed, while
  // zero or a negative rate writes "0", which makes step 420 skip the IPI.
  r.step(410, [this, modo] {
    if (modo != 3) return;
    const QVariant ipi = colunamaterial("IPI");
    if (db::isNull(ipi)) return;
    m[38]->setText(db::toDouble(ipi) > 0 ? textosimples(db::toDouble(ipi)) : QStringLiteral("0"));
  });
  r.step(420, [&r, n] {
    if (!(n(38) > 0)) r.jump(450);
  });
  r.step(430, [this, n, v, fmt, a] { m[37]->setText(fmt(baseipi(n(6), v(16), a.decimais))); });
  r.step(440, [this, n, v, fmt] { m[39]->setText(fmt(ipidabase(n(38), v(37)))); });
  r.step(450, [this] {
    for (int i : {6, 16, 66})
      if (m[i]->text().isEmpty()) zera({i});
  });
  // Without an original price in box 66 there is nothing to measure a discount against, so the
  // discount box is left as it is.
  r.step(460, [&r, n] {
    if (!(n(66) > 0)) r.jump(500);
  });
  // Outside modo 3 a newly entered price cancels the discount. In modo 3 the run falls through to
  // step 480, which works the discount out from the price and the original price.
  r.step(470, [this, &r, modo] {
    if (modo == 3) return;
    zera({31});
    r.jump(500);
  });
  r.step(480, [this, v] {
    // A null column is passed on as an empty optional and not as 0, so descontodopreco can tell a
    // missing value from a zero one.
    const QVariant tributavel = colunamaterial("TRIBUTAVEL EM");
    const std::optional<double> t = db::isNull(tributavel) ? std::nullopt : std::optional<double>(db::toDouble(tributavel));
    // The discount's format writes no discount as a lone ",", which the box
    // would refuse at its exit: the box shows the 0 it means.
    const QString desconto = formatanota(descontodopreco(v(16), v(66), t), QStringLiteral("###.###"));
    if (desconto == QLatin1String(","))
      zera({31});
    else
      m[31]->setText(desconto);
  });
  r.step(500, [this] {
    if (m[16]->text() == QLatin1String(",")) zera({16});
  });
  // A complementary note takes the price itself as the line total, without the quantity. The other
  // notes pass zero money as third argument, where step 990 of the discount passes the IPI of box
  // 39.
  r.step(510, [this, n, v, fmt, a] {
    if (Combo7->currentText() != NotaComplementar)
      m[15]->setText(fmt(totaldalinha(n(6), v(16), db::Money(), a.decimais)));
    else
      m[15]->setText(fmt(v(16)));
  });
  r.step(520, [&r, n] {
    if (!(n(7) > 0)) r.jump(540);
  });
  r.step(521, [this, n, v, fmt, a] { m[32]->setText(fmt(baseicms(n(6), v(16), a.percentualtributavel, a.decimais))); });
  r.step(522, [this, n, v, fmt, a] { m[33]->setText(fmt(icmsdabase(n(7), v(32), a.decimais))); });
  r.step(523, [&r] { r.jump(550); });
  r.step(540, [zero] { zero({32, 33}); });
  r.step(550, [&r, n] {
    if (!(n(38) > 0)) r.jump(560);
  });
  r.step(551, [this, n, v, fmt, a] { m[37]->setText(fmt(baseipi(n(6), v(16), a.decimais))); });
  r.step(552, [this, n, v, fmt] { m[39]->setText(fmt(ipidabase(n(38), v(37)))); });
  r.step(560, [&r] {
    if (materialnofim()) r.jump(600);
  });
  // A null flag zeroes boxes 35 and 36, whereas a false flag in step 580 only skips the ST steps
  // and leaves both as they were.
  r.step(570, [&r, zero] {
    if (!db::isNull(colunamaterial("tributavel em1"))) return;
    zero({35, 36});
    r.jump(600);
  });
  r.step(580, [&r] {
    if (!db::toFlag(colunamaterial("tributavel em1"))) r.jump(600);
  });
  // The ST rate of the note replaces whatever box 34 held, and step 582 then tests that new value.
  // Step 583 must come before 584, which reads the base from box 35.
  r.step(581, [this, a] { m[34]->setText(textosimples(a.aliquotaicmsst)); });
  r.step(582, [&r, n] {
    if (!(n(34) > 0)) r.jump(600);
  });
  r.step(583, [this, n, v, fmt, a] { m[35]->setText(fmt(baseicmsst(n(6), v(16), a.fatoricmsst, a.decimais))); });
  r.step(584, [this, n, v, a] { m[36]->setText(icmsstdabase(n(34), v(35), n(6), v(16), a.creditoicms).formatKept()); });
  r.step(600, [this, n, v] { m[65]->setText(impostoaproximado(n(6), v(16), n(64)).formatKept()); });
  r.step(610, [this] { verificaimportacao(); });
}

// Keeps the price from before any discount, and only once. With 100,00 in box 16 and 0 in box 66,
// the first call copies 100,00 to box 66; later calls find it above zero and leave it, even though
// box 16 has been lowered since. Discounts therefore start from the same price each time instead
// of piling up.
void pedidos::precooriginal() {
  if (!(numerorequerido(m[66]->text()) > 0)) m[66]->setText(m[16]->text());
}

void pedidos::passostotal(ui::StepRunner& r, int Index, const Fim& encerra) {
  if (Index != 15) return;
  common::Shared& s = common::shared();
  const auto n = [this](int i) { return numerorequerido(m[i]->text()); };
  const auto v = [this](int i) { return moedarequerida(m[i]->text()); };
  const auto fmt = [this](db::Money valor) { return formatanota(valor, estado.formatovalor); };
  const AliquotasNota a = aliquotasdalinha();
  // Six characters in t(48) bring the message, put the focus back there and end the exit; seven
  // pass. Other values of tiponota are not checked.
  r.step(800, [this, &s, encerra] {
    if (s.tiponota != 3 && s.tiponota != 4) return;
    if (texto(48).size() >= 7) return;
    common::exibemensagem(QStringLiteral("Campo NCM é Obrigatorio com Sete ou Mais Digitos"), 48, s.titulomsg);
    t[48]->setFocus();
    encerra();
  });
  r.step(810, [this, encerra] {
    if (!naomaterial(texto(10)) && Combo4->currentText().isEmpty()) encerra();
  });
  r.step(820, [this] {
    if (m[16]->text().trimmed().isEmpty()) zera({16});
  });
  // A complementary note keeps its price untouched: the jump goes past the discounts and the
  // approximate tax to the step that starts the timer.
  r.step(830, [this, &r] {
    if (Combo7->currentText() == NotaComplementar) r.jump(870);
  });
  r.step(840, [this] { precooriginal(); });
  // Starts from the original price whenever box 66 holds one, so leaving the box twice gives the
  // same price.
  r.step(841, [this, n, v, fmt, a] { m[16]->setText(fmt(descontado(v(66) != db::Money() ? v(66) : v(16), n(31), a.decimais))); });
  // A service line carries the global discount in its price, as the
  // discount box leaves it.
  r.step(842, [this, n, v, fmt, a] {
    // Comes on top of step 841, which has just restarted the price from box 66. Run before it,
    // this discount would be overwritten.
    if (naomaterial(texto(10)) && n(67) > 0) m[16]->setText(fmt(descontado(v(16), n(67), a.decimais)));
  });
  r.step(850, [this, n, v] { m[65]->setText(impostoaproximado(n(6), v(16), n(64)).formatKept()); });
  // The work on the line goes on in Timer1: etapa 1 and the started timer are what concluilinha()
  // looks for when it must finish at once.
  r.step(870, [this, &s] {
    estado.origemorcamento = 0;
    s.etapa = 1;
    Timer1->start();
  });
  r.step(880, [this] { t[10]->setFocus(); });
}

void pedidos::passosdesconto(ui::StepRunner& r, int Index) {
  if (Index != 31) return;
  const auto n = [this](int i) { return numerorequerido(m[i]->text()); };
  const auto v = [this](int i) { return moedarequerida(m[i]->text()); };
  const auto fmt = [this](db::Money valor) { return formatanota(valor, estado.formatovalor); };
  const auto zero = [this](std::initializer_list<int> campos) {
    for (int i : campos) zera({i});
  };
  const auto imposto = [this, n, v] { m[65]->setText(impostoaproximado(n(6), v(16), n(64)).formatKept()); };
  const AliquotasNota a = aliquotasdalinha();
  r.step(900, [this, &r] {
    if (Combo7->currentText() == NotaComplementar) r.jump(2000);
  });
  r.step(910, [this] {
    if (m[31]->text() == QLatin1String(",") || m[31]->text() == QLatin1String(".")) zera({31});
    for (int i : {66, 67, 64})
      if (m[i]->text().isEmpty()) zera({i});
  });
  // Splits the exit in two: a service line goes to 1200, with no IPI, ICMS or ST, and a material
  // line goes on through 990, which jumps over the service steps.
  r.step(920, [this, &r] {
    if (naomaterial(texto(10))) r.jump(1200);
  });
  r.step(930, [&r] {
    if (materialnofim()) r.jump(2000);
  });
  r.step(940, [this] { precooriginal(); });
  r.step(941, [this, n, v, fmt, a] { m[16]->setText(fmt(descontado(v(66), n(31), a.decimais))); });
  r.step(950, [n, imposto] {
    if (n(64) > 0) imposto();
  });
  r.step(960, [&r, n] {
    if (!(n(38) > 0)) r.jump(970);
  });
  r.step(961, [this, n, v, fmt, a] { m[37]->setText(fmt(baseipi(n(6), v(16), a.decimais))); });
  r.step(962, [this, n, v, fmt] { m[39]->setText(fmt(ipidabase(n(38), v(37)))); });
  // Rate 18 with discount 5 runs 972, 973 and 975; rate 18 with discount 0 runs 974 and 975; rate
  // 0 runs only 976. The three paths meet again at 980.
  r.step(970, [&r, n] {
    if (!(n(7) > 0)) r.jump(976);
  });
  r.step(971, [&r, n] {
    if (!(n(67) > 0)) r.jump(974);
  });
  r.step(972, [this, n, v, fmt, a] { m[32]->setText(fmt(valorcomdesconto(n(6), v(16), n(67), a.decimais))); });
  r.step(973, [this, &r, v, fmt, a] {
    m[32]->setText(fmt(parcelatributavel(v(32), a.percentualtributavel, a.decimais)));
    r.jump(975);
  });
  r.step(974, [this, n, v, fmt, a] { m[32]->setText(fmt(baseicms(n(6), v(16), a.percentualtributavel, a.decimais))); });
  r.step(975, [this, &r, n, v, fmt, a] {
    m[33]->setText(fmt(icmsdabase(n(7), v(32), a.decimais)));
    r.jump(980);
  });
  r.step(976, [zero] { zero({32, 33}); });
  r.step(980, [&r] {
    const QVariant st = colunamaterial("tributavel em1");
    if (db::isNull(st) || !db::toFlag(st)) r.jump(990);
  });
  r.step(981, [this, a] { m[34]->setText(textosimples(a.aliquotaicmsst)); });
  r.step(982, [&r, n] {
    if (!(n(34) > 0)) r.jump(990);
  });
  r.step(983, [this, n, v, fmt, a] { m[35]->setText(fmt(baseicmsst(n(6), v(16), a.fatoricmsst, a.decimais))); });
  r.step(984, [this, n, v, a] { m[36]->setText(icmsstdabase(n(34), v(35), n(6), v(16), a.creditoicms).formatKept()); });
  // Reads the IPI amount from box 39, so the IPI steps 961 and 962 have to come earlier. The jump
  // keeps a material line out of the service steps.
  r.step(990, [this, &r, n, v, fmt, a] {
    m[15]->setText(fmt(totaldalinha(n(6), v(16), v(39), a.decimais)));
    r.jump(2000);
  });
  r.step(1200, [this] {
    if (m[16]->text().trimmed().isEmpty()) zera({16});
  });
  r.step(1210, [this] { precooriginal(); });
  r.step(1211, [this, n, v, fmt, a] { m[16]->setText(fmt(descontado(v(66), n(31), a.decimais))); });
  // The global discount is applied to the price that step 1211 has just written, so the two
  // discounts follow one another. The total of step 1230 is taken after both.
  r.step(1220, [this, n, v, fmt, a] {
    if (n(67) > 0) m[16]->setText(fmt(descontado(v(16), n(67), a.decimais)));
  });
  r.step(1230, [this, n, v, fmt, a] { m[15]->setText(fmt(totaldalinha(n(6), v(16), db::Money(), a.decimais))); });
  r.step(1240, [imposto] { imposto(); });
}

void pedidos::verificaimportacao() {
  db::RecordSet& c = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (c.isOpen() && !c.eof() && !c.bof() && c[QStringLiteral("estado")].text() == QLatin1String("EX")) (void)Check4->isChecked();
}

// Runs the pending stage now instead of waiting for the timer. It does nothing when the timer is
// stopped or etapa is 0.
void pedidos::concluilinha() {
  if (Timer1->isEnabled() && common::shared().etapa != 0) Timer1_Timer();
}

}  // namespace fiscal
