// Every form of the program opens inside a 1366x768 screen with nothing cut,
// and tells a write the database refuses in the user's words.
//
// The forms come from the program's own wiring (wiring::registerForms), so a
// form registered later is checked without touching this file. Each opens
// through the real host, the main window, on a database with every table of
// the program, for a logged user holding every right: a form the main window
// takes in must fit its form area as it is with the main toolbar shown
// (and stay whole there when the toolbar comes back while it is open), a
// window of its own (a dialog) the screen. Forms the program builds without the registry (the shared modal
// dialogs, the setup programs' windows) are opened here as their callers
// open them; a check over the sources fails for any form class that is
// neither registered nor listed here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "charts/chart_control.h"
#include "common/datainc.h"
#include "common/download.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/rpause.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/logadmin.h"
#include "core/startup_state.h"
#include "harbora/execucao.h"
#include "harbora/frmftp.h"
#include "harbora/gemeas.h"
#include "layout/layout_faults.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/box_caption.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/whole_cells.h"
#include "registers/service_record.h"
#include "security/logged_user.h"
#include "security/rights_list.h"
#include "security/user_record.h"
#include "setup/lumendo/lumendo.h"
#include "setup/pemvira.h"
#include "setup/troca.h"
#include "shell/inicio/inicio.h"
#include "shell/menu_table.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace {

// The screen of the smallest station: the offscreen platform gets one of
// this size before the application starts (a platform chosen by the caller,
// such as xcb under Xvfb, is kept).
const bool screenChosen = [] {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen")
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVENDO_SOURCE_DIR "/tests/layout/screen-1366x768.json");
  return true;
}();

constexpr QSize Screen(1366, 768);

// The title bar a window manager puts over a window, where the platform
// draws none (offscreen): the style's own title bar height.
int titleBar() { return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight); }

QSize withFrame(const QWidget& window) { return screenFrame(window).size(); }

// How a form is opened: by name through the host, or built and shown as
// its caller does.
struct Opening {
  QString name;                          // the test's name: the form's name, or its class for a form built directly
  std::function<ui::FormBase*()> build;  // empty: through the registry
  // The class that it opens; for the sources' check.
  QString className;
};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.name.toStdString(); }

// Forms the program makes without the registry, opened as their callers open them.
std::vector<Opening> builtForms() {
  return {
      {QStringLiteral("DATAINC"), [] { return new common::DATAINC; }, QStringLiteral("common::DATAINC")},
      {QStringLiteral("msgxp"),
       [] {
         auto* box = new common::msgxp;
         box->msg->setText(QStringLiteral("Tarvendo"));
         box->msg1->setText(QStringLiteral("Cliente Sem Código Impossivel Salvar o Telefone!!"));
         return box;
       },
       QStringLiteral("common::msgxp")},
      {QStringLiteral("rpause"), [] { return new common::rpause; }, QStringLiteral("common::rpause")},
      {QStringLiteral("download"), [] { return &common::formdownload(); }, QStringLiteral("common::download")},
      {QStringLiteral("logadmin"), [] { return new core::logadmin; }, QStringLiteral("core::logadmin")},
      {QStringLiteral("setup_Lumendo"),
       [] {
         // The company cursor the setup program opens before the form, and keeps.
         static db::RecordSet empresa;
         empresa.open(db::connections().get(QStringLiteral("BNC")), QStringLiteral("SELECT * FROM [empresa] ORDER BY id"));
         return new setup::Lumendo(empresa);
       },
       QStringLiteral("setup::Lumendo")},
      {QStringLiteral("troca"), [] { return new setup::troca; }, QStringLiteral("setup::troca")},
      {QStringLiteral("frmftp"), [] { return new harbora::frmftp(QDir::tempPath()); }, QStringLiteral("harbora::frmftp")},
      {QStringLiteral("gemeas"), [] { return new harbora::gemeas(db::connections().database()); }, QStringLiteral("harbora::gemeas")},
  };
}

std::vector<Opening> registeredForms() {
  ui::FormRegistry registry;
  wiring::registerForms(registry);
  std::vector<Opening> out;
  for (const QString& name : registry.names()) out.push_back({name, {}, {}});
  return out;
}

// What the callers of a registered form give it before opening it, where
// it opens on nothing else.
void prepare(const QString& form, const QString& documents) {
  if (form.compare(QLatin1String("leiame"), Qt::CaseInsensitive) == 0) {
    // The text it shows: a file of the documents folder.
    QDir().mkpath(documents);
    QFile leia(QDir(documents).filePath(QStringLiteral("leiame.txt")));
    if (leia.open(QIODevice::WriteOnly)) leia.write("Novidades desta versão.\n");
    common::shared().arquivoanexo = QStringLiteral("leiame.txt");
  }
  if (form == QLatin1String("pedidos")) {  // it closes at once without a note number size
    common::configuracoes().configuracao[54] = 6;
    common::configuracoes().configuracao[58] = 6;
  }
  if (form == QLatin1String("testemangueiras"))  // it closes at once without a hose service
    testsupport::umservico(QStringLiteral("20001"), QStringLiteral("MANGUEIRA"),
                           [](registers::FichaServico& s) { s.tipo = QStringLiteral("MG"); });
}

// The program with every table, a logged user with every right, and the
// main window open at the size of the screen.
class Forms : public testsupport::DbTest {
 protected:
  FormHarness h;
  QTemporaryDir programa;
  QTemporaryDir dados;

  void SetUp() override {
    DbTest::SetUp();
    h.dialogs().setStrict(false);
    core::startup().pastaprograma = programa.path();
    core::startup().pastadados = dados.path() + u'/';
    wiring::wireProgram();
    db::installTables(database(), db::schema().tables());
    // The first user, an administrator with every right on every item and every form.
    security::ListaDireitos direitos;
    direitos.listaitens();
    for (const QString& form : ui::forms().names())
      if (std::none_of(direitos.linhas().begin(), direitos.linhas().end(),
                       [&](const security::ItemDireitos& l) { return l.nomefrm.compare(form, Qt::CaseInsensitive) == 0; }))
        direitos.linhas().push_back({form, form, {}, {}, {}, {}, {}});
    for (security::ItemDireitos& l : direitos.linhas()) l.gravar = l.consultar = l.alterar = l.excluir = l.imprimir = true;
    ASSERT_EQ(
        security::gravausuario(common::bancsenha(),
                               {QStringLiteral("ANA"), QStringLiteral("senha"), QStringLiteral("ana@exemplo.com.br"), true, true},
                               direitos, security::usuario()),
        security::RecusaUsuario::Nenhuma);
    security::usuario().usuariologado = QStringLiteral("ANA");
    security::usuario().emailusuario = QStringLiteral("ana@exemplo.com.br");  // the mail composer stays open for her
    security::usuario().administrador = true;
    ui::FormBase& janela = h.open(QStringLiteral("inicio"));
    janela.setGeometry(QRect(QPoint(0, titleBar()), Screen - QSize(0, titleBar())));
    h.settle();
  }

  void TearDown() override {
    for (const QPointer<ui::FormBase>& form : built_) delete form.data();
    DbTest::TearDown();
  }

  shell::inicio& janela() { return *shell::janelaprincipal(); }

  // Shows the form as the program does: by name through the host, or built
  // and shown as a window of its own.
  QPointer<ui::FormBase> show(const Opening& o) {
    QPointer<ui::FormBase> form;
    if (o.build) {
      form = o.build();
      built_.append(form);
      form->load();
      if (form) form->show();
    } else {
      ui::forms().show(o.name, ui::ShowMode::Free);
      form = ui::forms().loaded(o.name);
    }
    return form;
  }

  // The form given what its callers give it, and shown; `error` names why
  // it did not open.
  QPointer<ui::FormBase> prepareAndShow(const Opening& o, std::string& error) {
    prepare(o.name, common::servicos().pastadocumentos());
    try {
      return show(o);
    } catch (const std::exception& e) {
      error = o.name.toStdString() + " did not open: " + e.what();
      return {};
    }
  }

  // The room the main window leaves its forms below its toolbar as it
  // shows, in the form area's coordinates, as it is whenever a window over
  // the form closes: a form that hides the toolbar must still fit once it
  // comes back, and never stand where it comes back to.
  QRect roomBelowToolbar() {
    QRect area = janela().mdi->viewport()->rect();
    if (janela().Toolbar1->isHidden()) area.setTop(janela().Toolbar1->sizeHint().height());
    return area;
  }
  QSize freeArea() { return roomBelowToolbar().size(); }

