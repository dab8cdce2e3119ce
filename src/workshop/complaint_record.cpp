/*
 * Saves, counts, filters and deletes client complaints, keeps their types and stages complaint
 * reports. A complaint is written by an insert, plain or guarded against a copy from another
 * station, or by an update that first claims the row the form had loaded. Both hand back the row
 * as stored, which the form can pass to its next update as the state it knows. The filter and the
 * report share the column names and the same form of date range: from the first day up to, but not
 * including, the day after the last.
 */
#include "workshop/complaint_record.h"

#include "common/mail_address.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "security/audit.h"

namespace workshop {

namespace {

const QString kTabela = QStringLiteral("RECLAMACOES DE CLIENTE");

// The insert and both lists share this order. The VALUES of insere must follow it name by name,
// and the lists append id after these thirteen columns, so id has the zero-based index 13.
const QString kColunas = QStringLiteral(
    "[CODIGO DO CLIENTE], [DATA DA RECLAMACAO], [DATA DO ATENDIMENTO], [DATA DA SOLUCAO], RESPONSAVEL, DIGITADOR, "
    "[DATA DE LANCAMENTO], [TEOR DA RECLAMACAO], [ACOES CORRETIVAS], [DATA DO LANCAMENTO], tipo, acaoimediata, causa");

// A typed date, or no date for an empty box.
QVariant dataounula(const QString& texto) {
  // The null is typed as a date, so the column receives no date rather than an empty text.
  if (texto.trimmed().isEmpty()) return QVariant(QMetaType::fromType<QDate>());
  return db::dateFromText(texto);
}

// The complaint's key as the save finds an earlier copy of it.
db::Params chavedareclamacao(const Reclamacao& r) { return {r.cliente, db::dateFromText(r.data), r.teor}; }

// The row added, inside the caller's transaction.
db::LoadedRow insere(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador) {
  // Eleven values meet thirteen columns, because the two entry dates are filled by NOW() in the
  // statement itself. The type is cut to 50 characters, as cadastratipo does, so a complaint keeps
  // the same text as its registered type.
  const QVariant id = bnc6.scalar(
      QStringLiteral("INSERT INTO [RECLAMACOES DE CLIENTE] (") + kColunas +
          QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, NOW(), ?, ?, NOW(), ?, ?, ?) RETURNING id"),
      {r.cliente, db::dateFromText(r.data), dataounula(r.atendimento), dataounula(r.solucao), r.responsavel, digitador, r.teor,
       r.acoes, r.tipo.left(50), common::retiraaspas(r.acaoimediata), common::retiraaspas(r.causa)});
  // Read back instead of built from r, since the server sets the id and the times and some texts
  // are changed on the way in.
  return db::loadedRow(bnc6, kTabela, {QStringLiteral("id = ?"), {db::toInteger(id)}});
}

}  // namespace

int reclamacoesiguais(const db::Connection& bnc6, const Reclamacao& r) {
  return bnc6
      .scalar(QStringLiteral("SELECT COUNT(*) FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ? AND "
                             "[DATA DA RECLAMACAO] = ? AND [TEOR DA RECLAMACAO] = ?"),
              chavedareclamacao(r))
      .toInt();
}

// Does not look for an earlier copy; inserereclamacaonova is the variant that does.
db::LoadedRow inserereclamacao(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador) {
  db::Transaction tx(bnc6.database());
  const db::LoadedRow linha = insere(bnc6, r, digitador);
  tx.commit();
  return linha;
}

std::optional<db::LoadedRow> inserereclamacaonova(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador) {
  db::Transaction tx(bnc6.database());
  // The turn comes before the count. Without it two stations could both count 0 and both add the
  // same complaint.
  db::takeKeyTurn(bnc6, kTabela, chavedareclamacao(r));
  // Leaves without a commit; nothing has been written at this point.
  if (reclamacoesiguais(bnc6, r) > 0) return std::nullopt;
  const db::LoadedRow linha = insere(bnc6, r, digitador);
  tx.commit();
  return linha;
}

