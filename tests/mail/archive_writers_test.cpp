// The archive's two writers: which sent rows and attachment rows a mail
// gives, a received mail stored once with its reply page, and the pages
// kept inside their folder; and every road of the archive that adds a row
// it looked up takes the layer's turn of that row.

#include "mail/archive_writers.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/keys.h"
#include "core/schema_update.h"
#include "mail/leitura_record.h"
#include "mail/schema.h"
#include "platform/db/schema.h"
#include "support/held_lock.h"
#include "support/key_turns.h"
#include "core/startup_state.h"
#include "mail/anexo_record.h"
#include "mail/archive_pages.h"
#include "mail/bloqueio_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/mailbox/message_reader.h"
#include "security/logged_user.h"
#include "support/program_tables.h"
#include "support/test_database.h"
#include "mail_peers.h"

namespace {

using testmail::escreve;
using testmail::le;

class Arquivo : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("Emails")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL ENVIADO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("EMAIL RECEBIDO")},
                                       {QStringLiteral("EMAILS"), QStringLiteral("ANEXOS")}});
    core::startup().pastadados = dados.path() + u'/';
    security::usuario().emailusuario = QStringLiteral("ana@empresa.com.br");
    mail().execute(QStringLiteral("INSERT INTO Emails (codigo, tipo, email) VALUES ('00001', 1, 'b@cliente.com.br'), "
                                  "('00002', 2, 'dois@x.com.br'), ('00003', 1, 'dois@x.com.br'), ('00004', 1, 'c@y.com.br')"));
  }
  const db::Connection& mail() { return key(QStringLiteral("BANCMAIL")); }
  QString arquivo(const QString& nome) {
    const QString p = dados.filePath(nome);
    escreve(p, "conteudo");
    return p;
  }
  // The archive's schema update run as a start runs it, then each received
  // mail's identity in the order stored.
  QStringList identidadesdepoisdaatualizacao() {
    db::Schema s;
    mail::declareSchema(s);
    core::atualizaestrutura(database(), s);
    QStringList r;
    for (db::RecordSet rs = mail().query(QStringLiteral("SELECT idmensagem FROM [EMAIL RECEBIDO] ORDER BY ID")); !rs.eof(); rs.moveNext())
      r << rs[0].text();
    return r;
  }
  // A mail of ana@acme.com.br handed to the writer at that time, with the
  // identities of that message.
  mail::GravacaoRecebido guarda(const QString& quando, const QByteArray& mensagem);
  QTemporaryDir dados;
};

