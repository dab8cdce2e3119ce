#pragma once
// The quality records' forms opened offscreen on a fresh database with the
// workshop's, the registers' and the users' tables, a logged user whose
// rights each test grants, a stand-in print dialog, and the period dialog
// answered by the test.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include "common/datainc.h"
#include "common/report_request.h"
#include "common/shared.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/staging_lock.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "platform/ui/form_registry.h"
#include "registers/schema.h"
#include "security/logged_user.h"
#include "security/rights.h"
#include "security/schema.h"
#include "support/audit_rows.h"
#include "support/form_harness.h"
#include "support/rights_rows.h"
#include "support/test_database.h"
#include "workshop/forms.h"
#include "workshop/schema.h"

namespace testregistros {

class Registros : public testsupport::DbTest {
 protected:
  FormHarness h;
  common::Shared& s = common::shared();

  void SetUp() override {
    DbTest::SetUp();
    security::usuario().usuariologado = QStringLiteral("ANA");
    install([](db::Schema& sc) {
      registers::declareSchema(sc);
      security::declareSchema(sc);
      workshop::declareSchema(sc);
    });
    workshop::registerForms(ui::forms());
    ui::forms().registerForm(QStringLiteral("Nrelatorios"),
                             [] { return std::make_unique<ui::FormBase>(QStringLiteral("Nrelatorios")); });
    h.clock().setNow(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
  }

  // The user's rights on the form, loaded as its activation loads them.
  void direitos(const char* formulario, bool gravar, bool excluir, bool consultar = true) {
    testsupport::concede(QString::fromLatin1(formulario),
                         testsupport::Concessao().gravar(gravar).excluir(excluir).consultar(consultar));
    security::carregapermissoes(QString::fromLatin1(formulario));
  }

  QStringList acoes(const QString& formulario) { return testsupport::acoesauditadas(formulario); }

  // The period dialog answered with these days, or cancelled.
  void periodo(const char* inicio, const char* fim) {
    h.dialogs().expectModal(QStringLiteral("DATAINC")).then([this, inicio, fim](ui::FormBase& f) {
      s.datainicial = QString::fromLatin1(inicio);
      s.datafinal = QString::fromLatin1(fim);
      f.setModalResult(common::DATAINC::Confirmado);
    });
  }
  void cancelaperiodo() { h.dialogs().expectModal(QStringLiteral("DATAINC")); }

  // The print dialog, while which another station finds the staging lock
  // taken: travada counts the prints that found it so.
  int travada = 0;
  void imprimetravado() {
    h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([this](ui::FormBase&) {
      if (testDatabase().stagingHeldElsewhere()) ++travada;
    });
  }

  // The print the form asked for, rendered from its template with the
  // request's selection formulas, as pdftotext lays it out.
  QString impresso() {
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + r.nomerelatorio + QStringLiteral(".xml"));
    if (!rel) return QStringLiteral("no template ") + r.nomerelatorio;
    rel->setRecordSelection(r.formulaselecao);
    rel->setSecondSelection(r.formulaselecao2);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    report::writePdf(rel->render(), pdf);
    return pdftools::text(pdf);
  }

  // The texts of a grid's column, by its field.
  static QStringList coluna(QTableView* grade, int c) {
    QAbstractItemModel* m = grade->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r) l << m->index(r, c).data().toString();
    return l;
  }
  static void linha(QTableView* grade, int r) { grade->setCurrentIndex(grade->model()->index(r, 0)); }

  int conta(const QString& sql, const db::Params& p = {}) { return int(key(QStringLiteral("BNC6")).scalar(sql, p).toLongLong()); }
};

}  // namespace testregistros
