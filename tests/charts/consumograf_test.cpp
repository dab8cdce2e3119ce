// The parts consumption chart: its boxes by rule B, the sums per part code
// of the period's orders, and the display menu.

#include "charts_fixture.h"

namespace {

// Seeds orders and parts, drives the form through the harness h, and checks its record set, table,
// chart model, audit entries and dialogs. The pointer f stays null until abre runs, so a test must
// call abre before touching the form; the sums test seeds its rows before that. An expected dialog
// is queued before the action that raises it, and verifyAllConsumed then confirms that it
// appeared.
class Consumograf : public testcharts::Janelas {
 protected:
  charts::consumograf* f = nullptr;

  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::concede(QStringLiteral("consumograf"));
  }

  // The cast is unchecked, so the name given to open must be the one that yields a
  // charts::consumograf.
  void abre() { f = static_cast<charts::consumograf*>(&h.open(QStringLiteral("consumograf"))); }
  void ordem(const char* numero, const char* entrada) {
    testsupport::umaordem(QString::fromLatin1(numero), {},
                          [&](workshop::CabecalhoOrdem& o) { o.entrada = QString::fromLatin1(entrada); });
  }
  // A part replaced on an order; no record of the tests writes PECAS rows.
  void peca(const char* ordem, const char* codigo, const QVariant& quantidade) {
    // Values bind in column order. Nothing here checks that the order exists, which lets a test
    // add a part for an unknown order, and a null QVariant stores a row without a quantity.
    key(QStringLiteral("BNC4"))
        .execute(QStringLiteral("INSERT INTO PECAS ([CODIGO RETIRADA], [CODIGO PECA], QUANTIDADE) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(ordem), QString::fromLatin1(codigo), quantidade});
  }
  // Walks the form's own record set, so the cursor moves for the form too; the last moveFirst puts
  // it back on the first row. A null sum gives an empty second half, as in "P3|".
  QStringList linhas() {
    QStringList l;
    db::RecordSet& rs = f->grafico->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + QLatin1Char('|') + rs[1].text();
    rs.moveFirst();
    return l;
  }
};

TEST_F(Consumograf, OpensWritesItsAccessAndNormalisesTheBoxesWithoutKeepingTheFocus) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Gráfico de Consumo de Materiais para Produção"));
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});
  EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(f->prnt, nullptr);
  EXPECT_EQ(f->t[0]->maxLength(), 10);

  struct Caso {
    const char* digitado;
    const char* fica;
    bool mensagem;
  };
  // Six digits get a four-digit year: 20 and 39 land in the 2000s, 75 in the 1900s. A full date is
  // kept without padding, letters are cleared silently, and only an impossible date such as
  // 31/02/2021 is cleared with a message.
  for (const Caso& c :
       {Caso{"010120", "01/01/2020", false}, Caso{"010175", "01/01/1975", false}, Caso{"010139", "01/01/2039", false},
        Caso{"1/2/2021", "1/2/2021", false}, Caso{"abc", "", false}, Caso{"31/02/2021", "", true}, Caso{"", "", false}}) {
    SCOPED_TRACE(c.digitado);
    if (c.mensagem) h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
    h.type(QStringLiteral("t(0)"), QString::fromLatin1(c.digitado));
    h.pressEnter();
    EXPECT_EQ(f->t[0]->text(), QString::fromLatin1(c.fica));
    EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));  // rule B: the focus goes on
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  }
}

TEST_F(Consumograf, SumsThePartsOfTheOrdersEnteredInThePeriodByPartCode) {
  ordem("000001", "05/03/2024");
  ordem("000002", "31/03/2024");
  ordem("000003", "01/04/2024");
  ordem("000004", "31/03/2024");
  // Later in the day on the last day falls outside the period.
  key(QStringLiteral("BNC4"))
      .execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTRADA] = ? WHERE [NUMERO RETIRADA] = ?"),
               {QDateTime(QDate(2024, 3, 31), QTime(14, 0)), QStringLiteral("000004")});
  peca("000001", "P2", 2);
  peca("000002", "P2", 3);
  peca("000001", "P1", 1.5);
  peca("000003", "P1", 10);  // entered after the period
  peca("000004", "P1", 10);  // 14:00 on the last day
  peca("999999", "P1", 10);  // no such order
  peca("000002", "P3", QVariant());
  abre();

  h.dialogs().expectMessage(QStringLiteral("Falta o Período!"));
  f->ver_Click();
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));

  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  f->t[0]->setText(QStringLiteral("01/03/2024"));
  f->ver_Click();
  EXPECT_EQ(f->t[1]->text(), QStringLiteral("01/03/2024"));  // one date is a one-day period
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // One part code only.
  h.dialogs().expectMessage(QStringLiteral("Apenas 1 Item Neste Período são Necessários de Pelo Menos 2!"));
  // Only order 000003 falls in these two days, so P1 is the single code found.
  f->t[0]->setText(QStringLiteral("01/04/2024"));
  f->t[1]->setText(QStringLiteral("02/04/2024"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  f->t[0]->setText(QStringLiteral("01/01/2024"));

  f->t[1]->setText(QStringLiteral("31/03/2024"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // P2 adds 2 from order 000001 and 3 from 000002; P1 keeps only 1.5 of its four rows. P3 has no
  // quantity, yet it still gets a row, with a null sum rather than 0.
  EXPECT_EQ(linhas(), (QStringList{"P1|1.5", "P2|5", "P3|"}));
  EXPECT_EQ(f->table1->model()->rowCount(), 3);
  // Labels use lower case and a decimal comma, unlike the record set's text; the null sum leaves a
  // trailing space.
  EXPECT_EQ(f->MSChart1->modelo().rotulos, (QStringList{"p1 1,5", "p2 5", "p3 "}));
  // The total is 1.5 + 5, with P3 adding nothing.
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024 Total : 6,5"));
  // The three earlier clicks that ended in a message left no audit entry.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), (QStringList{"Acessou ", "Gerou Grafico: 01/01/2024 a 31/03/2024, "}));
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Consumograf, DisplayMenuSetsTheKindsAndKeepsItsLegendMarkAndEscCloses) {
  abre();
  const char* itens[] = {"d2area", "d2bar", "d2comb", "d2line", "d2pie", "d3area", "d3bar", "d3comb", "d3line"};
  // Paired by index with itens, so both arrays must change together.
  const int tipos[] = {5, 1, 9, 3, 14, 4, 0, 8, 2};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(itens[i]);
    f->findChild<QAction*>(QString::fromLatin1(itens[i]))->trigger();
    EXPECT_EQ(f->MSChart1->modelo().tipo, tipos[i]);
  }
  f->legen->trigger();
  EXPECT_TRUE(f->legen->isChecked());
  // The display menu must not hang from the menu bar; it is reached by clicking the chart.
  for (QAction* a : f->findChild<QMenuBar*>()->actions()) EXPECT_NE(a->menu(), f->optvis);

  // One popup is queued for the three calls together.
  h.dialogs().expectPopup();
  f->MSChart1_MouseDown(1);
  f->MSChart1_MouseDown(4);
  f->MSChart1_MouseDown(2);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  h.type(QStringLiteral("t(0)"), QString());
  h.pressKey(Qt::Key_Escape);
  h.settle();
  EXPECT_FALSE(f->isVisible());
}

}  // namespace
