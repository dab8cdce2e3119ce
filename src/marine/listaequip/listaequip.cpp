/*
 * Edits the service checklists of a ship's rafts and the equipment lines under each one. The
 * choice narrows step by step: Table2 sets the raft in estrada(), Table4 the checklist, and Data1
 * then lists the lines of that ship, raft and order. Saves, deletions and the stock write-off go
 * through free functions such as gravalista, called with the numbers held in estrada(). tela_ and
 * linha_ remember the rows the panel and the entry row were filled from, so that a save can
 * compare with them; code that changes a stored row itself has to keep them in step.
 */
#include "marine/listaequip/listaequip.h"

#include <QAction>
#include <QCheckBox>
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
#include "common/host_services.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "common/text_routines.h"
#include "company/numeros.h"
#include "marine/checklist_record.h"
#include "marine/estrada.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace marine {
namespace {

// Ends in a blank so that callers can append an ORDER BY or one more AND. Values are bound as
// ship, raft and then whatever the appended text adds, as estalista in Command4_Click does with
// ORDEM.
const QString kListas = QStringLiteral("SELECT * FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ? ");
// Ends without a blank, so listaequipamentos starts its suffix with one; Table4_DblClick runs the
// text bare. ID has to stay among the columns: the in-place edit, the double-click deletion and
// baixaragora1 read it from the grid's row to name the line they act on.
const QString kEquipamentos = QStringLiteral(
    "SELECT [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], UNIDADE, ENCONTRADO, SUBSTITUIDO, devolver, COMPLETADO, VALIDADE, TOTAL, "
    "unitario, baixado, fechado, RETIRADO, [DESCRICAO INGLES], [DATA LANCAMENTO], ID, NAVIO, BALSA, ordem "
    "FROM [EQUIPAMENTOS BALSA] WHERE NAVIO = ? AND BALSA = ? AND ordem = ?");

// The equipment entry row: the box, its label and its limit (0: none).
struct Entrada {
  bool mascarada;
  int indice;
  const char* rotulo;
  int limite;
};
// The order here is that of the columns on the form, not of the indices: 31 stands between 28 and
// 29. The first field picks the array, so 24 means m[24] and 25 means t[25]. Box 30 is not listed
// because the constructor adds it apart, hidden.
constexpr Entrada kEntrada[] = {{false, 25, "", 5},         {false, 26, "", 250},      {true, 27, "Encont.", 0},
                                {true, 28, "Subst", 0},     {true, 31, "Devolv..", 0}, {true, 29, "Compl.", 0},
                                {false, 22, "Validade", 5}, {true, 23, "Retirado", 0}, {true, 24, "Total", 0}};
// The masked boxes of kEntrada, which procuralinha and limpaentrada set back to 0. A quantity box
// added to the row has to be added here too, or its figure would be carried into the next line.
constexpr int kQuantidades[] = {27, 28, 29, 31, 23, 24};

// The hull work ticks, in their boxes' order.
constexpr const char* kCasco[] = {"CASULO", "PINTURA", "REPARO", "LIMPEZA"};

// What the checklist's boxes show in place of its NULLs (the service day
// as today, a hull tick as the list shown before left it): saved still
// showing it, such a column is no change of the user's.
void tomamostrados(db::LoadedRow& lida, const QDate& hoje, const ui::ControlArray<QCheckBox>& casco) {
  if (db::isNull(lida.value(QStringLiteral("DATA ATENDIMENTO")).value_or(QVariant())))
    lida.shows(QStringLiteral("DATA ATENDIMENTO"), hoje);
  // The bound must match kCasco and the boxes, as i indexes both: kCasco[1], PINTURA, goes with
  // the second tick. The ticks are recorded as they stand now, so mostralista has to run before
  // this.
  for (int i = 0; i < 4; ++i)
    if (db::isNull(lida.value(QString::fromLatin1(kCasco[i])).value_or(QVariant())))
      lida.shows(QString::fromLatin1(kCasco[i]), casco[i]->isChecked());
}

// A step that fails is tried again, three times at most; then its error is
// shown and the routine stops.
bool tresvezes(ui::StepRunner& r, const std::function<QString(int, const platform::NumberedError&)>& mensagem,
               const QString& titulo) {
  // Both live outside the handler so that the count survives from one failure to the next. Step 30
  // failing twice gives falhou 1 and 2 and is run again each time; a third failure gives 3 and
  // stops. If 30 passes at its second try and 70 then fails, ultimo differs and the count starts
  // at 1 again.
  int falhou = 0, ultimo = -1;
  return r.run([&](int passo, const platform::NumberedError& e) {
    falhou = passo == ultimo ? falhou + 1 : 1;
    ultimo = passo;
    if (falhou < 3) return ui::StepRunner::goTo(passo);
    common::exibemensagem(mensagem(passo, e), 48, titulo);
    return ui::StepRunner::stop();
  });
}

// With simpadrao false the second button, No, is the default, so a stray Enter declines. The
// questions on deleting, reopening and writing off stock use that; the offer to keep the cylinders
// in Command2_Click makes Yes the default.
bool pergunta(const QString& texto, bool simpadrao) {
  const int estilo = ui::vbYesNo | ui::vbQuestion | (simpadrao ? 0 : ui::vbDefaultButton2);
  return ui::dialogs().msgBox(texto, estilo, common::shared().titulomsg) == ui::vbYes;
}

// The keys the panel's checklist and the entry row's line go by.
QString chavelista(int navio, int balsa, int ordem) { return QStringLiteral("%1/%2/%3").arg(navio).arg(balsa).arg(ordem); }
// Ship 12, raft 3, order 4 and code EN0012 give 12/3/4/EN0012. The slashes keep ship 1, raft 23
// apart from ship 12, raft 3, which would read the same if the numbers were simply joined. linha_
// is loaded and asked for under this key, so lookup and write must build it from the same four
// values.
QString chavelinha(int navio, int balsa, int ordem, const QString& codigo) {
  return chavelista(navio, balsa, ordem) + u'/' + codigo;
}

// The type is tested before the plain toString because QVariant would write a date in ISO form and
// a double with a decimal point, whatever the local form is. NULL gives an empty box.
QString textode(const QVariant& v) {
  if (db::isNull(v)) return {};
  if (v.metaType().id() == QMetaType::QDateTime || v.metaType().id() == QMetaType::QDate)
    return db::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
  if (v.metaType().id() == QMetaType::Double) return company::textolocal(v.toDouble());
  return v.toString();
}

}  // namespace

