#include "finance/cheque_record.h"

#include "common/dates.h"
#include "common/keys.h"
#include "finance/cash_registers_record.h"
#include "finance/receivable_settlement.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/listed_row.h"
#include "platform/db/record_set.h"
#include "registers/client_record.h"
#include "registers/register_values.h"

namespace finance {
namespace {

const QString kCheques = QStringLiteral("SELECT * FROM CHEQUES");
const QString kOrdem = QStringLiteral(" ORDER BY [BOM PARA]");

void mostra(db::DataControl& lista, const QString& condicao, const db::Params& params) {
  lista.setConnectionKey(common::chave::BNC5);
  lista.setRecordSource(kCheques + condicao + kOrdem, params);
  lista.refresh();
}

// A posting that found its movement in the book, written now or before,
// settles the cheque; any other answer leaves it open.
bool nolivro(const RetornoCaixa& r) { return r.lancamento == Lancamento::Lancado || r.lancamento == Lancamento::JaLancado; }

GravacaoCheque recusado(RecusaCheque r) {
  GravacaoCheque g;
  g.recusa = r;
  return g;
}

}  // namespace

// --- The party -----------------------------------------------------------------

QString codigodaparte(const QString& texto) { return registers::zeros(texto.trimmed(), 5); }

std::optional<QString> nomedaparte(const db::Connection& bnc, const db::Connection& bnc5, bool postos, const QString& codigo) {
  if (!postos) return registers::nomedocliente(bnc, codigo);
  db::RecordSet rs;
  registers::abreposto(rs, bnc5, codigo);
  if (rs.count() == 0) return std::nullopt;
  return rs[QStringLiteral("CLIENTE")].text();
}

// --- The registers -------------------------------------------------------------

QStringList caixasabertas(const db::Connection& bnc) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT codigo, Descricao FROM caixas WHERE [data encerramento] IS NULL ORDER BY codigo"));
  QStringList l;
  for (int i = 0; i < rs.count(); ++i)
    if (!db::isNull(rs.valueAt(i, 0))) l << db::toText(rs.valueAt(i, 0)) + u'-' + db::toText(rs.valueAt(i, 1));
  return l;
}

// --- The cheque list -----------------------------------------------------------

void mostracheques(db::DataControl& lista, registers::FiltroCheques filtro) {
  if (filtro == registers::FiltroCheques::Todos) return mostra(lista, {}, {});
  mostra(lista, QStringLiteral(" WHERE pago = ?"), {filtro == registers::FiltroCheques::Pagos});
}

void mostrachequesdaparte(db::DataControl& lista, const QString& parte) {
  mostra(lista, QStringLiteral(" WHERE [CODIGO DO CLIENTE] = ?"), {parte});
}

void mostracheque(db::DataControl& lista, const QString& numero, const QString& parte) {
  mostra(lista, QStringLiteral(" WHERE [NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"), {numero, parte});
}

// --- The save ------------------------------------------------------------------

