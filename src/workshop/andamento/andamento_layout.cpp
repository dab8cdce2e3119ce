// The progress form's controls, made in their Tab order: the order number,
// the two stage blocks, the right-hand column with its closing stages and
// buttons, then the two lists. The help buttons take no focus.

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/text_width.h"
#include "workshop/andamento/andamento.h"
#include "workshop/andamento/andamento_stages.h"

namespace workshop {
namespace {

// Released-by names take what their columns hold; dates and times fit whole.
constexpr int kNome = 80;
// Nineteen characters hold dd/MM/yyyy HH:mm:ss whole, the format t_GotFocus stamps: ten for the
// date, one space, eight for the time.
constexpr int kData = 19;
constexpr int kOrdem = 13;

QLabel* rotulo(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString());
  return l;
}

// A box of t, wide enough for what it may hold where that is short.
QLineEdit* caixa(ui::FormBuilder& b, ui::ControlArray<QLineEdit>& t, int i, int tamanho, QWidget* pai) {
  // The number i is the index by which the rest of the form reaches the box as t[i]; it need not
  // follow the Tab order, which comes from the order of creation.
  QLineEdit* e = b.add(t, i, pai);
  e->setMaxLength(tamanho);
  // fitBoxToLength is handed only the box, so the length limit has to be set on it first.
  ui::fitBoxToLength(*e);
  return e;
}

// A help button "?" of chelp.
QPushButton* ajuda(ui::FormBuilder& b, ui::ControlArray<QPushButton>& chelp, int i, QWidget* pai) {
  QPushButton* a = b.add(chelp, i, pai);
  a->setText(QStringLiteral("?"));
  // A click on a button without focus leaves the cursor in the current box, so asking for help
  // does not set off that box's lost-focus handling.
  a->setFocusPolicy(Qt::NoFocus);
  a->setFixedWidth(28);
  return a;
}

}  // namespace

