// The liferaft tests form: the row created on first opening and shown,
// the float differences, the save with the checklist's marks (in one
// transaction), the delete, the two prints over their staging, the rights
// each needs and the main toolbar hidden while the form is open.

#include "marine/egpan/egpan.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolBar>

#include "checklist_tests_fixture.h"
#include "common/report_request.h"
#include "marine/egpan_record.h"
#include "marine/estrada.h"
#include "marine/forms.h"
#include "marine/procedures.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/report.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "print_capture.h"
#include "security/rights.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/two_stations.h"

namespace {

// The main window's toolbar, which the form hides.
class Inicio : public ui::FormBase {
 public:
  Inicio() : ui::FormBase(QStringLiteral("inicio")) {
    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
  }
  // Owned by the form through its Qt parent; the pointer only lets the test look at its
  // visibility.
  QToolBar* barra;
};

// Opens the form on checklist 1 of raft r3 and reads the outcome both from its boxes and from the
// tables. Raft r4 has a like checklist and shows whether a save strayed to another raft.
class TelaTestes : public testmarine::FolhaDeTeste {
 protected:
  // Null until abre is called, which sims, numeros and salva rely on.
  marine::egpan* f = nullptr;

  void abre() { f = static_cast<marine::egpan*>(&h.open(QStringLiteral("egpan"))); }
  // A default argument cannot name a member, so -1 stands for r3.
  int linhas(int balsa = -1) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [TESTES EGPANCP] WHERE ORDEM = 1 AND NAVIO = ? AND BALSA = ?"),
                 {navio7, balsa < 0 ? r3 : balsa});
  }
  // The marks in the order EGPANCP, pan, cp, Teste turco, for r3 unless another raft is given.
  QVariantList marcas(int balsa = -1) {
    const db::RecordSet rs = bnc5().query(
        QStringLiteral("SELECT EGPANCP, pan, cp, [Teste turco] FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"),
        {navio7, balsa < 0 ? r3 : balsa});
    QVariantList v;
    for (int i = 0; i < 4; ++i) v << rs.value(i).toBool();
    return v;
  }
  // The "Sim" buttons selected, by number.
  QList<int> sims() const {
    // The "Sim" buttons are 0 and then the odd numbers from 3 on; 1 and the even numbers from 2 on
    // are their opposites. The irregular start is why the numbers are listed and not computed.
    QList<int> l;
    for (int i : {0, 3, 5, 7, 9, 11, 13, 15, 17})
      if (f->OP[i]->isChecked()) l << i;
    return l;
  }
  // Upper and lower pressures alternate with start and end: m[0] upper start, m[1] upper end, m[2]
  // lower start, m[3] lower end, then the start difference in t[8] and the end one in t[9].
  QStringList numeros() const {
    return {f->m[0]->text(), f->m[1]->text(), f->m[2]->text(), f->m[3]->text(), f->t[8]->text(), f->t[9]->text()};
  }
  // A save that must succeed. The message has to be scripted before the click, because the dialog
  // is answered while the click runs.
  void salva() {
    h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
};