  // The form shown as prepareAndShow shows it, then made active and
  // settled; null when it unloaded or closed itself meanwhile.
  QPointer<ui::FormBase> showActive(const Opening& o, std::string& error) {
    QPointer<ui::FormBase> form = prepareAndShow(o, error);
    if (!form) return form;
    form->window()->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(form->window()));
    h.settle();
    if (form && !form->isVisible()) return {};
    return form;
  }

  // The faults of the form as it stands.
  QStringList faultsOf(ui::FormBase& form) {
    QStringList faults;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) {
      // A maximised form follows the area as it changes.
      const QSize area = sub->isMaximized() ? janela().mdi->viewport()->size() : freeArea();
      faults += layoutcheck::windowFaults(form.objectName(), sub->size(), {area, QStringLiteral("the main window's form area")});
      if (!sub->isMaximized())
        faults += layoutcheck::placeFaults(form.objectName(), sub->geometry(), roomBelowToolbar(),
                                           QStringLiteral("the form area below the toolbar"));
    } else {
      faults += layoutcheck::windowFaults(form.objectName(), withFrame(form), {Screen, QStringLiteral("the screen")});
      // Over the main window, a window of its own that the program placed
      // opens below its toolbar.
      if (janela().isVisible() && form.window() != &janela() && form.window()->testAttribute(Qt::WA_Moved))
        faults += layoutcheck::placeFaults(form.objectName(), screenFrame(*form.window()), ui::forms().windowArea(),
                                           QStringLiteral("the main window's area below the toolbar"));
    }
    faults += layoutcheck::widgetFaults(form);
    return faults;
  }

 private:
  QList<QPointer<ui::FormBase>> built_;
};

// Forms that close themselves once active whatever their callers give them:
// checked as they appear.
const QStringList ClosesItself{
    QStringLiteral("adj"),  // a notice that offers the screen's help and goes
};

// Faults a form has by its own design, each with the reason: the test
// expects each of them and takes it out. Keep the list short.
struct ByDesign {
  const char* form;
  const char* fault;  // the start of the fault's line
  const char* reason;
};
const ByDesign byDesign[] = {
    {"Nrelatorios", "Nrelatorios > CommandXPFree3: lies outside", "the export buttons show over the maximised preview only"},
    {"Nrelatorios", "Nrelatorios > CommandXPFree4: lies outside", "the export buttons show over the maximised preview only"},
    {"Nrelatorios", "Nrelatorios > CommandXPFree5: lies outside", "the export buttons show over the maximised preview only"},
    {"Nrelatorios", "Nrelatorios > fechar: lies outside", "the preview's close button shows over the maximised preview only"},
};

// Takes the form's faults by design out of the list, failing for one not found.
void acceptByDesign(const QString& form, QStringList& faults) {
  for (const ByDesign& d : byDesign) {
    if (form != QLatin1String(d.form)) continue;
    const qsizetype before = faults.size();
    faults.removeIf([&](const QString& f) { return f.startsWith(QString::fromUtf8(d.fault)); });
    EXPECT_LT(faults.size(), before) << d.form << " no longer has \"" << d.fault << "\" (" << d.reason
                                     << "): take it off byDesign";
  }
}

class EveryForm : public Forms, public ::testing::WithParamInterface<Opening> {};

TEST_P(EveryForm, OpensInsideTheScreenWithNothingCut) {
  const Opening& o = GetParam();
  std::string error;
  QPointer<ui::FormBase> form = prepareAndShow(o, error);
  if (!error.empty()) FAIL() << error;
  ASSERT_TRUE(form) << o.name.toStdString() << " unloaded itself in Form_Load: give it what its callers give it in prepare()";
  if (!o.className.isEmpty()) {
    EXPECT_EQ(QString::fromLatin1(form->metaObject()->className()), o.className);
  }
  // As it appears, then once active and settled.
  QStringList faults = faultsOf(*form);
  form->window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(form->window()));  // a form that closes itself never is
  h.settle();
  if (ClosesItself.contains(o.name)) {
    EXPECT_FALSE(form && form->isVisible()) << o.name.toStdString() << " no longer closes itself: take it off ClosesItself";
  } else {
    ASSERT_TRUE(form && form->isVisible()) << o.name.toStdString()
                                           << " closed itself as it opened: give it what its callers give it in prepare()";
    faults = faultsOf(*form);
    // A child window of the main window's area carries its title (the
    // start page alone fills the area without a frame).
    if (qobject_cast<QMdiSubWindow*>(form->parentWidget()) && o.name != QLatin1String("Abertura") &&
        form->windowTitle().trimmed().isEmpty())
      faults << o.name + QStringLiteral(": opens with an empty title");
  }
  acceptByDesign(o.name, faults);
  // TARVENDO_LAYOUT_SHOTS=<folder> keeps a picture of each form as checked.
  if (const QString shots = qEnvironmentVariable("TARVENDO_LAYOUT_SHOTS"); !shots.isEmpty() && form)
    form->window()->grab().save(QDir(shots).filePath(o.name + QStringLiteral(".png")));
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " fault(s) on " << o.name.toStdString() << ":\n  "
                                << faults.join(QStringLiteral("\n  ")).toStdString();
  // The toolbar coming back while the form stays open (a window over it
  // closing) leaves the form whole inside the smaller area, nothing cut.
  if (auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr; sub && form->isVisible()) {
    common::barraprincipal(true);
    h.settle();
    QStringList back = faultsOf(*form);
    const QRect area = janela().mdi->viewport()->rect();
    if (!area.contains(sub->geometry()))
      back << QStringLiteral("%1: stands at %2,%3 to %4,%5, past the main window's form area of %6x%7")
                  .arg(o.name)
                  .arg(sub->x())
                  .arg(sub->y())
                  .arg(sub->geometry().right())
                  .arg(sub->geometry().bottom())
                  .arg(area.width())
                  .arg(area.height());
    acceptByDesign(o.name, back);
    EXPECT_TRUE(back.isEmpty()) << back.size() << " fault(s) on " << o.name.toStdString() << " once the toolbar is back:\n  "
                                << back.join(QStringLiteral("\n  ")).toStdString();
  }
}

// Every form, as it appears once active and, in the main window's area,
// maximised: each code box (a short maximum length, no mask) is no wider
// than its code, however wide its place in the form's layout.
TEST_P(EveryForm, ShowsItsCodeBoxesNoWiderThanTheirCodes) {
  const Opening& o = GetParam();
  std::string error;
  QPointer<ui::FormBase> form = showActive(o, error);
  if (!error.empty()) FAIL() << error;
  if (!form) GTEST_SKIP() << o.name.toStdString() << " unloaded or closed itself";
  QStringList faults = layoutcheck::codeBoxFaults(*form);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && !sub->isMaximized()) {
    sub->showMaximized();
    h.settle();
    if (form && form->isVisible())
      for (const QString& f : layoutcheck::codeBoxFaults(*form)) faults << QStringLiteral("maximised: ") + f;
  }
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " wide code box(es) on " << o.name.toStdString() << ":\n  "
                                << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Whether a box's caption says it holds money ("Valor", "Desconto",
// "R$"). A number's words come first: "Desconto %" is a rate, "Peso
// Unitário" a weight, "Quant" a quantity; "Desc" and "Acresc" stand for
// rates.
constexpr auto captionOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
// Whether a box's caption says it holds a number other than money: a
// quantity, a rate, days, a weight, litres, kilometres, a volume, stock.
bool holdsNumberByCaption(const QString& caption) {
  static const QRegularExpression numero(
      QStringLiteral("%|\\b(quant\\w*|qtde?|qnt|al[ií]q\\w*|alic\\w*|taxa|percentual|dias|peso|litros|km|volume|em estoque)\\b"),
      captionOptions);
  return numero.match(caption).hasMatch();
}
bool holdsMoneyByCaption(const QString& caption) {
  static const QRegularExpression quantia(
      QStringLiteral("R\\$|\\b(valor(es)?|vlr|total|sub ?total|pre[çc]o|desconto|frete|seguro|custo|saldo|juros|multa|mora|"
                     "comiss[ãa]o|despesas?|desp|acr[ée]scimo|outras|import[âa]ncia|unit[áa]rio|dinheiro|em cheque|base)\\b"),
      captionOptions);
  return !holdsNumberByCaption(caption) && quantia.match(caption).hasMatch();
}

