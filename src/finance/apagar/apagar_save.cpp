// "&Salvar" (F2) and "&Excluir" (F5) of the payables form, and the release
// password that lets one save change a paid payable. The record code
// (finance/payable_record.h) checks and writes; the form asks the
// shortfall questions first and tells the outcome.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <stdexcept>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/apagar/apagar.h"
#include "finance/cash_book_notice.h"
#include "finance/settlement_record.h"
#include "platform/db/error.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"
#include "security/search.h"

namespace finance {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }
void cancelado() { aviso(QStringLiteral("Lançamento Cancelado!")); }
void erro(int numero, const QString& texto, int passo) {
  common::exibemensagem(db::supportNotice(numero, texto, passo), 48, common::shared().titulomsg);
}

}  // namespace

PedidoConta apagar::pedidoconta() const {
  PedidoConta p;
  p.ficha = ficha();
  p.vencido = op[2]->isChecked();
  p.saldoempresa = Check1->isChecked();
  p.caixa = Combo1->currentText();
  p.liberada = liberada && *liberada == p.ficha.codigo;
  p.lido = tela.forSave(p.ficha.codigo);
  return p;
}

void apagar::salva_Click() {
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você não esta autorizado a gravar!"));
    return;
  }
  if (t[0]->text().trimmed().isEmpty()) return;
  if (m[7]->clipText().trimmed().isEmpty()) m[7]->setText(QStringLiteral("0"));
  if (t[14]->text().isEmpty()) {
    aviso(common::comcaminho(QStringLiteral("Favor digitar Número do centro de custo"), common::caminhos::centrosdecusto()));
    return;
  }
  if (!salvarconta()) return;
  t[0]->setFocus();
}

