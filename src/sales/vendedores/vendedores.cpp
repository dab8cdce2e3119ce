#include "sales/vendedores/vendedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/email_view.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "registers/amount_boxes.h"
#include "registers/form_menus.h"
#include "sales/vendedor_record.h"
#include "security/form_frame.h"

namespace sales {
namespace {

const char* const kPeriodos[] = {"Do Dia", "Ultimos 7 dias", "Ultimos 15 Dias", "Ultimos 30 Dias", "Ultimos 60 Dias"};

QComboBox* periodo(ui::FormBuilder& b, const char* nome, QWidget* pai) {
  QComboBox* c = b.add<QComboBox>(QString::fromLatin1(nome), pai);
  for (const char* p : kPeriodos) c->addItem(QString::fromUtf8(p));
  c->setCurrentIndex(-1);
  return c;
}

// A tab's period chooser over its grid(s).
QWidget* abaperiodo(ui::FormBuilder& b, QTabWidget* abas, const char* legenda, QComboBox*& combo, const char* nomecombo,
                    QWidget* corpo) {
  auto* pagina = new QWidget(abas);
  auto* v = new QVBoxLayout(pagina);
  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Selecionar Período:"), pagina);
  linha->addWidget(rotulo);
  combo = periodo(b, nomecombo, pagina);
  linha->addWidget(combo);
  linha->addStretch(1);
  v->addLayout(linha);
  corpo->setParent(pagina);
  v->addWidget(corpo, 1);
  abas->addTab(pagina, QString::fromUtf8(legenda));
  return pagina;
}

}  // namespace

Vendedores::Vendedores() : ui::FormBase(QStringLiteral("Vendedores")) {
  // The design caption: the audit row of opening names the window by it.
  setWindowTitle(QStringLiteral("Anexos..."));
  resize(1180, 660);
  Adodc1 = new db::DataControl(this);
  Adodc1->setConnectionKey(common::chave::BANCMAIL);
  dat = new db::DataControl(this);
  data1 = new db::DataControl(this);
  for (db::DataControl* d : {dat, data1}) d->setConnectionKey(common::chave::BNC);

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salva = registers::itemmenu(opc, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  exclui = registers::itemmenu(opc, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  consult = registers::itemmenu(opc, "consult", "&Consultar", QKeySequence(Qt::Key_F9));
  lancomisp = registers::itemmenu(opc, "lancomisp", "Lançar comissao por produto");
  nvemail = registers::itemmenu(opc, "nvemail", "Novo email");
  opc->addSeparator();
  sai = registers::itemmenu(opc, "sai", "Sai&r", QKeySequence(Qt::Key_F12));
  // The pop-up menus, kept off the menu bar.
  dcrel = new QMenu(QStringLiteral("Docrel"), this);
  dcrel->setObjectName(QStringLiteral("dcrel"));
  edithis = registers::itemmenu(dcrel, "edithis", "Editar Este Documento");
  nforthis = registers::itemmenu(dcrel, "nforthis", "Novo Doc Word");
  nexce = registers::itemmenu(dcrel, "nexce", "Novo Doc Excel");
  modmenu = new QMenu(QStringLiteral("mod"), this);
  modmenu->setObjectName(QStringLiteral("modmenu"));
  icgrd = registers::itemmenu(modmenu, "icgrd", "Icones Grandes");
  icpq = registers::itemmenu(modmenu, "icpq", "Icones Pequenos");
  Listar = registers::itemmenu(modmenu, "Listar", "Lista");
  editit = registers::itemmenu(modmenu, "editit", "Editar Este Documento");
  excdocs = registers::itemmenu(modmenu, "excdocs", "Excluir Este Documento");

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* esquerda = new QVBoxLayout;
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), gr);
  CommandXPFree1->setText(QStringLiteral("Ver Dados Adicionais"));
  esquerda->addWidget(CommandXPFree1);
  TreeView1 = b.add<QTreeWidget>(QStringLiteral("TreeView1"), gr);
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setMinimumWidth(ui::twips(2700));
  esquerda->addWidget(TreeView1, 1);

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);

