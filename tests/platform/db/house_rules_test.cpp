// The rules the layer holds for every road: a key's turn among stations,
// a lost race told in the house's words, rows stored twice merged when
// their key becomes unique, and final rows kept but under a named undo.

#include <gtest/gtest.h>

#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/named_undo.h"
#include "platform/db/record_set.h"
#include "platform/db/row_version.h"
#include "support/held_lock.h"
#include "support/refused_writes.h"
#include "support/test_database.h"

using db::ColumnType;
using db::RowClaim;
using testsupport::DbTest;

namespace {

const QString kFichas = QStringLiteral("FICHAS");

void declaraFichas(db::Schema& s) {
  s.table(QStringLiteral("mestre1"), kFichas)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("codigo"), ColumnType::Text, 5)
      .col(QStringLiteral("contato"), ColumnType::Text, 40)
      .unique({QStringLiteral("codigo")})
      .versioned();
}

void declaraTitulos(db::Schema& s) {
  s.table(QStringLiteral("mestre1"), QStringLiteral("TITULOS"))
      .col(QStringLiteral("codigo"), ColumnType::Text, 10)
      .col(QStringLiteral("valor"), ColumnType::Money)
      .col(QStringLiteral("pago"), ColumnType::Bool)
      .col(QStringLiteral("observacao"), ColumnType::Text, 40)
      .key({QStringLiteral("codigo")})
      .finalWhen(QStringLiteral("[PAGO] = TRUE"), {QStringLiteral("valor"), QStringLiteral("codigo")},
                 {{QStringLiteral("pago"), true}});
}

class Regras : public DbTest {
 protected:
  const db::Connection& bnc() { return key(QStringLiteral("BNC")); }
  int conta(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"), const db::Params& p = {}) {
    return bnc().scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE %2").arg(tabela, onde), p).toInt();
  }
};

// A station saving a key no row holds waits for another station saving the
// same key, then finds its row: one row, the second told it was created
// meanwhile. Through a claim, and through the layer's insert-if-absent.
TEST_F(Regras, ASecondStationSavingTheSameNewKeyWaitsAndFindsTheRow) {
  if (backend() != db::Backend::Postgres) GTEST_SKIP() << "two stations need the server";
  install(declaraFichas);
  const std::unique_ptr<db::ConnectionSet> outra = testsupport::outraestacao(testDatabase(), {QStringLiteral("BNC")});
  const db::Connection& dela = outra->get(QStringLiteral("BNC"));
  const auto observador = testDatabase().connect();
  for (const bool porclaim : {true, false}) {
    SCOPED_TRACE(porclaim ? "claim" : "insert if absent");
    bnc().execute(QStringLiteral("DELETE FROM FICHAS"));
    const db::SqlCondition chave{QStringLiteral("codigo = ?"), {QStringLiteral("A1")}};
    RowClaim minha;
    bool inseriu = true;
    {
      db::Transaction aberta(dela.database());
      ASSERT_TRUE(db::claimRow(dela, kFichas, chave, db::LoadedRow{}).free());
      dela.execute(QStringLiteral("INSERT INTO FICHAS (codigo, contato) VALUES ('a1', 'ESTACAO2')"));
      testsupport::SegundaEstacao eu([&] {
        db::Transaction tx(bnc().database());
        if (porclaim) {
          minha = db::claimRow(bnc(), kFichas, chave, db::LoadedRow{});
          if (minha.free()) bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, contato) VALUES ('A1', 'ESTACAO1')"));
        } else {
          inseriu = db::insertIfAbsent(bnc(), kFichas, chave,
                                       {{QStringLiteral("codigo"), QStringLiteral("A1")}, {QStringLiteral("contato"), QStringLiteral("ESTACAO1")}});
        }
        tx.commit();
      });
      EXPECT_TRUE(eu.esperabloqueio(*observador));
      aberta.commit();
      eu.termina();
    }
    if (porclaim)
      EXPECT_EQ(minha.state, RowClaim::State::Changed);
    else
      EXPECT_FALSE(inseriu);
    EXPECT_EQ(conta(kFichas), 1);
    EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT contato FROM FICHAS"))), QStringLiteral("ESTACAO2"));
  }
}

