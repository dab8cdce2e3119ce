// The production and industrial production charts: the service-box rule
// and the units counted by type and capacity.

#include "charts_fixture.h"

namespace {

using testcharts::Producao;

TEST_F(Producao, ServiceBoxesFollowTheirRuleFromEachStartStateAndClick) {
  abre("grafic");
  struct Caso {
    const char* inicio;  // the ticked boxes, "-" for a clear one
    int clique;
    const char* fim;
  };
  const Caso casos[] = {
      {"0-----", 3, "------"}, {"------", 3, "---3--"}, {"-1----", 3, "---3--"}, {"------", 1, "01--45"},
      {"01--45", 1, "------"}, {"---3--", 0, "------"}, {"---3--", 1, "----45"}, {"---3--", 2, "------"},
      {"0-----", 2, "--2---"}, {"--2---", 2, "------"}, {"--2---", 1, "012-45"}, {"---3--", 4, "------"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.inicio) + " click " + std::to_string(c.clique));
    for (int i = 0; i < 6; ++i) {
      const QSignalBlocker quieto(f->ck[i]);
      f->ck[i]->setChecked(c.inicio[i] != '-');
    }
    f->ck[c.clique]->click();
    EXPECT_EQ(marcadas(), QString::fromLatin1(c.fim));
  }
}

TEST_F(Producao, CountsTheUnitsOfThePeriodByTypeAndCapacity) {
  abre("grafic");
  EXPECT_EQ(testsupport::acoesauditadas(QStringLiteral("Resumo")), QStringList{"Acessou "});
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Grafico Produção"));
  EXPECT_EQ(f->table1->model()->rowCount(), 0);
  struct Caso {
    const char* nome;
    std::function<void(charts::JanelaProducao&)> marca;
    QStringList rotulos;
  };
  const Caso casos[] = {
      {"recharges alone, approved, the main workshop", [](charts::JanelaProducao&) {}, {"CO2 - Total: 1", "PQS - Total: 3"}},
      {"by capacity",
       [](charts::JanelaProducao& j) { j.cap->setChecked(true); },
       {"CO2 6 - Total: 1", "PQS 4 - Total: 2", "PQS 6 - Total: 1"}},
      {"every service, both lines, by capacity",
       [](charts::JanelaProducao& j) {
         j.ck[3]->click();
         j.ck[3]->click();
         j.Check1->setChecked(true);
       },
       {"CO2 6 - Total: 3", "PQS 4 - Total: 3", "PQS 6 - Total: 1"}},
      {"the second line only", [](charts::JanelaProducao& j) { j.Check2->setChecked(false); }, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.marca(*f);
    if (c.rotulos.isEmpty())
      h.dialogs().expectMessage(QStringLiteral("Não Existem Dados Suficientes Neste Período Para Gerar o Grafico!"));
    f->ver_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(rotulos(), c.rotulos);
  }
  EXPECT_EQ(f->MSChart1->modelo().titulo,
            QStringLiteral("Gráfico de Entradas no Período de 01/03/2024 à 31/03/2024 (Aprovados) \r"));

  // Neither line is refused and leaves the chart as it was.
  f->Check1->setChecked(false);
  h.dialogs().expectMessage(QStringLiteral("Marque Incluir Industrial ou Incluir Produção P1!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(rotulos().isEmpty());

  f->Check2->setChecked(true);
  f->ck[3]->click();
  h.dialogs().expectMessage(QStringLiteral("Marque uma opção no Quadro abaixo!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Producao, TheIndustrialChartCountsTheMainWorkshopAndAsksThePeriodWhenTheBoxesHoldNone) {
  abre("grafico");
  EXPECT_TRUE(f->Check1->isHidden());
  f->ck[3]->click();
  f->ck[3]->click();
  f->ver_Click();
  EXPECT_EQ(rotulos(), (QStringList{"CO2 - Total: 3", "PQS - Total: 3"}));
  EXPECT_EQ(f->MSChart1->modelo().rodape, QStringLiteral("Exame Realizado em 03/05/2024"));

  // Rejected units.
  f->opt[1]->setChecked(true);
  h.dialogs().expectMessage(QStringLiteral("Não Existem Dados Suficientes Neste Período Para Gerar o Grafico!"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  // Without both dates the period dialog is asked; leaving it ends silently.
  f->t[1]->clear();
  h.dialogs().expectModal(QStringLiteral("DATAINC"));
  f->ver_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->t[1]->text(), QString());
}

}  // namespace
