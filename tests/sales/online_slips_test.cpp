// The online bank slips of a finalised quote: the quote's receivables sent
// as titles to the slip service's table on the central server (a second
// database of the test cluster, made here as the service keeps it), and
// the slip page opened in the browser.

#include <QPushButton>
#include <memory>
#include <vector>

#include "common/installation.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "quote_money_fixture.h"
#include "registers/remote_server.h"
#include "finance/online_slips_record.h"
#include "support/refused_writes.h"

namespace {

using testsales::kOrcamento;

// Folds NULL into a null QString. Qt compares a null QString equal to an empty one, so through
// this helper NULL and '' look alike; a check that must tell them apart asks db::isNull itself.
QString texto(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

const QString kSite = QStringLiteral("boletos.exemplo");
// Differs from the CNPJ of the company in hand, so a title that carries it must have taken it from
// its own receivable.
const QString kOutraEmpresa = QStringLiteral("99888777000166");

// A test that sends calls central() first and skips when it returns false, writes receivables with
// conta(), opens the form with abre() and clicks the button. titulos() then reads the central
// table over a connection of its own, so it sees committed rows and nothing the sending left
// pending.
class Boletos : public testsales::DinheiroOrcamento {
 protected:
  // Stays null until central() makes it, so titulos() may be called only after central() returned
  // true.
  std::unique_ptr<testsupport::TestDatabase> central_;
  // One entry for each time the opener set in SetUp runs. Its size therefore counts the
  // connections asked for, and an empty list means the central server was not tried.
  QStringList modos;

  // The base SetUp comes first: the rows below are written with cnpjempresa, which is read here
  // but not set here. The address parts are those the first test expects joined as "RUA DO FOGO 5
  // SANTOS", and 0.33 comes back as the title's mora.
  void SetUp() override {
    DinheiroOrcamento::SetUp();
    common::empresa().nomeempresa = QStringLiteral("EXTINTORES BRASA");
    common::empresa().enderecoempresa = QStringLiteral("RUA DO FOGO");
    common::empresa().numeroempresa = QStringLiteral("5");
    common::empresa().cidadeempresa = QStringLiteral("SANTOS");
    common::configuracoes().percentualmora = 0.33;
    common::configuracoes().percentualmulta = 2;
    common::instalacao().siteboletopadrao = kSite;
    // The test cluster speaks no TLS: the mode asked for is recorded, then
    // the connection is made without it.
    registers::bancoremoto().setAbertura([this](const db::ServerSettings& s) {
      modos << s.sslMode;
      // The settings arrive const, so the mode is changed on a copy and everything else in them is
      // passed on unchanged.
      db::ServerSettings semtls = s;
      semtls.sslMode = QStringLiteral("disable");
      return db::Database::open(semtls);
    });
    // Each bank serves one outcome. 237 has no agreement number and is still accepted; 001 has
    // three blanks there, which must count as not filled in; 341 is complete, but its portfolio
    // below issues no slips. Just 237 has a first instruction, and its second is NULL, so that the
    // titles show both a filled and an empty instruction.
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], agencia, [NUMERO DA CONTA], digitoconta, convenio, "
                                "[CODIGO DA EMPRESA], [INTRUCOES 1], [INTRUCOES 2], cnpj) VALUES "
                                "('237', '1234', '55667', '8', NULL, 'CED237', 'Nao receber apos 30 dias', NULL, ?), "
                                "('001', '4321', '99887', '1', '   ', 'CED001', NULL, NULL, ?), "
                                "('341', '1111', '22222', '3', NULL, 'CED341', NULL, NULL, ?)"),
                 {common::empresa().cnpjempresa, common::empresa().cnpjempresa, common::empresa().cnpjempresa});
    // The three values of gerar are all covered: NULL (237/09) and TRUE (001/17) let a title
    // through, FALSE (341/109) refuses it. 237/99 is left out on purpose of the missing-portfolio
    // case.
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO CARTEIRAS (BANCO, CARTEIRAS, gerar) VALUES ('237', '09', NULL), "
                                "('001', '17', TRUE), ('341', '109', FALSE)"));
  }
  // reset() on a null pointer does nothing, so tests that made no central server end by the same
  // path.
  void TearDown() override {
    registers::resetBancoremoto();  // before its server goes
    central_.reset();
    DinheiroOrcamento::TearDown();
  }

  // The central server with the slip service's table: false on the
  // embedded pass.
  bool central() {
    if (backend() != db::Backend::Postgres) return false;
    central_ = std::make_unique<testsupport::TestDatabase>();
    auto d = central_->connect();
    d->createCatalog(QStringLiteral("quilmar_quilmar1"));
    // The table has no key and no unique constraint. A second sending that inserted without
    // deleting would therefore not fail: it would leave six rows where the first test expects
    // three.
    d->executeNative(QStringLiteral(
        R"(CREATE TABLE "quilmar_quilmar1"."titulosempresas" (empresacnpj text, seunumero text, parcela integer, emp text,
           sacado text, cnpj text, endereco text, bairro text, cidade text, uf text, cep text, email text, telefone text,
           convenio text, ccedente text, digitoconta text, banco text, agencia text, conta text, carteira text,
           nossonumero text, nota text, emissao timestamp, vencimento timestamp, mora numeric(19,4), multa numeric(19,4),
           valor numeric(19,4), finalidade text, endemp text, vendedor text, prmen text, sgmen text, trmen text,
           referente text))"));
    const db::ServerSettings& c = central_->settings();
    common::Installation& i = common::instalacao();
    // Builds host:port/database with an option after it. The option asks for no TLS, yet the first
    // test expects the opener to be asked for verify-full both times, so the mode in the address
    // must not weaken the one requested. User and password travel in their own fields.
    i.servidorremoto = QStringLiteral("%1:%2/%3?sslmode=disable").arg(c.host).arg(c.port).arg(c.database);
    i.usuarioremoto = c.user;
    i.senharemota = c.password;
    return true;
  }
  // The central titles, one list of values per row, by parcela.
  std::vector<QVariantList> titulos(const QString& colunas) {
    // The column list is pasted into the statement, so it has to be plain column names written in
    // the test. Ordering by parcela and then seunumero lets the tests address the rows by index.
    const db::Rows r = central_->connect()->selectNative(
        QStringLiteral(R"(SELECT %1 FROM "quilmar_quilmar1"."titulosempresas" ORDER BY parcela, seunumero)").arg(colunas));
    // The result is one flat list, row after row. With 3 rows and 6 values the width is 2, so
    // value 3 goes to row 3 / 2 = 1. With no rows the width is 0, but then the loop below has
    // nothing to visit and the division is not reached.
    const size_t largura = r.rowCount > 0 ? r.values.size() / size_t(r.rowCount) : 0;
    std::vector<QVariantList> linhas(size_t(r.rowCount));
    for (size_t i = 0; i < r.values.size(); ++i) linhas[i / largura] << r.values[i];
    return linhas;
  }
  // Writes one receivable of 50, issued on 15 March 2024 and due on 15 April, whose TITULO is "NN"
  // plus the code: R1 gives NNR1. A null finalidade also leaves the seller null, so one argument
  // drives both columns. The order defaults to the quote under test.
  void conta(const char* codigo, const char* banco, const char* carteira, const QVariant& nota, const QVariant& finalidade,
             const QVariant& cnpj, const QString& pedido = kOrcamento) {
    bnc().execute(
        QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, pedido, [NUMERO DO BANCO], CARTEIRA, TITULO, "
                       "[DATA EMISSAO], [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], finalidade, [CODIGO DO VENDEDOR], "
                       "[NUMERO DA NOTA], cnpj) VALUES (?, ?, ?, ?, ?, ?, ?, 50, ?, ?, ?, ?)"),
        {QString::fromLatin1(codigo), pedido, QString::fromLatin1(banco), QString::fromLatin1(carteira),
         QStringLiteral("NN") + QString::fromLatin1(codigo), QDateTime(QDate(2024, 3, 15), QTime()),
         QDateTime(QDate(2024, 4, 15), QTime()), finalidade, finalidade.isNull() ? QVariant() : QVariant("007"), nota, cnpj});
  }
  // Puts the values in unencoded, so it suits plain digits; the encoding has its own test at the
  // end.
  QString pagina(const QString& cnpj, const QString& nota) {
    return QStringLiteral("http://boletos.exemplo/boleto/boleto.asp?empresacnpj=%1&nota=%2&bol=0").arg(cnpj, nota);
  }
};

