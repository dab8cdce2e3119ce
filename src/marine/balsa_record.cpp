/*
 * Reads and writes the rows of a ship's liferafts for the register form and merges liferafts
 * stored twice. gravabalsa and gravaprazo check the typed text first, then open a transaction and
 * take a turn on a key before they look at the table, so that what they find still holds when they
 * write. Audit rows follow the commit. A liferaft has two names here: its serial number, unique at
 * best within a ship, and its internal number [balsa numero], by which checklists and deadlines
 * refer to it.
 */
#include "marine/balsa_record.h"

#include <QDate>
#include <QDateTime>

#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "security/audit.h"
#include "security/logged_user.h"

namespace marine {
namespace {

const QString kDoNavio = QStringLiteral(" FROM [BALSAS DE CLIENTES] WHERE [numero navio] = ?");
// Built from kDoNavio, so it must stay below it: constants of one file are initialised in the
// order they stand. Its parameters go in the same order, ship and then serial.
const QString kDaSerie = kDoNavio + QStringLiteral(" AND [numero balsa] = ?");
const QString kBalsas = QStringLiteral("BALSAS DE CLIENTES");

db::SqlCondition dabalsa(int balsanumero) { return {QStringLiteral("[balsa numero] = ?"), {balsanumero}}; }

void audita(const QString& acao, const QString& formulario) {
  security::gravaevento(security::usuario().usuariologado, acao, formulario, QStringLiteral("false"));
}

// What names a liferaft of a ship, with the checklist it belongs to where
// it belongs to one: table, liferaft column, checklist column.
struct DaBalsa {
  const char* tabela;
  const char* balsa;
  const char* lista;  // nullptr: the liferaft's own (its deadlines)
};
// juntabalsasrepetidas moves the rows of these tables, and filters each by a NAVIO column too, so
// a table added here needs one. Table names are read as UTF-8, but column names as Latin-1, so a
// column name with an accent would not match.
constexpr DaBalsa kDaBalsa[] = {
    {"LISTA DE VERIFICAÇÃO", "BALSA", "ORDEM"},       {"EQUIPAMENTOS BALSA", "BALSA", "ordem"},
    {"VERSO", "BALSA", "ORDEM"},                      {"VERSORODAPE", "BALSA", "ORDEM"},
    {"TESTES EGPANCP", "BALSA", "ORDEM"},             {"TESTE DE PRESSAO", "BALSA", "ORDEM"},
    {"RELATORIO Não CONFORMES", "balsa", "Ordem de Servico"}, {"PRODUTOS Não CONFORMES", "balsa", "Ordem de Servico"},
    {"TOPO INVOICE", "BALSA", "ORDEM"},               {"balsas_fazer", "balsa numero", nullptr},
};

}  // namespace

// Works on the trimmed text. "7,5" becomes "7.5" and gives 7.5; "," has no digit, "1,2,3" has two
// commas, and "7.5" or "-7" holds a character that is neither digit nor comma, so these give
// nothing.
std::optional<double> numerodigitado(const QString& texto) {
  const QString t = texto.trimmed();
  bool digito = false;
  for (const QChar c : t) {
    if (c.isDigit())
      digito = true;
    else if (c != u',')
      return std::nullopt;
  }
  if (!digito || t.count(u',') > 1) return std::nullopt;
  bool ok = false;
  const double v = QString(t).replace(u',', u'.').toDouble(&ok);
  if (!ok) return std::nullopt;
  return v;
}

void preencheclientes(const db::Connection& bnc5, int numeronavio, const QString& cliente) {
  bnc5.execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET cliente = ? WHERE [numero navio] = ? AND cliente = ''"),
               {cliente, numeronavio});
}

