// The hose test form: opening without audit rows, the pre-launch and the
// previous order's copy, the save, load and delete of one test with the
// rules of the choices, the boxes as typed, the order boxes and picker,
// the staged prints, the barcode labels and the portal hand-over.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include "common/code128_text.h"
#include "common/form_behaviour.h"
#include "common/issuing_company.h"
#include "platform/db/procedures.h"
#include "platform/db/values.h"
#include "platform/report/formula.h"
#include "platform/ui/keys.h"
#include "records_fixture.h"
#include "registers/service_record.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"
#include "workshop/hose_test_record.h"
#include "workshop/order_record.h"
#include "workshop/procedures.h"
#include "workshop/testemangueiras/testemangueiras.h"

namespace {

using workshop::TesteMangueira;

// An order number has ten characters. Its first five, 00012, are the code of the client that SetUp
// creates, and the order tests rely on that prefix.
const QString kOrdem = QStringLiteral("0001224001");
// The digits after the hyphen must equal the cnpjempresa that SetUp sets, or the caption test
// fails.
const QString kTitulo = QStringLiteral("Teste de Mangueiras -12345678000199");

// Each test starts with the form already open as f, two hose services (type MG), one service of
// another type and three orders of client 00012. The names h, s and key come from the base
// fixture.
class FormMangueiras : public testregistros::Registros {
 protected:
  workshop::testemangueiras* f = nullptr;

  // The order of the steps matters: company, services, orders and rights are written before the
  // form opens, because the caption carries the company's number and the form closes itself when
  // no MG service exists.
  void SetUp() override {
    Registros::SetUp();
    common::empresa().cnpjempresa = QStringLiteral("12345678000199");
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"));
    // Codes and names sort in opposite ways on purpose: 20001 comes first by code, 20002
    // (MANGUEIRA B) first by name. The periods 180 and 365 of 20002 feed the next-month boxes, and
    // RECARGA is there to be left out of everything about hoses.
    const struct {
      const char *codigo, *nome, *tipo, *inspecao, *teste;
    } servicos[] = {{"20002", "MANGUEIRA B", "MG", "180", "365"},
                    {"20001", "MANGUEIRA C", "MG", "0", "0"},
                    {"10001", "RECARGA", "AG", "0", "0"}};
    for (const auto& v : servicos)
      testsupport::umservico(QString::fromLatin1(v.codigo), QString::fromLatin1(v.nome), [&v](registers::FichaServico& s) {
        s.tipo = QString::fromLatin1(v.tipo);
        s.periodoinsp = QString::fromLatin1(v.inspecao);
        s.periodoteste = QString::fromLatin1(v.teste);
      });
    // Only the first order has an exit date, from which the next months are counted. The init
    // capture copies saida because a structured binding cannot be captured by name before C++20;
    // inside the lambda this s hides the fixture's own s.
    for (const auto& [numero, saida] :
         {std::pair{kOrdem, QStringLiteral("15/03/2024")}, std::pair{QStringLiteral("0001224002"), QString()}})
      testsupport::umaordem(numero, QStringLiteral("00012"), [s = saida](workshop::CabecalhoOrdem& c) {
        c.nome = QStringLiteral("ACME");
        c.saida = s;
      });
    // A second-line order under the client, whose code and name the second
    // line's header save does not write.
    bnc4().execute(
        QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [CODIGO CLIENTE], [NOME DO CLIENTE], [producao p1]) "
                       "VALUES ('0001224003', '00012', 'ACME', TRUE)"));
    testsupport::concede(QStringLiteral("testemangueiras"));
    // f is set once here and not refreshed, so a test that closes or reopens the form must not go
    // on using it.
    f = static_cast<workshop::testemangueiras*>(&h.open(QStringLiteral("testemangueiras")));
  }
  // BNC reaches SERVICOS, BNC4 reaches ORDEM, ANDAMENTO and PECAS, and BNC5 reaches the hose
  // tests.
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }
  // The condition is pasted into the SQL as it stands, while values go through p in the order of
  // the question marks. Without arguments it counts the whole table, which is how the tests show
  // that no stray row was written under another order.
  int hoses(const QString& where = QStringLiteral("1 = 1"), const db::Params& p = {}) {
    return int(bnc5().scalar(QStringLiteral("SELECT COUNT(*) FROM [TESTE DE MANGUEIRA] WHERE ") + where, p).toLongLong());
  }
  // The rights again, as another activation would load them.
  void direitos(const testsupport::Concessao& c) {
    // Writing the grant and loading it are two steps, and a test needs both to change the rights
    // of the form already open. direitos({}) goes back to a default Concessao, with which the
    // tests can save, delete and print again.
    testsupport::concede(QStringLiteral("testemangueiras"), c);
    security::carregapermissoes(QStringLiteral("testemangueiras"));
  }
  // setText alone does not mean that the user left the box, so the handler is called by hand.
  // Whatever the form does on leaving a box is reached through this helper for t and through saim
  // for m.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  void saim(int i, const QString& texto) {
    f->m[i]->setText(texto);
    f->m_LostFocus(i);
  }
  // The order in hand through the main box.
  void ordem(const QString& numero = kOrdem) { sai(0, numero); }
  // A test typed in the boxes, ready to save.
  void digita(const QString& identificacao) {
    // The boxes are only filled, not left, so no lookup or derived value runs here. Numbers are
    // typed with a decimal comma, and 20002 must stay an existing hose service.
    f->t[1]->setText(identificacao);
    f->m[0]->setText(QStringLiteral("1,5"));
    f->m[1]->setText(QStringLiteral("30"));
    f->t[4]->setText(QStringLiteral("20002"));
  }
  QStringList mensagens() { return h.dialogs().messages(); }
};

