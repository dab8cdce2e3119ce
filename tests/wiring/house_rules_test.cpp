// The rules the database holds for the whole program, each shown once over
// every table that declares it: one row per natural key and one entry per
// event (unique indexes), and final rows kept but under a named undo. A new
// table is covered by declaring its key or its rule.

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_rows.h"
#include "platform/db/record_set.h"
#include "platform/db/named_undo.h"
#include "platform/db/row_version.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/twins.h"
#include "support/held_lock.h"
#include "support/holding_station.h"
#include "support/test_database.h"
#include "table_rows.h"
#include "wiring/wiring.h"

namespace {

using db::ColumnType;
using tablerows::aRow;
using tablerows::insert;
using tablerows::keyOf;
using tablerows::valueOf;

// Something else than `v` in a column of that type.
QVariant otherThan(ColumnType type, const QVariant& v) {
  switch (type) {
    case ColumnType::Int16:
    case ColumnType::Int32:
    case ColumnType::Int64:
    case ColumnType::Identity:
      return db::toInteger(v) + 7;
    case ColumnType::Double:
      return db::toDouble(v) + 7;
    case ColumnType::Money:
      return QVariant::fromValue(db::toMoney(v) + db::Money::fromUnits(7));
    case ColumnType::Bool:
      return !db::toFlag(v);
    case ColumnType::Date:
    case ColumnType::DateTime:
      return db::isNull(v) ? QDateTime(QDate(2021, 3, 3), QTime(0, 0)) : db::toDateTime(v).addDays(3);
    default:
      return db::toText(v) + QStringLiteral("Z");
  }
}

// The same of a row of made-up values, which may name rows no table
// holds: written as an earlier version stored it, the naming rule left to
// its own test (naming_rules_test.cpp).
void insertStored(const db::Connection& c, const db::TableDef& t, const db::ColumnValues& row) {
  db::Transaction tx(c.database());
  db::NamedUndo undo(c.database(), QStringLiteral("teste: linha de valores inventados"));
  insert(c, t, row);
  tx.commit();
}

db::SqlCondition keyCondition(const db::ColumnValues& row, const QStringList& columns) {
  db::SqlCondition w;
  QStringList parts;
  for (const QString& c : columns)
    for (const db::ColumnValue& v : row)
      if (v.name.compare(c, Qt::CaseInsensitive) == 0) {
        parts << u'[' + c + QStringLiteral("] = ?");
        w.params << v.value;
      }
  w.sql = parts.join(QStringLiteral(" AND "));
  return w;
}

class RegrasDaCasa : public tablerows::TabelasDoPrograma {};

}  // namespace

// Every table of the program states its natural key or why its rows
// repeat, when its rows become final or why they never do, and whose they
// are (a company's, by the column naming it, or every company's, and why):
// a table that leaves one unstated, or states a rule and a reason against
// it, is named here.
TEST(RegrasDaCasaDeclaradas, EveryTableStatesItsKeyFinalityAndCompany) {
  db::Schema s;
  wiring::declareSchema(s);
  QStringList faltas;
  int tabelas = 0;
  for (const db::TableDef* t : s.tables()) {
    ++tabelas;
    faltas += db::undeclared(*t);
  }
  EXPECT_TRUE(faltas.isEmpty()) << faltas.size() << " statements missing:\n" << faltas.join(u'\n').toStdString();
  EXPECT_GT(tabelas, 300);
  RecordProperty("tables", tabelas);
}

