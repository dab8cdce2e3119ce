/*
 * Works out the names and folders of a print's files: template names without their ending, the
 * search order of the folders, company copies and plain export names.
 */
#include "reports/report_files.h"

#include <QDir>
#include <QFile>

#include "core/startup_state.h"
#include "platform/report/report.h"

namespace reports {

QString nomebase(const QString& nomerelatorio) {
  QString n = nomerelatorio.trimmed();
  if (n.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) n.chop(4);
  return n;
}

QStringList pastasmodelos() { return {core::startup().pastadados, report::installedTemplatesFolder()}; }

bool criacopiaempresa(const QString& base, const QString& copia) {
  const QString pasta = core::startup().pastadados;
  if (!report::isValidTemplateName(copia) || pasta.isEmpty()) return false;
  if (!report::findTemplate(copia, {pasta}).isEmpty()) return true;  // kept once made
  const QString origem = report::findTemplate(base, pastasmodelos());
  if (origem.isEmpty()) return false;
  // The copy is stored in lower case, so PECASER_2 becomes pecaser_2.xml; QFile::copy does not
  // overwrite an existing file.
  return QFile::copy(origem, QDir(pasta).filePath(copia.toLower() + QStringLiteral(".xml")));
}

QString nomearquivoseguro(const QString& nome) {
  QString r;
  for (QChar c : nome) {
    // Accented letters and signs are replaced too: "Nota Nº 5" gives "Nota_N__5".
    const bool ok = c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u'-';
    r += ok ? c : u'_';
  }
  return r.isEmpty() ? QStringLiteral("relatorio") : r;
}

}  // namespace reports
