/*
 * Builds the whole note form and joins its controls to the form's rules. The constructor creates
 * the menu, calls one builder per area, then wires events and lays the areas out; that order
 * matters, because the tabs are parented to SSTab1 and the loops over m, l and chnota need the
 * boxes the builders add. Boxes are known by array index, whichever area holds them, except 16 and
 * 49, which are multi-line editors that texto and escreve route apart. The remarks buttons pass
 * their target through shared state, and Timer1 runs Rtimer once for each start.
 */
#include "fiscal/pedidos/pedidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "fiscal/pedidos/worklist_view.h"
#include "platform/db/data_control.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "platform/ui/widgets/twips.h"
#include "security/form_frame.h"

namespace fiscal {
namespace {

// A grid of a frame's fields, `colunas` to a line, each caption at the
// right of the cell beside its field or over it; the amounts of the masked
// boxes stand at the right.
QGridLayout* grade(ui::FormBuilder& b, QWidget* pai, int colunas, ui::CaptionAt legendas,
                   std::initializer_list<ui::Captioned> campos, std::function<QLabel*(QWidget*)> legenda = {}) {
  // The layout comes back without an owner: the caller installs it on a widget or nests it in
  // another layout. The boxes are created under pai by the builder from pairs such as {m, 6}, or
  // are widgets that exist already.
  auto* g = new QGridLayout;
  g->setContentsMargins(4, 2, 4, 2);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(1);
  // Captions beside the fields are pushed right, against their box; with captions above, the empty
  // alignment leaves the builder's default. A caption factory, when given, supplies the labels
  // instead of the builder.
  const ui::BoxGrid como{.columns = colunas,
                         .captions = legendas,
                         .captionAlignment = legendas == ui::CaptionAt::Left ? Qt::AlignRight : Qt::Alignment(),
                         .caption = std::move(legenda)};
  // captioned hands back the field widgets. The cast picks out the masked boxes, so text boxes,
  // lists and ready-made labels keep their own alignment.
  for (QWidget* w : b.captioned(g, pai, como, campos))
    if (auto* e = qobject_cast<ui::MaskedEdit*>(w)) e->setAlignment(Qt::AlignRight);
  return g;
}

// The usual form, with captions at the left and the builder's own labels; the item line asks for
// captions above, and the header supplies a factory for its labels.
QGridLayout* grade(ui::FormBuilder& b, QWidget* pai, int colunas, std::initializer_list<ui::Captioned> campos) {
  return grade(b, pai, colunas, ui::CaptionAt::Left, campos);
}

// The object name is plain Latin text, by which the control can be found; the caption goes through
// UTF-8 because it may hold accents, as "Recalculo Automático" does.
QCheckBox* caixa(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* legenda) {
  auto* w = b.add<QCheckBox>(QString::fromLatin1(nome), pai);
  w->setText(QString::fromUtf8(legenda));
  return w;
}

// With no items given the box starts empty, as Combo4, Combo5 and Combo13 do.
QComboBox* combo(ui::FormBuilder& b, QWidget* pai, const char* nome, const QStringList& itens = {}) {
  auto* w = b.add<QComboBox>(QString::fromLatin1(nome), pai);
  w->addItems(itens);
  return w;
}

// A list the form fills as it works: as wide as `letras` characters.
QComboBox* lista(ui::FormBuilder& b, QWidget* pai, const char* nome, int letras, const QStringList& itens) {
  QComboBox* w = combo(b, pai, nome, itens);
  // The width comes from the letter count, not from the entries, so filling the list later does
  // not push the controls beside it.
  w->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  w->setMinimumContentsLength(letras);
  return w;
}

QLabel* legenda(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* texto) {
  auto* w = b.add<QLabel>(QString::fromLatin1(nome), pai);
  w->setText(QString::fromUtf8(texto));
  return w;
}

// The variant for control arrays: the label is reached by its index, such as Label14[35], and not
// through a member of its own.
QLabel* legenda(ui::FormBuilder& b, ui::ControlArray<QLabel>& array, int indice, QWidget* pai, const char* texto) {
  QLabel* w = b.add(array, indice, pai);
  w->setText(QString::fromUtf8(texto));
  return w;
}

QGroupBox* quadro(ui::FormBuilder& b, QWidget* pai, const char* nome, const char* titulo = "") {
  auto* w = b.add<QGroupBox>(QString::fromLatin1(nome), pai);
  w->setTitle(QString::fromUtf8(titulo));
  return w;
}

// A label l(i) wide enough for a name.
QLabel* rotulo(ui::FormBuilder& b, ui::ControlArray<QLabel>& l, int indice, QWidget* pai) {
  QLabel* w = b.add(l, indice, pai);
  w->setMinimumWidth(ui::twips(2400));
  return w;
}

// The letters an instalment's cash box shows of its register's number and
// name, and its wallet list of the wallet's code and name.
constexpr int LetrasDoCaixa = 20;
constexpr int LetrasDaCarteira = 20;

// A panel over the form, hidden until a rule shows it.
ui::FloatingPanel* painel(ui::FormBuilder& b, const char* nome, const char* legenda) {
  // Created on the form and put in no layout, so it can float. The explicit hide counts in Qt:
  // without it the panel would appear together with the form.
  auto* p = b.add<ui::FloatingPanel>(QString::fromLatin1(nome));
  p->setCaption(QString::fromUtf8(legenda));
  p->hide();
  return p;
}

// Only the name and the interval are set here; starting the timer is left to whoever uses it.
ui::ClockTimer* temporizador(QObject* pai, const char* nome, int intervalo) {
  ui::ClockTimer* w = ui::clock().createTimer(pai);
  w->setObjectName(QString::fromLatin1(nome));
  w->setInterval(intervalo);
  return w;
}

// Keeps a row shown while one of its widgets is, and hidden while none is.
class Seguidor : public QObject {
 public:
  // Owned by the row, so it goes when the row goes. The first atualiza settles the row at once,
  // for boxes that were already hidden or shown before the filters were in place.
  Seguidor(QWidget* linha, std::initializer_list<QWidget*> itens) : QObject(linha), linha_(linha), itens_(itens) {
    for (QWidget* w : itens_) w->installEventFilter(this);
    atualiza();
  }
  // These two events report a change in the widget's own show or hide state, and Qt sends them
  // even while an ancestor is invisible. Returning false lets the event go on to the widget.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) atualiza();
    return false;
  }

 private:
  // isHidden reads the widget's own flag. isVisible would also be false because the row itself is
  // hidden, and a row hidden once could then not come back. With one of two boxes hidden the row
  // stays; with both hidden it goes.
  void atualiza() {
    linha_->setVisible(std::any_of(itens_.begin(), itens_.end(), [](QWidget* w) { return !w->isHidden(); }));
  }
  QWidget* linha_;
  std::vector<QWidget*> itens_;
};

// The new object is not kept by the caller: its parent, the row, deletes it.
void segue(QWidget* linha, std::initializer_list<QWidget*> itens) { new Seguidor(linha, itens); }

// Widgets side by side in one row of a layout, then the rest of the row empty.
QHBoxLayout* linha(std::initializer_list<QWidget*> controles) {
  // The row has no owner until it is nested or installed on a widget. The closing stretch takes
  // the spare width, so the widgets stay packed at the left.
  auto* l = new QHBoxLayout;
  l->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : controles) l->addWidget(w);
  l->addStretch();
  return l;
}

// A tab's frame: its contents, and its walking buttons side by side at the bottom right.
void comandos(QWidget* frame, QLayout* conteudo, std::initializer_list<QWidget*> botoes) {
  // The contents take the spare width. The buttons sit in grid row 1 under an empty, stretching
  // row 0, which holds them at the bottom. They run left to right as listed, so the callers name
  // the back button first.
  auto* l = new QHBoxLayout(frame);
  l->setContentsMargins(2, 2, 2, 2);
  l->addLayout(conteudo, 1);
  auto* bt = new QGridLayout;
  bt->setRowStretch(0, 1);
  int coluna = 0;
  for (QWidget* w : botoes) bt->addWidget(w, 1, coluna++);
  l->addLayout(bt);
}

// The walking button PR(i) of the closing tabs: back "&<<" or on ">&>".
QPushButton* botaopr(ui::FormBuilder& b, ui::ControlArray<QPushButton>& pr, int indice, QWidget* pai) {
  // The table covers indices 0 to 5 and the index is not checked against it. The pairs do not
  // follow one pattern: 0 is back and 1 is on, but 3 is the back button paired with 2, and 5 the
  // one paired with 4.
  static constexpr const char* legendas[] = {"&<<", ">&>", ">&>", "&<<", ">&>", "&<<"};
  QPushButton* w = b.add(pr, indice, pai);
  w->setText(QString::fromLatin1(legendas[indice]));
  return w;
}

// A remarks frame: its text with its two buttons beside it.
void quadroobs(QGroupBox* frame, QPlainTextEdit* texto, QPushButton* cadastrar, QPushButton* selecionar) {
  // This frame holds its own two buttons, one over the other at the right of the text; the stretch
  // under them keeps both at the top.
  auto* lq = new QHBoxLayout(frame);
  lq->setContentsMargins(2, 2, 2, 2);
  lq->addWidget(texto);
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(cadastrar);
  botoes->addWidget(selecionar);
  botoes->addStretch();
  lq->addLayout(botoes);
}

}  // namespace

