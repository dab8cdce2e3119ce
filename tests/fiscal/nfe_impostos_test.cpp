// One item's taxes in the NF-e build: ICMS from the item row, IPI, PIS and
// COFINS, the interstate sharing written back into the note, ISSQN of a
// service line, the item detail and the note's sums.

#include <gtest/gtest.h>

#include "fiscal/nfe/montagem.h"
#include "nfe_fixture.h"
#include "platform/numbered_error.h"

namespace {

using db::Money;
using testnfe::campo;
using testnfe::tem;

// The parse result is dereferenced without a check, so a literal must be a well-formed amount. The
// dot is the decimal separator here, whatever the station's own format is.
Money dinheiro(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

// The fixture keeps the rows complete by default, so that a test changes just the columns it is
// about. The helpers run impostosdoitem alone: the product step is replaced by linha() and the
// note's shares by empty ones, unless a test calls rateianota first.
class NfeImp : public testnfe::Nfe {
 protected:
  // A goods line: CST 00, 18% over 100, no ST.
  static fiscal::RegistroNfe mercadoria() {
    // The ST amounts are stored as zero and not left out, because a goods line that finds one of
    // them null stops the build with error 94. The rate of 18 and the value of 18 agree with the
    // base of 100, so a test that changes one figure can tell which of them was printed.
    return registro({{"ST", QStringLiteral("00")},
                     {"SERVICO", false},
                     {"alicota icms", 18.0},
                     {"bcicm", QVariant::fromValue(dinheiro("100"))},
                     {"valoricms", QVariant::fromValue(dinheiro("18"))},
                     {"bcicmsst", QVariant::fromValue(Money())},
                     {"pericmsst", 0.0},
                     {"valoricmsst", QVariant::fromValue(Money())},
                     {"total", QVariant::fromValue(dinheiro("100"))}});
  }
  // A service line of `total` at 5% ISS.
  static fiscal::RegistroNfe servico(const char* total = "150") {
    // No ICMS base, value or ST columns are given, as a service line is built without reading
    // them. The column "alicota icms" holds the ISS rate here: 150 at 5% makes the 7.50 that the
    // ISSQN tests expect.
    return registro({{"ST", QStringLiteral("00")},
                     {"SERVICO", true},
                     {"alicota icms", 5.0},
                     {"total", QVariant::fromValue(dinheiro(total))}});
  }
  // Stands in for the product step. The item number is also printed as cProd, which lets a test
  // see that a line's own product group landed in its own detail. Service lines are made with "0",
  // so that they add nothing to the goods sums.
  static fiscal::LinhaNfe linha(int nitem, const char* mercadorias = "100") {
    fiscal::LinhaNfe l;
    l.nitem = nitem;
    l.nfeprod = QStringLiteral("<prod><cProd>%1</cProd></prod>").arg(nitem);
    l.nfevprod = dinheiro(mercadorias);
    l.nfevmercadoria = dinheiro(mercadorias);
    return l;
  }

  // Builds the taxes of one item; the detail it left. An item whose note
  // shares were not made carries none.
  QString imposto(fiscal::MontagemNfe& m, const fiscal::RegistroNfe& item, fiscal::LinhaNfe l) {
    // Grows the shares to reach this item and never shrinks them. Shares made earlier by
    // rateianota are therefore kept, while a note without them gets default entries that carry no
    // PIS or COFINS.
    if (m.rateio.size() < std::size_t(l.nitem)) m.rateio.resize(std::size_t(l.nitem));
    // Tests call this several times on one note, so the check is on the growth and not on the
    // size: each successful call must append exactly one detail.
    const std::size_t antes = m.detalhes.size();
    EXPECT_TRUE(fiscal::impostosdoitem(m, item, l));
    EXPECT_EQ(m.detalhes.size(), antes + 1);
    // The detail just appended is the last one. The test for empty matters because the checks
    // above do not end the function when they fail, and back() on an empty vector is undefined.
    return m.detalhes.empty() ? QString() : m.detalhes.back();
  }
  // For tests that look at the printed item alone: the note and its sums are gone when this
  // returns. A test that also reads the sums must make its own note and use the other overload.
  QString imposto(const fiscal::RegistroNfe& item, fiscal::LinhaNfe l = linha(1)) {
    auto m = montagem();
    return imposto(*m, item, std::move(l));
  }

  // The note's header in NOTAS, as saved.
  void gravanota(const QVariant& indIEDest) {
    // The tests where sharing takes place call this before the build, so that the note's row is
    // already in the table. Those that expect no sharing leave the table without it.
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, indIEDest) VALUES (?, ?, ?)"),
                  {QStringLiteral("000123"), true, indIEDest});
  }
  // An NF-e to MG whose note gives the destination base 100 at 18%.
  fiscal::NotaNfe notaparamg(const QVariant& indIEDest) {
    // Only the header is prepared. The recipient's state is read from destino, so each test must
    // still set destino.uf after montagem; without that the note is not one to MG.
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("indIEDest"), indIEDest);
    n.cabecalho.define(QStringLiteral("vBCUFDest"), QVariant::fromValue(dinheiro("100")));
    n.cabecalho.define(QStringLiteral("pICMSUFDest"), 18.0);
    return n;
  }
};

