#pragma once
// The buyer of an NFC-e, identified by CPF: found in the client register,
// the municipality code of the city typed, and a new buyer added to the
// register through its save. Every value is bound; each function throws
// db::DbError.

#include <QString>
#include <optional>

namespace db {
class Connection;
}  // namespace db

namespace fiscal {

// The consumer panel's boxes Text13(0) to (11), in that order.
struct Consumidor {
  QString cpf, nome, endereco, numero, bairro, cidade, codigomunicipio, estado, cep, telefone, email, pais;
};

// The client whose CGC is the CPF (the first by code), nothing when none.
std::optional<Consumidor> consumidor(const db::Connection& bnc, const QString& cpf);
// The country box names Brazil: its code 1058, alone or as the register writes it.
bool paisbrasil(const QString& pais);
// The municipality code of the city in the state: by its official or its
// second name within the district first, then without the district;
// nothing when neither finds it.
std::optional<QString> municipiodoconsumidor(const db::Connection& bnc, const QString& cidade, const QString& uf,
                                             const QString& bairro);

// Adds the consumer to the client register as an individual, with the next
// client code, in one transaction; nothing is written when a client holds
// the CPF already. Returns the new client's code, or nothing when it was
// there; a refusal of the register's save throws db::DbError.
std::optional<QString> cadastraconsumidor(const db::Connection& bnc, const Consumidor& c);

}  // namespace fiscal
