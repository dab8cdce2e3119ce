/*
 * Reads and edits the two catalogue tables and describes the columns of a data set's table. A
 * shown name leads through tabeladoconjunto to the table name under which the register's rows are
 * listed, looked up and saved. For the columns, conjunto gives the catalog, chavedocatalogo turns
 * it into a connection key, and abrecolunas opens the table through that key. Several reads go by
 * column position, so they depend on the column order of the declared tables.
 */
#include "reports/catalogue_record.h"

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/report/report.h"

namespace reports {

namespace {

// Shared by the list of descriptions, the template lookup and the grid, so they agree on which
// report comes first. Within one table the template name alone decides the order.
const QString kOrdem = QStringLiteral(" ORDER BY TABELA, [NOME DO RELATORIO]");

TipoColuna tipode(db::ColumnType t) {
  switch (t) {
    case db::ColumnType::Memo:
      return TipoColuna::Memo;
    case db::ColumnType::Int16:
    case db::ColumnType::Int32:
    case db::ColumnType::Int64:
    case db::ColumnType::Identity:
      return TipoColuna::Inteiro;
    case db::ColumnType::Double:
      return TipoColuna::Duplo;
    case db::ColumnType::Money:
      return TipoColuna::Moeda;
    case db::ColumnType::Bool:
      return TipoColuna::Booleano;
    case db::ColumnType::Date:
    case db::ColumnType::DateTime:
      return TipoColuna::DataHora;
    case db::ColumnType::Text:
      return TipoColuna::Texto;
  }
  // Reached only by a value outside the cases above, which is then treated as text.
  return TipoColuna::Texto;
}

QStringList primeiracoluna(db::RecordSet rs) {
  QStringList r;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) r << rs[0].text();
  return r;
}

}  // namespace

QStringList conjuntos(const db::Connection& bnc3) {
  // Only the first column is kept, so [NA TELA] has to stay the first one declared in the table.
  return primeiracoluna(bnc3.query(QStringLiteral("SELECT * FROM [TABELA RELAT] ORDER BY [NA TELA]")));
}

std::optional<ConjuntoDados> conjunto(const db::Connection& bnc3, const QString& natela) {
  db::RecordSet rs = bnc3.query(QStringLiteral("SELECT TABELA, BANCO FROM [TABELA RELAT] WHERE [NA TELA] = ?"), {natela});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  return ConjuntoDados{rs[0].text(), rs[1].text()};
}

// The shown name "CONTAS A PAGAR" gives the table "CONTAS PAGAR"; passing "CONTAS PAGAR", which no
// data set shows, gives it back unchanged.
QString tabeladoconjunto(const db::Connection& bnc3, const QString& natela) {
  if (natela.isEmpty()) return natela;
  const QVariant t = bnc3.scalar(QStringLiteral("SELECT TABELA FROM [TABELA RELAT] WHERE [NA TELA] = ?"), {natela});
  return t.isNull() ? natela : db::toText(t);
}

// Rows are not merged: a description registered with two templates appears twice, and each entry
// takes up a position.
QStringList descricoesregistradas(const db::Connection& bnc3, const QString& tabela) {
  return primeiracoluna(
      bnc3.query(QStringLiteral("SELECT [DESCRICAO DO RELATORIO] FROM RELATORIOS WHERE TABELA = ?") + kOrdem, {tabela}));
}

ModeloRegistrado modeloregistrado(const db::Connection& bnc3, const QString& tabela, const QString& descricao) {
  db::RecordSet rs =
      bnc3.query(QStringLiteral("SELECT [NOME DO RELATORIO] FROM RELATORIOS WHERE TABELA = ? AND [DESCRICAO DO RELATORIO] = ?") +
                     kOrdem + QStringLiteral(" LIMIT 1"),
                 {tabela, descricao});
  ModeloRegistrado m;
  // No row leaves both flags false; a row with a null template name sets registrado alone.
  if (rs.count() == 0) return m;
  rs.moveFirst();
  m.registrado = true;
  m.disponivel = !rs[0].isNull();
  m.nome = rs[0].text();
  return m;
}

void mostraregistros(db::DataControl& grade, const QString& tabela) {
  grade.setRecordSource(QStringLiteral("SELECT * FROM RELATORIOS WHERE TABELA = ?") + kOrdem, {tabela});
  grade.refresh();
}

void mostrasemtabela(db::DataControl& grade) {
  grade.setRecordSource(QStringLiteral("SELECT * FROM RELATORIOS WHERE TABELA = ''") + kOrdem + QStringLiteral(" LIMIT 200"));
  grade.refresh();
}