// The three cases separate a tie from a value just over it. 10.125 is halfway and goes to the even
// cent, 10.12; 10.375 is halfway too and goes up to 10.38, as 7 is odd; 10.1251 is past the half
// and goes up to 10.13. Base and value are rounded separately, and the sums must hold the rounded
// figures, or the note's total would differ from its printed items.
TEST_F(NfeImp, OwnBaseAndValueRoundToTheEvenCentWithAPositiveRate) {
  const struct {
    const char *base, *valor, *vbc, *vicms;
  } casos[] = {{"10.125", "1.125", "10.12", "1.12"}, {"10.375", "1.875", "10.38", "1.88"}, {"10.1251", "1.8", "10.13", "1.80"}};
  for (const auto& c : casos) {
    fiscal::RegistroNfe item = mercadoria();
    item.define(QStringLiteral("bcicm"), QVariant::fromValue(dinheiro(c.base)));
    item.define(QStringLiteral("valoricms"), QVariant::fromValue(dinheiro(c.valor)));
    auto m = montagem();
    const QString det = imposto(*m, item, linha(1));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/vBC"), QLatin1String(c.vbc)) << c.base;
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/vICMS"), QLatin1String(c.vicms)) << c.valor;
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/pICMS"), QStringLiteral("18.00"));
    EXPECT_EQ(m->somas.baseicms, dinheiro(c.vbc));
    EXPECT_EQ(m->somas.valoricms, dinheiro(c.vicms));
  }
}

// PERCENTUAL is the part of the value that is taxed, and the group wants the part that is not: 100
// - 60 gives 40.00, and 100 - 33.3333 gives 66.6667, printed as 66.67. A null percentage counts as
// fully taxed, so the reduction is 0.00.
TEST_F(NfeImp, AReducedBaseSendsWhatTheTaxablePercentageLeavesOut) {
  const struct {
    QVariant percentual;
    const char* reducao;  // pRedBC
  } casos[] = {{60.0, "40.00"}, {100.0, "0.00"}, {QVariant(), "0.00"}, {33.3333, "66.67"}};
  for (const auto& c : casos) {
    fiscal::RegistroNfe item = mercadoria();
    item.define(QStringLiteral("ST"), QStringLiteral("20"));
    // The stored base is already the reduced one. It must come out as 60.00 for every percentage,
    // which shows that the build does not apply the reduction a second time.
    item.define(QStringLiteral("bcicm"), QVariant::fromValue(dinheiro("60")));
    item.define(QStringLiteral("valoricms"), QVariant::fromValue(dinheiro("10.8")));
    item.define(QStringLiteral("PERCENTUAL"), c.percentual);
    const QString det = imposto(item);
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS20/pRedBC"), QLatin1String(c.reducao)) << c.percentual.toString().toStdString();
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS20/vBC"), QStringLiteral("60.00"));
  }
}

