// Liferafts an earlier version stored twice under one ship and serial: the
// structure update keeps one, and whatever named the others by their
// number moves onto it, their checklists numbered after its last, so that
// no checklist, line, test, report, invoice or deadline is lost. Making
// the keys again changes nothing.

#include <gtest/gtest.h>

#include "marine_fixture.h"
#include "platform/db/error.h"
#include "platform/db/installer.h"
#include "platform/db/record_set.h"
#include "platform/db/schema.h"
#include "platform/db/sql_translator.h"
#include "platform/db/values.h"

namespace {

class BalsasRepetidas : public testmarine::Marinha {
 protected:
  // The table as the earlier version made it: no unique index on the key.
  void semchaveunica(const QString& tabela) {
    const db::TableDef* t = db::schema().find(QStringLiteral("mestre4"), tabela);
    for (const QStringList& colunas : t->uniqueIndexes)
      database().executeNative(QStringLiteral("DROP INDEX %1.%2")
                                   .arg(db::quoteIdentifier(t->catalog), db::quoteIdentifier(db::uniqueIndexName(*t, colunas))));
  }
  int balsa(const char* serie) {
    return int(db::toInteger(bnc5().scalar(
        QStringLiteral("INSERT INTO [BALSAS DE CLIENTES] ([numero navio], [numero balsa], modelo) VALUES (1, ?, 'RFD') "
                       "RETURNING [balsa numero]"),
        {QString::fromLatin1(serie)})));
  }
  // A checklist of the liferaft with a row in each table that names it.
  void lista(int raft, int ordem, const QString& marca) {
    const db::Params k{raft, ordem};
    bnc5().execute(QStringLiteral("INSERT INTO [LISTA DE VERIFICAÇÃO] (NAVIO, BALSA, ORDEM, [ordem retirada]) VALUES (1, ?, ?, ?)"),
                   k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO]) VALUES (1, ?, ?, '00001')"), k);
    bnc5().execute(QStringLiteral("INSERT INTO VERSO (NAVIO, BALSA, ORDEM, DESCRICAO) VALUES (1, ?, ?, ?)"), k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO VERSORODAPE (NAVIO, BALSA, ORDEM, OBS) VALUES (1, ?, ?, ?)"), k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [TESTES EGPANCP] (NAVIO, BALSA, ORDEM, obs) VALUES (1, ?, ?, ?)"), k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [TESTE DE PRESSAO] (NAVIO, BALSA, ORDEM, [EXECUTADO POR]) VALUES (1, ?, ?, ?)"),
                   k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [RELATORIO Não CONFORMES] (navio, balsa, [Ordem de Servico], [nome navio]) "
                                  "VALUES (1, ?, ?, ?)"),
                   k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [PRODUTOS Não CONFORMES] (navio, balsa, [Ordem de Servico], [numero serie]) "
                                  "VALUES (1, ?, ?, ?)"),
                   k + db::Params{marca});
    bnc5().execute(QStringLiteral("INSERT INTO [TOPO INVOICE] (NAVIO, BALSA, ORDEM, REF) VALUES (1, ?, ?, ?)"), k + db::Params{marca});
  }
  void prazo(int raft) {
    bnc5().execute(QStringLiteral("INSERT INTO balsas_fazer ([balsa numero], navio, fazer, feito) VALUES (?, 1, TRUE, FALSE)"), {raft});
  }
  // What names the liferaft, each table's checklist numbers with their marks.
  QStringList daBalsa(int raft) {
    QStringList l;
    for (const auto& [tabela, balsa, ordem, marca] :
         {std::tuple{"LISTA DE VERIFICAÇÃO", "BALSA", "ORDEM", "ordem retirada"}, std::tuple{"VERSO", "BALSA", "ORDEM", "DESCRICAO"},
          std::tuple{"VERSORODAPE", "BALSA", "ORDEM", "OBS"}, std::tuple{"TESTES EGPANCP", "BALSA", "ORDEM", "obs"},
          std::tuple{"TESTE DE PRESSAO", "BALSA", "ORDEM", "EXECUTADO POR"},
          std::tuple{"RELATORIO Não CONFORMES", "balsa", "Ordem de Servico", "nome navio"},
          std::tuple{"PRODUTOS Não CONFORMES", "balsa", "Ordem de Servico", "numero serie"},
          std::tuple{"TOPO INVOICE", "BALSA", "ORDEM", "REF"}}) {
      const db::RecordSet rs = bnc5().query(QStringLiteral("SELECT [%1], [%2] FROM [%3] WHERE NAVIO = 1 AND [%4] = ? ORDER BY [%1]")
                                                .arg(QString::fromLatin1(ordem), QString::fromLatin1(marca), QString::fromUtf8(tabela),
                                                     QString::fromLatin1(balsa)),
                                            {raft});
      QStringList t;
      for (int i = 0; i < rs.count(); ++i) t << db::toText(rs.valueAt(i, 0)) + u'=' + db::toText(rs.valueAt(i, 1));
      l << QString::fromUtf8(tabela) + u':' + t.join(u',');
    }
    return l;
  }
};

