/*
 * Looks up and adjusts the rows a fiscal note depends on: tax rates by state, product origins, a
 * client's overdue receivables, the notes themselves, their item lines, natures and lots. The
 * functions call one another little and keep no data between calls; what they share is the current
 * company, read from common::empresa() at each call that filters by it. Queries on notes, item
 * lines and receivables carry that filter, while the product, quote, nature and lot reads do not.
 * The readers of a key, protocol, quote seller or lot quantity return an empty optional for no
 * row, which keeps that apart from a row whose column is empty. No transaction is opened here, so
 * grouping several updates is up to the caller.
 */
#include "fiscal/note_record.h"

#include <QHash>
#include <QStringList>

#include "common/issuing_company.h"
#include "common/menu_path.h"
#include "company/tax_rate_record.h"
#include "fiscal/note_opening_record.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

QString semtaxa() {
  return common::comcaminho(QStringLiteral("Este Estado Não Tem Alicota de ICMS Registrado!"), common::caminhos::alicotas());
}

double ou0(const std::optional<double>& v) { return v.value_or(0); }

// A row whose rate follows the nature, with m(7) rewritten; a row without
// a rate keeps every figure and warns.
CargaAliquotas tomapelanatureza(const company::Aliquotas& r, bool tributada, AliquotasNota& a) {
  // The rewrite flag is set before the rate is tested, so the result that carries the warning has
  // it too.
  CargaAliquotas c;
  c.reescrevem7 = true;
  if (!r.taxas[0]) {
    c.mensagem = semtaxa();
    return c;
  }
  // An untaxed nature zeroes this rate alone; the three figures below come from the row either
  // way, a missing one counting as 0.
  a.aliquotaicms = tributada ? *r.taxas[0] : 0;
  a.aliquotaicmsst = ou0(r.taxas[1]);
  a.fatoricmsst = ou0(r.taxas[2]);
  a.creditoicms = ou0(r.taxas[3]);
  return c;
}

// The company filter applies while several companies share the database.
void abrecomfiltro(db::RecordSet& rs, const db::Connection& bnc, const QString& sql, db::Params params) {
  // The condition is appended as text, so the statement passed in must end inside its WHERE
  // clause, with no ORDER BY or LIMIT. Placeholders are positional: the caller's values come first
  // and the filter's last.
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  params += filtro.params;
  rs.close();
  rs.open(bnc, sql + filtro.sql, params);
}

}  // namespace

// The state's own row decides first: for a client's state the rate follows the nature, for the
// other origins the row is copied as it is, with missing rates as 0 and `tributada` ignored.
// Without a row, "EX" falls back to the company's own state, and any other state ends the work
// with a message or returns quietly. When no row is found at all, `a` keeps the figures it came
// with.
CargaAliquotas carregaaliquotas(const db::Connection& bnc, OrigemAliquotas origem, const QVariant& estado,
                                const QString& ufempresa, bool tributada, int tiponota, AliquotasNota& a) {
  const QString uf = db::toText(estado);
  if (const std::optional<company::Aliquotas> r = company::lealiquotas(bnc, uf)) {
    if (origem == OrigemAliquotas::Cliente) return tomapelanatureza(*r, tributada, a);
    a.aliquotaicms = ou0(r->taxas[0]);
    a.aliquotaicmsst = ou0(r->taxas[1]);
    a.fatoricmsst = ou0(r->taxas[2]);
    a.creditoicms = ou0(r->taxas[3]);
    return {};
  }
  // The comparison is case-sensitive: "ex" without a row is handled as an unregistered state, not
  // as "EX".
  if (uf != QLatin1String("EX")) {
    CargaAliquotas c;
    // Type 4 notes and the vehicle's state can do without a rate: no message, no ending, figures
    // untouched.
    if (tiponota == 4 || origem == OrigemAliquotas::EstadoVeiculo) return c;
    c.encerra = true;
    c.mensagem = common::comcaminho(
        origem == OrigemAliquotas::Cliente
            ? QStringLiteral("Este Estado Não Tem Alicota de ICMS cadastrado por favor Saia desta e Cadastre um alicota")
            : QStringLiteral("Este Estado: ") + uf + QStringLiteral(" Não Possui Cadastro em Alicotas por Estado Impossivel Continuar!"),
        common::caminhos::alicotas());
    return c;
  }
  // The fallback follows the nature whatever the origin, so an untaxed nature gives rate 0 here
  // even for origins that would copy a row directly.
  if (const std::optional<company::Aliquotas> r = company::lealiquotas(bnc, ufempresa)) return tomapelanatureza(*r, tributada, a);
  return {};
}

