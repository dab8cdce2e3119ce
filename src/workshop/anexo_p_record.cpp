/*
 * Computes a period's figures from the workshop databases, stages them, builds the queries behind
 * the form's lists and writes the result into a spreadsheet. confereperiodo yields the period that
 * the figure and purchase queries bind as parameters. calculamanutencoes turns the units into rows
 * that gravacorpo stores, and fontecorpo selects those rows again, so a list built on it shows
 * what the last gravacorpo left. The rows of the lists and the texts of the boxes then reach
 * gravaanexop, which fills the template by fixed cell addresses and by column positions that the
 * queries here must keep. The mapping row stands apart: it is read together with its state at
 * loading, so that a later save can tell which columns the user changed.
 */
#include "workshop/anexo_p_record.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <map>

#include "common/dates.h"
#include "platform/db/connection.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/db/sql_condition.h"
#include "platform/db/values.h"
#include "platform/office/excel.h"

namespace workshop {

// The position in this array is what ties a column to a value: carregamapeamento and
// gravamapeamento both walk it with the index of MapeamentoAnexoP::valores, and the types start at
// index 15. A name moved here moves the meaning of the value at that index in the form too.
const std::array<const char*, ColunasCodigo + ColunasTipo> kColunasMapeamento = {
    "produto1",  "produto2",    "produto3",    "produto6",   "produto7",  "indproduto1", "dirproduto1", "servprod2",  "servprod3",
    "serprod4",  "dirproduto5", "indproduto5", "indprod6",   "dirprod6",  "servprod7",   "tipoprod1",   "tipoprod1a", "tipoprod2",
    "tipoprod3", "tipoprod4",   "tipoprod5",   "tipoprod5a", "tipoprod6", "tipoprod6a",  "tipoprod7"};

namespace {

// Follows the array's order, which is also the order in which gravamapeamento binds the values of
// its INSERT.
QString listacolunas() {
  QStringList l;
  for (const char* c : kColunasMapeamento) l << u'[' + QString::fromLatin1(c) + u']';
  return l.join(QStringLiteral(", "));
}

// The bounds of the period's filters.
QDateTime inicio0(const PeriodoAnexoP& p) { return QDateTime(p.inicio, QTime(0, 0)); }
// 23:59:00 on the end day, so that a row stamped 14:30 on that day still passes a "<=" test.
QDateTime fim2359(const PeriodoAnexoP& p) { return QDateTime(p.fim, QTime(23, 59)); }
// The first instant of the end day: with "<=" a row of that day passes at 00:00 but not at 14:30.
// The consumed agent is bounded this way.
QDateTime fim0(const PeriodoAnexoP& p) { return QDateTime(p.fim, QTime(0, 0)); }

// Groups from the database are stored and looked up under this key, so a slot that reads "abc"
// finds the units of type "ABC".
QString chavetipo(const QString& tipo) { return tipo.toUpper(); }

}  // namespace

// ---- The mapping row ----

MapeamentoAnexoP carregamapeamento(const db::Connection& bnc5) {
  // The lowest key marks the mapping row here, as MIN([__chave]) does in gravamapeamento; both
  // must pick the same row, or a save would go to another one than was shown.
  const QString sql = QStringLiteral("SELECT * FROM [produtos anexo p] ORDER BY [__chave] LIMIT 1");
  db::RecordSet rs = bnc5.query(sql);
  if (rs.count() == 0) {
    // The table's one row, made in its turn: a station making it
    // meanwhile is waited for and its row read.
    db::Transaction tx(bnc5.database());
    db::insertIfAbsent(bnc5, QStringLiteral("produtos anexo p"), {QStringLiteral("unica = ?"), {1}},
                       {{QString::fromLatin1(kColunasMapeamento[0]), QString::fromLatin1("")}, {QStringLiteral("unica"), 1}});
    tx.commit();
    // Read again after the commit, since the earlier result is empty whichever station made the
    // row.
    rs = bnc5.query(sql);
  }
  MapeamentoAnexoP m;
  // Still no row: the caller gets a mapping of nullopt values and a default `lido`.
  if (rs.count() == 0) return m;
  rs.moveFirst();
  for (size_t i = 0; i < m.valores.size(); ++i) {
    // A null column stays nullopt and is not turned into an empty text; the form shows the two
    // differently, and gravamapeamento writes nullopt back as null.
    const db::Value v = rs[kColunasMapeamento[i]];
    if (!v.isNull()) m.valores[i] = v.text();
  }
  m.lido = db::loadedRow(rs);
  return m;
}

// Chooses between INSERT and UPDATE by whether the table has a row. std::nullopt means the save
// was committed, also when there was nothing to change; a claim handed back means the function
// left before its commit, without running its own INSERT or UPDATE.
std::optional<db::RowClaim> gravamapeamento(const db::Connection& bnc5, const MapeamentoAnexoP& m,
                                            const std::optional<db::LoadedRow>& lido, db::LoadedRow* agora) {
  db::Params valores;
  // An empty box is an empty text, not a null.
  for (const std::optional<QString>& v : m.valores)
    valores << (!v ? QVariant() : v->isNull() ? QVariant(QString::fromLatin1("")) : QVariant(*v));
  // The same values paired with their column names, for the claim and the UPDATE; the INSERT uses
  // the bare list, matched by position.
  db::ColumnValues tela;
  for (size_t i = 0; i < kColunasMapeamento.size(); ++i)
    tela.push_back({QString::fromLatin1(kColunasMapeamento[i]), valores[qsizetype(i)]});
  db::Transaction t(bnc5.database());
  // The turn comes before the lowest key is read. Read earlier, the answer could be outdated by
  // another station's insert, and two stations finding the table empty would each add a row.
  db::takeKeyTurn(bnc5, QStringLiteral("produtos anexo p"), {});
  const QVariant primeira = bnc5.scalar(QStringLiteral("SELECT MIN([__chave]) FROM [produtos anexo p]"));
  // MIN over an empty table gives one row holding a null, so a null here means there is no mapping
  // row.
  if (db::isNull(primeira)) {
    if (lido && lido->stored) {
      // Deleted since the form loaded it: made again only when asked.
      db::RowClaim apagado;
      apagado.state = db::RowClaim::State::Deleted;
      return apagado;
    }
    // One marker per value, as many as listacolunas names columns; the two counts must agree for
    // the INSERT to be valid.
    QStringList marcas;
    for (size_t i = 0; i < m.valores.size(); ++i) marcas << QStringLiteral("?");
    bnc5.execute(QStringLiteral("INSERT INTO [produtos anexo p] (%1) VALUES (%2)").arg(listacolunas(), marcas.join(u',')),
                 valores);
    // The INSERT doesn't set [__chave], so the new row's key has to be asked for before its state
    // can be loaded.
    if (agora)
      *agora = db::loadedRow(
          bnc5, QStringLiteral("produtos anexo p"),
          {QStringLiteral("[__chave] = ?"), {bnc5.scalar(QStringLiteral("SELECT MIN([__chave]) FROM [produtos anexo p]"))}});
  } else {
    const db::SqlCondition daprimeira{QStringLiteral("[__chave] = ?"), {primeira}};
    // Starts as the full set of columns, which is what a save without a loaded row writes; a claim
    // narrows it below.
    db::ColumnValues escritas = tela;
    std::optional<db::RowClaim> claim;
    if (lido && lido->stored) {
      // The mapping loaded: only the columns its user changed.
      claim = db::claimRow(bnc5, QStringLiteral("produtos anexo p"), daprimeira, *lido, tela);
      // Leaves before the UPDATE, so that the other station's changes aren't overwritten; the
      // caller decides what follows from the claim.
      if (!claim->free()) return claim;
      escritas = claim->writes;
    }
    const db::SetClause sets = db::setClause(escritas);
    // With nothing changed the SET list is empty and the statement would not parse, so it is left
    // out. The key is bound last because the WHERE marker comes after those of SET.
    if (!sets.empty())
      bnc5.execute(QStringLiteral("UPDATE [produtos anexo p] SET %1 WHERE [__chave] = ?").arg(sets.sql),
                   sets.params + db::Params{primeira});
    if (agora) {
      // Read back inside the transaction, so the state handed out follows this save and can serve
      // as `lido` for the next one.
      const db::LoadedRow lida = db::loadedRow(bnc5, QStringLiteral("produtos anexo p"), daprimeira);
      *agora = claim ? claim->saved(lida) : lida;
    }
  }
  t.commit();
  return std::nullopt;
}

// ---- The period ----

namespace {
// Asks for a "/" or "-" on top of a successful reading: a text that readDayMonthYear accepts but
// that has neither, such as a time, gives nothing.
std::optional<QDate> datade(const QString& texto) {
  const std::optional<QDateTime> d = common::readDayMonthYear(texto);
  if (!d || !d->date().isValid() || !(texto.contains(u'/') || texto.contains(u'-')))
    return std::nullopt;  // a time alone is no day
  return d->date();
}
}  // namespace

// The start is checked first, so with both texts unreadable the answer is Inicial. `periodo` is
// assigned on success alone and keeps its old value otherwise. A period of one day passes:
// 10/03/2025 to 10/03/2025 gives Nenhuma, while 11/03/2025 to 10/03/2025 gives Invertidas.
FalhaPeriodo confereperiodo(const QString& inicio, const QString& fim, PeriodoAnexoP& periodo) {
  const std::optional<QDate> a = datade(inicio);
  if (!a) return FalhaPeriodo::Inicial;
  const std::optional<QDate> b = datade(fim);
  if (!b) return FalhaPeriodo::Final;
  if (*b < *a) return FalhaPeriodo::Invertidas;
  periodo = {*a, *b};
  return FalhaPeriodo::Nenhuma;
}

// Nenhuma falls out of the switch and gives an empty text, so there is no message to show for a
// valid period.
QString mensagemperiodo(FalhaPeriodo falha) {
  switch (falha) {
    case FalhaPeriodo::Inicial:
      return QStringLiteral("Data Inicial Inválida!!");
    case FalhaPeriodo::Final:
      return QStringLiteral("Data Final Inválida!!");
    case FalhaPeriodo::Invertidas:
      return QStringLiteral("As Datas Estão Invertidas !!");
    case FalhaPeriodo::Nenhuma:
      break;
  }
  return {};
}

// ---- The figures ----

bool slotindireto(int slot) { return slot == 1 || slot == 6 || slot == 8; }

// Draws on two databases: the used seals come from the units on bnc4, the damaged ones from the
// table on bnc6. The seal query returns one row per length of number, and the loop merges them.
// For example, length 3 with 998 to 999 (2 units) and length 4 with 1000 to 1003 (4 units) give
// inicial 998, final 1003 and usados 6.
SelosAnexoP calculaselos(const db::Connection& bnc4, const db::Connection& bnc6, const PeriodoAnexoP& p) {
  SelosAnexoP s;
  // Seal numbers are digits: the shortest number is the lowest, so the
  // lowest is the first of the shortest and the highest the last of the
  // longest ("999" comes before "1000").
  db::RecordSet rs = bnc4.query(
      QStringLiteral("SELECT LEN([NUMERO DO SELO]), MIN([NUMERO DO SELO]), MAX([NUMERO DO SELO]), COUNT(*) FROM [NOVA HIDRO] "
                     "WHERE [DATA SAIDA] >= ? AND [DATA SAIDA] <= ? AND [NUMERO DO SELO] IS NOT NULL "
                     "AND LEN([NUMERO DO SELO]) > 0 AND [APROVADO] = TRUE GROUP BY LEN([NUMERO DO SELO])"),
      {inicio0(p), fim2359(p)});
  // -1 marks that no group has been seen yet; real lengths are at least 1, because the query drops
  // empty numbers. The groups come in no set order, so both ends are tested for each of them.
  // Without groups the texts stay empty and the count 0.
  qint64 menor = -1, maior = -1;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    const qint64 tamanho = rs[0].toInt();
    s.usados += rs[3].toInt();
    if (menor < 0 || tamanho < menor) {
      menor = tamanho;
      s.inicial = rs[1].text();
    }
    if (tamanho > maior) {
      maior = tamanho;
      s.final = rs[2].text();
    }
  }
  // Counted by the date in [data uso], with the bounds and conditions that fonteselosinutilizados
  // uses, so the count agrees with the numbers listed.
  s.inutilizados = bnc6.scalar(QStringLiteral("SELECT COUNT(*) FROM selos WHERE danificado = TRUE AND [data uso] >= ? "
                                              "AND [data uso] <= ?"),
                               {inicio0(p), fim2359(p)})
                       .toLongLong();
  return s;
}

