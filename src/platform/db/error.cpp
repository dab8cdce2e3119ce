/*
 * Turns what SQLite and PostgreSQL report into the program's error numbers and the Portuguese
 * texts its users read. A failure can be sorted in two ways: the houseRefusal functions pick out
 * duplicate keys and the refusals of the program's own rules, and the failureText functions word
 * the remaining kinds, taking a number from the numberFor functions and a sentence from `worded`.
 * Both ways look names up in the declared schema, so that a text shows a table or column as the
 * program spells it. The texts about conflicts and lost connections also serve as identities: they
 * are recognised later by number and exact wording. Refused connections have wordings of their
 * own, chosen from libpq's text.
 */
#include "platform/db/error.h"

#include <sqlite3.h>

#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "platform/db/connect_refusal.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace db {

DbError::DbError(int number, QString text, QString sql, Kind kind, QString serverText)
    : platform::NumberedError(number, std::move(text)), sql_(std::move(sql)), kind_(kind), serverText_(std::move(serverText)) {}

namespace {

// The declared table of a lower-case name (any catalog): its name as the
// program writes it; the lower-case name when no area declares it. Of two
// catalogs' tables of one name, the one that has the key's columns
// (lower-case) when given.
const TableDef* declaredByName(const QString& lowerName, const QStringList& columns = {}) {
  // The first table of the name is kept as a fallback for when none has all the columns. With no
  // columns given, all_of over an empty range is true, so that first table is returned at once.
  // The result is null when no declared table has the name, and callers then use the name they
  // already hold.
  const TableDef* first = nullptr;
  for (const TableDef* t : schema().tables()) {
    if (t->name.toLower() != lowerName) continue;
    if (!first) first = t;
    // Only the declared name is lowered here, so `columns` must already be in lower case or
    // nothing matches.
    const bool all = std::all_of(columns.begin(), columns.end(), [t](const QString& c) {
      return std::any_of(t->columns.begin(), t->columns.end(), [&c](const ColumnDef& d) { return d.name.toLower() == c; });
    });
    if (all) return t;
  }
  return first;
}

// The declared spelling of a table's column named in lower case.
QString declaredColumn(const TableDef* t, const QString& lowerName) {
  // With no declared table, or a column it does not declare, the lower-case name comes back
  // unchanged, so callers need not test for null first.
  if (t)
    for (const ColumnDef& c : t->columns)
      if (c.name.toLower() == lowerName) return c.name;
  return lowerName;
}

// Words a duplicate key from whatever is known. `values` may be shorter than `columns` or empty,
// and a column without a value is then only named: codigo with EX000 gives " (codigo = EX000)",
// and without a value " (codigo)". A null `t` falls back to `tableName` and lower-case columns.
QString duplicateText(const TableDef* t, const QString& tableName, const QStringList& columns, const QStringList& values) {
  QStringList key;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    // The twins' mark the key's index may hold is the layer's own.
    if (isHiddenColumn(columns.at(i))) continue;
    const QString c = declaredColumn(t, columns.at(i));
    // The index runs over the full column list, hidden ones included, so a skipped column does not
    // shift the values of those after it. The two-argument form of arg fills both places in one
    // pass, so a "%1" inside a key's value stays as it is.
    key << (i < values.size() ? QStringLiteral("%1 = %2").arg(c, values.at(i)) : c);
  }
  const QString table = t ? t->name : tableName;
  // Pairs whose values hold ", " are told apart by "; ".
  const bool commas = std::any_of(values.begin(), values.end(), [](const QString& v) { return v.contains(QStringLiteral(", ")); });
  // When each column was hidden or none was found, `which` stays empty and the sentence reads on
  // without a parenthesis.
  const QString which = key.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(key.join(commas ? QStringLiteral("; ") : QStringLiteral(", ")));
  return QStringLiteral("Já existe em %1 um registro com esta chave%2: ele foi gravado enquanto esta gravação era feita, por "
                        "outra estação ou por outra tela desta. Nada foi gravado: confira o registro gravado e, se for o caso, "
                        "grave de novo.")
      .arg(table, which);
}

