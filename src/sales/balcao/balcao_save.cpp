// The sale's commands: the header save every write leans on, the print of
// the sale, browsing the sale set, the conditions, closing the form and
// the panel that opens a sale by its code.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/executaprocedure.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/balcao/balcao.h"
#include "sales/counter_sale_record.h"
#include "security/rights.h"

namespace sales {

// Returns true only when the header is stored, and then t[0] holds the sale's number. M_LostFocus
// relies on both before it writes a line.
bool balcao::gravacabecalho() {
  CabecalhoVenda c;
  c.codigocliente = t[12]->text();
  c.cliente = t[1]->text();
  c.endereco = t[2]->text();
  c.ddd = t[3]->text();
  c.telefone = t[4]->text();
  c.bairro = t[5]->text();
  c.cidade = t[6]->text();
  c.uf = t[7]->text();
  c.placa = t[8]->text();
  c.cpf = t[9]->text();
  c.cep = t[10]->text();
  c.datavenda = t[11]->text();
  c.observacao = t[14]->text();
  c.condicoes = t[15]->text();
  c.vencimento = t[16]->text();
  c.dinheiro = op1[0]->isChecked();
  // Empty cash and cheque amounts are shown and stored as zero.
  for (int i : {3, 4})
    if (M[i]->text().isEmpty()) M[i]->setText(db::Money().formatKept());
  c.emdinheiro = M[3]->text();
  c.emcheque = M[4]->text();
  c.numerocheque = t[17]->text();
  c.banco = t[18]->text();
  c.conta = t[19]->text();
  c.bompara = t[21]->text();
  c.nomecheque = t[20]->text();
  c.cgccpf = t[22]->text();
  c.recarregarem = t[23]->text();
  c.caixa = Combo1->currentText();
  const qint64 codigo = numerovenda(t[0]->text());
  // A sale loaded here takes only what its user changed.
  ResultadoGravacao r;
  bool falhou = false;
  // The save runs inside gravaperguntando, which gets back any conflict with the stored row and
  // has carregavenda for reloading the sale. Only a number above 0 can have a loaded row to
  // compare with; a new sale passes none.
  if (!common::gravaperguntando(
          codigo > 0 ? tela_.forSave(QString::number(codigo)) : std::nullopt,
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            try {
              r = gravavenda(common::bnc(), codigo, c, ui::clock().today(), security::direitos().podegravar, lido);
            } catch (const platform::NumberedError& e) {
              ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro .: ") + e.description() + QStringLiteral(" na linha 0"),
                                   ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
              // An error returns no conflict, just as a good save does. This flag is what tells
              // the two apart after the call.
              falhou = true;
              return std::nullopt;
            }
            return r.conflito;
          },
          [&] { carregavenda(); }) ||
      falhou)
    return false;
  switch (r.estado) {
    case GravacaoVenda::SemDireito:
      common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return false;
    case GravacaoVenda::SemCaixa:
      ui::dialogs().msgBox(QStringLiteral("Selecione um Caixa por Favor!!"), ui::vbExclamation | ui::vbOKOnly,
                           common::shared().titulomsg);
      return false;
    case GravacaoVenda::CaixaFechado:
      common::exibemensagem(QStringLiteral("Caixa não Cadastrado!") + QChar(13) + QStringLiteral("Impossivel Lançar!"));
      return false;
    // No message is shown here; the caller only learns that nothing was stored.
    case GravacaoVenda::Conflito:
      return false;
    case GravacaoVenda::Gravada:
      break;
  }
  t[0]->setText(QString::number(r.codigo));
  // The stored row becomes the new basis for comparison, so the next save measures the user's
  // changes against it.
  tela_.loaded(QString::number(r.codigo), r.linha);
  // The header is already stored, so a failure while refreshing the set or the grid does not
  // change the result.
  ui::resumeNext([&] {
    db::RecordSet& rsbalcao = db::sharedRecordSet(QStringLiteral("rsbalcao"));
    rsbalcao.close();
    // After a save the set holds this one sale, so the browse buttons stay on it until the set is
    // opened on more.
    rsbalcao.open(common::bnc(), QStringLiteral("SELECT * FROM BALCAO WHERE [CODIGO LANCAMENTO] = ?"), {r.codigo});
    mostralinhas(r.codigo);
  });
  return true;
}

