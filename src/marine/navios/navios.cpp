/*
 * Builds the ship register's window and links its boxes, lists and menu to the functions that
 * query and store ships. A double click on a ship in Table1 fills the boxes, keeps the loaded row
 * in tela_ and brings up that ship's rafts and its client's orders. A save gathers the boxes into
 * a FichaNavio and passes it on with that row, so that changes made elsewhere can be noticed.
 * Handlers that act on the list's ship call navioatual first, because it sets the record the next
 * lines read. Other forms and the report get the ship through the shared estrada() and
 * common::shared() values, filled before they open.
 */
#include "marine/navios/navios.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "core/print_entry.h"
#include "marine/estrada.h"
#include "marine/navio_record.h"
#include "marine/ordemnavio_record.h"
#include "platform/db/record_set.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace marine {
namespace {

// The ship boxes: index, caption, limit, in the tab order.
struct Caixa {
  // Index in the control array Text1, which is not the position on screen.
  int indice;
  const char* rotulo;
  // Most characters the box accepts; it also sets the box's minimum width.
  int limite;
};
// The order here gives both the creation order and the grid row of the boxes. Index 9 is absent
// because that box belongs to the raft search panel and is created there.
constexpr Caixa kCaixas[] = {
    {0, "Navio/ Ship:", 50},
    {7, "Vincular ao Cliente", 5},
    {1, "Porto de Reg/ Registry Port:", 50},
    {2, "Imo:", 15},
    {8, "Call Signal:", 15},
    {3, "Armador/ Owners", 80},
    {4, "Fone:", 80},
    {5, "Resp:", 80},
    {6, "Cargo:", 80},
    {10, "Classificadora:", 50},
};

// Creates a grid and binds it at once, so the DataControl passed in must already exist.
ui::DataGrid* grade(ui::FormBuilder& b, const QString& nome, QWidget* pai, db::DataControl* dados) {
  auto* g = b.add<ui::DataGrid>(nome, pai);
  g->setDataSource(dados);
  return g;
}

}  // namespace

