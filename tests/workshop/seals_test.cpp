// The seal register: purchases that bring seals in, the stock count, the
// purchase form, and the damaged-seal form with its prints.

#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "common/installation.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/final_rows.h"
#include "support/form_harness.h"
#include "support/program_state.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/named_order.h"
#include "workshop/schema.h"
#include "workshop/seal_record.h"
#include "workshop/selos.h"
#include "workshop/selosdani.h"

namespace {

using workshop::CompraSelos;

// These tests run the seal register against a test database, first through the workshop functions
// and then through the two forms. BNC6 reaches the register and its purchases, BNC4 the units of
// the orders and the list of damaged seals, so a test of a damaged or used seal checks both sides.
// The derived fixtures open a form by name and call its handlers as a user's clicks would. Dialogs
// are scripted before the handler that shows them runs, and verifyAllConsumed then proves that
// they all appeared. Expected stock counts follow from the seals a test has bought, used and
// damaged up to that point.
class Selos : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    // The name comes back in the register: marking a seal as damaged through the form stores it in
    // the column usuario, where OkMarksTheSealRecordsItAndAuditsIt looks for ANA.
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      workshop::declareSchema(s);
      security::declareSchema(s);
    });
    // The fixtures open their forms by name, so the names must be registered before the first
    // abre().
    workshop::registerForms(ui::forms());
  }

  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }

  // Grants the rights for one form. The tests call it before abre(), and those that change a right
  // later unload the form and open it again.
  void direitos(const char* formulario, bool gravar, bool excluir) {
    testsupport::concede(QString::fromLatin1(formulario), testsupport::Concessao().gravar(gravar).excluir(excluir));
  }

  // The seals of the register, "number:idcompra:usado:danificado", by number.
  QStringList registro() {
    // Seal numbers are text, so a plain sort would put 10 before 6. Sorting by length first gives
    // 6, 7, 8, 9, 10, 11, the order the expected lists are written in.
    db::RecordSet rs = bnc6().query(QStringLiteral(
        "SELECT [numero selo], idcompra, usado, danificado FROM selos ORDER BY LEN([numero selo]), [numero selo]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1:%2:%3:%4")
               .arg(rs[0].text(), rs[1].text(), QLatin1String(rs[2].toBool() ? "U" : "-"),
                    QLatin1String(rs[3].toBool() ? "D" : "-"));
    return l;
  }
  // A scalar that is null or no number comes out as 0, so the statement should be a COUNT; with
  // another query an expected 0 could also mean that nothing was found.
  qint64 conta(const db::Connection& c, const char* sql, const db::Params& p = {}) {
    return c.scalar(QString::fromUtf8(sql), p).toLongLong();
  }
  // A seal put on a unit of a stored order, as the identification form
  // leaves it.
  void usa(const QString& numero, const QString& os, const QString& unidade) {
    // The seal must already be in the register: for an unknown number this update changes no row,
    // while the unit below would still be inserted with it.
    bnc6().execute(QStringLiteral("UPDATE selos SET usado = TRUE, os = ?, equipamento = ? WHERE [numero selo] = ?"),
                   {os, unidade, numero});
    // The order is put in place before the unit row that carries its number.
    testworkshop::ordemnomeada(bnc4(), os);
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [NUMERO NO CLIENTE], [NUMERO DO SELO]) "
                                  "VALUES (?, ?, ?)"),
                   {os, unidade, numero});
  }
};

// --- The register and its purchases ----------------------------------------------

TEST(SealPurchaseChecks, EachTextGetsItsMessageAndOnlyPlainRangesPass) {
  const QString nota = QStringLiteral("Entre o Número da Nota Fiscal!!");
  const QString data = QStringLiteral("Entre o Data de Emissão da Nota Fiscal!!");
  const QString inicial = QStringLiteral("Entre o Número de Selo Inicial!!");
  const QString final = QStringLiteral("Entre o Número de Selo Final!!");
  const QString menor = QStringLiteral("Digite o Número menor em Selo Inicial!!");
  const QString longa = QStringLiteral("Faixa de Selos Muito Grande!! Um Lançamento Aceita no Máximo 100 Selos.");
  // An empty falha means that the range passes. Each failing row has a single wrong text or a
  // wrong pair of numbers, so the message shows which check caught it.
  struct Caso {
    const char *nf, *emissao, *de, *ate;
    QString falha;
  } casos[] = {
      {"", "01/03/2024", "1", "2", nota},
      {"123", "", "1", "2", data},
      {"123", "01/03/2024", "", "2", inicial},
      {"123", "01/03/2024", "1", "", final},
      {"123", "01/03/2024", "0", "2", inicial},
      {"123", "01/03/2024", "A1", "2", inicial},
      {"123", "01/03/2024", "7abc", "9", inicial},  // no longer read as 7
      {"123", "01/03/2024", "-5", "9", inicial},
      {"123", "01/03/2024", "1.5", "9", inicial},
      {"123", "01/03/2024", "1", "000", final},
      {"123", "01/03/2024", "1", "9x", final},
      {"123", "01/03/2024", "9", "7", menor},
      {"123", "01/03/2024", "1", "101", longa},
      {"123", "01/03/2024", "1", "1234567890123456789", final},  // past 18 digits
      {"123", "01/03/2024", "5", "5", {}},
      {"123", "01/03/2024", "007", "009", {}},
      {"123", "01/03/2024", "2", "101", {}},  // exactly the limit
  };
  // No failure comes back as nullopt, which value_or turns into the empty text that the passing
  // rows expect. The streamed texts name the failing row, since all rows share one line of code.
  for (const Caso& c : casos) {
    // The last argument is the longest range allowed, counted with both ends: 1 to 101 is 101
    // seals and refused, 2 to 101 is 100 and passes. The same number turns up in the text of the
    // message.
    const std::optional<QString> r = workshop::conferecompra(QString::fromLatin1(c.nf), QString::fromLatin1(c.emissao),
                                                             QString::fromLatin1(c.de), QString::fromLatin1(c.ate), 100);
    EXPECT_EQ(r.value_or(QString()), c.falha) << c.nf << '|' << c.emissao << '|' << c.de << '|' << c.ate;
  }
  // An 18-digit range is refused before anything walks it.
  EXPECT_TRUE(workshop::conferecompra(QStringLiteral("1"), QStringLiteral("01/03/2024"), QStringLiteral("1"),
                                      QStringLiteral("999999999999999999"), 100000));
}

