#pragma once
// The components of an item's service turned into the item's pending parts:
// the work list (COMPONENTE DE SERVICO of mestre) prepared by the stored
// procedures, its marks, and the confirmation that records the marked rows
// in PECAS and rebuilds the item's row of its equipment-type table.
//
// The work tables carry no station: a station holds the staging lock
// (db::StagingLock) from the preparation to the confirmation.

#include <QString>
#include <optional>

#include "platform/db/record_set.h"
#include "workshop/part_record.h"

namespace db {
class Connection;
}

namespace workshop {

// The per-order table and reference list of an equipment type (exact
// text), or nothing for a type outside the three groups.
struct GrupoTipo {
  QString tabela;  // mestre1
  QString lista;   // mestre3
};
std::optional<GrupoTipo> grupodotipo(const QString& tipo);

// The six preparation steps for the item (order, serial number) and its
// service; false when one failed (executaprocedure told it).
bool preparacomponentes(const QString& servico, const QString& ordem, const QString& serie);
// The work list, by product.
db::RecordSet listacomponentes(const db::Connection& bnc1);
// The row's mark turned over.
void marcacomponente(const db::Connection& bnc1, qint64 chave);

bool centrodecustocadastrado(const db::Connection& bnc, const QString& codigo);

struct ConfirmacaoPecas {
  QString ordem;
  QString serie;       // NUMERO NO CLIENTE
  QString servico;     // c3
  QString tipo;        // t(6)
  QString patrimonio;  // t(2)
  QString motivo;      // cut to 20 characters
  QString ccusto;
};

// What a confirmation did: the parts recorded, or nothing kept.
struct Confirmacao {
  bool gravada = false;
  // The item's written-off part whose write-off no movement holds out
  // (textosemmovimento tells it): its parts cannot go back, and nothing was
  // written. Empty when the clearing procedure failed (it told why).
  std::optional<Peca> semmovimento;
  explicit operator bool() const { return gravada; }
};
// In one transaction: the item's earlier parts of the service cleared
// (LIMPAR_PECAS_POR_EQUIPAMENTO), one pending part per marked row, and the
// item's type row rebuilt from all its parts. Nothing is kept when a
// written-off part of the item cannot go back, found before anything is
// written, or when the clearing procedure failed.
Confirmacao confirmacomponentes(const db::Connection& bnc, const db::Connection& bnc4, const ConfirmacaoPecas& c);

}  // namespace workshop
