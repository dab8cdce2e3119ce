// The quote's conditions (general or the client's previous ones), the
// register of payment conditions, and the body and footer observations.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/company_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace sales {

// Fills the quote's condition fields, keeps the register of payment conditions and manages the
// body and footer observations. Conditions come from the general texts or the client's earlier
// quote, and the register panel reads, saves and deletes rows through the same edit boxes. For
// observations, modoobservacao (1 body, 2 footer) and the shared linha are set first, then
// observax decides whether the modal form may open, and the lists are read again once it closes.
void avulsos::ch_Click() {
  // The fields keep what they held.
  ui::resumeNext([&] {
    std::optional<std::array<QString, 4>> c;
    // The caption is the state: it names what the next click will do. It is switched before the
    // reading, so it changes even when no conditions are found.
    if (ch->text() == QLatin1String("Ultimas do cliente")) {
      ch->setText(QStringLiteral("Usar Condições Padrão"));
      c = condicoesanteriores(common::bnc7(), t[0]->text());
    } else {
      ch->setText(QStringLiteral("Ultimas do cliente"));
      if (const std::optional<company::CondicoesGerais> g = company::lecondicoes(common::bnc7())) c = g->textos;
    }
    if (!c) return;
    // Both sources must deliver the four texts in this same order, since the position alone
    // decides which field each one fills.
    Combo4->setEditText((*c)[0]);
    t[11]->setText((*c)[1]);
    t[12]->setText((*c)[2]);
    t[2]->setText((*c)[3]);
  });
}

void avulsos::Command6_Click() {
  // Read again at each opening, in code order, so rows saved or deleted meanwhile show correctly.
  condicoes->setRecordSource(QStringLiteral("SELECT * FROM condicoes ORDER BY CODIGO"));
  condicoes->refresh();
  vbActiveContainer3->raise();
  vbActiveContainer3->show();
  Text6->setFocus();
}

void avulsos::DataGrid4_DblClick() {
  db::RecordSet& rs = condicoes->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  // The row is copied to the boxes before the right to delete is tested, so a user without it can
  // still load a condition by double click.
  Text6->setText(rs["condicao"].text());
  // A null rate is shown as 0, which leaves a number in the box for Command9_Click to save.
  MaskEdBox1->setText(rs["taxa"].isNull() ? QStringLiteral("0") : rs["taxa"].text());
  Check5->setChecked(rs["vendor"].toBool());
  Check6->setChecked(rs["especial"].toBool());
  if (!security::direitos().podeexcluir) return;
  // Yes is the default of the first question.
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir Este Item?"), ui::vbYesNo | ui::vbQuestion,
                           common::shared().titulomsg) != ui::vbYes ||
      !common::confirma(QStringLiteral("Confirme?")))
    return;
  // Only the row goes. The boxes keep its values, and Command9_Click could save them again.
  excluicondicao(common::bnc7(), rs["CODIGO"].variant());
  condicoes->refresh();
}

void avulsos::Command9_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Voce Não tem permissao para Gravar..."), 48);
    return;
  }
  try {
    // An invalid_argument from here is taken as a rate that is not a number; the list is then not
    // refreshed and the boxes stay as typed.
    gravacondicao(common::bnc7(), {Text6->text(), MaskEdBox1->text(), Check5->isChecked(), Check6->isChecked()});
  } catch (const std::invalid_argument&) {
    common::exibemensagem(QStringLiteral("Taxa Inválida!! Digite um número."), 48);
    return;
  }
  condicoes->refresh();
}

void avulsos::observax() {
  // A user with bloqueioaplicativos gets in even on a closed quote. For others the quote must be
  // open, and the release password is asked only when a header is stored. The form is modal, so
  // callers can refresh their lists right after this returns.
  const EstadoOrcamentos& e = estado();
  const bool abre =
      security::usuario().bloqueioaplicativos || (!e.orcamentofechado && (!temcabecalho || security::liberaalteracao(0)));
  if (abre) ui::forms().show(QStringLiteral("observacoes"), ui::ShowMode::Modal);
}

