/*
 * Runs the catalogue window as a chain of choices. Picking a data set loads its report
 * descriptions and its columns, picking a report stores its template name, and the field, operator
 * and value boxes feed condicoesimpressao. The data set has to come first, because it sets
 * tabelaescolhida, conexaotabela and colunas, which the later handlers read. A timer keeps
 * redrawing the formula and its description from the condition object, and cmd4_Click packs the
 * current choices into one request for imprimecatalogo. The floating panel works beside this on
 * its own data control dados_.
 */
#include "reports/relatorios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "reports/catalogue_print.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace reports {

namespace {

using common::bnc3;

// Field box and frame of each condition.
constexpr int kCampos[4] = {2, 3, 5, 6};
// Read in step with kCampos: condition 2 has its field in C(5) and lies in frame fr(3).
constexpr int kQuadros[4] = {0, 1, 3, 4};

// The chosen entry goes as it stands to condicoesimpressao.saioperador, so these texts are data as
// well as labels, and a change of wording changes what the condition object receives.
const QStringList& operadores() {
  static const QStringList o{QStringLiteral("=  Igual á"),       QStringLiteral(">  Maior Que"),
                             QStringLiteral("<  Menor Que"),     QStringLiteral("<> Diferente De"),
                             QStringLiteral("<= Menor Igual á"), QStringLiteral(">= Maior Igual á")};
  return o;
}
// Kept out of operadores() because escolhecampo offers it for date columns alone; Combo1_Click
// compares with this same text to show the second value box.
const QString kEntre = QStringLiteral("{} Esta Entre");

// The condition of a field box, -1 for the other boxes.
int condicaodacaixa(int Index) {
  for (int k = 0; k < 4; ++k)
    if (kCampos[k] == Index) return k;
  return -1;
}

// Fills a box without choosing anything: the choice is the caller's.
void preenche(QComboBox* box, const QStringList& itens) {
  // Clearing and filling move the current index, which would run C_Click or Combo1_Click halfway
  // through. The earlier blocking state is put back at the end, so a box that was already blocked
  // stays blocked.
  const bool bloqueado = box->blockSignals(true);
  box->clear();
  box->addItems(itens);
  // Qt selects the first entry when items go into an empty box; this undoes it.
  box->setCurrentIndex(-1);
  box->blockSignals(bloqueado);
}

// Unlike preenche, this lets the change handler run, so that choosing entry 0 loads what depends
// on it. An empty box runs nothing.
void escolheprimeiro(QComboBox* box) {
  if (box->count() == 0) return;
  if (box->currentIndex() == 0) {
    // Choosing the entry shown runs its choice as well.
    const bool bloqueado = box->blockSignals(true);
    // Qt sends no index change when the index stays the same, so the box goes silently to -1 and
    // the step to 0 then counts as a change.
    box->setCurrentIndex(-1);
    box->blockSignals(bloqueado);
  }
  box->setCurrentIndex(0);
}

// A statement that fails (an unreachable catalog, a data set naming no
// table) is reported and leaves the form as it stood.
void protegido(const std::function<void()>& passo) {
  try {
    passo();
  } catch (const platform::NumberedError& e) {
    common::exibemensagem(QStringLiteral("Erro %1 - %2").arg(e.number()).arg(e.description()));
  }
}

}  // namespace

