#pragma once
// A company's move from one database to the installation's server: what the
// question before a copy tells about the server's rows, and the files of
// the data folder that go with the rows (the A1 certificates, AMBIENTE.TXT,
// the series and summer-time files, the notes' XML, the remittances, the
// templates). Nothing here asks or shows anything: the transfer form does.

#include <QString>
#include <QStringList>

#include "harbora/transferencia.h"
#include "platform/db/database.h"

namespace harbora {

class Origem;

// The server's newest saves in its audit log (table eventos of mestre5),
// newest first, one line each ("dd/MM/yyyy hh:mm usuário: ação (tela)"),
// passing over the mere openings and closings of screens; empty when the
// log is missing or holds none.
QStringList ultimasgravacoes(db::Database& destino, int quantas);

// How many rows the server holds in `tabelas` ("TABLE;CATALOG"); a table
// or catalog the server lacks counts none.
qint64 registrosnoservidor(db::Database& destino, const QStringList& tabelas);

// The tables of `tabelas` that hold rows on the server while the origin has
// none there (an empty or missing table): a copy leaves them as they are.
// "catalog.table" each, in the list's order.
QStringList mantidasnoservidor(db::Database& destino, Origem& origem, const QStringList& tabelas);

// The question before rows of the server are replaced: what (`onde`) will
// be replaced by the origin's rows, how many rows the server holds there,
// the tables that keep their rows (mantidasnoservidor), its newest saves,
// and "Confirme?".
QString perguntadesubstituicao(const QString& onde, qint64 registros, const QStringList& gravacoes,
                               const QStringList& mantidas = {});

// The closing box's line naming the chosen tables a run kept with the
// server's rows because the origin's were empty; none when there are none.
QStringList linhasmantidas(const QStringList& mantidas);

// The closing box's lines of a whole copy, a few however many tables it
// walked: how many it copied, how many were empty at the origin and on the
// server alike (not named), the ones kept with the server's rows (named,
// linhasmantidas) and the passwords sealed again with the server's key.
QStringList linhasdacopia(const ResultadoAtualizacao& r);

struct CopiaDaPasta {
  QStringList copiados;  // paths below the data folder
  QStringList mantidos;  // already in the destination's folder, left as they were
  QStringList falhas;
  int senhasreseladas = 0;
  QStringList senhasilegiveis;  // copied files holding passwords neither key opens
};

// Copies every file of the origin's data folder that the destination's
// folder lacks, keeping their places and permissions: everything but the
// catalogs' files, the settings files (server.dap, servidorx.dap, the
// server's certificate authority, the key of chaves.ini), the downloads folder, locks and
// symbolic links. A file already there is never replaced. A sealed
// password in a copied file (the mail accounts' emails.txt) is opened with
// the key of the origin's folder and sealed again with the installation's.
CopiaDaPasta copiapastadedados(const QString& origem, const QString& destino);

// The closing lines of a move: what copiapastadedados did, or, where the
// origin is a server whose data folder Harbora cannot reach, what to copy
// by hand into `destino`.
QStringList linhasdapasta(const CopiaDaPasta& copia);
QStringList arquivosacopiar(const QString& destino);

}  // namespace harbora
