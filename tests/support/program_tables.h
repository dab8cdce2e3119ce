#pragma once
// The program's tables in tests, always from the areas' own declarations,
// never from copies declared in a test.
//
// By area: DbTest::install(security::declareSchema) declares the area's
// tables in the program's schema and creates every one of them.
// By name: installProgramTables creates only the tables named:
//
//   testsupport::installProgramTables({{"mestre1", "MUNICIPIOS"}, {"SENHAS", "MULTAS"}});

#include <QString>
#include <vector>

namespace testsupport {

struct ProgramTable {
  QString catalog;
  QString name;  // compared without regard to case
};

// Declares the areas that own the tables in the program's schema, as the
// program declares them (the report catalogue after the areas whose tables
// it copies), and creates only the named tables, on the database of the
// program's connection set (a later DbTest::install creates whatever the
// schema declares, those areas' other tables too). Throws
// std::invalid_argument, before making anything, for a table that no area
// declares.
void installProgramTables(const std::vector<ProgramTable>& tables);

}  // namespace testsupport