// Controls are built first and wired last, since the handlers of one array read others. The
// element numbers given here are what the handlers get as Index or k, so they must agree with
// kCampos, kQuadros and the 2 * k pairing.
relatorios::relatorios() : ui::FormBase(QStringLiteral("relatorios")) {
  setWindowTitle(QStringLiteral("Relatórios do Sistema"));
  resize(760, 560);
  ui::FormBuilder b(*this);

  menu = new QMenuBar(this);
  QMenu* opcoes = menu->addMenu(QStringLiteral("&Opções"));
  QAction* sia = opcoes->addAction(QStringLiteral("Sai&r"));
  sia->setObjectName(QStringLiteral("sia"));
  sia->setShortcut(QKeySequence(Qt::Key_F12));
  connect(sia, &QAction::triggered, this, [this] {
    limparcondicoes();
    closeForm();
  });
  security::frameHelpMenu(*this, menu);

  // Everything lies in the frame gr, kept in the middle of the window below the menu.
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  gr->setFixedSize(740, 500);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(gr, 1, Qt::AlignCenter);
  auto* banco = new QGroupBox(QStringLiteral("Escolha o Banco de Dados"), gr);
  banco->setGeometry(10, 10, 350, 55);
  b.add(C, 4, banco)->setGeometry(10, 22, 330, 24);
  b.add(l, 1, gr)->setGeometry(370, 10, 350, 18);
  l[1]->setText(QStringLiteral("Escolha o Relatório Disponível"));
  b.add(C, 0, gr)->setGeometry(370, 32, 350, 24);

  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  Frame3D1->setTitle(QStringLiteral("Condições para Impressão do Relatório"));
  Frame3D1->setGeometry(10, 70, 720, 380);
  b.add(l, 2, Frame3D1)->setGeometry(10, 22, 200, 18);
  l[2]->setText(QStringLiteral("Escolha a Ordem Disponível"));
  b.add(C, 1, Frame3D1)->setGeometry(210, 20, 250, 24);
  GroupXPFree2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), Frame3D1);
  GroupXPFree2->setGeometry(10, 50, 700, 250);
  for (int k = 0; k < 4; ++k) {
    QGroupBox* f = b.add(fr, kQuadros[k], GroupXPFree2);
    f->setTitle(QStringLiteral("%1º Condição").arg(k + 1));
    // Two frames to a row: k = 3 falls in column 1 of row 1, at x = 355 and y = 130.
    f->setGeometry(10 + (k % 2) * 345, 15 + (k / 2) * 115, 335, 110);
    b.add(Label1, k, f)->setGeometry(8, 20, 45, 18);
    Label1[k]->setText(QStringLiteral("Campo"));
    b.add(C, kCampos[k], f)->setGeometry(55, 18, 270, 22);
    b.add(Combo1, k, f)->setGeometry(8, 45, 150, 22);
    b.add(Label2, k, f)->setGeometry(165, 47, 45, 18);
    Label2[k]->setText(QStringLiteral("Inicio:"));
    b.add(T, k, f)->setGeometry(210, 45, 115, 22);
    // The yes/no pair shares its place with T(k), at 210, 45, and mostraopcoes shows one or the
    // other. Even numbers mean yes and odd ones no, so condition 2 owns ops(4) and ops(5).
    b.add(ops, 2 * k, f)->setGeometry(210, 45, 50, 22);
    ops[2 * k]->setText(QStringLiteral("Sim"));
    b.add(ops, 2 * k + 1, f)->setGeometry(265, 45, 55, 22);
    ops[2 * k + 1]->setText(QStringLiteral("Não"));
    b.add(Label23, k, f)->setGeometry(165, 72, 45, 18);
    Label23[k]->setText(QStringLiteral("Final:"));
    b.add(tx, k, f)->setGeometry(210, 70, 115, 22);
    if (k < 3) {
      b.add(cmd2, 2 * k, f)->setGeometry(8, 75, 40, 24);
      cmd2[2 * k]->setText(QStringLiteral("E"));
      b.add(cmd2, 2 * k + 1, f)->setGeometry(52, 75, 40, 24);
      cmd2[2 * k + 1]->setText(QStringLiteral("OU"));
    }
  }
  b.add(l, 0, Frame3D1)->setGeometry(10, 305, 700, 30);
  l[0]->setWordWrap(true);
  b.add(l, 3, Frame3D1)->setGeometry(10, 340, 700, 30);
  l[3]->setWordWrap(true);

  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), gr);
  Command1->setText(QStringLiteral("Cadastrar Novo Relatorio"));
  Command1->setGeometry(10, 460, 180, 30);
  b.add(cmd4, 0, gr)->setGeometry(400, 460, 150, 30);
  cmd4[0]->setText(QStringLiteral("&Imprimir"));
  CM = b.add<QPushButton>(QStringLiteral("CM"), gr);
  CM->setText(QStringLiteral("&Limpar Condições"));
  CM->setGeometry(560, 460, 150, 30);
  for (int i = 0; i < 3; ++i) {
    b.add(chelp, i, gr)->setGeometry(200 + 30 * i, 463, 24, 24);
    chelp[i]->setText(QStringLiteral("?"));
  }

  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Novo Relatorio"));
  vbActiveContainer1->setGeometry(60, 60, 640, 420);
  (new QLabel(QStringLiteral("Tabela"), vbActiveContainer1))->setGeometry(10, 30, 120, 18);
  b.add(C, 7, vbActiveContainer1)->setGeometry(130, 28, 300, 22);
  (new QLabel(QStringLiteral("Descrição"), vbActiveContainer1))->setGeometry(10, 58, 120, 18);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), vbActiveContainer1);
  Text2->setGeometry(130, 56, 490, 22);
  (new QLabel(QStringLiteral("Nome do Relatório"), vbActiveContainer1))->setGeometry(10, 86, 120, 18);
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbActiveContainer1);
  Text3->setGeometry(130, 84, 200, 22);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), vbActiveContainer1);
  Command2->setText(QStringLiteral("Salvar"));
  Command2->setGeometry(520, 110, 100, 28);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbActiveContainer1);
  DataGrid1->setGeometry(10, 145, 620, 265);
  dados_ = new db::DataControl(this);
  dados_->setConnectionKey(common::chave::BNC3);
  DataGrid1->setDataSource(dados_);

  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(50);
  connect(Timer1, &ui::ClockTimer::timeout, this, &relatorios::Timer1_Timer);

  b.onChange(C, &relatorios::C_Click);
  b.onLostFocus(C, &relatorios::C_LostFocus);
  b.onChange(Combo1, &relatorios::Combo1_Click);
  b.onLostFocus(Combo1, &relatorios::Combo1_LostFocus);
  b.onGotFocus(T, &relatorios::T_GotFocus);
  b.onChange(T, &relatorios::T_Change);
  b.onLostFocus(T, &relatorios::T_LostFocus);
  b.onLostFocus(tx, &relatorios::tx_LostFocus);
  b.onClick(ops, &relatorios::ops_Click);
  b.onClick(cmd2, &relatorios::cmd2_Click);
  b.onClick(cmd4, [this](int) { cmd4_Click(); });
  b.onClick(CM, &relatorios::limparcondicoes);
  b.onClick(Frame3D1, &relatorios::limparcondicoes);
  // A click on a label, the formula line l(0) included, clears the conditions just as the button
  // CM does.
  b.onClick(l, [this](int) { limparcondicoes(); });
  b.onClick(Command1, &relatorios::Command1_Click);
  b.onClick(Command2, &relatorios::Command2_Click);
  b.onDblClick(DataGrid1, &relatorios::DataGrid1_DblClick);

  // Enter moves on as Tab; Esc closes the form.
  const auto teclas = [this](int& KeyAscii) { security::frameKeyPress(*this, KeyAscii); };
  b.onKeyPress(C, [teclas](int, int& KeyAscii) { teclas(KeyAscii); });
  b.onKeyPress(cmd4, [teclas](int, int& KeyAscii) { teclas(KeyAscii); });
  b.onKeyPress(Text2, teclas);
  b.onKeyPress(Text3, teclas);
  b.onKeyPress(tx, [teclas](int, int& KeyAscii) { teclas(KeyAscii); });
  b.onKeyPress(cmd2, [teclas](int, int& KeyAscii) { teclas(KeyAscii); });
  // The caret goes back to the end of a value box after its text is rewritten.
  b.onKeyPress(T, [teclas](int, int& KeyAscii) {
    ui::sendKey(ui::vbKeyEnd, true);
    teclas(KeyAscii);
  });
  b.onKeyDown(Combo1, [](int, int& KeyCode, int) {
    // Enter is replaced by Tab: the code is zeroed through the reference and a Tab is sent in its
    // place. Other keys pass unchanged.
    if (KeyCode != ui::vbKeyReturn) return;
    KeyCode = 0;
    common::enviatecla(ui::vbKeyTab, true);
  });
}

