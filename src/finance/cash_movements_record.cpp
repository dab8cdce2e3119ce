/*
 * Turns the texts typed in the cash-book form into amounts and dates, and answers bad ones with a
 * refusal value instead of a message. A movement passes the checks of lancamovimento and is then
 * handed to lancacaixa, which does the writing. The list functions put a query on the form's data
 * control and refresh it. Receipts are read from and kept in recibos directly, the writer holding
 * the document's turn until its commit.
 */
#include "finance/cash_movements_record.h"

#include "common/every_company.h"
#include "common/amount_in_words.h"
#include "common/dates.h"
#include "finance/cash_registers_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/ui/clock.h"

namespace finance {
namespace {

// Whole rows, so that the list can change and remove them by their key.
const QString kColunas = QStringLiteral("SELECT * FROM CAIXA");

// The amount box takes a decimal comma, or a point when it holds no comma.
std::optional<db::Money> valordigitado(QString texto) {
  // With no comma the point is the decimal mark: "12.50" is parsed as "12,50", and likewise
  // "1.234" as "1,234", not as a thousand. With a comma, as in "1.234,56", the text goes to
  // parseLocal unchanged.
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
  // A register is demanded only for a positive amount; a negative one goes on without it, as
  // register 0, and is left to lancacaixa's own refusal.
  if (*valor > db::Money() && !caixa) return {R::SemCaixa, {}};
  QString data = f.data.trimmed();
  // A text that is no date is stopped here because lancacaixa would post it under the clock's now.
  if (data.isEmpty()) data = ui::clock().today().toString(QStringLiteral("dd/MM/yyyy"));
  else if (!common::readDayMonthYear(data)) return {R::DataInvalida, {}};
  // recusa stays Nenhuma whatever lancacaixa answers, so the caller has to look at lancamento too.
  // The remark is passed both as payment remark and as origin, and the origin counts in the
  // duplicate test: the same document, destination, kind and remark give JaLancado even with
  // another amount.
  ResultadoMovimento r;
  // A typed movement records no event of the book: whatever its document
  // and remark, it never stands for a title's, a cheque's or a sale's.
  r.lancamento = lancacaixa(bnc, bnc1, formulario, Evento::digitado(), qint16(caixa.value_or(0)), f.saldoempresa ? 1 : 0, f.obs, 0,
                            QString(), f.documento, f.destino, f.descricao, *valor, f.tipo, f.obs, data);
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
  // Days back by list position, so the order must follow the form's entries: position 3 starts
  // seven days before hoje, position 7 on hoje itself, position 8 sixty days back.
  static const int dias[] = {30, 20, 10, 7, 5, 2, 2, 0, 60};
  if (posicao < 0 || posicao >= int(std::size(dias))) return std::nullopt;
  return hoje.addDays(-dias[posicao]);
}

// Starting at midnight takes in the whole first day. The date's mark stands before the filter's in
// the SQL, so its parameter has to come first.
void mostraperiodo(db::DataControl& lista, const QDate& desde, const db::SqlCondition& filtro) {
  lista.setRecordSource(kColunas + QStringLiteral(" WHERE [DATA MOVIMENTO] >= ?") + filtro.sql +
                            QStringLiteral(" ORDER BY [DATA MOVIMENTO]"),
                        db::Params{QDateTime(desde, QTime(0, 0))} + filtro.params);
  lista.refresh();
}

void mostratodos(db::DataControl& lista) {
  common::semfiltro(common::TodasEmpresas::CaixaVerTodos);
  lista.setRecordSource(kColunas + QStringLiteral(" ORDER BY [DATA MOVIMENTO] DESC"));
  lista.refresh();
}

void mostradestino(db::DataControl& lista, const QString& destino) {
  common::semfiltro(common::TodasEmpresas::CaixaPorDestino);
  lista.setRecordSource(kColunas + QStringLiteral(" WHERE [CODIGO DO DESTINO] = ? ORDER BY [DATA MOVIMENTO] DESC"), {destino});
  lista.refresh();
}

// A missing, a closed and a filtered-out register all give nothing. The columns are read by
// position, so their order in the SELECT decides which balance lands in banco and which in
// empresa.
std::optional<SaldosCaixa> saldosdocaixa(const db::Connection& bnc, qint64 codigo, const db::SqlCondition& filtro) {
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [saldo Atual], [Saldo Atual titular] FROM caixas WHERE codigo = ? AND [data encerramento] IS NULL") +
          filtro.sql,
      db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  return SaldosCaixa{db::toMoney(rs.valueAt(0, 0)), db::toMoney(rs.valueAt(0, 1))};
}

std::optional<FichaRecibo> lerecibo(const db::Connection& bnc6, const QString& documento) {
  const db::RecordSet rs = bnc6.query(
      QStringLiteral("SELECT referente, valor, data, recebemos, obs FROM recibos WHERE documento = ? LIMIT 1"), {documento});
  if (rs.count() == 0) return std::nullopt;
  FichaRecibo f;
  f.documento = documento;
  f.referente = db::toText(rs.valueAt(0, 0));
  f.valor = db::toMoney(rs.valueAt(0, 1)).formatKept();
  const QVariant data = rs.valueAt(0, 2);
  if (!db::isNull(data)) f.data = data.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
  f.recebemos = db::toText(rs.valueAt(0, 3));
  f.obs = db::toText(rs.valueAt(0, 4));
  return f;
}

RecusaRecibo guardarecibo(const db::Connection& bnc6, const FichaRecibo& f) {
  using R = RecusaRecibo;
  const auto dia = common::readDayMonthYear(f.data.trimmed());
  if (!dia || !dia->isValid()) return R::DataInvalida;
  const QString documento = f.documento.trimmed();
  if (documento.isEmpty()) return R::SemDocumento;
  if (f.referente.trimmed().isEmpty()) return R::SemReferente;
  const std::optional<db::Money> valor = valordigitado(f.valor);
  if (!valor || *valor <= db::Money()) return R::SemValor;

  const QString extenso = common::escreveextenso(*valor).left(250);
  const QDateTime data(dia->date(), QTime(0, 0));
  db::Transaction tx(bnc6.database());
  // The document's turn (the table's key), which the quote's receipt
  // takes too: two stations or roads keeping one document's receipt take
  // turns, so it stays one row.
  db::takeKeyTurn(bnc6, QStringLiteral("recibos"), {documento});
  // One list serves both statements: documento is last because it fills the UPDATE's WHERE and the
  // INSERT's last column. A column moved in one statement must move in the other and here.
  const db::Params valores{extenso, f.referente, f.obs, QVariant::fromValue(*valor), f.recebemos, data, documento};
  // Zero rows updated means the document has no receipt yet; the turn taken above keeps another
  // station from inserting one between the two statements.
  if (bnc6.execute(QStringLiteral("UPDATE recibos SET [valor extenso] = ?, referente = ?, obs = ?, valor = ?, recebemos = ?, "
                                  "data = ? WHERE documento = ?"),
                   valores) == 0)
    bnc6.execute(QStringLiteral("INSERT INTO recibos ([valor extenso], referente, obs, valor, recebemos, data, documento) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 valores);
  tx.commit();
  return R::Nenhuma;
}

}  // namespace finance