TEST_F(TelaTestes, TheFirstOpeningCreatesTheRowAndASaveComesBackOnTheNextOpening) {
  abre();
  EXPECT_EQ(linhas(), 1);
  // Opening creates the row of the raft in hand and of no other.
  EXPECT_EQ(linhas(r4), 0);
  EXPECT_TRUE(sims().isEmpty());
  for (int i : {1, 2, 4, 6, 8, 10, 12, 14, 16}) EXPECT_TRUE(f->OP[i]->isChecked()) << i;
  // On a new row the two start pressures show 0 and the end ones and both differences are empty;
  // the save below turns those empty boxes into 0.
  EXPECT_EQ(numeros(), (QStringList{"0", "", "0", "", "", ""}));
  for (QLineEdit* e : f->t)
    if (e != f->t[8] && e != f->t[9]) {
      EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    }

  // Buttons 0, 7, 13 and 17 account for the four checklist marks, as the later tests show with
  // these four alone; 9 is a test kept in the tests row without a mark.
  for (int i : {0, 7, 9, 13, 17}) f->OP[i]->setChecked(true);
  const std::pair<int, const char*> nomes[] = {{0, "JOAO"}, {1, "ANA"},  {3, "PEDRO"}, {2, "RUI"},
                                               {11, "LIA"}, {10, "EVA"}, {5, "IVO"},   {4, "BIA"}};
  for (const auto& [i, nome] : nomes) f->t[i]->setText(QString::fromLatin1(nome));
  f->t12->setPlainText(QStringLiteral("sem avarias"));
  f->m[0]->setText(QStringLiteral("2,5"));
  f->m[2]->setText(QStringLiteral("2,4"));
  // Setting a text moves no focus, so the handler is called by hand. It works out (2.4 - 2.5) /
  // 2.5 * 100 and puts -4,00 in t[8].
  f->m_LostFocus(2);
  salva();
  EXPECT_EQ(numeros(), (QStringList{"2,5", "0", "2,4", "0", "-4,00", "0"}));  // the empty boxes now show 0
  EXPECT_EQ(marcas(), (QVariantList{true, true, true, true}));
  EXPECT_EQ(marcas(r4), (QVariantList{false, false, false, false}));
  // Closing first makes the next opening read everything from the database and not from boxes
  // still filled.
  f->closeForm();

  abre();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(sims(), (QList<int>{0, 7, 9, 13, 17}));
  // The difference is stored as a number, so the two decimals it was computed with are gone:
  // "-4,00" comes back as "-4".
  EXPECT_EQ(numeros(), (QStringList{"2,5", "0", "2,4", "0", "-4", "0"}));  // the differences as stored
  for (const auto& [i, nome] : nomes) EXPECT_EQ(f->t[i]->text(), QString::fromLatin1(nome));
  EXPECT_EQ(f->t12->toPlainText(), QStringLiteral("sem avarias"));
}

TEST_F(TelaTestes, LeavingALowerFloatGivesItsPairsDifferenceOnlyWhenBothHoldANumberOtherThanZero) {
  abre();
  struct Caso {
    int caixa;  // the box left
    const char *superior, *inferior, *diferenca;
  };
  // Box 2 closes the start pair and box 3 the end pair. Leaving an upper box, 0 or 1, computes
  // nothing even when both numbers are there, and an empty or zero partner leaves the old
  // difference standing.
  for (const Caso& c :
       {Caso{2, "2,5", "2,4", "-4,00"}, Caso{3, "4", "5", "25,00"}, Caso{2, "3", "3", ",00"}, Caso{3, "0", "5", "antes"},
        Caso{2, "3", "", "antes"}, Caso{3, "", "5", "antes"}, Caso{0, "2,5", "2,4", "antes"}, Caso{1, "4", "5", "antes"}}) {
    SCOPED_TRACE(c.caixa);
    // Boxes 0 and 2 form the start pair, whose difference is t[8]; 1 and 3 form the end pair, with
    // t[9].
    const bool inicio = c.caixa == 0 || c.caixa == 2;
    QLineEdit* diferenca = f->t[inicio ? 8 : 9];
    // A text the form would not produce: finding it again proves the box was not written, which an
    // empty box could not tell from one that was cleared.
    diferenca->setText(QStringLiteral("antes"));
    f->m[inicio ? 0 : 1]->setText(QString::fromUtf8(c.superior));
    f->m[inicio ? 2 : 3]->setText(QString::fromUtf8(c.inferior));
    f->m_LostFocus(c.caixa);
    EXPECT_EQ(diferenca->text(), QString::fromUtf8(c.diferenca));
  }
}

