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
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/money.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/transmissao.h"

namespace nfe {

// One payment of a note's payment group.
struct Pagamento {
  int indPag = 0;  // 0 at sight, 1 on terms
  QString tPag;    // the means: "01" cash, "14" duplicate, "90" no payment...
  db::Money vPag;
};

class Util : public Transmissor {
 public:
  Util() = default;
  // A component that also transmits, with where and how.
  explicit Util(Configuracao configuracao) : configuracao_(std::move(configuracao)) {}
  Util(const Util&) = delete;
  Util& operator=(const Util&) = delete;

  // --- Issuer, references, key, identification and recipient ---------------------

  // The issuer (emit with enderEmit). CNPJ or CPF, whichever is given;
  // xFant, xCpl, fone, IEST and IM left out when empty, CNAE only with IM.
  // cPais and xPais are the country the layout fixes for the issuer.
  QString emitente2G(const QString& CNPJ, const QString& CPF, const QString& xNome, const QString& xFant, const QString& xLgr,
                     const QString& nro, const QString& xCpl, const QString& xBairro, const QString& cMun, const QString& xMun,
                     const QString& UF, const QString& CEP, const QString& cPais, const QString& xPais, const QString& fone,
                     const QString& IE, const QString& IEST, const QString& IM, const QString& CNAE, const QString& CRT,
                     const QString& tpRegimeIBSCBS = {});
  // A referenced NF-e by its access key (NFref with refNFe).
  QString NFeRef(const QString& refNFe);
  // A referenced fiscal-printer receipt (NFref with refECF): the printer's
  // number in three digits, the counter in six.
  QString ECFRef(const QString& mod, double nECF, double nCOO);
  // The access key (chave.h): ChaveGerada, or ChaveInvalida with the reason.
  int CriaChaveNFe2G(const QString& uf, const QString& ano, const QString& mes, const QString& cnpj, const QString& modelo,
                     const QString& serie, const QString& numero, const QString& tipoemissao, const QString& palavra,
                     QString& mensagem, QString& codigonumerico, QString& digito, QString& chave);
  // The identification (ide). The payment indicator has no place in this
  // group any more (the payment group carries it); cNF is written in eight
  // digits; the referenced documents close the group; dhSaiEnt is left out
  // when empty and for an NFC-e, dhCont and xJust unless both are given.
  QString identificador300(int cUF, const QString& cNF, const QString& natOp, int indPag, int mod, int serie, int nNF,
                           const QString& dhEmi, const QString& dhSaiEnt, int tpNF, int idDest, const QString& cMunFG,
                           const QString& NFref, int tpImp, int tpEmis, int cDV, int tpAmb, int finNFe, int indFinal, int indPres,
                           int procEmi, const QString& verProc, const QString& dhCont, const QString& xJust);
  // The recipient (dest with enderDest). Identified by CNPJ, else CPF,
  // else idEstrangeiro ("Null" for none: a foreign recipient then gets an
  // empty one); a domestic recipient without any identification gives an
  // empty text (no group). enderDest only with a street; empty optional
  // values left out; fone as its digits when it has 6 to 14 of them.
  QString destinatario310(const QString& CNPJ, const QString& CPF, const QString& idEstrangeiro, const QString& xNome,
                          const QString& xLgr, const QString& nro, const QString& xCpl, const QString& xBairro,
                          const QString& cMun, const QString& xMun, const QString& UF, const QString& CEP, const QString& cPais,
                          const QString& xPais, const QString& fone, const QString& indIEDest, const QString& IE,
                          const QString& ISUF, const QString& IM, const QString& email);

  // --- Item product data, import declaration and export ---------------------------