// [balsa numero] and the version column are read along with the visible ones because the form
// finds a liferaft again by the first, and a later save detects another station's change by the
// second.
void listabalsas(db::DataControl& con, int numeronavio) {
  con.setConnectionKey(common::chave::BNC5);
  con.setRecordSource(QStringLiteral("SELECT [numero balsa], classe, modelo, capacidade, [DATA FABRICAÇÃO], MARCA, casulo, "
                                     "EQUIPAMENTO, cliente, [numero navio], [balsa numero], [%1]")
                              .arg(QString::fromLatin1(db::VersionColumn)) +
                          kDoNavio,
                      {numeronavio});
  con.refresh();
}

// The liferaft is found in one of two ways: by the internal number of the row the form loaded, or,
// with no stored row in `lido`, by ship and serial. Both ways lead to the same insert or update
// below. The caller must look at `conflito` and `recusa` before using the other fields, which keep
// their defaults when nothing was written.
BalsaGravada gravabalsa(const db::Connection& bnc5, int numeronavio, const QString& cliente, const FichaBalsa& f,
                        const QString& formulario, const std::optional<db::LoadedRow>& lido) {
  BalsaGravada g;
  // Tested before the class, so a form with both faults reports this one. Both refusals come
  // before the transaction opens.
  if (f.modelo.isEmpty() || f.serie.isEmpty()) {
    g.recusa = RecusaBalsa::SemModeloOuSerie;
    return g;
  }
  const std::optional<double> classe = numerodigitado(f.classe);
  if (!classe) {
    g.recusa = RecusaBalsa::SemClasse;
    return g;
  }
  // These values serve the insert and the comparison with the loaded row alike. Ship and serial
  // are left out because they identify the row: the insert adds them itself and the update has
  // them in its WHERE.
  const db::ColumnValues tela{{QStringLiteral("cliente"), cliente},
                              {QStringLiteral("classe"), *classe},
                              {QStringLiteral("modelo"), f.modelo},
                              {QStringLiteral("capacidade"), f.capacidade},
                              {QStringLiteral("DATA FABRICAÇÃO"), f.datafabricacao},
                              {QStringLiteral("marca"), f.marca},
                              {QStringLiteral("EQUIPAMENTO"), f.equipamento},
                              {QStringLiteral("casulo"), f.casulo}};
  db::Transaction tx(bnc5.database());
  // Must come before the search for the serial. Without the turn, two stations could both find no
  // such liferaft and both insert it.
  db::takeKeyTurn(bnc5, kBalsas, {numeronavio, f.serie});
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim;
  QVariant existente;
  if (lido && lido->stored) {
    const int carregada = int(db::toInteger(lido->value(QStringLiteral("balsa numero")).value_or(QVariant())));
    // The claim sets the loaded row and the typed values against the row as stored now. If it is
    // not free, the return comes before any write and without a commit; otherwise `writes` narrows
    // the update to the columns the user changed.
    claim = db::claimRow(bnc5, kBalsas, dabalsa(carregada), *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
    existente = carregada;
  } else {
    // MIN gives NULL when the ship has no such serial, which means a new row, and the lowest
    // internal number when the serial is stored more than once.
    existente = bnc5.scalar(QStringLiteral("SELECT MIN([balsa numero])") + kDaSerie, {numeronavio, f.serie});
    // A serial number typed over the raft shown is written only over no raft.
    if (!db::isNull(existente))
      if (std::optional<db::RowClaim> outra = db::claimUnread(bnc5, kBalsas, dabalsa(int(db::toInteger(existente))), lido)) {
        g.conflito = std::move(outra);
        return g;
      }
  }
  g.nova = db::isNull(existente);
  if (g.nova) {
    QStringList colunas{QStringLiteral("[numero navio]"), QStringLiteral("[numero balsa]")};
    db::Params valores{numeronavio, f.serie};
    // Column names and values grow in step, so their order matches. With the ship, the serial and
    // the eight values of `tela` there are ten columns, and the statement gets ten question marks.
    for (const db::ColumnValue& c : tela) {
      colunas << QStringLiteral("[%1]").arg(c.name);
      valores << c.value;
    }
    // The database assigns the internal number; RETURNING brings it back in the same statement,
    // with no second search by serial.
    g.balsanumero = int(db::toInteger(bnc5.scalar(QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] (%1) VALUES (%2) "
                                                                 "RETURNING [balsa numero]")
                                                      .arg(colunas.join(QStringLiteral(", ")),
                                                           QStringList(colunas.size(), QStringLiteral("?")).join(u',')),
                                                  valores)));
  } else {
    g.balsanumero = int(db::toInteger(existente));
    const db::SetClause sets = db::setClause(escritas);
    // When the user changed nothing there is no column to set, and an UPDATE with an empty SET
    // would be a syntax error.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [BALSAS DE CLIENTES] SET ") + sets.sql +
                       QStringLiteral(" WHERE [numero navio] = ? AND [numero balsa] = ?"),
                   sets.params + db::Params{numeronavio, f.serie});
  }
  // Read back after the write and before the commit, so that the form gets the row with its new
  // version and its next save is not taken for a conflict with this one.
  const db::LoadedRow agora = db::loadedRow(bnc5, kBalsas, dabalsa(g.balsanumero));
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  audita((g.nova ? QStringLiteral("Cadastrou Balsa : ") : QStringLiteral("Atualizou Balsa : ")) + f.serie + QStringLiteral(", "),
         formulario);
  return g;
}

