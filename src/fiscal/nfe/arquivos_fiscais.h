#pragma once
// The text files every fiscal-document step writes: a document or a
// reply stored as UTF-8, and the error log of a document the tax service
// refused. The writers ask nobody; the last section gives forms the same
// writers with the file chosen and the failure shown.

#include <QByteArray>
#include <QString>
#include <vector>

#include "common/avisos.h"

namespace fiscal {

// The text as UTF-8 bytes, no byte-order mark: a character below U+0080
// one byte, below U+0800 two, any other of the basic plane three, a
// surrogate pair (a character beyond U+FFFF) one sequence of four. A lone
// surrogate, which names no character, becomes U+FFFD.
QByteArray codificautf8(const QString& texto);

// Writes the text's UTF-8 bytes and CR LF to the file, replacing what it
// held. The old file stays whole until the new one is complete. A path
// that holds "Para essa Inscrição" (the state's answer that it keeps no
// such registration, never a folder) is not written. True only when the
// file now holds the text; a failure leaves its notice in `avisos`:
// "Erro ao gravar o arquivo: " with its reason and number, titled
// "SALVA_NF".
bool SALVA_NF(const QString& texto, const QString& caminho, std::vector<common::Aviso>& avisos);

// The error log of a refused document written into `caminho`: the moment,
// the service's status and message, and the document's XML, header area,
// data area and reply (UTF-8; an empty reply "***SEM RETORNO***"); the
// fixed lines in Windows-1252. False, with nothing written, for an empty
// path (the user cancelled). Throws platform::NumberedError when the file
// cannot be written.
bool gravalogerro(const QString& caminho, int status, const QString& mensagem, const QString& cabecalho, const QString& dados,
                  const QString& retorno, const QString& xml);

// --- For forms --------------------------------------------------------------------------

// SALVA_NF with its failure shown at once.
bool SALVA_NF(const QString& texto, const QString& caminho);

// The error log written where the user chooses ("LogErro.txt" in the data
// folder to start with). False when the user cancelled, with nothing
// written or shown.
bool gravalogerro(int status, const QString& mensagem, const QString& cabecalho, const QString& dados, const QString& retorno,
                  const QString& xml);

}  // namespace fiscal
