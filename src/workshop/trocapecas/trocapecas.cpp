/*
 * Enters the parts used on a service order, lists those already entered, and gives them back or
 * deletes them. Leaving a box drives the look-ups: the order brings its equipment and parts, the
 * equipment its type and service, the part its price and oldest lot. Part and lot also set
 * saldodisponivel, the limit the quantity is checked against. The save gathers the boxes into one
 * EntradaPeca for gravapeca, written off at once or left pending. Grid rows reach their stored
 * records through chaves_, so the grid must be refilled through listapecas and not directly. The
 * mode, fixed at load, tells hoses from other equipment.
 */
#include "workshop/trocapecas/trocapecas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/twips.h"
#include "registers/form_menus.h"
#include "registers/register_values.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "workshop/part_record.h"

namespace workshop {

namespace {

const QString Caption = QStringLiteral("Substituição de Peças");

void aviso(const QString& texto) { common::exibemensagem(texto, ui::vbExclamation, common::shared().titulomsg); }

// True only on Yes. With naoPadrao the No button is the default, so a stray Enter does not confirm
// a deletion, a duplicate or a general write-off.
bool pergunta(const QString& texto, bool naoPadrao) {
  return ui::dialogs().msgBox(texto, ui::vbYesNo | ui::vbQuestion | (naoPadrao ? ui::vbDefaultButton2 : 0),
                              common::shared().titulomsg) == ui::vbYes;
}

// Numbers as the messages show them: plain, decimal comma, no grouping.
QString numero(double v) { return QString::number(v, 'g', 15).replace(u'.', u','); }

QString valortexto(const db::Money& v) { return numero(v.toDouble()); }

// Text that is no number counts as 0 here. The save calls quantidadedigitada itself, because it
// has to tell unreadable text from a typed zero.
double valordigitado(const QString& texto) { return quantidadedigitada(texto).value_or(0); }

}  // namespace

trocapecas::trocapecas() : ui::FormBase(QStringLiteral("trocapecas")) {
  // Stands only until Form_Activate puts Caption in its place.
  setWindowTitle(QStringLiteral("Selecione Centro de Custo"));

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  cmd0 = registers::itemmenu(opc, "cmd0", "&Salvar", QKeySequence(Qt::Key_F2));
  baxiar = registers::itemmenu(opc, "baxiar", "Baixar Tudo Agora");
  opc->addSeparator();
  cmd1 = registers::itemmenu(opc, "cmd1", "Sai&r", QKeySequence(Qt::Key_F12));
  Imprimir = barra->addMenu(QStringLiteral("Imprimir"));
  Imprimir->setObjectName(QStringLiteral("Imprimir"));
  // A menu in the bar is hidden through its action; hiding the QMenu itself would leave its title
  // in the bar.
  Imprimir->menuAction()->setVisible(false);
  QMenu* ajuda = security::frameHelpMenu(*this, barra);
  localizar = new QAction(QStringLiteral("&Localizar"), ajuda);
  localizar->setObjectName(QStringLiteral("localizar"));
  localizar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  // Goes in before the second entry of the help menu. With fewer than two entries value(1) is
  // null, and insertAction then appends.
  ajuda->insertAction(ajuda->actions().value(1), localizar);
  // Not part of the menu bar: it opens only from the right click on table1, connected below.
  auto* dd = new QMenu(QStringLiteral("devol"), this);
  dd->setObjectName(QStringLiteral("dd"));
  devolv = registers::itemmenu(dd, "devolv", "Devolver este Item");

  ui::FormBuilder b(*this);
  GR = b.add<QGroupBox>(QStringLiteral("GR"));
  auto* grade = new QGridLayout(GR);
  // Label, control and length, in the tab order of the entry.
  auto campo = [&](int i, const char* legenda, int tamanho, int linha, int coluna) {
    // The label takes grid row `linha` and the box the row under it, so labels stand on even rows
    // and boxes on odd ones: the part, given row 2, has its box on row 3, beside its description
    // lb.
    QLineEdit* e = b.add(T, i, GR);
    if (tamanho) e->setMaxLength(tamanho);
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), GR), linha, coluna);
    grade->addWidget(e, linha + 1, coluna);
    return e;
  };
  auto mascara = [&](int i, const char* legenda, int linha, int coluna) {
    ui::MaskedEdit* e = b.add(m, i, GR);
    grade->addWidget(new QLabel(QString::fromUtf8(legenda), GR), linha, coluna);
    grade->addWidget(e, linha + 1, coluna);
  };
  // Locked by default; Form_Activate opens the order box when the form comes up without an order
  // and not in hose mode.
  campo(1, "Nº O.S", 12, 0, 0)->setReadOnly(true);
  campo(3, "Cliente", 15, 0, 1)->setReadOnly(true);
  CLIENTE = b.add<QLabel>(QStringLiteral("CLIENTE"), GR);
  grade->addWidget(CLIENTE, 1, 2, 1, 4);
  campo(0, "Peça", 5, 2, 0);
  lb = b.add<QLabel>(QStringLiteral("lb"), GR);
  grade->addWidget(lb, 3, 1, 1, 5);
  campo(6, "Lote", 10, 4, 0);
  campo(10, "C.Custo", 15, 4, 1);
  mascara(1, "Valor", 4, 2);
  mascara(2, "Custo", 4, 3);
  campo(4, "Data", 10, 4, 4);
  mascara(0, "Quant", 4, 5);
  ui::setNumberBoxes({m[1], m[2]}, ui::NumberBox::Amount);
  campo(5, "Equipamento", 15, 6, 0);
  campo(2, "Garantia", 10, 6, 1);
  grade->addWidget(new QLabel(QStringLiteral("Motivo"), GR), 6, 2);
  MOTIVO = b.add<QComboBox>(QStringLiteral("MOTIVO"), GR);
  MOTIVO->setEditable(true);
  grade->addWidget(MOTIVO, 7, 2, 1, 2);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GR);
  CommandXPFree1->setText(QStringLiteral("Ok"));
  grade->addWidget(CommandXPFree1, 7, 4);
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), GR);
  Check1->setText(QStringLiteral("Baixar Imediatamente"));
  grade->addWidget(Check1, 7, 5);
  campo(8, "Serviço", 5, 8, 0)->setReadOnly(true);
  campo(9, "Tipo", 15, 8, 1)->setReadOnly(true);
  campo(7, "Cap", 15, 8, 2)->setReadOnly(true);
  // Never shown and in no layout cell: it only carries the asset number from procuraitem to the
  // save.
  QLineEdit* patrimonio = b.add(T, 11, GR);
  patrimonio->setMaxLength(25);
  patrimonio->setVisible(false);
  // These boxes are filled by the look-ups, so neither Tab nor a click may stop on them.
  for (int i : {8, 9, 7, 11}) T[i]->setFocusPolicy(Qt::NoFocus);
  for (int i = 0; i < 5; ++i) {
    QPushButton* botao = b.add(chelp, i, GR);
    botao->setText(QStringLiteral("?"));
    botao->setFocusPolicy(Qt::NoFocus);
    // Row 2 * i + 1 is a row of boxes, as the labels take the even ones: buttons 0 to 4 land on
    // rows 1, 3, 5, 7 and 9.
    grade->addWidget(botao, 2 * i + 1, 6);
  }

  auto* quadro = new QGroupBox(
      QStringLiteral("Peças Já Lançadas PARA DEVOLVER UM PRODUTO CLIQUE NO PRODUTO COM O BOTAO DIREITO DO MOUSE"), this);
  auto* ql = new QVBoxLayout(quadro);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), quadro);
  table1->setContextMenuPolicy(Qt::CustomContextMenu);
  ql->addWidget(table1);

  // Boxes 7, 8, 9 and 11 are left out, since nothing is typed into them.
  for (int i : {0, 1, 2, 3, 4, 5, 6, 10}) security::frameKeys(b, *this, T[i]);
  for (int i = 0; i < 3; ++i) security::frameSelectOnFocus(b, m[i], ui::FocusSelection::WholeText);
  b.onGotFocus(T, &trocapecas::T_GotFocus);
  b.onLostFocus(T, &trocapecas::T_LostFocus);
  b.onLostFocus(m, &trocapecas::m_LostFocus);
  b.onKeyPress(m, &trocapecas::m_KeyPress);
  b.onClick(CommandXPFree1, &trocapecas::CommandXPFree1_Click);
  // The menu's save and the Ok button share one handler, so both go through the same checks.
  b.onClick(cmd0, &trocapecas::CommandXPFree1_Click);
  b.onClick(baxiar, &trocapecas::baxiar_Click);
  b.onClick(cmd1, &trocapecas::cmd1_Click);
  b.onClick(devolv, &trocapecas::devolv_Click);
  montarelatorios(b, opc);
  b.onDblClick(table1, &trocapecas::table1_DblClick);
  // The row under the pointer is made current before the menu opens, because devolv_Click works on
  // table1's current row and not on the mouse position.
  connect(table1, &QWidget::customContextMenuRequested, this, [this, dd](const QPoint& pos) {
    if (const QModelIndex i = table1->indexAt(pos); i.isValid()) table1->setRow(i.row());
    ui::dialogs().popupMenu(*dd, QCursor::pos());
  });

  panel = b.add<ui::FloatingPanel>(QStringLiteral("panel"));
  panel->setCaption(QStringLiteral("Ordem de Retirada"));
  auto* pl = new QVBoxLayout(panel);
  table3 = b.add<ui::DataGrid>(QStringLiteral("table3"), panel);
  pl->addWidget(table3);
  auto* opcoes = new QHBoxLayout;
  // The first pair is spelled out because the list's element type is deduced from it; a bare {1,
  // ...} has no type of its own. The index matters too: Option1_Click takes 1 as the alphabetical
  // order.
  for (auto [i, legenda] : {std::pair{0, "Ordem Numérica"}, {1, "Ordem Alfabética"}}) {
    QRadioButton* o = b.add(Option1, i, panel);
    o->setText(QString::fromUtf8(legenda));
    opcoes->addWidget(o);
  }
  pl->addLayout(opcoes);
  panel->resize(480, 300);
  panel->move(ui::twips(120), ui::twips(900));
  panel->hide();

  pan1 = b.add<ui::FloatingPanel>(QStringLiteral("pan(1)"));
  pan1->setCaption(QStringLiteral("Equipamento"));
  auto* il = new QGridLayout(pan1);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), pan1);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), pan1);
  il->addWidget(table2, 0, 0);
  il->addWidget(DBGrid1, 0, 0);
  DBGrid1->hide();  // the list in front is the one of the mode, fixed at load
  pan1->resize(420, 260);
  pan1->hide();

  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onClick(Option1, &trocapecas::Option1_Click);
  b.onDblClick(table3, &trocapecas::table3_DblClick);
  b.onKeyDown(table3, [this](int&, int) { table3_DblClick(); });
  b.onDblClick(table2, &trocapecas::table2_DblClick);
  b.onKeyPress(table2, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) table2_DblClick();
  });
  b.onDblClick(DBGrid1, &trocapecas::DBGrid1_DblClick);
  b.onKeyPress(DBGrid1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyReturn) DBGrid1_DblClick();
  });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(GR);
  layout->addWidget(quadro, 1);
  resize(1040, 640);
  // The quantity of the part, as the stock's movements keep it (a double).
  ui::setNumberBox(*m[0], db::ColumnType::Double);
}

