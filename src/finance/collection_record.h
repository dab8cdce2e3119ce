#pragma once
// What the collection file screen reads and marks: the bank instructions it
// offers, the open receivables of a bank and period listed for a
// remittance file (each listed one marked in `separar`, the mark following
// the user's ticks afterwards), the cash registers of the period, the
// receivables of a range of codes, and the files of the remittance folder.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
}

namespace finance {

// The bank instructions of the two lists, each shown whole; its first two
// characters are its code.
const QStringList& instrucoesbancarias();

// A period of the listings: from its first day at 00:00:00 to its last day
// at 23:59:00, both included, over the issue date or the due date.
struct PeriodoCobranca {
  QDate inicio;
  QDate fim;
  bool pelaemissao = false;  // DATA EMISSAO, else DATA VENCIMENTO
};

// One listed receivable, its cells as the list shows them (dates
// day/month/year with the time only when there is one, amounts as the bare
// number with a decimal comma; a null column is empty).
struct ContaCobranca {
  QString codigo;
  QString emissao;
  QString vencimento;
  QString cliente;
  QString valor;
  QString titulo;
  QString banco;
  QString caixa;
};

// Lists the unpaid receivables of the bank in the period within the company
// filter, by code, and marks them in one transaction: set on each listed
// one, cleared on those without a code. `sorecusadas` keeps
// only those the bank has not answered yet (ocorrencia null) or refused
// ("03"). A receivable without a code is left unmarked and unlisted.
QList<ContaCobranca> listacobranca(const db::Connection& bnc, const QString& banco, const PeriodoCobranca& periodo,
                                   bool sorecusadas, const db::SqlCondition& filtro);

// The distinct cash registers of the bank's receivables, paid or not, whose
// date lies from the first day to the start of the last, within the company
// filter.
QStringList caixasdoperiodo(const db::Connection& bnc, const QString& banco, const PeriodoCobranca& periodo,
                            const db::SqlCondition& filtro);

// Sets or clears the mark of the company's receivable of that code.
void marcacobranca(const db::Connection& bnc, const QString& codigo, bool marcada, const db::SqlCondition& filtro);

// The receivables whose code lies from `inicial` to `final` and that have
// no slip number yet, within the company filter, by code, with the bank of
// the first of them; nothing when none does. Reads only: marcafaixa marks
// them for the file once the screen takes the range.
struct FaixaCobranca {
  QString banco;
  QList<ContaCobranca> contas;
};
std::optional<FaixaCobranca> faixacobranca(const db::Connection& bnc, const QString& inicial, const QString& final_,
                                           const db::SqlCondition& filtro);
void marcafaixa(const db::Connection& bnc, const QString& inicial, const QString& final_, const db::SqlCondition& filtro);

// The files of the remittance folder whose names are plain (letters,
// digits, ".", "_" and "-") and end as the pattern says ("*.*" any,
// "*.rem" those ending ".rem" whatever the case), by name.
QStringList arquivosremessa(const QString& pasta, const QString& padrao);
// The full path of a listed file, or empty when the name is not one of
// them.
QString arquivoremessa(const QString& pasta, const QString& nome);

}  // namespace finance
