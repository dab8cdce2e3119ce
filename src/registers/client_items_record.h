#pragma once
// The equipment lists kept per client and per post: the equipment of a
// client (PRODUTOS DOS CLIENTES) or of a post (PRODUTOS DOS POSTOS), the
// rules of its entry (the test year, the recharge month, the service the
// equipment is named by) and the saving of an entry.

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

// Points the list at the equipment of the client, or with `cliente` false
// of the post, with that code, and refreshes it.
void listaequipamentos(db::DataControl& lista, bool cliente, const QString& codigo);
// The same rows with the service, recharge month and test year of an entry.
void listaiguais(db::DataControl& lista, bool cliente, const QString& codigo, const QString& servico, const QString& mes,
                 const QString& ano);

// A service of SERVICOS as the equipment copies it.
struct ServicoEquipamento {
  QString codigo;
  QVariant descricao, tipo, capacidade, valor;  // DISCRIMINACAO, tipo, capacidade, valor 2; null where empty
};
// The service whose code is the first five characters of `codigo`.
std::optional<ServicoEquipamento> leservicoequipamento(const db::Connection& bnc, const QString& codigo);
// Every service as the services panel lists it, by description or by code.
void listaservicos(db::DataControl& lista, bool porcodigo);

// The test year typed: kept (empty, or a year "01/01/" makes a date of),
// widened from two digits (0 to 70: 2000 and on, 71 to 99: 1900 and on),
// erased (three characters), or invalid.
struct AnoTeste {
  enum class Regra { Aceito, Apagado, Invalido } regra = Regra::Aceito;
  QString ano;
};
AnoTeste anodeteste(const QString& digitado);
// The recharge month typed, in two digits: this month instead of 13 and
// more, and, while a code is typed, instead of 0, less, nothing or a text.
QString mesderecarga(const QString& digitado, bool comcodigo, const QDate& hoje);

// An entry of the list.
struct EntradaEquipamento {
  QString cliente, servico, ano, mes;
  double quantidade = 0;
};
// Stores the entry over the current row of `rs` (the list's rows), or as a
// new row when `novo`: the entry's columns, then the service's where it
// has them (a null leaves the column as it was). One transaction.
void gravaequipamento(db::RecordSet& rs, bool novo, const EntradaEquipamento& e,
                      const std::optional<ServicoEquipamento>& servico);

}  // namespace registers
