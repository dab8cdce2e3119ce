// The report runner: what "Imprimir" does with the report request and the
// dialog's choices.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "common/download.h"
#include "common/fixed_fields.h"
#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "reports/company_documents.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/print_settings_record.h"
#include "reports/print_state.h"
#include "reports/report_files.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace reports {

namespace {

// The hourglass while the run works.
class Ampulheta {
 public:
  // Override cursors form a stack in Qt, so each push here needs the one pop of the destructor.
  // Living on the stack of the run, the object restores the pointer on every early return as well.
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
};

// The name is lowered but parte is not, so parte must be given in lower case. It matches anywhere
// in the name: "danfe" is found in DANFE.RPT and in a company's copy of it.
bool contem(const QString& nome, const char* parte) { return nome.toLower().contains(QLatin1String(parte)); }

}  // namespace

// Lays the report out on the first call and hands back the same pages afterwards, so preview,
// print and export share one rendering. Settings changed on the report after that call do not
// reach the pages until documento_ is reset. The reference points into the member and is valid
// until then.
const report::Document& Nrelatorios::documento() {
  // With no open report, the error kept from the failed opening is thrown here, so it surfaces at
  // the output step; the general text serves when none was kept.
  if (!relatorioaberto)
    throw report::ReportError(numeroerroabertura_ ? numeroerroabertura_ : report::err::Template,
                              erroabertura_.isEmpty() ? QStringLiteral("Nenhum relatório aberto") : erroabertura_);
  if (!documento_) documento_ = relatorioaberto->render();
  return *documento_;
}

// Read from the request at each call, so after step 3 it names the company's copy of the template.
QString Nrelatorios::arquivomodelo() const { return nomebase(common::relatorio().nomerelatorio); }

