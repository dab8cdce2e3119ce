/*
 * Creates chosen tables on the test database from the areas' own declarations. Each name is first
 * traced to the area that declares it, then those areas are declared in the program's schema, and
 * the definitions found there go to the installer. The order of the area list matters throughout,
 * since the last entry builds on the ones before it.
 */
#include "support/program_tables.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "common/schema.h"
#include "company/schema.h"
#include "core/schema.h"
#include "finance/schema.h"
#include "fiscal/schema.h"
#include "mail/schema.h"
#include "marine/schema.h"
#include "platform/db/connection.h"
#include "platform/db/installer.h"
#include "platform/db/schema.h"
#include "purchasing/schema.h"
#include "registers/schema.h"
#include "remote/schema.h"
#include "reports/catalogue_schema.h"
#include "reports/schema.h"
#include "sales/schema.h"
#include "secondline/schema.h"
#include "security/schema.h"
#include "shell/schema.h"
#include "staff/schema.h"
#include "workshop/schema.h"

namespace testsupport {

namespace {

using Declare = void (*)(db::Schema&);

// Every area's declarations in the program's order. The report catalogue
// copies the live tables of the areas before it.
constexpr std::array<Declare, 18> Areas{common::declareSchema,
                                        core::declareSchema,
                                        security::declareSchema,
                                        company::declareSchema,
                                        mail::declareSchema,
                                        reports::declareSchema,
                                        registers::declareSchema,
                                        workshop::declareSchema,
                                        marine::declareSchema,
                                        finance::declareSchema,
                                        sales::declareSchema,
                                        fiscal::declareSchema,
                                        purchasing::declareSchema,
                                        staff::declareSchema,
                                        shell::declareSchema,
                                        secondline::declareSchema,
                                        remote::declareSchema,
                                        reports::declareCatalogueSchema};
// Index of the last entry, 17 of 18; it has to stay last in Areas for this to hold.
constexpr size_t Catalogue = Areas.size() - 1;

// The area that declares the table, by its place in Areas.
size_t owner(const ProgramTable& t) {
  // A scratch schema, so the search leaves the program's own untouched. The areas are added to it
  // one after another, and the first one after which the table can be found is its owner: a table
  // found at i = 2 came from the third area.
  db::Schema s;
  for (size_t i = 0; i < Areas.size(); ++i) {
    Areas[i](s);
    if (s.find(t.catalog, t.name)) return i;
  }
  throw std::invalid_argument("no area declares " + t.catalog.toStdString() + '.' + t.name.toStdString());
}

}  // namespace

void installProgramTables(const std::vector<ProgramTable>& tables) {
  // One flag per area, so an area that owns several of the named tables is declared once. Owners
  // are all found before the program's schema is touched, which is why an unknown name throws with
  // nothing changed.
  std::array<bool, Areas.size()> declare{};
  for (const ProgramTable& t : tables) {
    const size_t i = owner(t);
    // The catalogue copies tables of the areas before it, so asking for one of its tables declares
    // them all.
    if (i == Catalogue)
      declare.fill(true);
    else
      declare[i] = true;
  }
  db::Schema& schema = db::schema();
  // Goes by the order of Areas, not by the order in which the tables were named.
  for (size_t i = 0; i < Areas.size(); ++i)
    if (declare[i]) Areas[i](schema);
  std::vector<const db::TableDef*> defs;
  for (const ProgramTable& t : tables) defs.push_back(schema.find(t.catalog, t.name));
  // A table whose rows are final while their owner is needs the owner's
  // table, which its triggers read: made too, when not named.
  for (size_t i = 0; i < defs.size(); ++i)
    if (const auto& dono = defs[i]->finalRule.owner) {
      // The list grows while it is walked, hence the index instead of iterators; an owner added
      // here is visited in its turn, so its own owner is brought in too. An owner the schema does
      // not hold is passed over.
      const db::TableDef* d = schema.find(defs[i]->catalog, dono->table);
      if (d && std::find(defs.begin(), defs.end(), d) == defs.end()) defs.push_back(d);
    }
  db::installTables(*db::connections().database(), defs);
}

}  // namespace testsupport
