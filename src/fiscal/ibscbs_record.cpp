/*
 * Works out the IBS and CBS of a note's items and, on request, rewrites the ICMS base of goods
 * lines to hold those taxes. An item's classification comes from its product or else its nature,
 * the issuer's tax code and option give the regime for the day, and the rates in force turn a
 * line's base into amounts. The note calculation reads the station's working rows, shares out
 * discounts, deducts the other taxes and sums the lines. A single unusable classification leaves
 * the whole note without these taxes, though ICMS figures may still be put back to their value
 * without them.
 */
#include "fiscal/ibscbs_record.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

#include "common/issuing_company.h"
#include "company/tax_reform_record.h"
#include "fiscal/item_amounts_record.h"
#include "fiscal/note_opening_record.h"
#include "fiscal/note_record.h"
#include "fiscal/totais_nota.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/sql_condition.h"
#include "platform/db/values.h"
#include "registers/nature_record.h"

namespace fiscal {

namespace {

// No row, or a row with both fields blank, counts as no classification. One field filled is enough
// to count, so a half-filled register row is later refused as incomplete instead of being passed
// over.
std::optional<ClassificacaoIbsCbs> classificacaodalinha(db::RecordSet& rs) {
  if (rs.eof()) return std::nullopt;
  ClassificacaoIbsCbs c{rs.value(QStringLiteral("CST IBS CBS")).toString().trimmed(),
                        rs.value(QStringLiteral("CCLASSTRIB IBS CBS")).toString().trimmed()};
  if (c.cst.isEmpty() && c.cclasstrib.isEmpty()) return std::nullopt;
  return c;
}

}  // namespace

// The product's classification wins and the nature is read only when the product is blank, unknown
// or has both fields empty. A product with just its CST filled therefore stops the search, and its
// nature is not consulted.
std::optional<ClassificacaoIbsCbs> classificacaoibscbs(const db::Connection& bnc, const QString& natureza,
                                                       const QString& produto) {
  if (!produto.trimmed().isEmpty()) {
    db::RecordSet rs = bnc.query(QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS] FROM MATERIAIS WHERE "
                                                "[CODIGO DO PRODUTO] = ? LIMIT 1"),
                                 {produto.trimmed()});
    if (auto c = classificacaodalinha(rs)) return c;
  }
  db::RecordSet rs = bnc.query(
      QStringLiteral("SELECT [CST IBS CBS], [CCLASSTRIB IBS CBS] FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA LIMIT 1"),
      {natureza.trimmed()});
  return classificacaodalinha(rs);
}

QString separadordaclassificacao() { return QString(QChar(0x1f)); }

// The argument is spliced in as SQL text, so it has to be a placeholder or a column expression,
// not a code. The separator's own placeholder comes first, and the caller binds in that order.
// COALESCE keeps one empty field from turning the joined text null, which leaves null to mean that
// no row was found.
QString classificacaodoprodutosql(const QString& produto) {
  return QStringLiteral(
             "(SELECT COALESCE(m.[CST IBS CBS], '') || ? || COALESCE(m.[CCLASSTRIB IBS CBS], '') FROM MATERIAIS m "
             "WHERE m.[CODIGO DO PRODUTO] = %1 LIMIT 1)")
      .arg(produto);
}

QString classificacaodanaturezasql() {
  return QStringLiteral(
      "(SELECT COALESCE(n.[CST IBS CBS], '') || ? || COALESCE(n.[CCLASSTRIB IBS CBS], '') FROM NATUREZAS n "
      "WHERE n.NATUREZA = ? ORDER BY n.NATUREZA LIMIT 1)");
}

// Undoes the joining made by the two SQL helpers and expects their separator in the text: "000",
// separator, "000001" gives CST 000 and class 000001. Text holding just the separator comes from a
// row with both fields empty and reads as no classification, the same answer as for no row.
std::optional<ClassificacaoIbsCbs> classificacaolida(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  const QString t = db::toText(v);
  const qsizetype i = t.indexOf(separadordaclassificacao());
  ClassificacaoIbsCbs c{t.left(i).trimmed(), t.mid(i + 1).trimmed()};
  if (c.cst.isEmpty() && c.cclasstrib.isEmpty()) return std::nullopt;
  return c;
}