Navios::Navios() : ui::FormBase(QStringLiteral("Navios")) {
  setWindowTitle(QStringLiteral("Cadastro de Navios"));
  resize(1100, 640);
  CON = new db::DataControl(this);
  balsas = new db::DataControl(this);
  nav2 = new db::DataControl(this);
  nav3 = new db::DataControl(this);

  ui::FormBuilder b(*this);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("Opções"));
  // Adds a menu item under the object name given. The action is also added to the form itself, so
  // its shortcut belongs to the window as well as to the menu.
  auto acao = [&](const char* nome, const char* texto, const QKeySequence& atalho = {}) {
    QAction* a = opcoes->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    if (!atalho.isEmpty()) a->setShortcut(atalho);
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
    return a;
  };
  salvar = acao("salvar", "Salvar", QKeySequence(Qt::Key_F2));
  ncad = acao("ncad", "Limpar para fazer novo cadastro");
  excl = acao("excl", "Para Excluir Duplo Clique na Grade");
  listaver = acao("listaver", "Lista de Verificação de Balsas", QKeySequence(Qt::Key_F3));
  consbals = acao("consbals", "Consultar Balsa Por numero de Série");
  ordess = acao("ordess", "Ordem de Retirada");
  impre = acao("impre", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  relnavper = acao("relnavper", "Relatorio de Serviços por Navio periodo");
  bbp = acao("bbp", "Relatório de Balsas por periodo");
  EFET = acao("EFET", "Relatorio de Serviços Efet no Periodo", QKeySequence(Qt::Key_F4));
  sair = acao("sair", "Sair", QKeySequence(Qt::Key_F12));

  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* campos = new QGridLayout;
  int linha = 0;
  // One grid row for each entry of kCaixas. Three rows also take a neighbour from column 2 on: the
  // ship number beside box 0, the client's name beside box 7 and the check box beside box 3.
  for (const Caixa& c : kCaixas) {
    auto* r = b.add<QLabel>(QStringLiteral("Label1(%1)").arg(c.indice), gr);
    r->setText(QString::fromUtf8(c.rotulo));
    QLineEdit* t = b.add(Text1, c.indice, gr);
    t->setMaxLength(c.limite);
    // Wide enough for at most 18 average characters plus 12 pixels: a limit of 50 gives room for
    // 18 characters, a limit of 5 for 5.
    t->setMinimumWidth(t->fontMetrics().averageCharWidth() * qMin(c.limite, 18) + 12);
    campos->addWidget(r, linha, 0);
    campos->addWidget(t, linha, 1);
    if (c.indice == 0) {
      auto* rn = b.add<QLabel>(QStringLiteral("Label2"), gr);
      rn->setText(QStringLiteral("Numero:"));
      Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), gr);
      Text2->setMaximumWidth(90);
      campos->addWidget(rn, linha, 2);
      campos->addWidget(Text2, linha, 3);
    } else if (c.indice == 7) {
      Label3 = b.add<QLabel>(QStringLiteral("Label3"), gr);
      campos->addWidget(Label3, linha, 2, 1, 2);
    } else if (c.indice == 3) {
      ck = b.add<QCheckBox>(QStringLiteral("ck"), gr);
      ck->setText(QStringLiteral("Internacional"));
      campos->addWidget(ck, linha, 2, 1, 2);
    }
    ++linha;
  }
  auto* botoes = new QGridLayout;
  // Each entry gives the member to fill, the object name, the caption, the handler and the row and
  // column in the grid. Several handlers also serve a menu item, so a change in one reaches both.
  b.buttons(botoes, gr,
            {{Command1, "Command1", "Salvar", &Navios::Command1_Click, {0, 0}},
             {CommandXPFree1, "CommandXPFree1", "Excluir", &Navios::CommandXPFree1_Click, {0, 1}},
             {CommandXPFree11, "CommandXPFree11", "Limpar para novo Cadastro", &Navios::CommandXPFree11_Click, {1, 0}},
             {Command3, "Command3", "Pesquisar Cliente", &Navios::Command3_Click, {1, 1}},
             {Command2, "Command2", "Cadastrar Balsa", &Navios::Command2_Click, {2, 0}},
             {CommandXPFree2, "CommandXPFree2", "Lista de Verificação", &Navios::listaver_Click, {2, 1}},
             {CommandXPFree12, "CommandXPFree12", "Nova Ordem de Retirada", &Navios::ordess_Click, {3, 0}}});

  auto* fnavios = b.add<QGroupBox>(QStringLiteral("Frame1"), gr);
  fnavios->setTitle(QStringLiteral("Navios Cadastrados"));
  Table1 = grade(b, QStringLiteral("Table1"), fnavios, CON);
  auto* fbalsas = b.add<QGroupBox>(QStringLiteral("Frame2"), gr);
  fbalsas->setTitle(QStringLiteral("Balsas deste Navio"));
  DataGrid4 = grade(b, QStringLiteral("DataGrid4"), fbalsas, balsas);
  auto* fordens = b.add<QGroupBox>(QStringLiteral("Frame3"), gr);
  fordens->setTitle(QStringLiteral("Ordens Existentes"));
  DataGrid2 = grade(b, QStringLiteral("DataGrid2"), fordens, nav2);
  // The grid is found as a child of its frame, so the three grids must have been created before
  // this line.
  for (QGroupBox* f : {fnavios, fbalsas, fordens}) (new QVBoxLayout(f))->addWidget(f->findChild<ui::DataGrid*>());

  auto* esquerda = new QVBoxLayout;
  esquerda->addLayout(campos);
  esquerda->addLayout(botoes);
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(fnavios, 2);
  direita->addWidget(fbalsas, 1);
  direita->addWidget(fordens, 1);
  auto* corpo = new QHBoxLayout(gr);
  corpo->addLayout(esquerda, 1);
  corpo->addLayout(direita, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->setMenuBar(barra);
  tudo->addWidget(gr);

  // The raft search, hidden until its menu item opens it.
  vbActiveContainer2 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer2"));
  vbActiveContainer2->setCaption(QStringLiteral("Entre o numero de serie da Balsa:"));
  auto* rserie = b.add<QLabel>(QStringLiteral("Label9"), vbActiveContainer2);
  rserie->setText(QStringLiteral("Numero de Serie"));
  // Created before the loops over Text1 further down, so that this box gets the same key, focus
  // and lost-focus handling as the ship's boxes.
  b.add(Text1, 9, vbActiveContainer2)->setMaxLength(30);
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), vbActiveContainer2);
  CommandXPFree9->setText(QStringLiteral("OK"));
  DataGrid3 = grade(b, QStringLiteral("DataGrid3"), vbActiveContainer2, nav3);
  auto* busca = new QGridLayout(vbActiveContainer2);
  busca->setContentsMargins(8, 28, 8, 8);
  busca->addWidget(rserie, 0, 0);
  busca->addWidget(Text1[9], 0, 1);
  busca->addWidget(CommandXPFree9, 0, 2);
  busca->addWidget(DataGrid3, 1, 0, 1, 3);
  vbActiveContainer2->resize(560, 260);
  vbActiveContainer2->hide();

  montapainelordem(b);
  montapainelrelatorios(b);

  for (QLineEdit* t : Text1) security::frameKeys(b, *this, t);
  for (QLineEdit* t : Text1) security::frameSelectOnFocus(b, t, ui::FocusSelection::WholeText);
  b.onLostFocus(Text1, &Navios::Text1_LostFocus);
  b.onClick(salvar, &Navios::Command1_Click);
  b.onClick(ncad, &Navios::CommandXPFree11_Click);
  b.onClick(Table1, &Navios::Table1_Click);
  b.onDblClick(Table1, &Navios::Table1_DblClick);
  b.onClick(consbals, &Navios::consbals_Click);
  b.onClick(CommandXPFree9, &Navios::CommandXPFree9_Click);
  b.onClick(DataGrid3, &Navios::DataGrid3_Click);
  b.onClick(listaver, &Navios::listaver_Click);
  b.onClick(sair, [this] { closeForm(); });
  b.onClick(ordess, &Navios::ordess_Click);
  b.onClick(impre, &Navios::impre_Click);
  // Closing the panel just hides it, so consbals_Click can show the same one again.
  connect(vbActiveContainer2, &ui::FloatingPanel::closed, vbActiveContainer2, &QWidget::hide);
}

