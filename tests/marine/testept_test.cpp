// The pressure test form: the row created on first opening and shown, the
// time and name boxes' rules, the save with the checklist's PT in one
// transaction, the delete, and the two prints over their staging, which
// stop when a staging table cannot be emptied.

#include "marine/testept.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include "checklist_tests_fixture.h"
#include "common/report_request.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/pressure_test_record.h"
#include "marine/procedures.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keys.h"
#include "print_capture.h"
#include "security/rights.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

// Drives the pressure test form and its two prints, comparing the boxes with the TESTE DE PRESSAO
// row and with the PT mark of the checklist, which a save writes together. Opening the form
// already creates the row of the raft in hand, so the saves that follow work on an existing row
// and compare it with what was loaded. Two plain tests pin the column behind each reading box and
// the reading of typed times. The print tests watch the procedures that fill the staging tables in
// BNC3, the lock held while the report renders, and the text of the PDF.
class Pressao : public testmarine::FolhaDeTeste {
 protected:
  marine::testept* f = nullptr;

  // Opening has an effect on the database, since it inserts the missing test row, so a test that
  // needs other rows in place writes them first.
  void abre() { f = static_cast<marine::testept*>(&h.open(QStringLiteral("testept"))); }
  int linhas(int balsa = -1) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE PRESSAO] WHERE ORDEM = 1 AND NAVIO = ? AND BALSA = ?"),
                 {navio7, balsa < 0 ? r3 : balsa});
  }
  // The mark lives in the checklist's table, not in the test's. It is looked up by ship and raft
  // without the order number, which relies on one checklist per raft.
  bool pt(int balsa = -1) {
    return valor(QStringLiteral("SELECT PT FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"),
                 {navio7, balsa < 0 ? r3 : balsa})
        .toBool();
  }
  // Reads the stored test, not the boxes, as one value that can be compared whole.
  marine::TestePressao lido(int balsa = -1) { return marine::letestepressao(bnc5(), 1, navio7, balsa < 0 ? r3 : balsa); }
};

// The 32 boxes form four blocks: 0 to 8 the start readings, 9 to 17 the same nine at the end, 18
// to 24 corrections and 25 to 31 losses. The last two blocks leave out temperature and humidity,
// so FLUTUADOR SUPERIOR is 2, 11, 18 and 25. The cases sit on the edges of the blocks, where a
// shifted index would show.
TEST(ColunaLeitura, NamesEachReadingBoxsColumn) {
  const std::pair<int, const char*> casos[] = {{0, "TEMPERATURA INICIO"},
                                               {1, "UMIDADE INICIO"},
                                               {2, "FLUTUADOR SUPERIOR INICIO"},
                                               {8, "RAMPA INICIO"},
                                               {9, "TEMPERATURA FINAL"},
                                               {10, "UMIDADE FINAL"},
                                               {11, "FLUTUADOR SUPERIOR FINAL"},
                                               {17, "RAMPA FINAL"},
                                               {18, "CORRECAO FLUTUADOR SUPERIOR"},
                                               {24, "CORRECAO RAMPA"},
                                               {25, "PERDA FLUTUADOR SUPERIOR"},
                                               {31, "PERDA RAMPA"}};
  for (const auto& [i, coluna] : casos) EXPECT_EQ(marine::colunaleitura(i), QString::fromLatin1(coluna)) << i;
}

// Text of digits alone is split before its last two: 930 becomes 09:30, 5 becomes 00:05, and the
// leading zeros of 00930 do not count. The hours are not limited, so 12345 gives 123:45. Text with
// any other character, or none at all, comes back as typed.
TEST(HoraPressao, BareDigitsGetTheirColon) {
  const std::pair<const char*, const char*> casos[] = {{"930", "09:30"}, {"1415", "14:15"},  {"5", "00:05"},
                                                       {"9:30", "9:30"}, {"", ""},           {"9H30", "9H30"},
                                                       {"9,5", "9,5"},   {"00930", "09:30"}, {"12345", "123:45"}};
  for (const auto& [typed, shown] : casos)
    EXPECT_EQ(marine::horapressao(QString::fromUtf8(typed)), QString::fromUtf8(shown)) << typed;
}