// A look-up that inserts when it finds nothing holds only a key the table
// declares: looked up by other columns, or in a table whose rows repeat,
// it is refused, naming the table and the columns, and writes nothing.
TEST_F(Regras, ALookUpThatInsertsHoldsOnlyADeclaredKey) {
  install([](db::Schema& s) {
    declaraFichas(s);
    declaraTitulos(s);
    s.table(QStringLiteral("mestre1"), QStringLiteral("ANOTACOES"))
        .col(QStringLiteral("codigo"), ColumnType::Text, 5)
        .repeats(QStringLiteral("a log"))
        .versioned();
  });
  const struct {
    const char* tabela;
    const char* onde;
    bool chave;
  } casos[] = {
      {"FICHAS", "codigo = ?", true},
      {"fichas", "[CODIGO] = ?", true},
      {"TITULOS", "codigo = ?", true},
      {"ANOTACOES", "[__chave] = ?", true},
      {"FICHAS", "contato = ?", false},
      {"FICHAS", "codigo = ? AND contato = ?", false},
      {"FICHAS", "COALESCE(codigo, '') = ?", false},
      {"TITULOS", "codigo = ? AND pago = ?", false},
      {"ANOTACOES", "codigo = ?", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.onde);
    const QString tabela = QString::fromLatin1(c.tabela), onde = QString::fromLatin1(c.onde);
    const db::Params valores(onde.count(u'?'), QStringLiteral("A1"));
    const db::SqlCondition chave{onde, valores};
    db::Transaction tx(database());
    if (c.chave) {
      EXPECT_NO_THROW(db::holdsLookedUpKey(bnc(), tabela, chave));
      continue;
    }
    try {
      db::insertIfAbsent(bnc(), tabela, chave, {{QStringLiteral("codigo"), QStringLiteral("A1")}});
      ADD_FAILURE() << "inserted";
    } catch (const db::DbError& e) {
      EXPECT_EQ(e.number(), db::err::CommandError);
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(tabela, Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(conta(tabela), 0);
  }
}

// A claim locks what it finds until its transaction ends: outside one it
// is refused instead of locking nothing.
TEST_F(Regras, AClaimOutsideATransactionIsRefused) {
  install(declaraFichas);
  EXPECT_THROW(db::claimRow(bnc(), kFichas, {QStringLiteral("codigo = ?"), {QStringLiteral("A1")}}, db::LoadedRow{}), db::DbError);
  EXPECT_THROW(db::NamedUndo(database(), QStringLiteral("teste")), db::DbError);
}

// A second row of a unique key is refused by the database itself, in the
// house's words naming the table and the key, never the driver's.
TEST_F(Regras, ASecondRowOfAKeyIsToldInPortuguese) {
  install(declaraFichas);
  bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('A1')"));
  try {
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('a1')"));
    FAIL() << "a second row of one key was written";
  } catch (const db::DbError& e) {
    EXPECT_TRUE(e.duplicateKey());
    EXPECT_EQ(e.number(), db::err::IntegrityViolation);
    EXPECT_TRUE(e.description().startsWith(QStringLiteral("Já existe em FICHAS um registro com esta chave"))) << e.description().toStdString();
    EXPECT_TRUE(e.description().contains(QStringLiteral("codigo"))) << e.description().toStdString();
    for (const char* ingles : {"duplicate", "UNIQUE", "constraint"})
      EXPECT_FALSE(e.description().contains(QLatin1String(ingles), Qt::CaseInsensitive)) << e.description().toStdString();
  }
  EXPECT_EQ(conta(kFichas), 1);
}

// Every failure the database reports is told in the house's words, by its
// kind, naming the table and the column where they are known, and never
// in the server's or the driver's text (kept for the log alone).
TEST_F(Regras, EachFailureTheDatabaseReportsIsToldInPortugueseNamingWhatFailed) {
  install([](db::Schema& s) {
    declaraFichas(s);
    s.table(QStringLiteral("mestre1"), QStringLiteral("Pedidos Antigos"))
        .col(QStringLiteral("Numero"), ColumnType::Int32)
        .col(QStringLiteral("Cliente"), ColumnType::Text, 10)
        .notNull()
        .col(QStringLiteral("Emissao"), ColumnType::Date);
  });
  const bool servidor = backend() == db::Backend::Postgres;
  const struct {
    const char* sql;
    const char* told;    // the start of the description
    const char* names;   // what it names besides, "" for nothing
    bool serverOnly;     // the embedded database does not check it
  } cases[] = {
      {"INSERT INTO [Pedidos Antigos] (Numero) VALUES (1)", "Falta o valor de Cliente em Pedidos Antigos", "Nada foi gravado.",
       false},
      {"INSERT INTO [Pedidos Antigos] (Numero, Cliente) VALUES (99999999999, 'A')", "Um número está fora dos limites",
       "Pedidos Antigos", true},
      {"INSERT INTO [Pedidos Antigos] (Numero, Cliente, Emissao) VALUES (1, 'A', '31/02/2024')", "Um valor em Pedidos Antigos "
       "não é uma data ou um número válido", "", true},
      {"INSERT INTO [Pedidos Antigos] (Numero, Cliente, obs) VALUES (1, 'A', 'x')", "A coluna obs não existe em Pedidos Antigos",
       "Nada foi gravado.", false},
      {"SELECT Numero, obs FROM [Pedidos Antigos]", "A coluna obs não existe", "A consulta não foi feita.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    if (c.serverOnly && !servidor) continue;
    try {
      bnc().execute(QString::fromUtf8(c.sql));
      ADD_FAILURE() << "the database took it";
    } catch (const db::DbError& e) {
      const QString d = e.description();
      EXPECT_TRUE(d.startsWith(QString::fromUtf8(c.told))) << d.toStdString();
      EXPECT_TRUE(d.contains(QString::fromUtf8(c.names))) << d.toStdString();
      EXPECT_FALSE(e.serverText().isEmpty());
      for (const char* ingles : {"ERROR", "column", "relation", "null value", "out of range", "invalid", "no such", "has no",
                                 "constraint", "does not"})
        EXPECT_FALSE(d.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << d.toStdString();
    }
  }
  // A text longer than its column, as the server reports it of a column
  // of a fixed length.
  const QString longo = db::failureTextPostgres(QStringLiteral("22001"), QStringLiteral("ERROR:  value too long for type character varying(10)"),
                                                QStringLiteral("UPDATE \"mestre1\".\"pedidos antigos\" SET \"cliente\" = $1"));
  EXPECT_EQ(longo, QStringLiteral("Um texto é mais longo do que cabe na sua coluna em Pedidos Antigos, que admite até 10 caracteres. "
                                  "Nada foi gravado. Encurte o texto e grave de novo."));
  // A trigger of someone else's refusing the write, in a server's words.
  testsupport::recusaescrita(database(), QStringLiteral("mestre1"), kFichas, {QStringLiteral("INSERT")},
                             QStringLiteral("ERROR:  permission denied for table fichas"));
  try {
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('B1')"));
    ADD_FAILURE() << "the trigger let it pass";
  } catch (const db::DbError& e) {
    EXPECT_FALSE(e.finalRow());
    EXPECT_EQ(e.description(), QStringLiteral("O banco de dados recusou a gravação de FICHAS por uma regra própria (gatilho). Nada "
                                              "foi gravado."));
    EXPECT_TRUE(e.serverText().contains(QLatin1String("permission denied"))) << e.serverText().toStdString();
  }
  // An embedded database that can only be read (here held so by the
  // connection, as a file the user may not write is) is named so, with its
  // file.
  if (servidor) return;
  database().executeNative(QStringLiteral("PRAGMA query_only = 1"));
  try {
    bnc().execute(QStringLiteral("INSERT INTO [Pedidos Antigos] (Numero, Cliente) VALUES (1, 'A')"));
    ADD_FAILURE() << "a read-only database took it";
  } catch (const db::DbError& e) {
    EXPECT_EQ(e.description(), QStringLiteral("O arquivo do banco de dados (mestre1.db) é somente leitura: o usuário deste "
                                              "computador não tem permissão de gravar nele ou na pasta de dados, ou ele está "
                                              "numa mídia só de leitura. Nada foi gravado. Dê permissão de gravação à pasta de "
                                              "dados e aos seus arquivos e tente de novo."));
  }
  database().executeNative(QStringLiteral("PRAGMA query_only = 0"));
}

// The server lists a key's values joined by ", ", which a text value may
// hold too: each column is still named with its own value, told apart by
// the column's type or by the values the save gave; where neither tells,
// the columns are named without values rather than paired wrongly.
TEST_F(Regras, ADuplicateKeyNamesEachColumnWithItsOwnValue) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("PARES"))
        .col(QStringLiteral("numero"), ColumnType::Int32)
        .col(QStringLiteral("nome"), ColumnType::Text, 40)
        .col(QStringLiteral("apelido"), ColumnType::Text, 40)
        .unique({QStringLiteral("numero"), QStringLiteral("nome"), QStringLiteral("apelido")});
  });
  if (backend() == db::Backend::Postgres) {
    const struct {
      int numero;
      const char *nome, *apelido, *dito;
    } casos[] = {
        {5, "SILVA, JOAO", "ZE", "(numero = 5; nome = SILVA, JOAO; apelido = ZE)"},
        {6, "A, B", "C, D", "(numero = 6; nome = A, B; apelido = C, D)"},
        {7, "X", "Y", "(numero = 7, nome = X, apelido = Y)"},
    };
    for (const auto& c : casos) {
      const db::Params p{c.numero, QString::fromUtf8(c.nome), QString::fromUtf8(c.apelido)};
      bnc().execute(QStringLiteral("INSERT INTO PARES (numero, nome, apelido) VALUES (?, ?, ?)"), p);
      try {
        bnc().execute(QStringLiteral("INSERT INTO PARES (numero, nome, apelido) VALUES (?, ?, ?)"), p);
        ADD_FAILURE() << "a second row of one key was written";
      } catch (const db::DbError& e) {
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.dito))) << e.description().toStdString();
      }
    }
  }
  // Two text columns and no value of the save to tell how: no values.
  const db::HouseRefusal r = db::houseRefusalPostgres(
      QStringLiteral("23505"), QStringLiteral("duplicate key value violates unique constraint \"pares unico numero nome apelido\"\n"
                                              "DETAIL:  Key (numero, nome, apelido)=(8, A, B, C) already exists."));
  EXPECT_TRUE(r.text.contains(QStringLiteral("(numero, nome, apelido)"))) << r.text.toStdString();
}

