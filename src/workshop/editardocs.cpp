/*
 * Runs the form that lists a party's Word or Excel documents, creates or imports new ones, and
 * records a revision before a registered one is edited again. Form_Load copies the party, code and
 * kind from the shared state into members, and the later steps build paths and queries from them.
 * The create and revision buttons both open the file through an office helper, write to the
 * database, then call mostra, which shows the application and starts a timer that notices when the
 * document is closed. The shared erroword flag carries the helpers' failures, and nomedocumento
 * carries the document picked for the revision panel to the button that saves it.
 */
#include "workshop/editardocs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/fixed_fields.h"
#include "common/folders.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_record.h"
#include "security/audit.h"
#include "security/form_frame.h"
#include "security/logged_user.h"
#include "workshop/document_record.h"

namespace workshop {

namespace {

const QString kSemPermissao = QStringLiteral("Voce Não tem permissao para Gravar...");

void aviso(const QString& texto) { ui::dialogs().msgBox(texto, ui::vbExclamation, common::shared().titulomsg); }

QString agora() { return ui::clock().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

}  // namespace

// Builds the widgets in code and wires their events. Nothing here touches the database; the list
// and the party come in Form_Load.
editardocs::editardocs() : ui::FormBase(QStringLiteral("editardocs")) {
  setWindowTitle(QStringLiteral("Controle de Revisões"));
  setFixedSize(ui::twips(8745), ui::twips(7350));
  ui::FormBuilder b(*this);
  // Takes left, top, width and height in twips, the unit of the layout numbers in this
  // constructor, and converts each one for setGeometry.
  const auto poe = [](QWidget* w, int x, int y, int l, int a) {
    w->setGeometry(ui::twips(x), ui::twips(y), ui::twips(l), ui::twips(a));
  };
  GroupXPFree1 = b.add<QGroupBox>(QStringLiteral("GroupXPFree1"));
  GroupXPFree1->setTitle(QStringLiteral("Arquivos relacionados"));
  poe(GroupXPFree1, 0, 0, 8745, 7335);
  List1 = b.add<QListWidget>(QStringLiteral("List1"), GroupXPFree1);
  poe(List1, 120, 240, 8415, 2790);
  CommandXPFree2 = b.add<QPushButton>(QStringLiteral("CommandXPFree2"), GroupXPFree1);
  CommandXPFree2->setText(QStringLiteral("Desejo Importar um arquivo Já Pronto"));
  poe(CommandXPFree2, 120, 3120, 8415, 375);
  // The object name is plain ASCII, but the caption holds accented letters, so it must go through
  // fromUtf8 to show correctly.
  const auto rotulo = [&](const char* nome, const char* texto, int x, int y, int l) {
    auto* r = b.add<QLabel>(QString::fromLatin1(nome), GroupXPFree1);
    r->setText(QString::fromUtf8(texto));
    poe(r, x, y, l, 240);
    return r;
  };
  rotulo("Label3", "Entre o Nome para Novo Documento", 120, 3600, 6255);
  Text2 = b.add<QLineEdit>(QStringLiteral("Text2"), GroupXPFree1);
  Text2->setMaxLength(120);
  poe(Text2, 120, 3840, 6255, 375);
  rotulo("Label4", "Senha:", 6480, 3600, 2055);
  Text1 = b.add<QLineEdit>(QStringLiteral("Text1"), GroupXPFree1);
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setMaxLength(15);
  poe(Text1, 6480, 3840, 2055, 375);
  rotulo("Label8", "Descrição do conteúdo", 120, 4200, 8415);
  Text5 = b.add<QPlainTextEdit>(QStringLiteral("Text5"), GroupXPFree1);
  Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text5->setTabChangesFocus(true);
  poe(Text5, 120, 4440, 8415, 2175);
  cmdNew = b.add<QPushButton>(QStringLiteral("cmdNew"), GroupXPFree1);
  cmdNew->setText(QStringLiteral("clique aqui para criar  o documento"));
  poe(cmdNew, 120, 6720, 3975, 495);
  Command1 = b.add<QPushButton>(QStringLiteral("Command1"), GroupXPFree1);
  Command1->setText(QStringLiteral("Fechar esta Tela"));
  poe(Command1, 4200, 6720, 4425, 495);

  // The revision panel.
  pan = b.add<ui::FloatingPanel>(QStringLiteral("pan"), this);
  pan->setCaption(QStringLiteral("Controle de Revisões"));
  poe(pan, 2280, 1560, 5175, 4575);
  const auto legenda = [&](QLabel* l, const char* texto, int x, int y, int w) {
    l->setText(QString::fromUtf8(texto));
    poe(l, x, y, w, 240);
  };
  legenda(b.add<QLabel>(QStringLiteral("Label2(0)"), pan), "Revisão:", 240, 480, 900);
  // Label5 is an indexed pair: 0 shows the next revision number and 1, added further down, the
  // responsible user.
  QLabel* numero = b.add(Label5, 0, pan);
  poe(numero, 1200, 360, 1215, 375);
  legenda(b.add<QLabel>(QStringLiteral("Label6(0)"), pan), "Data:", 2520, 360, 600);
  Label7 = b.add<QLabel>(QStringLiteral("Label7"), pan);
  poe(Label7, 3120, 360, 1815, 375);
  auto* grupo2 = b.add<QGroupBox>(QStringLiteral("GroupXPFree2"), pan);
  grupo2->setTitle(QStringLiteral("Descrição da Revisão:"));
  poe(grupo2, 120, 720, 4935, 1695);
  Text4 = b.add<QPlainTextEdit>(QStringLiteral("Text4"), grupo2);
  Text4->setTabChangesFocus(true);
  Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  poe(Text4, 120, 240, 4695, 1335);
  CommandXPFree1 = b.add<QPushButton>(QStringLiteral("CommandXPFree1"), pan);
  CommandXPFree1->setText(QStringLiteral("Ok Editar Agora"));
  poe(CommandXPFree1, 3360, 2520, 1575, 375);
  legenda(b.add<QLabel>(QStringLiteral("Label2(1)"), pan), "Responsavel:", 120, 2640, 1320);
  QLabel* responsavel = b.add(Label5, 1, pan);
  poe(responsavel, 1440, 2520, 1815, 375);
  auto* grupo3 = b.add<QGroupBox>(QStringLiteral("GroupXPFree3"), pan);
  grupo3->setTitle(QStringLiteral("Revisoes Anteriores"));
  poe(grupo3, 120, 2880, 4935, 1575);
  DBGrid1 = b.add<ui::DataGrid>(QStringLiteral("DBGrid1"), grupo3);
  poe(DBGrid1, 120, 240, 4695, 1215);
  // The panel stays hidden until preparapainel has found a row and filled it.
  pan->hide();

  // Checks twice a second whether the document is still open. It is created stopped here; mostra
  // starts it.
  Timer1 = ui::clock().createTimer(this);
  Timer1->setInterval(500);
  connect(Timer1, &ui::ClockTimer::timeout, this, [this] { Timer1_Timer(); });
  b.onClick(cmdNew, &editardocs::cmdNew_Click);
  b.onClick(CommandXPFree2, &editardocs::CommandXPFree2_Click);
  b.onClick(CommandXPFree1, &editardocs::CommandXPFree1_Click);
  b.onClick(Command1, [this] { ui::forms().unload(objectName()); });
  connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });
}

