/*
 * Reads, saves and deletes ship service orders and their inspection lines. Both saves follow one
 * path: inside a transaction they check the row the screen loaded against the stored one, return
 * the conflict without a commit when the check fails, write the permitted columns and read the row
 * back for the screen to hold. A header is found by its id, which is the order number; a line is
 * found by order and serial number. Deleting an order takes its lines with it, while deleting a
 * single line also records an event.
 */
#include "marine/osnavio_record.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/next_number.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

// Shared end of the counting and deleting statements. The leading space is needed because it is
// joined directly to "SELECT COUNT(*)" or "DELETE"; the parameters are the order, then the serial
// number.
const QString kLinha = QStringLiteral(" FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ? AND [numero de serie] = ?");
const QString kOrdens = QStringLiteral("ordem servico navios");
const QString kLinhas = QStringLiteral("ORDEM SERVICO NAVIOS DADOS");

// Serves both tables: for an order the id is its number, for a line it is the line's own id and
// not ordemid.
db::SqlCondition doid(const QVariant& id) { return {QStringLiteral("id = ?"), {id}}; }

bool existe(const db::Connection& bnc5, int numero) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [ordem servico navios] WHERE id = ?"), {numero})) > 0;
}

// Turns the typed date into a column value. Blank text, text the parser rejects and an invalid
// date all give null, so a bad date does not stop the save but is stored as no date.
QVariant dia(const QString& texto) {
  if (texto.trimmed().isEmpty()) return QVariant();
  QDate d;
  try {
    d = db::dateFromText(texto);
  } catch (const db::DbError&) {
    return QVariant();
  }
  if (!d.isValid()) return QVariant();
  return d;
}

}  // namespace

// Without such an order it returns nothing and leaves *lido untouched, so the caller must look at
// the result before using the row.
std::optional<CabecalhoOS> leosnavio(const db::Connection& bnc5, int numero, db::LoadedRow* lido) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [ordem servico navios] WHERE id = ?"), {numero});
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  // Keeps the values as the database gave them, before they become box text; the later comparison
  // needs these. The records must already stand on the row.
  if (lido) *lido = db::loadedRow(rs);
  CabecalhoOS c;
  c.numero = rs["id"].text();
  c.cliente = rs["cliente"].text();
  c.navio = rs["numero navio"].text();
  c.tipogas = rs["tipo gas"].text();
  c.capacidade = rs["capacidade nominal"].text();
  // A null date becomes an empty box, which dia turns back into null at the save; 5 March 2024
  // becomes "05/03/2024".
  c.data = rs["data"].isNull() ? QString() : rs["data"].toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return c;
}

GravacaoOS gravaosnavio(const db::Connection& bnc5, const CabecalhoOS& c, const std::optional<db::LoadedRow>& lido) {
  // The order of these columns must match the column list of the INSERT below, which binds the
  // values by position. Ship text that is no number goes in as 0.
  const db::ColumnValues tela{{QStringLiteral("cliente"), c.cliente},
                              {QStringLiteral("numero navio"), c.navio.trimmed().toInt()},
                              {QStringLiteral("tipo gas"), c.tipogas},
                              {QStringLiteral("capacidade nominal"), c.capacidade},
                              {QStringLiteral("data"), dia(c.data)}};
  GravacaoOS g;
  db::Transaction tx(bnc5.database());
  bool ok = false;
  // Empty or unreadable text leaves ok false, which skips both checks and leads to the INSERT.
  int numero = c.numero.trimmed().toInt(&ok);
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  // A number typed over the order shown is written only over no order.
  if (ok)
    if (std::optional<db::RowClaim> outra = db::claimUnread(bnc5, kOrdens, doid(numero), lido)) {
      g.conflito = std::move(outra);
      return g;
    }
  // Only a row that was really loaded from the table can be compared; otherwise every column of
  // the screen is written.
  if (ok && lido && lido->stored) {
    claim = db::claimRow(bnc5, kOrdens, doid(numero), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    // Narrows the update to what the user changed: if only the gas was edited, the other columns
    // keep what is stored, even if another station wrote them meanwhile.
    escritas = claim->writes;
  }
  // A number that has no order also ends in the INSERT, which does not pass it on: the order gets
  // the id the database assigns, and the caller must show that one.
  if (ok && existe(bnc5, numero)) {
    const db::SetClause sets = db::setClause(escritas);
    // With nothing changed there is no SET list and the UPDATE is left out. The column values come
    // before the id, in the order of the placeholders.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [ordem servico navios] SET ") + sets.sql + QStringLiteral(" WHERE id = ?"),
                   sets.params + db::Params{numero});
  } else {
    // A new row needs all the values, so they come from tela and not from the possibly shortened
    // escritas.
    db::Params valores;
    for (const db::ColumnValue& v : tela) valores << v.value;
    numero =
        int(db::toInteger(bnc5.scalar(QStringLiteral("INSERT INTO [ordem servico navios] (cliente, [numero navio], [tipo gas], "
                                                     "[capacidade nominal], data) VALUES (?, ?, ?, ?, ?) RETURNING id"),
                                      valores)));
    // The claim spoke of the row loaded before; the row just added is to be taken as read.
    claim.reset();
  }
  // Read inside the transaction and after the write, so the screen's next comparison starts from
  // what was really stored.
  const db::LoadedRow agora = db::loadedRow(bnc5, kOrdens, doid(numero));
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  g.numero = numero;
  return g;
}

