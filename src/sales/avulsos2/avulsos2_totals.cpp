// The totals of the topic quote: recounted from its stored lines after
// every change, the discount applied as etapa says, stored in the header.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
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
    seguelinhas();
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
  }
}

std::optional<TotaisTopico> avulsos2::totaliza(bool grava) {
  const std::optional<QString> chave = codigo();
  if (!chave) return std::nullopt;
  if (!grava)
    return mostratotais(*chave,
                        recontatopico(common::bnc7(), common::bnc(), *chave, pedidorecontagem(), false, ui::clock().now()));
  // Stored totals may store the quote's first row: its number is taken then.
  PedidoRecontagem p = pedidorecontagem();
  RecontagemTopico r;
  const NumeroNovo n = tomanumerotopico(common::bnc7(), *chave, [&](const QString& codigo) {
    p.cabecalho.numero = codigo.mid(7);
    r = recontatopico(common::bnc7(), common::bnc(), codigo, p, true, ui::clock().now());
  });
  if (!adotanumero(*chave, n)) return std::nullopt;
  return mostratotais(n.orcamento, r);
}

PedidoRecontagem avulsos2::pedidorecontagem() const {
  PedidoRecontagem p;
  p.etapa = common::shared().etapa;
  p.desconto = desconto->text();
  p.valordesconto = m[8]->text();
  p.cabecalho.cliente = t[0]->text();
  p.cabecalho.ano = common::shared().anoorcamento;
  p.cabecalho.numero = numeroselecionado();
  p.cabecalho.formato = 5;
  for (int i = 0; i < 4; ++i)
    if (chs[i]->isChecked()) {
      p.cabecalho.formato = i + 1;
      break;
    }
  // The header held writes only what its user changed of the discount and
  // the format.
  if (const std::optional<QString> chave = codigo()) {
    p.lido = cabecalholido_.forSave(*chave);
    if (p.lido) p.mostrado = cabecalhomostrado_;
  }
  return p;
}

std::optional<TotaisTopico> avulsos2::mostratotais(const QString& chave, const RecontagemTopico& r) {
  m[3]->setText(r.soma.media != 0 ? formata(r.soma.media, 2) : QStringLiteral("0"));
  TOTAL->setText(r.caixas.total);
  desconto->setText(r.caixas.desconto);
  m[8]->setText(r.caixas.valordesconto);
  if (r.recusa) {
    common::exibemensagem(*r.recusa, 48);
    return std::nullopt;
  }
  // A discount counted as stored is what the box shows now, as loaded; a
  // header the recount wrote is held as it left it.
  if (r.descontoguardado) {
    for (db::ColumnValue& c : cabecalhomostrado_)
      if (c.name.compare(QStringLiteral("DESCONTO"), Qt::CaseInsensitive) == 0) c.value = *r.descontoguardado;
    if (cabecalholido_.row.stored) cabecalholido_.row.take(QStringLiteral("DESCONTO"), *r.descontoguardado);
  }
  if (r.cabecalho && cabecalholido_.key == chave) cabecalholido_.row = *r.cabecalho;
  common::shared().etapa = 0;
  chk->setChecked(r.aprovacao.inicial);
  chk1->setChecked(r.aprovacao.final);
  apontatopicos(chave);
  return r.totais;
}

}  // namespace sales