GravacaoCheque gravacheque(const db::Connection& bnc5, const db::Connection& bnc, const db::Connection& bnc1,
                           const QString& formulario, const FichaCheque& f, bool lancar, bool podegravar) {
  if (!podegravar) return recusado(RecusaCheque::SemDireito);
  QVariant bompara{QMetaType::fromType<QDate>()};
  if (!f.bompara.trimmed().isEmpty()) {
    const std::optional<QDateTime> d = common::readDayMonthYear(f.bompara);
    if (!d) return recusado(RecusaCheque::DataInvalida);
    bompara = d->date();
  }
  const std::optional<db::Money> valor = valordacaixa(f.valor);
  if (f.valor.trimmed().isEmpty() || !valor || *valor <= db::Money()) return recusado(RecusaCheque::SemValor);

  const std::optional<qint64> caixa = codigocaixa(f.caixa);
  const qint16 saldo = f.saldoempresa ? 1 : 0;
  db::Transaction tx(bnc5.database());
  // From the look-up to the commit, the writers of one party's number take turns.
  db::lockUntilCommit(bnc5.database(), QStringLiteral("cheque %1 %2").arg(f.parte, f.numero));
  const db::Params colunas{f.numero, QVariant::fromValue(*valor), f.conta, bompara, f.banco, f.parte,
                           caixa ? QVariant(*caixa) : QVariant(QMetaType::fromType<qint64>()), saldo, f.nome};
  const qint64 mudados =
      bnc5.execute(QStringLiteral("UPDATE CHEQUES SET [NUMERO DO CHEQUE] = ?, VALOR = ?, [CONTA CORRENTE] = ?, [BOM PARA] = ?, "
                                  "BANCO = ?, [CODIGO DO CLIENTE] = ?, caixa = ?, saldo = ?, [nome cliente] = ? "
                                  "WHERE [NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"),
                   colunas + db::Params{f.numero, f.parte});
  if (mudados == 0)
    bnc5.execute(QStringLiteral("INSERT INTO CHEQUES ([NUMERO DO CHEQUE], VALOR, [CONTA CORRENTE], [BOM PARA], BANCO, "
                                "[CODIGO DO CLIENTE], caixa, saldo, [nome cliente], POSTO, pago) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, FALSE)"),
                 colunas + db::Params{f.posto});

  GravacaoCheque g;
  if (lancar) {
    if (!caixa) {
      g.lancamento = LancamentoCheque::SemCaixa;
    } else if (!f.saldoempresa && !f.saldobanco) {
      g.lancamento = LancamentoCheque::SemSaldo;
    } else {
      g.retorno = lancacaixa(bnc, bnc1, formulario, qint16(*caixa), saldo, QString(), 0, QString(), f.numero, f.parte,
                             QStringLiteral("Cheque Cliente ") + f.nome, *valor, QStringLiteral("E"),
                             QStringLiteral("Cheque Transferido"));
      g.lancamento = nolivro(g.retorno) ? LancamentoCheque::Lancado : LancamentoCheque::Recusado;
      if (g.lancamento == LancamentoCheque::Lancado)
        bnc5.execute(QStringLiteral("UPDATE CHEQUES SET pago = TRUE WHERE [NUMERO DO CHEQUE] = ? AND [CODIGO DO CLIENTE] = ?"),
                     {f.numero, f.parte});
    }
  }
  tx.commit();
  return g;
}

// --- The settlement ------------------------------------------------------------

bool chequeaberto(const db::RecordSet& rs) {
  const db::Value pago = rs[QStringLiteral("pago")];
  return !pago.isNull() && !pago.toBool();
}

GravacaoCheque baixacheque(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                           db::RecordSet& rs, const QString& centro, const std::optional<QString>& caixa) {
  GravacaoCheque g;
  db::Transaction tx(bnc.database());
  if (caixa) {
    const db::Value saldo = rs[QStringLiteral("saldo")];
    g.retorno = lancacaixa(bnc, bnc1, formulario, qint16(codigocaixa(*caixa).value_or(0)),
                           saldo.isNull() ? qint16(1) : qint16(saldo.toInt()), QString(), 0, QString(),
                           rs[QStringLiteral("NUMERO DO CHEQUE")].text(), centro,
                           QStringLiteral("cheque Cliente ") + rs[QStringLiteral("nome cliente")].text(),
                           rs[QStringLiteral("VALOR")].toMoney(), QStringLiteral("E"), QStringLiteral("Cheque Transferido"));
    g.lancamento = nolivro(g.retorno) ? LancamentoCheque::Lancado : LancamentoCheque::Recusado;
    if (g.lancamento == LancamentoCheque::Recusado) {
      tx.commit();
      return g;
    }
  }
  rs.set(QStringLiteral("pago"), true);
  try {
    rs.update();
  } catch (const db::DbError&) {
    rs.cancelUpdate();
    throw;
  }
  tx.commit();
  return g;
}

void excluicheque(const db::Connection& bnc5, const QVariant& chave) {
  db::deleteListedRow(bnc5, QStringLiteral("CHEQUES"), chave);
}

}  // namespace finance
