#pragma once
// The NF-e component: one object per build, send or query. Each group
// member takes the values of one group of the NF-e 4.00 layout, in the
// order its caller hands them, and returns that group's XML text, written
// by the one XML writer (xml::Builder); a member that receives a group
// text puts it into its own element unchanged. Numbers are written as the
// layout wants them (formato.h). Nothing here reads the database or
// shows anything.

#include <QString>
#include <QVariant>

#include "platform/db/money.h"

namespace nfe {

class Util {
 public:
  Util() = default;
  Util(const Util&) = delete;
  Util& operator=(const Util&) = delete;

  // --- Issuer, references, key, identification and recipient ---------------------

  // --- Item product data, import declaration and export ---------------------------

  // --- Item taxes and the item ------------------------------------------------------

  // The item's ICMS group: ICMSxx for a two-digit CST, ICMSSNxxx for a
  // three-digit CSOSN, each with the fields its situation carries (a
  // situation the layout does not know gets the group of 90 or 900).
  // Places 14 to 19: the ST withheld earlier (base, value), the ST of the
  // destination state (base, value), the own-operation base percentage and
  // the relief reason; 21 and 22 the simple-regime credit rate and value.
  QString icms310(const QString& orig, const QString& CST, int modBC, double pRedBC, db::Money vBC, double pICMS, db::Money vICMS,
                  int modBCST, double pMVAST, double pRedBCST, db::Money vBCST, double pICMSST, double vICMSST, double vBCSTRet,
                  double vICMSSTRet, double vBCSTDest, double vICMSSTDest, double pBCOp, double motDesICMS, const QString& UFST,
                  double pCredSN, double vCredICMSSN, double vICMSDeson, double vICMSOp, double pDif, double vICMSDif);
  // The IPI group: IPITrib for the taxed situations (00, 49, 50, 99),
  // IPINT for the others; clEnq left out (the layout dropped it); no
  // group at all without a situation.
  QString ipi(const QString& clEnq, const QString& CNPJProd, const QString& cSelo, int qSelo, const QString& cEnq,
              const QString& CST, db::Money vBC, double pIPI, db::Money vIPI, int qUnid, int vUnid);
  // The PIS and COFINS groups by situation: Aliq (01, 02), Qtde (03), NT
  // (04 to 09), Outr (the others, by rate); no group without a situation.
  QString PIS(const QString& CST, db::Money vBC, double pPIS, db::Money vPIS, db::Money qBCProd, double vAliqProd);
  QString cofins(const QString& CST, db::Money vBC, double pCOFINS, db::Money vCOFINS, db::Money qBCProd, double vAliqProd);
  // The interstate-sharing group from the holders calcICMSUFDest filled
  // (a null holder is 0).
  QString ICMSUFDest(const QVariant& vBCUFDest, const QVariant& pFCPUFDest, const QVariant& pICMSUFDest,
                     const QVariant& pICMSInter, const QVariant& pICMSInterPart, const QVariant& vFCPUFDest,
                     const QVariant& vICMSUFDest, const QVariant& vICMSUFRemet);
  // The sharing of a sale to a final consumer of another state in `ano`:
  // the difference between the destination's internal rate and the
  // interstate rate over the destination base, the destination's share
  // (40% in 2016, 60% in 2017, 80% in 2018, 100% from 2019) to
  // vICMSUFDest and the rest to vICMSUFRemet, both in cents, the FCP at
  // its rate; vBCOpeInter and vICMSOpeInter the base and ICMS of the
  // interstate operation; resultado1 the whole difference, resultado2 the
  // origin's share in percent. Places 1 and 5 (`metodo`, `opcao`) do not
  // change the figures. Amounts are held as db::Money, rates as double;
  // `baseDestino` and `aliquotaDestino` are read only, and may be the same
  // holders as vBCUFDest and pICMSUFDest.
  void calcICMSUFDest(int metodo, const QVariant& baseDestino, const QVariant& aliquotaDestino, double& aliquotaInterestadual,
                      int opcao, int ano, QVariant& vBCUFDest, QVariant& pFCPUFDest, QVariant& pICMSUFDest, QVariant& pICMSInter,
                      QVariant& pICMSInterPart, QVariant& vFCPUFDest, QVariant& vICMSUFDest, QVariant& vICMSUFRemet,
                      QVariant& vBCOpeInter, QVariant& vICMSOpeInter, QVariant& resultado1, QVariant& resultado2);
  // The ISSQN group. cListServ as a number (1405) is written as the
  // list's item "14.05"; the optional amounts and codes only when given.
  QString ISSQN310(db::Money vBC, double vAliq, db::Money vISSQN, const QString& cMunFG, int cListServ, const QVariant& vDeducao,
                   const QVariant& vOutro, const QVariant& vDescIncond, const QVariant& vDescCond, const QVariant& vISSRet,
                   const QString& indISS, const QVariant& cServico, const QVariant& cMun, const QVariant& cPais,
                   const QVariant& nProcesso, const QVariant& indIncentivo);
  // The item's tax group: vTotTrib, then ICMS, IPI and II for goods or IPI
  // and ISSQN for a service (the layout lets an item carry one of the
  // two), then PIS, PISST, COFINS, COFINSST and ICMSUFDest; empty texts
  // add nothing.
  QString impostoNT2015003(db::Money vTotTrib, const QString& ICMS, const QString& IPI, const QString& II, const QString& PIS,
                           const QString& PISST, const QString& COFINS, const QString& COFINSST, const QString& ISSQN,
                           const QString& ICMSUFDest);
  // The item detail det with its number: prod, imposto, impostoDevol (only
  // with a returned percentage) and infAdProd (only when given).
  QString detalhe310(int nItem, const QString& prod, const QString& imposto, const QString& infAdProd, double pDevol,
                     double vIPIDevol);

  // --- Totals, transport, additional information, billing and payment ---------------

  // --- The document ---------------------------------------------------------------------
};

}  // namespace nfe
