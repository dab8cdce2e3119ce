// The cancellation of an issued service invoice: the request documents of
// the three layouts, the transmitter's replies as read, and the note form's
// "Cancelar NFSe" by both routes, the direct one against a scripted
// component and the transmitter's against a fake that watches the request
// folder and answers into the reply folder while the clock runs.

#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>

#include "common/installation.h"
#include "fiscal/nfse/cancelamento_record.h"
#include "fiscal/nfse/espera_cancelamento_record.h"
#include "pedidos_fixture.h"
#include "platform/xml/document.h"
#include "security/rights.h"
#include "servico_roteiro.h"
#include "transmissor_roteiro.h"

namespace {

// The sample note that fixtures and expectations share. Digitos is Cnpj stripped of its
// punctuation and has to change with it, as it goes into the requests and the file names, for
// example nfse_11111111000111_000050.
const QString Numero = QStringLiteral("000050");
const QString Cliente = QStringLiteral("00012");
const QString Cnpj = QStringLiteral("11.111.111/0001-11");
const QString Digitos = QStringLiteral("11111111000111");
// A second company, used to show that a note is looked up by company as well as by number.
const QString Outra = QStringLiteral("22.222.222/0001-22");
// Code and reason in one text, as the form's list holds it. The code is the first character, "2";
// the reason starts at the fourth, so it keeps its leading space: " Serviço não prestado".
const QString Motivo = QStringLiteral("2 - Serviço não prestado");
const QString Confirmada =
    QStringLiteral("Nota fiscal cancelada com sucesso clique em consultar RPS para pegar o XML de Cancelmento!!");
const QString Recusada = QStringLiteral("Erro no Recebimento do Lote de Cancelamento Um Arquivo de Log Foi Criado");

QString conteudo(const QString& caminho) {
  QFile a(caminho);
  if (!a.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
  return QString::fromUtf8(a.readAll());
}

// ASSERT_TRUE needs a void function and leaves only this helper: if the file cannot be opened the
// failure is reported, but the calling test runs on. An existing file is overwritten.
void grava(const QString& caminho, const QByteArray& bytes) {
  QFile a(caminho);
  ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  a.write(bytes);
}

// --- The request documents ---------------------------------------------------------------

TEST(NfseCancelaDocumento, EachLayoutWritesItsElementsInOrderWithEveryValueEscaped) {
  // The expected texts take their namespaces from here, so the test checks where each one stands
  // in the document and not its spelling.
  const fiscal::EspacosCancelamento ns;
  // The requests are filled by position, so a field added or moved in the struct shifts these
  // values. Kind 2 appears for both ABRASF and DSF: the city tells them apart. The ABRASF Id joins
  // company, registration and note number, 11111111000111 + 12&3 + 201500000000045, with the
  // ampersand escaped in the attribute as in the element.
  const struct {
    const char* nome;
    fiscal::PedidoCancelamentoNfse pedido;
    QString esperado;
  } casos[] = {
      {"ABRASF for the city, even of kind 2",
       {2, "4314902", "11111111000111", "4314902", "lote", "12&3", "201500000000045", "VER", "2"},
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><CancelarNfseEnvio xmlns=\"" + ns.abrasf + "\"><Pedido xmlns=\"" + ns.abrasf +
           "\"><InfPedidoCancelamento Id=\"pedidoCancelamento_1111111100011112&amp;3201500000000045\"><IdentificacaoNfse>"
           "<Numero>201500000000045</Numero><Cnpj>11111111000111</Cnpj><InscricaoMunicipal>12&amp;3</InscricaoMunicipal>"
           "<CodigoMunicipio>4314902</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
           "</InfPedidoCancelamento></Pedido></CancelarNfseEnvio>"},
      {"GINFES without code, reason or verification",
       {1, "3301900", "11111111000111", "3301900", "50", "123", "77", "VER", " Erro & <emissão>"},
       "<?xml version=\"1.0\" encoding=\"utf-8\" ?><CancelarNfseEnvio xmlns=\"" + ns.ginfesenvio + "\" xmlns:tipos=\"" +
           ns.ginfestipos +
           "\"><Prestador><tipos:Cnpj>11111111000111</tipos:Cnpj><tipos:InscricaoMunicipal>123</tipos:InscricaoMunicipal>"
           "</Prestador><NumeroNfse>77</NumeroNfse></CancelarNfseEnvio>"},
      {"DSF with an empty verification code",
       {2, "3509502", "11111111000111", "6291", "17/03/2015 10:20:30", "123", "88", "", " Duplicidade & da nota"},
       "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><ns1:ReqCancelamentoNFSe xmlns:ns1=\"" + ns.dsflote + "\" xmlns:tipos=\"" +
           ns.dsftipos + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"" + ns.dsflote + " " +
           ns.dsfesquema +
           "\"><Cabecalho><CodCidade>6291</CodCidade><CPFCNPJRemetente>11111111000111</CPFCNPJRemetente>"
           "<transacao>true</transacao><Versao>1</Versao></Cabecalho><Lote Id=\"lote:17/03/2015 10:20:30\"><Nota "
           "Id=\"nota:88\"><InscricaoMunicipalPrestador>123</InscricaoMunicipalPrestador><NumeroNota>88</NumeroNota>"
           "<CodigoVerificacao></CodigoVerificacao><MotivoCancelamento> Duplicidade &amp; da nota</MotivoCancelamento>"
           "</Nota></Lote></ns1:ReqCancelamentoNFSe>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::optional<QString> documento = fiscal::documentocancelamento(c.pedido);
    // Guards the dereference below. A case without a document ends the whole test, so the later
    // cases are not run.
    ASSERT_TRUE(documento);
    EXPECT_EQ(*documento, c.esperado);
    // Every document is well formed for the reader the cities' side uses too.
    EXPECT_NO_THROW(xml::Document::read(documento->toUtf8()));
  }
  // An unknown kind gives no document at all, even with every other field filled.
  fiscal::PedidoCancelamentoNfse outro{3, "3301900", "1", "1", "1", "1", "1", "1", "1"};
  EXPECT_FALSE(fiscal::documentocancelamento(outro));
}

TEST(NfseCancelaDocumento, TheCitysFifteenDigitNumberAndTheSafeNames) {
  // The year stays and the sequence is padded with zeros to eleven digits: 2015 and 45 give 2015 +
  // 00000000045. A number already in that form passes unchanged. A sequence of twelve digits would
  // make sixteen in all, so it gives nothing instead of being cut.
  const struct {
    const char* numero;
    std::optional<QString> esperado;
  } numeros[] = {{"2015/45", QStringLiteral("201500000000045")},
                 {"201500000000045", QStringLiteral("201500000000045")},
                 {"2015/123456789012", std::nullopt}};
  for (const auto& n : numeros) EXPECT_EQ(fiscal::numeronfsequinzedigitos(QLatin1String(n.numero)), n.esperado) << n.numero;

  // The note number becomes part of a file name. One holding a slash, dots or a space yields an
  // empty name, not a repaired one, so callers have to check for empty.
  EXPECT_EQ(fiscal::nomecancelamento(Digitos, Numero, "-cannfse.xml"), "nfse_11111111000111_000050-cannfse.xml");
  for (const char* nota : {"../x", "a/b", "50 1"})
    EXPECT_EQ(fiscal::nomecancelamento(Digitos, QLatin1String(nota), "-cannfse.xml"), QString()) << nota;
  // The box text carries the city's number before the first dash. The leading space here shows
  // that blanks around it are dropped.
  EXPECT_EQ(fiscal::municipiodacaixa(" 4314902 - PORTO ALEGRE - RS"), "4314902");
}

// --- The transmitter's replies ---------------------------------------------------------------

TEST(NfseCancelaRetorno, EachShapeOfReplyGivesItsOutcome) {
  using R = fiscal::RespostaCancelamento;
  // The type and temerro are separate answers: an ABRASF reply without a date is SemData both when
  // it brings a message (temerro true) and when it is empty (temerro false). Only the message
  // makes it an error told by the city.
  const struct {
    const char* nome;
    // Raw bytes and not a QString, so that a case can hold a byte sequence that is not valid
    // UTF-8.
    QByteArray resposta;
    R::Tipo tipo;
    QString datahora, codigo, mensagem, correcao;
    bool temerro;
  } casos[] = {
      {"ABRASF confirmed",
       "<CancelarNfseResposta xmlns=\"x\"><Cancelamento><Confirmacao><DataHora>2015-03-17T10:20:30</DataHora>"
       "</Confirmacao></Cancelamento></CancelarNfseResposta>",
       R::ComData, "2015-03-17T10:20:30", "", "", "", false},
      {"ABRASF refused",
       "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Nota j&#225; "
       "cancelada &amp; paga</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
       R::SemData, "", "E79", "Nota já cancelada & paga", "", true},
      {"ABRASF with nothing", "<CancelarNfseResposta/>", R::SemData, "", "", "", "", false},
      {"GINFES confirmed",
       "<ns5:CancelarNfseResposta xmlns:ns5=\"y\"><ns5:Sucesso>true</ns5:Sucesso><ns5:DataHora>2015-03-17T10:20:30"
       "</ns5:DataHora></ns5:CancelarNfseResposta>",
       R::ComData, "2015-03-17T10:20:30", "", "", "", false},
      {"GINFES error under ns5",
       "<ns5:R xmlns:ns5=\"y\"><ns5:Codigo>E4</ns5:Codigo><ns5:Mensagem>Inexistente</ns5:Mensagem><ns5:Correcao>Confira"
       "</ns5:Correcao></ns5:R>",
       R::ErroNs5, "", "E4", "Inexistente", "Confira", true},
      {"GINFES error with its list under ns4",
       "<ns5:R xmlns:ns5=\"y\" xmlns:ns4=\"z\"><ns5:Codigo></ns5:Codigo><ns4:Codigo>E4</ns4:Codigo><ns4:Mensagem>Inexistente"
       "</ns4:Mensagem></ns5:R>",
       R::ErroNs5, "", "E4", "Inexistente", "", true},
      {"another shape", "<Outra><DataHora>2015-03-17T10:20:30</DataHora></Outra>", R::Ilegivel, "", "", "", "", false},
      {"a document type declared",
       "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY e \"2015\">]><CancelarNfseResposta><DataHora>&e;-03-17T10:20:30"
       "</DataHora></CancelarNfseResposta>",
       R::Ilegivel, "", "", "", "", false},
      {"not well formed", "<CancelarNfseResposta><DataHora>2015", R::Ilegivel, "", "", "", "", false},
      {"not UTF-8", "<CancelarNfseResposta><Mensagem>\xe9</Mensagem></CancelarNfseResposta>", R::Ilegivel, "", "", "", "", false},
  };
  // Every field is compared in every case, the empty ones too, so an unreadable reply must not
  // leave half-read values behind. In the document type case the entity would have completed a
  // valid date, yet the reply has to come out as Ilegivel.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const R r = fiscal::leretornocancelamento(c.resposta);
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.datahora, c.datahora);
    EXPECT_EQ(r.codigo, c.codigo);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_EQ(r.correcao, c.correcao);
    EXPECT_EQ(r.temerro, c.temerro);
  }
}

TEST(NfseCancelaRetorno, TheCitysDateTimeReadsDayFirstOrNotAtAll) {
  // The clock time is kept as the city wrote it: the fraction is dropped, and the -03:00 offset
  // leaves 10:20:30 as it is. A text of the right shape with month 13 gives nothing, like one that
  // is no date at all.
  const QDateTime esperado(QDate(2015, 3, 17), QTime(10, 20, 30));
  const struct {
    const char* texto;
    std::optional<QDateTime> data;
  } casos[] = {{"2015-03-17T10:20:30", esperado},
               {"2015-03-17T10:20:30-03:00", esperado},
               {"2015-03-17T10:20:30.123", esperado},
               {"", std::nullopt},
               {"ontem", std::nullopt},
               {"2015-13-45T10:20:30", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(fiscal::datahoradacidade(QLatin1String(c.texto)), c.data) << c.texto;
}

// --- The note form --------------------------------------------------------------------------

class NfseCancela : public testpedidos::Nota {
 protected:
  // Brings the form to the state where a click on the cancel button goes through: a saved note, an
  // NFS-e number, a reason, a city and a certificate. Each test then changes only what it is
  // about.
  void SetUp() override {
    Nota::SetUp();
    f->close();
    abre(4);
    // Taken by reference: the assignments change the state the form itself reads. The folders lie
    // under the test's data folder.
    fiscal::EstadoFiscal& ef = fiscal::estadofiscal();
    ef.pastanfse = QDir(h.dataFolder()).filePath(QStringLiteral("nfse"));
    ef.pastacertificado = QDir(h.dataFolder()).filePath(QStringLiteral("certificado"));
    ef.ambiente = 2;
    // The form files its logs, results and request copies in a folder per client, here
    // nfse/cliente-00012.
    pastacliente = QDir(ef.pastanfse).filePath(QStringLiteral("cliente-") + Cliente);
    common::empresa().imunicempresa = QStringLiteral("123456");
    // The DSF layout names the city by this code and not by the number in the city box.
    common::empresa().codsiafi = QStringLiteral("6291");
    security::direitos().podealterar = true;
    testnfe::RespostaComponente escolhido;
    escolhido.status = nfe::CertificadoEscolhido;
    escolhido.nome = QStringLiteral("empresa.pfx");
    // A standing answer, so a test that says nothing of certificates still gets past the chooser.
    certificados.sempre.insert(QStringLiteral("EscolheCertificado2G"), escolhido);
    // Both factories hand the form scripted components, whose recorded calls the tests read
    // afterwards.
    f->componentenfe = certificados.fabrica();
    f->componentenfse = cidade.fabrica();
    // The row has to exist for number and company, or the form stops with its "not saved" box
    // before anything is sent.
    salva(Cnpj);
    f->escreve(0, Cliente);
    f->escreve(11, Numero);
    f->escreve(83, QStringLiteral("17/03/2015 10:20:30"));
    f->Label14[35]->setText(QStringLiteral("2015/45"));
    f->Label14[37]->setText(QStringLiteral("ABC-9"));
    f->Combo6->setCurrentText(Motivo);
    municipio(QStringLiteral("4314902 - PORTO ALEGRE"));
    // The two buttons start out opposite, so that a confirmation on the direct route shows as both
    // of them changing.
    f->CAncelarnf->setEnabled(true);
    f->CommandXPFree18->setEnabled(false);
    // Set last, so that it governs the boxes of the test itself and not those of the preparation.
    h.dialogs().setStrict(true);
  }
  // A box that was expected but never shown fails the test here, before the base takes the form
  // down.
  void TearDown() override {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    Nota::TearDown();
  }

  // The reason, date and protocol are left out of the row, so they read back as null until a
  // cancellation writes them; valida() relies on that.
  void salva(const QString& cnpj) {
    insere(bnc(), QStringLiteral("NOTAS1"),
           {{QStringLiteral("NUMERO DA NOTA"), Numero},
            {QStringLiteral("status"), true},
            {QStringLiteral("cnpj"), cnpj},
            {QStringLiteral("CODIGO DO CLIENTE"), Cliente},
            {QStringLiteral("numeronfse"), QStringLiteral("2015/45")},
            {QStringLiteral("cancelada"), false}});
  }
  // With the list cleared first, the added entry is the only one and becomes the current one.
  void municipio(const QString& caixa) {
    f->cbws->clear();
    f->cbws->addItem(caixa);
  }
  // cancelada, motivo, data cancelamento and protocolo cancelamento of the company's row.
  QVariantList linha(const QString& cnpj = Cnpj) {
    // Filters by company alone, which is enough because the tests save at most one note per
    // company.
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT cancelada, motivo, [data cancelamento], [protocolo cancelamento] FROM NOTAS1 WHERE cnpj = ?"),
        {cnpj});
    // An empty list equals neither a valid nor a cancelled row, so a missing note cannot pass for
    // either.
    if (rs.count() == 0) return {};
    QVariantList v;
    // Texts as texts, whatever type the backend hands them in.
    for (int i = 0; i < 4; ++i) {
      const QVariant valor = rs.value(i);
      // Positions 1 and 3, the reason and the protocol, are turned into text; 0 and 2 keep the
      // flag and the date in their own types. A database null becomes an empty QVariant,
      // comparable with the one in valida().
      v << (db::isNull(valor) ? QVariant() : i % 2 ? QVariant(valor.toString()) : valor);
    }
    return v;
  }
  // What linha() gives for a note nobody has cancelled.
  QVariantList valida() { return {false, QVariant(), QVariant(), QVariant()}; }
  QString nacliente(const QString& nome) { return QDir(pastacliente).filePath(nome); }

  testnfe::Roteiro certificados;
  testnfse::Roteiro cidade;
  QString pastacliente;
};

// --- The direct route -----------------------------------------------------------------------------

TEST_F(NfseCancela, TheCityConfirmingRecordsTheNoteItsFileAndTheButtons) {
  testnfse::RespostaServico r;
  // The status text decides the outcome: one starting with 5000 is a confirmation, while 5001 in
  // the refusal test is not.
  r.statustexto = QStringLiteral("5000 - Cancelada");
  r.sucesso = QStringLiteral("<Cancelamento>Sucesso ação</Cancelamento>");
  r.datahora = QStringLiteral("2015-03-17T10:20:30");
  cidade.responde(QStringLiteral("CancelarNota"), r);
  // The box has to be announced before the click, because click() runs the whole cancellation
  // before it returns.
  h.dialogs().expectMessage(Confirmada);
  f->CAncelarnf->click();

  EXPECT_EQ(f->texto(84), QStringLiteral("17/03/2015 10:20:30"));
  EXPECT_EQ(f->texto(63), QStringLiteral("17/03/2015 10:20:30"));
  const QVariantList gravada = linha();
  // The protocol is left out of this comparison and checked as text below, where null and empty
  // count the same.
  EXPECT_EQ(gravada.mid(0, 3), (QVariantList{true, Motivo, QDateTime(QDate(2015, 3, 17), QTime(10, 20, 30))}));
  // The city gives no protocol of its cancellation: none is written.
  EXPECT_EQ(gravada.value(3).toString(), QString());
  // The reason stands in the remarks, where a cancelled note's readers find it.
  EXPECT_EQ(bnc().scalar(QStringLiteral("SELECT [OBSERVAÇÕES] FROM NOTAS1 WHERE cnpj = ?"), {Cnpj}).toString(), Motivo);
  // The city's text is filed in UTF-8 with a line end added; the accented letters in it would show
  // a wrong encoding.
  EXPECT_EQ(conteudo(nacliente(QStringLiteral("Lote_000050-NFSe-Can.TXT"))), r.sucesso + QStringLiteral("\r\n"));
  EXPECT_FALSE(f->CAncelarnf->isEnabled());
  EXPECT_TRUE(f->CommandXPFree18->isEnabled());
  EXPECT_EQ(f->txtparametros,
            QStringLiteral("Sucesso: [%1]\r\nData e Hora de Cancelamento: [17/03/2015 10:20:30]").arg(r.sucesso));
  EXPECT_TRUE(h.shell().documents().isEmpty());

  // The city got the code and the reason apart, the reason from its fourth character.
  ASSERT_EQ(cidade.chamadas.size(), 1);
  const QHash<QString, QString> e = cidade.chamadas[0].entradas;
  EXPECT_EQ(e.value("cidade"), QStringLiteral("4314902"));
  EXPECT_EQ(e.value("cidadenfse"), QStringLiteral("4314902"));
  EXPECT_EQ(e.value("certificado"), QStringLiteral("empresa.pfx"));
  EXPECT_EQ(e.value("ambiente"), QStringLiteral("2"));
  EXPECT_EQ(e.value("versao"), QStringLiteral("1"));
  EXPECT_EQ(e.value("cnpj"), Digitos);
  EXPECT_EQ(e.value("inscricao"), QStringLiteral("123456"));
  // The direct route sends the number as the form shows it. The 15-digit form belongs to the
  // ABRASF request of the transmitter.
  EXPECT_EQ(e.value("numeronfse"), QStringLiteral("2015/45"));
  EXPECT_EQ(e.value("codigo"), QStringLiteral("2"));
  EXPECT_EQ(e.value("motivo"), QStringLiteral(" Serviço não prestado"));
  EXPECT_EQ(f->texto(43), QStringLiteral("empresa.pfx"));
}

// The chooser's windows close and the form is activated again, which puts
// the reasons' list back to its default: the city gets the reason chosen.
TEST_F(NfseCancela, TheReasonChosenGoesWhateverTheActivationAfterTheChooserDoes) {
  // Differs from the fixture's reason, so a list put back or a fixed value would be noticed.
  f->Combo6->setCurrentText(QStringLiteral("4 - Duplicidade da nota"));
  // Runs the activation in the middle of the chooser's call, after the click has begun and before
  // the city is asked. The form therefore has to take the reason before it opens the chooser.
  certificados.aochamar = [this](const testnfe::ChamadaComponente& c) {
    if (c.membro == QLatin1String("EscolheCertificado2G")) f->Form_Activate();
  };
  testnfse::RespostaServico r;
  r.statustexto = QStringLiteral("5000 - Cancelada");
  r.sucesso = QStringLiteral("<Cancelamento>Sucesso</Cancelamento>");
  r.datahora = QStringLiteral("2015-03-17T10:20:30");
  cidade.responde(QStringLiteral("CancelarNota"), r);
  h.dialogs().expectMessage(Confirmada);
  f->CAncelarnf->click();
  ASSERT_EQ(cidade.chamadas.size(), 1);
  EXPECT_EQ(cidade.chamadas[0].entradas.value("codigo"), QStringLiteral("4"));
  EXPECT_EQ(cidade.chamadas[0].entradas.value("motivo"), QStringLiteral(" Duplicidade da nota"));
  // The row keeps code and reason together, although the city received them apart.
  EXPECT_EQ(linha().value(1).toString(), QStringLiteral("4 - Duplicidade da nota"));
}

TEST_F(NfseCancela, AConfirmationWithoutAReadableDateRecordsTheMomentOfIt) {
  testnfse::RespostaServico r;
  r.statustexto = QStringLiteral("5000");
  // Not a date, so the form falls back on its own clock.
  r.datahora = QStringLiteral("amanhã");
  cidade.responde(QStringLiteral("CancelarNota"), r);
  // The 300 milliseconds are there to be dropped: field and row both have to hold 10:00:05
  // exactly.
  h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 5, 300)));
  h.dialogs().expectMessage(Confirmada);
  f->CAncelarnf->click();
  EXPECT_EQ(f->texto(84), QStringLiteral("15/03/2024 10:00:05"));
  EXPECT_EQ(linha().value(2), QDateTime(QDate(2024, 3, 15), QTime(10, 0, 5)));
  // An empty success text is still written.
  EXPECT_EQ(conteudo(nacliente(QStringLiteral("Lote_000050-NFSe-Can.TXT"))), QStringLiteral("\r\n"));
}

