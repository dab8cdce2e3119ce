// The employee register: the saves by code and by name, the quick search,
// the rights a save needs, and the mail accounts with their sealed
// passwords.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTextBrowser>
#include <algorithm>

#include "common/host_services.h"
#include "common/installation.h"
#include "common/keys.h"
#include "common/shared.h"
#include "mail/archive_pages.h"
#include "mail/email_view.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/rights_list.h"
#include "security/schema.h"
#include "security/search.h"
#include "staff/cadfun.h"
#include "support/two_stations.h"
#include "platform/ui/widgets/list_view.h"
#include "staff/employee_documents_record.h"
#include "staff/employee_record.h"
#include "staff/forms.h"
#include "staff/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace {

// Thirty-two equal bytes in base64, the form in which the installation holds the key that seals
// mail passwords. The password test swaps in another key of the same length to show that a wrong
// key is told apart.
const QString Chave = QString::fromLatin1(QByteArray(32, '\x05').toBase64());

// Fixture that opens the employee register by its registered name over a test database with the
// tables of five modules. Tests call the form's handlers directly, script the dialogs they expect
// beforehand, and then read the database or the form. The logged user, the rights, the
// installation's key and the selected code live in shared objects outside the fixture, so a test
// that changes one affects whatever runs after it in the same test.
class Funcionarios : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Points at the form that the harness opened; the fixture does not delete it.
  staff::cadfun* f = nullptr;

  // The order matters: the base class comes first, the tables and the form registration must exist
  // before the form is opened by name, and the rights are granted last because activating the form
  // reloads them.
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::instalacao().chavesmtp = Chave;
    install([](db::Schema& s) {
      staff::declareSchema(s);
      security::declareSchema(s);
      registers::declareSchema(s);
      workshop::declareSchema(s);
      mail::declareSchema(s);
    });
    staff::registerForms(ui::forms());
    f = &static_cast<staff::cadfun&>(h.open(QStringLiteral("cadfun")));
    todososdireitos();
  }
  // Writes straight to the shared rights, with no grant stored in the database. A test of a
  // refusal clears one flag afterwards.
  void todososdireitos() {
    security::direitos().podegravar = true;
    security::direitos().podealterar = true;
    security::direitos().podeexcluir = true;
  }
  // Activated again (the rights reloaded), with every right.
  void ativa() {
    // Activation also shows the employee whose code is in common::shared().codigoselecionado, so a
    // test sets that code before calling this. Granting the rights first would be useless, since
    // the activation would replace them.
    f->Form_Activate();
    todososdireitos();
  }
  void TearDown() override {
    // The installation object outlives the fixture, so the key is taken out here and a later test
    // cannot depend on it by accident.
    common::instalacao().chavesmtp.clear();
    DbTest::TearDown();
  }

  // The tests keep two connections apart: employees and their document rows (CONSENSO) are on
  // BNC6, while accounts, sent and received mail and attachments are on BANCMAIL.
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  const db::Connection& bancmail() { return key(QStringLiteral("BANCMAIL")); }
  // Reads a single number, be it a count or a code. A value that does not convert to a number
  // comes back as 0, so a zero alone does not prove that the query matched nothing.
  qint64 conta(const QString& sql) { return bnc6().scalar(sql).toLongLong(); }
  // Stores an employee through the same function family as the form but without the form, so no
  // dialog has to be scripted and the form's fields stay as they were. Both rights are passed
  // explicitly, whatever the shared rights say. Returns the code given to the new row.
  qint64 umfuncionario(const char* nome) {
    staff::Funcionario x;
    x.NOME = QString::fromUtf8(nome);
    return staff::gravafuncionario(bnc6(), x, {true, true}).codigo;
  }
};

