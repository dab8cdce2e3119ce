// Training and evaluations: the employee found by the typed code, the
// evaluation saved when its date is left, the training's checks, the
// deletion of an employee's records and the two printed sheets.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "common/host_services.h"
#include "common/keys.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/floating_panel.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "staff/employee_record.h"
#include "staff/forms.h"
#include "staff/schema.h"
#include "staff/training_record.h"
#include "staff/treina.h"
#include "support/form_harness.h"
#include "support/printed_text.h"
#include "support/refused_writes.h"
#include "support/test_database.h"
#include "support/two_stations.h"

namespace {

// Drives the treina form through its boxes, handlers and grids, and checks the outcome in the BNC6
// tables and in the scripted dialogs. The fixture stores twelve employees before it opens the
// form, and most tests then pick employee 12 through codigo(), which fills the form for the saves
// that follow. Expected messages and questions are queued before the handler that raises them, and
// verifyAllConsumed shows that none was left over. Some tests skip the form and call the staff
// functions for saving, deleting and building report formulas directly.
class Treinamentos : public testsupport::DbTest {
 protected:
  FormHarness h;
  staff::treina* f = nullptr;
  // Code given to the last employee stored. Tests write 12 literally, so the first test asserts
  // that the codes really run up to 12.
  qint64 doze = 0;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& s) {
      staff::declareSchema(s);
      security::declareSchema(s);
      registers::declareSchema(s);
    });
    for (int i = 1; i <= 12; ++i) {
      staff::Funcionario x;
      x.NOME = QStringLiteral("FUNC %1").arg(i);
      x.USUARIO = QStringLiteral("U%1").arg(i);
      x.CARGO = QStringLiteral("TECNICO");
      x.admissao = QDate(2010, 5, 3);
      doze = staff::gravafuncionario(bnc6(), x, {true, true}).codigo;
    }
    h.clock().setNow(QDateTime(QDate(2015, 3, 20), QTime(9, 0)));
    staff::registerForms(ui::forms());
    f = &static_cast<staff::treina&>(h.open(QStringLiteral("treina")));
    // The rights live outside the form, and tests withdraw one after the form is open; the
    // handlers are expected to obey the value in force when they run.
    security::direitos().podegravar = true;
    security::direitos().podeexcluir = true;
  }

  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  qint64 conta(const char* tabela) {
    return bnc6().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromLatin1(tabela))).toLongLong();
  }
  // Stands for typing a code and leaving the box. Setting the text moves no focus, so the handler
  // has to be called by hand.
  void codigo(const QString& texto) {
    f->t[0]->setText(texto);
    f->t_LostFocus(0);
  }
};

