#pragma once
// What each user chose last for each template in the print dialog (table
// relatorios of mestre, one row per user and template), to preset the
// dialog the next time.

#include <QString>
#include <optional>

namespace db {
class Connection;
class RecordSet;
}  // namespace db

namespace reports {

struct EscolhasImpressao {
  QString copias;      // the entry of the copies list
  QString folha;       // the entry of the paper box
  int orientacao = 0;  // 1 portrait, 2 landscape; 0 keeps what the row holds
  int destino = 0;     // 1 preview, 2 printer; 0 keeps what the row holds
};

// The user's choices for the template, read through `rs` (the record set
// the dialog reads them with, closed afterwards); nullopt when the user has
// none.
std::optional<EscolhasImpressao> leescolhas(db::RecordSet& rs, const db::Connection& bnc1, const QString& usuario,
                                            const QString& relatorio);
// Writes them in one transaction, adding the user's row for the template
// when there is none.
void gravaescolhas(db::RecordSet& rs, const db::Connection& bnc1, const QString& usuario, const QString& relatorio,
                   const EscolhasImpressao& escolhas);

}  // namespace reports