// The result is keyed by the trimmed codes as given, and a code without a classified nature stays
// in it with an empty value. Repeated codes are bound once.
QHash<QString, std::optional<ClassificacaoIbsCbs>> classificacoesdasnaturezas(const db::Connection& bnc,
                                                                              const QStringList& codigos) {
  QHash<QString, std::optional<ClassificacaoIbsCbs>> r;
  QHash<QString, QString> dado;  // each code in capitals, as it was given
  db::Params p{separadordaclassificacao()};
  for (const QString& c : codigos)
    if (const QString k = c.trimmed(); !r.contains(k)) {
      r.insert(k, std::nullopt);
      dado.insert(k.toUpper(), k);
      p << k;
    }
  // Without codes the IN list below would be empty, which is not valid SQL.
  if (r.isEmpty()) return r;
  // The first parameter is the separator, hence the list has one placeholder fewer than there are
  // parameters: with three codes, four parameters and "?, ?, ?" once the trailing comma and space
  // are cut.
  const db::Rows lidas = bnc.database().select(
      bnc.catalog(),
      QStringLiteral("SELECT n.NATUREZA, COALESCE(n.[CST IBS CBS], '') || ? || COALESCE(n.[CCLASSTRIB IBS CBS], '') FROM "
                     "NATUREZAS n WHERE n.NATUREZA IN (%1) ORDER BY n.NATUREZA")
          .arg(QStringLiteral("?, ").repeated(int(p.size()) - 1).chopped(2)),
      p);
  // Of natures stored under one code the first read is the one, as a
  // look-up of the code alone finds it.
  QSet<QString> lidos;
  // The values lie in one flat list, two per row: row 3 has its nature at 6 and its joined text at
  // 7. The nature is matched in capitals, so a stored code differing in case still reaches the key
  // the caller gave.
  for (int i = 0; i < lidas.rowCount; ++i) {
    const auto k = dado.constFind(db::toText(lidas.values[std::size_t(2 * i)]).trimmed().toUpper());
    if (k == dado.cend() || lidos.contains(*k)) continue;
    lidos.insert(*k);
    r[*k] = classificacaolida(lidas.values[std::size_t(2 * i + 1)]);
  }
  return r;
}

