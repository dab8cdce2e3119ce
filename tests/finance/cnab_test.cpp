// The collection file screen: the receivables a bank's double-click, "Ok"
// and the range of codes list and mark, the layout each bank sets, the
// ticks stored, and the remittance folder's files.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/issuing_company.h"
#include "core/startup_state.h"
#include "finance/bank_record.h"
#include "finance/cnab/cnab.h"
#include "finance/collection_record.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/list_view.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/qt_print.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// The tests act as Empresa. Rows under Outra are there to be left alone: a query that lost its
// company filter would list one code too many or change a mark it should not reach.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");

// Base for the record tests. Banks and receivables are written straight to the test database, the
// functions under test run on the same connections, and separar() reads back the mark they leave
// on a receivable.
class Cobranca : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::empresa().cnpjempresa = Empresa;
    common::empresa().numeroempresas = 2;
  }
  // The receivables are reached through BNC, the banks and their wallets through BNC1, so a helper
  // has to use the connection that holds its table.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // Saves through gravabanco, so a bank the application would refuse fails here. ASSERT_EQ leaves
  // only this helper, not the test that called it; the failure is recorded and the test goes on
  // without the bank. The default account is the one shown later as 1234-5.
  void banco(const char* codigo, const char* conta = "1234", const char* digito = "5", const QString& cnpj = Empresa) {
    finance::Banco b;
    b.codigo = QString::fromLatin1(codigo);
    b.nome = QStringLiteral("BANCO ") + b.codigo;
    b.numeroconta = QString::fromLatin1(conta);
    b.digitoconta = QString::fromLatin1(digito);
    b.cnpj = cnpj;
    ASSERT_EQ(finance::gravabanco(bnc1(), b, db::companyFilter(cnpj), true, true), finance::RecusaBanco::Nenhuma);
  }
  // Writes the row by plain SQL with the parts no test varies fixed: issue date 02/01/2025, client
  // ACME, amount 150.5. The mark `separar` starts at 7, neither the 1 of a ticked line nor the 0
  // of an unticked one, so a later 7 proves that nothing wrote to the row.
  void conta(const char* codigo, const char* banco, const QDateTime& vencimento, bool pago = false, const QVariant& ocorrencia = {},
             const QString& cnpj = Empresa, const char* caixa = "1", const QVariant& titulo = {}) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [NUMERO DO BANCO], [DATA VENCIMENTO], [DATA EMISSAO], "
                                 "PAGO, ocorrencia, cnpj, CAIXA, TITULO, [NOME CLIENTE], [VALOR TOTAL A PAGAR], separar) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'ACME', 150.5, 7)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(banco), vencimento, QDateTime(QDate(2025, 1, 2), QTime(0, 0)),
                   pago, ocorrencia, cnpj, QString::fromLatin1(caixa), titulo});
  }
  // The company is part of the key: a test below stores code 00001 for both companies and reads
  // each mark apart.
  qint64 separar(const char* codigo, const QString& cnpj = Empresa) {
    return db::toInteger(bnc().scalar(QStringLiteral("SELECT separar FROM [CONTAS A RECEBER] WHERE CODIGO = ? AND cnpj = ?"),
                                      {QString::fromLatin1(codigo), cnpj}));
  }
  // A moment in March 2025, the month the listings ask for. The time matters because the period's
  // end is tested to the half minute.
  static QDateTime em(int dia, int hora = 10, int minuto = 0, int segundo = 0) {
    return QDateTime(QDate(2025, 3, dia), QTime(hora, minuto, segundo));
  }
  static QStringList codigos(const QList<finance::ContaCobranca>& contas) {
    QStringList l;
    for (const finance::ContaCobranca& c : contas) l << c.codigo;
    return l;
  }
};

