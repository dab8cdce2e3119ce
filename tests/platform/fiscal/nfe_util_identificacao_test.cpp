// The component's issuer, reference, identification and recipient groups:
// the element order of the 4.00 layout, optional elements left out when
// empty, numbers in the widths the layout fixes.

#include <gtest/gtest.h>

#include <QStringList>

#include "platform/fiscal/campo_xml.h"
#include "platform/fiscal/nfe/chave.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/xml/document.h"

namespace {

using testnfe::campo;
using testnfe::tem;

// The names of the children of the element at the path, in order.
QString filhos(const QString& grupo, const QString& caminho = {}) {
  // The text is parsed as a document of its own, so it must have a single root element. Only
  // direct children are listed, which is why a nested group such as enderEmit needs the path.
  const xml::Document d = xml::Document::read(grupo.toUtf8());
  xml::Element e = d.root();
  // Each part of the path goes one level down. SkipEmptyParts makes the empty default path give no
  // parts, so the root itself is listed.
  for (const QString& nome : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) e = e.child(nome.toUtf8().constData());
  QStringList nomes;
  for (const xml::Element& f : e.children()) nomes << f.name();
  return nomes.join(QLatin1Char(' '));
}

class NfeCabUtil : public ::testing::Test {
 protected:
  // Only the values the tests vary are parameters. IE, CNAE and CRT are passed with fixed values,
  // so a missing CNAE comes from the other arguments and not from an empty CNAE.
  QString emitente(const QString& cnpj, const QString& cpf, const QString& fone, const QString& iest, const QString& im) {
    return u.emitente2G(cnpj, cpf, "EXTINTORES MODELO LTDA", "EXTINTORES MODELO LTDA", "RUA DAS FLORES", "S/N", "", "CENTRO",
                        "3550308", "SAO PAULO", "SP", "01001000", "1058", "Brasil", fone, "110042490114", iest, im, "4789099",
                        "3");
  }
  // The country code also picks the country's name, so 1058 goes with BRASIL and any other code
  // with ARGENTINA. An indIEDest of 1 and the e-mail are fixed and therefore expected in each
  // group written.
  QString destinatario(const QString& cnpj, const QString& cpf, const QString& estrangeiro, const QString& xLgr,
                       const QString& cPais, const QString& fone = {}, const QString& ie = {}) {
    return u.destinatario310(cnpj, cpf, estrangeiro, "CLIENTE TESTE", xLgr, "1000", "", "BELA VISTA", "3550308", "SAO PAULO",
                             "SP", "01310100", cPais, cPais == "1058" ? "BRASIL" : "ARGENTINA", fone, "1", ie, "", "",
                             "compras@cliente.com.br");
  }
  // Model 65 is sent with print format 4 and other models with 1. The exit time is passed for both
  // models, so its absence from an NFC-e is the component's choice. The 1 after VENDA has no
  // element in the expected order.
  QString identificacao(int mod, const QString& referencia, const QString& dhCont = {}, const QString& xJust = {}) {
    return u.identificador300(35, "4321", "VENDA", 1, mod, 1, 123, "2016-05-20T14:30:00-03:00", "2016-05-20T15:00:00-03:00", 1, 2,
                              "3550308", referencia, mod == 65 ? 4 : 1, 1, 7, 2, 1, 0, 1, 0, "Tarvendo_V.11", dhCont, xJust);
  }
  // The test framework builds a new fixture for each test, so no test sees a component used by
  // another.
  nfe::Util u;
};

TEST_F(NfeCabUtil, IssuerFollowsTheLayoutAndLeavesOutWhatIsEmpty) {
  const QString todo = emitente("12ABC34501DE35", "", "(11) 3456-7890", "123456", "998877");
  EXPECT_EQ(filhos(todo), "CNPJ xNome xFant enderEmit IE IEST IM CNAE CRT");
  // The empty argument after S/N leaves no element between nro and xBairro.
  EXPECT_EQ(filhos(todo, "enderEmit"), "xLgr nro xBairro cMun xMun UF CEP cPais xPais fone");
  EXPECT_EQ(campo(todo, "CNPJ"), "12ABC34501DE35");
  // Only the digits of the telephone are kept: (11) 3456-7890 becomes 1134567890.
  EXPECT_EQ(campo(todo, "enderEmit/fone"), "1134567890");
  EXPECT_EQ(campo(todo, "enderEmit/xPais"), "Brasil");

  // No IEST, no IM and so no CNAE, a telephone too short to send, a CPF.
  const QString pouco = emitente("", "12345678909", "1234", "", "");
  EXPECT_EQ(filhos(pouco), "CPF xNome xFant enderEmit IE CRT");
  EXPECT_FALSE(tem(pouco, "enderEmit/fone"));
}

// ECFRef takes numbers and pads them with zeros, three digits for nECF and six for nCOO, so 12
// becomes 012 and 4567 becomes 004567.
TEST_F(NfeCabUtil, ReferencesGoInsideNfrefWithTheReceiptInItsWidths) {
  const QString chave = QStringLiteral("35160511111111000111550010000001231000043217");
  EXPECT_EQ(campo(u.NFeRef(chave), "refNFe"), chave);
  const QString ecf = u.ECFRef("2D", 12, 4567);
  EXPECT_EQ(filhos(ecf, "refECF"), "mod nECF nCOO");
  EXPECT_EQ(campo(ecf, "refECF/nECF"), "012");
  EXPECT_EQ(campo(ecf, "refECF/nCOO"), "004567");
  // A negative number is written as zero in the full width, so no minus sign reaches the field.
  EXPECT_EQ(campo(u.ECFRef("2D", 0, -3), "refECF/nCOO"), "000000");
}

TEST_F(NfeCabUtil, IdentificationHasTheOrderOfTheLayoutWithoutPaymentIndicator) {
  // The reference is passed as a finished NFref element, which the identification places after
  // verProc without wrapping it again.
  const QString ide = identificacao(55, u.NFeRef(QString(44, QLatin1Char('3'))));
  EXPECT_EQ(filhos(ide),
            "cUF cNF natOp mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis cDV tpAmb finNFe indFinal "
            "indPres procEmi verProc NFref");
  // The numeric code 4321 is filled with zeros to eight digits.
  EXPECT_EQ(campo(ide, "cNF"), "00004321");
  EXPECT_EQ(campo(ide, "dhEmi"), "2016-05-20T14:30:00-03:00");
  EXPECT_EQ(campo(ide, "NFref/refNFe"), QString(44, QLatin1Char('3')));

  // An NFC-e has no exit date; contingency only with both its values.
  const QString nfce = identificacao(65, "", "2016-05-20T14:00:00-03:00", "SEM CONEXAO COM A SEFAZ DE ORIGEM");
  EXPECT_FALSE(tem(nfce, "dhSaiEnt"));
  EXPECT_FALSE(tem(nfce, "NFref"));
  // The contingency time and its reason follow verProc directly, with the time first.
  EXPECT_TRUE(filhos(nfce).endsWith("procEmi verProc dhCont xJust"));
  EXPECT_FALSE(tem(identificacao(55, "", "2016-05-20T14:00:00-03:00", ""), "dhCont"));
}

TEST_F(NfeCabUtil, RecipientIsIdentifiedByCnpjCpfOrForeignId) {
  // The word Null in estrangeiro counts as no foreign document. The last two rows show that a
  // recipient abroad without a number still gets idEstrangeiro, but empty.
  const struct {
    const char *cnpj, *cpf, *estrangeiro, *cPais, *identificacao, *valor;
  } casos[] = {
      {"12345678000195", "", "Null", "1058", "CNPJ", "12345678000195"},
      {"", "12345678909", "Null", "1058", "CPF", "12345678909"},
      {"", "", "AR123456", "0639", "idEstrangeiro", "AR123456"},
      {"", "", "Null", "0639", "idEstrangeiro", ""},
      {"", "", "", "0639", "idEstrangeiro", ""},
  };
  for (const auto& c : casos) {
    const QString dest = destinatario(c.cnpj, c.cpf, c.estrangeiro, "AV PAULISTA", c.cPais);
    // The identification must be the first child. This check also proves that the element is there
    // in the rows whose expected value is empty.
    EXPECT_EQ(filhos(dest).section(' ', 0, 0), c.identificacao) << c.cnpj << c.cpf << c.estrangeiro;
    EXPECT_EQ(campo(dest, c.identificacao), c.valor);
  }
  // A consumer in Brazil without any identification has no group.
  EXPECT_TRUE(destinatario("", "", "Null", "AV PAULISTA", "1058").isEmpty());
}

TEST_F(NfeCabUtil, RecipientAddressAndOptionalValues) {
  // The seven digits left of this telephone are enough for fone to be written.
  const QString dest = destinatario("12345678000195", "", "Null", "AV PAULISTA", "1058", "(11)3456-7", "123456789110");
  EXPECT_EQ(filhos(dest), "CNPJ xNome enderDest indIEDest IE email");
  EXPECT_EQ(filhos(dest, "enderDest"), "xLgr nro xBairro cMun xMun UF CEP cPais xPais fone");
  EXPECT_EQ(campo(dest, "enderDest/fone"), "1134567");
  EXPECT_EQ(campo(dest, "indIEDest"), "1");

  // Without a street there is no address; an empty IE is left out.
  const QString semendereco = destinatario("", "12345678909", "Null", "", "1058", "11 34567890");
  EXPECT_EQ(filhos(semendereco), "CPF xNome indIEDest email");
}

TEST_F(NfeCabUtil, KeyMakerIsTheOneOfTheKey) {
  // A fixed source for the numeric code makes the whole key predictable. It is set through a free
  // function and not on the fixture, so it outlasts this test unless it is reset.
  nfe::setcodigonumerico([] { return QStringLiteral("87654321"); });
  QString mensagem, codigo, digito, chave;
  EXPECT_EQ(
      u.CriaChaveNFe2G("35", "26", "07", "12ABC34501DE35", "55", "1", "1234", "1", "TARVEND", mensagem, codigo, digito, chave),
      nfe::ChaveGerada);
  // The key is built from 35, 26, 07, the CNPJ, 55, the series as 001, the number as 000001234,
  // emission type 1, the code 87654321 and the check digit 4.
  EXPECT_EQ(chave, "35260712ABC34501DE35550010000012341876543214");
  EXPECT_EQ(codigo, "87654321");
  // The key of the first call must be cleared, or the check below that a refused call yields no
  // key would fail on the old text.
  chave.clear();
  // The series 1000 has four digits and does not fit the three the key has for it.
  EXPECT_EQ(
      u.CriaChaveNFe2G("35", "26", "07", "12ABC34501DE35", "55", "1000", "1234", "1", "TARVEND", mensagem, codigo, digito, chave),
      nfe::ChaveInvalida);
  EXPECT_FALSE(mensagem.isEmpty());
  EXPECT_TRUE(chave.isEmpty());
  // This takes the fixed source away again. The checks above are EXPECT and not ASSERT, so a
  // failed one still lets the test reach this line.
  nfe::setcodigonumerico(nullptr);
}

}  // namespace