// Rows an earlier version stored twice under a key now declared unique are
// merged when the index is made: the newest kept, each child re-pointed to
// it; rows with no key are no twins. A second start changes nothing.
TEST_F(Regras, RowsStoredTwiceBecomeOneWhenTheirKeyBecomesUnique) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), kFichas)
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("codigo"), ColumnType::Text, 5)
        .col(QStringLiteral("contato"), ColumnType::Text, 40);
    s.table(QStringLiteral("mestre1"), QStringLiteral("ITENS"))
        .col(QStringLiteral("ficha"), ColumnType::Int32)
        .col(QStringLiteral("item"), ColumnType::Text, 10);
  });
  for (const char* linha : {"'A1', 'velho'", "'a1', 'novo'", "'B2', 'so'", "NULL, 'x'", "NULL, 'y'"})
    bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo, contato) VALUES (%1)").arg(QLatin1String(linha)));
  bnc().execute(QStringLiteral("INSERT INTO ITENS (ficha, item) VALUES (1, 'do velho'), (2, 'do novo'), (3, 'do B2')"));
  db::Schema& s = db::schema();
  s.table(QStringLiteral("mestre1"), kFichas)
      .col(QStringLiteral("id"), ColumnType::Identity)
      .col(QStringLiteral("codigo"), ColumnType::Text, 5)
      .col(QStringLiteral("contato"), ColumnType::Text, 40)
      .unique({QStringLiteral("codigo")})
      .twins({db::Twins::Keep::Newest, {{QStringLiteral("mestre1"), QStringLiteral("ITENS"), QStringLiteral("ficha"), QStringLiteral("id")}}, {}});
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), {s.find(QStringLiteral("mestre1"), kFichas)});
    EXPECT_EQ(conta(kFichas), 4);
    EXPECT_EQ(db::toText(bnc().scalar(QStringLiteral("SELECT contato FROM FICHAS WHERE codigo = 'A1'"))), QStringLiteral("novo"));
    EXPECT_EQ(conta(QStringLiteral("ITENS"), QStringLiteral("ficha = 2")), 2);
    EXPECT_EQ(conta(QStringLiteral("ITENS"), QStringLiteral("ficha = 3")), 1);
  }
  EXPECT_THROW(bnc().execute(QStringLiteral("INSERT INTO FICHAS (codigo) VALUES ('B2')")), db::DbError);
}

