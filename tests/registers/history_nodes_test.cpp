// A click on a node of the client history: the tab it brings forward, the
// record it hands over, the pop-up it offers; the note viewer it fills;
// and the reprint of an authorised NF-e.

#include <QLabel>

#include "common/report_request.h"
#include "history_fixture.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"

namespace testcadastro {
namespace {

// The same number the fixture gives the company in hand, so notes filed with it are that company's
// own.
const QString kEmpresa = QStringLiteral("11222333000181");

// Gives the client one record of nearly every kind before the form opens, so that the tree has a
// node to click for each. The classes below build on it: Visor adds note lines and readers for the
// viewer, VerNfe adds what printing needs.
class Nos : public Historico {
 protected:
  // The ID the database gave the mail. Its node's key is "Emails" followed by this number, whereas
  // the other children are numbered by position, as in "orc1" and "orc2".
  qint64 email = 0;

  void SetUp() override {
    Historico::SetUp();
    // The corrective actions are null on purpose, and the complaint test expects an empty box for
    // them.
    insere("BNC6",
           QStringLiteral(
               "INSERT INTO [RECLAMACOES DE CLIENTE] ([CODIGO DO CLIENTE], [DATA DA RECLAMACAO], [DATA DO ATENDIMENTO], "
               "RESPONSAVEL, [TEOR DA RECLAMACAO], [ACOES CORRETIVAS]) VALUES ('00001', ?, ?, 'JOSE', 'Vazamento', NULL)"),
           {QDate(2024, 1, 5), QDate(2024, 1, 8)});
    orcamento(QStringLiteral("0000124001"));
    // The second quote goes to the topic table. It shares the "orc" numbering with the first but
    // opens a tab of its own.
    orcamento(QStringLiteral("0000124002"), true);
    insere("BNC", QStringLiteral("INSERT INTO BALCAO ([CODIGO DO CLIENTE]) VALUES ('00001')"));
    testsupport::umaordem(QStringLiteral("0000124001"), QStringLiteral("00001"));
    documento(QStringLiteral("contrato.doc"), QDate(2024, 3, 1), true);
    email = recebido(QStringLiteral("Pedido"), QDateTime(QDate(2024, 3, 10), QTime(14, 5)));
  }

