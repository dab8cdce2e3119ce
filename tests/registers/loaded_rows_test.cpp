// The registers' saves from a screen write a row back only while it is
// still the row the screen loaded: suppliers, carriers, products and
// services. (The clients' are in cadastro_record_test.)

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/connection.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "registers/carrier_record.h"
#include "registers/product_record.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "registers/supplier_record.h"
#include "security/rights.h"
#include "support/business_rows.h"
#include "support/test_database.h"

namespace {

class Cadastros : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) { registers::declareSchema(s); });
  }
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
};

struct Cadastro {
  const char* nome;
  const char* tabela;
  const char* chave;
  const char* coluna;  // the column the save writes and another station changes
  std::function<void()> cria;
  // Saves `valor` into the column from a screen that loaded `lido`: whether it was written.
  std::function<bool(const std::optional<db::LoadedRow>& lido, const QString& valor)> grava;
};

}  // namespace

TEST_F(Cadastros, ASaveFromAScreenWritesOnlyTheRowItLoaded) {
  const security::Direitos todos{true, true, true, true, true};
  const QString codigo = QStringLiteral("10001");
  const Cadastro cadastros[] = {
      {"supplier", "CADASTRO DE FORNECEDOR", "CODIGO", "BAIRRO",
       [&] {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = codigo;
         registers::gravafornecedor(bnc(), f, todos);
       },
       [&](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::Fornecedor f;
         f[registers::Fornecedor::Codigo] = codigo;
         f[registers::Fornecedor::Bairro] = valor;
         return registers::gravafornecedor(bnc(), f, todos, lido).recusa == registers::RecusaParte::Nenhuma;
       }},
      {"carrier", "TRANSPORTADOR", "CODIGO DO TRANSPORTADOR", "BAIRRO",
       [&] {
         registers::Transportador t;
         t.codigo = codigo;
         registers::gravatransportador(bnc(), t, todos);
       },
       [&](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::Transportador t;
         t.codigo = codigo;
         t.bairro = valor;
         return registers::gravatransportador(bnc(), t, todos, lido).recusa == registers::RecusaParte::Nenhuma;
       }},
      {"product", "MATERIAIS", "CODIGO DO PRODUTO", "PRODUTO E PECAS", [&] { testsupport::umproduto(codigo, QStringLiteral("A")); },
       [&](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::FichaProduto f;
         f.codigo = codigo;
         f.produto = valor;
         f.lido = lido;
         return registers::gravaproduto(bnc(), f).free();
       }},
      {"service", "SERVICOS", "CODIGO", "DISCRIMINACAO", [&] { testsupport::umservico(codigo, QStringLiteral("A")); },
       [&](const std::optional<db::LoadedRow>& lido, const QString& valor) {
         registers::FichaServico f;
         f.codigo = codigo;
         f.discriminacao = valor;
         f.lido = lido;
         return registers::gravaservico(bnc(), f).free();
       }},
  };
  for (const Cadastro& c : cadastros) {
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