// R1 brings every optional value, R2 none and R3 another company's CNPJ, while X1 belongs to
// another quote and must stay out. The second pass repeats the same checks to show that sending
// again leaves the same three titles.
TEST_F(Boletos, ThreeReceivablesBecomeTitlesOneToThreeAndSendingAgainReplacesThem) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  // The angle brackets in the note number are there to be escaped: the referente text is HTML and
  // must hold 12&lt;3&gt;.
  conta("R1", "237", "09", QStringLiteral("12<3>"), QStringLiteral("Faturamento"), common::empresa().cnpjempresa);
  conta("R2", "237", "09", QVariant(), QVariant(), QVariant());
  conta("R3", "237", "09", QVariant(), QVariant(), kOutraEmpresa);
  conta("X1", "237", "09", QVariant(), QVariant(), QVariant(), QStringLiteral("0000124002"));  // another quote
  abre();
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    f->CommandXPFree16_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const std::vector<QVariantList> t =
        titulos(QStringLiteral("empresacnpj, seunumero, parcela, sacado, endereco, telefone, convenio, "
                               "ccedente, nossonumero, nota, finalidade, vendedor, referente, endemp, prmen, "
                               "sgmen, valor, mora, vencimento"));
    // An ASSERT, because the loop below indexes the three expected rows by the position of the
    // title; a fourth title would read past them.
    ASSERT_EQ(t.size(), 3u);
    // R2 has no CNPJ and is expected under the company in hand. A receivable without a note number
    // loses the whole first sentence of referente but keeps the <br>.
    const struct {
      QString cnpj, seunumero;
      int parcela;
      QVariant finalidade, vendedor;
      QString referente;
    } esperados[] = {
        {common::empresa().cnpjempresa, "R1", 1, QStringLiteral("Faturamento"), QStringLiteral("007"),
         QStringLiteral("Ref: Nossa Nota Fiscal Número: 12&lt;3&gt;<br>Nosso Orçamento Número: 0000124001")},
        {common::empresa().cnpjempresa, "R2", 2, QVariant(), QVariant(),
         QStringLiteral("<br>Nosso Orçamento Número: 0000124001")},
        {kOutraEmpresa, "R3", 3, QVariant(), QVariant(), QStringLiteral("<br>Nosso Orçamento Número: 0000124001")},
    };
    for (size_t i = 0; i < t.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& e = esperados[i];
      const auto c = [&](int coluna) { return texto(t[i][coluna]); };
      EXPECT_EQ(c(0), e.cnpj);
      EXPECT_EQ(c(1), e.seunumero);
      EXPECT_EQ(db::toInteger(t[i][2]), e.parcela);
      EXPECT_EQ(c(3), QStringLiteral("ACME LTDA"));
      EXPECT_EQ(c(4), QStringLiteral("RUA DAS ACACIAS,10"));
      EXPECT_EQ(c(5), QStringLiteral("13 3222-1000"));
      EXPECT_EQ(c(6), QString());  // bank 237 needs no agreement number
      EXPECT_EQ(c(7), QStringLiteral("CED237"));
      EXPECT_EQ(c(8), QStringLiteral("NN") + e.seunumero);
      EXPECT_EQ(c(9), kOrcamento);
      // NULL is compared as an empty QVariant here, since texto() would hide whether the column
      // was left null. The seller on the next line is treated alike.
      EXPECT_EQ(db::isNull(t[i][10]) ? QVariant() : QVariant(c(10)), e.finalidade);
      EXPECT_EQ(db::isNull(t[i][11]) ? QVariant() : QVariant(c(11)), e.vendedor);
      EXPECT_EQ(c(12), e.referente);
      EXPECT_EQ(c(13), QStringLiteral("RUA DO FOGO 5 SANTOS"));
      EXPECT_EQ(c(14), QStringLiteral("Nao receber apos 30 dias"));
      EXPECT_EQ(c(15), QString());
      EXPECT_EQ(db::toMoney(t[i][16]), db::Money::fromUnits(50));
      EXPECT_NEAR(db::toDouble(t[i][17]), 0.33, 1e-9);
      EXPECT_EQ(db::toDate(t[i][18]), QDate(2024, 4, 15));
    }
    // The page of the titles, under the CNPJ the last one took.
    ASSERT_EQ(h.shell().documents().size(), vez);
    // The list of documents keeps the page of the earlier pass, hence the size compared with vez
    // and the look at the last entry alone.
    EXPECT_EQ(h.shell().documents().last(), pagina(kOutraEmpresa, kOrcamento));
  }
  // Two entries for two sendings: each one opens the connection again, and the next line expects
  // it closed afterwards. The reads of titulos() go through central_ and do not appear here.
  EXPECT_EQ(modos, (QStringList{QStringLiteral("verify-full"), QStringLiteral("verify-full")}));
  EXPECT_FALSE(registers::bancoremoto().aberto());
  EXPECT_EQ(common::empresa().cnpjempresa, QStringLiteral("11222333000181"));  // the company in hand stays
}

