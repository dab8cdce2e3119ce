// The identification sheet's panel "Matéria Utilizada": the order's first
// row loaded or the boxes cleared, the save under the order the panel was
// opened for, Esc, the refusals, and two stations saving one order.

#include <QPushButton>

#include "identifica_sheet.h"
#include "support/business_rows.h"
#include "support/two_stations.h"
#include "workshop/batch_record.h"
#include "workshop/hydro_record.h"

namespace {

const QString kOrdem = QStringLiteral("0000124001");
const QString kOutra = QStringLiteral("0000224001");

class MateriaUtilizada : public testfolha::Folha {
 protected:
  void SetUp() override {
    Folha::SetUp();
    for (const QString& o : {kOrdem, kOutra}) {
      testsupport::clientenomeado(o.left(5));  // whom the order names
      workshop::criaordemident(bnc4(), o, QDate(2024, 6, 1), true);
    }
    // The order's row holds a null batch and quantity.
    bnc4().execute(QStringLiteral("INSERT INTO [MATERIA UTILIZADA] ([ORDEM RETIRADA], [LOTE PO], [QUANTIDADE PO], [LOTE ESPUMA], "
                                  "[QUANTIDADE ESPUMA], [LOTE PQSBC], [QUANTIDADE PQSBC]) VALUES "
                                  "(?, 'PO-7', '12,5', NULL, NULL, 'BC-1', '3')"),
                   {kOrdem});
  }
  void abrepainel(const QString& ordem) {
    f->t[0]->setText(ordem);
    h.click(QStringLiteral("CommandXPFree3"));
  }
  // The rows of an order: each its first three batches and quantities.
  QStringList linhas(const QString& ordem) {
    db::RecordSet rs = bnc4().query(QStringLiteral("SELECT [LOTE PO], [QUANTIDADE PO], [LOTE ESPUMA], [QUANTIDADE ESPUMA], "
                                                   "[LOTE PQSBC], [QUANTIDADE PQSBC] FROM [MATERIA UTILIZADA] "
                                                   "WHERE [ORDEM RETIRADA] = ? ORDER BY id"),
                                    {ordem});
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
      l << QStringList{rs[0].text(), rs[1].text(), rs[2].text(), rs[3].text(), rs[4].text(), rs[5].text()}.join(u'|');
    return l;
  }
};

TEST_F(MateriaUtilizada, TheOrdersFirstRowIsShownAndSavedUnderThatOrder) {
  abrepainel(kOrdem);
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(h.focusedName(), QStringLiteral("lx(0)"));
  EXPECT_EQ(f->lx[0]->text(), QStringLiteral("PO-7"));
  EXPECT_EQ(f->mx[0]->text(), QStringLiteral("12,5"));
  EXPECT_EQ(f->lx[1]->text(), QString());
  EXPECT_EQ(f->mx[1]->text(), QStringLiteral("0"));
  EXPECT_EQ(f->lx[11]->text(), QStringLiteral("BC-1"));
  f->lx[1]->setText(QStringLiteral("ESP-2"));
  // The order box changed meanwhile: the row stays its order's.
  f->t[0]->setText(kOutra);
  h.click(QStringLiteral("CommandXPFree2"));
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  // The null quantity the box showed as 0 and its user left alone stays.
  EXPECT_EQ(linhas(kOrdem), QStringList{QStringLiteral("PO-7|12,5|ESP-2||BC-1|3")});
  EXPECT_TRUE(linhas(kOutra).isEmpty());

  // An order without a row opens cleared, and its first save adds one row
  // that the second updates.
  abrepainel(kOutra);
  for (int i = 0; i < workshop::MateriaisUtilizados; ++i) {
    EXPECT_TRUE(f->lx[i]->text().isEmpty()) << i;
    EXPECT_TRUE(f->mx[i]->text().isEmpty()) << i;
  }
  f->lx[0]->setText(QStringLiteral("PO-9"));
  h.click(QStringLiteral("CommandXPFree2"));
  abrepainel(kOutra);
  EXPECT_EQ(f->lx[0]->text(), QStringLiteral("PO-9"));
  f->mx[0]->setText(QStringLiteral("4"));
  h.click(QStringLiteral("CommandXPFree2"));
  EXPECT_EQ(linhas(kOutra), QStringList{QStringLiteral("PO-9|4||||")});

  // Esc in a box hides the panel and stores nothing.
  abrepainel(kOutra);
  h.type(QStringLiteral("mx(0)"), QStringLiteral("99"));
  h.pressKey(Qt::Key_Escape);
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  EXPECT_EQ(linhas(kOutra), QStringList{QStringLiteral("PO-9|4||||")});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// The panel writes only what its user changed of the batches it loaded:
// another station's batch of another material stays without a question;
// the same batch changed by another station is asked about, and No shows
// it as stored.
TEST_F(MateriaUtilizada, ASaveWritesOnlyWhatItsUserChanged) {
  const auto outraestacao = [&](const char* sql) {
    testregistros::comooutraestacao([&] { bnc4().execute(QString::fromLatin1(sql), {kOrdem}); });
  };
  abrepainel(kOrdem);
  outraestacao("UPDATE [MATERIA UTILIZADA] SET [LOTE PQSBC] = 'BC-2' WHERE [ORDEM RETIRADA] = ? AND [LOTE PO] = 'PO-7'");
  f->lx[0]->setText(QStringLiteral("PO-8"));
  h.click(QStringLiteral("CommandXPFree2"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(kOrdem).first(), QStringLiteral("PO-8|12,5|||BC-2|3"));

  abrepainel(kOrdem);
  outraestacao("UPDATE [MATERIA UTILIZADA] SET [LOTE PO] = 'PO-X' WHERE [ORDEM RETIRADA] = ? AND [LOTE PO] = 'PO-8'");
  f->lx[0]->setText(QStringLiteral("PO-9"));
  h.dialogs().expectQuestion(QStringLiteral("Campo alterado: LOTE PO."), ui::ScriptedDialogs::Contains).answer(ui::vbNo);
  h.click(QStringLiteral("CommandXPFree2"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(linhas(kOrdem).first(), QStringLiteral("PO-X|12,5|||BC-2|3"));
  EXPECT_EQ(f->lx[0]->text(), QStringLiteral("PO-X"));
  EXPECT_TRUE(f->vbActiveContainer1->isVisible());
}

TEST_F(MateriaUtilizada, AnEmptyOrderAndAUserWithoutTheSaveRightAreRefused) {
  h.dialogs().expectMessage(QStringLiteral("O.S Não esta Salva"));
  abrepainel(QString());
  EXPECT_FALSE(f->vbActiveContainer1->isVisible());
  direitos(false, true);
  abrepainel(kOrdem);
  f->lx[0]->setText(QStringLiteral("OUTRO"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Salvar!"));
  h.click(QStringLiteral("CommandXPFree2"));
  EXPECT_EQ(linhas(kOrdem).first(), QStringLiteral("PO-7|12,5|||BC-1|3"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

// Two stations saving the batches of orders that have none, at once: each
// order ends with one row.
TEST_F(MateriaUtilizada, TwoStationsSavingOneOrderLeaveItOneRow) {
  EXPECT_TRUE(testregistros::duasestacoes(testDatabase().settings(), QStringLiteral("BNC4"), [](const db::Connection& c, int n) {
    workshop::MateriaUtilizada m;
    m.lote[0] = QStringLiteral("E%1").arg(n);
    for (int i = 0; i < 20; ++i) workshop::gravamateria(c, QStringLiteral("00009240%1").arg(i, 2, 10, QChar(u'0')), m);
  }));
  EXPECT_EQ(db::toInteger(bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM [MATERIA UTILIZADA] WHERE [ORDEM RETIRADA] LIKE "
                                                       "'00009240%'"))),
            20);
}

}  // namespace
