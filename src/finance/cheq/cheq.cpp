/*
 * Builds the cheque screen, connects its events and handles its opening, its closing and the keys
 * typed in its boxes. The constructor gives the two data controls their connections, has monta
 * create the controls and then hooks the handlers to them; Form_Load fills the lists and puts the
 * options in their starting state. The cheque control feeds DBGrid1 and data7 feeds the party pick
 * list, so the other methods of the class change what the grids show by pointing these two at new
 * rows. Keys typed in the t and M boxes pass through filtra first, and Enter and Esc then go on to
 * the security frame.
 */
#include "finance/cheq/cheq.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/cheque_record.h"
#include "finance/receivable_settlement.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace finance {

cheq::cheq() : ui::FormBase(QStringLiteral("cheq")) {
  setWindowTitle(QStringLiteral("Cheques"));
  cheque = new db::DataControl(this);
  cheque->setConnectionKey(common::chave::BNC5);
  data7 = new db::DataControl(this);
  data7->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* op = barra->addMenu(QStringLiteral("Opções"));
  op->setObjectName(QStringLiteral("op"));
  sair = b.action(op, QStringLiteral("sair"), QStringLiteral("Sai&r"), Qt::Key_F12, [this] { sair_Click(); });
  // Has to come before the hookups below, which take the arrays and pointers it fills, and before
  // setMenuBar, which needs the layout it creates.
  monta(b);
  qobject_cast<QVBoxLayout*>(layout())->setMenuBar(barra);

  b.onGotFocus(t, [this](int Index) { ui::selectOnFocus(t[Index], ui::FocusSelection::WholeText); });
  b.onGotFocus(M, [this](int Index) { ui::selectOnFocus(M[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(M, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, &cheq::t_KeyPress);
  b.onKeyPress(M, &cheq::M_KeyPress);
  b.onLostFocus(t, &cheq::t_LostFocus);
  // Only Enter is handed to the frame; the combo keeps its other keys for itself.
  b.onKeyPress(Combo1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) security::frameKeyPress(*this, KeyAscii);
  });
  b.onClick(opc, &cheq::opc_Click);
  b.onClick(opt, &cheq::opt_Click);
  b.onClick(Option1, &cheq::Option1_Click);
  b.onDblClick(DBGrid2, &cheq::DBGrid2_DblClick);
  b.onKeyDown(DBGrid2, &cheq::DBGrid2_KeyDown);
  b.onDblClick(DBGrid1, &cheq::DBGrid1_DblClick);
  b.onClick(CommandXPFree1, &cheq::CommandXPFree1_Click);
}

void cheq::monta(ui::FormBuilder& b) {
  auto* l = new QVBoxLayout(this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"), this);
  l->addWidget(gr);
  auto* g = new QGridLayout(gr);

  // The party register and the list's filter, each in a frame of its own.
  const auto opcoes = [&](ui::ControlArray<QRadioButton>& a, const QString& nome, std::initializer_list<const char*> legendas) {
    // Radio buttons exclude one another within one parent, so each set needs its own frame: in a
    // shared one, choosing "Pagos" would untick "Clientes".
    auto* quadro = b.add<QGroupBox>(nome, gr);
    auto* lq = new QHBoxLayout(quadro);
    int i = 0;
    for (const char* legenda : legendas) {
      QRadioButton* r = b.add(a, i++, quadro);
      r->setText(QString::fromUtf8(legenda));
      lq->addWidget(r);
    }
    return quadro;
  };

  // The cheque's boxes first, so that the focus starts in the party's box:
  // caption above box, in the order Enter follows.
  const struct {
    // limite is the most characters the box accepts and largura the width it is drawn for: "Banco"
    // takes 25 characters in a box 14 wide.
    int indice, limite, largura;
    const char* legenda;
  } caixas[] = {{0, 18, 18, "Cliente"}, {13, 18, 18, "Número"}, {15, 18, 18, "Conta Corrente"},
                {10, 25, 14, "Banco"},   {20, 10, 10, "Bom Para"}};
  int coluna = 0;
  for (const auto& c : caixas) {
    // The value box belongs to another control array, so it cannot stand in the table and is
    // slipped in before "Conta Corrente". The columns come out as Cliente 0, Número 1, Valor 2,
    // Conta Corrente 3, Banco 4 and Bom Para 5, the six columns that the rows below span.
    if (c.indice == 15) {
      g->addWidget(new QLabel(QStringLiteral("Valor"), gr), 1, coluna);
      ui::MaskedEdit* valor = b.add(M, 5, gr);
      ui::setNumberBox(*valor, ui::NumberBox::Amount);
      valor->setAlignment(Qt::AlignRight);
      valor->setMinimumWidth(ui::boxWidthForChars(*valor, 12));
      g->addWidget(valor, 2, coluna++);
    }
    g->addWidget(new QLabel(QString::fromUtf8(c.legenda), gr), 1, coluna);
    QLineEdit* e = b.add(t, c.indice, gr);
    e->setMaxLength(c.limite);
    e->setMinimumWidth(ui::boxWidthForChars(*e, c.largura));
    g->addWidget(e, 2, coluna++);
  }

  g->addWidget(opcoes(opc, QStringLiteral("Frame1"), {"Postos", "Clientes"}), 0, 0, 1, 3);
  g->addWidget(opcoes(opt, QStringLiteral("Frame2"), {"Todos", "Pagos", "Abertos"}), 0, 3, 1, 3);

  // The register, the balance, the posting and the save.
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  auto* gx = new QGridLayout(GroupXPFree1);
  Label1 = b.add<QLabel>(QStringLiteral("Label1"), GroupXPFree1);
  Label1->setText(QStringLiteral("Caixa:"));
  gx->addWidget(Label1, 0, 0, 1, 2);
  Combo1 = b.add<QComboBox>(QStringLiteral("Combo1"), GroupXPFree1);
  Combo1->setMinimumWidth(ui::boxWidthForChars(*t[0], 24));
  gx->addWidget(Combo1, 1, 0, 1, 2);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GroupXPFree1);
  Check1->setText(QStringLiteral("Saldo da Empresa"));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), GroupXPFree1);
  Check2->setText(QStringLiteral("Saldo do Banco"));
  Check3 = b.add<QCheckBox>(QStringLiteral("Check3"), GroupXPFree1);
  Check3->setText(QStringLiteral("Lançar no Caixa Agora"));
  gx->addWidget(Check1, 2, 0);
  gx->addWidget(Check2, 2, 1);
  gx->addWidget(Check3, 3, 0);
  // Filled by DBGrid1_DblClick with the answer of common::escolhecusto when a cheque is settled;
  // the save of a cheque does not read it.
  QLineEdit* centro = b.add(t, 1, GroupXPFree1);
  centro->setMaxLength(25);
  centro->setMinimumWidth(ui::boxWidthForChars(*centro, 10));
  gx->addWidget(centro, 3, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree1);
  CommandXPFree1->setText(QStringLiteral("Salvar"));
  gx->addWidget(CommandXPFree1, 0, 2, 4, 1);
  g->addWidget(GroupXPFree1, 3, 0, 1, 6);

  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), gr);
  DBGrid1->setDataSource(cheque);
  DBGrid1->setMinimumHeight(200);
  g->addWidget(DBGrid1, 4, 0, 1, 6);

  // The party pick list, in front of the boxes when called.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), gr);
  // The panel is a child of gr but is never added to its layout, which is what lets it lie over
  // the boxes instead of taking a row of the grid.
  pan->setCaption(QStringLiteral("Cliente"));
  auto* gp = new QGridLayout(pan);
  for (int i = 0; i < 2; ++i) {
    QRadioButton* r = b.add(Option1, i, pan);
    r->setText(i == 0 ? QStringLiteral("Ordem Numerica") : QStringLiteral("Ordem Alfabética"));
    gp->addWidget(r, 0, i);
  }
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), pan);
  DBGrid2->setDataSource(data7);
  DBGrid2->setMinimumSize(360, 180);
  gp->addWidget(DBGrid2, 1, 0, 1, 2);
  pan->hide();
}