pedidos::pedidos() : ui::FormBase(QStringLiteral("pedidos")) {
  setWindowTitle(QStringLiteral("Emitir Nota"));
  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  novant = b.action(opcoes, "novant", "Nova Nota", Qt::Key_F5, &pedidos::novant_Click);
  // F2 runs the same CM_Click as the OK button of the totals tab, so both ways of saving stay
  // alike.
  salvarnt = b.action(opcoes, "salvarnt", "Salvar a Nota", Qt::Key_F2, &pedidos::CM_Click);
  nat = b.action(opcoes, "nat", "Cadastrar Natureza de Operação", Qt::Key_F3, &pedidos::nat_Click);
  conscli = b.action(opcoes, "conscli", "Consultar Clientes", {}, &pedidos::conscli_Click);
  constnfe = b.action(opcoes, "constnfe", "Consultar Nota", Qt::Key_F9, &pedidos::constnfe_Click);
  geranf = b.action(opcoes, "geranf", "Gerar Nfe", {}, &pedidos::geranf_Click);
  emitc = b.action(opcoes, "emitc", "Emitir Cupom Fiscal", Qt::Key_F4, &pedidos::emitc_Click);
  cce = b.action(opcoes, "cce", "Emitir Carta Correção CC-e", {}, &pedidos::cce_Click);
  pegcan = b.action(opcoes, "pegcan", "Pegar Protocolo de Nota Cancelada", {}, &pedidos::pegcan_Click);
  nduloo = b.action(opcoes, "nduloo", "Pegar protocolo de Nota em Duplicidade", {}, &pedidos::nduloo_Click);
  inutiliz = b.action(opcoes, "inutiliz", "Inutilizar Numero de Nfe", {}, &pedidos::inutiliz_Click);
  sepnfe = b.action(opcoes, "sepnfe", "Separar Nfes por Periodo", {}, &pedidos::sepnfe_Click);
  bol = b.action(opcoes, "bol", "Boletos", QKeySequence(Qt::CTRL | Qt::Key_B), &pedidos::bol_Click);
  criasimt = b.action(opcoes, "criasimt", "Criar Arquivo Sintegra", {}, &pedidos::criasimt_Click);
  redf = b.action(opcoes, "redf", "Criar arquivo Redf", {}, &pedidos::redf_Click);
  sai = b.action(opcoes, "sai", "Sa&ir", Qt::Key_F12, [this] { closeForm(); });
  // "Conteúdo" (F1) and "Sobre" (Ctrl+N), as every form has them.
  security::frameHelpMenu(*this, barra);

  // The working area: the header, the item line, the items, and the tabs that finish the note.
  gr = b.add<QFrame>(QStringLiteral("gr"));
  // The header, the item line and the item area are children of gr, which must exist first; the
  // layout of gr itself is assembled after the areas are built.
  montacabecalho(b);
  montaitens(b);
  montagrade(b);
  GroupXPFree3 = quadro(b, gr, "GroupXPFree3", "Finalização da Nota");
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), GroupXPFree3);
  // The six tab builders run in this order because each calls addTab: totals are tab 0, carrier 1,
  // instalments 2, volumes 3, additional data 4 and import 5. Swapping two calls would change the
  // indexes that currentChanged reports. That signal is connected further down, so adding the tabs
  // runs no rule.
  montatotais(b);
  montatransporte(b);
  montaparcelamento(b);
  montavolumes(b);
  montaadicionais(b);
  montaimportacao(b);
  // The panels come last, so Qt stacks them above gr, their sibling on the form; built earlier,
  // they would lie under it.
  montapaineis(b);

  // The handler stops this timer first, so one start gives one run of Rtimer.
  Timer1 = temporizador(this, "Timer1", 50);
  connect(Timer1, &ui::ClockTimer::timeout, this, &pedidos::Timer1_Timer);
  // situacao and lotes are named but get no connection key here, while Movimentos and DATA2 do;
  // they have to be given one before they can serve rows.
  situacao = new db::DataControl(this);
  situacao->setObjectName(QStringLiteral("situacao"));
  lotes = new db::DataControl(this);
  lotes->setObjectName(QStringLiteral("lotes"));

  // The field rules.
  b.onLostFocus(t, &pedidos::t_LostFocus);
  // The rules of an array are told which box they act for by its index, so one method serves a
  // whole family of boxes; the calls for 16 and 49 further down imitate this.
  b.onChange(t, &pedidos::t_Change);
  b.onGotFocus(t, &pedidos::t_GotFocus);
  b.onKeyDown(t, &pedidos::t_KeyDown);
  b.onKeyPress(t, &pedidos::t_KeyPress);
  b.onGotFocus(m, &pedidos::m_GotFocus);
  b.onKeyDown(m, &pedidos::m_KeyDown);
  b.onKeyPress(m, &pedidos::m_KeyPress);
  b.onLostFocus(m, &pedidos::m_LostFocus);
  b.onLostFocus(Combo4, &pedidos::Combo4_LostFocus);
  b.onLostFocus(Combo2, &pedidos::Combo2_LostFocus);
  // KeyAscii is passed by reference, so a rule can change the key as well as see it. The four
  // lists share one rule and pass it no index.
  for (QComboBox* x : {Combo1, Combo2, Combo3, Combo4}) b.onKeyPress(x, [this](int& KeyAscii) { combo_KeyPress(KeyAscii); });
  // Focus on either list folds the billing worklist, which may be lying open over the header.
  for (QComboBox* x : {Combo6, Combo12}) b.onGotFocus(x, &pedidos::recolhegrfd);
  for (QComboBox* x : {Combo8, Combo9})
    b.onGotFocus(x, [x] {
      // lineEdit is null for a list that takes no typing, so the test is made when focus arrives
      // and covers a list in either state.
      if (QLineEdit* e = x->lineEdit()) ui::selectOnFocus(e, ui::FocusSelection::WholeText);
    });
  // A price or kind box acts whenever its tick changes, from the user or a rule.
  for (QCheckBox* x : {c1, C2, c3}) connect(x, &QCheckBox::toggled, this, [this, x] { precoextra_Click(x); });
  connect(Check3D1, &QCheckBox::toggled, this, &pedidos::Check3D1_Click);
  {
    // The same order as the table in montapaineis, so the index given to tiposervico_Click is one
    // less than the number on the box: CH3 passes 3 and shows "4-".
    QCheckBox* const tipos[] = {ch0, CH1, CH2, CH3, CH4, CH5, CH6};
    for (int i = 0; i < 7; ++i) connect(tipos[i], &QCheckBox::toggled, this, [this, i] { tiposervico_Click(i); });
  }
  // t(16) and t(49) are multi-line editors held outside the array t, so their events are forwarded
  // by hand under the index the rules know. An event of t that they should also follow has to be
  // added here.
  b.onKeyPress(t49, [this](int& KeyAscii) { t_KeyPress(49, KeyAscii); });
  b.onKeyPress(t16, [this](int& KeyAscii) { t_KeyPress(16, KeyAscii); });
  b.onLostFocus(t16, [this] { t_LostFocus(16); });
  b.onLostFocus(t49, [this] { t_LostFocus(49); });
  // The tabs, their walk, the purpose and the money format.
  connect(SSTab1, &QTabWidget::currentChanged, this, &pedidos::SSTab1_Click);
  // The tabs with back and on buttons share one handler, which tells them apart by index; proxp,
  // the instalment tab's own button, has another.
  b.onClick(PR, &pedidos::PR_Click);
  b.onClick(proxp, &pedidos::proxp_Click);
  b.onChange(Combo7, &pedidos::Combo7_Click);
  b.onChange(CheckboxXPFree3, &pedidos::CheckboxXPFree3_Click);
  // The instalment schedule.
  b.onChange(c, &pedidos::C_Click);
  b.onKeyPress(c, &pedidos::C_KeyPress);
  b.onChange(CheckboxXPFree1, &pedidos::CheckboxXPFree1_Click);
  b.onChange(CheckboxXPFree2, &pedidos::CheckboxXPFree2_Click);
  b.onChange(Option6, &pedidos::Option6_Click);
  b.onChange(Option7, &pedidos::Option7_Click);
  // An option of "Cancelada" or of the freight, once it is selected.
  b.onChange(op, [this](int Index) {
    // The change arrives for the button that goes off as well as for the one that comes on. The
    // test drops the first, so one choice runs op_Click once, with the index of the option now
    // selected.
    if (op[Index]->isChecked()) op_Click(Index);
  });
  // The client panel and the transmission pictures.
  connect(Timer3, &ui::ClockTimer::timeout, this, &pedidos::Timer3_Timer);
  connect(Timer2, &ui::ClockTimer::timeout, this, &pedidos::Timer2_Timer);
  // Three ways end in fechavbf: the panel's own closing, its button and the aomover hook. A
  // further way to close the panel should go through the same rule.
  connect(vbf, &ui::FloatingPanel::closed, this, &pedidos::fechavbf);
  b.onClick(CommandXPFree31, &pedidos::fechavbf);
  aomover(vbf, [this] { fechavbf(); });
  // These three buttons were created without a handler in their builders; here they get one.
  b.onClick(CommandXPFree19, &pedidos::CommandXPFree19_Click);
  b.onClick(CommandXPFree9, &pedidos::CommandXPFree9_Click);
  b.onClick(CommandXPFree4, &pedidos::CommandXPFree4_Click);
  // The item grid's ST cells and line action, and the nature panel.
  grd[0]->setEditableBy({QStringLiteral("ST")},
                        [this](int row, const QString&, const QString& texto) { return editast(row, texto); });
  b.onDblClick(grd, &pedidos::grd_DblClick);
  b.onKeyPress(grd, &pedidos::grd_KeyPress);
  b.onChange(Option1, &pedidos::Option1_Click);
  b.onChange(Option2, &pedidos::Option2_Click);
  b.onDblClick(table1, &pedidos::table1_DblClick);
  b.onKeyPress(table1, &pedidos::table1_KeyPress);
  // DATA2 is given a connection but no record source while the form is built; abrenaturezas is
  // tied to the panel being shown instead, so building the form opens no natures.
  aoexibir(PANNATURA, [this] { abrenaturezas(); });
  b.onDblClick(l, &pedidos::l_DblClick);
  // The worklist unfolds through hooks on itself and then covers part of the header. The areas
  // around it therefore call recolhegrfd, and an area added to the form needs the same hook if it
  // is to fold the list.
  for (int i : l.indices()) aomover(l[i], [this] { recolhegrfd(); });
  aomover(PANNATURA, [this] { recolhegrfd(); });
  for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame3D1, GroupXPFree3, GroupXPFree4, Label3, PAN0, vbActiveC7})
    aomover(w, [this] { recolhegrfd(); });
  connect(Timer5, &ui::ClockTimer::timeout, this, &pedidos::Timer5_Timer);
  b.onLostFocus(Text13, &pedidos::Text13_LostFocus);
  b.onClick(Command10, &pedidos::Command10_Click);
  b.onClick(Command11, &pedidos::Command11_Click);
  aomover(vbActiveContainer6, [this] { recolhegrfd(); });
  b.onChange(chnota, &pedidos::chnota_Click);
  b.onClick(CommandXPFree7, &pedidos::CommandXPFree7_Click);
  aomover(panvisio, [this] { recolhegrfd(); });
  for (int i : chnota.indices()) aomover(chnota[i], [this] { recolhegrfd(); });

  auto* lgr = new QVBoxLayout(gr);
  lgr->setContentsMargins(0, 0, 0, 0);
  lgr->setSpacing(2);
  lgr->addWidget(GroupXPFree4);
  lgr->addWidget(Frame3D1);
  // PAN0 alone has a stretch factor, so extra window height goes to the item area while the other
  // three keep their size.
  lgr->addWidget(PAN0, 1);
  lgr->addWidget(GroupXPFree3);
  auto* lf = new QVBoxLayout(GroupXPFree3);
  lf->setContentsMargins(2, 2, 2, 2);
  lf->addWidget(SSTab1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  // Every masked box holds a number: an amount, or one its column holds.
  for (int i : m.indices()) declaracaixa(*m[i], i);
  // The form takes its opening size first; the floating panels named after it belong to no layout,
  // so they have to be fitted to their own contents one by one.
  resize(TamanhoDoFormulario);
  for (ui::FloatingPanel* p :
       {vbf, vbActiveC7, vbActiveContainer6, vbActiveContainer1, vbact, pannfse, vbActiveContainer5, panvisio, panserv, panserv1, PANNATURA})
    p->adjustSize();
  // A twip is 1/1440 inch, so the client panel stands 6.75 inches from the left and a sixth of an
  // inch from the top.
  vbf->move(ui::twips(9720), ui::twips(240));
}

