#pragma once
// The main program's wiring of its areas: their tables, stored procedures,
// forms and the hooks between them, in one place, so the program and the
// tests that open its forms register exactly the same.

namespace db {
class Schema;
class ProcedureRegistry;
}  // namespace db

namespace ui {
class FormRegistry;
}

namespace wiring {

// Every area's tables; the report catalogue's copies after the tables they copy.
void declareSchema(db::Schema& schema);
// Every area's stored procedures.
void registerProcedures(db::ProcedureRegistry& procedures);
// Every area's forms.
void registerForms(ui::FormRegistry& forms);

// All of the above on the program's registries, then the shell's services
// and the host's hooks to the logged user and the documents folder.
void wireProgram();

}  // namespace wiring
