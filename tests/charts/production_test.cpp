// The production and industrial production charts: the service-box rule
// and the units counted by type and capacity.

#include "charts_fixture.h"
#include "support/final_rows.h"

namespace {

using testcharts::Producao;

// Each row as "TIPO|Quant|CAPACIDADE NORMAL", the type in upper case (the
// text that stands for a group whose types differ only in case is any of
// them, in either statement) and the count, with the name of its type
// unless told otherwise.
QStringList linhas(db::RecordSet& rs, bool tipodacontagem = true) {
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    QString r = rs[0].isNull() ? QStringLiteral("null") : rs[0].text().toUpper();
    r += u'|' + QString::number(rs[1].toInt());
    if (tipodacontagem) r += u' ' + QString::fromLatin1(rs[1].variant().typeName());
    if (rs.fieldCount() > 2) r += u'|' + (rs[2].isNull() ? QStringLiteral("null") : QString::number(rs[2].toDouble()));
    l << r;
  }
  return l;
}


// The rows of the units' count as the plain join of orders and units gives
// them, one look-up of the order rows per unit: the reference the chart's
// statement must agree with.
QStringList contagemdojoin(const db::Connection& bnc4, const charts::CriteriosProducao& c) {
  const QString data = c.entradas ? QStringLiteral("o.[DATA ENTRADA]") : QStringLiteral("o.[DATA FINALIZACAO]");
  const QString grupo = c.cap ? QStringLiteral("h.TIPO, h.[CAPACIDADE NORMAL]") : QStringLiteral("h.TIPO");
  QString sql = QStringLiteral("SELECT h.TIPO, COUNT(h.TIPO) AS Quant") +
                (c.cap ? QStringLiteral(", h.[CAPACIDADE NORMAL]") : QString()) +
                QStringLiteral(" FROM ORDEM o INNER JOIN [NOVA HIDRO] h ON o.[NUMERO RETIRADA] = h.[ORDEM RETIRADA] WHERE ") +
                data + QStringLiteral(" >= ? AND ") + data + QStringLiteral(" <= ? AND h.APROVADO = ?");
  db::Params params{QDateTime(c.periodo.de, QTime(0, 0)), QDateTime(c.periodo.ate, QTime(0, 0)), c.aprovados};
  if (c.industrial != c.p1) {
    sql += QStringLiteral(" AND o.[producao p1] = ?");
    params.push_back(c.p1);
  }
  if (!c.todos) {
    sql += QStringLiteral(" AND h.RECARGA = ? AND h.TESTE = ? AND h.[INSPEÇAO] = ? AND h.DECAPAGEM = ? AND h.PINTURA = ?");
    params << c.recargas << c.testes << c.inspecoes << c.decapagens << c.pinturas;
  }
  sql += QStringLiteral(" GROUP BY ") + grupo + QStringLiteral(" ORDER BY ") + grupo;
  db::RecordSet rs = bnc4.query(sql, params);
  return linhas(rs);
}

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

TEST_F(Producao, TheCountAgreesWithThePlainJoinOfOrdersAndUnitsForEveryChoice) {
  const db::Connection& bnc4 = key(QStringLiteral("BNC4"));
  // Beside the fixture's units: a number two orders carry, each unit of it
  // counting twice; units of no order; types differing in case, a null type
  // and a null capacity; finishing dates, one of them out of the period.
  bnc4.execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [DATA ENTRADA], [DATA FINALIZACAO], [producao p1]) "
                              "VALUES (?, ?, ?, ?)"),
               {QStringLiteral("000002"), QDateTime(QDate(2024, 3, 20), QTime(0, 0)),
                QDateTime(QDate(2024, 3, 25), QTime(0, 0)), false});
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE [NUMERO RETIRADA] IN (?, ?)"),
               {QDateTime(QDate(2024, 3, 15), QTime(0, 0)), QStringLiteral("000001"), QStringLiteral("000003")});
  bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE [NUMERO RETIRADA] = ?"),
               {QDateTime(QDate(2024, 4, 2), QTime(0, 0)), QStringLiteral("000004")});
  unidade("000002", "PQS", 4, true, {true, false, false, false, false});
  unidade("000002", "Pqs", 4, false, {true, true, false, false, false});
  unidade("000003", "co2", 6, false, {true, false, false, false, false});
  unidade("000001", nullptr, 6, true, {true, false, false, false, false});
  unidade("000001", "ap", std::nullopt, true, {false, false, true, false, false});
  unidade("000001", "ap", 10, true, {false, true, false, true, true});
  // A unit of no order, as an earlier version could store one.
  testsupport::comoantes(database(), [&] { unidade("999999", "pqs", 4, true, {true, false, false, false, false}); });

  struct Servicos {
    bool recargas, testes, inspecoes, todos, pinturas, decapagens;
  };
  const Servicos servicos[] = {{true, false, false, false, false, false},
                               {true, true, false, false, false, false},
                               {false, false, true, false, false, false},
                               {false, true, false, false, true, true},
                               {false, false, false, true, false, false}};
  const std::pair<bool, bool> linhasdaproducao[] = {{true, false}, {false, true}, {true, true}};  // industrial, P1
  int comlinhas = 0;
  for (const bool entradas : {true, false})
    for (const bool cap : {false, true})
      for (const auto& [industrial, p1] : linhasdaproducao)
        for (const bool aprovados : {true, false})
          for (const Servicos& v : servicos) {
            charts::CriteriosProducao c;
            c.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
            c.entradas = entradas;
            c.cap = cap;
            c.industrial = industrial;
            c.p1 = p1;
            c.aprovados = aprovados;
            c.recargas = v.recargas;
            c.testes = v.testes;
            c.inspecoes = v.inspecoes;
            c.todos = v.todos;
            c.pinturas = v.pinturas;
            c.decapagens = v.decapagens;
            SCOPED_TRACE(QStringLiteral("entradas %1 cap %2 industrial %3 p1 %4 aprovados %5 servicos %6%7%8%9%10%11")
                             .arg(entradas)
                             .arg(cap)
                             .arg(industrial)
                             .arg(p1)
                             .arg(aprovados)
                             .arg(v.recargas)
                             .arg(v.testes)
                             .arg(v.inspecoes)
                             .arg(v.todos)
                             .arg(v.pinturas)
                             .arg(v.decapagens)
                             .toStdString());
            db::DataControl grafico;
            ASSERT_TRUE(charts::buscaproducao(grafico, c));
            const QStringList esperadas = contagemdojoin(bnc4, c);
            EXPECT_EQ(linhas(grafico.recordset()), esperadas);
            if (!esperadas.isEmpty()) ++comlinhas;
          }
  EXPECT_GT(comlinhas, 60);  // most choices count something

  // The number two orders carry counts its units twice.
  charts::CriteriosProducao c;
  c.periodo = {QDate(2024, 3, 1), QDate(2024, 3, 31)};
  c.cap = true;
  db::DataControl grafico;
  charts::buscaproducao(grafico, c);
  EXPECT_EQ(linhas(grafico.recordset(), false), (QStringList{"null|0|6", "CO2|2|6", "PQS|4|4", "PQS|1|6"}));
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
