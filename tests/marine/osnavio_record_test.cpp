// The ship service orders: the header saved under its number or as a new
// order, the lines one per serial number and numbered after the highest,
// the deletion of an order with its lines, and the audit of a line deleted.

#include "marine/osnavio_record.h"

#include "marine_fixture.h"
#include "platform/db/record_set.h"

namespace {

using testmarine::Marinha;

// Checks the stored ship service orders and their lines without the screen, all through bnc5. An
// order is saved first, since its number ties the lines to it. The tests then save again, read
// back or delete, and count the rows left. Deletion is tested both when it succeeds and when the
// database refuses it.
class OrdemServico : public Marinha {
 protected:
  int linhas(int numero) {
    return conta(QStringLiteral("SELECT COUNT(*) FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?"), {numero});
  }
  // The number is left empty, so each call makes another order and returns its number.
  int nova() {
    marine::CabecalhoOS c;
    c.cliente = QStringLiteral("00007");
    c.navio = QStringLiteral("3");
    c.tipogas = QStringLiteral("CO2");
    c.capacidade = QStringLiteral("45.4 KG");
    c.data = QStringLiteral("10/05/2024");
    return marine::gravaosnavio(bnc5(), c).numero;
  }
  static marine::LinhaOS linha(const char* serie, const char* tara) {
    marine::LinhaOS l;
    l.serie = QString::fromLatin1(serie);
    l.tara = QString::fromLatin1(tara);
    return l;
  }
};

TEST_F(OrdemServico, TheHeaderKeepsItsNumberAndANumberNotInUseMakesANewOrder) {
  const int n = nova();
  ASSERT_GT(n, 0);
  marine::CabecalhoOS c = *marine::leosnavio(bnc5(), n);
  EXPECT_EQ(c.data, QStringLiteral("10/05/2024"));
  EXPECT_EQ(c.navio, QStringLiteral("3"));
  // The header read back carries its number, which is why this save changes order n instead of
  // making another.
  c.tipogas = QStringLiteral("N2");
  // An impossible date empties the stored one here, whereas the withdrawal order's header keeps
  // its old date.
  c.data = QStringLiteral("31/02/2024");  // no date: none stored
  EXPECT_EQ(marine::gravaosnavio(bnc5(), c).numero, n);
  c = *marine::leosnavio(bnc5(), n);
  EXPECT_EQ(c.tipogas, QStringLiteral("N2"));
  EXPECT_TRUE(c.data.isEmpty());
  // 999 belongs to no order, so it is not adopted: the save makes a new order under a number of
  // its own, and callers have to take the number returned.
  c.numero = QStringLiteral("999");
  const int outra = marine::gravaosnavio(bnc5(), c).numero;
  EXPECT_NE(outra, 999);
  EXPECT_NE(outra, n);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios]")), 2);
  EXPECT_FALSE(marine::leosnavio(bnc5(), 999));
}

TEST_F(OrdemServico, ALineIsItsSerialAndNewLinesAreNumberedAfterTheHighest) {
  const int n = nova();
  const int outra = nova();
  marine::gravalinhaos(bnc5(), n, linha("S1", "10"));
  marine::gravalinhaos(bnc5(), n, linha("S2", "11"));
  // S1 keeps item 1 and its tara goes from 10 to 12; S2 stays item 2.
  marine::gravalinhaos(bnc5(), n, linha("S1", "12"));  // the same serial: changed
  // The same serial in another order is a separate line, which must also survive the deletion of
  // S1 from the first order.
  marine::gravalinhaos(bnc5(), outra, linha("S1", "13"));
  EXPECT_EQ(linhas(n), 2);
  db::RecordSet rs = bnc5().query(
      QStringLiteral("SELECT [numero de serie], item, tara FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ? ORDER BY item"),
      {n});
  QStringList l;
  // Joins serial, item and tara, as in S1:1:12, so one comparison covers the values and their
  // order.
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text() + u':' + rs[1].text() + u':' + rs[2].text();
  EXPECT_EQ(l, (QStringList{QStringLiteral("S1:1:12"), QStringLiteral("S2:2:11")}));

  marine::excluilinhaos(bnc5(), n, QStringLiteral("S1"), QStringLiteral("Ordem Serviço de Navios"));
  EXPECT_EQ(linhas(n), 1);
  EXPECT_EQ(linhas(outra), 1);
  EXPECT_EQ(acoes(QStringLiteral("Ordem Serviço de Navios")), QStringList{QStringLiteral("Excluiu : S1, ")});
}

TEST_F(OrdemServico, DeletingAnOrderTakesItsLinesOrNothing) {
  const int n = nova();
  marine::gravalinhaos(bnc5(), n, linha("S1", "10"));
  // Makes the database refuse the deletion of the order row itself, so the deletion fails partway.
  testsupport::recusaescrita(database(), QStringLiteral("mestre4"), QStringLiteral("ordem servico navios"),
                             {QStringLiteral("DELETE")});
  EXPECT_ANY_THROW(marine::excluiosnavio(bnc5(), n));
  // The line has to be there still: an order left without its lines would mean the deletion was
  // not undone as a whole.
  EXPECT_EQ(linhas(n), 1);
  EXPECT_TRUE(marine::leosnavio(bnc5(), n));
}

TEST_F(OrdemServico, DeletingAnOrderTakesItsLines) {
  const int n = nova();
  marine::gravalinhaos(bnc5(), n, linha("S1", "10"));
  EXPECT_TRUE(marine::excluiosnavio(bnc5(), n));
  // The second call finds no order and returns false rather than throwing.
  EXPECT_FALSE(marine::excluiosnavio(bnc5(), n));
  EXPECT_EQ(linhas(n), 0);
  EXPECT_FALSE(marine::leosnavio(bnc5(), n));
}

}  // namespace