TEST_F(FormMangueiras, OpeningAndClosingWriteNoAuditRowsAndTheCaptionCarriesTheCompany) {
  EXPECT_EQ(f->windowTitle(), kTitulo);
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->Combo1->count(), 6);
  EXPECT_TRUE(f->Combo1->itemText(0).isEmpty());
  // In Combo2 the item's index and its text agree, with the empty item at 0. The pre-launch test
  // relies on it: index 2 is stored as TIPO '2'.
  EXPECT_EQ(f->Combo2->itemText(5), QStringLiteral("5"));
  f->closeForm();
  h.settle();
  // The count comes after the close has settled, so a row written on opening or on closing would
  // show.
  EXPECT_EQ(int(key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos")).toLongLong()), 0);
}

TEST_F(FormMangueiras, WithoutAHoseServiceTheFormSaysSoAndCloses) {
  // The form SetUp opened has already passed the check for hose services, so it must be closed and
  // opened again to meet the empty register.
  f->closeForm();
  h.settle();
  // RECARGA stays in the table: it is the lack of type MG that closes the form, not an empty
  // register.
  bnc().execute(QStringLiteral("DELETE FROM SERVICOS WHERE TIPO = 'MG'"));
  h.dialogs().expectMessage(
      QStringLiteral("Não Existem Mangeiras Cadastradas no Cadastro de Serviços!\nPor Favor Volte ao "
                     "Cadastro de Serviços e Cadastre pelo menos Uma!"));
  h.open(QStringLiteral("testemangueiras"));
  h.settle();
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("testemangueiras")), nullptr);
}

TEST_F(FormMangueiras, PreLaunchAddsTheHosesOfTheOrderInHandWhicheverBoxBroughtIt) {
  // The order came in through the main box: the pre-launch box is empty.
  ordem();
  ASSERT_TRUE(f->t[8]->text().isEmpty());
  // Diameter and length are both empty, yet only the diameter is complained about; the length is
  // just shown as 0.
  f->m[9]->clear();
  f->m[8]->clear();
  // An expected dialog is queued before the call that raises it, because the handler asks and
  // takes its answer before it returns.
  h.dialogs().expectMessage(QStringLiteral("Você Precisa Especificar o Diametro do Equipamento!!. Por Favor!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->m[8]->text(), QStringLiteral("0")) << "an empty length shows 0";
  EXPECT_EQ(hoses(), 0);

  f->m[9]->setText(QStringLiteral("2,5"));
  f->m[8]->setText(QStringLiteral("15"));
  // Diameter and length are valid now, so the quantity is the next thing checked. After the
  // message the box goes back to 1.
  f->m[10]->clear();
  h.dialogs().expectMessage(QStringLiteral("Entre a Quantidade!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(f->m[10]->text(), QStringLiteral("1"));

  f->m[10]->setText(QStringLiteral("3"));
  f->Combo2->setCurrentIndex(2);
  f->t[12]->setText(QStringLiteral("DUTO"));
  f->Check3D1->setChecked(true);
  f->Check3D2->setChecked(false);
  f->CommandXPFree1_Click();
  // One row is added for each unit of the quantity, 3 here, all alike and without identification.
  // The typed 2,5 arrives as 2.5, the client number comes from the order, and the pressure 28 is
  // not typed anywhere in this test.
  EXPECT_EQ(hoses(QStringLiteral("OSNUMERO = ? AND IDENTIFICACAO = '' AND [PRESSAO DE ENSAIO] = 28 AND [COMPRIMENTO REAL] = 15 "
                                 "AND DIAMETRO = 2.5 AND TIPO = '2' AND [MARCA DO DUTO FLEXIVEL] = 'DUTO' AND "
                                 "[NOVO ENSAIO HIDROSTATICO SIM] = TRUE AND [NOVO ENSAIO HIDROSTATICO APROV] = FALSE AND "
                                 "[NUMERO DO CLIENTE] = '00012'"),
                  {kOrdem}),
            3);
  EXPECT_EQ(hoses(), 3) << "no row under a blank order";
  // The grid is read again after the insert, without the order having to be entered once more.
  EXPECT_EQ(f->data2->recordset().count(), 3);
  EXPECT_EQ(f->t[13]->text(), QStringLiteral(" ")) << "empty boxes hold the blank stored";
  EXPECT_EQ(f->t[15]->text(), QString()) << "the previous seal is left alone";

  // Without the save right nothing is added.
  direitos(testsupport::Concessao().gravar(false));
  // The boxes still hold a valid pre-launch, so only the missing right can stop these rows.
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree1_Click();
  EXPECT_EQ(hoses(), 3);

  // The whole order goes only with the delete right and a yes.
  direitos(testsupport::Concessao().excluir(false));
  // Without the delete right the click asks nothing: no question is queued for it, and the count
  // further down still finds the 3 rows.
  f->excliesta_Click();
  direitos({});
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbNo);
  f->excliesta_Click();
  EXPECT_EQ(hoses(), 3);
  h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(ui::vbYes);
  f->excliesta_Click();
  EXPECT_EQ(hoses(), 0);
  EXPECT_EQ(f->data2->recordset().count(), 0);
}

TEST_F(FormMangueiras, APreviousOrdersTestIsCopiedIntoTheOrderInHand) {
  TesteMangueira antigo;
  antigo.osnumero = QStringLiteral("0009923001");
  antigo.identificacao = QStringLiteral("M7");
  antigo.tipo = QStringLiteral("9");  // no list item: the last stays
  antigo.diametro = 2.5;
  antigo.carcaca = false;
  antigo.unioes = true;
  antigo.numerolacre = QStringLiteral("L1");
  antigo.observacoes = QStringLiteral("OBS");
  // This test gives the old order no row in ORDEM, so the search that follows has to find it
  // through its hose tests alone.
  workshop::gravatestemangueira(bnc5(), antigo);
  ordem();
  f->Text1->setText(QStringLiteral("0009923001"));
  f->Command1_Click();
  ASSERT_EQ(f->data3->recordset().count(), 1);
  // The click handler is called directly and works on the grid's current row, so a row must be
  // made current first.
  f->DataGrid1->setCurrentIndex(f->DataGrid1->model()->index(0, 0));
  f->DataGrid1_Click();
  EXPECT_EQ(f->t[0]->text(), kOrdem) << "the copy stays on the order in hand";
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("M7"));
  EXPECT_EQ(f->m[0]->text(), QStringLiteral("2,5"));
  EXPECT_EQ(f->Combo1->currentIndex(), 5);
  EXPECT_TRUE(f->Option3D1[1]->isChecked()) << "a false carcass is Rep";
  // Odd and even indexes are no guide to the meaning of an option: 17 goes with unions that are
  // true, while 1 goes with a carcass that is false.
  EXPECT_TRUE(f->Option3D1[17]->isChecked());
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("L1"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("OBS"));
  // The one row is the old order's test. The copy exists only in the boxes until the user saves
  // it.
  EXPECT_EQ(hoses(), 1) << "nothing saved";
}

TEST_F(FormMangueiras, SavingLoadingAndDeletingOneTest) {
  ordem();
  // With diameter, identification and order all empty only the first check speaks.
  f->t[0]->clear();
  // The identification box was never filled, so three checks could fail here, but a single message
  // is expected.
  f->m[0]->clear();
  h.dialogs().expectMessage(
      QStringLiteral("Você Precisa Especificar o Diametro e o Comprimento Nominal do Equipamento!!. Por Favor!"));
  f->salvar_Click();
  EXPECT_EQ(hoses(), 0);

  ordem();
  digita(QStringLiteral("M1"));
  f->Option3D1[21]->setChecked(true);  // "Marcação" Rep
  f->salvar_Click();
  // Same order and identification with another pressure: the save must find the row M1 and change
  // it, not add a second. This time it is started from the Command2 control, so both ways into the
  // save are covered.
  f->m[2]->setText(QStringLiteral("17"));
  h.click(QStringLiteral("Command2"));
  // MARCACAO and the pressure come from this test. UNIOES and the final result are the form's
  // defaults, since nothing here touches them, and a text box left empty is stored as one blank.
  EXPECT_EQ(hoses(QStringLiteral("OSNUMERO = ? AND IDENTIFICACAO = 'M1' AND [PRESSAO DE ENSAIO] = 17 AND MARCACAO = FALSE AND "
                                 "UNIOES = TRUE AND [RESULTADO FINAL APROV] = TRUE AND [MARCA DA UNIAO] = ' '"),
                  {kOrdem}),
            1)
      << "saving twice updates the one test";
  EXPECT_EQ(hoses(), 1);
  EXPECT_EQ(f->data2->recordset().count(), 1);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("M1")) << "the boxes still show the saved test";
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(4)"));

  digita(QStringLiteral("M2"));
  f->salvar_Click();
  ASSERT_EQ(f->data2->recordset().count(), 2);

  // Loading the first row; without the delete right no question follows.
  common::limpatela(*f);
  // The screen was cleared just before, so M1 and 17 can only come back from the stored row.
  direitos(testsupport::Concessao().excluir(false));
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  f->table1_DblClick();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("M1"));
  EXPECT_EQ(f->m[2]->text(), QStringLiteral("17"));
  EXPECT_TRUE(f->Option3D1[21]->isChecked());
  EXPECT_TRUE(f->Check3D3->isChecked());

  direitos({});
  // Deleting takes two questions. Pass 0 answers No to the first, so the second is not asked; pass
  // 1 answers Yes and then No. Both must leave the two rows in place.
  for (int nao : {0, 1}) {
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(nao == 0 ? ui::vbNo : ui::vbYes);
    if (nao == 1) h.dialogs().expectQuestion(QStringLiteral("Confirma a exclusão!")).answer(ui::vbNo);
    f->table1_DblClick();
  }
  EXPECT_EQ(hoses(), 2);
  // Row 1 is M2, the second test saved. Checking that M1 is still there shows that the delete
  // takes the chosen row and not the whole order.
  f->table1->setCurrentIndex(f->table1->model()->index(1, 0));
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirma a exclusão!")).answer(ui::vbYes);
  f->table1_DblClick();
  EXPECT_EQ(hoses(QStringLiteral("IDENTIFICACAO = 'M1'")), 1);
  EXPECT_EQ(hoses(), 1);
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("M2")) << "the boxes keep the deleted test";
}

