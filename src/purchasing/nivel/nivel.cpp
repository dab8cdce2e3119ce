/*
 * Maintains the stock groups, each a code, a description and two flags, in one form with a grid.
 * Leaving the code box lists the groups and loads a known one, and a double-click on a row loads
 * it and then offers to delete it. tela_ remembers the row that was loaded, and the save hands it
 * to gravanivel so that a change made elsewhere can be noticed. dados serves both the grid and the
 * lookups, so checking a code also changes what the grid shows. After a save or a deletion tela_
 * is emptied.
 */
#include "purchasing/nivel/nivel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/db/data_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/data_grid.h"
#include "purchasing/stock_group_record.h"
#include "registers/step_error.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const char* texto) { common::exibemensagem(QString::fromUtf8(texto), ui::vbExclamation); }

}  // namespace

nivel::nivel() : ui::FormBase(QStringLiteral("nivel")) {
  setWindowTitle(QStringLiteral("Níveis de Estoque"));
  dados = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salva = b.action(opcoes, QStringLiteral("salva"), QStringLiteral("Salvar"), Qt::Key_F2, &nivel::Command1_Click);
  // The menu's delete and the double-click on the grid share one handler, so a change to either
  // changes both.
  exclui = b.action(opcoes, QStringLiteral("exclui"), QStringLiteral("Excluir"), Qt::Key_F5, &nivel::table1_DblClick);
  pnr =
      b.action(opcoes, QStringLiteral("pnr"), QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P), &nivel::pnr_Click);
  sair = b.action(opcoes, QStringLiteral("sair"), QStringLiteral("Sair"), Qt::Key_F12, [this] { closeForm(); });
  // Its help items do nothing on this form.
  QMenu* ajuda = barra->addMenu(QStringLiteral("&?"));
  b.action(ajuda, QStringLiteral("conteudo"), QStringLiteral("Conteúdo"), Qt::Key_F1);
  b.action(ajuda, QStringLiteral("tarv"), QStringLiteral("Sobre o Tarvendo 10.0"), QKeySequence(Qt::CTRL | Qt::Key_N));

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  b.captioned(g, gr, {}, {{QStringLiteral("Nível"), {t, 0}, 2, {0, 0}}, {QStringLiteral("Histórico"), {t, 1}, 35, {0, 1, 2}}});
  IMCH = b.add<QCheckBox>(QStringLiteral("IMCH"), gr);
  IMCH->setText(QStringLiteral("Imprimivel"));
  g->addWidget(IMCH, 2, 1);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Para Balsas"));
  g->addWidget(Check1, 2, 2);
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, gr,
            {{Command1, QStringLiteral("Command1"), QStringLiteral("OK"), &nivel::Command1_Click},
             {CommandXPFree1, QStringLiteral("CommandXPFree1"), QStringLiteral("Ver Todos"), &nivel::CommandXPFree1_Click}});
  g->addLayout(botoes, 3, 0, 1, 3);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), gr);
  table1->setDataSource(dados);
  table1->setColumns({{QStringLiteral("NIVEL"), QStringLiteral("Nivel")},
                      {QStringLiteral("DESCRIMINAÇÃO"), QStringLiteral("Descrição"), 260},
                      {.field = QStringLiteral("IMPRIMIVEL"), .caption = QStringLiteral("Impr"), .text = ui::DataGrid::yesNo},
                      {.field = QStringLiteral("balsa"), .caption = QStringLiteral("Balsa"), .text = ui::DataGrid::yesNo}});
  g->addWidget(table1, 4, 0, 1, 3);
  g->setRowStretch(4, 1);
  g->setColumnStretch(1, 1);

  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onKeyPress(t, &nivel::t_KeyPress);
  b.onLostFocus(t, &nivel::t_LostFocus);
  b.onChange(IMCH, &nivel::IMCH_Click);
  b.onDblClick(table1, &nivel::table1_DblClick);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(560, 460);
}

void nivel::Form_Load() {
  security::frameLoad(*this);
  try {
    listaniveis(*dados, ListaNiveis::Todos);
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
  // Outside the try, so the boxes are cleared and the form opens even when the list could not be
  // read.
  common::limpatela(*this);
}

void nivel::Form_Activate() { security::frameActivate(*this, gr); }

void nivel::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void nivel::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void nivel::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  // Both boxes are normalised, but only the code in t(0) goes on to the lookup.
  if (Index != 0) return;
  const QString codigo = t[0]->text();
  if (codigo.isEmpty()) return;
  // Only the letter L stops the lookup here. The other refusal, Numero, is answered when saving.
  if (checanivel(codigo) == RecusaNivel::LetraL) {
    ui::dialogs().msgBox(QStringLiteral("A letra L Não é permitida neste cadastramento de niveis!"), ui::vbExclamation,
                         common::shared().titulomsg);
    return;
  }
  try {
    listaniveis(*dados, ListaNiveis::Desde, codigo);
    // The description is replaced only when the code is in the list, so a new code keeps what was
    // already typed in t(1).
    if (const std::optional<QString> descricao = descricaolistada(dados->recordset(), codigo)) t[1]->setText(*descricao);
    // Ties the row read to this code. Command1_Click asks tela_ for it by code, so the save is
    // compared with what the user saw and not with a later reading.
    tela_.loaded(codigo, nivellistado(dados->recordset(), codigo));
  } catch (const std::exception& e) {
    registers::avisaerro(3, e);
  }
}

