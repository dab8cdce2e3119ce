#pragma once
// Staging of the cash flow of a period, which the report catalogue prints,
// and the warning of a staging step that failed.

#include <QString>
#include <exception>
#include <optional>

namespace db {
class Connection;
}

namespace common {

// Asks the cash register's number ("informe o Número do caixa!!") and keeps
// it in resposta. Nothing for a cancelled or non-numeric answer, and for
// register 0, which is told ("Caixa zero não Existe!!").
std::optional<qint16> pedecaixa();

// Stages the cash flow of the register over the period (day/month/year
// texts) through bnc (mestre1). False for a failed step, which is told and
// stages nothing.
bool preparafluxocaixa(const db::Connection& bnc, const QString& inicial, const QString& final, qint16 caixa);

// A staging step's failure: "erro numero: N-text", the error's number and
// what failed, with " na linha L" for a line above 0.
void avisaerrodepreparacao(const std::exception& erro, int linha = 0);

}  // namespace common