// The test the form loaded from the order's list writes only what its
// user changed: another station's change to other fields is kept without a
// question; the same field changed both ways is asked about, and No shows
// it as stored.
TEST_F(FormMangueiras, ASaveWritesOnlyWhatItsUserChangedOfTheTestItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    // The write runs as another station and bypasses the form, so the values the form loaded
    // become out of date without its knowing.
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  const auto coluna = [&](const char* nome) {
    // There is no WHERE, so this names a definite value only while the table holds one row, as
    // asserted after the first save. The updates below lean on the same thing.
    return db::toText(bnc5().scalar(QStringLiteral("SELECT [%1] FROM [TESTE DE MANGUEIRA]").arg(QString::fromLatin1(nome))));
  };
  ordem();
  digita(QStringLiteral("M1"));
  f->salvar_Click();
  ASSERT_EQ(hoses(), 1);
  common::limpatela(*f);
  ordem();
  // Without the delete right the double click loads the row and asks nothing, which keeps the
  // dialog script empty until the conflict below.
  direitos(testsupport::Concessao().excluir(false));
  f->table1->setCurrentIndex(f->table1->model()->index(0, 0));
  f->table1_DblClick();
  ASSERT_EQ(f->t[1]->text(), QStringLiteral("M1"));

  // Observations change on the other station and the seal changes here. The fields do not overlap,
  // so both must survive; a save that wrote the whole row would put the old observations back.
  outraestacao("UPDATE [TESTE DE MANGUEIRA] SET OBSERVACOES = 'RESSECADA'");
  f->t[10]->setText(QStringLiteral("L-77"));
  f->salvar_Click();
  EXPECT_EQ(coluna("NUMERO LACRE"), QStringLiteral("L-77"));
  EXPECT_EQ(coluna("OBSERVACOES"), QStringLiteral("RESSECADA"));

  // Three values now differ: the form last saved L-77, the table holds L-80 and the user types
  // L-90. That is a conflict on one field, so the save must ask.
  outraestacao("UPDATE [TESTE DE MANGUEIRA] SET [NUMERO LACRE] = 'L-80'");
  f->t[10]->setText(QStringLiteral("L-90"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: NUMERO LACRE."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->salvar_Click();
  // Confirms that the question was really asked; the stored value alone would not tell a question
  // answered No from a silent skip.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(coluna("NUMERO LACRE"), QStringLiteral("L-80"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("L-80"));
  // The No also leaves the screen with the other station's observations, which this user never
  // typed.
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("RESSECADA"));
  EXPECT_EQ(hoses(), 1);
}

TEST_F(FormMangueiras, TheFinalResultAndTheReplacementRules) {
  // Clearing "Aprov": next months stay only while both shortenings are 2 or more.
  struct Caso {
    // The cases cover the limit itself (2 counts as enough), one value below it although the other
    // is high, and an empty box, which does not count as 2 or more.
    const char *m6, *m7;
    bool ficam;
  } casos[] = {{"2", "2,5", true}, {"1,5", "4", false}, {"4", "", false}};
  for (const Caso& c : casos) {
    // The box must be checked again first: Qt signals a toggle only when the state changes, and
    // the rule runs from that signal, not from a direct call.
    f->Check3D3->setChecked(true);
    f->m[6]->setText(QString::fromLatin1(c.m6));
    f->m[7]->setText(QString::fromLatin1(c.m7));
    f->t[6]->setText(QStringLiteral("09/2024"));
    f->t[7]->setText(QStringLiteral("03/2025"));
    f->Check3D3->setChecked(false);
    EXPECT_EQ(f->t[6]->text().isEmpty(), !c.ficam) << c.m6 << "/" << c.m7;
    EXPECT_EQ(f->t[7]->text().isEmpty(), !c.ficam) << c.m6 << "/" << c.m7;
  }

  ordem();
  f->Option3D1[5]->setChecked(true);  // "Sim" of "Re-Empatação"
  // Choosing one Sim selects the Sim of the two replacement pairs as well.
  EXPECT_TRUE(f->Option3D1[9]->isChecked());
  EXPECT_TRUE(f->Option3D1[11]->isChecked());
  f->Option3D1[6]->setChecked(true);  // "Sim" of "Substit Uniões"
  // Neither button of the two pairs stays selected, so the choice is open again and not turned to
  // its opposite.
  for (int i : {8, 9, 10, 11}) EXPECT_FALSE(f->Option3D1[i]->isChecked()) << i;
  digita(QStringLiteral("M1"));
  f->salvar_Click();
  // A pair with no button selected is saved as FALSE. The re-fitting chosen first is not undone by
  // the later choice.
  EXPECT_EQ(hoses(QStringLiteral("REEMPATACAO = TRUE AND [SUBSTITUICAO UNIOES] = TRUE AND [SUBSTITUICAO VEDACOES] = FALSE AND "
                                 "[SUBSTITUICAO ANEIS] = FALSE")),
            1);
}

TEST_F(FormMangueiras, TheBoxesAsTyped) {
  ordem();
  // Lengths: 30/29 condemns once; the final length follows the real one.
  f->m[1]->setText(QStringLiteral("30"));
  // An observation already present shows that the condemnation note is added after it and does not
  // replace it.
  f->t[9]->setText(QStringLiteral("RISCO"));
  saim(3, QStringLiteral("29"));
  // The shortening is measured against the first length: (30 - 29) / 30 * 100 = 3.333..., shown
  // with a decimal comma and 15 significant digits.
  EXPECT_EQ(f->m[6]->text(), QStringLiteral("3,33333333333333"));
  EXPECT_EQ(f->m[5]->text(), QStringLiteral("29"));
  EXPECT_FALSE(f->Check3D3->isChecked());
  // Leaving the box again with the same value must not add the note a second time.
  saim(3, QStringLiteral("29"));
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("RISCO Condenada Cód. 03"));
  saim(5, QString());
  EXPECT_EQ(f->m[7]->text(), QStringLiteral("100")) << "an empty final length is 0";

  // The sleeve note for type 2 only.
  for (int tipo : {3, 2}) {
    f->Combo1->setCurrentIndex(tipo);
    // The sleeve note goes after the length note, separated by one blank, and must appear once
    // after both passes.
    saim(4, QStringLiteral("39"));
  }
  EXPECT_EQ(f->t[9]->text(), QStringLiteral("RISCO Condenada Cód. 03 União não atende Anexo C da Nbr 12779"));

  // The type sets the pressure; the empty type leaves it.
  const std::pair<int, const char*> pressoes[] = {{1, "12"}, {0, "12"}, {3, "18"}, {4, "17"}};
  // The sequence matters: type 1 sets 12, and index 0 right after it must leave that 12 in place.
  // Put first, the empty type would have nothing to keep.
  for (const auto& [tipo, pressao] : pressoes) {
    f->Combo1->setCurrentIndex(tipo);
    // Choosing an item from code is not leaving the combo, so the pressure is set only by this
    // call.
    f->Combo1_LostFocus();
    EXPECT_EQ(f->m[2]->text(), QString::fromLatin1(pressao)) << tipo;
  }

  // Month of manufacture and text normalised on leaving.
  sai(5, QStringLiteral("0395"));
  // Four digits are read as month and two-digit year: 0395 gives month 03 and year 95, hence 1995.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("03/1995"));
  sai(2, QStringLiteral("d'água´ "));
  // The apostrophe, the loose acute sign and the trailing blank go and the text becomes upper
  // case, but the accent on the letter stays.
  EXPECT_EQ(f->t[2]->text(), QStringLiteral("DÁGUA"));

  // The keys of a number box.
  struct Tecla {
    const char* texto;
    // fica is what must be left of the key, with 0 for a refused one. A comma is refused only
    // after another comma, while a point is refused after a comma or a point, so 12.5 still takes
    // a comma but 12,5 takes no point.
    int tecla, fica;
  } teclas[] = {{"12", ',', ','}, {"12,5", ',', 0},   {"12", '.', '.'}, {"12,5", '.', 0},
                {"12.5", '.', 0}, {"12.5", ',', ','}, {"1", 'a', 0},    {"1", '7', '7'}};
  for (const Tecla& k : teclas) {
    f->m[0]->setText(QString::fromLatin1(k.texto));
    // The handler receives the key by reference and refuses it by setting it to 0, so a variable
    // is needed here and must be fresh for each case.
    int KeyAscii = k.tecla;
    f->m_KeyPress(0, KeyAscii);
    EXPECT_EQ(KeyAscii, k.fica) << k.texto << " " << char(k.tecla);
  }

  // The next months count from the order's exit date with the service's periods.
  sai(4, QStringLiteral("20002"));
  // Entering the empty box fills it. From 15/03/2024, 180 days lead to 11/09/2024 and 365 days to
  // 15/03/2025, and only month and year are shown. The service has to be chosen first, as the
  // periods belong to it.
  f->t_GotFocus(6);
  f->t_GotFocus(7);
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("09/2024"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("03/2025"));
  h.dialogs().expectMessage(QStringLiteral("não Cadastrado!"));
  sai(4, QStringLiteral("10001"));
  EXPECT_TRUE(f->t[4]->text().isEmpty()) << "a service of another kind is no hose service";

  // An empty service box opens the picker, which fills the box that asked.
  sai(4, QString());
  EXPECT_TRUE(f->Panel3D7->isVisible());
  // Only the two hose services are offered; RECARGA is left out.
  EXPECT_EQ(f->materiais->recordset().count(), 2);
  // The sort order decides which service row 0 is: by code it would be 20001, by description it is
  // 20002.
  f->Option1[1]->setChecked(true);
  f->TAB3->setCurrentIndex(f->TAB3->model()->index(0, 0));
  f->TAB3_DblClick();
  EXPECT_EQ(f->t[4]->text(), QStringLiteral("20002")) << "by description MANGUEIRA B comes first";
  EXPECT_FALSE(f->Panel3D7->isVisible());
  // The shared field is empty again after the choice, so nothing of this request is left for the
  // next use.
  EXPECT_TRUE(s.opcaoform.isEmpty());
}