// Lines and header go in one transaction, the lines first, so a failure halfway does not leave
// lines without their order. Returns false, with nothing deleted, when the order is not there.
bool excluiosnavio(const db::Connection& bnc5, int numero) {
  db::Transaction tx(bnc5.database());
  if (!existe(bnc5, numero)) return false;
  bnc5.execute(QStringLiteral("DELETE FROM [ORDEM SERVICO NAVIOS DADOS] WHERE ordemid = ?"), {numero});
  bnc5.execute(QStringLiteral("DELETE FROM [ordem servico navios] WHERE id = ?"), {numero});
  tx.commit();
  return true;
}

// The serial number is not among the columns in tela because it is the key: typing another one
// addresses another line and does not rename this one.
GravacaoOS gravalinhaos(const db::Connection& bnc5, int numero, const LinhaOS& l, const std::optional<db::LoadedRow>& lido) {
  const db::ColumnValues tela{{QStringLiteral("ultimo teste"), l.ultimoteste}, {QStringLiteral("tara"), l.tara},
                              {QStringLiteral("peso atual"), l.pesoatual},     {QStringLiteral("temperatura"), l.temperatura},
                              {QStringLiteral("pressao"), l.pressao},          {QStringLiteral("observacao"), l.observacao}};
  GravacaoOS g;
  db::Transaction tx(bnc5.database());
  // The next line number is taken first: its lock, held to the commit, also
  // keeps another station from adding the same serial number meanwhile.
  const qint64 item = db::next_number(bnc5, kLinhas, QStringLiteral("item"), {QStringLiteral(" AND ordemid = ?"), {numero}});
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  // A serial number typed over the line shown is written only over no line.
  if (std::optional<db::RowClaim> outra = db::claimUnread(
          bnc5, kLinhas, {QStringLiteral("ordemid = ? AND [numero de serie] = ?"), {numero, l.serie}}, lido)) {
    g.conflito = std::move(outra);
    return g;
  }
  if (lido && lido->stored) {
    // The loaded line is found again by its own id. If the loaded row carries none, the condition
    // gets null, which equals no row in SQL.
    claim = db::claimRow(bnc5, kLinhas, doid(lido->value(QStringLiteral("id")).value_or(QVariant())), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // The serial's line under its key's turn, whichever road adds it.
  db::takeKeyTurn(bnc5, kLinhas, {numero, l.serie});
  // Counted only once the key's turn is taken; before it, two stations could both find 0 and both
  // add the line.
  const qint64 tem = db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*)") + kLinha, {numero, l.serie}));
  if (tem == 0) {
    // Adds only the keys and the item; the UPDATE below, shared with existing lines, fills in the
    // rest.
    bnc5.execute(QStringLiteral("INSERT INTO [ORDEM SERVICO NAVIOS DADOS] (ordemid, item, [numero de serie]) VALUES (?, ?, ?)"),
                 {numero, item, l.serie});
    // A claim may have cut escritas down to the changed columns. The new row has none of the
    // others yet, so the full set is written.
    escritas = tela;
  }
  const db::SetClause sets = db::setClause(escritas);
  if (!sets.empty())
    bnc5.execute(QStringLiteral("UPDATE [ORDEM SERVICO NAVIOS DADOS] SET ") + sets.sql +
                     QStringLiteral(" WHERE ordemid = ? AND [numero de serie] = ?"),
                 sets.params + db::Params{numero, l.serie});
  const db::LoadedRow agora = db::loadedRow(
      bnc5, kLinhas, {QStringLiteral("ordemid = ? AND [numero de serie] = ?"), {numero, l.serie}});
  // The claim counts only for a line that was there before this save; one just added is handed
  // back as read.
  g.linha = claim && tem > 0 ? claim->saved(agora) : agora;
  tx.commit();
  g.numero = numero;
  return g;
}

void excluilinhaos(const db::Connection& bnc5, int numero, const QString& serie, const QString& formulario) {
  bnc5.execute(QStringLiteral("DELETE") + kLinha, {numero, serie});
  // Recorded after the DELETE, so a deletion that throws leaves no event behind.
  security::gravaevento(security::usuario().usuariologado, QStringLiteral("Excluiu : ") + serie + QStringLiteral(", "),
                        formulario, QStringLiteral("false"));
}

}  // namespace marine
