/*
 * Builds the salesman window, fills it with one salesman and turns its boxes back into a
 * FichaVendedor for the save. The constructor creates the widgets tab by tab and connects the
 * handlers last; Form_Load then sets the opening state, and Form_Activate loads the salesman whose
 * code stands in common::shared(). The current row lives in the shared record set rsvendedor:
 * prencvendor reads it, mostra spreads it over the boxes and ficha gathers them again. The grids
 * of quotes, notes, mail and commissions hang on the one data control dat, so they show whichever
 * list was loaded into it last. Closing the window rebuilds the mestre4 copy.
 */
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
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "registers/amount_boxes.h"
#include "sales/vendedor_record.h"
#include "security/form_frame.h"

namespace sales {
namespace {

// The order is a contract with inicioperiodo, which receives the item's index and not its text:
// index 2, "Ultimos 15 Dias", gives today less 15 days. Moving or inserting a text here without
// changing that function would make a label filter by another period.
const char* const kPeriodos[] = {"Do Dia", "Ultimos 7 dias", "Ultimos 15 Dias", "Ultimos 30 Dias", "Ultimos 60 Dias"};

// Filling an empty combo box makes Qt select the first item, so the selection is taken away after
// the loop; otherwise "Do Dia" would look chosen while no period had been applied.
QComboBox* periodo(ui::FormBuilder& b, const char* nome, QWidget* pai) {
  QComboBox* c = b.add<QComboBox>(QString::fromLatin1(nome), pai);
  for (const char* p : kPeriodos) c->addItem(QString::fromUtf8(p));
  c->setCurrentIndex(-1);
  return c;
}

// A tab's period chooser over its grid(s).
QWidget* abaperiodo(ui::FormBuilder& b, QTabWidget* abas, const char* legenda, QComboBox*& combo, const char* nomecombo,
                    QWidget* corpo) {
  // The chooser goes into the caller's member through the reference combo, so Combo1, Combo2 and
  // Combo3 are set only once this has run. The page is returned for callers that lay something
  // over it, as the quotes tab does with its panel.
  auto* pagina = new QWidget(abas);
  auto* v = new QVBoxLayout(pagina);
  auto* linha = new QHBoxLayout;
  auto* rotulo = new QLabel(QStringLiteral("Selecionar Período:"), pagina);
  linha->addWidget(rotulo);
  combo = periodo(b, nomecombo, pagina);
  linha->addWidget(combo);
  linha->addStretch(1);
  v->addLayout(linha);
  // The body was made before its page existed, so it changes parent here; from then on the page
  // owns it and deletes it.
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
  // Three data controls serve all the grids: Adodc1 for the salesman's addresses, dat for the main
  // list of the other tabs, and data1 for the second notes grid, which is on screen together with
  // the first.
  Adodc1 = new db::DataControl(this);
  Adodc1->setConnectionKey(common::chave::BANCMAIL);
  dat = new db::DataControl(this);
  data1 = new db::DataControl(this);
  // This is only the starting connection of dat: Form_Load moves it to the mail database, so code
  // that loads a list into dat can't count on finding BNC there.
  for (db::DataControl* d : {dat, data1}) d->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  QMenuBar* barra = montamenus(b);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* esquerda = new QVBoxLayout;
  b.buttons(esquerda, gr,
            {{CommandXPFree1, "CommandXPFree1", "Ver Dados Adicionais", &Vendedores::CommandXPFree1_Click}});
  TreeView1 = b.add<QTreeWidget>(QStringLiteral("TreeView1"), gr);
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setMinimumWidth(ui::twips(2700));
  esquerda->addWidget(TreeView1, 1);

  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  // The order of these calls fixes the tab indices: 0 data, 1 quotes, 2 notes, 3 mail, and the
  // last call adds both 4 documents and 5 commissions. Form_Activate relies on the data tab being
  // 0.
  montadados(b);
  montaorcamentos(b);
  montanotas(b);
  montaemails(b);
  montadocumentos(b);

  auto* h = new QHBoxLayout(gr);
  h->addLayout(esquerda);
  h->addWidget(SSTab1, 1);

  // Enter and Tab follow the order of the fields.
  QWidget* ordem[] = {t[0],  t[1],  t[4],  t[5], t[7], t[6], t[8], t[9], t[10], t[11],
                      t[12], t[13], t[14], obs,  m[0], m[1], m[2], m[4], m[3],  t[3]};
  // Qt links the focus order in pairs, each call hanging one box after the previous, so the pairs
  // must run from the start of the list. The list follows the screen and not the indices: the
  // state t(7) comes before the city t(6), m(4) before m(3), and the e-mail box t(3) last.
  for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

  // Handlers.
  b.onGotFocus(t, &Vendedores::t_GotFocus);
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, &Vendedores::t_KeyPress);
  b.onLostFocus(t, &Vendedores::t_LostFocus);
  b.onKeyDown(obs, [](int& KeyCode, int) { common::navegaseta(KeyCode); });
  // The remarks box is a multi-line widget outside the array t, so it is passed to the shared
  // handlers by hand as index 18, the index that texto and escreve also treat apart.
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(18, KeyAscii); });
  b.onLostFocus(obs, [this] { t_LostFocus(18); });
  b.onGotFocus(m, [this](int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(m, &Vendedores::m_KeyPress);
  b.onClick(chelp, &Vendedores::chelp_Click);
  b.onDblClick(L, &Vendedores::l_DblClick);
  b.onDblClick(DataGrid1, &Vendedores::DataGrid1_DblClick);
  // A tab widget already emits currentChanged when its first page is added; connecting after the
  // tabs are built keeps SSTab1_Click from running on a half-built form. The handler gets a
  // constant 0 and not the new index, so the page shown has to be read from SSTab1.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(0); });
  // The signal activated comes only from the user's choice, and also when he picks the same item
  // again, which lets him reload a list; setting the index from code, as periodo does, doesn't
  // trigger a query.
  connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
  b.onDblClick(DbGrid5, &Vendedores::DbGrid5_DblClick);
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) { TreeView1_NodeClick(no); });
  b.onClick(DBGrid2, &Vendedores::DBGrid2_Click);
  b.onClick(DBGrid3, &Vendedores::DBGrid3_Click);
  b.onDblClick(ListView1, &Vendedores::ListView1_DblClick);
  connect(listdocs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) { listdocs_MouseDown(botao); });
  connect(listdocs, &QTreeWidget::itemClicked, this, [this] { listdocs_ItemClick(); });
  // Enter in the password box works as its Ok button. The key is zeroed first so that it is used
  // up here and is not handled again as an ordinary key.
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

