/*
 * Checks the contact picker, from the pure merging of recipients up to the form itself: filling
 * its list from several sources, moving entries to To, Cc and Bcc, writing them into the composer,
 * the quote-month panel and the editing of the contact file. The Picker fixture seeds suppliers
 * and carriers, replaces the Outlook source and fixes the clock, all before a test opens the form.
 * Message boxes are scripted ahead of the clicks that raise them, and verifyAllConsumed shows that
 * each one appeared.
 */
#include "mail/frmcontacts.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "common/shared.h"
#include "mail/contacts_file.h"
#include "mail/forms.h"
#include "mail/frmmain.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "support/fake_clock.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/qt_print.h"
#include "support/test_database.h"

namespace {

using mail::EntradaContato;
using mail::frmContacts;

// The texts of a plain list in display order, so that a whole recipient list can be compared at
// once.
QStringList linhas(const QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

TEST(Recipients, OkMergesTheListIntoTheComposersBox) {
  const struct {
    const char* caixa;
    QStringList lista;
    const char* depois;
  } cases[] = {
      {"", {"a@x.com", "b@x.com"}, "a@x.com;b@x.com"},
      {" ab ", {"a@x.com"}, "a@x.com"},                            // at most 4 characters: replaced
      {"chefe@x.com", {"a@x.com"}, "chefe@x.com;a@x.com"},         // a longer text stays in front
      {"A@x.com;b@x.com", {"a@x.com", "b@x.com"}, "A@x.com;b@x.com;a@x.com"},  // letter case counts
      {"", {"a@x.com", "a@x.com"}, "a@x.com;a@x.com"},
      {"xy", {}, "xy"},                                            // nothing to add: as it was
  };
  for (const auto& c : cases)
    EXPECT_EQ(mail::juntadestinatarios(QString::fromLatin1(c.caixa), c.lista), QString::fromLatin1(c.depois)) << c.caixa;
}

class Picker : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE FORNECEDOR")},
                                       {QStringLiteral("mestre1"), QStringLiteral("TRANSPORTADOR")},
                                       {QStringLiteral("mestre5"), QStringLiteral("eventos")}});
    key(QStringLiteral("BANCMAIL"))
        .execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 2, 'b@forn.com'), "
                                "('00002', 2, 'a@forn.com'), ('00001', 2, NULL), ('00001', 4, 'frete@t.com'), "
                                "('00003', 2, 'sem@nome.com')"));
    key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO mestre1.[CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR) VALUES "
                                                       "('00001', 'ZETA'), ('00002', 'ALFA'), ('00003', NULL)"));
    key(QStringLiteral("BNC1")).execute(
        QStringLiteral("INSERT INTO mestre1.TRANSPORTADOR ([CODIGO DO TRANSPORTADOR], TRANSPORTADOR) VALUES ('00001', 'RAPIDO')"));
    mail::registerForms(ui::forms());
    // The lambda reads the `outlook` member each time it is called, so a test can change the
    // contacts while the form is open. It captures the fixture, which is why TearDown has to
    // replace it.
    mail::setContatosoutlook([this] { return outlook; });
    // The previous clock is kept because `relogio` is a member: the global pointer would dangle
    // after the test if TearDown did not put the old one back.
    anterior = &ui::clock();
    ui::setClock(&relogio);
    // June 2025 makes "25" the current year and "24" an earlier one in the quote-month tests.
    relogio.setNow(QDateTime(QDate(2025, 6, 10), QTime(9, 0)));
  }
  void TearDown() override {
    ui::setClock(anterior);
    mail::setContatosoutlook({});
    DbTest::TearDown();
  }
  frmContacts& abre() {
    return static_cast<frmContacts&>(h.open(QStringLiteral("frmContacts")));
  }
  QStringList lista(const frmContacts& f) {
    QStringList out;
    for (int i = 0; i < f.lstContacts->count(); ++i)
      out << f.lstContacts->item(i)->text(0) + u'|' + f.lstContacts->item(i)->text(1) + u'|' + f.lstContacts->item(i)->text(2);
    return out;
  }

  FormHarness h;
  QList<EntradaContato> outlook;
  ui::FakeClock relogio;
  ui::Clock* anterior = nullptr;
};

