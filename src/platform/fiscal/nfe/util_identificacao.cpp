#include <cmath>

#include "platform/fiscal/nfe/chave.h"
#include "platform/fiscal/nfe/formato.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/writer.h"

namespace nfe {

namespace {

// A telephone as the layout takes it: its digits, 6 to 14 of them; empty
// (left out) otherwise.
QString telefone(const QString& fone) {
  QString digitos;
  for (const QChar c : fone)
    if (c.isDigit() && c.unicode() < 128) digitos += c;
  return digitos.size() >= 6 && digitos.size() <= 14 ? digitos : QString();
}

// A whole number of at least `largura` digits, zeros on the left; a
// fraction is dropped, a negative number counts as 0.
QString algarismos(double v, int largura) {
  const double inteiro = std::isfinite(v) && v > 0 ? std::floor(v) : 0;
  return QString::number(inteiro, 'f', 0).rightJustified(largura, QLatin1Char('0'));
}

// An address group: the issuer's (enderEmit, its CEP required) or the
// recipient's (enderDest, its CEP optional), in the layout's order.
QString endereco(const QString& grupo, bool cepexigido, const QString& xLgr, const QString& nro, const QString& xCpl,
                 const QString& xBairro, const QString& cMun, const QString& xMun, const QString& UF, const QString& CEP,
                 const QString& cPais, const QString& xPais, const QString& fone) {
  xml::Builder e(grupo);
  e.field(QStringLiteral("xLgr"), xLgr)
      .field(QStringLiteral("nro"), nro)
      .optional(QStringLiteral("xCpl"), xCpl)
      .field(QStringLiteral("xBairro"), xBairro)
      .field(QStringLiteral("cMun"), cMun)
      .field(QStringLiteral("xMun"), xMun)
      .field(QStringLiteral("UF"), UF);
  if (cepexigido)
    e.field(QStringLiteral("CEP"), CEP);
  else
    e.optional(QStringLiteral("CEP"), CEP);
  return e.optional(QStringLiteral("cPais"), cPais)
      .optional(QStringLiteral("xPais"), xPais)
      .optional(QStringLiteral("fone"), telefone(fone))
      .text();
}

}  // namespace

QString Util::emitente2G(const QString& CNPJ, const QString& CPF, const QString& xNome, const QString& xFant, const QString& xLgr,
                         const QString& nro, const QString& xCpl, const QString& xBairro, const QString& cMun,
                         const QString& xMun, const QString& UF, const QString& CEP, const QString& cPais, const QString& xPais,
                         const QString& fone, const QString& IE, const QString& IEST, const QString& IM, const QString& CNAE,
                         const QString& CRT, const QString& tpRegimeIBSCBS) {
  const QString enderecoemitente =
      endereco(QStringLiteral("enderEmit"), true, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone);
  xml::Builder grupo(QStringLiteral("emit"));
  if (!CNPJ.isEmpty())
    grupo.field(QStringLiteral("CNPJ"), CNPJ);
  else
    grupo.field(QStringLiteral("CPF"), CPF);
  grupo.field(QStringLiteral("xNome"), xNome)
      .optional(QStringLiteral("xFant"), xFant)
      .raw(enderecoemitente)
      .field(QStringLiteral("IE"), IE)
      .optional(QStringLiteral("IEST"), IEST);
  if (!IM.isEmpty()) grupo.field(QStringLiteral("IM"), IM).optional(QStringLiteral("CNAE"), CNAE);
  return grupo.field(QStringLiteral("CRT"), CRT).optional(QStringLiteral("tpRegimeIBSCBS"), tpRegimeIBSCBS).text();
}

QString Util::NFeRef(const QString& refNFe) {
  return xml::Builder(QStringLiteral("NFref")).field(QStringLiteral("refNFe"), refNFe).text();
}

QString Util::ECFRef(const QString& mod, double nECF, double nCOO) {
  const QString ecf = xml::Builder(QStringLiteral("refECF"))
                          .field(QStringLiteral("mod"), mod)
                          .field(QStringLiteral("nECF"), algarismos(nECF, 3))
                          .field(QStringLiteral("nCOO"), algarismos(nCOO, 6))
                          .text();
  return xml::Builder(QStringLiteral("NFref")).raw(ecf).text();
}

int Util::CriaChaveNFe2G(const QString& uf, const QString& ano, const QString& mes, const QString& cnpj, const QString& modelo,
                         const QString& serie, const QString& numero, const QString& tipoemissao, const QString& palavra,
                         QString& mensagem, QString& codigonumerico, QString& digito, QString& chave) {
  return nfe::CriaChaveNFe2G(uf, ano, mes, cnpj, modelo, serie, numero, tipoemissao, palavra, mensagem, codigonumerico, digito,
                             chave);
}

QString Util::identificador300(int cUF, const QString& cNF, const QString& natOp, int indPag, int mod, int serie, int nNF,
                               const QString& dhEmi, const QString& dhSaiEnt, int tpNF, int idDest, const QString& cMunFG,
                               const QString& NFref, int tpImp, int tpEmis, int cDV, int tpAmb, int finNFe, int indFinal,
                               int indPres, int procEmi, const QString& verProc, const QString& dhCont, const QString& xJust) {
  (void)indPag;  // carried by the payment group
  xml::Builder ide(QStringLiteral("ide"));
  ide.field(QStringLiteral("cUF"), QString::number(cUF))
      .field(QStringLiteral("cNF"), cNF.rightJustified(8, QLatin1Char('0')))
      .field(QStringLiteral("natOp"), natOp)
      .field(QStringLiteral("mod"), QString::number(mod))
      .field(QStringLiteral("serie"), QString::number(serie))
      .field(QStringLiteral("nNF"), QString::number(nNF))
      .field(QStringLiteral("dhEmi"), dhEmi)
      .optional(QStringLiteral("dhSaiEnt"), mod == 65 ? QString() : dhSaiEnt)
      .field(QStringLiteral("tpNF"), QString::number(tpNF))
      .field(QStringLiteral("idDest"), QString::number(idDest))
      .field(QStringLiteral("cMunFG"), cMunFG)
      .field(QStringLiteral("tpImp"), QString::number(tpImp))
      .field(QStringLiteral("tpEmis"), QString::number(tpEmis))
      .field(QStringLiteral("cDV"), QString::number(cDV))
      .field(QStringLiteral("tpAmb"), QString::number(tpAmb))
      .field(QStringLiteral("finNFe"), QString::number(finNFe))
      .field(QStringLiteral("indFinal"), QString::number(indFinal))
      .field(QStringLiteral("indPres"), QString::number(indPres))
      .field(QStringLiteral("procEmi"), QString::number(procEmi))
      .field(QStringLiteral("verProc"), verProc);
  if (!dhCont.isEmpty() && !xJust.isEmpty()) ide.field(QStringLiteral("dhCont"), dhCont).field(QStringLiteral("xJust"), xJust);
  return ide.raw(NFref).text();
}

QString Util::destinatario310(const QString& CNPJ, const QString& CPF, const QString& idEstrangeiro, const QString& xNome,
                              const QString& xLgr, const QString& nro, const QString& xCpl, const QString& xBairro,
                              const QString& cMun, const QString& xMun, const QString& UF, const QString& CEP,
                              const QString& cPais, const QString& xPais, const QString& fone, const QString& indIEDest,
                              const QString& IE, const QString& ISUF, const QString& IM, const QString& email) {
  xml::Builder dest(QStringLiteral("dest"));
  const bool semestrangeiro = idEstrangeiro.isEmpty() || idEstrangeiro == QLatin1String("Null");
  if (!CNPJ.isEmpty()) {
    dest.field(QStringLiteral("CNPJ"), CNPJ);
  } else if (!CPF.isEmpty()) {
    dest.field(QStringLiteral("CPF"), CPF);
  } else if (!semestrangeiro) {
    dest.field(QStringLiteral("idEstrangeiro"), idEstrangeiro);
  } else if (!cPais.isEmpty() && cPais != QLatin1String("1058")) {
    dest.field(QStringLiteral("idEstrangeiro"), QString());
  } else {
    return {};  // an unidentified consumer: no recipient group
  }
  dest.optional(QStringLiteral("xNome"), xNome);
  if (!xLgr.isEmpty()) {
    dest.raw(endereco(QStringLiteral("enderDest"), false, xLgr, nro, xCpl, xBairro, cMun, xMun, UF, CEP, cPais, xPais, fone));
  }
  return dest.field(QStringLiteral("indIEDest"), indIEDest)
      .optional(QStringLiteral("IE"), IE)
      .optional(QStringLiteral("ISUF"), ISUF)
      .optional(QStringLiteral("IM"), IM)
      .optional(QStringLiteral("email"), email)
      .text();
}

}  // namespace nfe
