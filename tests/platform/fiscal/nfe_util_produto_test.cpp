// The component's item groups: the product group in the layout's order,
// the import declaration with its addition, the import tax and the export
// group.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/db/money.h"
#include "platform/fiscal/campo_xml.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/document.h"

namespace {

// As parse's result is used without a check, an invalid literal has no amount to return.
db::Money dinheiro(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// The names of the root's child elements, in order.
QStringList filhos(const QString& grupo) {
  // The children of nested groups such as DI do not show up in this list. They are checked by
  // reading that group by itself.
  const xml::Document d = xml::Document::read(grupo.toUtf8());
  QStringList nomes;
  for (const xml::Element& e : d.root().children()) nomes << e.name();
  return nomes;
}

// One item line whose defaults form a simple sale: 3 units at 20 make the 60 of vProd. The other
// amounts start at zero and the texts without a default are empty, so a test sets only the values
// it is about.
struct Linha {
  QString cProd = QStringLiteral("EXT004"), cEAN, xProd = QStringLiteral("EXTINTOR PO 4KG"), NCM = QStringLiteral("84241000"),
          CEST;
  int CFOP = 5102;
  QString uCom = QStringLiteral("UN");
  double q = 3, vUn = 20;
  db::Money vProd = dinheiro("60"), vFrete, vSeg, vDesc, vOutro;
  QString DI, xPed;
  int nItemPed = 0;
};

// Passes one line to either form of the product method. Only produtoNT2015003 has a place for the
// CEST. Code, unit, quantity and price are each passed twice, as the sold and the taxed unit are
// the same here.
QString produto(nfe::Util& u, const Linha& l, bool comcest = true) {
  if (comcest)
    return u.produtoNT2015003(l.cProd, l.cEAN, l.xProd, l.NCM, {}, l.CEST, {}, l.CFOP, l.uCom, l.q, l.vUn, l.vProd, l.cEAN,
                              l.uCom, l.q, l.vUn, l.vFrete, l.vSeg, l.vDesc, l.vOutro, 1, l.DI, {}, {}, l.xPed, l.nItemPed, {});
  return u.produto310(l.cProd, l.cEAN, l.xProd, l.NCM, {}, {}, l.CFOP, l.uCom, l.q, l.vUn, l.vProd, l.cEAN, l.uCom, l.q, l.vUn,
                      l.vFrete, l.vSeg, l.vDesc, l.vOutro, 1, l.DI, {}, {}, l.xPed, l.nItemPed, {});
}

TEST(NfeProdUtil, TheProductGroupFollowsTheLayoutsOrder) {
  nfe::Util u;
  // Every optional value the helper can pass is filled, so the list below shows the place of each
  // of them.
  Linha l;
  l.cEAN = QStringLiteral("7891234567895");
  l.CEST = QStringLiteral("2803800");
  l.vFrete = dinheiro("3.33");
  l.vSeg = dinheiro("3.3333");
  l.vDesc = dinheiro("1.5");
  l.vOutro = dinheiro("2");
  // The declaration is built by the component as well, with the addition from adi nested in it,
  // and then goes into the product as finished text.
  l.DI = u.DI310(QStringLiteral("2312345678"), QStringLiteral("2024-03-15"), QStringLiteral("SANTOS"), QStringLiteral("SP"),
                 QStringLiteral("2024-03-15"), 1, 0, 1, QStringLiteral("00000000000000"), QStringLiteral("00"),
                 QStringLiteral("EXP01"), u.adi(12, 3, QStringLiteral("0"), 0));
  l.xPed = QStringLiteral("PED-77");
  l.nItemPed = 7;
  const QString g = produto(u, l);
  EXPECT_EQ(filhos(g), QStringList({"cProd",  "cEAN",   "xProd",    "NCM",   "CEST",  "CFOP",    "uCom",   "qCom",
                                    "vUnCom", "vProd",  "cEANTrib", "uTrib", "qTrib", "vUnTrib", "vFrete", "vSeg",
                                    "vDesc",  "vOutro", "indTot",   "DI",    "xPed",  "nItemPed"}));
  // Quantities have four decimals, unit prices ten and amounts two, so 3.3333 of insurance becomes
  // 3.33.
  EXPECT_EQ(testnfe::campo(g, "qCom"), QStringLiteral("3.0000"));
  EXPECT_EQ(testnfe::campo(g, "vUnCom"), QStringLiteral("20.0000000000"));
  EXPECT_EQ(testnfe::campo(g, "vProd"), QStringLiteral("60.00"));
  EXPECT_EQ(testnfe::campo(g, "vSeg"), QStringLiteral("3.33"));
  EXPECT_EQ(testnfe::campo(g, "indTot"), QStringLiteral("1"));

  // The state 00 passed after the CNPJ leaves no UFTerceiro, and the addition comes last.
  EXPECT_EQ(filhos(l.DI), QStringList({"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp", "vAFRMM", "tpIntermedio",
                                       "CNPJ", "cExportador", "adi"}));
  // With transport type 1 the freight charge is written even when it is zero.
  EXPECT_EQ(testnfe::campo(l.DI, "vAFRMM"), QStringLiteral("0.00"));
}

TEST(NfeProdUtil, AbsentValuesTakeTheLayoutsFormOrAreLeftOut) {
  nfe::Util u;
  Linha l;
  // An empty NCM is not left out like other empty values but written as 00, just as a missing bar
  // code becomes SEM GTIN in both of its places.
  l.NCM.clear();
  l.xProd = QStringLiteral("RECARGA  ");
  // Both methods must treat absent values alike, so the same list is expected with and without the
  // CEST parameter.
  for (bool comcest : {true, false}) {
    const QString g = produto(u, l, comcest);
    EXPECT_EQ(filhos(g), QStringList({"cProd", "cEAN", "xProd", "NCM", "CFOP", "uCom", "qCom", "vUnCom", "vProd", "cEANTrib",
                                      "uTrib", "qTrib", "vUnTrib", "indTot"}))
        << comcest;
    EXPECT_EQ(testnfe::campo(g, "cEAN"), QStringLiteral("SEM GTIN"));
    EXPECT_EQ(testnfe::campo(g, "cEANTrib"), QStringLiteral("SEM GTIN"));
    EXPECT_EQ(testnfe::campo(g, "NCM"), QStringLiteral("00"));
    // The two blanks at the end of the description are removed.
    EXPECT_EQ(testnfe::campo(g, "xProd"), QStringLiteral("RECARGA"));
  }
  l.CEST = QStringLiteral("2803800");
  EXPECT_FALSE(testnfe::tem(produto(u, l, false), "CEST"));
  // The accent and the markup characters must survive writing and reading, which needs both UTF-8
  // and escaping.
  l.xProd = QStringLiteral("PÓ <ABC> & CIA");
  EXPECT_EQ(testnfe::campo(produto(u, l), "xProd"), QStringLiteral("PÓ <ABC> & CIA"));
}

TEST(NfeProdUtil, TheDeclarationsPartyAndAdditionTakeTheLayoutsForms) {
  nfe::Util u;
  // Varies the party, its state, the transport type and the freight charge, and keeps the rest of
  // the declaration fixed.
  const auto di = [&](const QString& cnpj, const QString& uf, qint16 via, double afrmm) {
    return u.DI310(QStringLiteral("2312345678"), QStringLiteral("2024-03-15"), QStringLiteral("SANTOS"), QStringLiteral("SP"),
                   QStringLiteral("2024-03-16"), via, afrmm, 2, cnpj, uf, QStringLiteral("EXP01"),
                   u.adi(0, 1, QStringLiteral("FAB9"), 0));
  };
  // Eleven digits are taken as a CPF, fourteen characters as a CNPJ, with or without letters.
  const QString cpf = di(QStringLiteral("12345678909"), QStringLiteral("RJ"), 4, 0);
  EXPECT_EQ(testnfe::campo(cpf, "CPF"), QStringLiteral("12345678909"));
  EXPECT_FALSE(testnfe::tem(cpf, "CNPJ"));
  // With transport type 4 a charge of zero is left out, in contrast to type 1.
  EXPECT_FALSE(testnfe::tem(cpf, "vAFRMM"));
  EXPECT_EQ(testnfe::campo(cpf, "UFTerceiro"), QStringLiteral("RJ"));
  // An addition number of zero and a discount of zero both leave out their elements.
  EXPECT_EQ(filhos(u.adi(0, 1, QStringLiteral("FAB9"), 0)), QStringList({"nSeqAdic", "cFabricante"}));

  const QString cnpj = di(QStringLiteral("12ABC34501DE35"), QString(), 7, 12.345);
  EXPECT_EQ(testnfe::campo(cnpj, "CNPJ"), QStringLiteral("12ABC34501DE35"));
  EXPECT_FALSE(testnfe::tem(cnpj, "UFTerceiro"));
  // The charge is a double, and the double nearest to 12.345 lies slightly above it, so it rounds
  // to 12.35. As a Money the same figure gives 12.34, as the import tax shows.
  EXPECT_EQ(testnfe::campo(cnpj, "vAFRMM"), QStringLiteral("12.35"));
  // Without a party neither its element nor an empty one is written.
  EXPECT_FALSE(testnfe::tem(di(QString(), QString(), 1, 0), "CNPJ"));

  const QString adicao = u.adi(12, 3, QStringLiteral("0"), 1.5);
  EXPECT_EQ(filhos(adicao), QStringList({"nAdicao", "nSeqAdic", "cFabricante", "vDescDI"}));
  EXPECT_EQ(testnfe::campo(adicao, "vDescDI"), QStringLiteral("1.50"));
}

TEST(NfeProdUtil, ImportTaxAndExportGroups) {
  nfe::Util u;
  // The arguments are not in the order of the elements: the IOF of 0.38 is the third and the
  // import tax the fourth, while vII is written before vIOF.
  const QString ii = u.II(dinheiro("100"), dinheiro("5"), dinheiro("0.38"), dinheiro("12.345"));
  EXPECT_EQ(filhos(ii), QStringList({"vBC", "vDespAdu", "vII", "vIOF"}));
  EXPECT_EQ(testnfe::campo(ii, "vII"), QStringLiteral("12.34"));
  EXPECT_EQ(testnfe::campo(ii, "vIOF"), QStringLiteral("0.38"));
  // All four amounts are required, so zeros are written and not left out.
  EXPECT_EQ(testnfe::campo(u.II({}, {}, {}, {}), "vBC"), QStringLiteral("0.00"));

  // The place of dispatch is optional and follows the place of export when it is given.
  const QString exporta = u.exporta310(QStringLiteral("SP"), QStringLiteral("PORTO DE SANTOS"), {});
  EXPECT_EQ(filhos(exporta), QStringList({"UFSaidaPais", "xLocExporta"}));
  EXPECT_EQ(filhos(u.exporta310(QStringLiteral("SP"), QStringLiteral("SANTOS"), QStringLiteral("CAMPINAS"))),
            QStringList({"UFSaidaPais", "xLocExporta", "xLocDespacho"}));
}

}  // namespace
