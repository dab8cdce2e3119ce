/*
 * Runs the dialog in which a user picks printer, copies, paper, orientation and destination for a
 * report, and which also hosts the preview. The constructor builds and wires the controls; loading
 * completes the shared report name and lists the printers; activation then applies the user's
 * saved choices or, failing those, the template's orientation. A printer picked by double click
 * becomes the run's printer and is undone when the dialog unloads. A shared flag tells that a run
 * has finished, after which the next mouse movement closes the dialog.
 */
#include "reports/nrelatorios/nrelatorios.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>

#include "common/default_printer.h"
#include "common/keys.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/shared_record_sets.h"
#include "platform/report/output.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/shell.h"
#include "reports/print_settings_record.h"
#include "reports/report_files.h"
#include "platform/ui/widgets/twips.h"
#include "reports/print_state.h"
#include "security/logged_user.h"

namespace reports {

namespace {

// The icons of the printer list: a printer, with a check mark for the
// default one, on a network connector for a network printer.
QIcon printerIcon(const QString& key) {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(230, 230, 230));
  p.drawRect(QRectF(4, 10, 24, 12));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(9, 3, 14, 7));
  p.drawRect(QRectF(9, 22, 14, 6));
  // The keys are those iconeporta hands out: e and f mark a network printer, d and f the default
  // one. So f gets both drawings and c gets neither.
  if (key == QLatin1String("e") || key == QLatin1String("f")) {
    p.setPen(QPen(QColor(0, 70, 160), 2));
    p.drawLine(QPointF(16, 28), QPointF(16, 31));
    p.drawLine(QPointF(6, 31), QPointF(26, 31));
  }
  if (key == QLatin1String("d") || key == QLatin1String("f")) {
    p.setPen(QPen(QColor(0, 140, 0), 3));
    p.drawLine(QPointF(17, 18), QPointF(21, 23));
    p.drawLine(QPointF(21, 23), QPointF(30, 11));
  }
  return QIcon(pm);
}

}  // namespace

// The position of a name is its meaning: tamanhopapel looks the paper up by the same index, so a
// name added, removed or moved here needs the same change in its table. The wording matters too,
// because Form_Activate finds a user's saved paper by comparing it with these texts.
const QStringList& papeis() {
  static const QStringList p{QStringLiteral("Definido na Impressora"),
                             QStringLiteral("10 x 14 no."),
                             QStringLiteral("11 x 17 no."),
                             QStringLiteral("A3, 297 x 420 milímetros"),
                             QStringLiteral("A4, 210 x 297 milímetros"),
                             QStringLiteral("A4 pequeno, 210 x 297 milímetros"),
                             QStringLiteral("A5, 148 x 210 milímetros"),
                             QStringLiteral("B4, 250 x 354 milímetros"),
                             QStringLiteral("B5, 182 x 257 milímetros"),
                             QStringLiteral("Folha de tamanho de 2.0 C"),
                             QStringLiteral("Folha do tamanho de D"),
                             QStringLiteral("Envelope #10, 1/8 4 x 9 * 1/2 em."),
                             QStringLiteral("Envelope #11, 4 * 1/2 x 10 3/8 em."),
                             QStringLiteral("Envelope #12, 4 x 11 * 1/2 em."),
                             QStringLiteral("Envelope #14, 5 x 11 * 1/2 em."),
                             QStringLiteral("Envelope #9, 7/8 3 x 8 7/8 em."),
                             QStringLiteral("Envelope B4, 250 x 353 milímetros"),
                             QStringLiteral("Envelope B5, 176 x 250 milímetros"),
                             QStringLiteral("Envelope B6, 176 x 125 milímetros"),
                             QStringLiteral("Envelope C3, 324 x 458 milímetros"),
                             QStringLiteral("Envelope C4, 229 x 324 milímetros"),
                             QStringLiteral("Envelope C5, 162 x 229 milímetros"),
                             QStringLiteral("Envelope C6, 114 x 162 milímetros"),
                             QStringLiteral("Envelope C65, 114 x 229 milímetros"),
                             QStringLiteral("Envelope DL, 110 x 220 milímetros"),
                             QStringLiteral("Envelope, 110 x 230 milímetros"),
                             QStringLiteral("Monarca de envelope, 7/8 3 x 7 * 1/2 em."),
                             QStringLiteral("Envelope, 5/8 3 x 6 * 1/2 em."),
                             QStringLiteral("Folha do tamanho do E"),
                             QStringLiteral("Exec, 7 * 1/2 x 10 * 1/2 em."),
                             QStringLiteral("Formulário contínuo padrão alemão, X12 de 8 * 1/2 em."),
                             QStringLiteral("Formulário contínuo legais alemão, 8 x 13 * 1/2 em."),
                             QStringLiteral("E.U. Formulário contínuo padrão, 7/8 14 x 11\u00a0no."),
                             QStringLiteral("Fólio, 8 x 13 * 1/2 em."),
                             QStringLiteral("Livro-, 17 x 11 no."),
                             QStringLiteral("Legais, 8 x 14 * 1/2 em."),
                             QStringLiteral("Legal, 8 x 11 * 1/2 em."),
                             QStringLiteral("Legal pequeno, 8 x 11 * 1/2 em."),
                             QStringLiteral("Observe, 8 x 11 * 1/2 em."),
                             QStringLiteral("In-quarto, 215 x 275 milímetros"),
                             QStringLiteral("Instrução, 5 * 1/2 x 8 * 1/2 em."),
                             QStringLiteral("Tabloide, 11 x 17 no."),
                             QStringLiteral("Tipo definido pelo usuário")};
  return p;
}

