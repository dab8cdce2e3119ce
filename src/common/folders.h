#pragma once
// Folders the program writes into, paths kept inside their folder, and the
// capture of screen captions.

#include <QString>

class QWidget;

namespace ui {
class FormBase;
}

namespace common {

// Makes sure the folder exists, creating every missing level; true when it
// exists afterwards (also true when the attempt itself failed oddly, as
// callers never read the result).
bool criapasta(const QString& pasta);

// True when `caminho` lies below `pasta` once both are resolved through the
// file system: ".", ".." and links are followed as far as the path exists
// (the missing rest is taken as written), so a link inside the folder that
// points outside it, or a name that climbs out, is not inside. A link that
// leads nowhere, an empty path or folder, and the folder itself give false.
bool dentrodapasta(const QString& caminho, const QString& pasta);

// The file as it lies on disk: the path itself, or the file of its folder
// named so without regard to letter case. Empty when there is none.
QString arquivoexistente(const QString& caminho);

// The name can stand as one file or folder name inside a folder: not
// empty, not "." or "..", without "/", "\\" or control characters.
bool nomedearquivo(const QString& nome);

// Records the caption of `control` of `form` in table LINGUAGENS (catalog
// mestre), once per control, form and caption; only for the installation's
// caption-capture company (an installation setting) while it is the
// company in hand. Database failures are not reported.
void gravalegendas(const ui::FormBase& form, const QWidget& control);

}  // namespace common