TEST(SealPurchaseChecks, TheLongestRangeIsASettingOfTheInstallation) {
  // The installation's settings are shared by the whole program. Resetting them here and at the
  // end keeps this test from reading another's values or leaving its own behind.
  testsupport::resetProgramState();
  QTemporaryDir pasta;
  // Writes the settings file anew, loads it and returns the limit that results. Truncate drops the
  // previous text, so no call sees a line of the one before.
  auto le = [&](const char* texto) {
    QFile ini(pasta.filePath(QString::fromLatin1(common::InstallationFileName)));
    EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(texto);
    // The file is closed before it is loaded, as the written text may still sit in the buffer
    // until then and the loader would find an empty file.
    ini.close();
    common::carregainstalacao(pasta.path());
    return common::instalacao().maximoselos;
  };
  EXPECT_EQ(le(""), 100000);
  EXPECT_EQ(le("[selos]\nmaximo=250\n"), 250);
  // Zero and a word both fall back to the default of 100000, the same as a missing entry. A slip
  // in the file therefore cannot set a limit that refuses every purchase.
  EXPECT_EQ(le("[selos]\nmaximo=0\n"), 100000);
  EXPECT_EQ(le("[selos]\nmaximo=muitos\n"), 100000);
  testsupport::resetProgramState();
}

TEST_F(Selos, APurchaseCreatesItsNumbersAndARepeatedInvoiceOnlyTheMissingOnes) {
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 0);
  const QDate emissao(2024, 3, 1);
  // The range is read as numbers: 007 to 009 becomes the seals 7, 8 and 9, without the zeros. The
  // purchase row keeps the texts as typed, which is checked further down.
  const workshop::CompraGravada a = workshop::gravacompra(bnc6(), {"NF-1", emissao, "007", "009"});
  EXPECT_FALSE(a.jalancada);
  EXPECT_EQ(a.criados, 3);
  const QString id = QString::number(a.idcompra);
  EXPECT_EQ(registro(), (QStringList{"7:" + id + ":-:-", "8:" + id + ":-:-", "9:" + id + ":-:-"}));
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 3);
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT [nf aquisicao] FROM selos WHERE [numero selo] = '8'")).toString(),
            QStringLiteral("NF-1"));

  // One seal went on a unit, another was damaged; a later entry of the same
  // invoice with a wider range leaves them and the purchase row as they were.
  usa(QStringLiteral("8"), QStringLiteral("0000124001"), QStringLiteral("EXT-1"));
  bnc6().execute(QStringLiteral("UPDATE selos SET danificado = TRUE, motivo = 'AMASSADO' WHERE [numero selo] = '9'"));
  // Of the three seals, 8 is used and 9 is damaged, which leaves only 7 in stock.
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 1);
  ASSERT_EQ(workshop::compralancada(bnc6(), QStringLiteral("NF-1"), emissao), a.idcompra);
  // The invoice matches in spite of its lower case. The range 6 to 11 holds six numbers, of which
  // 7, 8 and 9 exist, so only 6, 10 and 11 are created, under the idcompra of the first entry.
  const workshop::CompraGravada b = workshop::gravacompra(bnc6(), {"nf-1", emissao, "6", "11"});
  EXPECT_TRUE(b.jalancada);
  EXPECT_EQ(b.idcompra, a.idcompra);
  EXPECT_EQ(b.criados, 3);
  EXPECT_EQ(registro(), (QStringList{"6:" + id + ":-:-", "7:" + id + ":-:-", "8:" + id + ":U:-", "9:" + id + ":-:D",
                                     "10:" + id + ":-:-", "11:" + id + ":-:-"}));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT os FROM selos WHERE [numero selo] = '8'")).toString(),
            QStringLiteral("0000124001"));
  // The added seals carry the invoice as typed in the later entry, while the purchase stays a
  // single row with its first range.
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT [nf aquisicao] FROM selos WHERE [numero selo] = '10'")).toString(),
            QStringLiteral("nf-1"));
  db::RecordSet compra = bnc6().query(QStringLiteral("SELECT inicial, final, [data compra] FROM [aquisicao selos]"));
  ASSERT_EQ(compra.count(), 1);
  EXPECT_EQ(compra[0].text(), QStringLiteral("007"));
  EXPECT_EQ(compra[1].text(), QStringLiteral("009"));
  EXPECT_FALSE(compra[2].isNull());  // the day of entry, by which the annexes find it

  // Another issue date is another purchase.
  const workshop::CompraGravada c = workshop::gravacompra(bnc6(), {"NF-1", QDate(2024, 3, 2), "12", "12"});
  EXPECT_NE(c.idcompra, a.idcompra);
  EXPECT_EQ(c.criados, 1);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos]"), 2);

  // A seal with a null flag is no stock, yet an order may name it.
  bnc6().execute(QStringLiteral("INSERT INTO selos ([numero selo]) VALUES ('X1')"));
  // In stock are 6, 7, 10, 11 and 12. The used 8, the damaged 9 and X1 with its null flags are not
  // counted.
  EXPECT_EQ(workshop::selosemestoque(bnc6()), 5);
  // Seal 8 is in use and still accepted, so this check does not depend on stock: it turns down a
  // damaged seal and a number that is not registered.
  EXPECT_TRUE(workshop::seloaceitonaordem(bnc6(), QStringLiteral("8")));
  EXPECT_FALSE(workshop::seloaceitonaordem(bnc6(), QStringLiteral("9")));
  EXPECT_FALSE(workshop::seloaceitonaordem(bnc6(), QStringLiteral("99")));
}

