#pragma once
// The norms and project codes of each kind of equipment (table normas of
// mestre3): the register's checks, save, list and delete, the copy of a
// norm's PDF into the documents folder, and the identification sheet's
// cascade of lookups (manufacturer, project code, norm, pressures, PDF).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/db/row_version.h"

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace workshop {

// One entry of the register. The six values capacidade, tipo, fabricante,
// projeto, capextintora and norma together are its identity.
struct Norma {
  QString tipo;           // Combo1
  QString projeto;        // t(1), codigo projeto
  QString norma;          // t(3)
  QString descricao;      // t(4)
  QString fabricante;     // t(0)
  QDate data;             // t(5)
  QString capextintora;   // t(2), capacidade extintora
  double ptrabalho = 0;   // t(7)
  double pteste = 0;      // t(8)
  double capacidade = 0;  // M
  QString pdf;            // t(6): the PDF chosen, or the stored copy's path
};

// The register's required fields, in the order they are checked.
struct FaltaNorma {
  QString mensagem;
  QString foco;  // the control the focus goes to
};
struct CamposNorma {
  QString fabricante, capacidade, tipo, projeto, capextintora, norma;
};
std::optional<FaltaNorma> conferenorma(const CamposNorma& c);

// The folder of the norms' PDF copies: documentos/NORMAS/ in the data folder.
QString pastanormas(const QString& pastadados, const QString& pastadocumentos);
// Where the PDF named in origem is copied: the folder plus the file's own
// name, one path component; nothing when origem names no regular file.
std::optional<QString> destinopdf(const QString& origem, const QString& pasta);

// The entry's identity as one text: the register holds the entry it loaded
// by it, and a save of the same identity writes over that entry.
QString identidadenorma(const Norma& n);

// Overwrites the entry of the same identity or adds one. A PDF that exists
// is copied into the folder (a copy of that name replaced) and the row
// takes the copy's path; an empty path or a file that no longer exists
// keeps the path stored before (null on a new entry). A failed copy still
// stores the path. One transaction. The entry the register loaded (`lido`)
// takes only the columns its user changed since; when another writer
// changed those too, or deleted it, nothing is written (no copy made) and
// the claim is returned (common::resolveconflito).
struct GravacaoNorma {
  std::optional<db::RowClaim> conflito{};
  db::LoadedRow linha{};  // written: the row as the register holds it from then on
};
GravacaoNorma gravanorma(const db::Connection& bnc4, const Norma& n, const QString& pasta,
                         const std::optional<db::LoadedRow>& lido = std::nullopt);

// Deletes the entry of the table's own key; its PDF copy stays.
void excluinorma(const db::Connection& bnc4, qint64 id);

// The register's grid: every entry by kind; the entries of one kind by kind
// and capacity, also of one manufacturer; after a save, of the kind by kind.
void listanormas(db::DataControl& lista);
void listanormasdotipo(db::DataControl& lista, const QString& tipo);
void listanormasdofabricante(db::DataControl& lista, const QString& tipo, const QString& fabricante);
void listanormassalvas(db::DataControl& lista, const QString& tipo);

// The kinds of the services register, distinct, nulls left out.
QStringList tiposdeservico(const db::Connection& bnc);

// ---- The identification sheet's lookups --------------------------------------

// The project codes of a manufacturer's kind and capacity, nulls left out,
// duplicates kept; none for a capacity that is not a number.
QStringList projetosdanorma(const db::Connection& bnc4, const QString& fabricante, const QString& tipo,
                            const std::optional<double>& capacidade);
// The norms of that project code, nulls left out, by norm.
QStringList normasdoprojeto(const db::Connection& bnc4, const QString& fabricante, const QString& tipo,
                            const std::optional<double>& capacidade, const QString& projeto);
struct ValoresNorma {
  QVariant capextintora, ptrabalho, pteste;  // each may be null
};
// The first entry of that norm; nothing when there is none.
std::optional<ValoresNorma> valoresnorma(const db::Connection& bnc4, const QString& fabricante, const QString& projeto,
                                         const QString& tipo, const std::optional<double>& capacidade, const QString& norma);
// The stored PDF path of a manufacturer's project code and norm: nothing
// without an entry, a null QVariant for an entry without a PDF.
std::optional<QVariant> arquivonorma(const db::Connection& bnc4, const QString& fabricante, const QString& projeto,
                                     const QString& norma);
// The stored path may be opened: a regular file inside the folder.
bool pdfnapasta(const QString& arquivo, const QString& pasta);

}  // namespace workshop