TEST_F(Pressao, TheFirstOpeningCreatesTheRowAndASaveComesBackWithThePTMark) {
  abre();
  EXPECT_EQ(linhas(), 1);
  // The row is created for the raft in hand alone; the ship's other raft gets none.
  EXPECT_EQ(linhas(r4), 0);
  for (ui::MaskedEdit* e : f->m) EXPECT_EQ(e->text(), QStringLiteral("0")) << e->objectName().toStdString();
  for (QLineEdit* e : f->t) EXPECT_TRUE(e->text().isEmpty());

  f->t[0]->setText(QStringLiteral("930"));
  f->t_LostFocus(0);
  f->t[1]->setText(QStringLiteral("9:30"));
  f->t_LostFocus(1);
  // Leaving the name box puts the text in capitals and drops both kinds of quotes and the blanks
  // at the end, but keeps the blank between the words.
  f->t[2]->setText(QStringLiteral("d'avila \"jr\"  "));
  f->t_LostFocus(2);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("09:30"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("9:30"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("DAVILA JR"));
  // Each box gets a value of its own, so two swapped columns would show up in the comparison.
  for (int i = 0; i < 32; ++i) f->m[i]->setText(QString::number(i) + QStringLiteral(",5"));
  f->m[31]->clear();  // an empty reading is 0
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The save sets the mark on the checklist of this raft and leaves the other raft's alone.
  EXPECT_TRUE(pt());
  EXPECT_FALSE(pt(r4));
  marine::TestePressao esperado;
  esperado.horainicio = QStringLiteral("09:30");
  esperado.horafinal = QStringLiteral("9:30");
  esperado.executado = QStringLiteral("DAVILA JR");
  // Stops before 31, the box that was emptied, whose expected reading stays at the default 0.
  // Halves are exact in binary, so the whole test can be compared with plain equality.
  for (int i = 0; i < 31; ++i) esperado.leitura[size_t(i)] = i + 0.5;
  EXPECT_EQ(lido(), esperado);
  // r4 has no row at all, and reading it gives an empty test, not an error.
  EXPECT_EQ(lido(r4), marine::TestePressao{});
  f->closeForm();

  // Opened again so that the boxes come from the stored row and not from what was typed.
  abre();
  EXPECT_EQ(f->m[25]->text(), QStringLiteral("25,5"));
  EXPECT_EQ(f->m[31]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("09:30"));
}

TEST_F(Pressao, SalvarRefusesAnUnreadableReadingAndAMissingRightAndStoresNothing) {
  abre();
  // A valid name is typed as well, to show that a refused save does not store the good fields
  // without the bad one.
  f->t[3]->setText(QStringLiteral("RUI"));
  struct Caso {
    const char* nome;
    const char* texto;
    bool gravar;
    const char* mensagem;
  } casos[] = {{"two commas", "1,2,3", true, "Número inválido: 1,2,3"},
               {"no right", "2", false, "Você Não Esta Autorizado a Gravar!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The second case replaces the unreadable text with a good number, so the missing right is the
    // only thing left to refuse.
    f->m[20]->setText(QString::fromUtf8(c.texto));
    security::direitos().podegravar = c.gravar;
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(pt());
    // The row made on opening is still there, but each of its fields is as empty as it was
    // created.
    EXPECT_EQ(lido(), marine::TestePressao{});
  }
}

// The mark and the test belong to one transaction: if the test row is refused, the mark must not
// stay behind alone, claiming a test that was not stored.
TEST_F(Pressao, ASaveWhoseTestRowTheDatabaseRefusesLeavesThePTMarkAsItWas) {
  abre();
  f->t[3]->setText(QStringLiteral("RUI"));
  // Refusing UPDATE is enough, because the row has existed since the opening and the save only
  // changes it.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("TESTE DE PRESSAO"),
                             {QStringLiteral("UPDATE")});
  h.dialogs().expectMessage(
      QStringLiteral("O teste de pressão não foi gravado: O banco de dados recusou a gravação de TESTE DE PRESSAO"),
      ui::ScriptedDialogs::Contains);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The success message must not follow the error, and the typed name stays in its box so that the
  // user can try again.
  EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto!!")));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("RUI"));
  EXPECT_FALSE(pt());
}

// A test the form loaded writes only what its user changed: another
// station's change to other fields stays without a question; the same
// field changed meanwhile is asked about, and No shows the test as stored.
TEST_F(Pressao, ASaveWritesOnlyWhatItsUserChangedOfTheTestItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  abre();
  // The other station changes the columns behind t[3] and m[17], while the form goes on to change
  // t[2] and m[2]. No column is touched by both, so the save needs no question.
  outraestacao("UPDATE [TESTE DE PRESSAO] SET [CONFERIDO POR] = 'ANA', [RAMPA FINAL] = 7");
  f->t[2]->setText(QStringLiteral("JOAO"));
  f->m[2]->setText(QStringLiteral("3"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The expected test mixes both stations: JOAO and reading 2 from this form, ANA and reading 17
  // from the other station.
  marine::TestePressao esperado;
  esperado.executado = QStringLiteral("JOAO");
  esperado.conferido = QStringLiteral("ANA");
  esperado.leitura[2] = 3;
  esperado.leitura[17] = 7;
  EXPECT_EQ(lido(), esperado);
  EXPECT_TRUE(pt());

  // The form stays open after its save, so JOAO is now the loaded name. RUI is stored over it and
  // LIA is typed, which makes a conflict in one field.
  outraestacao("UPDATE [TESTE DE PRESSAO] SET [EXECUTADO POR] = 'RUI'");
  f->t[2]->setText(QStringLiteral("LIA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Executado Por."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(lido().executado, QStringLiteral("RUI"));
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("RUI"));
  // No fills all boxes from the stored row, so these two show the other station's earlier changes
  // for the first time.
  EXPECT_EQ(f->m[17]->text(), QStringLiteral("7"));
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("ANA"));
}

TEST_F(Pressao, ASaveWithoutTheChecklistStillStoresTheTest) {
  // Removed before the opening, so the save finds no checklist to mark, and that must not keep the
  // test from being stored.
  bnc5().execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO]"));
  abre();
  f->t[3]->setText(QStringLiteral("RUI"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command1_Click();
  EXPECT_EQ(lido().conferido, QStringLiteral("RUI"));
}

TEST_F(Pressao, ExcluirAsksThenDeletesTheRowClosesAndKeepsThePTMark) {
  abre();
  // Saved first so that the PT mark is set; only then does finding it after the deletion prove
  // that the deletion leaves it alone.
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->Command1_Click();
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_EQ(linhas(), 1);
  EXPECT_TRUE(f->isLoaded());
  security::direitos().podeexcluir = false;
  // Only the refusal is scripted: the right is looked at before the confirmation is asked for.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Command2_Click();
  EXPECT_EQ(linhas(), 1);
  security::direitos().podeexcluir = true;
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Excluido Agora Saindo!!"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 0);
  EXPECT_TRUE(pt());
  // The form closes itself after the deletion, yet f can still be asked whether it is loaded.
  EXPECT_FALSE(f->isLoaded());
}

TEST_F(Pressao, AReadingBoxDropsThePointAndEscClosesTheForm) {
  abre();
  // Typed as keys and not set as text, because the box filters what is typed: the point is
  // dropped, so 1.5 becomes 15, while the comma stays as the decimal sign.
  h.type(QStringLiteral("m(4)"), QStringLiteral("1.5"));
  EXPECT_EQ(f->m[4]->text(), QStringLiteral("15"));
  h.type(QStringLiteral("m(5)"), QStringLiteral("1,5"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("1,5"));
  f->m[6]->setFocus();
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->isLoaded());
}

// Both rafts get a stored test under the same order number before the form opens, so a print that
// took in too much would show OUTRA BALSA.
class PressaoImpressa : public testmarine::FolhaDeTesteImpressa {
 protected:
  marine::testept* f = nullptr;

  void SetUp() override {
    FolhaDeTesteImpressa::SetUp();
    // The calls to these procedures are noted in chamadas, where the tests check their order and
    // arguments.
    espia({"ENVIA_LISTA", "EXPORTA_NAVIO", "EXPORTA_BALSA", "EXPORTA_TESTE"});
    marine::TestePressao t;
    t.horainicio = QStringLiteral("09:30");
    t.executado = QStringLiteral("JOAO");
    t.leitura[27] = 0.25;  // the first floor's loss
    marine::gravatestepressao(bnc5(), 1, navio7, r3, t);
    marine::TestePressao outra;
    outra.executado = QStringLiteral("OUTRA BALSA");
    marine::gravatestepressao(bnc5(), 1, navio7, r4, outra);
  }
  // Counts in BNC3, the staging side, whose tables carry the same names as those in BNC5.
  qint64 estagiadas(const char* tabela) {
    return db::toInteger(
        key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela))));
  }
};

TEST_F(PressaoImpressa, BothPrintsStageTheChecklistInHandAndSelectItsOrder) {
  f = static_cast<marine::testept*>(&h.open(QStringLiteral("testept")));
  // Kept as text because the recorded calls are compared as text.
  const QString o = QStringLiteral("1"), n = QString::number(navio7), b = QString::number(r3);
  struct Caso {
    void (marine::testept::*acao)();
    const char *modelo, *texto;
  };
  for (const Caso& c : {Caso{&marine::testept::Command3_Click, "relptpor", "Perda"},
                        Caso{&marine::testept::Command5_Click, "relpting", "Loss"}}) {
    SCOPED_TRACE(c.modelo);
    // Emptied on each pass; otherwise the second print would be compared with the calls of both.
    chamadas.clear();
    imprime();
    (f->*c.acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("ENVIA_LISTA(%1,%2,%3)").arg(o, n, b),
                                     QStringLiteral("EXPORTA_NAVIO(%1)").arg(n), QStringLiteral("EXPORTA_BALSA(%1,%2)").arg(n, b),
                                     QStringLiteral("EXPORTA_TESTE(%1,%2,%3)").arg(o, n, b)}));
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    // The report selects by order number alone, which both rafts share. It can leave out the other
    // raft only because the staging tables hold nothing but the checklist in hand.
    EXPECT_EQ(common::relatorio().formulaselecao, QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = 1"));
    // The staging lock must still be held while the report renders, or another station could
    // refill the tables under it.
    EXPECT_TRUE(saida.travado);
    // Still one row on the second pass, since each print empties the staging table before filling
    // it.
    EXPECT_EQ(estagiadas("TESTE DE PRESSAO"), 1);
    for (const char* sim : {"AURORA", "SERIE-3", "JOAO", "09:30", "0,25", c.texto})
      EXPECT_TRUE(saida.pdf.contains(QString::fromUtf8(sim))) << sim << "\n" << saida.pdf.toStdString();
    EXPECT_FALSE(saida.pdf.contains(QStringLiteral("OUTRA BALSA"))) << saida.pdf.toStdString();
  }
  EXPECT_EQ(saida.vezes, 2);

  security::direitos().podeimprimir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
  f->Command3_Click();
  security::direitos().podeimprimir = true;
  // The right has been given back above, so the missing checklist alone stops this print.
  marine::estrada().ordemlista = 0;
  f->Command5_Click();  // nothing, and no message
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(saida.vezes, 2);
}

