// The totals of the topic quote: recounted from its stored lines after
// every change, the discount applied as etapa says, stored in the header.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/quote_record.h"
#include "sales/topic_quote_record.h"

namespace sales {

void avulsos2::desconto_LostFocus() {
  common::shared().etapa = 2;
  Timer1_Timer();
}

void avulsos2::Timer1_Timer() {
  try {
    totaliza(true);
  } catch (const std::exception& ex) {
    common::exibemensagem(QString::fromUtf8(ex.what()), 48);
  }
}

std::optional<TotaisTopico> avulsos2::totaliza(bool grava) {
  const std::optional<QString> chave = codigo();
  if (!chave) return std::nullopt;
  common::Shared& sh = common::shared();
  const SomaTopicos soma = somatopicos(common::bnc7(), *chave);
  m[3]->setText(soma.media != 0 ? formata(soma.media, 2) : QStringLiteral("0"));
  const CaixasDesconto c = aplicadesconto(sh.etapa, soma.total, desconto->text(), m[8]->text());
  TOTAL->setText(c.total);
  desconto->setText(c.desconto);
  m[8]->setText(c.valordesconto);

  if (grava) {
    if (const std::optional<CabecalhoTopico> h = lecabecalhotopico(common::bnc7(), *chave); h && somentecriador(h->usuario)) {
      common::exibemensagem(QStringLiteral("Somente ") + h->usuario + QStringLiteral(" Pode Alterar este Orçamento!!"), 48);
      return std::nullopt;
    }
  }
  sh.etapa = 0;
  const AprovacaoTopico a = aprovacaotopico(common::bnc7(), *chave);
  chk->setChecked(a.inicial);
  chk1->setChecked(a.final);
  const TotaisTopico tt = totaisdaforma(c, soma);
  if (grava) gravatotaistopico(common::bnc7(), common::bnc(), tt, ui::clock().now());
  apontatopicos(*chave);
  return tt;
}

TotaisTopico avulsos2::totaisdaforma(const CaixasDesconto& c, const SomaTopicos& soma) const {
  TotaisTopico tt;
  tt.cliente = t[0]->text();
  tt.ano = common::shared().anoorcamento;
  tt.numero = numeroselecionado();
  tt.media = valortexto(m[3]->text());
  tt.desconto = c.descontovalor;
  tt.valordesconto = c.valordescontovalor;
  tt.total = c.totalvalor;
  tt.custo = soma.custo;
  tt.formato = 5;
  for (int i = 0; i < 4; ++i)
    if (chs[i]->isChecked()) {
      tt.formato = i + 1;
      break;
    }
  return tt;
}

}  // namespace sales
