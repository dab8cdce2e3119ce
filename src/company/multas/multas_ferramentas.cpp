// The tools of the settings form: the CNPJ adjustment, the service-invoice
// print addresses, the server switch and the publication of the server
// settings.

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "company/ajuste_cnpj.h"
#include "company/multas/multas.h"
#include "company/print_address_record.h"
#include "core/server_switch.h"
#include "core/startup_state.h"
#include "platform/db/error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace company {
namespace {

// Shows a numbered error in a box, so a click handler can report a failed call and carry on or
// return instead of letting the exception leave the slot.
void falha(const platform::NumberedError& e) {
  ui::dialogs().msgBox(QStringLiteral("Erro: %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation,
                       common::shared().titulomsg);
}

}  // namespace

void multas::CommandXPFree1_Click() {
  aplica();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Salvou Configurações"), windowTitle(),
                        QStringLiteral("false"));
}

// Does nothing, without a message, unless there is more than one company and the current one has a
// CNPJ. The alter right is checked before ajustacnpjs is called.
void multas::CommandXPFree3_Click() {
  const common::IssuingCompany& e = common::empresa();
  if (e.numeroempresas <= 1 || e.cnpjempresa.isEmpty()) return;
  if (!security::direitos().podealterar) {
    common::exibemensagem(QStringLiteral("Você não esta autorizado a Alterar!"), 48);
    return;
  }
  ResultadoAjuste r;
  try {
    r = ajustacnpjs(e.cnpjempresa, windowTitle());
  } catch (const platform::NumberedError& erro) {
    falha(erro);
    return;
  }
  // What was refused is passed on before the closing message, so that message appears even when
  // some items were not adjusted.
  avisarecusadas(r.recusadas);
  ui::dialogs().msgBox(QStringLiteral("Pronto Ajustados!"), ui::vbExclamation, common::shared().titulomsg);
}

// Opens the panel of print addresses. When the list cannot be refreshed the error is shown and the
// panel still opens.
void multas::CommandXPFree5_Click() {
  try {
    rsgeral3->refresh();
  } catch (const platform::NumberedError& erro) {
    falha(erro);
  }
  // Centred across the form, with the top at 280 or higher up when the form is short, and never at
  // a negative position. A 300-high panel in a 500-high form goes to min(280, 200) = 200.
  vbA1->move(qMax(0, (width() - vbA1->width()) / 2), qMin(280, qMax(0, height() - vbA1->height())));
  vbA1->raise();
  vbA1->show();
  Text5->setFocus();
}

// Saves one print address. The CNPJ must survive cnpjdeimpressao and the main address must be
// filled; Text3 may stay empty, as it is passed on unchecked.
void multas::CommandXPFree6_Click() {
  if (cnpjdeimpressao(Text5->text()).isEmpty()) {
    common::exibemensagem(QStringLiteral("Digite o Cnpj da Empresa!!"));
    return;
  }
  if (Text2->toPlainText().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre o endereço principal para impressao da NFSe"));
    return;
  }
  try {
    // A false result is reported as a CNPJ that already has a record, while a database error comes
    // as an exception. In both cases the code goes on to refresh the list.
    if (!gravaimpressaonfse(common::bancsenha(), Text5->text(), Text2->toPlainText(), Text3->text()))
      ui::dialogs().msgBox(QStringLiteral("Já Existe um registro para este cnpj só é possivel cadastrar um para cada cnpj!!"),
                           ui::vbExclamation, common::shared().titulomsg);
  } catch (const platform::NumberedError& erro) {
    falha(erro);
  }
  // The list of addresses that cannot be read again shows what it showed.
  ui::resumeNext([&] { rsgeral3->refresh(); });
}

void multas::preencheservidor() {
  const core::StartupState& st = core::startup();
  Text1->show();
  // The administrator's e-mail only fills an empty box, so an address already there is not
  // overwritten.
  if (Text1->text().isEmpty()) Text1->setText(security::usuario().emailadministrador);
  // The server name is shown whole, so that Ok without an edit keeps it;
  // "Servidor Web" stands ticked for a dotted name whose data folder is
  // the program folder, as that switch leaves it.
  t[3]->setText(st.servidorsql);
  // Canonical paths are compared so that links or a relative spelling of the same folder still
  // count as equal.
  Check2->setChecked(st.servidorsql.contains(u'.') &&
                     QDir(st.pastadados).canonicalPath() == QDir(st.pastaprograma).canonicalPath());
  t[6]->setText(st.usuariosql);
  t[7]->clear();  // a password is never shown: blank keeps the one in use
}

// Builds the switch request from the boxes that preencheservidor filled. The form closes only when
// the switch succeeds.
void multas::ok_Click() {
  core::PedidoTroca p;
  p.servidorsql = t[3]->text();
  p.usuariosql = t[6]->text();
  // The password is set in the request only when one was typed; otherwise the field stays unset,
  // which is how a blank box keeps the current one.
  if (!t[7]->text().isEmpty()) p.senhasql = t[7]->text();
  p.servidorweb = Check2->isChecked();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool trocou = core::trocaservidor(p);
  // Called on success and failure alike, before either message, so the wait cursor is dealt with
  // before the user has to answer a box.
  security::ponteiropadrao();
  if (!trocou) {
    common::exibemensagem(QStringLiteral("NÃO FOI POSSIVEL REALIZAR A TAREFA VERIFIQUE OS DADOS!!"));
    return;
  }
  // Reached only after a successful switch. After a failure the typed password stays, so the user
  // can correct another box and try again.
  t[7]->clear();
  common::exibemensagem(QStringLiteral("Pronto Servidor Trocado"));
  closeForm();
}

// Leaves silently without a central server or a company CNPJ; a user who is not an administrator
// is told why.
void multas::CommandXPFree7_Click() {
  if (!core::servidorcentral() || common::empresa().cnpjempresa.isEmpty()) return;
  const QString titulo = common::shared().titulomsg;
  if (!security::usuario().administrador) {
    common::exibemensagem(QStringLiteral("Somente o administrador pode publicar as configurações do servidor!"), 48);
    return;
  }
  if (!common::confirma(QStringLiteral("Publicar as configurações deste servidor no servidor central para o Cnpj ") +
                        common::empresa().cnpjempresa + QStringLiteral("?")))
    return;
  // The first question decides whether anything is published. This one decides only whether the
  // password goes along, so answering no still publishes the other settings.
  const bool comsenha = common::confirma(QStringLiteral("Publicar também a senha do banco de dados?"));
  if (!core::publicaservidor(comsenha)) {
    common::exibemensagem(QStringLiteral("Não foi possível publicar no servidor central."), 48);
    return;
  }
  ui::dialogs().msgBox(QStringLiteral("Pronto!!"), ui::vbExclamation, titulo);
}

}  // namespace company
