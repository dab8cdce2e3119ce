/*
 * Turns a period and a panel mode into SQL over ORDEM and NOVA HIDRO, and stages the grouped
 * results in QUANTIDADE DE PRODUCAO. The staging functions share juncao for the join and limites
 * for its two bound values, so they agree on which orders belong to the period. estagiaselos
 * drives them inside one transaction. Order matters there: the table is emptied first, the type
 * counts update rows that must already be inserted, and invoices are looked up for orders already
 * staged. The prefill and caption functions stand apart and write nothing.
 */
#include "workshop/seal_annex_record.h"

#include <QDateTime>
#include <stdexcept>

#include "common/executaprocedure.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/values.h"
#include "platform/report/formula_literal.h"
#include "platform/ui/step_runner.h"

namespace workshop {

namespace {

// Spelled exactly as the ORDEM columns, because both texts are pasted into SQL and into the report
// formula.
const QString kEntrada = QStringLiteral("DATA ENTRADA");
const QString kSaida = QStringLiteral("DATA SAIDA");

// The column as a statement names it: only the two the panel's modes use.
QString coluna(const PeriodoAnexo& p) { return p.coluna.compare(kEntrada, Qt::CaseInsensitive) == 0 ? kEntrada : kSaida; }

// From the first day's midnight to 23:59:00 of the last day, both included.
db::Params limites(const PeriodoAnexo& p) { return {QDateTime(p.inicio, QTime(0, 0)), QDateTime(p.fim, QTime(23, 59, 0))}; }

// The units joined to their order within the period on the mode's column.
QString juncao(const PeriodoAnexo& p) {
  // A column name cannot be a bound value, so it is pasted in, and coluna limits it to two
  // constants. The WHERE is left open for callers to append " AND ...", and its two placeholders
  // take limites in order. The inner join drops orders without units.
  return QStringLiteral(
             "FROM [NOVA HIDRO] n JOIN ORDEM o ON n.[ORDEM RETIRADA] = o.[NUMERO RETIRADA] WHERE o.[%1] >= ? AND "
             "o.[%1] <= ?")
      .arg(coluna(p));
}

std::optional<FaixaSelos> faixa(const db::RecordSet& rs, int linha) {
  // With a single purchase on record, row 1 gives 1 <= 1 and the range stays empty.
  if (rs.count() <= linha) return std::nullopt;
  return FaixaSelos{db::toText(rs.valueAt(linha, 0)), db::toText(rs.valueAt(linha, 1))};
}

// The number of units of the types listed.
QString conta(const char* tipos) {
  // The list goes into the statement as written, so each type must arrive already in SQL quotes.
  return QStringLiteral("SUM(CASE WHEN n.TIPO IN (%1) THEN 1 ELSE 0 END)").arg(QLatin1String(tipos));
}

// Units whose flag is true.
QString contaflag(const char* flag) {
  // A null flag counts as false. The name is decoded as UTF-8 because INSPEÇAO is not plain ASCII.
  return QStringLiteral("SUM(CASE WHEN COALESCE(n.[%1], FALSE) THEN 1 ELSE 0 END)").arg(QString::fromUtf8(flag));
}

}  // namespace

PreenchimentoAnexo preencheanexo(const db::Connection& bnc6) {
  PreenchimentoAnexo p;
  // Digits only: by length, then by text, is numeric order.
  const QString estoque = QStringLiteral(
      "SELECT [numero selo] FROM selos WHERE usado = FALSE AND danificado = FALSE ORDER BY LEN([numero selo]) %1, "
      "[numero selo] %1 LIMIT 1");
  const QVariant menor = bnc6.scalar(estoque.arg(QString()));
  // DESC must reach both sort keys: reversing only the text would give the highest of the shortest
  // numbers, 999 instead of 1000.
  const QVariant maior = bnc6.scalar(estoque.arg(QStringLiteral("DESC")));
  // Both queries use the same filter, so testing the lowest is enough to detect an empty stock.
  if (!db::isNull(menor)) p.estoque = FaixaSelos{db::toText(menor), db::toText(maior)};

  // The id settles purchases made on the same date, so newest and previous stay distinct and
  // repeatable.
  const db::RecordSet compras =
      bnc6.query(QStringLiteral("SELECT inicial, final FROM [aquisicao selos] ORDER BY [data compra] DESC, id DESC LIMIT 2"));
  p.ultima = faixa(compras, 0);
  p.penultima = faixa(compras, 1);
  return p;
}

// The match is exact, including case; any other caption selects the exit date.
QString colunadataanexo(const QString& legenda) { return legenda == QLatin1String("Anexo P") ? kEntrada : kSaida; }

qint64 selosinutilizados(const db::Connection& bnc4, const QDate& inicio, const QDate& fim) {
  // The upper bound is exclusive: for 1 to 31 January it is midnight of 1 February, so the whole
  // last day counts.
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(SELO) FROM [SELOS INUTILIZADOS] WHERE DATA >= ? AND DATA < ?"),
                                   {QDateTime(inicio, QTime(0, 0)), QDateTime(fim.addDays(1), QTime(0, 0))}));
}