TEST_F(TelaTestes, SalvarRefusesAnUnreadableNumberAndAMissingRightAndStoresNothing) {
  abre();
  // Gives the save something to store: were it to go through, the first mark would become TRUE.
  f->OP[0]->setChecked(true);
  struct Caso {
    const char* nome;
    int caixa;  // the masked box given the text
    const char* texto;
    bool gravar;
    const char* mensagem;
  } casos[] = {{"two commas", 0, "1,2,3", true, "Número inválido: 1,2,3"},
               {"end pressure", 3, ",", true, "Número inválido: ,"},
               {"no right", 0, "2", false, "Você Não Esta Autorizado a Gravar!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    f->m[c.caixa]->setText(QString::fromUtf8(c.texto));
    // Set on each pass; the last row pairs a readable "2" with no right, so that only the right
    // can stop it.
    security::direitos().podegravar = c.gravar;
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(marcas(), (QVariantList{false, false, false, false}));
    // The row created on opening still has its NULL, so the refusal came before any write.
    EXPECT_TRUE(db::isNull(valor(QStringLiteral("SELECT executado FROM [TESTES EGPANCP]"))));
    // Puts a readable number back, so the next row fails for its own reason and not for this
    // one's.
    f->m[c.caixa]->setText(QStringLiteral("0"));
  }
}

// The row and the marks are written together or not at all: the marks
// come last, so their refusal must undo the row's insert and update (a row
// deleted meanwhile is inserted again only when the user asks).
TEST_F(TelaTestes, ASaveWhoseMarksTheDatabaseRefusesLeavesTheRowAsItWas) {
  abre();
  // These ticks and the name stay in the form for both passes, so the second save tries to write
  // the same tests again.
  for (int i : {0, 7, 13, 17}) f->OP[i]->setChecked(true);
  f->t[0]->setText(QStringLiteral("JOAO"));
  // Only updates of the checklist are refused. The tests row itself can still be written, which is
  // what makes the undoing visible.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("LISTA DE VERIFICAÇÃO"),
                             {QStringLiteral("UPDATE")});
  // The first pass updates the row made on opening. It ends by deleting that row, so the second
  // pass has to insert it.
  for (const char* caso : {"update", "insert"}) {
    SCOPED_TRACE(caso);
    // Only the second pass is asked, since the row the form loaded is gone by then; Yes leads to
    // the insert.
    if (QLatin1String(caso) == QLatin1String("insert"))
      h.dialogs().expectQuestion(QStringLiteral("excluído por outra estação"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
    h.dialogs().expectMessage(QStringLiteral("O teste de EG/PAN/CP não foi gravado: O banco de dados recusou a gravação de "
                                             "LISTA DE VERIFICAÇÃO"),
                              ui::ScriptedDialogs::Contains);
    f->Command1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(h.dialogs().messages().contains(QStringLiteral("Pronto!!")));
    EXPECT_EQ(marcas(), (QVariantList{false, false, false, false}));
    if (QLatin1String(caso) == QLatin1String("update")) {
      EXPECT_EQ(linhas(), 1);
      // JOAO was in the form but is not in the row: its update was undone with the refused marks.
      EXPECT_TRUE(db::isNull(valor(QStringLiteral("SELECT [executado por] FROM [TESTES EGPANCP]"))));
      bnc5().execute(QStringLiteral("DELETE FROM [TESTES EGPANCP]"));  // another station deleted it
    } else {
      // The inserted row was undone too, although the user had agreed to it.
      EXPECT_EQ(linhas(), 0);
    }
  }
}

// Tests the form loaded write only what its user changed, and the
// checklist's four marks follow the tests as saved: a mark ticked on the
// checklist meanwhile for a test not executed goes; another station's
// change to another field stays; the same field changed meanwhile by another
// station is asked about, and No shows the tests as stored.
TEST_F(TelaTestes, ASaveWritesOnlyWhatItsUserChangedOfTheTestsItLoaded) {
  // Runs a statement as if from a second station, so the form's next save meets a change it did
  // not make itself.
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  abre();
  // A mark ticked for a test the form holds as not executed; the save must take it away without
  // asking.
  bnc5().execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET EGPANCP = TRUE WHERE BALSA = ?"), {r3});
  outraestacao("UPDATE [TESTES EGPANCP] SET [conferido por] = 'ANA'");
  f->t[0]->setText(QStringLiteral("JOAO"));
  f->OP[7]->setChecked(true);  // the over-pressure test executed
  salva();
  EXPECT_EQ(valor(QStringLiteral("SELECT [executado por] FROM [TESTES EGPANCP]")).toString(), QStringLiteral("JOAO"));
  EXPECT_EQ(valor(QStringLiteral("SELECT [conferido por] FROM [TESTES EGPANCP]")).toString(), QStringLiteral("ANA"));
  // The first mark went because button 0 was never chosen, and the second came with button 7.
  EXPECT_EQ(marcas(), (QVariantList{false, true, false, false}));

  // The form last saved JOAO, the table now says RUI and the user types LIA. Three different
  // values make a conflict, where the change to another field above made none.
  outraestacao("UPDATE [TESTES EGPANCP] SET [executado por] = 'RUI'");
  f->t[0]->setText(QStringLiteral("LIA"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Executado por."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(valor(QStringLiteral("SELECT [executado por] FROM [TESTES EGPANCP]")).toString(), QStringLiteral("RUI"));
  // No drops LIA and shows the stored row, so the other station's earlier ANA is in its box as
  // well.
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("RUI"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("ANA"));
}

TEST_F(TelaTestes, ExcluirAsksThenClearsThreeMarksDeletesTheRowAndCloses) {
  abre();
  // All four marks are set first, so that the one the deletion keeps can be told from those it
  // clears.
  for (int i : {0, 7, 13, 17}) f->OP[i]->setChecked(true);
  salva();
  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbNo);
  f->Command2_Click();
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(marcas(), (QVariantList{true, true, true, true}));
  EXPECT_TRUE(f->isLoaded());

  // No question is scripted here, because the right is checked before the user is asked.
  security::direitos().podeexcluir = false;
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Excluir!"));
  f->Command2_Click();
  EXPECT_EQ(linhas(), 1);
  security::direitos().podeexcluir = true;

  h.dialogs().expectQuestion(QStringLiteral("Confirme!!")).answer(ui::vbYes);
  h.dialogs().expectMessage(QStringLiteral("Excluido!!"));
  f->Command2_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(), 0);
  EXPECT_EQ(marcas(), (QVariantList{false, false, false, true}));  // the Turkish test stays
  // A confirmed deletion also closes the form; the refused and the declined one left it open.
  EXPECT_FALSE(f->isLoaded());
}

TEST_F(TelaTestes, TheMainToolbarHidesWhileTheFormIsOpenAndComesBackOnClose) {
  // Gives the form a main window to find under the name "inicio", with nothing in it but the
  // toolbar.
  ui::forms().registerForm(QStringLiteral("inicio"), [] { return std::make_unique<Inicio>(); });
  auto* inicio = static_cast<Inicio*>(ui::forms().get(QStringLiteral("inicio")));
  // Shown explicitly first, so that finding it hidden afterwards can only come from the form.
  inicio->barra->show();
  abre();
  f->Form_Activate();
  // Asks whether the toolbar would show if its window did. A plain isVisible would be false for as
  // long as the window itself is not on screen.
  EXPECT_FALSE(inicio->barra->isVisibleTo(inicio));
  f->Command3->click();
  EXPECT_FALSE(f->isLoaded());
  EXPECT_TRUE(inicio->barra->isVisibleTo(inicio));
}

// Checks the two prints through the staging tables in BNC3: which procedures run, in which order,
// on what rows, and what text reaches the PDF. The set-up fills those tables with leftovers that
// must not be printed.
class TelaTestesImpressa : public testmarine::FolhaDeTesteImpressa {
 protected:
  marine::egpan* f = nullptr;
  // The order of this list is the order of the four counts in estagiadas, and so of figures such
  // as "1/0/1/0" below.
  const QStringList estagio{QStringLiteral("LISTA DE VERIFICAÇÃO"), QStringLiteral("BALSAS DE CLIENTES"),
                            QStringLiteral("NAVIOS DE CLIENTES"), QStringLiteral("TESTES EGPANCP")};

  void SetUp() override {
    // The base registers the procedures, and espia can only wrap one that is already registered.
    FolhaDeTesteImpressa::SetUp();
    // Each procedure with the rows the four staging tables held when it began.
    espia({"ENVIA_LISTA", "EXPORTA_NAVIO", "EXPORTA_BALSA", "EXPORTA_EGPANCP"}, [this] { return estagiadas().join(u'/'); });
    marine::TestesBalsa t;
    t.sobrepressao = true;
    t.porenchimento = QStringLiteral("JOAO");
    t.superiorinicio = 2.5;
    t.inferiorinicio = 2.4;
    t.diferencainicio = -4;
    marine::gravatestes(bnc5(), 1, navio7, r3, t);
    // The other raft has tests too, under a name that must not appear in the print.
    marine::TestesBalsa outra;
    outra.porenchimento = QStringLiteral("OUTRA BALSA");
    marine::gravatestes(bnc5(), 1, navio7, r4, outra);
    // What an earlier print left in the staging tables.
    const db::Connection& bnc3 = key(QStringLiteral("BNC3"));
    // Ship and raft 99 and the VELHO names belong to no record of the fixture, so in a PDF they
    // could only come from rows that were not emptied.
    bnc3.execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM) VALUES (99, 99, 1)"));
    bnc3.execute(QStringLiteral("INSERT INTO [NAVIOS DE CLIENTES] (navio) VALUES ('VELHO')"));
    bnc3.execute(QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] ([numero balsa]) VALUES ('VELHA')"));
    bnc3.execute(
        QStringLiteral("INSERT INTO [TESTES EGPANCP] (ORDEM, NAVIO, BALSA, [executado por]) VALUES (1, 99, 99, 'VELHO')"));
  }
  // The number of rows in each staging table, as text, in the order of estagio.
  QStringList estagiadas() {
    QStringList l;
    for (const QString& tabela : estagio)
      l << QString::number(
          db::toInteger(key(QStringLiteral("BNC3")).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela))));
    return l;
  }
  // Every row of the live tables the staging reads.
  QString vivas() {
    // Joins each field of each row into one text, so that comparing two such texts shows a changed
    // value as well as a row added or lost.
    QString s;
    for (const QString& tabela : estagio) {
      const db::RecordSet rs = bnc5().query(QStringLiteral("SELECT * FROM [%1]").arg(tabela));
      for (int i = 0; i < rs.count(); ++i) {
        // Moving to a row changes the record set, and rs is const, so a copy is moved instead.
        db::RecordSet copia = rs;
        copia.setBookmark(i);
        for (int c = 0; c < copia.fieldCount(); ++c) s += copia.value(c).toString() + u'|';
        s += u'\n';
      }
    }
    return s;
  }
};

