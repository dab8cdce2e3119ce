#pragma once
// A report: a template opened for one run, with the selection formulas and
// formula texts of that run, its rows read through the database layer and
// laid out into pages.
//
//   auto r = report::Report::open(report::findTemplate("pecaser1", report::templateFolders()));
//   r->setRecordSelection("{PECAS.QTD} > 0");
//   r->setFormula("nome", "'ACME'");
//   report::Document doc = r->render();
//   report::writePdf(doc, "/tmp/pecas.pdf");

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "platform/report/document.h"
#include "platform/report/formula.h"
#include "platform/report/template.h"

namespace report {

class Report {
 public:
  // Throws ReportError(err::Template) when the file cannot be read.
  static std::unique_ptr<Report> open(const QString& path);
  explicit Report(TemplateDef definition);
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const TemplateDef& definition() const { return def_; }

  // The record selection formula of this run ("" selects every row).
  void setRecordSelection(const QString& formula);
  const QString& recordSelection() const { return selection_; }
  // Replaces the template's own second selection formula.
  void setSecondSelection(const QString& formula);
  const QString& secondSelection() const { return selection2_; }

  bool hasFormula(const QString& name) const;
  // Gives a formula field a new text; false, changing nothing, when the
  // template has no field of that name or the text is not a literal
  // (a number, a quoted text, True/False, Date(...)).
  bool setFormula(const QString& name, const QString& text);
  QString formulaText(const QString& name) const;

  // Paper and orientation of this run (the template's own until set).
  void setPaper(const QPageSize& paper);
  void setOrientation(QPageLayout::Orientation orientation);

  // Reads the rows and lays them out. Throws ReportError: err::Formula
  // for a formula that does not parse or compute, err::Data when the
  // rows cannot be read.
  Document render();
  // The two halves of render(), for measuring them apart.
  void loadData();
  Document layout();
  // Rows that passed the selection formulas at the last load.
  int rowCount() const;
  // The variant this run prints, by the formula texts set so far: the first
  // whose condition holds; null for the template's own data and bands.
  const VariantDef* variant() const;

 private:
  friend class Layout;
  class Instance;
  TemplateDef def_;
  TemplateDef run_;
  QString selection_;
  QString selection2_;
  bool selection2Set_ = false;
  std::unique_ptr<Instance> instance_;
};

// Folders searched for a template, in order: the data folder first (local
// copies), then the installed templates.
void setTemplateFolders(const QStringList& folders);
QStringList templateFolders();
// The templates installed beside the program ("templates" in its folder),
// unless another folder was set (tests).
QString installedTemplatesFolder();
void setInstalledTemplatesFolder(const QString& folder);
// A template name is letters, digits, "_" and "-" only.
bool isValidTemplateName(const QString& name);
// The file of the template `name` (no extension) in the first folder that
// holds one, the name compared without regard to case; "" when none does
// or the name is not valid.
QString findTemplate(const QString& name, const QStringList& folders);

}  // namespace report
