// The checklist's invoices of the liferaft services (one per liferaft or
// one for all the liferafts of the ship) and its test sheets and
// non-conformities, each opened on the liferaft road's values.

#include <QLineEdit>
#include <QPushButton>

#include "common/datainc.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/invoice_record.h"
#include "marine/listaequip/listaequip.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {

void listaequip::Command9_Click() {
  EstradaBalsa& e = estrada();
  e.invoicetodasbalsas = true;
  e.invoiceporid = false;
  e.numerobalsa = 0;
  e.numeroinvoice = 0;
  e.invoicecoletivo = 0;
  if (listaatual()) {
    const int coletivo = int(db::toInteger(Data2->recordset().value(QStringLiteral("invoice2"))));
    if (coletivo > 0) e.invoicecoletivo = coletivo;
  }
  if (emiteinvoice())
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Emitiu Invoice : %1 navio %2, ").arg(e.ordemlista).arg(e.numeronavio), windowTitle(),
                          QStringLiteral("false"));
}

void listaequip::CommandXPFree5_Click() {
  EstradaBalsa& e = estrada();
  e.invoicetodasbalsas = false;
  e.invoiceporid = true;
  e.invoicecoletivo = 0;
  if (listaatual()) {
    const int invoice = int(db::toInteger(Data2->recordset().value(QStringLiteral("numero invoice"))));
    if (invoice > 0) e.numeroinvoice = invoice;
  }
  if (emiteinvoice())
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Emitiu Invoice : %1 navio %2, ").arg(e.ordemlista).arg(e.numeronavio), windowTitle(),
                          QStringLiteral("false"));
}

void listaequip::invoic_Click() { emiteinvoice(); }

// Opens the invoice form on the header in hand, or on the period and
// liferaft of a new one; true when it opened.
bool listaequip::emiteinvoice() {
  EstradaBalsa& e = estrada();
  common::Shared& s = common::shared();
  if (!security::usuario().podeinvoice || e.numeronavio < 1) return false;
  int cabecalho = 0;  // none looked up
  if (e.invoiceporid)
    cabecalho = e.numeroinvoice;
  else if (e.invoicetodasbalsas)
    cabecalho = e.invoicecoletivo;
  if (cabecalho > 0 && existeinvoice(common::bnc5(), cabecalho)) {
    s.datainicial = t[11]->text();
    s.datafinal = t[11]->text();
  } else {
    if (Data2->recordset().count() == 0) {
      common::exibemensagem(QStringLiteral("Selecione Uma balsa pelo Menos por favor!!"));
      return false;
    }
    if (!common::pegaperiodo(QString(), 0, t[11]->text(), t[11]->text())) {
      common::exibemensagem(QStringLiteral("Cancelado!!"));
      return false;
    }
    e.numerobalsa = 0;
    if (e.invoiceporid) {
      const QString serie =
          ui::dialogs().inputBox(QStringLiteral("Confirme o Número da balsa"), QStringLiteral("Atenção"), e.numeroorcamento);
      if (serie.isEmpty()) {
        common::exibemensagem(QStringLiteral("Ação Cancelada!!"));
        return false;
      }
      // The rafts grid shows the confirmed raft alone until the next
      // activation.
      conn->setRecordSource(QStringLiteral("SELECT * FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ? AND [numero balsa] = ?"),
                            {e.numeronavio, serie});
      conn->refresh();
      if (conn->recordset().count() == 0) {
        common::exibemensagem(QStringLiteral("Balsa Não Encontrada!!"));
        return false;
      }
      conn->recordset().moveFirst();
      e.numerobalsa = int(db::toInteger(conn->recordset().value(QStringLiteral("balsa numero"))));
    }
  }
  ui::forms().show(QStringLiteral("invoices"), ui::ShowMode::Free);
  // The invoice took its raft (none for all of the ship's) as it opened;
  // the checklist in hand, and the sheets opened on it, keep theirs.
  e.numerobalsa = balsalistada_;
  return true;
}

namespace {

// A sheet of the checklist in hand, shown modally; without a checklist in
// hand its message instead.
void abrefolha(const char* form, const char* mensagem) {
  if (estrada().ordemlista <= 0) {
    common::exibemensagem(QString::fromUtf8(mensagem));
    return;
  }
  const QString nome = QString::fromLatin1(form);
  ui::forms().show(nome, ui::ShowMode::Modal);
  ui::forms().unload(nome);
}

}  // namespace

void listaequip::pan_Click() {
  if (security::usuario().podetesteegpan) abrefolha("egpan", "Selecione Uma Ordem de Serviço pelo Menos por favor!!");
}

void listaequip::pt_Click() {
  if (security::usuario().podetestept) abrefolha("testept", "Selecione Uma Ordem de Serviço pelo Menos por favor!!");
}

void listaequip::nconform_Click() { abrefolha("Nconf", "Selecione uma Ordem de Serviço por Favor!!"); }

}  // namespace marine