TEST_F(Selos, APurchaseThatFailsWritesNeitherItsRowNorAnySeal) {
  // Only the insert into selos is refused, so the purchase row itself could be written. Finding no
  // row afterwards shows that the purchase and its seals stand or fall together.
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("selos"), {QStringLiteral("INSERT")});
  EXPECT_ANY_THROW(workshop::gravacompra(bnc6(), {"NF-2", QDate(2024, 3, 1), "1", "5"}));
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos]"), 0);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM selos"), 0);
}

// Two stations entering overlapping ranges at once: every number stands once
// and neither station fails.
TEST_F(Selos, TwoStationsOnOneRangeNeverRegisterASealTwice) {
  constexpr int Ultimo = 1234;  // whole batches and a part of one
  // Both threads write these counters, hence the atomics.
  std::atomic<int> falhas{0};
  std::atomic<qint64> criados{0};
  // Each call opens a connection set of its own on mestre5, so the two runs meet only in the
  // database, as two stations would, and not in the fixture's connection.
  auto estacao = [&](const QString& nota) {
    // An exception that left the thread's function would end the whole test program. It is printed
    // and counted here, and the test checks the count once the threads are done.
    try {
      db::ConnectionSet set;
      set.adopt(testDatabase().connect());
      set.define(QStringLiteral("BNC6"), QStringLiteral("mestre5"));
      set.open(QStringLiteral("BNC6"));
      criados +=
          workshop::gravacompra(set.get(QStringLiteral("BNC6")), {nota, QDate(2024, 3, 1), "1", QString::number(Ultimo)}).criados;
    } catch (const std::exception& e) {
      fprintf(stderr, "%s: %s\n", qPrintable(nota), e.what());
      ++falhas;
    }
  };
  // QThread::create returns a thread that has not started and belongs to the caller, so the
  // unique_ptr frees it.
  std::unique_ptr<QThread> a(QThread::create(estacao, QStringLiteral("NF-A"))),
      b(QThread::create(estacao, QStringLiteral("NF-B")));
  a->start();
  b->start();
  // Both waits must come before the counters are read, and before the pointers go out of scope,
  // since destroying a QThread that still runs aborts the program.
  a->wait();
  b->wait();
  EXPECT_EQ(falhas.load(), 0);
  // This is the sum over both stations. With 1234 numbers asked for by each, a total of 1234 means
  // that every number was credited to one station only, however the two shared them out.
  EXPECT_EQ(criados.load(), Ultimo);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM selos"), Ultimo);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(DISTINCT [numero selo]) FROM selos"), Ultimo);
  // The same invoice from both at once is one purchase.
  std::unique_ptr<QThread> c(QThread::create(estacao, QStringLiteral("NF-C"))),
      d(QThread::create(estacao, QStringLiteral("NF-C")));
  c->start();
  d->start();
  c->wait();
  d->wait();
  // The counter was not reset, so this zero covers all four runs. The last two created no seals,
  // as the whole range was already registered; only their purchase row is of interest.
  EXPECT_EQ(falhas.load(), 0);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos] WHERE nota = 'NF-C'"), 1);
}

