#include "workshop/reclama.h"

#include <QFormLayout>
#include <QLineEdit>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/form_builder.h"
#include "security/form_frame.h"

namespace workshop {

reclama::reclama() : ui::FormBase(QStringLiteral("reclama")) {
  setWindowTitle(QStringLiteral("Reclamações de Cliente"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  const std::pair<int, const char*> caixas[] = {{0, "Cliente"},      {1, "Nome"},
                                                {7, "Data"},         {2, "Data Atendimento"},
                                                {3, "Data Solução"}, {4, "Solucionado por"},
                                                {8, "Teor"},         {9, "Ações Corretivas"}};
  for (const auto& [i, legenda] : caixas) layout->addRow(QString::fromUtf8(legenda), b.add(t, i));
  resize(520, 300);
}

void reclama::Form_Load() {
  security::frameLoad(*this);
  common::Shared& sh = common::shared();
  if (!sh.textoaux.isEmpty()) {
    try {
      db::dateFromText(sh.textoaux);
      t[7]->setText(sh.textoaux);
      sh.textoaux.clear();
    } catch (const std::exception&) {
    }
  }
  if (!sh.codigoselecionado.isEmpty()) {
    t[0]->setText(sh.codigoselecionado);
    const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
    t[1]->setText(rs.isOpen() && !rs.eof() && !rs.bof() ? rs[1].text() : QString());
  }
}

void reclama::Form_Activate() {
  security::frameActivate(*this);
  if (t[7]->text().isEmpty()) return;
  try {
    const db::RecordSet rs = common::bnc6().query(
        QStringLiteral("SELECT * FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ? AND [DATA DA RECLAMACAO] = ?"),
        {t[0]->text(), db::dateFromText(t[7]->text())});
    if (rs.count() == 0) return;
    const std::pair<int, int> campos[] = {{2, 2}, {3, 3}, {4, 4}, {8, 7}, {9, 8}};
    for (const auto& [caixa, coluna] : campos) t[caixa]->setText(db::RecordSetModel::displayText(rs.valueAt(0, coluna)));
  } catch (const std::exception&) {
  }
}

void reclama::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void reclama::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