// The tables whose rows are each a company's, with the column that names
// the company: a table turned every company's, or a company's table
// declared without joining this list, is named here, since every road,
// print and number reads such a table within the company in hand.
TEST(RegrasDaCasaDeclaradas, TheCompanysTablesAreTheseByTheseColumns) {
  static const char* const DaEmpresa[][3] = {
      {"mestre", "BANCOS", "cnpj"},
      {"mestre", "CAIXA", "cnpj"},
      {"mestre", "CARTEIRAS", "cnpj"},
      {"mestre", "COMISSOES DE VENDA", "cnpj"},
      {"mestre", "COMPRAS DE MATERIAIS PEDIDO", "cnpj"},
      {"mestre", "COMPRAS MATERIAIS ITENS", "cnpj"},
      {"mestre", "CONTAS A RECEBER", "cnpj"},
      {"mestre", "MOVIMENTO VENDAS NOTAS", "cnpj"},
      {"mestre", "MOVIMENTOS_VENDAS", "cnpj"},
      {"mestre", "NOTAS FISCAIS", "cnpj"},
      {"mestre", "NOTAS", "cnpj"},
      {"mestre", "NOTAS1", "cnpj"},
      {"mestre1", "BANCOS", "cnpj"},
      {"mestre1", "CAIXA", "cnpj"},
      {"mestre1", "CAIXAS", "cnpj"},
      {"mestre1", "carta correcao", "cnpj"},
      {"mestre1", "COMISSOES DE VENDA", "cnpj"},
      {"mestre1", "CONTAS A RECEBER", "cnpj"},
      {"mestre1", "CONTAS PAGAR", "cnpj"},
      {"mestre1", "devolucao", "cnpj nota"},
      {"mestre1", "historico contas", "cnpj"},
      {"mestre1", "MOVIMENTO ESTOQUE", "cnpj nota"},
      {"mestre1", "MOVIMENTO VENDAS SERVICOS", "cnpj"},
      {"mestre1", "MOVIMENTO VENDAS SERVICOS1", "cnpj"},
      {"mestre1", "MOVIMENTOS VENDAS NFCE", "cnpj"},
      {"mestre1", "MOVIMENTOS VENDAS", "cnpj"},
      {"mestre1", "MOVIMENTOS VENDAS1", "cnpj"},
      {"mestre1", "NFCE", "cnpj"},
      {"mestre1", "NOTAS", "cnpj"},
      {"mestre1", "NOTAS1", "cnpj"},
      {"mestre1", "PAGAMENTOS DE COMISSOES", "cnpj"},
      {"mestre1", "saldos", "cnpj"},
      {"mestre2", "COMISSOES DE VENDA", "cnpj"},
      {"mestre2", "CONTAS A RECEBER", "cnpj"},
      {"mestre2", "CONTAS PAGAR", "cnpj"},
      {"orcamentos", "FATURAR ESTES", "cnpj"},
      {"senhas", "aliquotas simples", "cnpj"},
      {"senhas", "impressaonfse", "cnpj"},
  };
  db::Schema s;
  wiring::declareSchema(s);
  const auto nome = [](const QString& catalogo, const QString& tabela, const QString& coluna) {
    return (catalogo + u'.' + tabela + QStringLiteral(" by ") + coluna).toCaseFolded();
  };
  QSet<QString> declaradas, listadas;
  for (const db::TableDef* t : s.tables())
    if (t->isCompanys()) declaradas << nome(t->catalog, t->name, t->companyColumn);
  for (const auto& [catalogo, tabela, coluna] : DaEmpresa)
    listadas << nome(QString::fromUtf8(catalogo), QString::fromUtf8(tabela), QString::fromUtf8(coluna));
  QStringList deixaram = (listadas - declaradas).values(), novas = (declaradas - listadas).values();
  deixaram.sort();
  novas.sort();
  EXPECT_TRUE(deixaram.isEmpty()) << "no longer a company's (or named otherwise): "
                                  << deixaram.join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(novas.isEmpty()) << "a company's, not listed: " << novas.join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(listadas.size(), int(std::size(DaEmpresa)));
}

