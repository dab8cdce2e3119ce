// The sent-quote grids of the follow-up desk: the period list and the
// client box choose the quotes shown; a double click takes the quote's
// client into the desk and, asked, opens the quote in its own form.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "common/form_behaviour.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "sales/aprovados/aprovados.h"
#include "sales/telemarketing_record.h"

namespace sales {

void aprovados::MONTAGRD() {
  common::Shared& sh = common::shared();
  if (sh.etapa != 1) return;
  sh.etapa = 0;
  try {
    listaenviados(*dat, *Adodc1, CO->currentIndex(), ch->isChecked(), Text1[0]->text(), ui::clock().today());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e), 48);
  }
}

void aprovados::CO_Click() {
  common::shared().etapa = 1;
  MONTAGRD();
}

void aprovados::ch_Click() {
  common::shared().etapa = 1;
  MONTAGRD();
}

void aprovados::table1_DblClick() { abreorcamento(table1, QStringLiteral("avulsos")); }

void aprovados::DataGrid1_DblClick() { abreorcamento(DataGrid1, QStringLiteral("avulsos2")); }

void aprovados::abreorcamento(ui::DataGrid* grade, const QString& formulario) {
  if (!grade->moveToCurrentRow()) return;
  const db::RecordSet& rs = *grade->recordset();
  const QString codigo = rs["CODIGO"].text();
  if (codigo.isEmpty()) return;
  const CodigoEnviado partes = partesdocodigo(codigo);
  common::Shared& sh = common::shared();
  sh.codigoselecionado = partes.cliente;
  Text1[0]->setText(partes.cliente);
  Label2[0]->setText(rs["CLIENTE"].text());
  Label3[0]->setText(rs["TELEFONE"].text());
  int tecla = ui::vbKeyReturn;
  Text1_KeyPress(0, tecla);
  if (ui::dialogs().msgBox(QStringLiteral("Deseja ver o orçamento detalhado?"), ui::vbYesNo | ui::vbQuestion,
                           sh.titulomsg) != ui::vbYes)
    return;
  core::startup().numeroorcamento = partes.numero;
  sh.opcaoform = QStringLiteral("2");
  if (partes.numero.isEmpty()) return;
  sh.anoorcamento = partes.ano;
  sh.codigoselecionado = codigo;
  // The list stays as it is: the quote opens in its own form.
  ui::FormBase* f = ui::forms().get(formulario);
  auto* caixa = f ? f->findChild<QLineEdit*>(QStringLiteral("t(0)")) : nullptr;
  if (!caixa) return;
  caixa->setText(codigo);
  ui::forms().show(formulario);
}

}  // namespace sales