relatorios::~relatorios() = default;

QComboBox* relatorios::campo(int k) const { return C[kCampos[k]]; }

// Order matters: reading the columns needs conexaotabela, and choosing the first data set then
// goes through escolhetabela, which can put its own key and columns over both.
void relatorios::Form_Load() {
  security::frameLoad(*this);
  common::limpatela(*this);
  security::ponteiropadrao();
  conexaotabela = common::chave::BNC3;
  // Until a table is chosen the column set is that of the register.
  abrecolunas(QStringLiteral("RELATORIOS"));
  vbActiveContainer1->hide();

  // The data sets, in the order of their names; the first is chosen.
  protegido([this] {
    const QStringList nomes = conjuntos(bnc3());
    preenche(C[4], nomes);
    preenche(C[7], nomes);
  });
  escolheprimeiro(C[4]);

  l[0]->clear();
  for (int k = 0; k < 4; ++k) {
    Label23[k]->hide();
    tx[k]->hide();
    ops[2 * k]->hide();
    ops[2 * k + 1]->hide();
    preenche(Combo1[k], operadores() + QStringList{kEntre});
  }
  Timer1->start();
}

void relatorios::Form_Activate() {
  security::frameActivate(*this, gr);
  l[0]->clear();
}

void relatorios::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// --- The boxes ------------------------------------------------------------------