TEST_F(Picker, EachSourceFillsTheListAndTheButtonsMoveTheCheckedEntries) {
  // Set before the form opens, since opening it already fills the list.
  outlook = {{QStringLiteral("Caixa"), QStringLiteral("caixa@o.com"), QStringLiteral("C")}};
  frmContacts& f = abre();
  EXPECT_EQ(lista(f), QStringList{QStringLiteral("Caixa|caixa@o.com|C")});  // opens with the Outlook contacts
  // Emptied now so that going back to this source with Option[3] further down finds nothing.
  outlook.clear();
  f.Option[2]->click();
  // By name; rows with no address or no name give none.
  EXPECT_EQ(lista(f), (QStringList{QStringLiteral("ALFA|a@forn.com|M"), QStringLiteral("ZETA|b@forn.com|M")}));
  f.Option[7]->click();
  EXPECT_EQ(lista(f), QStringList{QStringLiteral("RAPIDO|frete@t.com|M")});
  f.Option[3]->click();
  EXPECT_EQ(f.lstContacts->count(), 0);  // no Outlook here: an empty list and no message
  h.dialogs().expectMessage(QStringLiteral("Não Há Contatos para Adicionar!!"));
  h.dialogs().expectMessage(QStringLiteral("Não Há Contatos Selecionados!!"));
  h.dialogs().expectMessage(QStringLiteral("Não Há Contatos Selecionados!!"));
  // The first of the three messages, as the list is empty. The next click, after Option[2] refills
  // the list with nothing checked, raises the second.
  f.cmdCC_Click();
  f.Option[2]->click();
  f.cmdCC_Click();
  // Check2 checks every entry, so cmdTo moves both suppliers; the move then clears Check2 again.
  f.Check2->setChecked(true);
  f.cmdTo_Click();
  EXPECT_FALSE(f.Check2->isChecked());
  f.lstContacts->item(0)->setCheckState(0, Qt::Checked);
  f.cmdCC_Click();
  f.cmdCC_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(f.lstTo), (QStringList{QStringLiteral("a@forn.com"), QStringLiteral("b@forn.com")}));
  EXPECT_EQ(linhas(f.lstCC), QStringList{QStringLiteral("a@forn.com")});
  // A double-click goes to the list campodestinatario names, once; 0 names none.
  f.lstContacts->setCurrentItem(f.lstContacts->item(1));
  // campodestinatario is still 0 here, so the entry goes to no list.
  f.lstContacts_DblClick();
  EXPECT_TRUE(f.lstbcc->count() == 0);
  mail::estadoemail().campodestinatario = 3;
  f.lstContacts_DblClick();
  f.lstContacts_DblClick();
  EXPECT_EQ(linhas(f.lstbcc), QStringList{QStringLiteral("b@forn.com")});
  f.lstTo->addItem(QStringLiteral("fora@x.com"));
  // A double-click on an entry in a target list removes it: the third entry goes and two are left.
  f.lista_DblClick(f.lstTo, f.lstTo->item(2));
  EXPECT_EQ(f.lstTo->count(), 2);

  // OK writes To and Cc into the composer.
  auto& composer = static_cast<mail::FrmMain&>(*ui::forms().get(QStringLiteral("FrmMain")));
  composer.txtTo->setText(QStringLiteral("chefe@empresa.com"));
  // One character is short enough to be replaced by the merge, whereas the longer text in txtTo
  // stays in front of the added addresses.
  composer.txtCC->setText(QStringLiteral("x"));
  f.cmdOK_Click();
  EXPECT_EQ(composer.txtTo->text(), QStringLiteral("chefe@empresa.com;a@forn.com;b@forn.com"));
  EXPECT_EQ(composer.txtCC->text(), QStringLiteral("a@forn.com"));
}

TEST_F(Picker, OkWithNothingPickedStaysOpen) {
  frmContacts& f = abre();
  h.dialogs().expectMessage(QStringLiteral("Não Há Contatos Selecionados!"));
  f.cmdOK_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The refusal must not unload the form, or the user would lose the picker along with the
  // message.
  EXPECT_TRUE(f.isLoaded());
}