TEST_F(FormMangueiras, APreviousSealCopiesItsTestAndAnEmptyOneOnlySetsTheDefaults) {
  TesteMangueira antigo;
  antigo.osnumero = QStringLiteral("0009923001");
  antigo.identificacao = QStringLiteral("M7");
  antigo.numerolacre = QStringLiteral("L-9");
  // These two values contradict the rule that re-fitting also selects the seals. Loading must
  // therefore apply the stored column after the rule has run, or the old test would be shown with
  // a replacement it never had.
  antigo.reempatacao = true;
  antigo.substituicaovedacoes = false;
  antigo.proximainspecao = QStringLiteral("01/2025");
  workshop::gravatestemangueira(bnc5(), antigo);
  // This row of the order in hand has a blank seal. If an empty seal box were looked up like any
  // other, it could match this row and overwrite the text typed below.
  workshop::PreLancamento p;
  p.osnumero = kOrdem;
  p.diametro = 1;
  p.comprimentonominal = 15;
  p.quantidade = 1;
  workshop::prelanca(bnc5(), {}, p, true);  // its seal is one blank
  ordem();
  f->t[1]->setText(QStringLiteral("TYPED"));
  // Moves the option away from its default, so that the return to option 0 can be seen.
  f->Option3D1[1]->setChecked(true);
  sai(15, QString());
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("TYPED")) << "an empty seal copies nothing";
  EXPECT_TRUE(f->Option3D1[0]->isChecked()) << "the defaults are set";
  EXPECT_EQ(f->data2->recordset().count(), 1) << "the grid shows the order's tests again";

  // Typed in lower case, the seal is turned to upper case on leaving the box and so finds L-9.
  sai(15, QStringLiteral("l-9"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("M7"));
  EXPECT_EQ(f->t[10]->text(), QStringLiteral("L-9"));
  EXPECT_EQ(f->t[15]->text(), QStringLiteral("L-9"));
  EXPECT_TRUE(f->Option3D1[5]->isChecked());
  EXPECT_TRUE(f->Option3D1[8]->isChecked()) << "the stored column wins over the rule";
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("01/2025"));
  EXPECT_EQ(f->t[0]->text(), kOrdem);
}

