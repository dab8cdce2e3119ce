// The commission separation form: the salesman and type fields, the grid's
// removal of one entry, the separation run's head and the separation by
// notes by payment date and by issue date, with the recomputation of the
// salesman's notes from one note on.

#include <QTreeWidget>

#include "comisorc_fixture.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "support/final_rows.h"

namespace {

using db::Money;
using testcomisorc::Separacao;

// ---------------------------------------------------------------------------
// The form.

TEST_F(Separacao, OpensOnNotesWithTheOpenCashBoxesAndTheFramesFollowTheType) {
  EXPECT_TRUE(f->opr[1]->isChecked());
  // isVisibleTo tells whether the frame would show if the form did, so the answer does not depend
  // on the form being on screen.
  EXPECT_TRUE(f->grsd->isVisibleTo(f));
  EXPECT_FALSE(f->grps->isVisibleTo(f));
  EXPECT_TRUE(f->Check7->isChecked());
  EXPECT_EQ(f->m->text(), QStringLiteral("0,00"));
  // One item only: the closed box VELHO is left out.
  ASSERT_EQ(f->Combo1->count(), 1);
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("1-GERAL"));
  EXPECT_FALSE(f->Check5->isEnabled());

  struct Caso {
    int tipo;
    bool adicionais, separar;
  };
  // Type 1 comes last on purpose. By then its frame has been hidden by the other two, so the case
  // proves that it is brought back and not merely left as it opened.
  for (const Caso c : {Caso{0, false, false}, Caso{2, true, false}, Caso{1, false, true}}) {
    f->opr[c.tipo]->setChecked(true);
    f->opr_Click(c.tipo);
    EXPECT_EQ(f->grps->isVisibleTo(f), c.adicionais) << c.tipo;
    EXPECT_EQ(f->grsd->isVisibleTo(f), c.separar) << c.tipo;
  }
  // Check5 is disabled for the user and only mirrors Check4, so both directions are tried.
  for (bool marcada : {true, false}) {
    f->Check4->setChecked(marcada);
    f->Check4_Click();
    EXPECT_EQ(f->Check5->isChecked(), marcada);
  }
}

TEST_F(Separacao, ASalesmanCodeIsPaddedAndLookedUpAndAnUnknownOneRefused) {
  // Padded, 7 is 00007, which exists as a client but not as a salesman, so a lookup in the wrong
  // register would find it.
  f->T[0]->setText(QStringLiteral("7"));
  f->T_LostFocus(0);
  EXPECT_TRUE(mostrou(QStringLiteral("Vendedor Não Cadastrado!")));
  EXPECT_TRUE(f->T[0]->text().isEmpty());

  f->T[0]->setText(QStringLiteral("1"));
  f->T_LostFocus(0);
  EXPECT_EQ(f->T[0]->text(), QStringLiteral("00001"));
  EXPECT_EQ(f->T[3]->text(), QStringLiteral("VENDEDOR 00001"));
}