// Translates a position in papeis into a page size, entry 4 ("A4, 210 x 297 milímetros") giving
// A4. The two lists run in step.
QPageSize tamanhopapel(int entrada) {
  using P = QPageSize;
  static const P::PageSizeId ids[] = {P::Custom,
                                      P::Imperial10x14,
                                      P::Tabloid,
                                      P::A3,
                                      P::A4,
                                      P::A4Small,
                                      P::A5,
                                      P::B4,
                                      P::JisB5,
                                      P::AnsiC,
                                      P::AnsiD,
                                      P::Envelope10,
                                      P::Envelope11,
                                      P::Envelope12,
                                      P::Envelope14,
                                      P::Envelope9,
                                      P::EnvelopeB4,
                                      P::EnvelopeB5,
                                      P::EnvelopeB6,
                                      P::EnvelopeC3,
                                      P::EnvelopeC4,
                                      P::EnvelopeC5,
                                      P::EnvelopeC6,
                                      P::EnvelopeC65,
                                      P::EnvelopeDL,
                                      P::EnvelopeItalian,
                                      P::EnvelopeMonarch,
                                      P::EnvelopePersonal,
                                      P::AnsiE,
                                      P::Executive,
                                      P::FanFoldGerman,
                                      P::FanFoldGermanLegal,
                                      P::FanFoldUS,
                                      P::Folio,
                                      P::Ledger,
                                      P::Legal,
                                      P::Letter,
                                      P::LetterSmall,
                                      P::Note,
                                      P::Quarto,
                                      P::Statement,
                                      P::Tabloid,
                                      P::Custom};
  // The first entry, the user-defined last one and an index outside the table all give an invalid
  // QPageSize, meaning that no particular paper was chosen. Callers have to test for it with
  // isValid before using the size.
  if (entrada <= 0 || entrada >= int(std::size(ids)) || ids[entrada] == P::Custom) return QPageSize();
  return QPageSize(ids[entrada]);
}

// Chooses the icon key from the port name, compared in upper case. "Ne01:" counts as a network
// port and gives e, or f when it is the default printer; "Ne00:" and "USB001" count as local and
// give c or d.
QString iconeporta(const QString& porta, bool padrao) {
  const QString p = porta.toUpper();
  // Windows port names and the device addresses of CUPS alike.
  const bool rede = (p.contains(QLatin1String("NE")) && !p.contains(QLatin1String("NE00"))) ||
                    p.startsWith(QLatin1String("IPP")) || p.startsWith(QLatin1String("SOCKET:")) ||
                    p.startsWith(QLatin1String("LPD:")) || p.startsWith(QLatin1String("SMB:")) ||
                    p.startsWith(QLatin1String("DNSSD:")) || p.startsWith(QLatin1String("HTTP"));
  if (rede) return padrao ? QStringLiteral("f") : QStringLiteral("e");
  return padrao ? QStringLiteral("d") : QStringLiteral("c");
}

