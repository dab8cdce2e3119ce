// The register's menu and button actions beside the record itself:
// deleting a client, the follow-up contact, the client sheets and the seal
// report, the forms opened for the client, the code prompt and the mail
// reader.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include "common/datainc.h"
#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_delete.h"
#include "registers/client_record.h"
#include "registers/lista.h"
#include "registers/marketing_contact_record.h"
#include "registers/serv.h"
#include "registers/source_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// A day/month/year text, moved by `dias`, as the report formulas' "yyyy,mm,dd".
QString datadaformula(const QString& texto, int dias = 0) {
  // A text that is not in dd/MM/yyyy parses to an invalid date, and addDays leaves it invalid. The
  // day shift is made on the date and not on the text, so it crosses month ends: 31/01/2024 with
  // dias 1 becomes 2024,02,01.
  return report::dateArguments(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).addDays(dias));
}

}  // namespace

// nome is the key in the form registry, while legenda is only the wording shown to the user. The
// form openers below ask this before they show a form, so a name that is not registered ends in a
// message.
bool cadastro::disponivel(const QString& nome, const QString& legenda) {
  if (ui::forms().has(nome)) return true;
  common::exibemensagem(QStringLiteral("Esta tela ainda não está disponível: ") + legenda);
  return false;
}

// --- Deleting a client ---------------------------------------------------

void cadastro::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  // The code is copied before the two questions, so the deletion works on the client the user was
  // asked about.
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  if (!common::confirma(QStringLiteral("Deseja Realmente Excluir ?"), ui::vbCritical)) return;
  if (!common::confirma(QStringLiteral("Confirme?"))) return;
  // tela_.forSave passes on what the screen loaded for this code, the base for noticing a client
  // that changed since. The screen is cleared only on true, so a refused or failed deletion leaves
  // the client in view.
  if (excluiumcliente(codigo, tela_.forSave(codigo))) limpa();
}

// True means the client is no longer stored, whether this call deleted it or another station had
// already done so. False covers a refusal, a client the user chose to keep and an error; each of
// these leaves the caller's screen as it is.
bool cadastro::excluiumcliente(const QString& codigo, const std::optional<db::LoadedRow>& lido) {
  ResultadoExclusao r;
  try {
    const common::FimExclusao fim = common::excluiperguntando(
        lido,
        [&](const std::optional<db::LoadedRow>& l) -> std::optional<db::RowClaim> {
          // r is captured by reference and overwritten by each attempt, so the checks after the
          // call read the outcome of the last one. The row comes from the parameter l and not from
          // lido, because a later attempt may be given a different row.
          r = excluicliente(
              codigo,
              [&] {
                // The audit entry is handed over as a callback, so excluicliente decides at which
                // point of the deletion it is written.
                security::gravaevento(security::usuario().usuariologado,
                                      QStringLiteral("Excluiu Cliente e todos os seus Dados: ") + codigo + QStringLiteral(", "),
                                      windowTitle(), QStringLiteral("false"));
              },
              l);
          // No value tells excluiperguntando that nothing stood in the way. A claim returned here
          // is what it puts to the user.
          if (r.conflito.free()) return std::nullopt;
          return r.conflito;
        },
        [&] {
          // Reloading puts the code back and runs the same handler as leaving the box, which looks
          // the client up again through procuracodigo.
          t[0]->setText(codigo);
          t_LostFocus(0);
        });
    // Both outcomes are settled before r is examined, since neither stands for a deletion done by
    // this call.
    if (fim == common::FimExclusao::JaExcluido) return true;
    if (fim == common::FimExclusao::Mantido) return false;
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Cliente não foi Excluído: %1").arg(platform::errorText(e)));
    return false;
  }
  // This refusal comes back as a flag in r and not as an exception, so it has to be tested before
  // anything is reported as deleted.
  if (r.temnota) {
    common::exibemensagem(QStringLiteral("Este cliente Possui nota fiscal Impossivel Excluir"));
    return false;
  }
  // An empty text means there is nothing to object to, and the method goes on.
  if (const QString finais = mensagemclientecomfinais(r); !finais.isEmpty()) {
    common::exibemensagem(finais);
    return false;
  }
  // From here on the client is gone. The two document lists only inform the user, both messages
  // can appear, and the result is still true.
  if (!r.arquivosfora.isEmpty())
    common::exibemensagem(
        QStringLiteral("O Cliente foi Excluído, mas estes documentos estão fora da pasta do cliente e foram mantidos: ") +
        r.arquivosfora.join(QStringLiteral("; ")));
  if (!r.arquivosfalhos.isEmpty())
    common::exibemensagem(QStringLiteral("O Cliente foi Excluído, mas estes documentos não puderam ser apagados: ") +
                          r.arquivosfalhos.join(QStringLiteral("; ")));
  return true;
}

