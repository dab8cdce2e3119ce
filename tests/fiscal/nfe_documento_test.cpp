// The document of an NF-e or NFC-e build from its group texts, and the
// NFC-e's QR code group.

#include "nfe_fixture.h"

namespace {

const QString Chave = QStringLiteral("35260711111111000111650010000001231876543210");

class NfeTotDocumento : public testnfe::Nfe {
 protected:
  void SetUp() override {
    Nfe::SetUp();
    common::IssuingCompany& e = common::empresa();
    csc = e.cscnfce;
    id = e.idtokennfce;
    e.cscnfce = QStringLiteral("CSCTESTE123");
    e.idtokennfce = QStringLiteral("000001");
  }
  void TearDown() override {
    common::empresa().cscnfce = csc;
    common::empresa().idtokennfce = id;
    Nfe::TearDown();
  }

  // A build whose earlier stages left their groups.
  std::unique_ptr<fiscal::MontagemNfe> pronta(int tiponota) {
    auto m = montagem(nota(tiponota));
    m->chave = Chave;
    m->identificacao = QStringLiteral("<ide><mod>65</mod></ide>");
    m->emitente = QStringLiteral("<emit/>");
    m->destinatario = QStringLiteral("<dest/>");
    m->detalhes = {QStringLiteral("<det nItem=\"1\"/>"), QStringLiteral("<det nItem=\"2\"/>"),
                   QStringLiteral("<det nItem=\"3\"/>")};
    m->total = QStringLiteral("<total/>");
    m->transporte = QStringLiteral("<transp/>");
    m->cobranca = QStringLiteral("<cobr/>");
    m->pagamento = QStringLiteral("<pag/>");
    m->adicionais = QStringLiteral("<infAdic/>");
    return m;
  }

  QString csc, id;
};

const QString Inicio = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") +
                       Chave +
                       QStringLiteral(
                           "\"><ide><mod>65</mod></ide><emit/><dest/><det nItem=\"1\"/><det nItem=\"2\"/>"
                           "<det nItem=\"3\"/><total/><transp/><cobr/><pag/><infAdic/></infNFe>");

TEST_F(NfeTotDocumento, NfeJoinsTheItemsInOrderWithoutSupplement) {
  auto m = pronta(3);
  ASSERT_TRUE(fiscal::documentonfe(*m));
  EXPECT_EQ(m->documento, Inicio + QStringLiteral("</NFe>"));

  auto vazia = pronta(3);
  vazia->detalhes.clear();
  vazia->exporta = QStringLiteral("<exporta/>");
  ASSERT_TRUE(fiscal::documentonfe(*vazia));
  EXPECT_TRUE(vazia->documento.contains(QStringLiteral("<dest/><total/>")));
  EXPECT_TRUE(vazia->documento.contains(QStringLiteral("<infAdic/><exporta/></infNFe></NFe>")));
}

TEST_F(NfeTotDocumento, NfceCarriesTheQrCodeAfterInfNFe) {
  auto m = pronta(5);
  ASSERT_TRUE(fiscal::documentonfe(*m));
  ASSERT_TRUE(m->documento.startsWith(Inicio + QStringLiteral("<infNFeSupl>")));
  EXPECT_EQ(testnfe::campo(m->documento, QStringLiteral("infNFeSupl/qrCode")),
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
                           "ConsultaQRCode.aspx?p=") +
                Chave + QStringLiteral("|2|2|1|78C8245E0154E39F3E101D30B5415856764E6044"));
  EXPECT_FALSE(m->documento.contains(QStringLiteral("CSCTESTE123")));

  // Production: the state's production address.
  auto producao = pronta(5);
  producao->escolhas.ambiente = 1;
  ASSERT_TRUE(fiscal::documentonfe(*producao));
  EXPECT_TRUE(testnfe::campo(producao->documento, QStringLiteral("infNFeSupl/qrCode"))
                  .startsWith(QStringLiteral("https://www.nfce.fazenda.sp.gov.br/")));

  // The installation's addresses win over the built-in ones.
  auto outra = pronta(5);
  outra->escolhas.ambiente = 1;
  outra->escolhas.urlqrcodenfce = QStringLiteral("https://nfce.exemplo.gov.br/qrcode");
  outra->escolhas.urlchavenfce = QStringLiteral("https://nfce.exemplo.gov.br/consulta");
  ASSERT_TRUE(fiscal::documentonfe(*outra));
  EXPECT_TRUE(testnfe::campo(outra->documento, QStringLiteral("infNFeSupl/qrCode"))
                  .startsWith(QStringLiteral("https://nfce.exemplo.gov.br/qrcode?p=") + Chave + QStringLiteral("|2|1|1|")));
  EXPECT_EQ(testnfe::campo(outra->documento, QStringLiteral("infNFeSupl/urlChave")),
            QStringLiteral("https://nfce.exemplo.gov.br/consulta"));
}

TEST_F(NfeTotDocumento, NfceWithoutCscOrAddressStopsWithoutShowingTheCsc) {
  common::empresa().idtokennfce = QString();
  auto m = pronta(5);
  EXPECT_FALSE(fiscal::documentonfe(*m));
  EXPECT_TRUE(m->documento.isEmpty());
  EXPECT_EQ(avisos(m->avisos), QStringList{"Falta o CSC da NFC-e ou o seu identificador"});

  common::empresa().idtokennfce = QStringLiteral("1");
  common::empresa().ufempresa = QStringLiteral("MG");
  auto mg = pronta(5);
  EXPECT_FALSE(fiscal::documentonfe(*mg));
  EXPECT_EQ(avisos(mg->avisos), QStringList{"Falta o endereço de consulta da NFC-e da UF MG"});
  for (const common::Aviso& a : mg->avisos) EXPECT_FALSE(a.texto.contains(QStringLiteral("CSCTESTE123")));
}

}  // namespace
