// The note form's service-invoice batch consult: the component's answers
// and what each records, writes, opens and leaves on the buttons; the
// transmitter's route with its requests per layout, its bounded wait and
// the replies it reads; and the records of the answers.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include "common/system_settings.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfse/consulta_record.h"
#include "fiscal/nfse/envio_record.h"
#include "fiscal/nfse/pedido_consulta_record.h"
#include "pedidos_fixture.h"
#include "platform/numbered_error.h"
#include "servico_roteiro.h"
#include "support/final_rows.h"

namespace {

const QString Numero = QStringLiteral("000123");
const QString Cliente = QStringLiteral("00042");
const QString Outra = QStringLiteral("22.222.222/0001-22");
// The same company number in two forms: the notes' rows hold it with punctuation, while requests
// and the component must get the bare digits of Cnpj.
const QString Nossa = QStringLiteral("11.111.111/0001-11");
const QString Cnpj = QStringLiteral("11111111000111");
// Holds an ampersand and a less-than sign on purpose. The component must receive it as it stands,
// while a request document must carry it as P&amp;1&lt;2, so a missing or doubled escape shows up
// in the comparisons.
const QString Protocolo = QStringLiteral("P&1<2");
const QString NaoRecebido = QStringLiteral("Erro no Recebimento do Lote Um Arquivo de Log Foi Criado");

QString conteudo(const QString& caminho) {
  QFile a(caminho);
  if (!a.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
  return QString::fromUtf8(a.readAll());
}

QString ns4(const QString& numero, const QString& data = QStringLiteral("2015-03-07T14:05:09")) {
  return QStringLiteral(
             "<ns4:ConsultarLoteRpsResposta xmlns:ns4=\"urn:nfse\"><ns4:Numero>%1</ns4:Numero>"
             "<ns4:CodigoVerificacao>ABC9</ns4:CodigoVerificacao><ns4:DataEmissao>%2</ns4:DataEmissao>"
             "</ns4:ConsultarLoteRpsResposta>")
      .arg(numero, data);
}

class NfseConsulta : public testpedidos::Nota {
 protected:
  // Both companies get a note with the same number, so an update that matched on the number alone
  // would also change the row of Outra and fail the check on it. The client folder is worked out
  // only after pastanfse is set, and prepara comes last because it clears the rows and folder set
  // up before it.
  void SetUp() override {
    Nota::SetUp();
    abre(4);
    fiscal::estadofiscal().pastanfse = QDir(h.dataFolder()).filePath(QStringLiteral("nfse"));
    fiscal::estadofiscal().ambiente = 1;
    // Left empty, the consult goes through the component. The transmitter fixture fills it in
    // after this SetUp, and its tests then expect that no component is created.
    common::configuracoes().pastauninfe.clear();
    common::empresa().numeroempresas = 2;
    common::empresa().imunicempresa = QStringLiteral("98765");
    common::empresa().codsiafi = QStringLiteral("6291");
    common::empresa().provedornfse = 0;
    nota("NOTAS1", Numero, true, {}, Nossa);
    nota("NOTAS1", Numero, true, {}, Outra);
    pasta = fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, Cliente, {});
    prepara(QStringLiteral("3550308 - SAO PAULO"));
  }
  // Puts the form, the scripted component, the rows and the note folder back to a known start. The
  // table-driven tests call it for each case, so nothing recorded by one case can satisfy the
  // next. It leaves provedornfse alone, so a test that varies the provider sets that itself.
  void prepara(const QString& cidade) {
    roteiro = {};
    f->componentenfse = roteiro.fabrica();
    f->escreve(11, Numero);
    f->escreve(0, Cliente);
    f->escreve(82, Protocolo);
    f->escreve(83, QString());
    f->Label14[35]->setText(QString());
    f->Label14[37]->setText(QString());
    f->estado.nomecertificado = QStringLiteral("empresa.pfx");
    f->estado.arquivoxml.clear();
    f->cbws->clear();
    f->cbws->addItem(cidade);
    // The starting states are chosen so that a change is visible: a button expected to end
    // disabled starts enabled, and idanfe starts disabled so that only the consult can have
    // enabled it.
    for (QPushButton* b : {f->CommandXPFree10, f->CommandXPFree18, f->CAncelarnf}) b->setEnabled(true);
    f->idanfe->setEnabled(false);
    testsupport::escrevefinais(bnc().database(), [&] {
      // No WHERE clause, so the rows of both companies return to three nulls, which is what Vazia
      // stands for.
      bnc().execute(QStringLiteral("UPDATE NOTAS1 SET numeronfse = NULL, codigoverificacao = NULL, [data autorizacao] = NULL"));
    });
    // With the folder gone, arquivos() lists only what the current case wrote, and a test can also
    // check that the consult did not even create the client folder.
    QDir(fiscal::estadofiscal().pastanfse).removeRecursively();
  }
  // numeronfse, codigoverificacao, [data autorizacao] of a company's row.
  QVariantList linha(const QString& cnpj = Nossa) {
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT numeronfse, codigoverificacao, [data autorizacao] FROM NOTAS1 "
                                                        "WHERE cnpj = ? AND [NUMERO DA NOTA] = ?"),
                                         {cnpj, Numero});
    // A row that is not found gives an empty list, which differs from the three nulls of Vazia, so
    // a lost row is not mistaken for an untouched one. The date is turned into a QDateTime unless
    // null, so that it compares with Emissao.
    if (rs.count() == 0) return {};
    return {rs.value(0), rs.value(1), rs.value(2).isNull() ? QVariant() : QVariant(rs.value(2).toDateTime())};
  }
  QStringList arquivos() { return QDir(pasta).entryList(QDir::Files, QDir::Name); }
  QString nocliente(const QString& nome) { return QDir(pasta).filePath(nome); }

  testnfse::Roteiro roteiro;
  QString pasta;
};

