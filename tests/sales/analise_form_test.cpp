// The monthly due follow-up on screen: the due list of a month by its
// filters, the reset of a month, the list's lines with each tick the
// client's web flag stored at once (only with the client register's right
// to alter), the marking of every listed client, and the analysis run in
// its order, one transaction under the station-wide lock.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/twips.h"
#include "registers/client_contacts_record.h"
#include "registers/client_record.h"
#include "sales/analise/analise.h"
#include "sales/due_analysis_record.h"
#include "sales/due_notice_record.h"
#include "common/executaprocedure.h"
#include "common/issuing_company.h"
#include "support/smtp_peer.h"
#include "sales/forms.h"
#include "security/logged_user.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/procedures.h"
#include "registers/procedures.h"
#include "registers/service_record.h"
#include "sales/procedures.h"
#include "support/printed_text.h"
#include "central_trelvix.h"
#include "common/installation.h"
#include "platform/db/database.h"
#include "registers/remote_server.h"
#include "common/report_request.h"
#include <QPushButton>
#include <QRadioButton>

namespace {

// Drives the Analise form through its widgets and handlers and compares the list lines, dialogs,
// printed text and database rows with what each test expects. The base fixture installs the tables
// and four clients; a test then adds equipment rows, opens the form with abre() and fills the list
// with processa(). Derived fixtures share that path: they register logging or real procedures in
// the global registry before the form opens, or set up a second database for the central server.
// Any dialog the form raises has to be queued before the action that raises it, because the
// handler shows it before returning.
class Analise : public testsupport::DbTest {
 protected:
  // Supplies the clock, the scripted dialogs and the opening of forms; every dialog expectation in
  // these tests goes through it.
  FormHarness h;
  // Null until abre() has run. linhas(), processa() and the test bodies use it unchecked, so the
  // form must be opened first; the fixture holds the pointer but does not delete it.
  sales::Analise* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    // A fixed moment, 20 May 2026 at 10:00, keeps whatever the form takes from this clock the same
    // on any day the tests run.
    h.clock().setNow(QDateTime(QDate(2026, 5, 20), QTime(10, 0)));
    // Each pair is a catalog and a table in it. Fixtures and tests that need more tables call this
    // again with their own list, so a table used by one group can stay out of here.
    testsupport::installProgramTables({{"mestre1", "CADASTRO DE CLIENTES"},
                                       {"mestre1", "VENDEDOR"},
                                       {"ORCAMENTOS", "PRODUTOS DOS CLIENTES"},
                                       {"mestre3", "analise"},
                                       {"mestre1", "TELEFONES CLIENTES"},
                                       {"mestre1", "CONTATOS MARKETING"},
                                       {"EMAILS", "Emails"},
                                       {"EMAILS", "EMAIL ENVIADO"},
                                       {"EMAILS", "ANEXOS"},
                                       {"mestre1", "CONTAS A RECEBER"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS"},
                                       {"ORCAMENTOS", "ORCAMENTOS ENVIADOS TOPICOS"},
                                       {"mestre3", "NOVA HIDRO"},
                                       {"mestre5", "eventos"},
                                       {"SENHAS", "controlsenha"}});
    sales::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("cadastro"));
    // The four clients are picked for the filters: three share SANTOS, two of those share CENTRO,
    // one name has an apostrophe and an accent, and 123 occurs both in a name (CASA 123) and in a
    // code (00123). Changing one shifts the expected lists in several tests.
    cliente("00001", "ACME", "SANTOS", "CENTRO");
    cliente("00002", "BETA D'ÁGUA", "SANTOS", "GONZAGA");
    cliente("00003", "CASA 123", "SANTOS", "CENTRO");
    cliente("00123", "DELTA", "SÃO PAULO", "SÉ");
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }

  // The code is plain digits, so Latin-1 is enough; the other texts carry accents such as SÃO
  // PAULO and must be read as UTF-8, or they would be stored garbled and match no filter.
  void cliente(const char* codigo, const char* nome, const char* cidade, const char* bairro) {
    testsupport::umcliente(QString::fromLatin1(codigo), QString::fromUtf8(nome), [=](registers::FichaCliente& c) {
      c.cidade = QString::fromUtf8(cidade);
      c.bairro = QString::fromUtf8(bairro);
    });
  }
  // A unit of a client's equipment, due in the month, of the salesman.
  void equipamento(const char* codigo, const char* mes, const QVariant& feito = {}, const char* vendedor = "00016",
                   const char* nome = "") {
    // With feito left out, a null QVariant is bound, so the done mark is stored as NULL, which is
    // distinct from false. The service is fixed at R0001, and [Nome cliente] is empty unless
    // given: it is a copy held by the equipment row and is not taken from the client register
    // here.
    bnc7().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], "
                                  "feito, vendedor, [Nome cliente]) VALUES (?, 'R0001', ?, ?, ?, ?)"),
                   {QString::fromLatin1(codigo), QString::fromLatin1(mes), feito, QString::fromLatin1(vendedor),
                    QString::fromUtf8(nome)});
  }
  // The cast is unchecked and relies on the form registered under this name in SetUp being a
  // sales::Analise. Rows the form reads while loading, such as salesmen and cities, must be
  // inserted before this call.
  sales::Analise& abre() {
    f = static_cast<sales::Analise*>(&h.open(QStringLiteral("Analise")));
    return *f;
  }
  // Turns each line into code, month and an x when ticked, for example "00002 03 x". The name in
  // column 1 is left out, so a test that cares about it has to read the item itself.
  QStringList linhas() {
    QStringList r;
    for (int i = 0; i < f->ListView1->count(); ++i) {
      QTreeWidgetItem* it = f->ListView1->item(i);
      r << it->text(0) + u' ' + it->text(2) + (it->checkState(0) == Qt::Checked ? QStringLiteral(" x") : QString());
    }
    return r;
  }
  // Fills the list from the filters now in the boxes. The message is expected even when no line
  // results, as the case with a done client's code shows.
  void processa() {
    h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    f->CommandXPFree16_Click();
  }
  // Reads the stored flag, not the tick on screen, so that a test can tell a tick that was saved
  // from one that was merely drawn. A NULL flag also reads as false.
  bool web(const char* codigo) {
    return bnc()
        .scalar(QStringLiteral("SELECT web FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"),
                {QString::fromLatin1(codigo)})
        .toBool();
  }
};

TEST_F(Analise, TheBoxesOfTheFormComeFromTheRegister) {
  // One salesman in lower case and one without a name: the first must appear as 00016-JOÃO, code
  // and upper-case name joined by a hyphen, and the second must give no entry at all.
  bnc().execute(QStringLiteral("INSERT INTO [VENDEDOR] ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00016', 'joão'), "
                               "('00017', NULL)"));
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Analise de Dados"));
  // The month box starts with nothing selected, which the other tests depend on when they leave
  // the month out.
  EXPECT_EQ(f->Combo1->currentIndex(), -1);
  QStringList cidades, vendedores;
  for (int i = 0; i < f->Combo3->count(); ++i) cidades << f->Combo3->itemText(i);
  for (int i = 0; i < f->Combo2->count(); ++i) vendedores << f->Combo2->itemText(i);
  EXPECT_EQ(cidades, (QStringList{"", "SANTOS", "SÃO PAULO"}));
  EXPECT_EQ(vendedores, (QStringList{"", "00016-JOÃO"}));
  // Setting the text moves no focus, so the handler for leaving the box is called by hand. It
  // fills the districts of SANTOS: CENTRO belongs to two clients but is listed once, and SÉ, a
  // district of SÃO PAULO, stays out.
  f->Combo3->setCurrentText(QStringLiteral("SANTOS"));
  f->Combo3_LostFocus();
  QStringList bairros;
  for (int i = 0; i < f->Combo6->count(); ++i) bairros << f->Combo6->itemText(i);
  EXPECT_EQ(bairros, (QStringList{"", "CENTRO", "GONZAGA"}));
}