// Creates the widgets, lays them out and binds the handlers; the queries are left to Form_Load.
// The index given to b.add for t, m, Check3D1 and Option1 is the one the other methods use, so
// renumbering a box here moves its data as well.
listaequip::listaequip() : ui::FormBase(QStringLiteral("listaequip")) {
  setWindowTitle(QStringLiteral("Digite o Numero"));
  resize(1340, 680);
  conn = new db::DataControl(this);
  Data2 = new db::DataControl(this);
  Data1 = new db::DataControl(this);
  Data4 = new db::DataControl(this);
  // Rafts, checklists and equipment lines are read through BNC5, the materials of Data4 through
  // BNC. Functions that need both sides are therefore passed common::bnc5() and common::bnc()
  // together.
  for (db::DataControl* d : {conn, Data2, Data1}) d->setConnectionKey(common::chave::BNC5);
  Data4->setConnectionKey(common::chave::BNC);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opt = barra->addMenu(QStringLiteral("Opções"));
  opt->setObjectName(QStringLiteral("opt"));
  auto acao = [&](const char* nome, const char* texto, const QKeySequence& atalho) {
    QAction* a = opt->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(atalho);
    addAction(a);
    return a;
  };
  salvar = acao("salvar", "Salvar", QKeySequence(Qt::Key_F2));
  // No click handler is bound to this entry below: its text tells the user that a double click in
  // the grid deletes.
  acao("excl", "Para Excluir Duplo Clique na Grade", QKeySequence());
  nconform = acao("nconform", "Controle de Produtos Ñ Conformes", QKeySequence());
  consinv = acao("consinv", "Consultar por numero do Invoice", QKeySequence(Qt::Key_F9));
  impre = acao("impre", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  verso = acao("verso", "Imprimir Verso", QKeySequence());
  pt = acao("pt", "Emitir/Alterar PT", QKeySequence());
  pan = acao("pan", "Emitir/Alterar EG/PAN/CP", QKeySequence());
  invoic = acao("invoic", "Emitir Invoices", QKeySequence());
  opt->addSeparator();
  sair = acao("sair", "Sair", QKeySequence(Qt::Key_F12));

  // Hidden, but in use: it holds the withdrawal order that Command2_Click and Command4_Click store
  // with a checklist. That is why code that empties the form saves this text first and puts it
  // back.
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"));
  Text1->setText(QStringLiteral("Numero OR"));
  Text1->hide();
  gr = b.add<QGroupBox>(QStringLiteral("gr"));

  // The liferafts and their checklists.
  auto rotulo = [&](const QString& nome, const QString& texto, QWidget* pai) {
    auto* l = b.add<QLabel>(nome, pai);
    l->setText(texto);
    return l;
  };
  auto* label2 = rotulo(QStringLiteral("Label2"), QStringLiteral("Balsas Deste Navio"), gr);
  Table2 = b.add<ui::DataGrid>(QStringLiteral("Table2"), gr);
  Table2->setDataSource(conn);
  auto* label3 = rotulo(QStringLiteral("Label3"), QStringLiteral("Ordens de Serviços Desta Balsa"), gr);
  Table4 = b.add<ui::DataGrid>(QStringLiteral("Table4"), gr);
  Table4->setDataSource(Data2);
  for (ui::DataGrid* g : {Table2, Table4}) g->setFixedHeight(96);
  auto* topo = new QGridLayout;
  topo->addWidget(label2, 0, 0);
  topo->addWidget(Table2, 1, 0);
  topo->addWidget(label3, 0, 1);
  topo->addWidget(Table4, 1, 1);
  topo->setColumnStretch(0, 2);
  topo->setColumnStretch(1, 3);

  // The checklist: three rows of boxes under their labels.
  auto* laudo = b.add<QGroupBox>(QStringLiteral("Frame3D1"), gr);
  laudo->setTitle(QStringLiteral("Laudo"));
  auto* caixas = new QGridLayout;
  const char* rotulos1[] = {"Cilindro",   "Carga CO2",  "Carga N2", "Data Teste",
                            "N. Valvula", "Fabricante", "P. Cheio", "P. Vazio"};
  const char* rotulos3[] = {"Valv. Hidrost.", "N Serie", "Fabricante", "Data Atendimento", "Proxima Insp.", "Estação"};
  int n = 0;
  // n counts the boxes in the order of kCaixasLista, while c.indice is the box's own number. The
  // first 8 go to grid row 1, the next 8 to row 2 and the rest to row 4, under labels in row 3.
  // For n = 17 that is row 4, column 1, with rotulos3[1], N Serie, above it. rotulos3 has six
  // entries, so the table may hold 22 boxes at most.
  for (const CaixaLista& c : kCaixasLista) {
    QLineEdit* e = b.add(t, c.indice, laudo);
    e->setMaxLength(c.limite);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(qMin(c.limite, 20), u'0')) + 16);
    // Rows 1 and 2 share the labels above row 1; row 3 has its own.
    const int linha = n < 8 ? 1 : n < 16 ? 2 : 4;
    const int coluna = n % 8;
    if (n < 8 || n >= 16) {
      const char* texto = n < 8 ? rotulos1[n] : rotulos3[n - 16];
      caixas->addWidget(rotulo(QStringLiteral("Label1(%1)").arg(n), QString::fromUtf8(texto), laudo), n < 8 ? 0 : 3, coluna);
    }
    caixas->addWidget(e, linha, coluna);
    ++n;
  }
  auto caixa = [&](const QString& nome, const char* texto, QWidget* pai) {
    auto* c = b.add<QCheckBox>(nome, pai);
    c->setText(QString::fromUtf8(texto));
    return c;
  };
  auto* casulo = b.add<QGroupBox>(QStringLiteral("Frame3D3"), laudo);
  casulo->setTitle(QStringLiteral("Casulo"));
  auto* hc = new QHBoxLayout(casulo);
  int i = 0;
  for (const char* c : {"Casulo", "Pintura", "Reparo", "Limpeza"}) {
    auto* x = b.add(Check3D1, i++, casulo);
    x->setText(QString::fromUtf8(c));
    hc->addWidget(x);
  }
  auto* tipo = b.add<QGroupBox>(QStringLiteral("Frame3D4"), laudo);
  tipo->setTitle(QStringLiteral("Tipo:"));
  auto* situacao = b.add<QGroupBox>(QStringLiteral("Frame3D5"), laudo);
  auto* ht = new QHBoxLayout(tipo);
  auto* hs = new QHBoxLayout(situacao);
  i = 0;
  for (const char* c : {"Emprestimo", "Locação", "Efetivado", "Prévio", "Condenada"}) {
    // Radio buttons exclude one another within the same parent, so the two frames make two
    // independent choices: one between the first two options and one among the last three.
    QWidget* pai = i < 2 ? static_cast<QWidget*>(tipo) : situacao;
    auto* o = b.add(Option1, i, pai);
    o->setText(QString::fromUtf8(c));
    (i < 2 ? ht : hs)->addWidget(o);
    ++i;
  }
  Check3D5 = caixa(QStringLiteral("Check3D5"), "Teste EG", laudo);
  Check3D2 = caixa(QStringLiteral("Check3D2"), "Teste de PT Realizado", laudo);
  Check3 = caixa(QStringLiteral("Check3"), "CP", laudo);
  Check2 = caixa(QStringLiteral("Check2"), "PAN", laudo);
  Check1 = caixa(QStringLiteral("Check1"), "Teste Turco", laudo);
  Encerra = caixa(QStringLiteral("Encerra"), "Encerrada", laudo);
  auto* marcas = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{casulo, tipo, situacao}) marcas->addWidget(w);
  auto* testes = new QVBoxLayout;
  auto* testes1 = new QHBoxLayout;
  auto* testes2 = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Check3D5, Check3D2, Check3}) testes1->addWidget(w);
  for (QWidget* w : std::initializer_list<QWidget*>{Check2, Check1, Encerra}) testes2->addWidget(w);
  testes->addLayout(testes1);
  testes->addLayout(testes2);
  marcas->addLayout(testes);
  marcas->addStretch();
  auto* vl = new QVBoxLayout(laudo);
  vl->addLayout(caixas);
  vl->addLayout(marcas);

  auto botao = [&](const char* nome, const char* texto, QWidget* pai) {
    auto* p = b.add<QPushButton>(QString::fromLatin1(nome), pai);
    p->setText(QString::fromUtf8(texto));
    return p;
  };
  Command2 = botao("Command2", "Nova Lista", gr);
  Command3 = botao("Command3", "Excluir", gr);
  Command4 = botao("Command4", "&Salvar", gr);
  Command8 = botao("Command8", "Encerrar", gr);
  Command5 = botao("Command5", "Baixar Agora", gr);
  Command1 = botao("Command1", "&Verso", gr);
  Command6 = botao("Command6", "Imprimir Certificado", gr);
  Command7 = botao("Command7", "Devoluçoes", gr);
  Command9 = botao("Command9", "1 Invoice p/ Todas", gr);
  CommandXPFree5 = botao("CommandXPFree5", "1 Invoice p/ Cada balsa", gr);
  CommandXPFree3 = botao("CommandXPFree3", "Eg/Pan/CP", gr);
  CommandXPFree4 = botao("CommandXPFree4", "PT", gr);
  auto* botoes = new QHBoxLayout;
  for (QPushButton* p : {Command2, Command3, Command4, Command8, Command5, Command1, Command6, Command7, CommandXPFree5, Command9,
                         CommandXPFree3, CommandXPFree4})
    botoes->addWidget(p);
  botoes->addStretch();

  // The equipment: the entry row over the grid.
  auto* equip = b.add<QGroupBox>(QStringLiteral("Frame3D2"), gr);
  equip->setTitle(QStringLiteral("Equipamentos"));
  auto* entrada = new QGridLayout;
  int col = 0;
  for (const Entrada& x : kEntrada) {
    QLineEdit* e = x.mascarada ? static_cast<QLineEdit*>(b.add(m, x.indice, equip)) : b.add(t, x.indice, equip);
    if (x.limite > 0) e->setMaxLength(x.limite);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (x.indice == 26 ? 40 : 7) + 12);
    auto* l = b.add<QLabel>(QStringLiteral("Label4(%1)").arg(x.indice), equip);
    l->setText(QString::fromUtf8(x.rotulo));
    entrada->addWidget(l, 0, col);
    entrada->addWidget(e, 1, col);
    entrada->setColumnStretch(col, x.indice == 26 ? 4 : 1);
    ++col;
  }
  // Holds the unit of the line being entered. The user does not see it: procuralinha fills it from
  // the material and t_LostFocus writes it with the rest of the row.
  b.add(t, 30, equip);
  t[30]->setMaxLength(2);
  t[30]->hide();
  CommandXPFree1 = botao("CommandXPFree1", "ok", equip);
  CommandXPFree2 = botao("CommandXPFree2", "Retirar o itens sem Movimentação", equip);
  entrada->addWidget(CommandXPFree1, 1, col);
  entrada->addWidget(CommandXPFree2, 1, col + 1);
  Table3 = b.add<ui::DataGrid>(QStringLiteral("Table3"), equip);
  Table3->setDataSource(Data1);
  QStringList editaveis;
  for (const char* c : kEquipamentoEditavel) editaveis << QString::fromLatin1(c);
  // The recordset has its own position, so it is moved to the edited row before ID is read;
  // otherwise the change would go to whichever line it last stood on. Without the right to save
  // the answer is false and nothing is written.
  Table3->setEditableBy(editaveis, [this](int row, const QString& campo, const QString& texto) {
    if (!podegravar()) return false;
    db::RecordSet& rs = Data1->recordset();
    rs.setBookmark(row);
    return alteraequipamento(common::bnc5(), int(db::toInteger(rs.value(QStringLiteral("ID")))), campo, texto);
  });
  auto* ve = new QVBoxLayout(equip);
  ve->addLayout(entrada);
  ve->addWidget(Table3, 1);

  auto* v = new QVBoxLayout(gr);
  v->addLayout(topo);
  v->addWidget(laudo);
  v->addLayout(botoes);
  v->addWidget(equip, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(gr);

  // The materials picker, over the equipment.
  panserv = b.add<QGroupBox>(QStringLiteral("panserv"), gr);
  Table1 = b.add<ui::DataGrid>(QStringLiteral("Table1"), panserv);
  Table1->setDataSource(Data4);
  CommandXPFree6 = botao("CommandXPFree6", "x", panserv);
  auto* vp = new QVBoxLayout(panserv);
  vp->addWidget(CommandXPFree6, 0, Qt::AlignRight);
  vp->addWidget(Table1);
  panserv->resize(640, 260);
  panserv->hide();

  // The search of a raft by its invoice, over the form.
  vbActiveContainer1 = b.add<QGroupBox>(QStringLiteral("vbActiveContainer1"));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), vbActiveContainer1);
  CommandXPFree7 = botao("CommandXPFree7", "Consultar", vbActiveContainer1);
  auto* hv = new QHBoxLayout(vbActiveContainer1);
  hv->addWidget(Text2);
  hv->addWidget(CommandXPFree7);
  vbActiveContainer1->resize(360, vbActiveContainer1->sizeHint().height());
  vbActiveContainer1->hide();

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  for (ui::MaskedEdit* e : m) security::frameKeys(b, *this, e);
  b.onKeyPress(m, [](int, int& KeyAscii) { KeyAscii = common::filtranumero(KeyAscii); });
  b.onGotFocus(t, &listaequip::t_GotFocus);
  b.onLostFocus(t, &listaequip::t_LostFocus);
  b.onDblClick(Table2, &listaequip::Table2_DblClick);
  b.onDblClick(Table4, &listaequip::Table4_DblClick);
  b.onDblClick(Table1, &listaequip::Table1_DblClick);
  b.onDblClick(Table3, &listaequip::Table3_DblClick);
  b.onClick(Command2, &listaequip::Command2_Click);
  b.onClick(Command3, &listaequip::Command3_Click);
  b.onClick(Command4, &listaequip::Command4_Click);
  b.onClick(salvar, &listaequip::Command4_Click);
  b.onClick(Command8, &listaequip::Command8_Click);
  b.onClick(Command5, &listaequip::Command5_Click);
  b.onClick(CommandXPFree1, &listaequip::CommandXPFree1_Click);
  b.onClick(CommandXPFree2, &listaequip::CommandXPFree2_Click);
  b.onClick(CommandXPFree6, [this] { panserv->hide(); });
  b.onClick(sair, [this] { closeForm(); });
  b.onClick(consinv, &listaequip::consinv_Click);
  b.onClick(CommandXPFree7, &listaequip::CommandXPFree7_Click);
  b.onClick(Command1, &listaequip::Command1_Click);
  b.onKeyUp(Table3, &listaequip::Table3_KeyUp);
  b.onClick(Command9, &listaequip::Command9_Click);
  b.onClick(CommandXPFree5, &listaequip::CommandXPFree5_Click);
  b.onClick(invoic, &listaequip::invoic_Click);
  b.onClick(pan, &listaequip::pan_Click);
  b.onClick(CommandXPFree3, &listaequip::pan_Click);
  b.onClick(pt, &listaequip::pt_Click);
  b.onClick(CommandXPFree4, &listaequip::pt_Click);
  b.onClick(nconform, &listaequip::nconform_Click);
  b.onClick(impre, &listaequip::impre_Click);
  b.onClick(Command6, &listaequip::Command6_Click);
  b.onClick(Command7, &listaequip::Command7_Click);
  b.onClick(verso, &listaequip::verso_Click);
  // The filter runs first and the test is on what it left. Code 13 is Enter, which sends a 9, the
  // Tab key, so that the focus moves on.
  b.onKeyPress(Text2, [this](int& KeyAscii) {
    KeyAscii = common::filtranumero(KeyAscii);
    if (KeyAscii == 13) common::enviatecla(9, true);
  });
}

