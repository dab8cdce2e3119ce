// The conversion of the quote ("Conv"): its services broken up by the
// conversion procedures, under the station-wide staging lock.

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "registers/step_error.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_conversion_record.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/rights.h"

namespace sales {

void avulsos::montaconversao() {
  ui::FormBuilder b(*this);
  Command8 = b.add<QPushButton>(QStringLiteral("Command8"), Frame10);
  Command8->setText(QStringLiteral("Conv"));
  if (QBoxLayout* marcas = caixade(Frame10->layout(), chk)) marcas->insertWidget(marcas->indexOf(Check3D4) + 1, Command8);
  b.onClick(Command8, &avulsos::Command8_Click);
  // A converted quote ("Padrão Nota Fiscal", as the quote loads) is not converted again.
  connect(Check3D4, &QCheckBox::toggled, this, [this](bool convertido) { Command8->setEnabled(!convertido); });
}

void avulsos::Command8_Click() {
  const common::Shared& sh = common::shared();
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Alterar!"), 48, sh.titulomsg);
    return;
  }
  // The conversion rewrites the stored quote's lines and prices: as every
  // other change of its lines, never on a closed quote, by its creator
  // where the settings say so, and with the release password.
  if (estado().orcamentofechado) {
    common::exibemensagem(QStringLiteral("Orçamento Já foi Encerrado!"), 48, sh.titulomsg);
    return;
  }
  try {
    if (const std::optional<OrcamentoLido> o = temcabecalho ? leorcamento(common::bnc7(), codigo()) : std::nullopt;
        o && somentequemfez(o->usuario)) {
      common::exibemensagem(mensagemcriador(o->usuario), 48, sh.titulomsg);
      return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
    return;
  }
  if (ui::dialogs().msgBox(QStringLiteral("Este Procedimento irá desfragmentar os Serviços do Orçamento!\rEste Processo é "
                                          "Irreversivel Deseja Continuar?"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, sh.titulomsg) != ui::vbYes)
    return;
  if (!mudancaliberada()) return;
  try {
    // The staging and working tables are every station's: one conversion at a time.
    db::StagingLock trava(*db::connections().database());
    switch (marcaconvertido(common::bnc7(), codigo())) {
      case SituacaoConversao::NaoSalvo:
        common::exibemensagem(QStringLiteral("Orçamento Ainda não foi Salvo Salve Por Favor!"), 48, sh.titulomsg);
        return;
      case SituacaoConversao::JaConvertido:
        common::exibemensagem(QStringLiteral("Este Orçamento já foi convertido!! Impossivel Continuar"), 48, sh.titulomsg);
        Command8->setEnabled(false);
        return;
      case SituacaoConversao::Marcado:
        seguecabecalho();
        break;
    }
    Command8->setEnabled(false);
    Check3D4->setChecked(true);
    Conversao c;
    c.cliente = t[0]->text();
    c.ano = List2->currentText();
    c.numero = numeroselecionado();
    c.tabela = tabelaextra([] {
      return ui::dialogs().inputBox(QStringLiteral("Em caso de Serviços Extras Utilizar Qual Tabela 1 , 2 ou 3 ?"),
                                    QStringLiteral("Atenção"), QStringLiteral("1"));
    });
    convertelinhas(common::bnc7(), common::bnc(), c, [&sh] {
      return ui::dialogs().msgBox(QStringLiteral("Incluir os Serviços Originais?"),
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, sh.titulomsg) == ui::vbYes;
    });
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
  apontalinhas();
}

}  // namespace sales
