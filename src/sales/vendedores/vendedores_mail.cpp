// The salesman register's related records and mail: the tree of his
// documents and received mail with the documents list, a node's click, the
// sent and received lists, the viewer of one mail with its attachments and
// the composer for a new mail.
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/archive_pages.h"
#include "mail/archive_record.h"
#include "mail/email_view.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/resume_next.h"
#include "registers/history_record.h"
#include "sales/vendedor_record.h"
#include "sales/vendedores/vendedores.h"
#include "security/rights.h"

namespace sales {
namespace {

// These item data roles tie the two tree handlers together: CommandXPFree1_Click fills them and
// TreeView1_NodeClick reads the key and the index back.
constexpr int ChaveRole = Qt::UserRole;
constexpr int ImagemRole = Qt::UserRole + 1;
constexpr int IndiceRole = Qt::UserRole + 2;

// Passing the parent to the constructor appends the node to it, and the parent then owns it, so
// the returned pointer needs no delete.
QTreeWidgetItem* filho(QTreeWidgetItem* pai, const QString& chave, const QString& texto, const QString& imagem) {
  auto* no = new QTreeWidgetItem(pai, {texto});
  no->setData(0, ChaveRole, chave);
  no->setData(0, ImagemRole, imagem);
  return no;
}

}  // namespace

// Rebuilds the tree from the salesman code in t[0]. It relies on raizes() leaving the documents
// root at position 0 and the mail root at position 1, since both are fetched by position before
// any child is added.
void Vendedores::CommandXPFree1_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  raizes();
  QTreeWidgetItem* documentos = TreeView1->topLevelItem(0);
  QTreeWidgetItem* emails = TreeView1->topLevelItem(1);
  const QString codigo = t[0]->text();
  std::vector<registers::DocumentoHistorico> docs;
  // docs is declared outside the guarded call, so if the read fails the code below still runs,
  // with an empty list.
  ui::resumeNext([&] { docs = registers::documentosdaparte(common::bnc6(), codigo, TipoVendedor); });
  listdocs->clear();
  for (const registers::DocumentoHistorico& d : docs) {
    // The same document gets two keys: number 12 is "docs12" in the tree, the text
    // TreeView1_NodeClick looks for, and "C12" in listdocs.
    filho(documentos, QStringLiteral("docs") + QString::number(d.numero), d.nome, d.imagem);
    listdocs->addItem(
        d.nome,
        {ui::DataGrid::formatted(QVariant::fromValue(db::Money::fromUnits(d.tamanho)), QStringLiteral("###,##0.00")),
         d.alterado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        QStringLiteral("C") + QString::number(d.numero), d.imagem);
  }
  if (vendedorcarregado()) {
    ui::resumeNext([&] {
      const db::RecordSet rs = common::bancmail().query(
          QStringLiteral("SELECT * FROM [email recebido] WHERE origem = ? AND tipo = ? ORDER BY [DATA recebimento] DESC"),
          {codigo, TipoVendedor});
      // The ID column is found by name, but the node's text comes from column position 7 of SELECT
      // *, so it depends on the table's column order.
      const int id = rs.fieldIndex(QStringLiteral("ID"));
      for (int i = 0; i < rs.count(); ++i)
        filho(emails, QStringLiteral("Emails") + db::toText(rs.valueAt(i, id)), registers::textodovalor(rs.valueAt(i, 7)),
              QStringLiteral("g"));
    });
  }
  // Every node's index, the roots first, as a click reports it.
  int indice = 0;
  // The walk is depth-first: a root is numbered before its children, and the next root after them.
  // The pre-increment makes the first index 1.
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) (*it)->setData(0, IndiceRole, ++indice);
}

// Acts on the node's key. The keys "C" and "D" are compared whole, while document nodes are
// recognised by containing "docs". A mail node such as "Emails5" matches no branch, so clicking it
// only records its index.
void Vendedores::TreeView1_NodeClick(QTreeWidgetItem* Node) {
  if (!Node) return;
  common::shared().itemselecionado = qint16(Node->data(0, IndiceRole).toInt());
  const QString chave = Node->data(0, ChaveRole).toString();
  if (chave == QLatin1String("C")) {
    SSTab1->setCurrentIndex(4);
    edithis->setEnabled(false);
    ui::dialogs().popupMenu(*dcrel, QCursor::pos());
  } else if (chave == QLatin1String("D")) {
    SSTab1->setCurrentIndex(3);
    emailview->mostra(QString());
  } else if (chave.contains(QLatin1String("docs"))) {
    // The menu entry is switched before the popup opens, so the menu already appears with the
    // right state: enabled on a document, disabled under key "C".
    edithis->setEnabled(true);
    ui::dialogs().popupMenu(*dcrel, QCursor::pos());
  }
}

