#pragma once
// "Lançar P1" opened offscreen on a database with the tables of the areas
// it reads, a logged user with every right on it, and one second-line
// order whose boxes are filled as the order loading leaves them.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QRadioButton>

#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/widgets/data_grid.h"
#include "platform/ui/widgets/floating_panel.h"
#include "platform/ui/widgets/masked_edit.h"
#include "registers/schema.h"
#include "secondline/forms.h"
#include "secondline/ident1/ident1.h"
#include "secondline/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/schema.h"

namespace ident1teste {

inline const QString kOrdem = QStringLiteral("000000000123");

class Ident1Test : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();
  secondline::ident1* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
      secondline::declareSchema(sc);
    });
    secondline::registerForms(ui::forms());
    workshop::registerForms(ui::forms());
    // The client of the batches, whose numbers begin with his code: their
    // cylinders name him.
    testsupport::clientenomeado(QStringLiteral("00000"));
    testsupport::concede(QStringLiteral("ident1"));
    f = static_cast<secondline::ident1*>(&h.open(QStringLiteral("ident1")));
    // The focus leaves "Lote nº" first: these tests fill the boxes as the
    // order loading leaves them, and leaving it later would load it again.
    f->table1->setFocus();
    h.settle();
    f->T[0]->setText(kOrdem);
    // The order's cylinders, as the order loading points dt(1) at them.
    f->dt[1]->setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO] WHERE [ORDEM RETIRADA] = ? ORDER BY INDICE"), {kOrdem});
  }

  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc5() { return key(QStringLiteral("BNC5")); }

  void direitos(bool gravar, bool excluir = true) {
    security::direitos().podegravar = gravar;
    security::direitos().podeexcluir = excluir;
  }

  // An order issued on a day of its own, where the header saves issue on
  // today, with batch numbers on either line (the main line's save writes none).
  void ordem(const QString& numero, bool p1 = true) {
    bnc4().execute(QStringLiteral("INSERT INTO ORDEM ([NUMERO RETIRADA], [producao p1], [DATA EMISSAO], LOTE, [RI DO PO], LOTE1) "
                                  "VALUES (?, ?, ?, 'L0', 'R0', 'L1')"),
                   {numero, p1, QDateTime(QDate(2024, 1, 2), QTime(0, 0))});
  }

  // The order of that number (ordem), where no order has it yet: the
  // database refuses a cylinder under an order that is not there.
  void ordemnomeada(const QString& numero) {
    if (bnc4().scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero}).toLongLong() == 0) ordem(numero);
  }

  // A cylinder of the order in hand, under its order.
  void cilindro(const QString& numero, const QString& servico = QStringLiteral("10006")) {
    ordemnomeada(kOrdem);
    bnc4().execute(QStringLiteral("INSERT INTO [NOVA HIDRO] ([ORDEM RETIRADA], [CODIGO EXTINTOR], [NUMERO NO CLIENTE], PRODUCAO) "
                                  "VALUES (?, ?, ?, TRUE)"),
                   {kOrdem, servico, numero});
  }

  qint64 linhas(const db::Connection& c, const QString& tabela) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tabela)).toLongLong();
  }
};

}  // namespace ident1teste
