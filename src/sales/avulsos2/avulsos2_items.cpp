// The item row of the topic quote: the code look-up, the price arithmetic
// of the list price, discount and unit value, and storing the item under
// the topic in hand (leaving "Sub Total").

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "registers/register_values.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/counter_sale_record.h"
#include "sales/item_price_record.h"
#include "sales/quote_boxes.h"
#include "sales/quote_items_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

namespace {

// The fallback serves a missing value alone: a stored description that is present but empty is
// returned as it is.
QString ou(const std::optional<QString>& v, const QString& senao) { return v ? *v : senao; }

// An amount box's value, and an amount written back into one.
db::Money dinheiro(const QLineEdit* caixa) { return db::Money::fromDouble(valorcaixa(caixa)); }
QString textodinheiro(db::Money v) { return textonumero(v.toDouble()); }

}  // namespace

// Runs as the focus leaves any box of the item row, with Index as the box. Box 5 narrows the topic
// grid, box 0 looks up the item and box 2 checks the description; the others are just tidied.
void avulsos2::t1_LostFocus(int Index) {
  if (Index == 5) {
    // The topic of that number into the description box; the grid shows it alone.
    const QString chave = codigo().value_or(QString());
    // data1 stays narrowed to this one topic until another source is set. gravaitem does so
    // through apontatopicos before it counts the quote's topics.
    data1->setRecordSource(QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? "
                                          "AND [NUMERO ITEM] = ? ORDER BY [NUMERO ITEM]"),
                           {chave, valortexto(t1[5]->text())});
    ui::resumeNext([&] {
      data1->refresh();
      t1[4]->setText(data1->recordset().count() ? data1->recordset()[2].text() : QString());
    });
  }
  // The tidied text must be back in the box before the look-up, because procuraitem reads the code
  // from t1[0] itself: " ab123 " is searched as "AB123".
  t1[Index]->setText(t1[Index]->text().trimmed().toUpper());
  if (Index == 0) procuraitem();
  if (Index == 2 && t1[2]->text().contains(u'\'')) {
    common::exibemensagem(QStringLiteral("Este Itém possui um Apóstrofo na Descrição.\rIsto Impede o Salvamento deste "
                                         "Itém.\rRetire-o e Salve Novamente"),
                          48);
    if (isVisible()) t1[2]->setFocus();
  }
}

// The item the code names: the client's price list, then the materials,
// the services and the extra services.
void avulsos2::procuraitem() {
  const QString c = t1[0]->text();
  // Despite its name this tells whether the item may carry a discount: each branch below fills it
  // from podedesconto, and gravaitem refuses a discount while it is false. Clearing it first keeps
  // one item's permission from passing to the next.
  encontrado = false;
  if (c.isEmpty()) return;
  for (QCheckBox* p : {c1, C2, c3}) p->setChecked(false);
  // Fewer than five characters is not an item code but a possible shortcut to the picker.
  if (c.size() < 5) return escolhepelocodigo();
  if (t[0]->text().isEmpty()) return;
  try {
    // Read before the registers are tried, since both the product and the extra service take
    // something from the client's list.
    const std::optional<ItemDaLista> lista = itemdalista(common::bnc(), t[0]->text(), c);
    if (const std::optional<registers::Produto> p = registers::leproduto(common::bnc(), c)) {
      t1[2]->setText(p->produto.isEmpty() ? QStringLiteral("SEM NOME") : p->produto);
      // m[4] holds the original price and m[0] the unit value charged. They start equal, so the
      // row opens with no discount between them; m[9] carries the cost that gravaitem stores.
      m[4]->setText(textonumero(p->unitario));
      m[0]->setText(textonumero(p->unitario));
      m[9]->setText(textonumero(p->custo));
      // The client's list replaces the price and the description just written, but the cost and
      // the right to a discount remain the product's.
      if (lista) {
        m[0]->setText(textonumero(lista->preco));
        t1[2]->setText(ou(lista->descricao, QStringLiteral("SEM Descrição")));
        m[4]->setText(textonumero(lista->preco));
      }
      encontrado = p->podedesconto;
      return;
    }
    // Neither description nor price is written for a service here, and the client's list is not
    // used; abreservicos is called with what is to be marked.
    if (const std::optional<registers::Servico> s = registers::leservico(common::bnc(), c)) {
      encontrado = s->podedesconto;
      m[9]->setText(textonumero(s->custo));
      abreservicos(s->marcar);
      return;
    }
    if (const std::optional<registers::ServicoExtra> e = registers::leservicoextra(common::bnc(), c)) {
      t1[2]->setText(e->servico);
      m[9]->setText(textonumero(e->custo));
      // For an extra service the list supplies the description alone; its price is not taken.
      if (lista) t1[2]->setText(ou(lista->descricao, QString()));
      encontrado = e->podedesconto;
      abrevalores(*e);
      return;
    }
  } catch (const std::exception&) {
    // The row keeps what it had; the save checks the item.
    return;
  }
  escolhepelocodigo();
}

