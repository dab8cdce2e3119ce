/*
 * Keeps the two observation catalogues and moves marked texts from them into a quote's observation
 * lines. tabelacatalogo gives the table name that every statement on a catalogue is built with. A
 * mark lives in the row's incluir column, set by alternamarca and cleared again by devolvemarcados
 * once the texts are handed over.
 */
#include "sales/observation_catalogue_record.h"

#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "sales/quote_record.h"

namespace sales {

Catalogo catalogodomodo(int modoobservacao) { return modoobservacao == 1 ? Catalogo::Corpo : Catalogo::Rodape; }

QString tabelacatalogo(Catalogo c) {
  return c == Catalogo::Corpo ? QStringLiteral("observacoes corpo cadastro") : QStringLiteral("observacoes no rodape cadastro");
}

void adicionatexto(const db::Connection& bnc7, Catalogo c, const QString& texto) {
  bnc7.execute(QStringLiteral("INSERT INTO [%1] (Observacao, incluir) VALUES (?, ?)").arg(tabelacatalogo(c)),
               {texto.toUpper(), false});
}

bool alternamarca(const db::Connection& bnc7, Catalogo c, qint64 id) {
  // Reading the old mark and writing its opposite belong to one transaction.
  db::Transaction tx(bnc7.database());
  const bool marca =
      !db::toFlag(bnc7.scalar(QStringLiteral("SELECT incluir FROM [%1] WHERE id = ?").arg(tabelacatalogo(c)), {id}));
  bnc7.execute(QStringLiteral("UPDATE [%1] SET incluir = ? WHERE id = ?").arg(tabelacatalogo(c)), {marca, id});
  tx.commit();
  return marca;
}

void apagatexto(const db::Connection& bnc7, Catalogo c, qint64 id) {
  bnc7.execute(QStringLiteral("DELETE FROM [%1] WHERE id = ?").arg(tabelacatalogo(c)), {id});
}

// With three footer lines on the quote and two marked texts, the limit of four lets in the text
// with the lower id; the other is dropped, both marks are cleared and the result is 1.
int devolvemarcados(const db::Connection& bnc7, Catalogo c, const QList<qint64>& marcados, const QString& linha) {
  // Besides saving the work, this keeps an empty IN () out of the SQL below.
  if (marcados.isEmpty()) return 0;
  const QString catalogo = tabelacatalogo(c);
  const QString linhas = tabelaobs(c == Catalogo::Corpo ? LinhasObs::Corpo : LinhasObs::Rodape);
  const int limite = c == Catalogo::Corpo ? 1 : 4;
  QStringList marcas;
  db::Params ids;
  // One placeholder for each id, in step with the bound values.
  for (qint64 id : marcados) {
    marcas << QStringLiteral("?");
    ids << id;
  }
  const QString meus = QStringLiteral("id IN (%1)").arg(marcas.join(QStringLiteral(", ")));

  db::Transaction tx(bnc7.database());
  // The quote's turn on its lines: two stations adding lines to it at once
  // stay within its limit.
  db::takeKeyTurn(bnc7, linhas, {linha});
  // The mark is read again from the table, so a text that was unmarked or deleted meanwhile is
  // left out.
  db::RecordSet rs =
      bnc7.query(QStringLiteral("SELECT Observacao FROM [%1] WHERE incluir = ? AND %2 ORDER BY id").arg(catalogo, meus),
                 db::Params{true} + ids);
  // Counted after the turn is taken; counted earlier, another station's lines could be missed.
  int tem = int(db::toInteger(bnc7.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE orcamento = ?").arg(linhas), {linha})));
  int adicionadas = 0;
  for (rs.moveFirst(); !rs.eof() && tem < limite; rs.moveNext(), ++tem, ++adicionadas)
    bnc7.execute(QStringLiteral("INSERT INTO [%1] (Observacao, orcamento) VALUES (?, ?)").arg(linhas), {rs[0].text(), linha});
  // The new flag is bound first, then the ids, as the question marks stand in the statement. Texts
  // beyond the limit lose their marks as well.
  bnc7.execute(QStringLiteral("UPDATE [%1] SET incluir = ? WHERE %2").arg(catalogo, meus), db::Params{false} + ids);
  tx.commit();
  return adicionadas;
}

}  // namespace sales
