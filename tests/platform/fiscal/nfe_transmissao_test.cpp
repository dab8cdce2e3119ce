// The component's transmission members against the loopback stub: the
// requests they sign and send (valid against the authority's schemas, the
// signatures checked by the stub), what they take out of the replies, and
// the documents they make of them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "fiscal/nfe_exemplo.h"
#include "platform/fiscal/esquema_nfe.h"
#include "platform/fiscal/nfe/assinatura.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_sefaz.h"

namespace {

using testnfe::pki;

// Drives the component's operations on a note end to end: authorisation by batch or in one
// request, receipt, query, cancellation, invalidation and correction letter. The fixture puts a
// test certificate in a temporary folder and in the process-wide store, then points the component
// at a stub service. A test usually scripts the reply, calls the component and checks the recorded
// request, the outputs and the document built from them. Derived fixtures add a stub that decides
// by itself as the authority on a given date, and replies for the correction letter.
const QString Chave = QStringLiteral("35260711222333000181550010000012341876543213");
const QString Ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// The test PKI's client certificate as empresa.pfx of the folder, opened
// in this run, and the component over the stub's services.
std::unique_ptr<nfe::Util> componente(const testnfe::StubSefaz& stub, const QTemporaryDir& pasta) {
  // QFile::copy does not overwrite, so a second component over the same folder simply keeps the
  // copy already there, which is the same certificate.
  QFile::copy(pki().cliente, QDir(pasta.path()).filePath(QStringLiteral("empresa.pfx")));
  // The store keeps the opened certificate under the absolute path of the copy. The configuration
  // below names the same folder, so the bare name empresa.pfx given in a call leads to this entry.
  nfe::Certificados::daexecucao().guarda(QDir(pasta.path()).absoluteFilePath(QStringLiteral("empresa.pfx")),
                                         nfe::Certificado::abre(pki().cliente, pki().senha, QDateTime::currentDateTimeUtc()));
  nfe::Configuracao c = testnfe::configuracaostub(stub);
  c.pastacertificado = pasta.path();
  return std::make_unique<nfe::Util>(c);
}

// The digest of a signed note's content.
QString digestde(const QString& assinado) {
  // The opening tag has 13 characters, so the digest starts right after it. The note must already
  // be signed; the first DigestValue is taken.
  const qsizetype i = assinado.indexOf(QLatin1String("<DigestValue>")) + 13;
  return assinado.mid(i, assinado.indexOf(QLatin1String("</DigestValue>")) - i);
}

class NfeTransmissao : public ::testing::Test {
 protected:
  NfeTransmissao() = default;
  // The stub as the authority itself.
  explicit NfeTransmissao(const testnfe::StubSefaz::Autoridade& a) : stub(a) {}

  void SetUp() override {
    TESTNFE_PKI_PRONTA();
    TESTNFE_STUB_PRONTO(stub);
    util = componente(stub, pasta);
  }
  // The store belongs to the process, not to the fixture: a certificate left in it would still
  // count as opened in the next test.
  void TearDown() override { nfe::Certificados::daexecucao().esquecetodos(); }

  // The request the stub got last: its checks passed, and it is valid
  // against the schema given.
  QByteArray ultimo(const QString& xsd) {
    const auto r = stub.recebidos();
    // last() on an empty list is undefined, so the helper records the failure and returns an empty
    // document instead.
    if (r.isEmpty()) {
      ADD_FAILURE() << "nothing reached the stub";
      return {};
    }
    EXPECT_TRUE(r.last().ok) << qPrintable(r.last().motivo);
    QString erros;
    // The validator's messages are printed with the schema's name, since this helper serves tests
    // with many schemas.
    EXPECT_TRUE(testnfe::validacontra(r.last().documento, xsd, &erros)) << qPrintable(xsd + u'\n' + erros);
    return r.last().documento;
  }

