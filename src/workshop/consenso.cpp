/*
 * Builds and runs the form that registers controlled documents and their revisions. A query fills
 * data4, preenchelista turns its rows into the list, and a click takes one row through
 * carregadocumento into the boxes and the members that identify the document. Recording a
 * revision, editing and deleting rely on those boxes and members, so a document has to be loaded
 * first. Editing opens the file in Word or Excel through a wrapper, and Timer1 polls that wrapper
 * until nothing is open in it. Errors thrown by the queries and saves are caught in place and
 * shown as messages, so the form stays open.
 */
#include "workshop/consenso.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/datainc.h"
#include "common/dates.h"
#include "common/folders.h"
#include "common/form_behaviour.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/save_conflict.h"
#include "common/shared.h"
#include "common/text_routines.h"
#include "core/print_entry.h"
#include "core/startup_state.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/form_menus.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "security/rights.h"

namespace workshop {

namespace {

// The typed date; none for an empty box or a text that is no date.
std::optional<QDate> datadotexto(const QString& texto) {
  // The value is assigned only once the conversion has succeeded, so a text that fails to convert
  // leaves it empty and callers need a single test for both missing and unreadable dates.
  std::optional<QDate> data;
  if (!texto.trimmed().isEmpty()) ui::resumeNext([&] { data = db::dateFromText(texto); });
  return data;
}

}  // namespace

// Builds the widgets first and connects them last. The indices given to T and Option3D1 matter,
// because the handlers address the boxes by number and not by name.
consenso::consenso() : ui::FormBase(QStringLiteral("consenso")) {
  setWindowTitle(QStringLiteral("Ficha de Consenso"));
  resize(940, 600);
  auto* barra = new QMenuBar(this);
  QMenu* opcoes = barra->addMenu(QStringLiteral("&Opções"));
  opcoes->setObjectName(QStringLiteral("opc"));
  QAction* exclui = registers::itemmenu(opcoes, "Excluir", "Excluir", QKeySequence(Qt::Key_F5));
  opcoes->addSeparator();
  QAction* imprime = registers::itemmenu(opcoes, "Imprimir", "Imprimir", QKeySequence(Qt::CTRL | Qt::Key_P));
  registers::itemmenu(opcoes, "useword", "Editar Arquivo", QKeySequence(Qt::Key_F3));
  opcoes->addSeparator();
  QAction* sai = registers::itemmenu(opcoes, "Sair", "&Fechar", QKeySequence(Qt::Key_F12));

  ui::FormBuilder b(*this);
  auto* raiz = new QVBoxLayout(this);
  raiz->setMenuBar(barra);
  gr = b.add<QGroupBox>(QStringLiteral("gr"));
  raiz->addWidget(gr);
  auto* grade = new QGridLayout(gr);

  // The document's boxes.
  auto* ficha = new QGridLayout;
  // Creates box T(i) with its length limit; a box that is not editable is read-only but can still
  // be filled by the code.
  const auto caixa = [&](int i, int limite, bool editavel) {
    QLineEdit* e = b.add(T, i, gr);
    e->setMaxLength(limite);
    e->setReadOnly(!editavel);
    return e;
  };
  // These two boxes are hidden yet hold working data: T(0) is part of the key for revisions and
  // deletion, and the text of T(2) decides between Word and Excel when the file is opened.
  caixa(0, 255, false)->hide();
  caixa(2, 50, false)->hide();
  const struct {
    int indice;
    const char* legenda;
    int limite;
    bool editavel;
    int linha, coluna, largura;
  } campos[] = {{1, "Título", 255, true, 0, 0, 3},
                {3, "Descrição", 250, true, 1, 0, 3},
                {4, "Data", 10, true, 2, 0, 1},
                {5, "Funcionário Resp", 50, false, 2, 1, 1},
                {6, "Cargo", 50, false, 2, 2, 1}};
  // Each field takes two grid rows, the label above its box. The entries with linha 2 land in rows
  // 4 and 5, which is why the document type goes into row 6 below; a further line of fields would
  // have to move it.
  for (const auto& c : campos) {
    ficha->addWidget(new QLabel(QString::fromUtf8(c.legenda), gr), c.linha * 2, c.coluna, 1, c.largura);
    ficha->addWidget(caixa(c.indice, c.limite, c.editavel), c.linha * 2 + 1, c.coluna, 1, c.largura);
  }
  auto* tipo = new QHBoxLayout;
  tipo->addWidget(new QLabel(QStringLiteral("Tipo do Doc"), gr));
  Option1 = b.add<QRadioButton>(QStringLiteral("Option1"), gr);
  Option1->setText(QStringLiteral("MSWord"));
  Option1->setChecked(true);
  Option2 = b.add<QRadioButton>(QStringLiteral("Option2"), gr);
  Option2->setText(QStringLiteral("MSExcel"));
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), gr);
  CommandXPFree2->setText(QStringLiteral("Criar Documento"));
  tipo->addWidget(Option1);
  tipo->addWidget(Option2);
  tipo->addStretch();
  tipo->addWidget(CommandXPFree2);
  ficha->addLayout(tipo, 6, 0, 1, 3);
  grade->addLayout(ficha, 0, 0);

  // The documents.
  auto* documentos = new QGroupBox(QStringLiteral("Documentos"), gr);
  auto* d = new QVBoxLayout(documentos);
  listdocs = b.add<ui::ListView>(QStringLiteral("listdocs"), documentos);
  listdocs->setColumns({{QStringLiteral("Arquivo"), 220}, {QStringLiteral("Tamanho"), 90}, {QStringLiteral("Data"), 140}});
  listdocs->setView(ui::ListView::View::Report);
  d->addWidget(listdocs);
  auto* ordens = new QHBoxLayout;
  const char* const legendas[] = {"Ordem Data", "Por Titulo Desc", "Ordem Titulo"};
  for (int i = 0; i < 3; ++i) {
    QRadioButton* r = b.add(Option3D1, i, documentos);
    r->setText(QString::fromLatin1(legendas[i]));
    ordens->addWidget(r);
  }
  Option3D1[2]->setChecked(true);
  d->addLayout(ordens);
  grade->addWidget(documentos, 0, 1, 2, 1);

  // The revisions.
  auto* revisoes = new QGroupBox(QStringLiteral("Revisões"), gr);
  auto* r = new QGridLayout(revisoes);
  table1 = b.add<ui::DataGrid>(QStringLiteral("table1"), revisoes);
  r->addWidget(table1, 0, 0, 1, 4);
  const struct {
    int indice;
    const char* legenda;
    int limite;
    bool editavel;
  } revisao[] = {{12, "Revisão nº", 3, false},
                 {13, "Data", 10, true},
                 {14, "Descrição da Revisão", 50, true},
                 {15, "Responsável", 50, false}};
  for (int i = 0; i < 4; ++i) {
    r->addWidget(new QLabel(QString::fromUtf8(revisao[i].legenda), revisoes), 1, i);
    r->addWidget(caixa(revisao[i].indice, revisao[i].limite, revisao[i].editavel), 2, i);
  }
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), revisoes);
  CommandXPFree1->setText(QStringLiteral("Ok Editar Agora"));
  r->addWidget(CommandXPFree1, 3, 3);
  grade->addWidget(revisoes, 1, 0);
  grade->setColumnStretch(0, 3);
  grade->setColumnStretch(1, 2);

  // Only created and set to 100 ms here; Form_Load and CommandXPFree1_Click start it.
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &ui::ClockTimer::timeout, this, [this] { Timer1_Timer(); });

  // Runs over the boxes that exist by now, so a box added to T after this loop would miss the
  // frame's key handling.
  for (QLineEdit* e : T) security::frameKeys(b, *this, e);
  b.onLostFocus(T, &consenso::T_LostFocus);
  // Entering the document's date while it is empty or unreadable proposes today in dd/MM/yyyy. The
  // revision's date, T(13), gets no such proposal and has to be typed.
  b.onGotFocus(T, [this](int Index) {
    if (Index == 4 && !datadotexto(T[4]->text())) T[4]->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  });
  // Uses clicked and not toggled, because setChecked does not emit clicked: the option preset
  // above runs no query, and the first list comes from Form_Load.
  for (int i = 0; i < 3; ++i) connect(Option3D1[i], &QRadioButton::clicked, this, [this, i] { Option3D1_Click(i); });
  b.onClick(listdocs, &consenso::listdocs_ItemClick);
  b.onClick(CommandXPFree2, &consenso::CommandXPFree2_Click);
  b.onClick(CommandXPFree1, &consenso::CommandXPFree1_Click);
  b.onDblClick(table1, &consenso::table1_DblClick);
  connect(exclui, &QAction::triggered, this, [this] { Excluir_Click(); });
  connect(imprime, &QAction::triggered, this, [this] { Imprimir_Click(); });
  connect(sai, &QAction::triggered, this, [this] { ui::forms().unload(objectName()); });
}

