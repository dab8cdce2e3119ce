// The supplier evaluation: what tells a graded delivery apart, the product
// picker's kind, the supplier look-up and panel, loading and deleting from
// the list, and the two prints.

#include "workshop/avalifor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/system_settings.h"
#include "records_fixture.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/supplier_grade_record.h"

namespace {

// Drives the supplier evaluation form on a small seeded database: three suppliers, two products
// and three graded deliveries dated 01/02, 01/03 and 01/04/2024. The tests put values into the
// form's boxes, call its event handlers directly and then compare the rows of the grade table, the
// lists on the form and the logged actions. Messages, questions and modal forms are scripted
// through the dialogs helper before the call that raises them. The three grades were chosen to
// differ: one is complete, one has a null grade, and one has a grade the form's list lacks.
class Avalifor : public testregistros::Registros {
 protected:
  // Set from what opening the form returns; the fixture itself never deletes it. The cast in SetUp
  // holds only while the name "avalifor" opens this very type.
  workshop::avalifor* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    // A bare form stands under the product picker's name, so that a modal opening can be scripted;
    // the choice itself is made by the callback in picker().
    ui::forms().registerForm(QStringLiteral("selcpro"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("selcpro")); });
    const auto& bnc = key(QStringLiteral("BNC"));
    testsupport::umproduto(QStringLiteral("10001"), QStringLiteral("VALVULA PQS"));
    testsupport::umproduto(QStringLiteral("10002"), {});
    // The supplier with a NULL name is there for two cases: a look-up that finds a row but shows
    // no name, and the place of a null when the panel sorts by name.
    bnc.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE FORNECEDOR] (CODIGO, FORNECEDOR) VALUES ('00002', 'ZETA VALVULAS'), "
                       "('00005', 'ALFA METAIS'), ('00009', NULL)"));
    const auto& bnc6 = key(QStringLiteral("BNC6"));
    // The one complete grade, 00002 for product 10001 on 01/03/2024. Its user is BIA, so a row
    // later showing ANA proves that a save rewrote the user as well.
    workshop::gravaavaliacao(bnc6, {QStringLiteral("00002"), QStringLiteral("10001"), QStringLiteral("B"), QDate(2024, 3, 1),
                                    QStringLiteral("BIA"), QStringLiteral("ZETA VALVULAS")});
    // Rows the purchase notes wrote, one with no grade, one with a grade unknown here.
    bnc6.execute(QStringLiteral("INSERT INTO [AVALIACAO DE FORNECEDOR] (FORNECEDOR, PRODUTO, AVALIACAO, [DATA LANCAMENTO]) "
                                "VALUES ('00005', '10002', NULL, ?), ('00005', '10009', 'X', ?)"),
                 {QDate(2024, 4, 1), QDate(2024, 2, 1)});
    // The first flag is the right to save, the second the right to delete. Tests change them again
    // while the form is open and expect the next action to obey the new values.
    direitos("avalifor", true, true);
    f = static_cast<workshop::avalifor*>(&h.open(QStringLiteral("avalifor")));
  }
  // Calls the lost-focus handler directly, so the look-up runs at once and no real focus moves.
  // Any dialog or picker it raises has to be scripted before this call.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // Gives each stored grade as supplier/product/grade/day/user/supplier name, oldest day first.
  // Nulls come out empty, so the seeded row without a grade reads "00005/10002//2024-04-01//". The
  // fields are taken by position from SELECT *, so the column order of the table matters.
  QStringList avaliacoes() {
    db::RecordSet rs = key(QStringLiteral("BNC6"))
                           .query(QStringLiteral("SELECT * FROM [AVALIACAO DE FORNECEDOR] ORDER BY [DATA LANCAMENTO], PRODUTO"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1/%2/%3/%4/%5/%6")
               .arg(rs[0].text(), rs[1].text(), rs[2].text(), rs[3].toDate().toString(Qt::ISODate), rs[4].text(), rs[5].text());
    return l;
  }
  // The picker shows and, asked for this kind, gives this code back.
  void picker(const char* kind, const char* escolha) {
    // The callback runs in place of the user's choice: it checks the kind the form asked for, then
    // leaves the code where the form reads it. The two pointers are captured as they are, so the
    // texts must outlive the callback; the callers pass literals.
    h.dialogs().expectModal(QStringLiteral("selcpro")).then([this, kind, escolha](ui::FormBase&) {
      EXPECT_EQ(s.opcaoform, QString::fromLatin1(kind));
      s.codigoescolhido = QString::fromLatin1(escolha);
    });
  }
};

TEST_F(Avalifor, ADeliveryIsItsProductAndDayWhoeverSuppliedIt) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Avaliação de Fornecedores"));
  EXPECT_EQ(acoes(QStringLiteral("Fornecedores")), QStringList{QStringLiteral("Acessou ")});
  // The list shows the newest day first, the reverse of avaliacoes(). Row 0 is therefore product
  // 10002, row 1 is 10001 and row 2 is 10009, which the tests that pick rows by number depend on.
  EXPECT_EQ(coluna(f->table1, 3), (QStringList{"01/04/2024", "01/03/2024", "01/02/2024"}));
  EXPECT_EQ(f->c->count(), 5);

  // Same product and day, another supplier: the row, not loaded, is
  // overwritten when asked.
  f->t[0]->setText(QStringLiteral("10001"));
  // Set without leaving the box, so no look-up runs and the supplier's name has to be typed on the
  // next line.
  f->t[5]->setText(QStringLiteral("00005"));
  f->t[2]->setText(QStringLiteral("ALFA METAIS"));
  f->t[3]->setText(QStringLiteral("01/03/2024"));
  // Index 2 is the grade stored as "R+", as the expected row below shows.
  f->c->setCurrentIndex(2);
  f->t4->setPlainText(QStringLiteral("nota"));
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->cmd_Click();
  // A save empties the form and puts the grade back to "A", so the next click saves a grade with
  // nothing typed.
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(f->t4->toPlainText(), QString());
  EXPECT_EQ(f->c->currentText(), QStringLiteral("A"));
  // An empty day is today; empty codes are written empty.
  f->cmd_Click();
  // Four rows, not five: the delivery of 10001 on 01/03 changed its supplier from 00002 to 00005
  // in place, and only the empty save added a row.
  EXPECT_EQ(avaliacoes(), (QStringList{"00005/10009/X/2024-02-01//", "00005/10001/R+/2024-03-01/ANA/ALFA METAIS",
                                       "00005/10002//2024-04-01//", "//A/2024-05-20/ANA/"}));
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{"Lançou Avaliacao de Produto:10001 Fornecedor: 00005, ",
                                                  "Lançou Avaliacao de Produto: Fornecedor: , "}));

  // The same product on another day is another row.
  f->t[0]->setText(QStringLiteral("10001"));
  f->t[3]->setText(QStringLiteral("02/03/2024"));
  f->cmd_Click();
  EXPECT_EQ(avaliacoes().size(), 5);
  // The new row of 02/03 sorts below, so the row saved with today's day still comes first.
  EXPECT_EQ(coluna(f->table1, 3).first(), QStringLiteral("20/05/2024"));
}

