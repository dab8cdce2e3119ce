#pragma once
// The text that draws a Code 128 barcode in the Code 128 font of the report
// templates (report::code128Values reads it back into symbol values).

#include <QString>

namespace common {

// Start, data in code sets B and C (runs of digits two to a symbol), check
// symbol and stop, each as its font character: values 0 to 94 are codes 32
// to 126, values 95 to 106 codes 200 to 211. The empty text when the text
// is empty or holds anything but codes 32 to 126 and Ë (203).
QString geracodigo128(const QString& text);

}  // namespace common
