/*
 * Builds the ship service order window and carries its data between the boxes, the two grids and
 * the record functions. Leaving the number box loads an order through leosnavio, then looks up its
 * client and ship and lists its lines. Saving takes the opposite way, from the boxes into a
 * CabecalhoOS or LinhaOS and on to gravaosnavio or gravalinhaos. Two ScreenRow members remember
 * the rows as loaded, so a save can tell the user's changes from another station's; they must be
 * reset or reloaded whenever the boxes come to show something else. The handlers address the boxes
 * by their index in t, and the number box decides which order lines are read and written.
 */
#include "marine/osnave.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/dates.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "marine/estrada.h"
#include "marine/navio_record.h"
#include "marine/osnavio_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/client_record.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace marine {
namespace {

// The index is the box's number in t, by which the handlers find it; the place in the array
// decides only the creation order and the grid cell. The label is UTF-8 text and the limit is the
// box's maximum length.
struct Caixa {
  int indice;
  const char* rotulo;
  int limite;
};
// The header boxes, then the line boxes, in the tab order.
constexpr Caixa kCabecalho[] = {{11, "Ordem Número:", 5}, {0, "Código:", 5},
                                {1, "Navio:", 5},         {2, "", 80},
                                {5, "Tipo de Gás", 5},    {6, "Capacidade nominal", 10},
                                {16, "Data:", 10},        {3, "Porto de Registro:", 80},
                                {4, "Armador:", 80}};
// These boxes fill one row from left to right, so the column is the position here and not the
// index: t[9] stands in column 0 and t[10] in column 1.
constexpr Caixa kLinha[] = {{9, "Numero de Serie", 15}, {10, "Ultimo Teste", 10}, {13, "Tara", 6},       {7, "Peso Atual", 6},
                            {14, "Temperatura", 6},     {15, "Pressão", 6},       {12, "Observação", 50}};
// Same indices in the same order as kLinha, and paired by position with the column names in
// mostralinha: the third entry, 13, goes with "tara". A change in one of the three needs the
// others changed too.
constexpr int kLinhaBoxes[] = {9, 10, 13, 7, 14, 15, 12};

// A line as the screen knows it: its order and serial number.
QString chavelinha(const QString& ordem, const QString& serie) { return ordem + u'/' + serie; }

}  // namespace

