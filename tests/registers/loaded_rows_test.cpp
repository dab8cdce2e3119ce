// The registers' saves from a screen write the columns their user changed,
// and only while nobody changed those since the screen loaded the row:
// suppliers, carriers, products and services; another road's change of a
// column the screen only shows is kept. (The clients' are in
// cadastro_record_test.)

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/amount_boxes.h"
#include "registers/carrier_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "registers/stock_moves_record.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

struct Cadastro;

class Cadastros : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  std::vector<Cadastro> cadastros();
};

struct Cadastro {
  const char* nome;
  const char* tabela;
  const char* chave;
  const char* coluna;  // the column the save writes and another station changes
  const char* outra;   // a text column the screen shows and leaves as loaded
  std::function<void()> cria;
  // Saves `valor` into the column from a screen that loaded `lido`: whether it was written.
  std::function<bool(const std::optional<db::LoadedRow>& lido, const QString& valor)> grava;
};

}  // namespace

std::vector<Cadastro> Cadastros::cadastros() {
  const security::Direitos todos{true, true, true, true, true};
  const QString codigo = QStringLiteral("10001");
  return {
      {"supplier", "CADASTRO DE FORNECEDOR", "CODIGO", "BAIRRO", "CIDADE",
       [=, this] {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = codigo;
         registers::gravafornecedor(bnc(), f, todos);
       },
       [=, this](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = codigo;
         f[registers::Fornecedor::Bairro] = valor;
         return registers::gravafornecedor(bnc(), f, todos, lido).recusa == registers::RecusaParte::Nenhuma;
       }},
      {"carrier", "TRANSPORTADOR", "CODIGO DO TRANSPORTADOR", "BAIRRO", "CIDADE",
       [=, this] {
         registers::Transportador t;
         t.codigo = codigo;
         registers::gravatransportador(bnc(), t, todos);
       },
       [=, this](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::Transportador t;
         t.codigo = codigo;
         t.bairro = valor;
         return registers::gravatransportador(bnc(), t, todos, lido).recusa == registers::RecusaParte::Nenhuma;
       }},
      {"product", "MATERIAIS", "CODIGO DO PRODUTO", "PRODUTO E PECAS", "DESCRICAO INGLES", [=, this] { testsupport::umproduto(codigo, QStringLiteral("A")); },
       [=, this](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::FichaProduto f;
         f.codigo = codigo;
         f.produto = valor;
         f.lido = lido;
         return registers::gravaproduto(bnc(), f).free();
       }},
      {"service", "SERVICOS", "CODIGO", "DISCRIMINACAO", "TIPO", [=, this] { testsupport::umservico(codigo, QStringLiteral("A")); },
       [=, this](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::FichaServico f;
         f.codigo = codigo;
         f.discriminacao = valor;
         f.lido = lido;
         return registers::gravaservico(bnc(), f).free();
       }},
  };
}

TEST_F(Cadastros, ASaveFromAScreenWritesOnlyTheRowItLoaded) {
  const QString codigo = QStringLiteral("10001");
  for (const Cadastro& c : cadastros()) {
    SCOPED_TRACE(c.nome);
    const QString tabela = QString::fromLatin1(c.tabela);
    const db::SqlCondition linha{QStringLiteral("[%1] = ?").arg(QString::fromLatin1(c.chave)), {codigo}};
    auto valor = [&] {
      return db::toText(bnc().scalar(QStringLiteral("SELECT [%1] FROM [%2] WHERE ").arg(QString::fromLatin1(c.coluna), tabela) +
                                         linha.sql,
                                     linha.params));
    };
    auto outraestacao = [&](const char* v) {
      bnc().execute(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE ").arg(tabela, QString::fromLatin1(c.coluna)) + linha.sql,
                    db::Params{QString::fromLatin1(v)} + linha.params);
    };
    // A new row the screen opened while another station saved that code: not written over.
    c.cria();
    outraestacao("DA OUTRA");
    EXPECT_FALSE(c.grava(db::LoadedRow{}, QStringLiteral("NOVA")));
    EXPECT_EQ(valor(), QStringLiteral("DA OUTRA"));
    // Loaded, then changed by another station: refused until saved again from what stands now.
    const db::LoadedRow lido = db::loadedRow(bnc(), tabela, linha);
    EXPECT_TRUE(c.grava(lido, QStringLiteral("PRIMEIRA")));
    EXPECT_EQ(valor(), QStringLiteral("PRIMEIRA"));
    EXPECT_FALSE(c.grava(lido, QStringLiteral("SEGUNDA")));
    EXPECT_EQ(valor(), QStringLiteral("PRIMEIRA"));
    EXPECT_TRUE(c.grava(db::loadedRow(bnc(), tabela, linha), QStringLiteral("SEGUNDA")));
    EXPECT_EQ(valor(), QStringLiteral("SEGUNDA"));
    // Deleted meanwhile: nothing comes back unless saved as a new row.
    const db::LoadedRow antes = db::loadedRow(bnc(), tabela, linha);
    bnc().execute(QStringLiteral("DELETE FROM [%1] WHERE ").arg(tabela) + linha.sql, linha.params);
    EXPECT_FALSE(c.grava(antes, QStringLiteral("VOLTOU")));
    EXPECT_EQ(db::loadedRow(bnc(), tabela, linha), db::LoadedRow{});
    EXPECT_TRUE(c.grava(db::LoadedRow{}, QStringLiteral("VOLTOU")));
    EXPECT_EQ(valor(), QStringLiteral("VOLTOU"));
  }
}