const QVariantList Vazia{QVariant(), QVariant(), QVariant()};
// The moment carried by the sample replies, without fraction or zone. It is also the default date
// of ns4(), so the two must change together.
const QDateTime Emissao(QDate(2015, 3, 7), QTime(14, 5, 9));

// --- The direct route --------------------------------------------------------------

TEST_F(NfseConsulta, EachAnswerOfTheComponentRecordsWritesAndOpensWhatItMeans) {
  // No namespace prefix here, and the time carries a fraction and a zone. The row must still hold
  // 14:05:09 exactly, while the form's field keeps the trailing .123-03:00.
  const QString plana = QStringLiteral(
      "<ConsultarLoteRpsResposta><Numero>78</Numero><CodigoVerificacao>X1</CodigoVerificacao>"
      "<DataEmissao>2015-03-07T14:05:09.123-03:00</DataEmissao></ConsultarLoteRpsResposta>");
  const QString mensagem = QStringLiteral(
      "<ns4:ConsultarLoteRpsResposta xmlns:ns4=\"urn:nfse\"><ns4:Mensagem>Lote não processado</ns4:Mensagem>"
      "</ns4:ConsultarLoteRpsResposta>");
  // A document type with an entity makes the reader refuse the reply. The consult must then act as
  // if there were no result: nothing is recorded, but the raw answer is still saved and opened.
  const QString comdtd =
      QStringLiteral("<!DOCTYPE r [<!ENTITY e \"x\">]><r><ns4:CodigoVerificacao>&e;</ns4:CodigoVerificacao></r>");
  const QString errxml = QStringLiteral("NotaFiscal-") + Numero + QStringLiteral("-Err.xml");
  const QString errtxt = QStringLiteral("Lote_") + Numero + QStringLiteral("-Err.TXT");
  // Each case pairs a scripted answer with everything it should leave behind. A null aviso means
  // no message may be needed, an empty arquivo means no file at all, and aberto tells whether that
  // file is also opened in the shell.
  const struct {
    const char* nome;
    QString status;
    QString resposta;
    QVariantList nossa;
    QString arquivo;  // the one file written in the client folder
    bool aberto;
    const char* aviso;
    QString data;  // t(83)
    bool enviar, consultar, danfe;
  } casos[] = {
      {"ns4 answer",
       "5000",
       ns4("77"),
       {"77", "ABC9", Emissao},
       "NotaFiscal-77-nfse.xml",
       false,
       nullptr,
       "07/03/2015 14:05:09",
       true,
       false,
       true},
      {"plain answer, a zone after the time",
       "5000 processado",
       plana,
       {"78", "X1", Emissao},
       "NotaFiscal-78-nfse.xml",
       false,
       nullptr,
       "07/03/2015 14:05:09.123-03:00",
       true,
       true,
       true},
      {"a message of the city", "5000", mensagem, Vazia, errxml, true, nullptr, "", false, true, false},
      {"no result", "5000", "<Resposta/>", Vazia, errxml, true, nullptr, "", false, true, false},
      {"empty answer", "5000", "", Vazia, errxml, true, nullptr, "", false, true, false},
      {"a reply the reader refuses", "5000", comdtd, Vazia, errxml, true, nullptr, "", false, true, false},
      {"not received", "5001", "", Vazia, errtxt, true, "Erro no Recebimento do Lote Um Arquivo de Log Foi Criado", "", false,
       true, false},
      {"a number that is no file name",
       "5000",
       ns4("../x"),
       {"../x", "ABC9", Emissao},
       "",
       false,
       nullptr,
       "07/03/2015 14:05:09",
       true,
       false,
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(QStringLiteral("3550308 - SAO PAULO"));
    // Only this case starts with the button disabled, so its expected enabled state proves that
    // the consult switches it on and does not merely leave it as it was.
    if (QLatin1String(c.nome) == QLatin1String("plain answer, a zone after the time")) f->CommandXPFree10->setEnabled(false);
    // Opened documents pile up in the shell over the cases, so the count taken here lets
    // mid(abertos) pick out those opened by this case.
    const qsizetype abertos = h.shell().documents().size();
    testnfse::RespostaServico r;
    // The status is text whose leading digits count: "5000 processado" leads to a recorded invoice
    // just as "5000" does, while "5001" takes the path of a batch not received.
    r.statustexto = c.status;
    r.resultado = c.resposta;
    r.texto = QStringLiteral("pedido");
    r.mensagem = QStringLiteral("E10 lote inexistente");
    roteiro.responde(QStringLiteral("ObterResultadoLote"), r);
    if (c.aviso) h.dialogs().expectMessage(QString::fromUtf8(c.aviso));

    f->consultaloterps();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_EQ(roteiro.chamadas.size(), 1);
    const auto& e = roteiro.chamadas[0].entradas;
    // The city is sent as the code before the dash of the combo entry, so "3550308 - SAO PAULO"
    // gives 3550308.
    EXPECT_EQ(e[QStringLiteral("cidade")], QStringLiteral("3550308"));
    EXPECT_EQ(e[QStringLiteral("certificado")], QStringLiteral("empresa.pfx"));
    EXPECT_EQ(e[QStringLiteral("ambiente")], QStringLiteral("1"));
    EXPECT_EQ(e[QStringLiteral("cnpj")], Cnpj);
    EXPECT_EQ(e[QStringLiteral("inscricao")], QStringLiteral("98765"));
    EXPECT_EQ(e[QStringLiteral("protocolo")], Protocolo);
    EXPECT_EQ(f->txtparametros, c.resposta);
    EXPECT_EQ(f->txterros, QStringLiteral("E10 lote inexistente"));

    EXPECT_EQ(linha(), c.nossa);
    EXPECT_EQ(linha(Outra), Vazia);
    EXPECT_EQ(f->Label14[35]->text(), c.nossa[0].toString());
    // For the plain answer the field shows 07/03/2015 14:05:09.123-03:00 although the row, checked
    // above, holds the time without its tail. The two must not be compared with each other.
    EXPECT_EQ(f->texto(83), c.data);
    EXPECT_EQ(arquivos(), c.arquivo.isEmpty() ? QStringList() : QStringList{c.arquivo});
    // The listing above takes only files directly in the client folder. With the number ../x the
    // name would lead into a subfolder called "NotaFiscal-..", which that listing cannot show, so
    // the path is checked by itself. The number is still recorded in the row and on the label.
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("NotaFiscal-../x-nfse.xml"))));
    if (!c.arquivo.isEmpty()) {
      EXPECT_EQ(f->estado.arquivoxml, nocliente(c.arquivo));
      const QString esperado = c.arquivo == errtxt ? QStringLiteral("E10 lote inexistente") : c.resposta;
      EXPECT_EQ(conteudo(nocliente(c.arquivo)).trimmed(), esperado);
    }
    EXPECT_EQ(h.shell().documents().mid(abertos), c.aberto ? QStringList{nocliente(c.arquivo)} : QStringList());
    EXPECT_EQ(f->CommandXPFree10->isEnabled(), c.enviar);
    EXPECT_EQ(f->CommandXPFree18->isEnabled(), c.consultar);
    EXPECT_EQ(f->idanfe->isEnabled(), c.danfe);
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
  }
}

