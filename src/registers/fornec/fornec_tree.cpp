// The supplier register's related-records tree: its orders, notes, linked
// documents and received mail under four roots, rebuilt for the code box,
// and the panes a node's click fills (an order's or a note's header,
// closing totals, instalments and items).

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/issuing_company.h"
#include "common/keys.h"
#include "common/msgxp.h"
#include "common/shared.h"
#include "platform/numbered_error.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/resume_next.h"
#include "registers/fornec/fornec.h"
#include "security/rights.h"

namespace registers {
namespace {

constexpr int ChaveRole = Qt::UserRole;
constexpr int ImagemRole = Qt::UserRole + 1;
constexpr int IndiceRole = Qt::UserRole + 2;  // the node's place in the order nodes were added

constexpr int AbaPedidos = 1;
constexpr int AbaNotas = 3;
constexpr int AbaDocumentos = 4;
constexpr int AbaEmail = 5;

// The orders of the company in hand when the installation keeps several.
db::SqlCondition filtropedidos() {
  // With a single company the condition is empty and restricts nothing. The tree, the order's
  // header and its items all use this same filter, so a node listed in the tree can also be opened
  // by its click.
  const common::IssuingCompany& e = common::empresa();
  return e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
}

// The grid of a tab inside the frame "Itens", the pane's header above it
// and its closing frame with the instalments below.
void monta(ui::FormBuilder& b, fornec& f, QWidget* pagina, QWidget* grade, std::span<const CampoDoPainel> campos) {
  // The page must already have a QVBoxLayout with the grid directly in it, because the grid's
  // place in that column is taken over by the frame.
  auto* coluna = qobject_cast<QVBoxLayout*>(pagina->layout());
  auto* itens = new QGroupBox(QStringLiteral("Itens"), pagina);
  // replaceWidget hands back the layout item that held the grid, and the caller owns it. Deleting
  // it frees only that item. The grid itself lives on and moves into the frame.
  delete coluna->replaceWidget(grade, itens);
  (new QVBoxLayout(itens))->addWidget(grade);

  auto* cabecalho = new QHBoxLayout;
  auto* fechamento = new QGroupBox(QStringLiteral("Fechamento"), pagina);
  auto* totais = new QGridLayout(fechamento);
  auto* parcelas = new QGroupBox(QStringLiteral("Parcelas"), fechamento);
  auto* linhas = new QGridLayout(parcelas);
  // The instalments take column 6 across both rows of totals. That leaves columns 0 to 5, so a
  // closing row has space for six totals before it runs into them.
  totais->addWidget(parcelas, 0, 6, 2, 1);
  QHBoxLayout* lado = nullptr;  // the boxes under the header's last caption
  int coluna1 = 0, coluna2 = 0, parcela = 0;
  for (const CampoDoPainel& c : campos) {
    QWidget* caixa;
    // Both panes put their boxes in the same two arrays, Label13 and m. mostrapainel finds a box
    // again by its kind and index alone, so an index must not serve both panes within one array.
    if (c.caixa == CaixaDoPainel::Rotulo) {
      QLabel* l = b.add(f.Label13, c.indice, pagina);
      l->setFrameStyle(QFrame::Box | QFrame::Plain);
      l->setStyleSheet(QStringLiteral("background-color: white;"));
      l->setMinimumWidth(60);
      caixa = l;
    } else {
      caixa = b.add(f.m, c.indice, fechamento);
    }
    const QString legenda = QString::fromUtf8(c.legenda);
    switch (c.parte) {
      case Parte::Cabecalho:
        // A caption opens a new group, and fields without one join the group before them. The
        // first header field therefore needs a caption, as there is no group to join until then.
        if (!legenda.isEmpty()) {
          auto* grupo = new QWidget(pagina);
          lado = new QHBoxLayout(grupo);
          lado->setContentsMargins(0, 0, 0, 0);
          cabecalho->addWidget(rotulado(legenda, grupo, pagina));
        }
        lado->addWidget(caixa);
        break;
      case Parte::Fechamento1:
        totais->addWidget(rotulado(legenda, caixa, fechamento), 0, coluna1++);
        break;
      case Parte::Fechamento2:
        totais->addWidget(rotulado(legenda, caixa, fechamento), 1, coluna2++);
        break;
      case Parte::Parcelas:
        caixa->setParent(parcelas);
        // Two instalment boxes to a row: boxes 0 and 1 fill row 0, box 2 starts row 1, and box 5
        // lands in row 2, column 1.
        linhas->addWidget(caixa, parcela / 2, parcela % 2);
        ++parcela;
        break;
    }
  }
  cabecalho->addStretch();
  // The header goes in at position 0, above the frame of items, and the closing frame is appended
  // below it.
  coluna->insertLayout(0, cabecalho);
  coluna->addWidget(fechamento);
}

// The pane's boxes filled from a record read; none: they stay.
void mostrapainel(fornec& f, std::span<const CampoDoPainel> campos, const std::optional<Painel>& painel) {
  // Values are matched to fields by position, so the record must have been read with the same
  // field table that is passed here and hold a value for each of its entries.
  if (!painel) return;
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const CampoDoPainel& c = campos[i];
    const QString texto = textodacaixa(c.caixa, painel->valores[i]);
    if (c.caixa == CaixaDoPainel::Rotulo)
      f.Label13[c.indice]->setText(texto);
    else
      f.m[c.indice]->setText(texto);
  }
}

}  // namespace

