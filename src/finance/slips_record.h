#pragma once
// The bank slips and trade bills staged for printing: receivables copied
// into the report catalogue's BOLETOS (mestre2) with their client's and
// bank's lines, the receivables staged marked printed, and the fine and
// interest line a slip shows.

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/money.h"

namespace common {
struct IssuingCompany;
}

namespace db {
class Connection;
class ProcedureRegistry;
class RecordSet;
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

// The company the slip form stages for: the one the main menu's company
// question chose, none (every company) when the form opened without it.
QString empresadosboletos(const common::IssuingCompany& e);

// Whether a receivable's code lies between the two texts, and whether one
// is still to print (of one company when `cnpj` is not empty): the checks
// made before staging. Throw db::DbError.
bool hacontasnafaixa(const db::Connection& bnc, const QString& inicial, const QString& final, const QString& cnpj);
bool hapendentes(const db::Connection& bnc, const QString& cnpj);

// The line under a slip's instructions: the fine and the interest per day
// on its document value, each where its rate is given; empty with neither.
QString textomultajuros(db::Money valordoc, const std::optional<double>& multa, const std::optional<double>& mora);

// The corrections typed over the staged slip the record set `boletos`
// stands on (BOLETOS), each a column and its new value, written through the
// record set: a slip another station changed since it was read is refused
// with db::err::RowChanged. Nothing without corrections; a failure throws
// and leaves the record set's row as read.
void corrigeboleto(db::RecordSet& boletos, const std::vector<std::pair<QString, QVariant>>& correcoes);
// Writes the slip's document value in words (VALOR EXTENSO, at most 250
// characters) on the slip `boletos` stands on, as corrigeboleto does.
void gravaextenso(db::RecordSet& boletos);

// gerar_Boletos, gerar_Boletos1, EXCLUI_BANCOS and BLOQUEAR_BOLETOS1
// (mestre1), ENVIAR_BANCOS_P_MESTRE1 (mestre) and Excluir_Boletos
// (mestre2).
void registraprocedimentosboletos(db::ProcedureRegistry& r);

}  // namespace finance
