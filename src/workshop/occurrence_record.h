#pragma once
// The occurrences of one unit in NOVA HIDRO: every row of a serial number,
// in one order or in all, deleted or switched between approved and
// reproved in bulk, and the client of an order.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/db/record_set.h"
#include "workshop/part_record.h"

namespace db {
class Connection;
}

namespace workshop {

// The rows of the serial number (of the order, when one is given), with the
// columns the panel shows, "O. S", "Serviço", "Patrimonio", "numedo de
// serie", "Fabricação", aprovado, Transferido, then INDICE.
db::RecordSet ocorrencias(const db::Connection& bnc4, const QString& ordem, const QString& serie);

// The rows of the list from the row in hand to the last one (only the row
// in hand when so asked).
struct Ocorrencia {
  QVariant ordem, servico, patrimonio, serie, aprovado;
  qint64 indice = 0;
};
std::vector<Ocorrencia> ocorrenciasdesde(const db::RecordSet& lista, int linha, bool so);

// Deletes the unit of each occurrence, the row listed (by INDICE) and no
// other unit of the same order, asset and serial number, giving back the
// seal it carried and its parts' stock as the sheet's deletion does
// (excluiunidade), each followed by its audit row; all of it or nothing:
// a written-off part one of them holds whose write-off no movement holds
// out keeps them all (nothing is deleted), and is returned.
std::optional<Peca> excluiocorrencias(const db::Connection& bnc, const db::Connection& bnc4, const db::Connection& bnc6,
                                      const std::vector<Ocorrencia>& lista, const QString& usuario, const QString& formulario);
// Switches each occurrence: an approved one reproved, any other approved and
// not transferred; each followed by its audit row; all or nothing.
void trocaaprovacao(const db::Connection& bnc4, const std::vector<Ocorrencia>& lista, const QString& usuario,
                    const QString& formulario);

// "Cliente.: " and the name of the client whose code begins the order
// number, or "Cliente.: Não Cadastrado".
QString clientedaordem(const db::Connection& bnc, const QString& ordem);

}  // namespace workshop
