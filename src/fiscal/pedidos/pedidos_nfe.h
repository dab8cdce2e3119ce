#pragma once
// What the note form's NF-e routines share (pedidos_transmissao.cpp,
// pedidos_protocolo.cpp, pedidos_cce.cpp): the layout versions they ask
// for, the log question of a failed or rejected call, the read of a note's
// XML file, the save right, and the client folder's files.

#include <QString>
#include <optional>

#include "platform/db/record_set.h"

namespace fiscal {

// The layout of the documents and requests, and of the events.
inline const QString VersaoLeiaute = QStringLiteral("4.00");
inline const QString VersaoEvento = QStringLiteral("1.00");

inline const QString TituloFalha = QStringLiteral("Atenção: O envio da NF-e falhou...");
inline const QString TituloRejeicao = QStringLiteral("Atenção: O WS rejeitou a NF-e (lote) ...");

// The Yes/No box of a failure or a rejection, with the status and the
// component's message; true on Yes (the log wanted).
bool oferecelog(const QString& titulo, int status, const QString& mensagem);

// The whole file as UTF-8 text, or nullopt when it cannot be read.
std::optional<QString> learquivo(const QString& caminho);

// The user's right to save; its refusal told when missing.
bool podegravar();

// The saved header of a note of the type, under the company filter; at
// its end when the note has none.
db::RecordSet cabecalhodanota(int tiponota, const QString& numero);

// A file of the note's client folder under pastanfe; empty when the folder
// cannot be named or the name is not one plain file name.
QString arquivodocliente(int tiponota, const QString& codigo, const QString& cpf, const QString& nome);

// The text replaces the file (its folder made when missing); the writer
// replaces it whole, so a failed write leaves the earlier file. An empty
// path writes nothing.
void substitui(const QString& caminho, const QString& texto);

}  // namespace fiscal
