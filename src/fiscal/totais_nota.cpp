/*
 * Turns a note's working lines into its totals and writes the spread of its expenses back to the
 * goods lines. The lines come either from a query or from a record set the caller already holds;
 * both paths meet in one view addressed by column position, so the sums and the spread are written
 * once. Goods are added into one sum and services into groups, and calculatotais combines those
 * with the figures of the form without touching the database. The spread is the part that writes,
 * and it does so in one transaction. Amounts that were null on every line stay empty in the sums,
 * so that later steps can tell nothing from zero.
 */
#include "fiscal/totais_nota.h"
#include "fiscal/note_opening_record.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/fixed_fields.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/pedidos/pedidos_rules.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/fiscal/nfe/util.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"

namespace fiscal {
namespace {

using db::Money;

// The working items of the note, of its mode and of the company, goods or
// services, with the columns given, in the order they were entered.
db::RecordSet linhas(const db::Connection& bnc1, const QString& colunas, bool servico, const QString& numero, int tiponota,
                     const db::SqlCondition& filtro) {
  // The query pastes this condition and the filter straight after the fixed WHERE, so each must
  // bring its own AND. Their parameters are appended in the same order as their text; swapping one
  // without the other binds values to the wrong placeholders.
  const db::SqlCondition estacao = daestacao(bnc1);
  return bnc1.query(QStringLiteral("SELECT ") + colunas +
                        QStringLiteral(" FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND servico = ? AND TIPO = ?") +
                        filtro.sql + estacao.sql + QStringLiteral(" ORDER BY id"),
                    db::Params{numero, servico, tiponota} + filtro.params + estacao.params);
}

// The total stays empty until a value that is not null arrives, and a stored zero does start it.
// calculatotais relies on this: it takes the ICMS base only when some line had an ICMS value.
void soma(std::optional<Money>& total, const QVariant& v) {
  if (!db::isNull(v)) total = total.value_or(Money()) + db::toMoney(v);
}

// The price times the quantity, nothing when either is null.
std::optional<Money> valordalinha(const QVariant& preco, const QVariant& quantidade) {
  if (db::isNull(preco) || db::isNull(quantidade)) return std::nullopt;
  return db::toMoney(preco) * db::toDouble(quantidade);
}

void soma(std::optional<Money>& total, const std::optional<Money>& v) {
  if (v) total = total.value_or(Money()) + *v;
}

// True when there is a part below the whole unit, cents included: 12.00 gives false, 12.30 gives
// true.
bool fracionario(Money v) { return v.raw() % Money::Scale != 0; }

}  // namespace

namespace {

// The order is a contract with the goods sum, which reads by position: 2 is the rate taken as a
// maximum, 8 and 9 are multiplied, 10 to 12 fall into one expense total. A column inserted in the
// middle shifts all that follow.
const QStringList ColunasMercadorias{QStringLiteral("bcicm"),       QStringLiteral("vBCUFDest"),      QStringLiteral("pICMSUFDest"),
                                     QStringLiteral("valoricms"),   QStringLiteral("vdesconto"),      QStringLiteral("valoripi"),
                                     QStringLiteral("valoricmsst"), QStringLiteral("bcicmsst"),       QStringLiteral("VALOR UNITÁRIO"),
                                     QStringLiteral("QUANTIDADE"),  QStringLiteral("vfrete"),         QStringLiteral("vseguro"),
                                     QStringLiteral("vOutro")};
// Read by position in grupos: 0 and 1 make the group's key, 2 is the rate, 3 and 4 give the line's
// value.
const QStringList ColunasServicos{QStringLiteral("PERCENTUAL"), QStringLiteral("DESCONTO"), QStringLiteral("IMPOSTO"),
                                  QStringLiteral("VALOR UNITÁRIO"), QStringLiteral("QUANTIDADE")};

// The lines of one kind with the columns of a list, k the column's place
// in it: read by a query of those columns, or found among the note's
// lines read whole (by id, as the query orders them).
class Linhas {
 public:
  // Each name is bracketed by the join because some hold spaces or accents. The query returns just
  // these columns of just these lines, so both index lists are the identity.
  Linhas(const db::Connection& bnc1, const QStringList& colunas, bool servico, const QString& numero, int tiponota,
         const db::SqlCondition& filtro)
      : lidas_(linhas(bnc1, QStringLiteral("[") + colunas.join(QStringLiteral("], [")) + u']', servico, numero, tiponota, filtro)),
        rs_(*lidas_) {
    for (int i = 0; i < rs_.count(); ++i) linhas_.push_back(i);
    for (int k = 0; k < colunas.size(); ++k) colunas_.push_back(k);
  }
  // Keeps a reference to the caller's record set, which must outlive this object. Nothing here
  // looks at number or type, so the set must already hold the lines of one note and include
  // servico and id.
  Linhas(const db::RecordSet& todas, const QStringList& colunas, bool servico) : rs_(todas) {
    const int tipo = todas.fieldIndex(QStringLiteral("servico")), id = todas.fieldIndex(QStringLiteral("id"));
    for (const QString& c : colunas) colunas_.push_back(todas.fieldIndex(c));
    std::vector<std::pair<qint64, int>> porid;
    // A line whose servico is null belongs to neither kind, just as the query's servico = ?
    // matches no null.
    for (int i = 0; i < todas.count(); ++i)
      if (const QVariant t = todas.valueAt(i, tipo); !db::isNull(t) && db::toFlag(t) == servico)
        porid.emplace_back(db::toInteger(todas.valueAt(i, id)), i);
    std::sort(porid.begin(), porid.end());
    for (const auto& [chave, i] : porid) linhas_.push_back(i);
  }
  // A copy would have its rs_ bound to the rows inside the source object, and would dangle once
  // that one is gone.
  Linhas(const Linhas&) = delete;
  Linhas& operator=(const Linhas&) = delete;
  int count() const { return int(linhas_.size()); }
  QVariant valueAt(int i, int k) const { return rs_.valueAt(linhas_[size_t(i)], colunas_[size_t(k)]); }

