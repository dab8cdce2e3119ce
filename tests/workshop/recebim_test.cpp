// The receiving-inspection sheet: an entry is its product, invoice and
// batch; the list shows the newest first; a double-click loads an entry and
// offers its deletion; the product picker; the whole and period prints.

#include <QLineEdit>
#include <QRadioButton>

#include "records_fixture.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/recebim.h"
#include "workshop/receiving_record.h"

namespace {

using workshop::Recebimento;

// Each test starts with two products and one stored entry: product 00101, invoice 501, batch L1,
// dated 6 March 2024. The form is opened last, so its list already shows that entry. The base
// fixture logs ANA in.
class Recebim : public testregistros::Registros {
 protected:
  workshop::recebim* f = nullptr;

  void SetUp() override {
    Registros::SetUp();
    testsupport::umproduto(QStringLiteral("00101"), QStringLiteral("VALVULA"));
    testsupport::umproduto(QStringLiteral("00007"), QStringLiteral("MANOMETRO"));
    Recebimento r;
    r.produto = QStringLiteral("00101");
    r.nome = QStringLiteral("VALVULA");
    r.notafiscal = QStringLiteral("501");
    r.lote = QStringLiteral("L1");
    r.quantidade = 100;
    r.amostra = 8;
    r.aprovada = 7.5;
    r.data = QDate(2024, 3, 6);
    r.aprovado = true;
    // Written straight through the record function, with no form or dialog involved. It is signed
    // BIA while ANA is logged in, so ANA in the last column can only come from a save made by the
    // form.
    workshop::gravarecebimento(bnc6(), r, QStringLiteral("BIA"));
    direitos("recebim", true, true);
    f = static_cast<workshop::recebim*>(&h.open(QStringLiteral("recebim")));
  }
  const db::Connection& bnc6() { return key(QStringLiteral("BNC6")); }
  // Calls the lost-focus handler directly instead of moving the focus, so any focus change seen
  // afterwards is the handler's own doing.
  void sai(int i, const QString& texto) {
    f->t[i]->setText(texto);
    f->t_LostFocus(i);
  }
  // The values follow the box order: product, name, invoice, quantity, batch, sample, approved,
  // date. No lost-focus handler is called here, so a save meets the text as written. Boxes beyond
  // the end of the list keep their content.
  void preenche(const QStringList& valores) {
    for (int i = 0; i < valores.size(); ++i) f->t[i]->setText(valores[i]);
  }
  // Every entry, in the order they were added.
  QStringList entradas() {
    // Ordering by the key keeps the entry from SetUp at index 0, which the tests rely on when they
    // check that it did or did not change.
    db::RecordSet rs = bnc6().query(QStringLiteral("SELECT * FROM [PLANILHA DE ENSAIO DE RECEBIMENTO] ORDER BY [__chave]"));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList c;
      // Ten columns joined by bars. The date is read as a date and written in ISO form and the
      // approval as 0 or 1, so the text differs from what the boxes show: "9,5" and "05/03/2024"
      // come back as 9.5 and 2024-03-05.
      for (int i = 0; i < 10; ++i)
        c << (i == 7 ? rs[i].toDate().toString(Qt::ISODate) : i == 8 ? QString::number(rs[i].toBool()) : rs[i].text());
      l << c.join(u'|');
    }
    return l;
  }
};

