// The client register's history: the tree of the client's related records
// with its figures, the documents list and the counter sales rebuilt for
// the client in t(0); a node's click with its tab, hand-over values and
// pop-up; and the tabs' lists loaded when a tab is chosen.
#include <QAction>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/host_services.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "mail/email_view.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/shared_record_sets.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resume_next.h"
#include "registers/cadastro/cadastro.h"
#include "registers/history_record.h"
#include "security/rights.h"

namespace registers {
namespace {

// Data kept on column 0 of each tree node: its key, its image and its running number. Numbering
// starts at Qt::UserRole, the first role Qt leaves to applications.
constexpr int ChaveRole = Qt::UserRole;
constexpr int ImagemRole = Qt::UserRole + 1;
constexpr int IndiceRole = Qt::UserRole + 2;

QString chavedo(const QTreeWidgetItem* no) { return no->data(0, ChaveRole).toString(); }

// Changes the label's own copy of the palette, so other labels keep their colours. The Window role
// is the label's background.
void cor(QLabel* rotulo, const QColor& c) {
  QPalette p = rotulo->palette();
  p.setColor(QPalette::Window, c);
  rotulo->setPalette(p);
}

}  // namespace

// --- The rebuild -------------------------------------------------------------

void cadastro::CommandXPFree2_Click() {
  // Rebuilds the history for the client in t[0]. The right to consult is tested first, so a
  // refused user keeps the form as it was. After that lehistorico reads the figures and nodes in
  // one go, and the rest of the method only spreads them over labels, tabs, tree and documents
  // list.
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  // Clears labels 0 to 6, since some are written again only under a condition. Label23[7] is left
  // out because it is always set below.
  for (int i = 0; i <= 6; ++i) Label23[i]->clear();
  raizes();
  for (int aba : {4, 5}) {
    SSTab1->setTabVisible(aba, true);
    SSTab1->setTabEnabled(aba, true);
  }

  // Which of the four kinds of record the user's menu entries open. The same flags go to
  // lehistorico and then decide the tabs below, so both work from one answer.
  const EntradasHistorico entradas{
      common::itemprincipalativo(QStringLiteral("reclamacli")), common::itemprincipalativo(QStringLiteral("orcav")),
      common::itemprincipalativo(QStringLiteral("orctop")), common::itemprincipalativo(QStringLiteral("os"))};
  // lehistorico receives this shared record set for the counter sales, and DataGrid4 is attached
  // to it only after the call.
  db::RecordSet& rsbalcao = db::sharedRecordSet(QStringLiteral("rsbalcao"));
  const Historico h = lehistorico({common::bnc(), common::bnc4(), common::bnc6(), common::bnc7(), common::bancmail()},
                                  t[0]->text(), entradas, common::empresa().cnpjempresa, rsbalcao);
  // An absent count leaves the label blank, whereas a count of zero shows 0.
  auto numero = [](const std::optional<int>& n) { return n ? QString::number(*n) : QString(); };

  // Complaints and orders hide their tabs without the right; the quote tabs
  // stay visible.
  if (!entradas.reclamacoes) {
    SSTab1->setTabVisible(3, false);
  } else {
    SSTab1->setTabEnabled(3, true);
    // A count of zero does not hide the tab; it keeps the visibility it had.
    if (h.reclamacoes.value_or(0) > 0) SSTab1->setTabVisible(3, true);
    Label23[4]->setText(numero(h.reclamacoes));
  }
  if (!entradas.orcamentos) {
    // Without the entry the quotes tab is shown but its enabling is not touched; with it the tab
    // is enabled, and shown if there are quotes.
    SSTab1->setTabVisible(1, true);
  } else {
    SSTab1->setTabEnabled(1, true);
    if (h.orcamentos.value_or(0) > 0) SSTab1->setTabVisible(1, true);
  }
  // The topic quotes tab is shown when the entry is missing or when there is at least one topic
  // quote.
  if (!entradas.topicos || h.topicos.value_or(0) > 0) SSTab1->setTabVisible(8, true);
  Label23[1]->setText(numero(h.totalorcamentos()));
  DataGrid4->setDataSource(rsbalcao);
  Label23[7]->setText(QString::number(h.balcao.value_or(0)));
  if (!entradas.ordens) {
    SSTab1->setTabVisible(6, false);
  } else {
    SSTab1->setTabEnabled(6, true);
    if (h.ordens.value_or(0) > 0) SSTab1->setTabVisible(6, true);
    Label23[6]->setText(numero(h.ordens));
  }
  // The note tabs keep the enabling the note entries gave them: the rebuild
  // only shows them.
  if (h.notasu.value_or(0) > 0) SSTab4->setTabVisible(0, true);
  // These notes sit on the second inner tab, so the outer tab 2 has to be shown with it.
  if (h.notasa.value_or(0) > 0) {
    SSTab1->setTabVisible(2, true);
    SSTab4->setTabVisible(1, true);
  }
  Label23[2]->setText(numero(h.totalnotas()));

  // The tree's children under their roots, numbered after the ten roots.
  QHash<QString, QTreeWidgetItem*> raiz;
  // Roots take 1, 2, 3 and so on in their order on the tree, and the children go on from there:
  // after ten roots the first child is 11. The map from key to root lets each child find its
  // parent.
  int indice = 0;
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* r = TreeView1->topLevelItem(i);
    r->setData(0, IndiceRole, ++indice);
    raiz.insert(chavedo(r), r);
  }
  for (const NoHistorico& n : h.nos) {
    // pai holds the key of the root the node hangs under. The node's number is what nodoindice
    // looks for and what a click hands over in itemselecionado.
    auto* no = new QTreeWidgetItem(raiz.value(n.pai), {n.texto});
    no->setData(0, ChaveRole, n.chave);
    no->setData(0, ImagemRole, n.imagem);
    no->setData(0, IndiceRole, ++indice);
  }

