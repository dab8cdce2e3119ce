#pragma once
// The components of a service or an extra service (COMPONENTE DE SERVICO):
// the products and extra services that performing it consumes, at most one
// row per service and component, each belonging to the recharge or to the
// test.

#include <QString>

namespace db {
class Connection;
class DataControl;
}  // namespace db

namespace registers {

// Points the list at the components of the service, by component.
void listacomponentes(db::DataControl& lista, const QString& servico);

// Adds the component with quantity 1 unless the service has it already:
// false then, and nothing is written.
bool adicionacomponente(const db::Connection& bnc, const QString& servico, const QString& produto, const QString& descricao,
                        bool recarga);

void alteraquantidade(const db::Connection& bnc, const QString& servico, const QString& produto, double quantidade);
void excluicomponente(const db::Connection& bnc, const QString& servico, const QString& produto);

}  // namespace registers
