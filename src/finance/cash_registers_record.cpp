/*
 * Keeps the cash registers (caixas) and the users authorised on them (autorizados). lecaixa reads
 * a register, fichadocaixa turns it into the form's texts, and gravacaixa takes those back
 * together with the balances and the row as loaded, to tell the user's changes from those made
 * meanwhile. The choosers share one text form, "codigo-descricao", built by listacaixas and
 * caixasparaautorizar and taken apart by codigocaixa. The pairs written by autoriza narrow what
 * montasqlcaixas offers the logged user.
 */
#include "finance/cash_registers_record.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "common/every_company.h"
#include "common/dates.h"
#include "common/issuing_company.h"
#include "finance/cash_book_record.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/values.h"
#include "platform/numbered_error.h"
#include "registers/client_record.h"
#include "security/logged_user.h"

namespace finance {
namespace {

constexpr int kTiposIncompativeis = 13;

QString dia(const QDate& d) { return d.isNull() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy")); }

// A typed date, or null.
QVariant datadacaixa(const QString& texto) {
  // The null keeps the date type and raises no error, unlike valor below; gravacaixa tests it to
  // decide whether the register is stored as closed.
  const auto d = common::readDayMonthYear(texto);
  return d ? QVariant(d->date()) : QVariant(QMetaType::fromType<QDate>());
}

// A typed amount; an amount that is no number is the type mismatch.
db::Money valor(const QString& texto) {
  const auto v = db::Money::parseLocal(texto.trimmed());
  if (!v) throw platform::NumberedError(kTiposIncompativeis, QStringLiteral("Tipos incompatíveis"));
  return *v;
}

}  // namespace

std::optional<Caixa> lecaixa(const db::Connection& bnc, qint64 codigo, const db::SqlCondition& filtro) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT * FROM caixas WHERE codigo = ?") + filtro.sql, db::Params{codigo} + filtro.params);
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  Caixa c;
  c.codigo = rs["codigo"].toInt();
  c.descricao = rs["Descricao"].text();
  c.dataabertura = rs["data abertura"].isNull() ? QDate() : rs["data abertura"].toDate();
  c.banco = rs["Banco"].text();
  c.conta = rs["conta"].text();
  c.padrao = !rs["padrao"].isNull() && rs["padrao"].toBool();
  c.saldoinicial = rs["Saldo Inicial"].toMoney();
  c.saldoatual = rs["saldo Atual"].toMoney();
  c.titular = rs["titular"].text();
  c.centrocusto = rs["Centro de custo"].text();
  c.obs = rs["obs"].text();
  c.saldoinicialtitular = rs["Saldo Inicial titular"].toMoney();
  c.saldoatualtitular = rs["Saldo Atual titular"].toMoney();
  c.observacoesenc = rs["observacoes enc"].text();
  c.dataencerramento = rs["data encerramento"].isNull() ? QDate() : rs["data encerramento"].toDate();
  c.encerrado = !rs["encerrado"].isNull() && rs["encerrado"].toBool();
  c.cnpj = rs["cnpj"].text();
  c.lido = db::loadedRow(rs);
  return c;
}

void travacaixa(const db::Connection& bnc, qint64 codigo) {
  // The lock is on a text, "caixa 7" for register 7, and not on the row: it holds back only code
  // that takes the same text. It lasts until the transaction ends, so call it inside one.
  db::lockUntilCommit(bnc.database(), QStringLiteral("caixa %1").arg(codigo));
}

std::optional<qint64> codigocaixa(const QString& entrada) {
  // Cut at the first hyphen, since a description may hold more: "3-Loja-Centro" gives 3. "-5" has
  // nothing before the hyphen and "Loja-3" no leading digit, so both give nothing.
  const qsizetype traco = entrada.indexOf(u'-');
  if (traco < 0) return std::nullopt;
  const QString antes = entrada.left(traco).trimmed();
  if (antes.isEmpty() || !antes.front().isDigit()) return std::nullopt;
  return qint64(registers::numerodotexto(antes));
}

// Rounds where codigocaixa cuts the fraction off; in the default rounding mode halves go to the
// even number, 2.5 to 2 and 3.5 to 4.
qint64 numerocaixa(const QString& texto) { return qint64(std::nearbyint(registers::numerodotexto(texto))); }

FichaCaixa fichadocaixa(const Caixa& c) {
  FichaCaixa f;
  f.codigo = QString::number(c.codigo);
  f.descricao = c.descricao;
  f.dataabertura = dia(c.dataabertura);
  f.banco = c.banco;
  f.conta = c.conta;
  f.padrao = c.padrao;
  f.saldoinicial = c.saldoinicial.formatKept();
  f.saldoatual = c.saldoatual.formatKept();
  f.titular = c.titular;
  f.centrocusto = c.centrocusto;
  f.obs = c.obs;
  f.saldoinicialtitular = c.saldoinicialtitular.formatKept();
  f.saldoatualtitular = c.saldoatualtitular.formatKept();
  f.observacoesenc = c.observacoesenc;
  f.dataencerramento = dia(c.dataencerramento);
  f.encerrado = c.encerrado;
  return f;
}

// Works in one transaction along three roads: a stored register is updated, one deleted since it
// was loaded is reported, and anything else is inserted. A return before the commit saves nothing.
// A recusa of Nenhuma alone does not mean saved: the caller must look at the claim in the result
// as well.
ResultadoCaixa gravacaixa(const db::Connection& bnc, const FichaCaixa& f, qint64 codigocaixa, const QString& cnpj,
                          bool podegravar, const std::optional<SaldosCarregados>& carregados,
                          const std::optional<db::LoadedRow>& lido) {
  using R = RecusaCaixa;
  if (!podegravar) return {R::SemDireito};
  if (f.descricao.trimmed().isEmpty()) return {R::SemDescricao};
  if (f.banco.isEmpty()) return {R::SemBanco};

  db::Transaction tr(bnc.database());
  std::optional<Caixa> guardado;
  // f.codigo only decides whether a stored register is looked for; the row is the one codigocaixa
  // names. The lock comes before the read, so that no other holder of it can move the balances
  // between the comparison below and the commit.
  if (numerocaixa(f.codigo) != 0) {
    travacaixa(bnc, codigocaixa);
    guardado = lecaixa(bnc, codigocaixa);
  }
  if (guardado && guardado->encerrado && f.encerrado) return {R::Encerrado, guardado->codigo};

  // The stored encerrado follows this date and not the form's mark: a date that reads gives true,
  // a null one false. Reopening a closed register therefore takes both the mark removed, to pass
  // the refusal above, and the date cleared.
  const QVariant fechamento = datadacaixa(f.dataencerramento);
  db::ColumnValues colunas{{QStringLiteral("Descricao"), f.descricao},
                           {QStringLiteral("data abertura"), datadacaixa(f.dataabertura)},
                           {QStringLiteral("Banco"), f.banco},
                           {QStringLiteral("conta"), f.conta},
                           {QStringLiteral("padrao"), f.padrao},
                           {QStringLiteral("Saldo Inicial"), QVariant::fromValue(valor(f.saldoinicial))},
                           {QStringLiteral("Saldo Inicial titular"), QVariant::fromValue(valor(f.saldoinicialtitular))},
                           {QStringLiteral("titular"), f.titular},
                           {QStringLiteral("obs"), f.obs},
                           {QStringLiteral("observacoes enc"), f.observacoesenc},
                           {QStringLiteral("data encerramento"), fechamento},
                           {QStringLiteral("encerrado"), !fechamento.isNull()},
                           {QStringLiteral("Centro de custo"), f.centrocusto},
                           {QStringLiteral("cnpj"), cnpj}};
  // A current balance still as it was loaded is left as stored: the
  // postings made since stay.
  // A balance retyped is written only over the one that was loaded: one
  // moved by a posting since then would be lost.
  const db::Money atual = valor(f.saldoatual), atualtitular = valor(f.saldoatualtitular);
  // Only a stored row together with the loaded balances gives something to compare; otherwise the
  // zeros below are fillers and both typed balances are written.
  const bool mesmo = guardado && carregados;
  const struct {
    const char* nome;
    db::Money digitado, carregado, guardado;
  } saldos[] = {{"saldo Atual", atual, mesmo ? carregados->saldoatual : db::Money(), mesmo ? guardado->saldoatual : db::Money()},
                {"Saldo Atual titular", atualtitular, mesmo ? carregados->saldoatualtitular : db::Money(),
                 mesmo ? guardado->saldoatualtitular : db::Money()}};
  db::ColumnValues saldosescritos;
  for (const auto& s : saldos) {
    // Loaded 100,00, typed 100,00, now stored 150,00: skipped, and the 150,00 stays. Typed 120,00
    // instead: refused, or the 50,00 posted meanwhile would vanish. With 100,00 still stored, the
    // 120,00 is written.
    if (mesmo && s.digitado == s.carregado) continue;
    if (mesmo && s.guardado != s.carregado) return {R::SaldoAlterado, guardado->codigo};
    saldosescritos.push_back({QString::fromLatin1(s.nome), QVariant::fromValue(s.digitado)});
  }

  ResultadoCaixa r;
  if (guardado) {
    // The register loaded takes only the other columns its user changed
    // (the balances are checked above, by what postings did meanwhile).
    if (lido) {
      // Only colunas goes through the claim. The balances join afterwards, because claim.writes
      // replaces the whole list.
      const db::RowClaim claim =
          db::claimRow(bnc, QStringLiteral("caixas"), {QStringLiteral("codigo = ?"), {guardado->codigo}}, *lido, colunas);
      if (!claim.free()) return {R::Nenhuma, guardado->codigo, false, claim};
      colunas = claim.writes;
    }
    colunas.insert(colunas.end(), saldosescritos.begin(), saldosescritos.end());
    const db::SetClause sets = db::setClause(colunas);
    // With nothing changed there is no column to set, and an UPDATE without one is not valid SQL;
    // the save still ends as a success.
    if (!sets.empty())
      bnc.execute(QStringLiteral("UPDATE caixas SET ") + sets.sql + QStringLiteral(" WHERE codigo = ?"),
                  sets.params + db::Params{guardado->codigo});
    r.codigo = guardado->codigo;
  } else if (lido && lido->stored) {
    // Deleted since the form loaded it: created again only when asked.
    db::RowClaim apagado;
    apagado.state = db::RowClaim::State::Deleted;
    return {R::Nenhuma, codigocaixa, false, apagado};
  } else {
    colunas.insert(colunas.end(), saldosescritos.begin(), saldosescritos.end());
    QStringList nomes, marcas;
    db::Params valores;
    for (const db::ColumnValue& c : colunas) {
      nomes << QStringLiteral("[%1]").arg(c.name);
      marcas << QStringLiteral("?");
      valores << c.value;
    }
    // codigo is not among the columns: the database numbers the register, and RETURNING brings the
    // number back in the same statement.
    r.codigo = db::toInteger(bnc.scalar(QStringLiteral("INSERT INTO caixas (") + nomes.join(QStringLiteral(", ")) +
                                            QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) +
                                            QStringLiteral(") RETURNING codigo"),
                                        valores));
    r.novo = true;
  }
  tr.commit();
  return r;
}

