#include "finance/cash_movements_record.h"

#include "common/dates.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"

namespace finance {
namespace {

// Whole rows, so that the list can change and remove them by their key.
const QString kColunas = QStringLiteral("SELECT * FROM CAIXA");

// The amount box takes a decimal comma, or a point when it holds no comma.
std::optional<db::Money> valordigitado(QString texto) {
  texto = texto.trimmed();
  if (!texto.contains(u',')) texto.replace(u'.', u',');
  return db::Money::parseLocal(texto);
}

}  // namespace

ResultadoMovimento lancamovimento(const db::Connection& bnc, const db::Connection& bnc1, const QString& formulario,
                                  const FichaMovimento& f, bool podegravar) {
  using R = RecusaMovimento;
  if (!podegravar) return {R::SemDireito, {}};
  if (f.documento.isEmpty()) return {R::SemDocumento, {}};
  const std::optional<db::Money> valor = valordigitado(f.valor);
  if (!valor || *valor == db::Money()) return {R::SemValor, {}};
  if (f.destino.isEmpty()) return {R::SemCentro, {}};
  const std::optional<qint64> caixa = codigocaixa(f.caixa);
  if (*valor > db::Money() && !caixa) return {R::SemCaixa, {}};
  QString data = f.data.trimmed();
  if (data.isEmpty()) data = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
  else if (!common::readDayMonthYear(data)) return {R::DataInvalida, {}};
  ResultadoMovimento r;
  r.lancamento = lancacaixa(bnc, bnc1, formulario, qint16(caixa.value_or(0)), f.saldoempresa ? 1 : 0, f.obs, 0, QString(),
                            f.documento, f.destino, f.descricao, *valor, f.tipo, f.obs, data);
  return r;
}

std::optional<QVariant> valordacelula(const QString& campo, const QString& texto) {
  if (campo.compare(QLatin1String("DATA MOVIMENTO"), Qt::CaseInsensitive) == 0) {
    const auto d = common::readDayMonthYear(texto);
    return d ? std::optional<QVariant>(*d) : std::nullopt;
  }
  if (campo.compare(QLatin1String("VALOR"), Qt::CaseInsensitive) == 0) {
    const auto v = valordigitado(texto);
    return v ? std::optional<QVariant>(QVariant::fromValue(*v)) : std::nullopt;
  }
  return QVariant(texto);
}

std::optional<QDate> iniciodoperiodo(int posicao, const QDate& hoje) {
  static const int dias[] = {30, 20, 10, 7, 5, 2, 2, 0, 60};
  if (posicao < 0 || posicao >= int(std::size(dias))) return std::nullopt;
  return hoje.addDays(-dias[posicao]);
}

void mostraperiodo(db::DataControl& lista, const QDate& desde, const db::SqlCondition& filtro) {
  lista.setRecordSource(kColunas + QStringLiteral(" WHERE [DATA MOVIMENTO] >= ?") + filtro.sql +
                            QStringLiteral(" ORDER BY [DATA MOVIMENTO]"),
                        db::Params{QDateTime(desde, QTime(0, 0))} + filtro.params);
  lista.refresh();
}

void mostratodos(db::DataControl& lista) {
  lista.setRecordSource(kColunas + QStringLiteral(" ORDER BY [DATA MOVIMENTO] DESC"));
  lista.refresh();
}

void mostradestino(db::DataControl& lista, const QString& destino) {
  lista.setRecordSource(kColunas + QStringLiteral(" WHERE [CODIGO DO DESTINO] = ? ORDER BY [DATA MOVIMENTO] DESC"), {destino});
  lista.refresh();
}

void mostramomento(db::DataControl& lista, const QDateTime& momento, const db::SqlCondition& filtro) {
  lista.setRecordSource(kColunas + QStringLiteral(" WHERE [DATA MOVIMENTO] = ?") + filtro.sql +
                            QStringLiteral(" ORDER BY [DATA MOVIMENTO] DESC"),
                        db::Params{momento} + filtro.params);
  lista.refresh();
}

std::optional<SaldosCaixa> saldosdocaixa(const db::Connection& bnc, qint64 codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [saldo Atual], [Saldo Atual titular] FROM caixas WHERE codigo = ? AND [data encerramento] IS NULL") +
          filtro.sql,
      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return SaldosCaixa{db::toMoney(rs.valueAt(0, 0)), db::toMoney(rs.valueAt(0, 1))};
}

}  // namespace finance
