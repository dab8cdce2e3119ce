// The list of the services register: picking a service into the fields,
// deleting it, and the cost recalculation of its menu.
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "registers/cadserv/cadserv.h"
#include "registers/cost_recalculation.h"
#include "registers/service_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {

void cadserv::table1_DblClick() {
  const security::Direitos& d = security::direitos();
  if (!d.podeconsultar) return;
  t[0]->setFocus();
  // Without a current row there is nothing to pick or delete.
  if (!table1->moveToCurrentRow()) return;
  db::RecordSet& rs = data2->recordset();
  const FichaServico f = fichade(rs);
  t[0]->setText(f.codigo);
  mostra(f);
  // A type the list lacks is shown all the same.
  C->setEditText(f.tipo.value_or(QString()));
  if (!d.podeexcluir) return;

  const QString codigo = t[0]->text();
  const QString titulo = common::shared().titulomsg;
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  bool vendido = false;
  // A failed search counts as no sales movement, as every step of the pick goes on.
  ui::resumeNext([&] { vendido = temmovimentovenda(common::bnc(), codigo); });
  const auto vendidomesmo = [&] {
    return ui::dialogs().msgBox(QStringLiteral("Este Serviço Já Possui Movimento de Venda!! Deseja excluir mesmo assim?"),
                                pergunta, titulo) == ui::vbYes;
  };
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), pergunta, titulo) != ui::vbYes) return;
  if (vendido && !vendidomesmo()) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), pergunta, titulo) != ui::vbYes) return;
  try {
    // The list's row as it was read, unless changed or deleted since; a
    // sale made since the questions is asked about before the service goes.
    bool recusado = false;
    const common::FimExclusao fim = common::excluiperguntando(
        tela_.forSave(f.codigo),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          db::RowClaim conflito;
          if (excluiservico(common::bnc(), f.codigo, vendido, lido, &conflito)) return std::nullopt;
          if (!conflito.free()) return conflito;
          if (!vendidomesmo()) {
            recusado = true;
            return std::nullopt;
          }
          vendido = true;
          if (excluiservico(common::bnc(), f.codigo, true, lido, &conflito)) return std::nullopt;
          return conflito;
        },
        [&] { data2->refresh(); });
    if (fim == common::FimExclusao::JaExcluido) data2->refresh();
    if (fim != common::FimExclusao::Excluido || recusado) return;
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  // Audited once the service is gone: a refused deletion leaves no trace of one.
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "),
                        windowTitle(), QStringLiteral("false"));
  data2->refresh();
}

void cadserv::table1_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyEscape) return;
  KeyAscii = 0;
  closeForm();
}

void cadserv::atuar_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Tem Permissão Para Salvar"));
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  recalculacustos();
  security::ponteiropadrao();
}

}  // namespace registers
