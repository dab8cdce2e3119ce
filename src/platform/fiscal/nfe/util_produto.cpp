/*
 * Builds the product side of an NF-e item: the prod element, the import declaration with its
 * additions, the import tax and the export place. Both product methods gather their arguments into
 * one Produto and share grupoprod, so they differ just in whether CEST can be given. Texts are
 * mostly trimmed on the way in, and optional fields are turned into empty strings, which the
 * builder's optional call leaves out. Nested pieces such as adi, DI and detExport must be built
 * first, since they are embedded as finished XML.
 */
#include "platform/fiscal/nfe/formato.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/writer.h"

namespace nfe {
namespace {

// The layout's text fields carry no blanks at either end.
QString limpo(const QString& texto) { return texto.trimmed(); }

// A GTIN, or the layout's word for a product without one.
QString gtin(const QString& codigo) {
  // Trimming first makes a code of blanks count as missing, so it also gives "SEM GTIN" rather
  // than an empty element.
  const QString c = limpo(codigo);
  return c.isEmpty() ? QStringLiteral("SEM GTIN") : c;
}

// An optional amount: left out when zero.
QString opcional(const db::Money& v) { return v == db::Money() ? QString() : valor(v, 2); }

// An aggregate filled by position in the two public product methods. Reordering or inserting a
// field here means changing both lists, and many neighbours share a type, so a slip may compile
// and put a value under the wrong element.
struct Produto {
  QString cProd, cEAN, xProd, NCM, NVE, CEST, EXTIPI;
  int CFOP = 0;
  QString uCom;
  double qCom = 0, vUnCom = 0;
  db::Money vProd;
  QString cEANTrib, uTrib;
  double qTrib = 0, vUnTrib = 0;
  db::Money vFrete, vSeg, vDesc, vOutro;
  int indTot = 1;
  // DI, detExport and especifico hold finished XML, not text, and go in through raw without
  // trimming.
  QString DI, detExport, especifico, xPed;
  int nItemPed = 0;
  QString nFCI;
  QString cAtivSN;
};

// The order of the calls is the order of the elements in the layout. Quantities take four decimals
// and unit prices ten, so a quantity of 3 gives "3.0000" and a price of 1.5 gives "1.5000000000";
// vProd is written as received and is not recalculated from them.
QString grupoprod(const Produto& p) {
  // NCM is required, so a blank one is written as "00". Trimming into a local first lets the same
  // cleaned text serve both the test and the output.
  const QString ncm = limpo(p.NCM);
  return xml::Builder(QStringLiteral("prod"))
      .field(QStringLiteral("cProd"), limpo(p.cProd))
      .field(QStringLiteral("cEAN"), gtin(p.cEAN))
      .field(QStringLiteral("xProd"), limpo(p.xProd))
      .field(QStringLiteral("NCM"), ncm.isEmpty() ? QStringLiteral("00") : ncm)
      .optional(QStringLiteral("NVE"), limpo(p.NVE))
      .optional(QStringLiteral("CEST"), limpo(p.CEST))
      .optional(QStringLiteral("EXTIPI"), limpo(p.EXTIPI))
      .field(QStringLiteral("CFOP"), QString::number(p.CFOP))
      .field(QStringLiteral("uCom"), limpo(p.uCom))
      .field(QStringLiteral("qCom"), decimal(p.qCom, 4))
      .field(QStringLiteral("vUnCom"), decimal(p.vUnCom, 10))
      .field(QStringLiteral("vProd"), valor(p.vProd, 2))
      .field(QStringLiteral("cEANTrib"), gtin(p.cEANTrib))
      .field(QStringLiteral("uTrib"), limpo(p.uTrib))
      .field(QStringLiteral("qTrib"), decimal(p.qTrib, 4))
      .field(QStringLiteral("vUnTrib"), decimal(p.vUnTrib, 10))
      .optional(QStringLiteral("vFrete"), opcional(p.vFrete))
      .optional(QStringLiteral("vSeg"), opcional(p.vSeg))
      .optional(QStringLiteral("vDesc"), opcional(p.vDesc))
      .optional(QStringLiteral("vOutro"), opcional(p.vOutro))
      .field(QStringLiteral("indTot"), QString::number(p.indTot))
      .optional(QStringLiteral("cAtivSN"), limpo(p.cAtivSN))
      .raw(p.DI)
      .raw(p.detExport)
      .optional(QStringLiteral("xPed"), limpo(p.xPed))
      .optional(QStringLiteral("nItemPed"), p.nItemPed > 0 ? QString::number(p.nItemPed) : QString())
      .optional(QStringLiteral("nFCI"), limpo(p.nFCI))
      .raw(p.especifico)
      .text();
}

}  // namespace

// The argument list follows the field order of Produto exactly, with CEST between NVE and EXTIPI.
QString Util::produtoNT2015003(const QString& cProd, const QString& cEAN, const QString& xProd, const QString& NCM,
                               const QString& NVE, const QString& CEST, const QString& EXTIPI, int CFOP, const QString& uCom,
                               double qCom, double vUnCom, const db::Money& vProd, const QString& cEANTrib, const QString& uTrib,
                               double qTrib, double vUnTrib, const db::Money& vFrete, const db::Money& vSeg,
                               const db::Money& vDesc, const db::Money& vOutro, int indTot, const QString& DI,
                               const QString& detExport, const QString& especifico, const QString& xPed, int nItemPed,
                               const QString& nFCI, const QString& cAtivSN) {
  return grupoprod({cProd, cEAN,   xProd,  NCM,      NVE,       CEST,       EXTIPI,  CFOP,     uCom,
                    qCom,  vUnCom, vProd,  cEANTrib, uTrib,     qTrib,      vUnTrib, vFrete,   vSeg,
                    vDesc, vOutro, indTot, DI,       detExport, especifico, xPed,    nItemPed, nFCI, cAtivSN});
}

QString Util::produto310(const QString& cProd, const QString& cEAN, const QString& xProd, const QString& NCM, const QString& NVE,
                         const QString& EXTIPI, int CFOP, const QString& uCom, double qCom, double vUnCom, const db::Money& vProd,
                         const QString& cEANTrib, const QString& uTrib, double qTrib, double vUnTrib, const db::Money& vFrete,
                         const db::Money& vSeg, const db::Money& vDesc, const db::Money& vOutro, int indTot, const QString& DI,
                         const QString& detExport, const QString& especifico, const QString& xPed, int nItemPed,
                         const QString& nFCI, const QString& cAtivSN) {
  // The empty string stands in the CEST position. It makes grupoprod leave that element out and
  // keeps the later values aligned with their fields.
  return grupoprod({cProd, cEAN,   xProd,  NCM,      NVE,       QString(),  EXTIPI,  CFOP,     uCom,
                    qCom,  vUnCom, vProd,  cEANTrib, uTrib,     qTrib,      vUnTrib, vFrete,   vSeg,
                    vDesc, vOutro, indTot, DI,       detExport, especifico, xPed,    nItemPed, nFCI, cAtivSN});
}

// One addition of an import declaration. An addition number of zero or less and a discount of zero
// are left out, while the sequence number and manufacturer are written in any case. The result is
// meant for the adi argument of DI310.
QString Util::adi(int nAdicao, int nSeqAdic, const QString& cFabricante, double vDescDI) {
  return xml::Builder(QStringLiteral("adi"))
      .optional(QStringLiteral("nAdicao"), nAdicao > 0 ? QString::number(nAdicao) : QString())
      .field(QStringLiteral("nSeqAdic"), QString::number(nSeqAdic))
      .field(QStringLiteral("cFabricante"), limpo(cFabricante))
      .optional(QStringLiteral("vDescDI"), vDescDI != 0 ? decimal(vDescDI, 2) : QString())
      .text();
}

QString Util::DI310(const QString& nDI, const QString& dDI, const QString& xLocDesemb, const QString& UFDesemb,
                    const QString& dDesemb, qint16 tpViaTransp, double vAFRMM, qint16 tpIntermedio, const QString& CNPJ,
                    const QString& UFTerceiro, const QString& cExportador, QString adi) {
  // The length of the trimmed document picks the element name: 11 characters give CPF, anything
  // else CNPJ. An empty document would take the CNPJ name, but optional then leaves it out.
  // Punctuation is not removed, so a formatted CPF would be taken for a CNPJ.
  const QString documento = limpo(CNPJ);
  // A state of "00" is treated as none and leaves UFTerceiro out, the same as a blank one.
  const QString uf = limpo(UFTerceiro);
  // For sea transport, code 1, vAFRMM is written even when it is zero, as "0.00". For other routes
  // a zero leaves the element out.
  const bool maritima = tpViaTransp == 1;
  // The dates dDI and dDesemb are written as received, without trimming or conversion, so the
  // caller supplies them in the layout's form.
  return xml::Builder(QStringLiteral("DI"))
      .field(QStringLiteral("nDI"), limpo(nDI))
      .field(QStringLiteral("dDI"), dDI)
      .field(QStringLiteral("xLocDesemb"), limpo(xLocDesemb))
      .field(QStringLiteral("UFDesemb"), limpo(UFDesemb))
      .field(QStringLiteral("dDesemb"), dDesemb)
      .field(QStringLiteral("tpViaTransp"), QString::number(tpViaTransp))
      .optional(QStringLiteral("vAFRMM"), vAFRMM != 0 || maritima ? decimal(vAFRMM, 2) : QString())
      .field(QStringLiteral("tpIntermedio"), QString::number(tpIntermedio))
      .optional(documento.size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ"), documento)
      .optional(QStringLiteral("UFTerceiro"), uf == QLatin1String("00") ? QString() : uf)
      .field(QStringLiteral("cExportador"), limpo(cExportador))
      .raw(adi)
      .text();
}

// The parameters put vIOF before vII, but the elements come out with vII first. All four are
// Money, so a call that follows the element order would compile and swap the two amounts. Zeros
// are written as well.
QString Util::II(const db::Money& vBC, const db::Money& vDespAdu, const db::Money& vIOF, const db::Money& vII) {
  return xml::Builder(QStringLiteral("II"))
      .field(QStringLiteral("vBC"), valor(vBC, 2))
      .field(QStringLiteral("vDespAdu"), valor(vDespAdu, 2))
      .field(QStringLiteral("vII"), valor(vII, 2))
      .field(QStringLiteral("vIOF"), valor(vIOF, 2))
      .text();
}

// The two places of exit are required and appear even when blank; the dispatch place is left out
// when nothing remains after trimming.
QString Util::exporta310(const QString& UFSaidaPais, const QString& xLocExporta, QString xLocDespacho) {
  return xml::Builder(QStringLiteral("exporta"))
      .field(QStringLiteral("UFSaidaPais"), limpo(UFSaidaPais))
      .field(QStringLiteral("xLocExporta"), limpo(xLocExporta))
      .optional(QStringLiteral("xLocDespacho"), limpo(xLocDespacho))
      .text();
}

}  // namespace nfe