// --- The purchase form -------------------------------------------------------------

class CompraForm : public Selos {
 protected:
  // Set by abre() and good until the form is unloaded or closed. A test that unloads the form
  // calls abre() again before it uses f.
  workshop::selos* f = nullptr;
  void abre() { f = static_cast<workshop::selos*>(&h.open(QStringLiteral("selos"))); }
  void preenche(const char* nf, const char* data, const char* de, const char* ate) {
    // The fields are invoice, issue date, first and last seal, in that order. The texts are set
    // without entering or leaving a field, so they reach the save as written here.
    for (const auto& [i, v] : {std::pair{0, nf}, {1, data}, {2, de}, {3, ate}}) f->t[i]->setText(QString::fromLatin1(v));
  }
  void pronto() { h.dialogs().expectQuestion(QStringLiteral("Pronto!!")); }
  void duasperguntas(int primeira, int segunda = ui::vbYes) {
    h.dialogs()
        .expectQuestion(
            QStringLiteral("SERÁ NECESSARIO DUAS CONFIRMAÇÕES PARA SALVAR ESTE REGISTRO DESEJA REALMENTE CONTINUAR??"))
        .answer(primeira);
    // After a No the form does not ask the second question. Queuing it anyway would leave an
    // expectation unused and make verifyAllConsumed fail.
    if (primeira == ui::vbYes)
      h.dialogs().expectQuestion(QStringLiteral("Confirma Este Lançamento?? Não será possivel Desfazer!")).answer(segunda);
  }
};

TEST_F(CompraForm, TwoYesesSaveThePurchaseAndShowTheNewStock) {
  direitos("selos", true, false);
  // A fixed clock gives the form a known today, which appears below as 05/03/2024.
  h.clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  abre();
  EXPECT_EQ(f->Label3->text(), QStringLiteral("0"));
  EXPECT_EQ(f->gr->title(),
            QStringLiteral("Caso vc esteja apenas testando ou conhecendo esta função Por Favor sai agora sem salvar nada"));
  // Entering any field puts today in an issue date that is no date.
  h.click(QStringLiteral("t(0)"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("05/03/2024"));
  h.click(QStringLiteral("t(1)"));
  // Six digits without separators are laid out as day, month and year once the field is left.
  f->t[1]->setText(QStringLiteral("010324"));
  h.leave();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("01/03/2024"));

  preenche("4711", "01/03/2024", "007", "009");
  // The dialogs are queued in the order in which the form shows them: the two questions, any
  // message about the invoice, then the closing one.
  duasperguntas(ui::vbYes);
  pronto();
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Label3->text(), QStringLiteral("3"));
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM selos WHERE [nf aquisicao] = '4711'"), 3);
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("007"));  // the fields keep their texts

  // The same invoice again, wider: told so, then only the new numbers.
  preenche("4711", "01/03/2024", "005", "010");
  duasperguntas(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Esta Nota Fiscal ja Foi Lançada!! aguarde refazendo lançamento dos Selos"));
  pronto();
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The range 005 to 010 holds six numbers, 7 to 9 exist already, and the new 5, 6 and 10 raise
  // the stock from 3 to 6.
  EXPECT_EQ(f->Label3->text(), QStringLiteral("6"));
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos]"), 1);
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 1);

  // Enter moves on; Esc closes the form.
  h.click(QStringLiteral("t(2)"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(3)"));
  h.pressKey(Qt::Key_Escape);
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("selos")), nullptr);
}

TEST_F(CompraForm, NoToEitherQuestionARefusedCheckOrNoRightWriteNothing) {
  direitos("selos", true, false);
  abre();
  // Each round has one No. The first answers No at once, so its second answer is never used; the
  // second answers Yes and then No.
  for (const int segunda : {ui::vbYes, ui::vbNo}) {
    preenche("1", "01/03/2024", "1", "3");
    duasperguntas(segunda == ui::vbYes ? ui::vbNo : ui::vbYes, segunda);
    pronto();  // shown all the same
    f->CommandXPFree1_Click();
  }
  preenche("1", "01/03/2024", "3", "1");
  // No question is queued here: the check of the texts refuses the purchase before the user is
  // asked to confirm anything, and the closing question does not follow.
  h.dialogs().expectMessage(QStringLiteral("Digite o Número menor em Selo Inicial!!"));
  f->CommandXPFree1_Click();
  // A range past the installation's limit is refused with its message.
  common::instalacao().maximoselos = 10;
  preenche("1", "01/03/2024", "1", "11");
  h.dialogs().expectMessage(QStringLiteral("Faixa de Selos Muito Grande!! Um Lançamento Aceita no Máximo 10 Selos."));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM selos"), 0);
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos]"), 0);
  ui::forms().unload(QStringLiteral("selos"));

  // Without the right to save on this form the purchase is refused.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE"));
  abre();
  f->Form_Activate();
  preenche("1", "01/03/2024", "1", "3");
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM selos"), 0);
  // The form writes no audit row.
  EXPECT_TRUE(testsupport::acoesauditadas(QStringLiteral("Aquisição de Selos")).isEmpty());
}

