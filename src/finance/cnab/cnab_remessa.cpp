// What the remittance writers of the screen share: the checks before a
// file and the box of an unexpected failure.

#include <QGuiApplication>
#include <QRadioButton>

#include "common/msgxp.h"
#include "common/shared.h"
#include "finance/cnab/cnab.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"

namespace finance {

bool cnab::remessapermitida(const QString& semlista) {
  if (!contaslistadas) {
    common::exibemensagem(semlista);
    return false;
  }
  if (!Option3D1[0]->isChecked() && !Option3D1[1]->isChecked()) {
    common::exibemensagem(QStringLiteral("Escolha uma Conta Por Favor"));
    return false;
  }
  const db::RecordSet& carteiras = data4->recordset();
  if (!carteiras.isOpen() || carteiras.count() == 0 || carteiras.eof() || carteiras.bof()) {
    common::exibemensagem(QStringLiteral("Este Banco não possui Carteiras Disponiveis Volte ao Cadastro de Bancos. Por Favor!"));
    return false;
  }
  return true;
}

void cnab::recusalinha(const QString& motivo) {
  ui::dialogs().msgBox(motivo, ui::vbExclamation, common::shared().titulomsg);
  ui::dialogs().msgBox(QStringLiteral("Linha não pode ser Criada."), ui::vbExclamation, common::shared().titulomsg);
}

void cnab::falharemessa(const std::exception& e, int passo, const QString& titulo, const QString& formato) {
  const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
  ui::dialogs().msgBox(formato.arg(n ? n->number() : 0).arg(passo), titulo.isEmpty() ? ui::vbOKOnly : ui::vbExclamation,
                       titulo.isEmpty() ? QGuiApplication::applicationDisplayName() : titulo);
}

}  // namespace finance
