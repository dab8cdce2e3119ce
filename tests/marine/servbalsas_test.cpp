// The liferaft services sheet: lines looked up in the extra services and
// stored once per code with their own values, totals from the boxes,
// deletions of one line or of the whole sheet with its remarks, the
// rights each needs, and the Portuguese and English pages of the liferaft.

#include "marine/servbalsas.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/servbalsas_record.h"
#include "marine_fixture.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "registers/extra_service_record.h"
#include "registers/schema.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/held_lock.h"
#include "support/two_stations.h"

namespace {

// Drives the service sheet form through its own handlers against a test database, then compares
// the boxes, the grid's record set and the VERSO and VERSORODAPE rows. Folha prepares one ship
// with two liferafts and points the shared marine::estrada() at the first, so a test changes
// estrada or the rights before it calls the handler that reads them. Expected dialogs are scripted
// before the action that raises them, and verifyAllConsumed() then shows that they came. Another
// station is played by a statement run in its name or, on Postgres, by a second connection that
// waits behind an open transaction.
const QDate kData(2026, 3, 10);
// The parameters bind in the order ORDEM, NAVIO, BALSA, the order in which linhas() passes them.
const QString kLinhas = QStringLiteral("SELECT COUNT(*) FROM VERSO WHERE ORDEM = ? AND NAVIO = ? AND BALSA = ?");

// Both rafts belong to one ship and use checklist number 1, so BALSA alone tells their sheets
// apart. A statement that left it out would reach the r4 sheet too, and the counts by raft would
// show it.
class Folha : public testmarine::Marinha {
 protected:
  FormHarness h;
  marine::servbalsas* f = nullptr;
  // r3 and r4 hold the rafts' numbers, which the tables refer to, not the serials SERIE-3 and
  // SERIE-4.
  int navio7 = 0, r3 = 0, r4 = 0;

  // The base fixture runs first, and the forms are registered before a test calls abre(), which
  // finds servbalsas by its name.
  void SetUp() override {
    Marinha::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
    marine::registerForms(ui::forms());
    // 60001 has a price and an English text; 60002 below is given neither, so a lookup can be seen
    // turning missing catalogue values into 0,00 and an empty text.
    testsupport::umextra(QStringLiteral("60001"), QStringLiteral("TROCA DE GAS"), [](registers::FichaExtra& e) {
      e.valor[0] = QStringLiteral("150");
      e.descricaoingles = QStringLiteral("GAS CHANGE");
    });
    testsupport::umextra(QStringLiteral("60002"), QStringLiteral("PINTURA"));
    // Entry 29 holds the code that opens the service picker when typed in the code box in place of
    // a service; the picker test types this 69.
    common::configuracoes().configuracao[29] = QStringLiteral("69");
    navio7 = navio(QStringLiteral("AURORA"));
    r3 = balsa(navio7, QStringLiteral("SERIE-3")).balsanumero;
    r4 = balsa(navio7, QStringLiteral("SERIE-4")).balsanumero;
    // The sheet in hand is shared state that tests change, for example to ordemlista 0, so each
    // SetUp sets all four values again.
    marine::EstradaBalsa& e = marine::estrada();
    e.numeronavio = navio7;
    e.numerobalsa = r3;
    e.ordemlista = 1;
    e.dataservico = QDate(2026, 3, 10);
    // Every right is granted here, and a test withdraws just the one it is about.
    security::direitos() = {true, true, true, true, true};
  }