// Makes the containers, fills the stage panel, then lets montacoluna and montalistas fill the rest
// before all of it is placed in gr. The sequence matters twice: the order in which controls are
// created is their Tab order, and the later methods use etapas, Frame1 and Frame2 as parents.
void andamento::montatela() {
  ui::FormBuilder b(*this);
  gr = b.add<QFrame>(QStringLiteral("gr"));
  // Containers first: they take no focus, so the boxes keep their order.
  etapas = b.add<QGroupBox>(QStringLiteral("etapas"), gr);
  auto* coluna = b.add<QWidget>(QStringLiteral("coluna"), gr);
  Frame1 = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  Frame1->setTitle(QStringLiteral("Andamentos em Aberto (caso ainda não tenha sido fechada poderá ser excluida)"));
  Frame2 = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  Frame2->setTitle(QStringLiteral("Ordens de Retirada"));

  // The stage panel: the order and its planned exit, the two buttons, then
  // the two blocks of twelve stages.
  auto* e = new QVBoxLayout(etapas);
  e->setContentsMargins(6, 4, 6, 4);
  e->setSpacing(3);
  auto* topo = new QHBoxLayout;
  topo->addWidget(rotulo(QStringLiteral("Ordem de Serviço Nr"), etapas));
  topo->addWidget(caixa(b, t, 0, kOrdem, etapas));
  topo->addWidget(ajuda(b, chelp, 0, etapas));
  topo->addSpacing(12);
  topo->addWidget(rotulo(QStringLiteral("Saida Prevista Para"), etapas));
  topo->addWidget(caixa(b, t, kSaidaPrevista, kData, etapas));
  topo->addWidget(ajuda(b, chelp, 1, etapas));
  topo->addStretch();
  e->addLayout(topo);
  auto* blocos = new QHBoxLayout;
  blocos->setSpacing(14);
  e->addLayout(blocos);
  for (int bloco = 0; bloco < 2; ++bloco) {
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    g->addWidget(rotulo(QStringLiteral("Liberado Por"), etapas), 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Execução"), etapas), 0, 2);
    // The left block has one help button per stage, 2 to 13, beside its rows; the right block has
    // this single one, 14, in its heading row.
    if (bloco == 1) g->addWidget(ajuda(b, chelp, 14, etapas), 0, 3);
    for (int linha = 0; linha < kEtapasPorBloco; ++linha) {
      // Block and row give the index into the table: block 1, row 2 is 1 * 12 + 2 = 14, Insp. Vis
      // Externa, with boxes 33 and 34. The numbers 29 to 32 belong to dates outside the stages, so
      // box numbers are read from the table and not computed from the row.
      const EtapaAndamento& etapa = kEtapasAndamento[bloco * kEtapasPorBloco + linha];
      auto* legenda = rotulo(QString::fromUtf8(etapa.legenda), etapas);
      g->addWidget(legenda, linha + 1, 0);
      QLineEdit* nome = caixa(b, t, etapa.caixanome, kNome, etapas);
      legenda->setBuddy(nome);
      g->addWidget(nome, linha + 1, 1);
      g->addWidget(caixa(b, t, etapa.caixadata, kData, etapas), linha + 1, 2);
      if (bloco == 0) g->addWidget(ajuda(b, chelp, 2 + linha, etapas), linha + 1, 3);
    }
    g->setColumnStretch(1, 1);
    blocos->addLayout(g, 1);
  }
  e->addStretch();

  montacoluna(coluna);
  montalistas();

  auto* principal = new QGridLayout(gr);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(4);
  // The grid has three columns: the stage panel takes the first two of the top row and the
  // right-hand column the third, while below, Frame2 spans the last two. Row 1 has the only row
  // stretch, so extra height goes to the lists.
  principal->addWidget(etapas, 0, 0, 1, 2);
  principal->addWidget(coluna, 0, 2);
  principal->addWidget(Frame1, 1, 0);
  principal->addWidget(Frame2, 1, 1, 1, 2);
  principal->setColumnStretch(0, 1);
  principal->setColumnStretch(1, 1);
  principal->setRowStretch(1, 1);
}

void andamento::montacoluna(QWidget* coluna) {
  ui::FormBuilder b(*this);
  auto* v = new QGridLayout(coluna);
  v->setContentsMargins(0, 0, 0, 0);
  v->setHorizontalSpacing(4);
  v->setVerticalSpacing(1);
  // A box under its caption, in the column's grid.
  auto poe = [&](QWidget* w, const QString& legenda, int linha, int col) {
    // Pair 2 puts its caption in row 4 and its box in row 5. An empty caption leaves its row
    // blank, so the Romaneio button, in pair 6, still lands in row 13 beside the Data Retirada
    // box.
    if (!legenda.isEmpty()) v->addWidget(rotulo(legenda, coluna), linha * 2, col);
    v->addWidget(w, linha * 2 + 1, col);
  };

  v->addWidget(rotulo(QStringLiteral("Andamentos: Esc Periodo"), coluna), 0, 0, 1, 2);
  CO = b.add<QComboBox>(QStringLiteral("CO"), coluna);
  v->addWidget(CO, 1, 0, 1, 2);
  v->addWidget(ajuda(b, chelp, 15, coluna), 1, 2);
  ver = b.add<QGroupBox>(QStringLiteral("ver"), coluna);
  ver->setTitle(QStringLiteral("Ver"));
  auto* h = new QHBoxLayout(ver);
  h->setContentsMargins(4, 0, 4, 2);
  const char* situacoes[] = {"Todas", "Abertas", "Fechadas"};
  for (int i = 0; i < 3; ++i) {
    // Radio buttons exclude each other within one parent, so these, 0 to 2, are independent of
    // buttons 3 to 5, which montalistas adds to the same array under ver1.
    QRadioButton* o = b.add(Option1, i, ver);
    o->setText(QString::fromLatin1(situacoes[i]));
    h->addWidget(o);
  }
  v->addWidget(ver, 2, 0, 2, 2);
  v->addWidget(ajuda(b, chelp, 16, coluna), 3, 2);

  const EtapaAndamento& final = kEtapasAndamento[kEtapasNosBlocos];
  const EtapaAndamento& expedicao = kEtapasAndamento[kEtapasNosBlocos + 1];
  poe(caixa(b, t, final.caixanome, kNome, coluna), QString::fromUtf8(final.legenda), 2, 0);
  poe(caixa(b, t, final.caixadata, kData, coluna), QString::fromUtf8(final.legendadata), 2, 1);
  v->addWidget(ajuda(b, chelp, 19, coluna), 5, 2);
  poe(caixa(b, t, expedicao.caixanome, kNome, coluna), QString::fromUtf8(expedicao.legenda), 3, 0);
  poe(caixa(b, t, expedicao.caixadata, kData, coluna), QString::fromUtf8(expedicao.legendadata), 3, 1);
  poe(caixa(b, t, kFinalizacaoAndamento.caixa, kData, coluna), QString::fromUtf8(kFinalizacaoAndamento.legenda), 4, 0);
  v->addWidget(ajuda(b, chelp, 22, coluna), 9, 1, Qt::AlignLeft);
  poe(caixa(b, t, kDataEntrada, kData, coluna), QStringLiteral("Data Entrada"), 5, 0);
  poe(caixa(b, t, kEntregaAndamento.caixa, kData, coluna), QString::fromUtf8(kEntregaAndamento.legenda), 5, 1);
  poe(caixa(b, t, kDataRetirada, kData, coluna), QStringLiteral("Data Retirada"), 6, 0);
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), coluna);
  CommandXPFree4->setText(QStringLiteral("Romaneio"));
  poe(CommandXPFree4, QString(), 6, 1);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), coluna);
  CommandXPFree1->setText(QStringLiteral("Salvar"));
  v->setRowMinimumHeight(14, 8);
  v->addWidget(CommandXPFree1, 15, 0, 1, 2);
  v->setRowStretch(16, 1);

  // The two buttons at the top right of the stage panel, after the column in the Tab order.
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), etapas);
  CommandXPFree2->setText(QStringLiteral("Transferir p Orbelia"));
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), etapas);
  CommandXPFree3->setText(QStringLiteral("Abrir O.S Finalizada."));
  // Depends on montatela adding topo to the panel's layout before anything else, so item 0 must
  // stay that row. Its stretch is already in place and pushes the two buttons to the right edge.
  auto* topo = static_cast<QHBoxLayout*>(etapas->layout()->itemAt(0)->layout());
  topo->addWidget(CommandXPFree2);
  topo->addWidget(CommandXPFree3);
}

