#pragma once
// Hand-written unsigned NF-e and NFC-e 4.00 documents, each the least a
// valid document holds: one item under ICMS00 with PIS and COFINS, the
// totals, no freight (modFrete 9), one payment and, for the NF-e, the
// additional information; the NFC-e carries its infNFeSupl. Once signed
// (testnfe::validanfe does it) they validate against nfe_v4.00.xsd, so a
// test can change one field of them and see what the schema says.
//
// NF-e key: 35 2607 11222333000181 55 001 000001234 1 87654321, check digit 3.
// NFC-e key: 35 2607 11222333000181 65 001 000000055 1 12345678, check digit 7.

#include <QByteArray>

namespace testnfe {

inline QByteArray nfeexemplo() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<infNFe versao=\"4.00\" Id=\"NFe35260711222333000181550010000012341876543213\">"
      "<ide>"
      "<cUF>35</cUF><cNF>87654321</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod><serie>1</serie><nNF>1234</nNF>"
      "<dhEmi>2026-07-15T10:30:00-03:00</dhEmi><dhSaiEnt>2026-07-15T10:30:00-03:00</dhSaiEnt>"
      "<tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>3</cDV>"
      "<tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
      "<verProc>Tarvendo 1.0</verProc>"
      "</ide>"
      "<emit>"
      "<CNPJ>11222333000181</CNPJ><xNome>EXTINTORES MODELO LTDA</xNome><xFant>EXTINTORES MODELO</xFant>"
      "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
      "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
      "<fone>1134567890</fone></enderEmit>"
      "<IE>110042490114</IE><CRT>3</CRT>"
      "</emit>"
      "<dest>"
      "<CNPJ>99888777000100</CNPJ><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
      "<enderDest><xLgr>AVENIDA PAULISTA</xLgr><nro>S/N</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun>"
      "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01310100</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
      "<indIEDest>1</indIEDest><IE>111222333444</IE><email>compras@cliente.com.br</email>"
      "</dest>"
      "<det nItem=\"1\">"
      "<prod>"
      "<cProd>0001</cProd><cEAN>SEM GTIN</cEAN><xProd>EXTINTOR PO QUIMICO 4KG</xProd><NCM>84241000</NCM>"
      "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom><vUnCom>50.0000000000</vUnCom><vProd>100.00</vProd>"
      "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>50.0000000000</vUnTrib>"
      "<indTot>1</indTot>"
      "</prod>"
      "<imposto>"
      "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
      "<vICMS>18.00</vICMS></ICMS00></ICMS>"
      "<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.65</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>"
      "<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>7.60</vCOFINS>"
      "</COFINSAliq></COFINS>"
      "</imposto>"
      "</det>"
      "<total><ICMSTot>"
      "<vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
      "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd><vFrete>0.00</vFrete>"
      "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
      "<vPIS>1.65</vPIS><vCOFINS>7.60</vCOFINS><vOutro>0.00</vOutro><vNF>100.00</vNF>"
      "</ICMSTot></total>"
      "<transp><modFrete>9</modFrete></transp>"
      "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>100.00</vPag></detPag></pag>"
      "<infAdic><infCpl>DOCUMENTO DE TESTE</infCpl></infAdic>"
      "</infNFe>"
      "</NFe>");
}

inline QByteArray nfceexemplo() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<infNFe versao=\"4.00\" Id=\"NFe35260711222333000181650010000000551123456787\">"
      "<ide>"
      "<cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA AO CONSUMIDOR</natOp><mod>65</mod><serie>1</serie><nNF>55</nNF>"
      "<dhEmi>2026-07-15T10:30:00-03:00</dhEmi>"
      "<tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>4</tpImp><tpEmis>1</tpEmis><cDV>7</cDV>"
      "<tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
      "<verProc>Tarvendo 1.0</verProc>"
      "</ide>"
      "<emit>"
      "<CNPJ>11222333000181</CNPJ><xNome>EXTINTORES MODELO LTDA</xNome>"
      "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun>"
      "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP></enderEmit>"
      "<IE>110042490114</IE><CRT>3</CRT>"
      "</emit>"
      "<dest><CPF>12345678909</CPF><indIEDest>9</indIEDest></dest>"
      "<det nItem=\"1\">"
      "<prod>"
      "<cProd>0002</cProd><cEAN>SEM GTIN</cEAN><xProd>RECARGA EXTINTOR CO2 6KG</xProd><NCM>84241000</NCM>"
      "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>80.0000000000</vUnCom><vProd>80.00</vProd>"
      "<cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib><vUnTrib>80.0000000000</vUnTrib>"
      "<indTot>1</indTot>"
      "</prod>"
      "<imposto>"
      "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>80.00</vBC><pICMS>18.00</pICMS>"
      "<vICMS>14.40</vICMS></ICMS00></ICMS>"
      "<PIS><PISAliq><CST>01</CST><vBC>80.00</vBC><pPIS>1.65</pPIS><vPIS>1.32</vPIS></PISAliq></PIS>"
      "<COFINS><COFINSAliq><CST>01</CST><vBC>80.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>6.08</vCOFINS>"
      "</COFINSAliq></COFINS>"
      "</imposto>"
      "</det>"
      "<total><ICMSTot>"
      "<vBC>80.00</vBC><vICMS>14.40</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST>"
      "<vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>80.00</vProd><vFrete>0.00</vFrete>"
      "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol>"
      "<vPIS>1.32</vPIS><vCOFINS>6.08</vCOFINS><vOutro>0.00</vOutro><vNF>80.00</vNF>"
      "</ICMSTot></total>"
      "<transp><modFrete>9</modFrete></transp>"
      "<pag><detPag><tPag>01</tPag><vPag>80.00</vPag></detPag></pag>"
      "</infNFe>"
      "<infNFeSupl>"
      "<qrCode>https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx"
      "?p=35260711222333000181650010000000551123456787|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567</qrCode>"
      "<urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave>"
      "</infNFeSupl>"
      "</NFe>");
}

}  // namespace testnfe
