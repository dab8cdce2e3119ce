// The registers' deletions from a screen delete the row as the screen
// loaded it, like a save: a row another station changed meanwhile is kept
// and the claim names who changed it; a row another station deleted is told
// so; a deletion from a list, which loaded no row, deletes unchecked. On the
// server, a deletion waits for a station still writing the row and then
// finds its change.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "purchasing/schema.h"
#include "purchasing/stock_group_record.h"
#include "registers/carrier_record.h"
#include "registers/client_delete.h"
#include "registers/extra_service_record.h"
#include "registers/post_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/row_write.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "registers/supplier_record.h"
#include "sales/schema.h"
#include "sales/vendedor_record.h"
#include "security/rights.h"
#include "staff/schema.h"
#include "support/business_rows.h"
#include "support/held_lock.h"
#include "support/holding_station.h"
#include "support/test_database.h"
#include "support/two_stations.h"
#include "workshop/schema.h"

namespace {

// A register whose screen deletes the row it shows.
struct Registro {
  const char* nome;
  const char* chave;  // the connection key of its catalog
  const char* tabela;
  const char* codigo;  // its code column
  const char* outra;   // a text column another station changes
  std::function<void(const QString& codigo)> cria;
  // Deletes the row of the code from a screen that loaded `lido`: the claim.
  std::function<db::RowClaim(const QString& codigo, const std::optional<db::LoadedRow>& lido)> exclui;
};

class Exclusoes : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      sales::declareSchema(s);
      staff::declareSchema(s);
      workshop::declareSchema(s);
      fiscal::declareSchema(s);
      finance::declareSchema(s);
      purchasing::declareSchema(s);
    });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  static std::vector<Registro> registros() {
    const security::Direitos todos{true, true, true, true, true};
    const auto bnc = [] { return std::cref(db::connections().get(QStringLiteral("BNC"))); };
    const auto bnc5 = [] { return std::cref(db::connections().get(QStringLiteral("BNC5"))); };
    return {
        {"client", "BNC", "CADASTRO DE CLIENTES", "CODIGO DO CLIENTE", "BAIRRO",
         [](const QString& c) { testsupport::umcliente(c, QStringLiteral("ACME")); },
         [](const QString& c, const std::optional<db::LoadedRow>& lido) {
           return registers::excluicliente(c, {}, lido).conflito;
         }},
        {"supplier", "BNC", "CADASTRO DE FORNECEDOR", "CODIGO", "BAIRRO",
         [=](const QString& c) {
           registers::Fornecedor f;
           f[registers::Fornecedor::Codigo] = c;
           registers::gravafornecedor(bnc(), f, todos);
         },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) {
           db::RowClaim claim;
           registers::excluifornecedor(bnc(), c, lido, &claim);
           return claim;
         }},
        {"carrier", "BNC", "TRANSPORTADOR", "CODIGO DO TRANSPORTADOR", "BAIRRO",
         [=](const QString& c) {
           registers::Transportador t;
           t.codigo = c;
           registers::gravatransportador(bnc(), t, todos);
         },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) {
           return registers::excluitransportador(bnc(), c, lido);
         }},
        {"product", "BNC", "MATERIAIS", "CODIGO DO PRODUTO", "DESCRICAO INGLES",
         [](const QString& c) { testsupport::umproduto(c, QStringLiteral("EXTINTOR")); },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) {
           db::RowClaim claim;
           registers::excluiproduto(bnc(), c, lido, &claim);
           return claim;
         }},
        {"service", "BNC", "SERVICOS", "CODIGO", "TIPO",
         [](const QString& c) { testsupport::umservico(c, QStringLiteral("RECARGA")); },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) {
           db::RowClaim claim;
           registers::excluiservico(bnc(), c, false, lido, &claim);
           return claim;
         }},
        {"extra service", "BNC", "SERVICO EXTRA", "CODIGO", "SERVICO",
         [](const QString& c) { testsupport::umextra(c, QStringLiteral("PINTURA")); },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) { return registers::excluiextra(bnc(), c, lido); }},
        {"salesman", "BNC", "VENDEDOR", "CODIGO DO VENDEDOR", "BAIRRO",
         [](const QString& c) { testsupport::umvendedor(c, QStringLiteral("PAULO")); },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) { return sales::excluivendedor(bnc(), c, {}, lido); }},
        {"post", "BNC5", "CADASTRO DE POSTOS", "CODIGO DO CLIENTE", "BAIRRO",
         [=](const QString& c) {
           registers::FichaPosto f;
           f.codigo = c;
           f.cliente = QStringLiteral("POSTO");
           db::RecordSet rs;
           int passo = 0;
           registers::gravaposto(bnc5(), bnc(), rs, f, passo);
         },
         [=](const QString& c, const std::optional<db::LoadedRow>& lido) {
           db::RowClaim claim;
           registers::excluiposto(bnc5(), c, false, {}, lido, &claim);
           return claim;
         }},
    };
  }

  db::SqlCondition linha(const Registro& r, const QString& codigo) {
    return {QStringLiteral("[%1] = ?").arg(QString::fromLatin1(r.codigo)), {codigo}};
  }
  int conta(const Registro& r, const QString& codigo) {
    const db::SqlCondition l = linha(r, codigo);
    return int(db::toInteger(
        key(QString::fromLatin1(r.chave))
            .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE ").arg(QString::fromLatin1(r.tabela)) + l.sql, l.params)));
  }
  db::LoadedRow lido(const Registro& r, const QString& codigo) {
    return db::loadedRow(key(QString::fromLatin1(r.chave)), QString::fromLatin1(r.tabela), linha(r, codigo));
  }
  // Another station's statement on the row of the code.
  void outraestacao(const Registro& r, const QString& codigo, const QString& sql) {
    const db::SqlCondition l = linha(r, codigo);
    testregistros::comooutraestacao([&] { key(QString::fromLatin1(r.chave)).execute(sql + l.sql, l.params); });
  }
};

TEST_F(Exclusoes, EachRegisterDeletesOnlyTheRowItsScreenLoaded) {
  for (const Registro& r : registros()) {
    SCOPED_TRACE(r.nome);
    const QString tabela = QString::fromLatin1(r.tabela);
    const QString a = QStringLiteral("00001"), b = QStringLiteral("00002");
    r.cria(a);
    r.cria(b);

    // Changed by another station since the screen loaded it: kept, the claim naming who.
    const db::LoadedRow antes = lido(r, a);
    outraestacao(r, a, QStringLiteral("UPDATE [%1] SET [%2] = 'OUTRA' WHERE ").arg(tabela, QString::fromLatin1(r.outra)));
    const db::RowClaim mudou = r.exclui(a, antes);
    EXPECT_EQ(mudou.state, db::RowClaim::State::Changed);
    EXPECT_EQ(mudou.writer, QStringLiteral("ESTACAO2"));
    EXPECT_FALSE(mudou.byThisStation);
    EXPECT_EQ(conta(r, a), 1);
    // Deleted once the user says so, from the row as it stands.
    EXPECT_TRUE(r.exclui(a, mudou.current).free());
    EXPECT_EQ(conta(r, a), 0);

    // Deleted by another station meanwhile: told, and by whom.
    const db::LoadedRow visto = lido(r, b);
    outraestacao(r, b, QStringLiteral("DELETE FROM [%1] WHERE ").arg(tabela));
    const db::RowClaim foi = r.exclui(b, visto);
    EXPECT_EQ(foi.state, db::RowClaim::State::Deleted);
    EXPECT_EQ(foi.writer, QStringLiteral("ESTACAO2"));

    // From a list, which loaded no row: deleted unchecked.
    r.cria(b);
    outraestacao(r, b, QStringLiteral("UPDATE [%1] SET [%2] = 'OUTRA' WHERE ").arg(tabela, QString::fromLatin1(r.outra)));
    EXPECT_TRUE(r.exclui(b, std::nullopt).free());
    EXPECT_EQ(conta(r, b), 0);
  }
}

// A screen whose row went since it loaded it learns who deleted it; one
// whose row stands, or that loaded none, learns nothing.
TEST_F(Exclusoes, AScreenLearnsWhoDeletedTheRowItShows) {
  const Registro r = registros().front();
  const QString tabela = QString::fromLatin1(r.tabela), chave = QString::fromLatin1(r.codigo);
  r.cria(QStringLiteral("00001"));
  db::ScreenRow tela;
  tela.loaded(QStringLiteral("00001"), lido(r, QStringLiteral("00001")));
  EXPECT_FALSE(registers::excluidodesde(bnc(), tabela, chave, QStringLiteral("00001"), tela));
  outraestacao(r, QStringLiteral("00001"), QStringLiteral("DELETE FROM [%1] WHERE ").arg(tabela));
  const std::optional<db::RowClaim> foi = registers::excluidodesde(bnc(), tabela, chave, QStringLiteral("00001"), tela);
  ASSERT_TRUE(foi);
  EXPECT_EQ(foi->writer, QStringLiteral("ESTACAO2"));
  db::ScreenRow nova;
  nova.opened(QStringLiteral("00001"));
  EXPECT_FALSE(registers::excluidodesde(bnc(), tabela, chave, QStringLiteral("00001"), nova));
}

// Station 1 is still writing the client it loaded when station 2 deletes
// it from its own screen: the deletion waits for station 1's commit, then
// finds the change and deletes nothing.
TEST_F(Exclusoes, ADeletionWaitsForAStationWritingTheRowAndFindsItsChange) {
  if (testsupport::testBackend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  testsupport::umcliente(QStringLiteral("00001"), QStringLiteral("ACME"));
  const db::LoadedRow visto = db::loadedRow(bnc(), QStringLiteral("CADASTRO DE CLIENTES"),
                                            {QStringLiteral("[CODIGO DO CLIENTE] = ?"), {QStringLiteral("00001")}});
  db::connections().setWriter(QStringLiteral("ESTACAO1"));
  db::Transaction escrita(bnc().database());
  bnc().execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET BAIRRO = 'ICARAI' WHERE [CODIGO DO CLIENTE] = '00001'"));
  db::RowClaim achou;
  std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  outra->setWriter(QStringLiteral("ESTACAO2"));
  testsupport::SegundaEstacao estacao([&] {
    const db::Connection& c = outra->get(QStringLiteral("BNC"));
    db::Transaction tx(c.database());
    achou = registers::reclamaexclusao(c, QStringLiteral("CADASTRO DE CLIENTES"), QStringLiteral("CODIGO DO CLIENTE"),
                                       QStringLiteral("00001"), visto);
    if (achou.free()) c.execute(QStringLiteral("DELETE FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00001'"));
    tx.commit();
  });
  const std::unique_ptr<db::Database> observador = testDatabase().connect();
  EXPECT_TRUE(estacao.esperabloqueio(*observador));
  escrita.commit();
  estacao.termina();
  db::connections().setWriter(QString());
  EXPECT_EQ(achou.state, db::RowClaim::State::Changed);
  EXPECT_EQ(achou.writer, QStringLiteral("ESTACAO1"));
  EXPECT_EQ(
      db::toText(bnc().scalar(QStringLiteral("SELECT BAIRRO FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00001'"))),
      QStringLiteral("ICARAI"));
}


// A deletion whose row another station's write names: the stock group of a
// product whose movement is being saved, the salesman and the client of a
// note being saved. Each is refused as its form refuses it while the write
// is held (the deletion waits for it and looks again) and after it
// commits; once nothing names it, it goes.
TEST_F(Exclusoes, ARowAnotherStationIsNamingIsKeptByItsDeletion) {
  struct Caso {
    const char* nome;
    std::function<void()> cria;
    const char* tabela;  // the naming row's table
    std::function<void(const db::Connection& bnc)> nomeia;
    // The deletion: true when refused as its form refuses it.
    std::function<bool()> recusada;
    std::function<bool()> existe;
  };
  QString vendedor;  // as the register numbers him
  const auto conta = [this](const QString& sql) { return db::toInteger(bnc().scalar(sql)) > 0; };
  const auto nota = [](const QString& coluna, const QString& valor) {
    return [coluna, valor](const db::Connection& c) {
      c.execute(QStringLiteral("INSERT INTO NOTAS ([NUMERO DA NOTA], status, cnpj, [%1]) VALUES ('000123', FALSE, '11222333000181', ?)")
                    .arg(coluna),
                {valor});
    };
  };
  const std::vector<Caso> casos = {
      {"stock group",
       [&] {
         key(QStringLiteral("BNC1")).execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('EX', 'Extintores')"));
         testsupport::umproduto(QStringLiteral("EX001"), QStringLiteral("EXTINTOR"));
       },
       "MOVIMENTO ESTOQUE",
       [](const db::Connection& c) {
         c.execute(QStringLiteral("INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES ('EX001', 'E', 1)"));
       },
       [&] {
         bool vendido = false;
         return !purchasing::excluinivel(key(QStringLiteral("BNC1")), QStringLiteral("EX"), {}, &vendido) && vendido;
       },
       [&] { return conta(QStringLiteral("SELECT COUNT(*) FROM mestre.[NIVEIS DE MATERIAIS] WHERE NIVEL = 'EX'")); }},
      {"salesman", [&] { vendedor = testsupport::umvendedor(QStringLiteral("007"), QStringLiteral("JOAO")); }, "NOTAS",
       [&](const db::Connection& c) { nota(QStringLiteral("VENDEDOR"), vendedor)(c); },
       [&] {
         sales::RecusaExclusao recusa = sales::RecusaExclusao::Nenhuma;
         sales::excluivendedor(bnc(), vendedor, {}, std::nullopt, &recusa);
         return recusa == sales::RecusaExclusao::Notas;
       },
       [&] {
         return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM VENDEDOR WHERE [CODIGO DO VENDEDOR] = ?"), {vendedor})) > 0;
       }},
      {"client", [] { testsupport::umcliente(QStringLiteral("00009"), QStringLiteral("ACME")); }, "NOTAS",
       nota(QStringLiteral("CODIGO DO CLIENTE"), QStringLiteral("00009")),
       [] { return registers::excluicliente(QStringLiteral("00009"), {}, std::nullopt).temnota; },
       [&] { return conta(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES] WHERE [CODIGO DO CLIENTE] = '00009'")); }},
  };
  purchasing::registerStockGroupProcedures(db::procedures());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.cria();
    bool recusada = false;
    EXPECT_TRUE(testsupport::segurando(
        testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1")},
        [&](db::ConnectionSet& outra) { c.nomeia(outra.get(QStringLiteral("BNC"))); }, [&] { recusada = c.recusada(); }));
    EXPECT_TRUE(recusada) << "deleted while another station's write named it";
    EXPECT_TRUE(c.recusada()) << "deleted once the write had committed";
    EXPECT_TRUE(c.existe());
    {
      db::Transaction tx(database());
      const db::NamedUndo desfaz(database(), QStringLiteral("teste: sem o que a nomeia"));
      bnc().execute(QStringLiteral("DELETE FROM [%1]").arg(QLatin1String(c.tabela)));
      tx.commit();
    }
    EXPECT_FALSE(c.recusada());
    EXPECT_FALSE(c.existe());
  }
}

}  // namespace