// The grid's removal takes the row's entry, its salesman's of that code in
// the company in hand, from both catalogs, paid or not (the paid one under
// a named undo, recorded), and marks the company's instalment
// commission-paid; another company's entry of the code (B's 80,00), and
// another salesman's, stay, and so does B's instalment.
TEST_F(Separacao, AGridRowIsRemovedFromBothCatalogsAndItsInstalmentMarkedOnlyWithTheRight) {
  // With a single company the cnpj would not tell the two entries of one code apart.
  common::empresa().numeroempresas = 2;
  const QString outra = QStringLiteral("99888777000166");
  const QDate dia(2026, 1, 10);
  receber(QStringLiteral("1234/1"), QStringLiteral("1234"), dia, dia, {}, testcomisorc::Empresa);
  receber(QStringLiteral("1234/1"), QStringLiteral("1234"), dia, dia, {}, outra);
  // Each catalog gets a paid entry, 1234/1, and an unpaid one, 1235/1. Only the first is removed
  // below, so the second shows that nothing else goes with it.
  for (const db::Connection* c : {&bnc(), &bnc1()}) {
    entrada(*c, "00001", "1234/1", "1234", dia, "00007/26", 50, true);
    entrada(*c, "00001", "1235/1", "1235", dia, "00007/26", 50, false);
  }
  // These two exist in the working catalog only. They share the code of the removed entry and
  // differ in the salesman or in the company, which makes four rows there in all.
  entrada(bnc(), "00002", "1234/1", "1234", dia, "00007/26", 30, false);
  entrada(bnc(), "00001", "1234/1", "1234", dia, "00007/26", 80, false, outra);
  const auto marcada = [&](const QString& cnpj) {
    return db::toFlag(
        bnc().scalar(QStringLiteral("SELECT comissaopaga FROM [CONTAS A RECEBER] WHERE CODIGO = '1234/1' AND cnpj = ?"), {cnpj}));
  };
  // The total is part of the text because the entries of the two companies share code and
  // salesman: only 50 against 80 tells them apart.
  const auto linhas = [&](const db::Connection& c) {
    QStringList l;
    for (db::RecordSet rs = c.query(QStringLiteral("SELECT LANCAMENTO, COMISSIONADO, TOTAL FROM [COMISSOES DE VENDA] "
                                                   "ORDER BY LANCAMENTO, COMISSIONADO, TOTAL"));
         !rs.eof(); rs.moveNext())
      l << QStringLiteral("%1 %2 %3").arg(rs[0].text(), rs[1].text()).arg(rs[2].toMoney().toDouble());
    return l;
  };
  // An empty grid asks nothing.
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().questions().isEmpty());

  // Ordered by code so that row 0 is surely 1234/1, the entry the double click acts on.
  f->dados.open(bnc1(), QStringLiteral("SELECT * FROM [COMISSOES DE VENDA] ORDER BY LANCAMENTO"));
  f->DataGrid1->setDataSource(f->dados);
  f->DataGrid1->setRow(0);
  // Without the right to delete, the handler stops before it asks, so neither a question nor a
  // missing row may be seen.
  direitos(true, false);
  f->DataGrid1_DblClick();
  EXPECT_TRUE(h.dialogs().questions().isEmpty());
  EXPECT_EQ(linhas(bnc()).size(), 4);

  direitos(true, true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(ui::vbYes);
  f->DataGrid1_DblClick();
  EXPECT_EQ(linhas(bnc()), (QStringList{QStringLiteral("1234/1 00001 80"), QStringLiteral("1234/1 00002 30"),
                                        QStringLiteral("1235/1 00001 50")}));
  EXPECT_EQ(linhas(bnc1()), QStringList{QStringLiteral("1235/1 00001 50")});
  EXPECT_TRUE(marcada(testcomisorc::Empresa));
  EXPECT_FALSE(marcada(outra));
  // The grid's own records were read again after the removal: one of the two is left.
  EXPECT_EQ(f->DataGrid1->recordset()->count(), 1);
  // Deletions are recorded in a table whose place depends on the backend, so it is asked for and
  // its name quoted instead of being written out.
  const db::TableDef registro = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  EXPECT_EQ(database()
                .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = ? AND desfazer = ?")
                                  .arg(db::quoteIdentifier(registro.catalog), db::quoteIdentifier(registro.name)),
                              {QStringLiteral("comissoes de venda"), QStringLiteral("exclusão de comissão separada")})
                .values.at(0)
                .toInt(),
            1);
}

// ---------------------------------------------------------------------------
// The run's head.

TEST_F(Separacao, TheRunRefusesWithoutTheRightACancelledPeriodOrAnEmptySalesmanAndDeletesNothing) {
  // A withheld note with an unpaid entry is what a run deletes first. As long as 900/1 is there,
  // the refusals below stopped the run before that step.
  nota("NOTAS", QStringLiteral("900"), QDate(2026, 1, 5), false, true);
  entrada(bnc(), "00002", "900/1", "900", QDate(2026, 1, 5), "", 10, false);

  direitos(false, true);
  periodo();
  f->Command1_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Você Não Esta Autorizado a Gravar!")));
  direitos(true, true);

  // An empty start date makes the run ask for the period in the DATAINC form. Nothing is filled in
  // there, so the run gives up.
  periodo("00001", "", "31/01/2026");
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  f->Command1_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  periodo("");
  f->Command1_Click();
  EXPECT_TRUE(mostrou(QStringLiteral("Falta o Número do Vendedor!")));
  // Checked once after the three refusals, since none of them may have deleted the entry.
  EXPECT_EQ(lancamentos(bnc()), QStringList{QStringLiteral("900/1")});
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
}

