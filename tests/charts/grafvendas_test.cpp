// The sales chart: the region list, the salesman asked, and the items
// grouped by salesman, region and product.

#include "charts_fixture.h"

namespace {

// Exercises the three groupings of the sales chart over one small set of orders and items. The
// salesman grouping first refreshes the copied salesmen through two procedures and then asks for a
// code, while the region grouping relies on the combo and the product grouping needs neither. Each
// press of ver_Click rebuilds the labels that rotulos() reads from MSChart1. Answers and messages
// must be queued before the press, since the dialogs open while it runs.
class Grafvendas : public testcharts::Janelas {
 protected:
  charts::grafvendas* f = nullptr;
  std::shared_ptr<QStringList> chamadas = std::make_shared<QStringList>();

  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      sales::declareSchema(sc);
      finance::declareSchema(sc);
      secondline::declareSchema(sc);
      staff::declareSchema(sc);
      security::declareSchema(sc);
    });
    secondline::registerProcedures(db::procedures());
    // The recorder follows the registration of the procedures, and its list shows whether a
    // grouping touched the copied salesmen at all.
    testsupport::gravachamadas({{"mestre4", "EXCLUI_VENDEDOR"}, {"mestre1", "ANEXAR_VENDEDOR"}}, chamadas);
    testsupport::concede(QStringLiteral("grafvendas"));
    testsupport::umvendedor(QStringLiteral("12"), QStringLiteral("RUI"));
    testsupport::umvendedor(QStringLiteral("7"), QStringLiteral("LIA"));
    const db::Connection& bnc5 = key(QStringLiteral("BNC5"));
    // One region is null. The combo is still expected to hold three lines: a blank one, then NORTE
    // and SUL in alphabetical order.
    bnc5.execute(QStringLiteral("INSERT INTO REGIOES (regiao) VALUES ('SUL'), ('NORTE'), (NULL)"));
    // An item has no region of its own; it is reached through the customer code, P1 for SUL and P2
    // for NORTE.
    bnc5.execute(
        QStringLiteral("INSERT INTO [CADASTRO DE POSTOS] ([CODIGO DO CLIENTE], REGIAO) VALUES ('P1', 'SUL'), ('P2', 'NORTE')"));
    pedido("A", QDate(2024, 3, 5), "00012");
    // Dated on the last day of the period, so the end date has to be included for its items to
    // count.
    pedido("B", QDate(2024, 3, 31), "00007");
    pedido("C", QDate(2024, 4, 1), "00012");  // after the period
    item("A", "EXT", 2, "V", "00012", "P1");
    item("A", "EXT", 3, "T", "00012", "P1");
    item("A", "MAN", 1.5, "V", "00012", "P2");
    item("B", "EXT", 4, "V", "00012", "P1");  // the item's salesman is not the order's
    item("B", "CIL", -1, "V", "00007", "P1");
    // The large quantity would stand out in any total if an order of April slipped into the March
    // period.
    item("C", "EXT", 50, "V", "00012", "P1");
  }
  // The second line's orders and items as its closing writes them; the
  // tests write only the columns the charts read.
  void pedido(const char* codigo, const QDate& emissao, const char* vendedor) {
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [DADOS PEDIDOS] (CODIGO, [DATADE EMISSAO], VENDEDOR) VALUES (?, ?, ?)"),
                 {QString::fromLatin1(codigo), QDateTime(emissao, QTime(0, 0)), QString::fromLatin1(vendedor)});
  }
  void item(const char* pedido, const char* produto, double quantidade, const char* movimento, const char* vendedor,
            const char* posto) {
    key(QStringLiteral("BNC5"))
        .execute(QStringLiteral("INSERT INTO [PRODUTOS DOS PEDIDOS] ([CODIGO DO PEDIDO], [CODIGO DO PRODUTO], QUANTIDADE, "
                                "[TIPO DE MOVIMENTO], VENDEDOR, [CODIGO DO CLIENTE]) VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString::fromLatin1(pedido), QString::fromLatin1(produto), quantidade, QString::fromLatin1(movimento),
                  QString::fromLatin1(vendedor), QString::fromLatin1(posto)});
  }
  void abre() {
    f = static_cast<charts::grafvendas*>(&h.open(QStringLiteral("grafvendas")));
    f->t[0]->setText(QStringLiteral("01/03/2024"));
    f->t[1]->setText(QStringLiteral("31/03/2024"));
  }
  // Queues one answer for one prompt, so a code that is asked for twice needs two calls before the
  // press.
  void pede(const char* digitado) {
    h.dialogs()
        .expectInput(QStringLiteral("Entre o Código do Vendedor\rDeixe em Branco Para Cancelar"))
        .answer(QString::fromLatin1(digitado));
  }
  QStringList rotulos() { return f->MSChart1->modelo().rotulos; }
};