void relatorios::C_Click(int Index) {
  protegido([this, Index] { escolha(Index); });
}

void relatorios::escolha(int Index) {
  QComboBox* box = C[Index];
  // Comes before the test for blank text, so emptying the panel's box also refreshes the grid.
  if (Index == 7) mostraregistros(*dados_, tabeladoconjunto(bnc3(), box->currentText()));
  if (box->currentText().trimmed().isEmpty()) return;
  l[0]->clear();
  l[1]->clear();
  if (condicaodacaixa(Index) >= 0)
    escolhecampo(condicaodacaixa(Index));
  else if (Index == 0)
    escolherelatorio();
  else if (Index == 4)
    escolhetabela();
}

// Rebuilds what depends on the data set, from the conditions down to the first report. The boxes
// are filled in silence, and at the end escolheprimeiro lets C_Click run for the report box.
void relatorios::escolhetabela() {
  const QString natela = C[4]->currentText();
  const std::optional<ConjuntoDados> conjunto = reports::conjunto(bnc3(), natela);
  if (!conjunto) return;
  tabelaescolhida = conjunto->tabela;
  // The stored conditions name fields of the previous table, so they go before the new columns
  // come in.
  limparcondicoes();

  const QStringList descricoes = descricoesregistradas(bnc3(), tabelaescolhida);
  if (descricoes.isEmpty()) {
    common::exibemensagem(QStringLiteral("Não Há relatórios Disponíveis!"));
    preenche(C[0], {});
    // Otherwise cmd4_Click would still hand on the template of the previous table.
    relatorioescolhido.clear();
    return;
  }
  preenche(C[0], descricoes);

  // Has to be set before abrecolunas, which opens the table through this key.
  conexaotabela = chavedocatalogo(conjunto->banco);
  const bool gerencial = natela == QLatin1String("GERENCIAL");
  if (!gerencial) abrecolunas(tabelaescolhida);
  for (int i : {1, 2, 3, 5, 6}) preenche(C[i], {});
  C[1]->setEnabled(gerencial);
  if (!gerencial) {
    QStringList nomes;
    for (const ColunaConjunto& c : colunas) nomes << c.nome;
    // The tenth data set of the list offers no order.
    if (C[4]->currentIndex() != 9) preenche(C[1], nomes);
    for (int k = 0; k < 4; ++k) preenche(campo(k), nomes);
  }
  escolheprimeiro(C[0]);
  escolheprimeiro(C[1]);
}

void relatorios::abrecolunas(const QString& tabela) {
  // Cleared first, so that an open that throws leaves an empty set and not the columns of the
  // previous table.
  colunas.clear();
  colunas = reports::abrecolunas(db::sharedRecordSet(QStringLiteral("rsauxiliar")), conexaotabela, tabela);
}

