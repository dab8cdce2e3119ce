/*
 * Draws charts of product movement over a period, taken from stock movements or from invoices,
 * beside a grid of the same rows. VER_Click gathers the boxes into a request, has checagrafico
 * correct or refuse it, loads the rows into grafico and turns them into desenho_. That drawing and
 * tipo_ are kept between events, so changing the chart type or the legend calls desenha() without
 * loading the rows again.
 */
#include "purchasing/cgrafic/cgrafic.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>

#include "charts/chart_control.h"
#include "charts/chart_window.h"
#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/twips.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace purchasing {
namespace {

void aviso(const char* texto) { common::exibemensagem(QString::fromUtf8(texto)); }

// Records the event under the user logged in at the moment of the call.
void auditoria(const QString& acao, const QString& formulario) {
  security::gravaevento(security::usuario().usuariologado, acao, formulario, QStringLiteral("false"));
}

}  // namespace

cgrafic::cgrafic() : ui::FormBase(QStringLiteral("cgrafic")) {
  setWindowTitle(QStringLiteral("Gráfico de Movimentação de Produtos"));
  grafico = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opt = barra->addMenu(QStringLiteral("&Opções"));
  prngr = b.action(opt, QStringLiteral("prngr"), QStringLiteral("Imprimir"), {}, &cgrafic::prngr_Click);
  Sai = b.action(opt, QStringLiteral("Sai"), QStringLiteral("Sair"), Qt::Key_F12, [this] { closeForm(); });

  // The legend and print items are added to the menu of chart types returned here, and the same
  // menu opens at the pointer from MSChart1_MouseDown.
  optvis = charts::menudetipos(b, this, [this](int tipo) { tipo_Click(tipo); });
  legen = b.action(optvis, QStringLiteral("legen"), QStringLiteral("Legenda"), {}, &cgrafic::legen_Click);
  legen->setCheckable(true);
  legen->setChecked(true);
  prnt = b.action(optvis, QStringLiteral("prnt"), QStringLiteral("Imprimir"), {}, &cgrafic::prnt_Click);
  security::frameHelpMenu(*this, barra);

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* g = new QGridLayout(gr);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Período a analizar"));
  auto* selecao = new QGridLayout(GroupXPFree1);
  b.captioned(selecao, GroupXPFree1, {.columns = 5},
              {{QStringLiteral("Inicial"), {t, 0}, 10, {}, 1350},
               {QStringLiteral("Final"), {t, 1}, 10, {}, 1350},
               {QStringLiteral("Produto"), {t, 2}, 0, {}, 1350},
               {QStringLiteral("Mostrar"), {t, 3}, 0, {}, 900},
               {QStringLiteral("Vendedor:"), {t, 4}, 0, {}, 1500}});
  // The same count that VER_Click announces when checagrafico falls back to twelve items.
  t[3]->setText(QStringLiteral("12"));
  // The captions: Label1(0) and (1) of the dates, Label2(0) to (2) of the
  // product, the count and the salesman.
  for (int i = 0; i < 5; ++i) {
    // Relies on the five captions standing in row 0, one per column. itemAtPosition gives null for
    // an empty cell, so the loop has to follow any change in the number of columns.
    QWidget* rotulo = selecao->itemAtPosition(0, i)->widget();
    rotulo->setObjectName(i < 2 ? QStringLiteral("Label1(%1)").arg(i) : QStringLiteral("Label2(%1)").arg(i - 2));
    // Only the last three captions are kept, numbered from 0: column 4, the salesman, becomes
    // Label2(2), which is hidden just below.
    if (i >= 2) Label2.insert(i - 2, qobject_cast<QLabel*>(rotulo));
  }
  // The form starts with the stock movement option selected, which has no use for the salesman;
  // Option3_Click and Option4_Click later hide and show the same pair.
  Label2[2]->hide();
  t[4]->hide();

  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), gr);
  Option3->setText(QStringLiteral("Movimento de Estoque"));
  Option3->setChecked(true);
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), gr);
  Option4->setText(QStringLiteral("Movimento por Notas"));
  // Radio buttons exclude one another within the same parent, so a frame of their own lets the
  // direction be chosen apart from Option3 and Option4, which sit directly in gr.
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  Frame1->setTitle(QStringLiteral("-"));
  auto* direcao = new QHBoxLayout(Frame1);
  b.add(Option1, 0, Frame1)->setText(QStringLiteral("Saida"));
  Option1[0]->setChecked(true);
  // Held in its own array under index 1, so it is Option2[1] and not Option1[1]. VER_Click reads
  // only Option1[0]; the other choice is simply its opposite.
  b.add(Option2, 1, Frame1)->setText(QStringLiteral("Entrada"));
  direcao->addWidget(Option1[0]);
  direcao->addWidget(Option2[1]);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  Check1->setText(QStringLiteral("Retirar Devoluções"));
  b.buttons(nullptr, gr, {{VER, QStringLiteral("VER"), QStringLiteral("&Gerar"), &cgrafic::VER_Click}});

  auto* opcoes = new QHBoxLayout;
  opcoes->addWidget(Option3);
  opcoes->addWidget(Option4);
  opcoes->addWidget(Frame1);
  opcoes->addWidget(Check1);
  opcoes->addStretch(1);
  opcoes->addWidget(VER);
  g->addWidget(GroupXPFree1, 0, 0);
  g->addLayout(opcoes, 1, 0);

  MSChart1 = b.add<charts::ControleGrafico>(QStringLiteral("MSChart1"), gr);
  MSChart1->setMinimumSize(ui::twips(8400), ui::twips(4800));
  connect(MSChart1, &charts::ControleGrafico::botao, this, &cgrafic::MSChart1_MouseDown);
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), gr);
  auto* lista = new QVBoxLayout(GroupXPFree2);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), GroupXPFree2);
  DBGrid1->setMinimumWidth(ui::twips(5700));
  lista->addWidget(DBGrid1);
  auto* vista = new QHBoxLayout;
  vista->addWidget(MSChart1, 1);
  vista->addWidget(GroupXPFree2);
  g->addLayout(vista, 2, 0);
  g->setRowStretch(2, 1);

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &cgrafic::t_LostFocus);
  b.onClick(Option3, &cgrafic::Option3_Click);
  b.onClick(Option4, &cgrafic::Option4_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(ui::twips(15400), ui::twips(9800));
  // Done last, once the chart control and the legend item exist and before any rows were asked
  // for.
  desenha();
}