osnave::osnave() : ui::FormBase(QStringLiteral("osnave")) {
  setWindowTitle(QStringLiteral("Ordem Serviço de Navios"));
  resize(1220, 620);
  dados = new db::DataControl(this);
  data1 = new db::DataControl(this);
  // The lists read through the same connection key as the saves, and it is set before
  // Form_Activate gives the lists their queries.
  for (db::DataControl* d : {dados, data1}) d->setConnectionKey(common::chave::BNC5);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  auto acao = [&](const char* nome, const char* texto, const QKeySequence& atalho) {
    QAction* a = opcoes->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    a->setShortcut(atalho);
    // The action belongs to the form as well as to the menu, so its shortcut is tied to the window
    // itself.
    addAction(a);
    return a;
  };
  novo = acao("novo", "&Novo", QKeySequence(Qt::Key_F3));
  salvar = acao("salvar", "&Salvar", QKeySequence(Qt::Key_F2));
  imprimir = acao("imprimir", "&Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  pesquisar = acao("pesquisar", "Pesquisar Cliente", QKeySequence(Qt::Key_F9));
  excluir = acao("excluir", "&Excluir", QKeySequence(Qt::Key_F5));
  fechar = acao("fechar", "Fechar", QKeySequence(Qt::Key_F12));

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* cab = new QGridLayout;
  int i = 0;
  for (const Caixa& c : kCabecalho) {
    auto* r = b.add<QLabel>(QStringLiteral("Label1(%1)").arg(c.indice), gr);
    r->setText(QString::fromUtf8(c.rotulo));
    QLineEdit* e = b.add(t, c.indice, gr);
    e->setMaxLength(c.limite);
    // The minimum width counts at most 18 average characters plus 12 pixels: a box of 5 characters
    // gets room for 5, one of 80 gets room for 18 and scrolls beyond that.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * qMin(c.limite, 18) + 12);
    // Three label and box pairs to a row: the fifth box (i = 4) goes to row 1, its label in column
    // 2 and its box in column 3.
    cab->addWidget(r, i / 3, (i % 3) * 2);
    cab->addWidget(e, i / 3, (i % 3) * 2 + 1);
    ++i;
  }
  lb = b.add<QLabel>(QStringLiteral("lb"), gr);
  // The nine header boxes fill rows 0 to 2, so the client's name takes row 3 across all six
  // columns. A tenth box would land on this row.
  cab->addWidget(lb, 3, 0, 1, 6);
  auto* laudo = b.add<QGroupBox>(QStringLiteral("Frame3D2"), gr);
  laudo->setTitle(QStringLiteral("Laudo"));
  auto* lin = new QGridLayout(laudo);
  int j = 0;
  for (const Caixa& c : kLinha) {
    auto* r = b.add<QLabel>(QStringLiteral("Label1(%1)").arg(c.indice), laudo);
    r->setText(QString::fromUtf8(c.rotulo));
    QLineEdit* e = b.add(t, c.indice, laudo);
    e->setMaxLength(c.limite);
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * qMin(c.limite, 18) + 12);
    lin->addWidget(r, 0, j);
    lin->addWidget(e, 1, j);
    ++j;
  }
  // Has to follow the loop above, which creates t[7].
  ui::setNumberBox(*t[7], QStringLiteral("mestre4"), QStringLiteral("ORDEM SERVICO NAVIOS DADOS"), QStringLiteral("peso atual"));
  Command4 = b.add<QPushButton>(QStringLiteral("Command4"), laudo);
  Command4->setText(QStringLiteral("Ok"));
  // After the loop j is 7, the first column past the seven boxes, so the button stands beside them
  // and the grid below spans all eight columns.
  lin->addWidget(Command4, 1, j);
  table2 = b.add<ui::DataGrid>(QStringLiteral("table2"), laudo);
  table2->setDataSource(data1);
  lin->addWidget(table2, 2, 0, 1, j + 1);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  b.buttons(botoes, gr,
            {{Command1, "Command1", "&Salvar", &osnave::Command1_Click},
             {Command3, "Command3", "&Novo", &osnave::Command3_Click},
             {Command2, "Command2", "&Fechar", [this] { closeForm(); }}});
  auto* v = new QVBoxLayout(gr);
  v->addLayout(cab);
  v->addWidget(laudo, 1);
  v->addLayout(botoes);
  auto* tudo = new QVBoxLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(gr);

  pan = b.add<QGroupBox>(QStringLiteral("pan"));
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), pan);
  table1->setDataSource(dados);
  (new QVBoxLayout(pan))->addWidget(table1);
  // The panel is in no layout: it floats over the form with a size of its own and stays hidden
  // until the ship box is left empty.
  pan->resize(420, 240);
  pan->hide();

  // The wiring below runs over t, so every box must have been added by now.
  for (QLineEdit* e : t) security::frameKeys(b, *this, e);
  b.onLostFocus(t, &osnave::t_LostFocus);
  // The client search is switched off while the ship box has the focus and on again at any other
  // box.
  b.onGotFocus(t, [this](int Index) { pesquisar->setEnabled(Index != 1); });
  b.onClick(salvar, &osnave::Command1_Click);
  // The menu entry only clears the form; the button of the same caption goes through
  // Command3_Click, which also moves the focus to the client box.
  b.onClick(novo, [this] { limpa(); });
  b.onClick(Command4, &osnave::Command4_Click);
  b.onClick(excluir, &osnave::excluir_Click);
  b.onClick(imprimir, &osnave::imprimir_Click);
  b.onClick(pesquisar, &osnave::pesquisar_Click);
  b.onClick(fechar, [this] { closeForm(); });
  b.onDblClick(table1, &osnave::table1_DblClick);
  b.onDblClick(table2, &osnave::table2_DblClick);
}

// Runs when the window really becomes active; a message box of this form
// closing does not bring it here, so a number just saved stays.
void osnave::Form_Activate() {
  setWindowTitle(QStringLiteral("Ordem Serviço de Navios"));
  security::frameActivate(*this, gr);
  filtranavios(*dados, FiltroNavios::Nenhum);
  data1->setRecordSource(QStringLiteral("SELECT * FROM [ORDEM SERVICO NAVIOS DADOS] WHERE id = 0"));
  data1->refresh();
  limpa();
  // Starting values for gas and capacity, set after limpa so that the clearing does not take them
  // away. Only activation sets them; limpa alone does not.
  t[5]->setText(QStringLiteral("CO2"));
  t[6]->setText(QStringLiteral("45.4 KG"));
}