// Reads the units once, grouped by type and charge, and derives two results from those groups: the
// table rows, built slot by slot, and the agent totals, summed over chosen slots. The position in
// `tipos` decides whether a row's units count as direct or indirect and which agent total they
// enter.
ManutencoesAnexoP calculamanutencoes(const db::Connection& bnc4, const PeriodoAnexoP& p, const TiposAnexoP& tipos) {
  ManutencoesAnexoP r;
  // Every type a slot names, the empty one included (the agent figures
  // take an empty slot as it stands).
  QStringList usados;
  for (const QString& t : tipos)
    if (!usados.contains(t, Qt::CaseInsensitive)) usados << t;
  // The list can't be empty: there are ten slots and the first one is added whatever it holds, so
  // "IN ()" doesn't arise.
  QStringList marcas;
  // The parameters follow the order of the markers in the text: the end day at midnight belongs to
  // the CASE in the SELECT list, which precedes the two bounds in the WHERE; the types come last.
  db::Params params{fim0(p), inicio0(p), fim2359(p)};
  for (const QString& t : usados) {
    marcas << QStringLiteral("?");
    params << t;
  }
  // One pass over the period's approved maintenances (inspections apart)
  // of those types, per type and nominal charge: the units, the recharges
  // without and with hydrostatic test, the agent reused (kept) and the
  // agent consumed (replaced, up to the end day at midnight).
  db::RecordSet rs = bnc4.query(
      QStringLiteral(
          "SELECT [TIPO], [CAPACIDADE NORMAL], COUNT(*), "
          "SUM(CASE WHEN [RECARGA] = TRUE AND [TESTE] = FALSE THEN 1 ELSE 0 END), "
          "SUM(CASE WHEN [RECARGA] = TRUE AND [TESTE] = TRUE THEN 1 ELSE 0 END), "
          "SUM(CASE WHEN [TROCA DE AGENTE] = FALSE THEN COALESCE([CAPACIDADE NORMAL], 0) ELSE 0 END), "
          "SUM(CASE WHEN [TROCA DE AGENTE] = TRUE AND [DATA SAIDA] <= ? THEN COALESCE([CAPACIDADE NORMAL], 0) ELSE 0 END) "
          "FROM [NOVA HIDRO] WHERE [DATA SAIDA] >= ? AND [DATA SAIDA] <= ? AND [APROVADO] = TRUE AND [INSPEÇAO] = FALSE "
          "AND [TIPO] IN (%1) GROUP BY [TIPO], [CAPACIDADE NORMAL]")
          .arg(marcas.join(u',')),
      params);

  struct Grupo {
    QString tipo;
    // Kept apart from a charge of 0: a unit without a nominal charge belongs to a row of its own,
    // while adding nothing to the agent sums.
    std::optional<double> carga;
    // `unidades` counts approved units with or without a recharge, so it can be larger than nivel2
    // + nivel3, which count recharges without and with the hydrostatic test.
    qint64 unidades, nivel2, nivel3;
    double reaproveitado, consumido;
  };
  QHash<QString, QList<Grupo>> porTipo;
  for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
    // The indexes 0 to 6 follow the SELECT list above; a column inserted there shifts what they
    // read.
    Grupo g{rs[0].text(),    rs[1].isNull() ? std::nullopt : std::optional<double>(rs[1].toDouble()),
            rs[2].toInt(),   rs[3].toInt(),
            rs[4].toInt(),   rs[5].toDouble(),
            rs[6].toDouble()};
    // Spellings of a type that differ in case and come back as separate groups are collected under
    // one key.
    porTipo[chavetipo(g.tipo)].append(g);
  }

  // The rows of the table, one per type and charge, in the order they come.
  std::map<std::pair<QString, std::optional<double>>, size_t> indice;
  // Two slots may name the same type. If slots 0 and 1 both hold a type with 10 units at charge 6,
  // 4 recharged without test and 3 with it, one row results: direta 10, indireta 10, nivel2 4,
  // nivel3 3, hence quantity 7 and subtotal 42.
  for (int slot = 0; slot < int(tipos.size()); ++slot) {
    // An empty slot makes no row, although units with an empty type were queried and can still
    // enter the agent totals below.
    if (tipos[size_t(slot)].isEmpty()) continue;
    for (const Grupo& g : porTipo.value(chavetipo(tipos[size_t(slot)]))) {
      const auto chave = std::make_pair(chavetipo(tipos[size_t(slot)]), g.carga);
      auto it = indice.find(chave);
      if (it == indice.end()) {
        r.linhas.push_back({tipos[size_t(slot)], g.carga});
        // The position in the vector is remembered, not an address, because a later push_back may
        // move the rows.
        it = indice.emplace(chave, r.linhas.size() - 1).first;
      }
      LinhaCorpoAnexoP& l = r.linhas[it->second];
      (slotindireto(slot) ? l.indireta : l.direta) = g.unidades;
      // Set, not added: the second slot of the same type brings the same group again, and adding
      // would double the recharges.
      l.nivel2 = g.nivel2;
      l.nivel3 = g.nivel3;
    }
  }

  // Agent figures; a type shared by the two BC slots counts once.
  const auto soma = [&](std::initializer_list<int> quais, double Grupo::*campo) {
    // Remembers the keys already summed. Empty slots are not skipped here, so two empty BC slots
    // share one key and their units count a single time.
    QStringList vistos;
    double total = 0;
    for (int slot : quais) {
      const QString chave = chavetipo(tipos[size_t(slot)]);
      if (vistos.contains(chave)) continue;
      vistos << chave;
      for (const Grupo& g : porTipo.value(chave)) total += g.*campo;
    }
    return total;
  };
  // The amounts are sums of nominal charges, not weighed quantities: three units of charge 6 with
  // the agent replaced add 18 to the consumed figure. CO2 and nitrogen have a consumed figure but
  // no reused one, and slots 4 to 8 feed no agent figure.
  r.agentes.reaproveitadobc = soma({0, 1}, &Grupo::reaproveitado);
  r.agentes.consumidobc = soma({0, 1}, &Grupo::consumido);
  r.agentes.reaproveitadoabc = soma({2}, &Grupo::reaproveitado);
  r.agentes.consumidoabc = soma({2}, &Grupo::consumido);
  r.agentes.consumidoco2 = soma({3}, &Grupo::consumido);
  r.agentes.consumidon2 = soma({9}, &Grupo::consumido);
  return r;
}