void mostracaixas(db::DataControl& lista, const db::SqlCondition& filtro) {
  // The condition that is true for every row gives the filter's text something to attach to, and
  // an empty filter still leaves valid SQL.
  lista.setRecordSource(QStringLiteral("SELECT * FROM caixas WHERE 1 = 1") + filtro.sql + QStringLiteral(" ORDER BY codigo"),
                        filtro.params);
  lista.refresh();
}

QStringList caixasparaautorizar(const db::Connection& bnc) {
  const db::SqlCondition todas = common::semfiltro(common::TodasEmpresas::CaixasParaAutorizar);
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT codigo, Descricao FROM caixas WHERE TRUE%1 ORDER BY codigo").arg(todas.sql));
  QStringList l;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext())
    if (!rs[0].isNull() && !rs[1].isNull()) l << rs[0].text() + u'-' + rs[1].text();
  return l;
}

Autorizacao autoriza(const db::Connection& bnc, const QString& usuario, const QString& entrada) {
  const std::optional<qint64> caixa = codigocaixa(entrada);
  if (usuario.trimmed().isEmpty() || !caixa) return Autorizacao::Incompleta;
  // The code is stored as plain number text, an entry starting "007-" as "7", which is the form
  // listaautoriza compares with.
  const QString codigo = QString::number(*caixa);
  db::Transaction tr(bnc.database());
  // The pair's turn: a station authorising the same pair meanwhile waits,
  // then finds the row and writes nothing.
  if (!db::insertIfAbsent(bnc, QStringLiteral("autorizados"), {QStringLiteral("autorizado = ? AND caixa = ?"), {usuario, codigo}},
                          {{QStringLiteral("autorizado"), usuario}, {QStringLiteral("caixa"), codigo}}))
    return Autorizacao::JaExistia;
  tr.commit();
  return Autorizacao::Gravada;
}