TEST_F(FormMangueiras, TheOrderBoxesLookTheOrderUpStartItOrListTheClientsOrders) {
  // Five characters list the client's orders of the main workshop.
  sai(0, QStringLiteral("00012"));
  EXPECT_TRUE(f->panX1->isVisible());
  // The client has three orders, but 0001224003 is marked as second-line production and is not
  // listed.
  EXPECT_EQ(f->data1->recordset().count(), 2);
  // The other option may only rearrange the list; the same two orders must remain.
  f->Option2[1]->setChecked(true);
  EXPECT_EQ(f->data1->recordset().count(), 2);
  f->table4->setCurrentIndex(f->table4->model()->index(1, 0));
  f->table4_DblClick();
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001224002"));
  EXPECT_FALSE(f->panX1->isVisible());
  h.dialogs().expectMessage(QStringLiteral("Não Há Ordens Para Este Cliente!"));
  // Five characters again, so this is taken as a client code. Read as an SQL LIKE pattern it would
  // match 00012; it must be compared literally and find no one.
  sai(0, QStringLiteral("0_%12"));

  // A known order gets its progress row once; the hose fields are reset.
  f->t[1]->setText(QStringLiteral("M9"));
  f->Option3D1[1]->setChecked(true);
  ordem();
  // The second entry finds the progress row made by the first and must not add another, as the
  // count of 1 below shows.
  ordem();
  EXPECT_EQ(f->t[1]->text(), QString());
  EXPECT_EQ(f->m[3]->text(), QStringLiteral("0"));
  EXPECT_TRUE(f->Option3D1[0]->isChecked());
  EXPECT_EQ(
      int(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {kOrdem}).toLongLong()), 1);

  // An unknown number: No empties the box; Yes starts the order with its progress.
  h.dialogs().expectQuestion(QStringLiteral("Não Cadastrada!\nDeseja iniciar nova Ordem?")).answer(ui::vbNo);
  sai(0, QStringLiteral("0001224009"));
  EXPECT_TRUE(f->t[0]->text().isEmpty());
  // The pre-launch box asks with a longer text than the main box. After the Yes both boxes show
  // the new number.
  h.dialogs().expectQuestion(QStringLiteral("Ordem de Serviço Não Cadastrada!\nDeseja iniciar nova Ordem?")).answer(ui::vbYes);
  sai(8, QStringLiteral("0001224009"));
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("0001224009"));
  EXPECT_EQ(f->t[8]->text(), QStringLiteral("0001224009"));
  // The user gives nothing but the number, whose first five digits are ACME's code. The new order
  // is a main workshop one, and its date is not typed either, so 20/05/2024 depends on the tests
  // running with a fixed date.
  EXPECT_EQ(int(bnc4()
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = '0001224009' AND "
                                           "[producao p1] = FALSE AND [NOME DO CLIENTE] = 'ACME' AND [DATA SAIDA] = ?"),
                            {QDateTime(QDate(2024, 5, 20), QTime())})
                    .toLongLong()),
            1);
  EXPECT_EQ(
      int(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = '0001224009'")).toLongLong()),
      1);

  // An order refused, without the save right or by the database, is not
  // started, and the sheet keeps every box as its user typed it.
  const auto recusada = [&](const char* numero, const QString& aviso) {
    SCOPED_TRACE(numero);
    // These are fields that a successful entry resets, set to values other than the defaults. They
    // survive only if the reset waits until the order is really stored.
    f->t[1]->setText(QStringLiteral("M9"));
    f->t[9]->setText(QStringLiteral("LUVA GASTA"));
    f->m[3]->setText(QStringLiteral("15,2"));
    f->Option3D1[1]->setChecked(true);
    h.dialogs().expectQuestion(QStringLiteral("Não Cadastrada!\nDeseja iniciar nova Ordem?")).answer(ui::vbYes);
    // Only part of the text has to match, since the database refusal is given here as a fragment.
    h.dialogs().expectMessage(aviso, ui::ScriptedDialogs::Contains);
    sai(0, QString::fromLatin1(numero));
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The refused number stays for another try, unlike the answer No, which empties the box.
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(numero));
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("M9"));
    EXPECT_EQ(f->t[9]->text(), QStringLiteral("LUVA GASTA"));
    EXPECT_EQ(f->m[3]->text(), QStringLiteral("15,2"));
    EXPECT_TRUE(f->Option3D1[1]->isChecked());
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
    EXPECT_EQ(
        int(bnc4()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {QString::fromLatin1(numero)})
                .toLongLong()),
        0);
  };
  direitos(testsupport::Concessao().gravar(false));
  recusada("0001224010", QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  // The right is given back first, so that the second refusal comes from the database and not from
  // the rights check.
  direitos({});
  // Writes to ORDEM are refused from here on and nothing lifts it in this test, so it has to stay
  // the last case.
  testsupport::recusaescrita(database(), QStringLiteral("mestre3"), QStringLiteral("ORDEM"));
  recusada("0001224011", QStringLiteral("recusou a gravação"));
}