TEST_F(BalsasRepetidas, TheRaftKeptTakesEveryChecklistOfItsTwinsUnderNumbersOfItsOwn) {
  for (const char* t : {"BALSAS DE CLIENTES", "LISTA DE VERIFICAÇÃO"}) semchaveunica(QString::fromUtf8(t));
  const int vazia = balsa("S-1");  // no checklist: goes
  const int comlistas = balsa("S-1");
  const int outra = balsa("s-1");  // the same serial as the house compares it
  lista(comlistas, 1, QStringLiteral("A1"));
  lista(comlistas, 2, QStringLiteral("A2"));
  lista(outra, 1, QStringLiteral("B1"));
  for (const int r : {vazia, comlistas, outra}) prazo(r);
  const int primeira = balsa("S-2");  // neither has a checklist: the newest stays
  const int ultima = balsa("S-2");
  // The structure update's unique keys, in the order the schema declares
  // the tables, as the program's starts make them.
  const std::vector<const db::TableDef*> tabelas{db::schema().find(QStringLiteral("mestre4"), QStringLiteral("BALSAS DE CLIENTES")),
                                                  db::schema().find(QStringLiteral("mestre4"), QStringLiteral("LISTA DE VERIFICAÇÃO"))};
  for (int vez = 0; vez < 2; ++vez) db::installTables(database(), tabelas);

  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES] WHERE [balsa numero] IN (?, ?, ?)"),
                  {vazia, outra, primeira}),
            0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [BALSAS DE CLIENTES] WHERE [balsa numero] IN (?, ?)"), {comlistas, ultima}),
            2);
  const QString tres = QStringLiteral("1=A1,2=A2,3=B1");
  QStringList esperado;
  for (const char* t : {"LISTA DE VERIFICAÇÃO", "VERSO", "VERSORODAPE", "TESTES EGPANCP", "TESTE DE PRESSAO",
                        "RELATORIO Não CONFORMES", "PRODUTOS Não CONFORMES", "TOPO INVOICE"})
    esperado << QString::fromUtf8(t) + u':' + tres;
  EXPECT_EQ(daBalsa(comlistas), esperado);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE NAVIO = 1 AND BALSA = ?"), {comlistas}), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM balsas_fazer WHERE [balsa numero] = ?"), {comlistas}), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE BALSA <> ?"), {comlistas}), 0);
}

// A checklist's lines an earlier version stored twice for one material:
// the structure update keeps, of each such pair, the one stock left for
// when it alone took some (whether it was written first or last), else the
// last one written; lines of another material or checklist stay, and a
// second start changes nothing.
TEST_F(BalsasRepetidas, ALinesTwinsKeepTheOneStockLeftFor) {
  semchaveunica(QStringLiteral("EQUIPAMENTOS BALSA"));
  const auto linha = [&](int ordem, const char* codigo, const QVariant& baixada) {
    return int(db::toInteger(bnc5().scalar(
        QStringLiteral("INSERT INTO [EQUIPAMENTOS BALSA] (NAVIO, BALSA, ordem, [CODIGO PRODUTO], TOTAL, baixado, "
                       "[QUANTIDADE BAIXADA]) VALUES (1, 5, ?, ?, 2, ?, ?) RETURNING ID"),
        {ordem, QString::fromLatin1(codigo), !db::isNull(baixada), baixada})));
  };
  const int baixada = linha(1, "EN001", 2.0);
  linha(1, "EN001", QVariant());  // written after it, took nothing: goes
  linha(1, "BA002", QVariant());  // neither took anything: the last one stays
  const int ultima = linha(1, "BA002", QVariant());
  const int outra = linha(2, "EN001", QVariant());  // another checklist's
  const std::vector<const db::TableDef*> tabelas{db::schema().find(QStringLiteral("mestre4"), QStringLiteral("EQUIPAMENTOS BALSA"))};
  for (int vez = 0; vez < 2; ++vez) {
    db::installTables(database(), tabelas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA]")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM [EQUIPAMENTOS BALSA] WHERE ID IN (?, ?, ?)"), {baixada, ultima, outra}), 3);
  }
  EXPECT_THROW(linha(2, "EN001", QVariant()), db::DbError);
}

}  // namespace