// Ignores case and outer spaces. The pointer goes into colunas, so it holds only until abrecolunas
// runs again. Null means no such column, which the value handlers treat as text and the callers of
// mostraopcoes as yes/no.
const ColunaConjunto* relatorios::coluna(const QString& nome) const {
  for (const ColunaConjunto& c : colunas)
    if (c.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// The box shows descriptions, so the template is looked up by table and description; the name
// found is what cmd4_Click later sends as modelo.
void relatorios::escolherelatorio() {
  const ModeloRegistrado m = modeloregistrado(bnc3(), tabelaescolhida, C[0]->currentText());
  if (!m.registrado) return;
  if (!m.disponivel) {
    common::exibemensagem(QStringLiteral("Relatório Não Disponivel!"));
    return;
  }
  relatorioescolhido = m.nome;
}

void relatorios::escolhecampo(int k) {
  const QString nome = campo(k)->currentText();
  condicoesimpressao.escolhecampo(k, tabelaescolhida, nome);
  const ColunaConjunto* c = coluna(nome);
  QStringList lista = operadores();
  if (c && c->tipo == TipoColuna::DataHora) lista << kEntre;
  preenche(Combo1[k], lista);
}

void relatorios::mostraopcoes(int k, bool sim) {
  ops[2 * k]->setVisible(sim);
  ops[2 * k + 1]->setVisible(sim);
  T[k]->setVisible(!sim);
}

// isVisibleTo asks about the button within its frame; isVisible would answer no while the window
// itself is hidden.
bool relatorios::opcoesvisiveis(int k) const { return ops[2 * k]->isVisibleTo(fr[kQuadros[k]]); }

void relatorios::C_LostFocus(int Index) {
  const int k = condicaodacaixa(Index);
  if (k < 0 || campo(k)->currentText().isEmpty()) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  // A name that is no column offers the yes/no pair, as a failed lookup did.
  mostraopcoes(k, !c || c->tipo == TipoColuna::Booleano);
}

// --- The conditions ---------------------------------------------------------------

void relatorios::Combo1_Click(int k) {
  const bool entre = Combo1[k]->currentText() == kEntre;
  Label2[k]->setText(entre ? QStringLiteral("Inicio") : QStringLiteral("Digite"));
  Label23[k]->setText(QStringLiteral("Final"));
  Label23[k]->setVisible(entre);
  tx[k]->setVisible(entre);
  // Only the range needs a second value; it is raised so that no sibling in the frame covers it.
  if (entre) tx[k]->raise();
}

void relatorios::Combo1_LostFocus(int k) {
  if (campo(k)->currentText().isEmpty()) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  // The first condition is left out: its pair is settled by C_LostFocus alone.
  if (k > 0) mostraopcoes(k, !c || c->tipo == TipoColuna::Booleano);
  if (c && c->tipo == TipoColuna::Memo) {
    common::exibemensagem(k < 3 ? QStringLiteral("Campos de Memorando Não podem Entrar na Expressao como Critério!")
                                : QStringLiteral("Campos de Memorando Não podem Entrar como Critério"));
    return;
  }
  condicoesimpressao.saioperador(k, Combo1[k]->currentText());
}

void relatorios::T_GotFocus(int k) {
  if (campo(k)->currentText().trimmed().isEmpty()) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  if (!c) return;
  // Ten characters hold day/month/year with a four-digit year. A text column of size 50 takes 50,
  // while numbers and text columns without a size fall back to 32767.
  T[k]->setMaxLength(c->tipo == TipoColuna::DataHora ? 10
                                                     : (c->tipo == TipoColuna::Texto && c->tamanho > 0 ? c->tamanho : 32767));
}

void relatorios::T_Change(int k) {
  // setText below raises this event again; the flag keeps the rewritten text from being handled as
  // typing.
  if (escrevendo_) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  // Without a field the text goes through a throwaway condition object, so it still passes
  // mudouvalor while the form's own conditions stay untouched.
  const QString texto = campo(k)->currentText().isEmpty()
                            ? CondicoesImpressao{}.mudouvalor(k, TipoColuna::Texto, T[k]->text(), false)
                            : condicoesimpressao.mudouvalor(k, c ? c->tipo : TipoColuna::Texto, T[k]->text(), opcoesvisiveis(k));
  if (texto != T[k]->text()) {
    escrevendo_ = true;
    T[k]->setText(texto);
    escrevendo_ = false;
  }
}

void relatorios::T_LostFocus(int k) {
  if (campo(k)->currentText().trimmed().isEmpty()) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  const QString texto = condicoesimpressao.saiuvalor(k, c ? c->tipo : TipoColuna::Texto, T[k]->text());
  if (texto != T[k]->text()) {
    escrevendo_ = true;
    T[k]->setText(texto);
    escrevendo_ = false;
  }
}

// The start value goes along with the final one, so saiufinal sees both bounds. No flag is needed:
// tx has no change handler.
void relatorios::tx_LostFocus(int k) {
  if (campo(k)->currentText().isEmpty()) return;
  const ColunaConjunto* c = coluna(campo(k)->currentText());
  tx[k]->setText(
      condicoesimpressao.saiufinal(k, c ? c->tipo : TipoColuna::Texto, T[k]->text(), tx[k]->text(), opcoesvisiveis(k)));
}

void relatorios::ops_Click(int Index) { condicoesimpressao.opcao(Index / 2, Index % 2 == 0); }

// Index 3 is the OU button of condition 1.
void relatorios::cmd2_Click(int Index) { condicoesimpressao.liga(Index / 2, Index % 2 == 0); }

// Empties the condition object alone; the boxes keep their texts and the formula line follows at
// the next timer tick.
void relatorios::limparcondicoes() { condicoesimpressao.limpa(); }

// arruma has to run before the formula is built. This is called at each tick as well as at
// printing, so the tidying must bear being repeated on the same conditions.
QString relatorios::formulacondicoes() {
  condicoesimpressao.arruma();
  return condicoesimpressao.formulacondicoes();
}

// The formula comes first because it runs arruma, and the description then reads the settled
// conditions.
void relatorios::Timer1_Timer() {
  l[0]->setText(formulacondicoes());
  l[3]->setText(condicoesimpressao.descricaocondicoes());
}

// --- The print action ---------------------------------------------------------------

void relatorios::cmd4_Click() {
  EscolhaCatalogo e;
  e.tabela = C[4]->currentText();
  e.descricao = C[0]->currentText();
  e.posicao = C[0]->currentIndex();
  e.modelo = relatorioescolhido;
  e.condicoes = formulacondicoes();
  e.somentequitadas = ops[4]->isChecked();
  l[0]->setText(e.condicoes);
  try {
    if (imprimecatalogo(e) == ResultadoCatalogo::Parado) security::ponteiropadrao();
  } catch (const platform::NumberedError& x) {
    common::exibemensagem(QStringLiteral("Erro %1 Na linha:0 - %2").arg(x.number()).arg(platform::errorText(x)), 48, QString());
  } catch (const std::exception& x) {
    common::exibemensagem(QStringLiteral("Erro 5 Na linha:0 - %1").arg(platform::errorText(x)), 48, QString());
  }
}

// --- The register of reports ---------------------------------------------------------

void relatorios::Command1_Click() {
  protegido([this] { mostrasemtabela(*dados_); });
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

void relatorios::Command2_Click() {
  protegido([this] { salvarelatorio(); });
}

// gravarelatorio does the checking and the writing: it gets the user's right as a value and the
// audit entry as a callback, and answers with a reason when it refuses. The window only turns that
// reason into a message.
void relatorios::salvarelatorio() {
  const RelatorioRegistrado novo{tabeladoconjunto(bnc3(), C[7]->currentText()), Text2->text(), Text3->text()};
  const RecusaRegistro recusa =
      gravarelatorio(bnc3(), novo, security::direitos().podegravar, [this](const RelatorioRegistrado& r) {
        security::gravaevento(security::usuario().usuariologado,
                              QStringLiteral("Cadastrou Relatório ") + r.nome + QStringLiteral(" em ") + r.tabela, windowTitle(),
                              QStringLiteral("false"));
      });
  if (recusa == RecusaRegistro::SemDireito) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
    return;
  }
  if (recusa == RecusaRegistro::NomeInvalido) {
    common::exibemensagem(QStringLiteral("Nome do Relatório Inválido! Use Somente Letras, Números, _ e -"));
    return;
  }
  mostraregistros(*dados_, novo.tabela);
  common::exibemensagem(QStringLiteral("Pronto!!"));
}

void relatorios::DataGrid1_DblClick() {
  protegido([this] { excluirelatorio(); });
}

void relatorios::excluirelatorio() {
  const db::RecordSet& rs = dados_->recordset();
  const int linha = DataGrid1->currentIndex().row();
  // A double click outside the rows gives row -1. The row number is used as the record's position
  // too, so the grid must list the records in their own order.
  if (!rs.isOpen() || linha < 0 || linha >= rs.count() || !security::direitos().podeexcluir) return;
  if (!common::confirma(QStringLiteral("Deseja Excluir Este Relatório??"))) return;
  const std::optional<RelatorioRegistrado> excluido = excluiregistro(dados_->recordset(), linha);
  // Reloaded even when nothing was removed; the audit entry is written only for a record that
  // excluiregistro returns.
  DataGrid1->reload();
  if (excluido)
    security::gravaevento(security::usuario().usuariologado,
                          QStringLiteral("Excluiu Relatório ") + excluido->nome + QStringLiteral(" de ") + excluido->tabela,
                          windowTitle(), QStringLiteral("false"));
}

}  // namespace reports
