/*
 * Builds and runs the discharge-test sheet, where three extinguishers stand side by side as slots
 * 0 to 2 and a TracosEnsaio row decides what differs between agents. Leaving a text field looks up
 * the order or cylinder, leaving a result box computes and proposes a verdict, and the save reads
 * the sheet back through lefolha. Stored tests return through mostra, from the navigation bar over
 * enco2, the search panel over pesquisa, or a reload during a save. idensaio holds the stored test
 * on screen, 0 for a new one, and tela_ its row as loaded; the two must be changed together.
 */
#include "workshop/ensaiodesc/ensaiobase.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "registers/amount_boxes.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "security/rights.h"
#include "workshop/discharge_test_record.h"

namespace workshop {
namespace {

void avisa(const QString& texto) { common::exibemensagem(texto, 48, common::shared().titulomsg); }

// The hourglass while the save runs.
struct Ampulheta {
  Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  // The object lives inside the save's try block, so an exception runs this before the handler
  // shows its message.
  ~Ampulheta() { security::ponteiropadrao(); }
};

// aplicachave appends the agent key, so the CO2 sheet reads "Ensaio de Funcionamento de Extintor
// de: CO2".
const QString kCaptionFuncionamento = QStringLiteral("Ensaio de Funcionamento de Extintor de: ");

const char* const kSlots[] = {"Dados do Extintor de Incêndio (Prova)", "Dados do Extintor de Incêndio (Contra - Prova)",
                              "Dados do Extintor de Incêndio (Testemunha)"};
// These are read with fromLatin1, unlike kSlots, which goes through fromUtf8; an accented letter
// here would come out garbled.
const char* const kColunas[] = {"Prova", "Contra Prova", "Testemunha"};
const QString kNota = QStringLiteral("Nota: Ensaio realizado na posição normal de operação");

}  // namespace

// Keeps valor_ in step with the text while the user types. Text put there by exibe or on entering
// the box is shown under exibindo_ and skipped, otherwise the formatted figure would replace the
// full value.
CaixaResultado::CaixaResultado(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
    if (!exibindo_) valor_ = texto;
  });
}

// During editing the box shows the raw value, so a new number of places waits until the focus
// leaves.
void CaixaResultado::setCasas(int casas) {
  casas_ = casas;
  if (!editando_) exibe();
}

// In a box being edited, setText reaches valor_ through textChanged, as exibindo_ is off then.
// Elsewhere valor_ is set directly and the box shows its formatted form.
void CaixaResultado::setValor(const QString& valor) {
  if (editando_) {
    setText(valor);
  } else {
    valor_ = valor;
    exibe();
  }
}

void CaixaResultado::exibe() {
  exibindo_ = true;
  setText(mostraresultado(valor_, casas_));
  exibindo_ = false;
}

// Swaps the formatted figure for the full value, so the user edits what is really kept. When the
// focus returns from a menu, a popup or another window, editando_ is still set and the text is
// left as it was.
void CaixaResultado::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (!editando_) {
    editando_ = true;
    exibindo_ = true;
    setText(valor_);
    exibindo_ = false;
  }
  ui::selectOnFocus(this, ui::FocusSelection::WholeText);
}

void CaixaResultado::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // For these reasons the box stays in editing with its raw text; formatting it now would make the
  // user return to a rounded figure.
  switch (e->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return;  // the focus comes back to the box
    default:
      break;
  }
  editando_ = false;
  exibe();
}

// Maps each field of a slot to its index in t. The indices follow no formula, but 0 to 32 each
// appear once, which t_LostFocus relies on to tell slot and field from an index. The order fields
// are 0, 5 and 14 and the cylinder numbers 1, 12 and 19; t_KeyPress, t_LostFocus, the save and
// others also use some of these as literals, so a renumbering must reach them too.
const ensaiobase::Campos& ensaiobase::campos(int slot) {
  static const Campos c[] = {{0, 1, 2, 3, 6, 10, 4, 26, 27, 24, 22},
                             {5, 12, 11, 9, 7, 13, 8, 23, 21, 25, 28},
                             {14, 19, 18, 17, 15, 20, 16, 30, 29, 31, 32}};
  return c[slot];
}

