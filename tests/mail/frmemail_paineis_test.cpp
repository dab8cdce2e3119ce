// frmEmail's block-list panels over a real catalog EMAILS: the sender list
// of the checked accounts, registering a sender per account once, the
// searches, a sender's rule changed, the server list toggled.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "mail/forms.h"
#include "mail/frmemail.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

const QString Ana = QStringLiteral("ana@empresa.com.br");
const QString Bia = QStringLiteral("bia@empresa.com.br");

// Opens frmEmail over two accounts and four sender rules. The tests call the click handlers
// directly, then compare the sender grid or ask the rule functions what the catalog holds.
class Paineis : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables(
        {{QStringLiteral("EMAILS"), QStringLiteral("apagar emails")}, {QStringLiteral("EMAILS"), QStringLiteral("servidores")}});
    // Points the program at the harness's own data folder, with the trailing slash in place,
    // before the form is opened.
    core::startup().pastadados = h.dataFolder() + u'/';
    mail::registerForms(ui::forms());
    f = static_cast<mail::frmEmail*>(&h.open(QStringLiteral("frmEmail")));
    // The accounts go straight into the list widget; no accounts file is needed for the panels.
    for (const QString& login : {Ana, Bia}) f->ListView1->addItem(login, {QStringLiteral("127.0.0.1")});
    const QDateTime dia(QDate(2024, 3, 1), QTime(8, 0));
    mail::cadastraremetente(mail(), QStringLiteral("spam@lixo.com"), {Ana, Bia}, true, dia);
    mail::cadastraremetente(mail(), QStringLiteral("outro@lixo.com.br"), {Bia}, false, dia);
    mail::cadastraremetente(mail(), QStringLiteral("livre@ok.com"), {Ana}, false, dia);
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  // Sets every row, so accounts that are not named lose their check; marca({}) clears them all.
  void marca(const QStringList& logins) {
    for (int i = 0; i < f->ListView1->count(); ++i)
      f->ListView1->item(i)->setCheckState(0, logins.contains(f->ListView1->item(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
  }
  // The sender grid's rows as "email usuario".
  QStringList grade() {
    QStringList r;
    // Read from the record set behind the grid, so the rows come in the order of the panel's query
    // and the tests can check the sorting too.
    db::RecordSet& rs = f->data1->recordset();
    for (int i = 0; i < rs.count(); ++i)
      r << rs.valueAt(i, 0).toString() + u' ' + rs.valueAt(i, 1).toString();
    return r;
  }

  FormHarness h;
  mail::frmEmail* f = nullptr;
};

TEST_F(Paineis, OpenHiddenAndGerenciarListsTheCheckedAccountsOrKeepsTheGrid) {
  for (QGroupBox* p : {f->Frame3, f->Frame4, f->Frame5, f->GroupXPFree1}) EXPECT_TRUE(p->isHidden()) << p->objectName().toStdString();
  EXPECT_EQ(f->Combo4->currentText(), QStringLiteral("Usuario"));
  EXPECT_EQ(f->Combo4->count(), 7);
  // Bia has two of the four rules, and the grid lists them by address: outro before spam.
  marca({Bia});
  f->Command5_Click();
  EXPECT_FALSE(f->Frame3->isHidden());
  EXPECT_EQ(grade(), (QStringList{QStringLiteral("outro@lixo.com.br ") + Bia, QStringLiteral("spam@lixo.com ") + Bia}));
  // With no account checked the panel does not query again, so Bia's two rows are still there.
  marca({});
  f->Command5_Click();
  EXPECT_EQ(grade().size(), 2);
}

TEST_F(Paineis, SearchesFilterAndListAll) {
  f->Combo4->setCurrentText(QStringLiteral("Email,Usuario,Data Desc"));
  f->Command8_Click();
  EXPECT_EQ(grade().size(), 4);
  f->Text1->setText(QStringLiteral("   "));
  f->Command9_Click();  // Combo5 holds no account: no rows
  EXPECT_TRUE(grade().isEmpty());
  f->Command7_Click();  // blank: the grid stays as it was
  EXPECT_TRUE(grade().isEmpty());
  f->Text1->setText(QStringLiteral("lixo"));
  f->Command7_Click();
  EXPECT_EQ(grade(), (QStringList{QStringLiteral("outro@lixo.com.br ") + Bia, QStringLiteral("spam@lixo.com ") + Ana,
                                  QStringLiteral("spam@lixo.com ") + Bia}));
  // A wildcard passed through to the query would match all four rows, so an empty grid proves it
  // was escaped.
  f->Text1->setText(QStringLiteral("%"));  // taken literally
  f->Command7_Click();
  EXPECT_TRUE(grade().isEmpty());
  f->Combo5->setCurrentText(Ana);
  f->Command9_Click();
  EXPECT_EQ(grade(), (QStringList{QStringLiteral("livre@ok.com ") + Ana, QStringLiteral("spam@lixo.com ") + Ana}));
}

TEST_F(Paineis, CadastrarAddsOneRowPerCheckedAccountOnceAndRefusesAnAddressWithoutAt) {
  marca({Ana, Bia});
  f->Command10_Click();
  EXPECT_FALSE(f->Frame4->isHidden());
  // Refused with a dialog and not stored, as the total of 6 further down confirms.
  f->Text2->setText(QStringLiteral("sem-arroba"));
  h.dialogs().expectQuestion(QStringLiteral("Entre um Email válido..."));
  f->Command11_Click();
  f->Text2->setText(QStringLiteral("novo@x.com"));
  f->Option2->setChecked(true);
  f->Command11_Click();
  // The second registration asks for the opposite rule. The sender already has a row for both
  // accounts, so nothing is added and the first rule stays.
  f->Option1->setChecked(true);
  f->Command11_Click();
  // The four seeded rows plus one for Ana and one for Bia; the refused address and the repeat
  // added none.
  EXPECT_EQ(grade().size(), 6);
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("novo@x.com"), Bia), false);
  EXPECT_FALSE(f->Frame4->isHidden());
}