// Every case puts a good R1 before a faulty R2. R1's title must already be on the central server,
// R2's must not, and the page must stay closed, because the sending stops at the first receivable
// refused.
TEST_F(Boletos, AReceivableThatFailsItsChecksStopsTheSendingBeforeItsTitle) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  struct Caso {
    const char* banco;
    const char* carteira;
    const char* mensagem;
  } casos[] = {
      {"001", "17", "O Campo Número Convenio (cadastro do banco) não esta preenchido!!"},
      {"999", "01", "Banco Não cadastrado corretamente!!"},
      {"237", "99", "Este Titulo não Possui Carteira Cadastrada impossivel continuar!!"},
      {"341", "109", "Esta Carteira Não Gera boletos Vá ao cadastro de bancos e altere!!"},
  };
  abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.banco);
    // Clears the receivables but not the central titles. R1's title from the previous case is thus
    // replaced by the new one, and the count stays at 1.
    bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
    conta("R1", "237", "09", QVariant(), QVariant(), QVariant());
    conta("R2", c.banco, c.carteira, QVariant(), QVariant(), QVariant());
    // Of the four refusals, the one for the agreement number comes as a message and the other
    // three as a question box, so the expectation has to match the kind as well as the text.
    if (qstrcmp(c.banco, "001") == 0)
      h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    else
      h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));  // the platform's own box
    f->CommandXPFree16_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    const std::vector<QVariantList> t = titulos(QStringLiteral("seunumero, parcela"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(texto(t[0][0]), QStringLiteral("R1"));
    EXPECT_TRUE(h.shell().documents().isEmpty());
    EXPECT_FALSE(registers::bancoremoto().aberto());
  }
  // An agreement number lets bank 001 through.
  key(QStringLiteral("BNC1")).execute(QStringLiteral("UPDATE BANCOS SET convenio = '1234567' WHERE [CODIGO BANCO] = '001'"));
  // R1 is not written again, so this sending concerns bank 001 alone.
  bnc().execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER]"));
  conta("R2", "001", "17", QVariant(), QVariant(), QVariant());
  f->CommandXPFree16_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // One title is the R1 left by the loop, the other the R2 just sent.
  EXPECT_EQ(titulos(QStringLiteral("seunumero")).size(), 2u);
  // The whole list is compared, so the refused sendings above must have added no page to it.
  EXPECT_EQ(h.shell().documents(), QStringList{pagina(QStringLiteral("11222333000181"), kOrcamento)});
}

