// The note form's NF-e transmission: the signed batch sent and what each
// reception status records, the batch's result and what each status
// records and keeps, and the emission actions around them.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "common/fixed_fields.h"
#include "common/installation.h"
#include "common/rpause.h"
#include "common/setting_files.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/nfe_exemplo.h"
#include "fiscal/transmissao_record.h"
#include "pedidos_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/fiscal/esquema_nfe.h"
#include "platform/fiscal/nfe/certificado.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/fiscal/pki_teste.h"
#include "platform/fiscal/stub_sefaz.h"
#include "platform/numbered_error.h"
#include "platform/ui/widgets/floating_panel.h"
#include "security/rights.h"
#include "transmissor_roteiro.h"
#include "support/final_rows.h"

namespace {

const QString Numero = QStringLiteral("000123");
const QString Pedido = QStringLiteral("00042-0001");
const QString Cpf = QStringLiteral("12345678909");
// The digits hold the default company's CNPJ, 11111111000111, and the number 123, in keeping with
// the row that prepara writes. The files' names are built on this key.
const QString Chave = QStringLiteral("35240311111111000111550010000001231876543210");
const QString Recibo = QStringLiteral("351000000000001");
const QString Outra = QStringLiteral("22.222.222/0001-22");
const QString TituloLog = QStringLiteral("Informe o arquivo para gravar o log de erro");

// The whole text of the log question. The scripted dialogs compare it exactly, carriage returns
// included, so a change of the form's wording fails each case that asks for a log.
QString pergunta(int status, const QString& mensagem) {
  return QStringLiteral("Descrição do erro: \r\r%1-%2\r\rDeseja gravar o log de erro?").arg(status).arg(mensagem);
}

QString conteudo(const QString& caminho) {
  QFile a(caminho);
  if (!a.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
  return QString::fromUtf8(a.readAll());
}

// The signed note's signature passes xmlsec1 against the test PKI's CA.
void verificaassinatura(const QString& arquivo) {
  QProcess xmlsec;
  // Without a schema the XML parser does not know that Id is an identifier. --id-attr names it for
  // infNFe, so that the signature's reference to "#NFe..." can be resolved.
  xmlsec.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                           QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"),
                                           QStringLiteral("--trusted-pem"), testnfe::pki().ca, arquivo});
  // A failed assertion leaves only this function; the calling test goes on to its next line.
  ASSERT_TRUE(xmlsec.waitForFinished(30000));
  EXPECT_EQ(xmlsec.exitCode(), 0) << xmlsec.readAllStandardError().constData();
}

// What the log question is to meet: Nenhuma expects no question at all, Nao a refusal, and Sim a
// consent followed by the dialog that names the file.
enum Resposta { Nenhuma, Sim, Nao };

// The component that talks to the authority is replaced by a script. A test sets the answers, runs
// assinaenvianfe or bautoriza on the form, and then compares four things: the calls the script
// recorded, the header row, the form's fields and the files in the client's folder.
class Transmissao : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    // An authorisation writes the note's number into its quote, so the table of sent quotes has to
    // exist.
    testsupport::installProgramTables({{"ORCAMENTOS", "ORCAMENTOS ENVIADOS"}});
    prepara(3);
  }

  // The form of the type with a generated note: its number, quote, key,
  // certificate, authoriser, stored header row and file.
  void prepara(int modo) {
    // All three header tables are emptied, so that a test calling prepara for each case finds only
    // the row made below.
    testsupport::escrevefinais(bnc().database(), [&] {
      for (const char* tabela : {"NOTAS", "NOTAS1", "NFCE"})
        bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
    });
    abre(modo);
    // A fresh script drops the calls and answers of the case before, which is why the tests can
    // expect exactly one call in each. The form was opened just above, so it is given the factory
    // again.
    roteiro = {};
    f->componentenfe = roteiro.fabrica();
    f->escreve(11, Numero);
    f->escreve(0, Pedido);
    f->escreve(44, Chave);
    f->escreve(43, QStringLiteral("empresa.pfx"));
    f->Text13[0]->setText(Cpf);
    f->cbws->addItem(QStringLiteral("SVRS"));
    f->cbws->setCurrentText(QStringLiteral("SVRS"));
    // Type 4 gets no header row here; the service test inserts its own.
    if (modo == 3 || modo == 5) nota(modo == 3 ? "NOTAS" : "NFCE", Numero, true, Pedido);
    pasta = fiscal::pastadocliente(fiscal::estadofiscal().pastanfe, modo, Pedido, Cpf);
    ASSERT_FALSE(pasta.isEmpty());
    QDir().mkpath(pasta);
    arquivo = QDir(pasta).filePath(Chave + (modo == 5 ? QStringLiteral("-nfce.XML") : QStringLiteral("-nfe.XML")));
    // The accented letters are there on purpose: a file written or read in the wrong encoding
    // would no longer compare equal. The readers trim the text, so a line end at the end of the
    // file makes no difference.
    ASSERT_TRUE(fiscal::SALVA_NF(QStringLiteral("<NFe>Extintor de ação</NFe>"), arquivo));
    // 1 is production and 2 homologation. It is set again at each call, so a case that needs
    // another environment must set it after prepara.
    fiscal::estadofiscal().ambiente = 1;
  }
  // The name is the key plus a suffix that depends on the type. It always uses the constant Chave,
  // so a test that writes another key into t(44) has to build the path itself.
  QString assinado(int modo = 3) {
    return QDir(pasta).filePath(Chave + (modo == 5 ? QStringLiteral("-nfce_assinado.XML") : QStringLiteral("-nfe_assinado.XML")));
  }
  QString proc() { return QDir(pasta).filePath(Chave + QStringLiteral("-procNFe.XML")); }
  // Reads the row by its CNPJ, so a test can look at the company that really owns the note.
  // Without a row the list comes back empty, and a caller that indexes it needs the row to exist.
  QVariantList linha(const QString& tabela, const QString& colunas, const QString& cnpj = QStringLiteral("11.111.111/0001-11")) {
    const db::RecordSet rs = bnc().query(QStringLiteral("SELECT %1 FROM [%2] WHERE cnpj = ?").arg(colunas, tabela), {cnpj});
    QVariantList v;
    if (rs.count() == 0) return v;
    // The commas tell how many columns to read: "assinada, TRANSMITIDA, PROTOCOLO" has two, so
    // three values. An expression with a comma of its own would be counted as two columns.
    for (int i = 0; i < colunas.count(u',') + 1; ++i) v << rs.value(i);
    return v;
  }
  void responde(const QString& membro, const testnfe::RespostaComponente& r) { roteiro.responde(membro, r); }
  // The log question answered; Yes writes the log where the dialog says.
  void respondelog(Resposta r, int status, const QString& mensagem) {
    if (r == Nenhuma) return;
    // The order matters, as the dialogs are met in this sequence: the question first, then, only
    // after a Yes, the file dialog.
    h.dialogs().expectQuestion(pergunta(status, mensagem)).answer(r == Sim ? ui::vbYes : ui::vbNo);
    if (r == Sim) h.dialogs().expectFile(TituloLog).answer(QDir(h.dataFolder()).filePath(QStringLiteral("log.txt")));
  }

  testnfe::Roteiro roteiro;
  QString pasta;
  QString arquivo;
};

// --- The signed batch -----------------------------------------------------------