// Creates the controls first and connects the handlers at the end, once the control arrays they
// refer to are filled.
ensaiobase::ensaiobase(const TracosEnsaio& tracos) : ui::FormBase(tracos.formulario), tracos_(tracos) {
  setWindowTitle(tracos.legendaprojeto);
  enco2 = new db::DataControl(this);
  enco2->setConnectionKey(QStringLiteral("BNC6"));
  nova = new db::DataControl(this);
  nova->setConnectionKey(QStringLiteral("BNC4"));
  // A record set apart from enco2, so that listing tests in the search panel does not move the
  // navigation bar's position.
  pesquisa = new db::DataControl(this);
  pesquisa->setConnectionKey(QStringLiteral("BNC6"));

  auto* barra = new QMenuBar(this);
  opcoes = barra->addMenu(QStringLiteral("&Opções"));
  nov = registers::itemmenu(opcoes, "nov", "Criar um Novo", tracos.novocomf3 ? QKeySequence(Qt::Key_F3) : QKeySequence());
  exclui = registers::itemmenu(opcoes, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  pesqr = registers::itemmenu(opcoes, "pesqr", "Pesquisar Relatório",
                              tracos.pesquisaantesdesalvar ? QKeySequence(Qt::Key_F9) : QKeySequence());
  salva = registers::itemmenu(opcoes, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  // Inserting before a null action appends. At this moment "&Salvar" is the last item, so the
  // search lands right after it; done after the next items were added, it would end up at the
  // bottom of the menu.
  if (!tracos.pesquisaantesdesalvar) {
    opcoes->removeAction(pesqr);
    opcoes->insertAction(nullptr, pesqr);
  }
  imprimi = registers::itemmenu(opcoes, "imprimi", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  fecha = registers::itemmenu(opcoes, "fecha", "&Fechar", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* folha = new QVBoxLayout(gr);
  folha->setContentsMargins(6, 4, 6, 4);
  // Captions are named Label1, Label2 and so on in order of creation, so a caption added in the
  // middle shifts the names of those after it.
  int rotulo = 0;
  const auto legenda = [&](QWidget* pai, const QString& texto) {
    auto* l = b.add<QLabel>(QStringLiteral("Label%1").arg(++rotulo), pai);
    l->setText(texto);
    return l;
  };

  // A field under its caption, two to a line of the grid.
  struct Campo {
    int indice;
    const char* legenda;
    int tamanho;
  };
  // Places field i in column i % 2, its caption on row (i / 2) * 2 and its box on the row below.
  // Field 5, for instance, has its caption on row 4 and its box on row 5, both in column 1.
  const auto poecampo = [&](QWidget* pai, QGridLayout* g, const Campo& c, int i) {
    g->addWidget(legenda(pai, QString::fromUtf8(c.legenda)), (i / 2) * 2, i % 2);
    QLineEdit* campo = b.add(t, c.indice, pai);
    campo->setMaxLength(c.tamanho);
    g->addWidget(campo, (i / 2) * 2 + 1, i % 2);
  };

  // The three extinguishers, their fields in tab order.
  auto* cilindros = new QHBoxLayout;
  folha->addLayout(cilindros);
  for (int s = 0; s < 3; ++s) {
    QGroupBox* quadro = b.add(GroupXPFree2, s, gr);
    quadro->setTitle(QString::fromUtf8(kSlots[s]));
    auto* g = new QGridLayout(quadro);
    g->setVerticalSpacing(2);
    const Campos& c = campos(s);
    // Each field as long as the column that stores it.
    const Campo lista[] = {{c.ordem, "Ordem de Serviço", 12}, {c.numero, "N. Cilindro", 15}, {c.patrimonio, "Patrimônio", 25},
                           {c.fabricacao, "Data Fabric.", 7}, {c.marca, "Marca", 80},        {c.capacidade, "C. Nominal", 20},
                           {c.selo, "Selo Lacre", 20}};
    for (int i = 0; i < 7; ++i) poecampo(quadro, g, lista[i], i);
    QPushButton* tres = b.add(CommandXPFree3, s, quadro);
    tres->setText(QStringLiteral("..."));
    tres->setToolTip(QStringLiteral("Cilindro propelente"));
    tres->setVisible(tracos.gravapropelente);
    // Seven fields fill rows 0 to 7, and the last one stands alone in column 0, which leaves this
    // cell free for the button.
    g->addWidget(tres, 7, 1, Qt::AlignLeft);
    auto* opcoes3 = new QHBoxLayout;
    // Both options have the same parent, and Qt makes radio buttons exclusive among siblings; each
    // slot therefore chooses on its own. The pair in the propellant panel is separate for the same
    // reason.
    QRadioButton* indireta = b.add(Option1, s, quadro);
    indireta->setText(QStringLiteral("Indireta"));
    QRadioButton* direta = b.add(Option2, s, quadro);
    direta->setText(QStringLiteral("Direta"));
    opcoes3->addWidget(indireta);
    opcoes3->addWidget(direta);
    opcoes3->addStretch();
    g->addLayout(opcoes3, 8, 0, 1, 2);
    QLabel* nota = legenda(quadro, kNota);
    nota->setWordWrap(true);
    g->addWidget(nota, 9, 0, 1, 2);
    cilindros->addWidget(quadro);
  }

  // The results: a row per quantity, a column per extinguisher.
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  GroupXPFree1->setTitle(QStringLiteral("Resultados do Ensaio"));
  folha->addWidget(GroupXPFree1);
  auto* r = new QGridLayout(GroupXPFree1);
  r->setVerticalSpacing(1);
  QLabel* grandeza = legenda(GroupXPFree1, QStringLiteral("Grandeza"));
  QLabel* requisitos = legenda(GroupXPFree1, QStringLiteral("Requisitos Normativos"));
  for (QLabel* l : {grandeza, requisitos}) l->setStyleSheet(QStringLiteral("font-weight: bold"));
  r->addWidget(grandeza, 0, 0);
  r->addWidget(requisitos, 0, 1, 1, 2);
  for (int s = 0; s < 3; ++s) {
    QLabel* l = legenda(GroupXPFree1, QString::fromLatin1(kColunas[s]));
    l->setStyleSheet(QStringLiteral("font-weight: bold"));
    r->addWidget(l, 0, 3 + s, Qt::AlignHCenter);
  }
  // Rows in the sheet's order; -1 is the jet range.
  QList<int> linhas = {0, 1};
  if (tracos.temalcance) linhas << -1;
  linhas << 2 << 3 << 4 << 5 << 6 << 7 << 8;
  // Gives the texts of the two requirement columns for an offset. Offset 6 falls to the default
  // and stays blank; offset 8 does not come here, as its row carries the minimum-yield label
  // instead.
  const auto requisito = [&](int deslocamento) -> std::pair<QString, QString> {
    switch (deslocamento) {
      case -1:
        return {tracos.requisitoalcance, tracos.faixacapacidade};
      case 1:
        return {tracos.requisitotempo, tracos.faixacapacidade};
      case 7:
        return {tracos.requisitotolerancia, tracos.marcatolerancia};
      case 0:
      case 2:
      case 3:
      case 4:
        return {QStringLiteral("-"), {}};
      case 5:
        return {tracos.temalcance ? QString() : QStringLiteral("-"), {}};
      default:
        return {};
    }
  };
  // The boxes are made a column at a time, so the tab goes down each one.
  std::vector<std::pair<int, int>> celulas;  // (row, box) of every result box
  for (int linha = 0; linha < linhas.size(); ++linha) {
    const int d = linhas[linha];
    // The captions are indexed by offset 0 to 8, so an agent's row must supply nine of them.
    r->addWidget(legenda(GroupXPFree1, d < 0 ? tracos.linhaalcance : tracos.linhas[d]), linha + 1, 0);
    if (d == 8) {
      // Index 28 must exist before the sheet is activated, since aplicachave writes to it.
      QLabel* minimo = b.add(Label2, 28, GroupXPFree1);
      minimo->setText(tracos.minimo);
      r->addWidget(minimo, linha + 1, 1, 1, 2);
    } else {
      const auto [primeiro, segundo] = requisito(d);
      if (!primeiro.isEmpty()) r->addWidget(legenda(GroupXPFree1, primeiro), linha + 1, 1);
      if (!segundo.isEmpty()) r->addWidget(legenda(GroupXPFree1, segundo), linha + 1, 2);
    }
  }
  for (int s = 0; s < 3; ++s)
    for (int linha = 0; linha < linhas.size(); ++linha) {
      const int d = linhas[linha];
      // Each slot owns nine consecutive boxes and the jet ranges follow them all. The yield,
      // offset 8, is thus at 8, 17 and 26, and the third column's jet range is at 29. The handlers
      // split an index back with / 9 and % 9.
      const int indice = d < 0 ? 27 + s : 9 * s + d;
      CaixaResultado* caixa = b.add(m, indice, GroupXPFree1);
      caixa->setCasas(d < 0 ? 2 : 4);
      caixa->setMaxLength(30);
      caixa->setAlignment(Qt::AlignRight);
      caixa->setMaximumWidth(130);
      // A result of the sheet, as its figures are kept: a double.
      ui::setNumberBox(*caixa, db::ColumnType::Double);
      r->addWidget(caixa, linha + 1, 3 + s);
    }
  // Row 0 holds the headings, so the first free row is 10 with nine results and 11 when the jet
  // range is there.
  const int fim = int(linhas.size()) + 1;
  QLabel* conclusao = legenda(
      GroupXPFree1, QStringLiteral("Conclusão: Confrontando-se os resultados acima,com as especificações do NBR 12962, os "
                                   "resultados foram considerados :"));
  conclusao->setWordWrap(true);
  r->addWidget(conclusao, fim, 0, 1, 3);
  Frame3D1 = b.add<QGroupBox>(QStringLiteral("Frame3D1"), GroupXPFree1);
  Frame3D1->setTitle(QStringLiteral("Satisfastório"));
  auto* v = new QHBoxLayout(Frame3D1);
  v->setContentsMargins(6, 0, 6, 0);
  // chk[0] is the approval and chk[1] the refusal; the proposal, the save and mostra all pick
  // between them by these indices.
  for (int i = 0; i < 2; ++i) {
    QRadioButton* o = b.add(chk, i, Frame3D1);
    o->setText(i == 0 ? QStringLiteral("&Sim") : QStringLiteral("&Não"));
    v->addWidget(o);
  }
  r->addWidget(Frame3D1, fim, 3);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), GroupXPFree1);
  CommandXPFree1->setText(QStringLiteral("Salvar"));
  r->addWidget(CommandXPFree1, fim, 4);
  auto* data = new QHBoxLayout;
  data->addWidget(legenda(GroupXPFree1, QStringLiteral("Data:")));
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree1);
  Text1->setMaxLength(10);
  Text1->setMaximumWidth(100);
  data->addWidget(Text1);
  r->addLayout(data, fim, 5);
  r->setColumnStretch(0, 1);

  // The stored tests' navigation bar.
  barraenco2 = b.add<QWidget>(QStringLiteral("enco2"), GroupXPFree1);
  auto* nav = new QHBoxLayout(barraenco2);
  nav->setContentsMargins(0, 0, 0, 0);
  const std::pair<const char*, void (db::RecordSet::*)()> passos[] = {{"|<", &db::RecordSet::moveFirst},
                                                                      {"<", &db::RecordSet::movePrevious},
                                                                      {">", &db::RecordSet::moveNext},
                                                                      {">|", &db::RecordSet::moveLast}};
  for (const auto& [texto, passo] : passos) {
    auto* botao = new QToolButton(barraenco2);
    botao->setText(QString::fromLatin1(texto));
    // Without focus on the buttons, stepping through tests does not take it from the current box,
    // so the box's lost-focus look-up or calculation is not set off by the click.
    botao->setFocusPolicy(Qt::NoFocus);
    nav->addWidget(botao);
    connect(botao, &QToolButton::clicked, this, [this, passo = passo] {
      db::RecordSet& rs = enco2->recordset();
      // A closed or empty list has no row to step to, and the sheet stays as it is.
      if (!rs.isOpen() || rs.count() == 0) return;
      (rs.*passo)();
      // Stepping past either end goes back to the nearest row, so ">" on the last test shows that
      // test again.
      if (rs.eof()) rs.moveLast();
      if (rs.bof()) rs.moveFirst();
      enco2_MouseDown();
    });
  }
  r->addWidget(barraenco2, fim + 1, 0, 1, 3, Qt::AlignLeft);

  // The propellant-cylinder panels.
  for (int s = 0; s < 3; ++s) {
    ui::FloatingPanel* p = b.add(vbc, s, this);
    p->setCaption(tracos.legendacartucho + QStringLiteral(" - ") + QString::fromLatin1(kColunas[s]));
    auto* g = new QGridLayout(p);
    const Campos& c = campos(s);
    const Campo lista[] = {{c.numeroa, "N. Cilindro", 15},
                           {c.fabricacaoa, "Data Fabric.", 7},
                           {c.marcaa, "Marca", 80},
                           {c.capacidadea, "C. Nominal", 20}};
    for (int i = 0; i < 4; ++i) poecampo(p, g, lista[i], i);
    auto* o = new QHBoxLayout;
    QRadioButton* indireta = b.add(Option1, 3 + s, p);
    indireta->setText(QStringLiteral("Indireta"));
    QRadioButton* direta = b.add(Option2, 3 + s, p);
    direta->setText(QStringLiteral("Direta"));
    o->addWidget(indireta);
    o->addWidget(direta);
    o->addStretch();
    g->addLayout(o, 4, 0, 1, 2);
    g->addWidget(legenda(p, kNota), 5, 0, 1, 2);
    QPushButton* ok = b.add(CommandXPFree2, s, p);
    ok->setText(QStringLiteral("Ok"));
    g->addWidget(ok, 6, 1, Qt::AlignRight);
    p->resize(p->sizeHint().expandedTo(QSize(420, 0)));
    p->hide();
  }

  // The equipment panels, one per extinguisher, all over the same list.
  for (int s = 0; s < 3; ++s) {
    ui::FloatingPanel* p = b.add(panequi, s, this);
    p->setCaption(QStringLiteral("Equipamentos da Ordem - ") + QString::fromLatin1(kColunas[s]));
    ui::DataGrid* grade = b.add(DBGrid1, s, p);
    // The three grids share nova, so the latest look-up decides what each of them lists, whichever
    // slot asked for it. DBGrid1_DblClick takes the chosen row from this same record set.
    grade->setDataSource(nova);
    grade->setColumns({{QStringLiteral("NUMERO NO CLIENTE"), QStringLiteral("N. Cilindro")},
                       {QStringLiteral("NUMERO FABRICANTE"), QStringLiteral("Patrimônio")},
                       {QStringLiteral("MES/ANO FABRICACAO"), QStringLiteral("Data Fabric.")},
                       {QStringLiteral("MARCA/FABRICANTE"), QStringLiteral("Marca")},
                       {QStringLiteral("CAPACIDADE NORMAL"), QStringLiteral("C. Nominal")},
                       {QStringLiteral("NUMERO DO SELO"), QStringLiteral("Selo")}});
    (new QVBoxLayout(p))->addWidget(grade);
    p->resize(640, 300);
    p->hide();
  }

  // The search panel.
  vbAc = b.add<ui::FloatingPanel>(QStringLiteral("vbAc"), this);
  vbAc->setCaption(QStringLiteral("Pesquisar Ensaios"));
  auto* pv = new QVBoxLayout(vbAc);
  auto* linhaos = new QHBoxLayout;
  linhaos->addWidget(legenda(vbAc, QStringLiteral("O.S:")));
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), vbAc);
  Text2->setMaxLength(12);
  linhaos->addWidget(Text2);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), vbAc);
  Command1->setText(QStringLiteral("Ok"));
  linhaos->addWidget(Command1);
  linhaos->addStretch();
  pv->addLayout(linhaos);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbAc);
  DataGrid1->setDataSource(pesquisa);
  pv->addWidget(DataGrid1);
  vbAc->resize(900, 420);
  vbAc->hide();

  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  security::frameKeys(b, *this, Text1);
  security::frameKeys(b, *this, Text2);
  b.onKeyPress(t, &ensaiobase::t_KeyPress);
  b.onLostFocus(t, &ensaiobase::t_LostFocus);
  b.onKeyPress(m, &ensaiobase::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  b.onLostFocus(m, &ensaiobase::m_LostFocus);
  // The change also comes when an option is cleared, and from the panels' own options at 3 to 5;
  // those are dropped here. Options set by mostra do pass, which is why Option1_Click looks at
  // preenchendo_.
  b.onChange(Option1, [this](int Index) {
    if (Index < 3 && Option1[Index]->isChecked()) Option1_Click(Index);
  });
  b.onClick(CommandXPFree1, &ensaiobase::CommandXPFree1_Click);
  b.onClick(salva, &ensaiobase::CommandXPFree1_Click);
  b.onClick(exclui, &ensaiobase::exclui_Click);
  b.onClick(nov, &ensaiobase::nov_Click);
  b.onClick(pesqr, &ensaiobase::pesqr_Click);
  b.onClick(imprimi, &ensaiobase::imprimi_Click);
  b.onClick(fecha, [this] { closeForm(); });
  b.onClick(Command1, &ensaiobase::Command1_Click);
  b.onDblClick(DataGrid1, &ensaiobase::DataGrid1_DblClick);
  b.onDblClick(DBGrid1, &ensaiobase::DBGrid1_DblClick);
  b.onKeyPress(DBGrid1, &ensaiobase::DBGrid1_KeyPress);
  b.onClick(CommandXPFree3, &ensaiobase::CommandXPFree3_Click);
  b.onClick(CommandXPFree2, &ensaiobase::CommandXPFree2_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(1300, 684);
}

void ensaiobase::Form_Load() {
  security::frameLoad(*this);
  try {
    // A failure in either list is reported and the sheet still opens, cleared by limpatela.
    listaensaios(*enco2, tracos_, std::nullopt);
    listaequipamentos(*nova, tracos_, t[0]->text());
  } catch (const std::exception& e) {
    registers::avisaerro(1, e);
  }
  common::limpatela(*this);
}

void ensaiobase::Form_Activate() {
  // The activation caption has to be in place while frameActivate runs; aplicachave then replaces
  // it with the title the user sees.
  setWindowTitle(tracos_.legendaativacao);
  security::frameActivate(*this, gr);
  aplicachave();
}

// The sheet's own agent: the minimum-yield label, the pressurisation
// options and the caption.
void ensaiobase::aplicachave() {
  Label2[28]->setText(tracos_.minimo);
  // Touches the slots' own options, 0 to 2, and not those inside the propellant panels, 3 to 5.
  for (int i = 0; i < 3; ++i) {
    Option1[i]->setVisible(!tracos_.sempressurizacao);
    Option2[i]->setVisible(!tracos_.sempressurizacao);
  }
  setWindowTitle(kCaptionFuncionamento + tracos_.chave);
}

void ensaiobase::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void ensaiobase::Form_Unload(int&) { security::frameUnload(*this); }

// Puts zero in the slot's nine results; the jet range, kept at 27 + slot, is not among them.
void ensaiobase::zera(int slot) {
  for (int k = 0; k < 9; ++k) m[9 * slot + k]->setValor(QStringLiteral("0"));
}

// Centres the panel in the sheet and brings it to the front, since the panels are children of the
// same window and can overlap. A 640 by 300 panel on a 1300 by 684 sheet goes to 330, 192; one
// larger than the sheet starts at 0 instead of a negative position.
void ensaiobase::abrepainel(QWidget* painel) {
  painel->move(qMax(0, (width() - painel->width()) / 2), qMax(0, (height() - painel->height()) / 2));
  painel->show();
  painel->raise();
}

void ensaiobase::t_KeyPress(int Index, int& KeyAscii) {
  // Indices 1 and 12 are the cylinder numbers of the first two slots. The key is consumed before
  // the frame sees it, and moving the focus still sets off the look-up of the box being left.
  if (tracos_.enterentrecilindros && KeyAscii == ui::vbKeyReturn && (Index == 1 || Index == 12)) {
    KeyAscii = 0;
    t[Index == 1 ? 12 : 19]->setFocus();
    return;
  }
  security::frameKeyPress(*this, KeyAscii);
}

// Finds which slot and which step the field belongs to, then acts on it. Leaving an order loads
// its equipment, leaving a cylinder number fills the slot, and leaving a propellant number closes
// its panel or offers the equipment list. Other fields have no slot here and return at once.
void ensaiobase::t_LostFocus(int Index) {
  int slot = -1;
  enum { Ordem, Numero, Propelente } passo = Ordem;
  for (int s = 0; s < 3; ++s) {
    const Campos& c = campos(s);
    if (Index == c.ordem) slot = s, passo = Ordem;
    if (Index == c.numero) slot = s, passo = Numero;
    if (Index == c.numeroa) slot = s, passo = Propelente;
  }
  if (slot < 0) return;
  const Campos& c = campos(slot);
  QLineEdit* O = t[c.ordem];
  QLineEdit* P = t[c.numero];
  try {
    switch (passo) {
      case Ordem:
        // An empty order passes without a message, so the user can leave the field.
        if (O->text().isEmpty()) return;
        if (listaequipamentos(*nova, tracos_, O->text()) == 0) {
          avisa(tracos_.ordemnaoencontrada);
          // Emptied before the focus returns, so that leaving it again takes the quiet path above
          // instead of repeating the message.
          O->clear();
          O->setFocus();
        }
        return;
      case Numero: {
        // With neither order nor number there is nothing to list, so the user is sent back to the
        // order.
        if (O->text().isEmpty() && P->text().isEmpty()) {
          O->setFocus();
          return;
        }
        if (P->text().isEmpty()) {
          abrepainel(panequi[slot]);
          // For the first slot the focus stays where the user went, unless the agent's row asks
          // for it in the grid.
          if (slot > 0 || tracos_.focoemtodasasgrades) DBGrid1[slot]->setFocus();
          return;
        }
        // A stored test comes before the equipment list, so a cylinder already tested brings its
        // results along. This also repositions enco2, and the navigation bar then steps through
        // what was found.
        apontaensaiosdoslot(*enco2, tracos_, slot, O->text(), P->text());
        if (enco2->recordset().count() > 0) {
          // Takes the extinguisher from the same slot of the stored test and fills that slot
          // alone. Neither idensaio nor tela_ changes, so the sheet does not become the stored
          // test.
          const Extintor x = ensaiode(enco2->recordset(), tracos_).extintores[size_t(slot)];
          t[c.patrimonio]->setText(x.patrimonio);
          t[c.marca]->setText(x.marca);
          t[c.selo]->setText(x.selo);
          t[c.capacidade]->setText(x.capacidade);
          t[c.fabricacao]->setText(x.fabricacao);
          for (int k = 0; k < 9; ++k) m[9 * slot + k]->setValor(x.resultados[size_t(k)]);
          return;
        }
        // Without a stored test, the cylinder's data come from the equipment and its results start
        // at zero.
        if (listaequipamento(*nova, tracos_, O->text(), P->text()) > 0) {
          const UnidadeEnsaio q = equipamentode(nova->recordset());
          t[c.patrimonio]->setText(q.patrimonio);
          t[c.marca]->setText(q.marca);
          t[c.capacidade]->setText(q.capacidade);
          t[c.fabricacao]->setText(q.fabricacao);
          t[c.selo]->setText(q.selo);
          zera(slot);
          return;
        }
        avisa(tracos_.cilindronaoencontrado);
        zera(slot);
        // The order is kept while the rest of the slot's identification is emptied. The focus
        // returns to the number in the first two slots and to the order in the third.
        for (int i : {c.numero, c.patrimonio, c.marca, c.selo, c.capacidade, c.fabricacao}) t[i]->clear();
        (slot == 2 ? O : P)->setFocus();
        return;
      }
      case Propelente:
        // With a number given, the panel closes and the focus moves on: to the next slot's order,
        // index 5 or 14, or to the first result box after the third slot.
        if (!t[c.numeroa]->text().isEmpty()) {
          vbc[slot]->hide();
          (slot == 0 ? t[5] : slot == 1 ? static_cast<QWidget*>(t[14]) : static_cast<QWidget*>(m[0]))->setFocus();
        } else if (O->text().isEmpty()) {
          O->setFocus();
          vbc[slot]->hide();
        } else {
          // The propellant panel stays open underneath; its being visible is what tells
          // DBGrid1_DblClick to fill the propellant fields and not the slot's.
          abrepainel(panequi[slot]);
          DBGrid1[slot]->setFocus();
        }
        return;
    }
  } catch (const std::exception& e) {
    registers::avisaerro(2, e);
  }
}

void ensaiobase::m_KeyPress(int Index, int& KeyAscii) {
  // A key the frame has already dealt with must not go through the number filter as well.
  if (security::frameKeyPress(*this, KeyAscii)) return;
  KeyAscii = registers::filtravalor(m[Index]->text(), KeyAscii);
}

// Chooses the verdict from the three yields against the screen's threshold. When aprovado gives no
// answer the proposal is the refusal, whereas the save stops in that case.
void ensaiobase::propoe() {
  const bool sim = aprovado({m[8]->valor(), m[17]->valor(), m[26]->valor()}, tracos_.limiartela).value_or(false);
  chk[sim ? 0 : 1]->setChecked(true);
}

// Offset 4 of a slot, at index 4, 13 or 22, sets off the calculation; leaving another box can at
// most renew the proposal. For index 13 the slot is 1 and the base 9, so its results go to boxes
// 12, 14, 15, 16 and 17.
void ensaiobase::m_LostFocus(int Index) {
  const bool campoF = Index < 27 && Index % 9 == 4;
  if (!campoF) {
    if (!tracos_.propostasomenteF) propoe();
    return;
  }
  const int slot = Index / 9;
  const int base = 9 * slot;
  // Blank boxes among these become "0"; offset 4 is an input of the calculation and the other
  // three are results of it.
  for (int k : {5, 7, 3, 4})
    if (m[base + k]->valor().trimmed().isEmpty()) m[base + k]->setValor(QStringLiteral("0"));
  const Campos& c = campos(slot);
  // Works from offsets 0, 1, 2 and 4 and the nominal capacity, and gives offsets 3, 5, 6, 7 and 8.
  // It reads valor(), so the figures are not those rounded for display.
  const Calculo r =
      calculaensaio(m[base]->valor(), m[base + 1]->valor(), m[base + 2]->valor(), m[base + 4]->valor(), t[c.capacidade]->text());
  if (r.falha == Calculo::Falha::ValorZero) {
    common::exibemensagem(QStringLiteral("Verifique os Campos!\nImpossível Continuar Com Valor Zero!"), 48, QString());
    return;
  }
  // These three are shown even when the capacity or the charge then stops the calculation; offsets
  // 7 and 8 keep what they held in that case.
  m[base + 3]->setValor(textonumero(*r.E));
  m[base + 5]->setValor(textonumero(*r.G));
  m[base + 6]->setValor(textonumero(*r.H));
  if (r.falha == Calculo::Falha::SemCapacidade) {
    avisa(QStringLiteral("Este equipamento não Tem Capacidade!! Impossivel continuar!"));
    return;
  }
  if (r.falha == Calculo::Falha::CargaZero) {
    avisa(tracos_.cargazero);
    return;
  }
  m[base + 7]->setValor(textonumero(*r.I));
  m[base + 8]->setValor(textonumero(*r.J));
  // A slot without its number or order gets its figures but does not change the proposed verdict.
  if (t[c.numero]->text().isEmpty() || t[c.ordem]->text().isEmpty()) return;
  propoe();
}

void ensaiobase::Option1_Click(int Index) {
  // Tells a user's click from an option set while a test is being shown. Loading from the search
  // or a reload opens no panel, the navigation bar opens them without moving the focus yet, and a
  // click opens the panel at once.
  switch (preenchendo_) {
    case Preenchimento::SemPaineis:
      return;
    case Preenchimento::ComPaineis:
      // The focus goes in once the whole test is shown, so no box is left
      // (and looked up) half filled.
      abrepainel(vbc[Index]);
      // Each slot stored as "Indireta" overwrites this, so the last one gets the focus: with slots
      // 0 and 2, it goes to slot 2's panel.
      if (tracos_.cartuchocomfoco) focodopreenchimento_ = t[campos(Index).numeroa];
      return;
    case Preenchimento::Nenhum:
      abrepainel(vbc[Index]);
      if (tracos_.cartuchocomfoco) t[campos(Index).numeroa]->setFocus();
      return;
  }
}

// Gathers the sheet into a record for the save. Results are read with valor(), which keeps the
// digits the boxes hide, and the pressurisation stays empty when neither option is chosen.
EnsaioDescarga ensaiobase::lefolha() const {
  EnsaioDescarga e;
  e.id = idensaio;
  for (int s = 0; s < 3; ++s) {
    Extintor& x = e.extintores[size_t(s)];
    const Campos& c = campos(s);
    x.ordem = t[c.ordem]->text();
    x.numero = t[c.numero]->text();
    x.patrimonio = t[c.patrimonio]->text();
    x.marca = t[c.marca]->text();
    x.capacidade = t[c.capacidade]->text();
    x.fabricacao = t[c.fabricacao]->text();
    x.selo = t[c.selo]->text();
    for (int k = 0; k < 9; ++k) x.resultados[size_t(k)] = m[9 * s + k]->valor();
    if (tracos_.temalcance) x.alcance = m[27 + s]->valor();
    if (Option2[s]->isChecked())
      x.pressurizacao = QStringLiteral("Direta");
    else if (Option1[s]->isChecked())
      x.pressurizacao = QStringLiteral("Indireta");
    x.numeroa = t[c.numeroa]->text();
    x.fabricacaoa = t[c.fabricacaoa]->text();
    x.marcaa = t[c.marcaa]->text();
    x.capacidadea = t[c.capacidadea]->text();
  }
  // Reads the option as it stands, so the save must set the verdict before calling this.
  e.satisfatorio = chk[0]->isChecked();
  return e;
}

// Saves the sheet after checking the right to do so, the three yields and the first slot's order
// and number. The other two slots may be without order or number.
void ensaiobase::CommandXPFree1_Click() {
  if (!security::direitos().podegravar) {
    avisa(QStringLiteral("Você não esta autorizado a gravar!"));
    return;
  }
  // Uses the save's own threshold, which an agent's row may set apart from the screen's.
  const std::optional<bool> sim = aprovado({m[8]->valor(), m[17]->valor(), m[26]->valor()}, tracos_.limiargravacao);
  if (!sim || t[0]->text().isEmpty() || t[1]->text().isEmpty()) {
    avisa(QStringLiteral("Verifique os Campos!"));
    return;
  }
  // The verdict computed here replaces whatever the user had chosen, and it must be set before
  // lefolha reads it.
  chk[*sim ? 0 : 1]->setChecked(true);
  const EnsaioDescarga folha = lefolha();
  // A test loaded here takes only what its user changed.
  bool falhou = false;
  // A new test starts from an empty LoadedRow, a loaded one from the row tela_ kept. The first
  // function returns the conflict found, if there was one; the last puts the stored version back
  // on the sheet.
  if (!common::gravaperguntando(
          idensaio != 0 ? tela_.forSave(QString::number(idensaio)) : std::optional(db::LoadedRow{}),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            GravacaoEnsaio g;
            try {
              Ampulheta ampulheta;
              g = gravaensaio(common::bnc6(), tracos_, folha, lido);
              if (!g.conflito) {
                // From here on the sheet stands for the stored test, so another save goes to the
                // same id instead of adding a second test.
                idensaio = g.id;
                tela_.loaded(QString::number(g.id), g.linha);
                apontaensaiosdoslot(*enco2, tracos_, 0, t[0]->text(), t[1]->text());
              }
            } catch (const std::exception& e) {
              registers::avisaerro(3, e);
              // An empty result means both "saved" and "failed" to the caller; this flag keeps a
              // failure from reaching the "Pronto!" message.
              falhou = true;
              return std::nullopt;
            }
            return g.conflito;
          },
          [&] { recarrega(); }) ||
      falhou)
    return;
  t[0]->setFocus();
  avisa(QStringLiteral("Pronto!"));
}

