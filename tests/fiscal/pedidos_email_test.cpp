// The note form's mail of its fiscal documents, sent to a real SMTP peer
// over STARTTLS and read back with Python's mail parser: the letter, the
// cancellation, the NF-e and the service invoice, each with its body,
// subject, recipients and files; what stops a mail before it goes; a mail
// the server does not take.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QProcess>
#include <utility>

#include "common/installation.h"
#include "common/report_request.h"
#include "fiscal/nfe/geranfe.h"
#include "fiscal/note_record.h"
#include "pedidos_fixture.h"
#include "platform/db/shared_record_sets.h"
#include "platform/ui/form_builder.h"
#include "platform/ui/widgets/floating_panel.h"
#include "support/smtp_peer.h"
#include "support/test_ports.h"

namespace {

const QString Numero = QStringLiteral("000123");
const QString Pedido = QStringLiteral("00042-0001");
const QString Cpf = QStringLiteral("12345678909");
const QString Chave = QStringLiteral("35240311111111000111550010000001231876543210");
// Goes into the NF-e and service bodies whole, number and date together. The letter's body must
// carry ProtocoloCce instead, so the two values differ to show which one was used.
const QString Protocolo = QStringLiteral("135240000012345 15/03/2024 10:00:00");
const QString ProtocoloCce = QStringLiteral("135240000099999");
// Two addresses in one semicolon-separated string, the way the picker hands them over. Both have
// to turn up in the To header of a single mail.
const QString Enderecos = QStringLiteral("fiscal@cliente.com.br;compras@cliente.com.br");
const QString Empresa = QStringLiteral("EXTINTORES MODELO");
const QString FaltaNfe = QStringLiteral("Arquivo da Nfe não encontrado ou ainda Não foi gerado!!");
const QString FaltaNfse = QStringLiteral("Arquivo da Nfs-e não encontrado ou ainda Não foi gerado!!");
const QString NaoEnviado = QStringLiteral("Não foi possível enviar o e-mail.");
const QString Link = QStringLiteral(
    "<a href='https://www.nfe.fazenda.gov.br/portal/FormularioDePesquisa.aspx?tipoconsulta=completa'>www.nfe.fazenda.gov.br</a>");

// The bodies as the client reads them, for the quote, key, protocol and
// company of these tests.
QString corpocarta(const QString& protocolo) {
  // The result is compared whole with the received text, so spaces before a tag, as in "CC-e
  // <br>", count. Only leading and trailing white space is trimmed by recebidas().
  return QStringLiteral(
             "<html><body><B>Caro Cliente,</B><br><br><br>"
             "Estamos encaminhando em anexo o arquivo de Carta de Correção CC-e da Nota Fiscal eletrônica<br><br>"
             "Referente ao Pedido: <b>") +
         Pedido + QStringLiteral("</b><br><br>Para Consultar sua Nfe clique no link abaixo:<br><br>") + Link +
         QStringLiteral("<br><br>Informe o Número abaixo em Chave de acesso ") + Chave +
         QStringLiteral("<br><br>Segue o número do Protocolo de Autorização CC-e: ") + protocolo +
         QStringLiteral(
             "<br><br>Em Anexo esta o arquivo XML da CC-e <br><br>"
             "Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco.<br><br><br>"
             "Atenciosamente.<br><br><br>") +
         Empresa + QStringLiteral("</body></html>");
}
// Takes its values as parameters because the escaping test passes them already escaped. The other
// two builders read the constants directly.
QString corponfe(const QString& pedido, const QString& chave, const QString& protocolo, const QString& empresa) {
  return QStringLiteral(
             "<html><body><B>Caro Cliente,</B><br><br><br>"
             "Estamos encaminhando o link para consulta da Nota Fiscal Eletrônica<br><br>"
             "Referente ao Pedido: <b>") +
         pedido + QStringLiteral("</b><br><br>Para Consultar entre no Site de Receita :<br><br>") +
         QStringLiteral("Informe o Número abaixo em Chave de acesso ") + chave +
         QStringLiteral("<br><br>Segue o número do Protocolo de Autorização: ") + protocolo +
         QStringLiteral(
             "<br><br>Em Anexo esta o arquivo XML da NFe <br><br>"
             "Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco.<br><br><br>"
             "Atenciosamente.<br><br><br>") +
         empresa + QStringLiteral("</body></html>");
}
QString corponfse() {
  return QStringLiteral(
             "<html><body><B>Caro Cliente,</B><br><br><br>"
             "Estamos encaminhando o XML da Nota Fiscal de Serviços Eletrônica <br><br>"
             "Referente a Nosso Orçamento : <b>") +
         Pedido + QStringLiteral("</b><br><br>Segue o número do Protocolo de Autorização: ") + Protocolo +
         QStringLiteral(
             "<br><br>Em Anexo esta o arquivo XML da NFSe <br><br>"
             "Para Maiores informações ou caso haja alguma dúvida, entre em contato conosco.<br><br><br>"
             "Atenciosamente.<br><br><br>") +
         Empresa + QStringLiteral("</body></html>");
}

// The address picker: tells the party it was shown for and answers the
// addresses the test gives.
class Enderecador : public ui::FormBase {
 public:
  // The name Text1 matters: escolhe() looks the box up by it to learn which party the form put
  // there.
  Enderecador() : ui::FormBase(QStringLiteral("EmailForm")) { ui::FormBuilder(*this).add<QLineEdit>(QStringLiteral("Text1")); }
};

// One mail as the client's program reads it.
struct Recebida {
  // corpo is the HTML source, not rendered text, so entities such as &lt; stay visible to the
  // comparisons.
  QString para, assunto, corpo;
  QStringList anexos;  // file names in their order
};

enum Botao { PainelCarta, EnviarEmail };

// A test prepares a note, writes the files the mail should find, queues the picker's answer and
// any boxes, presses a button, and then reads what reached the peer. The queueing has to come
// before the press, because the dialogs are answered while the click handler runs. The peer keeps
// its mails for the whole test, so a loop over cases sees those of earlier cases too.
class EmailNota : public testpedidos::Nota {
 protected:
  void SetUp() override {
    Nota::SetUp();
    ui::forms().registerForm(QStringLiteral("EmailForm"), [] { return std::make_unique<Enderecador>(); });
    peer.trustByDefault();
    // Tests that never call prepara() themselves therefore work on an NF-e note.
    prepara(3);
  }