TEST_F(CompraForm, AFailedSaveIsReportedAndNotCalledDone) {
  direitos("selos", true, false);
  abre();
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("selos"), {QStringLiteral("INSERT")});
  preenche("1", "01/03/2024", "1", "3");
  duasperguntas(ui::vbYes);
  // Only the fixed part of the error text is matched, as the rest comes from the failure. The
  // closing question is not queued, so the form must not report the purchase as done.
  h.dialogs().expectQuestion(QStringLiteral("na linha 5 - "), ui::ScriptedDialogs::Contains);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(bnc6(), "SELECT COUNT(*) FROM [aquisicao selos]"), 0);
  EXPECT_EQ(f->DataGrid1->model()->rowCount(), 0);
}

// --- Damaged seals -----------------------------------------------------------------

class Danificados : public Selos {
 protected:
  workshop::selosdani* f = nullptr;
  // Every test of this fixture starts with the seals 100 to 104 in stock, five in all, and the
  // counts on the form are worked out from there.
  void SetUp() override {
    Selos::SetUp();
    workshop::gravacompra(bnc6(), {"NF-1", QDate(2024, 1, 10), "100", "104"});
  }
  void abre() { f = static_cast<workshop::selosdani*>(&h.open(QStringLiteral("selosdani"))); }
  QVariant coluna(const char* col, const char* numero) {
    // A column name cannot be bound as a parameter, so it is put into the text of the statement,
    // in brackets because some names hold a space. The seal number is bound.
    return bnc6().scalar(QStringLiteral("SELECT [%1] FROM selos WHERE [numero selo] = ?").arg(QLatin1String(col)),
                         {QString::fromLatin1(numero)});
  }
  qint64 inutilizados(const char* numero) {
    return conta(bnc4(), "SELECT COUNT(*) FROM [SELOS INUTILIZADOS] WHERE SELO = ?", {QString::fromLatin1(numero)});
  }
  void ok() { f->Command1_Click(0); }
  // Seal 101 used on the unit EXT-1 and typed on the form with a reason;
  // its Ok confirmed, and told where the seal was used.
  void danificausado() {
    usa(QStringLiteral("101"), QStringLiteral("0000124001"), QStringLiteral("EXT-1"));
    direitos("selosdani", true, false);
    abre();
    f->t[0]->setText(QStringLiteral("101"));
    f->t1->setPlainText(QStringLiteral("QUEBRADO"));
    h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
    // The question about taking the seal off the unit comes next and is left to the test, which
    // scripts its own answer and then calls ok().
    h.dialogs().expectMessage(QStringLiteral("Este selo já foi lançado como Utilizado na O.S 0000124001!!"));
  }
};

TEST_F(Danificados, LeavingTheNumberChecksItAgainstTheRegister) {
  usa(QStringLiteral("101"), QStringLiteral("0000124001"), QStringLiteral("EXT-1"));
  bnc6().execute(QStringLiteral("UPDATE selos SET danificado = TRUE WHERE [numero selo] IN ('102', '103')"));
  bnc6().execute(QStringLiteral("UPDATE selos SET usado = TRUE, os = '0000124002' WHERE [numero selo] = '103'"));
  direitos("selosdani", true, false);
  abre();
  // Seal 101 is used, 102 damaged and 103 both, so of the five only 100 and 104 remain in stock.
  EXPECT_EQ(f->Label3->text(), QStringLiteral("2"));
  const QString semcadastro = QStringLiteral("Selo não Esta Cadastrado no Sistema!!");
  struct Caso {
    const char* digitado;
    QString mensagem;
    // The text left in the field afterwards. An unknown or used number is cleared, while a damaged
    // one stays.
    const char* fica;
  } casos[] = {
      {"", semcadastro, ""},
      {"999", semcadastro, ""},
      {"100", {}, "100"},
      {"102", QStringLiteral("Este selo ja foi lançado como Danificado!!"), "102"},
      {"103", QStringLiteral("Este selo ja foi lançado como Danificado!!"), "103"},  // damaged comes first
      {"101", QStringLiteral("Este selo já foi lançado como Utilizado na O.S 0000124001!!"), ""},
  };
  // The same form serves all rows, so the dialogs are verified in each round; a message that
  // failed to appear is then blamed on the right number.
  for (const Caso& c : casos) {
    if (!c.mensagem.isEmpty()) h.dialogs().expectMessage(c.mensagem);
    f->t[0]->setText(QString::fromLatin1(c.digitado));
    f->t_LostFocus(0);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed()) << c.digitado;
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.fica)) << c.digitado;
  }
  // The fields are upper-cased without quotes, the day laid out.
  f->t1->setPlainText(QStringLiteral("lacre \"rompido\""));
  // Index 1 stands for the reason, which is the separate field t1 and not an element of t.
  f->t_LostFocus(1);
  EXPECT_EQ(f->t1->toPlainText(), QStringLiteral("LACRE ROMPIDO"));
  f->t[3]->setText(QStringLiteral("290224"));
  f->t_LostFocus(3);
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("29/02/2024"));
}

