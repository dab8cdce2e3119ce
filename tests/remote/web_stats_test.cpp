// The statistics of the hand-held orders: worked out per day on the
// central server for the company's rows only, staged locally and printed
// through the template "Estatistica".

#include <gtest/gtest.h>

#include "central_fixture.h"
#include "remote/web_stats_record.h"
#include "support/held_lock.h"
#include "support/printed_text.h"

namespace testcentral {
namespace {

class WebStats : public Central {
 protected:
  void SetUp() override {
    Central::SetUp();
    const QDateTime dia10(QDate(2024, 3, 10), QTime(0, 0)), dia12(QDate(2024, 3, 12), QTime(0, 0));
    for (const char* total : {"0", "0", "100", "50.5", "-5"}) pedido({.data = dia10, .liquido = QString::fromLatin1(total)});
    pedido({.data = dia12, .liquido = QStringLiteral("30")});
    pedido({.data = dia12, .liquido = QStringLiteral("30"), .consultor = QStringLiteral("00009")});
    pedido({.empresa = kOutra, .data = dia12, .liquido = QStringLiteral("10")});
    pedido({.data = QDateTime(QDate(2024, 1, 2), QTime(0, 0)), .liquido = QStringLiteral("10")});
    // Another company's statistics, which a run never touches.
    central().execute(QStringLiteral("INSERT INTO quilmar1.estatistica (data, consultor, Quantidade, empresa, media) "
                                     "VALUES (?, '00001', 7, ?, 0)"),
                      {dia12, kOutra});
  }
  std::vector<remote::LinhaEstatistica> calcula(const QDate& de, const QDate& ate) {
    return remote::calculaestatistica(central(), common::empresa().cnpjempresa, QStringLiteral("00002"), de, ate);
  }
};

TEST_F(WebStats, EachDayHasItsZeroAndItsPositiveRowForTheCompanyOnly) {
  const std::vector<remote::LinhaEstatistica> l = calcula(QDate(2024, 3, 1), QDate(2024, 3, 15));
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].data, QDate(2024, 3, 12));
  EXPECT_EQ(l[0].quantidade, 1);
  EXPECT_EQ(l[0].media, *db::Money::parse(QStringLiteral("30")));
  EXPECT_EQ(l[1].data, QDate(2024, 3, 10));
  EXPECT_EQ(l[1].quantidade, 2);
  EXPECT_EQ(l[1].media, db::Money());
  EXPECT_EQ(l[2].quantidade, 2);
  EXPECT_EQ(l[2].media, *db::Money::parse(QStringLiteral("75.25")));
  EXPECT_EQ(l[2].consultor, QStringLiteral("00002"));

  // A rerun replaces the company's rows; the other company's stay.
  EXPECT_EQ(calcula(QDate(2024, 3, 11), QDate(2024, 3, 12)).size(), 1u);
  EXPECT_EQ(contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.estatistica WHERE empresa = ?"), {kEmpresa}), 1);
  EXPECT_EQ(contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.estatistica WHERE empresa = ?"), {kOutra}), 1);
  // A period that starts after it ends finds nothing.
  EXPECT_TRUE(calcula(QDate(2024, 3, 12), QDate(2024, 3, 10)).empty());
}

// Two stations working out the company's statistics at once: the second
// waits for the first, then replaces its rows, leaving them once.
TEST_F(WebStats, TwoStationsWorkingThemOutAtOnceLeaveTheRowsOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "stations meet on the server";
  db::ConnectionSet outra;
  outra.adopt(servidor_->banco().connect());
  outra.define(QStringLiteral("CENTRAL"), central().catalog());
  outra.open(QStringLiteral("CENTRAL"));
  std::vector<remote::LinhaEstatistica> minhas;
  {
    db::Transaction segurada(*outra.database());
    remote::calculaestatistica(outra.get(QStringLiteral("CENTRAL")), common::empresa().cnpjempresa, QStringLiteral("00002"),
                               QDate(2024, 3, 1), QDate(2024, 3, 15));
    testsupport::SegundaEstacao esta([&] { minhas = calcula(QDate(2024, 3, 1), QDate(2024, 3, 15)); });
    EXPECT_TRUE(esta.esperabloqueio(*outra.database()));
    segurada.commit();
  }
  EXPECT_EQ(minhas.size(), 3u);
  EXPECT_EQ(contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.estatistica WHERE empresa = ?"), {kEmpresa}), 3);
}

TEST_F(WebStats, TheStagedRowsPrintWithThePeriod) {
  const std::vector<remote::LinhaEstatistica> l = calcula(QDate(2024, 3, 1), QDate(2024, 3, 15));
  key(QStringLiteral("BNC7"))
      .execute(QStringLiteral("INSERT INTO estatistica (data, consultor, media, quantidade) VALUES (NULL, 'VELHO', 0, 1)"));
  remote::copiaestatistica(key(QStringLiteral("BNC7")), l);
  EXPECT_EQ(int(db::toInteger(key(QStringLiteral("BNC7")).scalar(QStringLiteral("SELECT COUNT(*) FROM estatistica")))), 3);
  const QString texto = testsupport::textoimpresso(
      QStringLiteral("Estatistica"), {}, {}, {remote::formulaperiodo(QStringLiteral("01/03/2024"), QStringLiteral("15/03/2024"))});
  EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Pedidos ON-Line por Vendedor"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Período Inicial.: 01/03/2024 até ..: 15/03/2024"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("12/03/2024\\s+00002\\s+1\\s+30,00")))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("10/03/2024\\s+00002\\s+2\\s+75,25")))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("VELHO")));
}

TEST(WebStatsPeriod, ThePeriodSlotQuotesItsText) {
  EXPECT_EQ(remote::formulaperiodo(QStringLiteral("01/03/2024"), QStringLiteral("x' or '1")),
            QStringLiteral("PERI ='Período Inicial.: 01/03/2024 até ..: x'' or ''1'"));
}

}  // namespace
}  // namespace testcentral