// The bar is returned without being placed, and the constructor hands it to the form's layout. The
// actions are kept in members; an empty shortcut argument leaves an action reachable by menu only.
QMenuBar* Vendedores::montamenus(ui::FormBuilder& b) {
  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salva = b.action(opc, "salva", "&Salvar", Qt::Key_F2, &Vendedores::salva_Click);
  exclui = b.action(opc, "exclui", "&Excluir", Qt::Key_F5, &Vendedores::exclui_Click);
  consult = b.action(opc, "consult", "&Consultar", Qt::Key_F9, &Vendedores::consult_Click);
  lancomisp = b.action(opc, "lancomisp", "Lançar comissao por produto", {}, &Vendedores::lancomisp_Click);
  nvemail = b.action(opc, "nvemail", "Novo email", {}, &Vendedores::nvemail_Click);
  opc->addSeparator();
  sai = b.action(opc, "sai", "Sai&r", Qt::Key_F12, [this] { closeForm(); });
  // The pop-up menus, kept off the menu bar.
  dcrel = new QMenu(QStringLiteral("Docrel"), this);
  dcrel->setObjectName(QStringLiteral("dcrel"));
  edithis = b.action(dcrel, "edithis", "Editar Este Documento", {}, &Vendedores::edithis_Click);
  nforthis = b.action(dcrel, "nforthis", "Novo Doc Word", {}, &Vendedores::nforthis_Click);
  nexce = b.action(dcrel, "nexce", "Novo Doc Excel", {}, &Vendedores::nexce_Click);
  modmenu = new QMenu(QStringLiteral("mod"), this);
  modmenu->setObjectName(QStringLiteral("modmenu"));
  icgrd = b.action(modmenu, "icgrd", "Icones Grandes", {}, &Vendedores::icgrd_Click);
  icpq = b.action(modmenu, "icpq", "Icones Pequenos", {}, &Vendedores::icpq_Click);
  Listar = b.action(modmenu, "Listar", "Lista", {}, &Vendedores::listar_Click);
  editit = b.action(modmenu, "editit", "Editar Este Documento", {}, &Vendedores::editit_Click);
  excdocs = b.action(modmenu, "excdocs", "Excluir Este Documento", {}, &Vendedores::excdocs_Click);
  return barra;
}