// Zero, negative and null rates are treated alike: the own operation is printed as zeros, yet the
// ST figures still go out and are summed. This is why a null rate is accepted on a goods line,
// while a service line with a null rate stops the build.
TEST_F(NfeImp, WithoutARateTheLineKeepsItsStAndSendsNoOwnOperation) {
  for (const QVariant& aliquota : {QVariant(0.0), QVariant(-2.0), QVariant()}) {
    fiscal::RegistroNfe item = mercadoria();
    item.define(QStringLiteral("ST"), QStringLiteral("10"));
    item.define(QStringLiteral("alicota icms"), aliquota);
    item.define(QStringLiteral("bcicm"), QVariant());  // not read without a rate
    // Four places on purpose: the item prints 120.13, and a sum that took the stored 120.1251
    // would no longer equal what the items show.
    item.define(QStringLiteral("bcicmsst"), QVariant::fromValue(dinheiro("120.1251")));
    item.define(QStringLiteral("pericmsst"), 18.0);
    item.define(QStringLiteral("valoricmsst"), QVariant::fromValue(dinheiro("3.6")));
    auto m = montagem();
    const QString det = imposto(*m, item, linha(1));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS10/vBC"), QStringLiteral("0.00"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS10/pICMS"), QStringLiteral("0.00"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS10/vBCST"), QStringLiteral("120.13"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS10/vICMSST"), QStringLiteral("3.60"));
    // The sums are of what the item prints.
    EXPECT_EQ(m->somas.basest, dinheiro("120.13"));
    EXPECT_EQ(m->somas.valorst, dinheiro("3.6"));
  }
}

// With a total of zero the service has no ISSQN to declare, so the item falls back to an ICMS
// group of zeros. A service with a positive total does the opposite and carries ISSQN without
// ICMS. The base of 100 in the row must not show up, since the row's ICMS columns are not used for
// a service.
TEST_F(NfeImp, AServiceLineSendsAnIcmsOfZerosAndAnEmptyFlagIsAService) {
  for (const QVariant& flag : {QVariant(true), QVariant()}) {
    fiscal::RegistroNfe item = servico("0");
    item.define(QStringLiteral("SERVICO"), flag);
    item.define(QStringLiteral("bcicm"), QVariant::fromValue(dinheiro("100")));
    item.define(QStringLiteral("valoricmsst"), QVariant());  // a service reads no ST
    const QString det = imposto(item);
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/orig"), QStringLiteral("0"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/modBC"), QStringLiteral("3"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/vBC"), QStringLiteral("0.00"));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/vICMS"), QStringLiteral("0.00"));
    EXPECT_FALSE(tem(det, "imposto/ISSQN"));
  }
}

// A three-digit code selects the ICMSSN groups and is printed as CSOSN in place of CST. The row
// still has its 18% and its value of 18, and the credit fields must stay at zero in spite of them.
TEST_F(NfeImp, ASimpleRegimeCodeGoesUnchangedWithoutCredit) {
  fiscal::RegistroNfe item = mercadoria();
  item.define(QStringLiteral("ST"), QStringLiteral("101"));
  const QString det = imposto(item);
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMSSN101/CSOSN"), QStringLiteral("101"));
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMSSN101/pCredSN"), QStringLiteral("0.00"));
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMSSN101/vCredICMSSN"), QStringLiteral("0.00"));
}

// The required columns depend on the kind of line. A goods line needs its situation code, own base
// and value and the three ST figures; a service line needs the code, the total and the rate. The
// failure must come before the detail is appended, so that no half-built item stays in the note.
TEST_F(NfeImp, AMissingRequiredFigureStopsTheBuildAsUseOfNull) {
  const struct {
    const char* coluna;
    bool servicoitem;
  } casos[] = {{"ST", false},          {"bcicm", false}, {"valoricms", false}, {"bcicmsst", false},   {"pericmsst", false},
               {"valoricmsst", false}, {"ST", true},     {"total", true},      {"alicota icms", true}};
  for (const auto& c : casos) {
    fiscal::RegistroNfe item = c.servicoitem ? servico() : mercadoria();
    item.define(QString::fromLatin1(c.coluna), QVariant());
    auto m = montagem();
    fiscal::LinhaNfe l = linha(1);
    // Caught by hand instead of with EXPECT_THROW because the number of the error is part of the
    // contract. ADD_FAILURE reports the column and lets the remaining cases run.
    try {
      fiscal::impostosdoitem(*m, item, l);
      ADD_FAILURE() << c.coluna << " did not stop the build";
    } catch (const platform::NumberedError& e) {
      EXPECT_EQ(e.number(), 94) << c.coluna;
    }
    EXPECT_TRUE(m->detalhes.empty());
  }
}