TEST_F(FormMangueiras, ThePortalHandOverNeedsTheSaveRight) {
  // A bare form is registered under the name the hand-over opens. It holds just the two group
  // boxes whose state is read below, and the form owns them as their parent.
  ui::forms().registerForm(QStringLiteral("transfer"), [] {
    auto form = std::make_unique<ui::FormBase>(QStringLiteral("transfer"));
    for (const char* nome : {"gr", "gr1"}) (new QGroupBox(form.get()))->setObjectName(QString::fromLatin1(nome));
    return form;
  });
  ordem();
  direitos(testsupport::Concessao().gravar(false));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree2_Click();
  // The refusal comes before anything is handed over, so the shared selection is still empty.
  EXPECT_TRUE(s.codigoselecionado.isEmpty());
  direitos({});
  // Both start at the opposite of what is expected, so the test fails if the dialog never opens
  // and the callback never runs.
  bool gr = false, gr1 = true;
  h.dialogs().expectModal(QStringLiteral("transfer")).then([&](ui::FormBase& t) {
    // isHidden() tells the state of the box itself, whereas isVisible() would also depend on its
    // parents being shown.
    gr = !t.findChild<QWidget*>(QStringLiteral("gr"))->isHidden();
    gr1 = !t.findChild<QWidget*>(QStringLiteral("gr1"))->isHidden();
  });
  f->CommandXPFree2_Click();
  EXPECT_EQ(s.codigoselecionado, kOrdem);
  EXPECT_TRUE(gr);
  EXPECT_FALSE(gr1);
}

// ---- Prints ---------------------------------------------------------------------

