/*
 * Sets up an office database and a central server side by side, with helpers that write rows to
 * each and count them. SetUp fixes the clock, installs the office's tables, names the company in
 * hand and starts the central server last; TearDown stops that server first. Orders and central
 * clients are written through central(), while the older register rows go through the office's BNC
 * connection. A derived fixture must run this SetUp before it uses a helper or adds tables of its
 * own.
 */
#pragma once
// The maker's central server with its hand-held tables (central_server.h).
// The office's database holds the client register and the
// statistics' staging table; the company in hand is 11.111.111/1111-80.

#include <QDateTime>
#include <optional>

#include "central_server.h"

#include "common/installation.h"
#include "common/issuing_company.h"
#include "core/server_switch.h"
#include "platform/db/installer.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/remote_server.h"
#include "registers/schema.h"
#include "registers/trelvix_client.h"
#include "remote/schema.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace testcentral {

// The company in hand as bare digits, the form that central rows carry; the office's settings hold
// the same number with its punctuation. kOutra is for rows that belong to another company.
inline const QString kEmpresa = QStringLiteral("11111111111180");
inline const QString kOutra = QStringLiteral("99999999999999");

class Central : public testsupport::DbTest {
 protected:
  FormHarness h;
  // Optional so that the server can start after the database is ready and stop before it goes,
  // instead of following the fixture object's own lifetime.
  std::optional<testcentral::ServidorCentral> servidor_;

  void SetUp() override {
    DbTest::SetUp();
    // A fixed day makes dates taken from the clock predictable, such as the 15/03/2024 expected in
    // a client's box 54.
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    install([](db::Schema& s) {
      registers::declareSchema(s);
      security::declareSchema(s);
      remote::declareSchema(s);
    });
    // The salesmen, whom a client of the register names.
    testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("VENDEDOR")}});
    common::empresa().cnpjempresa = QStringLiteral("11.111.111/1111-80");
    common::empresa().cnpjpadrao = QStringLiteral("11.111.111/1111-80");
    servidor_.emplace();
  }
  void TearDown() override {
    // The server's destructor resets the remote connection and the installation, so it runs while
    // the rest of the test's state still stands.
    servidor_.reset();
    DbTest::TearDown();
  }

  // Needs a live servidor_, whose constructor names the central server in the installation; the
  // result of servidorcentral() is dereferenced unchecked.
  const db::Connection& central() { return registers::abrecentral(*core::servidorcentral()); }
  int contacentral(const QString& sql, const QVariantList& v = {}) { return int(db::toInteger(central().scalar(sql, v))); }

  struct Pedido {
    QString empresa = kEmpresa;
    QDateTime data = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    QString cliente = QStringLiteral("C1");
    QString nome = QStringLiteral("ZETA");
    QString liquido = QStringLiteral("90");
    // A QVariant, unlike the text fields around it, so that a test can also store an order with a
    // null CNPJ.
    QVariant cnpj = QStringLiteral("22.333.444/0001-05");
    QString consultor = QStringLiteral("00002");
    bool feito = false;
  };
  void pedido(const Pedido& p) {
    // The amount must be text that Money can parse, as the result is dereferenced at once. Gross
    // and net get the same value with no discount: 90 gives 90, 0 and 90.
    const db::Money liquido = *db::Money::parse(p.liquido);
    central().execute(QStringLiteral("INSERT INTO quilmar1.pedidostrelvix (empresa, Data, Cliente, Nome, TotalBruto, Desconto, "
                                     "TotalLiquido, Cnpj, consultor, Observacao, Feito) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {p.empresa, p.data, p.cliente, p.nome, QVariant::fromValue(liquido), QVariant::fromValue(db::Money()),
                       QVariant::fromValue(liquido), p.cnpj, p.consultor, QStringLiteral("obs"), p.feito});
  }
  // A central client row of the company, not yet sent.
  void clientecentral(const QString& nome, const QVariant& cnpj, const QString& fone = QStringLiteral("11 3333-4444"),
                      const QString& empresa = kEmpresa) {
    // The code is T for each row written here, so tests must tell the clients apart by name, CNPJ
    // or company.
    central().execute(QStringLiteral("INSERT INTO quilmar1.ClientesTrelvix (Codigo, Nome, Cnpj, fone, Cidade, Estado, "
                                     "empresa, enviado, consultor) VALUES ('T', ?, ?, ?, 'SANTOS', 'SP', ?, 'False', '00002')"),
                      {nome, cnpj, fone, empresa});
  }
  // A register row as an older program left it: code, name, CNPJ and year only.
  void clienteantigo(const QString& codigo, const QString& nome, const QString& cgc = {}, const QVariant& ultimoano = {}) {
    // A year left out is bound as a null of string type, since a default QVariant carries no type
    // for the parameter.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [CADASTRO DE CLIENTES] ([CODIGO DO CLIENTE], CLIENTE, CGC, ultimoano) "
                                "VALUES (?, ?, ?, ?)"),
                 {codigo, nome, cgc, db::isNull(ultimoano) ? QVariant(QMetaType::fromType<QString>()) : ultimoano});
  }
  int clientes() {
    return int(db::toInteger(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT COUNT(*) FROM [CADASTRO DE CLIENTES]"))));
  }
  static security::Direitos todos() { return security::Direitos{true, true, true, true, true}; }
};

}  // namespace testcentral
