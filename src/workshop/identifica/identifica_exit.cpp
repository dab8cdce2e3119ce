// The identification sheet's exit of an order: the exit checklist panel Pn
// "Iténs Conferidos" and its blank print, the ready-for-quote notice, and
// the buttons that hand the order to the NR 23 labels and to the clients'
// inspection portal.

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/exit_checklist_record.h"
#include "workshop/identifica/identifica.h"

namespace workshop {
namespace {

// The captions of CK(0) to CK(12), in the order of the checklist's columns.
const char* const kConferidos[13] = {"Manomêtros", "Quebra Jatos", "Mangueiras",      "Etiquetas NR 23", "Sêlos",
                                     "Ampolas",    "Pinturas",     "Limpeza",         "Lacres",          "Travas",
                                     "Rótulos",    "Numerações",   "Data de Vistoria"};

// Shows the refusal itself, so a caller only has to return on false.
bool podegravar() {
  if (security::direitos().podegravar) return true;
  common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  return false;
}

}  // namespace

// The menu bar with its first menu, the entry sai, Chkslt and gradeopcoes must exist before this
// runs, as they are used here without being created.
void identifica::montasaida(ui::FormBuilder& b) {
  // "&Imprimir" of the menu "&Opções", above "Sai&r".
  QMenu* opcoes = findChild<QMenuBar*>()->actions().constFirst()->menu();
  QMenu* imprimir = new QMenu(QStringLiteral("&Imprimir"), opcoes);
  imprimir->setObjectName(QStringLiteral("imprimir"));
  opcoes->insertMenu(sai, imprimir);
  chekl = registers::itemmenu(imprimir, "chekl", "Imprimir CheckList", QKeySequence(Qt::SHIFT | Qt::Key_F2));
  pecassubst = imprimir->addMenu(QStringLiteral("&Peças Substituidas"));
  pecassubst->setObjectName(QStringLiteral("pecassubst"));
  OS = imprimir->addMenu(QStringLiteral("&O.S"));
  OS->setObjectName(QStringLiteral("OS"));
  Chkslt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));

  // "Pronto p/ Orç" and the buttons that hand the order over stand under
  // the sheet's options: the frame "Finalizar" has no room left.
  QWidget* gr = control(QStringLiteral("GR"));
  b.buttons(gradeopcoes, gr,
            {{CommandXPFree1, "CommandXPFree1", "Pronto p/ Orç", &identifica::CommandXPFree1_Click, {2, 1}},
             {CommandXPFree12, "CommandXPFree12", "Etiquetas Velmora", &identifica::CommandXPFree12_Click, {3, 0}},
             {CommandXPFree6, "CommandXPFree6", "Transferir para Site Orbelia", &identifica::CommandXPFree6_Click, {3, 1}}});
  // Hidden until mostraportal finds the client in the portal.
  CommandXPFree6->hide();
  gradeopcoes->setVerticalSpacing(0);

  Pn = b.add<ui::FloatingPanel>(QStringLiteral("Pn"), this);
  Pn->setCaption(QStringLiteral("Iténs Conferidos"));
  auto* g = new QGridLayout(Pn);
  g->setVerticalSpacing(1);
  for (int i = 0; i < 13; ++i) {
    QCheckBox* c = b.add(CK, i, Pn);
    c->setText(QString::fromUtf8(kConferidos[i]));
    // The boxes run down seven to a column: CK(6) is at row 6 of column 0, CK(7) at row 0 of
    // column 1 and CK(12) at row 5 of it, which leaves row 6 of column 1 for the button "Ok".
    g->addWidget(c, i % 7, i / 7);
  }
  Ok1 = b.add<QPushButton>(QStringLiteral("Ok1"), Pn);
  Ok1->setText(QStringLiteral("Ok"));
  g->addWidget(Ok1, 6, 1);
  Pn->resize(ui::twips(4200), ui::twips(2700));
  Pn->hide();

  b.onClick(Chkslt, &identifica::Chkslt_Click);
  b.onClick(Ok1, &identifica::Ok1_Click);
  b.onClick(chekl, &identifica::chekl_Click);
}

// Sets only the height of the two panels, measured from GR, so GR must have its place first. The x
// stays as it is; pe_Click sets that of Panel3D1.
void identifica::colocapaineis() {
  const QWidget* gr = control(QStringLiteral("GR"));
  pan3->move(pan3->x(), gr->y() + ui::twips(1680));
  Panel3D1->move(Panel3D1->x(), gr->y() + ui::twips(1680));
}

void identifica::mostraportal(const QString& cliente) {
  // No answer from the lookup counts as a client outside the portal.
  CommandXPFree6->setVisible(registers::clientenoportal(common::bnc(), cliente).value_or(false));
}

// ---- The exit checklist ------------------------------------------------------

// The panel shows the checklist stored for the order in hand, or clear boxes,
// and stores under that order what its user changed of it meanwhile.
void identifica::Chkslt_Click() {
  // The number of the order; within this method the name hides the member ordem, which is a record
  // set.
  const QString ordem = t[0]->text();
  if (ordem.isEmpty()) return;
  // After a failed read, already reported, the panel is not opened.
  if (!mostrachecklist(ordem)) return;
  Pn->move((width() - Pn->width()) / 2, (height() - Pn->height()) / 2);
  Pn->raise();
  Pn->show();
}