// The formatted text is also what the save reads back, through valordacaixa, so the two have to
// agree on the format.
void cheq::mostravalor(db::Money valor) { M[5]->setText(valor.formatKept()); }

void cheq::falhou(const db::DbError& e) { common::exibemensagem(e.description(), 48, common::shared().titulomsg); }

void cheq::auditoria(const QString& acao) {
  security::gravaevento(security::usuario().usuariologado, acao, windowTitle(), QStringLiteral("false"));
}

void cheq::Form_Load() {
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  Combo1->clear();
  // An error in one of these reads skips those after it, but the form still opens, with the rest
  // of its starting state set below.
  try {
    mostracheques(*cheque, registers::FiltroCheques::Todos);
    Combo1->addItems(caixasabertas(common::bnc()));
    registers::mostrapartes(*data7, true);
  } catch (const db::DbError& e) {
    falhou(e);
  }
  if (Combo1->count() > 0) Combo1->setCurrentIndex(0);
  common::limpatela(*this);
  // t_LostFocus writes the party's name over this caption, so each load puts the plain one back.
  Label1->setText(QStringLiteral("Caixa:"));
  pan->hide();
  for (QRadioButton* r : opc) {
    // Qt does not let the ticked button of an exclusive group be unticked, so the exclusion is
    // lifted while the tick is cleared. The form thus opens with neither posts nor clients chosen.
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  opt[0]->setChecked(true);
  Option1[0]->setChecked(true);
  auditoria(QStringLiteral("Acessou,"));
}

void cheq::Form_Activate() {
  // The title is more than decoration: auditoria records it with each action, and the save and the
  // settlement pass it on as the form's name.
  setWindowTitle(QStringLiteral("Cheques"));
  security::frameActivate(*this, gr);
}

void cheq::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  security::frameUnload(*this);
}

