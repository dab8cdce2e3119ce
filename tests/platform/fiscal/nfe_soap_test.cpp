// The SOAP transport against the loopback stub: what is sent, what is
// taken from the reply, and each way a call fails.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <functional>

#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/soap.h"
#include "platform/fiscal/nfe/transmissao.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_sefaz.h"

namespace {

using testnfe::pki;

// Drives the SOAP call over TLS against a local stub that plays the tax authority's service. A
// test scripts the stub's answer, makes the call with the test client certificate, then compares
// both ends: the status, result and envelope the caller gets, and the request as the stub recorded
// and judged it. Scripted answers are used up in order and received requests are kept in order, so
// the tests match them by position.
const QString Servico = QStringLiteral("NFeAutorizacao4");
const QString Operacao = QStringLiteral("nfeAutorizacaoLote");

// A batch with no note in it: enough for the stub's checks of namespace and version, which is all
// the transport tests need.
const QByteArray Pedido =
    "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote>"
    "<indSinc>0</indSinc></enviNFe>";

// Opens the test client's PFX afresh on each call, judged at the current time.
nfe::Certificado cliente() { return nfe::Certificado::abre(pki().cliente, pki().senha, QDateTime::currentDateTimeUtc()); }

TEST(NfeSoap, RespondidoDaOResultadoComoVeioEOPedidoComoFoiDado) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  const nfe::Certificado c = cliente();
  ASSERT_TRUE(c.aberto()) << qPrintable(c.mensagem());
  // Accents survive as UTF-8, not as character references.
  const QByteArray resultado =
      "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
      "<cStat>103</cStat><xMotivo>Lote recebido com sucesso – ação</xMotivo></retEnviNFe>";
  // The stub wraps this result in an envelope by itself; respondebruto, used further down, sends
  // the body exactly as given.
  stub.responde(Servico, resultado);

  const nfe::RespostaSoap r =
      nfe::chamasoap(stub.endereco(Servico), Servico, Operacao, Pedido, c, testnfe::configuracaostub(stub));

  ASSERT_EQ(r.status, 0) << qPrintable(r.mensagem);
  // The result must come back byte for byte, without the envelope or the nfeResultMsg around it.
  EXPECT_EQ(r.resultado, resultado);
  EXPECT_TRUE(r.envelope.contains("nfeResultMsg")) << r.envelope.constData();
  // The whole envelope is compared literally. The request has to sit in it unchanged, because
  // reformatting a signed document would break its digest.
  EXPECT_EQ(r.pedido, QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope "
                                 "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                 "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                 "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                                 "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">") +
                          Pedido + "</nfeDadosMsg></soap12:Body></soap12:Envelope>");
  const auto recebidos = stub.recebidos();
  // Stops here when the count is wrong, since the lines below index the list.
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_TRUE(recebidos[0].ok) << qPrintable(recebidos[0].motivo);
  EXPECT_EQ(recebidos[0].servico, Servico);
  EXPECT_EQ(recebidos[0].documento, Pedido);
  // SOAP 1.2 carries the action as a parameter of the content type, not in a SOAPAction header. It
  // is the service's namespace followed by the operation.
  EXPECT_EQ(recebidos[0].acao,
            QStringLiteral("application/soap+xml; charset=utf-8; "
                           "action=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4/nfeAutorizacaoLote\""));
}

// The namespace the result uses from its ancestors is declared on it.
TEST(NfeSoap, OResultadoLevaONamespaceHerdado) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  // The prefix n is declared on the Envelope, outside the element that is cut out as the result.
  // Sent raw, because the stub's own envelope would not have this shape.
  stub.respondebruto(200,
                     "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\" "
                     "xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"><s:Body><nfeResultMsg "
                     "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"><n:retEnviNFe "
                     "versao=\"4.00\"><n:cStat>103</n:cStat></n:retEnviNFe></nfeResultMsg></s:Body></s:Envelope>");
  const nfe::RespostaSoap r =
      nfe::chamasoap(stub.endereco(Servico), Servico, Operacao, Pedido, cliente(), testnfe::configuracaostub(stub));
  ASSERT_EQ(r.status, 0) << qPrintable(r.mensagem);
  // Without the declaration copied onto it, the extracted element would use an unbound prefix and
  // could not be parsed alone.
  EXPECT_TRUE(r.resultado.startsWith("<n:retEnviNFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\"")) << r.resultado.constData();
  EXPECT_FALSE(r.resultado.startsWith("<?xml"));
}

