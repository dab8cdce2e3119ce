/*
 * Reads, saves, settles and deletes the rows of CHEQUES, and posts their money into the cash
 * registers. The list functions only point a data control at a condition and refresh it.
 * gravacheque checks the input, takes the cheque's turn, compares the row with the one loaded,
 * writes it and may post it at once; baixacheque posts and marks paid a cheque already listed. In
 * both, a cheque posted to a register becomes paid only when lancacaixa reports its movement in
 * the book, whether written now or earlier.
 */
#include "finance/cheque_record.h"

#include "common/every_company.h"
#include "common/dates.h"
#include "common/keys.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_settlement.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/listed_row.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace finance {
namespace {

const QString kCheques = QStringLiteral("SELECT * FROM CHEQUES");
const QString kOrdem = QStringLiteral(" ORDER BY [BOM PARA]");

// The condition is set between the SELECT and the ORDER BY as it stands, so it has to start with a
// space and " WHERE", or be empty; its values go in params, in the order of their question marks.
void mostra(db::DataControl& lista, const QString& condicao, const db::Params& params) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(kCheques + condicao + kOrdem, params);
  lista.refresh();
}

// A posting that found its movement in the book, written now or before,
// settles the cheque; any other answer leaves it open.
bool nolivro(const RetornoCaixa& r) { return r.lancamento == Lancamento::Lancado || r.lancamento == Lancamento::JaLancado; }

// Every other field keeps its default. Inside gravacheque it is also returned with the transaction
// open, which then ends without a commit.
GravacaoCheque recusado(RecusaCheque r) {
  GravacaoCheque g;
  g.recusa = r;
  return g;
}

}  // namespace

QString mensagemcheque(RecusaCheque r) {
  switch (r) {
    case RecusaCheque::SemDireito: return QStringLiteral("Você não esta autorizado a salvar!");
    case RecusaCheque::SemValor: return QStringLiteral("Cheque Sem Valor impossivel lançar!");
    case RecusaCheque::Depositado: return QStringLiteral("Este cheque já foi depositado: ficou como estava.");
    case RecusaCheque::DataInvalida:
    case RecusaCheque::Nenhuma: break;
  }
  return {};
}

// --- The party -----------------------------------------------------------------

QString codigodaparte(const QString& texto) { return registers::zeros(texto.trimmed(), 5); }

// Clients are looked up on bnc and posts on bnc5, so both connections are needed whichever is
// asked for. Nothing is returned for a post that does not exist, as opposed to an empty name.
std::optional<QString> nomedaparte(const db::Connection& bnc, const db::Connection& bnc5, bool postos, const QString& codigo) {
  if (!postos) return registers::nomedocliente(bnc, codigo);
  db::RecordSet rs;
  registers::abreposto(rs, bnc5, codigo);
  if (rs.count() == 0) return std::nullopt;
  return rs[QStringLiteral("CLIENTE")].text();
}

// --- The registers -------------------------------------------------------------

QStringList caixasabertas(const db::Connection& bnc) {
  const db::SqlCondition todas = common::semfiltro(common::TodasEmpresas::CaixasDosCheques);
  // Only the text of the condition is used and no parameters are passed, so what semfiltro returns
  // here must contain no placeholders.
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT codigo, Descricao FROM caixas WHERE [data encerramento] IS NULL%1 ORDER BY codigo").arg(todas.sql));
  QStringList l;
  // The entries are later read back by codigocaixa, which takes the number before the first "-":
  // "3-Loja" gives 3. A row without a code could not be read back and is left out.
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0))) l << db::toText(rs.valueAt(i, 0)) + u'-' + db::toText(rs.valueAt(i, 1));
  return l;
}

// --- The cheque list -----------------------------------------------------------

