// The salesman register on screen: the boxes as they are left, the code
// lookup, the e-mail box, saving and deleting, the copy rebuilt however
// the window closes, activation, the tabs, the mail viewer, the documents
// behind the editor and the release password, and the per-product rates.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/system_settings.h"
#include "mail/archive_pages.h"
#include "mail/email_view.h"
#include "platform/ui/keys.h"
#include "sales/prodvendor.h"
#include "security/search.h"
#include "support/business_rows.h"
#include "vendedores_fixture.h"

namespace testvendedores {
namespace {

using Tela = Vendedores;

// Expected when a list of addresses is left in the e-mail box while the code box is empty.
const QString kSemCodigo = QStringLiteral("Vendedor Sem Código Impossivel Salvar o Email!!");

// The documents editor's part: what the register handed it.
struct Entrega {
  int aberturas = 0;
  QString codigo, opcao, nome;
  int tipo = 0;
};
// The form registry creates the editor, so a test has no pointer to ask it. What it was given is
// kept here and outlives the form; the Documentos fixture clears it before each test.
Entrega entrega;

// Registered under the editor's name, it opens like the editor but only notes what it received.
class EditorFalso : public ui::FormBase {
 public:
  EditorFalso() : ui::FormBase(QStringLiteral("editardocs")) {}
  void Form_Load() override {
    const common::Shared& s = common::shared();
    // The shared fields are read while the form loads, so the register has to fill them before it
    // opens the editor. The old count is read before the assignment replaces the record, so each
    // opening adds one.
    entrega = {entrega.aberturas + 1, s.codigorelacionado, s.opcaoform, s.nomedocumento, s.tipodocumento};
  }
};

TEST_F(Tela, BoxesAreCleanedAndFormattedAsTheyAreLeft) {
  abre();
  // Some cases worked through: eight digits in box 9 get a blank in front of the mask, giving "
  // 1234-5678", while nine fill it. Nine digits in box 13 are set to the right of twelve places,
  // giving "   .123.456.789". Box 12 masks fourteen characters, letters included, and empties
  // eleven bare digits, but leaves a number that already has its punctuation. Box 3 keeps its
  // small letters.
  struct Caso {
    int caixa;
    const char* digitado;
    const char* esperado;
  };
  // Symbols go first (quotes become blanks), then case, quotes and
  // trailing blanks.
  const Caso casos[] = {
      {1, "joão d'avila´ nº 5  ", "JOÃO D AVILA NO 5"},
      {3, "Ana.Souza@Empresa.com", "Ana.Souza@Empresa.com"},
      {18, "linha um\nlinha \"dois\"", "LINHA UM\nLINHA  DOIS"},
      {9, "12345678", " 1234-5678"},
      {9, "123456789", "12345-6789"},
      {9, "1234-5678", "1234-5678"},
      {10, "", "     -    "},
      {8, "12345678", "12345-678"},
      {8, "", "     -   "},
      {12, "11222333000181", "11.222.333/0001-81"},
      {12, "12abc34501de35", "12.ABC.345/01DE-35"},
      {12, "12345678909", ""},
      {12, "123.456.789-09", "123.456.789-09"},
      {12, "", ""},
      {13, "isento", "ISENTO"},
      {13, "123456789", "   .123.456.789"},
      {13, "", "   .   .   .   "},
      {11, "", ""},
      {11, "211280", "21/12/1980"},
      {0, "7", "00007"},
  };
  // The expected texts hold accents, so both sides are read as UTF-8.
  for (const Caso& c : casos) EXPECT_EQ(sai(c.caixa, QString::fromUtf8(c.digitado)), QString::fromUtf8(c.esperado)) << c.digitado;
  // No case may raise a message, not even the one in which box 12 is emptied.
  EXPECT_TRUE(h.dialogs().messages().isEmpty());

  // Entering the update date writes today's date into it.
  f->t_GotFocus(14);
  // The date is that of the harness clock and not of the machine.
  EXPECT_EQ(f->t[14]->text(), QStringLiteral("21/12/2026"));
}

TEST_F(Tela, CommissionBoxesTakeDigitsOneCommaAndAPointBeforeIt) {
  abre();
  // The second comma in "1,5," and the point after the comma in "1,5." are dropped, while the
  // point before the comma in "1.2,5" stays. In "a1-" neither the letter nor the minus gets in.
  const std::pair<const char*, const char*> casos[] = {{"1,5,", "1,5"}, {"1,5.", "1,5"}, {"1.2,5", "1.2,5"}, {"a1-", "1"}};
  for (const auto& [digitado, esperado] : casos) {
    // Each case types into an empty box, or the comma of the case before would change what is
    // accepted.
    f->m[0]->clear();
    // The minus is told, not dropped without a word.
    if (QByteArray(digitado).contains('-'))
      h.dialogs().expectMessage(QStringLiteral("não aceita valor negativo"), ui::ScriptedDialogs::Contains);
    // Typed through the harness because setText sends no key events and would pass by the filter
    // under test.
    h.type(QStringLiteral("m(0)"), QString::fromLatin1(digitado));
    EXPECT_EQ(f->m[0]->text(), QString::fromLatin1(esperado)) << digitado;
  }
}

TEST_F(Tela, ACodeShowsItsSalesmanOrStartsANewOne) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"), [](sales::FichaVendedor& v) {
    v.interno = true;
    v.obs = QStringLiteral("NOTA");
  });
  // The address is written directly to the mail database, since saving a salesman through the
  // record does not put it there.
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00007', 'a@x', 3)"));
  abre();
  // Leaving box 0 pads the 7 to 00007, finds ANA and fills the other boxes, the check box, the
  // notes and the address grid.
  sai(0, QStringLiteral("7"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f->texto(18), QStringLiteral("NOTA"));
  EXPECT_TRUE(f->CH->isChecked());
  // No commission was saved, so the column is null and the box shows 0.
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->Adodc1->recordset().count(), 1);

  // No salesman has the code 00008. The code stays in its box while everything of ANA is cleared,
  // otherwise her notes or her check mark would be saved with the new salesman.
  sai(0, QStringLiteral("8"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00008"));
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->texto(18), QString());
  EXPECT_FALSE(f->CH->isChecked());
  EXPECT_EQ(f->Adodc1->recordset().count(), 0);
  // The two roots of the tree remain, whoever is shown.
  EXPECT_EQ(f->TreeView1->topLevelItemCount(), 2);
}

