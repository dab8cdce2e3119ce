#pragma once
// The small setting files of the data and certificate folders: one value
// written as text on one line (an environment, a series, a switch, a
// certificate's name). Their names are found without regard to case
// ("AMBIENTE.TXT" and "ambiente.TXT" are one file), they are read in the
// code page of the installation's files (Windows-1252) and written through
// a temporary file that replaces the old one only once it is whole.

#include <QString>
#include <optional>

namespace common {

// The path of the file `nome` in `pasta`: the exact name when it exists,
// else the first entry of the folder whose name differs only in case;
// nothing when there is none, or when `nome` is no single file name.
std::optional<QString> arquivonapasta(const QString& pasta, const QString& nome);

// The value the setting file holds: its first line, without its line end
// and the blanks around it; nothing when the file does not exist or cannot
// be read. A file of more than 4 KiB holds no setting: it reads as an
// empty text.
std::optional<QString> learquivoconfig(const QString& pasta, const QString& nome);

// Writes the text as the whole file, into the file of that name in any
// case when one exists, else under `nome`; the folder must exist. False,
// with the old file left whole, when the file cannot be written or `nome`
// is no single file name.
bool gravaarquivoconfig(const QString& pasta, const QString& nome, const QString& texto);

}  // namespace common
