// The due list of the analysis form: its lines from the rows of Adodc2,
// and each line's tick as the client's web flag, stored at once.

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QSignalBlocker>

#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/widgets/twips.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "security/form_frame.h"

namespace sales {

void Analise::Enche_Grid() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  enchendo_ = true;
  ListView1->clear();
  db::RecordSet& rs = Adodc2->recordset();
  const int web = rs.isOpen() ? rs.fieldIndex(QStringLiteral("web")) : -1;
  bool cabecalho = false;
  QList<QTreeWidgetItem*> linhas;
  for (int i = 0; rs.isOpen() && i < rs.count(); ++i) {
    const QVariant codigo = rs.valueAt(i, 0);
    if (db::isNull(codigo)) continue;
    if (!cabecalho) {
      // Captions and widths come with the first line.
      cabecalho = true;
      QTreeWidgetItem* h = ListView1->headerItem();
      h->setText(0, QStringLiteral("Codigo "));
      // The names of the list's fields as its query gives them.
      const char* const nomes[] = {"Nome", "Recarga", "Bairro"};
      const int larguras[] = {8000, 1000, 3000};
      for (int c = 1; c <= 3; ++c) {
        h->setText(c, QString::fromLatin1(nomes[c - 1]));
        ListView1->setColumnWidth(c, ui::twips(larguras[c - 1]));
      }
    }
    QStringList sub;
    for (int c = 1; c <= 3; ++c) sub << rs.valueAt(i, c).toString().toLower();
    QTreeWidgetItem* item = new QTreeWidgetItem(QStringList{codigo.toString()} + sub);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, web >= 0 && db::toFlag(rs.valueAt(i, web)) ? Qt::Checked : Qt::Unchecked);
    linhas << item;
  }
  ListView1->addTopLevelItems(linhas);
  enchendo_ = false;
  security::ponteiropadrao();
  common::exibemensagem(QStringLiteral("Pronto!!"), 48);
}

void Analise::ListView1_ItemCheck(QTreeWidgetItem* Item) {
  const bool marcado = Item->checkState(0) == Qt::Checked;
  // A write the user may not make, or one that fails, leaves the box as the
  // flag stands.
  const auto desfaz = [&] {
    enchendo_ = true;
    Item->setCheckState(0, marcado ? Qt::Unchecked : Qt::Checked);
    enchendo_ = false;
  };
  if (!podealterarclientes()) {
    desfaz();
    return;
  }
  try {
    gravaweb(common::bnc(), Item->text(0), marcado);
  } catch (const std::exception& e) {
    desfaz();
    common::exibemensagem(QStringLiteral("A marca do cliente não foi gravada: ") + platform::errorText(e), 48);
  }
}

void Analise::seletranf_Click() {
  const bool marcado = seletranf->isChecked();
  if (!podealterarclientes()) {
    const QSignalBlocker quieto(seletranf);
    seletranf->setChecked(!marcado);
    return;
  }
  seletranf->setText(marcado ? QStringLiteral("Desmarcar Tudo") : QStringLiteral("Marcar Tudo"));
  if (Adodc2->recordSource().isEmpty()) return;  // no list asked for yet
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    Adodc2->refresh();
    db::RecordSet& rs = Adodc2->recordset();
    QStringList codigos;
    for (int i = 0; i < rs.count(); ++i) codigos << rs.valueAt(i, 0).toString();
    gravawebs(common::bnc(), codigos, marcado);
  } catch (const std::exception& e) {
    security::ponteiropadrao();
    common::exibemensagem(QStringLiteral("As marcas não foram gravadas: ") + platform::errorText(e), 48);
    return;
  }
  enchendo_ = true;
  for (int i = 0; i < ListView1->count(); ++i) ListView1->item(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
  enchendo_ = false;
  common::exibemensagem(QStringLiteral("Pronto!"), 48);
  security::ponteiropadrao();
}

}  // namespace sales
