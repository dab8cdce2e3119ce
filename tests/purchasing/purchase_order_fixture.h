/*
 * Builds the fresh database a purchase order test starts from and wraps the program's own save
 * functions in short helpers. SetUp runs the base fixture first, then sets the logged user,
 * installs the three schemas and adds the mestre table. Orders go through the BNC1 connection,
 * suppliers through BNC. The fornecedor and pedido helpers write with full rights through the real
 * saves, so their rows have the shape the program gives them, while item only builds a value that
 * the test stores itself with gravaitem.
 */
#pragma once
// Purchase orders on a fresh database: the order tables, the supplier
// register with its mestre copy, products, the audit log, and a logged user.

#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "purchasing/purchase_order_record.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "registers/supplier_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace testpedidos {

// One fixed moment handed to the save as its clock, so a test can compare the stored emission
// exactly.
inline const QDateTime Agora(QDate(2024, 1, 10), QTime(9, 30));

class Pedidos : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      purchasing::declareSchema(sc);
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    // The supplier copy beside the orders, which the print fills.
    testsupport::installProgramTables({{QStringLiteral("mestre"), QStringLiteral("CADASTRO DE FORNECEDOR")}});
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc1() { return key(QStringLiteral("BNC1")); }

  // A supplier saved through its register's record.
  void fornecedor(const QString& codigo, const QString& nome) {
    registers::Fornecedor f;
    f[registers::Fornecedor::Codigo] = codigo;
    f[registers::Fornecedor::Nome] = nome;
    security::Direitos todos;
    todos.podegravar = todos.podealterar = true;
    // A failed ASSERT leaves only this helper, and the calling test goes on without the supplier.
    ASSERT_EQ(registers::gravafornecedor(bnc(), f, todos).codigo, codigo);
  }

  purchasing::GravacaoPedido podetudo() {
    purchasing::GravacaoPedido g;
    g.podegravar = g.podealterar = true;
    g.cnpjempresa = QStringLiteral("11.111.111/0001-11");
    return g;
  }
  // An open order of that code and supplier stored through the save.
  purchasing::ResultadoPedido pedido(const QString& codigo, const QString& fornecedor = QStringLiteral("00012")) {
    // The result comes back unchecked; an empty code asks the save to number the order.
    purchasing::PedidoCompra p;
    p.codigo = codigo;
    p.fornecedor = fornecedor;
    return purchasing::gravapedido(bnc1(), p, podetudo(), Agora);
  }
  purchasing::ItemPedido item(const char* produto, double quantidade, double unitario, double icms = 0, double ipi = 0,
                              double subst = 0) {
    purchasing::ItemPedido i;
    i.codigo = QString::fromLatin1(produto);
    i.descricao = QStringLiteral("PRODUTO ") + i.codigo;
    i.quantidade = quantidade;
    i.unitario = db::Money::fromDouble(unitario);
    // The total comes from the rounded unit price: 3 at 2.5 gives 7.5.
    i.total = purchasing::totaldalinha(quantidade, i.unitario);
    i.icms = icms;
    i.ipi = ipi;
    i.icmssubst = db::Money::fromDouble(subst);
    return i;
  }
  qint64 linhas(const char* tabela, const QString& pedido) {
    // Heads and items name their order code column differently; any table but the head's is
    // counted by CODIGO PEDIDO.
    const bool cabeca = QString::fromLatin1(tabela) == QLatin1String("COMPRAS DE MATERIAIS PEDIDO");
    return db::toInteger(bnc1().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = ?")
                                           .arg(QString::fromLatin1(tabela),
                                                cabeca ? QStringLiteral("CODIGO DO PEDIDO") : QStringLiteral("CODIGO PEDIDO")),
                                       {pedido}));
  }
};

}  // namespace testpedidos
