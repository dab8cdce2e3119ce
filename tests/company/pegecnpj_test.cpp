/*
 * Drives the company chooser through common::escolheempresa against a test database holding two
 * companies, and checks what a choice, a refusal and a cancel leave in the shared
 * common::empresa() and common::relatorio(). Each test first queues the user's part with escolhe;
 * escolheempresa then opens the dialog and runs that part while it is up. Code written below an
 * escolhe call therefore runs before the body of its lambda.
 */
#include "company/pegecnpj.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "common/installation.h"
#include "common/issuing_company.h"
#include "common/pickers.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "company/forms.h"
#include "company/schema.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_registry.h"
#include "support/form_harness.h"
#include "support/program_tables.h"
#include "support/test_database.h"

namespace {

class Chooser : public testsupport::DbTest {
 protected:
  FormHarness h;

  // The tables must exist before the inserts, and the forms must be registered before a test calls
  // escolheempresa, which looks the dialog up by name.
  void SetUp() override {
    DbTest::SetUp();
    install(company::declareSchema);
    testsupport::installProgramTables(
        {{QStringLiteral("mestre1"), QStringLiteral("webservices")}, {QStringLiteral("mestre1"), QStringLiteral("siafi")}});
    // The two rows mirror each other: the first has a telephone and no fax, the second a fax and
    // no telephone, so a null column is met whichever is chosen.
    empresa("11.111.111/0001-11", "ALFA EXTINTORES", "SÃO PAULO", "3550308", "01 2222-3333", QVariant());
    empresa("22.222.222/0001-22", "BETA", "Campinas", "3509502", QVariant(), QStringLiteral("0000-0000"));
    auto& bnc = key(QStringLiteral("BNC"));
    bnc.execute(
        QStringLiteral("INSERT INTO webservices (municipio, webservices) VALUES (3550308, 'PAULISTANA'), (3509502, NULL)"));
    // The names differ from EMPRESA's on purpose: SÃO PAULO against SAO PAULO, Campinas against
    // CAMPINAS. A lookup comparing them exactly would find neither. The blanks around 7107 show
    // that the code is trimmed.
    bnc.execute(QStringLiteral("INSERT INTO siafi (nome, [cod siafi]) VALUES ('SAO PAULO', ' 7107 '), ('CAMPINAS', '6291')"));
    company::registerForms(ui::forms());
  }
  // The text arguments are UTF-8, which the accented city needs. An empty QVariant stores NULL,
  // and every company gets the same iss of 2.5.
  void empresa(const char* cgc, const char* nome, const char* cidade, const char* municipio, const QVariant& telefone,
               const QVariant& fax) {
    key(QStringLiteral("BNC"))
        .execute(
            QStringLiteral(
                "INSERT INTO EMPRESA (CGC, NOME, CIDADE, [codigo municipio], TELEFONE, FAX, iss) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(cgc), QString::fromUtf8(nome), QString::fromUtf8(cidade), QString::fromUtf8(municipio), telefone,
             fax, QVariant(2.5)});
  }
  // Ticking from code is no mouse click, so the click handler is called by hand. The row must
  // exist, since topLevelItem gives null past the end.
  void marca(company::pegecnpj& f, int linha) {
    f.ListView1->topLevelItem(linha)->setCheckState(0, Qt::Checked);
    f.ListView1_Click();
  }
  // The chooser as escolheempresa shows it, with the user's part.
  void escolhe(std::function<void(company::pegecnpj&)> usuario) {
    // The lambda keeps its own copy of usuario, because escolhe has returned by the time the
    // dialog opens.
    h.dialogs().expectModal(QStringLiteral("pegecnpj")).then([usuario](ui::FormBase& f) {
      usuario(static_cast<company::pegecnpj&>(f));
    });
  }
};

TEST_F(Chooser, OkLoadsTheFirstTickedCompany) {
  // A leftover from an earlier choice; ALFA has no fax, so it must be gone afterwards.
  common::relatorio().formulafax = QStringLiteral("FAx = 'antes'");
  escolhe([this](company::pegecnpj& f) {
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 2);  // one row per CNPJ, lowest id first
    EXPECT_EQ(f.ListView1->topLevelItem(0)->text(1), QStringLiteral("ALFA EXTINTORES"));
    EXPECT_EQ(f.ListView1->topLevelItem(1)->text(0), QStringLiteral("22.222.222/0001-22"));
    marca(f, 0);
    marca(f, 1);
    EXPECT_EQ(f.Label2->text(), QStringLiteral("22.222.222/0001-22"));  // the last ticked
    f.CommandXPFree1_Click();
  });
  EXPECT_TRUE(common::escolheempresa());
  const common::IssuingCompany& e = common::empresa();
  EXPECT_EQ(e.cnpjempresa, QStringLiteral("11.111.111/0001-11"));  // the first ticked
  EXPECT_EQ(e.nomeempresa, QStringLiteral("ALFA EXTINTORES"));
  EXPECT_EQ(e.telefoneempresa, QStringLiteral("01 2222-3333"));
  EXPECT_EQ(e.crtempresa, QStringLiteral("1"));
  EXPECT_DOUBLE_EQ(e.aliquotaiss, 2.5);
  EXPECT_EQ(e.provedornfse, 2);
  // ' 7107 ' is trimmed to four characters and then filled with six blanks to a width of ten.
  EXPECT_EQ(e.codsiafi, QStringLiteral("7107      "));
  EXPECT_EQ(e.nomepreenchido, QStringLiteral("SAO PAULO").leftJustified(30));
  EXPECT_EQ(common::relatorio().formulanome, QStringLiteral("nome = 'ALFA EXTINTORES'"));
  EXPECT_EQ(common::relatorio().formulafax, QStringLiteral("FAx = ''"));  // a null column clears the old value
  EXPECT_EQ(ui::forms().loaded(QStringLiteral("pegecnpj")), nullptr);
}