// The note header: number, quote, dates, client, nature, series and purpose,
// the service invoice's operation and taxation, the environment and the summer time.
void pedidos::montacabecalho(ui::FormBuilder& b) {
  // Three rows are stacked here: the field grid, the line of lists with series and purpose, and
  // the line with cancellation, environment and summer time. The widgets are created first and
  // laid out once their neighbours exist.
  GroupXPFree4 = quadro(b, gr, "GroupXPFree4");
  QGroupBox* cabecalho = GroupXPFree4;
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), cabecalho);
  Label2->setText(QStringLiteral("Nota Aberta"));
  Label2->hide();
  // With a null layout the builder creates the buttons but places none; they are put into a grid
  // or row further on. An entry without a handler, such as Command11, is connected in the
  // constructor.
  b.buttons(nullptr, cabecalho,
            {{Command1, "Command1", "...", &pedidos::Command1_Click},
             {Command11, "Command11", "Ver dados do cliente"}});
  Combo3 = combo(b, cabecalho, "Combo3",
                 {QStringLiteral("1 - Tributação no município "), QStringLiteral("2 - Tributação fora do município"),
                  QStringLiteral("3 - Isenção"), QStringLiteral("4 - Imune"),
                  QStringLiteral("5 - Exigibilidade suspensa por decisão judicial"),
                  QStringLiteral("6 - Exigibilidade suspensa por procedimento administrativo")});
  // The code is the number in the text, not the position: the third entry, at index 2, is code 4.
  Combo6 = combo(b, cabecalho, "Combo6",
                 {QStringLiteral("1 - Erro na emissão"), QStringLiteral("2 - Serviço não prestado"),
                  QStringLiteral("4 - Duplicidade da nota")});
  Label3 = legenda(b, cabecalho, "Label3", "Obs. cancelamento");
  // l(4) and l(5) are made ahead of the grid because they stand in it as cells of their own, with
  // an empty caption.
  QLabel* l4 = rotulo(b, l, 4, cabecalho);
  QLabel* l5 = rotulo(b, l, 5, cabecalho);
  // "Orçamento:" and "Vendedor" are l(0) and l(2), which unlock their boxes.
  int legendas = 0;
  auto* gc = grade(b, cabecalho, 6, ui::CaptionAt::Left,
                   {{"Nota", {t, 11}},
                    {"Orçamento:", {t, 0}},
                    {"Emissão", {t, 1}},
                    {"Vendedor", {t, 4}},
                    {"", l4},
                    {"", Label2},
                    {"Natureza:", {t, 13}},
                    {"", Command1},
                    {"", {t, 29}},
                    {"cliente:", {t, 2}, 5},
                    {"", l5},
                    {"", Command11}},
                   [&](QWidget* pai) {
                     // The factory runs for the captions in field order. Counts 1 and 3 are
                     // "Orçamento:" and "Vendedor", giving l(0) and l(2); count 0, "Nota", gets a
                     // plain label. A field inserted before "Vendedor" would move these two labels
                     // to other captions.
                     const int n = legendas++;
                     return n == 1 || n == 3 ? b.add(l, n - 1, pai) : new QLabel(pai);
                   });

  legenda(b, Label19, 0, cabecalho, "Serie:");
  Combo5 = combo(b, cabecalho, "Combo5");
  Label21 = legenda(b, cabecalho, "Label21", "Finalidade:");
  Combo7 = combo(b, cabecalho, "Combo7",
                 {QStringLiteral("1-NF-e normal;"), QStringLiteral("2-NF-e complementar;"), QStringLiteral("3-NF-e de ajuste;"),
                  QStringLiteral("4-Devolução de mercadoria")});
  Label25 = legenda(b, cabecalho, "Label25", "I.E Dest.");
  // Here too position and code part: the entries at 0, 1 and 2 carry the codes 1, 2 and 9.
  Combo12 = combo(b, cabecalho, "Combo12",
                  {QStringLiteral("1 - Contribuinte ICMS (informar a IE do destinatário);"),
                   QStringLiteral("2 - Contribuinte isento de Inscrição no cadastro de Contribuintes do ICMS;"),
                   QStringLiteral("9 - Não Contribuinte, que pode ou não possuir Inscrição Estadual no Cadastro de "
                                  "Contribuintes do ICMS.")});
  Label27 = b.add<QLabel>(QStringLiteral("Label27"), cabecalho);
  Label27->setMinimumWidth(ui::twips(1500));

  // The operation and taxation of a service invoice.
  Gr8 = quadro(b, cabecalho, "Gr8");
  Label23 = legenda(b, Gr8, "Label23", "Operação:");
  // Both service lists lead their entries with a letter, and letters repeat between them: C is
  // "Imune/Isenta de ISSQN" here and "Isenta de ISS" in Combo9. A letter therefore means something
  // only together with its list.
  Combo8 = combo(b, Gr8, "Combo8",
                 {QStringLiteral("A-Sem Dedução"), QStringLiteral("B-Com Dedução/Materiais"),
                  QStringLiteral("C-Imune/Isenta de ISSQN"), QStringLiteral("D-Devolução / Simples Remessa"),
                  QStringLiteral("J-Intermediação")});
  Label24 = legenda(b, Gr8, "Label24", "Tributação");
  Combo9 = combo(b, Gr8, "Combo9",
                 {QStringLiteral("H - Tributável S.N."), QStringLiteral("T - Tributável"), QStringLiteral("C - Isenta de ISS"),
                  QStringLiteral("E - Não Incidência no Município"), QStringLiteral("F - Imune"),
                  QStringLiteral("K - Exigibilidd Susp.Dec.J/Proc.A"), QStringLiteral("N - Não Tributável"),
                  QStringLiteral("G - Tributável Fixo"), QStringLiteral("M - Micro Empreendedor Individual (MEI)")});
  Gr8->setLayout(linha({Label23, Combo8, Label24, Combo9}));

  // The fiscal environment and the authoriser.
  Frame2 = quadro(b, cabecalho, "Frame2");
  auto* ambiente = new QLabel(QStringLiteral("Ambiente:"), Frame2);
  Combo2 = combo(b, Frame2, "Combo2", {QStringLiteral("Homologação"), QStringLiteral("Produção")});
  auto* webservice = new QLabel(QStringLiteral("Web Service:"), Frame2);
  // As wide as its longest line, the refusal of a city without a service among them.
  cbws = lista(b, Frame2, "cbws", 10, {});
  // Replaces the policy that lista set: the width now follows the entries, and the fixed
  // horizontal policy stops the row from stretching or squeezing it. The vertical policy is
  // carried over unchanged.
  cbws->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  cbws->setSizePolicy(QSizePolicy::Fixed, cbws->sizePolicy().verticalPolicy());
  b.buttons(nullptr, Frame2, {{Command6, "Command6", "Inutilizar Nota", &pedidos::Command6_Click}});
  Frame2->setLayout(linha({ambiente, Combo2, webservice, cbws, Command6}));

  // The option frames take their captions beside their options: their rows
  // keep the height of one line.
  Frame4 = quadro(b, cabecalho, "Frame4");
  // Qt makes radio buttons under one parent exclude each other, so Option4 and Option5 pair up by
  // standing in Frame4. Neither is chosen here.
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), Frame4);
  Option4->setText(QStringLiteral("Sim"));
  Option5 = b.add<QRadioButton>(QStringLiteral("Option5"), Frame4);
  Option5->setText(QStringLiteral("Não"));
  Frame4->setLayout(linha({new QLabel(QStringLiteral("Horario de Verão"), Frame4), Option4, Option5}));
  for (QGroupBox* quadro : {Frame2, Frame4}) quadro->layout()->setContentsMargins(2, 1, 2, 1);

  auto* lc = new QVBoxLayout(cabecalho);
  lc->setContentsMargins(0, 0, 0, 0);
  lc->setSpacing(1);
  // The first two rows keep their right free for the billing worklist folded there.
  gc->setContentsMargins(gc->contentsMargins() + QMargins(0, 0, ui::twips(2535) + 4, 0));
  lc->addLayout(gc);
  topocabecalho_ = gc;
  // The service invoice's operation and taxation share the row of the
  // series, which a service invoice leaves nearly empty; the row takes no
  // room of its own while its lists are hidden.
  auto* servico = new QWidget(cabecalho);
  servico->setLayout(linha({new QLabel(QStringLiteral("Natureza:"), servico), Combo3, Gr8}));
  servico->layout()->setContentsMargins(0, 0, 0, 0);
  Combo3->setParent(servico);
  Gr8->setParent(servico);
  // Called after the two boxes have moved into the row. The caption "Natureza:" is not watched,
  // since it disappears with the row, and the lists inside Gr8 need no watch either, as Gr8 stands
  // for them.
  segue(servico, {Combo3, Gr8});
  linhaserie_ = linha({Label25, Combo12, Label27, Label19[0], Combo5, Label21, Combo7, servico});
  lc->addLayout(linhaserie_);
  // The two options get a frame of their own, which keeps them apart from the freight options of
  // the same array: Qt's exclusion goes by parent, not by index.
  QGroupBox* cancelada = b.add(fr, 1, cabecalho);
  for (int i : {4, 5}) b.add(op, i, cancelada)->setText(i == 4 ? QStringLiteral("Sim") : QStringLiteral("Não"));
  // Set before the constructor connects op, so the default "Não" runs no rule.
  op[5]->setChecked(true);
  cancelada->setLayout(linha({new QLabel(QStringLiteral("Cancelada"), cancelada), op[4], op[5]}));
  cancelada->layout()->setContentsMargins(2, 1, 2, 1);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), cabecalho);
  lc->addLayout(linha({cancelada, Label3, Text1, Combo6, Frame2, Frame4}));
}

// The item line, frame "Lançar Produtos".
void pedidos::montaitens(ui::FormBuilder& b) {
  Frame3D1 = quadro(b, gr, "Frame3D1", "Lançar Produtos");
  CheckboxXPFree3 = caixa(b, Frame3D1, "CheckboxXPFree3", "5 Casas decimais");
  // Made ahead of the grid, where it fills the CST cell among boxes that the grid creates itself.
  Combo4 = combo(b, Frame3D1, "Combo4");
  // The material a service sells with, taken by the service kinds' OK.
  b.add(t, 21, Frame3D1)->hide();
  auto* li = new QVBoxLayout(Frame3D1);
  li->setContentsMargins(2, 0, 2, 0);
  li->setSpacing(0);
  li->addWidget(CheckboxXPFree3);
  // Thirty fields at fifteen to a line make two full lines: "BcIPI" ends the first and "Alic IPI"
  // opens the second. One more field would open a third line and take height from the item area.
  li->addLayout(grade(b, Frame3D1, 15, ui::CaptionAt::Above,
                      {{"Código", {t, 10}},      {"Quant", {m, 6}},      {"Descrição:", {t, 19}}, {"NCM", {t, 48}},
                       {"Imposto", {m, 64}},     {"CST", Combo4},        {"CEST", {t, 30}},       {"Un", {t, 42}},
                       {"Original", {m, 66}},    {"Unitário", {m, 16}},  {"Desc.", {m, 31}},      {"Lote", {t, 20}},
                       {"", {t, 62}},            {"CFOP", {t, 47}},      {"BcIPI", {m, 37}},      {"Alic IPI", {m, 38}},
                       {"Val IPI", {m, 39}},     {"BcIcms", {m, 32}},    {"Alic Icms", {m, 7}},   {"Val Icms", {m, 33}},
                       {"BcIcmsST", {m, 35}},    {"AlicST", {m, 34}},    {"Val IcmsST", {m, 36}}, {"IssQn", {m, 8}},
                       {"BcIcms I", {m, 76}},    {"Alic Icms I", {m, 75}}, {"Imp NCM", {m, 65}},  {"Ln Pedido", {m, 62}},
                       {"Desc Glb", {m, 67}},    {"Total", {m, 15}}}));
}