void nivel::Command1_Click() {
  const QString codigo = t[0]->text();
  // A missing code or description ends the save without a message.
  if (codigo.isEmpty() || t[1]->text().isEmpty()) return;
  switch (checanivel(codigo)) {
    case RecusaNivel::LetraL:
      return aviso("Não Será possivel Salvar Niveis com a letra L no inicio!!");
    case RecusaNivel::Numero:
      return aviso("Numeros Não São permitidos");
    case RecusaNivel::Nenhuma:
      break;
  }
  try {
    listaniveis(*dados, ListaNiveis::SoEste, codigo);
    // Whether the code exists decides which right is needed: podealterar for a group already
    // there, podegravar for a new one. The query before it leaves only this group in the grid.
    const bool existe = dados->recordset().count() > 0;
    const security::Direitos& d = security::direitos();
    if (existe && !d.podealterar) return aviso("Você não esta autorizado a Alterar!");
    if (!existe && !d.podegravar) return aviso("Você não esta autorizado a gravar!");
    // A group loaded here takes only what its user changed.
    Nivel n{codigo, t[1]->text(), IMCH->isChecked(), Check1->isChecked(), tela_.forSave(codigo)};
    // The first function tries the write and returns nothing when the claim is free, or the claim
    // itself when it is not. The second shows the row as it now stands. A false result leaves here
    // with the boxes still filled.
    if (!common::gravaperguntando(
            n.lido,
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              // Each attempt writes against the row it is handed, which need not be the one loaded
              // at first.
              n.lido = lido;
              const db::RowClaim c = gravanivel(common::bnc1(), n);
              if (c.free()) return std::nullopt;
              return c;
            },
            [&] {
              listaniveis(*dados, ListaNiveis::SoEste, codigo);
              db::RecordSet& rs = dados->recordset();
              // If the group is gone by now there is no row to show, and the boxes keep what the
              // user typed.
              if (rs.count() == 0) return;
              rs.moveFirst();
              mostra(nivelde(rs));
            }))
      return;
    dados->refresh();
  } catch (const std::exception& e) {
    // Nothing was written: the boxes stay for the user to try again.
    registers::avisaerro(6, e);
    return;
  }
  t[1]->clear();
  t[0]->clear();
  IMCH->setChecked(false);
  Check1->setChecked(false);
  // Forgets the row just saved, so the next code typed is not compared with it.
  tela_ = {};
  // Focus is set last because IMCH_Click, bound to changes of that check box, sends it to the OK
  // button.
  t[0]->setFocus();
}

void nivel::IMCH_Click() { Command1->setFocus(); }

// Puts back a list by code after leaving the code box or saving has narrowed the grid with Desde
// or SoEste.
void nivel::CommandXPFree1_Click() {
  try {
    listaniveis(*dados, ListaNiveis::PorCodigo);
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
}

void nivel::table1_DblClick() {
  db::RecordSet& rs = dados->recordset();
  // Without a row chosen in the list, the list's own current row.
  if (!table1->moveToCurrentRow() && (rs.count() == 0 || rs.eof() || rs.bof()))
    return aviso("Preste Atenção NÃO HA DADOS NESTA GRADE");
  const Nivel n = nivelde(rs);
  // The group is shown before the right to delete is tested, so a user without that right can
  // still load it by double-click and edit it.
  mostra(n);
  if (!security::direitos().podeexcluir) return aviso("Vc não tem autorização para Excluir!");
  if (!common::confirma(QStringLiteral("Deseja excluir este item e todos os subitens relacionados no estoque?"))) return;
  try {
    // Asked between the two confirmations, so a group already sold is refused before the user
    // confirms a second time.
    if (nivelvendido(common::bnc(), n.nivel))
      return aviso("Impossivel excluir este nivel, pois existe produtos deste nivel ja vendidos!");
    if (!common::confirma(QStringLiteral("Confirme?"))) return;
    const QString codigo = t[0]->text();
    bool vendido = false, mudou = false;
    // A sale or a change can still come in while the confirmations are open, so excluinivel
    // reports both again through vendido and mudou. The audit entry is passed in as a function,
    // and excluinivel decides when it runs.
    const bool excluido = excluinivel(
        common::bnc1(), codigo,
        [&] {
          security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + codigo + QStringLiteral(", "),
                                windowTitle(), QStringLiteral("false"));
        },
        &vendido, &mudou);
    if (vendido) return aviso("Impossivel excluir este nivel, pois existe produtos deste nivel ja vendidos!");
    if (mudou) return common::exibemensagem(mensagemnivelmudou(), ui::vbExclamation);
    if (excluido) {
      // The boxes still show the deleted group. With tela_ emptied, saving them again is not
      // compared with a row that no longer exists.
      tela_ = {};
      dados->refresh();
    }
  } catch (const std::exception& e) {
    registers::avisaerro(9, e);
  }
}

// Fills the boxes and records the row behind them in one step, so the screen and tela_ stay in
// agreement. A group that carries no loaded row is recorded with an empty one.
void nivel::mostra(const Nivel& n) {
  t[0]->setText(n.nivel);
  t[1]->setText(n.descricao);
  IMCH->setChecked(n.imprimivel);
  Check1->setChecked(n.balsa);
  tela_.loaded(n.nivel, n.lido.value_or(db::LoadedRow{}));
}

void nivel::pnr_Click() {
  // A request of its own: nothing an earlier print left goes along.
  common::limparelatorio();
  // Only title and report name are set, so neither the code typed nor the list in the grid narrows
  // what is printed.
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Relatório de niveis de Materiais");
  r.nomerelatorio = QStringLiteral("niveis");
  core::imprimerelatorio();
}

}  // namespace purchasing
