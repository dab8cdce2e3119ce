/*
 * Builds the form for returned goods and checks each text box as focus leaves it. The kind chosen
 * in Option1, read through tipo(), goes with the note number into the queries on notes and their
 * items. Leaving a box normalises its text, writes it back and then runs that box's check, which
 * reads the boxes again instead of taking arguments. The note belongs before the product, because
 * confereproduto looks for the product on the note in t(0). data1 holds the items behind table2
 * and data2 the returns behind table1. The checks here warn and fill boxes but write no return.
 */
#include "purchasing/devolucao.h"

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
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/numbers.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "finance/cost_centre_record.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "purchasing/return_record.h"
#include "registers/amount_boxes.h"
#include "registers/register_values.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

}  // namespace

devolucao::devolucao() : ui::FormBase(QStringLiteral("devolucao")) {
  setWindowTitle(QStringLiteral("Devolução de Mercadoria"));
  data1 = new db::DataControl(this);
  data2 = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  salvar = b.action(opcoes, QStringLiteral("salvar"), QStringLiteral("Salvar"), Qt::Key_F2);
  imprimir = b.action(opcoes, QStringLiteral("imprimir"), QStringLiteral("Imprimir Devoluções"),
                      QKeySequence(Qt::CTRL | Qt::Key_P), &devolucao::imprimir_Click);
  sair = b.action(opcoes, QStringLiteral("sair"), QStringLiteral("Sair"), Qt::Key_F12, [this] { closeForm(); });

  // The first two kinds on the form, "Nfe" in the frame: none of them
  // clears the others by itself.
  auto* tipos = new QHBoxLayout;
  for (auto [i, legenda] : {std::pair{0, "Notas Serie A/U"}, {1, "Notas Serie B/U"}}) {
    QRadioButton* o = b.add(Option1, i);
    o->setText(QString::fromUtf8(legenda));
    // Qt's own exclusion links only buttons with the same parent, and "Nfe" sits inside gr while
    // these two do not. It is switched off for all three, and Option1_Click keeps a single one
    // checked.
    o->setAutoExclusive(false);
    tipos->addWidget(o);
  }
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);
  QRadioButton* nfe = b.add(Option1, 2, gr);
  nfe->setText(QStringLiteral("Nfe"));
  nfe->setAutoExclusive(false);
  g->addWidget(nfe, 0, 0);

  // The help buttons take their index in chelp from the order of creation: 0 note, 1 product, 2
  // batch, 3 quantity, 4 date, 5 cost centre, 6 and 7 the two grids. A button added in between
  // renumbers those after it.
  int ajuda = 0;
  auto botaoajuda = [&](QWidget* pai) {
    QPushButton* h = b.add(chelp, ajuda++, pai);
    h->setText(QStringLiteral("?"));
    // Without focus of its own, a click on the help button does not take focus from the box being
    // edited, so it does not set off t_LostFocus, and Tab passes over it.
    h->setFocusPolicy(Qt::NoFocus);
    h->setFixedWidth(22);
    return h;
  };
  // Each box takes two grid rows, the caption on linha and the edit on linha + 1. Row 1 therefore
  // puts its edit on row 2, and the next line of boxes has to start at row 3. The edit is returned
  // for the tab order.
  auto caixa = [&](int i, const char* legenda, int limite, int linha, int coluna) {
    QLineEdit* e = b.add(t, i, gr);
    e->setMaxLength(limite);
    auto* rotulo = new QHBoxLayout;
    rotulo->addWidget(new QLabel(QString::fromUtf8(legenda), gr));
    rotulo->addWidget(botaoajuda(gr));
    rotulo->addStretch();
    g->addLayout(rotulo, linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
  };
  // Tab order is kept apart from the index in t, because the quantity M stands between the batch
  // t(2) and the date t(3). A control added to the chain needs the array size and the bound of the
  // loop below raised together.
  QWidget* ordem[8] = {};
  ordem[0] = caixa(0, "Número da Nota", 15, 1, 0);
  ordem[1] = caixa(1, "Código do Produto", 5, 1, 1);
  l = b.add<QLabel>(QStringLiteral("l"), gr);
  l->setStyleSheet(QStringLiteral("font-weight: bold"));
  // On row 2, level with the product's edit box, the description takes columns 2 and 3, which the
  // first line of boxes leaves free.
  g->addWidget(l, 2, 2, 1, 2);
  ordem[2] = caixa(2, "Lote", 10, 3, 0);
  M = b.add<ui::MaskedEdit>(QStringLiteral("M"), gr);
  auto* quantidade = new QHBoxLayout;
  quantidade->addWidget(new QLabel(QStringLiteral("Quantidade"), gr));
  quantidade->addWidget(botaoajuda(gr));
  quantidade->addStretch();
  g->addLayout(quantidade, 3, 1);
  g->addWidget(M, 4, 1);
  ordem[3] = M;
  ordem[4] = caixa(3, "Data", 10, 3, 2);
  ordem[5] = caixa(4, "C. Custo", 10, 3, 3);
  auto* botoes = new QHBoxLayout;
  QPushButton* ok = b.add(Command1, 0, gr);
  ok->setText(QStringLiteral("&Ok"));
  QPushButton* fecha = b.add(cm, 1, gr);
  fecha->setText(QStringLiteral("&Sair"));
  botoes->addStretch();
  botoes->addWidget(ok);
  botoes->addWidget(fecha);
  g->addLayout(botoes, 5, 0, 1, 4);
  ordem[6] = ok;
  ordem[7] = fecha;
  for (int i = 0; i + 1 < 8; ++i) QWidget::setTabOrder(ordem[i], ordem[i + 1]);

  auto* itens = new QGroupBox(QStringLiteral("Itens da Nota Fiscal"), this);
  auto* li = new QHBoxLayout(itens);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), itens);
  table2->setDataSource(data1);
  li->addWidget(table2);
  li->addWidget(botaoajuda(itens), 0, Qt::AlignTop);
  auto* lancadas = new QGroupBox(QStringLiteral("Devoluções Lançadas"), this);
  auto* ll = new QHBoxLayout(lancadas);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), lancadas);
  table1->setDataSource(data2);
  ll->addWidget(table1);
  ll->addWidget(botaoajuda(lancadas), 0, Qt::AlignTop);

  for (QLineEdit* e : t) security::frameSelectOnFocus(b, e, ui::FocusSelection::UpToMaxLength);
  security::frameSelectOnFocus(b, M, ui::FocusSelection::WholeText);
  ui::setNumberBox(*M, QStringLiteral("mestre1"), QStringLiteral("devolucao"), QStringLiteral("QUANTIDADE"));
  b.onKeyPress(t, &devolucao::t_KeyPress);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(t, &devolucao::t_LostFocus);
  b.onKeyPress(M, &devolucao::M_KeyPress);
  b.onKeyDown(M, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onClick(Option1, &devolucao::Option1_Click);
  b.onKeyPress(Option1, [this](int, int& KeyAscii) {
    if (KeyAscii == ui::vbKeyEscape) closeForm();
  });
  b.onClick(Command1, &devolucao::Command1_Click);
  b.onClick(cm, [this](int) { closeForm(); });
  b.onDblClick(table1, &devolucao::table1_DblClick);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addLayout(tipos);
  layout->addWidget(gr);
  layout->addWidget(itens, 1);
  layout->addWidget(lancadas, 1);
  // Low enough to open whole below the main toolbar of the smallest screen,
  // its frame and title included.
  resize(760, 560);
}

