#pragma once
// The generic record search that the registers share: what a register
// asks for, the condition a typed value makes on one column, and the
// column order kept per register.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/db/sql_condition.h"

namespace db {
class Connection;
struct ColumnDef;
struct TableDef;
}  // namespace db

namespace security {

// Set by a register before it shows "pesquisa". The table is named by
// catalog and name and must be declared in the program's schema; its first
// column is the key the search hands back in codigoselecionado.
struct PedidoPesquisa {
  QString catalogo;
  QString tabela;
  // The opening condition, without WHERE (e.g. "[CODIGO DO CLIENTE] = ?"
  // with "" to open on an empty grid); empty for every row.
  db::SqlCondition abertura;
  // The register's own deletion of a record by its key, with its checks
  // and within the company in hand; without it the row is deleted from the
  // table by its key within the search's company condition. A refusal
  // throws, and the row stays.
  std::function<void(const QVariant& chave)> excluir;
  // The register's own change of one column of a record; without it the
  // grid cannot be edited.
  std::function<void(const QVariant& chave, const QString& coluna, const QVariant& valor)> alterar;
};

PedidoPesquisa& pedidopesquisa();
void resetPedidopesquisa();

// Deletes the record of the declared table whose first column holds
// `chave`, within `empresa` (the search's company condition, " AND [cnpj]
// = ?", empty for none): the deletion of a register that names none of
// its own.
void excluipelachave(const db::Connection& conn, const db::TableDef& tabela, const QVariant& chave,
                     const db::SqlCondition& empresa);

// The conditions of the search, in the order of the list.
enum class Criterio { IniciandoCom, QueContenha, DiferenteDe, MenorQue, MaiorQue };
QStringList criterios();

// What a typed value does on a column.
struct Busca {
  enum Resultado { Condicao, Mensagem, Nada } resultado = Nada;
  db::SqlCondition condicao;  // "[campo] >= ?"..., without WHERE
  QString mensagem;
};

// The condition of `valor` on the column, by the column's type: dates as
// day/month/year (the whole day), numbers as typed (comma or point), texts
// as typed; the value is always bound. Date values are normalised in
// place as the date box shows them. Flags cannot be searched; a value that
// is no number on a numeric column says so.
Busca montabusca(const db::ColumnDef& campo, Criterio criterio, QString& valor);

// The saved column order of a register: documentos/<register>.txt in the
// data folder, one line of bracketed names in Windows-1252.
QString arquivoordem(const QString& chamador);
// The saved names, when every one is a column of the table; nothing
// otherwise (a missing or unusable file means every column).
std::optional<QStringList> leordem(const QString& chamador, const db::TableDef& tabela);
// Writes the order (names in upper case); false when it could not.
bool gravaordem(const QString& chamador, const QStringList& colunas);
bool apagaordem(const QString& chamador);

}  // namespace security