  // The cast is unchecked: the name given must be the one marine::servbalsas is registered under.
  void abre() { f = static_cast<marine::servbalsas*>(&h.open(QStringLiteral("servbalsas"))); }
  // A negative raft means the one in hand, r3; folha(r4) gives {1, navio7, r4}. The leading 1 is
  // the same checklist number that SetUp puts in ordemlista.
  marine::FolhaVerso folha(int balsa = -1) const { return {1, navio7, balsa < 0 ? r3 : balsa}; }
  // Types a code and leaves its box.
  void codigo(const QString& c) {
    // The lookup runs when the box is left, so the handler is called by hand after the text is
    // set.
    f->T[0]->setText(c);
    f->T_LostFocus(0);
  }
  // The order matters: leaving the code box fills in the catalogue price, 150,00 for 60001, so the
  // typed price has to come after it. Leaving the price box then computes the total that OK
  // stores.
  void linha(const QString& c, const QString& quantidade, const QString& unitario) {
    codigo(c);
    f->m[0]->setText(quantidade);
    f->m[1]->setText(unitario);
    f->m_LostFocus(1);
    f->CommandXPFree1_Click();
  }
  // Expected lists follow this order: code, description, quantity, unit price, total, English
  // text.
  QStringList caixas() const {
    return {f->T[0]->text(), f->T[1]->text(), f->m[0]->text(), f->m[1]->text(), f->T[4]->text(), f->ingles()};
  }
  int linhas(int balsa = -1) { return conta(kLinhas, {1, navio7, balsa < 0 ? r3 : balsa}); }
};

// The lookup has two sources, and a line already on the sheet wins over the catalogue.
TEST_F(Folha, ACodeBringsTheCatalogueServiceAndALineOnTheSheetItsOwnValues) {
  abre();
  EXPECT_EQ(caixas(), (QStringList{"", "", "0", "0,00", "0,00", ""}));  // an empty sheet
  EXPECT_EQ(f->Data1->recordset().count(), 0);
  codigo(QStringLiteral("60001"));
  EXPECT_EQ(caixas(), (QStringList{"60001", "TROCA DE GAS", "0", "150,00", "0,00", "GAS CHANGE"}));
  codigo(QStringLiteral("60002"));  // nulls of the catalogue
  EXPECT_EQ(caixas(), (QStringList{"60002", "PINTURA", "0", "0,00", "0,00", ""}));
  codigo(QStringLiteral("XXXXX"));  // unknown: the boxes stay
  EXPECT_EQ(caixas(), (QStringList{"XXXXX", "PINTURA", "0", "0,00", "0,00", ""}));

  marine::LinhaVerso l{QStringLiteral("60001"),   QStringLiteral("TROCA ESPECIAL"), 2,    db::Money::fromDouble(99.5),
                       db::Money::fromUnits(199), QStringLiteral("SPECIAL"),        kData};
  // Written behind the open form, so leaving the code box has to read the table again instead of
  // relying on what was loaded at opening. Its values all differ from the catalogue's (2 times
  // 99,50 is 199,00), so the boxes can have them from the line alone.
  marine::gravaverso(bnc5(), folha(), l);
  codigo(QStringLiteral("60001"));
  EXPECT_EQ(caixas(), (QStringList{"60001", "TROCA ESPECIAL", "2", "99,50", "199,00", "SPECIAL"}));
}

TEST_F(Folha, LeavingAPriceBoxComputesTheTotal) {
  abre();
  struct Caso {
    // quantidadedepois is the quantity box after the handler has run, since an empty quantity is
    // rewritten there as 0.
    const char *quantidade, *unitario, *total, *quantidadedepois;
  };
  // 3 times 150,5 gives 451,50, and an empty box on either side counts as zero. 0,1 times 3 must
  // show as 0,30 although the binary product is slightly above 0.3.
  for (const Caso& c : {Caso{"3", "150,5", "451,50", "3"}, Caso{"", "10", "0,00", "0"}, Caso{"2,5", "", "0,00", "2,5"},
                        Caso{"0,1", "3", "0,30", "0,1"}}) {
    SCOPED_TRACE(c.quantidade);
    // Two neighbouring cases both expect 0,00, so the box is emptied first; otherwise a total left
    // by the earlier one would pass for the later one.
    f->T[4]->clear();
    f->m[0]->setText(QString::fromUtf8(c.quantidade));
    f->m[1]->setText(QString::fromUtf8(c.unitario));
    f->m_LostFocus(1);
    EXPECT_EQ(f->T[4]->text(), QString::fromUtf8(c.total));
    EXPECT_EQ(f->m[0]->text(), QString::fromUtf8(c.quantidadedepois));
  }
}

// The second OK for 60001 has to land on the row of the first. The INVOICE columns have no box on
// the form, so deleting the row and inserting it again would lose them.
TEST_F(Folha, OkStoresOneLinePerCodeWithTheLastValuesAndKeepsTheInvoiceMarks) {
  abre();
  linha(QStringLiteral("60001"), QStringLiteral("3"), QStringLiteral("150,5"));
  // A successful OK empties the boxes for the next line, and the grid already counts the stored
  // one.
  EXPECT_EQ(caixas(), (QStringList{"", "", "0", "0,00", "0,00", ""}));
  EXPECT_EQ(f->Data1->recordset().count(), 1);
  // No WHERE is needed while this is the table's only row.
  bnc5().execute(QStringLiteral("UPDATE VERSO SET INVOICE = 40000, INVOICE2 = 7"));
  // The entry date is taken from estrada at the moment of the save, so the row must end with the
  // 12th and not the 10th of its first save.
  marine::estrada().dataservico = QDate(2026, 3, 12);
  // The code now finds the stored line, and 4 and 10 are typed over its 3 and 150,50; the new
  // total is 40.
  linha(QStringLiteral("60001"), QStringLiteral("4"), QStringLiteral("10"));
  EXPECT_EQ(linhas(), 1);
  const db::RecordSet rs = bnc5().query(QStringLiteral("SELECT * FROM VERSO"));
  EXPECT_EQ(rs.value(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("TROCA DE GAS"));
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("QUANTIDADE"))), 4);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("UNIT"))), 10);
  EXPECT_DOUBLE_EQ(db::toDouble(rs.value(QStringLiteral("TOTAL"))), 40);
  EXPECT_EQ(rs.value(QStringLiteral("DESCRICAO INGLES")).toString(), QStringLiteral("GAS CHANGE"));
  EXPECT_EQ(db::toDate(rs.value(QStringLiteral("DATA LANCAMENTO"))), QDate(2026, 3, 12));
  EXPECT_EQ(db::toInteger(rs.value(QStringLiteral("INVOICE"))), 40000);
  EXPECT_EQ(db::toInteger(rs.value(QStringLiteral("INVOICE2"))), 7);
  EXPECT_EQ(int(rs.value(QStringLiteral("BALSA")).toInt()), r3);
}