// Both refusals must leave the table at its three seeded rows. The day is corrected before the
// second attempt, so that the missing right is the sole reason left to refuse.
TEST_F(Avalifor, ASaveNeedsTheRightAndADay) {
  f->t[0]->setText(QStringLiteral("10001"));
  f->t[3]->setText(QStringLiteral("31/02/2024"));
  h.dialogs().expectMessage(QStringLiteral("Data Invalida!"));
  f->cmd_Click();
  direitos("avalifor", false, true);
  f->t[3]->setText(QStringLiteral("05/03/2024"));
  h.dialogs().expectMessage(QStringLiteral("Você não está autorizado a gravar!"));
  f->cmd_Click();
  EXPECT_EQ(avaliacoes().size(), 3);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10001"));  // the typing stays
}

TEST_F(Avalifor, AShortProductCodeOpensThePickerOfItsKind) {
  common::configuracoes().configuracao[29] = QStringLiteral("PR");
  struct Caso {
    // One or two characters open the picker with that text, in capitals, as its kind: "pr" asks
    // for "PR". From three characters on the text is taken as a code, so "123" opens nothing.
    const char* digitado;
    const char* tipo;     // the picker's kind, or none
    const char* escolha;  // what the picker gives back
    const char* codigo;   // the code box afterwards
    const char* produto;  // the description box afterwards
  } casos[] = {
      {"1", "1", "10001", "10001", "VALVULA PQS"},
      {"2", "2", "", "", "ANTES"},  // closed without a choice
      {"pr", "PR", "10002", "10002", ""},
      {"4", "4", "10001", "10001", "VALVULA PQS"},
      {"AB", "AB", "99999", "99999", "ANTES"},  // no such product
      {"10001", nullptr, nullptr, "10001", "VALVULA PQS"},
      {"123", nullptr, nullptr, "123", "ANTES"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.digitado);
    // The marker tells a description left alone from one that was emptied. Product 10002 exists
    // without a description and gives "", while 99999 does not exist and leaves "ANTES".
    f->t[1]->setText(QStringLiteral("ANTES"));
    // Scripted before the box is left, because the picker opens inside the lost-focus handler.
    if (c.tipo) picker(c.tipo, c.escolha);
    sai(0, QString::fromLatin1(c.digitado));
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.codigo));
    EXPECT_EQ(f->t[1]->text(), QString::fromLatin1(c.produto));
  }
}