// --- Follow-up contact ---------------------------------------------------

void cadastro::telek_Click() {
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  const QDate hoje = ui::clock().today();
  // With a contact of the day on file, the operator changes it or adds another.
  const auto escolhe = []() -> std::optional<ContatoDoDia> {
    // Saying no to both questions gives no value, which telek_Click treats as giving up without a
    // message.
    if (common::confirma(QStringLiteral("Já Existe Este Contato Nesta Data Alterar?"))) return ContatoDoDia::Altera;
    if (common::confirma(QStringLiteral("Criar Como Novo Lançamento?"))) return ContatoDoDia::Outro;
    return std::nullopt;
  };
  try {
    std::optional<ContatoDoDia> modo = ContatoDoDia::Primeiro;
    // Primeiro stands when no contact of the day is found. Otherwise the operator's answer
    // replaces it, possibly with no value.
    if (temcontatonodia(common::bnc(), codigo, hoje)) modo = escolhe();
    const ContatoMarketing c{codigo, t[1]->text(), security::usuario().usuariologado, t[3]->text()};
    // A contact of the day another station saved meanwhile: asked now.
    if (modo && !gravacontatomarketing(common::bnc(), c, hoje, diasderetorno(), *modo) && (modo = escolhe()))
      gravacontatomarketing(common::bnc(), c, hoje, diasderetorno(), *modo);
    // The save above can ask a second time. If Primeiro is refused because a contact appeared
    // meanwhile, escolhe runs again; Altera or Outro then saves with that mode, while two refusals
    // leave modo empty. Leaving here keeps the "Pronto" message from appearing when nothing was
    // scheduled.
    if (!modo) return;
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Contato não foi Agendado: %1").arg(platform::errorText(e)));
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto contato Agendado!"));
}

// --- Prints ----------------------------------------------------------------

void cadastro::fichacliente(const char* modelo, const char* titulo) {
  if (t[0]->text().isEmpty()) return;
  // The code is brought to five characters before the client is checked, because the same text
  // becomes the key in the selection formula below.
  if (t[0]->text().size() != 5) t[0]->setText(zeros(t[0]->text(), 5));
  if (!clientecarregado()) {
    common::exibemensagem(QStringLiteral("cliente Não Cadastrado!"));
    return;
  }
  // The report request is shared by the whole program, so it is emptied first; otherwise a formula
  // set for an earlier report could stay in this one. The fields must be filled before
  // imprimerelatorio.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QString::fromLatin1(modelo);
  r.titulorelatorio = QString::fromUtf8(titulo);
  r.formulaselecao = QStringLiteral("{CADASTRO DE CLIENTES.CODIGO DO CLIENTE} = ") + report::textLiteral(t[0]->text());
  core::imprimerelatorio();
}

void cadastro::ipr1_Click() { fichacliente("cs0009", "Ficha Completa do Cliente"); }
void cadastro::visita_Click() { fichacliente("cs0011", "Ficha de Visita"); }

void cadastro::seloper_Click() {
  // The chosen period is read from the shared state afterwards, as day/month/year texts. Giving up
  // the prompt leaves before the report request is touched.
  if (!common::pegaperiodo()) return;
  const common::Shared& sh = common::shared();
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("selo1");
  r.titulorelatorio = QStringLiteral("Relatório de Selos por Período");
  // The exit carries its time of day: the period ends before the day after its last.
  r.formulaselecao2 = QStringLiteral("{NOVA HIDRO.DATA SAIDA} >= date(") + datadaformula(sh.datainicial) +
                      QStringLiteral(") and {NOVA HIDRO.DATA SAIDA} < date(") + datadaformula(sh.datafinal, 1) + u')';
  // The heading shows the last day as the user chose it, while the selection above uses the day
  // after with "<". For a period ending on 31/01/2024 the limit is 01/02/2024, so an exit at 15:00
  // on the 31st is still included.
  r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("Período de .: ") + sh.datainicial +
                                                               QStringLiteral(" até ..: ") + sh.datafinal);
  core::imprimerelatorio();
  unsetCursor();
}

// --- Forms opened for the client -------------------------------------------