// The three values are the row's whole identity, so saving with another description or template
// adds a row and leaves the earlier one in place. Both refusals return before the transaction
// begins, the missing right ahead of the invalid name.
RecusaRegistro gravarelatorio(const db::Connection& bnc3, const RelatorioRegistrado& relatorio, bool podegravar,
                              const std::function<void(const RelatorioRegistrado&)>& auditoria) {
  RelatorioRegistrado r = relatorio;
  // Done before the turn and the lookup, so " cc0001 " and "CC0001" wait for the same turn and
  // find the same row.
  r.nome = r.nome.trimmed().toUpper();
  if (!podegravar) return RecusaRegistro::SemDireito;
  if (!report::isValidTemplateName(r.nome)) return RecusaRegistro::NomeInvalido;
  db::Transaction tx(bnc3.database());
  // The row's turn: a station registering the same row waits, then finds it.
  db::takeKeyTurn(bnc3, QStringLiteral("RELATORIOS"), {r.tabela, r.descricao, r.nome});
  db::RecordSet rs;
  rs.open(
      bnc3,
      QStringLiteral("SELECT * FROM RELATORIOS WHERE TABELA = ? AND [DESCRICAO DO RELATORIO] = ? AND [NOME DO RELATORIO] = ?"),
      {r.tabela, r.descricao, r.nome});
  if (rs.count() == 0)
    rs.addNew();
  else
    rs.moveFirst();
  rs.set(QStringLiteral("TABELA"), r.tabela);
  rs.set(QStringLiteral("DESCRICAO DO RELATORIO"), r.descricao);
  rs.set(QStringLiteral("NOME DO RELATORIO"), r.nome);
  rs.update();
  // Runs before the commit, so an exception thrown here keeps the row from being committed. An
  // empty function is skipped.
  if (auditoria) auditoria(r);
  tx.commit();
  return RecusaRegistro::Nenhuma;
}

std::optional<RelatorioRegistrado> excluiregistro(db::RecordSet& registros, int linha) {
  // Rows count from zero: with three rows, 0 to 2 are accepted.
  if (!registros.isOpen() || linha < 0 || linha >= registros.count()) return std::nullopt;
  registros.setBookmark(linha);
  // The values are copied out before the removal, while the record set still stands on the row.
  RelatorioRegistrado r{registros[0].text(), registros[1].text(), registros[2].text()};
  registros.remove();
  return r;
}

// Keys are tried in the order listed, so the first wins when two share a catalog. has() comes
// before get() so that only connections that are set are asked for their catalog, and case is
// ignored: "MESTRE1" matches "mestre1".
QString chavedocatalogo(const QString& catalogo) {
  namespace k = common::chave;
  for (const QString& chave :
       {k::BNC, k::BNC1, k::BNC2, k::BNC3, k::BNC4, k::BNC5, k::BNC6, k::BNC7, k::BANCMAIL, k::BANCSENHA}) {
    if (db::connections().has(chave) && db::connections().get(chave).catalog().compare(catalogo, Qt::CaseInsensitive) == 0)
      return chave;
  }
  return {};
}

std::vector<ColunaConjunto> abrecolunas(db::RecordSet& rs, const QString& chave, const QString& tabela) {
  std::vector<ColunaConjunto> colunas;
  // Closed before the checks, so the early return leaves no earlier table open in the caller's
  // record set.
  rs.close();
  // The table name becomes part of the statement's text between brackets, where a "]" would end it
  // early.
  if (chave.isEmpty() || tabela.contains(u']')) return colunas;
  const db::Connection& conn = db::connections().get(chave);
  rs.open(conn, QStringLiteral("SELECT * FROM [%1] LIMIT 0").arg(tabela));
  // The declaration says what each column holds; the result set names them.
  const db::TableDef* def = db::schema().find(conn.catalog(), tabela);
  for (int i = 0; i < rs.fieldCount(); ++i) {
    // An undeclared table has no definition at all, so each of its columns falls to the text kind
    // with size 0, as does a single undeclared column of a declared table.
    const db::ColumnDef* d = def ? def->column(rs.fieldName(i)) : nullptr;
    if (d)
      colunas.push_back({d->name, tipode(d->type), d->length});
    else
      colunas.push_back({rs.fieldName(i), TipoColuna::Texto, 0});
  }
  return colunas;
}

}  // namespace reports
