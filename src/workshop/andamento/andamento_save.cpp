/*
 * Saves the progress form's boxes for one order: it checks the user's right and that the order is
 * known, asks whether to finalise, then tries the write until it succeeds, fails or is given up in
 * a conflict. Every early return hands back gravou as false.
 */
#include "workshop/andamento/andamento_save.h"

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/order_record.h"

namespace workshop {

GravacaoAndamento gravaandamento(const CaixasAndamento& t, const QString& legenda, std::optional<AndamentoLido> lido,
                                 const std::function<void()>& recarrega) {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Salvar!"), 48, common::shared().titulomsg);
    return {};
  }
  const QString& numero = t[CaixaOrdem];
  int linha = 80;
  try {
    // An order that already has a progress row skips the register check; linha tells avisaerro
    // which of the two lookups failed.
    if (!temandamento(common::bnc4(), numero)) {
      linha = 170;
      if (!ordemcadastrada(common::bnc4(), numero)) {
        common::exibemensagem(QStringLiteral("Ordem de Retirada ja foi finalizada ou não esta cadastrada!"), 48,
                              common::shared().titulomsg);
        return {};
      }
    }
  } catch (const platform::NumberedError& e) {
    registers::avisaerro(linha, e);
    return {};
  }
  // Whether the row is new or not, the units get their exit date only when
  // the user confirms the finalisation here, one the user entered now.
  const bool saidaunidades = datadacaixa(t[CaixaFinalizacao]) && (!lido || lido->mudou(t, CaixaFinalizacao)) &&
                             common::confirma(QStringLiteral("Confirme?? Apos confirmação Ordem não poderá ser alterada!"));
  GravacaoAndamento g;
  for (bool denovo = true; denovo;) {
    denovo = false;
    AndamentoGravado r;
    try {
      r = gravaregistroandamento(common::bnc4(), common::bnc6(), common::bnc(), t, saidaunidades, lido ? &*lido : nullptr);
    } catch (const ErroNaLinha& e) {
      registers::avisaerro(e.linha(), e);
      return {};
    }
    if (!r.conflito) {
      g.transferir = r.transferir;
      if (lido) g.lido = r.lido;
      break;
    }
    // When the user keeps their own value, the row as stored now replaces the loaded one in lido,
    // so the next pass of the loop compares with that and not with the old copy.
    common::resolveconflito(
        *r.conflito,
        [&](const db::LoadedRow& atual) {
          (r.naordem ? lido->ordem : lido->andamento) = atual;
          denovo = true;
        },
        [&] {
          if (recarrega) recarrega();
        });
    if (!denovo) return {};
  }
  // Reached only through the break, so the audit row is written for stored saves alone.
  g.gravou = true;
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Salvou Andamento %1, ").arg(numero), legenda,
                        QStringLiteral("false"));
  return g;
}

}  // namespace workshop