  // Tab 0: the salesman.
  auto* dados = new QWidget(SSTab1);
  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(1);
  int rotulo = 0;
  const auto poe = [&](const char* legenda, QWidget* caixa, int linha, int coluna, int largura = 1) {
    QLabel* l = b.add(L, rotulo++, dados);
    l->setText(QString::fromUtf8(legenda));
    campos->addWidget(l, linha * 2, coluna, 1, largura);
    campos->addWidget(caixa, linha * 2 + 1, coluna, 1, largura);
  };
  const auto caixa = [&](int i, int limite) {
    QLineEdit* e = b.add(t, i, dados);
    e->setMaxLength(limite);
    return e;
  };
  poe("Código:", caixa(0, 5), 0, 0);
  poe("Nome:", caixa(1, 34), 0, 1, 3);
  poe("Endereço:", caixa(4, 34), 1, 0, 4);
  poe("Bairro:", caixa(5, 20), 2, 0, 3);
  poe("Estado", caixa(7, 2), 2, 3);
  poe("Cidade:", caixa(6, 20), 3, 0);
  poe("Cep:", caixa(8, 9), 3, 1);
  poe("Telefone:", caixa(9, 15), 3, 2);
  poe("Fax:", caixa(10, 15), 3, 3);
  poe("Data Nascimento:", caixa(11, 10), 4, 0);
  poe("Cnpj/Cpf:", caixa(12, 20), 4, 1);
  poe("Insc. Est:/Rg", caixa(13, 15), 4, 2);
  poe("Data Atualização", caixa(14, 10), 4, 3);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), dados);
  Check1->setText(QStringLiteral("Disponivel na internet"));
  campos->addWidget(Check1, 10, 0, 1, 2);
  for (int c = 0; c < 4; ++c) campos->setColumnStretch(c, 1);

  auto* meio = new QHBoxLayout;
  auto* observacoes = new QVBoxLayout;
  QLabel* lobs = b.add(L, rotulo++, dados);
  lobs->setText(QStringLiteral("Observações"));
  observacoes->addWidget(lobs);
  obs = b.add<QPlainTextEdit>(QStringLiteral("t(18)"), dados);
  obs->setLineWrapMode(QPlainTextEdit::NoWrap);
  obs->setTabChangesFocus(true);
  observacoes->addWidget(obs, 1);
  meio->addLayout(observacoes, 1);
  auto* comissoes = b.add<QGroupBox>(QStringLiteral("Frame1"), dados);
  comissoes->setTitle(QStringLiteral("% Comissões"));
  auto* gc = new QGridLayout(comissoes);
  const auto taxa = [&](int i, const char* legenda, int linha, int coluna) {
    auto* l = new QLabel(QString::fromUtf8(legenda), comissoes);
    gc->addWidget(l, linha, coluna);
    ui::MaskedEdit* e = b.add(m, i, comissoes);
    e->setAlignment(Qt::AlignRight);
    gc->addWidget(e, linha + 1, coluna);
  };
  taxa(0, "Peças", 0, 0);
  taxa(1, "Serviços", 0, 1);
  taxa(2, "Novos", 0, 2);
  CH = b.add<QCheckBox>(QStringLiteral("CH"), comissoes);
  CH->setText(QStringLiteral("Interno"));
  gc->addWidget(CH, 1, 3);
  gc->addWidget(new QLabel(QStringLiteral("Sub Comissão "), comissoes), 2, 0, 1, 2);
  taxa(4, "Peças", 3, 0);
  taxa(3, "Serviços", 3, 1);
  for (int i = 0; i < 3; ++i) {
    QPushButton* h = b.add(chelp, i, comissoes);
    h->setText(QStringLiteral("?"));
    h->setFixedWidth(h->fontMetrics().horizontalAdvance(QStringLiteral("?")) + 16);
    gc->addWidget(h, i + 1, 4);
  }
  meio->addWidget(comissoes);

  auto* linhaemail = new QHBoxLayout;
  QLabel* lemail = b.add(L, rotulo++, dados);
  lemail->setText(QStringLiteral("Email:"));
  linhaemail->addWidget(lemail);
  linhaemail->addWidget(caixa(3, 200), 1);
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), dados);
  CommandXPFree9->setText(QStringLiteral("Ok"));
  linhaemail->addWidget(CommandXPFree9);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), dados);
  DataGrid1->setDataSource(Adodc1);
  DataGrid1->setColumns({{QStringLiteral("email"), QStringLiteral("EMAIL"), 400}});
  DataGrid1->setMinimumHeight(ui::twips(1100));

  auto* v0 = new QVBoxLayout(dados);
  v0->addLayout(campos);
  v0->addLayout(meio, 1);
  v0->addLayout(linhaemail);
  v0->addWidget(DataGrid1);
  SSTab1->addTab(dados, QStringLiteral("Dados do Vendendor"));

  // The release-password panel.
  panx = b.add<ui::FloatingPanel>(QStringLiteral("panx"), dados);
  panx->setCaption(QStringLiteral("Entre a Senha!!"));
  QLabel* aviso = b.add(Label10, 5, panx);
  aviso->setWordWrap(true);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), panx);
  Text4->setEchoMode(QLineEdit::Password);
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), panx);
  CommandXPFree8->setText(QStringLiteral("Ok"));
  auto* pp = new QVBoxLayout(panx);
  pp->addWidget(aviso);
  auto* ps = new QHBoxLayout;
  ps->addWidget(Text4, 1);
  ps->addWidget(CommandXPFree8);
  pp->addLayout(ps);
  panx->resize(360, 130);
  panx->hide();

  // Tab 1: quotes sent.
  DbGrid5 = b.add<ui::DataGrid>(QStringLiteral("DbGrid5"));
  DbGrid5->setDataSource(dat);
  QWidget* orcamentos = abaperiodo(b, SSTab1, "Orçamentos", Combo2, "Combo2", DbGrid5);
  vbax = b.add<ui::FloatingPanel>(QStringLiteral("vbax"), orcamentos);
  vbax->setCaption(QStringLiteral("Orçamento"));
  auto* gq = new QGridLayout(vbax);
  const std::pair<int, const char*> quadro[] = {{0, "Orçamento:"},    {2, "Emissão:"},    {3, "Valor:"},  {4, "Previsão:"},
                                                {5, "Observação:"},   {6, "Aprovado?"},   {7, "Posição"}, {9, "Aprov. final?"},
                                                {8, "Aprovado Por:"}, {10, "Data Aprov:"}};
  int lq = 0;
  for (const auto& [i, legenda] : quadro) {
    b.add(Label5, i, vbax)->setText(QString::fromUtf8(legenda));
    gq->addWidget(Label5[i], lq, 0);
    QLabel* valor = b.add(Label6, i, vbax);
    valor->setMinimumWidth(ui::twips(2400));
    gq->addWidget(valor, lq++, 1);
  }
  CommandXPFree5 = b.add<QPushButton>(QStringLiteral("CommandXPFree5"), vbax);
  CommandXPFree5->setText(QStringLiteral("Editar"));
  gq->addWidget(CommandXPFree5, lq, 1);
  vbax->resize(380, 330);
  vbax->hide();

  // Tab 2: notes.
  auto* notas = new QWidget;
  auto* gn = new QGridLayout(notas);
  gn->setContentsMargins(0, 0, 0, 0);
  b.add(Label5, 1, notas)->setText(QStringLiteral("Notas Serie B/U"));
  b.add(Label6, 1, notas)->setText(QStringLiteral("Serie A/U"));
  DbGrid4 = b.add<ui::DataGrid>(QStringLiteral("DbGrid4"), notas);
  DbGrid4->setDataSource(dat);
  DbGrid6 = b.add<ui::DataGrid>(QStringLiteral("DbGrid6"), notas);
  DbGrid6->setDataSource(data1);
  gn->addWidget(Label5[1], 0, 0);
  gn->addWidget(DbGrid4, 1, 0);
  gn->addWidget(Label6[1], 2, 0);
  gn->addWidget(DbGrid6, 3, 0);
  abaperiodo(b, SSTab1, "Notas", Combo1, "Combo1", notas);

  // Tab 3: mail.
  auto* emails = new QWidget(SSTab1);
  auto* ve = new QVBoxLayout(emails);
  auto* botoes = new QHBoxLayout;
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), emails);
  CommandXPFree3->setText(QStringLiteral("Enviados"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), emails);
  CommandXPFree4->setText(QStringLiteral("Recebidos"));
  Picture2 = b.add<QPushButton>(QStringLiteral("Picture2"), emails);
  Picture2->setText(QStringLiteral("Anexos..."));
  botoes->addWidget(CommandXPFree3);
  botoes->addWidget(CommandXPFree4);
  botoes->addStretch(1);
  botoes->addWidget(Picture2);
  ve->addLayout(botoes);
  DBGrid3 = b.add<ui::DataGrid>(QStringLiteral("DBGrid3"), emails);
  DBGrid3->setDataSource(dat);
  DBGrid3->setColumns(
      {{QStringLiteral("enviado por"), QStringLiteral("Enviado Por")},
       {QStringLiteral("Email"), QStringLiteral("Enviado Para")},
       {QStringLiteral("Assunto"), QStringLiteral("Assunto")},
       {QStringLiteral("data recebimento"), QStringLiteral("data recebimento "), 0, QStringLiteral("dd/mm/yyyy hh:mm:ss")},
       {QStringLiteral("lida"), QStringLiteral("lida"), 0, {}, ui::DataGrid::yesNo},
       {QStringLiteral("tem anexos"), QStringLiteral("tem anexos"), 0, {}, ui::DataGrid::yesNo}});
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), emails);
  DBGrid2->setDataSource(dat);
  DBGrid2->setColumns({{QStringLiteral("Email"), QStringLiteral("Enviado Para")},
                       {QStringLiteral("enviado por"), QStringLiteral("Enviado Por")},
                       {QStringLiteral("Assunto"), QStringLiteral("Assunto")},
                       {QStringLiteral("data envio"), QStringLiteral("data envio"), 0, QStringLiteral("dd/mm/yyyy hh:mm:ss")},
                       {QStringLiteral("tem anexos"), QStringLiteral("tem anexos"), 0, {}, ui::DataGrid::yesNo}});
  for (ui::DataGrid* g : {DBGrid3, DBGrid2}) {
    g->setMinimumHeight(ui::twips(1500));
    ve->addWidget(g, 1);
  }
  emailview = b.add<mail::VisorEmail>(QStringLiteral("emailview"), emails);
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), emails);
  RichTextBox2->setReadOnly(true);
  RichTextBox2->setAcceptRichText(false);
  ve->addWidget(emailview, 2);
  ve->addWidget(RichTextBox2, 2);
  SSTab1->addTab(emails, QStringLiteral("E-mails "));
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), emails);
  vbActiveContainer1->setCaption(QStringLiteral("Anexos..."));
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), vbActiveContainer1);
  ListView1->setColumns({{QStringLiteral("Arquivo"), 160}, {QStringLiteral("Local..."), 260}});
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  (new QVBoxLayout(vbActiveContainer1))->addWidget(ListView1);
  vbActiveContainer1->resize(460, 220);
  vbActiveContainer1->hide();

  // Tab 4: documents; tab 5: commissions.
  auto* docs = new QWidget(SSTab1);
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), docs);
  listdocs->setColumns({{QStringLiteral("Arquivo"), 260}, {QStringLiteral("Tamanho"), 120}, {QStringLiteral("Data"), 160}});
  listdocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  (new QVBoxLayout(docs))->addWidget(listdocs);
  SSTab1->addTab(docs, QStringLiteral("Docs. Relacionados"));
  DbGrid1 = b.add<ui::DataGrid>(QStringLiteral("DbGrid1"));
  DbGrid1->setDataSource(dat);
  abaperiodo(b, SSTab1, "Comissões", Combo3, "Combo3", DbGrid1);

  auto* h = new QHBoxLayout(gr);
  h->addLayout(esquerda);
  h->addWidget(SSTab1, 1);

  // Enter and Tab follow the order of the fields.
  QWidget* ordem[] = {t[0],  t[1],  t[4],  t[5], t[7], t[6], t[8], t[9], t[10], t[11],
                      t[12], t[13], t[14], obs,  m[0], m[1], m[2], m[4], m[3],  t[3]};
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  // Handlers.
  b.onClick(salva, &Vendedores::salva_Click);
  b.onClick(exclui, &Vendedores::exclui_Click);
  b.onClick(consult, &Vendedores::consult_Click);
  b.onClick(lancomisp, &Vendedores::lancomisp_Click);
  b.onClick(nvemail, &Vendedores::nvemail_Click);
  b.onClick(sai, [this] { closeForm(); });
  b.onGotFocus(t, &Vendedores::t_GotFocus);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, &Vendedores::t_KeyPress);
  b.onLostFocus(t, &Vendedores::t_LostFocus);
  b.onKeyDown(obs, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(18, KeyAscii); });
  b.onLostFocus(obs, [this] { t_LostFocus(18); });
  b.onGotFocus(m, [this](int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(m, &Vendedores::m_KeyPress);
  b.onClick(chelp, &Vendedores::chelp_Click);
  b.onClick(CommandXPFree9, &Vendedores::CommandXPFree9_Click);
  b.onDblClick(L, &Vendedores::l_DblClick);
  b.onDblClick(DataGrid1, &Vendedores::DataGrid1_DblClick);
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(0); });
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
  b.onDblClick(DbGrid5, &Vendedores::DbGrid5_DblClick);
  b.onClick(CommandXPFree5, &Vendedores::CommandXPFree5_Click);
  b.onClick(CommandXPFree1, &Vendedores::CommandXPFree1_Click);
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) { TreeView1_NodeClick(no); });
  b.onClick(CommandXPFree3, &Vendedores::CommandXPFree3_Click);
  b.onClick(CommandXPFree4, &Vendedores::CommandXPFree4_Click);
  b.onClick(DBGrid2, &Vendedores::DBGrid2_Click);
  b.onClick(DBGrid3, &Vendedores::DBGrid3_Click);
  b.onClick(Picture2, &Vendedores::Picture2_Click);
  b.onDblClick(ListView1, &Vendedores::ListView1_DblClick);
  connect(listdocs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) { listdocs_MouseDown(botao); });
  connect(listdocs, &QTreeWidget::itemClicked, this, [this] { listdocs_ItemClick(); });
  b.onClick(icgrd, &Vendedores::icgrd_Click);
  b.onClick(icpq, &Vendedores::icpq_Click);
  b.onClick(Listar, &Vendedores::listar_Click);
  b.onClick(editit, &Vendedores::editit_Click);
  b.onClick(excdocs, &Vendedores::excdocs_Click);
  b.onClick(edithis, &Vendedores::edithis_Click);
  b.onClick(nforthis, &Vendedores::nforthis_Click);
  b.onClick(nexce, &Vendedores::nexce_Click);
  b.onClick(CommandXPFree8, &Vendedores::CommandXPFree8_Click);
  b.onKeyPress(Text4, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) {
      KeyAscii = 0;
      CommandXPFree8_Click();
    }
  });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

