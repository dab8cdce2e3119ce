// The withdrawal order's seal annex panel and its seal menus: the panel
// prefilled from the seal register, its date and seal-number boxes, its
// "OK" (the period's seal usage staged, then the seal listing printed or
// the Anexo O file written and opened), and the seal report of the order's
// client.

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/shell.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"
#include "workshop/anexo_o_file.h"
#include "workshop/ordemretira/ordemretira.h"
#include "workshop/seal_annex_record.h"

namespace workshop {

namespace {

const QString kDatas = QStringLiteral("Entre as datas Inicial e Final Corretamente!!");

QString titulo() { return common::shared().titulomsg; }

// Gives the day alone, dropping any time read with it, and nullopt for text that is not a date.
std::optional<QDate> dia(const QString& texto) {
  const auto d = common::readDayMonthYear(texto);
  if (!d) return std::nullopt;
  return d->date();
}

// "Ocorreu o Erro: N-text na linha: step", the OK command's message for a
// failed step.
void avisaerro(int passo, int erro, const QString& descricao) {
  common::exibemensagem(QStringLiteral("Ocorreu o Erro: %1-%2 na linha: %3").arg(erro).arg(descricao).arg(passo), 48, titulo());
}

// Steps of the OK command around the staging: the first that fails ends the
// command with avisaerro.
class Passos {
 public:
  // Returns itself so that steps can be chained. The body is only stored here; it executes in run,
  // which means that what it captures by reference must still exist then.
  Passos& passo(int numero, std::function<void()> corpo) {
    passos_.step(numero, std::move(corpo));
    return *this;
  }
  bool run() {
    // The handler shows the message with the number of the failed step and stops the runner, so
    // later steps are skipped. A false result tells the caller that the user has already been
    // informed.
    return passos_.run([](int numero, const platform::NumberedError& e) {
      avisaerro(numero, e.number(), e.description());
      return ui::StepRunner::stop();
    });
  }

 private:
  ui::StepRunner passos_;
};

// The documents folder: the data folder and its documents subfolder.
QString pastadocumentos() {
  const core::StartupState& st = core::startup();
  // A documents folder given as an absolute path is used as it is, since filePath joins only
  // relative names.
  return QDir(st.pastadados).filePath(st.pastadocumentos);
}

}  // namespace

// Builds the panel hidden. Text2 holds its ranges in pairs of first and last number: 0 and 1 the
// stock, 2 and 3 the last range, 4 and 5 the one before, with 6 for the spoiled seals.
// anexoo_Click and the OK command rely on this layout.
void ordemretira::montaanexo(ui::FormBuilder& b) {
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), gr);
  vbActiveContainer1->setCaption(QStringLiteral("Anexo P"));
  auto* g = new QGridLayout(vbActiveContainer1);
  g->setVerticalSpacing(2);
  const ui::BoxGrid duas{.columns = 2, .captions = ui::CaptionAt::Left};
  QList<QWidget*> caixas = b.captioned(g, vbActiveContainer1, duas,
                                       {{"Data Inicio:", {Text1, 0}},
                                        {"Data Final:", {Text1, 1}},
                                        {"Ultima Inicial:", {Text2, 2}},
                                        {"Final:", {Text2, 3}},
                                        {"Penultima: Inicial", {Text2, 4}},
                                        {"Final:", {Text2, 5}},
                                        {"Inutilizados:", {Text2, 6}}});
  auto* estoque = new QGroupBox(QStringLiteral("Numeração sequencial dos selos em estoque"), vbActiveContainer1);
  caixas += b.captioned(new QGridLayout(estoque), estoque, duas, {{"Inicial:", {Text2, 0}}, {"Final:", {Text2, 1}}});
  // Wide enough for twelve digits in the box's own font, plus 12 pixels for the frame and margins.
  for (QWidget* e : caixas) e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(12, u'0')) + 12);
  // Seven captioned boxes in two columns fill rows 0 to 3, so the stock group starts at 4. The
  // three options then take rows 5 to 7 and the OK button row 8. Another pair of boxes above would
  // need this start raised.
  int linha = 4;
  g->addWidget(estoque, linha++, 0, 1, 4);
  const char* listagens[] = {"Listagem de Selos por OR", "Listagem de Selos Tipo de Serviço", "Listagem de Selos Anexo 'O'"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* o = b.add(Option1, i, vbActiveContainer1);
    o->setText(QString::fromUtf8(listagens[i]));
    g->addWidget(o, linha++, 0, 1, 4);
  }
  // The annex is the default listing, and the one for which OK asks for stock numbers.
  Option1[2]->setChecked(true);
  b.buttons(g, vbActiveContainer1, {{CommandXPFree3, "CommandXPFree3", "OK", &ordemretira::CommandXPFree3_Click, {linha, 3}}});
  vbActiveContainer1->resize(vbActiveContainer1->sizeHint());
  vbActiveContainer1->hide();

  b.onGotFocus(Text1, &ordemretira::Text1_GotFocus);
  b.onLostFocus(Text1, &ordemretira::Text1_LostFocus);
  b.onKeyPress(Text1, &ordemretira::Text1_KeyPress);
  b.onKeyPress(Text2, &ordemretira::Text2_KeyPress);
}

