#pragma once
// Tables around the price list of services: the components of a service,
// the cost table, the reference tables of the fiscal note form (natures,
// tax situations, the coverage company, standard remarks) and the copies
// of SERVICOS and TIPOS DE SERVICOS that other catalogs read.

namespace db {
class Schema;
}  // namespace db

namespace registers {

// Declared after SERVICOS and TIPOS DE SERVICOS, whose copies it makes.
void declareServicesSchema(db::Schema& schema);

}  // namespace registers