// A protocol of blanks counts as none. The consult stops before creating the component or the
// client folder, so the message is its only effect.
TEST_F(NfseConsulta, WithoutAProtocolNothingIsAsked) {
  f->escreve(82, QStringLiteral("   "));
  h.dialogs().expectMessage(QStringLiteral("Esta nota ainda Não tem protocolo impossivel continuar!"));
  f->consultaloterps();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(roteiro.criados, 0);
  EXPECT_FALSE(QDir(pasta).exists());
}

// --- The transmitter's route -------------------------------------------------------

class NfseConsultaTransmissor : public NfseConsulta {
 protected:
  // The base SetUp must run first because it clears pastauninfe, which is filled in here to choose
  // the transmitter's route. Both exchange folders are created up front.
  void SetUp() override {
    NfseConsulta::SetUp();
    testsupport::installProgramTables({{"mestre1", "erros nfse"}});
    const QDir dados(h.dataFolder());
    common::configuracoes().pastauninfe = dados.filePath(QStringLiteral("uninfe"));
    fiscal::estadofiscal().pastaenvionfse = dados.filePath(QStringLiteral("uninfe/envio"));
    fiscal::estadofiscal().pastaretornonfse = dados.filePath(QStringLiteral("uninfe/retorno"));
    QDir().mkpath(fiscal::estadofiscal().pastaenvionfse);
    QDir().mkpath(fiscal::estadofiscal().pastaretornonfse);
    // One provider per city, keyed by the code that opens the combo entry. 3106200 has a row with
    // a null provider, and 1100015 is left out altogether, because the consult treats those two
    // situations differently.
    for (const auto& [municipio, provedor] :
         std::initializer_list<std::pair<qint64, QVariant>>{{4314902, QStringLiteral("ABRASF")},
                                                            {3301900, QStringLiteral("GINFES")},
                                                            {3550308, QStringLiteral("ISSNET")},
                                                            {3509502, QStringLiteral("DSF")},
                                                            {3304557, QStringLiteral("PAULISTANA")},
                                                            {3106200, QVariant()}})
      bnc().execute(QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (?, ?)"), {municipio, provedor});
  }
  // Request and reply share the stem nfse_11111111000111_000123 and differ in the ending:
  // -ped-loterps.xml goes out and -loterps.xml comes back.
  QString pedido() const { return QStringLiteral("nfse_") + Cnpj + u'_' + Numero + QStringLiteral("-ped-loterps.xml"); }
  QString retorno() const {
    return QDir(fiscal::estadofiscal().pastaretornonfse)
        .filePath(QStringLiteral("nfse_") + Cnpj + u'_' + Numero + QStringLiteral("-loterps.xml"));
  }
  QString entregue() const { return QDir(fiscal::estadofiscal().pastaenvionfse).filePath(pedido()); }

  // Consults with the clock moving; the transmitter fake answers once the
  // request is in its folder, after `ciclos` of its waits (nullopt: never).
  void consulta(const std::optional<QString>& resposta) {
    // prepara does not touch the exchange folders. A reply left by an earlier case would be read
    // at once, and an old request would make the fake answer before the new one is delivered.
    QFile::remove(retorno());
    QFile::remove(entregue());
    QTimer relogio;
    // A zero interval fires on each pass of the event loop, so the clock moves only while the
    // consult is waiting and processing events. A consult that ends without waiting gets no tick
    // and leaves decorrido at 0.
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      h.clock().advance(1000);
      if (QFile::exists(entregue())) {
        esperou = true;
        // The buttons are sampled in the middle of the wait, as their state after the consult
        // cannot show that they were locked meanwhile. Both members start as true, so the expected
        // false has to come from a sample.
        consultadurante = f->CommandXPFree18->isEnabled();
        cancelardurante = f->CAncelarnf->isEnabled();
        // Written once only, so that later ticks do not rewrite the reply while it is there to be
        // read.
        if (resposta && !QFile::exists(retorno())) fiscal::SALVA_NF(*resposta, retorno());
      }
    });
    relogio.start();
    inicio = h.clock().msecs();
    f->consultaloterps();
    decorrido = h.clock().msecs() - inicio;
  }

  bool esperou = false;
  bool consultadurante = true;
  bool cancelardurante = true;
  qint64 inicio = 0;
  qint64 decorrido = 0;
};

