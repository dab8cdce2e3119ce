#include "fiscal/note_deletion_record.h"

#include <QStringList>

#include "finance/schema.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/stock_writeoff_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"
#include "sales/commission_record.h"

namespace fiscal {
namespace {

db::Params comfiltro(db::Params p, const db::SqlCondition& filtro) {
  p += filtro.params;
  return p;
}

// The item tables that hold the rows of a document type under its status.
QStringList tabelasdeitens(int tiponota) {
  switch (tiponota) {
    case 1:
    case 3:
      return {QStringLiteral("MOVIMENTOS VENDAS")};
    default:
      return {QStringLiteral("MOVIMENTO VENDAS SERVICOS1"), QStringLiteral("MOVIMENTOS VENDAS1")};
  }
}

// The codes of the ten instalments of the note.
QStringList codigosdanota(int tiponota, const QString& numero) {
  QStringList codigos;
  for (int k = 1; k <= 10; ++k) codigos << sales::codigoconta(numero, k, tiponota);
  return codigos;
}

void apagaitens(const db::Connection& bnc, const QString& tabela, const QString& numero, bool status,
                const db::SqlCondition& filtro) {
  bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE [NUMERO NOTA] = ? AND status = ?").arg(tabela) + filtro.sql,
              comfiltro({numero, status}, filtro));
}

}  // namespace

namespace {

// What the stored headers of the note say, read as they stand; with
// `trava`, inside the deletion's transaction, the rows stay locked until
// it ends, so that a transmission recording its answer meanwhile (the
// batch received, the authorisation) either came first and is seen, or
// waits for the deletion. A note stored twice under its identity stays
// when either row must.
Exclusao estadodanota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro,
                      bool trava) {
  const TabelaNota t = tabeladanota(tiponota);
  const bool servico = t.tabela == QLatin1String("NOTAS1");
  const QString colunas = servico ? QStringLiteral("numeronfse") : QStringLiteral("autorizacao, protocolo, Transmitida");
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT %1 FROM [%2] WHERE [NUMERO DA NOTA] = ? AND status = ?").arg(colunas, t.tabela) +
                    filtro.sql + (trava ? QStringLiteral(" FOR UPDATE") : QString()),
                comfiltro({numero, t.status}, filtro));
  if (rs.count() == 0) return Exclusao::NaoSalva;
  Exclusao e = Exclusao::Excluida;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    if (servico) {
      if (!db::isNull(rs.value(0))) return Exclusao::Autorizada;
      continue;
    }
    const QVariant autorizacao = rs.value(0);
    const QVariant protocolo = rs.value(1);
    if (!db::isNull(autorizacao) && !db::isNull(protocolo) && db::toText(autorizacao) != db::toText(protocolo))
      return Exclusao::Autorizada;
    if (t.status && db::toFlag(rs.value(2))) e = Exclusao::Transmitida;
  }
  return e;
}

// The note's receivables with a payment (paid, or paid in part) and its
// commissions paid to the salesman, by code, within the filter: the money
// the deletion keeps. Read locked until the deletion ends, so a payment
// made meanwhile is seen, or waits.
QStringList pagasdanota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro) {
  const QStringList codigos = codigosdanota(tiponota, numero);
  db::Params p;
  for (const QString& c : codigos) p << c;
  QStringList pagas;
  const db::RecordSet contas = bnc.query(
      QStringLiteral("SELECT CODIGO, %1 FROM [CONTAS A RECEBER] WHERE CODIGO IN (%2)").arg(finance::estadodotitulo(),
                                                                                         db::placeholders(codigos.size())) +
          filtro.sql + QStringLiteral(" ORDER BY CODIGO FOR UPDATE"),
      comfiltro(p, filtro));
  for (int i = 0; i < contas.count(); ++i)
    if (finance::estadodotitulo(contas.valueAt(i, 1)) != finance::EstadoTitulo::Aberto) pagas << db::toText(contas.valueAt(i, 0));
  p << sales::lancamentonota(numero, tiponota);
  const db::RecordSet comissoes =
      bnc.query(QStringLiteral("SELECT DISTINCT LANCAMENTO FROM [COMISSOES DE VENDA] WHERE LANCAMENTO IN (%1) AND PAGO = TRUE")
                        .arg(db::placeholders(codigos.size() + 1)) +
                    filtro.sql + QStringLiteral(" ORDER BY LANCAMENTO"),
                comfiltro(p, filtro));
  for (int i = 0; i < comissoes.count(); ++i)
    pagas << QStringLiteral("comissão de ") + db::toText(comissoes.valueAt(i, 0));
  return pagas;
}

}  // namespace