// A final row (here: paid) is neither deleted nor rewritten in its amount,
// its key or its paid state; other columns it may change. A named undo lets
// its removal through, recorded under the undo's name, for as long as it
// stands.
TEST_F(Regras, AFinalRowIsKeptButUnderANamedUndo) {
  install(declaraTitulos);
  const QString tabela = QStringLiteral("TITULOS");
  bnc().execute(QStringLiteral("INSERT INTO TITULOS (codigo, valor, pago) VALUES ('000100/1', 50, TRUE), ('000100/2', 30, FALSE)"));
  const auto recusa = [&](const QString& sql) {
    try {
      bnc().execute(sql);
      ADD_FAILURE() << "written: " << sql.toStdString();
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
      EXPECT_EQ(e.number(), db::err::IntegrityViolation);
      EXPECT_TRUE(e.description().startsWith(QStringLiteral("Esta linha de TITULOS já está paga"))) << e.description().toStdString();
    }
  };
  recusa(QStringLiteral("DELETE FROM TITULOS"));
  recusa(QStringLiteral("UPDATE TITULOS SET valor = 10 WHERE codigo = '000100/1'"));
  recusa(QStringLiteral("UPDATE TITULOS SET pago = FALSE"));
  recusa(QStringLiteral("UPDATE TITULOS SET codigo = '000100/9' WHERE pago = TRUE"));
  bnc().execute(QStringLiteral("UPDATE TITULOS SET observacao = 'visto', valor = valor"));
  bnc().execute(QStringLiteral("UPDATE TITULOS SET valor = 35 WHERE codigo = '000100/2'"));
  EXPECT_EQ(conta(tabela), 2);
  EXPECT_EQ(conta(tabela, QStringLiteral("observacao = 'visto'")), 2);
  EXPECT_EQ(db::toMoney(bnc().scalar(QStringLiteral("SELECT valor FROM TITULOS WHERE codigo = '000100/1'"))), db::Money::fromUnits(50));

  {
    db::connections().setWriter(QStringLiteral("ANA em ESTACAO1"));
    db::Transaction tx(database());
    {
      db::NamedUndo desfazer(database(), QStringLiteral("exclusão do cliente"));
      bnc().execute(QStringLiteral("UPDATE TITULOS SET valor = 40 WHERE codigo = '000100/1'"));
      bnc().execute(QStringLiteral("DELETE FROM TITULOS WHERE codigo = '000100/1'"));
    }
    bnc().execute(QStringLiteral("INSERT INTO TITULOS (codigo, valor, pago) VALUES ('000200/1', 10, TRUE)"));
    recusa(QStringLiteral("DELETE FROM TITULOS WHERE codigo = '000200/1'"));
    tx.commit();
    db::connections().setWriter(QString());
  }
  EXPECT_EQ(conta(tabela), 2);
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  const db::Rows r = database().selectNative(
      QStringLiteral("SELECT chave, escritor, desfazer, alterada FROM %1.%2 WHERE tabela = 'titulos' ORDER BY alterada DESC")
          .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)));
  ASSERT_EQ(r.rowCount, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(db::toText(r.values.at(size_t(i) * 4)), QStringLiteral("000100/1"));
    EXPECT_EQ(db::toText(r.values.at(size_t(i) * 4 + 1)), QStringLiteral("ANA em ESTACAO1"));
    EXPECT_EQ(db::toText(r.values.at(size_t(i) * 4 + 2)), QStringLiteral("exclusão do cliente"));
    EXPECT_EQ(db::toFlag(r.values.at(size_t(i) * 4 + 3)), i == 0);
  }
  // Once its transaction is over, an undo lets nothing through.
  recusa(QStringLiteral("DELETE FROM TITULOS WHERE codigo = '000200/1'"));
}

}  // namespace