// Takes one of three ways: a loaded row that no longer exists is inserted, a loaded row that still
// exists is claimed and updated with its changed columns, and without a loaded row all seven
// columns are written to whatever matches the key.
GravacaoReclamacao atualizareclamacao(const db::Connection& bnc6, const Reclamacao& r, const QString& digitador,
                                      const std::optional<db::LoadedRow>& lido) {
  GravacaoReclamacao g;
  if (lido && !lido->stored) {
    // Deleted since the form loaded it, and to be added again.
    g.linha = inserereclamacao(bnc6, r, digitador);
    return g;
  }
  // Client, complaint date and content are missing here because they form the key the update
  // searches by. The names carry no brackets; these are added when the statement is built.
  const db::ColumnValues tela{
      {QStringLiteral("DATA DO ATENDIMENTO"), dataounula(r.atendimento)},
      {QStringLiteral("DATA DA SOLUCAO"), dataounula(r.solucao)},
      {QStringLiteral("RESPONSAVEL"), r.responsavel},
      {QStringLiteral("ACOES CORRETIVAS"), common::retiraaspas(r.acoes)},
      {QStringLiteral("acaoimediata"), common::retiraaspas(r.acaoimediata)},
      {QStringLiteral("causa"), common::retiraaspas(r.causa)},
      {QStringLiteral("tipo"), common::retiraaspas(r.tipo).left(50)},
  };
  // Opened before the claim, so that the check for foreign changes and the update belong to one
  // transaction.
  db::Transaction tx(bnc6.database());
  db::ColumnValues escritas = tela;
  std::optional<db::SqlCondition> doid;
  std::optional<db::RowClaim> claim;
  if (lido) {
    doid = db::SqlCondition{QStringLiteral("id = ?"), {lido->value(QStringLiteral("id")).value_or(QVariant())}};
    claim = db::claimRow(bnc6, kTabela, *doid, *lido, tela);
    // The conflict goes back to the caller before any update is run, and the transaction is left
    // uncommitted.
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // Who saved and when are written at every save.
  QStringList atribuicoes{QStringLiteral("DIGITADOR = ?"), QStringLiteral("[DATA DE LANCAMENTO] = NOW()")};
  // The values must follow the question marks in order; NOW() takes none. If only causa changed,
  // the statement sets DIGITADOR, the entry date and [causa], with the values user, causa and then
  // the three of the key.
  db::Params valores{digitador};
  for (const db::ColumnValue& v : escritas) {
    atribuicoes << QStringLiteral("[%1] = ?").arg(v.name);
    valores << v.value;
  }
  // The update goes by this key even when the id is known, so if two identical copies stand, both
  // take the new values.
  const db::SqlCondition dachave{
      QStringLiteral("[CODIGO DO CLIENTE] = ? AND [DATA DA RECLAMACAO] = ? AND [TEOR DA RECLAMACAO] = ?"),
      {r.cliente, db::dateFromText(r.data), r.teor}};
  bnc6.execute(
      QStringLiteral("UPDATE [RECLAMACOES DE CLIENTE] SET %1 WHERE ").arg(atribuicoes.join(QStringLiteral(", "))) + dachave.sql,
      valores + dachave.params);
  // Read inside the transaction, after the update, so the result includes the server's time. The
  // id is preferred where a loaded row gave one.
  const db::LoadedRow agora = db::loadedRow(bnc6, kTabela, doid ? *doid : dachave);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

// No client counts every complaint, while an empty text counts only those whose client code is
// empty.
Contadores contareclamacoes(const db::Connection& bnc6, const std::optional<QString>& cliente) {
  QString onde = QStringLiteral("[DATA DO ATENDIMENTO] IS NOT NULL");
  db::Params p;
  if (cliente) {
    onde += QStringLiteral(" AND [CODIGO DO CLIENTE] = ?");
    p << *cliente;
  }
  // SUM over no rows gives null, which COALESCE turns into 0 for a client without attended
  // complaints.
  const db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN [DATA DA SOLUCAO] IS NULL THEN 1 ELSE 0 END), 0) "
                                "FROM [RECLAMACOES DE CLIENTE] WHERE ") +
                     onde,
                 p);
  // The query returns the total first, the struct wants the open ones first. With 5 attended and 2
  // of them unsolved, the row (5, 2) becomes {2, 5}.
  return {static_cast<int>(db::toInteger(rs.valueAt(0, 1))), static_cast<int>(db::toInteger(rs.valueAt(0, 0)))};
}

// Column names cannot be bound as values, so callers splice this text into their SQL and add the
// brackets themselves. Anything but the two named cases falls to the complaint date.
QString nomecoluna(ColunaData coluna) {
  switch (coluna) {
    case ColunaData::Atendimento:
      return QStringLiteral("DATA DO ATENDIMENTO");
    case ColunaData::Solucao:
      return QStringLiteral("DATA DA SOLUCAO");
    case ColunaData::Reclamacao:
      break;
  }
  return QStringLiteral("DATA DA RECLAMACAO");
}