TEST_F(Arquivo, ASentMailIsRecordedPerRegisteredRecipientWithItsAttachments) {
  const QString p1 = arquivo(QStringLiteral("orcamento.pdf"));
  const QString p2 = arquivo(QStringLiteral("planilha.xlsx"));
  const QString longo = arquivo(QString(56, u'n') + QStringLiteral(".pdf"));
  const QString sumido = dados.filePath(QStringLiteral("sumido.pdf"));
  struct Caso {
    QString para, anexos;
    QStringList gravados;  // Email, origem and tipo of each row
    int anexosporlinha;
    QVariant temanexos;
  };
  const Caso casos[] = {
      {QStringLiteral("a@naoregistrado.com;b@cliente.com.br"), {}, {QStringLiteral("b@cliente.com.br/00001/1")}, 0, {}},
      {QStringLiteral("a@naoregistrado.com; b@cliente.com.br"), {}, {}, 0, {}},  // " b@..." is found nowhere
      {QStringLiteral("dois@x.com.br"), {}, {QStringLiteral("dois@x.com.br/00002/2")}, 0, {}},
      {QStringLiteral("b@cliente.com.br;c@y.com.br"), p1 + u';' + p2 + u';',
       {QStringLiteral("b@cliente.com.br/00001/1"), QStringLiteral("c@y.com.br/00004/1")}, 2, true},
      {QStringLiteral("b@cliente.com.br"), sumido, {QStringLiteral("b@cliente.com.br/00001/1")}, 0, true},
      {QStringLiteral("b@cliente.com.br"), longo, {QStringLiteral("b@cliente.com.br/00001/1")}, 1, true},
  };
  const QString assunto(300, u'a');
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.para.toStdString() + " " + c.anexos.toStdString());
    mail().execute(QStringLiteral("DELETE FROM [EMAIL ENVIADO]"));
    mail().execute(QStringLiteral("DELETE FROM ANEXOS"));
    const mail::GravacaoEnviado g = mail::salvaemailenviado(c.para, assunto, QStringLiteral("<p>x</p>"), c.anexos);
    EXPECT_TRUE(g.passosfalhos.empty());
    const db::RecordSet rs = mail().query(
        QStringLiteral("SELECT Email, origem, tipo, ID, Assunto, [enviado por], [tem anexos], ENVIADO, html, prioridade "
                       "FROM [EMAIL ENVIADO] ORDER BY ID"));
    QStringList gravados;
    for (int i = 0; i < rs.count(); ++i) {
      gravados << rs.valueAt(i, 0).toString() + u'/' + rs.valueAt(i, 1).toString() + u'/' + rs.valueAt(i, 2).toString();
      EXPECT_EQ(rs.valueAt(i, 4).toString(), assunto);  // the whole subject
      EXPECT_EQ(rs.valueAt(i, 5).toString(), QStringLiteral("ana@empresa.com.br"));
      EXPECT_EQ(db::isNull(rs.valueAt(i, 6)), !c.temanexos.isValid());
      EXPECT_TRUE(db::toFlag(rs.valueAt(i, 7)));
      EXPECT_TRUE(db::toFlag(rs.valueAt(i, 8)));
      EXPECT_EQ(db::toInteger(rs.valueAt(i, 9)), 1);
      const db::RecordSet anexos = mail().query(QStringLiteral("SELECT nome, anexo FROM ANEXOS WHERE idmail = ?"),
                                                {rs.valueAt(i, 3).toString()});
      EXPECT_EQ(anexos.count(), c.anexosporlinha);
      if (c.anexos == longo && anexos.count() == 1) {
        EXPECT_EQ(anexos.valueAt(0, 0).toString(), QFileInfo(longo).fileName().left(50));
        EXPECT_EQ(anexos.valueAt(0, 1).toString(), longo);
      }
    }
    EXPECT_EQ(gravados, c.gravados);
    EXPECT_EQ(int(g.linhas.size()), c.gravados.size());
  }
}

TEST_F(Arquivo, ARowRecordedBeforeSendingIsMarkedSentOnlyForItsRecipient) {
  const mail::GravacaoEnviado g =
      mail::salvaemailenviado(QStringLiteral("b@cliente.com.br;c@y.com.br"), QStringLiteral("s"), {}, {}, false);
  ASSERT_EQ(g.linhas.size(), 2u);
  mail::marcaenviado(g.linhas, QStringLiteral("c@y.com.br"));
  const db::RecordSet rs = mail().query(QStringLiteral("SELECT Email, ENVIADO FROM [EMAIL ENVIADO] ORDER BY ID"));
  EXPECT_FALSE(db::toFlag(rs.valueAt(0, 1)));
  EXPECT_TRUE(db::toFlag(rs.valueAt(1, 1)));
}

mail::EmailRecebido recebido(const QString& remetente, const QString& quando, const QString& conteudo, int html = 1) {
  mail::EmailRecebido e;
  e.para = QStringLiteral("nos@empresa.com.br");
  e.nomeremetente = QStringLiteral("Ana SOUZA");
  e.remetente = remetente;
  e.prioridade = 3;
  e.conteudo = conteudo;
  e.html = html;
  e.assunto = QStringLiteral("Pedido <urgente>");
  e.identificador = QStringLiteral("msg-1");
  e.datahora = quando;
  e.origem = QStringLiteral("00001");
  e.tipo = QStringLiteral(" 1 ");
  return e;
}

mail::GravacaoRecebido Arquivo::guarda(const QString& quando, const QByteArray& mensagem) {
  mail::EmailRecebido e = recebido(QStringLiteral("ana@acme.com.br"), quando, QStringLiteral("corpo"));
  e.identidade = mail::identidademensagem(mensagem);
  e.identidadeanterior = mail::identidadeanterior(mensagem);
  return mail::SALVAEMAILRECEBIDO1(e);
}