TEST_F(Tela, AnAddressListIsStoredAsTheBoxIsLeft) {
  abre();
  const QString lista = QStringLiteral("Ana@x.com; rui@y.com;");
  // The code box is still empty, so the list can't be stored. The user is told, and the text stays
  // in the box so that it is not lost.
  h.dialogs().expectMessage(kSemCodigo);
  EXPECT_EQ(sai(3, lista), lista);
  EXPECT_EQ(h.dialogs().shown().last().title, QString());
  EXPECT_EQ(conta("BANCMAIL", QStringLiteral("SELECT COUNT(*) FROM [Emails]")), 0);

  // Set without leaving the box, so no lookup runs, and no salesman 00007 exists in the register.
  // The addresses are stored all the same, since only the code is needed here.
  f->t[0]->setText(QStringLiteral("00007"));
  // Once the list is stored, the box keeps just the first address; both appear in the grid.
  EXPECT_EQ(sai(3, lista), QStringLiteral("Ana@x.com"));
  EXPECT_EQ(emails(QStringLiteral("00007")), (QStringList{QStringLiteral(" rui@y.com"), QStringLiteral("Ana@x.com")}));
  EXPECT_EQ(f->Adodc1->recordset().count(), 2);

  // Without the right to save nothing is stored, by any of the three ways.
  direitos(false, true, true);
  // The semicolon at the end is what makes this a list to store. A lone address without one, as in
  // the formatting test, is left in the box and nothing is asked or told.
  f->t[3]->setText(QStringLiteral("novo@z.com;"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->t_LostFocus(3);
  // The double click on the label asks first and checks the right only after the Yes, so the
  // question and the refusal are both expected.
  h.dialogs().expectQuestion(QStringLiteral("confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->l_DblClick(0);
  // The button stores only for a salesman in the register, so he is saved first; the refusal that
  // follows then comes from the missing right.
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree9_Click();
  // Still the two addresses from before: none of the three attempts added one.
  EXPECT_EQ(emails(QStringLiteral("00007")).size(), 2);
}

TEST_F(Tela, DeletingAnAddressAsksTwiceAndAuditsOnce) {
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00007', 'a@x', 3), ('00007', 'b@y', 3)"));
  abre();
  sai(0, QStringLiteral("7"));
  // The first pass answers No to the first question, so the second is never asked. The second pass
  // answers Yes and then No. Neither may delete anything.
  for (const int nao : {0, 1}) {
    // The double click acts on the current row, so the row is chosen again before each attempt.
    f->DataGrid1->setRow(0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(nao == 0 ? ui::vbNo : ui::vbYes);
    if (nao == 1) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
    f->DataGrid1_DblClick();
  }
  EXPECT_EQ(emails(QStringLiteral("00007")).size(), 2);
  f->DataGrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  // Row 0 was a@x, so only b@y is left.
  EXPECT_EQ(emails(QStringLiteral("00007")), QStringList{QStringLiteral("b@y")});
  // One entry for three attempts: the two that were abandoned leave no trace in the audit.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cadastro de Vendedores")),
            QStringList{QStringLiteral("Excluiu Email: a@x, ")});

  // Without the right a double click does nothing at all.
  direitos(true, false, true);
  // No question is expected from here on, and b@y must survive the double click.
  f->DataGrid1->setRow(0);
  f->DataGrid1_DblClick();
  EXPECT_EQ(emails(QStringLiteral("00007")).size(), 1);
}

TEST_F(Tela, SaveNumbersANewSalesmanAndNeedsTheRight) {
  abre();
  f->t[1]->setText(QStringLiteral("ANA"));
  f->m[0]->setText(QStringLiteral("1,5"));
  f->Check1->setChecked(true);
  // The save goes through the button and with an empty code box, so the record has to number the
  // salesman.
  h.click(QStringLiteral("salva"));
  // The new code is written back into the box, so that a later save changes this salesman and does
  // not create another.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00001"));
  const db::RecordSet rs = key(QStringLiteral("BNC")).query(QStringLiteral("SELECT * FROM VENDEDOR"));
  ASSERT_EQ(rs.count(), 1);
  // Place 13 is the sales commission: the box text 1,5 arrives as 1.5.
  EXPECT_DOUBLE_EQ(rs.valueAt(0, 13).toDouble(), 1.5);
  EXPECT_TRUE(db::toFlag(rs.value(QStringLiteral("web"))));

  // The right is taken away while the form is open, and the next save already has to respect it.
  direitos(false, true, true);
  // With the code box empty, a save that slipped through would be numbered 00002 and show up in
  // the list of codes below.
  f->t[0]->clear();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->salva_Click();
  EXPECT_EQ(codigos(), QStringList{QStringLiteral("00001")});
}

TEST_F(Tela, DeletingASalesmanAsksTwiceAndAuditsOnce) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  vendedor(QStringLiteral("00008"), QStringLiteral("RUI"));
  // A note in the second table is enough to keep RUI from being deleted.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], vendedor) VALUES ('1', '00008')"));
  abre();
  sai(0, QStringLiteral("8"));
  // The refusal comes before any question, so only this message is expected for him.
  h.dialogs().expectMessage(QStringLiteral("Vendedor Possui notas de Vendas Impossivel Excluir!"));
  f->exclui_Click();
  sai(0, QStringLiteral("7"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  // Yes and then No leaves both salesmen in the register.
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->exclui_Click();
  EXPECT_EQ(codigos().size(), 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Realmente Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(codigos(), QStringList{QStringLiteral("00008")});
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));  // the form keeps showing him
  // Only the completed deletion is audited; the refused and the abandoned attempt leave no entry.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cadastro de Vendedores")),
            QStringList{QStringLiteral("Excluiu : 00007, ")});
}

// Esc in a box, "Sai&r" and the close box all rebuild the copy.
TEST_F(Tela, EveryWayOfClosingRebuildsTheCopy) {
  // Each way of closing gets a form of its own, opened anew in the loop below.
  const std::function<void()> maneiras[] = {
      [&] {
        h.type(QStringLiteral("t(1)"), QString());
        h.pressKey(Qt::Key_Escape);
      },
      [&] { h.click(QStringLiteral("sai")); },
      [&] { f->close(); },
  };
  int n = 0;
  for (const auto& fecha : maneiras) {
    // One more salesman in each round, so the copy must grow to n rows. A way of closing that
    // skipped the rebuild would leave the count of the round before.
    vendedor(QString(), QStringLiteral("VENDEDOR %1").arg(++n));
    abre();
    // Set after the form is open, so finding it empty later shows that closing cleared it.
    s.codigorelacionado = QStringLiteral("00001");
    fecha();
    // Lets the pending events run, so that the window has finished closing before the copy is
    // counted.
    h.settle();
    EXPECT_EQ(codigos("BNC5").size(), n) << n;
    EXPECT_TRUE(s.codigorelacionado.isEmpty()) << n;
  }
}

TEST_F(Tela, ActivationShowsThePickedSalesmanAndClosingTheRatesReloadsHim) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  // Whoever opens the register leaves the chosen code here, and the activation shows that salesman
  // without any typing.
  s.codigoselecionado = QStringLiteral("00007");
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Vendedores"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Anexos...")), QStringList{QStringLiteral("Acessou ")});

  // Emptied so that the value found after the rates window can come only from lancomisp_Click.
  s.codigoselecionado.clear();
  // A change that was never saved, to show that closing the rates window loads the stored salesman
  // again and discards it.
  f->t[1]->setText(QStringLiteral("NAO SALVO"));
  QString vendedorDasTaxas;
  // The window is modal, so this runs while it is open and before lancomisp_Click returns; the
  // salesman is read at that moment.
  h.dialogs().expectModal(QStringLiteral("prodvendor")).then([&](ui::FormBase& p) {
    vendedorDasTaxas = static_cast<sales::prodvendor&>(p).vendedor();
  });
  f->lancomisp_Click();
  EXPECT_EQ(vendedorDasTaxas, QStringLiteral("00007"));
  EXPECT_EQ(s.codigoselecionado, QStringLiteral("00007"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));

  // A salesman never saved opens no rates.
  f->t[0]->setText(QStringLiteral("00099"));
  // The code 00099 is in the box but not in the register, so no modal window is expected for this
  // call.
  f->lancomisp_Click();
}

