/*
 * These tests cover the report of audit events, from the choice of user, period and action to the
 * text of the printed PDF. The screen copies the matching rows from the table eventos in logevento
 * into a table of the same name in BNC3, and the report template prints from that staged copy. The
 * tests therefore look at the staged rows first and at the rendered text afterwards. The user
 * buttons are filled from the users found in the log, so the log has to be in place before the
 * screen opens.
 */
#include "security/eventos.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "security/forms.h"
#include "security/procedures.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace {

class AuditReport : public testsupport::DbTest {
 protected:
  FormHarness h;
  void SetUp() override {
    DbTest::SetUp();
    install(security::declareSchema);
    security::registerProcedures(db::procedures());
    security::registerForms(ui::forms());
    // A bare form is registered under the name the screen opens for printing. It lets the modal
    // step run without a real report window, while the test renders the template itself.
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    // Each row tests one filter for the period from 1 to 2 May. The row of 2 May at 23:30 is
    // inside and the one of 3 May at 00:00 just outside, "Acessou " has another action, and ANA's
    // row another user.
    const struct {
      const char* usuario;
      const char* acao;
      QDateTime data;
    } rows[] = {
        {"BRUNO", "Lançou Nota 15", {{2024, 5, 1}, {8, 0}}},
        {"BRUNO", "Lançou Pedido", {{2024, 5, 2}, {23, 30}}},  // the last day counts whole
        {"BRUNO", "Lançou Fora", {{2024, 5, 3}, {0, 0}}},
        {"BRUNO", "Acessou ", {{2024, 5, 1}, {9, 0}}},
        {"ANA", "Lançou Nota 16", {{2024, 5, 1}, {10, 0}}},
    };
    for (const auto& r : rows)
      key(QStringLiteral("logevento"))
          .execute(QStringLiteral(
                       "INSERT INTO eventos (data, usuario, acao, formulario, [com senha]) VALUES (?, ?, ?, 'Notas', 'false')"),
                   {r.data, QString::fromUtf8(r.usuario), QString::fromUtf8(r.acao)});
  }
  security::EVENTOS& open() { return static_cast<security::EVENTOS&>(h.open(QStringLiteral("EVENTOS"))); }
  // Reads the staged copy in BNC3, not the log itself. Ordering by date gives the lists compared
  // below a fixed order.
  QStringList staged() {
    db::RecordSet rs = key(QStringLiteral("BNC3")).query(QStringLiteral("SELECT acao FROM eventos ORDER BY data"));
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out << rs["acao"].text();
    return out;
  }
};

}  // namespace

TEST_F(AuditReport, StagesOneUsersRowsOfThePeriodAndPrintsThem) {
  auto& f = open();
  EXPECT_TRUE(f.Option2[0]->isChecked());
  // The two users in the log appear by name order on the first two buttons, ANA first although
  // BRUNO's rows were inserted before hers. Buttons without a user stay hidden.
  EXPECT_EQ(f.Option2[0]->text(), QStringLiteral("ANA"));
  EXPECT_EQ(f.Option2[1]->text(), QStringLiteral("BRUNO"));
  EXPECT_FALSE(f.Option2[2]->isVisible());
  EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Todas"));

  f.Option2[1]->setChecked(true);
  // With no dates entered the click stops at the initial date. Once that is filled, the same click
  // stops at the final one, so the screen asks for one missing date at a time.
  h.dialogs().expectQuestion(QStringLiteral("Entre a Data Inicial"));
  f.CommandXPFree1_Click();
  // Six digits are enough: on leaving the box, "010524" becomes 01/05/2024.
  h.type(QStringLiteral("Text1"), QStringLiteral("010524"));
  h.leave();
  EXPECT_EQ(f.Text1->text(), QStringLiteral("01/05/2024"));
  h.dialogs().expectQuestion(QStringLiteral("Entre a Data Final"));
  f.CommandXPFree1_Click();

  f.Text2->setText(QStringLiteral("02/05/2024"));
  // The action works as the beginning of the text, not as the whole of it: "Lançou " finds both
  // "Lançou Nota 15" and "Lançou Pedido".
  f.Combo1->setCurrentText(QStringLiteral("Lançou "));
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f.CommandXPFree1_Click();
  EXPECT_EQ(common::relatorio().nomerelatorio, QStringLiteral("eventos"));
  EXPECT_EQ(staged(), (QStringList{QStringLiteral("Lançou Nota 15"), QStringLiteral("Lançou Pedido")}));

  f.Combo1->setCurrentIndex(0);  // "Todas"
  h.dialogs().expectModal(QStringLiteral("Nrelatorios"));
  f.CommandXPFree1_Click();
  // Three rows and not five: the second run replaces the two rows staged by the first instead of
  // adding to them.
  EXPECT_EQ(staged(),
            (QStringList{QStringLiteral("Lançou Nota 15"), QStringLiteral("Acessou "), QStringLiteral("Lançou Pedido")}));

  // The template prints what was staged.
  auto r = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/eventos.xml"));
  // The inner quotes belong to the value, since a formula takes an expression and this one is a
  // text literal.
  r->setFormula(QStringLiteral("nome"), QStringLiteral("'ACME Extintores'"));
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("eventos.pdf"));
  report::writePdf(r->render(), pdf);
  const QString text = pdftools::text(pdf);
  EXPECT_TRUE(text.contains(QStringLiteral("Log de Eventos de Usuários")));
  EXPECT_TRUE(text.contains(QStringLiteral("ACME Extintores")));
  EXPECT_TRUE(text.contains(QStringLiteral("02/05/2024 23:30:00")));
  EXPECT_TRUE(text.contains(QStringLiteral("Lançou Pedido")));
  // These two rows were in the log but not staged. Their absence shows that the template prints
  // the staged copy and not the log.
  EXPECT_FALSE(text.contains(QStringLiteral("Lançou Fora")));
  EXPECT_FALSE(text.contains(QStringLiteral("Nota 16")));
}

TEST_F(AuditReport, OffersAtMostTwentyUsersAndAsksForOne) {
  // The fixture's rows go first, so the screen opens on an empty log. It then has no user to
  // offer, and the click must ask for one instead of printing.
  key(QStringLiteral("logevento")).execute(QStringLiteral("DELETE FROM eventos"));
  {
    auto& f = open();
    EXPECT_FALSE(f.Option2[0]->isVisible());
    h.dialogs().expectMessage(QStringLiteral("Selecione um Usuário"));
    f.CommandXPFree1_Click();
    // Closing the screen matters, because the user buttons must be built anew from the 25 users
    // inserted next.
    f.closeForm();
  }
  // The number is padded to two digits, giving U00 to U24, five users more than there are buttons
  // to check.
  for (int i = 0; i < 25; ++i)
    key(QStringLiteral("logevento"))
        .execute(QStringLiteral("INSERT INTO eventos (data, usuario, acao) VALUES (NOW(), ?, 'Acessou ')"),
                 {QStringLiteral("U%1").arg(i, 2, 10, QLatin1Char('0'))});
  auto& f = open();
  int shown = 0;
  // Counts only indexes 0 to 19, so the total of 20 means that each of these buttons is in use.
  for (int i = 0; i < 20; ++i) shown += f.Option2[i]->isVisible() ? 1 : 0;
  EXPECT_EQ(shown, 20);
}