TEST_F(NfseCancela, ARefusalLeavesTheNoteValidAndOpensItsLog) {
  testnfse::RespostaServico r;
  r.statustexto = QStringLiteral("5001 - Recusado");
  r.mensagem = QStringLiteral("E79 - Nota já cancelada");
  // A readable date comes with the refusal on purpose: it must not be enough to record the note as
  // cancelled.
  r.datahora = QStringLiteral("2015-03-17T10:20:30");
  cidade.responde(QStringLiteral("CancelarNota"), r);
  h.dialogs().expectQuestion(Recusada);
  f->CAncelarnf->click();

  EXPECT_EQ(linha(), valida());
  EXPECT_EQ(f->texto(84), QString());
  EXPECT_EQ(f->texto(63), QString());
  const QString log = nacliente(QStringLiteral("Lote_000050-ErrCan.TXT"));
  EXPECT_EQ(conteudo(log), r.mensagem + QStringLiteral("\r\n"));
  // Exactly one document is opened, and it is the log just written.
  EXPECT_EQ(h.shell().documents(), QStringList{log});
  EXPECT_EQ(f->txterros, r.mensagem);
  EXPECT_TRUE(f->CAncelarnf->isEnabled());
  EXPECT_FALSE(QFile::exists(nacliente(QStringLiteral("Lote_000050-NFSe-Can.TXT"))));
  // The form does not hold the note cancelled for the next save.
  EXPECT_FALSE(f->op[4]->isChecked());
  EXPECT_TRUE(f->op[5]->isChecked());
}

