#pragma once
// The statements of the traceability search: which rows each search key
// reads, in which order, with the typed value always bound.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"

namespace workshop {

// The search keys, by their position in the key box.
enum class ChaveRastreio { SeloOS = 0, SeloRetirada = 1, Lote = 2, Cilindro = 3, Produto = 4, Patrimonio = 5 };

// Whether the key finds units of equipment (NOVA HIDRO rows).
inline bool chavedeequipamento(ChaveRastreio chave) {
  return chave == ChaveRastreio::SeloOS || chave == ChaveRastreio::Cilindro || chave == ChaveRastreio::Patrimonio;
}

// The entries of the key box, in position order.
QStringList chavesrastreio();

// A statement with its bound values.
struct Consulta {
  QString sql;
  db::Params params;
};

// The equipment rows of NOVA HIDRO for a seal, cylinder or asset key,
// ordered by `ordem` ("Cilindro", "ORDEM RETIRADA" or "Selo"); the
// unit's CODIGO EXTINTOR closes the column list for the parts look-up.
Consulta consultaequipamento(ChaveRastreio chave, const QString& valor, const QString& ordem);
// Withdrawal orders whose first seal (or, with `final`, last seal) is at
// or above the value, ordered by first seal.
Consulta consultaordens(const QString& valor, bool final);
// The sold lines of a lot; of the company `cnpj` alone when one is given
// (several companies: the company in hand), a line without a CNPJ counting
// as the first company's `primeira`.
Consulta consultalote(const QString& lote, const QString& cnpj = {}, const QString& primeira = {});
Consulta consultamovimentos(const QString& produto);
// The note of a sold batch's row: its number, its kind (the row's status,
// an empty one counting as a printed note's) and its company (the row's
// CNPJ; without one, the first company's `primeira`, common/note_company.h).
Consulta consultanota(const QString& numero, bool status, const QString& cnpj, const QString& primeira);
Consulta consultapecas(const QString& cilindro, const QString& extintor, const QString& cliente);

// The results grid changed in place. Each key's rows belong to one table:
// units of equipment to NOVA HIDRO, withdrawal orders to ORDEM, sold
// batches to MOVIMENTOS VENDAS and stock movements to MOVIMENTO ESTOQUE.
const db::TableDef& tabelarastreio(ChaveRastreio chave);
// The table's column a field of the rows shows: the unit lists' Cilindro,
// Selo, Patrimonio and Fabricacao stand for their own columns.
QString colunarastreio(const QString& campo);
// Whether a field of the key's rows changes in place: never a column that
// names the row (its table's key, an identity, the unit's order, the
// order's number, the sold item's note), nor a field its table lacks.
bool camporastreioalteravel(ChaveRastreio chave, const QString& campo);
// The fields of the rows that change in place, in their order.
QStringList camposrastreioalteraveis(ChaveRastreio chave, const db::RecordSet& rs);

// Row `linha` of the key's rows as the grid shows it, for a save of one of
// its fields (platform/db/row_version.h): the record set holds each row
// with its version, read with it, and the unit lists' aliased fields stand
// under their own columns. Nothing for a table that carries no versions; a
// statement of a versioned table that did not read the version throws.
std::optional<db::LoadedRow> linharastreio(ChaveRastreio chave, db::RecordSet& rs, int linha);
// The same row as stored now, read whole (nothing as above).
std::optional<db::LoadedRow> linhaguardada(const db::Connection& conexao, ChaveRastreio chave, db::RecordSet& rs, int linha);
// The text of the key that names row `linha` in its own table, for a
// table that carries versions ("" for others).
QString chaverastreio(ChaveRastreio chave, db::RecordSet& rs, int linha);

// What became of a field typed into the results grid.
struct AlteracaoRastreio {
  // The refusal's text; nothing when written (or nothing to write).
  std::optional<QString> recusa{};
  // The row loaded (`lido`) has that field changed meanwhile by another
  // writer: nothing was written (common::resolveconflito).
  std::optional<db::RowClaim> conflito{};
  // Written to a table that carries versions: the row as the grid holds it
  // from then on.
  std::optional<db::LoadedRow> linha{};
};

// The text typed into a field of row `linha` of the key's rows written to
// its own table's row, as the column reads it (valordigitado), with the
// audit row (the action given to `auditoria`) in one transaction, through
// `conexao`, the connection of the table's catalog. The refusal's text
// when the field does not change in place, the text is no value of the
// column or the row is no longer there. A row of a versioned table is
// written only when the field differs from `lido`, the row as loaded
// (none: as rs holds it), and only while nobody changed that field since:
// a change meanwhile to its other fields (another station's, or another
// road's of this one) is kept; the same field changed is the conflict. A
// table without versions checks the field as the record set read it. A
// database failure throws, and nothing is written.
AlteracaoRastreio alterarastreio(const db::Connection& conexao, ChaveRastreio chave, db::RecordSet& rs, int linha,
                                 const QString& campo, const QString& texto, const std::optional<db::LoadedRow>& lido,
                                 const std::function<void(const QString& acao)>& auditoria);

// The client code of an order number: its first five characters.
inline QString clientedaordem(const QString& ordem) { return ordem.left(5); }

}  // namespace workshop