TEST_F(NfseConsultaTransmissor, EachLayoutHandsItsRequestAndRecordsTheInvoice) {
  const QString ginfes = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?><ConsultarLoteRpsEnvio "
      "xmlns=\"http://www.ginfes.com.br/servico_consultar_lote_rps_envio_v03.xsd\" "
      "xmlns:tipos=\"http://www.ginfes.com.br/tipos_v03.xsd\"><Prestador><tipos:Cnpj>11111111000111</tipos:Cnpj>"
      "<tipos:InscricaoMunicipal>98765</tipos:InscricaoMunicipal></Prestador><Protocolo>P&amp;1&lt;2</Protocolo>"
      "</ConsultarLoteRpsEnvio>");
  const struct {
    const char* nome;
    const char* cidade;
    int provedor;
    QString documento;
    QString resposta;
    QVariantList nossa;
    const char* data;
    bool copia;  // the answer copied into the client folder
  } casos[] = {
      {"ABRASF",
       "4314902 - PORTO ALEGRE",
       0,
       QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><ConsultarLoteRpsEnvio "
                      "xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><Prestador><Cnpj>11111111000111</Cnpj>"
                      "<InscricaoMunicipal>98765</InscricaoMunicipal></Prestador><Protocolo>P&amp;1&lt;2</Protocolo>"
                      "</ConsultarLoteRpsEnvio>"),
       QStringLiteral("<ConsultarLoteRpsResposta><Numero>2015000000000123</Numero><CodigoVerificacao>AB</CodigoVerificacao>"
                      "<DataEmissao>2015-03-07T14:05:09</DataEmissao></ConsultarLoteRpsResposta>"),
       {"2015/123", "AB", Emissao},
       "07/03/2015 14:05:09",
       false},
      {"GINFES v03", "3301900 - RIO BRANCO", 0, ginfes, ns4("91"), {"91", "ABC9", Emissao}, "07/03/2015 14:05:09", false},
      {"another city", "3550308 - SAO PAULO", 0, ginfes, ns4("92"), {"92", "ABC9", Emissao}, "07/03/2015 14:05:09", false},
      {"DSF",
       "3509502 - CAMPINAS",
       1,
       QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><ns1:ReqConsultaLote "
                      "xmlns:ns1=\"http://localhost:8080/WsNFe2/lote\" xmlns:tipos=\"http://localhost:8080/WsNFe2/tp\" "
                      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xsi:schemaLocation=\"http://localhost:8080/WsNFe2/lote "
                      "http://localhost:8080/WsNFe2/xsd/ReqConsultaLote.xsd\"><Cabecalho><CodCidade>6291</CodCidade>"
                      "<CPFCNPJRemetente>11111111000111</CPFCNPJRemetente><Versao>1</Versao>"
                      "<NumeroLote>P&amp;1&lt;2</NumeroLote></Cabecalho></ns1:ReqConsultaLote>"),
       QStringLiteral("<RetornoConsultaLote><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NumeroNFe>555</NumeroNFe>"
                      "<CodigoVerificacao>V</CodigoVerificacao><DataEmissaoRPS>2015-03-07T14:05:09.000</DataEmissaoRPS>"
                      "</RetornoConsultaLote>"),
       {"555", "V", Emissao},
       "07/03/2015 14:05:09",
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(QString::fromUtf8(c.cidade));
    // Set again for each case, after prepara, because the DSF case needs 1 and the others 0.
    common::empresa().provedornfse = qint16(c.provedor);

    consulta(c.resposta);

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(roteiro.criados, 0);
    // The same document must lie in the client folder as a record and in the transmitter's folder
    // for delivery; trimmed() lets a closing line break pass.
    EXPECT_EQ(conteudo(nocliente(pedido())).trimmed(), c.documento);
    EXPECT_EQ(conteudo(entregue()).trimmed(), c.documento);
    EXPECT_TRUE(esperou);
    EXPECT_FALSE(consultadurante);
    EXPECT_FALSE(cancelardurante);
    // ABRASF numbers are shortened before they are recorded: 2015000000000123 becomes 2015/123.
    // The numbers of the other layouts are stored as they came.
    EXPECT_EQ(linha(), c.nossa);
    EXPECT_EQ(linha(Outra), Vazia);
    EXPECT_EQ(f->Label14[35]->text(), c.nossa[0].toString());
    EXPECT_EQ(f->Label14[37]->text(), c.nossa[1].toString());
    EXPECT_EQ(f->texto(83), QString::fromUtf8(c.data));
    // Unlike the component's route, which leaves this button enabled once an invoice is found, the
    // transmitter's route ends with it disabled.
    EXPECT_FALSE(f->CommandXPFree10->isEnabled());
    EXPECT_FALSE(f->CommandXPFree18->isEnabled());
    EXPECT_TRUE(f->CAncelarnf->isEnabled());
    EXPECT_EQ(QFile::exists(nocliente(QFileInfo(retorno()).fileName())), c.copia);
  }
}

