#pragma once
// The report catalogue on a fresh database holding every table its reports
// stage from and into, its reference rows, the real procedures, the print
// dialog on a scripted printer, a logged user with the catalogue's rights
// and the release passwords.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "common/datainc.h"
#include "common/issuing_company.h"
#include "common/msgxp.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "common/system_settings.h"
#include "core/startup_state.h"
#include "finance/procedures.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "platform/db/procedures.h"
#include "platform/db/record_set.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "reports/catalogue_schema.h"
#include "reports/forms.h"
#include "reports/nrelatorios/nrelatorios.h"
#include "reports/print_state.h"
#include "reports/procedures.h"
#include "reports/relatorios.h"
#include "reports/schema.h"
#include "sales/schema.h"
#include "security/forms.h"
#include "security/liberaalt.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/procedures.h"
#include "workshop/schema.h"

namespace catalogo {

inline void declaraTudo(db::Schema& s) {
  security::declareSchema(s);
  reports::declareSchema(s);
  registers::declareSchema(s);
  workshop::declareSchema(s);
  finance::declareSchema(s);
  sales::declareSchema(s);
  fiscal::declareSchema(s);
  purchasing::declareSchema(s);
  reports::declareCatalogueSchema(s);
}

class Catalogo : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(declaraTudo);
    workshop::registerProcedures(db::procedures());
    finance::registerProcedures(db::procedures());
    reports::registerProcedures(db::procedures());
    core::startup().pastadados = dados.path() + u'/';
    report::setInstalledTemplatesFolder(QStringLiteral(TARVENDO_SOURCE_DIR "/templates"));
    security::usuario().usuariologado = QStringLiteral("ANA");
    common::configuracoes().senhaliberacao1 = QStringLiteral("gerente");
    testsupport::concede(QStringLiteral("relatorios"),
                         testsupport::Concessao().gravar(podegravar).excluir(podeexcluir).item(QStringLiteral("relsis")));
    impressoras.printers = {{QStringLiteral("Balcao"), QStringLiteral("usb://HP/LaserJet")}};
    impressoras.defaultName = QStringLiteral("Balcao");
    report::setPrinting(&impressoras);
    reports::registerForms(ui::forms());
    security::registerForms(ui::forms());
    h.clock().setNow(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
    h.dialogs().setStrict(true);
    form = new reports::relatorios;
    h.open(form);
  }
  void TearDown() override {
    EXPECT_TRUE(h.dialogs().verifyAllConsumed());
    DbTest::TearDown();
  }

  // The data set shown by that name, and the report at that place of its list.
  void escolhe(const QString& tabela, int posicao = 0) {
    QComboBox* t = form->C[4];
    const int i = t->findText(tabela);
    ASSERT_GE(i, 0) << tabela.toStdString();
    if (t->currentIndex() == i) t->setCurrentIndex(-1);
    t->setCurrentIndex(i);
    if (posicao != form->C[0]->currentIndex()) form->C[0]->setCurrentIndex(posicao);
  }

  void periodo(const QString& de, const QString& ate) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([de, ate](ui::FormBase& f) {
      auto& d = static_cast<common::DATAINC&>(f);
      d.Text1->setText(de);
      d.Text2->setText(ate);
      d.CommandXPFree1->click();
    });
  }
  void recusaperiodo() { h.dialogs().expectModal(QStringLiteral("DATAINC")); }
  void pergunta(const QString& texto, int resposta) { h.dialogs().expectQuestion(texto).answer(resposta); }
  void entrada(const QString& texto, const QString& resposta) { h.dialogs().expectInput(texto).answer(resposta); }
  void libera(const QString& senha) {
    h.dialogs().expectModal(QStringLiteral("liberaalt")).then([senha](ui::FormBase& f) {
      static_cast<security::liberaalt&>(f).Text1->setText(senha);
    });
  }

  // The print dialog opens and is left without printing.
  void naoimprime() { h.dialogs().expectModal(QStringLiteral("Nrelatorios")); }
  // The print dialog prints the report on the printer and writes it to a
  // PDF as well; the text of the PDF as laid out.
  void imprime() {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase& f) {
      auto& d = static_cast<reports::Nrelatorios&>(f);
      d.opt[1]->setChecked(true);
      d.copm->setCurrentRow(0);
      d.CommandXPFree1_Click();
      ASSERT_TRUE(d.relatorioaberto) << "no report was opened";
      ASSERT_TRUE(d.criarpdf(false));
      pdf = pdftools::text(common::relatorio().arquivorelatorio);
    });
  }

  int auditorias(const QString& acao) {
    return int(db::toInteger(
        key(QStringLiteral("logevento")).scalar(QStringLiteral("SELECT COUNT(*) FROM eventos WHERE acao = ?"), {acao})));
  }
  int linhas(const char* chave, const QString& sql, const db::Params& p = {}) {
    return int(db::toInteger(key(QString::fromLatin1(chave)).scalar(sql, p)));
  }

  bool podegravar = true;
  bool podeexcluir = true;
  FormHarness h;
  QTemporaryDir dados;
  report::ScriptedPrinting impressoras;
  reports::relatorios* form = nullptr;
  QString pdf;
};

}  // namespace catalogo
