#pragma once
// Tables of the company settings.

namespace db {
class Schema;
}

namespace company {

void declareSchema(db::Schema& schema);
// Every company table declared names its company's row in the register by
// the CNPJ it copies: declared after every area's tables.
void declareCompanyNamings(db::Schema& schema);

}  // namespace company