// Each case breaks one condition alone, and the refusal has to come before anything is written or
// cleared.
TEST_F(Folha, OkRefusesNoChecklistAnUnreadableNumberAndAMissingRight) {
  abre();
  struct Caso {
    const char* nome;
    int ordem;
    const char* quantidade;
    bool gravar;
    const char* mensagem;
  } casos[] = {{"no checklist", 0, "1", true,
                "Houve Problema com a identificação do ordem de Serviço\rRetorne e Selecione uma balsa corretamente!!"},
               {"unreadable", 1, "1x", true, "Número inválido: 1x"},
               {"no right", 1, "1", false, "Você Não Esta Autorizado a Gravar!"}};
  // Order number and right are both set on every pass, so the 0 of the first case does not carry
  // over into the second.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    marine::estrada().ordemlista = c.ordem;
    security::direitos().podegravar = c.gravar;
    // The code is set without leaving the box, so no lookup runs and nothing overwrites the
    // quantity under test.
    f->T[0]->setText(QStringLiteral("60001"));
    f->m[0]->setText(QString::fromUtf8(c.quantidade));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Counts the whole table, because a line wrongly stored without a checklist would stand under
    // ORDEM 0, where linhas() does not look.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSO")), 0);
    EXPECT_EQ(f->T[0]->text(), QStringLiteral("60001"));  // the boxes keep what they hold
  }
}

