// The topic quote's conditions (the client's last ones or the general ones)
// and its observation lines: the body line and the footer lines, chosen in
// the observations catalogue and copied into the header when it is saved.

#include <QCheckBox>
#include <QLineEdit>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "company/company_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "registers/step_error.h"
#include "sales/avulsos2/avulsos2.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "sales/topic_conditions_record.h"
#include "sales/topic_quote_record.h"
#include "security/logged_user.h"
#include "security/release_password.h"

namespace sales {

namespace {

// The second button is the default, so Enter pressed by habit answers No and the stored lines
// stay.
bool pergunta(const QString& texto) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) ==
         ui::vbYes;
}

// Reads the quote's lines of the list again, in id order.
void apontalinhas(db::DataControl& d, LinhasObs l, const QString& codigo) {
  // The table name goes in through arg() because SQL cannot bind a name as a parameter; the quote
  // code is bound as a value.
  d.setRecordSource(QStringLiteral("SELECT * FROM [%1] WHERE orcamento = ? ORDER BY id").arg(tabelaobs(l)), {codigo});
  d.refresh();
}

}  // namespace

// --- Conditions -----------------------------------------------------------------

void avulsos2::LP() {
  // These are the four boxes that ch_Click fills, so LP() undoes a whole set of conditions at
  // once.
  for (int i : {11, 1, 12, 13}) t[i]->clear();
}

// Fills the condition boxes from the client's last quote, or empties them when the box is unticked
// or nothing is found. It excludes Check3D2, the general conditions.
void avulsos2::ch_Click() {
  if (!ch->isChecked()) {
    LP();
    return;
  }
  // The other box is unticked before any text is set, so a clearing that this might cause could
  // not wipe the texts filled in below.
  Check3D2->setChecked(false);
  try {
    const std::optional<std::array<QString, 4>> c = ultimascondicoestopico(common::bnc7(), t[0]->text());
    if (!c) {
      LP();
      return;
    }
    t[1]->setText((*c)[0]);
    t[11]->setText((*c)[1]);
    t[12]->setText((*c)[2]);
    t[13]->setText((*c)[3]);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
}

// The counterpart of ch_Click for the company's general conditions. It fills three boxes and
// leaves t(13) alone, but the paths through LP() empty t(13) too.
void avulsos2::Check3D2_Click() {
  if (!Check3D2->isChecked()) {
    LP();
    return;
  }
  ch->setChecked(false);
  try {
    const std::optional<company::CondicoesGerais> g = company::lecondicoes(common::bnc7());
    if (!g) {
      LP();
      return;
    }
    // The warranty keeps its text.
    t[1]->setText(g->textos[0]);
    t[11]->setText(g->textos[1]);
    t[12]->setText(g->textos[2]);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
}

// --- Observation lines ------------------------------------------------------------

QString avulsos2::codigolinhas() const { return t[0]->text() + common::shared().anoorcamento + numeroselecionado(); }

// Decides whether stored lines may be deleted. A closed quote refuses every user; after that,
// bloqueioaplicativos passes without a password. Other users need a stored header first, and with
// none the password is not even asked for.
bool avulsos2::podetrocarobservacoes() {
  if (estado().orcamentofechado) return false;
  if (security::usuario().bloqueioaplicativos) return true;
  // The quote's own stored header, whatever another query left on screen.
  return lecabecalhotopico(common::bnc7(), codigolinhas()).has_value() && security::liberaalteracao(0);
}

// Opens the catalogue and tells three outcomes apart: nothing for a closed quote, false for a
// refused password, true once the catalogue was shown. A quote with no stored header needs no
// password here, unlike in podetrocarobservacoes().
std::optional<bool> avulsos2::observax() {
  if (!security::usuario().bloqueioaplicativos) {
    if (estado().orcamentofechado) return std::nullopt;
    if (lecabecalhotopico(common::bnc7(), codigolinhas()) && !security::liberaalteracao(0)) return false;
  }
  ui::forms().show(QStringLiteral("observacoes"), ui::ShowMode::Modal);
  return true;
}

void avulsos2::CommandXPFree1_Click() {
  common::Shared& sh = common::shared();
  // The mode and sh.linha are shared state, set before the catalogue opens: 1 for the body line
  // here, 0 for the footer lines in CommandXPFree2_Click.
  estado().modoobservacao = 1;
  sh.linha = codigolinhas();
  try {
    if (data2->recordset().count() > 0) {
      if (!pergunta(QStringLiteral("Para Trocar Esta Obs a Atual Será Excluida Ok?"))) return;
      if (podetrocarobservacoes()) apagaobservacoes(common::bnc7(), LinhasObs::Corpo, sh.linha);
      data2->refresh();
    }
    // With an empty client box codigolinhas() would yield only year and number, which is no
    // quote's full code.
    if (t[0]->text().isEmpty()) return;
    sh.linha = codigolinhas();
    observax();
    apontalinhas(*data2, LinhasObs::Corpo, sh.linha);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
}

void avulsos2::CommandXPFree2_Click() {
  common::Shared& sh = common::shared();
  sh.linha = codigolinhas();
  estado().modoobservacao = 0;
  try {
    // A footer holds four lines at most: a full one is emptied first.
    if (data3->recordset().count() > 3) {
      if (!pergunta(QStringLiteral("Vc ja tem 4 Observações Deseja Excluir todas para colocar Novamente?"))) {
        common::exibemensagem(QStringLiteral("Então, Se Desejar Exclua pelo menos uma pra Poder Troca-la!"), 48);
        return;
      }
      if (estado().orcamentofechado) {
        common::exibemensagem(QStringLiteral("orçamento fechado não pode ser alterado!"), 48);
        return;
      }
      if (podetrocarobservacoes()) apagaobservacoes(common::bnc7(), LinhasObs::Rodape, sh.linha);
      data3->refresh();
    }
    if (t[0]->text().isEmpty()) return;
    observax();
    apontalinhas(*data3, LinhasObs::Rodape, sh.linha);
  } catch (const std::exception& e) {
    registers::avisaerro(0, e);
  }
}

void avulsos2::ALTERAOBS() {
  if (const std::optional<QString> c = codigo()) alteraobs(common::bnc7(), *c, QStringLiteral("orcamentos topicos"));
}

}  // namespace sales