// Boxes whose caption's words say other than what they hold, each with
// what it is declared (nothing: no number box) and why; a form of "" is
// every form, and the caption is matched whole.
struct NotAsItsWords {
  const char* form;
  const char* caption;
  std::optional<ui::NumberBox> kind;
  const char* reason;
};
const NotAsItsWords notAsItsWords[] = {
    {"", "(Entre o )?(Centro|C\\.) ?(de )?[Cc]usto", std::nullopt, "a cost centre's code"},
    {"contasR", "Mora: 0%", ui::NumberBox::Amount, "the amount of the arrears, its daily rate shown in the caption"},
    {"contasR", "multa: 0%", ui::NumberBox::Amount, "the amount of the fine, its rate shown in the caption"},
    {"", "Exp\\. Total", std::nullopt, "a cylinder's total expansion, in cm³"},
    {"ident1", "Total", std::nullopt, "the count of the order's cylinders"},
    {"listaequip", "Total", std::nullopt, "the count of the equipment of a line"},
    {"valvula", "Total (Reprov|Lote Ap)", std::nullopt, "counts of valves"},
    {"valvula", "Quantia Testada|Quant\\. Retrab", std::nullopt, "the batch's counts as typed, kept in texts"},
    {"AnexoP", "Total de consumo mensal", ui::NumberBox::Number, "the water of a month, in m³"},
    {"invoices", "Frete Por Conta", std::nullopt, "who pays the freight"},
    {"multas", "Mora Diária|Multa", ui::NumberBox::Number, "the rates of the arrears and of the fine"},
    {"pedidos", "Peso Bruto|Peso Liquido|Quantidade", std::nullopt,
     "the transport's weights and volumes, kept as typed in texts"},
    {"balcao", "Em Dias", std::nullopt, "the due date of the sale on credit"},
    {"orcamento", "(Acima de|De|Até) R\\$.*", std::nullopt, "the payment terms of a price band, named by the band"},
};

// The boxes of a form the user sees, each with the caption it shows, on
// the page of each of its tabs and in each of its panels shown in turn
// (a panel shows over the form, as a handler shows it); the form as it
// was once done.
QList<std::pair<QPointer<QLineEdit>, QString>> captionsOnEveryPage(QPointer<ui::FormBase> form, FormHarness& h) {
  QList<std::pair<QPointer<QLineEdit>, QString>> caixas;
  QSet<QLineEdit*> vistas;
  const auto olha = [&] {
    if (!form) return;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
      if (vistas.contains(e) || !e->isVisible()) continue;
      QWidget* pai = e->parentWidget();
      if (qobject_cast<QAbstractSpinBox*>(pai) || qobject_cast<QComboBox*>(pai) ||
          (pai && qobject_cast<QAbstractItemView*>(pai->parentWidget())))
        continue;  // the text part of another control, or a grid's editor
      vistas.insert(e);
      caixas.append({e, ui::captionOf(*e)});
    }
  };
  olha();
  for (const QPointer<QTabWidget> abas : form->findChildren<QTabWidget*>()) {
    const int era = abas->currentIndex();
    for (int i = 0; form && abas && i < abas->count(); ++i) {
      abas->setCurrentIndex(i);
      h.settle();
      olha();
    }
    if (form && abas) abas->setCurrentIndex(era);
  }
  for (const QPointer<ui::FloatingPanel> painel : form ? form->findChildren<ui::FloatingPanel*>() : QList<ui::FloatingPanel*>()) {
    if (!form || !painel || !painel->isHidden()) continue;
    painel->show();
    h.settle();
    olha();
    if (painel) painel->hide();
  }
  h.settle();
  return caixas;
}

// Every form as it appears once active: each of its amount boxes shows an
// amount (two decimals after the comma, the thousands grouped, "0,00" for
// nothing), and every box its caption says holds money is one of them
// (notAsItsWords lists the boxes whose words mislead); each number box the user can reach, given a
// text that is no number and left, says so in words, keeps the text and the
// focus, and computes nothing from it: no other box changes and nothing
// else is told.
TEST_P(EveryForm, ShowsAmountsInItsAmountBoxesAndRefusesTextInItsNumberBoxes) {
  const Opening& o = GetParam();
  std::string error;
  QPointer<ui::FormBase> form = showActive(o, error);
  if (!error.empty()) FAIL() << error;
  if (!form) GTEST_SKIP() << o.name.toStdString() << " unloaded or closed itself";
  static const QRegularExpression quantia(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}(\\d{2})?$"));
  const QList<QLineEdit*> caixas = ui::numberBoxesOf(*form);
  int quantias = 0;
  for (QLineEdit* e : caixas) {
    if (ui::numberBoxOf(*e) != ui::NumberBox::Amount) continue;
    ++quantias;
    EXPECT_TRUE(quantia.match(e->text()).hasMatch()) << o.name.toStdString() << " shows \"" << e->text().toStdString()
                                                     << "\" in its amount box " << e->objectName().toStdString();
  }
  RecordProperty("amount boxes", quantias);

  const auto textos = [&] {
    QHash<QLineEdit*, QString> t;
    for (QLineEdit* e : form->findChildren<QLineEdit*>()) t.insert(e, e->text());
    return t;
  };
  // The box given `texto` and left: what was told, each other box as it was.
  const auto deixa = [&](const QPointer<QLineEdit>& e, const QString& texto, const std::string& nome) {
    QStringList ditos;
    e->setText(texto);
    const QHash<QLineEdit*, QString> outros = textos();
    const qsizetype de = h.dialogs().shown().size();
    QTest::keyClick(e, Qt::Key_Tab);
    h.settle();
    if (!form || !e) return ditos;
    for (qsizetype i = de; i < h.dialogs().shown().size(); ++i) ditos << h.dialogs().shown().at(i).text;
    EXPECT_EQ(QApplication::focusWidget(), e.data()) << nome << " let the focus go after \"" << texto.toStdString() << "\"";
    const QList<QLineEdit*> agora = form->findChildren<QLineEdit*>();
    for (auto it = outros.constBegin(); it != outros.constEnd(); ++it) {
      if (!agora.contains(it.key())) continue;
      EXPECT_EQ(it.key()->text(), it.value()) << nome << " changed " << it.key()->objectName().toStdString();
    }
    return ditos;
  };
  int recusadas = 0;
  for (const QPointer<QLineEdit> e : caixas) {
    if (!form || !form->isVisible()) break;
    if (!e || !e->isVisible() || !e->isEnabled() || e->isReadOnly()) continue;
    const std::string nome = o.name.toStdString() + " " + e->objectName().toStdString();
    e->setFocus(Qt::OtherFocusReason);
    h.settle();
    if (!e || QApplication::focusWidget() != e) continue;  // its entry moved the focus on
    const QString antes = e->text();
    QStringList ditos = deixa(e, QStringLiteral("abc"), nome);
    if (!form || !e) break;
    EXPECT_EQ(ditos.size(), 1) << nome << ": " << ditos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(ditos.value(0).contains(QStringLiteral("aceita somente números: \"abc\" não é um número")))
        << nome << ": " << ditos.value(0).toStdString();
    // A number beyond what the box's column holds: an amount column's, or
    // the range the box was declared by its column.
    const std::optional<ui::NumberRange> faixa = ui::numberRangeOf(*e);
    const bool quantia = ui::numberBoxOf(*e) == ui::NumberBox::Amount;
    EXPECT_TRUE(quantia || faixa) << nome << " is a number box declared by no column";
    if (quantia || faixa) {
      const double maior = quantia ? ui::largestAmount().toDouble() : faixa->highest;
      const QString grande = maior < 1e18   ? QString::number(static_cast<qint64>(maior) + 1)
                             : maior < 1e20 ? QStringLiteral("99999999999999999999")
                                            : QStringLiteral("1") + QString(309, u'0');
      // A box whose length holds fewer digits keeps its column's range itself.
      if (e->maxLength() >= grande.size()) {
        ditos = deixa(e, grande, nome);
        if (!form || !e) break;
        EXPECT_EQ(ditos.size(), 1) << nome << ": " << ditos.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(ditos.value(0).contains(QStringLiteral(": \"") + grande + QStringLiteral("\" é grande demais")))
            << nome << " took " << grande.toStdString() << ": " << ditos.value(0).toStdString();
      }
    }
    e->setText(antes);
    ++recusadas;
  }
  RecordProperty("number boxes refusing text", recusadas);

  // The boxes of money, as their captions say, on every page of the form.
  QSet<const NotAsItsWords*> achadas;
  for (const auto& [e, legenda] : captionsOnEveryPage(form, h)) {
    if (!e) continue;
    const std::optional<ui::NumberBox> tipo = ui::numberBoxOf(*e);
    const std::string caixa = o.name.toStdString() + "'s box " + e->objectName().toStdString() + " \"" + legenda.toStdString() + "\"";
    const auto excecao = std::find_if(std::begin(notAsItsWords), std::end(notAsItsWords), [&](const NotAsItsWords& n) {
      return (!*n.form || o.name == QLatin1String(n.form)) &&
             QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(n.caption))).match(legenda).hasMatch();
    });
    if (excecao != std::end(notAsItsWords)) {
      achadas.insert(excecao);
      EXPECT_EQ(tipo, excecao->kind) << caixa << ": " << excecao->reason;
      continue;
    }
    if (holdsMoneyByCaption(legenda)) {
      EXPECT_EQ(tipo, ui::NumberBox::Amount) << caixa << " holds money and is no amount box";
    } else if (holdsNumberByCaption(legenda) && !e->isReadOnly()) {
      EXPECT_TRUE(tipo && (tipo == ui::NumberBox::Amount || ui::numberRangeOf(*e)))
          << caixa << " holds a number and is no number box declared by its column";
    }
  }
  for (const NotAsItsWords& n : notAsItsWords)
    EXPECT_TRUE(!*n.form || o.name != QLatin1String(n.form) || achadas.contains(&n))
        << o.name.toStdString() << " shows no box \"" << n.caption << "\" (" << n.reason << "): take it off notAsItsWords";
}

