/*
 * Looks up a withdrawal order, or the orders of a client, from what is typed in box 0.
 * Form_Activate may fill that box from the shared codigoselecionado; t_LostFocus then runs one of
 * two queries, chosen by the length of the text, and fills either the grid or the client and
 * issue-date boxes.
 */
#include "workshop/ordemretira.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

ordemretira::ordemretira() : ui::FormBase(QStringLiteral("ordemretira")) {
  setWindowTitle(QStringLiteral("Ordem de Retirada"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  layout->addRow(QStringLiteral("Cliente/Ordem"), b.add(t, 0));
  layout->addRow(QStringLiteral("Cliente"), b.add(t, 4));
  layout->addRow(QStringLiteral("Emissão"), b.add(t, 1));
  t[0]->setMaxLength(11);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"));
  layout->addRow(DBGrid1);
  b.onLostFocus(t, &ordemretira::t_LostFocus);
  resize(520, 320);
}

void ordemretira::Form_Load() { security::frameLoad(*this); }

void ordemretira::Form_Activate() {
  security::frameActivate(*this);
  // Activation can come more than once; the flag keeps a later one from overwriting what the user
  // has typed since.
  if (ativada_) return;
  ativada_ = true;
  QString& selecionado = common::shared().codigoselecionado;
  if (selecionado.isEmpty()) return;
  t[0]->setText(selecionado);
  t[4]->setText(selecionado.left(5));
  // Cleared once taken, so the next reader of the shared value does not pick up this order again.
  selecionado.clear();
}

void ordemretira::t_LostFocus(int Index) {
  if (Index != 0 || t[0]->text().isEmpty()) return;
  const QString codigo = t[0]->text();
  try {
    // Up to five characters is a client code: "00123" lists orders in the grid, while "0012345678"
    // is looked up as one order number.
    if (codigo.size() <= 5) {
      const db::RecordSet rs = common::bnc4().query(
          QStringLiteral("SELECT * FROM ORDEM WHERE [CODIGO CLIENTE] = ? ORDER BY [DATA EMISSAO] DESC"), {codigo});
      if (rs.count() == 0) {
        common::exibemensagem(QStringLiteral("Não Há Ordens Para Este Cliente!"));
        return;
      }
      DBGrid1->setDataSource(rs);
      return;
    }
    const db::RecordSet rs = common::bnc4().query(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {codigo});
    if (rs.count() == 0) return;
    t[4]->setText(rs.valueAt(0, rs.fieldIndex(QStringLiteral("CODIGO CLIENTE"))).toString());
    t[1]->setText(db::RecordSetModel::displayText(rs.valueAt(0, rs.fieldIndex(QStringLiteral("DATA EMISSAO")))));
  } catch (const std::exception&) {
  }
}

void ordemretira::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ordemretira::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