// The stub refuses what the services would: a check that passed nothing
// would hide faults of the callers.
TEST(NfeSoap, OStubRecusaPedidoForaDoContrato) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  struct Caso {
    const char* nome;
    QString operacao;
    QByteArray dados;
    const char* motivo;
  };
  // Each case spoils one thing and keeps the rest right, so the reason recorded by the stub can be
  // tied to that one thing.
  const Caso casos[] = {
      {"outra operação", QStringLiteral("nfeConsultaNF"), Pedido, "operação"},
      {"versão errada", Operacao,
       "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"3.10\"><idLote>1</idLote></enviNFe>", "versao"},
      {"sem o namespace da NF-e", Operacao, "<enviNFe versao=\"4.00\"><idLote>1</idLote></enviNFe>", "namespace"},
  };
  for (const Caso& k : casos) {
    const nfe::RespostaSoap r =
        nfe::chamasoap(stub.endereco(Servico), Servico, k.operacao, k.dados, cliente(), testnfe::configuracaostub(stub));
    // The caller sees only an HTTP failure; the precise reason is read from the stub's record
    // below.
    EXPECT_EQ(r.status, nfe::HttpFalhou) << k.nome;
  }
  const auto recebidos = stub.recebidos();
  // The requests are matched to the cases by index, which holds only if each case reached the stub
  // exactly once.
  ASSERT_EQ(recebidos.size(), int(std::size(casos)));
  for (int i = 0; i < recebidos.size(); ++i) {
    EXPECT_FALSE(recebidos[i].ok) << casos[i].nome;
    EXPECT_TRUE(recebidos[i].motivo.contains(QString::fromUtf8(casos[i].motivo))) << qPrintable(recebidos[i].motivo);
  }
}

// A signed request is verified by the stub with xmlsec1 against the
// test CA; one changed byte of a signed value is caught.
TEST(NfeSoap, OStubConfereAAssinatura) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  const QDir d(pki().pasta);
  {
    // The file lives in its own block so that it is closed and flushed before xmlsec1 reads it.
    QFile t(d.filePath(QStringLiteral("soap-modelo.xml")));
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // A signature template: the empty DigestValue, SignatureValue and X509Certificate are filled
    // in by xmlsec1. The Reference URI must equal the Id of infNFe after the number sign.
    t.write(
        "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><idLote>1</idLote><indSinc>0</indSinc>"
        "<NFe><infNFe Id=\"NFe43160312345678000195550010000000011000000013\" versao=\"4.00\"><vNF>10.00</vNF>"
        "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference "
        "URI=\"#NFe43160312345678000195550010000000011000000013\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue/></Reference></SignedInfo>"
        "<SignatureValue/><KeyInfo><X509Data><X509Certificate/></X509Data></KeyInfo></Signature></NFe></enviNFe>");
  }
  QProcess p;
  // The key, certificate and document names in the arguments are relative to the PKI folder.
  p.setWorkingDirectory(pki().pasta);
  // Without a DTD the parser does not know that Id is an identifier, so --id-attr declares it for
  // infNFe; otherwise the Reference would not resolve. The certificate listed after the key is
  // what goes into KeyInfo.
  p.start(QStringLiteral("xmlsec1"),
          {QStringLiteral("--sign"), QStringLiteral("--id-attr:Id"), QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
           QStringLiteral("--privkey-pem"), QStringLiteral("cliente.key,cliente.pem"), QStringLiteral("--output"),
           QStringLiteral("soap-assinado.xml"), QStringLiteral("soap-modelo.xml")});
  ASSERT_TRUE(p.waitForFinished(60000) && p.exitCode() == 0) << p.readAllStandardError().constData();
  QFile a(d.filePath(QStringLiteral("soap-assinado.xml")));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  QByteArray assinado = a.readAll();
  // Drops the XML declaration, which may stand only at the start of a document and so cannot
  // travel inside an envelope, and the newline at the end.
  assinado = assinado.mid(assinado.indexOf("<enviNFe")).trimmed();
  QByteArray alterado = assinado;
  alterado.replace("<vNF>10.00</vNF>", "<vNF>19.00</vNF>");
  // Guards the test itself: if the replacement found nothing, both requests would be equal and the
  // second check would mean nothing.
  ASSERT_NE(alterado, assinado);

  // The intact document goes first, so entry 0 below is the accepted one and entry 1 the altered
  // one.
  for (const QByteArray& dados : {assinado, alterado}) {
    stub.responde(Servico, "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>");
    nfe::chamasoap(stub.endereco(Servico), Servico, Operacao, dados, cliente(), testnfe::configuracaostub(stub));
  }
  const auto recebidos = stub.recebidos();
  ASSERT_EQ(recebidos.size(), 2);
  EXPECT_TRUE(recebidos[0].ok) << qPrintable(recebidos[0].motivo);
  EXPECT_FALSE(recebidos[1].ok);
  // The reason must be the signature, not some other check that the altered document might have
  // failed.
  EXPECT_TRUE(recebidos[1].motivo.contains(QStringLiteral("assinatura"))) << qPrintable(recebidos[1].motivo);
}

