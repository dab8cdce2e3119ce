// The component's item tax groups: ICMS by situation, IPI, PIS, COFINS,
// the interstate sharing, ISSQN, the tax group and the item detail.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "platform/db/money.h"
#include "platform/db/values.h"
#include "platform/fiscal/campo_xml.h"
#include "platform/fiscal/nfe/util.h"

namespace {

using db::Money;
using testnfe::campo;
using testnfe::tem;

// The result of parse is dereferenced without a check, so pass only literals that are valid
// amounts.
Money dinheiro(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// The element names of a text in document order.
QString elementos(const QString& xml) {
  // A name counts when it directly follows the opening bracket and ends at a blank, a slash or a
  // closing bracket. Closing tags do not match, because their slash is not a name character. The
  // expression is static so that it is compiled once.
  static const QRegularExpression abertura(QStringLiteral("<([A-Za-z0-9]+)[\\s>/]"));
  QStringList nomes;
  // Parents and children come out in one flat row, so the expected texts begin with the outer
  // group, then the situation's group, then its fields.
  for (auto it = abertura.globalMatch(xml); it.hasNext();) nomes << it.next().captured(1);
  return nomes.join(QLatin1Char(' '));
}

// An ICMS group with an own operation (base 100, 18%, 18), an ST part
// (base 120, 18%, 3.60), relief 5 and deferral figures.
QString icms(nfe::Util& u, const QString& situacao, double desoneracao = 0) {
  // Every situation gets the same figures, so differences between the results come from the
  // situation code. The figures fit together: 18% of 120 is 21.60, less the own 18 leaves 3.60,
  // and in the deferral 10% of 20 is 2, which leaves the 18 of own tax.
  return u.icms310(QStringLiteral("0"), situacao, 3, 10, dinheiro("100"), 18, dinheiro("18"), 0, 0, 0, dinheiro("120"), 18, 3.6,
                   0, 0, 0, 0, 0, 0, QString(), 0, 0, desoneracao, 20, 10, 2);
}

TEST(NfeImpUtilIcms, EachSituationWritesItsGroupWithItsFields) {
  nfe::Util u;
  // Several codes share one group: 41 and 50 are written as ICMS40, 103, 300 and 400 as ICMSSN102,
  // and 203 as ICMSSN202. Two-digit codes go into CST and three-digit codes into CSOSN. The place
  // of pRedBC matters too: it precedes vBC in 20, 51 and 70 but follows it in 90 and 900.
  const struct {
    const char* situacao;
    const char* elementos;
  } casos[] = {
      {"00", "ICMS ICMS00 orig CST modBC vBC pICMS vICMS"},
      {"10", "ICMS ICMS10 orig CST modBC vBC pICMS vICMS modBCST vBCST pICMSST vICMSST"},
      {"20", "ICMS ICMS20 orig CST modBC pRedBC vBC pICMS vICMS"},
      {"30", "ICMS ICMS30 orig CST modBCST vBCST pICMSST vICMSST"},
      {"40", "ICMS ICMS40 orig CST"},
      {"41", "ICMS ICMS40 orig CST"},
      {"50", "ICMS ICMS40 orig CST"},
      {"51", "ICMS ICMS51 orig CST modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS"},
      {"60", "ICMS ICMS60 orig CST"},
      {"70", "ICMS ICMS70 orig CST modBC pRedBC vBC pICMS vICMS modBCST vBCST pICMSST vICMSST"},
      {"90", "ICMS ICMS90 orig CST modBC vBC pRedBC pICMS vICMS modBCST vBCST pICMSST vICMSST"},
      {"101", "ICMS ICMSSN101 orig CSOSN pCredSN vCredICMSSN"},
      {"102", "ICMS ICMSSN102 orig CSOSN"},
      {"103", "ICMS ICMSSN102 orig CSOSN"},
      {"300", "ICMS ICMSSN102 orig CSOSN"},
      {"400", "ICMS ICMSSN102 orig CSOSN"},
      {"201", "ICMS ICMSSN201 orig CSOSN modBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
      {"202", "ICMS ICMSSN202 orig CSOSN modBCST vBCST pICMSST vICMSST"},
      {"203", "ICMS ICMSSN202 orig CSOSN modBCST vBCST pICMSST vICMSST"},
      {"500", "ICMS ICMSSN500 orig CSOSN"},
      {"900", "ICMS ICMSSN900 orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
  };
  // The situation is added to the message because a failure inside the loop would otherwise not
  // tell which row it belongs to.
  for (const auto& c : casos)
    EXPECT_EQ(elementos(icms(u, QString::fromLatin1(c.situacao))), QLatin1String(c.elementos)) << c.situacao;
}

TEST(NfeImpUtilIcms, FiguresAreWrittenInTheLayoutsFormats) {
  nfe::Util u;
  // Situation 10 is used because its group has both the own operation and the ST part.
  const QString g = icms(u, QStringLiteral("10"));
  EXPECT_EQ(campo(g, "ICMS10/orig"), QStringLiteral("0"));
  EXPECT_EQ(campo(g, "ICMS10/modBC"), QStringLiteral("3"));
  EXPECT_EQ(campo(g, "ICMS10/vBC"), QStringLiteral("100.00"));
  EXPECT_EQ(campo(g, "ICMS10/pICMS"), QStringLiteral("18.00"));
  // A base mode of zero for the ST part is still written, as zero is a value of its own here and
  // not a sign of absence.
  EXPECT_EQ(campo(g, "ICMS10/modBCST"), QStringLiteral("0"));
  EXPECT_EQ(campo(g, "ICMS10/vICMSST"), QStringLiteral("3.60"));
  // A simple-regime credit the caller leaves at zero is written as zero.
  const QString sn = icms(u, QStringLiteral("101"));
  EXPECT_EQ(campo(sn, "ICMSSN101/pCredSN"), QStringLiteral("0.00"));
  EXPECT_EQ(campo(sn, "ICMSSN101/vCredICMSSN"), QStringLiteral("0.00"));
  // A situation of the 90 kind without any figure carries only its code.
  EXPECT_EQ(elementos(u.icms310(QStringLiteral("0"), QStringLiteral("90"), 3, 0, {}, 0, {}, 0, 0, 0, {}, 0, 0, 0, 0, 0, 0, 0, 0,
                                QString(), 0, 0, 0, 0, 0, 0)),
            QStringLiteral("ICMS ICMS90 orig CST"));
}

TEST(NfeImpUtilIcms, ARelievedValueGoesWithItsReason) {
  nfe::Util u;
  // The relief of 5 is the only figure that differs from the table test, where the default of 0
  // leaves out both vICMSDeson and motDesICMS.
  const QString g = icms(u, QStringLiteral("40"), 5);
  EXPECT_EQ(elementos(g), QStringLiteral("ICMS ICMS40 orig CST vICMSDeson motDesICMS"));
  EXPECT_EQ(campo(g, "ICMS40/vICMSDeson"), QStringLiteral("5.00"));
  // The helper passes no reason code, so the 9 is filled in by the component.
  EXPECT_EQ(campo(g, "ICMS40/motDesICMS"), QStringLiteral("9"));
  // In a group with an own operation the pair comes at the end, after vICMS.
  EXPECT_EQ(elementos(icms(u, QStringLiteral("20"), 5)),
            QStringLiteral("ICMS ICMS20 orig CST modBC pRedBC vBC pICMS vICMS vICMSDeson motDesICMS"));
}

TEST(NfeImpUtilIpi, TaxedAndUntaxedSituationsAndNoSituation) {
  nfe::Util u;
  // The first argument, X, has no element in the expected group. The situation picks the inner
  // group: 50 gives IPITrib with base, rate and value.
  const QString tributado = u.ipi(QStringLiteral("X"), {}, {}, 0, QStringLiteral("999"), QStringLiteral("50"), dinheiro("200"),
                                  10, dinheiro("20"), 0, 0);
  EXPECT_EQ(elementos(tributado), QStringLiteral("IPI cEnq IPITrib CST vBC pIPI vIPI"));
  EXPECT_EQ(campo(tributado, "cEnq"), QStringLiteral("999"));
  EXPECT_EQ(campo(tributado, "IPITrib/vBC"), QStringLiteral("200.00"));
  EXPECT_EQ(campo(tributado, "IPITrib/pIPI"), QStringLiteral("10.00"));
  EXPECT_EQ(campo(tributado, "IPITrib/vIPI"), QStringLiteral("20.00"));
  // Situation 53 gives IPINT, which holds nothing but the code.
  const QString isento = u.ipi({}, {}, {}, 0, QStringLiteral("999"), QStringLiteral("53"), {}, 0, {}, 0, 0);
  EXPECT_EQ(elementos(isento), QStringLiteral("IPI cEnq IPINT CST"));
  EXPECT_EQ(campo(isento, "IPINT/CST"), QStringLiteral("53"));
  // Without a situation the result is an empty text and not an empty IPI element, even though cEnq
  // is passed.
  EXPECT_EQ(u.ipi({}, {}, {}, 0, QStringLiteral("999"), QString(), {}, 0, {}, 0, 0), QString());
}

TEST(NfeImpUtilContribuicoes, PisAndCofinsBySituation) {
  nfe::Util u;
  // 01 and 02 are taxed by rate, 03 by quantity, 07 carries its code alone, and 49 and 99 use the
  // Outr group with the fields of a rate. For 03 the quantity and its rate are passed as zero and
  // are written all the same.
  const struct {
    const char* situacao;
    const char* elementos;
  } casos[] = {{"01", "PIS PISAliq CST vBC pPIS vPIS"},          {"02", "PIS PISAliq CST vBC pPIS vPIS"},
               {"03", "PIS PISQtde CST qBCProd vAliqProd vPIS"}, {"07", "PIS PISNT CST"},
               {"49", "PIS PISOutr CST vBC pPIS vPIS"},          {"99", "PIS PISOutr CST vBC pPIS vPIS"}};
  for (const auto& c : casos)
    EXPECT_EQ(elementos(u.PIS(QString::fromLatin1(c.situacao), dinheiro("200"), 5, dinheiro("10"), {}, 0)),
              QLatin1String(c.elementos))
        << c.situacao;
  // The rate is worked back from the tax: 10 on a base of 300 is 3.33333 percent, which the group
  // shows with four decimals as 3.3333. Base and tax keep two decimals.
  const QString pis = u.PIS(QStringLiteral("01"), dinheiro("300"), 10.0 * 100 / 300, dinheiro("10"), {}, 0);
  EXPECT_EQ(campo(pis, "PISAliq/vBC"), QStringLiteral("300.00"));
  EXPECT_EQ(campo(pis, "PISAliq/pPIS"), QStringLiteral("3.3333"));
  EXPECT_EQ(campo(pis, "PISAliq/vPIS"), QStringLiteral("10.00"));
  // Given only a code, COFINS still writes base, rate and value as zeros, since the group needs
  // all three.
  const QString cofins = u.cofins(QStringLiteral("01"), {}, 0, {}, {}, 0);
  EXPECT_EQ(elementos(cofins), QStringLiteral("COFINS COFINSAliq CST vBC pCOFINS vCOFINS"));
  EXPECT_EQ(campo(cofins, "COFINSAliq/vCOFINS"), QStringLiteral("0.00"));
  // As with IPI, an empty situation yields no text at all.
  EXPECT_EQ(u.PIS(QString(), {}, 0, {}, {}, 0), QString());
}

// Holds the variants that calcICMSUFDest fills. They are QVariant because the method takes its
// results that way and an input may be empty. Only pFCPUFDest starts with a value; r1 and r2 just
// receive the last two results and are not checked.
struct Partilha {
  QVariant vBCUFDest, pFCPUFDest = 0.0, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet,
                      vBCOpeInter, vICMSOpeInter, r1, r2;
};

Partilha calcula(nfe::Util& u, const QVariant& base, const QVariant& interna, double interestadual, int ano) {
  Partilha p;
  // Base and both rates are set before the call, because these members are handed over as results
  // as well.
  p.vBCUFDest = base;
  p.pICMSUFDest = interna;
  p.pICMSInter = interestadual;
  // The base and rate holders go in twice, as the builder passes them.
  u.calcICMSUFDest(3, p.vBCUFDest, p.pICMSUFDest, interestadual, 0, ano, p.vBCUFDest, p.pFCPUFDest, p.pICMSUFDest, p.pICMSInter,
                   p.pICMSInterPart, p.vFCPUFDest, p.vICMSUFDest, p.vICMSUFRemet, p.vBCOpeInter, p.vICMSOpeInter, p.r1, p.r2);
  return p;
}

TEST(NfeImpUtilPartilha, TheYearsShareSplitsTheDifferenceToTheCent) {
  nfe::Util u;
  // The tax to share is the base times the difference of the rates, and the year sets the
  // destination's part. For 2017, 18 less 12 is 6% of 100, so 6.00, of which 60% or 3.60 goes to
  // the destination and 2.40 stays with the origin. The share is 100% in 2019 and still so in
  // 2026.
  const struct {
    int ano;
    const char* base;
    double interna, interestadual;
    double parte;
    const char *destino, *origem;
  } casos[] = {{2016, "100", 18, 12, 40, "2.4000", "3.6000"},
               {2017, "100", 18, 12, 60, "3.6000", "2.4000"},
               {2018, "100", 18, 12, 80, "4.8000", "1.2000"},
               {2019, "100", 18, 12, 100, "6.0000", "0.0000"},
               {2026, "100", 18, 7, 100, "11.0000", "0.0000"},
               // 6.015 is 6.02 (half to even); its 40% 2.408 is 2.41, the rest 3.61.
               {2016, "100.25", 18, 12, 40, "2.4100", "3.6100"},
               // A destination rate under the interstate one shares nothing.
               {2016, "100", 4, 7, 40, "0.0000", "0.0000"}};
  for (const auto& c : casos) {
    const Partilha p = calcula(u, QVariant::fromValue(dinheiro(c.base)), c.interna, c.interestadual, c.ano);
    // Comparing doubles for equality works here because the shares are whole numbers, which a
    // double holds exactly.
    EXPECT_EQ(db::toDouble(p.pICMSInterPart), c.parte) << c.ano;
    // The text shows four decimals, so the two closing zeros prove that the value was rounded to
    // the cent.
    EXPECT_EQ(db::toMoney(p.vICMSUFDest).toString(), QLatin1String(c.destino)) << c.ano << " " << c.base;
    EXPECT_EQ(db::toMoney(p.vICMSUFRemet).toString(), QLatin1String(c.origem)) << c.ano << " " << c.base;
    // Base and rates must come back as they went in, although the same variants were passed as
    // results.
    EXPECT_EQ(db::toMoney(p.vBCUFDest), dinheiro(c.base));
    EXPECT_EQ(db::toDouble(p.pICMSUFDest), c.interna);
    EXPECT_EQ(db::toDouble(p.pICMSInter), c.interestadual);
    EXPECT_EQ(db::toMoney(p.vFCPUFDest), Money());
  }
  const Partilha p = calcula(u, QVariant::fromValue(dinheiro("100")), 18.0, 12, 2017);
  // The interstate operation is reported too: its base is the full 100 and its tax 12% of that,
  // 12.00, whatever the year's share is.
  EXPECT_EQ(db::toMoney(p.vBCOpeInter), dinheiro("100"));
  EXPECT_EQ(db::toMoney(p.vICMSOpeInter), dinheiro("12"));
  // Empty holders are nothing to share.
  const Partilha vazia = calcula(u, QVariant(), QVariant(), 7, 2016);
  EXPECT_EQ(db::toMoney(vazia.vICMSUFDest), Money());
  EXPECT_EQ(db::toMoney(vazia.vBCUFDest), Money());
}

TEST(NfeImpUtilPartilha, TheGroupInTheLayoutsOrder) {
  nfe::Util u;
  // 18 less 7 is 11% of 100, so 11.00. In 2016 40% of it, 4.40, goes to the destination and 6.60
  // to the origin.
  const Partilha p = calcula(u, QVariant::fromValue(dinheiro("100")), 18.0, 7, 2016);
  const QString g = u.ICMSUFDest(p.vBCUFDest, p.pFCPUFDest, p.pICMSUFDest, p.pICMSInter, p.pICMSInterPart, p.vFCPUFDest,
                                 p.vICMSUFDest, p.vICMSUFRemet);
  // The poverty fund's rate and value stay in the group even when they are zero.
  EXPECT_EQ(elementos(g), QStringLiteral("ICMSUFDest vBCUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart "
                                         "vFCPUFDest vICMSUFDest vICMSUFRemet"));
  EXPECT_EQ(campo(g, "vBCUFDest"), QStringLiteral("100.00"));
  EXPECT_EQ(campo(g, "pICMSInter"), QStringLiteral("7.00"));
  EXPECT_EQ(campo(g, "pICMSInterPart"), QStringLiteral("40.00"));
  EXPECT_EQ(campo(g, "vICMSUFDest"), QStringLiteral("4.40"));
  EXPECT_EQ(campo(g, "vICMSUFRemet"), QStringLiteral("6.60"));
  EXPECT_EQ(campo(g, "vFCPUFDest"), QStringLiteral("0.00"));
}

TEST(NfeImpUtilIssqn, TheServiceGroupAndItsOptionalAmounts) {
  nfe::Util u;
  // The optional amounts are passed as variants. A variant holding a zero amount leaves its
  // element out.
  const QVariant zero = QVariant::fromValue(Money());
  const QString g = u.ISSQN310(dinheiro("150"), 5, dinheiro("7.5"), QStringLiteral("3106200"), 1405, zero, zero, zero, zero, zero,
                               QStringLiteral("2"), QString(), QString(), QString(), QString(), 2);
  EXPECT_EQ(elementos(g), QStringLiteral("ISSQN vBC vAliq vISSQN cMunFG cListServ indISS indIncentivo"));
  EXPECT_EQ(campo(g, "vBC"), QStringLiteral("150.00"));
  EXPECT_EQ(campo(g, "vAliq"), QStringLiteral("5.0000"));
  EXPECT_EQ(campo(g, "vISSQN"), QStringLiteral("7.50"));
  EXPECT_EQ(campo(g, "cMunFG"), QStringLiteral("3106200"));
  // The service code comes as a number and is written as two digits, a dot and two digits: 1405 is
  // 14.05, and 702 below needs a leading zero to become 07.02.
  EXPECT_EQ(campo(g, "cListServ"), QStringLiteral("14.05"));
  EXPECT_EQ(campo(g, "indIncentivo"), QStringLiteral("2"));
  const QString com =
      u.ISSQN310(dinheiro("150"), 5, dinheiro("7.5"), QStringLiteral("3106200"), 702, QVariant::fromValue(dinheiro("10")), zero,
                 QVariant::fromValue(dinheiro("2.5")), zero, QVariant::fromValue(dinheiro("7.5")), QStringLiteral("4"), QString(),
                 QStringLiteral("3550308"), QString(), QString(), 2);
  // Each amount above zero appears in its own place before indISS, while the two zeros passed
  // between them leave no gap or empty element.
  EXPECT_EQ(elementos(com),
            QStringLiteral("ISSQN vBC vAliq vISSQN cMunFG cListServ vDeducao vDescIncond vISSRet indISS cMun indIncentivo"));
  EXPECT_EQ(campo(com, "cListServ"), QStringLiteral("07.02"));
  EXPECT_EQ(campo(com, "vDeducao"), QStringLiteral("10.00"));
  EXPECT_EQ(campo(com, "vDescIncond"), QStringLiteral("2.50"));
  EXPECT_EQ(campo(com, "indISS"), QStringLiteral("4"));
  EXPECT_EQ(campo(com, "cMun"), QStringLiteral("3550308"));
}

TEST(NfeImpUtilItem, TheTaxGroupKeepsGoodsOrServiceGroupsAndTheItemItsNumber) {
  nfe::Util u;
  // The groups are written by hand and kept small, so this test depends on how they are put
  // together and not on how the other methods build them.
  const QString icmsg = QStringLiteral("<ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS>");
  const QString ipig = QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
  const QString ii = QStringLiteral("<II><vBC>1.00</vBC></II>");
  const QString pis = QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS>");
  const QString cofins = QStringLiteral("<COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>");
  const QString issqn = QStringLiteral("<ISSQN><vBC>1.00</vBC></ISSQN>");
  const QString partilha = QStringLiteral("<ICMSUFDest><vBCUFDest>1.00</vBCUFDest></ICMSUFDest>");

  const QString mercadoria =
      u.impostoNT2015003(dinheiro("12.345"), icmsg, ipig, ii, pis, QString(), cofins, QString(), QString(), partilha);
  // Starting at -1 lets the first group stand at any position. A missing group fails as well,
  // because indexOf then returns -1, which is never greater than the position before.
  qsizetype antes = -1;
  // The closing bracket is part of each search text, so ICMS cannot be found by mistake inside
  // ICMS40 or ICMSUFDest.
  for (const char* grupo : {"<vTotTrib>", "<ICMS>", "<IPI>", "<II>", "<PIS>", "<COFINS>", "<ICMSUFDest>"}) {
    const qsizetype aqui = mercadoria.indexOf(QLatin1String(grupo));
    EXPECT_GT(aqui, antes) << grupo;
    antes = aqui;
  }
  // 12.345 lies halfway between two cents and goes to the even one, 12.34.
  EXPECT_EQ(campo(mercadoria, "vTotTrib"), QStringLiteral("12.34"));

  // The same goods groups are passed again, but a filled ISSQN group makes the component drop ICMS
  // and II. An amount of zero still gives a vTotTrib of 0.00.
  const QString servico = u.impostoNT2015003({}, icmsg, ipig, ii, pis, QString(), cofins, QString(), issqn, QString());
  EXPECT_FALSE(tem(servico, "ICMS"));
  EXPECT_FALSE(tem(servico, "II"));
  EXPECT_EQ(campo(servico, "ISSQN/vBC"), QStringLiteral("1.00"));
  EXPECT_EQ(campo(servico, "vTotTrib"), QStringLiteral("0.00"));

  // The product group is finished XML and already escaped. Reading back A&B shows that detalhe310
  // does not escape it a second time.
  const QString prod = QStringLiteral("<prod><cProd>A&amp;B</cProd></prod>");
  const QString det = u.detalhe310(3, prod, mercadoria, QString(), 0, 0);
  EXPECT_TRUE(det.startsWith(QStringLiteral("<det nItem=\"3\"><prod>"))) << det.toStdString();
  EXPECT_EQ(campo(det, "prod/cProd"), QStringLiteral("A&B"));
  // An empty text and a zero percentage with a zero value leave out infAdProd and impostoDevol.
  EXPECT_FALSE(tem(det, "infAdProd"));
  EXPECT_FALSE(tem(det, "impostoDevol"));
  // Unlike the groups, the additional text is plain and the component must escape it, or the
  // brackets around the 7 would break the XML.
  const QString comtexto = u.detalhe310(1, prod, mercadoria, QStringLiteral("Lote <7>"), 50, 2.5);
  EXPECT_EQ(campo(comtexto, "infAdProd"), QStringLiteral("Lote <7>"));
  EXPECT_EQ(campo(comtexto, "impostoDevol/pDevol"), QStringLiteral("50.00"));
  EXPECT_EQ(campo(comtexto, "impostoDevol/IPI/vIPIDevol"), QStringLiteral("2.50"));
  // The additional text closes the item, after the returned tax.
  EXPECT_TRUE(comtexto.endsWith(QStringLiteral("</infAdProd></det>")));
}

}  // namespace
