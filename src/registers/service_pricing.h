#pragma once
// Service pricing of a quote, counter-sale or note line: the services
// ticked on the item, kept as their abbreviations joined by "/" in
// textoaux, their running price in custoservicos and, for the first
// service, its cost in the form's cost box M(7).

#include <QString>
#include <optional>

#include "platform/db/money.h"
#include "platform/db/sql_condition.h"

class QLineEdit;

namespace db {
class Connection;
}

namespace registers {

// A tick or untick of a service box of the form activated last. modo: 0 a
// box unticked, 5 the new-item box ticked, any other a service box ticked;
// tipo: the position of the kind's abbreviation in [TIPOS DE SERVICOS]
// (1, 3, 5, 7, 9, 11; 0 with mode 5). The line's product code is read from
// codigo. Abbreviations are whole "/"-separated tokens, compared without
// regard to case. Throws on a database error, a missing control of the
// form or a cost box that holds no number. comcusto is false on a form
// whose M(7) is no cost box (the note form's is the line's ICMS rate): the
// kind's cost is then left out.
void VERIFICA(int modo, int tipo, const QLineEdit& codigo, bool comcusto = true);

// Removes the service `abreviatura` from textoaux, the first token equal
// to it, and takes its price `custo` off the running price. The two
// patterns with "/" name the same token and are accepted for the callers'
// sake.
void retiraabreviatura(const QString& comBarraDepois, const QString& comBarraAntes, const QString& abreviatura, int,
                       const QString&, db::Money custo);

// The description with its recharge wording as maintenance wording: the
// first of "RECARGA", "REC ", "REC/", "/REC" found (without regard to
// case) is replaced, once, by "MANUTENÇÃO", "MAN ", "MAN/", "/MAN".
QString trocarecarga(const QString& texto);

// The next code of a register: the highest number in `coluna` of the rows
// of `tabela` that meet `onde`, plus one (1 for none). Runs inside the
// caller's transaction, which writes the new row, so two stations never get
// the same code. Nothing when the connection is closed.
std::optional<qint64> geraproximonumero(const db::Connection& conexao, const QString& tabela, const QString& coluna,
                                        const db::SqlCondition& onde = {});

}  // namespace registers
