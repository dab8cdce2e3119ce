// The component's transmission members against the loopback stub: the
// requests they sign and send (valid against the authority's schemas, the
// signatures checked by the stub), what they take out of the replies, and
// the documents they make of them.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fiscal/nfe_exemplo.h"
#include "platform/fiscal/esquema_nfe.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_sefaz.h"

namespace {

using testnfe::pki;

const QString Chave = QStringLiteral("35260711222333000181550010000012341876543213");
const QString Ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

class NfeTransmissao : public ::testing::Test {
 protected:
  void SetUp() override {
    TESTNFE_PKI_PRONTA();
    TESTNFE_STUB_PRONTO(stub);
    QFile::copy(pki().cliente, QDir(pasta.path()).filePath(QStringLiteral("empresa.pfx")));
    nfe::Certificados::daexecucao().guarda(QDir(pasta.path()).absoluteFilePath(QStringLiteral("empresa.pfx")),
                                           nfe::Certificado::abre(pki().cliente, pki().senha, QDateTime::currentDateTimeUtc()));
    nfe::Configuracao c = testnfe::configuracaostub(stub);
    c.pastacertificado = pasta.path();
    util = std::make_unique<nfe::Util>(c);
  }
  void TearDown() override { nfe::Certificados::daexecucao().esquecetodos(); }

  // The request the stub got last: its checks passed, and it is valid
  // against the schema given.
  QByteArray ultimo(const QString& xsd) {
    const auto r = stub.recebidos();
    if (r.isEmpty()) {
      ADD_FAILURE() << "nothing reached the stub";
      return {};
    }
    EXPECT_TRUE(r.last().ok) << qPrintable(r.last().motivo);
    QString erros;
    EXPECT_TRUE(testnfe::validacontra(r.last().documento, xsd, &erros)) << qPrintable(xsd + u'\n' + erros);
    return r.last().documento;
  }

  QString assinada() {
    QString xml = QString::fromUtf8(testnfe::nfeexemplo());
    QString dados, retorno, mensagem, recibo, s1, s2;
    int status = 0;
    stub.responde(QStringLiteral("NFeAutorizacao4"), retenvi(103));
    return util->EnviaLoteNFe2G(QStringLiteral("SVRS"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados,
                                retorno, status, mensagem, recibo, s1, s2, {}, {}, {});
  }

  static QByteArray retenvi(int cstat) {
    return QStringLiteral(
               "<retEnviNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>%2</cStat>"
               "<xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
               "<dhRecbto>2016-03-15T14:05:30-03:00</dhRecbto><infRec><nRec>351000012345678</nRec>"
               "<tMed>1</tMed></infRec></retEnviNFe>")
        .arg(Ns)
        .arg(cstat)
        .toUtf8();
  }
  static QString protnfe(int cstat) {
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><chNFe>%1</chNFe>"
               "<dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto><nProt>135160000012345</nProt>"
               "<digVal>vFL68WETQ+mvj1aJAMDx+oVi928=</digVal><cStat>%2</cStat>"
               "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>")
        .arg(Chave)
        .arg(cstat);
  }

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
    int status = -1;
    stub.responde(QStringLiteral("NFeAutorizacao4"), retenvi(103));
    const QString assinado =
        util->EnviaLoteNFe2G(QStringLiteral("svrs"), xml, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, retorno,
                             status, mensagem, recibo, s1, s2, {}, {}, {});
    EXPECT_EQ(status, 103) << qPrintable(mensagem);
    EXPECT_EQ(recibo, QStringLiteral("351000012345678"));
    EXPECT_EQ(mensagem, QStringLiteral("Lote recebido com sucesso"));
    EXPECT_TRUE(retorno.contains(QStringLiteral("<nRec>351000012345678</nRec>")));
    const QByteArray pedido = ultimo(QStringLiteral("enviNFe_v4.00.xsd"));
    EXPECT_EQ(QString::fromUtf8(pedido), dados);
    EXPECT_TRUE(pedido.contains("<indSinc>0</indSinc>"));
    // The signed note is what went inside the batch, and it is valid alone.
    EXPECT_TRUE(assinado.startsWith(QStringLiteral("<NFe"))) << qPrintable(assinado.left(80));
    EXPECT_TRUE(pedido.contains(assinado.toUtf8()));
    QString erros;
    EXPECT_TRUE(testnfe::validacontra(assinado.toUtf8(), QStringLiteral("nfe_v4.00.xsd"), &erros)) << qPrintable(erros);
  }
}