TEST_F(Tela, TabsListTheSalesmansRowsByPeriod) {
  const db::Connection& bnc = key(QStringLiteral("BNC"));
  const QDateTime hoje(QDate(2026, 12, 21), QTime(0, 0));
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));  // whom the notes name
  // Commissions of today, of 11/12 and of 11/11, spaced so that each period tried below catches
  // one more of them.
  for (int dias : {0, 10, 40})
    bnc.execute(
        QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO, [DATA DA NOTA]) VALUES ('00007', ?, ?)"),
        {QString::number(dias), hoje.addDays(-dias)});
  // One note is dated by the database's own NOW() and the other lies in 2001, so the filter on the
  // year has one to keep and one to drop.
  bnc.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], vendedor, [DATA EMISSAO]) VALUES ('1', '00007', NOW())"));
  bnc.execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], vendedor, [DATA EMISSAO]) VALUES ('2', '00007', ?)"),
              {QDateTime(QDate(2001, 1, 1), QTime(0, 0))});
  abre();
  f->t[0]->setText(QStringLiteral("00007"));
  // Before a period is chosen, the tab lists all three commissions.
  f->SSTab1->setCurrentIndex(5);
  EXPECT_EQ(f->dat->recordset().count(), 3);
  // Index 0 means today alone, so one row; index 2 goes back 15 days and adds the one ten days
  // old; index 4 goes back 60 days and reaches all three.
  const std::pair<int, int> periodos[] = {{0, 1}, {2, 2}, {4, 3}};
  for (const auto& [indice, linhas] : periodos) {
    f->Combo3->setCurrentIndex(indice);
    // Called by hand, as choosing the period is what makes the list fetch its rows again.
    f->Combo3_Click();
    EXPECT_EQ(f->dat->recordset().count(), linhas) << indice;
  }
  f->SSTab1->setCurrentIndex(2);  // the notes of this year
  // The tab fills two lists: dat has the current note from NOTAS, and data1 is empty because the
  // only note in NOTAS1 is from 2001.
  EXPECT_EQ(f->dat->recordset().count(), 1);
  EXPECT_EQ(f->data1->recordset().count(), 0);

  // The quotes tab with an empty code fetches nothing.
  f->SSTab1->setCurrentIndex(0);
  f->t[0]->clear();
  f->SSTab1->setCurrentIndex(1);
  // The one row is still that of the notes tab, which shows that the quotes tab ran no query of
  // its own.
  EXPECT_EQ(f->dat->recordset().count(), 1);
}