// Sent and received lists share the one data control dat, and mostraemail reads its current
// record. The visible grid must therefore match the last query: DBGrid2 for sent, DBGrid3 for
// received. After a failed read the message is shown and the grids are switched all the same.
void Vendedores::CommandXPFree3_Click() {
  emailview->mostra(QString());
  try {
    mail::listaenviados(*dat, t[0]->text(), TipoVendedor);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  DBGrid3->hide();
  DBGrid2->show();
  emailview->show();
}

void Vendedores::CommandXPFree4_Click() {
  emailview->mostra(QString());
  try {
    mail::listarecebidos(*dat, t[0]->text(), TipoVendedor);
  } catch (const std::exception& e) {
    common::exibemensagem(platform::errorText(e));
  }
  DBGrid2->hide();
  DBGrid3->show();
  emailview->show();
}

void Vendedores::DBGrid2_Click() { mostraemail(true); }

void Vendedores::DBGrid3_Click() { mostraemail(false); }

// Shows the mail on the grid's current row, either as a page in emailview or as plain text in
// RichTextBox2. Moving the grid first places dat on that row, so the fields read below belong to
// the clicked mail.
void Vendedores::mostraemail(bool enviado) {
  ui::DataGrid* grade = enviado ? DBGrid2 : DBGrid3;
  if (!grade->moveToCurrentRow()) return;
  const db::RecordSet& rs = dat->recordset();
  if (!rs.isOpen() || rs.eof() || rs.bof()) return;
  common::Shared& sh = common::shared();
  // The page's name; it takes the place of a pending document deletion.
  const QString nome = db::RecordSetModel::displayText(rs.value(3));
  sh.linha = nome;
  if (enviado) {
    sh.caminhoarquivo = mail::caminhopagina(nome);
    // A page left at this path by an earlier viewing is removed first, so a sent mail that is not
    // HTML does not leave an old page there.
    QFile::remove(sh.caminhoarquivo);
  }

  // The attachments are read in their own guarded block, so a failure here does not stop the mail
  // itself from being shown below.
  ui::resumeNext([&] {
    const db::RecordSet anexos = mail::anexosdoemail(common::bancmail(), mail::chaveanexos(rs, enviado));
    ListView1->clear();
    const int anexo = anexos.fieldIndex(QStringLiteral("anexo"));
    int n = 0;
    for (int i = 0; i < anexos.count(); ++i) {
      // Records with a null name are skipped and n counts only added rows, so keys stay
      // consecutive: three records with the second one null give C1 and C2.
      if (db::isNull(anexos.valueAt(i, 1))) continue;
      ListView1->addItem(db::toText(anexos.valueAt(i, 1)), {db::toText(anexos.valueAt(i, anexo))},
                         QStringLiteral("C") + QString::number(++n));
    }
    if (anexos.count() > 0) {
      Picture2->show();
      Picture2->raise();
    }
  });

  // The fields are filled by position, so their order must follow the struct's. Only the date
  // column differs between the sent and the received tables.
  const mail::EmailEnviado e{rs["enviado por"].text(),
                             rs["Email"].text(),
                             rs["Assunto"].text(),
                             rs["conteudo"].text(),
                             rs[enviado ? "data envio" : "DATA recebimento"].toDateTime(),
                             rs["html"].toBool()};
  // Stays empty when there is no page to show, as for a sent mail that is not HTML, and that is
  // what selects the plain text display further down.
  std::optional<QString> pagina;
  if (enviado && e.html) {
    pagina = mail::escrevepaginaenviado(e, nome);
  } else if (!enviado) {
    // A received mail is kept as its message file, whose page is rendered
    // beside it, or as the body the Outlook import stored.
    pagina = mail::paginadorecebido(rs["ID"].text(), e);
    sh.caminhoarquivo = pagina.value_or(QString());
  }
  if (pagina) {
    emailview->show();
    emailview->mostra(*pagina);
    RichTextBox2->hide();
    return;
  }
  // A copy is needed because e is const. For a received mail whose content is only a file
  // reference, the content is blanked so the reference is not displayed as the message.
  mail::EmailEnviado texto = e;
  if (!enviado && mail::conteudoearquivo(texto.conteudo)) texto.conteudo.clear();
  RichTextBox2->setPlainText(mail::linhaenviado(texto, !enviado));
  emailview->hide();
  RichTextBox2->show();
  RichTextBox2->raise();
}

void Vendedores::Picture2_Click() {
  vbActiveContainer1->show();
  vbActiveContainer1->raise();
}

void Vendedores::ListView1_DblClick() {
  // Column 1 holds the "anexo" value that mostraemail put beside the name. The current item is
  // null when nothing is selected, and then nothing opens.
  if (const QTreeWidgetItem* item = ListView1->currentItem()) mail::abreanexo(item->text(1));
}

// Does nothing without a salesman code. The shared fields are filled before FrmMain is shown, so
// they are already in place when it opens.
void Vendedores::nvemail_Click() {
  if (t[0]->text().isEmpty()) return;
  common::Shared& sh = common::shared();
  sh.opcaoform = QStringLiteral("3");
  sh.codigorelacionado = t[0]->text();
  if (ui::forms().has(QStringLiteral("FrmMain"))) ui::forms().show(QStringLiteral("FrmMain"));
}

}  // namespace sales
