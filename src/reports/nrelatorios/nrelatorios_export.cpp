// Export of the previewed report to PDF or Word, and its mailing.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/issuing_company.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "mail/clssendmail.h"
#include "mail/mail_state.h"
#include "mail/rascunho.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/shell.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "security/logged_user.h"

namespace reports {

// Takes its pages from documento(), so an export made from the preview reuses the pages already
// laid out. The failures it catches end in a message and false, with passo telling how far it got.
// With mostra false a successful export shows nothing and writes no audit row, which leaves both
// to the caller.
bool Nrelatorios::criarpdf(bool mostra) {
  common::ReportRequest& r = common::relatorio();
  common::Shared& sh = common::shared();
  const QString titulo = sh.titulomsg;
  int passo = 20;
  try {
    // An earlier Word export can leave the request's file named .DOC, so the PDF road turns the
    // name back: relatorios/X.DOC becomes relatorios/X.PDF. The match is case-sensitive, and a
    // name without .DOC stays as it is.
    if (sh.linha.isEmpty()) r.arquivorelatorio.replace(QLatin1String(".DOC"), QLatin1String(".PDF"));
    passo = 50;
    // The old file goes first, so that the existence test after the writing can only be met by a
    // file of this export.
    if (QFileInfo::exists(r.arquivorelatorio) && !QFile::remove(r.arquivorelatorio))
      throw report::ReportError(report::err::Export, QStringLiteral("Não foi possível apagar %1").arg(r.arquivorelatorio));
    passo = 140;
    const report::Document& doc = documento();
    passo = 240;
    // The Word export is RTF content under a .DOC name; any other value of linha gives a PDF.
    if (sh.linha == QLatin1String("word"))
      report::writeRtf(doc, r.arquivorelatorio);
    else
      report::writePdf(doc, r.arquivorelatorio);
    passo = 300;
    if (!QFileInfo::exists(r.arquivorelatorio)) {
      ui::dialogs().msgBox(QStringLiteral("Erro na Criação do Arquivo Tente novamente!!Em : ") + r.arquivorelatorio,
                           ui::vbExclamation, titulo);
      return false;
    }
    if (mostra) {
      gravaimpressao();
      ui::dialogs().msgBox(QStringLiteral("Arquivo Criado com sucesso!!"), ui::vbExclamation, titulo);
      const int resposta = ui::dialogs().msgBox(QStringLiteral("Deseja Ver o arquivo!! Em : ") + r.arquivorelatorio,
                                                ui::vbYesNo | ui::vbDefaultButton2 | ui::vbQuestion, titulo);
      // The second button is the default of the question, so a plain Enter answers No. Yes opens
      // the folder of the exports rather than the file itself.
      if (resposta == ui::vbYes) {
        const core::StartupState& st = core::startup();
        ui::shell().openDocument(st.pastadados + st.pastadocumentos + QStringLiteral("relatorios/"));
      }
    }
    return true;
  } catch (const platform::NumberedError& e) {
    // The error text also goes to the clipboard, replacing what the user had there.
    ui::shell().clearClipboard();
    ui::shell().setClipboardText(e.description());
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 %2! %3").arg(e.description()).arg(e.number()).arg(passo), ui::vbExclamation,
                         titulo);
    return false;
  }
}

void Nrelatorios::CommandXPFree4_Click() { criarpdf(true); }

void Nrelatorios::CommandXPFree5_Click() {
  common::Shared& sh = common::shared();
  // criarpdf chooses the format by linha and does not change the extension to .DOC itself, so both
  // are set before the call. linha is emptied afterwards; left at "word", it would make the next
  // export a Word file too.
  sh.linha = QStringLiteral("word");
  common::relatorio().arquivorelatorio.replace(QLatin1String(".PDF"), QLatin1String(".DOC"));
  criarpdf(true);
  sh.linha.clear();
}