// Replaces what is on the sheet with the stored test, without opening panels, and renews tela_ so
// the next save compares with this version. If the test is no longer found, the sheet stays as it
// is.
void ensaiobase::recarrega() {
  try {
    if (const std::optional<EnsaioDescarga> guardado = leensaio(common::bnc6(), tracos_, idensaio)) {
      tela_.loaded(QString::number(guardado->id), guardado->lido);
      mostra(*guardado, false);
    }
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
}

void ensaiobase::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    avisa(QStringLiteral("Você não esta autorizado a excluir!"));
    return;
  }
  if (idensaio == 0) {
    avisa(QStringLiteral("Selecione um lançamento para excluir!"));
    return;
  }
  try {
    // Looks the test up again before asking; if it is gone, the method ends without a question or
    // a message.
    apontaensaio(*enco2, tracos_, idensaio);
    if (enco2->recordset().count() == 0) return;
    if (!common::confirma(QStringLiteral("Confirma?"), 48)) return;
    excluiensaio(common::bnc6(), tracos_, idensaio);
    enco2->refresh();
    // The fields stay filled after the deletion, but with the id at 0 and tela_ emptied a
    // following save is treated as a new test.
    idensaio = 0;
    tela_ = {};
  } catch (const std::exception& e) {
    registers::avisaerro(4, e);
  }
}

