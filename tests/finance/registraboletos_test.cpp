// A saved note's slips registered as titles of the online slip service (a
// second database of the test cluster): one title per receivable, parcels
// in the order of the codes' instalments, the note's earlier titles
// replaced in one transaction of the service, every bank checked before
// anything is written; the refusals told. The service is PostgreSQL: the
// cases that reach it are skipped on the embedded pass.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "finance/central_slips.h"
#include "finance/schema.h"
#include "finance/slip_page.h"
#include "platform/db/connection.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

namespace {

const QString Empresa = QStringLiteral("11222333000181");
const QString Nota = QStringLiteral("500");
// The codes of a note's ten instalments, the mark of its kind after each.
QStringList contasdanota(const QString& marca) {
  QStringList c;
  for (int n = 1; n <= 10; ++n) c << Nota + QStringLiteral("/%1").arg(n) + marca;
  return c;
}
const finance::NotaBoletos NFe{QStringLiteral("NOTAS"), true, contasdanota(QStringLiteral("NFE"))};
const finance::NotaBoletos SerieU{QStringLiteral("NOTAS"), false, contasdanota(QString())};

QString texto(const QVariant& v) { return db::isNull(v) ? QString() : db::toText(v); }

class Registro : public testsupport::DbTest {
 protected:
  FormHarness h;
  std::unique_ptr<testsupport::TestDatabase> central_;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      finance::declareSchema(s);
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("NOTAS")},
                                       {QStringLiteral("mestre1"), QStringLiteral("NFCE")}});
    common::IssuingCompany& e = common::empresa();
    e.cnpjempresa = Empresa;
    e.numeroempresas = 1;
    e.nomeempresa = QStringLiteral("EXTINTORES BRASA");
    e.enderecoempresa = QStringLiteral("RUA A");
    e.numeroempresa = QStringLiteral("5");
    e.cidadeempresa = QStringLiteral("SANTOS");
    common::configuracoes().percentualmora = 0.033;
    common::configuracoes().percentualmulta = 2;
    common::shared().titulomsg = QStringLiteral("Tarvendo");
    testsupport::umcliente(QStringLiteral("00042"), QStringLiteral("ACME LTDA"), [](registers::FichaCliente& c) {
      c.cnpj = QStringLiteral("11.444.777/0001-61");
      c.telefone = QStringLiteral("3222-1000");
    });
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO BANCOS ([CODIGO BANCO], agencia, [NUMERO DA CONTA], convenio, [INTRUCOES 1]) VALUES "
                                "('237', '1234', '55667', NULL, 'Nao receber apos 30 dias'), ('001', '4321', '99887', '   ', NULL)"));
    bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE]) VALUES (?, TRUE, '00042')"),
                  {Nota});
  }
  void TearDown() override {
    registers::resetBancoremoto();
    central_.reset();
    DbTest::TearDown();
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  bool central() {
    if (backend() != db::Backend::Postgres) return false;
    central_ = financetest::servicoboletos(QStringLiteral(
        "empresacnpj text, seunumero text, parcela integer, emp text, sacado text, cnpj text, endereco text, bairro text, "
        "cidade text, uf text, cep text, email text, telefone text, convenio text, ccedente text, digitoconta text, banco text, "
        "agencia text, conta text, carteira text, nossonumero text, nota text, emissao timestamp, vencimento timestamp, "
        "mora numeric(19,4), multa numeric(19,4), valor numeric(19,4), finalidade text, endemp text, vendedor text, prmen text, "
        "sgmen text, trmen text, referente text, \"forma pagamento\" text, pago boolean"));
    return true;
  }
  std::vector<QVariantList> titulos(const QString& colunas) {
    const db::Rows r = central_->connect()->selectNative(
        QStringLiteral(R"(SELECT %1 FROM "quilmar_quilmar1"."titulosempresas" ORDER BY nota, parcela)").arg(colunas));
    const size_t largura = r.rowCount > 0 ? r.values.size() / size_t(r.rowCount) : 0;
    std::vector<QVariantList> linhas(size_t(r.rowCount));
    for (size_t i = 0; i < r.values.size(); ++i) linhas[i / largura] << r.values[i];
    return linhas;
  }
  QStringList seusnumeros() {
    QStringList l;
    for (const QVariantList& t : titulos(QStringLiteral("seunumero"))) l << texto(t[0]);
    return l;
  }
  void conta(const QString& codigo, const char* banco, int dia, int valor = 100, const QString& cnpj = {}) {
    bnc().execute(QStringLiteral("INSERT INTO [CONTAS A RECEBER] (CODIGO, [CODIGO CLIENTE], [NUMERO DO BANCO], TITULO, "
                                 "[DATA EMISSAO], [DATA VENCIMENTO], [VALOR TOTAL A PAGAR], [NUMERO DA NOTA], cnpj) "
                                 "VALUES (?, '00042', ?, 'NN', ?, ?, ?, ?, ?)"),
                  {codigo, QString::fromLatin1(banco), QDateTime(QDate(2024, 3, 1), QTime()),
                   QDateTime(QDate(2024, 4, dia), QTime()), valor, Nota, cnpj.isEmpty() ? QVariant() : QVariant(cnpj)});
  }
  // Whether the slips went. The registration shows nothing itself; its
  // notices, shown as the note form shows them, are the ones scripted.
  bool registra(const finance::NotaBoletos& tipo = NFe) {
    const qsizetype antes = h.dialogs().shown().size();
    const std::vector<common::Aviso> avisos = finance::registraboletosdanota(Nota, tipo, {});
    EXPECT_EQ(h.dialogs().shown().size(), antes);
    EXPECT_LE(avisos.size(), 1u);
    common::mostraavisos(avisos);
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    return avisos.empty();
  }
};

