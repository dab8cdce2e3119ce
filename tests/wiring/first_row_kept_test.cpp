// Rows an earlier version stored twice where the program reads the first:
// the one-row tables (the settings, the coverage company, the warranty
// text, the Anexo P mapping), a certificate number, a complaint type, and
// the workshop's records of an order, a note or a batch that their forms
// read and rewrite first. The structure update keeps the first of each,
// the one every reader took, and a second start changes nothing.

#include <gtest/gtest.h>

#include "core/schema_update.h"
#include "platform/db/connection.h"
#include "platform/db/named_undo.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"
#include "support/test_database.h"
#include "wiring/wiring.h"

namespace {

struct Caso {
  const char* catalogo;
  const char* tabela;
  const char* coluna;   // the column that tells the rows apart
  const char* unica;    // the column the earlier version did not have, if any
  const char* insere;   // one row, its first value the coluna's
  const char* primeira;
  const char* segunda;
};

class PrimeiraLinha : public testsupport::DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    install(wiring::declareSchema);
  }
};

TEST_F(PrimeiraLinha, OfRowsStoredTwiceTheFirstIsKept) {
  const Caso casos[] = {
      {"SENHAS", "MULTAS", "reserva52", "unica", "INSERT INTO [MULTAS] (reserva52) VALUES (?)", "PRIMEIRA", "SEGUNDA"},
      {"mestre1", "COBERTURA", "NOME", "unica", "INSERT INTO [COBERTURA] (NOME) VALUES (?)", "PRIMEIRA", "SEGUNDA"},
      {"mestre5", "garantia", "LINHA1", "unica", "INSERT INTO [garantia] (LINHA1) VALUES (?)", "UM ANO", "DOIS ANOS"},
      {"mestre4", "produtos anexo p", "produto1", "unica", "INSERT INTO [produtos anexo p] (produto1) VALUES (?)", "00001", "00002"},
      {"mestre5", "certificados", "elaborado por", nullptr,
       "INSERT INTO [certificados] ([elaborado por], numero, [ordem servico]) VALUES (?, 'C-1', '00012240001')", "ANA", "BIA"},
      {"mestre5", "tiporeclame", "tipo", nullptr, "INSERT INTO [tiporeclame] (tipo) VALUES (?)", "atraso", "ATRASO"},
      {"mestre3", "MATERIA UTILIZADA", "LOTE PO", nullptr, "INSERT INTO [MATERIA UTILIZADA] ([LOTE PO], [ORDEM RETIRADA]) VALUES (?, 'O1')",
       "PO-1", "PO-2"},
      {"mestre3", "CHECKLIST", "ORDEM RETIRADA", nullptr, "INSERT INTO [CHECKLIST] ([ORDEM RETIRADA]) VALUES (?)", "o1", "O1"},
      {"mestre3", "INSPECOES", "OBSERVACAO", nullptr,
       "INSERT INTO [INSPECOES] (OBSERVACAO, [ORDEM DE SERVICO], PATRIMONIO, [DATA INSPECAO]) VALUES (?, 'O1', 'P1', '06/2024')",
       "PRIMEIRA", "SEGUNDA"},
      {"mestre5", "INSPECOES", "RESPONSAVEL", nullptr, "INSERT INTO [INSPECOES] (RESPONSAVEL, [ORDEM DE SERVICO]) VALUES (?, 'O1')",
       "ANA", "BIA"},
      {"mestre5", "CONTROLE", "RESPONSAVEL", nullptr,
       "INSERT INTO [CONTROLE] (RESPONSAVEL, [ORDEM DE SERVICO], EQUIPAMENTO, CILINDRO) VALUES (?, 'O1', 'VALVULA', 'C1')", "ANA",
       "BIA"},
      {"mestre5", "PLANILHA DE ENSAIO DE RECEBIMENTO", "NOME DO PRODUTO", nullptr,
       "INSERT INTO [PLANILHA DE ENSAIO DE RECEBIMENTO] ([NOME DO PRODUTO], PRODUTO, [NOTA FISCAL], LOTE) VALUES (?, '00001', 'NF1', 'L1')",
       "PRIMEIRA", "SEGUNDA"},
      {"mestre5", "INSPECOES1", "RESPONSAVEL", nullptr,
       "INSERT INTO [INSPECOES1] (RESPONSAVEL, [NOTA FISCAL], [CODIGO FORNECEDOR]) VALUES (?, 'NF1', '00001')", "ANA", "BIA"},
      {"mestre5", "CONTROLE1", "RESPONSAVEL", nullptr,
       "INSERT INTO [CONTROLE1] (RESPONSAVEL, [NOTA FISCAL], FORNECEDOR, EQUIPAMENTO) VALUES (?, 'NF1', '00001', 'VALVULA')", "ANA",
       "BIA"},
  };
  for (const Caso& c : casos) {
    const QString catalogo = QString::fromLatin1(c.catalogo);
    const db::TableDef* t = db::schema().find(catalogo, QString::fromUtf8(c.tabela));
    ASSERT_TRUE(t) << c.tabela;
    // The table as the earlier version left it.
    {
      db::Transaction tx(database());
      db::NamedUndo undo(database(), QStringLiteral("teste: tabela como antes"));
      database().execute(catalogo, QStringLiteral("DELETE FROM [%1]").arg(t->name));
      tx.commit();
    }
    for (const QStringList& colunas : t->uniqueIndexes)
      database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                                   .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, colunas))));
    if (c.unica)
      database().executeNative(QStringLiteral("ALTER TABLE %1.%2 DROP COLUMN %3")
                                   .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(t->name),
                                        db::quoteIdentifier(QString::fromLatin1(c.unica))));
    // Its rows as the earlier version wrote them, naming what it named.
    db::Transaction tx(database());
    db::NamedUndo undo(database(), QStringLiteral("teste: tabela como antes"));
    for (const char* v : {c.primeira, c.segunda}) database().execute(catalogo, QString::fromUtf8(c.insere), {QString::fromUtf8(v)});
    tx.commit();
  }
  database().clearStatementCache();
  for (int vez = 0; vez < 2; ++vez) core::atualizaestrutura(database(), db::schema());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabela);
    const db::Rows r = database().select(QString::fromLatin1(c.catalogo),
                                         QStringLiteral("SELECT [%1] FROM [%2]").arg(QString::fromUtf8(c.coluna), QString::fromUtf8(c.tabela)));
    ASSERT_EQ(r.rowCount, 1);
    EXPECT_EQ(db::toText(r.values.at(0)), QString::fromUtf8(c.primeira));
  }
}

}  // namespace