void listaequip::listabalsas() {
  conn->setRecordSource(QStringLiteral("SELECT * FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?"), {estrada().numeronavio});
  conn->refresh();
}

// Puts the latest service date first, which Table2_DblClick counts on when it takes order and
// invoice numbers from the first row.
void listaequip::listalistas() {
  balsalistada_ = estrada().numerobalsa;
  Data2->setRecordSource(kListas + QStringLiteral("ORDER BY [DATA ATENDIMENTO] DESC"),
                         {estrada().numeronavio, estrada().numerobalsa});
  Data2->refresh();
}

// A null codigo lists the whole checklist; any other text, even an empty one that is not null,
// narrows the grid to that product. The grid then stays narrowed until a call without a code, and
// baixaragora1 takes its lines from what is listed.
void listaequip::listaequipamentos(const QString& codigo) {
  const EstradaBalsa& e = estrada();
  if (codigo.isNull())
    Data1->setRecordSource(kEquipamentos + QStringLiteral(" ORDER BY [CODIGO PRODUTO]"),
                           {e.numeronavio, e.numerobalsa, e.ordemlista});
  else
    Data1->setRecordSource(kEquipamentos + QStringLiteral(" AND [CODIGO PRODUTO] = ? ORDER BY [CODIGO PRODUTO]"),
                           {e.numeronavio, e.numerobalsa, e.ordemlista, codigo});
  Data1->refresh();
}