editardocs::~editardocs() = default;

// Any kind text other than DocumentoWord counts as Excel, the same split tipodedocumento makes, so
// the two conversions agree.
int editardocs::tipodocumento() const { return tipodoc == DocumentoWord ? 1 : 2; }

// Fixes the form's context once: party kind, code, document kind and folder are copied to members,
// so a later change of those shared fields does not redirect an open form.
void editardocs::Form_Load() {
  security::frameLoad(*this);
  // The form loads no rights of its own: the register's stand.
  abridor = security::direitos();
  const common::Shared& sh = common::shared();
  // Only the leading digits count: the option "3X" gives party kind 3, and its X is looked at
  // separately below.
  tiporelacao = tipodarelacao(sh.opcaoform);
  codigo = sh.codigorelacionado;
  tipodoc = tipodedocumento(sh.tipodocumento);
  pastarelacionado = registers::pastadaparte(tiporelacao, codigo);
  if (!pastarelacionado.isEmpty()) common::criapasta(pastarelacionado);
  // A failing list leaves the form open and empty.
  ui::resumeNext([&] {
    // An empty folder means the party could not be resolved to one, so there is nothing to list;
    // the import button refuses in the same case.
    if (!pastarelacionado.isEmpty()) List1->addItems(documentosdaparte(common::bnc6(), tiporelacao, codigo, tipodoc));
    // An X in the option opens the revision panel at once for the document named in the shared
    // state. It runs in the same guarded block as the list, so an exception from the list skips it
    // too.
    if (sh.opcaoform.contains(u'X', Qt::CaseInsensitive)) preparapainel(sh.nomedocumento, Entrada::Historico);
  });
  Label5[1]->setText(security::usuario().usuariologado);
  Text1->clear();
}