  // Clicks the node on a form brought back to its first tab; `popup` is the
  // menu the click must offer (left unanswered), "" none.
  void clica(const QString& chave, const QString& popup = {}) {
    // Several nodes are expected to leave the first tab in front. Without this reset, the tab of
    // an earlier click could make a check pass or fail for the wrong reason.
    f->SSTab1->setCurrentIndex(0);
    if (!popup.isEmpty()) h.dialogs().expectPopup(popup);
    // Named in full because this overload hides the base one, and the plain name would call
    // itself.
    Historico::clica(chave);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << chave.toStdString();
  }
};

// Each case is one click, checked for the tab, the menu and the number handed over. The second
// half clicks some nodes again and looks at what they leave for the menu commands to work on.
TEST_F(Nos, EachNodeBringsItsTabForwardHandsItsRecordOverAndOffersItsMenu) {
  historico();
  common::Shared& sh = common::shared();
  const QString orcamentos = QStringLiteral("Emitir Novo Orçamento|Editar Orçamento|Ver o Orçamento");
  const QString ordens = QStringLiteral("Nova Ordem de Retirada|Ver Esta ordem|Imprimir Relatório de Serviço");
  const QString emails = QStringLiteral("Novo Email|Responder");
  struct Caso {
    QString chave;
    int aba;
    QString popup;
  };
  // A single letter is the key of a root and the longer keys are its children. The roots B and E
  // stand for no single record, and their edit entry is expected with a leading "~", which the
  // child nodes' menus do not have.
  const Caso casos[] = {
      {QStringLiteral("A"), 3, QStringLiteral("Nova Reclamação|Alterar Esta Reclamação")},
      {QStringLiteral("J"), 7, {}},
      {QStringLiteral("B"), 1, QStringLiteral("Emitir Novo Orçamento|~Editar Orçamento|Ver o Orçamento")},
      {QStringLiteral("C"), 6, {}},
      {QStringLiteral("D"), 2, {}},
      {QStringLiteral("H"), 2, {}},
      {QStringLiteral("I"), 2, {}},
      {QStringLiteral("E"), 0, QStringLiteral("~Editar Este documento|Novo Documento do Word|Novo Documento do Excel")},
      {QStringLiteral("F"), 5, emails},
      {QStringLiteral("orc1"), 1, orcamentos},
      {QStringLiteral("orc2"), 8, orcamentos},
      {QStringLiteral("Blc1"), 0, QStringLiteral("Ver Pedido")},
      {QStringLiteral("ord1"), 6, ordens},
      {QStringLiteral("docs1"), 0, QStringLiteral("Editar Este documento|Novo Documento do Word|Novo Documento do Excel")},
      {QStringLiteral("Emails") + QString::number(email), 0, emails}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.chave.toStdString());
    clica(c.chave, c.popup);
    EXPECT_EQ(f->SSTab1->currentIndex(), c.aba);
    // The number handed over is the one the tree stored on the node itself, so the check holds for
    // any position in the tree.
    EXPECT_EQ(sh.itemselecionado, no(c.chave)->data(0, Qt::UserRole + 2).toInt());
  }
  // What each node left for the commands.
  clica(QStringLiteral("orc2"), orcamentos);
  // The stored code is 0000124002, and the "T" is added for a quote of the topic table. The shared
  // value and the menu item must carry the same form.
  EXPECT_EQ(sh.codigorelacionado, QStringLiteral("0000124002T"));
  EXPECT_EQ(f->editorc->data().toString(), QStringLiteral("0000124002T"));
  EXPECT_FALSE(f->editorc1->isVisible());
  clica(QStringLiteral("Blc1"), QStringLiteral("Ver Pedido"));
  EXPECT_EQ(sh.codigoselecionado, QStringLiteral("1"));
  clica(QStringLiteral("ord1"), ordens);
  EXPECT_EQ(sh.codigoselecionado, QStringLiteral("0000124001"));
  EXPECT_EQ(f->vordem->data().toString(), QStringLiteral("0000124001"));
  clica(QStringLiteral("docs1"), QStringLiteral("Editar Este documento|Novo Documento do Word|Novo Documento do Excel"));
  // A document node hands over the client's code, not the document's name.
  EXPECT_EQ(sh.codigorelacionado, QStringLiteral("00001"));
  clica(QStringLiteral("Emails") + QString::number(email), emails);
  // This ID is what the reply command reads from its item to find the mail.
  EXPECT_EQ(f->respema->data().toString(), QString::number(email));
}

TEST_F(Nos, AComplaintNodeFillsTheComplaintBoxesAndBindsItsDate) {
  historico();
  clica(QStringLiteral("rec1"), QStringLiteral("Nova Reclamação|Alterar Esta Reclamação"));
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  // Dates are shown day first, so 5 January 2024 reads 05/01/2024. The box beside it holds the
  // date of attendance, and the next one has no value in the inserted row and stays empty.
  EXPECT_EQ(f->t[48]->text(), QStringLiteral("05/01/2024"));
  EXPECT_EQ(f->t[47]->text(), QStringLiteral("08/01/2024"));
  EXPECT_EQ(f->t[23]->text(), QString());
  EXPECT_EQ(f->t[21]->text(), QStringLiteral("JOSE"));
  EXPECT_EQ(f->t[49]->text(), QStringLiteral("Vazamento"));
  EXPECT_EQ(f->t[50]->text(), QString());
  // The item is bound to the complaint's date in the same text form the box shows.
  EXPECT_EQ(f->altrecla->data().toString(), QStringLiteral("05/01/2024"));
  // A complaint gone from the table leaves the boxes empty and the item bound.
  insere("BNC6", QStringLiteral("DELETE FROM [RECLAMACOES DE CLIENTE]"));
  // The tree is not rebuilt after the deletion, so the node is still there to be clicked while its
  // record is gone.
  clica(QStringLiteral("rec1"), QStringLiteral("Nova Reclamação|Alterar Esta Reclamação"));
  EXPECT_TRUE(f->t[21]->text().isEmpty());
  EXPECT_TRUE(f->altrecla->isEnabled());
}

// --- The note viewer -----------------------------------------------------------

class Visor : public Nos {
 protected:
  // A goods or service line of a note.
  void item(const char* tabela, const QString& numero, bool status, const QString& descricao, const QString& cnpj = {}) {
    // A line belongs to a note by number and status together, and by cnpj when there are several
    // companies. An empty cnpj is written as null, not as an empty text.
    insere("BNC",
           QStringLiteral("INSERT INTO [%1] ([NUMERO NOTA], status, [DESCRIÇÃO], cnpj) VALUES (?, ?, ?, ?)")
               .arg(QString::fromLatin1(tabela)),
           {numero, status, descricao, cnpj.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(cnpj)});
  }
  QString caixa(int i) { return f->M[i]->text(); }
  int linhas(ui::DataGrid* g) { return g->model()->rowCount(); }
};

TEST_F(Visor, AServiceNoteShowsItsHeaderTaxesAndItemsAndAnyClickClearsThem) {
  nota("NOTAS1", QStringLiteral("7"), false, QStringLiteral("P7"), kEmpresa,
       QStringLiteral("CPOF, [VALOR TOTAL DA NOTA], CANCELADA, [VALOR DO ISS], [DATA EMISSAO]"),
       {QStringLiteral("5933"), QVariant::fromValue(db::Money::fromDouble(150.5)), true,
        QVariant::fromValue(db::Money::fromDouble(7.25)), QDateTime(QDate(2024, 2, 3), QTime(0, 0))});
  item("MOVIMENTOS VENDAS1", QStringLiteral("7"), false, QStringLiteral("Peça"));
  item("MOVIMENTOS VENDAS1", QStringLiteral("7"), false, QStringLiteral("Outra peça"));
  // Same number but the other status, so it belongs to another note. Counting it would give three
  // goods lines where two are expected.
  item("MOVIMENTOS VENDAS1", QStringLiteral("7"), true, QStringLiteral("de outra nota"));
  item("MOVIMENTO VENDAS SERVICOS1", QStringLiteral("7"), false, QStringLiteral("Recarga"));
  nota("NOTAS1", QStringLiteral("56"), true, QStringLiteral("P56"), kEmpresa, QStringLiteral("numeronfse"),
       {QStringLiteral("1234")});
  item("MOVIMENTO VENDAS SERVICOS1", QStringLiteral("56"), true, QStringLiteral("Inspeção"));
  historico();

  // The key is read from the tree instead of being written out, so the test does not depend on how
  // note keys are composed.
  clica(no(QStringLiteral("G"))->child(0)->data(0, Qt::UserRole).toString());
  EXPECT_EQ(f->SSTab1->currentIndex(), 2);
  EXPECT_EQ(f->SSTab4->currentIndex(), 1);
  EXPECT_EQ(f->SSTab4->tabText(1), QStringLiteral("Nota Fiscal Serie A"));
  EXPECT_EQ(f->Label13[0]->text(), QStringLiteral("P7"));
  EXPECT_EQ(f->Label13[1]->text(), QStringLiteral("03/02/2024"));
  EXPECT_EQ(f->Label13[2]->text(), QString());  // a null salesman
  EXPECT_EQ(f->Label13[3]->text(), QStringLiteral("5933"));
  // This label shows the amount without padding, "150,5", while the tax boxes below show two
  // decimals, "7,25".
  EXPECT_EQ(f->Label13[6]->text(), QStringLiteral("150,5"));
  EXPECT_EQ(f->Label13[7]->text(), QStringLiteral("Sim"));
  EXPECT_EQ(caixa(9), QStringLiteral("7,25"));
  EXPECT_EQ(caixa(26), QStringLiteral("0,00"));  // a null PIS
  EXPECT_EQ(linhas(f->DbGrid10), 2);
  EXPECT_EQ(linhas(f->DbGrid11), 1);

  // The service invoice: its header by the municipal number, its items by the note number.
  clica(no(QStringLiteral("I"))->child(0)->data(0, Qt::UserRole).toString());
  EXPECT_EQ(no(QStringLiteral("I"))->child(0)->text(0), QStringLiteral("1234 / 56"));
  EXPECT_EQ(f->SSTab4->tabText(1), QStringLiteral("Nota Fiscal Eletronica Serviços  1234"));
  EXPECT_EQ(f->Label13[0]->text(), QStringLiteral("P56"));
  EXPECT_EQ(f->Label13[7]->text(), QStringLiteral("Não"));
  // Note 56 has no goods lines, so a count above zero here would be the two lines of note 7 left
  // behind.
  EXPECT_EQ(linhas(f->DbGrid10), 0);
  EXPECT_EQ(linhas(f->DbGrid11), 1);

  // Another node clears the viewer and keeps the captions.
  clica(QStringLiteral("ord1"), QStringLiteral("Nova Ordem de Retirada|Ver Esta ordem|Imprimir Relatório de Serviço"));
  // Labels 7 and 15 are yes/no fields, so their cleared state is "Não" and not an empty text.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f->Label13[i]->text(), i == 7 || i == 15 ? QStringLiteral("Não") : QString()) << i;
  for (int i : {0, 2, 9, 19, 24, 26, 28}) EXPECT_EQ(caixa(i), QStringLiteral("0,00")) << i;
  for (ui::DataGrid* g : {f->DbGrid8, f->DbGrid9, f->DbGrid10, f->DbGrid11}) EXPECT_EQ(linhas(g), 0);
  EXPECT_EQ(f->SSTab4->tabText(1), QStringLiteral("Nota Fiscal Eletronica Serviços  1234"));

  // The series-A root turns the sub-tab and shows the cleared viewer.
  clica(QStringLiteral("G"));
  // The caption still named the service invoice from two clicks before. The root sets it again but
  // fills no note, so the labels stay empty.
  EXPECT_EQ(f->SSTab4->tabText(1), QStringLiteral("Nota Fiscal Serie A"));
  EXPECT_EQ(f->Label13[0]->text(), QString());
}

// Both companies have a note 101 with the same status, so the CNPJ after the semicolon in the
// node's key is what tells them apart. Looking at the other company's note must not switch the
// form to that company.
TEST_F(Visor, WithSeveralCompaniesANoteNodeFindsItsOwnCompanysNoteAndTheFilterStaysTheCompanyInHands) {
  // The letter is also the key of the series-A root, so a note key that contains this CNPJ must
  // not be taken for that root.
  const QString outra = QStringLiteral("12ABC3G4000150");  // an alphanumeric CNPJ with a "G"
  common::empresa().numeroempresas = 2;
  nota("NOTAS", QStringLiteral("101"), false, QStringLiteral("PA"), kEmpresa, QStringLiteral("COFINS"),
       {QVariant::fromValue(db::Money::fromDouble(3))});
  nota("NOTAS", QStringLiteral("101"), false, QStringLiteral("PB"), outra);
  item("MOVIMENTOS VENDAS", QStringLiteral("101"), false, QStringLiteral("da empresa"), kEmpresa);
  item("MOVIMENTOS VENDAS", QStringLiteral("101"), false, QStringLiteral("da outra"), outra);
  item("MOVIMENTOS VENDAS", QStringLiteral("101"), false, QStringLiteral("outra também"), outra);
  historico();
  // A copy taken before any click, to compare with the filter afterwards.
  const db::SqlCondition antes = f->filtrocnpj;

  clica(QStringLiteral("nota2;") + kEmpresa);  // ordered by order code, newest first: PB, PA
  EXPECT_EQ(f->Label13[8]->text(), QStringLiteral("PA"));
  EXPECT_EQ(caixa(6), QStringLiteral("3,00"));
  clica(QStringLiteral("nota1;") + outra);
  EXPECT_EQ(f->SSTab4->currentIndex(), 0);
  EXPECT_EQ(f->SSTab4->tabText(0), QStringLiteral("Nota Fiscal Serie U"));
  EXPECT_EQ(f->Label13[8]->text(), QStringLiteral("PB"));
  EXPECT_EQ(caixa(6), QStringLiteral("0,00"));  // its null COFINS, not the note before's
  // The two lines filed for the other company. A search by number and status alone would give
  // three.
  EXPECT_EQ(linhas(f->DbGrid8), 2);
  EXPECT_EQ(f->filtrocnpj.sql, antes.sql);
  EXPECT_EQ(f->filtrocnpj.params, (QVariantList{kEmpresa}));

  // With one company no statement carries a company.
  common::empresa().numeroempresas = 1;
  // The tree is still the one built for two companies, so the key carries a CNPJ that must now be
  // ignored.
  clica(QStringLiteral("nota1;") + outra);
  // Without the company both notes 101 match, so the test asks that one be shown and does not say
  // which.
  EXPECT_FALSE(f->Label13[8]->text().isEmpty());
  // The lines of both companies together, 1 + 2.
  EXPECT_EQ(linhas(f->DbGrid8), 3);
}

// --- "Ver Nfe" -----------------------------------------------------------------

class VerNfe : public Visor {
 protected:
  void SetUp() override {
    Visor::SetUp();
    // The print step opens this form by name as a modal dialog, so the name must be registered
    // before a note is printed.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // The printed note is checked for this street, which the client's basic record from the
    // fixture is not relied on to have.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET [ENDEREÇO] = 'RUA DAS FLORES 10', cidade = 'SANTOS' WHERE "
                                "[CODIGO DO CLIENTE] = '00001'"));
  }
  // Files note 5001 with one line of 2 x 617.25 = 1234.50, the note's total. The history is built
  // last, since the node has to exist before it can be clicked. A null autorizacao makes the note
  // an unauthorised one.
  void nfe(const QVariant& autorizacao) {
    nota("NOTAS", QStringLiteral("5001"), true, QStringLiteral("P1"), kEmpresa,
         QStringLiteral("autorizacao, chaveacesso, [VALOR TOTAL DA NOTA]"),
         {autorizacao, QStringLiteral("35240311222333000181550010000050011000050012"),
          QVariant::fromValue(db::Money::fromDouble(1234.5))});
    insere("BNC",
           QStringLiteral("INSERT INTO [MOVIMENTOS VENDAS] ([NUMERO NOTA], status, [CODIGO DO PRODUTO], [DESCRIÇÃO], QUANTIDADE, "
                          "[VALOR UNITÁRIO], total, cnpj) VALUES ('5001', TRUE, '20001', 'EXTINTOR PQS 4KG', 2, ?, ?, ?)"),
           {QVariant::fromValue(db::Money::fromDouble(617.25)), QVariant::fromValue(db::Money::fromDouble(1234.5)), kEmpresa});
    historico();
  }
  // Clicks the NF-e node and picks "Ver Nfe" from its pop-up, after which
  // `depois` says what the reprint shows.
  void vernfe(const std::function<void()>& depois) {
    f->SSTab1->setCurrentIndex(0);
    // Answer 0 picks the first entry of the menu, so the print command runs inside the click.
    h.dialogs().expectPopup(QStringLiteral("Ver Nfe")).answer(0);
    // Queues what the command will show. It has to run after the menu is queued and before the
    // click, because the click goes through all the dialogs before it returns.
    depois();
    // Uses the base click, since the one in Nos would queue a menu of its own and leave it
    // unanswered.
    Historico::clica(QStringLiteral("NFe1;") + kEmpresa);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
};

