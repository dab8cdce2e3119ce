#pragma once
// The registers the hand-held exchange reads and the maker's central
// server with the hand-held tables (central_server.h).

#include <optional>

#include "central_server.h"

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/keys.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/extra_service_record.h"
#include "registers/product_record.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "registers/service_record.h"
#include "registers/trelvix_client.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace testtrelvix {

// The default company as typed; its rows go under its digits.
inline const QString kCnpjPadrao = QStringLiteral("11.111.111/1111-80");
inline const QString kChave = QStringLiteral("11111111111180");

class Trelvix : public testsupport::DbTest {
 protected:
  FormHarness h;
  std::optional<testcentral::ServidorCentral> servidor_;

  void SetUp() override {
    DbTest::SetUp();
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
    });
    testsupport::installProgramTables({{QStringLiteral("ORCAMENTOS"), QStringLiteral("condicoes")},
                                       {QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")},
                                       {QStringLiteral("mestre"), QStringLiteral("NIVEIS DE MATERIAIS")}});
    common::empresa().cnpjpadrao = kCnpjPadrao;
    servidor_.emplace();
  }
  void TearDown() override {
    servidor_.reset();
    DbTest::TearDown();
  }

  const db::Connection& central() {
    if (!registers::bancoremoto().aberto()) registers::abrecentral(servidor_->banco().settings());
    return registers::bancoremoto().conexao();
  }
  db::RecordSet nocentral(const QString& sql, const db::Params& p = {}) { return central().query(sql, p); }
  qint64 conta(const QString& sql, const db::Params& p = {}) { return db::toInteger(central().scalar(sql, p)); }

  // A client marked for the web (or not), of salesman 00001 (ANA), who is
  // registered with him unless the register has him already.
  void cliente(const QString& codigo, const QString& nome, const QString& cnpj, bool web = true,
               const QVariant& ativo = QStringLiteral("ATIVO"), const testsupport::Ajuste<registers::FichaCliente>& ajuste = {}) {
    const auto ficha = [&](registers::FichaCliente& c) {
      c.cnpj = cnpj;
      c.vendedor = QStringLiteral("00001-ANA");
      if (ajuste) ajuste(c);
    };
    registers::FichaCliente previa;
    ficha(previa);
    testsupport::vendedornomeado(previa.vendedor);
    testsupport::umcliente(codigo, nome, ficha);
    key(QStringLiteral("BNC")).execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET web = ?, ATIVO = ? WHERE [CODIGO DO CLIENTE] = ?"),
                                       {web, ativo, codigo});
  }
  void condicao(const QString& texto, double taxa, bool web = true) {
    key(QStringLiteral("BNC7")).execute(
        QStringLiteral("INSERT INTO condicoes (condicao, taxa, vendor, especial, web) VALUES (?, ?, ?, ?, ?)"),
        {texto, taxa, true, false, web});
  }
};

}  // namespace testtrelvix
