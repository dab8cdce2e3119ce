// The save of the cheque typed, with its posting at once; and, from the
// list, the settlement of an open cheque, or a cheque loaded into the
// boxes and its deletion.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "finance/cash_book_notice.h"
#include "finance/cheq/cheq.h"
#include "finance/cheque_record.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/rights.h"

namespace finance {
namespace {

const QString kSemCaixa = QStringLiteral("Por Favor Selecione em Qual Caixa Deseja Lançar!");

}  // namespace

// Collects the boxes into a FichaCheque, saves it through gravaperguntando, which deals with a
// conflicting change by another user, and then reports the refusal or the outcome of the posting.
// The audit entry is written only at the end, so the early returns leave none.
void cheq::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a salvar!"));
    return;
  }
  QString data = t[20]->text();
  // The date is rewritten in the box first because the ficha takes its text from there.
  t[20]->setText(common::formatadata(data));
  FichaCheque f;
  f.parte = t[0]->text();
  f.numero = t[13]->text();
  f.valor = M[5]->text();
  f.conta = t[15]->text();
  f.bompara = t[20]->text();
  f.banco = t[10]->text();
  f.caixa = Combo1->currentText();
  f.saldoempresa = Check1->isChecked();
  f.saldobanco = Check2->isChecked();
  f.posto = !opc[1]->isChecked();
  f.nome = Label1->text();
  // Number, slash, party, as in "123/00045". pegacheque builds its key in the same order, and both
  // must stay alike for lido_ to recognise the cheque it loaded.
  const QString chave = f.numero + u'/' + f.parte;
  GravacaoCheque g;
  try {
    if (!common::gravaperguntando(
            lido_.forSave(chave),
            [&](const std::optional<db::LoadedRow>& lido) {
              // Only the conflict is returned to gravaperguntando; refusal, posting and stored row
              // reach the code below through g.
              g = gravacheque(common::bnc5(), common::bnc(), common::bnc1(), windowTitle(), f, Check3->isChecked(),
                              security::direitos().podegravar, lido);
              return g.conflito;
            },
            [&] {
              // Shows the cheque as it is stored now and takes it into the boxes; if it no longer
              // exists, the boxes keep what was typed.
              mostracheque(*cheque, f.numero, f.parte);
              db::RecordSet& rs = cheque->recordset();
              if (rs.count() == 0) return;
              rs.moveFirst();
              pegacheque(rs);
            }))
      return;
    if (g.recusa == RecusaCheque::Nenhuma) {
      mostracheque(*cheque, f.numero, f.parte);
      // The row just written becomes the loaded one, so a second save is compared with this save's
      // result and not with the older reading.
      lido_.loaded(chave, g.linha);
    }
  } catch (const db::DbError& e) {
    falhou(e);
    return;
  }
  if (g.recusa != RecusaCheque::Nenhuma) {
    // An unreadable date is refused without a message, since mensagemcheque has no text for it.
    if (g.recusa != RecusaCheque::DataInvalida) common::exibemensagem(mensagemcheque(g.recusa));
    return;
  }
  // By now the cheque itself is committed; these cases concern only its posting into the register.
  switch (g.lancamento) {
    case LancamentoCheque::SemCaixa:
      common::exibemensagem(kSemCaixa);
      break;
    case LancamentoCheque::SemSaldo:
      common::exibemensagem(QStringLiteral("Por Favor Selecione em Qual Saldo Deseja Somar!"));
      return;
    case LancamentoCheque::Recusado:
    case LancamentoCheque::Lancado:  // told when its movement was in the book already
      avisacaixa(g.retorno.aviso);
      break;
    case LancamentoCheque::NaoPedido:
      break;
  }
  auditoria(QStringLiteral("Salvou Cheque ") + f.numero + QStringLiteral(", "));
}

void cheq::DBGrid1_DblClick() {
  const int coluna = DBGrid1->currentIndex().column();
  if (!DBGrid1->moveToCurrentRow()) return;
  db::RecordSet& rs = cheque->recordset();
  try {
    // The paid column settles, any other column loads and offers deletion. chequeaberto lets
    // through only a cheque whose paid mark is stored as false.
    if (DBGrid1->fieldOf(coluna).compare(QLatin1String("pago"), Qt::CaseInsensitive) == 0) {
      // The settlement of an open cheque.
      if (!chequeaberto(rs) || !security::direitos().podegravar) return;
      if (!common::confirma(QStringLiteral("Deseja Baixar este Cheque Agora?"))) return;
      t[1]->setText(common::escolhecusto());
      // A lone "." calls the settlement off; any other answer, even an empty one, goes on as the
      // centre. It is read back from the box, so it is cut to the box's 25 characters.
      if (t[1]->text() == QStringLiteral(".")) return;
      // Left empty, it makes baixacheque mark the cheque paid without posting a movement.
      std::optional<QString> caixa;
      if (ui::dialogs().msgBox(QStringLiteral("Lançar no Caixa?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton1,
                               common::shared().titulomsg) == ui::vbYes) {
        if (Combo1->currentIndex() < 0)
          common::exibemensagem(kSemCaixa);
        else
          caixa = Combo1->currentText();
      }
      const GravacaoCheque g = baixacheque(common::bnc(), common::bnc1(), windowTitle(), rs, t[1]->text(), caixa);
      DBGrid1->reload();
      // A refusal, or a movement that was in the book already.
      avisacaixa(g.retorno.aviso);
      return;
    }
    // The cheque into the boxes, then its deletion.
    if (!security::direitos().podeconsultar) return;
    // Loading needs only the right to consult. Someone without the right to delete, or who
    // declines either question, still has the cheque in the boxes.
    pegacheque(rs);
    if (!security::direitos().podeexcluir) return;
    if (!common::confirma(QStringLiteral("Deseja Excluir este Cheque!"))) return;
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    // Deletes by the key of the listed row, not by number and party, so only the row clicked goes.
    excluicheque(common::bnc5(), db::listedRowKey(rs));
    DBGrid1->reload();
    auditoria(QStringLiteral("Excluiu Cheque ") + t[13]->text() + QStringLiteral(", "));
  } catch (const db::DbError& e) {
    falhou(e);
    // Brings the list back to what is stored after a failure. The refresh can fail too, hence its
    // own handler.
    try {
      cheque->refresh();
    } catch (const db::DbError& e2) {
      falhou(e2);
    }
  }
}

void cheq::pegacheque(const db::RecordSet& rs) {
  const auto poe = [&](QLineEdit* caixa, const char* coluna) { caixa->setText(rs[coluna].text()); };
  poe(t[13], "NUMERO DO CHEQUE");
  mostravalor(rs["VALOR"].toMoney());
  poe(t[15], "CONTA CORRENTE");
  // A null date becomes an empty box, which the save turns back into null.
  t[20]->setText(rs["BOM PARA"].isNull() ? QString() : rs["BOM PARA"].toDate().toString(QStringLiteral("dd/MM/yyyy")));
  poe(t[10], "BANCO");
  // Keyed by the row's own number and party, not by what the boxes hold.
  lido_.loaded(rs["NUMERO DO CHEQUE"].text() + u'/' + rs["CODIGO DO CLIENTE"].text(), db::loadedRow(rs));
}

}  // namespace finance
