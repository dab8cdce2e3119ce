// The client's account on the inspection portal: the checks of the button,
// a new account created on the portal as a whole or not at all, an existing
// account brought into the client's row, the login link and the mail.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

#include "cadastro_fixture.h"
#include "common/installation.h"
#include "core/startup_state.h"
#include "platform/db/database.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/portal_account.h"
#include "registers/remote_server.h"
#include "remote/portal_schema.h"
#include "support/held_lock.h"
#include "support/smtp_peer.h"

namespace testcadastro {
namespace {

// The punctuated form. A later test also stores the same number as bare digits, 11222333000181,
// and expects both to match.
const QString kCnpj = QStringLiteral("11.222.333/0001-81");
// Longer than the 50 characters expected on the portal, where the stored name ends at COMPONEN.
const QString kNome60 = QStringLiteral("INDUSTRIA METALURGICA PAULISTA DE PECAS E COMPONENTES S/A LTDA");
// The order is part of the data: name k belongs to column k + 4 of the administrators table, which
// the tests read by position. Moving an entry would check the wrong right.
const char* const kDireitos[] = {
    "gerente",         "incluir equip",     "consultar equip",         "relatorios equip", "importar dados",   "exportar dados",
    "cadastrar tipos", "condenar equip",    "transferir equipamentos", "lancar inspecao",  "incluir epi",      "incluir usuario",
    "excluir usuario", "relatorio usuario", "incluir cidades",         "excluir cidades",  "relatorio cidades"};

class Portal : public Cadastro {
 protected:
  void SetUp() override {
    Cadastro::SetUp();
    // The reset comes before the key and the address, since it would wipe settings made earlier.
    common::resetInstalacao();
    chaveinstalacao();
    common::instalacao().enderecoportal = QStringLiteral("https://portal.exemplo");
    common::empresa().cnpjpadrao = QStringLiteral("99.888.777/0001-66");
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES MODELO");
    // Replaces the way the remote database is opened. Each attempt first records the TLS mode the
    // program asked for, then connects to the test server without TLS. An empty modos therefore
    // proves that no connection was tried.
    registers::bancoremoto().setAbertura([this](const db::ServerSettings& s) {
      modos << s.sslMode;
      db::ServerSettings semtls = s;
      semtls.sslMode = QStringLiteral("disable");
      return db::Database::open(semtls);
    });
    cliente(QStringLiteral("00001"), kNome60, [](registers::FichaCliente& c) {
      c.responsavel = QStringLiteral("MARIA");
      c.cidade = QStringLiteral("SAO PAULO");
      c.cnpj = kCnpj;
      c.email = QStringLiteral("maria@cliente.com.br");
    });
    // No portal account yet: its user and password null, which the
    // register's save never leaves (it keeps empty boxes as "").
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET USUARIOVELMORA = NULL, SENHAVELMORA = NULL WHERE "
                                "[CODIGO DO CLIENTE] = '00001'"));
    // The form is opened and the client shown only after the two columns were set to null, so the
    // boxes are filled from a row without an account.
    abre();
    mostra(QStringLiteral("00001"));
  }
  // Undoes the setup in reverse. The opening function captures this fixture, so it must be dropped
  // while the fixture still exists.
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    portal_.reset();
    Cadastro::TearDown();
  }

  // The portal's database on the test cluster: false on the embedded pass.
  bool portal() {
    // The portal tables are created only on PostgreSQL. A test that needs them skips itself when
    // this returns false.
    if (backend() != db::Backend::Postgres) return false;
    portal_ = std::make_unique<testsupport::TestDatabase>();
    auto d = portal_->connect();
    // The catalog name must be the one the raw SQL of these tests puts in front of its table
    // names.
    d->createCatalog(QStringLiteral("quilmar_inspetor"));
    db::Schema portal;
    remote::declaraportal(portal);
    db::installTables(*d, portal.tables());
    const db::ServerSettings& c = portal_->settings();
    common::Installation& i = common::instalacao();
    i.servidorportal = QStringLiteral("%1:%2/%3").arg(c.host).arg(c.port).arg(c.database);
    i.usuarioportal = c.user;
    i.senhaportal = c.password;
    return true;
  }
  // Opens a new connection for each query, so it sees only what the program has committed. It
  // needs portal_, so portal() must have returned true before.
  db::Rows noportal(const QString& sql) { return portal_->connect()->selectNative(sql); }
  // The table name is placed between quotation marks, which lets names with spaces, such as
  // cadastro empresas clientes, pass as they are.
  qint64 contanoportal(const QString& tabela) {
    return db::toInteger(noportal(QStringLiteral(R"(SELECT COUNT(*) FROM "quilmar_inspetor"."%1")").arg(tabela)).values.at(0));
  }
  // Only fills the two boxes. Nothing is saved until the test presses a button or calls
  // checarinsp.
  void login(const QString& usuario, const QString& senha) {
    f->Text1->setText(usuario);
    f->Text2->setText(senha);
  }

  // Null until portal() has run on PostgreSQL.
  std::unique_ptr<testsupport::TestDatabase> portal_;
  // The TLS modes asked for, one entry for each attempt to open the remote database.
  QStringList modos;
};

