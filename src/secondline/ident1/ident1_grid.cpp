// "Lançar P1": the cylinder grid, loading a saved cylinder back and deleting it.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "secondline/cylinder_record.h"
#include "secondline/ident1/ident1.h"
#include "secondline/ident1/ident1_failures.h"
#include "security/rights.h"

namespace secondline {

namespace {

void poenacaixa(QComboBox* c, const QString& texto) {
  if (c->isEditable()) {
    c->setEditText(texto);
    return;
  }
  int i = c->findText(texto);
  if (i < 0) {
    c->addItem(texto);
    i = c->count() - 1;
  }
  c->setCurrentIndex(i);
}

}  // namespace

// Loads the cylinder of the grid's current row back into the fields and,
// for a user who may delete, offers to delete it.
void ident1::Table1_DblClick() {
  db::RecordSet* rs = table1->recordset();
  if (!rs || !rs->isOpen() || rs->count() == 0 || rs->bof() || rs->eof()) return;
  if ((*rs)[2].text().isEmpty()) return;
  // A test judged on the cylinder shown before says nothing of this one.
  reprovadodeformacao.reset();
  const auto texto = [rs](int i) { return (*rs)[i].text(); };
  const auto mascara = [rs](int i) { return (*rs)[i].isNull() ? QStringLiteral("0") : (*rs)[i].text(); };
  poenacaixa(C[3], texto(1));
  const std::pair<int, int> caixas[] = {{2, 1}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}};
  for (const auto& [coluna, caixa] : caixas) T[caixa]->setText(texto(coluna));
  const std::pair<int, int> mascaras[] = {{9, 0}, {14, 5}, {15, 6}, {16, 7}, {17, 8}, {18, 9}};
  for (const auto& [coluna, caixa] : mascaras) M[caixa]->setText(mascara(coluna));
  T[10]->setText(texto(19));
  T[9]->setText(texto(20));
  T[12]->setText(texto(21));
  for (int n = 0; n <= 12; ++n) {
    const bool marcado = (*rs)[23 + n].toBool();
    if (ch[n]->isChecked() == marcado) continue;
    ch[n]->setChecked(marcado);
    // A change of "Nivel - 3" runs its rule, as a click would.
    if (n == 10) CH_Click(10);
  }
  const bool aprovado = (*rs)[36].toBool();
  QRadioButton* opcao = OP[aprovado ? 0 : 1];
  if (!opcao->isChecked()) {
    opcao->setChecked(true);
    op_Click(aprovado ? 0 : 1);
  }
  ch[13]->setChecked((*rs)["TROCA DE AGENTE"].toBool());
  T[8]->setText((*rs)["ULTIMA VISTORIADORA"].text());
  T[13]->setText((*rs)["ULTIMA RECARGA"].text());

  if (!security::direitos().podeexcluir) return;
  const common::Shared& s = common::shared();
  const QString pergunta = QStringLiteral("Deseja Excluir..: %1 %2 %3").arg(T[1]->text(), T[6]->text(), T[7]->text());
  if (ui::dialogs().msgBox(pergunta, ui::vbYesNo | ui::vbQuestion, s.titulomsg) != ui::vbYes) return;
  try {
    excluicilindrop1(common::bnc4(), T[0]->text(), T[1]->text());
    if (!dt[1]->recordSource().isEmpty()) dt[1]->refresh();
  } catch (const db::DbError& e) {
    avisafalha(e);
    return;
  }
  atualizacontagem();
}

void ident1::exc_click() { Table1_DblClick(); }
void ident1::exclu_Click() { Table1_DblClick(); }

}  // namespace secondline