// The server lists a key's values joined by ", " (Key (a, b)=(x, y)), and a
// text value may hold ", " itself: the list is cut into one value per
// column where only a text column's value takes a separator, and where two
// ways are left, the way whose texts are among the statement's values. No
// values where that still leaves two ways: the columns are named without
// them rather than paired with another's value.
QStringList keyValues(const TableDef* t, const QStringList& columns, const QString& list, const QStringList& bound) {
  // For columns nome and codigo and the list "Silva, Ana, 7" there are three parts for two
  // columns. If codigo is a number it can take one part only, which leaves the single way "Silva,
  // Ana" and "7". If both are text, "Silva" with "Ana, 7" is possible too, and the statement's
  // values must decide.
  const QStringList parts = list.split(QStringLiteral(", "));
  const qsizetype n = columns.size();
  // Fewer parts than columns cannot be paired at all, while an equal number leaves one part for
  // each column and needs no search.
  if (n == 0 || parts.size() < n) return {};
  if (parts.size() == n) return parts;
  // A column that is not found, or whose table is unknown, counts as text: it may then take
  // several parts, so no possible way is ruled out on a guess.
  const auto textual = [t](const QString& column) {
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return !c || c->type == ColumnType::Text || c->type == ColumnType::Memo;
  };
  // `take` is one buffer for the whole search. Each depth of the recursion overwrites its own
  // column's slot, and a way is read from it only once the last column has been set.
  std::vector<QStringList> ways;
  // Each way: how many parts each column takes, in order.
  std::vector<qsizetype> take(size_t(n), 1);
  // Tries each share of parts for `column`, starting at part `from`, and recurses for the next
  // column. It is a std::function because a lambda held in `auto` could not name itself in its own
  // body.
  const std::function<void(qsizetype, qsizetype)> place = [&](qsizetype column, qsizetype from) {
    if (column == n - 1) {
      // The last column has no choice: it must take all that is left, so the way is dropped when
      // nothing is left or when several parts would fall to a column that is not text.
      const qsizetype left = parts.size() - from;
      if (left < 1 || (left > 1 && !textual(columns.at(column)))) return;
      take[size_t(column)] = left;
      QStringList way;
      qsizetype at = 0;
      for (qsizetype c = 0; c < n; ++c) {
        way << parts.mid(at, take[size_t(c)]).join(QStringLiteral(", "));
        at += take[size_t(c)];
      }
      ways.push_back(way);
      return;
    }
    // Leaves at least one part for each later column. With 5 parts, 3 columns and the first column
    // at part 0, that is 5 - 0 - 2 = 3 parts at most.
    const qsizetype most = textual(columns.at(column)) ? parts.size() - from - (n - 1 - column) : 1;
    // The search stops at 64 ways, because their number grows combinatorially with several text
    // columns and many separators.
    for (qsizetype k = 1; k <= most && ways.size() < 64; ++k) {
      take[size_t(column)] = k;
      place(column + 1, from + k);
    }
  };
  place(0, 0);
  if (ways.size() > 1) {
    // A way stays when each of its text values that holds a separator equals one of the
    // statement's values, letter case aside. In the example above, bound values "Silva, Ana" and
    // "7" reject "Ana, 7" and keep the other way. Values without a separator are not compared.
    std::vector<QStringList> given;
    for (const QStringList& way : ways) {
      bool all = true;
      for (qsizetype c = 0; c < n && all; ++c)
        if (textual(columns.at(c)) && way.at(c).contains(QStringLiteral(", ")))
          all = std::any_of(bound.begin(), bound.end(), [&](const QString& b) { return b.compare(way.at(c), Qt::CaseInsensitive) == 0; });
      if (all) given.push_back(way);
    }
    ways = std::move(given);
  }
  // No way left counts the same as several: the caller gets an empty list and names the columns
  // alone.
  return ways.size() == 1 ? ways.front() : QStringList{};
}

}  // namespace

// Works on the extended result code, as the primary code is the same for all constraint failures.
// Function and foreign key refusals pass the driver's text on untouched, so that text is what the
// user reads. A default result means that the failure is not one of these kinds.
HouseRefusal houseRefusalSqlite(int extendedCode, const QString& driverText) {
  if (extendedCode == SQLITE_CONSTRAINT_FUNCTION) return {DbError::Kind::NamedRow, driverText};
  if (extendedCode == SQLITE_CONSTRAINT_FOREIGNKEY) return {DbError::Kind::MissingName, driverText};
  // Only the final-row triggers' own texts: any other trigger's is worded
  // as a refusal of the database (failureTextSqlite).
  if (extendedCode == SQLITE_CONSTRAINT_TRIGGER) {
    // The comparison is exact: the text a trigger raises must be the very string finalRowRefusal
    // gives for some declared table with final rows. A change to one without the other would turn
    // the refusal into a general trigger failure.
    const auto& tables = schema().tables();
    if (std::any_of(tables.begin(), tables.end(), [&](const TableDef* t) { return t->hasFinalRows() && finalRowRefusal(*t) == driverText; }))
      return {DbError::Kind::FinalRow, driverText};
    return {};
  }
  if (extendedCode != SQLITE_CONSTRAINT_UNIQUE && extendedCode != SQLITE_CONSTRAINT_PRIMARYKEY) return {};
  // "UNIQUE constraint failed: materiais.codigo, materiais.cnpj"
  QString tableName;
  QStringList columns;
  // Without a colon indexOf gives -1 and the whole text is cut up. For the text above, the parts
  // are materiais.codigo and materiais.cnpj, which give the table materiais and the columns codigo
  // and cnpj; a part without a dot is skipped.
  const qsizetype colon = driverText.indexOf(u':');
  for (const QString& part : driverText.mid(colon + 1).split(u',', Qt::SkipEmptyParts)) {
    const QString p = part.trimmed();
    const qsizetype dot = p.lastIndexOf(u'.');
    if (dot < 0) continue;
    tableName = p.left(dot).toLower();
    columns << p.mid(dot + 1).toLower();
  }
  // SQLite's text names the columns but not their values, so the value list is empty and the
  // message shows column names alone.
  return {DbError::Kind::DuplicateKey, duplicateText(declaredByName(tableName, columns), tableName, columns, {})};
}