void andamento::montalistas() {
  ui::FormBuilder b(*this);

  auto* a = new QGridLayout(Frame1);
  a->setContentsMargins(4, 2, 4, 4);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), Frame1);
  // Both grids show the record sources the rest of the form works on: dat holds the progress rows
  // that table1_DblClick deletes or loads, data1 the orders. When t_LostFocus looks up an order,
  // it points these same sources at it.
  table1->setDataSource(dat);
  a->addWidget(table1, 0, 0);
  a->addWidget(ajuda(b, chelp, 35, Frame1), 0, 1, Qt::AlignTop);

  auto* o = new QGridLayout(Frame2);
  o->setContentsMargins(4, 2, 4, 4);
  o->setVerticalSpacing(2);
  auto* filtros = new QHBoxLayout;
  filtros->addWidget(rotulo(QStringLiteral("Ordens: Esc o Periodo"), Frame2));
  CO1 = b.add<QComboBox>(QStringLiteral("CO1"), Frame2);
  filtros->addWidget(CO1);
  ver1 = b.add<QGroupBox>(QStringLiteral("ver1"), Frame2);
  ver1->setTitle(QStringLiteral("Ver"));
  auto* h = new QHBoxLayout(ver1);
  h->setContentsMargins(4, 0, 4, 2);
  const char* situacoes[] = {"Todas", "Abertas", "Fechadas"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* r = b.add(Option1, 3 + i, ver1);
    r->setText(QString::fromLatin1(situacoes[i]));
    h->addWidget(r);
  }
  filtros->addWidget(ver1);
  filtros->addStretch();
  filtros->addWidget(ajuda(b, chelp, 36, Frame2));
  o->addLayout(filtros, 0, 0);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), Frame2);
  DataGrid1->setDataSource(data1);
  o->addWidget(DataGrid1, 1, 0);
  o->setRowStretch(1, 1);
}

}  // namespace workshop