  // The item's product group (prod). Missing GTINs are written "SEM GTIN",
  // an empty NCM "00"; empty texts and zero freight, insurance, discount
  // and other costs are left out. DI and detExport are group texts put in
  // unchanged; `especifico` is a product-specific group (rastro, veicProd,
  // med, arma, comb or nRECOPI) written after the order fields, `nFCI` the
  // import content control number. An empty CEST is left out, and so is
  // an empty cAtivSN (the Simples' activity of the item, after indTot).
  QString produtoNT2015003(const QString& cProd, const QString& cEAN, const QString& xProd, const QString& NCM,
                           const QString& NVE, const QString& CEST, const QString& EXTIPI, int CFOP, const QString& uCom,
                           double qCom, double vUnCom, const db::Money& vProd, const QString& cEANTrib, const QString& uTrib,
                           double qTrib, double vUnTrib, const db::Money& vFrete, const db::Money& vSeg, const db::Money& vDesc,
                           const db::Money& vOutro, int indTot, const QString& DI, const QString& detExport,
                           const QString& especifico, const QString& xPed, int nItemPed, const QString& nFCI,
                           const QString& cAtivSN = {});
  // The same group without CEST.
  QString produto310(const QString& cProd, const QString& cEAN, const QString& xProd, const QString& NCM, const QString& NVE,
                     const QString& EXTIPI, int CFOP, const QString& uCom, double qCom, double vUnCom, const db::Money& vProd,
                     const QString& cEANTrib, const QString& uTrib, double qTrib, double vUnTrib, const db::Money& vFrete,
                     const db::Money& vSeg, const db::Money& vDesc, const db::Money& vOutro, int indTot, const QString& DI,
                     const QString& detExport, const QString& especifico, const QString& xPed, int nItemPed, const QString& nFCI,
                     const QString& cAtivSN = {});
  // One addition of an import declaration (adi); an addition number of 0
  // and a zero discount are left out.
  QString adi(int nAdicao, int nSeqAdic, const QString& cFabricante, double vDescDI);
  // The import declaration (DI) with its addition. The party's document is
  // a CPF when it has eleven characters, else a CNPJ, and is left out when
  // empty; a state of that party that is empty or "00" is left out, as is
  // a zero AFRMM except on the sea way (1), which requires it.
  QString DI310(const QString& nDI, const QString& dDI, const QString& xLocDesemb, const QString& UFDesemb,
                const QString& dDesemb, qint16 tpViaTransp, double vAFRMM, qint16 tpIntermedio, const QString& CNPJ,
                const QString& UFTerceiro, const QString& cExportador, QString adi);
  // The item's import tax (II): base, customs expenses, tax and IOF, in
  // the layout's order.
  QString II(const db::Money& vBC, const db::Money& vDespAdu, const db::Money& vIOF, const db::Money& vII);
  // The note's export group (exporta); an empty dispatch place is left out.
  QString exporta310(const QString& UFSaidaPais, const QString& xLocExporta, QString xLocDespacho);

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
  // Whether the IPI group of the situation carries an amount (IPITrib),
  // and whether the PIS or COFINS group of the situation does (all but
  // NT and none): an item's amount counts in the note's totals only then.
  static bool ipicomvalor(const QString& CST);
  static bool contribuicaocomvalor(const QString& CST);
  // Whether the ICMS group of the situation (CST or CSOSN) carries the
  // item's own base and ICMS (vBC, vICMS): not 30, 40, 41, 50, 60 nor the
  // Simples Nacional groups 101 to 500. The note's vBC and vICMS sum only
  // what the groups carry.
  static bool icmscomvalor(const QString& CST);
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
                           const QString& ICMSUFDest, const QString& IBSCBS = {});
  // One item's IBS and CBS figures (the base, each rate and amount).
  struct IbsCbs {
    QString CST, cClassTrib;
    bool tributado = true;  // with the gIBSCBS group
    db::Money vBC;
    double pIBSUF = 0, pIBSMun = 0, pCBS = 0;
    db::Money vIBSUF, vIBSMun, vIBS, vCBS;
    // The Simples' own group (gTribSN): its effective rates and amounts,
    // the IBS's only where the Simples collects it.
    bool simples = false, ibssimples = false;
    double pIBSSN = 0, pCBSSN = 0;
    db::Money vIBSSN, vCBSSN;
  };
  // The item's IBS and CBS group (IBSCBS): CST, cClassTrib and, for a
  // taxed operation, gIBSCBS with the base, the state's and the
  // municipality's IBS, their sum and the CBS; then the Simples' gTribSN
  // when the item carries it. Rates with four decimals.
  QString IBSCBS(const IbsCbs& v);
  // The item detail det with its number: prod, imposto, impostoDevol (only
  // with a returned percentage), infAdProd (only when given) and vItem
  // (only when given).
  QString detalhe310(int nItem, const QString& prod, const QString& imposto, const QString& infAdProd, double pDevol,
                     double vIPIDevol, std::optional<db::Money> vItem = std::nullopt);