// Takes its input from the shared state: opcaoform gives the mode and codigoselecionado the order.
// Both have to be set before the form loads.
void trocapecas::Form_Load() {
  security::frameLoad(*this);
  common::Shared& s = common::shared();
  MOTIVO->clear();
  MOTIVO->addItem(QString());
  ui::resumeNext([&] { MOTIVO->addItems(motivos(common::bnc())); });
  marcador = false;
  // Anything but "M", an empty text included, counts as "C", so the mode always has one of two
  // values.
  modotroca = s.opcaoform == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("C");
  db::RecordSet itens;
  ui::resumeNext([&] {
    // Only hose mode reads the equipment at load. Otherwise itens stays empty, and the equipment
    // comes later, when procuraordem or procuraitem runs.
    if (mangueiras()) itens = itensdaordem(common::bnc4(), common::bnc5(), true, s.codigoselecionado);
  });
  // Called with an empty set as well, so that dat and the columns of both grids are set up in
  // either mode.
  mostraitens(itens);
  table2->setVisible(!mangueiras());
  DBGrid1->setVisible(mangueiras());
  listapecas(s.codigoselecionado, mangueiras());
  pan1->move(ui::twips(3000), ui::twips(1800));
}

// Runs at each activation, so it has to cope with boxes already filled. No answer from
// nomedocliente leaves the label as it is, while an empty name shows as not registered;
// procuraordem is stricter and refuses the order when there is no answer.
void trocapecas::Form_Activate() {
  // The save's audit rows take windowTitle() as it stands, so this text reaches the audit too.
  setWindowTitle(Caption);
  security::frameActivate(*this, GR);
  if (const auto nome = registers::nomedocliente(common::bnc(), T[3]->text()))
    CLIENTE->setText(nome->isEmpty() ? QStringLiteral("Não Cadastrado") : *nome);
  if (!mangueiras()) {
    // An equipment number already in the box is looked up at once, since no focus change has run
    // procuraitem for it.
    if (!T[5]->text().isEmpty()) procuraitem();
    if (T[1]->text().isEmpty()) {
      T[1]->setReadOnly(false);
      T[1]->setFocus();
    }
  }
}