 private:
  // Must stay declared before rs_: members are built in declaration order, and the querying
  // constructor binds rs_ to the rows held here. It stays empty when the rows are the caller's.
  std::optional<db::RecordSet> lidas_;
  const db::RecordSet& rs_;
  std::vector<int> linhas_, colunas_;
};

SomaMercadorias soma(const Linhas& rs) {
  SomaMercadorias s;
  for (int i = 0; i < rs.count(); ++i) {
    soma(s.bcicm, rs.valueAt(i, 0));
    soma(s.vbcufdest, rs.valueAt(i, 1));
    // The rate is not added up: the highest of the lines stands for the note, so lines at 7 and 12
    // give 12.
    if (const QVariant p = rs.valueAt(i, 2); !db::isNull(p))
      s.picmsufdest = std::max(s.picmsufdest.value_or(db::toDouble(p)), db::toDouble(p));
    soma(s.icms, rs.valueAt(i, 3));
    soma(s.desconto, rs.valueAt(i, 4));
    soma(s.valoripi, rs.valueAt(i, 5));
    soma(s.valoricmsst, rs.valueAt(i, 6));
    soma(s.bcicmsst, rs.valueAt(i, 7));
    soma(s.subtotal, valordalinha(rs.valueAt(i, 8), rs.valueAt(i, 9)));
    for (int k = 10; k <= 12; ++k) soma(s.despesas, rs.valueAt(i, k));
  }
  return s;
}

// Groups the service lines by percentage and discount together. A null is a key of its own, apart
// from zero, and the map's order puts it first, so the groups come out sorted by key and not in
// the order entered.
std::vector<GrupoServico> grupos(const Linhas& rs) {
  struct Soma {
    std::optional<Money> subtotal;
    std::optional<double> desconto;
    double taxas = 0;  // the lines' rate × share, of those that have both
    int comtaxa = 0;
  };
  const auto opcional = [](const QVariant& v) { return db::isNull(v) ? std::nullopt : std::optional<double>(db::toDouble(v)); };
  std::map<std::pair<std::optional<double>, std::optional<double>>, Soma> somas;
  for (int i = 0; i < rs.count(); ++i) {
    const std::optional<double> percentual = opcional(rs.valueAt(i, 0));
    const std::optional<double> desconto = opcional(rs.valueAt(i, 1));
    const std::optional<double> imposto = opcional(rs.valueAt(i, 2));
    Soma& g = somas[{percentual, desconto}];
    soma(g.subtotal, valordalinha(rs.valueAt(i, 3), rs.valueAt(i, 4)));
    // The key holds one line's discount, this holds the group's sum: three lines with a discount
    // of 5 share a group whose discount is 15.
    if (desconto) g.desconto = g.desconto.value_or(0) + *desconto;
    if (percentual && imposto) {
      // The rate is scaled by the line's share: a rate of 5 with a percentage of 60 counts as 3.
      g.taxas += *imposto * (*percentual / 100);
      ++g.comtaxa;
    }
  }
  std::vector<GrupoServico> grupos;
  for (const auto& [chave, g] : somas) {
    GrupoServico r{std::nullopt, g.desconto, g.subtotal};
    // The group's ISS uses the plain average of its lines' rates, not weighted by value: rates 3
    // and 5 at a percentage of 100 average 4, so a subtotal of 1000 gives 40. With no line holding
    // both rate and percentage, iss stays empty, which also keeps the division from a zero count.
    if (g.subtotal && g.comtaxa > 0) r.iss = *g.subtotal * (g.taxas / g.comtaxa / 100);
    grupos.push_back(r);
  }
  return grupos;
}

}  // namespace

SomaMercadorias somamercadorias(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro) {
  return soma(Linhas(bnc1, ColunasMercadorias, false, numero, tiponota, filtro));
}

SomaMercadorias somamercadorias(const db::RecordSet& linhasdanota) { return soma(Linhas(linhasdanota, ColunasMercadorias, false)); }

std::vector<GrupoServico> gruposservicos(const db::Connection& bnc1, const QString& numero, int tiponota,
                                         const db::SqlCondition& filtro) {
  return grupos(Linhas(bnc1, ColunasServicos, true, numero, tiponota, filtro));
}

std::vector<GrupoServico> gruposservicos(const db::RecordSet& linhasdanota) { return grupos(Linhas(linhasdanota, ColunasServicos, true)); }

// The line total is the stored one, not the price times the quantity worked out again.
std::vector<LinhaServico> linhasdeservico(const db::Connection& bnc1, const QString& numero, int tiponota,
                                          const db::SqlCondition& filtro) {
  const db::RecordSet rs =
      linhas(bnc1, QStringLiteral("[DESCRIÇÃO], QUANTIDADE, [VALOR UNITÁRIO], total"), true, numero, tiponota, filtro);
  std::vector<LinhaServico> r;
  for (int i = 0; i < rs.count(); ++i)
    r.push_back({db::toText(rs.valueAt(i, 0)), db::toDouble(rs.valueAt(i, 1)), db::toMoney(rs.valueAt(i, 2)),
                 db::toMoney(rs.valueAt(i, 3))});
  return r;
}

// Builds the text line by line, passing what is already there through formatacampoalfa again on
// each turn together with the new line's quantity.
QString descricaodosservicos(const std::vector<LinhaServico>& linhas, bool comvalores) {
  const auto limpo = [](const QString& t) { return common::formatacampoalfa(t, 0); };
  QString texto;
  for (const LinhaServico& l : linhas) {
    const QString q = formatanota(l.quantidade, QStringLiteral("000"));
    // The break goes between lines and not before the first; a text so far of nothing but blanks
    // is dropped.
    const QString antes = texto.trimmed().isEmpty() ? QString() : texto + QStringLiteral("\r\n");
    if (comvalores)
      texto = limpo(antes + q) + u' ' + l.descricao + QStringLiteral(" R$ ") +
              formatanota(l.unitario, QStringLiteral("#,##0.00")) + QStringLiteral(" - ") + QStringLiteral(" R$ ") +
              formatanota(l.total, QStringLiteral("#,###,##0.00"));
    else
      texto = limpo(antes + q + u' ' + l.descricao);
  }
  return texto;
}

// The steps depend on their order: goods and services build the total, the ISS is settled, then
// charges and deductions are applied, and the federal retentions are worked out last on the
// result.
TotaisNota calculatotais(const SomaMercadorias& m, const std::vector<GrupoServico>& grupos, const EntradaTotais& e) {
  TotaisNota t;
  // The goods.
  if (m.icms) {
    // Without an ICMS value on some line the summed base is ignored, even when the lines hold one.
    if (m.bcicm) t.bcicm = m.bcicm->rounded(2);
    t.icms = *m.icms;
  }
  if (m.vbcufdest) t.vbcufdest = m.vbcufdest->rounded(2);
  t.picmsufdest = m.picmsufdest.value_or(0);
  // A positive discount on the lines wins over the one typed for the note; the two are not added.
  t.descontoprodutos = m.desconto && *m.desconto > Money() ? m.desconto->rounded(2) : e.descontoprodutos;
  // A complementary note takes its products from the form. Its total is the typed one plus the
  // lines' expenses, and the charges added further down skip it unless the type is 4.
  if (e.complementar) {
    t.produtos = e.produtos;
    if (e.totaldigitado) t.total = *e.totaldigitado + m.despesas.value_or(Money());
  } else {
    t.produtos = m.subtotal.value_or(Money());
    t.bcicmsst = m.bcicmsst.value_or(Money());
    t.icmsst = m.valoricmsst.value_or(Money());
    t.ipi = m.valoripi.value_or(Money());
    t.total = t.produtos - t.descontoprodutos;
  }

  // The services, group by group.
  for (const GrupoServico& g : grupos) {
    if (!e.issretido) {
      if (g.iss) t.iss += *g.iss;
    } else {
      t.issretido = g.iss ? t.issretido + *g.iss : Money();
    }
    if (e.zerar) t.issretido = t.iss = Money();
    if (e.semisspf) t.iss = Money();
    // A retained ISS with decimals takes both ISS to the cent, a thousandth up.
    if (fracionario(t.issretido)) {
      // This runs inside the loop, so the next group adds to a sum already at the cent. Rounding
      // once after the loop could give another figure.
      const Money milesimo = Money::fromRaw(Money::Scale / 1000);
      t.issretido = (t.issretido + milesimo).rounded(2);
      t.iss = (t.iss + milesimo).rounded(2);
    }
    // For type 4 the lines' discounts are left out here, since that type lowers its total by
    // descontoincondicional instead.
    if (e.tiponota != 4 && g.desconto) t.descontoservicos += Money::fromDouble(*g.desconto);
    if (g.subtotal) {
      t.servicos += *g.subtotal;
      t.total += *g.subtotal;
    }
  }
  // With a limit of 10, a retained ISS of 9.99 is dropped and 10.00 stays. A limit of zero turns
  // the test off. It must come before the total is lowered by the retained ISS.
  if (e.limiteretencao > 0 && t.issretido.toDouble() < e.limiteretencao) t.issretido = Money();
  if (e.zerar) t.issretido = t.iss = Money();
  t.descontoincondicional = e.descontoincondicional;
  // The negotiated percentage replaces the typed amount: services of 1000 at 5 per cent give 50.
  // Without services the typed amount stands.
  if (t.servicos > Money() && e.tiponota == 4) t.descontoincondicional = t.servicos * (e.descontonegociado / 100);

  // The note total and the federal retentions on it.
  if (e.tiponota == 4) {
    t.total = t.total - e.deducoes - e.outrasretencoes - t.descontoincondicional - e.descontocondicionado - t.issretido - e.inss;
  } else if (!e.complementar) {
    t.total = t.total + t.ipi + e.frete + e.seguro + e.outras + t.icmsst - t.issretido;
  }
  // Fixed before the retentions are taken off, so that each is computed on the same base and not
  // on a total already lowered by the previous one.
  t.baseretencao = t.total;
  t.retencoes = e.retencoes;
  // When they are not to be calculated, the retentions given on entry stand, and for type 4 they
  // still come off the total. For other types they are reported without changing it. For type 4, a
  // base of 1000 at 3 and 1 per cent retains 30 and 10 and leaves 960.
  if (e.calcularetencoes)
    for (size_t i = 0; i < t.retencoes.size(); ++i)
      t.retencoes[i] = (t.baseretencao * (e.aliquotasretencao[i] / 100)).roundedAway(e.decimais);
  if (e.tiponota == 4)
    for (const Money r : t.retencoes) t.total -= r;
  return t;
}

// Shares each expense by quantity: a freight of 30 over quantities 1 and 2 gives 10 and 20. A line
// with zero or negative quantity weighs nothing.
std::vector<DespesasLinha> despesasdaslinhas(Money frete, Money seguro, Money outras, const std::vector<double>& quantidades) {
  std::vector<DespesasLinha> partes(quantidades.size());
  std::vector<Money> pesos;
  for (const double q : quantidades) pesos.push_back(q > 0 ? Money::fromDouble(q) : Money());
  const auto reparte = [&](Money total, Money DespesasLinha::*parte) {
    const std::vector<Money> r = db::apportion(total, pesos);
    for (size_t i = 0; i < r.size(); ++i) partes[i].*parte = r[i];
  };
  if (frete > Money()) reparte(frete, &DespesasLinha::frete);
  if (seguro > Money()) reparte(seguro, &DespesasLinha::seguro);
  // Tested against zero and not for being positive, so a negative amount is spread too, unlike
  // freight and insurance.
  if (outras != Money()) reparte(outras, &DespesasLinha::outras);
  return partes;
}

std::vector<Money> descontosdaslinhas(Money desconto, const std::vector<Money>& mercadorias, bool descontonaslinhas) {
  // Returns one zero per line instead of an empty list, because rateia indexes the result by line.
  if (descontonaslinhas || desconto <= Money()) return std::vector<Money>(mercadorias.size());
  return db::apportion(desconto, mercadorias);
}

namespace {

// rateia reads these by position: 0 to 6 feed the calculation, 7 to 12 are the stored figures
// compared with the new ones before writing.
const QStringList ColunasRateio{QStringLiteral("id"),        QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR UNITÁRIO"),
                                QStringLiteral("IMPOSTO"),   QStringLiteral("PERCENTUAL"), QStringLiteral("desconto1"),
                                QStringLiteral("vdesconto"), QStringLiteral("vfrete"),     QStringLiteral("vseguro"),
                                QStringLiteral("vOutro"),    QStringLiteral("valoricms"),  QStringLiteral("bcicm"),
                                QStringLiteral("bcicm ibscbs")};

// The spread over the goods lines given; the lines written.
int rateia(const db::Connection& bnc1, const Linhas& rs, const QString& numero, int tiponota, const db::SqlCondition& filtro,
           const EntradaRateio& e) {
  // A first pass over all the lines is needed because each share depends on the weights of the
  // whole set, and one line's own discount decides for them all.
  std::vector<double> quantidades;
  std::vector<Money> mercadorias;
  bool descontonaslinhas = false;
  for (int i = 0; i < rs.count(); ++i) {
    const double q = db::toDouble(rs.valueAt(i, 1));
    quantidades.push_back(q);
    // A line without a positive quantity counts as one unit when the discount is shared, though it
    // weighs nothing for the expenses.
    mercadorias.push_back(valoremcentavos(q > 0 ? q : 1, db::toMoney(rs.valueAt(i, 2))));
    if (db::toMoney(rs.valueAt(i, 6)).rounded(2) != Money()) descontonaslinhas = true;
  }
  const std::vector<DespesasLinha> partes = despesasdaslinhas(e.frete, e.seguro, e.outras, quantidades);
  const std::vector<Money> descontos = descontosdaslinhas(e.descontoprodutos, mercadorias, descontonaslinhas);
  const auto dinheiro = [](Money v) { return QVariant::fromValue(v); };

  // A line whose figures stand as they would be written is left alone; no
  // line to write, no transaction.
  const auto guardado = [&rs](int i, int coluna, Money v) {
    // A stored null never matches, not even a new zero, so such a line is written once and then
    // holds real figures.
    const QVariant g = rs.valueAt(i, coluna);
    return !db::isNull(g) && db::toMoney(g) == v;
  };
  std::optional<db::Transaction> tx;
  int escritas = 0;
  for (int i = 0; i < rs.count(); ++i) {
    const double quantidade = quantidades[size_t(i)];
    const double aliquota = db::toDouble(rs.valueAt(i, 3));
    // These starting values are what a complementary note writes: each of its lines gets the
    // note's full figures, with no sharing.
    Money f = e.frete, s = e.seguro, o = e.outras, base = e.bcicm, icms = e.icms;
    if (!e.complementar) {
      f = partes[size_t(i)].frete;
      s = partes[size_t(i)].seguro;
      o = partes[size_t(i)].outras;
      // The taxable value as the item's save takes it.
      const Money preco = db::toMoney(rs.valueAt(i, 2));
      const QVariant p = rs.valueAt(i, 4);
      // A null percentage means the whole value is taxable; a stored zero is kept as zero.
      const double percentual = db::isNull(p) ? 100 : db::toDouble(p);
      const double desconto = db::toDouble(rs.valueAt(i, 5));
      const Money valor = desconto > 0 ? parcelatributavel(valorcomdesconto(quantidade, preco, desconto, 2), percentual, 2)
                                       : baseicms(quantidade, preco, percentual, 2);
      const Money despesas = f + s + o;
      // A line with no rate gets no base. Otherwise a value of 100 with expenses of 10 and a
      // discount share of 5 gives 105, and at 18 per cent an ICMS of 18.90.
      base = aliquota > 0 && despesas >= Money() ? valor + despesas - descontos[size_t(i)] : Money();
      icms = base.percent(aliquota);
    }
    // The base written holds no IBS nor CBS (apuraibscbsdositens puts
    // them in).
    f = f.rounded(2);
    // Rounding comes after the tax is taken from the unrounded base and before the comparison
    // below, so the stored figures are compared with exactly what would be written.
    s = s.rounded(2);
    o = o.rounded(2);
    icms = icms.rounded(2);
    base = base.rounded(2);
    if (guardado(i, 7, f) && guardado(i, 8, s) && guardado(i, 9, o) && guardado(i, 10, icms) && guardado(i, 11, base) &&
        guardado(i, 12, Money()))
      continue;
    // Opened at the first line that differs; the later updates join the same transaction,
    // committed once after the loop.
    if (!tx) tx.emplace(bnc1.database());
    // The placeholders run in the order of the parameters, with the filter's last because its text
    // closes the statement.
    bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET vfrete = ?, vseguro = ?, vOutro = ?, valoricms = ?, "
                                "bcicm = ?, [bcicm ibscbs] = 0 WHERE id = ? AND [NUMERO NOTA] = ? AND TIPO = ? AND servico = FALSE") +
                     filtro.sql,
                 db::Params{dinheiro(f), dinheiro(s), dinheiro(o), dinheiro(icms), dinheiro(base), rs.valueAt(i, 0), numero, tiponota} +
                     filtro.params);
    ++escritas;
  }
  if (tx) tx->commit();
  return escritas;
}

}  // namespace