void devolucao::Form_Load() {
  security::frameLoad(*this);
  common::limpatela(*this);
  // The kind is set after limpatela, so the form starts on A/U whatever the clearing did to the
  // buttons. The lists below ask for the same kind.
  Option1[0]->setChecked(true);
  Option1[1]->setChecked(false);
  Option1[2]->setChecked(false);
  // Both grids open empty.
  ui::resumeNext([&] {
    listaitensdanota(*data1, TipoNota::SerieAU, ItensDaNota::DoProduto, QString(), QString());
    listadevolucao(*data2, TipoNota::SerieAU, QString(), QString(), QString(), QString());
  });
}

void devolucao::Form_Activate() { security::carregapermissoes(objectName()); }

void devolucao::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void devolucao::Form_Unload(int&) { security::frameUnload(*this); }

// With neither B/U nor Nfe checked the answer is A/U, so a form with no button checked still has a
// kind.
TipoNota devolucao::tipo() const {
  if (Option1[1]->isChecked()) return TipoNota::SerieBU;
  if (Option1[2]->isChecked()) return TipoNota::Nfe;
  return TipoNota::SerieAU;
}

void devolucao::Option1_Click(int Index) {
  // With exclusion off, a click on the button already chosen would uncheck it. Setting all three
  // from Index puts it back: Index 2 gives off, off, on. This has to come before mostraitens,
  // which reads the kind from the buttons.
  for (int i = 0; i < 3; ++i) Option1[i]->setChecked(i == Index);
  mostraitens(ItensDaNota::Baixados);
}

