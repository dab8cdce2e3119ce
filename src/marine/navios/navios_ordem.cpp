// The ship register's withdrawal order panel: opening it for the ship in
// hand, a new order, the header save, reopening an order, and its
// equipment lines.

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/dates.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "company/numeros.h"
#include "marine/estrada.h"
#include "marine/navios/navios.h"
#include "marine/ordemnavio_record.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/number_box.h"
#include "registers/register_values.h"
#include "security/form_frame.h"
#include "security/rights.h"

namespace marine {
namespace {

// The header and line boxes: index, caption, limit, row and column.
struct Caixa {
  // Position of the box in Text4, which is how the rest of the class addresses it. The indices run
  // in no visual order, so a new entry needs an index that is free in Text4.
  int indice;
  const char* rotulo;
  int limite;
  // Logical position, not the layout's own: montapainelordem turns a column into a label and box
  // pair and moves the row down by one.
  int linha, coluna;
};
constexpr Caixa kCaixas[] = {
    {1, "Ordem Retirada:", 15, 0, 0}, {2, "Retidado Por:", 50, 1, 0},   {8, "Veiculo:", 50, 1, 1},
    {9, "Placa:", 15, 1, 2},          {4, "Emissão:", 10, 2, 0},        {3, "Data Retirada:", 10, 2, 1},
    {5, "Data Entrada:", 10, 2, 2},   {6, "Previsão Saída:", 10, 3, 0}, {7, "Data Entrega:", 10, 3, 1},
    {10, "Codigo:", 5, 4, 0},         {0, "Descrição:", 200, 4, 1},     {11, "Capac:", 10, 5, 0},
    {12, "Tipo:", 10, 5, 1},
};

// Shown when the ship has no client code at all; kClienteInvalido is for a code that is filled in
// but refused when an order number is asked for.
const QString kSemCliente = QStringLiteral("Selecione um Navio que tenha Cliente vinculado!!");
const QString kClienteInvalido = QStringLiteral("Selecione um Navio que tenha Cliente VÁLIDO vinculado!!");

}  // namespace

// Builds the panel once and leaves it hidden; later openings reuse the same widgets, so whoever
// shows it must first put the right order into the boxes and into nav1.
void Navios::montapainelordem(ui::FormBuilder& b) {
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"));
  vbActiveContainer1->setCaption(QStringLiteral("Ordem de Retirada"));
  auto* g = new QGridLayout(vbActiveContainer1);
  g->setContentsMargins(8, 28, 8, 8);
  auto* rc = b.add<QLabel>(QStringLiteral("Label7"), vbActiveContainer1);
  rc->setText(QStringLiteral("Cliente:"));
  Label8 = b.add<QLabel>(QStringLiteral("Label8(0)"), vbActiveContainer1);
  auto* rn = b.add<QLabel>(QStringLiteral("Label9(1)"), vbActiveContainer1);
  rn->setText(QStringLiteral("Navio:"));
  Label10 = b.add<QLabel>(QStringLiteral("Label10"), vbActiveContainer1);
  // A client's or ship's long name wraps within its columns, whole.
  for (QLabel* l : {Label8, Label10}) l->setWordWrap(true);
  g->addWidget(rc, 0, 0);
  g->addWidget(Label8, 0, 1, 1, 3);
  g->addWidget(rn, 0, 4);
  g->addWidget(Label10, 0, 5);
  // Row 0 holds client and ship, hence linha + 1, and a logical column takes two grid columns.
  // "Veiculo:" at (1, 1) puts its label at row 2, column 2 and its box at column 3. "Descrição:"
  // at (4, 1) spans columns 3 to 5, so nothing else may sit to its right.
  for (const Caixa& c : kCaixas) {
    auto* r = b.add<QLabel>(QStringLiteral("Label4(%1)").arg(c.indice), vbActiveContainer1);
    r->setText(QString::fromUtf8(c.rotulo));
    QLineEdit* t = b.add(Text4, c.indice, vbActiveContainer1);
    t->setMaxLength(c.limite);
    // The width follows the limit only up to 18 characters: a limit of 5 gives five characters
    // plus 12 pixels, while 50 and 200 both give 18 and scroll inside the box.
    t->setMinimumWidth(t->fontMetrics().averageCharWidth() * qMin(c.limite, 18) + 12);
    g->addWidget(r, c.linha + 1, c.coluna * 2);
    g->addWidget(t, c.linha + 1, c.coluna * 2 + 1, 1, c.indice == 0 ? 3 : 1);
  }
  auto* rq = b.add<QLabel>(QStringLiteral("Label5"), vbActiveContainer1);
  rq->setText(QStringLiteral("Quantidade:"));
  M = b.add<ui::MaskedEdit>(QStringLiteral("M"), vbActiveContainer1);
  // The quantity shares row 6 with "Capac:" and "Tipo:", which use columns 0 to 3, so columns 4
  // and 5 are free for it.
  g->addWidget(rq, 6, 4);
  ui::setNumberBox(*M, QStringLiteral("mestre3"), QStringLiteral("ITENS"), QStringLiteral("RETIRADO"));
  g->addWidget(M, 6, 5);
  b.buttons(g, vbActiveContainer1,
            {{CommandXPFree6, "CommandXPFree6", "Ok", &Navios::CommandXPFree6_Click, {7, 5}},
             {CommandXPFree5, "CommandXPFree5", "Nova Ordem de Retirada", &Navios::CommandXPFree5_Click, {9, 1}},
             {CommandXPFree7, "CommandXPFree7", "Salvar", &Navios::CommandXPFree7_Click, {9, 2}},
             {CommandXPFree10, "CommandXPFree10", "Ver todas deste Cliente", &Navios::CommandXPFree10_Click, {9, 3}},
             {CommandXPFree4, "CommandXPFree4", "Fechar", [this] { vbActiveContainer1->hide(); }, {9, 5}},
             {CommandXPFree3, "CommandXPFree3", "Imprimir", &Navios::CommandXPFree3_Click, {9, 4}}});
  // nav1 holds the equipment lines of the order in the panel. The orders themselves are listed
  // through nav2, which DataGrid2_DblClick reads.
  nav1 = new db::DataControl(this);
  DataGrid1 = b.add<ui::DataGrid>(QStringLiteral("DataGrid1"), vbActiveContainer1);
  DataGrid1->setDataSource(nav1);
  g->addWidget(DataGrid1, 8, 0, 1, 6);
  vbActiveContainer1->resize(760, 480);
  vbActiveContainer1->hide();

  for (QLineEdit* t : Text4) security::frameKeys(b, *this, t);
  b.onGotFocus(Text4, &Navios::Text4_GotFocus);
  b.onLostFocus(Text4, &Navios::Text4_LostFocus);
  security::frameSelectOnFocus(b, M, ui::FocusSelection::WholeText);
  b.onDblClick(DataGrid1, &Navios::DataGrid1_DblClick);
  b.onDblClick(DataGrid2, &Navios::DataGrid2_DblClick);
  // Closing the panel by its own control only hides it, as "Fechar" does, so its contents stay
  // until another order is loaded.
  connect(vbActiveContainer1, &ui::FloatingPanel::closed, vbActiveContainer1, &QWidget::hide);
}

// Empties the header and line boxes but spares Text4[1]: callers set the order number first, and
// later saves and line listings depend on it. The quantity in M is not touched.
void Navios::limpapainel() {
  for (QLineEdit* t : Text4)
    if (t != Text4[1]) t->clear();
}

// Switches the line inputs only; the header boxes stay as they are. A header save or an order
// reopened from the list turns them on, and a double click on an empty order list turns them off.
void Navios::habilitalinhas(bool sim) {
  for (int i : {10, 0, 11, 12}) Text4[i]->setEnabled(sim);
  M->setEnabled(sim);
}

// Centres the panel on the form at its present size and copies the client and ship names at that
// moment; later edits to those fields do not reach the labels by themselves.
void Navios::mostrapainel() {
  vbActiveContainer1->move((width() - vbActiveContainer1->width()) / 2, (height() - vbActiveContainer1->height()) / 2);
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
  Label8->setText(Label3->text());
  Label10->setText(Text1[0]->text());
}

// Puts a stored order into the panel. The index of each box here must agree with
// CommandXPFree7_Click, which reads the same boxes back into the same fields.
void Navios::carregaordem(const CabecalhoNavio& c) {
  Text4[1]->setText(c.numero);
  Text4[2]->setText(c.retiradopor);
  Text4[3]->setText(c.dataretirada);
  Text4[4]->setText(c.emissao);
  Text4[5]->setText(c.entrada);
  Text4[6]->setText(c.saida);
  Text4[7]->setText(c.entrega);
  Text4[8]->setText(c.veiculo);
  Text4[9]->setText(c.chapa);
  provisorio_ = false;
  // Keeps the row as it was read, so the next save can tell the user's changes from values that
  // were already stored. The key is trimmed because the save looks it up trimmed.
  ordem_.loaded(c.numero.trimmed(), c.lido.value_or(db::LoadedRow{}));
  listalinhasdaordem(*nav1, c.numero);
}

// Opens the panel with a number prepared for the client, without any stored header behind it. The
// ship number goes into estrada() first because the new order and the header save both take it
// from there.
void Navios::ordess_Click() {
  if (!navioatual()) return;
  const QString cliente = Text1[7]->text();
  if (cliente.isEmpty()) {
    common::exibemensagem(kSemCliente, 48, common::shared().titulomsg);
    return;
  }
  // The ship in hand: the number loaded into Text2, or for a ship saved
  // and not loaded since (Text2 empty), the ship list's current row.
  bool carregado = false;
  // toInt reports through carregado whether the text was a number: "12" gives 12 and true, while
  // empty text gives 0 and false, which sends the choice to the list's row.
  const int noquadro = Text2->text().toInt(&carregado);
  estrada().numeronavio = carregado ? noquadro : int(CON->recordset()["numero navio"].toInt());
  const std::optional<QString> numero = preparaordemnavio(common::bnc(), cliente, ui::clock().today());
  if (!numero) {
    common::exibemensagem(kClienteInvalido, 48, common::shared().titulomsg);
    return;
  }
  common::shared().codigoselecionado = cliente;
  Text4[1]->setText(*numero);
  // The number stays provisional until a new order is opened, a header is saved or a stored order
  // is loaded. The flag is handed to gravacabecalhonavio, and the empty ordem_ says that no row
  // was read.
  provisorio_ = true;
  ordem_ = {};
  listaordensdocliente(*nav2, cliente);
  listalinhasdaordem(*nav1, *numero);
  mostrapainel();
  Text4[2]->setFocus();
  limpapainel();
}

// Opens a new order after confirmation. A refused client leaves the panel as it stood; answering
// no only moves the focus to the second header box.
void Navios::CommandXPFree5_Click() {
  if (common::confirma(QStringLiteral("Confirma Abertura de Nova Or??"))) {
    const std::optional<NovaOrdemNavio> n =
        novaordemnavio(common::bnc(), common::bnc4(), Text1[7]->text(), estrada().numeronavio, ui::clock().today());
    if (!n) {
      common::exibemensagem(kClienteInvalido, 48, common::shared().titulomsg);
      return;
    }
    Text4[1]->setText(n->numero);
    provisorio_ = false;
    // A new order shows its empty header; one of that number already there
    // keeps the boxes as they stand, and its save writes them all.
    if (n->criada)
      ordem_.loaded(n->numero, n->linha);
    else
      ordem_ = {};
    // Narrows the order list to this single order. Connection and query are both set before
    // refresh, which reads with whatever is set at that time.
    nav2->setConnectionKey(common::chave::BNC4);
    nav2->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {n->numero});
    nav2->refresh();
    if (n->criada) {
      limpapainel();
      listalinhasdaordem(*nav1, n->numero);
    }
  }
  Text4[2]->setFocus();
}

