// The withdrawal order's printed forms and its reports by period.

#include <QComboBox>
#include <QLineEdit>

#include "common/datainc.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/ui/clock.h"
#include "platform/ui/wait_cursor.h"
#include "security/rights.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/order_papers_record.h"

namespace workshop {
namespace {

// The paper of a menu entry, for the order in hand; the form is idle
// again once it was offered to print.
void papel(ordemretira& f, const char* entrada) {
  const QString nome = QString::fromLatin1(entrada);
  // Some entries print without an order; precisaordem tells which. The entry name is the key for
  // this test and for papeldaordem, so the strings in the click handlers below must match what
  // those two expect.
  if (precisaordem(nome) && f.t[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Digite Um Número de O.R por Favor!"));
    return;
  }
  f.imprime(papeldaordem(nome, f.t[0]->text(), f.t[4]->text()));
  // Set whatever the outcome of imprime, so a refusal for lack of rights also leaves the form
  // idle.
  f.estadoform = 1;
}

}  // namespace

// Reports the two outcomes the user must know of, a missing right and a lock that could not be
// had, the latter with its own text. Other outcomes pass in silence.
void ordemretira::imprime(const Papel& p) {
  const ImpressaoPapel r = imprimepapel(p, security::direitos().podeimprimir);
  if (r.situacao == ImpressaoPapel::SemDireito)
    common::exibemensagem(QStringLiteral("Você Não tem autorização para Imprimir"), 48, common::shared().titulomsg);
  else if (r.situacao == ImpressaoPapel::SemTrava)
    common::exibemensagem(r.erro, 48, common::shared().titulomsg);
}

void ordemretira::thbr_Click() { papel(*this, "thbr"); }
void ordemretira::testehd_Click() { papel(*this, "testehd"); }
void ordemretira::BR_Click() { papel(*this, "BR"); }
void ordemretira::osbr_Click() { papel(*this, "osbr"); }
void ordemretira::si_Click() { papel(*this, "si"); }
void ordemretira::osp_Click() { papel(*this, "osp"); }
void ordemretira::mater_Click() { papel(*this, "mater"); }
void ordemretira::qsats_Click() { papel(*this, "qsats"); }
void ordemretira::receb_Click() { papel(*this, "receb"); }

void ordemretira::CommandXPFree4_Click() {
  const QDate hoje = ui::clock().today();
  // The start is kept in the member and handed back on the next call, so the previous start can be
  // taken into account.
  inicioperiodo = inicioperiodoquadro(Combo1->currentIndex(), hoje, inicioperiodo);
  const QString formato = QStringLiteral("dd/MM/yyyy");
  // The chosen dates come back through the shared state, which is why they are read from there
  // afterwards.
  common::pegaperiodo(QString(), 0, inicioperiodo.toString(formato), hoje.toString(formato));
  const common::Shared& s = common::shared();
  imprime(papelperiodo(opcaoescolhida(), s.datainicial, s.datafinal, inicioperiodo));
}

void ordemretira::reland_Click() {
  common::limparelatorio();
  // When no period is given the command ends here, with estadoform unchanged.
  if (!common::pegaperiodo()) return;
  ui::WaitCursor espera;
  const common::Shared& s = common::shared();
  imprime(papelandamento(s.datainicial, s.datafinal));
  estadoform = 1;
}

void ordemretira::reprov_Click() {
  imprime(papelreprovados(QStringLiteral("reprov"), t[0]->text()));
  estadoform = 1;
}

// Unlike reprov_Click, this leaves estadoform as it was.
void ordemretira::mrepro_Click() { imprime(papelreprovados(QStringLiteral("mrepro"), t[0]->text())); }

}  // namespace workshop