void cadastro::lipre_Click() {
  if (!clientecarregado()) {
    common::exibemensagem(QStringLiteral("Cliente não Cadastrado!"));
    return;
  }
  if (!disponivel(QStringLiteral("LISTA"), QStringLiteral("Lista de Preços"))) return;
  // The shared code is set before the form is shown. A list that is already loaded is also given
  // the code directly, and the cast relies on the name LISTA being registered for that class.
  common::shared().codigoselecionado = t[0]->text();
  // An open list follows the client asked for.
  if (auto* lista = static_cast<LISTA*>(ui::forms().loaded(QStringLiteral("LISTA")))) lista->carregacliente(t[0]->text());
  ui::forms().show(QStringLiteral("LISTA"));
}

void cadastro::servi_Click() {
  if (!clientecarregado()) return;
  if (!disponivel(QStringLiteral("serv"), QStringLiteral("Equipamentos do Cliente"))) return;
  common::shared().codigorelacionado = t[0]->text();
  common::shared().opcaoform = QStringLiteral("1");
  unsetCursor();
  // An open list follows the client asked for.
  if (auto* lista = static_cast<serv*>(ui::forms().loaded(QStringLiteral("serv")))) lista->carregacliente(t[0]->text());
  ui::forms().show(QStringLiteral("serv"));
}

void cadastro::CommandXPFree10_Click() {
  const QString pagina = common::instalacao().paginaconsultacnpj;
  if (pagina.isEmpty()) {
    common::exibemensagem(QStringLiteral("A página de consulta do CNPJ não está configurada nesta instalação."));
    return;
  }
  if (!disponivel(QStringLiteral("brow"), QStringLiteral("Consulta do CNPJ"))) return;
  common::shared().caminhoarquivo = pagina;
  // The two widgets are found by object name, and one that is missing is skipped. This has to
  // happen before the modal show below, which holds this method until the form closes.
  if (ui::FormBase* brow = ui::forms().get(QStringLiteral("brow"))) {
    if (auto* extrair = brow->findChild<QWidget*>(QStringLiteral("CommandXPFree1"))) extrair->setVisible(true);
    if (auto* quadro = brow->findChild<QWidget*>(QStringLiteral("Frame1"))) quadro->setVisible(false);
  }
  ui::forms().show(QStringLiteral("brow"), ui::ShowMode::Modal);
}

void cadastro::Command1_Click() {
  if (QAction* fontx = common::itemprincipal(QStringLiteral("fontx")); fontx && !fontx->isEnabled()) return;
  common::escolhefonte();
  // The list is emptied outside the guarded block, so a failed read leaves it empty or partly
  // filled and never with the old entries. Rows whose first field is null are not added.
  C->clear();
  ui::resumeNext([&] {
    db::RecordSet rs;
    abrefontes(rs, common::bnc());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      if (!rs[0].isNull()) C->addItem(rs[0].text());
  });
  common::barraprincipal(false);
}

void cadastro::CommandXPFree7_Click() {
  if (!disponivel(QStringLiteral("municipios"), QStringLiteral("Municípios"))) return;
  ui::forms().show(QStringLiteral("municipios"), ui::ShowMode::Modal);
}

// --- Code prompt and mail reader -------------------------------------------

void cadastro::CommandXPFree15_Click() {
  limpa();
  const QString resposta =
      ui::dialogs().inputBox(QStringLiteral("Entre o Código do Cliente!!"), common::shared().titulomsg, QStringLiteral("00000"));
  t[0]->setText(resposta);
  // An empty or blank answer, which is also what a cancelled prompt gives, leaves the box empty.
  // The untouched default 00000 stays in the box but starts no lookup.
  if (resposta.trimmed().isEmpty()) {
    t[0]->clear();
    return;
  }
  if (resposta == QLatin1String("00000")) return;
  // Setting the text does not fire the focus event, so the handler is called by hand to look the
  // client up.
  t_LostFocus(0);
}

void cadastro::CommandXPFree16_Click() {
  try {
    // The reader opens only for a user found among the employees. A failed query also ends the
    // method, so an error does not let the user through.
    if (!funcionariocadastrado(common::bnc6(), security::usuario().usuariologado)) {
      common::exibemensagem(QStringLiteral("Voce não esta Cadastrado Como Funcionário!!"), 48);
      return;
    }
  } catch (const std::exception& e) {
    common::exibemensagem(
        QStringLiteral("Não foi possível consultar o cadastro de funcionários: %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  if (!disponivel(QStringLiteral("frmEmail"), QStringLiteral("Leitor de E-mails"))) return;
  ui::forms().show(QStringLiteral("frmEmail"), ui::ShowMode::Modal);
}

}  // namespace registers
