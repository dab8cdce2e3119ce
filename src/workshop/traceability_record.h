#pragma once
// The statements of the traceability search: which rows each search key
// reads, in which order, with the typed value always bound.

#include <QString>
#include <QStringList>

#include "platform/db/record_set.h"

namespace workshop {

// The search keys, by their position in the key box.
enum class ChaveRastreio { SeloOS = 0, SeloRetirada = 1, Lote = 2, Cilindro = 3, Produto = 4, Patrimonio = 5 };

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
Consulta consultalote(const QString& lote);
Consulta consultamovimentos(const QString& produto);
Consulta consultacliente(const QString& codigo);
// The note of a sold batch's row, and a registered product.
Consulta consultanota(const QString& numero);
Consulta consultaproduto(const QString& codigo);
Consulta consultapecas(const QString& cilindro, const QString& extintor, const QString& cliente);

// The client code of an order number: its first five characters.
inline QString clientedaordem(const QString& ordem) { return ordem.left(5); }

}  // namespace workshop