  // Gets a signed note the long way, by sending it as a batch and keeping the document returned.
  // This uses up the reply it scripts and leaves one more request in the stub's record, so a call
  // to ultimo() right after it sees the batch.
  QString assinada() {
    QString xml = QString::fromUtf8(testnfe::nfeexemplo());
    QString dados, retorno, mensagem, recibo, s1, s2;
    int status = 0;
    stub.responde(QStringLiteral("NFeAutorizacao4"), retenvi(103));
    return util->EnviaLoteNFe2G(QStringLiteral("SVRS"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados,
                                retorno, status, mensagem, recibo, s1, s2, {}, {}, {});
  }

  static QByteArray retenvi(int cstat) {
    // The receipt number is fixed at 351000012345678; only the status varies. Tests that follow a
    // receipt repeat that number by hand.
    return QStringLiteral(
               "<retEnviNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>%2</cStat>"
               "<xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
               "<dhRecbto>2016-03-15T14:05:30-03:00</dhRecbto><infRec><nRec>351000012345678</nRec>"
               "<tMed>1</tMed></infRec></retEnviNFe>")
        .arg(Ns)
        .arg(cstat)
        .toUtf8();
  }
  // The protocol of the key with the digest of the signed note's content.
  static QString protnfe(int cstat, const QString& assinado, const QString& chave = Chave) {
    // The fragment declares no namespace because it is meant to sit inside a reply that does. The
    // arguments fill key, status and digest in that order, although the digest stands before the
    // status in the text. Both key and digest must match the note for the component to accept the
    // protocol.
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chNFe>%1</chNFe>"
               "<dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto><nProt>135160000012345</nProt>"
               "<digVal>%3</digVal><cStat>%2</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
        .arg(chave)
        .arg(cstat)
        .arg(digestde(assinado));
  }

  // Members are destroyed in reverse order: the component first, then the stub it talks to, and
  // the folder with the certificate last.
  QTemporaryDir pasta;
  testnfe::StubSefaz stub;
  std::unique_ptr<nfe::Util> util;
};

TEST_F(NfeTransmissao, OLoteAssinadoVaiAoServicoDoModeloEDevolveORecibo) {
  const struct {
    const char* nome;
    QByteArray documento;
  } casos[] = {{"NF-e", testnfe::nfeexemplo()}, {"NFC-e", testnfe::nfceexemplo()}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QString xml = QString::fromUtf8(c.documento);
    QString dados, retorno, mensagem, recibo, s1, s2;
    // Starts at a value no answer carries, so 103 can only come from the reply.
    int status = -1;
    stub.responde(QStringLiteral("NFeAutorizacao4"), retenvi(103));
    // The authoriser is given in lower case here and in capitals elsewhere; both must find the
    // same service.
    const QString assinado =
        util->EnviaLoteNFe2G(QStringLiteral("svrs"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, retorno,
                             status, mensagem, recibo, s1, s2, {}, {}, {});
    EXPECT_EQ(status, 103) << qPrintable(mensagem);
    EXPECT_EQ(recibo, QStringLiteral("351000012345678"));
    EXPECT_EQ(mensagem, QStringLiteral("Lote recebido com sucesso"));
    EXPECT_TRUE(retorno.contains(QStringLiteral("<nRec>351000012345678</nRec>")));
    const QByteArray pedido = ultimo(QStringLiteral("enviNFe_v4.00.xsd"));
    // The caller is handed the request exactly as it went over the wire.
    EXPECT_EQ(QString::fromUtf8(pedido), dados);
    // Zero asks for asynchronous processing: the answer brings a receipt and no protocol, which is
    // why the receipt is checked above and no authorised document is expected.
    EXPECT_TRUE(pedido.contains("<indSinc>0</indSinc>"));
    // The signed note is what went inside the batch, and it is valid alone.
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<NFe"))) << qPrintable(assinado.left(80));
    // The returned note must be the very bytes sent, because the protocol that comes later refers
    // to the digest of that content.
    EXPECT_TRUE(pedido.contains(assinado.toUtf8()));
    QString erros;
    EXPECT_TRUE(testnfe::validacontra(assinado.toUtf8(), QStringLiteral("nfe_v4.00.xsd"), &erros)) << qPrintable(erros);
  }
}

TEST_F(NfeTransmissao, OResultadoDoLoteDaANotaComSeuProtocolo) {
  const QString signed_ = assinada();
  ASSERT_FALSE(signed_.isEmpty());
  // Scripts one answer and asks for the receipt's result. Each call starts from a fresh copy of
  // the signed note, while status, protocol and date belong to the caller and live on between
  // calls.
  const auto busca = [&](const QByteArray& resposta, int& status, QString& protocolo, QString& datahora) {
    stub.responde(QStringLiteral("NFeRetAutorizacao4"), resposta);
    QString xml = signed_, dados, retorno, mensagem, s1, s2;
    return util->BuscaRetornoLote2G(QStringLiteral("SVRS"), 2, xml, QStringLiteral("351000012345678"),
                                    QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, retorno, status, mensagem,
                                    protocolo, datahora, s1, s2, {}, {}, {});
  };
  int status = 0;
  QString protocolo, datahora;
  // The multi-argument arg() replaces all markers in one pass, so nothing inside the inserted
  // protocol can be taken for a marker.
  const QString proc = busca(QStringLiteral("<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                                            "<nRec>351000012345678</nRec><cStat>104</cStat><xMotivo>Lote processado"
                                            "</xMotivo><cUF>35</cUF><dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto>%2"
                                            "</retConsReciNFe>")
                                 .arg(Ns, protnfe(100, signed_))
                                 .toUtf8(),
                             status, protocolo, datahora);
  // Called only for its checks; the returned document is not needed.
  ultimo(QStringLiteral("consReciNFe_v4.00.xsd"));
  // The batch answers 104, processed, but the status reported is the 100 found inside the note's
  // protocol.
  EXPECT_EQ(status, 100);
  EXPECT_EQ(protocolo, QStringLiteral("135160000012345"));
  EXPECT_EQ(datahora, QStringLiteral("2016-03-15T14:05:33-03:00"));
  QString erros;
  EXPECT_TRUE(testnfe::validacontra(proc.toUtf8(), QStringLiteral("procNFe_v4.00.xsd"), &erros)) << qPrintable(erros);

  // Still in processing: the batch's status, no protocol, no document.
  const QString nada = busca(QStringLiteral("<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                                            "<nRec>351000012345678</nRec><cStat>105</cStat><xMotivo>Lote em "
                                            "processamento</xMotivo><cUF>35</cUF></retConsReciNFe>")
                                 .arg(Ns)
                                 .toUtf8(),
                             status, protocolo, datahora);
  EXPECT_EQ(status, 105);
  // The variable still held the protocol of the first call, so an empty value shows that it was
  // cleared.
  EXPECT_TRUE(protocolo.isEmpty());
  EXPECT_TRUE(nada.isEmpty());
}

TEST_F(NfeTransmissao, OCancelamentoEAsConsultasDaNota) {
  // The cancellation event: signed, the reason escaped, the event's
  // status and protocol taken from its reply.
  stub.responde(QStringLiteral("NFeRecepcaoEvento4"),
                QStringLiteral("<retEnvEvento %1 versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SVRS"
                               "</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado"
                               "</xMotivo><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS"
                               "</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado"
                               " a NF-e</xMotivo><chNFe>%2</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
                               "<dhRegEvento>2016-03-15T14:05:33-03:00</dhRegEvento><nProt>135160000099999</nProt>"
                               "</infEvento></retEvento></retEnvEvento>")
                    .arg(Ns, Chave)
                    .toUtf8());
  QString dados, retorno, mensagem, protocoloevento, s;
  int status = 0;
  // The time is passed with a space and no zone, and the reason with a raw ampersand; the request
  // built from them must still pass the schema check below.
  util->CancelaEventoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno,
                           status, mensagem, Chave, QStringLiteral("135160000012345"),
                           QStringLiteral("Emissão em duplicidade & cliente desistiu"), QStringLiteral("2016-03-15 14:05:00"),
                           protocoloevento, s, {}, {}, {});
  const QByteArray evento = ultimo(QStringLiteral("envEventoCancNFe_v1.00.xsd"));
  // The reply holds two statuses, 128 for the batch of events and 135 for the event itself. The
  // event's is the one that says whether the cancellation took effect.
  EXPECT_EQ(status, 135) << qPrintable(mensagem);
  EXPECT_EQ(protocoloevento, QStringLiteral("135160000099999"));
  EXPECT_TRUE(retorno.contains(QStringLiteral("<dhRegEvento>2016-03-15T14:05:33-03:00</dhRegEvento>")));
  EXPECT_TRUE(evento.contains("<xJust>Emissão em duplicidade &amp; cliente desistiu</xJust>")) << evento.constData();
  // The Id is ID, the event type 110111, the 44 characters of the key and the sequence number in
  // two digits, here 01.
  EXPECT_TRUE(evento.contains("Id=\"ID110111" + Chave.toUtf8() + "01\""));

  // The situation by the key.
  stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>101"
                               "</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                               "<dhRecbto>2016-03-16T09:00:00-03:00</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
                    .arg(Ns, Chave)
                    .toUtf8());
  // This query returns the status as its result rather than through a reference. Here 101, a
  // cancelled note, is a normal answer and not a failure.
  EXPECT_EQ(util->ConsultaSituacaoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados,
                                        retorno, mensagem, Chave, {}, {}, {}),
            101);
  ultimo(QStringLiteral("consSitNFe_v4.00.xsd"));
  EXPECT_EQ(mensagem, QStringLiteral("Cancelamento de NF-e homologado"));

