// The schema harness: the hand-written documents validate once signed, a
// wrong field fails naming its element, and an alphanumeric CNPJ fails
// only on the schema's digit patterns.

#include "nfe_schema.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "nfe_exemplo.h"

namespace {

// The document with the first occurrence of `de` replaced by `para`.
QByteArray troca(QByteArray documento, const char* de, const char* para) {
  const qsizetype i = documento.indexOf(de);
  EXPECT_GE(i, 0) << "not in the document: " << de;
  if (i >= 0) documento.replace(i, qstrlen(de), para);
  return documento;
}

struct Troca {
  const char* caso;
  const char* de;
  const char* para;
};

TEST(NfeSchemaExemplos, ValidamDepoisDeAssinados) {
  QString erros;
  EXPECT_TRUE(testnfe::validanfe(testnfe::nfeexemplo(), &erros)) << erros.toStdString();
  // The signature goes after infNFeSupl.
  EXPECT_TRUE(testnfe::validanfe(testnfe::nfceexemplo(), &erros)) << erros.toStdString();
}

TEST(NfeSchemaExemplos, VariantesQueOEsquemaAceita) {
  const Troca casos[] = {
      {"a note without payment", "<tPag>01</tPag><vPag>100.00</vPag>", "<tPag>90</tPag><vPag>0.00</vPag>"},
      {"an escaped ampersand", "<xNome>EXTINTORES MODELO LTDA</xNome>", "<xNome>EXTINTORES &amp; CIA LTDA</xNome>"},
      {"accented UTF-8 text", "<xMun>SAO PAULO</xMun>", "<xMun>S\xC3\x83O PAULO</xMun>"},
      {"a four-decimal rate", "<pPIS>1.65</pPIS>", "<pPIS>1.6500</pPIS>"},
  };
  for (const Troca& c : casos) {
    QString erros;
    EXPECT_TRUE(testnfe::validanfe(troca(testnfe::nfeexemplo(), c.de, c.para), &erros)) << c.caso << "\n" << erros.toStdString();
  }
}

TEST(NfeSchemaErros, CampoErradoNomeiaOElemento) {
  struct Caso {
    Troca troca;
    const char* elemento;  // as libxml2 names it: "{namespace}name"
  };
  const Caso casos[] = {
      {{"an unknown state", "<UF>SP</UF>", "<UF>XX</UF>"}, "}UF'"},
      {{"a decimal comma", "<vNF>100.00</vNF>", "<vNF>100,00</vNF>"}, "}vNF'"},
      {{"a freight mode outside the list", "<modFrete>9</modFrete>", "<modFrete>7</modFrete>"}, "}modFrete'"},
      {{"a short GTIN", "<cEAN>SEM GTIN</cEAN>", "<cEAN>123</cEAN>"}, "}cEAN'"},
      {{"the 3.10 indPag left in ide", "<mod>55</mod>", "<indPag>0</indPag><mod>55</mod>"}, "}indPag'"},
      {{"a 4.00 total missing", "<vFCP>0.00</vFCP>", ""}, "}vFCP"},
      {{"no payment group", "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>100.00</vPag></detPag></pag>", ""}, "}pag"},
  };
  for (const Caso& c : casos) {
    QString erros;
    EXPECT_FALSE(testnfe::validanfe(troca(testnfe::nfeexemplo(), c.troca.de, c.troca.para), &erros)) << c.troca.caso;
    EXPECT_TRUE(erros.contains(QLatin1String(c.elemento))) << c.troca.caso << "\n" << erros.toStdString();
  }
}

TEST(NfeSchemaErros, DocumentoQueNaoSeAssinaDizPorque) {
  const Troca casos[] = {
      {"not well-formed", "<xNome>EXTINTORES MODELO LTDA</xNome>", "<xNome>EXTINTORES & CIA</xNome>"},
      {"a root outside the namespace", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">", "<NFe>"},
      {"an infNFe without Id", " Id=\"NFe35260711222333000181550010000012341876543213\"", ""},
  };
  for (const Troca& c : casos) {
    QString erros;
    EXPECT_FALSE(testnfe::validanfe(troca(testnfe::nfeexemplo(), c.de, c.para), &erros)) << c.caso;
    EXPECT_FALSE(erros.isEmpty()) << c.caso;
  }
}

// The package in force accepts the alphanumeric CNPJ in the issuer, the key
// and the Id; the one before it (PL_010b) wanted digits there only.
TEST(NfeSchemaCnpjAlfanumerico, PassaNoPacoteVigenteEFalhavaSoNosDigitosNoAnterior) {
  QByteArray doc = troca(testnfe::nfeexemplo(), "<CNPJ>11222333000181</CNPJ>", "<CNPJ>12ABC34501DE35</CNPJ>");
  doc = troca(doc, "NFe35260711222333000181550010000012341876543213", "NFe35260712ABC34501DE35550010000012341876543214");
  doc = troca(doc, "<cDV>3</cDV>", "<cDV>4</cDV>");

  QString erros;
  EXPECT_TRUE(testnfe::validanfe(doc, &erros)) << erros.toStdString();
}

}  // namespace
