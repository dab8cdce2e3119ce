#pragma once
// What the note form's opening and activation leave for the fiscal
// modules: the environment of the web-service calls, the issuing
// company's fiscal folders, the series of number invalidations and the
// bounds of the month in hand. The folders are whole paths without a
// trailing separator; names are joined to them with QDir.

#include <QDate>
#include <QString>

namespace fiscal {

struct EstadoFiscal {
  // 1 production, 2 homologation (test).
  int ambiente = 2;
  // The files of NF-e or NFC-e, of service invoices, the certificate folder
  // of the document type in hand and its invalidation folder; the printed
  // notes leave them as the last electronic opening set them.
  QString pastanfe;
  QString pastanfse;
  QString pastacertificado;
  QString pastainutiliza;
  // The request and reply folders of service invoices under the outside
  // transmitter's folder, while one is configured.
  QString pastaenvionfse;
  QString pastaretornonfse;
  // The series of number-invalidation requests; at least 1 once a note
  // form has opened.
  int serienfse = 0;
  // The first and last day of the month the note form opened in.
  QDate iniciomes;
  QDate fimmes;
  // The folder of the XML export: the data folder's "nfe" or "nfse" folder
  // of the day, as the export panel's opening or the last export set it.
  QString pastaexportacao;
};

EstadoFiscal& estadofiscal();
// Back to the start values (tests).
void resetEstadofiscal();

}  // namespace fiscal