void encheordensanexo(const db::Connection& bnc4, const PeriodoAnexo& periodo) {
  // Client number and name are not grouped on, hence MIN, which keeps differing values from
  // splitting an order into several rows. A null PRODUCAO passes the filter, a null APROVADO does
  // not.
  bnc4.execute(
      QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA], DATA, [NUMERO DO CLIENTE], [NOME CLIENTE], "
                     "TOTAL, [SELO INICIAL], [SELO FINAL], [NOTA FISCAL], [NUMERO ORDEM]) "
                     "SELECT o.[NUMERO RETIRADA], o.[DATA SAIDA], MIN(n.[NUMERO DO CLIENTE]), MIN(o.[NOME DO CLIENTE]), "
                     "COUNT(n.[CODIGO EXTINTOR]), o.[SELO INICIAL], o.[SELO FINAL], o.[NF SAIDA], o.[NUMERO ORDEM] ") +
          juncao(periodo) +
          QStringLiteral(" AND COALESCE(n.PRODUCAO, FALSE) = FALSE AND n.APROVADO = TRUE "
                         "GROUP BY o.[NUMERO RETIRADA], o.[DATA SAIDA], o.[SELO INICIAL], o.[SELO FINAL], o.[NF SAIDA], "
                         "o.[NUMERO ORDEM] ORDER BY o.[NUMERO RETIRADA]"),
      limites(periodo));
}

// Only updates, so it must follow encheordensanexo. An order whose approved units were all merely
// inspected is not in the counts, and its row gets neither type counts nor panel seals.
void tiposefaixasanexo(const db::Connection& bnc4, const PeriodoAnexo& periodo, const SelosDoPainel& selos) {
  // The nine columns, in the order of the update below.
  const QString tipos = QStringList{conta("'AP'"),
                                    conta("'AG'"),
                                    conta("'CO2'"),
                                    conta("'PQS', 'PQSBC', 'PQS BC', 'PQSI'"),
                                    conta("'PQS ABC', 'PQSABC'"),
                                    conta("'FM200'"),
                                    conta("'ESA'"),
                                    conta("'N2'"),
                                    conta("'HALLON'")}
                            .join(QStringLiteral(", "));
  // Three PQS and two PQSI units give 5 in the fourth count. A type in none of the lists is
  // counted nowhere, so the nine may add up to less than TOTAL.
  const db::RecordSet contagens =
      bnc4.query(QStringLiteral("SELECT o.[NUMERO RETIRADA], ") + tipos + u' ' + juncao(periodo) +
                     QStringLiteral(" AND COALESCE(n.[INSPEÇAO], FALSE) = FALSE AND n.APROVADO = TRUE "
                                    "GROUP BY o.[NUMERO RETIRADA] ORDER BY o.[NUMERO RETIRADA]"),
                 limites(periodo));
  const QString atualiza = QStringLiteral(
      "UPDATE [QUANTIDADE DE PRODUCAO] SET AP = ?, AG = ?, CO2 = ?, BC = ?, ABC = ?, FM200 = ?, ESA = ?, N2 = ?, HALLON = ?, "
      "[em estoque inicial] = ?, [em estoque final] = ?, [penultimo inicial] = ?, [penultimo final] = ?, "
      "[ultimo inicial] = ?, [ultimo final] = ? WHERE [ORDEM RETIRADA] = ?");
  for (int i = 0; i < contagens.count(); ++i) {
    // Values bind by position: nine counts, six seal numbers, then the order number for the WHERE,
    // sixteen in all. Changing the column order means changing this sequence too.
    db::Params p;
    for (int c = 1; c <= 9; ++c) p.push_back(db::toInteger(contagens.valueAt(i, c)));
    for (const QString* s : {&selos.estoqueinicial, &selos.estoquefinal, &selos.ultimainicial, &selos.ultimafinal,
                             &selos.penultimainicial, &selos.penultimafinal})
      p.push_back(*s);
    p.push_back(contagens.valueAt(i, 0));
    bnc4.execute(atualiza, p);
  }
}