void osnave::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Blank or unreadable text gives 0, so callers that must tell "no number" from a number test the
// box's text or use chaveordem. "012" and " 12 " both give 12.
int osnave::numero() const { return t[11]->text().trimmed().toInt(); }

// The order number typed, as the loaded order is known by ("" for none).
QString osnave::chaveordem() const { return t[11]->text().trimmed().isEmpty() ? QString() : QString::number(numero()); }

// The two remembered rows go together with the boxes; if they stayed, the next save would be
// compared with an order no longer on the screen.
void osnave::limpa() {
  common::limpatela(*this);
  cabecalho_ = {};
  linha_ = {};
}

// The order is taken from the number box, so that box must hold the right number before the call.
// With a serial number the list is narrowed to that one line.
void osnave::listalinhas(const QString& serie) {
  if (serie.isEmpty())
    data1->setRecordSource(QStringLiteral("SELECT * FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?"), {numero()});
  else
    data1->setRecordSource(
        QStringLiteral("SELECT * FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ? AND [numero de serie] = ?"),
        {numero(), serie});
  // Callers read data1's records right after this call, so the new query has to be run here.
  data1->refresh();
}

// Runs when a box is left, but is also called directly as a loading routine: with 11 to reload an
// order, with 0 and 1 to fill in the client's name and the ship's details.
void osnave::t_LostFocus(int Index) {
  QLineEdit* e = t[Index];
  if (Index == 11) {
    if (e->text().isEmpty()) return;
    db::LoadedRow lido;
    const std::optional<CabecalhoOS> c = leosnavio(common::bnc5(), numero(), &lido);
    // Both rows are forgotten before the result is looked at. When the number has no order, the
    // header boxes stay as they are but no longer count as a loaded order.
    linha_ = {};
    cabecalho_ = {};
    if (!c) {
      listalinhas();
      common::exibemensagem(QStringLiteral("Ordem não existe"));
      return;
    }
    t[0]->setText(c->cliente);
    t[1]->setText(c->navio);
    t[5]->setText(c->tipogas);
    t[6]->setText(c->capacidade);
    t[16]->setText(c->data);
    // The key comes from chaveordem, as it does at the save, so "012" and "12" name the same
    // loaded order.
    cabecalho_.loaded(chaveordem(), lido);
    // The order's row holds only the codes; these two calls fetch what belongs to them. The client
    // goes first because the ship is looked up under t[0], and an unknown client empties that box,
    // which ends the ship step early.
    t_LostFocus(0);
    t_LostFocus(1);
    listalinhas();
  } else if (Index == 0) {
    if (e->text().isEmpty()) return;
    // The result goes back into the box before the lookup, because the ship queries and the save
    // read the client's code from there.
    e->setText(registers::zeros(e->text(), 5));
    db::RecordSet rs;
    registers::abrecliente(rs, common::bnc(), e->text());
    if (rs.count() == 0) {
      e->clear();
      e->setFocus();
      return;
    }
    lb->setText(rs["CLIENTE"].isNull() ? QStringLiteral("Cliente sem Nome") : rs["CLIENTE"].text());
  } else if (Index == 1) {
    // Cleared before any of the exits below, so the details of the former ship do not stay beside
    // another number.
    for (int i : {2, 3, 4}) t[i]->clear();
    const QString cliente = t[0]->text();
    if (cliente.isEmpty()) return;
    // An empty ship box opens the client's ships to pick from; table1_DblClick finishes the choice
    // and hides the panel.
    if (e->text().isEmpty()) {
      dados->setRecordSource(
          QStringLiteral("SELECT [numero navio], navio FROM [NAVIOS DE CLIENTES] WHERE cliente = ? ORDER BY navio"), {cliente});
      dados->refresh();
      // Centred on each opening because the window may have been resized, and raised because it
      // lies over the main frame.
      pan->move((width() - pan->width()) / 2, (height() - pan->height()) / 2);
      pan->show();
      pan->raise();
      table1->setFocus();
      return;
    }
    // The ship must be one of this client's: a number that exists only under another client finds
    // nothing and the box is emptied. Text that is no number is searched as 0.
    const db::RecordSet rs =
        common::bnc5().query(QStringLiteral("SELECT * FROM [NAVIOS DE CLIENTES] WHERE cliente = ? AND [numero navio] = ?"),
                             {cliente, e->text().trimmed().toInt()});
    if (rs.count() == 0) {
      common::exibemensagem(QStringLiteral("Este Cliente não Possui Navios"), 48, QStringLiteral("Atenção"));
      e->clear();
      return;
    }
    t[2]->setText(rs["navio"].text());
    t[3]->setText(rs["porto de reg"].text());
    t[4]->setText(rs["armador"].text());
  } else if (Index == 16) {
    QString d = e->text();
    e->setText(common::formatadata(d));
  }
}