// A date that cannot be read makes dateFromText throw; it is caught here, so bad text gives false
// like an empty one. Database errors further down are not caught and reach the caller.
bool gravaprazo(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& data, const QString& usuariosql) {
  if (data.trimmed().isEmpty()) return false;
  QDate dia;
  try {
    dia = db::dateFromText(data);
  } catch (const db::DbError&) {
    return false;
  }
  if (!dia.isValid()) return false;
  db::Transaction tx(bnc5.database());
  // The liferaft's deadlines are cleared and written by one station at a time.
  db::takeKeyTurn(bnc5, kBalsas, {balsanumero});
  const qint64 devolvidas = db::toInteger(
      bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM balsas_fazer WHERE [balsa numero] = ? AND navio = ? AND fazer = FALSE"),
                  {balsanumero, numeronavio}));
  // Rows still marked to do don't count in `devolvidas`. With one such row and none returned,
  // nothing is deleted and the new deadline is added beside it.
  if (devolvidas > 0)
    bnc5.execute(QStringLiteral("DELETE FROM balsas_fazer WHERE [balsa numero] = ? AND navio = ?"), {balsanumero, numeronavio});
  bnc5.execute(QStringLiteral("INSERT INTO balsas_fazer ([balsa numero], navio, fazer, [data maxima], feito, usuario) "
                              "VALUES (?, ?, TRUE, ?, FALSE, ?)"),
               {balsanumero, numeronavio, QDateTime(dia, QTime(0, 0)), usuariosql});
  tx.commit();
  return true;
}