// Returns how many goods lines were found, whether or not they were written; the overload that
// takes a record set returns how many were written.
int rateiadespesas(const db::Connection& bnc1, const QString& numero, int tiponota, const db::SqlCondition& filtro,
                   const EntradaRateio& e) {
  const Linhas rs(bnc1, ColunasRateio, false, numero, tiponota, filtro);
  rateia(bnc1, rs, numero, tiponota, filtro, e);
  return rs.count();
}

// The record set passed in is not changed, so after a result above zero its expense and ICMS
// figures may be out of date.
int rateiadespesas(const db::Connection& bnc1, const db::RecordSet& linhasdanota, const QString& numero, int tiponota,
                   const db::SqlCondition& filtro, const EntradaRateio& e) {
  return rateia(bnc1, Linhas(linhasdanota, ColunasRateio, false), numero, tiponota, filtro, e);
}

// An empty answer means the item is accepted. Just the first two characters of the situation
// decide, so a code followed by a description works as well; a blank one, or an item without
// positive IPI, is not refused.
QString recusaipidoitem(const QString& cstipi, Money valoripi) {
  const QString cst = cstipi.trimmed().left(2);
  if (valoripi <= Money() || cst.isEmpty() || ::nfe::Util::ipicomvalor(cst)) return QString();
  return QStringLiteral("O item tem IPI de R$ %1 (caixa \"Val IPI\"), mas a situação tributária do IPI da nota, \"%2\" "
                        "(caixa \"CstIPI\"), não cobra IPI: o documento sairia sem ele e a nota não poderia ser emitida. "
                        "Zere o \"Alic IPI\" e o \"Val IPI\" do item, ou escolha em \"CstIPI\" uma situação tributada "
                        "(00, 49, 50 ou 99).")
      .arg(valoripi.format(), cstipi.trimmed());
}

