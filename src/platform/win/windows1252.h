#pragma once
// Windows-1252, the code page of the settings file and of the text that
// goes into bank and tax files: one conversion for the whole program.

#include <QByteArray>
#include <QString>

namespace win {

QString fromWindows1252(const QByteArray& bytes);
// Characters the code page lacks become '?'.
QByteArray toWindows1252(const QString& text);
// The code page holds the character (it goes out and comes back as it is).
bool inWindows1252(QChar c);

}  // namespace win