TEST_F(Recebim, AnEntryIsItsProductInvoiceAndBatchAndTheListShowsTheNewestFirst) {
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ensaio de Recebimento"));
  EXPECT_EQ(acoes(f->windowTitle()), QStringList{QStringLiteral("Acessou ")});

  // The same three values, not loaded, overwrite the entry when asked,
  // signed by the user saving it; neither option chosen is a rejected batch.
  preenche({"00101", "VALVULA", "501", "120", "L1", "10", "9,5", "05/03/2024"});
  // Answers are queued before the click, because the dialog opens and is answered while the click
  // is still running.
  h.dialogs().expectQuestion(QStringLiteral("não está carregado nesta tela"), ui::ScriptedDialogs::Contains).answer(ui::vbYes);
  f->Command3D1_Click();
  // Still one row: quantity 100 became 120, the date moved from the 6th to the 5th, and the
  // signature went from BIA to ANA.
  EXPECT_EQ(entradas(), QStringList{"00101|VALVULA|501|120|L1|10|9.5|2024-03-05|0|ANA"});
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("120"));  // the boxes keep the entry

  // Changing any one of the three adds an entry.
  for (const QStringList& outra : {QStringList{"00007", "MANOMETRO", "501", "1", "L1", "1", "1", "07/03/2024"},
                                   QStringList{"00101", "VALVULA", "502", "1", "L1", "1", "1", "04/03/2024"},
                                   QStringList{"00101", "VALVULA", "501", "", "L2", "", "", "06/03/2024"}}) {
    preenche(outra);
    f->opt[0]->setChecked(true);
    // No question is queued here, since a new product, invoice or batch makes a new entry. The
    // third one also leaves quantity, sample and approved blank, which are stored as empty columns
    // rather than refused.
    f->Command3D1_Click();
  }
  const QStringList todas = entradas();
  ASSERT_EQ(todas.size(), 4);
  EXPECT_EQ(todas[3], QStringLiteral("00101|VALVULA|501||L2|||2024-03-06|1|ANA"));
  // The entries were added with the dates 05, 07, 04 and 06, so this order can only come from
  // sorting by date, not from the order of insertion.
  EXPECT_EQ(coluna(f->table1, 7), (QStringList{"07/03/2024", "06/03/2024", "05/03/2024", "04/03/2024"}));

  // A quantity that is no number is refused and nothing is written.
  preenche({"00101", "VALVULA", "501", "DOZE", "L1", "10", "9", "05/03/2024"});
  h.dialogs().expectMessage(QStringLiteral("Verifique os Campos!"));
  f->Command3D1_Click();
  // The refused values match this entry's product, invoice and batch, so even a partial write
  // would show here, for instance 9 in place of 9.5.
  EXPECT_EQ(entradas()[0], QStringLiteral("00101|VALVULA|501|120|L1|10|9.5|2024-03-05|0|ANA"));

  // Without the right to save nothing changes.
  direitos("recebim", false, true);
  preenche({"00101", "VALVULA", "501", "1", "L1", "1", "1", "05/03/2024"});
  h.dialogs().expectMessage(QStringLiteral("Você Não Está Autorizado a Gravar!"));
  f->Command3D1_Click();
  // The count rules out an added row and the 120 below rules out an overwrite, as the refused save
  // carried quantity 1.
  EXPECT_EQ(entradas().size(), 4);
  EXPECT_TRUE(entradas()[0].contains(QStringLiteral("|120|")));
}