// An empty list is valid and simply empties the table, so figures of an earlier period don't
// linger in the lists read from it.
void gravacorpo(const db::Connection& bnc5, const std::vector<LinhaCorpoAnexoP>& linhas) {
  db::Transaction t(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [CORPO ANEXO P]"));
  // A missing charge is bound as a null of type double and not as 0; its subtotal is then 0.
  // Quantity and subtotal are worked out at this point, so they can't disagree with the two levels
  // stored beside them.
  for (const LinhaCorpoAnexoP& l : linhas)
    bnc5.execute(QStringLiteral("INSERT INTO [CORPO ANEXO P] (tipo, [carga nominal], direta, indireta, nivel2, nivel3, "
                                "quantidade, subtotal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {l.tipo, l.carga ? QVariant(*l.carga) : QVariant(QMetaType(QMetaType::Double)), l.direta, l.indireta, l.nivel2,
                  l.nivel3, l.quantidade(), l.subtotal()});
  t.commit();
}

// ---- The lists ----

FonteAnexoP fonteselosinutilizados(const PeriodoAnexoP& p) {
  // Ordered by length before text, which puts 999 ahead of 1000. The column name matters as well:
  // preencheanexop looks up "numero selo" to build the list in F13.
  return {QStringLiteral("SELECT [numero selo] FROM selos WHERE danificado = TRUE AND [data uso] >= ? AND [data uso] <= ? "
                         "ORDER BY LEN([numero selo]), [numero selo]"),
          {inicio0(p), fim2359(p)}};
}

FonteAnexoP fontecomprasselos(const PeriodoAnexoP& p) {
  // preencheanexop reads columns 2, 3 and 4 of this result by position, so the sheet depends on
  // the column order of the table itself. The id settles the order of purchases made on the same
  // date.
  return {QStringLiteral("SELECT * FROM [aquisicao selos] WHERE [data compra] >= ? AND [data compra] <= ? "
                         "ORDER BY [data compra], id"),
          {inicio0(p), fim2359(p)}};
}

namespace {
// %1 takes the optional quantity column and %2 the condition. With the quantity a row reads
// quantity, note, date (positions 0, 1, 2); without it note, date (0, 1). The sheet reads these
// lists by position, so the shape chosen for a list must match the columns preencheanexop expects
// of it.
const QString ComprasAgente = QStringLiteral(
    "SELECT %1c.[NUMERO DA NOTA] AS [nota de compra], c.[DATA DO RECEBIMENTO] AS [Data Recebimento] "
    "FROM COMPRAS c INNER JOIN [MOVIMENTO COMPRAS] m ON c.[NUMERO DO LOTE] = m.LOTE AND c.[NUMERO DA NOTA] = m.[NUMERO NOTA] "
    "WHERE %2 GROUP BY c.[NUMERO DA NOTA], c.[DATA DO RECEBIMENTO], m.[CODIGO DO PRODUTO]");
// The comma at the end belongs to the fragment: it goes straight before the note column, and
// leaving the fragment out must leave no stray comma.
const QString Quantidade = QStringLiteral("SUM(m.QUANTIDADE) AS [quantidade adquirida/batelada], ");
}  // namespace

FonteAnexoP fontecomprasagente(const PeriodoAnexoP& p, const QString& material, bool comquantidade) {
  // The form shows "." for a code whose column is null; it is searched as an empty code. The
  // bounds bound below are plain dates, unlike the timed ones of the seal and order queries.
  const QString codigo = material == QLatin1String(".") ? QString() : material;
  return {ComprasAgente.arg(comquantidade ? Quantidade : QString(),
                            QStringLiteral("c.[DATA DO RECEBIMENTO] >= ? AND c.[DATA DO RECEBIMENTO] <= ? AND "
                                           "m.[CODIGO DO PRODUTO] = ?")),
          {p.inicio, p.fim, codigo}};
}

FonteAnexoP fontecomprasvazia() { return {ComprasAgente.arg(Quantidade, QStringLiteral("m.[CODIGO DO PRODUTO] = ''")), {}}; }

FonteAnexoP fonteordens(const PeriodoAnexoP& p) {
  // An order without a finalisation date meets neither bound and stays out. The sheet takes either
  // Retirada or [NUMERO ORDEM] from here by name, so both must remain in the list.
  return {QStringLiteral("SELECT [NUMERO RETIRADA] AS Retirada, [DATA EMISSAO] AS [Data Emissao], [DATA RETIRADA] AS "
                         "[Data Retirada], [DATA ENTRADA] AS [Data Entrada], TRIAGEM AS Triagem, [DATA FINALIZACAO] AS "
                         "Finalizacao, [DATA ENTREGA] AS [Data Entrega], [DATA SAIDA] AS Previsao, [NF SAIDA] AS [Nota Fiscal], "
                         "[NUMERO ORDEM] FROM ORDEM WHERE [DATA FINALIZACAO] >= ? AND [DATA FINALIZACAO] <= ? "
                         "ORDER BY [DATA FINALIZACAO] DESC"),
          {inicio0(p), fim2359(p)}};
}

// Needs at least one type, since an empty list would leave "IN ()" without a marker. Several types
// share one result, sorted by charge across them.
FonteAnexoP fontecorpo(const QStringList& tipos) {
  QStringList marcas;
  db::Params params;
  for (const QString& t : tipos) {
    marcas << QStringLiteral("?");
    params << t;
  }
  return {QStringLiteral("SELECT * FROM [CORPO ANEXO P] WHERE [TIPO] IN (%1) ORDER BY [CARGA NOMINAL]").arg(marcas.join(u',')),
          params};
}

// ---- The spreadsheet ----

QString nomeanexop(const PeriodoAnexoP& p) {
  // 01/01/2025 to 31/03/2025 gives ANEXO_P0125A0325.XLSX. The days don't enter the name, so two
  // periods that begin and end in the same months share one file, and the later export replaces
  // the earlier.
  return QStringLiteral("ANEXO_P%1A%2.XLSX")
      .arg(p.inicio.toString(QStringLiteral("MMyy")), p.fim.toString(QStringLiteral("MMyy")));
}

namespace {

// A value as a number: numbers as they are; a text in the form the boxes
// show ("4,5") or with a point ("4.5"); anything else is none.
std::optional<double> numerode(const QVariant& v) {
  if (db::isNull(v)) return std::nullopt;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
      return v.toDouble();
    default:
      break;
  }
  // Booleans, dates and other kinds count as no number, even where QVariant could convert them.
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  const QString s = v.toString().trimmed();
  if (s.isEmpty()) return std::nullopt;
  bool ok = false;
  // A comma selects the Brazilian reading, where a point groups thousands: "1.234,5" gives 1234.5.
  // Without a comma the point is the decimal sign, so "1.234" gives 1.234.
  const double d =
      s.contains(u',') ? QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok) : QLocale::c().toDouble(s, &ok);
  if (!ok) return std::nullopt;
  return d;
}