// Nothing is returned when the payment is exact or short: 50 received for 50 gives no change, 60
// gives 10.
std::optional<Money> trocodacaixa(Money recebido, Money devido) {
  if (recebido <= devido) return std::nullopt;
  return recebido - devido;
}

Money somaimportacao(const EntradaImportacao& e) {
  Money soma = e.frete + e.seguro;
  soma += e.outras;
  soma += e.ipi;
  for (const Money r : e.retencoes) soma += r;
  soma += e.produtos;
  // Type 3 deducts the services' discount and the other types the unconditional one; the products'
  // discount comes off in both cases.
  return soma - ((e.tiponota == 3 ? e.descontoservicos : e.descontoincondicional) + e.descontoprodutos);
}

Money totalcomicms(Money soma, double aliquota) { return soma / (1 - aliquota / 100); }

int contaparcelas(const std::array<QString, 9>& prazos) {
  // The count starts at one, so terms "30" and "60" with the rest blank give 3, and all blank
  // gives 1.
  int n = 1;
  for (const QString& p : prazos) {
    // The leading number of the text: digits with "." as the decimal point.
    const QString t = p.trimmed();
    qsizetype fim = 0;
    if (fim < t.size() && (t[fim] == u'+' || t[fim] == u'-')) ++fim;
    while (fim < t.size() && t[fim].isDigit()) ++fim;
    if (fim < t.size() && t[fim] == u'.') ++fim;
    while (fim < t.size() && t[fim].isDigit()) ++fim;
    if (t.left(fim).toDouble() > 0) ++n;
  }
  return n;
}

}  // namespace fiscal
