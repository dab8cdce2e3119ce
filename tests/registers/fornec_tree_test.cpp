// The supplier's related-records tree and its panes: the nodes read for a
// supplier and their keys, the kind of a node by its key, the rebuild on
// the form, and a node's click bringing its tab forward with the order or
// note pane filled.

#include <QDate>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/issuing_company.h"
#include "mail/schema.h"
#include "platform/db/values.h"
#include "parties_fixture.h"
#include "support/business_rows.h"
#include "registers/fornec/fornec.h"
#include "registers/supplier_tree_record.h"

namespace testpartes {
namespace {

using registers::NoFornecedor;

// Checks the supplier's tree at three levels: the reader that gathers orders, notes, documents and
// mails from four databases, the function that tells a node's kind from its key, and the form that
// shows the tree and answers clicks. The row helpers write straight to the tables, and the reader
// can run without a form. On the form, the tree is read when a supplier is loaded or the rebuild
// button is pressed, so rows added later stay unseen until then. Clicks are sent to nodes found by
// key; order, note and document keys are numbered by position in their branch.
class ArvoreFornec : public Partes {
 protected:
  // The folder and the document files in it are removed when the fixture is destroyed, at the end
  // of each test.
  QTemporaryDir pasta;
  registers::fornec* f = nullptr;

  void SetUp() override {
    Partes::SetUp();
    // Comes after the base set-up; the reader and recebido both need the table [EMAIL RECEBIDO].
    install([](db::Schema& sc) { mail::declareSchema(sc); });  // the received mail
  }
  void TearDown() override {
    // The company in hand is shared state that outlives the form, so it is emptied here to keep
    // one test from passing its company on to the next.
    common::empresa() = {};
    Partes::TearDown();
  }

  void abre(bool consultar = true) {
    testsupport::concede(QStringLiteral("fornec"), testsupport::Concessao().gravar(true).excluir(true).consultar(consultar));
    f = static_cast<registers::fornec*>(&h.open(QStringLiteral("fornec")));
  }
  // The supplier typed into the code box and left.
  void mostra(const QString& codigo) {
    f->t[0]->setText(codigo);
    f->t_LostFocus(0);
  }