  // --- Totals, transport, additional information, billing and payment ---------------

  // The ICMS totals (ICMSTot). vFCP, vFCPST, vFCPSTRet and vIPIDevol are
  // written 0; the interstate-sharing totals only when one of them is not
  // zero. vNF is written as handed.
  QString totalICMSNT2015003(db::Money vBC, db::Money vICMS, db::Money vBCST, db::Money vST, db::Money vProd, db::Money vFrete,
                             db::Money vSeg, db::Money vDesc, db::Money vII, db::Money vIPI, db::Money vPIS, db::Money vCOFINS,
                             db::Money vOutro, db::Money vNF, db::Money vTotTrib, double vICMSDeson, double vICMSUFDest,
                             double vICMSUFRemet, double vFCPUFDest);
  // The ISSQN totals (ISSQNtot); dCompet "YYYY-MM-DD". Amounts of zero are
  // left out (the layout takes them only above zero), and cRegTrib unless
  // it is one of the codes 1 to 6.
  QString totalISS310(db::Money vServ, db::Money vBC, db::Money vISS, db::Money vPIS, db::Money vCOFINS, const QString& dCompet,
                      db::Money vDeducao, db::Money vOutro, db::Money vDescIncond, db::Money vDescCond, db::Money vISSRet,
                      const QString& cRegTrib);
  // The total group from its ICMS, ISSQN, withholding and IBS/CBS texts,
  // then vNFTot when given.
  QString TOTAL(const QString& ICMSTot, const QString& ISSQNtot, const QString& retTrib, const QString& IBSCBSTot = {},
                std::optional<db::Money> vNFTot = std::nullopt);
  // The IBS and CBS totals (IBSCBSTot): the bases, the IBS of the state
  // and of the municipality with their sum, and the CBS; deferral, return
  // and presumed-credit amounts written 0. Without the regular groups
  // (`regulares` false) only the base; the Simples' totals (gTribSN) when
  // given.
  struct TotaisSimples {
    db::Money vIBSSN, vCBSSN;
  };
  QString totalIBSCBS(db::Money vBC, db::Money vIBSUF, db::Money vIBSMun, db::Money vIBS, db::Money vCBS, bool regulares = true,
                      std::optional<TotaisSimples> simples = std::nullopt);
  // The carrier (transporta): CNPJ or CPF as handed (an alphanumeric CNPJ
  // keeps its letters, in capitals); an empty value leaves its field out.
  QString transporta(const QString& CNPJ, const QString& CPF, const QString& xNome, const QString& IE, const QString& xEnder,
                     const QString& xMun, const QString& UF);
  // The transport group: the freight mode and the groups handed.
  QString transportador2G(const QString& modFrete, const QString& transporta, const QString& retTransp, const QString& veicTransp,
                          const QString& reboque, const QString& vagao, const QString& balsa, const QString& vol);
  // The additional information: each text trimmed and cut to the
  // layout's length (2,000 for the tax authority, 5,000 for the
  // complementary text); an empty text leaves its field out.
  QString infAdic2G(const QString& infAdFisco, const QString& infCpl, const QString& obsCont, const QString& obsFisco,
                    const QString& procRef);
  // One instalment; the due date written "YYYY-MM-DD".
  QString dup(const QString& nDup, const QDate& dVenc, db::Money vDup);
  // The billing group: the invoice and the instalment texts.
  QString cobr(const QString& nFat, db::Money vOrig, db::Money vDesc, db::Money vLiq, const QString& dup);
  // The payment group: one detPag per payment, each with indPag 0 or 1
  // (another value: none), the means (tPag; "90" without payment) and the
  // amount; then the change (vTroco) when one is given.
  QString pagamento400(const std::vector<Pagamento>& pagamentos, std::optional<db::Money> vTroco);

