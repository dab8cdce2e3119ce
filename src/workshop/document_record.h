#pragma once
// The controlled documents of CONSENSO and their revisions in REVISAO apart
// from the forms: where a party's documents lie, the checks and the
// registration of a new document, its revisions and their numbers, the
// consensus list of the documents whose files exist, and the deletion of a
// document with its revisions and file. The documents and revisions live
// in the catalog of bnc6 (BNC6); the registers of the parties in bnc's.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class Database;
class RecordSet;
}  // namespace db

namespace workshop {

inline const QString DocumentoWord = QStringLiteral("Ms Word Documento");
inline const QString DocumentoExcel = QStringLiteral("Ms Excel Documento");

// The kind text of tipodocumento (1 Word, any other Excel).
QString tipodedocumento(int tipodocumento);
// The party kind of an option: its leading digits ("3X" is 3; none 0).
int tipodarelacao(const QString& opcaoform);
// The word that starts the party's not-found message ("Cliente " ...); ""
// for another kind.
QString palavradaparte(int tipo);
// The party is in its kind's register.
bool partecadastrada(const db::Connection& bnc, const db::Connection& bnc6, int tipo, const QString& codigo);

// The logged user's staff record: name, post and user, each may be null.
struct Autor {
  QVariant nome, cargo, usuario;
};
std::optional<Autor> autordousuario(const db::Connection& bnc6, const QString& usuario);

// The name with the kind's extension appended unless it holds it already
// (".doc" or ".xls", compared with case: Plano.DOC becomes Plano.DOC.doc).
QString nomecomextensao(const QString& nome, int tipodocumento);

// A party's document: its folder and file, both from one helper; none when
// the kind is unknown, or the code or the name is not one plain file name.
std::optional<QString> caminhododocumento(int tipo, const QString& codigo, const QString& documento);

// The party's registered documents of the kind whose file lies in its
// folder, in the order the database returns them.
QStringList documentosdaparte(const db::Connection& bnc6, int tipo, const QString& codigo, const QString& tipodoc);
// The party's row of that document, as the forms read it by position; an
// empty record set when it is not registered.
db::RecordSet registrododocumento(const db::Connection& bnc6, int tipo, const QString& codigo, const QString& tipodoc,
                                  const QString& documento);

// A document to register, as the documents form fills it.
struct NovoDocumento {
  QString documento;  // the file name, extension included
  QString descricao;
  int tipodocumento = 1;
  int tipo = 0;  // party kind
  QString codigo;
  QString senha;  // kept sealed; none when empty
  Autor autor;
};
// Adds the CONSENSO row and the audit row "Criou Documento <name> <now>" in
// one transaction. A password needs the installation's key: without one it
// throws std::runtime_error and nothing is written.
void registradocumento(const db::Connection& bnc6, const NovoDocumento& d, const QString& usuario, const QString& legenda,
                       const QDateTime& agora);
// A stored password back ("" for none); common::SegredoIlegivel when the
// installation's key cannot open it, so that a protected document is never
// taken for one without a password.
QString senhadodocumento(const QVariant& guardada);

// The document's next revision: the highest number plus one, 1 for none,
// as the save would take it now.
int proximarevisao(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo);
// Adds the revision with the next number, taken in the same transaction:
// two stations saving at once never get the same number.
int gravarevisao(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo, const QDate& data,
                 const QString& descricao, const QString& responsavel);
// A revision entered in the consensus form: no number, refused (false)
// when the document already has one of the same date and description,
// looked up in that revision's turn among stations.
bool gravarevisaosemnumero(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo,
                           const QDate& data, const QString& descricao, const QString& responsavel);
// Revisions an earlier version stored under one number of a document: the
// same revision twice (date, description and responsible alike) becomes
// one; a different one keeps its row under the document's next number,
// in the order they were entered, so that a number stands once.
void renumerarevisoesrepetidas(db::Database& d);
db::RecordSet revisoes(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo);

// One document of the consensus list: its row and its file.
struct ItemConsenso {
  int linha = 0;  // in the record set
  QString documento;
  bool word = false;
  qint64 tamanho = 0;
  QDateTime alterado;
};
// The rows of CONSENSO whose location names an existing file.
std::vector<ItemConsenso> listaconsenso(const db::RecordSet& rs);
// All rows of CONSENSO: by date (newest first, the opening list), by title
// either way, or by date ascending.
enum class OrdemConsenso { DataRecente, Nenhuma, TituloAsc, TituloDesc, DataAntiga };
db::RecordSet consensos(const db::Connection& bnc6, OrdemConsenso ordem);

// Deletes the oldest CONSENSO row of the document and all its revisions in
// one transaction, writes the audit row "Excluiu : <name>, " after it, and
// then removes the file, only when its location lies under the documents
// folder. False when there was no such row.
bool excluiconsenso(const db::Connection& bnc6, const QString& documento, const QString& codigo, int tipo, const QString& usuario,
                    const QString& legenda);

// What a change of a document's description and date did.
struct GravacaoConsenso {
  bool achado = false;  // the document has a row
  // The row the form loaded changed where its user changed it, or was
  // deleted, since: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the form holds it from then on
};
// The description and date (null when none) of the document's first
// CONSENSO row by title, in one transaction. A row the form loaded
// (`lido`, the document of that party) takes only the columns its user
// changed since; one deleted meanwhile is told, not written.
GravacaoConsenso alteraconsenso(const db::Connection& bnc6, const QString& documento, const QString& descricao,
                                const std::optional<QDate>& data, const std::optional<db::LoadedRow>& lido = std::nullopt);

}  // namespace workshop
