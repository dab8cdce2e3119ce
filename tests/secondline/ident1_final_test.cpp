// The batch of a second-line order on "Lançar P1": the final inspection
// stored once and finishing the order, the valve batches checked against
// the valve register, and the order's header written from the report box.

#include <QPushButton>

#include "ident1_panels_fixture.h"
#include "secondline/p1_lote_record.h"
#include "support/two_stations.h"

namespace {

using ident1teste::Ident1Test;
using ident1teste::kOrdem;

class LoteP1 : public Ident1Test {
 protected:
  // The order's header boxes as the form holds them.
  void cabecalho(const char* entrada, const char* saida) {
    f->T[2]->setText(QString::fromLatin1(entrada));
    f->T[11]->setText(QString::fromLatin1(saida));
    f->T[14]->setText(QStringLiteral("S100"));
    f->T[15]->setText(QStringLiteral("S199"));
    f->Text1[0]->setText(QStringLiteral("000000001V"));
    f->Text1[1]->setText(QStringLiteral("RI-7"));
    f->Text1[2]->setText(QString());
  }
  QStringList linhaordem(const QString& numero) {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT [DATA EMISSAO], [DATA ENTRADA], [DATA SAIDA], [DATA FINALIZACAO], "
                                                   "[SELO INICIAL], [SELO FINAL], LOTE, [RI DO PO], LOTE1, [producao p1] "
                                                   "FROM ORDEM WHERE [NUMERO RETIRADA] = ? ORDER BY [producao p1]"),
                                    {numero});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      QStringList c;
      for (int i = 0; i < 4; ++i)
        c << (rs[i].isNull() ? QStringLiteral("-") : rs[i].toDate().toString(QStringLiteral("dd/MM/yyyy")));
      for (int i = 4; i < 9; ++i) c << rs[i].text();
      c << (rs[9].toBool() ? QStringLiteral("P1") : QStringLiteral("main"));
      l << c.join(u'|');
    }
    return l;
  }
};

// An order without a row gets one, issued today on the second line; a
// second confirmation rewrites the same inspection; a finishing text that
// is no date clears both dates.
TEST_F(LoteP1, ConfirmingTheInspectionFinishesTheOrder) {
  cabecalho("02/05/2024", "10/05/2024");
  f->reprov_Click();
  EXPECT_FALSE(f->final->isHidden());
  for (int i : {0, 10}) f->ck[i]->setChecked(true);
  f->te[0]->setText(QStringLiteral("12"));
  f->te[3]->setText(QStringLiteral("JOSE"));
  f->cm_Click(1);
  EXPECT_TRUE(f->final->isHidden());
  EXPECT_EQ(linhaordem(kOrdem),
            QStringList{QStringLiteral("15/01/2024|02/05/2024|10/05/2024|10/05/2024|S100|S199|000000001V|RI-7||P1")});

  f->ck[0]->setChecked(false);
  f->T[11]->setText(QStringLiteral("31/02/2024"));
  f->cm_Click(1);
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("LOTES INSPECIONADOS")), 1);
  EXPECT_EQ(linhaordem(kOrdem), QStringList{QStringLiteral("15/01/2024|02/05/2024|-|-|S100|S199|000000001V|RI-7||P1")});
  const auto insp = secondline::achainspecao(bnc5(), kOrdem);
  ASSERT_TRUE(insp);
  std::array<bool, 11> itens{};
  itens[10] = true;
  EXPECT_EQ(insp->itens, itens);
  EXPECT_EQ(insp->total, QStringLiteral("12"));
  EXPECT_EQ(insp->liberador, QStringLiteral("JOSE"));

  // Opening the panel again loads the stored inspection.
  f->te[3]->clear();
  f->ck[10]->setChecked(false);
  f->reprov_Click();
  EXPECT_EQ(f->te[3]->text(), QStringLiteral("JOSE"));
  EXPECT_TRUE(f->ck[10]->isChecked());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// An empty batch number, a user without the right to save and an entry