// Runs in a fixed order: right to print, template copy, saved choices, file names, template
// search, opening, settings, output, audit. The settings must all precede the first documento()
// call, which fixes the pages. The early returns for a missing right or template leave the closing
// steps undone.
void Nrelatorios::CommandXPFree1_Click() {
  common::ReportRequest& r = common::relatorio();
  common::Shared& sh = common::shared();
  const common::IssuingCompany& empresa = common::empresa();
  const core::StartupState& st = core::startup();

  // 1, 2: the print right.
  sh.arquivoanexo.clear();
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você não esta Autorizado a Imprimir!"));
    common::exibemensagem(QStringLiteral("Relatório Cancelado!"));
    return;
  }

  // 3: with several companies the fiscal templates are used in a copy per company.
  if (empresa.numeroempresas > 1 && (contem(r.nomerelatorio, "danfe") || contem(r.nomerelatorio, "nfce"))) {
    // The copy carries the company's CNPJ in its name: danfe.rpt becomes danfe, then the formatted
    // number, then .RPT. The request is renamed to it, so all later steps work on the copy.
    const QString base = QString(r.nomerelatorio).remove(QStringLiteral(".rpt"));
    const QString copia = base + common::formatacamponumero(empresa.cnpjempresa, 0) + QStringLiteral(".RPT");
    criacopiaempresa(base, nomebase(copia));
    r.nomerelatorio = copia;
  }

  // 4: the user's choices for this template.
  // The print goes on without remembering the choices.
  ui::resumeNext([&] {
    EscolhasImpressao e;
    e.copias = copm->currentItem() ? copm->currentItem()->text() : QString();
    e.folha = Combo1->currentText();
    // Zero stands for no choice: 1 is Option1, 2 is Option2.
    e.orientacao = Option1->isChecked() ? 1 : Option2->isChecked() ? 2 : 0;
    // These stored values are not the indexes used for the output below: opt[0] is stored as 1 but
    // runs as 0, opt[1] is stored as 2 but runs as 1, and the third is stored as 0.
    e.destino = opt[0]->isChecked() ? 1 : opt[1]->isChecked() ? 2 : 0;
    gravaescolhas(db::sharedRecordSet(QStringLiteral("rsgeral")), common::bnc1(), security::usuario().usuariologado,
                  r.nomerelatorio, e);
  });

  // 5, 6, 7.
  if (!copm->currentItem()) copm->setCurrentRow(0);
  // With no button checked, destinorelatorio keeps the value it had before this run.
  for (int i = 0; i < 3; ++i)
    if (opt[i]->isChecked()) impressao().destinorelatorio = i;
  Ampulheta ampulheta;

  // 8: export names, inside the documents folder.
  const QString documentos = st.pastadados + st.pastadocumentos;
  // mkpath creates the missing parent folders too and succeeds when the folder is already there.
  QDir().mkpath(documentos + QStringLiteral("temp"));
  QString clientenome;
  db::RecordSet& clientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (clientes.isOpen() && !clientes.eof() && !clientes.bof() && clientes.fieldCount() > 1) clientenome = clientes[1].text();
  // Used later as the attachment's name when the report is mailed. With an export name it is the
  // client's name, a space and that name; without one it is the report title.
  nomeexportado =
      common::formatacampoalfa(r.nomeexportacao.isEmpty() ? r.titulorelatorio : clientenome + u' ' + r.nomeexportacao, 0)
          .toUpper();
  const QString pastarelatorios = documentos + QStringLiteral("relatorios/");
  QDir().mkpath(pastarelatorios);
  extensaoexportacao = sh.linha == QLatin1String("word") ? QStringLiteral(".DOC") : QStringLiteral(".PDF");
  if (!r.arquivoxml.contains(QLatin1String(".PDF"))) r.arquivoxml += QStringLiteral(".PDF");
  // An export name given by the request wins. Next, a DANFE template uses its own document file,
  // provided that file lies inside the data folder. Otherwise the file takes the template's name.
  if (!r.nomeexportacao.isEmpty())
    r.arquivorelatorio = pastarelatorios + nomearquivoseguro(r.nomeexportacao) + extensaoexportacao;
  else if (contem(r.nomerelatorio, "danfe") && dentrodapasta(r.arquivoxml, st.pastadados))
    r.arquivorelatorio = r.arquivoxml;
  else
    r.arquivorelatorio =
        pastarelatorios + nomearquivoseguro(QString(r.nomerelatorio).remove(QStringLiteral(".rpt"))) + extensaoexportacao;

  // 10: the template must be there; a missing one may be fetched from the
  // update server's template folder, verified like every update.
  report::setTemplateFolders(pastasmodelos());
  QString arquivo = report::findTemplate(arquivomodelo(), report::templateFolders());
  // The download is offered only when an update server is configured and the template name passes
  // the validity check, since that name becomes part of the file asked for.
  if (arquivo.isEmpty() && !common::instalacao().servidoratualizacao.isEmpty() && report::isValidTemplateName(arquivomodelo())) {
    if (!common::confirma(QStringLiteral("O relatório: (%1%2) Não Esta na Pasta!\rDeseja Fazer o Download deste Arquivo??")
                              .arg(st.pastadados, r.nomerelatorio)))
      return;
    common::download& baixar = common::formdownload();
    baixar.pastadados = st.pastadados;
    baixar.pastaprograma = st.pastaprograma;
    ui::forms().show(QStringLiteral("download"), ui::ShowMode::Free);
    // A failed download ends the run here without a further message from this method.
    if (!baixar.Baixararq(arquivomodelo().toLower() + QStringLiteral(".xml"), st.pastadados, QStringLiteral("sysdocsql"))) return;
    // The search is repeated because the path found before was empty; a template still not found
    // falls into the message below.
    arquivo = report::findTemplate(arquivomodelo(), report::templateFolders());
  }
  if (arquivo.isEmpty()) {
    common::exibemensagem(QStringLiteral("O relatório: (%1%2) Não Esta na Pasta!\rModelo de relatório não encontrado.")
                              .arg(st.pastadados, r.nomerelatorio));
    return;
  }

  // 12: open; a template that cannot be read is the output's error.
  documento_.reset();
  // A failed opening is only remembered. relatorioaberto becomes null, the settings block is
  // skipped and documento() throws the kept error when the output asks for pages.
  try {
    relatorioaberto = report::Report::open(arquivo);
    erroabertura_.clear();
    numeroerroabertura_ = 0;
  } catch (const report::ReportError& e) {
    relatorioaberto.reset();
    erroabertura_ = e.description();
    numeroerroabertura_ = e.number();
  }
  if (relatorioaberto) {
    // 13, 14.
    if (!r.formulaselecao2.isEmpty()) relatorioaberto->setSecondSelection(r.formulaselecao2);
    // Cleared first; the selection that counts is set at the end of this block, after paper,
    // orientation and formulas.
    relatorioaberto->setRecordSelection(QString());
    // 17, 18: paper and orientation.
    const QPageSize papel = tamanhopapel(Combo1->currentIndex());
    // Entry 0 and the user-defined size leave the template's paper alone.
    if (Combo1->currentIndex() > 0 && papel.isValid()) relatorioaberto->setPaper(papel);
    relatorioaberto->setOrientation(Option1->isChecked() ? QPageLayout::Portrait : QPageLayout::Landscape);
    // 20, 21: slots and letterhead.
    aplicaformulas();
    // 24: with several companies, the company tables the template reads
    // hold the company in hand's rows only, but for a print whose road
    // takes every company's.
    relatorioaberto->setRecordSelection(
        reports::selecaodaempresa(*relatorioaberto, r.formulaselecao, common::empresa(), r.todasasempresas));
  }

  // 25: the fiscal document's PDF when it does not exist yet.
  if (contem(r.nomerelatorio, "danfe") && !QFileInfo::exists(r.arquivoxml) && r.arquivorelatorio == r.arquivoxml) criarpdf(false);

  // 26: output.
  bool saiu = false;
  // Advanced before each stage, so that the failure message can tell which stage was reached.
  int passo = 3320;
  try {
    switch (impressao().destinorelatorio) {
      // Preview. saiu stays false, so showing the pages writes no audit row; the row comes when
      // the previewed report is printed, exported or mailed.
      case 0: {
        passo = 3330;
        const report::Document& doc = documento();
        passo = 3340;
        CRViewer1->setDocument(doc);
        passo = 3360;
        gr->hide();
        CRViewer1->show();
        passo = 3370;
        // Set before the window is maximised and Form_Resize runs, so the dialog already counts as
        // the preview during both.
        visualizando_ = true;
        showMaximized();
        passo = 3390;
        // A request without a title is named by its template's own title.
        setWindowTitle((r.titulorelatorio.isEmpty() ? doc.title : r.titulorelatorio) + u'-' + r.nomerelatorio);
        Form_Resize();
        passo = 3400;
        update();
        break;
      }
      case 1: {
        passo = 3420;
        const report::Document& doc = documento();
        passo = 3430;
        // The copies are the number in the list's selected row, which is why a row was selected
        // earlier when the user had left none.
        report::printing().print(doc, {ui::shell().runPrinter(), copm->currentItem()->text().toInt()});
        saiu = true;
        break;
      }
      case 2: {
        passo = 3450;
        const report::Document& doc = documento();
        passo = 3460;
        report::printing().print(doc, {ui::shell().runPrinter(), copm->currentItem()->text().toInt()});
        passo = 3470;
        // Prints first and then exports the same pages to Word. linha must be "word" during
        // criarpdf and is emptied again right after it.
        sh.linha = QStringLiteral("word");
        passo = 3480;
        r.arquivorelatorio.replace(QLatin1String(".PDF"), QLatin1String(".DOC"));
        saiu = criarpdf(false);
        sh.linha.clear();
        break;
      }
      default:
        break;
    }
  } catch (const report::ReportError& e) {
    // The exception may have come while linha was still "word"; emptying it keeps the next export
    // a PDF.
    sh.linha.clear();
    if (!falhasaida(passo, e.number(), e.description())) return;
  } catch (const std::exception& e) {
    sh.linha.clear();
    if (!falhasaida(passo, 5, QString::fromLocal8Bit(e.what()))) return;
  }

  // 27: closing steps; the audit row only for a report really printed or exported.
  r.nomeexportacao.clear();
  // criarpdf was called with mostra false and wrote no row itself, so a run records its output
  // once.
  if (saiu) gravaimpressao();
  impressao().relatorioimpresso = 1;
}