// One question covers both uses: Yes deletes the line, No loads it into the boxes, from where OK
// writes it back.
TEST_F(Folha, ADoubleClickDeletesTheLineOrLoadsItForEditing) {
  marine::gravaverso(bnc5(), folha(),
                     {QStringLiteral("60001"), QStringLiteral("TROCA"), 3, db::Money::fromDouble(150.5),
                      db::Money::fromDouble(451.5), QStringLiteral("GAS"), kData});
  marine::gravaverso(bnc5(), folha(),
                     {QStringLiteral("60002"), QStringLiteral("PINTURA"), 1, db::Money::fromDouble(20), db::Money::fromDouble(20),
                      QString(), kData});
  abre();
  // Rows count from 0, and this one is the 60001 line, as the boxes show after the No.
  f->Table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbNo);
  f->Table1_DblClick();
  EXPECT_EQ(caixas(), (QStringList{"60001", "TROCA", "3", "150,50", "451,50", "GAS"}));
  marine::estrada().dataservico = QDate(2026, 4, 1);
  f->CommandXPFree1_Click();  // rewritten with its own values and the new date
  EXPECT_EQ(*marine::leverso(bnc5(), folha(), QStringLiteral("60001")),
            (marine::LinhaVerso{QStringLiteral("60001"), QStringLiteral("TROCA"), 3, db::Money::fromDouble(150.5),
                                db::Money::fromDouble(451.5), QStringLiteral("GAS"), QDate(2026, 4, 1)}));

  // On the grid the right is looked at only after Yes, so the question and the refusal are
  // scripted in that order.
  security::direitos().podeexcluir = false;
  f->Table1->setRow(0);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Table1_DblClick();
  EXPECT_EQ(linhas(), 2);
  security::direitos().podeexcluir = true;
  // The row is not selected again: this double click relies on the refused one having left the
  // grid on a line.
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir??")).answer(ui::vbYes);
  f->Table1_DblClick();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 1);
  // The grid's record set has to follow the deletion, not the table alone.
  EXPECT_EQ(f->Data1->recordset().count(), 1);
}

TEST_F(Folha, ExcluirRemovesTheLinesAndRemarksOfThisSheetOnly) {
  // Both rafts get the same line and remarks, so whatever disappears for r3 has a twin under r4
  // that must stay.
  for (int b : {r3, r4}) {
    marine::gravaverso(bnc5(), folha(b),
                       {QStringLiteral("60001"), QStringLiteral("TROCA"), 1, db::Money::fromDouble(1), db::Money::fromDouble(1),
                        QString(), kData});
    marine::gravaobsverso(bnc5(), folha(b), QStringLiteral("linha 1\nlinha 2"));
  }
  // Opened after the rows are written, because the remarks are loaded on opening.
  abre();
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("linha 1\nlinha 2"));
  // Kept in one constant because the same question is answered first with No and then with Yes.
  const QString pergunta =
      QStringLiteral("Este procedimento Excluirá todos os Iténs Confirme??\rPara Excluir Um Unico Item: Dê Duplo click na Grade");
  h.dialogs().expectQuestion(pergunta).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_EQ(linhas(), 1);
  h.dialogs().expectQuestion(pergunta).answer(ui::vbYes);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 0);
  EXPECT_EQ(linhas(r4), 1);
  EXPECT_TRUE(f->Text1->toPlainText().isEmpty());
  // The one row of remarks left belongs to r4.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE")), 1);

  // "Salvar" makes the remarks row again, one per sheet, at most 250 characters.
  for (const QString& obs : {QStringLiteral("NOVA"), QString(300, u'x')}) {
    // The first pass has to insert a row, since the deletion removed it; the second has to find
    // that row and change it.
    f->Text1->setPlainText(obs);
    f->CommandXPFree2_Click();
  }
  // Of the 300 characters typed 250 are stored, in place of NOVA. The table then holds two rows,
  // one for r3 and one for r4.
  EXPECT_EQ(marine::leobsverso(bnc5(), folha()), QString(250, u'x'));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE")), 2);

  // The flags go by position, and the first two are storing and deleting, as the two refusals
  // below show. Only the refusal is scripted for Command1: unlike the double click, it looks at
  // the right before it asks.
  security::direitos() = {false, false, true, true, true};
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree2_Click();
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE")), 2);
}

