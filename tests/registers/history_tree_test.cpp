// The client history's tree: its nodes and keys, its figures, the
// documents list and the counter sales, as the client's records make them.

#include <QLabel>
#include <QPushButton>

#include "history_fixture.h"
#include "registers/history_record.h"

namespace testcadastro {
namespace {

using Arvore = Historico;

// The colour is read from the palette's Window role, so the assertions below see the background
// the form gave the label and not its text colour.
QColor fundo(const QLabel* l) { return l->palette().color(QPalette::Window); }

// A root key is one letter and nothing more, which is why "AB" answers Nenhum. The other prefixes
// must stand at the very start ("xnota1" is refused) and are told apart by case: "NFe1" and
// "Nfse1" are different kinds.
TEST(TiposDeNo, TheKindComesFromTheKeysPrefixAlone) {
  using registers::TipoNo;
  struct Caso {
    const char* chave;
    TipoNo tipo;
  };
  // The fourth character separates "nota" from "notX", so "nota1;..." is NotaU while
  // "notX3;1notaG0000100" stays NotaA although "nota" and "G" turn up again after the semicolon.
  const Caso casos[] = {{"A", TipoNo::Raiz},
                        {"G", TipoNo::Raiz},
                        {"rec12", TipoNo::Reclamacao},
                        {"orc4", TipoNo::Orcamento},
                        {"Blc1", TipoNo::Balcao},
                        {"ord2", TipoNo::Ordem},
                        {"nota1;11222333000181", TipoNo::NotaU},
                        // An alphanumeric CNPJ holding "G", "notX" or "Nfse" does not change the kind.
                        {"nota2;12ABC3G4000150", TipoNo::NotaU},
                        {"NFe1;AB3Nfse000199", TipoNo::NFe},
                        {"Nfse1;11222333000181", TipoNo::Nfse},
                        {"notX3;1notaG0000100", TipoNo::NotaA},
                        {"docs2", TipoNo::Documento},
                        {"Emails1234", TipoNo::Email},
                        {"xnota1", TipoNo::Nenhum},
                        {"AB", TipoNo::Nenhum},
                        {"", TipoNo::Nenhum}};
  for (const Caso& c : casos) EXPECT_EQ(registers::tipodono(QString::fromLatin1(c.chave)), c.tipo) << c.chave;
  // The two readers take apart the keys that carry data: the company is what follows the
  // semicolon, and the message id is what follows "Emails".
  EXPECT_EQ(registers::cnpjdono(QStringLiteral("nota2;12ABC3G4000150")), QStringLiteral("12ABC3G4000150"));
  EXPECT_EQ(registers::iddoemail(QStringLiteral("Emails98765")), QStringLiteral("98765"));
  // The note's company reaches the statements bound, and only with several companies.
  EXPECT_TRUE(registers::filtrodono(QStringLiteral("nota1;X' OR '1'='1"), 1).isEmpty());
  // The clause starts with " AND", so it can be appended to a condition already begun. The key's
  // quotes come back unchanged in the one parameter, and the SQL text holds only the placeholder.
  const db::SqlCondition f = registers::filtrodono(QStringLiteral("nota1;X' OR '1'='1"), 2);
  EXPECT_EQ(f.sql, QStringLiteral(" AND [cnpj] = ?"));
  EXPECT_EQ(f.params, QVariantList{QStringLiteral("X' OR '1'='1")});
}

TEST_F(Arvore, TheClientsRecordsMakeTheNodesKeysAndFigures) {
  // This is shared state and is set before the form is built. The notes below belong to two
  // companies, and the tree must list both.
  common::empresa().numeroempresas = 2;
  for (const char* c : {"0000124001", "0000124002", "0000124003"}) orcamento(QString::fromLatin1(c));
  // The second argument makes the other kind of quote, the one the tree shows with a "T" after its
  // number.
  for (const char* c : {"0000124004", "0000124005"}) orcamento(QString::fromLatin1(c), true);
  orcamento(QStringLiteral("0000224001"), false, QStringLiteral("00002"));  // another client's
  for (const QDate& d : {QDate(2024, 1, 5), QDate(2023, 6, 30)})
    insere("BNC6",
           QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE], [DATA DA RECLAMACAO]) VALUES ('00001', ?)"),
           {d});
  // One sale is this client's and one is client 00002's, so figure 7 must be 1 and the grid must
  // have a single row.
  insere("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO DO CLIENTE], [DATA DA VENDA]) VALUES ('00001', ?), ('00002', ?)"),
         {QDate(2024, 2, 1), QDate(2024, 2, 2)});
  // The later number goes in first, so the ascending order expected under root C cannot come from
  // the order of insertion.
  for (const char* o : {"0000124001", "0000123007"}) testsupport::umaordem(QString::fromLatin1(o), QStringLiteral("00001"));
  // The first order stands twice, as older versions left it: the header
  // save keeps one row per number.
  insere("BNC4", QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE]) VALUES ('0000124001', '00001')"));
  // Two series U notes (one without its company's CNPJ), one NF-e, and a
  // service invoice still without its municipal number.
  nota("NOTAS", QStringLiteral("101"), false, QStringLiteral("P1"), QStringLiteral("99888777000166"));
  nota("NOTAS", QStringLiteral("102"), false, QStringLiteral("P2"));
  nota("NOTAS", QStringLiteral("5001"), true, QStringLiteral("P3"), QStringLiteral("11222333000181"));
  nota("NOTAS1", QStringLiteral("56"), true, QStringLiteral("P4"), QStringLiteral("11222333000181"));
  // Of three documents the second one's file is gone.
  documento(QStringLiteral("contrato.doc"), QDate(2024, 3, 1), true);
  // Only documents whose file exists take a number: planilha.xls is the third row but becomes
  // docs2, with no gap left at 2.
  documento(QStringLiteral("perdido.doc"), QDate(2024, 2, 1), false);
  documento(QStringLiteral("planilha.xls"), QDate(2024, 1, 1), true, QStringLiteral("Ms Excel Documento"));
  // The ids are kept because an e-mail's key ends in its own id and not in a running number. The
  // older message is stored first, so the newest-first order expected below has to come from
  // sorting.
  const qint64 antigo = recebido(QStringLiteral("Orçamento"), QDateTime(QDate(2024, 1, 10), QTime(8, 0)));
  const qint64 novo = recebido(QStringLiteral("Pedido"), QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9)));
  // Overdue unpaid: one due yesterday, one due at midnight today; the paid
  // one and the one due tomorrow are not counted.
  const QDate hoje = QDate::currentDate();
  // The due dates are counted from the real current day, read once above, so the same two
  // instalments are overdue whatever day the test runs.
  const struct {
    QDate vencimento;
    double valor;
    bool pago;
  } parcelas[] = {
      {hoje.addDays(-1), 1000, false}, {hoje, 234.5, false}, {hoje.addDays(-3), 500, true}, {hoje.addDays(1), 700, false}};
  int n = 0;
  for (const auto& p : parcelas)
    insere("BNC",
           QStringLiteral(
               "INSERT INTO [CONTAS A RECEBER] (CODIGO, [DATA VENCIMENTO], [CODIGO CLIENTE], [VALOR DESTA PARCELA], PAGO) "
               "VALUES (?, ?, '00001', ?, ?)"),
           {QString::number(++n), p.vencimento, QVariant::fromValue(db::Money::fromDouble(p.valor)), p.pago});

  historico();
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 10);
  EXPECT_EQ(filhos(QStringLiteral("A")), (QStringList{"rec1=05/01/2024", "rec2=30/06/2023"}));
  // Both kinds of quote share one counter. The three plain ones come first and the two with "T" go
  // on from orc4, each group with its highest number first.
  EXPECT_EQ(filhos(QStringLiteral("B")),
            (QStringList{"orc1=0000124003", "orc2=0000124002", "orc3=0000124001", "orc4=0000124005T", "orc5=0000124004T"}));
  EXPECT_EQ(filhos(QStringLiteral("J")), (QStringList{"Blc1=1"}));
  // Three ORDEM rows give two nodes, because the number that stands twice is listed once.
  EXPECT_EQ(filhos(QStringLiteral("C")), (QStringList{"ord1=0000123007", "ord2=0000124001"}));
  EXPECT_EQ(filhos(QStringLiteral("D")),
            (QStringList{"nota1;11222333000181=102", "nota2;99888777000166=101"}));  // no CNPJ: the company in hand's
  EXPECT_EQ(filhos(QStringLiteral("H")), (QStringList{"NFe1;11222333000181=5001"}));
  // The NOTAS1 row has no municipal number, so neither this root nor G gets a node for it,
  // although figure 2 below counts it.
  EXPECT_EQ(filhos(QStringLiteral("I")), QStringList{});
  EXPECT_EQ(filhos(QStringLiteral("G")), QStringList{});
  EXPECT_EQ(filhos(QStringLiteral("E")), (QStringList{"docs1=contrato.doc", "docs2=planilha.xls"}));
  // The node keeps its icon key in the role after Qt::UserRole. The documents list must show the
  // same "h" for the same file.
  EXPECT_EQ(no(QStringLiteral("docs2"))->data(0, Qt::UserRole + 1).toString(), QStringLiteral("h"));
  EXPECT_EQ(filhos(QStringLiteral("F")), (QStringList{QStringLiteral("Emails%1=10/03/2024 14:05:09").arg(novo),
                                                      QStringLiteral("Emails%1=10/01/2024 08:00:00").arg(antigo)}));
  // The documents list numbers as the tree does.
  ASSERT_EQ(f->listdocs->count(), 2);
  // Item positions start at 0 and keys at 1, so the second row is "A2", matching docs2 in the
  // tree.
  EXPECT_EQ(ui::ListView::keyOf(f->listdocs->item(1)), QStringLiteral("A2"));
  EXPECT_EQ(f->listdocs->item(1)->text(0), QStringLiteral("planilha.xls"));
  EXPECT_EQ(ui::ListView::iconKeyOf(f->listdocs->item(1)), QStringLiteral("h"));
  EXPECT_EQ(f->listdocs->item(0)->text(1), QStringLiteral("8,00"));

  EXPECT_EQ(f->Label23[1]->text(), QStringLiteral("5"));
  // Notes 102, 101, 5001 and 56 make the 4, one more than the tree has nodes for.
  EXPECT_EQ(f->Label23[2]->text(), QStringLiteral("4"));  // the NFS-e without a number counts
  EXPECT_EQ(f->Label23[3]->text(), QStringLiteral("2"));
  // 1000 + 234.5 = 1234.50. The paid 500 and the 700 due tomorrow stay out.
  EXPECT_EQ(f->Label23[5]->text(), QStringLiteral("1234,50"));
  EXPECT_EQ(f->Label23[6]->text(), QStringLiteral("2"));
  EXPECT_EQ(f->Label23[4]->text(), QStringLiteral("2"));
  EXPECT_EQ(f->Label23[7]->text(), QStringLiteral("1"));
  // Red is expected for this client, who has overdue instalments; the client without records gets
  // (128, 255, 128) in the next test.
  EXPECT_EQ(fundo(f->Label23[0]), QColor(255, 0, 0));
  EXPECT_EQ(f->DataGrid4->model()->rowCount(), 1);
  EXPECT_TRUE(f->SSTab4->isTabVisible(0));

  // Rebuilding gives the same tree.
  const QStringList antes = filhos(QStringLiteral("B")) + filhos(QStringLiteral("F"));
  // The button reloads the open form. If the rebuild added to the tree without emptying it first,
  // these lists would come back doubled.
  f->CommandXPFree2_Click();
  EXPECT_EQ(filhos(QStringLiteral("B")) + filhos(QStringLiteral("F")), antes);
}

