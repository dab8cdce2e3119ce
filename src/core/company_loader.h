#pragma once
// Loading a company's settings for printing and mail: the company in hand's
// name, id, state, tax regime, capacity certificate, SMTP settings and the
// fifteen letterhead formulas.

#include <QString>

namespace db {
class RecordSet;
}

namespace core {

// Reads the company and mail settings and the letterhead formulas from the
// current row of `empresa` (a row of EMPRESA). A null column leaves its
// value as the company loaded before left it, but for those that get a
// default (name "Empresa", id 0, regime "1", an empty state and certificate).
void lecompanhia(const db::RecordSet& empresa);

// Makes the company with that CNPJ the company in hand for printing and
// mail; false, changing nothing, when no company has it.
bool carregaempresa(const QString& cnpj);

}  // namespace core