// Saves the header from the boxes. On success the panel takes over the number and row that the
// save returned, which become the baseline for the next save.
void Navios::CommandXPFree7_Click() {
  if (Text4[1]->text().trimmed().isEmpty()) return;
  if (!podegravar()) return;
  CabecalhoNavio c;
  c.numero = Text4[1]->text();
  c.retiradopor = Text4[2]->text();
  c.dataretirada = Text4[3]->text();
  c.emissao = Text4[4]->text();
  c.entrada = Text4[5]->text();
  c.saida = Text4[6]->text();
  c.entrega = Text4[7]->text();
  c.veiculo = Text4[8]->text();
  c.chapa = Text4[9]->text();
  // An order loaded here takes only what its user changed.
  c.lido = ordem_.forSave(c.numero.trimmed());
  GravacaoCabecalhoNavio g;
  // The save step uses the row it is handed, not the one first stored in c, and returns its
  // conflict. The reload step replaces the boxes with the stored order, if it is still there. A
  // false result ends here, with the line inputs left as they were.
  if (!common::gravaperguntando(
          c.lido,
          [&](const std::optional<db::LoadedRow>& lido) {
            c.lido = lido;
            g = gravacabecalhonavio(common::bnc(), common::bnc4(), c, Text1[7]->text(), estrada().numeronavio, provisorio_,
                                    ui::clock().today());
            return g.conflito;
          },
          [&] {
            if (const std::optional<CabecalhoNavio> lida = leordemnavio(common::bnc4(), c.numero)) carregaordem(*lida);
          }))
    return;
  // The number comes from the save's answer, not from the box, and is written back so that lines
  // added next go under the stored order.
  const QString numero = g.numero;
  ordem_.loaded(numero, g.linha);
  provisorio_ = false;
  Text4[1]->setText(numero);
  nav2->setConnectionKey(common::chave::BNC4);
  nav2->setRecordSource(QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero});
  nav2->refresh();
  habilitalinhas(true);
}

