/*
 * Runs the form that prepares labels: the user sets a quantity in m[0], picks one of seven kinds
 * in op and fills the boxes of that kind's frame. The constructor builds the widgets and wires the
 * events, Form_Load reads the tables and fills the company's boxes, and Form_Activate shows the
 * row count. A click on a kind goes through op_Click, which resets the line boxes, brings the
 * frame forward and places the focus. Kind numbers and frame numbers differ and must not be mixed:
 * kind 3 shows frame 1.
 */
#include "workshop/etiquetas.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/text_routines.h"
#include "platform/db/data_control.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/clock.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/keys.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/number_box.h"
#include "platform/ui/widgets/select_on_focus.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/client_record.h"
#include "registers/form_menus.h"
#include "registers/step_error.h"
#include "security/form_frame.h"
#include "workshop/label_batch_record.h"

namespace workshop {

namespace {

// The picture of a kind's labels: `across` by `down` blank labels, each
// with `linhas` lines of text, or a barcode.
QPixmap amostra(int across, int down, int linhas, bool barras = false) {
  QPixmap p(150, 64);
  p.fill(Qt::white);
  QPainter g(&p);
  // Two pixels stay free at the borders, and a label is 4 pixels smaller than its cell, which
  // leaves the gaps. With across 4 and down 1 a cell is 36.5 by 60, a label 32.5 by 56, and the
  // last one ends at 144 of 150.
  const double w = 146.0 / across, h = 60.0 / down;
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < down; ++j) {
      const QRectF r(2 + i * w, 2 + j * h, w - 4, h - 4);
      g.setPen(QColor(90, 90, 90));
      g.drawRoundedRect(r, 3, 3);
      if (barras) {
        // Bars start every 3 pixels, 6 pixels in from the left. x / 3 numbers them: 0, 3, 6 and so
        // on are 2 pixels wide, the others 1. linhas plays no part here.
        for (int x = 0; x < int(r.width()) - 12; x += 3)
          g.fillRect(QRectF(r.left() + 6 + x, r.top() + 6, (x / 3) % 3 == 0 ? 2 : 1, r.height() - 12), Qt::black);
        continue;
      }
      g.setPen(QPen(QColor(150, 150, 150), 2));
      // The height less 6 pixels is shared evenly: a label 56 high with 4 lines gives 12.5 each,
      // and the first line is drawn 10.25 below the label's top.
      const double passo = (r.height() - 6) / linhas;
      for (int l = 0; l < linhas; ++l) {
        const double y = r.top() + 4 + passo * (l + 0.5);
        // Lines with an odd l stop a quarter of the label's width short, which gives the sample a
        // ragged right edge.
        g.drawLine(QPointF(r.left() + 5, y), QPointF(r.right() - 5 - (l % 2) * r.width() / 4, y));
      }
    }
  return p;
}

// The slash belongs to each name so that the year can follow it directly. Index with the month
// less 1, and read the text as UTF-8 because of the Ç.
const char* const kMeses[12] = {"JANEIRO/", "FEVEREIRO/", "MARÇO/",    "ABRIL/",   "MAIO/",     "JUNHO/",
                                "JULHO/",   "AGOSTO/",    "SETEMBRO/", "OUTUBRO/", "NOVEMBRO/", "DEZEMBRO/"};

}  // namespace