void avulsos::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  EstadoOrcamentos& e = estado();
  common::Shared& sh = common::shared();
  e.modoobservacao = 1;
  sh.linha = codigo();
  // Existing body observations must be given up before new ones are written, and a No ends here.
  if (data2->recordset().count() > 0) {
    if (!common::confirma(QStringLiteral("Para Trocar Esta Obs a Atual Será Excluida Ok?"))) return;
    // On a closed quote nothing is deleted, whoever asks; the password comes last, so it is not
    // requested when an earlier term has already decided.
    const bool podeir =
        !e.orcamentofechado && (security::usuario().bloqueioaplicativos || !temcabecalho || security::liberaalteracao(0));
    if (podeir) apagaobservacoes(common::bnc7(), LinhasObs::Corpo, sh.linha);
    data2->refresh();
  }
  if (t[0]->text().isEmpty()) return;
  sh.linha = codigo();
  observax();
  apontaobservacoes();
}

void avulsos::CommandXPFree2_Click() {
  if (!security::direitos().podegravar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"), 48);
    return;
  }
  EstadoOrcamentos& e = estado();
  common::Shared& sh = common::shared();
  const bool livre = security::usuario().bloqueioaplicativos;
  e.modoobservacao = 2;
  sh.linha = codigo();
  bool liberado = false;
  // Up to three footer observations, the form opens directly. From the fourth on, all of them must
  // be deleted first, and a No suggests removing just one by double click.
  if (data3->recordset().count() >= 4) {
    if (!common::confirma(QStringLiteral("Vc ja tem 4 Observações Deseja Excluir todas para colocar Novamente?"))) {
      common::exibemensagem(QStringLiteral("Então, Se Desejar Exclua pelo menos uma pra Poder Troca-la!"), 48);
      return;
    }
    if (e.orcamentofechado) {
      if (!common::confirma(QStringLiteral("Orçamento Fechado!! Deseja Abrir?"))) return;
      if (!security::liberaalteracao(livre ? 0 : 1)) return;
      // e refers to the shared state, so observax below also sees the quote as open; liberado then
      // spares a second password request before the delete.
      e.orcamentofechado = false;
      Check1->setChecked(false);
      liberado = true;
    }
    if (!livre && temcabecalho && !liberado && !security::liberaalteracao(0)) {
      data3->refresh();
    } else {
      apagaobservacoes(common::bnc7(), LinhasObs::Rodape, sh.linha);
      data3->refresh();
    }
  }
  if (t[0]->text().isEmpty()) return;
  observax();
  apontaobservacoes();
}

void avulsos::DBGrid2_DblClick() {
  db::RecordSet& rs = data2->recordset();
  if (!security::direitos().podeexcluir || rs.count() == 0 || rs.eof() || rs.bof()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Esta Observação?"))) return;
  apagaobservacao(common::bnc7(), LinhasObs::Corpo, rs["id"].variant());
  data2->refresh();
}

void avulsos::DBGrid3_DblClick() {
  db::RecordSet& rs = data3->recordset();
  if (!security::direitos().podeexcluir || rs.count() == 0 || rs.eof() || rs.bof()) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Esta Observação?"))) return;
  apagaobservacao(common::bnc7(), LinhasObs::Rodape, rs["id"].variant());
  data3->refresh();
}

void avulsos::ALTERAOBS() {
  // True means the settings keep changes to the quote's creator and this user is someone else.
  if (somentequemfez(usuariodocabecalho)) return;
  // The key is client, year and number run together: "55", "24" and "0012" make "55240012".
  alteraobs(common::bnc7(), t[0]->text() + List2->currentText() + numeroselecionado());
  seguecabecalho();
}

}  // namespace sales