class ImpressaoMangueiras : public FormMangueiras {
 protected:
  void SetUp() override {
    FormMangueiras::SetUp();
    testsupport::installProgramTables({{"mestre2", "CADASTRO DE CLIENTES"}, {"mestre3", "CADASTRO DE CLIENTES"}});
    // The program's procedures must be registered before the loop below looks them up and wraps
    // them.
    workshop::registerProcedures(db::procedures());
    report::setTemplateFolders({QStringLiteral(TARVENDO_SOURCE_DIR "/templates")});
    // The engine draws the labels' barcodes through the program's encoder.
    report::registerFunction(QStringLiteral("geracodigo128"), 1, 1, [](const std::vector<report::Value>& a) {
      // The function is registered with exactly one argument, so a[0] is there.
      return report::Value::text(common::geracodigo128(a[0].display()));
    });
    // Each staging procedure records its run, then does its work.
    for (const auto& [catalogo, nome] : std::vector<std::pair<QString, QString>>{{"mestre2", "LIMPA_TESTE_MANGUEIRA"},
                                                                                 {"mestre2", "LIMPA_ORDEM"},
                                                                                 {"mestre2", "LIMPA_ANDAMENTO"},
                                                                                 {"mestre2", "EXCLUI_PECAS_MANGUEIRA"},
                                                                                 {"mestre3", "ANEXA_ANDAMENTO"},
                                                                                 {"mestre3", "LIMPA_CADASTRO_DE_CLIENTES"},
                                                                                 {"mestre1", "EXPORTA_CLIENTE_MESTRE3"},
                                                                                 {"mestre1", "EXPORTA_CLIENTE_MESTRE2"},
                                                                                 {"mestre3", "EXPORTA_ORDEM_PARA_MESTRE2"},
                                                                                 {"mestre4", "EXPORTA_TESTE_MANGUEIRA"},
                                                                                 {"mestre4", "EXPORTA_PECAS_TESTE_DE_MANGUEIRA"},
                                                                                 {"mestre4", "EXPORTA_TESTE_MANGUEIRA1"}}) {
      const db::Procedure* real = db::procedures().find(catalogo, nome);
      ASSERT_NE(real, nullptr) << nome.toStdString();
      // The copy is taken before add() puts the recorder under the same name. Calling the
      // procedure by name from the recorder would only reach the recorder again, so it runs the
      // body kept here.
      const db::Procedure copia = *real;
      db::procedures().add(catalogo, nome, copia.params, [this, copia](db::ProcedureCall& call) {
        // The entry reads as catalogue, point, name and then each argument after a blank, such as
        // "mestre3.ANEXA_ANDAMENTO 0001224001". It is noted before the body runs, so a call that
        // fails is listed too.
        QString c = copia.catalog + u'.' + copia.name;
        for (int i = 0; i < call.count(); ++i) c += u' ' + call[i].text();
        chamadas << c;
        copia.body(call);
      });
    }
    // M1 passed and O'1 failed, both under the order in hand; X9 also failed but belongs to
    // another order, so it shows when a print does not filter by order. The apostrophe tests the
    // quoting. Inside this loop the name ordem hides the method.
    for (const auto& [ordem, id, aprov] : {std::tuple{kOrdem, "M1", true}, {kOrdem, "O'1", false}, {"0001224002", "X9", false}}) {
      TesteMangueira t;
      t.osnumero = ordem;
      t.identificacao = QString::fromUtf8(id);
      t.resultadofinal = aprov;
      // Each seal contains its own identification, so a search of the printed text tells which
      // hoses are on the page.
      t.numerolacre = QStringLiteral("LACRE-") + QString::fromUtf8(id);
      workshop::gravatestemangueira(bnc5(), t);
    }
    // One part is marked as a hose part and the other is not; only UNIAO may reach the report.
    bnc4().execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], CILINDRO, [NOME DA PEÇA], mangueiras) VALUES "
                                  "(?, 'M1', 'UNIAO', TRUE), (?, 'C1', 'VALVULA', FALSE)"),
                   {kOrdem, kOrdem});
    // The order is entered last, when its tests are already stored, so that the grid shows them.
    ordem();
  }
  QStringList chamadas;
  // The table is named together with its catalogue, as in mestre2.[PECAS ESTAGIADAS], because the
  // staged rows lie in another catalogue than the originals.
  int staged(const QString& tabela) {
    return int(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toLongLong());
  }
  // The print the request asks for, as a PDF in pasta.
  QString pdf(const QTemporaryDir& pasta) {
    // The request is shared state left behind by the last print command, so the command must run
    // before this is called. An unknown report gives an empty path instead of a file.
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, report::templateFolders()));
    if (!rel) return QString();
    rel->setRecordSelection(r.formulaselecao);
    const QString arquivo = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), arquivo);
    return arquivo;
  }
  QString impresso() {
    // The folder is deleted with this object, so the text has to be read from the PDF before the
    // method returns.
    QTemporaryDir pasta;
    return pdftools::text(pdf(pasta));
  }
  // The labels the request selects, decoded from their barcodes.
  QStringList etiquetas() {
    QTemporaryDir pasta;
    return pdftools::symbols(pdf(pasta));
  }
};

