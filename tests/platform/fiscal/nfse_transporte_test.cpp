// The component's web-service calls against the loopback stand-in of a
// city: what is sent, what is read from the city's answers, and each way a
// call fails.

#include <gtest/gtest.h>

#include <QTcpServer>

#include "nfse_teste.h"
#include "platform/fiscal/nfse/servico.h"
#include "platform/fiscal/stub_nfse.h"
#include "platform/xml/document.h"

namespace {

using testnfse::StubNfse;

// Sends, queries and cancels through nfse::Servico against a local server that plays the city. A
// test scripts the stub's replies first, points a configuration at it, makes the call and checks
// the output parameters, then reads from the stub what really arrived. Batches come from a real
// conversion with its signatures, because the stub verifies them before it accepts a request. A
// status is checked both as a number and as the start of the status text, and calls that must not
// go out are shown by the count of requests received.
const QString Cidade = QStringLiteral("4314902");
// The operation names under which the stub's replies are scripted. Envio is also the last part of
// the address built for the refused port.
const QString Envio = QStringLiteral("RecepcionarLoteRps");
const QString Consulta = QStringLiteral("ConsultarLoteRps");
const QString Cancela = QStringLiteral("CancelarNfse");

// Collects the output parameters of TransmitirLote, with its return value in retorno. The
// underscore keeps the type apart from the constant Envio. status starts at -1, which the call has
// to overwrite before a test compares it.
struct Envio_ {
  QString retorno;
  int status = -1;
  QString statustexto, numerolote, datarecebimento, protocolo, mensagem;
};

// A signed batch, as the conversion makes it.
QString lote() {
  // Needs the certificate that the fixture opened, so it can be called only from a test's body.
  // The conversion is checked with EXPECT because ASSERT needs a function that returns nothing;
  // after a failure the test goes on with whatever came back, and the cause has already been
  // reported.
  nfse::Configuracao c;
  c.pastacertificado = testnfe::pki().pasta;
  int status = 0;
  QString mensagem, erros;
  const QString xml =
      nfse::criaservico(c)->GerarXmlLote(testnfse::registro(nfse::camposabrasf(), testnfse::camposabrasf()),
                                         QStringLiteral("123"), testnfse::nomecertificado(), Cidade, status, mensagem, erros);
  EXPECT_EQ(status, nfse::Convertido) << qPrintable(erros);
  return xml;
}

// Takes the batch by value, so the caller's string stays as it was whatever the call does with its
// argument, and can still be compared with what the stub received. The 2 passed here matches the
// middle part of the address key 4314902/2/ENVIO that one of the failure cases replaces.
Envio_ envia(const nfse::Configuracao& c, QString batch, const QString& certificado = testnfse::nomecertificado()) {
  Envio_ e;
  e.retorno = nfse::criaservico(c)->TransmitirLote(Cidade, certificado, 2, QStringLiteral("1"), batch, e.status, e.statustexto,
                                                   QStringLiteral("12345678000195"), e.numerolote, e.datarecebimento, e.protocolo,
                                                   e.mensagem, QString(), QString(), QString());
  return e;
}

// The certificate has a part in both steps of a test: lote() signs with it, and the calls
// themselves are refused when the name they get was not opened.
class NfseTransporte : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTNFE_PKI_PRONTA();
    testnfse::abrecertificado();
  }
};

