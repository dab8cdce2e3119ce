#pragma once
// The stock write-off on a fresh database with the product, batch,
// movement, journal, alert and cost-centre tables, a logged user whose
// rights on the form each test grants, the clock at 3 May 2024 10:00, and
// products and cost centres saved through their records.

#include <gtest/gtest.h>

#include <QDateTime>

#include "finance/cost_centre_record.h"
#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/form_registry.h"
#include "purchasing/forms.h"
#include "purchasing/schema.h"
#include "registers/product_record.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/schema.h"

namespace testbaixas {

inline const QDateTime Agora(QDate(2024, 5, 3), QTime(10, 0));

class Baixas : public testsupport::DbTest {
 protected:
  FormHarness h;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      purchasing::declareSchema(sc);
      registers::declareSchema(sc);
      security::declareSchema(sc);
      finance::declareSchema(sc);
      workshop::declareSchema(sc);
    });
    purchasing::registerForms(ui::forms());
    h.clock().setNow(Agora);
    direitos(testsupport::Concessao().gravar(true).imprimir(true));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }

  // The user's rights on the form, as its activation loads them.
  void direitos(const testsupport::Concessao& c) {
    testsupport::concede(QStringLiteral("baixas"), c);
    security::carregapermissoes(QStringLiteral("baixas"));
  }

  // A product with its stock, minimum and maximum (texts as the register's
  // boxes hold them).
  void produto(const char* codigo, const char* estoque, const char* minima = "", const char* maxima = "20") {
    testsupport::umproduto(QString::fromLatin1(codigo), QStringLiteral("PRODUTO ") + QString::fromLatin1(codigo),
                           [&](registers::FichaProduto& p) {
                             p.quantidade = QString::fromLatin1(estoque);
                             p.minima = QString::fromLatin1(minima);
                             p.maxima = QString::fromLatin1(maxima);
                           });
  }
  // A batch row as the purchase entry leaves it.
  void lote(const char* produto, const char* lote, double quantidade, const QDateTime& entrada) {
    bnc().execute(QStringLiteral("INSERT INTO [LOTES DE MATERIAIS] (LOTE, [CODIGO DO PRODUTO], QUANTIDADE, [DATA LANCAMENTO]) "
                                 "VALUES (?, ?, ?, ?)"),
                  {QString::fromLatin1(lote), QString::fromLatin1(produto), quantidade, entrada});
  }
  void centro(const char* codigo, const char* historico) {
    finance::gravacentrodecusto(
        bnc(), {QStringLiteral("1"), QStringLiteral("1.1"), QString::fromLatin1(codigo), QString::fromUtf8(historico)}, true);
  }

  // The batch quantities of a product, oldest entry first.
  QList<double> lotes(const char* produto) {
    db::RecordSet rs = bnc().query(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? "
                                                  "ORDER BY [DATA LANCAMENTO]"),
                                   {QString::fromLatin1(produto)});
    QList<double> l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) l << rs[0].toDouble();
    return l;
  }
  // The product's stock and accumulated output.
  std::pair<double, double> estoque(const char* produto) {
    db::RecordSet rs =
        bnc().query(QStringLiteral("SELECT QUANTIDADE, [QUANTIDADE DE ACUMULO] FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ?"),
                    {QString::fromLatin1(produto)});
    return {rs[0].toDouble(), rs[1].toDouble()};
  }
  qint64 linhas(const char* tabela) {
    return db::toInteger(bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(tabela))));
  }
};

}  // namespace testbaixas