void ensaiobase::nov_Click() {
  idensaio = 0;
  tela_ = {};
  // The results keep what they hold; every text field is emptied.
  std::vector<std::pair<CaixaResultado*, QString>> resultados;
  // limpatela empties the result boxes too, so their values are copied first and put back after
  // it. The copy takes valor(), as the displayed text would lose digits.
  for (CaixaResultado* caixa : m) resultados.emplace_back(caixa, caixa->valor());
  common::limpatela(*this);
  for (const auto& [caixa, valor] : resultados) caixa->setValor(valor);
  t[0]->setFocus();
}

void ensaiobase::pesqr_Click() {
  try {
    listaensaios(*pesquisa, tracos_, std::nullopt);
  } catch (const std::exception& e) {
    registers::avisaerro(5, e);
  }
  // Reached after a failed listing as well, so the user can still search by order in the panel.
  abrepainel(vbAc);
}

void ensaiobase::Command1_Click() {
  try {
    listaensaios(*pesquisa, tracos_, Text2->text());
  } catch (const std::exception& e) {
    registers::avisaerro(6, e);
  }
}

void ensaiobase::DataGrid1_DblClick() {
  // Moves pesquisa to the row chosen in the grid, where preencheensaio reads it. Without a row
  // nothing is loaded, but the panel closes all the same.
  if (DataGrid1->moveToCurrentRow()) preencheensaio();
  vbAc->hide();
}