TEST_F(ImpressaoMangueiras, TheReportStagesTheOrderInElevenCallsAndPrintsItAlone) {
  // A value left from an earlier report, which must not leak into this one.
  common::relatorio().formula1 = QStringLiteral("resto");
  imprimetravado();  // another station waits while the print dialog is up
  f->imprimi_Click();
  EXPECT_EQ(travada, 1);
  const QString c = kOrdem;
  // The emptying calls for tests, order, progress and parts come before the exports that fill
  // them; otherwise rows of an earlier order would be printed with this one. The client is
  // exported by its code 00012, the rest by order number.
  EXPECT_EQ(chamadas, (QStringList{"mestre2.LIMPA_TESTE_MANGUEIRA", "mestre2.LIMPA_ORDEM", "mestre2.LIMPA_ANDAMENTO",
                                   "mestre2.EXCLUI_PECAS_MANGUEIRA", "mestre3.ANEXA_ANDAMENTO " + c,
                                   "mestre3.LIMPA_CADASTRO_DE_CLIENTES", "mestre1.EXPORTA_CLIENTE_MESTRE3 00012",
                                   "mestre1.EXPORTA_CLIENTE_MESTRE2 00012", "mestre3.EXPORTA_ORDEM_PARA_MESTRE2 " + c,
                                   "mestre4.EXPORTA_TESTE_MANGUEIRA " + c, "mestre4.EXPORTA_PECAS_TESTE_DE_MANGUEIRA " + c}));
  const common::ReportRequest& r = common::relatorio();
  EXPECT_EQ(r.nomerelatorio, QStringLiteral("TESTEMAN"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatório de Ordem de Serviço de Mangueira"));
  EXPECT_TRUE(r.formula1.isEmpty()) << "the request was cleared first";
  EXPECT_EQ(staged(QStringLiteral("mestre2.[PECAS ESTAGIADAS]")), 1) << "only the hose parts";
  const QString primeiro = impresso();
  EXPECT_TRUE(primeiro.contains(QStringLiteral("ACME"))) << primeiro.toStdString();
  // The full report lists failed hoses too, not only the ones that passed.
  EXPECT_TRUE(primeiro.contains(QStringLiteral("LACRE-O'1")));
  EXPECT_FALSE(primeiro.contains(QStringLiteral("LACRE-X9")));
  EXPECT_TRUE(primeiro.contains(QStringLiteral("UNIAO"))) << "the hose parts";
  EXPECT_FALSE(primeiro.contains(QStringLiteral("VALVULA")));

  // Another order printed next shows alone.
  ordem(QStringLiteral("0001224002"));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->imprimi_Click();
  const QString segundo = impresso();
  EXPECT_TRUE(segundo.contains(QStringLiteral("LACRE-X9"))) << segundo.toStdString();
  EXPECT_FALSE(segundo.contains(QStringLiteral("LACRE-M1")));
  // This order has no parts, so a part on the page could only be left over from the first print.
  EXPECT_FALSE(segundo.contains(QStringLiteral("UNIAO")));
  EXPECT_EQ(staged(QStringLiteral("mestre2.[TESTE DE MANGUEIRA]")), 1);
}

TEST_F(ImpressaoMangueiras, TheRejectedHosesAndTheRightToPrintBeforeTheStagingIsEmptied) {
  imprimetravado();
  f->repromg_Click();
  EXPECT_EQ(travada, 1);
  // This print stages less: only the tests and the order are emptied and filled, without client or
  // parts, and the tests go through a different export.
  EXPECT_EQ(chamadas,
            (QStringList{"mestre2.LIMPA_TESTE_MANGUEIRA", "mestre2.LIMPA_ORDEM", "mestre3.EXPORTA_ORDEM_PARA_MESTRE2 " + kOrdem,
                         "mestre4.EXPORTA_TESTE_MANGUEIRA1 " + kOrdem}));
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("mangrepr"));
  const QString texto = impresso();
  EXPECT_TRUE(texto.contains(QStringLiteral("LACRE-O'1"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("LACRE-M1")));

  // A user who may not print leaves what is staged as it stands.
  chamadas.clear();
  // The recorded calls were cleared just before, so any entry found below would come from a
  // refused print.
  direitos(testsupport::Concessao().imprimir(false));
  for (QAction* comando : {f->imprimi, f->repromg}) {
    // A name is planted before each try to show that a refused print still clears the request.
    common::relatorio().nomerelatorio = QStringLiteral("outro");
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    comando->trigger();
    EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());
  }
  EXPECT_TRUE(chamadas.isEmpty());
  // The one row is the failed hose staged by the print above; emptying before checking the right
  // would have left 0.
  EXPECT_EQ(staged(QStringLiteral("mestre2.[TESTE DE MANGUEIRA]")), 1);
}

TEST_F(ImpressaoMangueiras, LabelsOfTheOrderOrOfTheHoseInHandCarryTheirBarcodes) {
  ASSERT_EQ(f->data2->recordset().count(), 2);
  // Row 1 is O'1, the hose whose identification needs quoting.
  f->table1->setCurrentIndex(f->table1->model()->index(1, 0));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->codatua_Click();
  const common::ReportRequest& r = common::relatorio();
  // Inside the formula's quotes the apostrophe is doubled, or it would end the text early.
  EXPECT_EQ(r.formulaselecao,
            QStringLiteral("{TESTE DE MANGUEIRA.IDENTIFICACAO} = 'O''1' and {TESTE DE MANGUEIRA.osnumero} = '") + kOrdem +
                QStringLiteral("'"));
  EXPECT_EQ(r.titulorelatorio, QStringLiteral("Relatorio Etiqueta Código de Barras"));
  // The barcode holds order, hyphen and identification. The apostrophe is single here: the
  // doubling belongs to the formula only.
  EXPECT_EQ(etiquetas(), QStringList{QStringLiteral("CODE-128:") + kOrdem + QStringLiteral("-O'1")});

  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->barra_Click();
  EXPECT_EQ(etiquetas(), (QStringList{QStringLiteral("CODE-128:") + kOrdem + QStringLiteral("-M1"),
                                      QStringLiteral("CODE-128:") + kOrdem + QStringLiteral("-O'1")}));

  // No test in hand: nothing to print, the request stays cleared.
  testsupport::umaordem(QStringLiteral("0001224005"));
  // This order exists but has no tests, so there is no current row for one label and no rows for
  // all of them.
  ordem(QStringLiteral("0001224005"));
  for (QAction* comando : {f->codatua, f->barra}) {
    h.dialogs().expectMessage(QStringLiteral("Não há itens a imprimir!"));
    comando->trigger();
    EXPECT_TRUE(common::relatorio().nomerelatorio.isEmpty());
  }
}

}  // namespace