TEST_F(Chooser, RefusalsKeepTheDialogOpen) {
  escolhe([this](company::pegecnpj& f) {
    // Queued before the click, since the message comes up inside the click handler.
    h.dialogs().expectMessage(QStringLiteral("Por Favor Selecione um Cnpj!!"));
    f.CommandXPFree1_Click();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(common::empresa().provedornfse, 0);  // a refused choice changes nothing
    // The refusal left the dialog open, so it is cancelled here to let escolheempresa return.
    f.CommandXPFree2_Click();
  });
  common::empresa().cnpjempresa = QStringLiteral("99.999.999/0001-99");
  common::empresa().nomeempresa = QStringLiteral("EM USO");
  EXPECT_FALSE(common::escolheempresa());
  // Cancelling empties only the CNPJ of these two; the name stays, so an empty CNPJ is what tells
  // that no company is chosen.
  EXPECT_EQ(common::empresa().cnpjempresa, QString());  // no company in hand
  EXPECT_EQ(common::empresa().nomeempresa, QStringLiteral("EM USO"));
}

// A new installation's SIAFI table is empty: every company is chosen all
// the same, without a SIAFI code (not the one of the company in hand
// before), which only the files that carry it ask for.
TEST_F(Chooser, ACompanyWhoseCityHasNoSiafiCodeIsChosenWithoutOne) {
  key(QStringLiteral("BNC")).execute(QStringLiteral("DELETE FROM siafi"));
  for (int linha : {0, 1}) {
    SCOPED_TRACE(linha);
    // Stale values, set anew for each company, so that the empty results below prove a clearing
    // and not merely an untouched field.
    common::empresa().codsiafi = QStringLiteral("9999      ");
    common::empresa().nomepreenchido = QStringLiteral("OUTRA").leftJustified(30);
    escolhe([&](company::pegecnpj& f) {
      marca(f, linha);
      f.CommandXPFree1_Click();
    });
    EXPECT_TRUE(common::escolheempresa());
    EXPECT_EQ(common::empresa().cnpjempresa, linha == 0 ? QStringLiteral("11.111.111/0001-11") : QStringLiteral("22.222.222/0001-22"));
    EXPECT_TRUE(common::empresa().codsiafi.isEmpty());
    EXPECT_TRUE(common::empresa().nomepreenchido.isEmpty());
    EXPECT_EQ(ui::forms().loaded(QStringLiteral("pegecnpj")), nullptr);
  }
}

TEST_F(Chooser, EscPressesCancelarWhereverTheFocusStands) {
  escolhe([this](company::pegecnpj& f) {
    // A row is ticked first, so Esc must cancel even when a valid choice stands.
    marca(f, 1);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The list takes the key, not a button, so the form itself has to turn Esc into a cancel.
    f.ListView1->setFocus();
    QTest::keyClick(f.ListView1, Qt::Key_Escape);
    h.settle();
    EXPECT_FALSE(f.isLoaded());
  });
  common::empresa().cnpjempresa = QStringLiteral("99.999.999/0001-99");
  EXPECT_FALSE(common::escolheempresa());
  EXPECT_EQ(common::empresa().cnpjempresa, QString());
}

}  // namespace