void mostracheques(db::DataControl& lista, registers::FiltroCheques filtro) {
  if (filtro == registers::FiltroCheques::Todos) return mostra(lista, {}, {});
  // A null paid mark equals neither true nor false in SQL, so such a cheque shows up only in the
  // unfiltered list.
  mostra(lista, QStringLiteral(" WHERE pago = ?"), {filtro == registers::FiltroCheques::Pagos});
}

void mostrachequesdaparte(db::DataControl& lista, const QString& parte) {
  mostra(lista, QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ?"), {parte});
}

void mostracheque(db::DataControl& lista, const QString& numero, const QString& parte) {
  mostra(lista, QStringLiteral(" WHERE [NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"), {numero, parte});
}

// --- The save ------------------------------------------------------------------

void vezdocheque(const db::Connection& bnc5, const QString& numero, const QString& parte, const QString& conta) {
  // The three values form the key of the turn, so every writer must give them in this order to
  // wait for the others.
  db::takeKeyTurn(bnc5, QStringLiteral("CHEQUES"), {numero, parte, conta});
}

GravacaoCheque gravacheque(const db::Connection& bnc5, const db::Connection& bnc, const db::Connection& bnc1,
                           const QString& formulario, const FichaCheque& f, bool lancar, bool podegravar,
                           const std::optional<db::LoadedRow>& lido) {
  // The right, the date and the amount are checked before the transaction opens, in that order:
  // with both a bad date and no amount, the date is what gets reported.
  if (!podegravar) return recusado(RecusaCheque::SemDireito);
  // A null that still carries the date type, written when the box is blank; a blank date is
  // allowed, an unreadable one is not.
  QVariant bompara{QMetaType::fromType<QDate>()};
  if (!f.bompara.trimmed().isEmpty()) {
    const std::optional<QDateTime> d = common::readDayMonthYear(f.bompara);
    if (!d) return recusado(RecusaCheque::DataInvalida);
    bompara = d->date();
  }
  const std::optional<db::Money> valor = valordacaixa(f.valor);
  // Blank, unreadable, zero and negative amounts are all refused alike.
  if (f.valor.trimmed().isEmpty() || !valor || *valor <= db::Money()) return recusado(RecusaCheque::SemValor);

  const std::optional<qint64> caixa = codigocaixa(f.caixa);
  // 1 stands for the company's balance and 0 otherwise. With both boxes ticked it is 1, with only
  // the bank's 0; with neither it is also 0, but then the posting is refused further down.
  const qint16 saldo = f.saldoempresa ? 1 : 0;
  db::Transaction tx(bnc5.database());
  // From the look-up to the commit, the writers of one cheque take the
  // turn of its key (number, party and account).
  vezdocheque(bnc5, f.numero, f.parte, f.conta);
  // These nine columns serve the comparison, the UPDATE and the INSERT. The INSERT binds their
  // values by position, so a column added or moved here must be added or moved there too. POSTO
  // and pago are not among them: the INSERT alone sets the first, and an update of these columns
  // leaves both as stored.
  const db::ColumnValues tela{{QStringLiteral("NUMERO DO CHEQUE"), f.numero},
                              {QStringLiteral("VALOR"), QVariant::fromValue(*valor)},
                              {QStringLiteral("CONTA CORRENTE"), f.conta},
                              {QStringLiteral("BOM PARA"), bompara},
                              {QStringLiteral("BANCO"), f.banco},
                              {QStringLiteral("CODIGO DO CLIENTE"), f.parte},
                              {QStringLiteral("caixa"), caixa ? QVariant(*caixa) : QVariant(QMetaType::fromType<qint64>())},
                              {QStringLiteral("saldo"), saldo},
                              {QStringLiteral("nome cliente"), f.nome}};
  const db::SqlCondition docheque{QStringLiteral("[NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"), {f.numero, f.parte}};
  GravacaoCheque g;
  std::optional<db::RowClaim> claim;
  if (lido) {
    // A cheque deleted since the form loaded it is added again only when asked.
    claim = db::claimRow(bnc5, QStringLiteral("CHEQUES"), docheque, *lido, tela);
    // Returns without committing, so nothing is written; the form asks its user and may call
    // again.
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
  }
  // A deposited cheque is money in the book: a save that would change its
  // amount or its good-for date leaves it as it is, and says so.
  const db::RecordSet guardado = bnc5.query(
      QStringLiteral("SELECT pago, VALOR, [BOM PARA] FROM CHEQUES WHERE ") + docheque.sql + QStringLiteral(" FOR UPDATE"),
      docheque.params);
  if (guardado.count() > 0 && !db::isNull(guardado.valueAt(0, 0)) && db::toFlag(guardado.valueAt(0, 0))) {
    // With a claim only the columns about to be written are examined, otherwise all of them. The
    // values are compared, so a paid cheque of 150,00 may be saved again with 150,00 and another
    // bank, while 160,00 is refused.
    const db::ColumnValues& muda = claim ? claim->writes : tela;
    for (const db::ColumnValue& v : muda) {
      const bool outrovalor = v.name == QLatin1String("VALOR") && db::toMoney(guardado.valueAt(0, 1)) != *valor;
      const bool outrodia =
          v.name == QLatin1String("BOM PARA") && db::toDateTime(guardado.valueAt(0, 2)).date() != bompara.toDate();
      if (outrovalor || outrodia) return recusado(RecusaCheque::Depositado);
    }
  }
  // The columns given of the cheque's row: how many rows took them.
  const auto atualiza = [&](const db::ColumnValues& colunas) -> qint64 {
    // A user who changed nothing leaves no columns, and an UPDATE with an empty SET is not valid
    // SQL.
    if (colunas.empty()) return 0;
    const db::SetClause sets = db::setClause(colunas);
    // The SET values come before those of the condition, following the order of the question marks
    // in the statement.
    return bnc5.execute(QStringLiteral("UPDATE CHEQUES SET %1 WHERE ").arg(sets.sql) + docheque.sql,
                        sets.params + docheque.params);
  };
  // Decides between update and insert. Without a loaded row the UPDATE is tried first, and zero
  // rows taken means the cheque is new. With a claim whose row is no longer stored it stays 0, so
  // the whole cheque is inserted again.
  qint64 mudados = 0;
  if (!claim) {
    mudados = atualiza(tela);
  } else if (claim->current.stored) {
    // The cheque loaded takes only what its user changed.
    atualiza(claim->writes);
    // Set by hand because atualiza answers 0 when nothing was changed, and that must not lead to a
    // second row.
    mudados = 1;
  }
  if (mudados == 0) {
    db::Params valores;
    for (const db::ColumnValue& v : tela) valores << v.value;
    bnc5.execute(QStringLiteral("INSERT INTO CHEQUES ([NUMERO DO CHEQUE], VALOR, [CONTA CORRENTE], [BOM PARA], BANCO, "
                                "[CODIGO DO CLIENTE], caixa, saldo, [nome cliente], POSTO, pago) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE)"),
                 valores + db::Params{f.posto});
  }

  // The deposit's event: the cheque's own row.
  const db::Rows chave = bnc5.database().select(
      bnc5.catalog(),
      QStringLiteral("SELECT [__chave] FROM CHEQUES WHERE ") + docheque.sql + QStringLiteral(" ORDER BY [__chave] LIMIT 1"),
      docheque.params);
  // The key is read after the write so that a cheque inserted just now has one as well. If several
  // rows share the number and party, the lowest key is taken.
  const Evento evento =
      identidadedoevento(FonteEvento::Cheque, db::toText(chave.values.empty() ? QVariant() : chave.values.front()));
  if (lancar) {
    // A missing register or balance stops only the posting: the cheque is still committed below,
    // unpaid, and lancamento tells the form why.
    if (!caixa) {
      g.lancamento = LancamentoCheque::SemCaixa;
    } else if (!f.saldoempresa && !f.saldobanco) {
      g.lancamento = LancamentoCheque::SemSaldo;
    } else {
      g.retorno = lancacaixa(bnc, bnc1, formulario, evento, qint16(*caixa), saldo, QString(), 0, QString(),
                             codigodocheque(f.numero, f.parte), f.parte,
                             QStringLiteral("Cheque Cliente ") + f.nome, *valor, QStringLiteral("E"),
                             QStringLiteral("Cheque Transferido"));
      // A movement found from an earlier attempt counts as posted, so saving again can still mark
      // the cheque paid without a second entry.
      g.lancamento = nolivro(g.retorno) ? LancamentoCheque::Lancado : LancamentoCheque::Recusado;
      if (g.lancamento == LancamentoCheque::Lancado)
        bnc5.execute(QStringLiteral("UPDATE CHEQUES SET pago = TRUE WHERE [NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"),
                     {f.numero, f.parte});
    }
  }
  // Read after the last write, so that it includes the paid mark, and before the commit, while the
  // turn is still held. The form keeps it as the loaded row for its next save.
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("CHEQUES"), docheque);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  return g;
}