// Holds a reference to the workbook, which must outlive it. Its number and date writers skip a
// value they can't read, so the template's own content stays in that cell; the text writer writes
// whatever it is given, an empty text included.
class Escrita {
 public:
  explicit Escrita(office::XlsxWorkbook& w) : w_(w) {}
  void numero(const QString& celula, const QVariant& v) {
    if (const std::optional<double> d = numerode(v)) w_.setValue(celula, *d);
  }
  void texto(const QString& celula, const QString& s) { w_.setText(celula, s); }
  void data(const QString& celula, const QVariant& v) {
    if (db::isNull(v)) return;
    const QDate d = db::toDate(v);
    if (d.isValid()) w_.setValue(celula, d);
  }

 private:
  office::XlsxWorkbook& w_;
};

enum class Tipo { Numero, Data };
struct Coluna {
  char coluna;
  int campo;  // position in the list's row
  Tipo tipo;
};

// One spreadsheet row per row of the list, from `primeira`, up to `ultima`
// (0: no limit).
void bloco(Escrita& e, const db::RecordSet* rs, int primeira, int ultima, std::initializer_list<Coluna> colunas) {
  if (!rs) return;
  for (int r = 0; r < rs->count(); ++r) {
    const int linha = primeira + r;
    // Rows past the last line of the block are dropped, so a long list can't run into what the
    // template holds below it. From 9 to 19 there is room for eleven rows.
    if (ultima > 0 && linha > ultima) break;
    for (const Coluna& c : colunas) {
      // One letter and the line number, such as B9, so a block can address columns A to Z.
      const QString celula = QChar(QLatin1Char(c.coluna)) + QString::number(linha);
      const QVariant v = rs->valueAt(r, c.campo);
      if (c.tipo == Tipo::Numero)
        e.numero(celula, v);
      else
        e.data(celula, v);
    }
  }
}

