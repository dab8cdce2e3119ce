// The quote form's opening, activation and closing, "&Novo", the help
// buttons and "Fechar".

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/floating_panel.h"
#include "sales/avulsos/avulsos.h"
#include "sales/quote_record.h"
#include "sales/quote_state.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace sales {

// anoorcamento has to be settled before preenchelistas runs, because that method both ends the
// year list and selects its entry by it.
void avulsos::Form_Load() {
  common::Shared& sh = common::shared();
  sh.ajudaexibida = false;
  panapr->hide();
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::mostraajuda(999, windowTitle());
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Acessou "), QStringLiteral("Emissão de Orçamento"),
                        QStringLiteral("false"));
  const int ano = ui::clock().today().year();
  // An empty year means a fresh start, so the form state goes to 0 and the current year is taken.
  // A year of "0" passes through untouched and later leaves the year box without a selection.
  if (sh.anoorcamento.isEmpty()) {
    estado().situacaoform = 0;
    sh.anoorcamento = anocurto(ano);
  } else if (sh.anoorcamento != QLatin1String("0") &&
             (anocompleto(sh.anoorcamento) < 1990 || anocompleto(sh.anoorcamento) > ano)) {
    // A year the list does not hold: the quote in hand is of this year.
    sh.anoorcamento = anocurto(ano);
  }
  common::limpatela(*this);
  t[0]->setText(sh.codigorelacionado);
  // The observation grids start on no quote.
  data2->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no corpo] WHERE orcamento = ? ORDER BY id"), {QString()});
  data3->setRecordSource(QStringLiteral("SELECT * FROM [observacoes no rodape] WHERE orcamento = ? ORDER BY id"), {QString()});
  data2->refresh();
  data3->refresh();
  preenchelistas();
  legendaslinhas();
  // Format 0 is the starting choice, so formatoescolhido finds a checked button before the user
  // picks another.
  opx[0]->setChecked(true);
  ch_Click();
}

void avulsos::preenchelistas() {
  const common::Shared& sh = common::shared();
  lis->clear();
  // Numbers run downwards with three digits, so row r holds 999 - r: row 0 is "999" and row 998,
  // selected below, is "001". Changing the order or the range moves that row.
  for (int n = 999; n >= 1; --n) lis->addItem(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
  lis->setCurrentRow(998);

  List2->clear();
  const int ano = ui::clock().today().year();
  int posicao = -1;
  // The list stops at the quote's own year, so later years are not offered. For a quote of 1995 it
  // holds 1990 to 1995 and posicao is 5; with no match it runs to the current year and posicao
  // stays -1.
  for (int y = 1990; y <= ano; ++y) {
    List2->addItem(anocurto(y));
    if (anocurto(y) == sh.anoorcamento) {
      posicao = y - 1990;
      break;
    }
  }
  List2->setCurrentIndex(sh.anoorcamento != QLatin1String("0") ? posicao : -1);

  // The carriers, by code.
  cb1->clear();
  // The record set is shared by name, so it is closed before being opened with this form's query.
  // Form_Unload closes it again.
  db::RecordSet& rstransportador = db::sharedRecordSet(QStringLiteral("rstransportador"));
  rstransportador.close();
  rstransportador.open(common::bnc(), QStringLiteral("SELECT * FROM TRANSPORTADOR ORDER BY [CODIGO DO TRANSPORTADOR]"));
  // Rows without a code are skipped. The code leads the entry because salvartudo stores the first
  // five characters of this box as the carrier.
  for (rstransportador.moveFirst(); !rstransportador.eof(); rstransportador.moveNext())
    if (!rstransportador[0].isNull()) cb1->addItem(rstransportador[0].text() + QLatin1Char('-') + rstransportador[1].text());

  semeiacondicoes(common::bnc7());
  Combo4->clear();
  // The blank first entry lets a quote be saved with no payment condition.
  Combo4->addItem(QString());
  Combo4->addItems(condicoesofertadas(common::bnc7()));
}

void avulsos::Form_Activate() {
  setWindowTitle(QStringLiteral("Orçamentos avulsos"));
  // The slips are offered again only by a final approval's save.
  CommandXPFree16->hide();
  common::barraprincipal(false);
  security::ponteiropadrao();
  security::carregapermissoes(objectName());
  // The observation grids keep what they showed.
  ui::resumeNext([&] {
    data2->refresh();
    data3->refresh();
  });
  common::shared().ajudaexibida = true;
}

// Resets what the form shares, so that the next Form_Load finds an empty anoorcamento and starts
// on the current year. Neither parameter is touched, so the closing is not cancelled here.
void avulsos::Form_QueryUnload(int&, int) {
  common::barraprincipal(true);
  if (List2->count() > 0) List2->setCurrentIndex(0);
  estado().situacaoform = 0;
  common::shared().anoorcamento.clear();
  common::shared().codigoselecionado.clear();
  core::startup().numeroorcamento = QStringLiteral("0");
}

void avulsos::Form_Unload(int&) {
  db::sharedRecordSet(QStringLiteral("rstransportador")).close();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
  // Form_QueryUnload empties codigoselecionado; here it receives the client code on screen, which
  // therefore outlives the form.
  common::shared().codigoselecionado = t[0]->text();
  common::shared().anoorcamento.clear();
}

void avulsos::Sa_Click() { closeForm(); }

void avulsos::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

void avulsos::Command4_Click() {
  // The flag must fall before the box is unticked: Check1_Click ticks the box again while
  // orcamentofechado is true.
  estado().orcamentofechado = false;
  Check1->setChecked(false);
  chk->setChecked(false);
  TOTAL->setText(QStringLiteral("0"));
  common::shared().opcaoform = QStringLiteral("1");
  db::RecordSet& rsclientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  // With the client set closed or past its last row there is no client to load, so the reset above
  // is all that happens.
  if (!rsclientes.isOpen() || rsclientes.eof()) return;
  CARREGARCLIENTEAVULSO();
  t_LostFocus(0);
}

}  // namespace sales