// One row for each reason to be in or out: period, paid, bank's answer, bank and company.
// listacobranca does two things, returning the lines and writing the mark 1 on those it returns,
// so both the codes and the stored marks are checked after each call.
TEST_F(Cobranca, TheListingsTakeTheirReceivablesAndMarkThem) {
  conta("00001", "237", em(10));
  conta("00002", "237", em(31, 23, 59, 0));   // the last minute counts
  conta("00003", "237", em(31, 23, 59, 30));  // past it
  conta("00004", "237", em(10), true);        // paid
  conta("00005", "237", em(10), false, QStringLiteral("03"));
  conta("00006", "237", em(10), false, QStringLiteral("02"));
  conta("00007", "341", em(10));                          // another bank
  conta("00008", "237", em(10), false, {}, Outra);        // another company
  conta("00009", "237", QDateTime(QDate(2025, 2, 28), QTime(23, 0)));  // before the period
  // The period is given in whole days, but its end falls at 23:59:00 of the last one: 00002, due
  // at that moment, is listed, and 00003, due thirty seconds later, is not.
  const finance::PeriodoCobranca marco{QDate(2025, 3, 1), QDate(2025, 3, 31), false};
  const db::SqlCondition filtro = db::companyFilter(Empresa);

  // The bank's double-click: no answer from the bank yet, or refused.
  EXPECT_EQ(codigos(finance::listacobranca(bnc(), QStringLiteral("237"), marco, true, filtro)),
            (QStringList{"00001", "00002", "00005"}));
  EXPECT_EQ(separar("00001"), 1);
  EXPECT_EQ(separar("00006"), 7);  // not selected: its mark untouched
  EXPECT_EQ(separar("00004"), 7);
  EXPECT_EQ(separar("00008", Outra), 7);
  // "Ok": every unpaid one of the bank, answered or not; the one left out
  // by the first listing keeps the mark the first listing cleared away.
  EXPECT_EQ(codigos(finance::listacobranca(bnc(), QStringLiteral("237"), marco, false, filtro)),
            (QStringList{"00001", "00002", "00005", "00006"}));
  EXPECT_EQ(separar("00006"), 1);

  // The cells as the list shows them.
  const finance::ContaCobranca c = finance::listacobranca(bnc(), QStringLiteral("237"), marco, true, filtro).at(1);
  EXPECT_EQ(c.vencimento, QStringLiteral("31/03/2025 23:59:00"));
  EXPECT_EQ(c.emissao, QStringLiteral("02/01/2025"));
  EXPECT_EQ(c.valor, QStringLiteral("150,50"));
  EXPECT_EQ(c.cliente, QStringLiteral("ACME"));

  // A tick taken away is stored for the company's receivable only.
  conta("00001", "237", em(10), false, {}, Outra);
  // Two rows now carry the code 00001, so the update must use the company condition as well as the
  // code: Empresa's mark goes to 0 and Outra's stays at the 7 it was inserted with.
  finance::marcacobranca(bnc(), QStringLiteral("00001"), false, filtro);
  EXPECT_EQ(separar("00001"), 0);
  EXPECT_EQ(separar("00001", Outra), 7);
}