// Builds the controls and connects their signals. Printers and saved choices are not read here;
// they wait for Form_Load and Form_Activate, when the report name is known.
Nrelatorios::Nrelatorios() : ui::FormBase(QStringLiteral("Nrelatorios")) {
  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setTitle(QStringLiteral("Selecione"));
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), gr);
  Label1->setText(QStringLiteral("Selecione Uma Impressora:"));
  Label1->setGeometry(8, 18, 290, 16);
  // Gets its geometry further down, once the width of the paper box has settled the common right
  // edge.
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), gr);
  QHash<QString, QIcon> icones;
  for (const char* chave : {"c", "d", "e", "f"})
    icones.insert(QString::fromLatin1(chave), printerIcon(QString::fromLatin1(chave)));
  listdocs->setImages(icones);
  listdocs->setView(ui::ListView::View::Icon);
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr);
  Label2->setText(QStringLiteral("Copias:"));
  Label2->setGeometry(8, 152, 60, 16);
  copm = b.add<QListWidget>(QStringLiteral("copm"), gr);
  for (const char* c : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "20", "25", "30", "35"})
    copm->addItem(QString::fromLatin1(c));
  copm->setGeometry(8, 170, 60, 90);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), gr);
  Combo1->addItems(papeis());
  // The paper names show whole; the printers' list, the note below and the
  // frame take the same right edge.
  const int direita = 76 + qMax(229, Combo1->sizeHint().width());
  // With a size hint of 229 or less the right edge is 76 + 229 = 305, where the orientation frame
  // (190 + 115) and the Cancelar button (195 + 110) end as well. A wider hint moves just the
  // controls placed by direita.
  Combo1->setGeometry(76, 152, direita - 76, 22);
  listdocs->setGeometry(8, 36, direita - 8, 110);
  // The frame keeps its usual width unless the paper names need more, and then leaves 8 pixels to
  // the right of them.
  gr->setGeometry(0, 0, qMax(ui::twips(4695), direita + 8), ui::twips(4935));
  // 4695 + 120 twips is the 4815 that Form_Load resizes to. When long paper names widen the frame,
  // this minimum stops that resize from cutting it off.
  setMinimumWidth(gr->width() + ui::twips(120));
  for (int i = 0; i < 3; ++i) b.add(opt, i, gr);
  opt[0]->setText(QStringLiteral("Video"));
  opt[1]->setText(QStringLiteral("Impressora"));
  opt[2]->setText(QStringLiteral("Exportar Word"));
  for (int i = 0; i < 3; ++i) opt[i]->setGeometry(76, 180 + i * 20, 110, 18);
  opt[0]->setChecked(true);
  // The hidden button keeps its place in the array, so indexes 0 and 1 remain screen and printer,
  // as Form_Activate expects.
  opt[2]->setVisible(false);
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Orientação"));
  GroupXPFree1->setGeometry(190, 178, 115, 62);
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), GroupXPFree1);
  Option1->setText(QStringLiteral("Retrato"));
  Option1->setGeometry(8, 18, 100, 18);
  Option1->setChecked(true);
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), GroupXPFree1);
  Option2->setText(QStringLiteral("Paisagem"));
  Option2->setGeometry(8, 38, 100, 18);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Imprimir"));
  CommandXPFree1->setGeometry(76, 250, 110, 26);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Cancelar"));
  CommandXPFree2->setGeometry(195, 250, 110, 26);
  Label3 = b.add<QLabel>(QStringLiteral("Label3"), gr);
  Label3->setText(QStringLiteral("Se Desejar Imprimir em Arquivo Selecione Video e Depois clique no envelope no topo da Tela"));
  Label3->setWordWrap(true);
  Label3->setGeometry(8, 282, direita - 8, 42);
  // Belongs to the form and not to the frame gr, so that it can cover the whole dialog, frame
  // included.
  CRViewer1 = b.add<report::PreviewWidget>(QStringLiteral("CRViewer1"));
  CRViewer1->hide();
  // The three export buttons lie beyond the small dialog's width: only the
  // maximised preview brings them into view.
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"));
  CommandXPFree3->setText(QStringLiteral("Email"));
  CommandXPFree3->setGeometry(ui::twips(8760), 0, ui::twips(735), ui::twips(375));
  // Stays hidden until Form_Activate shows it.
  CommandXPFree3->hide();
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"));
  CommandXPFree4->setText(QStringLiteral("Pdf"));
  CommandXPFree4->setGeometry(ui::twips(9480), 0, ui::twips(735), ui::twips(375));
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"));
  CommandXPFree5->setText(QStringLiteral("word"));
  CommandXPFree5->setGeometry(ui::twips(10200), 0, ui::twips(735), ui::twips(375));
  // The preview covers the dialog's own buttons: it closes with a button of
  // its own beside the exports, or with Esc.
  fechar = b.add<QPushButton>(QStringLiteral("fechar"));
  fechar->setText(QStringLiteral("Fechar"));
  fechar->setGeometry(ui::twips(10920), 0, ui::twips(735), ui::twips(375));
  b.onClick(fechar, [this] { closeForm(); });
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] { closeForm(); });

  b.onClick(CommandXPFree1, &Nrelatorios::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &Nrelatorios::CommandXPFree2_Click);
  b.onClick(CommandXPFree3, &Nrelatorios::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &Nrelatorios::CommandXPFree4_Click);
  b.onClick(CommandXPFree5, &Nrelatorios::CommandXPFree5_Click);
  b.onClick(listdocs, &Nrelatorios::listdocs_ItemClick);
  b.onDblClick(listdocs, &Nrelatorios::listdocs_DblClick);
  connect(CRViewer1, &report::PreviewWidget::printRequested, this, [this] { imprimevisualizado(); });

  // After a run any mouse movement over the dialog's own areas closes it.
  setMouseTracking(true);
  // copm's viewport is listed beside copm itself because a scrolling widget receives the mouse on
  // its viewport, where a filter on the outer widget would not see it.
  QList<QWidget*> watched{this, gr, Label2, Label3, copm, copm->viewport(), listdocs, CommandXPFree2};
  watched << listdocs->itemAreas();
  for (int i = 0; i < 3; ++i) watched << opt[i];
  for (QWidget* w : watched) {
    // Without tracking, Qt reports mouse movement only while a button is held down, and a plain
    // movement after the run would go unnoticed.
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
}

