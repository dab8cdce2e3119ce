#pragma once
// The files of a print: where templates are looked for, the per-company
// copies of the fiscal templates, and export names kept inside their folder.

#include <QString>
#include <QStringList>

#include "common/folders.h"

namespace reports {

// The template's file name as the engine looks it up: the request's name
// without its ".rpt" ending ("pecaser1.rpt" gives "pecaser1").
QString nomebase(const QString& nomerelatorio);
// The data folder first, then the installed templates.
QStringList pastasmodelos();
// Copies the common template `base` into the data folder as `copia` when
// the data folder has no template of that name yet; false when nothing
// could be copied.
bool criacopiaempresa(const QString& base, const QString& copia);
// A name for a file: letters, digits, "_" and "-"; every other character
// becomes "_" ("relatorio" for an empty name).
QString nomearquivoseguro(const QString& nome);
// Export paths are checked by the shared folder check.
using common::dentrodapasta;

}  // namespace reports