void editardocs::Form_Activate() {
  setWindowTitle(QStringLiteral("Vincular Documentos"));
  security::frameActivate(*this);
  // The form keeps the register's rights.
  security::direitos() = abridor;
  // The Historico entry of preparapainel sets no focus itself, so a panel opened during Form_Load
  // gets its focus here.
  if (pan->isVisible()) Text4->setFocus();
}

void editardocs::Form_Unload(int&) {
  // The helper may already be gone, since Timer1_Timer resets it once the document closes. The
  // document is closed before the application, and the helper is released last.
  if (docword) {
    docword->CloseWorkbook(true);
    docword->Closeword();
    docword.reset();
  }
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Saiu "), windowTitle(), QStringLiteral("false"));
}

// Tests the rights captured in Form_Load, not the current ones, and shows the refusal itself, so
// callers just return.
bool editardocs::podegravar() {
  if (abridor.podegravar) return true;
  common::exibemensagem(kSemPermissao);
  return false;
}

// Creates the helper for the kind on first use and passes an empty password as none. The result is
// read from the shared erroword flag, so callers must clear it first, or an earlier failure would
// count against this file.
bool editardocs::abre(const QString& caminho, const QString& senha) {
  if (tipodocumento() == 1) {
    if (!docword) docword = std::make_unique<office::cword>();
    docword->OpenWorkbook(caminho, false, senha.isEmpty() ? std::nullopt : std::optional<QString>(senha));
  } else {
    if (!docexcel) docexcel = std::make_unique<office::cexcel>();
    docexcel->OpenWorkbook(caminho, false, senha.isEmpty() ? std::nullopt : std::optional<QString>(senha));
  }
  return !common::shared().erroword;
}

// Needs the helper of the current kind to exist already, made by abre or by the create step. From
// here on Timer1_Timer watches for the document being closed.
void editardocs::mostra() {
  if (tipodocumento() == 1)
    docword->startword(true);
  else
    docexcel->StartExcel(true);
  editando = true;
  Timer1->start();
}

