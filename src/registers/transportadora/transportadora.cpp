/*
 * Builds and runs the carrier form: its boxes, menu and tabs, and the loading, saving and deleting
 * of the carrier shown. The boxes are known by index, and preenchtrans and salva_Click carry the
 * same set of columns in opposite directions. Four members hold what no box shows: tela_ the row
 * as loaded, against which a save or deletion is checked, lido_ whether a carrier was read, antt_
 * a column without a box, and proposto_ a code offered but not yet saved. Contacts, mail and
 * linked documents are handed to ContatosParte, which works on this form's own widgets.
 */
#include "registers/transportadora/transportadora.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/text_width.h"
#include "registers/carrier_record.h"
#include "registers/client_contacts_record.h"
#include "registers/form_menus.h"
#include "registers/fornec/fornec.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace registers {
namespace {

// The carrier's boxes: index, caption, most characters typed, and place
// in the frame (row, column, columns spanned), in the order Enter goes.
struct Caixa {
  // The number is the box's index in t and is written out again in preenchtrans and salva_Click,
  // so renumbering a box means changing it there too.
  int indice;
  const char* legenda;
  int limite;
  int linha, coluna, largura;
};
// The grid is four columns wide: the last entry, at row 4, column 2 with width 2, fills columns 2
// and 3. Rows 5 to 7 are taken by the notes box, the contact entry and its grid.
constexpr Caixa kCaixas[] = {
    {0, "CÓDIGO", 5, 0, 0, 1},
    {1, "Nome", 34, 0, 1, 3},
    {2, "CONTATO", 25, 1, 0, 2},
    {11, "Data de Aniversário do Contato", 10, 1, 2, 1},
    {14, "DATA ATUALIZAÇÃO", 10, 1, 3, 1},
    {4, "Endereço", 34, 2, 0, 2},
    {5, "Bairro", 20, 2, 2, 1},
    {6, "Cidade", 20, 2, 3, 1},
    {7, "Estado", 2, 3, 0, 1},
    {8, "Cep", 9, 3, 1, 1},
    {9, "TELEFONE", 15, 3, 2, 1},
    {10, "FAX", 15, 3, 3, 1},
    {12, "CGC", 20, 4, 0, 2},
    {13, "INSC. ESTADUAL", 15, 4, 2, 2},
};

// A missing date gives an empty box; salva_Click turns the text back into a date with
// datadigitada.
QString emdia(const QDateTime& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

transportadora::transportadora() : ui::FormBase(QStringLiteral("transportadora")) {
  setWindowTitle(QString::fromUtf8(Legenda));
  Adodc1 = new db::DataControl(this);
  dt = new db::DataControl(this);

  barra = new QMenuBar(this);
  QMenu* opc = barra->addMenu(QStringLiteral("&Opções"));
  opc->setObjectName(QStringLiteral("opc"));
  salva = itemmenu(opc, "salva", "&Salvar", QKeySequence(Qt::Key_F2));
  novo = itemmenu(opc, "novo", "&Novo", QKeySequence(Qt::Key_F3));
  exclui = itemmenu(opc, "exclui", "&Excluir", QKeySequence(Qt::Key_F5));
  consult = itemmenu(opc, "consult", "&Consultar", QKeySequence(Qt::Key_F9));
  envmail = itemmenu(opc, "envmail", "Enviar Email");
  sai = itemmenu(opc, "sai", "Sa&ir", QKeySequence(Qt::Key_F12));
  security::frameHelpMenu(*this, barra);

  ui::FormBuilder b(*this);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  auto* principal = new QVBoxLayout(gr);
  SSTab1 = b.add<QTabWidget>(QStringLiteral("SSTab1"), gr);
  principal->addWidget(SSTab1);
  QWidget* paginas[3];
  // The positions matter: SSTab1_Click takes page 1 for the mails, and Form_Activate goes back to
  // page 0.
  const char* abas[] = {"Dados do Transportador", "Emails", "Documentos Relacionados"};
  for (int i = 0; i < 3; ++i) {
    paginas[i] = new QWidget(SSTab1);
    SSTab1->addTab(paginas[i], QString::fromLatin1(abas[i]));
  }

  // "Dados do Transportador"
  auto* dados = new QVBoxLayout(paginas[0]);
  gr1 = b.add<QGroupBox>(QStringLiteral("gr1"), paginas[0]);
  auto* g = new QGridLayout(gr1);
  g->setVerticalSpacing(2);
  for (const Caixa& c : kCaixas) {
    QLineEdit* e = b.add(t, c.indice, gr1);
    e->setMaxLength(c.limite);
    ui::fitBoxToLength(*e);
    g->addWidget(rotulado(QString::fromUtf8(c.legenda), e, gr1), c.linha, c.coluna, 1, c.largura);
  }
  // This box is named like an element of t but is a multi-line widget and not in the array. Index
  // 18 therefore has to be treated apart wherever boxes are read, written or wired to handlers.
  obs = b.add<QPlainTextEdit>(QStringLiteral("t(18)"), gr1);
  obs->setLineWrapMode(QPlainTextEdit::NoWrap);
  obs->setMaximumHeight(80);
  g->addWidget(obs, 5, 0, 1, 4);
  // The contact entry: address, name and position, with its grid.
  const char* caixascontato[][2] = {{"21", "Email:"}, {"28", "Nome:"}, {"29", "Cargo:"}};
  // k is both the row of the caption table and the grid column; the index is kept as text, so "21"
  // is converted to 21 before the box is added to t.
  for (int k = 0; k < 3; ++k) {
    QLineEdit* e = b.add(t, QString::fromLatin1(caixascontato[k][0]).toInt(), gr1);
    e->setMaxLength(100);
    g->addWidget(rotulado(QString::fromUtf8(caixascontato[k][1]), e, gr1), 6, k, 1, 1);
  }
  CommandXPFree9 = b.add<QPushButton>(QStringLiteral("CommandXPFree9"), gr1);
  CommandXPFree9->setText(QStringLiteral("Ok"));
  g->addWidget(CommandXPFree9, 6, 3, Qt::AlignBottom);
  DataGrid2 = b.add<ui::DataGrid>(QStringLiteral("DataGrid2"), gr1);
  DataGrid2->setDataSource(Adodc1);
  DataGrid2->setColumns({{QStringLiteral("EMAIL"), QStringLiteral("EMAIL")},
                         {QStringLiteral("nome"), QStringLiteral("Nome")},
                         {QStringLiteral("Cargo"), QStringLiteral("Cargo")}});
  DataGrid2->setMaximumHeight(110);
  g->addWidget(DataGrid2, 7, 0, 1, 4);
  dados->addWidget(gr1);

  // "Documentos Relacionados"
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), paginas[2]);
  listdocs->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Tamanho")}, {QStringLiteral("Data")}});
  (new QVBoxLayout(paginas[2]))->addWidget(listdocs);