// The form loads its own rights, so its commands test this form's.
void listaequip::Form_Load() {
  // A step that fails is run again, so each sets its state afresh instead of adding to it. The
  // order matters: the rafts are listed before the client is read from them,
  // excluiequipamentossemlista runs before the equipment is listed, and the form is emptied before
  // the order goes into Text1.
  EstradaBalsa& e = estrada();
  balsalistada_ = e.numerobalsa;
  security::carregapermissoes(objectName());
  ui::StepRunner r;
  r.step(20, [&] { e.numeroinvoice = 0; })
      .step(30, [&] { listabalsas(); })
      .step(70,
            [&] {
              const db::RecordSet& rs = conn->recordset();
              e.clientebalsa = rs.count() > 0 ? rs.value(QStringLiteral("cliente")).toString() : QString();
            })
      .step(160,
            [&] {
              Data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS WHERE nivel = ?"), {QStringLiteral("EN")});
              Data4->refresh();
            })
      .step(200,
            [&] {
              // No checklist is chosen yet, so this lists the ship's rows of order 0 for all its
              // rafts; listalistas later puts one raft's checklists in their place.
              Data2->setRecordSource(QStringLiteral("SELECT * FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND ORDEM = 0 "
                                                    "ORDER BY [DATA ATENDIMENTO]"),
                                     {e.numeronavio});
              Data2->refresh();
            })
      .step(240, [&] { excluiequipamentossemlista(common::bnc5()); })
      .step(250,
            [&] {
              // Order 0 stands for no checklist chosen, and Command4_Click refuses to save under
              // it. Set before the listing, it keeps the lines of the checklist last worked on out
              // of the grid.
              e.ordemlista = 0;
              listaequipamentos();
            })
      .step(300, [&] { common::limpatela(*this); })
      .step(310, [&] { gr->setTitle(QStringLiteral("Referente á Ordem de Retirada/Entrega: ") + common::shared().textoaux); })
      .step(320, [&] { Text1->setText(common::shared().textoaux); });
  tresvezes(
      r,
      [](int passo, const platform::NumberedError& x) {
        return QStringLiteral("Erro %1 na linha %2 - %3").arg(x.number()).arg(passo).arg(x.description());
      },
      QString());
}

// The form's own rights again, as another form may have loaded its own
// meanwhile. The frame gr stays centred on the window: the form's layout
// keeps it in the middle at every size.
void listaequip::Form_Activate() {
  common::barraprincipal(false);
  security::carregapermissoes(objectName());
  setWindowTitle(QStringLiteral("Lançar Invoice"));
  listabalsas();
  Data2->refresh();
}

void listaequip::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Qt ignores setChecked(false) on the checked button of an exclusive group, so clearing it needs
// the exclusion lifted for a moment and then restored. The plain call is enough when the button is
// to be set or is not checked. mostralista depends on this to show a checklist that has no option
// stored.
void listaequip::marca(QRadioButton* opcao, bool ligada) {
  if (ligada || !opcao->isChecked()) {
    opcao->setChecked(ligada);
    return;
  }
  opcao->setAutoExclusive(false);
  opcao->setChecked(false);
  opcao->setAutoExclusive(true);
}

// Chooses a raft: puts it in estrada(), lists its checklists and takes the order, closed state and
// invoice numbers from the first of them. The panel's boxes are not filled; that waits for
// Table4_DblClick. A raft without checklists gets order 1 and the routine ends there.
void listaequip::Table2_DblClick() {
  db::RecordSet& rs = conn->recordset();
  if (rs.count() == 0) return;
  if (Table2->currentIndex().isValid()) rs.setBookmark(Table2->currentIndex().row());
  if (rs.eof() || rs.bof()) return;
  EstradaBalsa& e = estrada();
  // Two columns with nearly the same name: the text in numero balsa goes to numeroorcamento, while
  // balsa numero is the number the checklists are keyed by. Swapped, they would list the wrong
  // checklists or none.
  e.numeroorcamento = rs.value(QStringLiteral("numero balsa")).toString();
  e.numerobalsa = int(db::toInteger(rs.value(QStringLiteral("balsa numero"))));
  listalistas();
  e.numeroinvoice = 0;
  db::RecordSet& listas = Data2->recordset();
  if (listas.count() == 0) {
    e.ordemlista = 1;
    return;
  }
  listas.moveFirst();
  e.ordemlista = int(db::toInteger(listas.value(QStringLiteral("ORDEM"))));
  const bool fechada = db::toFlag(listas.value(QStringLiteral("fechado")));
  Table3->setEnabled(!fechada);
  Encerra->setChecked(fechada);
  const int invoice = int(db::toInteger(listas.value(QStringLiteral("numero invoice"))));
  // Anything not above 0 becomes 0, which perguntainvoice reads as no invoice. The caption follows
  // the same test, so the button offers to view an invoice when there is a number and to make one
  // when there is none.
  e.numeroinvoice = invoice > 0 ? invoice : 0;
  CommandXPFree5->setText(invoice > 0 ? QStringLiteral("Ver Este invoice") : QStringLiteral("1 Invoice p/ Cada balsa"));
  const int coletivo = int(db::toInteger(listas.value(QStringLiteral("invoice2"))));
  e.invoicecoletivo = coletivo > 0 ? coletivo : 0;
  Command9->setText(coletivo > 0 ? QStringLiteral("Ver invoice Coletivo") : QStringLiteral("1 Invoice p/ Todas"));
}

// The lists grid's current row, the one clicked; false when it has none.
bool listaequip::listaatual() {
  db::RecordSet& rs = Data2->recordset();
  // The grid and its recordset keep separate positions, so the click has to be carried over. With
  // no current cell the recordset stays where it was, and its own row counts as the current one.
  if (rs.count() > 0 && Table4->currentIndex().isValid()) rs.setBookmark(Table4->currentIndex().row());
  return rs.count() > 0 && !rs.eof() && !rs.bof();
}

