// "Baixar Agora": the ticked accounts settled, one transaction each, into
// the chosen register on the payment date; a receivable's online slip
// title marked paid after its commit. A refusal, or a posting the register
// did not take (the account left open), stops the press: the accounts
// settled before it stay settled and the list is not reloaded.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "finance/baixar/baixar.h"
#include "finance/cash_book_notice.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/remote_server.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace finance {

namespace {

void errodaetapa(int numero, const QString& descricao, int passo) {
  ui::dialogs().msgBox(db::supportNotice(numero, descricao, passo), ui::vbExclamation, common::shared().titulomsg);
}

}  // namespace

void baixar::abreremoto() {
  const std::optional<db::ServerSettings> central = core::servidorcentral();
  if (!central) return;
  // Without the service the form works all the same: the marks find the
  // connection closed and say so.
  ui::resumeNext([&] { registers::bancoremoto().abre(*central, core::startup().catalogoremoto); });
}

void baixar::CommandXPFree1_Click() {
  const QString& titulo = common::shared().titulomsg;
  const auto recusa = [&titulo](RecusaBaixa r) { common::exibemensagem(mensagembaixa(r), 48, titulo); };
  const std::optional<QDateTime> pagamento = common::readDayMonthYear(Text1->text());
  if (!pagamento) return recusa(RecusaBaixa::DataInvalida);
  if (!security::direitos().podegravar) return recusa(RecusaBaixa::SemDireito);
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition filtro = empresa.filtrovarias();
  const std::optional<CaixaDaBaixa> caixa = caixadabaixa(common::bnc(), Combo1->currentText(), filtro);
  if (!caixa) {
    ui::dialogs().msgBox(mensagembaixa(RecusaBaixa::CaixaInvalido), ui::vbExclamation, titulo);
    return;
  }
  const bool receber = modo_ == ModoBaixa::Receber;
  LiquidacaoConta l;
  l.modo = modo_;
  l.caixa = *caixa;
  l.pagamento = pagamento->date();
  l.saldoempresa = Check1->isChecked();
  l.lancarnocaixa = common::configuracoes().ligado(receber ? 32 : 33);
  l.filtro = filtro;
  l.formulario = windowTitle();
  const int linhas = ListView1->count();
  bool baixou = false;
  for (int i = 0; i < linhas; ++i) {
    const QTreeWidgetItem* item = ListView1->item(i);
    if (item->checkState(0) != Qt::Checked) continue;
    const QString codigo = item->text(0);
    if (codigo.trimmed().isEmpty()) return recusa(RecusaBaixa::SemCodigo);
    const QVariantList mostrada = item->data(0, ui::ListView::TagRole).toList();
    ContaMarcada marcada{codigo, item->text(7)};
    if (mostrada.size() == 2) {
      marcada.linha = mostrada[0];
      if (!db::isNull(mostrada[1])) marcada.total = db::toMoney(mostrada[1]);
    }
    std::optional<ContaDaBaixa> conta = localizaconta(common::bnc(), modo_, marcada, filtro);
    if (!conta) return recusa(RecusaBaixa::NaoLocalizada);
    if (conta->pago && !security::usuario().bloqueioaplicativos && !security::liberaalteracao(0)) return;
    ResultadoLiquidacao r = liquidaconta(common::bnc(), common::bnc1(), l, *conta);
    // Not the row the list showed (made anew, its total changed): told,
    // and settled as it now stands only when the user says so.
    while (!perguntabaixaragora(r, codigo).isEmpty()) {
      common::exibemensagem(mensagemnaobaixada(r, codigo), 48, titulo);
      if (ui::dialogs().msgBox(perguntabaixaragora(r, codigo), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo) !=
          ui::vbYes)
        break;
      conta = comoestaagora(*conta, r);
      r = liquidaconta(common::bnc(), common::bnc1(), l, *conta);
    }
    if (!perguntabaixaragora(r, codigo).isEmpty()) continue;
    if (r.naolancada) {
      // The posting's notice tells why; the press stops on an account left open.
      avisacaixa(r.caixa->aviso);
      common::exibemensagem(mensagemnaobaixada(r, codigo), 48, titulo);
      return;
    }
    if (const QString naobaixada = mensagemnaobaixada(r, codigo); !naobaixada.isEmpty()) {
      common::exibemensagem(naobaixada, 48, titulo);
      continue;
    }
    if (r.erro != 0) errodaetapa(r.erro, r.descricao, r.passo);
    if (!r.gravada) continue;
    baixou = true;
    if (r.caixa && !r.caixa->aviso.isEmpty()) avisacaixa(r.caixa->aviso);
    if (receber && !conta->titulo.isEmpty() && core::servidorcentral()) {
      ui::ResumeNext erro;
      erro([&] {
        marcatitulopago(registers::bancoremoto().conexao(), empresa.cnpjempresa, conta->titulo, l.pagamento);
      });
      if (erro.number() != 0) errodaetapa(erro.number(), erro.description(), 50);
    }
    Text1->setFocus();
  }
  if (baixou && !l.lancarnocaixa) avisasemcaixa(receber);
  if (Option2->isChecked())
    Option2_Click();
  else
    todasnaopagas();
}

}  // namespace finance