// Every natural key and every ledger's event identity the schema declares:
// a second row of the key is refused by the database, in Portuguese; on the
// server, a second station saving the same new key through the layer
// waits for the first and finds its row (one row, the second told it was
// created meanwhile).
TEST_F(RegrasDaCasa, EveryNaturalKeyAndEventIdentityHoldsOneRow) {
  const bool servidor = backend() == db::Backend::Postgres;
  std::unique_ptr<db::ConnectionSet> outra;
  std::unique_ptr<db::Database> observador;
  if (servidor) {
    outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC"), QStringLiteral("BNC1"), QStringLiteral("BNC2"),
                                                       QStringLiteral("BNC3"), QStringLiteral("BNC4"), QStringLiteral("BNC5"),
                                                       QStringLiteral("BNC7"), QStringLiteral("BANCSENHA"), QStringLiteral("BANCMAIL")});
    observador = testDatabase().connect();
  }
  int chaves = 0;
  QSet<QString> nomes;
  for (const db::TableDef* t : db::schema().tables()) {
    for (size_t i = 0; i < t->uniqueIndexes.size(); ++i) {
      const QStringList& colunas = t->uniqueIndexes[i];
      SCOPED_TRACE((t->catalog + u'.' + t->name + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + u')').toStdString());
      ASSERT_FALSE(keyOf(t->catalog).isEmpty()) << "a catalog the test does not reach";
      // PostgreSQL keeps 63 bytes of an index's name: two keys of a table must differ within them.
      const QString nome = (t->catalog + u'.' + db::uniqueIndexName(*t, colunas)).toLower().toUtf8().left(63);
      EXPECT_FALSE(nomes.contains(nome)) << "two unique indexes of one name on the server";
      nomes.insert(nome);
      ++chaves;
      empty(*t);
      insertStored(of(*t), *t, aRow(*t, colunas, 1));
      try {
        insertStored(of(*t), *t, aRow(*t, colunas, 2));
        ADD_FAILURE() << "a second row of the key was written";
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.duplicateKey()) << e.description().toStdString();
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("Já existe em ") + t->name)) << e.description().toStdString();
        for (const char* ingles : {"duplicate", "UNIQUE", "constraint"})
          EXPECT_FALSE(e.description().contains(QLatin1String(ingles), Qt::CaseInsensitive)) << e.description().toStdString();
      }
      if (!servidor) continue;
      empty(*t);
      const db::ColumnValues primeira = aRow(*t, colunas, 1), segunda = aRow(*t, colunas, 2);
      const db::Connection& dela = outra->get(keyOf(t->catalog));
      // A versioned table is saved through a claim, any other through the
      // layer's insert-if-absent: either waits for the other station.
      db::RowClaim minha;
      bool inseriu = true;
      {
        db::Transaction aberta(dela.database());
        const db::NamedUndo inventada(dela.database(), QStringLiteral("teste: linha de valores inventados"));
        if (t->versioned)
          ASSERT_TRUE(db::claimRow(dela, t->name, keyCondition(primeira, colunas), db::LoadedRow{}).free());
        else
          db::takeKeyTurn(dela, t->name, keyCondition(primeira, colunas).params);
        insert(dela, *t, primeira);
        testsupport::SegundaEstacao eu([&] {
          try {
            db::Transaction tx(database());
            const db::NamedUndo inventada(database(), QStringLiteral("teste: linha de valores inventados"));
            if (t->versioned) {
              minha = db::claimRow(of(*t), t->name, keyCondition(segunda, colunas), db::LoadedRow{});
              if (minha.free()) insert(of(*t), *t, segunda);
            } else {
              inseriu = db::insertIfAbsent(of(*t), t->name, keyCondition(segunda, colunas), segunda);
            }
            tx.commit();
          } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
          }
        });
        EXPECT_TRUE(eu.esperabloqueio(*observador));
        aberta.commit();
        eu.termina();
      }
      if (t->versioned)
        EXPECT_EQ(minha.state, db::RowClaim::State::Changed);
      else
        EXPECT_FALSE(inseriu);
      EXPECT_EQ(of(*t).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t->name)).toInt(), 1);
    }
  }
  EXPECT_GT(chaves, 0);
}