void balcao::cmd_Click(int Index) {
  // Closing is handled before the form is marked busy. The other commands leave the switch by
  // break and so reach the call that ends the busy state.
  if (Index == 4) {
    closeForm();
    return;
  }
  ocupado(true);
  switch (Index) {
    case 1:
      gravacabecalho();
      break;
    case 2: {
      if (t[0]->text().isEmpty() || t[0]->text() == QLatin1String(".")) break;
      const qint64 venda = numerovenda(t[0]->text());
      try {
        mostralinhas(venda);
        // A sale without lines is not printed, and the message is the one for an unsaved sale.
        if (dados0->recordset().count() == 0) {
          common::exibemensagem(QStringLiteral("Esta Venda Ainda Não Está Salva. Salve Primeiro e Retorne aqui!"));
          break;
        }
        // The staging tables stay this station's until the print has ended.
        db::StagingLock trava(*db::connections().database());
        // The two procedures must run in this order, and both under the lock: EXCLUI_BALCAO first,
        // then CONSULTA_BALCAO with the sale's number. The lock is released when the block ends,
        // also after an error.
        common::executaprocedure(common::chave::BNC1, QStringLiteral("EXCLUI_BALCAO"));
        common::executaprocedure(QStringLiteral("bnc"), QStringLiteral("CONSULTA_BALCAO"), {QVariant(venda)});
        common::limparelatorio();
        common::relatorio().titulorelatorio = QStringLiteral("Venda de Balcao");
        common::relatorio().nomerelatorio = QStringLiteral("BALCAO");
        core::imprimerelatorio();
      } catch (const platform::NumberedError& e) {
        ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro .: ") + e.description() + QStringLiteral(" na linha 0"),
                             ui::vbExclamation | ui::vbOKOnly, common::shared().titulomsg);
      }
      break;
    }
    case 3:
      t[15]->setFocus();
      break;
    case 5:
    case 6: {
      db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsbalcao"));
      if (rs.isOpen() && rs.count() > 0) {
        // Browsing goes round: from the first sale, one step back passes the beginning and lands
        // on the last, and a step past the end lands on the first.
        if (Index == 5) {
          if (!rs.bof()) rs.movePrevious();
          if (rs.bof()) rs.moveLast();
        } else {
          if (!rs.eof()) rs.moveNext();
          if (rs.eof()) rs.moveFirst();
        }
        const db::Value codigo = rs[QStringLiteral("CODIGO LANCAMENTO")];
        t[0]->setText(codigo.isNull() ? QString() : codigo.text());
      }
      // Called directly because setting the text of t[0] does not take the focus from it. It runs
      // even when the set is closed or empty.
      t_LostFocus(0);
      break;
    }
    default:
      break;
  }
  ocupado(false);
}

void balcao::cmd_KeyPress(int, int& KeyAscii) {
  if (KeyAscii == 27) closeForm();
}

// The right to consult is tested before the panel appears; CommandXPFree2_Click does not test it
// again.
void balcao::CommandXPFree1_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Voce Não Tem Permissão de Consultas!!"));
    return;
  }
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  Text1->setFocus();
}

void balcao::CommandXPFree2_Click() {
  // A code of 0 is taken as no entry, so the panel stays open with an empty box.
  const qint64 codigo = numerovenda(Text1->text());
  if (codigo == 0) {
    common::exibemensagem(QStringLiteral("Entre o Código do pedido por favor!!"));
    Text1->clear();
    Text1->setFocus();
    return;
  }
  // The number is written back from its parsed value, then the handler for leaving t[0] is called
  // as if the user had typed it there.
  t[0]->setText(QString::number(codigo));
  t_LostFocus(0);
  t[1]->setFocus();
  vbActiveContainer1->hide();
}

// Enter opens the sale at once, with no need to press the button.
void balcao::Text1_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  common::enviatecla(9, true);
  CommandXPFree2_Click();
}

}  // namespace sales