// date the order refuses store nothing in either table.
TEST_F(LoteP1, ConfirmationsThatStoreNothing) {
  ordem(kOrdem);
  const QStringList antes = linhaordem(kOrdem);
  cabecalho("99/99/2024", "10/05/2024");
  h.dialogs().expectQuestion(QStringLiteral("Não foi possivel salvar, erro:  "), ui::ScriptedDialogs::Contains);
  f->reprov_Click();
  f->cm_Click(1);
  EXPECT_FALSE(f->final->isHidden());

  direitos(false);
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->cm_Click(1);

  direitos(true);
  f->T[0]->clear();
  h.dialogs().expectQuestion(QStringLiteral("Impossível Prosseguir, O Campo Lote Nº Está Em Branco!"));
  f->cm_Click(1);
  EXPECT_TRUE(f->final->isHidden());
  EXPECT_EQ(linhas(bnc5(), QStringLiteral("LOTES INSPECIONADOS")), 0);
  EXPECT_EQ(linhaordem(kOrdem), antes);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Each valve box is padded and looked up by its own batch; a batch the
// register lacks empties only that box, which can then be left quietly.
TEST_F(LoteP1, TheValveBatchesMustBeInTheRegister) {
  bnc5().execute(QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE) VALUES ('000000123V')"));
  f->Text1[0]->setText(QStringLiteral("123"));
  f->Text1_LostFocus(0);
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("000000123V"));
  f->Text1_LostFocus(0);  // typed in full: looked up unchanged
  f->Text1[2]->setText(QStringLiteral("77"));
  h.dialogs().expectQuestion(QStringLiteral("Lote de Válvula não Encontrado!\nImpossível Prosseguir!"));
  f->Text1_LostFocus(2);
  EXPECT_EQ(f->Text1[2]->text(), QString());
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("000000123V"));
  f->Text1_LostFocus(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Leaving the report box writes the seven header values of a second-line
// order that has a row; nothing for a main-line order or without the right.
TEST_F(LoteP1, TheReportBoxWritesTheOrdersHeader) {
  ordem(kOrdem);
  ordem(kOrdem, false);
  cilindro(QStringLiteral("C1"));
  f->t_LostFocus(0);  // the order loaded
  cabecalho("02/05/2024", "");
  f->Text1[1]->clear();
  direitos(false);
  f->Text1_LostFocus(1);
  EXPECT_EQ(linhaordem(kOrdem)[1], QStringLiteral("02/01/2024|-|-|-|||L0|R0|L1|P1"));
  direitos(true);
  f->Text1_LostFocus(1);
  EXPECT_EQ(linhaordem(kOrdem), (QStringList{QStringLiteral("02/01/2024|-|-|-|||L0|R0|L1|main"),
                                             QStringLiteral("02/01/2024|02/05/2024|-|-|S100|S199|000000001V|||P1")}));
  f->T[0]->setText(QStringLiteral("000000000999"));
  f->Text1_LostFocus(1);
  EXPECT_EQ(linhas(bnc4(), QStringLiteral("ORDEM")), 2);
}

// The inspection the panel loaded takes only what its user changed:
// another station's change to other boxes is kept without a question; the
// same box changed both ways is asked about, and No shows the stored value.
TEST_F(LoteP1, TheInspectionWritesOnlyWhatItsUserChanged) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc5().execute(QString::fromUtf8(sql)); });
  };
  ordem(kOrdem);
  cilindro(QStringLiteral("C1"));
  f->t_LostFocus(0);
  bnc5().execute(QStringLiteral("INSERT INTO [LOTES INSPECIONADOS] ([OS/LOTE], TOTAL) VALUES (?, '10')"), {kOrdem});
  f->reprov_Click();
  ASSERT_EQ(f->te[0]->text(), QStringLiteral("10"));

  outraestacao("UPDATE [LOTES INSPECIONADOS] SET [LIBERADO POR] = 'JOSE', PINTURA = TRUE");
  f->te[0]->setText(QStringLiteral("12"));
  f->ck[3]->setChecked(true);
  f->cm_Click(1);
  EXPECT_TRUE(h.dialogs().questions().isEmpty()) << h.dialogs().questions().join(u'|').toStdString();
  auto insp = secondline::achainspecao(bnc5(), kOrdem);
  ASSERT_TRUE(insp);
  EXPECT_EQ(insp->total, QStringLiteral("12"));
  EXPECT_EQ(insp->liberador, QStringLiteral("JOSE"));
  EXPECT_TRUE(insp->itens[1]) << "PINTURA";
  EXPECT_TRUE(insp->itens[3]) << "PESAGEM";

  f->reprov_Click();
  outraestacao("UPDATE [LOTES INSPECIONADOS] SET TOTAL = '20'");
  f->te[0]->setText(QStringLiteral("14"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: Total."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cm_Click(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(secondline::achainspecao(bnc5(), kOrdem)->total, QStringLiteral("20"));
  EXPECT_EQ(f->te[0]->text(), QStringLiteral("20"));
}

// A change meanwhile to an order field the user changed too, answered No:
// the order's boxes show the order as stored, and the panel keeps the
// inspection it loaded and what was typed in it; confirming again writes
// the panel and leaves the other station's order values.
TEST_F(LoteP1, NoToAChangeOfTheOrderShowsItAsStoredAndKeepsTheInspection) {
  ordem(kOrdem);
  cilindro(QStringLiteral("C1"));
  f->t_LostFocus(0);
  bnc5().execute(QStringLiteral("INSERT INTO [LOTES INSPECIONADOS] ([OS/LOTE], TOTAL, [LIBERADO POR], PINTURA) "
                                "VALUES (?, '10', 'JOSE', TRUE)"),
                 {kOrdem});
  f->reprov_Click();
  testregistros::comooutraestacao([&] {
    bnc4().execute(QStringLiteral("UPDATE ORDEM SET LOTE = 'L9' WHERE [NUMERO RETIRADA] = ?"), {kOrdem});
  });
  f->Text1[0]->setText(QStringLiteral("L5"));
  f->te[0]->setText(QStringLiteral("12"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: LOTE."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  f->cm_Click(1);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->Text1[0]->text(), QStringLiteral("L9"));
  EXPECT_EQ(f->te[0]->text(), QStringLiteral("12"));
  EXPECT_EQ(f->te[3]->text(), QStringLiteral("JOSE"));
  EXPECT_TRUE(f->ck[1]->isChecked());
  EXPECT_EQ(secondline::achainspecao(bnc5(), kOrdem)->total, QStringLiteral("10"));

  f->cm_Click(1);
  EXPECT_EQ(h.dialogs().questions().size(), 1) << "asked again";
  const auto insp = secondline::achainspecao(bnc5(), kOrdem);
  ASSERT_TRUE(insp);
  EXPECT_EQ(insp->total, QStringLiteral("12"));
  EXPECT_EQ(insp->liberador, QStringLiteral("JOSE"));
  EXPECT_TRUE(insp->itens[1]) << "PINTURA";
  EXPECT_EQ(db::toText(bnc4().scalar(QStringLiteral("SELECT LOTE FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {kOrdem})),
            QStringLiteral("L9"));
}

}  // namespace