void avulsos2::escolhepelocodigo() {
  const QString c = t1[0]->text();
  // Just two-character codes go on to the picker. One, three or four characters, or a pair
  // beginning with L, stay in the box and nothing opens.
  if (c.size() != 2 || c.startsWith(u'L', Qt::CaseInsensitive)) return;
  const auto& cfg = common::configuracoes().configuracao;
  QString& lista = common::shared().opcaoform;
  // The numbers do not follow the order of the settings: 27 gives "1", 29 gives "2" and 28 gives
  // "3". Were two settings to hold the same code, the earlier test would win.
  if (c == db::toText(cfg[27]))
    lista = QStringLiteral("1");
  else if (c == db::toText(cfg[29]))
    lista = QStringLiteral("2");
  else if (c == db::toText(cfg[28]))
    lista = QStringLiteral("3");
  else
    lista = c;  // a product group
  // The code chosen is looked up when the focus leaves the box again.
  t1[0]->setText(common::escolheproduto(t1[0]));
  if (isVisible()) t1[0]->setFocus();
}

// Each amount box starts its own step when left. Since leaving m[1], the line's total, saves the
// item, tabbing through the row is enough to store it.
void avulsos2::m_LostFocus(int Index) {
  switch (Index) {
    case 0:
      precounitario();
      break;
    case 1:
      gravaitem();
      break;
    case 2:
      precodesconto();
      break;
    case 5:
      guardatopico();
      break;
    case 8:
      // The step is set first and the timer's handler is called directly, so the work is done now
      // and not at the next tick.
      common::shared().etapa = 4;
      Timer1_Timer();
      break;
    default:
      break;
  }
}

void avulsos2::m_KeyDown(int, int& KeyCode, int) { common::navegaseta(KeyCode); }

// Return is turned into Tab, so it moves the focus on and thereby sets off the box's m_LostFocus.
// KeyAscii is zeroed so that the Return itself goes no further.
void avulsos2::m_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape && desconto->isVisible()) desconto->setFocus();
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// "Alterar Valor:" takes the keys of the number boxes.
void avulsos2::MaskEdBox1_KeyPress(int& KeyAscii) { m_KeyPress(0, KeyAscii); }

void avulsos2::desconto_KeyPress(int& KeyAscii) {
  // Escape closes the form from here, while in the number boxes it comes back to this one: from
  // the item row it takes two presses to leave.
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    if (m[8]->isVisible()) m[8]->setFocus();
  }
}

// The unit value follows the discount.
void avulsos2::precodesconto() {
  if (t1[0]->text().isEmpty() || valortexto(m[0]->text()) == 0) return;
  for (int i : {4, 2})
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
  // The price is worked out from the original in m[4], not from the unit value now in m[0].
  // Leaving the box twice therefore does not take the discount a second time.
  const PrecoDoItem p = precodoitem(dinheiro(m[4]), valorcaixa(m[2]), valorcaixa(m[7]));
  m[0]->setText(textodinheiro(p.unitario));
  m[1]->setText(textodinheiro(p.subtotal));
  if (valortexto(m[7]->text()) == 0) m[7]->setText(QStringLiteral("0"));
}

// The unit value follows the discount, or the discount the unit value.
void avulsos2::precounitario() {
  if (t1[0]->text().isEmpty() || valortexto(m[0]->text()) == 0) return;
  if (m[4]->text().isEmpty()) m[4]->setText(QStringLiteral("0"));
  const db::Money original = dinheiro(m[4]);
  // A discount already in the box wins over a unit value just typed, which is overwritten. To
  // price by the unit value, the discount has to be zero first. The quantity is passed as 0
  // because just the unit price is used.
  if (valorcaixa(m[2]) > 0) {
    m[0]->setText(textodinheiro(precodoitem(original, valorcaixa(m[2]), 0).unitario));
  } else if (original > db::Money()) {
    // Here the discount is derived from the typed value. A price at or above the original yields
    // no positive discount and shows 0; without an original there is nothing to measure against,
    // so the box is left alone.
    const double d = descontodopreco(original, dinheiro(m[0]));
    m[2]->setText(d > 0 ? textonumero(d) : QStringLiteral("0"));
  }
  if (valortexto(m[7]->text()) == 0) m[7]->setText(QStringLiteral("0"));
  // The discount is passed as 0 because m[0] already contains it; passing it again would reduce
  // the total twice.
  m[1]->setText(textodinheiro(precodoitem(dinheiro(m[0]), 0, valorcaixa(m[7])).subtotal));
}