  // The signed note's situation: authorised gives the note with its
  // protocol; a registered cancellation comes back beside it.
  const QString signed_ = assinada();
  // The event is a bare outline with an empty evento. That does no harm to the schema check below,
  // because the event is handed back in a separate output and not inside the note's document.
  const QString cancelado = QStringLiteral(
      "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"/><retEvento versao=\"1.00\">"
      "<infEvento><tpAmb>2</tpAmb><cStat>135</cStat><tpEvento>110111</tpEvento>"
      "<nProt>135160000099999</nProt></infEvento></retEvento></procEventoNFe>");
  // Both rounds carry the same protocol of authorisation; only the query's own status and the
  // attached event differ.
  for (const bool comcancelamento : {false, true}) {
    SCOPED_TRACE(comcancelamento ? "cancelled" : "authorised");
    stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                  QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>%2"
                                 "</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF><dhRecbto>2016-03-16T09:00:00-03:00"
                                 "</dhRecbto><chNFe>%3</chNFe>%4%5</retConsSitNFe>")
                      .arg(Ns, comcancelamento ? QStringLiteral("101") : QStringLiteral("100"), Chave, protnfe(100, signed_),
                           comcancelamento ? cancelado : QString())
                      .toUtf8());
    // The outputs are declared inside the loop, so an empty cancellation in the first round is the
    // component's doing and nothing is carried into the second.
    QString xml = signed_, saida, cancelamento, motivo;
    const QString resposta = util->ConsultaNFeAssinada2G(QStringLiteral("SVRS"), xml, saida, cancelamento, status,
                                                         QStringLiteral("empresa.pfx"), motivo, {}, {}, {});
    ultimo(QStringLiteral("consSitNFe_v4.00.xsd"));
    // When the note is cancelled the status is 101 although the protocol inside still says 100:
    // the query's own status prevails.
    EXPECT_EQ(status, comcancelamento ? 101 : 100);
    EXPECT_EQ(cancelamento.isEmpty(), !comcancelamento) << qPrintable(cancelamento);
    QString erros;
    // Even for a cancelled note the document returned is the authorised note with its original
    // protocol.
    EXPECT_TRUE(testnfe::validacontra(resposta.toUtf8(), QStringLiteral("procNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
    EXPECT_TRUE(resposta.contains(QStringLiteral("<nProt>135160000012345</nProt>")));
  }
}

TEST_F(NfeTransmissao, AInutilizacaoDevolveOPedidoComAResposta) {
  stub.responde(QStringLiteral("NFeInutilizacao4"),
                QStringLiteral("<retInutNFe %1 versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                               "<cStat>102</cStat><xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF>"
                               "<ano>26</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie><nNFIni>12</nNFIni>"
                               "<nNFFin>12</nNFFin><dhRecbto>2026-07-15T10:30:00-03:00</dhRecbto>"
                               "<nProt>135260000000777</nProt></infInut></retInutNFe>")
                    .arg(Ns)
                    .toUtf8());
  QString dados, mensagem2, mensagem, protocolo, datahora;
  int status = 0;
  // The first number is passed as 012 and the last as 12, to show that leading zeros from the
  // caller do not reach the request.
  const QString proc = util->InutilizaNumeroNFe2G(
      QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, mensagem2, status, mensagem,
      QStringLiteral("35"), QStringLiteral("26"), QStringLiteral("11222333000181"), QStringLiteral("55"), QStringLiteral("1"),
      QStringLiteral("012"), QStringLiteral("12"), QStringLiteral("Numeração pulada por falha"), protocolo, datahora, {}, {}, {});
  const QByteArray pedido = ultimo(QStringLiteral("inutNFe_v4.00.xsd"));
  EXPECT_EQ(status, 102) << qPrintable(mensagem);
  EXPECT_EQ(protocolo, QStringLiteral("135260000000777"));
  EXPECT_EQ(datahora, QStringLiteral("2026-07-15T10:30:00-03:00"));
  // cUF, year, CNPJ, model, series in three digits, the numbers in nine.
  EXPECT_TRUE(pedido.contains("Id=\"ID35261122233300018155001000000012000000012\"")) << pedido.constData();
  // The number is written without its leading zero in the element, while the Id above pads the
  // same number to nine digits.
  EXPECT_TRUE(pedido.contains("<nNFIni>12</nNFIni>"));
  QString erros;
  // The document returned joins the signed request with the answer, and must be valid under the
  // schema for that pair.
  EXPECT_TRUE(testnfe::validacontra(proc.toUtf8(), QStringLiteral("procInutNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
}

// The published schemas still take digits only in the CNPJ, the key and
// the Ids: the requests of an issuer with an alphanumeric CNPJ carry its
// letters and fail on those patterns alone. When the authority publishes
// schemas that take them, this test changes.
TEST_F(NfeTransmissao, UmCnpjAlfanumericoSoFalhaNosPadroesDoEsquema) {
  const QString cnpj = QStringLiteral("12ABC34501DE35");
  const QString chave = QStringLiteral("3526071") + cnpj + QStringLiteral("55001000001234187654321").left(23);
  QString dados, a, b, c, d, e;
  int status = 0;
  // No reply is scripted for these three calls, and their outputs are not examined. Only the
  // requests that the stub recorded matter here.
  util->InutilizaNumeroNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, a, status,
                             b, QStringLiteral("35"), QStringLiteral("26"), cnpj, QStringLiteral("55"), QStringLiteral("1"),
                             QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("Numeração pulada por falha"), c, d, {},
                             {}, {});
  util->CancelaEventoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, a, status, b,
                           chave.left(44), QStringLiteral("135160000012345"), QStringLiteral("Emissão em duplicidade"),
                           QStringLiteral("2016-03-15 14:05:00"), c, e, {}, {}, {});
  util->EnviaCCe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, a, status, b,
                   chave.left(44), QStringLiteral("Transportadora correta: TRANS LTDA"), 1, 1,
                   QStringLiteral("2016-03-15 14:05:00"), c, d, {}, {}, {});
  const auto recebidos = stub.recebidos();
  // Three calls must give three requests, in the order of the schemas listed below; the loop pairs
  // them by index.
  ASSERT_EQ(recebidos.size(), 3);
  const QString esquemas[] = {QStringLiteral("inutNFe_v4.00.xsd"), QStringLiteral("envEventoCancNFe_v1.00.xsd"),
                              QStringLiteral("envCCe_v1.00.xsd")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(qPrintable(esquemas[i]));
    EXPECT_TRUE(recebidos[i].ok) << qPrintable(recebidos[i].motivo);  // signed all the same
    EXPECT_TRUE(recebidos[i].documento.contains(cnpj.toUtf8()));
    QString erros;
    // The failure itself is required: once the schema accepts these characters, this line fails
    // and calls for the test to be updated.
    EXPECT_FALSE(testnfe::validacontra(recebidos[i].documento, esquemas[i], &erros));
    // Each message of the validator must name the Id, the CNPJ or the key. An error about another
    // element would mean a real mistake in the request, hidden behind the expected ones.
    for (const QString& erro : erros.split(u'\n', Qt::SkipEmptyParts))
      EXPECT_TRUE(erro.contains(QLatin1String("'Id'")) || erro.contains(QLatin1String("CNPJ")) ||
                  erro.contains(QLatin1String("chNFe")))
          << qPrintable(erro);
  }
}

TEST_F(NfeTransmissao, AsFalhasDaPropriaCamadaVoltamComoStatus) {
  // In the first three cases the component fails before sending, so no reply is scripted. In the
  // last the service answers, but without a status to read.
  const struct {
    const char* nome;
    QString autorizador;
    QString certificado;
    QByteArray documento;
    QByteArray resposta;  // scripted when not empty
    int status;
  } casos[] = {
      {"certificate not opened in this run",
       QStringLiteral("SVRS"),
       QStringLiteral("outro.pfx"),
       testnfe::nfeexemplo(),
       {},
       nfe::CertificadoAusente},
      {"no address for the authoriser",
       QStringLiteral("AM"),
       QStringLiteral("empresa.pfx"),
       testnfe::nfeexemplo(),
       {},
       nfe::SemEndereco},
      {"not an NF-e", QStringLiteral("SVRS"), QStringLiteral("empresa.pfx"), "<NFe><infNFe>", {}, nfe::XmlMalFormado},
      {"a reply without cStat", QStringLiteral("SVRS"), QStringLiteral("empresa.pfx"), testnfe::nfeexemplo(),
       "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb></retEnviNFe>", nfe::SemCStat},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // An answer scripted for a call that is never sent would stay in the queue and be served to a
    // later case.
    if (!c.resposta.isEmpty()) stub.responde(QStringLiteral("NFeAutorizacao4"), c.resposta);
    QString xml = QString::fromUtf8(c.documento), dados, retorno, mensagem, recibo, s1, s2;
    int status = 103;  // a previous call's status is never left standing
    util->EnviaLoteNFe2G(c.autorizador, xml, c.certificado, QStringLiteral("4.00"), dados, retorno, status, mensagem, recibo, s1,
                         s2, {}, {}, {});
    EXPECT_EQ(status, c.status);
    EXPECT_FALSE(mensagem.isEmpty());
    // A receipt left over would lead the caller to ask about a batch that was not accepted.
    EXPECT_TRUE(recibo.isEmpty());
  }
}

// A protocol is read only as the answer to the note it names by its key and
// digest: another key's or another content's gives no document and no
// verdict, on the receipt, on the signed note's query and on the
// synchronous request (which then asks by the key and stays undecided).
TEST_F(NfeTransmissao, UmProtocoloDeOutraNotaNaoSeLe) {
  QString xml = QString::fromUtf8(testnfe::nfeexemplo()), assinado, mensagem;
  // Signs without sending, so the stub's queue and record stay untouched before the loop.
  ASSERT_EQ(util->AssinaNFe2G(xml, QStringLiteral("empresa.pfx"), assinado, mensagem), 0) << qPrintable(mensagem);
  // The same issuer and series with note number 1235 instead of 1234.
  const QString outra = QStringLiteral("35260711222333000181550010000012351876543219");
  // The right key with a digest that is not this note's: the protocol of a note with the same key
  // but other content.
  const QString outroconteudo = protnfe(100, assinado).replace(digestde(assinado), QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
  for (const QString& prot : {protnfe(100, assinado, outra), outroconteudo}) {
    // The first 120 characters reach into the key, which is enough to tell the two rounds apart in
    // a failure.
    SCOPED_TRACE(qPrintable(prot.left(120)));
    stub.responde(QStringLiteral("NFeRetAutorizacao4"),
                  QStringLiteral("<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><nRec>1</nRec>"
                                 "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>%2</retConsReciNFe>")
                      .arg(Ns, prot)
                      .toUtf8());
    QString x = assinado, dados, retorno, protocolo, datahora, s1, s2;
    int status = 0;
    // The batch itself is answered 104, so it is only the protocol inside that has to be turned
    // down.
    EXPECT_TRUE(util->BuscaRetornoLote2G(QStringLiteral("SVRS"), 2, x, QStringLiteral("1"), QStringLiteral("empresa.pfx"),
                                         QStringLiteral("4.00"), dados, retorno, status, mensagem, protocolo, datahora, s1, s2,
                                         {}, {}, {})
                    .isEmpty());
    EXPECT_EQ(status, nfe::RespostaDeOutraNota);
    EXPECT_TRUE(protocolo.isEmpty());

    stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                  QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>100</cStat>"
                                 "<xMotivo>Autorizado</xMotivo><cUF>35</cUF><chNFe>%2</chNFe>%3</retConsSitNFe>")
                      .arg(Ns, Chave, prot)
                      .toUtf8());
    QString saida, cancelamento;
    // The query names the right key and answers 100, yet the protocol beside it does not fit the
    // note. The outer status alone must not make the note authorised.
    EXPECT_TRUE(util->ConsultaNFeAssinada2G(QStringLiteral("SVRS"), x, saida, cancelamento, status, QStringLiteral("empresa.pfx"),
                                            mensagem, {}, {}, {})
                    .isEmpty());
    EXPECT_EQ(status, nfe::RespostaDeOutraNota);

    // Two answers are prepared before a single call: the request's reply with the wrong protocol,
    // then the reply to the query by key that the component makes on its own.
    stub.responde(QStringLiteral("NFeAutorizacao4"),
                  QStringLiteral("<retEnviNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>104</cStat>"
                                 "<xMotivo>Lote processado</xMotivo><cUF>35</cUF>%2</retEnviNFe>")
                      .arg(Ns, prot)
                      .toUtf8());
    // 217 says that the authority does not know the key. After a protocol that could not be
    // matched, this is not taken as proof that the note was never received.
    stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                  QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>217</cStat>"
                                 "<xMotivo>NF-e nao consta na base de dados da SEFAZ</xMotivo><cUF>35</cUF>"
                                 "<chNFe>%2</chNFe></retConsSitNFe>")
                      .arg(Ns, Chave)
                      .toUtf8());
    const nfe::Autorizacao a = util->AutorizaNFe2G(QStringLiteral("SVRS"), assinado, QStringLiteral("empresa.pfx"), false);
    EXPECT_EQ(a.status, nfe::RespostaDeOutraNota) << qPrintable(a.mensagem);
    // The flag tells the caller that the note may be held by the authority. Passed back in the
    // next call, it makes the component ask by the key before sending again.
    EXPECT_TRUE(a.talvezrecebida);
    EXPECT_TRUE(a.procnfe.isEmpty());
    EXPECT_TRUE(a.protocolo.isEmpty());
  }
}