// Rows an earlier version stored twice under a key now unique: the schema
// update makes the index over them, each group become one by its table's
// rule (a ledger's keeps its entries, the later ones no longer under the
// key), and a second start changes nothing. Where the table's rows become
// final, the merge deletes none of them: two final twins both stay, the
// later marked as a twin and listed for a user to decide, while the index
// refuses a new row of the key; beside a twin not final of equal figures
// (its guarded values) the final one stays alone, whichever was stored
// first; beside one of other figures both stay. A table's own rule (a
// ledger's) may leave them otherwise, but never with a final row less.
TEST_F(RegrasDaCasa, RowsStoredTwiceUnderEveryKeyBecomeOne) {
  int finais = 0;
  for (const db::TableDef* t : db::schema().tables()) {
    for (size_t i = 0; i < t->uniqueIndexes.size(); ++i) {
      const QStringList& colunas = t->uniqueIndexes[i];
      SCOPED_TRACE((t->catalog + u'.' + t->name + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) + u')').toStdString());
      const auto semchave = [&] {
        empty(*t);
        database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                                     .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, colunas))));
      };
      db::SqlCondition chave = keyCondition(aRow(*t, colunas, 1), colunas);
      const QString marcada = QStringLiteral("[%1] <> 0").arg(QString::fromLatin1(db::TwinColumn));
      // The rows the key's index holds: those not marked as twins.
      const auto semmarca = [&] { return db::hasTwinColumn(database(), *t) ? QStringLiteral("NOT (%1)").arg(marcada) : QStringLiteral("1 = 1"); };
      const auto conta = [&](const QString& onde = QStringLiteral("1 = 1")) {
        return of(*t)
            .scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2 AND (%3)").arg(t->name, chave.sql, onde), chave.params)
            .toInt();
      };
      semchave();
      insertStored(of(*t), *t, aRow(*t, colunas, 1));
      insertStored(of(*t), *t, aRow(*t, colunas, 2));
      for (int vez = 0; vez < 2; ++vez) {
        db::installTables(database(), {t});
        EXPECT_EQ(conta(semmarca()), 1);
      }
      try {
        insertStored(of(*t), *t, aRow(*t, colunas, 3));
        ADD_FAILURE() << "a third row of the key was written";
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.duplicateKey()) << e.description().toStdString();
      }
      if (!t->hasFinalRows()) continue;
      ++finais;
      // A final row of the key, the same not final (the sample's columns
      // the rule does not guard emptied), and that one with other figures.
      const db::ColumnValues final = aRow(*t, colunas, 1, t->finalRule.sample);
      db::ColumnValues aberta = final, outra;
      for (db::ColumnValue& v : aberta)
        for (const auto& [coluna, valor] : t->finalRule.sample)
          if (v.name.compare(coluna, Qt::CaseInsensitive) == 0 && !t->finalRule.guarded.contains(coluna, Qt::CaseInsensitive))
            v.value = t->column(coluna)->type == ColumnType::Bool ? QVariant(false) : QVariant();
      for (const QString& g : t->finalRule.guarded)
        if (!colunas.contains(g, Qt::CaseInsensitive) && outra.empty()) {
          outra = aberta;
          auto at = std::find_if(outra.begin(), outra.end(), [&](const db::ColumnValue& v) { return v.name.compare(g, Qt::CaseInsensitive) == 0; });
          const QVariant antes = at == outra.end() ? QVariant() : at->value;
          if (at == outra.end()) at = outra.insert(outra.end(), {g, {}});
          at->value = otherThan(t->column(g)->type, antes);
        }
      // The sample may name a key column: the key is the final row's.
      chave = keyCondition(final, colunas);
      const QString ehfinal = QStringLiteral("(%1) IS TRUE").arg(t->finalRule.condition);
      const bool propria = i < t->twins.size() && t->twins[i].merge;
      struct Caso {
        const char* nome;
        std::vector<const db::ColumnValues*> linhas;
        int ficam;  // with the generic merge alone
      };
      std::vector<Caso> casos{{"two final twins", {&final, &final}, 2},
                              {"final, then not final of equal figures", {&final, &aberta}, 1},
                              {"not final of equal figures, then final", {&aberta, &final}, 1}};
      if (!outra.empty()) casos.push_back({"final, then not final of other figures", {&final, &outra}, 2});
      for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        semchave();
        for (const db::ColumnValues* l : c.linhas) insertStored(of(*t), *t, *l);
        const int finaisantes = conta(ehfinal);
        if (std::string(c.nome).find("not final") != std::string::npos && finaisantes != 1) {
          // Emptying the sample leaves it final: no such case, and the key's index back.
          empty(*t);
          db::installTables(database(), {t});
          continue;
        }
        for (int vez = 0; vez < 2; ++vez) {
          db::installTables(database(), {t});
          EXPECT_EQ(of(*t).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(t->name, ehfinal)).toInt(), finaisantes);
          EXPECT_EQ(conta(semmarca()), 1);
        }
        EXPECT_THROW(insert(of(*t), *t, aRow(*t, colunas, 3, t->finalRule.sample)), db::DbError);
        if (propria) continue;
        EXPECT_EQ(conta(), c.ficam);
        const std::vector<db::TwinGroup> listadas = db::markedTwins(database(), *t);
        ASSERT_EQ(listadas.size(), size_t(c.ficam - 1));
        if (c.ficam == 2) {
          EXPECT_EQ(conta(marcada), 1);
          ASSERT_EQ(listadas.front().rows.size(), 2u);
          EXPECT_FALSE(listadas.front().rows[0].marked);
          EXPECT_TRUE(listadas.front().rows[1].marked);
        } else {
          EXPECT_EQ(conta(ehfinal), 1);
        }
      }
      empty(*t);
    }
  }
  RecordProperty("tables with final rows", finais);
}

