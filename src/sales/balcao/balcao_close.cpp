// Closing a sale into a cash register, and the payment controls that
// prepare it: the register, its balance and the payment option.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cash_book_notice.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "security/rights.h"

namespace sales {
namespace {

// The settings' switch "BALCAO NO CAIXA": closed sales are posted.
constexpr int kBalcaoNoCaixa = 34;

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg); }

}  // namespace

void balcao::salv_Click() {
  cmd_Click(1);
  if (M[3]->text().isEmpty()) M[3]->setText(db::Money().formatKept());
  const qint64 codigo = numerovenda(t[0]->text());
  const db::Connection& bnc = common::bnc();
  QString avisocaixa;  // the posting's notice, told even when the closing fails after it
  try {
    const std::optional<VendaGravada> venda = levenda(bnc, codigo);
    if (!venda) {
      aviso(QStringLiteral("Impossivel Salvar No Momento!"));
      return;
    }
    if (venda->fechada) {
      aviso(QStringLiteral("Venda Já Fechada Impossivel Alterar!"));
      return;
    }
    // The sale's value from its stored lines.
    if (totalvenda(bnc, codigo) == db::Money()) return;
    if (!common::configuracoes().ligado(kBalcaoNoCaixa)) return;
    if (!common::confirma(QStringLiteral("Deseja Lançar no Caixa?") + QChar(13) +
                          QStringLiteral("Esta Operação Também Fechará o Pedido!")))
      return;
    // A cash part that is no amount posts nothing and closes nothing.
    const db::Money dinheiro = valorvenda(M[3]->text());
    if (dinheiro > db::Money()) {
      if (!Check1->isChecked() && !Check2->isChecked()) {
        common::exibemensagem(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
        return;
      }
      if (Combo1->currentText().isEmpty()) {
        common::exibemensagem(QStringLiteral("Selecione um Caixa por Favor!"));
        return;
      }
    }
    saldoempresa_ = Check1->isChecked() ? 1 : 0;
    const qint64 caixa = codigocaixa(Combo1->currentText()).value_or(0);
    if (caixa > 32767) {
      common::exibemensagem(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
      return;
    }
    // The posting's destination is the chosen register's cost centre, also
    // when the register was not chosen again after the opening cleared it.
    if (const std::optional<CaixaAberto> registro = caixaaberto(bnc, caixa)) t[25]->setText(registro->centrocusto);
    const QString hoje = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
    Fechamento f;
    f.venda = codigo;
    f.caixa = qint16(caixa);
    f.saldoempresa = qint16(saldoempresa_);
    f.codigomovimento = t[0]->text() + t[12]->text() + QStringLiteral("BC") + hoje;
    f.destino = t[25]->text();
    f.historico = t[1]->text();
    f.valor = dinheiro;
    f.origem = t[14]->text();
    f.data = hoje;
    f.legenda = windowTitle();
    const ResultadoFechamento r = fechavenda(bnc, common::bnc1(), f, security::direitos().podegravar, avisocaixa);
    finance::avisacaixa(avisocaixa);
    switch (r) {
      case ResultadoFechamento::SemDireito:
        common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
        break;
      case ResultadoFechamento::JaFechada:
        aviso(QStringLiteral("Venda Já Fechada Impossivel Alterar!"));
        break;
      case ResultadoFechamento::NaoLancada:  // its notice told why
      case ResultadoFechamento::Fechada:
        break;
    }
  } catch (const platform::NumberedError& e) {
    finance::avisacaixa(avisocaixa);
    aviso(QStringLiteral("Ocorreu o Erro .: ") + e.description() + QStringLiteral(" na linha 0"));
  }
}

void balcao::Combo1_Click() {
  if (Combo1->currentText().isEmpty()) return;
  std::optional<CaixaAberto> caixa;
  ui::resumeNext([&] {
    if (const auto codigo = codigocaixa(Combo1->currentText())) caixa = caixaaberto(common::bnc(), *codigo);
  });
  if (!caixa) {
    common::exibemensagem(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
    return;
  }
  t[25]->setText(caixa->centrocusto);
}

void balcao::Combo1_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) common::enviatecla(9, true);
}

void balcao::Check1_Click() {
  if (Check1->isChecked()) Check2->setChecked(false);
}

void balcao::Check2_Click() {
  if (Check2->isChecked()) Check1->setChecked(false);
}

void balcao::op1_Click(int Index) {
  if (!op1[Index]->isChecked()) return;
  if (Index == 1) {
    M[4]->setFocus();
    return;
  }
  for (int i : {17, 18, 19, 20, 21, 22}) t[i]->clear();
  M[4]->setText(db::Money().formatKept());
  if (M[3]->isVisible()) M[3]->setFocus();
}

}  // namespace sales