void Vendedores::raizes() {
  TreeView1->clear();
  const char* const nos[][2] = {{"C", "Docs Relacionados"}, {"D", "Emails"}};
  for (const auto& n : nos) {
    auto* raiz = new QTreeWidgetItem(TreeView1, {QString::fromUtf8(n[1])});
    raiz->setData(0, Qt::UserRole, QString::fromLatin1(n[0]));
    raiz->setExpanded(true);
  }
}

void Vendedores::limpa() {
  common::limpatela(*this);
  obs->clear();
  CH->setChecked(false);
  Check1->setChecked(false);
}

void Vendedores::Form_Load() {
  security::frameLoad(*this);
  listdocs->setView(ui::ListView::View::Icon);
  ListView1->setView(ui::ListView::View::Report);
  raizes();
  RichTextBox2->hide();
  DBGrid2->hide();
  Picture2->hide();
  // The lists start empty: no salesman is shown yet.
  try {
    abrevendedores(db::sharedRecordSet(QStringLiteral("rsvendedor")), common::bnc());
    listaemailsvendedor(*Adodc1, QString());
    dat->setConnectionKey(common::chave::BANCMAIL);
    dat->setRecordSource(
        QStringLiteral("SELECT * FROM [email recebido] WHERE [eNviado por] = ? ORDER BY [DATA recebimento] DESC"), {QString()});
    dat->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(QString::fromUtf8(e.what()));
  }
  limpa();
}