void osnave::pesquisar_Click() {
  t[0]->setText(common::pesquisarapida(t[0]));
  t[0]->setFocus();
  // Called by hand because the box has just received the focus, so leaving it has not run the
  // lookup. An empty result stops there at once.
  t_LostFocus(0);
}

void osnave::table1_DblClick() {
  db::RecordSet& rs = dados->recordset();
  if (rs.count() == 0) return;
  // Moves the records to the row chosen in the grid; without a valid record to stand on, the next
  // line falls back to the first.
  if (table1->currentIndex().isValid()) rs.setBookmark(table1->currentIndex().row());
  if (rs.eof() || rs.bof()) rs.moveFirst();
  t[1]->setText(rs["numero navio"].text());
  // The list opened from the ship box selects only number and name, so the port and the owner are
  // read here.
  const db::RecordSet navio = common::bnc5().query(QStringLiteral("SELECT * FROM [NAVIOS DE CLIENTES] WHERE [numero navio] = ?"),
                                                   {rs["numero navio"].toInt()});
  if (navio.count() > 0) {
    t[2]->setText(navio["navio"].text());
    t[3]->setText(navio["porto de reg"].text());
    t[4]->setText(navio["armador"].text());
  }
  // The focus moves before the panel is hidden; otherwise Qt would choose the next widget itself
  // when the focused grid disappears.
  t[5]->setFocus();
  pan->hide();
}

void osnave::Command1_Click() {
  if (!podegravar()) return;
  // Leaving the client or ship box empties a code that was not found, so this test and the next
  // also stop a save after such a refusal.
  if (t[0]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre com o Número do cliente ou consulte!"));
    return;
  }
  if (t[1]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Escolha um Navio deste Cliente ou consulte!"));
    return;
  }
  CabecalhoOS c;
  // The number goes as typed. An empty one makes gravaosnavio add a new order.
  c.numero = t[11]->text();
  c.cliente = t[0]->text();
  c.navio = t[1]->text();
  c.tipogas = t[5]->text();
  c.capacidade = t[6]->text();
  c.data = t[16]->text();
  // The order loaded takes only what the user changed.
  GravacaoOS g;
  // Two outcomes are kept: whether the writing ran through and whether the order was saved. The
  // screen is updated only when both are true.
  bool gravada = false;
  const bool escrita = common::escreveavisando(QStringLiteral("A ordem não foi gravada: "), [&] {
    gravada = common::gravaperguntando(
        cabecalho_.forSave(chaveordem()),
        [&](const std::optional<db::LoadedRow>& lido) {
          g = gravaosnavio(common::bnc5(), c, lido);
          return g.conflito;
        },
        [&] { t_LostFocus(11); });
  });
  if (!escrita || !gravada) return;
  // A new order gets its number from the database, and the box must show it before chaveordem and
  // listalinhas read it: saved with an empty box and stored as 57, the order is known as "57" from
  // here on, and the next save updates it.
  t[11]->setText(QString::number(g.numero));
  cabecalho_.loaded(chaveordem(), g.linha);
  listalinhas();
  common::exibemensagem(QStringLiteral("Pronto!"));
  t[9]->setFocus();
}

void osnave::Command3_Click() {
  limpa();
  t[0]->setFocus();
}

