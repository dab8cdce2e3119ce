// The item code looked up as a product, a service or an extra service, and
// the two panels that price a service by its kinds of work and an extra
// service by one of its prices.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/service_pricing.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"

namespace sales {
namespace {

// The table access codes of the settings: 27 services, 28 extra services,
// 29 products.
QString acesso(int posicao) { return db::toText(common::configuracoes().configuracao[size_t(posicao)]); }

void desmarca(QCheckBox* caixa) {
  if (caixa->isChecked()) caixa->setChecked(false);
}

}  // namespace

void balcao::t1_GotFocus(int Index) { ui::selectOnFocus(t1[Index], ui::FocusSelection::WholeText); }

// Escape (27) closes the form. Enter (13) is sent on as Tab (9), so it leaves the box and thereby
// starts the look-up in t1_LostFocus.
void balcao::t1_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 27)
    closeForm();
  else if (KeyAscii == 13)
    common::enviatecla(9, true);
}

// Only the first five characters count: "123456" is looked up as "12345". The shared set stays
// open on the result, and abreservico and OK_Click read the service from there.
bool balcao::achaservico(const QString& codigo) {
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsservicos"));
  registers::abreservico(rs, common::bnc(), codigo.left(5));
  return rs.count() > 0;
}

// The service found is kept in servicoextra, from which precoextra takes the name and the three
// prices.
bool balcao::achaextra(const QString& codigo) {
  servicoextra.reset();  // a failed read leaves none behind
  servicoextra = registers::leservicoextra(common::bnc(), codigo);
  return servicoextra.has_value();
}