TEST_F(Arvore, AClientWithoutRecordsShowsTheRootsAloneAndZeros) {
  cliente(QStringLiteral("00002"), QStringLiteral("VAZIO"));
  // The sale belongs to client 00001, who is shown first, so that a figure or grid row left over
  // from that client would be noticed when 00002 is loaded.
  insere("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO DO CLIENTE]) VALUES ('00001')"));
  historico();
  EXPECT_EQ(f->Label23[7]->text(), QStringLiteral("1"));
  historico(QStringLiteral("00002"));  // after a client with counter sales
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(f->TreeView1->topLevelItem(i)->childCount(), 0) << i;
  // A kind with no records shows "0". An empty text means something else, that the kind's menu
  // entry is disabled, as the next test checks.
  for (int i : {1, 2, 3, 5, 6, 4, 7}) EXPECT_EQ(f->Label23[i]->text(), QStringLiteral("0")) << i;
  EXPECT_EQ(fundo(f->Label23[0]), QColor(128, 255, 128));
  EXPECT_EQ(f->DataGrid4->model()->rowCount(), 0);
  EXPECT_EQ(f->listdocs->count(), 0);
}

TEST_F(Arvore, DisabledEntriesLeaveTheirKindsOutWithEmptyFigures) {
  orcamento(QStringLiteral("0000124001"));
  orcamento(QStringLiteral("0000124002"), true);
  insere("BNC6",
         QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE], [DATA DA RECLAMACAO]) VALUES ('00001', ?)"),
         {QDate(2024, 1, 5)});
  testsupport::umaordem(QStringLiteral("0000124001"), QStringLiteral("00001"));
  // The entries are disabled before the form is loaded. Quotes depend on two of them, "orcav" and
  // "orctop", and only the first is switched off here, so root B keeps the "T" quote.
  for (const char* item : {"reclamacli", "orcav", "os"}) principal->desliga(item);
  historico();
  for (const char* raiz : {"A", "C"}) EXPECT_EQ(filhos(QString::fromLatin1(raiz)), QStringList{}) << raiz;
  // With one quote entry left the other kind alone is counted.
  EXPECT_EQ(filhos(QStringLiteral("B")), (QStringList{"orc1=0000124002T"}));
  EXPECT_EQ(f->Label23[1]->text(), QStringLiteral("1"));
  for (int i : {4, 6}) EXPECT_TRUE(f->Label23[i]->text().isEmpty()) << i;
  EXPECT_FALSE(f->SSTab1->isTabVisible(3));
  EXPECT_FALSE(f->SSTab1->isTabVisible(6));
  EXPECT_TRUE(f->SSTab1->isTabVisible(1));
  EXPECT_TRUE(f->SSTab1->isTabVisible(8));

  // With the second quote entry gone too, the figure turns blank instead of "0". The form is still
  // open, so the entries must be read again at each rebuild.
  principal->desliga("orctop");
  f->CommandXPFree2_Click();
  EXPECT_EQ(filhos(QStringLiteral("B")), QStringList{});
  EXPECT_TRUE(f->Label23[1]->text().isEmpty());
}

