#pragma once
// The receivables reports' staging: the titles a report or a receipt
// prints copied from the live table (mestre1) into the report catalogue's
// work table (mestre2), by statements the server runs from catalog to
// catalog, and the purpose and client filters applied to the copy.

#include <QDate>
#include <QString>

namespace db {
class Connection;
class ProcedureRegistry;
struct SqlCondition;
}  // namespace db

namespace finance {

// The report panel's variants, in the order of its option buttons.
enum class RelatorioReceber { Todas = 0, NaoPagas = 1, Pagas = 2, Fluxo = 3 };

// The procedure that stages a variant's titles, the template that prints
// them and the heading of their period.
struct PeriodoReceber {
  QString procedimento;
  QString modelo;
  QString formula1;
  bool pelopagamento = false;
};
// "Contas Pagas" goes by the payment date unless "Vencimento" is ticked;
// the other variants by the due date. With several companies the
// company's form of the procedure is named (it takes the CNPJ third).
// The cash flow stages no titles and has none.
PeriodoReceber periodoreceber(RelatorioReceber relatorio, bool porvencimento, bool variasempresas, const QString& datainicial,
                              const QString& datafinal);

// The receipt: the stored title of that code (within the company filter)
// copied into the work table, its forty staging columns named on both
// sides. Throws db::DbError.
void copiarecibo(const db::Connection& bnc, const QString& codigo, const db::SqlCondition& filtro);

// Drops from the work table (through bnc3) the titles of another purpose
// or of none, and those of another client or of none; an empty filter
// drops nothing. Throws db::DbError.
void filtracontasreceber(const db::Connection& bnc3, const QString& finalidade, const QString& cliente);

// The period procedures (catalog mestre1: TODAS_DO_PERIODO,
// CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS, CONTAS_PAGAS_VENCIDAS,
// CONTAS_PAGAS_VENCIDAS1 with their company forms TODAS_DO_PERIODO1,
// CONTAS_NAO_PAGAS_VENCIDAS_E_NAO_VENCIDAS1, CONTAS_PAGAS_VENCIDAS2,
// CONTAS_PAGAS_VENCIDAS3), each period covering its whole last day.
void registraprocedimentosreceber(db::ProcedureRegistry& r);

}  // namespace finance