TEST_F(VerNfe, AnUnauthorisedNoteIsRefused) {
  nfe(QVariant(QMetaType::fromType<QString>()));
  vernfe(
      [&] { h.dialogs().expectMessage(QStringLiteral("Esta nota Não esta com autorização por isso não pode ser impressa!!")); });
  // The refusal comes before anything is copied to the print tables.
  EXPECT_EQ(conta("BNC1", QStringLiteral("SELECT COUNT(*) FROM [NOTAS FISCAIS]")), 0);
}

// The print tables already hold a row for note 5001, so printing after a failed copy would bring
// out old data. The click must end at the warning.
TEST_F(VerNfe, AFailingStagingPrintsNothing) {
  nfe(QStringLiteral("135240000012345"));
  // What an earlier print left in the print tables must not come out.
  insere("BNC1", QStringLiteral("INSERT INTO [NOTAS FISCAIS] ([NUMERO NOTA], status) VALUES ('5001', TRUE)"));
  // Registered under the name of the copying step, after the fixture's own procedures, so that the
  // step fails as a database error would.
  db::procedures().add(QStringLiteral("mestre1"), QStringLiteral("gravanfeA"),
                       {{QStringLiteral("@numero"), db::ColumnType::Text},
                        {QStringLiteral("@e"), db::ColumnType::Bool},
                        {QStringLiteral("@r"), db::ColumnType::Int16}},
                       [](db::ProcedureCall&) { throw db::DbError(db::err::CommandError, QStringLiteral("falhou")); });
  // The runner's warning, and no print dialog.
  vernfe([&] {
    h.dialogs().expectQuestion(QStringLiteral("Detectado erro em Procedure: BNC : gravanfeA"), ui::ScriptedDialogs::Contains);
  });
}