TEST_F(Analise, TheDueListFollowsItsFilters) {
  // This row has a NULL done mark and the next one false; both count as not done, so 00001 is
  // expected twice in March.
  equipamento("00001", "03");
  equipamento("00001", "03", false);  // listed again: another done mark
  equipamento("00002", "03", {}, "00017");
  equipamento("00003", "04");
  equipamento("00123", "03", true);  // done
  equipamento("00123", "04", {}, "00016", "DELTA");
  // The equipment row says BETA 123 while the register says BETA D'ÁGUA. The search for 123 in
  // April must find this row and not 00003, whose register name is CASA 123, nor 00123, whose code
  // contains it: the part of a name is looked up in the equipment's own copy.
  equipamento("00002", "04", {}, "00016", "BETA 123");
  bnc().execute(QStringLiteral("INSERT INTO [VENDEDOR] ([CODIGO DO VENDEDOR], VENDEDOR) VALUES ('00016', 'JOÃO'), "
                               "('00017', 'PEDRO')"));
  abre();
  // A district without a city is expected to filter nothing: CENTRO alone in April still lists
  // 00002, who is in GONZAGA, and 00123, who is in SÃO PAULO. A full code such as 00123 selects
  // that client, while its March row stays out because it is marked done. Lines come ordered by
  // code and then by month.
  const struct {
    const char* caso;
    const char *cidade, *bairro, *vendedor, *mes, *cliente;
    QStringList esperado;
  } casos[] = {
      {"nenhum", "", "", "", "", "", {"00001 03", "00001 03", "00002 03", "00002 04", "00003 04", "00123 04"}},
      {"código de um cliente feito", "", "", "", "03-Março", "00123", {}},
      {"mês", "", "", "", "03-Março", "", {"00001 03", "00001 03", "00002 03"}},
      {"cidade e bairro", "SANTOS", "GONZAGA", "", "", "", {"00002 03", "00002 04"}},
      {"bairro sem cidade", "", "CENTRO", "", "04-Abril", "", {"00002 04", "00003 04", "00123 04"}},
      {"vendedor", "", "", "00017-PEDRO", "", "", {"00002 03"}},
      {"parte do nome", "", "", "", "04-Abril", "123", {"00002 04"}},
      {"código", "", "", "", "04-Abril", "00123", {"00123 04"}},
  };
  // Every case sets all five filters, the empty ones included, so nothing chosen in one case
  // carries over into the next.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    f->Combo3->setCurrentText(QString::fromUtf8(c.cidade));
    f->Combo6->setCurrentText(QString::fromUtf8(c.bairro));
    f->Combo2->setCurrentText(QString::fromUtf8(c.vendedor));
    // findText gives -1 for a text that is not in the box, and index -1 clears the selection, so
    // an empty month here means no month filter.
    f->Combo1->setCurrentIndex(f->Combo1->findText(QString::fromUtf8(c.mes)));
    f->Text1->setText(QString::fromUtf8(c.cliente));
    processa();
    EXPECT_EQ(linhas(), c.esperado);
  }
  // The lines: the name in lower case, captions and widths with the first line.
  ASSERT_GT(f->ListView1->count(), 0);
  // The last case left a single line, the one of 00123, so item 0 is the row stored with the name
  // DELTA and shown as delta.
  EXPECT_EQ(f->ListView1->item(0)->text(1), QStringLiteral("delta"));
  EXPECT_EQ(f->ListView1->headerItem()->text(0), QStringLiteral("Codigo "));
  EXPECT_EQ(f->ListView1->headerItem()->text(1), QStringLiteral("Nome"));
  EXPECT_EQ(f->ListView1->columnWidth(1), ui::twips(8000));
}

TEST_F(Analise, ResettingAMonthListsItsClientsAgain) {
  equipamento("00001", "03", true);
  equipamento("00002", "04", true);
  abre();
  // No dialog is queued for this click, and both done marks must still be there afterwards.
  f->CommandXPFree12_Click();  // no month: nothing
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE feito = TRUE")).toInt(), 2);
  // Index 2 is the third month, 03. The reset clears the done mark of 00001 and fills the list for
  // that month, while the April row of 00002 keeps its mark, so the count of done rows goes from 2
  // to 1.
  f->Combo1->setCurrentIndex(2);
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree12_Click();
  EXPECT_EQ(linhas(), QStringList{"00001 03"});
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE feito = TRUE")).toInt(), 1);
}