TEST_F(NfeTransmissao, OResultadoDoLoteDaANotaComSeuProtocolo) {
  const QString signed_ = assinada();
  ASSERT_FALSE(signed_.isEmpty());
  const auto busca = [&](const QByteArray& resposta, int& status, QString& protocolo, QString& datahora) {
    stub.responde(QStringLiteral("NFeRetAutorizacao4"), resposta);
    QString xml = signed_, dados, retorno, mensagem, s1, s2;
    return util->BuscaRetornoLote2G(QStringLiteral("SVRS"), 2, xml, QStringLiteral("351000012345678"),
                                    QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados, retorno, status, mensagem,
                                    protocolo, datahora, s1, s2, {}, {}, {});
  };
  int status = 0;
  QString protocolo, datahora;
  const QString proc = busca(QStringLiteral("<retConsReciNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic>"
                                            "<nRec>351000012345678</nRec><cStat>104</cStat><xMotivo>Lote processado"
                                            "</xMotivo><cUF>35</cUF><dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto>%2"
                                            "</retConsReciNFe>")
                                 .arg(Ns, protnfe(100))
                                 .toUtf8(),
                             status, protocolo, datahora);
  ultimo(QStringLiteral("consReciNFe_v4.00.xsd"));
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
  util->CancelaEventoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno,
                           status, mensagem, Chave, QStringLiteral("135160000012345"),
                           QStringLiteral("Emissão em duplicidade & cliente desistiu"), QStringLiteral("2016-03-15 14:05:00"),
                           protocoloevento, s, {}, {}, {});
  const QByteArray evento = ultimo(QStringLiteral("envEventoCancNFe_v1.00.xsd"));
  EXPECT_EQ(status, 135) << qPrintable(mensagem);
  EXPECT_EQ(protocoloevento, QStringLiteral("135160000099999"));
  EXPECT_TRUE(retorno.contains(QStringLiteral("<dhRegEvento>2016-03-15T14:05:33-03:00</dhRegEvento>")));
  EXPECT_TRUE(evento.contains("<xJust>Emissão em duplicidade &amp; cliente desistiu</xJust>")) << evento.constData();
  EXPECT_TRUE(evento.contains("Id=\"ID110111" + Chave.toUtf8() + "01\""));

  // The situation by the key.
  stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>101"
                               "</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                               "<dhRecbto>2016-03-16T09:00:00-03:00</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
                    .arg(Ns, Chave)
                    .toUtf8());
  EXPECT_EQ(util->ConsultaSituacaoNFe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("4.00"), dados,
                                        retorno, mensagem, Chave, {}, {}, {}),
            101);
  ultimo(QStringLiteral("consSitNFe_v4.00.xsd"));
  EXPECT_EQ(mensagem, QStringLiteral("Cancelamento de NF-e homologado"));

  // The signed note's situation: authorised gives the note with its
  // protocol; a registered cancellation comes back beside it.
  const QString signed_ = assinada();
  const QString cancelado = QStringLiteral(
      "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"/><retEvento versao=\"1.00\">"
      "<infEvento><tpAmb>2</tpAmb><cStat>135</cStat><tpEvento>110111</tpEvento>"
      "<nProt>135160000099999</nProt></infEvento></retEvento></procEventoNFe>");
  for (const bool comcancelamento : {false, true}) {
    SCOPED_TRACE(comcancelamento ? "cancelled" : "authorised");
    stub.responde(QStringLiteral("NFeConsultaProtocolo4"),
                  QStringLiteral("<retConsSitNFe %1 versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS</verAplic><cStat>%2"
                                 "</cStat><xMotivo>Autorizado</xMotivo><cUF>35</cUF><dhRecbto>2016-03-16T09:00:00-03:00"
                                 "</dhRecbto><chNFe>%3</chNFe>%4%5</retConsSitNFe>")
                      .arg(Ns, comcancelamento ? QStringLiteral("101") : QStringLiteral("100"), Chave, protnfe(100),
                           comcancelamento ? cancelado : QString())
                      .toUtf8());
    QString xml = signed_, saida, cancelamento, motivo;
    const QString resposta = util->ConsultaNFeAssinada2G(QStringLiteral("SVRS"), xml, saida, cancelamento, status,
                                                         QStringLiteral("empresa.pfx"), motivo, {}, {}, {});
    ultimo(QStringLiteral("consSitNFe_v4.00.xsd"));
    EXPECT_EQ(status, comcancelamento ? 101 : 100);
    EXPECT_EQ(cancelamento.isEmpty(), !comcancelamento) << qPrintable(cancelamento);
    QString erros;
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
  EXPECT_TRUE(pedido.contains("<nNFIni>12</nNFIni>"));
  QString erros;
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
  ASSERT_EQ(recebidos.size(), 3);
  const QString esquemas[] = {QStringLiteral("inutNFe_v4.00.xsd"), QStringLiteral("envEventoCancNFe_v1.00.xsd"),
                              QStringLiteral("envCCe_v1.00.xsd")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(qPrintable(esquemas[i]));
    EXPECT_TRUE(recebidos[i].ok) << qPrintable(recebidos[i].motivo);  // signed all the same
    EXPECT_TRUE(recebidos[i].documento.contains(cnpj.toUtf8()));
    QString erros;
    EXPECT_FALSE(testnfe::validacontra(recebidos[i].documento, esquemas[i], &erros));
    for (const QString& erro : erros.split(u'\n', Qt::SkipEmptyParts))
      EXPECT_TRUE(erro.contains(QLatin1String("'Id'")) || erro.contains(QLatin1String("CNPJ")) ||
                  erro.contains(QLatin1String("chNFe")))
          << qPrintable(erro);
  }
}