TEST_F(Arquivo, AReceivedMailIsStoredOnceBySenderAndTimeWithItsReplyPage) {
  // From the Outlook import: the body itself.
  mail::EmailRecebido e = recebido(QStringLiteral("Ana@Acme.com.br"), QStringLiteral("10/03/2024 14:05:00"),
                                   QStringLiteral("<p>Quero 3 extintores</p>"));
  e.assunto = QString(300, u's');
  e.anexos = QStringLiteral(";");
  const mail::GravacaoRecebido g = mail::SALVAEMAILRECEBIDO1(e);
  ASSERT_TRUE(g.id);
  EXPECT_TRUE(g.passosfalhos.empty());
  const db::RecordSet rs = mail().query(
      QStringLiteral("SELECT [enviado por], [email enviado], Assunto, tipo, hora, [tem anexos], lida, autorizado, "
                     "[DATA recebimento] FROM [EMAIL RECEBIDO]"));
  ASSERT_EQ(rs.count(), 1);
  EXPECT_EQ(rs.valueAt(0, 0).toString(), QStringLiteral("ana@acme.com.br"));
  EXPECT_EQ(rs.valueAt(0, 1).toString(), QStringLiteral("ana souza"));
  EXPECT_EQ(rs.valueAt(0, 2).toString(), QString(250, u's'));
  EXPECT_EQ(db::toInteger(rs.valueAt(0, 3)), 1);
  EXPECT_EQ(rs.valueAt(0, 4).toString(), QStringLiteral("14:05:00"));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 5)));
  EXPECT_FALSE(db::toFlag(rs.valueAt(0, 6)));
  EXPECT_TRUE(db::toFlag(rs.valueAt(0, 7)));
  EXPECT_EQ(db::toDateTime(rs.valueAt(0, 8)), QDateTime(QDate(2024, 3, 10), QTime(14, 5)));
  ASSERT_TRUE(g.pagina);
  EXPECT_EQ(*g.pagina, mail::paginaresposta(QString::number(*g.id)));
  EXPECT_EQ(*g.pagina, dados.path() + QStringLiteral("/documentos/") + QString::number(*g.id) + QStringLiteral(".htm"));
  EXPECT_TRUE(le(*g.pagina).contains(QStringLiteral("<p>Quero 3 extintores</p>")));

  // The same sender at the same time, in any case and whatever the subject: nothing.
  mail::EmailRecebido outro = recebido(QStringLiteral("ANA@acme.com.br"), QStringLiteral("10/03/2024 14:05:00"), {});
  outro.assunto = QStringLiteral("outro");
  EXPECT_TRUE(mail::SALVAEMAILRECEBIDO1(outro).duplicado);
  // No attachment text: none.
  const mail::GravacaoRecebido sem = mail::SALVAEMAILRECEBIDO1(recebido(QStringLiteral("x@y.com"), QStringLiteral("11/03/2024 08:00:00"), {}));
  ASSERT_TRUE(sem.id);
  EXPECT_FALSE(db::toFlag(mail().scalar(QStringLiteral("SELECT [tem anexos] FROM [EMAIL RECEBIDO] WHERE ID = ?"), {*sem.id})));
  EXPECT_EQ(db::toInteger(mail().scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]"))), 2);
}

TEST_F(Arquivo, AFetchedMailsPageComesFromItsMessageFileInsideTheArchiveOnly) {
  const QString mensagem = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/ana@acme.com.br-100324140500.eml");
  escreve(mensagem,
          "From: Ana <ana@acme.com.br>\r\nTo: nos@empresa.com.br\r\nSubject: Pedido <urgente>\r\n"
          "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n<b>tres</b> extintores\r\n");
  const mail::GravacaoRecebido g = mail::SALVAEMAILRECEBIDO1(recebido(QStringLiteral("ana@acme.com.br"), QStringLiteral("10/03/2024 14:05:00"), mensagem, 0));
  ASSERT_TRUE(g.pagina);
  const QString html = le(*g.pagina);
  EXPECT_TRUE(html.contains(QStringLiteral("Pedido &lt;urgente&gt;")));
  EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;tres&lt;/b&gt; extintores")));

  const QString fora = dados.filePath(QStringLiteral("fora.eml"));
  escreve(fora, "From: x@y\r\nSubject: fora\r\n\r\ncorpo\r\n");
  const mail::GravacaoRecebido f = mail::SALVAEMAILRECEBIDO1(recebido(QStringLiteral("x@y.com"), QStringLiteral("10/03/2024 15:00:00"), fora, 0));
  ASSERT_TRUE(f.id);  // stored, but no page: its message is outside the archive
  EXPECT_FALSE(f.pagina);
  EXPECT_FALSE(QFile::exists(mail::paginaresposta(QString::number(*f.id))));
}