// Typing the access code is no service lookup: it fills and shows the list of services.
TEST_F(Folha, TheAccessCodeOpensThePickerAndAChoiceFillsTheCode) {
  abre();
  EXPECT_FALSE(f->panserv->isVisible());
  // The list is not loaded with the form; it fills when the picker opens.
  EXPECT_EQ(f->Data2->recordset().count(), 0);
  codigo(QStringLiteral("69"));
  EXPECT_TRUE(f->panserv->isVisible());
  db::RecordSet& rs = f->Data2->recordset();
  // Asserted, because the steps below read the first row and select the second.
  ASSERT_EQ(rs.count(), 2);
  rs.moveFirst();
  EXPECT_EQ(rs.value(QStringLiteral("SERVICO")).toString(), QStringLiteral("PINTURA"));  // by name
  // Sorted by name, PINTURA comes before TROCA DE GAS although its code is higher, so row 1 is
  // 60001.
  f->Table2->setRow(1);
  // Enter goes to the control that has the focus, so the grid must have it first.
  f->Table2->setFocus();
  h.pressEnter();
  EXPECT_FALSE(f->panserv->isVisible());
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("60001"));
  // With the focus back in the code box, leaving it runs the usual lookup for the chosen code.
  EXPECT_EQ(h.focusedName(), QStringLiteral("T(0)"));
}

// Registers a bare form under the name Nrelatorios, so that a print has a dialog to open, in which
// capturaimpressao renders the report.
class FolhaImpressa : public Folha {
 protected:
  // The PDFs go here, and the folder is removed together with the fixture.
  QTemporaryDir pasta;
  // The scripted dialog keeps a reference to this, so it must live as long as the test and not
  // just one loop pass.
  testmarine::Impressao saida;

  void SetUp() override {
    Folha::SetUp();
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // The templates come from the source tree, so the test renders the ones kept beside the code.
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    // Each raft and each language has a text of its own, so a single string found in the PDF tells
    // which raft and which column were printed.
    marine::gravaverso(bnc5(), folha(),
                       {QStringLiteral("60001"), QStringLiteral("TROCA DE GAS"), 3, db::Money::fromDouble(150.5),
                        db::Money::fromDouble(451.5), QStringLiteral("GAS CHANGE"), kData});
    marine::gravaverso(bnc5(), folha(r4),
                       {QStringLiteral("60002"), QStringLiteral("PINTURA VELHA"), 1, db::Money::fromDouble(20),
                        db::Money::fromDouble(20), QStringLiteral("OLD PAINT"), kData});
  }
};

