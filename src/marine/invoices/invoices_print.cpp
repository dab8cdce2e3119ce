// The invoice's prints: in Portuguese (invpor), in English at the day's
// rate (inving) and the service report (servpor). Each stages the ship,
// the header and the lines of the invoice in mestre2's copies, holding the
// staging lock from the first staging step to the end of rendering.

#include <QGuiApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/numeros.h"
#include "core/print_entry.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/invoices/invoices.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace marine {
namespace {

auto ampulheta() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  return qScopeGuard([] { security::ponteiropadrao(); });
}

void audita(const QString& acao, const QString& legenda) {
  security::gravaevento(security::usuario().usuariologado, acao, legenda, QStringLiteral("false"));
}

QString agora() { return QDateTime(ui::clock().today(), QTime::currentTime()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

// Empties the staging copies and copies the invoice in hand into them;
// false (after a message) when a copy could not be emptied.
bool invoices::imprinv() {
  db::RecordSet& h = Data1->recordset();
  h.moveFirst();
  const QVariant id = int(db::toInteger(h.value(QStringLiteral("ID"))));
  const QVariant navio = int(db::toInteger(h.value(QStringLiteral("NAVIO"))));
  try {
    limpaestagioinvoice(common::bnc3());
  } catch (const std::exception& x) {
    common::exibemensagem(platform::errorText(x), 48);
    return false;
  }
  const QString fator = m[11]->text();
  common::executaprocedure(common::chave::BNC5, QStringLiteral("EXPORTA_NAVIO"), {navio});
  common::executaprocedure(common::chave::BNC5, QStringLiteral("EXPORTA_invoice"), {id, fator});
  common::executaprocedure(common::chave::BNC5, QStringLiteral("EXPORTA_topo"), {id, fator});
  return true;
}

// Prints the template on the staged invoice, under the staging lock.
bool invoices::imprime(const QString& modelo) {
  std::optional<db::StagingLock> trava;
  db::holdStaging(trava);
  if (!imprinv()) return false;
  common::relatorio().nomerelatorio = modelo;
  core::imprimerelatorio();
  return true;
}

void invoices::Command5_Click() {
  if (!podeimprimir()) return;
  if (!Option1[0]->isChecked() && company::numerolocal(m[11]->text()).value_or(0) == 0) {
    common::exibemensagem(QStringLiteral("Qual a Taxa de Conversão"), 48);
    m[11]->setFocus();
    return;
  }
  if (!temcabecalho()) return;
  const auto normal = ampulheta();
  common::relatorio().formula1.clear();
  const int id = int(db::toInteger(Data1->recordset().value(QStringLiteral("ID"))));
  if (imprime(QStringLiteral("invpor"))) audita(QStringLiteral("Imprimiu Invoice : %1").arg(id), windowTitle());
}

// The English invoice at the day's rate, typed with the decimal comma and
// handed to the report as a plain number; an invoice in reais goes at 1.
void invoices::Command4_Click() {
  if (!podeimprimir()) return;
  if (!temcabecalho()) return;
  const QVariant moeda = Data1->recordset().value(QStringLiteral("moeda"));
  QString taxa = QStringLiteral("1");
  if (db::toInteger(moeda) != 1) {
    const std::optional<double> lida = company::numerolocal(
        ui::dialogs().inputBox(QStringLiteral("Digite a Cotação do Dia!!"), common::shared().titulomsg, QStringLiteral("0")));
    if (!lida || *lida <= 0) {
      common::exibemensagem(QStringLiteral("Qual a Taxa de Conversão"), 48);
      return;
    }
    taxa = QString::number(*lida, 'g', 15);
  }
  const auto normal = ampulheta();
  common::relatorio().formula1 = QStringLiteral("moeda =") + taxa;
  if (imprime(QStringLiteral("inving"))) audita(QStringLiteral("Imprimiu , %1 inving").arg(agora()), windowTitle());
}

void invoices::Command9_Click() {
  if (!podeimprimir()) return;
  if (!temcabecalho()) return;
  const auto normal = ampulheta();
  if (imprime(QStringLiteral("servpor"))) audita(QStringLiteral("Imprimiu , %1 servpor").arg(agora()), windowTitle());
}

}  // namespace marine
