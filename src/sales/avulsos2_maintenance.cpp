// Maintenance of the topic quote's items: a topic deleted with its lines,
// sub-items added to a topic, and a new unit value for a summary group.

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "sales/avulsos2.h"
#include "sales/quote_boxes.h"
#include "sales/topic_quote_record.h"
#include "security/rights.h"

namespace sales {

// Copies the current row into the edit boxes before asking, so they hold the topic's values even
// when the user answers no or may not delete.
void avulsos2::exclite_Click() {
  db::RecordSet& rs = data1->recordset();
  if (rs.isOpen() && !rs.eof() && !rs.bof() && rs.count() > 0) {
    t1[3]->setText(rs[1].text());
    t1[4]->setText(rs[2].text());
    t1[1]->setText(rs["REQUISICAO"].text());
    t1[5]->setText(rs[6].text());
    m[5]->setText(rs[3].text());
    m[6]->setText(rs[5].text());
    if (security::direitos().podeexcluir &&
        ui::dialogs().msgBox(
            QStringLiteral("Esta Linha Será Excluida e\rTodos os Componentes Vinculados a ele também!\rConfirma?"),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) == ui::vbYes) {
      // The key is copied out first, as the two refreshes below need it after its row has been
      // deleted.
      const QString chave = rs[0].text();
      try {
        excluitopico(chave, rs[6].toDouble());
        apontatopicos(chave);
        mostraitensdotopico(chave);
      } catch (const std::exception& ex) {
        common::exibemensagem(QString::fromUtf8(ex.what()), 48);
      }
    }
  }
  if (t1[5]->isVisible()) t1[5]->setFocus();
}

// The panel opens even without a current topic; its title then stays as it was.
void avulsos2::incnex_Click() {
  Panel3D1->show();
  Panel3D1->raise();
  db::RecordSet& rs = data1->recordset();
  if (rs.isOpen() && rs.count() > 0 && !rs.eof() && !rs[2].text().isEmpty())
    Panel3D1->setTitle(QStringLiteral("Incluir Sub-Item em ") + rs[2].text());
  if (t1[0]->isVisible()) t1[0]->setFocus();
}

// Brings the unit value of the chosen summary row into the edit box. A null value shows as "0",
// which CommandXPFree9_Click does not accept as a new price.
void avulsos2::DataGrid1_DblClick() {
  if (!DataGrid1->moveToCurrentRow()) return;
  const db::Value v = topico->recordset()[QStringLiteral("UNITARIO")];
  MaskEdBox1->setText(v.isNull() ? QStringLiteral("0") : textonumero(v.toDouble()));
}

void avulsos2::CommandXPFree9_Click() {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Alterar!!"), 48);
    return;
  }
  if (!DataGrid1->moveToCurrentRow()) return;
  const double valor = valortexto(MaskEdBox1->text());
  // Zero and negative values end here without a message, before anything is stored.
  if (valor <= 0) return;
  const std::optional<QString> chave = codigo();
  if (!chave) return;
  db::RecordSet& rs = topico->recordset();
  try {
    // The group is identified by service, description and its present unit value, so these are
    // read from the current row before apontagrades refreshes the grids.
    alteraunitario(*chave, rs[QStringLiteral("SERVICO")].text(), rs[QStringLiteral("DESCRICAO")].text(),
                   rs[QStringLiteral("UNITARIO")].toMoney(), db::Money::fromDouble(valor));
    apontagrades(*chave);
  } catch (const std::exception& ex) {
    common::exibemensagem(QString::fromUtf8(ex.what()), 48);
    return;
  }
  // Stage 2 is also what leaving the discount box sets. Timer1_Timer then recounts the totals from
  // the changed lines and stores them, so the header follows the new price.
  common::shared().etapa = 2;
  Timer1_Timer();
  common::exibemensagem(QStringLiteral("Pronto!!"), 48);
}

}  // namespace sales