// The range goes by code alone, not by bank or payment: 00010 belongs to 341 and 00011 to 237, and
// 00013 is listed though paid. 00012 is left out because its TITULO is filled. The bank returned
// is that of the lowest code, 341, even with 237 holding the other lines.
TEST_F(Cobranca, TheRangeTakesTheCodesWithoutASlipAndTheBankOfTheLowest) {
  conta("00010", "341", em(10));
  conta("00011", "237", em(10));
  conta("00012", "237", em(10), false, {}, Empresa, "1", QStringLiteral("123"));  // has its slip
  conta("00013", "237", em(10), true);
  conta("00014", "237", em(10), false, {}, Outra);
  const std::optional<finance::FaixaCobranca> f =
      finance::faixacobranca(bnc(), QStringLiteral("00010"), QStringLiteral("00014"), db::companyFilter(Empresa));
  ASSERT_TRUE(f);
  EXPECT_EQ(f->banco, QStringLiteral("341"));
  EXPECT_EQ(codigos(f->contas), (QStringList{"00010", "00011", "00013"}));
  // Read, not marked, until the range is taken.
  EXPECT_EQ(separar("00011"), 7);
  // Reading and marking are two calls, so that a caller can still turn the range down in between.
  // marcafaixa applies the conditions again by itself: 00012, with its slip, and 00014, of the
  // other company, lie between the limits and keep their 7.
  finance::marcafaixa(bnc(), QStringLiteral("00010"), QStringLiteral("00014"), db::companyFilter(Empresa));
  EXPECT_EQ(separar("00011"), 1);
  EXPECT_EQ(separar("00012"), 7);
  EXPECT_EQ(separar("00014", Outra), 7);
  // A range that holds no receivable gives an empty optional, not a result with an empty list, so
  // the caller must test it before reading the bank.
  EXPECT_FALSE(finance::faixacobranca(bnc(), QStringLiteral("00020"), QStringLiteral("00029"), db::companyFilter(Empresa)));
}

