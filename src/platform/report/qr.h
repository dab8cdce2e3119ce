#pragma once
// QR symbols through libqrencode: error correction level M, 8-bit mode.

#include <QString>

#include "platform/report/document.h"

namespace report {

// The modules of the text's QR symbol; width 0 when it cannot be encoded.
QrMatrix encodeQr(const QString& text);

}  // namespace report