// The first load happens with the right in place, so there is a tree to lose when the right is
// withdrawn and the rebuild is asked for.
TEST_F(Arvore, ARefusedQueryRightKeepsThePreviousTreeAndFigures) {
  orcamento(QStringLiteral("0000124001"));
  historico();
  ASSERT_EQ(filhos(QStringLiteral("B")), (QStringList{"orc1=0000124001"}));
  security::direitos().podeconsultar = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  h.click(QStringLiteral("CommandXPFree2"));
  // The right has to be checked before anything is cleared; a check made later would leave an
  // empty tree behind the message.
  EXPECT_EQ(filhos(QStringLiteral("B")), (QStringList{"orc1=0000124001"}));
  EXPECT_EQ(f->Label23[1]->text(), QStringLiteral("1"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Disabling "PED" locks the first note tab only. The tree does not follow that right: the note
// still stands under root D.
TEST_F(Arvore, TheNoteTabsKeepTheRightsOfTheNoteEntries) {
  nota("NOTAS", QStringLiteral("101"), false, QStringLiteral("P1"));
  nota("NOTAS1", QStringLiteral("7"), false, QStringLiteral("P2"));
  principal->desliga("PED");
  historico();
  EXPECT_FALSE(f->SSTab4->isTabEnabled(0));
  EXPECT_TRUE(f->SSTab4->isTabEnabled(1));
  EXPECT_EQ(filhos(QStringLiteral("D")), (QStringList{"nota1;11222333000181=101"}));
}

}  // namespace
}  // namespace testcadastro