  // The list is emptied before it is filled, so the previous client's documents do not stay. Each
  // row's key is the letter A and the document's number, for instance A7.
  listdocs->clear();
  if (!h.documentos.empty()) SSTab1->setTabVisible(4, true);
  for (const DocumentoHistorico& d : h.documentos)
    listdocs->addItem(
        d.nome,
        {ui::DataGrid::formatted(QVariant::fromValue(db::Money::fromUnits(d.tamanho)), QStringLiteral("###,##0.00")),
         d.alterado.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        QStringLiteral("A") + QString::number(d.numero), d.imagem);

  Label23[3]->setText(QString::number(h.atrasadas.value_or(0)));
  // An absent overdue amount shows a bare 0, while a present amount of zero goes through the
  // format and shows 0.00.
  Label23[5]->setText(h.valoratrasado ? ui::DataGrid::formatted(QVariant::fromValue(*h.valoratrasado), QStringLiteral("##0.00"))
                                      : QStringLiteral("0"));
  // Red marks a client with overdue payments, green one without.
  cor(Label23[0], h.ematraso() ? QColor(255, 0, 0) : QColor(128, 255, 128));
  // The mails are loaded last, when the tree and figures are already in place.
  ui::resumeNext([&] { carregaemails(); });
}

// Finds a node by its running number, walking the whole tree, children included. Returns null when
// no node has it, so callers must test the result.
QTreeWidgetItem* cadastro::nodoindice(int indice) const {
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, IndiceRole).toInt() == indice) return *it;
  return nullptr;
}

// --- A node's click ------------------------------------------------------------