TEST_F(NfseCancela, NothingIsAskedOfTheCityForANoteItCannotCancel) {
  // The cases run one after another on the same form and database, so the loop puts back what an
  // earlier one changed before it calls prepara.
  const struct {
    const char* nome;
    std::function<void()> prepara;
    const char* mensagem;
    bool pergunta;  // the certificate's box (a platform box)
  } casos[] = {
      {"no NFS-e number", [this] { f->Label14[35]->setText(QStringLiteral("  ")); }, "Esta nota ainda Não tem numero de NFSe!",
       false},
      {"not saved", [this] { f->escreve(11, QStringLiteral("000051")); }, "Esta nota ainda Não esta Salva!!", false},
      {"another company's note",
       [] {
         // The row exists, but under the first company. With two companies in use the lookup also
         // goes by CNPJ, and the note counts as not saved.
         common::empresa().numeroempresas = 2;
         common::empresa().cnpjempresa = Outra;
       },
       "Esta nota ainda Não esta Salva!!", false},
      {"no certificate chosen",
       [this] {
         // The box text joins the component's status and message: 5401 and "cancelado" give "5401
         // - cancelado".
         testnfe::RespostaComponente desistiu;
         desistiu.status = 5401;
         desistiu.mensagem = QStringLiteral("cancelado");
         certificados.responde(QStringLiteral("EscolheCertificado2G"), desistiu);
       },
       "5401 - cancelado", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    common::empresa().numeroempresas = 1;
    common::empresa().cnpjempresa = Cnpj;
    f->escreve(11, Numero);
    f->Label14[35]->setText(QStringLiteral("2015/45"));
    c.prepara();
    if (c.pergunta)
      h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    else
      h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    // Qt ignores click() on a disabled button, so a button left off by an earlier case would keep
    // this one from running.
    f->CAncelarnf->setEnabled(true);
    f->CAncelarnf->click();
    EXPECT_TRUE(cidade.chamadas.isEmpty());
    EXPECT_EQ(linha(), valida());
    EXPECT_EQ(f->texto(84), QString());
  }
}

TEST_F(NfseCancela, OnlyTheCompanysOwnNoteOfThatNumberIsRecorded) {
  common::empresa().numeroempresas = 2;
  // Same note number, other company: an update by number alone would cancel both rows.
  salva(Outra);
  testnfse::RespostaServico r;
  r.statustexto = QStringLiteral("5000");
  r.datahora = QStringLiteral("2015-03-17T10:20:30");
  cidade.responde(QStringLiteral("CancelarNota"), r);
  h.dialogs().expectMessage(Confirmada);
  f->CAncelarnf->click();
  EXPECT_EQ(linha().value(0), true);
  EXPECT_EQ(linha(Outra), valida());
}

// --- The transmitter route ------------------------------------------------------------------------

// The outside transmitter: at each turn of the event loop it takes a
// request handed to its folder and the clock moves on half a second.
class NfseCancelaTransmissor : public NfseCancela {
 protected:
  void SetUp() override {
    NfseCancela::SetUp();
    const QDir raiz(h.dataFolder());
    // Together with the two folders below this leads the form to the transmitter; the first test
    // of the route checks that neither the city's component nor the certificate chooser is called.
    common::configuracoes().pastauninfe = raiz.filePath(QStringLiteral("uninfe"));
    fiscal::estadofiscal().pastaenvionfse = raiz.filePath(QStringLiteral("uninfe/NFSE/Envio"));
    fiscal::estadofiscal().pastaretornonfse = raiz.filePath(QStringLiteral("uninfe/NFSE/retorno"));
    // The fake writes its replies straight into these folders, and opening a file does not create
    // a missing one.
    QDir().mkpath(fiscal::estadofiscal().pastaenvionfse);
    QDir().mkpath(fiscal::estadofiscal().pastaretornonfse);
    // The form finds the provider by the city's number. The last row has a null provider and
    // 9999999 has no row at all; both are cases of their own further down.
    bnc().execute(
        QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (4314902, 'ABRASF'), "
                       "(3301900, 'GINFES'), (3509502, 'DSF'), (3550308, 'PAULISTANA'), (1100015, NULL)"));
    // An interval of zero fires on each turn of the event loop, so the fake works whenever the
    // form lets events through while it waits.
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [this] { volta(); });
  }
  void TearDown() override {
    // The configuration is shared beyond this fixture; a folder left in it would carry over into
    // later tests.
    common::configuracoes().pastauninfe.clear();
    NfseCancela::TearDown();
  }

  // One turn of the fake transmitter. A request is read before it is removed, and its removal is
  // what tells the form that it was taken. The callback gets the count with this request included,
  // so the first one is 1.
  void volta() {
    const QString pedido = QDir(fiscal::estadofiscal().pastaenvionfse).filePath(nomepedido);
    if (QFile::exists(pedido)) {
      pedidos << conteudo(pedido);
      QFile::remove(pedido);
      // Without a callback requests are taken and never answered, which is how the wait is made to
      // run out.
      if (aoreceber) aoreceber(int(pedidos.size()));
    }
    // Stays true once set, so a single moment with either button enabled during the wait is
    // caught, even if it is disabled again later.
    if (f->CAncelarnf->isEnabled() || f->CommandXPFree18->isEnabled()) botoesligados = true;
    // The wait is measured on the test's clock: half a second passes per turn without any real
    // waiting.
    h.clock().advance(500);
  }
  void responde(const QByteArray& xml) { grava(resposta(), xml); }
  QString resposta() { return QDir(fiscal::estadofiscal().pastaretornonfse).filePath(nomebase + "-cannfse.xml"); }
  QString marca() { return QDir(fiscal::estadofiscal().pastaretornonfse).filePath(nomebase + "-cannfse.err"); }
  // The click returns only when the wait is over, and the timer runs just for that span, so the
  // fake never acts outside a cancellation.
  void cancela() {
    relogio.start();
    f->CAncelarnf->click();
    relogio.stop();
  }

  const QString nomebase = QStringLiteral("nfse_11111111000111_000050");
  // Built from nomebase, which therefore has to stay declared above it: members are initialised in
  // the order of their declaration.
  const QString nomepedido = nomebase + QStringLiteral("-ped-cannfse.xml");
  QTimer relogio;
  QStringList pedidos;
  std::function<void(int)> aoreceber;
  bool botoesligados = false;
};