// pDif is printed with four places while the amounts beside it have two: 33.3333 against 20.00 and
// 6.67. The row has no vICMSDeson, and that null counts as zero in the relief sum and does not
// stop the build.
TEST_F(NfeImp, ReliefAndDeferralFromTheRowZeroWhenNull) {
  fiscal::RegistroNfe item = mercadoria();
  item.define(QStringLiteral("ST"), QStringLiteral("51"));
  item.define(QStringLiteral("vICMSOp"), 20.0);
  item.define(QStringLiteral("pDif"), 33.3333);
  item.define(QStringLiteral("vICMSDif"), 6.67);
  auto m = montagem();
  const QString det = imposto(*m, item, linha(1));
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMS51/vICMSOp"), QStringLiteral("20.00"));
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMS51/pDif"), QStringLiteral("33.3333"));
  EXPECT_EQ(campo(det, "imposto/ICMS/ICMS51/vICMSDif"), QStringLiteral("6.67"));
  EXPECT_EQ(m->somas.desoneracao, Money());

  fiscal::RegistroNfe isento = mercadoria();
  isento.define(QStringLiteral("ST"), QStringLiteral("40"));
  isento.define(QStringLiteral("vICMSDeson"), 12.5);
  // Two exempt items go into the same note to show that the relief accumulates: 12.50 + 12.50
  // gives the 25 expected, on top of the zero left by the deferred item.
  imposto(*m, isento, linha(2));
  imposto(*m, isento, linha(3));
  EXPECT_EQ(m->somas.desoneracao, dinheiro("25"));
  EXPECT_EQ(campo(m->detalhes.back(), "imposto/ICMS/ICMS40/vICMSDeson"), QStringLiteral("12.50"));
}