// Ten instalments written out of order: "/10" after "/9", not after
// "/1"; the dates bound as dates; a second registration with other
// amounts leaves one set, of the second run's values.
TEST_F(Registro, TheNotesInstalmentsBecomeItsTitlesInInstalmentOrderAndAgainReplaceThem) {
  if (!central()) GTEST_SKIP() << "the slip service is PostgreSQL";
  for (int n : {10, 2, 1, 3, 4, 5, 6, 7, 8, 9}) conta(Nota + QStringLiteral("/%1NFE").arg(n), "237", n, 100);
  EXPECT_TRUE(registra());
  EXPECT_EQ(seusnumeros(), NFe.contas);

  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = 80"));
  EXPECT_TRUE(registra());
  const std::vector<QVariantList> t =
      titulos(QStringLiteral("parcela, empresacnpj, nota, cnpj, valor, vencimento, emissao, telefone, banco, prmen, referente"));
  ASSERT_EQ(t.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(db::toInteger(t[i][0]), i + 1);
    EXPECT_EQ(db::toMoney(t[i][4]), db::Money::fromUnits(80));
    EXPECT_EQ(db::toDateTime(t[i][5]).date(), QDate(2024, 4, i + 1));
  }
  EXPECT_EQ(t[0][1], Empresa);
  EXPECT_EQ(t[0][2], Nota);
  EXPECT_EQ(texto(t[0][3]), QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(db::toDateTime(t[0][6]).date(), QDate(2024, 3, 1));
  EXPECT_EQ(texto(t[0][7]), QStringLiteral(" 3222-1000"));
  EXPECT_EQ(texto(t[0][8]), QStringLiteral("237"));
  EXPECT_EQ(texto(t[0][9]), QStringLiteral("Nao receber apos 30 dias"));
  EXPECT_EQ(texto(t[0][10]), QStringLiteral("Ref: Nossa Nota Fiscal Número: 500"));
  EXPECT_FALSE(registers::bancoremoto().aberto());
}

// A stop or a failure at any instalment leaves the note's titles on the
// service as they were: a bank missing on the third, bank 001 without an
// agreement, a refused write, the service out of reach.
TEST_F(Registro, AStopOrAFailureLeavesTheServiceAsItWas) {
  if (!central()) GTEST_SKIP() << "the slip service is PostgreSQL";
  for (int n = 1; n <= 4; ++n) conta(Nota + QStringLiteral("/%1NFE").arg(n), "237", n);
  EXPECT_TRUE(registra());
  ASSERT_EQ(seusnumeros().size(), 4);
  const struct {
    const char* caso;
    const char* banco;
    const char* mensagem;
    bool plataforma;
  } casos[] = {
      {"bank missing on the third", "999", "Banco Não cadastrado corretamente!!", true},
      {"001 without agreement", "001", "O Campo Número Convenio (cadastro do banco) não esta preenchido!!", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [VALOR TOTAL A PAGAR] = 7"));
    bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DO BANCO] = ? WHERE CODIGO = ?"),
                  {QString::fromLatin1(c.banco), Nota + QStringLiteral("/3NFE")});
    if (c.plataforma)
      h.dialogs().expectQuestion(QString::fromUtf8(c.mensagem));
    else
      h.dialogs().expectMessage(QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(registra());
    for (const QVariantList& t : titulos(QStringLiteral("valor"))) EXPECT_EQ(db::toMoney(t[0]), db::Money::fromUnits(100));
    EXPECT_EQ(seusnumeros().size(), 4);
  }
  bnc().execute(QStringLiteral("UPDATE [CONTAS A RECEBER] SET [NUMERO DO BANCO] = '237'"));
  testsupport::recusaescrita(*central_->connect(), QStringLiteral("quilmar_quilmar1"), QStringLiteral("titulosempresas"),
                             {QStringLiteral("UPDATE")});
  h.dialogs().expectQuestion(QStringLiteral(" na linha: "), ui::ScriptedDialogs::Contains);
  EXPECT_FALSE(registra());
  EXPECT_EQ(seusnumeros().size(), 4);
  for (const QVariantList& t : titulos(QStringLiteral("valor"))) EXPECT_EQ(db::toMoney(t[0]), db::Money::fromUnits(100));

  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  h.dialogs().expectMessage(QStringLiteral("Erro ao Conectar com a internet o banco de dados Não esta disponivel!!!"));
  EXPECT_FALSE(registra());
  EXPECT_EQ(seusnumeros().size(), 4);
}

// Company A holds an NF-e and a series U note of one number for one client,
// and company B an NF-e of that number: each of A's notes registers its own
// receivables alone (the service keeps one set of titles per note number,
// so each registration replaces the number's titles there).
TEST_F(Registro, EachNoteRegistersTheReceivablesOfItsKindAndCompanyOnly) {
  if (!central()) GTEST_SKIP() << "the slip service is PostgreSQL";
  const QString outra = QStringLiteral("99888777000166");
  common::empresa().numeroempresas = 2;
  for (int n = 1; n <= 2; ++n) {
    conta(Nota + QStringLiteral("/%1NFE").arg(n), "237", n, 100, Empresa);
    conta(Nota + QStringLiteral("/%1").arg(n), "237", n, 30, Empresa);
    conta(Nota + QStringLiteral("/%1NFE").arg(n), "237", n, 40, outra);
  }
  conta(Nota + QStringLiteral("/3"), "237", 3, 30, Empresa);
  bnc().execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, [CODIGO DO CLIENTE], cnpj) VALUES (?, FALSE, '00042', ?)"),
                {Nota, Empresa});
  const auto valores = [&] {
    QStringList l;
    for (const QVariantList& t : titulos(QStringLiteral("seunumero, valor, empresacnpj")))
      l << texto(t[0]) + QLatin1Char('=') + QString::number(db::toMoney(t[1]).raw() / 10000) + QLatin1Char('@') + texto(t[2]);
    return l;
  };
  EXPECT_TRUE(registra(NFe));
  EXPECT_EQ(valores(), (QStringList{Nota + "/1NFE=100@" + Empresa, Nota + "/2NFE=100@" + Empresa}));
  EXPECT_TRUE(registra(SerieU));
  EXPECT_EQ(valores(), (QStringList{Nota + "/1=30@" + Empresa, Nota + "/2=30@" + Empresa, Nota + "/3=30@" + Empresa}));
}

// The refusals found before the service is opened (its address a closed
// port, which would be told otherwise), and no central server at all:
// nothing happens.
TEST_F(Registro, TheNoteAndItsClientAreFoundBeforeTheService) {
  common::instalacao().servidorremoto = QStringLiteral("127.0.0.1:1/central");
  h.dialogs().expectMessage(QStringLiteral("Esta Nota Não Esta Salva!!(boleto)"));
  EXPECT_FALSE(registra(SerieU));
  bnc().execute(QStringLiteral("INSERT INTO NFCE ([NUMERO DA NOTA], status, CPF) VALUES (?, TRUE, '111.222.333-44')"), {Nota});
  h.dialogs().expectQuestion(QStringLiteral("Cliente Não Cadastrado!! Impossivel Criar Boletos"));
  EXPECT_FALSE(registra({QStringLiteral("NFCE"), true, contasdanota(QStringLiteral("NFCE"))}));
  common::instalacao().servidorremoto.clear();
  EXPECT_TRUE(registra(SerieU));
}

}  // namespace
