// The receivables screen's "Boleto": the title in hand sent to the online
// slip service (a second database of the test cluster, made here as the
// service keeps it) in one central transaction, and its page opened in the
// page window; skipped on the embedded pass, which has no central server.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <vector>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/central_slips.h"
#include "finance/contasr/contasr.h"
#include "finance/forms.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "registers/client_record.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace {

// Drives the receivables form with scripted dialogs and then reads the service's own table to see
// what arrived. The fixture seeds one client, two banks and the company in hand. Each test opens
// the form through abre and, after setting the code and client boxes, clicks the button handler.
// Results come back three ways: rows read by titulos, texts the dialogs were told to expect, and
// the page address left in common::shared(). central must succeed before titulos is used, because
// it creates the database that titulos connects to.
const QString Empresa = QStringLiteral("11222333000181");
const QString Outra = QStringLiteral("99888777000166");
const QString kSite = QStringLiteral("https://boletos.exemplo");

// Turns a database null into an empty string, so a check through this helper cannot tell a null
// column from an empty one.
QString texto(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

// Holds the form pointer f, which abre sets and the form registry's unload makes stale, and
// central_, which stays null until central has run on PostgreSQL.
class BoletoTitulo : public testsupport::DbTest {
 protected:
  FormHarness h;
  finance::contasR* f = nullptr;
  std::unique_ptr<testsupport::TestDatabase> central_;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = Empresa;
    e.numeroempresas = 1;
    e.nomeempresa = QStringLiteral("EXTINTORES BRASA");
    // 75 characters leave just five of the 80 that the company address line keeps on the service,
    // so the cut falls inside the city name.
    e.enderecoempresa = QString(75, u'R');
    e.numeroempresa = QStringLiteral("5");
    e.cidadeempresa = QStringLiteral("SANTOS");
    common::configuracoes().percentualmora = 0.33;
    common::configuracoes().percentualmulta = 2;
    common::instalacao().siteboletopadrao = kSite;
    finance::registerForms(ui::forms());
    // The page window is registered as a bare form, so a test can expect it to open as a modal
    // without any page being fetched.
    ui::forms().registerForm(QStringLiteral("brow"), [] { return std::make_unique<ui::FormBase>(QStringLiteral("brow")); });
    // Each of these text values is longer than the service row keeps, for instance a name of 70
    // characters against 60. The telephone is given without an area code on purpose.
    testsupport::umcliente(QStringLiteral("00042"), QString(70, u'A'), [](registers::FichaCliente& c) {
      c.endereco = QString(65, u'E');
      c.numero = QString(20, u'9');
      c.bairro = QString(55, u'B');
      c.cidade = QString(55, u'C');
      c.estado = QStringLiteral("SP");
      c.telefone = QStringLiteral("3222-1000");
    });
    // The two banks differ in their agreement: null for 237 and only blanks for 001. The blank one
    // has to count as not filled in, while 237 is accepted without any.
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], agencia, [NUMERO DA CONTA], digitoconta, convenio, "
                                "[CODIGO DA EMPRESA], [INTRUCOES 1], cnpj) VALUES "
                                "('237', '1234', '55667', '8', NULL, 'CED237', 'Nao receber apos 30 dias', ?), "
                                "('001', '4321', '99887', '1', '   ', 'CED001', NULL, ?)"),
                 {Empresa, Empresa});
  }
  void TearDown() override {
    // The remote connection state is reset before the test database is released, and both before
    // the base fixture tears down, so that nothing left over refers to a database that is gone.
    registers::resetBancoremoto();
    central_.reset();
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // Returns false on any other backend, and the caller must then skip. The table's columns are
  // plain text without a length, so a value that arrives shortened was cut by the program and not
  // by the server.
  bool central() {
    if (backend() != db::Backend::Postgres) return false;
    central_ = financetest::servicoboletos(QStringLiteral(
        "empresacnpj text, seunumero text, parcela integer, emp text, sacado text, cnpj text, endereco text, bairro text, "
        "cidade text, uf text, cep text, email text, telefone text, convenio text, ccedente text, digitoconta text, banco text, "
        "agencia text, conta text, carteira text, nossonumero text, nota text, emissao timestamp, vencimento timestamp, "
        "mora numeric(19,4), multa numeric(19,4), valor numeric(19,4), finalidade text, endemp text, vendedor text, prmen text, "
        "sgmen text, trmen text, referente text, pago boolean"));
    return true;
  }
  // Reads the given columns of the service table, ordered by title and instalment, so the position
  // of a row in the result is predictable.
  std::vector<QVariantList> titulos(const QString& colunas) {
    const db::Rows r = central_->connect()->selectNative(
        QStringLiteral(R"(SELECT %1 FROM "quilmar_quilmar1"."titulosempresas" ORDER BY seunumero, parcela)").arg(colunas));
    // The values come as one flat list, so the width is the number of values divided by the number
    // of rows. With 2 rows of 3 columns, value 4 belongs to row 4 / 3 = 1. The test on rowCount
    // avoids dividing by zero when the table is empty.
    const size_t largura = r.rowCount > 0 ? r.values.size() / size_t(r.rowCount) : 0;
    std::vector<QVariantList> linhas(size_t(r.rowCount));
    for (size_t i = 0; i < r.values.size(); ++i) linhas[i / largura] << r.values[i];
    return linhas;
  }
  // Stores a local title of client 00042 worth 50, issued on 15/03/2024 and due a month later. An
  // empty or null cnpj stands for a title without a company of its own, which is sent under the
  // company in hand.
  void titulo(const char* codigo, const char* banco, const QVariant& cnpj, const QVariant& nota = {}, const QVariant& pedido = {},
              const QVariant& observacoes = {}) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, cnpj, [CODIGO CLIENTE], [NUMERO DO BANCO], CARTEIRA, "
                                 "TITULO, [DATA EMISSAO], [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], [NUMERO DA NOTA], pedido, "
                                 "observacoes) VALUES (?, ?, '00042', ?, '09', 'NN1', ?, ?, 50, ?, ?, ?)"),
                  {QString::fromLatin1(codigo), cnpj, QString::fromLatin1(banco), QDateTime(QDate(2024, 3, 15), QTime()),
                   QDateTime(QDate(2024, 4, 15), QTime()), nota, pedido, observacoes});
  }
  void abre(bool imprimir = true) {
    // The right is granted before the form opens and is activated, so the form starts with the
    // print permission the test asked for.
    testsupport::concede(QStringLiteral("contasR"), testsupport::Concessao().imprimir(imprimir));
    f = static_cast<finance::contasR*>(&h.open(QStringLiteral("contasR")));
    f->Form_Activate();
  }
  void envia(const char* codigo) {
    // Only the title code and the client code are filled in; the title is not loaded on screen
    // first, so the amounts and dates sent come from the stored row.
    f->t[0]->setText(QString::fromLatin1(codigo));
    f->t[5]->setText(QStringLiteral("00042"));
    f->CommandXPFree1_Click();
  }
};

