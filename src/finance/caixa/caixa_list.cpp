// The list of movements: the periods, every movement, and a movement
// deleted under the release password.

#include <QCheckBox>
#include <QComboBox>

#include "common/keys.h"
#include "common/msgxp.h"
#include "finance/caixa/caixa.h"
#include "finance/cash_movements_record.h"
#include "platform/db/data_control.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace finance {

void caixa::CO_Click() {
  if (etapa != 0) return;
  etapa = 1;
  tt->setChecked(false);
  filtraperiodo();
}

void caixa::filtraperiodo() {
  if (etapa != 1) return;
  etapa = 0;
  try {
    if (const std::optional<QDate> desde = iniciodoperiodo(CO->currentIndex(), ui::clock().today()))
      mostraperiodo(*dados, *desde, filtro());
    else
      dados->refresh();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

void caixa::tt_Click() {
  if (!tt->isChecked()) return;
  try {
    mostratodos(*dados);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

std::optional<QVariant> caixa::Table1_Edit(const QString& campo, const QString& texto) {
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a alterar!"));
    return std::nullopt;
  }
  const std::optional<QVariant> valor = valordacelula(campo, texto);
  if (!valor) common::exibemensagem(QStringLiteral("Valor Inválido!"));
  return valor;
}

void caixa::Table1_DblClick() {
  if (!security::direitos().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Item ?"))) return;
  if (!security::liberaalteracao(0)) return;
  const int linha = Table1->row();
  if (linha < 0) return;
  if (!common::confirma(QStringLiteral("Confirme!!"))) return;
  try {
    if (!Table1->moveToCurrentRow()) return;
    excluimovimento(common::bnc1(), db::listedRowKey(dados->recordset()));
    Table1->reload();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

}  // namespace finance