// Two rows in every table of the program, each column at the widest value
// its declared type and length hold: a text in digits of its whole length
// (a code, a number, a key, a CNPJ at its longest), a memo a long
// sentence, an amount of a large note, a count of six digits, today's date
// and time (the lists of recent days show it) and a flag both ways (the
// lists of what is open and of what is closed). The second row ends its
// texts and numbers otherwise, so that both rows pass every unique key. A
// row the database refuses (one under an owner that is final) is left out:
// what matters is that the forms' grids have rows to show. Returns the
// tables that refused a row.
QStringList widestRows(db::Database& d) {
  QStringList recusadas;
  const QDateTime agora(ui::clock().today(), QTime(23, 59, 59));
  db::Transaction t(d);
  for (const db::TableDef* table : db::schema().tables()) {
    QStringList colunas;
    std::vector<QVariantList> linhas(2);
    for (const db::ColumnDef& c : table->columns) {
      if (c.type == db::ColumnType::Identity) continue;
      colunas << c.name;
      for (int i = 0; i < 2; ++i) {
        QVariant v;
        switch (c.type) {
          case db::ColumnType::Text: {
            const int n = c.length > 0 ? c.length : ui::WholeCellChars;
            v = QString(n - 1, u'0') + QChar(i == 0 ? u'0' : u'1');
            break;
          }
          case db::ColumnType::Memo:
            v = QStringLiteral("Observação de um cliente antigo sobre a entrega do pedido %1").arg(i);
            break;
          case db::ColumnType::Int16:
          case db::ColumnType::Int32:
          case db::ColumnType::Int64:
            v = 999999 - i;
            if (c.type == db::ColumnType::Int16) v = 9999 - i;
            break;
          case db::ColumnType::Double:
            v = 9999999.99 - i;
            break;
          case db::ColumnType::Money:
            v = QVariant::fromValue(db::Money::fromUnits(9999999) + db::Money::fromCents(99 - i));
            break;
          case db::ColumnType::Bool:
            v = i == 0;
            break;
          case db::ColumnType::Date:
            v = agora.date();
            break;
          case db::ColumnType::DateTime:
            v = agora;
            break;
          case db::ColumnType::Identity:
            break;
        }
        linhas[size_t(i)] << v;
      }
    }
    for (const QVariantList& linha : linhas) {
      try {
        db::insertRows(d, *table, colunas, {linha});
      } catch (const std::exception&) {
        recusadas << table->name;
      }
    }
  }
  t.commit();
  return recusadas;
}

class EveryFormsGrids : public Forms, public ::testing::WithParamInterface<Opening> {
 protected:
  void SetUp() override {
    Forms::SetUp();
    recusadas = widestRows(database());
  }
  QStringList recusadas;  // tables without the widest rows
};

// Every form opened over tables that hold the widest rows: each code,
// number, key, CNPJ and amount its grids and lists in report view show
// stands whole in its column, and a longer value cut there shows whole in
// its tip, as it appears and once active and settled.
TEST_P(EveryFormsGrids, ShowTheirValuesWhole) {
  const Opening& o = GetParam();
  std::string error;
  QPointer<ui::FormBase> form = prepareAndShow(o, error);
  if (!error.empty()) FAIL() << error;
  if (!form) GTEST_SKIP() << o.name.toStdString() << " unloaded itself in Form_Load over these rows";
  QStringList faults = layoutcheck::cellFaults(*form);
  form->window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(form->window()));
  h.settle();
  if (form && form->isVisible()) faults += layoutcheck::cellFaults(*form);
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " cut value(s) on " << o.name.toStdString() << ":\n  "
                                << faults.join(QStringLiteral("\n  ")).toStdString()
                                << "\n(tables that refused the widest rows: " << recusadas.join(QStringLiteral(", ")).toStdString()
                                << ")";
}

// Windows that leave the main toolbar as it is when they close, each with
// the reason: the start-up and ending windows come before or after the main
// window's work, the others open over a form that keeps it hidden.
const QStringList LeavesTheToolbar{
    QStringLiteral("spash"),    QStringLiteral("modelo"),  QStringLiteral("frmSck"),  QStringLiteral("selecadmin"),
    QStringLiteral("Encerra"),  QStringLiteral("suspend"), QStringLiteral("leiame"),  // start-up and ending
    QStringLiteral("senhas"),   QStringLiteral("cadsenha"),  // the login, and the user register that returns to it
    QStringLiteral("liberaalt"), QStringLiteral("Tarvendo"), QStringLiteral("rapida"),  QStringLiteral("selcusto"),
    QStringLiteral("EVENTOS"),  // dialogs and pickers of an open form
};

// A form closed with its window's own close button (its frame's in the main
// window, the window manager's for a window of its own) unloads as through
// its own way out: the main toolbar shows again and the main window takes
// commands.
TEST_P(EveryForm, ClosesWithItsWindowsCloseButton) {
  const Opening& o = GetParam();
  if (o.build || ClosesItself.contains(o.name) || o.name == QLatin1String("inicio"))
    GTEST_SKIP() << "opened by its caller, closes itself, or is the main window";
  prepare(o.name, common::servicos().pastadocumentos());
  ASSERT_FALSE(janela().Toolbar1->isHidden());
  QPointer<ui::FormBase> form = show(o);
  ASSERT_TRUE(form);
  form->window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(form->window()));
  h.settle();
  ASSERT_TRUE(form && form->isVisible());
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
    sub->close();
  } else {
    // What the window manager sends a window whose close button is pressed.
    QCloseEvent fecha;
    QCoreApplication::sendEvent(form->window()->windowHandle(), &fecha);
  }
  h.settle();
  EXPECT_FALSE(form && form->isVisible()) << o.name.toStdString() << " stayed open";
  EXPECT_TRUE(janela().isEnabled());
  if (LeavesTheToolbar.contains(o.name)) return;
  EXPECT_FALSE(janela().Toolbar1->isHidden()) << o.name.toStdString() << " left the main toolbar hidden";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << o.name.toStdString() << " left a modal window";
}

// Forms whose Esc closes them from some of their fields only, each with the
// field the test presses it in. The others get it where the focus stands as
// they open.
struct EscField {
  const char* form;
  const char* field;
};
const EscField escFields[] = {
    {"LISTA", "M(0)"},      {"Vendedores", "t(3)"}, {"manutencao", "T"}, {"multas", "t(0)"},
    {"normas", "t(0)"},     {"pedidos", "t(0)"},    {"serv", "t(4)"},    {"cadastro1", "t(0)"},
    {"CHECKLIST", "T(0)"},  {"ident", "T(0)"},      {"custo", "T(0)"},  {"caixa", "T(0)"},
    {"baixar", "m(0)"},
};