void cadastro::TreeView1_NodeClick(QTreeWidgetItem* Node) {
  // A click works in three stages: the ifs on the key bring forward the tab of a root or note
  // kind, the note kinds then go to mostranota and return, and the switch handles the other kinds
  // of child. Menu actions get the chosen record through setData, and other forms through the
  // fields of common::shared().
  if (!Node) return;
  common::Shared& sh = common::shared();
  const QString chave = chavedo(Node);
  const QString texto = Node->text(0);
  const TipoNo tipo = tipodono(chave);
  sh.itemselecionado = qint16(Node->data(0, IndiceRole).toInt());

  // The roots and the note kinds bring their tabs forward.
  if (chave == QLatin1String("A")) {
    // Selected only while enabled, as the rebuild leaves this tab's enabling alone for users
    // without the complaints entry.
    if (SSTab1->isTabEnabled(3)) SSTab1->setCurrentIndex(3);
    mostrapopup(reclamax);
  }
  if (chave == QLatin1String("J")) SSTab1->setCurrentIndex(7);
  if (chave == QLatin1String("B")) {
    if (abamostrada(1)) SSTab1->setCurrentIndex(1);
    // On the root no single quote is chosen yet, so the edit action is visible but disabled. The
    // click on a quote below enables it and gives it the number.
    editorc->setVisible(true);
    editorc->setEnabled(false);
    verorc->setVisible(true);
    editorc1->setVisible(false);
    verorc1->setVisible(false);
    mostrapopup(orcn);
  }
  if (chave == QLatin1String("E")) {
    // Editing needs a document; the Documento case enables it again.
    edithis->setEnabled(false);
    mostrapopup(docsrel);
  }
  if (chave == QLatin1String("C") && abamostrada(6)) SSTab1->setCurrentIndex(6);
  // Root D and its kind of note open the first inner tab; roots G and H and their kinds open the
  // second.
  if ((tipo == TipoNo::NotaU || chave == QLatin1String("D")) && SSTab1->isTabEnabled(2)) {
    SSTab1->setCurrentIndex(2);
    SSTab4->setCurrentIndex(0);
  }
  if (tipo == TipoNo::NFe || chave == QLatin1String("H") || tipo == TipoNo::NotaA || chave == QLatin1String("G")) {
    SSTab1->setCurrentIndex(2);
    SSTab4->setCurrentIndex(1);
  }
  if ((tipo == TipoNo::Nfse || chave == QLatin1String("I")) && SSTab1->isTabEnabled(2)) SSTab1->setCurrentIndex(2);
  if (chave == QLatin1String("G") && abamostrada(2)) {
    SSTab1->setCurrentIndex(2);
    if (SSTab4->isTabEnabled(1) && SSTab4->isTabVisible(1)) SSTab4->setCurrentIndex(1);
  }
  if (chave == QLatin1String("F")) {
    // The mail tab is shown and enabled before it is selected, whatever state it was in.
    SSTab1->setTabVisible(5, true);
    SSTab1->setTabEnabled(5, true);
    SSTab1->setCurrentIndex(5);
    mostrapopup(emaielx);
  }

  // The note boxes are cleared on every click, so a click on something else does not leave the
  // last note on show. It must come before mostranota fills them.
  limpanota();
  if (tipo == TipoNo::NotaA || tipo == TipoNo::Nfse || chave == QLatin1String("G") || tipo == TipoNo::NotaU ||
      tipo == TipoNo::NFe) {
    mostranota(chave, texto);
    // The switch below has no case for notes, so the click ends here.
    return;
  }

  switch (tipo) {
    case TipoNo::Reclamacao:
      // A complaint's node text is its date, which mostrareclamacao uses with the client's code to
      // find the record.
      mostrareclamacao(texto);
      altrecla->setData(texto);
      altrecla->setEnabled(true);
      mostrapopup(reclamax);
      break;
    case TipoNo::Orcamento:
      // A quote number with a capital T belongs to the topic quotes on tab 8; a plain number such
      // as 1234 goes to tab 1.
      if (texto.contains(u'T')) {
        if (abamostrada(8)) SSTab1->setCurrentIndex(8);
      } else if (abamostrada(1)) {
        SSTab1->setCurrentIndex(1);
      }
      editorc->setData(texto);
      editorc->setEnabled(true);
      editorc->setVisible(true);
      verorc->setVisible(true);
      editorc1->setVisible(false);
      verorc1->setVisible(false);
      // Quotes are handed over in codigorelacionado, counter sales and orders in
      // codigoselecionado; a form reading the wrong one would get an earlier choice.
      sh.codigorelacionado = texto;
      mostrapopup(orcn);
      break;
    case TipoNo::Balcao:
      sh.codigoselecionado = texto;
      mostrapopup(vped);
      break;
    case TipoNo::Ordem:
      if (abamostrada(6)) SSTab1->setCurrentIndex(6);
      vordem->setData(texto);
      vordem->setEnabled(true);
      reltase->setVisible(true);
      sh.codigoselecionado = texto;
      mostrapopup(ordx);
      break;
    case TipoNo::Documento:
      edithis->setEnabled(true);
      // For a document the client's code is handed over, not the document's number.
      sh.codigorelacionado = t[0]->text();
      mostrapopup(docsrel);
      break;
    case TipoNo::Email:
      // The id comes from the node's key, not from its text. respema_Click reads it back from the
      // action to find the mail.
      respema->setData(iddoemail(chave));
      respema->setEnabled(true);
      mostrapopup(emaielx);
      break;
    default:
      break;
  }
}

// Shows one complaint. The two arrays run in parallel: column colunas[k] goes to box caixas[k], so
// column 1 fills t[48] and column 7 fills t[49]. Both must keep the same length and order.
void cadastro::mostrareclamacao(const QString& data) {
  const int caixas[] = {48, 47, 23, 21, 49, 50};
  const int colunas[] = {1, 2, 3, 4, 7, 8};
  // Cleared before the query, so a complaint that is not found or fails to load leaves empty boxes
  // instead of the last one's text.
  for (int i : caixas) t[i]->clear();
  SSTab1->setCurrentIndex(3);
  try {
    dt->setConnectionKey(common::chave::BNC6);
    dt->setRecordSource(QStringLiteral("SELECT * FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ? AND "
                                       "[DATA DA RECLAMACAO] = ?"),
                        {t[0]->text(), db::dateFromText(data)});
    dt->refresh();
    db::RecordSet& rs = dt->recordset();
    if (rs.count() == 0) return;
    // If several complaints share the date, the first one returned is shown.
    rs.moveFirst();
    for (int k = 0; k < 6; ++k) t[caixas[k]]->setText(textodovalor(rs.value(colunas[k])));
  } catch (const std::exception& e) {
    errodoclique(e, 30);
  }
}

