#pragma once
// The supplier and carrier registers on a fresh database with the tables
// they read (purchase notes and orders, materials, mail addresses, the
// mail archive, linked documents), a logged user whose rights each test
// grants, and suppliers and carriers made through their records.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "common/shared.h"
#include "mail/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/carrier_record.h"
#include "registers/forms.h"
#include "registers/register_values.h"
#include "registers/schema.h"
#include "registers/supplier_record.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace testpartes {

inline const security::Direitos Todos{true, true, true, true, true};

class Partes : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      purchasing::declareSchema(sc);
      workshop::declareSchema(sc);
      mail::declareSchema(sc);
    });
    registers::registerForms(ui::forms());
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // The user's rights on the form, loaded as its activation loads them.
  void direitos(const char* formulario, bool gravar, bool excluir, bool consultar = true, bool alterar = true) {
    testsupport::concede(QString::fromLatin1(formulario),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar).alterar(alterar));
    security::carregapermissoes(QString::fromLatin1(formulario));
  }

  // A supplier saved by its record with every right; returns its code.
  QString umfornecedor(const QString& codigo, const QString& nome) {
    registers::Fornecedor f;
    f[registers::Fornecedor::Codigo] = codigo;
    f[registers::Fornecedor::Nome] = nome;
    return registers::gravafornecedor(bnc(), f, Todos).codigo;
  }
  QString umtransportador(const QString& codigo, const QString& nome) {
    registers::Transportador t;
    t.codigo = codigo;
    t.transportador = nome;
    return registers::gravatransportador(bnc(), t, Todos).codigo;
  }

  // The supplier a purchase note names, registered where he is not yet.
  void fornecedordanota(const QString& fornecedor) {
    if (!registers::lefornecedor(bnc(), fornecedor)) umfornecedor(fornecedor, QStringLiteral("FORNECEDOR ") + fornecedor);
  }
  // A purchase note of the supplier (its header), and one item of it.
  void umanota(const QString& lote, const QString& nota, const QString& fornecedor) {
    fornecedordanota(fornecedor);
    bnc().execute(QStringLiteral("INSERT INTO COMPRAS ([NUMERO DO LOTE], [NUMERO DA NOTA], FORNECEDOR) VALUES (?, ?, ?)"),
                  {lote, nota, fornecedor});
  }
  void umitem(const QString& lote, const QString& nota, const QString& produto, const QString& avaliacao, double quantidade,
              double unitario) {
    bnc().execute(QStringLiteral("INSERT INTO [MOVIMENTO COMPRAS] (LOTE, [NUMERO NOTA], [CODIGO DO PRODUTO], AVALIACAO, "
                                 "QUANTIDADE, UNITARIO) VALUES (?, ?, ?, ?, ?, ?)"),
                  {lote, nota, produto, avaliacao, quantidade, unitario});
  }

  int conta(const QString& sql, const QVariantList& v = {}) { return int(bnc().scalar(sql, v).toLongLong()); }
  QVariant valor(const QString& sql, const QVariantList& v = {}) { return bnc().scalar(sql, v); }

  // The rows of a grid as "a|b|c" texts.
  static QStringList linhas(QTableView* grade) {
    QAbstractItemModel* m = grade->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) {
      QStringList c;
      for (int i = 0; i < m->columnCount(); ++i) c << m->index(r, i).data().toString();
      l << c.join(u'|');
    }
    return l;
  }
  static QStringList titulos(QTableView* grade) {
    QStringList l;
    for (int i = 0; i < grade->model()->columnCount(); ++i) l << grade->model()->headerData(i, Qt::Horizontal).toString();
    return l;
  }
};

}  // namespace testpartes