int diasdopreset(const QString& preset) {
  static const int dias[] = {7, 15, 30, 60, 90, 180, 360};
  // The whole text must match: "30 Dias" gives 30, while "30" or "45 Dias" gives 0.
  for (int d : dias)
    if (preset == QStringLiteral("%1 Dias").arg(d)) return d;
  return 0;
}

std::optional<std::pair<QDate, QDate>> periododopreset(const QString& preset, const QDate& hoje) {
  if (preset == QStringLiteral("Este Mês")) {
    const QDate inicio(hoje.year(), hoje.month(), 1);
    // The first of the next month less one day gives the right end for every month length: in
    // February 2024, 1 March less one day is the 29th.
    return std::pair{inicio, inicio.addMonths(1).addDays(-1)};
  }
  // A result of 0 counts as no preset. "7 Dias" on 10 March runs from 3 to 10 March, both days
  // included.
  if (const int d = diasdopreset(preset)) return std::pair{hoje.addDays(-d), hoje};
  return std::nullopt;
}

// Conditions and values are added in pairs, so the nth question mark always belongs to the nth
// value. With no filter set both stay empty, and listareclamacoes then leaves out WHERE.
std::pair<QString, db::Params> condicaofiltro(const FiltroReclamacoes& f, const QDate& hoje) {
  const QString coluna = u'[' + nomecoluna(f.coluna) + u']';
  QStringList partes;
  db::Params p;
  if (!f.de.isEmpty() || !f.ate.isEmpty()) {
    // An empty end stands for 1 January 1900, so a period with only its
    // start finds nothing; the end day is included whole.
    partes << coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" < ?");
    p << db::dateFromText(f.de) << db::dateFromText(f.ate).addDays(1);
  } else if (const auto periodo = periododopreset(f.preset, hoje)) {
    // A complaint without a date in the chosen column never meets the range, so filtering by
    // solution date leaves out the unsolved ones.
    partes << coluna + QStringLiteral(" >= ? AND ") + coluna + QStringLiteral(" < ?");
    p << periodo->first << periodo->second.addDays(1);
  }
  if (!f.cliente.trimmed().isEmpty()) {
    partes << QStringLiteral("[CODIGO DO CLIENTE] = ?");
    p << f.cliente;
  }
  return {partes.join(QStringLiteral(" AND ")), p};
}

db::RecordSet listareclamacoes(const db::Connection& bnc6, const FiltroReclamacoes& f, const QDate& hoje) {
  const auto [condicao, p] = condicaofiltro(f, hoje);
  return bnc6.query(QStringLiteral("SELECT ") + kColunas + QStringLiteral(", id FROM [RECLAMACOES DE CLIENTE]") +
                        (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) +
                        QStringLiteral(" ORDER BY [DATA DA RECLAMACAO] DESC"),
                    p);
}

// Gives the same columns in the same order as listareclamacoes, so rows of either list can be read
// by the same indexes.
db::RecordSet reclamacoesdocliente(const db::Connection& bnc6, const QString& cliente) {
  return bnc6.query(QStringLiteral("SELECT ") + kColunas +
                        QStringLiteral(", id FROM [RECLAMACOES DE CLIENTE] WHERE [CODIGO DO CLIENTE] = ? "
                                       "ORDER BY [DATA DA RECLAMACAO] DESC"),
                    {cliente});
}

void excluireclamacao(const db::Connection& bnc6, qint64 id, const QString& textoatendimento, const QString& usuario,
                      const QString& legenda) {
  db::Transaction tx(bnc6.database());
  bnc6.execute(QStringLiteral("DELETE FROM [RECLAMACOES DE CLIENTE] WHERE id = ?"), {id});
  // Stands between the deletion and the commit: if the deletion throws, no event is recorded, and
  // if this call throws, the deletion is not committed.
  security::gravaevento(usuario, QStringLiteral("Excluiu : ") + textoatendimento + QStringLiteral(", "), legenda,
                        QStringLiteral("false"));
  tx.commit();
}

QStringList tiposreclamacao(const db::Connection& bnc6) {
  const db::RecordSet rs = bnc6.query(QStringLiteral("SELECT tipo FROM tiporeclame ORDER BY id"));
  QStringList tipos;
  for (int i = 0; i < rs.count(); ++i)
    if (const QString t = db::toText(rs.valueAt(i, 0)); !t.isEmpty()) tipos << t;
  return tipos;
}

