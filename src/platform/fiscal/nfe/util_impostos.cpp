/*
 * Builds the tax part of an NF-e item as XML text: one fragment per tax, then the imposto element
 * that joins them and the det element that wraps product and taxes. Where a tax has several
 * alternative groups, the situation code picks one, and small helpers append its fields to an
 * xml::Builder. Fields come out in the order of the calls, and the layout fixes that order, so
 * moving a call changes the document. Finished fragments travel as plain strings and are embedded
 * through raw, so inner pieces are built before outer ones. Only calcICMSUFDest works out tax
 * amounts; the builders format what they receive. No state is kept between calls.
 */
#include <initializer_list>

#include "platform/db/values.h"
#include "platform/fiscal/nfe/formato.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/writer.h"

namespace nfe {

namespace {

QString inteiro(qint64 n) { return QString::number(n); }
// Two decimals serve the ICMS and IPI rates, while taxa4 serves PIS, COFINS, ISSQN, IBS, CBS and
// the deferral percentage. A rate of 7.6 becomes "7.60" here and "7.6000" there, so the two are
// not interchangeable.
QString taxa(double p) { return decimal(p, 2); }
QString taxa4(double p) { return decimal(p, 4); }
// Amounts that arrive as double pass through Money first, so they are formatted by the same
// routine as the amounts that are already Money.
QString centavos(double v) { return valor(db::Money::fromDouble(v), 2); }

// The match is exact and does no trimming. A code with a stray blank would match nothing and slip
// into the caller's fallback group, so callers trim first.
bool umde(const QString& codigo, std::initializer_list<const char*> codigos) {
  for (const char* c : codigos)
    if (codigo == QLatin1String(c)) return true;
  return false;
}

// The ICMS values one call carries.
struct Icms {
  // cst holds either a two-digit CST or a three-digit CSOSN; icms310 tells them apart by length.
  QString orig, cst;
  int modBC;
  double pRedBC;
  db::Money vBC;
  double pICMS;
  db::Money vICMS;
  int modBCST;
  double pMVAST, pRedBCST;
  db::Money vBCST;
  double pICMSST, vICMSST;
  // motDesICMS is a code that merely travels as a double; desoneracao turns it into an integer
  // before writing it.
  double motDesICMS, pCredSN, vCredICMSSN;
  double vICMSDeson, vICMSOp, pDif, vICMSDif;
};

// Opens each ICMS group. The caller names the second element, "CST" or "CSOSN", because both
// families keep their code in the same field.
void inicio(xml::Builder& g, const Icms& v, const char* situacao) {
  g.field(QStringLiteral("orig"), v.orig).field(QString::fromLatin1(situacao), v.cst);
}

// The flag decides whether pRedBC appears, not its value: with reducao true, a reduction of 0 is
// still written as "0.00". Situations 20 and 70 pass true; 00 and 10 pass false, so a reduction
// supplied for them is dropped.
void propria(xml::Builder& g, const Icms& v, bool reducao) {
  g.field(QStringLiteral("modBC"), inteiro(v.modBC));
  if (reducao) g.field(QStringLiteral("pRedBC"), taxa(v.pRedBC));
  g.field(QStringLiteral("vBC"), valor(v.vBC))
      .field(QStringLiteral("pICMS"), taxa(v.pICMS))
      .field(QStringLiteral("vICMS"), valor(v.vICMS));
}

// The ST of the item: modality, optional margin and reduction, base, rate, value.
void substituicao(xml::Builder& g, const Icms& v) {
  // Unlike the own-ICMS part, the reduction here depends on its value: a margin or reduction of 0
  // is left out, while modality, base, rate and value are written even at zero.
  g.field(QStringLiteral("modBCST"), inteiro(v.modBCST));
  if (v.pMVAST > 0) g.field(QStringLiteral("pMVAST"), taxa(v.pMVAST));
  if (v.pRedBCST > 0) g.field(QStringLiteral("pRedBCST"), taxa(v.pRedBCST));
  g.field(QStringLiteral("vBCST"), valor(v.vBCST))
      .field(QStringLiteral("pICMSST"), taxa(v.pICMSST))
      .field(QStringLiteral("vICMSST"), centavos(v.vICMSST));
}

// The relief value goes with its reason; none given reads as 9 (other).
void desoneracao(xml::Builder& g, const Icms& v) {
  // Callers can invoke this unconditionally, since without a relief value neither element appears,
  // even if a reason was given.
  if (v.vICMSDeson <= 0) return;
  g.field(QStringLiteral("vICMSDeson"), centavos(v.vICMSDeson))
      .field(QStringLiteral("motDesICMS"), inteiro(v.motDesICMS > 0 ? qint64(v.motDesICMS) : 9));
}

// Both fields are written without a test, so the groups that include the credit show it even when
// it is zero.
void credito(xml::Builder& g, const Icms& v) {
  g.field(QStringLiteral("pCredSN"), taxa(v.pCredSN)).field(QStringLiteral("vCredICMSSN"), centavos(v.vCredICMSSN));
}

// Each branch fixes which helpers run and in what order, and the helpers leave out their own
// optional fields. A code that no branch recognises, an empty one included, ends in the ICMS90
// group with that code written as it stands.
QString grupocst(const Icms& v) {
  const QString& c = v.cst;
  if (c == QLatin1String("00")) {
    xml::Builder g(QStringLiteral("ICMS00"));
    inicio(g, v, "CST");
    propria(g, v, false);
    return g.text();
  }
  if (c == QLatin1String("10")) {
    xml::Builder g(QStringLiteral("ICMS10"));
    inicio(g, v, "CST");
    propria(g, v, false);
    substituicao(g, v);
    return g.text();
  }
  if (c == QLatin1String("20")) {
    xml::Builder g(QStringLiteral("ICMS20"));
    inicio(g, v, "CST");
    propria(g, v, true);
    desoneracao(g, v);
    return g.text();
  }
  // Situation 30 has no own base or ICMS, so propria is not called and any vBC or vICMS passed in
  // is not written.
  if (c == QLatin1String("30")) {
    xml::Builder g(QStringLiteral("ICMS30"));
    inicio(g, v, "CST");
    substituicao(g, v);
    desoneracao(g, v);
    return g.text();
  }
  // Three situations share one element. Situation 41 gives an ICMS40 group whose CST field still
  // reads 41, so the element name alone does not tell the situation.
  if (umde(c, {"40", "41", "50"})) {
    xml::Builder g(QStringLiteral("ICMS40"));
    inicio(g, v, "CST");
    desoneracao(g, v);
    return g.text();
  }
  if (c == QLatin1String("51")) {
    // The four deferral figures are written as received, with no check that they agree. With
    // vICMSOp 100, pDif 40 and vICMSDif 40 the fields read 100.00, 40.0000 and 40.00, and the
    // caller must supply vICMS as the remaining 60.
    xml::Builder g(QStringLiteral("ICMS51"));
    inicio(g, v, "CST");
    g.field(QStringLiteral("modBC"), inteiro(v.modBC));
    if (v.pRedBC > 0) g.field(QStringLiteral("pRedBC"), taxa(v.pRedBC));
    g.field(QStringLiteral("vBC"), valor(v.vBC))
        .field(QStringLiteral("pICMS"), taxa(v.pICMS))
        .field(QStringLiteral("vICMSOp"), centavos(v.vICMSOp))
        .field(QStringLiteral("pDif"), taxa4(v.pDif))
        .field(QStringLiteral("vICMSDif"), centavos(v.vICMSDif))
        .field(QStringLiteral("vICMS"), valor(v.vICMS));
    return g.text();
  }
  if (c == QLatin1String("60")) {
    // Just origin and situation are written, as icms310 discards the amounts withheld earlier.
    xml::Builder g(QStringLiteral("ICMS60"));
    inicio(g, v, "CST");
    return g.text();
  }
  if (c == QLatin1String("70")) {
    xml::Builder g(QStringLiteral("ICMS70"));
    inicio(g, v, "CST");
    propria(g, v, true);
    substituicao(g, v);
    desoneracao(g, v);
    return g.text();
  }
  xml::Builder g(QStringLiteral("ICMS90"));
  inicio(g, v, "CST");
  // One positive figure is enough to bring in the whole own-ICMS block. With base, rate and value
  // all at zero the block is left out, modality included.
  if (v.vBC > db::Money() || v.pICMS > 0 || v.vICMS > db::Money()) {
    // propria is not reused because the order differs: here vBC comes before pRedBC, whereas
    // propria writes pRedBC first.
    g.field(QStringLiteral("modBC"), inteiro(v.modBC)).field(QStringLiteral("vBC"), valor(v.vBC));
    if (v.pRedBC > 0) g.field(QStringLiteral("pRedBC"), taxa(v.pRedBC));
    g.field(QStringLiteral("pICMS"), taxa(v.pICMS)).field(QStringLiteral("vICMS"), valor(v.vICMS));
  }
  // The ST block depends on its base or value. A margin, reduction or rate without either of them
  // is not enough to write it.
  if (v.vBCST > db::Money() || v.vICMSST > 0) substituicao(g, v);
  desoneracao(g, v);
  return g.text();
}

// Mirrors grupocst for the three-digit codes, with the code written as CSOSN. Relief is not part
// of these groups, so vICMSDeson is ignored here.
QString grupocsosn(const Icms& v) {
  const QString& c = v.cst;
  if (c == QLatin1String("101")) {
    xml::Builder g(QStringLiteral("ICMSSN101"));
    inicio(g, v, "CSOSN");
    credito(g, v);
    return g.text();
  }
  // As with ICMS40, the four codes share one element and the CSOSN field keeps the actual one: 400
  // gives ICMSSN102 with CSOSN 400.
  if (umde(c, {"102", "103", "300", "400"})) {
    xml::Builder g(QStringLiteral("ICMSSN102"));
    inicio(g, v, "CSOSN");
    return g.text();
  }
  if (c == QLatin1String("201")) {
    xml::Builder g(QStringLiteral("ICMSSN201"));
    inicio(g, v, "CSOSN");
    substituicao(g, v);
    credito(g, v);
    return g.text();
  }
  // Differs from 201 in leaving out the credit, so a pCredSN supplied for 202 or 203 is not
  // written.
  if (umde(c, {"202", "203"})) {
    xml::Builder g(QStringLiteral("ICMSSN202"));
    inicio(g, v, "CSOSN");
    substituicao(g, v);
    return g.text();
  }
  if (c == QLatin1String("500")) {
    xml::Builder g(QStringLiteral("ICMSSN500"));
    inicio(g, v, "CSOSN");
    return g.text();
  }
  // Catches 900 and any unrecognised three-character code. Own ICMS and ST follow the same tests
  // and field order as ICMS90, but the credit is written regardless of its value.
  xml::Builder g(QStringLiteral("ICMSSN900"));
  inicio(g, v, "CSOSN");
  if (v.vBC > db::Money() || v.pICMS > 0 || v.vICMS > db::Money()) {
    g.field(QStringLiteral("modBC"), inteiro(v.modBC)).field(QStringLiteral("vBC"), valor(v.vBC));
    if (v.pRedBC > 0) g.field(QStringLiteral("pRedBC"), taxa(v.pRedBC));
    g.field(QStringLiteral("pICMS"), taxa(v.pICMS)).field(QStringLiteral("vICMS"), valor(v.vICMS));
  }
  if (v.vBCST > db::Money() || v.vICMSST > 0) substituicao(g, v);
  credito(g, v);
  return g.text();
}

// The PIS or COFINS group of a situation; `nome` is "PIS" or "COFINS".
QString contribuicao(const QString& nome, const QString& cst, db::Money vBC, double aliquota, db::Money valorgrupo,
                     db::Money qBCProd, double vAliqProd) {
  // No situation means no group at all: the empty string lets the caller embed the result without
  // a test. The code must arrive trimmed, because it is compared and written as it stands.
  if (cst.isEmpty()) return {};
  // The names are derived from the tax, so "COFINS" gives pCOFINS and vCOFINS, and the inner
  // elements become COFINSAliq, COFINSQtde, COFINSNT or COFINSOutr.
  const QString p = QStringLiteral("p") + nome;
  const QString v = QStringLiteral("v") + nome;
  // Shared by the Aliq and Outr groups, which carry the same base, rate and value after the CST.
  auto porvalor = [&](xml::Builder& g) {
    g.field(QStringLiteral("vBC"), valor(vBC)).field(p, taxa4(aliquota)).field(v, valor(valorgrupo));
  };
  xml::Builder g(nome);
  if (umde(cst, {"01", "02"})) {
    xml::Builder a(nome + QStringLiteral("Aliq"));
    a.field(QStringLiteral("CST"), cst);
    porvalor(a);
    g.raw(a.text());
  } else if (cst == QLatin1String("03")) {
    // Charged by quantity: the base is a quantity and the rate an amount per unit, both with four
    // decimals. vBC and aliquota are ignored here.
    xml::Builder q(nome + QStringLiteral("Qtde"));
    q.field(QStringLiteral("CST"), cst)
        .field(QStringLiteral("qBCProd"), valor(qBCProd, 4))
        .field(QStringLiteral("vAliqProd"), decimal(vAliqProd, 4))
        .field(v, valor(valorgrupo));
    g.raw(q.text());
  } else if (!Util::contribuicaocomvalor(cst)) {
    // This test comes after 01, 02 and 03 have been handled, since contribuicaocomvalor is also
    // true for those. In this branch the amounts are dropped and the CST stands alone.
    g.raw(xml::Builder(nome + QStringLiteral("NT")).field(QStringLiteral("CST"), cst).text());
  } else {
    // What is left, such as 49 or 99 or an unknown code, is written with base and percentage; the
    // quantity arguments are not used.
    xml::Builder o(nome + QStringLiteral("Outr"));
    o.field(QStringLiteral("CST"), cst);
    porvalor(o);
    g.raw(o.text());
  }
  return g.text();
}

// The destination's share of the difference in a year.
double partedestino(int ano) {
  // Percentages, not fractions. Years before 2016 also give 40, and 2019 onwards gives 100, which
  // leaves nothing for the state of origin.
  if (ano <= 2016) return 40;
  if (ano == 2017) return 60;
  if (ano == 2018) return 80;
  return 100;
}

QString montante(const QVariant& v) { return valor(db::toMoney(v)); }
QString percentual(const QVariant& v) { return taxa(db::toDouble(v)); }

}  // namespace

// Trims the codes, packs the arguments into an Icms, picks the group and wraps it in the ICMS
// element. It calculates nothing, so base, rate and value must already agree.
QString Util::icms310(const QString& orig, const QString& CST, int modBC, double pRedBC, db::Money vBC, double pICMS,
                      db::Money vICMS, int modBCST, double pMVAST, double pRedBCST, db::Money vBCST, double pICMSST,
                      double vICMSST, double vBCSTRet, double vICMSSTRet, double vBCSTDest, double vICMSSTDest, double pBCOp,
                      double motDesICMS, const QString& UFST, double pCredSN, double vCredICMSSN, double vICMSDeson,
                      double vICMSOp, double pDif, double vICMSDif) {
  // The ST withheld earlier, the destination's ST, the partition's base
  // percentage and its state belong to groups this system does not issue.
  (void)vBCSTRet;
  (void)vICMSSTRet;
  (void)vBCSTDest;
  (void)vICMSSTDest;
  (void)pBCOp;
  (void)UFST;
  // Filled by position, so this list must follow the field order of Icms. Many neighbours share a
  // type, and swapping two doubles would still compile and put amounts under the wrong elements.
  const Icms v{orig.trimmed(), CST.trimmed(), modBC,   pRedBC,     vBC,     pICMS,       vICMS,      modBCST, pMVAST, pRedBCST,
               vBCST,          pICMSST,       vICMSST, motDesICMS, pCredSN, vCredICMSSN, vICMSDeson, vICMSOp, pDif,   vICMSDif};
  // Length alone chooses the family: "102" goes to the CSOSN groups and "00" to the CST ones. Any
  // other length, including empty, is treated as a CST and ends in ICMS90.
  const QString grupo = v.cst.size() == 3 ? grupocsosn(v) : grupocst(v);
  return xml::Builder(QStringLiteral("ICMS")).raw(grupo).text();
}

// Works as a list of accepted codes, so an unknown code counts as having no value and ipi writes
// it under IPINT. The ICMS and contribution tests work the other way round and list the
// exceptions.
bool Util::ipicomvalor(const QString& CST) { return umde(CST.trimmed(), {"00", "49", "50", "99"}); }

// The groups without the own base and ICMS; any other situation is built
// as a group that carries them (90 and 900 take the unknown ones).
bool Util::icmscomvalor(const QString& CST) {
  const QString cst = CST.trimmed();
  // These lists must stay in step with the branches of grupocst and grupocsosn. For example 51 and
  // 900 give true, while 60 and 500 give false. An empty code gives true, because it would be
  // built as ICMS90.
  return cst.size() == 3 ? !umde(cst, {"101", "102", "103", "201", "202", "203", "300", "400", "500"})
                         : !umde(cst, {"30", "40", "41", "50", "60"});
}

bool Util::contribuicaocomvalor(const QString& CST) {
  const QString cst = CST.trimmed();
  // An empty code gives false here, matching contribuicao, which builds no group for it.
  return !cst.isEmpty() && !umde(cst, {"04", "05", "06", "07", "08", "09"});
}

QString Util::ipi(const QString& clEnq, const QString& CNPJProd, const QString& cSelo, int qSelo, const QString& cEnq,
                  const QString& CST, db::Money vBC, double pIPI, db::Money vIPI, int qUnid, int vUnid) {
  (void)clEnq;
  (void)qUnid;
  (void)vUnid;
  const QString cst = CST.trimmed();
  // Without a situation the whole IPI element is missing, even if seal or producer data was
  // supplied.
  if (cst.isEmpty()) return {};
  xml::Builder g(QStringLiteral("IPI"));
  g.optional(QStringLiteral("CNPJProd"), CNPJProd).optional(QStringLiteral("cSelo"), cSelo);
  // A seal count of zero or less is left out. cSelo is tested separately, so either can appear
  // without the other.
  if (qSelo > 0) g.field(QStringLiteral("qSelo"), inteiro(qSelo));
  g.field(QStringLiteral("cEnq"), cEnq);
  if (ipicomvalor(cst)) {
    g.raw(xml::Builder(QStringLiteral("IPITrib"))
              .field(QStringLiteral("CST"), cst)
              .field(QStringLiteral("vBC"), valor(vBC))
              .field(QStringLiteral("pIPI"), taxa(pIPI))
              .field(QStringLiteral("vIPI"), valor(vIPI))
              .text());
  } else {
    g.raw(xml::Builder(QStringLiteral("IPINT")).field(QStringLiteral("CST"), cst).text());
  }
  return g.text();
}

// Trimming here is what lets a code made of blanks count as empty and give no group; contribuicao
// relies on it.
QString Util::PIS(const QString& CST, db::Money vBC, double pPIS, db::Money vPIS, db::Money qBCProd, double vAliqProd) {
  return contribuicao(QStringLiteral("PIS"), CST.trimmed(), vBC, pPIS, vPIS, qBCProd, vAliqProd);
}

QString Util::cofins(const QString& CST, db::Money vBC, double pCOFINS, db::Money vCOFINS, db::Money qBCProd, double vAliqProd) {
  return contribuicao(QStringLiteral("COFINS"), CST.trimmed(), vBC, pCOFINS, vCOFINS, qBCProd, vAliqProd);
}

// Formats the figures in the form calcICMSUFDest leaves them, amounts and percentages alike. It
// does not check that the shares add up.
QString Util::ICMSUFDest(const QVariant& vBCUFDest, const QVariant& pFCPUFDest, const QVariant& pICMSUFDest,
                         const QVariant& pICMSInter, const QVariant& pICMSInterPart, const QVariant& vFCPUFDest,
                         const QVariant& vICMSUFDest, const QVariant& vICMSUFRemet) {
  return xml::Builder(QStringLiteral("ICMSUFDest"))
      .field(QStringLiteral("vBCUFDest"), montante(vBCUFDest))
      .field(QStringLiteral("pFCPUFDest"), percentual(pFCPUFDest))
      .field(QStringLiteral("pICMSUFDest"), percentual(pICMSUFDest))
      .field(QStringLiteral("pICMSInter"), percentual(pICMSInter))
      .field(QStringLiteral("pICMSInterPart"), percentual(pICMSInterPart))
      .field(QStringLiteral("vFCPUFDest"), montante(vFCPUFDest))
      .field(QStringLiteral("vICMSUFDest"), montante(vICMSUFDest))
      .field(QStringLiteral("vICMSUFRemet"), montante(vICMSUFRemet))
      .text();
}

// Splits the ICMS difference of an interstate sale between both states. With base 1000,
// destination rate 18, interstate rate 12, FCP 2 and year 2018, the difference is 6% or 60; the
// destination gets 80% of it, 48, the origin 12, and the FCP is 20. metodo and opcao have no
// effect, and aliquotaInterestadual is read but not changed.
void Util::calcICMSUFDest(int metodo, const QVariant& baseDestino, const QVariant& aliquotaDestino, double& aliquotaInterestadual,
                          int opcao, int ano, QVariant& vBCUFDest, QVariant& pFCPUFDest, QVariant& pICMSUFDest,
                          QVariant& pICMSInter, QVariant& pICMSInterPart, QVariant& vFCPUFDest, QVariant& vICMSUFDest,
                          QVariant& vICMSUFRemet, QVariant& vBCOpeInter, QVariant& vICMSOpeInter, QVariant& resultado1,
                          QVariant& resultado2) {
  (void)metodo;
  (void)opcao;
  // Read before any holder is written: the inputs may be the same holders.
  const db::Money base = db::toMoney(baseDestino);
  const double interna = db::toDouble(aliquotaDestino);
  const double interestadual = aliquotaInterestadual;
  // pFCPUFDest is both input and output: the caller must set the FCP rate beforehand, and gets it
  // back as a double.
  const double fcp = db::toDouble(pFCPUFDest);
  const double parte = partedestino(ano);

  // The difference never goes below nothing: a destination rate under the
  // interstate one leaves both states' shares at 0.
  const double diferencial = interna > interestadual ? interna - interestadual : 0;
  const db::Money diferenca = base.percent(diferencial);
  const db::Money destino = diferenca.percent(parte);

  vBCUFDest = QVariant::fromValue(base);
  pFCPUFDest = fcp;
  pICMSUFDest = interna;
  pICMSInter = interestadual;
  pICMSInterPart = parte;
  vFCPUFDest = QVariant::fromValue(base.percent(fcp));
  vICMSUFDest = QVariant::fromValue(destino);
  // Taken by subtraction rather than as a second percentage, so the two shares add up to the
  // difference exactly, whatever rounding the first one had.
  vICMSUFRemet = QVariant::fromValue(diferenca - destino);
  vBCOpeInter = QVariant::fromValue(base);
  vICMSOpeInter = QVariant::fromValue(base.percent(interestadual));
  // The two results carry the full difference and the origin's percentage, 60 and 20 in the
  // example above.
  resultado1 = QVariant::fromValue(diferenca);
  resultado2 = 100 - parte;
}

// The service code arrives as an integer and is split into two zero-padded pairs: 1401 becomes
// "14.01" and 105 becomes "01.05".
QString Util::ISSQN310(db::Money vBC, double vAliq, db::Money vISSQN, const QString& cMunFG, int cListServ,
                       const QVariant& vDeducao, const QVariant& vOutro, const QVariant& vDescIncond, const QVariant& vDescCond,
                       const QVariant& vISSRet, const QString& indISS, const QVariant& cServico, const QVariant& cMun,
                       const QVariant& cPais, const QVariant& nProcesso, const QVariant& indIncentivo) {
  xml::Builder g(QStringLiteral("ISSQN"));
  g.field(QStringLiteral("vBC"), valor(vBC))
      .field(QStringLiteral("vAliq"), taxa4(vAliq))
      .field(QStringLiteral("vISSQN"), valor(vISSQN))
      .field(QStringLiteral("cMunFG"), cMunFG)
      .field(QStringLiteral("cListServ"),
             QStringLiteral("%1.%2").arg(cListServ / 100, 2, 10, QChar(u'0')).arg(cListServ % 100, 2, 10, QChar(u'0')));
  // The optional amounts are written only when there is something: the
  // layout takes no zero for them.
  auto quantia = [&g](const char* nome, const QVariant& v) {
    // Rounding comes before the test, so 0.004 counts as nothing and is left out instead of
    // appearing as a zero. Negative amounts are left out too.
    const db::Money q = db::toMoney(v).rounded(2);
    if (q > db::Money()) g.field(QString::fromLatin1(nome), valor(q));
  };
  quantia("vDeducao", vDeducao);
  quantia("vOutro", vOutro);
  quantia("vDescIncond", vDescIncond);
  quantia("vDescCond", vDescCond);
  quantia("vISSRet", vISSRet);
  // The text fields drop out when blank, but indIncentivo is required by the layout, so a null
  // becomes "2", the code for no incentive.
  g.field(QStringLiteral("indISS"), indISS)
      .optional(QStringLiteral("cServico"), db::toText(cServico).trimmed())
      .optional(QStringLiteral("cMun"), db::toText(cMun).trimmed())
      .optional(QStringLiteral("cPais"), db::toText(cPais).trimmed())
      .optional(QStringLiteral("nProcesso"), db::toText(nProcesso).trimmed())
      .field(QStringLiteral("indIncentivo"),
             db::isNull(indIncentivo) ? QStringLiteral("2") : inteiro(db::toInteger(indIncentivo)));
  return g.text();
}

// Joins fragments that are already finished; a tax that does not apply is passed as an empty
// string.
QString Util::impostoNT2015003(db::Money vTotTrib, const QString& ICMS, const QString& IPI, const QString& II, const QString& PIS,
                               const QString& PISST, const QString& COFINS, const QString& COFINSST, const QString& ISSQN,
                               const QString& ICMSUFDest, const QString& IBSCBS) {
  xml::Builder g(QStringLiteral("imposto"));
  g.field(QStringLiteral("vTotTrib"), valor(vTotTrib));
  // ISSQN and ICMS exclude each other in the layout. A non-empty ISSQN wins, and any ICMS or II
  // fragment passed with it is dropped; IPI stays in both cases but comes before ISSQN.
  if (ISSQN.isEmpty())
    g.raw(ICMS).raw(IPI).raw(II);
  else
    g.raw(IPI).raw(ISSQN);
  return g.raw(PIS).raw(PISST).raw(COFINS).raw(COFINSST).raw(ICMSUFDest).raw(IBSCBS).text();
}

QString Util::IBSCBS(const IbsCbs& v) {
  xml::Builder g(QStringLiteral("IBSCBS"));
  g.field(QStringLiteral("CST"), v.CST).field(QStringLiteral("cClassTrib"), v.cClassTrib);
  // tributado and simples are tested independently, so the element may hold gIBSCBS, gTribSN,
  // both, or just the two codes.
  if (v.tributado) {
    g.raw(xml::Builder(QStringLiteral("gIBSCBS"))
              .field(QStringLiteral("vBC"), valor(v.vBC))
              .group(QStringLiteral("gIBSUF"), {{QStringLiteral("pIBSUF"), taxa4(v.pIBSUF)}, {QStringLiteral("vIBSUF"), valor(v.vIBSUF)}})
              .group(QStringLiteral("gIBSMun"),
                     {{QStringLiteral("pIBSMun"), taxa4(v.pIBSMun)}, {QStringLiteral("vIBSMun"), valor(v.vIBSMun)}})
              .field(QStringLiteral("vIBS"), valor(v.vIBS))
              .group(QStringLiteral("gCBS"), {{QStringLiteral("pCBS"), taxa4(v.pCBS)}, {QStringLiteral("vCBS"), valor(v.vCBS)}})
              .text());
  }
  if (v.simples) {
    xml::Builder sn(QStringLiteral("gTribSN"));
    // Within gTribSN the IBS part depends on its own flag, while the CBS part is written whenever
    // the group exists.
    if (v.ibssimples)
      sn.group(QStringLiteral("gIBSSN"), {{QStringLiteral("pIBSSN"), taxa4(v.pIBSSN)}, {QStringLiteral("vIBSSN"), valor(v.vIBSSN)}});
    sn.group(QStringLiteral("gCBSSN"), {{QStringLiteral("pCBSSN"), taxa4(v.pCBSSN)}, {QStringLiteral("vCBSSN"), valor(v.vCBSSN)}});
    g.raw(sn.text());
  }
  return g.text();
}

QString Util::detalhe310(int nItem, const QString& prod, const QString& imposto, const QString& infAdProd, double pDevol,
                         double vIPIDevol, std::optional<db::Money> vItem) {
  xml::Builder g(QStringLiteral("det"));
  g.attribute(QStringLiteral("nItem"), inteiro(nItem)).raw(prod).raw(imposto);
  // The percentage controls the returned-IPI block: a vIPIDevol with pDevol at 0 is not written.
  if (pDevol > 0)
    g.raw(xml::Builder(QStringLiteral("impostoDevol"))
              .field(QStringLiteral("pDevol"), taxa(pDevol))
              .raw(xml::Builder(QStringLiteral("IPI")).field(QStringLiteral("vIPIDevol"), centavos(vIPIDevol)).text())
              .text());
  g.optional(QStringLiteral("infAdProd"), infAdProd);
  // Presence is what counts, not the amount: a vItem holding zero is written, and an empty
  // optional leaves the element out.
  if (vItem) g.field(QStringLiteral("vItem"), valor(*vItem));
  return g.text();
}

}  // namespace nfe