// `bound` holds the statement's values; they serve only to tell apart key values that contain the
// server's own separator. As on SQLite, a default result means that the failure is not one of
// these kinds.
HouseRefusal houseRefusalPostgres(const QString& sqlState, const QString& driverText, const QStringList& bound) {
  if (sqlState == QLatin1String(FinalRowState) || sqlState == QLatin1String(NamedRowState) ||
      sqlState == QLatin1String(MissingNameState)) {
    // The trigger's text, without the driver's "ERROR:" and context lines.
    QString text = driverText.section(u'\n', 0, 0).trimmed();
    // "ERROR:" is six characters long, and the second trim removes the spaces that follow it. Only
    // the first line of the text is kept, so a trigger's message has to fit on one line to reach
    // the user whole.
    if (text.startsWith(QLatin1String("ERROR:"))) text = text.mid(6).trimmed();
    return {sqlState == QLatin1String(FinalRowState)   ? DbError::Kind::FinalRow
            : sqlState == QLatin1String(NamedRowState) ? DbError::Kind::NamedRow
                                                       : DbError::Kind::MissingName,
            text};
  }
  // 23505 is the SQLSTATE of a unique violation; other integrity failures are left to
  // failureTextPostgres.
  if (sqlState != QLatin1String("23505")) return {};
  // duplicate key value violates unique constraint "materiais unico codigo"
  // DETAIL:  Key (codigo)=(EX000) already exists.
  static const QRegularExpression index(QStringLiteral("unique constraint \"([^\"]+)\""));
  // The value group is greedy up to the last ") already exists", so a value with parentheses of
  // its own is taken whole: Key (nome)=(Cabo (10 m)) already exists gives "Cabo (10 m)".
  static const QRegularExpression detail(QStringLiteral("Key \\((.*)\\)=\\((.*)\\) already exists"));
  const QString name = index.match(driverText).captured(1);
  const TableDef* t = nullptr;
  QString tableName = name;
  QStringList columns;
  if (name.endsWith(QLatin1String("_pkey"))) {
    // "_pkey" is the ending PostgreSQL gives a primary key's index by default, and chopping its
    // five characters leaves the table. The declared row key stands in for the columns in case the
    // text has no DETAIL line.
    tableName = name.chopped(5);
    t = declaredByName(tableName);
    if (t)
      for (const QString& c : t->rowKey()) columns << c.toLower();
  } else if (const qsizetype at = name.indexOf(QLatin1String(" unico ")); at > 0) {
    // A unique index of this form carries its table before " unico ", so "materiais unico codigo"
    // gives materiais. An index named in neither form leaves its whole name as the table's.
    tableName = name.left(at);
    t = declaredByName(tableName);
  }
  QStringList values;
  if (const QRegularExpressionMatch m = detail.match(driverText); m.hasMatch()) {
    // The server's own column list replaces the one taken from the declaration, so that the values
    // read next pair with the columns in the server's order.
    columns.clear();
    for (const QString& c : m.captured(1).split(QStringLiteral(", "))) columns << c.trimmed().remove(u'"').toLower();
    // With the columns known, the table is looked up again, because two catalogs may declare one
    // name and the first lookup takes the first of them. A table already found through its primary
    // key is kept.
    if (!t || !name.endsWith(QLatin1String("_pkey"))) t = declaredByName(tableName, columns);
    values = keyValues(t, columns, m.captured(2), bound);
  }
  return {DbError::Kind::DuplicateKey, duplicateText(t, tableName, columns, values)};
}

// isConflict compares against this function's result, so the wording can change here without
// breaking the recognition, but an error raised with a copy of the text would not be recognised.
QString conflictText() {
  return QStringLiteral("Outra estação gravava os mesmos registros ao mesmo tempo que esta: nada foi gravado. Grave de novo.");
}

// The number alone is not enough: FileInUse also stands for a database that stayed locked by
// another station, which gets a different text.
bool isConflict(int number, const QString& description) { return number == err::FileInUse && description == conflictText(); }

// For a write known not to have been kept, so the user may save again at once. The two texts that
// follow are for an unknown outcome and ask the user to check first, since saving again could
// store the work twice.
QString lostWriteText() {
  return QStringLiteral("A conexão com o servidor de banco de dados caiu durante a gravação e ela não pôde ser "
                        "repetida: nada foi gravado. Grave de novo.");
}

QString lostStatementText() {
  return QStringLiteral("A conexão com o servidor de banco de dados caiu durante a gravação e foi refeita: não se sabe se a "
                        "gravação foi feita. Confira se ela foi feita antes de gravar de novo.");
}

QString lostCommitText() {
  return QStringLiteral("A conexão com o servidor de banco de dados caiu quando a gravação era concluída, antes da resposta "
                        "do servidor: não se sabe se ela foi feita. Confira se ela foi feita antes de gravar de novo.");
}