TEST_F(TelaTestesImpressa, ThePrintEmptiesTheFourStagingTablesThenRunsTheFourProceduresAndLeavesTheLiveTables) {
  f = static_cast<marine::egpan*>(&h.open(QStringLiteral("egpan")));
  const QString antes = vivas();
  // The order, ship and raft as text, the form in which espia records the values of a call.
  const QString o = QStringLiteral("1"), n = QString::number(navio7), b = QString::number(r3);
  struct Caso {
    void (marine::egpan::*acao)();
    const char* modelo;
    QString formula;
    const char* texto;
  };
  // The Portuguese report selects by order, ship and raft, the English one by order alone. That is
  // enough for it because the staging tables hold a single checklist by then.
  const Caso casos[] = {{&marine::egpan::Command4_Click, "relegpor",
                         QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = 1 and {LISTA DE VERIFICAÇÃO.navio} = %1 and "
                                        "{LISTA DE VERIFICAÇÃO.balsa} = %2")
                             .arg(navio7)
                             .arg(r3),
                         "Teste de Sobrepressão"},
                        {&marine::egpan::Command5_Click, "releging", QStringLiteral("{LISTA DE VERIFICAÇÃO.ordem} = 1"),
                         "Necessary Additional Pressure Test"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.modelo);
    // The list grows with each call, so the second print would otherwise be compared with the
    // calls of both.
    chamadas.clear();
    common::relatorio().formula1 = QStringLiteral("PERI ='velho'");  // left by an earlier report
    // The capture has to be in place before the button's handler runs, as the print happens inside
    // it.
    imprime();
    (f->*c.acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Each entry ends with the counts found before that procedure ran. The first reads 0/0/0/0
    // although rows were there, so all four tables are emptied before anything is sent; then each
    // call adds one row: checklist, ship, raft and, after the last, tests. The second print starts
    // from zero again.
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("ENVIA_LISTA(%1,%2,%3) 0/0/0/0").arg(o, n, b),
                                     QStringLiteral("EXPORTA_NAVIO(%1) 1/0/0/0").arg(n),
                                     QStringLiteral("EXPORTA_BALSA(%1,%2) 1/0/1/0").arg(n, b),
                                     QStringLiteral("EXPORTA_EGPANCP(%1,%2,%3) 1/1/1/0").arg(o, n, b)}));
    EXPECT_EQ(estagiadas(), (QStringList{"1", "1", "1", "1"}));
    EXPECT_EQ(common::relatorio().nomerelatorio, QString::fromLatin1(c.modelo));
    EXPECT_EQ(common::relatorio().formulaselecao, c.formula);
    // A formula left by an earlier report would be applied to this one, so the print has to clear
    // it.
    EXPECT_TRUE(common::relatorio().formula1.isEmpty());
    EXPECT_TRUE(saida.travado);
    // Ship, serial, name and difference come from the staged rows, the last text from the template
    // in its own language. The stored -4 is printed as "-4,00".
    for (const char* sim : {"AURORA", "SERIE-3", "JOAO", "-4,00", c.texto})
      EXPECT_TRUE(saida.pdf.contains(QString::fromUtf8(sim))) << sim << "\n" << saida.pdf.toStdString();
    // The leftovers, the other raft's tests and the other raft's serial, in this order.
    for (const char* nao : {"VELHO", "OUTRA BALSA", "SERIE-4"})
      EXPECT_FALSE(saida.pdf.contains(QString::fromUtf8(nao))) << nao << "\n" << saida.pdf.toStdString();
  }
  // The prints only read the live tables; their rows are the same as before both runs.
  EXPECT_EQ(vivas(), antes);
  // One print for each of the two buttons.
  EXPECT_EQ(saida.vezes, 2);
}

TEST_F(TelaTestesImpressa, ThePrintsNeedTheRightAndAChecklist) {
  f = static_cast<marine::egpan*>(&h.open(QStringLiteral("egpan")));
  // Both buttons keep the same two conditions, so each goes through the same steps.
  for (void (marine::egpan::*acao)() : {&marine::egpan::Command4_Click, &marine::egpan::Command5_Click}) {
    security::direitos().podeimprimir = false;
    h.dialogs().expectMessage(QStringLiteral("Você Não tem autorização para Imprimir"));
    (f->*acao)();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    security::direitos().podeimprimir = true;
    // Order 0 means no checklist in hand: the handler leaves in silence, where the missing right
    // gave a message.
    marine::estrada().ordemlista = 0;
    (f->*acao)();  // nothing, and no message
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Put back so that the second button starts with a checklist.
    marine::estrada().ordemlista = 1;
  }
  // Neither condition let a procedure run, and the tables were not emptied: both are checked
  // before the staging is touched.
  EXPECT_TRUE(chamadas.isEmpty());
  EXPECT_EQ(estagiadas(), (QStringList{"1", "1", "1", "1"}));  // the earlier print's rows stay
}

}  // namespace
