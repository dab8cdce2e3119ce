#pragma once
// The bank slips and trade bills staged for printing: receivables copied
// into the report catalogue's BOLETOS (mestre2) with their client's and
// bank's lines, the receivables staged marked printed, and the fine and
// interest line a slip shows.

#include <QString>
#include <optional>

#include "platform/db/money.h"

namespace db {
class Connection;
class ProcedureRegistry;
}  // namespace db

namespace finance {

// Stages into BOLETOS (emptied first) the receivables whose code lies
// between the two texts, both included, that have a client and a bank
// (of the bank register itself: the range needs no copy made first); of
// one company when `cnpj` is not empty. The rates come from the settings row MULTAS. Returns the
// number of slips staged. Throws db::DbError.
int geraboletos(const db::Connection& bnc, const QString& inicial, const QString& final, const QString& cnpj);

// "Separar Pendentes": the same for every receivable not yet printed, with
// the banks of mestre1's copy of the register, of one company when `cnpj`
// is not empty (BLOQUEAR_BOLETOS1 then marks those
// staged printed). Returns the number of slips staged. Throws db::DbError.
int separapendentes(const db::Connection& bnc, const QString& cnpj);

// Whether a receivable's code lies between the two texts (any company),
// and whether one is still to print (of one company when `cnpj` is not
// empty): the checks made before staging. Throw db::DbError.
bool hacontasnafaixa(const db::Connection& bnc, const QString& inicial, const QString& final);
bool hapendentes(const db::Connection& bnc, const QString& cnpj);

// The line under a slip's instructions: the fine and the interest per day
// on its document value, each where its rate is given; empty with neither.
QString textomultajuros(db::Money valordoc, const std::optional<double>& multa, const std::optional<double>& mora);

// gerar_Boletos, gerar_Boletos1, EXCLUI_BANCOS and BLOQUEAR_BOLETOS1
// (mestre1), ENVIAR_BANCOS_P_MESTRE1 (mestre) and Excluir_Boletos
// (mestre2).
void registraprocedimentosboletos(db::ProcedureRegistry& r);

}  // namespace finance