// Each sentence is the same opening followed by its own punctuation and advice. NotCommitted may
// promise that nothing was saved; Unknown must not, as the write had already been sent.
QString unreachableText(LostWrite w) {
  const QString naoresponde = QStringLiteral("O servidor de banco de dados não responde");
  switch (w) {
    // Leaves the switch for the return at the end, which also serves a value outside the
    // enumeration.
    case LostWrite::None:
      break;
    case LostWrite::NotCommitted:
      return naoresponde + QStringLiteral(": a gravação em curso não foi concluída e nada dela foi gravado. Confira se o "
                                          "servidor está ligado e a rede funcionando, e grave de novo quando ele responder: "
                                          "o que está na tela não se perdeu.");
    case LostWrite::Unknown:
      return naoresponde + QStringLiteral(", e a conexão caiu depois que a gravação foi enviada: não se sabe se ela foi feita. "
                                          "Quando o servidor voltar a responder, confira se ela foi feita antes de gravar de "
                                          "novo.");
  }
  return naoresponde + QStringLiteral(": nada foi gravado. Confira se o servidor está ligado e a rede funcionando, e tente de "
                                      "novo.");
}

QString lostSharedTablesText() {
  return QStringLiteral("A conexão com o servidor de banco de dados caiu enquanto esta estação usava as tabelas de "
                        "trabalho compartilhadas e foi refeita: a operação foi interrompida, para que os dados de "
                        "outra estação não se misturem aos desta. Faça-a de novo.");
}

bool isLostConnection(int number, const QString& description) {
  // GeneralFailure has many causes, so the number only rules out other errors cheaply and the
  // exact text decides.
  if (number != err::GeneralFailure) return false;
  // The enumerators are listed by hand: a value added to LostWrite with a wording of its own must
  // be added here too, or its text would go through supportNotice as an unexpected error.
  for (const LostWrite w : {LostWrite::None, LostWrite::NotCommitted, LostWrite::Unknown})
    if (description == unreachableText(w)) return true;
  return description == lostWriteText() || description == lostStatementText() || description == lostCommitText() ||
         description == lostSharedTablesText();
}

bool isToldAsItStands(int number, const QString& description) {
  return isConflict(number, description) || isLostConnection(number, description);
}

QString supportNotice(int number, const QString& description, int step) {
  // Conflicts and lost connections already tell the user what to do, so they are shown without the
  // request to call support. For other errors the step's number fills both places marked %3.
  if (isToldAsItStands(number, description)) return description;
  return QStringLiteral("Erro : %1 - %2 na linha: %3 Entre em contato com o suporte e informe o Número desta linha %3")
      .arg(number)
      .arg(description)
      .arg(step);
}