// Takes the chosen equipment into the slot. With the propellant panel closed it sets just the
// number and focuses it, and leaving that box looks up the rest; with the panel open it fills the
// four propellant fields directly.
void ensaiobase::DBGrid1_DblClick(int Index) {
  panequi[Index]->hide();
  if (!DBGrid1[Index]->moveToCurrentRow()) return;
  const UnidadeEnsaio q = equipamentode(nova->recordset());
  const Campos& c = campos(Index);
  if (!vbc[Index]->isVisible()) {
    t[c.numero]->setText(q.numero);
    t[c.numero]->setFocus();
    return;
  }
  t[c.numeroa]->setText(q.numero);
  t[c.fabricacaoa]->setText(q.fabricacao);
  t[c.marcaa]->setText(q.marca);
  t[c.capacidadea]->setText(q.capacidade);
}

void ensaiobase::DBGrid1_KeyPress(int Index, int& KeyAscii) {
  // In this mode the panel closes on whatever key is pressed, and Enter then takes the row as a
  // double click would.
  if (tracos_.teclasgrade == TracosEnsaio::TeclasGrade::TodaTeclaFecha) {
    const bool enter = KeyAscii == ui::vbKeyReturn;
    KeyAscii = 0;
    panequi[Index]->hide();
    if (enter) DBGrid1_DblClick(Index);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    // Without a row to take, the panel may stay open for another choice.
    if (tracos_.teclasgrade == TracosEnsaio::TeclasGrade::EnterComLinha && !DBGrid1[Index]->moveToCurrentRow()) return;
    DBGrid1_DblClick(Index);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    panequi[Index]->hide();
  }
}

