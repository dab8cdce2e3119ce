// The city-name correction of the due analysis form: a stored city name
// rewritten in every client's record, with the client register's right to
// alter.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"

namespace sales {

// A small panel takes a stored city name and its correct spelling and has the clients' records
// rewritten. Command3_Click empties both boxes, loads the names and opens it; Command2_Click
// checks the right and writes; vbActiveContainer1_Closed reloads Combo3, the list's city filter,
// so that it offers the names as they now stand.
void Analise::montacidades() {
  ui::FormBuilder b(*this);
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), gr);
  vbActiveContainer1->setCaption(QStringLiteral("Corrigir Cidades"));
  vbActiveContainer1->resize(380, 130);
  vbActiveContainer1->hide();
  auto* g = new QGridLayout(vbActiveContainer1);
  g->setContentsMargins(6, 26, 6, 6);
  auto* l11 = b.add<QLabel>(QStringLiteral("Label11"), vbActiveContainer1);
  l11->setText(QStringLiteral("Cidade"));
  g->addWidget(l11, 0, 0);
  Combo8 = b.add<QComboBox>(QStringLiteral("Combo8"), vbActiveContainer1);
  // Being editable, the box also takes a typed name, and Command2_Click uses the text, not the
  // index.
  Combo8->setEditable(true);
  g->addWidget(Combo8, 0, 1);
  auto* l12 = b.add<QLabel>(QStringLiteral("Label12"), vbActiveContainer1);
  l12->setText(QStringLiteral("Nome Correto:"));
  g->addWidget(l12, 1, 0);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), vbActiveContainer1);
  g->addWidget(Text4, 1, 1);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), vbActiveContainer1);
  Command2->setText(QStringLiteral("Corrigir"));
  g->addWidget(Command2, 2, 1);
}

void Analise::Command3_Click() {
  Combo8->clear();
  Text4->clear();
  try {
    // A failed read is told, and the panel still opens, with a name to be typed by hand.
    Combo8->addItems(cidadesdosclientes(common::bnc()));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

void Analise::Command2_Click() {
  // An empty new name ends here without a message, so no client's city can be blanked this way.
  if (Text4->text().isEmpty()) return;
  if (!podealterarclientes()) return;
  // The name is put back in the box in capitals, so the user sees exactly what is written:
  // "Campinas" becomes "CAMPINAS".
  Text4->setText(Text4->text().toUpper());
  try {
    corrigecidade(common::bnc(), Combo8->currentText(), Text4->text());
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("A cidade não foi corrigida: ") + platform::errorText(e), 48);
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!!"));
}

void Analise::vbActiveContainer1_Closed() {
  // The old entries go first, as addItems appends and would list the cities twice.
  Combo3->clear();
  try {
    Combo3->addItems(cidadesdosclientes(common::bnc()));
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

}  // namespace sales
