/*
 * Builds the closing groups of an NF-e: ICMS, service and IBS/CBS totals, transport, additional
 * information, billing and payment. The sums arrive already calculated, and the code decides how
 * each is written and which are left out. Inner groups are made first and handed as finished XML
 * to the methods that wrap them: the totals to TOTAL, transporta to transportador2G and dup to
 * cobr. Nothing is kept between calls apart from one constant regular expression.
 */
#include <QRegularExpression>

#include "platform/fiscal/nfe/formato.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/writer.h"

namespace nfe {

namespace {

// An amount the layout takes only above zero: empty otherwise.
QString acimadezero(db::Money v) { return v.rounded(2) > db::Money() ? valor(v) : QString(); }

// A text as the layout's free-text fields take it: no blanks at either
// end, at most `limite` characters.
QString textolivre(const QString& t, int limite) { return t.trimmed().left(limite).trimmed(); }

}  // namespace

// Most totals are written even at zero. The three destination-state amounts are the exception and
// appear together or not at all.
QString Util::totalICMSNT2015003(db::Money vBC, db::Money vICMS, db::Money vBCST, db::Money vST, db::Money vProd,
                                 db::Money vFrete, db::Money vSeg, db::Money vDesc, db::Money vII, db::Money vIPI, db::Money vPIS,
                                 db::Money vCOFINS, db::Money vOutro, db::Money vNF, db::Money vTotTrib, double vICMSDeson,
                                 double vICMSUFDest, double vICMSUFRemet, double vFCPUFDest) {
  const db::Money zero;
  xml::Builder t(QStringLiteral("ICMSTot"));
  t.field(QStringLiteral("vBC"), valor(vBC))
      .field(QStringLiteral("vICMS"), valor(vICMS))
      .field(QStringLiteral("vICMSDeson"), decimal(vICMSDeson, 2));
  // The formatted text is compared, not the double, so an amount that would print as "0.00" counts
  // as zero. If just vICMSUFDest is 48, all three are written, the other two as "0.00".
  if (decimal(vICMSUFDest, 2) != QLatin1String("0.00") || decimal(vICMSUFRemet, 2) != QLatin1String("0.00") ||
      decimal(vFCPUFDest, 2) != QLatin1String("0.00")) {
    // The FCP goes first in the layout, although it is the last of the three parameters; all are
    // doubles, so a mix-up would not be caught when compiling.
    t.field(QStringLiteral("vFCPUFDest"), decimal(vFCPUFDest, 2))
        .field(QStringLiteral("vICMSUFDest"), decimal(vICMSUFDest, 2))
        .field(QStringLiteral("vICMSUFRemet"), decimal(vICMSUFRemet, 2));
  }
  t.field(QStringLiteral("vFCP"), valor(zero))
      .field(QStringLiteral("vBCST"), valor(vBCST))
      .field(QStringLiteral("vST"), valor(vST))
      .field(QStringLiteral("vFCPST"), valor(zero))
      .field(QStringLiteral("vFCPSTRet"), valor(zero))
      .field(QStringLiteral("vProd"), valor(vProd))
      .field(QStringLiteral("vFrete"), valor(vFrete))
      .field(QStringLiteral("vSeg"), valor(vSeg))
      .field(QStringLiteral("vDesc"), valor(vDesc))
      .field(QStringLiteral("vII"), valor(vII))
      .field(QStringLiteral("vIPI"), valor(vIPI))
      .field(QStringLiteral("vIPIDevol"), valor(zero))
      .field(QStringLiteral("vPIS"), valor(vPIS))
      .field(QStringLiteral("vCOFINS"), valor(vCOFINS))
      .field(QStringLiteral("vOutro"), valor(vOutro))
      .field(QStringLiteral("vNF"), valor(vNF))
      .field(QStringLiteral("vTotTrib"), valor(vTotTrib));
  return t.text();
}

// Amounts of zero or less are left out, while dCompet is written in any case and as received.
QString Util::totalISS310(db::Money vServ, db::Money vBC, db::Money vISS, db::Money vPIS, db::Money vCOFINS,
                          const QString& dCompet, db::Money vDeducao, db::Money vOutro, db::Money vDescIncond,
                          db::Money vDescCond, db::Money vISSRet, const QString& cRegTrib) {
  // Static, so the pattern is compiled once. It accepts a single digit from 1 to 6; anything else,
  // such as "0", "7" or "12", leaves cRegTrib out rather than causing an error.
  static const QRegularExpression regime(QStringLiteral("^[1-6]$"));
  const QString codigo = cRegTrib.trimmed();
  return xml::Builder(QStringLiteral("ISSQNtot"))
      .optional(QStringLiteral("vServ"), acimadezero(vServ))
      .optional(QStringLiteral("vBC"), acimadezero(vBC))
      .optional(QStringLiteral("vISS"), acimadezero(vISS))
      .optional(QStringLiteral("vPIS"), acimadezero(vPIS))
      .optional(QStringLiteral("vCOFINS"), acimadezero(vCOFINS))
      .field(QStringLiteral("dCompet"), dCompet)
      .optional(QStringLiteral("vDeducao"), acimadezero(vDeducao))
      .optional(QStringLiteral("vOutro"), acimadezero(vOutro))
      .optional(QStringLiteral("vDescIncond"), acimadezero(vDescIncond))
      .optional(QStringLiteral("vDescCond"), acimadezero(vDescCond))
      .optional(QStringLiteral("vISSRet"), acimadezero(vISSRet))
      .optional(QStringLiteral("cRegTrib"), regime.match(codigo).hasMatch() ? codigo : QString())
      .text();
}

QString Util::TOTAL(const QString& ICMSTot, const QString& ISSQNtot, const QString& retTrib, const QString& IBSCBSTot,
                    std::optional<db::Money> vNFTot) {
  xml::Builder t(QStringLiteral("total"));
  // The fragments go in as finished XML and in this order; a total that does not apply is passed
  // as an empty string.
  t.raw(ICMSTot).raw(ISSQNtot).raw(retTrib).raw(IBSCBSTot);
  // Depends on whether a value was given: a vNFTot of zero is still written.
  if (vNFTot) t.field(QStringLiteral("vNFTot"), valor(*vNFTot));
  return t.text();
}

QString Util::totalIBSCBS(db::Money vBC, db::Money vIBSUF, db::Money vIBSMun, db::Money vIBS, db::Money vCBS, bool regulares,
                          std::optional<TotaisSimples> simples) {
  const db::Money zero;
  // No deferral, return or presumed credit: those amounts are 0.
  const auto grupo = [&zero](const char* nome, const char* campo, db::Money v, bool credito) {
    xml::Builder g(QString::fromLatin1(nome));
    g.field(QStringLiteral("vDif"), valor(zero))
        .field(QStringLiteral("vDevTrib"), valor(zero))
        .field(QString::fromLatin1(campo), valor(v));
    if (credito) g.field(QStringLiteral("vCredPres"), valor(zero)).field(QStringLiteral("vCredPresCondSus"), valor(zero));
    return g.text();
  };
  xml::Builder t(QStringLiteral("IBSCBSTot"));
  t.field(QStringLiteral("vBCIBSCBS"), valor(vBC));
  // regulares and simples are independent, so the result may hold both sets of groups, one of
  // them, or just the base.
  if (regulares)
    t.raw(xml::Builder(QStringLiteral("gIBS"))
              .raw(grupo("gIBSUF", "vIBSUF", vIBSUF, false))
              .raw(grupo("gIBSMun", "vIBSMun", vIBSMun, false))
              .field(QStringLiteral("vIBS"), valor(vIBS))
              .field(QStringLiteral("vCredPres"), valor(zero))
              .field(QStringLiteral("vCredPresCondSus"), valor(zero))
              .text())
        .raw(grupo("gCBS", "vCBS", vCBS, true));
  if (simples)
    t.raw(xml::Builder(QStringLiteral("gTribSN"))
              .field(QStringLiteral("vIBSSN"), valor(simples->vIBSSN))
              .field(QStringLiteral("vCBSSN"), valor(simples->vCBSSN))
              .text());
  return t.text();
}

// The carrier is identified by one document. A non-blank CNPJ wins and the CPF is then ignored; if
// both are blank, neither element appears. Names and addresses are cut at 60 characters.
QString Util::transporta(const QString& CNPJ, const QString& CPF, const QString& xNome, const QString& IE, const QString& xEnder,
                         const QString& xMun, const QString& UF) {
  xml::Builder t(QStringLiteral("transporta"));
  const QString cnpj = CNPJ.trimmed().toUpper();
  if (!cnpj.isEmpty())
    t.field(QStringLiteral("CNPJ"), cnpj);
  else
    t.optional(QStringLiteral("CPF"), CPF.trimmed());
  return t.optional(QStringLiteral("xNome"), textolivre(xNome, 60))
      .optional(QStringLiteral("IE"), IE.trimmed().toUpper())
      .optional(QStringLiteral("xEnder"), textolivre(xEnder, 60))
      .optional(QStringLiteral("xMun"), textolivre(xMun, 60))
      .optional(QStringLiteral("UF"), UF.trimmed().toUpper())
      .text();
}

// modFrete is the one value written here; the rest is finished XML embedded in layout order. The
// `transporta` parameter hides the method of that name inside this body.
QString Util::transportador2G(const QString& modFrete, const QString& transporta, const QString& retTransp,
                              const QString& veicTransp, const QString& reboque, const QString& vagao, const QString& balsa,
                              const QString& vol) {
  return xml::Builder(QStringLiteral("transp"))
      .field(QStringLiteral("modFrete"), modFrete)
      .raw(transporta)
      .raw(retTransp)
      .raw(veicTransp)
      .raw(reboque)
      .raw(vagao)
      .raw(balsa)
      .raw(vol)
      .text();
}

// The two free texts have different limits, 2000 and 5000 characters, and longer text is cut
// without notice. A text that is blank after trimming leaves its element out.
QString Util::infAdic2G(const QString& infAdFisco, const QString& infCpl, const QString& obsCont, const QString& obsFisco,
                        const QString& procRef) {
  return xml::Builder(QStringLiteral("infAdic"))
      .optional(QStringLiteral("infAdFisco"), textolivre(infAdFisco, 2000))
      .optional(QStringLiteral("infCpl"), textolivre(infCpl, 5000))
      .raw(obsCont)
      .raw(obsFisco)
      .raw(procRef)
      .text();
}

// An invalid date, which includes a default-constructed QDate, leaves dVenc out; a valid one is
// written like 2024-03-05. The amount is written even at zero.
QString Util::dup(const QString& nDup, const QDate& dVenc, db::Money vDup) {
  return xml::Builder(QStringLiteral("dup"))
      .optional(QStringLiteral("nDup"), textolivre(nDup, 60))
      .optional(QStringLiteral("dVenc"), dVenc.isValid() ? dVenc.toString(QStringLiteral("yyyy-MM-dd")) : QString())
      .field(QStringLiteral("vDup"), valor(vDup))
      .text();
}

// The `dup` parameter is finished XML and hides the method of that name here. The invoice group is
// written even when nFat is blank, and vLiq is taken as given rather than derived from vOrig and
// vDesc.
QString Util::cobr(const QString& nFat, db::Money vOrig, db::Money vDesc, db::Money vLiq, const QString& dup) {
  const QString fatura = xml::Builder(QStringLiteral("fat"))
                             .optional(QStringLiteral("nFat"), textolivre(nFat, 60))
                             .field(QStringLiteral("vOrig"), valor(vOrig))
                             .field(QStringLiteral("vDesc"), valor(vDesc))
                             .field(QStringLiteral("vLiq"), valor(vLiq))
                             .text();
  return xml::Builder(QStringLiteral("cobr")).raw(fatura).raw(dup).text();
}

QString Util::pagamento400(const std::vector<Pagamento>& pagamentos, std::optional<db::Money> vTroco) {
  xml::Builder pag(QStringLiteral("pag"));
  // Each payment gives its own detPag, in the order of the vector. An empty vector gives a pag
  // element without any.
  for (const Pagamento& p : pagamentos) {
    xml::Builder detalhe(QStringLiteral("detPag"));
    // Any other indPag means not stated, and the element is left out; 0 is a real code here, so a
    // test for above zero would lose it.
    if (p.indPag == 0 || p.indPag == 1) detalhe.field(QStringLiteral("indPag"), QString::number(p.indPag));
    detalhe.field(QStringLiteral("tPag"), p.tPag).field(QStringLiteral("vPag"), valor(p.vPag));
    pag.raw(detalhe.text());
  }
  // The change belongs to the payment group as a whole, so it follows the last detPag. It is
  // written whenever given, even as zero.
  if (vTroco) pag.field(QStringLiteral("vTroco"), valor(*vTroco));
  return pag.text();
}

}  // namespace nfe
