#pragma once
// The maintenance commands of the transfer form under the buttons: every
// catalog backed up into a folder of its own run, inside the day's folder of
// the backup folder, with a copy of the templates, and every catalog restored from a folder the user
// chose (the repair is a catalog operation, catalogos.h). Nothing here asks
// or shows anything: the form asks "Confirme?" and tells the outcome.

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "harbora/estado.h"
#include "platform/db/database.h"

namespace harbora {

// The folder the user typed or chose, ending in "/": empty when it is not
// an absolute path (the form then says "Caminho Inválido..").
QString pastadebackup(const QString& escolhida);

// The backup folder the form starts with: "backup tarvendo" in the user's
// home, and in it a folder of this installation's database alone (named
// after the embedded data folder or the server's database, with a short
// digest of where it lies), so that two installations' backups of one day
// never replace each other.
QString pastadebackuppadrao(const Harbora& h);

// The day's folder of a backup folder: "backup" + ddmmyy + "/".
QString pastadodia(const QString& pasta, const QDate& dia);

// The folder of one backup run inside the day's folder: the time as
// HHmmss + "/", with "-2", "-3"... when a run of that second is there
// already, so that no run replaces another's files.
QString pastadaexecucao(const QString& pastadia, const QTime& hora);

// The file of a catalog inside a run's folder: the catalog in upper case
// + ".BCK".
QString arquivodebackup(const QString& pastadia, const QString& catalogo);

struct ResultadoCatalogo {
  QString catalogo;
  bool ok = false;
  QString erro;
};

struct ResultadoBackup {
  QString pastaexecucao;  // where this run's files are
  std::vector<ResultadoCatalogo> catalogos;
  QStringList modelos;  // the templates copied
  QString erro;         // a failure outside the catalogs (the folders, a template)
  bool ok() const;
  // One line per failure, empty when none.
  QStringList falhas() const;
};

// Makes the run's folder (pastadaexecucao of the day's folder of `quando`)
// and every missing folder above it, each owner-only, writes every
// catalog's file (owner-only: it holds the users' password hashes) through
// a checked temporary file that takes the name only when whole, and
// copies the data folder's templates/*.xml beside them.
ResultadoBackup backupgeral(db::Database& destino, const QString& pasta, const QStringList& catalogos,
                            const QString& pastadados, const QDateTime& quando);

// Before a restore: every catalog's file in `pastadia` checked (present,
// its format, its integrity, tables of that catalog only). One failure per
// refused file; empty when all may be restored.
std::vector<ResultadoCatalogo> verificarestauracao(db::Database& destino, const QString& pastadia,
                                                   const QStringList& catalogos);

// Restores each catalog from its file in `pastadia`, each after a safety
// copy of the catalog as it stands; call only once verificarestauracao
// found nothing to refuse.
std::vector<ResultadoCatalogo> restauracaogeral(db::Database& destino, const QString& pastadia, const QStringList& catalogos);


}  // namespace harbora