// The title's row with the client's and the company's values cut to their
// lengths, its reference, under its own CNPJ; sending again replaces it;
// the page address is encoded and the company in hand stays.
TEST_F(BoletoTitulo, TheTitleBecomesOneServiceRowAndSendingAgainReplacesIt) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  titulo("T/1&2", "237", QString(), QStringLiteral("N1"), QStringLiteral("Q9"), QString(130, u'o'));
  abre();
  // The second pass sends the same title again and must still find exactly one row.
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    h.dialogs().expectModal(QStringLiteral("brow"));
    envia("T/1&2");
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const std::vector<QVariantList> t = titulos(QStringLiteral(
        "empresacnpj, seunumero, parcela, sacado, endereco, bairro, cidade, telefone, convenio, nota, endemp, referente"));
    ASSERT_EQ(t.size(), 1u);
    const auto c = [&](int i) { return texto(t[0][i]); };
    EXPECT_EQ(c(0), Empresa);
    EXPECT_EQ(c(1), QStringLiteral("T/1&2"));
    EXPECT_EQ(db::toInteger(t[0][2]), 1);
    EXPECT_EQ(c(3), QString(60, u'A'));
    // Street and number are cut separately, to 60 and 15 characters, and then joined by a comma.
    EXPECT_EQ(c(4), QString(60, u'E') + u',' + QString(15, u'9'));
    EXPECT_EQ(c(5), QString(50, u'B'));
    EXPECT_EQ(c(6), QString(50, u'C'));
    EXPECT_EQ(c(7), QStringLiteral(" 3222-1000"));  // no area code
    EXPECT_EQ(c(8), QString());                     // bank 237 needs no agreement
    EXPECT_EQ(c(9), QStringLiteral("N1"));
    // The whole line would be 75 + " 5 SANTOS" = 84 characters; cut to 80 it ends in " 5 SA".
    EXPECT_EQ(c(10), QString(75, u'R') + QStringLiteral(" 5 SA"));
    EXPECT_EQ(c(11), QStringLiteral("Ref: Nossa Nota Fiscal Número: N1<br>Nosso Orçamento Número: Q9<br>Observacoes: ") +
                         QString(120, u'o'));
  }
  // The slash and the ampersand of T/1&2 must be escaped, or the ampersand would end the nota
  // parameter early. A single arg call replaces only the lowest marker, %1, so the %2F and %26 in
  // the expected text survive.
  EXPECT_EQ(common::shared().caminhoarquivo,
            QStringLiteral("https://boletos.exemplo/boleto/boleto.asp?empresacnpj=%1&nota=T%2F1%262&bol=1").arg(Empresa));
  EXPECT_EQ(common::shared().codigoselecionado, QStringLiteral("00042"));

  // A title of its own CNPJ goes under it; the company in hand stays.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  titulo("T9", "237", Outra);
  h.dialogs().expectModal(QStringLiteral("brow"));
  envia("T9");
  // The first title is deleted only locally, so the service now holds two rows; T9 sorts after
  // T/1&2 and is therefore the last.
  EXPECT_EQ(titulos(QStringLiteral("empresacnpj, seunumero")).back(), (QVariantList{Outra, QStringLiteral("T9")}));
  EXPECT_TRUE(common::shared().caminhoarquivo.contains(QStringLiteral("empresacnpj=") + Outra));
  EXPECT_EQ(common::empresa().cnpjempresa, Empresa);
  // The connection to the service does not stay open after a send.
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