// --- The tabs ----------------------------------------------------------------

void cadastro::SSTab1_Click(int) {
  // Both mail viewers are hidden on each change of tab; the mail tab shows emailview again below.
  // The argument is ignored and the current tab is asked of the widget.
  emailview->hide();
  RichTextBox2->hide();
  const QString cliente = t[0]->text();
  int passo = 0;
  // One query of the tab; a failure is shown with its step and the next goes on.
  auto consulta = [&](int numero, const std::function<void()>& corpo) {
    passo = numero;
    try {
      corpo();
    } catch (const std::exception& e) {
      const auto* n = dynamic_cast<const platform::NumberedError*>(&e);
      // An exception without a number counts as error 5; one numbered 0 is passed over without a
      // message.
      const int erro = n ? n->number() : 5;
      if (erro != 0)
        ui::dialogs().msgBox(QStringLiteral("Erro: %1 Na Linha %2 - %3").arg(erro).arg(passo).arg(platform::errorText(e)),
                             ui::vbExclamation, common::shared().titulomsg);
    }
  };
  // dt pointed at the query, and the grid given its rows.
  auto lista = [&](db::DataControl* controle, const QString& chave, const QString& sql, const db::Params& valores,
                   ui::DataGrid* grade) {
    // Connection and query are set before refresh, and the grid takes the rows after it. dt serves
    // tabs 1, 6 and 8, the complaint and the mail lists, so it holds the rows of whichever ran
    // last, which is why a tab queries again when chosen.
    controle->setConnectionKey(chave);
    controle->setRecordSource(sql, valores);
    controle->refresh();
    grade->setDataSource(controle->recordset());
  };
  switch (SSTab1->currentIndex()) {
    case 1:
      consulta(10, [&] {
        lista(dt, common::chave::BNC7,
              QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS] WHERE [CODIGO CLIENTE] = ? ORDER BY DATA DESC"), {cliente},
              DbGrid5);
      });
      break;
    case 7:
      consulta(20, [&] {
        db::RecordSet& rsgeral = db::sharedRecordSet(QStringLiteral("rsgeral"));
        // The record set is shared under its name and may still be open from another use, so it is
        // closed before the new query.
        rsgeral.close();
        rsgeral.open(common::bnc7(), QStringLiteral("SELECT * FROM [PRODUTOS CONSIGNADOS] WHERE [CODIGO DO CLIENTE] = ?"),
                     {cliente});
        DataGrid3->setDataSource(rsgeral);
      });
      break;
    case 8:
      consulta(30, [&] {
        lista(dt, common::chave::BNC7,
              QStringLiteral("SELECT * FROM [ORCAMENTOS ENVIADOS TOPICOS] WHERE [CODIGO CLIENTE] = ? ORDER BY DATA DESC"),
              {cliente}, DataGrid5);
      });
      break;
    case 2:
      // No query here: the first inner tab is selected if the user can reach it, otherwise the
      // inner choice stays.
      if (SSTab4->isTabEnabled(0) && SSTab4->isTabVisible(0)) SSTab4->setCurrentIndex(0);
      break;
    case 6:
      // The three lists of this tab are on show together, so each has its own data control, and
      // each its own consulta so that one failure does not stop the next.
      consulta(40, [&] {
        lista(dt, common::chave::BNC4,
              QStringLiteral("SELECT * FROM ORDEM WHERE [CODIGO CLIENTE] = ? ORDER BY [DATA EMISSAO] DESC"), {cliente}, DBGrid4);
      });
      // No order is chosen yet: the equipment and loan lists come up empty.
      consulta(50, [&] {
        lista(data3, common::chave::BNC4,
              QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY [data saida] DESC"), {QString()},
              DBGrid6);
      });
      consulta(60, [&] {
        lista(data5, common::chave::BNC7,
              QStringLiteral("SELECT * FROM EMPRESTIMO WHERE [CODIGO RETIRADA] = ? ORDER BY [DATA DO EMPRESTIMO] DESC"),
              {QString()}, DBGrid7);
      });
      break;
    case 5:
      emailview->show();
      // The tab opens on the received mail, as if its button had been pressed.
      CommandXPFree4_Click();
      break;
    default:
      break;
  }
}

}  // namespace registers
