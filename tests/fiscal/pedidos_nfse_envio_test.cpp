// The note form's service-invoice batch send: what each answer of the city
// records on the form and the note's row, the error log written and opened,
// and the failures that stop the send.

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include "common/system_settings.h"
#include "fiscal/nfe/arquivos_fiscais.h"
#include "fiscal/nfe/geranfe.h"
#include "pedidos_fixture.h"
#include "servico_roteiro.h"

namespace {

const QString Numero = QStringLiteral("000123");
const QString Cliente = QStringLiteral("00042");
const QString Outra = QStringLiteral("22.222.222/0001-22");
const QString Nossa = QStringLiteral("11.111.111/0001-11");
const QString Protocolo = QStringLiteral("PROT-77");
const QString Lote = QStringLiteral("<EnviarLoteRpsEnvio>Manutenção de extintores</EnviarLoteRpsEnvio>");

QString conteudo(const QString& caminho) {
  QFile a(caminho);
  if (!a.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
  return QString::fromUtf8(a.readAll());
}

// The fixture holds one note number under two companies and a batch file on disk. Each send is
// then judged by the row of ours that changes and the other row that must not.
class NfseEnvio : public testpedidos::Nota {
 protected:
  // The folder and environment are set after abre(4), because opening the form fills the same
  // shared fiscal state and would replace them. The client's folder must exist before prepara()
  // writes the batch into it.
  void SetUp() override {
    Nota::SetUp();
    abre(4);
    fiscal::estadofiscal().pastanfse = QDir(h.dataFolder()).filePath(QStringLiteral("nfse"));
    fiscal::estadofiscal().ambiente = 2;
    common::configuracoes().pastauninfe.clear();
    // The same number of another company: never touched by ours.
    common::empresa().numeroempresas = 2;
    nota("NOTAS1", Numero, true, {}, Nossa);
    nota("NOTAS1", Numero, true, {}, Outra);
    pasta = fiscal::pastadocliente(fiscal::estadofiscal().pastanfse, 4, Cliente, {});
    QDir().mkpath(pasta);
    prepara();
  }
  // Puts the form back to an unsent note, so that a test can send several times in a loop.
  // Clearing roteiro also drops the calls recorded so far, which is what lets each round expect
  // exactly one. The ASSERT inside ends only this helper, not the test that called it.
  void prepara() {
    roteiro = {};
    f->componentenfse = roteiro.fabrica();
    f->escreve(11, Numero);
    f->escreve(0, Cliente);
    f->escreve(43, QStringLiteral("empresa.pfx"));
    f->escreve(45, QString());
    f->escreve(81, QString());
    f->escreve(82, QString());
    f->cbws->clear();
    f->cbws->addItem(QStringLiteral("3550308 - SAO PAULO"));
    f->CommandXPFree10->setEnabled(true);
    f->estado.falhaenvionfe = 0;
    // For this note the name comes out as nfse_11111111000111_000123-env-loterps.xml, in the
    // client's folder.
    lote = QDir(pasta).filePath(QStringLiteral("nfse_11111111000111_") + Numero + QStringLiteral("-env-loterps.xml"));
    ASSERT_TRUE(fiscal::SALVA_NF(Lote, lote));
    // Set again for each round, since a failed send that writes a log leaves this field pointing
    // to the log instead of the batch.
    f->estado.arquivoxml = lote;
  }
  // A missing row gives an empty list, which differs from a row with two nulls, so a deleted note
  // can't pass for an untouched one. A null date becomes a plain QVariant() to compare equal with
  // the expected one.
  QVariantList linha(const QString& cnpj) {
    const db::RecordSet rs = bnc().query(
        QStringLiteral("SELECT protocolo, [Data envio] FROM NOTAS1 WHERE cnpj = ? AND [NUMERO DA NOTA] = ?"), {cnpj, Numero});
    if (rs.count() == 0) return {};
    return {rs.value(0), rs.value(1).isNull() ? QVariant() : QVariant(rs.value(1).toDateTime())};
  }
  // The log stands beside the batch, here as Lote_000123-Err.TXT.
  QString log() { return QDir(pasta).filePath(QStringLiteral("Lote_") + Numero + QStringLiteral("-Err.TXT")); }

  testnfse::Roteiro roteiro;
  QString pasta;
  QString lote;
};

// Runs one send per case and checks the call made, the form, both companies' rows, the log and the
// documents opened.
TEST_F(NfseEnvio, EachAnswerOfTheCityRecordsWhatItMeans) {
  const QVariantList intocada{QVariant(), QVariant()};
  const struct {
    const char* nome;
    const char* status;
    const char* data;
    const char* mensagem;
    // The expected falhaenvionfe: 0 when the note was recorded, the city's own number when the
    // status has one, and -1 when the status has no number or the date can't be read.
    int erro;
    const char* aviso;   // the box shown, if any
    const char* log;     // the log's content; nullptr: none written
    QVariantList nossa;  // protocolo, [Data envio] of our row
  } casos[] = {
      {"received",
       "5000",
       "2015-03-17T10:20:30",
       "",
       0,
       nullptr,
       nullptr,
       {Protocolo, QDateTime(QDate(2015, 3, 17), QTime(10, 20, 30))}},
      {"received, longer status",
       "5000 Lote recebido",
       "2015-03-17T10:20:30-03:00",
       "",
       0,
       nullptr,
       nullptr,
       {Protocolo, QDateTime(QDate(2015, 3, 17), QTime(10, 20, 30))}},
      {"received, unreadable date", "5000", "17/03/2015", "sem data", -1, "Dados Retornaram Incorretamente", "sem data",
       intocada},
      {"refused by the city", "5001", "", "E10 RPS duplicado", 5001, "Erro 5001 no Envio do RPS Um Arquivo de Log Será Criado",
       "Resultado 5001 ListaMensagemRetorno: E10 RPS duplicado txterros E10 RPS duplicado", intocada},
      {"refused port or timeout", "5002", "", "tempo esgotado", 5002, "Erro 5002 no Envio do RPS Um Arquivo de Log Será Criado",
       "Resultado 5002 ListaMensagemRetorno: tempo esgotado txterros tempo esgotado", intocada},
      {"no client certificate", "5003", "", "sem certificado", 5003, "Erro 5003 no Envio do RPS Um Arquivo de Log Será Criado",
       "Resultado 5003 ListaMensagemRetorno: sem certificado txterros sem certificado", intocada},
      {"untrusted server", "5004", "", "servidor não confiável", 5004, "Erro 5004 no Envio do RPS Um Arquivo de Log Será Criado",
       "Resultado 5004 ListaMensagemRetorno: servidor não confiável txterros servidor não confiável", intocada},
      {"a status without a number", "ABCD", "", "falhou", -1, "Erro -1 no Envio do RPS Um Arquivo de Log Será Criado",
       "Resultado ABCD ListaMensagemRetorno: falhou txterros falhou", intocada},
      {"blank status and message", "", "", "", -1, "Erro -1 no Envio do RPS Um Arquivo de Log Será Criado", nullptr, intocada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // There is no WHERE, so both companies' rows go back to null and the other company's row can
    // be compared with intocada in each case.
    bnc().execute(QStringLiteral("UPDATE NOTAS1 SET protocolo = NULL, [Data envio] = NULL"));
    // A log left by the case before would break the cases that expect none.
    QFile::remove(log());
    prepara();
    // The shell's list of opened documents grows from case to case, so only what comes after this
    // count belongs to the present send.
    const qsizetype abertos = h.shell().documents().size();
    testnfse::RespostaServico r;
    r.statustexto = QString::fromUtf8(c.status);
    r.datahora = QString::fromUtf8(c.data);
    // The protocol is given in refusals too. The empty boxes expected there show that the send
    // takes it only from a status beginning with 5000.
    r.protocolo = Protocolo;
    r.mensagem = QString::fromUtf8(c.mensagem);
    roteiro.responde(QStringLiteral("TransmitirLote"), r);
    // The box must be announced before the send, which shows it while it runs.
    if (c.aviso) h.dialogs().expectMessage(QString::fromUtf8(c.aviso));

    f->enviarloterps();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // Stops the case here if no call was recorded, since the next line reads the first one.
    ASSERT_EQ(roteiro.chamadas.size(), 1);
    const auto& e = roteiro.chamadas[0].entradas;
    // The city goes out as the code alone, cut from the list entry "3550308 - SAO PAULO", and the
    // company's registration further down as digits only.
    EXPECT_EQ(e[QStringLiteral("cidade")], QStringLiteral("3550308"));
    EXPECT_EQ(e[QStringLiteral("certificado")], QStringLiteral("empresa.pfx"));
    EXPECT_EQ(e[QStringLiteral("ambiente")], QStringLiteral("2"));
    EXPECT_EQ(e[QStringLiteral("versao")], QStringLiteral("1"));
    EXPECT_EQ(e[QStringLiteral("cnpj")], QStringLiteral("11111111000111"));
    // The batch's bytes as UTF-8, not one character a byte.
    EXPECT_EQ(e[QStringLiteral("lote")].trimmed(), Lote);
    EXPECT_EQ(f->estado.nomecertificado, QStringLiteral("empresa.pfx"));

    // Received and recorded are kept apart because of the unreadable date: status 5000 with
    // "17/03/2015" puts the protocol in the boxes, yet the row stays untouched, the failure is -1
    // and the button stays enabled.
    const bool recebido = QByteArray(c.status).startsWith("5000");
    const bool registrado = c.erro == 0;
    EXPECT_EQ(f->estado.falhaenvionfe, c.erro);
    EXPECT_EQ(f->texto(45), recebido ? Protocolo : QString());
    EXPECT_EQ(f->texto(82), recebido ? Protocolo : QString());
    // The box shows the date turned round and the rest of the answer as it came. From
    // "2015-03-17T10:20:30-03:00", mid(11) gives "10:20:30-03:00", so the offset stays in the box
    // while the row holds 10:20:30.
    EXPECT_EQ(f->texto(81), registrado ? QStringLiteral("17/03/2015 ") + QString::fromUtf8(c.data).mid(11) : QString());
    EXPECT_EQ(f->CommandXPFree10->isEnabled(), !registrado);
    EXPECT_EQ(linha(Nossa), c.nossa);
    EXPECT_EQ(linha(Outra), intocada);
    if (c.log) {
      EXPECT_EQ(conteudo(log()).trimmed(), QString::fromUtf8(c.log));
      // After a logged failure the form's current file is the log, and that log is the one
      // document opened.
      EXPECT_EQ(f->estado.arquivoxml, log());
      EXPECT_EQ(h.shell().documents().mid(abertos), QStringList{log()});
    } else {
      // Reached by the recorded sends and by the blank answer, which shows its box but leaves no
      // log and opens nothing.
      EXPECT_FALSE(QFile::exists(log()));
      EXPECT_EQ(h.shell().documents().size(), abertos);
    }
  }
}

// The log is not removed between the two sends. The first message is the longer one, so a file
// written over without being emptied would keep its tail and fail the comparison.
TEST_F(NfseEnvio, ASecondFailedSendReplacesItsLog) {
  for (const char* mensagem : {"primeira falha longa", "segunda"}) {
    prepara();
    testnfse::RespostaServico r;
    r.statustexto = QStringLiteral("5001");
    r.mensagem = QString::fromUtf8(mensagem);
    roteiro.responde(QStringLiteral("TransmitirLote"), r);
    h.dialogs().expectMessage(QStringLiteral("Erro 5001 no Envio do RPS Um Arquivo de Log Será Criado"));
    f->enviarloterps();
  }
  EXPECT_EQ(conteudo(log()).trimmed(), QStringLiteral("Resultado 5001 ListaMensagemRetorno: segunda txterros segunda"));
}

// Both failures come before the service is called, so the scripted service must end with no calls
// at all.
TEST_F(NfseEnvio, AMissingBatchOrComponentStopsTheSendAsAFailure) {
  const struct {
    const char* nome;
    bool semlote;
    bool semcomponente;
    const char* texto;
  } casos[] = {
      {"no batch file", true, false, "Erro :53 Arquivo não encontrado: %1 na linha: 3"},
      {"no component", false, true, "Erro :429 O componente de NFS-e não pôde ser criado na linha: 4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara();
    // The removal and the empty factory both come after prepara(), which writes the batch and
    // installs a working factory.
    if (c.semlote) QFile::remove(lote);
    if (c.semcomponente) f->componentenfse = [] { return std::unique_ptr<nfse::Servico>(); };
    // The missing-file text names the full path of the batch, put in place of %1; the other text
    // has no %1 and stays as it is.
    const QString texto = QString::fromUtf8(c.texto).replace(QStringLiteral("%1"), lote);
    h.dialogs().expectQuestion(texto);

    f->enviarloterps();

    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The failure is told in a question box that carries the name of the method as its title.
    EXPECT_EQ(h.dialogs().shown().last().title, QStringLiteral("enviarloterps"));
    EXPECT_TRUE(roteiro.chamadas.isEmpty());
    // prepara() set this to 0, so the -1 comes from this send.
    EXPECT_EQ(f->estado.falhaenvionfe, -1);
    EXPECT_EQ(f->texto(45), QString());
    EXPECT_TRUE(f->CommandXPFree10->isEnabled());
    // The pointer must be the plain arrow again even though the send broke off.
    EXPECT_EQ(f->cursor().shape(), Qt::ArrowCursor);
  }
}

}  // namespace