TEST_F(Transmissao, EachReceptionStatusRecordsWhatItMeans) {
  // 103 means the batch was received: the row gets its receipt and the transmitted mark, and in
  // production the signed mark as well. 108 and 109 tell the user to consider contingency and
  // record nothing. A rejection or a failure of the connection asks about the log and leaves the
  // row as it was. Only the component's own failures set falhaenvionfe to 1; a rejection is an
  // answer and counts as a send that worked.
  const struct {
    const char* nome;
    int status;
    int ambiente;
    bool outraempresa;  // the note's row is another company's
    Resposta resposta;
    const char* mensagem;  // the information box, if any
    QVariantList linha;    // assinada, TRANSMITIDA, PROTOCOLO of the row
    bool transmitida;      // "Transmitida" ticked, Danfe enabled
    bool painel;           // vbact still shown
    int falha;
  } casos[] = {
      {"103 in production", 103, 1, false, Nenhuma, nullptr, {true, true, Recibo}, true, false, 0},
      {"103 in homologation", 103, 2, false, Nenhuma, nullptr, {QVariant(), true, Recibo}, true, false, 0},
      {"103 without the note's row", 103, 1, true, Nenhuma, nullptr, {QVariant(), QVariant(), QVariant()}, true, false, 0},
      {"108",
       108,
       1,
       false,
       Nenhuma,
       "108-fora\r\rO Web Service com problemas de recepção, adote o processo de contingência se a emissão da NF-e for "
       "urgente.351000000000001",
       {QVariant(), QVariant(), QVariant()},
       false,
       false,
       0},
      {"109",
       109,
       1,
       false,
       Nenhuma,
       "109-fora\r\rO Web Service com problemas de recepção, adote o processo de contingência se a emissão da NF-e for "
       "urgente.351000000000001",
       {QVariant(), QVariant(), QVariant()},
       false,
       false,
       0},
      {"a rejection, log wanted", 225, 1, false, Sim, nullptr, {QVariant(), QVariant(), QVariant()}, false, false, 0},
      {"a rejection, no log", 225, 1, false, Nao, nullptr, {QVariant(), QVariant(), QVariant()}, false, true, 0},
      {"no server", nfe::ConexaoFalhou, 1, false, Nao, nullptr, {QVariant(), QVariant(), QVariant()}, false, true, 1},
      {"untrusted server",
       nfe::ServidorNaoConfiavel,
       1,
       false,
       Nao,
       nullptr,
       {QVariant(), QVariant(), QVariant()},
       false,
       true,
       1},
      {"timeout, log wanted", nfe::TempoEsgotado, 1, false, Sim, nullptr, {QVariant(), QVariant(), QVariant()}, false, true, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(3);
    if (c.outraempresa) {
      // The table holds the one row made by prepara, so no WHERE is needed to move it to the other
      // company.
      bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = ?"), {Outra});
      common::empresa().numeroempresas = 2;
    }
    fiscal::estadofiscal().ambiente = c.ambiente;
    // The same receipt, return and signed text are given with every status, so what differs
    // between the cases is the form's reading of the status. That is also why t(45) shows the
    // receipt even after a rejection.
    testnfe::RespostaComponente r;
    r.status = c.status;
    r.mensagem = QStringLiteral("fora");
    r.recibo = Recibo;
    r.retorno = QStringLiteral("<retEnviNFe/>");
    r.resultado = QStringLiteral("<NFe>assinada ção</NFe>");
    responde(QStringLiteral("EnviaLoteNFe2G"), r);
    respondelog(c.resposta, c.status, QStringLiteral("fora"));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    // The panel is shown first; a panel already hidden would satisfy the cases that expect it
    // gone.
    f->vbact->show();
    f->estado.falhaenvionfe = 1;  // a former send's failure

    f->assinaenvianfe();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // An assertion, since the next line takes the first call.
    ASSERT_EQ(roteiro.chamadas.size(), 1);
    const auto& e = roteiro.chamadas[0].entradas;
    EXPECT_EQ(e[QStringLiteral("xml")].trimmed(), QStringLiteral("<NFe>Extintor de ação</NFe>"));
    EXPECT_EQ(e[QStringLiteral("versao")], QStringLiteral("4.00"));
    EXPECT_EQ(e[QStringLiteral("autorizador")], QStringLiteral("SVRS"));
    EXPECT_EQ(e[QStringLiteral("certificado")], QStringLiteral("empresa.pfx"));
    // The row is read under the CNPJ that owns it. For the other company's row this shows that
    // nothing was written, although the form itself ticks "Transmitida".
    EXPECT_EQ(linha(QStringLiteral("NOTAS"), QStringLiteral("assinada, TRANSMITIDA, PROTOCOLO"),
                    c.outraempresa ? Outra : QStringLiteral("11.111.111/0001-11")),
              c.linha);
    EXPECT_EQ(f->Check1[2]->isChecked(), c.transmitida);
    EXPECT_EQ(f->idanfe->isEnabled(), c.transmitida);
    EXPECT_EQ(f->vbact->isVisible(), c.painel);
    EXPECT_EQ(f->estado.falhaenvionfe, c.falha);
    EXPECT_EQ(f->texto(45), Recibo);
    EXPECT_EQ(f->Text3->toPlainText(), QStringLiteral("<retEnviNFe/>"));
    // The signed document whatever the status, as UTF-8.
    EXPECT_EQ(conteudo(assinado()).trimmed(), QStringLiteral("<NFe>assinada ção</NFe>"));
    EXPECT_EQ(f->estado.arquivoxml, assinado());
    EXPECT_EQ(QFile::exists(QDir(h.dataFolder()).filePath(QStringLiteral("log.txt"))), c.resposta == Sim);
    // The file has the same name in each case, so one left here would make the next check for its
    // absence fail.
    QFile::remove(QDir(h.dataFolder()).filePath(QStringLiteral("log.txt")));
    // The company's data are shared by the whole program and would follow into the next case.
    common::empresa().numeroempresas = 0;
  }
}

TEST_F(Transmissao, AnNfceIsSignedAndSentFromItsConsumersFolder) {
  prepara(5);
  testnfe::RespostaComponente r;
  r.status = 103;
  r.recibo = Recibo;
  r.resultado = QStringLiteral("<NFe>nfce</NFe>");
  responde(QStringLiteral("EnviaLoteNFe2G"), r);
  f->assinaenvianfe();
  // One call only: in the batch the component signs and sends together, unlike the synchronous
  // road, which asks for the signature first.
  EXPECT_EQ(roteiro.membros(), QStringList{"EnviaLoteNFe2G"});
  // A consumer's note is filed by the CPF typed on the form, not by its quote.
  EXPECT_TRUE(pasta.endsWith(QStringLiteral("cliente-") + Cpf));
  EXPECT_EQ(conteudo(assinado(5)).trimmed(), QStringLiteral("<NFe>nfce</NFe>"));
  EXPECT_EQ(linha(QStringLiteral("NFCE"), QStringLiteral("TRANSMITIDA, PROTOCOLO")), (QVariantList{true, Recibo}));
}

TEST_F(Transmissao, NothingIsSentWithoutTheGeneratedFile) {
  // Removes the file that prepara wrote. The send then stops at its message, which names the full
  // path, before the component is called or a signed file is made.
  QFile::remove(arquivo);
  h.dialogs().expectMessage(QStringLiteral("O Arquivo ") + arquivo + QStringLiteral(" Não foi Gerado.."));
  f->assinaenvianfe();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
  EXPECT_FALSE(QFile::exists(assinado()));
}

// --- The synchronous authorisation ------------------------------------------------

class Sincrona : public Transmissao {
 protected:
  void SetUp() override {
    Transmissao::SetUp();
    // The first day on which production goes synchronously, as the table of days below shows, so
    // these tests take that road unless they move the clock.
    h.clock().setNow(QDateTime(QDate(2027, 4, 5), QTime(10, 0)));
    // The second flag says that the note's nature makes receivables. With it set, and the day
    // boxes empty, a note that is refused drops one instalment, "apagaconta 1".
    f->estado.flagsnatureza = {true, true};
  }
  // The signature brings only a document; the verdict comes in the second answer.
  static testnfe::RespostaComponente assinatura() {
    testnfe::RespostaComponente r;
    r.resultado = QStringLiteral("<NFe>assinada ção</NFe>");
    return r;
  }
  // Builds the authority's answer for a status. Only 100, 150 and 302 bring a protocol, a date and
  // the processed document. The others leave them empty, as a rejected note has none of them, and
  // the form then has nothing to put into t(45) or into a procNFe.
  static testnfe::RespostaComponente veredito(int status) {
    testnfe::RespostaComponente r;
    r.status = status;
    r.mensagem = QStringLiteral("motivo");
    r.dados = QStringLiteral("<enviNFe/>");
    r.retorno = QStringLiteral("<retEnviNFe/>");
    if (status == 100 || status == 150 || status == 302) {
      r.protocolo = QStringLiteral("135270000000001");
      r.datahora = QStringLiteral("2027-04-05T10:00:02-03:00");
      r.resultado = QStringLiteral("<nfeProc>ção</nfeProc>");
    }
    return r;
  }
  // No value means that no note is kept under the key; otherwise it is the signed text waiting for
  // a verdict.
  std::optional<QString> pendente() { return fiscal::autorizacaopendente(bnc(), Chave); }
};

// The day of the environment and model (the settings' dates) chooses the
// request: the batch before it, the note alone and synchronously from it;
// a batch the authority refuses with 129 goes synchronously at once.
TEST_F(Sincrona, TheDayOfTheEnvironmentAndModelChoosesTheRequest) {
  // Homologation changes on 1 February 2027 and production on 5 April. Each date is tried from
  // both sides: the eve sends the batch, the day itself signs and authorises alone. The last row
  // is the eve with a batch refused by 129, where the form goes on to the synchronous request
  // within the same send and does not wait for another click.
  const struct {
    int ambiente, modo;
    QDate dia;
    int lote;  // the batch's answer; 0: no batch
    QStringList membros;
  } casos[] = {
      {2, 3, QDate(2027, 1, 31), 103, {"EnviaLoteNFe2G"}},
      {2, 3, QDate(2027, 2, 1), 0, {"AssinaNFe2G", "AutorizaNFe2G"}},
      {1, 3, QDate(2027, 4, 4), 103, {"EnviaLoteNFe2G"}},
      {1, 3, QDate(2027, 4, 5), 0, {"AssinaNFe2G", "AutorizaNFe2G"}},
      {1, 5, QDate(2027, 4, 5), 0, {"AssinaNFe2G", "AutorizaNFe2G"}},
      {2, 5, QDate(2027, 1, 31), 103, {"EnviaLoteNFe2G"}},
      {1, 3, QDate(2027, 4, 4), 129, {"EnviaLoteNFe2G", "AssinaNFe2G", "AutorizaNFe2G"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.ambiente).arg(c.modo).arg(c.dia.toString()).arg(c.lote).toStdString());
    prepara(c.modo);
    fiscal::estadofiscal().ambiente = c.ambiente;
    // One minute before midnight, so the eve is tried at its very end: the day alone decides.
    h.clock().setNow(QDateTime(c.dia, QTime(23, 59)));
    if (c.lote) {
      testnfe::RespostaComponente r;
      r.status = c.lote;
      // Only a received batch has a receipt; a batch refused with 129 has nothing to fetch later.
      r.recibo = c.lote == 103 ? Recibo : QString();
      responde(QStringLiteral("EnviaLoteNFe2G"), r);
    }
    // Both synchronous answers are scripted even where the batch is expected. Which requests were
    // really made is read from the list of members below.
    responde(QStringLiteral("AssinaNFe2G"), assinatura());
    responde(QStringLiteral("AutorizaNFe2G"), veredito(100));
    f->assinaenvianfe();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(roteiro.membros(), c.membros);
    // True when the verdict came in the answer itself, which leaves no receipt to fetch.
    EXPECT_EQ(f->estado.respostasincrona, c.membros.last() == QLatin1String("AutorizaNFe2G"));
  }
}

TEST_F(Sincrona, EachSynchronousAnswerRecordsWhatItMeans) {
  const QString autorizacao = QStringLiteral("135270000000001 05/04/2027 10:00:02");
  // A denial is recorded with its reason, and its protocol and date are joined without a space,
  // unlike in an authorisation.
  const QString denegada = QStringLiteral(" Denegada:Irregularidade fiscal do destinatário 135270000000001") +
                           QStringLiteral("05/04/2027 10:00:02");
  const QString duplicidade = QStringLiteral("Atenção: NF-e em duplicidade!");
  // The cases fall into three groups. A verdict (100, 150, 302, 225) ends the matter, and the kept
  // note is dropped. With no verdict (a lost answer, or nothing sent) the signed note stays kept
  // and falhaenvionfe becomes 1. The duplicates, 204 of other content and 539, record nothing, but
  // they do not drop the receivables as a rejection does.
  const struct {
    const char* nome;
    testnfe::RespostaComponente resposta;
    Resposta log;
    const char* caixa;    // the message told, in part
    QVariantList linha;   // assinada, TRANSMITIDA, PROTOCOLO, autorizacao
    QString t45;
    bool pendente;        // the signed note still kept for the next send
    int falha;
    bool sincrona;        // no receipt to fetch
    bool apagaconta, procnfe;
  } casos[] = {
      {"authorised", veredito(100), Nenhuma, nullptr, {true, true, QStringLiteral("135270000000001"), autorizacao},
       QStringLiteral("135270000000001"), false, 0, true, false, true},
      {"authorised late", veredito(150), Nenhuma, nullptr, {true, true, QStringLiteral("135270000000001"), autorizacao},
       QStringLiteral("135270000000001"), false, 0, true, false, true},
      {"denied", veredito(302), Nao, nullptr, {true, true, QStringLiteral("135270000000001"), denegada},
       QStringLiteral("135270000000001"), false, 0, true, true, true},
      {"rejected", veredito(225), Nao, nullptr, {QVariant(), QVariant(), QVariant(), QVariant()}, QString(), false, 0, true,
       true, false},
      {"the answer lost",
       [] {
         // A timeout with talvezrecebida means that the request may have arrived. The user is told
         // so and not asked about a log, and the signed note is kept because the next send needs
         // it.
         testnfe::RespostaComponente r = veredito(nfe::TempoEsgotado);
         r.talvezrecebida = true;
         return r;
       }(),
       Nenhuma, "A SEFAZ pode ter recebido esta nota", {QVariant(), QVariant(), QVariant(), QVariant()}, QString(), true, 1,
       false, false, false},
      {"a duplicate of another content",
       [] {
         // The status alone does not choose the message: outroconteudo says that what the
         // authority holds under this key was signed with another content.
         testnfe::RespostaComponente r = veredito(204);
         r.outroconteudo = true;
         return r;
       }(),
       Nenhuma, "uma nota de outro conteúdo assinado", {QVariant(), QVariant(), QVariant(), QVariant()}, QString(), false, 0,
       true, false, false},
      {"another note of the number", veredito(539), Nenhuma, "sob outra chave de acesso",
       {QVariant(), QVariant(), QVariant(), QVariant()}, QString(), false, 0, true, false, false},
      {"taken for its receipt",
       [] {
         // The authority took the single note as a batch and gave a receipt. It is recorded as the
         // batch road would: transmitted, with the receipt as PROTOCOLO and no authorisation.
         // respostasincrona is false, since the result has yet to be fetched.
         testnfe::RespostaComponente r = veredito(103);
         r.recibo = Recibo;
         return r;
       }(),
       Nenhuma, nullptr, {true, true, Recibo, QVariant()}, Recibo, false, 0, false, false, false},
      {"nothing went", veredito(nfe::SemEndereco), Nao, nullptr, {QVariant(), QVariant(), QVariant(), QVariant()}, QString(),
       true, 1, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(3);
    h.clock().setNow(QDateTime(QDate(2027, 4, 5), QTime(10, 0)));
    // The quote is made anew, so its [nota produtos] is empty and the number found there later was
    // written by this case.
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
    insere(key(QStringLiteral("BNC7")), QStringLiteral("ORCAMENTOS ENVIADOS"), {{QStringLiteral("CODIGO"), Pedido}});
    // A note kept by an earlier case, such as the lost answer, would be sent again as it was,
    // without AssinaNFe2G, and the expected calls would not match.
    fiscal::apagaautorizacaopendente(bnc(), Chave);
    responde(QStringLiteral("AssinaNFe2G"), assinatura());
    responde(QStringLiteral("AutorizaNFe2G"), c.resposta);
    // The signed note is on file and kept before the request leaves.
    roteiro.aochamar = [this](const testnfe::ChamadaComponente& chamada) {
      // The hook runs for the signature as well, when there is neither a signed file nor a kept
      // note to check yet.
      if (chamada.membro != QLatin1String("AutorizaNFe2G")) return;
      EXPECT_EQ(conteudo(assinado()).trimmed(), QStringLiteral("<NFe>assinada ção</NFe>"));
      EXPECT_EQ(pendente(), QStringLiteral("<NFe>assinada ção</NFe>"));
      EXPECT_EQ(chamada.entradas.value(QStringLiteral("xml")), QStringLiteral("<NFe>assinada ção</NFe>"));
      // "0" says that this note was never asked about before, so it can be sent without first
      // querying its key.
      EXPECT_EQ(chamada.entradas.value(QStringLiteral("talvezrecebida")), QStringLiteral("0"));
    };
    respondelog(c.log, c.resposta.status, QStringLiteral("motivo"));
    // Only a part of each message is in the table, hence the looser comparison.
    if (c.caixa) h.dialogs().expectMessage(QString::fromUtf8(c.caixa), ui::ScriptedDialogs::Contains);
    iniciadas.clear();

    f->assinaenvianfe();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Both kinds of duplicate are told under one title; only the text tells them apart.
    if (c.resposta.outroconteudo || c.resposta.status == 539) {
      EXPECT_EQ(h.dialogs().shown().last().title, duplicidade);
    }
    EXPECT_EQ(roteiro.membros(), (QStringList{"AssinaNFe2G", "AutorizaNFe2G"}));
    const QVariantList l = linha(QStringLiteral("NOTAS"), QStringLiteral("assinada, TRANSMITIDA, PROTOCOLO, autorizacao"));
    // Compared as text, so that a null column and an empty one count alike.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l[i].toString(), c.linha[i].toString()) << i;
    EXPECT_EQ(f->texto(45), c.t45);
    EXPECT_EQ(f->Check1[2]->isChecked(), !c.linha[1].isNull());
    EXPECT_EQ(pendente().has_value(), c.pendente);
    EXPECT_EQ(f->estado.falhaenvionfe, c.falha);
    EXPECT_EQ(f->estado.respostasincrona, c.sincrona);
    // The day boxes are empty, which counts as one instalment, hence the 1.
    EXPECT_EQ(iniciadas.contains(QStringLiteral("apagaconta 1")), c.apagaconta) << iniciadas.join(u',').toStdString();
    EXPECT_EQ(QFile::exists(proc()), c.procnfe);
    if (c.resposta.status == 100) {
      EXPECT_EQ(f->texto(46), autorizacao);
      EXPECT_EQ(conteudo(proc()).trimmed(), QStringLiteral("<nfeProc>ção</nfeProc>"));
      // An authorisation marks the quote with the number of the note made from it.
      EXPECT_EQ(key(QStringLiteral("BNC7"))
                    .scalar(QStringLiteral("SELECT [nota produtos] FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {Pedido})
                    .toString(),
                Numero);
    }
    // The key and the folder are the same in each case, so a procNFe left here would pass for the
    // next one's.
    QFile::remove(proc());
    roteiro.aochamar = nullptr;
  }
}

// A note asked before without a verdict goes again as it went: not
// signed anew, asked about by its key first, whatever the file now holds.
TEST_F(Sincrona, APendingNoteGoesAgainAsItWentAskedByItsKeyFirst) {
  // The kept text differs from what prepara put in the file, so the request shows which of the two
  // was sent.
  fiscal::guardaautorizacaopendente(bnc(), Chave, QStringLiteral("<NFe>como foi</NFe>"));
  // Without the file a new note would stop at "Não foi Gerado"; a kept one does not need it.
  QFile::remove(arquivo);
  responde(QStringLiteral("AutorizaNFe2G"), veredito(100));
  f->assinaenvianfe();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  ASSERT_EQ(roteiro.membros(), QStringList{"AutorizaNFe2G"});
  EXPECT_EQ(roteiro.chamadas[0].entradas.value(QStringLiteral("xml")), QStringLiteral("<NFe>como foi</NFe>"));
  // "1" makes the component ask about the key before it sends anything, as the authority may
  // already hold this note.
  EXPECT_EQ(roteiro.chamadas[0].entradas.value(QStringLiteral("talvezrecebida")), QStringLiteral("1"));
  // The verdict settles the note, and it is no longer kept.
  EXPECT_FALSE(pendente());
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao"))[0].toString(),
            QStringLiteral("135270000000001 05/04/2027 10:00:02"));
}

// The form's road with the real component and the stub as the authority:
// one request authorises; an answer lost is recovered by the key at once
// with one authorisation; one whose query is lost too leaves the note
// kept, and the next send only asks by the key.
TEST_F(Sincrona, TheRealComponentAuthorisesAloneAndRecoversALostAnswerByTheKey) {
  TESTNFE_PKI_PRONTA();
  // The certificate's validity is read on this station's clock, and the
  // note goes synchronously on any day the machine has.
  h.clock().setNow(QDateTime::currentDateTime());
  // No WHERE: the date changes for each environment and model, so whatever the day on this
  // machine, the note goes alone.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE [AUTORIZACAO SINCRONA] SET DESDE = ?"), {QDate(2000, 1, 1)});
  // The key of the example note, not the constant Chave. It goes into t(44) and into the file
  // names, where the form looks for the note.
  const QString chave = QStringLiteral("35260711222333000181550010000012341876543213");
  const QString certificados = fiscal::estadofiscal().pastacertificado;
  QDir().mkpath(certificados);
  QFile::copy(testnfe::pki().cliente, QDir(certificados).filePath(QStringLiteral("empresa.pfx")));
  // The factory copies the folder's path and makes a new component at each call, so it does not
  // depend on this block's variables.
  f->componentenfe = [certificados] {
    nfe::Configuracao c;
    c.pastacertificado = certificados;
    return std::make_unique<nfe::Util>(c);
  };
  // The folder holds a single certificate, so entry 0 is the one copied above. The popup and the
  // password are met in this order.
  h.dialogs().expectPopup().answer(0);
  h.dialogs().expectPassword({}).answer(testnfe::pki().senha);
  // The certificate is opened once, before the loop. The cases build other components but script
  // no password, so they rely on the run remembering the certificate it opened.
  const QString escolhido = f->escolhecertificado();
  ASSERT_TRUE(f->estado.certificadook);

  // With nothing lost one request is enough. With its answer lost, the same send asks by the key
  // and finishes. With the query lost too, the first send ends without a verdict, and the second
  // must show NFeConsultaProtocolo4 alone: a second NFeAutorizacao4 would ask to authorise the
  // note twice.
  const struct {
    const char* nome;
    QStringList perdidos;  // the services whose next answer is lost
    QStringList primeira, segunda;  // the services asked by the first send, by a second
  } casos[] = {
      {"one request", {}, {"NFeAutorizacao4"}, {}},
      {"the answer lost", {"NFeAutorizacao4"}, {"NFeAutorizacao4", "NFeConsultaProtocolo4"}, {}},
      {"the answer and its query lost",
       {"NFeAutorizacao4", "NFeConsultaProtocolo4"},
       {"NFeAutorizacao4", "NFeConsultaProtocolo4"},
       {"NFeConsultaProtocolo4"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(3);
    // prepara has just written its own certificate name and key, so both are replaced by those of
    // the real note.
    f->escreve(43, escolhido);
    f->escreve(44, chave);
    // A new authority for each case, so no note authorised earlier is known to it. Its date, 6
    // April 2027, is the one expected in the authorisation below and does not depend on the
    // machine's clock.
    testnfe::StubSefaz stub{testnfe::StubSefaz::Autoridade{QDate(2027, 4, 6)}};
    TESTNFE_STUB_PRONTO(stub);
    nfe::Configuracao cfg = testnfe::configuracaostub(stub);
    cfg.pastacertificado = certificados;
    f->componentenfe = [cfg] { return std::make_unique<nfe::Util>(cfg); };
    ASSERT_TRUE(fiscal::SALVA_NF(QString::fromUtf8(testnfe::nfeexemplo()), QDir(pasta).filePath(chave + QStringLiteral("-nfe.XML"))));
    // Each name loses one answer, the next one of that service, so the second send is answered.
    for (const QString& s : c.perdidos) stub.perde(s);
    // Names the services asked from a position on. The second send is thus read apart from the
    // first, though the stub's list goes on growing.
    const auto servicos = [&stub](qsizetype desde) {
      QStringList r;
      const auto recebidos = stub.recebidos();
      for (qsizetype i = desde; i < recebidos.size(); ++i) r << recebidos[i].servico;
      return r.join(u',');
    };
    const bool segunda = !c.segunda.isEmpty();
    if (segunda)
      h.dialogs().expectMessage(QStringLiteral("A SEFAZ pode ter recebido esta nota"), ui::ScriptedDialogs::Contains);
    f->assinaenvianfe();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(servicos(0), c.primeira.join(u','));
    if (segunda) {
      // The first send ended in doubt: it counts as a failure, the signed note is kept and the row
      // has no authorisation yet.
      EXPECT_EQ(f->estado.falhaenvionfe, 1);
      EXPECT_TRUE(fiscal::autorizacaopendente(bnc(), chave));
      EXPECT_TRUE(linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao"))[0].isNull());
      const qsizetype antes = stub.recebidos().size();
      f->assinaenvianfe();
      EXPECT_TRUE(h.dialogs().verifyAllConsumed());
      EXPECT_EQ(servicos(antes), c.segunda.join(u','));
    }
    EXPECT_EQ(f->estado.falhaenvionfe, 0);
    EXPECT_FALSE(fiscal::autorizacaopendente(bnc(), chave));
    const QVariantList l = linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao, TRANSMITIDA, PROTOCOLO"));
    // The authorisation begins with the very protocol stored in PROTOCOLO, followed by the
    // authority's date. The protocol's number is the stub's own, so only its 15 digits are
    // checked.
    EXPECT_TRUE(l[0].toString().startsWith(l[2].toString() + QStringLiteral(" 06/04/2027 10:00:00"))) << qPrintable(l[0].toString());
    EXPECT_EQ(l[1].toBool(), true);
    EXPECT_EQ(l[2].toString().size(), 15);
    // The stub judges each request it receives and gives its reason, so a malformed one fails here
    // even if it was answered.
    for (const auto& r : stub.recebidos()) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
    const QString assinado = QDir(pasta).filePath(chave + QStringLiteral("-nfe_assinado.XML"));
    verificaassinatura(assinado);
    QFile procnfe(QDir(pasta).filePath(chave + QStringLiteral("-procNFe.XML")));
    ASSERT_TRUE(procnfe.open(QIODevice::ReadOnly));
    const QByteArray proc = procnfe.readAll();
    QString erros;
    EXPECT_TRUE(testnfe::validacontra(proc, QStringLiteral("procNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
    // The signed note has to be inside the procNFe character for character. Writing it out anew
    // could change what was signed.
    EXPECT_TRUE(proc.contains(conteudo(assinado).trimmed().toUtf8()));
  }
  // The opened certificates belong to the run and not to the form; forgetting them makes a later
  // test open its own.
  nfe::Certificados::daexecucao().esquecetodos();
}

// --- The batch's result ------------------------------------------------------------

class TransmissaoResultado : public Transmissao {
 protected:
  // The note sent: its signed file and receipt, a nature making receivables.
  void enviada() {
    // Written under the constant key, whatever t(44) holds. prepara must have run, as the path
    // uses its folder.
    ASSERT_TRUE(fiscal::SALVA_NF(QStringLiteral("<NFe>assinada</NFe>"), assinado()));
    f->escreve(45, Recibo);
    f->estado.flagsnatureza = {true, true};
    // A fresh quote, with no note's number yet.
    key(QStringLiteral("BNC7")).execute(QStringLiteral("DELETE FROM [ORCAMENTOS ENVIADOS]"));
    insere(key(QStringLiteral("BNC7")), QStringLiteral("ORCAMENTOS ENVIADOS"), {{QStringLiteral("CODIGO"), Pedido}});
  }
  QString notaprodutos() {
    return key(QStringLiteral("BNC7"))
        .scalar(QStringLiteral("SELECT [nota produtos] FROM [ORCAMENTOS ENVIADOS] WHERE CODIGO = ?"), {Pedido})
        .toString();
  }
  // The stub takes the batch, and then answers its receipt with the
  // note's authorisation, its protocol naming the key and the digest of
  // what was signed.
  static void loterecebido(testnfe::StubSefaz& stub) {
    // The answer is fixed: status 103 and a receipt equal to the constant Recibo, which the tests
    // expect in t(45).
    stub.responde(QStringLiteral("NFeAutorizacao4"),
                  "<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SVRS"
                  "</verAplic><cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF><dhRecbto>"
                  "2016-03-15T14:05:30-03:00</dhRecbto><infRec><nRec>351000000000001</nRec><tMed>1</tMed></infRec>"
                  "</retEnviNFe>");
  }
  static void notaautorizada(testnfe::StubSefaz& stub, const QString& chave, const QString& assinado) {
    // Reads the file as the form signed it, so this can only be called after the send. An
    // authorisation scripted earlier could not know the digest.
    const QString signed_ = conteudo(assinado);
    // 13 is the length of "<DigestValue>", so d is the first character of the digest, which runs
    // up to the closing tag.
    const qsizetype d = signed_.indexOf(QLatin1String("<DigestValue>")) + 13;
    const QString digest = signed_.mid(d, signed_.indexOf(QLatin1String("</DigestValue>")) - d);
    stub.responde(QStringLiteral("NFeRetAutorizacao4"),
                  QStringLiteral(
                      "<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>"
                      "SVRS</verAplic><nRec>351000000000001</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35"
                      "</cUF><dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                      "<verAplic>SVRS</verAplic><chNFe>%1</chNFe><dhRecbto>2016-03-15T14:05:33-03:00</dhRecbto><nProt>"
                      "135160000012345</nProt><digVal>%2</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                      "</infProt></protNFe></retConsReciNFe>")
                      .arg(chave, digest)
                      .toUtf8());
  }
  // The protocol, the date and a processed document are given with every status, even a rejection
  // or a batch still in progress. A case that expects no procNFe thus shows that the form goes by
  // the status and not by what the answer carries.
  testnfe::RespostaComponente resultado(int status) {
    testnfe::RespostaComponente r;
    r.status = status;
    r.mensagem = QStringLiteral("motivo");
    r.protocolo = QStringLiteral("135160000000001");
    r.datahora = QStringLiteral("2016-03-15T14:05:33-03:00");
    r.resultado = QStringLiteral("<nfeProc>ção</nfeProc>");
    return r;
  }
};

TEST_F(TransmissaoResultado, EachResultStatusRecordsAndKeepsWhatItMeans) {
  const QString Denegada =
      QStringLiteral(" Denegada:Irregularidade fiscal do destinatário 135160000000001") + QStringLiteral("15/03/2016 14:05:33");
  // 100 authorises. 101, 205 and 302 are denials: the text goes into autorizacao, TRANSMITIDA and
  // RETER are both set, the procNFe is kept and the receivables are dropped. A rejection, 225,
  // drops the receivables and writes nothing else. With 105, 106, 108 or a failure of the request
  // there is no verdict, so the note and its receivables stay as they were and the result can be
  // asked for again.
  const struct {
    int status;
    Resposta resposta;
    const char* mensagem;
    const char* titulo;
    QString autorizacao;  // the row's autorizacao; TRANSMITIDA and RETER with a denial
    bool denegada;
    bool procnfe;     // the procNFe written
    bool apagaconta;  // the receivables dropped
  } casos[] = {
      {100, Nenhuma, nullptr, nullptr, QStringLiteral("135160000000001 15/03/2016 14:05:33"), false, true, false},
      {101, Nenhuma,
       "101-motivo\r\rA NF-e foi denegada, guarde o número do protocolo de denegação de uso (135160000000001) e respectivo "
       "procNFe (NF-e + denegação de uso).",
       "Atenção: NF-e denegada!", Denegada, true, true, true},
      {205, Nao, nullptr, nullptr, Denegada, true, true, true},
      {302, Nao, nullptr, nullptr, Denegada, true, true, true},
      {302, Sim, nullptr, nullptr, Denegada, true, true, true},
      {105, Nenhuma, "105 - motivo", "Atenção: Lote em processamento", QString(), false, false, false},
      {106, Nenhuma, "106 - motivo", "Atenção: Lote não localizado", QString(), false, false, false},
      {108, Nenhuma,
       "108-motivo\r\rO Web Service está com problemas de recepção, adote o processo de contingência se a emissão da NF-e "
       "for urgente.351000000000001",
       "Atenção: WS com problemas na recepção!", QString(), false, false, false},
      {nfe::ConexaoFalhou, Nao, nullptr, nullptr, QString(), false, false, false},
      {nfe::SemCStat, Sim, nullptr, nullptr, QString(), false, false, false},
      {225, Nao, nullptr, nullptr, QString(), false, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.status);
    prepara(3);
    // After prepara, which opens a new form and would leave the receipt behind on the old one.
    enviada();
    responde(QStringLiteral("BuscaRetornoLote2G"), resultado(c.status));
    respondelog(c.resposta, c.status, QStringLiteral("motivo"));
    if (c.mensagem) h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    iniciadas.clear();

    f->bautoriza();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    if (c.titulo) {
      EXPECT_EQ(h.dialogs().shown().last().title, QString::fromUtf8(c.titulo));
    }
    ASSERT_EQ(roteiro.chamadas.size(), 1);
    const auto& e = roteiro.chamadas[0].entradas;
    EXPECT_EQ(e[QStringLiteral("recibo")], Recibo);
    EXPECT_EQ(e[QStringLiteral("ambiente")], QStringLiteral("1"));
    EXPECT_EQ(e[QStringLiteral("versao")], QStringLiteral("4.00"));
    // The signed file goes along with the receipt, since the procNFe joins the note and its
    // protocol.
    EXPECT_EQ(e[QStringLiteral("xml")].trimmed(), QStringLiteral("<NFe>assinada</NFe>"));
    const QVariantList l = linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao, TRANSMITIDA, RETER, XMLPROC, ARQPDF"));
    EXPECT_EQ(l[0].toString(), c.autorizacao);
    // A denial is recognised by both marks together; one of them alone does not make it.
    EXPECT_EQ(l[1].toBool() && l[2].toBool(), c.denegada);
    EXPECT_EQ(iniciadas.contains(QStringLiteral("apagaconta 1")), c.apagaconta) << iniciadas.join(u',').toStdString();
    EXPECT_EQ(QFile::exists(proc()), c.procnfe);
    if (c.procnfe) {
      EXPECT_EQ(conteudo(proc()).trimmed(), QStringLiteral("<nfeProc>ção</nfeProc>"));
    }
    if (c.status == 100) {
      EXPECT_EQ(f->texto(46), c.autorizacao);
      EXPECT_EQ(l[3].toString(), proc());
      // The row keeps the path where the printed note belongs, built from the key like that of the
      // procNFe.
      EXPECT_EQ(l[4].toString(), QDir(pasta).filePath(Chave + QStringLiteral("-.PDF")));
      EXPECT_EQ(notaprodutos(), Numero);
      EXPECT_TRUE(f->idanfe->isEnabled());
    } else {
      // Without an authorisation the box shows the receipt, and that holds for a denial too, whose
      // text is only in the row.
      EXPECT_EQ(f->texto(46), Recibo);
      EXPECT_TRUE(notaprodutos().isEmpty());
    }
    QFile::remove(proc());
    QFile::remove(QDir(h.dataFolder()).filePath(QStringLiteral("log.txt")));
  }
}

// A note authorised already meets a later rejection or denial answer: it
// keeps its authorisation, its procNFe and its receivables, and the box
// shows the authorisation, not the receipt.
TEST_F(TransmissaoResultado, AnAuthorisedNoteKeepsItsAuthorisationAndReceivablesWhateverComesLater) {
  const QString autorizacao = QStringLiteral("135160000000001 15/03/2016 14:05:33");
  // On a note not yet authorised, 302 would write a denial and drop the receivables, as the table
  // above shows, and a rejection would drop them too. Here the authorisation already in the row
  // prevents both.
  for (const auto& [status, resposta] : {std::pair{204, Nao}, std::pair{302, Nao}}) {
    SCOPED_TRACE(status);
    prepara(3);
    enviada();
    // 'proc.xml' is no real path: it only has to be found unchanged afterwards.
    bnc().execute(QStringLiteral("UPDATE NOTAS SET autorizacao = ?, XMLPROC = 'proc.xml'"), {autorizacao});
    responde(QStringLiteral("BuscaRetornoLote2G"), resultado(status));
    respondelog(resposta, status, QStringLiteral("motivo"));
    iniciadas.clear();
    f->bautoriza();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const QVariantList l = linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao, TRANSMITIDA, RETER, XMLPROC"));
    EXPECT_EQ(l[0].toString(), autorizacao);
    EXPECT_FALSE(l[1].toBool() && l[2].toBool()) << "not marked denied";
    EXPECT_EQ(l[3].toString(), QStringLiteral("proc.xml"));
    EXPECT_FALSE(iniciadas.contains(QStringLiteral("apagaconta 1"))) << iniciadas.join(u',').toStdString();
    // The answer carries a processed document, but it must not be written over the one that
    // belongs to the authorisation.
    EXPECT_FALSE(QFile::exists(proc()));
    EXPECT_EQ(f->texto(46), autorizacao);
  }
}

// The road with the real component: the chooser over the certificate
// folder, the signature, the loopback services, and what the note and its
// folder hold afterwards.
TEST_F(TransmissaoResultado, TheRealComponentSignsSendsAndRecordsTheAuthorisation) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  // The certificate's validity is read on this station's clock; the batch
  // stands on any day the machine has.
  h.clock().setNow(QDateTime::currentDateTime());
  // A date that no machine has reached, so the batch is used and its receipt has to be fetched
  // separately.
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE [AUTORIZACAO SINCRONA] SET DESDE = ?"), {QDate(2999, 1, 1)});
  const QString chave = QStringLiteral("35260711222333000181550010000012341876543213");
  const QString certificados = fiscal::estadofiscal().pastacertificado;
  QDir().mkpath(certificados);
  ASSERT_TRUE(QFile::copy(testnfe::pki().cliente, QDir(certificados).filePath(QStringLiteral("empresa.pfx"))));
  nfe::Configuracao c = testnfe::configuracaostub(stub);
  c.pastacertificado = certificados;
  f->componentenfe = [c] { return std::make_unique<nfe::Util>(c); };
  f->escreve(44, chave);
  // This saves its signed file under the constant key. The one checked below, under the example's
  // key, can therefore come only from the real signature.
  enviada();
  ASSERT_TRUE(fiscal::SALVA_NF(QString::fromUtf8(testnfe::nfeexemplo()), QDir(pasta).filePath(chave + QStringLiteral("-nfe.XML"))));

  h.dialogs().expectPopup().answer(0);
  h.dialogs().expectPassword({}).answer(testnfe::pki().senha);
  f->escreve(43, f->escolhecertificado());
  ASSERT_TRUE(f->estado.certificadook);
  // The chooser keeps the name of its choice in the certificate folder, with a line end after it.
  EXPECT_EQ(conteudo(QDir(certificados).filePath(QStringLiteral("certificado.txt"))), QStringLiteral("empresa.pfx\r\n"));

  // The stub's answers are scripted one step at a time: the receipt before the send, and the
  // authorisation after it, once the signed file exists and its digest can be read.
  loterecebido(stub);
  f->assinaenvianfe();
  EXPECT_EQ(f->estado.falhaenvionfe, 0);
  EXPECT_EQ(f->texto(45), Recibo);
  const QString assinado = QDir(pasta).filePath(chave + QStringLiteral("-nfe_assinado.XML"));
  verificaassinatura(assinado);

  notaautorizada(stub, chave, assinado);
  f->bautoriza();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(f->texto(46), QStringLiteral("135160000012345 15/03/2016 14:05:33"));
  EXPECT_EQ(linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao, TRANSMITIDA")),
            (QVariantList{QStringLiteral("135160000012345 15/03/2016 14:05:33"), true}));
  QFile procnfe(QDir(pasta).filePath(chave + QStringLiteral("-procNFe.XML")));
  ASSERT_TRUE(procnfe.open(QIODevice::ReadOnly));
  QString erros;
  // The procNFe is made from the signed note and the stub's protocol, and must satisfy the
  // official schema as a whole.
  EXPECT_TRUE(testnfe::validacontra(procnfe.readAll(), QStringLiteral("procNFe_v4.00.xsd"), &erros)) << qPrintable(erros);
  for (const auto& r : stub.recebidos()) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
  nfe::Certificados::daexecucao().esquecetodos();
}

// The note sent by the real component, then the emission's wait and the
// form's activation after it, then "Buscar autorização", for two companies:
// the receipt signs with the certificate the send opened, the box shows
// its name, whether certificado.txt holds it with its line end or another
// station has chosen another certificate there since.
TEST_F(TransmissaoResultado, AfterTheWaitAndTheActivationTheReceiptSignsWithTheSendsCertificate) {
  TESTNFE_PKI_PRONTA();
  testnfe::StubSefaz stub;
  TESTNFE_STUB_PRONTO(stub);
  h.clock().setNow(QDateTime::currentDateTime());
  key(QStringLiteral("BANCSENHA")).execute(QStringLiteral("UPDATE [AUTORIZACAO SINCRONA] SET DESDE = ?"), {QDate(2999, 1, 1)});
  const QString chave = QStringLiteral("35260711222333000181550010000012341876543213");
  // The first company finds its certificado.txt as the send left it. For the second, another
  // station writes a different name there after the send, and the form must go on with
  // segunda.pfx.
  const struct {
    const char* cnpj;
    const char* certificado;
    const char* outraestacao;  // what another station wrote into certificado.txt meanwhile; nullptr: nothing
  } empresas[] = {{"11.111.111/0001-11", "empresa.pfx", nullptr}, {"22.222.222/0001-22", "segunda.pfx", "outra.pfx\r\n"}};
  common::empresa().numeroempresas = 2;
  for (const auto& e : empresas) {
    const QString cnpj = QString::fromLatin1(e.cnpj);
    const QString certificado = QString::fromLatin1(e.certificado);
    SCOPED_TRACE(e.cnpj);
    // Set before prepara, because the fiscal folders depend on the company in hand.
    common::empresa().cnpjempresa = cnpj;
    f->close();
    prepara(3);
    // Gives the row the CNPJ of this round, or the second company would not find its note.
    bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = ?"), {cnpj});
    const QString certificados = fiscal::estadofiscal().pastacertificado;
    // If the folder did not carry the company's number, both would share one certificado.txt and
    // the second round would prove nothing.
    ASSERT_TRUE(certificados.contains(common::formatacamponumero(cnpj, 0)));
    QDir().mkpath(certificados);
    ASSERT_TRUE(QFile::copy(testnfe::pki().cliente, QDir(certificados).filePath(certificado)));
    nfe::Configuracao c = testnfe::configuracaostub(stub);
    c.pastacertificado = certificados;
    f->componentenfe = [c] { return std::make_unique<nfe::Util>(c); };
    f->escreve(44, chave);
    enviada();
    // enviada has just written the same receipt. Emptied here, the box can only get it back from
    // this send.
    f->escreve(45, QString());
    ASSERT_TRUE(fiscal::SALVA_NF(QString::fromUtf8(testnfe::nfeexemplo()), QDir(pasta).filePath(chave + QStringLiteral("-nfe.XML"))));

    // The emission's steps: the certificate chosen, the batch sent.
    h.dialogs().expectPopup().answer(0);
    h.dialogs().expectPassword({}).answer(testnfe::pki().senha);
    f->escreve(43, f->escolhecertificado());
    ASSERT_TRUE(f->estado.certificadook);
    // Marks the certificate as chosen in this run. With this mark and a name in the box, "Buscar
    // autorização" does not open the chooser.
    core::startup().certificadoescolhido = true;
    EXPECT_EQ(conteudo(QDir(certificados).filePath(QStringLiteral("certificado.txt"))), certificado + QStringLiteral("\r\n"));
    loterecebido(stub);
    f->assinaenvianfe();
    ASSERT_EQ(f->estado.falhaenvionfe, 0);
    ASSERT_EQ(f->texto(45), Recibo);
    if (e.outraestacao) {
      // Written only after the send, so the certificate already in use and the name in the file
      // now differ.
      ASSERT_TRUE(common::gravaarquivoconfig(certificados, QStringLiteral("certificado.txt"), QString::fromLatin1(e.outraestacao)));
    }

    // The wait, the clock moving half a second at each turn of the event
    // loop, its window taking the activation; when it closes the window
    // manager hands the activation back to the form, which runs its
    // activation again (the box emptied first shows that it did).
    f->t[43]->clear();
    // Stays true once the wait's window has been seen active. Without this the test could pass
    // with no activation ever leaving the form.
    bool esperaativa = false;
    QTimer relogio;
    // An interval of zero fires at each turn of the event loop, so the wait of 13000 ms is over
    // after about 26 steps of 500 ms and not in real time.
    relogio.setInterval(0);
    QObject::connect(&relogio, &QTimer::timeout, [&] {
      esperaativa = esperaativa || qobject_cast<common::rpause*>(QApplication::activeWindow());
      h.clock().advance(500);
    });
    relogio.start();
    common::aguarda(13000);
    relogio.stop();
    EXPECT_TRUE(esperaativa);
    f->activateWindow();
    // The form refills the box in its activation, so the activation has to have arrived before the
    // box is read.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    h.settle();
    // The name of the send's certificate, without its line end, even where certificado.txt now
    // says outra.pfx.
    EXPECT_EQ(f->texto(43), certificado);

    notaautorizada(stub, chave, QDir(pasta).filePath(chave + QStringLiteral("-nfe_assinado.XML")));
    // No popup or password is scripted for this click, so the receipt has to be signed with the
    // certificate already open.
    f->CommandXPFree1->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(f->texto(46), QStringLiteral("135160000012345 15/03/2016 14:05:33"));
    EXPECT_EQ(linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao, TRANSMITIDA"), cnpj),
              (QVariantList{QStringLiteral("135160000012345 15/03/2016 14:05:33"), true}));
    EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(chave + QStringLiteral("-procNFe.XML"))));
    EXPECT_TRUE(f->idanfe->isEnabled());

    // The form opened afresh shows the name the folder keeps, as a name.
    f->close();
    abre(3);
    // A new form has no send behind it and takes the name from the folder, so the other station's
    // choice appears only now.
    EXPECT_EQ(f->texto(43), e.outraestacao ? QStringLiteral("outra.pfx") : certificado);
  }
  for (const auto& r : stub.recebidos()) EXPECT_TRUE(r.ok) << qPrintable(r.motivo);
  // Puts back the shared company data that the other tests count on.
  common::empresa().numeroempresas = 0;
  common::empresa().cnpjempresa = QStringLiteral("11.111.111/0001-11");
  nfe::Certificados::daexecucao().esquecetodos();
}

TEST_F(TransmissaoResultado, AnotherCompanysRowIsNeitherAuthorisedNorItsQuoteMarked) {
  bnc().execute(QStringLiteral("UPDATE NOTAS SET cnpj = ?"), {Outra});
  // With two companies the update also has to match the CNPJ, and the only row is now the other
  // company's.
  common::empresa().numeroempresas = 2;
  enviada();
  responde(QStringLiteral("BuscaRetornoLote2G"), resultado(100));
  f->bautoriza();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(linha(QStringLiteral("NOTAS"), QStringLiteral("autorizacao"), Outra)[0].isNull());
  EXPECT_TRUE(notaprodutos().isEmpty());
  EXPECT_EQ(f->texto(46), Recibo);
  // The answer was a real authorisation, so its document is kept on file even though no row of
  // this company could record it.
  EXPECT_TRUE(QFile::exists(proc()));
  common::empresa().numeroempresas = 0;
}

TEST_F(TransmissaoResultado, TheReceivablesDroppedCountTheInstalmentsInUse) {
  // An empty first box, t(12), counts as zero and therefore as one instalment. "0", "30" and "300"
  // make three, while "0" and "-5" in later boxes add nothing to the first. When the nature makes
  // no receivables the boxes are not counted, and the 7 already in numeroitem goes to apagaconta.
  const struct {
    bool criareceber;
    std::vector<std::pair<int, const char*>> dias;
    int antes;
    int esperado;
  } casos[] = {
      {true, {}, 0, 1},            // every box empty: the first counts at zero
      {true, {{12, "-1"}}, 0, 0},  // a negative first instalment
      {true, {{12, "0"}, {7, "30"}, {69, "300"}}, 0, 3},
      {true, {{7, "0"}, {9, "-5"}}, 0, 1},  // the others count above zero only
      {false, {{7, "30"}}, 7, 7},           // no receivables made: the count as it stood
  };
  for (const auto& c : casos) {
    prepara(3);
    enviada();
    f->estado.flagsnatureza = {true, c.criareceber};
    for (int i : fiscal::pedidos::diasparcela) f->escreve(i, QString());
    for (const auto& [i, v] : c.dias) f->escreve(i, QString::fromLatin1(v));
    // Set to a known count first, so the last case can show that it is used as it stands and the
    // others that it is replaced.
    f->numeroitem = c.antes;
    // A rejection is the plainest answer that drops the receivables; the number of instalments
    // shows in the action's name.
    responde(QStringLiteral("BuscaRetornoLote2G"), resultado(225));
    respondelog(Nao, 225, QStringLiteral("motivo"));
    iniciadas.clear();
    f->bautoriza();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(iniciadas.contains(QStringLiteral("apagaconta %1").arg(c.esperado))) << iniciadas.join(u',').toStdString();
  }
}

TEST_F(TransmissaoResultado, NoSignedFileOrNoReceiptAsksNothing) {
  // No signed file: silent, the panel hidden.
  f->vbact->show();
  // The receipt is there, so only the missing signed file can stop this call.
  f->escreve(45, Recibo);
  f->bautoriza();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(h.dialogs().shown().isEmpty());
  EXPECT_FALSE(f->vbact->isVisible());
  // No receipt: told.
  enviada();
  // enviada writes a receipt along with the signed file; taking it out leaves the receipt as the
  // only thing missing.
  f->escreve(45, QString());
  h.dialogs().expectMessage(QStringLiteral("Necessário informar o número do recibo para buscar o resultado do processamento!"));
  f->bautoriza();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("Atenção:"));
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
}

// --- The emission actions ----------------------------------------------------------

TEST_F(Transmissao, BuscarAutorizacaoAsksTheCertificateOnlyWhenNoneWasChosen) {
  // The chooser is skipped only when both hold: a certificate was chosen in this run and the box
  // names it. A name alone may come from an earlier run, and the choice alone leaves nothing to
  // name.
  const struct {
    const char* nome;
    const char* certificado;  // t(43)
    bool escolhido;           // chosen in this run
    int resposta;             // the chooser's status; 0 not asked
  } casos[] = {
      {"chosen and named", "empresa.pfx", true, 0},
      {"chosen, box empty", "", true, nfe::CertificadoEscolhido},
      {"named, not chosen in this run", "empresa.pfx", false, nfe::CertificadoEscolhido},
      {"chooser closed", "", false, nfe::ChooserCancelado},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(3);
    f->escreve(43, QString::fromLatin1(c.certificado));
    core::startup().certificadoescolhido = c.escolhido;
    if (c.resposta) {
      testnfe::RespostaComponente r;
      r.status = c.resposta;
      r.nome = QStringLiteral("outro.pfx");
      r.mensagem = QStringLiteral("nada");
      responde(QStringLiteral("EscolheCertificado2G"), r);
    }
    // The chooser's status and message are joined in the text, so closing it shows as "14 - nada".
    if (c.resposta == nfe::ChooserCancelado) h.dialogs().expectQuestion(QStringLiteral("14 - nada")).answer(ui::vbOK);
    // The note on the form was sent: its signed file, no receipt.
    ASSERT_TRUE(fiscal::SALVA_NF(QStringLiteral("<NFe/>"), assinado()));
    const bool busca = c.resposta != nfe::ChooserCancelado;
    // The message about the missing receipt is the first thing bautoriza says once it finds the
    // signed file. It proves that the road was reached without scripting an answer for the batch.
    if (busca)
      h.dialogs().expectMessage(
          QStringLiteral("Necessário informar o número do recibo para buscar o resultado do processamento!"));
    iniciadas.clear();
    f->CommandXPFree1->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(iniciadas.contains(QStringLiteral("escolhecertificado")), c.resposta != 0);
    EXPECT_EQ(iniciadas.contains(QStringLiteral("bautoriza")), busca);
    // The mark ends as true where the search went on, and a closed chooser leaves it false, so the
    // next click asks again.
    EXPECT_EQ(core::startup().certificadoescolhido, busca);
    if (c.resposta == nfe::CertificadoEscolhido) {
      EXPECT_EQ(f->texto(43), QStringLiteral("outro.pfx"));
    }
  }
}

TEST_F(Transmissao, TheServiceBatchProtocolIsRecordedAndClearedWithinTheCompany) {
  prepara(4);
  common::empresa().numeroempresas = 2;
  const QString Empresa = common::empresa().cnpjempresa;
  const auto servico = [&](const char* numero, bool status, const char* protocolo, const QString& cnpj) {
    insere(bnc(), QStringLiteral("NOTAS1"),
           {{QStringLiteral("NUMERO DA NOTA"), QString::fromLatin1(numero)},
            {QStringLiteral("status"), status},
            {QStringLiteral("protocolo"), QString::fromLatin1(protocolo)},
            {QStringLiteral("cnpj"), cnpj}});
  };
  // The five rows differ in one respect at a time from the note on the form: another note of the
  // same batch, another batch, another company, and a note with status false.
  servico("000123", true, "LOTE1", Empresa);
  servico("000124", true, "LOTE1", Empresa);
  servico("000125", true, "LOTE2", Empresa);
  servico("000123", true, "LOTE1", Outra);
  servico("000126", false, "LOTE1", Empresa);
  const auto protocolos = [&] {
    QStringList p;
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT protocolo FROM NOTAS1 ORDER BY cnpj, status, [NUMERO DA NOTA]"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) p << rs[0].text();
    return p;  // the company's 000126 (status false), 000123, 000124, 000125; the other's 000123
  };
  // The three buttons follow the protocol: clearing it enables them, and recording one disables
  // them.
  const QList<QPushButton*> botoes{f->CommandXPFree10, f->CAncelarnf, f->CommandXPFree18};

  // Without the save right nothing is written.
  security::direitos().podegravar = false;
  // The button's caption chooses what it does: "Apagar Protocolo" clears, "Gravar Protocolo"
  // records.
  f->CommandXPFree22->setText(QStringLiteral("Apagar Protocolo"));
  f->escreve(82, QStringLiteral("LOTE1"));
  h.dialogs().expectMessage(QStringLiteral("Você Não Esta Autorizado a Gravar!"));
  f->CommandXPFree22->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(protocolos(), (QStringList{"LOTE1", "LOTE1", "LOTE1", "LOTE2", "LOTE1"}));

  // Cleared on every note of the batch, of this company, with status true.
  security::direitos().podegravar = true;
  // Disabled by hand first, so that finding them enabled afterwards is the work of the click.
  for (QPushButton* b : botoes) b->setEnabled(false);
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree22->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // Only 000123 and 000124 lose LOTE1. The other batch, the other company's 000123 and the note
  // with status false keep theirs.
  EXPECT_EQ(protocolos(), (QStringList{"LOTE1", "", "", "LOTE2", "LOTE1"}));
  EXPECT_TRUE(f->texto(82).isEmpty());
  for (QPushButton* b : botoes) EXPECT_TRUE(b->isEnabled());

  // Recorded on the note of the form only.
  f->CommandXPFree22->setText(QStringLiteral("Gravar Protocolo"));
  f->escreve(82, QStringLiteral("LOTE9"));
  h.dialogs().expectMessage(QStringLiteral("Pronto!!"));
  f->CommandXPFree22->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // 000124 stays empty: clearing works on the whole batch, recording on the single note.
  EXPECT_EQ(protocolos(), (QStringList{"LOTE1", "LOTE9", "", "LOTE2", "LOTE1"}));
  for (QPushButton* b : botoes) EXPECT_FALSE(b->isEnabled());

  // Nothing with an empty box, nor on an invoice the city issued.
  f->escreve(82, QString());
  // No message is scripted here, so an empty box must end the click without a word.
  f->CommandXPFree22->click();
  // A number in this label means that the city has issued the invoice, and the protocol can no
  // longer be changed.
  f->Label14[35]->setText(QStringLiteral("77"));
  f->escreve(82, QStringLiteral("LOTE8"));
  h.dialogs().expectMessage(
      QStringLiteral("Esta nota Fiscal ja foi Transmitida e ja esta autorizada impossivel apagar o protocolo!!"));
  f->CommandXPFree22->click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(protocolos(), (QStringList{"LOTE1", "LOTE9", "", "LOTE2", "LOTE1"}));
  common::empresa().numeroempresas = 0;
}

TEST_F(Transmissao, ConsultarNaReceitaPutsTheListedKeyOnTheClipboard) {
  const QString Dica =
      QStringLiteral("Quando o navegador abrir basta usar CRTL + V para colar a chave de acesso na pagina da receita!");
  // Command8 takes the key from this shared set, so the test opens it in place of the form's list.
  db::RecordSet& lista = db::sharedRecordSet(QStringLiteral("rsgeral3"));
  const struct {
    const char* nome;
    QVariant chave;  // the listed note's; invalid: no note listed
  } casos[] = {
      {"no note listed", QVariant()},
      {"a note without key", QVariant(QMetaType::fromType<QString>())},
      {"a note with its key", Chave},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    bnc().execute(QStringLiteral("DELETE FROM NOTAS"));
    // A null string is still a valid variant, so the second case inserts a note whose key is null;
    // only the first case inserts none.
    if (c.chave.isValid())
      insere(bnc(), QStringLiteral("NOTAS"),
             {{QStringLiteral("NUMERO DA NOTA"), Numero}, {QStringLiteral("chaveacesso"), c.chave}});
    lista.close();
    lista.open(bnc(), QStringLiteral("SELECT chaveacesso FROM NOTAS"));
    // A known text goes in first. Without a key the clipboard must end up empty, and this tells
    // emptied from left alone.
    h.shell().setClipboardText(QStringLiteral("antes"));
    h.dialogs().expectQuestion(Dica);
    // No query page set in this installation: told, the browser not opened.
    if (c.chave.toString() == Chave)
      h.dialogs().expectMessage(QStringLiteral("A página de consulta da NF-e não está configurada nesta instalação."));
    f->Command8->click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.shell().clipboardText(), c.chave.toString() == Chave ? Chave : QString());
  }
  // The set is shared by the whole program; closed, it does not stay open on this test's table.
  lista.close();
}

TEST_F(Transmissao, LeavingTheEnvironmentBoxSetsTheEnvironment) {
  const struct {
    int indice;
    int ambiente;
  } casos[] = {{1, 1}, {0, 2}, {-1, 2}};
  for (const auto& c : casos) {
    f->Combo2->setCurrentIndex(c.indice);
    // Zero is neither expected value, so a handler that did nothing would be noticed. It is set
    // after the index, so whatever a change of index does by itself does not count.
    fiscal::estadofiscal().ambiente = 0;
    f->Combo2_LostFocus();
    EXPECT_EQ(fiscal::estadofiscal().ambiente, c.ambiente) << c.indice;
  }
}

// A failure inside the authorisation's road, the synchronous one and the
// batch's result alike, is told in the road's words with its number and
// text under the road's name, and records nothing on the note.
TEST_F(TransmissaoResultado, AFailureInsideTheAuthorisationIsToldInItsWords) {
  struct Caso {
    const char* membro;
    const char* estrada;
  };
  // Each road fails in the call that asks for its verdict; for the synchronous one the signature
  // has already succeeded by then.
  for (const Caso& c : {Caso{"AutorizaNFe2G", "assinaenvianfe"}, Caso{"BuscaRetornoLote2G", "bautoriza"}}) {
    SCOPED_TRACE(c.estrada);
    prepara(3);
    enviada();
    // From this day production goes synchronously, so assinaenvianfe reaches AutorizaNFe2G.
    h.clock().setNow(QDateTime(QDate(2027, 4, 5), QTime(10, 0)));
    testnfe::RespostaComponente assinada;
    assinada.resultado = QStringLiteral("<NFe>assinada</NFe>");
    responde(QStringLiteral("AssinaNFe2G"), assinada);
    roteiro.aochamar = [&](const testnfe::ChamadaComponente& chamada) {
      // Thrown from inside the component's call, the error has to pass through the form's road and
      // be caught there; it must not escape from the click.
      if (chamada.membro == QLatin1String(c.membro)) throw platform::NumberedError(75, QStringLiteral("Caminho não encontrado"));
    };
    h.dialogs().expectMessage(QStringLiteral("Erro ao pegar autorização na linha:0 75 - Caminho não encontrado"));
    if (QLatin1String(c.estrada) == QLatin1String("bautoriza"))
      f->bautoriza();
    else
      f->assinaenvianfe();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    ASSERT_FALSE(h.dialogs().shown().isEmpty());
    EXPECT_EQ(h.dialogs().shown().last().title, QString::fromLatin1(c.estrada));
    // The script lists the call, so the failure happened in it and not in a step before.
    EXPECT_TRUE(roteiro.membros().contains(QString::fromLatin1(c.membro)));
    const QVariantList l = linha(QStringLiteral("NOTAS"), QStringLiteral("TRANSMITIDA, PROTOCOLO, autorizacao"));
    EXPECT_FALSE(l[0].toBool());
    EXPECT_TRUE(l[2].toString().isEmpty());
    // The hook refers to this round's case, so it is taken off before the round ends.
    roteiro.aochamar = nullptr;
  }
}

}  // namespace