// Opens with the ship list on the empty filter and the raft list on ship 0, then clears the
// screen. The two loaded-row records are reset along with the boxes, since neither a ship nor an
// order is in hand any more.
void Navios::Form_Load() {
  filtranavios(*CON, FiltroNavios::Nenhum);
  listabalsasdonavio(*balsas, 0);
  listaordensdocliente(*nav2, Text1[7]->text());
  nav3->setConnectionKey(common::chave::BNC5);
  buscabalsas(*nav3, QString());
  common::limpatela(*this);
  tela_ = {};
  ordem_ = {};
  for (int i : {10, 0, 11, 12}) Text4[i]->setEnabled(false);
}

// Activation clears the screen again and forgets the loaded ship and order, so a save after it is
// not compared with a row the boxes no longer show. The lists are not queried again here.
void Navios::Form_Activate() {
  setWindowTitle(QStringLiteral("Cadastro de Navios"));
  security::frameActivate(*this, gr);
  common::limpatela(*this);
  tela_ = {};
  ordem_ = {};
}

void Navios::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

// Moves the list's record to the row marked in the grid; with no row marked the record stays where
// it is, or goes to the first when it stands outside the rows. After false there is no record to
// read, so callers must stop.
bool Navios::navioatual() {
  db::RecordSet& rs = CON->recordset();
  if (rs.count() == 0) return false;
  if (Table1->currentIndex().isValid()) rs.setBookmark(Table1->currentIndex().row());
  if (rs.eof() || rs.bof()) rs.moveFirst();
  return true;
}

// The client is looked up through bnc(), not the bnc5() connection that holds the ships. When none
// is found Label3 keeps its text, which is why Table1_DblClick clears it beforehand.
void Navios::mostranomecliente(const QString& codigo) {
  db::RecordSet rs;
  registers::abrecliente(rs, common::bnc(), codigo);
  if (rs.count() > 0) Label3->setText(rs["CLIENTE"].text());
}

// Runs for all the boxes of Text1, the serial box included, and puts their text in upper case. Box
// 7 then gets the code in its stored form, so 123 becomes 00123, and the client's name. Box 0
// moves the ship list to the typed name.
void Navios::Text1_LostFocus(int Index) {
  QLineEdit* t = Text1[Index];
  t->setText(t->text().toUpper());
  if (Index == 7) {
    t->setText(codigonavio(t->text()));
    mostranomecliente(t->text());
  } else if (Index == 0) {
    filtranavios(*CON, FiltroNavios::NomeAPartir, t->text());
    // The ship number is read by position, as the second column of a SELECT *, so this depends on
    // the column order of the table. The rafts shown are those of the first ship listed.
    if (CON->recordset().count() > 0) listabalsasdonavio(*balsas, int(CON->recordset().valueAt(0, 1).toInt()));
    listaordensdocliente(*nav2, Text1[7]->text());
  }
}