// The corpo rows by the field names of the table.
void blococorpo(Escrita& e, const db::RecordSet* rs, int primeira, int ultima, bool pressurizacao) {
  if (!rs) return;
  // Looked up by name because fontecorpo selects the columns with "*"; the table's column order is
  // not relied on here.
  const int carga = rs->fieldIndex(QStringLiteral("carga nominal"));
  const int direta = rs->fieldIndex(QStringLiteral("direta"));
  const int indireta = rs->fieldIndex(QStringLiteral("indireta"));
  const int nivel2 = rs->fieldIndex(QStringLiteral("nivel2"));
  const int nivel3 = rs->fieldIndex(QStringLiteral("nivel3"));
  // Without the pressurisation split, columns C and D are left as the template has them.
  if (pressurizacao)
    bloco(e, rs, primeira, ultima,
          {{'A', carga, Tipo::Numero},
           {'C', direta, Tipo::Numero},
           {'D', indireta, Tipo::Numero},
           {'E', nivel2, Tipo::Numero},
           {'F', nivel3, Tipo::Numero}});
  else
    bloco(e, rs, primeira, ultima, {{'A', carga, Tipo::Numero}, {'E', nivel2, Tipo::Numero}, {'F', nivel3, Tipo::Numero}});
}

void lista(Escrita& e, const QString& celula, const db::RecordSet* rs, const QString& campo) {
  // A list without rows leaves its cell alone. Otherwise the values go into one cell as text, so
  // 101 and 102 become "101/102".
  if (!rs || rs->count() == 0) return;
  const int i = rs->fieldIndex(campo);
  QStringList valores;
  for (int r = 0; r < rs->count(); ++r) valores << db::toText(rs->valueAt(r, i));
  e.texto(celula, valores.join(u'/'));
}

}  // namespace