// Fills the panel with the checklist rs stands on.
void listaequip::mostralista(const db::RecordSet& rs) {
  // A NULL column empties its box, so no text is left over from the checklist shown before.
  for (const CaixaLista& c : kCaixasLista) t[c.indice]->setText(textode(rs.value(QString::fromUtf8(c.coluna))));
  if (db::isNull(rs.value(QStringLiteral("DATA ATENDIMENTO"))))
    t[11]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  int i = 0;
  for (const char* c : kCasco) {
    const QVariant v = rs.value(QString::fromLatin1(c));
    if (!db::isNull(v)) Check3D1[i]->setChecked(db::toFlag(v));
    ++i;
  }
  // The client goes to shared state, from where saving, deleting and writing off stock take it.
  // Those routines therefore act for the client of the checklist last shown.
  common::shared().codigoselecionado = rs.value(QStringLiteral("CLIENTE")).toString();
  // The order decides what is shown when a row has more than one option set, as each tick clears
  // the others in its frame. With CONDENADA and previo both stored, 4 is ticked first and then
  // cleared by 3, so previo is shown; efetivado ranks between the two.
  const std::pair<int, const char*> opcoes[] = {
      {0, "emprestimo"}, {1, "locacao"}, {4, "CONDENADA"}, {2, "efetivado"}, {3, "previo"}};
  for (const auto& [indice, coluna] : opcoes) marca(Option1[indice], db::toFlag(rs.value(QString::fromLatin1(coluna))));
  const std::pair<QCheckBox*, const char*> testes[] = {
      {Check3D5, "EGPANCP"}, {Check3D2, "PT"}, {Check1, "Teste turco"}, {Check2, "pan"}, {Check3, "cp"}};
  for (const auto& [caixa, coluna] : testes) caixa->setChecked(db::toFlag(rs.value(QString::fromLatin1(coluna))));
}

void listaequip::Table4_DblClick() {
  EstradaBalsa& e = estrada();
  db::RecordSet& rs = Data2->recordset();
  if (!listaatual()) {
    // With no row to open, the form goes back to having no checklist. tela_ is emptied so that a
    // later save cannot compare with a row that is no longer in hand.
    e.ordemlista = 0;
    tela_ = {};
    listaequipamentos();
    perguntainvoice();
    return;
  }
  // Taken from the row because, after Form_Load, the grid can list several rafts of the ship. It
  // must be set before chavelista and listaequipamentos are called, since both work with the
  // number in estrada().
  e.numerobalsa = int(db::toInteger(rs.value(QStringLiteral("BALSA"))));
  mostralista(rs);
  const QDate hoje = ui::clock().today();
  e.ordemlista = int(db::toInteger(rs.value(QStringLiteral("ORDEM"))));
  // The row is remembered once the panel shows it, under the key Command4_Click will ask for.
  // tomamostrados comes after both steps, as it adds to tela_.row and reads the ticks mostralista
  // has just set.
  tela_.loaded(chavelista(e.numeronavio, e.numerobalsa, e.ordemlista), db::loadedRow(rs));
  tomamostrados(tela_.row, hoje, Check3D1);
  e.idlista = int(db::toInteger(rs.value(QStringLiteral("id"))));
  const QVariant atendimento = rs.value(QStringLiteral("DATA ATENDIMENTO"));
  e.dataatendimento = db::isNull(atendimento) ? hoje : db::toDate(atendimento);
  e.numeroinvoice = int(db::toInteger(rs.value(QStringLiteral("numero invoice"))));
  e.invoicecoletivo = int(db::toInteger(rs.value(QStringLiteral("invoice2"))));
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Consultou Lista da ordem : %1 navio %2, ").arg(e.ordemlista).arg(e.numeronavio),
                        windowTitle(), QStringLiteral("false"));
  // A closed checklist shows its panel at once, but its lines only after the user agrees to open
  // it. No leaves the box ticked and the grid disabled, asks for ship 0, raft 0, order 0 in place
  // of the lines, and ends before an invoice is offered.
  if (db::toFlag(rs.value(QStringLiteral("fechado")))) {
    Encerra->setChecked(true);
    Table3->setEnabled(false);
    if (!pergunta(QStringLiteral("Esta Lista Esta Fechada Deseja Abri-la??"), false)) {
      Data1->setRecordSource(kEquipamentos, {0, 0, 0});
      Data1->refresh();
      return;
    }
    // Yes is not enough: a release is needed too. If it is refused the list stays closed, yet its
    // lines are still listed in the disabled grid and the invoice is still offered. If it is
    // granted the table is changed first and tela_ after it, or the next save would compare the
    // panel with the old closed state.
    if (security::liberaalteracao(2)) {
      Encerra->setChecked(false);
      Table3->setEnabled(true);
      reabrelista(common::bnc5(), e.numeronavio, e.numerobalsa, e.ordemlista);
      tela_.row.take(QStringLiteral("fechado"), false);  // the panel shows it open, as now stored
      Data2->refresh();
      security::gravaevento(security::usuario().usuariologado,
                            QStringLiteral("Abriu Lista : %1 navio %2, ").arg(e.ordemlista).arg(e.numeronavio), windowTitle(),
                            QStringLiteral("true"));
    } else {
      common::exibemensagem(QStringLiteral("Cancelado!!"));
    }
  } else {
    Encerra->setChecked(false);
    Table3->setEnabled(true);
  }
  listaequipamentos();
  perguntainvoice();
}

// An invoice already made for the raft, or for the ship's rafts, is
// offered; Yes opens it.
void listaequip::perguntainvoice() {
  // The raft's own invoice goes before the collective one, so a single question is asked even when
  // both numbers are set. invoiceporid records which kind was chosen; the deletion in
  // marine::invoices uses the same flag to pick the number it deletes.
  EstradaBalsa& e = estrada();
  if (e.numeroinvoice >= 1) {
    if (!pergunta(QStringLiteral("Esta Balsa Ja possui um Invoice! Deseja Ver??"), false)) return;
    e.numerobalsa = listaatual() ? int(db::toInteger(Data2->recordset().value(QStringLiteral("BALSA")))) : 0;
    e.invoiceporid = true;
    invoic_Click();
  } else if (e.invoicecoletivo >= 1) {
    if (!pergunta(QStringLiteral("Já existe Um invoice Para Estas Balsas! Deseja Ver??"), false)) return;
    // No single raft is meant by a collective invoice. While the number stays 0, Command2_Click
    // refuses to create a checklist and asks for a raft.
    e.numerobalsa = 0;
    e.invoicetodasbalsas = true;
    e.invoiceporid = false;
    invoic_Click();
  }
}