// Another writer's change of a column the screen shows but its user left
// is kept and not asked about; the column the user changed is written.
TEST_F(Cadastros, AnotherWritersChangeOfAColumnTheUserLeftIsKept) {
  const QString codigo = QStringLiteral("10001");
  for (const Cadastro& c : cadastros()) {
    SCOPED_TRACE(c.nome);
    const QString tabela = QString::fromLatin1(c.tabela);
    const db::SqlCondition linha{QStringLiteral("[%1] = ?").arg(QString::fromLatin1(c.chave)), {codigo}};
    const auto valor = [&](const char* coluna) {
      return db::toText(bnc().scalar(
          QStringLiteral("SELECT [%1] FROM [%2] WHERE ").arg(QString::fromLatin1(coluna), tabela) + linha.sql, linha.params));
    };
    c.cria();
    const db::LoadedRow lido = db::loadedRow(bnc(), tabela, linha);
    bnc().execute(QStringLiteral("UPDATE [%1] SET [%2] = 'DA OUTRA' WHERE ").arg(tabela, QString::fromLatin1(c.outra)) + linha.sql,
                  linha.params);
    EXPECT_TRUE(c.grava(lido, QStringLiteral("MINHA")));
    EXPECT_EQ(valor(c.coluna), QStringLiteral("MINHA"));
    EXPECT_EQ(valor(c.outra), QStringLiteral("DA OUTRA"));
    bnc().execute(QStringLiteral("DELETE FROM [%1] WHERE ").arg(tabela) + linha.sql, linha.params);
  }
}

// Product 01001 holds 5 in lots of 3 and 2 while its form is open; the
// same station writes off the lot of 3. The form's save of a new price is
// not asked about and leaves the stock at 2, then and at its next save.
TEST_F(Cadastros, AWriteOffWhileTheProductIsOpenKeepsTheStockItLeft) {
  testsupport::installProgramTables({{"mestre1", "LOTES DE MATERIAIS"}, {"mestre1", "MOVIMENTO ESTOQUE"}});
  const QString codigo = QStringLiteral("01001");
  testsupport::umproduto(codigo, QStringLiteral("GATILHO"), [](registers::FichaProduto& p) { p.unitario = QStringLiteral("10"); });
  for (const char* lote : {"L3", "L2"}) {
    registers::NovoLote l;
    l.lote = QString::fromLatin1(lote);
    l.produto = codigo;
    l.quantidade = lote[1] - '0';
    registers::gravalote(bnc(), l);
  }
  registers::gravaestoque(bnc(), codigo, 5, std::nullopt);
  const auto coluna = [&](const char* c) {
    return db::toDouble(bnc().scalar(
        QStringLiteral("SELECT [%1] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?").arg(QString::fromLatin1(c)), {codigo}));
  };
  // The screen as the form fills it from the row.
  db::RecordSet rs = bnc().query(QStringLiteral("SELECT * FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"), {codigo});
  rs.moveFirst();
  registers::FichaProduto tela = registers::fichaproduto(rs);
  tela.lido = db::loadedRow(rs);
  ASSERT_EQ(registers::numerocaixa(tela.quantidade).value_or(0), 5);
  {
    db::Transaction tx(bnc().database());
    registers::MovimentoDeLote m;
    m.produto = codigo;
    m.lote = QStringLiteral("L3");
    m.quantidade = 3;
    ASSERT_EQ(registers::movimentaestoque(bnc(), m).resultado, registers::ResultadoMovimento::Movido);
    tx.commit();
  }
  ASSERT_EQ(coluna("QUANTIDADE"), 2);
  tela.unitario = QStringLiteral("12,5");
  const db::RowClaim r = registers::gravaproduto(bnc(), tela);
  EXPECT_TRUE(r.free());
  EXPECT_FALSE(r.writesColumn(QStringLiteral("QUANTIDADE")));
  EXPECT_EQ(coluna("QUANTIDADE"), 2);
  EXPECT_EQ(coluna("VALOR UNITARIO"), 12.5);
  // Its next save, the box still showing 5: the stock stays.
  tela.lido = r.current;
  tela.unitario = QStringLiteral("13");
  EXPECT_TRUE(registers::gravaproduto(bnc(), tela).free());
  EXPECT_EQ(coluna("QUANTIDADE"), 2);
  EXPECT_EQ(coluna("VALOR UNITARIO"), 13);
}