// ---- The panel ----------------------------------------------------------

void ordemretira::mostraanexo(const QString& legenda, bool frente) {
  // The caption is more than a title: the OK command passes it to colunadataanexo to choose the
  // date column of the period. Changing a caption here or in the callers can therefore change
  // which seals are listed.
  vbActiveContainer1->setCaption(legenda);
  // Sized before the move, because the centring below uses the panel's width and height.
  vbActiveContainer1->resize(vbActiveContainer1->sizeHint());
  // In a space 800 wide a panel of 600 goes to 100. A panel of 900 would give -50, which is raised
  // to 0 so that its left edge and top stay in view.
  vbActiveContainer1->move(qMax(0, (gr->width() - vbActiveContainer1->width()) / 2),
                           qMax(0, (gr->height() - vbActiveContainer1->height()) / 2));
  vbActiveContainer1->show();
  if (frente) vbActiveContainer1->raise();
  // Taking the focus also fills the start date, through Text1_GotFocus.
  Text1[0]->setFocus();
}

// Prefills the three ranges from the seal register before showing the panel. The two other menu
// entries show it with whatever the boxes already hold.
void ordemretira::anexoo_Click() {
  const PreenchimentoAnexo p = preencheanexo(common::bnc6());
  const auto poe = [this](const std::optional<FaixaSelos>& f, int inicial) {
    // A range the register does not give leaves its two boxes untouched.
    if (!f) return;
    Text2[inicial]->setText(f->inicial);
    Text2[inicial + 1]->setText(f->final);
  };
  poe(p.estoque, 0);
  poe(p.ultima, 2);
  poe(p.penultima, 4);
  mostraanexo(QStringLiteral("Anexo O"), true);
}

void ordemretira::selo_Click() { mostraanexo(QStringLiteral("Anexo P"), false); }

void ordemretira::selosy_Click() { mostraanexo(QStringLiteral("Anexo O"), false); }

void ordemretira::Text1_GotFocus(int Index) {
  const QDate hoje = ui::clock().today();
  QLineEdit* caixa = Text1[Index];
  // Entering a box sets its date afresh: today for the end, 30 days earlier for the start, so on
  // 31/03 the start becomes 01/03. The end box gets its date when the user reaches it, not when
  // the panel opens.
  caixa->setText((Index == 0 ? hoje.addDays(-30) : hoje).toString(QStringLiteral("dd/MM/yyyy")));
  caixa->setCursorPosition(0);
  // A box entered by Tab selects its whole text once the focus is in: the
  // caret goes to the start after that.
  QMetaObject::invokeMethod(
      caixa,
      [caixa] {
        caixa->deselect();
        caixa->setCursorPosition(0);
      },
      Qt::QueuedConnection);
}

void ordemretira::Text1_LostFocus(int Index) {
  QString texto = Text1[Index]->text();
  // The result is taken from texto, which formatadata rewrites in place. The box is set only when
  // the text differs, so an unchanged date causes no change signal.
  common::formatadata(texto);
  if (texto != Text1[Index]->text()) Text1[Index]->setText(texto);
}

// Text2_KeyPress ignores its index, so any number serves here.
void ordemretira::Text1_KeyPress(int, int& KeyAscii) { Text2_KeyPress(0, KeyAscii); }

void ordemretira::Text2_KeyPress(int, int& KeyAscii) {
  // Escape closes the panel and Enter acts as Tab. KeyAscii is cleared in both cases so that the
  // box does not handle the key too.
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    vbActiveContainer1->hide();
  } else if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    common::enviatecla(ui::vbKeyTab, true);
  }
}

// ---- OK -------------------------------------------------------------------

