/*
 * Builds the product register and handles its loading, activation and closing. The constructor
 * creates the fields, four grids with a data control each, and four floating panels that start
 * hidden, then connects the handlers. Form_Load fills the lists in numbered steps that go on after
 * a failure, and Form_Activate opens the product whose code another form left in
 * codigoselecionado. The boxes live in indexed arrays, t for text, m for numbers, L for captions
 * and ch for marks, so handlers and other code find a field by its index, which does not follow
 * its place on the screen.
 */
#include "registers/materiais/materiais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/step_runner.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/twips.h"
#include "registers/amount_boxes.h"
#include "registers/code_box.h"
#include "registers/form_menus.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/step_error.h"
#include "registers/stock_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"

namespace registers {
namespace {

// The units every list offers after those of UNIDADES.
const char* const kUnidades[] = {"KG", "Un", "PÇ", "CJ", "L", "G", "M", "M³", "M²", "Cm³", "Kgf"};

// The boxes of the reset panel, by index.
const char* const kLimpezas[] = {"Apagar Quantidades de Estoque",
                                 "Apagar Notas de Compra",
                                 "Apagar Movimento de Estoque",
                                 "Apagar Pedidos de Compras",
                                 "Contas a Pagar",
                                 "Contas a Receber",
                                 "Comissões de Venda"};

}  // namespace

materiais::materiais() : ui::FormBase(QStringLiteral("materiais")) {
  // The caption comes with the first activation.
  setReactivatesAfterModal(true);
  resize(1180, 640);
  data4 = new db::DataControl(this);
  lotes = new db::DataControl(this);
  dados = new db::DataControl(this);
  data1 = new db::DataControl(this);
  // The four controls share one connection key, set here before any of them is given a record
  // source.
  for (db::DataControl* d : {data4, lotes, dados, data1}) d->setConnectionKey(common::chave::BNC);

  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("opc"));
  novo = itemmenu(opcoes, "novo", "&Novo ", QKeySequence(Qt::Key_F3));
  salva = itemmenu(opcoes, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  consult = itemmenu(opcoes, "consult", "&Consultar", QKeySequence(Qt::Key_F9));
  exclui = itemmenu(opcoes, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  limpext = itemmenu(opcoes, "limpext", "Limpar Todo o Estoque");
  sai = itemmenu(opcoes, "sai", "Sa&ir", QKeySequence(Qt::Key_F12));
  QMenu* imprimir = barra->addMenu(QStringLiteral("Imprimir"));
  imprimir->setObjectName(QStringLiteral("imprimir"));
  listoq = itemmenu(imprimir, "listoq", "Lista de Estoque");
  postoq = itemmenu(imprimir, "postoq", "Posição de Estoque no Ano");
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* campos = new QGridLayout;
  campos->setHorizontalSpacing(8);
  campos->setVerticalSpacing(1);
  // A box under its caption, at a place of the grid of fields.
  const auto poe = [&](int legenda, const char* texto, QWidget* caixa, int linha, int coluna, int largura = 1) {
    // Each logical row takes two grid rows, the caption above and the box below. Row 2, column 3
    // puts the caption at grid row 4 and the box at grid row 5, and both span the same number of
    // columns.
    QLabel* l = b.add(L, legenda, gr);
    l->setText(QString::fromUtf8(texto));
    campos->addWidget(l, linha * 2, coluna, 1, largura);
    campos->addWidget(caixa, linha * 2 + 1, coluna, 1, largura);
  };
  // A limit of 0 leaves the box at Qt's own maximum length, as for t[9].
  const auto texto = [&](int i, int limite) {
    QLineEdit* e = b.add(t, i, gr);
    if (limite > 0) e->setMaxLength(limite);
    return e;
  };
  const auto numero = [&](int i) {
    ui::MaskedEdit* e = b.add(m, i, gr);
    e->setAlignment(Qt::AlignRight);
    return e;
  };
  const auto marca = [&](QCheckBox* c, const char* texto, int linha, int coluna) {
    // A check box carries its own text, so it goes straight to the lower grid row of the pair and
    // lines up with the boxes beside it. Logical row 2 gives grid row 5.
    c->setText(QString::fromUtf8(texto));
    campos->addWidget(c, linha * 2 + 1, coluna);
  };

  poe(0, "Código", texto(0, 5), 0, 0);
  avisacodigolongo(*t[0], QStringLiteral("O Código do Produto"));
  // The spans of this row add up to the eight columns of the grid: 1 for the code, 3 and 3 for the
  // two descriptions, 1 for the unit.
  poe(1, "Descrição", texto(1, 250), 0, 1, 3);
  poe(2, "Descrição em Inglês", texto(13, 250), 0, 4, 3);
  QComboBox* unidade = b.add(C, 0, gr);
  // Only units in the list can be chosen. Form_Load fills it, from the table first and then from
  // kUnidades.
  unidade->setEditable(false);
  poe(3, "Unidade Medida", unidade, 0, 7);

  poe(4, "CSit Tributaria", texto(2, 5), 1, 0);
  // The code box and its "..." button share one grid cell through this holder. The box is created
  // under gr, and adding it to the holder's layout moves it under ncm.
  auto* ncm = new QWidget(gr);
  auto* linhancm = new QHBoxLayout(ncm);
  linhancm->setContentsMargins(0, 0, 0, 0);
  linhancm->setSpacing(2);
  linhancm->addWidget(texto(3, 9), 1);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), ncm);
  CommandXPFree2->setText(QStringLiteral("..."));
  // The width is measured from the font, the text plus 16 pixels, so the dots still fit when the
  // font changes.
  CommandXPFree2->setFixedWidth(CommandXPFree2->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
  linhancm->addWidget(CommandXPFree2);
  poe(5, "Patrimonio/NCM", ncm, 1, 1);
  poe(6, "CEST", texto(10, 10), 1, 2);
  poe(7, "GTIN:", texto(5, 14), 1, 3);
  poe(8, "Numero Série", texto(8, 50), 1, 4);
  poe(9, "Pendência", texto(4, 4), 1, 5);
  poe(10, "Pedidos", texto(9, 0), 1, 6);
  poe(11, "Peso Unitário", numero(0), 1, 7);

  // Caption 12 belongs to m[1]. L_Click tests for that number, so renumbering the captions would
  // break the unlocking of this box.
  poe(12, "Em Estoque", numero(1), 2, 0);
  poe(13, "Máxima", numero(2), 2, 1);
  poe(14, "Mínima", numero(3), 2, 2);
  poe(15, "Acúmullo", numero(4), 2, 3);
  poe(16, "Data Cadastro", texto(6, 10), 2, 4);
  poe(17, "Data Atualização", texto(7, 10), 2, 5);
  marca(b.add(ch, 0, gr), "Paga Comis", 2, 6);
  marca(b.add(ch, 1, gr), "Desc Autoriz", 2, 7);

  poe(18, "Unitário", numero(5), 3, 0);
  poe(19, "Financeiro", numero(6), 3, 1);
  poe(20, "Reposição", numero(7), 3, 2);
  poe(21, "Custo Médio", numero(8), 3, 3);
  poe(22, "% Lucro", numero(13), 3, 4);
  poe(23, "Mínimo Sugerido", numero(12), 3, 5);
  marca(b.add(ch, 2, gr), "Baixa Automatica", 3, 6);
  poe(24, "C.C:", texto(11, 15), 3, 7);

  poe(25, "IcmsST %", numero(9), 4, 0);
  // Check1 and Check2 stand outside the ch array, so a change in them does not reach ch_Click.
  Check1 = b.add<QCheckBox>(QStringLiteral("Check1"), gr);
  marca(Check1, "IcmsST", 4, 1);
  poe(26, "Alic.", numero(10), 4, 2);
  poe(27, "% Trib", numero(11), 4, 3);
  poe(28, "IPI", numero(14), 4, 4);
  Check2 = b.add<QCheckBox>(QStringLiteral("Check2"), gr);
  marca(Check2, "Disp na Internet", 4, 5);
  poe(29, "CST IBS/CBS", texto(14, 3), 4, 6);
  poe(30, "cClassTrib", texto(15, 6), 4, 7);
  poe(31, "Ativ. Simples", texto(16, 2), 5, 0);
  poe(32, "Origem", texto(17, 1), 5, 1);
  for (int c = 0; c < 8; ++c) campos->setColumnStretch(c, 1);

  // The design leaves these three to code.
  for (int i : {1, 4, 12}) m[i]->setEnabled(false);
  // The prices and the costs.
  ui::setNumberBoxes({m[5], m[6], m[7], m[8], m[12]}, ui::NumberBox::Amount);
  // The box is hidden, not left out, so index 11 still exists for code that goes through t.
  t[11]->hide();

  auto* frameLotes = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  frameLotes->setTitle(QStringLiteral("Lotes de Compra"));
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), frameLotes);
  DBGrid1->setDataSource(lotes);
  (new QVBoxLayout(frameLotes))->addWidget(DBGrid1);
  auto* frameMovimento = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  frameMovimento->setTitle(QStringLiteral("Movimento de Estoque"));
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), frameMovimento);
  CommandXPFree1->setText(QStringLiteral("Clique aqui para ver o Movimento de Estoque"));
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), frameMovimento);
  DBGrid2->setDataSource(dados);
  auto* movimento = new QVBoxLayout(frameMovimento);
  movimento->addWidget(CommandXPFree1);
  movimento->addWidget(DBGrid2, 1);
  auto* grades = new QHBoxLayout;
  grades->addWidget(frameLotes, 1);
  grades->addWidget(frameMovimento, 1);
  auto* g = new QVBoxLayout(gr);
  g->addLayout(campos);
  g->addLayout(grades, 1);

  // The product search panel, over the fields.
  painelx = b.add<ui::FloatingPanel>(QStringLiteral("painelx"), gr);
  painelx->setCaption(QStringLiteral("Pesquisa de Produtos"));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), painelx);
  Option3 = b.add<QRadioButton>(QStringLiteral("Option3"), painelx);
  Option3->setText(QStringLiteral("Ordem Código"));
  Option4 = b.add<QRadioButton>(QStringLiteral("Option4"), painelx);
  Option4->setText(QStringLiteral("Ordem Alfabetica"));
  tab3 = b.add<ui::DataGrid>(QStringLiteral("tab3"), painelx);
  tab3->setDataSource(data4);
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(Text1, 1);
  filtro->addWidget(Option3);
  filtro->addWidget(Option4);
  auto* pesquisa = new QVBoxLayout(painelx);
  pesquisa->addLayout(filtro);
  pesquisa->addWidget(tab3, 1);
  painelx->resize(620, 380);
  painelx->hide();

  // The NCM panel.
  vbA1 = b.add<ui::FloatingPanel>(QStringLiteral("vbA1"), this);
  // This panel and the two after it are children of the form, while painelx is a child of gr and
  // is therefore hidden or disabled together with it.
  vbA1->setCaption(QStringLiteral("Cadastro de NCM"));
  auto* linhas = new QGridLayout;
  const char* const rotulos[] = {"Código:", "Descrição", "Cest"};
  const int limites[] = {12, 250, 12};
  // The captions and length limits are parallel arrays, matched by index: Text2[1] is "Descrição"
  // with 250 characters. The rate is added after the loop because its box is a MaskedEdit and not
  // part of Text2.
  for (int i = 0; i < 3; ++i) {
    auto* l = b.add<QLabel>(QStringLiteral("Label3(%1)").arg(i), vbA1);
    l->setText(QString::fromUtf8(rotulos[i]));
    linhas->addWidget(l, 0, i);
    b.add(Text2, i, vbA1)->setMaxLength(limites[i]);
    linhas->addWidget(Text2[i], 1, i);
  }
  auto* alicota = b.add<QLabel>(QStringLiteral("Label3(3)"), vbA1);
  alicota->setText(QStringLiteral("Alicota"));
  linhas->addWidget(alicota, 0, 3);
  Mask1 = b.add<ui::MaskedEdit>(QStringLiteral("Mask1"), vbA1);
  Mask1->setAlignment(Qt::AlignRight);
  linhas->addWidget(Mask1, 1, 3);
  Command2 = b.add<QPushButton>(QStringLiteral("Command2"), vbA1);
  Command2->setText(QStringLiteral("Cadastrar"));
  linhas->addWidget(Command2, 1, 4);
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), vbA1);
  CommandXPFree3->setText(QStringLiteral("Pesquisar"));
  linhas->addWidget(CommandXPFree3, 1, 5);
  linhas->setColumnStretch(1, 3);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbA1);
  DataGrid1->setDataSource(data1);
  // The rate as amounts show: two decimals, decimal comma.
  DataGrid1->setColumns({{.field = QStringLiteral("alicotanac"), .format = ui::DataGrid::Amount}}, ui::DataGrid::Fields::All);
  auto* painelncm = new QVBoxLayout(vbA1);
  painelncm->addLayout(linhas);
  painelncm->addWidget(DataGrid1, 1);
  vbA1->resize(720, 380);
  vbA1->hide();

  // The year panel.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), this);
  vbActiveContainer1->setCaption(QStringLiteral("Posição de Estoque no Ano"));
  auto* ano = b.add<QLabel>(QStringLiteral("Label2"), vbActiveContainer1);
  ano->setText(QStringLiteral("Ano:"));
  Text3 = b.add<QLineEdit>(QStringLiteral("Text3"), vbActiveContainer1);
  Text3->setMaxLength(4);
  auto* exemplo = b.add<QLabel>(QStringLiteral("Label4"), vbActiveContainer1);
  exemplo->setText(QStringLiteral("Exemplo 2014"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), vbActiveContainer1);
  CommandXPFree4->setText(QStringLiteral("OK"));
  auto* painelano = new QGridLayout(vbActiveContainer1);
  painelano->addWidget(ano, 0, 0);
  painelano->addWidget(Text3, 0, 1);
  painelano->addWidget(CommandXPFree4, 0, 2);
  painelano->addWidget(exemplo, 1, 1, 1, 2);
  vbActiveContainer1->resize(300, 110);
  vbActiveContainer1->hide();

  // The reset panel.
  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"), this);
  vbActiveContainer2->setCaption(QStringLiteral("Limpar Todo o Estoque"));
  auto* painellimpa = new QVBoxLayout(vbActiveContainer2);
  // The bound must equal the number of entries in kLimpezas. A box's index is its only link to
  // what it clears, so reordering the texts alone would change what each box appears to do.
  for (int i = 0; i < 7; ++i) {
    b.add(Check3, i, vbActiveContainer2)->setText(QString::fromUtf8(kLimpezas[i]));
    painellimpa->addWidget(Check3[i]);
  }
  auto* aviso = b.add<QLabel>(QStringLiteral("Label5"), vbActiveContainer2);
  aviso->setText(QStringLiteral("Esta ação é Irreversível"));
  painellimpa->addWidget(aviso);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), vbActiveContainer2);
  Command1->setText(QStringLiteral("Confirmar"));
  painellimpa->addWidget(Command1);
  vbActiveContainer2->resize(320, 300);
  vbActiveContainer2->hide();

  // Handlers.
  b.onClick(novo, &materiais::novo_Click);
  b.onClick(salva, &materiais::salva_Click);
  b.onClick(consult, &materiais::consult_Click);
  b.onClick(exclui, &materiais::exclui_Click);
  b.onClick(limpext, &materiais::limpext_Click);
  b.onClick(sai, [this] { closeForm(); });
  b.onClick(postoq, &materiais::postoq_Click);
  b.onClick(L, &materiais::L_Click);
  b.onGotFocus(t, &materiais::t_GotFocus);
  // KeyCode is passed by reference, so navegaseta can alter the key before the box handles it. The
  // number boxes get the same arrow handling.
  b.onKeyDown(t, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(t, &materiais::t_KeyPress);
  b.onLostFocus(t, &materiais::t_LostFocus);
  b.onGotFocus(m, [this](int Index) { ui::selectOnFocus(m[Index], ui::FocusSelection::WholeText); });
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onKeyPress(m, &materiais::m_KeyPress);
  b.onLostFocus(m, &materiais::m_LostFocus);
  b.onKeyPress(C, &materiais::C_KeyPress);
  b.onChange(ch, &materiais::ch_Click);
  b.onKeyPress(DBGrid1, [this](int& KeyAscii) {
    if (KeyAscii == ui::vbKeyEscape) closeForm();
  });
  b.onGotFocus(Text1, [this] { ui::selectOnFocus(Text1, ui::FocusSelection::WholeText); });
  b.onChange(Text1, &materiais::Text1_Change);
  b.onKeyPress(Text1, &materiais::Text1_KeyPress);
  // toggled fires for the button that goes off as well as for the one that goes on. Without the
  // test, choosing "Ordem Alfabetica" would also run the handler of "Ordem Código".
  connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option3_Click();
  });
  connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
    if (on) Option4_Click();
  });
  b.onDblClick(tab3, &materiais::tab3_DblClick);
  b.onKeyPress(tab3, &materiais::tab3_KeyPress);
  b.onClick(CommandXPFree2, &materiais::CommandXPFree2_Click);
  b.onLostFocus(Text2, &materiais::Text2_LostFocus);
  b.onKeyPress(Text2, &materiais::Text2_KeyPress);
  b.onClick(Command2, &materiais::Command2_Click);
  b.onClick(CommandXPFree3, &materiais::CommandXPFree3_Click);
  b.onDblClick(DataGrid1, &materiais::DataGrid1_DblClick);
  b.onClick(CommandXPFree1, &materiais::CommandXPFree1_Click);
  b.onClick(CommandXPFree4, &materiais::CommandXPFree4_Click);
  b.onClick(Command1, &materiais::Command1_Click);
  b.onKeyPress(Mask1, [this](int& KeyAscii) { teclavalor(*this, *Mask1, KeyAscii, false); });
  declaranumeros();

  auto* layout = new QVBoxLayout(this);
  // The menu bar and gr are the only things this layout manages. The three panels owned by the
  // form stay outside it, so they float over the fields and keep the sizes set above.
  layout->setMenuBar(barra);
  layout->addWidget(gr);
}