TEST_F(Portal, TheButtonWantsARealContactAndAnEmailAddress) {
  struct Caso {
    const char* contato;
    const char* usuario;
    const char* email;
    const char* mensagem;
    const char* usuariodepois;
  };
  // Each case gets one check further than the one before: contact, email present, email well
  // formed, portal configured. An empty user box takes the first 15 characters of the contact, so
  // SEG TRABALHO/COMPRAS gives SEG TRABALHO/CO. The second case starts with that text and has it
  // replaced from the new contact, while a user typed by hand stays.
  const Caso casos[] = {
      {"SEG TRABALHO/COMPRAS", "", "maria@cliente.com.br", "Entre o nome do Contato!", "SEG TRABALHO/CO"},
      {"JOSE DA SILVA SANTOS", "SEG TRABALHO/CO", "", "Entre o Email do Cliente!", "JOSE DA SILVA S"},
      {"MARIA", "ANA", "maria.cliente.com.br", "Entre um Email Válido!", "ANA"},
      {"MARIA", "ANA", "maria@cliente.com.br", "O acesso ao site Orbelia não está configurado nesta instalação.", "ANA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    f->t[3]->setText(QString::fromUtf8(c.contato));
    f->Text1->setText(QString::fromUtf8(c.usuario));
    f->escreve(51, QString::fromUtf8(c.email));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree6_Click();
    EXPECT_EQ(f->Text1->text(), QString::fromUtf8(c.usuariodepois));
    EXPECT_EQ(f->t[3]->text().isEmpty(), QByteArray(c.contato).startsWith("SEG"));  // the placeholder is cleared
  }
  EXPECT_TRUE(modos.isEmpty());
}

TEST_F(Portal, NothingGoesToThePortalWithoutTheRightOrAStoredClientWithACnpj) {
  // Nothing is expected to listen on port 1, so the one attempt that gets as far as connecting
  // fails at once.
  common::instalacao().servidorportal = QStringLiteral("127.0.0.1:1/portal");
  login(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
  security::direitos().podealterar = false;
  h.dialogs().expectMessage(QStringLiteral("Você não esta autorizado a Alterar!"));
  f->checarinsp();
  security::direitos().podealterar = true;
  // No message is scripted for the blank CNPJ: the call has to return silently.
  f->t[12]->setText(QStringLiteral("  "));
  f->checarinsp();  // a blank CNPJ: nothing at all
  f->t[12]->setText(kCnpj);
  // 00077 is not a stored client, so the call stops and asks for the client to be saved first.
  f->t[0]->setText(QStringLiteral("00077"));
  h.dialogs().expectMessage(QStringLiteral("Salve o Cliente Antes de Criar o Acesso ao Site!!"));
  f->checarinsp();
  EXPECT_TRUE(modos.isEmpty());

  // With the right, the CNPJ and a stored client all in place, the call finally tries to connect,
  // and the failure is reported in a message.
  f->t[0]->setText(QStringLiteral("00001"));
  h.dialogs().expectMessage(QStringLiteral(
      "Ocorreu um erro de Conexão com a Base de dados na internet Verifique se Você tem prioridades para esta tarefa"));
  f->checarinsp();
  EXPECT_EQ(modos, QStringList{QStringLiteral("verify-full")});  // the portal only over checked TLS
  EXPECT_TRUE(h.shell().documents().isEmpty());
}

TEST_F(Portal, TheAccountBoxesTypeInCapitalsWithinTheirLimits) {
  h.type(QStringLiteral("Text1"), QStringLiteral("maria"));
  EXPECT_EQ(f->Text1->text(), QStringLiteral("MARIA"));
  // The password box holds ten characters: of segredo-muito-longo only SEGREDO-MU remains.
  h.type(QStringLiteral("Text2"), QStringLiteral("segredo-muito-longo"));
  EXPECT_EQ(f->Text2->text(), QStringLiteral("SEGREDO-MU"));
  EXPECT_EQ(f->Text2->echoMode(), QLineEdit::Password);
  h.type(QStringLiteral("Text1"), QStringLiteral("jo"));  // entering selects what it holds
  EXPECT_EQ(f->Text1->text(), QStringLiteral("JO"));
}

TEST_F(Portal, ANewFullAccountIsCreatedWholeMailedOverTlsAndOpened) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  testsupport::SmtpPeer peer(true);
  peer.trustByDefault();
  common::IssuingCompany& e = common::empresa();
  e.servidorsmtp = QStringLiteral("127.0.0.1:%1").arg(peer.port);
  e.emailempresa = QStringLiteral("vendas@modelo.com.br");
  // The ampersand and the space show how each destination writes the password: unchanged in the
  // portal's tables, as S%26nha%201 in the link and as S&amp;nha 1 in the HTML mail.
  login(QStringLiteral("MARIA"), QStringLiteral("S&nha 1"));
  // Checked beforehand, so that finding it unchecked at the end proves the answer No has set it.
  f->Check3->setChecked(true);
  h.dialogs().expectQuestion(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??")).answer(ui::vbNo);
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja enviar um email informando o cliente que este cadastro foi realizado??"))
      .answer(ui::vbYes);
  f->CommandXPFree6_Click();

  const db::Rows empresa = noportal(QStringLiteral(
      R"(SELECT empresa, "razao social", usuario, cnpj, cpf, responsavel, senha, email FROM "quilmar_inspetor"."cadastro empresas clientes")"));
  ASSERT_EQ(empresa.rowCount, 1);
  // The number the portal gave the new company. The same value must turn up in the administrator,
  // the region, the form, the client's row, the link and the mail.
  const qint64 numero = db::toInteger(empresa.values[0]);
  EXPECT_EQ(db::toText(empresa.values[1]), kNome60.left(50));
  EXPECT_EQ(db::toText(empresa.values[2]), QStringLiteral("MARIA"));
  EXPECT_EQ(db::toText(empresa.values[3]), kCnpj);
  // The cpf column carries the CNPJ of the issuing company, not a number of the client.
  EXPECT_EQ(db::toText(empresa.values[4]), QStringLiteral("99.888.777/0001-66"));
  EXPECT_EQ(db::toText(empresa.values[5]), QStringLiteral("MARIA"));
  EXPECT_EQ(db::toText(empresa.values[6]), QStringLiteral("S&nha 1"));
  EXPECT_EQ(db::toText(empresa.values[7]), QStringLiteral("maria@cliente.com.br"));
  const db::Rows admin = noportal(QStringLiteral(R"(SELECT * FROM "quilmar_inspetor"."administradores clientes")"));
  ASSERT_EQ(admin.rowCount, 1);
  EXPECT_EQ(db::toInteger(admin.values[2]), numero);
  EXPECT_EQ(db::toInteger(admin.values[3]), 1);
  // The user, password, company and region, then the rights (the declared table's own key after them).
  ASSERT_GE(admin.values.size(), 4 + std::size(kDireitos));
  // A granted right is stored as -1. The answer No to consult-only grants all of those listed.
  for (size_t k = 4; k < 4 + std::size(kDireitos); ++k) EXPECT_EQ(db::toInteger(admin.values[k]), -1) << kDireitos[k - 4];
  const db::Rows regiao = noportal(QStringLiteral(R"(SELECT empresa, regiao, descricao FROM "quilmar_inspetor"."regioes")"));
  ASSERT_EQ(regiao.rowCount, 1);
  EXPECT_EQ(db::toInteger(regiao.values[0]), numero);
  EXPECT_EQ(db::toText(regiao.values[2]), QStringLiteral("SAO PAULO"));

  EXPECT_EQ(f->Text3->text(), QString::number(numero));
  EXPECT_FALSE(f->Check3->isChecked());
  db::RecordSet r = linha(QStringLiteral("00001"));
  EXPECT_EQ(r["USUARIOVELMORA"].text(), QStringLiteral("MARIA"));
  EXPECT_EQ(registers::abresenhaportal(r["SENHAVELMORA"].text()), QStringLiteral("S&nha 1"));  // kept sealed
  {
    // Another installation's key: the password is said not to open, never sent empty.
    const QString chave = common::instalacao().chavesmtp;
    // A well-formed key that is not the one the password was sealed with. Opening must throw, both
    // directly and when the login data is read from the row.
    common::instalacao().chavesmtp = QString::fromLatin1(QByteArray(32, 'z').toBase64());
    EXPECT_THROW(registers::abresenhaportal(r["SENHAVELMORA"].text()), common::SegredoIlegivel);
    EXPECT_THROW(registers::loginportal(key(QStringLiteral("BNC")), QStringLiteral("00001")), common::SegredoIlegivel);
    // Puts the installation's own key back, so the rest of the test does not run with the wrong
    // one.
    common::instalacao().chavesmtp = chave;
  }
  EXPECT_EQ(r["EMPRESAVELMORA"].text(), QString::number(numero));
  // Passes only if the field is set and false. A null would not do, because an unset field is
  // treated as consult-only.
  EXPECT_FALSE(r["VELMORArestrito"].isNull() || r["VELMORArestrito"].toBool());
  EXPECT_EQ(auditorias(QStringLiteral("Criou o acesso ao site Orbelia do Cliente 00001")), 1);
  // Searches the event log for the password in clear: creating the account is audited, but without
  // the password.
  EXPECT_EQ(conta(QStringLiteral("logevento"), QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"),
                  {QStringLiteral("%S&nha%")}),
            0);

  // Exactly one page was opened. QString::arg fills the lowest numbered marker, which is %1, so
  // the %26 and %20 of the encoded password stay as they are.
  EXPECT_EQ(
      h.shell().documents(),
      QStringList{QStringLiteral("https://portal.exemplo/loginclient.asp?senha1=S%26nha%201&usuario1=MARIA&empresa=%1&regiao1=1")
                      .arg(numero)});
  // One message only, and the peer would not have accepted it without encryption, so its arrival
  // also proves that STARTTLS was used.
  const QStringList recebidos = peer.messages();  // the peer takes mail only after STARTTLS
  ASSERT_EQ(recebidos.size(), 1);
  const QString m = recebidos[0];
  EXPECT_TRUE(m.contains(QStringLiteral("Subject: Cadastramento no site Orbelia por : EXTINTORES MODELO")));
  EXPECT_TRUE(m.contains(QStringLiteral("<maria@cliente.com.br>")));
  EXPECT_TRUE(m.contains(QStringLiteral("<a href=https://portal.exemplo>portal.exemplo</a>")));
  EXPECT_TRUE(m.contains(QStringLiteral("<BR>Senha: S&amp;nha 1<BR>Empresa: %1<BR>").arg(numero)));
}

TEST_F(Portal, AConsultOnlyAccountHasConsultRightsAndKeepsAnExistingRegion) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  login(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
  // The confirmation answered No: nothing is written.
  h.dialogs().expectQuestion(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??")).answer(ui::vbYes);
  // The consult-only choice is asked twice, and No to the second question abandons the whole
  // creation instead of falling back to a full account.
  h.dialogs().expectQuestion(QStringLiteral("Confirme o Cliente será Cadastrado em Modo Restrito??")).answer(ui::vbNo);
  f->CommandXPFree6_Click();
  EXPECT_EQ(contanoportal(QStringLiteral("cadastro empresas clientes")), 0);
  EXPECT_TRUE(h.shell().documents().isEmpty());

  // A region for company 1 is there before the company itself. The test then needs the new account
  // to receive number 1, which is why that number is asserted before the region is checked.
  portal_->connect()->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_inspetor"."regioes" VALUES (1, 1, 'MATRIZ'))"));
  f->Check3->setChecked(false);
  h.dialogs().expectQuestion(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??")).answer(ui::vbYes);
  h.dialogs().expectQuestion(QStringLiteral("Confirme o Cliente será Cadastrado em Modo Restrito??")).answer(ui::vbYes);
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja enviar um email informando o cliente que este cadastro foi realizado??"))
      .answer(ui::vbYes);
  // Without a mail server the user gets a message, but the account has been created and the link
  // is still opened.
  h.dialogs().expectMessage(
      QStringLiteral("O email não foi enviado: o servidor de email (SMTP) da empresa não está configurado."));
  f->CommandXPFree6_Click();
  ASSERT_EQ(f->Text3->text(), QStringLiteral("1"));
  const db::Rows admin = noportal(QStringLiteral(R"(SELECT * FROM "quilmar_inspetor"."administradores clientes")"));
  ASSERT_EQ(admin.rowCount, 1);
  ASSERT_GE(admin.values.size(), 4 + std::size(kDireitos));
  for (size_t k = 4; k < 4 + std::size(kDireitos); ++k) {
    const QString coluna = QString::fromLatin1(kDireitos[k - 4]);
    // A consult-only account keeps two rights, gerente and consultar equip, at -1. The others must
    // be 0.
    const bool sempre = coluna == QLatin1String("gerente") || coluna == QLatin1String("consultar equip");
    EXPECT_EQ(db::toInteger(admin.values[k]), sempre ? -1 : 0) << kDireitos[k - 4];
  }
  const db::Rows regiao = noportal(QStringLiteral(R"(SELECT descricao FROM "quilmar_inspetor"."regioes")"));
  // Still one region, and below it still has its old description. A creation that ignored it would
  // have added or written SAO PAULO.
  ASSERT_EQ(regiao.rowCount, 1);
  EXPECT_EQ(db::toText(regiao.values[0]), QStringLiteral("MATRIZ"));
  EXPECT_TRUE(f->Check3->isChecked());
  EXPECT_TRUE(linha(QStringLiteral("00001"))["VELMORArestrito"].toBool());
  EXPECT_EQ(h.shell().documents(),
            QStringList{QStringLiteral(
                "https://portal.exemplo/loginclient.asp?senha1=SENHA1&usuario1=MARIA&empresa=1&regiao1=1&restrito=1")});
}

TEST_F(Portal, AnExistingAccountIsFoundByEitherFormOfTheCnpjAndTakenIntoTheClient) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  // The form's box holds the punctuated CNPJ in both rounds, while the portal stores it once as
  // bare digits and once punctuated.
  for (const QString& guardado : {QStringLiteral("11222333000181"), kCnpj}) {
    SCOPED_TRACE(guardado.toStdString());
    // The first round stores the flag as true, so it is set back to null for the second round to
    // start unset as well.
    key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET VELMORArestrito = NULL"));
    auto d = portal_->connect();
    // Removes the company of the previous round, so that only the form under test can be found.
    d->executeNative(QStringLiteral(R"(DELETE FROM "quilmar_inspetor"."cadastro empresas clientes")"));
    d->executeNative(QStringLiteral(R"(INSERT INTO "quilmar_inspetor"."cadastro empresas clientes" (empresa, usuario, cnpj, senha)
                                       VALUES (7, 'JOAO', ?, NULL))"),
                     {guardado});
    // Values unlike those of the portal in every box, so what the form shows afterwards must have
    // come from the portal.
    login(QStringLiteral("OUTRO"), QStringLiteral("QUALQUER"));
    f->Text3->setText(QStringLiteral("3"));
    f->Check3->setChecked(false);
    f->CommandXPFree6_Click();  // no question, no mail
    EXPECT_EQ(f->Text3->text(), QStringLiteral("7"));
    EXPECT_EQ(f->Text1->text(), QStringLiteral("JOAO"));
    EXPECT_EQ(f->Text2->text(), QString());
    EXPECT_FALSE(f->Check3->isChecked());
    EXPECT_EQ(contanoportal(QStringLiteral("cadastro empresas clientes")), 1);
    // Taking over an account only reads the portal: no administrator is added for it.
    EXPECT_EQ(contanoportal(QStringLiteral("administradores clientes")), 0);
    db::RecordSet r = linha(QStringLiteral("00001"));
    EXPECT_EQ(r["EMPRESAVELMORA"].text(), QStringLiteral("7"));
    EXPECT_EQ(r["USUARIOVELMORA"].text(), QStringLiteral("JOAO"));
    EXPECT_TRUE(r["VELMORArestrito"].toBool());  // unset counts, and is kept, as consult-only
    // Asserted rather than expected, because last() must not be called on an empty list.
    ASSERT_FALSE(h.shell().documents().isEmpty());
    // The documents of both rounds are kept, so the last one belongs to this round. The null
    // password becomes an empty value in the link.
    EXPECT_EQ(h.shell().documents().last(),
              QStringLiteral("https://portal.exemplo/loginclient.asp?senha1=&usuario1=JOAO&empresa=7&regiao1=1&restrito=1"));
  }
  EXPECT_EQ(auditorias(QStringLiteral("Criou o acesso")), 0);
}

TEST_F(Portal, ANewAccountNeedsAPasswordAndAUserAndFailingHalfWayLeavesNothing) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  struct Caso {
    const char* usuario;
    const char* senha;
    const char* mensagem;
  };
  // A password of blanks counts as missing, and so does a user of blanks. COMPRAS MARIA is also
  // refused as a user, with the same message as an empty one.
  const Caso casos[] = {{"MARIA", " ", "Entre a Senha para acesso ao Site!!"},
                        {"COMPRAS MARIA", "SENHA1", "Entre o Nome de usuário para acesso ao Site!!"},
                        {"  ", "SENHA1", "Entre o Nome de usuário para acesso ao Site!!"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem);
    login(QString::fromLatin1(c.usuario), QString::fromLatin1(c.senha));
    // Both boxes are disabled first to see what the refusal does to them: a missing password
    // enables the two, a missing user leaves both disabled.
    f->Text1->setEnabled(false);
    f->Text2->setEnabled(false);
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->checarinsp();
    const bool semsenha = QByteArray(c.senha).trimmed().isEmpty();
    EXPECT_EQ(f->Text2->isEnabled(), semsenha);
    EXPECT_EQ(f->Text1->isEnabled(), semsenha);
  }
  f->Text1->setEnabled(true);
  f->Text2->setEnabled(true);

  // The region cannot be written: the company and its administrator go too.
  portal_->connect()->executeNative(QStringLiteral(R"(DROP TABLE "quilmar_inspetor"."regioes")"));
  login(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??")).answer(ui::vbNo);
  // A failure in the middle of the creation is shown with the same message as a failed connection.
  h.dialogs().expectMessage(QStringLiteral(
      "Ocorreu um erro de Conexão com a Base de dados na internet Verifique se Você tem prioridades para esta tarefa"));
  f->checarinsp();
  EXPECT_EQ(contanoportal(QStringLiteral("cadastro empresas clientes")), 0);
  EXPECT_EQ(contanoportal(QStringLiteral("administradores clientes")), 0);
  // The client's row is untouched as well, so the user is not stored locally for an account that
  // does not exist on the portal.
  EXPECT_TRUE(linha(QStringLiteral("00001"))["USUARIOVELMORA"].isNull());
  EXPECT_TRUE(h.shell().documents().isEmpty());
  EXPECT_EQ(auditorias(QStringLiteral("Criou o acesso")), 0);
}

// A password the client was saved with is kept sealed in its row and goes
// to the portal, the link and nowhere else, opened.
TEST_F(Portal, ASavedPasswordGoesToThePortalOpenedAndStaysSealedInTheClient) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  login(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
  f->t[16]->setText(QStringLiteral("1"));
  f->salva_Click();
  // Shows the client again so that the boxes are loaded from the saved row, with the sealed value
  // in place of the typed one.
  mostra(QStringLiteral("00001"));
  const QString selada = linha(QStringLiteral("00001"))["SENHAVELMORA"].text();
  ASSERT_TRUE(selada.startsWith(QLatin1String(registers::MarcaSenhaPortal)));
  EXPECT_EQ(f->Text2->text(), selada);  // the box holds what the row holds, never the password itself
  f->Text1->setText(QStringLiteral("MARIA"));
  h.dialogs().expectQuestion(QStringLiteral("Deseja cadastrar este Cliente no site somente para Consulta??")).answer(ui::vbNo);
  h.dialogs()
      .expectQuestion(QStringLiteral("Deseja enviar um email informando o cliente que este cadastro foi realizado??"))
      .answer(ui::vbNo);
  f->CommandXPFree6_Click();

  const db::Rows empresa = noportal(QStringLiteral(R"(SELECT senha FROM "quilmar_inspetor"."cadastro empresas clientes")"));
  ASSERT_EQ(empresa.rowCount, 1);
  // The box held the sealed text, so the program must have opened it before writing to the portal.
  EXPECT_EQ(db::toText(empresa.values[0]), QStringLiteral("SENHA1"));
  const db::Rows admin = noportal(QStringLiteral(R"(SELECT senha FROM "quilmar_inspetor"."administradores clientes")"));
  ASSERT_EQ(admin.rowCount, 1);
  EXPECT_EQ(db::toText(admin.values[0]), QStringLiteral("SENHA1"));
  ASSERT_EQ(h.shell().documents().size(), 1);
  EXPECT_TRUE(h.shell().documents()[0].contains(QLatin1String("senha1=SENHA1&"))) << qPrintable(h.shell().documents()[0]);
  // The stored seal is the very same text as before: creating the account did not seal the
  // password again.
  EXPECT_EQ(linha(QStringLiteral("00001"))["SENHAVELMORA"].text(), selada);
  EXPECT_EQ(conta(QStringLiteral("logevento"), QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao LIKE ?"),
                  {QStringLiteral("%SENHA1%")}),
            0);
}

// Only a value the sealing made with this installation's key passes for
// sealed: a typed password that merely looks like one is sealed too, while
// the row's own sealed value, saved back unchanged, is kept as it is.
TEST_F(Portal, ATypedPasswordThatLooksSealedIsSealedAndTheStoredSealIsKept) {
  // The right mark followed by valid base64 of 48 bytes that the installation's key did not
  // produce, so neither the mark nor the shape alone is enough to pass.
  const QString forjada = QString::fromLatin1(registers::MarcaSenhaPortal) + QString::fromLatin1(QByteArray(48, 'x').toBase64());
  for (const QString& digitada : {QString::fromLatin1(registers::MarcaSenhaPortal) + QStringLiteral("abc"), forjada}) {
    SCOPED_TRACE(digitada.toStdString());
    db::RecordSet rs;
    registers::gravaacessocliente(key(QStringLiteral("BNC")), rs, QStringLiteral("00001"),
                                  {QStringLiteral("MARIA"), digitada, QStringLiteral("7"), std::nullopt},
                                  security::Direitos{true, true, true, true, true});
    const QString guardada = linha(QStringLiteral("00001"))["SENHAVELMORA"].text();
    EXPECT_NE(guardada, digitada);
    // Opening gives back exactly what was typed, mark included, so the text was treated as an
    // ordinary password.
    EXPECT_EQ(registers::abresenhaportal(guardada), digitada);

    // Saves the stored value as if the form had sent it back unchanged. If it were sealed a second
    // time, the row would hold a different text.
    registers::gravaacessocliente(key(QStringLiteral("BNC")), rs, QStringLiteral("00001"),
                                  {QStringLiteral("MARIA"), guardada, QStringLiteral("7"), std::nullopt},
                                  security::Direitos{true, true, true, true, true});
    EXPECT_EQ(linha(QStringLiteral("00001"))["SENHAVELMORA"].text(), guardada);
  }
}

TEST_F(Portal, WithoutTheInstallationsKeyNoAccountIsCreated) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  // The client has no stored password yet, and without the key a typed one cannot be sealed, so
  // the creation is refused before anything is written to the portal.
  common::instalacao().chavesmtp.clear();
  login(QStringLiteral("MARIA"), QStringLiteral("SENHA1"));
  h.dialogs().expectMessage(registers::cadastro::mensagemrecusa(registers::RecusaGravacao::SemChaveSenha));
  f->CommandXPFree6_Click();
  EXPECT_EQ(contanoportal(QStringLiteral("cadastro empresas clientes")), 0);
  EXPECT_TRUE(linha(QStringLiteral("00001"))["SENHAVELMORA"].isNull());
  EXPECT_TRUE(h.shell().documents().isEmpty());
}

