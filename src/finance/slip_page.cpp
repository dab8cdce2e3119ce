#include "finance/slip_page.h"

#include <QWidget>

#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_registry.h"

namespace finance {

void abrepaginaboletos(const QString& endereco) {
  common::Shared& s = common::shared();
  s.caminhoarquivo = endereco;
  s.textoaux = endereco;
  if (!ui::forms().has(QStringLiteral("brow"))) return;
  if (ui::FormBase* brow = ui::forms().get(QStringLiteral("brow"))) {
    if (auto* extrair = brow->findChild<QWidget*>(QStringLiteral("CommandXPFree1"))) extrair->hide();
    brow->setWindowTitle(QStringLiteral("Imprimir Boletos"));
    if (auto* quadro = brow->findChild<QWidget*>(QStringLiteral("Frame1"))) {
      quadro->show();
      quadro->raise();
    }
  }
  ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
}

EmpresaBoleto empresaboleto() {
  const common::IssuingCompany& e = common::empresa();
  EmpresaBoleto empresa;
  empresa.cnpj = e.cnpjempresa;
  empresa.nome = e.nomeempresa;
  empresa.endereco = e.enderecoempresa + QLatin1Char(' ') + e.numeroempresa + QLatin1Char(' ') + e.cidadeempresa;
  empresa.mora = common::configuracoes().percentualmora;
  empresa.multa = common::configuracoes().percentualmulta;
  return empresa;
}

}  // namespace finance