// A sent HTML mail is shown from its page, written in the data folder's
// documents by the mail pages' writer; an attachment opens only inside the
// mail archive.
TEST_F(Tela, TheViewerWritesTheMailsPageAndOpensOnlyArchivedAttachments) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  // This moment also gives the page its file name: 21/12/2026 10:31:05 becomes 21122026103105.
  const QDateTime quando(QDate(2026, 12, 21), QTime(10, 31, 5));
  key(QStringLiteral("BANCMAIL"))
      .execute(
          QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, [data envio], html, conteudo, origem, "
                         "tipo, IDENTRY) VALUES ('rui@x.com', 'ana@empresa.com', 'Proposta', ?, TRUE, '<p>Olá</p>', '00007', "
                         "3, 'E1')"),
          {quando});
  const QString arquivo = mail::pastaarquivo();
  QDir().mkpath(arquivo);
  // The file name is added straight to the archive path, which ends with its own separator.
  QFile dentro(arquivo + QStringLiteral("proposta.pdf"));
  ASSERT_TRUE(dentro.open(QIODevice::WriteOnly));
  dentro.write("pdf");
  dentro.close();
  // A file that does exist but outside the archive, so that a refusal to open it is due to its
  // place alone.
  QFile fora(h.dataFolder() + QStringLiteral("/fora.sh"));
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  fora.close();
  // Three attachments for the mail E1: one outside the archive, one inside, and one without a
  // name. The last is not listed, so the list below has two entries.
  key(QStringLiteral("BANCMAIL"))
      .execute(QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo) VALUES ('E1', 'fora.sh', ?), ('E1', 'proposta.pdf', ?), "
                              "('E1', NULL, 'x')"),
               {fora.fileName(), dentro.fileName()});
  abre();
  sai(0, QStringLiteral("7"));
  // Fetches the sent mails; the click on row 0 of the grid then writes the page and shows it.
  f->CommandXPFree3_Click();
  f->DBGrid2->setRow(0);
  f->DBGrid2_Click();

  const QString pagina = h.dataFolder() + QStringLiteral("/documentos/21122026103105.HTM");
  // The path is also put into the shared state, where it must be the same page the viewer shows.
  EXPECT_EQ(s.caminhoarquivo, pagina);
  EXPECT_EQ(f->emailview->pagina(), pagina);
  QFile p(pagina);
  ASSERT_TRUE(p.open(QIODevice::ReadOnly));
  // The sender comes from the column enviado por and the recipient from Email. The body, already
  // HTML, goes in unchanged, and the accent proves that the file is written in UTF-8.
  EXPECT_EQ(QString::fromUtf8(p.readAll()),
            QStringLiteral("<html><body>\r\nDe: ana@empresa.com\r<br>Para: rui@x.com<br>Assunto: Proposta<br>Enviado em: "
                           "21/12/2026 10:31:05<br><br><p>Olá</p>\r\n</body></html>\r\n"));
  ASSERT_EQ(f->ListView1->topLevelItemCount(), 2);
  // Item 0 is the file outside the archive: the double click must not hand it to the shell.
  f->ListView1->setCurrentItem(f->ListView1->topLevelItem(0));
  f->ListView1_DblClick();
  EXPECT_TRUE(h.shell().documents().isEmpty());
  f->ListView1->setCurrentItem(f->ListView1->topLevelItem(1));
  f->ListView1_DblClick();
  // Only the archived file was opened, so the list of the shell holds just that one path.
  EXPECT_EQ(h.shell().documents(), QStringList{dentro.fileName()});
}