  // "Emails", the contact entry, the documents menu and the release panel.
  contatos = new ContatosParte(
      *this, TipoTransportador, {t[0], t[21], t[28], t[29], DataGrid2, Adodc1, dt, listdocs, CommandXPFree9},
      [this] { return lido_; }, [this] { buscacodigo(); });
  // The contact part is created after the widgets whose pointers it receives and before the menu
  // is connected to it. Its first callback reads lido_ when called, so it sees the present state
  // and not that of construction.
  contatos->montaemail(b, paginas[1]);
  contatos->montapainel(b, this);

  // This goes over the indices present now, contact boxes 21, 28 and 29 included; a box added to t
  // further down would be left out.
  for (int i : t.indices()) security::frameSelectOnFocus(b, t[i], ui::FocusSelection::WholeText);
  b.onGotFocus(t, &transportadora::t_GotFocus);
  b.onKeyDown(t, &transportadora::t_KeyDown);
  b.onKeyPress(t, &transportadora::t_KeyPress);
  b.onLostFocus(t, &transportadora::t_LostFocus);
  b.onKeyDown(obs, [this](int& KeyCode, int Shift) { t_KeyDown(18, KeyCode, Shift); });
  b.onKeyPress(obs, [this](int& KeyAscii) { t_KeyPress(18, KeyAscii); });
  b.onLostFocus(obs, [this] { t_LostFocus(18); });
  b.onDblClick(listdocs, &transportadora::listdocs_DblClick);
  // Connected only after the pages are added, because QTabWidget emits currentChanged for the
  // first page inserted, when contatos does not exist yet.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this] { SSTab1_Click(); });
  connect(salva, &QAction::triggered, this, &transportadora::salva_Click);
  connect(novo, &QAction::triggered, this, &transportadora::novo_Click);
  connect(exclui, &QAction::triggered, this, &transportadora::exclui_Click);
  connect(consult, &QAction::triggered, this, &transportadora::consult_Click);
  connect(sai, &QAction::triggered, this, &transportadora::sai_Click);
  connect(envmail, &QAction::triggered, contatos, &ContatosParte::envmail_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(barra);
  layout->addWidget(gr);
  resize(900, 620);
}

// --- Creation, activation, closing ---------------------------------------

void transportadora::Form_Load() {
  listdocs->setView(ui::ListView::View::Icon);
  security::frameLoad(*this);
  limpa();
  // No carrier is chosen yet, so the list is asked for with an empty code; under resumeNext a
  // failing query does not stop the form from loading.
  ui::resumeNext([&] { listaemails(*Adodc1, QString(), TipoTransportador); });
}

void transportadora::Form_Activate() {
  setWindowTitle(QString::fromUtf8(Legenda));
  SSTab1->setCurrentIndex(0);
  security::frameActivate(*this, gr);
  // With no widget in focus isAncestorOf gets null and answers false, so the name box takes the
  // focus then as well.
  if (!gr1->isAncestorOf(QApplication::focusWidget())) t[1]->setFocus();
  const QString selecionado = common::shared().codigoselecionado;
  if (selecionado.isEmpty()) return;
  t[0]->setText(selecionado);
  try {
    // The row's version is read before its values. A change by another station between the two
    // reads then shows up as a conflict on saving, instead of being overwritten unnoticed.
    const db::LoadedRow lido = versaodotransportador(common::bnc(), selecionado);
    preenchtrans(letransportador(common::bnc(), selecionado));
    // Has to follow preenchtrans, which calls limpa when the carrier is not found and so would
    // wipe a row recorded earlier.
    tela_.loaded(selecionado, lido);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

void transportadora::Form_QueryUnload(int&, int) {
  // Form_Activate loads whatever code stands here, so it is emptied for the next opening to start
  // without a carrier.
  common::shared().codigoselecionado.clear();
  security::frameQueryUnload();
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu  "), windowTitle(), QStringLiteral("false"));
}

void transportadora::sai_Click() {
  // The form closed is the one formatual() gives; this one is closed only when there is none.
  ui::FormBase* atual = ui::forms().formatual();
  (atual ? atual : this)->closeForm();
}

QString transportadora::texto(int i) const { return i == 18 ? obs->toPlainText() : t[i]->text(); }

void transportadora::escreve(int i, const QString& valor) {
  if (i == 18)
    obs->setPlainText(valor);
  else
    t[i]->setText(valor);
}

void transportadora::limpa() {
  common::limpatela(*this);
  contatos->fechapainel();
  // These members have no widget for limpatela to empty. Left as they were, they would carry the
  // previous carrier's antt and loaded row into the next save.
  antt_.clear();
  lido_ = false;
  tela_ = {};
}

void transportadora::preenchtrans(const std::optional<Transportador>& lido) {
  // A code not on file empties the whole form, the code box included.
  if (!lido) {
    limpa();
    return;
  }
  const Transportador& c = *lido;
  const std::pair<int, QString> caixas[] = {
      {0, c.codigo},    {1, c.transportador}, {4, c.endereco},           {5, c.bairro},
      {7, c.estado},    {6, c.cidade},        {8, c.cep},                {9, c.telefone},
      {10, c.fax},      {12, c.cgc},          {13, c.inscricaoestadual}, {14, emdia(c.dataatualizacao)},
      {2, c.contato},   {11, emdia(c.aniversario)}, {18, c.observacoes}};
  // Written through escreve because index 18 is not in t. A box added to this list needs its line
  // in salva_Click too, or its column is shown but never saved.
  for (const auto& [i, valor] : caixas) escreve(i, valor);
  // Kept so that salva_Click can hand back the value read, there being no box to take it from.
  antt_ = c.antt;
  lido_ = true;
}

// --- Save, new, delete, search -------------------------------------------

void transportadora::salva_Click() {
  // Tested before anything is gathered from the boxes. The rights also go to gravatransportador,
  // whose own refusals come back in r.recusa.
  const security::Direitos& direitos = security::direitos();
  if (!direitos.podegravar) {
    avisarecusa(RecusaParte::SemDireitoGravar);
    return;
  }
  // With "00012" proposed and still in the box, the code goes out empty; with "00007" typed over
  // it, "00007" goes out as typed.
  Transportador c;
  // A code the box proposed and the user kept is numbered again by the
  // save, so a code taken meanwhile at another station is never rewritten.
  c.codigo = !proposto_.isEmpty() && t[0]->text() == proposto_ ? QString() : t[0]->text();
  c.transportador = t[1]->text();
  c.endereco = t[4]->text();
  c.bairro = t[5]->text();
  c.estado = t[7]->text();
  c.cidade = t[6]->text();
  c.cep = t[8]->text();
  c.telefone = t[9]->text();
  c.fax = t[10]->text();
  c.cgc = t[12]->text();
  c.inscricaoestadual = t[13]->text();
  c.dataatualizacao = datadigitada(t[14]->text());
  c.contato = t[2]->text();
  c.aniversario = datadigitada(t[11]->text());
  c.observacoes = obs->toPlainText();
  c.antt = antt_;
  GravacaoParte r;
  // The lambda returns nothing both for a finished attempt and for an exception, so this flag is
  // what tells them apart afterwards.
  bool falhou = false;
  if (!common::gravaperguntando(
          tela_.forSave(c.codigo),
          [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
            // The row saved over (the current one after a Yes) is the
            // carrier's row as loaded from then on.
            if (lido) tela_.loaded(c.codigo, *lido);
            try {
              // forSave is asked again here, so that a repeated attempt uses the row recorded just
              // above and not the one passed in at the start.
              r = gravatransportador(common::bnc(), c, direitos, tela_.forSave(c.codigo));
            } catch (const std::exception& e) {
              // Nothing of the save remains; the stored carrier is as it was.
              common::exibemensagem(platform::errorText(e));
              falhou = true;
              return std::nullopt;
            }
            // Only a conflict is returned as a claim to ask about; the other refusals stay in r
            // for avisarecusa below.
            if (r.recusa == RecusaParte::Conflito) return r.conflito;
            return std::nullopt;
          },
          [&] { buscacodigo(); }) ||
      falhou)
    return;
  // After a save the row just written becomes the loaded one, so the next save compares with it.
  // Clearing proposto_ matters as much: otherwise the saved code would still count as proposed,
  // and saving again would number a second carrier.
  if (r.recusa == RecusaParte::Nenhuma) {
    t[0]->setText(r.codigo);
    proposto_.clear();
    tela_.loaded(r.codigo, r.gravado);
  }
  avisarecusa(r.recusa);
  t[0]->setFocus();
}

void transportadora::novo_Click() {
  limpa();
  t[0]->setFocus();
}

void transportadora::exclui_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
    return;
  }
  // The second button, No, is the default, so a hasty Enter deletes nothing.
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Realmente Excluir?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                           common::shared().titulomsg) != ui::vbYes)
    return;
  // Taken once, before any question, because buscacodigo may run in between and the deletion must
  // keep to the code the user confirmed.
  const QString codigo = t[0]->text();
  try {
    const common::FimExclusao fim = common::excluiperguntando(
        tela_.forSave(codigo),
        [&](const std::optional<db::LoadedRow>& lido) -> std::optional<db::RowClaim> {
          const db::RowClaim c = excluitransportador(common::bnc(), codigo, lido);
          // A free claim means nobody else's change stood in the way, so there is nothing to ask;
          // any other goes back to excluiperguntando.
          if (c.free()) return std::nullopt;
          return c;
        },
        [&] { buscacodigo(); });
    // When the carrier is kept, or the deletion throws, the method leaves before limpa and the
    // boxes are not emptied here.
    if (fim == common::FimExclusao::Mantido) return;
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
    return;
  }
  limpa();
}

void transportadora::consult_Click() { pesquisaparte(*this, QStringLiteral("TRANSPORTADOR")); }

void transportadora::SSTab1_Click() {
  // Received mail is fetched when its page is opened, not while a carrier is being loaded by
  // preenchtrans.
  if (SSTab1->currentIndex() == 1) contatos->recebidos();
}

void transportadora::listdocs_DblClick() { contatos->editadocumento(); }

}  // namespace registers