  // The extra columns and values go in pairs: `colunas` is pasted after FORNECEDOR, and one more
  // "?" is added for each value in `mais`, so both must have the same count and order. With "cnpj"
  // and one value the statement ends in "FORNECEDOR, cnpj) VALUES (?, ?, ?)"; with neither it
  // keeps its two fixed columns.
  void umpedido(const QString& codigo, const QString& fornecedor, const QVariantList& mais = {},
                const QString& colunas = {}) {
    QVariantList v{codigo, fornecedor};
    v += mais;
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [COMPRAS DE MATERIAIS PEDIDO] ([CODIGO DO PEDIDO], FORNECEDOR%1) VALUES (?, ?%2)")
                     .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas,
                          QStringLiteral(", ?").repeated(int(mais.size()))),
                 v);
  }
  void umitemdopedido(const QString& pedido, const QString& descricao) {
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [COMPRAS MATERIAIS ITENS] ([CODIGO PEDIDO], [DESCRIÇÃO]) VALUES (?, ?)"),
                 {pedido, descricao});
  }
  // Lets a test set the issue date, which orders the notes, and leave out the tax amount or the
  // receiver by passing an empty QVariant, to see how the pane shows a missing value.
  void umanotacom(const QString& lote, const QString& nota, const QString& fornecedor, const QDate& emissao,
                  const QVariant& ipi, const QVariant& recebido) {
    fornecedordanota(fornecedor);
    bnc().execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR, EMISSAO, "
                                 "[VALOR TOTAL IPI], [RECEBIDO POR]) VALUES (?, ?, ?, ?, ?, ?)"),
                  {lote, nota, fornecedor, emissao, ipi, recebido});
  }
  // A document row of the supplier, with its file when `existe`.
  void documento(const QString& nome, const QString& tipo, const QDate& data, bool existe,
                 const QString& fornecedor = QStringLiteral("00001")) {
    const QString caminho = pasta.filePath(nome);
    // The row is written in either case, so a false `existe` gives a document whose path leads to
    // no file.
    if (existe) {
      QFile arquivo(caminho);
      ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
      // Eight bytes, the size that the reader is later expected to report.
      arquivo.write("conteudo");
    }
    key(QStringLiteral("BNC6"))
        .execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], DATA, RELACIONADO, [TIPO RELACAO], "
                                "localizacao) VALUES (?, ?, ?, ?, 2, ?)"),
                 {nome, tipo, data, fornecedor, caminho});
  }
  // A received mail of a party of that kind; its ID.
  QString recebido(const QDate& data, const QString& origem = QStringLiteral("00001"), int tipo = 2) {
    // The database chooses the ID and hands it back, so a test can build the node key from it,
    // "Emails" followed by the ID, without assuming a number.
    return key(QStringLiteral("BANCMAIL"))
        .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, Assunto, [DATA recebimento], origem, tipo) "
                               "VALUES ('nos@empresa.com.br', 'oi', ?, ?, ?) RETURNING ID"),
                {data, origem, tipo})
        .toString();
  }

  // Calls the reader directly. The databases are passed by position: BNC, BNC1, BNC6 and the mail
  // one. The default filter is an empty condition, which leaves the orders of all companies in.
  registers::ArvoreFornecedor arvore(const QString& fornecedor, const db::SqlCondition& filtro = {}) {
    return registers::learvoredofornecedor(
        {bnc(), key(QStringLiteral("BNC1")), key(QStringLiteral("BNC6")), key(QStringLiteral("BANCMAIL"))}, fornecedor,
        filtro);
  }
  static QStringList nos(const registers::ArvoreFornecedor& a) {
    QStringList l;
    // Joins parent, key, text and image into one line, such as "C/docs1=meio.xlsx@h". Orders and
    // notes have no image, so their lines end at the @.
    for (const registers::NoHistorico& n : a.nos) l << n.pai + u'/' + n.chave + u'=' + n.texto + u'@' + n.imagem;
    return l;
  }
  // The form's tree as "key=text" lines in the order of a walk.
  QStringList arvoredoform() const {
    QStringList l;
    // The iterator visits a parent before its children, so the lines of a branch follow its root
    // and come before the next root.
    for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it)
      l << (*it)->data(0, Qt::UserRole).toString() + u'=' + (*it)->text(0);
    return l;
  }
  QTreeWidgetItem* no(const QString& chave) {
    for (QTreeWidgetItemIterator it(f->TreeView1); *it; ++it)
      if ((*it)->data(0, Qt::UserRole).toString() == chave) return *it;
    // Records the failure without ending the test, and names the key that was looked for.
    ADD_FAILURE() << "no node " << chave.toStdString();
    return nullptr;
  }
  QString rotulo(int i) const { return f->Label13[i]->text(); }
  // The qualified call reads the text the line edit displays, even if the box's own class declares
  // another text().
  QString caixa(int i) const { return f->m[i]->QLineEdit::text(); }
};

TEST(ChaveDoNoFornecedor, TellsTheKindByTheWholeRootKeyOrTheTextTheKeyHolds) {
  const struct {
    const char* chave;
    NoFornecedor tipo;
  } casos[] = {{"A", NoFornecedor::Pedidos},   {"B", NoFornecedor::Notas},       {"C", NoFornecedor::Documentos},
               {"D", NoFornecedor::Emails},    {"Emails17", NoFornecedor::Emails}, {"NOTA2", NoFornecedor::Nota},
               {"docs3", NoFornecedor::Documento}, {"PED1", NoFornecedor::Pedido},  {"nota1", NoFornecedor::Nenhum},
               {"ped1", NoFornecedor::Nenhum}, {"AB", NoFornecedor::Nenhum},     {"", NoFornecedor::Nenhum}};
  for (const auto& c : casos)
    EXPECT_EQ(registers::tipodonofornecedor(QString::fromLatin1(c.chave)), c.tipo) << c.chave;
}