// Every road that reads the authority's answer about a key refuses another
// key's (or another event's): the cancellation and the correction letter
// whose result names another key or type, the situation of another key;
// and a protocol the authority signed counts only under a root kept.
TEST_F(NfeTransmissao, UmaRespostaDeOutraChaveOuOutroEventoNaoSeLe) {
  const QString outra = QStringLiteral("35260711222333000181550010000012351876543219");
  // Builds an otherwise good answer, with the event registered under 135 and a protocol number.
  // Only the key and the type vary, so a refusal can come from nothing else.
  const auto evento = [&](const QString& chave, const QString& tipo) {
    return QStringLiteral(
               "<retEnvEvento %1 versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cOrgao>35</cOrgao>"
               "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%2</chNFe>"
               "<tpEvento>%3</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2016-03-15T14:05:33-03:00"
               "</dhRegEvento><nProt>135160000099999</nProt></infEvento></retEvento></retEnvEvento>")
        .arg(Ns, chave, tipo)
        .toUtf8();
  };
  struct Caso {
    const char* nome;
    QString chave, tipo;
  };
  // A cancellation is type 110111. The first case keeps that type and changes the key; the second
  // keeps the key and answers with the correction letter's type 110110.
  for (const Caso& c :
       {Caso{"another key", outra, QStringLiteral("110111")}, Caso{"another event", Chave, QStringLiteral("110110")}}) {
    SCOPED_TRACE(c.nome);
    stub.responde(QStringLiteral("NFeRecepcaoEvento4"), evento(c.chave, c.tipo));
    QString dados, retorno, mensagem, protocoloevento, s;
    int status = 0;
    util->CancelaEventoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno,
                             status, mensagem, Chave, QStringLiteral("135160000012345"),
                             QStringLiteral("Emissão em duplicidade, cliente desistiu"), QStringLiteral("2016-03-15 14:05:00"),
                             protocoloevento, s, {}, {}, {});
    EXPECT_EQ(status, nfe::RespostaDeOutraNota) << qPrintable(mensagem);
    // The reply did contain a protocol number, which must not reach the caller.
    EXPECT_TRUE(protocoloevento.isEmpty());
    // The correction letter is the other event type's mirror.
    stub.responde(QStringLiteral("NFeRecepcaoEvento4"),
                  evento(c.chave, c.tipo == QLatin1String("110110") ? QStringLiteral("110111") : QStringLiteral("110110")));
    QString protocolo, registro;
    // The letter's right type is 110110, so the types are swapped for it: the first case answers
    // 110110 with another key, the second 110111 with the right key. Each request thus still has
    // exactly one mismatch.
    const QString carta =
        util->EnviaCCe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno, status,
                         mensagem, Chave, QStringLiteral("Endereço do destinatário corrigido"), 1, 1,
                         QStringLiteral("2016-03-15 14:05:00"), protocolo, registro, {}, {}, {});
    EXPECT_EQ(status, nfe::RespostaDeOutraNota) << qPrintable(mensagem);
    EXPECT_TRUE(protocolo.isEmpty());
    // The document that joins the event with its result must not be made from an answer to
    // something else.
    EXPECT_FALSE(carta.contains(QStringLiteral("procEventoNFe")));
  }
  // The situation of another key.
  stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>101"
                               "</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                               "<dhRecbto>2016-03-16T09:00:00-03:00</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
                    .arg(Ns, outra)
                    .toUtf8());
  QString dados, retorno, mensagem;
  // The reply says that a note was cancelled. Reporting its 101 would mark the wrong note, so the
  // mismatch of the key wins over the status.
  EXPECT_EQ(util->ConsultaSituacaoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados,
                                        retorno, mensagem, Chave, {}, {}, {}),
            nfe::RespostaDeOutraNota);

  // A protocol signed by the authority (here under the test CA): taken
  // under that root, refused under the ICP-Brasil roots alone.
  QString xml = QString::fromUtf8(testnfe::nfeexemplo()), assinado;
  ASSERT_EQ(util->AssinaNFe2G(xml, QStringLiteral("empresa.pfx"), assinado, mensagem), 0) << qPrintable(mensagem);
  // The client's certificate signs in the authority's place; what matters is that it chains to the
  // test CA and not to the ICP-Brasil roots.
  const nfe::Certificado autoridade = nfe::Certificado::abre(pki().cliente, pki().senha, QDateTime::currentDateTimeUtc());
  QString prot = protnfe(100, assinado);
  // The signature refers to infProt by its Id, so it needs one. The namespace is declared here
  // because it is part of the canonical form being digested, and must be the same when the
  // protocol is later read inside the reply.
  prot.replace(
      QStringLiteral("<protNFe versao=\"4.00\"><infProt>"),
      QStringLiteral("<protNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infProt Id=\"ID135160000012345\">"));
  const nfe::Assinado protassinado = nfe::assina(prot.toUtf8(), "infProt", autoridade);
  ASSERT_EQ(protassinado.status, 0) << qPrintable(protassinado.mensagem);
  for (const bool soicp : {false, true}) {
    SCOPED_TRACE(soicp ? "ICP-Brasil roots alone" : "the test CA kept");
    nfe::Configuracao c = testnfe::configuracaostub(stub);
    c.pastacertificado = pasta.path();
    // Replaces the accepted roots by the ICP-Brasil folder of the source tree, under which the
    // test CA has no place.
    if (soicp) c.raizes = {QStringLiteral(TARVENDO_SOURCE_DIR "/raizes/icp-brasil")};
    // A component of its own for each set of roots. The opened certificate is still found, because
    // the store is shared by the whole process.
    nfe::Util u(c);
    stub.responde(QStringLiteral("NFeRetAutorizacao4"),
                  QStringLiteral("<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><nRec>1</nRec>"
                                 "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>%2</retConsReciNFe>")
                      .arg(Ns, QString::fromUtf8(protassinado.xml))
                      .toUtf8());
    QString x = assinado, protocolo, datahora, s1, s2;
    int status = 0;
    const QString proc =
        u.BuscaRetornoLote2G(QStringLiteral("SVRS"), 2, x, QStringLiteral("1"), QStringLiteral("empresa.pfx"),
                             QStringLiteral("4.00"), dados, retorno, status, mensagem, protocolo, datahora, s1, s2, {}, {}, {});
    // Key, digest and signature are the same in both rounds; the root alone turns the 100 into a
    // refusal.
    EXPECT_EQ(status, soicp ? int(nfe::RespostaDeOutraNota) : 100) << qPrintable(mensagem);
    EXPECT_EQ(proc.isEmpty(), soicp);
  }
}