// A received mail is kept as its message file: the page rendered beside it
// is shown, and only for a message inside the mail archive.
TEST_F(Tela, AReceivedMailShowsTheArchivedMessagesPage) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  const QString arquivo = mail::pastaarquivo();
  QDir().mkpath(arquivo);
  // A complete small message, so that the page can be rendered from a real file with headers and a
  // text body.
  QFile mensagem(arquivo + QStringLiteral("m1.eml"));
  ASSERT_TRUE(mensagem.open(QIODevice::WriteOnly));
  mensagem.write(
      "From: rui@x.com\r\nTo: ana@empresa.com\r\nSubject: Pedido\r\nMIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=utf-8\r\n\r\nQuero 3 extintores\r\n");
  mensagem.close();
  QFile fora(h.dataFolder() + QStringLiteral("/fora.eml"));
  ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
  // The word in the body is a marker: if it appears in the form later, the outside file was read.
  fora.write("From: x@y\r\n\r\nsegredo\r\n");
  fora.close();
  const QDateTime quando(QDate(2026, 12, 21), QTime(10, 31, 5));
  // For these mails conteudo holds the path of the message file. The outside one is a day newer,
  // and as the grid lists the newest first, it is row 0 and the archived one is row 1.
  for (const QString& conteudo : {fora.fileName(), mensagem.fileName()})
    key(QStringLiteral("BANCMAIL"))
        .execute(
            QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, hora, conteudo, [DATA recebimento], "
                           "origem, tipo) VALUES ('ana@empresa.com', 'rui@x.com', 'Pedido', '10:31:05', ?, ?, '00007', 3)"),
            {conteudo, conteudo == fora.fileName() ? quando : quando.addDays(-1)});
  abre();
  sai(0, QStringLiteral("7"));
  f->CommandXPFree4_Click();
  ASSERT_EQ(f->dat->recordset().count(), 2);
  // The archived message is shown first, so that the refusal after it also has an earlier page to
  // clear away.
  f->DBGrid3->setRow(1);
  f->DBGrid3_Click();
  // The page lies next to the message under the same name, m1.eml giving m1.htm.
  EXPECT_EQ(f->emailview->pagina(), arquivo + QStringLiteral("m1.htm"));
  EXPECT_EQ(s.caminhoarquivo, f->emailview->pagina());
  EXPECT_TRUE(f->emailview->toPlainText().contains(QStringLiteral("Quero 3 extintores")));

  f->DBGrid3->setRow(0);
  f->DBGrid3_Click();
  // Nothing is rendered beside the outside message either, so no page of it appears on the disk.
  EXPECT_FALSE(QFile::exists(h.dataFolder() + QStringLiteral("/fora.htm")));
  // The path of the message shown before must not remain, or it would pass for the page of the
  // refused one.
  EXPECT_TRUE(s.caminhoarquivo.isEmpty());
  // The plain text box takes the place of the page, and it must not show the content of the
  // refused file.
  EXPECT_FALSE(f->RichTextBox2->isHidden());
  EXPECT_FALSE(f->RichTextBox2->toPlainText().contains(QStringLiteral("segredo")));
}

// A mail the Outlook import filed holds its body in its row: the viewer
// shows that body, as the mail's reply page.
TEST_F(Tela, AReceivedMailTheImportFiledShowsItsBody) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  // Here conteudo holds the HTML itself and not a path, with html set to true. The ID is fetched
  // because the name of the page is built from it.
  const qint64 id = key(QStringLiteral("BANCMAIL"))
                        .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, hora, conteudo, "
                                               "html, [DATA recebimento], origem, tipo) VALUES ('ana@empresa.com', "
                                               "'rui@x.com', 'Pedido', '10:31:05', '<p>Quero 3 extintores</p>', TRUE, ?, "
                                               "'00007', 3) RETURNING ID"),
                                {QDateTime(QDate(2026, 12, 21), QTime(10, 31, 5))})
                        .toLongLong();
  abre();
  sai(0, QStringLiteral("7"));
  f->CommandXPFree4_Click();
  f->DBGrid3->setRow(0);
  f->DBGrid3_Click();
  // The expected path comes from the same function that names the reply pages, so the viewer and
  // the reply share one file.
  EXPECT_EQ(f->emailview->pagina(), mail::paginaresposta(QString::number(id)));
  EXPECT_EQ(s.caminhoarquivo, f->emailview->pagina());
  EXPECT_TRUE(f->emailview->toPlainText().contains(QStringLiteral("Quero 3 extintores")));
}

