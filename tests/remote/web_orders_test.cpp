// The hand-held order inbox's records: the company's orders, open or all;
// the deletion by _id within the company; the import of an order's client
// into the register, numbered by the register, and the central sent mark.

#include <gtest/gtest.h>

#include "central_fixture.h"
#include "registers/client_record.h"
#include "remote/web_orders_record.h"

namespace testcentral {
namespace {

using remote::CaminhoBaixaped;

class WebOrders : public Central {
 protected:
  remote::ResultadoBaixaped importa(const QVariant& cnpj, const QString& nome, const security::Direitos& d = todos()) {
    db::RecordSet rs;
    int passo = 0;
    return remote::registraclientedopedido(central(), key(QStringLiteral("BNC")), rs, {cnpj, nome},
                                           common::empresa().cnpjempresa, d, passo);
  }
  QStringList nomes(bool somenteabertos) {
    db::RecordSet rs;
    remote::carregapedidosweb(rs, central(), common::empresa().cnpjempresa, somenteabertos);
    QStringList n;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) n << rs[QStringLiteral("Nome")].text();
    return n;
  }
  int enviados(const QString& empresa) {
    return contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.ClientesTrelvix WHERE empresa = ? AND enviado = 'TRUE'"),
                        {empresa});
  }
};

TEST_F(WebOrders, TheListHoldsTheCompanysOrdersOpenOrAllNeverAnotherCompanys) {
  pedido({.data = QDateTime(QDate(2024, 3, 10), QTime(0, 0)), .nome = QStringLiteral("ZETA")});
  pedido({.data = QDateTime(QDate(2024, 3, 12), QTime(0, 0)), .nome = QStringLiteral("BETA")});
  pedido({.data = QDateTime(QDate(2024, 3, 12), QTime(0, 0)), .nome = QStringLiteral("ALFA")});
  pedido({.data = QDateTime(QDate(2024, 3, 13), QTime(0, 0)), .nome = QStringLiteral("JA FEITO"), .feito = true});
  pedido({.empresa = kOutra, .nome = QStringLiteral("OUTRA EMPRESA")});
  EXPECT_EQ(nomes(true), (QStringList{"ALFA", "BETA", "ZETA"}));
  EXPECT_EQ(nomes(false), (QStringList{"JA FEITO", "ALFA", "BETA", "ZETA"}));
}

TEST_F(WebOrders, DeletionTakesTheOrderByIdOnlyWithinTheCompany) {
  pedido({.nome = QStringLiteral("ZETA")});
  pedido({.empresa = kOutra, .nome = QStringLiteral("OUTRA")});
  const QVariant nosso = central().scalar(QStringLiteral("SELECT _id FROM quilmar1.pedidostrelvix WHERE nome = 'ZETA'"));
  const QVariant deles = central().scalar(QStringLiteral("SELECT _id FROM quilmar1.pedidostrelvix WHERE nome = 'OUTRA'"));
  EXPECT_EQ(remote::apagapedidoweb(central(), common::empresa().cnpjempresa, deles), 0);
  EXPECT_EQ(remote::apagapedidoweb(central(), common::empresa().cnpjempresa, nosso), 1);
  EXPECT_EQ(remote::apagapedidoweb(central(), common::empresa().cnpjempresa, nosso), 0);  // gone already
  EXPECT_EQ(remote::apagapedidoweb(central(), common::empresa().cnpjempresa, QVariant()), 0);
  EXPECT_EQ(contacentral(QStringLiteral("SELECT COUNT(*) FROM quilmar1.pedidostrelvix")), 1);
}

TEST_F(WebOrders, NewClientsAreNumberedByTheRegister) {
  struct Caso {
    const char* nome;
    std::vector<const char*> existentes;
    const char* esperado;
  };
  const Caso casos[] = {
      {"vazio", {}, "00001"},
      {"00999", {"00999"}, "01000"},
      {"letra mantida", {"00005", "B0099"}, "B0100"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES]"));
    central().execute(QStringLiteral("DELETE FROM quilmar1.ClientesTrelvix"));
    for (const char* codigo : c.existentes) clienteantigo(QString::fromLatin1(codigo), QStringLiteral("X") + codigo);
    clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"));
    const remote::ResultadoBaixaped r = importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("NOVA"));
    EXPECT_EQ(r.caminho, CaminhoBaixaped::Cadastrado);
    EXPECT_EQ(r.codigo, QString::fromLatin1(c.esperado));
  }
}

TEST_F(WebOrders, PastTheLastFiveDigitCodeTheClientIsStillRegisteredAndMarked) {
  clienteantigo(QStringLiteral("99999"), QStringLiteral("ULTIMO"));
  clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"));
  const remote::ResultadoBaixaped r = importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("NOVA"));
  EXPECT_EQ(r.caminho, CaminhoBaixaped::Cadastrado);
  EXPECT_EQ(r.codigo, QStringLiteral("100000"));
  EXPECT_EQ(clientes(), 2);
  EXPECT_EQ(enviados(kEmpresa), 1);
}