// The rights check comes first. The boxes are copied into f before the save starts, so a repeated
// attempt inside gravaperguntando sends the same values even if the screen was reloaded meanwhile.
void Navios::Command1_Click() {
  if (!podegravar()) return;
  FichaNavio f;
  f.navio = Text1[0]->text();
  f.porto = Text1[1]->text();
  f.imo = Text1[2]->text();
  f.armador = Text1[3]->text();
  f.fone = Text1[4]->text();
  f.responsavel = Text1[5]->text();
  f.cargo = Text1[6]->text();
  f.cliente = Text1[7]->text();
  f.callsignal = Text1[8]->text();
  f.classificadora = Text1[10]->text();
  f.internacional = ck->isChecked();
  // A ship loaded here takes only what its user changed.
  try {
    // The first argument is the row loaded for the number in Text2, the second tries the save and
    // hands back a conflict if there is one, and the third shows the ship as stored. A false
    // result ends here, without moving the list.
    if (!common::gravaperguntando(
            tela_.forSave(Text2->text().trimmed()),
            [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
              const GravacaoNavio g = gravanavio(common::bnc5(), Text2->text(), f, windowTitle(), lido);
              if (g.conflito) return g.conflito;
              // The row just written becomes the loaded one, so a second save of the same ship is
              // not measured against the values from before the first.
              tela_.loaded(QString::number(g.numero), g.linha);
              return std::nullopt;
            },
            [&] { mostranavio(Text2->text().trimmed().toInt()); }))
      return;
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O navio não foi gravado: ") + platform::errorText(e));
    return;
  }
  Text1[0]->setFocus();
  // The save does not fill Text2, so for a new ship it is still empty and the list is placed by
  // name instead of by number.
  if (!Text2->text().isEmpty())
    filtranavios(*CON, FiltroNavios::NumeroAPartir, Text2->text().toInt());
  else
    filtranavios(*CON, FiltroNavios::NomeAPartir, Text1[0]->text());
}

// Deletes the ship marked in the list, which need not be the one shown in the boxes. It takes two
// confirmations, both with No as the default button, and then the right to delete.
void Navios::CommandXPFree1_Click() {
  if (!navioatual()) return;
  db::RecordSet& rs = CON->recordset();
  const int pergunta = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(
          QStringLiteral("Deseja Excluir Este Navio: ") + rs["navio"].text() + QStringLiteral(" e as Balsas vinculadas a Ele??"),
          pergunta, titulo) != ui::vbYes)
    return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme a Exclusão Por Favor!!"), pergunta, titulo) != ui::vbYes) return;
  if (!podeexcluir()) return;
  try {
    excluinavio(common::bnc5(), int(rs["numero navio"].toInt()));
  } catch (const std::exception& e) {
    // After an error the list is left as it was and the reason is shown; the refresh below is for
    // a deletion that went through.
    common::exibemensagem(QStringLiteral("O navio não foi excluído: ") + platform::errorText(e));
    return;
  }
  CON->refresh();
}

void Navios::CommandXPFree11_Click() {
  common::limpatela(*this);
  tela_ = {};
  ordem_ = {};
  filtranavios(*CON, FiltroNavios::Nenhum);
  listabalsasdonavio(*balsas, 0);
}

// Setting the text does not bring the client's name; that follows when box 7 loses the focus and
// Text1_LostFocus runs.
void Navios::Command3_Click() { Text1[7]->setText(common::pesquisarapida(Text1[7])); }

void Navios::Table1_Click() {
  // Only the port of registry changes in place, through the bound list.
  if (Table1->fieldOf(Table1->currentIndex().column()).compare(QStringLiteral("porto de reg"), Qt::CaseInsensitive) == 0)
    Table1->setEditable({QStringLiteral("porto de reg")});
  else
    Table1->setEditable({});
}

// Takes the marked ship into hand. The boxes and tela_ are filled from the same record, so a later
// save can tell what the user changed from what was loaded.
void Navios::Table1_DblClick() {
  if (!navioatual()) return;
  db::RecordSet& rs = CON->recordset();
  Text2->setText(rs["numero navio"].text());
  tela_.loaded(Text2->text(), db::loadedRow(rs));
  // Pairs each box with its column. Command1_Click and gravanavio hold the same pairing in the
  // other direction, so a new box has to be added in all three places.
  const std::pair<int, const char*> colunas[] = {{0, "navio"},       {1, "porto de reg"},   {3, "armador"}, {4, "fone"},
                                                 {5, "responsavel"}, {6, "cargo"},          {7, "cliente"}, {2, "imo"},
                                                 {8, "call signal"}, {10, "classificadora"}};
  for (const auto& [i, coluna] : colunas) Text1[i]->setText(rs[coluna].text());
  ck->setChecked(rs["internacional"].toBool());
  Label3->clear();
  // Kept outside the form as well: impre_Click prints the ship with this number.
  estrada().numeronavio = int(rs["numero navio"].toInt());
  mostranomecliente(rs["cliente"].text());
  listabalsasdonavio(*balsas, estrada().numeronavio);
  // The orders are listed by the client in box 7, so this has to come after the boxes are filled.
  listaordensdocliente(*nav2, Text1[7]->text());
}

