#include "fiscal/billing_record.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include "fiscal/note_opening_record.h"
#include "common/issuing_company.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/values.h"
#include "registers/client_record.h"
#include "registers/register_values.h"
#include "security/rights.h"

namespace fiscal {

namespace {

// The stored date texts of rows read in date order, "YYYY-MM-DD HH:MM:SS",
// as date-times of the local clock. A day's rows come one after another:
// the day is read once, with its offset from UTC, and when that offset
// holds the whole day each time of it is placed by the offset, without a
// time-zone look-up per row. Any other text goes through the stored-date
// reading.
class DatasDoDia {
 public:
  QDateTime operator()(const QString& texto) {
    if (texto.size() != 19 || QStringView(texto).left(10) != dia_) novodia(texto);
    if (dia_.isEmpty()) return db::parseStoredDateTime(texto);
    const int h = digitos(texto, 11), mi = digitos(texto, 14), se = digitos(texto, 17);
    const QTime hora(h, mi, se);
    if (texto[13] != u':' || texto[16] != u':' || h < 0 || mi < 0 || se < 0 || !hora.isValid())
      return db::parseStoredDateTime(texto);
    return fixo_ ? QDateTime(data_, hora, Qt::OffsetFromUTC, deslocamento_) : QDateTime(data_, hora);
  }

 private:
  // The two digits at `de`; -1 unless both are digits.
  static int digitos(const QString& texto, qsizetype de) {
    const char16_t a = texto[de].unicode(), b = texto[de + 1].unicode();
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9') return -1;
    return (a - u'0') * 10 + (b - u'0');
  }
  void novodia(const QString& texto) {
    dia_.clear();
    const QDateTime lida = db::parseStoredDateTime(texto);
    if (texto.size() != 19 || !lida.isValid()) return;
    dia_ = texto.left(10);
    data_ = lida.date();
    // The offset at the day's midnight and at the next one's.
    const QDateTime inicio(data_, QTime(0, 0)), fim(data_.addDays(1), QTime(0, 0));
    deslocamento_ = inicio.offsetFromUtc();
    fixo_ = inicio.isValid() && fim.isValid() && inicio.time() == QTime(0, 0) && fim.time() == QTime(0, 0) &&
            fim.offsetFromUtc() == deslocamento_;
  }

  QString dia_;  // the day's text; empty when none is read
  QDate data_;
  int deslocamento_ = 0;
  bool fixo_ = false;  // the offset holds from the day's midnight to the next
};

}  // namespace

std::vector<NotaAFazer> notasafazer(const db::Connection& bnc7) {
  // The rows are read as the statement gives them, without a record set,
  // and the date as its text, "YYYY-MM-DD HH:MM:SS" on both backends, taken
  // apart digit by digit: the driver's own date reading parses and converts
  // every row's value again. The order names the table's column: the bare
  // name would be the text column's on the server, which sorts as text.
  // The quotes the company in hand is to bill.
  db::Database& d = bnc7.database();
  const db::SqlCondition f = filtroempresa(common::empresa());
  const db::Rows r =
      d.select(bnc7.catalog(),
               QStringLiteral("SELECT f.orcamento, f.cliente, CAST(f.dataaviso AS TEXT), f.[avisado por], f.vendedor "
                              "FROM [FATURAR ESTES] f WHERE f.faturado = ? AND f.tipo = 0%1 ORDER BY f.dataaviso DESC")
                   .arg(QString(f.sql).replace(QLatin1String("[cnpj]"), QLatin1String("f.[cnpj]"))),
               db::Params{false} + f.params);
  const size_t colunas = r.columns ? r.columns->list.size() : 0;
  const auto linha = [&r, colunas](int i) { return r.values.data() + size_t(i) * colunas; };

  // The clients' names, each code looked up once: codes compare without
  // regard to case, and a join on the server folded every row's code. A
  // code no client has leaves its rows out.
  QHash<QString, std::optional<QString>> nomes;
  for (int i = 0; i < r.rowCount; ++i)
    if (const QVariant& c = linha(i)[1]; !db::isNull(c)) nomes.emplace(db::toText(c));
  const QStringList codigos = nomes.keys();
  const QHash<QString, QString> porcodigo = registers::nomesdosclientes(bnc7, codigos);  // by the code case-folded
  for (auto n = nomes.begin(); n != nomes.end(); ++n)
    if (const auto achado = porcodigo.constFind(n.key().toCaseFolded()); achado != porcodigo.cend()) n.value() = *achado;

  // Who announced and who sells repeat over the rows: each text is kept
  // once, shared by its rows, so the list holds one text of its own a row
  // (the quote) and frees as little when it goes.
  QSet<QString> pessoas;
  const auto uma = [&pessoas](const QVariant& v) { return *pessoas.insert(db::toText(v)); };
  std::vector<NotaAFazer> lista;
  lista.reserve(size_t(r.rowCount));
  DatasDoDia data;
  for (int i = 0; i < r.rowCount; ++i) {
    const QVariant* v = linha(i);
    if (db::isNull(v[1])) continue;
    const auto nome = nomes.constFind(db::toText(v[1]));
    if (!*nome) continue;
    lista.push_back({db::toText(v[0]), **nome, data(db::toText(v[2])), uma(v[3]), uma(v[4])});
  }
  return lista;
}

void baixanotaafazer(const db::Connection& bnc7, const QString& orcamento) {
  bnc7.execute(QStringLiteral("DELETE FROM [FATURAR ESTES] WHERE orcamento = ? AND tipo = 0"), {orcamento});
}

FaltasCadastro faltasdocadastro(const registers::Cliente& c) {
  auto falta = [](const QString& v) { return v.trimmed().isEmpty(); };
  return {falta(c.cgc), falta(c.cep), falta(c.cidade), falta(c.estado), falta(c.email), falta(c.telefone1)};
}

std::optional<QString> emailsemespacos(const registers::Cliente& c) {
  if (!c.email.contains(QLatin1Char(' '))) return std::nullopt;
  return QString(c.email).remove(QLatin1Char(' '));
}

bool gravaemailsemespacos(const db::Connection& bnc, const QString& codigo, const QString& email) {
  // The repair is the note's own, not an edit of the user's: it needs no right of the register.
  security::Direitos direitos;
  direitos.podealterar = true;
  return registers::alteracampocliente(bnc, codigo, QStringLiteral("ENDEREÇO E MAIL"), email, direitos, {}) ==
         registers::RecusaAlteracao::Nenhuma;
}

}  // namespace fiscal