// A null state, the company's own state in any letter case, and a state without a row or without
// this rate all give 0. With "sp" against "SP" the table is not read.
double interestadual(const db::Connection& bnc, const QVariant& estado, const QString& ufempresa) {
  if (db::isNull(estado)) return 0;
  const QString uf = db::toText(estado);
  if (uf.toUpper() == ufempresa.toUpper()) return 0;
  const std::optional<company::Aliquotas> r = company::lealiquotas(bnc, uf);
  return r ? ou0(r->taxas[4]) : 0;
}

// For the listed origins the result does not depend on `dopar`: origin " 1 " with 12 gives 4,
// origin "0" with 12 gives 12.
double interestadualdoitem(const QString& origem, double dopar) {
  static const QStringList Importadas{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("8")};
  return Importadas.contains(origem.trimmed()) ? 4 : dopar;
}

// The result runs parallel to `produtos`, duplicates included, so callers can match by index. Each
// distinct trimmed code is queried at most once: "A1", " A1" and "" make one query and three
// entries.
std::vector<QString> origensdosprodutos(const db::Connection& bnc, const std::vector<QString>& produtos) {
  QHash<QString, QString> lidas;
  std::vector<QString> r;
  r.reserve(produtos.size());
  for (const QString& p : produtos) {
    const QString codigo = p.trimmed();
    auto i = lidas.constFind(codigo);
    if (i == lidas.cend()) {
      QString o;
      if (!codigo.isEmpty()) {
        const db::RecordSet rs =
            bnc.query(QStringLiteral("SELECT ORIGEM FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? LIMIT 1"), {codigo});
        if (!rs.eof()) o = db::toText(rs.valueAt(0, 0)).trimmed();
      }
      // The default "0" is stored as well, so a blank or unknown code is settled once and not
      // looked up again.
      i = lidas.insert(codigo, o.isEmpty() ? QStringLiteral("0") : o);
    }
    r.push_back(*i);
  }
  return r;
}

void limpaisento(const db::Connection& bnc, const QString& codigo) {
  bnc.execute(QStringLiteral("UPDATE [CADASTRO DE CLIENTES] SET incestat = '' WHERE [codigo do cliente] = ? AND incestat = ?"),
              {codigo, QStringLiteral("ISENTO")});
}

QVariant somaematraso(const db::Connection& bnc, const QString& codigo) {
  // The limit comes from the database's clock, not the station's, and keeps its time of day. At
  // 15:00 on the 10th it is 15:00 on the 9th: a title due on the 9th at midnight counts, one due
  // on the 10th does not.
  const QDateTime limite = db::toDateTime(bnc.scalar(QStringLiteral("SELECT NOW()"))).addDays(-1);
  const db::SqlCondition f = filtroempresa(common::empresa());
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT COUNT(CODIGO), SUM([VALOR DESTA PARCELA]) FROM [CONTAS A RECEBER] "
                                                    "WHERE [CODIGO CLIENTE] = ? AND [DATA VENCIMENTO] < ? AND pago = ?") +
                                         f.sql,
                                     db::Params{codigo, limite, false} + f.params);
  if (rs.count() == 0) return {};
  // An aggregate without GROUP BY yields a row even when nothing matches, so a client with nothing
  // overdue gets a null sum, not 0.
  return rs[1].variant();
}

std::optional<QString> vendedordoorcamento(const db::Connection& bnc7, const QString& orcamento) {
  const db::RecordSet rs =
      bnc7.query(QStringLiteral("SELECT vendedor FROM [DADOS ORC AVULSOS] WHERE ORCAMENTO = ?"), {orcamento});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].text();
}