// Bank 001 without agreement, a bank not registered, a failed write and a
// server out of reach: told, no page, the title's earlier row intact.
TEST_F(BoletoTitulo, AStopOrAFailureChangesNothingOnTheServiceAndOpensNoPage) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  // This first send, with bank 237 and value 50, leaves the row that every later failure in the
  // test must not disturb.
  titulo("T1", "237", QVariant());
  abre();
  h.dialogs().expectModal(QStringLiteral("brow"));
  envia("T1");
  ASSERT_EQ(titulos(QStringLiteral("banco")).size(), 1u);
  const struct {
    const char* caso;
    const char* banco;
    const char* mensagem;
    // True when the text is shown through the question dialog, false when it is a plain message;
    // the scripted dialogs keep the two apart.
    bool plataforma;
  } casos[] = {
      {"001 without agreement", "001", "O Campo Número Convenio (cadastro do banco) não esta preenchido!!", false},
      {"bank not registered", "999", "Banco Não cadastrado corretamente!!", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DO BANCO] = ?"), {QString::fromLatin1(c.banco)});
    if (c.plataforma)
      h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    else
      h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    envia("T1");
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The local title already names the other bank, so a row still showing 237 proves that nothing
    // was sent.
    EXPECT_EQ(titulos(QStringLiteral("banco")), (std::vector<QVariantList>{{QStringLiteral("237")}}));
  }
  // The bank is valid again and the value becomes 70, so a write that got through would be visible
  // as 70 instead of 50.
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DO BANCO] = '237', [VALOR TOTAL A PAGAR] = 70"));
  // Refusing only UPDATE makes the send fail at the server after the connection has succeeded. The
  // earlier row must come out of it whole, neither removed nor doubled.
  testsupport::recusaescrita(*central_->connect(), QStringLiteral("quilmar_quilmar1"), QStringLiteral("titulosempresas"),
                             {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(QStringLiteral(" na linha: 70"), ui::ScriptedDialogs::Contains);
  envia("T1");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  const std::vector<QVariantList> t = titulos(QStringLiteral("valor"));
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(db::toMoney(t[0][0]), db::Money::fromUnits(50));

  // The program is pointed at a local port where no server is expected, while titulos still reads
  // through central_, so the row can be checked after the failed connection.
  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  h.dialogs().expectQuestion(QStringLiteral("Erro ao Conectar com a internet o banco de dados não esta disponivel!!!"));
  envia("T1");
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  EXPECT_EQ(titulos(QStringLiteral("valor")).size(), 1u);
}

// Refusals before anything is reached: no code, no print right, no client.
TEST_F(BoletoTitulo, TheChecksComeBeforeTheService) {
  // With an unreachable server, a check that came too late would show the connection error instead
  // of the expected message. No service table is needed, so this test has no skip and runs on
  // either backend.
  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  const struct {
    const char* codigo;
    bool imprimir;
    const char* cliente;
    const char* mensagem;
  } casos[] = {
      {"  ", true, "00042", "Selecione um Titulo primeiro!!"},
      {"T1", false, "00042", "Você Não Esta Autorizado a Imprimir!"},
      {"T1", true, "00077", "Cliente Não Cadastrado!!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    abre(c.imprimir);
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    f->t[5]->setText(QString::fromLatin1(c.cliente));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree1_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    // The next case needs a new form, opened under its own print right, so the current one is
    // unloaded and f must not be used until abre sets it again.
    ui::forms().unload(QStringLiteral("contasR"));
  }
}

}  // namespace
