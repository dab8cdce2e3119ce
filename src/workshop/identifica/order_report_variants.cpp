/*
 * Prints the service-order reports, from the menu items, the label button and the "Escolha" panel
 * that its constructor adds to the sheet. Most prints take the staging lock, clear the report
 * request, stage the order typed in t[0] and then fill the request from a row of a table and open
 * the print dialog. The material requisition and the attributed services skip lock and staging.
 * The report request is one object shared through common::relatorio(), so it is cleared before
 * anything writes to it. Print errors end as a message in executa and do not leave the click
 * handler.
 */
#include "workshop/identifica/order_report_variants.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <functional>
#include <iterator>
#include <optional>

#include "common/executaprocedure.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "registers/service_order_staging.h"
#include "workshop/component_checklist_record.h"
#include "workshop/identifica/identifica.h"

namespace workshop {
namespace {

const QString kTitulo = QStringLiteral("Relatório de Ordem de Serviço");

// This and the next three selections fix all four service flags, so an item can match only one of
// them. An item with RECARGA and PINTURA true and the other two false is printed by
// kRecargaPintura and left out of kRecargas; leaving a flag out of one text would let the lists
// overlap.
const char* const kRecargas =
    "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = true AND {NOVA HIDRO.TESTE} = FALSE AND "
    "{NOVA HIDRO.PINTURA} = FALSE";
const char* const kPrimeiroNivel =
    "{NOVA HIDRO.INSPEÇAO} = true AND {NOVA HIDRO.RECARGA} = false AND {NOVA HIDRO.TESTE} = FALSE AND "
    "{NOVA HIDRO.pintura} = FALSE";
const char* const kRecargaPrimeiroNivel =
    "{NOVA HIDRO.INSPEÇAO} = true AND {NOVA HIDRO.RECARGA} = true AND {NOVA HIDRO.TESTE} = FALSE AND "
    "{NOVA HIDRO.pintura} = FALSE";
const char* const kRecargaPintura =
    "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.RECARGA} = TRUE AND {NOVA HIDRO.TESTE} = FALSE AND "
    "{NOVA HIDRO.PINTURA} = TRUE";

// One print described as data: imprimevariante(const Linha&) turns it into a report request.
// selecao and relat are read as UTF-8 because they hold accented letters, while modelo is read as
// Latin-1 and so should stay plain ASCII.
struct Linha {
  // The lookup key of kVariantes, equal to the object name of the menu item or button. In kPorTipo
  // it is not read, since the row is chosen by position there.
  const char* controle;
  const char* modelo;
  const char* titulo;  // null: the service order's
  // Empty means the selection the staging put in the request is kept.
  const char* selecao;
  // Empty means no heading is passed and formula1 is left as it is.
  const char* relat;
};

// The staged variants, by the control that prints each.
const Linha kVariantes[] = {
    {"i", "hidro", nullptr, "", ""},
    {"ireca", "hidron1", nullptr, kRecargas, "RELATÓRIO DE RECARGAS"},
    {"mprnv", "hidron1", nullptr, kPrimeiroNivel, "RELATÓRIO DE MANUTENÇÃO PRIMEIRO NIVEL"},
    {"pntura", "hidron1", nullptr, kRecargaPrimeiroNivel, "RELATÓRIO DE RECARGAS"},
    {"iteste", "hidron1", nullptr, kRecargaPintura, "RELATÓRIO DE RECARGA E PINTURA"},
    {"irtp", "hidron3", nullptr, "{NOVA HIDRO.INSPEÇAO} = FALSE AND {NOVA HIDRO.TESTE} = true",
     "RELATÓRIO DE RECARGAS/TESTE/PINTURA"},
    {"iinsp", "hidron7", nullptr, "", "RELATÓRIO DE INSPEÇÕES"},
    {"umavez", "hidrox", "Total De Equipamentos do cliente", "", ""},
    {"CommandXPFree7", "etiq1515", nullptr, "", ""},
};

// "Por Tipo", by the option of "Escolha"; the last one with none ticked.
const Linha kPorTipo[] = {
    {"opt(0)", "hidron3", nullptr, "{NOVA HIDRO.tipo} = 'CO2' OR {NOVA HIDRO.tipo} = 'N2' OR {NOVA HIDRO.tipo} = 'AMP'",
     "ALTA PRESSAO"},
    {"opt(1)", "hidron3", nullptr,
     "{NOVA HIDRO.tipo} = 'AG' OR {NOVA HIDRO.tipo} = 'PQS' OR {NOVA HIDRO.tipo} = 'ESA' OR {NOVA HIDRO.tipo} = 'ABC' OR "
     "{NOVA HIDRO.tipo} = 'BC'",
     "PRESSURIZADOS"},
    {"opt(2)", "hidron3", nullptr,
     "{NOVA HIDRO.tipo} = 'PQSI' OR {NOVA HIDRO.tipo} = 'AP' OR {NOVA HIDRO.tipo} = 'ESAM' OR {NOVA HIDRO.tipo} = 'ESA MECA'",
     "A PRESSURIZAR"},
    {"opt(3)", "hidron6", nullptr, "{NOVA HIDRO.tipo} = 'HD'", "HIDRANTES"},
    {"opt(4)", "hidron6", nullptr, "{NOVA HIDRO.tipo} = 'MG'", "MANGUEIRAS"},
    {"opt(5)", "hidron6", nullptr, "{NOVA HIDRO.tipo} = 'SP'", "SPRINKLERS"},
    {"opt(6)", "hidron6", nullptr, "{NOVA HIDRO.tipo} = 'PT'", "PORTAS CORTA-FOGO"},
    {"", "hidron1", nullptr, "", ""},
};

// Looks a control up by its exact, case-sensitive name. The pointer leads into the static table,
// so it stays valid and must not be deleted; an unknown name gives null.
const Linha* variante(const QString& controle) {
  for (const Linha& l : kVariantes)
    if (controle == QLatin1String(l.controle)) return &l;
  return nullptr;
}

// The wait pointer until the scope ends, on every path.
struct Ampulheta {
  // Qt stacks override cursors, so each set needs exactly one restore. Copying is deleted because
  // a copy would restore a second time without having set anything.
  Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
  Ampulheta(const Ampulheta&) = delete;
  Ampulheta& operator=(const Ampulheta&) = delete;
};

// The shared staging tables are this station's from the first staging step
// to the end of rendering; another station waits for them.
struct Trava {
  // Stays empty when there is no database; otherwise its destruction ends the lock together with
  // the scope. The prints create it inside the body given to executa, so a failure to get the lock
  // is reported like the other errors of the print.
  std::optional<db::StagingLock> trava;
  Trava() {
    if (db::Database* d = db::connections().database()) trava.emplace(*d);
  }
};

// Runs a print; what goes wrong on the way (another station keeping the
// staging too long, a statement, the print dialog) ends it with `aviso`,
// or with the error's own text when the print has no message of its own.
void executa(const QString& aviso, const std::function<void()>& corpo) {
  // The body runs here and now, not later, which is why callers may capture their local variables
  // by reference.
  try {
    corpo();
  } catch (const db::DbError& e) {
    // Another station's staging outlasting the wait is told as such.
    common::exibemensagem(aviso.isEmpty() || e.number() == db::err::Timeout ? e.description() : aviso);
  } catch (const std::exception& e) {
    // With no message of its own, a print shows the error's text; irtp and iteste pass one and so
    // show that text instead.
    common::exibemensagem(aviso.isEmpty() ? platform::errorText(e) : aviso);
  }
}

// Stages the order; false, with the reason shown, when nothing may be
// printed: a step failed (the staging showed its error) or no client has
// the order's first five characters.
bool estagia(const QString& ordem) {
  // The step that fills the staging tables. The code after it only finds out whether the failure
  // was a missing client, which is recognised by rsclientes being open and having no rows.
  if (registers::preparaordemservico(ordem)) return true;
  const db::RecordSet& clientes = db::sharedRecordSet(QStringLiteral("rsclientes"));
  if (clientes.isOpen() && clientes.count() == 0) common::exibemensagem(QStringLiteral("Cliente Não Cadastrado!"));
  return false;
}

// The request over what the staging left, and the print dialog: an empty
// selection keeps the staging's, an empty heading passes no relat.
void imprimevariante(const QString& modelo, const QString& titulo, const QString& selecao = {}, const QString& relat = {}) {
  // The shared request, which callers clear first. The empty cases below leave fields untouched,
  // so without that clearing a print with no heading could go out with the heading of the one
  // before it.
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = modelo;
  r.titulorelatorio = titulo;
  if (!selecao.isEmpty()) r.formulaselecao = selecao;
  // textLiteral turns the heading into a text constant of the report's formula language, so it
  // cannot be joined in as bare text.
  if (!relat.isEmpty()) r.formula1 = QStringLiteral("relat=") + report::textLiteral(relat);
  core::imprimerelatorio();
}

// A null titulo falls back to kTitulo; the empty selecao and relat pass through as empty strings,
// which the function above leaves out.
void imprimevariante(const Linha& l) {
  imprimevariante(QString::fromLatin1(l.modelo), l.titulo ? QString::fromUtf8(l.titulo) : kTitulo, QString::fromUtf8(l.selecao),
                  QString::fromUtf8(l.relat));
}

// The numeric value of a typed answer: its leading digits, 0 without any.
int valor(const QString& texto) {
  // Surrounding blanks are dropped first, so " 2024 " gives 2024. Reading then stops at the first
  // character that is not a digit: "2024/1" gives 2024, while "ano 2024" gives 0.
  const QString t = texto.trimmed();
  int n = 0;
  while (n < t.size() && n < 9 && t[n].isDigit()) ++n;
  // At most nine digits are taken, so the largest result, 999999999, still fits an int.
  return t.left(n).toInt();
}

}  // namespace

// The sheet becomes the QObject parent and so deletes this object, which keeps the reference
// folha_ valid for its whole life. The menus, pan2x with its grid layout and ch[0] are used here
// without a check, so the sheet must have built them before.
VariantesOrdem::VariantesOrdem(identifica& folha, ui::FormBuilder& b) : QObject(&folha), folha_(folha) {
  setObjectName(QStringLiteral("variantesordem"));
  using registers::itemmenu;
  // "&Requisição de Material" and the client's assets come before "&O.S".
  QMenu* imprimir = folha.findChild<QMenu*>(QStringLiteral("imprimir"));
  mater = itemmenu(imprimir, "mater", "&Requisição de Material", QKeySequence(Qt::CTRL | Qt::Key_M));
  todosdest = itemmenu(imprimir, "todosdest", "Imprimir Todos Patrimonios deste cliente");
  for (QAction* a : {mater, todosdest}) {
    imprimir->removeAction(a);
    imprimir->insertAction(folha.OS->menuAction(), a);
  }
  ptip = itemmenu(folha.OS, "ptip", "Por Tipo");
  mprnv = itemmenu(folha.OS, "mprnv", "Manutenção Pr Nivel");
  iinsp = itemmenu(folha.OS, "iinsp", "&Inspeções Locais", QKeySequence(Qt::Key_F6));
  ireca = itemmenu(folha.OS, "ireca", "&Recargas", QKeySequence(Qt::Key_F8));
  // The object names do not tell what is printed: pntura lists recharge with first-level
  // maintenance, and iteste below lists recharge with painting. The caption and the row of
  // kVariantes agree, so follow those when changing an item.
  pntura = itemmenu(folha.OS, "pntura", "R&ecarga/Manutenção Pr Nivel");
  iteste = itemmenu(folha.OS, "iteste", "Recarga/Pint&ura", QKeySequence(Qt::Key_F9));
  irtp = itemmenu(folha.OS, "irtp", "Recargas/&Teste/Pintura", QKeySequence(Qt::Key_F11));
  i = itemmenu(folha.OS, "i", "&Completo", QKeySequence(Qt::Key_F7));
  umavez = itemmenu(folha.OS, "umavez", "Layout para Trabalho", QKeySequence(Qt::CTRL | Qt::Key_T));
  relaservatt = itemmenu(folha.pprint, "relaservatt", "Relação de Serviços Atribuidos");

  CommandXPFree7 = b.add<QPushButton>(QStringLiteral("CommandXPFree7"), folha.pan2x);
  CommandXPFree7->setText(QStringLiteral("Etiqueta 6x2"));
  // The frame "Finalizar" has no room left on a 1366x768 screen: the label
  // button stands in the free column of "Manutenção", above "...", as low
  // as the boxes beside it.
  CommandXPFree7->setFixedHeight(folha.ch[0]->sizeHint().height());
  static_cast<QGridLayout*>(folha.pan2x->layout())->addWidget(CommandXPFree7, 7, 3);

  Panel3D2 = b.add<ui::FloatingPanel>(QStringLiteral("Panel3D2"), &folha);
  Panel3D2->setCaption(QStringLiteral("Escolha"));
  auto* g = new QGridLayout(Panel3D2);
  g->setVerticalSpacing(2);
  const char* const opcoes[] = {"Alta-Pressão (CO2,N2,AMP)",
                                "Pressurizado (Ag,PQS,Esa)",
                                "Pressurização Indireta (PQSI,AP,ESAM)",
                                "HD - Hidrante",
                                "MG - Mangueira",
                                "SP - Sprinkers",
                                "PT - Portas Corta Fogo"};
  // The number n ties three things together: the caption, the radio button opt[n] and row n of
  // kPorTipo. A new option must be added at the same position in both lists, before the default
  // row of kPorTipo, and the count 7 changed here, in Command8_Click and in the row of the two
  // buttons.
  for (int n = 0; n < 7; ++n) {
    QRadioButton* o = b.add(opt, n, Panel3D2);
    o->setText(QString::fromUtf8(opcoes[n]));
    g->addWidget(o, n, 0, 1, 2);
  }
  // Button 0 prints and button 1 cancels, as Command8_Click reads them.
  for (auto [n, legenda] : {std::pair{0, "Ok"}, {1, "Cancelar"}}) {
    QPushButton* botao = b.add(Command8, n, Panel3D2);
    botao->setText(QString::fromLatin1(legenda));
    g->addWidget(botao, 7, n);
  }
  Panel3D2->adjustSize();
  Panel3D2->hide();

  // These items differ only in their table row, so one handler serves them and passes the object
  // name as the key. iinsp is not among them, though it has a row too, because it needs one more
  // staging step.
  for (QAction* a : {mprnv, ireca, pntura, iteste, irtp, i, umavez})
    connect(a, &QAction::triggered, this, [this, a] { imprime(a->objectName()); });
  connect(CommandXPFree7, &QPushButton::clicked, this, [this] { imprime(CommandXPFree7->objectName()); });
  connect(ptip, &QAction::triggered, this, &VariantesOrdem::ptip_Click);
  connect(iinsp, &QAction::triggered, this, &VariantesOrdem::iinsp_Click);
  connect(todosdest, &QAction::triggered, this, &VariantesOrdem::todosdest_Click);
  connect(mater, &QAction::triggered, this, &VariantesOrdem::mater_Click);
  connect(relaservatt, &QAction::triggered, this, &VariantesOrdem::relaservatt_Click);
  b.onClick(Command8, [this](int Index) { Command8_Click(Index); });
}

// Prints the row of kVariantes that bears the control's name. A name without a row does nothing
// and shows no message.
void VariantesOrdem::imprime(const QString& controle) {
  const Linha* v = variante(controle);
  if (!v) return;
  QString aviso;
  if (controle == QLatin1String("irtp")) aviso = QStringLiteral("Relatório Não Encontrado..");
  if (controle == QLatin1String("iteste")) aviso = QStringLiteral("Relatório não Encontrado");
  // Read before the lock is taken, so the order printed is the one in the box at the moment of the
  // click.
  const QString ordem = folha_.t[0]->text();
  executa(aviso, [&] {
    Trava trava;
    // Must come before the staging, because the staging leaves its selection in the request and
    // imprimevariante keeps it when the row has none. Clearing afterwards would lose that
    // selection.
    common::limparelatorio();
    if (estagia(ordem)) imprimevariante(*v);
  });
}

// Only shows the panel; the printing starts from its Ok button, in Command8_Click.
void VariantesOrdem::ptip_Click() {
  Panel3D2->move(ui::twips(3240), ui::twips(1080));
  Panel3D2->show();
  Panel3D2->raise();
}

void VariantesOrdem::Command8_Click(int Index) {
  // Cancel hides the panel and goes back to the sheet. Ok does not hide it, so several types can
  // be printed one after another.
  if (Index == 1) {
    Panel3D2->hide();
    folha_.t[2]->setFocus();
    return;
  }
  Ampulheta ampulheta;
  // Stays -1 when no option is ticked. The index then becomes size - 1, which is 7 with the eight
  // rows of kPorTipo: the last row, with no type selection. With opt[3] ticked it is 3, the
  // hydrants.
  int escolhida = -1;
  for (int n = 0; n < 7; ++n)
    if (opt[n]->isChecked()) escolhida = n;
  const QString ordem = folha_.t[0]->text();
  executa({}, [&] {
    Trava trava;
    common::limparelatorio();
    if (estagia(ordem)) imprimevariante(kPorTipo[escolhida < 0 ? std::size(kPorTipo) - 1 : size_t(escolhida)]);
  });
}

void VariantesOrdem::iinsp_Click() {
  const QString ordem = folha_.t[0]->text();
  executa({}, [&] {
    Trava trava;
    common::limparelatorio();
    // Stages the inspected items before the order itself, both under the same lock, so another
    // station cannot write to the shared tables between the two steps.
    estagiaitensinspecionados(common::bnc3(), common::bnc4(), ordem);
    // The lookup result is used without a null check, so the row "iinsp" must stay in kVariantes.
    if (estagia(ordem)) imprimevariante(*variante(QStringLiteral("iinsp")));
  });
}

void VariantesOrdem::todosdest_Click() {
  common::limparelatorio();
  common::Shared& s = common::shared();
  // The first five characters of the order number are the client's code: an order "0012300045"
  // belongs to client "00123".
  const QString cliente = folha_.t[0]->text().left(5);
  // No value means every year; the year is filled in only after a yes to the question. Both
  // questions are asked before the lock is taken, so other stations do not wait while the user
  // thinks.
  std::optional<int> ano;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Especificar o Ano da realização do Serviço??"), ui::vbYesNo | ui::vbQuestion,
                           s.titulomsg) == ui::vbYes) {
    ano = valor(ui::dialogs().inputBox(QStringLiteral("Entre o Ano da realização do Serviço!!"), s.titulomsg));
    // An answer without leading digits, an empty one included, counts as 0 and ends the print
    // without a message.
    if (*ano == 0) return;
  }
  executa({}, [&] {
    Trava trava;
    // The year decides between two stored procedures, because the one with the year takes a second
    // argument. The master record step that follows runs only when this one succeeded.
    const bool estagiado = ano ? common::executaprocedure(common::chave::BNC4, QStringLiteral("exportadadosAno"), {cliente, *ano})
                               : common::executaprocedure(common::chave::BNC4, QStringLiteral("exportadados"), {cliente});
    // A failed step has shown its error: nothing stale is printed.
    if (!estagiado || !common::executaprocedure(common::chave::BNC, QStringLiteral("EXPORTA_CLIENTE_MESTRE2"), {cliente})) return;
    // No selection is passed, so the request keeps what the clearing and the staging left in it.
    imprimevariante(QStringLiteral("hidroy"), kTitulo);
  });
}

// Takes no lock and stages nothing: the report gets just a model and a title, whatever order is on
// the sheet.
void VariantesOrdem::mater_Click() {
  executa({}, [] {
    common::limparelatorio();
    imprimevariante(QStringLiteral("versopec"), QStringLiteral("Relatório de Requisição de Peças"));
  });
}

void VariantesOrdem::relaservatt_Click() {
  Ampulheta ampulheta;
  const QString ordem = folha_.t[0]->text();
  // The selection below compares with the order number, so an empty box is refused before a
  // request is built.
  if (ordem.isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione uma Ordem de Serviço Por Favor!!"), 48, common::shared().titulomsg);
    return;
  }
  executa({}, [&] {
    common::limparelatorio();
    // Limits the report by its own selection on the order number instead of by staged tables, so
    // it needs no staging lock.
    imprimevariante(QStringLiteral("relservi"), QStringLiteral("Relatório de Serviços Atribuidos"),
                    QStringLiteral("{servicos atribuidos.CODIGO RETIRADA} = ") + report::textLiteral(ordem));
  });
}

}  // namespace workshop