TEST_F(Picker, TheQuoteMonthPanelChecksItsBoxes) {
  frmContacts& f = abre();
  f.Command1_Click();
  // Month, year and the message they raise, with the clock at June 2025. The last case has an
  // acceptable year, 24, so the check of the month is the one that answers.
  const struct {
    const char* mes;
    const char* ano;
    const char* mensagem;
  } cases[] = {
      {"3", " ", "Preenha o campo Clientes Anteriores A:"},
      {"3", "25", "Este campo Não pode ser o ano atual:"},
      {"3", "0", "Valor Inválido Para Este campo"},
      {"3", "x", "Valor Inválido Para Este campo"},
      {"", "24", "Indique o Mês Desejado Por Favor"},
  };
  for (const auto& c : cases) {
    f.T[8]->setText(QString::fromLatin1(c.mes));
    f.T[21]->setText(QString::fromLatin1(c.ano));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f.OP_Click(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.ano;
  }
  // The same refusal as the second case, this time for what it leaves in the boxes: the month is
  // padded from 3 to 03 and the refused year is cleared.
  f.T[8]->setText(QStringLiteral("3"));
  f.T[21]->setText(QStringLiteral("25"));
  h.dialogs().expectMessage(QStringLiteral("Este campo Não pode ser o ano atual:"));
  f.OP_Click(0);
  EXPECT_EQ(f.T[8]->text(), QStringLiteral("03"));
  EXPECT_TRUE(f.T[21]->text().isEmpty());
}

TEST_F(Picker, TheQuoteMonthRunMarksTheNamelessClientsFirst) {
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES")}});
  // The first four names are NULL, blanks, "CLIENTE" and "CLIENTE/", which all count as nameless.
  // Only ANA is a real name. All five start with the same ATIVO, so a changed value can only come
  // from the run.
  key(QStringLiteral("BNC")).execute(QStringLiteral(
      "INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, ATIVO) VALUES ('00001', NULL, 'CLIENTE/20'), "
      "('00002', '  ', 'CLIENTE/20'), ('00003', 'CLIENTE', 'CLIENTE/20'), ('00004', 'CLIENTE/', 'CLIENTE/20'), "
      "('00005', 'ANA', 'CLIENTE/20')"));
  frmContacts& f = abre();
  f.Command1_Click();
  f.T[8]->setText(QStringLiteral("3"));
  // An earlier year than the clock's 2025, so the panel's checks let the run start.
  f.T[21]->setText(QStringLiteral("24"));
  h.dialogs().setStrict(false);  // the staging procedures are not what this test is about
  f.OP_Click(0);
  db::RecordSet rs = key(QStringLiteral("BNC")).query(
      QStringLiteral("SELECT ATIVO FROM [CADASTRO DE CLIENTES] ORDER BY [CODIGO DO CLIENTE]"));
  QStringList ativos;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) ativos << rs["ATIVO"].text();
  // The nameless four went from CLIENTE/20 to CLIENTE/00, and the named client kept its mark.
  EXPECT_EQ(ativos, (QStringList{"CLIENTE/00", "CLIENTE/00", "CLIENTE/00", "CLIENTE/00", "CLIENTE/20"}));
}

TEST_F(Picker, TheContactFrameEditsTheContactFile) {
  // The contacts live in a file and not in the test database, so one left behind would break the
  // counts below.
  QFile::remove(mail::arquivocontatos());
  frmContacts& f = abre();
  f.txtName->setText(QStringLiteral("Ana"));
  f.txtEmail->setText(QStringLiteral("ana@empresa.com"));
  f.cmdAdd_Click();
  f.txtName->setText(QStringLiteral("Outra"));
  // Differs from the stored address only in letter case. The contact file treats that as a
  // duplicate, unlike the merge of recipients, where case counts.
  f.txtEmail->setText(QStringLiteral("ANA@empresa.com"));
  h.dialogs().expectMessage(QStringLiteral("This Email Address already exists in the Contact List."));
  f.cmdAdd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(lista(f), QStringList{QStringLiteral("Ana|ana@empresa.com|")});
  EXPECT_EQ(f.mshContacts->rowCount(), 2);  // the contact and the empty row

  // Edit from the list, then modify.
  f.lstContacts->setCurrentItem(f.lstContacts->item(0));
  // Editing swaps the main frame for the contact frame and disables cmdAdd, so the loaded contact
  // can only be modified; cmdAddEdit enables it again.
  f.mnuEdit_Click();
  EXPECT_FALSE(f.fraMain->isVisibleTo(&f));
  EXPECT_FALSE(f.cmdAdd->isEnabled());
  f.txtName->setText(QStringLiteral("Ana Maria"));
  f.cmdAddEdit_Click();
  // Read back from the file, because the widgets alone would not prove that the change was stored.
  EXPECT_EQ(mail::lecontatos(mail::arquivocontatos())[0].nome, QStringLiteral("Ana Maria"));
  EXPECT_TRUE(f.cmdAdd->isEnabled());

  // Delete from the grid, which shows what was added (the grid is not
  // read again): No keeps the contact, Yes removes it.
  f.mshContacts->setCurrentCell(0, 0);
  f.mshContacts_DblClick();
  EXPECT_EQ(f.txtEmail->text(), QStringLiteral("ana@empresa.com"));
  // The question shows the grid's old name, Ana, though the file already says Ana Maria. The
  // contact is still found and removed, so deleting does not depend on the name being current.
  h.dialogs().expectQuestion(QStringLiteral("Are you sure to Delete this Contact : Ana")).answer(ui::vbNo);
  f.cmdAddDelete_Click();
  EXPECT_EQ(mail::lecontatos(mail::arquivocontatos()).size(), 1);
  h.dialogs().expectQuestion(QStringLiteral("Are you sure to Delete this Contact : Ana")).answer(ui::vbYes);
  f.cmdAddDelete_Click();
  EXPECT_TRUE(mail::lecontatos(mail::arquivocontatos()).isEmpty());
  // The empty row at the end stays when the last contact goes.
  EXPECT_EQ(f.mshContacts->rowCount(), 1);
  EXPECT_EQ(f.lstContacts->count(), 0);
  f.cmdAddClose_Click();
  EXPECT_TRUE(f.fraMain->isVisibleTo(&f));
}

}  // namespace