bool cadastratipo(const db::Connection& bnc6, const QString& nome) {
  if (nome.isEmpty()) return false;
  db::Transaction tx(bnc6.database());
  // The name is cut for the lookup as well as for the row. Looked up whole, a name of 60
  // characters would not match its stored 50 and would be added again each time.
  const bool novo = db::insertIfAbsent(bnc6, QStringLiteral("tiporeclame"), {QStringLiteral("tipo = ?"), {nome.left(50)}},
                                       {{QStringLiteral("tipo"), nome.left(50)}});
  tx.commit();
  return novo;
}

void excluitipo(const db::Connection& bnc6, qint64 id) {
  bnc6.execute(QStringLiteral("DELETE FROM tiporeclame WHERE id = ?"), {id});
}

int preparareclamacoes(const db::Connection& bnc6, const db::Connection& bnc3, const SelecaoRelatorio& s) {
  QString onde = QStringLiteral("r.[") + nomecoluna(s.coluna) + QStringLiteral("] >= ? AND r.[") + nomecoluna(s.coluna) +
                 QStringLiteral("] < ?");
  // The end moves one day on to go with "<": a report up to 31 March takes everything before 1
  // April, including times later on the 31st.
  db::Params p{s.inicio, s.fim.addDays(1)};
  if (!s.cliente.isEmpty()) {
    onde += QStringLiteral(" AND r.[CODIGO DO CLIENTE] = ?");
    p << s.cliente;
  }
  if (!s.tipo.isEmpty()) {
    onde += QStringLiteral(" AND r.tipo = ?");
    p << s.tipo;
  }
  db::Transaction tx(bnc6.database());
  // Emptied first, so rows of the previous report do not mix with this one.
  bnc3.execute(QStringLiteral("DELETE FROM [RECLAMACOES DE CLIENTE]"));
  // The two column lists must stay in step. The complaint and the client both have a RESPONSAVEL,
  // so the client's goes into RESPONSAVELcliente. The join drops complaints whose client code is
  // not registered.
  const qint64 n = bnc6.execute(
      QStringLiteral("INSERT INTO mestre2.[RECLAMACOES DE CLIENTE] ([DATA DA RECLAMACAO], [CODIGO DO CLIENTE], "
                     "[DATA DO ATENDIMENTO], [DATA DA SOLUCAO], RESPONSAVEL, DIGITADOR, [DATA DE LANCAMENTO], "
                     "[TEOR DA RECLAMACAO], [ACOES CORRETIVAS], [DATA DO LANCAMENTO], tipo, acaoimediata, causa, CLIENTE, "
                     "RESPONSAVELcliente, [ENDEREÇO], BAIRRO, ESTADO, CIDADE, CEP, [DDD 1], [TELEFONE 1], [DDD 2], "
                     "[TELEFONE 2], [DDD FAX], FAX, CGC, INCESTAT, VENDEDOR) "
                     "SELECT r.[DATA DA RECLAMACAO], r.[CODIGO DO CLIENTE], r.[DATA DO ATENDIMENTO], r.[DATA DA SOLUCAO], "
                     "r.RESPONSAVEL, r.DIGITADOR, r.[DATA DE LANCAMENTO], r.[TEOR DA RECLAMACAO], r.[ACOES CORRETIVAS], "
                     "r.[DATA DO LANCAMENTO], r.tipo, r.acaoimediata, r.causa, c.CLIENTE, c.RESPONSAVEL, c.[ENDEREÇO], "
                     "c.BAIRRO, c.ESTADO, c.CIDADE, c.CEP, c.[DDD 1], c.[TELEFONE 1], c.[DDD 2], c.[TELEFONE 2], "
                     "c.[DDD FAX], c.FAX, c.CGC, c.INCESTAT, c.vendedor "
                     "FROM [RECLAMACOES DE CLIENTE] r JOIN mestre1.[CADASTRO DE CLIENTES] c "
                     "ON c.[CODIGO DO CLIENTE] = r.[CODIGO DO CLIENTE] WHERE ") +
          onde,
      p);
  tx.commit();
  // At 0 the staging table has still been emptied, so an earlier selection is gone even when
  // nothing matched.
  return static_cast<int>(n);
}

}  // namespace workshop