// The rate is the note's amount over its services total, and base and amount are then split by
// item value. In the first case 10 / 200 is 5%; the base of 200 splits 1 to 2 into 66.67 and
// 133.33, and the 10 into 3.33 and 6.67. A services total of zero or null gives zeros throughout,
// so nothing is divided by it. An amount of zero, like the COFINS of the first case, leaves its
// base at zero as well.
TEST_F(NfeImp, PisAndCofinsAreTheNotesFiguresSharedOutOverItsItems) {
  // Two items of 100,00 and 200,00: each takes its share by value, the
  // rate is the note's.
  const struct {
    const char *pis, *cofins, *servicos, *cstpis;
    const char* pisgrupo;
    const char* pisbase[2];
    const char* pisaliquota;
    const char* pisvalor[2];
    const char* cofinsbase[2];
    const char* cofinsaliquota;
    const char* cofinsvalor[2];
  } casos[] = {
      {"10", "0", "200", "01 - Operação Tributável", "PISAliq", {"66.67", "133.33"}, "5.0000", {"3.33", "6.67"},
       {"0.00", "0.00"}, "0.0000", {"0.00", "0.00"}},
      {"10", "30", "0", "01", "PISAliq", {"0.00", "0.00"}, "0.0000", {"0.00", "0.00"}, {"0.00", "0.00"}, "0.0000",
       {"0.00", "0.00"}},
      {"0", "30", "300", "49-Outras", "PISOutr", {"0.00", "0.00"}, "0.0000", {"0.00", "0.00"}, {"100.00", "200.00"},
       "10.0000", {"10.00", "20.00"}},
      {"10", "30", "300", "4", "PISOutr", {"100.00", "200.00"}, "3.3333", {"3.33", "6.67"}, {"100.00", "200.00"},
       "10.0000", {"10.00", "20.00"}},
      // A goods note keeps no services total: no PIS, and the build goes on.
      {"10", "30", nullptr, "01", "PISAliq", {"0.00", "0.00"}, "0.0000", {"0.00", "0.00"}, {"0.00", "0.00"}, "0.0000",
       {"0.00", "0.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.pis) + "/" + c.cofins + "/" + (c.servicos ? c.servicos : "null"));
    fiscal::NotaNfe n = nota();
    n.cabecalho.define(QStringLiteral("PIS"), QVariant::fromValue(dinheiro(c.pis)));
    n.cabecalho.define(QStringLiteral("COFINS"), QVariant::fromValue(dinheiro(c.cofins)));
    n.cabecalho.define(QStringLiteral("VALOR TOTAL DOS SERVICOS"),
                       c.servicos ? QVariant::fromValue(dinheiro(c.servicos)) : QVariant());
    // Only the code at the start of the text counts, and it selects the group: 01 goes to PISAliq,
    // 49 and 4 to PISOutr. COFINS has no such choice in these cases and is printed as COFINSAliq
    // with CST 01 throughout.
    n.cabecalho.define(QStringLiteral("cstpis"), QString::fromUtf8(c.cstpis));
    // Quantity and unit price are needed here, unlike in the other tests, because the shares are
    // weighted by the value of the note's own items. The items must be in the note before
    // rateianota runs.
    for (const char* valor : {"100", "200"}) {
      fiscal::RegistroNfe item = mercadoria();
      item.define(QStringLiteral("QUANTIDADE"), 1.0);
      item.define(QStringLiteral("VALOR UNITÁRIO"), QVariant::fromValue(dinheiro(valor)));
      n.itens.push_back(item);
    }
    auto m = montagem(std::move(n));
    // Must come before the first item. Called later, or not at all, the items would find the
    // default entries that imposto() adds and would print no PIS or COFINS.
    fiscal::rateianota(*m);
    for (int i = 0; i < 2; ++i) {
      const QString det = imposto(*m, m->nota.itens[std::size_t(i)], linha(i + 1));
      const QString pis = QStringLiteral("imposto/PIS/") + QLatin1String(c.pisgrupo) + QLatin1Char('/');
      EXPECT_EQ(campo(det, pis + "vBC"), QLatin1String(c.pisbase[i]));
      EXPECT_EQ(campo(det, pis + "pPIS"), QLatin1String(c.pisaliquota));
      EXPECT_EQ(campo(det, pis + "vPIS"), QLatin1String(c.pisvalor[i]));
      EXPECT_EQ(campo(det, "imposto/COFINS/COFINSAliq/CST"), QStringLiteral("01"));
      EXPECT_EQ(campo(det, "imposto/COFINS/COFINSAliq/vBC"), QLatin1String(c.cofinsbase[i]));
      EXPECT_EQ(campo(det, "imposto/COFINS/COFINSAliq/pCOFINS"), QLatin1String(c.cofinsaliquota));
      EXPECT_EQ(campo(det, "imposto/COFINS/COFINSAliq/vCOFINS"), QLatin1String(c.cofinsvalor[i]));
    }
    // The items' shares add up to the note's amounts.
    EXPECT_EQ(m->somas.pisitens, dinheiro(c.pisvalor[0]) + dinheiro(c.pisvalor[1]));
    EXPECT_EQ(m->somas.cofinsitens, dinheiro(c.cofinsvalor[0]) + dinheiro(c.cofinsvalor[1]));
  }
}

// The situation code comes from the note's header and the figures from the item row. Unlike the
// ICMS columns, null IPI figures do not stop the build: the second item still prints the group,
// with zeros, and adds nothing to the sum of 4.
TEST_F(NfeImp, TheIpiGroupFromTheRowAndTheNotesSituation) {
  fiscal::NotaNfe n = nota();
  n.cabecalho.define(QStringLiteral("cstipi"), QStringLiteral("50 - Saída tributada"));
  fiscal::RegistroNfe item = mercadoria();
  item.define(QStringLiteral("bcipi"), QVariant::fromValue(dinheiro("100")));
  item.define(QStringLiteral("alicipi"), 4.0);
  item.define(QStringLiteral("valoripi"), QVariant::fromValue(dinheiro("4")));
  auto m = montagem(std::move(n));
  const QString det = imposto(*m, item, linha(1));
  EXPECT_EQ(campo(det, "imposto/IPI/cEnq"), QStringLiteral("999"));
  EXPECT_EQ(campo(det, "imposto/IPI/IPITrib/CST"), QStringLiteral("50"));
  EXPECT_EQ(campo(det, "imposto/IPI/IPITrib/vIPI"), QStringLiteral("4.00"));
  imposto(*m, mercadoria(), linha(2));  // null figures are 0
  EXPECT_EQ(campo(m->detalhes.back(), "imposto/IPI/IPITrib/vBC"), QStringLiteral("0.00"));
  EXPECT_EQ(m->somas.ipi, dinheiro("4"));
}

TEST_F(NfeImp, ASaleToAConsumerOfAnotherStateSharesEachItemsOwnIcms) {
  gravanota(QStringLiteral("9"));
  auto m = montagem(notaparamg(QStringLiteral("9")));
  // Lower case on purpose: the state must be recognised in either case, here and where the
  // issuer's own state is compared.
  m->destino.uf = QStringLiteral("mg");
  // Each item on its own value, whatever base the note's header keeps: no
  // interstate rate for MG in ALICOTAS gives 7, and the note of 2016 the
  // destination 40% of (18 - 7)%.
  const struct {
    // For the first item the difference of 11% on 100 is 11.00, of which 40% or 4.40 goes to the
    // destination and the other 6.60 to the sender. The second has half the value and half of each
    // share, although the header still says 100.
    const char *valor, *base, *destino, *remetente;
  } casos[] = {{"100", "100.00", "4.40", "6.60"}, {"50", "50.00", "2.20", "3.30"}};
  int i = 0;
  for (const auto& c : casos) {
    const QString det = imposto(*m, mercadoria(), linha(++i, c.valor));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/vBCUFDest"), QLatin1String(c.base));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/pICMSInter"), QStringLiteral("7.00"));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/pICMSInterPart"), QStringLiteral("40.00"));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/vICMSUFDest"), QLatin1String(c.destino));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/vICMSUFRemet"), QLatin1String(c.remetente));
  }
  // The note keeps the rate and the running totals of its items: 4.40 + 2.20 is 6.60 for the
  // destination, 6.60 + 3.30 is 9.90 for the sender, the base is 100 + 50, and 7% of that base is
  // 10.50.
  EXPECT_EQ(m->aliquotainterestadual, 7);
  EXPECT_EQ(m->somas.partilhadestino, dinheiro("6.60"));
  EXPECT_EQ(m->somas.partilhaorigem, dinheiro("9.90"));
  EXPECT_EQ(m->partilha.vBCUFDest, dinheiro("150"));
  EXPECT_EQ(m->partilha.vICMSOpeInter, dinheiro("10.50"));
}