// Forms that Esc leaves open, each with the reason.
struct StaysOpen {
  const char* form;
  const char* reason;
};
const StaysOpen staysOpenOnEsc[] = {
    {"spash", "the start-up picture: it has no keys"},
    {"modelo", "the start-up choice of the data model: Esc has no meaning on it"},
    {"Encerra", "the wait window: it closes when its wait ends"},
    {"suspend", "the ending window: Esc has no meaning on it"},
    {"leiame", "the news window: Esc has no meaning on it"},
    {"selecadmin", "the administrator picker of the login: Esc has no meaning on it"},
    {"cadsenha", "the user register: its boxes move on with Enter only"},
    {"cnab", "the collection file screen: its boxes move on with Enter only; Esc has no meaning"},
    {"Importcob", "the return import: no key closes it; its cost-centre box moves on with Enter only"},
    {"EVENTOS", "the audit report: Esc has no meaning on it"},
    {"Tarvendo", "the About window: it closes with its Ok"},
    {"Abertura", "the start page: it lives as long as the main window"},
    {"CADOB", "closes by its window's close box or after a pick; Esc has no meaning"},
    {"DISTRIBUIR", "its boxes move on with Enter only; Esc has no meaning"},
    {"EmailForm", "Esc has no meaning on the address picker"},
    {"FrmMain", "Esc has no meaning on the mail composer"},
    {"FrmNew", "Esc has no meaning on the plain message composer"},
    {"Selecionar", "the web-flag picker closes with its Ok or its close box; Esc has no meaning"},
    {"abreviaturas", "Esc has no meaning on this form"},
    {"andamento", "its boxes move on with Enter only; Esc has no meaning"},
    {"apagemail", "Esc has no meaning on this form"},
    {"arqredf", "the REDF form: its period boxes move on with Enter only; it closes with its close picture"},
    {"atalhos", "the shortcuts window: Esc has no meaning on it"},
    {"brow", "the browser closes with its own button or close box; Esc has no meaning"},
    {"consenso", "Esc has no meaning on this form"},
    {"dicas", "the tips window: Esc has no meaning on it"},
    {"editardocs", "Esc has no meaning on this form"},
    {"egpan", "its boxes move on with Enter only; Esc has no meaning"},
    {"exportar", "its boxes move on with Enter only; Esc has no meaning"},
    {"Gerador", "the Sintegra screen closes with its close box; Esc has no meaning"},
    {"fontes", "its boxes have no key handling of their own, Esc included"},
    {"frmEmail", "Esc has no meaning on the junk-mail form"},
    {"inspecoes", "its boxes move on with Enter only; Esc has no meaning"},
    {"invoices", "its boxes move on with Enter only; Esc has no meaning"},
    {"itemlista", "the service-list register: its boxes move on with Enter only; Esc has no meaning"},
    {"lista1", "Esc has no meaning on this form"},
    {"listaequip", "Esc in its boxes closes it, but its boxes' keys are not built yet"},
    {"municipios", "Esc has no meaning on the municipality picker"},
    {"observacoes", "Esc has no meaning on this form"},
    {"pesquisa", "its boxes move on with Enter only; Esc has no meaning"},
    {"respon", "its boxes move on with Enter only; Esc has no meaning"},
    {"transfer", "Esc has no meaning on this form"},
    {"valvula", "Ctrl+Q closes it; Esc does nothing"},
};

// The login: Esc in its boxes ends the program.
const QStringList EndsTheProgramOnEsc{QStringLiteral("senhas")};

// The product picker: Esc hides it for the form that asked, which keeps the
// main toolbar hidden.
const QStringList HidesForItsCallerOnEsc{QStringLiteral("selcpro")};

template <class Row, std::size_t N>
const Row* rowOf(const Row (&table)[N], const QString& form) {
  for (const Row& r : table)
    if (form == QLatin1String(r.form)) return &r;
  return nullptr;
}

// Esc pressed in a form closes it where its keys say so, as its own way out
// does: the main toolbar shows again and the main window takes commands.
TEST_P(EveryForm, ClosesWithEscWhereItsKeysSaySo) {
  const Opening& o = GetParam();
  if (o.build || ClosesItself.contains(o.name) || o.name == QLatin1String("inicio"))
    GTEST_SKIP() << "opened by its caller, closes itself, or is the main window";
  prepare(o.name, common::servicos().pastadocumentos());
  QPointer<ui::FormBase> form = show(o);
  ASSERT_TRUE(form);
  form->window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(form->window()));
  h.settle();
  ASSERT_TRUE(form && form->isVisible());
  QWidget* alvo = QApplication::focusWidget();
  if (const EscField* campo = rowOf(escFields, o.name)) {
    alvo = form->control(QString::fromLatin1(campo->field));
    ASSERT_TRUE(alvo) << o.name.toStdString() << " has no control " << campo->field;
    alvo->setFocus(Qt::OtherFocusReason);
    h.settle();
  }
  if (!alvo || alvo->window() != form->window()) alvo = form;
  const std::string onde = (alvo->objectName().isEmpty() ? QString::fromLatin1(alvo->metaObject()->className())
                                                         : alvo->objectName())
                               .toStdString();
  try {
    QTest::keyClick(alvo, Qt::Key_Escape);
    h.settle();
    EXPECT_FALSE(EndsTheProgramOnEsc.contains(o.name)) << o.name.toStdString() << " no longer ends the program on Esc";
  } catch (const ui::ProgramEnded&) {
    EXPECT_TRUE(EndsTheProgramOnEsc.contains(o.name)) << o.name.toStdString() << " ended the program on Esc in " << onde;
    return;
  }
  if (const StaysOpen* fica = rowOf(staysOpenOnEsc, o.name)) {
    EXPECT_TRUE(form && form->isVisible()) << o.name.toStdString() << " now closes with Esc (" << fica->reason
                                           << "): take it off staysOpenOnEsc";
    return;
  }
  EXPECT_FALSE(form && form->isVisible()) << o.name.toStdString() << " stayed open on Esc in " << onde;
  EXPECT_TRUE(janela().isEnabled());
  if (LeavesTheToolbar.contains(o.name) || HidesForItsCallerOnEsc.contains(o.name)) return;
  EXPECT_FALSE(janela().Toolbar1->isHidden()) << o.name.toStdString() << " left the main toolbar hidden";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << o.name.toStdString() << " left a modal window";
}

// Every table refuses every write, its trigger raising a text as a server
// writes one.
const QString ServerText = QStringLiteral("ERROR:  value too long for type character varying(10)");

