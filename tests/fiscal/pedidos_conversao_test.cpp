// The conversion of a service note's RPS text into the city's batch
// request: the provider's operation, the files in the client folder and the
// transmitter's request folder, and the failures.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/system_settings.h"
#include "pedidos_fixture.h"
#include "servico_roteiro.h"

namespace {

// Runs the form's converterps() against a scripted provider component: a test queues a reply under
// the name of the conversion it expects, and the script records the calls with their inputs. The
// city in the cbws box selects a webservices row, whose provider decides the conversion; the
// note's row and client box lead to the RPS text in the client folder. The answer is true with a
// batch file, false with an error file, or no value when the conversion could not be attempted.
// Replies and dialogs have to be queued before the call.
const QString Numero = QStringLiteral("000123");
// Kept with its punctuation as the tables store it; file names and conversion inputs carry the
// bare digits 11111111000111.
const QString Cnpj = QStringLiteral("11.111.111/0001-11");

class ConversaoRps : public testpedidos::Nota {
 protected:
  // Holds the queued replies and, in chamadas, the calls made; the form reaches it through the
  // factory set in SetUp.
  testnfse::Roteiro roteiro;

  void SetUp() override {
    Nota::SetUp();
    s.tiponota = 4;
    common::empresa().numeroempresas = 1;
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO LTDA");
    fiscal::estadofiscal().pastanfse = h.dataFolder() + QStringLiteral("/nfse");
    fiscal::estadofiscal().pastaenvionfse = h.dataFolder() + QStringLiteral("/uninfe/NFSE/Envio");
    f->componentenfse = roteiro.fabrica();
    // passagem 3 is the last digit of the text file's name: number 000123 and 3 make
    // lote_0001233.txt. Changing one without the other leaves the note without its text.
    bnc().execute(QStringLiteral("INSERT INTO NOTAS1 ([NUMERO DA NOTA], status, cnpj, passagem) VALUES (?, TRUE, ?, 3)"),
                  {Numero, Cnpj});
    // The NULL provider of 3300100 is deliberate: its row exists but names no conversion, unlike a
    // city with no row at all.
    bnc().execute(
        QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3550308, 'GINFES'), "
                       "(3509502, 'DSF'), (3550309, 'PAULISTANA'), (4314902, 'ABRASF'), (3303500, 'ABRASF'), "
                       "(3300100, NULL)"));
    f->escreve(11, Numero);
    // The part before the dash names the client folder, hence cliente-00042 in pasta().
    f->escreve(0, QStringLiteral("00042-0001"));
    f->escreve(43, QStringLiteral("empresa.pfx"));
    QDir().mkpath(pasta());
    // The file is closed by its destructor when SetUp ends, so the text is on disk before a test
    // converts it.
    QFile rps(QDir(pasta()).filePath(QStringLiteral("lote_0001233.txt")));
    ASSERT_TRUE(rps.open(QIODevice::WriteOnly));
    rps.write("REGISTRO RPS Ç\r\n");
  }

  QString pasta() const { return fiscal::estadofiscal().pastanfse + QStringLiteral("/cliente-00042"); }
  QString arquivo(const QString& nome) const { return QDir(pasta()).filePath(nome); }
  static QString conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
  }
  // Clearing first makes the new entry the sole one, and a combo box makes the first item added to
  // an empty list current.
  void municipio(const QString& cbws) {
    f->cbws->clear();
    f->cbws->addItem(cbws);
  }
  static testnfse::RespostaServico convertido(const QString& xml = QStringLiteral("<EnviarLoteRpsEnvio/>")) {
    testnfse::RespostaServico r;
    r.status = nfse::Convertido;
    r.resultado = xml;
    return r;
  }
};