// Two stations creating the client's account at once: the second waits
// for the first, finds its account by the CNPJ and adds nothing.
TEST_F(Portal, AnAccountAnotherStationCreatedMeanwhileIsNotCreatedAgain) {
  if (!portal()) GTEST_SKIP() << "the portal's server is PostgreSQL";
  // Each station gets its own connection. With a shared one both would be in the same transaction
  // and neither could wait for the other.
  const auto estacao = [this] {
    auto set = std::make_unique<db::ConnectionSet>();
    set->adopt(portal_->connect());
    set->define(QStringLiteral("PORTAL"), QStringLiteral("quilmar_inspetor"));
    set->open(QStringLiteral("PORTAL"));
    return set;
  };
  const std::unique_ptr<db::ConnectionSet> primeira = estacao(), segunda = estacao();
  registers::ContaPortal c;
  c.nome = kNome60;
  c.usuario = QStringLiteral("MARIA");
  c.senha = QStringLiteral("S&nha 1");
  c.cnpj = kCnpj;
  c.cidade = QStringLiteral("SAO PAULO");
  registers::ContaCriada dela, minha;
  {
    // The first station's transaction stays open around the creation, so its rows are written but
    // not yet visible to the second.
    db::Transaction aberta(*primeira->database());
    dela = registers::criacontaportal(primeira->get(QStringLiteral("PORTAL")), c);
    // The second station runs at the same time as the test and writes to minha, which is therefore
    // read only after this block has ended.
    testsupport::SegundaEstacao eu([&] { minha = registers::criacontaportal(segunda->get(QStringLiteral("PORTAL")), c); });
    // Makes sure the second station is really held by a lock before the commit. Without this it
    // might simply start late, and the test would pass without any contest.
    EXPECT_TRUE(eu.esperabloqueio(*primeira->database()));
    // The commit has to come while the second station is waiting: it releases the lock and makes
    // the new account visible to its search by CNPJ.
    aberta.commit();
  }
  EXPECT_FALSE(dela.existente);
  // Asserted because the next line dereferences it. The first station must find no earlier
  // account, the second must find the first one's.
  ASSERT_TRUE(minha.existente);
  EXPECT_EQ(minha.existente->empresa, QString::number(dela.empresa));
  // One row in each table shows that the second station added neither a company, nor an
  // administrator, nor a region.
  for (const char* tabela : {"cadastro empresas clientes", "administradores clientes", "regioes"})
    EXPECT_EQ(contanoportal(QString::fromLatin1(tabela)), 1) << tabela;
}

}  // namespace
}  // namespace testcadastro
