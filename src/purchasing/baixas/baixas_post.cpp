// The posting of the entry (Ok, "Salvar") and the return prepared from a
// listed write-off (a double click on the list).

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/shared.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "purchasing/baixas/baixas.h"
#include "purchasing/write_off_record.h"
#include "registers/step_error.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// Used both for the moment filled in by the posting and for the date of a listed row. It gives 19
// characters, which is the length the posting tests for.
const QString FormatoData = QStringLiteral("dd/MM/yyyy hh:mm:ss");

}  // namespace

// Checks in a fixed order, namely right to save, quantity, confirmation, date and cost centre, and
// hands the entry to lancabaixa only when all pass. Each early return leaves the boxes filled, so
// the user can correct and try again.
void baixas::CommandXPFree1_Click() {
  common::Shared& s = common::shared();
  if (!security::direitos().podegravar) return aviso(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  const double q = common::numeroptbr(m[0]->text()).value_or(0);
  // Text that reads as no number also counts as 0, so it ends here without a message.
  if (q <= 0) return;
  const bool devolucao = !op[0]->isChecked();
  // The answer is kept in the shared state and read again only after the date check.
  s.resposta =
      qint16(ui::dialogs().msgBox(devolucao ? QStringLiteral("Confirme a Devolução!") : QStringLiteral("Confirme a Baixa!"),
                                  ui::vbYesNo | ui::vbQuestion, s.titulomsg));
  // The date is checked whatever the answer was.
  if (t[6]->text().trimmed().isEmpty() || !common::readDayMonthYear(t[6]->text())) {
    ui::dialogs().msgBox(QStringLiteral("Entre a data do lançamento corretamente!!"), ui::vbExclamation, s.titulomsg);
    return;
  }
  if (s.resposta != ui::vbYes) return;
  if (t[3]->text().isEmpty() || t[3]->text() == QLatin1String(".")) {
    aviso(QStringLiteral("Sem Centro de Custo Lançamento Parado \rColoque o C. Custo e Salve Novamente"));
    t[3]->setFocus();
    return;
  }
  // Only a full date and time survives; a date alone is the present moment.
  const QDateTime agora = ui::clock().now();
  if (t[6]->text().size() < 19) t[6]->setText(agora.toString(FormatoData));
  Baixa b;
  b.devolucao = devolucao;
  b.produto = t[4]->text();
  b.lote = t[7]->text();
  b.quantidade = q;
  b.ccusto = t[3]->text();
  b.nomecusto = L[6]->text();
  // The box was just brought to a full date and time. Should it still not read, the entry takes
  // agora, the same moment passed to lancabaixa.
  b.data = common::readDayMonthYear(t[6]->text()).value_or(agora);
  b.documento = t[1]->text();
  b.obs = t[2]->text();
  b.custo = db::Money::fromDouble(common::numeroptbr(m[1]->text()).value_or(0));
  ResultadoBaixa r;
  try {
    r = lancabaixa(common::bnc(), b, agora);
  } catch (const std::exception& e) {
    // Nothing was written: the entry stays for the user to try again.
    registers::avisaerro(9, e);
    return;
  }
  // Only Lancada goes on to clear the form. The refusals return with the entry still on screen,
  // and the two about quantity name the amount in r.disponivel.
  switch (r.resultado) {
    case ResultadoBaixa::Lancada:
      break;
    case ResultadoBaixa::SemProduto:
      return aviso(QStringLiteral("Produto Não Cadastrado!"));
    case ResultadoBaixa::SemLote:
      return aviso(QStringLiteral("Não Existe Este Lote Cadastrado!"));
    case ResultadoBaixa::Excede:
      return aviso(QStringLiteral("Este lançamento só Pode Ser de no Máximo: ") + common::textoptbr(r.disponivel) +
                   QStringLiteral("\rPois o Lote Disponivel Só Possui Isto!"));
    case ResultadoBaixa::DevolucaoExcede:
      return aviso(QStringLiteral("Esta Devolução só Pode Ser de no Máximo: ") + common::textoptbr(r.disponivel) +
                   QStringLiteral("\rPois é o que Resta Devolver das Baixas Deste Lote!"));
  }
  // Comes after a successful posting, so it is a notice and undoes nothing.
  if (r.minimo) aviso(QStringLiteral("Produto Atingiu a Quantidade mínima em estoque! "));
  // Table1 reads its rows from dat, so the list is reloaded before the form is made ready for the
  // next entry.
  dat->refresh();
  common::limpatela(*this);
  L[6]->clear();
  L[7]->clear();
  t[4]->setFocus();
  op[0]->setChecked(true);
}

// Copies the listed row into the entry boxes and selects the return; nothing is posted until the
// user confirms with Ok or F2.
void baixas::Table1_DblClick() {
  if (!Table1->moveToCurrentRow()) return;
  const db::RecordSet& rs = dat->recordset();
  const Baixa b = baixadalinha(rs);
  // Whether the row counts as a return is judged from its remark alone, so that text carries
  // meaning beyond a note.
  if (ehdevolucao(b.obs))
    return aviso(QStringLiteral("Esta função Somente Estará Disponível se o Produto Ainda Não foi Devolvido!!"));
  t[4]->setText(b.produto);
  t[7]->setText(b.lote);
  m[0]->setText(common::textoptbr(b.quantidade));
  t[3]->setText(b.ccusto);
  // A row without a valid date leaves the box empty, which the posting refuses until a date is
  // entered.
  t[6]->setText(b.data.isValid() ? b.data.toString(FormatoData) : QString());
  t[1]->setText(b.documento);
  t[2]->setText(b.obs);
  op[1]->setChecked(true);
  // Leaving the batch box then runs procuralote, which compares the copied quantity with the
  // batch's balance.
  t[7]->setFocus();
}

}  // namespace purchasing