// The propellant panel opens again from here without choosing the option anew, but not for a slot
// set to "Direta" or to neither.
void ensaiobase::CommandXPFree3_Click(int Index) {
  if (!Option1[Index]->isChecked()) {
    avisa(QStringLiteral("Somente para pressurização Indireta!"));
    return;
  }
  abrepainel(vbc[Index]);
  t[campos(Index).numeroa]->setFocus();
}

void ensaiobase::CommandXPFree2_Click(int Index) {
  vbc[Index]->hide();
  t[campos(Index).ordem]->setFocus();
}

void ensaiobase::imprimi_Click() { imprime(QString()); }

// Requests the report for the stored test by its id alone; what the boxes hold is not passed on.
// The previous request is cleared first, so none of its settings carry over.
void ensaiobase::imprime(const QString& formula1) {
  common::limparelatorio();
  if (idensaio == 0) {
    avisa(QStringLiteral("Selecione um Lançamento a Imprimir!"));
    return;
  }
  common::ReportRequest& r = common::relatorio();
  r.titulorelatorio = QStringLiteral("Teste de Descarga");
  r.formula1 = formula1;
  r.nomerelatorio = tracos_.modelo;
  // For test 12 this gives the table's name and .ID inside braces, followed by = 12.
  r.formulaselecao = QLatin1Char('{') + tracos_.tabela + QStringLiteral(".ID} = ") + QString::number(idensaio);
  core::imprimerelatorio();
}

