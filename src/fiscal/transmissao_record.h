#pragma once
// What the transmission of an electronic note records: the header row's
// marks after a received batch, an authorisation or a denial, the quote
// that became the note, and the service notes' batch protocol kept by
// hand. Every statement takes its row by the note's identity (number,
// status of its type and, with several companies, the company in hand)
// and binds every value. Each throws db::DbError.

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_condition.h"

namespace common {
struct IssuingCompany;
}

#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace fiscal {

// The note's header row (every column), of its type's table under the
// identity of identidadedanota; at its end when there is none.
db::RecordSet lecabecalho(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade);

// Sets those columns (names as the table spells them) on the note's row;
// false when no row is the note's.
bool gravanocabecalho(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade,
                      const std::vector<std::pair<QString, QVariant>>& colunas);

// The batch was received: TRANSMITIDA and PROTOCOLO (the receipt) set, and
// assinada too when `producao` (a note sent in homologation stays
// removable). False when no row is the note's: nothing is written then.
bool registraenvio(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, bool producao,
                   const QString& recibo);

// The note was authorised: autorizacao, XMLPROC and ARQPDF written. False
// when no row is the note's.
bool registraautorizacao(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade, const QString& autorizacao,
                         const QString& xmlproc, const QString& arqpdf);

// The authorisation the note stands with (its autorizacao: protocol and
// date); nothing while it has none, or its use was denied.
std::optional<QString> autorizacaodanota(const db::Connection& bnc, int tiponota, const db::SqlCondition& identidade);

// Whether the note's autorizacao records that the authority denied its
// use (" Denegada:..." with the denial's protocol and date): a note that
// sold nothing, held at the authority as denied.
bool usodenegado(const QString& autorizacao);

// The note's use was denied, or the authority holds it cancelled:
// TRANSMITIDA and RETER set and autorizacao written on the note of that
// type and number of the company in hand, and what it wrote off returned
// to stock (devolveestoquenota), in one transaction. False when no row is
// the note's.
bool registradenegacao(const db::Connection& bnc, int tiponota, const QString& numero, const common::IssuingCompany& e,
                       const QString& autorizacao);

// The authority holds the note cancelled (a query of the note answered with
// its cancellation): CANCELADA set and `cancelamento` (protocol and date)
// written on the note of that type and number of the company in hand, and
// what it wrote off returned to stock, once, in one transaction. False
// when no row is the note's.
bool registracancelamentoautoridade(const db::Connection& bnc, int tiponota, const QString& numero,
                                    const common::IssuingCompany& e, const QString& cancelamento);

// The signed note whose synchronous authorisation goes now, kept under its
// access key (AUTORIZACOES PENDENTES) before the request leaves, in place
// of one kept before; what is kept, the signed note, or nothing; and the
// key let go once the authority's verdict or rejection was read.
void guardaautorizacaopendente(const db::Connection& bnc, const QString& chave, const QString& assinado);
std::optional<QString> autorizacaopendente(const db::Connection& bnc, const QString& chave);
void apagaautorizacaopendente(const db::Connection& bnc, const QString& chave);

// The quote of this code records the note of its products.
void marcanotaprodutos(const db::Connection& bnc7, const QString& orcamento, const QString& numero);

// A service note's batch protocol by hand: recorded on the note of this
// number, or cleared on every service note of the batch that holds it;
// both within the filter. The rows changed.
qint64 gravaprotocolorps(const db::Connection& bnc, const QString& numero, const QString& protocolo,
                         const db::SqlCondition& filtro);
qint64 apagaprotocolorps(const db::Connection& bnc, const QString& protocolo, const db::SqlCondition& filtro);

}  // namespace fiscal