TEST(NfeSoap, CadaFalhaComOSeuStatus) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  // Listening on port 0 makes the system pick a free port. The server closes at the end of the
  // block and only the number is kept, so a connection there is refused.
  int portafechada = 0;
  {
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
    portafechada = s.serverPort();
  }
  const nfe::Certificado c = cliente();
  ASSERT_TRUE(c.aberto()) << qPrintable(c.mensagem());

  struct Caso {
    const char* nome;
    // Left null when the call fails before a request reaches the stub: an answer scripted then
    // would stay queued and be given to a later case.
    std::function<void(testnfe::StubSefaz&)> roteiro;  // the answers scripted
    QString endereco;
    bool semcertificado = false;
    bool outraca = false;
    int status;
    const char* mensagem;  // a part of the message
  };
  const QString aqui = stub.endereco(Servico);
  // The cases follow the way of a call: address, connection, TLS, HTTP status and at last the
  // content of the reply.
  const Caso casos[] = {
      {"sem endereço", nullptr, QString(), false, false, nfe::SemEndereco, ""},
      {"stub fora do ar", nullptr, QStringLiteral("https://127.0.0.1:%1/ws/NFeAutorizacao4").arg(portafechada), false, false,
       nfe::ConexaoFalhou, ""},
      {"sem certificado do cliente", nullptr, aqui, true, false, nfe::TlsFalhou, ""},
      {"servidor de outra AC", nullptr, aqui, false, true, nfe::ServidorNaoConfiavel, ""},
      {"HTTP 500 sem Fault", [](testnfe::StubSefaz& s) { s.respondebruto(500, "erro interno"); }, aqui, false, false,
       nfe::HttpFalhou, "500"},
      {"HTTP 302 não seguido", [](testnfe::StubSefaz& s) { s.respondebruto(302, ""); }, aqui, false, false, nfe::HttpFalhou,
       "302"},
      {"SOAP Fault",
       [](testnfe::StubSefaz& s) {
         // The Fault comes with HTTP 500, like the case of plain text above, yet must give
         // SoapFault and the service's own words. So the body is examined before the HTTP status
         // decides.
         s.respondebruto(500,
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                         "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Code>"
                         "<soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason><soap:Text xml:lang=\"pt\">"
                         "Serviço indisponível</soap:Text></soap:Reason></soap:Fault></soap:Body></soap:Envelope>");
       },
       aqui, false, false, nfe::SoapFault, "Serviço indisponível"},
      {"200 com lixo", [](testnfe::StubSefaz& s) { s.respondebruto(200, "<html><body>manutenção"); }, aqui, false, false,
       nfe::SemCStat, ""},
      {"200 sem nfeResultMsg",
       [](testnfe::StubSefaz& s) {
         // A well-formed envelope whose body lacks the result element has no status to read, so it
         // ends like unreadable content.
         s.respondebruto(200,
                         "<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                         "<outra/></soap12:Body></soap12:Envelope>");
       },
       aqui, false, false, nfe::SemCStat, ""},
      {"nfeResultMsg vazio", [](testnfe::StubSefaz& s) { s.responde(Servico, ""); }, aqui, false, false, nfe::SemCStat, ""},
  };
  for (const Caso& k : casos) {
    if (k.roteiro) k.roteiro(stub);
    // Built anew for each case, so the other CA of one case does not leak into the next.
    nfe::Configuracao conf = testnfe::configuracaostub(stub);
    // Trusting only the other CA makes the stub's own certificate the untrusted one.
    if (k.outraca) conf.arquivoca = pki().outraca;
    const nfe::RespostaSoap r =
        nfe::chamasoap(k.endereco, Servico, Operacao, Pedido, k.semcertificado ? nfe::Certificado() : c, conf);
    // A server that drops the connection in the handshake for want of the
    // client's certificate is seen as a failed TLS or, when it closes
    // before the client has looked at the socket, as a failed connection.
    if (k.semcertificado)
      EXPECT_TRUE(r.status == k.status || r.status == nfe::ConexaoFalhou) << k.nome << ": " << qPrintable(r.mensagem);
    else
      EXPECT_EQ(r.status, k.status) << k.nome << ": " << qPrintable(r.mensagem);
    EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(k.mensagem))) << k.nome << ": " << qPrintable(r.mensagem);
    EXPECT_FALSE(r.mensagem.isEmpty()) << k.nome;
    // No failure may leave a partial result that a caller could take for an answer.
    EXPECT_TRUE(r.resultado.isEmpty()) << k.nome;
  }
  // Only the requests that got through the secure channel were seen, and
  // each passed the stub's checks.
  const auto recebidos = stub.recebidos();
  // Four of the ten cases stop at the address, the connection or the handshake; the other six are
  // the scripted answers.
  EXPECT_EQ(recebidos.size(), 6);
  for (const auto& e : recebidos) EXPECT_TRUE(e.ok) << qPrintable(e.motivo);
}

TEST(NfeSoap, SemRespostaNoPrazoEsgotaOTempo) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  // The last argument holds the answer back for three seconds, well past the single second the
  // caller waits below.
  stub.responde(Servico, "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"/>", 200, 3);
  nfe::Configuracao conf = testnfe::configuracaostub(stub);
  conf.segundosresposta = 1;
  const nfe::RespostaSoap r = nfe::chamasoap(stub.endereco(Servico), Servico, Operacao, Pedido, cliente(), conf);
  EXPECT_EQ(r.status, nfe::TempoEsgotado) << qPrintable(r.mensagem);
}

}  // namespace
