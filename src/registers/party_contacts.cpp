/*
 * Runs the contacts, stored mail and linked documents of one supplier, carrier or bank, on
 * controls partly handed over by the form and partly built here. montaemail and montapainel create
 * the rest and wire them, so they must run before the methods that touch those widgets. Both mail
 * grids share one data control, which enviados or recebidos refills; a double click then feeds the
 * viewer from the current row. Deleting a document takes two steps: excdocs_Click keeps the path
 * in documento_ and opens the password panel, and CommandXPFree8_Click checks the password and
 * removes the file.
 */
#include "registers/party_contacts.h"

#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/file_error.h"
#include "common/folders.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "mail/rascunho.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_base.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/list_view.h"
#include "registers/cadastro/cadastro.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "registers/history_record.h"
#include "registers/party_contacts_record.h"
#include "registers/supplier_record.h"
#include "security/audit.h"
#include "security/logged_user.h"
#include "security/release_password.h"
#include "security/rights.h"

namespace registers {
namespace {

// The editor on a document of the party, or on a new one of a kind.
void abreeditor(int tipoparte, const QString& codigo, const QString& opcao, int tipodocumento, const QString& nome = {}) {
  common::Shared& sh = common::shared();
  // What to open travels through the shared state, so these fields are set before the form is
  // shown.
  sh.codigorelacionado = codigo;
  // The carrier form loads the carrier again when it is active again.
  if (tipoparte == TipoTransportador) sh.codigoselecionado = codigo;
  // The option is the party kind in digits, with an X appended by abreeditordocumento for a
  // document that exists and nothing appended by novodocumento.
  sh.opcaoform = opcao;
  sh.tipodocumento = qint16(tipodocumento);
  // The default name is a null QString, so a new document leaves nomedocumento as it was. An empty
  // but non-null name would still be stored.
  if (!nome.isNull()) sh.nomedocumento = nome;
  if (cadastro::disponivel(QStringLiteral("editardocs"), QStringLiteral("Vincular Documentos")))
    ui::forms().show(QStringLiteral("editardocs"));
}

// isOpen is tested first, so eof and bof are asked only of an open record set. The row handlers
// call this before they read any field.
bool linhaatual(db::DataControl* lista) {
  const db::RecordSet& rs = lista->recordset();
  return rs.isOpen() && !rs.eof() && !rs.bof();
}

}  // namespace

// The name also settles the kind: a bank's "tabela.xls" opens as 2 and its "carta.doc" as 1.
void abreeditordocumento(int tipoparte, const QString& codigo, const QString& nome) {
  abreeditor(tipoparte, codigo, QString::number(tipoparte) + u'X', tipodocumentodaparte(tipoparte, nome), nome);
}

// Clears the list first, so a second call replaces the rows. The key is A plus the document's own
// numero, not its position in the vector.
void mostradocumentos(ui::ListView& lista, const std::vector<DocumentoHistorico>& documentos) {
  lista.clear();
  for (const DocumentoHistorico& d : documentos)
    lista.addItem(d.nome,
                  {ui::DataGrid::formatted(QVariant::fromValue(db::Money::fromUnits(d.tamanho)), QStringLiteral("###,##0.00")),
                   d.alterado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
                  QStringLiteral("A") + QString::number(d.numero), d.imagem);
}

// The form becomes the QObject parent, so Qt deletes this object along with it. The control
// pointers are copied into the const c_, so the form must have created its controls before this
// runs; setting them later has no effect here. No signal is connected yet.
ContatosParte::ContatosParte(ui::FormBase& form, int tipo, const Controles& c, std::function<bool()> carregada,
                             std::function<void()> refazdocumentos)
    : QObject(&form),
      form_(form),
      tipo_(tipo),
      c_(c),
      carregada_(std::move(carregada)),
      refazdocumentos_(std::move(refazdocumentos)) {}

// Reads the box anew on each call, so an action works on the code shown at that moment. Methods
// that need one steady value take it once into a local.
QString ContatosParte::codigo() const { return c_.codigo->text(); }

// Stacks the buttons, the two grids and the two reading panes in one column. A hidden widget takes
// no room in a Qt layout, so changing lists or panes later needs only hide and show.
void ContatosParte::montaemail(ui::FormBuilder& b, QWidget* pagina) {
  auto* l = new QVBoxLayout(pagina);
  auto* botoes = new QHBoxLayout;
  CommandXPFree3 = b.add<QPushButton>(QStringLiteral("CommandXPFree3"), pagina);
  CommandXPFree3->setText(QStringLiteral("Enviados"));
  CommandXPFree4 = b.add<QPushButton>(QStringLiteral("CommandXPFree4"), pagina);
  CommandXPFree4->setText(QStringLiteral("Recebidos"));
  Picture2 = b.add<QPushButton>(QStringLiteral("Picture2"), pagina);
  Picture2->setText(QStringLiteral("Anexos"));
  // Stays hidden until mostraemail finds attachment rows for a mail.
  Picture2->hide();
  botoes->addWidget(CommandXPFree3);
  botoes->addWidget(CommandXPFree4);
  botoes->addStretch();
  botoes->addWidget(Picture2);
  l->addLayout(botoes);
  DBGrid2 = b.add<ui::DataGrid>(QStringLiteral("DBGrid2"), pagina);
  DBGrid2->setColumns({{QStringLiteral("Email"), QStringLiteral("Enviado Para")},
                       {QStringLiteral("enviado por"), QStringLiteral("Enviado Por")},
                       {QStringLiteral("Assunto"), QStringLiteral("Assunto")},
                       {QStringLiteral("data envio"), QStringLiteral("data envio")},
                       {QStringLiteral("tem anexos"), QStringLiteral("tem anexos")}});
  DBGrid3 = b.add<ui::DataGrid>(QStringLiteral("DBGrid3"), pagina);
  DBGrid3->setColumns({{QStringLiteral("enviado por"), QStringLiteral("Enviado Por")},
                       {QStringLiteral("Email"), QStringLiteral("Enviado Para")},
                       {QStringLiteral("Assunto"), QStringLiteral("Assunto")},
                       {QStringLiteral("data recebimento"), QStringLiteral("data recebimento ")},
                       {QStringLiteral("lida"), QStringLiteral("lida")},
                       {QStringLiteral("tem anexos"), QStringLiteral("tem anexos")}});
  // Both grids read the same data control, so they cannot hold sent and received mail at once.
  // Whoever refills it must also show the grid whose columns fit the new rows.
  for (ui::DataGrid* g : {DBGrid2, DBGrid3}) {
    g->setDataSource(c_.lista);
    g->setMaximumHeight(160);
    l->addWidget(g);
  }
  // The tab starts with the received grid in view; enviados and recebidos swap the two.
  DBGrid2->hide();
  emailview = b.add<mail::VisorEmail>(QStringLiteral("emailview"), pagina);
  RichTextBox2 = b.add<QTextEdit>(QStringLiteral("RichTextBox2"), pagina);
  RichTextBox2->setReadOnly(true);
  RichTextBox2->hide();
  // Both panes have stretch 1, so the visible one takes the height left under the grids, which are
  // capped at 160.
  l->addWidget(emailview, 1);
  l->addWidget(RichTextBox2, 1);

  // The panel is a child of the page but is not added to its layout, so it floats over the mail
  // and needs the explicit size given below.
  vbActiveContainer1 = b.add<ui::FloatingPanel>(QStringLiteral("vbActiveContainer1"), pagina);
  vbActiveContainer1->setCaption(QStringLiteral("Anexos..."));
  vbActiveContainer1->hide();
  ListView1 = b.add<ui::ListView>(QStringLiteral("ListView1"), vbActiveContainer1);
  ListView1->setColumns({{QStringLiteral("Arquivo")}, {QStringLiteral("Local...")}});
  ListView1->setView(ui::ListView::View::Report);
  (new QVBoxLayout(vbActiveContainer1))->addWidget(ListView1);
  vbActiveContainer1->resize(360, 180);

  b.onClick(CommandXPFree3, [this] { enviados(); });
  b.onClick(CommandXPFree4, [this] { recebidos(); });
  b.onDblClick(DBGrid2, [this] { DBGrid2_DblClick(); });
  b.onDblClick(DBGrid3, [this] { DBGrid3_DblClick(); });
  b.onClick(Picture2, [this] { Picture2_Click(); });
  b.onDblClick(ListView1, [this] { ListView1_DblClick(); });
}

// Wires the form's address controls, then builds the password panel and the documents menu.
// excdocs_Click writes into aviso, Text4 and panx, so it depends on this having run.
void ContatosParte::montapainel(ui::FormBuilder& b, QWidget* pai) {
  b.onClick(c_.ok, [this] { gravaendereco(); });
  b.onDblClick(c_.enderecos, [this] { excluiendereco(); });
  panx = b.add<ui::FloatingPanel>(QStringLiteral("panx"), pai);
  panx->setCaption(QStringLiteral("Entre a Senha!!"));
  panx->hide();
  auto* gx = new QVBoxLayout(panx);
  gx->setContentsMargins(6, 6, 6, 6);
  aviso = b.add<QLabel>(QStringLiteral("Label10(5)"), panx);
  aviso->setWordWrap(true);
  Text4 = b.add<QLineEdit>(QStringLiteral("Text4"), panx);
  Text4->setEchoMode(QLineEdit::Password);
  CommandXPFree8 = b.add<QPushButton>(QStringLiteral("CommandXPFree8"), panx);
  CommandXPFree8->setText(QStringLiteral("Ok"));
  gx->addWidget(aviso);
  gx->addWidget(Text4);
  gx->addWidget(CommandXPFree8);
  panx->resize(300, 130);
  b.onClick(CommandXPFree8, [this] { CommandXPFree8_Click(); });
  // Drops the typed password when the panel reports being closed, a way out that does not pass
  // through fechapainel.
  connect(panx, &ui::FloatingPanel::closed, this, [this] { Text4->clear(); });

  // The documents list's pop-up menu, kept out of the menu bar.
  const bool fornecedor = tipo_ == TipoFornecedor;
  // The supplier's menu has its own title and object name; the carrier and the bank share the
  // other pair. The form is its parent and deletes it.
  menudocumentos = new QMenu(fornecedor ? QStringLiteral("mod") : QStringLiteral("comb"), &form_);
  menudocumentos->setObjectName(fornecedor ? QStringLiteral("cnd") : QStringLiteral("confere"));
  // Adds one entry and connects it with this object as context, so Qt drops the connection when
  // the object goes and the captured this is not used after that.
  auto item = [this](const char* nome, const char* texto, std::function<void()> acao) {
    QAction* a = menudocumentos->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, std::move(acao));
  };
  ui::ListView* docs = c_.listdocs;
  item("icgrd", "Icones Grandes", [docs] { docs->setView(ui::ListView::View::Icon); });
  item("icpq", "Icones Pequenos", [docs] { docs->setView(ui::ListView::View::SmallIcon); });
  item("listar", "Lista", [docs] { docs->setView(ui::ListView::View::Report); });
  item("editit", "Editar Este Documento", [this] { editadocumento(); });
  item("excdocs", "Excluir Este Documento", [this] { excdocs_Click(); });
  // The numbers are the kinds tipodocumentodaparte returns: 1 for Word, 2 for Excel.
  item("ndoc", "Novo Documento Word", [this] { novodocumento(1); });
  item("nexc", "Novo Documento Excel", [this] { novodocumento(2); });
  // The menu opens at the cursor's screen position; the point that comes with the signal is
  // ignored.
  connect(docs, &ui::ListView::mouseDown, this, [this](Qt::MouseButton botao, const QPoint&) {
    if (botao == Qt::RightButton) ui::dialogs().popupMenu(*menudocumentos, QCursor::pos());
  });
  // itemselecionado counts from 1: the top row, index 0, is stored as 1. With no current item the
  // former value stays.
  b.onClick(docs, [docs] {
    if (QTreeWidgetItem* it = docs->currentItem()) common::shared().itemselecionado = qint16(docs->indexOfTopLevelItem(it) + 1);
  });
}

// --- Addresses -------------------------------------------------------------

void ContatosParte::gravaendereco() {
  // Taken once, so the check, the save and the reload of the list all use the same code.
  const QString codigo = this->codigo();
  // A code made only of spaces counts as missing, and nothing is read or stored for it.
  if (codigo.trimmed().isEmpty()) {
    if (tipo_ == TipoFornecedor)
      common::exibemensagem(QStringLiteral("Cliente Sem Código Impossivel Salvar o Email!!"), 48, QString());
    else if (tipo_ == TipoBanco)
      common::exibemensagem(QStringLiteral("Sem Código Impossivel Salvar o Email!!"), 0, QString());
    else
      common::exibemensagem(QStringLiteral("Sem Código Impossivel Salvar o Email!!"));
    return;
  }
  try {
    // An empty std::function tests false, and then partecadastrada decides. That function knows
    // only carriers and suppliers, so the bank's register must call setCadastrada before an
    // address is saved.
    const bool cadastrada = cadastrada_ ? cadastrada_(codigo) : partecadastrada(common::bnc(), tipo_, codigo);
    const EmailGravado r = gravaemaildaparte(cadastrada, common::bancmail(), tipo_,
                                             {codigo, c_.email->text(), c_.nome->text(), c_.cargo->text()}, security::direitos());
    if (r == EmailGravado::SemDireitoGravar) {
      common::exibemensagem(tipo_ == TipoBanco ? QStringLiteral("Você Não tem autorização para Salvar!")
                                               : QStringLiteral("Você Não Esta Autorizado a Gravar!"));
      return;
    }
  } catch (const std::exception& e) {
    common::exibemensagem(QStringLiteral("O Email não foi Salvo: %1").arg(platform::errorText(e)));
  }
  // Also reached after a failed save whose error was told: the list is read again, so the grid
  // shows what is really stored.
  c_.email->setFocus();
  ui::resumeNext([&] { listaemails(*c_.Adodc1, codigo, tipo_); });
}

void ContatosParte::excluiendereco() {
  db::RecordSet& rs = c_.Adodc1->recordset();
  // The order matters: a readable row first, then the record set moved to the grid's row, then the
  // right to delete. If one fails, the method ends without a message.
  if (!linhaatual(c_.Adodc1) || !c_.enderecos->moveToCurrentRow() || !security::direitos().podeexcluir) return;
  // vbDefaultButton2 makes No the default button, so pressing Enter by reflex keeps the address.
  const int estilo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
  const QString& titulo = common::shared().titulomsg;
  if (ui::dialogs().msgBox(QStringLiteral("Deseja Excluir Este Email?"), estilo, titulo) != ui::vbYes) return;
  if (ui::dialogs().msgBox(QStringLiteral("Confirme?"), estilo, titulo) == ui::vbNo) return;
  // The audit text is built while the row can still be read, since the callback may run when the
  // row is no longer there.
  const QString acao = QStringLiteral("Excluiu Email: ") + rs[1].text() + QStringLiteral(", ");
  try {
    excluiemail(common::bancmail(), rs, [&] {
      security::gravaevento(security::usuario().usuariologado, acao, form_.windowTitle(), QStringLiteral("false"));
    });
    c_.Adodc1->refresh();
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
}

// --- The mail lists and the viewer -------------------------------------------

void ContatosParte::enviados() {
  // The mail in view belongs to the former list, so the viewer is given an empty page before the
  // rows change.
  emailview->mostra(QString());
  try {
    mail::listaenviados(*c_.lista, codigo(), tipo_);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  // The grids are swapped even when listing failed, after the error has been told.
  DBGrid3->hide();
  DBGrid2->show();
  emailview->show();
}

// Mirrors enviados over the same data control, so the rows DBGrid2 was showing are replaced.
void ContatosParte::recebidos() {
  emailview->mostra(QString());
  try {
    mail::listarecebidos(*c_.lista, codigo(), tipo_);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  DBGrid2->hide();
  DBGrid3->show();
  emailview->show();
}

void ContatosParte::DBGrid2_DblClick() { mostraemail(true); }
void ContatosParte::DBGrid3_DblClick() { mostraemail(false); }

// Works in two separate steps, attachments and then the text, so a failed attachment query still
// lets the mail be read. The flag must match the list last loaded, as it picks the grid, the
// attachment key, the date column and the way the page is obtained.
void ContatosParte::mostraemail(bool enviado) {
  ui::DataGrid* grade = enviado ? DBGrid2 : DBGrid3;
  if (!grade->moveToCurrentRow() || !linhaatual(c_.lista)) return;
  const db::RecordSet& rs = c_.lista->recordset();
  // A step that fails is told and the viewer goes on with the next.
  ui::ResumeNext erro;
  // The linha number serves only the message, which reads like "Erro na linha:110 (number) -
  // description". The error is cleared afterwards so that the next step starts without it.
  const auto passo = [&](int linha, const std::function<void()>& f) {
    if (erro(f)) return;
    common::exibemensagem(
        (QStringLiteral("Erro na linha:%1 (%2)").arg(linha).arg(erro.number()) + QStringLiteral(" - ") + erro.description()));
    erro.clear();
  };
  passo(enviado ? 110 : 150, [&] {
    const db::RecordSet anexos = mail::anexosdoemail(common::bancmail(), mail::chaveanexos(rs, enviado));
    ListView1->clear();
    const int nome = anexos.fieldIndex(QStringLiteral("nome"));
    const int anexo = anexos.fieldIndex(QStringLiteral("anexo"));
    int n = 0;
    for (int i = 0; i < anexos.count(); ++i) {
      // A row with a null second column is skipped before n grows, so the keys have no gaps: of
      // three rows with the middle one null, the list gets C1 and C2.
      if (db::isNull(anexos.valueAt(i, 1))) continue;
      ListView1->addItem(db::toText(anexos.valueAt(i, nome)), {db::toText(anexos.valueAt(i, anexo))},
                         QStringLiteral("C") + QString::number(++n));
    }
    if (anexos.count() > 0) {
      Picture2->raise();
      Picture2->show();
    }
  });
  // pagina stays unset when no page can be made, and that alone decides between the HTML viewer
  // and the plain text box.
  passo(enviado ? 290 : 300, [&] {
    std::optional<QString> pagina;
    mail::EmailEnviado e{rs["enviado por"].text(),
                         rs["Email"].text(),
                         rs["Assunto"].text(),
                         rs["conteudo"].text(),
                         rs[enviado ? "data envio" : "data recebimento"].toDateTime(),
                         rs["html"].toBool()};
    common::Shared& sh = common::shared();
    if (enviado) {
      // The page of the mail is written anew, or goes when it is no HTML.
      const QString nome = db::RecordSetModel::displayText(rs.value(3));
      // The path is set even when the mail is not HTML and no page gets written.
      sh.caminhoarquivo = mail::caminhopagina(nome);
      QFile::remove(sh.caminhoarquivo);
      if (e.html) pagina = mail::escrevepaginaenviado(e, nome);
    } else {
      // A received mail is kept as its message file, whose page is rendered
      // beside it, or as the body the Outlook import stored.
      pagina = mail::paginadorecebido(rs["ID"].text(), e);
      // Becomes empty when there is no page, so it does not go on naming the page of an earlier
      // mail.
      sh.caminhoarquivo = pagina.value_or(QString());
      // A field that stands for a message file is emptied, or the plain text below would show it
      // as if it were the body.
      if (mail::conteudoearquivo(e.conteudo)) e.conteudo.clear();
    }
    if (pagina) {
      emailview->show();
      emailview->mostra(*pagina);
      RichTextBox2->hide();
      // Leaves only this step's lambda, so the plain text box is not filled or raised over the
      // page.
      return;
    }
    RichTextBox2->setPlainText(mail::linhaenviado(e, !enviado));
    emailview->hide();
    RichTextBox2->show();
    RichTextBox2->raise();
  });
}

// Only shows the panel: its list was already filled by mostraemail for the last mail opened.
void ContatosParte::Picture2_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

// Column 1 holds the anexo value stored for the attachment, and that is what gets opened. Without
// a current item nothing happens.
void ContatosParte::ListView1_DblClick() {
  if (const QTreeWidgetItem* item = ListView1->currentItem()) mail::abreanexo(item->text(1));
}

// --- Documents -------------------------------------------------------------

void ContatosParte::editadocumento() {
  // The carrier's double click opens a document even with no carrier read.
  if (tipo_ == TipoFornecedor && !carregada_()) return;
  // Column 0 is the document's name as mostradocumentos listed it; the editor finds the document
  // by that name.
  const QTreeWidgetItem* item = c_.listdocs->currentItem();
  if (!item) {
    common::exibemensagem(tipo_ == TipoFornecedor ? QStringLiteral("Selecione Um documento Antes!  CLICANDO SOBRE ELE PRIMEIRO")
                                                  : QStringLiteral("Selecione Um documento Antes!"));
    return;
  }
  abreeditordocumento(tipo_, codigo(), item->text(0));
}

// Does nothing without a party on the form. No name is passed, since the document does not exist
// yet.
void ContatosParte::novodocumento(int tipodocumento) {
  if (carregada_()) abreeditor(tipo_, codigo(), QString::number(tipo_), tipodocumento);
}

// Deletes nothing itself. The path is fixed in documento_ now, so picking another row while the
// panel is open does not change which file is meant. The path may be empty when the name is no
// plain file name; that is caught after the password.
void ContatosParte::excdocs_Click() {
  const QTreeWidgetItem* item = c_.listdocs->currentItem();
  if (!carregada_() || !item) return;
  documento_ = arquivodaparte(tipo_, codigo(), item->text(0));
  common::Shared& sh = common::shared();
  sh.linha = QStringLiteral("documento");
  sh.nomedocumento = documento_;
  aviso->setText(QStringLiteral("Este tipo de Ação Requer senha Verifique com o gerente da empresa."));
  Text4->clear();
  // Centres the panel on the form: at 800 by 600, a panel of 300 by 130 goes to 250, 235. For a
  // supplier it keeps its position.
  if (tipo_ == TipoTransportador || tipo_ == TipoBanco)
    panx->move((form_.width() - panx->width()) / 2, (form_.height() - panx->height()) / 2);
  panx->raise();
  panx->show();
  Text4->setFocus();
}

// documento_ is left as it is, because the next excdocs_Click overwrites it before the panel shows
// again.
void ContatosParte::fechapainel() {
  Text4->clear();
  panx->hide();
}

// Checks the password, then the folder, then that the file exists, and only then removes it. Once
// the password is right, each way out closes the panel.
void ContatosParte::CommandXPFree8_Click() {
  const bool confere = security::confereliberacao(Text4->text(), common::configuracoes().senhaliberacao1);
  // A wrong password leaves the panel open for another try, its box emptied.
  Text4->clear();
  if (!confere) return;
  const QString arquivo = documento_;
  // Only a file of the party's own documents folder is deleted.
  if (arquivo.isEmpty() || !common::dentrodapasta(arquivo, pastadaparte(tipo_, codigo()))) {
    fechapainel();
    common::exibemensagem(QStringLiteral("O arquivo não está na pasta de documentos deste cadastro e não foi excluído."));
    return;
  }
  // A file already gone is no error: the panel closes without a message.
  if (!QFile::exists(arquivo)) {
    fechapainel();
    return;
  }
  QFile f(arquivo);
  // Removed through the QFile object, because the message needs its error code and text; the
  // static QFile::remove would give only false.
  if (!f.remove()) {
    fechapainel();
    common::exibemensagem(QStringLiteral("Ocorreu o Erro: %1 -%2").arg(int(f.error())).arg(platform::fileErrorText(f)));
    return;
  }
  fechapainel();
  // The callback may be empty, and calling an empty std::function throws.
  if (refazdocumentos_) refazdocumentos_();
}

// --- The composer ------------------------------------------------------------

void ContatosParte::envmail_Click() {
  if (codigo().isEmpty()) return;
  common::Shared& sh = common::shared();
  sh.codigorelacionado = codigo();
  sh.opcaoform = QString::number(tipo_);
  // Only the bank needs an address here. A supplier's draft opens with no recipient, and a
  // carrier's takes whatever the box holds, even nothing.
  if (tipo_ == TipoBanco && c_.email->text().isEmpty()) {
    common::exibemensagem(QStringLiteral("Banco não possui Email cadastrado!!"));
    return;
  }
  mail::Rascunho r;
  if (tipo_ == TipoTransportador || tipo_ == TipoBanco) r.para = c_.email->text().toLower();
  mail::abrecompositor(r);
}

}  // namespace registers