// A staging table that cannot be emptied may hold another checklist's
// rows: the error names its step, the later steps are skipped and nothing
// is printed.
TEST_F(PressaoImpressa, AStagingTableThatCannotBeEmptiedStopsThePrintAtItsStep) {
  f = static_cast<marine::testept*>(&h.open(QStringLiteral("testept")));
  const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
  // Stands for what an earlier print left: it has order number 1 too, so the report's selection
  // would accept it.
  bnc3.execute(
      QStringLiteral("INSERT INTO [TESTE DE PRESSAO] (ORDEM, NAVIO, BALSA, [EXECUTADO POR]) VALUES (1, 99, 99, 'VELHO')"));
  // Gives the refused DELETE a row to remove in its own table.
  bnc3.execute(QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] ([numero balsa]) VALUES ('VELHA')"));
  testsupport::recusaescrita(database(), QStringLiteral("mestre2"), QStringLiteral("BALSAS DE CLIENTES"),
                             {QStringLiteral("DELETE")});
  h.dialogs().expectQuestion(QStringLiteral(" NA LINHA 30 - "), ui::ScriptedDialogs::Contains);
  f->Command5_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const ui::ShownDialog& erro = h.dialogs().shown().last();
  EXPECT_TRUE(erro.text.startsWith(QStringLiteral("ERRO "))) << erro.text.toStdString();
  // The number in the message is the step that failed, 30 here, and the database's own refusal
  // follows it.
  EXPECT_TRUE(erro.text.contains(QStringLiteral(" NA LINHA 30 - O banco de dados recusou a gravação"))) << erro.text.toStdString();
  EXPECT_EQ(erro.title, QStringLiteral("RELPT"));
  // None of the procedures ran, so nothing was staged on top of rows that could not be removed.
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(estagiadas("TESTE DE PRESSAO"), 1);  // step 50 skipped: the earlier print's row stays
  EXPECT_EQ(saida.vezes, 0);                     // and is never printed as this checklist's
}

}  // namespace