void listaequip::Command2_Click() {
  EstradaBalsa& e = estrada();
  if (e.numeronavio <= 0) return;
  if (!podegravar()) return;
  for (QCheckBox* c : Check3D1) c->setChecked(false);
  if (e.numerobalsa < 1) {
    common::exibemensagem(QStringLiteral("Escolha uma Balsa Click duas vezes Na grade Acima"), 48, common::shared().titulomsg);
    return;
  }
  // Emptied whatever the answer to the next question is, so the new list does not start with the
  // old service day, which is in box 11.
  for (int i : {11, 21, 12}) t[i]->clear();
  NovaLista nova;
  nova.navio = e.numeronavio;
  nova.balsa = e.numerobalsa;
  if (!t[0]->text().isEmpty() && pergunta(QStringLiteral("Nova lista Com os mesmos cilindros"), true)) {
    // The values are given by position, so they must follow the order of the fields in
    // CilindrosLista. With Yes the panel is not emptied, as these boxes hold for the new list as
    // well.
    nova.cilindros = CilindrosLista{t[0]->text(),  t[4]->text(), t[5]->text(), t[17]->text(), t[13]->text(),
                                    t[19]->text(), t[8]->text(), t[9]->text(), t[10]->text()};
  } else if (!t[0]->text().isEmpty()) {
    // The order in Text1 has to outlive limpatela, because the new list is stored with it;
    // textoaux carries it across.
    common::shared().textoaux = Text1->text();
    common::limpatela(*this);
    Text1->setText(common::shared().textoaux);
  }
  nova.ordemretirada = Text1->text();
  ListaCriada criada;
  ui::StepRunner r;
  // A single step, so tresvezes may call novalista up to three times for one click. After the last
  // failure the routine leaves before ordemlista and tela_ are touched, and they keep the earlier
  // checklist.
  r.step(260, [&] { criada = novalista(common::bnc5(), nova); });
  const bool feito = tresvezes(
      r,
      [](int passo, const platform::NumberedError& x) {
        return QStringLiteral("Erro: %1 - %2 na linha: %3").arg(x.number()).arg(x.description()).arg(passo);
      },
      common::shared().titulomsg);
  if (!feito) return;
  e.ordemlista = criada.ordem;
  // The new row is read back from the table instead of being pieced together from the boxes, so a
  // later save compares with what novalista really stored.
  tela_.loaded(chavelista(e.numeronavio, e.numerobalsa, e.ordemlista),
               db::loadedRow(common::bnc5(), QStringLiteral("LISTA DE VERIFICAÇÃO"),
                             {QStringLiteral("NAVIO = ? AND BALSA = ? AND ORDEM = ?"),
                              {e.numeronavio, e.numerobalsa, e.ordemlista}}));
  if (nova.cilindros) e.numeroinvoice = criada.numeroinvoice;
  balsalistada_ = e.numerobalsa;
  // Sorted by ORDEM, unlike listalistas, so that the last row is the highest order, the one
  // selected here. With 4 rows setRow gets 3, as grid rows count from 0.
  Data2->setRecordSource(kListas + QStringLiteral("ORDER BY ORDEM"), {e.numeronavio, e.numerobalsa});
  Data2->refresh();
  if (Data2->recordset().count() > 0) {
    Data2->recordset().moveLast();
    Table4->setRow(Data2->recordset().count() - 1);
  }
  listaequipamentos();
}

void listaequip::Command3_Click() {
  EstradaBalsa& e = estrada();
  if (e.numeronavio <= 0) return;
  if (conn->recordset().count() == 0) return;
  if (!pergunta(QStringLiteral("Por Favor\rConfirme!"), false)) return;
  if (!podeexcluir()) return;
  // A value back means the checklist was not deleted: its text goes into the message, and the
  // panel, the grids and tela_ stay as they are. No value means it is gone and the clean-up below
  // runs.
  if (const std::optional<QString> fica = excluilista(common::bnc5(), common::bnc(), e.numeronavio, e.numerobalsa, e.ordemlista,
                                                      common::shared().codigoselecionado, ui::clock().today())) {
    common::exibemensagem(textolistasemmovimento(*fica));
    return;
  }
  Data2->refresh();
  Data1->refresh();
  security::gravaevento(
      security::usuario().usuariologado,
      QStringLiteral("Excluiu lista de verificação da ordem : %1 navio %2, ").arg(e.ordemlista).arg(e.numeronavio), windowTitle(),
      QStringLiteral("false"));
  // The form is emptied but for the order in Text1. tela_ and linha_ are dropped as well, since
  // they describe the checklist just deleted and a line under it, and a later save must not
  // compare with either.
  common::shared().textoaux = Text1->text();
  common::limpatela(*this);
  Text1->setText(common::shared().textoaux);
  tela_ = {};
  linha_ = {};
}

// Saves the panel in four stages: refuse what is incomplete, gather the boxes into a FichaLista,
// write it through gravalista with a check for conflicts, and list the stored row again. Each
// refusal leaves before anything is written, so the order of the tests only decides which message
// the user sees first.
void listaequip::Command4_Click() {
  const EstradaBalsa& e = estrada();
  auto recusa = [](const char* texto) {
    common::exibemensagem(QString::fromUtf8(texto));
    return;
  };
  if (!podegravar()) return;
  if (e.numeronavio < 1) return recusa("Escolha um Navio por favor");
  if (conn->recordset().count() == 0) return recusa("Escolha uma Balsa por favor");
  if (e.ordemlista < 1) return recusa("Selecione uma Ordem de Serviço Por Favor");
  bool tipo = false;
  for (QRadioButton* o : Option1) tipo = tipo || o->isChecked();
  if (!tipo) return recusa("Selecione o Tipo Por Favor");
  const std::optional<QDateTime> atendimento = common::readDayMonthYear(t[11]->text());
  if (t[11]->text().trimmed().isEmpty() || !atendimento || !atendimento->date().isValid()) {
    recusa("Entre a Data Por Favor");
    t[11]->setFocus();
    return;
  }
  // A box that quantidade reads as 0 or less is rewritten as 0 before the boxes are copied, so a
  // -3 is passed on as 0. Positive texts stay as typed.
  for (int i : {6, 7, 20, 18})
    if (quantidade(t[i]->text()) <= 0) t[i]->setText(QStringLiteral("0"));
  FichaLista f;
  f.navio = e.numeronavio;
  f.balsa = e.numerobalsa;
  f.ordem = e.ordemlista;
  f.ordemretirada = Text1->text();
  // Filed under the box number, not the position in the table, so f.caixa[11] is the service day
  // whatever the order of kCaixasLista. caixa must be long enough for the highest indice.
  for (const CaixaLista& c : kCaixasLista) f.caixa[size_t(c.indice)] = t[c.indice]->text();
  f.casulo = Check3D1[0]->isChecked();
  f.pintura = Check3D1[1]->isChecked();
  f.reparo = Check3D1[2]->isChecked();
  f.limpeza = Check3D1[3]->isChecked();
  f.cliente = common::shared().codigoselecionado;
  f.fechado = Encerra->isChecked();
  f.emprestimo = Option1[0]->isChecked();
  f.locacao = Option1[1]->isChecked();
  f.efetivado = Option1[2]->isChecked();
  f.previo = Option1[3]->isChecked();
  f.condenada = Option1[4]->isChecked();
  f.egpancp = Check3D5->isChecked();
  f.pt = Check3D2->isChecked();
  f.cp = Check3->isChecked();
  f.pan = Check2->isChecked();
  // Narrows the lists grid to the checklist being saved. The raft's other checklists come back
  // when the raft is double-clicked again, through listalistas.
  const auto estalista = [&] {
    Data2->setRecordSource(kListas + QStringLiteral("AND ORDEM = ? ORDER BY [DATA ATENDIMENTO] DESC"),
                           {e.numeronavio, e.numerobalsa, e.ordemlista});
    Data2->refresh();
  };
  // A checklist the panel loaded takes only what its user changed.
  const QString chave = chavelista(f.navio, f.balsa, f.ordem);
  GravacaoLista g;
  // The first function writes, given the row tela_ holds for this key, and reports the conflict it
  // met. The second puts the stored row into the panel and remembers it, so that another try
  // starts from there. g is declared outside because its state and row are used after the call. A
  // false answer ends the save with no message from here.
  if (!common::gravaperguntando(
          tela_.forSave(chave),
          [&](const std::optional<db::LoadedRow>& lido) {
            g = gravalista(common::bnc5(), common::bnc(), f, windowTitle(), lido);
            return g.conflito;
          },
          [&] {
            estalista();
            db::RecordSet& rs = Data2->recordset();
            if (rs.count() == 0) return;
            rs.moveFirst();
            mostralista(rs);
            Encerra->setChecked(db::toFlag(rs.value(QStringLiteral("fechado"))));
            tela_.loaded(chave, db::loadedRow(rs));
            tomamostrados(tela_.row, ui::clock().today(), Check3D1);
          }))
    return;
  if (g.estado == ListaGravada::Encerrada) {
    Table3->setEnabled(false);
    common::exibemensagem(QStringLiteral("Ordem Encerrada Impossivel Alterar!!"));
    return;
  }
  // The row handed back by the save replaces the one remembered, so a second save without
  // reopening the list compares with what the first one stored and not with the values before it.
  tela_.loaded(chave, g.linha);
  estalista();
  common::exibemensagem(QStringLiteral("Pronto!"));
  listaequipamentos();
}