consenso::~consenso() = default;

// Opens with no document loaded: the relation is reset, which keeps T_LostFocus from recording a
// revision, and the documents are listed newest first. If the query fails, the message is shown
// and the form still opens.
void consenso::Form_Load() {
  security::frameLoad(*this);
  relacionadoatual.clear();
  tiporelacaoatual = 0;
  const core::StartupState& st = core::startup();
  common::criapasta(st.pastadados + st.pastadocumentos + QStringLiteral("diversos"));
  try {
    data4 = consensos(common::bnc6(), OrdemConsenso::DataRecente);
    preenchelista();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
  // An empty record set leaves the revisions grid without rows until carregadocumento gives it
  // those of a document.
  table1->setDataSource(db::RecordSet());
  common::limpatela(*this);
  // With editando false, the first tick just releases the wrappers and stops the timer again.
  Timer1->start();
}

void consenso::Form_Activate() { security::frameActivate(*this, gr); }

void consenso::Form_QueryUnload(int&, int) { security::frameQueryUnload(); }

void consenso::Form_Unload(int&) { liberawrappers(); }

// Destroys both wrappers; the next edit creates the one it needs afresh. Where a document may
// still be open, Timer1_Timer calls the wrapper's close first, since afterwards there is no object
// left to call.
void consenso::liberawrappers() {
  appword.reset();
  AppExcel.reset();
}

// Rebuilds itens and the list rows together, in the same order, so that a row's position in the
// list is its index in itens. Call it after each change of data4, because the items keep row
// numbers of that record set.
void consenso::preenchelista() {
  listdocs->clear();
  itens = listaconsenso(data4);
  int n = 0;
  for (const ItemConsenso& it : itens)
    listdocs->addItem(it.documento,
                      {QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(it.tamanho), 'f', 2),
                       it.alterado.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
                      QStringLiteral("C%1").arg(++n), it.word ? QStringLiteral("a") : QStringLiteral("h"));
}

// The caption of option 1 holds the state of the sort and names the order the next click gives. It
// starts as "Por Titulo Desc", which has no "asc" in it, so the first click sorts descending and
// sets "Ordem Titulo Ascendente"; the second finds "asc", sorts ascending and sets "Ordem Titulo
// Descendente". Changing these texts changes the sorting.
void consenso::Option3D1_Click(int Index) {
  OrdemConsenso ordem = OrdemConsenso::Nenhuma;
  if (Index == 1) {
    const bool ascendente = Option3D1[1]->text().contains(QLatin1String("asc"), Qt::CaseInsensitive);
    ordem = ascendente ? OrdemConsenso::TituloAsc : OrdemConsenso::TituloDesc;
    Option3D1[1]->setText(ascendente ? QStringLiteral("Ordem Titulo Descendente") : QStringLiteral("Ordem Titulo Ascendente"));
  } else if (Index == 2) {
    ordem = OrdemConsenso::DataAntiga;
  }
  try {
    data4 = consensos(common::bnc6(), ordem);
    preenchelista();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
}

// Goes from the list position to itens and from there to the row of data4. The two numbers can
// differ, because documents whose file does not exist are left out of the list but still count as
// rows.
void consenso::listdocs_ItemClick() {
  QTreeWidgetItem* item = listdocs->currentItem();
  if (!item) return;
  const int i = listdocs->indexOfTopLevelItem(item);
  if (i >= 0 && size_t(i) < itens.size()) carregadocumento(itens[size_t(i)].linha);
}

// Fills the boxes and the identifying members from one row of data4, addressed by its number; a
// row outside the set is ignored.
void consenso::carregadocumento(int linha) {
  if (linha < 0 || linha >= data4.count()) return;
  // Pairs of box and column. They match except for 2 and 3, which are crossed: T(2) takes column 3
  // and T(3) takes column 2.
  const std::pair<int, int> caixas[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 4}, {5, 5}, {6, 6}};
  for (const auto& [caixa, coluna] : caixas) {
    const QVariant v = data4.valueAt(linha, coluna);
    T[caixa]->setText(coluna == 4 && !db::isNull(v) ? db::toDate(v).toString(QStringLiteral("dd/MM/yyyy")) : db::toText(v));
  }
  // Moves the set to the row first, because loadedRow receives only the set and no row number. The
  // key is the title in lower case, the same form CommandXPFree2_Click hands to forSave.
  data4.setBookmark(linha);
  tela_.loaded(T[1]->text().toLower(), db::loadedRow(data4));
  senhaatual = senhadodocumento(data4.valueAt(linha, 10));
  relacionadoatual = db::toText(data4.valueAt(linha, 8));
  tiporelacaoatual = int(db::toInteger(data4.valueAt(linha, 9)));
  arquivoatual = db::toText(data4.valueAt(linha, data4.fieldIndex(QStringLiteral("localizacao"))));
  // By now the boxes and members already describe this document; a missing file only ends the
  // loading before its revisions are read.
  if (arquivoatual.isEmpty() || !QFileInfo(arquivoatual).isFile()) {
    common::exibemensagem(QStringLiteral("Este Arquivo não se encontra na pasta especificada!"));
    return;
  }
  try {
    table1->setDataSource(revisoes(common::bnc6(), T[0]->text(), relacionadoatual, tiporelacaoatual));
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
  // Empties the number, date and description, so that a revision of the document shown before is
  // not recorded under this one when T(14) loses focus.
  for (int i : {12, 13, 14}) T[i]->clear();
}

// Despite the button's caption, this creates no file: it completes the title with an extension and
// alters the stored document of that title. "Ata" with MSWord chosen becomes "Ata.doc", while
// "Ata.docx" stays, since it already contains ".doc".
void consenso::CommandXPFree2_Click() {
  QString titulo = T[1]->text();
  if (Option1->isChecked() && !titulo.contains(QLatin1String(".doc"), Qt::CaseInsensitive)) titulo += QStringLiteral(".doc");
  if (Option2->isChecked() && !titulo.contains(QLatin1String(".xls"), Qt::CaseInsensitive)) titulo += QStringLiteral(".xls");
  T[1]->setText(titulo);
  try {
    // The document loaded here takes only what its user changed.
    GravacaoConsenso g;
    // The save runs inside the callback, which hands back the conflict if there is one and leaves
    // the result in g. recarrega is the way to show the stored state again. When the call returns
    // false, g must not be used as a finished save.
    if (!common::gravaperguntando(
            tela_.forSave(titulo.toLower()),
            [&](const std::optional<db::LoadedRow>& lido) {
              g = alteraconsenso(common::bnc6(), titulo, T[3]->text(), datadotexto(T[4]->text()), lido);
              return g.conflito;
            },
            [&] { recarrega(); }))
      return;
    // After a save, the row as written becomes the new basis for comparison; without this the next
    // save would compare with values that are out of date.
    if (!g.achado)
      common::exibemensagem(QStringLiteral("Selecione um Documento Por Favor!"));
    else
      tela_.loaded(titulo.toLower(), g.linha);
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
}

// Finds the document again by name, related key and relation type, because its row number may
// differ after the requery. When no row matches, the list is renewed and the boxes keep what they
// showed.
void consenso::recarrega() {
  const QString documento = T[0]->text();
  data4.requery();
  preenchelista();
  for (int i = 0; i < data4.count(); ++i)
    if (db::toText(data4.valueAt(i, 0)) == documento && db::toText(data4.valueAt(i, 8)) == relacionadoatual &&
        db::toInteger(data4.valueAt(i, 9)) == tiporelacaoatual) {
      carregadocumento(i);
      return;
    }
}

// Normalises the text of the box that was left, formats it too when it is a date, and on leaving
// the revision's description records the revision.
void consenso::T_LostFocus(int Index) {
  QString s = T[Index]->text();
  T[Index]->setText(common::padronizatexto(s));
  if (Index == 4 || Index == 13) {
    QString d = T[Index]->text();
    common::formatadata(d);
    T[Index]->setText(d);
  }
  if (Index != 14) return;
  // Without a loaded document there is nothing to attach the revision to. A relation type of 0 and
  // an empty relacionadoatual are the marks Form_Load and Excluir_Click leave for that state.
  if (T[0]->text().isEmpty() || tiporelacaoatual == 0 || relacionadoatual.isEmpty()) return;
  // The date is checked before the description, and each refusal puts the focus on the box to
  // fill. Having corrected the date, the user must still pass through the description, since only
  // leaving T(14) records.
  const auto dia = datadotexto(T[13]->text());
  if (!dia) {
    common::exibemensagem(QStringLiteral("Entre a Data da Revisão Por Favor!"));
    T[13]->setFocus();
    return;
  }
  if (T[14]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Entre a descrição da Revisão Por Favor!"));
    T[14]->setFocus();
    return;
  }
  try {
    // A true result reloads the grid so that the revision appears; a false one means the save was
    // refused, and the user is told that the description of a revision already entered cannot be
    // changed.
    if (gravarevisaosemnumero(common::bnc6(), T[0]->text(), relacionadoatual, tiporelacaoatual, *dia, T[14]->text(),
                              security::usuario().usuariologado)) {
      table1->setDataSource(revisoes(common::bnc6(), T[0]->text(), relacionadoatual, tiporelacaoatual));
      common::exibemensagem(QStringLiteral("Para Editar o Arquivo Clique no Botão ao Lado!"));
    } else {
      common::exibemensagem(QStringLiteral("impossivel Alterar a Descrição de Uma Revisão Já Lançada!"));
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
}

// Copies the revision under the cursor into T(12) to T(15). A revision without a number shows "0".
// The boxes are filled before the event is logged, because the logged text takes the number from
// T(12).
void consenso::table1_DblClick() {
  db::RecordSet* rs = table1->recordset();
  const int linha = table1->row();
  if (!rs || linha < 0 || linha >= rs->count()) return;
  const QVariant numero = rs->valueAt(linha, 1);
  T[12]->setText(db::isNull(numero) ? QStringLiteral("0") : db::toText(numero));
  const QVariant dia = rs->valueAt(linha, 2);
  T[13]->setText(db::isNull(dia) ? QString() : db::toDate(dia).toString(QStringLiteral("dd/MM/yyyy")));
  T[14]->setText(db::toText(rs->valueAt(linha, 3)));
  T[15]->setText(db::toText(rs->valueAt(linha, 4)));
  security::gravaevento(security::usuario().usuariologado,
                        QStringLiteral("Consultou Fixa de consenso : ") + T[12]->text() + QStringLiteral(", "), windowTitle(),
                        QStringLiteral("false"));
}

// Opens the loaded document's file for editing. The description must be filled, which ties the
// edit to a revision chosen or typed before.
void consenso::CommandXPFree1_Click() {
  if (T[14]->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("A Descrição da Revisão é Obrigatória!! Por Favor Selecione Uma Revisão"));
    T[14]->setFocus();
    return;
  }
  common::Shared& sh = common::shared();
  const bool word = T[2]->text().contains(QLatin1String("word"), Qt::CaseInsensitive);
  // Timer1_Timer reads this shared value to know which wrapper to watch: 1 for Word, 2 for Excel.
  sh.tipodocumento = word ? 1 : 2;
  // Lowered before opening and read right after, so that a failure left over from an earlier
  // attempt is not taken for one of this file.
  sh.erroword = false;
  // An empty password is passed as none at all and not as an empty text.
  const std::optional<QString> senha = senhaatual.isEmpty() ? std::nullopt : std::optional<QString>(senhaatual);
  if (word) {
    if (!appword) appword = std::make_unique<office::cword>();
    appword->OpenWorkbook(arquivoatual, false, senha);
  } else {
    if (!AppExcel) AppExcel = std::make_unique<office::cexcel>();
    AppExcel->OpenWorkbook(arquivoatual, false, senha);
  }
  // On failure the wrapper's close is called and editando stays false, so no watching begins; the
  // object itself is kept and serves the next attempt.
  if (sh.erroword) {
    editando = false;
    if (word)
      appword->Closeword();
    else
      AppExcel->CloseExcel();
    common::exibemensagem(QStringLiteral("Não foi Possivel Editar o Arquivo Verifique a Senha!"));
    return;
  }
  if (word)
    appword->startword(true);
  else
    AppExcel->StartExcel(true);
  // Must be set before the timer runs: a tick that finds editando false would release the wrapper
  // of the document just opened.
  editando = true;
  Timer1->start();
}

// Ends the edit once the wrapper reports no active document. Until then each tick returns early
// and the timer goes on.
void consenso::Timer1_Timer() {
  if (!editando) {
    Timer1->stop();
    liberawrappers();
    return;
  }
  const bool word = common::shared().tipodocumento == 1;
  const bool aberto = word ? appword && !appword->documentoativo().isEmpty() : AppExcel && !AppExcel->pastaativa().isEmpty();
  if (aberto) return;
  editando = false;
  if (word && appword) appword->Closeword();
  if (!word && AppExcel) AppExcel->CloseExcel();
  liberawrappers();
  Timer1->stop();
}

// Needs the right to delete, a loaded document and two confirmations, both with No as the default
// button, so pressing Enter twice deletes nothing.
void consenso::Excluir_Click() {
  if (!security::direitos().podeexcluir) {
    common::exibemensagem(QStringLiteral("Vc Não pode Excluir!"));
    return;
  }
  if (T[0]->text().isEmpty() || relacionadoatual.isEmpty()) {
    common::exibemensagem(QStringLiteral("Selecione um Documento Por Favor!"));
    return;
  }
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir?\nIrá Excluir Todos As Revisões Tambem!"), estilo, titulo) != ui::vbYes)
    return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) != ui::vbYes) return;
  try {
    excluiconsenso(common::bnc6(), T[0]->text(), relacionadoatual, tiporelacaoatual, security::usuario().usuariologado,
                   windowTitle());
    // Reached only when the deletion did not throw. T(0) still shows the deleted name, so it is
    // the cleared relation that stops a second deletion or a revision recorded under it; resetting
    // tela_ drops the row kept for comparison.
    relacionadoatual.clear();
    tiporelacaoatual = 0;
    tela_ = {};
    data4.requery();
    preenchelista();
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
}

// Asks for the period and prints only when both ends are readable dates.
void consenso::Imprimir_Click() {
  if (!common::pegaperiodo()) return;
  const common::Shared& sh = common::shared();
  const auto inicio = datadotexto(sh.datainicial), fim = datadotexto(sh.datafinal);
  if (!inicio || !fim) return;
  // Clears the shared request before filling it, so that formulas set for an earlier report do not
  // reach this one.
  common::limparelatorio();
  common::ReportRequest& r = common::relatorio();
  r.nomerelatorio = QStringLiteral("consenso");
  r.titulorelatorio = QStringLiteral("Relatorio de Ficha de Consenso");
  r.formula1 = QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("Período de .: ") + sh.datainicial +
                                                               QStringLiteral(" até ..: ") + sh.datafinal);
  // The period's last day counts whole.
  r.formulaselecao2 = QStringLiteral("{CONSENSO.data} >= CDateTime(") + report::dateArguments(*inicio) +
                      QStringLiteral(") and {CONSENSO.data} < CDateTime(") + report::dateArguments(fim->addDays(1)) + u')';
  core::imprimerelatorio();
}

}  // namespace workshop