// The filter gives ships from n on, sorted by name, so ship n must be searched for: with 12 ZEUS
// and 40 ALFA, asking for 12 finds it in the second row. If n is no longer there, the boxes stay
// as they are.
void Navios::mostranavio(int n) {
  filtranavios(*CON, FiltroNavios::NumeroAPartir, n);
  const db::RecordSet& rs = CON->recordset();
  for (int i = 0; i < rs.count(); ++i)
    if (int(rs.valueAt(i, 1).toInt()) == n) {
      // The row is marked first because Table1_DblClick takes its ship from the grid's current
      // row.
      Table1->setCurrentIndex(Table1->model()->index(i, 0));
      Table1_DblClick();
      return;
    }
}

void Navios::consbals_Click() {
  // Centres the panel on the form: at 1100 by 640 a panel of 560 by 260 goes to 270, 190.
  vbActiveContainer2->move((width() - vbActiveContainer2->width()) / 2, (height() - vbActiveContainer2->height()) / 2);
  vbActiveContainer2->show();
  vbActiveContainer2->raise();
  Text1[9]->setFocus();
}

// An empty box does not search. Otherwise the result replaces the former one in DataGrid3, and the
// message appears when the serial number matches no raft.
void Navios::CommandXPFree9_Click() {
  if (Text1[9]->text().isEmpty()) return;
  if (buscabalsas(*nav3, Text1[9]->text()) == 0) common::exibemensagem(QStringLiteral("Não Encontrada!!"));
}

// Goes from a raft found to its ship: the number goes into Text2 and the ship list starts from
// that number. The ship's boxes are not filled here; the double click on Table1 does that.
void Navios::DataGrid3_Click() {
  db::RecordSet& rs = nav3->recordset();
  if (rs.count() == 0) return;
  if (DataGrid3->currentIndex().isValid()) rs.setBookmark(DataGrid3->currentIndex().row());
  const int navio = int(rs["numero navio"].toInt());
  Text2->setText(QString::number(navio));
  filtranavios(*CON, FiltroNavios::NumeroAPartir, navio);
}

// The ship marked in the list and the client code in box 7 are put in the shared values before the
// modal form opens, so that they are there from its start.
void Navios::Command2_Click() {
  if (!navioatual()) return;
  estrada().numeronavio = int(CON->recordset()["numero navio"].toInt());
  common::shared().codigoselecionado = Text1[7]->text();
  ui::forms().show(QStringLiteral("Balsasemnavios"), ui::ShowMode::Modal);
}

// Needs the right to the parts list, a ship in the list and at least one order of the client.
// Without the right or without a ship it ends silently; without an order it asks the user to
// create one.
void Navios::listaver_Click() {
  if (!security::usuario().podelistapecas) return;
  if (!navioatual()) return;
  db::RecordSet& ordens = nav2->recordset();
  if (ordens.count() == 0) {
    common::exibemensagem(
        QStringLiteral("Não Existem Ordens de Retirada/Entrega para este Cliente!!\r"
                       "Por Favor Crie Uma"));
    return;
  }
  // The same placing as in navioatual, here for the orders: the marked row if there is one, else
  // the current record, else the first.
  if (DataGrid2->currentIndex().isValid()) ordens.setBookmark(DataGrid2->currentIndex().row());
  if (ordens.eof() || ordens.bof()) ordens.moveFirst();
  common::shared().codigoselecionado = Text1[7]->text();
  estrada().numeronavio = int(CON->recordset()["numero navio"].toInt());
  // The order is passed on as the first column of its row, so the query behind nav2 must keep that
  // column in front.
  common::shared().textoaux = ordens[0].text();
  if (ui::forms().has(QStringLiteral("listaequip"))) ui::forms().show(QStringLiteral("listaequip"));
}

void Navios::impre_Click() {
  // The print follows the checklist loaded last; before any, nothing.
  if (estrada().idlista == 0) return;
  // The request is shared, so it is filled before the print call. For ship 57 the selection reads
  // {NAVIOS DE CLIENTES.numero navio} = 57; the number is the one last put in estrada(), not the
  // text in Text2.
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("navio");
  r.formulaselecao = QStringLiteral("{NAVIOS DE CLIENTES.numero navio} = ") + QString::number(estrada().numeronavio);
  core::imprimerelatorio();
}

}  // namespace marine