TEST_F(NfseTransporte, LoteRecebidoDaProtocoloNumeroEData) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  // Prefixes and namespaces of the city's own: read by local name.
  stub.responde(Envio,
                "<ns3:EnviarLoteRpsResposta xmlns:ns3=\"http://www.ginfes.com.br/servico_enviar_lote_rps_resposta\">"
                "<ns3:NumeroLote>123</ns3:NumeroLote><ns3:DataRecebimento>2015-03-17T10:20:30.117-03:00</ns3:DataRecebimento>"
                "<ns3:Protocolo>ABC123456</ns3:Protocolo></ns3:EnviarLoteRpsResposta>");
  const QString batch = lote();
  const Envio_ e = envia(testnfse::configuracaostub(stub), batch);
  EXPECT_EQ(e.status, nfse::Sucesso);
  EXPECT_TRUE(e.statustexto.startsWith(QStringLiteral("5000"))) << qPrintable(e.statustexto);
  EXPECT_EQ(e.protocolo, QStringLiteral("ABC123456"));
  EXPECT_EQ(e.numerolote, QStringLiteral("123"));
  // The city sent 10:20:30.117-03:00. The fraction and the offset are dropped, and the hour stays
  // as the city wrote it, not converted to another zone.
  EXPECT_EQ(e.datarecebimento, QStringLiteral("2015-03-17T10:20:30"));
  EXPECT_TRUE(e.retorno.contains(QStringLiteral("ABC123456")));

  const auto recebidos = stub.recebidos();
  // Stops the test before the element is read, as indexing an empty list would be out of bounds. A
  // count of 1 also shows that the batch was sent once, with no second attempt.
  ASSERT_EQ(recebidos.size(), 1);
  // The stub verified both signatures of the batch with xmlsec1.
  EXPECT_TRUE(recebidos[0].ok) << qPrintable(recebidos[0].motivo);
  EXPECT_EQ(recebidos[0].versao, QStringLiteral("1.2"));
  // The batch has to arrive exactly as it was signed. Writing it out again on the way could change
  // the signed content and break its signatures.
  EXPECT_EQ(QString::fromUtf8(recebidos[0].documento), batch);
}

// The last argument of configuracaostub asks for a SOAP 1.1 address, and the version the stub saw
// proves that the request followed it; the previous test gets 1.2 without it. The reply has no
// DataRecebimento, which does not keep it from being a receipt.
TEST_F(NfseTransporte, EnderecoSoap11FalaSoap11) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  stub.responde(Envio, "<EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>P1</Protocolo></EnviarLoteRpsResposta>");
  const Envio_ e = envia(testnfse::configuracaostub(stub, Cidade, true), lote());
  EXPECT_EQ(e.status, nfse::Sucesso) << qPrintable(e.statustexto);
  EXPECT_EQ(e.protocolo, QStringLiteral("P1"));
  const auto recebidos = stub.recebidos();
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_TRUE(recebidos[0].ok) << qPrintable(recebidos[0].motivo);
  EXPECT_EQ(recebidos[0].versao, QStringLiteral("1.1"));
}

// A reply document carried as text in a ...Response element, as some
// services answer, is read the same.
TEST_F(NfseTransporte, RespostaComoTextoDoRetorno) {
  // The inner document arrives escaped, as the text of outputXML, so it has to be taken out and
  // parsed a second time before Protocolo can be found. The reply holds nothing but the protocol,
  // which is enough for success.
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  stub.responde(Envio,
                "<RecepcionarLoteRpsResponse><outputXML>&lt;EnviarLoteRpsResposta&gt;&lt;Protocolo&gt;P9&lt;/Protocolo&gt;"
                "&lt;/EnviarLoteRpsResposta&gt;</outputXML></RecepcionarLoteRpsResponse>");
  const Envio_ e = envia(testnfse::configuracaostub(stub), lote());
  EXPECT_EQ(e.status, nfse::Sucesso) << qPrintable(e.statustexto);
  EXPECT_EQ(e.protocolo, QStringLiteral("P9"));
}

TEST_F(NfseTransporte, RecusaDaCidadeTrazSuaLista) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  stub.responde(Envio,
                "<EnviarLoteRpsResposta xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ListaMensagemRetorno>"
                "<MensagemRetorno><Codigo>E160</Codigo><Mensagem>CNPJ do prestador inválido</Mensagem>"
                "<Correcao>Informe o CNPJ</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E10</Codigo>"
                "<Mensagem>RPS já informado</Mensagem></MensagemRetorno></ListaMensagemRetorno></EnviarLoteRpsResposta>");
  const Envio_ e = envia(testnfse::configuracaostub(stub), lote());
  EXPECT_EQ(e.status, nfse::Recusado);
  EXPECT_TRUE(e.statustexto.startsWith(QStringLiteral("5001"))) << qPrintable(e.statustexto);
  EXPECT_TRUE(e.protocolo.isEmpty());
  // Each entry is joined as code, message and correction with dashes between them. The second
  // entry has no Correcao and ends at its message, and both entries have to be there, not just the
  // first.
  EXPECT_TRUE(e.mensagem.contains(QStringLiteral("E160 - CNPJ do prestador inválido - Informe o CNPJ")))
      << qPrintable(e.mensagem);
  EXPECT_TRUE(e.mensagem.contains(QStringLiteral("E10 - RPS já informado"))) << qPrintable(e.mensagem);
}