// The steps are queued and then run in order. Their numbers go into the error notice, so a step
// should keep its number when others are added or removed.
void materiais::Form_Load() {
  const db::Connection& bnc = common::bnc();
  common::Shared& s = common::shared();
  ui::StepRunner r;
  r.step(1, [&] { security::frameLoad(*this); })
      .step(3,
            [&] {
              // Only the height on the form changes. 720 twips are half an inch, or 48 pixels at
              // 96 dots per inch.
              painelx->move(painelx->x(), ui::twips(720));
              // A code left over from another form is dropped here, so that Form_Activate does not
              // open that product on a freshly loaded form.
              s.codigoselecionado.clear();
            })
      .step(4,
            [&] {
              db::RecordSet u = bnc.query(QStringLiteral("SELECT UNIDADE FROM UNIDADES ORDER BY UNIDADE"));
              // This leaves only the current step. The combo is not cleared then, and the later
              // steps still run.
              if (u.count() == 0) return;
              C[0]->clear();
              for (u.moveFirst(); !u.eof(); u.moveNext()) C[0]->addItem(u[0].text());
              C[0]->setCurrentIndex(0);
            })
      .step(5, [&] { preenchecest(bnc); })
      .step(6,
            [&] {
              data4->setRecordSource(QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {QString()});
              data4->refresh();
              listalotes(*lotes, QString());
            })
      .step(7, [&] { common::limpatela(*this); })
      .step(8,
            [&] {
              // These units are appended without a clear, so those read from UNIDADES stay ahead
              // of them. A unit present in both places is listed twice. If the combo was empty
              // until now, "KG" lands at index 0 and is the one selected.
              for (const char* u : kUnidades) C[0]->addItem(QString::fromUtf8(u));
              C[0]->setCurrentIndex(0);
            })
      .step(9, [&] { listamovimentos(*dados, QString()); });
  r.run([](int passo, const platform::NumberedError& e) {
    // A failure is reported with its step number and the run goes on with the next step, so one
    // unreadable table does not keep the rest of the form from being prepared.
    avisaerro(passo, e);
    return ui::StepRunner::next();
  });
}