// Tab 0: the salesman's boxes under their captions L(i), his remarks and
// commissions, his mail addresses; the release-password panel over it.
void Vendedores::montadados(ui::FormBuilder& b) {
  auto* dados = new QWidget(SSTab1);
  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(1);
  // One counter numbers all the captions of this tab in the order they are created: the thirteen
  // of the grid take L(0) to L(12), "Observações" L(13) and "Email:" L(14). Since l_DblClick is
  // told the index, adding or moving a caption shifts the meaning of those after it.
  int rotulo = 0;
  const ui::BoxGrid legendas{.caption = [&](QWidget* pai) { return b.add(L, rotulo++, pai); }};
  // The position is row, column and, when given, columns spanned. A caption and its box take two
  // rows, hence the even rows: "Cidade:" at row 6 has its box at row 7. The last pair fills 8 and
  // 9, which leaves row 10 for the check box below.
  b.captioned(campos, dados, legendas,
              {{"Código:", {t, 0}, 5, {0, 0}},
               {"Nome:", {t, 1}, 34, {0, 1, 3}},
               {"Endereço:", {t, 4}, 34, {2, 0, 4}},
               {"Bairro:", {t, 5}, 20, {4, 0, 3}},
               {"Estado", {t, 7}, 2, {4, 3}},
               {"Cidade:", {t, 6}, 20, {6, 0}},
               {"Cep:", {t, 8}, 9, {6, 1}},
               {"Telefone:", {t, 9}, 15, {6, 2}},
               {"Fax:", {t, 10}, 15, {6, 3}},
               {"Data Nascimento:", {t, 11}, 10, {8, 0}},
               {"Cnpj/Cpf:", {t, 12}, 20, {8, 1}},
               {"Insc. Est:/Rg", {t, 13}, 15, {8, 2}},
               {"Data Atualização", {t, 14}, 10, {8, 3}}});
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
  // Without this a multi-line box would insert a tab character and trap the focus, breaking the
  // field order set in the constructor.
  obs->setTabChangesFocus(true);
  observacoes->addWidget(obs, 1);
  meio->addLayout(observacoes, 1);
  auto* comissoes = b.add<QGroupBox>(QStringLiteral("Frame1"), dados);
  comissoes->setTitle(QStringLiteral("% Comissões"));
  auto* gc = new QGridLayout(comissoes);
  // These captions are given no callback, so they take no number from rotulo and the count of L
  // stays as described above.
  QList<QWidget*> taxas = b.captioned(
      gc, comissoes, {}, {{"Peças", {m, 0}, 0, {0, 0}}, {"Serviços", {m, 1}, 0, {0, 1}}, {"Novos", {m, 2}, 0, {0, 2}}});
  CH = b.add<QCheckBox>(QStringLiteral("CH"), comissoes);
  CH->setText(QStringLiteral("Interno"));
  gc->addWidget(CH, 1, 3);
  gc->addWidget(new QLabel(QStringLiteral("Sub Comissão "), comissoes), 2, 0, 1, 2);
  // The indices run against the screen: products are m(4) and services m(3). mostra, ficha and the
  // tab order use the same crossing, so all of them must change together.
  taxas += b.captioned(gc, comissoes, {}, {{"Peças", {m, 4}, 0, {3, 0}}, {"Serviços", {m, 3}, 0, {3, 1}}});
  // The cast is unchecked, so taxas may hold nothing but boxes of the array m; a widget of another
  // type added to these lists would be undefined behaviour here.
  for (QWidget* e : taxas) static_cast<ui::MaskedEdit*>(e)->setAlignment(Qt::AlignRight);
  // The help buttons stand in column 4 on rows 1 to 3, one below the index: chelp(0) is on row 1,
  // beside the first row of commission boxes.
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
  // Although it belongs to the array t, this box is built outside the grid because it sits beside
  // its own button. It must still exist before the constructor connects the handlers of t.
  QLineEdit* email = b.add(t, 3, dados);
  email->setMaxLength(200);
  linhaemail->addWidget(email, 1);
  b.buttons(linhaemail, dados, {{CommandXPFree9, "CommandXPFree9", "Ok", &Vendedores::CommandXPFree9_Click}});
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
  auto* pp = new QVBoxLayout(panx);
  QLabel* aviso = b.add(Label10, 5, panx);
  aviso->setWordWrap(true);
  pp->addWidget(aviso);
  auto* ps = new QHBoxLayout;
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), panx);
  Text4->setEchoMode(QLineEdit::Password);
  ps->addWidget(Text4, 1);
  b.buttons(ps, panx, {{CommandXPFree8, "CommandXPFree8", "Ok", &Vendedores::CommandXPFree8_Click}});
  pp->addLayout(ps);
  panx->resize(360, 130);
  panx->hide();
}