class EveryFormsRefusedWrites : public Forms, public ::testing::WithParamInterface<Opening> {
 protected:
  void SetUp() override {
    Forms::SetUp();
    widestRows(database());
    h.dialogs().setYesToUnscripted(true);
  }
  // After the form's own rows are in.
  void refuseEveryWrite() {
    for (const db::TableDef* t : db::schema().tables())
      testsupport::recusaescrita(database(), t->catalog, t->name,
                                 {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")}, ServerText);
  }
};

// The roads that save or delete what the form shows: its buttons, and its
// menus' actions (a save on F2 is one).
bool savesOrDeletes(const QString& text, const QString& toolTip, const QString& name) {
  static const QRegularExpression road(QStringLiteral("salva|salve|grava|grave|exclu|apaga|apague|deleta"),
                                       QRegularExpression::CaseInsensitiveOption);
  return road.match(text).hasMatch() || road.match(toolTip).hasMatch() || road.match(name).hasMatch();
}

// One such road, and how a user takes it.
struct Road {
  QPointer<QObject> control;
  QString where;
  bool usable() const {
    if (auto* b = qobject_cast<QAbstractButton*>(control.data())) return b->isVisible() && b->isEnabled();
    auto* a = qobject_cast<QAction*>(control.data());
    return a && a->isVisible() && a->isEnabled();
  }
  void take() const {
    if (auto* b = qobject_cast<QAbstractButton*>(control.data()))
      b->click();
    else if (auto* a = qobject_cast<QAction*>(control.data()))
      a->trigger();
  }
};

QList<Road> roadsOf(ui::FormBase& form) {
  QList<Road> roads;
  for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
    if (savesOrDeletes(b->text(), b->toolTip(), b->objectName()))
      roads.append({b, QStringLiteral("on %1 (\"%2\")").arg(b->objectName(), b->text())});
  for (QMenu* m : form.findChildren<QMenu*>())
    for (QAction* a : m->actions())
      if (!a->menu() && !a->isSeparator() && savesOrDeletes(a->text(), a->toolTip(), a->objectName()))
        roads.append({a, QStringLiteral("on the menu's \"%1\"").arg(a->text())});
  return roads;
}

// A text each box takes as a user's: a number in a number box, an amount
// in an amount box, today in a date box, the mask's own digits in a masked
// box, else "1".
QString typedFor(const QLineEdit& e, const QDate& hoje) {
  if (const std::optional<ui::NumberBox> tipo = ui::numberBoxOf(e))
    return *tipo == ui::NumberBox::Amount ? QStringLiteral("1,00") : QStringLiteral("1");
  static const QRegularExpression data(QStringLiteral("^(data|dt|dia|vencimento|venc|emiss[ãa]o)\\b"), captionOptions);
  const auto* mascarada = qobject_cast<const ui::MaskedEdit*>(&e);
  const QString mascara = mascarada ? mascarada->mask() : QString();
  if (mascara == QLatin1String("##/##/####") || (mascara.isEmpty() && data.match(ui::captionOf(e)).hasMatch()))
    return hoje.toString(QStringLiteral("dd/MM/yyyy"));
  if (mascara == QLatin1String("##/####")) return hoje.toString(QStringLiteral("MM/yyyy"));
  if (!mascara.isEmpty()) return QString(mascara).replace(u'#', u'1').replace(u'9', u'1');
  return QStringLiteral("1");
}

// Every form's save and delete roads (its buttons and its menus' actions)
// taken while every table refuses every write, as the form opens and again
// with every box the user types in filled with what its kind takes (so
// that more saves get past their own checks to the database): each
// message says what was not done in the user's words, never the server's
// text, English or a bare number; a refusal leaves the form open with what
// its boxes held as it wrote, and is never followed by a success.
TEST_P(EveryFormsRefusedWrites, TellARefusalInTheUsersWordsAndKeepWhatWasNotSaved) {
  const Opening& o = GetParam();
  if (ClosesItself.contains(o.name)) GTEST_SKIP() << o.name.toStdString() << " closes itself as it opens";
  // A failure no road caught reaches the user only through the
  // application's guard, as "Erro: N - ...", saying nothing of what was not
  // done: every road catches its own.
  QStringList escaped;
  const auto guarded = [&](const std::function<void()>& act) {
    try {
      act();
    } catch (const ui::ProgramEnded&) {
      throw;
    } catch (const std::exception& e) {
      escaped << platform::errorText(e);
    }
  };
  QPointer<ui::FormBase> form;
  try {
    prepare(o.name, common::servicos().pastadocumentos());
    refuseEveryWrite();
    guarded([&] { form = show(o); });
  } catch (const ui::ProgramEnded&) {
    GTEST_SKIP() << o.name.toStdString() << " ends the program as it opens over a database that refuses writes";
  }
  const auto check = [&](qsizetype from, const QString& where) {
    QStringList refusals;
    for (const QString& text : escaped)
      ADD_FAILURE() << o.name.toStdString() << " " << where.toStdString()
                    << " let a failure through to the application's handler: \"" << text.toStdString() << "\"";
    escaped.clear();
    bool success = false;
    const QList<ui::ShownDialog>& shown = h.dialogs().shown();
    for (qsizetype i = from; i < shown.size(); ++i) {
      const QString& text = shown.at(i).text;
      if (shown.at(i).kind != ui::DialogKind::Message && shown.at(i).kind != ui::DialogKind::Question) continue;
      if (const QString leak = testsupport::defeitodoaviso(text); !leak.isEmpty())
        ADD_FAILURE() << o.name.toStdString() << " " << where.toStdString() << " showed " << leak.toStdString() << ": \""
                      << text.toStdString() << "\"";
      if (text.contains(QStringLiteral("recusou a gravação"))) refusals << text;
      else if (!refusals.isEmpty() && text.contains(QLatin1String("sucesso"), Qt::CaseInsensitive)) success = true;
    }
    EXPECT_FALSE(success) << o.name.toStdString() << " " << where.toStdString() << " told a success after the refusal \""
                          << refusals.value(0).toStdString() << "\"";
    return !refusals.isEmpty();
  };
  check(0, QStringLiteral("as it opened"));
  if (!form) GTEST_SKIP() << o.name.toStdString() << " unloaded itself in Form_Load";
  form->window()->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(form->window()));
  h.settle();
  const QList<Road> roads = roadsOf(*form);
  // Takes the road and tells whether the database's refusal was told;
  // false when the program ended (a failure).
  bool ended = false;
  const auto press = [&](const Road& r, const QString& where) {
    const qsizetype from = h.dialogs().shown().size();
    try {
      guarded([&] {
        r.take();
        h.settle();
      });
    } catch (const ui::ProgramEnded&) {
      ADD_FAILURE() << o.name.toStdString() << " ended the program " << where.toStdString();
      ended = true;
      return false;
    }
    return check(from, where);
  };
  // What the boxes show, each to be shown again after a refusal: the same
  // text, or the text as the form normalises it (a code with its zeros, an
  // amount with its decimals), never emptied or replaced.
  using Shown = QList<QPair<QPointer<QLineEdit>, QString>>;
  const auto shownNow = [&] {
    Shown shown;
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
      if (e->isVisible() && !e->text().trimmed().isEmpty()) shown.append({e, e->text()});
    return shown;
  };
  // What they held as the form wrote to the database, which refused it:
  // what the form itself put in them before its write included.
  std::optional<Shown> atTheWrite;
  database().watchStatements([&](const QString& sql, const db::Params&) {
    static const QRegularExpression escrita(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (!atTheWrite && form && escrita.match(sql).hasMatch()) atTheWrite = shownNow();
  });
  struct Unwatch {
    db::Database& d;
    ~Unwatch() { d.watchStatements({}); }
  } unwatch{database()};
  const auto keptOver = [&](const Shown& before, const QString& where) {
    for (const auto& [edit, value] : atTheWrite.value_or(before)) {
      if (!edit) continue;
      const QString now = edit->text().trimmed();
      EXPECT_TRUE(!now.isEmpty() && now.contains(value.trimmed(), Qt::CaseInsensitive))
          << o.name.toStdString() << " changed " << edit->objectName().toStdString() << " from \"" << value.toStdString()
          << "\" to \"" << edit->text().toStdString() << "\" over the refusal " << where.toStdString();
    }
  };
  for (const Road& r : roads) {
    if (!form || !form->isVisible()) break;
    if (!r.usable()) continue;
    const Shown asOpened = shownNow();
    atTheWrite.reset();
    if (press(r, r.where)) {
      ASSERT_TRUE(form && form->isVisible()) << o.name.toStdString() << " closed over the refusal " << r.where.toStdString();
      keptOver(asOpened, r.where);
    }
    if (ended) break;
    // Again with every box the user may type in filled with what its kind
    // takes, as a save that reaches the database is: the refusal keeps
    // what the user typed.
    if (!form || !form->isVisible() || !r.usable()) continue;
    // The boxes a user types in: shown, editable, no combo box's or spin
    // box's own editor.
    for (QLineEdit* e : form->findChildren<QLineEdit*>())
      if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
          !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && e->text().trimmed().isEmpty())
        e->setText(typedFor(*e, ui::clock().today()));
    h.settle();
    const Shown typed = shownNow();
    const QString typedWhere = r.where + QStringLiteral(" with its boxes filled");
    atTheWrite.reset();
    if (!press(r, typedWhere)) {
      if (ended) break;
      continue;
    }
    ASSERT_TRUE(form && form->isVisible()) << o.name.toStdString() << " closed over the refusal " << typedWhere.toStdString();
    keptOver(typed, typedWhere);
  }
}

std::string testName(const ::testing::TestParamInfo<Opening>& info) {
  std::string n = info.param.name.toStdString();
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
}

INSTANTIATE_TEST_SUITE_P(Registered, EveryForm, ::testing::ValuesIn(registeredForms()), testName);
INSTANTIATE_TEST_SUITE_P(Built, EveryForm, ::testing::ValuesIn(builtForms()), testName);
INSTANTIATE_TEST_SUITE_P(Registered, EveryFormsGrids, ::testing::ValuesIn(registeredForms()), testName);
INSTANTIATE_TEST_SUITE_P(Built, EveryFormsGrids, ::testing::ValuesIn(builtForms()), testName);
INSTANTIATE_TEST_SUITE_P(Registered, EveryFormsRefusedWrites, ::testing::ValuesIn(registeredForms()), testName);

// The tax-file windows the note forms open modally ("Criar Arquivos REDF",
// "Criar Arquivo Sintegra"), opened as the user meets them: a modal window
// of its own placed over the form area, wholly on the screen, title bar
// included, with nothing cut.
TEST_F(Forms, TheTaxFileWindowsOpenModallyWholeOnTheScreen) {
  h.setRealModals(true);
  for (const char* nome : {"arqredf", "Gerador"}) {
    SCOPED_TRACE(nome);
    QStringList faults;
    whenModalIsUp([&](QWidget* janela) {
      auto* form = qobject_cast<ui::FormBase*>(janela);
      if (!form) {
        faults << QStringLiteral("the modal window is no form");
        janela->close();
        return;
      }
      h.settle();
      const QRect frame = screenFrame(*janela);
      if (!QRect(QPoint(0, 0), Screen).contains(frame))
        faults << QStringLiteral("%1: stands at %2,%3 to %4,%5, past the screen of %6x%7")
                      .arg(form->objectName())
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.right())
                      .arg(frame.bottom())
                      .arg(Screen.width())
                      .arg(Screen.height());
      faults += layoutcheck::widgetFaults(*form);
      form->closeForm();
    });
    ui::forms().show(QString::fromLatin1(nome), ui::ShowMode::Modal);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n  ")).toStdString();
  }
}