void ensaiobase::enco2_MouseDown() { PREENCHORDEM(); }

// Shows the test enco2 stands on, opening the propellant panel of each slot stored as "Indireta".
// The id and tela_ are set before the fields, and aplicachave runs even after a failure, which
// puts the sheet's caption back.
void ensaiobase::PREENCHORDEM() {
  db::RecordSet& rs = enco2->recordset();
  if (!rs.isOpen() || rs.bof() || rs.eof()) return;
  try {
    const EnsaioDescarga e = ensaiode(rs, tracos_);
    idensaio = e.id;
    tela_.loaded(QString::number(e.id), e.lido);
    mostra(e, true);
  } catch (const std::exception& e) {
    registers::avisaerro(7, e);
  }
  aplicachave();
}

// Does the same from the search list, but leaves the propellant panels closed.
void ensaiobase::preencheensaio() {
  db::RecordSet& rs = pesquisa->recordset();
  if (!rs.isOpen() || rs.bof() || rs.eof()) return;
  try {
    const EnsaioDescarga e = ensaiode(rs, tracos_);
    idensaio = e.id;
    tela_.loaded(QString::number(e.id), e.lido);
    mostra(e, false);
  } catch (const std::exception& e) {
    registers::avisaerro(8, e);
  }
}

// Chooses the slot's option for the stored pressurisation; any other text
// clears both, so the sheet shows what is stored.
void ensaiobase::escolhe(int slot, const QString& pressurizacao) {
  if (pressurizacao == QLatin1String("Direta")) {
    Option2[slot]->setChecked(true);
  } else if (pressurizacao == QLatin1String("Indireta")) {
    Option1[slot]->setChecked(true);
  } else {
    for (QRadioButton* o : {Option1[slot], Option2[slot]}) {
      // Qt does not let the checked button of an exclusive group be unchecked, so the exclusivity
      // is lifted for the moment and restored afterwards.
      o->setAutoExclusive(false);
      o->setChecked(false);
      o->setAutoExclusive(true);
    }
  }
}