TEST_F(Separacao, WithNoWayTheRunDeletesEveryWithheldNotesEntriesAndSaysPronto) {
  nota("NOTAS", QStringLiteral("900"), QDate(2026, 1, 5), false, true);
  nota("NOTAS", QStringLiteral("901"), QDate(2026, 1, 5));
  entrada(bnc(), "00001", "900/1", "900", QDate(2026, 1, 5), "", 10, false);
  // Another salesman's, and from before the period: the deletion goes by the note being withheld
  // and looks at neither salesman nor period.
  entrada(bnc(), "00002", "900/2", "900", QDate(2025, 6, 5), "", 10, false);
  entrada(bnc(), "00002", "901/1", "901", QDate(2026, 1, 5), "", 10, false);
  // A paid one stays, and the user is told.
  entrada(bnc(), "00002", "900/3", "900", QDate(2026, 1, 5), "", 10, true);
  // An auto-exclusive radio button that is checked cannot be unchecked from code, so exclusivity
  // is taken off all three before any is cleared.
  for (int i = 0; i < 3; ++i) f->opr[i]->setAutoExclusive(false);
  for (int i = 0; i < 3; ++i) f->opr[i]->setChecked(false);
  // An arbitrary value in shared state, put there to prove below that the run leaves it as it
  // found it.
  common::shared().tiponota = 5;
  periodo();
  f->Command1_Click();
  EXPECT_EQ(lancamentos(bnc()), (QStringList{QStringLiteral("900/3"), QStringLiteral("901/1")}));
  // The notice names each kept entry by its code and its note, here 900/3 of note 900.
  EXPECT_TRUE(mostrou(QStringLiteral("Estas comissões já pagas são de notas canceladas ou retidas, que não dão comissão, e não "
                                     "foram excluídas da separação: 900/3 (nota 900). Estorne o pagamento delas para excluí-las.")));
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(common::shared().tiponota, 5);
  EXPECT_EQ(common::shared().datainicial, QStringLiteral("01/01/2026"));
}

// ---------------------------------------------------------------------------
// By payment date.

TEST_F(Separacao, ThePaymentDateWayWalksThePaidInstalmentsOfTheirKindInThePeriodOnly) {
  struct Caso {
    const char* codigo;
    const char* tabela;
    bool status;
    QDate pago;
    QVariant comissaopaga;
    bool duasempresas;
    bool separa;
  };
  // The period ends on 31/01/2026, so these two days stand on either side of its limit: the last
  // day counts and the next does not.
  const QDate ultimo(2026, 1, 31), seguinte(2026, 2, 1);
  // The mark between number and slash says where the note is looked up: MNFSE and M in NOTAS1,
  // NFCE in its own table, NFE or no mark in NOTAS. The rows marked MNFSE, NFE and NFCE have the
  // note's status set, the plain ones do not. A commission mark of NULL or false both count as not
  // yet paid.
  const Caso casos[] = {
      {"1234MNFSE/1", "NOTAS1", true, ultimo, {}, false, true}, {"1234M/1", "NOTAS1", false, ultimo, {}, false, true},
      {"1234NFE/1", "NOTAS", true, ultimo, false, false, true}, {"1234NFCE/1", "NFCE", true, ultimo, {}, false, true},
      {"1234/1", "NOTAS", false, ultimo, {}, false, true},      {"1234/1", "NOTAS", false, seguinte, {}, false, false},
      {"1234NFE/1", "NOTAS", false, ultimo, {}, false, false},  // an NF-e looked up with its status only
      {"1234/1", "NOTAS", false, ultimo, true, false, false},   // its commission was paid already
      {"1234/1", "NOTAS", false, ultimo, {}, true, false},      // another company's
  };
  for (const Caso& c : casos) {
    // The receivables the last case paid go too.
    testsupport::escrevefinais(database(), [&] {
      for (const char* t : {"NOTAS", "NOTAS1", "NFCE", "[CONTAS A RECEBER]", "[COMISSOES DE VENDA]"})
        bnc().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    });
    bnc1().execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA]"));
    // The instalment belongs to company 22 while 11 is in hand. With one company that is ignored;
    // with two it shuts the instalment out.
    common::empresa().numeroempresas = c.duasempresas ? 2 : 1;
    common::empresa().cnpjempresa = QStringLiteral("11");
    nota(c.tabela, QStringLiteral("1234"), QDate(2026, 1, 3), c.status);
    receber(QString::fromLatin1(c.codigo), QStringLiteral("1234"), QDate(2026, 1, 3), c.pago, c.comissaopaga,
            QStringLiteral("22"));
    // The form stays open through all the cases, so without a new mark a "Pronto!!" from an
    // earlier case would satisfy this one.
    marca();
    // Wipes the total of the case before, so that an old 50,00 cannot pass for a new one.
    f->m->setText(QStringLiteral("0"));
    periodo();
    porpagamento();
    f->Command1_Click();
    const QString caso = QString::fromLatin1(c.codigo) + u' ' + c.pago.toString();
    if (c.separa) {
      // The note's one row recomputed: 5% of 1.000,00, under the note's
      // code, which carries the mark of its kind.
      const QString codigo = sales::lancamentonota(QStringLiteral("1234"), sales::tiporeceber(QString::fromLatin1(c.codigo)));
      // Read from the published copy, so this covers both the computing and the publishing of the
      // entry.
      EXPECT_EQ(lancamentos(bnc1()), QStringList{codigo}) << caso.toStdString();
      EXPECT_EQ(f->m->text(), QStringLiteral("50,00")) << caso.toStdString();
      EXPECT_EQ(f->DataGrid1->recordset()->count(), 1) << caso.toStdString();
      EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!"))) << caso.toStdString();
    } else {
      // Read from the working catalog: an instalment left out must not even have had its entry
      // computed.
      EXPECT_TRUE(lancamentos(bnc()).isEmpty()) << caso.toStdString();
      EXPECT_TRUE(mostrou(QStringLiteral("Não Há Comissões Neste Período!"))) << caso.toStdString();
    }
  }
  common::empresa().numeroempresas = 1;
}

