#pragma once
// The NF-e component: one object per build, send or query. Each group
// member takes the values of one group of the NF-e 4.00 layout, in the
// order its caller hands them, and returns that group's XML text, written
// by the one XML writer (xml::Builder); a member that receives a group
// text puts it into its own element unchanged. Numbers are written as the
// layout wants them (formato.h). Nothing here reads the database or
// shows anything.

#include <QDate>
#include <QString>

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

  // --- Totals, transport, additional information, billing and payment ---------------

  // The ICMS totals (ICMSTot). vFCP, vFCPST, vFCPSTRet and vIPIDevol are
  // written 0; the interstate-sharing totals only when one of them is not
  // zero. vNF is written as handed.
  QString totalICMSNT2015003(db::Money vBC, db::Money vICMS, db::Money vBCST, db::Money vST, db::Money vProd,
                             db::Money vFrete, db::Money vSeg, db::Money vDesc, db::Money vII, db::Money vIPI,
                             db::Money vPIS, db::Money vCOFINS, db::Money vOutro, db::Money vNF, db::Money vTotTrib,
                             double vICMSDeson, double vICMSUFDest, double vICMSUFRemet, double vFCPUFDest);
  // The ISSQN totals (ISSQNtot); dCompet "YYYY-MM-DD". Amounts of zero are
  // left out (the layout takes them only above zero), and cRegTrib unless
  // it is one of the codes 1 to 6.
  QString totalISS310(db::Money vServ, db::Money vBC, db::Money vISS, db::Money vPIS, db::Money vCOFINS,
                      const QString& dCompet, db::Money vDeducao, db::Money vOutro, db::Money vDescIncond,
                      db::Money vDescCond, db::Money vISSRet, const QString& cRegTrib);
  // The total group from its ICMS, ISSQN and withholding texts.
  QString TOTAL(const QString& ICMSTot, const QString& ISSQNtot, const QString& retTrib);
  // The carrier (transporta): CNPJ or CPF as handed (an alphanumeric CNPJ
  // keeps its letters, in capitals); an empty value leaves its field out.
  QString transporta(const QString& CNPJ, const QString& CPF, const QString& xNome, const QString& IE,
                     const QString& xEnder, const QString& xMun, const QString& UF);
  // The transport group: the freight mode and the groups handed.
  QString transportador2G(const QString& modFrete, const QString& transporta, const QString& retTransp,
                          const QString& veicTransp, const QString& reboque, const QString& vagao,
                          const QString& balsa, const QString& vol);
  // The additional information: each text trimmed and cut to the
  // layout's length (2,000 for the tax authority, 5,000 for the
  // complementary text); an empty text leaves its field out.
  QString infAdic2G(const QString& infAdFisco, const QString& infCpl, const QString& obsCont,
                    const QString& obsFisco, const QString& procRef);
  // One instalment; the due date written "YYYY-MM-DD".
  QString dup(const QString& nDup, const QDate& dVenc, db::Money vDup);
  // The billing group: the invoice and the instalment texts.
  QString cobr(const QString& nFat, db::Money vOrig, db::Money vDesc, db::Money vLiq, const QString& dup);
  // The payment group with one payment: indPag 0 or 1 (another value:
  // none), the means (tPag; "90" without payment) and the amount.
  QString pagamento400(int indPag, const QString& tPag, db::Money vPag);

  // --- The document ---------------------------------------------------------------------

  // The whole document, without XML declaration:
  // <NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe versao Id="NFe"+chave>
  // ide emit avulsa dest retirada entrega det... total transp cobr pag
  // infAdic exporta compra cana</infNFe>infNFeSupl</NFe>.
  // The last argument is the NFC-e's supplementary group (infNFeSupl), empty
  // for an NF-e; it follows infNFe.
  QString NFe310(const QString& versao, const QString& chave, const QString& ide, const QString& emitente,
                 const QString& avulsa, const QString& dest, const QString& retirada, const QString& entrega,
                 const QString& det, const QString& total, const QString& transp, const QString& cobr,
                 const QString& pag, const QString& infAdic, const QString& exporta, const QString& compra,
                 const QString& cana, const QString& infNFeSupl);

  // Consultation addresses of the NFC-e of a state in an environment (1
  // production, 2 homologation): the QR code's and the key look-up's. Empty
  // for a state the component does not know.
  struct EnderecosNfce {
    QString qrcode, chave;
  };
  static EnderecosNfce enderecosnfce(const QString& uf, int tpAmb);
  // The NFC-e's QR code text, version 2 online:
  // urlqrcode?p=chave|2|tpAmb|idCSC|hash, hash the SHA-1 of
  // "chave|2|tpAmb|idCSC" followed by the CSC, in capital hexadecimal; idCSC
  // written without leading zeros. The CSC never appears in the text.
  static QString qrcodenfce(const QString& urlqrcode, const QString& chave, int tpAmb, const QString& idCSC,
                            const QString& CSC);
  // The NFC-e's supplementary group (qrCode, urlChave).
  QString infNFeSupl(const QString& chave, int tpAmb, const QString& idCSC, const QString& CSC,
                     const QString& urlqrcode, const QString& urlChave);
};

}  // namespace nfe