// Serves for the GINFES and DSF requests too, since a reply is read by its shape and not by the
// provider asked.
const QByteArray ConfirmadaAbrasf =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><CancelarNfseResposta><Cancelamento><Confirmacao><DataHora>"
    "2015-03-17T10:20:30</DataHora></Confirmacao></Cancelamento></CancelarNfseResposta>";

TEST_F(NfseCancelaTransmissor, TheRequestGoesAgainEachCycleUntilTheReplyConfirms) {
  // The first two requests are taken without an answer, so the form has to hand the same one over
  // twice more.
  aoreceber = [this](int vez) {
    if (vez == 3) responde(ConfirmadaAbrasf);
  };
  // Enabled beforehand, so the test can tell a button switched off for the wait and then restored
  // from one that was simply off.
  f->CommandXPFree18->setEnabled(true);
  cancela();

  // The city's number in its 15-digit form and the code alone.
  ASSERT_EQ(pedidos.size(), 3);
  EXPECT_EQ(pedidos[0], pedidos[2]);
  EXPECT_TRUE(pedidos[0].contains(QStringLiteral("<Numero>201500000000045</Numero>")));
  EXPECT_TRUE(pedidos[0].contains(QStringLiteral("<CodigoCancelamento>2</CodigoCancelamento>")));
  EXPECT_TRUE(pedidos[0].contains(QStringLiteral("Id=\"pedidoCancelamento_11111111000111123456201500000000045\"")));
  // The client's folder keeps a copy of what was sent, which survives the transmitter taking the
  // original.
  EXPECT_EQ(conteudo(nacliente(nomepedido)), pedidos[0]);
  EXPECT_TRUE(cidade.chamadas.isEmpty());
  EXPECT_TRUE(certificados.chamadas.isEmpty());

  // Confirmed without a message: t(84), the row and the button; t(63) and the consult's button stay.
  EXPECT_EQ(f->texto(84), QStringLiteral("17/03/2015 10:20:30"));
  EXPECT_EQ(f->texto(63), QString());
  EXPECT_EQ(linha(), (QVariantList{true, Motivo, QDateTime(QDate(2015, 3, 17), QTime(10, 20, 30)), QVariant()}));
  EXPECT_FALSE(botoesligados);
  EXPECT_FALSE(f->CAncelarnf->isEnabled());
  EXPECT_TRUE(f->CommandXPFree18->isEnabled());
  // The form remembers the path of the reply it read.
  EXPECT_EQ(f->estado.arquivoxml, resposta());
}

