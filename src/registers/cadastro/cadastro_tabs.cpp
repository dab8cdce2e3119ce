// The client register's history half: the controls of the history tabs
// (quotes, notes, mail, orders, counter sales, topic quotes) and the
// wiring of the tree, the tabs, the lists and the pop-up menus' items.
#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/shared.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/twips.h"
#include "registers/cadastro/cadastro.h"

namespace registers {
namespace {

// The quote columns of the two quote grids.
QList<ui::GridColumn> colunasorcamento() {
  return {{QStringLiteral("CODIGO"), QStringLiteral("Orçamento")},
          {QStringLiteral("DATA"), QStringLiteral("Data")},
          {QStringLiteral("VALOR TOTAL"), QStringLiteral("Valor")},
          {QStringLiteral("VENDEDOR"), QStringLiteral("Vendedor")},
          {QStringLiteral("PREVISÃO DE FECHAMENTO"), QStringLiteral("Prev. Fechamento")},
          {QStringLiteral("TELEFONE"), QStringLiteral("Tel")},
          {QStringLiteral("OBS"), QStringLiteral("Obs")},
          {QStringLiteral("APROVADO"), QStringLiteral("Aprov")},
          {QStringLiteral("POSIÇÃO"), QStringLiteral("Posição")},
          {.field = QStringLiteral("APROVAÇÃO FINAL"), .caption = QStringLiteral("AP Final?"), .text = &ui::DataGrid::yesNo},
          {QStringLiteral("APROVADOR POR"), QStringLiteral("Aprov Por")},
          {QStringLiteral("DATA DA APROVACAO"), QStringLiteral("Data Aprov")},
          {QStringLiteral("TIPO"), QStringLiteral("TIPO")}};
}

}  // namespace

QGroupBox* cadastro::quadro(const QString& titulo, QWidget* pai) {
  auto* q = new QGroupBox(titulo, pai);
  (new QVBoxLayout(q))->setContentsMargins(4, 4, 4, 4);
  return q;
}

void cadastro::montaabas(QWidget* const paginas[9]) {
  ui::FormBuilder b(*this);
  auto vertical = [](QWidget* p) { return static_cast<QVBoxLayout*>(p->layout()); };

  // 1 "Orçamentos" and 8 "Orçamentos com Tópicos": the grid and the panel
  // of the quote in hand, ten captions beside their values.
  const char* legendas[] = {"Orçamento:", "Emissão:", "Valor:",        "Previsão:",     "Observação:",
                            "Aprovado?",  "Posição",  "Aprovado Por:", "Aprov. final?", "Data Aprov:"};
  const int topicos[] = {100, 101, 102, 103, 109, 104, 108, 105, 106, 107};
  auto painelorcamento = [&](ui::FloatingPanel*& painel, const char* nome, int pagina, bool topico, QPushButton*& editar,
                             const char* botao) {
    painel = b.add<ui::FloatingPanel>(QString::fromLatin1(nome), paginas[pagina]);
    painel->setCaption(QStringLiteral("Orçamento"));
    painel->hide();
    auto* g = new QGridLayout(painel);
    g->setContentsMargins(6, 6, 6, 6);
    for (int k = 0; k < 10; ++k) {
      g->addWidget(new QLabel(QString::fromUtf8(legendas[k]), painel), k, 0);
      QLabel* valor = b.add(Label6, topico ? topicos[k] : k, painel);
      valor->setMinimumWidth(160);
      g->addWidget(valor, k, 1);
    }
    editar = b.add<QPushButton>(QString::fromLatin1(botao), painel);
    editar->setText(QStringLiteral("Editar"));
    g->addWidget(editar, 10, 1, Qt::AlignRight);
    painel->resize(300, 300);
  };
  DbGrid5 = grade(b, QStringLiteral("DbGrid5"), paginas[0]);
  DbGrid5->setColumns(colunasorcamento());
  vertical(paginas[0])->addWidget(DbGrid5);
  painelorcamento(vbax, "vbax", 0, false, CommandXPFree5, "CommandXPFree5");
  DataGrid5 = grade(b, QStringLiteral("DataGrid5"), paginas[7]);
  DataGrid5->setColumns(colunasorcamento());
  vertical(paginas[7])->addWidget(DataGrid5);
  painelorcamento(vbActiveContainer2, "vbActiveContainer2", 7, true, CommandXPFree17, "CommandXPFree17");

  // 2 "Notas": the note viewer.
  montanotas();

  // 5 "Emails": the list buttons, the two lists, the viewer and the
  // attachment marker.
  auto* botoes = static_cast<QHBoxLayout*>(paginas[4]->layout()->itemAt(0)->layout());
  int posicao = 2;
  for (auto [botao, nome, texto] : {std::tuple{&CommandXPFree13, "CommandXPFree13", "Responder"},
                                    std::tuple{&CommandXPFree14, "CommandXPFree14", "Encaminhar"},
                                    std::tuple{&CommandXPFree12, "CommandXPFree12", "Excluir Emails Período"}}) {
    *botao = b.add<QPushButton>(QString::fromLatin1(nome), paginas[4]);
    (*botao)->setText(QString::fromUtf8(texto));
    botoes->insertWidget(posicao++, *botao);
  }
  Picture2 = b.add<QPushButton>(QStringLiteral("Picture2"), paginas[4]);
  Picture2->setText(QStringLiteral("Anexos..."));
  Picture2->setToolTip(QStringLiteral("Anexos"));
  Picture2->hide();
  botoes->addWidget(Picture2);
  DBGrid2 = grade(b, QStringLiteral("DBGrid2"), paginas[4]);
  DBGrid3 = grade(b, QStringLiteral("DBGrid3"), paginas[4]);
  DBGrid2->hide();
  for (ui::DataGrid* d : {DBGrid2, DBGrid3}) {
    d->setMaximumHeight(ui::twips(2400));
    vertical(paginas[4])->insertWidget(2, d);
  }

  // 6 "Ordens de Serviço": the orders, the chosen one's equipment and loans.
  QGroupBox* ordens = quadro(QStringLiteral("Ordems de Retirada"), paginas[5]);
  DBGrid4 = grade(b, QStringLiteral("DBGrid4"), ordens);
  ordens->layout()->addWidget(DBGrid4);
  vertical(paginas[5])->addWidget(ordens, 2);
  vertical(paginas[5])->addWidget(new QLabel(QStringLiteral("Orden de Serviço"), paginas[5]));
  DBGrid6 = grade(b, QStringLiteral("DBGrid6"), paginas[5]);
  vertical(paginas[5])->addWidget(DBGrid6, 1);
  vertical(paginas[5])->addWidget(new QLabel(QStringLiteral("Material Emprestado"), paginas[5]));
  DBGrid7 = grade(b, QStringLiteral("DBGrid7"), paginas[5]);
  vertical(paginas[5])->addWidget(DBGrid7, 1);

  // 7 "Vendas de Balcão": consignments and the counter sales with their count.
  QGroupBox* consignacoes = quadro(QStringLiteral("Consignações"), paginas[6]);
  DataGrid3 = grade(b, QStringLiteral("DataGrid3"), consignacoes);
  consignacoes->layout()->addWidget(DataGrid3);
  vertical(paginas[6])->addWidget(consignacoes, 1);
  DataGrid4 = grade(b, QStringLiteral("DataGrid4"), paginas[6]);
  DataGrid4->setColumns(
      {{QStringLiteral("pedido"), QStringLiteral("Pedido")},
       {QStringLiteral("Data"), QStringLiteral("Data")},
       {QStringLiteral("OBSERVAÇÃO"), QStringLiteral("Observação")},
       {QStringLiteral("Condicoes"), QStringLiteral("Cond Pag.")},
       {QStringLiteral("Vencimento"), QStringLiteral("Vencimento")},
       {QStringLiteral("EM DINHEIRO"), QStringLiteral("$ $ $")},
       {QStringLiteral("EM CHEQUE"), QStringLiteral("Chk")},
       {.field = QStringLiteral("fechada"), .caption = QStringLiteral("Fechado"), .text = &ui::DataGrid::yesNo}});
  vertical(paginas[6])->addWidget(DataGrid4, 1);
  auto* total = new QHBoxLayout;
  QLabel* legenda = b.add(Label22, 7, paginas[6]);
  legenda->setText(QStringLiteral("Total de Pedidos:"));
  total->addWidget(legenda);
  total->addWidget(b.add(Label23, 7, paginas[6]));
  total->addStretch();
  vertical(paginas[6])->addLayout(total);
}

void cadastro::ligahistorico() {
  ui::FormBuilder b(*this);
  auto item = [](QMenu* menu, const char* nome) { return menu->findChild<QAction*>(QString::fromLatin1(nome)); };
  norecla = item(reclamax, "norecla");
  altrecla = item(reclamax, "altrecla");
  emitnorc = item(orcn, "emitnorc");
  editorc1 = item(orcn, "editorc1");
  editorc = item(orcn, "editorc");
  verorc1 = item(orcn, "verorc1");
  verorc = item(orcn, "verorc");
  emitnorc->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  editorc->setShortcut(QKeySequence(Qt::Key_F4));
  verorc->setShortcut(QKeySequence(Qt::Key_F6));
  edithis = item(docsrel, "edithis");
  nforthis = item(docsrel, "nforthis");
  ndocex = item(docsrel, "ndocex");
  Nemail = item(emaielx, "Nemail");
  respema = item(emaielx, "respema");
  icgrd = item(confere, "icgrd");
  icpq = item(confere, "icpq");
  listar = item(confere, "listar");
  edithisis = item(confere, "edithisis");
  excdocs = item(confere, "excdocs");
  norderret = item(ordx, "norderret");
  vordem = item(ordx, "vordem");
  reltase = item(ordx, "reltase");
  vernot = item(VNOT, "vernot");
  Verped = item(vped, "Verped");

  const std::pair<QAction*, void (cadastro::*)()> comandos[] = {
      {norecla, &cadastro::norecla_Click},     {altrecla, &cadastro::altrecla_Click},  {emitnorc, &cadastro::AVUL_CLICK},
      {editorc1, &cadastro::editorc1_Click},   {editorc, &cadastro::editorc_Click},    {verorc1, &cadastro::verorc1_Click},
      {verorc, &cadastro::verorc_Click},       {edithis, &cadastro::edithis_Click},    {nforthis, &cadastro::nforthis_Click},
      {ndocex, &cadastro::ndocex_Click},       {Nemail, &cadastro::Nemail_Click},      {respema, &cadastro::respema_Click},
      {icgrd, &cadastro::icgrd_Click},         {icpq, &cadastro::icpq_Click},          {listar, &cadastro::listar_Click},
      {edithisis, &cadastro::edithisis_Click}, {excdocs, &cadastro::excdocs_Click},    {norderret, &cadastro::norderret_Click},
      {vordem, &cadastro::vordem_Click},       {reltase, &cadastro::reltase_Click},    {vernot, &cadastro::vernot_Click},
      {Verped, &cadastro::Verped_Click},       {avul1, &cadastro::AVUL1_CLICK},        {orders, &cadastro::orders_Click},
      {osss, &cadastro::osss_Click},           {envmailme, &cadastro::envmailme_Click}};
  for (const auto& [acao, comando] : comandos) connect(acao, &QAction::triggered, this, comando);

  // The tree: a click on a node; its labels are never edited.
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) { TreeView1_NodeClick(no); });
  connect(SSTab1, &QTabWidget::currentChanged, this, &cadastro::SSTab1_Click);

  b.onDblClick(DbGrid5, &cadastro::DbGrid5_DblClick);
  b.onDblClick(DataGrid5, &cadastro::DataGrid5_DblClick);
  b.onClick(CommandXPFree5, &cadastro::CommandXPFree5_Click);
  b.onClick(CommandXPFree17, &cadastro::CommandXPFree17_Click);
  b.onDblClick(DBGrid4, &cadastro::DBGrid4_DblClick);
  b.onDblClick(DataGrid4, &cadastro::DataGrid4_DblClick);

  b.onClick(CommandXPFree3, &cadastro::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &cadastro::CommandXPFree4_Click);
  b.onClick(CommandXPFree12, &cadastro::CommandXPFree12_Click);
  b.onClick(CommandXPFree13, &cadastro::CommandXPFree13_Click);
  b.onClick(CommandXPFree14, &cadastro::CommandXPFree14_Click);
  // Both mail lists show what dt holds.
  DBGrid2->setDataSource(dt);
  DBGrid3->setDataSource(dt);
  b.onDblClick(DBGrid2, &cadastro::DBGrid2_DblClick);
  b.onDblClick(DBGrid3, &cadastro::DBGrid3_DblClick);
  b.onClick(Picture2, &cadastro::Picture2_Click);
  b.onDblClick(ListView1, &cadastro::ListView1_DblClick);

  b.onClick(listdocs, &cadastro::listdocs_ItemClick);
  b.onDblClick(listdocs, &cadastro::listdocs_DblClick);
  connect(listdocs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) { listdocs_MouseDown(botao); });
}

void cadastro::mostrapopup(QMenu* menu) { ui::dialogs().popupMenu(*menu, QCursor::pos()); }

bool cadastro::clientecarregado() const {
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  return rs.isOpen() && !rs.eof() && !rs.bof();
}

bool cadastro::abamostrada(int aba) const { return SSTab1->isTabEnabled(aba) && SSTab1->isTabVisible(aba); }

}  // namespace registers
