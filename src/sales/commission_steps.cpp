/*
 * Holds the building blocks for computing and storing commission entries: a runner that turns a
 * failing step into a report, a buffer of columns for one row, the margin of a note's lines, and
 * the conditions that tie notes and entries to a company. To write an entry, a caller opens a
 * transaction, locks the unit's rows with travaentradas, reads the paid sums with pagas, fills an
 * Entrada and hands both to gravanaopaga. The company comes from common::empresa() at each call,
 * so it must not change between those steps.
 */
#include "sales/commission_steps.h"

#include <QDateTime>
#include <exception>

#include "common/issuing_company.h"
#include "common/note_company.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/money.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "sales/commission_record.h"
#include "sales/commission_separation_record.h"

namespace sales::comissao {

// Runs the body and reports what it throws. The savepoint is taken only inside an open
// transaction; without one the body runs bare. On a throw, ponto is destroyed uncommitted before
// the handler runs, so relato_ is called after the step's own changes are undone and the outer
// transaction can go on.
bool Passos::corre(int linha, bool savepoint, const std::function<void()>& corpo) {
  try {
    if (savepoint && d_.inTransaction()) {
      db::Transaction ponto(d_);
      corpo();
      ponto.commit();
    } else {
      corpo();
    }
    return true;
  } catch (const platform::NumberedError& e) {
    relato_(linha, e);
  } catch (const std::exception& e) {
    relato_(linha, platform::NumberedError(5, QString::fromUtf8(e.what())));
  }
  return false;
}

bool Passos::faz(int linha, const std::function<void()>& corpo) { return corre(linha, false, corpo); }

bool Passos::sql(int linha, const std::function<void()>& corpo) { return corre(linha, true, corpo); }

bool Passos::se(int linha, const std::function<bool()>& teste) {
  // When the test throws, the assignment never happens and this starting value is the answer;
  // portao differs only in starting from false.
  bool v = true;
  corre(linha, false, [&] { v = teste(); });
  return v;
}

bool Passos::portao(int linha, const std::function<bool()>& teste) {
  bool v = false;
  corre(linha, false, [&] { v = teste(); });
  return v;
}

void Entrada::set(const QString& coluna, const QVariant& v) {
  // Column names match without regard to case. A repeated set replaces the value but keeps the
  // first position and spelling, so a statement never names a column twice.
  for (auto& c : colunas_)
    if (c.first.compare(coluna, Qt::CaseInsensitive) == 0) {
      c.second = v;
      return;
    }
  colunas_.append({coluna, v});
}

void Entrada::set(const QString& coluna, const db::Money& v) { set(coluna, QVariant::fromValue(v)); }

bool Entrada::has(const QString& coluna) const {
  for (const auto& c : colunas_)
    if (c.first.compare(coluna, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QVariant Entrada::value(const QString& coluna) const {
  for (const auto& c : colunas_)
    if (c.first.compare(coluna, Qt::CaseInsensitive) == 0) return c.second;
  // An unset column gives an invalid variant, which a caller can't tell from a stored null by the
  // value alone; has() makes the difference.
  return {};
}

void Entrada::insere(const db::Connection& bnc, const QString& tabela) const {
  QStringList nomes, marcas;
  db::Params valores;
  for (const auto& c : colunas_) {
    nomes << QLatin1Char('[') + c.first + QLatin1Char(']');
    marcas << QStringLiteral("?");
    valores << c.second;
  }
  bnc.execute(QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')), valores);
}

void Entrada::atualiza(const db::Connection& bnc, qint64 id) const {
  // Without columns the SET list would be empty and the statement invalid.
  if (colunas_.isEmpty()) return;
  QStringList pares;
  db::Params valores;
  for (const auto& c : colunas_) {
    pares << QLatin1Char('[') + c.first + QStringLiteral("] = ?");
    valores << c.second;
  }
  // Bound last because the id's placeholder comes after those of the SET list.
  valores << id;
  // If the row was paid in the meantime the condition matches nothing, and the update passes
  // without changing it or raising an error.
  bnc.execute(QStringLiteral("UPDATE [COMISSOES DE VENDA] SET %1 WHERE id = ? AND PAGO = FALSE").arg(pares.join(u',')), valores);
}

namespace {

// Expects quantity, unit price and unit minimum in columns 0, 1 and 2. Two units at 50 with a
// minimum of 30 give a sale of 100 and a margin of 40; with imposto 10 and percentual 5 that is
// 36, then 1.80. The sums stay in double and become currency only at the end, so rounding happens
// once.
Margem margem(const db::RecordSet& rs, double imposto, double percentual) {
  Margem m;
  double venda = 0, minimo = 0;
  for (int i = 0; i < rs.count(); ++i) {
    const double q = db::toDouble(rs.valueAt(i, 0));
    venda += db::toDouble(rs.valueAt(i, 1)) * q;
    minimo += q * db::toDouble(rs.valueAt(i, 2));
  }
  m.achou = rs.count() > 0;
  if (m.achou) {
    const double margem = venda - minimo;
    m.venda = cur(venda);
    m.resultado = cur((margem - margem * (imposto / 100)) * (percentual / 100));
  }
  return m;
}

}  // namespace

namespace {

// The lines v of the note n of that number and kind.
db::SqlCondition danota(const QString& numero, int tiponota) {
  // The company filter is applied to the note and again to its lines, and the status must agree,
  // so lines of another company or kind under the same number stay out. The note's values are
  // bound first, matching the order of the text.
  db::SqlCondition c = notadotipo(numero, tiponota, QStringLiteral("n"));
  c.sql += QStringLiteral(" AND v.[NUMERO NOTA] = n.[NUMERO DA NOTA]");
  if (tiponota != 5) c.sql += QStringLiteral(" AND v.status = n.status");
  const db::SqlCondition f = filtrodasnotas(QStringLiteral("v"));
  c.sql += f.sql;
  c.params += f.params;
  return c;
}

}  // namespace

Margem margemprodutos(const db::Connection& bnc, const QString& numero, int tiponota, double imposto, double percentual) {
  // The inner join drops a line whose product is not in MATERIAIS from both sums, so its sale does
  // not count as margin.
  const db::SqlCondition c = danota(numero, tiponota);
  return margem(bnc.query(QStringLiteral("SELECT v.QUANTIDADE, v.[VALOR UNITÁRIO], p.[MINIMO SUGERIDO] "
                                         "FROM [%1] v INNER JOIN [%2] n ON n.[NUMERO DA NOTA] = v.[NUMERO NOTA] "
                                         "INNER JOIN MATERIAIS p ON p.[CODIGO DO PRODUTO] = v.[CODIGO DO PRODUTO] WHERE %3")
                              .arg(tabelaprodutos(tiponota), tabelanotas(tiponota), c.sql),
                          c.params),
                imposto, percentual);
}

Margem margemservicos(const db::Connection& bnc, const QString& numero, int tiponota, double imposto, double percentual) {
  // An NFC-e sells goods only.
  if (tiponota == 5) return {};
  const bool notas1 = tiponota == 2 || tiponota == 4;
  const QString itens = notas1 ? QStringLiteral("[MOVIMENTO VENDAS SERVICOS1]") : QStringLiteral("[MOVIMENTO VENDAS SERVICOS]");
  const QString notas = notas1 ? QStringLiteral("NOTAS1") : QStringLiteral("NOTAS");
  const db::SqlCondition c = danota(numero, tiponota);
  return margem(bnc.query(QStringLiteral("SELECT v.QUANTIDADE, v.[VALOR UNITÁRIO], a.VALOR "
                                         "FROM %1 v INNER JOIN %2 n ON n.[NUMERO DA NOTA] = v.[NUMERO NOTA] "
                                         "INNER JOIN [AGRUPA COMPONENTES] a ON a.SERVICO = v.[CODIGO DO PRODUTO] WHERE %3")
                              .arg(itens, notas, c.sql),
                          c.params),
                imposto, percentual);
}

QString empresadaentrada() { return common::empresa().cnpjempresa; }

db::SqlCondition filtrodasnotas(const QString& alias) {
  const common::IssuingCompany& e = common::empresa();
  // An empty condition adds neither text nor values, so callers can append it without a test of
  // their own.
  if (e.numeroempresas <= 1) return {};
  return common::filtrodocnpj(e.cnpjempresa, alias.isEmpty() ? QStringLiteral("[cnpj]") : QStringLiteral("[%1].[cnpj]").arg(alias));
}

db::SqlCondition notadotipo(const QString& numero, int tiponota, const QString& alias) {
  const QString a = alias.isEmpty() ? QString() : QStringLiteral("[%1].").arg(alias);
  // Text and values grow together in the same order. For kind 3 under alias n the condition starts
  // "[n].[NUMERO DA NOTA] = ? AND [n].[status] = ?", bound to the number and true.
  db::SqlCondition c{a + QStringLiteral("[NUMERO DA NOTA] = ?"), {numero}};
  if (tiponota != 5) {
    c.sql += QStringLiteral(" AND %1[status] = ?").arg(a);
    c.params << statusdanota(tiponota);
  }
  const db::SqlCondition f = filtrodasnotas(alias);
  c.sql += f.sql;
  c.params += f.params;
  return c;
}

db::SqlCondition filtrodasentradas(const QString& alias) {
  // Unlike filtrodasnotas this applies with a single company too, because gravanaopaga stores a
  // cnpj on each row it writes.
  return common::filtrodocnpj(empresadaentrada(), alias.isEmpty() ? QStringLiteral("[cnpj]") : QStringLiteral("[%1].[cnpj]").arg(alias));
}

void travaentradas(const db::Connection& bnc, const QStringList& lancamentos, const QString& vendedor) {
  if (lancamentos.isEmpty()) return;
  const db::SqlCondition f = filtrodasentradas();
  db::Params p{vendedor};
  for (const QString& l : lancamentos) p << l;
  // Run only for its locks; the rows read are dropped. Taking them in id order keeps two
  // transactions that lock the same rows from blocking each other in a circle. It needs an open
  // transaction, or the locks end with the statement.
  bnc.query(QStringLiteral("SELECT id FROM [COMISSOES DE VENDA] WHERE COMISSIONADO = ? AND LANCAMENTO IN (%1)%2 ORDER BY id FOR UPDATE")
                .arg(db::placeholders(lancamentos.size()), f.sql),
            p + f.params);
}

QVariant datapagamento(const QVariant& v) {
  // A null is passed on as a null that still has the date-time type.
  return db::isNull(v) ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(db::toDateTime(v));
}

Pagas pagas(const db::Connection& bnc, const QStringList& lancamentos, const QString& vendedor) {
  const db::SqlCondition f = filtrodasentradas();
  db::Params p{vendedor};
  for (const QString& l : lancamentos) p << l;
  // An aggregate without grouping returns one row even when nothing matches. The count, not the
  // sum, decides `alguma`, so paid rows that add up to zero still count as paid.
  const db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT COUNT(*), SUM(TOTAL), SUM([COMISSAO PRODUTOS]), SUM([COMISSAO MAO DE OBRA]), SUM([NOVOS COMISSAO]) "
                     "FROM [COMISSOES DE VENDA] WHERE COMISSIONADO = ? AND PAGO = TRUE AND LANCAMENTO IN (%1)%2")
          .arg(db::placeholders(lancamentos.size()), f.sql),
      p + f.params);
  return {db::toInteger(rs.value(0)) > 0, db::toMoney(rs.value(1)), db::toMoney(rs.value(2)), db::toMoney(rs.value(3)),
          db::toMoney(rs.value(4))};
}

namespace {

// The entry less what the paid rows hold; false when nothing is left.
bool descontapagas(Entrada& e, const Pagas& p) {
  // Changes the entry in place, so it must run once per filled entry: a second run would subtract
  // the paid amounts again.
  if (!p.alguma) return true;
  const db::Money resto = db::toMoney(e.value(QStringLiteral("TOTAL"))) - p.total;
  // Only an exact zero means nothing is left. A total of 100 with 60 paid leaves 40; a total of 50
  // with 60 paid leaves -10, which is written.
  if (resto == db::Money()) return false;
  e.set(QStringLiteral("TOTAL"), resto);
  const std::pair<const char*, db::Money> partes[] = {
      {"COMISSAO PRODUTOS", p.produtos}, {"COMISSAO MAO DE OBRA", p.maodeobra}, {"NOVOS COMISSAO", p.novos}};
  for (const auto& [coluna, paga] : partes) {
    const QString c = QString::fromUtf8(coluna);
    // A part the entry never set is still written when something was paid under it, so the parts
    // follow the total; one neither set nor paid stays out of the statement.
    if (e.has(c) || paga != db::Money()) e.set(c, db::toMoney(e.value(c)) - paga);
  }
  return true;
}

}  // namespace

void gravanaopaga(Entrada& e, const db::Connection& bnc, const QVariant& id, const Pagas& p) {
  // Set before the branches so that an inserted and an updated row both carry the company.
  e.set(QStringLiteral("cnpj"), empresadaentrada());
  if (!descontapagas(e, p)) {
    if (!db::isNull(id)) bnc.execute(QStringLiteral("DELETE FROM [COMISSOES DE VENDA] WHERE id = ? AND PAGO = FALSE"), {id});
  } else if (db::isNull(id)) {
    // Checked only before an insert; when it holds, no row is made and no error is raised.
    if (!temsemempresa(bnc, db::toText(e.value(QStringLiteral("LANCAMENTO"))), db::toText(e.value(QStringLiteral("COMISSIONADO")))))
      e.insere(bnc);
  } else {
    e.atualiza(bnc, db::toInteger(id));
  }
}

bool temsemempresa(const db::Connection& bnc, const QString& lancamento, const QString& vendedor) {
  return bnc.query(QStringLiteral("SELECT 1 FROM [COMISSOES DE VENDA] WHERE LANCAMENTO = ? AND COMISSIONADO = ? AND cnpj = ? LIMIT 1"),
                   {lancamento, vendedor, QString::fromLatin1(EmpresaIndecisa)})
             .count() > 0;
}

void marcareceber(Entrada& e, const db::Connection& bnc, const QString& codigo, bool naopago) {
  const common::IssuingCompany& empresa = common::empresa();
  const db::SqlCondition f = empresa.numeroempresas > 1 ? empresa.filtrocnpj() : db::SqlCondition{};
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT [DATA DO PAGAMENTO] FROM [CONTAS A RECEBER] WHERE CODIGO = ?") + f.sql,
                db::Params{codigo} + f.params);
  // No receivable leaves the entry untouched, so its date and flags are whatever the caller set.
  if (rs.count() == 0) return;
  e.set(QStringLiteral("DATA DO PAGAMENTO"), datapagamento(rs.value(0)));
  e.set(QStringLiteral("QUITADO"), true);
  // Otherwise PAGO is not set here, and an update leaves the stored flag alone.
  if (naopago) e.set(QStringLiteral("PAGO"), false);
}

double divide(double a, double b) {
  // Floating-point division by zero would give infinity or NaN without failing; throwing lets
  // Passos report it and stops the value from being stored.
  if (b == 0) throw platform::NumberedError(11, QStringLiteral("Divisão por zero"));
  return a / b;
}

db::Money valor(const QString& texto) {
  const auto m = db::Money::parseLocal(texto.trimmed());
  if (!m) throw platform::NumberedError(13, QStringLiteral("Tipos incompatíveis"));
  return *m;
}

// Goes through valor, so it fails with the same error 13 and has no more decimals than an amount.
double numero(const QString& texto) { return valor(texto).toDouble(); }

db::Money cur(double v) { return db::Money::fromDouble(v); }

// Rounds twice, first to four decimals and then to two: 2.34500001 becomes 2.3450, a tie, and so
// 2.34.
double round2(double v) { return db::Money::fromDouble(v).rounded(2).toDouble(); }

}  // namespace sales::comissao