// A row for the state in ALICOTAS replaces the default of 7. The difference is then 18 - 12 = 6%,
// and 40% of 6.00 gives 2.40 where the default rate gave 4.40.
TEST_F(NfeImp, TheInterstateRateOfTheStateIsTaken) {
  bnc().execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, interestadual) VALUES (?, ?)"), {QStringLiteral("MG"), 12.0});
  gravanota(QStringLiteral("9"));
  auto m = montagem(notaparamg(QStringLiteral("9")));
  m->destino.uf = QStringLiteral("MG");
  const QString det = imposto(*m, mercadoria(), linha(1));
  EXPECT_EQ(campo(det, "imposto/ICMSUFDest/pICMSInter"), QStringLiteral("12.00"));
  EXPECT_EQ(campo(det, "imposto/ICMSUFDest/vICMSUFDest"), QStringLiteral("2.40"));
}

// Each item takes its own interstate rate: goods of foreign origin or of
// more than 40 % import content (origin 1, 2, 3, 8) 4 %, any other the
// state pair's 12 %; the share follows per item, and the item's ICMS group
// carries its product's origin.
TEST_F(NfeImp, EachItemTakesTheInterstateRateOfItsOrigin) {
  bnc().execute(QStringLiteral("INSERT INTO ALICOTAS (ESTADO, interestadual) VALUES (?, ?)"), {QStringLiteral("MG"), 12.0});
  // At 4% the difference is 14%, and 40% of 14.00 is 5.60; at 12% it is 6%, giving 2.40. Origin 5
  // shows that not every code other than 0 lowers the rate. N1 has a null origin in this table so
  // that it gets no row in MATERIAIS, and an unknown product must count as origin 0.
  const struct {
    const char *produto, *origem, *orig, *pICMSInter, *vICMSUFDest;
  } casos[] = {{"N1", nullptr, "0", "12.00", "2.40"}, {"I1", "1", "1", "4.00", "5.60"}, {"I2", "2", "2", "4.00", "5.60"},
               {"I3", "3", "3", "4.00", "5.60"},      {"I8", "8", "8", "4.00", "5.60"}, {"N5", "5", "5", "12.00", "2.40"},
               {"SEM", "", "0", "12.00", "2.40"}};
  for (const auto& c : casos)
    if (c.origem)
      bnc().execute(QStringLiteral("INSERT INTO MATERIAIS ([CODIGO DO PRODUTO], ORIGEM) VALUES (?, ?)"),
                    {QLatin1String(c.produto), QLatin1String(c.origem)});
  gravanota(QStringLiteral("9"));
  auto m = montagem(notaparamg(QStringLiteral("9")));
  m->destino.uf = QStringLiteral("MG");
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.produto);
    fiscal::RegistroNfe item = mercadoria();
    item.define(QStringLiteral("CODIGO DO PRODUTO"), QLatin1String(c.produto));
    const QString det = imposto(*m, item, linha(++i));
    EXPECT_EQ(campo(det, "imposto/ICMS/ICMS00/orig"), QLatin1String(c.orig));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/pICMSInter"), QLatin1String(c.pICMSInter));
    EXPECT_EQ(campo(det, "imposto/ICMSUFDest/vICMSUFDest"), QLatin1String(c.vICMSUFDest));
  }
  // Four items at 5.60 and three at 2.40: 22.40 + 7.20. One rate kept for the whole note would
  // miss this total.
  EXPECT_EQ(m->somas.partilhadestino, dinheiro("29.60"));
}