// Checks the row, writes the line and its totals in one step, then refreshes the screen and
// empties the row. The refusals come before the write, so they leave the stored lines untouched,
// though some of them reset the amount boxes.
void avulsos2::gravaitem() {
  EstadoOrcamentos& e = estado();
  // Returns nothing, so a check can show its message and leave in a single return statement. The
  // focus is skipped for a null or hidden box.
  const auto recusa = [](const QString& texto, QLineEdit* foco) {
    common::exibemensagem(texto, 48);
    if (foco && foco->isVisible()) foco->setFocus();
  };
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    return recusa(QStringLiteral("Você Não Esta Autorizado a Gravar!"), nullptr);
  }
  // An empty code is no error: the user has tabbed past an unused row, so the focus goes quietly
  // to the quote's discount.
  if (t1[0]->text().isEmpty()) {
    if (desconto->isVisible()) desconto->setFocus();
    return;
  }
  const std::optional<QString> chave = codigoouaviso();
  if (!chave) return;
  if (m[2]->text().isEmpty()) m[2]->setText(QStringLiteral("0"));
  if (valortexto(m[4]->text()) == 0) {
    m[4]->setText(QStringLiteral("0"));
    m[2]->setText(QStringLiteral("0"));
  }
  const double descontoitem = valortexto(m[2]->text());
  if (descontoitem > 0 && !encontrado) {
    m[2]->setText(QStringLiteral("0"));
    // The unit value in the box had the refused discount in it, so it goes back to the original
    // price.
    m[0]->setText(m[4]->text());
    return recusa(QStringLiteral("Este Itém Não Pode Ter Desconto!"), m[2]);
  }
  const bool servicos = codigodeservico(t1[0]->text());
  // The highest discount allowed has one setting for services and another for the rest; null or
  // empty means no limit. The limit itself is accepted: with 10 set, 10 passes and 10.5 is
  // refused.
  const QVariant teto = common::configuracoes().configuracao[servicos ? 8 : 6];
  if (!db::isNull(teto) && !db::toText(teto).isEmpty() && descontoitem > db::toDouble(teto)) {
    m[2]->setText(QStringLiteral("0"));
    if (!servicos) m[0]->setText(m[4]->text());
    return recusa(QStringLiteral("Desconto Não autorizado!"), m[0]);
  }
  if (t1[2]->text().isEmpty()) return recusa(QStringLiteral("Entre a Descrição!"), t1[2]);
  if (!registers::clienteexiste(common::bnc(), t[0]->text().left(5)))
    return recusa(QStringLiteral("Cliente Não Cadatrado!! Impossivel Salvar!"), nullptr);
  for (int i : {0, 2, 4})
    if (m[i]->text().isEmpty()) m[i]->setText(QStringLiteral("0"));
  // The line's price as it is stored: the unit price to the cent.
  const PrecoDoItem preco = precodoitem(dinheiro(m[0]), 0, valorcaixa(m[7]));
  // With this setting on, a unit price below the item's suggested minimum stops the save. A price
  // equal to it passes, and an item without a minimum is not checked.
  if (db::toFlag(common::configuracoes().configuracao[24])) {
    if (const std::optional<db::Money> minimo = minimosugerido(common::bnc(), t1[0]->text());
        minimo && preco.unitario < *minimo) {
      common::exibemensagem(QStringLiteral("Valor Unitário ") + m[0]->text() + QStringLiteral(" Menor que mínimo sugerido ") +
                                textodinheiro(*minimo) + QStringLiteral(" Isto Impede continuar!"),
                            48, QString());
      return;
    }
  }
  // A negative price ends the save without a message; zero is accepted.
  if (preco.unitario < db::Money()) return;
  // A topic numbered as the header's name box begins is in the quote: the
  // user picks a topic in the grid above or types an item's code.
  data1->setRecordSource(
      QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? AND [NUMERO ITEM] = ?"),
      {*chave, numerovenda(t[5]->text())});
  data1->refresh();
  if (data1->recordset().count() > 0) {
    // The check above left just the matching topic in data1, so the quote's topics are listed
    // again for the user to pick from.
    data1->setRecordSource(
        QStringLiteral("SELECT * FROM [EQUIPAMENTOS POR ORCAMENTO] WHERE [NUMERO ORCAMENTO] = ? ORDER BY [NUMERO ITEM]"), {*chave});
    data1->refresh();
    return recusa(QStringLiteral("Selecione um item na Grade acima ou Digite um Código de Item"), nullptr);
  }
  // An item must hang from a topic, so the list is reloaded and an empty one stops the save.
  apontatopicos(*chave);
  if (data1->recordset().count() == 0) return recusa(QStringLiteral("Coloque um Número para este item"), nullptr);
  if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), *chave); h && somentecriador(h->usuario))
    return recusa(mensagemsomentecriador(h->usuario), nullptr);
  // Reopening needs both the user's yes and the release by liberaalteracao. It changes the state
  // in memory before the question about a duplicate, so a no there does not close the quote again.
  if (e.orcamentofechado) {
    if (ui::dialogs().msgBox(QStringLiteral("Orçamento Fechado Deseja Abrir?"), ui::vbYesNo | ui::vbQuestion,
                             common::shared().titulomsg) != ui::vbYes)
      return;
    if (!security::liberaalteracao(0)) return;
    e.orcamentofechado = false;
    Check1->setChecked(false);
  }
  const auto substitui = [&] {
    if (common::confirma(QStringLiteral("Já existe Um Lançamento Com Este Código! Deseja Substitui-lo?"))) return true;
    if (t1[0]->isVisible()) t1[0]->setFocus();
    return false;
  };
  std::optional<qint64> existente = itemexistente(common::bnc7(), *chave, topicoatual, t1[0]->text(), t1[2]->text());
  if (existente && !substitui()) return;

  ItemTopico i;
  i.codigo = *chave;
  i.cliente = t[0]->text();
  i.servico = t1[0]->text();
  i.descricao = t1[2]->text();
  i.requisicao = t1[1]->text();
  QString consideracoes = t1[6]->text();
  i.consideracoes = common::capitalizapalavras(consideracoes);
  i.topico = topicoatual;
  // The stored price is the very value compared with the minimum above, not a fresh reading of the
  // box.
  i.unitario = preco.unitario;
  i.quantidade = valorcaixa(m[7]);
  i.desconto = valorcaixa(m[2]);
  i.original = dinheiro(m[4]);
  i.custo = dinheiro(m[9]);
  i.novo = tipotopico(i.servico, i.descricao, registers::leproduto(common::bnc(), i.servico).has_value());
  // The format is the option's position plus one: chs[2] checked gives 3. The first four are
  // tested and 5 stands when none of them is set. procli reverses this with chs[formato - 1].
  int formato = 5;
  for (int k = 0; k < 4; ++k)
    if (chs[k]->isChecked()) {
      formato = k + 1;
      break;
    }
  // The line and the totals it changes, written together.
  try {
    common::shared().etapa = 2;
    RecontagemTopico r = gravaitemerecontagem(common::bnc7(), common::bnc(), i, existente, valortexto(desconto->text()), formato,
                                              pedidorecontagem(), ui::clock().now());
    // The same line written meanwhile, by another station: asked about as
    // one found before.
    while (r.existente) {
      if (!substitui()) return;
      // The accepted line goes into the retry as the one to replace. The loop goes round again
      // should the write report yet another.
      existente = r.existente;
      r = gravaitemerecontagem(common::bnc7(), common::bnc(), i, existente, valortexto(desconto->text()), formato,
                               pedidorecontagem(), ui::clock().now());
    }
    seguelinhas();
    // The line is already written by now; when mostratotais returns false, the grids are not
    // reloaded and the row keeps its text.
    if (!mostratotais(*chave, r)) return;
  } catch (const std::exception& ex) {
    common::exibemensagem(
        QStringLiteral("ocorreu o Erro: ") + QString::fromUtf8(ex.what()) + QStringLiteral(" Nada foi gravado."), 48);
    return;
  }
  m[1]->setText(textodinheiro(preco.subtotal));
  // The order matters: apontagrades points orcam1 at the whole quote, and the next call narrows it
  // to the topic in hand. Reversed, the grid would end up with every topic's items.
  apontagrades(*chave);
  mostraitensdotopico(*chave);
  limpaitem();
}