Nrelatorios::~Nrelatorios() = default;

// The event is passed on to the base class whatever happens here, so the controls keep working as
// usual. Focus coming to the form itself counts like a movement; focus coming to a watched child
// does not.
bool Nrelatorios::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove || (watched == this && event->type() == QEvent::FocusIn)) fechasefinalizado();
  return ui::FormBase::eventFilter(watched, event);
}

// Does nothing until relatorioimpresso is 1, the mark of a finished run. Closing can itself set
// off focus or mouse events that come back through eventFilter, so fechando_ keeps closeForm from
// being entered a second time.
void Nrelatorios::fechasefinalizado() {
  if (impressao().relatorioimpresso != 1 || fechando_ || !isLoaded()) return;
  fechando_ = true;
  closeForm();
  fechando_ = false;
}

void Nrelatorios::Form_Load() {
  // The form that asked for the report stays the current form.
  chamador_ = ui::forms().formatual();
  // A 1 left over from an earlier run would close the dialog at the first mouse movement.
  impressao().relatorioimpresso = 0;
  if (ui::FormBase* rapida = ui::forms().loaded(QStringLiteral("rapida"))) rapida->closeForm();
  resize(ui::twips(4815), ui::twips(5340));
  setWindowTitle(QStringLiteral("Defina a Impressora"));
  // One copy is the starting value, which Form_Activate replaces when the user has a saved count
  // that the list offers.
  copm->setCurrentRow(0);
  // Extends the shared name in place, so whoever opens the dialog sets it anew, without extension,
  // before each load. Form_Activate relies on the completed name when it looks up the saved
  // choices.
  common::relatorio().nomerelatorio += QStringLiteral(".rpt");
  listprinters();
}

// Refills the list from the installed printers and points indiceimpressora and impressoraatual at
// the default. The index counts from 1, and stays 1 when the default is not among the printers
// listed.
void Nrelatorios::listprinters() {
  listdocs->clear();
  indiceimpressora = 1;
  // A printer already chosen for this run goes before the system's default, so the check mark
  // follows a double click.
  const QString padrao = ui::shell().runPrinter().isEmpty() ? report::printing().defaultPrinter() : ui::shell().runPrinter();
  impressoraatual = padrao;
  int contador = 0;
  for (const report::PrinterEntry& p : report::printing().installed()) {
    ++contador;
    const bool ehpadrao = p.name == padrao;
    const QString icone = iconeporta(p.port, ehpadrao);
    listdocs->addItem(p.name, {}, QStringLiteral("A%1").arg(contador), icone);
    // The entry was just appended, so the count is its position counted from 1: the third printer
    // gives 3.
    if (ehpadrao) indiceimpressora = listdocs->count();
  }
}