TEST_F(Recebim, ADoubleClickLoadsTheEntryAndDeletesItOnlyWithTheRightAndTwoYeses) {
  direitos("recebim", true, false);
  linha(f->table1, 0);
  f->table1_DblClick();  // nothing asked
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00101"));
  // Stored as 7.5 and shown with a decimal comma.
  EXPECT_EQ(f->t[6]->text(), QStringLiteral("7,5"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("06/03/2024"));
  EXPECT_TRUE(f->opt[0]->isChecked());

  direitos("recebim", true, true);
  // The pass number is how many times the user says yes: 0 refuses the first question, 1 accepts
  // it and refuses the confirmation, 2 accepts both. The confirmation is queued only when the
  // first answer is yes.
  for (int sims = 0; sims < 3; ++sims) {
    linha(f->table1, 0);
    h.dialogs().expectQuestion(QStringLiteral("Deseja Excluir?")).answer(sims > 0 ? ui::vbYes : ui::vbNo);
    if (sims > 0) h.dialogs().expectQuestion(QStringLiteral("Confirme?")).answer(sims > 1 ? ui::vbYes : ui::vbNo);
    f->table1_DblClick();
    // The pass with two yeses is left out here; its effect is checked after the loop.
    if (sims < 2) {
      EXPECT_EQ(entradas().size(), 1) << sims;
    }
  }
  EXPECT_EQ(entradas(), QStringList());
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00101"));  // still loaded
  // Four double-clicks leave a single deletion in the audit: loading and the two refused deletions
  // write nothing there.
  EXPECT_EQ(acoes(f->windowTitle()), (QStringList{"Acessou ", "Excluiu : 00101, "}));
}

// The entry the form loaded writes only what its user changed, signed by
// the user saving it: another station's change to other fields is kept
// without a question; the same field changed both ways is asked about, and
// No shows it as stored.
TEST_F(Recebim, ASaveWritesOnlyWhatItsUserChangedOfTheEntryItLoaded) {
  const auto outraestacao = [&](const char* sql) {
    // The statement goes straight to the table, behind the loaded form's back. It needs no WHERE
    // because the table holds only the entry from SetUp.
    testregistros::comooutraestacao([&] { bnc6().execute(QString::fromUtf8(sql)); });
  };
  direitos("recebim", true, false);
  linha(f->table1, 0);
  f->table1_DblClick();
  ASSERT_EQ(f->t[3]->text(), QStringLiteral("100"));

  outraestacao("UPDATE [PLANILHA DE ENSAIO DE RECEBIMENTO] SET [TAMANHO DA AMOSTRA] = 12");
  // The form loaded sample 8 and the table now holds 12. Only the quantity is edited, so a save
  // that wrote back every box would return the sample to 8.
  f->t[3]->setText(QStringLiteral("110"));
  f->Command3D1_Click();
  EXPECT_EQ(entradas(), QStringList{"00101|VALVULA|501|110|L1|12|7.5|2024-03-06|1|ANA"});

  outraestacao("UPDATE [PLANILHA DE ENSAIO DE RECEBIMENTO] SET [QUANTIDADE RECEBIDA] = 90");
  // The quantity was last saved as 110, is stored as 90 and is typed as 95. Both sides moved away
  // from 110, which is what makes the save ask.
  f->t[3]->setText(QStringLiteral("95"));
  h.dialogs()
      .expectQuestion(QStringLiteral("Campo alterado: QUANTIDADE RECEBIDA."), ui::ScriptedDialogs::Contains)
      .answer(ui::vbNo);
  f->Command3D1_Click();
  // Proves that the question was really put; the stored 90 alone would not show it.
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(entradas(), QStringList{"00101|VALVULA|501|90|L1|12|7.5|2024-03-06|1|ANA"});
  EXPECT_EQ(f->t[3]->text(), QStringLiteral("90"));
  // The refresh after No covers the whole entry, so the sample changed earlier by the other
  // station appears too.
  EXPECT_EQ(f->t[5]->text(), QStringLiteral("12"));
}

TEST_F(Recebim, AnEmptyProductCodeOpensThePickerAndEnterTakesCodeAndName) {
  sai(0, QString());
  ASSERT_TRUE(f->vbActiveContainer1->isVisible());
  // Sorted by code, although SetUp added 00101 first; row 1 is therefore VALVULA.
  EXPECT_EQ(coluna(f->DBGrid1, 0), (QStringList{"00007", "00101"}));
  linha(f->DBGrid1, 1);
  // Key codes: 27 is Esc and 13 is Enter.
  f->preencheproduto(27);  // only Enter picks
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  f->preencheproduto(13);
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(f->t[0]->text(), QStringLiteral("00101"));
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("VALVULA"));
  // The name was filled by the picker, so the focus skips its box and lands on the invoice.
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(2)"));
}

