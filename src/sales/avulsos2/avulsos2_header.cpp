// The header boxes of the topic quote form: entering and leaving them, the
// salesman, and the client code or whole quote code typed into t(0).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "sales/avulsos/avulsos.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/quote_state.h"
#include "sales/topic_quote_record.h"
#include "sales/vendedor_record.h"

namespace sales {

namespace {

// The position in List2 (counted from 1990) of the first year up to this
// one whose two last digits are `ano`; nothing when none is.
std::optional<int> posicaodoano(const QString& ano) {
  const int atual = ui::clock().today().year();
  for (int y = 1990; y <= atual; ++y)
    if (anocurto(y) == ano) return y - 1990;
  return std::nullopt;
}

}  // namespace

void avulsos2::t_LostFocus(int Index) {
  common::Shared& sh = common::shared();
  QLineEdit* caixa = t[Index];
  QString texto = caixa->text();
  caixa->setText(common::padronizatexto(texto));
  if (Index == 21) {
    QString data = caixa->text();
    caixa->setText(common::formatadata(data));
  }
  if (Index == 18) {
    caixa->setText(cincodigitos(caixa->text()));
    if (caixa->text().isEmpty()) return;
    if (const std::optional<Vendedor> v = levendedor(common::bnc(), caixa->text()))
      l1->setText(v->nome);
    else
      caixa->clear();
    return;
  }
  if (Index != 0) return;

  // The client code, or a whole quote code.
  if (caixa->text().size() > 10) caixa->setText(caixa->text().left(10));
  const QString codigo = caixa->text();
  if (codigo.size() > 5 && codigo.size() < 10) {
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
    return;
  }
  EstadoOrcamentos& e = estado();
  if (codigo.size() <= 5) {
    caixa->setText(cincodigitos(codigo));
    if (sh.opcaoform == QLatin1String("0") && e.situacaoform == 20) {
      e.situacaoform = 0;
      sh.anoorcamento = anocurto(ui::clock().today().year());
    }
    if (sh.opcaoform != QLatin1String("1")) {
      sh.opcaoform = QStringLiteral("0");
      selecionanumero(int(valortexto(core::startup().numeroorcamento)) + 1);
    }
    const std::optional<int> p = posicaodoano(sh.anoorcamento);
    if (p && List2->count() > 0) List2->setCurrentRow(*p);
    e.situacaoform = p.value_or(ui::clock().today().year() - 1989);
  } else {
    sh.opcaoform = QStringLiteral("5");
    if (const std::optional<CabecalhoTopico> c = lecabecalhotopico(common::bnc7(), codigo)) {
      t[2]->setText(c->pedido);
      int indice = 0;
      if (!c->transportadora.isEmpty())
        for (int i = 1; i < cb1->count(); ++i)
          if (cb1->itemText(i).left(5) == c->transportadora) {
            indice = i;
            break;
          }
      if (cb1->count()) cb1->setCurrentIndex(indice);
    }
    const int ano = int(valortexto(codigo.mid(5, 2)));
    sh.anoorcamento = QStringLiteral("%1").arg(ano, 2, 10, QLatin1Char('0'));
    const int p = posicaodoano(sh.anoorcamento).value_or(ui::clock().today().year() - 1989);
    if (p < List2->count()) List2->setCurrentRow(p);
    e.situacaoform = p;
    selecionanumero(int(valortexto(codigo.mid(7, 3))));
    caixa->setText(codigo.left(5));
  }

  chk->setChecked(false);
  chk1->setChecked(false);
  procli();
  mostraaprovacoes();
  proponhatopico();
}

// The topic number box proposes the number after the quote's last topic.
void avulsos2::proponhatopico() {
  const QString chave = codigo().value_or(QString());
  apontatopicos(chave);
  topicoproposto = proximotopico(common::bnc7(), chave);
  t1[5]->setText(textonumero(topicoproposto));
}

void avulsos2::t_GotFocus(int Index) {
  // The frame's selection on entry, which this handler takes the place of.
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
  panserv1->hide();
  panserv->hide();
}

void avulsos2::t1_GotFocus(int Index) {
  if (Index == 0 || Index == 2 || Index == 4 || Index == 5)
    for (QWidget* p : {static_cast<QWidget*>(pancc7), static_cast<QWidget*>(panserv1), static_cast<QWidget*>(panserv)}) p->hide();
  if (Index == 5) proponhatopico();
  ui::selectOnFocus(t1[Index], ui::FocusSelection::WholeText);
}

}  // namespace sales