void Nrelatorios::Form_Activate() {
  // Showing the dialog would otherwise make it the current form, while the code behind the report
  // still expects the one that asked for it.
  if (chamador_) ui::forms().noteActivated(*chamador_);
  CommandXPFree3->setVisible(true);
  gr->move(0, 0);
  // Selects "Definido na Impressora", which holds when no saved paper is applied below.
  Combo1->setCurrentIndex(0);
  // The controls keep their defaults when the choices cannot be read.
  ui::resumeNext([&] {
    // Choices are kept per user and per report, the report name including the .rpt added at load.
    const std::optional<EscolhasImpressao> e = leescolhas(db::sharedRecordSet(QStringLiteral("rsgeral")), common::bnc1(),
                                                          security::usuario().usuariologado, common::relatorio().nomerelatorio);
    if (e) {
      // The saved count is matched as text. One the list does not offer, such as 18, finds nothing
      // and leaves the current row selected.
      const auto found = copm->findItems(e->copias, Qt::MatchExactly);
      if (!found.isEmpty()) copm->setCurrentItem(found.first());
      for (int i = 0; i < Combo1->count(); ++i) {
        Combo1->setCurrentIndex(i);
        if (Combo1->itemText(i) == e->folha) break;
      }
      // 1 is portrait and 2 landscape; another value checks neither button here and falls through
      // to the template's orientation below. For the destination, 1 is the screen and 2 the
      // printer, and another value keeps the button already checked.
      if (e->orientacao == 1) Option1->setChecked(true);
      if (e->orientacao == 2) Option2->setChecked(true);
      if (e->destino == 1) opt[0]->setChecked(true);
      if (e->destino == 2) opt[1]->setChecked(true);
    }
    // Without a choice of this user the orientation is the template's own,
    // so a report laid out across the page is not printed cut at its edge.
    if (!e || (e->orientacao != 1 && e->orientacao != 2)) {
      // When no template file is found in the folders, the orientation button already checked
      // stays.
      const QString arquivo = report::findTemplate(arquivomodelo(), pastasmodelos());
      if (!arquivo.isEmpty())
        (report::readTemplate(arquivo).orientation == QPageLayout::Landscape ? Option2 : Option1)->setChecked(true);
    }
  });
}

// The preview fills the whole form, so the buttons that act on it are raised above it; covered by
// it, they could not be clicked.
void Nrelatorios::Form_Resize() {
  if (CRViewer1) CRViewer1->setGeometry(0, 0, width(), height());
  for (QPushButton* b : {CommandXPFree3, CommandXPFree4, CommandXPFree5, fechar})
    if (b) b->raise();
}

// Lets go of the open report and its document, then puts back what the dialog changed for the
// whole program. Override cursors are stacked by Qt, one restore for each one set, so the loop
// goes on until none is left.
void Nrelatorios::Form_QueryUnload(int&, int) {
  relatorioaberto.reset();
  documento_.reset();
  // The printer chosen before the dialog is the run's again.
  if (impressorapadrao_) {
    // The helper exists only after a double click on a printer, so without one the run's printer
    // is left alone. The name put back may be empty, in which case listprinters falls back to the
    // system's default.
    impressorapadrao_.reset();
    ui::shell().setRunPrinter(impressoraanterior_);
  }
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// Only remembers the printer. The tree counts from 0 and indiceimpressora from 1, hence the + 1.
void Nrelatorios::listdocs_ItemClick() {
  QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) return;
  indiceimpressora = listdocs->indexOfTopLevelItem(item) + 1;
  impressoraatual = item->text(0);
}

// Works on the entry recorded in indiceimpressora, not on the one under the mouse, and so needs
// the item click to have been handled first. The range check covers an empty list, where the index
// is still 1.
void Nrelatorios::listdocs_DblClick() {
  if (indiceimpressora <= 0 || indiceimpressora > listdocs->count()) return;
  const QString nome = listdocs->item(indiceimpressora - 1)->text(0);
  // The earlier printer is noted at the first double click only. With A in use, choosing B and
  // then C still leaves A as the one Form_QueryUnload restores.
  if (!impressorapadrao_) {
    impressoraanterior_ = ui::shell().runPrinter();
    impressorapadrao_ = std::make_unique<common::cSetDfltPrinter>([] {
      QStringList names;
      for (const report::PrinterEntry& p : report::printing().installed()) names << p.name;
      return names;
    });
  }
  // The choice holds for this program's prints only; the machine's default stays.
  if (!impressorapadrao_->SetPrinterAsDefault(nome)) return;
  impressoraatual = nome;
  // Refilling moves the check mark to the new default but also clears the selection, so the loop
  // below selects the printer again by name. listprinters sets impressoraatual anew as well, from
  // the run's printer.
  listprinters();
  for (int i = 0; i < listdocs->count(); ++i)
    if (listdocs->item(i)->text(0) == impressoraatual) listdocs->setCurrentItem(listdocs->item(i));
}

// Needs no undoing of its own, since the printer and the cursor are put back in Form_QueryUnload.
void Nrelatorios::CommandXPFree2_Click() { closeForm(); }

}  // namespace reports
