/*
 * Saves a service order's progress boxes and reads, lists, deletes and fills in its progress rows.
 * A save turns the box texts into column values through one shared table of columns, holds the
 * order and its progress turn, writes the ANDAMENTO row, the ORDEM dates, the units and the seals,
 * and commits last; a row changed meanwhile ends it early with the conflict reported. The lists
 * build a WHERE clause from status and period and hand it, with its bound values, to a data
 * control.
 */
#include "workshop/andamento_record.h"

#include <QStringList>
#include <QTime>
#include <algorithm>

#include "common/dates.h"
#include "common/keys.h"
#include "platform/db/connection.h"
#include "platform/db/data_control.h"
#include "platform/db/database.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"
#include "registers/client_counter.h"
#include "registers/register_values.h"
#include "workshop/order_record.h"

namespace workshop {

namespace {

// An order of the main production line (a null line counts as the main one).
const char* const kLinhaPrincipal = "COALESCE([producao p1], FALSE) = FALSE";

// Blank or unreadable text becomes a null that still has the date-time type, so a cleared box is
// bound as an empty date and not as text.
QVariant valordata(const QString& texto) {
  const std::optional<QDateTime> d = datadacaixa(texto);
  return d ? QVariant(*d) : QVariant(QMetaType(QMetaType::QDateTime));
}

struct Periodo {
  const char* texto;
  int dias;  // 0: no period
};

// The text is also the key diasdoperiodo looks up, so each must stay distinct. A period starts at
// midnight: 1 day back from the 10th starts on the 9th at 00:00, which covers yesterday and today.
constexpr std::array<Periodo, 8> kPeriodos{{{"Todos", 0},
                                            {"Ult 30 Dias", 30},
                                            {"Ult 20 Dias", 20},
                                            {"Ult 10 Dias", 10},
                                            {"Ult 7 Dias", 7},
                                            {"Ult 5 Dias", 5},
                                            {"Ult 2 Dias", 2},
                                            {"Ontem e Hoje", 1}}};

// The first moment of the period: today minus the days back, at 00:00.
QDateTime iniciodoperiodo(const QDate& hoje, int dias) { return QDateTime(hoje.addDays(-dias), QTime(0, 0)); }

void aponta(db::DataControl& d, const QString& chave, const QString& sql, const QVariantList& parametros) {
  d.setConnectionKey(chave);
  d.setRecordSource(sql, parametros);
  d.refresh();
}

}  // namespace

// Built once, on the first call. With 26 stages the loop fills 0 to 51, the delivery takes 52 and
// the finalisation 53, the last place the array has.
const std::array<ColunaAndamento, 2 * std::size(kEtapasAndamento) + 2>& colunasandamento() {
  static const auto colunas = [] {
    std::array<ColunaAndamento, 2 * std::size(kEtapasAndamento) + 2> c{};
    std::size_t i = 0;
    for (const EtapaAndamento& e : kEtapasAndamento) {
      c[i++] = {e.caixanome, e.colunanome, false};
      c[i++] = {e.caixadata, e.colunadata, true};
    }
    c[i++] = {kEntregaAndamento.caixa, kEntregaAndamento.coluna, true};
    c[i] = {kFinalizacaoAndamento.caixa, kFinalizacaoAndamento.coluna, true};
    return c;
  }();
  return colunas;
}

std::optional<QDateTime> datadacaixa(const QString& texto) {
  if (texto.trimmed().isEmpty()) return std::nullopt;
  return common::readDayMonthYear(texto);
}

bool temandamento(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

bool ordemcadastrada(const db::Connection& bnc4, const QString& numero) {
  return db::toInteger(bnc4.scalar(QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE [NUMERO RETIRADA] = ?"), {numero})) > 0;
}

// Claims and writes the progress row first, then the order's row, and only then the region, units
// and seals. A null `lido` means no claims at all: the whole progress row is written over, and the
// result's `lido` stays as constructed.
AndamentoGravado gravaregistroandamento(const db::Connection& bnc4, const db::Connection& bnc6, const db::Connection& bnc,
                                        const CaixasAndamento& t, bool saidaunidades, const AndamentoLido* lido) {
  const QString& numero = t[CaixaOrdem];
  const std::optional<QDateTime> finalizacao = datadacaixa(t[CaixaFinalizacao]);
  // Without what the form loaded every box counts as its user's.
  const auto mudou = [lido, &t](int caixa) { return !lido || lido->mudou(t, caixa); };
  // The finalisation reaches the order, its seals and its units only as the user's change.
  const bool finaliza = mudou(CaixaFinalizacao);
  AndamentoGravado g;
  QString regiao;  // the client's region, for a main-line order
  // The step in hand, set before the step runs so that the handlers below can report where it
  // failed; a new step has to set it first.
  int linha = 80;
  try {
    db::Transaction tx(bnc4.database());
    // The order before its progress, as the order's dates panel takes them:
    // the sheet writes the order's dates too, and two stations saving the
    // panel and the sheet of one order wait for each other instead of each
    // holding what the other needs.
    registers::travaordem(bnc4, numero);
    // In the order's progress turn: a station adding the order's first row
    // meanwhile is waited for, and its row found (the order's, written over
    // or told), never a second one beside it.
    db::takeKeyTurn(bnc4, QStringLiteral("ANDAMENTO"), {numero});
    // MIN over no rows gives null, which further down means that the order has no progress row
    // yet.
    const QVariant primeira = bnc4.scalar(QStringLiteral("SELECT MIN(id) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero});

    linha = 230;
    db::ColumnValues todas;  // every box, as its column takes it
    db::ColumnValues tela;   // the boxes the user changed
    for (const ColunaAndamento& c : colunasandamento()) {
      db::ColumnValue v{QString::fromUtf8(c.coluna), c.data ? valordata(t[c.caixa]) : QVariant(t[c.caixa])};
      // The copy has to be taken before the next line moves the value away.
      if (mudou(c.caixa)) tela.push_back(v);
      todas.push_back(std::move(v));
    }

    linha = 790;
    // The row loaded, else the order's first one, when there is one.
    const QVariant id =
        lido && lido->andamento.stored ? lido->andamento.value(QStringLiteral("id")).value_or(QVariant()) : primeira;
    std::optional<db::RowClaim> claim;
    // Also taken when the form loaded no row but another station has added one since: `id` is then
    // that row's, and it is not written without a claim.
    if (lido && !db::isNull(id)) {
      claim = db::claimRow(bnc4, QStringLiteral("ANDAMENTO"), {QStringLiteral("id = ?"), {id}}, lido->andamento, tela);
      if (!claim->free()) {
        g.conflito = claim;
        return g;
      }
    }
    if (db::isNull(id) || !claim) {
      QStringList colunas;
      db::Params valores;
      for (const db::ColumnValue& v : todas) {
        colunas << QStringLiteral("[%1]").arg(v.name);
        valores << v.value;
      }
      // The region is reset here and set again further down when the client is found; a claimed
      // row keeps its own until then.
      colunas << QStringLiteral("regiao") << QStringLiteral("[NUMERO RETIRADA]");
      valores << QString() << numero;
      if (db::isNull(id)) {
        const QStringList marcas(colunas.size(), QStringLiteral("?"));
        bnc4.execute(QStringLiteral("INSERT INTO ANDAMENTO (%1) VALUES (%2)")
                         .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                     valores);
      } else {
        // The join puts the marks between the names and the text adds the last one: [A] and [B]
        // give [A] = ?, [B] = ?. The id therefore follows the column values.
        bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET %1 = ? WHERE id = ?").arg(colunas.join(QStringLiteral(" = ?, "))),
                     valores + db::Params{id});
      }
    } else if (!claim->writes.empty()) {
      const db::SetClause sets = db::setClause(claim->writes);
      bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET %1 WHERE id = ?").arg(sets.sql), sets.params + db::Params{id});
    }

    linha = 800;
    const bool principal =
        db::toInteger(bnc4.scalar(
            QStringLiteral("SELECT COUNT(*) FROM ORDEM WHERE %1 AND [NUMERO RETIRADA] = ?").arg(QLatin1String(kLinhaPrincipal)),
            {numero})) > 0;
    const std::optional<QDateTime> triagem = datadacaixa(t[CaixaTriagem]);
    const std::optional<QDateTime> entrega = datadacaixa(t[CaixaEntrega]);
    // The order's dates the boxes write: a main-line order's finalisation
    // even when cleared, the others only as dates.
    db::ColumnValues datas;
    // Clearing the box of a main-line order passes here with a null date; for an order with no
    // main-line row the cleared box adds nothing to `datas`.
    if (finaliza && (finalizacao || principal))
      datas.push_back({QStringLiteral("DATA FINALIZACAO"), valordata(t[CaixaFinalizacao])});
    if (triagem && mudou(CaixaTriagem)) datas.push_back({QStringLiteral("TRIAGEM"), *triagem});
    if (entrega && mudou(CaixaEntrega)) datas.push_back({QStringLiteral("DATA ENTREGA"), *entrega});
    std::optional<db::RowClaim> daordem;
    const db::SqlCondition umaordem{QStringLiteral("[%1] = ?").arg(QLatin1String(db::HiddenKeyColumn)),
                                    {lido ? lido->chaveordem : QVariant()}};
    // With no date to write the order's row is not compared, so a change made to it elsewhere does
    // not stop the save of the progress row.
    if (lido && lido->ordem.stored && !datas.empty()) {
      daordem = db::claimRow(bnc4, QStringLiteral("ORDEM"), umaordem, lido->ordem, datas);
      if (!daordem->free()) {
        // The progress row may already be written at this point; leaving without the commit drops
        // that write too.
        g.conflito = daordem;
        g.naordem = true;
        return g;
      }
    }
    // Without a claim every date gathered counts as one to write. The names are compared exactly,
    // so those asked for below must match those pushed into `datas`.
    const db::ColumnValues& escritas = daordem ? daordem->writes : datas;
    const auto escreve = [&escritas](const char* coluna) {
      return std::any_of(escritas.begin(), escritas.end(),
                         [coluna](const db::ColumnValue& v) { return v.name == QLatin1String(coluna); });
    };

    if (principal) {
      if (escreve("DATA FINALIZACAO")) {
        linha = 840;
        // The only ORDEM statement that can store a null finalisation, and only on main-line rows;
        // a real date is written again further down to every row with this order number.
        bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE %1 AND [NUMERO RETIRADA] = ?")
                         .arg(QLatin1String(kLinhaPrincipal)),
                     {valordata(t[CaixaFinalizacao]), numero});
      }
      linha = 870;
      // The first five characters of the order number are the client's key. An unknown client
      // leaves `transferir` unset; a known one with no portal answer gets false.
      if (const auto cliente = registers::lecliente(bnc, numero.left(5))) {
        regiao = cliente->codigoantigo;
        g.transferir = registers::clientenoportal(bnc, numero.left(5)).value_or(false);
      }
      if (finalizacao && finaliza && saidaunidades) {
        linha = 960;
        bnc4.execute(QStringLiteral("UPDATE [NOVA HIDRO] SET [DATA SAIDA] = ? WHERE [ORDEM RETIRADA] = ?"),
                     {*finalizacao, numero});
      }
    }

    if (!regiao.isEmpty()) {
      linha = 1010;
      bnc4.execute(QStringLiteral("UPDATE ANDAMENTO SET regiao = ? WHERE [NUMERO RETIRADA] = ?"), {regiao, numero});
    }
    if (finalizacao && finaliza) {
      if (escreve("DATA FINALIZACAO")) {
        linha = 1040;
        bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA FINALIZACAO] = ? WHERE [NUMERO RETIRADA] = ?"),
                     {*finalizacao, numero});
      }
      linha = 1050;
      // The seals depend on the user's change alone, not on whether the claim left the order's own
      // column to write.
      bnc6.execute(QStringLiteral("UPDATE selos SET [data finalizacao] = ? WHERE os = ?"), {*finalizacao, numero});
    }
    if (triagem && escreve("TRIAGEM")) {
      linha = 1080;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET TRIAGEM = ? WHERE [NUMERO RETIRADA] = ?"), {*triagem, numero});
    }
    if (entrega && escreve("DATA ENTREGA")) {
      linha = 1110;
      bnc4.execute(QStringLiteral("UPDATE ORDEM SET [DATA ENTREGA] = ? WHERE [NUMERO RETIRADA] = ?"), {*entrega, numero});
    }

    if (lido) {
      // The rows as the form holds them from now on: what it loaded, with
      // what this save wrote.
      g.lido.numero = numero;
      g.lido.caixas = t;
      const QVariant escrita =
          db::isNull(id) ? bnc4.scalar(QStringLiteral("SELECT MIN(id) FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ?"), {numero})
                         : id;
      // Read after all the writes, so that the region set above is part of what the next save
      // compares with.
      const db::LoadedRow agora = db::loadedRow(bnc4, QStringLiteral("ANDAMENTO"), {QStringLiteral("id = ?"), {escrita}});
      g.lido.andamento = claim ? claim->saved(agora) : agora;
      g.lido.ordem = daordem ? daordem->saved(db::loadedRow(bnc4, QStringLiteral("ORDEM"), umaordem)) : lido->ordem;
      g.lido.chaveordem = lido->chaveordem;
    }
    tx.commit();
    return g;
  } catch (const platform::NumberedError& e) {
    // Handlers are tried in order: a NumberedError keeps its own number and text, and the other
    // standard exceptions go out as number 5.
    throw ErroNaLinha(e.number(), e.description(), linha);
  } catch (const std::exception& e) {
    throw ErroNaLinha(5, QString::fromUtf8(e.what()), linha);
  }
}

const QStringList& periodosandamento() {
  static const QStringList lista = [] {
    QStringList l;
    for (const Periodo& p : kPeriodos) l << QString::fromLatin1(p.texto);
    return l;
  }();
  return lista;
}

std::optional<int> diasdoperiodo(const QString& entrada) {
  for (const Periodo& p : kPeriodos)
    if (entrada == QLatin1String(p.texto)) return p.dias > 0 ? std::optional<int>(p.dias) : std::nullopt;
  return std::nullopt;
}

// ANDAMENTO spells its finalisation column with Ã and ORDEM without it, so the clauses of the two
// lists cannot be exchanged.
void listaandamentos(db::DataControl& dat, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje) {
  QString onde;
  QVariantList parametros;
  switch (situacao) {
    case SituacaoAndamento::Todas:
      if (dias) onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NULL OR [DATA FINALIZACÃO] >= ?");
      break;
    case SituacaoAndamento::Abertas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NULL");
      // This clause has no question mark, so the period is dropped before it would add a value
      // with no place.
      dias.reset();
      break;
    case SituacaoAndamento::Fechadas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACÃO] IS NOT NULL");
      if (dias) onde += QStringLiteral(" AND [DATA FINALIZACÃO] >= ?");
      break;
  }
  if (dias) parametros << iniciodoperiodo(hoje, *dias);
  aponta(dat, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ANDAMENTO") + onde + QStringLiteral(" ORDER BY [DATA FINALIZACÃO], id"), parametros);
}

// With 30 days and "Todas", an open order that entered 40 days ago is listed and a closed one of
// the same day is not. Each clause has one question mark exactly when `dias` is set, which the
// single value below relies on.
void listaordensandamento(db::DataControl& data1, SituacaoAndamento situacao, std::optional<int> dias, const QDate& hoje) {
  QString onde;
  switch (situacao) {
    case SituacaoAndamento::Todas:
      if (dias) onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NULL OR [DATA ENTRADA] >= ?");
      break;
    case SituacaoAndamento::Abertas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NULL");
      if (dias) onde += QStringLiteral(" AND [DATA ENTRADA] >= ?");
      break;
    case SituacaoAndamento::Fechadas:
      onde = QStringLiteral(" WHERE [DATA FINALIZACAO] IS NOT NULL");
      if (dias) onde += QStringLiteral(" AND [DATA ENTRADA] >= ?");
      break;
  }
  QVariantList parametros;
  if (dias) parametros << iniciodoperiodo(hoje, *dias);
  aponta(data1, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ORDEM") + onde + QStringLiteral(" ORDER BY [DATA ENTRADA] DESC"), parametros);
}

void apontaandamentos(db::DataControl& dat, const QString& numero) {
  aponta(dat, common::chave::BNC4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ? ORDER BY id"), {numero});
}

void apontatodosandamentos(db::DataControl& dat) {
  // The comparison with '' also leaves out null numbers, as comparing null is never true in SQL.
  aponta(dat, common::chave::BNC4, QStringLiteral("SELECT * FROM ANDAMENTO WHERE [NUMERO RETIRADA] <> '' ORDER BY id"), {});
}

void apontaordemandamento(db::DataControl& data1, const QString& numero) {
  aponta(data1, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? ORDER BY [DATA ENTRADA] DESC"), {numero});
}

void apontaordemprincipal(db::DataControl& data1, const QString& numero) {
  aponta(data1, common::chave::BNC4,
         QStringLiteral("SELECT * FROM ORDEM WHERE [NUMERO RETIRADA] = ? AND %1").arg(QLatin1String(kLinhaPrincipal)), {numero});
}

UsoDosSelos ultimousodosselos(const db::Connection& bnc6, const QString& numero) {
  db::RecordSet rs =
      bnc6.query(QStringLiteral("SELECT os, [data uso] FROM selos WHERE os = ? ORDER BY [data uso] DESC LIMIT 1"), {numero});
  UsoDosSelos uso;
  if (rs.count() == 0) return uso;
  rs.moveFirst();
  uso.temselos = true;
  uso.ultimouso = rs["data uso"].toDateTime();
  return uso;
}

void excluiandamento(const db::Connection& bnc4, qint64 id) {
  bnc4.execute(QStringLiteral("DELETE FROM ANDAMENTO WHERE id = ?"), {id});
}

// Reads each repeated order's rows in key order and updates the first one once, with all that was
// found for its empty cells.
void juntaandamentosrepetidos(db::Database& d) {
  const QString m3 = QStringLiteral("mestre3");
  const db::TableDef& t = db::declaredTable(m3, QStringLiteral("ANDAMENTO"));
  QStringList colunas;
  for (const db::ColumnDef& c : t.columns)
    if (c.type != db::ColumnType::Identity && c.name.compare(QLatin1String("NUMERO RETIRADA"), Qt::CaseInsensitive) != 0)
      colunas << c.name;
  QStringList lista;
  for (const QString& c : colunas) lista << u'[' + c + u']';
  const QString chave = t.rowKey().front();
  // Rows without a number are left out, because GROUP BY would put them all in one group as if
  // they were one order.
  const db::Rows grupos =
      d.select(m3, QStringLiteral("SELECT [NUMERO RETIRADA] FROM ANDAMENTO WHERE [NUMERO RETIRADA] IS NOT NULL "
                                  "GROUP BY [NUMERO RETIRADA] HAVING COUNT(*) > 1"));
  for (int g = 0; g < grupos.rowCount; ++g) {
    const QVariant numero = grupos.values.at(size_t(g));
    const db::Rows linhas = d.select(m3,
                                     QStringLiteral("SELECT [%1], %2 FROM ANDAMENTO WHERE [NUMERO RETIRADA] = ? ORDER BY [%1]")
                                         .arg(chave, lista.join(QStringLiteral(", "))),
                                     {numero});
    // The values lie row after row in one list, the key first in each: with 3 merged columns the
    // width is 4, and row 2, column 1 is at 2 * 4 + 1 + 1 = 10.
    const size_t largura = size_t(colunas.size()) + 1;
    const auto vazio = [](const QVariant& v) {
      // Blanks count as content, and a number or date is empty only when null, so a stored 0 is
      // kept.
      return db::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    };
    QStringList sets;
    db::Params valores;
    for (size_t c = 0; c < size_t(colunas.size()); ++c) {
      if (!vazio(linhas.values.at(c + 1))) continue;
      // The lowest key with content wins: with rows 10, 12 and 15, a cell empty in 10 and 12 takes
      // the value of 15.
      for (size_t l = 1; l < size_t(linhas.rowCount); ++l)
        if (const QVariant& v = linhas.values.at(l * largura + c + 1); !vazio(v)) {
          sets << u'[' + colunas[qsizetype(c)] + QStringLiteral("] = ?");
          valores << v;
          break;
        }
    }
    if (!sets.isEmpty())
      d.execute(m3, QStringLiteral("UPDATE ANDAMENTO SET %1 WHERE [%2] = ?").arg(sets.join(QStringLiteral(", ")), chave),
                valores + db::Params{linhas.values.at(0)});
  }
}

}  // namespace workshop