void ordemretira::CommandXPFree3_Click() {
  // The panel closes before the checks, so a refused command leaves it closed. Its caption and
  // boxes can still be read while it is hidden, and the rest of the command depends on that.
  vbActiveContainer1->hide();
  PeriodoAnexo periodo;
  periodo.coluna = colunadataanexo(vbActiveContainer1->caption());
  const auto inicio = dia(Text1[0]->text());
  const auto fim = dia(Text1[1]->text());
  if (!inicio || !fim) {
    common::exibemensagem(kDatas, 48, titulo());
    return;
  }
  // Equal dates pass and give a period of one day. Reversed dates clear both boxes, while an
  // unreadable date above leaves the text as typed.
  if (*fim < *inicio) {
    Text1[1]->clear();
    Text1[0]->clear();
    common::exibemensagem(kDatas, 48, titulo());
    return;
  }
  periodo.inicio = *inicio;
  periodo.fim = *fim;
  const bool anexo = Option1[2]->isChecked();
  const bool portipo = Option1[1]->isChecked();
  if (anexo && Text2[0]->text().isEmpty() && Text2[1]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre os numeros dos Selos Inicial e Final em Estoque!!"), 48, titulo());
    return;
  }
  // Every listing empties the work table other stations may be printing from.
  if (!security::direitos().podeimprimir) {
    common::exibemensagem(QStringLiteral("Você Não tem autorização para Imprimir"), 48, titulo());
    return;
  }

  ui::WaitCursor ampulheta;
  // Declared at the level of the whole command, so the lock covers the staging and also the
  // printing or the file, which read the staged rows. Moving it into an inner block would let
  // another station empty the work table in between.
  std::optional<db::StagingLock> trava;
  Passos travando;
  travando.passo(1, [&] {
    // Without a database there is no lock to take, and the step passes with trava empty.
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
  });
  if (!travando.run()) return;
  // Boxes 0 to 5 go in as typed. Box 6 is left out because the staging works out that count and
  // returns it.
  const SelosDoPainel selos{Text2[0]->text(), Text2[1]->text(), Text2[2]->text(),
                            Text2[3]->text(), Text2[4]->text(), Text2[5]->text()};
  const ListagemSelos listagem = anexo ? ListagemSelos::AnexoO : portipo ? ListagemSelos::PorTipo : ListagemSelos::PorOrdem;
  const EstagioSelos estagio = estagiaselos(common::bnc(), common::bnc4(), listagem, periodo, selos);
  // Done before the failure test, so a count already obtained is shown even if a later stage
  // failed. It must also precede escreveanexoo, which copies box 6 into the file's header.
  if (estagio.inutilizados) Text2[6]->setText(QString::number(*estagio.inutilizados));
  // A non-zero step means the staging failed. When the failure came from a procedure no message is
  // shown here; otherwise the step's number and error are reported in the same form as those of
  // Passos.
  if (estagio.passo) {
    if (!estagio.procedimento) avisaerro(estagio.passo, estagio.erro, estagio.descricao);
    return;
  }
  // One step is added, 8 for the annex file or 7 for the printed listing. The number has no effect
  // on order; it is what the error message shows as the line.
  Passos passos;
  if (anexo)
    passos.passo(8, [&] { escreveanexoo(periodo.inicio, periodo.fim); });
  else
    passos.passo(7, [&] {
      // The request is shared by the whole program, so its fields are set just before printing.
      // The two listings differ in the report's name and share the title and the period's
      // selection.
      common::ReportRequest& r = common::relatorio();
      r.nomerelatorio = portipo ? QStringLiteral("seloq") : QStringLiteral("selo");
      r.titulorelatorio = QStringLiteral("Relatório de Selos Utilizados");
      r.formulaselecao = formulaselosanexo(periodo);
      core::imprimerelatorio();
      estadoform = 1;
    });
  passos.run();
}