void encheordenstipo(const db::Connection& bnc4, const PeriodoAnexo& periodo) {
  // Approval is not tested here, so rejected units count as well. A unit both recharged and tested
  // adds one to each service but only one to TOTAL.
  bnc4.execute(
      QStringLiteral("INSERT INTO [QUANTIDADE DE PRODUCAO] ([ORDEM RETIRADA], [NUMERO DO CLIENTE], [NOME CLIENTE], TIPO, "
                     "RECARGAS, INSPECOES, TESTES, PINTURAS, DECAPAGENS, TOTAL, [SELO INICIAL], [SELO FINAL]) "
                     "SELECT o.[NUMERO RETIRADA], MIN(n.[NUMERO DO CLIENTE]), MIN(o.[NOME DO CLIENTE]), n.TIPO, ") +
          QStringList{contaflag("RECARGA"), contaflag("INSPEÇAO"), contaflag("TESTE"), contaflag("PINTURA"),
                      contaflag("DECAPAGEM")}
              .join(QStringLiteral(", ")) +
          QStringLiteral(", COUNT(n.[CODIGO EXTINTOR]), o.[SELO INICIAL], o.[SELO FINAL] ") + juncao(periodo) +
          QStringLiteral(" GROUP BY o.[NUMERO RETIRADA], n.TIPO, o.[SELO INICIAL], o.[SELO FINAL] "
                         "ORDER BY o.[NUMERO RETIRADA]"),
      limites(periodo));
}

void notasdasordens(const db::Connection& bnc, const db::Connection& bnc4) {
  // An order staged by type has a row per type; DISTINCT makes one lookup per order, and the
  // update below fills all its rows.
  const db::RecordSet ordens =
      bnc4.query(QStringLiteral("SELECT DISTINCT [ORDEM RETIRADA] FROM [QUANTIDADE DE PRODUCAO] WHERE [NOTA FISCAL] IS NULL"));
  for (int i = 0; i < ordens.count(); ++i) {
    const QVariant ordem = ordens.valueAt(i, 0);
    // The note number settles notes issued at the same date.
    const db::RecordSet notas = bnc.query(QStringLiteral("SELECT [NUMERO DA NOTA] FROM NOTAS WHERE [CODIGO PEDIDO] = ? "
                                                         "ORDER BY [DATA EMISSAO], [NUMERO DA NOTA] LIMIT 1"),
                                          {ordem});
    if (notas.count() > 0)
      bnc4.execute(QStringLiteral("UPDATE [QUANTIDADE DE PRODUCAO] SET [NOTA FISCAL] = ? WHERE [ORDEM RETIRADA] = ?"),
                   {notas.valueAt(0, 0), ordem});
  }
}

QString formulaselosanexo(const PeriodoAnexo& periodo) {
  // Uses coluna as juncao does, so report and staging select on the same column.
  const QString c = coluna(periodo);
  return QStringLiteral("{ORDEM.%1} >= date(%2) and {ORDEM.%1} <= date(%3)")
      .arg(c, report::dateArguments(periodo.inicio), report::dateArguments(periodo.fim));
}

EstagioSelos estagiaselos(const db::Connection& bnc, const db::Connection& bnc4, ListagemSelos listagem,
                          const PeriodoAnexo& periodo, const SelosDoPainel& selos) {
  EstagioSelos r;
  db::Transaction tx(bnc4.database());
  ui::StepRunner passos;
  passos.step(1, [&] {
    if (!common::executaprocedure(bnc4.key(), QStringLiteral("LIMPA_QUANTIDADE_DE_PRODUCAO"))) {
      // Set before the throw, so the caller can tell this failure from the others; the exception
      // serves to stop the run.
      r.procedimento = true;
      throw std::runtime_error("procedure");
    }
  });
  // A count taken in step 2 stays in the result even if step 3 or 4 then fails.
  if (listagem == ListagemSelos::AnexoO)
    passos.step(2, [&] { r.inutilizados = selosinutilizados(bnc4, periodo.inicio, periodo.fim); })
        .step(3, [&] { encheordensanexo(bnc4, periodo); })
        .step(4, [&] { tiposefaixasanexo(bnc4, periodo, selos); });
  // Numbers continue from the other listing, so a failed step number identifies the work whatever
  // was asked for.
  if (listagem == ListagemSelos::PorTipo)
    passos.step(5, [&] { encheordenstipo(bnc4, periodo); }).step(6, [&] { notasdasordens(bnc, bnc4); });
  const bool feito = passos.run([&](int passo, const platform::NumberedError& e) {
    r.passo = passo;
    r.erro = e.number();
    r.descricao = e.description();
    return ui::StepRunner::stop();
  });
  // Without this commit the transaction ends by rolling back, which also restores the rows emptied
  // in step 1.
  if (feito) tx.commit();
  return r;
}

}  // namespace workshop