TEST_F(Recebim, TheDateBoxCannotBeLeftEmptyOrWithoutADate) {
  f->t[0]->setText(QStringLiteral("00101"));  // the code left filled opens no picker
  h.dialogs().expectMessage(QStringLiteral("Data em Branco!\nImpossível Prosseguir!"));
  sai(7, QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(7)"));
  // Six digits typed without slashes are completed with separators and century.
  sai(7, QStringLiteral("050324"));
  EXPECT_EQ(f->t[7]->text(), QStringLiteral("05/03/2024"));
  h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
  // Well formed, but February has no 31st; the box is emptied rather than left with the wrong
  // text.
  sai(7, QStringLiteral("31/02/2024"));
  EXPECT_EQ(f->t[7]->text(), QString());
}

TEST_F(Recebim, ThePrintsTakeEveryEntryOrThoseOfAPeriodByItsDates) {
  // One entry on each side of the period from the 5th to the 7th, both of MANOMETRO. Only the
  // entry from SetUp, dated the 6th, falls inside.
  for (const auto& [lote, dia] : {std::pair{"L0", QDate(2024, 3, 4)}, std::pair{"L8", QDate(2024, 3, 8)}}) {
    Recebimento r;
    r.produto = QStringLiteral("00007");
    r.nome = QStringLiteral("MANOMETRO");
    r.lote = QString::fromLatin1(lote);
    r.data = dia;
    workshop::gravarecebimento(bnc6(), r, QStringLiteral("BIA"));
  }
  // Both ends are included, and month and day are padded to two digits. The comparison is exact,
  // down to DATE in the first bound and date in the second.
  EXPECT_EQ(workshop::selecaoperiodorecebimento(QDate(2024, 3, 5), QDate(2024, 3, 7)),
            QStringLiteral("{PLANILHA DE ENSAIO DE RECEBIMENTO.DATA LANCAMENTO} >= DATE(2024,03,05) AND "
                           "{PLANILHA DE ENSAIO DE RECEBIMENTO.DATA LANCAMENTO} <= date(2024,03,07)"));

  // The dialogs are queued in the order the click opens them: first the period, then the print.
  periodo("05/03/2024", "07/03/2024");
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->periodo_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("aferirec"));
  EXPECT_EQ(common::relatorio().titulorelatorio, QStringLiteral("Relatório de Recebimento"));
  EXPECT_EQ(common::relatorio().formulaselecao, workshop::selecaoperiodorecebimento(QDate(2024, 3, 5), QDate(2024, 3, 7)));
  // From here on this local hides the fixture's periodo method for the rest of the test.
  const QString periodo = impresso();
  EXPECT_TRUE(periodo.contains(QStringLiteral("06/03/2024"))) << periodo.toStdString();
  EXPECT_TRUE(periodo.contains(QStringLiteral("VALVULA")));
  EXPECT_TRUE(periodo.contains(QStringLiteral("7,50")));
  EXPECT_TRUE(periodo.contains(QStringLiteral("Aprovado")));
  EXPECT_FALSE(periodo.contains(QStringLiteral("MANOMETRO")));

  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f->comple_Click();
  // The request is shared between prints, so the whole print has to clear the selection left by
  // the period print.
  EXPECT_EQ(common::relatorio().formulaselecao, QString());
  const QString todas = impresso();
  for (const char* visto : {"04/03/2024", "08/03/2024", "Reprovado"})
    EXPECT_TRUE(todas.contains(QString::fromLatin1(visto))) << visto;

  // With the period cancelled no print dialog is queued, as the click has to stop there.
  cancelaperiodo();
  f->periodo_Click();
}

// Two stations, each on a physical connection of its own, saving the same
// batch at the same time: it stays one entry.
TEST_F(Recebim, TwoStationsSavingOneBatchKeepOneEntry) {
  // Each station repeats the save ten times so that the two overlap, and signs with its own
  // number. Nothing but the connection passed in is used inside, since the form belongs to the
  // test.
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC6"), [](const db::Connection& c, int n) {
    Recebimento r;
    r.produto = QStringLiteral("00007");
    r.notafiscal = QStringLiteral("9");
    r.lote = QStringLiteral("L0");
    for (int i = 0; i < 10; ++i) workshop::gravarecebimento(c, r, QStringLiteral("E%1").arg(n));
  }));
  // Counting product 00007 alone leaves out the entry from SetUp. A second row would mean that
  // both stations found no entry and each inserted one.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [PLANILHA DE ENSAIO DE RECEBIMENTO] WHERE PRODUTO = '00007'")), 1);
}

TEST_F(Recebim, EnterMovesOnAndEscClosesTheSheet) {
  h.type(QStringLiteral("t(0)"), QStringLiteral("00101"));
  h.pressEnter();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
  h.pressKey(Qt::Key_Escape);
  // Esc hides the form without destroying it, which is why f can still be read.
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(acoes(QStringLiteral("Ensaio de Recebimento")), (QStringList{"Acessou ", "Saiu "}));
}

}  // namespace