TEST_F(Separacao, ThePaymentDateWayShowsPaidEntriesButSumsOnlyTheUnpaidOnes) {
  const QDate dia(2026, 1, 20);
  entrada(bnc(), "00001", "OS1", "", dia, "OS1", 30, true);
  entrada(bnc(), "00001", "OS2", "", dia, "OS2", 20, false);
  entrada(bnc(), "00002", "OS3", "", dia, "OS3", 70, false);
  // A leftover of an earlier separation by some other salesman. Publishing replaces the whole
  // copy, so it must be gone.
  bnc1().execute(QStringLiteral("INSERT INTO [COMISSOES DE VENDA] (COMISSIONADO, LANCAMENTO) VALUES ('00009', 'OLD')"));
  periodo();
  porpagamento();
  f->Command1_Click();
  EXPECT_EQ(lancamentos(bnc1()), (QStringList{QStringLiteral("OS1"), QStringLiteral("OS2")}));
  // Only OS2 is summed: OS1 is paid already and OS3 belongs to the other salesman.
  EXPECT_EQ(f->m->text(), QStringLiteral("20,00"));
}

// ---------------------------------------------------------------------------
// By issue date.

TEST_F(Separacao, TheIssueDateWayRecomputesTheNotesFromEachInstalmentsNoteOnAndPublishesOnlyOrders) {
  const QDate dia(2026, 1, 10);
  for (const char* n : {"100", "101", "102"}) nota("NOTAS", QString::fromLatin1(n), dia);
  nota("NOTAS", QStringLiteral("099"), dia);  // before the walked note: left alone
  // Two instalments of one note make the recomputation from note 100 on run twice, so a pass that
  // did not replace the rows of the one before would leave duplicates.
  receber(QStringLiteral("100/1"), QStringLiteral("100"), dia, {});
  receber(QStringLiteral("100/2"), QStringLiteral("100"), dia, {});
  // Older entries of the period: one paid with its order, one without an order.
  entrada(bnc(), "00001", "OS1", "", dia, "OS1", 30, true);
  // Has no order number, so it stays in the working catalog but is not published.
  entrada(bnc(), "00001", "999/1", "999", dia, "", 40, false);
  common::shared().tiponota = 3;
  periodo();
  f->opr[1]->setChecked(true);
  f->Command1_Click();

  // Each instalment rebuilt its entry and recomputed 100 to 102: the second
  // pass took the first one's row of note 100 away again.
  EXPECT_EQ(lancamentos(bnc()), (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"),
                                             QStringLiteral("999/1"), QStringLiteral("OS1")}));
  // The computed rows are published because nota() gives its notes an order; 999/1 is missing for
  // want of one.
  EXPECT_EQ(lancamentos(bnc1()),
            (QStringList{QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("OS1")}));
  // The paid entry is shown and not summed: it would be paid twice.
  EXPECT_EQ(f->m->text(), QStringLiteral("150,00"));
  // Three notes at 5% of 1.000,00 make the 150,00 above, while the grid has four rows because OS1
  // is listed too.
  EXPECT_EQ(f->DataGrid1->recordset()->count(), 4);
  EXPECT_TRUE(f->Check9->isChecked());
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
  EXPECT_EQ(common::shared().tiponota, 3);
}

