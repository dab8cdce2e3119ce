// The save of the settings row from the form: the boxes go to the settings
// record, which checks, writes what its user changed and refreshes; the
// form shows what was saved, asks about a setting changed meanwhile
// elsewhere too and says why a save was refused.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "company/multas/multas.h"
#include "company/settings_record.h"
#include "platform/ui/dialogs.h"
#include "security/rights.h"

namespace company {
namespace {

void caixaErro(int passo, int numero, const QString& texto) {
  ui::dialogs().msgBox(QStringLiteral("Erro na linha %1 Erro: %2 - %3").arg(passo).arg(numero).arg(texto),
                       ui::vbOKOnly | ui::vbExclamation, QStringLiteral("aplicerr"));
}

}  // namespace

bool multas::aplica() {
  const std::vector<Vinculo> v = vinculos();
  Configuracao c;
  for (const Vinculo& k : v) {
    const QString coluna = QString::fromUtf8(k.coluna);
    if (auto* caixa = qobject_cast<QLineEdit*>(k.controle))
      c.define(coluna, caixa->text());
    else if (auto* marca = qobject_cast<QCheckBox*>(k.controle))
      c.define(coluna, marca->isChecked());
    else if (auto* rotulo = qobject_cast<QLabel*>(k.controle))
      c.define(coluna, rotulo->text());
  }
  ResultadoConfiguracao r;
  if (!common::gravaperguntando(
          lido_,
          [&](const std::optional<db::LoadedRow>& lido) {
            c.lido = lido;
            r = aplicaconfiguracao(c, security::direitos(), windowTitle());
            return r.conflito;
          },
          [&] {
            // The row as stored; a new password typed is dropped with the rest.
            Text6->clear();
            Text8->clear();
            zeracaixas();
            carrega();
          }))
    return false;

  // The number boxes show the numbers as the save took them.
  QWidget* recusada = nullptr;
  for (const Vinculo& k : v) {
    const QString coluna = QString::fromUtf8(k.coluna);
    for (QLineEdit* caixa : M)
      if (caixa == k.controle) caixa->setText(c.texto(coluna));
    if (!r.coluna.isEmpty() && coluna.compare(r.coluna, Qt::CaseInsensitive) == 0) recusada = k.controle;
  }
  switch (r.recusa) {
    case RecusaConfiguracao::Nenhuma:
      lido_ = c.lido;
      Text6->clear();
      Text8->clear();
      return gravaibscbs() && gravasimplesdagrade() && gravabaseicmsdagrade() && gravaedicoesnfsedagrade();
    case RecusaConfiguracao::Conflito:
      return false;
    case RecusaConfiguracao::DigitosNota:
      common::exibemensagem(QStringLiteral("Maximo São 10 Digitos!"), 48);
      break;
    case RecusaConfiguracao::DigitosPatrimonio:
      common::exibemensagem(QStringLiteral("Maximo São 18 Digitos!"), 48);
      break;
    case RecusaConfiguracao::SemDireitoGravar:
      common::exibemensagem(QStringLiteral("Você não esta autorizado a gravar!"), 48);
      break;
    case RecusaConfiguracao::SemDireitoAlterar:
      common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"), 48);
      break;
    case RecusaConfiguracao::ValorInvalido:
    case RecusaConfiguracao::Falha:
      caixaErro(r.passo, r.numero, r.texto);
      break;
  }
  if (recusada) mostra(recusada);
  return false;
}

}  // namespace company