// Lines final while their document is (a note's lines while the authority
// holds it): a line of an authorised document is neither deleted, nor
// rewritten in a kept column, nor moved to another document; no line is
// added under it or moved into it; the lines of a document not authorised
// stay free. Under a named undo they go, each recorded.
TEST_F(Regras, ALineIsFinalWhileItsDocumentIs) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("DOCUMENTOS"))
        .col(QStringLiteral("numero"), ColumnType::Text, 10)
        .col(QStringLiteral("empresa"), ColumnType::Text, 20)
        .col(QStringLiteral("protocolo"), ColumnType::Text, 20);
    s.table(QStringLiteral("mestre1"), QStringLiteral("LINHAS"))
        .col(QStringLiteral("id"), ColumnType::Identity)
        .col(QStringLiteral("documento"), ColumnType::Text, 10)
        .col(QStringLiteral("empresa"), ColumnType::Text, 20)
        .col(QStringLiteral("produto"), ColumnType::Text, 10)
        .col(QStringLiteral("quantidade"), ColumnType::Int32)
        .col(QStringLiteral("obs"), ColumnType::Text, 20)
        .finalWithOwner({QStringLiteral("DOCUMENTOS"),
                         {{QStringLiteral("documento"), QStringLiteral("numero")}, {QStringLiteral("empresa"), QStringLiteral("empresa")}},
                         QStringLiteral("[protocolo] IS NOT NULL"),
                         {{QStringLiteral("protocolo"), QStringLiteral("P1")}},
                         {QStringLiteral("empresa")}},
                        {QStringLiteral("documento"), QStringLiteral("empresa"), QStringLiteral("produto"), QStringLiteral("quantidade")});
  });
  // Document 1 of company A is authorised once its lines are written, and
  // so is 3 without a company (NULL); 1 without a company and 2 of A are not.
  bnc().execute(QStringLiteral("INSERT INTO DOCUMENTOS (numero, empresa) VALUES ('1', 'A'), ('1', NULL), ('2', 'A'), ('3', NULL)"));
  bnc().execute(QStringLiteral("INSERT INTO LINHAS (documento, empresa, produto, quantidade) VALUES ('1', 'A', '10001', 1), "
                               "('1', NULL, '10001', 1), ('2', 'A', '10001', 1), ('3', NULL, '10001', 1)"));
  bnc().execute(QStringLiteral("UPDATE DOCUMENTOS SET protocolo = 'P1' WHERE (numero = '1' AND empresa = 'A') OR "
                               "(numero = '3' AND empresa IS NULL)"));
  const auto recusa = [&](const QString& sql) {
    try {
      bnc().execute(sql);
      ADD_FAILURE() << "written: " << sql.toStdString();
    } catch (const db::DbError& e) {
      EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
    }
  };
  recusa(QStringLiteral("DELETE FROM LINHAS WHERE documento = '1' AND empresa = 'A'"));
  recusa(QStringLiteral("UPDATE LINHAS SET quantidade = 5 WHERE empresa = 'A' AND documento = '1'"));
  recusa(QStringLiteral("UPDATE LINHAS SET documento = '2' WHERE empresa = 'A' AND documento = '1'"));
  recusa(QStringLiteral("INSERT INTO LINHAS (documento, empresa, produto, quantidade) VALUES ('1', 'A', '20002', 5)"));
  recusa(QStringLiteral("UPDATE LINHAS SET documento = '1' WHERE empresa = 'A' AND documento = '2'"));
  // Rewritten where it stays, under a document kept without a company, or
  // with the rest of a statement that leaves other lines free.
  recusa(QStringLiteral("UPDATE LINHAS SET produto = '20002' WHERE documento = '3'"));
  recusa(QStringLiteral("UPDATE LINHAS SET quantidade = quantidade + 1 WHERE documento IN ('1', '2')"));
  recusa(QStringLiteral("UPDATE LINHAS SET empresa = NULL WHERE documento = '1' AND empresa = 'A'"));
  // What the document does not hold stays free, and so do the other documents' lines.
  bnc().execute(QStringLiteral("UPDATE LINHAS SET obs = 'visto'"));
  bnc().execute(QStringLiteral("UPDATE LINHAS SET quantidade = 3 WHERE (empresa IS NULL AND documento = '1') OR documento = '2'"));
  bnc().execute(QStringLiteral("INSERT INTO LINHAS (documento, empresa, produto, quantidade) VALUES ('2', 'A', '20002', 5)"));
  bnc().execute(QStringLiteral("DELETE FROM LINHAS WHERE empresa IS NULL AND documento = '1'"));
  EXPECT_EQ(conta(QStringLiteral("LINHAS"), QStringLiteral("documento IN ('1', '3') AND quantidade = 1 AND produto = '10001'")), 2);
  {
    db::Transaction tx(database());
    db::NamedUndo desfazer(database(), QStringLiteral("correção da nota"));
    bnc().execute(QStringLiteral("DELETE FROM LINHAS WHERE documento = '1'"));
    bnc().execute(QStringLiteral("INSERT INTO LINHAS (documento, empresa, produto, quantidade) VALUES ('1', 'A', '20002', 5)"));
    tx.commit();
  }
  EXPECT_EQ(conta(QStringLiteral("LINHAS"), QStringLiteral("documento = '1' AND produto = '20002' AND quantidade = 5")), 1);
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  EXPECT_EQ(db::toInteger(database()
                              .selectNative(QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE tabela = 'linhas' AND desfazer = ?")
                                                .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)),
                                            {QStringLiteral("correção da nota")})
                              .values.at(0)),
            2);
  // The document no longer authorised: its lines are free again.
  bnc().execute(QStringLiteral("UPDATE DOCUMENTOS SET protocolo = NULL"));
  bnc().execute(QStringLiteral("DELETE FROM LINHAS"));
  EXPECT_EQ(conta(QStringLiteral("LINHAS")), 0);
}