TEST_F(ArvoreFornec, ReadsTheSuppliersOrdersNotesDocumentsWithFilesAndMailsInTheirOrderAndNoOneElses) {
  umpedido(QStringLiteral("P1"), QStringLiteral("00001"));
  // P2 is expected as PED1, ahead of P1: the numbers follow the order of the list and not that of
  // insertion.
  umpedido(QStringLiteral("P2"), QStringLiteral("00001"));
  umpedido(QStringLiteral("P9"), QStringLiteral("00002"));
  umanotacom(QStringLiteral("L1"), QStringLiteral("500"), QStringLiteral("00001"), QDate(2026, 1, 5), {}, {});
  // The same note number in another batch: both stay in the tree as nodes of their own, with equal
  // text and different keys.
  umanotacom(QStringLiteral("L2"), QStringLiteral("500"), QStringLiteral("00001"), QDate(2026, 3, 5), {}, {});
  umanotacom(QStringLiteral("L3"), QStringLiteral("777"), QStringLiteral("00002"), QDate(2026, 3, 5), {}, {});
  // The newest document's file is missing: the next takes its number.
  documento(QStringLiteral("novo.docx"), QStringLiteral("Ms Word Documento"), QDate(2026, 5, 1), false);
  documento(QStringLiteral("meio.xlsx"), QStringLiteral("Ms Excel Documento"), QDate(2026, 4, 1), true);
  documento(QStringLiteral("velho.doc"), QStringLiteral("Ms Word Documento"), QDate(2026, 3, 1), true);
  // The image goes by the type text and not by the file name: velho.doc, with the full Word type,
  // gets "a", while this one gets "h", as the spreadsheet does.
  documento(QStringLiteral("minusc.doc"), QStringLiteral("word"), QDate(2026, 2, 1), true);
  documento(QStringLiteral("outro.doc"), QStringLiteral("Ms Word Documento"), QDate(2026, 2, 1), true, QStringLiteral("00002"));
  const QString antigo = recebido(QDate(2026, 1, 2));
  const QString novo = recebido(QDate(2026, 2, 3));
  recebido(QDate(2026, 2, 4), QStringLiteral("00001"), 1);  // a client's mail under the same code
  recebido(QDate(2026, 2, 4), QStringLiteral("00002"));

  const registers::ArvoreFornecedor a = arvore(QStringLiteral("00001"));
  // The documents with a file are numbered 1 to 3 without a gap for novo.docx. Mails carry their
  // stored ID in the key instead of a position, and show the date received, day first, with the
  // newest on top.
  EXPECT_EQ(nos(a), (QStringList{QStringLiteral("A/PED1=P2@"), QStringLiteral("A/PED2=P1@"), QStringLiteral("B/NOTA1=500@"),
                                 QStringLiteral("B/NOTA2=500@"), QStringLiteral("C/docs1=meio.xlsx@h"),
                                 QStringLiteral("C/docs2=velho.doc@a"), QStringLiteral("C/docs3=minusc.doc@h"),
                                 QStringLiteral("D/Emails") + novo + QStringLiteral("=03/02/2026@g"),
                                 QStringLiteral("D/Emails") + antigo + QStringLiteral("=02/01/2026@g")}));
  // Stops here if the count is wrong, since the next line reads the first element.
  ASSERT_EQ(a.documentos.size(), 3u);
  EXPECT_EQ(a.documentos[0].tamanho, 8);

  // An empty code selects only the rows whose supplier is empty.
  EXPECT_TRUE(arvore(QString()).nos.empty());
  umpedido(QStringLiteral("P0"), QStringLiteral(""));
  EXPECT_EQ(nos(arvore(QString())), QStringList{QStringLiteral("A/PED1=P0@")});
}