TEST_F(Tela, SearchOpensOverTheSalesmenWithTheRight) {
  // A bare form under the name of the search window is enough, since the test looks only at
  // whether it is shown and at the request left for it.
  ui::forms().registerForm(QStringLiteral("pesquisa"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("pesquisa")); });
  abre();
  // Only the right to consult is missing, so the refusal can't come from another right.
  direitos(true, true, false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Consultar!"));
  f->consult_Click();
  EXPECT_FALSE(ui::forms().get(QStringLiteral("pesquisa"))->isVisible());
  direitos(true, true, true);
  f->consult_Click();
  // The register leaves a request for the search window: the table to look in and, as used below,
  // a function that deletes a chosen row.
  EXPECT_EQ(security::pedidopesquisa().tabela, QStringLiteral("VENDEDOR"));
  EXPECT_TRUE(ui::forms().get(QStringLiteral("pesquisa"))->isVisible());
  // Only the permitted call is audited; the refused one before it left no entry.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Cadastro de Vendedores")),
            QStringList{QStringLiteral("Entrou em pesquisar ")});

  // A salesman deleted from the search passes the register's checks.
  vendedor(QStringLiteral("00008"), QStringLiteral("RUI"));
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], vendedor) VALUES ('1', '00008')"));
  h.dialogs().expectMessage(QStringLiteral("Vendedor Possui notas de Vendas Impossivel Excluir!"));
  // The user sees the same message as in the register. The exception tells the search window that
  // the row was not deleted, so it must not be dropped from the result.
  EXPECT_ANY_THROW(security::pedidopesquisa().excluir(QStringLiteral("00008")));
  EXPECT_EQ(codigos(), QStringList{QStringLiteral("00008")});
}

TEST_F(Tela, TheTreeShowsTheSalesmansReceivedMailAndItsRootsActOnAClick) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  // The row's ID is fetched because the tree uses it as part of the key of the node.
  const qint64 id = key(QStringLiteral("BANCMAIL"))
                        .scalar(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, Assunto, [DATA recebimento], origem, tipo) "
                                               "VALUES ('a@b', 'Oi', ?, '00007', 3) RETURNING ID"),
                                {QDateTime(QDate(2026, 12, 21), QTime(10, 31, 5))})
                        .toLongLong();
  abre();
  sai(0, QStringLiteral("7"));
  // Fills the tree for the salesman loaded by leaving box 0; the received mail hangs under the
  // second root.
  f->CommandXPFree1_Click();
  QTreeWidgetItem* emails = f->TreeView1->topLevelItem(1);
  ASSERT_EQ(emails->childCount(), 1);
  // The key, held as the node's user data, is the word Emails followed by the ID, which lets a
  // click find the row again. The visible text is the date and time of arrival.
  EXPECT_EQ(emails->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("Emails%1").arg(id));
  EXPECT_EQ(emails->child(0)->text(0), QStringLiteral("21/12/2026 10:31:05"));

  // Clicking the documents root also opens a menu, so it has to be announced before the click.
  h.dialogs().expectPopup(QStringLiteral("~Editar Este Documento"), ui::ScriptedDialogs::Contains);
  f->TreeView1_NodeClick(f->TreeView1->topLevelItem(0));
  EXPECT_EQ(f->SSTab1->currentIndex(), 4);
  // The second root leads to the mail tab and lists the received mail there, without opening one.
  f->TreeView1_NodeClick(emails);
  EXPECT_EQ(f->SSTab1->currentIndex(), 3);
  EXPECT_EQ(f->dat->recordset().count(), 1);
  f->TreeView1_NodeClick(emails->child(0));
  // A click on a single mail leaves its mark in the shared state.
  EXPECT_EQ(s.itemselecionado, 3);
}

// The main window's "Emitir Orçamentos" and the quote form, as far as the
// panel's "Editar" reaches them.
class Principal : public ui::FormBase {
 public:
  // The action is all that is needed of the main window: it is found by its object name and
  // belongs to the form, which deletes it.
  Principal() : ui::FormBase(QStringLiteral("inicio")) { (new QAction(this))->setObjectName(QStringLiteral("orcav")); }
};
class Orcamento : public ui::FormBase {
 public:
  // The box has to bear the name t(0), because the code of the quote is written into it under that
  // name.
  Orcamento() : ui::FormBase(QStringLiteral("avulsos")) { (new QLineEdit(this))->setObjectName(QStringLiteral("t(0)")); }
};

