/*
 * Reads, numbers, saves, closes, deletes and lists the rows of NOVA HIDRO VALV. A row becomes a
 * LoteValvula in achalotevalvula, which also keeps it as read; gravalotevalvula compares that kept
 * row with the stored one, so that stations do not overwrite each other. nomes() and colunas() are
 * parallel lists shared by the comparison and the writes: a column added to one belongs at the
 * same place in the other and in the SQL texts. Saving and closing take the number's turn inside
 * their transaction before writing.
 */
#include "workshop/valve_batch_record.h"

#include "common/keys.h"
#include "company/numeros.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"

namespace workshop {
namespace {

constexpr int kDigitos = 9;

// False for an empty text. Only 0 to 9 pass, not the digits of other scripts that QChar::isDigit
// accepts.
bool sodigitos(const QString& texto) {
  if (texto.isEmpty()) return false;
  for (const QChar c : texto)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Zeros on the left make the text order of the numbers their numeric order, which proximolote
// relies on: 000000042V sorts before 000000100V.
QString numerolote(qint64 n) { return QStringLiteral("%1V").arg(n, kDigitos, 10, QLatin1Char('0')); }

QVariant data(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

const QString kTabela = QStringLiteral("NOVA HIDRO VALV");

// The columns after the number, in the table's order, and their values.
const QStringList& nomes() {
  static const QStringList n{QStringLiteral("Data"),           QStringLiteral("quant"),
                             QStringLiteral("MARCA/FABRI"),    QStringLiteral("QUANTIA TESTADA"),
                             QStringLiteral("ENSAIADO"),       QStringLiteral("COM RETRABALHO"),
                             QStringLiteral("SEM RETRABALHO"), QStringLiteral("MOTIVO SEM"),
                             QStringLiteral("MOTIVO COM"),     QStringLiteral("QUANT RETRABALHO"),
                             QStringLiteral("APOS RETRABALHO"), QStringLiteral("TOTAL REPROV"),
                             QStringLiteral("CLI/FERRO"),      QStringLiteral("OBS1"),
                             QStringLiteral("OBS2"),           QStringLiteral("FECHADO"),
                             QStringLiteral("TOTAL APROV")};
  return n;
}

// Seventeen values at the same indexes as nomes(), since gravalotevalvula pairs the two by
// position and inclui fills its placeholders in this order. The batch number is the key and goes
// in separately.
db::Params colunas(const LoteValvula& l) {
  return {data(l.data),  l.quant,      l.marca,       l.testada, l.ensaiado, l.comretrab, l.semretrab, l.motivosem, l.motivocom,
          l.quantretrab, l.aposretrab, l.totalreprov, l.cliente, l.obs1,     l.obs2,      l.fechado,   l.totalaprov};
}

// False only when the insert broke a constraint and the number is then found stored, that is, when
// it was taken. Any other error goes on to the caller.
bool inclui(const db::Connection& bnc5, const LoteValvula& l) {
  db::Params p{l.lote};
  p.append(colunas(l));
  try {
    bnc5.execute(QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE, Data, quant, [MARCA/FABRI], [QUANTIA TESTADA], ENSAIADO, "
                                "[COM RETRABALHO], [SEM RETRABALHO], [MOTIVO SEM], [MOTIVO COM], [QUANT RETRABALHO], "
                                "[APOS RETRABALHO], [TOTAL REPROV], [CLI/FERRO], OBS1, OBS2, FECHADO, [TOTAL APROV]) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 p);
  } catch (const db::DbError& e) {
    // The number is the table's key: another save stored it first.
    if (e.number() == db::err::IntegrityViolation && lotevalvulasalvo(bnc5, l.lote)) return false;
    throw;
  }
  return true;
}

}  // namespace

bool lotevalvulasalvo(const db::Connection& bnc5, const QString& lote) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [NOVA HIDRO VALV] WHERE LOTE = ?"), {lote})) > 0;
}

QString formatalote(const QString& texto) {
  if (texto.size() > kDigitos || !sodigitos(texto)) return texto;
  return numerolote(texto.toLongLong());
}

// Goes from the highest number down to the first with exactly nine digits and a V in either case.
// With "A17" and "000000041V" stored, "A17" is passed over and 000000042V comes back. The number
// is proposed, not reserved: two stations may get the same one, and the insert settles who has it.
QString proximolote(const db::Connection& bnc5) {
  // Numbers typed with letters sort above the digits: the few among the
  // highest are skipped a page at a time. The number is never null; said
  // so, the order is the key's own, read backwards.
  const QString sql = QStringLiteral("SELECT LOTE FROM [NOVA HIDRO VALV] ORDER BY LOTE DESC NULLS FIRST LIMIT 50 OFFSET ?");
  for (int desde = 0;; desde += 50) {
    const db::RecordSet rs = bnc5.query(sql, {desde});
    if (rs.count() == 0) return numerolote(1);
    for (int i = 0; i < rs.count(); ++i) {
      const QString lote = db::toText(rs.valueAt(i, 0));
      const QString digitos = lote.left(kDigitos);
      if (lote.size() == kDigitos + 1 && sodigitos(digitos) && lote.endsWith(u'V', Qt::CaseInsensitive))
        return numerolote(digitos.toLongLong() + 1);
    }
  }
}

// The columns of SELECT * are read by position: 0 is LOTE and 1 to 17 follow nomes(), so another
// column order in the table would put values into the wrong fields.
std::optional<LoteValvula> achalotevalvula(const db::Connection& bnc5, const QString& lote) {
  db::RecordSet rs = bnc5.query(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV] WHERE LOTE = ? LIMIT 1"), {lote});
  if (rs.count() == 0) return std::nullopt;
  const auto texto = [&](int i) { return db::toText(rs.valueAt(0, i)); };
  const auto numero = [&](int i) { return db::toDouble(rs.valueAt(0, i)); };
  LoteValvula l;
  l.lote = texto(0);
  if (!db::isNull(rs.valueAt(0, 1))) l.data = db::toDate(rs.valueAt(0, 1));
  l.quant = numero(2);
  l.marca = texto(3);
  l.testada = texto(4);
  l.ensaiado = texto(5);
  l.comretrab = texto(6);
  l.semretrab = texto(7);
  l.motivosem = texto(8);
  l.motivocom = texto(9);
  l.quantretrab = texto(10);
  l.aposretrab = texto(11);
  l.totalreprov = numero(12);
  l.cliente = db::toFlag(rs.valueAt(0, 13));
  l.obs1 = texto(14);
  l.obs2 = texto(15);
  l.fechado = db::toFlag(rs.valueAt(0, 16));
  l.totalaprov = numero(17);
  rs.moveFirst();
  l.lido = db::loadedRow(rs);
  return l;
}

// With 100 in the batch, 10 with rework, 3 without and 8 approved after it, the rejected are 10 -
// 8 + 3 = 5 and the approved 100 - 5 = 95.
TotaisLote totaislote(const QString& quant, const QString& comretrab, const QString& semretrab, const QString& aposretrab) {
  TotaisLote t;
  t.quantretrab = comretrab;
  t.totalreprov = company::numeroinicial(t.quantretrab) - company::numeroinicial(aposretrab) + company::numeroinicial(semretrab);
  t.totalaprov = company::numeroinicial(quant) - t.totalreprov;
  return t;
}

// There are three ways through. A loaded row that was stored is updated only in its changed
// columns, under a claim; a new batch, or one loaded as not stored, is only inserted; a number
// saved with no row loaded is rewritten, or added when absent. The ways that write end in gravado,
// which commits; Conflito and Ocupado return without a commit.
GravacaoLote gravalotevalvula(const db::Connection& bnc5, const LoteValvula& l, bool novo,
                              const std::optional<db::LoadedRow>& lido, ConferenciaLote* conferencia) {
  const db::SqlCondition dolote{QStringLiteral("LOTE = ?"), {l.lote}};
  const db::Params valores = colunas(l);
  db::Transaction tx(bnc5.database());
  // In the turn of the batch's number: a station adding it meanwhile is
  // waited for and its batch found.
  db::takeKeyTurn(bnc5, kTabela, {l.lote});
  // The row as the form holds it once written.
  const auto gravado = [&](GravacaoLote g, const std::optional<db::RowClaim>& claim = std::nullopt) {
    if (conferencia) {
      // Read inside the transaction, before the commit, so that the row handed back is the one
      // this save left.
      const db::LoadedRow agora = db::loadedRow(bnc5, kTabela, dolote);
      conferencia->linha = claim ? claim->saved(agora) : agora;
    }
    tx.commit();
    return g;
  };
  // A number typed over the batch shown is written only over no batch.
  if (std::optional<db::RowClaim> outro = db::claimUnread(bnc5, kTabela, dolote, lido)) {
    if (conferencia) conferencia->conflito = std::move(outro);
    return GravacaoLote::Conflito;
  }
  if (lido && lido->stored) {
    db::ColumnValues tela;
    for (qsizetype i = 0; i < nomes().size(); ++i) tela.push_back({nomes()[i], valores[i]});
    const db::RowClaim claim = db::claimRow(bnc5, kTabela, dolote, *lido, tela);
    if (!claim.free()) {
      if (conferencia) conferencia->conflito = claim;
      return GravacaoLote::Conflito;
    }
    // When no column changed the clause is empty and the UPDATE is skipped; the save still counts
    // as Alterado.
    const db::SetClause sets = db::setClause(claim.writes);
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [NOVA HIDRO VALV] SET %1 WHERE LOTE = ?").arg(sets.sql),
                   sets.params + db::Params{l.lote});
    return gravado(GravacaoLote::Alterado, claim);
  }
  if (novo || lido) return inclui(bnc5, l) ? gravado(GravacaoLote::Incluido) : GravacaoLote::Ocupado;
  // A save with no row loaded: the screen holds no closed mark of that
  // batch, so the stored one stays.
  db::Params p = valores;
  // Without FECHADO sixteen values remain, and the number appended last fills the WHERE: seventeen
  // in all for the seventeen placeholders of the UPDATE below.
  p.removeAt(nomes().indexOf(QStringLiteral("FECHADO")));
  p.append(l.lote);
  const auto reescreve = [&] {
    return bnc5.execute(QStringLiteral("UPDATE [NOVA HIDRO VALV] SET Data = ?, quant = ?, [MARCA/FABRI] = ?, "
                                       "[QUANTIA TESTADA] = ?, ENSAIADO = ?, [COM RETRABALHO] = ?, [SEM RETRABALHO] = ?, "
                                       "[MOTIVO SEM] = ?, [MOTIVO COM] = ?, [QUANT RETRABALHO] = ?, [APOS RETRABALHO] = ?, "
                                       "[TOTAL REPROV] = ?, [CLI/FERRO] = ?, OBS1 = ?, OBS2 = ?, "
                                       "[TOTAL APROV] = ? WHERE LOTE = ?"),
                        p) > 0;
  };
  if (reescreve()) return gravado(GravacaoLote::Alterado);
  // Not stored: added; stored meanwhile by another station: rewritten, as
  // the save of a number not looked up is.
  if (inclui(bnc5, l)) return gravado(GravacaoLote::Incluido);
  reescreve();
  return gravado(GravacaoLote::Alterado);
}

void fechalotevalvula(const db::Connection& bnc5, const QString& lote) {
  db::Transaction tx(bnc5.database());
  // In the turn of the batch's number, so a station adding it meanwhile
  // has stored it by the update.
  db::takeKeyTurn(bnc5, kTabela, {lote});
  // No row hit means that the number is not stored yet; the columns not named in the insert are
  // left to the table's defaults.
  if (bnc5.execute(QStringLiteral("UPDATE [NOVA HIDRO VALV] SET FECHADO = TRUE WHERE LOTE = ?"), {lote}) == 0)
    bnc5.execute(QStringLiteral("INSERT INTO [NOVA HIDRO VALV] (LOTE, FECHADO) VALUES (?, TRUE)"), {lote});
  tx.commit();
}

// Neither the user's rights nor the closed mark is looked at here; the form checks both before it
// calls.
bool excluilotevalvula(const db::Connection& bnc5, const QString& lote) {
  return bnc5.execute(QStringLiteral("DELETE FROM [NOVA HIDRO VALV] WHERE LOTE = ?"), {lote}) > 0;
}

// Same columns and order as listalotesvalvula, so going from one list to the other changes only
// the rows of the grid.
void listasemlotes(db::DataControl& l) {
  l.setConnectionKey(common::chave::BNC5);
  l.setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV] WHERE LOTE = '' ORDER BY Data DESC, LOTE"));
  l.refresh();
}

// A row whose FECHADO is null would match neither value and show in neither list.
void listalotesvalvula(db::DataControl& l, bool fechados) {
  l.setConnectionKey(common::chave::BNC5);
  l.setRecordSource(QStringLiteral("SELECT * FROM [NOVA HIDRO VALV] WHERE FECHADO = ? ORDER BY Data DESC, LOTE"), {fechados});
  l.refresh();
}

}  // namespace workshop