// Where the invalidation no longer exists the authority answers 998 or its
// address answers 404: each comes back as the status the note form tells.
TEST_F(NfeTransmissao, AInutilizacaoDesativadaVoltaComoTal) {
  // The two answers are queued for the same service and used in turn by the loop: the authority's
  // 998 first, the bare 404 second.
  stub.responde(QStringLiteral("NFeInutilizacao4"),
                QStringLiteral("<retInutNFe %1 versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                               "<cStat>998</cStat><xMotivo>Servico Desativado</xMotivo><cUF>29</cUF></infInut></retInutNFe>")
                    .arg(Ns)
                    .toUtf8());
  stub.respondebruto(404, "Not Found");
  for (const int esperado : {998, int(nfe::ServicoDesativado)}) {
    QString dados, mensagem2, mensagem, protocolo, datahora;
    int status = 0;
    const QString resposta = util->InutilizaNumeroNFe2G(
        QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, mensagem2, status, mensagem,
        QStringLiteral("29"), QStringLiteral("27"), QStringLiteral("11222333000181"), QStringLiteral("55"), QStringLiteral("1"),
        QStringLiteral("12"), QStringLiteral("12"), QStringLiteral("Numeração pulada por falha"), protocolo, datahora, {}, {}, {});
    // 404 does not come back as a general HTTP failure here: it has its own status, so the form
    // can tell a service that is gone from one that failed.
    EXPECT_EQ(status, esperado) << qPrintable(mensagem);
    EXPECT_TRUE(protocolo.isEmpty());
    EXPECT_FALSE(resposta.contains(QStringLiteral("ProcInutNFe")));
  }
}

// --- The synchronous authorisation against the authority -----------------------------

// The stub as the authority, on a day the homologation's asynchronous
// batch has ended (2027-02-01) and production's not yet (2027-04-05).
class AutorizacaoSincrona : public NfeTransmissao {
 protected:
  // One day after the end of the batch in homologation. The stub then decides by itself, remembers
  // the notes it authorised and needs no scripted replies.
  AutorizacaoSincrona() : NfeTransmissao(testnfe::StubSefaz::Autoridade{QDate(2027, 2, 2)}) {}

  // Signs without sending. A failure is recorded but does not stop the test, and the document
  // returned may then be empty.
  QString assina(const QByteArray& documento) {
    QString assinado, mensagem;
    EXPECT_EQ(util->AssinaNFe2G(QString::fromUtf8(documento), QStringLiteral("empresa.pfx"), assinado, mensagem), 0)
        << qPrintable(mensagem);
    return assinado;
  }
  // talvezrecebida says that an earlier attempt may have reached the authority, which changes the
  // order of the requests: the query by key comes first.
  nfe::Autorizacao autoriza(const QString& assinado, bool talvezrecebida = false) {
    return util->AutorizaNFe2G(QStringLiteral("SVRS"), assinado, QStringLiteral("empresa.pfx"), talvezrecebida);
  }
  // The services the stub was asked since the last look, each request
  // having passed its checks.
  QStringList pedidos() {
    QStringList s;
    const auto r = stub.recebidos();
    // Starts where the last look ended, so each call gives only the requests made since then.
    for (qsizetype i = vistos; i < r.size(); ++i) {
      EXPECT_TRUE(r[i].ok) << qPrintable(r[i].motivo);
      s << r[i].servico;
    }
    vistos = r.size();
    return s;
  }

  // Counts the requests of the fixture's own stub already reported; it has no meaning for a stub
  // that a test creates locally.
  qsizetype vistos = 0;
};

const QString Autorizacao4 = QStringLiteral("NFeAutorizacao4");
const QString Consulta4 = QStringLiteral("NFeConsultaProtocolo4");

TEST_F(AutorizacaoSincrona, UmPedidoSozinhoAutorizaEOLoteAssincronoJaNaoEntra) {
  for (const QByteArray& documento : {testnfe::nfeexemplo(), testnfe::nfceexemplo()}) {
    const QString assinado = assina(documento);
    const nfe::Autorizacao a = autoriza(assinado);
    EXPECT_EQ(a.status, 100) << qPrintable(a.mensagem);
    EXPECT_EQ(a.protocolo.size(), 15);
    EXPECT_EQ(a.datahora, QStringLiteral("2027-02-02T10:00:00-03:00"));
    EXPECT_FALSE(a.talvezrecebida);
    // One request is enough when the answer arrives: no receipt and no query by key.
    EXPECT_EQ(pedidos(), QStringList{Autorizacao4});
    const QByteArray pedido = stub.recebidos().last().documento;
    EXPECT_EQ(QString::fromUtf8(pedido), a.pedido);
    // One asks for synchronous processing. The signed note must follow directly, with no change to
    // its bytes.
    EXPECT_TRUE(pedido.contains("<indSinc>1</indSinc>" + assinado.toUtf8())) << pedido.left(300).constData();
    QString erros;
    EXPECT_TRUE(testnfe::validacontra(pedido, QStringLiteral("enviNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
    // The authorised document holds the signed note unchanged, otherwise its digest would no
    // longer match the protocol.
    EXPECT_TRUE(a.procnfe.contains(assinado));
    EXPECT_TRUE(testnfe::validacontra(a.procnfe.toUtf8(), QStringLiteral("procNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
  }
  // The batch of a note, in homologation past its day: refused whole.
  QString xml = QString::fromUtf8(testnfe::nfeexemplo()).replace(QLatin1String("<nNF>1234</nNF>"), QLatin1String("<nNF>1235</nNF>"));
  // The number was changed to 1235 and the key follows it, so this is a new note and not a
  // duplicate of the one authorised in the loop. The refusal can then be due only to the date.
  xml.replace(Chave, QStringLiteral("35260711222333000181550010000012351876543219"));
  QString dados, retorno, mensagem, recibo, s1, s2;
  int status = 0;
  util->EnviaLoteNFe2G(QStringLiteral("SVRS"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, retorno, status,
                       mensagem, recibo, s1, s2, {}, {}, {});
  // The batch gets a status of its own and no receipt, so there is nothing to ask about later.
  EXPECT_EQ(status, 129) << qPrintable(mensagem);
  EXPECT_TRUE(recibo.isEmpty());
}

TEST_F(AutorizacaoSincrona, CadaRespostaDaAutoridadeDaOQueSignifica) {
  const QString outrachave = QStringLiteral("35260711222333000181550010000012341999999996");
  // Each row describes what the authority already holds, what goes wrong on the way and what is
  // sent now; then come the exact services expected to be called and the verdict.
  const struct {
    const char* nome;
    bool autorizadaantes;  // the note authorised first, its protocol kept
    // perde loses the answer, not the request: in the first case the query that follows finds the
    // note authorised.
    std::function<void(testnfe::StubSefaz&)> falhas;
    std::function<QByteArray()> documento;  // what goes now
    bool talvezrecebida;
    // The order counts as well as the number: a query before the request avoids sending a note
    // twice, one after it settles a doubt.
    QStringList pedidos;
    int status;
    bool protocolodeantes;  // the verdict carries the protocol of the first authorisation
    // Set when the authority holds the same key with other content. Changing a text in the note
    // leaves the key alone but changes the digest, so the 204 stands and the held protocol is not
    // adopted.
    bool outroconteudo;
    // The outcome is still open, and the caller must ask again before it can treat the note as
    // refused.
    bool indefinida;
  } casos[] = {
      {"the answer lost: the key settles it, one authorisation",
       false, [](testnfe::StubSefaz& s) { s.perde(Autorizacao4); }, testnfe::nfeexemplo, false,
       {Autorizacao4, Consulta4}, 100, false, false, false},
      {"the answer and the query lost: undecided",
       false, [](testnfe::StubSefaz& s) { s.perde(Autorizacao4), s.perde(Consulta4); }, testnfe::nfeexemplo, false,
       {Autorizacao4, Consulta4}, nfe::ConexaoFalhou, false, false, true},
      {"204 of the same content takes the authority's protocol",
       true, nullptr, testnfe::nfeexemplo, false, {Autorizacao4, Consulta4}, 100, true, false, false},
      {"204 of another content changes nothing",
       true, nullptr,
       [] { return testnfe::nfeexemplo().replace("DOCUMENTO DE TESTE", "OUTRO TEXTO"); }, false,
       {Autorizacao4, Consulta4}, 204, false, true, false},
      {"539: the number under another key",
       true, nullptr,
       [outrachave] { return testnfe::nfeexemplo().replace(Chave.toUtf8(), outrachave.toUtf8()); }, false,
       {Autorizacao4}, 539, false, false, false},
      {"asked again: held, only the query", true, nullptr, testnfe::nfeexemplo, true, {Consulta4}, 100, true, false, false},
      {"asked again: not held, the query then the request",
       false, nullptr, testnfe::nfeexemplo, true, {Consulta4, Autorizacao4}, 100, false, false, false},
      {"asked again, the query lost: nothing sent",
       false, [](testnfe::StubSefaz& s) { s.perde(Consulta4); }, testnfe::nfeexemplo, true, {Consulta4},
       nfe::ConexaoFalhou, false, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case on a stub of its own: the authority holds what the case says.
    testnfe::StubSefaz autoridade{testnfe::StubSefaz::Autoridade{QDate(2027, 2, 2)}};
    TESTNFE_STUB_PRONTO(autoridade);
    // Points the helpers assina and autoriza at this case's stub. pedidos() still reads the
    // fixture's own stub, so the requests are counted by hand below.
    util = componente(autoridade, pasta);
    QString antes;
    if (c.autorizadaantes) {
      // Always the unmodified example, whatever the case sends later, so the authority holds this
      // note's key and digest.
      const nfe::Autorizacao a = autoriza(assina(testnfe::nfeexemplo()));
      ASSERT_EQ(a.status, 100) << qPrintable(a.mensagem);
      antes = a.protocolo;
    }
    // Leaves the request of the first authorisation out of the comparison.
    const qsizetype jaforam = autoridade.recebidos().size();
    // The faults are set only now, so they strike the call under test and not the preparation.
    if (c.falhas) c.falhas(autoridade);
    const QString assinado = assina(c.documento());
    const nfe::Autorizacao a = autoriza(assinado, c.talvezrecebida);
    EXPECT_EQ(a.status, c.status) << qPrintable(a.mensagem);
    QStringList servicos;
    const auto r = autoridade.recebidos();
    for (qsizetype i = jaforam; i < r.size(); ++i) servicos << r[i].servico;
    // Joined into one text, a failure shows both sequences at a glance.
    EXPECT_EQ(servicos.join(u','), c.pedidos.join(u','));
    EXPECT_EQ(a.talvezrecebida, c.indefinida);
    EXPECT_EQ(a.outroconteudo, c.outroconteudo);
    if (c.status == 100) {
      if (c.protocolodeantes) {
        // The same protocol as before shows that the component recovered the first authorisation
        // instead of obtaining a second one.
        EXPECT_EQ(a.protocolo, antes);
      }
      EXPECT_TRUE(a.procnfe.contains(assinado));
      // The protocol in the document must carry the digest of the note just signed, even when it
      // was issued for an earlier sending of the same content.
      EXPECT_TRUE(a.procnfe.contains(QStringLiteral("<digVal>") + digestde(assinado) + QStringLiteral("</digVal>")));
      // The authority authorised the note once: asked again it names the same protocol.
      const nfe::Autorizacao de_novo = autoriza(assinado, true);
      // Asking with the flag set goes by the key first, so a different number here would mean that
      // the note had been authorised twice.
      EXPECT_EQ(de_novo.protocolo, a.protocolo);
    } else {
      EXPECT_TRUE(a.procnfe.isEmpty());
      EXPECT_TRUE(a.protocolo.isEmpty());
    }
    if (c.status == 539) {
      // The refusal is about the number, which the authority holds under the first key. The
      // message has to name that key, or the user could not find the other note.
      EXPECT_TRUE(a.mensagem.contains(Chave)) << qPrintable(a.mensagem);
    }
  }
}

// A note sent as a batch before the day the batch ends is still resolved by
// its receipt, the protocol read as the note's.
TEST_F(AutorizacaoSincrona, UmLoteDeAntesSeResolvePeloRecibo) {
  // Three days before the batch ends in homologation, so this stub still accepts one and gives a
  // receipt.
  testnfe::StubSefaz antes{testnfe::StubSefaz::Autoridade{QDate(2027, 1, 29)}};
  TESTNFE_STUB_PRONTO(antes);
  util = componente(antes, pasta);
  QString xml = QString::fromUtf8(testnfe::nfeexemplo()), dados, retorno, mensagem, recibo, s1, s2, protocolo, datahora;
  int status = 0;
  QString assinado = util->EnviaLoteNFe2G(QStringLiteral("SVRS"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"),
                                          dados, retorno, status, mensagem, recibo, s1, s2, {}, {}, {});
  ASSERT_EQ(status, 103) << qPrintable(mensagem);
  // The signed note and the receipt from the first call are all that is needed here. The stub
  // answers from what it stored, with no reply scripted, so the digest in its protocol is the one
  // of the note it received.
  const QString proc = util->BuscaRetornoLote2G(QStringLiteral("SVRS"), 2, assinado, recibo, QStringLiteral("empresa.pfx"),
                                                QStringLiteral("4.00"), dados, retorno, status, mensagem, protocolo, datahora,
                                                s1, s2, {}, {}, {});
  EXPECT_EQ(status, 100) << qPrintable(mensagem);
  EXPECT_EQ(protocolo.size(), 15);
  EXPECT_TRUE(proc.contains(assinado));
}

// --- The correction letter ---------------------------------------------------------

class CceEvento : public NfeTransmissao {
 protected:
  static QByteArray retenvevento(int cstat, const QString& motivo, bool registrado) {
    // The authority gives a protocol only to a registered event; for a refusal the element is left
    // out altogether, not sent empty.
    const QString protocolo = registrado ? QStringLiteral("<nProt>135160000077777</nProt>") : QString();
    // The outer 128 only says that the batch of events was processed; the varying status sits
    // inside infEvento. The sequence number is fixed at 3, the one the test below sends.
    return QStringLiteral(
               "<retEnvEvento %1 versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cOrgao>35</cOrgao>"
               "<cStat>%2</cStat><xMotivo>%3</xMotivo><chNFe>%4</chNFe><tpEvento>110110</tpEvento>"
               "<nSeqEvento>3</nSeqEvento><dhRegEvento>2016-03-15T14:05:33-03:00</dhRegEvento>%5</infEvento>"
               "</retEvento></retEnvEvento>")
        .arg(Ns)
        .arg(cstat)
        .arg(motivo, Chave, protocolo)
        .toUtf8();
  }
};

// The letter goes signed (the stub verifies the signature with xmlsec1)
// and valid against the letter's schema, its text escaped by the writer;
// registered, it comes back as the event with its result, else the reply.
TEST_F(CceEvento, ALetraAssinadaVoltaComOResultadoQuandoRegistrada) {
  const struct {
    const char* nome;
    int cstat;
    QString motivo;
  } casos[] = {
      {"registered", 135, QStringLiteral("Evento registrado e vinculado a NF-e")},
      {"refused", 573, QStringLiteral("Rejeicao: Duplicidade de Evento")},
  };
  // Holds the characters that XML must escape, quotes that may stay as they are in text, and two
  // spaces at the end that must not survive into the request.
  const QString correcao = QStringLiteral("Endereco de entrega: Rua A & B <fundos> \"loja 2\"  ");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const bool registrado = c.cstat == 135;
    stub.responde(QStringLiteral("NFeRecepcaoEvento4"), retenvevento(c.cstat, c.motivo, registrado));
    // Protocol and date go in with old values, so the refused case proves that they are cleared
    // and not merely left unset.
    QString dados, retorno, mensagem, protocolo = QStringLiteral("antigo"), dataregistro = QStringLiteral("antiga");
    int status = 0;
    const QString carta =
        util->EnviaCCe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno,
                         status, mensagem, Chave, correcao, 1, 3, QStringLiteral("2016-03-15 14:05:00"), protocolo,
                         dataregistro, {}, {}, {});
    const QByteArray evento = ultimo(QStringLiteral("envCCe_v1.00.xsd"));
    EXPECT_EQ(status, c.cstat);
    // The words come from the event's own result, not from the batch's message about being
    // processed.
    EXPECT_EQ(mensagem, c.motivo);
    EXPECT_EQ(QString::fromUtf8(evento), dados);
    EXPECT_TRUE(evento.contains("<idLote>1</idLote>"));
    // The sequence number 3 is written with two digits at the end of the Id, but plainly as 3 in
    // the nSeqEvento element below.
    EXPECT_TRUE(evento.contains("Id=\"ID110110" + Chave.toUtf8() + "03\""));
    EXPECT_TRUE(evento.contains("<tpEvento>110110</tpEvento><nSeqEvento>3</nSeqEvento>"));
    EXPECT_TRUE(evento.contains("<xCorrecao>Endereco de entrega: Rua A &amp; B &lt;fundos&gt; \"loja 2\"</xCorrecao>"))
        << evento.constData();
    if (registrado) {
      EXPECT_EQ(protocolo, QStringLiteral("135160000077777"));
      EXPECT_EQ(dataregistro, QStringLiteral("2016-03-15T14:05:33-03:00"));
      QString erros;
      EXPECT_TRUE(testnfe::validacontra(carta.toUtf8(), QStringLiteral("procCCeNFe_v1.00.xsd"), &erros)) << qPrintable(erros);
      EXPECT_TRUE(carta.contains(QStringLiteral("<nProt>135160000077777</nProt>")));
      // The joined document must keep the signature of the event that was sent, not only the
      // authority's result.
      EXPECT_TRUE(carta.contains(QStringLiteral("<Signature")));
    } else {
      EXPECT_TRUE(protocolo.isEmpty());
      EXPECT_TRUE(dataregistro.isEmpty());
      // With nothing registered there is no document to build, so the caller receives the
      // authority's reply itself.
      EXPECT_EQ(carta, retorno);
    }
  }
}

// A failure of the layer itself is the status, with its words.
TEST_F(CceEvento, AFalhaDaCamadaVoltaComoStatus) {
  QString dados, retorno, mensagem, protocolo, dataregistro;
  // Starts at 135, the status of a registered event: if the failure did not overwrite it, the
  // letter would look accepted.
  int status = 135;
  util->EnviaCCe2G(QStringLiteral("AM"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno, status,
                   mensagem, Chave, QStringLiteral("Correcao qualquer de teste"), 1, 1, QStringLiteral("2016-03-15 14:05:00"),
                   protocolo, dataregistro, {}, {}, {});
  EXPECT_EQ(status, nfe::SemEndereco);
  EXPECT_FALSE(mensagem.isEmpty());
  EXPECT_TRUE(protocolo.isEmpty());
  // The missing address is found before anything is sent, so the stub has seen no request at all.
  EXPECT_TRUE(stub.recebidos().isEmpty());
}

}  // namespace