// Every failure has its status at the start of the status text and the
// reason in the message; none is taken for a receipt.
TEST_F(NfseTransporte, CadaFalhaComSuaSituacao) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  int portafechada = 0;
  {
    // Listens on a port chosen by the system and gives it up when the block ends. The number is
    // then known but nothing of this test listens there, so a connection to it is refused.
    QTcpServer s;
    ASSERT_TRUE(s.listen(QHostAddress::LocalHost));
    portafechada = s.serverPort();
  }
  // Converted and signed once, then shared by the cases that need a good batch, so those cases
  // differ only in what they adjust or script.
  const QString batch = lote();
  // One way of failing. ajusta changes the configuration and roteiro scripts the stub; either may
  // be null when the case needs no such step. The lambdas refer to stub and portafechada, which is
  // why both are set up before the table.
  const struct Caso {
    const char* nome;
    std::function<void(nfse::Configuracao&)> ajusta;
    std::function<void()> roteiro;
    QString lote;
    QString certificado;
    int status;
    const char* palavra;  // in the message
  } casos[] = {
      {"sem certificado aberto", nullptr, nullptr, batch, QStringLiteral("outro.pfx"), nfse::CertificadoFalhou, "outro.pfx"},
      {"servidor não confiável", [](nfse::Configuracao& c) { c.arquivoca = testnfe::pki().outraca; }, nullptr, batch,
       testnfse::nomecertificado(), nfse::ConexaoFalhou, "não é confiável"},
      {"porta recusada",
       [&](nfse::Configuracao& c) {
         // Replaces the address of one operation only. The key is made of the city, the 2 that
         // envia passes and the word ENVIO, so it has to follow that call if its argument changes.
         c.enderecos[Cidade + QStringLiteral("/2/ENVIO")] =
             QStringLiteral("https://127.0.0.1:%1/nfse/%2").arg(portafechada).arg(Envio);
       },
       nullptr, batch, testnfse::nomecertificado(), nfse::ConexaoFalhou, "conexão"},
      {"tempo esgotado", [](nfse::Configuracao& c) { c.segundosresposta = 1; },
       [&] { stub.responde(Envio, "<EnviarLoteRpsResposta/>", 200, 3); }, batch, testnfse::nomecertificado(), nfse::ConexaoFalhou,
       "Tempo esgotado"},
      {"sem endereço", [](nfse::Configuracao& c) { c.enderecos.clear(); }, nullptr, batch, testnfse::nomecertificado(),
       nfse::SemEndereco, "Sem endereço"},
      {"lote mal formado", nullptr, nullptr, QStringLiteral("<EnviarLoteRpsEnvio><LoteRps>"), testnfse::nomecertificado(),
       nfse::LoteInvalido, "bem formado"},
      {"lote vazio", nullptr, nullptr, QString(), testnfse::nomecertificado(), nfse::LoteInvalido, "bem formado"},
      {"SOAP Fault", nullptr,
       [&] {
         // Sends the whole HTTP body as given, envelope included, whereas the replies given to
         // responde hold just the content. The status 500 must not hide the reason: the text of
         // the Fault has to reach the message.
         stub.respondebruto(500,
                            "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><s:Fault><s:Code><s:Value>"
                            "s:Receiver</s:Value></s:Code><s:Reason><s:Text xml:lang=\"pt\">Serviço indisponível</s:Text>"
                            "</s:Reason></s:Fault></s:Body></s:Envelope>");
       },
       batch, testnfse::nomecertificado(), nfse::RespostaInvalida, "Serviço indisponível"},
      {"resposta ilegível", nullptr, [&] { stub.respondebruto(200, "isto não é XML"); }, batch, testnfse::nomecertificado(),
       nfse::RespostaInvalida, "ilegível"},
      {"resposta com DTD", nullptr,
       [&] {
         // This reply is well-formed XML, and with the entity expanded it would hold the protocol
         // y. It has to be refused for its DTD and reported as unreadable, with no protocol handed
         // out.
         stub.respondebruto(200,
                            "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"y\">]><s:Envelope "
                            "xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body><EnviarLoteRpsResposta><Protocolo>&x;"
                            "</Protocolo></EnviarLoteRpsResposta></s:Body></s:Envelope>");
       },
       batch, testnfse::nomecertificado(), nfse::RespostaInvalida, "ilegível"},
      {"resposta de outra operação", nullptr, [&] { stub.responde(Envio, "<ConsultarLoteRpsResposta/>"); }, batch,
       testnfse::nomecertificado(), nfse::RespostaInvalida, "EnviarLoteRpsResposta"},
      {"resposta sem protocolo nem lista", nullptr, [&] { stub.responde(Envio, "<EnviarLoteRpsResposta/>"); }, batch,
       testnfse::nomecertificado(), nfse::RespostaInvalida, "ListaMensagemRetorno"},
  };
  for (const Caso& k : casos) {
    // A new configuration for every case, so that a changed CA, timeout or address does not carry
    // over to the next. The script has to run before the call, or there would be no reply waiting
    // for it.
    nfse::Configuracao c = testnfse::configuracaostub(stub);
    if (k.ajusta) k.ajusta(c);
    if (k.roteiro) k.roteiro();
    const Envio_ e = envia(c, k.lote, k.certificado);
    EXPECT_EQ(e.status, k.status) << k.nome << ": " << qPrintable(e.statustexto);
    // The number alone is not enough: it has to be followed by a dash, so that the text can be
    // split into status and description.
    EXPECT_TRUE(e.statustexto.startsWith(QString::number(k.status) + QStringLiteral(" - ")))
        << k.nome << ": " << qPrintable(e.statustexto);
    EXPECT_TRUE(e.mensagem.contains(QString::fromUtf8(k.palavra))) << k.nome << ": " << qPrintable(e.mensagem);
    EXPECT_TRUE(e.protocolo.isEmpty()) << k.nome;
  }
}

