// "Lançar P1": saving the cylinder in hand and the order's values.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/register_values.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "security/rights.h"

namespace secondline {

void ident1::Ok_Click() {
  const QString titulo = common::shared().titulomsg;
  const auto recusa = [&](const QString& texto, QWidget* foco) {
    common::exibemensagem(texto, 48, titulo);
    if (foco) foco->setFocus();
  };
  if (const auto r = recusacilindro(security::direitos().podegravar, cilindro())) return avisarecusa(*r, C[3], ch[8], T[1]);
  // Without an order number the rows would belong to no order.
  if (T[0]->text().trimmed().isEmpty())
    return recusa(QStringLiteral("Impossível Prosseguir, O Campo Lote Nº Está Em Branco!"), T[0]);

  // A service that is not to be inspected turns the inspection into a recharge.
  if (ch[8]->isChecked()) {
    db::RecordSet& rsservicos = db::sharedRecordSet(QStringLiteral("rsservicos"));
    rsservicos.close();
    try {
      registers::abreservico(rsservicos, common::bnc(), C[3]->currentText());
    } catch (const db::DbError& e) {
      return avisagravacao(e);
    }
    if (rsservicos.count() > 0) {
      rsservicos.moveFirst();
      if (db::toFlag(rsservicos.value(11))) {
        ch[8]->setChecked(false);
        ch[9]->setChecked(true);
      }
    }
  }
  for (int n : {0, 5, 6, 7, 8, 9})
    if (M[n]->text().isEmpty()) M[n]->setText(QStringLiteral("0"));

  const CilindroP1 c = cilindro();
  const OrdemP1 o = ordem();
  bool falhou = false;
  // A cylinder the form did not look up is a key it never read: a stored
  // row its boxes name is not written over unasked.
  if (!common::gravaperguntando(
          ordemlida_.forSave(o.numero), cilindrolido_ ? cilindrolido_ : db::LoadedRow::unreadKey(),
          [&](const std::optional<db::LoadedRow>& ordem,
              const std::optional<db::LoadedRow>& docilindro) -> std::optional<common::ConflitoEmDuas> {
            GravacaoCilindro g;
            try {
              g = gravacilindro(common::bnc4(), o, c, ui::clock().today(), CilindroLido{ordem, docilindro});
            } catch (const platform::NumberedError& e) {
              // Nothing was written; the grid and the counts stay as they were.
              avisagravacao(e);
              falhou = true;
              return std::nullopt;
            }
            if (g.conflito) return common::ConflitoEmDuas{*g.conflito, g.docilindro};
            ordemlida_.loaded(o.numero, g.ordem);
            cilindrolido_ = g.cilindro;
            return std::nullopt;
          },
          [&](bool docilindro) {
            if (docilindro)
              procuracilindro();
            else
              mostraordem();
          }) ||
      falhou)
    return;
  try {
    const Consulta salvo = consultasalvo(c);
    dt[1]->setRecordSource(salvo.sql, salvo.params);
    dt[1]->refresh();
    const Consulta p1 = consultacilindrosp1(c.ordem);
    dt[3]->setRecordSource(p1.sql, p1.params);
    dt[3]->refresh();
    const Consulta o = consultaordemp1(c.ordem);
    dt[0]->setRecordSource(o.sql, o.params);
    dt[0]->refresh();
    if (dt[0]->recordset().count() > 0) dt[0]->recordset().moveFirst();
  } catch (const db::DbError& e) {
    common::exibemensagem(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()));
  }
  atualizacontagem();
  C[3]->setFocus();
}

void ident1::sal_Click() { Ok_Click(); }

}  // namespace secondline