TEST_F(Analise, ATickStoresTheWebFlagAtOnceOnlyWithTheRight) {
  equipamento("00001", "03");
  equipamento("00001", "04");
  equipamento("00002", "03");
  // Set before the list is filled, so that the third line starts ticked and the test can also go
  // from ticked to unticked.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET web = TRUE WHERE [CODIGO DO CLIENTE] = '00002'"));
  abre();
  processa();
  EXPECT_EQ(linhas(), (QStringList{"00001 03", "00001 04", "00002 03 x"}));
  // Changing the item's state is all the test does here: the form reacts to the change of the line
  // and writes the flag, with no button involved. The flag belongs to the client, although the
  // tick is on one of the client's two lines.
  f->ListView1->item(1)->setCheckState(0, Qt::Checked);
  EXPECT_TRUE(web("00001"));
  EXPECT_EQ(f->ListView1->item(0)->checkState(0), Qt::Unchecked);  // the other line follows at the next fill
  f->ListView1->item(2)->setCheckState(0, Qt::Unchecked);
  EXPECT_FALSE(web("00002"));

  testsupport::concede(QStringLiteral("cadastro"), testsupport::Concessao().alterar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  // The form has to put the tick back itself after refusing. Doing so changes the line's state a
  // second time, yet a single refusal is queued, so the restoring change should not be handled as
  // another tick by the user.
  f->ListView1->item(2)->setCheckState(0, Qt::Checked);
  EXPECT_FALSE(web("00002"));
  EXPECT_EQ(f->ListView1->item(2)->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Analise, MarkingAllWritesEveryListedClientAndTicksEveryLine) {
  equipamento("00001", "03");
  equipamento("00001", "04");
  equipamento("00002", "03");
  abre();
  processa();
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  // setChecked does not emit clicked, so the handler is called afterwards by hand; it reads the
  // new state to decide between marking and unmarking.
  f->seletranf->setChecked(true);
  f->seletranf_Click();
  EXPECT_EQ(f->seletranf->text(), QStringLiteral("Desmarcar Tudo"));
  EXPECT_EQ(linhas(), (QStringList{"00001 03 x", "00001 04 x", "00002 03 x"}));
  EXPECT_TRUE(web("00001"));
  EXPECT_TRUE(web("00002"));
  // 00003 has no equipment and so no line. Marking works on the clients in the list, not on the
  // whole register.
  EXPECT_FALSE(web("00003"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->seletranf->setChecked(false);
  f->seletranf_Click();
  EXPECT_EQ(f->seletranf->text(), QStringLiteral("Marcar Tudo"));
  EXPECT_EQ(linhas(), (QStringList{"00001 03", "00001 04", "00002 03"}));
  EXPECT_FALSE(web("00001"));

  // Without the client register's right nothing is written or ticked.
  testsupport::concede(QStringLiteral("cadastro"), testsupport::Concessao().alterar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->seletranf->setChecked(true);
  f->seletranf_Click();
  // After a refusal the box must return to unchecked and keep its caption, or the next click would
  // start from a state that does not match the lines.
  EXPECT_FALSE(f->seletranf->isChecked());
  EXPECT_EQ(f->seletranf->text(), QStringLiteral("Marcar Tudo"));
  EXPECT_FALSE(web("00001"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Analise, ACityNameIsCorrectedInEveryClientWithTheRight) {
  cliente("00004", "ECHO", "SANTOS", "CENTRO");
  // The doubled apostrophe is SQL quoting for PINGO D'AGUA. An apostrophe in the name also makes
  // the form's own update prove that it handles such a value.
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CIDADE = 'PINGO D''AGUA' WHERE [CODIGO DO CLIENTE] "
                               "IN ('00001', '00004')"));
  abre();
  // Opens the correction and fills its box with the distinct cities: five clients give three
  // entries, sorted, with no blank one in front.
  f->Command3_Click();
  QStringList lista;
  for (int i = 0; i < f->Combo8->count(); ++i) lista << f->Combo8->itemText(i);
  EXPECT_EQ(lista, (QStringList{"PINGO D'AGUA", "SANTOS", "SÃO PAULO"}));
  // Reads the cities in order of client code, that is 00001, 00002, 00003, 00004, 00123, so a
  // position in the expected list points to one client.
  const auto cidades = [&] {
    QStringList r;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT CIDADE FROM [CADASTRO DE CLIENTES] ORDER BY [CODIGO DO CLIENTE]"));
    for (int i = 0; i < rs.count(); ++i) r << rs.valueAt(i, 0).toString();
    return r;
  };
  f->Combo8->setCurrentText(QStringLiteral("PINGO D'AGUA"));
  f->Text4->clear();
  // The right to alter is still granted here, so it is the empty field that stops the correction,
  // with no message queued.
  f->Command2_Click();  // no correct name: nothing
  testsupport::concede(QStringLiteral("cadastro"), testsupport::Concessao().alterar(false));
  f->Text4->setText(QStringLiteral("pingo d'água"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  f->Command2_Click();
  EXPECT_EQ(cidades(), (QStringList{"PINGO D'AGUA", "SANTOS", "SANTOS", "PINGO D'AGUA", "SÃO PAULO"}));

  // Granting again without options restores the right to alter. The name typed before the refusal
  // is still in the field, so the same click now goes through; it is put in upper case both in the
  // field and in the two clients that had the wrong spelling.
  testsupport::concede(QStringLiteral("cadastro"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command2_Click();
  EXPECT_EQ(f->Text4->text(), QStringLiteral("PINGO D'ÁGUA"));
  EXPECT_EQ(cidades(), (QStringList{"PINGO D'ÁGUA", "SANTOS", "SANTOS", "PINGO D'ÁGUA", "SÃO PAULO"}));
  // Closing the panel lists the cities again, with no blank entry.
  emit f->vbActiveContainer1->closed();
  lista.clear();
  for (int i = 0; i < f->Combo3->count(); ++i) lista << f->Combo3->itemText(i);
  EXPECT_EQ(lista, (QStringList{"PINGO D'ÁGUA", "SANTOS", "SÃO PAULO"}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Analise, TheCardShowsTheLinesClientAndKeepsNothingOfTheLastOne) {
  // This client fills every part of the card and is opened first, so anything the card fails to
  // clear would show up under the nearly empty client opened after it.
  testsupport::umcliente(QStringLiteral("00010"), QStringLiteral("LONGO"), [](registers::FichaCliente& c) {
    c.endereco = QString(70, QLatin1Char('R'));
    c.numero = QString(10, QLatin1Char('9'));  // the register holds at most 10, 50 and 50
    c.bairro = QString(50, QLatin1Char('B'));
    c.cidade = QString(50, QLatin1Char('C'));
    c.ddd = QStringLiteral("13");
    c.telefone = QStringLiteral("3333-0000");
    c.responsavel = QStringLiteral("RITA");
    c.obs = QStringLiteral("CLIENTE ANTIGO");
  });
  testsupport::umcliente(QStringLiteral("00011"), QStringLiteral("VAZIO"));
  // The client itself was created without a phone; this separate phone row is the one source the
  // card has for it.
  registers::acrescentafone(bnc(), QStringLiteral("00011"), QStringLiteral("4444-1111"));
  const db::Connection& mail = key(QStringLiteral("BANCMAIL"));
  for (const char* e : {"a@x.com", "b@x.com"})
    mail.execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00010', ?, 1)"), {QString::fromLatin1(e)});
  // A row of type 2 must stay out of the address field, which joins the type 1 addresses with a
  // semicolon.
  mail.execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00010', 'fornecedor@x.com', 2)"));
  // A row exists but has no address. The card then shows an empty field, unlike the case further
  // down where no row is left and a prompt text appears.
  mail.execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00011', NULL, 1)"));
  // Three units for one client: March, April and a March one already done. The card opened from
  // the March line must show just the first, so its grid holds one row.
  equipamento("00010", "03");
  equipamento("00010", "04");
  equipamento("00010", "03", true);
  equipamento("00011", "03");
  abre();
  processa();
  // Selects the March line of the given client and opens the card as a double click would. The
  // month matters because 00010 also has an April line. If no line matched, the previous selection
  // would stay current.
  const auto abrecartao = [&](const char* codigo) {
    for (int i = 0; i < f->ListView1->count(); ++i)
      if (f->ListView1->item(i)->text(0) == QLatin1String(codigo) && f->ListView1->item(i)->text(2) == QLatin1String("03"))
        f->ListView1->setCurrentItem(f->ListView1->item(i));
    f->ListView1_DblClick();
  };
  abrecartao("00010");
  EXPECT_TRUE(f->p->isVisibleTo(f));
  // The street has 70 characters and the label shows the first 60, followed by a comma and the
  // number.
  EXPECT_EQ(f->lb[1]->text(), QString(60, QLatin1Char('R')) + u',' + QString(10, QLatin1Char('9')));
  EXPECT_EQ(f->lb[5]->text(), QString(50, QLatin1Char('B')));
  EXPECT_EQ(f->lb[6]->text(), QString(50, QLatin1Char('C')));
  // Area code 13 and phone 3333-0000 are joined without a separator.
  EXPECT_EQ(f->lb[3]->text(), QStringLiteral("133333-0000"));
  EXPECT_EQ(f->lb[7]->text(), QStringLiteral("RITA"));
  EXPECT_EQ(f->Text3->text(), QStringLiteral("a@x.com;b@x.com"));
  EXPECT_EQ(f->Text2->toPlainText(), QStringLiteral("CLIENTE ANTIGO"));
  EXPECT_EQ(f->DataGrid2->recordset()->count(), 1);  // the month's, not done

  abrecartao("00011");
  // Each of these labels held text for the previous client, so the card has to write the empty
  // values too.
  for (int i : {1, 5, 6, 7}) EXPECT_TRUE(f->lb[i]->text().isEmpty()) << i;
  EXPECT_EQ(f->lb[3]->text(), QStringLiteral("4444-1111"));  // the phone row
  EXPECT_TRUE(f->Text3->text().isEmpty());                    // a row without an address
  EXPECT_TRUE(f->Text2->toPlainText().isEmpty());

  bnc().execute(QStringLiteral("DELETE FROM [TELEFONES CLIENTES]"));
  mail.execute(QStringLiteral("DELETE FROM [Emails] WHERE codigo = '00011'"));
  // With the phone row and the address row gone, the phone label is empty and the address field
  // asks for the address. That prompt is not an address: the sending test below expects it to be
  // refused.
  abrecartao("00011");
  EXPECT_EQ(f->Text3->text(), QStringLiteral("Pergunte o email para o cliente"));
  EXPECT_TRUE(f->lb[3]->text().isEmpty());

  // The remarks go to the card's client on closing, with the right.
  f->Text2->setPlainText(QStringLiteral("LIGAR EM MARÇO"));
  // Index 0 closes the card and saves the remarks under the client it shows, here 00011, although
  // the list can have another idea of the current line by then.
  f->OK_Click(0);
  EXPECT_FALSE(f->p->isVisibleTo(f));
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT OBS FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00011'")).toString(),
            QStringLiteral("LIGAR EM MARÇO"));
  abrecartao("00010");
  testsupport::concede(QStringLiteral("cadastro"), testsupport::Concessao().alterar(false));
  f->Text2->setPlainText(QStringLiteral("OUTRA"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Alterar!"));
  // The same close without the right to alter shows the refusal and leaves the stored remarks as
  // they were.
  f->OK_Click(0);
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT OBS FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00010'")).toString(),
            QStringLiteral("CLIENTE ANTIGO"));

  // "Limpar Contato" hands the client to the telemarketing desk.
  abrecartao("00010");
  // Index 1 passes the client's code to the form registered as aprovados. The check finds that
  // form by its registered name and its field by the object name Text1(0), so both names are
  // relied upon here.
  f->OK_Click(1);
  ui::FormBase* desk = ui::forms().get(QStringLiteral("aprovados"));
  ASSERT_TRUE(desk);
  EXPECT_EQ(desk->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text(), QStringLiteral("00010"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Analise, DoneAndCloseTakesTheClientOffEveryMonth) {
  equipamento("00001", "03");
  equipamento("00001", "04");
  equipamento("00002", "03");
  abre();
  processa();
  f->ListView1->setCurrentItem(f->ListView1->item(0));
  f->ListView1_DblClick();
  // Label 4 carries the client code of the open card. It is asserted first, because the rest of
  // the test means nothing if another client's card is open.
  ASSERT_EQ(f->lb[4]->text(), QStringLiteral("00001"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree8_Click();
  EXPECT_FALSE(f->p->isVisibleTo(f));
  EXPECT_EQ(linhas(), QStringList{"00002 03"});
  // Both rows of 00001 are now done, March and April, although the card was opened from the March
  // line alone.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [PRODUTOS DOS CLIENTES] WHERE feito = TRUE")).toInt(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Analise, AnEmptyLineOrAClientGoneOpensNoCard) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Linha esta Vazia!!"));
  // The list has not been filled, so there is no current line to open.
  f->ListView1_DblClick();
  // The line is added by hand because no client 09999 is in the register: it imitates a client
  // removed after the list was filled.
  f->ListView1->addItem(QStringLiteral("09999"), {QStringLiteral("x"), QStringLiteral("03")});
  f->ListView1->setCurrentItem(f->ListView1->item(0));
  h.dialogs().expectMessage(QStringLiteral("Cliente Não Cadastrado!!"));
  f->ListView1_DblClick();
  EXPECT_FALSE(f->p->isVisibleTo(f));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Uses plain TEST and not the fixture, since both functions work on text alone and need no form or
// database.
TEST(AvisoDeVencimento, FileNamesAndLocalPicturesAsTheMailCarriesThem) {
  // The name is what follows the last backslash. A text without a backslash gives an empty result,
  // not the text itself, and so does a path that ends in one.
  const struct {
    const char *caminho, *nome;
  } nomes[] = {{"C:\\fotos\\logo.jpg", "logo.jpg"}, {"logo.jpg", ""}, {"C:\\fotos\\", ""}, {"", ""}};
  for (const auto& n : nomes) EXPECT_EQ(sales::findFilename(QString::fromLatin1(n.caminho)), QString::fromLatin1(n.nome));
  const struct {
    const char* html;
    QStringList imagens;
    const char* esperado;
  } paginas[] = {
      {"<p>sem figura C:\\x\\a.jpg</p>", {"C:\\x\\a.jpg"}, "<p>sem figura C:\\x\\a.jpg</p>"},
      {"<img src=\"C:\\x\\a.jpg\"><img src=\"http://s/b.png\">", {"C:\\x\\a.jpg", "http://s/b.png"},
       "<img src=\"a.jpg\"><img src=\"http://s/b.png\">"},
      {"<img src=\"file:///D:\\y\\c.gif\">", {"file:///D:\\y\\c.gif"}, "<img src=\"file:///c.gif\">"},
      {"<img src=\"\\\\srv\\d.gif\">", {"\\\\srv\\d.gif"}, "<img src=\"\\\\srv\\d.gif\">"},
  };
  for (const auto& p : paginas)
    EXPECT_EQ(sales::EmbeddImage1(QString::fromLatin1(p.html), p.imagens), QString::fromLatin1(p.esperado)) << p.html;
}

TEST_F(Analise, TheDueNoticeGoesToEachAddressOnceEveryAddressIsAMailAddress) {
  // A mail server inside the test that keeps what it receives. Its port is put into the company's
  // SMTP setting below, so it has to exist before that setting is written.
  testsupport::SmtpPeer peer;
  common::IssuingCompany& e = common::empresa();
  e.nomeempresa = QStringLiteral("Extintores Modelo");
  e.emailempresa = QStringLiteral("vendas@extintores.com.br");
  e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  const db::Connection& mail = key(QStringLiteral("BANCMAIL"));
  for (const char* a : {"a@x.com", "b@x.com", "c@x.com"})
    mail.execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00001', ?, 1)"), {QString::fromLatin1(a)});
  abre();
  // Fills recipient, subject and body before each click, so a refused attempt leaves nothing
  // behind for the next one.
  const auto envia = [&](const char* para, const char* assunto) {
    f->txtTo->setText(QString::fromLatin1(para));
    f->txtSubject->setText(QString::fromLatin1(assunto));
    f->Editor->setPlainText(QStringLiteral("Seus extintores vencem este mês."));
    f->CommandXPFree10_Click();
  };
  const auto arquivados = [&] {
    return mail.scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL ENVIADO]")).toInt();
  };
  const struct {
    const char* para;
    const char* assunto;
    const char* mensagem;
  } recusas[] = {{"   ", "Aviso", "Email Invalido!"},
                 {"Pergunte o email para o cliente", "Aviso", "Email Invalido!"},
                 {"a@x.com;sem-arroba", "Aviso", "Email Invalido!"},
                 {"a@x.com", "", "Entre o Assunto por Favor"}};
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.para);
    h.dialogs().expectMessage(QString::fromUtf8(r.mensagem));
    envia(r.para, r.assunto);
  }
  EXPECT_EQ(arquivados(), 0);
  EXPECT_TRUE(peer.messages().isEmpty());

  h.dialogs().expectMessage(QStringLiteral("Pronto Email(s) Enviado(s) Para Caixa de Saida do Outlook!"));
  // Split at the semicolons this gives five pieces, two of them empty. The empty ones are skipped
  // instead of being refused, leaving three recipients.
  envia("a@x.com;;b@x.com;c@x.com;", "Vencimento de Seus Extintores");
  const QStringList recebidas = peer.messages();
  // Three separate messages, not one with three recipients. The size is asserted before the loop
  // indexes into the list.
  ASSERT_EQ(recebidas.size(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(recebidas[i].contains(QStringLiteral("Seus extintores vencem")));
  EXPECT_EQ(arquivados(), 3);
  // Every archived row must also be marked as sent, so the total and the marked count are both 3.
  EXPECT_EQ(mail.scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL ENVIADO] WHERE ENVIADO = TRUE")).toInt(), 3);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The run's procedures as stand-ins that log their calls; `falha` fails.
class Corrida : public Analise {
 protected:
  // Names in the order the procedures were called. A body adds its name before doing anything
  // else, so a procedure that fails is in the list too.
  QStringList chamadas;
  // Read when a procedure runs, not when it is registered, so a test may set it after SetUp. Left
  // unset, it matches no procedure.
  QString falha;
  void SetUp() override {
    Analise::SetUp();
    // The run has two lists of procedures, one for the last service order alone and one for all
    // orders. Both are registered so that either answer works; a procedure in both lists is added
    // twice but still logs once per call.
    for (bool ultima : {true, false})
      for (const sales::ChamadaAnalise& c : sales::procedimentosdaanalise(ultima)) {
        const QString nome = QString::fromLatin1(c.procedimento);
        const QString catalogo = key(QString::fromLatin1(c.chave)).catalog();
        // Registered under the catalog behind the call's key, since a procedure is looked up by
        // catalog and name. The body keeps a pointer to this fixture and is meant for use while
        // the test runs.
        db::procedures().add(catalogo, nome, {}, [this, nome](db::ProcedureCall& call) {
          chamadas << nome;
          // This body and the next are the ones that touch data: one empties the register, the
          // other puts in two rows with months 7 and 12. They give the run something to convert
          // and a failed run something to undo.
          if (nome == QLatin1String("LIMPAR_PRODUTOS_DOS_CLIENTES1"))
            call.connection().execute(QStringLiteral("DELETE FROM [PRODUTOS DOS CLIENTES]"));
          if (nome == QLatin1String("ANEXA_AVULSOS_EM_PRODUTOS_DOS_CLIENTES"))
            call.connection().execute(QStringLiteral("INSERT INTO [PRODUTOS DOS CLIENTES] ([CODIGO DO CLIENTE], "
                                                     "[VENCIMENTO RECARGA]) VALUES ('00001', '7'), ('00002', '12')"));
          // Thrown last, after the body's own changes, so a failure also has to undo the work of
          // the step that failed.
          if (nome == falha) throw db::DbError(db::err::CommandError, QStringLiteral("falhou"));
        });
      }
  }
  // Months in order of client code, so each position in an expected list belongs to a known
  // client.
  QStringList meses() {
    QStringList r;
    db::RecordSet rs = bnc7().query(
        QStringLiteral("SELECT [VENCIMENTO RECARGA] FROM [PRODUTOS DOS CLIENTES] ORDER BY [CODIGO DO CLIENTE]"));
    for (int i = 0; i < rs.count(); ++i) r << rs.valueAt(i, 0).toString();
    return r;
  }
  int analises() { return key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM [analise]")).toInt(); }
  // Queues the answers for one run. After vbNo to the first question the second is not asked, so
  // the caller passes nullopt; queuing it anyway would leave an expectation unused.
  void pergunta(int primeira, std::optional<int> ultima) {
    h.dialogs().expectQuestion(QStringLiteral("Este Procedimento Realizará a Transferência Analítica"),
                               ui::ScriptedDialogs::Contains)
        .answer(primeira);
    if (ultima) h.dialogs().expectQuestion(QStringLiteral("Utilizar Somente a Última O.S. do Cliente?")).answer(*ultima);
  }
};

TEST_F(Corrida, TheRunCallsItsProceduresInOrderAndLogsItself) {
  equipamento("00003", "05");
  abre();
  // Declining the first question must stop the run before any procedure is called.
  pergunta(ui::vbNo, std::nullopt);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(chamadas.isEmpty());

  pergunta(ui::vbYes, ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("   F I M ! ! !  \rRegistros Analizados / Sintetizados e Transferidos!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(chamadas, (QStringList{"LIMPAR_PRODUTOS_DOS_CLIENTES1", "LIMPA_TABELA_ERROS", "LIMPA_TABELA_UNICOS",
                                   "LIMPA_PREVIA", "ANEXA_AVULSOS_EM_PRODUTOS_DOS_CLIENTES", "LIMPAULTIMAS", "ULTIMAS_OSS",
                                   "PREVIA_NOVA_HIDRO1", "eliminaprodutos", "ANEXA_PRODUTOS_DOS_CLIENTES",
                                   "ATUALIZADESCRICAO"}));
  // The old May row of 00003 is gone. The inserted 7 comes back as 07 while 12 stays; the logging
  // bodies do not pad it, so the run itself does. The two-digit form is what the month filter
  // compares with.
  EXPECT_EQ(meses(), (QStringList{"07", "12"}));
  EXPECT_EQ(analises(), 1);
  // The run writes one row about itself and shows it in the grid, while the due list is left empty
  // until it is filled again.
  EXPECT_EQ(f->DataGrid1->recordset()->count(), 1);
  EXPECT_EQ(f->ListView1->count(), 0);

  chamadas.clear();
  // Answering no to the last-order question switches to the other list: PREVIA_NOVA_HIDRO is
  // called and ULTIMAS_OSS is not. The log was cleared above so that calls of the first run cannot
  // satisfy the check, whereas the analysis rows add up to 2.
  pergunta(ui::vbYes, ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("   F I M ! ! !  \rRegistros Analizados / Sintetizados e Transferidos!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(chamadas.contains(QStringLiteral("PREVIA_NOVA_HIDRO")));
  EXPECT_FALSE(chamadas.contains(QStringLiteral("ULTIMAS_OSS")));
  EXPECT_EQ(analises(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Corrida, AFailedStepLeavesTheRegisterAsItWas) {
  equipamento("00003", "05");
  // This step comes after the register was emptied and refilled, as the call order in the previous
  // test shows. Getting the month 05 back therefore proves a rollback and not just an early stop.
  falha = QStringLiteral("eliminaprodutos");
  abre();
  pergunta(ui::vbYes, ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Erro: "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_EQ(meses(), QStringList{"05"});
  EXPECT_EQ(analises(), 0);
  // The next procedure in the list must not be called once a step has thrown.
  EXPECT_FALSE(chamadas.contains(QStringLiteral("ANEXA_PRODUTOS_DOS_CLIENTES")));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Corrida, ASecondStationIsToldAndNothingRuns) {
  equipamento("00003", "05");
  // A connection of its own plays the other station. It is declared before the lock, so at the end
  // of the test the lock is destroyed first, while its connection still exists.
  auto outra = testDatabase().connect();
  db::StagingLock delas(*outra, 0);
  abre();
  pergunta(ui::vbYes, ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Outra estação"), ui::ScriptedDialogs::Contains);
  // Both questions are still asked and answered, but the run finds the lock taken: no procedure is
  // called and the register keeps its row.
  f->CommandXPFree1_Click();
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(meses(), QStringList{"05"});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The due list's prints stage the month's clients of a city, of one of its
// districts, or every one, on the register's key and on the quotes' key.
TEST_F(Analise, TheInspectionListsStageTheMonthsClientsOfACityOrDistrict) {
  testsupport::installProgramTables({{"mestre2", "PRODUTOS DOS CLIENTES"}, {"mestre2", "CLIENTES TEMP"}});
  // The real procedures go into a local registry first, and just the three needed here are copied
  // to the global one that the form and executaprocedure use.
  db::ProcedureRegistry reais;
  workshop::registerProcedures(reais);
  for (const auto& [catalogo, nome] : {std::pair{"ORCAMENTOS", "EXPORTA_MES_DE_CLIENTE"},
                                       {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSN1"},
                                       {"ORCAMENTOS", "EXPORTA_CLIENTES_ORCAMENTOSN"}}) {
    const db::Procedure* real = reais.find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
    // Asserted because the next line reads through the pointer; the name is printed so that a
    // missing procedure can be told from the other two.
    ASSERT_NE(real, nullptr) << nome;
    db::procedures().add(real->catalog, real->name, real->params, real->body);
  }
  equipamento("00001", "03");
  equipamento("00002", "03");
  // Lives in CENTRO of SANTOS like 00001, but is due in May. It must be missing from the CENTRO
  // case and from the case without a city.
  equipamento("00003", "05");
  equipamento("00123", "03");
  struct Caso {
    const char* chave;
    const char* procedimento;
    common::ProcedureValues valores;
    QStringList clientes;
  };
  // City and district must both match: SÃO PAULO with CENTRO gives nobody. Case and a trailing
  // blank do not count, so "santos " with gonzaga finds 00002. Called without values, the
  // procedure on BNC7 takes every client of the month.
  const Caso casos[] = {
      {"BNC", "EXPORTA_CLIENTES_ORCAMENTOSN1", {QStringLiteral("SANTOS"), QStringLiteral("CENTRO")}, {"00001"}},
      {"BNC", "EXPORTA_CLIENTES_ORCAMENTOSN1", {QStringLiteral("santos "), QStringLiteral("gonzaga")}, {"00002"}},
      {"BNC", "EXPORTA_CLIENTES_ORCAMENTOSN1", {QStringLiteral("SÃO PAULO"), QStringLiteral("CENTRO")}, {}},
      {"BNC7", "EXPORTA_CLIENTES_ORCAMENTOSN", {QStringLiteral("SÃO PAULO")}, {"00123"}},
      {"BNC7", "EXPORTA_CLIENTES_ORCAMENTOSN", {}, {"00001", "00002", "00123"}},
  };
  for (const Caso& c : casos) {
    // Emptied before each case, so that clients staged by one case cannot be counted in the next.
    bnc().execute(QStringLiteral("DELETE FROM mestre2.[CLIENTES TEMP]"));
    // Has to come first: the client procedure is given no month and works from the equipment this
    // call stages for 03. That is how 00003, due in May, stays out.
    ASSERT_TRUE(common::executaprocedure(QStringLiteral("BNC7"), QStringLiteral("EXPORTA_MES_DE_CLIENTE"), {QStringLiteral("03")}));
    ASSERT_TRUE(common::executaprocedure(QString::fromLatin1(c.chave), QString::fromLatin1(c.procedimento), c.valores))
        << c.procedimento;
    QStringList clientes;
    db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT [CODIGO DO CLIENTE] FROM mestre2.[CLIENTES TEMP] ORDER BY [CODIGO DO CLIENTE]"));
    for (int i = 0; i < rs.count(); ++i) clientes << rs.valueAt(i, 0).toString();
    EXPECT_EQ(clientes, c.clientes) << c.procedimento << ' ' << c.valores.size();
  }
}

// The labels and reports of the due list, each procedure recorded with the
// key it ran on and its values and then doing its real work; what was
// asked of the print dialog, and the report rendered as a PDF.
class Impressoes : public Analise {
 protected:
  // One entry per call, made of key, name and values, such as "BNC7 enviaclientes(00001, 03)". The
  // key is part of it because some names exist in two catalogs.
  QStringList chamadas;
  // A copy of what the form asked of the print dialog, plus the text of the rendered report, kept
  // for checks after the dialog has closed.
  struct Pedido {
    QString modelo, titulo, selecao, formula1, pdf;
  };

  void SetUp() override {
    Analise::SetUp();
    testsupport::installProgramTables({{"mestre2", "PRODUTOS DOS CLIENTES"},
                                       {"mestre2", "CLIENTES TEMP"},
                                       {"mestre2", "ORCAMENTOS"},
                                       {"mestre", "CLIENTES DE ORCAMENTO FX"},
                                       {"mestre1", "SERVICOS"}});
    db::ProcedureRegistry reais;
    registers::registerProcedures(reais);
    sales::registerProcedures(reais);
    workshop::registerProcedures(reais);
    const char* const nomes[][2] = {
        {"ORCAMENTOS", "ATUALIZADESCRICAO"},  {"mestre1", "EXCLUI_CLIENTES_TEMP"},
        {"ORCAMENTOS", "EXPORTA_MES_DE_CLIENTE"}, {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSM"},
        {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSN"}, {"ORCAMENTOS", "EXPORTA_CLIENTES_ORCAMENTOSN"},
        {"mestre1", "EXPORTA_CLIENTES_ORCAMENTOSN1"}, {"mestre", "ATUALIZACLIENTESFX"},
        {"mestre2", "ATUALIZACLIENTESFXA"},   {"ORCAMENTOS", "enviaclientes"},
        {"ORCAMENTOS", "enviaclientes1"},     {"ORCAMENTOS", "enviaclientes2"},
        {"ORCAMENTOS", "enviaclientesA"},     {"ORCAMENTOS", "enviaclientes1A"},
        {"ORCAMENTOS", "enviaclientes2A"}};
    // A bare form takes the name of the print dialog, so the form under test can open it and the
    // scripted dialog can step in.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    for (const auto& [catalogo, nome] : nomes) {
      const db::Procedure* real = reais.find(QString::fromLatin1(catalogo), QString::fromLatin1(nome));
      ASSERT_NE(real, nullptr) << nome;
      // Wraps the real body: it logs the call and then does the work. The body is captured by copy
      // because the local registry it came from ends with SetUp, long before the test calls it.
      db::procedures().add(real->catalog, real->name, real->params, [this, corpo = real->body, nome](db::ProcedureCall& c) {
        QStringList valores;
        for (int i = 0; i < c.count(); ++i) valores << c.value(i).toString();
        chamadas << QStringLiteral("%1 %2(%3)")
                        .arg(c.connection().key().toUpper(), QString::fromLatin1(nome), valores.join(QStringLiteral(", ")));
        corpo(c);
      });
    }
    testsupport::umvendedor(QStringLiteral("00016"), QStringLiteral("JOAO"));
    testsupport::umvendedor(QStringLiteral("00017"), QStringLiteral("MARIA"));
    testsupport::umcliente(QStringLiteral("00004"), QStringLiteral("ECO FORNOS"), [](registers::FichaCliente& c) {
      c.cidade = QStringLiteral("SANTA BÁRBARA D'OESTE");
      c.bairro = QStringLiteral("VILA");
      c.vendedor = QStringLiteral("00017");
    });
    testsupport::umservico(QStringLiteral("R0001"), QStringLiteral("RECARGA PQS 4 KG"),
                           [](registers::FichaServico& f) { f.valor[1] = QStringLiteral("25,00"); });
    // ACME has two units, which tells one label per client from one report line per unit. With
    // quantity 2 for each row and a price of 25,00, its two rows make 100,00, the amount looked
    // for in the fixed quotes report.
    equipamento("00001", "03");
    equipamento("00001", "03");
    equipamento("00002", "03", true);  // followed up already
    equipamento("00004", "03", {}, "00017");
    equipamento("00123", "05");
    // Comes after the inserts, since equipamento() stores no quantity and this update reaches just
    // the rows already there.
    bnc7().execute(QStringLiteral("UPDATE [PRODUTOS DOS CLIENTES] SET QUANTIDADE = 2"));
    key(QStringLiteral("BANCMAIL"))
        .execute(QStringLiteral("INSERT INTO [Emails] (codigo, email, tipo) VALUES ('00001', 'acme@x.com', 1)"));
  }

  // The next print dialog, rendering the report asked for into `saida`.
  void imprime(Pedido& saida) {
    // The report is rendered while the dialog is open, from the request and the staged rows as
    // they stand at that moment. The result is written through a reference, so the caller's Pedido
    // must outlive the click that opens the dialog.
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&saida](ui::FormBase&) {
      const common::ReportRequest& r = common::relatorio();
      saida = {r.nomerelatorio, r.titulorelatorio, r.formulaselecao, r.formula1, {}};
      saida.pdf = testsupport::textoimpresso(r.nomerelatorio, r.formulaselecao, {}, {r.formula1});
    });
  }
  // The first column of a query as texts; the order is whatever the SQL asks for.
  QStringList coluna(const db::Connection& c, const char* sql) {
    QStringList r;
    db::RecordSet rs = c.query(QString::fromUtf8(sql));
    for (int i = 0; i < rs.count(); ++i) r << rs.valueAt(i, 0).toString();
    return r;
  }
};

TEST_F(Impressoes, LabelsAndTheFixedQuotesReportStageTheClientsOfTheBoxes) {
  abre();
  // A leftover row in the staging table. The first case, with a blank client and no month, calls
  // no procedure but still expects this table empty, so the form clears it before it looks at the
  // boxes.
  key(QStringLiteral("BNC3")).execute(QStringLiteral("INSERT INTO [ORCAMENTOS] ([CODIGO DO CLIENTE]) VALUES ('99999')"));
  struct Caso {
    bool relatorio;
    const char* cliente;
    int mes;  // index of the month box, -1 none
    QStringList chamadas;
    QStringList estagiados;  // the clients staged for the template
    const char* mostra;      // printed, nullptr: nothing printed
  };
  // The boxes decide the procedure: code and month give enviaclientes, a name alone
  // enviaclientes1, a month alone enviaclientes2. The report uses the variants ending in A and
  // stages on BNC3. For March the labels hold 00001 once, the report twice, once per unit.
  const Caso casos[] = {
      {true, "  ", -1, {}, {}, nullptr},
      {false, "", -1, {}, {}, nullptr},
      {false, "00001", 2, {"BNC7 enviaclientes(00001, 03)", "BNC1 ATUALIZACLIENTESFX()"}, {"00001"}, "ACME"},
      // BETA D'ÁGUA's equipment has been followed up.
      {false, "D'ÁGUA", -1, {"BNC7 enviaclientes1(D'ÁGUA)", "BNC1 ATUALIZACLIENTESFX()"}, {}, ""},
      {false, "ECO", -1, {"BNC7 enviaclientes1(ECO)", "BNC1 ATUALIZACLIENTESFX()"}, {"00004"}, "ECO FORNOS"},
      {false, "", 2, {"BNC7 enviaclientes2(03)", "BNC1 ATUALIZACLIENTESFX()"}, {"00001", "00004"}, "ECO FORNOS"},
      {true, "", 2, {"BNC7 enviaclientes2A(03)", "BNC3 ATUALIZACLIENTESFXA()"}, {"00001", "00001", "00004"}, "100,00"},
      {true, "ACME", -1, {"BNC7 enviaclientes1A(ACME)", "BNC3 ATUALIZACLIENTESFXA()"}, {"00001", "00001"}, "ACME"},
  };
  for (const Caso& c : casos) {
    chamadas.clear();
    f->Text1->setText(QString::fromUtf8(c.cliente));
    f->Combo1->setCurrentIndex(c.mes);
    Pedido pedido;
    // The dialog is queued just for cases that print; in the others an expectation would stay
    // unused and fail the check at the end.
    if (c.mostra) imprime(pedido);
    (c.relatorio ? f->CommandXPFree3 : f->CommandXPFree2)->click();
    EXPECT_EQ(chamadas, c.chamadas) << c.cliente;
    const QStringList estagiados =
        c.relatorio ? coluna(key(QStringLiteral("BNC3")), "SELECT [CODIGO DO CLIENTE] FROM [ORCAMENTOS] ORDER BY [CODIGO DO CLIENTE]")
                    : coluna(key(QStringLiteral("BNC1")),
                             "SELECT [CODIGO DO CLIENTE] FROM [CLIENTES DE ORCAMENTO FX] ORDER BY [CODIGO DO CLIENTE]");
    // The label table is not compared when nothing is printed; the report table is compared in
    // every case because it is cleared even then.
    if (c.mostra || c.relatorio) {
      EXPECT_EQ(estagiados, c.estagiados) << c.cliente;
    }
    if (!c.mostra) continue;
    EXPECT_EQ(pedido.modelo, c.relatorio ? QStringLiteral("ORCAMENTX") : QStringLiteral("etiqueta"));
    EXPECT_EQ(pedido.titulo, c.relatorio ? QStringLiteral("Orçamentos Fixos") : QStringLiteral("Etiquetas de Clientes"));
    EXPECT_TRUE(pedido.selecao.isEmpty());
    EXPECT_TRUE(pedido.pdf.contains(QString::fromUtf8(c.mostra))) << c.cliente << pedido.pdf.toStdString();
    if (QLatin1String(c.cliente) == QLatin1String("00001")) {
      // The staged client without a mail address of its own took its contact's.
      EXPECT_EQ(coluna(key(QStringLiteral("BNC1")), "SELECT [ENDEREÇO E MAIL] FROM [CLIENTES DE ORCAMENTO FX]"),
                QStringList{"acme@x.com"});
    }
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The due list's labels carry each client's address as the client register
// holds it: street and number, district, city and state, CEP; a page of
// them printed shows each part, so that the labels can be posted.
TEST_F(Impressoes, TheLabelsCarryTheClientsAddressAsTheRegisterHoldsIt) {
  testsupport::umcliente(QStringLiteral("00005"), QStringLiteral("POSTO DAS ACÁCIAS"), [](registers::FichaCliente& c) {
    c.endereco = QStringLiteral("RUA DAS ACÁCIAS");
    c.numero = QStringLiteral("1234");
    c.bairro = QStringLiteral("JARDIM BOTÂNICO");
    c.cidade = QStringLiteral("RIBEIRÃO PRETO");
    c.estado = QStringLiteral("SP");
    c.cep = QStringLiteral("14020-260");
    c.responsavel = QStringLiteral("MARTA");
  });
  // Without an equipment row due in the month the client would not be staged, however complete its
  // address is.
  equipamento("00005", "03");
  abre();
  f->Text1->setText(QStringLiteral("00005"));
  f->Combo1->setCurrentIndex(2);
  Pedido pedido;
  imprime(pedido);
  f->CommandXPFree2->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const db::RecordSet rs = key(QStringLiteral("BNC1")).query(
      QStringLiteral("SELECT [ENDEREÇO], NUMERO, BAIRRO, CIDADE, ESTADO, CEP FROM [CLIENTES DE ORCAMENTO FX]"));
  ASSERT_EQ(rs.count(), 1);
  QStringList staged;
  for (int i = 0; i < 6; ++i) staged << rs.valueAt(0, i).toString();
  EXPECT_EQ(staged, (QStringList{"RUA DAS ACÁCIAS", "1234", "JARDIM BOTÂNICO", "RIBEIRÃO PRETO", "SP", "14020-260"}));
  // The printed form differs from the stored columns: street and number are joined by a blank,
  // city and state by a hyphen, and CEP, contact and code get their captions. These joined texts
  // show that the template, and not just the staging, is right.
  for (const char* parte : {"POSTO DAS ACÁCIAS", "RUA DAS ACÁCIAS 1234", "JARDIM BOTÂNICO", "RIBEIRÃO PRETO - SP", "CEP 14020-260",
                            "A/C: MARTA", "Cód.: 00005"})
    EXPECT_TRUE(pedido.pdf.contains(QString::fromUtf8(parte))) << parte << "\n" << pedido.pdf.toStdString();
}

TEST_F(Impressoes, ThePanelPrintsTheMonthOfACityADistrictOrASalesman) {
  abre();
  const QString mes = QStringLiteral("{PRODUTOS DOS CLIENTES.VENCIMENTO RECARGA} ='03'");
  const QString referente = QStringLiteral("relat='REFERENTE MES ..: 03'");
  // The steps every print of the panel begins with: refresh the descriptions, empty the staged
  // clients, stage the month. Each case adds one more call, which picks the clients.
  const QString prefixo = QStringLiteral("BNC7 ATUALIZADESCRICAO()|BNC EXCLUI_CLIENTES_TEMP()|BNC7 EXPORTA_MES_DE_CLIENTE(03)|");
  struct Caso {
    bool vendedor;
    const char* entrada;  // the city or salesman entry
    const char* bairro;
    bool todos;
    int formato;
    QString etapas;  // after the month's staging
    const char* modelo;
    QString selecao, formula1;
    const char* mostra;
  };
  // The apostrophe is doubled in the report's selection but passed as it is to the procedure. With
  // the box for all ticked, the month leaves the selection and the template changes, yet staging
  // and heading still use 03. Format 2 for a salesman passes no code, so ECO FORNOS, a client of
  // 00017, is printed with 00016 chosen.
  const Caso casos[] = {
      {false, "SANTA BÁRBARA D'OESTE", "", false, 0, "BNC7 EXPORTA_CLIENTES_ORCAMENTOSN(SANTA BÁRBARA D'OESTE)", "hidropr1",
       mes + QStringLiteral(" and {CADASTRO DE CLIENTES.CIDADE} ='SANTA BÁRBARA D''OESTE'"), referente, "ECO FORNOS"},
      {false, "SANTOS", "CENTRO", true, 0, "BNC EXPORTA_CLIENTES_ORCAMENTOSN1(SANTOS, CENTRO)", "hidropr5",
       QStringLiteral(" {CADASTRO DE CLIENTES.CIDADE} ='SANTOS'"), referente, "ACME"},
      {false, "SANTOS", "", true, 1, "BNC EXPORTA_CLIENTES_ORCAMENTOSN(SANTOS)", "hidroprb",
       QStringLiteral(" {CADASTRO DE CLIENTES.CIDADE} ='SANTOS'"), referente, "ACME"},
      {true, "00017-MARIA", "", false, 1, "BNC EXPORTA_CLIENTES_ORCAMENTOSM(00017)", "hidropr1", mes, {}, "ECO FORNOS"},
      {true, "00016-JOAO", "", false, 2, "BNC EXPORTA_CLIENTES_ORCAMENTOSM()", "hidroeti", {}, {}, "ECO FORNOS"},
  };
  for (const Caso& c : casos) {
    (c.vendedor ? f->CommandXPFree15 : f->CommandXPFree13)->click();
    ASSERT_TRUE(f->vbx->isVisible());
    // The district box belongs to the city print and is hidden when the panel is opened for a
    // salesman.
    EXPECT_EQ(f->Combo7->isVisibleTo(f->vbx), !c.vendedor);
    const int i = f->Combo5->findText(QString::fromUtf8(c.entrada));
    // Asserted so that an entry missing from the box is reported by name, instead of -1 clearing
    // the box and the case failing later for another reason.
    ASSERT_GE(i, 0) << c.entrada;
    f->Combo5->setCurrentIndex(i);
    f->Combo5_Click();
    f->Combo7->setEditText(QString::fromUtf8(c.bairro));
    f->Combo4->setCurrentIndex(2);
    f->Check5->setChecked(c.todos);
    f->RadiobuttonXPFree2[c.formato]->setChecked(true);
    // Cleared just before the print, so calls made while the panel was being opened and filled do
    // not count.
    chamadas.clear();
    Pedido pedido;
    imprime(pedido);
    f->CommandXPFree14->click();
    EXPECT_EQ(chamadas.join(u'|'), prefixo + c.etapas) << c.entrada;
    EXPECT_EQ(pedido.modelo, QString::fromLatin1(c.modelo));
    EXPECT_EQ(pedido.titulo, QStringLiteral("Relatório de Inspeção Mensal"));
    EXPECT_EQ(pedido.selecao, c.selecao);
    EXPECT_EQ(pedido.formula1, c.formula1);
    EXPECT_TRUE(pedido.pdf.contains(QString::fromUtf8(c.mostra))) << c.modelo << pedido.pdf.toStdString();
    // A finished print closes the panel and empties its status label, leaving both ready for the
    // next case.
    EXPECT_FALSE(f->vbx->isVisible());
    EXPECT_TRUE(f->Label29->text().isEmpty());
  }
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Impressoes, ASalesmanNotRegisteredStagesNothingAndKeepsThePanelOpen) {
  abre();
  f->CommandXPFree15_Click();
  // Typed and not picked, since a salesman who is not registered cannot be chosen from the list.
  f->Combo5->setEditText(QStringLiteral("00099-NINGUEM"));
  chamadas.clear();
  h.dialogs().expectMessage(QStringLiteral("Vendedor Não cadastrado!"));
  f->CommandXPFree14_Click();
  f->Combo5->setEditText(QString());
  h.dialogs().expectMessage(QStringLiteral("Selecione Um Vendedor!"));
  f->CommandXPFree14_Click();
  // Not even the common first steps ran, so the salesman is checked before anything is staged. The
  // panel stays open for a correction, with the hint from the second refusal.
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_TRUE(f->vbx->isVisible());
  EXPECT_EQ(f->Label29->text(), QStringLiteral("Especificar o Vendedor"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// "Transferir Agora" against the central server, a second database of the
// test cluster: ticked clients are written again, unticked ones taken out,
// and a client whose insert the server refuses keeps its old row.
class Transferencia : public Analise {
 protected:
  // Null until central() is called. A test without a central server leaves it so, and resetting it
  // in TearDown then does nothing.
  std::unique_ptr<testsupport::TestDatabase> central_;
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    central_.reset();
    common::resetInstalacao();
    Analise::TearDown();
  }
  void central() {
    central_ = salestest::centraltrelvix();
    auto d = central_->connect();
    // The server refuses a client named DELTA.
    d->executeNative(QStringLiteral(R"(ALTER TABLE "quilmar1"."clientestrelvix" ADD CHECK (nome <> 'DELTA'))"));
    // DELTA VELHO passes the new check, which refuses exactly DELTA. The second row with code
    // 00002 belongs to company E2 and must survive when this company's 00002 is taken out.
    d->executeNative(QStringLiteral(
        R"(INSERT INTO "quilmar1"."clientestrelvix" (codigo, nome, cnpj, empresa) VALUES ('00001', 'VELHO', '111', '12345678000190'),
           ('00002', 'BETA', '222', '12345678000190'), ('00123', 'DELTA VELHO', '333', '12345678000190'), ('00002', 'OUTRA', '222', 'E2'))"));
  }
  // Ordered by company and then by code, so the row of E2 comes last; a missing phone is shown as
  // a hyphen.
  QStringList nocentral() {
    const db::Rows r = central_->connect()->selectNative(QStringLiteral(
        R"(SELECT codigo || ' ' || nome || ' ' || empresa || ' ' || COALESCE(fone, '-') FROM "quilmar1"."clientestrelvix" ORDER BY empresa, codigo)"));
    QStringList l;
    for (const QVariant& v : r.values) l << v.toString();
    return l;
  }
};

TEST_F(Transferencia, TheListedClientsFollowTheirTicksAndAFailureKeepsTheOldRow) {
  // The setup uses native PostgreSQL statements, so on another backend the test is skipped before
  // central() runs.
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "the central server is PostgreSQL: tested on the PostgreSQL pass";
  central();
  // The company is keyed by its CNPJ's digits, however it was typed.
  common::empresa().cnpjpadrao = QStringLiteral("12.345.678/0001-90");
  for (const auto& [codigo, cnpj] : {std::pair{"00001", "111"}, {"00002", "222"}, {"00123", "333"}})
    bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET CGC = ?, [DDD 1] = ' 021 ', [TELEFONE 1] = '5555' "
                                 "WHERE [CODIGO DO CLIENTE] = ?"),
                  {QString::fromLatin1(cnpj), QString::fromLatin1(codigo)});
  for (const char* c : {"00001", "00002", "00123"}) equipamento(c, "03");
  // Ticked before the list is filled, so the lines of 00001 and 00123 start ticked and the one of
  // 00002 does not.
  sales::gravaweb(bnc(), QStringLiteral("00001"), true);
  sales::gravaweb(bnc(), QStringLiteral("00123"), true);
  abre();
  f->Combo1->setCurrentIndex(2);
  processa();
  ASSERT_EQ(f->ListView1->count(), 3);
  h.dialogs().expectMessage(QStringLiteral("Pronto!! Não foram transferidos os clientes: 00123"));
  // 00001 is ticked, so VELHO is replaced by ACME. 00002 is not, so its row for this company goes.
  // 00123 is ticked but its new row is refused, so the removal of the old one must be undone with
  // it: DELTA VELHO remains, and the message names the client.
  f->Command1_Click();
  EXPECT_EQ(nocentral(), (QStringList{"00001 ACME 12345678000190 025555", "00123 DELTA VELHO 12345678000190 -", "00002 OUTRA E2 -"}));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Transferencia, WithoutACentralServerNothingIsSent) {
  abre();
  // central() is not called here, so there is no server to reach. The form must say so in a single
  // message and not report a finished transfer.
  h.dialogs().expectMessage(QStringLiteral("O servidor central não está configurado"), ui::ScriptedDialogs::Contains);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The run with its real procedures over a small fixture: quotes, and the
// units of two service orders of one client.
class CorridaReal : public Analise {
 protected:
  QString falha;  // the procedure that fails, after its work
  void SetUp() override {
    Analise::SetUp();
    testsupport::installProgramTables({{"ORCAMENTOS", "DADOS ORC AVULSOS"},
                                       {"ORCAMENTOS", "XPRODUTOS ORC AVULSO"},
                                       {"mestre1", "SERVICOS"},
                                       {"mestre3", "PREVIA NOVA HIDRO"},
                                       {"mestre3", "CILINDROS COM ERRO"},
                                       {"mestre3", "ULTIMAS OS"},
                                       {"ORCAMENTOS", "CILINDROS UNICOS"}});
    db::ProcedureRegistry reais;
    registers::registerProcedures(reais);
    sales::registerProcedures(reais);
    // Both lists are joined, so a procedure may come up twice. That does no harm: the body is
    // taken from the local registry each time, so the second registration wraps the real procedure
    // and not the first wrapper.
    std::vector<sales::ChamadaAnalise> todas = sales::procedimentosdaanalise(true);
    for (const sales::ChamadaAnalise& c : sales::procedimentosdaanalise(false)) todas.push_back(c);
    for (const sales::ChamadaAnalise& c : todas) {
      const QString nome = QString::fromLatin1(c.procedimento);
      const db::Procedure* real = reais.find(key(QString::fromLatin1(c.chave)).catalog(), nome);
      ASSERT_NE(real, nullptr) << c.procedimento;
      // The real body runs before the failure is thrown, so a test that sets falha leaves real
      // rows written for the rollback to remove.
      db::procedures().add(real->catalog, real->name, real->params, [this, nome, corpo = real->body](db::ProcedureCall& call) {
        corpo(call);
        if (nome == falha) throw db::DbError(db::err::CommandError, QStringLiteral("falhou"));
      });
    }
    testsupport::umservico(QStringLiteral("10025"), QStringLiteral("EXTINTOR PQS 4 KG"));
    testsupport::umservico(QStringLiteral("10026"), QStringLiteral("EXTINTOR CO2 6 KG"));
    // Quotes: ACME's powder units in July 2025, again in March 2026, and its
    // CO2 units; BETA's powder units in December.
    const auto orcamento = [this](const char* numero, const char* cliente, QDate dia, const char* servico, double quantidade) {
      // Writes a quote as one header row and one product row. The quote number ties the two
      // together, and the date in the header is what makes one quote later than another.
      bnc7().execute(QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], [DATADE EMISSAO]) "
                                    "VALUES (?, ?, ?)"),
                     {QString::fromLatin1(numero), QString::fromLatin1(cliente), QDateTime(dia, QTime(9, 0))});
      bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, QUANTIDADE) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(numero), QString::fromLatin1(servico), quantidade});
    };
    orcamento("0000125001", "00001", QDate(2025, 7, 10), "10025", 3);
    orcamento("0000126001", "00001", QDate(2026, 3, 2), "10025", 4);
    orcamento("0000126002", "00001", QDate(2026, 3, 2), "10026", 1);
    orcamento("0000225001", "00002", QDate(2025, 12, 1), "10025", 2);
    // ACME's test reports: two orders; unit F-1 came in both (the later
    // entry counts), F-2 once, F-3 with no recharge month; one unit of CO2.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral(
            "INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO DO CLIENTE], [CODIGO EXTINTOR], [NUMERO FABRICANTE], "
            "[PROXIMA INSP/REC], [PROXIMO TESTE]) VALUES ('000012501', '00001', '10026', 'F-1', '05/2025', '05/2029'), "
            "('000012601', '00001', '10026', 'F-1', '09/2026', '05/2029'), "
            "('000012601', '00001', '10026', 'F-2', '09/2026', '01/2030'), "
            "('000012501', '00001', '10026', 'F-9', '04/2026', '01/2030'), "
            "('000012601', '00001', '10026', 'F-3', '', NULL)"));
  }
  // One text per register row, with its seven columns joined by blanks and a hyphen for a missing
  // year. The order includes month and year, so units that differ just in those still come in a
  // fixed order.
  QStringList produtos() {
    QStringList r;
    db::RecordSet rs = bnc7().query(QStringLiteral(
        "SELECT [CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], COALESCE([DATA VENCIMENTO], '-'), QUANTIDADE, Descricao, "
        "[Nome cliente] FROM [PRODUTOS DOS CLIENTES] ORDER BY [CODIGO DO CLIENTE], SERVICO, [VENCIMENTO RECARGA], [DATA VENCIMENTO]"));
    for (int i = 0; i < rs.count(); ++i) {
      QStringList l;
      for (int c = 0; c < 7; ++c) l << rs.valueAt(i, c).toString();
      r << l.join(u' ');
    }
    return r;
  }
  // Answers both questions and starts the run. The closing message is compared by a part of its
  // text, so the same helper serves a finished run and a failed one.
  void roda(int ultimaos, const QString& fim) {
    h.dialogs().expectQuestion(QStringLiteral("Este Procedimento Realizará a Transferência Analítica"),
                               ui::ScriptedDialogs::Contains)
        .answer(ui::vbYes);
    h.dialogs().expectQuestion(QStringLiteral("Utilizar Somente a Última O.S. do Cliente?")).answer(ultimaos);
    h.dialogs().expectMessage(fim, ui::ScriptedDialogs::Contains);
    f->CommandXPFree1_Click();
  }
};

TEST_F(CorridaReal, TheRunRebuildsTheRegisterFromTheQuotesAndTheTestReports) {
  equipamento("00003", "05");  // an earlier run's row
  abre();
  // Month and year come from different columns: F-1, with recharge 09/2026 and test 05/2029, gives
  // 09 2029, and F-2, with 09/2026 and 01/2030, gives 09 2030. ACME's CO2 quote of March leaves no
  // line, as that service is taken from the test reports.
  roda(ui::vbNo, QStringLiteral("F I M"));
  // ACME: the latest powder quote (March, 4 units); its CO2 from the
  // reports, F-1 once by its later entry, F-9 of the first order alone;
  // BETA's powder quote of December.
  EXPECT_EQ(produtos(), (QStringList{"00001 10025 03 - 4 EXTINTOR PQS 4 KG ACME",
                                     "00001 10026 04 2030 1 EXTINTOR CO2 6 KG ACME",
                                     "00001 10026 09 2029 1 EXTINTOR CO2 6 KG ACME",
                                     "00001 10026 09 2030 1 EXTINTOR CO2 6 KG ACME",
                                     "00002 10025 12 - 2 EXTINTOR PQS 4 KG BETA D'ÁGUA"}));
  const auto& bnc4 = key(QStringLiteral("BNC4"));
  // F-3 has an empty recharge date, so no due month can be formed; it is set apart in the error
  // table and has no line in the register.
  EXPECT_EQ(bnc4.scalar(QStringLiteral("SELECT [NUMERO FABRICANTE] FROM [CILINDROS COM ERRO]")).toString(), QStringLiteral("F-3"));
  // F-1 is not counted, because it came in two orders; the table holds units that came in one.
  EXPECT_EQ(bnc7().scalar(QStringLiteral("SELECT COUNT(*) FROM [CILINDROS UNICOS]")).toInt(), 3);  // F-2, F-3, F-9

  // With each client's last order only, F-9 of the first order is left out.
  roda(ui::vbYes, QStringLiteral("F I M"));
  // ACME's last order is 000012601, which has no F-9. The other lines are the same as before and
  // not doubled, although the first run's rows were still in the register when this one began.
  EXPECT_EQ(produtos(), (QStringList{"00001 10025 03 - 4 EXTINTOR PQS 4 KG ACME",
                                     "00001 10026 09 2029 1 EXTINTOR CO2 6 KG ACME",
                                     "00001 10026 09 2030 1 EXTINTOR CO2 6 KG ACME",
                                     "00002 10025 12 - 2 EXTINTOR PQS 4 KG BETA D'ÁGUA"}));
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM [analise]")).toInt(), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(CorridaReal, AFailureLateInTheRunLeavesEveryTableAsItWas) {
  equipamento("00003", "05");
  // In the call order checked earlier just one procedure follows this one, so by the time it fails
  // the tables of the earlier steps have been emptied and filled.
  falha = QStringLiteral("ANEXA_PRODUTOS_DOS_CLIENTES");
  abre();
  roda(ui::vbNo, QStringLiteral("Erro: "));
  // The hyphen is the missing year; the three blanks after it separate quantity, description and
  // name, which are all empty in this row.
  EXPECT_EQ(produtos(), QStringList{"00003 R0001 05 -   "});
  // This table is in another catalog than the register, so the check shows that the undo covers
  // both and not just the register's own.
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM [PREVIA NOVA HIDRO]")).toInt(), 0);
  EXPECT_EQ(key(QStringLiteral("BNC4")).scalar(QStringLiteral("SELECT COUNT(*) FROM [analise]")).toInt(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace
