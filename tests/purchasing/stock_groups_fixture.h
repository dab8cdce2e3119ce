#pragma once
// The stock groups on a fresh database with the product and stock tables
// they reach, the stock groups' procedure, a logged user whose rights on
// the register each test grants, and groups and products saved through
// their records.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "platform/db/connection.h"
#include "platform/db/procedures.h"
#include "platform/ui/form_registry.h"
#include "purchasing/forms.h"
#include "purchasing/nivel/nivel.h"
#include "purchasing/procedures.h"
#include "purchasing/schema.h"
#include "purchasing/stock_group_record.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testniveis {

class Niveis : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      purchasing::declareSchema(sc);
      registers::declareSchema(sc);
      security::declareSchema(sc);
    });
    purchasing::registerForms(ui::forms());
    purchasing::registerProcedures(db::procedures());
    direitos(testsupport::Concessao());
  }

  // The user's rights on the register, as its activation loads them.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("nivel"), c);
    security::carregapermissoes(QStringLiteral("nivel"));
  }

  void grupo(const char* codigo, const char* descricao, bool imprimivel = true, bool balsa = false) {
    purchasing::gravanivel(key(QStringLiteral("BNC1")),
                           {QString::fromUtf8(codigo), QString::fromUtf8(descricao), imprimivel, balsa});
  }
  void produto(const char* codigo) {
    registers::FichaProduto p;
    p.codigo = QString::fromLatin1(codigo);
    p.produto = QStringLiteral("ITEM ") + p.codigo;
    registers::gravaproduto(key(QStringLiteral("BNC")), p);
  }
  void lote(const char* produto) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE) VALUES ('L1', ?, 2)"),
                 {QString::fromLatin1(produto)});
  }
  void movimento(const char* produto) {
    key(QStringLiteral("BNC"))
        .execute(QStringLiteral(
                     "INSERT INTO [MOVIMENTO ESTOQUE] ([CODIGO DO PRODUTO], [TIPO MOVIMENTO], QUANTIDADE) VALUES (?, 'S', 1)"),
                 {QString::fromLatin1(produto)});
  }

  // The codes of a table's rows, in code order.
  QStringList codigos(const char* chave, const char* tabela, const char* coluna) {
    db::RecordSet rs =
        key(QString::fromLatin1(chave))
            .query(
                QStringLiteral("SELECT [%2] FROM [%1] ORDER BY [%2]").arg(QString::fromUtf8(tabela), QString::fromUtf8(coluna)));
    QStringList l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].text();
    return l;
  }
  QStringList niveis() { return codigos("BNC1", "NIVEIS DE MATERIAIS", "NIVEL"); }
  QStringList produtos() { return codigos("BNC", "MATERIAIS", "CODIGO DO PRODUTO"); }
  QStringList lotes() { return codigos("BNC", "LOTES DE MATERIAIS", "CODIGO DO PRODUTO"); }

  // The texts of a grid's column.
  static QStringList coluna(QTableView* grade, int c) {
    QStringList l;
    for (int r = 0; r < grade->model()->rowCount(); ++r) l << grade->model()->index(r, c).data().toString();
    return l;
  }
};

}  // namespace testniveis