TEST_F(Paineis, MudarAgoraChangesTheCurrentSenderAndItsServerIsListedOnce) {
  marca({Ana});
  f->Command5_Click();
  f->DataGrid1->setRow(1);  // spam@lixo.com, blocked, with no stored mail
  h.dialogs().expectQuestion(QStringLiteral("Não Ha Emails Anteriores!!"));
  f->DataGrid1_DblClick();
  EXPECT_FALSE(f->Frame5->isHidden());
  EXPECT_TRUE(f->Option3[0]->isChecked());
  // Option3[0] stands for blocked and Option3[1] for allowed; nothing is stored until Command13 is
  // clicked.
  f->Option3[1]->setChecked(true);
  f->Command13_Click();
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@lixo.com"), Ana), false);
  // A rule belongs to a sender and an account together, so Bia's must survive the change to Ana's.
  EXPECT_EQ(mail::regraremetente(mail(), QStringLiteral("spam@lixo.com"), Bia), true);

  f->DataGrid1->setRow(1);
  f->CommandXPFree1_Click();
  f->CommandXPFree1_Click();
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("lixo")), true);
  f->CommandXPFree2_Click();
  EXPECT_FALSE(f->GroupXPFree1->isHidden());
  ASSERT_EQ(f->data3->recordset().count(), 1);
  f->DBGrid2->setRow(0);
  // A double-click flips the server's rule, from blocked to allowed here and back again below.
  f->DBGrid2_DblClick();
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("lixo")), false);
  f->DBGrid2->setRow(0);
  f->DBGrid2_DblClick();
  EXPECT_EQ(mail::regraservidor(mail(), QStringLiteral("lixo")), true);

  // With lixo and ok listed, a search from L on finds both and one from M on finds only ok.
  mail::acrescentaservidor(mail(), QStringLiteral("ok"));
  f->Text3->setText(QStringLiteral("l"));
  f->CommandXPFree4_Click();  // from "L" on
  EXPECT_EQ(f->data3->recordset().count(), 2);
  f->Text3->setText(QStringLiteral("m"));
  f->CommandXPFree4_Click();
  EXPECT_EQ(f->data3->recordset().count(), 1);
}