etiquetas::etiquetas() : ui::FormBase(QStringLiteral("etiquetas")) {
  setWindowTitle(QStringLiteral("Emissão de Etiquetas"));

  auto* barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  ger = registers::itemmenu(opc, "ger", "&Gerar Agora", QKeySequence(Qt::Key_F2));
  impri = registers::itemmenu(opc, "impri", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  limpa = registers::itemmenu(opc, "limpa", "&Limpar", QKeySequence(Qt::CTRL | Qt::Key_X));
  // Printing straight to a label printer has no action.
  pressarg = registers::itemmenu(opc, "pressarg", "Imprimir em Argox", QKeySequence(Qt::Key_F6));
  opc->addSeparator();
  sai = registers::itemmenu(opc, "sai", "&Sair", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* grade = new QGridLayout(gr);

  // The top row: the quantity and, on a cyan band, the rows in the table.
  Label2 = b.add<QLabel>(QStringLiteral("Label2"), gr);
  Label2->setAutoFillBackground(true);
  QPalette ciano = Label2->palette();
  ciano.setColor(QPalette::Window, QColor(0, 255, 255));
  Label2->setPalette(ciano);
  auto* faixa = new QHBoxLayout(Label2);
  faixa->setContentsMargins(8, 2, 8, 2);
  faixa->addWidget(new QLabel(QStringLiteral("Atualmente Existem"), Label2));
  ui::MaskedEdit* contagem = b.add(m, 4, Label2);
  contagem->setFixedWidth(80);
  faixa->addWidget(contagem);
  faixa->addWidget(new QLabel(QStringLiteral("Etiquetas no Banco"), Label2));
  faixa->addStretch();
  // A QLabel takes its size hint from its own text, not from a layout placed in it; without this
  // minimum the band could be squeezed smaller than the widgets it holds.
  Label2->setMinimumSize(faixa->totalMinimumSize());
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Quantidade"), gr));
  ui::MaskedEdit* quantidade = b.add(m, 0, gr);
  quantidade->setFixedWidth(80);
  topo->addWidget(quantidade);
  topo->addWidget(Label2, 1);
  grade->addLayout(topo, 0, 0, 1, 2);

  // The kinds.
  QGroupBox* tipos = b.add(FR, 0, gr);
  tipos->setTitle(QStringLiteral("Tipo de Etiqueta"));
  auto* listatipos = new QVBoxLayout(tipos);
  const char* const legendas[7] = {"&Etiqueta de Validade", "&Desejo Entrar os Dados", "E&ndereço da Empresa", "&Numerada",
                                   "E&tiquetas p/ O.S",     "Para Estoque com &Lote",  "Código de Barras"};
  for (int i = 0; i < 7; ++i) {
    QRadioButton* o = b.add(op, i, tipos);
    o->setText(QString::fromUtf8(legendas[i]));
    listatipos->addWidget(o);
  }
  // Set before op gets its click handler further down, so op_Click does not run from here.
  op[0]->setChecked(true);

  // The kinds' frames, at one place: the one in front is the one seen.
  auto* pilha = new QWidget(gr);
  frente_ = new QStackedLayout(pilha);
  // Makes frame i in the stack and returns its grid: labels in column 0, boxes in column 1, which
  // stretches, and the picture in column 2 across six rows. It must run before FR[i] is used as a
  // parent.
  auto frame = [&](int i, const char* titulo, const QPixmap& figura) {
    QGroupBox* f = b.add(FR, i, pilha);
    f->setTitle(QString::fromUtf8(titulo));
    auto* l = new QGridLayout(f);
    auto* imagem = new QLabel(f);
    imagem->setObjectName(QStringLiteral("Picture%1").arg(i));
    imagem->setPixmap(figura);
    l->addWidget(imagem, 0, 2, 6, 1, Qt::AlignTop | Qt::AlignRight);
    l->setColumnStretch(1, 1);
    frente_->addWidget(f);
    return l;
  };
  // The screen row comes from linha, not from the order of the calls: in the stock frame box 13 is
  // made first and stands in row 3, while box 11 is made third and stands in row 0.
  auto campo = [&](QGridLayout* l, int linha, const char* rotulo, int indice, int largura, QWidget* pai) {
    QLineEdit* e = b.add(T, indice, pai);
    e->setMaxLength(largura);
    if (rotulo) l->addWidget(new QLabel(QString::fromUtf8(rotulo), pai), linha, 0);
    l->addWidget(e, linha, 1);
    return e;
  };
  // Made in the order Tab visits them.
  QGridLayout* estoque = frame(5, "Etiquetas Para Estoque com Lote", amostra(1, 1, 4));
  campo(estoque, 3, "Data.:", 13, 10, FR[5])->setMaximumWidth(120);
  campo(estoque, 2, "Lote.:", 12, 3, FR[5])->setMaximumWidth(120);
  campo(estoque, 0, "De.: ", 11, 5, FR[5])->setMaximumWidth(120);
  campo(estoque, 1, "Até.:", 10, 5, FR[5])->setMaximumWidth(120);
  estoque->setRowStretch(4, 1);
  QGridLayout* barras = frame(6, "Validade", amostra(1, 1, 1, true));
  campo(barras, 0, "Sequência", 17, 60, FR[6]);
  barras->setRowStretch(1, 1);
  QGridLayout* validade = frame(3, "Validade", amostra(2, 1, 6));
  {
    // Line 5 lies left of line 6, on one row.
    QLineEdit* seis = b.add(T, 15, FR[3]);
    seis->setMaxLength(20);
    QLineEdit* cinco = b.add(T, 14, FR[3]);
    cinco->setMaxLength(20);
    campo(validade, 3, "Linha 4", 4, 20, FR[3]);
    campo(validade, 2, "Linha 3", 3, 30, FR[3]);
    campo(validade, 1, "Linha 2", 2, 35, FR[3]);
    campo(validade, 0, "Linha 1", 1, 60, FR[3]);
    auto* ultima = new QHBoxLayout;
    ultima->addWidget(cinco);
    ultima->addWidget(new QLabel(QStringLiteral("Linha 6"), FR[3]));
    ultima->addWidget(seis);
    validade->addWidget(new QLabel(QStringLiteral("Linha 5"), FR[3]), 4, 0);
    validade->addLayout(ultima, 4, 1, 1, 2);
    validade->setRowStretch(5, 1);
  }
  QGridLayout* numerada = frame(1, "Numerada", amostra(4, 1, 1));
  {
    ui::MaskedEdit* final = b.add(m, 2, FR[1]);
    ui::MaskedEdit* inicial = b.add(m, 1, FR[1]);
    inicial->setMaximumWidth(120);
    final->setMaximumWidth(120);
    numerada->addWidget(new QLabel(QStringLiteral("Inicial"), FR[1]), 0, 0);
    numerada->addWidget(inicial, 0, 1);
    numerada->addWidget(new QLabel(QStringLiteral("Final"), FR[1]), 1, 0);
    numerada->addWidget(final, 1, 1);
    numerada->setRowStretch(2, 1);
  }
  QGridLayout* os = frame(4, "Etiquetas P/ O.S", amostra(2, 1, 2));
  {
    QLineEdit* segundo = b.add(T, 9, FR[4]);
    segundo->setMaxLength(25);
    QLineEdit* numero = b.add(T, 0, FR[4]);
    numero->setMaxLength(25);
    os->addWidget(new QLabel(QStringLiteral("O.S"), FR[4]), 0, 0);
    os->addWidget(numero, 0, 1);
    os->addWidget(segundo, 1, 1);
    os->setRowStretch(2, 1);
  }
  QGridLayout* empresa = frame(2, "Empresa", amostra(2, 1, 4));
  campo(empresa, 3, "Cep", 7, 20, FR[2]);
  campo(empresa, 2, "Cidade", 6, 20, FR[2]);
  campo(empresa, 1, "Endereço", 5, 35, FR[2]);
  campo(empresa, 0, "Nome", 8, 20, FR[2]);
  empresa->setRowStretch(4, 1);
  grade->addWidget(pilha, 1, 0, 2, 1);
  grade->addWidget(tipos, 1, 1);

  auto* botoes = new QHBoxLayout;
  const char* const rotulos[4] = {"&Sair", "&Imprimir", "&Gerar", "&Limpar"};
  for (int i = 0; i < 4; ++i) b.add(cmd, i, gr)->setText(QString::fromLatin1(rotulos[i]));
  // The indexes are what cmd_Click receives; the order on screen is separate: Gerar, Imprimir,
  // Limpar, Sair.
  for (int i : {2, 1, 3, 0}) botoes->addWidget(cmd[i]);
  grade->addLayout(botoes, 2, 1, Qt::AlignBottom);

  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"), gr);
  auto* lista = new QVBoxLayout(GroupXPFree1);
  dados = new db::DataControl(this);
  dados->setObjectName(QStringLiteral("dados"));
  data1 = new db::DataControl(this);
  data1->setObjectName(QStringLiteral("data1"));
  materiais = new db::DataControl(this);
  materiais->setObjectName(QStringLiteral("materiais"));
  DbGrid1 = b.add<ui::DataGrid>(QStringLiteral("DbGrid1"), GroupXPFree1);
  DbGrid1->setMinimumHeight(170);
  DbGrid1->setColumns({{QStringLiteral("LINHA 1"), QStringLiteral("Linha 1"), 170},
                       {QStringLiteral("LINHA 2"), QStringLiteral("Linha 2"), 220},
                       {QStringLiteral("LINHA 3"), QStringLiteral("Linha 3"), 120},
                       {QStringLiteral("LINHA 4"), QStringLiteral("Linha 4"), 150},
                       {QStringLiteral("LINHA 5"), QStringLiteral("Linha 5"), 90},
                       {QStringLiteral("LINHA 6"), QStringLiteral("Linha 6"), 90}});
  lista->addWidget(DbGrid1);
  grade->addWidget(GroupXPFree1, 3, 0, 1, 2);
  grade->setColumnStretch(0, 1);

  // Text boxes: Enter and the arrows move on, Esc closes, the text is
  // selected on entry and laid out on leaving.
  b.onKeyPress(T, &etiquetas::T_KeyPress);
  b.onKeyDown(T, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  // This visits just the boxes made so far, so a T box added further down would miss both steps.
  for (QLineEdit* e : T) {
    ui::fitBoxToLength(*e);
    security::frameSelectOnFocus(b, e);
  }
  b.onLostFocus(T, &etiquetas::T_LostFocus);
  b.onKeyPress(m, &etiquetas::m_KeyPress);
  b.onKeyDown(m, [](int, int& KeyCode, int) { common::navegaseta(KeyCode); });
  for (ui::MaskedEdit* e : m) security::frameSelectOnFocus(b, e, ui::FocusSelection::WholeText);
  b.onClick(op, &etiquetas::op_Click);
  b.onClick(cmd, &etiquetas::cmd_Click);
  b.onKeyPress(cmd, [this](int, int& KeyAscii) {
    if (KeyAscii != ui::vbKeyEscape) return;
    KeyAscii = 0;
    closeForm();
  });
  // Each of these items passes the index of the button with the same caption, so renumbering cmd
  // means changing these calls too.
  b.onClick(ger, [this] { cmd_Click(2); });
  b.onClick(impri, [this] { cmd_Click(1); });
  b.onClick(limpa, [this] { cmd_Click(3); });
  b.onClick(sai, [this] { closeForm(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr, 0, Qt::AlignCenter);
  resize(900, 600);
  // This matches the kind checked above, 0. Without it the stack would show the first frame added
  // to it, the stock one.
  mostraframe(3);
  // The labels to print: a count, no column's, whole.
  ui::setNumberBox(*m[0], db::ColumnType::Int32);
}

// The kind is read from the buttons each time and stored nowhere else. With no button checked it
// counts as 0, the validity label.
int etiquetas::tipo() const {
  for (int i = 0; i < 7; ++i)
    if (op[i]->isChecked()) return i;
  return 0;
}

// The connection and the query are set on each control before its refresh. dados uses another
// connection, BNC1, than the two others.
void etiquetas::Form_Load() {
  dados->setConnectionKey(common::chave::BNC1);
  dados->setRecordSource(QStringLiteral(" select * from [CLIENTES ETIQUETAS]"));
  DbGrid1->setDataSource(dados);
  data1->setConnectionKey(common::chave::BNC);
  data1->setRecordSource(QStringLiteral(" select * from [EMPRESA]"));
  materiais->setConnectionKey(common::chave::BNC);
  materiais->setRecordSource(QStringLiteral(" select * from [Materiais]"));
  // One try covers the three reads: if dados fails, data1 and materiais are not refreshed, and one
  // message is given. Loading goes on, so the steps after this must cope with a set that is not
  // open.
  try {
    dados->refresh();
    data1->refresh();
    materiais->refresh();
  } catch (const db::DbError& e) {
    registers::avisaerro(3, e);
  }
  lerotulos();
  // The general help is offered afresh; the audit row "Acessou ".
  security::frameLoad(*this);
  // dados is read once more as the last step; this read does not go through avisaerro.
  ui::resumeNext([&] { dados->refresh(); });
}

void etiquetas::Form_Activate() {
  security::frameActivate(*this, gr);
  db::RecordSet& rs = dados->recordset();
  // The open test comes first, as the count is asked of an open set. With no rows m[4] keeps its
  // text. The set is the grid's own, so it is left standing on its last row.
  if (rs.isOpen() && rs.count() > 0) {
    rs.moveLast();
    m[4]->setText(QString::number(rs.count()));
  }
}

void etiquetas::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// The company's first row fills the four boxes of its kind. What the user
// changes there is never written back to the company's record.
void etiquetas::lerotulos() {
  db::RecordSet& rs = data1->recordset();
  if (!rs.isOpen() || rs.count() == 0) return;
  rs.moveFirst();
  const std::pair<int, const char*> campos[] = {{8, "NOME"}, {5, "ENDERECO"}, {6, "CIDADE"}, {7, "CEP"}};
  for (const auto& [i, coluna] : campos) {
    // Each column has its own resumeNext, so that one that cannot be read does not keep the others
    // from their boxes. A null gives an empty box.
    ui::resumeNext([&] {
      const QVariant v = rs.value(QString::fromLatin1(coluna));
      T[i]->setText(v.isNull() ? QString() : v.toString());
    });
  }
}

// The frame comes to the front; the one shown before goes behind it, out
// of sight and out of the tab order.
void etiquetas::mostraframe(int indice) { frente_->setCurrentWidget(FR[indice]); }

// The first field of the kind; kind 6 has none, and the focus stays.
void etiquetas::primeirocampo(int kind) {
  // The switch is on the kind, not on the frame. Kinds 0 and 1 share a frame and so share the
  // first box, T[1].
  switch (kind) {
    case 0:
    case 1:
      T[1]->setFocus();
      break;
    case 2:
      T[8]->setFocus();
      break;
    case 3:
      m[1]->setFocus();
      break;
    case 4:
      T[0]->setFocus();
      break;
    case 5:
      T[11]->setFocus();
      break;
    default:
      break;
  }
}

void etiquetas::textosvalidade() {
  const QDate hoje = ui::clock().today();
  const QString mes = QString::fromUtf8(kMeses[hoje.month() - 1]);
  T[1]->clear();
  T[2]->setText(QStringLiteral("ULTIMA MANUTENÇÃO ") + mes + QString::number(hoje.year()));
  T[3]->setText(QStringLiteral("VALIDADE"));
  T[4]->setText(mes + QString::number(hoje.year() + 1));
  T[14]->setText(QStringLiteral("TIPO"));
  T[15]->setText(QStringLiteral("CAPACIDADE"));
}

void etiquetas::op_Click(int Index) {
  // An empty quantity is written out as 0 before anything reads it.
  if (m[0]->text().isEmpty()) m[0]->setText(QStringLiteral("0"));
  if (Index == 0) {
    textosvalidade();
  } else {
    // These are the six boxes textosvalidade fills. Kind 1 uses the same frame, so the ready-made
    // texts must go before the user types there; whatever was typed in them is lost on each click
    // of a kind.
    for (int i : {1, 2, 3, 4, 14, 15}) T[i]->clear();
  }
  // A quantity that is no number counts as none.
  const bool semquantidade = lenumeroetiqueta(m[0]->text()).value_or(0) == 0;
  switch (Index) {
    case 0:
      mostraframe(3);
      (semquantidade ? static_cast<QWidget*>(m[0]) : T[1])->setFocus();
      break;
    case 1:
    case 2:
    case 3:
    case 4: {
      // Indexed by kind: 1 shows frame 3, 2 shows 2, 3 shows 1 and 4 shows 4. Entry 0 just keeps
      // the index aligned, as kind 0 has its own case.
      static const int frames[5] = {3, 3, 2, 1, 4};
      // The frame comes forward before the focus moves, since a box in a frame behind is hidden
      // and cannot take the focus at once. With quantity 12, kind 3 goes to m[1]; with 0 it goes
      // to m[0].
      mostraframe(frames[Index]);
      if (semquantidade)
        m[0]->setFocus();
      else
        primeirocampo(Index);
      break;
    }
    case 5:
      mostraframe(5);
      // This kind goes to its own first box whatever the quantity was, and the quantity is then
      // reset.
      T[11]->setFocus();
      m[0]->setText(QStringLiteral("0"));
      break;
    case 6:
      mostraframe(6);
      // The line boxes lie behind this frame: its own box takes the focus.
      (semquantidade ? static_cast<QWidget*>(m[0]) : T[17])->setFocus();
      m[0]->setText(QStringLiteral("0"));
      break;
    default:
      break;
  }
}

void etiquetas::T_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  // Zeroing the key marks it as handled; Enter acts as Tab instead.
  KeyAscii = 0;
  common::enviatecla(ui::vbKeyTab, true);
  if (Index == 1 && T[1]->text().size() == 5) buscacliente();
}

void etiquetas::buscacliente() {
  // The set is shared under this name, so do not count on its rows or position staying the same
  // between calls.
  db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsclientes"));
  try {
    registers::abrecliente(rs, common::bnc(), T[1]->text());
    if (rs.count() == 0) return;
    rs.moveFirst();
    // The name is read by position, not by column name, so it depends on the column order of what
    // abrecliente opens.
    const QVariant nome = rs.value(1);
    T[1]->setText(nome.isNull() ? QString() : nome.toString());
    const QVariant rua = rs.value(QStringLiteral("endereço"));
    QString endereco = rua.isNull() ? QString() : rua.toString();
    const QVariant numero = rs.value(QStringLiteral("numero"));
    // Street RUA A with number 25 gives "RUA A,25"; a null number adds no comma. T[2] holds 35
    // characters, and setText cuts what goes beyond.
    if (!numero.isNull()) endereco += u',' + numero.toString();
    T[2]->setText(endereco);
  } catch (const db::DbError& e) {
    registers::avisaerro(2, e);
  }
}

// Runs for every T box on leaving, so text set by code is also normalised once the user passes
// through its box.
void etiquetas::T_LostFocus(int Index) {
  QString texto = T[Index]->text();
  T[Index]->setText(common::padronizatexto(texto));
  if (Index == 13) {
    // The date is read again from the box, so that formatadata works on the normalised text and
    // not on what was typed.
    texto = T[13]->text();
    T[13]->setText(common::formatadata(texto));
  }
}

void etiquetas::m_KeyPress(int Index, int& KeyAscii) {
  if (KeyAscii == u',' || KeyAscii == u'.') {
    const QString texto = m[Index]->text();
    // A second separator of the same sort is dropped, and so is a point after a comma: with "1,5"
    // in the box both keys become 0.
    if (texto.contains(QChar(KeyAscii)) || (KeyAscii == u'.' && texto.contains(u','))) KeyAscii = 0;
    // A point dropped just above is 0 by now, so filtranumero sees only one that was accepted.
    if (KeyAscii == u'.') KeyAscii = common::filtranumero(KeyAscii);
  }
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    closeForm();
    return;
  }
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  // Enter in the quantity leads to the chosen kind's first field; in the other number boxes it is
  // swallowed and the focus stays.
  if (Index == 0) primeirocampo(tipo());
}

}  // namespace workshop
