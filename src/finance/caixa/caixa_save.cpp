// The movement typed in the entry area posted into the register chosen,
// the register's balances, and the cost centre of the movement.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/keys.h"
#include "common/menu_path.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/text_routines.h"
#include "finance/caixa/caixa.h"
#include "finance/caixa/caixa_refusals.h"
#include "finance/cash_book_notice.h"
#include "finance/cash_movements_record.h"
#include "finance/cash_registers_record.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace finance {

// Copies the boxes into a FichaMovimento and lets lancamovimento judge and post it. Each early
// return leaves the entry as typed; the boxes are cleared only after Lancado.
void caixa::CMD1_Click() {
  FichaMovimento f;
  f.documento = T[0]->text();
  f.destino = T[1]->text();
  f.descricao = T[3]->text();
  f.data = T[2]->text();
  f.valor = M[0]->text();
  f.tipo = T[5]->text();
  f.obs = T4->toPlainText();
  f.caixa = Combo1->currentText();
  f.saldoempresa = check1->isChecked();
  ResultadoMovimento r;
  try {
    // The right to save goes in with the entry, so its lack comes back as a refusal like the
    // missing fields do.
    r = lancamovimento(common::bnc(), common::bnc1(), windowTitle(), f, security::direitos().podegravar);
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return;
  }
  using R = RecusaMovimento;
  // A refusal found in this table ends the click; the third item is the box concerned, or nullptr
  // where none is named.
  if (avisarecusa<R>(r.recusa, {{R::SemDireito, "Você não esta autorizado a salvar!", nullptr},
                                {R::SemDocumento, "Falta o Número do Documento!", T[0]},
                                {R::SemValor, "Falta o Valor do Lançamento", M[0]},
                                {R::SemCentro, "Falta o Centro de Custo do Lançamento", T[1]},
                                {R::SemCaixa, "Selecione um Caixa por Favor!", nullptr},
                                {R::DataInvalida, "Data Inválida!", T[2]}}))
    return;
  // Three outcomes from here: JaLancado gets a fixed message, any other value but Lancado shows
  // the posting's own notice, and Lancado goes on.
  const Lancamento l = r.lancamento.lancamento;
  if (l == Lancamento::JaLancado) {
    common::exibemensagem(QStringLiteral("Este lançamento já existe no caixa: nada foi lançado."));
    return;
  }
  // A posting declined keeps what was typed, to be corrected.
  if (l != Lancamento::Lancado) {
    avisacaixa(r.lancamento.aviso);
    return;
  }
  // The movement is already posted here, so a failed refresh is reported and the balances, audit
  // row and clearing still follow.
  try {
    dados->refresh();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
  mostrasaldos();
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Salvou no Caixa ") + f.documento + QStringLiteral(" - ") + f.destino +
                            QStringLiteral(" ,"),
                        windowTitle(), QStringLiteral("false"));
  limpaentrada();
  T[0]->setFocus();
}

// False when the name in Combo1 gives no code (silently), when the read fails or when no balances
// come back (both with a message). In those cases M[1] and M[2] keep what they showed before.
bool caixa::mostrasaldos() {
  const std::optional<qint64> codigo = codigocaixa(Combo1->currentText());
  if (!codigo) return false;
  std::optional<SaldosCaixa> s;
  try {
    s = saldosdocaixa(common::bnc(), *codigo, filtro());
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
    return false;
  }
  if (!s) {
    common::exibemensagem(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
    return false;
  }
  // Filled whether or not M[1] is visible, so Command1_Click has only to show it.
  M[1]->setText(s->banco.formatKept());
  M[2]->setText(s->empresa.formatKept());
  return true;
}

void caixa::Combo1_Click() {
  if (Combo1->currentText().isEmpty()) return;
  mostrasaldos();
}

// Reveals the bank balance once liberaalteracao grants it; a refusal leaves the button in place
// for another try.
void caixa::Command1_Click() {
  if (!security::liberaalteracao(0)) return;
  Command1->hide();
  M[1]->show();
}

// The text of whichever box is left is standardised; only box 1, the cost centre, goes on to the
// picker and the lookup.
void caixa::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
  if (Index != 1) return;
  // The picker left without a choice leaves the box empty, so the user can
  // go on to another box or close the form.
  if (T[1]->text().isEmpty()) {
    const QString escolhido = common::escolhecusto();
    // The picker answers "." when left without a choice, which must not be looked up as a code.
    if (escolhido != QLatin1String(".")) T[1]->setText(escolhido);
  }
  if (T[1]->text().isEmpty()) return;
  try {
    const std::optional<CentroDeCusto> c = lecentrodecusto(common::bnc(), T[1]->text());
    if (!c) {
      common::exibemensagem(common::comcaminho(QStringLiteral("Não Cadastrado!"), common::caminhos::centrosdecusto()));
      // Emptied so that leaving the box again opens the picker instead of repeating the failed
      // lookup.
      T[1]->clear();
      T[1]->setFocus();
      return;
    }
    // Replaces whatever T[3] held with the centre's historico, which CMD1_Click then posts as
    // descricao.
    T[3]->setText(c->historico);
    tt->setChecked(false);
    mostradestino(*dados, T[1]->text());
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(e.description());
  }
}

}  // namespace finance
