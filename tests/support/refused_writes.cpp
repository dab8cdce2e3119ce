/*
 * Makes the writes to one table fail through triggers in the database itself, and judges the
 * message the program then shows. The two functions share no state: a test calls the first, makes
 * the program save, and gives the text shown to the second.
 */
#include "support/refused_writes.h"

#include <QRegularExpression>

#include "platform/db/database.h"
#include "platform/db/sql_translator.h"

namespace testsupport {

void recusaescrita(db::Database& d, const QString& catalogo, const QString& tabela, const QStringList& eventos,
                   const QString& texto) {
  const QString c = db::quoteIdentifier(catalogo);
  const QString t = db::quoteIdentifier(tabela);
  QString literal = texto;
  // The text ends up inside a quoted SQL literal, so "d'água" must become "d''água".
  literal.replace(u'\'', QLatin1String("''"));
  if (d.backend() == db::Backend::Sqlite) {
    // A SQLite trigger takes a single kind of event, hence one trigger for each, with the kind in
    // its name to keep the names apart.
    for (const QString& evento : eventos)
      d.executeNative(QStringLiteral("CREATE TRIGGER %1.%2 BEFORE %3 ON %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                          .arg(c, db::quoteIdentifier(QStringLiteral("recusa %1 %2").arg(evento, tabela.toLower())), evento, t, literal));
    return;
  }
  // RAISE reads % as a placeholder, so "100%" is written "100%%". The function belongs to the
  // catalog, not the table: the last text given is the one raised for its tables.
  d.executeNative(QStringLiteral("CREATE OR REPLACE FUNCTION %1.recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                 "'%2'; END $$ LANGUAGE plpgsql")
                      .arg(c, QString(literal).replace(u'%', QLatin1String("%%"))));
  d.executeNative(QStringLiteral("CREATE TRIGGER recusa BEFORE %1 ON %2.%3 FOR EACH ROW EXECUTE FUNCTION %2.recusa()")
                      .arg(eventos.join(QStringLiteral(" OR ")), c, t));
}

QString defeitodoaviso(const QString& mensagem) {
  static const char* const driver[] = {"value too long", "character varying", "ERROR", "constraint", "violates", "relation \"",
                                       "no such", "syntax error", "does not exist", "SQLSTATE", "CONTEXT:", "has no column"};
  for (const char* d : driver)
    if (mensagem.contains(QLatin1String(d), Qt::CaseInsensitive)) return QStringLiteral("the driver's \"%1\"").arg(QLatin1String(d));
  // The whole message must be the number, with or without its line: "Erro: -2147217900 Na linha:
  // 0" matches, but any other words before or after it leave it to the next pattern.
  static const QRegularExpression bare(QStringLiteral("^\\s*(A )?Erro\\s*:?\\s*-?\\d+\\s*(-\\s*)?(na linha\\W*\\d+)?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
  if (bare.match(mensagem).hasMatch()) return QStringLiteral("a bare number");
  // Up to four words may stand between "erro" and the number, so "Erro na Linha: 0" is caught with
  // two.
  static const QRegularExpression numerado(QStringLiteral("\\berro\\b\\W{0,3}(\\w+\\W+){0,4}?-?\\d+"),
                                           QRegularExpression::CaseInsensitiveOption);
  // A number is accepted when one of these phrases tells what failed; unlike the patterns, they
  // are compared with regard to case.
  if (numerado.match(mensagem).hasMatch() && !mensagem.contains(QStringLiteral("recusou a gravação")) &&
      !mensagem.contains(QStringLiteral("Nada foi gravado")) && !mensagem.contains(QStringLiteral("não foi feita")))
    return QStringLiteral("an error's number without what failed");
  return {};
}

}  // namespace testsupport
