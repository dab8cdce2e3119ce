// The six chart windows' shared opening, date rules, box limit and Esc.

#include "charts_fixture.h"

namespace {

class SeisJanelas : public testcharts::Janelas {
 protected:
  // The base set-up runs first, then the schemas of the four modules, and the program tables last.
  void SetUp() override {
    Janelas::SetUp();
    install([](db::Schema& sc) {
      workshop::declareSchema(sc);
      registers::declareSchema(sc);
      staff::declareSchema(sc);
      security::declareSchema(sc);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("GASTOS POR CUSTO")},
                                       {QStringLiteral("mestre1"), QStringLiteral("MOVIMENTO ESTOQUE")}});
  }
};

// Runs one script over all six windows; the table holds what differs between them.
TEST_F(SeisJanelas, EachWindowWritesItsAccessNormalisesItsBoxesByItsRuleAndClosesOnEsc) {
  struct Caso {
    const char* nome;
    const char* aoabrir;  // the caption the access row names
    bool regraA;          // an invalid date keeps the focus
    // A value of -1 means that the opening columns are not checked for that window.
    int colunas;          // the grid's opening columns
    QStringList barra;    // the menu bar's titles
    bool legenda;         // "Legenda" switches the legend
    bool imprime;         // the display menu has "Imprimir"
  };
  const QStringList duas{"Opções", "&?"};
  const Caso casos[] = {
      {"grafic", "Resumo", true, -1, duas, true, true},
      {"grafico", "Grafico de Produção Industrial", true, -1, duas, true, true},
      {"GRAFMANG", "Grafico de Mangueiras", true, -1, {"Opções", "optvis", "&?"}, true, true},
      {"gracusto", "Grafico de Gastos por Custo", false, 6, {"&Opções", "&?"}, true, true},
      {"consumograf", "Gráfico de Consumo de Materiais para Produção", false, 0, {"&Opções", "&?"}, false, false},
      {"grafvendas", "Grafico de Vendas P1", true, -1, duas, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The second opening shows that nothing is left over from the first. The audit list is
    // compared whole, so it must hold one access row per opening and no other action.
    for (int vez = 1; vez <= 2; ++vez) {
      auto& f = static_cast<charts::JanelaGrafico&>(h.open(QString::fromLatin1(c.nome)));
      EXPECT_EQ(testsupport::acoesauditadas(QString::fromUtf8(c.aoabrir)), QStringList(vez, QStringLiteral("Acessou ")));
      EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
      EXPECT_EQ(f.table1->model()->rowCount(), 0);
      QStringList barra;
      for (QAction* a : f.findChild<QMenuBar*>()->actions()) barra << a->text();
      EXPECT_EQ(barra, c.barra);
      EXPECT_EQ(f.prnt != nullptr, c.imprime);
      // The first use of "Legenda" clears its mark and hides the legend where it acts.
      f.legen->trigger();
      // Where the legend cannot be switched, the mark stays on and the legend stays visible.
      EXPECT_EQ(f.legen->isChecked(), !c.legenda);
      EXPECT_EQ(f.MSChart1->chart()->legend()->isVisible(), !c.legenda);
      if (c.colunas >= 0) {
        EXPECT_EQ(f.table1->model()->columnCount(), c.colunas);
      }
      struct Digitado {
        const char* texto;
        const char* fica;
      };
      // Two-digit years split between centuries: 20 and 39 become 2020 and 2039, while 75 becomes
      // 1975. A year typed with four digits is kept.
      for (const Digitado& d : {Digitado{"010120", "01/01/2020"}, Digitado{"010175", "01/01/1975"},
                                Digitado{"010139", "01/01/2039"}, Digitado{"01012021", "01/01/2021"}}) {
        h.type(QStringLiteral("t(0)"), QString::fromLatin1(d.texto));
        h.pressEnter();
        EXPECT_EQ(f.t[0]->text(), QString::fromLatin1(d.fica));
        EXPECT_EQ(h.focusedName(), QStringLiteral("t(1)"));
      }
      // The message is announced before the typing, because the dialog appears while Enter is
      // being handled.
      h.dialogs().expectMessage(QStringLiteral("Data Inválida!"));
      h.type(QStringLiteral("t(0)"), QStringLiteral("31/02/2021"));
      h.pressEnter();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      // The box is emptied under both rules, and the focus alone tells them apart: it stays on
      // t(0) or moves on to t(1).
      EXPECT_EQ(f.t[0]->text(), QString());
      EXPECT_EQ(h.focusedName(), c.regraA ? QStringLiteral("t(0)") : QStringLiteral("t(1)"));
      h.type(QStringLiteral("t(1)"), QStringLiteral("12345678901"));
      // Eleven characters are typed and ten stay, the length of dd/mm/yyyy.
      EXPECT_EQ(f.t[1]->text().size(), 10);
      // Emptied so that Esc is tried without an unfinished date in the box.
      h.type(QStringLiteral("t(1)"), QString());
      h.pressKey(Qt::Key_Escape);
      h.settle();
      EXPECT_FALSE(f.isVisible());
    }
  }
}

}  // namespace