Exclusao podeexcluirnota(const db::Connection& bnc, int tiponota, const QString& numero, const db::SqlCondition& filtro) {
  return estadodanota(bnc, tiponota, numero, filtro, false);
}

QString mensagemexclusaopaga(int tiponota, const QStringList& pagas) {
  if (tiponota == 5)
    return QStringLiteral("As contas a receber não pagas desta nota foram excluídas; ficaram as que já têm pagamento: %1.")
        .arg(pagas.join(QStringLiteral(", ")));
  return QStringLiteral("Esta nota tem contas a receber ou comissões com pagamento, que ficam com ela: %1. Impossivel Excluir!!")
      .arg(pagas.join(QStringLiteral(", ")));
}

QString mensagemexclusao(Exclusao e, int tiponota, const QStringList& pagas) {
  switch (e) {
    case Exclusao::NaoSalva: return QStringLiteral("Esta nota Não esta Salva!!");
    case Exclusao::Autorizada: return QStringLiteral("Esta nota Já Possui Autorização Impossivel Excluir!!");
    case Exclusao::Transmitida: return QStringLiteral("Nota Fiscal Já foi Transmitida..!!");
    case Exclusao::Recebida: return mensagemexclusaopaga(tiponota, pagas);
    case Exclusao::Excluida: break;
  }
  return pagas.isEmpty() ? QStringLiteral("Pronto...") : mensagemexclusaopaga(tiponota, pagas);
}

Exclusao excluinota(const db::Connection& bnc, int tiponota, const QString& numero, const QString& cliente,
                    const db::SqlCondition& filtro, const std::function<void()>& apagacontas, const QString& cnpj,
                    QStringList* pagas) {
  db::Transaction tx(bnc.database());
  const Exclusao e = estadodanota(bnc, tiponota, numero, filtro, true);
  if (e != Exclusao::Excluida) return e;
  // What was paid stays, and never without the note it names.
  const QStringList recebidas = pagasdanota(bnc, tiponota, numero, filtro);
  if (pagas) *pagas = recebidas;
  // An NFC-e keeps its header and items: it loses its unpaid receivables only.
  if (tiponota == 5) {
    if (apagacontas) apagacontas();
    tx.commit();
    return Exclusao::Excluida;
  }
  if (!recebidas.isEmpty()) return Exclusao::Recebida;
  const TabelaNota t = tabeladanota(tiponota);
  bnc.execute(QStringLiteral("DELETE FROM [%1] WHERE [NUMERO DA NOTA] = ? AND status = ?").arg(t.tabela) + filtro.sql,
              comfiltro({numero, t.status}, filtro));
  for (const QString& tabela : tabelasdeitens(tiponota)) apagaitens(bnc, tabela, numero, t.status, filtro);
  devolveestoquenota(bnc, tiponota, cnpj, numero, ui::clock().now());
  if (apagacontas) apagacontas();
  if (tiponota == 2 || tiponota == 4) {
    const QStringList codigos = codigosdanota(tiponota, numero);
    db::Params p{numero, cliente};
    for (const QString& c : codigos) p << c;
    bnc.execute(QStringLiteral("DELETE FROM [CONTAS A RECEBER] WHERE [NUMERO DA NOTA] = ? AND [CODIGO CLIENTE] = ? "
                               "AND CODIGO IN (%1) AND PAGO = FALSE AND [DATA DO PAGAMENTO] IS NULL")
                        .arg(QStringLiteral("?, ").repeated(int(codigos.size()) - 1) + QStringLiteral("?")) +
                    filtro.sql,
                comfiltro(p, filtro));
  }
  tx.commit();
  return Exclusao::Excluida;
}

int excluinotashomologacao(const db::Connection& bnc, const db::SqlCondition& filtro, const QString& cnpj) {
  db::Transaction tx(bnc.database());
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [NUMERO DA NOTA] FROM NOTAS WHERE assinada = FALSE AND status = TRUE") + filtro.sql,
      filtro.params);
  int removidas = 0;
  // The test environment's notes go even once sent or authorised there:
  // nothing of them stands at the authority's production service.
  db::NamedUndo desfaz(bnc.database(), QStringLiteral("exclusão das notas de homologação"));
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const QString numero = rs.value(0).toString();
    apagaitens(bnc, QStringLiteral("MOVIMENTOS VENDAS"), numero, true, filtro);
    removidas += int(bnc.execute(
        QStringLiteral("DELETE FROM NOTAS WHERE [NUMERO DA NOTA] = ? AND status = TRUE AND assinada = FALSE") + filtro.sql,
        comfiltro({numero}, filtro)));
    devolveestoquenota(bnc, 3, cnpj, numero, ui::clock().now());
  }
  tx.commit();
  return removidas;
}

}  // namespace fiscal