// Closes the checklist in the table first and then brings the box, tela_ and the grids in line.
// Only the three key numbers are passed on, so edits in the panel that were not saved are not
// written by this.
void listaequip::Command8_Click() {
  if (Encerra->isChecked()) return;
  if (!podegravar()) return;
  const EstradaBalsa& e = estrada();
  encerralista(common::bnc5(), e.numeronavio, e.numerobalsa, e.ordemlista);
  Encerra->setChecked(true);
  // The key test keeps the closed mark off another checklist's row, for instance when a raft was
  // chosen in Table2 but no list of it was opened. Without the update the next save would compare
  // with the open state.
  if (tela_.key == chavelista(e.numeronavio, e.numerobalsa, e.ordemlista)) tela_.row.take(QStringLiteral("fechado"), true);
  Data2->refresh();
  Data1->refresh();
  Table3->setEnabled(false);
  common::exibemensagem(QStringLiteral("Ordem foi Encerrada"));
}

// Whether the list is closed is asked of the table through listaencerrada, as the Encerra tick may
// not have been saved yet. The checks come before the questions, so no cost centre is asked for in
// vain.
void listaequip::Command5_Click() {
  const EstradaBalsa& e = estrada();
  db::RecordSet& listas = Data2->recordset();
  if (listas.count() == 0) return;
  if (!podegravar()) return;
  if (!listaencerrada(common::bnc5(), e.numeronavio, e.numerobalsa, e.ordemlista)) {
    common::exibemensagem(QStringLiteral("Lista Ainda Não Encerrada!!"));
    return;
  }
  if (Data1->recordset().count() == 0) return;
  // baixaragora1 starts at the recordset's position, so without this move the lines above the
  // current one would be left out.
  Data1->recordset().moveFirst();
  if (!pergunta(QStringLiteral("Confirme!!"), false)) return;
  common::exibemensagem(QStringLiteral("Entre o Centro de Custo!"));
  // textoaux hands the cost centre to baixaragora1, which takes no arguments. An empty text or a
  // single dot counts as cancelled, and nothing is written off.
  common::shared().textoaux = common::escolhecusto();
  const QString centro = common::shared().textoaux;
  if (centro.isEmpty() || centro == QStringLiteral(".")) {
    common::exibemensagem(QStringLiteral("Ação Cancelada"));
    return;
  }
  baixaragora1();
}

// Writes the equipment the grid shows off the stock, under the cost centre
// in textoaux, all or nothing.
void listaequip::baixaragora1() {
  // The IDs are collected first and then passed in one call. From position 0 with three lines
  // listed, i runs through 0, 1 and 2; a position below 0 is raised to 0. If the grid is narrowed
  // to one code, only that code's lines are taken.
  QList<int> ids;
  db::RecordSet& rs = Data1->recordset();
  for (int i = std::max(rs.position(), 0); i < rs.count(); ++i) {
    rs.setBookmark(i);
    ids.append(int(db::toInteger(rs.value(QStringLiteral("ID")))));
  }
  // Passed by address so that, after an error, the message can name the step reached. The error
  // ends here, and the grid is refreshed either way to show what is stored.
  int passo = 0;
  try {
    baixaequipamentos(common::bnc5(), common::bnc(), ids, common::shared().codigoselecionado, common::shared().textoaux,
                      ui::clock().today(), &passo);
  } catch (const platform::NumberedError& x) {
    ui::dialogs().msgBox(QStringLiteral("Erro: %1 na linha..: %2 - %3").arg(x.number()).arg(passo).arg(platform::errorText(x)), ui::vbOKOnly, QString());
  }
  Data1->refresh();
}

void listaequip::consinv_Click() {
  Text2->clear();
  // The box is in no layout, so it is centred for the window's current size each time it opens: in
  // a form 1340 wide, a box 360 wide goes to x = 490.
  vbActiveContainer1->move((width() - vbActiveContainer1->width()) / 2, (height() - vbActiveContainer1->height()) / 2);
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  Text2->setFocus();
}

// Finds the raft of an invoice header of the ship in hand and chooses it
// as a double-click on the rafts grid would.
void listaequip::CommandXPFree7_Click() {
  EstradaBalsa& e = estrada();
  const std::optional<int> balsa = balsadoinvoice(common::bnc5(), int(company::numeroinicial(Text2->text())), e.numeronavio);
  if (!balsa) {
    common::exibemensagem(QStringLiteral("Invoice Não Localizado!!"), 48, common::shared().titulomsg);
    vbActiveContainer1->hide();
    return;
  }
  listabalsas();
  db::RecordSet& rs = conn->recordset();
  if (rs.count() == 0) {
    common::exibemensagem(QStringLiteral("não ha balsas para este invoice!!"), 48, common::shared().titulomsg);
    return;
  }
  int linha = 0;
  for (int i = 0; i < rs.count(); ++i) {
    rs.setBookmark(i);
    if (db::toInteger(rs.value(QStringLiteral("balsa numero"))) == *balsa) linha = i;
  }
  // The row must be set first, because Table2_DblClick takes the raft from the grid's current
  // index. That also moves the recordset back from its last row, where the search left it.
  Table2->setRow(linha);
  Table2_DblClick();
  vbActiveContainer1->hide();
}

void listaequip::Command1_Click() {
  // The service form gets its day through estrada().dataservico, so it opens only when box 11
  // holds a readable date. Otherwise today is put in the box and the user has to press the button
  // again.
  const std::optional<QDateTime> data = common::readDayMonthYear(t[11]->text());
  if (!t[11]->text().trimmed().isEmpty() && data && data->date().isValid()) {
    estrada().dataservico = data->date();
    ui::forms().show(QStringLiteral("servbalsas"), ui::ShowMode::Modal);
    ui::forms().unload(QStringLiteral("servbalsas"));
    return;
  }
  common::exibemensagem(QStringLiteral("Por Favor Entre a data do Atendimento!"), 48, common::shared().titulomsg);
  t[11]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  t[11]->setFocus();
}

void listaequip::t_GotFocus(int Index) {
  // Puts the prefix EN in an empty code box and the cursor after it with nothing selected, so that
  // typing 0012 gives EN0012 instead of replacing the prefix. Leaving the box with EN alone makes
  // t_LostFocus open the materials list.
  if (Index != 25) return;
  QLineEdit* e = t[25];
  if (e->text().isEmpty()) e->setText(QStringLiteral("EN"));
  e->deselect();
  e->setCursorPosition(int(e->text().size()));
}

