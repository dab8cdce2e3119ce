/*
 * Builds the stock movement form and checks each entry as the user leaves its box. The constructor
 * creates the controls, sets the tab order and wires the events; the lost-focus handlers then send
 * the product, batch, cost centre and quantity to their own lookups, which fill in related values
 * or warn and reset a box. The lookups pass data to one another only through the boxes, so the
 * batch check relies on the product code already being there, and the quantity check on both.
 * CommandXPFree1_Click later posts from those same boxes.
 */
#include "purchasing/baixas/baixas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "purchasing/write_off_record.h"
#include "registers/amount_boxes.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "registers/stock_moves_record.h"
#include "security/form_frame.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// A quantity typed: decimal comma; what reads as no number (a lone comma) is 0.
double quantidade(const QString& texto) { return common::numeroptbr(texto).value_or(0); }

}  // namespace

baixas::baixas() : ui::FormBase(QStringLiteral("baixas")) {
  setWindowTitle(QStringLiteral("Baixas de Estoque"));
  // Created before the grid, which takes it as its data source below; as a child of the form it is
  // deleted with it.
  dat = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  // Bound to the same handler as the Ok button, so F2 and Ok go through the same checks.
  salvar = b.action(opcoes, QStringLiteral("salvar"), QStringLiteral("Salvar"), Qt::Key_F2, &baixas::CommandXPFree1_Click);
  mostra =
      b.action(opcoes, QStringLiteral("mostra"), QStringLiteral("Mostrar Lançamentos do Dia"), Qt::Key_F3, &baixas::mostra_Click);
  mostra->setCheckable(true);
  imprimir = b.action(opcoes, QStringLiteral("imprimir"), QStringLiteral("Imprimir"), QKeySequence(Qt::CTRL | Qt::Key_P),
                      &baixas::imprimir_Click);
  opcoes->addSeparator();
  sair = b.action(opcoes, QStringLiteral("sair"), QStringLiteral("&Sair"), Qt::Key_F12, [this] { closeForm(); });
  security::frameHelpMenu(*this, barra);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  // Caption, box and limit in the order of entry, which is the tab order.
  auto caixa = [&](int i, const char* legenda, int limite, int linha, int coluna, int colunas = 1) {
    QLineEdit* e = b.add(t, i, gr);
    // A limit of 0 leaves the box at its default length, as for the remark.
    if (limite) e->setMaxLength(limite);
    // Each entry takes two grid rows, caption above box: product has its caption in row 0 and its
    // box in row 1, so the next entry in that column starts at row 2.
    g->addWidget(new QLabel(QString::fromUtf8(legenda), gr), linha, coluna);
    g->addWidget(e, linha + 1, coluna, 1, colunas);
    return e;
  };
  auto numero = [&](int i, const char* legenda, int linha, int coluna) {
    ui::MaskedEdit* e = b.add(m, i, gr);
    g->addWidget(new QLabel(QString::fromUtf8(legenda), gr), linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
  };
  auto rotulo = [&](int i, int linha, int coluna, int colunas) {
    QLabel* l = b.add(L, i, gr);
    g->addWidget(l, linha, coluna, 1, colunas);
    return l;
  };
  // The position in ordem is the place in the tab order, not the control's index: t(4) comes first
  // and t(7) second. Every slot must be filled before the loop that links them.
  QWidget* ordem[] = {caixa(4, "Produto", 5, 0, 0), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  rotulo(7, 1, 1, 3);
  ordem[1] = caixa(7, "Lote", 10, 2, 0);
  ordem[2] = numero(0, "Quantidade", 2, 1);
  ordem[3] = caixa(3, "Centro de Custo", 12, 4, 0);
  rotulo(6, 5, 1, 3)->setStyleSheet(QStringLiteral("font-weight: bold"));
  ordem[4] = caixa(6, "Data Lanc", 20, 2, 2);
  ordem[5] = numero(1, "Custo", 2, 3);
  ordem[6] = caixa(1, "Nr Doc/Requisição", 10, 6, 0);
  ordem[7] = caixa(2, "OBS..:", 0, 6, 1, 3);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  g->addWidget(CommandXPFree1, 8, 3);
  ordem[8] = CommandXPFree1;
  // Nine controls need eight links, the last one from ordem[7] to ordem[8]. A control added to the
  // array means changing the 9 here as well.
  for (int i = 0; i + 1 < 9; ++i) QWidget::setTabOrder(ordem[i], ordem[i + 1]);
  auto* modos = new QHBoxLayout;
  for (auto [i, legenda] : {std::pair{0, "Saída"}, {1, "Devolução"}}) {
    QRadioButton* o = b.add(op, i, gr);
    o->setText(QString::fromUtf8(legenda));
    modos->addWidget(o);
  }
  g->addLayout(modos, 8, 0, 1, 2);

  Panel3D1 = b.add<QGroupBox>(QStringLiteral("Panel3D1"));
  Panel3D1->setTitle(QStringLiteral("Caso deseje Devolver um produto Clique duas vezes na linha desejada..."));
  auto* pl = new QGridLayout(Panel3D1);
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), Panel3D1);
  Table1->setDataSource(dat);
  // The BAIXADO column names its members because it gives a text formatter but no width; the
  // others are filled by position.
  Table1->setColumns({{QStringLiteral("LANCAMENTO"), QStringLiteral("Lanç"), 40},
                      {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 62},
                      {QStringLiteral("LOTE"), QStringLiteral("Lote"), 61},
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant"), 49},
                      {QStringLiteral("CENTRO DE CUSTO"), QStringLiteral("Centro de Custo"), 101},
                      {QStringLiteral("DATA LANCAMENTO"), QStringLiteral("Data"), 61},
                      {QStringLiteral("DOCUMENTO"), QStringLiteral("Doc"), 83},
                      {.field = QStringLiteral("BAIXADO"), .caption = QStringLiteral("Baixado?"), .text = ui::DataGrid::yesNo},
                      {QStringLiteral("OBS"), QStringLiteral("Obs:"), 101}});
  pl->addWidget(Table1, 0, 0);
  QPushButton* ajuda = b.add(chelp, 0, Panel3D1);
  ajuda->setText(QStringLiteral("?"));
  // Keeps the help button out of the tab chain and stops a click on it from taking the focus,
  // which would set off the lost-focus check of the box being typed in.
  ajuda->setFocusPolicy(Qt::NoFocus);
  pl->addWidget(ajuda, 0, 1, Qt::AlignTop);

  // The date box takes the present moment before the frame selects it.
  b.onGotFocus(t, &baixas::t_GotFocus);
  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  for (ui::MaskedEdit* e : m) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  ui::setNumberBox(*m[0], QStringLiteral("mestre1"), QStringLiteral("BAIXAS"), QStringLiteral("QUANTIDADE"));
  ui::setNumberBox(*m[1], ui::NumberBox::Amount);
  b.onKeyPress(t, &baixas::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t, &baixas::t_LostFocus);
  b.onKeyPress(m, &baixas::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(m, &baixas::m_LostFocus);
  // 27 is Escape. The radio buttons get their own handler, as t_KeyPress and m_KeyPress are wired
  // to the text and number boxes alone.
  b.onKeyPress(op, [this](int, int& KeyAscii) {
    if (KeyAscii == 27) closeForm();
  });
  b.onClick(CommandXPFree1, &baixas::CommandXPFree1_Click);
  b.onDblClick(Table1, &baixas::Table1_DblClick);
  b.onClick(chelp, &baixas::chelp_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  layout->addWidget(Panel3D1, 1);
  resize(760, 560);
}

void baixas::Form_Load() {
  security::frameLoad(*this);
  // opcaoform is shared state that procuraproduto fills before it opens the product picker;
  // emptied here, it carries no earlier value into this form.
  common::shared().opcaoform.clear();
  common::limpatela(*this);
  lancamentosdehoje();
  // Set after limpatela, in the same order as after a posting, so the form starts out as a
  // write-off.
  op[0]->setChecked(true);
}

void baixas::Form_Activate() {
  security::frameActivate(*this, gr);
  common::limpatela(*this);
}

void baixas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void baixas::Form_Unload(int&) { security::frameUnload(*this, QStringLiteral("Saiu   ")); }

void baixas::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

void baixas::t_GotFocus(int Index) {
  // Replaces whatever the box held each time it takes the focus. The format gives 19 characters,
  // the length from which the posting keeps the time in the box.
  if (Index == 6) t[6]->setText(ui::clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

void baixas::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void baixas::m_KeyPress(int Index, int& KeyAscii) { registers::teclavalor(*this, *m[Index], KeyAscii); }

void baixas::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  // The normalised text goes back into the box before the switch, since the lookups read the box
  // and are not handed the text.
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 4:
      procuraproduto();
      break;
    case 7:
      procuralote();
      break;
    case 3:
      procuracusto();
      break;
    case 6: {
      QString data = t[6]->text();
      t[6]->setText(common::formatadata(data));
      break;
    }
    default:
      break;
  }
}

// Works by the length of the text: empty clears the description, one character does nothing, two
// open the picker, and three or more are treated as a code, brought to its stored form by
// registers::zeros and looked up.
void baixas::procuraproduto() {
  const QString texto = t[4]->text();
  if (texto.isEmpty()) L[7]->clear();
  if (texto.size() < 3) {
    if (texto.size() == 2) {
      // The two characters typed reach the picker through the shared opcaoform, so this must be
      // set before the call.
      common::shared().opcaoform = texto;
      t[4]->setText(common::escolheproduto(t[4]));
      // The method returns without looking up the chosen code; with the focus back here, the
      // lookup runs when the user leaves the box again.
      t[4]->setFocus();
    }
    return;
  }
  const QString codigo = registers::zeros(texto, 5);
  t[4]->setText(codigo);
  ui::resumeNext([&] {
    const std::optional<registers::ProdutoEmEstoque> p = registers::leprodutoemestoque(common::bnc(), codigo);
    // The returns inside this block leave only the lambda, not the method.
    if (!p) {
      aviso(QStringLiteral("Impossivel Dar Baixa Neste Item o Estoque Esta Zero!"));
      t[4]->clear();
      return;
    }
    L[7]->setText(p->produto.produto);
    // A suggested unit cost, put in the box as text; the posting reads the box again, so what the
    // user types over it is what counts.
    m[1]->setText(common::textoptbr(custodabaixa(*p).toDouble()));
    // The description and cost are already filled in at this point; only the batch suggestion is
    // skipped. With the F3 item checked, the list is loaded with the last days' entries instead.
    if (!p->quantidade) {
      if (mostra->isChecked()) mostralancamentos();
      return;
    }
    const std::optional<registers::LoteDisponivel> lote = registers::lotemaisantigo(common::bnc(), codigo);
    if (!lote) {
      // Only a write-off is warned about the missing batch, but the batch box is cleared for a
      // return too.
      if (op[0]->isChecked())
        aviso(QStringLiteral("Não Existem Lotes Cadastrados!\rIsto Vai Impossibilitar Salvar Este Lançamento"));
      t[7]->clear();
      return;
    }
    common::shared().opcaoform.clear();
    t[7]->setText(lote->lote);
  });
}

void baixas::procuralote() {
  // The batch is looked up together with its product, so both are needed; fewer than five
  // characters means the product has not been through procuraproduto as a full code.
  if (t[7]->text().isEmpty() || t[4]->text().size() < 5) return;
  ui::resumeNext([&] {
    const std::optional<double> saldo = registers::saldodolote(common::bnc(), t[4]->text(), t[7]->text());
    if (!saldo) {
      // For a return, an unknown batch stays in the box without a message.
      if (op[0]->isChecked()) {
        aviso(QStringLiteral("Não Existe Este Lote Cadastrado!\rIsto Vai Impossibilitar Salvar Este Lançamento"));
        t[7]->clear();
      }
      return;
    }
    common::shared().opcaoform.clear();
    // With a balance of 8, a quantity of 10 goes back to 0 and the message gives the 8; a quantity
    // of exactly 8 stays. An empty quantity reads as 0, so a batch chosen first passes unless its
    // balance is negative.
    if (*saldo < quantidade(m[0]->text())) {
      m[0]->setText(QStringLiteral("0"));
      aviso(QStringLiteral("Quantidade em Estoque é de..: ") + common::textoptbr(*saldo));
    }
  });
}

void baixas::procuracusto() {
  // An empty box opens the picker. If nothing is chosen, or the box holds only a dot, there is no
  // lookup; the posting refuses the same two values.
  if (t[3]->text().isEmpty()) t[3]->setText(common::escolhecusto());
  const QString codigo = t[3]->text();
  if (codigo.isEmpty() || codigo == QLatin1String(".")) return;
  ui::resumeNext([&] {
    const std::optional<finance::CentroDeCusto> c = finance::lecentrodecusto(common::bnc(), codigo);
    if (!c) {
      aviso(QStringLiteral("Não Cadastrado"));
      t[3]->clear();
      t[3]->setFocus();
      return;
    }
    // More than a display: the posting takes this label's text as the cost centre's name in the
    // record.
    L[6]->setText(c->historico);
  });
}

void baixas::m_LostFocus(int Index) {
  if (Index == 0) conferequantidade();
}

void baixas::conferequantidade() {
  // An empty quantity becomes 0, which passes here without a message; the posting leaves silently
  // on it as well.
  if (m[0]->text().trimmed().isEmpty()) m[0]->setText(QStringLiteral("0"));
  const double q = quantidade(m[0]->text());
  if (q <= 0) return;
  // Declared outside the lambda and started at 0, so a batch without a balance falls through to
  // the insufficient-stock message below.
  double saldo = 0;
  ui::resumeNext([&] { saldo = registers::saldodolote(common::bnc(), t[4]->text(), t[7]->text()).value_or(0); });
  if (saldo > 0) {
    // With a balance of 5, typing 7 resets the box to 0 and names 5 as the maximum, while 5 itself
    // is accepted. Only the case without any balance, further down, also brings the focus back to
    // the quantity.
    if (q > saldo) {
      aviso(QStringLiteral("Este lançamento só Pode Ser de no Máximo: ") + common::textoptbr(saldo) +
            QStringLiteral("\rPois o Lote Disponivel Só Possui Isto!"));
      m[0]->setText(QStringLiteral("0"));
    }
    return;
  }
  aviso(QStringLiteral("Quantidade em Estoque é Insuficiente!\rEm Estoque..: ") + common::textoptbr(saldo) +
        QStringLiteral("\rSeu Lançamento...: ") + m[0]->text());
  m[0]->setText(QStringLiteral("0"));
  m[0]->setFocus();
}

}  // namespace purchasing
