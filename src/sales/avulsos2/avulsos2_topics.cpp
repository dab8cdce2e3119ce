// Storing a topic of the topic quote: leaving its quantity box m(5), or
// "Salvar Tópico".

#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/numbered_error.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/topic_quote_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

// Shows the warning itself, so callers just leave when nothing comes back.
std::optional<QString> avulsos2::codigoouaviso() const {
  const std::optional<QString> c = codigo();
  if (!c) common::exibemensagem(QStringLiteral("Entre o código do cliente"), 48);
  return c;
}

// Decides whether the caller may go on with the number stored. An empty number is refused, the
// same one changes nothing, and a different one moves the screen to it, drops the rows held for
// the old code and tells the user.
bool avulsos2::adotanumero(const QString& natela, const NumeroNovo& gravado) {
  if (gravado.orcamento.isEmpty()) {
    common::exibemensagem(QStringLiteral("Numero de Orçamento Inválido!"), 48);
    return false;
  }
  if (gravado.orcamento == natela) return true;
  selecionanumero(gravado.orcamento.mid(7).toInt());
  tomalinhas(gravado.orcamento, db::LoadedRow{}, db::LoadedRow{});
  common::exibemensagem(avisonumerotomado(natela, gravado.orcamento, gravado.tomadopor), 48);
  return true;
}

void avulsos2::CommandXPFree6_Click() { m_LostFocus(5); }

void avulsos2::guardatopico() {
  if (!security::direitos().podegravar) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  std::optional<QString> chave = codigoouaviso();
  if (!chave) return;
  if (t1[4]->text().trimmed().isEmpty()) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("Entre a Descrição!"), 48);
    if (isVisible()) t1[4]->setFocus();
    return;
  }
  Topico tp;
  tp.codigo = *chave;
  tp.cliente = t[0]->text();
  tp.numero = valortexto(t1[5]->text());
  tp.descricao = t1[4]->text();
  tp.requisicao = t1[1]->text();
  QString consideracoes = t1[6]->text();
  tp.consideracoes = common::capitalizapalavras(consideracoes);
  // True only while the number is still the one the form proposed. With 4 proposed, 4 counts and a
  // typed 2 does not; a proposal of 0 means there is none.
  tp.proposto = topicoproposto != 0 && tp.numero == topicoproposto;
  try {
    const NumeroNovo n = tomanumerotopico(common::bnc7(), *chave, [&](const QString& codigo) {
      // The topic is written under the code being taken, which may no longer be the one on screen.
      tp.codigo = codigo;
      gravatopico(common::bnc7(), tp);
    });
    if (!adotanumero(*chave, n)) return;
    chave = n.orcamento;
  } catch (const std::exception& ex) {
    common::exibemensagem(platform::errorText(ex), 48);
    return;
  }
  t1[4]->clear();
  t1[3]->clear();
  // A blank or zero number counts as topic 1, so the box moves on to 2; after topic 3 it shows 4.
  const double numero = tp.numero == 0 ? 1 : tp.numero;
  // After the highest topic the next number is free as well.
  topicoproposto = tp.proposto ? numero + 1 : 0;
  t1[5]->setText(textonumero(numero + 1));
  m[5]->setText(QStringLiteral("0"));
  if (isVisible()) t1[4]->setFocus();
  apontatopicos(*chave);
}

}  // namespace sales