// The two item grids, the tree and the button must exist before this runs, as it rearranges and
// connects them without creating any.
void fornec::montapaineis(QWidget* pedidos, QWidget* notas) {
  ui::FormBuilder b(*this);
  monta(b, *this, pedidos, DBGrid5, camposdopedido());
  monta(b, *this, notas, DBGrid10, camposdanota());
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);  // node texts are never edited
  b.onClick(CommandXPFree1, &fornec::CommandXPFree1_Click);
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* no) { TreeView1_NodeClick(no); });
}

void fornec::CommandXPFree1_Click() {
  if (!security::direitos().podeconsultar) {
    common::exibemensagem(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
    return;
  }
  // The roots come first because their keys are collected below to hang the records on.
  raizes();
  for (int aba : {AbaDocumentos, AbaEmail}) {
    SSTab1->setTabVisible(aba, true);
    SSTab1->setTabEnabled(aba, true);
  }
  const QString codigo = t[0]->text();
  ui::resumeNext([&] { listaprodutosdofornecedor(*prodfor, codigo); });
  const ArvoreFornecedor a = learvoredofornecedor({common::bnc(), common::bnc1(), common::bnc6(), common::bancmail()}, codigo,
                                                  filtropedidos());
  QHash<QString, QTreeWidgetItem*> raiz;
  int indice = 0;
  // Roots are numbered from 1 before any record. With four roots they get 1 to 4, and the first
  // record gets 5, whichever root it belongs to.
  for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
    QTreeWidgetItem* r = TreeView1->topLevelItem(i);
    r->setData(0, IndiceRole, ++indice);
    raiz.insert(r->data(0, ChaveRole).toString(), r);
  }
  // Only roots are in the map, so every record hangs directly under one. Its pai must be a root's
  // key: for another key value() gives null and the node would belong to no tree.
  for (const NoHistorico& n : a.nos) {
    auto* no = new QTreeWidgetItem(raiz.value(n.pai), {n.texto});
    no->setData(0, ChaveRole, n.chave);
    no->setData(0, ImagemRole, n.imagem);
    no->setData(0, IndiceRole, ++indice);
  }
  // The mails' root and its children open; the other roots closed.
  QTreeWidgetItem* emails = raiz.value(QStringLiteral("D"));
  // This relies on raizes() having made a root with the key "D". It is opened after the records
  // are added, so that its children exist to be opened too.
  emails->setExpanded(true);
  for (int i = 0; i < emails->childCount(); ++i) emails->child(i)->setExpanded(true);
  // The list is filled from the same read as the tree, so the two agree on the supplier's
  // documents.
  mostradocumentos(*listdocs, a.documentos);
}

// The node's key decides its kind. A root brings its tab forward, while a note or an order also
// has its record read and its pane filled.
void fornec::TreeView1_NodeClick(QTreeWidgetItem* Node) {
  if (!Node) return;
  common::shared().itemselecionado = qint16(Node->data(0, IndiceRole).toInt());
  const QString codigo = t[0]->text();
  // The node's text is what a note or an order is looked up by, together with the code in the box.
  // Changing how learvoredofornecedor words those nodes would break the lookup.
  const QString texto = Node->text(0);
  try {
    switch (tipodonofornecedor(Node->data(0, ChaveRole).toString())) {
      case NoFornecedor::Pedidos:
        SSTab1->setCurrentIndex(AbaPedidos);
        break;
      case NoFornecedor::Notas:
        SSTab1->setCurrentIndex(AbaNotas);
        break;
      case NoFornecedor::Documentos:
        SSTab1->setCurrentIndex(AbaDocumentos);
        break;
      case NoFornecedor::Emails:
        SSTab1->setCurrentIndex(AbaEmail);
        contatos->recebidos();
        break;
      case NoFornecedor::Nota: {
        SSTab1->setCurrentIndex(AbaNotas);
        const std::optional<Painel> nota = lenotadofornecedor(common::bnc(), codigo, texto);
        mostrapainel(*this, camposdanota(), nota);
        // The items replace whatever data1 held, such as the list of notes. A note that is not
        // found changes neither the boxes nor the grid.
        if (nota) listaitensdanota(*data1, nota->itens);
        break;
      }
      case NoFornecedor::Documento:
        SSTab1->setCurrentIndex(AbaNotas);
        break;
      case NoFornecedor::Pedido: {
        // The tab comes forward before the read. SSTab1_Click loads the list of orders into the
        // same data2, so the order's items have to be loaded last to remain in the grid.
        SSTab1->setCurrentIndex(AbaPedidos);
        const std::optional<Painel> pedido = lepedidodofornecedor(common::bnc1(), codigo, texto, filtropedidos());
        mostrapainel(*this, camposdopedido(), pedido);
        if (pedido) listaitensdopedido(*data2, pedido->itens, filtropedidos());
        break;
      }
      case NoFornecedor::Nenhum:
        break;
    }
  } catch (const std::exception& e) {
    // A table that cannot be read leaves the pane as it was.
    common::exibemensagem(platform::errorText(e));
  }
}

}  // namespace registers