TEST_F(NfseTransporte, ConsultaDoLote) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  const QByteArray processado =
      "<ns4:ConsultarLoteRpsResposta xmlns:ns4=\"http://www.ginfes.com.br/servico_consultar_lote_rps_resposta\">"
      "<ns4:ListaNfse><ns4:CompNfse><ns4:Nfse><ns4:InfNfse><ns4:Numero>2015000000000123</ns4:Numero>"
      "<ns4:CodigoVerificacao>AB12</ns4:CodigoVerificacao><ns4:DataEmissao>2015-03-17T10:21:00</ns4:DataEmissao>"
      "</ns4:InfNfse></ns4:Nfse></ns4:CompNfse></ns4:ListaNfse></ns4:ConsultarLoteRpsResposta>";
  // Two replies are queued for the same operation and given out in the order they were scripted:
  // the first query finds the batch processed, the second finds it still waiting.
  stub.responde(Consulta, processado);
  stub.responde(Consulta,
                "<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E4</Codigo>"
                "<Mensagem>Lote ainda não processado</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                "</ConsultarLoteRpsResposta>");
  // The outputs are the caller's variables, reused for all three queries, so each call has to set
  // them again. texto receives the request that was built, which lets the test read what was
  // asked. The CNPJ goes in with punctuation and has to come out as 14 digits.
  const auto consulta = [&](const QString& protocolo, QString& texto, int& status, QString& statustexto, QString& erro) {
    return nfse::criaservico(testnfse::configuracaostub(stub))
        ->ObterResultadoLote(Cidade, testnfse::nomecertificado(), 2, QStringLiteral("1"), texto, status, statustexto,
                             QStringLiteral("12.345.678/0001-95"), QStringLiteral("12345"), protocolo, erro, QString(), QString(),
                             QString());
  };
  QString texto, statustexto, erro;
  int status = 0;
  // The ampersand in the protocol shows that the value is escaped when the request is written: it
  // reads back as ABC&1 from a document that holds ABC&amp;1.
  const QString xml = consulta(QStringLiteral("ABC&1"), texto, status, statustexto, erro);
  EXPECT_EQ(status, nfse::Sucesso) << qPrintable(statustexto + erro);
  EXPECT_TRUE(statustexto.startsWith(QStringLiteral("5000")));
  // The reply as the city wrote it, prefixes included, for the note form.
  EXPECT_TRUE(xml.contains(QStringLiteral("<ns4:Numero>2015000000000123</ns4:Numero>"))) << qPrintable(xml);
  // The request: the provider and the protocol, escaped.
  const xml::Document pedido = xml::Document::read(texto.toUtf8());
  EXPECT_EQ(pedido.root().name(), QStringLiteral("ConsultarLoteRpsEnvio"));
  EXPECT_EQ(pedido.root().child("Protocolo").text(), QStringLiteral("ABC&1"));
  EXPECT_EQ(pedido.root().child("Prestador").child("Cnpj").text(), QStringLiteral("12345678000195"));
  EXPECT_TRUE(texto.contains(QStringLiteral("ABC&amp;1")));

  const QString naoprocessado = consulta(QStringLiteral("P2"), texto, status, statustexto, erro);
  // A batch not yet processed is told the same way as a refusal, and E4 in the message is what
  // sets it apart. The city's reply is still returned, so the caller can look at the list itself.
  EXPECT_EQ(status, nfse::Recusado);
  EXPECT_TRUE(statustexto.startsWith(QStringLiteral("5001")));
  EXPECT_TRUE(erro.contains(QStringLiteral("E4 - Lote ainda não processado"))) << qPrintable(erro);
  EXPECT_TRUE(naoprocessado.contains(QStringLiteral("ListaMensagemRetorno")));

  // Without a protocol nothing is asked.
  consulta(QString(), texto, status, statustexto, erro);
  EXPECT_EQ(status, nfse::LoteInvalido);
  const auto recebidos = stub.recebidos();
  // Two requests for three queries: the one without a protocol stopped before reaching the
  // network.
  ASSERT_EQ(recebidos.size(), 2);
  for (const auto& r : recebidos) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
}

