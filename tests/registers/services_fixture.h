#pragma once
// The registers of services and of the fiscal note's reference tables,
// opened offscreen on a fresh database with the registers' tables and a
// logged user whose rights each test grants.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>

#include "common/shared.h"
#include "fiscal/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "registers/forms.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/refused_writes.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

namespace testservicos {

class Servicos : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      fiscal::declareSchema(sc);
    });
    registers::registerForms(ui::forms());
  }

  // The user's rights on the form, loaded as its activation loads them.
  void direitos(const char* formulario, bool gravar, bool excluir, bool consultar = true) {
    testsupport::concede(QString::fromLatin1(formulario),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar));
    security::carregapermissoes(QString::fromLatin1(formulario));
  }

  QStringList acoes(const QString& formulario) { return testsupport::acoesauditadas(formulario); }

  int conta(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return int(key(QString::fromLatin1(chave)).scalar(sql, v).toLongLong());
  }
  QVariant valor(const char* chave, const QString& sql, const QVariantList& v = {}) {
    return key(QString::fromLatin1(chave)).scalar(sql, v);
  }

  // The texts of a grid's column, by its heading.
  static QStringList coluna(QTableView* grade, const QString& titulo) {
    QAbstractItemModel* m = grade->model();
    int c = 0;
    while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString().compare(titulo, Qt::CaseInsensitive) != 0) ++c;
    QStringList l;
    if (c == m->columnCount()) return {QStringLiteral("no column ") + titulo};
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, c).data().toString();
    return l;
  }
  static void linha(QTableView* grade, int r, int c = 0) { grade->setCurrentIndex(grade->model()->index(r, c)); }
};

}  // namespace testservicos