// Tab 1: the quotes sent, with the quote's panel: captions Label5(i) beside
// their values Label6(i).
void Vendedores::montaorcamentos(ui::FormBuilder& b) {
  DbGrid5 = b.add<ui::DataGrid>(QStringLiteral("DbGrid5"));
  // The same dat feeds the grids of the notes, mail and commissions tabs, so loading any of those
  // lists replaces the quotes here.
  DbGrid5->setDataSource(dat);
  QWidget* orcamentos = abaperiodo(b, SSTab1, "Orçamentos", Combo2, "Combo2", DbGrid5);
  vbax = b.add<ui::FloatingPanel>(QStringLiteral("vbax"), orcamentos);
  vbax->setCaption(QStringLiteral("Orçamento"));
  auto* gq = new QGridLayout(vbax);
  // Label indices in the order of the rows below, which painelorcamento's values follow too. Index
  // 1 is left out because the notes tab uses Label5(1) and Label6(1) as headings, and 9 comes
  // before 8 since the final approval is shown above the approver.
  static constexpr int indices[] = {0, 2, 3, 4, 5, 6, 7, 9, 8, 10};
  const int* legenda = indices;
  // Each caption takes the next index through the moving pointer, so this list and the entries
  // must agree in length and order: the third entry, "Valor:", gets Label5(3) beside Label6(3). An
  // eleventh entry without its index would read past the array.
  const ui::BoxGrid aolado{.columns = 1,
                           .captions = ui::CaptionAt::Left,
                           .caption = [&](QWidget* pai) { return b.add(Label5, *legenda++, pai); }};
  const QList<QWidget*> valores = b.captioned(gq, vbax, aolado,
                                              {{"Orçamento:", {Label6, 0}},
                                               {"Emissão:", {Label6, 2}},
                                               {"Valor:", {Label6, 3}},
                                               {"Previsão:", {Label6, 4}},
                                               {"Observação:", {Label6, 5}},
                                               {"Aprovado?", {Label6, 6}},
                                               {"Posição", {Label6, 7}},
                                               {"Aprov. final?", {Label6, 9}},
                                               {"Aprovado Por:", {Label6, 8}},
                                               {"Data Aprov:", {Label6, 10}}});
  for (QWidget* valor : valores) valor->setMinimumWidth(ui::twips(2400));
  // The ten pairs fill rows 0 to 9, which makes row 10 the first free one.
  b.buttons(gq, vbax, {{CommandXPFree5, "CommandXPFree5", "Editar", &Vendedores::CommandXPFree5_Click, {10, 1}}});
  vbax->resize(380, 330);
  vbax->hide();
}

