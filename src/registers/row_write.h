#pragma once
// A register's row written whole by its code: a new row, or over the row
// that has the code, in one transaction.

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace registers {

// Each column with its value; an invalid QVariant is a box that held no
// number: the column keeps what it has on an existing row and gets no
// value on a new one. `chave` names the code column, which is among them.
using Colunas = std::vector<std::pair<QString, QVariant>>;
void gravapelocodigo(const db::Connection& bnc, const QString& tabela, const QString& chave, const QVariant& codigo,
                     const Colunas& colunas);

// "[a], [b], [c]", or joined by another separator.
QString listacolunas(const QStringList& nomes, const QString& separador = QStringLiteral(", "));

}  // namespace registers