// --- The settlement ------------------------------------------------------------

bool chequeaberto(const db::RecordSet& rs) {
  // A null mark does not count as open, so such a cheque is not offered for settlement.
  const db::Value pago = rs[QStringLiteral("pago")];
  return !pago.isNull() && !pago.toBool();
}

// The movement comes first and the paid mark second, so a refused posting never leaves a cheque
// marked as paid. Without a register the posting is skipped and only the mark is written.
GravacaoCheque baixacheque(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                           db::RecordSet& rs, const QString& centro, const std::optional<QString>& caixa) {
  GravacaoCheque g;
  db::Transaction tx(bnc.database());
  if (caixa) {
    // The balance chosen when the cheque was saved; a null one counts as 1, the company's.
    const db::Value saldo = rs[QStringLiteral("saldo")];
    g.retorno = lancacaixa(bnc, bnc1, formulario, identidadedoevento(FonteEvento::Cheque, db::toText(db::listedRowKey(rs))),
                           qint16(codigocaixa(*caixa).value_or(0)),
                           saldo.isNull() ? qint16(1) : qint16(saldo.toInt()), QString(), 0, QString(),
                           codigodocheque(rs[QStringLiteral("NUMERO DO CHEQUE")].text(), rs[QStringLiteral("CODIGO DO CLIENTE")].text()),
                           centro,
                           QStringLiteral("cheque Cliente ") + rs[QStringLiteral("nome cliente")].text(),
                           rs[QStringLiteral("VALOR")].toMoney(), QStringLiteral("E"), QStringLiteral("Cheque Transferido"));
    g.lancamento = nolivro(g.retorno) ? LancamentoCheque::Lancado : LancamentoCheque::Recusado;
    // A refusal ends here with the cheque still open; the form shows the notice carried in
    // retorno.
    if (g.lancamento == LancamentoCheque::Recusado) {
      tx.commit();
      return g;
    }
  }
  rs.set(QStringLiteral("pago"), true);
  try {
    rs.update();
  } catch (const db::DbError&) {
    // Drops the pending mark from the record set, which the form goes on using. The rethrow then
    // leaves the transaction uncommitted.
    rs.cancelUpdate();
    throw;
  }
  tx.commit();
  return g;
}

void excluicheque(const db::Connection& bnc5, const QVariant& chave) {
  db::Transaction tx(bnc5.database());
  // A cheque is deleted in any state, a deposited one too; its movement
  // stays in the book.
  db::NamedUndo desfaz(bnc5.database(), QStringLiteral("exclusão do cheque"));
  // The key singles out one row even where number and party are repeated.
  db::deleteListedRow(bnc5, QStringLiteral("CHEQUES"), chave);
  tx.commit();
}

}  // namespace finance