TEST_F(Cobranca, OnlyPlainFilesOfTheRemittanceFolderAreListedAndReached) {
  QTemporaryDir pasta;
  // The names differ in what the listing must tell apart: upper and lower case, another extension,
  // a space and a semicolon. Each file is left empty, since only names count here.
  for (const char* nome : {"CB1003.REM", "cb1103.rem", "CB1003.txt", "com espaco.rem", "x;rm.rem"}) {
    QFile f(pasta.filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // A folder whose name fits the pattern. It must stay out of the listing and be refused by name
  // further down.
  QDir(pasta.path()).mkdir(QStringLiteral("sub.rem"));
  EXPECT_EQ(finance::arquivosremessa(pasta.path(), QStringLiteral("*.*")),
            (QStringList{"CB1003.REM", "CB1003.txt", "cb1103.rem"}));
  // The pattern ignores case: "*.rem" finds CB1003.REM as well as cb1103.rem.
  EXPECT_EQ(finance::arquivosremessa(pasta.path(), QStringLiteral("*.rem")), (QStringList{"CB1003.REM", "cb1103.rem"}));
  // A refused name gives an empty path. "com espaco.rem" is really in the folder, so existing
  // there is not enough: the name itself has to be plain. The last entry, an empty name, must not
  // come back as the path of the folder.
  for (const char* hostil : {"../CB1003.REM", "sub.rem", "com espaco.rem", "..", ""})
    EXPECT_TRUE(finance::arquivoremessa(pasta.path(), QString::fromLatin1(hostil)).isEmpty()) << hostil;
  EXPECT_EQ(finance::arquivoremessa(pasta.path(), QStringLiteral("CB1003.txt")), pasta.filePath(QStringLiteral("CB1003.txt")));
}

// --- The screen ------------------------------------------------------------------

class TelaCobranca : public Cobranca {
 protected:
  FormHarness h;
  QTemporaryDir dados;
  // Points at the form abre() opened last. After an unload it must not be used until abre() has
  // run again.
  finance::cnab* f = nullptr;

  void SetUp() override {
    Cobranca::SetUp();
    // The data folder is a temporary one, set before any form opens, and the path must end in a
    // slash. The remittance files are then looked for in its "remessa" subfolder.
    core::startup().pastadados = dados.path() + u'/';
    finance::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("cnab"));
  }
  // The cast is not checked, so the name opened has to be the one finance::registerForms ties to
  // finance::cnab.
  void abre() { f = static_cast<finance::cnab*>(&h.open(QStringLiteral("cnab"))); }
  // The bank on row `linha` of the grid double-clicked.
  void escolhe(int linha) {
    // The handler takes no argument and works on the grid's current row, so the row is set first.
    // `linha` counts in the order of the bank codes, not in the order the test saved them.
    f->table2->setCurrentIndex(f->table2->model()->index(linha, 0));
    f->table2_DblClick();
  }
  QStringList listados() {
    QStringList l;
    for (int i = 0; i < f->ListView1->count(); ++i) l << f->ListView1->item(i)->text(0);
    return l;
  }
};

TEST_F(TelaCobranca, EachBankSetsItsLayoutAccountsAndWallets) {
  for (const char* codigo : {"033", "104", "237", "341", "999"}) banco(codigo);
  // Saved last but first in the grid, being the lowest code. It has no account, which the check at
  // the opening relies on.
  banco("001", "", "");
  // Three wallets of bank 237, of which one may be offered: 09 of Empresa. The second has `gerar`
  // false and the third belongs to Outra, so each of the two conditions has a row that only it
  // removes.
  bnc1().execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, [NOME CARTEIRA], gerar, cnpj) VALUES "
                                "('237', '09', 'COBRANCA', ?, ?), ('237', '06', 'SEM BOLETO', ?, ?), ('237', '09', 'DELES', ?, ?)"),
                 {true, Empresa, false, Empresa, true, Outra});
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Separar dados Cnab 44 ") + Empresa);
  EXPECT_EQ(f->Combo2[0]->count(), 67);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("01"));
  EXPECT_FALSE(f->contaslistadas);
  // The first bank row's accounts at the opening: 001 has none.
  EXPECT_TRUE(f->Option3D1[0]->text().isEmpty());

  // The cases run in this order on one open form and lean on what the one before left. 033 comes
  // after 341 and shows the same frame and label because it does not touch them; 999 comes after
  // 104 and keeps option 4. Reordering the rows changes what is right for those two.
  const struct {
    int linha;  // by code: 001 033 104 237 341 999
    int opcao;
    bool mensagens;
    const char* rotulo;
    bool botao;
  } casos[] = {
      {4, 0, false, "Esta Versão Esta gerando os Registros Header, 1 e 9", true},
      {3, 1, true, "Esta Versão Esta gerando os Registros 1,2,3 e 9", true},
      {1, 3, true, "Esta Versão Esta gerando os Registros 1,2,3 e 9", true},  // 033 leaves frame and label
      {2, 4, false, "Esta Versão Esta gerando os Registros Header, 1 e 9", true},
      {5, 4, false, "Este banco Não esta Disponivel!!", false},  // the option stays
  };
  h.dialogs().setStrict(false);  // each asks for the period
  for (const auto& c : casos) {
    escolhe(c.linha);
    EXPECT_TRUE(f->Option1[c.opcao]->isChecked()) << c.linha;
    // isVisibleTo(f) asks whether the frame would show if the form did, so the result does not
    // depend on the window being on screen.
    EXPECT_EQ(f->Frame3D1->isVisibleTo(f), c.mensagens) << c.linha;
    EXPECT_EQ(f->Label4->text(), QString::fromUtf8(c.rotulo)) << c.linha;
    EXPECT_EQ(f->CommandXPFree2->isEnabled(), c.botao) << c.linha;
  }
  // The double-clicks alone set this, with no period typed and no line listed.
  EXPECT_TRUE(f->contaslistadas);
  EXPECT_EQ(f->Option3D1[0]->text(), QStringLiteral("1234-5"));
  EXPECT_TRUE(f->Option3D1[0]->isChecked());
  escolhe(3);  // 237: the wallets that issue slips, of this company
  ASSERT_EQ(f->data4->recordset().count(), 1);
  EXPECT_EQ(f->data4->recordset()[QStringLiteral("NOME CARTEIRA")].text(), QStringLiteral("COBRANCA"));
  // The Caixa layout keeps the first message line to 30 characters.
  escolhe(2);
  EXPECT_EQ(f->Text1[0]->maxLength(), 30);
}