// The form classes the sources declare, as namespace::Class.
QStringList declaredFormClasses() {
  QStringList classes;
  // Namespaces opened and closed, braces, and form classes, in the order they come.
  const QRegularExpression token(
      QStringLiteral(R"(namespace\s+(\w+)\s*\{|\{|\}|\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(?:ui::)?FormBase\b)"));
  QDirIterator it(QStringLiteral(TARVENDO_SOURCE_DIR "/src"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    if (!f.open(QIODevice::ReadOnly)) continue;
    QStringList scope;  // one entry a brace open: the namespace's name, or "" for any other brace
    for (auto m = token.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
      const QRegularExpressionMatch t = m.next();
      if (!t.captured(1).isEmpty()) {
        scope << t.captured(1);
      } else if (t.captured(0) == QLatin1String("{")) {
        scope << QString();
      } else if (t.captured(0) == QLatin1String("}")) {
        if (!scope.isEmpty()) scope.removeLast();
      } else {
        QStringList names;
        for (const QString& n : scope)
          if (!n.isEmpty()) names << n;
        names << t.captured(2);
        classes << names.join(QStringLiteral("::"));
      }
    }
  }
  classes.sort();
  return classes;
}

// The note form in each of its document types, as it opens, maximised and
// restored: nothing cut, the folded billing worklist over none of the
// header's boxes or captions, room for two whole rows of the note's lines
// and each of its panels inside it; then its close button closes it.
TEST_F(Forms, TheNoteFormFitsInEachOfItsStates) {
  // What the header's worklist covers of the form's other widgets, folded.
  const auto cobertos = [](ui::FormBase& form) {
    QStringList faults;
    QWidget* lista = form.control(QStringLiteral("grfd"));
    if (!lista || !lista->isVisible()) return faults;
    const QRect sobre(lista->mapTo(&form, QPoint(0, 0)), lista->size());
    for (QWidget* w : form.findChildren<QWidget*>()) {
      if (!w->isVisible() || w == lista || lista->isAncestorOf(w) || w->isAncestorOf(lista) || !w->children().isEmpty())
        continue;
      if (w->window() != form.window() || w->objectName().isEmpty()) continue;
      const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
      if (r.intersects(sobre))
        faults << QStringLiteral("%1 lies under the folded worklist").arg(layoutcheck::pathOf(*w, form));
    }
    return faults;
  };
  // Room for whole rows of the lines grid.
  const auto linhas = [](ui::FormBase& form) {
    QStringList faults;
    auto* grade = form.control<QTableView>(QStringLiteral("grd(0)"));
    if (!grade) return QStringList{QStringLiteral("no lines grid grd(0)")};
    const int linha = grade->verticalHeader()->defaultSectionSize();
    if (grade->viewport()->height() < 2 * linha)
      faults << QStringLiteral("the lines grid shows %1 px, less than two whole rows of %2 px").arg(grade->viewport()->height()).arg(linha);
    return faults;
  };
  common::configuracoes().configuracao[54] = 6;
  common::configuracoes().configuracao[58] = 6;
  // The goods notes: printed (1, 2), NF-e (3) and NFC-e (5); the service
  // invoice's RPS (4).
  for (const int tipo : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(tipo);
    common::shared().tiponota = tipo;
    ui::forms().show(QStringLiteral("pedidos"), ui::ShowMode::Free);
    QPointer<ui::FormBase> form = ui::forms().loaded(QStringLiteral("pedidos"));
    ASSERT_TRUE(form);
    form->window()->activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(form->window()));
    h.settle();
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_TRUE(sub);
    QStringList faults = faultsOf(*form) + cobertos(*form) + linhas(*form);
    // Maximised, then restored: back to a window inside the area.
    sub->showMaximized();
    h.settle();
    faults += faultsOf(*form);
    sub->showNormal();
    h.settle();
    for (const QString& f : faultsOf(*form) + cobertos(*form) + linhas(*form)) faults << QStringLiteral("restored: ") + f;
    if (!janela().mdi->viewport()->rect().contains(sub->geometry()))
      faults << QStringLiteral("restored, it stands at %1,%2 to %3,%4, past the form area")
                    .arg(sub->x())
                    .arg(sub->y())
                    .arg(sub->geometry().right())
                    .arg(sub->geometry().bottom());
    // A note's total beside its Total box, as wide as a large note's: the
    // window stays inside the area.
    if (auto* total = form->control<QLabel>(QStringLiteral("Label9"))) {
      const QString antes = total->text();
      total->setText(QStringLiteral("R$ 9.999.999,99"));
      h.settle();
      for (const QString& f : faultsOf(*form)) faults << QStringLiteral("with a large total: ") + f;
      total->setText(antes);
    } else {
      faults << QStringLiteral("no total label Label9");
    }
    // Each amount beside the note's total shows a large note's figures whole.
    if (auto* total = form->control<QLabel>(QStringLiteral("Label9")); total && total->parentWidget()) {
      QWidget* valores = total->parentWidget();
      for (auto* caixa : valores->findChildren<ui::MaskedEdit*>())
        if (caixa->isVisibleTo(valores) && caixa->width() < ui::boxWidthForText(*caixa, QStringLiteral("9.999.999,99")))
          faults << QStringLiteral("the totals box %1 is %2 px wide, too narrow for 9.999.999,99")
                        .arg(caixa->objectName())
                        .arg(caixa->width());
    }
    // An electronic document's access key shows its 44 digits whole.
    if (auto* chave = form->control<QLineEdit>(QStringLiteral("t(44)")); chave && chave->isVisible() &&
                                                                          chave->width() < ui::boxWidthForChars(*chave, 44))
      faults << QStringLiteral("the access key box t(44) is %1 px wide, too narrow for its 44 digits (%2 px)")
                    .arg(chave->width())
                    .arg(ui::boxWidthForChars(*chave, 44));
    // Each of its panels shown in turn, over the form as it opens.
    for (const char* nome : {"vbf", "vbActiveContainer1", "vbact", "vbActiveContainer6", "Frame8", "vbActiveContainer5", "panvisio",
                             "panserv", "panserv1", "PANNATURA", "vbacc", "vbActiveContainer2", "vbActiveC7"}) {
      QWidget* painel = form->control(QString::fromLatin1(nome));
      if (!painel) {
        faults << QStringLiteral("no panel %1").arg(QString::fromLatin1(nome));
        continue;
      }
      const bool visivel = painel->isVisible();
      painel->show();
      painel->raise();
      h.settle();
      for (const QString& f : faultsOf(*form)) faults << QStringLiteral("with %1 shown: ").arg(QString::fromLatin1(nome)) + f;
      if (!form->rect().contains(QRect(painel->mapTo(form, QPoint(0, 0)), painel->size())))
        faults << QStringLiteral("the panel %1 reaches past the form").arg(QString::fromLatin1(nome));
      painel->setVisible(visivel);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " fault(s) on the note form of type " << tipo << ":\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
    sub->close();
    h.settle();
    EXPECT_FALSE(form && form->isVisible()) << "the close button left the note form of type " << tipo << " open";
  }
}

// The forms the main window's menu opens modally, opened as their menu
// items open them (the toolbar hidden just before where the item says so):
// a window of their own, placed by the program below the toolbar, whole on
// the screen.
// The sales chart with its region list shown beside the grouping options:
// every caption of its top row stays whole.
TEST_F(Forms, TheSalesChartKeepsItsCaptionsWholeWithTheRegionList) {
  db::connections().get(QStringLiteral("BNC5")).execute(
      QStringLiteral("INSERT INTO REGIOES (regiao) VALUES ('METROPOLITANA 1'), ('LITORAL NORTE')"));
  QPointer<ui::FormBase> form = show({QStringLiteral("grafvendas"), {}, {}});
  ASSERT_TRUE(form);
  h.settle();
  auto* porregiao = form->findChild<QRadioButton*>(QStringLiteral("opg(1)"));
  ASSERT_NE(porregiao, nullptr);
  QTest::mouseClick(porregiao, Qt::LeftButton);
  h.settle();
  ASSERT_TRUE(form->findChild<QComboBox*>(QStringLiteral("Combo1"))->isVisible());
  EXPECT_EQ(faultsOf(*form), QStringList());
  form->close();
}

// The stock chart's bars of a product's sales by salesman, a dozen of them
// as a year gives: each label under its bar whole, none cut short.
TEST_F(Forms, TheStockChartsBarLabelsShowWhole) {
  QPointer<ui::FormBase> form = show({QStringLiteral("cgrafic"), {}, {}});
  ASSERT_TRUE(form);
  h.settle();
  auto* grafico = form->findChild<charts::ControleGrafico*>();
  ASSERT_NE(grafico, nullptr);
  charts::ModeloGrafico m;
  for (int i = 1; i <= 12; ++i) {
    m.valores.push_back(i * 7);
    m.rotulos << QStringLiteral("Quant: %1 - Vend:%2").arg(i * 7).arg(i, 4, 10, QLatin1Char('0'));
  }
  m.titulo = QStringLiteral("Gráfico: Venda de Produtos por Vendedor  de: 01/01/2024 à 31/12/2024 Produto: EX0001");
  grafico->setModelo(m);
  h.settle();
  // The labels written on the chart, the axis's or the chart's own, as they show.
  QStringList rotulos;
  for (QGraphicsItem* i : grafico->scene()->items()) {
    QString texto;
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(i)) texto = t->toPlainText();
    if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(i)) texto = t->text();
    if (i->isVisible() && texto.startsWith(QStringLiteral("Quant:"))) {
      rotulos << texto;
      const QRectF onde = i->sceneBoundingRect();
      EXPECT_TRUE(grafico->sceneRect().contains(onde)) << texto.toStdString();
      EXPECT_GE(onde.top(), grafico->chart()->plotArea().bottom()) << texto.toStdString();
    }
  }
  rotulos.sort();
  QStringList esperados = m.rotulos;
  esperados.sort();
  EXPECT_EQ(rotulos, esperados);
  form->close();
}