// Order matters where two slots name the same formula, since the later call comes after the
// earlier one. The general slots go first, then those that depend on the template's name. A slot
// that parseSlot cannot read is passed over.
void Nrelatorios::aplicaformulas() {
  common::ReportRequest& r = common::relatorio();
  const auto aplica = [&](const QString& slot, bool apara) {
    const auto s = report::parseSlot(slot, apara);
    if (s) relatorioaberto->setFormula(s->name, s->value);
  };
  for (const QString* s : {&r.formula1, &r.formula2, &r.formula3}) aplica(*s, false);

  bool listado = false;
  // The list counts only from three entries up, and entry 0 is never compared: with four entries,
  // 1 to 3 are looked at.
  if (r.listarelatorios.size() - 1 >= 2)
    for (int i = 1; i < r.listarelatorios.size() && !listado; ++i)
      listado = r.listarelatorios[i].compare(r.nomerelatorio, Qt::CaseInsensitive) == 0;

  // The notes totals template takes its four totals from formula1 to
  // formula4, beside the first letterhead texts.
  if (contem(r.nomerelatorio, "ns0001"))
    for (const QString* s : {&r.formula4, &r.formulanome, &r.formulanatureza, &r.formulaendereco, &r.formulabairro})
      aplica(*s, false);
  bool fiscal = false;
  // Matching by part of the name lets the company copies of step 3, which carry a number after the
  // base name, still count as fiscal.
  for (const char* n : {"novavuls", "novavul1", "novavul2", "novavul3", "danfedsf", "danfe", "nfce", "cce", "duplic"})
    if (contem(r.nomerelatorio, n)) fiscal = true;
  if (fiscal) {
    for (const QString* s :
         {&r.formulanome, &r.formulanatureza, &r.formulauf, &r.formulaie, &r.formulanumero, &r.formulaim, &r.formulaendereco,
          &r.formulabairro, &r.formulacidade, &r.formulacep, &r.formulacgc, &r.formulaemail, &r.formulatelefone, &r.formulafax,
          &r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8})
      aplica(*s, false);
    // Fiscal templates have received every slot they take, so the steps by exact name and by list
    // are left out for them.
    return;
  }
  const QString base =
      QString(r.nomerelatorio).remove(QRegularExpression(QStringLiteral("\\.rpt$"), QRegularExpression::CaseInsensitiveOption));
  // Here the whole name must match, without its extension and in any case: Composto.RPT qualifies,
  // composto2.rpt does not.
  for (const char* n : {"comprodu", "composto", "COMPOST1", "resumven"})
    if (base.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
      for (const QString* s : {&r.formula4, &r.formula5, &r.formula6, &r.formula7, &r.formula8}) aplica(*s, false);
  // A listed template takes the whole address, its number and state
  // included: the company register keeps them apart from the street.
  if (listado)
    for (const QString* s :
         {&r.formulanome, &r.formulanatureza, &r.formulaendereco, &r.formulanumero, &r.formulabairro, &r.formulacidade,
          &r.formulauf, &r.formulacep, &r.formulacgc, &r.formulaie, &r.formulaemail, &r.formulatelefone, &r.formulafax,
          &r.formulainmetro})
      aplica(*s, true);
}

// Reports a failed output, empties part of the request and closes the dialog. It returns false on
// every path, so the run stops before its closing steps and no audit row is written by them.
bool Nrelatorios::falhasaida(int passo, int numero, const QString& texto) {
  common::ReportRequest& r = common::relatorio();
  const QString titulo = common::shared().titulomsg;
  // The messages show the normal pointer; the run's hourglass is put back after them.
  QApplication::restoreOverrideCursor();
  if (numero == report::err::NoPrinter) {
    ui::dialogs().msgBox(
        QStringLiteral("Ocorreu o Erro: %1 - Não Existe uma Impressora devidamente Instalada e Configurada por Favor "
                       "Verique suas impressoras Antes de Ligar Pro Suporte!\r Relatorio: %2 Na linha: %3")
            .arg(numero)
            .arg(r.nomerelatorio)
            .arg(passo),
        ui::vbExclamation, titulo);
  } else {
    // The template's name fills both places marked %3, because one arg call replaces every
    // occurrence of its marker.
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: %1 - %2 Em: %3 Na linha: %4 relatorio: %3")
                             .arg(numero)
                             .arg(texto, r.nomerelatorio)
                             .arg(passo),
                         ui::vbExclamation, QStringLiteral("commandxpfree1"));
  }
  // The request is partly emptied and the dialog closed; the company's
  // letterhead stays as loaded.
  for (QString* t : {&r.nomeexportacao, &r.formula1, &r.formulaselecao2, &r.nomerelatorio, &r.formulaselecao, &r.titulorelatorio,
                     &r.campoordenacao})
    t->clear();
  // The same mark a finished run leaves, so it does not tell success from failure.
  impressao().relatorioimpresso = 1;
  closeForm();
  ui::dialogs().msgBox(QStringLiteral("%1 Na linha %2").arg(texto).arg(passo), ui::vbExclamation, titulo);
  // Balances the restore at the top: the run's Ampulheta still pops one cursor when the caller
  // returns.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  return false;
}

// Counts one output and writes its audit row with user, time and template. The run, the exports
// with messages, the mailing and the printing from the preview all come through here, each after
// its output succeeded.
void Nrelatorios::gravaimpressao() {
  ++impressao().saidas;
  const QDateTime agora = ui::clock().now();
  // The row names the window the report was called from; it is left empty when there is none or
  // when it is this dialog.
  ui::FormBase* formulario = ui::forms().formatual();
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Imprimiu , %1 %2")
                            .arg(agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), common::relatorio().nomerelatorio),
                        formulario && formulario != this ? formulario->windowTitle() : QString(), QStringLiteral("False"));
}

// Prints the pages already laid out for the preview, one copy when no number is selected. The
// audit row follows the print, so a print that throws leaves none, and a report error only shows a
// message while the preview stays open.
void Nrelatorios::imprimevisualizado() {
  try {
    report::printing().print(documento(),
                             {ui::shell().runPrinter(), copm->currentItem() ? copm->currentItem()->text().toInt() : 1});
    gravaimpressao();
  } catch (const report::ReportError& e) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: %1 - %2").arg(e.number()).arg(e.description()), ui::vbExclamation,
                         common::shared().titulomsg);
  }
}

}  // namespace reports
