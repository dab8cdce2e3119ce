// The component's totals, transport, additional information, billing,
// payment and document groups.

#include <gtest/gtest.h>

#include "platform/db/money.h"
#include "platform/fiscal/campo_xml.h"
#include "platform/fiscal/nfe/util.h"

namespace {

// Amounts keep more than two decimals here, which lets the tests pass figures such as 7.125 and
// see how the component rounds them.
db::Money dinheiro(const char* texto) { return *db::Money::parse(QString::fromLatin1(texto)); }

// A key of 44 digits with model 65 in it, used for the document's Id and for the QR code.
const QString Chave = QStringLiteral("35260711111111000111650010000001231876543210");

TEST(NfeTotUtil, IcmsTotalsInLayoutOrderWithTheNewTotalsAtZero) {
  nfe::Util u;
  const db::Money z;
  // The relief of 1.2 comes after all the Money arguments but is written third. vFCP, vFCPST,
  // vFCPSTRet and vIPIDevol have no argument and are written as zero. vST shows the rounding to
  // the even cent, 7.125 to 7.12, and vNF is written as passed.
  const QString t = u.totalICMSNT2015003(dinheiro("100"), dinheiro("18"), dinheiro("120"), dinheiro("7.125"), dinheiro("100"),
                                         dinheiro("10"), dinheiro("1"), dinheiro("5"), z, dinheiro("4"), z, z, dinheiro("2"),
                                         dinheiro("116.12"), dinheiro("30.5"), 1.2, 0, 0, 0);
  EXPECT_EQ(t, QStringLiteral("<ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>1.20</vICMSDeson>"
                              "<vFCP>0.00</vFCP><vBCST>120.00</vBCST><vST>7.12</vST><vFCPST>0.00</vFCPST>"
                              "<vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd><vFrete>10.00</vFrete><vSeg>1.00</vSeg>"
                              "<vDesc>5.00</vDesc><vII>0.00</vII><vIPI>4.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
                              "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>2.00</vOutro><vNF>116.12</vNF>"
                              "<vTotTrib>30.50</vTotTrib></ICMSTot>"));
}

TEST(NfeTotUtil, SharingTotalsFollowTheReliefWhenTheNoteHasThem) {
  nfe::Util u;
  const db::Money z;
  // One sharing total above zero is enough to bring in all three, so the origin's 0.00 appears
  // too. The poverty fund's 2 is the last argument but the first of the three elements. With all
  // three at zero, as in the test before, none is written.
  const QString t = u.totalICMSNT2015003(z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0, 12.5, 0, 2);
  EXPECT_TRUE(
      t.contains(QStringLiteral("<vICMSDeson>0.00</vICMSDeson><vFCPUFDest>2.00</vFCPUFDest>"
                                "<vICMSUFDest>12.50</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet><vFCP>")))
      << t.toStdString();
}

TEST(NfeTotUtil, IssqnTotalsLeaveOutZerosAndUnknownRegimes) {
  nfe::Util u;
  const db::Money z;
  // The zero amounts around the date and the discount leave no elements. The regime 7 is not one
  // the component knows, so cRegTrib is missing.
  const QString t = u.totalISS310(dinheiro("150"), dinheiro("150"), dinheiro("7.5"), z, z, QStringLiteral("2026-07-01"), z, z,
                                  dinheiro("3"), z, dinheiro("7.5"), QStringLiteral("7"));
  EXPECT_EQ(t, QStringLiteral("<ISSQNtot><vServ>150.00</vServ><vBC>150.00</vBC><vISS>7.50</vISS>"
                              "<dCompet>2026-07-01</dCompet><vDescIncond>3.00</vDescIncond>"
                              "<vISSRet>7.50</vISSRet></ISSQNtot>"));
  // The regime is trimmed before it is checked, so a 5 between blanks is accepted. The date stands
  // although every amount is zero.
  EXPECT_EQ(testnfe::campo(u.totalISS310(z, z, z, z, z, QStringLiteral("2026-07-01"), z, z, z, z, z, QStringLiteral(" 5 ")),
                           QStringLiteral("cRegTrib")),
            QStringLiteral("5"));
  // TOTAL only wraps the groups it gets, and the two empty ones add nothing.
  EXPECT_EQ(u.TOTAL(QStringLiteral("<ICMSTot/>"), QString(), QString()), QStringLiteral("<total><ICMSTot/></total>"));
}

TEST(NfeTotUtil, CarrierKeepsAlphanumericCnpjAndLeavesOutEmptyFields) {
  nfe::Util u;
  // The CNPJ is given in lower case and written in capitals, with its letters kept. The empty tax
  // and address texts leave no elements.
  const QString t = u.transporta(QStringLiteral("12abc34501de35"), QString(), QStringLiteral("TRANSPORTES X"),
                                 QStringLiteral("ISENTO"), QString(), QStringLiteral("CAMPINAS"), QStringLiteral("SP"));
  EXPECT_EQ(t, QStringLiteral("<transporta><CNPJ>12ABC34501DE35</CNPJ><xNome>TRANSPORTES X</xNome><IE>ISENTO</IE>"
                              "<xMun>CAMPINAS</xMun><UF>SP</UF></transporta>"));
  EXPECT_EQ(testnfe::campo(u.transporta(QString(), QStringLiteral("12345678909"), QStringLiteral("JOAO"), QString(), QString(),
                                        QString(), QString()),
                           QStringLiteral("CPF")),
            QStringLiteral("12345678909"));
  // The freight mode is the one element that is written even when nothing else is known about the
  // transport.
  EXPECT_EQ(u.transportador2G(QStringLiteral("1"), QString(), QString(), QString(), QString(), QString(), QString(), QString()),
            QStringLiteral("<transp><modFrete>1</modFrete></transp>"));
  // The carrier group goes in as it is, directly after the freight mode.
  EXPECT_EQ(u.transportador2G(QStringLiteral("0"), t, QString(), QString(), QString(), QString(), QString(), QString()),
            QStringLiteral("<transp><modFrete>0</modFrete>") + t + QStringLiteral("</transp>"));
}

TEST(NfeTotUtil, AdditionalInformationIsTrimmedAndEscaped) {
  nfe::Util u;
  const QString t =
      u.infAdic2G(QString(), QStringLiteral("NF-e emitida em aplicacao Tarvendo V.11  "), QString(), QString(), QString());
  EXPECT_EQ(t, QStringLiteral("<infAdic><infCpl>NF-e emitida em aplicacao Tarvendo V.11</infCpl></infAdic>"));
  EXPECT_EQ(testnfe::campo(u.infAdic2G(QString(), QStringLiteral("A & B <C>"), QString(), QString(), QString()),
                           QStringLiteral("infCpl")),
            QStringLiteral("A & B <C>"));
  // A text over the limit is cut and not refused: of 6000 characters the first 5000 remain.
  const QString longo = u.infAdic2G(QString(), QString(6000, QLatin1Char('x')), QString(), QString(), QString());
  EXPECT_EQ(testnfe::campo(longo, QStringLiteral("infCpl")).size(), 5000);
}

TEST(NfeTotUtil, BillingCarriesTheInvoiceAndItsInstalments) {
  nfe::Util u;
  // 54.505 lies halfway between two cents and goes to the even one, 54.50. The date is written
  // with year, month and day.
  const QString d = u.dup(QStringLiteral("1234/1NFE"), QDate(2026, 8, 15), dinheiro("54.505"));
  EXPECT_EQ(d, QStringLiteral("<dup><nDup>1234/1NFE</nDup><dVenc>2026-08-15</dVenc><vDup>54.50</vDup></dup>"));
  // The instalments are passed as one joined text and follow the invoice. A discount of zero is
  // written here, not left out.
  EXPECT_EQ(u.cobr(QStringLiteral("1234"), dinheiro("109"), db::Money(), dinheiro("109"), d + d),
            QStringLiteral("<cobr><fat><nFat>1234</nFat><vOrig>109.00</vOrig><vDesc>0.00</vDesc><vLiq>109.00</vLiq>"
                           "</fat>") +
                d + d + QStringLiteral("</cobr>"));
}

TEST(NfeTotUtil, PaymentGroupHoldsEachPaymentAndTheChange) {
  nfe::Util u;
  // An indicator of 0 is a real value and is written. Payment type 90 keeps its amount of 0.00,
  // and nullopt for the change leaves out vTroco.
  EXPECT_EQ(u.pagamento400({{0, QStringLiteral("90"), db::Money()}}, std::nullopt),
            QStringLiteral("<pag><detPag><indPag>0</indPag><tPag>90</tPag><vPag>0.00</vPag></detPag></pag>"));
  // The indicator -1 stands for none, so indPag is left out.
  EXPECT_EQ(u.pagamento400({{-1, QStringLiteral("14"), dinheiro("109")}}, std::nullopt),
            QStringLiteral("<pag><detPag><tPag>14</tPag><vPag>109.00</vPag></detPag></pag>"));
  // The payments keep the order of the list, each in its own detPag, and the change comes once at
  // the end. Here 50 and 70 make 120, and 11 of change leaves 109.
  EXPECT_EQ(u.pagamento400({{0, QStringLiteral("01"), dinheiro("50")}, {1, QStringLiteral("14"), dinheiro("70")}}, dinheiro("11")),
            QStringLiteral("<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>50.00</vPag></detPag>"
                           "<detPag><indPag>1</indPag><tPag>14</tPag><vPag>70.00</vPag></detPag><vTroco>11.00</vTroco></pag>"));
}

TEST(NfeTotUtil, DocumentPutsTheGroupsInLayoutOrder) {
  nfe::Util u;
  const QString d =
      u.NFe310(QStringLiteral("4.00"), Chave, QStringLiteral("<ide/>"), QStringLiteral("<emit/>"), QString(),
               QStringLiteral("<dest/>"), QString(), QString(), QStringLiteral("<det nItem=\"1\"/><det nItem=\"2\"/>"),
               QStringLiteral("<total/>"), QStringLiteral("<transp/>"), QStringLiteral("<cobr/>"), QStringLiteral("<pag/>"),
               QStringLiteral("<infAdic/>"), QStringLiteral("<exporta/>"), QString(), QString(), QStringLiteral("<infNFeSupl/>"));
  // The Id is the key with NFe in front. The supplement stands after infNFe is closed, beside it
  // and not inside, while the export group is the last one within.
  EXPECT_EQ(d, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") + Chave +
                   QStringLiteral("\"><ide/><emit/><dest/><det nItem=\"1\"/><det nItem=\"2\"/><total/><transp/>"
                                  "<cobr/><pag/><infAdic/><exporta/></infNFe><infNFeSupl/></NFe>"));
}

TEST(NfeTotUtil, QrCodeVersionTwoHashesTheCscWithoutShowingIt) {
  nfe::Util u;
  // The second argument picks the environment: 2 gives the test addresses, 1 the production ones
  // checked further down.
  const nfe::Util::EnderecosNfce sp = nfe::Util::enderecosnfce(QStringLiteral("SP"), 2);
  const QString g = u.infNFeSupl(Chave, 2, QStringLiteral("000001"), QStringLiteral("CSCTESTE123"), sp.qrcode, sp.chave);
  // After the key come the QR code version, the environment and the CSC's number, which loses its
  // leading zeros so that 000001 becomes 1. The last part is the hash in capitals. It depends on
  // the CSC, so changing the test's CSC needs a new expected value.
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("qrCode")),
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
                           "ConsultaQRCode.aspx?p=") +
                Chave + QStringLiteral("|2|2|1|78C8245E0154E39F3E101D30B5415856764E6044"));
  EXPECT_EQ(testnfe::campo(g, QStringLiteral("urlChave")),
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
  // The group becomes part of the document, so the CSC may go into the hash but its text must not
  // appear anywhere.
  EXPECT_FALSE(g.contains(QStringLiteral("CSCTESTE123")));

  EXPECT_TRUE(
      nfe::Util::enderecosnfce(QStringLiteral("SP"), 1).qrcode.startsWith(QStringLiteral("https://www.nfce.fazenda.sp.gov.br/")));
  // A state without a known address gives an empty text, which a caller has to check before
  // building the QR code.
  EXPECT_TRUE(nfe::Util::enderecosnfce(QStringLiteral("MG"), 1).qrcode.isEmpty());
}

}  // namespace
