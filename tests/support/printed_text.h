#pragma once
// A template of the project's templates folder printed to PDF and read back
// as pdftotext lays it out, for the tests of what a print shows.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/report/formula.h"
#include "platform/report/output.h"
#include "platform/report/pdf_tools.h"
#include "platform/report/report.h"

namespace testsupport {

// The template run with the record selections and the formula slots given
// ("name=value", as the report request holds them; empty ones are skipped).
// A template that is missing or a slot it refuses gives a text naming it.
inline QString textoimpresso(const QString& modelo, const QString& selecao, const QString& selecao2 = {},
                             const QStringList& formulas = {}) {
  auto rel = report::Report::open(QStringLiteral(TARVENDO_SOURCE_DIR "/templates/") + modelo.toLower() + QStringLiteral(".xml"));
  if (!rel) return QStringLiteral("no template ") + modelo;
  if (!selecao.isEmpty()) rel->setRecordSelection(selecao);
  if (!selecao2.isEmpty()) rel->setSecondSelection(selecao2);
  for (const QString& f : formulas) {
    if (f.isEmpty()) continue;
    const auto slot = report::parseSlot(f, false);
    if (!slot || !rel->setFormula(slot->name, slot->value)) return QStringLiteral("slot refused: ") + f;
  }
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
  report::writePdf(rel->render(), pdf);
  return pdftools::text(pdf);
}

}  // namespace testsupport