TEST_F(NfeTransmissao, AsFalhasDaPropriaCamadaVoltamComoStatus) {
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
    if (!c.resposta.isEmpty()) stub.responde(QStringLiteral("NFeAutorizacao4"), c.resposta);
    QString xml = QString::fromUtf8(c.documento), dados, retorno, mensagem, recibo, s1, s2;
    int status = 103;  // a previous call's status is never left standing
    util->EnviaLoteNFe2G(c.autorizador, xml, c.certificado, QStringLiteral("4.00"), dados, retorno, status, mensagem, recibo, s1,
                         s2, {}, {}, {});
    EXPECT_EQ(status, c.status);
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_TRUE(recibo.isEmpty());
  }
}

// --- The correction letter ---------------------------------------------------------

class CceEvento : public NfeTransmissao {
 protected:
  static QByteArray retenvevento(int cstat, const QString& motivo, bool registrado) {
    const QString protocolo = registrado ? QStringLiteral("<nProt>135160000077777</nProt>") : QString();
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
  const QString correcao = QStringLiteral("Endereco de entrega: Rua A & B <fundos> \"loja 2\"  ");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const bool registrado = c.cstat == 135;
    stub.responde(QStringLiteral("NFeRecepcaoEvento4"), retenvevento(c.cstat, c.motivo, registrado));
    QString dados, retorno, mensagem, protocolo = QStringLiteral("antigo"), dataregistro = QStringLiteral("antiga");
    int status = 0;
    const QString carta =
        util->EnviaCCe2G(QStringLiteral("SVRS"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno,
                         status, mensagem, Chave, correcao, 1, 3, QStringLiteral("2016-03-15 14:05:00"), protocolo,
                         dataregistro, {}, {}, {});
    const QByteArray evento = ultimo(QStringLiteral("envCCe_v1.00.xsd"));
    EXPECT_EQ(status, c.cstat);
    EXPECT_EQ(mensagem, c.motivo);
    EXPECT_EQ(QString::fromUtf8(evento), dados);
    EXPECT_TRUE(evento.contains("<idLote>1</idLote>"));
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
      EXPECT_TRUE(carta.contains(QStringLiteral("<Signature")));
    } else {
      EXPECT_TRUE(protocolo.isEmpty());
      EXPECT_TRUE(dataregistro.isEmpty());
      EXPECT_EQ(carta, retorno);
    }
  }
}

// A failure of the layer itself is the status, with its words.
TEST_F(CceEvento, AFalhaDaCamadaVoltaComoStatus) {
  QString dados, retorno, mensagem, protocolo, dataregistro;
  int status = 135;
  util->EnviaCCe2G(QStringLiteral("AM"), 2, QStringLiteral("empresa.pfx"), QStringLiteral("1.00"), dados, retorno, status,
                   mensagem, Chave, QStringLiteral("Correcao qualquer de teste"), 1, 1, QStringLiteral("2016-03-15 14:05:00"),
                   protocolo, dataregistro, {}, {}, {});
  EXPECT_EQ(status, nfe::SemEndereco);
  EXPECT_FALSE(mensagem.isEmpty());
  EXPECT_TRUE(protocolo.isEmpty());
  EXPECT_TRUE(stub.recebidos().isEmpty());
}

}  // namespace