void preencheanexop(office::XlsxWorkbook& planilha, const DadosAnexoP& d) {
  // Checked before anything is written: the cell addresses below go to the selected sheet, so a
  // template without Plan1 must stop here.
  if (!planilha.selectSheet(QStringLiteral("Plan1")))
    throw office::PlanilhaErro(1004, QStringLiteral("O modelo não tem a folha Plan1"));
  Escrita e(planilha);
  e.texto(QStringLiteral("B4"), d.empresa);
  e.texto(QStringLiteral("B5"), d.cnpj);
  e.texto(QStringLiteral("G4"), QStringLiteral("Data : ") + d.hoje.toString(QStringLiteral("dd/MM/yyyy")));
  e.data(QStringLiteral("B6"), d.periodo.inicio);
  e.data(QStringLiteral("E6"), d.periodo.fim);
  e.numero(QStringLiteral("C12"), d.usados);
  e.numero(QStringLiteral("C13"), d.inutilizados);
  // An empty text is no number to numerode and would leave the template's cell as it was; a period
  // without seals therefore passes "0" explicitly.
  e.numero(QStringLiteral("F12"), d.seloinicial.isEmpty() ? QStringLiteral("0") : d.seloinicial);
  e.numero(QStringLiteral("G12"), d.selofinal.isEmpty() ? QStringLiteral("0") : d.selofinal);

  // The seal purchases: data emissao, inicial and final, the third to
  // fifth columns of aquisicao selos.
  bloco(e, d.lotes, 9, 19, {{'B', 2, Tipo::Data}, {'F', 3, Tipo::Numero}, {'G', 4, Tipo::Numero}});
  lista(e, QStringLiteral("F13"), d.danificados, QStringLiteral("numero selo"));
  lista(e, QStringLiteral("B17"), d.ordens, d.numeroos ? QStringLiteral("retirada") : QStringLiteral("numero ordem"));
  blococorpo(e, d.pqs1, 26, 34, true);
  e.numero(QStringLiteral("C39"), d.reaproveitadobc);
  e.numero(QStringLiteral("C40"), d.consumidobc);
  e.numero(QStringLiteral("C41"), d.descartebc);
  // Read as quantity, note and date, the shape fontecomprasagente gives with its quantity column.
  bloco(e, d.pqs, 39, 42, {{'D', 0, Tipo::Numero}, {'G', 1, Tipo::Numero}, {'H', 2, Tipo::Data}});
  blococorpo(e, d.pqsabc1, 48, 58, false);
  e.numero(QStringLiteral("C63"), d.reaproveitadoabc);
  e.numero(QStringLiteral("C64"), d.consumidoabc);
  e.numero(QStringLiteral("C65"), d.descarteabc);
  bloco(e, d.pqsabc, 70, 77, {{'E', 0, Tipo::Numero}, {'G', 1, Tipo::Numero}, {'H', 2, Tipo::Data}});
  blococorpo(e, d.co21, 71, 77, false);
  blococorpo(e, d.ampolas, 83, 86, false);
  bloco(e, d.co2, 91, 94, {{'E', 0, Tipo::Numero}, {'G', 1, Tipo::Numero}, {'H', 2, Tipo::Data}});
  e.numero(QStringLiteral("C91"), d.consumidoco2);
  blococorpo(e, d.agua, 99, 101, true);
  blococorpo(e, d.espuma1, 109, 109, true);
  // Read as note and date, without a quantity, like the nitrogen purchases further down. These two
  // lists have to come from the query without the quantity column, or the quantity would land in
  // column G.
  bloco(e, d.espuma, 114, 0, {{'G', 0, Tipo::Numero}, {'H', 1, Tipo::Data}});
  blococorpo(e, d.nitro2, 121, 122, false);
  bloco(e, d.nitro, 121, 122, {{'G', 0, Tipo::Numero}, {'H', 1, Tipo::Data}});
  e.numero(QStringLiteral("C126"), d.consumidon2);
  e.numero(QStringLiteral("C127"), d.totaln2);
}

// The template is opened and filled first and saved under another path. An error in opening or
// filling leaves by exception before saveAs is reached, so an annex already in the folder isn't
// touched.
QString gravaanexop(const QString& modelo, const QString& pasta, const DadosAnexoP& d) {
  std::unique_ptr<office::XlsxWorkbook> planilha = office::XlsxWorkbook::open(modelo);
  preencheanexop(*planilha, d);
  const QString destino = QDir(pasta).filePath(nomeanexop(d.periodo));
  // Written beside the destination under a temporary name, then renamed
  // over it: an earlier annex stays until the new one is whole.
  planilha->saveAs(destino);
  return destino;
}

}  // namespace workshop