TEST_F(NfseTransporte, CancelamentoDaNota) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  // Queued in the order of the calls below: first a confirmed cancellation, then a refusal whose
  // only entry has a message but no Codigo.
  stub.responde(Cancela,
                "<ns2:CancelarNfseResposta xmlns:ns2=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><ns2:Cancelamento>"
                "<ns2:Confirmacao><ns2:Pedido/><ns2:InfConfirmacaoCancelamento><ns2:Sucesso>true</ns2:Sucesso>"
                "<ns2:DataHora>2015-03-18T08:05:00</ns2:DataHora></ns2:InfConfirmacaoCancelamento></ns2:Confirmacao>"
                "</ns2:Cancelamento></ns2:CancelarNfseResposta>");
  stub.responde(Cancela,
                "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno>"
                "<Mensagem>&lt;Numero&gt; inválido</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>");
  // Each cancellation gets its own set of outputs, so the values of the confirmed one cannot be
  // mistaken for those of the refused one.
  struct Saida {
    QString retorno, texto, statustexto, resultado, data, erro;
    int status = -1;
  };
  // Only the invoice number changes from call to call. The reason holds angle brackets on purpose,
  // to show that free text goes through the signed request and reads back unchanged.
  const auto cancela = [&](const QString& numero) {
    Saida s;
    s.retorno = nfse::criaservico(testnfse::configuracaostub(stub))
                    ->CancelarNota(Cidade, testnfse::nomecertificado(), 2, QStringLiteral("1"), s.texto, s.status, s.statustexto,
                                   QStringLiteral("12345678000195"), QStringLiteral("12345"), numero, Cidade, QStringLiteral("1"),
                                   QStringLiteral("Emitida em duplicidade <erro>"), s.resultado, s.data, s.erro, QString(),
                                   QString(), QString());
    return s;
  };
  const Saida ok = cancela(QStringLiteral("201500000000045"));
  EXPECT_EQ(ok.status, nfse::Sucesso) << qPrintable(ok.statustexto + ok.erro);
  EXPECT_TRUE(ok.statustexto.startsWith(QStringLiteral("5000")));
  // Taken from DataHora in the confirmation. The refused cancellation below has no such element,
  // and its date and result have to stay empty.
  EXPECT_EQ(ok.data, QStringLiteral("2015-03-18T08:05:00"));
  EXPECT_TRUE(ok.resultado.contains(QStringLiteral("ns2:Sucesso")));
  const xml::Document pedido = xml::Document::read(ok.texto.toUtf8());
  const xml::Element inf = pedido.root().child("Pedido").child("InfPedidoCancelamento");
  EXPECT_EQ(inf.child("IdentificacaoNfse").child("Numero").text(), QStringLiteral("201500000000045"));
  EXPECT_EQ(inf.child("IdentificacaoNfse").child("CodigoMunicipio").text(), Cidade);
  EXPECT_EQ(inf.child("CodigoCancelamento").text(), QStringLiteral("1"));
  EXPECT_EQ(inf.child("MotivoCancelamento").text(), QStringLiteral("Emitida em duplicidade <erro>"));

  const Saida recusado = cancela(QStringLiteral("46"));
  EXPECT_EQ(recusado.status, nfse::Recusado);
  EXPECT_TRUE(recusado.statustexto.startsWith(QStringLiteral("5001")));
  EXPECT_TRUE(recusado.data.isEmpty());
  EXPECT_TRUE(recusado.resultado.isEmpty());
  // A message that reads like markup stays a message.
  EXPECT_EQ(recusado.erro, QStringLiteral("<Numero> inválido"));

  // Without the invoice's number nothing is asked.
  const Saida semnumero = cancela(QStringLiteral("  "));
  // Two blanks count as no number, just as an empty string would.
  EXPECT_EQ(semnumero.status, nfse::LoteInvalido);
  EXPECT_FALSE(semnumero.statustexto.startsWith(QStringLiteral("5000")));

  const auto recebidos = stub.recebidos();
  // Only the calls with a number reached the stub, so the blank one was stopped before anything
  // was sent.
  ASSERT_EQ(recebidos.size(), 2);
  // The stub verified the request's signature with xmlsec1.
  for (const auto& r : recebidos) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
}

}  // namespace