void cheq::sair_Click() { closeForm(); }

// Sets KeyAscii to 0 to swallow a key. A mark already in the text is refused, and so is a point
// after a comma, but a comma after a point is accepted: "1.234" may go on to "1.234,5", while
// "12,5" takes no further mark. The whole text counts, wherever the cursor is.
void cheq::filtra(const QString& texto, int& KeyAscii) {
  if (KeyAscii == u'.' || KeyAscii == u',') {
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == u'.' && texto.contains(u','))) KeyAscii = 0;
    return;
  }
  if (KeyAscii == ui::vbKeyEscape) {
    security::frameKeyPress(*this, KeyAscii);
    return;
  }
  // The callers test for Enter after this filter, so filtranumero has to let Enter through.
  KeyAscii = common::filtranumero(KeyAscii);
}

void cheq::t_KeyPress(int Index, int& KeyAscii) {
  filtra(t[Index]->text(), KeyAscii);
  if (KeyAscii != ui::vbKeyReturn) return;
  // Enter in an empty party box opens the pick list instead of moving on; the key is zeroed so
  // that nothing else acts on it. DBGrid2_DblClick brings the chosen code back and closes the
  // panel.
  if (Index == 0 && t[0]->text().isEmpty()) {
    KeyAscii = 0;
    pan->show();
    pan->raise();
    DBGrid2->setFocus();
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

void cheq::M_KeyPress(int Index, int& KeyAscii) {
  filtra(M[Index]->text(), KeyAscii);
  // Esc was already passed to the frame inside filtra, so only Enter is left to forward.
  if (KeyAscii == ui::vbKeyReturn) security::frameKeyPress(*this, KeyAscii);
}

}  // namespace finance
