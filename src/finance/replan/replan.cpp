/*
 * Builds the dialog, wires its controls' events to their handlers and loads its lists. The
 * constructor makes the two data controls first, then monta lays out the boxes, and the wiring
 * comes last: monta hands the data controls to the grids, and the wiring needs the controls monta
 * has made. Form_Load fills the combos and starts with no register in hand, while Form_Activate
 * reads the list of registers. Leaving a box drives the lookups: the code box loads a register and
 * the bank box fetches that bank's accounts and manager. The bank list and the register list both
 * go through filtro(), but the registers offered in Combo3 do not.
 */
#include "finance/replan/replan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "finance/bank_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "security/user_record.h"

namespace finance {
namespace {

// A caption at the left of its box, in row `linha` of the grid.
void poe(QGridLayout* g, int linha, int coluna, const char* legenda, QWidget* caixa, int largura = 1) {
  // A null legenda adds no label, yet the box still goes to coluna + 1 and so stays in line with
  // the captioned ones.
  if (legenda) {
    auto* rotulo = new QLabel(QString::fromUtf8(legenda), caixa->parentWidget());
    // The buddy ties the caption to its box, so that a shortcut letter in the caption would move
    // the focus there.
    rotulo->setBuddy(caixa);
    g->addWidget(rotulo, linha, coluna);
  }
  g->addWidget(caixa, linha, coluna + 1, 1, largura);
}

// The object name is plain Latin-1, while the title is read as UTF-8 because the captions carry
// accents.
QGroupBox* quadro(ui::FormBuilder& b, const char* nome, const char* titulo, QWidget* pai) {
  auto* q = b.add<QGroupBox>(QString::fromLatin1(nome), pai);
  q->setTitle(QString::fromUtf8(titulo));
  return q;
}

// A text box of the form, with its limit (0 for none) and the width it needs.
QLineEdit* caixa(ui::FormBuilder& b, ui::ControlArray<QLineEdit>& a, int i, QWidget* pai, int limite, int largura = 20) {
  QLineEdit* e = b.add(a, i, pai);
  // A limit of 0 leaves Qt's own default maximum in place; passing 0 on would make a box that
  // takes no text at all.
  if (limite > 0) e->setMaxLength(limite);
  e->setMinimumWidth(ui::boxWidthForChars(*e, largura));
  return e;
}

// A box of several lines with a frame of its own.
QPlainTextEdit* linhas(ui::FormBuilder& b, const char* nome, QWidget* pai) {
  auto* e = b.add<QPlainTextEdit>(QString::fromLatin1(nome), pai);
  e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control, as in the one-line boxes, instead of being typed into the
  // remark.
  e->setTabChangesFocus(true);
  e->setFixedHeight(60);
  return e;
}

}  // namespace

replan::replan() : ui::FormBase(QStringLiteral("replan")) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  setWindowTitle(QStringLiteral("Criar Caixa"));
  // Data1 feeds the grid of registers and Data2 the grid of authorisations. Both must exist before
  // monta runs, since it passes these pointers to setDataSource.
  Data1 = new db::DataControl(this);
  Data1->setConnectionKey(common::chave::BNC);
  Data2 = new db::DataControl(this);
  Data2->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("opcoes"));
  salvar = b.action(opcoes, "salvar", "&Salvar", Qt::Key_F2, &replan::salvar_Click);
  novo = b.action(opcoes, "novo", "&Novo", Qt::Key_F3, &replan::novo_Click);
  excluir = b.action(opcoes, "excluir", "&Excluir", Qt::Key_F5, &replan::excluir_Click);
  opcoes->addSeparator();
  fechar = b.action(opcoes, "fechar", "&Fechar", Qt::Key_F12, &replan::fechar_Click);
  // From here on the control arrays are filled and the form has its layout. The cast below and the
  // event wiring both depend on that.
  monta(b);
  auto* l = qobject_cast<QVBoxLayout*>(layout());
  l->setMenuBar(barra);

  // Keys and focus.
  b.onGotFocus(t, &replan::t_GotFocus);
  b.onKeyPress(t, &replan::t_KeyPress);
  b.onLostFocus(t, &replan::t_LostFocus);
  // t3 and t4 are not elements of the array t, so the handlers wired to t do not reach them and
  // they get their own here. The lambdas copy e, because the loop variable is gone by the time an
  // event arrives.
  for (QPlainTextEdit* e : {t3, t4}) {
    b.onKeyPress(e, [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); });
    b.onGotFocus(e, [e] { ui::selectOnFocus(e); });
  }
  // The closing remark keeps to its limit.
  connect(t4, &QPlainTextEdit::textChanged, this, [this] {
    // Setting the text raises textChanged again. The second call finds exactly 250 characters, the
    // test fails and the recursion ends there.
    if (t4->toPlainText().size() > 250) t4->setPlainText(t4->toPlainText().left(250));
  });
  b.onGotFocus(m, &replan::m_GotFocus);
  b.onKeyPress(m, &replan::m_KeyPress);
  b.onKeyPress(Combo1, &replan::Combo1_KeyPress);
  b.onLostFocus(Combo1, &replan::Combo1_LostFocus);
  b.onClick(cmd, &replan::cmd_Click);
  b.onDblClick(DBGrid1, &replan::DBGrid1_DblClick);
  b.onClick(Command1, &replan::Command1_Click);
  b.onDblClick(DataGrid1, &replan::DataGrid1_DblClick);
  b.onClick(chelp, &replan::chelp_Click);
}