TEST_F(Tela, TheQuotePanelOpensTheQuoteWhereTheUserMayIssueQuotes) {
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Principal>(); });
  ui::forms().registerForm(QStringLiteral("avulsos"), [] { return std::make_unique<Orcamento>(); });
  // The register reads the user's permission from this action, so the test switches it to grant or
  // refuse.
  QAction* orcav = ui::forms().get(QStringLiteral("inicio"))->findChild<QAction*>(QStringLiteral("orcav"));
  key(QStringLiteral("BNC7"))
      .execute(QStringLiteral("INSERT INTO [ORCAMENTOS ENVIADOS] (CODIGO, DATA, VENDEDOR) VALUES ('0000726001', ?, '00007')"),
               {QDateTime(QDate(2026, 12, 1), QTime(0, 0))});
  abre();
  // Setting the code without leaving the box is enough for the quotes tab, which filters by the
  // text in it. No salesman has to be stored.
  f->t[0]->setText(QStringLiteral("00007"));
  f->SSTab1->setCurrentIndex(1);
  f->DbGrid5->setRow(0);
  f->DbGrid5_DblClick();
  // The double click opens the panel for the chosen row; the row has no value, which appears as R$
  // 0,00.
  EXPECT_TRUE(f->vbax->isVisible());
  EXPECT_EQ(f->Label6[0]->text(), QStringLiteral("0000726001"));
  EXPECT_EQ(f->Label6[3]->text(), QStringLiteral("R$ 0,00"));

  // While the action is disabled the form for quotes is not even loaded, which is more than being
  // kept hidden.
  orcav->setEnabled(false);
  f->CommandXPFree5_Click();
  EXPECT_FALSE(ui::forms().loaded(QStringLiteral("avulsos")));
  orcav->setEnabled(true);
  f->CommandXPFree5_Click();
  ui::FormBase* quote = ui::forms().loaded(QStringLiteral("avulsos"));
  ASSERT_TRUE(quote);
  // The code of the quote travels from the panel into the first box of the quote form.
  EXPECT_EQ(quote->findChild<QLineEdit*>(QStringLiteral("t(0)"))->text(), QStringLiteral("0000726001"));
  EXPECT_TRUE(quote->isVisible());
}

class Documentos : public Tela {
 protected:
  void SetUp() override {
    // The base goes first: the folder, the form registry and the tables used below are ready only
    // after it has run.
    Tela::SetUp();
    entrega = {};
    ui::forms().registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<EditorFalso>(); });
    // Stored in mixed case on purpose; the deletion test enters it once in capitals and once in
    // small letters.
    common::configuracoes().senhaliberacao1 = QStringLiteral("Gerente");
    vendedor(QStringLiteral("00012"), QStringLiteral("ANA"));
  }
  // A document row of the salesman, with its file when `existe`.
  QString documento(const QString& nome, int dias, bool existe) {
    // The path comes from the register's own function, so the files lie exactly where the form
    // looks for them.
    const QString pasta = sales::pastavendedor(QStringLiteral("00012"));
    QDir().mkpath(pasta);
    const QString caminho = pasta + u'/' + nome;
    // The row below is written in either case, so with false the database names a document that is
    // not on the disk.
    if (existe) {
      QFile arquivo(caminho);
      EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
      arquivo.write("12345");
    }
    key(QStringLiteral("BNC6"))
        .execute(
            QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, [tipo documento], DATA, RELACIONADO, [TIPO RELACAO], "
                           "localizacao) VALUES (?, ?, ?, '00012', 3, ?)"),
            {nome,
             nome.endsWith(QLatin1String(".doc")) ? QStringLiteral("Ms Word Documento") : QStringLiteral("Ms Excel Documento"),
             QDateTime(QDate(2026, 12, 21).addDays(-dias), QTime(0, 0)), caminho});
    return caminho;
  }
  QStringList lista() {
    QStringList l;
    // Each entry is given as key=name, so one comparison covers the numbering, the names and the
    // order.
    for (int i = 0; i < f->listdocs->topLevelItemCount(); ++i)
      l << ui::ListView::keyOf(f->listdocs->topLevelItem(i)) + u'=' + f->listdocs->topLevelItem(i)->text(0);
    return l;
  }
};

TEST_F(Documentos, TheListSkipsMissingFilesAndTheEditorGetsTheHandOver) {
  documento(QStringLiteral("Contrato.doc"), 0, true);
  // By its date the missing file stands between the two others, so the numbering is tested across
  // the gap.
  documento(QStringLiteral("Perdido.doc"), 1, false);
  documento(QStringLiteral("Tabela.xls"), 2, true);
  abre();
  sai(0, QStringLiteral("12"));
  f->CommandXPFree1_Click();
  // The keys are counted over the listed files, so Tabela.xls is C2 and not C3.
  EXPECT_EQ(lista(), (QStringList{QStringLiteral("C1=Contrato.doc"), QStringLiteral("C2=Tabela.xls")}));
  EXPECT_EQ(f->TreeView1->topLevelItem(0)->childCount(), 2);

  // The second entry is chosen, so the name handed to the editor must come from the selection and
  // not simply from the first row.
  f->listdocs->setCurrentItem(f->listdocs->topLevelItem(1));
  f->editit_Click();
  EXPECT_EQ(entrega.aberturas, 1);
  EXPECT_EQ(entrega.codigo, QStringLiteral("00012"));
  // Code, option, name and kind are all handed over in the shared state; kind 2 is what a
  // spreadsheet gets.
  EXPECT_EQ(entrega.opcao, QStringLiteral("3X"));
  EXPECT_EQ(entrega.nome, QStringLiteral("Tabela.xls"));
  EXPECT_EQ(entrega.tipo, 2);

  // Without the right to save the editor does not open.
  direitos(false, true, true);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  // The refusal comes before the editor is opened, so the count of openings stays at 1.
  f->nforthis_Click();
  EXPECT_EQ(entrega.aberturas, 1);
}