// Checklists and back-page lines are deleted by ship and liferaft number, the liferaft itself by
// its number alone. An error before the commit skips both audit rows.
void excluibalsa(const db::Connection& bnc5, int balsanumero, int numeronavio, const QString& formulario) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"), {numeronavio, balsanumero});
  bnc5.execute(QStringLiteral("DELETE FROM VERSO WHERE NAVIO = ? AND balsa = ?"), {numeronavio, balsanumero});
  bnc5.execute(QStringLiteral("DELETE FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {balsanumero});
  tx.commit();
  const QString qual = QString::number(balsanumero) + QStringLiteral(" do Navio ") + QString::number(numeronavio);
  audita(QStringLiteral("Excluiu todos os dados da balsa : ") + qual, formulario);
  audita(QStringLiteral("Excluiu Verso da Balsa : ") + qual, formulario);
}

// Works group by group, a group being a ship and serial with more than one row. In each it picks
// the liferaft to keep, moves the others' rows onto it and then deletes them. Once merged, a group
// no longer meets the HAVING, so another run passes it by.
void juntabalsasrepetidas(db::Database& d) {
  const QString m4 = QStringLiteral("mestre4");
  const db::Rows grupos = d.select(m4, QStringLiteral("SELECT [numero navio], [numero balsa] FROM [BALSAS DE CLIENTES] WHERE "
                                                      "[numero navio] IS NOT NULL AND [numero balsa] IS NOT NULL "
                                                      "GROUP BY [numero navio], [numero balsa] HAVING COUNT(*) > 1"));
  for (int g = 0; g < grupos.rowCount; ++g) {
    // `values` holds the rows one after another, two columns each: group g has its ship at 2g and
    // its serial at 2g + 1.
    const QVariant navio = grupos.values.at(size_t(g) * 2);
    const db::Rows balsas = d.select(m4,
                                     QStringLiteral("SELECT b.[balsa numero], (SELECT COUNT(*) FROM [LISTA DE VERIFICAÇÃO] l "
                                                    "WHERE l.NAVIO = b.[numero navio] AND l.BALSA = b.[balsa numero]) "
                                                    "FROM [BALSAS DE CLIENTES] b WHERE b.[numero navio] = ? AND b.[numero balsa] = ? "
                                                    "ORDER BY b.[balsa numero]"),
                                     {navio, grupos.values.at(size_t(g) * 2 + 1)});
    // The rows come in order of internal number. With checklist counts 0, 2, 1 the second is kept;
    // with 0, 0, 0 none qualifies and the last, the highest number, is kept.
    int mantida = -1;
    for (int b = 0; b < balsas.rowCount && mantida < 0; ++b)
      if (db::toInteger(balsas.values.at(size_t(b) * 2 + 1)) > 0) mantida = b;
    if (mantida < 0) mantida = balsas.rowCount - 1;
    const QVariant fica = balsas.values.at(size_t(mantida) * 2);
    for (int b = 0; b < balsas.rowCount; ++b) {
      if (b == mantida) continue;
      const QVariant sai = balsas.values.at(size_t(b) * 2);
      const db::Rows listas = d.select(m4, QStringLiteral("SELECT ORDEM FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ? "
                                                          "ORDER BY ORDEM"),
                                       {navio, sai});
      for (int l = 0; l < listas.rowCount; ++l) {
        // Asked again for each checklist, because the one just moved has raised the maximum. If
        // the kept liferaft has checklists 1 to 3 and the other 1 and 2, these become 4 and 5. The
        // kept one has a checklist whenever another of its group does, so there is a maximum to
        // count from.
        const qint64 ultima = db::toInteger(
            d.select(m4, QStringLiteral("SELECT MAX(ORDEM) FROM [LISTA DE VERIFICAÇÃO] WHERE NAVIO = ? AND BALSA = ?"), {navio, fica})
                .values.at(0));
        for (const DaBalsa& t : kDaBalsa)
          if (t.lista)
            d.execute(m4, QStringLiteral("UPDATE [%1] SET [%2] = ?, [%3] = ? WHERE NAVIO = ? AND [%2] = ? AND [%3] = ?")
                              .arg(QString::fromUtf8(t.tabela), QString::fromLatin1(t.balsa), QString::fromLatin1(t.lista)),
                      {fica, ultima + 1, navio, sai, listas.values.at(size_t(l))});
      }
      // What is left of it, of no checklist of its own, goes over as it stands.
      for (const DaBalsa& t : kDaBalsa)
        d.execute(m4, QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE NAVIO = ? AND [%2] = ?")
                          .arg(QString::fromUtf8(t.tabela), QString::fromLatin1(t.balsa)),
                  {fica, navio, sai});
      // Comes last, when the rows that named this liferaft already carry the kept one's number.
      d.execute(m4, QStringLiteral("DELETE FROM [BALSAS DE CLIENTES] WHERE [balsa numero] = ?"), {sai});
    }
  }
}

}  // namespace marine