// Each case removes one condition of the sharing: a contributor, the issuer's own state in either
// case, or a recipient abroad. The last one leaves the indicator null within the same state, which
// is accepted, because the indicator is not needed when no sharing can arise.
TEST_F(NfeImp, NoSharingForAContributorTheSameStateAbroadOrNoState) {
  const struct {
    const char *uf, *indIEDest;
  } casos[] = {{"MG", "1"}, {"SP", "9"}, {"sp", "9"}, {"EX", "9"}, {"", "9"}, {"SP", nullptr}};
  for (const auto& c : casos) {
    auto m = montagem(notaparamg(c.indIEDest ? QVariant(QString::fromLatin1(c.indIEDest)) : QVariant()));
    m->destino.uf = QString::fromLatin1(c.uf);
    const QString det = imposto(*m, mercadoria(), linha(1));
    EXPECT_FALSE(tem(det, "imposto/ICMSUFDest")) << c.uf << " " << (c.indIEDest ? c.indIEDest : "null");
    EXPECT_FALSE(m->aliquotainterestadual.has_value());
    EXPECT_EQ(m->somas.partilhadestino, Money());
  }
  // An NFC-e to a consumer with an address in another state.
  fiscal::NotaNfe nfce = nota(5);
  nfce.cabecalho.define(QStringLiteral("indIEDest"), QStringLiteral("9"));
  auto consumidor = montagem(std::move(nfce));
  consumidor->destino.uf = QStringLiteral("MG");
  EXPECT_FALSE(tem(imposto(*consumidor, mercadoria(), linha(1)), "imposto/ICMSUFDest"));
  // Another state needs the indicator.
  auto m = montagem(notaparamg(QVariant()));
  m->destino.uf = QStringLiteral("MG");
  // impostosdoitem is called directly here, without the helper that sizes the shares, so the entry
  // for item 1 has to be made by hand. The null indicator must then be what ends the build.
  m->rateio.resize(1);
  fiscal::LinhaNfe l = linha(1);
  EXPECT_THROW(fiscal::impostosdoitem(*m, mercadoria(), l), platform::NumberedError);
}

