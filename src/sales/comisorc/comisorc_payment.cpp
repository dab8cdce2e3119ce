// "&Baixar" and "&Baixar agora": the write-off of the separated commissions
// of the salesman and period typed, with the payment out of a cash box.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/cash_book_notice.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/number_box.h"
#include "sales/comisorc/comisorc.h"
#include "sales/commission_payment_record.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

namespace {

// Gives the refusal's message itself, so both write-off handlers only have to return on false.
bool podegravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Voce não esta autorizado a Gravar!! "));
  return false;
}

}  // namespace

// Pays and marks the separated commissions. The checks end the method one by one before anything
// is written, and the type chosen in opr then decides the work: by minimum there is nothing to
// pay, by notes baixapornotas does the payment and the marks, by quote baixaorcamentos is called.
void comisorc::Command2_Click() {
  if (!podegravar()) return;
  // A balance marked without "Lançar no Caixa" is refused, since the two choices contradict each
  // other.
  if ((Check6->isChecked() || Check7->isChecked()) && !Check8->isChecked()) {
    common::exibemensagem(
        QStringLiteral("Por Valor marque a opcao Lançar no caixa para baixar esta comissão no saldo selecionado caso não deseje "
                       "baixar desmarque o item saldo!"));
    return;
  }
  // A text that is no amount counts as zero, like an empty box. The value serves only for this
  // test: nothing in the request built below carries it.
  if (ui::amountOf(m->text()).value_or(db::Money()) == db::Money()) {  // an empty box shows 0,00
    common::exibemensagem(QStringLiteral("Não Existe Valor a Baixar do Caixa!"));
    return;
  }
  // The marks bind the salesman and the period's days.
  const std::optional<Separacao> s = separacaodigitada();
  if (!s) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirma a Baixa?? Esta ação é irreversivel!"),
                           ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1, common::shared().titulomsg) != ui::vbYes)
    return;
  if (Combo1->currentText().isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Caixa Por Favor!"));
    return;
  }
  QString avisocaixa;  // the posting's notice, told even when the marks fail after it
  try {
    if (opr[0]->isChecked()) {
      // Nothing is paid out for the separation by minimum.
    } else if (opr[1]->isChecked()) {
      if (Text1->text().isEmpty()) {
        common::exibemensagem(QStringLiteral("Entre o centro de Custo!"));
        Text1->setFocus();
        return;
      }
      // 1 stands for the company's balance and 0 for the bank's.
      saldoempresa = Check7->isChecked() ? 1 : 0;
      BaixaComissao b;
      b.vendedor = s->vendedor;
      b.inicio = s->inicio;
      b.fim = s->fim;
      b.porparcela = common::configuracoes().ligado(16);
      b.agora = ui::clock().now();
      // The item is cut at its first hyphen as in Combo1_LostFocus, so "3-LOJA" gives register 3.
      b.caixa = qint16(Combo1->currentText().section(QLatin1Char('-'), 0, 0).toInt());
      b.saldoempresa = qint16(saldoempresa);
      b.usuario = security::usuario().usuariologado;
      b.centro = Text1->text();
      b.historico = T[3]->text();
      b.legenda = windowTitle();
      const ResultadoBaixa r = baixapornotas(common::bnc(), common::bnc1(), b, avisocaixa);
      // The notice is shown before the result is looked at, so it appears for a failed or empty
      // write-off as well.
      finance::avisacaixa(avisocaixa);
      // Returning here keeps the closing "pronto!" from following a write-off that failed.
      if (r == ResultadoBaixa::Falhou) return;
      if (r == ResultadoBaixa::Nada) {
        common::exibemensagem(NadaAPagar);
        return;
      }
    } else if (opr[2]->isChecked()) {
      baixaorcamentos(common::bnc7());
    }
  } catch (const std::exception& e) {
    // avisocaixa is declared outside the try so that a notice filled in before the exception can
    // still be shown, ahead of the error.
    finance::avisacaixa(avisocaixa);
    common::exibemensagem(QStringLiteral("A baixa não foi feita: ") + platform::errorText(e));
    return;
  }
  common::exibemensagem(QStringLiteral("pronto!"));
}

// Writes off without the cash box: no register, amount or cost centre is asked for. The work is
// left to a stored procedure, and the type chosen in opr decides both its name and the database it
// runs in.
void comisorc::baixa_Click() {
  if (!podegravar()) return;
  const std::optional<Separacao> s = separacaodigitada();
  if (!s) return;
  common::Shared& sh = common::shared();
  // The second button, No, is the default here, so pressing Enter by habit writes nothing off.
  sh.resposta = qint16(ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Baixar Estas Comissões?"),
                                            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, sh.titulomsg));
  if (sh.resposta != ui::vbYes) return;
  // The three procedures receive the same values in the same order: salesman, first day, last day.
  const common::ProcedureValues v{QVariant(s->vendedor), QVariant(s->inicio), QVariant(s->fim)};
  bool feita = false;
  if (opr[0]->isChecked())
    feita = common::executaprocedure(common::chave::BNC1, QStringLiteral("ZERAR_COMISSAO"), v);
  else if (opr[1]->isChecked())
    feita = common::executaprocedure(common::chave::BNC, QStringLiteral("ZERAR_COMISSOES_VENDA"), v);
  else if (opr[2]->isChecked())
    feita = common::executaprocedure(common::chave::BNC4, QStringLiteral("PAGA_COMISSOES"), v);
  else
    feita = true;
  // A procedure that failed has told why.
  if (feita) common::exibemensagem(QStringLiteral("Comissões Baixadas!"));
}

}  // namespace sales
