// "Lançar P1": the valve batches and the powder inspection report.

#include <QLineEdit>

#include "common/keys.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "secondline/p1_lote_record.h"
#include "security/rights.h"
#include "workshop/valve_batch_record.h"

namespace secondline {

// A valve batch must be in the valve register; leaving the report box
// writes the order's header values into its row.
void ident1::Text1_LostFocus(int Index) {
  const common::Shared& s = common::shared();
  // Boxes 0 and 2 each hold a valve batch looked up in the register; box 1 takes the path below.
  if (Index == 0 || Index == 2) {
    QLineEdit* caixa = Text1[Index];
    if (caixa->text().isEmpty()) return;
    // Formatted first, because the query compares LOTE with the text now in the box.
    caixa->setText(workshop::formatalote(caixa->text()));
    try {
      data1->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV] WHERE LOTE = ?"), {caixa->text()});
      data1->refresh();
    } catch (const db::DbError& e) {
      avisafalha(e);
      return;
    }
    if (data1->recordset().count() > 0) return;
    ui::dialogs().msgBox(QStringLiteral("Lote de Válvula não Encontrado!\nImpossível Prosseguir!"), ui::vbQuestion | ui::vbOKOnly,
                         s.titulomsg);
    // Emptied before it takes the focus back: leaving it blank returns at the empty check above,
    // so the message does not repeat.
    caixa->clear();
    caixa->setFocus();
    return;
  }
  if (Index != 1 || !security::direitos().podegravar) return;
  gravacabecalho();
}

// Writes the header boxes against the row last read for this order. A conflict goes back to
// gravaperguntando, which is also given mostraordem to show the order again.
void ident1::gravacabecalho() {
  const QString numero = T[0]->text();
  const CabecalhoOrdem c{T[2]->text(),     T[11]->text(),    T[14]->text(),   T[15]->text(),
                         Text1[0]->text(), Text1[1]->text(), Text1[2]->text()};
  common::gravaperguntando(
      ordemlida_.forSave(numero),
      [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
        GravacaoCabecalho g;
        try {
          g = gravacabecalhoordem(common::bnc4(), numero, c, false, Finaliza::Nao, ui::clock().today(), lido);
        } catch (const db::DbError& e) {
          // The order keeps the values it had.
          avisagravacao(e);
          // A failed write has been reported already, so it is handed back as no conflict.
          return std::nullopt;
        }
        if (g.conflito) return g.conflito;
        // Only a row really written becomes the one the next save is compared with.
        if (g.gravado) ordemlida_.loaded(numero, g.ordem);
        return std::nullopt;
      },
      [&] { mostraordem(); });
}

}  // namespace secondline