TEST_F(NfseCancelaTransmissor, TheErrorMarkerIsDeletedAndTheRequestHandedOverAgain) {
  bool marcaapagada = false;
  // The first request is answered with an error marker, the second with the confirmation. The
  // marker is looked for at the moment the second request arrives, which proves that it was
  // deleted before the new attempt and not merely at the end.
  aoreceber = [&](int vez) {
    if (vez == 1) grava(marca(), "falhou");
    if (vez == 2) {
      marcaapagada = !QFile::exists(marca());
      responde(ConfirmadaAbrasf);
    }
  };
  cancela();
  EXPECT_TRUE(marcaapagada);
  EXPECT_FALSE(QFile::exists(marca()));
  EXPECT_EQ(pedidos.size(), 2);
  EXPECT_EQ(linha().value(0), true);
}

TEST_F(NfseCancelaTransmissor, WithoutAReplyTheWaitEndsAfterItsCycles) {
  h.dialogs().expectMessage(QStringLiteral("Arquivo de Retorno não encontrado\rTente Novamente!!"));
  cancela();
  // One request per cycle, and the number of cycles comes from the installation's settings, so a
  // changed setting needs no change here.
  EXPECT_EQ(pedidos.size(), common::instalacao().esperastransmissor);
  EXPECT_EQ(linha(), valida());
  EXPECT_TRUE(f->CAncelarnf->isEnabled());
  // Off before the wait, so off again after it: the buttons return to their former state and are
  // not just switched on.
  EXPECT_FALSE(f->CommandXPFree18->isEnabled());
  EXPECT_FALSE(botoesligados);
}