// The read comes before any change, so a failure leaves ordemchecklist, checklistlido and the
// boxes agreeing on the order loaded before. Ok1_Click passes this same method as the reload for a
// conflict.
bool identifica::mostrachecklist(const QString& ordem) {
  std::optional<ItensConferidos> itens;
  db::LoadedRow lido;
  try {
    itens = lechecklistsaida(common::bnc4(), ordem, &lido);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return false;
  }
  ordemchecklist = ordem;
  checklistlido.loaded(ordem, lido);
  // Without a stored checklist the test stops at the empty itens and the box is cleared, so no
  // tick of the order shown before remains.
  for (int i = 0; i < 13; ++i) CK[i]->setChecked(itens && (*itens)[size_t(i)]);
  return true;
}

// The ticks are stored under ordemchecklist, the order they were loaded for, so a number typed
// into t[0] while the panel is open does not redirect them.
void identifica::Ok1_Click() {
  if (ordemchecklist.isEmpty() || !podegravar()) return;
  ItensConferidos itens{};
  // Read once, before any attempt: even if a conflict makes the boxes load again, the callback
  // still holds the ticks the user confirmed.
  for (int i = 0; i < 13; ++i) itens[size_t(i)] = CK[i]->isChecked();
  bool falhou = false;
  if (!common::gravaperguntando(
          checklistlido.forSave(ordemchecklist),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            GravacaoChecklistSaida g;
            try {
              g = gravachecklistsaida(common::bnc4(), ordemchecklist, itens, lido);
            } catch (const std::exception& e) {
              common::exibemensagem(platform::errorText(e));
              // An exception and a good write both return an empty claim; this flag keeps the
              // panel open after the exception.
              falhou = true;
              return std::nullopt;
            }
            // Returned before loaded is reached, so checklistlido does not take over a row that
            // was not written.
            if (g.conflito) return g.conflito;
            // The next save of this order starts from the row just written.
            checklistlido.loaded(ordemchecklist, g.linha);
            return std::nullopt;
          },
          [&] { mostrachecklist(ordemchecklist); }) ||
      falhou)
    return;
  Pn->hide();
  c3->setFocus();
}

void identifica::chekl_Click() {
  try {
    // The request is shared by the reports, so what an earlier one left in it is cleared before
    // the new values go in.
    common::limparelatorio();
    common::ReportRequest& r = common::relatorio();
    r.nomerelatorio = QStringLiteral("CHECKLST");
    r.titulorelatorio = QStringLiteral("Relatório CheckList Para ser preenchido a Mão");
    // textLiteral writes the number as a text value of the selection formula; joined in bare, it
    // would be read as part of the formula itself.
    r.formulaselecao = QStringLiteral("{NOVA HIDRO.ORDEM RETIRADA} = ") + report::textLiteral(t[0]->text());
    core::imprimerelatorio();
  } catch (const std::exception&) {
    common::exibemensagem(QStringLiteral("Relatório Não Encontrado!"), 48, common::shared().titulomsg);
  }
}

// ---- The ready-for-quote notice ------------------------------------------------

void identifica::CommandXPFree1_Click() {
  const QString ordem = t[0]->text();
  // The order is tested first because podegravar shows a message: without an order the click
  // passes in silence.
  if (ordem.isEmpty() || !podegravar()) return;
  try {
    // The question comes only when the order already has a notice. "No" is the default button, and
    // any answer but "Yes" leaves the existing notice alone.
    if (temavisoorcamento(common::bnc7(), ordem) &&
        ui::dialogs().msgBox(QStringLiteral("Já existe um Aviso de Orçamento Deseja Cancelar o Anterior e Fazer Este?"),
                             ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, common::shared().titulomsg) != ui::vbYes)
      return;
    // The notice carries the logged user and the current date.
    gravaavisoorcamento(common::bnc7(), ordem, security::usuario().usuariologado, ui::clock().now().date());
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  common::exibemensagem(QStringLiteral("Pronto!"), 48, common::shared().titulomsg);
}

// ---- Handing the order over ------------------------------------------------------

void identifica::CommandXPFree12_Click() {
  // The order is handed over through the shared codigoselecionado, so it is set before the other
  // form is shown.
  common::shared().codigoselecionado = t[0]->text();
  // When no form is registered under this name the click only leaves the order selected.
  if (ui::forms().has(QStringLiteral("nr23"))) ui::forms().show(QStringLiteral("nr23"));
}

void identifica::CommandXPFree6_Click() {
  common::shared().codigoselecionado = t[0]->text();
  if (!ui::forms().has(QStringLiteral("transfer"))) return;
  // The form is fetched before it is shown so that its two frames can be switched first: it opens
  // with gr visible and gr1 hidden, whichever it showed last.
  if (ui::FormBase* f = ui::forms().get(QStringLiteral("transfer"))) {
    if (QWidget* gr = f->control(QStringLiteral("gr"))) gr->show();
    if (QWidget* gr1 = f->control(QStringLiteral("gr1"))) gr1->hide();
    ui::forms().show(QStringLiteral("transfer"), ui::ShowMode::Modal);
  }
}

}  // namespace workshop