  // --- The document ---------------------------------------------------------------------

  // The whole document, without XML declaration:
  // <NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe versao Id="NFe"+chave>
  // ide emit avulsa dest retirada entrega det... total transp cobr pag
  // infAdic exporta compra cana</infNFe>infNFeSupl</NFe>.
  // The last argument is the NFC-e's supplementary group (infNFeSupl), empty
  // for an NF-e; it follows infNFe.
  QString NFe310(const QString& versao, const QString& chave, const QString& ide, const QString& emitente, const QString& avulsa,
                 const QString& dest, const QString& retirada, const QString& entrega, const QString& det, const QString& total,
                 const QString& transp, const QString& cobr, const QString& pag, const QString& infAdic, const QString& exporta,
                 const QString& compra, const QString& cana, const QString& infNFeSupl);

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
  static QString qrcodenfce(const QString& urlqrcode, const QString& chave, int tpAmb, const QString& idCSC, const QString& CSC);
  // The NFC-e's supplementary group (qrCode, urlChave).
  QString infNFeSupl(const QString& chave, int tpAmb, const QString& idCSC, const QString& CSC, const QString& urlqrcode,
                     const QString& urlChave);

  // --- Transmission (transmissao.h) -------------------------------------------------

  int EscolheCertificado2G(QString& nome, QString& mensagem) override;

  int AssinaNFe2G(const QString& xml, const QString& certificado, QString& assinado, QString& mensagem) override;

  Autorizacao AutorizaNFe2G(const QString& autorizador, const QString& assinado, const QString& certificado,
                            bool talvezrecebida) override;

  QString EnviaLoteNFe2G(const QString& autorizador, QString& xml, const QString& certificado, const QString& versao,
                         QString& dados, QString& retorno, int& status, QString& mensagem, QString& recibo, QString& saida1,
                         QString& saida2, const QString& vazio1, const QString& vazio2, const QString& vazio3) override;

  QString BuscaRetornoLote2G(const QString& autorizador, int ambiente, QString& xml, const QString& recibo,
                             const QString& certificado, const QString& versao, QString& dados, QString& retorno, int& status,
                             QString& mensagem, QString& protocolo, QString& datahora, QString& saida1, QString& saida2,
                             const QString& vazio1, const QString& vazio2, const QString& vazio3) override;

  QString CancelaEventoNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versaoevento,
                             QString& dados, QString& retorno, int& status, QString& mensagem, const QString& chave,
                             const QString& protocolo, const QString& justificativa, const QString& datahora,
                             QString& protocoloevento, QString& saida, const QString& vazio1, const QString& vazio2,
                             const QString& vazio3) override;

  QString EnviaCCe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versaoevento,
                     QString& dados, QString& retorno, int& status, QString& mensagem, const QString& chave,
                     const QString& correcao, int lote, int numero, const QString& datahora, QString& protocolo,
                     QString& dataregistro, const QString& vazio1, const QString& vazio2, const QString& vazio3) override;

  int ConsultaSituacaoNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versao,
                            QString& dados, QString& retorno, QString& mensagem, const QString& chave, const QString& vazio1,
                            const QString& vazio2, const QString& vazio3) override;

  QString ConsultaNFeAssinada2G(const QString& autorizador, QString& xml, QString& saida, QString& cancelamento, int& status,
                                const QString& certificado, QString& motivo, const QString& vazio1, const QString& vazio2,
                                const QString& vazio3) override;

  QString InutilizaNumeroNFe2G(const QString& autorizador, int ambiente, const QString& certificado, const QString& versao,
                               QString& dados, QString& mensagem2, int& status, QString& mensagem, const QString& cUF,
                               const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                               const QString& inicio, const QString& fim, const QString& justificativa, QString& protocolo,
                               QString& datahora, const QString& vazio1, const QString& vazio2, const QString& vazio3) override;

 private:
  // The certificate of that name in the certificate folder, opened in this
  // run; otherwise nullopt with status and mensagem set.
  std::optional<Certificado> certificadoaberto(const QString& nome, int& status, QString& mensagem) const;

  Configuracao configuracao_;
};

}  // namespace nfe
