#pragma once
// The outside transmitter's reply to a service-invoice batch: what it says
// by provider (accepted with its date and protocol, a code of the cities'
// error table, a refusal or a reply not recognised), and the accepted
// batch stored on the note and its quote.

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace fiscal {

struct RetornoLote {
  enum Tipo {
    Aceito,          // the date and protocol (a DSF batch's number) are set
    ErroListado,     // a code of `erros nfse`: its two texts in mensagem
    Verifique,       // a DSF reply whose <Sucesso> is not true
    ErroCidade,      // an ns2 error: "Erro:" with its code, message and correction in mensagem
    ErroRecepcao,    // a reply of the generic layout without either form
    NaoReconhecido,  // nothing of the provider's forms
  } tipo = NaoReconhecido;
  QString data;
  QString protocolo;
  QString mensagem;
};

// What the reply says for the provider (1 DSF) and the service's
// municipality. Throws db::DbError.
RetornoLote leretornolote(const db::Connection& bnc, const QString& xml, int provedornfse, const QString& municipio);

// The accepted batch: its protocol and date on the note's row (within the
// filter) and the note's number on its quote's sent rows.
void gravaretornolote(const db::Connection& bnc, const db::Connection& bnc7, const QString& numero,
                      const db::SqlCondition& filtro, const QString& protocolo, const std::optional<QDateTime>& data,
                      const QString& orcamento);

}  // namespace fiscal