TEST_F(Funcionarios, AnEmptySaveAddsAnEmployeeAndShowsItsNewCode) {
  // The message is scripted before the click because the handler shows it while it runs;
  // verifyAllConsumed at the end proves that it did appear.
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->salvar_Click();
  // No WHERE is needed: the table holds just the row this save added.
  const qint64 codigo = conta(QStringLiteral("SELECT CODIGO FROM [CADASTRO FUNCIONAL]"));
  EXPECT_EQ(f->t[15]->text(), QString::number(codigo));
  // A birth date left blank must be stored as NULL, not as some default date.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE [DATA NASCIMENTO] IS NULL")), 1);
  // Saved again with its code: updated in place.
  f->t[3]->setText(QStringLiteral("MOTORISTA"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  // The first save left the new code on the form, which is what makes this one find the stored row
  // and keep the count at 1.
  f->salvar_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL]")), 1);
  // A code no row has adds a row with a code of its own.
  f->t[15]->setText(QStringLiteral("999"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->salvar_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL]")), 2);
  // The typed 999 is not taken as the new row's code; the form is rewritten with the code the row
  // really got.
  EXPECT_NE(f->t[15]->text(), QStringLiteral("999"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Funcionarios, ASecondEmployeeOfTheSameNameIsAddedOnYesAndShownOnNo) {
  const qint64 primeiro = umfuncionario("ANA LIMA");
  // No comes first, while one ANA LIMA is stored, and must add nothing; Yes then adds the second.
  // The count at the end is therefore 1 + 0 + 1 = 2.
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    SCOPED_TRACE(resposta);
    // Each round has to start as a new employee. Without this, the Yes round would begin with the
    // first employee's code, which the No round leaves on the form.
    f->novo_Click();
    f->t[1]->setText(QStringLiteral("ANA LIMA"));
    f->t[3]->setText(QStringLiteral("NOVA"));
    h.dialogs().expectMessage(QStringLiteral("Já Existe um funcionario com Este Nome Cadastrado!"));
    h.dialogs().expectQuestion(QStringLiteral("Deseja Cadastrar como um novo funcionario!")).answer(resposta);
    h.dialogs().expectMessage(resposta == ui::vbNo ? QStringLiteral("Cadastro Cancelado!") : QStringLiteral("Pronto!"));
    f->salvar_Click();
    if (resposta == ui::vbNo) {
      EXPECT_EQ(f->t[15]->text(), QString::number(primeiro));
      // On No the typed NOVA is discarded and the stored employee is shown, whose post was never
      // filled in.
      EXPECT_EQ(f->t[3]->text(), QString());
    } else {
      EXPECT_NE(f->t[15]->text(), QString::number(primeiro));
    }
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL]")), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Funcionarios, SavesNeedTheSaveRightForNewEmployeesAndTheChangeRightForStoredOnes) {
  const qint64 codigo = umfuncionario("RUI");
  security::direitos().podegravar = false;
  // No code is on the form, so this counts as a new employee and the save right decides.
  f->t[1]->setText(QStringLiteral("NOVO"));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a salvar!"));
  f->salvar_Click();
  security::direitos().podegravar = true;
  security::direitos().podealterar = false;
  // With a stored code on the form the same click is a change. The save right is back, which shows
  // that it does not stand in for the change right.
  f->t[15]->setText(QString::number(codigo));
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a salvar!"));
  f->salvar_Click();
  // RUI still has his name, so the refused save did not write NOVO over him.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE [NOME FUNCIONARIO] = 'RUI'")), 1);
  // In the pair of rights the first allows adding and the second changing. A new account is
  // refused with {false, true} and added with {true, false}.
  EXPECT_EQ(staff::gravacontaemail(bancmail(), codigo, {QStringLiteral("A@B.COM")}, {false, true}), staff::Gravacao::SemDireito);
  EXPECT_EQ(staff::gravacontaemail(bancmail(), codigo, {QStringLiteral("A@B.COM")}, {true, false}), staff::Gravacao::Incluido);
  // The same address under the same employee is now a stored account, so this call is a change and
  // the right to add is not enough.
  EXPECT_EQ(staff::gravacontaemail(bancmail(), codigo, {QStringLiteral("A@B.COM"), QStringLiteral("POP")}, {true, false}),
            staff::Gravacao::SemDireito);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The register opens from the training form, not from the menu: an
// administrator grants its item in the user register, and the user saves
// employees and their mail accounts under that grant.
TEST_F(Funcionarios, AnAdministratorGrantsTheRegistersItemAndItsUserSavesEmployeesAndMailAccounts) {
  security::ListaDireitos lista;
  lista.listaitens();
  auto& linhas = lista.linhas();
  // The form's name is compared without regard to case, so the spelling in the rights list need
  // not match the one used to open the form.
  const auto item = std::find_if(linhas.begin(), linhas.end(), [](const security::ItemDireitos& l) {
    return l.nomefrm.compare(QStringLiteral("cadfun"), Qt::CaseInsensitive) == 0;
  });
  ASSERT_NE(item, linhas.end());
  EXPECT_EQ(item->item, QStringLiteral("Cadastro de Funcionários"));
  item->gravar = true;
  item->alterar = true;
  // The grant is stored under ANA, the user that SetUp logs in; under another name the activation
  // below would not find it.
  lista.gravadireitos(common::bancsenha(), QStringLiteral("ANA"));

  // Drops the full rights given by SetUp, so that the saves below rest on the stored grant alone.
  // Form_Activate is called directly because ativa() would hand out every right again and the test
  // would prove nothing.
  security::resetDireitos();
  f->Form_Activate();
  f->t[1]->setText(QStringLiteral("RUI"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->salvar_Click();
  const QString codigo = f->t[15]->text();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL] WHERE [NOME FUNCIONARIO] = 'RUI'")), 1);
  // The account goes under the code that the employee's save left on the form, so the employee
  // must be saved first.
  f->t[13]->setText(QStringLiteral("RUI@EMPRESA.COM"));
  f->CommandXPFree9_Click();
  EXPECT_EQ(bancmail().scalar(QStringLiteral("SELECT COUNT(*) FROM Emails WHERE codigo = ?"), {codigo}).toInt(), 1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// An employee the register loaded writes only what its user changed:
// another station's change to other fields is kept without a question; the
// same field changed both ways is asked about, and No shows it as stored.
TEST_F(Funcionarios, ASaveWritesOnlyWhatItsUserChangedOfTheEmployeeItLoaded) {
  // Runs an update as if it came from another station, behind the back of the open form.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc6().execute(QString::fromUtf8(sql)); });
  };
  // Reads one column with no WHERE, which is valid here because the test stores a single employee.
  const auto coluna = [&](const char* nome) {
    return bnc6().scalar(QStringLiteral("SELECT [%1] FROM [CADASTRO FUNCIONAL]").arg(QString::fromUtf8(nome))).toString();
  };
  umfuncionario("ANA");
  // The employee is loaded through the quick search, not typed in, because the save needs the
  // loaded values to tell what the user changed.
  f->rcdc_Click();
  f->Text4->setText(QStringLiteral("ANA"));
  f->CommandXPFree8_Click();
  ASSERT_EQ(f->t[1]->text(), QStringLiteral("ANA"));

  // Both fields were empty when loaded. The other station fills CELULAR and this user fills CARGO,
  // so the save must write CARGO alone; writing the whole record would put the old empty CELULAR
  // back.
  outraestacao("UPDATE [CADASTRO FUNCIONAL] SET CELULAR = '9999-0000'");
  f->t[3]->setText(QStringLiteral("GERENTE"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!"));
  f->salvar_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CARGO"), QStringLiteral("GERENTE"));
  EXPECT_EQ(coluna("CELULAR"), QStringLiteral("9999-0000"));

  // Three values now differ: GERENTE as last saved here, DIRETOR as stored by the other station
  // and SOCIO as typed. That is the conflict that must be asked about, naming the field.
  outraestacao("UPDATE [CADASTRO FUNCIONAL] SET CARGO = 'DIRETOR'");
  f->t[3]->setText(QStringLiteral("SOCIO"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Cargo."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salvar_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("CARGO"), QStringLiteral("DIRETOR"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("DIRETOR"));
  // The form also shows the other station's earlier change, so what is displayed matches the
  // stored row beyond the disputed field.
  EXPECT_EQ(f->t[12]->text(), QStringLiteral("9999-0000"));
}

TEST_F(Funcionarios, TheQuickSearchFindsTheCodeOrAPartOfTheName) {
  // Eleven employees take the codes 1 to 11, so that CARLOS gets 12. The assertion below guards
  // this, since the rest of the test relies on that number.
  for (int i = 1; i < 12; ++i) umfuncionario("X");
  const qint64 doze = umfuncionario("CARLOS");
  ASSERT_EQ(doze, 12);
  // This name contains 12, so searching for "12" must prefer the code 12 over a part of a name.
  umfuncionario("LOJA 12 SUL");
  umfuncionario("100%_NOME");
  // The second pair shows that case is ignored. The third shows that % and _ are searched as plain
  // characters: as wildcards, "%_" would match any name of at least one character, X included.
  for (const auto& [texto, esperado] : {std::pair{"12", "CARLOS"}, std::pair{"loja", "LOJA 12 SUL"}, std::pair{"%_", "100%_NOME"}}) {
    SCOPED_TRACE(texto);
    f->rcdc_Click();
    EXPECT_TRUE(f->panx->isVisible());
    f->Text4->setText(QString::fromLatin1(texto));
    f->CommandXPFree8_Click();
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(esperado));
  }
  const std::optional<staff::Funcionario> achado = staff::procurafuncionario(bnc6(), QStringLiteral("12"));
  ASSERT_TRUE(achado);
  EXPECT_EQ(achado->CODIGO, 12);
  // Taken as a wildcard, "_" would match the one-letter name X. The check fails only if an X is
  // found; the has_value test comes first so that an empty result is not dereferenced.
  EXPECT_FALSE(staff::procurafuncionario(bnc6(), QStringLiteral("_")).has_value() &&
               staff::procurafuncionario(bnc6(), QStringLiteral("_"))->NOME == QStringLiteral("X"));
  f->Text4->setText(QStringLiteral("NINGUEM"));
  h.dialogs().expectMessage(QStringLiteral("Não Localizado!!"));
  f->CommandXPFree8_Click();
  // After a failed search the focus goes back to the form's first field.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Funcionarios, AMailAccountsPasswordIsSealedAtRestAndNeverCarriedToTheNextSave) {
  const qint64 ana = umfuncionario("ANA"), rui = umfuncionario("RUI");
  common::shared().codigoselecionado = QString::number(ana);
  ativa();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));
  f->t[13]->setText(QStringLiteral("ANA@EMPRESA.COM"));
  f->t[16]->setText(QStringLiteral("POP.EMPRESA.COM"));
  // The apostrophe would break an SQL statement that had the password pasted into its text.
  f->t[17]->setText(QStringLiteral("s3gr'Edo"));
  // Setting the text from code moves no focus, so the handler for leaving the field is called by
  // hand.
  f->t_LostFocus(17);
  f->CommandXPFree9_Click();
  // The box is emptied once the password is stored, so the plain text does not stay on the form.
  EXPECT_EQ(f->t[17]->text(), QString());
  const QString guardada = bancmail().scalar(QStringLiteral("SELECT senha FROM Emails WHERE codigo = ?"), {QString::number(ana)}).toString();
  EXPECT_FALSE(guardada.contains(QStringLiteral("s3gr")));
  EXPECT_EQ(staff::senhadaconta(bancmail(), ana, QStringLiteral("ANA@EMPRESA.COM")), QStringLiteral("s3gr'Edo"));
  // Another installation's key opens nothing, and says so.
  common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'z').toBase64());
  EXPECT_THROW(staff::senhadaconta(bancmail(), ana, QStringLiteral("ANA@EMPRESA.COM")), common::SegredoIlegivel);
  // The right key must be back before the saves and reads that follow.
  common::instalacao().chavesmtp = Chave;
  // The grid never shows the password column.
  for (int c = 0; c < f->DataGrid1->model()->columnCount(); ++c)
    EXPECT_NE(f->DataGrid1->model()->headerData(c, Qt::Horizontal).toString().toLower(), QStringLiteral("senha"));
  ASSERT_EQ(f->DataGrid1->model()->rowCount(), 1);

  // Saved again with the box left empty, as it always shows: the server
  // changes and the password stays; a typed one replaces it.
  f->t[16]->setText(QStringLiteral("IMAP.EMPRESA.COM"));
  f->CommandXPFree9_Click();
  // The second save in a row is deliberate: an empty box must keep the stored password however
  // often the account is saved.
  f->CommandXPFree9_Click();
  EXPECT_EQ(bancmail().scalar(QStringLiteral("SELECT pop3 FROM Emails WHERE codigo = ?"), {QString::number(ana)}).toString(),
            QStringLiteral("IMAP.EMPRESA.COM"));
  EXPECT_EQ(staff::senhadaconta(bancmail(), ana, QStringLiteral("ANA@EMPRESA.COM")), QStringLiteral("s3gr'Edo"));
  f->t[17]->setText(QStringLiteral("nova"));
  f->CommandXPFree9_Click();
  EXPECT_EQ(staff::senhadaconta(bancmail(), ana, QStringLiteral("ANA@EMPRESA.COM")), QStringLiteral("nova"));

  // The next employee's account does not take ANA's password.
  f->t[17]->setText(QStringLiteral("OUTRA"));
  common::shared().codigoselecionado = QString::number(rui);
  ativa();
  EXPECT_EQ(f->t[17]->text(), QString());
  f->t[13]->setText(QStringLiteral("RUI@EMPRESA.COM"));
  f->CommandXPFree9_Click();
  // An account without a password reads back as an empty string, not as an error.
  EXPECT_EQ(staff::senhadaconta(bancmail(), rui, QStringLiteral("RUI@EMPRESA.COM")), QString());

  // Without the installation's key a password is refused, not kept in the clear.
  common::instalacao().chavesmtp.clear();
  f->t[13]->setText(QStringLiteral("RUI2@EMPRESA.COM"));
  f->t[17]->setText(QStringLiteral("X"));
  h.dialogs().expectMessage(QStringLiteral("A senha"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree9_Click();
  // The whole save is refused: the account is not added without its password either.
  EXPECT_EQ(bancmail().scalar(QStringLiteral("SELECT COUNT(*) FROM Emails WHERE email = 'RUI2@EMPRESA.COM'")).toInt(), 0);

  // Deleted after two Yes answers.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Email?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  // The double-click handler works on the grid's current row, so one is chosen first. RUI has a
  // single account, as RUI2 was refused. The key is still missing at this point, and deleting does
  // not need it.
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  f->DataGrid1_DblClick();
  EXPECT_EQ(bancmail().scalar(QStringLiteral("SELECT COUNT(*) FROM Emails WHERE codigo = ?"), {QString::number(rui)}).toInt(), 0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Funcionarios, DeletingAnEmployeeAsksTwiceAndIsAudited) {
  const qint64 codigo = umfuncionario("RUI");
  f->t[15]->setText(QStringLiteral("777"));
  f->exclui_Click();  // no such employee: nothing asked
  f->t[15]->setText(QString::number(codigo));
  // Not saved before the deletion, yet it appears in the audit entry below: the entry takes this
  // text from the form, not from the stored row.
  f->t[0]->setText(QStringLiteral("RUIUSER"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir Este Cadastro?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->exclui_Click();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO FUNCIONAL]")), 0);
  EXPECT_EQ(f->t[15]->text(), QString());
  EXPECT_TRUE(testsupport::acoesauditadas(QString::fromUtf8("Cadastro de Funcionários")).contains(QStringLiteral("Excluiu : RUIUSER, ")));
  // The deletion emptied the code on the form, and the refusal is still shown. So the right is
  // checked before the employee is looked for, unlike the unknown code 777 above, which passed in
  // silence.
  security::direitos().podeexcluir = false;
  h.dialogs().expectMessage(QString::fromUtf8("Voce nâo tem Permissão Para Excluir!"));
  f->exclui_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

}  // namespace

namespace {

// The documents editor as far as the register needs it: it records what
// it was handed.
struct Editor : ui::FormBase {
  Editor() : ui::FormBase(QStringLiteral("editardocs")) {}
  // Held in a static so that the test can read it without reaching the form object. Each showing
  // overwrites the list of the one before.
  static QStringList& recebido() {
    static QStringList r;
    return r;
  }

 protected:
  // The register hands its request over through common::Shared, so the values are read at the
  // moment the form is shown.
  void showEvent(QShowEvent* e) override {
    ui::FormBase::showEvent(e);
    const common::Shared& s = common::shared();
    recebido() = {s.opcaoform, s.codigorelacionado, QString::number(s.tipodocumento), s.nomedocumento};
  }
};

TEST_F(Funcionarios, DocumentsOpenInTheEditorByTheirKindAndAreDeletedOnlyInsideTheEmployeesFolder) {
  const qint64 codigo = umfuncionario("ANA");
  // Registered before the double-click, since the register opens the editor by this name.
  ui::forms().registerForm(QStringLiteral("editardocs"), [] { return std::make_unique<Editor>(); });
  const QString arquivo = staff::arquivodofuncionario(codigo, QStringLiteral("ORCAMENTO.XLSX"));
  ASSERT_FALSE(arquivo.isEmpty());
  QDir().mkpath(QFileInfo(arquivo).path());
  // The second file lies one level above the employee's folder. It has to exist, or the refusal to
  // delete it further down would prove nothing.
  for (const QString& caminho : {arquivo, QFileInfo(arquivo).path() + QStringLiteral("/../vizinho.txt")}) {
    // This file hides the fixture's form, also named f, until the end of the loop body.
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Both rows belong to the employee through RELACIONADO and relation type 6. The five
  // placeholders are date, code and path for the first row, then date and code for the second,
  // whose path is written out and leads nowhere.
  bnc6().execute(QStringLiteral("INSERT INTO CONSENSO (DOCUMENTO, TITULO, DESCRICAO, [tipo documento], DATA, RELACIONADO, "
                                "[TIPO RELACAO], localizacao) VALUES ('ORCAMENTO.XLSX', '', '', 'Ms Excel Documento', ?, ?, 6, ?), "
                                "('SUMIU.DOC', '', '', 'Ms Word Documento', ?, ?, 6, '/nao/existe.doc')"),
                 {QDate(2015, 3, 1), QString::number(codigo), arquivo, QDate(2015, 3, 2), QString::number(codigo)});
  common::shared().codigoselecionado = QString::number(codigo);
  ativa();
  ASSERT_EQ(f->listdocs->count(), 1);  // the document whose file is gone is left out
  f->listdocs->setCurrentItem(f->listdocs->item(0));
  f->listdocs_DblClick();
  // A stored document is handed over with the option 6X, its kind as 2 and its name.
  EXPECT_EQ(Editor::recebido(), (QStringList{"6X", QString::number(codigo), "2", "ORCAMENTO.XLSX"}));
  // Hidden first because a form already visible gets no new show event, and the list would keep
  // the values of the first opening.
  ui::forms().get(QStringLiteral("editardocs"))->hide();
  f->nexc_Click();
  // A new document is asked for with 6 instead of 6X, under the same kind 2. The name is left out
  // of the comparison.
  EXPECT_EQ(Editor::recebido().mid(0, 3), (QStringList{"6", QString::number(codigo), "2"}));

  // A name that climbs out of the employee's folder is refused.
  EXPECT_EQ(staff::arquivodofuncionario(codigo, QStringLiteral("../vizinho.txt")), QString());
  EXPECT_FALSE(staff::excluidocumentodofuncionario(codigo, QStringLiteral("../vizinho.txt")));
  EXPECT_TRUE(QFile::exists(QFileInfo(arquivo).path() + QStringLiteral("/../vizinho.txt")));
  // The same call with a plain name deletes the file, which shows that the refusal above was due
  // to the path.
  EXPECT_TRUE(staff::excluidocumentodofuncionario(codigo, QStringLiteral("ORCAMENTO.XLSX")));
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(Funcionarios, TheDocumentsMenuPopsUpOnTheRightButtonAndIsNotInTheBar) {
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) EXPECT_NE(a->text(), QStringLiteral("comb"));
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Icon);
  const char* itens[] = {"Icones Grandes", "Icones Pequenos", "Lista", "Editar Este Documento", "Excluir Este Documento",
                         "Novo Documento Word", "Novo Documento Excel"};
  // The answer is the zero-based position in the list above: 2 is Lista and gives the Report view,
  // while 1, further down, is Icones Pequenos and gives SmallIcon.
  h.dialogs().expectPopup(QString::fromUtf8(itens[2])).answer(2);
  f->listdocs_MouseDown(Qt::RightButton);
  // The harness records a popup as its entries joined by bars, so this checks their texts and
  // their order in one comparison.
  EXPECT_EQ(h.dialogs().shown().last().text, QStringList(std::begin(itens), std::end(itens)).join(u'|'));
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::Report);
  h.dialogs().expectPopup(QString::fromUtf8(itens[1])).answer(1);
  f->listdocs_MouseDown(Qt::RightButton);
  EXPECT_EQ(f->listdocs->view(), ui::ListView::View::SmallIcon);
  f->listdocs_MouseDown(Qt::LeftButton);  // strict dialogs: nothing pops up
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // The mail tab's help button has no action.
  int ajudas = 0;
  common::servicos().mostraajuda = [&](int, const QString&) { ++ajudas; };
  f->chelp[101]->click();
  // The handler holds a reference to the local counter, so it must be removed before the test
  // returns.
  common::servicos().mostraajuda = nullptr;
  EXPECT_EQ(ajudas, 0);
}

TEST_F(Funcionarios, PesquisarOpensTheSearchOnTheEmployeesAndIsAudited) {
  // A bare form under the search's name is enough: the test looks at the request and at whether
  // the form is shown.
  ui::forms().registerForm(QStringLiteral("pesquisa"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("pesquisa")); });
  // Leaves the request of some other table behind, so the check below proves that opening the
  // search replaces it.
  security::pedidopesquisa().tabela = QStringLiteral("OUTRA");
  EXPECT_EQ(f->pesqui->shortcut(), QKeySequence(Qt::Key_F9));
  f->pesqui->trigger();
  const security::PedidoPesquisa& pedido = security::pedidopesquisa();
  EXPECT_EQ(pedido.catalogo, QStringLiteral("mestre5"));
  EXPECT_EQ(pedido.tabela, QStringLiteral("CADASTRO FUNCIONAL"));
  EXPECT_TRUE(pedido.abertura.sql.isEmpty());  // every employee
  EXPECT_FALSE(bool(pedido.alterar));
  ASSERT_NE(ui::forms().loaded(QStringLiteral("pesquisa")), nullptr);
  EXPECT_TRUE(ui::forms().loaded(QStringLiteral("pesquisa"))->isVisible());
  EXPECT_TRUE(testsupport::acoesauditadas(QString::fromUtf8("Cadastro de Funcionários")).contains(QStringLiteral("Entrou em pesquisar ")));
}

}  // namespace

namespace {

TEST_F(Funcionarios, StoredMailIsShownInMemoryWithNoFetchAndAttachmentsOpenOnlyAsPlainArchiveFiles) {
  const qint64 codigo = umfuncionario("ANA");
  // A real listener on this machine: the mail's image and link point at its port, so any fetch by
  // the viewer would arrive here.
  QTcpServer espia;
  ASSERT_TRUE(espia.listen(QHostAddress::LocalHost));
  // The single arg() call fills both %1 places with the port. The second image points at a local
  // file, another source that a mail could try to load.
  const QString corpo = QStringLiteral("<p>Corpo</p><img src=\"http://127.0.0.1:%1/x.png\"><img src=\"file:///etc/hostname\">"
                                       "<a href=\"http://127.0.0.1:%1/\">link</a>")
                            .arg(espia.serverPort());
  // The subject holds markup on purpose. The value M1 ties the mail to its attachment rows, and
  // origem holds the employee's code.
  bancmail().execute(QStringLiteral("INSERT INTO [EMAIL ENVIADO] (Email, [enviado por], Assunto, [data envio], html, conteudo, "
                                    "origem, tipo, IDENTRY) VALUES ('rui@x.com', ?, '<b>oi</b>', ?, TRUE, ?, ?, 6, 'M1')"),
                     {QStringLiteral("ana <ana@x.com>"), QDateTime(QDate(2015, 3, 1), QTime(10, 0)), corpo,
                      QString::number(codigo)});
  const QString arquivo = mail::pastaarquivo();
  QDir().mkpath(arquivo);
  // Both files exist in the archive folder, so the script's refusal further down cannot come from
  // a missing file.
  for (const char* nome : {"nota.pdf", "roda.sh"}) {
    QFile f(arquivo + QString::fromLatin1(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    bancmail().execute(QStringLiteral("INSERT INTO ANEXOS (idmail, nome, anexo) VALUES ('M1', ?, ?)"),
                       {QString::fromLatin1(nome), arquivo + QString::fromLatin1(nome)});
  }
  // Taken before the mail is opened; the same listing afterwards must be equal, which shows that
  // no page was written to disk for the display.
  const QStringList paginas = QDir(mail::pastapaginas()).entryList({QStringLiteral("*.htm"), QStringLiteral("*.HTM")});

  common::shared().codigoselecionado = QString::number(codigo);
  ativa();
  f->CommandXPFree3_Click();
  ASSERT_EQ(f->DBGrid2->model()->rowCount(), 1);
  f->DBGrid2->setCurrentIndex(f->DBGrid2->model()->index(0, 0));
  f->DBGrid2_DblClick();
  h.settle();
  // The tags must be readable as text. Had the subject been inserted as HTML, they would be gone
  // from the plain text.
  EXPECT_TRUE(f->emailview->toPlainText().contains(QStringLiteral("Assunto: <b>oi</b>"))) << f->emailview->toPlainText().toStdString();
  EXPECT_TRUE(f->emailview->toPlainText().contains(QStringLiteral("De: ana <ana@x.com>")));
  // Waits up to 200 ms; false means that no connection came in that time.
  EXPECT_FALSE(espia.waitForNewConnection(200));
  EXPECT_EQ(QDir(mail::pastapaginas()).entryList({QStringLiteral("*.htm"), QStringLiteral("*.HTM")}), paginas);

  // The attachments wait on their floating panel behind the picture.
  EXPECT_FALSE(f->Picture2->isHidden());
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  f->Picture2->click();
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  ASSERT_EQ(f->ListView1->count(), 2);
  for (int i = 0; i < 2; ++i) {
    f->ListView1->setCurrentItem(f->ListView1->item(i));
    f->ListView1_DblClick();
  }
  // Both attachments were double-clicked, but only the PDF reached the shell; roda.sh was not
  // opened.
  EXPECT_EQ(h.shell().documents(), (QStringList{arquivo + QStringLiteral("nota.pdf")}));
}

// A received mail the mailbox reading kept as its message file shows that
// message's body, not the file's path.
TEST_F(Funcionarios, AReceivedMailKeptAsItsMessageFileShowsItsBody) {
  const qint64 codigo = umfuncionario("ANA");
  const QString arquivo = mail::pastaarquivo() + QStringLiteral("rui@x.com/rui@x.com-010315100000.eml");
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile m(arquivo);
  ASSERT_TRUE(m.open(QIODevice::WriteOnly));
  // The empty line, the double \r\n, ends the headers; what follows is the body that the form must
  // show.
  m.write(
      "From: rui@x.com\r\nTo: ana@x.com\r\nSubject: Pedido\r\nMIME-Version: 1.0\r\n"
      "Content-Type: text/plain; charset=utf-8\r\n\r\nQuero 3 extintores\r\n");
  // Closing writes out the buffered text, so the form finds the complete message when it opens the
  // file.
  m.close();
  // Here conteudo holds the path of the message file instead of the text itself, and html is
  // FALSE.
  bancmail().execute(QStringLiteral("INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, [DATA recebimento], html, "
                                    "conteudo, origem, tipo) VALUES ('ana@x.com', 'rui@x.com', 'Pedido', ?, FALSE, ?, ?, 6)"),
                     {QDateTime(QDate(2015, 3, 1), QTime(10, 0)), arquivo, QString::number(codigo)});
  common::shared().codigoselecionado = QString::number(codigo);
  ativa();
  f->CommandXPFree4_Click();
  ASSERT_EQ(f->DBGrid3->model()->rowCount(), 1);
  f->DBGrid3->setCurrentIndex(f->DBGrid3->model()->index(0, 0));
  f->DBGrid3_DblClick();
  const QString texto = f->RichTextBox2->toPlainText();
  EXPECT_TRUE(texto.contains(QStringLiteral("Quero 3 extintores"))) << texto.toStdString();
  // The path ends in .eml, so finding that in the text would mean that the stored value was shown
  // as it is.
  EXPECT_FALSE(texto.contains(QStringLiteral(".eml")));
}

}  // namespace