// Kind, note and product are read from the form at the moment of the call, so a caller changes the
// controls first. The refused save in Command1_Click uses it too, with Recusados.
void devolucao::mostraitens(ItensDaNota quais) {
  ui::resumeNext([&] { listaitensdanota(*data1, tipo(), quais, t[0]->text(), t[1]->text()); });
}

void devolucao::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void devolucao::M_KeyPress(int& KeyAscii) { registers::teclavalor(*this, *M, KeyAscii); }

void devolucao::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  t[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 3: {
      QString data = t[3]->text();
      // The date is only formatted here. Command1_Click decides whether it is valid and puts
      // today's date in place of one that is not.
      t[3]->setText(common::formatadata(data));
      break;
    }
    case 4:
      conferecusto();
      break;
    case 1:
      confereproduto();
      break;
    case 0:
      conferenota();
      break;
    case 2:
      conferelote();
      break;
    default:
      break;
  }
}

void devolucao::conferecusto() {
  // An empty box opens the picker. As an unknown code is cleared below, leaving the box again
  // after the warning brings the picker up.
  if (t[4]->text().isEmpty()) t[4]->setText(common::escolhecusto());
  const QString codigo = t[4]->text();
  // A lone "." skips the lookup and stays in the box, and the save passes it on as the cost
  // centre.
  if (codigo == QLatin1String(".")) return;
  ui::resumeNext([&] {
    if (finance::lecentrodecusto(common::bnc(), codigo)) return;
    aviso(QStringLiteral("Não Cadastrado"));
    t[4]->clear();
    t[4]->setFocus();
  });
}

void devolucao::confereproduto() {
  const QString produto = t[1]->text();
  if (produto.isEmpty()) return;
  ui::resumeNext([&] {
    const std::optional<registers::ProdutoEmEstoque> p = registers::leprodutoemestoque(common::bnc(), produto);
    if (!p) return aviso(QStringLiteral("Produto Não Cadastrado!"));
    l->setText(p->produto.produto);
    listaitensdanota(*data1, tipo(), ItensDaNota::DoProduto, t[0]->text(), produto);
    // The product must be on the note in t(0) under the chosen kind. If it is not, the code is
    // cleared and focus goes back to it. If its item was already returned, the user is only
    // warned, and batch and quantity are not filled in.
    const std::optional<ItemDaNota> item = primeiroitem(common::bnc(), tipo(), t[0]->text(), produto);
    if (!item) {
      aviso(QStringLiteral("Produto Não Consta Nesta Nota!"));
      t[1]->clear();
      t[1]->setFocus();
      return;
    }
    if (item->devolvido) return aviso(QStringLiteral("Este produto Já Foi Devolvido!"));
    t[2]->setText(item->lote);
    // The item's own quantity is proposed, so a full return needs no typing and a partial one
    // means lowering the number.
    M->setText(common::textoptbr(item->quantidade));
  });
}

void devolucao::conferenota() {
  // The number is brought to the digits of the chosen kind and written back before the lookup, so
  // the product check and the save use the same text. No value means there is nothing to look up,
  // and the box stays as it is.
  const std::optional<QString> numero = numerodanota(t[0]->text(), digitosdanota(tipo()));
  if (!numero) return;
  t[0]->setText(*numero);
  ui::resumeNext([&] {
    if (!lenotavendida(common::bnc(), tipo(), *numero)) {
      aviso(QStringLiteral("Nota Fiscal Não Encontrada!\rSerá Impossivel Salvar!"));
      t[0]->clear();
      return;
    }
    listaitensdanota(*data1, tipo(), ItensDaNota::Abertos, *numero);
  });
}

void devolucao::conferelote() {
  if (t[2]->text().isEmpty()) return;
  ui::resumeNext([&] {
    // The batch is looked up for the product in t(1). This is only a warning and the text stays;
    // confereDevolucao checks the batch again on saving.
    if (!loteexiste(common::bnc(), t[1]->text(), t[2]->text())) aviso(QStringLiteral("Lote Não Existe Será Impossivel Salvar!"));
  });
}

void devolucao::table1_DblClick() {
  if (data1->recordset().eof() || !table1->moveToCurrentRow()) return;
  // The first column of a return is its product code.
  t[1]->setText(data2->recordset()[0].text());
}

}  // namespace purchasing