// Every table with final rows: a final row (its sample) is neither deleted
// nor changed in a guarded column nor made no longer final, and a row kept
// in part (its part's sample) neither deleted nor changed in what its part
// keeps, an empty guarded amount excepted, which may become 0 and back;
// under a named undo a final row goes, recorded with the undo's name.
TEST_F(RegrasDaCasa, EveryFinalRowIsKeptButUnderANamedUndo) {
  int tabelas = 0, vazias = 0;
  // The companies the sample rows are written under.
  for (int k = 0; k < 10; ++k)
    of(*db::schema().find(QStringLiteral("mestre1"), QStringLiteral("EMPRESA")))
        .execute(QStringLiteral("INSERT INTO EMPRESA (NOME, CGC) VALUES ('EMPRESA', ?)"), {tablerows::valueOf(ColumnType::Text, k)});
  for (const db::TableDef* t : db::schema().tables()) {
    if (!t->hasFinalRows()) continue;
    SCOPED_TRACE((t->catalog + u'.' + t->name).toStdString());
    const auto& dono = t->finalRule.owner;
    const auto& parte = t->finalRule.part;
    ASSERT_TRUE(!t->finalRule.sample.empty() || (dono && !dono->sample.empty()) || parte) << "a final rule without a sample row";
    ++tabelas;
    const auto recusa = [&](const QString& sql, const db::Params& p = {}) {
      try {
        of(*t).execute(sql, p);
        ADD_FAILURE() << "written: " << sql.toStdString();
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
      }
    };
    // The row is not deleted, nor changed in a kept column, nor made to
    // leave its sample's state (a flag cleared, anything else NULL).
    const auto mantida = [&](const db::ColumnValues& linha, const QStringList& guardadas,
                             const std::vector<std::pair<QString, QVariant>>& amostra) {
      recusa(QStringLiteral("DELETE FROM [%1]").arg(t->name));
      for (const QString& coluna : guardadas) {
        QVariant agora;
        for (const db::ColumnValue& v : linha)
          if (v.name.compare(coluna, Qt::CaseInsensitive) == 0) agora = v.value;
        recusa(QStringLiteral("UPDATE [%1] SET [%2] = ?").arg(t->name, coluna), {otherThan(t->column(coluna)->type, agora)});
      }
      QStringList desfaz;
      for (const auto& [coluna, valor] : amostra)
        desfaz << (t->column(coluna)->type == ColumnType::Bool ? QStringLiteral("[%1] = FALSE") : QStringLiteral("[%1] = NULL")).arg(coluna);
      if (!desfaz.isEmpty()) recusa(QStringLiteral("UPDATE [%1] SET %2").arg(t->name, desfaz.join(QStringLiteral(", "))));
      // An empty guarded amount and 0 are one amount: filled with 0 and
      // emptied again, the row takes both.
      for (const QString& coluna : guardadas) {
        if (t->column(coluna)->type != ColumnType::Money) continue;
        const auto v = std::find_if(linha.begin(), linha.end(),
                                    [&](const db::ColumnValue& c) { return c.name.compare(coluna, Qt::CaseInsensitive) == 0; });
        if (v != linha.end() && !db::isNull(v->value)) continue;
        for (const QVariant& valor : {QVariant::fromValue(db::Money()), QVariant()}) {
          try {
            of(*t).execute(QStringLiteral("UPDATE [%1] SET [%2] = ?").arg(t->name, coluna), {valor});
          } catch (const db::DbError& e) {
            ADD_FAILURE() << coluna.toStdString() << " set to " << (valor.isNull() ? "NULL" : "0") << ": "
                          << e.description().toStdString();
          }
        }
        ++vazias;
      }
    };
    if (parte) {
      // A row kept in part (its sample, not final by the rule).
      SCOPED_TRACE("kept in part");
      empty(*t);
      const db::ColumnValues linha = aRow(*t, {}, 1, parte->sample);
      insert(of(*t), *t, linha);
      mantida(linha, parte->guarded, parte->sample);
    }
    if (t->finalRule.condition.isEmpty() && !dono) continue;
    empty(*t);
    const db::TableDef* d = dono ? db::schema().find(t->catalog, dono->table) : nullptr;
    if (dono) {
      ASSERT_NE(d, nullptr) << "an owner no area declares";
      empty(*d);
    }
    // A row of a final owner names it: the owner's sample values where it
    // gives them, values of their own type otherwise.
    std::vector<std::pair<QString, QVariant>> dada = t->finalRule.sample;
    if (dono)
      for (const auto& [minha, dele] : dono->columns) {
        QVariant v = valueOf(t->column(minha)->type, 1);
        for (const auto& [coluna, valor] : dono->sample)
          if (coluna.compare(dele, Qt::CaseInsensitive) == 0) v = valor;
        dada.push_back({minha, v});
      }
    const db::ColumnValues linha = aRow(*t, {}, 1, dada);
    if (dono) {
      // The row's owner, which the row names: it holds the row's values in
      // the columns that name it, and is not final yet.
      std::vector<std::pair<QString, QVariant>> deles;
      for (const auto& [minha, dele] : dono->columns)
        for (const db::ColumnValue& v : linha)
          if (v.name.compare(minha, Qt::CaseInsensitive) == 0) deles.push_back({dele, v.value});
      insert(of(*d), *d, aRow(*d, {}, 1, deles));
    }
    // The rows the row names by its sample's values are there.
    for (const db::TableDef* u : db::schema().tables())
      for (const db::Naming& m : u->namedBy) {
        if (m.catalog.compare(t->catalog, Qt::CaseInsensitive) != 0 || m.table.compare(t->name, Qt::CaseInsensitive) != 0) continue;
        std::vector<std::pair<QString, QVariant>> deles;
        QStringList onde;
        db::Params valores;
        for (const auto& [minha, dele] : m.columns)
          for (const db::ColumnValue& v : linha)
            if (v.name.compare(minha, Qt::CaseInsensitive) == 0 && !db::isNull(v.value) && !db::toText(v.value).isEmpty()) {
              deles.push_back({dele, v.value});
              onde << QStringLiteral("[%1] = ?").arg(dele);
              valores << v.value;
            }
        if (deles.size() != m.columns.size()) continue;
        if (db::toInteger(of(*u).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(u->name, onde.join(QStringLiteral(" AND "))),
                                        valores)) == 0)
          insert(of(*u), *u, aRow(*u, {}, 1, deles));
      }
    insert(of(*t), *t, linha);
    if (dono && !dono->sample.empty()) {
      // The owner made final once the row is in.
      QStringList poe;
      db::Params valores;
      for (const auto& [coluna, valor] : dono->sample) {
        poe << QStringLiteral("[%1] = ?").arg(coluna);
        valores << valor;
      }
      of(*d).execute(QStringLiteral("UPDATE [%1] SET %2").arg(d->name, poe.join(QStringLiteral(", "))), valores);
    }
    mantida(linha, t->finalRule.guarded, t->finalRule.sample);
    // No row is added under a final owner.
    if (dono) {
      std::vector<std::pair<QString, QVariant>> mesmodono;
      for (const auto& [minha, dele] : dono->columns)
        for (const db::ColumnValue& v : linha)
          if (v.name.compare(minha, Qt::CaseInsensitive) == 0) mesmodono.push_back({minha, v.value});
      try {
        insert(of(*t), *t, aRow(*t, {}, 2, mesmodono));
        ADD_FAILURE() << "a row added under a final owner";
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.finalRow() || e.duplicateKey()) << e.description().toStdString();
      }
    }
    {
      db::Transaction tx(database());
      db::NamedUndo undo(database(), QStringLiteral("teste: exclusão de linha final"));
      of(*t).execute(QStringLiteral("DELETE FROM [%1]").arg(t->name));
      tx.commit();
    }
    EXPECT_EQ(of(*t).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t->name)).toInt(), 0);
    const db::TableDef log = db::deletionsTable(backend(), t->catalog);
    EXPECT_EQ(database()
                  .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = ? AND desfazer = ?")
                                    .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                                {t->name.toLower(), QStringLiteral("teste: exclusão de linha final")})
                  .values.at(0)
                  .toInt(),
              1);
  }
  RecordProperty("tables", tabelas);
  RecordProperty("empty guarded amounts", vazias);
  EXPECT_GT(vazias, 0);
}