// The callback does the print dialog's work while the dialog is open: it reads the request,
// renders the report and writes the PDF. The text of that PDF is then checked against the note,
// its line and the client.
TEST_F(VerNfe, AnAuthorisedNoteIsStagedAndPrintedOnTheDanfeUnderTheStagingLock) {
  nfe(QStringLiteral("135240000012345"));
  const QString pdf = dados.filePath(QStringLiteral("danfe.pdf"));
  // Set inside the callback and checked after the click, so the test also fails if the dialog was
  // never reached.
  bool travado = false;
  vernfe([&] {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      EXPECT_EQ(r.nomerelatorio, QStringLiteral("danfe"));
      EXPECT_EQ(r.titulorelatorio, QStringLiteral("Nota Fiscal Eletronica "));
      // The print tables are narrowed to this note by number and status, the same pair that
      // identifies it in NOTAS.
      EXPECT_EQ(r.formulaselecao, QStringLiteral("{NOTAS FISCAIS.NUMERO NOTA} = '5001' and {NOTAS FISCAIS.status} = True"));
      // Another station waits for the print tables until the print ends.
      if (testDatabase().stagingHeldElsewhere()) travado = true;
      auto rel = report::Report::open(
          report::findTemplate(r.nomerelatorio, report::templateFolders() + QStringList{report::installedTemplatesFolder()}));
      // Both selections have to be in place before render(), which produces the pages written to
      // the PDF.
      rel->setRecordSelection(r.formulaselecao);
      rel->setSecondSelection(r.formulaselecao2);
      report::writePdf(rel->render(), pdf);
    });
  });
  EXPECT_TRUE(travado);
  const QString texto = pdftools::text(pdf);
  // 617,25 is the unit price and 1.234,50 the total, here with two decimals and a dot for the
  // thousands. The access key must come out as one unbroken run of digits.
  for (const char* t : {"DANFE", "5001", "ACME", "RUA DAS FLORES 10", "EXTINTOR PQS 4KG", "617,25", "1.234,50",
                        "35240311222333000181550010000050011000050012"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

}  // namespace
}  // namespace testcadastro