TEST_F(ArvoreFornec, WithSeveralCompaniesTheOrdersAndTheirItemsAreTheCompanyInHandsOnly) {
  umpedido(QStringLiteral("P1"), QStringLiteral("00001"), {QStringLiteral("11")}, QStringLiteral("cnpj"));
  umpedido(QStringLiteral("P2"), QStringLiteral("00001"), {QStringLiteral("22")}, QStringLiteral("cnpj"));
  // With the filter on company 11, P1 becomes PED1; unfiltered it would be PED2, behind P2. The
  // numbers are thus given after filtering.
  const db::SqlCondition filtro = db::companyFilter(QStringLiteral("11"));
  EXPECT_EQ(nos(arvore(QStringLiteral("00001"), filtro)), QStringList{QStringLiteral("A/PED1=P1@")});
  // P2 does belong to supplier 00001, so only the company condition can keep it from being found.
  EXPECT_TRUE(registers::lepedidodofornecedor(key(QStringLiteral("BNC1")), QStringLiteral("00001"), QStringLiteral("P2"), filtro)
                  .has_value() == false);
  EXPECT_TRUE(registers::lepedidodofornecedor(key(QStringLiteral("BNC1")), QStringLiteral("00001"), QStringLiteral("P1"), filtro)
                  .has_value());
}

TEST_F(ArvoreFornec, TheButtonRebuildsTheSameTreeAndListsAndARefusedQueryLeavesThemAsTheyWere) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  abre();
  mostra(QStringLiteral("00001"));
  // The four roots are there even for a supplier without records.
  const QStringList raizes{QStringLiteral("A=Pedidos"), QStringLiteral("B=Notas"), QStringLiteral("C=Docs Relacionados"),
                           QStringLiteral("D=Emails")};
  EXPECT_EQ(arvoredoform(), raizes);
  EXPECT_FALSE(no(QStringLiteral("A"))->isExpanded());
  EXPECT_TRUE(no(QStringLiteral("D"))->isExpanded());
  EXPECT_EQ(f->listdocs->topLevelItemCount(), 0);

  // These rows are written after the supplier was loaded, so the form cannot show them until the
  // button reads the tables again.
  umpedido(QStringLiteral("P1"), QStringLiteral("00001"));
  documento(QStringLiteral("a.docx"), QStringLiteral("Ms Word Documento"), QDate(2026, 5, 1), true);
  const QString id = recebido(QDate(2026, 1, 2));
  // Pressed twice in a row: a rebuild that added to the old tree instead of replacing it would
  // list each node twice.
  f->CommandXPFree1_Click();
  f->CommandXPFree1_Click();
  // Puts each child after its root: A, then the order, then B and C taken together by mid(1, 2),
  // then the document, then D and its mail. B has no child because the supplier has no note.
  const QStringList cheia = raizes.mid(0, 1) + QStringList{QStringLiteral("PED1=P1")} + raizes.mid(1, 2) +
                            QStringList{QStringLiteral("docs1=a.docx"), QStringLiteral("D=Emails"),
                                        QStringLiteral("Emails") + id + QStringLiteral("=02/01/2026")};
  EXPECT_EQ(arvoredoform(), cheia);
  ASSERT_EQ(f->listdocs->topLevelItemCount(), 1);
  EXPECT_EQ(f->listdocs->topLevelItem(0)->text(0), QStringLiteral("a.docx"));
  EXPECT_TRUE(f->SSTab1->isTabVisible(4));
  EXPECT_TRUE(f->SSTab1->isTabEnabled(5));

  direitos("fornec", true, true, false);
  // A new order that a rebuild would show. The tree staying equal to the earlier lines proves that
  // the refusal comes before anything is read or cleared.
  umpedido(QStringLiteral("P2"), QStringLiteral("00001"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(arvoredoform(), cheia);
}

TEST_F(ArvoreFornec, AnOrderNodeFillsTheOrderPaneAndItsItemsNullAmountsShowingZero) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  // The values stand in the order of the columns named below them. The tax amount is left out, for
  // the check on missing amounts. The two blanks in [VALOR  PRIMEIRA] are part of the column name
  // and must stay.
  umpedido(QStringLiteral("P1"), QStringLiteral("00001"),
           {QStringLiteral("123"), QDate(2026, 4, 10), 150.0, 1234.5, QStringLiteral("30")},
           QStringLiteral("NOTA, [VENCIMENTO 1], [VALOR  PRIMEIRA], [VALOR TOTAL DO PEDIDO], [CONDICOES 1]"));
  umitemdopedido(QStringLiteral("P1"), QStringLiteral("EXTINTOR"));
  umfornecedor(QStringLiteral("00009"), QStringLiteral("OUTRO"));
  umpedido(QStringLiteral("P9"), QStringLiteral("00009"));  // another supplier's order
  umitemdopedido(QStringLiteral("P9"), QStringLiteral("OUTRO"));
  abre();
  mostra(QStringLiteral("00001"));

  f->TreeView1_NodeClick(no(QStringLiteral("PED1")));
  EXPECT_EQ(f->SSTab1->currentIndex(), 1);
  // The index counts the four roots first, so the first order is 5 although it is the second line
  // on screen.
  EXPECT_EQ(s.itemselecionado, 5);  // after the four roots
  EXPECT_EQ(rotulo(6), QStringLiteral("P1"));
  EXPECT_EQ(rotulo(15), QStringLiteral("123"));
  EXPECT_EQ(rotulo(16), QStringLiteral("30"));
  EXPECT_EQ(rotulo(24), QStringLiteral("10/04/2026"));
  // The labels show an amount plainly, 150, while the boxes lay it out as currency: 1234.5 becomes
  // R$ 1.234,50.
  EXPECT_EQ(rotulo(23), QStringLiteral("150"));
  for (int i : {22, 21, 20, 19}) EXPECT_EQ(rotulo(i), QString()) << i;
  // A missing amount shows as 0 and a missing text as an empty box.
  EXPECT_EQ(caixa(14), QStringLiteral("0"));  // Valor Ipi
  EXPECT_EQ(caixa(3), QString());             // Emitido Por
  EXPECT_EQ(caixa(13), QStringLiteral("R$ 1.234,50"));
  EXPECT_EQ(linhas(f->DBGrid5).size(), 1);
  EXPECT_TRUE(linhas(f->DBGrid5).first().contains(QStringLiteral("EXTINTOR")));

  // After "Novo" the node finds no order for the empty code: nothing changes.
  f->novo_Click();
  // A marker that no order holds: if the click filled or emptied the pane, the label would no
  // longer read ANTES.
  f->Label13[6]->setText(QStringLiteral("ANTES"));
  f->TreeView1_NodeClick(no(QStringLiteral("PED1")));
  EXPECT_EQ(rotulo(6), QStringLiteral("ANTES"));
}