TEST_F(TelaCobranca, TheDoubleClickListsTheBanksPeriodTickedAndTicksAreStored) {
  banco("237");
  conta("00001", "237", em(10));
  conta("00002", "237", em(31, 23, 59, 30));
  conta("00003", "237", em(12), false, QStringLiteral("02"));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Agora Selecione o Periodo!!"));
  escolhe(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->ListView1->count(), 0);
  // The boxes run backwards: t[1] holds the start of the period and t[0] its end.
  f->t[1]->setText(QStringLiteral("01/03/2025"));
  f->t[0]->setText(QStringLiteral("31/03/2025"));
  escolhe(0);
  // 00002 is due half a minute past the period's end and 00003 already has the answer 02, which
  // the double-click leaves out.
  EXPECT_EQ(listados(), QStringList{QStringLiteral("00001")});
  EXPECT_EQ(f->ListView1->item(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(f->ListView1->headerItem()->text(7), QStringLiteral("Caixa"));
  EXPECT_EQ(separar("00001"), 1);
  // No handler is called here: changing the tick on the item is itself enough for the form to
  // store the mark, 0 when taken away and 1 when put back.
  f->ListView1->item(0)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(separar("00001"), 0);
  f->ListView1->item(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(separar("00001"), 1);
}

TEST_F(TelaCobranca, OkListsThePeriodAndFillsFiveCashRegisterBoxes) {
  abre();
  f->t[1]->setText(QStringLiteral("01/03/2025"));
  f->t[0]->setText(QStringLiteral("31/03/2025"));
  h.dialogs().expectQuestion(QStringLiteral("Não existem bancos Cadastrados para Gerar estas cobranças!!"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(f->contaslistadas);

  banco("237");
  // Seven receivables, each in a cash register of its own, all with the answer 02 that the
  // double-click would skip. Only the seventh is paid, so "Ok" should list six. The two byte
  // arrays are named because conta() takes bare pointers into them.
  for (int i = 1; i <= 7; ++i) {
    const QByteArray codigo = QStringLiteral("0000%1").arg(i).toLatin1();
    const QByteArray caixa = QByteArray::number(i);
    conta(codigo.constData(), "237", em(i), i == 7, QStringLiteral("02"), Empresa, caixa.constData());
  }
  // The form was opened when there was no bank. It is unloaded and opened again so that it reads
  // the one just saved.
  ui::forms().unload(QStringLiteral("cnab"));
  abre();
  f->t[1]->setText(QStringLiteral("01/03/2025"));
  f->t[0]->setText(QStringLiteral("31/03/2025"));
  f->CommandXPFree3_Click();
  EXPECT_TRUE(f->contaslistadas);
  EXPECT_EQ(listados().size(), 6);  // the paid one is left out, the answered ones in
  QStringList caixas;
  for (QCheckBox* c : f->Check1) caixas << c->text();
  // Six lines stand in six registers, but there are five boxes: register 6 is listed and gets
  // none.
  EXPECT_EQ(caixas, (QStringList{"1", "2", "3", "4", "5"}));
  // A box unticks the lines of its cash register, and the marks follow.
  f->Check1[1]->setChecked(false);
  // In Qt setChecked does not emit clicked, so the handler is called by hand. Box 1 carries
  // register 2, whose line is item 1, code 00002.
  f->Check1_Click(1);
  EXPECT_EQ(f->ListView1->item(1)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(f->ListView1->item(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(separar("00002"), 0);

  // A reversed period does nothing and says nothing.
  f->t[1]->setText(QStringLiteral("31/03/2025"));
  f->t[0]->setText(QStringLiteral("01/03/2025"));
  f->CommandXPFree3_Click();
  // The six lines are still those of the listing before: a reversed period does not even clear the
  // list.
  EXPECT_EQ(listados().size(), 6);
}

TEST_F(TelaCobranca, TheRangeSwitchesTheBankGridAndTheFileListKeepsToItsFolder) {
  banco("237");
  banco("341");
  conta("00010", "341", em(10));
  conta("00011", "237", em(10));
  // Bank 748 is never saved, which makes 00020 a receivable that exists but whose bank the form
  // cannot use.
  conta("00020", "748", em(10));
  abre();
  h.dialogs().expectMessage(QStringLiteral("Entre o Número da Boleto Inicial "));
  f->cmd_Click(0);
  f->t[4]->setText(QStringLiteral("00010"));
  h.dialogs().expectMessage(QStringLiteral("Entre o Número da Boleto Final "));
  f->cmd_Click(0);
  f->t[3]->setText(QStringLiteral("00011"));
  f->cmd_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The grid held both banks and now holds one, that of the lowest code in the range. 00011
  // belongs to 237 and is still listed under it.
  ASSERT_EQ(f->data1->recordset().count(), 1);
  EXPECT_EQ(f->data1->recordset()[QStringLiteral("CODIGO BANCO")].text(), QStringLiteral("341"));
  EXPECT_EQ(listados(), (QStringList{"00010", "00011"}));
  EXPECT_TRUE(f->contaslistadas);
  f->t[4]->setText(QStringLiteral("00020"));
  f->t[3]->setText(QStringLiteral("00020"));
  h.dialogs().expectMessage(QStringLiteral("Esta Conta não Possui um banco Valido será impossivel continuar!"));
  f->cmd_Click(0);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The refused range marks nothing; the taken one is marked.
  EXPECT_EQ(separar("00020"), 7);
  EXPECT_EQ(separar("00010"), 1);

  // The files: No shows one for reading, Yes deletes it with the right.
  const QString remessa = dados.filePath(QStringLiteral("remessa/CB1003.REM"));
  {
    QFile arq(remessa);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    // The byte C7 is Ç in Latin-1 and not valid UTF-8 at this place. The viewer's text below comes
    // out right only if the file is read one byte to a character.
    arq.write("01REMESSA\xc7\r\n");
  }
  f->relearquivos();
  ASSERT_EQ(f->File1->count(), 1);
  f->File1->setCurrentRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->File1_DblClick();
  ASSERT_NE(f->visor, nullptr);
  EXPECT_TRUE(f->visor->isReadOnly());
  EXPECT_TRUE(f->visor->toPlainText().startsWith(QStringLiteral("01REMESSAÇ")));
  testsupport::concede(QStringLiteral("cnab"), testsupport::Concessao().excluir(false));
  // Changing the stored rights is not enough for a form already open: they are loaded again here,
  // and once more when the right is given back.
  security::carregapermissoes(QStringLiteral("cnab"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->File1_DblClick();
  EXPECT_TRUE(QFile::exists(remessa));
  testsupport::concede(QStringLiteral("cnab"));
  security::carregapermissoes(QStringLiteral("cnab"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->File1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(QFile::exists(remessa));
  EXPECT_EQ(f->File1->count(), 0);
}

// The refusals come in order: no bank at all, then a layout without a writer, then the writer's
// own demand for a chosen bank. Each step removes the cause of the message before it, so the next
// one can be reached.
TEST_F(TelaCobranca, CreatingTheFileNeedsABankAndALayoutWithAWriter) {
  abre();
  h.dialogs().expectMessage(QStringLiteral("Escolha um Banco Por Favor.."));
  f->CommandXPFree2_Click();
  banco("237");
  ui::forms().unload(QStringLiteral("cnab"));
  abre();
  f->Option1[2]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Este banco Não esta Disponivel!!"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The chosen layout's writer runs: the Bradesco one, with no listing made yet.
  f->Option1[1]->setChecked(true);
  // This message comes from the writer itself: a bank is stored, but none was double-clicked. The
  // file pattern is "*.rem" afterwards, even though no file was made.
  h.dialogs().expectMessage(QStringLiteral("Selecione um banco Por Favor!"));
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->padraoarquivos, QStringLiteral("*.rem"));
}

}  // namespace