namespace {

// The stand-in refuses a batch whose signature does not hold: a check
// that passed everything would hide faults of the signing.
TEST_F(NfseTransporte, OStubRecusaLoteAlterado) {
  StubNfse stub;
  TESTNFSE_STUB_PRONTO(stub);
  QString batch = lote();
  // Searching for the tag together with its value makes sure that the byte changed below is the
  // one expected. The position is checked first because a search without a match gives -1.
  const qsizetype i = batch.indexOf(QStringLiteral("<ValorServicos>100.00"));
  ASSERT_GE(i, 0);
  // 15 is the length of <ValorServicos>, so this falls on the first digit and 100.00 becomes
  // 900.00. The batch stays well formed and is therefore sent, not refused as LoteInvalido.
  batch[i + 15] = u'9';
  const Envio_ e = envia(testnfse::configuracaostub(stub), batch);
  // The stub answers with HTTP 400, which the component reports as an invalid reply and not as a
  // refusal, since the city sent no list of messages. The reason kept by the stub then shows that
  // the signature was the cause.
  EXPECT_EQ(e.status, nfse::RespostaInvalida) << qPrintable(e.statustexto);
  EXPECT_TRUE(e.mensagem.contains(QStringLiteral("HTTP 400"))) << qPrintable(e.mensagem);
  const auto recebidos = stub.recebidos();
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_FALSE(recebidos[0].ok);
  EXPECT_TRUE(recebidos[0].motivo.contains(QStringLiteral("assinatura"))) << qPrintable(recebidos[0].motivo);
}

}  // namespace
