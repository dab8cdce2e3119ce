// The saved notes found on the note form: the search panel's list and
// look-up, the consult panel that reloads a note by its number, the
// client pick of the menu, and the service-invoice buttons that send,
// consult and cancel the note in hand.
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>

#include "common/dates.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_search_record.h"
#include "fiscal/pedidos/pedidos.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "security/rights.h"

namespace fiscal {
namespace {

db::RecordSet& rsgeral3() { return db::sharedRecordSet(QStringLiteral("rsgeral3")); }

// The digits of a note number the settings give the document type in hand.
int digitosdanota(const EstadoNota& estado) { return int(common::configuracoes().valor(estado.indicedigitos)); }

}  // namespace

// --- The search panel ------------------------------------------------------------------

void pedidos::CommandXPFree25_Click() {
  const common::Shared& s = common::shared();
  db::RecordSet& rs = rsgeral3();
  // A statement that fails is skipped and the next one runs.
  ui::resumeNext([&] {
    Command7->hide();
    rs.close();
  });
  if (linhasdalista == 0) linhasdalista = 60;
  ui::resumeNext([&] {
    if (s.tiponota == 3) Command7->show();
    abreultimasnotas(rs, common::bnc(), s.tiponota, linhasdalista, filtroempresa(common::empresa()));
  });
  if (rs.isOpen() && rs.count() == 0) {
    if (!texto(2).trimmed().isEmpty())
      common::exibemensagem(QStringLiteral("Não encontrei notas para este cliente!!"), ui::vbExclamation, s.titulomsg);
    return;
  }
  pannfse->hide();
  vbActiveContainer5->move(0, ui::twips(2400));
  vbActiveContainer5->show();
  vbActiveContainer5->raise();
  // Each column shows the list's field of its place, under that field's name.
  const QList<CampoBusca> campos = camposdalista(s.tiponota);
  const int ligadas = s.tiponota == 3 || s.tiponota == 5 ? 12 : 9;
  QList<ui::GridColumn> colunas(12);
  for (int i = 0; i < 12; ++i) {
    if (i < ligadas && i < campos.size()) colunas[i].field = colunas[i].caption = campos[i].nome;
    if (i >= 5 && i <= 7) colunas[i].text = &ui::DataGrid::yesNo;
  }
  DataGrid1->setColumns(colunas);
  DataGrid1->setDataSource(rs);
}

void pedidos::Command3_Click() {
  // The count is a 16-bit number: it stops at the largest one.
  linhasdalista = qint16(std::min(int(linhasdalista) + 20, 32767));
  CommandXPFree25_Click();
}

void pedidos::Command4_Click() {
  linhasdalista = 60;
  CommandXPFree25_Click();
}

void pedidos::Command5_Click() {
  const common::Shared& s = common::shared();
  const bool pornfse = s.tiponota == 4 && !Option8[0]->isChecked();
  Text11->setText(numerodabusca(Text11->text(), pornfse ? 0 : digitosdanota(estado)));
  db::RecordSet& rs = rsgeral3();
  abrenotadabusca(rs, common::bnc(), s.tiponota, Text11->text(), pornfse, filtroempresa(common::empresa()));
  // The columns keep the binding of the last list.
  DataGrid1->setDataSource(rs);
}

void pedidos::Check6_Click() {
  const db::RecordSet& rs = rsgeral3();
  if (!rs.isOpen() || rs.eof()) return;
  // Typed cells are the user's notes on the screen: saved notes change
  // only through their own rules, never from this grid.
  if (Check6->isChecked()) {
    QStringList campos;
    for (int i = 0; i < rs.fieldCount(); ++i) campos << rs.fieldName(i);
    DataGrid1->setEditableBy(campos, [](int, const QString&, const QString&) { return false; });
  } else {
    DataGrid1->setEditable({});
  }
}

void pedidos::DataGrid1_DblClick() {
  vbActiveContainer5->hide();
  const int linha = DataGrid1->row();
  const QString numero = linha < 0 ? QString() : DataGrid1->model()->index(linha, 0).data().toString();
  if (numero.isEmpty()) return;
  Text5->setText(numero);
  pannfse->show();
  pannfse->raise();
}

// --- The menu ---------------------------------------------------------------------------

void pedidos::conscli_Click() {
  t[0]->setFocus();
  escreve(0, common::pesquisarapida(t[0]));
  escreve(2, texto(0));
  t_LostFocus(0);
}

void pedidos::constnfe_Click() {
  for (int i : {0, 1}) Option8[i]->hide();
  pannfse->show();
  pannfse->raise();
  if (common::shared().tiponota == 4)
    for (int i : {0, 1}) Option8[i]->show();
  else
    // No size set: no limit.
    Text5->setMaxLength(digitosdanota(estado) > 0 ? digitosdanota(estado) : 32767);
  Text5->clear();
  Text5->setFocus();
}

// --- The consult panel -------------------------------------------------------------------

void pedidos::CommandXPFree11_Click() {
  const bool pornfse = common::shared().tiponota == 4 && !Option8[0]->isChecked();
  Text5->setText(numerodabusca(Text5->text(), pornfse ? 0 : digitosdanota(estado)));
  escreve(11, Text5->text());
  t_LostFocus(11);
  pannfse->hide();
}

void pedidos::Option8_Click(int) { Text5->setFocus(); }

void pedidos::Text5_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  CommandXPFree11_Click();
}

// --- The service-invoice buttons ----------------------------------------------------------

void pedidos::CommandXPFree10_Click() {
  Text3->setFixedWidth(ui::twips(2655));
  CM_Click();
  unsetCursor();
}

void pedidos::CommandXPFree18_Click() { consultaloterps(); }

void pedidos::CAncelarnf_Click() {
  // Cancelling changes the saved note.
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), ui::vbExclamation, common::shared().titulomsg);
    return;
  }
  Text1->setText(Combo6->currentText().mid(4));
  op[4]->setChecked(true);
  // A cancellation the city did not confirm leaves the note valid on the
  // form too, so that a later save does not record it cancelled; only a
  // confirmed one takes the receivables.
  if (!cancelanfse()) {
    const QSignalBlocker sim(op[4]);
    const QSignalBlocker nao(op[5]);
    op[5]->setChecked(true);
    return;
  }
  if (!common::readDayMonthYear(texto(84))) return;
  numeroitem = parcelasemuso();
  if (numeroitem > 0) apagaconta(numeroitem, true);
}

}  // namespace fiscal