TEST_F(Treinamentos, TheTypedCodeFindsTheEmployeeByItsLeadingDigits) {
  ASSERT_EQ(doze, 12);
  // The leading zeros are dropped: 00012 finds code 12, whose user is U12.
  codigo(QStringLiteral("00012"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("U12"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("03/05/2010"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("TECNICO"));
  // A1 has no digit in front, so its code is 0; the form then reports it as not registered and
  // empties the code box too.
  EXPECT_EQ(staff::codigodigitado(QStringLiteral("A1")), 0);
  h.dialogs().expectMessage(QString::fromUtf8("Não Cadastrado!"));
  codigo(QStringLiteral("A1"));
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->t[0]->text(), QString());
  // An empty code shows the employee list.
  codigo(QString());
  EXPECT_TRUE(f->Panel3D1->isVisible());
  EXPECT_EQ(f->DBGrid1->model()->rowCount(), 12);
  // Rows count from 0, so row 2 is the third employee, and the double click puts code 3 in the
  // box.
  f->DBGrid1->setCurrentIndex(f->DBGrid1->model()->index(2, 0));
  f->DBGrid1_DblClick();
  EXPECT_FALSE(f->Panel3D1->isVisible());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("3"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Treinamentos, AnEvaluationIsSavedWhenItsDateIsLeftAndReplacedOnTheSameDate) {
  codigo(QStringLiteral("12"));
  // Both passes use the same employee and date. The first stores BOA; the second must overwrite
  // it, leaving one row with OTIMA, in capitals although it was typed in small letters.
  for (const char* nota : {"BOA", "otima"}) {
    f->t[6]->setText(QString::fromLatin1(nota));
    f->t_LostFocus(6);
    // Typed as six digits; leaving the box turns 150315 into 15/03/2015 and also saves the
    // evaluation, with no click on the save button.
    f->t[11]->setText(QStringLiteral("150315"));
    f->t_LostFocus(11);
  }
  EXPECT_EQ(f->t[11]->text(), QStringLiteral("15/03/2015"));
  EXPECT_EQ(conta("AVALIACAO TRIMESTRAL"), 1);
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT PONTUALIDADE FROM [AVALIACAO TRIMESTRAL]")).toString(), QStringLiteral("OTIMA"));
  // A different date is a different evaluation, so this save adds a second row.
  f->t[11]->setText(QStringLiteral("16/03/2015"));
  f->salva_Click();
  EXPECT_EQ(conta("AVALIACAO TRIMESTRAL"), 2);
  // Without the save right nothing changes.
  security::direitos().podegravar = false;
  // A date not used before: had the save gone through, the count would have risen to 3.
  f->t[11]->setText(QStringLiteral("17/03/2015"));
  h.dialogs().expectMessage(QString::fromUtf8("Você Não tem autorização para Salvar!"));
  f->salva_Click();
  EXPECT_EQ(conta("AVALIACAO TRIMESTRAL"), 2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Treinamentos, ATrainingNeedsItsDateAndSubjectAndIsKeptOnceADay) {
  codigo(QStringLiteral("12"));
  h.dialogs().expectMessage(QString::fromUtf8("O Campo Data Esta em Branco!\nImpossível Prosseguir!"));
  f->Command3D1_Click();
  EXPECT_EQ(conta("FICHA DE TREINAMENTO"), 1);  // the sheet is written first
  f->t[12]->setText(QStringLiteral("10/03/2015"));
  h.dialogs().expectMessage(QString::fromUtf8("O Campo Assunto do Treinamento Esta em Branco!\nImpossível Prosseguir!"));
  f->Command3D1_Click();
  // The date is not typed again between the passes, so both saves fall on 10/03/2015 and the
  // second subject replaces the first.
  for (const char* assunto : {"EXTINTORES", "HIDRANTES"}) {
    f->t13->setPlainText(QString::fromLatin1(assunto));
    f->Command3D1_Click();
  }
  EXPECT_EQ(conta("TREINAMENTO EFETUADO"), 1);
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT ASSUNTO FROM [TREINAMENTO EFETUADO]")).toString(), QStringLiteral("HIDRANTES"));
  EXPECT_EQ(conta("FICHA DE TREINAMENTO"), 1);

  // No to the question loads the row; without the right it is refused.
  f->t13->clear();
  // The subject box was emptied just before, so HIDRANTES can only come back from the selected
  // row.
  f->DBGrid3->setCurrentIndex(f->DBGrid3->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->DBGrid3_Click();
  EXPECT_EQ(f->t13->toPlainText(), QStringLiteral("HIDRANTES"));
  security::direitos().podeexcluir = false;
  // Only a message is queued here: without the right the refusal takes the place of the question.
  h.dialogs().expectMessage(QString::fromUtf8("Você Não Esta Autorizado a Excluir!"));
  f->DBGrid3_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// A training or an evaluation loaded from its list writes only what its
// user changed: another station's change to another field is kept without
// a question; the same field changed both ways is asked about, and No
// shows it as stored.
TEST_F(Treinamentos, ALoadedTrainingOrEvaluationWritesOnlyWhatItsUserChanged) {
  const auto outraestacao = [&](const QString& sql) { testregistros::comooutraestacao([&] { bnc6().execute(sql); }); };
  // Reads without a WHERE, which works because each table holds a single row throughout this test.
  const auto coluna = [&](const QString& tabela, const char* nome) {
    return bnc6().scalar(QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(nome), tabela)).toString();
  };
  // One script runs for both lists; each entry supplies what differs. campo is the column name
  // used in SQL, while legenda is the text the conflict question shows, so a renamed caption
  // affects only the latter.
  const struct {
    QString tabela;
    QLineEdit* dia;
    QString outro;      // another station's change to another field
    const char* campo;  // the field both change
    const char* legenda;  // its caption on the screen
    std::function<void(const QString&)> digita;
    std::function<QString()> mostrado;
    std::function<void()> salva, carrega;
  } casos[] = {
      {QStringLiteral("TREINAMENTO EFETUADO"), f->t[12],
       QStringLiteral("UPDATE [TREINAMENTO EFETUADO] SET RESPONSAVEL = 'CARLOS'"), "ASSUNTO", "Assunto",
       [&](const QString& v) { f->t13->setPlainText(v); }, [&] { return f->t13->toPlainText(); }, [&] { f->Command3D1_Click(); },
       [&] {
         f->DBGrid3->setCurrentIndex(f->DBGrid3->model()->index(0, 0));
         f->DBGrid3_Click();
       }},
      {QStringLiteral("AVALIACAO TRIMESTRAL"), f->t[11], QStringLiteral("UPDATE [AVALIACAO TRIMESTRAL] SET PROMOCOES = 'CARLOS'"),
       "ASSIDUIDADE", "Assiduidade", [&](const QString& v) { f->t[7]->setText(v); }, [&] { return f->t[7]->text(); },
       [&] { f->salva_Click(); },
       [&] {
         f->DBGrid2->setCurrentIndex(f->DBGrid2->model()->index(0, 0));
         f->DBGrid2_DblClick();
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tabela.toStdString());
    codigo(QStringLiteral("12"));
    c.dia->setText(QStringLiteral("10/03/2015"));
    c.digita(QStringLiteral("PRIMEIRO"));
    c.salva();
    // Queued before loading, because both grids ask about deletion first and load the row only on
    // No. The loaded values are what the later save is measured against.
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
    c.carrega();
    ASSERT_EQ(c.mostrado(), QStringLiteral("PRIMEIRO"));

    // The other station writes after the row was loaded and before this form saves. A save that
    // wrote every box back would wipe out CARLOS.
    outraestacao(c.outro);
    c.digita(QStringLiteral("SEGUNDO"));
    c.salva();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(coluna(c.tabela, c.campo), QStringLiteral("SEGUNDO"));
    // Picks the column that c.outro changed: RESPONSAVEL for the table starting with T, PROMOCOES
    // for the other.
    EXPECT_EQ(coluna(c.tabela, c.tabela.startsWith(u'T') ? "RESPONSAVEL" : "PROMOCOES"), QStringLiteral("CARLOS"));

    // Now three values of one field differ: SEGUNDO from the form's last save, OUTRO in the
    // database and TERCEIRO about to be typed. That is the case that must raise the question.
    outraestacao(QStringLiteral("UPDATE [%1] SET [%2] = 'OUTRO'").arg(c.tabela, QString::fromUtf8(c.campo)));
    c.digita(QStringLiteral("TERCEIRO"));
    // Contains matches only the sentence naming the field; the rest of the question is not
    // checked.
    h.dialogs()
        .expectQuestion(QStringLiteral("Campo alterado: %1.").arg(QString::fromUtf8(c.legenda)), ui::ScriptedDialogs::Contains)
        .answer(ui::vbNo);
    c.salva();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // After No the stored OUTRO survives and also replaces TERCEIRO on the screen.
    EXPECT_EQ(coluna(c.tabela, c.campo), QStringLiteral("OUTRO"));
    EXPECT_EQ(c.mostrado(), QStringLiteral("OUTRO"));
  }
  // Three saves per table still leave one row, so the saves after loading updated it and inserted
  // nothing.
  EXPECT_EQ(conta("TREINAMENTO EFETUADO"), 1);
  EXPECT_EQ(conta("AVALIACAO TRIMESTRAL"), 1);
}

TEST_F(Treinamentos, TheActivitiesAndTheSubjectKeepTheirLineBreaks) {
  staff::Funcionario x;
  x.NOME = QStringLiteral("FUNC 13");
  x.atividades = QStringLiteral("RECARGA\nVISTORIA");
  // The returned code is used below, so this test does not depend on the thirteenth employee
  // getting 13.
  const qint64 treze = staff::gravafuncionario(bnc6(), x, {true, true}).codigo;
  codigo(QString::number(treze));
  EXPECT_EQ(f->t5->toPlainText(), QStringLiteral("RECARGA\nVISTORIA"));
  f->t[12]->setText(QStringLiteral("10/03/2015"));
  // Here the focus really enters and leaves the box, unlike codigo(), which calls its handler.
  // Leaving puts the text in capitals and drops the space at its end, but must keep the line break
  // inside.
  f->t13->setFocus();
  f->t13->setPlainText(QStringLiteral("extintores\nhidrantes "));
  h.leave();
  EXPECT_EQ(f->t13->toPlainText(), QStringLiteral("EXTINTORES\nHIDRANTES"));
  f->Command3D1_Click();
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT ASSUNTO FROM [TREINAMENTO EFETUADO]")).toString(),
            QStringLiteral("EXTINTORES\nHIDRANTES"));
  EXPECT_EQ(bnc6().scalar(QStringLiteral("SELECT ATIVIDADES FROM [FICHA DE TREINAMENTO]")).toString(),
            QStringLiteral("RECARGA\nVISTORIA"));
  // Emptied so that the text checked after loading has to come from the database.
  f->t13->clear();
  f->DBGrid3->setCurrentIndex(f->DBGrid3->model()->index(0, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbNo);
  f->DBGrid3_Click();
  EXPECT_EQ(f->t13->toPlainText(), QStringLiteral("EXTINTORES\nHIDRANTES"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(Treinamentos, EachHelpButtonShowsTheHelpOfItsIndex) {
  QList<std::pair<int, QString>> ajudas;
  common::servicos().mostraajuda = [&](int botao, const QString& tela) { ajudas.append({botao, tela}); };
  // Real clicks, so the connection of each button to its index is tested as well.
  for (int i : {0, 1, 2}) f->chelp[i]->click();
  // The handler holds a reference to the local list and the services outlast the test, so it must
  // be removed before the list is gone.
  common::servicos().mostraajuda = nullptr;
  const QString tela = QStringLiteral("Cadastro de Funcionarios");
  EXPECT_EQ(ajudas, (QList<std::pair<int, QString>>{{0, tela}, {1, tela}, {2, tela}}));
}

TEST_F(Treinamentos, DeletingAnEmployeesRecordsIsOneTransaction) {
  // The steps up to salva_Click leave one row in each of three tables: saving the training writes
  // the sheet and the training, and salva_Click writes the evaluation.
  codigo(QStringLiteral("12"));
  f->t[12]->setText(QStringLiteral("10/03/2015"));
  f->t13->setPlainText(QStringLiteral("EXTINTORES"));
  f->Command3D1_Click();
  f->t[11]->setText(QStringLiteral("15/03/2015"));
  f->salva_Click();
  // A failure deleting the evaluations leaves the sheet and the trainings.
  testsupport::recusaescrita(database(), QStringLiteral("mestre5"), QStringLiteral("AVALIACAO TRIMESTRAL"),
                             {QStringLiteral("DELETE")});
  // Only deletes from the evaluations are refused. Finding the other two rows still there shows
  // that anything deleted before the failure was rolled back.
  EXPECT_ANY_THROW(staff::excluiregistrosdofuncionario(bnc6(), 12));
  EXPECT_EQ(conta("FICHA DE TREINAMENTO"), 1);
  EXPECT_EQ(conta("TREINAMENTO EFETUADO"), 1);
  EXPECT_EQ(conta("AVALIACAO TRIMESTRAL"), 1);
}

TEST_F(Treinamentos, TheTwoSheetsOfEmployee12InMarch2015) {
  const QDate inicio(2015, 3, 1), fim(2015, 3, 31);
  // The period includes its last day up to 23:59:00, and months and days are padded to two digits.
  // The trainings select the employee through the sheet table, the evaluations through the
  // employee register.
  EXPECT_EQ(staff::formulatreinamentos(12, inicio, fim),
            QStringLiteral("{FICHA DE TREINAMENTO.FUNCIONARIO} = 12 and {TREINAMENTO EFETUADO.DATA DO TREINAMENTO} in "
                           "DateTime (2015, 03, 01,00, 00, 00) to DateTime (2015, 03, 31,23, 59, 00)"));
  EXPECT_EQ(staff::formulaavaliacoes(12, inicio, fim),
            QStringLiteral("{CADASTRO FUNCIONAL.codigo} = 12 and {AVALIACAO TRIMESTRAL.DATA DE LANCAMENTO} in "
                           "DateTime (2015, 03, 01,00, 00, 00) to DateTime (2015, 03, 31,23, 59, 00)"));
  // The training formula tests FICHA DE TREINAMENTO.FUNCIONARIO, so employee 12 needs a sheet row
  // for anything to be selected.
  staff::gravaficha(bnc6(), {12, QStringLiteral("U12")}, QStringLiteral("ANA"), fim);
  // The two days lie on either side of the period's end: 31 March must be printed and 1 April must
  // not.
  for (const auto& [dia, assunto] : {std::pair{QDate(2015, 3, 31), "MARCO"}, std::pair{QDate(2015, 4, 1), "ABRIL"}}) {
    staff::gravatreinamento(bnc6(), 12, {dia, QString::fromLatin1(assunto)}, QStringLiteral("ANA"), dia);
    staff::gravaavaliacao(bnc6(), 12, {.PONTUALIDADE = QString::fromLatin1(assunto), .dia = dia}, QStringLiteral("ANA"));
  }
  // Inside the period but for employee 11, so its absence from the print shows that the employee
  // condition works and not just the dates.
  staff::gravaavaliacao(bnc6(), 11, {.PONTUALIDADE = QStringLiteral("OUTRO"), .dia = inicio}, QStringLiteral("ANA"));
  const QString treinos = testsupport::textoimpresso(QStringLiteral("treinafi"), staff::formulatreinamentos(12, inicio, fim));
  EXPECT_TRUE(treinos.contains(QStringLiteral("MARCO"))) << treinos.toStdString();
  EXPECT_FALSE(treinos.contains(QStringLiteral("ABRIL")));
  const QString avaliacoes = testsupport::textoimpresso(QStringLiteral("treinaf1"), staff::formulaavaliacoes(12, inicio, fim));
  EXPECT_TRUE(avaliacoes.contains(QStringLiteral("MARCO"))) << avaliacoes.toStdString();
  EXPECT_TRUE(avaliacoes.contains(QStringLiteral("FUNC 12")));
  EXPECT_FALSE(avaliacoes.contains(QStringLiteral("ABRIL")));
  EXPECT_FALSE(avaliacoes.contains(QStringLiteral("OUTRO")));
}

TEST_F(Treinamentos, TheEllipsisOpensTheEmployeeRegisterEmpty) {
  // A code left over from an earlier selection; the button must clear it, or the register would
  // have an employee to start from.
  common::shared().codigoselecionado = QStringLiteral("5");
  f->CommandXPFree1_Click();
  EXPECT_EQ(common::shared().codigoselecionado, QString());
  // An assertion, because the next line uses the form it looks up.
  ASSERT_TRUE(ui::forms().get(QStringLiteral("cadfun")));
  EXPECT_TRUE(ui::forms().get(QStringLiteral("cadfun"))->isVisible());
}

}  // namespace