TEST_F(Avalifor, TheSupplierIsLookedUpByCodeOrPickedFromThePanel) {
  // Unlike the product's description, the supplier's name is emptied when the code is unknown:
  // 00077 ends like 00009, whose name is null, and "ANTES" survives in neither case.
  for (const auto& [codigo, nome] : {std::pair{"00005", "ALFA METAIS"}, std::pair{"00009", ""}, std::pair{"00077", ""}}) {
    f->t[2]->setText(QStringLiteral("ANTES"));
    sai(5, QString::fromLatin1(codigo));
    EXPECT_EQ(f->t[2]->text(), QString::fromLatin1(nome)) << codigo;
  }
  // Leaving the code empty opens the panel of suppliers instead of looking anything up.
  sai(5, QString());
  ASSERT_TRUE(f->panel1->isVisible());
  EXPECT_EQ(coluna(f->table3, 0), (QStringList{"00009", "00005", "00002"}));  // by name, the null first
  // Sorts the panel by code, which makes row 0, chosen next, supplier 00002.
  f->Option1_Click(0);
  EXPECT_EQ(coluna(f->table3, 0), (QStringList{"00002", "00005", "00009"}));
  linha(f->table3, 0);
  f->table3_DblClick();
  EXPECT_FALSE(f->panel1->isVisible());
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("00002"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("ZETA VALVULAS"));
}