// Harbora's boxes of a damaged catalog at their longest, a damage in every
// table of a catalog and a recovery that lost rows of many tables: each box
// stands inside the screen with its whole text, nothing to scroll.
TEST_F(Forms, HarborasRepairBoxesFitTheScreenWithTheirWholeText) {
  const QString catalogo = QStringLiteral("mestre1");
  harbora::ResultadoReparo reparo;
  reparo.catalogo = catalogo;
  std::vector<harbora::LinhasPerdidas> perdidas;
  const bool embutido = database().backend() == db::Backend::Sqlite;
  const db::Rows raizes = embutido ? database().selectNative(QStringLiteral("SELECT rootpage FROM mestre1.sqlite_schema WHERE type = 'table'"))
                                   : db::Rows{};
  for (const db::TableDef* t : db::schema().tablesOf(catalogo)) {
    perdidas.push_back({t->name, 58, 5000, true, false});
    if (!embutido) reparo.restantes << t->name.toLower() + QStringLiteral(" bloco 7: line pointer out of range");
  }
  for (const QVariant& raiz : raizes.values)
    reparo.restantes << QStringLiteral("Tree %1 page %1 cell 0: invalid page number").arg(raiz.toInt());
  reparo.restantes << QStringLiteral("Page 9 is never used");
  const QString danificado = dados.filePath(QStringLiteral("banco de dados/mestre1.db.danificado-20240315100000"));
  ui::ProductionDialogs real;
  const QRect tela(QPoint(0, 0), Screen);
  for (const QString& texto : {harbora::textodoreparo(reparo, database()), harbora::textodarecuperacao(catalogo, danificado, perdidas)}) {
    SCOPED_TRACE(texto.left(60).toStdString());
    bool visto = false;
    whenModalIsUp([&](QWidget* caixa) {
      visto = true;
      EXPECT_TRUE(tela.contains(screenFrame(*caixa))) << screenFrame(*caixa).width() << "x" << screenFrame(*caixa).height();
      EXPECT_EQ(caixa->findChild<QWidget*>(QStringLiteral("messageScroll")), nullptr) << "the text does not show whole";
      QTest::keyClick(caixa, Qt::Key_Return);
    });
    real.msgBox(texto, ui::vbExclamation, QStringLiteral("Atenção"));
    EXPECT_TRUE(visto);
  }
}

TEST_F(Forms, TheFormsTheMenuOpensModallyFitWhereTheyOpen) {
  QList<std::pair<QString, bool>> modais;  // each form, and whether its first item hides the toolbar
  for (const shell::ItemMenu& item : shell::itensmenu())
    if (item.exibicao == shell::Exibicao::Modal && !item.formulario.isEmpty() &&
        std::none_of(modais.begin(), modais.end(), [&](const auto& m) { return m.first == item.formulario; }))
      modais.append({item.formulario, item.barra != shell::Barra::Mantida});
  ASSERT_TRUE(std::any_of(modais.begin(), modais.end(), [](const auto& m) { return m.first == QLatin1String("devolucao"); }));
  h.setRealModals(true);
  QStringList vistos;
  for (const auto& [nome, ocultabarra] : modais) {
    SCOPED_TRACE(nome.toStdString());
    prepare(nome, common::servicos().pastadocumentos());
    QStringList faults;
    bool visto = false;
    whenModalIsUp([&](QWidget* janela) {
      auto* form = qobject_cast<ui::FormBase*>(janela);
      if (!form) {
        janela->close();
        return;
      }
      visto = true;
      h.settle();
      faults = faultsOf(*form);
      acceptByDesign(nome, faults);
      form->closeForm();
    });
    if (ocultabarra) common::barraprincipal(false);
    ui::forms().show(nome, ui::ShowMode::Modal);
    h.settle();
    if (!visto) continue;  // it closed itself as it opened, with nothing to show
    vistos << nome;
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " fault(s) on " << nome.toStdString() << " opened modally:\n  "
                                  << faults.join(QStringLiteral("\n  ")).toStdString();
    janela().activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&janela()));
    h.settle();
  }
  for (const char* nome : {"abastec", "replan", "devolucao"})
    EXPECT_TRUE(vistos.contains(QLatin1String(nome))) << nome << " did not open";
}

TEST_F(Forms, EveryFormClassOfTheSourcesIsOpenedByTheseTests) {
  QStringList opened;
  for (const Opening& o : builtForms()) opened << o.className;
  for (const QString& name : ui::forms().names()) {
    QPointer<ui::FormBase> form;
    try {
      prepare(name, common::servicos().pastadocumentos());
      form = ui::forms().get(name);
    } catch (const std::exception&) {
    }
    // A form opens the classes it is built on too (a sheet's shared base).
    for (const QMetaObject* m = form ? form->metaObject() : nullptr; m && m != &ui::FormBase::staticMetaObject;
         m = m->superClass())
      opened << QString::fromLatin1(m->className());
  }
  const QStringList declared = declaredFormClasses();
  ASSERT_FALSE(declared.isEmpty()) << "no form class found under " TARVENDO_SOURCE_DIR "/src";
  QStringList missed;
  for (const QString& c : declared) {
    if (!opened.contains(c)) missed << c;
  }
  EXPECT_TRUE(missed.isEmpty()) << "form classes neither registered by wiring::registerForms nor built in builtForms(): "
                                << missed.join(QStringLiteral(", ")).toStdString()
                                << " (a class without Q_OBJECT reads as ui::FormBase and is missed too)";
}

}  // namespace