void osnave::excluir_Click() {
  if (t[11]->text().isEmpty()) return;
  if (!leosnavio(common::bnc5(), numero())) {
    common::exibemensagem(QStringLiteral("Ordem não existe!"));
    return;
  }
  if (!common::confirma(QStringLiteral("Confirme!"))) return;
  if (!podeexcluir()) return;
  // An order that another station deleted after the check above makes excluiosnavio return false
  // without an exception, and the form is cleared just the same.
  if (!common::escreveavisando(QStringLiteral("A ordem não foi excluída: "), [&] { excluiosnavio(common::bnc5(), numero()); }))
    return;
  limpa();
}

void osnave::Command4_Click() {
  // A line belongs to an order number, so the header has to be loaded or saved first. Without a
  // number, control goes straight to the emptying below.
  if (!t[11]->text().isEmpty()) {
    if (!podegravar()) return;
    if (t[0]->text().isEmpty()) {
      common::exibemensagem(QStringLiteral("Entre com o Número do cliente ou consulte!"));
      return;
    }
    if (t[1]->text().isEmpty()) {
      common::exibemensagem(QStringLiteral("Escolha um Navio deste Cliente ou consulte!"));
      return;
    }
    LinhaOS l;
    l.serie = t[9]->text();
    l.ultimoteste = t[10]->text();
    l.tara = t[13]->text();
    l.pesoatual = t[7]->text();
    l.temperatura = t[14]->text();
    l.pressao = t[15]->text();
    l.observacao = t[12]->text();
    // The line loaded takes only what the user changed.
    bool gravada = false;
    const bool escrita = common::escreveavisando(QStringLiteral("A linha não foi gravada: "), [&] {
      gravada = common::gravaperguntando(
          linha_.forSave(chavelinha(chaveordem(), l.serie)),
          [&](const std::optional<db::LoadedRow>& lido) { return gravalinhaos(common::bnc5(), numero(), l, lido).conflito; },
          [&] { carregalinha(l.serie); });
    });
    // Leaves before the boxes are emptied, so their contents remain for another try.
    if (!escrita || !gravada) return;
    // The grid now shows only the line just saved; the full list returns with the next call
    // without a serial number, such as a header save.
    listalinhas(l.serie);
  }
  // The boxes are emptied for the next line.
  linha_ = {};
  // Only the line boxes are emptied; the order number and header stay for the next line.
  for (int i : kLinhaBoxes) t[i]->clear();
  t[9]->setFocus();
}

// A double click loads the line into the boxes and then offers to delete it. Answering No leaves
// it loaded, ready to be changed and saved with Command4.
void osnave::table2_DblClick() {
  db::RecordSet& rs = data1->recordset();
  if (rs.count() == 0 || !table2->currentIndex().isValid()) return;
  rs.setBookmark(table2->currentIndex().row());
  mostralinha(rs);
  // The second button, No, is the default, so Enter alone deletes nothing.
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?"), pergunta, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), pergunta, titulo) != ui::vbYes) return;
  if (!podeexcluir()) return;
  // The serial number is read from t[9], which mostralinha has just filled from the chosen row.
  if (!common::escreveavisando(QStringLiteral("A linha não foi excluída: "),
                               [&] { excluilinhaos(common::bnc5(), numero(), t[9]->text(), windowTitle()); }))
    return;
  // The boxes still show the deleted line, but it no longer counts as loaded.
  linha_ = {};
  data1->refresh();
}

// The line boxes show the line the list stands on, as the list read it.
void osnave::mostralinha(const db::RecordSet& rs) {
  // Matched by position with kLinhaBoxes; the loop count of 7 is the length of both.
  const char* colunas[] = {"numero de serie", "ultimo teste", "tara", "peso atual", "temperatura", "pressao", "observacao"};
  for (int i = 0; i < 7; ++i) t[kLinhaBoxes[i]]->setText(rs[colunas[i]].text());
  linha_.loaded(chavelinha(chaveordem(), rs["numero de serie"].text()), db::loadedRow(rs));
}

// Lists the order's line of that serial number again and shows it as
// stored; a line no longer there leaves the boxes as typed, as a new line.
void osnave::carregalinha(const QString& serie) {
  // Reset first, so a line that has disappeared is not still held as the one loaded.
  linha_ = {};
  listalinhas(serie);
  db::RecordSet& rs = data1->recordset();
  if (rs.count() == 0) return;
  rs.moveFirst();
  mostralinha(rs);
}

}  // namespace marine