void Navios::CommandXPFree10_Click() { listaordensdocliente(*nav2, Text1[7]->text()); }

void Navios::Text4_GotFocus(int Index) {
  // Only these two dates are offered as today; the entry, departure and delivery dates stay empty
  // until typed.
  if ((Index == 3 || Index == 4) && Text4[Index]->text().isEmpty())
    Text4[Index]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
}

// Upper-cases the box left, then acts by index: dates are normalised, an existing order number
// loads that order, and an equipment code fills its description, type and capacity.
void Navios::Text4_LostFocus(int Index) {
  QLineEdit* t = Text4[Index];
  t->setText(t->text().toUpper());
  if (Index >= 3 && Index <= 7) {
    QString d = t->text();
    t->setText(common::formatadata(d));
  } else if (Index == 1) {
    if (const std::optional<CabecalhoNavio> c = leordemnavio(common::bnc4(), t->text())) {
      carregaordem(*c);
      mostrapainel();
    }
  } else if (Index == 10) {
    // The configured shortcut, typed in place of a code, opens the product picker. The comparison
    // is made on the upper-cased text, and an empty setting turns the shortcut off, so an empty
    // box never triggers it.
    const QString atalho = db::toText(common::configuracoes().configuracao[27]);
    if (!atalho.isEmpty() && t->text() == atalho) {
      common::shared().opcaoform = QStringLiteral("4");
      t->setText(common::escolheproduto(t));
      t->setFocus();
    }
    if (t->text().isEmpty()) return;
    if (const std::optional<registers::Servico> s = registers::leservico(common::bnc(), t->text())) {
      Text4[0]->setText(s->discriminacao);
      Text4[12]->setText(s->tipo);
      Text4[11]->setText(company::textolocal(s->capacidade));
    } else {
      // An unknown code wipes what the previous code had filled in, so its description cannot be
      // saved with the new one.
      for (int i : {0, 12, 11}) Text4[i]->clear();
      M->setText(QStringLiteral("0"));
    }
  }
}