  // The form of the type on the saved note: number, quote, key, protocol,
  // the consumer's CPF and the shared recordset on its header row.
  void prepara(int modo) {
    // Has to come first: the values below are written on the form it opens, and the folder at the
    // end is built from the fiscal state as it stands after it.
    abre(modo);
    common::empresa().nomeempresa = Empresa;
    common::empresa().emailempresa = QStringLiteral("nfe@extintores.com.br");
    // Points the company's SMTP server at the loopback peer. A test that wants the sending to fail
    // overwrites this after prepara().
    common::empresa().servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
    f->escreve(11, Numero);
    f->escreve(0, Pedido);
    f->escreve(44, Chave);
    f->escreve(46, Protocolo);
    f->Text13[0]->setText(Cpf);
    // The service invoice's number, from which its file names are made: 77 gives
    // NotaFiscal-77-nfse.xml.
    f->Label14[35]->setText(QStringLiteral("77"));
    const char* tabela = modo == 3 ? "NOTAS" : modo == 4 ? "NOTAS1" : "NFCE";
    // The case loops prepare the same type several times. Emptying the table first leaves one row
    // under Numero, which is also why later UPDATE statements can do without a WHERE.
    bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(tabela)));
    nota(tabela, Numero, true, Pedido);
    reabre(modo);
    const fiscal::EstadoFiscal& e = fiscal::estadofiscal();
    // Service invoices live under pastanfse, NF-e and NFC-e under pastanfe. The quote 00042-0001
    // leads to the folder cliente-00042.
    pasta = fiscal::pastadocliente(modo == 4 ? e.pastanfse : e.pastanfe, modo, Pedido, Cpf);
    // With an empty folder, arquivo() would write relative to the working directory.
    ASSERT_FALSE(pasta.isEmpty());
    QDir().mkpath(pasta);
  }
  // The shared recordset on the note's header row, as the form leaves it
  // when a saved note is brought back.
  void reabre(int modo) {
    // The recordset is shared by name with the form. A test that changes the row by SQL calls this
    // again before the next press, so that the form works from the new values.
    db::RecordSet& rs = db::sharedRecordSet(QStringLiteral("rsnotas"));
    rs.close();
    fiscal::abrenotapornumero(rs, bnc(), modo, Numero, false);
  }
  // Writes a file under the note's client folder, or under pastade when one is given, making the
  // folders on the way, and returns its path. The content is a stub even for a PDF, since only
  // file names and paths are compared.
  QString arquivo(const QString& nome, const QString& pastade = {}) {
    const QString caminho = QDir(pastade.isEmpty() ? pasta : pastade).filePath(nome);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile a(caminho);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("<xml>" + nome.toUtf8() + "</xml>");
    return caminho;
  }
  // The picker answers `enderecos`; the party it was shown for is kept.
  void escolhe(const QString& enderecos = Enderecos) {
    // Answers one showing of the picker, so each press that reaches it needs its own call. The
    // addresses are captured by value because the callback runs during the press, after this
    // method has returned. The form receives them through common::shared(), and an empty string
    // stands for no address picked.
    h.dialogs().expectModal(QStringLiteral("EmailForm")).then([this, enderecos](ui::FormBase& d) {
      mostradopara << d.findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      common::shared().enderecosemail = enderecos;
      d.hide();
    });
  }
  void pressiona(Botao b) {
    if (b == PainelCarta) {
      // The panel is shown first so that a test can tell the two outcomes apart: it closes once
      // addresses were picked, even if the file is missing, and stays open when the quote or the
      // addresses are blank.
      f->vbacc->show();
      f->CommandXPFree12_Click();
    } else {
      f->CommandXPFree3_Click();
    }
  }
  // The path of the processed XML stored on the note's row; null until an NF-e's mail has recorded
  // it.
  QVariant xmlproc() {
    return bnc().query(QStringLiteral("SELECT xmlproc FROM NOTAS WHERE [NUMERO DA NOTA] = ?"), {Numero}).value(0);
  }
  // Parses each message the peer holds, oldest first, by writing it to a scratch file and running
  // the Python parser on it. The scratch folder goes away on return.
  QList<Recebida> recebidas() {
    QList<Recebida> r;
    QTemporaryDir d;
    for (const QString& m : peer.messages()) {
      const QString caminho = d.filePath(QStringLiteral("m.eml"));
      QFile a(caminho);
      a.open(QIODevice::WriteOnly | QIODevice::Truncate);
      // Writes one byte per character, so the parser gets the message's bytes and not a UTF-8
      // re-encoding of them.
      a.write(m.toLatin1());
      a.close();
      QProcess p;
      p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TARVENDO_SOURCE_DIR "/tests/mail/parse_message.py"), caminho});
      // A parser that fails or runs past 30 seconds leaves no usable JSON. The fields then come
      // out empty and the caller's comparisons fail.
      p.waitForFinished(30000);
      const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
      Recebida e{o[QStringLiteral("headers")][QStringLiteral("To")].toString(),
                 o[QStringLiteral("headers")][QStringLiteral("Subject")].toString(),
                 {},
                 {}};
      for (const QJsonValue v : o[QStringLiteral("parts")].toArray()) {
        const QJsonObject parte = v.toObject();
        // A part with a file name counts as an attachment whatever its type. Of the rest only
        // text/html is kept, as the body, and other parts are ignored.
        if (!parte[QStringLiteral("filename")].toString().isEmpty())
          e.anexos << parte[QStringLiteral("filename")].toString();
        else if (parte[QStringLiteral("type")].toString() == QLatin1String("text/html"))
          e.corpo = parte[QStringLiteral("text")].toString().trimmed();
      }
      r << e;
    }
    return r;
  }

  // Built with the fixture, so its port is already known when SetUp() prepares the first note.
  testsupport::SmtpPeer peer{true};
  QString pasta;
  QStringList mostradopara;
};