TEST_F(WebOrders, TheClientIsFoundByCnpjOrWithoutOneByName) {
  clienteantigo(QStringLiteral("00007"), QStringLiteral("ZETA LTDA"), QStringLiteral("22.333.444/0001-05"));
  clienteantigo(QStringLiteral("00008"), QStringLiteral("BETA"));
  // The order's name differs from the register's: the CNPJ decides.
  remote::ResultadoBaixaped r = importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("ZETA"));
  EXPECT_EQ(r.caminho, CaminhoBaixaped::JaCadastrado);
  EXPECT_EQ(r.codigo, QStringLiteral("00007"));
  for (const QVariant& semcnpj : {QVariant(), QVariant(QStringLiteral("   "))}) {
    r = importa(semcnpj, QStringLiteral("beta"));
    EXPECT_EQ(r.caminho, CaminhoBaixaped::JaCadastrado);
    EXPECT_EQ(r.codigo, QStringLiteral("00008"));
  }
  EXPECT_EQ(clientes(), 2);
}

TEST_F(WebOrders, AClientWithoutACnpjWhoseNameIsLongerThanTheRegisterKeepsIsImportedOnce) {
  const QString nome = QStringLiteral("INDUSTRIA METALURGICA PAULISTA DE PECAS E COMPONENTES S/A LTDA");
  clientecentral(nome, QVariant());
  const remote::ResultadoBaixaped primeira = importa(QVariant(), nome);
  ASSERT_EQ(primeira.caminho, CaminhoBaixaped::Cadastrado);
  const remote::ResultadoBaixaped segunda = importa(QVariant(), nome);
  EXPECT_EQ(segunda.caminho, CaminhoBaixaped::JaCadastrado);
  EXPECT_EQ(segunda.codigo, primeira.codigo);
  EXPECT_EQ(clientes(), 1);
}

TEST_F(WebOrders, ThePhoneAndTheSentMarkStayWithinTheCompany) {
  // The same CNPJ under another company, and a row already sent.
  clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"), QStringLiteral("11 5555-0000"), kOutra);
  clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"), QStringLiteral("13 3222-1111"));
  clientecentral(QStringLiteral("SEM FONE"), QVariant(), QString());
  const remote::ResultadoBaixaped r = importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("NOVA"));
  ASSERT_EQ(r.caminho, CaminhoBaixaped::Cadastrado);
  EXPECT_EQ(enviados(kEmpresa), 1);
  EXPECT_EQ(enviados(kOutra), 0);
  const db::RecordSet fones = key(QStringLiteral("BNC")).query(
      QStringLiteral("SELECT TELEFONE FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {r.codigo});
  ASSERT_EQ(fones.count(), 1);
  EXPECT_EQ(fones[0].text(), QStringLiteral("13 3222-1111"));

  // By name, without a phone: no phone row; the mark by name.
  const remote::ResultadoBaixaped s = importa(QVariant(), QStringLiteral("SEM FONE"));
  ASSERT_EQ(s.caminho, CaminhoBaixaped::Cadastrado);
  EXPECT_EQ(enviados(kEmpresa), 2);
  EXPECT_EQ(int(db::toInteger(key(QStringLiteral("BNC")).scalar(
                QStringLiteral("SELECT COUNT(*) FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ?"), {s.codigo}))),
            0);
}

TEST_F(WebOrders, AClientMissingCentrallyOrRefusedByTheRegisterWritesNothing) {
  EXPECT_EQ(importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("NOVA")).caminho, CaminhoBaixaped::NaoLocalizado);
  clientecentral(QStringLiteral("NOVA"), QStringLiteral("22.333.444/0001-05"));
  EXPECT_EQ(importa(QStringLiteral("22.333.444/0001-05"), QStringLiteral("NOVA"), security::Direitos{}).caminho,
            CaminhoBaixaped::SemDireitoGravar);
  EXPECT_EQ(clientes(), 0);
  EXPECT_EQ(enviados(kEmpresa), 0);
}

TEST(WebOrderYear, TheQuoteYearFollowsTheClientsLastYear) {
  const QDate hoje(2024, 3, 15);
  const remote::AnoOrcamento nenhum = remote::anodoorcamento(QVariant(), hoje);
  EXPECT_EQ(nenhum.anoorcamento, QStringLiteral("0"));
  EXPECT_FALSE(nenhum.movido);
  const remote::AnoOrcamento atual = remote::anodoorcamento(QStringLiteral("24"), hoje);
  EXPECT_EQ(atual.anoorcamento, QStringLiteral("24"));
  EXPECT_FALSE(atual.movido);
  const remote::AnoOrcamento antigo = remote::anodoorcamento(QStringLiteral("21"), hoje);
  EXPECT_EQ(antigo.anoorcamento, QStringLiteral("24"));
  EXPECT_TRUE(antigo.movido);
  EXPECT_EQ(remote::anodoorcamento(QStringLiteral("07"), QDate(2009, 1, 1)).anoorcamento, QStringLiteral("09"));
}

}  // namespace
}  // namespace testcentral
