#include "finance/account_history_record.h"

#include "finance/schema.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "platform/report/formula_literal.h"

namespace finance {

namespace {

const char* tabeladomodo(ModoBaixa modo) { return modo == ModoBaixa::Receber ? "[CONTAS A RECEBER]" : "[CONTAS PAGAR]"; }

bool embranco(const QString& texto) { return texto.trimmed().isEmpty(); }

// The day and its end as the formulas write them: year, month and day
// (two digits each or plain numbers), then the time of day.
QString argumentos(const QDate& d, bool zeros) {
  return zeros ? report::dateArguments(d) : QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

void mostrahistoricoconta(db::DataControl& dados, const QString& codigo, int tipo, const db::SqlCondition& filtro) {
  if (tipo == 0)
    dados.setRecordSource(QStringLiteral("SELECT [data], historico FROM [historico contas] WHERE tipo = 0"));
  else
    dados.setRecordSource(QStringLiteral("SELECT [data], historico FROM [historico contas] WHERE codigo = ? AND tipo = ?") + filtro.sql,
                          db::Params{codigo, tipo} + filtro.params);
  dados.refresh();
}

QStringList filtrosregistrados(const db::Connection& bnc, ModoBaixa modo) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT filtro FROM filtros WHERE tipo = ? AND filtro IS NOT NULL ORDER BY filtro"),
                {tipodomodo(modo)});
  QStringList filtros;
  for (int i = 0; i < rs.count(); ++i) filtros << db::toText(rs.valueAt(i, 0));
  return filtros;
}

QString telefonedaparte(const db::Connection& bnc, ModoBaixa modo, const QString& codigoparte) {
  const QString nenhum = QStringLiteral("Não tem telefone");
  QString ddd, telefone;
  if (modo == ModoBaixa::Receber) {
    const db::RecordSet rs =
        bnc.query(QStringLiteral("SELECT ddd, telefone FROM [TELEFONES CLIENTES] WHERE [CODIGO DO CLIENTE] = ? LIMIT 1"),
                  {codigoparte});
    if (rs.count() == 0) return nenhum;
    ddd = db::toText(rs.valueAt(0, 0)).trimmed();
    telefone = db::toText(rs.valueAt(0, 1)).trimmed();
  } else {
    const db::RecordSet rs =
        bnc.query(QStringLiteral("SELECT telefone FROM [CADASTRO DE FORNECEDOR] WHERE CODIGO = ?"), {codigoparte});
    if (rs.count() == 0) return nenhum;
    telefone = db::toText(rs.valueAt(0, 0)).trimmed();
  }
  if (telefone.isEmpty()) return nenhum;
  return QStringLiteral("Tel: ") + (ddd.isEmpty() ? telefone : ddd + QLatin1Char('-') + telefone);
}

std::optional<db::Money> valordopainel(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return db::Money();
  if (t.contains(QLatin1Char(','))) return db::Money::parseLocal(t);
  return db::Money::parse(t);
}

std::vector<FalhaPainel> gravapainel(const db::Connection& bnc, ModoBaixa modo, const PainelConta& p, const QDateTime& agora,
                                     const db::SqlCondition& filtro) {
  std::vector<FalhaPainel> falhas;
  const QString tabela = QLatin1String(tabeladomodo(modo));
  const int tipo = tipodomodo(modo);
  const auto passo = [&](int n, const auto& f) {
    try {
      f();
    } catch (const platform::NumberedError& e) {
      falhas.push_back({n, e.number(), {}, platform::errorText(e)});
    }
  };
  if (!embranco(p.nota))
    passo(1, [&] {
      bnc.execute(QStringLiteral("INSERT INTO [historico contas] (codigo, [data], historico, tipo, cnpj) VALUES (?, ?, ?, ?, ?)"),
                  {p.codigo, agora, p.nota, tipo, p.cnpj});
    });
  if (!embranco(p.filtro))
    passo(2, [&] {
      db::Transaction tr(bnc.database());
      bnc.execute(QStringLiteral("UPDATE %1 SET filtro = ? WHERE CODIGO = ?%2").arg(tabela, filtro.sql),
                  db::Params{p.filtro, p.codigo} + filtro.params);
      // A new label is registered once, whichever station types it first.
      db::insertIfAbsent(bnc, QStringLiteral("filtros"), {QStringLiteral("tipo = ? AND filtro = ?"), {tipo, p.filtro}},
                         {{QStringLiteral("filtro"), p.filtro}, {QStringLiteral("tipo"), tipo}});
      tr.commit();
    });
  passo(3, [&] {
    QVariantList valores;
    for (const QString* caixa : {&p.desconto, &p.mora, &p.multa, &p.total}) {
      const std::optional<db::Money> v = valordopainel(*caixa);
      if (!v) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
      valores << QVariant::fromValue(*v);
    }
    valores << p.codigo;
    db::Transaction tr(bnc.database());
    // The account's rows of the company, as they stand until the amounts
    // are written: one paid meanwhile keeps the amounts it was paid on.
    const db::RecordSet agora =
        bnc.query(QStringLiteral("SELECT %1 FROM %2 WHERE CODIGO = ?").arg(estadodotitulo(), tabela) + filtro.sql +
                      QStringLiteral(" FOR UPDATE"),
                  db::Params{p.codigo} + filtro.params);
    for (int i = 0; i < agora.count(); ++i)
      if (estadodotitulo(agora.valueAt(i, 0)) == EstadoTitulo::Pago) {
        falhas.push_back({3, 0,
                          QStringLiteral("A Conta %1 já foi paga: seus valores ficaram como estavam.").arg(p.codigo), {}});
        return;
      }
    bnc.execute(QStringLiteral("UPDATE %1 SET [VALOR DESCONTO] = ?, %2 = ?, [VALOR DA MULTA] = ?, [VALOR TOTAL A PAGAR] = ? "
                               "WHERE CODIGO = ?%3")
                    .arg(tabela,
                         modo == ModoBaixa::Receber ? QStringLiteral("[TOTAL DA MORA]") : QStringLiteral("[VALOR DA MORA]"),
                         filtro.sql),
                valores + filtro.params);
    tr.commit();
  });
  return falhas;
}

QString formulahistorico(ModoBaixa modo, const QDate& inicial, const QDate& final_) {
  return QStringLiteral("{historico contas.DATA} in datetime(") + argumentos(inicial, true) +
         QStringLiteral(",00,00,00) to datetime(") + argumentos(final_, true) +
         (modo == ModoBaixa::Receber ? QStringLiteral(",23,59,00) and {historico contas.tipo} = 1")
                                     : QStringLiteral(",23,59,00)  and {historico contas.tipo} =2"));
}

QString formulaperiodo(const QDate& inicial, const QDate& final_) {
  const QString formato = QStringLiteral("dd/MM/yyyy");
  return QStringLiteral("peri = ") + report::textLiteral(QStringLiteral("De ..: ") + inicial.toString(formato) +
                                                         QStringLiteral(" Até: ") + final_.toString(formato));
}

QString formulahistoricoambos(const QDate& inicial, const QDate& final_) {
  return QStringLiteral("{historico_contas.Data} in DateTime(") + argumentos(inicial, false) +
         QStringLiteral(",00,00,00) to DateTime (") + argumentos(final_, false) + QStringLiteral(",23,59,00)");
}

}  // namespace finance