bool listaautoriza(const db::RecordSet& lista, const QString& usuario, const QString& entrada) {
  const std::optional<qint64> caixa = codigocaixa(entrada);
  if (!caixa || !lista.isOpen()) return false;
  // User and register are taken by position, so they must stay the second and third columns of the
  // SELECT * that mostraautorizados loads. The scan sees only the list as loaded, not rows added
  // to the table since.
  for (int i = 0; i < lista.count(); ++i)
    if (db::toText(lista.valueAt(i, 1)).compare(usuario, Qt::CaseInsensitive) == 0 &&
        db::toText(lista.valueAt(i, 2)).trimmed() == QString::number(*caixa))
      return true;
  return false;
}

void desautoriza(const db::Connection& bnc, qint64 id) {
  bnc.execute(QStringLiteral("DELETE FROM autorizados WHERE id = ?"), {id});
}

void mostraautorizados(db::DataControl& lista, bool pornome) {
  lista.setRecordSource(pornome ? QStringLiteral("SELECT * FROM autorizados ORDER BY autorizado")
                                : QStringLiteral("SELECT * FROM autorizados ORDER BY id"));
  lista.refresh();
}

ConsultaCaixas montasqlcaixas(const db::Connection& bnc) {
  const common::IssuingCompany& e = common::empresa();
  ConsultaCaixas c;
  c.filtrocnpj = e.numeroempresas > 1 ? e.filtrocnpj() : db::SqlCondition{};
  const QString usuario = security::usuario().usuariologado;
  // The registers listed for the user, as numbers (a text that is none
  // names no register).
  db::RecordSet rs = bnc.query(QStringLiteral("SELECT caixa FROM autorizados WHERE autorizado = ?"), {usuario});
  c.sql = QStringLiteral("SELECT codigo, descricao FROM caixas WHERE [data encerramento] IS NULL");
  // No row for the user means no restriction: every open register within the company filter is
  // offered.
  if (rs.count() > 0) {
    QStringList marcas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
      bool ok = false;
      const qint64 n = rs[0].text().trimmed().toLongLong(&ok);
      marcas << QStringLiteral("?");
      // A text that is no number still takes a place, as -1: rows "3" and "abc" give IN (?, ?)
      // with 3 and -1. Skipping it would leave an empty IN () for a user whose only row is such a
      // text.
      c.params << (ok ? QVariant(n) : QVariant(qint64(-1)));
    }
    c.sql += QStringLiteral(" AND codigo IN (%1)").arg(marcas.join(QStringLiteral(", ")));
  }
  // The filter's text and its parameters both go after the IN list, which keeps marks and values
  // in the same order.
  c.sql += c.filtrocnpj.sql + QStringLiteral(" ORDER BY codigo");
  c.params += c.filtrocnpj.params;
  return c;
}

QStringList listacaixas(const db::Connection& bnc) {
  const ConsultaCaixas c = montasqlcaixas(bnc);
  const db::RecordSet rs = bnc.query(c.sql, c.params);
  QStringList lista;
  // The hyphen must stay: codigocaixa reads the register back from the text before it.
  for (int i = 0; i < rs.count(); ++i) lista << db::toText(rs.valueAt(i, 0)) + QLatin1Char('-') + db::toText(rs.valueAt(i, 1));
  return lista;
}

}  // namespace finance