TEST_F(NfseCancelaTransmissor, EachProviderGetsItsRequest) {
  // Neither layout pads the note number: 2015/45 goes as it stands. The DSF lot takes the text of
  // field 83.
  const struct {
    const char* caixa;
    const char* contem;
  } casos[] = {
      {"3301900 - ITABORAI", "<NumeroNfse>2015/45</NumeroNfse>"},
      {"3509502 - CAMPINAS",
       "<Lote Id=\"lote:17/03/2015 10:20:30\"><Nota Id=\"nota:2015/45\"><InscricaoMunicipalPrestador>123456"
       "</InscricaoMunicipalPrestador><NumeroNota>2015/45</NumeroNota><CodigoVerificacao></CodigoVerificacao>"
       "<MotivoCancelamento> Serviço não prestado</MotivoCancelamento>"},
  };
  aoreceber = [this](int) { responde(ConfirmadaAbrasf); };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    pedidos.clear();
    // The confirmation left by the previous case would otherwise be waiting before the new request
    // is even taken.
    QFile::remove(resposta());
    municipio(QString::fromUtf8(c.caixa));
    f->CAncelarnf->setEnabled(true);
    cancela();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].contains(QString::fromUtf8(c.contem))) << pedidos[0].toStdString();
  }
  // After the loop the list still holds the DSF request. Its city code is the company's 6291, not
  // the 3509502 of the box.
  EXPECT_TRUE(pedidos[0].contains(QStringLiteral("<CodCidade>6291</CodCidade>")));
}

