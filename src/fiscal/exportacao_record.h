#pragma once
// The XML export of a period: the NF-e or service invoices emitted in it
// and the copy of their fiscal files from the client folders into one
// export folder. Dates and the company filter are bound values; every file
// name read from the database is checked to be a single name before it is
// joined to a folder, so nothing is read from or written to elsewhere.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

// What the export needs of a note.
struct NotaExportada {
  QString documento;  // the access key of an NF-e, the numeronfse of a service invoice
  bool cancelada = false;
  QString cliente;  // CODIGO DO CLIENTE: names the client folder
};

// The NF-e (NOTAS rows with an access key) or, with servico, the service
// invoices (NOTAS1 rows with a verification code) emitted from the first
// day at 00:00:00 to the end of the last day (before the next day's
// 00:00:00), within the filter (filtroempresa). Throws db::DbError.
QList<NotaExportada> notasdoperiodo(const db::Connection& bnc, bool servico, const QDate& inicio, const QDate& fim,
                                    const db::SqlCondition& filtro);

// The files asked for: "Incluir XML", "Incluir XML_Assinado", "Incluir ProcNfe".
struct EscolhaExportacao {
  bool xml = false;
  bool assinado = false;
  bool procnfe = false;
};

struct ResultadoExportacao {
  QStringList copiados;  // the paths written in the export folder
  QStringList falhas;    // files found whose copy failed
};

// Copies each note's files from its client folder under pastafiscal
// (pastanfe or pastanfse) into pastaexportacao under their own names,
// overwriting a file of the same name. An NF-e: a cancelled one its
// "-procNFe-can.XML" only; another its "-nfe.XML", "-nfe_assinado.XML" and
// "-procNFe.XML" as chosen. A service invoice: "NotaFiscal-" + numeronfse +
// "-nfse.xml" when cancelled or when the XML is chosen. Missing files are
// skipped, except a chosen "-procNFe.XML", whose full path goes to
// procausente before the next note. A note whose client code or document
// does not make a single file name copies nothing.
ResultadoExportacao exportanotas(const QList<NotaExportada>& notas, bool servico, const EscolhaExportacao& escolha,
                                 const QString& pastafiscal, const QString& pastaexportacao,
                                 const std::function<void(const QString&)>& procausente);

}  // namespace fiscal