TEST_F(Arquivo, AReplyPageStaysInsideThePagesFolderAndASecondStoreReplacesIt) {
  mailbox::Message m;
  m.subject = QStringLiteral("primeira");
  m.text = QStringLiteral("um");
  for (const char* id : {"../fora", "..\\fora", "a/../../b"}) {
    const std::optional<QString> p = mail::escrevepaginaresposta(QString::fromLatin1(id), m);
    ASSERT_TRUE(p) << id;
    EXPECT_EQ(QFileInfo(*p).absolutePath() + u'/', mail::pastapaginas()) << id;
  }
  EXPECT_FALSE(mail::escrevepaginaresposta(QStringLiteral("/:"), m));
  // Names from data make a path only as single names.
  EXPECT_EQ(mail::caminhoemdocumentos({QStringLiteral("ANA"), QStringLiteral("email"), QStringLiteral("modelo1.htm")}),
            mail::pastapaginas() + QStringLiteral("ANA/email/modelo1.htm"));
  for (const char* nome : {"..", ".", "", "../x", "a\\b", "a/b"})
    EXPECT_FALSE(mail::caminhoemdocumentos({QStringLiteral("ANA"), QString::fromLatin1(nome)})) << nome;
  mail::escrevepaginaresposta(QStringLiteral("7"), m);
  m.text = QStringLiteral("dois");
  const std::optional<QString> p = mail::escrevepaginaresposta(QStringLiteral("7"), m);
  ASSERT_TRUE(p);
  EXPECT_TRUE(le(*p).contains(QStringLiteral("dois")));
  EXPECT_FALSE(le(*p).contains(QStringLiteral(">um<")));
}