TEST_F(NfseCancelaTransmissor, ACityWithoutARequestOfOursEndsWithoutWaiting) {
  const struct {
    const char* caixa;
    const char* mensagem;  // nullptr: nothing shown
    bool pergunta;
    int provedor;
  } casos[] = {
      {"3550308 - SAO PAULO", "Ainda Não implementado para este web services!!", true, 0},
      {"9999999 - NENHUMA", "A tabela de Webservices esta Vazia!!", false, 0},
      {"1100015 - ALTA FLORESTA", nullptr, false, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    // Put back to 0 each time, because the null provider leaves a 4 here that the next check would
    // otherwise find.
    common::empresa().provedornfse = 0;
    municipio(QString::fromUtf8(c.caixa));
    if (c.mensagem && c.pergunta) h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    if (c.mensagem && !c.pergunta) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    // The clock moves only in the fake's turns, so an unchanged time proves that the form ended
    // without entering the wait.
    const qint64 antes = h.clock().msecs();
    cancela();
    EXPECT_EQ(h.clock().msecs(), antes);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_FALSE(QFile::exists(nacliente(nomepedido)));
    EXPECT_EQ(linha(), valida());
    EXPECT_EQ(common::empresa().provedornfse, c.provedor);
  }
}

TEST_F(NfseCancelaTransmissor, ARefusingReplyTellsTheCitysErrorAndRecordsNothing) {
  const struct {
    const char* nome;
    QByteArray resposta;
    // With an ABRASF error the city's message comes first and the general failure after it. Code,
    // message and correction are joined by carriage returns, so an empty correction leaves one at
    // the end: "Erro:E79\rJa cancelada\r".
    QStringList caixas;  // the boxes shown, in order
    bool log;            // the failure's log opened
  } casos[] = {
      {"ABRASF message",
       "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E79</Codigo><Mensagem>Ja cancelada"
       "</Mensagem></MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
       {"Erro:E79\rJa cancelada\r", Recusada},
       true},
      {"a date that is none", "<CancelarNfseResposta><DataHora>ontem</DataHora></CancelarNfseResposta>", {Recusada}, true},
      {"ns5 error",
       "<ns5:R xmlns:ns5=\"y\"><ns5:Codigo>E4</ns5:Codigo><ns5:Mensagem>Inexistente</ns5:Mensagem><ns5:Correcao>Confira"
       "</ns5:Correcao></ns5:R>",
       {"Erro:E4\rInexistente\rConfira"},
       false},
      {"a document type",
       "<!DOCTYPE d [<!ENTITY e \"x\">]><CancelarNfseResposta><DataHora>&e;</DataHora></CancelarNfseResposta>",
       {"Houve erro na recepção do Lote Verifique o XML de retorno!!"},
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    pedidos.clear();
    QFile::remove(resposta());
    aoreceber = [&](int) { responde(c.resposta); };
    for (const QString& caixa : c.caixas) {
      // The unreadable reply is told in a box of another kind than the rest, and each kind has its
      // own expectation.
      if (caixa.startsWith(QLatin1String("Houve")))
        h.dialogs().expectMessage(caixa);
      else
        h.dialogs().expectQuestion(caixa);
    }
    // The list of opened documents grows over the cases, so each case counts from where it
    // started.
    const qsizetype abertos = h.shell().documents().size();
    f->CAncelarnf->setEnabled(true);
    cancela();
    EXPECT_EQ(linha(), valida());
    EXPECT_EQ(f->texto(84), QString());
    EXPECT_EQ(h.shell().documents().size() - abertos, c.log ? 1 : 0);
    if (c.log) {
      EXPECT_EQ(h.shell().documents().last(), nacliente(QStringLiteral("Lote_000050-ErrCan.TXT")));
    }
  }
}

TEST_F(NfseCancelaTransmissor, ASecondStartWhileWaitingIsRefused) {
  // Runs inside the first cancellation's wait, so this is a true second entry into the handler. It
  // has to return false at once, send nothing and leave the first wait able to finish.
  aoreceber = [this](int vez) {
    if (vez == 1) {
      // The user presses the button's handler again during the wait.
      EXPECT_FALSE(f->cancelanfse());
      responde(ConfirmadaAbrasf);
    }
  };
  cancela();
  EXPECT_EQ(pedidos.size(), 1);
  // Both starts are counted, the refused one included, while only one request went out.
  EXPECT_EQ(iniciadas.count(QStringLiteral("cancelanfse")), 2);
  EXPECT_EQ(linha().value(0), true);
}

}  // namespace