void trocapecas::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  // A mode left behind would be picked up by the next load; cleared, that load falls back to "C".
  common::shared().opcaoform.clear();
}

void trocapecas::Form_Unload(int&) {}

// Besides the mode, this way out also forgets the selected order, which Form_Load would otherwise
// list again. Both are cleared before the unload.
void trocapecas::cmd1_Click() {
  common::Shared& s = common::shared();
  s.opcaoform.clear();
  s.codigoselecionado.clear();
  ui::forms().unload(objectName());
}

// Refills the parts grid and, in step with it, chaves_: entry i is the key of grid row i. The key
// is not among the grid's columns, so table1_DblClick and devolv_Click depend on this match. The
// two optional filters go to gradepecas as given.
void trocapecas::listapecas(const QString& ordem, std::optional<bool> mangueira, std::optional<bool> baixados) {
  db::RecordSet rs;
  // Cleared before the query, so that a failed one leaves no keys of the former list; the row
  // handlers check against the size of chaves_ and then do nothing or refuse.
  chaves_.clear();
  ui::resumeNext([&] {
    rs = gradepecas(common::bnc4(), ordem, mangueira, baixados);
    for (int i = 0; i < rs.count(); ++i) chaves_.push_back(db::toInteger(rs.valueAt(i, rs.fieldIndex(QStringLiteral("chave")))));
  });
  table1->setDataSource(rs);
  table1->setColumns({{QStringLiteral("CODIGO RETIRADA"), QStringLiteral("Nº O.S.")},
                      {QStringLiteral("CODIGO EXTINTOR"), QStringLiteral("Cod Serv.")},
                      {QStringLiteral("CILINDRO"), QStringLiteral("Equipamento")},
                      {QStringLiteral("QUANTIDADE"), QStringLiteral("Quant.")},
                      {QStringLiteral("CODIGO PECA"), QStringLiteral("Prod/Peça")},
                      {QStringLiteral("NOME DA PEÇA"), QStringLiteral("Descrição")},
                      {QStringLiteral("VALOR DA PEÇA"), QStringLiteral("Valor"), 0, QStringLiteral("###,##0.00")},
                      {QStringLiteral("LOTE"), QStringLiteral("Lote")},
                      {QStringLiteral("DATA DA TROCA"), QStringLiteral("Data"), 0, QStringLiteral("dd/mm/yyyy")},
                      {QStringLiteral("GARANTIA"), QStringLiteral("Garantia")},
                      {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")},
                      {QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE")},
                      {QStringLiteral("TRANSFERIDO"), QStringLiteral("TRANSFERIDO")},
                      {QStringLiteral("BAIXADO"), QStringLiteral("BAIXADO")},
                      {QStringLiteral("VALOR DE CUSTO"), QStringLiteral("VALOR DE CUSTO")},
                      {QStringLiteral("PAGA COMISSAO"), QStringLiteral("PAGA COMISSAO")},
                      {QStringLiteral("NUMERO DA NOTA"), QStringLiteral("NUMERO DA NOTA")},
                      {QStringLiteral("PATRIMONIO"), QStringLiteral("PATRIMONIO")},
                      {QStringLiteral("C CUSTO"), QStringLiteral("C CUSTO")},
                      {QStringLiteral("IPI"), QStringLiteral("IPI")},
                      {QStringLiteral("mangueiras"), QStringLiteral("mangueiras")}});
}

// Replaces dat, the set procuraitem counts and reads its fields from. Both grids get the same set,
// though their columns name the fields of different modes; only the grid that Form_Load made
// visible matters.
void trocapecas::mostraitens(const db::RecordSet& itens) {
  dat = itens;
  table2->setDataSource(dat);
  table2->setColumns({{QStringLiteral("NUMERO NO CLIENTE"), QStringLiteral("Equipamento\"")},
                      {QStringLiteral("Lote Mp"), QStringLiteral("Lote Mp")}});
  DBGrid1->setDataSource(dat);
  DBGrid1->setColumns({{QStringLiteral("IDENTIFICACAO"), QStringLiteral("Identificação")},
                       {QStringLiteral("NUMERO DO CLIENTE"), QStringLiteral("Nº no Cliente")},
                       {QStringLiteral("SERVICO"), QStringLiteral("Serviço")}});
}

void trocapecas::mostraordens(const db::RecordSet& ordens) {
  table3->setDataSource(ordens);
  table3->setColumns({{QStringLiteral("NUMERO RETIRADA"), QStringLiteral("Nº O.S.")},
                      {QStringLiteral("DATA ENTRADA"), QStringLiteral("Data Entrada"), 0, QStringLiteral("dd/mm/yyyy")},
                      {QStringLiteral("NOME DO CLIENTE"), QStringLiteral("Cliente")}});
}

// Puts the undelivered orders in table3 in place of whatever it showed, a single client's open
// orders included.
void trocapecas::Option1_Click(int Index) {
  ui::resumeNext([&] { mostraordens(ordensnaoentregues(common::bnc4(), Index == 1)); });
}

// Writes the chosen order into its box and moves the focus there, so that leaving the box runs
// procuraordem on it. With no list or no current row nothing happens and the panel stays open.
void trocapecas::table3_DblClick() {
  const db::RecordSet* rs = table3->recordset();
  const int linha = table3->row();
  if (!rs || linha < 0 || linha >= rs->count()) return;
  T[1]->setText(db::toText(rs->valueAt(linha, rs->fieldIndex(QStringLiteral("NUMERO RETIRADA")))));
  T[1]->setFocus();
  panel->hide();
}

void trocapecas::table2_DblClick() { escolheitem(table2, QStringLiteral("NUMERO NO CLIENTE")); }

void trocapecas::DBGrid1_DblClick() { escolheitem(DBGrid1, QStringLiteral("IDENTIFICACAO")); }

// Shared by both equipment grids; `campo` is the field that identifies a unit in the grid's mode.
// The panel closes even when no row is current, and leaving T[5] afterwards runs procuraitem on
// the chosen unit.
void trocapecas::escolheitem(ui::DataGrid* lista, const QString& campo) {
  const db::RecordSet* rs = lista->recordset();
  const int linha = lista->row();
  if (rs && linha >= 0 && linha < rs->count()) T[5]->setText(db::toText(rs->valueAt(linha, rs->fieldIndex(campo))));
  pan1->hide();
  T[5]->setFocus();
}

// Lists the order in hand by its written-off state, passing no hose filter, unlike the listing
// after a save.
void trocapecas::filtrabaixados(bool baixados) { listapecas(T[1]->text(), std::nullopt, baixados); }

void trocapecas::T_GotFocus(int Index) {
  // Today is offered only in an empty box, so a date already typed survives coming back to it.
  if (Index == 4 && T[4]->text().isEmpty()) T[4]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

// Each box triggers its own look-up when left. The tidied text goes back into the box first,
// because the look-ups read the box and not a parameter.
void trocapecas::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
  switch (Index) {
    case 1:
      procuraordem();
      break;
    case 5:
      procuraitem();
      break;
    case 0:
      procuraproduto();
      break;
    case 6:
      procuralote();
      break;
    case 10:
      // Without a part, or with "99" as the part, the cost centre may be left empty here; the save
      // still asks for one.
      if (!T[0]->text().isEmpty() && T[0]->text() != QLatin1String("99")) {
        if (T[10]->text().isEmpty()) T[10]->setText(common::escolhecusto());
        // A single point is the way to discard the cost centre: the box is emptied and keeps the
        // focus.
        if (T[10]->text() == QLatin1String(".")) {
          T[10]->clear();
          T[10]->setFocus();
        }
      }
      break;
    case 4: {
      QString data = T[4]->text();
      T[4]->setText(common::formatadata(data));
      break;
    }
    default:
      break;
  }
}

// Takes either a client code or an order number, told apart by length: exactly five characters
// open the list of that client's orders, and any other text is read as an order.
void trocapecas::procuraordem() {
  const QString numero = T[1]->text();
  if (numero.trimmed().isEmpty()) return;
  if (numero.size() == 5) {
    // A client code: the client's orders still open, to choose from.
    ui::resumeNext([&] { mostraordens(ordensabertasdocliente(common::bnc4(), numero)); });
    panel->show();
    panel->raise();
    table3->setFocus();
    return;
  }
  // An order number begins with its client's code: "123450007" gives client "12345".
  T[3]->setText(numero.left(5));
  // Listed before the order is checked, so the parts of a closed order can still be seen although
  // the order box is then emptied.
  listapecas(numero, mangueiras());
  const auto ordem = leordem(common::bnc4(), numero);
  // An unknown order and a closed one are both refused; only the message differs. The box is
  // emptied, so no part can be entered under that number.
  if (!ordem || ordem->finalizada) {
    aviso(ordem ? QStringLiteral("Ordem Já Encerrada, Impossivel lançar peças!")
                : QStringLiteral("Ordem Não Cadastrada ou Já finalizada (Neste Caso Será impossivel Alterar)!"));
    T[1]->clear();
    T[1]->setFocus();
    return;
  }
  mostraitens(itensdaordem(common::bnc4(), common::bnc5(), mangueiras(), numero));
  const auto nome = registers::nomedocliente(common::bnc(), T[3]->text());
  if (!nome) {
    aviso(QStringLiteral("Cliente não Cadastrado!\rImpossivel Continuar!"));
    T[1]->clear();
    T[3]->clear();
    T[1]->setFocus();
    return;
  }
  CLIENTE->setText(*nome);
}

// A point skips the look-up, an empty box opens the list of the order's equipment, and any other
// text is looked up within the order.
void trocapecas::procuraitem() {
  const QString item = T[5]->text();
  if (item == QLatin1String(".")) return;
  if (item.isEmpty()) {
    if (dat.count() == 0) {
      aviso(QStringLiteral("Não há Equimanetos Nesta OS!"));
      return;
    }
    pan1->show();
    pan1->raise();
    if (mangueiras()) DBGrid1->setFocus();
    return;
  }
  // The query is narrowed to the typed unit, so dat and the grids now hold its rows alone; an
  // empty dat means the unit is not in this order.
  mostraitens(itensdaordem(common::bnc4(), common::bnc5(), mangueiras(), T[1]->text(), item));
  if (dat.count() == 0) {
    aviso(QStringLiteral("Este Equipamento Não esta nesta OS"));
    for (int i : {5, 9, 8, 7}) T[i]->clear();
    T[5]->setFocus();
    return;
  }
  // The fields below come from the current row, so the first match decides if there are several.
  dat.moveFirst();
  if (mangueiras()) {
    T[8]->setText(dat[QStringLiteral("SERVICO")].text());
    // Hose rows supply only the service: the type is fixed, and the typed identification itself
    // serves as the asset number.
    T[9]->setText(QStringLiteral("MG"));
    T[11]->setText(item);
    return;
  }
  T[9]->setText(dat[QStringLiteral("TIPO")].text());
  T[8]->setText(dat[QStringLiteral("CODIGO EXTINTOR")].text());
  // For other equipment the manufacturer's number is what the save stores as patrimonio.
  T[11]->setText(dat[QStringLiteral("NUMERO FABRICANTE")].text());
  T[7]->setText(dat[QStringLiteral("CAPACIDADE NORMAL")].text());
}

void trocapecas::procuraproduto() {
  if (T[0]->text().isEmpty()) return;
  // One or two characters are too short for a code and open the product picker instead. The length
  // is tested again afterwards, because the picker's answer replaces the text and may still be
  // short.
  if (T[0]->text().size() <= 2) {
    T[0]->setText(common::escolheproduto(T[0]));
    T[0]->setFocus();
  }
  // An unknown code is left in the box without a message, and the limit and prices stay as they
  // were.
  if (T[0]->text().size() > 2 && leprodutopeca(common::bnc(), T[0]->text())) carregaproduto();
}

// Fills description, price, cost and commission flag, and sets the limit for the quantity to the
// smaller of the total stock and the oldest lot. A part without a stock figure or without a lot is
// taken out of the box again.
void trocapecas::carregaproduto() {
  const auto p = leprodutopeca(common::bnc(), T[0]->text());
  if (!p) return;
  lb->setText(p->descricao.isEmpty() ? QStringLiteral("Produto Sem Descrição") : p->descricao);
  m[1]->setText(valortexto(p->valor));
  m[2]->setText(valortexto(p->custo));
  marcador = p->comissao;
  // Tests whether there is a stock figure at all, not its size: a stock of 0 goes on to the lot.
  if (!p->estoque) {
    aviso(QStringLiteral("Impossivel Dar Baixa Neste Item o Estoque Esta Zero"));
    saldodisponivel = 0;
    T[0]->clear();
    T[0]->setFocus();
    return;
  }
  saldodisponivel = *p->estoque;
  // The quantity typed for the former part must not carry over to this one.
  m[0]->setText(QStringLiteral("0"));
  const auto lote = lotemaisantigo(common::bnc(), T[0]->text());
  if (!lote) {
    aviso(QStringLiteral("Não Existem Lotes Cadastrados!\rIsto Vai Impossibilitar Salvar Este Lançamento"));
    T[0]->clear();
    return;
  }
  // With 30 in stock and 12 in the oldest lot the limit is 12; with 5 in stock and the same lot it
  // stays 5.
  if (lote->quantidade < saldodisponivel) saldodisponivel = lote->quantidade;
  T[6]->setText(lote->lote);
}

// Runs only for a code of five characters, the full length of the part box, and a lot that is not
// blank. The balance of the lot named then replaces the limit carregaproduto worked out from the
// oldest one.
void trocapecas::procuralote() {
  if (T[0]->text().size() <= 4 || T[6]->text().trimmed().isEmpty()) return;
  if (const auto saldo = saldodolote(common::bnc(), T[0]->text(), T[6]->text()))
    saldodisponivel = *saldo;
  else
    aviso(QStringLiteral("Não há Quantidades Neste lote ou o lote não esta cadastrado!"));
}

// The frame sees the key first and may use it up. Setting KeyAscii to 0 drops the key.
void trocapecas::m_KeyPress(int Index, int& KeyAscii) {
  if (security::frameKeyPress(*this, KeyAscii)) return;
  const QString texto = m[Index]->text();
  if (KeyAscii == '.') {
    // A point is taken only while there is no separator, a comma while there is no comma. So
    // "1.234,56" can be typed, but a second point, or a point after "12,5", is dropped.
    if (texto.contains(u'.') || texto.contains(u',')) KeyAscii = 0;
    return;
  }
  if (KeyAscii == ',' && texto.contains(u',')) {
    KeyAscii = 0;
    return;
  }
  KeyAscii = common::filtranumero(KeyAscii);
}

void trocapecas::m_LostFocus(int Index) {
  // Only the quantity has a limit; price and cost are left as typed.
  if (Index == 0) conferequantidade();
}

// Holds the quantity to saldodisponivel. With a limit of 12, a typed 15 is cut to 12 and 8 is
// kept; with a limit of 0, a typed 3 is refused and set back to 0.
void trocapecas::conferequantidade() {
  const QString texto = m[0]->text().trimmed();
  // Text starting with a comma becomes 0 too, so a half has to be typed as "0,5" and not ",5".
  if (texto.isEmpty() || texto == QLatin1String(".") || texto.startsWith(u',')) m[0]->setText(QStringLiteral("0"));
  const double q = valordigitado(m[0]->text());
  // Unreadable text also arrives here as 0 and stays in the box; the save reports it.
  if (q <= 0) return;
  if (saldodisponivel > 0) {
    if (q > saldodisponivel) {
      aviso(QStringLiteral("Este lançamento só Pode Ser de no Máximo: ") + numero(saldodisponivel) +
            QStringLiteral("\rPois o Lote Disponivel Só Possui Isto!"));
      m[0]->setText(numero(saldodisponivel));
    }
    return;
  }
  aviso(QStringLiteral("Quantidade em Estoque é Insuficiente!\rEm Estoque..: ") + numero(saldodisponivel) +
        QStringLiteral("\rSeu Lançamento...: ") + m[0]->text());
  m[0]->setText(QStringLiteral("0"));
  m[0]->setFocus();
}

// Checks the right, the quantity, the cost centre and the lot in that order, asks for
// confirmation, and only then builds the entry. Each refusal of a box puts the focus on it and
// leaves the others untouched.
void trocapecas::CommandXPFree1_Click() {
  const QString titulo = common::shared().titulomsg;
  if (!security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  if (m[0]->text().trimmed().isEmpty()) m[0]->setText(QStringLiteral("0"));
  const std::optional<double> q = quantidadedigitada(m[0]->text());
  if (!q) ui::dialogs().msgBox(QStringLiteral("Erro na linha: 30"), ui::vbOKOnly, titulo);
  // Unreadable text counts as 0 here and returns after its own message, so *q below is certain to
  // hold a value.
  if (q.value_or(0) == 0) {
    aviso(QStringLiteral("Impossivel Lançar Sem Quantidade!"));
    m[0]->setFocus();
    return;
  }
  if (T[10]->text().isEmpty()) {
    aviso(QStringLiteral("Impossivel Lançar Sem Centro de Custo!"));
    T[10]->setFocus();
    return;
  }
  if (T[6]->text().isEmpty()) {
    aviso(QStringLiteral("Impossivel Lançar Sem Lote!"));
    T[6]->setFocus();
    return;
  }
  // Decides between writing the part off now and leaving it pending for baxiar_Click; the
  // question's wording follows it.
  const bool imediata = Check1->isChecked();
  if (!pergunta(imediata ? QStringLiteral("Voce esta Efetuando uma Baixa Confirme?")
                         : QStringLiteral("Este Lançamento não Será Baixado no Momento a baixa Ficará para o Futuro Confirme?"),
                false)) {
    aviso(QStringLiteral("Lançamento Cancelado!!"));
    return;
  }
  EntradaPeca e;
  Peca& p = e.peca;
  p.ordem = T[1]->text();
  p.servico = T[8]->text();
  p.cilindro = T[5]->text();
  p.produto = T[0]->text();
  p.nome = lb->text();
  // A price that cannot be read is stored as a default Money instead of stopping the save; the
  // cost below is treated alike.
  p.valor = ui::amountOf(m[1]->text()).value_or(db::Money());
  p.lote = T[6]->text();
  // The part carries today's date whatever T[4] shows; the typed date goes only into the write-off
  // data below.
  p.data = ui::clock().today();
  p.garantia = T[2]->text();
  p.motivo = MOTIVO->currentText();
  p.cliente = T[3]->text();
  p.quantidade = *q;
  p.custo = ui::amountOf(m[2]->text()).value_or(db::Money());
  // The flag comes from the last part carregaproduto read, not from a box on the form.
  p.pagacomissao = marcador;
  p.patrimonio = T[11]->text();
  p.ccusto = T[10]->text();
  p.mangueiras = mangueiras();
  e.imediata = imediata;
  // Filled by position, so the values must keep the order in which the type declares its members.
  e.baixa = {p.produto,       p.lote,  *q,       p.ordem,   T[4]->text(), p.cliente,
             CLIENTE->text(), p.custo, p.ccusto, p.servico, T[9]->text(), T[7]->text()};
  try {
    // An equal entry matters only for an immediate write-off, and only when the one found is
    // written off too. A row without a value in `baixado` counts as written off, while an equal
    // pending row raises no question.
    if (imediata)
      if (const auto igual = entradaigual(common::bnc4(), p); igual && igual->baixado.value_or(true))
        if (!pergunta(QStringLiteral("Já Existe um lançamento igual a este. Deseja Adicionar mais um!"), true)) return;
  } catch (const std::exception&) {
    // A failed check is reported, and the save then goes on without the duplicate question.
    ui::dialogs().msgBox(QStringLiteral("Erro na linha: 270"), ui::vbOKOnly, titulo);
  }
  // The outcome steers what follows: a failure, an unknown part or a lot without balance returns
  // with the entry intact for correction, while a new or changed row is audited first.
  const GravacaoPeca g = gravapeca(common::bnc(), common::bnc4(), common::bnc5(), e);
  const QString usuario = security::usuario().usuariologado;
  switch (g.acao) {
    case GravacaoPeca::Falhou:
      ui::dialogs().msgBox(QStringLiteral("Erro na linha: ") + QString::number(g.passo), ui::vbOKOnly, titulo);
      return;
    case GravacaoPeca::SemProduto:
      aviso(QStringLiteral("Produto Não Cadastrado!"));
      T[0]->setFocus();
      return;
    case GravacaoPeca::SemLote:
      aviso(QStringLiteral("Não há Quantidades Neste lote ou o lote não esta cadastrado!"));
      T[6]->setFocus();
      return;
    case GravacaoPeca::Nova:
      security::gravaevento(usuario, QStringLiteral("Lançou Peças .:") + p.ordem + p.produto, windowTitle(),
                            QStringLiteral("false"));
      break;
    case GravacaoPeca::Alterou:
      security::gravaevento(usuario, QStringLiteral("Alterou.:") + p.ordem + p.produto, windowTitle(), QStringLiteral("false"));
      break;
    default:
      break;
  }
  if (g.alerta) aviso(QStringLiteral("Produto Atingiu a Quantidade mínima em estoque! "));
  // An empty capacity in the entry must not wipe the one shown.
  T[7]->setText(e.baixa.capacidade.isEmpty() ? T[7]->text() : e.baixa.capacidade);
  listapecas(p.ordem, mangueiras());
  // Order, equipment and part stay for the next entry, but the limit is dropped. The focus goes to
  // the part because leaving that box runs procuraproduto, which works the limit out again.
  saldodisponivel = 0;
  m[0]->setText(QStringLiteral("0"));
  T[2]->clear();
  MOTIVO->setCurrentText(QString());
  T[0]->setFocus();
}

// Brings a listed row back into the entry boxes and, if it is still pending, offers to delete it.
void trocapecas::table1_DblClick() {
  const int linha = table1->row();
  if (linha < 0 || linha >= int(chaves_.size())) return;
  // Read again by key and not taken from the grid, since the row may have changed or gone since it
  // was listed.
  const auto p = lepeca(common::bnc4(), chaves_[size_t(linha)]);
  if (!p) return;
  T[1]->setText(p->ordem);
  T[8]->setText(p->servico);
  T[5]->setText(p->cilindro);
  T[0]->setText(p->produto);
  lb->setText(p->nome);
  m[1]->setText(valortexto(p->valor));
  T[6]->setText(p->lote);
  T[4]->setText(p->data.isValid() ? p->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
  T[2]->setText(p->garantia);
  MOTIVO->setCurrentText(p->motivo);
  T[3]->setText(p->cliente);
  m[0]->setText(numero(p->quantidade));
  T[10]->setText(p->ccusto);
  // A row without a written-off value counts as written off, so it is loaded but never offered for
  // deletion.
  if (p->baixado.value_or(true)) return;
  // Without the right the question is not even asked; either way the row stays in the boxes, ready
  // for editing.
  if (!security::direitos().podeexcluir || !pergunta(QStringLiteral("Deseja Excluir este item ?"), true)) {
    T[0]->setFocus();
    return;
  }
  try {
    excluipendente(common::bnc4(), p->chave);
  } catch (const std::exception& err) {
    ui::dialogs().msgBox(platform::errorText(err), ui::vbOKOnly, common::shared().titulomsg);
  }
  // Listed again even after a failed deletion, so the grid shows what is really stored.
  listapecas(T[1]->text(), mangueiras());
}

// Writes off all pending parts of the order in one go. The grid is first narrowed to the pending
// rows, which shows the user what the question is about and lets chaves_ tell whether there are
// any.
void trocapecas::baxiar_Click() {
  const QString ordem = T[1]->text();
  listapecas(ordem, std::nullopt, false);
  if (chaves_.empty()) {
    aviso(QStringLiteral("Não Existem Itens a serem baixados nesta O.S "));
    // Nothing is pending, so the narrowed grid is empty; the full list is put back.
    listapecas(ordem, std::nullopt);
    return;
  }
  if (!pergunta(QStringLiteral("Todos os produtos não Lançados Nesta O.S Serão Baixados Agora. Confirme!!!!"), true)) {
    aviso(QStringLiteral("Ok Cancelado!"));
    return;
  }
  // The name on the label is handed to baixatudo below, so it is refreshed from the client code
  // first.
  if (const auto nome = registers::nomedocliente(common::bnc(), T[3]->text()))
    CLIENTE->setText(nome->isEmpty() ? QStringLiteral("Não Cadastrado") : *nome);
  const BaixaGeral b = baixatudo(common::bnc(), common::bnc4(), ordem, CLIENTE->text());
  // The result names either the part that found no balance in any lot or the one that failed with
  // an error; with both texts empty the whole order went through.
  if (!b.semsaldo.isEmpty()) {
    aviso(QStringLiteral("Verifique o Produto: ") + b.semsaldo +
          QStringLiteral(" Não Existe Quantidade em Lotes de Estoque para Baixar!"));
    return;
  }
  if (!b.erro.isEmpty()) {
    // The parts before stay written off; this one and the rest stay pending.
    aviso(QStringLiteral("Ocorreu o Erro: ") + b.erro + QStringLiteral(" na baixa do produto: ") + b.falhou);
    return;
  }
  aviso(QStringLiteral("Pronto Baixas Efetuadas!"));
  listapecas(ordem, std::nullopt);
}

// Undoes one listed part: a pending row is dealt with whole and without asking for a quantity, a
// written-off one may go back in part. The row is read again by key, and one that is gone gets the
// same message as an empty selection.
void trocapecas::devolv_Click() {
  const QString titulo = common::shared().titulomsg;
  const int linha = table1->row();
  if (linha < 0 || linha >= int(chaves_.size())) {
    aviso(QStringLiteral("Não ha itens a baixar!"));
    return;
  }
  const auto p = lepeca(common::bnc4(), chaves_[size_t(linha)]);
  if (!p) {
    aviso(QStringLiteral("Não ha itens a baixar!"));
    return;
  }
  // A pending row is deleted, a written-off one goes back to stock: each
  // asks for its own right.
  if (p->baixado == false && !security::direitos().podeexcluir) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  // An empty optional is not equal to false, so a row without a value counts as written off here,
  // just as value_or(true) makes it count below.
  if (p->baixado != false && !security::direitos().podegravar) {
    aviso(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
    return;
  }
  // The full quantity stands for a pending row; only a written-off one can replace it with the
  // answer below.
  double r = p->quantidade;
  if (p->baixado.value_or(true)) {
    const QString resposta = ui::dialogs().inputBox(
        QStringLiteral("Entre a quantidade a ser devolvida ou confirme a quantidade atual!"), titulo, numero(p->quantidade));
    // An empty answer gives up without a message, and so does a zero further down.
    if (resposta.trimmed().isEmpty()) return;
    const std::optional<double> lido = quantidadedigitada(resposta);
    if (!lido) {
      ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: 13 Tipo incompatível na linha: 100"), ui::vbExclamation, titulo);
      return;
    }
    if (*lido == 0) return;
    r = *lido;
    saldodisponivel = r;
  }
  // The amount is not compared with the row here: asking for 5 out of 3 is caught by devolvepeca
  // and comes back as Excesso.
  const Devolucao d = devolvepeca(common::bnc(), common::bnc4(), p->chave, r);
  if (d.resultado == Devolucao::SemLinha) {
    aviso(QStringLiteral("Não ha itens a baixar!"));  // given back meanwhile, by another station or road
  } else if (d.resultado == Devolucao::Excesso) {
    aviso(QStringLiteral("impossivel devolver mais que o baixado!"));
  } else if (d.resultado == Devolucao::SemMovimento) {
    aviso(textosemmovimento(*p));  // no write-off to give it back through: it stays
  } else if (d.resultado == Devolucao::Falhou) {
    ui::dialogs().msgBox(QStringLiteral("Ocorreu o Erro: ") + d.erro + QStringLiteral(" na linha: ") + QString::number(d.passo),
                         ui::vbExclamation, titulo);
    return;
  }
  // Reached after refusals as well as after success, so a row already given back elsewhere
  // disappears from the grid; only a failure returns before this.
  listapecas(T[1]->text(), mangueiras());
  saldodisponivel = 0;
}

}  // namespace workshop