TEST_F(Paineis, ASendersEarlierMailsAreListedDayFirstAndOneOpensInTheViewer) {
  // Earlier mails are looked up in a folder named after the sender inside the archive. The files
  // have to exist before the double-click on the sender, which fills the list.
  const QString pasta = QDir(mail::pastaarquivo()).filePath(QStringLiteral("spam@lixo.com"));
  ASSERT_TRUE(QDir().mkpath(pasta));
  // The digits after the sender are day, month, year and time: 021224170500 is shown as 02/12/24
  // 17:05:00.
  for (const char* nome : {"spam@lixo.com-310124080000.eml", "spam@lixo.com-021224170500.eml"}) {
    QFile arquivo(QDir(pasta).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("From: spam@lixo.com\r\nSubject: Oferta\r\n\r\nCompre\r\n");
  }
  marca({Ana});
  f->Command5_Click();
  f->DataGrid1->setRow(1);
  f->DataGrid1_DblClick();
  ASSERT_EQ(f->ListView2->topLevelItemCount(), 2);
  const QTreeWidgetItem* primeiro = f->ListView2->topLevelItem(0);
  EXPECT_EQ(primeiro->text(0), QStringLiteral("spam@lixo.com"));
  // The December mail comes first although January's is older, because 02 sorts before 31 when the
  // day leads.
  EXPECT_EQ(primeiro->text(1), QStringLiteral("02/12/24 17:05:00"));
  EXPECT_EQ(f->ListView2->topLevelItem(1)->text(1), QStringLiteral("31/01/24 08:00:00"));
  // Opening a mail hides both the sender's panel and the block list, leaving the viewer uncovered.
  f->ListView2_Click(f->ListView2->topLevelItem(0));
  EXPECT_TRUE(f->Frame5->isHidden());
  EXPECT_TRUE(f->Frame3->isHidden());
}

TEST_F(Paineis, TheServerBoxTypesUpperCaseAndSearchesFromWhatIsTyped) {
  for (const char* s : {"alfa", "beta", "gama"}) mail::acrescentaservidor(mail(), QString::fromLatin1(s));
  f->CommandXPFree2_Click();
  f->Text3->setText(QStringLiteral("b"));
  // The key is passed by reference and comes back in upper case. The handler runs before the
  // character reaches the box, so it searches with the box's "b" plus the new key.
  int tecla = 'e';
  f->Text3_KeyPress(tecla);
  EXPECT_EQ(tecla, int('E'));
  EXPECT_EQ(f->data3->recordset().count(), 2);  // from "BE" on: beta, gama
}

TEST_F(Paineis, EnterMovesOnInTheAddressBoxesAndTheMenuShowsTheAccountPanel) {
  for (const char* caixa : {"textServer", "Text2"}) {
    QLineEdit* e = f->findChild<QLineEdit*>(QString::fromLatin1(caixa));
    // A hidden widget cannot take the keyboard focus, and these boxes sit on panels that may be
    // hidden, so the window and the panel are shown first.
    e->window()->show();
    e->parentWidget()->show();
    e->setFocus();
    // Lets the pending focus events run before Enter is pressed, and the settle after it does the
    // same before the focus is read.
    h.settle();
    h.pressEnter();
    h.settle();
    EXPECT_NE(h.focusedName(), QString::fromLatin1(caixa));
  }
  f->findChild<QAction*>(QStringLiteral("cadem"))->trigger();
  EXPECT_FALSE(f->Picture1->isHidden());
}

}  // namespace