void Vendedores::Form_Activate() {
  setWindowTitle(QStringLiteral("Cadastro de Vendedores"));
  security::frameActivate(*this, gr);
  SSTab1->setCurrentIndex(0);
  limpa();
  SSTab1->setCurrentIndex(0);
  const QString codigo = common::shared().codigoselecionado;
  if (codigo.isEmpty()) return;
  try {
    abrevendedor(db::sharedRecordSet(QStringLiteral("rsvendedor")), common::bnc(), codigo);
    prencvendor();
  } catch (const std::exception& e) {
    common::exibemensagem(QString::fromUtf8(e.what()));
  }
}

void Vendedores::Form_QueryUnload(int&, int) {
  try {
    copiavendedores(common::bnc(), common::bnc5());
  } catch (const std::exception& e) {
    // The copy stays as it stood; the window closes all the same.
    common::exibemensagem(QStringLiteral("A cópia dos vendedores não foi atualizada: ") + QString::fromUtf8(e.what()));
  }
  common::shared().codigorelacionado.clear();
  security::frameQueryUnload();
}

void Vendedores::prencvendor() {
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
  if (!rs.isOpen() || rs.eof()) return;
  mostra(fichadovendedor(rs));
}

void Vendedores::mostra(const FichaVendedor& f) {
  const std::pair<int, const QString*> caixas[] = {
      {0, &f.codigo}, {1, &f.nome},       {4, &f.endereco},     {5, &f.bairro}, {7, &f.estado},
      {6, &f.cidade}, {8, &f.cep},        {9, &f.telefone},     {10, &f.fax},   {11, &f.aniversario},
      {12, &f.cgc},   {13, &f.inscricao}, {14, &f.atualizacao}, {18, &f.obs},   {3, &f.email}};
  for (const auto& [i, valor] : caixas) escreve(i, *valor);
  m[0]->setText(f.comissaovendas);
  m[1]->setText(f.comissaoservicos);
  m[2]->setText(f.comissaonovos);
  m[4]->setText(f.subpecas);
  m[3]->setText(f.subservicos);
  CH->setChecked(f.interno);
  Check1->setChecked(f.web);
}