TEST_F(Documentos, OnlyTheReleasePasswordDeletesAFileOfTheSalesmansFolder) {
  const QString contrato = documento(QStringLiteral("Contrato.doc"), 0, true);
  abre();
  sai(0, QStringLiteral("12"));
  f->CommandXPFree1_Click();
  f->listdocs->setCurrentItem(f->listdocs->topLevelItem(0));
  // Choosing to delete does not delete yet: it shows the panel that asks for the password, typed
  // unseen.
  f->excdocs_Click();
  EXPECT_TRUE(f->panx->isVisible());
  EXPECT_EQ(f->Text4->echoMode(), QLineEdit::Password);
  // After a wrong password the file stays, the panel remains open for another try, and the box is
  // emptied.
  f->Text4->setText(QStringLiteral("errada"));
  f->CommandXPFree8_Click();
  EXPECT_TRUE(QFile::exists(contrato));
  EXPECT_TRUE(f->panx->isVisible());
  EXPECT_TRUE(f->Text4->text().isEmpty());
  // Differs from the stored password only in its case, and is accepted.
  f->Text4->setText(QStringLiteral("GERENTE"));
  f->CommandXPFree8_Click();
  // The file is gone, the panel closes and the list is filled again without it.
  EXPECT_FALSE(QFile::exists(contrato));
  EXPECT_FALSE(f->panx->isVisible());
  EXPECT_TRUE(lista().isEmpty());

  // A name that climbs out of the folder is refused before any password.
  QFile vitima(h.dataFolder() + QStringLiteral("/documentos/vendedores/x"));
  ASSERT_TRUE(vitima.open(QIODevice::WriteOnly));
  vitima.close();
  // Added straight to the list, as no row or file of the salesman gives such a name. The list was
  // empty, so it is item 0.
  f->listdocs->addItem(QStringLiteral("../x"));
  f->listdocs->setCurrentItem(f->listdocs->topLevelItem(0));
  h.dialogs().expectMessage(QStringLiteral("O arquivo não está na pasta de documentos deste vendedor e não foi excluído."));
  f->excdocs_Click();
  // Even the right password entered afterwards must not delete the file, since the refusal did not
  // start a deletion.
  f->Text4->setText(QStringLiteral("gerente"));
  f->CommandXPFree8_Click();
  EXPECT_TRUE(vitima.exists());
}

TEST_F(Tela, RatesWindowLooksItemsUpSavesAndDeletesWithTheRegistersRights) {
  vendedor(QStringLiteral("00007"), QStringLiteral("ANA"));
  testsupport::umservico(QStringLiteral("10001"), QStringLiteral("RECARGA"));
  // The rates window takes its salesman from the shared state, so the code must stand there before
  // it opens.
  s.codigoselecionado = QStringLiteral("00007");
  ui::FormBase& janela = h.open(QStringLiteral("prodvendor"));
  auto& p = static_cast<sales::prodvendor&>(janela);
  EXPECT_EQ(p.m[1]->text(), QStringLiteral("0"));
  // No item has this code, so leaving the box empties it and no rate can be saved for an unknown
  // item.
  p.t[3]->setText(QStringLiteral("99999"));
  p.t_LostFocus(3);
  EXPECT_EQ(p.t[3]->text(), QString());
  p.t[3]->setText(QStringLiteral("10001"));
  // A known item brings its description into box 15.
  p.t_LostFocus(3);
  EXPECT_EQ(p.t[15]->text(), QStringLiteral("RECARGA"));
  // Box m(5) goes to place 3, the commission, and m(0) to place 5. The emptied box is saved as 0
  // and is not refused.
  p.m[5]->setText(QStringLiteral("1,5"));
  p.m[0]->clear();
  p.Command1_Click();
  // The item box is emptied after the save, ready for the next item, and the grid already shows
  // the new row.
  EXPECT_EQ(p.t[3]->text(), QString());
  ASSERT_EQ(p.dados->recordset().count(), 1);
  EXPECT_DOUBLE_EQ(p.dados->recordset().valueAt(0, 3).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(p.dados->recordset().valueAt(0, 5).toDouble(), 0.0);

  // The window has no rights of its own: taking the right to delete from the register also stops
  // the deletion here.
  direitos(true, false, true);
  p.table1->setRow(0);
  p.table1_DblClick();
  EXPECT_EQ(conta("BNC5", QStringLiteral("SELECT COUNT(*) FROM [produto vendedor]")), 1);
  direitos(true, true, true);
  // The row is chosen again, since the double click acts on the current one.
  p.table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  p.table1_DblClick();
  EXPECT_EQ(conta("BNC5", QStringLiteral("SELECT COUNT(*) FROM [produto vendedor]")), 0);
  // The grid was fetched again after the deletion, so the window no longer shows the row either.
  EXPECT_EQ(p.dados->recordset().count(), 0);
}

}  // namespace
}  // namespace testvendedores