// Every row another table names, as the schema declares it: while a row of
// the naming table holds its values the database refuses its deletion, in
// the house's words, and the deletion's own check names the naming table;
// with another station holding the naming write (on the server), the check
// waits for it and finds the row named. Once nothing names it, it goes.
TEST_F(RegrasDaCasa, EveryNamedRowIsKeptWhileARowNamesIt) {
  int nomes = 0;
  for (const db::TableDef* t : db::schema().tables()) {
    for (const db::Naming* n : t->keepingNames()) {
      const db::TableDef* outra = db::schema().find(n->catalog, n->table);
      SCOPED_TRACE((t->catalog + u'.' + t->name + QStringLiteral(" named by ") + n->catalog + u'.' + n->table).toStdString());
      ASSERT_NE(outra, nullptr) << "a naming table nobody declares";
      ++nomes;
      empty(*outra);
      empty(*t);
      // The named row, and the values a naming row holds of it.
      std::vector<std::pair<QString, QVariant>> dele, nomeia;
      db::ColumnValues chave;
      for (const auto& [theirs, mine] : n->columns) {
        const db::ColumnDef* c = t->column(mine);
        const db::ColumnDef* d = outra->column(theirs);
        ASSERT_TRUE(c && d) << "a column the declaration names is missing";
        const QVariant v = valueOf(c->type, 3);
        dele.push_back({mine, v});
        nomeia.push_back({theirs, d->type == c->type ? v : QVariant(db::toText(v))});
        chave.push_back({mine, v});
      }
      insert(of(*t), *t, aRow(*t, {}, 1, dele));
      QString achada;
      EXPECT_TRUE(testsupport::segurando(
          testDatabase(), {keyOf(outra->catalog), keyOf(t->catalog)},
          [&](db::ConnectionSet& estacao) { insert(estacao.get(keyOf(outra->catalog)), *outra, aRow(*outra, {}, 1, nomeia)); },
          [&] {
            db::Transaction tx(database());
            achada = db::namingsOf(database(), t->catalog, t->name, chave).join(u',');
            tx.commit();
          }));
      EXPECT_EQ(achada.toLower(), n->table.toLower());
      try {
        of(*t).execute(QStringLiteral("DELETE FROM [%1]").arg(t->name));
        ADD_FAILURE() << "the named row was deleted";
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.namedRow()) << e.description().toStdString();
        EXPECT_EQ(e.description(), db::namedRowRefusal(*t, outra->name));
      }
      empty(*outra);
      of(*t).execute(QStringLiteral("DELETE FROM [%1]").arg(t->name));
      EXPECT_EQ(of(*t).query(QStringLiteral("SELECT 1 FROM [%1]").arg(t->name)).count(), 0);
    }
  }
  EXPECT_GE(nomes, 10);
  RecordProperty("namings", nomes);
}