// Adds one equipment line to the order in Text4[1]. An unreadable quantity keeps the typed values
// and returns to M; otherwise the list is reread and the line boxes are emptied for the next
// entry.
void Navios::CommandXPFree6_Click() {
  if (!podegravar()) return;
  LinhaNavio l;
  l.numero = Text4[1]->text();
  l.cliente = Text1[7]->text();
  l.codigo = Text4[10]->text();
  l.descricao = Text4[0]->text();
  l.capacidade = Text4[11]->text();
  l.tipo = Text4[12]->text();
  l.quantidade = M->text();
  if (gravalinhanavio(common::bnc4(), l) == RecusaLinha::QuantidadeIlegivel) {
    common::exibemensagem(QStringLiteral("Por Favor Digite uma Quantidade!!"), 48, common::shared().titulomsg);
    M->setFocus();
    return;
  }
  listalinhasdaordem(*nav1, l.numero, l.codigo);
  Text4[10]->setFocus();
  for (int i : {10, 0, 12, 11}) Text4[i]->clear();
  M->setText(QStringLiteral("0"));
}

// Offers to delete the line clicked, with "No" as the default button. Whatever the answer, it then
// sets the order number box from the current row of nav2, unless there are no lines or no orders.
void Navios::DataGrid1_DblClick() {
  db::RecordSet& rs = nav1->recordset();
  if (rs.count() > 0 && DataGrid1->currentIndex().isValid()) {
    // The record set must stand on the clicked row before the question, because listedRowKey takes
    // the key of the row to delete from there.
    rs.setBookmark(DataGrid1->currentIndex().row());
    const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
    if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir??"), pergunta, common::shared().titulomsg) == ui::vbYes) {
      if (podeexcluir()) {
        excluilinhanavio(common::bnc4(), db::listedRowKey(rs));
        nav1->refresh();
      }
    }
  } else if (rs.count() == 0) {
    return;
  }
  db::RecordSet& ordens = nav2->recordset();
  if (ordens.count() > 0) {
    // Past either end there is no current record to read, so the list goes back to its first
    // order.
    if (ordens.eof() || ordens.bof()) ordens.moveFirst();
    Text4[1]->setText(ordens[0].text());
  }
}

// Reopens the order clicked in the client's list, with its lines ready for input. An empty list
// closes the panel instead, and a row without a number is ignored.
void Navios::DataGrid2_DblClick() {
  db::RecordSet& ordens = nav2->recordset();
  if (ordens.count() == 0) {
    habilitalinhas(false);
    vbActiveContainer1->hide();
    return;
  }
  if (DataGrid2->currentIndex().isValid()) ordens.setBookmark(DataGrid2->currentIndex().row());
  if (ordens.eof() || ordens.bof()) ordens.moveFirst();
  if (ordens[0].text().isEmpty()) return;
  if (const std::optional<CabecalhoNavio> c = leordemnavio(common::bnc4(), ordens[0].text())) carregaordem(*c);
  habilitalinhas(true);
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

}  // namespace marine
