#pragma once
// The report catalogue's data apart from its form: the data sets a user
// may report on (TABELA RELAT), the register of their reports (RELATORIOS)
// and the columns of a data set's table that the conditions offer.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "reports/condicoes.h"

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace reports {

// A data set: the table its reports print and the catalog holding it.
struct ConjuntoDados {
  QString tabela;
  QString banco;
};

// The data sets' shown names, in their order.
QStringList conjuntos(const db::Connection& bnc3);
// The data set shown under that name; nullopt when none is.
std::optional<ConjuntoDados> conjunto(const db::Connection& bnc3, const QString& natela);
// The table of the data set shown under that name: the key the register
// keeps its rows under. A name no data set shows (an empty one included)
// stands for itself.
QString tabeladoconjunto(const db::Connection& bnc3, const QString& natela);

// The descriptions of a table's registered reports in order of template
// name: a report's place in this list is its position for the staging.
QStringList descricoesregistradas(const db::Connection& bnc3, const QString& tabela);

// The template of a table's report of that description (the first by
// template name when several share it).
struct ModeloRegistrado {
  bool registrado = false;  // a register row has that description
  bool disponivel = false;  // and names a template
  QString nome;
};
ModeloRegistrado modeloregistrado(const db::Connection& bnc3, const QString& tabela, const QString& descricao);

// A row of the register.
struct RelatorioRegistrado {
  QString tabela;
  QString descricao;
  QString nome;  // the template name
};

// The register rows of a table (the rows without a table for an empty
// one), in order of table and template name, into the panel's grid.
void mostraregistros(db::DataControl& grade, const QString& tabela);
// The rows without a table, at most 200: the grid as the panel opens.
void mostrasemtabela(db::DataControl& grade);

enum class RecusaRegistro { Nenhuma, SemDireito, NomeInvalido };

// Saves a register row in one transaction on bnc3: the template name is
// kept trimmed and in upper case, and a row with the same three values is
// rewritten instead of added. Refused, with nothing written, without the
// right to save or for a name that is no template name (the name becomes
// a template's file name). `auditoria` runs inside the transaction with
// the row as saved.
RecusaRegistro gravarelatorio(const db::Connection& bnc3, const RelatorioRegistrado& relatorio, bool podegravar,
                              const std::function<void(const RelatorioRegistrado&)>& auditoria);
// Deletes row `linha` of the register rows a grid shows; the row deleted,
// nullopt when there is no such row.
std::optional<RelatorioRegistrado> excluiregistro(db::RecordSet& registros, int linha);

// A column of a data set's table.
struct ColunaConjunto {
  QString nome;
  TipoColuna tipo = TipoColuna::Texto;
  int tamanho = 0;  // the declared size of a text column
};

// The key of the connection set whose catalog is `catalogo`; empty when
// no key has it.
QString chavedocatalogo(const QString& catalogo);
// Opens `rs` (the program's scratch record set) without rows on the table
// through the key's connection and gives its columns in table order, each
// with the kind its declaration gives (text when undeclared). No key, or a
// name holding "]", leaves rs closed and gives no column; a table that
// cannot be read throws.
std::vector<ColunaConjunto> abrecolunas(db::RecordSet& rs, const QString& chave, const QString& tabela);

}  // namespace reports
