#pragma once
// The topic quote's header and footer texts are kept as RTF, the text a
// rich-text box reads and writes: paragraphs with their alignment, and runs
// of text with font, size, colour, bold, italic, underline and strike-out.
// Pictures, objects, tables and the other parts of an RTF file that the
// boxes do not edit are passed over when reading.

#include <QString>

class QTextDocument;

namespace sales {

// The document as RTF (ANSI code page 1252, other characters as \u).
QString textortf(const QTextDocument& documento);

// Replaces the document with the RTF text, as far as it is sound: a text
// cut short keeps what came before the cut. False, leaving the document
// as it was, when the text is no RTF.
bool lertf(QTextDocument& documento, const QString& rtf);

}  // namespace sales