// Writes the PDF, mails the audit copy when one is configured, then closes the calling form and
// this dialog before the mail composer opens with the file attached. It does not go through
// criarpdf, so it shows no success message or question.
void Nrelatorios::CommandXPFree3_Click() {
  common::ReportRequest& r = common::relatorio();
  common::Shared& sh = common::shared();
  int passo = 40;
  try {
    r.arquivorelatorio.replace(QLatin1String(".DOC"), QLatin1String(".PDF"));
    if (QFileInfo::exists(r.arquivorelatorio) && !QFile::remove(r.arquivorelatorio))
      throw report::ReportError(report::err::Export, QStringLiteral("Não foi possível apagar %1").arg(r.arquivorelatorio));
    passo = 70;
    report::writePdf(documento(), r.arquivorelatorio);
    passo = 190;
    const common::SystemSettings& cfg = common::configuracoes();
    // Both the switch and an address are needed; with either missing no audit copy is sent and the
    // user's own mail goes on.
    if (cfg.auditaremail != 0 && !cfg.emailauditoria.isEmpty()) {
      // The audit copy goes through the program's own mail class.
      enviamail(common::empresa().emailempresa, QStringLiteral("Auditoria de Relatórios"),
                QStringLiteral("Funcionário: %1 <bR>Imprimiu o Relatório: %2<BR>Conforme Anexo...")
                    .arg(security::usuario().usuariologado, r.nomerelatorio),
                r.arquivorelatorio, cfg.emailauditoria);
    }
    passo = 240;
    if (!QFileInfo::exists(r.arquivorelatorio)) {
      ui::dialogs().msgBox(
          QStringLiteral("Não foi possivel gerar o arquivo Verifique suas permissoes de leitura e gravação no sistema "
                         "operacional!!"),
          ui::vbExclamation, sh.titulomsg);
      closeForm();
      return;
    }
    gravaimpressao();
    passo = 250;
    // Holds for the callers recognised below; the last branch sets it back to "0" for a general
    // report.
    sh.opcaoform = QStringLiteral("1");
    ui::FormBase* chamador = ui::forms().formatual();
    // The name is copied here, before the caller is closed. It stays empty when no form is current
    // or the current one is this dialog, and the general subject is then used.
    const QString nome = chamador && chamador != this ? chamador->objectName() : QString();
    db::RecordSet& clientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
    // The subject reads column 1 of the current row, hence the test for an open set, a row in hand
    // and at least two columns.
    const bool temcliente = clientes.isOpen() && !clientes.eof() && !clientes.bof() && clientes.fieldCount() > 1;
    QString assunto;
    // Besides building the subject, this records column 0 of the client row in codigoselecionado.
    // Without a client row the code stays untouched and the subject is the prefix alone, such as
    // "Nota Fiscal ".
    const auto cliente = [&](const QString& prefixo) {
      if (temcliente) sh.codigoselecionado = clientes[0].text();
      return prefixo + (temcliente ? clientes[1].text() : QString());
    };
    if (nome == QLatin1String("avulsos") || nome == QLatin1String("avulsos2") || nome == QLatin1String("cadastro"))
      assunto = cliente(QStringLiteral("Orçamento "));
    else if (nome == QLatin1String("pedidos"))
      assunto = cliente(QStringLiteral("Nota Fiscal "));
    else if (nome == QLatin1String("osnave") || nome == QLatin1String("identifica") || nome == QLatin1String("testemangueiras"))
      assunto = cliente(QStringLiteral("Ordem de Serviço "));
    else if (nome == QLatin1String("ordemretira"))
      assunto = cliente(QStringLiteral("Ordem de Retirada "));
    else {
      sh.opcaoform = QStringLiteral("0");
      assunto = QStringLiteral("Envio de Relatório");
    }
    passo = 440;
    mail::Rascunho rascunho;
    rascunho.assunto = assunto;
    passo = 460;
    if (chamador && chamador != this) chamador->closeForm();
    passo = 470;
    // The attachment's shown name is built apart from its path: nomeexportado VENDAS and template
    // vendas.rpt give VENDAS-vendas.rpt.PDF.
    rascunho.anexos.push_back({nomeexportado + u'-' + r.nomerelatorio + QStringLiteral(".PDF"), r.arquivorelatorio});
    passo = 480;
    // After this only the local draft and passo are used, so nothing below depends on the dialog
    // being open.
    closeForm();
    passo = 490;
    mail::abrecompositor(rascunho);
  } catch (const platform::NumberedError& e) {
    ui::dialogs().msgBox(QStringLiteral("ERRO NA LINHA %1 %2 %3").arg(passo).arg(e.description()).arg(e.number()), ui::vbOKOnly,
                         QString());
  } catch (const std::exception& e) {
    // An exception without a number of its own is reported with the fixed number 5.
    ui::dialogs().msgBox(QStringLiteral("ERRO NA LINHA %1 %2 5").arg(passo).arg(platform::errorText(e)), ui::vbOKOnly,
                         QString());
  }
}

void Nrelatorios::enviamail(const QString& txtfrom, const QString& txtsubject, const QString& HTMLContent,
                            const QString& Atachcontent) {
  enviamail(txtfrom, txtsubject, HTMLContent, Atachcontent, security::usuario().emailadministrador);
}

// Builds a new mail object for each call, so no setting carries over from the mail before. The
// server and login come from the issuing company, the format and encoding from the shared mail
// state, and Send comes last, once every property is set.
void Nrelatorios::enviamail(const QString& txtfrom, const QString& txtsubject, const QString& HTMLContent,
                            const QString& Atachcontent, const QString& destinatario) {
  const common::IssuingCompany& empresa = common::empresa();
  const mail::EstadoEmail& estado = mail::estadoemail();
  mail::clsSendMail poSendMail;
  poSendMail.setSMTPHostValidation(3);
  poSendMail.setEmailAddressValidation(1);
  poSendMail.setDelimiter(QStringLiteral(";"));
  poSendMail.setSMTPHost(empresa.servidorsmtp);
  poSendMail.setFrom(txtfrom);
  poSendMail.setFromDisplayName(core::startup().nomeremetente);
  poSendMail.setRecipient(destinatario);
  poSendMail.setSubject(txtsubject);
  poSendMail.setMessage(HTMLContent);
  poSendMail.setAttachment(Atachcontent);
  // Authentication is on for every mail sent here; only the POP variant depends on the mail state.
  poSendMail.setUseAuthentication(true);
  poSendMail.setUsePopAuthentication(estado.autenticacaopop);
  // The login and the password go as they were registered: changing their
  // case would make the server refuse them.
  poSendMail.setUsuario(empresa.usuariosmtp);
  poSendMail.setPassword(empresa.senhasmtp);
  poSendMail.setAsHTML(estado.emailhtml);
  poSendMail.setReceipt(false);
  poSendMail.setEncodeType(estado.codificacaoemail);
  poSendMail.setContentBase(QString());
  poSendMail.setPriority(0);
  poSendMail.Send();
}

}  // namespace reports