// Shared by the correction letter and the cancellation: mails sent from the letters' panel carry
// this subject in both cases.
const QString CartaAssunto = QStringLiteral("Carta de Correção Nota Fiscal Eletrônica");

// The expected lists also pin the order of the files: a PDF found beside the XML goes before it.
// The lower-case case shows that -procnfe.xml is found and keeps its name on disk. In the batch
// case the invoice and its PDF lie in the same folder, yet only the batch is mailed.
TEST_F(EmailNota, EachDocumentGoesWithItsBodySubjectAndFilesToTheAddressesPicked) {
  const QString cnpj = QStringLiteral("11111111000111");
  const struct {
    const char* nome;
    int modo;
    Botao botao;
    bool cancelada;
    const char* uninfe;
    QStringList escritos;  // files of the client folder (the batch's folder with uninfe)
    QString assunto, corpo;
    QStringList anexos;
    QStringList caixas;  // the plain boxes shown
  } casos[] = {
      {"letter",
       3,
       PainelCarta,
       false,
       "",
       {Chave + "-procNFe-CC-e3.XML"},
       CartaAssunto,
       corpocarta(ProtocoloCce),
       {Chave + "-procNFe-CC-e3.XML"},
       {}},
      {"cancellation from the letters' panel",
       3,
       PainelCarta,
       true,
       "",
       {Chave + "-procNFe-can.XML"},
       CartaAssunto,
       corpocarta(ProtocoloCce),
       {Chave + "-procNFe-can.XML"},
       {}},
      {"NFC-e letter, named as the NF-e's",
       5,
       PainelCarta,
       false,
       "",
       {Chave + "-procNFe-CC-e3.XML"},
       CartaAssunto,
       corpocarta(ProtocoloCce),
       {Chave + "-procNFe-CC-e3.XML"},
       {}},
      {"NF-e with the PDF beside it, in another case",
       3,
       EnviarEmail,
       false,
       "",
       {Chave + "-procnfe.xml", Chave + ".pdf"},
       "Nota Fiscal Eletrônica",
       corponfe(Pedido, Chave, Protocolo, Empresa),
       {Chave + ".pdf", Chave + "-procnfe.xml"},
       {}},
      {"service invoice with its PDF",
       4,
       EnviarEmail,
       false,
       "",
       {"NotaFiscal-77-nfse.xml", "NotaFiscal-77.PDF"},
       "Nota Fiscal de Serviços Eletrônica",
       corponfse(),
       {"NotaFiscal-77.PDF", "NotaFiscal-77-nfse.xml"},
       {"NotaFiscal-77-nfse.xml", "Pronto!!"}},
      {"cancelled service invoice",
       4,
       EnviarEmail,
       true,
       "",
       {"NotaFiscal-77-nfse-Can.xml"},
       "Nota Fiscal de Serviços Eletrônica",
       corponfse(),
       {"NotaFiscal-77-nfse-Can.xml"},
       {"NotaFiscal-77-nfse-Can.xml", "Pronto!!"}},
      {"the outside transmitter's batch, not the invoice",
       4,
       EnviarEmail,
       false,
       "/opt/uninfe",
       {"nfse_" + cnpj + "_" + Numero + "-env-loterps.xml", "NotaFiscal-77-nfse.xml", "NotaFiscal-77.PDF"},
       "Nota Fiscal de Serviços Eletrônica",
       corponfse(),
       {"nfse_" + cnpj + "_" + Numero + "-env-loterps.xml"},
       {"nfse_" + cnpj + "_" + Numero + "-env-loterps.xml", "Pronto!!"}},
  };
  int enviadas = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(c.modo);
    common::configuracoes().pastauninfe = QString::fromLatin1(c.uninfe);
    // With the outside transmitter set, the files are looked for in the client folder under <data
    // folder>/<CNPJ>/nfse instead of the usual one. Worked out after prepara(), which sets pasta.
    const QString destino =
        *c.uninfe ? fiscal::pastadocliente(QDir(h.dataFolder()).filePath(cnpj + "/nfse"), 4, Pedido, {}) : pasta;
    for (const QString& nome : c.escritos) arquivo(nome, destino);
    // The letter's number is part of its file name: 3 gives -procNFe-CC-e3.XML.
    f->estado.numerocce = 3;
    f->estado.protocolocce = ProtocoloCce;
    // op[4] is "cancelled: yes" and op[5] "no". They decide which file is mailed, for example
    // NotaFiscal-77-nfse-Can.xml instead of NotaFiscal-77-nfse.xml.
    f->op[4]->setChecked(c.cancelada);
    f->op[5]->setChecked(!c.cancelada);
    mostradopara.clear();
    escolhe();
    // A service invoice shows the name of the file it is about to send and then "Pronto!!". The
    // other documents are sent without a box.
    for (const QString& caixa : c.caixas) h.dialogs().expectQuestion(caixa);
    const qsizetype antes = h.dialogs().shown().size();
    pressiona(c.botao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The picker is given the client's code, the 00042 of quote 00042-0001, and is shown once for
    // each press.
    EXPECT_EQ(mostradopara, QStringList{QStringLiteral("00042")});
    EXPECT_EQ(common::shared().opcaoform, QStringLiteral("1"));
    QStringList caixas;
    // shown() keeps the dialogs of earlier cases, so only those after antes are read. The picker
    // is modal and is left out, leaving the plain boxes.
    for (qsizetype i = antes; i < h.dialogs().shown().size(); ++i)
      if (h.dialogs().shown()[i].kind != ui::DialogKind::Modal) caixas << h.dialogs().shown()[i].text;
    EXPECT_EQ(caixas, c.caixas);
    if (c.botao == PainelCarta) {
      EXPECT_FALSE(f->vbacc->isVisible());
    }
    const QList<Recebida> r = recebidas();
    // The peer's mails add up over the cases: each press must add exactly one, and the newest is
    // the one checked.
    ASSERT_EQ(r.size(), ++enviadas);
    const Recebida& m = r.last();
    EXPECT_EQ(m.assunto, c.assunto);
    EXPECT_TRUE(m.para.contains(QLatin1String("fiscal@cliente.com.br")) &&
                m.para.contains(QLatin1String("compras@cliente.com.br")))
        << m.para.toStdString();
    EXPECT_EQ(m.corpo, c.corpo);
    EXPECT_EQ(m.anexos, c.anexos);
  }
}