TEST_F(Separacao, AFailedStepUndoesItsInstalmentsWorkOrThePublicationAndNeverSaysPronto) {
  const QDate dia(2026, 1, 10);
  // The fixture has this off. Switched on, the run makes an entry per instalment, 100/1, in place
  // of the whole note's row 100.
  common::configuracoes().configuracao[16] = true;
  nota("NOTAS", QStringLiteral("100"), dia);
  receber(QStringLiteral("100/1"), QStringLiteral("100"), dia, {});
  entrada(bnc(), "00001", "100", "100", dia, "OS9", 7, false);
  entrada(bnc1(), "00009", "OLD", "", dia, "", 1, false);
  periodo();

  // The instalment's entry cannot be made: the whole note's row it would
  // replace stays.
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"),
                             {QStringLiteral("INSERT")});
  f->Command1_Click();
  // The old row is taken away before the new one is made, so finding it again means that the
  // deletion was undone with the failed insert.
  EXPECT_EQ(lancamentos(bnc()), QStringList{QStringLiteral("100")});
  // Still the 7 written above and not the 50 a recomputation would give.
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT TOTAL FROM [COMISSOES DE VENDA]"))), Money::fromUnits(7));
  bool errsep = false;
  // The box is looked for by its title, since its text depends on the database's error.
  for (const ui::ShownDialog& d : h.dialogs().shown()) errsep = errsep || d.title == QStringLiteral("errsep");
  EXPECT_TRUE(errsep);
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
}

// The recomputation of the notes tells its failures in a box of its own,
// in turn with the separation's.
TEST_F(Separacao, AFailedNoteRecomputationIsToldInItsOwnBoxInTurn) {
  const QDate dia(2026, 1, 10);
  nota("NOTAS", QStringLiteral("100"), dia);
  receber(QStringLiteral("100/1"), QStringLiteral("100"), dia, {});
  // The instalment's entry and the note's, which cannot be deleted.
  entrada(bnc(), "00001", "100/1", "100", dia, "OS9", 7, false);
  entrada(bnc(), "00001", "100", "100", dia, "OS9", 5, false);
  periodo();
  f->opr[1]->setChecked(true);
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre1"), QStringLiteral("COMISSOES DE VENDA"),
                             {QStringLiteral("DELETE")});
  f->Command1_Click();
  // Gathers just the two kinds of failure box, in the order they were shown, which is what the
  // test is about.
  QStringList caixas;
  for (const ui::ShownDialog& d : h.dialogs().shown())
    if (d.title == QLatin1String("errsep") || d.title == QLatin1String("pornta:")) caixas << d.title + QLatin1Char(' ') + d.text;
  // An ASSERT, because the lines below index the first two boxes.
  ASSERT_GE(caixas.size(), 2);
  // Only the start and the end of each text are compared; what stands between them comes from the
  // failure itself. The second box shows that the recomputation was still tried after the
  // instalment's step had failed.
  EXPECT_TRUE(caixas[0].startsWith(QStringLiteral("errsep erro "))) << caixas[0].toStdString();
  EXPECT_TRUE(caixas[0].endsWith(QStringLiteral(" na linha 1760"))) << caixas[0].toStdString();
  EXPECT_TRUE(caixas[1].startsWith(QStringLiteral("pornta: Erro "))) << caixas[1].toStdString();
  EXPECT_TRUE(caixas[1].endsWith(QStringLiteral(" na linha 100"))) << caixas[1].toStdString();
  EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
}

TEST_F(Separacao, AFailedPublicationKeepsTheLastCopyAndNeverSaysPronto) {
  const QDate dia(2026, 1, 10);
  entrada(bnc(), "00001", "OS1", "", dia, "OS1", 30, false);
  entrada(bnc1(), "00009", "OLD", "", dia, "", 1, false);
  // Refuses inserts in the published copy only. The working catalog still takes writes, so the
  // failure falls on the publication.
  testsupport::recusaescrita(bnc().database(), QStringLiteral("mestre"), QStringLiteral("COMISSOES DE VENDA"),
                             {QStringLiteral("INSERT")});
  // Both ways publish, so both are tried: first by issue date, then by payment date.
  for (bool pagamento : {false, true}) {
    marca();
    periodo();
    f->opr[1]->setChecked(true);
    f->Check4->setChecked(pagamento);
    f->Check4_Click();
    f->Command1_Click();
    // OLD would be gone if emptying the copy and filling it were separate steps; the failed insert
    // brings it back.
    EXPECT_EQ(lancamentos(bnc1()), QStringList{QStringLiteral("OLD")}) << pagamento;
    EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!"))) << pagamento;
  }
}

