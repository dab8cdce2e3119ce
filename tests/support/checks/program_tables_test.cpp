#include "support/program_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "support/test_database.h"

namespace {

class ProgramTables : public testsupport::DbTest {
 protected:
  bool exists(const char* catalog, const char* table) {
    return db::tableExists(database(), QString::fromLatin1(catalog), QString::fromUtf8(table));
  }
};

TEST_F(ProgramTables, OnlyTheNamedTablesAreMadeAsTheirAreasDeclareThem) {
  testsupport::installProgramTables({{QStringLiteral("mestre1"), QStringLiteral("municipios")}});
  EXPECT_TRUE(exists("mestre1", "MUNICIPIOS"));
  EXPECT_FALSE(exists("mestre1", "CADASTRO DE CLIENTES"));  // of the same area
  const db::TableDef* t = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("MUNICIPIOS"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->columns.at(0).name, QStringLiteral("ind"));
  // The municipality code is a number, as the program keeps it.
  key(QStringLiteral("BNC")).execute(QStringLiteral("INSERT INTO MUNICIPIOS (ind, [Município]) VALUES (1, 3550308)"));
  EXPECT_EQ(key(QStringLiteral("BNC")).scalar(QStringLiteral("SELECT [Município] + 1 FROM MUNICIPIOS")).toLongLong(), 3550309);
}

TEST_F(ProgramTables, AStagingCopyIsMadeFromItsLiveTable) {
  testsupport::installProgramTables({{QStringLiteral("mestre2"), QStringLiteral("CADASTRO DE CLIENTES")}});
  EXPECT_TRUE(exists("mestre2", "CADASTRO DE CLIENTES"));
  EXPECT_FALSE(exists("mestre1", "CADASTRO DE CLIENTES"));
  const db::TableDef* copia = db::schema().find(QStringLiteral("mestre2"), QStringLiteral("CADASTRO DE CLIENTES"));
  const db::TableDef* viva = db::schema().find(QStringLiteral("mestre1"), QStringLiteral("CADASTRO DE CLIENTES"));
  ASSERT_TRUE(copia && viva);
  EXPECT_EQ(copia->columns.size(), viva->columns.size());
}

TEST_F(ProgramTables, ATableNoAreaDeclaresIsRefusedByName) {
  try {
    testsupport::installProgramTables(
        {{QStringLiteral("mestre1"), QStringLiteral("BANCOS")}, {QStringLiteral("mestre3"), QStringLiteral("NENHUMA")}});
    FAIL() << "no refusal";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "no area declares mestre3.NENHUMA");
  }
  EXPECT_FALSE(exists("mestre1", "BANCOS"));  // nothing made of a refused list
}

}  // namespace
