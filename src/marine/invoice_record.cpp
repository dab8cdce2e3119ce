/*
 * Keeps a liferaft invoice as one header row in [TOPO INVOICE] with its lines in INVOICES.
 * abreinvoice finds or makes the header, copies the period's equipment and services into lines
 * where a kind has none, and ties the checklists and services back to the header. Later edits of
 * the header or of a line open a transaction, write, and call gravatotais before the commit, so
 * the stored totals follow the rows. The SERVICO flag of a line decides which quantity columns
 * totaisinvoice multiplies by the price.
 */
#include "marine/invoice_record.h"

#include "common/amount_in_words.h"
#include "marine/relnavioper_record.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "platform/numbered_error.h"
#include "platform/db/values.h"

namespace marine {
namespace {

// An invalid date goes into the query as null. An SQL comparison with null holds for no row, so a
// period that lacks either end selects no checklist, service or equipment.
QVariant limite(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Runs one step of the opening; a failure carries the step's number.
template <class F>
auto passo(int linha, F&& f) {
  try {
    return f();
  } catch (const std::exception& x) {
    // The cause's text is kept and its type is dropped: a caller catches one type, ErroInvoice,
    // whichever step failed. The numbers run from 10 to 60 in the order of the steps.
    throw ErroInvoice(linha, platform::errorText(x));
  }
}

bool temlinhas(const db::Connection& bnc5, int id, bool servicos) {
  // Products and services are counted apart, so an invoice that has products and no services still
  // gets its services on the next opening.
  return db::toInteger(
             bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM INVOICES WHERE INVOICE = ? AND SERVICO = ?"), {id, servicos})) > 0;
}

QVariant dinheiro(db::Money v) { return QVariant::fromValue(v); }

// The invoice header the period's checklists (or services) of the liferaft
// are tied to already, or, collective, those of every liferaft of the
// ship; null for none.
QVariant invoiceligado(const db::Connection& bnc5, int navio, int balsa, bool porbalsa, const Periodo& periodo, bool servicos) {
  // Four columns can hold the tie: checklist or service, each per liferaft or collective. The same
  // ship can therefore have both kinds of invoice over one period without one overwriting the
  // other's tie.
  const QString tabela = servicos ? QStringLiteral("VERSO") : QStringLiteral("[LISTA DE VERIFICAÇÃO]");
  const QString coluna = servicos ? (porbalsa ? QStringLiteral("INVOICE") : QStringLiteral("INVOICE2"))
                                  : (porbalsa ? QStringLiteral("[numero invoice]") : QStringLiteral("invoice2"));
  const QString data = servicos ? QStringLiteral("[DATA LANCAMENTO]") : QStringLiteral("[DATA ATENDIMENTO]");
  const QString ordem = servicos ? QStringLiteral("x.BALSA, x.ORDEM, x.ID") : QStringLiteral("x.BALSA, x.ORDEM");
  // The values follow the order of the question marks: ship, liferaft when asked for, start, end.
  // The liferaft's mark and its value depend on the same flag and must be changed together.
  db::Params v{navio};
  if (porbalsa) v << balsa;
  v << limite(periodo.inicio) << limite(periodo.fim);
  // The inner join drops a tie whose header no longer exists, so a stale number is never taken for
  // the invoice in hand. When several are tied, the order picks the one of the lowest BALSA, then
  // ORDEM.
  return bnc5.scalar(QStringLiteral("SELECT x.%1 FROM %2 x INNER JOIN [TOPO INVOICE] t ON t.ID = x.%1 WHERE x.NAVIO = ?%3 "
                                    "AND x.%4 >= ? AND x.%4 <= ? ORDER BY %5 LIMIT 1")
                         .arg(coluna, tabela, porbalsa ? QStringLiteral(" AND x.BALSA = ?") : QString(), data, ordem),
                     v);
}

}  // namespace

bool existeinvoice(const db::Connection& bnc5, int id) {
  return db::toInteger(bnc5.scalar(QStringLiteral("SELECT COUNT(*) FROM [TOPO INVOICE] WHERE ID = ?"), {id})) > 0;
}

int criatopo(const db::Connection& bnc5, int navio, const QDate& data, int balsa) {
  // RETURNING hands back the id from the insert itself, so no second query is needed that could
  // pick up another station's header.
  return int(db::toInteger(bnc5.scalar(
      QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, DATA, BALSA) VALUES (?, ?, ?) RETURNING ID"), {navio, data, balsa})));
}

void criainvoice(const db::Connection& bnc5, int id, int navio, const Periodo& periodo, int balsa, bool servicos) {
  const QString dabalsa = balsa > 0 ? QStringLiteral(" AND x.BALSA = ?") : QString();
  // Both statements below share this list, so each must keep its marks in this order: invoice id
  // for the SELECT's first column, ship, liferaft when above 0, start, end.
  db::Params v{id, navio};
  if (balsa > 0) v << balsa;
  v << limite(periodo.inicio) << limite(periodo.fim);
  if (servicos) {
    // A service's quantity goes into COMPLETADO and also into TOTAL, which holds a quantity here
    // and not an amount: 4 units at 25 are stored as TOTAL 4, UNITARIO 25, and totaisinvoice makes
    // 100 of them.
    bnc5.execute(QStringLiteral("INSERT INTO INVOICES (INVOICE, [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], ENCONTRADO, "
                                "SUBSTITUIDO, COMPLETADO, UNITARIO, TOTAL, [DESCRICAO INGLES], SERVICO, ORDEM) "
                                "SELECT ?, x.SERVICO, x.DESCRICAO, 0, 0, x.QUANTIDADE, x.UNIT, x.QUANTIDADE, "
                                "x.[DESCRICAO INGLES], TRUE, x.ORDEM FROM VERSO x WHERE x.NAVIO = ?") +
                     dabalsa +
                     QStringLiteral(" AND x.[DATA LANCAMENTO] >= ? AND x.[DATA LANCAMENTO] <= ? "
                                    "ORDER BY x.BALSA, x.ORDEM, x.ID"),
                 v);
    return;
  }
  // The period is tested on the checklist, as the equipment rows are reached through it by ship,
  // liferaft and ORDEM. The join counts on one checklist per such key: a second match would copy
  // each equipment line again. Equipment neither replaced nor completed is left out.
  bnc5.execute(QStringLiteral("INSERT INTO INVOICES (INVOICE, [CODIGO PRODUTO], [EQUIPAMENTO DA BALSA], UNIDADE, ENCONTRADO, "
                              "SUBSTITUIDO, COMPLETADO, UNITARIO, TOTAL, VALIDADE, baixado, fechado, [DESCRICAO INGLES], "
                              "RETIRADO, SERVICO, ORDEM, devolver) "
                              "SELECT ?, x.[CODIGO PRODUTO], x.[EQUIPAMENTO DA BALSA], x.UNIDADE, x.ENCONTRADO, "
                              "x.SUBSTITUIDO, x.COMPLETADO, x.unitario, x.TOTAL, x.VALIDADE, x.baixado, x.fechado, "
                              "x.[DESCRICAO INGLES], x.RETIRADO, FALSE, x.ordem, x.devolver "
                              "FROM [EQUIPAMENTOS BALSA] x INNER JOIN [LISTA DE VERIFICAÇÃO] l "
                              "ON l.NAVIO = x.NAVIO AND l.BALSA = x.BALSA AND l.ORDEM = x.ordem WHERE x.NAVIO = ?") +
                   dabalsa +
                   QStringLiteral(" AND l.[DATA ATENDIMENTO] >= ? AND l.[DATA ATENDIMENTO] <= ? "
                                  "AND (x.SUBSTITUIDO > 0 OR x.COMPLETADO > 0) ORDER BY x.BALSA, x.ordem, x.ID"),
               v);
}

int abreinvoice(const db::Connection& bnc5, int id, int navio, int balsa, bool porbalsa, const QDate& data,
                const Periodo& periodo) {
  // The transaction opens before the lock, which is held until the commit, so the search for a
  // header, its lines and the ties are done by one station at a time per ship.
  db::Transaction tx(bnc5.database());
  // The header and the line copy take 0 for the whole ship, while the search and the ties go by
  // porbalsa and the liferaft as given.
  const int dabalsa = porbalsa ? balsa : 0;
  passo(10, [&] {
    // The invoices of one ship are opened in turns: of two stations opening
    // one at once, the later one finds the lines the first one made. One
    // the period's checklists, or else its services, are tied to already
    // is the invoice in hand: two stations opening a new one for the same
    // liferaft make one header, and so does every later opening.
    db::lockUntilCommit(bnc5.database(), QStringLiteral("TOPO INVOICE %1").arg(navio));
    // An id that still has its header wins over any tie. One left over from a deleted invoice
    // falls through to the search, as does 0.
    if (id >= 1 && existeinvoice(bnc5, id)) return;
    // The checklists first; a period with services and no checklist: the
    // invoice its services are tied to already.
    QVariant ligada = invoiceligado(bnc5, navio, balsa, porbalsa, periodo, false);
    if (db::isNull(ligada)) ligada = invoiceligado(bnc5, navio, balsa, porbalsa, periodo, true);
    // id is the by-value parameter, captured by reference: what this step settles is what the
    // later steps fill, tie and return.
    id = db::isNull(ligada) ? criatopo(bnc5, navio, data, dabalsa) : int(db::toInteger(ligada));
  });
  passo(20, [&] {
    // Lines are copied when the invoice has none of the kind, so reopening does not double them or
    // undo edits. It also means that equipment recorded after the first copy is not added, and
    // that an invoice whose product lines were all deleted gets them again on the next opening.
    if (!temlinhas(bnc5, id, false)) criainvoice(bnc5, id, navio, periodo, dabalsa, false);
  });
  passo(30, [&] {
    if (!temlinhas(bnc5, id, true)) criainvoice(bnc5, id, navio, periodo, dabalsa, true);
  });
  // The totals come after both copies, since they are summed from the stored lines.
  passo(40, [&] { gravatotais(bnc5, id); });
  passo(50, [&] {
    const QVariant inicio = limite(periodo.inicio), fim = limite(periodo.fim);
    // The ties are written on each opening, also for a header that existed, so checklists and
    // services entered in the period since then join the invoice. These are the columns
    // invoiceligado searches, which is how a later opening finds this header.
    if (porbalsa) {
      bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET [numero invoice] = ? WHERE NAVIO = ? AND BALSA = ? "
                                  "AND [DATA ATENDIMENTO] >= ? AND [DATA ATENDIMENTO] <= ?"),
                   {id, navio, balsa, inicio, fim});
      bnc5.execute(QStringLiteral("UPDATE VERSO SET INVOICE = ? WHERE NAVIO = ? AND BALSA = ? "
                                  "AND [DATA LANCAMENTO] >= ? AND [DATA LANCAMENTO] <= ?"),
                   {id, navio, balsa, inicio, fim});
    } else {
      bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET invoice2 = ? WHERE NAVIO = ? "
                                  "AND [DATA ATENDIMENTO] >= ? AND [DATA ATENDIMENTO] <= ?"),
                   {id, navio, inicio, fim});
      bnc5.execute(QStringLiteral("UPDATE VERSO SET INVOICE2 = ? WHERE NAVIO = ? "
                                  "AND [DATA LANCAMENTO] >= ? AND [DATA LANCAMENTO] <= ?"),
                   {id, navio, inicio, fim});
    }
  });
  // The commit is a numbered step too, so a failure there reaches the caller as ErroInvoice 60.
  passo(60, [&] { tx.commit(); });
  return id;
}

std::optional<CabecalhoInvoice> lecabecalho(const db::Connection& bnc5, int id, db::LoadedRow* lido) {
  db::RecordSet rs = bnc5.query(
      QStringLiteral("SELECT ID, NAVIO, FRETE, CUSTOM, ROYALTY, IMPOSTOS, desconto, [TOTAL DOS PRODUTOS], [TOTAL DOS SERVICOS], "
                     "[TOTAL GERAL], [fator conv], moeda, PARA, REF, Validade, [frete por conta], extenso, orcamento, [%1] "
                     "FROM [TOPO INVOICE] WHERE ID = ?")
          .arg(QString::fromLatin1(db::VersionColumn)),
      {id});
  // Cleared before the row is looked for, so a caller reusing its variable does not keep the
  // previous header's row when this id has none.
  if (lido) *lido = {};
  if (rs.count() == 0) return std::nullopt;
  rs.moveFirst();
  if (lido) *lido = db::loadedRow(rs);
  CabecalhoInvoice c;
  c.id = int(rs[0].toInt());
  c.navio = int(rs[1].toInt());
  // The order must match columns 2 to 11 of the SELECT, as the loop pairs them by position. A
  // column put in among them shifts every amount after it, and the texts read from 12 on.
  QVariant* amounts[] = {&c.frete,         &c.custom,        &c.royalty,    &c.impostos,  &c.desconto,
                         &c.totalprodutos, &c.totalservicos, &c.totalgeral, &c.fatorconv, &c.moeda};
  // A null amount stays null instead of becoming 0, so the caller can tell an empty box from a
  // zero.
  for (int i = 0; i < 10; ++i) *amounts[i] = rs[2 + i].isNull() ? QVariant() : QVariant(rs[2 + i].toDouble());
  c.para = rs[12].text();
  c.ref = rs[13].text();
  c.validade = rs[14].text();
  c.freteporconta = rs[15].text();
  c.extenso = rs[16].text();
  c.orcamento = rs[17].text();
  return c;
}

TotaisInvoice totaisinvoice(const db::Connection& bnc5, int id) {
  TotaisInvoice t;
  // Both quantities count at the unit price: 2 replaced and 1 completed at 10 give 20 + 10 = 30. A
  // row whose quantity or price is null adds nothing to its sum.
  t.produtos =
      db::toMoney(bnc5.scalar(QStringLiteral("SELECT SUM(SUBSTITUIDO * UNITARIO) + SUM(COMPLETADO * UNITARIO) FROM INVOICES "
                                             "WHERE INVOICE = ? AND SERVICO = FALSE GROUP BY INVOICE"),
                              {id}));
  t.servicos = db::toMoney(bnc5.scalar(
      QStringLiteral("SELECT SUM(TOTAL * UNITARIO) FROM INVOICES WHERE INVOICE = ? AND SERVICO = TRUE GROUP BY INVOICE"), {id}));
  db::RecordSet h =
      bnc5.query(QStringLiteral("SELECT FRETE, CUSTOM, ROYALTY, IMPOSTOS, desconto FROM [TOPO INVOICE] WHERE ID = ?"), {id});
  // With products 30, services 100, freight 15, no other charges and a discount of 5, the grand
  // total is 100 + 30 + 15 - 5 = 140. The charges are read from the stored header, so edits to
  // them must be written before this runs.
  t.geral = t.servicos + t.produtos;
  if (h.count() > 0)
    t.geral = t.geral + db::toMoney(h[0].variant()) + db::toMoney(h[1].variant()) + db::toMoney(h[2].variant()) +
              db::toMoney(h[3].variant()) - db::toMoney(h[4].variant());
  return t;
}

TotaisInvoice gravatotais(const db::Connection& bnc5, int id, bool geral) {
  // Opens no transaction of its own; the callers here hold one, so the totals are committed
  // together with the change that moved them.
  const TotaisInvoice t = totaisinvoice(bnc5, id);
  if (geral)
    bnc5.execute(QStringLiteral("UPDATE [TOPO INVOICE] SET [TOTAL DOS SERVICOS] = ?, [TOTAL DOS PRODUTOS] = ?, "
                                "[TOTAL GERAL] = ?, extenso = ? WHERE ID = ?"),
                 {dinheiro(t.servicos), dinheiro(t.produtos), dinheiro(t.geral), common::escreveextenso(t.geral).left(200), id});
  else
    bnc5.execute(QStringLiteral("UPDATE [TOPO INVOICE] SET [TOTAL DOS SERVICOS] = ?, [TOTAL DOS PRODUTOS] = ? WHERE ID = ?"),
                 {dinheiro(t.servicos), dinheiro(t.produtos), id});
  return t;
}

GravacaoInvoice gravacabecalho(const db::Connection& bnc5, int id, const EdicaoInvoice& e,
                               const std::function<void()>& auditoria, const std::optional<db::LoadedRow>& lido) {
  GravacaoInvoice g;
  db::Transaction tx(bnc5.database());
  // A missing header returns with gravado false and conflito empty, which is how the caller tells
  // it from a conflict.
  if (!existeinvoice(bnc5, id)) return g;
  const auto valor = [](const std::optional<db::Money>& v) { return v ? std::optional(dinheiro(*v)) : std::nullopt; };
  const std::pair<const char*, std::optional<QVariant>> valores[] = {
      {"FRETE", valor(e.frete)},
      {"CUSTOM", valor(e.custom)},
      {"ROYALTY", valor(e.royalty)},
      {"desconto", valor(e.desconto)},
      {"fator conv", e.fatorconv ? std::optional(QVariant(*e.fatorconv)) : std::nullopt},
      {"IMPOSTOS", valor(e.impostos)}};
  // Turns false when an amount that enters the grand total is absent. The grand total and its
  // words then keep their stored values, while the product and service totals are still refreshed.
  // The conversion factor is exempt because totaisinvoice does not use it.
  bool geral = true;
  db::ColumnValues tela;
  for (const auto& [coluna, v] : valores) {
    if (!v) {
      if (QLatin1String(coluna) != QLatin1String("fator conv")) geral = false;
      continue;
    }
    tela.push_back({QString::fromLatin1(coluna), *v});
  }
  tela.push_back({QStringLiteral("PARA"), e.para});
  tela.push_back({QStringLiteral("REF"), e.ref});
  tela.push_back({QStringLiteral("Validade"), e.validade});
  tela.push_back({QStringLiteral("frete por conta"), e.freteporconta});
  if (e.moeda) tela.push_back({QStringLiteral("moeda"), *e.moeda});
  const db::SqlCondition doid{QStringLiteral("ID = ?"), {id}};
  db::ColumnValues escritas = tela;
  std::optional<db::RowClaim> claim = db::claimUnread(bnc5, QStringLiteral("TOPO INVOICE"), doid, lido);
  if (claim) {  // a number typed over the invoice shown
    g.conflito = claim;
    return g;
  }
  // With a loaded row, the claim compares the fields and narrows the write to those the user
  // changed. Without one, every field in tela is written.
  if (lido && lido->stored) {
    claim = db::claimRow(bnc5, QStringLiteral("TOPO INVOICE"), doid, *lido, tela);
    if (!claim->free()) {
      g.conflito = claim;
      return g;
    }
    escritas = claim->writes;
  }
  // When the user changed nothing the clause is empty and the UPDATE is skipped, as a SET without
  // columns is not valid SQL. The audit and the totals still run.
  const db::SetClause sets = db::setClause(escritas);
  if (!sets.empty())
    bnc5.execute(QStringLiteral("UPDATE [TOPO INVOICE] SET ") + sets.sql + QStringLiteral(" WHERE ID = ?"),
                 sets.params + db::Params{id});
  if (auditoria) auditoria();
  // Must follow the UPDATE, because the charges are read back from the header.
  gravatotais(bnc5, id, geral);
  // Read after the totals, so the row handed back already includes them and the next save is
  // compared with what is really stored.
  const db::LoadedRow agora = db::loadedRow(bnc5, QStringLiteral("TOPO INVOICE"), doid);
  g.linha = claim ? claim->saved(agora) : agora;
  tx.commit();
  g.gravado = true;
  return g;
}

std::optional<int> linhadocodigo(const db::Connection& bnc5, int invoice, const QString& codigo) {
  const QVariant v =
      bnc5.scalar(QStringLiteral("SELECT ID FROM INVOICES WHERE [CODIGO PRODUTO] = ? AND INVOICE = ? ORDER BY ID LIMIT 1"),
                  {codigo, invoice});
  // No such code on the invoice gives nothing; with duplicates the query has already settled on
  // the oldest ID.
  if (db::isNull(v)) return std::nullopt;
  return int(db::toInteger(v));
}

std::optional<int> lancaitem(const db::Connection& bnc5, int invoice, std::optional<int> linha, const ItemInvoice& item,
                             const std::function<void()>& auditoria, const std::function<void()>& depois) {
  db::Transaction tx(bnc5.database());
  int id = 0;
  if (linha) {
    // An existing line is updated by its ID without taking the turn. The update below does not
    // touch its CODIGO PRODUTO.
    id = *linha;
  } else {
    // A new line of the code under its turn in the invoice: one another
    // station added meanwhile is handed back, nothing written.
    db::takeKeyTurn(bnc5, QStringLiteral("INVOICES"), {invoice, item.codigo});
    // The search comes after the turn is taken. Done before, two stations could both find no line
    // and both insert the code.
    if (const std::optional<int> outra = linhadocodigo(bnc5, invoice, item.codigo)) return outra;
    // Just the key is inserted; the UPDATE that follows fills new and existing lines alike.
    id = int(db::toInteger(bnc5.scalar(
        QStringLiteral("INSERT INTO INVOICES (INVOICE, [CODIGO PRODUTO]) VALUES (?, ?) RETURNING ID"), {invoice, item.codigo})));
  }
  // COMPLETADO is set to 0 so that the quantity counts once: a product of 3 units at 10 has
  // SUBSTITUIDO 3 and COMPLETADO 0, giving 30.
  bnc5.execute(QStringLiteral("UPDATE INVOICES SET INVOICE = ?, [EQUIPAMENTO DA BALSA] = ?, [DESCRICAO INGLES] = ?, "
                              "ENCONTRADO = 0, COMPLETADO = 0, SERVICO = ? WHERE ID = ?"),
               {invoice, item.descricao, item.ingles, item.servico, id});
  // The quantity stands in SUBSTITUIDO and in TOTAL: the services total
  // and the quote made from the invoice read it there.
  if (item.quantidade)
    bnc5.execute(QStringLiteral("UPDATE INVOICES SET SUBSTITUIDO = ?, TOTAL = ? WHERE ID = ?"),
                 {*item.quantidade, *item.quantidade, id});
  if (item.unitario)
    bnc5.execute(QStringLiteral("UPDATE INVOICES SET UNITARIO = ? WHERE ID = ?"), {item.unitario->toDouble(), id});
  // The header's totals follow the line whatever becomes of its save.
  gravatotais(bnc5, invoice);
  if (auditoria) auditoria();
  // Both callbacks run before the commit, so an exception from either leaves the line unsaved.
  if (depois) depois();
  tx.commit();
  return std::nullopt;
}

namespace {

// The invoice of a line; nothing when the line is gone.
std::optional<int> invoicedalinha(const db::Connection& bnc5, int linha) {
  const QVariant v = bnc5.scalar(QStringLiteral("SELECT INVOICE FROM INVOICES WHERE ID = ?"), {linha});
  // A line that is gone and a line with a null INVOICE both give nothing, and the caller then has
  // no totals to store.
  if (db::isNull(v)) return std::nullopt;
  return int(db::toInteger(v));
}

}  // namespace

void excluilinhainvoice(const db::Connection& bnc5, int linha) {
  db::Transaction tx(bnc5.database());
  // Read before the delete, since afterwards nothing tells which invoice the line belonged to.
  const std::optional<int> invoice = invoicedalinha(bnc5, linha);
  bnc5.execute(QStringLiteral("DELETE FROM INVOICES WHERE ID = ?"), {linha});
  if (invoice) gravatotais(bnc5, *invoice);
  tx.commit();
}

void alteralinhainvoice(const db::Connection& bnc5, db::RecordSet& linhas, int linha, const QString& campo,
                        const QVariant& valor) {
  db::Transaction tx(bnc5.database());
  linhas.setBookmark(linha);
  try {
    linhas.set(campo, valor);
    linhas.update();
  } catch (const std::exception&) {
    // Drops the pending change so the grid's record set is not left half edited, then passes the
    // same exception on; the totals are not touched.
    linhas.cancelUpdate();
    throw;
  }
  // The invoice is read from the line itself after the update, while the record set still stands
  // on it.
  gravatotais(bnc5, int(db::toInteger(linhas.value(QStringLiteral("INVOICE")))));
  tx.commit();
}

void excluiinvoice(const db::Connection& bnc5, int id, int navio, bool porbalsa, const std::function<void()>& auditoria) {
  db::Transaction tx(bnc5.database());
  bnc5.execute(QStringLiteral("DELETE FROM [TOPO INVOICE] WHERE ID = ?"), {id});
  bnc5.execute(QStringLiteral("DELETE FROM INVOICES WHERE INVOICE = ?"), {id});
  const QString lista = porbalsa ? QStringLiteral("numero invoice") : QStringLiteral("invoice2");
  const QString verso = porbalsa ? QStringLiteral("INVOICE") : QStringLiteral("INVOICE2");
  // The ties go back to 0 for the whole ship with no period test, so checklists outside the
  // current period are released too. Ties of the other kind of invoice are left alone.
  bnc5.execute(QStringLiteral("UPDATE [LISTA DE VERIFICAÇÃO] SET [%1] = 0 WHERE [%1] = ? AND NAVIO = ?").arg(lista), {id, navio});
  bnc5.execute(QStringLiteral("UPDATE VERSO SET [%1] = 0 WHERE [%1] = ? AND NAVIO = ?").arg(verso), {id, navio});
  if (auditoria) auditoria();
  tx.commit();
}

void limpaestagioinvoice(const db::Connection& bnc3) {
  db::Transaction tx(bnc3.database());
  // The names are fixed in the code, which lets them be put into the SQL text; table names cannot
  // be passed as parameters.
  for (const char* tabela : {"NAVIOS DE CLIENTES", "TOPO INVOICE", "invoices"})
    bnc3.execute(QStringLiteral("DELETE FROM mestre2.[%1]").arg(QString::fromLatin1(tabela)));
  tx.commit();
}

}  // namespace marine
