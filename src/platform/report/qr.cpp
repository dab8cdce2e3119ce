/*
 * Encodes a text's UTF-8 bytes with libqrencode and copies the modules into a matrix.
 */
#include "platform/report/qr.h"

#include <qrencode.h>

namespace report {

QrMatrix encodeQr(const QString& text) {
  QrMatrix m;
  const QByteArray utf8 = text.toUtf8();
  QRcode* code = QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_M);
  if (!code) return m;
  m.width = code->width;
  m.dark.resize(size_t(code->width) * size_t(code->width));
  // Only bit 0 tells dark from light; the other bits describe the module's role.
  for (size_t i = 0; i < m.dark.size(); ++i) m.dark[i] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return m;
}

}  // namespace report
