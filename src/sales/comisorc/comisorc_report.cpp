// "Imprimir Relatório": the commission report of the salesman and period
// typed, by the separation type and the options.

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "sales/comisorc/comisorc.h"
#include "sales/commission_print_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace sales {

void comisorc::relato_Click() {
  common::limparelatorio();
  // The rows of a separation must be in hand.
  if (!dados.isOpen() || dados.count() == 0 || dados.eof() || dados.bof()) return;
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Imprimir!"));
    return;
  }
  const std::optional<Separacao> s = separacaodigitada(QStringLiteral("Entre o Número do Vendedor"));
  if (!s) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The staged rows are this station's until the report is rendered.
  std::optional<db::StagingLock> trava;
  try {
    trava.emplace(common::bnc().database());
  } catch (const std::exception& e) {
    security::ponteiropadrao();
    common::exibemensagem(platform::errorText(e));
    return;
  }
  common::executaprocedure(common::chave::BNC, QStringLiteral("ATUALIZAVENDEDOR"));
  PedidoComissoes p;
  p.tipo = opr[0]->isChecked() ? 0 : opr[1]->isChecked() ? 1 : opr[2]->isChecked() ? 2 : -1;
  p.sintetico = Check2->isChecked();
  p.retirarpagas = Check3->isChecked();
  p.porquitacao = Check5->isChecked();
  p.vendedor = T[0]->text();
  p.inicio = T[1]->text();
  p.fim = T[2]->text();
  p.diainicio = s->inicio;
  p.diafim = s->fim;
  common::ReportRequest& r = common::relatorio();
  preenchepedido(r, p);
  common::executaprocedure(common::chave::BNC, QStringLiteral("TRANSVENDOR"), {QVariant(p.vendedor)});
  r.titulorelatorio = QStringLiteral("Relatório de Comissões");
  security::ponteiropadrao();
  core::imprimerelatorio();
}

}  // namespace sales