TEST_F(Avalifor, ADoubleClickLoadsTheRowOrDeletesItAfterTwoYeses) {
  // Without the delete right the row loads at once; a null grade is "A".
  direitos("avalifor", true, false);
  linha(f->table1, 0);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10002"));
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(f->c->currentText(), QStringLiteral("A"));
  f->excluir_Click();  // nothing, not even asked
  EXPECT_EQ(avaliacoes().size(), 3);

  // With it: No loads; a grade none of the five is "M".
  direitos("avalifor", true, true);
  linha(f->table1, 2);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir este registro!")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10009"));
  EXPECT_EQ(f->c->currentText(), QStringLiteral("M"));

  // Yes then No: nothing at all.
  f->t[0]->clear();
  linha(f->table1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir este registro!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->table1_DblClick();
  EXPECT_EQ(f->t[0]->text(), QString());

  linha(f->table1, 1);
  h.dialogs().expectQuestion(QStringLiteral("Deseja excluir este registro!")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  // The delete command asks the same two questions as the double click, and both need a Yes before
  // the row goes.
  f->excluir_Click();
  EXPECT_EQ(avaliacoes(), (QStringList{"00005/10009/X/2024-02-01//", "00005/10002//2024-04-01//"}));
  EXPECT_EQ(coluna(f->table1, 1), (QStringList{"10002", "10009"}));
  EXPECT_EQ(acoes(f->windowTitle()), QStringList{"Excluiu Produto avaliado: 10001 Fornecedor: 00002, "});
}

// A grade the register loaded writes only what its user changed: another
// station's change to other fields is kept without a question, a grade the
// list can only show as "M" stays as stored; the same field changed both
// ways is asked about, and No shows the grade as stored.
TEST_F(Avalifor, ASaveWritesOnlyWhatItsUserChangedOfTheGradeItLoaded) {
  // Runs the statement as another station, behind the back of the form, which still holds the
  // values it loaded.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { key(QStringLiteral("BNC6")).execute(QString::fromUtf8(sql)); });
  };
  const auto carrega = [&](int i) {
    linha(f->table1, i);
    f->table1_DblClick();
  };
  // Without the delete right a double click loads without asking, so carrega() needs no scripted
  // question.
  direitos("avalifor", true, false);
  carrega(2);
  ASSERT_EQ(f->c->currentText(), QStringLiteral("M"));
  f->t[2]->setText(QStringLiteral("ALFA"));
  f->cmd_Click();
  // The "X" survives although the list showed "M", because the grade was not touched here; the
  // name typed and the user are written.
  EXPECT_EQ(avaliacoes().first(), QStringLiteral("00005/10009/X/2024-02-01/ANA/ALFA"));

  carrega(1);
  ASSERT_EQ(f->t[0]->text(), QStringLiteral("10001"));
  outraestacao("UPDATE [AVALIACAO DE FORNECEDOR] SET [NOME FORNECEDOR] = 'ZETA LTDA' WHERE PRODUTO = '10001'");
  f->c->setCurrentIndex(2);
  f->cmd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Both changes are in the row: "R+" from this form and the new name from the other station.
  EXPECT_EQ(avaliacoes()[1], QStringLiteral("00002/10001/R+/2024-03-01/ANA/ZETA LTDA"));

  // Loaded afresh, so the form starts from "R+". The other station then stores "M" and this form
  // picks a third value, which makes the conflict the question is about.
  carrega(1);
  outraestacao("UPDATE [AVALIACAO DE FORNECEDOR] SET AVALIACAO = 'M' WHERE PRODUTO = '10001'");
  f->c->setCurrentIndex(1);
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Avaliação."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cmd_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(avaliacoes()[1], QStringLiteral("00002/10001/M/2024-03-01/ANA/ZETA LTDA"));
  EXPECT_EQ(f->c->currentText(), QStringLiteral("M"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("10001"));
}

TEST_F(Avalifor, PrintsEverythingOrThePeriodWithItsLastDay) {
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->completo_Click();
  // A reference to the shared request, so the checks after the second print see the new values
  // without fetching it again.
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("avaliafo"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Avaliação de Fornecedores"));
  EXPECT_EQ(r.formulaselecao2, QString());
  QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("VALVULA PQS"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("10009")));

  periodo("01/03/2024", "01/04/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->periodo_Click();
  // Both ends belong to the period: the delivery of 01/04 prints, while 10009 of 01/02 falls
  // before it.
  EXPECT_EQ(r.formulaselecao2, QStringLiteral("{AVALIACAO DE FORNECEDOR.DATA LANCAMENTO} >= Date(2024,03,01) AND "
                                              "{AVALIACAO DE FORNECEDOR.DATA LANCAMENTO} <= Date(2024,04,01)"));
  texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("01/04/2024")));
  EXPECT_TRUE(texto.contains(QStringLiteral("ZETA VALVULAS")));
  EXPECT_FALSE(texto.contains(QStringLiteral("10009")));

  // With the period cancelled no report window is scripted, so none may open.
  cancelaperiodo();
  f->periodo_Click();  // nothing printed
}

}  // namespace

namespace {

TEST_F(Avalifor, EnterMovesOnAndLeavingABoxLooksItsValueUp) {
  // Goes through real key presses, so the look-up runs because Enter takes the focus away, not
  // because a test called the handler.
  h.type(QStringLiteral("t(0)"), QStringLiteral("10001"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("VALVULA PQS"));
  // Six digits are enough: on leaving, 010324 becomes 01/03/2024.
  h.type(QStringLiteral("t(3)"), QStringLiteral("010324"));
  h.pressEnter();
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("01/03/2024"));
  EXPECT_EQ(h.focusedName(), QStringLiteral("c"));

  f->closeForm();  // no closing row
  EXPECT_EQ(acoes(QStringLiteral("Avaliação de Fornecedores")), QStringList());
}

}  // namespace