// The payable written from the form; false when it was refused, cancelled
// or failed, with nothing written.
bool apagar::salvarconta() {
  PedidoConta p = pedidoconta();
  const VerificacaoConta v = verificaconta(common::bnc(), p, filtro());
  if (v.recusa == RecusaConta::JaPaga) {
    aviso(mensagemrecusaconta(v.recusa, p.ficha.codigo));
    Label10->setText(QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa."));
    panx->raise();
    panx->show();
    Text1->setFocus();
    return false;
  }
  if (v.recusa != RecusaConta::Nenhuma) {
    aviso(mensagemrecusaconta(v.recusa, p.ficha.codigo));
    return false;
  }
  for (int i : {7, 9, 8, 5, 1, 3, 4})
    if (m[i]->clipText().isEmpty()) m[i]->setText(QStringLiteral("0"));
  if (t[10]->text().isEmpty()) t[10]->setText(QStringLiteral("0"));
  if (v.erro != 0) {
    erro(v.erro, v.texto, v.passo);
    return false;
  }
  RespostasConta r;
  if (v.pagamenor) {
    const QString& titulo = common::shared().titulomsg;
    constexpr int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (ui::dialogs().msgBox(QStringLiteral("Atenção: o valor pago é inferior ao valor a pagar!") + QChar(13) +
                                 QStringLiteral("Deseja lançar um nova conta a pagar com a diferença?"),
                             estilo, titulo) == ui::vbYes) {
      r.geranova = true;
      for (;;) {
        const QString dia = ui::dialogs().inputBox(QStringLiteral("Entre a data de vencimento ex: 10/02/2008!"), titulo,
                                                   ui::clock().today().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
        if (dia.isEmpty()) {
          cancelado();
          return false;
        }
        if (const auto d = common::readDayMonthYear(dia)) {
          r.vencimentonova = d->date();
          break;
        }
      }
    } else if (ui::dialogs().msgBox(QStringLiteral("Deseja então Baixar o valor a Menor Mesmo?"), estilo, titulo) != ui::vbYes) {
      cancelado();
      return false;
    }
  }

  p = pedidoconta();
  ResultadoConta g;
  if (!common::gravaperguntando(
          p.lido,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            p.lido = lido;
            g = gravaconta(common::bnc(), common::bnc1(), p, r, filtro(), common::empresa().cnpjempresa,
                           common::configuracoes().ligado(33), ui::clock().today(), windowTitle());
            if (g.fim != FimConta::Recusado || g.recusa != RecusaConta::Conflito) return std::nullopt;
            return g.conflito;
          },
          [&] { carregacodigo(); }))
    return false;
  if (g.fim == FimConta::Recusado) {
    aviso(mensagemrecusaconta(g.recusa, p.ficha.codigo));
    return false;
  }
  if (g.fim == FimConta::NaoLancada) {
    avisacaixa(g.caixa.aviso);
    aviso(mensagemnaolancada(p.ficha.codigo));
    return false;
  }
  if (g.fim == FimConta::Falhou) {
    if (g.caixa.lancamento == Lancamento::Falhou)
      avisacaixa(g.caixa.aviso);
    else
      erro(g.erro, g.texto, g.passo);
    return false;
  }
  tela.loaded(p.ficha.codigo, g.atual);
  // The release served this save only.
  liberada.reset();
  naolancacaixa = g.naolancacaixa;
  geranova = g.geranova;
  contaparcial = g.contaparcial;
  // The save is told in the status bar, where it replaces the notice of
  // an earlier try; what the posting has to say follows it.
  common::informa(QStringLiteral("Conta %1 gravada.").arg(p.ficha.codigo));
  avisacaixa(g.caixa.aviso);
  if (!g.naolancacaixa && !common::configuracoes().ligado(33)) avisasemcaixa(false);
  return true;
}

// "Ok" of the release panel: either release password lets the next save
// of this payable through; the typed text never stays in the box.
void apagar::CommandXPFree6_Click() {
  const bool liberou = security::umadasliberacoes(Text1->text());
  Text1->clear();
  const QString& usuario = security::usuario().usuariologado;
  if (!liberou) {
    security::gravaevento(usuario, QStringLiteral("Tentou alterar Com senha Errada"), windowTitle(), QStringLiteral("False"));
    aviso(QStringLiteral("Senha Incorreta Ação Cancelada!!"));
    return;
  }
  panx->hide();
  security::gravaevento(usuario, QStringLiteral("Alterou Mediante senha "), windowTitle(), QStringLiteral("True"));
  liberada = t[0]->text();
  salva_Click();
}

void apagar::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    aviso(QStringLiteral("Você não esta autorizado a excluir!"));
    return;
  }
  try {
    switch (excluiconta(common::bnc(), t[0]->text().trimmed(), filtro())) {
      case Exclusao::Inexistente:
        return;
      case Exclusao::Paga:
        aviso(QStringLiteral("Impossivel Excluir esta conta ja esta Paga!"));
        return;
      case Exclusao::Excluida:
        common::limpatela(*this);
        tela = {};
        aviso(QStringLiteral("Pronto Conta Excluida!"));
        return;
    }
  } catch (const db::DbError& e) {
    erro(e.number(), e.description(), 4);
  }
}

// "&Consultar": the generic search over the payables of the company in
// hand; the code picked comes back through codigoselecionado. A payable
// deleted there goes as from "&Excluir": the unpaid one of that code of
// the company in hand alone; a refusal keeps its row in the grid.
void apagar::consult_Click() {
  if (!security::direitos().podeconsultar) {
    aviso(QStringLiteral("Você não esta autorizado a consultar!"));
    return;
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Entrou em pesquisar "), windowTitle(),
                        QStringLiteral("False"));
  security::resetPedidopesquisa();
  security::PedidoPesquisa& pedido = security::pedidopesquisa();
  pedido.catalogo = QStringLiteral("mestre1");
  pedido.tabela = QStringLiteral("CONTAS PAGAR");
  const common::IssuingCompany& e = common::empresa();
  if (e.numeroempresas > 1) {
    const db::SqlCondition f = e.filtrocnpj();
    pedido.abertura = {QStringLiteral("TRUE") + f.sql, f.params};
  }
  pedido.excluir = [](const QVariant& chave) {
    if (excluiconta(common::bnc(), db::toText(chave), filtro()) == Exclusao::Paga) {
      aviso(QStringLiteral("Impossivel Excluir esta conta ja esta Paga!"));
      throw std::runtime_error("conta paga");
    }
  };
  ui::forms().show(QStringLiteral("pesquisa"), ui::ShowMode::Free);
}

}  // namespace finance