void avulsos2::mostraitensdotopico(const QString& chave) {
  orcam1->setRecordSource(
      QStringLiteral("SELECT * FROM [produtos topicos] WHERE ORCAMENTO = ? AND [NUMERO ITEM] = ? ORDER BY id"),
      {chave, topicoatual});
  orcam1->refresh();
}

void avulsos2::limpaitem() {
  t1[0]->clear();
  t1[2]->clear();
  // A unit value of 0 also makes precounitario and precodesconto return early, so the emptied row
  // sets off no arithmetic.
  for (int i : {7, 0, 1, 2, 4}) m[i]->setText(QStringLiteral("0"));
  if (t1[0]->isVisible()) t1[0]->setFocus();
}

// A double-click on a topic makes it the topic in hand and offers its menu.
void avulsos2::table2_DblClick() {
  if (!table2->moveToCurrentRow()) return;
  db::RecordSet& rs = data1->recordset();
  // Set before the items are listed, because mostraitensdotopico filters by it; gravaitem later
  // stores new items under the same number.
  topicoatual = rs[6].toDouble();
  const QString chave = codigo().value_or(QString());
  ui::resumeNext([&] { mostraitensdotopico(chave); });
  ui::dialogs().popupMenu(*incl, QCursor::pos());
}

}  // namespace sales