// The ISSQN base is the line's total of 150, not lowered by the deduction of 10, which is only
// reported beside it. The tax is 5% of 150, or 7.50. Deduction and withheld ISS come from the
// form's choices and not from the item row.
TEST_F(NfeImp, AServiceLineGetsItsIssqnWithTheFormsAmounts) {
  fiscal::EscolhasNfe e = escolhas();
  e.deducoes = dinheiro("10");
  e.issretido = dinheiro("7.5");
  auto m = montagem(nota(), e);
  m->destino.cMun = QStringLiteral("3106200");
  m->destino.indISS = QStringLiteral("2");
  const QString det = imposto(*m, servico("150"), linha(1, "0"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/vBC"), QStringLiteral("150.00"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/vAliq"), QStringLiteral("5.0000"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/vISSQN"), QStringLiteral("7.50"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/cMunFG"), QStringLiteral("3106200"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/cListServ"), QStringLiteral("14.05"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/vDeducao"), QStringLiteral("10.00"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/vISSRet"), QStringLiteral("7.50"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/indISS"), QStringLiteral("2"));
  EXPECT_EQ(campo(det, "imposto/ISSQN/indIncentivo"), QStringLiteral("2"));
  EXPECT_FALSE(tem(det, "imposto/ICMS"));
  // A goods line after it keeps the amounts the service carried.
  imposto(*m, mercadoria(), linha(2));
  EXPECT_EQ(m->somas.iss, dinheiro("7.5"));
  EXPECT_EQ(m->somas.baseiss, dinheiro("150"));
  EXPECT_EQ(m->somas.deducoes, dinheiro("10"));
  EXPECT_EQ(m->somas.issretido, dinheiro("7.5"));
  // Without the recipient's municipality the issuer's is the service's.
  m->destino.cMun.clear();
  // The earlier part took the recipient's 3106200 with cMunFG not yet set by the test. Now
  // destino.cMun is empty, and the fallback must be used for the same kind of line.
  m->cMunFG = QStringLiteral("3550308");
  EXPECT_EQ(campo(imposto(*m, servico("150"), linha(3, "0")), "imposto/ISSQN/cMunFG"), QStringLiteral("3550308"));
  // The ISS the line prints, in cents: 5% of 10,33 is 0,5165.
  fiscal::RegistroNfe quebrado = servico("10.33");
  // 0.5165 is printed as 0.52. The sum below then holds the two lines of 150 at 7.50 each, which
  // make 15, plus these 0.52; adding the unrounded tax would give 15.5165.
  EXPECT_EQ(campo(imposto(*m, quebrado, linha(4, "0")), "imposto/ISSQN/vISSQN"), QStringLiteral("0.52"));
  EXPECT_EQ(m->somas.iss, dinheiro("15") + dinheiro("0.52"));
}

// One goods line, one service and one service of zero go through the same note, so every sum shows
// which kind of line feeds it. The ICMS sums stay at the goods line's 100 and 18, and the ISS sums
// at 7.50 and 150, with nothing from the third line.
TEST_F(NfeImp, ItemsAreNumberedInOrderAndFeedTheNotesSums) {
  auto m = montagem();
  fiscal::LinhaNfe primeira = linha(1, "100");
  primeira.nfevfrete = dinheiro("3.33");
  primeira.nfevseg = dinheiro("1");
  primeira.nfevdesc = dinheiro("5");
  primeira.nfevoutro = dinheiro("2");
  fiscal::RegistroNfe comtributos = mercadoria();
  comtributos.define(QStringLiteral("valoimpncm"), QVariant::fromValue(dinheiro("12.34")));
  imposto(*m, comtributos, primeira);
  imposto(*m, servico("150"), linha(2, "0"));
  imposto(*m, servico("0"), linha(3, "0"));
  ASSERT_EQ(m->detalhes.size(), 3u);
  // nItem and cProd both follow the line's number, counted from 1, while the vector counts from 0.
  // No item here has additional text, so infAdProd must be left out and not sent empty.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(m->detalhes[std::size_t(i)].startsWith(QStringLiteral("<det nItem=\"%1\">").arg(i + 1)));
    EXPECT_EQ(campo(m->detalhes[std::size_t(i)], "prod/cProd"), QString::number(i + 1));
    EXPECT_FALSE(tem(m->detalhes[std::size_t(i)], "infAdProd"));
  }
  EXPECT_EQ(campo(m->detalhes[0], "imposto/vTotTrib"), QStringLiteral("12.34"));
  const fiscal::SomasNfe& s = m->somas;
  EXPECT_EQ(s.produtos, dinheiro("100"));
  EXPECT_EQ(s.frete, dinheiro("3.33"));
  EXPECT_EQ(s.seguro, dinheiro("1"));
  EXPECT_EQ(s.desconto, dinheiro("5"));
  EXPECT_EQ(s.outros, dinheiro("2"));
  EXPECT_EQ(s.tributos, dinheiro("12.34"));
  EXPECT_EQ(s.baseicms, dinheiro("100"));
  EXPECT_EQ(s.valoricms, dinheiro("18"));
  EXPECT_EQ(s.iss, dinheiro("7.5"));
  EXPECT_EQ(s.baseiss, dinheiro("150"));
  EXPECT_EQ(s.servicos, Money());  // the service lines' vProd, 0 in this test's lines
  EXPECT_EQ(s.impostoimportacao, Money());
}

}  // namespace