void abrenotapornumero(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& numero, bool pornfse) {
  const TabelaNota t = tabeladanota(tiponota);
  // `pornfse` matters for type 4 only; other types are searched by note number regardless.
  const QString coluna = tiponota == 4 && pornfse ? QStringLiteral("numeronfse") : QStringLiteral("[NUMERO DA NOTA]");
  abrecomfiltro(rs, bnc, QStringLiteral("SELECT * FROM [%1] WHERE %2 = ? AND status = ?").arg(t.tabela, coluna),
                {numero, t.status});
}

void abrenotasdopedido(db::RecordSet& rs, const db::Connection& bnc, int tiponota, const QString& pedido) {
  const TabelaNota t = tabeladanota(tiponota);
  abrecomfiltro(rs, bnc, QStringLiteral("SELECT * FROM [%1] WHERE [CODIGO PEDIDO] = ? AND status = ?").arg(t.tabela),
                {pedido, t.status});
}

bool temitens(const db::Connection& bnc1, const QString& numero, int tiponota) {
  const db::SqlCondition estacao = daestacao(bnc1);
  db::RecordSet rs;
  // The station's condition is already in the text when the company's is appended, so its values
  // must precede the filter's.
  abrecomfiltro(rs, bnc1, QStringLiteral("SELECT * FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ?") + estacao.sql,
                db::Params{numero, tiponota} + estacao.params);
  return rs.count() > 0;
}

std::optional<NaturezaNota> lenatureza(const db::Connection& bnc, const QString& codigo) {
  const db::RecordSet rs = bnc.query(QStringLiteral("SELECT * FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA"), {codigo});
  if (rs.count() == 0) return std::nullopt;
  // The first four columns are read by position from SELECT *, so the column order of NATUREZAS
  // matters; only "entrada" is found by name.
  return NaturezaNota{rs[0].text(), rs[1].text(), rs[2].variant(), rs[3].variant(), rs["entrada"].variant()};
}

void zeraimposto(const db::Connection& bnc1, const QString& numero, int tiponota) {
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const db::SqlCondition estacao = daestacao(bnc1);
  bnc1.execute(
      QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET IMPOSTO = 0 WHERE [NUMERO NOTA] = ? AND TIPO = ?") + filtro.sql +
          estacao.sql,
      db::Params{numero, tiponota} + filtro.params + estacao.params);
}

void cfopdositens(const db::Connection& bnc1, const QString& numero, int tiponota, const QString& cfop) {
  const db::SqlCondition filtro = filtroempresa(common::empresa());
  const db::SqlCondition estacao = daestacao(bnc1);
  // Only lines with an empty cfop are filled. A line that has one keeps it, so a second call with
  // another code does not replace the first.
  bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET cfop = ? WHERE [NUMERO NOTA] = ? AND TIPO = ? AND cfop = ''") +
                   filtro.sql + estacao.sql,
               db::Params{cfop, numero, tiponota} + filtro.params + estacao.params);
}

std::optional<QVariant> chavereferenciada(const db::Connection& bnc, const QString& numero) {
  db::RecordSet rs;
  abrecomfiltro(rs, bnc, QStringLiteral("SELECT CHAVEACESSO FROM NFCE WHERE [NUMERO DA NOTA] = ? AND status = ?"),
                {numero, true});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].variant();
}

std::optional<QVariant> protocolosubstituida(const db::Connection& bnc, const QString& numero) {
  db::RecordSet rs;
  abrecomfiltro(rs, bnc, QStringLiteral("SELECT PROTOCOLO FROM NOTAS1 WHERE [NUMERO DA NOTA] = ? AND status = ?"),
                {numero, true});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].variant();
}

// When a lot has several rows, the quantity is that of the first by posting date, not their sum.
std::optional<QVariant> quantidadelote(const db::Connection& bnc, const QString& produto, const QString& lote) {
  const db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT QUANTIDADE FROM [LOTES DE MATERIAIS] WHERE [CODIGO DO PRODUTO] = ? AND LOTE = ? "
                               "ORDER BY [DATA LANCAMENTO]"),
                {produto, lote});
  if (rs.count() == 0) return std::nullopt;
  return rs[0].variant();
}

}  // namespace fiscal
