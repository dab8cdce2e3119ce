// The quote form with a saved quote of client 00012 ("0001224001", its
// lines, header and client), for the approval and documents tests.
#pragma once

#include <gtest/gtest.h>

#include "common/shared.h"
#include "common/system_settings.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "quote_form_fixture.h"
#include "registers/client_record.h"
#include "registers/schema.h"
#include "sales/avulsos/avulsos.h"
#include "sales/forms.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/passwords.h"
#include "security/schema.h"
#include "support/business_rows.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/rights_rows.h"
#include "support/test_database.h"

// Puts a stored quote in the test database and drives the quote form to it. SetUp fixes the clock,
// registers the forms and writes the client and the quote header. A test then adds lines with
// linha, loads the quote with abre, queues the password dialog's answer with senha and counts rows
// with conta. Lines go in before abre, so that they exist when the form loads the quote.
class QuoteApproval : public testsales::QuoteFormTest {
 protected:
  FormHarness h;
  // Null until abre runs, so a test calls abre before touching the form.
  sales::avulsos* f = nullptr;

  void SetUp() override {
    DbTest::SetUp();
    h.clock().setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    instalaorcamento({{"mestre1", "NOTAS1"}});
    sales::registerForms(ui::forms());
    security::registerForms(ui::forms());
    testsupport::concede(QStringLiteral("avulsos"));
    // The setting holds the hash while senha types plain text, so the matching answer is
    // "segredo".
    common::configuracoes().senhaliberacao1 = security::hashsenha(QStringLiteral("segredo"));
    common::configuracoes().configuracao[36] = 7;
    testsupport::umcliente(QStringLiteral("00012"), QStringLiteral("ACME"),
                           [](registers::FichaCliente& c) { c.telefone = QStringLiteral("5555-1234"); });
    // Client 00012, year 24 and number 001 join into 0001224001, which the header below, linha and
    // abre write out literally; change them together.
    testsupport::ultimoorcamentodocliente(QStringLiteral("00012"), QStringLiteral("24"), QStringLiteral("001"));
    // The header alone, without the follow-up row the quote's save writes:
    // the approvals' own rows are what the tests count.
    bnc7().execute(
        QStringLiteral("INSERT INTO [DADOS ORC AVULSOS] (ORCAMENTO, [NUMERO DO CLIENTE], ANO, NUMERO, USUARIO, "
                       "VENDEDOR) VALUES ('0001224001', '00012', '24', '001', 'ANA', '00003')"));
  }

  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  const db::Connection& bnc4() { return key(QStringLiteral("BNC4")); }
  const db::Connection& bnc7() { return key(QStringLiteral("BNC7")); }
  qint64 conta(const db::Connection& c, const char* sql, const db::Params& p = {}) {
    return c.scalar(QString::fromUtf8(sql), p).toLongLong();
  }

  // A line of the quote.
  void linha(const char* servico, const char* descricao, double quantidade, double subtotal, const char* novo = "S") {
    // The unit price is derived, so quantidade must not be zero: 4 units with a subtotal of 100
    // store 25.
    bnc7().execute(QStringLiteral("INSERT INTO [XPRODUTOS ORC AVULSO] (ORCAMENTO, SERVICO, [CODIGO DO CLIENTE], DESCRICAO, "
                                  "QUANTIDADE, UNITARIO, SUBTOTAL, NOVO) VALUES ('0001224001', ?, '00012', ?, ?, ?, ?, ?)"),
                   {QString::fromLatin1(servico), QString::fromUtf8(descricao), quantidade, subtotal / quantidade, subtotal,
                    QString::fromLatin1(novo)});
  }
  // Opens the form and loads the quote.
  void abre() {
    f = static_cast<sales::avulsos*>(&h.open(QStringLiteral("avulsos")));
    f->Form_Activate();
    f->t[0]->setText(QStringLiteral("0001224001"));
    // Setting the text does not load the quote; the lost-focus handler does, and is called by
    // hand.
    f->t_LostFocus(0);
  }
  void senha(const char* digitada) {
    // Queue this before the action that opens the dialog. The callback captures only the pointer,
    // so the text must outlive it, as a literal does.
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([digitada](ui::FormBase& d) {
      static_cast<security::liberaalt&>(d).Text1->setText(QString::fromLatin1(digitada));
      d.hide();
    });
  }
};