// Each box is trimmed and put in capitals, but only the code box goes on to the look-up. A code of
// three or more characters is searched for directly. Shorter ones are access codes or first digits
// that lead to a picker or to one kind of item.
void balcao::t1_LostFocus(int Index) {
  t1[Index]->setText(t1[Index]->text().trimmed().toUpper());
  if (Index != 0) return;
  QString codigo = t1[0]->text();
  if (codigo.isEmpty()) return;
  common::Shared& s = common::shared();
  // Reads the box again after the picker, so the tests that follow see the picked code and no
  // longer the typed one.
  const auto escolhe = [&] {
    t1[0]->setText(common::escolheproduto(t1[0]));
    codigo = t1[0]->text().trimmed();
  };
  // Set before the picker opens: "2" for the product access code, otherwise the code itself.
  s.opcaoform = codigo == acesso(29) ? QStringLiteral("2") : codigo;
  // A pick made here may be longer than two characters, in which case it is searched for like a
  // typed code just below.
  if (codigo.size() == 2) escolhe();

  // Each step goes on after a failure of the one before, silently: a step that fails found nothing.
  const auto tenta = [](const std::function<bool()>& passo) {
    bool achou = false;
    ui::resumeNext([&] { achou = passo(); });
    return achou;
  };
  // The order decides which item wins when a code exists in more than one table: product, then
  // service, then extra service. This branch ends the method whether or not something was found.
  if (codigo.size() >= 3) {
    const bool produto = tenta([&] {
      db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsmateriais"));
      registers::abreproduto(rs, common::bnc(), codigo);
      if (rs.count() == 0) return false;
      const QString descricao = rs[1].text();
      // An empty description gets a text of its own, since M_LostFocus refuses a line whose
      // description is empty.
      t1[2]->setText(descricao.isEmpty() ? QStringLiteral("SEM DESCRIÇÃO") : descricao);
      M[0]->setText(textovenda(rs.value(QStringLiteral("VALOR UNITARIO"))));
      return true;
    });
    if (produto) return;
    if (tenta([&] { return achaservico(codigo); })) return abreservico();
    if (tenta([&] { return achaextra(codigo); })) precoextra();
    return;
  }

  // If the picked code is not found as a service, control goes on and the tests below compare that
  // picked code.
  if (codigo == acesso(27)) {
    s.opcaoform = QStringLiteral("1");
    escolhe();
    if (tenta([&] { return achaservico(codigo); })) return abreservico();
  }
  if (codigo == acesso(28)) {
    s.opcaoform = QStringLiteral("3");
    escolhe();
    if (tenta([&] { return achaextra(codigo); })) precoextra();
    return;
  }
  // A count that fails yields false from tenta, the same as a table with rows, so the picker still
  // opens. Only a count of 0 stops here.
  if (codigo == acesso(29) || codigo.size() == 2) {
    s.opcaoform = codigo == acesso(29) ? QStringLiteral("99") : codigo;
    const bool vazia =
        tenta([&] { return db::toInteger(common::bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM MATERIAIS"))) == 0; });
    if (vazia) {
      common::exibemensagem(QStringLiteral("Não há registros na tabela de produtos!! "));
      return;
    }
    escolhe();
    // With the focus back on the code box, leaving it again runs the look-up for the code just
    // picked.
    t1[0]->setFocus();
  }
  // The last resort goes by the first digit: 6 opens the picker and expects an extra service, 1
  // tries a service without a picker. An empty code matches neither.
  const QChar primeiro = codigo.isEmpty() ? QChar() : codigo.front().toUpper();
  if (primeiro == u'6') {
    escolhe();
    if (tenta([&] { return achaextra(codigo); })) precoextra();
  } else if (primeiro == u'1') {
    if (tenta([&] { return achaservico(codigo); })) abreservico();
  }
}

// Expects rsservicos to be open on the service, as a successful achaservico leaves it. Cost and
// text of the previous service are cleared so that they cannot enter the new one.
void balcao::abreservico() {
  common::Shared& s = common::shared();
  s.custoservicos = db::Money();
  s.textoaux.clear();
  for (QCheckBox* c : {Ch0, Ch1, Ch2, Ch3, Ch4, Ch5, Ch6}) desmarca(c);
  const db::Value marcar = db::sharedRecordSet(QStringLiteral("rsservicos"))[QStringLiteral("MARCAR")];
  // The first kind can be chosen unless MARCAR is true; null counts as not set. When it is
  // disabled, the focus goes to Ch1, as a disabled box cannot take it.
  Ch0->setEnabled(marcar.isNull() || !marcar.toBool());
  Panserv->show();
  Panserv->raise();
  if (Ch0->isEnabled())
    Ch0->setFocus();
  else
    Ch1->setFocus();
}

// Works in two passes. With no price box ticked it writes the prices as captions and opens the
// panel. With one ticked it fills in the name and that price instead, without opening the panel.
void balcao::precoextra() {
  if (!servicoextra) return;
  const auto preco = [this](int i) {
    const std::optional<db::Money>& v = servicoextra->valor[size_t(i)];
    return textovenda(v ? QVariant::fromValue(*v) : QVariant());
  };
  QCheckBox* precos[] = {c1, c2, c3};
  QCheckBox* marcado = nullptr;
  // The first ticked box wins, in the order c1, c2, c3.
  for (QCheckBox* c : precos)
    if (!marcado && c->isChecked()) marcado = c;
  if (!marcado) {
    for (int i = 0; i < 3; ++i) precos[i]->setText(preco(i));
    Panserv1->show();
    Panserv1->raise();
    return;
  }
  t1[2]->setText(servicoextra->servico);
  // The position of the box is the index of its price: c2 is at position 1 and takes valor[1].
  M[0]->setText(preco(int(std::find(std::begin(precos), std::end(precos), marcado) - precos)));
  // Cleared so that the next extra service starts with the panel again.
  for (QCheckBox* c : precos) desmarca(c);
}

void balcao::verifica(int servico, int coluna) {
  try {
    registers::VERIFICA(servico, coluna, *t1[0]);
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("Erro na linha: 0 descrição: ") + e.description(), ui::vbExclamation | ui::vbOKOnly,
                         QStringLiteral("VERIFICA"));
  }
}

// Unticking passes 0 as the kind but keeps the column: Ch2 sends (2, 5) when ticked and (0, 5)
// when unticked.
void balcao::marca(QCheckBox* caixa, int servico, int coluna) { verifica(caixa->isChecked() ? servico : 0, coluna); }

void balcao::ch0_Click() { marca(Ch0, 1, 1); }
void balcao::ch1_Click() { marca(Ch1, 1, 3); }
void balcao::ch2_Click() { marca(Ch2, 2, 5); }
void balcao::CH3_Click() { marca(Ch3, 3, 7); }
void balcao::CH4_Click() { marca(Ch4, 4, 9); }

void balcao::ch5_Click() {
  if (Ch5->isChecked())
    verifica(5, 0);
  else
    common::shared().textoaux.clear();
}

// This kind excludes the others, so their ticks go first. The text is set after verifica so that
// "SIM" stands whatever that call left in it.
void balcao::CH6_Click() {
  if (Ch6->isChecked()) {
    for (QCheckBox* c : {Ch0, Ch1, Ch2, Ch3, Ch4, Ch5}) desmarca(c);
    verifica(6, 11);
    common::shared().textoaux = QStringLiteral("SIM");
  } else {
    verifica(0, 11);
    common::shared().textoaux.clear();
  }
}

// Turns the ticks into the item's description and unit price. The text comes from textoaux and the
// price from custoservicos, both held in the shared state.
void balcao::OK_Click() {
  common::Shared& s = common::shared();
  // "SIM" cannot stand beside another kind, as in "SIM/TROCA". The panel stays open so that the
  // user can mark again.
  if (s.textoaux.contains(QLatin1String("/SIM")) || s.textoaux.contains(QLatin1String("SIM/"))) {
    common::exibemensagem(QStringLiteral("Por Favor Existe uma Marcação Errada Verifique"));
    for (QCheckBox* c : {Ch0, Ch1, Ch2, Ch3, Ch4, Ch5}) desmarca(c);
    s.textoaux.clear();
    return;
  }
  const db::RecordSet& tipos = db::sharedRecordSet(QStringLiteral("rstiposervico"));
  const auto nometipo = [&](int k) {  // the name of kind k, from 1
    if (!tipos.isOpen() || tipos.count() == 0) return QString();
    // Names sit in every second column of the first row: kind 1 in column 0, kind 2 in column 2,
    // kind 6 in column 10.
    const QVariant v = tipos.valueAt(0, 2 * (k - 1));
    return db::isNull(v) ? QString() : db::toText(v);
  };
  QCheckBox* caixas[] = {Ch0, Ch1, Ch2, Ch3, Ch4, Ch5, Ch6};
  int marcadas = 0, unica = -1;
  for (int i = 0; i < 7; ++i)
    if (caixas[i]->isChecked()) {
      ++marcadas;
      unica = i;
    }
  // A single tick names the kind by its position, so Ch2 gives the name of kind 3. With several
  // ticks the text already gathered is kept.
  if (marcadas == 1) s.textoaux = unica == 6 ? QStringLiteral("SIM") : nometipo(unica + 1);

  const db::RecordSet& servico = db::sharedRecordSet(QStringLiteral("rsservicos"));
  const QString discriminacao =
      servico.isOpen() && servico.count() > 0 && !servico.eof() ? servico[QStringLiteral("DISCRIMINACAO")].text() : QString();
  const auto com = [&](const QString& antes, const QString& depois) {
    // Without a DISCRIMINACAO the whole description is empty, so no prefix or suffix is left
    // standing alone.
    return discriminacao.isEmpty() ? QString() : antes + discriminacao + depois;
  };
  if (s.textoaux == QLatin1String("SIM")) {
    t1[2]->setText(com({}, QStringLiteral(" (NOVO)")));
  } else if (s.textoaux == QLatin1String("TROCA")) {
    t1[2]->setText(com({}, QStringLiteral(" (TROCA)")));
  } else {
    // With no kind at all, the item takes the name of kind 2 and a price of zero.
    if (s.textoaux.isEmpty()) {
      s.textoaux = nometipo(2);
      Panserv->hide();
      s.custoservicos = db::Money();
    }
    t1[2]->setText(com(s.textoaux + u' ', {}));
  }
  M[0]->setText(textovenda(QVariant::fromValue(s.custoservicos)));
  t1[1]->setFocus();
  Panserv->hide();
}

namespace {

// A price box ticked: its price into the unit price, the other boxes clear.
void escolhepreco(QCheckBox* escolhida, std::initializer_list<QCheckBox*> outras, ui::MaskedEdit* unitario, QPushButton* ok) {
  // An unticked box changes nothing, so clearing the other boxes cannot overwrite the price just
  // set.
  if (!escolhida->isChecked()) return;
  // The price is read back from the caption that precoextra wrote on the box.
  unitario->setText(textovenda(registers::numerocaixa(escolhida->text()).value_or(0)));
  for (QCheckBox* c : outras) desmarca(c);
  if (ok->isVisible()) ok->setFocus();
}

}  // namespace

void balcao::c1_Click() { escolhepreco(c1, {c2, c3, Check3D1}, M[0], Command3d1); }
void balcao::C2_Click() { escolhepreco(c2, {c1, c3, Check3D1}, M[0], Command3d1); }
void balcao::c3_Click() { escolhepreco(c3, {c1, c2, Check3D1}, M[0], Command3d1); }

// The choice without a price: it sets the unit price to zero and clears the three price boxes.
void balcao::Check3D1_Click() {
  if (!Check3D1->isChecked()) return;
  M[0]->setText(db::Money().formatKept());
  for (QCheckBox* c : {c1, c2, c3}) desmarca(c);
  if (Command3d1->isVisible()) Command3d1->setFocus();
}

// The tick is left in place. If the code is looked up again, precoextra finds it and fills in
// description and price without reopening the panel.
void balcao::Command3D1_Click() {
  Panserv1->hide();
  t1[1]->setFocus();
}

}  // namespace sales