// Creates the controls frame by frame. The boxes t[0] and t[1] come early because t[0] later
// serves as the measure for the widths of the combos and of Label7; moving the register's row
// below them would use a box that does not exist yet.
void replan::monta(ui::FormBuilder& b) {
  auto* l = new QVBoxLayout(this);
  QGroupBox* dados = quadro(b, "Frame1", "Dados da Conta:", this);
  l->addWidget(dados);
  auto* colunas = new QHBoxLayout(dados);
  auto* esquerda = new QVBoxLayout;
  auto* direita = new QVBoxLayout;
  colunas->addLayout(esquerda, 3);
  colunas->addLayout(direita, 2);
  // The index given here is the one chelp_Click receives and passes to the help, together with the
  // window title. Renumbering a button therefore changes which help it asks for.
  const auto ajuda = [&](int i, QWidget* pai) {
    QPushButton* p = b.add(chelp, i, pai);
    p->setText(QStringLiteral("?"));
    p->setFixedWidth(24);
    return p;
  };

  // The register.
  auto* g0 = new QGridLayout;
  poe(g0, 0, 0, "Código:", caixa(b, t, 0, dados, 0, 6));
  poe(g0, 0, 2, "Descrição:", caixa(b, t, 1, dados, 0, 30));
  // A code that names no register is told here, without a box that would
  // take the keys typed on into the description.
  avisocodigo = b.add<QLabel>(QStringLiteral("avisocodigo"), dados);
  g0->addWidget(avisocodigo, 1, 1, 1, 3);
  t[1]->setToolTip(QStringLiteral("Descrição com até 120 digitos"));
  // Ten characters hold a date written as dd/MM/yyyy, the form t_GotFocus writes into this box.
  poe(g0, 0, 4, "Data Cadast:", caixa(b, t, 2, dados, 10, 10));
  cgf = b.add<QCheckBox>(QStringLiteral("cgf"), dados);
  cgf->setText(QStringLiteral("Padrão"));
  g0->addWidget(cgf, 0, 6);
  g0->addWidget(ajuda(0, dados), 0, 7);
  g0->setColumnStretch(3, 1);
  esquerda->addLayout(g0);

  // The bank and the holder, side by side.
  auto* meio = new QHBoxLayout;
  QGroupBox* banco = quadro(b, "Frame2", "Dados do Banco", dados);
  auto* g1 = new QGridLayout(banco);
  QComboBox* bancos = b.add(Combo1, 0, banco);
  bancos->setMinimumWidth(ui::boxWidthForChars(*t[0], 8));
  poe(g1, 0, 0, "Banco:", bancos);
  g1->addWidget(new QLabel(QStringLiteral("Conta:"), banco), 0, 2);
  QLabel* abreviatura = b.add(Label7, 0, banco);
  abreviatura->setMinimumWidth(ui::boxWidthForChars(*t[0], 15));
  g1->addWidget(abreviatura, 0, 3, 1, 2);
  // The two account options start without a caption. buscabanco writes the bank's account numbers
  // into them, and ficha() reads the chosen caption back as the account, so these captions are
  // data and must not be decorated.
  g1->addWidget(b.add(Option1, 0, banco), 1, 0, 1, 2);
  g1->addWidget(b.add(Option1, 1, banco), 1, 2, 1, 3);
  // Makes one right-aligned amount box of the array m. The index decides which balance it holds: 2
  // and 3 are the bank's opening and current balances, 0 and 1 the company's. preenche and ficha()
  // rely on the same numbers.
  const auto valor = [&](int i, QWidget* pai) {
    ui::MaskedEdit* e = b.add(m, i, pai);
    ui::setNumberBox(*e, ui::NumberBox::Amount);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(ui::boxWidthForChars(*e, 12));
    return e;
  };
  poe(g1, 2, 0, "Saldo Inicial", valor(2, banco));
  poe(g1, 2, 2, "Atual", valor(3, banco));
  g1->addWidget(ajuda(1, banco), 0, 5);
  meio->addWidget(banco);

  QGroupBox* titular = quadro(b, "Frame3", "Titular", dados);
  auto* g2 = new QGridLayout(titular);
  // The name spans columns 1 and 2, which leaves column 3 for the help button on the same row.
  poe(g2, 0, 0, "Nome:", caixa(b, t, 6, titular, 80, 24), 2);
  t[6]->setToolTip(QStringLiteral("nome do titular"));
  g2->addWidget(ajuda(2, titular), 0, 3);
  poe(g2, 1, 0, "Centro de Custo:", caixa(b, t, 7, titular, 12, 12));
  QGroupBox* empresa = quadro(b, "Frame4", "Saldo na Empresa", titular);
  auto* g3 = new QGridLayout(empresa);
  poe(g3, 0, 0, "Saldo Inicial", valor(0, empresa));
  poe(g3, 0, 2, "Saldo Atual", valor(1, empresa));
  g2->addWidget(empresa, 2, 0, 1, 4);
  meio->addWidget(titular);
  esquerda->addLayout(meio);

  // The remarks, the bank's manager and the closing.
  auto* baixo = new QHBoxLayout;
  QGroupBox* obs = quadro(b, "Frame5", "Obs", dados);
  auto* lo = new QVBoxLayout(obs);
  // The name follows the numbering of the array, which has no element 3 or 4: those two places
  // belong to t3 and t4. Code that indexes t must skip them.
  t3 = linhas(b, "t(3)", obs);
  lo->addWidget(t3);
  baixo->addWidget(obs, 1);
  QGroupBox* gerente = quadro(b, "Frame6", "Informações do Gerente", dados);
  auto* g4 = new QGridLayout(gerente);
  const char* legendas[] = {"Nome:", "Tel:", "Fax:", "Email:"};
  // The order of the captions is the order in which buscabanco fills Text1: 0 the manager, 1 the
  // telephone, 2 the fax, 3 the email.
  for (int i = 0; i < 4; ++i) poe(g4, i, 0, legendas[i], caixa(b, Text1, i, gerente, 0, 18));
  baixo->addWidget(gerente, 1);
  esquerda->addLayout(baixo);

  QGroupBox* encerramento = quadro(b, "Frame7", "Encerramento:", dados);
  auto* g5 = new QGridLayout(encerramento);
  poe(g5, 0, 0, "Data Encerram.", caixa(b, t, 5, encerramento, 10, 10));
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), encerramento);
  Check2->setText(QStringLiteral("Encerrado"));
  g5->addWidget(Check2, 0, 2);
  g5->addWidget(ajuda(3, encerramento), 0, 3);
  g5->addWidget(new QLabel(QStringLiteral("Obs:"), encerramento), 1, 0);
  t4 = linhas(b, "t(4)", encerramento);
  t4->setToolTip(QStringLiteral("observação sobre encerramento máximo 80 digitos"));
  g5->addWidget(t4, 1, 1, 1, 3);
  g5->setColumnStretch(2, 1);
  esquerda->addWidget(encerramento);

  cmd = b.add<QPushButton>(QStringLiteral("cmd"), dados);
  cmd->setText(QStringLiteral("Ok clique aqui para salvar"));
  esquerda->addWidget(cmd);

  // The company's registers and the users' authorisations.
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), dados);
  DBGrid1->setDataSource(Data1);
  DBGrid1->setMinimumHeight(140);
  direita->addWidget(DBGrid1, 1);
  QGroupBox* autorizar = quadro(b, "Frame8", "Autorizar Usuário", dados);
  auto* g6 = new QGridLayout(autorizar);
  Combo2 = b.add<QComboBox>(QStringLiteral("Combo2"), autorizar);
  Combo3 = b.add<QComboBox>(QStringLiteral("Combo3"), autorizar);
  Combo2->setMinimumWidth(ui::boxWidthForChars(*t[0], 16));
  Combo3->setMinimumWidth(ui::boxWidthForChars(*t[0], 16));
  g6->addWidget(new QLabel(QStringLiteral("Usuário"), autorizar), 0, 0);
  g6->addWidget(new QLabel(QStringLiteral("Caixa"), autorizar), 0, 1);
  g6->addWidget(Combo2, 1, 0);
  g6->addWidget(Combo3, 1, 1);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), autorizar);
  Command1->setText(QStringLiteral("Autorizar"));
  g6->addWidget(Command1, 1, 2);
  g6->addWidget(ajuda(4, autorizar), 1, 3);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), autorizar);
  // The rows come from Data2, and DataGrid1_DblClick uses the grid's row number to read the same
  // row from Data2's record set.
  DataGrid1->setDataSource(Data2);
  DataGrid1->setMinimumHeight(120);
  g6->addWidget(DataGrid1, 2, 0, 1, 4);
  direita->addWidget(autorizar, 1);
}