// Does a different job for each box: 11 and 21 have their date reformatted, 25 looks up a code or
// opens the materials list, and 24 writes the entry row. The row's own box 24 is in m, which this
// handler is not bound to; CommandXPFree1_Click asks for the write by calling it with 24.
void listaequip::t_LostFocus(int Index) {
  EstradaBalsa& e = estrada();
  if (Index == 11 || Index == 21) {
    QString texto = t[Index]->text();
    t[Index]->setText(common::formatadata(texto));
    return;
  }
  if (Index == 25) {
    const QString codigo = t[25]->text();
    const QVariant guardado = common::configuracoes().configuracao[29];
    const QString acesso = db::isNull(guardado) ? QString() : guardado.toString();
    // A code of two characters is taken as a nivel and lists its materials; one equal to
    // configuracao[29] lists all of them, and equality wins when both hold. If that setting is
    // NULL or empty only the length counts, so EN opens the list and EN0012 goes on to
    // procuralinha.
    if (codigo.size() == 2 || (!acesso.isEmpty() && codigo == acesso)) {
      if (codigo.size() == 2 && codigo != acesso)
        Data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS WHERE nivel = ? ORDER BY [PRODUTO E PECAS]"), {codigo});
      else
        Data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS ORDER BY [PRODUTO E PECAS]"));
      Data4->refresh();
      panserv->move((gr->width() - panserv->width()) / 2, (gr->height() - panserv->height()) / 2);
      panserv->show();
      panserv->raise();
      Table1->setFocus();
      return;
    }
    procuralinha(codigo);
    return;
  }
  if (Index == 24) {
    if (!podegravar()) return;
    LinhaEquipamento l;
    l.navio = e.numeronavio;
    l.balsa = e.numerobalsa;
    l.ordem = e.ordemlista;
    l.codigo = t[25]->text();
    l.descricao = t[26]->text();
    l.unidade = t[30]->text();
    l.encontrado = quantidade(m[27]->text());
    l.substituido = quantidade(m[28]->text());
    l.completado = quantidade(m[29]->text());
    l.devolver = quantidade(m[31]->text());
    l.retirado = quantidade(m[23]->text());
    l.total = quantidade(m[24]->text());
    l.validade = t[22]->text();
    // Price and English text have no box in the row; they are what procuralinha last found, so the
    // code has to be looked up before the line is written.
    l.unitario = unitario_;
    l.ingles = ingles_;
    const std::optional<QDateTime> data = common::readDayMonthYear(t[11]->text());
    if (data && data->isValid()) l.lancamento = *data;
    // A line the entry row looked up takes only what its user changed.
    GravacaoEquipamento g;
    // The key is built from the values about to be written, so that a row remembered for another
    // code is not used for the comparison. On a conflict procuralinha fills the entry row from the
    // table again and remembers that version.
    if (!common::gravaperguntando(
            linha_.forSave(chavelinha(l.navio, l.balsa, l.ordem, l.codigo)),
            [&](const std::optional<db::LoadedRow>& lido) {
              g = gravaequipamento(common::bnc5(), l, lido);
              return g.conflito;
            },
            [&] { procuralinha(l.codigo); }))
      return;
    if (!g.gravada) {
      common::exibemensagem(QStringLiteral("Selecione uma Ordem de Serviço Por Favor"));
      return;
    }
    linha_ = {};  // the entry row is emptied
    listaequipamentos(l.codigo);
    // Comes last because it empties box 25 and then gives it the focus, which makes t_GotFocus put
    // EN back for the next line.
    limpaentrada();
  }
}

// Shows the material of that code in the entry row, with the quantities of
// the checklist's line of it when there is one.
void listaequip::procuralinha(const QString& codigo) {
  // The material is read first and the checklist's line second, so the line's own price and
  // English text replace the material's. A code found only among the materials keeps the
  // quantities already in the boxes; a code found in neither sets them to 0 and drops price and
  // text.
  const EstradaBalsa& e = estrada();
  const QString chave = chavelinha(e.numeronavio, e.numerobalsa, e.ordemlista, codigo);
  const std::optional<MaterialLista> material = lematerial(common::bnc(), codigo);
  if (material) {
    t[26]->setText(material->descricao);
    t[30]->setText(material->unidade);
    unitario_ = material->unitario;
    ingles_ = material->ingles;
  }
  listaequipamentos(codigo);
  const std::optional<LinhaEquipamento> linha =
      leequipamento(common::bnc5(), e.numeronavio, e.numerobalsa, e.ordemlista, codigo);
  if (linha) {
    linha_.loaded(chave, linha->lido);
    m[31]->setText(company::textolocal(linha->devolver));
    m[27]->setText(company::textolocal(linha->encontrado));
    m[28]->setText(company::textolocal(linha->substituido));
    m[29]->setText(company::textolocal(linha->completado));
    m[23]->setText(company::textolocal(linha->retirado));
    m[24]->setText(company::textolocal(linha->total));
    t[22]->setText(linha->validade);
    unitario_ = linha->unitario;
    ingles_ = linha->ingles;
    return;
  }
  // Notes under this key that no line was found, so linha_ no longer stands for the code looked up
  // before.
  linha_.opened(chave);
  if (!material) {
    ingles_.clear();
    for (int i : kQuantidades) m[i]->setText(QStringLiteral("0"));
    t[22]->clear();
    unitario_ = db::Money();
  }
}

void listaequip::limpaentrada() {
  ingles_.clear();
  t[25]->clear();
  t[26]->clear();
  for (int i : kQuantidades) m[i]->setText(QStringLiteral("0"));
  t[22]->clear();
  t[25]->setFocus();
}

void listaequip::CommandXPFree1_Click() { t_LostFocus(24); }

void listaequip::CommandXPFree2_Click() {
  const EstradaBalsa& e = estrada();
  if (e.ordemlista <= 0) return;
  if (!podegravar()) return;
  // Unlike in Command3_Click, a message here does not end the routine: the grid is refreshed in
  // both cases and shows the lines that are left.
  if (const std::optional<QString> fica =
          retirasemmovimento(common::bnc5(), common::bnc(), e.numeronavio, e.numerobalsa, e.ordemlista,
                             common::shared().codigoselecionado, ui::clock().today()))
    common::exibemensagem(textolistasemmovimento(*fica));
  Data1->refresh();
}

void listaequip::Table1_DblClick() {
  db::RecordSet& rs = Data4->recordset();
  if (rs.count() > 0) {
    if (Table1->currentIndex().isValid()) rs.setBookmark(Table1->currentIndex().row());
    // Takes the first column by position, and the query selects *, so the product code must stay
    // the first column of MATERIAIS. The focus goes back to box 25, and leaving it runs the lookup
    // in t_LostFocus.
    if (!rs.eof() && !rs.bof()) t[25]->setText(rs.value(0).toString());
  }
  panserv->hide();
  t[25]->setFocus();
}

// An arrow key released in the equipment grid sends it an Enter.
void listaequip::Table3_KeyUp(int& KeyCode, int) {
  if (KeyCode >= ui::vbKeyLeft && KeyCode <= ui::vbKeyDown) common::enviatecla(ui::vbKeyReturn, true);
}

void listaequip::Table3_DblClick() {
  db::RecordSet& rs = Data1->recordset();
  if (rs.count() == 0 || !Table3->currentIndex().isValid()) return;
  // ID is read from the recordset, so it is first moved to the clicked row; without this another
  // line could be deleted.
  rs.setBookmark(Table3->currentIndex().row());
  if (!pergunta(QStringLiteral("Deseja Excluir??"), false)) return;
  if (!podeexcluir()) return;
  if (const std::optional<QString> fica =
          excluiequipamento(common::bnc5(), common::bnc(), int(db::toInteger(rs.value(QStringLiteral("ID")))),
                            common::shared().codigoselecionado, ui::clock().today()))
    common::exibemensagem(textolistasemmovimento(*fica));
  Data1->refresh();
}

}  // namespace marine