void cgrafic::Form_Load() {
  security::frameLoad(*this);
  // The connection and the source are set before refresh() uses them. A failure is shown as a
  // message and does not stop the form from opening; the grid is attached to grafico either way.
  try {
    grafico->setConnectionKey(common::chave::BNC);
    grafico->setRecordSource(QStringLiteral(
        "SELECT [CODIGO DO PRODUTO] AS Produto, Quantidade FROM [MOVIMENTO ESTOQUE] WHERE [CODIGO DO PRODUTO] = ''"));
    grafico->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
  DBGrid1->setDataSource(grafico);
}

void cgrafic::Form_Activate() { security::frameActivate(*this, gr); }

void cgrafic::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void cgrafic::Form_Unload(int&) { security::frameUnload(*this); }

void cgrafic::t_LostFocus(int Index) {
  QString texto = t[Index]->text();
  texto = common::padronizatexto(texto);
  // Only boxes 0 and 1 hold dates; the product, count and salesman get just the common
  // normalisation.
  if (Index <= 1) texto = common::formatadata(texto);
  t[Index]->setText(texto);
}

void cgrafic::Option3_Click() {
  // Hiding does not clear: the salesman's text stays in t(4) and still goes into the request,
  // where p.notas tells which kind of movement is wanted.
  Label2[2]->hide();
  t[4]->hide();
}

void cgrafic::Option4_Click() {
  Label2[2]->show();
  t[4]->show();
}

// Runs in stages, each of which can end it: check the request, load the rows, check the rows, then
// draw. desenho_ and tipo_ change only after all the checks, so a refusal keeps the last accepted
// drawing.
void cgrafic::VER_Click() {
  PedidoGrafico p;
  p.datainicial = t[0]->text();
  p.datafinal = t[1]->text();
  p.produto = t[2]->text();
  p.mostrar = t[3]->text();
  p.vendedor = t[4]->text();
  p.notas = Option4->isChecked();
  p.saida = Option1[0]->isChecked();
  p.semdevolucoes = Check1->isChecked();
  const ChecagemGrafico c = checagrafico(p);
  // The corrected values go back into the boxes before any refusal is looked at, so the user sees
  // them even when no chart follows.
  t[0]->setText(c.caixas.datainicial);
  t[1]->setText(c.caixas.datafinal);
  t[3]->setText(c.caixas.mostrar);
  // Handled ahead of the switch so that a missing period is the only message shown; the other
  // refusals may come after the notice about twelve items.
  if (c.recusa == RecusaGrafico::FaltaPeriodo) {
    aviso("Falta o Período!");
    t[0]->setFocus();
    return;
  }
  if (c.mostrandodoze) aviso("Quantidade Não Especificada Mostrando 12 Iténs!");
  switch (c.recusa) {
    case RecusaGrafico::Quantidade:
      return aviso("Informe a Quantidade de Itens Que deseja Ver no Gráfico!");
    case RecusaGrafico::ProdutosAMostrar:
      return aviso("Entre a quantidade de Produtos a Mostrar");
    case RecusaGrafico::SemProdutoNemVendedor:
      ui::dialogs().msgBox(QStringLiteral("Por Favor Entre o codigo do produto que deseja analizar!!"), ui::vbExclamation,
                           common::shared().titulomsg);
      return;
    // The missing period has already returned above; it is listed here so that the switch names
    // it, and in practice only Nenhuma gets this far.
    case RecusaGrafico::FaltaPeriodo:
    case RecusaGrafico::Nenhuma:
      break;
  }

  // The hourglass over the stock charts, and the staging lock over chart
  // 7 from its first staging step until it is drawn.
  std::optional<ui::WaitCursor> espera;
  // Sales charts get no hourglass from here. Being an optional, it can be reset before each
  // message below, so the dialog does not open under a wait cursor.
  if (!graficodevendas(c.grafico)) espera.emplace();
  // Declared outside the try block and filled by buscagrafico, so the lock outlives the loading
  // and lasts through the drawing. Its destructor releases it on every way out of the method,
  // early returns included.
  std::optional<db::StagingLock> trava;
  try {
    buscagrafico(*grafico, common::bnc(), c, trava);
  } catch (const std::exception& e) {
    // An error that carries its own number is shown with it; any other exception is reported as
    // number 5.
    const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
    espera.reset();
    common::exibemensagem(QStringLiteral("Erro: %1 na linha: 10 - %2").arg(n ? n->number() : 5).arg(platform::errorText(e)));
    return;
  }
  // At least two rows are needed: none and a single one each have their own message, and both
  // leave before the audit entry.
  switch (checalinhas(grafico->recordset())) {
    case RecusaLinhas::SemDados:
      espera.reset();
      return aviso("Não Há dados neste periodo!");
    case RecusaLinhas::UmItem:
      espera.reset();
      return aviso("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!");
    case RecusaLinhas::Nenhuma:
      break;
  }
  auditoria(acaodografico(c), windowTitle());
  desenho_ = desenhagrafico(grafico->recordset(), c, ui::clock().today());
  // Each new chart drops the type picked for the previous one, so this has to be set before
  // desenha().
  tipo_ = 0;
  desenha();
}

void cgrafic::MSChart1_MouseDown(int Button) {
  if (Button == 2) ui::dialogs().popupMenu(*optvis, QCursor::pos());
}

void cgrafic::tipo_Click(int tipo) {
  tipo_ = tipo;
  desenha();
}

// A checkable item has already switched its state when its handler runs, so a redraw is enough.
void cgrafic::legen_Click() { desenha(); }

void cgrafic::prngr_Click() {
  if (!security::direitos().podeimprimir) return aviso("Você não esta Autorizado a Imprimir!");
  // Written before imprime(), so the request is on record whatever becomes of the printing.
  auditoria(QStringLiteral("Imprimiu Grafico: ") + t[0]->text() + QStringLiteral(" a ") + t[1]->text() + QStringLiteral(", "),
            windowTitle());
  imprime(false);
}

void cgrafic::prnt_Click() {
  if (!security::direitos().podeimprimir) return aviso("Você não esta Autorizado a Imprimir!");
  imprime(true);
}

}  // namespace purchasing