db::SqlCondition replan::filtro() {
  const common::IssuingCompany& e = common::empresa();
  // With one company the condition is empty and restricts nothing. With two, 2 > 1 holds and the
  // lists are narrowed to the company in hand.
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

void replan::Form_Load() {
  // No audit row: the help alone, as the loading of a form sets it up.
  common::shared().ajudaexibida = false;
  if (common::servicos().ocultabotoesajuda) common::servicos().ocultabotoesajuda(*this);
  common::ajudageral(windowTitle());

  QComboBox* bancos = Combo1[0];
  // The codes are read before anything is cleared, so a read that throws leaves the boxes and the
  // combo as they were.
  const QStringList codigos = codigosbancos(common::bnc1(), filtro());
  common::limpatela(*this);
  bancos->clear();
  // The empty entry must stay at index 0: preenche falls back to that index when a register's bank
  // is not in the list.
  bancos->addItem(QString());
  bancos->addItems(codigos);
  // Nothing is in hand yet, so neither a code nor the balances of a register loaded earlier may
  // reach the next save.
  codigocaixa = 0;
  carregados_.reset();

  Combo2->clear();
  Combo2->addItem(QString());
  // The empty entry above stands for no user chosen. Users whose name is null are left out of the
  // list.
  for (const security::Usuario& u : security::listausuarios())
    if (!u.nome.isNull()) Combo2->addItem(u.nome);
  listaparaautorizar();
  mostraautorizados(*Data2, false);
}

// Runs on activation, not just once, so the rights and the list of registers are read again when
// the user comes back to this form. A failure to read the list is told and the form stays open.
void replan::Form_Activate() {
  common::barraprincipal(false);
  security::carregapermissoes(objectName());
  try {
    relelista();
  } catch (const platform::NumberedError& e) {
    falhou(e);
  }
}

// Cancel is left as it came, so this handler itself does not hold the window open.
void replan::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Called on activation, after a code is looked up and after a save, to bring the grid in line with
// the database.
void replan::relelista() { mostracaixas(*Data1, filtro()); }

void replan::listaparaautorizar() {
  // Clearing first keeps entries from doubling when this runs again after a new register is saved.
  // It also drops whatever register was chosen in the combo.
  Combo3->clear();
  Combo3->addItem(QString());
  Combo3->addItems(caixasparaautorizar(common::bnc()));
}

void replan::t_GotFocus(int Index) {
  // The date is written before the selection is made, because setText on a line edit drops an
  // existing selection.
  if (Index == 2) t[2]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  ui::selectOnFocus(t[Index], ui::FocusSelection::UpToMaxLength);
}

void replan::t_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void replan::t_LostFocus(int Index) {
  switch (Index) {
    case 0:
      // Loads the register and, when that goes through, moves the focus to the description.
      carregacodigo();
      break;
    case 2:
    case 5: {
      // The typed date is replaced by what formatadata returns, in both the registration box and
      // the closing box.
      QString texto = t[Index]->text();
      t[Index]->setText(common::formatadata(texto));
      break;
    }
    case 7:
      // The chooser opens only for an empty box, so a cost centre already typed or loaded is not
      // asked for again.
      if (t[7]->text().isEmpty()) t[7]->setText(common::escolhecusto());
      break;
    default:
      break;
  }
}

void replan::m_GotFocus(int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); }

void replan::m_KeyPress(int, int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); }

void replan::Combo1_KeyPress(int, int& KeyAscii) {
  // Other keys pass through unchanged, which keeps the combo's own search by letter working.
  if (KeyAscii != ui::vbKeyReturn) return;
  common::enviatecla(ui::vbKeyTab, true);
  // Return has been sent on as a Tab, so it is zeroed here to keep the combo from handling it as
  // well.
  KeyAscii = 0;
}

// A change of bank takes effect when the combo loses the focus, not while the user steps through
// its entries. Code that sets the combo itself has to call buscabanco, as preenche does.
void replan::Combo1_LostFocus(int) { buscabanco(); }

void replan::chelp_Click(int Index) { common::mostraajuda(Index, windowTitle()); }

}  // namespace finance