// A mail handed over with its message's identity is stored once by that
// identity: read again at another time it is the same mail, and another
// mail of the same sender and time is another one.
TEST_F(Arquivo, AReceivedMailIsKnownByItsIdentityNotByItsTime) {
  const auto com = [](const char* quando, const QString& identidade) {
    mail::EmailRecebido e = recebido(QStringLiteral("ana@acme.com.br"), QString::fromLatin1(quando), QStringLiteral("corpo"));
    e.identidade = identidade;
    return e;
  };
  const QString um = mail::identidademensagem("Message-ID: <um@acme>\r\nFrom: ana@acme.com.br\r\n\r\ncorpo\r\n");
  const QString dois = mail::identidademensagem("From: ana@acme.com.br\r\nSubject: dois\r\n\r\ncorpo\r\n");
  EXPECT_TRUE(um.startsWith(QStringLiteral("mid:")));
  EXPECT_TRUE(dois.startsWith(QStringLiteral("msg:")));
  EXPECT_EQ(um, mail::identidademensagem("From: outro@x\r\nMessage-ID:  <um@acme>\r\n\r\noutro corpo\r\n"));
  EXPECT_NE(dois, mail::identidademensagem("From: ana@acme.com.br\r\nSubject: tres\r\n\r\ncorpo\r\n"));
  ASSERT_TRUE(mail::SALVAEMAILRECEBIDO1(com("10/03/2024 14:05:00", um)).id);
  EXPECT_TRUE(mail::SALVAEMAILRECEBIDO1(com("10/03/2024 16:30:12", um)).duplicado);
  ASSERT_TRUE(mail::SALVAEMAILRECEBIDO1(com("10/03/2024 14:05:00", dois)).id);
  EXPECT_TRUE(mail::SALVAEMAILRECEBIDO1(com("11/03/2024 09:00:00", dois)).duplicado);
  EXPECT_EQ(db::toInteger(mail().scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]"))), 2);
}

// One mail, one identity: the comments, the folding and the blanks a
// relay puts around its msg-id make no other identity; another msg-id, or
// a quoted part that differs, does. The identity an earlier version gave
// it, of the whole value, is named only where it differs.
TEST(IdentidadeDaMensagem, CommentsAndFoldingAroundTheMsgIdMakeNoOtherIdentity) {
  const auto identidade = [](const QByteArray& valor) {
    return mail::identidademensagem("From: ana@acme.com.br\r\nMessage-ID:" + valor + "\r\nSubject: x\r\n\r\ncorpo\r\n");
  };
  const QString uma = identidade(" <um@acme.com.br>");
  for (const char* valor : {"<um@acme.com.br>", "  <um@acme.com.br>  ", " <um@acme.com.br> (relay)", " (via relay) <um@acme.com.br>",
                            " <um@acme.com.br> (a (aninhado) \\) comentario)", "\r\n <um@acme.com.br>",
                            " <um@acme.com.br>\r\n\t(dobrado)", " < um @ acme.com.br >", " <um@acme.com.br> (sem fim"}) {
    SCOPED_TRACE(valor);
    EXPECT_EQ(identidade(valor), uma);
  }
  for (const char* valor : {" <outro@acme.com.br>", " <\"um(x)\"@acme.com.br>", " <\"um\"@acme.com.br>", " <um@acme.com.br.>"}) {
    SCOPED_TRACE(valor);
    EXPECT_NE(identidade(valor), uma);
  }
  EXPECT_NE(identidade(" <\"um(x)\"@acme.com.br>"), identidade(" <\"um(y)\"@acme.com.br>"));
  // Nothing but a comment: no msg-id, known by the whole message.
  EXPECT_TRUE(identidade(" (nenhum)").startsWith(QStringLiteral("msg:")));
  EXPECT_EQ(mail::idmensagem(" (relay) <um@acme.com.br> (x)"), QByteArray("<um@acme.com.br>"));

  EXPECT_TRUE(mail::identidadeanterior("Message-ID: <um@acme.com.br>\r\n\r\nx").isEmpty());
  const QString anterior = mail::identidadeanterior("Message-ID: <um@acme.com.br> (relay)\r\n\r\nx");
  EXPECT_EQ(anterior, QStringLiteral("mid:") + QString::fromLatin1(QCryptographicHash::hash("<um@acme.com.br> (relay)",
                                                                                           QCryptographicHash::Sha256).toHex()));
}

// The same mail reaching the archive twice, once through a relay that put
// a comment after its Message-ID, is stored once.
TEST_F(Arquivo, AMailWithACommentAfterItsMessageIdIsTheSameMail) {
  ASSERT_TRUE(guarda(QStringLiteral("10/03/2024 14:05:00"), "Message-ID: <um@acme> (relay)\r\n\r\ncorpo\r\n").id);
  EXPECT_TRUE(guarda(QStringLiteral("10/03/2024 14:05:07"), "Message-ID: <um@acme>\r\n\r\ncorpo\r\n").duplicado);
  EXPECT_TRUE(
      guarda(QStringLiteral("10/03/2024 14:06:00"), "Message-ID:\r\n <um@acme>\r\n (outro relay)\r\n\r\ncorpo\r\n").duplicado);
  EXPECT_EQ(db::toInteger(mail().scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]"))), 1);
}

// Mails an earlier version stored under the digest of their whole
// Message-ID, a comment after it: the one whose message file the archive
// holds takes the msg-id's identity at the upgrade and is known again
// whatever comment a copy carries; the one stored without its message
// (the mailbox import's) keeps its identity and is known again by it. A
// second start changes nothing.
TEST_F(Arquivo, AMailStoredUnderItsWholeMessageIdIsKnownAfterTheUpgrade) {
  const QByteArray comarquivo = "Message-ID: <arquivo@acme> (relay)\r\nFrom: ana@acme.com.br\r\nSubject: um\r\n\r\ncorpo\r\n";
  const QByteArray importada = "Message-ID: <importada@acme> (relay)\r\nFrom: ana@acme.com.br\r\nSubject: dois\r\n\r\ncorpo\r\n";
  const QString eml = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/ana@acme.com.br-100324140500.eml");
  escreve(eml, comarquivo);
  const auto digest = [](const QByteArray& b) {
    return QStringLiteral("mid:") + QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
  };
  // As the previous version wrote them.
  const QString insere = QStringLiteral(
      "INSERT INTO [EMAIL RECEBIDO] (Email, [enviado por], Assunto, conteudo, html, [DATA recebimento], lida, origem, tipo, "
      "autorizado, hora, idmensagem) VALUES ('nos@empresa.com.br', 'ana@acme.com.br', ?, ?, FALSE, ?, FALSE, '00001', 1, TRUE, ?, ?)");
  mail().execute(insere, {QStringLiteral("um"), eml, QDateTime(QDate(2024, 3, 10), QTime(14, 5)), QStringLiteral("14:05:00"),
                          digest("<arquivo@acme> (relay)")});
  mail().execute(insere, {QStringLiteral("dois"), QStringLiteral("<p>corpo</p>"), QDateTime(QDate(2024, 3, 10), QTime(14, 6)),
                          QStringLiteral("14:06:00"), digest("<importada@acme> (relay)")});

  for (int vez = 0; vez < 2; ++vez)
    EXPECT_EQ(identidadesdepoisdaatualizacao(), (QStringList{digest("<arquivo@acme>"), digest("<importada@acme> (relay)")})) << vez;
  const QString depois = QStringLiteral("12/03/2024 10:00:00");
  EXPECT_TRUE(guarda(depois, comarquivo).duplicado);
  EXPECT_TRUE(guarda(depois, "Message-ID: <arquivo@acme>\r\n\r\ncorpo\r\n").duplicado);
  EXPECT_TRUE(guarda(depois, "Message-ID: <arquivo@acme> (outro)\r\n\r\ncorpo\r\n").duplicado);
  EXPECT_TRUE(guarda(depois, importada).duplicado);
  EXPECT_EQ(db::toInteger(mail().scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]"))), 2);
}

// Two stations storing one mail at once, the first holding its save open:
// the second waits for it and then finds the mail stored.
TEST_F(Arquivo, TwoStationsStoringOneMailAtOnceStoreItOnce) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "one station only on the embedded database";
  mail::EmailRecebido e = recebido(QStringLiteral("ana@acme.com.br"), QStringLiteral("10/03/2024 14:05:00"), QStringLiteral("corpo"));
  e.identidade = mail::identidademensagem("Message-ID: <um@acme>\r\n\r\ncorpo\r\n");
  db::ConnectionSet outra;
  outra.setServer(testDatabase().settings());
  testsupport::defineStandardKeys(outra);
  outra.open(QStringLiteral("BANCMAIL"));
  std::optional<mail::GravacaoRecebido> segunda;
  {
    db::Transaction aberta(mail().database());
    ASSERT_TRUE(mail::SALVAEMAILRECEBIDO1(mail(), e).id);
    testsupport::SegundaEstacao b([&] { segunda = mail::SALVAEMAILRECEBIDO1(outra.get(QStringLiteral("BANCMAIL")), e); });
    EXPECT_TRUE(b.esperabloqueio(mail().database()));
    aberta.commit();
    b.termina();
  }
  ASSERT_TRUE(segunda);
  EXPECT_TRUE(segunda->duplicado);
  EXPECT_EQ(db::toInteger(mail().scalar(QStringLiteral("SELECT COUNT(*) FROM [EMAIL RECEBIDO]"))), 1);
}

// The mails stored before they had an identity: those whose message file
// the archive still holds take its identity, by its Message-ID or else its
// whole text, and are known again when read; the others (a body stored by
// the mailbox import, a file no longer there or outside the archive) stay
// known by sender and time. A second start changes nothing.
TEST_F(Arquivo, TheMailsStoredBeforeHaveTheirIdentitiesAtTheUpgrade) {
  const QString pasta = mail::pastaarquivo() + QStringLiteral("ana@acme.com.br/");
  const QByteArray commid = "Message-ID: <velho@acme>\r\nFrom: ana@acme.com.br\r\nSubject: um\r\n\r\ncorpo\r\n";
  const QByteArray semmid = "From: ana@acme.com.br\r\nSubject: dois\r\n\r\ncorpo\r\n";
  escreve(pasta + QStringLiteral("ana@acme.com.br-100324140500.eml"), commid);
  escreve(pasta + QStringLiteral("ana@acme.com.br-100324140501.eml"), semmid);
  const QString fora = dados.filePath(QStringLiteral("fora.eml"));
  escreve(fora, commid);
  const struct {
    QString conteudo, datahora;
    QString identidade;  // after the upgrade
  } linhas[] = {
      {pasta + QStringLiteral("ana@acme.com.br-100324140500.eml"), QStringLiteral("10/03/2024 14:05:00"),
       mail::identidademensagem(commid)},
      {pasta + QStringLiteral("ana@acme.com.br-100324140501.eml"), QStringLiteral("10/03/2024 14:05:01"),
       mail::identidademensagem(semmid)},
      {QStringLiteral("<p>importado</p>"), QStringLiteral("10/03/2024 14:05:02"), QString::fromLatin1(mail::SemIdentidade)},
      {pasta + QStringLiteral("sumiu.eml"), QStringLiteral("10/03/2024 14:05:03"), QString::fromLatin1(mail::SemIdentidade)},
      {fora, QStringLiteral("10/03/2024 14:05:04"), QString::fromLatin1(mail::SemIdentidade)},
  };
  for (const auto& l : linhas) {
    ASSERT_TRUE(mail::SALVAEMAILRECEBIDO1(recebido(QStringLiteral("ana@acme.com.br"), l.datahora, l.conteudo, 0)).id);
  }
  // As the previous version left them.
  mail().execute(QStringLiteral("UPDATE [EMAIL RECEBIDO] SET idmensagem = NULL"));

  QStringList esperadas;
  for (const auto& l : linhas) esperadas << l.identidade;
  for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(identidadesdepoisdaatualizacao(), esperadas) << vez;
  // Read again, each is the mail stored: by its identity, or by its sender and time.
  const auto de = [&](const QString& datahora, const QByteArray& mensagem) {
    mail::EmailRecebido e = recebido(QStringLiteral("ana@acme.com.br"), datahora, QStringLiteral("corpo"));
    e.identidade = mail::identidademensagem(mensagem);
    return mail::SALVAEMAILRECEBIDO1(e);
  };
  EXPECT_TRUE(de(QStringLiteral("12/03/2024 10:00:00"), commid).duplicado);
  EXPECT_TRUE(de(QStringLiteral("12/03/2024 10:00:00"), semmid).duplicado);
  EXPECT_TRUE(de(QStringLiteral("10/03/2024 14:05:02"), "Message-ID: <importado@acme>\r\n\r\nx\r\n").duplicado);
  EXPECT_FALSE(de(QStringLiteral("10/03/2024 15:00:00"), "Message-ID: <novo@acme>\r\n\r\nx\r\n").duplicado);
}

}  // namespace

// The archive's roads that add a row looked up first (an attachment, a
// received mail, a listed sender, a blocked server), each while another
// road adds that row through the layer and holds it open: the road waits
// for the row's turn, then finds it, never a second one.
TEST_F(Arquivo, EveryRoadWaitsForTheLayersTurnOfItsKey) {
  testsupport::installProgramTables({{QStringLiteral("EMAILS"), QStringLiteral("apagar emails")},
                                     {QStringLiteral("EMAILS"), QStringLiteral("servidores")}});
  const QString anexo = mail::pastaarquivo() + QStringLiteral("recebidos/7/pedido.pdf");
  mail::EmailRecebido e = recebido(QStringLiteral("ana@acme.com.br"), QStringLiteral("10/03/2024 14:05:00"), QStringLiteral("corpo"));
  e.identidade = mail::identidademensagem("Message-ID: <um@acme>\r\n\r\ncorpo\r\n");
  const auto bancmail = [](db::ConnectionSet& s) -> const db::Connection& { return s.get(QStringLiteral("BANCMAIL")); };
  const testsupport::VezDaChave casos[] = {
      {"an attachment",
       [&](db::ConnectionSet& s) {
         mail::anexaemail(bancmail(s), QStringLiteral("recebido:7"), anexo, QStringLiteral("pedido.pdf"), 1, QDateTime());
       },
       "BANCMAIL", "ANEXOS", {QStringLiteral("idmail"), QStringLiteral("anexo")}, {QStringLiteral("recebido:7"), anexo}},
      {"a received mail, by its identity and sender", [&](db::ConnectionSet& s) { mail::SALVAEMAILRECEBIDO1(bancmail(s), e); },
       "BANCMAIL", "EMAIL RECEBIDO", {QStringLiteral("idmensagem"), QStringLiteral("enviado por")},
       {e.identidade, QStringLiteral("ana@acme.com.br")}},
      {"a sender listed for an account",
       [&](db::ConnectionSet& s) {
         mail::cadastraremetente(bancmail(s), QStringLiteral("spam@x.com"), {QStringLiteral("ana"), QStringLiteral("bia")}, true,
                                 QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
       },
       "BANCMAIL", "apagar emails", {QStringLiteral("email"), QStringLiteral("usuario")},
       {QStringLiteral("spam@x.com"), QStringLiteral("bia")}},
      {"a blocked server", [&](db::ConnectionSet& s) { mail::acrescentaservidor(bancmail(s), QStringLiteral("x")); }, "BANCMAIL",
       "servidores", {QStringLiteral("servidor")}, {QStringLiteral("x")}},
  };
  testsupport::esperaavezdachave(testDatabase(), casos, {QStringLiteral("BANCMAIL")});
}