// Tab 2: the notes of both series.
void Vendedores::montanotas(ui::FormBuilder& b) {
  // Made without a parent because abaperiodo moves it into the tab page; until that call nothing
  // owns it.
  auto* notas = new QWidget;
  auto* gn = new QGridLayout(notas);
  gn->setContentsMargins(0, 0, 0, 0);
  b.add(Label5, 1, notas)->setText(QStringLiteral("Notas Serie B/U"));
  b.add(Label6, 1, notas)->setText(QStringLiteral("Serie A/U"));
  DbGrid4 = b.add<ui::DataGrid>(QStringLiteral("DbGrid4"), notas);
  DbGrid4->setDataSource(dat);
  DbGrid6 = b.add<ui::DataGrid>(QStringLiteral("DbGrid6"), notas);
  // Both series are visible at once under a single period chooser, so the second grid needs its
  // own data control; on dat it would repeat the first one's rows.
  DbGrid6->setDataSource(data1);
  gn->addWidget(Label5[1], 0, 0);
  gn->addWidget(DbGrid4, 1, 0);
  gn->addWidget(Label6[1], 2, 0);
  gn->addWidget(DbGrid6, 3, 0);
  abaperiodo(b, SSTab1, "Notas", Combo1, "Combo1", notas);
}

// Tab 3: the mail sent and received, its viewer and its attachments' panel.
void Vendedores::montaemails(ui::FormBuilder& b) {
  auto* emails = new QWidget(SSTab1);
  auto* ve = new QVBoxLayout(emails);
  auto* botoes = new QHBoxLayout;
  b.buttons(botoes, emails,
            {{CommandXPFree3, "CommandXPFree3", "Enviados", &Vendedores::CommandXPFree3_Click},
             {CommandXPFree4, "CommandXPFree4", "Recebidos", &Vendedores::CommandXPFree4_Click}});
  botoes->addStretch(1);
  b.buttons(botoes, emails, {{Picture2, "Picture2", "Anexos...", &Vendedores::Picture2_Click}});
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
  // Received mail (DBGrid3) and sent mail (DBGrid2) share dat but expect different date fields, so
  // only the grid that fits the loaded list should be visible. Form_Load starts with the received
  // one.
  for (ui::DataGrid* g : {DBGrid3, DBGrid2}) {
    g->setMinimumHeight(ui::twips(1500));
    ve->addWidget(g, 1);
  }
  emailview = b.add<mail::VisorEmail>(QStringLiteral("emailview"), emails);
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), emails);
  RichTextBox2->setReadOnly(true);
  RichTextBox2->setAcceptRichText(false);
  // The two viewers take the same share of the page and are meant to alternate: Form_Load hides
  // the plain text box, leaving emailview to fill the space.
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
}

// Tab 4: the linked documents; tab 5: the commissions.
void Vendedores::montadocumentos(ui::FormBuilder& b) {
  auto* docs = new QWidget(SSTab1);
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), docs);
  listdocs->setColumns({{QStringLiteral("Arquivo"), 260}, {QStringLiteral("Tamanho"), 120}, {QStringLiteral("Data"), 160}});
  listdocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  (new QVBoxLayout(docs))->addWidget(listdocs);
  SSTab1->addTab(docs, QStringLiteral("Docs. Relacionados"));
  // Created without a page, like the quotes grid, and placed by abaperiodo; this second addition
  // makes the commissions tab number 5.
  DbGrid1 = b.add<ui::DataGrid>(QStringLiteral("DbGrid1"));
  DbGrid1->setDataSource(dat);
  abaperiodo(b, SSTab1, "Comissões", Combo3, "Combo3", DbGrid1);
}

// Clearing first deletes the old nodes, so calling this again doesn't double the roots. Each root
// carries a letter in its user data, which identifies it independently of the caption shown.
void Vendedores::raizes() {
  TreeView1->clear();
  const char* const nos[][2] = {{"C", "Docs Relacionados"}, {"D", "Emails"}};
  for (const auto& n : nos) {
    auto* raiz = new QTreeWidgetItem(TreeView1, {QString::fromUtf8(n[1])});
    raiz->setData(0, Qt::UserRole, QString::fromLatin1(n[0]));
    raiz->setExpanded(true);
  }
}

// The remarks and the two check boxes are reset here explicitly, next to the general clearing.
// Only widgets are touched: rsvendedor and the row remembered in tela_ stay as they are.
void Vendedores::limpa() {
  common::limpatela(*this);
  obs->clear();
  CH->setChecked(false);
  Check1->setChecked(false);
}