TEST_F(ArvoreFornec, ANoteNodeReplacesEveryFieldOfTheNotePaneAndListsItsItemsByBatch) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  // The first note has a tax amount and a receiver, and the second has neither. Showing them in
  // this order reveals a field that keeps the value of the note before.
  umanotacom(QStringLiteral("L1"), QStringLiteral("500"), QStringLiteral("00001"), QDate(2026, 1, 5), 12.0,
             QStringLiteral("JOAO"));
  umanotacom(QStringLiteral("L2"), QStringLiteral("600"), QStringLiteral("00001"), QDate(2026, 3, 5), {}, {});
  for (const char* p : {"M1", "M2", "M3"}) testsupport::umproduto(QString::fromLatin1(p), QStringLiteral("MATERIAL"));
  // Two items in batch L1 and one in L2, so the number of rows alone tells which batch the grid
  // lists.
  umitem(QStringLiteral("L1"), QStringLiteral("500"), QStringLiteral("M1"), QStringLiteral("A"), 1, 10);
  umitem(QStringLiteral("L1"), QStringLiteral("500"), QStringLiteral("M2"), QStringLiteral("A"), 1, 10);
  umitem(QStringLiteral("L2"), QStringLiteral("600"), QStringLiteral("M3"), QStringLiteral("A"), 1, 10);
  abre();
  mostra(QStringLiteral("00001"));

  f->TreeView1_NodeClick(no(QStringLiteral("NOTA2")));  // the older note, 500
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  EXPECT_EQ(rotulo(0), QStringLiteral("L1"));
  EXPECT_EQ(rotulo(2), QStringLiteral("05/01/2026"));
  EXPECT_EQ(caixa(1), QStringLiteral("R$ 12,00"));
  EXPECT_EQ(caixa(2), QStringLiteral("JOAO"));
  EXPECT_EQ(linhas(f->DBGrid10).size(), 2);

  // The newer note, L2, comes first in the tree. R$ 12,00 must give way to 0 and JOAO to an empty
  // box, and the grid must drop to one row.
  f->TreeView1_NodeClick(no(QStringLiteral("NOTA1")));
  EXPECT_EQ(rotulo(0), QStringLiteral("L2"));
  EXPECT_EQ(caixa(1), QStringLiteral("0"));
  EXPECT_EQ(caixa(2), QString());
  EXPECT_EQ(linhas(f->DBGrid10).size(), 1);
}