// The note's items: the grid over the working items, the service
// description with its remarks buttons, and the service-list item.
void pedidos::montagrade(ui::FormBuilder& b) {
  PAN0 = b.add<QFrame>(QStringLiteral("PAN0"), gr);
  Movimentos = new db::DataControl(this);
  Movimentos->setObjectName(QStringLiteral("Movimentos"));
  Movimentos->setConnectionKey(common::chave::BNC1);
  // Until a note is chosen: no row.
  const common::IssuingCompany& e = common::empresa();
  const db::SqlCondition filtro = filtroempresa(e);
  // Text and values must grow together: the mark of the number comes first, then those of the
  // company filter, so the filter's values follow the number. An empty filter adds neither.
  Movimentos->setRecordSource(QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS NOTAS] WHERE [numero nota] = ?") + filtro.sql,
                              db::Params{QString()} + filtro.params);
  ui::DataGrid* itens = b.add(grd, 0, PAN0);
  itens->setDataSource(Movimentos);
  // Each pair is a column name and its heading. Headings may repeat, as BAIXADO and BAIXAR both
  // show "B", so a column is told by its name; the constructor does so when it makes "ST"
  // editable.
  itens->setColumns({{QStringLiteral("NUMERO NOTA"), QStringLiteral("NUMERO NOTA")},
                     {QStringLiteral("CODIGO DO PRODUTO"), QStringLiteral("Item")},
                     {QStringLiteral("DESCRIÇÃO"), QStringLiteral("Descrição")},
                     {QStringLiteral("ST"), QStringLiteral("ST")},
                     {QStringLiteral("UN"), QStringLiteral("UN")},
                     {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant")},
                     {QStringLiteral("VALOR UNITÁRIO"), QStringLiteral("Unitário")},
                     {QStringLiteral("LOTE"), QStringLiteral("Lote")},
                     {QStringLiteral("BAIXADO"), QStringLiteral("B")},
                     {QStringLiteral("IMPOSTO"), QStringLiteral("Imposto")},
                     {QStringLiteral("BAIXAR"), QStringLiteral("B")},
                     {QStringLiteral("CODIGO PEDIDO"), QStringLiteral("CODIGO PEDIDO")},
                     {QStringLiteral("valoricms"), QStringLiteral("valoricms")},
                     {QStringLiteral("CEST"), QStringLiteral("Cest")},
                     {QStringLiteral("NCM"), QStringLiteral("NCM")},
                     {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                     {QStringLiteral("linha pedido"), QStringLiteral("L Pedido")},
                     {QStringLiteral("DEVOLVIDO"), QStringLiteral("DEVOLVIDO")},
                     {QStringLiteral("id"), QStringLiteral("id")},
                     {QStringLiteral("servico"), QStringLiteral("servico")},
                     {QStringLiteral("total"), QStringLiteral("total")},
                     {QStringLiteral("tipo"), QStringLiteral("tipo")},
                     {QStringLiteral("DESCONTO"), QStringLiteral("Desc")},
                     {QStringLiteral("bcipi"), QStringLiteral("bcipi")},
                     {QStringLiteral("alicipi"), QStringLiteral("alicipi")},
                     {QStringLiteral("valoripi"), QStringLiteral("valoripi")},
                     {QStringLiteral("impncm"), QStringLiteral("impNcm")},
                     {QStringLiteral("valoimpncm"), QStringLiteral("ValNCM")},
                     {QStringLiteral("original"), QStringLiteral("Original")},
                     {QStringLiteral("desconto1"), QStringLiteral("DescGLB")}});
  // Room for two whole lines under the headings.
  itens->setMinimumHeight(itens->horizontalHeader()->sizeHint().height() + 2 * itens->verticalHeader()->defaultSectionSize() +
                          itens->horizontalScrollBar()->sizeHint().height() + 2 * itens->frameWidth());

  Frame1 = quadro(b, PAN0, "Frame1", "Descrição dos serviços e Observações.");
  t49 = b.add<QPlainTextEdit>(QStringLiteral("t(49)"), Frame1);
  // Tab moves on to the next control instead of being typed into the description. The height is
  // capped, so a long description scrolls within its box.
  t49->setTabChangesFocus(true);
  t49->setMaximumHeight(ui::twips(750));
  auto* lq = new QVBoxLayout(Frame1);
  lq->setContentsMargins(2, 2, 2, 2);
  lq->addWidget(t49);
  // The two buttons serve the remarks but stand outside Frame1, in the column at the right. The
  // picking button reads note type and provider at the click, so it follows the note in hand; the
  // other has the fixed target "1".
  b.buttons(nullptr, PAN0,
            {{CommandXPFree23, "CommandXPFree23", "Selecionar Observações",
              [this] {
                // A service invoice of the first provider layout keeps its remarks in t(16).
                const bool nfse = common::shared().tiponota == 4 && common::empresa().provedornfse == 1;
                observacoes(nfse ? QStringLiteral("2") : QStringLiteral("1"), true);
              }},
             {CommandXPFree24, "CommandXPFree24", "Cadastrar Observações",
              [this] { observacoes(QStringLiteral("1"), false); }}});
  Combo1 = lista(b, PAN0, "Combo1", 24, {});
  b.buttons(nullptr, PAN0, {{CommandXPFree9, "CommandXPFree9", "..."}});
  CommandXPFree9->setMaximumWidth(ui::twips(450));

  auto* lp = new QHBoxLayout(PAN0);
  lp->setContentsMargins(0, 0, 0, 0);
  // Items and description share the width three to two, and the buttons' column takes what it
  // needs. While Frame1 is hidden the grid gets its share as well.
  lp->addWidget(itens, 3);
  lp->addWidget(Frame1, 2);
  auto* direita = new QVBoxLayout;
  direita->addWidget(CommandXPFree24);
  direita->addWidget(CommandXPFree23);
  direita->addLayout(linha({Combo1, CommandXPFree9}));
  direita->addStretch();
  lp->addLayout(direita);
}

// Tab 0: the note's totals and taxes, the service invoice's frame over
// them, the electronic document's frame, and the OK button.
void pedidos::montatotais(ui::FormBuilder& b) {
  // Two faces of this tab share the cell (0, 0): valores with the ordinary totals and Frame3 with
  // those of a service invoice. What serves both, such as the OK button, is therefore a child of
  // totais and not of valores.
  QGroupBox* totais = b.add(Frame3D2, 0, SSTab1);
  SSTab1->addTab(totais, QStringLiteral("Calculo do Imposto e Salvar"));
  auto* valores = new QWidget(totais);
  totaisnota_ = valores;
  cstipi = combo(b, valores, "cstipi");
  cstpis = combo(b, valores, "cstpis");
  Combo10 = combo(b, valores, "Combo10", {QStringLiteral("0 - Não"), QStringLiteral("1 - Consumidor final")});
  // The buyer's presence, with its long texts, on the row of the buttons.
  Combo11 = combo(b, totais, "Combo11",
                  {QStringLiteral("9 - Não presencial, outros."),
                   QStringLiteral("0 - Não se aplica (por exemplo, Nota Fiscal complementar ou de ajuste);"),
                   QStringLiteral("1 - Presencial;"), QStringLiteral("2 - Pela Internet;"), QStringLiteral("3 - Teleatendimento;"),
                   QStringLiteral("4 - NFC-e em operação com entrega a domicílio;")});
  Label9 = b.add<QLabel>(QStringLiteral("Label9"), valores);
  LabelIbsCbs = b.add<QLabel>(QStringLiteral("LabelIbsCbs"), valores);
  LabelApagar = b.add<QLabel>(QStringLiteral("LabelApagar"), valores);
  // The fields fill four to a line in the order listed, so one put in the middle shifts those
  // after it. The lists and labels made above, such as LabelIbsCbs, are placed as cells like the
  // boxes.
  valores->setLayout(grade(b, valores, 4,
                           {{"BC ICMS", {m, 1}},
                            {"Valor ICMS", {m, 0}},
                            {"CstIPI", cstipi},
                            {"CstPIS/Cofins", cstpis},
                            {"BC ICMS Inter", {m, 74}},
                            {"Alic Icms Inter", {m, 73}},
                            {"Consumidor final", Combo10},
                            {"Base ICMS Subst", {m, 4}},
                            {"V ICMS Subst", {m, 3}},
                            {"Valor Total Produtos", {m, 5}},
                            {"Valor Frete", {m, 11}},
                            {"Valor do Seguro", {m, 12}},
                            {"Outras Desp Acessórias", {m, 13}},
                            {"Valor TT IPI", {m, 14}},
                            {"PIS", {m, 26}},
                            {"COFINSS", {m, 27}},
                            {"CSLL", {m, 28}},
                            {"IRRF", {m, 30}},
                            {"Icms Deson", {m, 71}},
                            {"V Icms Op", {m, 70}},
                            {"% Diferem", {m, 69}},
                            {"Icms Diferi", {m, 72}},
                            {"Valor dos Servicos", {m, 10}},
                            // The goods' value, then the document's total: what
                            // the customer pays, the IBS and CBS on top from 2027.
                            {"Mercadorias:", {m, 29}},
                            {"", Label9},
                            {"IBS+CBS", LabelIbsCbs},
                            {"Total:", LabelApagar}}));
  // Four boxes to a row beside the electronic document's frame, each
  // amount showing at least a few figures.
  auto* gradevalores = static_cast<QGridLayout*>(valores->layout());
  // Tighter than the spacing and margins that grade sets, for this grid alone.
  gradevalores->setHorizontalSpacing(2);
  valores->layout()->setContentsMargins(0, 2, 0, 2);
  // The note's total beside the Total box takes its empty caption's cell
  // too, and never widens the grid: a large total does not push the
  // window past the screen.
  {
    // The place of Label9 is asked from the grid, not assumed, so the block still finds it when
    // fields are added before it.
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    gradevalores->getItemPosition(gradevalores->indexOf(Label9), &linha, &coluna, &linhas, &colunas);
    // The cell at the left, if there is one: it may be vacant, hold a label or hold something
    // else. legenda stays null unless it is a label.
    QLayoutItem* vizinha = coluna > 0 ? gradevalores->itemAtPosition(linha, coluna - 1) : nullptr;
    auto* legenda = vizinha ? qobject_cast<QLabel*>(vizinha->widget()) : nullptr;
    // The cell is taken only when it is vacant or holds a label without text. Beside a captioned
    // label or a box, Label9 keeps the cell it has.
    if (coluna > 0 && (!vizinha || (legenda && legenda->text().isEmpty()))) {
      if (legenda) {
        // Taking a widget out of a layout leaves it a child of valores, so without the delete the
        // empty label would remain on the form, placed by nothing.
        gradevalores->removeWidget(legenda);
        delete legenda;
      }
      // From column 1 with a span of 1 the label goes to column 0 with a span of 2: its right edge
      // stays where it was.
      --coluna;
      ++colunas;
    }
    // Removed and added again, since QGridLayout has no call to change an item's span in place.
    // With its width hint ignored, the label uses whatever width the columns already have.
    gradevalores->removeWidget(Label9);
    gradevalores->addWidget(Label9, linha, coluna, linhas, colunas);
    Label9->setSizePolicy(QSizePolicy::Ignored, Label9->sizePolicy().verticalPolicy());
    Label9->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // Each amount box shows a large note's figures whole.
  for (auto* caixa : valores->findChildren<ui::MaskedEdit*>())
    caixa->setMinimumWidth(ui::boxWidthForText(*caixa, QStringLiteral("9.999.999,99")));
  // Both frames have to be built before the grid at the end of this method, which places Frame3
  // and grs.
  montanfse(b, totais);
  montanfe(b, totais);
  b.buttons(nullptr, totais,
            {{CM, "CM", "&OK", &pedidos::CM_Click},
             {Command2, "Command2", "Refazer Parcelamento", &pedidos::Command2_Click},
             {CommandXPFree19, "CommandXPFree19", "Imprimir boleto"},
             {CommandXPFree3, "CommandXPFree3", "Enviar Email", &pedidos::CommandXPFree3_Click}});
  Label8 = legenda(b, totais, "Label8", "Requer Outlock");

  auto* g = new QGridLayout(totais);
  g->setContentsMargins(2, 2, 2, 2);
  // The service invoice's frame lies over the totals when the note shows it.
  g->addWidget(valores, 0, 0);
  // Frame3 was created after valores under the same parent, so Qt stacks it above, and its filled
  // background covers the totals while it is shown. Without the fill, the boxes beneath would show
  // through.
  g->addWidget(Frame3, 0, 0);
  g->addWidget(grs, 0, 1);
  g->addLayout(linha({CM, Command2, CommandXPFree19, CommandXPFree3, Label8, new QLabel(QStringLiteral("Pres Comprador"), totais), Combo11}),
               1, 0, 1, 2);
}

// The service invoice's frame: its values, withholdings, batch and
// buttons. Hidden until the form shows a service invoice.
void pedidos::montanfse(ui::FormBuilder& b, QWidget* pai) {
  Frame3 = quadro(b, pai, "Frame3");
  Frame3->setAutoFillBackground(true);
  Frame3->hide();
  Check3 = caixa(b, Frame3, "Check3", "Iss Retido");
  Check5 = caixa(b, Frame3, "Check5", "Zerar");
  b.buttons(nullptr, Frame3,
            {{CommandXPFree22, "CommandXPFree22", "Gravar Protocolo", &pedidos::CommandXPFree22_Click},
             {CommandXPFree10, "CommandXPFree10", "Enviar Rps", &pedidos::CommandXPFree10_Click},
             {CommandXPFree18, "CommandXPFree18", "consultar Rps", &pedidos::CommandXPFree18_Click},
             {CAncelarnf, "CAncelarnf", "Cancelar NFSe", &pedidos::CAncelarnf_Click}});
  // Label14 holds values and a caption alike: 35 and 37 show figures beside captions of their own,
  // while 28 is itself the caption in front of t(84), which keeps that text within reach of the
  // rules.
  QLabel* numero = legenda(b, Label14, 35, Frame3, "000000");
  QLabel* verificacao = legenda(b, Label14, 37, Frame3, "000000");
  QLabel* cancelamento = legenda(b, Label14, 28, Frame3, "Data Canc:");
  // Five columns of amounts and dates, the commands in a row below them:
  // the frame stays narrow enough for the electronic document's frame
  // beside it.
  auto* g = grade(b, Frame3, 5,
                  {{"Valor Deduções", {m, 40}},
                   {"Outras Retenc", {m, 41}},
                   {"Valor inss", {m, 42}},
                   {"Desconto Incondicional", {m, 43}},
                   {"Desconto Condicionado", {m, 44}},
                   {"Codigo Obra", {t, 50}},
                   {"Art", {t, 51}},
                   {"Valor Do ISS", {m, 9}},
                   {"Valor dos Servicos", {m, 57}},
                   {"Valor Total da Nota", {m, 63}},
                   {"", Check3},
                   {"", Check5},
                   {"Iss a Reter:", {m, 45}},
                   {"Data Envio:", {t, 81}},
                   {"Protocolo:", {t, 82}},
                   {"", cancelamento},
                   {"", {t, 84}},
                   {"Data Autorização:", {t, 83}},
                   {"PIS", {m, 58}},
                   {"COFINSS", {m, 59}},
                   {"CSLL", {m, 60}},
                   {"IRRF", {m, 61}},
                   {"Substituir Nota:", {t, 80}},
                   {"Numero da Nota:", numero},
                   {"Código de Verific:", verificacao}});
  // The two discounts' captions take two lines rather than widen their columns.
  for (QLabel* legenda : Frame3->findChildren<QLabel*>())
    if (legenda->text().startsWith(QLatin1String("Desconto "))) legenda->setWordWrap(true);
  // From here on the name quadro is this layout and hides the helper function, which can no longer
  // be called in this method.
  auto* quadro = new QVBoxLayout(Frame3);
  quadro->setContentsMargins(0, 0, 0, 2);
  quadro->setSpacing(1);
  quadro->addLayout(g);
  auto* botoes = linha({CommandXPFree22, CommandXPFree10, CommandXPFree18, CAncelarnf});
  botoes->setContentsMargins(4, 0, 4, 0);
  quadro->addLayout(botoes);
}

// The electronic document's frame: its key, protocols and states, and the
// commands on the stored document. Hidden until the form shows an
// electronic document.
void pedidos::montanfe(ui::FormBuilder& b, QWidget* pai) {
  grs = quadro(b, pai, "grs");
  grs->hide();
  cbUF = combo(b, grs, "cbUF",
               {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
                QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PI"),
                QStringLiteral("PE"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"), QStringLiteral("RS"),
                QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"), QStringLiteral("TO")});
  // Matched by text against the entries. For a list that takes no typing, a text it does not hold
  // would leave the selection as it was.
  cbUF->setCurrentText(QStringLiteral("SP"));
  // Captions here go through Latin-1, so an accent in the UTF-8 source would come out wrong; the
  // three in use have none. Check1 gets the indices 0, 2 and 3, so code that walks it has to ask
  // for its indices and not count from 0.
  const auto marca = [&](int i, const char* legenda) {
    QCheckBox* w = b.add(Check1, i, grs);
    w->setText(QString::fromLatin1(legenda));
    return w;
  };
  QCheckBox* gerada = marca(0, "Gerada");
  QCheckBox* transmitida = marca(2, "Transmitida");
  QCheckBox* enviada = marca(3, "Enviada");
  b.buttons(nullptr, grs,
            {{CommandXPFree25, "CommandXPFree25", "Pesquisar Ultimas Notas", &pedidos::CommandXPFree25_Click},
             {CommandXPFree33, "CommandXPFree33", "Carta CC-e", &pedidos::CommandXPFree33_Click},
             {CommandXPFree1, "CommandXPFree1", "Buscar autorização", &pedidos::CommandXPFree1_Click},
             {CommandXPFree4, "CommandXPFree4", "Excluir"},
             {idanfe, "idanfe", "Danfe", &pedidos::idanfe_Click}});
  // Starts disabled and stays so until a rule enables it.
  idanfe->setEnabled(false);
  auto* l = new QVBoxLayout(grs);
  l->setContentsMargins(2, 0, 2, 0);
  l->setSpacing(1);
  // The access key on a line of its own under its caption, beside which the
  // document's states stand: wide enough for its 44 digits.
  l->addLayout(linha({new QLabel(QStringLiteral("Chave de Acesso:"), grs), gerada, transmitida, enviada}));
  QLineEdit* chave = b.add(t, 44, grs);
  chave->setMinimumWidth(ui::boxWidthForChars(*chave, 44));
  l->addWidget(chave);
  l->addLayout(grade(b, grs, 2,
                     {{"Autorização:", {t, 46}},
                      {"Protocolo:", {t, 45}},
                      {"Prot CC-e:", {t, 85}},
                      {"Data CC-e:", {t, 86}},
                      {"Prot Cancel:", {t, 63}},
                      {"UF:", cbUF}}));
  // Two short rows keep the frame narrow, as it shares the tab's width with the totals at its
  // left.
  l->addLayout(linha({CommandXPFree25, CommandXPFree33, CommandXPFree1}));
  l->addLayout(linha({CommandXPFree4, idanfe}));
}

// Tab 1: the carrier.
void pedidos::montatransporte(ui::FormBuilder& b) {
  GroupXPFree7 = quadro(b, SSTab1, "GroupXPFree7");
  SSTab1->addTab(GroupXPFree7, QStringLiteral("Dados do Transportador"));
  QLabel* l10 = rotulo(b, l, 10, GroupXPFree7);
  auto* frete = new QGroupBox(QStringLiteral("Frete por Conta"), GroupXPFree7);
  auto* lf = new QHBoxLayout(frete);
  // The array op spans two frames: 2 and 3 say who pays the freight, 4 and 5 in the header whether
  // the note is cancelled. op_Click has to tell them apart by index. Neither freight option is
  // chosen here.
  for (int i : {2, 3}) {
    QRadioButton* o = b.add(op, i, frete);
    o->setText(i == 2 ? QStringLiteral("Emitente") : QStringLiteral("Destinatário"));
    lf->addWidget(o);
  }
  auto* g = grade(b, GroupXPFree7, 3,
                  {{"Transportadora", {t, 6}}, {"", l10}, {"Placa do Veiculo", {t, 8}}, {"UF", {t, 5}}, {"", frete}});
  comandos(GroupXPFree7, g, {botaopr(b, PR, 0, GroupXPFree7), botaopr(b, PR, 1, GroupXPFree7)});
}

// Tab 2: the instalments, frame "Parcelamento". The ten instalments take
// the frame's width, in two columns of five, each box as wide as what it
// shows, whatever the cash boxes and wallets hold: the note's total, the
// entry modes and the buttons stand on one row below them, and the scale
// panel floats over the frame.
void pedidos::montaparcelamento(ui::FormBuilder& b) {
  QGroupBox* parc = b.add(GroupXPFree1, 0, SSTab1);
  parc->setTitle(QStringLiteral("Parcelamento"));
  SSTab1->addTab(parc, QStringLiteral("Forma de Pagamento"));
  auto* lp = new QVBoxLayout;
  // The boxes of an instalment are scattered over the arrays, and these tables give their places:
  // the third, i = 2, has its days in t(9), its date in t(72), its amount in m(21), its cash box
  // in c(4) and its wallet in List1(2). Both tables must keep ten entries in instalment order.
  static constexpr int dias[] = {12, 7, 9, 40, 64, 65, 66, 67, 68, 69};
  static constexpr int valores[] = {18, 19, 21, 23, 51, 52, 53, 54, 55, 56};
  auto* g = new QGridLayout;
  g->setVerticalSpacing(1);
  for (int i = 0; i < 10; ++i) {
    // Five instalments to a block, each block six grid columns wide: the eighth, i = 7, falls on
    // row 2 from column 6. In this loop linha is the row number and hides the helper function.
    const int linha = i % 5, col = (i / 5) * 6;
    g->addWidget(new QLabel(QStringLiteral("%1ª").arg(i + 1), parc), linha, col);
    QLineEdit* prazo = b.add(t, dias[i], parc);
    prazo->setMinimumWidth(ui::boxWidthForChars(*prazo, 4));
    g->addWidget(prazo, linha, col + 1);
    QLineEdit* vencimento = b.add(t, 70 + i, parc);
    // Sized for a date written in full and not for the present content, as the box is still empty
    // while the form is built.
    vencimento->setMinimumWidth(ui::boxWidthForText(*vencimento, QStringLiteral("99/99/9999")));
    g->addWidget(vencimento, linha, col + 2);
    QLineEdit* valor = b.add(m, valores[i], parc);
    valor->setMinimumWidth(ui::boxWidthForText(*valor, QStringLiteral("9.999.999,99")));
    g->addWidget(valor, linha, col + 3);
    // The cash box keeps its width whatever its registers' names (its list
    // opens as wide as they are).
    QComboBox* caixa2 = b.add(c, i + 2, parc);
    caixa2->setToolTip(QStringLiteral("Caixa:"));
    caixa2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    caixa2->setMinimumContentsLength(LetrasDoCaixa);
    g->addWidget(caixa2, linha, col + 4);
    // A wallet, "code-name", on its one row.
    QListWidget* carteiras = b.add(List1, i, parc);
    // With both bars off and the height of one line, the list shows a single row and no bar covers
    // its text.
    carteiras->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    carteiras->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int margens = 2 * carteiras->frameWidth() + 6;  // the frame's and the item's own
    // The width is that of twenty X's plus the margins, and the height is borrowed from the cash
    // box beside it, so the two line up.
    carteiras->setFixedSize(carteiras->fontMetrics().horizontalAdvance(QString(LetrasDaCarteira, u'X')) + margens,
                            caixa2->sizeHint().height());
    g->addWidget(carteiras, linha, col + 5);
  }
  lp->addLayout(g);
  l1 = b.add<QLabel>(QStringLiteral("l1"), parc);
  CheckboxXPFree1 = caixa(b, parc, "CheckboxXPFree1", "Vou Digitar em Dias");
  CheckboxXPFree2 = caixa(b, parc, "CheckboxXPFree2", "Vou Digitar as Datas");
  Check = caixa(b, parc, "Check", "Recalculo Automático");
  auto* baixo = new QHBoxLayout;
  baixo->addWidget(new QLabel(QStringLiteral("Valor da Nota"), parc));
  baixo->addWidget(l1);
  // An NFC-e's cash handed over at the counter, m(77): the instalments keep
  // the note's total, the change is what the cash passes it by.
  Frame_recebido = new QWidget(parc);
  // The caption, the box and the change label stand in a widget, not in a bare layout, so showing
  // or hiding Frame_recebido takes them together.
  auto* recebido = new QHBoxLayout(Frame_recebido);
  recebido->setContentsMargins(0, 0, 0, 0);
  recebido->addWidget(new QLabel(QStringLiteral("Recebido"), Frame_recebido));
  recebido->addWidget(b.add(m, 77, Frame_recebido));
  LabelTroco = b.add<QLabel>(QStringLiteral("LabelTroco"), Frame_recebido);
  recebido->addWidget(LabelTroco);
  baixo->addWidget(Frame_recebido);
  // The stretch parts the row: total and cash received stay at the left, the tick boxes and
  // buttons go to the right.
  baixo->addStretch(1);
  for (QWidget* w : std::initializer_list<QWidget*>{CheckboxXPFree1, CheckboxXPFree2, Check}) baixo->addWidget(w);
  b.buttons(baixo, parc,
            {{CommandXPFree14, "CommandXPFree14", "Recalcular", &pedidos::CommandXPFree14_Click},
             {CommandXPFree16, "CommandXPFree16", "Pré def", &pedidos::CommandXPFree16_Click},
             {CommandXPFree15, "CommandXPFree15", ">>", &pedidos::CommandXPFree15_Click}});
  CommandXPFree15->setToolTip(QStringLiteral("Colocar todas a parcelas neste caixa"));
  b.buttons(baixo, parc, {{proxp, "proxp", "==>>"}});
  lp->addLayout(baixo);
  // The chain gives one panel two names, the member for the rules and escala for the lines below.
  // It is a child of the form and not of this tab, so it can float over the frame.
  auto* escala = vbActiveContainer4 = painel(b, "vbActiveContainer4", "Escala...");
  auto* ge = new QGridLayout(escala);
  ge->setVerticalSpacing(0);
  static constexpr const char* cadencias[] = {"A cada 7 dias",  "A cada 10 dias", "A cada 15 dias",
                                              "A cada 28 dias", "A cada 30 dias", "A cada 45 dias"};
  // The counts take columns 0 and 1 in fives, the six cadences columns 2 and 3 in threes: count 7,
  // i = 6, is at row 1, column 1, and "A cada 28 dias", i = 3, at row 0, column 3.
  for (int i = 0; i < 10; ++i) {
    QRadioButton* o = b.add(Option6, i, escala);
    o->setText(QString::number(i + 1));
    ge->addWidget(o, i % 5, i / 5);
  }
  for (int i = 0; i < 6; ++i) {
    QRadioButton* o = b.add(Option7, i, escala);
    o->setText(QString::fromLatin1(cadencias[i]));
    ge->addWidget(o, i % 3, 2 + i / 3);
  }
  // The last braces are the grid cell, row 4 and column 3, which is free because the cadences end
  // at row 2.
  b.buttons(ge, escala, {{CommandXPFree17, "CommandXPFree17", "Ok", &pedidos::CommandXPFree17_Click, {4, 3}}});
  // Days mode from the opening: the due dates are not typed.
  for (int i = 70; i <= 79; ++i) t[i]->setReadOnly(true);
  lp->setContentsMargins(2, 2, 2, 2);
  parc->setLayout(lp);
}

// Tab 3: the volumes, the returned note (Frame3D7) and the remarks (Frame3D4).
void pedidos::montavolumes(ui::FormBuilder& b) {
  QGroupBox* volumes = b.add(Frame3D2, 1, SSTab1);
  SSTab1->addTab(volumes, QStringLiteral("Dados do Final da Nota"));
  auto* lv = new QHBoxLayout;
  lv->addLayout(grade(b, volumes, 2,
                      {{"Quantidade", {t, 28}},
                       {"Espécie", {t, 22}},
                       {"Marca", {t, 23}},
                       {"Numero", {t, 24}},
                       {"Peso Bruto", {t, 25}},
                       {"Peso Liquido", {t, 26}}}));
  Frame3D7 = quadro(b, volumes, "Frame3D7", "Nota Retorno");
  // Twelve boxes in three lines of four. The captions stand on the first line alone; the other two
  // repeat its pattern, with the masked amount box third.
  Frame3D7->setLayout(grade(b, Frame3D7, 4,
                            {{"Numero", {t, 27}},
                             {"Serie", {t, 14}},
                             {"Valor", {m, 20}},
                             {"Data", {t, 15}},
                             {"", {t, 34}},
                             {"", {t, 36}},
                             {"", {m, 2}},
                             {"", {t, 35}},
                             {"", {t, 37}},
                             {"", {t, 39}},
                             {"", {m, 22}},
                             {"", {t, 38}}}));
  lv->addWidget(Frame3D7);
  Frame3D4 = quadro(b, volumes, "Frame3D4", "Obs");
  t16 = b.add<QPlainTextEdit>(QStringLiteral("t(16)"), Frame3D4);
  t16->setTabChangesFocus(true);
  t16->setMaximumHeight(ui::twips(1200));
  // Both buttons carry the target "2", the code that goes with t(16). The buttons beside t(49) use
  // "1", apart from the one case that the picking button tests for.
  b.buttons(nullptr, Frame3D4,
            {{CommandXPFree20, "CommandXPFree20", "Cadastrar Observações", [this] { observacoes(QStringLiteral("2"), false); }},
             {CommandXPFree21, "CommandXPFree21", "Selecionar Observações",
              [this] { observacoes(QStringLiteral("2"), true); }}});
  quadroobs(Frame3D4, t16, CommandXPFree20, CommandXPFree21);
  lv->addWidget(Frame3D4);
  // PR(3), the back button, is listed before PR(2) so that it stands at the left.
  comandos(volumes, lv, {botaopr(b, PR, 3, volumes), botaopr(b, PR, 2, volumes)});
}

// Tab 4: the note referred to (Frame5), the ECF reference (Frame7), the
// discounts and the client's order.
void pedidos::montaadicionais(ui::FormBuilder& b) {
  QGroupBox* adicionais = b.add(GroupXPFree2, 0, SSTab1);
  SSTab1->addTab(adicionais, QStringLiteral("Dados Adicionais/Descontos"));
  Frame5 = quadro(b, adicionais, "Frame5");
  Label29 = legenda(b, Frame5, "Label29", "Nota Referenciada");
  Label15 = legenda(b, Frame5, "Label15", "Chave de Acesso");
  Frame6 = quadro(b, Frame5, "Frame6", "Motivo para Substituição da Nota");
  Combo15 = combo(b, Frame6, "Combo15",
                  {QStringLiteral("1 - Erro na emissão"), QStringLiteral("2 - Serviço não prestado"),
                   QStringLiteral("3 - Erro de assinatura"), QStringLiteral("4 - Duplicidade da nota"),
                   QStringLiteral("5 - Erro de processamento")});
  Combo15->setEditable(true);  // a reason typed freely is kept
  Frame6->setLayout(linha({Combo15}));
  auto* l5 = new QGridLayout(Frame5);
  l5->setContentsMargins(2, 2, 2, 2);
  l5->addWidget(Label29, 0, 0);
  l5->addWidget(b.add(t, 41, Frame5), 0, 1);
  l5->addWidget(Label15, 1, 0);
  l5->addWidget(b.add(t, 61, Frame5), 1, 1);
  l5->addWidget(Frame6, 2, 0, 1, 2);
  Frame7 = quadro(b, adicionais, "Frame7", "ECF REF");
  // The first entry is empty, so the box opens with no model chosen. As it also takes typing, its
  // text need not match an entry, and a reader of it should not count on a valid index.
  Combo16 = combo(b, Frame7, "Combo16",
                  {QString(), QStringLiteral("2B - quando se tratar de Cupom Fiscal emitido por máquina registradora (não ECF),"),
                   QStringLiteral("2C - quando se tratar de Cupom Fiscal PDV; "),
                   QStringLiteral("2D - quando se tratar de Cupom Fiscal (emitido por ECF)")});
  Combo16->setEditable(true);
  Combo16->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Text9 = b.add<QLineEdit>(QStringLiteral("Text9"), Frame7);
  // The limits, 3 characters here and 6 for the COO, stop longer input but do not pad a shorter
  // number.
  Text9->setMaxLength(3);
  Text9->setToolTip(QStringLiteral("Informar o número de ordem seqüencial do ECF que emitiu o Cupom Fiscal (3 digitos)"));
  Text10 = b.add<QLineEdit>(QStringLiteral("Text10"), Frame7);
  Text10->setMaxLength(6);
  Text10->setToolTip(QStringLiteral("Informar o Número do Contador de Ordem de Operação - COO (6 digitos)"));
  Frame7->setLayout(linha({new QLabel(QStringLiteral("Mod:"), Frame7), Combo16, new QLabel(QStringLiteral("ECF:"), Frame7),
                           Text9, new QLabel(QStringLiteral("COO:"), Frame7), Text10}));
  auto* la = new QHBoxLayout;
  la->addLayout(grade(b, adicionais, 3,
                      {{"N PED", {t, 17}},
                       {"S/PED", {t, 18}},
                       {"Data da Saida", {t, 3}},
                       {"% Desc Neg.", {m, 17}},
                       {"Desc Peças", {m, 24}},
                       {"Desc Serv.", {m, 25}}}));
  la->addWidget(Frame5);
  auto* lv = new QVBoxLayout;
  lv->addLayout(la);
  lv->addWidget(Frame7);
  comandos(adicionais, lv, {botaopr(b, PR, 5, adicionais), botaopr(b, PR, 4, adicionais)});
}

// Tab 5: the import declaration.
void pedidos::montaimportacao(ui::FormBuilder& b) {
  // The last tab is a plain widget without walking buttons, so it is laid out directly and not
  // through comandos. Its lists Combo13 and Combo14 start empty.
  auto* importacao = new QWidget(SSTab1);
  SSTab1->addTab(importacao, QStringLiteral("Declaração de Importação"));
  Check4 = caixa(b, importacao, "Check4", "Nota de Importação");
  Combo13 = combo(b, importacao, "Combo13");
  Combo14 = combo(b, importacao, "Combo14");
  auto* li2 = new QHBoxLayout(importacao);
  // Sixteen cells, three to a line, with the tick box as the first. They follow the reading order
  // of the tab, not the order of the indices, so look a box up by its index and not by its place.
  li2->addLayout(grade(b, importacao, 3,
                       {{"", Check4},
                        {"Numero Documento de Importação", {t, 52}},
                        {"Codigo Exportador:", {t, 57}},
                        {"Via de Transporte", Combo13},
                        {"Data do Doc:", {t, 53}},
                        {"Numero da Adição", {t, 58}},
                        {"Local Desembarque:", {t, 54}},
                        {"Numero Seq do item de adição", {t, 59}},
                        {"valor da AFRMM", {m, 68}},
                        {"Forma de importação", Combo14},
                        {"Codigo do Fabricante", {t, 60}},
                        {"CNPJ do adquirente", {t, 90}},
                        {"Uf Desemb:", {t, 55}},
                        {"Valor do Desconto da adição", {m, 46}},
                        {"Data Desemb:", {t, 56}},
                        {"UF do adquirente", {t, 91}}}));
  auto* grupo2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree5"), importacao);
  grupo2->setTitle(QStringLiteral("Grupo II"));
  grupo2->setLayout(grade(b, grupo2, 1,
                          {{"BC da Importação", {m, 47}},
                           {"Despesas Aduaneiras", {m, 48}},
                           {"Valor do Imposto Importação", {m, 49}},
                           {"Valor do IOF", {m, 50}}}));
  li2->addWidget(grupo2);
}

// The floating panels, hidden until a rule shows them.
void pedidos::montapaineis(ui::FormBuilder& b) {
  vbf = painel(b, "vbf", "Cliente");
  Slider1 = b.add<QSlider>(QStringLiteral("Slider1"), vbf);
  Slider1->setOrientation(Qt::Horizontal);
  Slider1->setRange(0, 10);
  b.buttons(nullptr, vbf, {{CommandXPFree31, "CommandXPFree31", "feche"}});
  Timer3 = temporizador(this, "Timer3", 1000);
  // Qt reports pointer moves made without a pressed button only to widgets that track the mouse.
  vbf->setMouseTracking(true);
  {
    auto* g = new QGridLayout(vbf);
    int linha = 0;
    // Listed in the order shown, not by index. Text4(3) to (7) belong to this panel and (0) to (2)
    // to the number invalidation below, which is why the events of the array are connected after
    // both are built.
    for (const auto& [i, legenda] : {std::pair{7, "Email:"}, std::pair{6, "Telefone:"}, std::pair{5, "Cnpj:"},
                                     std::pair{3, "I.e:"}, std::pair{4, "Estado:"}}) {
      g->addWidget(new QLabel(QString::fromLatin1(legenda), vbf), linha, 0);
      QLineEdit* e = b.add(Text4, i, vbf);
      e->setMinimumWidth(ui::twips(2400));
      g->addWidget(e, linha++, 1);
    }
    // linha is 5 here, one past the last of the five pairs, so the slider and the button close the
    // panel.
    g->addWidget(Slider1, linha, 0);
    g->addWidget(CommandXPFree31, linha, 1);
  }

  // The number invalidation: Text4(0) to (2).
  vbActiveContainer1 = painel(b, "vbActiveContainer1", "");
  {
    auto* g = new QVBoxLayout(vbActiveContainer1);
    for (int i = 0; i < 3; ++i) g->addWidget(b.add(Text4, i, vbActiveContainer1));
    b.buttons(nullptr, vbActiveContainer1, {{CommandXPFree2, "CommandXPFree2", "Confirma!", &pedidos::CommandXPFree2_Click}});
    g->addWidget(CommandXPFree2);
    resultadoinutilizacao = b.add<QLabel>(QStringLiteral("resultadoinutilizacao"), vbActiveContainer1);
    g->addWidget(resultadoinutilizacao);
  }
  b.onGotFocus(Text4, &pedidos::Text4_GotFocus);
  b.onKeyPress(Text4, &pedidos::Text4_KeyPress);

  // The certificate and the pictures that blink while a document is sent.
  vbact = painel(b, "vbact", "");
  Image1 = b.add<QLabel>(QStringLiteral("Image1"), vbact);
  Image2 = b.add<QLabel>(QStringLiteral("Image2"), vbact);
  // Both pictures go into the same grid cell, so they can take turns in one place; Image2 starts
  // hidden to leave Image1 in view.
  Image2->hide();
  Timer2 = temporizador(this, "Timer2", 300);
  {
    auto* g = new QGridLayout(vbact);
    b.captioned(g, vbact, {.columns = 1, .captions = ui::CaptionAt::Left}, {{"Certificado:", {t, 43}}});
    // t(43) exists from the captioned call on, so its width can be set only after that call.
    t[43]->setMinimumWidth(ui::twips(3600));
    g->addWidget(Image1, 1, 0, 1, 2);
    g->addWidget(Image2, 1, 0, 1, 2);
    // Text3 and Text2 are for output: read-only and hidden, they take no room in the panel until
    // something shows them.
    Text3 = b.add<QPlainTextEdit>(QStringLiteral("Text3"), vbact);
    Text3->setReadOnly(true);
    Text3->hide();
    g->addWidget(Text3, 2, 0, 1, 2);
    Text2 = b.add<QPlainTextEdit>(QStringLiteral("Text2"), vbact);
    Text2->setReadOnly(true);
    Text2->hide();
    g->addWidget(Text2, 3, 0, 1, 2);
  }

  // The consumer of an NFC-e.
  vbActiveContainer6 = painel(b, "vbActiveContainer6", "Consumidor");
  Check7 = caixa(b, vbActiveContainer6, "Check7", "Cadastrar Este Cliente");
  b.buttons(nullptr, vbActiveContainer6, {{Command10, "Command10", "Pronto"}});
  {
    auto* g = new QGridLayout(vbActiveContainer6);
    b.captioned(g, vbActiveContainer6, {.columns = 2, .captions = ui::CaptionAt::Left},
                {{"Cpf:*", {Text13, 0}},
                 {"Nome:", {Text13, 1}},
                 {"Endereço:", {Text13, 2}},
                 {"Numero:", {Text13, 3}},
                 {"Bairro:", {Text13, 4}},
                 {"Cidade:", {Text13, 5}},
                 {"Codigo Município:", {Text13, 6}},
                 {"Uf:", {Text13, 7}},
                 {"Cep:", {Text13, 8}},
                 {"Telefone:", {Text13, 9}},
                 {"Email:", {Text13, 10}},
                 {"Pais:", {Text13, 11}}});
    // The twelve fields, two to a line, use rows 0 to 5. Row 6 holds the tick box under the first
    // caption and box, and the button in the last column.
    g->addWidget(Check7, 6, 0, 1, 2);
    g->addWidget(Command10, 6, 3);
  }

  // The consult panel: a saved note by the number typed.
  pannfse = painel(b, "Frame8", "Entre o Número da Nota");
  // The panel's object name is "Frame8" although its member is pannfse, so a search by name has to
  // use the first.
  Text5 = b.add<QLineEdit>(QStringLiteral("Text5"), pannfse);
  {
    auto* g = new QVBoxLayout(pannfse);
    g->addWidget(Text5);
    b.buttons(nullptr, pannfse, {{CommandXPFree11, "CommandXPFree11", "Consultar", &pedidos::CommandXPFree11_Click}});
    // Option8(0) asks for the RPS number and (1) for the invoice's own. Both are added above the
    // button, which is created before them but placed after.
    for (int i : {0, 1}) {
      QRadioButton* o = b.add(Option8, i, pannfse);
      o->setText(i == 0 ? QStringLiteral("Consultar pelo Nº RPS") : QStringLiteral("Consultar pelo Nº NFSe"));
      g->addWidget(o);
    }
    Option8[0]->setChecked(true);
    g->addWidget(CommandXPFree11);
  }
  b.onKeyPress(Text5, &pedidos::Text5_KeyPress);
  b.onClick(Option8, &pedidos::Option8_Click);

  // The search of saved notes: the newest of the type, or one by its number.
  vbActiveContainer5 = painel(b, "vbActiveContainer5", "Ultimas 60 Notas");
  Label33 = legenda(b, vbActiveContainer5, "Label33", "Localizar Uma:");
  Text11 = b.add<QLineEdit>(QStringLiteral("Text11"), vbActiveContainer5);
  Check6 = caixa(b, vbActiveContainer5, "Check6", "Editar");
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbActiveContainer5);
  DataGrid1->setMinimumSize(ui::twips(10800), ui::twips(3600));
  {
    // Twelve columns until a list binds them, the flags as "Sim" and "Não".
    QList<ui::GridColumn> colunas(12);
    // Columns 5, 6 and 7 are the places of the transmitted, the exempt or withheld, and the
    // cancelled flag in camposdalista. A change to the field order there has to be matched here.
    for (int i : {5, 6, 7}) colunas[i].text = &ui::DataGrid::yesNo;
    DataGrid1->setColumns(colunas);
    auto* g = new QVBoxLayout(vbActiveContainer5);
    auto* busca = new QHBoxLayout;
    busca->addWidget(Label33);
    busca->addWidget(Text11);
    // A layout is given this time, so the buttons are placed as they are created, between Text11
    // and Check6.
    b.buttons(busca, vbActiveContainer5,
              {{Command5, "Command5", "Ok", &pedidos::Command5_Click},
               {Command3, "Command3", "+20", &pedidos::Command3_Click},
               {Command4, "Command4", "Ultimas 60", &pedidos::Command4_Click},
               {Command7, "Command7", "Pegar Protocolo", &pedidos::Command7_Click},
               {Command8, "Command8", "Consultar Na Receita", &pedidos::Command8_Click}});
    busca->addWidget(Check6);
    busca->addStretch();
    g->addLayout(busca);
    g->addWidget(DataGrid1, 1);
  }
  // Hidden until a rule shows it; a hidden widget leaves no gap in its row.
  Command7->hide();
  b.onChange(Check6, &pedidos::Check6_Click);
  b.onDblClick(DataGrid1, &pedidos::DataGrid1_DblClick);
  // A scrolling grid gets its pointer events on the viewport, not on itself, so both are hooked.
  // The buttons are listed because they receive the pointer in place of the panel beneath them.
  for (QWidget* w :
       std::initializer_list<QWidget*>{DataGrid1, DataGrid1->viewport(), Command5, Command7, Command8, vbActiveContainer5})
    aomover(w, [this] { recolhegrfd(); });

  panvisio = painel(b, "panvisio", "Compor a Nota");
  {
    auto* g = new QGridLayout(panvisio);
    // The composition from the quote.
    b.buttons(nullptr, panvisio,
              {{CommandXPFree6, "CommandXPFree6", "Continuar...", &pedidos::CommandXPFree6_Click},
               {CommandXPFree7, "CommandXPFree7", "Cancelar"}});
    // The position in this table is the index in chnota, which is why the blank entry at 12 stays:
    // without it "Colocar o Valor na Descrição" would slip from 13 to 12 and answer to another
    // rule.
    static constexpr const char* opcoesnota[] = {"Usar o Orçamento",
                                                 "Colocar o numero de requisição nos itens",
                                                 "Remover Os Serviços 10000 (Se houver)",
                                                 "Remover Os Serviços 60000 (Se houver)",
                                                 "Remover As peças e Material de Revenda (Se houver)",
                                                 "Remover os Serviços que constarem em Nota Anterior",
                                                 "Remover os Produtos que constarem em Nota Anterior",
                                                 "Acrescentar as Peças Substituidas",
                                                 "Remover os Serviços Livres",
                                                 "Remover os Produtos Livres",
                                                 "Remover os Produtos Novos",
                                                 "Um Produto por Nota",
                                                 "",
                                                 "Colocar o Valor na Descrição"};
    // n counts the boxes placed, i is the index. With 12 skipped, chnota(13) is the thirteenth
    // box, n = 12, and lands on row 5 of column 1. Seven rows, 0 to 6, are in use, so row 7 is
    // free for the buttons.
    int n = 0;
    for (int i = 0; i < 14; ++i) {
      if (i == 12) continue;
      QCheckBox* x = b.add(chnota, i, panvisio);
      x->setText(QString::fromUtf8(opcoesnota[i]));
      g->addWidget(x, n % 7, n / 7);
      ++n;
    }
    g->addWidget(CommandXPFree6, 7, 0);
    g->addWidget(CommandXPFree7, 7, 1);
  }

  panserv = painel(b, "panserv", "Serviços");
  {
    auto* g = new QGridLayout(panserv);
    // The table holds the addresses of the members, so the loop can fill seven separate fields.
    // Object names are case-sensitive, and the first is "ch0" while the others are "CH1" to "CH6";
    // a search by name has to follow that.
    QCheckBox** caixas[] = {&ch0, &CH1, &CH2, &CH3, &CH4, &CH5, &CH6};
    for (int i = 0; i < 7; ++i) {
      const QString nome = i == 0 ? QStringLiteral("ch0") : QStringLiteral("CH%1").arg(i);
      *caixas[i] = b.add<QCheckBox>(nome, panserv);
      (*caixas[i])->setText(QStringLiteral("&%1-").arg(i + 1));
      (*caixas[i])->setMinimumWidth(ui::twips(1800));
      // Four to a column: the seventh box, i = 6, is at row 2 of column 1, which leaves row 3 of
      // that column for the Ok button.
      g->addWidget(*caixas[i], i % 4, i / 4);
    }
    b.buttons(g, panserv, {{OK, "OK", "Ok", &pedidos::Ok_Click, {3, 1}}});
  }
  panserv1 = painel(b, "panserv1", "Preços");
  {
    auto* g = new QVBoxLayout(panserv1);
    c1 = caixa(b, panserv1, "c1", "0");
    C2 = caixa(b, panserv1, "C2", "0");
    c3 = caixa(b, panserv1, "c3", "0");
    Check3D1 = caixa(b, panserv1, "Check3D1", "Check4");
    b.buttons(nullptr, panserv1, {{Command3D1, "Command3D1", "Ok", &pedidos::Command3D1_Click}});
    // The button goes through the same loop as the ticks, so the five share one minimum width and
    // stand in the order listed.
    for (QWidget* w : std::initializer_list<QWidget*>{c1, C2, c3, Check3D1, Command3D1}) {
      w->setMinimumWidth(ui::twips(1800));
      g->addWidget(w);
    }
  }

  PANNATURA = painel(b, "PANNATURA", "Selecione a Natureza de Operação");
  DATA2 = new db::DataControl(this);
  DATA2->setObjectName(QStringLiteral("DATA2"));
  // The natures are read over BNC, while the working items of the grid use BNC1; the two keys are
  // not interchangeable here.
  DATA2->setConnectionKey(common::chave::BNC);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), PANNATURA);
  table1->setDataSource(DATA2);
  table1->setColumns({{QStringLiteral("NATUREZA"), QStringLiteral("Natureza")},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
                      {QStringLiteral("TRIBUTAVEL"), QStringLiteral("Tributável")},
                      {QStringLiteral("LANCAR CONTAS"), QStringLiteral("L.C?")},
                      {QStringLiteral("ENTRADA"), QStringLiteral("Entr.")},
                      {QStringLiteral("OBSERVAÇÕES 1"), QStringLiteral("OBSERVAÇÕES 1")},
                      {QStringLiteral("OBSERVAÇÕES 2"), QStringLiteral("OBSERVAÇÕES 2")}});
  table1->setMinimumSize(ui::twips(7200), ui::twips(2400));
  // Neither order is chosen here, and the constructor connects the two options after this method
  // has run.
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), PANNATURA);
  Option1->setText(QStringLiteral("Ordem Alfabética"));
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), PANNATURA);
  Option2->setText(QStringLiteral("Ordem Numérica"));
  {
    auto* g = new QVBoxLayout(PANNATURA);
    g->addWidget(table1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(Option1);
    baixo->addWidget(Option2);
    b.buttons(baixo, PANNATURA, {{perf, "perf", "Ok", &pedidos::perf_Click}});
    g->addLayout(baixo);
  }

  // The billing worklist, folded at the right of the header.
  grfd = b.add<QGroupBox>(QStringLiteral("grfd"));
  // The frame is a child of the form and in no layout. The header keeps its right side free for
  // the folded state; unfolded, the frame lies over whatever is beneath it.
  grfd->setTitle(QStringLiteral("Fazer Estas Notas"));
  ListView1 = b.add<ListaAFazer>(QStringLiteral("ListView1"), grfd);
  // Folded, the frame shows the list's headings and its first line.
  ListView1->setMinimumHeight(ui::twips(300));
  Label28 = legenda(b, grfd, "Label28", "Ao Selecionar Varios orçamentos, eles serão colocados em uma unica nota.");
  Label28->setWordWrap(true);
  {
    auto* g = new QVBoxLayout(grfd);
    g->setContentsMargins(2, 2, 2, 2);
    // The list alone stretches, so the height gained by unfolding goes to its lines and not to the
    // buttons or the note.
    g->addWidget(ListView1, 1);
    auto* botoes = new QHBoxLayout;
    b.buttons(botoes, grfd,
              {{CommandXPFree28, "CommandXPFree28", "Atualizar", &pedidos::CommandXPFree28_Click},
               {CommandXPFree27, "CommandXPFree27", "Baixar", &pedidos::CommandXPFree27_Click},
               {CommandXPFree26, "CommandXPFree26", "Ok", &pedidos::CommandXPFree26_Click}});
    g->addLayout(botoes);
    g->addWidget(Label28);
  }
  // Folded once the frame's contents exist. The three hooks after it open the frame again: the
  // list and its viewport lie over it and take the pointer first, so they need hooks of their own.
  recolhegrfd();
  aomover(grfd, [this] { abregrfd(); });
  aomover(ListView1->viewport(), [this] { abregrfd(); });
  aomover(ListView1, [this] { abregrfd(); });

  // The correction letters of the note: the letter in hand and the ones sent.
  vbacc = painel(b, "vbacc", "Carta de Correção Eletrônica");
  Label16 = legenda(b, vbacc, "Label16", "Número desta Carta  Max:20");
  Text7 = b.add<QPlainTextEdit>(QStringLiteral("Text7"), vbacc);
  Text7->setMinimumSize(ui::twips(8400), ui::twips(1200));
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), vbacc);
  DataGrid2->setMinimumSize(ui::twips(8400), ui::twips(1800));
  {
    auto* g = new QVBoxLayout(vbacc);
    g->addWidget(Label16);
    g->addWidget(new QLabel(QStringLiteral("Correção (Digite aqui qual o Motivo da Correção)."), vbacc));
    g->addWidget(Text7);
    g->addWidget(DataGrid2, 1);
    auto* botoes = new QHBoxLayout;
    b.buttons(botoes, vbacc,
              {{CommandXPFree13, "CommandXPFree13", "Ok", &pedidos::CommandXPFree13_Click},
               {CommandXPFree30, "CommandXPFree30", "NOVA", &pedidos::CommandXPFree30_Click},
               {CommandXPFree29, "CommandXPFree29", "Imprimir CC-e", &pedidos::CommandXPFree29_Click},
               {CommandXPFree12, "CommandXPFree12", "Enviar Email ao Cliente", &pedidos::CommandXPFree12_Click}});
    botoes->addStretch();
    g->addLayout(botoes);
  }
  // Printing a letter starts disabled; whatever makes one printable has to enable the button.
  CommandXPFree29->setEnabled(false);
  b.onDblClick(DataGrid2, &pedidos::DataGrid2_DblClick);
  // While this panel is up, the pointer over its frame, its grid or its text box folds the
  // worklist, as the main areas do.
  for (QWidget* w : std::initializer_list<QWidget*>{vbacc, DataGrid2, DataGrid2->viewport(), Text7})
    aomover(w, [this] { recolhegrfd(); });

  // The XML export of a period.
  vbActiveContainer2 = painel(b, "vbActiveContainer2", "Separar Nfes por Periodo");
  txtin = b.add<QLineEdit>(QStringLiteral("txtin"), vbActiveContainer2);
  txtfin = b.add<QLineEdit>(QStringLiteral("txtfin"), vbActiveContainer2);
  {
    auto* g = new QGridLayout(vbActiveContainer2);
    g->addWidget(new QLabel(QStringLiteral("Inicio:"), vbActiveContainer2), 0, 0);
    g->addWidget(txtin, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Final:"), vbActiveContainer2), 1, 0);
    g->addWidget(txtfin, 1, 1);
    // Row 2 holds the two kinds side by side, rows 3 to 5 the three inclusions and row 6 the
    // buttons. The row numbers are fixed, so those below have to move when a line is added.
    for (int i : {0, 1}) {
      QRadioButton* o = b.add(Option3, i, vbActiveContainer2);
      o->setText(i == 0 ? QStringLiteral("NFe") : QStringLiteral("NFSe"));
      g->addWidget(o, 2, i);
    }
    // NF-e is the opening choice; the click rule is connected further down, so it does not run for
    // this.
    Option3[0]->setChecked(true);
    static constexpr const char* incluir[] = {"Incluir XML", "Incluir XML_Assinado", "Incluir ProcNfe"};
    for (int i = 0; i < 3; ++i) {
      QCheckBox* x = b.add(Check2, i, vbActiveContainer2);
      x->setText(QString::fromLatin1(incluir[i]));
      g->addWidget(x, 3 + i, 0, 1, 2);
    }
    auto* botoes = new QHBoxLayout;
    b.buttons(botoes, vbActiveContainer2,
              {{CommandXPFree5, "CommandXPFree5", "Ok", &pedidos::CommandXPFree5_Click},
               {CommandXPFree8, "CommandXPFree8", "Abrir a Pasta", &pedidos::CommandXPFree8_Click}});
    g->addLayout(botoes, 6, 0, 1, 2);
  }
  b.onClick(Option3, &pedidos::Option3_Click);
  b.onKeyPress(txtin, &pedidos::txtin_KeyPress);
  b.onKeyPress(txtfin, &pedidos::txtfin_KeyPress);
  b.onLostFocus(txtin, &pedidos::txtin_LostFocus);
  b.onLostFocus(txtfin, &pedidos::txtfin_LostFocus);

  // The register data a billing lacks, the client's boxes over its billing company's.
  vbActiveC7 = painel(b, "vbActiveC7", "Empresa de Faturamento");
  Timer5 = temporizador(this, "Timer5", 5000);
  {
    static constexpr const char* faltas[] = {
        "CNPJ (Faltando ou Errado)",  "CEP  (Faltando ou Errado)",   "Cidade (Faltando ou Errado)",
        "Estado (Faltando ou Errado)", "Email (Faltando ou Errado)",  "Telefone  (Faltando ou Errado)",
        "CNPJ  (Faltando ou Errado)", "CEP(Faltando ou Errado)",     "Cidade (Faltando ou Errado)",
        "Estado (Faltando ou Errado)", "Email (Faltando ou Errado)",  "Telefone (Faltando ou Errado)"};
    auto* g = new QVBoxLayout(vbActiveC7);
    g->setContentsMargins(4, 2, 4, 2);
    g->setSpacing(1);
    // Two runs of the same six facts: CNPJ, CEP, city, state, email and telephone. Add 6 to go
    // from a client's box to the one of its billing company: the CEP is 1 and 7, the email 4 and
    // 10.
    for (int i = 0; i < 12; ++i) {
      QCheckBox* x = b.add(Check8, i, vbActiveC7);
      x->setText(QString::fromUtf8(faltas[i]));
      g->addWidget(x);
    }
    g->addStretch(1);
  }
}