// The frame's load runs first, while the window still has its design caption. A database failure
// is shown and skips the remaining lists, but the window still opens, with its boxes cleared.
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
    // This opens the whole register and not one salesman; the boxes stay blank all the same,
    // because only prencvendor copies a row into them.
    abrevendedores(db::sharedRecordSet(QStringLiteral("rsvendedor")), common::bnc());
    listaemailsvendedor(*Adodc1, QString());
    // The received-mail table is in the mail database, so the connection has to change before the
    // source is set and refreshed.
    dat->setConnectionKey(common::chave::BANCMAIL);
    dat->setRecordSource(
        QStringLiteral("SELECT * FROM [email recebido] WHERE [eNviado por] = ? ORDER BY [DATA recebimento] DESC"), {QString()});
    dat->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  limpa();
}

// Runs at every activation, not just the first: the boxes are cleared, dropping what was typed,
// and the selected salesman is read afresh. With no code selected the form stays blank.
void Vendedores::Form_Activate() {
  setWindowTitle(QStringLiteral("Cadastro de Vendedores"));
  security::frameActivate(*this, gr);
  // When another tab was in front, this change also fires SSTab1_Click through the connection made
  // in the constructor; when tab 0 is already current, Qt emits nothing.
  SSTab1->setCurrentIndex(0);
  limpa();
  SSTab1->setCurrentIndex(0);
  const QString codigo = common::shared().codigoselecionado;
  if (codigo.isEmpty()) return;
  try {
    // Replaces the list in rsvendedor by the one salesman. If the code no longer exists the record
    // set is empty, prencvendor returns early and the boxes remain cleared.
    abrevendedor(db::sharedRecordSet(QStringLiteral("rsvendedor")), common::bnc(), codigo);
    prencvendor();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// The unnamed arguments are left untouched, so this handler never stops the closing. The copy is
// rebuilt at each close, whether or not a salesman was saved, and the clean-up after the try block
// runs even when it fails.
void Vendedores::Form_QueryUnload(int&, int) {
  try {
    copiavendedores(common::bnc(), common::bnc5());
  } catch (const std::exception& e) {
    // The copy stays as it stood; the window closes all the same.
    common::exibemensagem(QStringLiteral("A cópia dos vendedores não foi atualizada: ") + platform::errorText(e));
  }
  common::shared().codigorelacionado.clear();
  security::frameQueryUnload();
}

// A closed or empty record set leaves the boxes as they are, without a message; callers that want
// them blank must call limpa first, as Form_Activate does.
void Vendedores::prencvendor() {
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
  if (!rs.isOpen() || rs.eof()) return;
  mostra(fichadovendedor(rs));
}

void Vendedores::mostra(const FichaVendedor& f) {
  // Remembers the code and the row as loaded, the basis on which a later save can tell what this
  // user changed and whether another one got there first. A ficha without a row leaves an empty
  // LoadedRow.
  tela_.loaded(f.codigo, f.lido.value_or(db::LoadedRow{}));
  // Pairs of box index and text. The pointers refer to the fields of f, which outlives the loop,
  // so no string is copied. Index 18 is not in t and is handled by escreve.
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

// The reverse of mostra: a field added to one must be added to the other with the same index, or a
// save would write a value the screen never showed. Texts are taken as typed, with no conversion.
// The field lido stays empty, and a save given no row makes no check for other writers, so the
// caller has to supply it.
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

// Hides that the remarks are a separate widget. Other indices must belong to a box of t;
// montadados builds none for 2, 15, 16 and 17.
QString Vendedores::texto(int i) const { return i == 18 ? obs->toPlainText() : t[i]->text(); }

// Counterpart of texto, with the same exception for 18; plain text is set so that remarks
// containing markup characters appear literally.
void Vendedores::escreve(int i, const QString& valor) {
  if (i == 18)
    obs->setPlainText(valor);
  else
    t[i]->setText(valor);
}

// Tells only that the shared record set stands on a row, not that this row is the one in the
// boxes: after Form_Load it is true with blank boxes as soon as the register has a salesman.
bool Vendedores::vendedorcarregado() const {
  const db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsvendedor"));
  return rs.isOpen() && !rs.eof() && !rs.bof();
}

}  // namespace sales