// The first sending puts a complete title in place; the second is made to fail midway, after the
// old row was deleted and a new one inserted.
TEST_F(Boletos, ATitleWhoseUpdateFailsKeepsItsEarlierRow) {
  if (!central()) GTEST_SKIP() << "the central server is PostgreSQL";
  conta("R1", "237", "09", QVariant(), QVariant(), QVariant());
  abre();
  f->CommandXPFree16_Click();
  ASSERT_EQ(titulos(QStringLiteral("sacado")).size(), 1u);
  // Refuses UPDATE and nothing else, so that the deletion and the insertion get through and there
  // is something to roll back.
  testsupport::recusaescrita(*central_->connect(), QStringLiteral("quilmar_quilmar1"), QStringLiteral("titulosempresas"),
                             {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(QStringLiteral(" na linha: 10"), ui::ScriptedDialogs::Contains);
  f->CommandXPFree16_Click();
  EXPECT_TRUE(h.dialogs().verifyAllConsumed());
  // The deletion and the insertion went back with the update.
  const std::vector<QVariantList> t = titulos(QStringLiteral("sacado, parcela"));
  // The count cannot tell the earlier row from a new one left half filled, so the client's name is
  // read as well.
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(texto(t[0][0]), QStringLiteral("ACME LTDA"));
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

// Each case takes away one condition and leaves the others met, so the message can be traced to
// it. central() is not called, which lets this test run on the embedded pass too.
TEST_F(Boletos, WithoutTheServiceOrTheRightNothingIsSentAndNoPageOpens) {
  struct Caso {
    const char* nome;
    bool servidor, site, imprimir;
    const char* codigo;
    const char* mensagem;
  } casos[] = {
      {"no central server", false, true, true, "00001",
       "O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."},
      {"no slip page", true, false, true, "00001",
       "O serviço de boletos on-line não está configurado nesta instalação: os boletos não podem ser emitidos."},
      {"no print right", true, true, false, "00001", "Você Não Esta Autorizado a Imprimir!"},
      {"no client", true, true, true, "00077", "Cliente Não Cadastrado!!"},
      {"no code", true, true, true, "  ", "Selecione um Titulo primeiro!!"},
  };
  conta("R1", "237", "09", QVariant(), QVariant(), QVariant());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Any address serves, as long as it is not empty: modos must stay empty, so nobody connects to
    // it.
    common::instalacao().servidorremoto = c.servidor ? QStringLiteral("127.0.0.1:1/central") : QString();
    common::instalacao().siteboletopadrao = c.site ? kSite : QString();
    abre(true, c.imprimir);
    // Typed over what abre() left there. 00077 has no client row, and a code of two blanks must
    // count as none.
    f->t[0]->setText(QString::fromLatin1(c.codigo));
    h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    f->CommandXPFree16_Click();
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    EXPECT_TRUE(modos.isEmpty());  // the central server was never reached
    EXPECT_TRUE(h.shell().documents().isEmpty());
    // The site, the server and the print right change with every case, so each one gets a newly
    // opened form.
    ui::forms().unload(QStringLiteral("avulsos"));
  }
}

TEST(EnderecoBoletos, TheSlipPageAddressEncodesItsValues) {
  struct Caso {
    const char* site;
    const char* cnpj;
    const char* nota;
    const char* endereco;
  } casos[] = {
      {"boletos.exemplo", "11222333000181", "0000124001",
       "http://boletos.exemplo/boleto/boleto.asp?empresacnpj=11222333000181&nota=0000124001&bol=0"},
      {"https://boletos.exemplo/", "11.222.333/0001-81", "",
       "https://boletos.exemplo/boleto/boleto.asp?empresacnpj=11.222.333%2F0001-81&nota=&bol=0"},
      {"boletos.exemplo", "1&bol=1", "2#x", "http://boletos.exemplo/boleto/boleto.asp?empresacnpj=1%26bol%3D1&nota=2%23x&bol=0"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(finance::enderecoboletos(QString::fromLatin1(c.site), QString::fromLatin1(c.cnpj), QString::fromLatin1(c.nota)),
              QString::fromLatin1(c.endereco));
}

}  // namespace