TEST_F(ConversaoRps, TheProviderChoosesTheConversionAndTheCityOfItsLayout) {
  // The two ABRASF cities are converted under another city's code, 3106200 for 4314902 and 3301900
  // for 3303500; the other three keep their own.
  const struct {
    const char* cbws;
    const char* membro;
    const char* cidade;  // what the conversion gets as its city
  } casos[] = {
      {"3550308 - SAO PAULO", "GerarXmlLote", "3550308"},           {"4314902 - PORTO ALEGRE", "GerarXmlLote", "3106200"},
      {"3303500 - NOVA IGUACU", "GerarXmlLote", "3301900"},         {"3509502 - CAMPINAS", "GerarXmlLoteDsf", "3509502"},
      {"3550309 - SAO PAULO", "GerarXmlLotePaulistana", "3550309"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cbws);
    // Emptied on each pass, so that chamadas[0] below is this city's call.
    roteiro.chamadas.clear();
    municipio(QString::fromLatin1(c.cbws));
    roteiro.responde(QString::fromLatin1(c.membro), convertido());
    EXPECT_EQ(f->converterps(), std::optional<bool>(true));
    // Fatal on failure, because the next line indexes the first call.
    ASSERT_EQ(roteiro.membros(), QStringList{QString::fromLatin1(c.membro)});
    const auto& e = roteiro.chamadas[0].entradas;
    EXPECT_EQ(e.value("cidade"), QLatin1String(c.cidade));
    // The conversion gets the number without its leading zeros, while the file name further down
    // keeps 000123.
    EXPECT_EQ(e.value("nota"), QStringLiteral("123"));
    EXPECT_EQ(e.value("rps"), QStringLiteral("REGISTRO RPS Ç\r\n"));
    EXPECT_EQ(e.value("certificado"), QStringLiteral("empresa.pfx"));
    // GerarXmlLote gets no CNPJ; the DSF and Paulistana conversions get it as digits. The
    // company's name goes to DSF alone.
    EXPECT_EQ(e.value("cnpj"), qstrcmp(c.membro, "GerarXmlLote") != 0 ? QStringLiteral("11111111000111") : QString());
    EXPECT_EQ(e.value("empresa"),
              qstrcmp(c.membro, "GerarXmlLoteDsf") == 0 ? QStringLiteral("EXTINTORES MODELO LTDA") : QString());
    const QString lote = arquivo(QStringLiteral("nfse_11111111000111_000123-env-loterps.xml"));
    EXPECT_EQ(f->estado.arquivoxml, lote);
    // The file has the same name for the five cities, so this also shows that a later batch
    // replaces the earlier one. A line end is added to the provider's XML.
    EXPECT_EQ(conteudo(lote), QStringLiteral("<EnviarLoteRpsEnvio/>\r\n"));
  }
  // Without a transmitter the batch stays in the client folder alone.
  EXPECT_FALSE(QDir(fiscal::estadofiscal().pastaenvionfse).exists());
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(ConversaoRps, WithATransmitterTheBatchIsAlsoInItsRequestFolder) {
  // Naming the transmitter's folder is what switches the second copy on; the test above leaves it
  // unset and finds no request folder.
  common::configuracoes().pastauninfe = h.dataFolder() + QStringLiteral("/uninfe");
  municipio(QStringLiteral("3550308 - SAO PAULO"));
  roteiro.responde(QStringLiteral("GerarXmlLote"), convertido(QStringLiteral("<novo/>")));
  // A batch from an earlier attempt under the same name, closed before the run: it must be
  // replaced, not appended to.
  QFile velho(arquivo(QStringLiteral("nfse_11111111000111_000123-env-loterps.xml")));
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("<velho/>");
  velho.close();
  EXPECT_EQ(f->converterps(), std::optional<bool>(true));
  EXPECT_EQ(conteudo(velho.fileName()), QStringLiteral("<novo/>\r\n"));
  EXPECT_EQ(
      conteudo(
          QDir(fiscal::estadofiscal().pastaenvionfse).filePath(QStringLiteral("nfse_11111111000111_000123-env-loterps.xml"))),
      QStringLiteral("<novo/>\r\n"));
}

TEST_F(ConversaoRps, AFailedConversionIsToldShownAndWrittenToItsErrorFile) {
  municipio(QStringLiteral("3550308 - SAO PAULO"));
  testnfse::RespostaServico falha;
  falha.status = nfse::ForaDoLeiaute;
  falha.mensagem = QStringLiteral("RPS fora do leiaute");
  falha.erros = QStringLiteral("dest_CEP: 7 caracteres");
  roteiro.responde(QStringLiteral("GerarXmlLote"), falha);
  // Without the Contains flag used further down, this expects the whole text, including the space
  // after the first line end.
  h.dialogs().expectQuestion(
      QStringLiteral("Processo de conversão do TXT em XML para munícipio de: 3550308 - SAO PAULO\r\n "
                     "Falhou...\r\nRPS fora do leiaute"));
  EXPECT_EQ(f->converterps(), std::optional<bool>(false));
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const QString erro = arquivo(QStringLiteral("nfse_11111111000111_000123-ERR-loterps.Txt"));
  // The first line is the numeric status, 5801 for ForaDoLeiaute, and the provider's error list
  // follows.
  EXPECT_EQ(conteudo(erro), QStringLiteral("5801\r\ndest_CEP: 7 caracteres\r\n"));
  // arquivoxml now points at the error file, the same one handed to the shell to be opened.
  EXPECT_EQ(f->estado.arquivoxml, erro);
  EXPECT_EQ(h.shell().documents(), QStringList{erro});
  EXPECT_EQ(f->Text3->toPlainText(), QStringLiteral("dest_CEP: 7 caracteres"));
  EXPECT_FALSE(f->Text3->isHidden());

  // A municipality without a provider: nothing converted, status 0.
  roteiro.chamadas.clear();
  municipio(QStringLiteral("3300100 - ANGRA"));
  h.dialogs().expectQuestion(QStringLiteral("Falhou..."), ui::ScriptedDialogs::Contains);
  EXPECT_EQ(f->converterps(), std::optional<bool>(false));
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
  EXPECT_EQ(common::empresa().provedornfse, 4);
  // Same note, same error file: the 5801 of the first failure has been overwritten by status 0.
  EXPECT_TRUE(conteudo(erro).startsWith(QStringLiteral("0\r\n")));
}

TEST_F(ConversaoRps, AMunicipalityWithoutItsRowOrANoteWithoutItsTextConvertsNothing) {
  // With no webservices row the result is no value, not the false that a row without a provider
  // gives.
  municipio(QStringLiteral("1234567 - NENHUMA"));
  h.dialogs().expectMessage(QStringLiteral("A tabela de Webservices esta Vazia!!"));
  EXPECT_EQ(f->converterps(), std::nullopt);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());

  municipio(QStringLiteral("3550308 - SAO PAULO"));
  // The form now looks for lote_0001234.txt, which SetUp did not write, and reports error 53
  // before a conversion is called.
  bnc().execute(QStringLiteral("UPDATE NOTAS1 SET passagem = 4"));
  h.dialogs().expectQuestion(QStringLiteral("Erro: 53 - "), ui::ScriptedDialogs::Contains);
  EXPECT_EQ(f->converterps(), std::nullopt);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_TRUE(roteiro.chamadas.isEmpty());
}

}  // namespace