// The file of the rows just staged, opened for the user; the OK command
// still holds the staging lock.
void ordemretira::escreveanexoo(const QDate& inicio, const QDate& fim) {
  // The rows are read from the work table that estagiaselos has just filled, so this must run
  // after it and under the same lock.
  const QList<LinhaAnexoO> linhas = leanexoo(common::bnc4());
  const QString documentos = pastadocumentos();
  // The template must be in the documents folder; without it nothing is created, neither the
  // folder nor the file.
  if (!modeloanexoo(documentos)) {
    common::exibemensagem(QStringLiteral("Impossivel Exportar o Arquivo Original Não Esta na Pasta!!"), 48, titulo());
    return;
  }
  if (linhas.isEmpty()) {
    common::exibemensagem(QStringLiteral("Não Existem selos usados no Período para Gerar este arquivo!!"), 48, titulo());
    return;
  }
  // The files are kept in their own subfolder, which is created on first use.
  const QString pasta = QDir(documentos).filePath(QStringLiteral("anexoo"));
  if (!common::criapasta(pasta)) {
    common::exibemensagem(QStringLiteral("Não foi possível criar a pasta ") + QDir::toNativeSeparators(pasta), 48, titulo());
    return;
  }
  const common::IssuingCompany& e = common::empresa();
  CabecalhoAnexoO c;
  // The header shows the dates as the boxes hold them, while the file's name is built from the
  // parsed dates. The ranges are taken from the boxes in their pairs, so what the user corrected
  // by hand is what is written.
  c.datainicial = Text1[0]->text();
  c.datafinal = Text1[1]->text();
  c.nomeempresa = e.nomeempresa;
  c.cnpj = e.cnpjpadrao;
  c.certificado = core::startup().certificadocapacitacao;
  c.penultimainicial = Text2[4]->text();
  c.penultimafinal = Text2[5]->text();
  c.ultimainicial = Text2[2]->text();
  c.ultimafinal = Text2[3]->text();
  c.estoqueinicial = Text2[0]->text();
  c.estoquefinal = Text2[1]->text();
  c.inutilizados = Text2[6]->text();
  const QString caminho = QDir(pasta).filePath(nomeanexoo(inicio, fim));
  // A value here is the text of the error; an empty result means the file was written. The
  // document is opened only in that case.
  if (const auto erro = gravaanexoo(caminho, textoanexoo(c, linhas))) {
    common::exibemensagem(
        QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) + QStringLiteral(": ") + *erro,
        48, titulo());
    return;
  }
  ui::shell().openDocument(caminho);
}

// ---- The client's seals -----------------------------------------------------

void ordemretira::selocli_Click() {
  // The client comes from the order on the form, so an order must be chosen first; the menu has no
  // client box of its own.
  const QString cliente = t[4]->text();
  if (cliente.isEmpty()) {
    common::exibemensagem(QStringLiteral("Escolha Uma Ordem De servico do Cliente que Deseja Emitir o Relatório"), 48, titulo());
    return;
  }
  // Cleared first because the request is shared: a formula left by an earlier report would
  // otherwise still be in it.
  common::limparelatorio();
  if (!common::pegaperiodo()) return;
  ui::WaitCursor ampulheta;
  const common::Shared& s = common::shared();
  const QString S = report::dateArguments(dia(s.datainicial).value_or(QDate()));
  const QString E = report::dateArguments(dia(s.datafinal).value_or(QDate()));
  const QString C = report::textLiteral(cliente);
  // No is the default button, so pressing Enter selects by entry date.
  const bool finalizacao = ui::dialogs().msgBox(QStringLiteral("Por data de Finalização?"),
                                                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, titulo()) == ui::vbYes;
  common::ReportRequest& r = common::relatorio();
  const QString periodo = QStringLiteral("Cliente :") + cliente + QStringLiteral("  No Período de : ") + s.datainicial +
                          QStringLiteral(" A : ") + s.datafinal;
  // The answer decides three things that must agree: the table and date field of the selection,
  // the wording of the period line, and the report that has those fields.
  if (finalizacao) {
    // The three values are put in by a single arg call, so a client code containing a mark such as
    // %1 is not replaced in turn. %3 has no quotes around it because textLiteral has already made
    // C a literal.
    r.formulaselecao2 = QStringLiteral(
                            "{NOVA HIDRO.DATA SAIDA} >= date(%1) and {NOVA HIDRO.DATA SAIDA} <= date(%2) and "
                            "{NOVA HIDRO.numero do CLIENTE} = %3")
                            .arg(S, E, C);
    // The whole line is made a literal in one go, client and dates included, since formula1 is a
    // formula and not plain text.
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(periodo + QStringLiteral(" por Prev de Saida"));
    r.nomerelatorio = QStringLiteral("selo1");
  } else {
    r.formulaselecao2 = QStringLiteral(
                            "{ORDEM.DATA ENTRADA} >= date(%1) and {ORDEM.DATA ENTRADA} <= date(%2) and "
                            "{ORDEM.CODIGO CLIENTE} = %3")
                            .arg(S, E, C);
    r.formula1 = QStringLiteral("peri = ") + report::textLiteral(periodo + QStringLiteral(" por Entrada"));
    r.nomerelatorio = QStringLiteral("selo");
  }
  r.titulorelatorio = QStringLiteral("Relatório de Selo Utilizados por cliente");
  core::imprimerelatorio();
  estadoform = 1;
}

}  // namespace workshop