// Gives the text of a box by its index, so a rule need not know that 16 and 49 are multi-line
// editors held in t16 and t49. Another index must be one that a builder added to t, as nothing is
// checked here.
QString pedidos::texto(int Index) const {
  if (Index == 16) return t16->toPlainText();
  if (Index == 49) return t49->toPlainText();
  return t[Index]->text();
}

// Writes a zero into the boxes listed. The text is asked of zerodacaixa by index and is not one
// constant, so boxes may differ in how their zero is written. The indices must exist in m.
void pedidos::zera(std::initializer_list<int> caixas) {
  for (int i : caixas) m[i]->setText(zerodacaixa(i));
}

// The counterpart of texto, with the same two exceptions: a change to which indices are multi-line
// has to be made in both. The text replaces what the box held.
void pedidos::escreve(int Index, const QString& valor) {
  if (Index == 16)
    t16->setPlainText(valor);
  else if (Index == 49)
    t49->setPlainText(valor);
  else
    t[Index]->setText(valor);
}

// The target is left in shared state before CADOB is fetched, so it is there by the time the
// register opens. Without that form the call ends quietly, with the target already changed.
void pedidos::observacoes(const QString& alvo, bool escolha) {
  common::shared().opcaoform = alvo;
  ui::FormBase* cadob = ui::forms().get(QStringLiteral("CADOB"));
  if (!cadob) return;
  // With escolha false the register opens as it is, for keeping remarks. In picking mode its
  // controls are found by name, and one that is absent is skipped.
  if (escolha) {
    // The register picks: its box and Ok are put away under its grid.
    for (const char* nome : {"t(0)", "CommandXPFree20"})
      if (QWidget* w = cadob->control(QString::fromLatin1(nome))) w->setEnabled(false);
    cadob->setWindowTitle(QStringLiteral("Selecione"));
    if (auto* legenda = cadob->control<QLabel>(QStringLiteral("Label1")))
      legenda->setText(QStringLiteral("De duplo click para selecionar!!"));
    if (QWidget* grade = cadob->control(QStringLiteral("DataGrid1"))) {
      grade->raise();
      // The top moves to 240 twips, a sixth of an inch, and the height doubles while the left edge
      // and the width stay: a grid 150 pixels high becomes 300.
      grade->setGeometry(grade->x(), ui::twips(240), grade->width(), grade->height() * 2);
    }
  }
  // Shown after the changes above, so the user meets the register already set for picking.
  ui::forms().show(QStringLiteral("CADOB"), ui::ShowMode::Modal);
}

void pedidos::Timer1_Timer() {
  // Stopped before Rtimer runs, so that a long run, or a dialog opened within it, does not let the
  // timer fire again.
  Timer1->stop();
  Rtimer();
}

}  // namespace fiscal