// Returns one entry per item, in the order given, by the same product-then-nature rule as the
// single look-up. The pairs are nature first, product second.
std::vector<std::optional<ClassificacaoIbsCbs>> classificacoesibscbs(const db::Connection& bnc,
                                                                     const std::vector<std::pair<QString, QString>>& itens) {
  // Each item's two classifications as columns of one row.
  static const QString domaterial = classificacaodoprodutosql(QStringLiteral("?"));
  static const QString danatureza = classificacaodanaturezasql();
  const QString separador = separadordaclassificacao();
  constexpr std::size_t PorLeitura = 50;
  std::vector<std::optional<ClassificacaoIbsCbs>> r;
  r.reserve(itens.size());
  // Reading in blocks bounds the size of a statement: 120 items take three reads, of 50, 50 and
  // 20, and a full block has 100 columns and 200 parameters.
  for (std::size_t desde = 0; desde < itens.size(); desde += PorLeitura) {
    const std::size_t ate = std::min(itens.size(), desde + PorLeitura);
    QStringList colunas;
    db::Params p;
    for (std::size_t i = desde; i < ate; ++i) {
      // A blank product is bound as null, which equals no code in SQL, so its column comes back
      // null and the nature decides. The four values of an item must follow the placeholders of
      // the two subqueries.
      const QString produto = itens[i].second.trimmed();
      colunas << domaterial << danatureza;
      p << separador << (produto.isEmpty() ? QVariant() : QVariant(produto)) << separador << itens[i].first.trimmed();
    }
    const db::Rows lidas =
        bnc.database().select(bnc.catalog(), QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")), p);
    // Here the index counts within the block, with the product's text at twice the index and the
    // nature's right after it. An entry is added even when nothing was read, since callers pair
    // the result with their items by position.
    for (std::size_t i = 0; i < ate - desde; ++i) {
      std::optional<ClassificacaoIbsCbs> c;
      if (lidas.rowCount > 0) {
        c = classificacaolida(lidas.values[2 * i]);
        if (!c) c = classificacaolida(lidas.values[2 * i + 1]);
      }
      r.push_back(std::move(c));
    }
  }
  return r;
}

// An empty text means the classification is accepted; the note calculation uses it as a plain test
// and passes blank names.
QString recusaclassificacao(const std::optional<ClassificacaoIbsCbs>& c, const QString& produto, const QString& natureza) {
  // The item named only in a refusal: most items pass.
  const auto item = [&] { return QStringLiteral("O item %1 (natureza %2)").arg(produto.trimmed(), natureza.trimmed()); };
  // A missing classification is sent to the first case without being examined, so the other cases
  // can read its fields. In their messages the values are filled in before the item's name is
  // joined, and a percent sign in a product code is not taken for a marker.
  switch (c ? registers::formadaclassificacao(c->cst, c->cclasstrib) : registers::FormaClassificacao::Nenhuma) {
    case registers::FormaClassificacao::Nenhuma:
      return item() + QStringLiteral(
                          " não tem a classificação do IBS e da CBS (CST e cClassTrib). Preencha-a no cadastro da Natureza de "
                          "Operação ou no do Produto.");
    case registers::FormaClassificacao::SituacaoErrada:
    case registers::FormaClassificacao::ClasseErrada:
      return item() + QStringLiteral(
                          " tem a classificação do IBS e da CBS incompleta (CST \"%1\", cClassTrib \"%2\"): o CST tem "
                          "3 dígitos e o cClassTrib 6.")
                          .arg(c->cst, c->cclasstrib);
    case registers::FormaClassificacao::DeOutraSituacao:
      return item() +
             QStringLiteral(" tem o cClassTrib %1, que não é do CST %2: os três primeiros dígitos do cClassTrib são o CST.")
                 .arg(c->cclasstrib, c->cst);
    case registers::FormaClassificacao::Certa:
      break;
  }
  return {};
}

// Decides whether a base, rates and amounts are computed at all. The comparison is exact, so the
// code must come trimmed, as the readers above return it.
bool cstcomgrupo(const QString& cst) { return cst != QLatin1String("400") && cst != QLatin1String("410"); }

// The other taxes of the line are taken out of its value: goods of 1000.00 with freight 50.00,
// discount 100.00 and ICMS 171.00 leave 779.00. The result can be negative; the item calculation
// turns that into zero.
db::Money baseibscbs(const ParcelasBaseIbsCbs& p) {
  return p.vProd + p.vFrete + p.vSeg + p.vOutro + p.vII - p.vDesc - p.vPIS - p.vCOFINS - p.vICMS - p.vICMSUFDest - p.vFCP -
         p.vFCPUFDest - p.vICMSMono - p.vISSQN;
}

// A rate that is not set counts as zero. The IBS is the sum of its state and municipal amounts,
// not a rate on the base, so the two parts add up to it exactly. With a base of 1000.00 and rates
// of 0.1, 0 and 0.9, the IBS is 1.00 and the CBS 9.00.
nfe::Util::IbsCbs ibscbsdoitem(const ClassificacaoIbsCbs& c, db::Money base, const company::PeriodoIbsCbs& aliquotas) {
  nfe::Util::IbsCbs v;
  v.CST = c.cst;
  v.cClassTrib = c.cclasstrib;
  v.tributado = cstcomgrupo(c.cst);
  // The codes are filled in by now, while base, rates and amounts keep their start values.
  if (!v.tributado) return v;
  // A discount beyond the item's value leaves no base.
  v.vBC = base > db::Money() ? base.rounded(2) : db::Money();
  v.pIBSUF = aliquotas.pibsuf.value_or(0);
  v.pIBSMun = aliquotas.pibsmun.value_or(0);
  v.pCBS = aliquotas.pcbs.value_or(0);
  v.vIBSUF = v.vBC.percent(v.pIBSUF);
  v.vIBSMun = v.vBC.percent(v.pIBSMun);
  v.vIBS = v.vIBSUF + v.vIBSMun;
  v.vCBS = v.vBC.percent(v.pCBS);
  return v;
}

// For codes 1 and 2 the option can only move the issuer to the regular regime. For other codes,
// options 2 and 3 choose a Simples regime, but not before its starting day: code 3 with option 2
// is regular the day before and Simples on the day itself, provided the reform gives groups on
// both.
RegimeIbsCbs regimeibscbs(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia) {
  const QString c = crt.trimmed();
  if (!r.comgrupos(c, dia)) return RegimeIbsCbs::Nenhum;
  const bool simplesvigente = r.grupossimples.isValid() && dia >= r.grupossimples;
  if (c == QLatin1String("1") || c == QLatin1String("2")) {
    if (opcao == 1) return RegimeIbsCbs::Regular;
    return c == QLatin1String("1") ? RegimeIbsCbs::Simples : RegimeIbsCbs::SimplesExcesso;
  }
  if (simplesvigente && opcao == 2) return RegimeIbsCbs::Simples;
  if (simplesvigente && opcao == 3) return RegimeIbsCbs::SimplesExcesso;
  return RegimeIbsCbs::Regular;
}

// True where the option departs from what the tax code alone implies: 1 for codes 1 and 2, or 2 to
// 4 for code 3. Without a valid starting day, or before it, the answer is no.
bool informaopcao(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia) {
  const QString c = crt.trimmed();
  if (!r.grupossimples.isValid() || dia < r.grupossimples) return false;
  if (c == QLatin1String("1") || c == QLatin1String("2")) return opcao == 1;
  return c == QLatin1String("3") && opcao >= 2 && opcao <= 4;
}

// Unlike the option, the activity is reported for codes 1 and 2 whatever the option holds; code 3
// still needs an option from 2 to 4.
bool informaatividade(const company::ReformaTributaria& r, const QString& crt, int opcao, const QDate& dia) {
  const QString c = crt.trimmed();
  if (!r.grupossimples.isValid() || dia < r.grupossimples) return false;
  return c == QLatin1String("1") || c == QLatin1String("2") || (c == QLatin1String("3") && opcao >= 2 && opcao <= 4);
}

// An issuer not found gives 0, which matches none of the options tested above, so the tax code
// alone then decides the regime. Of several rows with the same CNPJ the lowest id is used.
int opcaoibscbs(const db::Connection& bnc, const QString& cnpj) {
  db::RecordSet rs =
      bnc.query(QStringLiteral("SELECT [regime ibscbs] FROM EMPRESA WHERE CGC = ? ORDER BY id LIMIT 1"), {cnpj.trimmed()});
  return rs.eof() ? 0 : int(db::toDouble(rs.value(QStringLiteral("regime ibscbs"))));
}

// Returns one text per item, in order: the product's activity, else the nature's, else empty.
std::vector<QString> atividadessimples(const db::Connection& bnc, const std::vector<std::pair<QString, QString>>& itens) {
  // Each product and each nature read once: a note's items repeat them.
  QHash<QString, QString> dosprodutos, dasnaturezas;
  // A code without a row is remembered as empty text, so it is not queried again. The iterator is
  // taken anew from the insertion, as inserting can invalidate the earlier one. Products and
  // natures have separate caches because the same code may occur in both.
  const auto le = [&](QHash<QString, QString>& lidas, const QString& sql, const QString& codigo) {
    auto i = lidas.constFind(codigo);
    if (i == lidas.cend()) {
      db::RecordSet rs = bnc.query(sql, {codigo});
      i = lidas.insert(codigo, rs.eof() ? QString() : rs.value(QStringLiteral("CATIVSN")).toString().trimmed());
    }
    return *i;
  };
  std::vector<QString> r;
  r.reserve(itens.size());
  for (const auto& [natureza, produto] : itens) {
    QString a;
    if (const QString p = produto.trimmed(); !p.isEmpty())
      a = le(dosprodutos, QStringLiteral("SELECT CATIVSN FROM MATERIAIS WHERE [CODIGO DO PRODUTO] = ? LIMIT 1"), p);
    if (a.isEmpty())
      a = le(dasnaturezas, QStringLiteral("SELECT CATIVSN FROM NATUREZAS WHERE NATUREZA = ? ORDER BY NATUREZA LIMIT 1"),
             natureza.trimmed());
    r.push_back(a);
  }
  return r;
}

// Uses two different values: the regular taxes are charged on the base with the other taxes taken
// out, the Simples ones on the operation's value, with a negative value counted as zero. At a
// Simples CBS rate of 1.2, an operation of 1000.00 gives 12.00 even where the regular base is
// 779.00.
nfe::Util::IbsCbs ibscbsdosimples(const ClassificacaoIbsCbs& c, RegimeIbsCbs regime, db::Money base, db::Money valor,
                                  const company::PeriodoIbsCbs& aliquotas, const company::PeriodoSimples& simples) {
  nfe::Util::IbsCbs v = ibscbsdoitem(c, base, aliquotas);
  // For the other regimes the regular result goes back as computed, and the value and the Simples
  // rates play no part.
  if (regime != RegimeIbsCbs::Simples && regime != RegimeIbsCbs::SimplesExcesso) return v;
  const db::Money operacao = valor > db::Money() ? valor.rounded(2) : db::Money();
  v.simples = true;
  v.pCBSSN = simples.pcbs.value_or(0);
  v.vCBSSN = operacao.percent(v.pCBSSN);
  if (regime == RegimeIbsCbs::Simples) {
    // Inside the Simples: no regular group, both taxes in gTribSN.
    nfe::Util::IbsCbs s;
    s.CST = v.CST;
    s.cClassTrib = v.cClassTrib;
    s.tributado = false;
    s.simples = true;
    s.ibssimples = true;
    s.pIBSSN = simples.pibs.value_or(0);
    s.vIBSSN = operacao.percent(s.pIBSSN);
    s.pCBSSN = v.pCBSSN;
    s.vCBSSN = v.vCBSSN;
    return s;
  }
  // Over the limit: the IBS regular, the CBS inside the Simples.
  v.pCBS = 0;
  // The regular CBS is cleared because its Simples amount is already filled in; keeping both would
  // charge it twice. The base and the IBS stay.
  v.vCBS = db::Money();
  return v;
}

// With the taxes in the total, goods of 100.00 with IBS 0.10 and CBS 0.90 give 101.00; an import,
// or a day before the taxes enter the total, gives 100.00.
db::Money valorbrutodalinha(db::Money mercadoria, const nfe::Util::IbsCbs& v, bool nototal, bool importacao) {
  return nototal && !importacao ? mercadoria + v.vIBS + v.vCBS : mercadoria;
}

// Solves a circle: the ICMS base includes the IBS and CBS, whose own base excludes the ICMS. The
// value passed as semicms must still contain the ICMS. With both values 1000.00, ICMS at 18, fully
// taxable, and combined rates of 1 percent, the inner base is 820 / 1.0018, about 818.53; its
// taxes are about 8.19, the ICMS base 1008.19 and the ICMS about 181.47. Taking 181.47 from
// 1000.00 gives 818.53 again.
IcmsComIbsCbs icmscomibscbs(db::Money baseicms, double aliquota, double tributavel, db::Money semicms,
                            const ClassificacaoIbsCbs& c, const company::PeriodoIbsCbs& aliquotas, bool semcbs) {
  // Starts from the figures without the two taxes, which go back unchanged when the line has no
  // group, the rates add up to zero or there is no ICMS rate.
  IcmsComIbsCbs r{baseicms, baseicms.percent(aliquota), db::Money()};
  const double ibs = aliquotas.pibsuf.value_or(0) + aliquotas.pibsmun.value_or(0);
  const double taxas = (ibs + (semcbs ? 0 : aliquotas.pcbs.value_or(0))) / 100;
  if (!cstcomgrupo(c.cst) || taxas <= 0 || aliquota <= 0) return r;
  // The base both rules give at once: B = semicms - ICMS, ICMS = a (baseicms
  // + t B), so B = (semicms - a baseicms) / (1 + a t), t the IBS and CBS
  // the taxable part takes (r t).
  const double a = aliquota / 100, parte = tributavel / 100;
  const db::Money base = ((semicms - baseicms.percent(aliquota, 4)) / (1 + a * parte * taxas)).rounded(2);
  // The amounts come from the same item calculation that the note uses. Leaving the CBS out has to
  // happen both here and in the rate sum above, or the solved base and the amounts would disagree.
  nfe::Util::IbsCbs v = ibscbsdoitem(c, base > db::Money() ? base : db::Money(), aliquotas);
  if (semcbs) v.vCBS = db::Money();
  r.parte = (v.vIBS + v.vCBS).percent(tributavel);
  r.base = baseicms + r.parte;
  r.icms = r.base.percent(aliquota);
  return r;
}

namespace {

// The note's IBS and CBS from its working items, and with `compoe` each
// goods line's ICMS brought first to the base its issuer's state gives it
// (apuraibscbsdositens).
IbsCbsDaNota apura(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bancsenha, const QString& numero,
                   int tiponota, const db::SqlCondition& filtro, const QDate& dia, const QString& crt, db::Money descontoprodutos,
                   const std::optional<PartilhaDaVenda>& partilha, bool compoe) {
  IbsCbsDaNota r;
  const company::ReformaTributaria reforma = company::lereforma(bancsenha);
  const RegimeIbsCbs regime = regimeibscbs(reforma, crt, opcaoibscbs(bnc, common::empresa().cnpjempresa), dia);
  const company::PeriodoIbsCbs* aliquotas = reforma.periodo(dia);
  // Inside the Simples the customer owes nothing on top.
  bool tributos = regime != RegimeIbsCbs::Nenhum && regime != RegimeIbsCbs::Simples && aliquotas && aliquotas->completo();
  // A pure calculation has nothing left to do here, but one that may write goes on: lines can
  // still hold a part of these taxes in their ICMS base that must be taken out.
  if (!tributos && !compoe) return r;
  r.nototal = tributos && reforma.tributosnototal.isValid() && dia >= reforma.tributosnototal;
  // What the customer pays on top composes the ICMS base where the state
  // of the issuer says it does.
  const bool naicms = r.nototal && reforma.ibscbsnabaseicms(common::empresa().ufempresa, dia);

  const db::SqlCondition estacao = daestacao(bnc1);
  // Without the taxes a line has only the part its base holds of them to
  // give back: a line that holds none is not read.
  const QString comparte = tributos ? QString() : QStringLiteral(" AND [bcicm ibscbs] <> 0");
  // The columns are read below by position, so their order here must match those indexes: 0 is the
  // product, 12 the rate, 18 the part made by the IBS and CBS. The parameters follow the text:
  // number, type, filter, station.
  db::RecordSet rs = bnc1.query(
      QStringLiteral("SELECT [CODIGO DO PRODUTO], cfop, servico, QUANTIDADE, [VALOR UNITÁRIO], total, ST, valoricms, vfrete, "
                     "vseguro, vOutro, vdesconto, IMPOSTO, vBCUFDest, pICMSUFDest, valoripi, id, bcicm, [bcicm ibscbs], "
                     "PERCENTUAL FROM [MOVIMENTO VENDAS NOTAS] WHERE [NUMERO NOTA] = ? AND TIPO = ?") +
          filtro.sql + estacao.sql + comparte + QStringLiteral(" ORDER BY id"),
      db::Params{numero, tiponota} + filtro.params + estacao.params);
  struct Linha {
    std::optional<ClassificacaoIbsCbs> c;
    bool servico;
    ParcelasBaseIbsCbs p;
    db::Money basedestino, ipi;  // the line's own base for the sharing, its IPI
    double interna = 0;          // the line's destination rate, 0 for the note's
    // The line's ICMS as stored, where its situation carries the amount:
    // its base, the part of it the IBS and CBS make, its rate and taxable
    // percentage.
    bool icms = false;
    QVariant id;
    db::Money bcicm, valoricms, parte;
    double aliquota = 0, tributavel = 100;
  };
  std::vector<Linha> linhas;
  std::vector<db::Money> mercadorias;
  bool descontonaslinhas = false;
  // The lines' classifications in reads of many lines each.
  std::vector<std::optional<ClassificacaoIbsCbs>> classificacoes;
  // The line's cfop serves as its nature.
  if (tributos) {
    std::vector<std::pair<QString, QString>> itens;
    itens.reserve(std::size_t(rs.count()));
    for (int i = 0; i < rs.count(); ++i) itens.emplace_back(db::toText(rs.valueAt(i, 1)), db::toText(rs.valueAt(i, 0)));
    classificacoes = classificacoesibscbs(bnc, itens);
  }
  for (int i = 0; i < rs.count(); ++i) {
    Linha l;
    // After one refused line the later ones skip this step but are still read, as their ICMS
    // figures may need to be put back.
    if (tributos) {
      l.c = classificacoes[std::size_t(i)];
      // A line without its classification: the note carries no groups (the
      // build refuses it in words).
      if (!recusaclassificacao(l.c, QString(), QString()).isEmpty()) tributos = false;
    }
    l.servico = rs.valueAt(i, 2).toBool();
    const double quantidade = db::toDouble(rs.valueAt(i, 3));
    // A quantity of zero or less counts as one, so a line with quantity 0 and unit price 25.00 is
    // worth 25.00.
    l.p.vProd = valoremcentavos(quantidade > 0 ? quantidade : 1, db::toMoney(rs.valueAt(i, 4)));
    // The rate column means ISS on a service line and ICMS on a goods line. A service total of
    // 200.00 at 5 deducts 10.00; its ICMS fields stay unset, which keeps it out of the base
    // rewriting below.
    if (l.servico) {
      l.p.vISSQN = db::toMoney(rs.valueAt(i, 5)).rounded(2).percent(db::toDouble(rs.valueAt(i, 12)));
    } else {
      l.icms = nfe::Util::icmscomvalor(db::toText(rs.valueAt(i, 6)));
      l.valoricms = db::toMoney(rs.valueAt(i, 7));
      if (l.icms) l.p.vICMS = l.valoricms.rounded(2);
      l.p.vFrete = db::toMoney(rs.valueAt(i, 8)).rounded(2);
      l.p.vSeg = db::toMoney(rs.valueAt(i, 9)).rounded(2);
      l.p.vOutro = db::toMoney(rs.valueAt(i, 10)).rounded(2);
      l.basedestino = db::toMoney(rs.valueAt(i, 13)).rounded(2);
      l.interna = db::toDouble(rs.valueAt(i, 14));
      l.ipi = db::toMoney(rs.valueAt(i, 15)).rounded(2);
      l.id = rs.valueAt(i, 16);
      l.bcicm = db::toMoney(rs.valueAt(i, 17));
      l.parte = db::toMoney(rs.valueAt(i, 18));
      l.aliquota = db::toDouble(rs.valueAt(i, 12));
      // A null, zero or negative percentage leaves the line fully taxable.
      if (const QVariant t = rs.valueAt(i, 19); !db::isNull(t) && db::toDouble(t) > 0) l.tributavel = db::toDouble(t);
    }
    l.p.vDesc = db::toMoney(rs.valueAt(i, 11)).rounded(2);
    if (l.p.vDesc != db::Money()) descontonaslinhas = true;
    // A service enters with zero value rather than being left out, so that the shares come back at
    // the same positions as the lines. One line with its own discount is enough to stop the
    // sharing for the whole note.
    mercadorias.push_back(l.servico ? db::Money() : l.p.vProd);
    linhas.push_back(l);
  }
  // Without discounts of their own, the lines share the products discount.
  if (!descontonaslinhas && descontoprodutos > db::Money()) {
    const std::vector<db::Money> partes = descontosdaslinhas(descontoprodutos, mercadorias, false);
    for (std::size_t i = 0; i < linhas.size() && i < partes.size(); ++i) linhas[i].p.vDesc = partes[i];
  }
  // The note's destination rate where none is given: as its totals give
  // it, the highest of its lines'.
  double interna = partilha ? partilha->interna : 0;
  if (interna <= 0)
    for (const Linha& l : linhas) interna = std::max(interna, l.interna);
  // Each line's interstate rate, its product's origin deciding.
  std::vector<QString> origens;
  if (partilha) {
    std::vector<QString> produtos;
    for (int i = 0; i < rs.count(); ++i) produtos.push_back(db::toText(rs.valueAt(i, 0)));
    origens = origensdosprodutos(bnc, produtos);
  }
  // The position advances for service lines too, because the origins were read for all rows.
  std::size_t n = 0;
  // Opened at the first line that really changes and committed after the last, so the rewritten
  // lines take effect together and a note without changes opens no transaction.
  std::optional<db::Transaction> escrita;
  for (Linha& l : linhas) {
    const std::size_t esta = n++;
    if (partilha && !l.servico) {
      // The line's share, as the NF-e's item computes it.
      db::Money base = l.basedestino;
      // A line without its own base gets one from its amounts: goods 100.00, freight 10.00,
      // discount 5.00 and an IPI of 5.00 that counts give 110.00.
      if (base <= db::Money()) base = l.p.vProd + l.p.vFrete + l.p.vSeg + l.p.vOutro - l.p.vDesc + (partilha->comipi ? l.ipi : db::Money());
      QVariant vBCUFDest = QVariant::fromValue(base), pICMSUFDest = l.interna > 0 ? l.interna : interna;
      double interestadual = interestadualdoitem(origens.at(esta), partilha->interestadual);
      QVariant pFCPUFDest = 0.0, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCOpeInter, vICMSOpeInter,
          r1, r2;
      nfe::Util().calcICMSUFDest(3, vBCUFDest, pICMSUFDest, interestadual, 0, partilha->ano, vBCUFDest, pFCPUFDest,
                                 pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vBCOpeInter,
                                 vICMSOpeInter, r1, r2);
      // These two amounts are deducted from the base of the IBS and CBS, so they must be set
      // before that base is taken, both for the ICMS and for the totals.
      l.p.vICMSUFDest = db::toMoney(vICMSUFDest);
      l.p.vFCPUFDest = db::toMoney(vFCPUFDest).rounded(2);
    }
    // The line's ICMS on the base its state gives it; a line whose base
    // held the IBS and CBS gives them back where it no longer does.
    if (compoe && l.icms) {
      // Taking out the stored part first makes a repeated run start from the same figure instead
      // of adding the taxes again: a base of 1008.19 with a part of 8.19 goes back to 1000.00.
      const db::Money sem = l.bcicm - l.parte;
      IcmsComIbsCbs alvo{sem, sem.percent(l.aliquota), db::Money()};
      // The second test is needed because a refused classification may have cleared it after the
      // state's rule was read, and the line may then have no classification to use.
      if (naicms && tributos) {
        // The ICMS is zeroed in a copy, since the solving step deducts it itself; the line keeps
        // its own amount.
        ParcelasBaseIbsCbs p = l.p;
        p.vICMS = db::Money();
        alvo = icmscomibscbs(sem, l.aliquota, l.tributavel, baseibscbs(p), *l.c, *aliquotas, regime == RegimeIbsCbs::SimplesExcesso);
      }
      // A line its state's base never touched keeps its figures as written.
      const bool tocada = l.parte != db::Money() || alvo.parte != db::Money();
      if (tocada && (alvo.parte != l.parte || alvo.base != l.bcicm || alvo.icms != l.valoricms)) {
        if (!escrita) escrita.emplace(bnc1.database());
        bnc1.execute(QStringLiteral("UPDATE [MOVIMENTO VENDAS NOTAS] SET bcicm = ?, valoricms = ?, [bcicm ibscbs] = ? WHERE id = ? "
                                    "AND [NUMERO NOTA] = ? AND TIPO = ? AND servico = FALSE") +
                         filtro.sql,
                     db::Params{QVariant::fromValue(alvo.base), QVariant::fromValue(alvo.icms), QVariant::fromValue(alvo.parte), l.id,
                                numero, tiponota} +
                         filtro.params);
        // The totals below must deduct the ICMS just written, not the one read.
        l.p.vICMS = alvo.icms;
        ++r.escritas;
      }
    }
    if (!tributos) continue;
    // The totals are sums of the lines' own amounts, not rates applied to the summed base, so they
    // agree with the lines.
    nfe::Util::IbsCbs v = ibscbsdoitem(*l.c, baseibscbs(l.p), *aliquotas);
    if (regime == RegimeIbsCbs::SimplesExcesso) v.vCBS = db::Money();  // the CBS inside the Simples
    r.base += v.vBC;
    r.ibsuf += v.vIBSUF;
    r.ibsmun += v.vIBSMun;
    r.ibs += v.vIBS;
    r.cbs += v.vCBS;
  }
  if (escrita) escrita->commit();
  // The flag for taxes in the total may have been set before a line was refused, so a fresh result
  // is returned that carries over just the count of rewritten lines.
  if (!tributos) {
    IbsCbsDaNota semtributos;
    semtributos.escritas = r.escritas;
    return semtributos;
  }
  return r;
}

}  // namespace

// Calculates without writing: the ICMS amounts are deducted as they stand in the working rows.
IbsCbsDaNota ibscbsdositens(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bancsenha,
                            const QString& numero, int tiponota, const db::SqlCondition& filtro, const QDate& dia,
                            const QString& crt, db::Money descontoprodutos,
                            const std::optional<PartilhaDaVenda>& partilha) {
  return apura(bnc, bnc1, bancsenha, numero, tiponota, filtro, dia, crt, descontoprodutos, partilha, false);
}

// Does the same calculation but first brings the ICMS of the goods lines up to date, so its totals
// rest on the rewritten amounts. The working rows are read and written through bnc1, the registers
// read through bnc.
IbsCbsDaNota apuraibscbsdositens(const db::Connection& bnc, const db::Connection& bnc1, const db::Connection& bancsenha,
                                 const QString& numero, int tiponota, const db::SqlCondition& filtro, const QDate& dia,
                                 const QString& crt, db::Money descontoprodutos,
                                 const std::optional<PartilhaDaVenda>& partilha) {
  return apura(bnc, bnc1, bancsenha, numero, tiponota, filtro, dia, crt, descontoprodutos, partilha, true);
}

}  // namespace fiscal