TEST_F(Separacao, WhileAnotherStationSeparatesTheRunTouchesNothing) {
  const QDate dia(2026, 1, 20);
  // A withheld note's entry is normally deleted at the start of a run, so it shows whether the
  // lock is taken before that deletion or after it.
  nota("NOTAS", QStringLiteral("900"), dia, false, true);
  entrada(bnc(), "00002", "900/1", "900", dia, "", 10, false);
  entrada(bnc(), "00001", "OS1", "", dia, "OS1", 30, false);
  entrada(bnc1(), "00009", "OUTRA", "", dia, "", 1, false);
  // The default is process-wide. It is kept here and put back below, so that later tests wait as
  // usual; at 0 the run gives up at once instead of waiting for the lock.
  const int antes = db::StagingLock::defaultTimeout();
  db::StagingLock::setDefaultTimeout(0);
  periodo();
  porpagamento();
  {
    // A connection of its own plays the other station. The lock is declared after it and so is
    // released before the connection closes at the end of the block.
    auto outra = testDatabase().connect();
    db::StagingLock trava(*outra, 0);
    f->Command1_Click();
    EXPECT_EQ(lancamentos(bnc1()), QStringList{QStringLiteral("OUTRA")});
    // Both working entries are still there, that of the withheld note included.
    EXPECT_EQ(lancamentos(bnc()).size(), 2);
    EXPECT_FALSE(mostrou(QStringLiteral("Pronto!!")));
  }
  db::StagingLock::setDefaultTimeout(antes);
  // The same run with the lock free, which proves that only the lock had stopped it. The other
  // station's copy is then replaced.
  f->Command1_Click();
  EXPECT_EQ(lancamentos(bnc1()), QStringList{QStringLiteral("OS1")});
  EXPECT_TRUE(mostrou(QStringLiteral("Pronto!!")));
}

// The entries the schema update could give no company are listed on the
// screen of the company in hand, whichever it is, and only while there are
// some; "Passar para esta Empresa" gives the chosen one the company in hand
// after the question (a paid one too), and No leaves it as it is.
TEST_F(Separacao, TheEntriesOfNoCompanyAreListedAndOneTakesTheCompanyInHand) {
  EXPECT_FALSE(f->semempresa->isVisibleTo(f));
  // A cnpj of "?" is how an entry without a company is stored. It is written after the form
  // opened, so the list has to be filled again by hand.
  entrada(bnc(), "00001", "000100NFE", "000100", QDate(2026, 12, 21), "00007/26", 50, true, QStringLiteral("?"));
  f->mostrasemempresa();
  EXPECT_TRUE(f->semempresa->isVisibleTo(f));
  // An ASSERT, because the item is used right after.
  ASSERT_EQ(f->listasemempresa->topLevelItemCount(), 1);
  QTreeWidgetItem* linha = f->listasemempresa->topLevelItem(0);
  EXPECT_EQ(linha->text(1), QStringLiteral("000100NFE"));
  EXPECT_EQ(linha->text(5), QStringLiteral("50,00"));
  EXPECT_TRUE(linha->text(6).startsWith(QStringLiteral("Sim"))) << linha->text(6).toStdString();
  const QString pergunta =
      QStringLiteral("Este lançamento de comissão (000100NFE, nota 000100) passa a ser da empresa %1. Confirme?").arg(testcomisorc::Empresa);
  // No comes first, because Yes takes the entry off the list and would leave nothing to choose.
  for (const int resposta : {ui::vbNo, ui::vbYes}) {
    // Chosen anew in each round, as the handler works on the current item.
    f->listasemempresa->setCurrentItem(f->listasemempresa->topLevelItem(0));
    h.dialogs().expectQuestion(pergunta).answer(resposta);
    // The handler returns true only when the entry was given to the company.
    EXPECT_EQ(f->daempresa_Click(), resposta == ui::vbYes);
  }
  EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT cnpj FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = '000100NFE'"))),
            testcomisorc::Empresa);
  // That was the last entry without a company, so the list hides itself again.
  EXPECT_FALSE(f->semempresa->isVisibleTo(f));
}

}  // namespace