// Runs again when a modal window closes, as the constructor asked for, so a product picked in such
// a window is opened on return. The code box is emptied each time, even when no code is waiting
// and the method ends early.
void materiais::Form_Activate() {
  common::Shared& s = common::shared();
  setWindowTitle(QStringLiteral("Cadastro de Produtos -") + common::empresa().cnpjempresa);
  t[0]->clear();
  security::frameActivate(*this);
  if (s.codigoselecionado.isEmpty()) return;
  try {
    // The recordset is looked up by name and shared, so other code using "rsmateriais" sees the
    // product opened here. preencprod comes after it, once the product has been opened.
    abreproduto(db::sharedRecordSet(QStringLiteral("rsmateriais")), common::bnc(), s.codigoselecionado);
    preencprod();
  } catch (const std::exception& e) {
    // An error is reported as step 6 and does not leave the method, so the focus still goes to the
    // code box.
    avisaerro(6, e);
  }
  t[0]->setFocus();
}

// Neither argument is used, so this handler never cancels the closing. It records the exit with
// the code then in the box: "00012" gives "Saiu 00012", and an empty box gives just "Saiu ".
void materiais::Form_QueryUnload(int&, int) {
  security::frameQueryUnload();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu ") + t[0]->text(), windowTitle(),
                        QStringLiteral("false"));
}

// Only the screen is cleared and nothing is written. The focus is set afterwards, ready for a new
// code.
void materiais::novo_Click() {
  common::limpatela(*this);
  t[0]->setFocus();
}

void materiais::L_Click(int Index) {
  // Only the caption "Em Estoque" reacts. It unlocks the stock quantity, which the constructor
  // disabled; clicks on other captions do nothing.
  if (Index != 12) return;
  // Enabling has to come before the focus, because Qt gives no focus to a disabled widget.
  m[1]->setEnabled(true);
  m[1]->setFocus();
}

}  // namespace registers