TEST_F(ArvoreFornec, EachNodeBringsItsTabForwardAndAMailNodeListsEveryReceivedMailNewestFirst) {
  umfornecedor(QStringLiteral("00001"), QStringLiteral("ACME"));
  documento(QStringLiteral("a.docx"), QStringLiteral("Ms Word Documento"), QDate(2026, 5, 1), true);
  const QString antigo = recebido(QDate(2026, 1, 2));
  const QString novo = recebido(QDate(2026, 2, 3));
  abre();
  mostra(QStringLiteral("00001"));
  // Pairs a node key with the tab its click must bring forward. A root and its child need not
  // share one: C leads to tab 4 and docs1 to tab 3.
  const struct {
    QString chave;
    int aba;
  } casos[] = {{QStringLiteral("A"), 1},      {QStringLiteral("B"), 3}, {QStringLiteral("C"), 4},
               {QStringLiteral("docs1"), 3}, {QStringLiteral("D"), 5}, {QStringLiteral("Emails") + antigo, 5}};
  for (const auto& c : casos) {
    // Back to the first tab before each click; otherwise the mail node, which follows D on the
    // same tab 5, would pass without moving anything.
    f->SSTab1->setCurrentIndex(0);
    f->TreeView1_NodeClick(no(c.chave));
    EXPECT_EQ(f->SSTab1->currentIndex(), c.aba) << c.chave.toStdString();
  }
  // The mail tab shows the received list.
  EXPECT_TRUE(f->contatos->DBGrid3->isVisibleTo(f));
  // isVisibleTo tells whether the grid would show if the form did, so the check does not depend on
  // the form being on screen.
  EXPECT_FALSE(f->contatos->DBGrid2->isVisibleTo(f));
  const db::RecordSet& mails = f->dataemails->recordset();
  ASSERT_EQ(mails.count(), 2);
  EXPECT_EQ(db::toText(mails.valueAt(0, mails.fieldIndex(QStringLiteral("ID")))), novo);

  // The "E-Mail" tab chosen by itself lists them too.
  f->contatos->enviados();
  // Makes sure that the sent list is in front, so that the received list seen below is the work of
  // the tab change.
  ASSERT_TRUE(f->contatos->DBGrid2->isVisibleTo(f));
  // The form is already on the mail tab, and QTabWidget signals nothing when the current index is
  // set again. Leaving the tab first makes the return a real change.
  f->SSTab1->setCurrentIndex(0);
  f->SSTab1->setCurrentIndex(5);
  EXPECT_TRUE(f->contatos->DBGrid3->isVisibleTo(f));
  EXPECT_FALSE(f->contatos->DBGrid2->isVisibleTo(f));
  ASSERT_EQ(f->dataemails->recordset().count(), 2);
  EXPECT_EQ(db::toText(f->dataemails->recordset().valueAt(0, mails.fieldIndex(QStringLiteral("ID")))), novo);
}

}  // namespace
}  // namespace testpartes
