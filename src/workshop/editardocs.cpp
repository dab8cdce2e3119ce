#include "workshop/editardocs.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "registers/client_record.h"
#include "security/form_frame.h"

namespace workshop {

editardocs::editardocs() : ui::FormBase(QStringLiteral("editardocs")) {
  setWindowTitle(QStringLiteral("Vincular Documentos"));
  ui::FormBuilder b(*this);
  auto* layout = new QFormLayout(this);
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"));
  ListView1->setColumns({{QStringLiteral("Documento"), 200}, {QStringLiteral("Descrição"), 200}, {QStringLiteral("Data")}});
  layout->addRow(ListView1);
  const char* legendas[] = {"Documento", "Descrição", "Data"};
  for (int i = 0; i < 3; ++i) {
    layout->addRow(QString::fromUtf8(legendas[i]), b.add(t, i));
    t[i]->setReadOnly(true);
  }
  b.onClick(ListView1, &editardocs::ListView1_ItemClick);
  resize(560, 360);
}

void editardocs::Form_Load() {
  security::frameLoad(*this);
  const common::Shared& sh = common::shared();
  static const QRegularExpression inicio(QStringLiteral(R"(^\s*(\d+))"));
  const auto m = inicio.match(sh.opcaoform);
  tipocadastro = m.hasMatch() ? m.captured(1).toInt() : 0;
  const bool apresenta = sh.opcaoform.endsWith(u'X', Qt::CaseInsensitive);
  codigo = sh.codigorelacionado;
  tipodocumento = sh.tipodocumento == 1 ? QStringLiteral("Ms Word Documento") : QStringLiteral("Ms Excel Documento");
  pasta = registers::pastadaparte(tipocadastro, codigo);
  if (pasta.isEmpty() || codigo.isEmpty()) return;
  QDir().mkpath(pasta);
  try {
    const db::RecordSet rs = common::bnc6().query(
        QStringLiteral("SELECT DOCUMENTO, DESCRICAO, DATA FROM CONSENSO WHERE RELACIONADO = ? AND [TIPO RELACAO] = ? AND "
                       "[tipo documento] = ? ORDER BY DOCUMENTO"),
        {codigo, tipocadastro, tipodocumento});
    for (int i = 0; i < rs.count(); ++i) {
      const QString nome = rs.valueAt(i, 0).toString();
      if (nome.isEmpty() || nome.contains(u'/') || nome.contains(u'\\') || !QFileInfo(QDir(pasta).filePath(nome)).isFile())
        continue;
      QTreeWidgetItem* item =
          ListView1->addItem(nome, {rs.valueAt(i, 1).toString(), db::RecordSetModel::displayText(rs.valueAt(i, 2))});
      if (apresenta && nome == sh.nomedocumento) {
        ListView1->setCurrentItem(item);
        ListView1_ItemClick();
      }
    }
  } catch (const std::exception&) {
  }
}

void editardocs::ListView1_ItemClick() {
  const QTreeWidgetItem* item = ListView1->currentItem();
  if (!item) return;
  for (int i = 0; i < 3; ++i) t[i]->setText(item->text(i));
}

void editardocs::Form_Activate() { security::frameActivate(*this); }

void editardocs::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void editardocs::Form_Unload(int&) { security::frameUnload(*this); }

}  // namespace workshop