// A blank quote stops the press before the picker; a missing address stops it after. The NFC-e
// case does get an address, so it is the note's type that keeps the mail back.
TEST_F(EmailNota, NothingGoesWithoutAQuoteNumberOrAnAddressNorForAnNfceNote) {
  const struct {
    const char* nome;
    int modo;
    Botao botao;
    const char* pedido;
    bool picker;  // the address picker is shown (and answers none)
    const char* enderecos;
  } casos[] = {
      {"blank quote, letter", 3, PainelCarta, "   ", false, ""},
      {"blank quote, NF-e", 3, EnviarEmail, "", false, ""},
      {"no address, letter", 3, PainelCarta, "00042-0001", true, ""},
      {"no address, NF-e", 3, EnviarEmail, "00042-0001", true, ""},
      {"no address, service invoice", 4, EnviarEmail, "00042-0001", true, ""},
      {"an NFC-e on the note's button", 5, EnviarEmail, "00042-0001", true, "fiscal@cliente.com.br"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(c.modo);
    // Files for a letter, an NF-e and a service invoice are all present, so a missing file cannot
    // be the reason why nothing goes.
    arquivo(Chave + "-procNFe-CC-e0.XML");
    arquivo(Chave + "-procNFe.XML");
    arquivo("NotaFiscal-77-nfse.xml");
    f->escreve(0, QString::fromLatin1(c.pedido));
    if (c.picker) escolhe(QString::fromLatin1(c.enderecos));
    const qsizetype antes = h.dialogs().shown().size();
    pressiona(c.botao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // These presses end silently: no message explains them, unlike a missing file.
    EXPECT_EQ(h.dialogs().shown().size() - antes, c.picker ? 1 : 0);  // the picker alone
    if (c.modo == 3) {
      // The stored path stays null as well, so a press that sends nothing leaves the note's row as
      // it was.
      EXPECT_TRUE(db::isNull(xmlproc()));
    }
    if (c.botao == PainelCarta) {
      EXPECT_TRUE(f->vbacc->isVisible());
    }
  }
  EXPECT_TRUE(h.dialogs().failures().isEmpty()) << h.dialogs().failures().join(u'\n').toStdString();
  EXPECT_TRUE(peer.messages().isEmpty());
}

TEST_F(EmailNota, AMissingFileIsToldAndNothingGoes) {
  const struct {
    const char* nome;
    int modo;
    Botao botao;
    bool cancelada;
    bool uninfe;
    QString mensagem;
  } casos[] = {
      {"a letter not written", 3, PainelCarta, false, false, FaltaNfe},
      {"a cancellation not written", 3, PainelCarta, true, false, FaltaNfe},
      {"an NF-e without its processed XML", 3, EnviarEmail, false, false, FaltaNfe},
      {"a service invoice without its XML", 4, EnviarEmail, false, false, FaltaNfse},
      {"a cancelled service invoice", 4, EnviarEmail, true, false, FaltaNfse},
      {"the outside transmitter's batch", 4, EnviarEmail, false, true,
       "Arquivo " +
           QDir(h.dataFolder()).filePath("11111111000111/nfse/cliente-00042/nfse_11111111000111_000123-env-loterps.xml") +
           " da Nfs-e não encontrado ou ainda Não foi gerado!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    prepara(c.modo);
    common::configuracoes().pastauninfe = c.uninfe ? QStringLiteral("/opt/uninfe") : QString();
    // What is there is some other document.
    arquivo(Chave + "-procNFe-CC-e2.XML");
    arquivo("NotaFiscal-76-nfse.xml");
    f->estado.numerocce = 3;
    f->op[4]->setChecked(c.cancelada);
    f->op[5]->setChecked(!c.cancelada);
    // The addresses are asked for before the file is looked for, so the picker comes up in these
    // cases too.
    escolhe();
    h.dialogs().expectMessage(c.mensagem);
    pressiona(c.botao);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_EQ(h.dialogs().shown().last().title, common::shared().titulomsg);
    if (c.botao == PainelCarta) {
      EXPECT_FALSE(f->vbacc->isVisible());
    }
  }
  EXPECT_TRUE(peer.messages().isEmpty());
}

// The files exist and an address is picked, which leaves the connection as the only thing that can
// fail.
TEST_F(EmailNota, AMailTheServerDoesNotTakeIsToldAndNeverPronto) {
  for (int modo : {3, 4}) {
    SCOPED_TRACE(modo);
    prepara(modo);
    common::configuracoes().pastauninfe.clear();
    arquivo(Chave + "-procNFe.XML");
    arquivo("NotaFiscal-77-nfse.xml");
    // Nothing listens there.
    common::empresa().servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(testsupport::reservedPort());
    escolhe();
    // The box with the file name comes before the sending, so a service invoice shows it even when
    // the mail then fails. What must not follow is "Pronto!!".
    if (modo == 4) h.dialogs().expectQuestion(QStringLiteral("NotaFiscal-77-nfse.xml"));
    h.dialogs().expectMessage(NaoEnviado);
    pressiona(EnviarEmail);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_FALSE(h.dialogs().questions().contains(QStringLiteral("Pronto!!")));
  }
  EXPECT_TRUE(peer.messages().isEmpty());
}

// Each value holds characters that HTML gives a meaning to. The quote still begins with client
// 00042, so the file written in the client folder is found.
TEST_F(EmailNota, TheFormsValuesAreEscapedInTheBody) {
  const QString pedido = QStringLiteral("00042<i>&");
  const QString protocolo = QStringLiteral("135<script>alert(1)</script>");
  const QString empresa = QStringLiteral("EXTINTORES <D'AVILA> & CIA");
  f->escreve(0, pedido);
  f->escreve(46, protocolo);
  common::empresa().nomeempresa = empresa;
  arquivo(Chave + "-procNFe.XML");
  escolhe();
  pressiona(EnviarEmail);
  const QList<Recebida> r = recebidas();
  ASSERT_EQ(r.size(), 1);
  // The received source must hold the entities, each escaped once: 00042<i>& becomes
  // 00042&lt;i&gt;&amp;, and the apostrophe of D'AVILA becomes &#39;.
  EXPECT_EQ(r[0].corpo,
            corponfe(QStringLiteral("00042&lt;i&gt;&amp;"), Chave, QStringLiteral("135&lt;script&gt;alert(1)&lt;/script&gt;"),
                     QStringLiteral("EXTINTORES &lt;D&#39;AVILA&gt; &amp; CIA")));
}

// Four mails are sent in a row on the same note, and their attachments are compared at the end:
// first with nothing stored, then with both paths stored, then with a foreign XML path, then with
// a foreign PDF path.
TEST_F(EmailNota, TheNfePathIsWrittenOnceAndReusedOnlyInsideTheNfeFolder) {
  const QString proc = arquivo(Chave + "-procNFe.XML");
  escolhe();
  pressiona(EnviarEmail);
  EXPECT_EQ(xmlproc().toString(), proc);
  // The stored path wins over a key typed since, and the stored PDF goes
  // with it.
  const QString pdf = arquivo(QStringLiteral("DANFE-123.pdf"));
  bnc().execute(QStringLiteral("UPDATE NOTAS SET arqpdf = ?"), {pdf});
  reabre(3);
  // No file bears this key, so the mail can only succeed by using the path stored by the first
  // one.
  f->escreve(44, QStringLiteral("35240311111111000111550010000009991876543210"));
  escolhe();
  pressiona(EnviarEmail);
  EXPECT_EQ(common::relatorio().arquivoxml, pdf);
  // Paths elsewhere are no files of this note: a processed XML there is
  // the client folder's again (and the row is mended), a PDF there stays out.
  QTemporaryDir fora;
  // Has the same file name as the right one, so the attachment's name alone could not tell them
  // apart. The check that xmlproc is proc again does.
  const QString estranho = arquivo(Chave + "-procNFe.XML", fora.path());
  const QString pdfestranho = arquivo(QStringLiteral("outro.pdf"), fora.path());
  // The form's own key is needed again, because a stored path that is turned down makes the mail
  // look the file up by key in the client folder.
  f->escreve(44, Chave);
  // One bad path at a time: first the XML outside with no PDF stored, then the right XML with the
  // PDF outside.
  for (const auto& [xml, pdfguardado] : {std::pair{estranho, QString()}, std::pair{proc, pdfestranho}}) {
    bnc().execute(QStringLiteral("UPDATE NOTAS SET xmlproc = ?, arqpdf = ?"), {xml, pdfguardado});
    reabre(3);
    // What a letter's mail left there is no file of the NF-e's mail.
    common::relatorio().arquivoxml = arquivo(Chave + "-procNFe-CC-e1.XML");
    escolhe();
    pressiona(EnviarEmail);
    EXPECT_EQ(xmlproc().toString(), proc);
  }
  EXPECT_TRUE(common::relatorio().arquivoxml.isEmpty());
  const QList<Recebida> r = recebidas();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0].anexos, QStringList{Chave + "-procNFe.XML"});
  EXPECT_EQ(r[1].anexos, (QStringList{Chave + "-procNFe.XML", QStringLiteral("DANFE-123.pdf")}));
  EXPECT_EQ(r[2].anexos, QStringList{Chave + "-procNFe.XML"});
  EXPECT_EQ(r[3].anexos, QStringList{Chave + "-procNFe.XML"});
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
}

TEST_F(EmailNota, AFailingStepIsToldWithItsLine) {
  // With the recordset closed, the step that reads the note's row fails. This happens after the
  // picker, which is why an answer is still queued.
  db::sharedRecordSet(QStringLiteral("rsnotas")).close();
  escolhe();
  // Only the step number is matched here, since the rest of the text depends on the error raised.
  // Its opening words and the title are checked below.
  h.dialogs().expectQuestion(QStringLiteral("- na linha 40"), ui::ScriptedDialogs::Contains);
  pressiona(EnviarEmail);
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const ui::ShownDialog& d = h.dialogs().shown().last();
  EXPECT_EQ(d.title, QStringLiteral("errcmnd"));
  EXPECT_TRUE(d.text.startsWith(QLatin1String("Erro "))) << d.text.toStdString();
  EXPECT_TRUE(peer.messages().isEmpty());
}

}  // namespace