TEST_F(FolhaImpressa, BothPagesListTheLinesOfTheLiferaftInHand) {
  abre();
  struct Caso {
    void (marine::servbalsas::*acao)();
    const char *modelo, *sim, *nao;
  };
  // The Portuguese page must take DESCRICAO and the English one DESCRICAO INGLES, each without the
  // line of r4.
  for (const Caso& c : {Caso{&marine::servbalsas::Command4_Click, "versopor", "TROCA DE GAS", "PINTURA VELHA"},
                        Caso{&marine::servbalsas::Command5_Click, "versoing", "GAS CHANGE", "OLD PAINT"}}) {
    SCOPED_TRACE(c.modelo);
    // Scripted on each pass, since one script serves one dialog.
    testmarine::capturaimpressao(h, testDatabase(), pasta.path(), saida);
    (f->*c.acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    // The selection names order, ship and raft; without the raft, the line of r4 would match as
    // well.
    EXPECT_EQ(common::relatorio().formulaselecao,
              QStringLiteral("{verso.ordem} = 1 AND {verso.NAVIO} = %1 AND {verso.BALSA} = %2").arg(navio7).arg(r3));
    EXPECT_TRUE(saida.pdf.contains(QString::fromLatin1(c.sim))) << saida.pdf.toStdString();
    EXPECT_FALSE(saida.pdf.contains(QString::fromLatin1(c.nao))) << saida.pdf.toStdString();
    EXPECT_TRUE(saida.pdf.contains(QStringLiteral("451,50"))) << saida.pdf.toStdString();

    security::direitos().podeimprimir = false;
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    (f->*c.acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The right comes back before the checklist is taken away, so that the missing checklist alone
    // stops the next call.
    security::direitos().podeimprimir = true;
    marine::estrada().ordemlista = 0;
    (f->*c.acao)();  // no checklist in hand: nothing, and no message
    marine::estrada().ordemlista = 1;
  }
  // Six calls were made and two rendered: the refused ones and those without a checklist must not
  // reach the report.
  EXPECT_EQ(saida.vezes, 2);
}

// A line the sheet loaded writes only what its user changed: another
// station's change to other fields and the entry date the checklist
// stamped meanwhile are kept without a question; the same field changed
// both ways is asked about, and No shows the line as stored.
TEST_F(Folha, ALineSaveWritesOnlyWhatItsUserChangedOfTheLineItLoaded) {
  // Run through comooutraestacao, so that the change counts as another station's although this
  // test makes it.
  const auto outraestacao = [&](const char* sql, const db::Params& p = {}) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql), p); });
  };
  marine::gravaverso(bnc5(), folha(),
                     {QStringLiteral("60001"), QStringLiteral("TROCA"), 3, db::Money::fromDouble(150.5),
                      db::Money::fromDouble(451.5), QStringLiteral("GAS"), kData});
  abre();
  // This load fixes the values the save compares with; the other station's change has to come
  // after it.
  codigo(QStringLiteral("60001"));
  outraestacao("UPDATE VERSO SET DESCRICAO = 'TROCA TOTAL', [DATA LANCAMENTO] = ?", {QDate(2026, 3, 20).startOfDay()});
  // The price box is not left, so the total is not computed again: 451,50 stays, and the quantity
  // is the only field changed here.
  f->m[0]->setText(QStringLiteral("5"));
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The quantity is this form's; the description and the 20 March date are the other station's,
  // although the form still showed TROCA and estrada still says 10 March.
  EXPECT_EQ(*marine::leverso(bnc5(), folha(), QStringLiteral("60001")),
            (marine::LinhaVerso{QStringLiteral("60001"), QStringLiteral("TROCA TOTAL"), 5, db::Money::fromDouble(150.5),
                                db::Money::fromDouble(451.5), QStringLiteral("GAS"), QDate(2026, 3, 20)}));

  // The successful OK emptied the boxes, so the line is loaded again. The quantity is then 5 as
  // loaded, 7 as stored and 9 as typed, which is a conflict.
  codigo(QStringLiteral("60001"));
  outraestacao("UPDATE VERSO SET QUANTIDADE = 7");
  f->m[0]->setText(QStringLiteral("9"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Quantidade."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_DOUBLE_EQ(marine::leverso(bnc5(), folha(), QStringLiteral("60001"))->quantidade, 7);
  // After No the boxes show the stored 7 and are not emptied as after a successful OK.
  EXPECT_EQ(caixas(), (QStringList{"60001", "TROCA TOTAL", "7", "150,50", "451,50", "GAS"}));
}

// The remarks loaded are written only when their user changed them: a save
// of untouched remarks keeps another station's; the same remarks changed
// both ways are asked about, and No shows them as stored.
TEST_F(Folha, TheRemarksSaveKeepsAnotherStationsRemarksUnlessItsUserChangedThem) {
  marine::gravaobsverso(bnc5(), folha(), QStringLiteral("A"));
  abre();
  ASSERT_EQ(f->Text1->toPlainText(), QStringLiteral("A"));
  const auto outraestacao = [&](const char* obs) {
    testregistros::comooutraestacao(
        [&] { bnc5().execute(QStringLiteral("UPDATE VERSORODAPE SET OBS = ?"), {QString::fromUtf8(obs)}); });
  };
  // The box still shows the A it loaded, so the save has no change to write and B must survive it.
  outraestacao("B");
  f->CommandXPFree2_Click();
  EXPECT_EQ(marine::leobsverso(bnc5(), folha()), QStringLiteral("B"));

  outraestacao("C");
  // Now both sides have moved: C is stored and D is typed, neither of them what the form loaded.
  f->Text1->setPlainText(QStringLiteral("D"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Obs."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->CommandXPFree2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(marine::leobsverso(bnc5(), folha()), QStringLiteral("C"));
  // No drops the typed D from the box as well as from the save.
  EXPECT_EQ(f->Text1->toPlainText(), QStringLiteral("C"));
}

// Two stations writing one service code to one sheet at once: the later
// one, waiting for the first one's turn, rewrites the first one's line, so
// the service stands once on the sheet and on its invoice.
TEST_F(Folha, TwoStationsWritingOneCodeToOneSheetLeaveOneLine) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  const marine::LinhaVerso l{QStringLiteral("60001"),   QStringLiteral("TROCA DE GAS"), 1,    db::Money::fromUnits(150),
                             db::Money::fromUnits(150), QStringLiteral("GAS CHANGE"),   kData};
  // The later station's line differs in quantity and total, 2 times 150 being 300, so the stored
  // total tells whose values stand at the end.
  marine::LinhaVerso dela = l;
  dela.quantidade = 2;
  dela.total = db::Money::fromUnits(300);
  // The first write stays uncommitted until the commit below, and that is what the other station
  // has to wait for.
  database().begin();
  ASSERT_TRUE(marine::gravaverso(bnc5(), folha(), l).gravada);
  bool gravada = false;
  {
    testsupport::SegundaEstacao junto(
        [&] { gravada = marine::gravaverso(outra->get(QStringLiteral("BNC5")), folha(), dela).gravada; });
    // Waiting for the block before the commit is essential: committing earlier could let the
    // second write start late and never meet the first.
    junto.esperabloqueio(database());
    database().commit();
  }
  // Read only after the braces have ended junto, whose work sets it.
  EXPECT_TRUE(gravada);
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(db::toMoney(bnc5().scalar(QStringLiteral("SELECT TOTAL FROM VERSO WHERE SERVICO = '60001'"))),
            db::Money::fromUnits(300));
}

// Two stations writing the remarks of one sheet that had none when both
// loaded it, at once: the later one, waiting for the first one's turn,
// finds the first one's row and is asked, so the sheet keeps one row of
// remarks, the first one's until the later one chooses.
TEST_F(Folha, TwoStationsWritingOneSheetsRemarksLeaveOneRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  const auto outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC5")});
  const db::Connection& dela = outra->get(QStringLiteral("BNC5"));
  // Each station keeps what it found on loading. Both load before either writes, so both hold a
  // sheet without remarks.
  db::LoadedRow lido, lidodela;
  marine::leobsverso(bnc5(), folha(), &lido);
  marine::leobsverso(dela, folha(), &lidodela);
  database().begin();
  // Asserted, because without this write there would be nothing for the other station to wait for.
  ASSERT_TRUE(marine::gravaobsverso(bnc5(), folha(), QStringLiteral("PRIMEIRA"), lido).gravada);
  marine::GravacaoVerso dasegunda;
  {
    testsupport::SegundaEstacao junto(
        [&] { dasegunda = marine::gravaobsverso(dela, folha(), QStringLiteral("SEGUNDA"), lidodela); });
    junto.esperabloqueio(database());
    database().commit();
  }
  // Asserted before it is dereferenced: a save that went through would carry no conflict.
  ASSERT_TRUE(dasegunda.conflito);
  // A row that appeared since a load that found none counts as Changed, so the later station is
  // asked and does not add a second row.
  EXPECT_EQ(dasegunda.conflito->state, db::RowClaim::State::Changed);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM VERSORODAPE")), 1);
  EXPECT_EQ(marine::leobsverso(bnc5(), folha()), QStringLiteral("PRIMEIRA"));
}

}  // namespace
