/*
 * Prepares a database for tests of the product register and drives its form as a user would. SetUp
 * installs the tables of five areas, registers forms and procedures, inserts the product groups
 * and grants the rights. A test then seeds products and lots, opens the form, types a code, and
 * reads the outcome from the database, the audit rows or a grid. The database readers take a
 * connection key, except the product column reader, which is tied to BNC.
 */
#pragma once
// The product register on a fresh database with the tables it reads and
// clears, two product groups, a logged user whose rights on the register
// each test grants, and products made through the product record.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "common/shared.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/forms.h"
#include "registers/materiais/materiais.h"
#include "registers/procedures.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "sales/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testprodutos {

class Produtos : public testsupport::DbTest {
 protected:
  FormHarness h;
  // A reference, not a copy: what a test changes here is changed in the shared object itself.
  common::Shared& s = common::shared();
  // Null until abre has run, so a test must open the form before using it.
  registers::materiais* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      purchasing::declareSchema(sc);
      finance::declareSchema(sc);
      sales::declareSchema(sc);
    });
    registers::registerForms(ui::forms());
    registers::registerProcedures(db::procedures());
    // The third group, PC, has a NULL description, so code that lists groups also meets one
    // without a name.
    key(QStringLiteral("BNC1"))
        .execute(QStringLiteral("INSERT INTO [NIVEIS DE MATERIAIS] (NIVEL, [DESCRIMINAÇÃO]) VALUES ('EX', 'EXTINTORES'), "
                                "('0A', 'ACESSORIOS'), ('PC', NULL)"));
    direitos(true, true);
  }

  // The user's rights on the register, as its activation loads them.
  void direitos(bool gravar, bool excluir, bool consultar = true, bool imprimir = true) {
    // Consult and print are granted unless the caller turns them off, so direitos(false, true)
    // takes away saving alone. The change right is not set here and keeps the default of
    // Concessao.
    testsupport::concede(QStringLiteral("materiais"),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar).imprimir(imprimir));
    security::carregapermissoes(QStringLiteral("materiais"));
  }

  registers::materiais& abre() {
    // The form is kept in f as well as returned, so later steps can reach it without opening it
    // again; another call replaces the pointer. The unchecked cast relies on materiais being
    // registered to this class.
    f = static_cast<registers::materiais*>(&h.open(QStringLiteral("materiais")));
    return *f;
  }

  // A product saved through the product record.
  void produto(const QString& codigo, const QString& descricao, std::function<void(registers::FichaProduto&)> ajuste = {}) {
    // Code, description and the unit Un are filled before the adjustment runs, so a test can
    // override any of them before the save.
    registers::FichaProduto p;
    p.codigo = codigo;
    p.produto = descricao;
    p.unidade = QStringLiteral("Un");
    if (ajuste) ajuste(p);
    registers::gravaproduto(key(QStringLiteral("BNC")), p);
  }
  void lote(const QString& produto, const QString& lote, double quantidade, const QString& data = QStringLiteral("2024-01-10")) {
    // The product's code is handed over before the lot that refers to it is inserted.
    testsupport::produtonomeado(produto);
    // The date must be in ISO form, as anything else parses to an invalid one. The hour is fixed,
    // so the default becomes 10 January 2024 at 08:00.
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                "VALUES (?, ?, ?, ?)"),
                 {lote, produto, quantidade, QDateTime(QDate::fromString(data, Qt::ISODate), QTime(8, 0))});
  }

  // A NULL or non-numeric result also turns into 0, so this suits COUNT queries; use valor where
  // NULL must be told from zero.
  int conta(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return int(key(QString::fromLatin1(chave)).scalar(sql, v).toLongLong());
  }
  QVariant valor(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return key(QString::fromLatin1(chave)).scalar(sql, v);
  }
  // The column name goes into the text because it cannot be bound. The static overload further
  // down reads a grid, not the table.
  QVariant coluna(const QString& codigo, const QString& nome) {
    return valor("BNC", QStringLiteral("SELECT [%1] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?").arg(nome), {codigo});
  }
  QStringList acoes(const QString& formulario) { return testsupport::acoesauditadas(formulario); }

  // Types the code in t(0) and leaves it, as a user does.
  void digitacodigo(const QString& codigo) {
    // The order matters: leave takes no field name, so it has to follow the typing in t(0).
    h.type(QStringLiteral("t(0)"), codigo);
    h.leave();
  }

  // Reads the display text from the model in model order, with c counted from 0. An empty cell
  // gives an empty string, so the list has one entry per row, and a grid without rows gives an
  // empty list. The grid must already have a model.
  static QStringList coluna(QTableView* grade, int c) {
    QStringList l;
    for (int r = 0; r < grade->model()->rowCount(); ++r) l << grade->model()->index(r, c).data().toString();
    return l;
  }
};

}  // namespace testprodutos
