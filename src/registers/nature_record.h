#pragma once
// The natures of operation (NATUREZAS) and the tax situations (SITUACAO
// ATRIBUTARIA) of the fiscal note form, both read by position: a nature is
// told apart by its code and description, a tax situation by its code.

#include <QString>
#include <optional>

namespace db {
class Connection;
class DataControl;
class RecordSet;
}  // namespace db

namespace registers {

struct Natureza {
  QString natureza;   // t(0)
  QString descricao;  // t(1)
  // ch(0) to ch(2): "Tributavel?", "Cria Contas a receber", "Entrada?";
  // nothing for a stored null.
  std::optional<bool> tributavel, lancarcontas, entrada;
  QString obs1, obs2;  // t(5), t(6)
};

// The first nature of the code, in code order.
std::optional<Natureza> lenatureza(const db::Connection& bnc, const QString& codigo);
// The nature of the current row of a record set of NATUREZAS.
Natureza naturezade(const db::RecordSet& rs);
// Overwrites the first nature of the same code and description, or adds
// one; a flag without a value is written false.
void gravanatureza(const db::Connection& bnc, const Natureza& n);
// Points the list at every nature by code.
void listanaturezas(db::DataControl& lista);

struct Situacao {
  QString st;           // t(3)
  QString abreviatura;  // t(2)
  QString descricao;    // t(4)
  QString alicota;      // M, as typed with a decimal comma
};

Situacao situacaode(const db::RecordSet& rs);
// Overwrites the situation of the code or adds it; a rate that is empty or
// no number is written 0.
void gravasituacao(const db::Connection& bnc, const Situacao& s);
// Points the list at every tax situation, by code when asked.
void listasituacoes(db::DataControl& lista, bool porcodigo);

}  // namespace registers