// After the checks there are three outcomes: a file already in the folder goes to the revision
// panel or is registered as it stands, an imported copy is opened and registered, and otherwise a
// new file is created and registered.
void editardocs::cmdNew_Click() {
  if (!podegravar()) return;
  try {
    const auto autor = autordousuario(common::bnc6(), security::usuario().usuariologado);
    if (!partecadastrada(common::bnc(), common::bnc6(), tiporelacao, codigo)) {
      common::exibemensagem(palavradaparte(tiporelacao) +
                            QStringLiteral("não localizado houve falha na pesquisa Vinculo não foi Criado!!"));
      return;
    }
    if (!autor) {
      common::exibemensagem(QStringLiteral("Impossivel Criar Documentos Voce Não esta Cadastrado Como Funcionario!"));
      return;
    }
    // Spaces at the ends do not count: "  abc  " has 3 characters and is refused.
    if (Text5->toPlainText().trimmed().size() < 5) {
      common::exibemensagem(QStringLiteral("Entre uma Descrição com pelo menos 5 digitos"), 48, QStringLiteral("Atenção"));
      Text5->setFocus();
      return;
    }
    // Measured before the extension is added, so "ab" is refused although "ab.doc" would have 6
    // characters.
    if (Text2->text().trimmed().size() < 4) {
      common::exibemensagem(QStringLiteral("Entre um nome com pelo menos 4 digitos"), 48, QStringLiteral("Atenção"));
      Text2->setFocus();
      return;
    }
    // The completed name goes back into the box: "Plano" becomes "Plano.doc" for Word, and a
    // second click finds the extension there and adds nothing.
    Text2->setText(nomecomextensao(Text2->text(), tipodocumento()));
    const QString nome = Text2->text();
    const auto caminho = caminhododocumento(tiporelacao, codigo, nome);
    if (!caminho) {
      common::exibemensagem(QStringLiteral("Nome de Documento Inválido! Entre um nome sem barras"), 48,
                            QStringLiteral("Atenção"));
      Text2->setFocus();
      return;
    }
    NovoDocumento d{nome, Text5->toPlainText(), tipodocumento(), tiporelacao, codigo, {}, *autor};
    // Captures d by reference, so the password the import branch sets afterwards is included. The
    // name joins the list only after the row is written, because a failure throws past addItem.
    const auto registra = [&] {
      registradocumento(common::bnc6(), d, security::usuario().usuariologado, windowTitle(), ui::clock().now());
      List1->addItem(nome);
    };
    // Keeps an existing file from being created over. An import is exempt because
    // CommandXPFree2_Click has already put its copy at this path; without the exemption it would
    // be registered without being opened.
    if (QFileInfo::exists(*caminho) && !importado) {
      if (registrododocumento(common::bnc6(), tiporelacao, codigo, tipodoc, nome).count() > 0)
        preparapainel(nome, Entrada::Criacao);
      else
        registra();  // a file of the folder not yet listed: registered as it is
      return;
    }
    common::Shared& sh = common::shared();
    // Cleared because abre and the Word branch both judge success by this flag.
    sh.erroword = false;
    if (importado) {
      // The ready file keeps its password: the user's application asks for it.
      d.senha = Text1->text();
      if (!abre(*caminho, QString())) {
        aviso(QStringLiteral("Arquivo Não Localizado!!"));
        return;
      }
      registra();
    } else if (tipodocumento() == 1) {
      if (!docword) docword = std::make_unique<office::cword>();
      // Set before CreateWorkbook so the helper can ask for the password; it reads the box at the
      // time of the call.
      docword->senhadocumento = [this] { return Text1->text(); };
      docword->CreateWorkbook(*caminho, true);
      if (sh.erroword) return;
      registra();
    } else {
      if (!docexcel) docexcel = std::make_unique<office::cexcel>();
      docexcel->senhadocumento = [this] { return Text1->text(); };
      docexcel->CreateWorkbook(*caminho, true);
      // Excel's success is judged by the file being on disk, where Word's is judged by erroword.
      // Either test comes before registra, so a failed creation leaves no row.
      if (!QFileInfo::exists(*caminho)) return;
      registra();
    }
    mostra();
    // Cleared only after everything succeeded. If opening or registering fails, the flag stays set
    // and another click takes the import path again.
    importado = false;
  } catch (const std::exception& e) {
    aviso(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
}

// Copies a ready file into the party's folder under a normalised name and fills in the name and
// description. It registers nothing; the user still has to press the create button.
void editardocs::CommandXPFree2_Click() {
  if (!podegravar() || pastarelacionado.isEmpty()) return;
  const bool excel = tipodocumento() == 2;
  const QString escolhido = excel ? ui::dialogs().openFileName(QStringLiteral("Selecione um arquivo do Excel"), QString(),
                                                               QStringLiteral("Arquivos do Excel .xls (*.XLS *.xls);;"
                                                                              "Arquivos do Excel .xlsx (*.XLSX *.xlsx)"))
                                  : ui::dialogs().openFileName(QStringLiteral("Selecione um arquivo do Word"), QString(),
                                                               QStringLiteral("Arquivos do Word DOC (*.DOC *.doc);;"
                                                                              "Arquivos do Word .DOCX (*.DOCX *.docx)"));
  if (escolhido.isEmpty()) {
    aviso(QStringLiteral("Nenhum arquivo Selecionado!!"));
    return;
  }
  const QFileInfo origem(escolhido);
  if (!origem.isFile()) {
    Text2->clear();
    aviso(QStringLiteral("Arquivo Não Localizado!!"));
    return;
  }
  const QString nome = origem.fileName();
  // Compares the picked file's own name, ignoring case. The name the copy will get can differ, so
  // it is looked up separately further down.
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->text().toUpper() == nome.toUpper()) {
      // The listed document and its file stay as they are.
      aviso(QStringLiteral("Arquivo Já esta na lista do Cliente!!"));
      return;
    }
  const QString extensao = excel ? QStringLiteral(".XLS") : QStringLiteral(".DOC");
  const QString maiusculo = nome.toUpper();
  // Searching for ".DOC" also finds ".DOCX": "Plano.docx" gives position 5, so "PLANO" goes on as
  // the base and ".docx" is kept as the ending. With no match the whole name is the base, and
  // nomecomextensao adds the ending.
  const qsizetype fim = maiusculo.indexOf(extensao);
  const QString base = common::formatacampoalfa(fim < 0 ? maiusculo : maiusculo.left(fim), 0).trimmed();
  // The copy is named as the create step will register it: the base name
  // and the file's extension in lower case.
  const QString copia = base + (fim < 0 ? QString() : nome.mid(fim).toLower());
  const auto destino = caminhododocumento(tiporelacao, codigo, nomecomextensao(copia, tipodocumento()));
  if (base.isEmpty() || !destino) {
    aviso(QStringLiteral("Arquivo Não Localizado!!"));
    return;
  }
  // Must come before the old file at the destination is removed, so that a document already
  // registered under the final name stops the import first.
  if (registrododocumento(common::bnc6(), tiporelacao, codigo, tipodoc, QFileInfo(*destino).fileName()).count() > 0) {
    aviso(QStringLiteral("Arquivo Já esta na lista do Cliente!!"));
    return;
  }
  Text5->setPlainText(base);
  Text2->setText(QFileInfo(*destino).fileName());
  QFile::remove(*destino);
  if (!QFile::copy(escolhido, *destino)) {
    aviso(QStringLiteral("Arquivo Não Localizado!!"));
    return;
  }
  // Tells cmdNew_Click that the file it will find at the path is this copy. Set only once the copy
  // has succeeded.
  importado = true;
}

void editardocs::List1_DblClick() {
  if (const QListWidgetItem* item = List1->currentItem()) preparapainel(item->text(), Entrada::DuploClique);
}

// Loads a registered document into the revision panel and does nothing when it has no row. The
// entry decides the extras: Criacao writes an audit row, DuploClique leaves the description box
// untouched, and Historico leaves the focus alone.
void editardocs::preparapainel(const QString& documento, Entrada entrada) {
  const db::RecordSet rs = registrododocumento(common::bnc6(), tiporelacao, codigo, tipodoc, documento);
  if (rs.count() == 0) return;
  common::Shared& sh = common::shared();
  // CommandXPFree1_Click reads the document name back from here.
  sh.nomedocumento = documento;
  if (entrada == Entrada::Criacao)
    security::gravaevento(security::usuario().usuariologado, QStringLiteral("Editou Documento ") + documento + u' ' + agora(),
                          windowTitle(), QStringLiteral("false"));
  // Columns are read by position: 10 holds the sealed password, 2 the description. A password that
  // cannot be opened throws here, before the panel is shown.
  senhadoc = senhadodocumento(rs.valueAt(0, 10));
  if (entrada != Entrada::DuploClique) Text5->setPlainText(db::toText(rs.valueAt(0, 2)));
  Label7->setText(ui::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
  DBGrid1->setDataSource(revisoes(common::bnc6(), documento, codigo, tiporelacao));
  // Only a preview. gravarevisao takes the real number when saving: if 4 is shown and another
  // station saves 4 first, this revision is stored as 5.
  Label5[0]->setText(QString::number(proximarevisao(common::bnc6(), documento, codigo, tiporelacao)));
  Label5[1]->setText(security::usuario().usuariologado);
  pan->show();
  pan->raise();
  cmdNew->setEnabled(false);
  Text4->clear();
  if (entrada != Entrada::Historico) Text4->setFocus();
}

// Opens the file first and records the revision only if that worked, so a wrong password uses up
// no number. An empty description or missing rights leave the panel open; after an attempt it is
// hidden, whatever the result.
void editardocs::CommandXPFree1_Click() {
  if (Text4->toPlainText().isEmpty()) {
    common::exibemensagem(QStringLiteral("A Descrição da Revisão é Obrigatória!"));
    Text4->setFocus();
    return;
  }
  if (!podegravar()) return;
  common::Shared& sh = common::shared();
  sh.erroword = false;
  const auto caminho = caminhododocumento(tiporelacao, codigo, sh.nomedocumento);
  try {
    if (!caminho || !abre(*caminho, senhadoc)) {
      sh.erroword = true;
      if (docword) docword->Closeword();
      if (docexcel) docexcel->CloseExcel();
      common::exibemensagem(QStringLiteral("Não foi Possivel Editar o Arquivo Verifique a Senha!"));
    } else {
      // Comes before mostra, so if the revision cannot be stored the exception leaves the
      // application unshown.
      gravarevisao(common::bnc6(), sh.nomedocumento, codigo, tiporelacao, ui::clock().today(), Text4->toPlainText(),
                   security::usuario().usuariologado);
      mostra();
    }
  } catch (const std::exception& e) {
    aviso(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
  }
  pan->hide();
}

// Ends the editing session once the helper reports no active document. The timer itself keeps
// running; between sessions each tick stops at the first test.
void editardocs::Timer1_Timer() {
  if (!editando) return;
  const bool aberto =
      tipodocumento() == 1 ? docword && !docword->documentoativo().isEmpty() : docexcel && !docexcel->pastaativa().isEmpty();
  if (aberto) return;
  // Cleared before the helpers are closed, so a tick arriving meanwhile returns at once.
  editando = false;
  if (docword) {
    docword->Closeword();
    docword.reset();
  }
  if (docexcel) docexcel->CloseExcel();
}

}  // namespace workshop
