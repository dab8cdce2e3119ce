#pragma once
// The print dialog of a test: the report request rendered to a PDF, as the
// dialog would, while it checks that another station cannot take the
// staging lock meanwhile.

#include <QString>

#include "common/report_request.h"
#include "platform/db/error.h"
#include "platform/db/staging_lock.h"
#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"
#include "support/form_harness.h"
#include "support/test_database.h"

namespace testmarine {

struct Impressao {
  QString pdf;           // the text of the report rendered
  bool travado = false;  // another station was kept out while it rendered
  int vezes = 0;         // reports rendered
};

// Scripts the next print dialog: renders into `pasta`, fills `saida`.
inline void capturaimpressao(FormHarness& h, testsupport::TestDatabase& banco, const QString& pasta, Impressao& saida) {
  h.dialogs().expectModal(QStringLiteral("Nrelatorios")).then([&banco, pasta, &saida](ui::FormBase&) {
    saida.travado = banco.stagingHeldElsewhere();
    const common::ReportRequest& r = common::relatorio();
    auto rel = report::Report::open(report::findTemplate(r.nomerelatorio, {report::installedTemplatesFolder()}));
    if (!r.formulaselecao.isEmpty()) rel->setRecordSelection(r.formulaselecao);
    if (const auto s = report::parseSlot(r.formula1, false)) rel->setFormula(s->name, s->value);
    const QString arquivo = pasta + u'/' + r.nomerelatorio + QStringLiteral(".pdf");
    report::writePdf(rel->render(), arquivo);
    saida.pdf = pdftools::text(arquivo);
    ++saida.vezes;
  });
}

}  // namespace testmarine