TEST_F(Danificados, OkMarksTheSealRecordsItAndAuditsIt) {
  direitos("selosdani", true, false);
  h.clock().setNow(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
  abre();
  ok();  // no number: only the focus moves
  EXPECT_TRUE(h.dialogs().shown().isEmpty());

  f->t[0]->setText(QStringLiteral("100"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbNo);
  ok();
  // Agreeing is not enough: without a reason the form asks for one and the seal stays unmarked.
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Por favor entre o Motivo!!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(coluna("danificado", "100").toBool());

  // An empty day is today: a seal kept out of every period is no record.
  f->t1->setPlainText(QStringLiteral("AMASSADO"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  ok();
  EXPECT_TRUE(coluna("danificado", "100").toBool());
  EXPECT_EQ(coluna("motivo", "100").toString(), QStringLiteral("AMASSADO"));
  EXPECT_EQ(coluna("usuario", "100").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(db::toDate(coluna("data uso", "100")), QDate(2024, 3, 5));
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT DATA FROM [SELOS INUTILIZADOS] WHERE SELO = '100'"))),
            QDate(2024, 3, 5));
  // One of the five seals is now damaged, which leaves four in stock.
  EXPECT_EQ(f->Label3->text(), QStringLiteral("4"));
  EXPECT_EQ(f->dbgrid1->model()->rowCount(), 1);

  // Marked again, the reason and day are replaced and it stays one record.
  f->t1->setPlainText(QStringLiteral("RISCADO"));
  f->t[3]->setText(QStringLiteral("01/03/2024"));
  // A seal that is already damaged can be confirmed again from Ok, and no message about its state
  // is shown on the way.
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  ok();
  EXPECT_EQ(coluna("motivo", "100").toString(), QStringLiteral("RISCADO"));
  EXPECT_EQ(inutilizados("100"), 1);
  EXPECT_EQ(db::toDate(bnc4().scalar(QStringLiteral("SELECT DATA FROM [SELOS INUTILIZADOS] WHERE SELO = '100'"))),
            QDate(2024, 3, 1));
  // One row for opening the form and one for each successful marking. The click without a number,
  // the No and the missing reason left none.
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Selos Inutilizados")),
            (QStringList{"Acessou ", "Lançou Selo Danificado 100", "Lançou Selo Danificado 100"}));

  // Without the right to save, nothing is marked.
  ui::forms().unload(QStringLiteral("selosdani"));
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET gravar = FALSE"));
  abre();
  f->t[0]->setText(QStringLiteral("101"));
  f->t1->setPlainText(QStringLiteral("X"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(coluna("danificado", "101").toBool());
}

TEST_F(Danificados, AUsedSealLeavesItsUnitOnlyWhenTheUserAgrees) {
  usa(QStringLiteral("101"), QStringLiteral("0000124001"), QStringLiteral("EXT-1"));
  direitos("selosdani", true, false);
  abre();
  // F2 runs Ok without leaving the number field.
  f->t[0]->setText(QStringLiteral("101"));
  f->t1->setPlainText(QStringLiteral("QUEBRADO"));
  const QString usado = QStringLiteral("Este selo já foi lançado como Utilizado na O.S 0000124001!!");
  const QString retira = QStringLiteral("Deseja Retirar do Cilindro EXT-1??");
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  // The form tells of the use first and only then asks about the unit. A No there gives up the
  // whole marking, not just the removal from the unit.
  h.dialogs().expectMessage(usado);
  h.dialogs().expectQuestion(retira).answer(ui::vbNo);
  h.dialogs().expectMessage(QStringLiteral("Lançamento Não Foi Realizado!!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(coluna("danificado", "101").toBool());
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = '101'"), 1);
  EXPECT_EQ(inutilizados("101"), 0);

  // A failure on the way leaves the unit with its seal and the seal as it was.
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("SELOS INUTILIZADOS"),
                             {QStringLiteral("INSERT")});
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(usado);
  h.dialogs().expectQuestion(retira).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("na linha 6 - "), ui::ScriptedDialogs::Contains);
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(coluna("danificado", "101").toBool());
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = '101'"), 1);
}

TEST_F(Danificados, AUsedSealTakenOffItsUnitKeepsItsUse) {
  // Seal 102 is marked as used on an order, but no unit row carries it. Its marking below shows
  // the message about the order and no question about a unit.
  bnc6().execute(QStringLiteral("UPDATE selos SET usado = TRUE, os = '0000124003' WHERE [numero selo] = '102'"));  // on no unit
  danificausado();
  h.dialogs().expectQuestion(QStringLiteral("Deseja Retirar do Cilindro EXT-1??")).answer(ui::vbYes);
  ok();
  f->t[0]->setText(QStringLiteral("102"));
  h.dialogs().expectQuestion(QStringLiteral("Confirme!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Este selo já foi lançado como Utilizado na O.S 0000124003!!"));
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The unit row stays and only its seal is emptied; a null and an empty text both compare equal
  // to QString().
  EXPECT_EQ(
      bnc4().scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO] WHERE [NUMERO NO CLIENTE] = 'EXT-1'")).toString(),
      QString());
  // Damage does not undo the use: both seals keep the flag usado, and 101 also keeps its order
  // number.
  for (const char* s : {"101", "102"}) {
    EXPECT_TRUE(coluna("danificado", s).toBool()) << s;
    EXPECT_TRUE(coluna("usado", s).toBool()) << s;
    EXPECT_EQ(inutilizados(s), 1) << s;
  }
  EXPECT_EQ(coluna("os", "101").toString(), QStringLiteral("0000124001"));
}

// The unit named in the question is given another seal before the answer
// (by its sheet, on this station or another): the damaged seal is marked,
// and the unit keeps the seal it now carries.
TEST_F(Danificados, AUnitThatTookAnotherSealMeanwhileKeepsIt) {
  danificausado();
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja Retirar do Cilindro EXT-1??"))
      .whenShown([&] { bnc4().execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [NUMERO DO SELO] = '102'")); })
      .answer(ui::vbYes);
  ok();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(coluna("danificado", "101").toBool());
  EXPECT_EQ(bnc4().scalar(QStringLiteral("SELECT [NUMERO DO SELO] FROM [NOVA HIDRO]")).toString(), QStringLiteral("102"));
}

TEST_F(Danificados, DeletingFromTheListNeedsTheRightAndRemovesTheSealEverywhere) {
  workshop::danificaselo(bnc6(), bnc4(), {"103", "AMASSADO", QDate(2024, 2, 1), "ANA", std::nullopt});
  direitos("selosdani", true, false);
  abre();
  ASSERT_EQ(f->dbgrid1->model()->rowCount(), 1);
  f->dbgrid1->setRow(0);
  // The seal is in the list and selected, so the missing right is the only thing that stops the
  // deletion.
  f->dbgrid1_DblClick();  // no right to delete: not even asked
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  ui::forms().unload(QStringLiteral("selosdani"));

  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE controlsenha SET excluir = TRUE"));
  abre();
  f->dbgrid1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este item ?")).answer(ui::vbNo);
  f->dbgrid1_DblClick();
  EXPECT_EQ(inutilizados("103"), 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este item ?")).answer(ui::vbYes);
  f->dbgrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The scalar is null because the row has left the register altogether, not merely lost its
  // damaged flag.
  EXPECT_TRUE(db::isNull(coluna("numero selo", "103")));
  EXPECT_EQ(inutilizados("103"), 0);
  EXPECT_EQ(f->dbgrid1->model()->rowCount(), 0);
  EXPECT_TRUE(
      testsupport::acoesauditadas(QStringLiteral("Selos Inutilizados")).contains(QStringLiteral("Excluiu Selo Danificado 103")));
  EXPECT_EQ(testsupport::desfeitas(database(), QStringLiteral("mestre5"), QStringLiteral("selos"),
                                   QStringLiteral("exclusão do selo danificado")),
            1);
  // A later purchase over its number brings it back, in stock.
  EXPECT_EQ(workshop::gravacompra(bnc6(), {"NF-9", QDate(2024, 3, 1), "103", "103"}).criados, 1);
}

// A damaged seal that was used stays in the register: its deletion from
// the list is refused in words, before anything is asked or taken off, and
// the database refuses a deletion or a return to stock of a used seal.
TEST_F(Danificados, AUsedSealInTheListIsNotDeleted) {
  usa(QStringLiteral("101"), QStringLiteral("0000124001"), QStringLiteral("EXT-1"));
  // With nullopt as the last value the seal is marked but its unit is left alone, so NOVA HIDRO
  // still carries 101 when the deletion is tried.
  workshop::danificaselo(bnc6(), bnc4(), {"101", "QUEBRADO", QDate(2024, 2, 1), "ANA", std::nullopt});
  direitos("selosdani", true, true);
  abre();
  ASSERT_EQ(f->dbgrid1->model()->rowCount(), 1);
  f->dbgrid1->setRow(0);
  // The form asks as usual, and the refusal follows the Yes.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir este item ?")).answer(ui::vbYes);
  h.dialogs().expectMessage(
      QStringLiteral("Este selo já foi lançado como Utilizado na O.S 0000124001!! Exclusão Não Foi Realizada!!"));
  f->dbgrid1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("os", "101").toString(), QStringLiteral("0000124001"));
  EXPECT_EQ(inutilizados("101"), 1);
  EXPECT_EQ(conta(bnc4(), "SELECT COUNT(*) FROM [NOVA HIDRO] WHERE [NUMERO DO SELO] = '101'"), 1);
  // Deleting the seal, clearing its flags and giving it another number would each lose the trace
  // of its use, and each is tried straight on the table, past the form.
  for (const char* escrita :
       {"DELETE FROM selos WHERE [numero selo] = '101'", "UPDATE selos SET usado = FALSE, danificado = FALSE",
        "UPDATE selos SET [numero selo] = '901' WHERE [numero selo] = '101'"}) {
    EXPECT_TRUE(testsupport::recusadafinal(bnc6(), QString::fromLatin1(escrita))) << escrita;
  }
  // Called directly, the function reports the used seal through its result, from which a caller
  // can choose its own message.
  EXPECT_EQ(workshop::excluiselo(bnc6(), bnc4(), QStringLiteral("101")).resultado, workshop::ExclusaoSelo::Usado);
}

// The print dialog, opened by name.
class Impressora : public ui::FormBase {
 public:
  Impressora() : ui::FormBase(QStringLiteral("Nrelatorios")) {}
};

TEST_F(Danificados, BothPrintsTakeThePeriodAsDateArguments) {
  // An empty form takes the name of the print dialog, so the buttons have something to open while
  // nothing is printed. What they would print is read from the shared request.
  ui::forms().registerForm(QStringLiteral("Nrelatorios"), [] { return std::make_unique<Impressora>(); });
  direitos("selosdani", true, false);
  abre();
  f->t[0]->setText(QStringLiteral("100"));  // a seal in stock, left silently
  // Scripts the two dialogs a print button opens, in their order: the one for the period, filled
  // in and confirmed while it is up, and then the print dialog. It must be called again before
  // each button.
  auto periodo = [this] {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this](ui::FormBase& d) {
      h.open(&d);
      d.control<QLineEdit>(QStringLiteral("Text1"))->setText(QStringLiteral("01/02/2024"));
      d.control<QLineEdit>(QStringLiteral("Text2"))->setText(QStringLiteral("29/02/2024"));
      h.click(QStringLiteral("CommandXPFree1"));
    });
    h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  };
  // A reference to the shared request, not a copy, so the same r shows what each of the two
  // buttons has put there.
  const common::ReportRequest& r = common::relatorio();
  periodo();
  f->iprm_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("danifica1"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Selos Inutilizados"));
  EXPECT_EQ(r.formulaselecao, QStringLiteral("{selos.DATA uso} >= date(2024,02,01) and {selos.data uso} <= date(2024,02,29)"));
  EXPECT_EQ(r.formulaselecao2, QStringLiteral("{selos.danificado} = True"));
  EXPECT_EQ(r.formula1, QStringLiteral("PERI='Período Inicial.: 01/02/2024 até ..: 29/02/2024'"));
  periodo();
  f->poper_Click();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("selo1"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Selos por Período"));
  // The first print left a selection in this field. The second has to empty it, or its report
  // would still be filtered by the damaged seals' period.
  EXPECT_EQ(r.formulaselecao, QString());
  EXPECT_EQ(r.formulaselecao2,
            QStringLiteral("{NOVA HIDRO.DATA SAIDA} >= date(2024,02,01) and {NOVA HIDRO.DATA SAIDA} <= date(2024,02,29)"));
  EXPECT_EQ(r.formula1, QStringLiteral("peri = 'Periodo Inicial de..: 01/02/2024 até ..: 29/02/2024'"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Danificados, TheDamagedSealsTemplateListsThePeriodsDamagedSeals) {
  // Two dates lie on the first and last day of the period and two just outside it, one day before
  // and one day after, so both ends are shown to count. Seal 104 stays unmarked.
  const std::pair<const char*, QDate> marcados[] = {
      {"100", QDate(2024, 1, 31)}, {"101", QDate(2024, 2, 1)}, {"102", QDate(2024, 2, 29)}, {"103", QDate(2024, 3, 1)}};
  for (const auto& [numero, dia] : marcados)
    workshop::danificaselo(bnc6(), bnc4(),
                           {numero, QStringLiteral("MOTIVO ") + QString::fromLatin1(numero), dia, "ANA", std::nullopt});
  // The real template is loaded from the source tree, so a change to its fields, title or formula
  // PERI can make this test fail.
  auto modelo = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/danifica1.xml"));
  modelo->setRecordSelection(QStringLiteral("{selos.DATA uso} >= date(2024,02,01) and {selos.data uso} <= date(2024,02,29)"));
  modelo->setSecondSelection(QStringLiteral("{selos.danificado} = True"));
  ASSERT_TRUE(modelo->setFormula(QStringLiteral("PERI"), QStringLiteral("'Período Inicial.: 01/02/2024 até ..: 29/02/2024'")));
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("danifica1.pdf"));
  report::writePdf(modelo->render(), pdf);
  // The result is checked as text taken back out of the finished PDF. The reasons hold the seal
  // number, which lets a single search tell which seals were printed.
  const QString texto = pdftools::text(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Selos Inutilizados")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Período Inicial.: 01/02/2024 até ..: 29/02/2024")));
  for (const char* dentro : {"MOTIVO 101", "MOTIVO 102"}) EXPECT_TRUE(texto.contains(QString::fromLatin1(dentro))) << dentro;
  for (const char* fora : {"MOTIVO 100", "MOTIVO 103", "MOTIVO 104"})
    EXPECT_FALSE(texto.contains(QString::fromLatin1(fora))) << fora;
}

}  // namespace