TEST_F(NfseConsultaTransmissor, RepliesWithoutAnInvoiceTellTheCityOrTheFailure) {
  // Only E4 is known to the table, so its message and solution are joined into one notice. E9
  // finds no row and falls back to the general notice with an error log.
  bnc().execute(QStringLiteral("INSERT INTO [erros nfse] (CODIGO, MENSAGEM, SOLUCAO) VALUES (?, ?, ?)"),
                {QStringLiteral("E4"), QStringLiteral("RPS já informado"), QStringLiteral("Consulte o lote anterior")});
  const QString errtxt = QStringLiteral("Lote_") + Numero + QStringLiteral("-Err.TXT");
  // A refused reply counts as one with neither number nor code, even though its unclosed text
  // holds a Numero of 1. DSF with errors gives two notices, first the city's error and then the
  // general one, and ends with the log.
  const struct {
    const char* nome;
    const char* cidade;
    int provedor;
    std::optional<QString> resposta;
    QStringList avisos;
    bool log;  // the empty error log written and opened
  } casos[] = {
      {"a known ABRASF code",
       "4314902 - PORTO ALEGRE",
       0,
       QStringLiteral("<r><Codigo>E4</Codigo></r>"),
       {"RPS já informado\r\nConsulte o lote anterior"},
       false},
      {"an unknown ABRASF code",
       "4314902 - PORTO ALEGRE",
       0,
       QStringLiteral("<r><ns3:Codigo xmlns:ns3=\"urn:e\">E9</ns3:Codigo></r>"),
       {NaoRecebido},
       true},
      {"an ns4 error",
       "3550308 - SAO PAULO",
       0,
       QStringLiteral("<ns4:r xmlns:ns4=\"urn:e\"><ns4:Codigo>E10</ns4:Codigo><ns4:Mensagem>Lote inexistente</ns4:Mensagem>"
                      "<ns4:Correcao>Reenvie</ns4:Correcao></ns4:r>"),
       {"Erro:E10\rLote inexistente\rReenvie"},
       false},
      {"neither number nor code",
       "3550308 - SAO PAULO",
       0,
       QStringLiteral("<r/>"),
       {"Houve erro na recepção do Lote Verifique o XML de retorno!!"},
       false},
      {"DSF without Sucesso", "3509502 - CAMPINAS", 1, QStringLiteral("<r/>"), {"Verifique o arquivo de retorno!!"}, false},
      {"DSF with errors",
       "3509502 - CAMPINAS",
       1,
       QStringLiteral("<r><Sucesso>false</Sucesso><Erros><Erro>E1</Erro><Descricao>CNPJ inválido</Descricao></Erros></r>"),
       {"O XML retornou com o seguinte Erro: \rE1 - CNPJ inválido", NaoRecebido},
       true},
      {"a reply the reader refuses",
       "3550308 - SAO PAULO",
       0,
       QStringLiteral("<r><ns4:Numero>1</ns4:Numero>"),
       {"Houve erro na recepção do Lote Verifique o XML de retorno!!"},
       false},
      {"no reply within the bound",
       "3550308 - SAO PAULO",
       0,
       std::nullopt,
       {"Arquivo de Retorno não encontrado\r\nTente Novamente!!"},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(QString::fromUtf8(c.cidade));
    common::empresa().provedornfse = qint16(c.provedor);
    const qsizetype abertos = h.shell().documents().size();
    for (const QString& a : c.avisos) h.dialogs().expectMessage(a);

    consulta(c.resposta);

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(linha(), Vazia);
    EXPECT_TRUE(f->CAncelarnf->isEnabled());
    EXPECT_TRUE(f->CommandXPFree18->isEnabled());
    // The button ends disabled only when the error log was written; after the other failures it
    // stays enabled.
    EXPECT_EQ(f->CommandXPFree10->isEnabled(), !c.log);
    EXPECT_EQ(h.shell().documents().mid(abertos), c.log ? QStringList{nocliente(errtxt)} : QStringList());
    if (c.log) {
      // On this route the log is created but left empty, whereas the component's route fills it
      // with a message.
      EXPECT_EQ(conteudo(nocliente(errtxt)).trimmed(), QString());
    }
    // The wait ends after its tenth cycle of twelve seconds.
    if (!c.resposta) {
      // That is 120000 ms, or 120 ticks of the test's clock. The equality is exact because the
      // step of 1000 ms divides the twelve seconds of a cycle.
      EXPECT_EQ(decorrido, 10 * 12000);
    }
  }
}

TEST_F(NfseConsultaTransmissor, ProvidersWithoutARequestEndTheConsult) {
  const struct {
    const char* nome;
    const char* cidade;
    const char* aviso;
    int provedor;
  } casos[] = {
      {"PAULISTANA", "3304557 - RIO", "Ainda Não implementado para este web services!!", 0},
      {"no webservices row", "1100015 - ALTA FLORESTA", "A tabela de Webservices esta Vazia!!", 0},
      {"a null provider", "3106200 - BELO HORIZONTE", nullptr, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(QString::fromUtf8(c.cidade));
    if (c.aviso) h.dialogs().expectMessage(QString::fromUtf8(c.aviso));
    consulta(std::nullopt);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(QFile::exists(nocliente(pedido())));
    EXPECT_FALSE(QFile::exists(entregue()));
    // A null provider raises no message but leaves provedornfse at 4. The loop does not set it
    // back to the 0 of SetUp, so this case has to stay last.
    EXPECT_EQ(common::empresa().provedornfse, c.provedor);
    EXPECT_EQ(decorrido, 0);
  }
}

TEST_F(NfseConsultaTransmissor, ADatabaseFailureIsToldThoughItsNumberIsNegative) {
  // Without the cities' error table the look-up of a code fails in the database.
  bnc().database().executeNative(QStringLiteral("DROP TABLE mestre1.\"erros nfse\""));
  prepara(QStringLiteral("4314902 - PORTO ALEGRE"));
  // Only the opening is matched, up to the minus sign, because the digits come from the database
  // layer. The rest of the text is checked afterwards on the dialog that was shown.
  h.dialogs().expectQuestion(QStringLiteral("Erro: -"), ui::ScriptedDialogs::Contains);
  consulta(QStringLiteral("<r><Codigo>E4</Codigo></r>"));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The number, the step and what failed, in the layer's words.
  const QString dito = h.dialogs().shown().last().text;
  EXPECT_TRUE(dito.contains(QStringLiteral(" - 38 - A tabela erros nfse não existe"))) << dito.toStdString();
  EXPECT_EQ(linha(), Vazia);
  // The cursor must be restored when the consult ends through an error as well.
  EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
}

// Without a code before a dash there is no city to look up, so the consult fails in the error box
// before any request reaches the transmitter.
TEST_F(NfseConsultaTransmissor, ACityEntryWithoutItsCodeEndsInTheErrorBox) {
  prepara(QStringLiteral("SAO PAULO"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: 5 - 31 - Web service sem código de município: SAO PAULO"));
  consulta(std::nullopt);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_FALSE(QFile::exists(entregue()));
}

// --- The records ---------------------------------------------------------------------

TEST(NfseConsultaRegistros, TagValuesNumbersNamesAndDates) {
  // The first of repeated tags wins. A missing opening tag gives empty text even if a closing one
  // is present, but an opening tag that is never closed throws, so callers must be ready for both.
  EXPECT_EQ(fiscal::valordatag(QStringLiteral("<a><b>1</b><b>2</b></a>"), QStringLiteral("b")), QStringLiteral("1"));
  EXPECT_EQ(fiscal::valordatag(QStringLiteral("<a></b></a>"), QStringLiteral("b")), QString());
  EXPECT_THROW(fiscal::valordatag(QStringLiteral("<b>1"), QStringLiteral("b")), platform::NumberedError);

  for (const auto& [numero, esperado] : std::initializer_list<std::pair<const char*, const char*>>{
           {"2015000000000123", "2015/123"}, {"2015000000000000", "2015/0"}, {"", ""}})
    EXPECT_EQ(fiscal::numeroabrasf(QString::fromUtf8(numero)), QString::fromUtf8(esperado)) << numero;

  for (const char* nome : {"77", "2015.123_a-b"}) EXPECT_TRUE(fiscal::nomedearquivoseguro(QString::fromUtf8(nome))) << nome;
  // Accented letters and blanks are refused along with path separators and the empty name. A
  // refused number can still be recorded; it only keeps the file from being written.
  for (const char* nome : {"", "../x", "a/b", "a\\b", "a b", "ção"})
    EXPECT_FALSE(fiscal::nomedearquivoseguro(QString::fromUtf8(nome))) << nome;

  EXPECT_EQ(fiscal::datadanfse(QStringLiteral("2015-03-07T14:05:09")), QStringLiteral("07/03/2015 14:05:09"));
  // The second argument limits the time to its first eight characters, the length of 14:05:09,
  // which drops the .000.
  EXPECT_EQ(fiscal::datadanfse(QStringLiteral("2015-03-07T14:05:09.000"), 8), QStringLiteral("07/03/2015 14:05:09"));
  // Whatever follows the seconds is ignored and the zone is not applied: 14:05:09.5-03:00 stays
  // 14:05:09. Text with separators but no digits gives no date.
  EXPECT_EQ(fiscal::ledatadanfse(QStringLiteral("07/03/2015 14:05:09.5-03:00")), Emissao);
  EXPECT_FALSE(fiscal::ledatadanfse(QStringLiteral("//  ")));

  // Reading stops at the first character that is not a digit, so 12ab gives 12; without a leading
  // digit there is no code at all, which is distinct from a code of 0.
  for (const auto& [status, codigo] : std::initializer_list<std::pair<const char*, std::optional<int>>>{
           {"5001", 5001}, {"5001abc", 5001}, {"12ab", 12}, {"ABCD", std::nullopt}, {"", std::nullopt}})
    EXPECT_EQ(fiscal::codigodostatus(QString::fromUtf8(status)), codigo) << status;
}

TEST(NfseConsultaRegistros, TheRequestOfAnotherLayoutIsNothingAndDsfStaysAscii) {
  // The result may be empty, so a caller has to test it before use: layout 3 gives nothing even
  // for 4314902, and layout 0 gives nothing for 3550308.
  EXPECT_FALSE(fiscal::pedidoconsultanfse(3, QStringLiteral("4314902"), Cnpj, {}, QStringLiteral("1"), {}));
  EXPECT_FALSE(fiscal::pedidoconsultanfse(0, QStringLiteral("3550308"), Cnpj, {}, QStringLiteral("1"), {}));
  // Porto Alegre and Rio Branco keep their layouts whatever layout is asked.
  EXPECT_TRUE(fiscal::pedidoconsultanfse(2, QStringLiteral("4314902"), Cnpj, {}, QStringLiteral("1"), {})
                  ->contains(QLatin1String("<Cnpj>")));
  EXPECT_TRUE(fiscal::pedidoconsultanfse(2, QStringLiteral("3301900"), Cnpj, {}, QStringLiteral("1"), {})
                  ->contains(QLatin1String("<tipos:Cnpj>")));
  const QString dsf =
      *fiscal::pedidoconsultanfse(2, QStringLiteral("3509502"), Cnpj, QStringLiteral("6291"), QStringLiteral("Lote nº 1"), {});
  // The º is character 186 and is written as a numeric reference. With only ASCII in the text, its
  // bytes are the same in UTF-8 and in the ISO-8859-1 that the DSF header declares.
  EXPECT_TRUE(dsf.contains(QLatin1String("<NumeroLote>Lote n&#186; 1</NumeroLote>")));
}

}  // namespace
