// One reading of a real dovecot mailbox, over POP3 and over IMAP: what is
// filed, listed, archived, deleted and kept on the server, the UIDL lines
// written, a hostile sender filed inside the inbox, and a stop that deletes
// nothing.

#include "mail/leitura_record.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimeZone>

#include "common/keys.h"
#include "core/startup_state.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "mail/mail_state.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/clock.h"
#include "support/fake_clock.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mailbox_fixture.h"

namespace {

using testmail::mensagem;

using testmail::Ana;

class Leitura : public testmail::CaixaDeTeste {
 protected:
  void SetUp() override {
    CaixaDeTeste::SetUp();
    if (IsSkipped()) return;
    mail::estadoemail().arquivouidl = dados.filePath(QStringLiteral("documentos/uidl.txt"));
    const QDateTime agora(QDate(2024, 3, 1), QTime(8, 0));
    mail::cadastraremetente(mail(), QStringLiteral("contato@cliente.com.br"), {Ana}, true, agora);
    mail::cadastraremetente(mail(), QStringLiteral("spam@lixo.com"), {Ana}, true, agora);
    mail::cadastraremetente(mail(), QStringLiteral("fica@bloqueado.com.br"), {Ana}, false, agora);
    mail::acrescentaservidor(mail(), QStringLiteral("bloqueado"));
    const std::pair<QByteArray, QByteArray> remetentes[] = {
        {"Cliente <contato@cliente.com.br>", "Pedido"}, {"spam@lixo.com", "Oferta"},
        {"Bob <bob@bloqueado.com.br>", "Servidor"},     {"livre@ok.com", "Livre"},
        {"\"../../x@y\" <../../x@y>", "Hostil"},         {"fica@bloqueado.com.br", "Fica"}};
    int i = 0;
    for (const auto& [de, assunto] : remetentes)
      d.entrega(Ana, mensagem(de, Ana.toUtf8(), assunto, "Sun, 10 Mar 2024 14:05:0" + QByteArray::number(i++) + " -0300"));
  }
  mail::ContaCaixa conta(int protocolo) const {
    return {QStringLiteral("127.0.0.1"), Ana, QStringLiteral("segredo"), true, 0, protocolo,
            protocolo == 1 ? d.portas.imaps : d.portas.pop3s, d.cert};
  }
  // The local time of 10 March 2024 14:05:ss at -03:00, as files are named.
  static QString quando(int segundo) {
    return QDateTime(QDate(2024, 3, 10), QTime(14, 5, segundo), QTimeZone(-3 * 3600)).toLocalTime().toString(QStringLiteral("ddMMyyHHmmss"));
  }
  QString inbox() const { return dados.filePath(QStringLiteral("documentos/inbox")); }
};

// A header's value: any case, folded lines joined, never one of the body's.
TEST(Cabecalho, TheFirstHeaderOfTheBlockIsReadUnfolded) {
  const struct {
    QByteArray texto, nome, valor;
  } casos[] = {
      {"Subject: Oi\r\ncontent-type: multipart/signed;\r\n\tprotocol=x\r\n\r\ncorpo", "Content-Type", "multipart/signed; protocol=x"},
      {"Subject: Oi\r\n\r\nContent-Type: text/plain\r\n", "Content-Type", ""},
      {"Subject: Oi\n\nContent-Type: text/plain\n", "Content-Type", ""},
      {"From: a@b\nSubject: Oi\n", "subject", "Oi"},
  };
  for (const auto& c : casos) EXPECT_EQ(mail::cabecalho(c.texto, c.nome), c.valor) << c.texto.constData();
}

TEST_F(Leitura, TheDecisionTableFilesKeepsAndDeletesOnBothProtocols) {
  for (int protocolo : {0, 1}) {
    SCOPED_TRACE(protocolo);
    int apagados = 0;
    const mail::LeituraConta r = mail::leconta(common::bancmail(), conta(protocolo), inbox(), apagados);
    ASSERT_TRUE(r.conectou) << r.erro.value_or(QString()).toStdString();
    ASSERT_EQ(r.mensagens.size(), protocolo == 0 ? 6u : 3u);
    if (protocolo == 1) {
      // What the POP3 reading left: the contact, the free sender and the hostile one.
      EXPECT_EQ(apagados, 0);
      continue;
    }
    const int cores[] = {mail::NaoApagar, mail::Apagado, mail::Apagado, mail::Novo, mail::Novo, mail::Apagado};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.mensagens[i].cor, cores[i]) << i;
    EXPECT_EQ(apagados, 3);
    EXPECT_EQ(d.assuntos(Ana), (QStringList{QStringLiteral("Pedido"), QStringLiteral("Livre"), QStringLiteral("Hostil")}));
    EXPECT_EQ(r.mensagens[0].arquivo.toStdString(),
              (inbox() + QStringLiteral("/contato@cliente.com.br/contato@cliente.com.br-") + quando(0) + QStringLiteral(".eml")).toStdString());
    EXPECT_EQ(r.mensagens[0].nome, QStringLiteral("Cliente"));
    EXPECT_TRUE(mail::dentrodoarquivo(r.mensagens[4].arquivo)) << r.mensagens[4].arquivo.toStdString();
    EXPECT_TRUE(QFile::exists(r.mensagens[4].arquivo));
    // The contact's mail is in the archive with its reply page.
    const db::RecordSet arquivado = mail().query(QStringLiteral("SELECT ID, conteudo, [enviado por] FROM [EMAIL RECEBIDO]"));
    ASSERT_EQ(arquivado.count(), 1);
    EXPECT_EQ(arquivado.valueAt(0, 1).toString(), r.mensagens[0].arquivo);
    EXPECT_TRUE(QFile::exists(mail::paginaresposta(arquivado.valueAt(0, 0).toString())));
    // The identifiers of the listed senders, the kept and the deleted.
    const QStringList uidl = testmail::le(mail::estadoemail().arquivouidl).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(uidl.size(), 2);
    for (const QString& l : uidl) EXPECT_TRUE(l.startsWith(QStringLiteral("127.0.0.1#ana@empresa.com.br "))) << l.toStdString();
  }
  // Reading again adds no second archive row.
  int apagados = 0;
  mail::leconta(common::bancmail(), conta(0), inbox(), apagados);
  EXPECT_EQ(mail().query(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]")).valueAt(0, 0).toInt(), 1);
  EXPECT_EQ(QDir(inbox() + QStringLiteral("/contato@cliente.com.br")).entryList({QStringLiteral("*.eml")}).size(), 1);
}

// The texts and progress a reading gives, over implicit TLS (the handshake
// before the greeting) and over STARTTLS (after it), on both protocols.
TEST_F(Leitura, TheRunTellsTheSessionsStepsAndItsProgress) {
  const struct {
    int protocolo;
    bool ssl;
  } casos[] = {{1, true}, {1, false}, {0, false}, {0, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(testing::Message() << caso.protocolo << (caso.ssl ? " implicit TLS" : " STARTTLS"));
    mail::ContaCaixa c = conta(caso.protocolo);
    c.ssl = caso.ssl;
    if (!caso.ssl) c.porta = caso.protocolo == 1 ? d.portas.imap : d.portas.pop3;
    QStringList textos;
    std::vector<std::pair<int, int>> progresso;
    int completos = 0;
    mail::AvisosLeitura avisos;
    avisos.status = [&](const QString& t) { textos << t; };
    avisos.progresso = [&](int k, int n) { progresso.emplace_back(k, n); };
    avisos.recebendo = [&](qint64 recebido, qint64 total) {
      EXPECT_LE(recebido, total);
      if (recebido == total && total > 0) ++completos;
    };
    int apagados = 0;
    const mail::LeituraConta r = mail::leconta(common::bancmail(), c, inbox(), apagados, avisos);
    ASSERT_TRUE(r.conectou) << r.erro.value_or(QString()).toStdString();
    const int n = int(r.mensagens.size());
    ASSERT_GT(n, 0);
    QStringList esperados{QStringLiteral("Conectanto o Servidor ...")};
    esperados << (caso.ssl ? QStringList{QStringLiteral("Securing ..."), QStringLiteral("Connected")}
                           : QStringList{QStringLiteral("Connected"), QStringLiteral("Securing ...")});
    esperados << QStringLiteral("Authorized");
    std::vector<std::pair<int, int>> passos{{0, n}};
    for (int k = 1; k <= n; ++k) {
      esperados << QStringLiteral("Recebendo %1/%2...").arg(k).arg(n);
      passos.emplace_back(k, n);
    }
    esperados << QStringLiteral("Quiting ... ") << QStringLiteral("Completado");
    EXPECT_EQ(textos, esperados);
    EXPECT_EQ(progresso, passos);
    EXPECT_GE(completos, n);
  }
}

TEST_F(Leitura, AStopDeletesNothingAndLeavesTheUidlFile) {
  for (int protocolo : {0, 1}) {
    SCOPED_TRACE(protocolo);
    int apagados = 0;
    mail::AvisosLeitura avisos;
    avisos.status = [](const QString& s) {
      if (s.startsWith(QStringLiteral("Recebendo 4/"))) mail::estadoemail().pararleitura = true;
    };
    mail::estadoemail().pararleitura = false;
    const mail::LeituraConta r = mail::leconta(common::bancmail(), conta(protocolo), inbox(), apagados, avisos);
    EXPECT_TRUE(r.parou);
    EXPECT_EQ(d.assuntos(Ana).size(), 6);
    EXPECT_FALSE(QFile::exists(mail::estadoemail().arquivouidl));
  }
}

TEST_F(Leitura, TwoMessagesOfOneSenderInOneSecondKeepTwoFiles) {
  d.entrega(Ana, mensagem("livre@ok.com", Ana.toUtf8(), "Outra", "Sun, 10 Mar 2024 14:05:03 -0300"));
  int apagados = 0;
  const mail::LeituraConta r = mail::leconta(common::bancmail(), conta(1), inbox(), apagados);
  ASSERT_EQ(r.mensagens.size(), 7u);
  EXPECT_EQ(r.mensagens[6].arquivo.toStdString(),
            (inbox() + QStringLiteral("/livre@ok.com/livre@ok.com-") + quando(3) + QStringLiteral("-2.eml")).toStdString());
  EXPECT_NE(testmail::le(r.mensagens[3].arquivo), testmail::le(r.mensagens[6].arquivo));
}

// Mails with neither a Date nor a Received header, two of one contact and
// one of another, read again and again as time goes on: each is stored
// once, however the reading's clock stands, and keeps its one file; a
// second reader of the mailbox stores none of them again.
TEST_F(Leitura, MailWithoutADateIsStoredOnceWhateverTheReadingsTime) {
  mail().execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00002', 1, 'outro@cliente.com.br')"));
  const auto semdata = [](const QByteArray& de, const QByteArray& assunto) {
    return "From: " + de + "\r\nTo: " + Ana.toUtf8() + "\r\nSubject: " + assunto +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\ncorpo " + assunto + "\r\n";
  };
  d.entrega(Ana, semdata("contato@cliente.com.br", "sem-data-1"));
  d.entrega(Ana, semdata("contato@cliente.com.br", "sem-data-2"));
  d.entrega(Ana, semdata("outro@cliente.com.br", "sem-data-3"));
  ui::FakeClock relogio;
  ui::setClock(&relogio);
  const auto restaura = qScopeGuard([] { ui::setClock(nullptr); });
  const auto guardados = [&] {
    QStringList l;
    for (db::RecordSet rs = mail().query(QStringLiteral("SELECT Assunto FROM [EMAIL RECEBIDO] ORDER BY Assunto")); !rs.eof();
         rs.moveNext())
      l << rs[0].text();
    return l;
  };
  const QStringList esperados{QStringLiteral("Pedido"), QStringLiteral("sem-data-1"), QStringLiteral("sem-data-2"),
                              QStringLiteral("sem-data-3")};
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    for (int protocolo : {1, 0}) {
      int apagados = 0;
      const mail::LeituraConta r = mail::leconta(common::bancmail(), conta(protocolo), inbox(), apagados);
      ASSERT_TRUE(r.conectou) << r.erro.value_or(QString()).toStdString();
      EXPECT_EQ(guardados(), esperados) << protocolo;
      relogio.advance(61 * 1000);
    }
    // The POP3 reading deleted what the senders' rules delete; the contacts' mail stays.
    EXPECT_EQ(QDir(inbox() + QStringLiteral("/contato@cliente.com.br")).entryList({QStringLiteral("*.eml")}).size(), 3);
    EXPECT_EQ(QDir(inbox() + QStringLiteral("/outro@cliente.com.br")).entryList({QStringLiteral("*.eml")}).size(), 1);
  }
}

// A message larger than a reading fetches stays on the server, and the
// reading names it, its sender, subject and size, the first time only.
TEST_F(Leitura, AMessageTooLargeToFetchIsNamedOnceAndStaysOnTheServer) {
  QByteArray corpo;
  const QByteArray linha = QByteArray(76, 'x') + "\r\n";
  while (corpo.size() <= mail::MaxMensagem) corpo += linha;
  d.entrega(Ana, testmail::mensagem("Bob <bob@enorme.com.br>", Ana.toUtf8(), "Planta do galpao", "Mon, 11 Mar 2024 08:00:00 -0300", corpo));
  for (int protocolo : {1, 0}) {
    SCOPED_TRACE(protocolo);
    for (int vez = 0; vez < 2; ++vez) {
      int apagados = 0;
      const mail::LeituraConta r = mail::leconta(common::bancmail(), conta(protocolo), inbox(), apagados);
      ASSERT_TRUE(r.conectou) << r.erro.value_or(QString()).toStdString();
      if (vez == 1) {
        EXPECT_TRUE(r.grandes.empty());
        continue;
      }
      ASSERT_EQ(r.grandes.size(), 1u);
      EXPECT_EQ(r.grandes[0].remetente, QStringLiteral("Bob <bob@enorme.com.br>"));
      EXPECT_EQ(r.grandes[0].assunto, QStringLiteral("Planta do galpao"));
      EXPECT_GT(r.grandes[0].tamanho, mail::MaxMensagem);
      const QString aviso = mail::avisograndes(Ana, r.grandes);
      EXPECT_TRUE(aviso.startsWith(QStringLiteral("Estas mensagens da conta ana@empresa.com.br ficaram no servidor sem ser lidas: "
                                                   "passam de 50 MB"))) << aviso.toStdString();
      EXPECT_TRUE(aviso.contains(QStringLiteral("De Bob <bob@enorme.com.br>: \"Planta do galpao\" (50,0 MB)"))) << aviso.toStdString();
    }
    EXPECT_TRUE(d.assuntos(Ana).contains(QStringLiteral("Planta do galpao")));
  }
}

}  // namespace