// Rows kept in part before they are final (a title paid in part): neither
// deleted, nor rewritten in what the part keeps, nor left neither kept nor
// final; what the part does not keep stays free, a paid row keeps what the
// final rule keeps, and a row kept in part becomes final as it is. Under a
// named undo the part goes too, recorded.
TEST_F(Regras, ARowKeptInPartKeepsItsPartUntilItIsFinal) {
  install([](db::Schema& s) {
    s.table(QStringLiteral("mestre1"), QStringLiteral("PARCELAS"))
        .col(QStringLiteral("codigo"), ColumnType::Text, 10)
        .col(QStringLiteral("valor"), ColumnType::Money)
        .col(QStringLiteral("desconto"), ColumnType::Money)
        .col(QStringLiteral("recebido"), ColumnType::Money)
        .col(QStringLiteral("pago"), ColumnType::Bool)
        .col(QStringLiteral("datapagamento"), ColumnType::DateTime)
        .key({QStringLiteral("codigo")})
        .finalWhen(QStringLiteral("[pago] = TRUE"), {QStringLiteral("codigo"), QStringLiteral("valor"), QStringLiteral("desconto")},
                   {{QStringLiteral("pago"), true}})
        .finalInPartWhen(QStringLiteral("[datapagamento] IS NOT NULL"),
                         {QStringLiteral("codigo"), QStringLiteral("recebido"), QStringLiteral("datapagamento")},
                         {{QStringLiteral("datapagamento"), QDateTime(QDate(2026, 3, 2), QTime(0, 0))}});
  });
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("PARCELAS"));
  ASSERT_TRUE(t && t->hasFinalRows());
  // P paid in part, A open, Q paid.
  bnc().execute(QStringLiteral("INSERT INTO PARCELAS (codigo, valor, desconto, recebido, pago, datapagamento) VALUES "
                               "('P', 100, 0, 30, FALSE, ?), ('A', 70, 0, 0, FALSE, NULL), ('Q', 50, 0, 50, TRUE, ?)"),
                {QDateTime(QDate(2026, 3, 2), QTime(0, 0)), QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
  const auto recusa = [&](const char* sql) {
    EXPECT_THROW(
        try { bnc().execute(QString::fromUtf8(sql)); } catch (const db::DbError& e) {
          EXPECT_TRUE(e.finalRow()) << e.description().toStdString();
          throw;
        },
        db::DbError)
        << sql;
  };
  recusa("DELETE FROM PARCELAS WHERE codigo = 'P'");
  recusa("UPDATE PARCELAS SET recebido = 20 WHERE codigo = 'P'");
  recusa("UPDATE PARCELAS SET datapagamento = NULL WHERE codigo = 'P'");
  recusa("UPDATE PARCELAS SET codigo = 'P2' WHERE codigo = 'P'");
  // The paid row keeps its amounts; made paid in part again, it is no longer final.
  recusa("UPDATE PARCELAS SET desconto = 5 WHERE codigo = 'Q'");
  recusa("UPDATE PARCELAS SET pago = FALSE WHERE codigo = 'Q'");
  recusa("DELETE FROM PARCELAS WHERE codigo = 'Q'");
  // What the part keeps not: the amounts owed of a row paid in part, and an open row whole.
  bnc().execute(QStringLiteral("UPDATE PARCELAS SET desconto = 10, valor = 90 WHERE codigo = 'P'"));
  bnc().execute(QStringLiteral("UPDATE PARCELAS SET valor = 60, recebido = 5 WHERE codigo = 'A'"));
  bnc().execute(QStringLiteral("DELETE FROM PARCELAS WHERE codigo = 'A'"));
  // Paid in full as it stands: final from then on.
  bnc().execute(QStringLiteral("UPDATE PARCELAS SET pago = TRUE WHERE codigo = 'P'"));
  recusa("UPDATE PARCELAS SET desconto = 0 WHERE codigo = 'P'");
  EXPECT_EQ(conta(QStringLiteral("PARCELAS"), QStringLiteral("codigo = 'P' AND desconto = 10 AND recebido = 30 AND pago = TRUE")), 1);
  {
    db::Transaction tx(database());
    db::NamedUndo desfazer(database(), QStringLiteral("pagamento desfeito"));
    bnc().execute(QStringLiteral("UPDATE PARCELAS SET pago = FALSE, recebido = 0, datapagamento = NULL"));
    tx.commit();
  }
  bnc().execute(QStringLiteral("DELETE FROM PARCELAS"));
  EXPECT_EQ(conta(QStringLiteral("PARCELAS")), 0);
  // Both rows rewritten under the undo, each recorded.
  const db::TableDef log = db::deletionsTable(backend(), QStringLiteral("mestre1"));
  EXPECT_EQ(database()
                .selectNative(QStringLiteral("SELECT chave FROM %1.%2 WHERE tabela = 'parcelas' AND desfazer = 'pagamento desfeito' "
                                             "ORDER BY chave")
                                  .arg(db::quoteIdentifier(log.catalog), db::quoteIdentifier(log.name)))
                .values,
            (std::vector<QVariant>{QStringLiteral("P"), QStringLiteral("Q")}));
}