// Writes a whole test to the sheet, slot by slot. Setting texts from code does not move the focus,
// so no look-up runs over the stored values meanwhile.
void ensaiobase::mostra(const EnsaioDescarga& e, bool abrepaineis) {
  for (int s = 0; s < 3; ++s) {
    const Extintor& x = e.extintores[size_t(s)];
    const Campos& c = campos(s);
    const std::pair<int, const QString*> textos[] = {
        {c.ordem, &x.ordem},   {c.numero, &x.numero},          {c.patrimonio, &x.patrimonio},
        {c.marca, &x.marca},   {c.capacidade, &x.capacidade},  {c.fabricacao, &x.fabricacao},
        {c.selo, &x.selo},     {c.numeroa, &x.numeroa},        {c.fabricacaoa, &x.fabricacaoa},
        {c.marcaa, &x.marcaa}, {c.capacidadea, &x.capacidadea}};
    for (const auto& [indice, valor] : textos) t[indice]->setText(*valor);
    for (int k = 0; k < 9; ++k) m[9 * s + k]->setValor(x.resultados[size_t(k)]);
    if (tracos_.temalcance) m[27 + s]->setValor(x.alcance);
    if (!tracos_.sempressurizacao) {
      // The mode is set just around the choice of option, because the change reaches
      // Option1_Click, and it goes back to Nenhum so that later clicks count as the user's.
      preenchendo_ = abrepaineis ? Preenchimento::ComPaineis : Preenchimento::SemPaineis;
      escolhe(s, x.pressurizacao);
      preenchendo_ = Preenchimento::Nenhum;
    }
  }
  chk[e.satisfatorio ? 0 : 1]->setChecked(true);
  if (focodopreenchimento_) {
    QWidget* foco = focodopreenchimento_;
    // Cleared before the focus moves, so a later test without propellant panels does not find the
    // old target.
    focodopreenchimento_ = nullptr;
    foco->setFocus();
  }
}

}  // namespace workshop