FichaVendedor Vendedores::ficha() const {
  FichaVendedor f;
  f.codigo = texto(0);
  f.nome = texto(1);
  f.endereco = texto(4);
  f.bairro = texto(5);
  f.estado = texto(7);
  f.cidade = texto(6);
  f.cep = texto(8);
  f.telefone = texto(9);
  f.fax = texto(10);
  f.aniversario = texto(11);
  f.cgc = texto(12);
  f.inscricao = texto(13);
  f.atualizacao = texto(14);
  f.comissaovendas = m[0]->text();
  f.comissaoservicos = m[1]->text();
  f.obs = texto(18);
  f.interno = CH->isChecked();
  f.comissaonovos = m[2]->text();
  f.subpecas = m[4]->text();
  f.subservicos = m[3]->text();
  f.email = texto(3);
  f.web = Check1->isChecked();
  return f;
}

QString Vendedores::texto(int i) const { return i == 18 ? obs->toPlainText() : t[i]->text(); }

void Vendedores::escreve(int i, const QString& valor) {
  if (i == 18)
    obs->setPlainText(valor);
  else
    t[i]->setText(valor);
}

bool Vendedores::vendedorcarregado() const {
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
  return rs.isOpen() && !rs.eof() && !rs.bof();
}

}  // namespace sales