namespace {

// A quoted or bare name, its quotes and catalog dropped, in lower case.
QString bareName(QString name) {
  // Works on its own copy. "mestre1"."materiais" and mestre1.materiais both give materiais, while
  // a single quoted name that contains a dot keeps it, because the dot is then part of the name.
  name = name.trimmed();
  if (const qsizetype dot = name.lastIndexOf(QLatin1String("\".\"")); dot >= 0) name = name.mid(dot + 2);
  else if (!name.startsWith(u'"')) name = name.section(u'.', -1);
  name.remove(u'"');
  return name.toLower();
}

// The table a statement writes (INSERT INTO, UPDATE, DELETE FROM), lower case; empty for any other statement.
QString writtenTable(const QString& sql) {
  // Anchored at the start of the statement, with an optional OR clause and an optional catalog
  // before the table. INSERT OR REPLACE INTO mestre1.materiais gives materiais; a write that opens
  // with WITH does not match and gives an empty name.
  static const QRegularExpression target(
      QStringLiteral("^\\s*(?:INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO|UPDATE(?:\\s+OR\\s+\\w+)?|DELETE\\s+FROM)\\s+((?:\"[^\"]+\"|[\\w$]+)(?:\\s*\\.\\s*(?:\"[^\"]+\"|[\\w$]+))?)"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = target.match(sql);
  return m.hasMatch() ? bareName(m.captured(1)) : QString();
}

// What the statement did not do: a write or a commit wrote nothing, a
// read was not made, anything else (a catalog's opening, a setting) not done.
QString notDone(const QString& sql) {
  static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE|COMMIT|END|COPY)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression read(QStringLiteral("^\\s*(SELECT|WITH|VALUES)\\b"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression writes(QStringLiteral("\\b(INSERT|UPDATE|DELETE)\\b"), QRegularExpression::CaseInsensitiveOption);
  // The opening word decides first. A statement that opens as a read is then searched for a
  // writing word, so that WITH ... UPDATE is told as a write that saved nothing and not as a
  // failed query.
  if (write.match(sql).hasMatch()) return QStringLiteral("Nada foi gravado.");
  if (read.match(sql).hasMatch()) return writes.match(sql).hasMatch() ? QStringLiteral("Nada foi gravado.") : QStringLiteral("A consulta não foi feita.");
  return QStringLiteral("A operação não foi feita.");
}

// The parts of a failure the wording names: the table and the column as
// the program declares them, where known.
struct Named {
  // Either field may be empty, and the wordings then use a general phrase or leave the name out.
  QString table;
  QString column;
};

// Takes the raw names found in the backend's text. An empty table is replaced by the one the
// statement writes, and the column, when given, helps choose between catalogs that declare the
// same table name. Names the schema does not declare stay in lower case.
Named named(QString table, const QString& column, const QString& sql) {
  if (table.isEmpty()) table = writtenTable(sql);
  table = bareName(table);
  const TableDef* t = table.isEmpty() ? nullptr : declaredByName(table, column.isEmpty() ? QStringList{} : QStringList{column.toLower()});
  return {t ? t->name : table, column.isEmpty() ? QString() : declaredColumn(t, column.toLower())};
}

// Brings its own leading space, so a template sets its place directly after a word and no double
// space is left when the table is unknown.
QString inTable(const Named& n) { return n.table.isEmpty() ? QString() : QStringLiteral(" em %1").arg(n.table); }
QString ofTable(const Named& n) { return n.table.isEmpty() ? QStringLiteral("do registro") : QStringLiteral("de %1").arg(n.table); }

// The kinds both backends' failures are reduced to, so that one failure reads the same on either.
// A new kind needs its case in `worded`, or it falls to the general text.
enum class Failure { TooLong, Missing, OutOfRange, NotDateOrNumber, NoTable, NoColumn, Connection, Trigger, Rule, Busy, ReadOnly, Other };

// The embedded database's file of the table's catalog, " (mestre1.db)", or
// nothing when the table is not known.
QString fileOf(const Named& n) {
  // The name may be in its declared spelling by now, and declaredByName matches lower-case names,
  // so it is lowered again.
  const TableDef* t = n.table.isEmpty() ? nullptr : declaredByName(n.table.toLower());
  return t ? QStringLiteral(" (%1.db)").arg(t->catalog.toLower()) : QString();
}

// `number` matters only to Failure::Other, which has no sentence of its own, and `limit` only to
// TooLong. Each sentence also carries what notDone says about the statement.
QString worded(Failure f, const Named& n, const QString& sql, int number, const QString& limit = {}) {
  const QString nada = notDone(sql);
  switch (f) {
    case Failure::TooLong:
      // With column obs, table materiais, limit 50 and an INSERT, this reads "... na sua coluna
      // (obs) em materiais, que admite até 50 caracteres. Nada foi gravado. ..."; each unknown
      // part drops out with its own punctuation.
      return QStringLiteral("Um texto é mais longo do que cabe na sua coluna%1%2%3. %4 Encurte o texto e grave de novo.")
          .arg(n.column.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(n.column), inTable(n),
               limit.isEmpty() ? QString() : QStringLiteral(", que admite até %1 caracteres").arg(limit), nada);
    case Failure::Missing:
      return QStringLiteral("Falta o valor de %1%2, que não pode ficar vazio. %3 Preencha-o e grave de novo.")
          .arg(n.column.isEmpty() ? QStringLiteral("um campo") : n.column, inTable(n), nada);
    case Failure::OutOfRange:
      return QStringLiteral("Um número está fora dos limites que a sua coluna%1 admite. %2 Confira os valores e grave de novo.")
          .arg(inTable(n), nada);
    case Failure::NotDateOrNumber:
      return QStringLiteral("Um valor%1 não é uma data ou um número válido. %2 Confira as datas e os números digitados.")
          .arg(inTable(n), nada);
    case Failure::NoTable:
      return QStringLiteral("A tabela %1 não existe neste banco de dados, que pode ser de uma versão anterior à do programa. %2 "
                            "Atualize o banco de dados e tente de novo.")
          .arg(n.table.isEmpty() ? QStringLiteral("pedida") : n.table, nada);
    case Failure::NoColumn:
      return QStringLiteral("A coluna %1 não existe%2 neste banco de dados, que pode ser de uma versão anterior à do programa. %3 "
                            "Atualize o banco de dados e tente de novo.")
          .arg(n.column.isEmpty() ? QStringLiteral("pedida") : n.column, inTable(n), nada);
    case Failure::Connection:
      return QStringLiteral("A conexão com o servidor de banco de dados foi perdida ou recusada. %1 Confira a rede e o servidor e "
                            "tente de novo.")
          .arg(nada);
    case Failure::Trigger:
      return QStringLiteral("O banco de dados recusou a gravação %1 por uma regra própria (gatilho). %2").arg(ofTable(n), nada);
    case Failure::Rule:
      return QStringLiteral("O banco de dados recusou a gravação %1 por uma regra de integridade dos dados. %2").arg(ofTable(n), nada);
    case Failure::Busy:
      return QStringLiteral("O banco de dados está em uso por outra estação e não atendeu a tempo. %1 Tente de novo em instantes.")
          .arg(nada);
    case Failure::ReadOnly:
      return QStringLiteral("O arquivo do banco de dados%1 é somente leitura: o usuário deste computador não tem permissão de "
                            "gravar nele ou na pasta de dados, ou ele está numa mídia só de leitura. %2 Dê permissão de "
                            "gravação à pasta de dados e aos seus arquivos e tente de novo.")
          .arg(fileOf(n), nada);
    case Failure::Other:
      break;
  }
  return QStringLiteral("%1. %2").arg(DbError::genericText(number), nada);
}

// The first "..." of a text after `after`.
QString quoted(const QString& text, const char* after) {
  // `after` is escaped, so it is matched literally, followed by one space and the quoted name. On
  // a text with relation "materiais", the word relation gives materiais; with no match the result
  // is empty.
  const QRegularExpression re(QStringLiteral("%1 \"([^\"]+)\"").arg(QRegularExpression::escape(QLatin1String(after))));
  return re.match(text).captured(1);
}

}  // namespace

QString failureTextSqlite(int extendedCode, const QString& text, const QString& sql) {
  const int number = numberForSqlite(extendedCode, text);
  const auto after = [&text](const char* head) {
    const qsizetype at = text.indexOf(QLatin1String(head));
    return at < 0 ? QString() : text.mid(at + qsizetype(qstrlen(head))).trimmed();
  };
  // "table.column" of a constraint's text.
  const auto pair = [](const QString& p) -> Named {
    // A constraint's text may list several columns, and only the first is named.
    // "materiais.codigo" gives both table and column; a lone "obs" gives the column, and `named`
    // then finds the table from the statement.
    const QString s = p.section(u',', 0, 0).trimmed();
    const qsizetype dot = s.lastIndexOf(u'.');
    return dot < 0 ? Named{{}, s} : Named{s.left(dot), s.mid(dot + 1)};
  };
  // The extended code is examined before the primary one: a missing value and a trigger's refusal
  // share the primary code SQLITE_CONSTRAINT and would otherwise be worded as a general integrity
  // rule.
  switch (extendedCode) {
    case SQLITE_CONSTRAINT_NOTNULL: {
      const Named p = pair(after("failed:"));
      return worded(Failure::Missing, named(p.table, p.column, sql), sql, number);
    }
    case SQLITE_CONSTRAINT_TRIGGER:
      return worded(Failure::Trigger, named({}, {}, sql), sql, number);
    default:
      break;
  }
  // The low byte of an extended code is its primary code, so all variants of a busy or read-only
  // failure land in one case.
  switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
      return worded(Failure::Rule, named({}, {}, sql), sql, number);
    case SQLITE_MISMATCH:
      return worded(Failure::NotDateOrNumber, named({}, {}, sql), sql, number);
    case SQLITE_TOOBIG:
      return worded(Failure::TooLong, named({}, {}, sql), sql, number);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return worded(Failure::Busy, {}, sql, number);
    case SQLITE_READONLY:
      // The table is passed for the sake of its catalog: the sentence names the file that cannot
      // be written, not the table.
      return worded(Failure::ReadOnly, named({}, {}, sql), sql, number);
    case SQLITE_ERROR:
      // SQLite has no separate code for a missing table or column; both come as SQLITE_ERROR, so
      // only the message tells them apart. Any other text leaves the switch for the general
      // wording.
      if (const QString t = after("no such table:"); !t.isEmpty()) return worded(Failure::NoTable, named(t, {}, sql), sql, number);
      if (const QString c = after("no such column:"); !c.isEmpty()) {
        const Named p = pair(c);
        return worded(Failure::NoColumn, named(p.table, p.column, sql), sql, number);
      }
      // "table materiais has no column named obs"
      if (static const QRegularExpression has(QStringLiteral("table (.+) has no column named (.+)$"));
          has.match(text).hasMatch()) {
        const QRegularExpressionMatch m = has.match(text);
        return worded(Failure::NoColumn, named(m.captured(1), m.captured(2), sql), sql, number);
      }
      break;
    default:
      break;
  }
  return worded(Failure::Other, {}, sql, number);
}

QString failureTextPostgres(const QString& state, const QString& text, const QString& sql) {
  const int number = numberForPostgres(state, text);
  // The first two characters of an SQLSTATE are its class. The exact states are tested before
  // their class: 23502, a missing value, must come before class 23, and 22001 and 22003 before
  // class 22, or they would get the broader sentence.
  const QStringView cls = QStringView(state).left(2);
  const QString relation = quoted(text, "relation");
  if (state == QLatin1String("22001")) {
    // Takes the length from the type in the server's text: character varying(50) gives 50. Without
    // a number in parentheses the sentence leaves the limit out.
    static const QRegularExpression limit(QStringLiteral("\\((\\d+)\\)"));
    return worded(Failure::TooLong, named(relation, quoted(text, "column"), sql), sql, number, limit.match(text).captured(1));
  }
  if (state == QLatin1String("23502")) return worded(Failure::Missing, named(relation, quoted(text, "column"), sql), sql, number);
  if (state == QLatin1String("22003")) return worded(Failure::OutOfRange, named(relation, {}, sql), sql, number);
  if (state == QLatin1String("22007") || state == QLatin1String("22008") || state == QLatin1String("22P02"))
    return worded(Failure::NotDateOrNumber, named(relation, {}, sql), sql, number);
  if (state == QLatin1String("42P01")) return worded(Failure::NoTable, named(relation, {}, sql), sql, number);
  if (state == QLatin1String("42703")) {
    // column "obs" of relation "materiais" does not exist; column t.obs does not exist
    QString column = quoted(text, "column");
    // The second form of the message has no quotes. Its prefix may be an alias of the statement,
    // so t.obs is cut to obs and the table is sought elsewhere.
    if (column.isEmpty()) column = QRegularExpression(QStringLiteral("column (\\S+) does not exist")).match(text).captured(1);
    const qsizetype dot = column.lastIndexOf(u'.');
    return worded(Failure::NoColumn, named(relation, dot < 0 ? column : column.mid(dot + 1), sql), sql, number);
  }
  // An empty state means that the failure came without an SQLSTATE from the server, so it is
  // worded as a lost or refused connection.
  if (cls == QLatin1String("08") || state.isEmpty()) return worded(Failure::Connection, {}, sql, number);
  if (state == QLatin1String("P0001") || cls == QLatin1String("P0")) return worded(Failure::Trigger, named(relation, {}, sql), sql, number);
  if (cls == QLatin1String("23")) return worded(Failure::Rule, named(relation, {}, sql), sql, number);
  if (cls == QLatin1String("22")) return worded(Failure::NotDateOrNumber, named(relation, {}, sql), sql, number);
  // A lock not obtained, a serialization failure and a deadlock. numberForPostgres maps the same
  // three to FileInUse, and the two lists must stay in step for number and text to agree.
  if (state == QLatin1String("55P03") || state == QLatin1String("40001") || state == QLatin1String("40P01"))
    return worded(Failure::Busy, {}, sql, number);
  return worded(Failure::Other, {}, sql, number);
}

// `worded` falls back to this for failures it has no sentence for. The texts have no final period,
// because `worded` adds it before the sentence on what was not done.
QString DbError::genericText(int number) {
  switch (number) {
    case err::GeneralFailure:
      return QStringLiteral("Falha geral de acesso ao banco de dados");
    case err::LoginFailed:
      return QStringLiteral("Falha de logon no servidor de banco de dados");
    case err::CommandError:
      return QStringLiteral("Erro no comando enviado ao banco de dados");
    case err::ConversionFailed:
      return QStringLiteral("Erro ao converter o tipo de dados");
    case err::IntegrityViolation:
      return QStringLiteral("Violação de integridade dos dados");
    case err::Timeout:
      return QStringLiteral("Tempo limite esgotado");
    case err::PermissionDenied:
      return QStringLiteral("Permissão negada");
    case err::RowChanged:
      return QStringLiteral(
          "O registro não pode ser localizado para atualização. Alguns valores podem ter sido alterados desde a última leitura");
    case err::ConnectionClosed:
      return QStringLiteral(
          "A conexão não pode ser usada para executar esta operação. Ela está fechada ou não é válida neste contexto");
    case err::ItemNotFound:
      return QStringLiteral("O item não pode ser encontrado na coleção correspondente ao nome ou ordinal solicitado");
    case err::NoCurrentRecord:
      return QStringLiteral("BOF ou EOF é verdadeiro, ou o registro atual foi excluído");
    case err::TypeMismatch:
      return QStringLiteral("Tipos incompatíveis");
    case err::Overflow:
      return QStringLiteral("Estouro de capacidade");
    case err::DivisionByZero:
      return QStringLiteral("Divisão por zero");
    case err::DiskReadError:
      return QStringLiteral("Erro de leitura em disco");
    case err::FileInUse:
      return QStringLiteral("O arquivo já está em uso");
    case err::TooManyDatabases:
      return QStringLiteral("Bancos de dados abertos demais");
    case err::CorruptFile:
      return QStringLiteral("Arquivo de banco de dados corrompido");
    case err::FileAccess:
      return QStringLiteral("Erro de acesso ao caminho/arquivo");
    case err::DiskFull:
      return QStringLiteral("Disco cheio");
    default:
      return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
  }
}

// Masks to the primary code, so primary and extended codes are both accepted. The message is
// needed for SQLITE_ERROR alone, where it separates too many attached databases from an ordinary
// command error.
int numberForSqlite(int code, const QString& message) {
  switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
      return err::IntegrityViolation;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return err::FileInUse;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return err::CorruptFile;
    case SQLITE_IOERR:
      return err::DiskReadError;
    case SQLITE_FULL:
      return err::DiskFull;
    case SQLITE_READONLY:
      return err::FileAccess;
    case SQLITE_AUTH:
      return err::PermissionDenied;
    // An interrupted statement is reported as one that ran out of time, the same number
    // PostgreSQL's cancelled query (57014) gets.
    case SQLITE_INTERRUPT:
      return err::Timeout;
    case SQLITE_MISMATCH:
      return err::ConversionFailed;
    case SQLITE_CANTOPEN:
      return err::GeneralFailure;
    case SQLITE_ERROR:
      if (message.contains(QLatin1String("too many attached databases"))) return err::TooManyDatabases;
      return err::CommandError;
    default:
      return err::GeneralFailure;
  }
}

// Recognises libpq's English phrases, letter case included, and returns an empty text when the
// failure is not about TLS, which connectRefusal takes as leave to go on with its own tests.
QString tlsRefusal(const QString& text, const QString& host, int port, const QString& caFile) {
  const QString server = QStringLiteral("%1:%2").arg(host).arg(port);
  if (text.contains(QLatin1String("does not support SSL")))
    return QStringLiteral("O servidor de banco de dados %1 não aceita conexões criptografadas (TLS), e uma conexão sem "
                          "criptografia é recusada. Ligue o TLS no servidor (ssl = on, com o seu certificado).")
        .arg(server);
  if (text.contains(QLatin1String("root certificate file")))
    return QStringLiteral("O arquivo do certificado da autoridade (CA) do servidor %1 não foi encontrado ou não pôde ser lido: %2")
        .arg(server, caFile);
  if (text.contains(QLatin1String("does not match host name")))
    return QStringLiteral("O certificado do servidor de banco de dados não vale para o nome %1: conexão recusada. Use o nome "
                          "ou o endereço que o certificado do servidor traz.")
        .arg(host);
  if (text.contains(QLatin1String("certificate verify failed")))
    return QStringLiteral("O certificado do servidor de banco de dados %1 não foi emitido pela autoridade (CA) do arquivo %2: "
                          "conexão recusada.")
        .arg(server, caFile);
  return {};
}

QString connectRefusal(const QString& text, const QString& host, int port, const QString& user, const QString& database,
                       const QString& caFile) {
  // TLS comes first, so that a certificate or encryption problem is not told as a server that does
  // not answer or with the general refusal.
  if (const QString tls = tlsRefusal(text, host, port, caFile); !tls.isEmpty()) return tls;
  const QString server = QStringLiteral("%1:%2").arg(host).arg(port);
  const auto has = [&text](const char* s) { return text.contains(QLatin1String(s), Qt::CaseInsensitive); };
  if (has("could not translate host name"))
    return QStringLiteral(
               "O nome do servidor de banco de dados %1 não foi encontrado na rede: confira o nome digitado ou use o "
               "endereço do servidor.")
        .arg(host);
  // The last phrase also covers other authentication methods. The user's name is shown, the
  // password never reaches this function.
  if (has("password authentication failed") || has("no password supplied") || has("authentication failed"))
    return QStringLiteral("O servidor de banco de dados %1 recusou o usuário %2 ou a sua senha.").arg(server, user);
  if (has("no pg_hba.conf entry"))
    return QStringLiteral(
               "O servidor de banco de dados %1 não aceita conexões deste computador com o usuário %2 "
               "(pg_hba.conf do servidor).")
        .arg(server, user);
  // Both phrases are required, because the server also says "does not exist" of an unknown role.
  if (has("database \"") && has("does not exist"))
    return QStringLiteral("O banco de dados %1 não existe no servidor %2.").arg(database, server);
  if (has("starting up") || has("shutting down") || has("in recovery mode"))
    return QStringLiteral(
               "O servidor de banco de dados %1 está iniciando ou sendo desligado e ainda não aceita conexões: "
               "tente de novo em instantes.")
        .arg(server);
  // These broad phrases are tested after the specific causes: a text may hold "could not connect"
  // and also give the reason, and the reason helps the user more.
  if (has("connection refused") || has("timeout expired") || has("no route to host") || has("network is unreachable") ||
      has("could not connect") || has("server closed the connection"))
    return QStringLiteral(
               "O servidor de banco de dados %1 não responde: confira se ele está ligado, se o PostgreSQL está em "
               "execução nele e se a rede chega até ele.")
        .arg(server);
  // What no test recognised gets a general sentence; libpq's own text is not included in it.
  return QStringLiteral("O servidor de banco de dados %1 recusou a conexão. Confira o servidor, o usuário e o banco de dados "
                        "nas configurações da conexão.")
      .arg(server);
}

int numberForPostgres(const QString& sqlState, const QString& message) {
  // Without an SQLSTATE only the message can tell a refused login from a server that could not be
  // reached.
  if (sqlState.isEmpty()) {
    if (message.contains(QLatin1String("password authentication failed")) ||
        message.contains(QLatin1String("no password supplied")) || message.contains(QLatin1String("authentication failed")))
      return err::LoginFailed;
    return err::GeneralFailure;
  }
  if (sqlState == QLatin1String("57014")) return err::Timeout;
  if (sqlState == QLatin1String("55P03") || sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01"))
    return err::FileInUse;
  if (sqlState == QLatin1String("53100")) return err::DiskFull;
  if (sqlState == QLatin1String("53300")) return err::TooManyDatabases;
  if (sqlState == QLatin1String("58030")) return err::DiskReadError;
  // A missing schema or database counts as a general failure, as a file SQLite cannot open does in
  // numberForSqlite.
  if (sqlState == QLatin1String("3F000") || sqlState == QLatin1String("3D000")) return err::GeneralFailure;
  if (sqlState.startsWith(QLatin1String("XX00"))) return err::CorruptFile;
  // 42501 belongs to class 42, so it must be tested before the class or a denied permission would
  // be numbered as a command error.
  if (sqlState == QLatin1String("42501")) return err::PermissionDenied;
  const QStringView cls = QStringView(sqlState).left(2);
  if (cls == QLatin1String("08")) return err::GeneralFailure;
  if (cls == QLatin1String("28")) return err::LoginFailed;
  if (cls == QLatin1String("23")) return err::IntegrityViolation;  // FinalRowState among them
  if (cls == QLatin1String("22")) return err::ConversionFailed;
  if (cls == QLatin1String("42")) return err::CommandError;
  return err::GeneralFailure;
}

}  // namespace db