TEST_F(Grafvendas, OpensWithItsRegionListHiddenAndShowsItForTheRegionGrouping) {
  abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico de Vendas P1"));
  EXPECT_TRUE(f->opg[0]->isChecked());
  EXPECT_TRUE(f->CK[0]->isChecked());
  ASSERT_EQ(f->Combo1->count(), 3);
  EXPECT_EQ(f->Combo1->itemText(0), QString());
  EXPECT_EQ(f->Combo1->itemText(1), QStringLiteral("NORTE"));
  EXPECT_EQ(f->Combo1->itemText(2), QStringLiteral("SUL"));
  EXPECT_TRUE(f->Combo1->isHidden());
  h.click(QStringLiteral("opg(1)"));
  EXPECT_FALSE(f->Combo1->isHidden());
  // A region is chosen before the combo is hidden, to show that hiding it does not lose the
  // choice.
  f->Combo1->setCurrentIndex(2);
  h.click(QStringLiteral("opg(2)"));
  EXPECT_TRUE(f->Combo1->isHidden());
  h.click(QStringLiteral("opg(1)"));
  EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("SUL"));

  // Rule A: a box that is no date is emptied and keeps the focus.
  h.type(QStringLiteral("t(0)"), QStringLiteral("abc"));
  h.pressEnter();
  EXPECT_EQ(f->t[0]->text(), QString());
  EXPECT_EQ(h.focusedName(), QStringLiteral("t(0)"));
}

TEST_F(Grafvendas, BySalesmanAsksTheCodeUntilOneIsFoundAfterCopyingTheSalesmen) {
  abre();
  // Answers and messages pair up by index, so both lists of a case need the same length.
  struct Caso {
    std::vector<const char*> digitados;
    QStringList mensagens;
  };
  const Caso cancelados[] = {
      {{"abc"}, {"Operação Cancelada!"}},
      {{"0"}, {"Operação Cancelada!"}},
      {{"99", ""}, {"Vendedor não Cadastrado, Operação Cancelada!", "Operação Cancelada!"}},
  };
  for (const Caso& c : cancelados) {
    SCOPED_TRACE(c.digitados.front());
    chamadas->clear();
    // For 99 the window reports an unknown salesman and asks again, and the blank second answer
    // cancels. Text that is no number and 0 cancel at once.
    for (size_t i = 0; i < c.digitados.size(); ++i) {
      pede(c.digitados[i]);
      h.dialogs().expectMessage(c.mensagens[int(i)]);
    }
    f->ver_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The copy is emptied and refilled once per press, before the first prompt: a cancelled press
    // has run both calls, and asking again does not repeat them.
    EXPECT_EQ(*chamadas, (QStringList{"EXCLUI_VENDEDOR@BNC5()", "ANEXAR_VENDEDOR@BNC()"}));
  }
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});

  // "12" is 00012; the items of that salesman, sales only, then every movement.
  pede("12");
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The sales of EXT are 2 in order A and 4 in order B, giving 6. Order B belongs to another
  // salesman, but this grouping goes by the salesman on the item.
  EXPECT_EQ(rotulos(), (QStringList{"6 ext", "1,5 man"}));
  EXPECT_EQ(f->MSChart1->modelo().titulo, QStringLiteral("Gráfico de Vendas no Período de 01/03/2024 à 31/03/2024"));
  h.click(QStringLiteral("CK(3)"));
  pede("12");
  f->ver_Click();
  // With every movement taken, the 3 of movement T forms its own group beside the 6 of movement V
  // instead of raising it to 9.
  EXPECT_EQ(rotulos(), (QStringList{"3 ext", "6 ext", "1,5 man"}));
  // The quantities add up to 10.5 (3 + 6 + 1.5), and the footer shows the total without its
  // fraction.
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024 Total de Equipamentos:  10"));

  // The audit row is written before the rows are looked at, so also when none is found.
  f->t[0]->setText(QStringLiteral("01/01/2024"));
  f->t[1]->setText(QStringLiteral("02/01/2024"));
  pede("7");
  h.dialogs().expectMessage(QStringLiteral("Não Há dados neste periodo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // One row for opening the window and three for the generations that got a valid code, the empty
  // one included; the cancelled presses added none.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()).size(), 4);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Grafvendas, ByRegionAndByProductGroupTheItemsOfThePeriod) {
  abre();
  h.click(QStringLiteral("opg(1)"));
  h.dialogs().expectMessage(QStringLiteral("Selecione uma Regiao por Favor!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.focusedName(), QStringLiteral("Combo1"));

  f->Combo1->setCurrentIndex(2);  // SUL
  f->ver_Click();
  // SUL takes the items of P1 whoever sold them: EXT is 2 + 4, and the negative CIL is kept. MAN
  // went to P2 in NORTE.
  EXPECT_EQ(rotulos(), (QStringList{"-1 cil", "6 ext"}));
  h.click(QStringLiteral("CK(3)"));
  f->ver_Click();
  // Here the movements are summed together, 2 + 3 + 4 = 9, unlike the salesman grouping, which
  // keeps them apart.
  EXPECT_EQ(rotulos(), (QStringList{"-1 cil", "9 ext"}));

  // By product: one group per movement and the order's salesman, groups above zero only.
  h.click(QStringLiteral("opg(2)"));
  f->ver_Click();
  // The 4 of order B now stands under 00007, the salesman of the order, though the item names
  // 00012. CIL at -1 is dropped for not being above zero.
  EXPECT_EQ(rotulos(), (QStringList{"EXT 3: 00012", "EXT 4: 00007", "EXT 2: 00012", "MAN 1,5: 00012"}));
  h.click(QStringLiteral("CK(1)"));
  f->ver_Click();
  EXPECT_EQ(rotulos(), (QStringList{"EXT-T: 3: 00012"}));
  EXPECT_TRUE(chamadas->isEmpty());
  // Neither of these groupings writes an audit row for its generations, so only the opening is
  // recorded.
  EXPECT_EQ(testsupport::acoesauditadas(f->windowTitle()), QStringList{"Acessou "});
}

}  // namespace
